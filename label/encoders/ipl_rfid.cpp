// The IPL answer to the template's RFID content.
#include "engine/rfid/rfid_content.h"
#include "label/encoders/ipl_encoder.h"

namespace orvane {

void IPLEncoder::EncodeRfid(const RfidContent& content, const std::string&) { EncodeRfidValues(content.type); }

}  // namespace orvane
