// The PPLE tag write from the template's RFID content.
#include "engine/rfid/rfid_content.h"
#include "label/encoders/pple_encoder.h"

namespace orvane {

void PPLEEncoder::EncodeRfid(const RfidContent& content, const std::string& tagData) {
  EncodeRfidValues(content.type, content.hex != 0, content.areaType, content.readonly != 0, tagData);
}

}  // namespace orvane
