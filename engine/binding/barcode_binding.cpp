/*
 * Fills a barcode's text in place and decides whether the element prints. The text step is shared
 * by linear and 2D symbols through a bundle of references, so what it writes lands in the element
 * itself. The symbology and text checks follow it, and each of them reports a drop when it
 * refuses, while a missing text just returns false.
 */
#include "engine/binding/barcode_binding.h"

#include "barcode/dispatch/barcode_dispatch.h"
#include "barcode/dispatch/barcode_text_rules.h"
#include "engine/datasource/text_evaluation.h"
#include "engine/record/json_record.h"
#include "label/call/print_call.h"

namespace orvane {

bool BindCodeText(const CodeTextFields& fields, LuaData* store, bool gsSeparators, const Json::Value& record,
                  bool printDefaultValues, BindRoute route) {
  fields.displayText.clear();
  if (!fields.contentRules.empty() && fields.rulesKind != 0) {
    if (!EvaluateCodeText(store, false, gsSeparators, fields.rulesKind, fields.contentRules, record, fields.text,
                          fields.displayText)) {
      if (!printDefaultValues) return false;
      fields.text = fields.defaultText;
    }
  } else if (!fields.dataSource.empty()) {
    std::u16string member;
    const bool found = JsonGetWideTextW(record, fields.dataSource, member);
    // The routes differ for a member that is found but empty: drawing replaces it with the default
    // when defaults are printed, while commands keep the empty text and the last test leaves the
    // element out.
    if (route == BindRoute::kDrawing) {
      fields.text = found ? member : std::u16string();
      if (printDefaultValues && fields.text.empty()) fields.text = fields.defaultText;
    } else if (found) {
      fields.text = member;
    } else {
      if (!printDefaultValues) return false;
      fields.text = fields.defaultText;
    }
  }
  // With neither a rule nor a data source the text is still the one the element came with, and
  // this is its sole test.
  return !fields.text.empty();
}

bool SymbologyDrawable(const std::u16string& symbology, bool twoD) {
  if (twoD ? BarcodeLib::IsKnown2DSymbology(symbology) : BarcodeLib::IsKnownSymbology(symbology)) return true;
  ReportDrop(DropKind::kElementLeftOut, DropReason::kUnknownSymbology);
  return false;
}

bool BindBarcode(KBarcode& barcode, LuaData* store, const Json::Value& record, bool printDefaultValues,
                 BindRoute route) {
  const CodeTextFields fields{barcode.text,       barcode.displayText, barcode.defaultText,
                              barcode.dataSource, barcode.contentRules, barcode.rulesKind};
  if (!BindCodeText(fields, store, false, record, printDefaultValues, route)) return false;
  if (!SymbologyDrawable(barcode.symbology, false)) return false;
  // The text is checked last because its rules depend on a symbology already found to be known.
  if (BarcodeLib::IsValidBarcodeText(barcode.symbology, barcode.text)) return true;
  ReportDrop(DropKind::kElementLeftOut, DropReason::kSymbolRefusesText);
  return false;
}

}  // namespace orvane
