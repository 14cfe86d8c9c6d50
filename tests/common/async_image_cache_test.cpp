#include "common/image/async_image_cache.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include "common/label_platform/data_service.h"
#include "platform/gfx/image_codec.h"
#include "platform/notify/queued_call.h"
#include "tests/common/platform_test_support.h"
#include "tests/support/http_stand_in.h"

namespace {

using kest::gfx::Bitmap;

// A 6 x 4 PNG whose left half is transparent and right half opaque red.
std::string HalfTransparentPng() {
  // The transparent half lets a test see what colour the cache puts behind it when it drops the
  // alpha channel.
  Bitmap b(6, 4, kest::gfx::PixelFormat::Argb32);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) b.SetPixel(x, y, x < 3 ? 0x00000000u : 0xFFFF0000u);
  std::string png;
  EXPECT_TRUE(kest::gfx::EncodeImage(b, "image/png", png));
  return png;
}

// A download that waits until the test lets it finish, counting how often it was asked.
class GatedFetch {
 public:
  int operator()(const std::u16string& key, ByteVector& reply, std::u16string& contentType) {
    // Counted before the gate, so a test can see that a download has begun while it is still
    // blocked.
    ++calls;
    std::unique_lock<std::mutex> lock(mutex);
    // The wait ends after 5 seconds even without Release, so a failing test cannot hang in the
    // cache's destructor. The predicate also covers a Release that came before the download
    // started.
    open.wait_for(lock, std::chrono::seconds(5), [&] { return released; });
    reply.assign(body.begin(), body.end());
    contentType = type;
    return code;
  }
  // The gate stays open from then on, so later downloads pass straight through.
  void Release() {
    std::lock_guard<std::mutex> guard(mutex);
    released = true;
    open.notify_all();
  }
  std::atomic<int> calls{0};
  // Body, type and code are read on the download thread without a lock on the writing side, so a
  // test sets them before it asks the cache for anything.
  std::string body = HalfTransparentPng();
  std::u16string type = u"image/png";
  int code = 0;

 private:
  std::mutex mutex;
  std::condition_variable open;
  bool released = false;
};

// Waits (bounded) until the cache has an image for the key.
const Bitmap* WaitForImage(AsyncImageCache& cache, const std::u16string& key) {
  // At most 500 tries of 10 ms, about 5 seconds. The first try may itself start the download, and
  // the empty callback asks for no notification.
  for (int i = 0; i < 500; ++i) {
    if (const Bitmap* b = cache.GetImage({}, key)) return b;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return nullptr;
}

TEST(AsyncImageCache, OneDownloadPerIdAndTheNotificationOnArrival) {
  GatedFetch fetch;
  std::atomic<int> notified{0};
  AsyncImageCache cache([&](auto&&... a) { return fetch(a...); });
  EXPECT_EQ(cache.GetImage([&] { ++notified; }, u"L1"), nullptr);
  // The gate is still closed, so this request meets a download in progress. It must not start a
  // second one, and only one of the two callbacks may run.
  EXPECT_EQ(cache.GetImage([&] { ++notified; }, u"L1"), nullptr);
  fetch.Release();
  const Bitmap* picture = WaitForImage(cache, u"L1");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(fetch.calls.load(), 1);
  EXPECT_EQ(notified.load(), 1);
  EXPECT_EQ(picture->Width(), 6);
  EXPECT_EQ(picture->Height(), 4);
  // The picture is stored without alpha: transparent pixels become white, while opaque red stays
  // as it was.
  EXPECT_EQ(picture->Format(), kest::gfx::PixelFormat::Rgb24);
  EXPECT_EQ(picture->GetPixel(0, 0), kest::gfx::kOpaqueWhite);
  EXPECT_EQ(picture->GetPixel(5, 3), 0xFFFF0000u);

  // Ids that differ in case are separate entries.
  EXPECT_EQ(cache.GetImage({}, u"l1"), nullptr);
  EXPECT_NE(WaitForImage(cache, u"l1"), nullptr);
  EXPECT_EQ(fetch.calls.load(), 2);
}

TEST(AsyncImageCache, FailuresStayFailedWithoutNotice) {
  struct Case {
    const char* name;
    int code;
    std::u16string type;
    std::string body;
  };
  // Each case has a different reason to fail. The network case carries a valid PNG, so there the
  // non-zero code alone must be enough to reject it.
  const Case cases[] = {
      {"error reply", 0, u"Application/JSON", R"({"ret":1})"},
      {"network", -502, u"image/png", HalfTransparentPng()},
      {"empty", 0, u"image/png", ""},
      {"not a picture", 0, u"image/png", "garbage"},
  };
  for (const Case& c : cases) {
    GatedFetch fetch;
    fetch.code = c.code;
    fetch.type = c.type;
    fetch.body = c.body;
    fetch.Release();
    std::atomic<int> notified{0};
    {
      AsyncImageCache cache([&](auto&&... a) { return fetch(a...); });
      EXPECT_EQ(cache.GetImage([&] { ++notified; }, u"x"), nullptr);
      // Waits up to 500 ms for the download to begin, since the cache goes away at the end of this
      // scope. The counts are read after that, when nothing can change them any more.
      for (int i = 0; i < 100 && fetch.calls.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }  // the destructor waits for the download
    EXPECT_EQ(fetch.calls.load(), 1) << c.name;
    EXPECT_EQ(notified.load(), 0) << c.name;
  }

  GatedFetch failing;
  // The body is still the default PNG, so the JSON content type has to be what makes this a
  // failure. The second request must then return nothing without downloading again.
  failing.type = u"application/json";
  failing.Release();
  AsyncImageCache cache([&](auto&&... a) { return failing(a...); });
  cache.GetImage({}, u"y");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(cache.GetImage({}, u"y"), nullptr);
  EXPECT_EQ(failing.calls.load(), 1);
}

TEST(AsyncImageCache, DestroyedWhileADownloadRuns) {
  // Shared, because both the cache's download and the releasing thread use it and either may
  // finish last.
  auto fetch = std::make_shared<GatedFetch>();
  std::thread release;
  {
    AsyncImageCache cache([fetch](auto&&... a) { return (*fetch)(a...); });
    cache.GetImage({}, u"slow");
    // Must be running before the scope ends: the destructor blocks on the gated download, and this
    // thread is what lets it go after 100 ms.
    release = std::thread([fetch] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      fetch->Release();
    });
  }
  release.join();
  EXPECT_EQ(fetch->calls.load(), 1);
}

// The process's address space in KiB (VmSize), which holds every thread stack not yet joined.
long AddressSpaceKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmSize:", 0) == 0) return std::stol(line.substr(7));
  return -1;
}

