#include "engine/lfx/lfx_element_builders.h"

#include <string>

#include "common/text/text_convert.h"
#include "engine/lfx/lfx_format.h"
#include "label/text/k_label.h"

namespace orvane::lfx {

namespace {

std::u16string TailText(const ByteSpan& tail) {
  std::u16string text;
  if (!tail.empty()) Utf8ToWideN(tail.chars(), static_cast<int>(tail.size), text);
  return text;
}

// Tail 1 is the default text, tail 2 the format text unless the element counts copies; tail 3
// belongs to the drawing model.
std::unique_ptr<KElement> BuildText(const ElementFrame& frame, int32_t dpi) {
  auto label = std::make_unique<KLabel>(dpi, frame.record.data, frame.record.size);
  std::u16string formatText;
  if (!IsCopyVariable(label->dataSourceName)) formatText = TailText(frame.tails[1]);
  label->SetTemplateTexts(TailText(frame.tails[0]), std::move(formatText));
  return label;
}

struct ElementBuilder {
  int32_t code;
  std::unique_ptr<KElement> (*build)(const ElementFrame& frame, int32_t dpi);
};

constexpr ElementBuilder kBuilders[] = {
    {kCodeText, BuildText},
};

}  // namespace

std::unique_ptr<KElement> BuildElement(const ElementFrame& frame, int32_t dpi) {
  for (const ElementBuilder& builder : kBuilders)
    if (builder.code == frame.code) return builder.build(frame, dpi);
  return nullptr;
}

}  // namespace orvane::lfx
