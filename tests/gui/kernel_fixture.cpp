#include "tests/gui/kernel_fixture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QImage>
#include <QElapsedTimer>
#include <QTest>

#include <ctime>
#include <mutex>

namespace gui_test {

std::string Md5Upper(const std::string& text) {
  return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Md5).toHex().toUpper().toStdString();
}

std::string Png(int width, int height, QColor color) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, "PNG"));
  return bytes.toStdString();
}

StandInPlatform::StandInPlatform() {
  HttpLimits limits;
  limits.connectTimeoutMs = 2000;
  limits.totalTimeoutMs = 6000;
  std::lock_guard<std::mutex> guard(client->Lock());
  client->SetHost(u"127.0.0.1");
  client->SetPort(platform.Port());
  client->SetLimits(limits);
  EXPECT_TRUE(client->SetPlatformKeyModulus(kest::test::kLoginKeyModulus));
}

KernelTest::KernelTest(int mode) {
  kernel = std::make_unique<TestKernel>(mode, dialogs, messages);
  kernel->platformClient = Source();
  kernel->SetEventListener(host.get());
  host->resize(400, 300);
  EXPECT_EQ(kernel->Create(host.get()), 1);
  ShowAndWait(*host);
}

// The kernel keeps a plain pointer to the host as its listener, so it goes first.
KernelTest::~KernelTest() {
  kernel.reset();
  host.reset();
}

void StandInPlatform::LogIn() {
  std::lock_guard<std::mutex> guard(client->Lock());
  client->InstallSession(std::make_unique<DataSession>("token", "c2lnbi1rZXk=", "/Service.ashx", u"127.0.0.1",
                                                       platform.Port(), client->Limits()),
                         u"app", u"key", static_cast<int64_t>(time(nullptr)));
}

std::u16string PlatformTest::ClientMessage() {
  std::lock_guard<std::mutex> guard(client->Lock());
  return client->Message();
}

// The count is the total since the host was made, not the number of new events. The 8 seconds
// exceed the client's 6-second request limit.
bool KernelTest::WaitForEvents(size_t count) {
  QElapsedTimer clock;
  clock.start();
  while (host->events.size() < count && clock.elapsed() < 8000) QTest::qWait(10);
  return host->events.size() >= count;
}

void PlatformTest::Settle(int ms) { QTest::qWait(ms); }

}  // namespace gui_test
