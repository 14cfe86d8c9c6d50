#pragma once
// An NDEF message laid out on a MIFARE Classic 1K tag: the application directory in sector 0,
// the message TLV in the data blocks of sectors 1 to 15, and the sector trailers.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/rfid/ndef.h"

namespace orvane {

struct TagBlock {
  int32_t number = 0;
  std::array<uint8_t, 16> data{};

  // 32 upper-case hexadecimal characters.
  void ToHex(std::string& out) const;
};

using MifareKey = std::array<uint8_t, 6>;

// Key B of every trailer this system writes; a setting (process-wide), by default the public
// layout's FF FF FF FF FF FF.
MifareKey TrailerKeyB();
void SetTrailerKeyB(const MifareKey& key);

// CRC-8 of the application directory: polynomial 0x1D, preset 0xC7, most significant bit first.
uint8_t MadCrc(const uint8_t* bytes, size_t length);

// Blocks 1 and 2 (directory), 3 (its trailer), then the data blocks from 4 on, each sector's
// trailer after its last data block; read-only data sectors get the read-only trailer. False when
// the message gives no bytes or needs more than the tag's 15 data sectors.
bool BuildMifareNdefBlocks(const NdefMessage& message, std::vector<TagBlock>& blocks, bool readOnly);

}  // namespace orvane
