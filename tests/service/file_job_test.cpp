#include <gtest/gtest.h>
#include <json/value.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>

#include "common/crypto/md5.h"
#include "common/json/json_bytes.h"
#include "tests/service/queue_device.h"
#include "tests/service/running_service.h"
#include "tests/support/loopback_listener.h"
#include "tests/support/print_server_env.h"
#include "tests/support/private_print_server.h"

namespace {

using service_test::QueueDevice;
using service_test::RunningService;

// A PDF whose pages are black all over, of the given sizes in points.
std::string BlackPages(const std::vector<QSizeF>& sizes) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(QPageSize(sizes.front(), QPageSize::Point, QString(), QPageSize::ExactMatch));
    QPainter painter(&writer);
    for (size_t i = 0; i < sizes.size(); ++i) {
      if (i > 0) {
        writer.setPageSize(QPageSize(sizes[i], QPageSize::Point, QString(), QPageSize::ExactMatch));
        writer.newPage();
      }
      painter.fillRect(QRectF(0, 0, sizes[i].width(), sizes[i].height()), Qt::black);
    }
  }
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// Where a rendered page is dark: left, top, right, bottom as fractions of the page.
QRectF DarkArea(const QImage& image) {
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 128 && qGray(image.pixel(x, y)) < 128) {  // render() leaves the paper clear
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  return QRectF(double(left) / image.width(), double(top) / image.height(), double(right + 1 - left) / image.width(),
                double(bottom + 1 - top) / image.height());
}

struct FileJobRun {
  bool gotResult = false;
  Json::Value result;
};

FileJobRun RunFileJob(RunningService& service, const std::string& document, const std::string& printer, int copies,
                      int length, const std::string& sign,
                      std::chrono::milliseconds limit = std::chrono::seconds(30)) {
  kest::test::JobPortStandIn port(document);
  service.server.Send("{\"ret\":200,\"port\":" + std::to_string(port.Port()) + ",\"length\":" + std::to_string(length) +
                      ",\"sign\":\"" + sign + "\",\"copies\":" + std::to_string(copies) + ",\"printer\":\"" + printer +
                      "\"}" + '\0');
  FileJobRun run;
  port.WaitDone(limit);
  run.gotResult = port.GotResult();
  if (run.gotResult) orvane::ParseJsonBytes(port.Result().data(), port.Result().size(), run.result);
  return run;
}

std::string Md5Of(const std::string& bytes) { return Md5Hex(bytes.data(), bytes.size()); }

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