TEST(AsyncImageCache, FinishedDownloadsGiveBackTheirThreads) {
  GatedFetch fetch;
  fetch.Release();
  AsyncImageCache cache([&](auto&&... a) { return fetch(a...); });
  // One download before the first measurement, so that memory set up once is not counted as
  // growth.
  ASSERT_NE(WaitForImage(cache, u"first"), nullptr);
  const long before = AddressSpaceKiB();
  ASSERT_GT(before, 0);
  constexpr int kIds = 32;
  // The ids end in 'A' and the 31 characters after it, so each one is a new entry. Stacks left
  // behind would add about 32 * 8 = 256 MiB, far above the allowed 32 MiB.
  for (int i = 0; i < kIds; ++i) ASSERT_NE(WaitForImage(cache, u"id" + std::u16string(1, u'A' + i)), nullptr) << i;
  // Unjoined, each finished download would keep its stack (8 MiB by default).
  EXPECT_LT(AddressSpaceKiB() - before, kIds * 1024L) << "KiB grown over " << kIds << " downloads";
}

TEST(AsyncImageCache, DownloadsThroughThePlatformClient) {
  kest::test::HttpStandIn platform;
  class TestDataService : public orvane::DataService {} service;
  {
    // The session is installed under the service's lock, which is released at the end of this
    // block, before the download thread calls the service.
    std::lock_guard<std::mutex> guard(service.Lock());
    service.InstallSession(std::make_unique<DataSession>(platform_test::kToken, platform_test::kSignKey,
                                                         "/Service.ashx", u"127.0.0.1", platform.Port(),
                                                         platform_test::FastLimits()),
                           u"app", u"key", 1700000000);
  }
  // The reply has to be queued before the first GetImage, which may send the request at once.
  platform.Enqueue(kest::test::ScriptedReply::Bytes(HalfTransparentPng(), "image/png"));
  AsyncImageCache cache([&](const std::u16string& id, ByteVector& reply, std::u16string& type) {
    return service.GetLabelThumb(id, reply, type);
  });
  cache.GetImage({}, u"label-42");
  const Bitmap* picture = WaitForImage(cache, u"label-42");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width(), 6);
  ASSERT_TRUE(platform.WaitForRequests(1));
  EXPECT_EQ(platform.Requests()[0].QueryValue("method"), "GetLabelThumb");
  // Looks only for the start of the id, so the check does not depend on how the hyphen is encoded
  // in the form body.
  EXPECT_NE(platform.Requests()[0].body.find("FLabelID=label"), std::string::npos) << platform.Requests()[0].body;
}

TEST(QueuedNotification, RunsOnTheReceiversThreadOnly) {
  QObject window;
  std::atomic<bool> ran{false};
  std::thread::id ranOn;
  const auto notify = kest::notify::QueuedOn(&window, [&] {
    ranOn = std::this_thread::get_id();
    ran = true;
  });
  std::thread worker(notify);
  worker.join();
  // The worker has finished, yet nothing has run: the call waits in the event queue until this
  // thread processes events.
  EXPECT_FALSE(ran.load());
  for (int i = 0; i < 50 && !ran.load(); ++i) QCoreApplication::processEvents();
  EXPECT_TRUE(ran.load());
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(QueuedNotification, NothingRunsOnceTheReceiverIsGone) {
  auto* window = new QObject;
  std::atomic<bool> ran{false};
  const auto notify = kest::notify::QueuedOn(window, [&] { ran = true; });
  std::thread worker(notify);
  worker.join();
  // Qt drops the events still queued for an object when it is deleted, so the callback and what it
  // captured are not touched afterwards.
  delete window;  // before the queued call is delivered
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  EXPECT_FALSE(ran.load());
}

}  // namespace
