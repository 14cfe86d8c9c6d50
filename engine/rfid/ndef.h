#pragma once
// NFC Forum NDEF records and messages for HF RFID tags, and the message's layouts for MIFARE
// Classic (TLV) and Type 5 tags.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orvane {

using Bytes = std::vector<uint8_t>;

struct NdefRecord {
  int32_t tnf = 1;  // 3 bits: 1 = NFC Forum well-known type
  std::string type;
  Bytes id;
  Bytes payload;

  // Appends the record with the message-begin and message-end flags as given.
  void Write(Bytes& out, bool first, bool last) const;
};

// A Text record in UTF-8 with the language code "zh-CN"; text is UTF-8 bytes.
std::unique_ptr<NdefRecord> MakeNdefTextRecord(const std::string& text);
// A URI record, its longest standard prefix (shorter than the text) abbreviated.
std::unique_ptr<NdefRecord> MakeNdefUriRecord(const std::string& text);

class NdefMessage {
 public:
  void Add(std::unique_ptr<NdefRecord> record) { records_.push_back(std::move(record)); }

  // Replaces out with the records; false for a message without records.
  bool Write(Bytes& out) const;
  // 00 00 03 <length> <message> FE; false when the message writes no bytes.
  bool EncodeTlv(Bytes& out) const;
  // Capability container, message TLV, padding and terminator of a Type 5 tag; false when the
  // message writes no bytes or the layout is larger than the container can declare (2,040 bytes).
  bool EncodeType5(Bytes& out) const;

 private:
  std::vector<std::unique_ptr<NdefRecord>> records_;
};

}  // namespace orvane
