#pragma once
// Binding one print record into a barcode element: the text to encode and the human-readable line
// come from the content rule, from the record member named by the data source, or stay
// the template's text.

#include <json/value.h>

#include <string>

#include "engine/binding/bind_route.h"
#include "label/barcode/k_barcode.h"

namespace orvane {

class LuaData;

// The texts a barcode element binds and the fields that say how.
struct CodeTextFields {
  std::u16string& text;
  std::u16string& displayText;
  const std::u16string& defaultText;
  const std::u16string& dataSource;
  const std::u16string& contentRules;
  int rulesKind;
};

// Empties the display text, then evaluates the content rule (when it is set and its kind is not 0;
// readable texts off, gsSeparators as given) or takes the named member's text. A failed evaluation
// or a missing member gives the default text with printDefaultValues, else false. True when the
// element has a text to print.
bool BindCodeText(const CodeTextFields& fields, LuaData* store, bool gsSeparators, const Json::Value& record,
                  bool printDefaultValues, BindRoute route);

// Whether a symbol builder knows the symbology (2D names when twoD): one that none knows prints on
// no record, so the element is reported as a drop that fails its record.
bool SymbologyDrawable(const std::u16string& symbology, bool twoD);

// As BindCodeText without GS separators; false also when no builder knows the symbology
// (SymbologyDrawable) or the symbology's text check refuses the text, which leaves the element out
// of this record.
bool BindBarcode(KBarcode& barcode, LuaData* store, const Json::Value& record, bool printDefaultValues,
                 BindRoute route);

}  // namespace orvane
