/*
 * Turns the drop that stopped a print call into a status and a readable message. RecordFailure
 * takes the drop from the loaded template, looks up the element it names and passes both on. The
 * message is joined from a fixed opening, the record, the element and the reason; a negative index
 * leaves its part out, so a drop that concerns the whole call still reads as a sentence.
 */
#include "engine/print/record_failure.h"

#include "label/barcode/k_symbol_element.h"
#include "label/element/k_element.h"
#include "label/grid/k_symbol_grid.h"

namespace orvane {

namespace {

// The kind only decorates the message, so an unknown one gets the general word for an element.
const char16_t* KindName(int32_t kind) {
  switch (kind) {
    case kKindLine: return u"直线";
    case kKindImage: return u"图片";
    case kKindLabel: return u"文本";
    case kKindEllipse: return u"椭圆";
    case kKindBox: return u"矩形";
    case kKindTable: return u"表格";
    case kKindBarcode: return u"一维码";
    case kKindBarcode2D: return u"二维码";
    case kKindDiamond: return u"菱形";
    case kKindPath: return u"路径";
    case kKindWordArt: return u"艺术字";
    case kKindGrid: return u"数据表格";
    case kKindTriangle: return u"三角形";
    case kKindNutritionFacts: return u"营养成分表";
    case kKindLabelGrid: return u"文本表格";
    case kKindBarcodeGrid: return u"一维码表格";
    case kKindBarcode2DGrid: return u"二维码表格";
    default: return u"元素";
  }
}

// Decimal digits and the minus sign are ASCII, so widening them one by one gives correct UTF-16.
std::u16string Number(int64_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

// The symbology an element names, for the message.
std::u16string SymbologyOf(const KElement* element) {
  // dynamic_cast of a null pointer gives null, so a null element passes both tests and yields an
  // empty name.
  if (const auto* symbol = dynamic_cast<const KSymbolElement*>(element)) return symbol->symbology;
  if (const auto* grid = dynamic_cast<const KSymbolGrid*>(element)) return grid->symbology;
  return u"";
}

// Each text is the tail of a sentence that RecordFailureText has begun; those starting with "的"
// attach to the element named just before.
std::u16string Reason(const PrintDrop& drop, const KElement* element) {
  switch (drop.why) {
    case DropReason::kRecordTextBudget: return u"超出单条记录的文本长度限制";
    case DropReason::kRecordScriptBudget: return u"超出单条记录的脚本运行限制";
    case DropReason::kRecordCellBudget: return u"超出单条记录的表格单元格限制";
    case DropReason::kUnknownSymbology: return u"的条码类型“" + SymbologyOf(element) + u"”不支持";
    case DropReason::kPictureTooLarge: return u"的图像超出单次打印的位图大小限制";
    case DropReason::kCallPictureBudget: return u"超出单次打印的位图总量限制";
    case DropReason::kCallElementBudget: return u"超出单次打印的元素数量限制";
    case DropReason::kCallCellBudget: return u"超出单次打印的表格单元格总量限制";
    case DropReason::kCallDataValues: return u"打印数据超出单次打印的数据项数量限制";
    default: return u"无法打印";
  }
}

}  // namespace

// An unknown symbology or an oversized picture is the element's own fault and gives -10; every
// other reason, unlisted ones included, gives -9.
int32_t RecordFailureStatus(const PrintDrop& drop) {
  return drop.why == DropReason::kUnknownSymbology || drop.why == DropReason::kPictureTooLarge ? kElementNotDrawable
                                                                                              : kRecordOverBudget;
}

std::u16string RecordFailureText(const PrintDrop& drop, const KElement* element) {
  std::u16string text = u"打印失败：";
  // Indexes count from 0 and the message from 1; widening before the addition keeps the largest
  // index from overflowing. Record 2 without an element and with the script budget reads
  // "打印失败：第3条记录的超出单条记录的脚本运行限制".
  if (drop.record >= 0) text += u"第" + Number(int64_t{drop.record} + 1) + u"条记录的";
  if (drop.element >= 0) {
    text += u"第" + Number(int64_t{drop.element} + 1) + u"个元素";
    // Without the element its number is still shown and only the kind in brackets is missing.
    if (element != nullptr) text += std::u16string(u"（") + KindName(element->GetKind()) + u"）";
  }
  return text + Reason(drop, element);
}

PrintOutcome RecordFailure(const LoadedTemplate& loaded) {
  // The failure must be set, as it is dereferenced without a test.
  const PrintDrop& drop = *loaded.drops.failure;
  const auto& elements = loaded.elements;
  // An index outside the element list becomes a null pointer, which the text builder accepts.
  const KElement* element =
      drop.element >= 0 && static_cast<size_t>(drop.element) < elements.size() ? elements[drop.element].get() : nullptr;
  return {RecordFailureStatus(drop), RecordFailureText(drop, element)};
}

}  // namespace orvane