TEST(FileJobTest, PrintsEveryPageFittedAndCentredWithItsCopies) {
  if (!kest::test::PrivatePrintServer::Installed()) GTEST_SKIP() << kest::test::PrivatePrintServer::kNotInstalled;
  QueueDevice device;
  kest::test::PrivatePrintServer cups;
  cups.AddRawQueue("KestPdf", device.Uri());
  std::string whyNot;
  ASSERT_TRUE(cups.Start(whyNot)) << whyNot;
  kest::test::RunWithPrintServer(cups.address(), [&] {
    RunningService service(RunningService::DefaultPorts() + "[KestPdf]\nEnable=1\nType=LOCAL\n", "", {u"KestPdf"});
    // A narrow portrait page and a landscape page.
    const std::string pdf = BlackPages({QSizeF(100, 400), QSizeF(400, 100)});
    const FileJobRun run = RunFileJob(service, pdf + "trailing bytes", "KestPdf", 2, static_cast<int>(pdf.size()),
                                      Lower(Md5Of(pdf)));
    ASSERT_TRUE(run.gotResult) << service.Log();
    EXPECT_EQ(run.result["ret"].asInt(), 0);
    EXPECT_EQ(run.result["msg"].asString(), "打印成功！");
    EXPECT_TRUE(run.result["data"].isNull());
    ASSERT_TRUE(device.WaitFor(1));

    const std::string printed = device.Document(0);
    QByteArray bytes(printed.data(), static_cast<qsizetype>(printed.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument reader;
    reader.load(&buffer);
    ASSERT_EQ(reader.status(), QPdfDocument::Status::Ready) << printed.substr(0, 100);
    ASSERT_EQ(reader.pageCount(), 4);  // each page twice in a row
    {
      QByteArray source(pdf.data(), static_cast<qsizetype>(pdf.size()));
      QBuffer sourceBuffer(&source);
      sourceBuffer.open(QIODevice::ReadOnly);
      QPdfDocument sent;
      sent.load(&sourceBuffer);
      ASSERT_EQ(sent.pagePointSize(0), QSizeF(100, 400));
      ASSERT_EQ(sent.pagePointSize(1), QSizeF(400, 100));
    }
    const QSizeF paper = reader.pagePointSize(0);
    for (int page = 0; page < 4; ++page) {
      const QRectF dark = DarkArea(reader.render(page, (paper * 0.5).toSize()));
      if (page < 2) {  // portrait: the full height, centred across
        EXPECT_NEAR(dark.height(), 1.0, 0.02) << page;
        EXPECT_NEAR(dark.left() + dark.width() / 2, 0.5, 0.02) << page;
        EXPECT_NEAR(dark.width() * paper.width() / (dark.height() * paper.height()), 0.25, 0.02) << page;
      } else {  // landscape: the full width, centred down
        EXPECT_NEAR(dark.width(), 1.0, 0.02) << page;
        EXPECT_NEAR(dark.top() + dark.height() / 2, 0.5, 0.02) << page;
        EXPECT_NEAR(dark.width() * paper.width() / (dark.height() * paper.height()), 4.0, 0.1) << page;
      }
    }
  });
}

TEST(FileJobTest, RefusedDocumentsAreLoggedAndGetNoResult) {
  RunningService service(RunningService::DefaultPorts(), "MaxFileLength=100000\n");
  const std::string pdf = BlackPages({QSizeF(200, 200)});
  const std::string sign = Md5Of(pdf);
  const int length = static_cast<int>(pdf.size());

  EXPECT_FALSE(RunFileJob(service, pdf, "USB1", 1, length, Md5Of("other")).gotResult);
  EXPECT_TRUE(service.WaitForLog("打印失败: 文件签名校验不通过\r\n"));

  EXPECT_FALSE(RunFileJob(service, pdf, "USB1", 1, length, sign).gotResult);
  EXPECT_TRUE(service.WaitForLog("打印失败: 不支持打印到此类型端口！\r\n耗时"));

  EXPECT_FALSE(RunFileJob(service, pdf, "Nowhere", 1, length, sign).gotResult);
  EXPECT_TRUE(service.WaitForLog("打印失败: 未知打印机类型！\r\n耗时"));

  const std::string damaged = "%PDF-1.4 not really";
  EXPECT_FALSE(RunFileJob(service, damaged, "USB1", 1, static_cast<int>(damaged.size()), Md5Of(damaged)).gotResult);
  EXPECT_TRUE(service.WaitForLog("打印失败: PDF加载失败！\r\n耗时"));

  // Fewer bytes than announced, then nothing: the receive limit (1 s here) ends the job.
  EXPECT_FALSE(RunFileJob(service, pdf.substr(0, 50), "USB1", 1, length, sign).gotResult);
  EXPECT_TRUE(service.WaitForLog("数据通道: 接收打印数据超时\r\n[10:20:30] 打印失败: 接收数据包失败\r\n"));

  for (const int refused : {0, -5, 100001}) {
    EXPECT_FALSE(RunFileJob(service, pdf, "USB1", 1, refused, sign, std::chrono::milliseconds(300)).gotResult)
        << refused;
    EXPECT_TRUE(service.WaitForLog("打印失败: 文件长度" + std::to_string(refused) + "不正确\r\n")) << refused;
  }
  EXPECT_TRUE(service.WaitForLog("数据通道: 接收到"));  // chunk sizes at the data-channel level
}

}  // namespace
