/*
 * Keeps decoded and scaled pictures in one process-wide cache keyed by the encoded bytes, the
 * target size and the window. ScaledPicture asks the cache first, and on a miss decodes, scales,
 * stores the result and returns a copy. The mutex covers just the map and its pixel count, so
 * threads decode and scale in parallel.
 */
#include "label/encoders/render/scaled_picture_cache.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "label/encoders/render/bitmap_convert.h"
#include "label/picture/picture_bytes.h"
#include "platform/gfx/bitmap_allowance.h"

namespace orvane {

namespace {

// 8388608 pixels, for instance one picture of 4096 x 2048. It bounds a single entry as well as the
// sum.
constexpr int64_t kMaxCachedPixels = int64_t{1} << 23;

// A picture as it is kept (owning its bytes) and as it is asked for (viewing them).
template <typename Bytes>
struct PictureFields {
  Bytes bytes;
  int width;
  int height;
  kest::gfx::Rect window;  // {0, 0, 0, 0}: the whole picture
  template <typename Other>
  bool operator==(const PictureFields<Other>& other) const {
    return std::string_view(bytes) == std::string_view(other.bytes) && width == other.width &&
           height == other.height && window == other.window;
  }
};
using PictureKey = PictureFields<std::string>;
using PictureProbe = PictureFields<std::string_view>;

// Together with std::equal_to<> this lets find take a PictureProbe without copying the picture's
// bytes. Key and probe must hash alike, hence the string_view for both.
struct PictureKeyHash {
  using is_transparent = void;
  template <typename Bytes>
  size_t operator()(const PictureFields<Bytes>& k) const {
    size_t h = std::hash<std::string_view>{}(k.bytes);
    for (const int v : {k.width, k.height, k.window.x, k.window.y, k.window.width, k.window.height})
      h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
    return h;
  }
};

class PictureCache {
 public:
  // The shared pointer keeps the bitmap alive for the caller even if another thread empties the
  // map meanwhile.
  std::shared_ptr<const kest::gfx::Bitmap> Find(const PictureProbe& key) {
    std::lock_guard lock(mutex_);
    const auto it = pictures_.find(key);
    return it == pictures_.end() ? nullptr : it->second;
  }
  void Keep(PictureKey key, std::shared_ptr<const kest::gfx::Bitmap> picture) {
    const int64_t pixels = int64_t{picture->Width()} * picture->Height();
    if (pixels > kMaxCachedPixels) return;
    std::lock_guard lock(mutex_);
    // Everything goes at once: with 6000000 pixels held, a picture of 3000000 clears the map and
    // is then the sole entry.
    if (pixels_ + pixels > kMaxCachedPixels) {
      pictures_.clear();
      pixels_ = 0;
    }
    // Two threads can miss on the same picture and both arrive here. The second insertion fails,
    // and its pixels must not be counted again.
    if (pictures_.emplace(std::move(key), std::move(picture)).second) pixels_ += pixels;
  }

 private:
  std::mutex mutex_;
  std::unordered_map<PictureKey, std::shared_ptr<const kest::gfx::Bitmap>, PictureKeyHash, std::equal_to<>> pictures_;
  int64_t pixels_ = 0;
};

}  // namespace

kest::gfx::Bitmap ScaledPicture(const uint8_t* bytes, size_t length, int width, int height,
                                const kest::gfx::Rect* window) {
  // Refusing empty windows here also keeps the all-zero window free to mean the whole picture in
  // the key.
  if (width <= 0 || height <= 0 || (window != nullptr && (window->width <= 0 || window->height <= 0))) return {};
  static PictureCache cache;
  const PictureProbe probe{std::string_view(reinterpret_cast<const char*>(bytes), length), width, height,
                           window != nullptr ? *window : kest::gfx::Rect{}};
  // Callers get their own copy, so changing it cannot alter the cached picture.
  if (const auto found = cache.Find(probe)) return found->Clone();
  const kest::gfx::RefusedBitmaps refusedBefore = kest::gfx::RefusedBitmapsOfThread();
  kest::gfx::Bitmap picture = BitmapFromBytes(bytes, length);
  // A picture the thread's bitmap allowance refused is not kept as one that does not decode.
  const bool refused = kest::gfx::RefusedBitmapsOfThread() != refusedBefore;
  if (picture.IsNull()) picture = kest::gfx::Bitmap(1, 1, kest::gfx::PixelFormat::Rgb24);
  auto scaled = std::make_shared<const kest::gfx::Bitmap>(
      window != nullptr ? ScaleBitmapPart(std::move(picture), width, height, *window)
                        : ScaleBitmap(std::move(picture), width, height));
  // A failed scaling is not stored, and the next call tries again.
  if (scaled->IsNull()) return {};
  // Cloned before the cache takes over the pointer in the next step.
  kest::gfx::Bitmap copy = scaled->Clone();
  if (!refused) cache.Keep({std::string(probe.bytes), width, height, probe.window}, std::move(scaled));
  return copy;
}

}  // namespace orvane
