#pragma once
// Label thumbnails for the whole run: the first request for an id starts its download on a worker
// thread and returns at once; when the picture has arrived the requester is notified and asks again.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/label_platform/request_body.h"
#include "platform/gfx/bitmap.h"

// The picture bytes as a 24-bit bitmap with transparent parts drawn over white; null when they are none
// or cannot be decoded.
kest::gfx::Bitmap DecodeImageToHBitmap(const void* bytes, size_t length);
// The picture of a "GetLabelThumb" reply, decoded as above; null for a failed request (code not 0), an
// empty reply, the platform's error reply (content type "application/json" in any case) or bytes that
// do not decode.
kest::gfx::Bitmap ThumbnailPicture(int code, const ByteVector& reply, const std::u16string& contentType);

class AsyncImageCache {
 public:
  // Called on the worker thread once the picture is stored; the window passes one that queues the
  // work onto its own thread (kest::notify::QueuedOn) and turns the image into a pixmap there.
  using Notify = std::function<void()>;
  // The download: 0 with the reply bytes and its content type, or a failure code.
  using Fetch = std::function<int(const std::u16string& labelId, ByteVector& reply, std::u16string& contentType)>;

  // Downloads through the platform client's "GetLabelThumb" unless another fetch is given.
  explicit AsyncImageCache(Fetch fetch = {});
  // Waits for every download that is still running, then frees the pictures.
  virtual ~AsyncImageCache();
  AsyncImageCache(const AsyncImageCache&) = delete;
  AsyncImageCache& operator=(const AsyncImageCache&) = delete;

  // Borrowed; valid while the entry lives. The default picture (null) while the id is missing, pending
  // or failed. Each id is fetched at most once; ids are compared unit by unit.
  const kest::gfx::Bitmap* GetImage(const Notify& notify, const std::u16string& key);
  void Store(const std::u16string& key, kest::gfx::Bitmap bitmap);

 private:
  void FetchThread(const Notify& notify, const std::u16string& key);
  // Called by a worker as its last step: joins the workers that finished before it and leaves its
  // own thread to be joined by the next one, so a finished download keeps no stack for long.
  void RetireWorker();

  Fetch fetch_;
  std::mutex lock_;
  std::map<std::u16string, std::unique_ptr<kest::gfx::Bitmap>> map_;
  const kest::gfx::Bitmap* defaultBitmap_ = nullptr;
  std::mutex workersLock_;
  std::vector<std::thread> workers_;   // downloads running
  std::vector<std::thread> finished_;  // downloads done, not joined yet
};
