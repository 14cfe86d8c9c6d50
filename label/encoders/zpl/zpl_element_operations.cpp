// The ZPL operation of its own: the tag write.
#include "label/encoders/zpl/zpl_encoder.h"
#include "label/rfid/rfid_content.h"

namespace orvane {

void ZPLEncoder::EncodeRfid(const RfidContent& content, const std::string& tagData) {
  EncodeRfidValues(content.type, content.hex != 0, content.areaType, content.readonly != 0, tagData);
}

}  // namespace orvane
