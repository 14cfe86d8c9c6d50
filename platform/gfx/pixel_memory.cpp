#include "platform/gfx/pixel_memory.h"

#include <cstdlib>
#include <vector>

namespace kest::gfx {
namespace {

constexpr std::size_t kMinPooledBytes = 32 * 1024;
constexpr std::size_t kMaxKeptBlocks = 8;
constexpr std::size_t kMaxKeptBytes = std::size_t(16) << 20;
// Before the pixels: the block's capacity, padded so the pixels keep the allocator's alignment.
constexpr std::size_t kHeaderBytes = 16;

std::size_t CapacityOf(void* block) { return *static_cast<std::size_t*>(block); }
uchar* PixelsOf(void* block) { return static_cast<uchar*>(block) + kHeaderBytes; }

// Blocks this thread has done with, for its next bitmaps; freed with the thread.
class KeptBlocks {
 public:
  KeptBlocks() = default;
  KeptBlocks(const KeptBlocks&) = delete;
  KeptBlocks& operator=(const KeptBlocks&) = delete;
  ~KeptBlocks();

  // A kept block of at least bytes, and not more than twice that; null when there is none.
  void* Take(std::size_t bytes) {
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
      const std::size_t capacity = CapacityOf(blocks_[i]);
      if (capacity < bytes || capacity / 2 > bytes) continue;
      void* block = blocks_[i];
      blocks_.erase(blocks_.begin() + std::ptrdiff_t(i));
      keptBytes_ -= capacity;
      return block;
    }
    return nullptr;
  }
  // False when the block is not kept (and is the caller's to free).
  bool Keep(void* block) {
    const std::size_t capacity = CapacityOf(block);
    if (blocks_.size() >= kMaxKeptBlocks || keptBytes_ + capacity > kMaxKeptBytes) return false;
    blocks_.push_back(block);
    keptBytes_ += capacity;
    return true;
  }

 private:
  std::vector<void*> blocks_;
  std::size_t keptBytes_ = 0;
};

thread_local KeptBlocks keptBlocks;
thread_local bool keptBlocksGone = false;  // the thread is ending: blocks go back to the allocator

KeptBlocks::~KeptBlocks() {
  for (void* block : blocks_) std::free(block);
  keptBlocksGone = true;
}

// The image's cleanup: on whichever thread lets go of the pixels last.
void ReleaseBlock(void* block) {
  if (keptBlocksGone || !keptBlocks.Keep(block)) std::free(block);
}

}  // namespace

QImage NewPooledImage(int width, int height, QImage::Format format) {
  const qsizetype bytesPerLine = qsizetype(width) * 4;
  const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(height);
  if (width <= 0 || height <= 0 || bytes < kMinPooledBytes) return QImage(width, height, format);
  void* block = keptBlocksGone ? nullptr : keptBlocks.Take(bytes);
  if (block == nullptr) {
    block = std::malloc(kHeaderBytes + bytes);
    if (block == nullptr) return {};
    *static_cast<std::size_t*>(block) = bytes;
  }
  QImage image(PixelsOf(block), width, height, bytesPerLine, format, ReleaseBlock, block);
  if (image.isNull()) ReleaseBlock(block);
  return image;
}

}  // namespace kest::gfx
