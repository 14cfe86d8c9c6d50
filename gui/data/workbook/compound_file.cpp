/*
 * Builds the whole compound file in memory as one string: a header, the sector table (FAT), one
 * directory sector and then the stream. The sector counts are worked out first, the buffer is
 * created once at its final size and filled with zeros, and each part is then written at its
 * offset. Numbers are stored low byte first. A name or stream outside the limits gives an empty
 * result.
 */
#include "gui/data/workbook/compound_file.h"

#include <cstdint>
#include <vector>

namespace kest::gui {
namespace {

constexpr size_t kSectorSize = 512;
constexpr size_t kEntriesPerFatSector = kSectorSize / 4;
constexpr size_t kHeaderFatSlots = 109;
constexpr uint32_t kFreeSector = 0xFFFFFFFF;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFatSector = 0xFFFFFFFD;
constexpr uint32_t kNoStream = 0xFFFFFFFF;

// Overwrites bytes in place, so the string must already reach past the offset.
void Put16(std::string& out, size_t at, uint16_t value) {
  out[at] = char(value & 0xFF);
  out[at + 1] = char(value >> 8);
}

void Put32(std::string& out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

// One 128-byte directory entry.
std::string DirectoryEntry(const std::u16string& name, uint8_t type, uint32_t child, uint32_t start, uint32_t size) {
  // The name field ends at byte 64, which is why a name may have at most 31 units plus its
  // terminating zero.
  std::string entry(128, '\0');
  for (size_t i = 0; i < name.size(); ++i) Put16(entry, 2 * i, uint16_t(name[i]));
  // The length is in bytes and counts the terminating zero: "Workbook" gives 2 * (8 + 1) = 18.
  Put16(entry, 64, uint16_t(2 * (name.size() + 1)));
  entry[66] = char(type);
  entry[67] = 1;  // black
  // The left and right siblings stay unset, as the root has a single child.
  Put32(entry, 68, kNoStream);
  Put32(entry, 72, kNoStream);
  Put32(entry, 76, child);
  Put32(entry, 116, start);
  Put32(entry, 120, size);
  return entry;
}

}  // namespace

std::string CompoundFileOf(const std::u16string& streamName, const std::string& stream) {
  if (streamName.empty() || streamName.size() > 31 || stream.size() > UINT32_MAX) return {};
  // Rounds up to whole sectors: 4096 bytes take 8, 4097 take 9.
  const size_t streamSectors = (stream.size() + kSectorSize - 1) / kSectorSize;
  // Sectors: FAT, directory, then the stream; the FAT covers itself.
  size_t fatSectors = 1;
  while (fatSectors * kEntriesPerFatSector < fatSectors + 1 + streamSectors) ++fatSectors;
  // The loop above adds FAT sectors until there is an entry for each sector, its own included.
  // With 126 stream sectors, 1 + 1 + 126 = 128 entries fit one FAT sector; with 127 a second is
  // needed.
  if (fatSectors > kHeaderFatSlots) return {};
  const size_t directorySector = fatSectors;
  const size_t firstStreamSector = directorySector + 1;
  const size_t totalSectors = firstStreamSector + streamSectors;

  std::string file(kSectorSize * (1 + totalSectors), '\0');
  static const unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  for (size_t i = 0; i < 8; ++i) file[i] = char(kSignature[i]);
  Put16(file, 24, 0x003E);  // minor version
  Put16(file, 26, 0x0003);  // major version: 512-byte sectors
  Put16(file, 28, 0xFFFE);  // little-endian
  Put16(file, 30, 9);       // sector size 2^9
  Put16(file, 32, 6);       // small sectors 2^6
  Put32(file, 44, uint32_t(fatSectors));
  Put32(file, 48, uint32_t(directorySector));
  Put32(file, 56, 4096);  // streams below this size live in small sectors
  // End-of-chain marks here and at 68 say that there is no small-sector table and no further list
  // of FAT sectors.
  Put32(file, 60, kEndOfChain);
  Put32(file, 68, kEndOfChain);
  for (size_t i = 0; i < kHeaderFatSlots; ++i)
    Put32(file, 76 + 4 * i, i < fatSectors ? uint32_t(i) : kFreeSector);

  // The header takes the first 512 bytes and has no sector number, so sector 0 starts at byte 512.
  auto sectorAt = [&](size_t sector) { return kSectorSize * (1 + sector); };
  std::vector<uint32_t> fat(fatSectors * kEntriesPerFatSector, kFreeSector);
  for (size_t i = 0; i < fatSectors; ++i) fat[i] = kFatSector;
  fat[directorySector] = kEndOfChain;
  // Each entry holds the number of the next sector. With one FAT sector and 8 stream sectors,
  // entries 2 to 8 hold 3 to 9, and entry 9 ends the chain.
  for (size_t i = 0; i < streamSectors; ++i)
    fat[firstStreamSector + i] = i + 1 < streamSectors ? uint32_t(firstStreamSector + i + 1) : kEndOfChain;
  for (size_t i = 0; i < fat.size(); ++i) Put32(file, sectorAt(0) + 4 * i, fat[i]);

  // The root's child, 1, is the index of the stream's entry, so the order of these two entries is
  // fixed.
  std::string directory = DirectoryEntry(u"Root Entry", 5, 1, kEndOfChain, 0) +
                          DirectoryEntry(streamName, 2, kNoStream,
                                         streamSectors > 0 ? uint32_t(firstStreamSector) : kEndOfChain,
                                         uint32_t(stream.size()));
  // Two unused entries bring the directory to 4 * 128 = 512 bytes, so the replacement below keeps
  // the file's length and later offsets.
  for (int unused = 0; unused < 2; ++unused) {
    std::string empty(128, '\0');
    Put32(empty, 68, kNoStream);
    Put32(empty, 72, kNoStream);
    Put32(empty, 76, kNoStream);
    directory += empty;
  }
  file.replace(sectorAt(directorySector), kSectorSize, directory);
  file.replace(sectorAt(firstStreamSector), stream.size(), stream);
  return file;
}

}  // namespace kest::gui
