/*
 * Turns text or a URI into NDEF records, joins them into a message and wraps that message in the
 * byte layout of a tag type. The Make functions fill a record, NdefMessage owns the added records,
 * and both encoders call Write first and then frame its bytes. Lengths switch to a longer form
 * when they outgrow one byte, both in a record and in the TLV around the message. A message
 * without records makes each encoder return false.
 */
#include "engine/rfid/ndef.h"

#include <string_view>

namespace orvane {
namespace {

// The abbreviations of the URI record type, codes 0x01 to 0x23 in order.
constexpr std::string_view kUriPrefixes[] = {
    "http://www.", "https://www.", "http://", "https://", "tel:", "mailto:", "ftp://anonymous:anonymous@",
    "ftp://ftp.", "ftps://", "sftp://", "smb://", "nfs://", "ftp://", "dav://", "news:", "telnet://", "imap:",
    "rtsp://", "urn:", "pop:", "sip:", "sips:", "tftp:", "btspp://", "btl2cap://", "btgoep://", "tcpobex://",
    "irdaobex://", "file://", "urn:epc:id:", "urn:epc:tag:", "urn:epc:pat:", "urn:epc:raw:", "urn:epc:", "urn:nfc:",
};

constexpr uint8_t kMessageBegin = 0x80, kMessageEnd = 0x40, kShortRecord = 0x10, kIdPresent = 0x08;
constexpr size_t kMaxType5Units = 255;

void AppendTlvLength(Bytes& out, size_t length) {
  // 0xFF is the marker for the long form, so one byte reaches only to 254. A length of 300
  // (0x012C) is written as FF 01 2C.
  if (length <= 254) {
    out.push_back(static_cast<uint8_t>(length));
  } else {
    out.push_back(0xFF);
    out.push_back(static_cast<uint8_t>(length >> 8));
    out.push_back(static_cast<uint8_t>(length));
  }
}

}  // namespace

void NdefRecord::Write(Bytes& out, bool first, bool last) const {
  // Up to 255 payload bytes the length takes one byte; from 256 on it takes four, high byte first,
  // so 256 becomes 00 00 01 00. The header flag has to match, since a reader uses it to find the
  // following fields.
  const bool shortRecord = payload.size() < 256;
  uint8_t header = static_cast<uint8_t>(tnf & 0x07);
  if (first) header |= kMessageBegin;
  if (last) header |= kMessageEnd;
  if (shortRecord) header |= kShortRecord;
  if (!id.empty()) header |= kIdPresent;
  out.push_back(header);
  out.push_back(static_cast<uint8_t>(type.size()));
  if (shortRecord) {
    out.push_back(static_cast<uint8_t>(payload.size()));
  } else {
    const auto length = static_cast<uint32_t>(payload.size());
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(length >> shift));
  }
  // The id length is written only together with its header flag, and it must come before the type,
  // because all lengths precede the variable parts.
  if (!id.empty()) out.push_back(static_cast<uint8_t>(id.size()));
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), id.begin(), id.end());
  out.insert(out.end(), payload.begin(), payload.end());
}

std::unique_ptr<NdefRecord> MakeNdefTextRecord(const std::string& text) {
  constexpr std::string_view kLanguage = "zh-CN";
  auto record = std::make_unique<NdefRecord>();
  record->type = "T";
  record->payload.push_back(static_cast<uint8_t>(kLanguage.size()));  // bit 7 clear: UTF-8
  record->payload.insert(record->payload.end(), kLanguage.begin(), kLanguage.end());
  record->payload.insert(record->payload.end(), text.begin(), text.end());
  return record;
}

std::unique_ptr<NdefRecord> MakeNdefUriRecord(const std::string& text) {
  uint8_t code = 0;
  size_t prefixLength = 0;
  for (size_t i = 0; i < std::size(kUriPrefixes); ++i) {
    const std::string_view prefix = kUriPrefixes[i];
    // The longest match wins whatever the table order: "urn:epc:id:7" takes code 30, not 19 for
    // "urn:". A text equal to a prefix does not match it, so "tel:" alone keeps code 0 and is
    // stored whole, while "tel:123" becomes code 5 followed by "123".
    if (prefix.size() > prefixLength && prefix.size() < text.size() && text.starts_with(prefix)) {
      code = static_cast<uint8_t>(i + 1);
      prefixLength = prefix.size();
    }
  }
  auto record = std::make_unique<NdefRecord>();
  record->type = "U";
  record->payload.push_back(code);
  record->payload.insert(record->payload.end(), text.begin() + static_cast<std::ptrdiff_t>(prefixLength), text.end());
  return record;
}

bool NdefMessage::Write(Bytes& out) const {
  out.clear();
  if (records_.empty()) return false;
  // A single record is both first and last, so a short well-known record without an id starts with
  // 0xD1.
  for (size_t i = 0; i < records_.size(); ++i) records_[i]->Write(out, i == 0, i + 1 == records_.size());
  return true;
}

bool NdefMessage::EncodeTlv(Bytes& out) const {
  Bytes message;
  if (!Write(message) || message.empty()) return false;
  out = {0x00, 0x00, 0x03};
  AppendTlvLength(out, message.size());
  out.insert(out.end(), message.begin(), message.end());
  out.push_back(0xFE);
  return true;
}

bool NdefMessage::EncodeType5(Bytes& out) const {
  Bytes message;
  if (!Write(message) || message.empty()) return false;
  out = {0xE1, 0x40, 0x00, 0x01, 0x03};
  AppendTlvLength(out, message.size());
  out.insert(out.end(), message.begin(), message.end());
  // An aligned layout still gets four bytes. A 10-byte message gives 5 + 1 + 10 = 16 bytes, 20
  // after padding and 24 with the terminator group, which is declared as 3 units.
  const size_t padding = 4 - out.size() % 4;  // 1 to 4 zero bytes
  out.insert(out.end(), padding, 0x00);
  out.insert(out.end(), {0xFE, 0x00, 0x00, 0x00});
  // The four-byte container declares the size in one byte of eight-byte units; 0 would announce
  // the eight-byte container instead, so a larger layout cannot be written.
  const size_t units = (out.size() + 7) / 8;
  if (units > kMaxType5Units) {
    out.clear();
    return false;
  }
  // The size byte can be filled in only now, when padding and terminator are counted; until then
  // it holds a placeholder zero.
  out[2] = static_cast<uint8_t>(units);
  return true;
}

}  // namespace orvane
