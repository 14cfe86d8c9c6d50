/*
 * Keeps one thumbnail per label id and fills it in the background. GetImage reserves a null entry
 * in map_ and starts a worker, which fetches, decodes, stores and notifies, then hands its own
 * thread over for joining. lock_ guards the pictures and workersLock_ the thread lists; no path
 * holds both at once, and neither is held during a download or a notification, so a notified
 * requester can call GetImage directly.
 */
#include "common/image/async_image_cache.h"

#include <exception>

#include "common/image/image_helpers.h"
#include "common/label_platform/data_service.h"

namespace {

bool IsJsonType(const std::u16string& contentType) {
  static constexpr char16_t kJson[] = u"application/json";
  // Only the bare type matches: "Application/JSON" does, "application/json; charset=utf-8" fails
  // on length. Equal lengths also keep kJson[i] in range.
  if (contentType.size() != std::char_traits<char16_t>::length(kJson)) return false;
  for (size_t i = 0; i < contentType.size(); ++i) {
    char16_t c = contentType[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != kJson[i]) return false;
  }
  return true;
}

int FetchFromPlatform(const std::u16string& labelId, ByteVector& reply, std::u16string& contentType) {
  orvane::DataService* service = orvane::DataService::Instance();
  return service != nullptr ? service->GetLabelThumb(labelId, reply, contentType) : -1;
}

}  // namespace

kest::gfx::Bitmap DecodeImageToHBitmap(const void* bytes, size_t length) {
  return FlattenOnWhite(GdiplusBitmapFromMemory(bytes, length));
}

kest::gfx::Bitmap ThumbnailPicture(int code, const ByteVector& reply, const std::u16string& contentType) {
  if (code != 0 || reply.empty() || IsJsonType(contentType)) return {};
  return DecodeImageToHBitmap(reply.data(), reply.size());
}

AsyncImageCache::AsyncImageCache(Fetch fetch) : fetch_(fetch ? std::move(fetch) : Fetch(FetchFromPlatform)) {}

AsyncImageCache::~AsyncImageCache() {
  // The threads are joined without workersLock_, because a running worker needs that lock in
  // RetireWorker before it can end.
  std::vector<std::thread> workers;
  {
    std::lock_guard<std::mutex> guard(workersLock_);
    workers.swap(workers_);
    for (std::thread& worker : finished_) workers.push_back(std::move(worker));
    finished_.clear();
  }
  // A worker joins only those that finished before it, so these joins always end.
  for (std::thread& worker : workers) worker.join();
  std::lock_guard<std::mutex> guard(lock_);
  map_.clear();
}

const kest::gfx::Bitmap* AsyncImageCache::GetImage(const Notify& notify, const std::u16string& key) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    const auto found = map_.find(key);
    if (found != map_.end()) return found->second ? found->second.get() : defaultBitmap_;
    // Reserved before the thread starts, so a second request for the same key finds the null entry
    // and starts no second download.
    map_.emplace(key, nullptr);
  }
  // The worker retires under this lock, so it finds itself in the list.
  std::lock_guard<std::mutex> guard(workersLock_);
  try {
    // notify and key are copied because the caller's references may end before the download does;
    // this stays valid because the destructor joins the worker.
    workers_.emplace_back([this, notify, key] {
      FetchThread(notify, key);
      RetireWorker();
    });
  } catch (const std::exception&) {
    // No thread: the entry stays failed, as after a failed download.
  }
  return defaultBitmap_;
}

void AsyncImageCache::RetireWorker() {
  // A thread cannot join itself, so each worker takes the earlier ones and leaves itself: A
  // finishes and waits in finished_, then B takes A, leaves B and joins A.
  std::vector<std::thread> done;
  {
    std::lock_guard<std::mutex> guard(workersLock_);
    done.swap(finished_);
    const std::thread::id self = std::this_thread::get_id();
    for (auto it = workers_.begin(); it != workers_.end(); ++it) {
      // When the destructor has already taken the list, no entry matches and the destructor joins
      // this thread.
      if (it->get_id() != self) continue;
      finished_.push_back(std::move(*it));
      workers_.erase(it);
      break;
    }
  }
  for (std::thread& worker : done) worker.join();
}

// Replacing an entry frees its old bitmap, which ends the pointers GetImage gave out for that key.
void AsyncImageCache::Store(const std::u16string& key, kest::gfx::Bitmap bitmap) {
  std::unique_ptr<kest::gfx::Bitmap> entry;
  if (!bitmap.IsNull()) entry = std::make_unique<kest::gfx::Bitmap>(std::move(bitmap));
  std::lock_guard<std::mutex> guard(lock_);
  map_[key] = std::move(entry);
}

void AsyncImageCache::FetchThread(const Notify& notify, const std::u16string& key) {
  try {
    ByteVector reply;
    std::u16string contentType;
    // Workers call fetch_ in parallel without a lock, so a supplied fetch must allow concurrent
    // calls.
    const int code = fetch_(key, reply, contentType);
    kest::gfx::Bitmap picture = ThumbnailPicture(code, reply, contentType);
    const bool arrived = !picture.IsNull();
    // Stored before notify, so that the requester finds the picture when it asks again.
    Store(key, std::move(picture));
    if (arrived && notify) notify();
  } catch (...) {
    // An exception leaving a thread function would end the program; here it becomes a null entry,
    // like a failed download.
    Store(key, kest::gfx::Bitmap());
  }
}
