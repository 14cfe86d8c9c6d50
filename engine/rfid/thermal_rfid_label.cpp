// ThermalBinding::PrintRfidLabel: the label's tag written block by block, verified, then the label
// image printed.

#include <memory>
#include <vector>

#include "engine/rfid/ndef.h"
#include "engine/rfid/tag_blocks.h"
#include "engine/rfid/thermal_binding.h"

namespace orvane {
namespace {

constexpr int32_t kUnknownTagKind = -1003;
constexpr int32_t kNoTagBytes = -1004;
// Shared by two outcomes: a message that yields no MIFARE blocks and a tag whose UID is already in
// writtenUids_.
constexpr int32_t kNoBlocksOrRewrite = -1005;
constexpr int32_t kBeforeFirstBlockMs = 100;
constexpr int32_t kAfterTagMs = 1000;

// High nibble first and in capitals, so 0xD1 becomes "D1"; the verified 15693 writes compare this
// text exactly with what the reader returns.
std::string Hex(const uint8_t* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    text.push_back(kDigits[bytes[i] >> 4]);
    text.push_back(kDigits[bytes[i] & 0x0F]);
  }
  return text;
}

std::string BlockAnnouncement(int32_t number) {
  return "=============== WriteBlock" + std::to_string(number) + "=============\r\n";
}

}  // namespace

// The tag is completed before the image is sent, so a tag failure returns its code and no image is
// printed. Empty tagText skips the tag, including the UID read, and goes straight to the image.
int32_t ThermalBinding::PrintRfidLabel(const std::string& device, int32_t move, int32_t mode, int32_t keyType,
                                       const std::string& key, const std::string& imagePath, int32_t width,
                                       int32_t height, const std::string& tagText, int32_t tagKind,
                                       int32_t lockFlag) {
  if (!tagText.empty()) {
    NdefMessage message;
    if (tagKind == 1)
      message.Add(MakeNdefTextRecord(tagText));
    else if (tagKind == 0)
      message.Add(MakeNdefUriRecord(tagText));
    else
      return kUnknownTagKind;

    std::vector<TagBlock> blocks;
    Bytes type5;
    // Encoding comes before any reader command, so text that cannot be encoded fails without the
    // tag being touched.
    if (mode == 0) {
      if (!BuildMifareNdefBlocks(message, blocks, lockFlag != 0)) return kNoTagBytes;
      if (blocks.empty()) return kNoBlocksOrRewrite;
    } else if (!message.EncodeType5(type5)) {
      return kNoTagBytes;
    }

    Debug("=============== GetUid =============\r\n");
    std::string uid;
    if (const int32_t read = GetUidRetry(device, move, uid); read != 0) return read;
    // If the reader still sees the previous label's tag, the job stops here instead of overwriting
    // it.
    if (WasWritten(uid)) {
      Debug("=========== UID Rewrite: " + uid + " ============\r\n");
      return kNoBlocksOrRewrite;
    }
    Pause(kBeforeFirstBlockMs);

    if (mode == 0) {
      // Data and directory blocks first, verified; then the trailers, last first, which lock
      // the sectors with their keys.
      std::vector<const TagBlock*> trailers;
      for (const TagBlock& block : blocks) {
        if (block.number % 4 == 3) {
          // The pointers stay valid because blocks is not changed after this point.
          trailers.push_back(&block);
          continue;
        }
        Debug(BlockAnnouncement(block.number));
        std::string hex;
        block.ToHex(hex);
        if (const int32_t written = WriteVerify4443ARetry(device, uid, key, keyType, block.number, hex); written != 0)
          return written;
      }
      // Trailers 3, 7 and 11 go out as 11, 7, 3.
      for (auto it = trailers.rbegin(); it != trailers.rend(); ++it) {
        Debug(BlockAnnouncement((*it)->number));
        std::string hex;
        (*it)->ToHex(hex);
        // Written without a read-back: a MIFARE Classic trailer does not reveal key A when read,
        // so an exact comparison could not succeed.
        if (const int32_t written = Write4443ABlocksRetry(device, uid, key, keyType, (*it)->number, hex); written != 0)
          return written;
      }
    } else {
      // Each block holds four bytes: 40 encoded bytes fill blocks 0 to 9.
      for (size_t j = 0; j < type5.size() / 4; ++j) {
        const auto number = static_cast<int32_t>(j);
        Debug(BlockAnnouncement(number));
        if (const int32_t written = WriteVerify15693Retry(device, uid, number, Hex(type5.data() + 4 * j, 4));
            written != 0)
          return written;
      }
    }
    {
      // Recorded only after the last block succeeded, so a tag that failed halfway can be tried
      // again.
      std::lock_guard guard(lock_);
      writtenUids_.insert(uid);
    }
    Pause(kAfterTagMs);
  }
  // Without a usable size or path there is nothing to print, which counts as success.
  if (width > 0 && height > 0 && !imagePath.empty()) return PrintZplImage(device, imagePath, width, height);
  return 0;
}

}  // namespace orvane
