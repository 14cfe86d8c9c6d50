/*
 * Builds a Direct Protocol program that prints the whole sheet as one picture. BeginLabel empties
 * the output and writes the media set-up, the RFID and image calls add to it, and EndLabel appends
 * the print command, so they must run in that order. A tag write that cannot be made sets
 * refused_, which BeginLabel does not clear; the caller has to ask Refused before printing.
 */
#include "label/encoders/dp/dp_encoder.h"

#include "common/text/text_encode.h"
#include "label/encoders/base/base_encoder.h"
#include "label/encoders/base/command_format.h"
#include "label/encoders/base/tag_access_password.h"
#include "label/encoders/base/tag_data.h"
#include "label/encoders/dp/prbuf_image.h"
#include "label/page/k_paper.h"
#include "label/rfid/rfid_content.h"

namespace orvane {

namespace {

// Ends by opening the set-up file as #1, which kSetupTail closes, applies and deletes. The PRINT#1
// lines with the media size must therefore come between the two.
constexpr const char* kSetupHead =
    "'Seagull:2.1:DP\r\n"
    "INPUT OFF\r\n"
    "VERBOFF\r\n"
    "INPUT ON\r\n"
    "SYSVAR(48) = 0\r\n"
    "ERROR 15,\"FONT NOT FOUND\"\r\n"
    "ERROR 18,\"DISK FULL\"\r\n"
    "ERROR 26,\"PARAMETER TOO LARGE\"\r\n"
    "ERROR 27,\"PARAMETER TOO SMALL\"\r\n"
    "ERROR 37,\"CUTTER DEVICE NOT FOUND\"\r\n"
    "ERROR 1003,\"FIELD OUT OF LABEL\"\r\n"
    "SYSVAR(35)=0\r\n"
    "OPEN \"tmp:setup.sys\" FOR OUTPUT AS #1\r\n"
    "PRINT#1,\"Printing,Media,Print Area,Media Margin (X),0\"\r\n";

constexpr const char* kSetupTail =
    "PRINT#1,\"Printing,Media,Clip Default,On\"\r\n"
    "CLOSE #1\r\n"
    "SETUP \"tmp:setup.sys\"\r\n"
    "KILL \"tmp:setup.sys\"\r\n"
    "CLIP ON\r\n"
    "CLIP BARCODE ON\r\n"
    "LBLCOND 3,2\r\n"
    "CLL\r\n"
    "OPTIMIZE \"BATCH\" ON\r\n";

}  // namespace

// The paper is kept by reference and must outlive the encoder.
DPEncoder::DPEncoder(const KPaper& paper, int32_t copies, int32_t /*printerSetup*/)
    : paper(paper), copies(copies), rotation(EncoderRotation(paper.rotation)) {}

void DPEncoder::BeginLabel() {
  output.clear();
  const SheetSize sheet = SheetExtent(paper);
  const bool quarter = rotation == 90 || rotation == 270;
  output.append(kSetupHead);
  // A quarter turn swaps the sides: a sheet 600 wide and 300 high at 90 degrees gives media width
  // 300 and length 600.
  AppendFormat(output, "PRINT#1,\"Printing,Media,Print Area,Media Width,%d\"\r\n",
               quarter ? sheet.height : sheet.width);
  AppendFormat(output, "PRINT#1,\"Printing,Media,Print Area,Media Length,%d\"\r\n",
               quarter ? sheet.width : sheet.height);
  output.append(kSetupTail);
}

void DPEncoder::EncodeImage(kest::gfx::Bitmap sheet) {
  std::string image;
  kest::gfx::Point point;
  if (!EncodePrbufRaster(std::move(sheet), rotation, image, point)) return;
  // The picture is raw binary and may contain line ends itself, so its byte count goes ahead of
  // it; the CR LF after it is not counted.
  AppendFormat(output, "PP%d,%d:PRBUF %zu\r\n", point.x, point.y, image.size());
  output.append(image);
  output.append("\r\n");
}

void DPEncoder::EncodeRfid(const RfidContent& content, const std::string& tagData) {
  EncodeRfidValues(content.type, content.hex != 0, content.areaType, content.readonly != 0, tagData);
}

void DPEncoder::EncodeRfidValues(int32_t rfidType, bool hex, int32_t areaType, bool readonly,
                                 const std::string& tagData) {
  if (rfidType == 0) return;
  std::string password;
  // Both checks stand before the first append, so a refusal cannot leave half a tag write behind.
  // The password is looked up just for a lock.
  if ((hex && !IsHexTagData(tagData)) || (readonly && !TagAccessPassword(password))) {
    refused_ = true;
    return;
  }
  const bool epc = areaType == 0;
  const size_t n = hex ? tagData.size() / 2 : tagData.size();
  // The EPC field starts at byte 2, after the bank's checksum, and has two extra bytes for the
  // protocol-control word: 24 hex digits are 12 bytes and give "2,14".
  if (epc)
    AppendFormat(output, "TAGFIELD \"@EPC\",2,%zu\r\n", n + 2);
  else
    AppendFormat(output, "TAGFIELD \"@USER\",0,%zu\r\n", n);
  // The quote opened here is closed after the data. For 12 bytes the control word is 6 words times
  // 8, written as 3000; an odd byte counts as a whole word, so 5 bytes give 1800.
  output.append("TAGFORMAT \"HEX\"\r\nTAGWRITE \"");
  // The protocol-control word: the count of 16-bit EPC words in its top five bits.
  if (epc) AppendFormat(output, "%02X00", static_cast<unsigned>(((n + 1) / 2 % 32) * 8));
  if (hex) {
    output.append(tagData);
  } else {
    std::string digits;
    // The tag format is HEX, so plain text is sent as the digits of its bytes: "AB" becomes 4142.
    output.append(BytesToHex(tagData.data(), static_cast<int>(tagData.size()), digits));
  }
  output.append("\"\r\n");
  if (!readonly) return;
  // TAGPROTECT names no field itself, so a TAGFIELD line goes before each one.
  output.append(epc ? "TAGFIELD \"@EPC\"\r\n" : "TAGFIELD \"@USER\"\r\n");
  output.append("TAGPROTECT \"LOCK\",\"" + password + "\"\r\n");
  output.append("TAGFIELD \"@TID\"\r\n");
  output.append("TAGPROTECT \"LOCKP\",\"" + password + "\"\r\n");
}

void DPEncoder::EndLabel() {
  output.append("LAYOUT RUN \"\"\r\n");
  // A bare PF prints one label, which also covers a count of zero or less.
  if (copies < 2)
    output.append("PF\r\n");
  else
    AppendFormat(output, "PF%d\r\n", copies);
  output.append("PRINT KEY OFF\r\n");
}

}  // namespace orvane
