/*
 * Lends the element's own text fields by reference to the binding shared with linear barcodes,
 * then checks the symbology.
 */
#include "engine/binding/barcode_2d_binding.h"

namespace orvane {

bool BindBarcode2D(KBarcode2D& symbol, LuaData* store, const Json::Value& record, bool printDefaultValues,
                   BindRoute route) {
  const CodeTextFields fields{symbol.text,       symbol.displayText, symbol.defaultText,
                              symbol.dataSource, symbol.contentRules, symbol.rulesKind};
  // An element without text stops here, so its symbology is neither checked nor reported.
  return BindCodeText(fields, store, true, record, printDefaultValues, route) &&
         SymbologyDrawable(symbol.symbology, true);
}

}  // namespace orvane
