#pragma once
// Builders of the linear symbols other than EAN and UPC: encode the value, lay out the bars, fit them
// to targetSize (null or a non-positive value: natural size) and add the human-readable text.
// Each returns false, the path untouched, when the encoder refuses the value, the value encodes to
// nothing or the geometry is out of range; otherwise true. displayText, when not empty, is shown in
// place of the value.

#include <cstdint>
#include <string>

#include "barcode/linear/linear_request.h"
#include "barcode/path/barcode_path.h"
#include "barcode/path/fit_barcode_path.h"
#include "barcode/text/barcode_font.h"

namespace BarcodeLib {

// Each builder reads what its symbology uses of the request and ignores the rest: Code 93, Code 128
// and Postnet always carry their own check characters; only Code 39 shows start and stop; only the
// wide-narrow symbologies read the ratio; Postnet has no bar height of its own.
bool BuildCodabarPath(const LinearRequest& request);
bool BuildCode11Path(const LinearRequest& request);
// showStartStop frames the text with '*'.
bool BuildCode39Path(const LinearRequest& request);
bool BuildCode39ExtPath(const LinearRequest& request);
bool BuildCode93Path(const LinearRequest& request);
bool BuildCode93ExtPath(const LinearRequest& request);
bool BuildCode128Path(const LinearRequest& request);
bool BuildCode128APath(const LinearRequest& request);
bool BuildCode128BPath(const LinearRequest& request);
bool BuildCode128CPath(const LinearRequest& request);
bool BuildInterleaved2of5Path(const LinearRequest& request);
bool BuildStandard2of5Path(const LinearRequest& request);
bool BuildPlesseyPath(const LinearRequest& request);
// Bars are 9 x moduleWidth tall; checkDigit only decides whether the text shows the check digit.
bool BuildPostnetPath(const LinearRequest& request);

}  // namespace BarcodeLib
