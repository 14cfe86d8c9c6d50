// The PPLE tag write from the template's RFID content.
#include "label/encoders/ppl/pple_encoder.h"
#include "label/rfid/rfid_content.h"

namespace orvane {

void PPLEEncoder::EncodeRfid(const RfidContent& content, const std::string& tagData) {
  EncodeRfidValues(content.type, content.hex != 0, content.areaType, content.readonly != 0, tagData);
}

}  // namespace orvane
