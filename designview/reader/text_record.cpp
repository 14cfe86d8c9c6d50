// ReadTextRecord: the text record (code 21) into a single- or multi-line text element.

#include "designview/element/d_paper.h"
#include "designview/reader/element_records.h"
#include "designview/reader/record_fields.h"
#include "designview/text/d_label_multiline.h"
#include "designview/text/d_label_singleline.h"
#include "engine/datasource/text_evaluation.h"
#include "label/element/font_block.h"
#include "label/element/record_bytes.h"

namespace orvane {

namespace {

// The font block and the names lie end to end: 56 + 92 = 148 for the data source, then 198 and 248
// in steps of 50.
constexpr size_t kInverted = 1, kAutoSize = 2, kSingleLine = 3, kFillBox = 4, kFlowBound = 5, kFormInput = 6,
                 kShrink = 7, kKeyword = 8, kFormatType = 9, kInputKind = 10, kSqueeze = 11, kBox = 12, kAngle = 28,
                 kTextColor = 32, kBackColor = 36, kHAlign = 40, kVAlign = 44, kLineSpacing = 48, kWrapChars = 52,
                 kFont = 56, kDataSource = 148, kFlowId = 198, kFlowSource = 248, kFieldWidth = 50;
// Fields are read here straight from the bytes, without the bounds checks of RecordFields, so this
// one size stands in for them. The last field read ends at 248 + 50 = 298; any offset added must
// stay below 512.
constexpr size_t kRecordSize = 512;
constexpr bool kHumanReadable = true;

}  // namespace

// Picks the class first, then fills either one through the shared DLabel fields. A short record
// gives null, while missing text, format or input blocks do not.
std::unique_ptr<DLabel> ReadTextRecord(const lfx::ElementFrame& frame, DPaper& paper) {
  if (frame.record.size < kRecordSize) return nullptr;
  const uint8_t* r = frame.record.data;
  std::unique_ptr<DLabel> label;
  if (r[kSingleLine] == 0)
    label = std::make_unique<DLabelMultiline>(&paper);
  else
    label = std::make_unique<DLabelSingleline>(&paper);
  label->printable = r[0] != 0;
  label->inverted = r[kInverted] != 0;
  label->autoSize = r[kAutoSize] != 0;
  label->fillBox = r[kFillBox] != 0;
  label->flowBound = r[kFlowBound] != 0;
  label->formInput = r[kFormInput] != 0;
  label->shrinkToFit = r[kShrink] != 0;
  label->keyword = r[kKeyword] != 0;
  label->squeeze = r[kSqueeze] != 0;
  label->x = ReadInt32Le(r + kBox);
  label->y = ReadInt32Le(r + kBox + 4);
  label->width = ReadInt32Le(r + kBox + 8);
  label->height = ReadInt32Le(r + kBox + 12);
  label->angle = ReadInt32Le(r + kAngle);
  label->textColor = ReadInt32Le(r + kTextColor);
  label->backColor = ReadInt32Le(r + kBackColor);
  label->hAlign = ReadInt32Le(r + kHAlign);
  label->vAlign = ReadInt32Le(r + kVAlign);
  label->lineSpacing = ReadInt32Le(r + kLineSpacing);
  label->wrapChars = ReadInt32Le(r + kWrapChars);
  ReadFontBlock(r + kFont, kFontBlockSize, label->font);
  label->dataSource = ReadUtf8Field(r + kDataSource, kFieldWidth);

  // Without this block both texts keep their constructed values; they are not cleared.
  if (!frame.tails[0].empty()) {
    label->text = BlockText(frame.tails[0]);
    label->defaultText = label->text;
  }
  if (!frame.tails[1].empty()) {
    label->format = BlockText(frame.tails[1]);
    label->formatType = r[kFormatType];
  }
  // Flow names and input options both depend on a data source, but not on each other: input
  // options are kept for a label that is not flow-bound, and dropped for a form input without a
  // data source.
  if (!label->dataSource.empty()) {
    if (label->flowBound) {
      label->flowId = ReadUtf8Field(r + kFlowId, kFieldWidth);
      label->flowSource = ReadUtf8Field(r + kFlowSource, kFieldWidth);
    }
    if (!frame.tails[2].empty()) {
      label->inputOptions = BlockText(frame.tails[2]);
      label->inputKind = r[kInputKind];
    }
  }
  return label;
}

// Adds to ReadTextRecord the two steps that need the whole label: evaluating the format and laying
// out the text.
std::unique_ptr<DElement> ReadTextElement(const lfx::ElementFrame& frame, DrawingReadTarget& target) {
  std::unique_ptr<DLabel> label = ReadTextRecord(frame, target.paper);
  if (label == nullptr) return nullptr;
  if (!frame.tails[1].empty()) {
    // The result replaces label->text only. The record's own text remains in defaultText, copied
    // there before this call.
    EvaluateText(&target.paper.data, kHumanReadable, label->formatType, label->format, target.defaults, label->text);
    ListDataSourceNames(label->formatType, label->format, label->sourceNames);
  }
  // Runs after the evaluation so that the text laid out is the one shown, and also for labels
  // without a format.
  label->LayoutText(1);
  return label;
}

}  // namespace orvane
