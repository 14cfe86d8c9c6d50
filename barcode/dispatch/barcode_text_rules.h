#pragma once
// Whether a text can be encoded in a symbology, checked before any encoding is done.

#include <string>

namespace BarcodeLib {

// False for an empty symbology or text. The rule of the symbology named (without regard to case)
// decides, code unit by code unit; any other name, the 2D names included, accepts any text.
// Passing does not promise that the encoder accepts the value.
bool IsValidBarcodeText(const std::u16string& symbology, const std::u16string& text);

}  // namespace BarcodeLib
