// The PPLA and PPLB answer to the template's RFID content: neither language writes tags.
#include "engine/rfid/rfid_content.h"
#include "label/encoders/ppla_encoder.h"
#include "label/encoders/pplb_encoder.h"

namespace orvane {

void PPLAEncoder::EncodeRfid(const RfidContent& content, const std::string&) { EncodeRfidValues(content.type); }
void PPLBEncoder::EncodeRfid(const RfidContent& content, const std::string&) { EncodeRfidValues(content.type); }

}  // namespace orvane
