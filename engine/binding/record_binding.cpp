// LFXContext::UpdatePageNumber, EncodeRecord and DrawRecord: one record bound into the elements
// of a cell, each printable element handed to its encoder operation or drawn.

#include <limits>

#include "engine/binding/element_dispatch.h"
#include "engine/context/lfx_context.h"
#include "label/data/lua_data_map.h"

namespace orvane {

namespace {

constexpr char kPageNumberMember[] = "$页码$";

// Moves an element for the length of one call; the move is undone however the call ends.
class OffsetScope {
 public:
  OffsetScope(KElement& element, int32_t dx, int32_t dy) : element_(element), dx_(dx), dy_(dy) {
    element_.Offset(dx_, dy_);
  }
  ~OffsetScope() { element_.Offset(-dx_, -dy_); }
  OffsetScope(const OffsetScope&) = delete;
  OffsetScope& operator=(const OffsetScope&) = delete;

 private:
  KElement& element_;
  int32_t dx_;
  int32_t dy_;
};

// A shift that can be undone by its negation.
int32_t Undoable(int32_t d) { return d == std::numeric_limits<int32_t>::min() ? d + 1 : d; }

}  // namespace

void LFXContext::UpdatePageNumber(Json::Value& record) {
  if (pageCounter < std::numeric_limits<int32_t>::max()) ++pageCounter;
  if (!record.isNull() && !record.isObject()) return;
  if (record.isObject() && record.isMember(kPageNumberMember)) return;
  record[kPageNumberMember] = Json::Value(pageCounter);
}

void LFXContext::EncodeRecord(int32_t printDefault, Json::Value& record, BaseEncoder& encoder, int32_t dx,
                              int32_t dy) {
  UpdatePageNumber(record);
  if (elements.empty()) return;
  LuaDataMap store;
  RecordCall call{printDefault != 0, BindRoute::kCommands, record, store};
  const int32_t x = Undoable(dx), y = Undoable(dy);
  for (const std::unique_ptr<KElement>& element : elements) {
    if (!element || !element->IsEnabled()) continue;
    OffsetScope moved(*element, x, y);
    EncodeElement(*element, call, encoder);
  }
}

void LFXContext::DrawRecord(int32_t printDefault, Json::Value& record, kest::gfx::Graphics& graphics,
                            int32_t mono) {
  UpdatePageNumber(record);
  if (elements.empty()) return;
  LuaDataMap store;
  RecordCall call{printDefault != 0, BindRoute::kDrawing, record, store};
  for (const std::unique_ptr<KElement>& element : elements) {
    if (!element || !element->IsEnabled()) continue;
    DrawElement(*element, call, mono != 0, graphics);
  }
}

}  // namespace orvane
