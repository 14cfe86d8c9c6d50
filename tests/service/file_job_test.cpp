#include <gtest/gtest.h>
#include <json/value.h>

#include <functional>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPdfDocument>

#include "common/crypto/md5.h"
#include "common/json/json_bytes.h"
#include "tests/service/queue_device.h"
#include "tests/service/running_service.h"
#include "tests/support/loopback_listener.h"
#include "tests/support/pdf_fixtures.h"
#include "tests/support/print_server_env.h"
#include "tests/support/private_print_server.h"

namespace {

using service_test::QueueDevice;
using service_test::RunningService;

// Where a rendered page is dark: left, top, right, bottom as fractions of the page.
QRectF DarkArea(const QImage& image) {
  // The bounds start inside out, so the first dark pixel sets all four. On a page without one,
  // right and bottom stay at -1 and the width and height come out as -1.0, which the checks on the
  // result reject.
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 128 && qGray(image.pixel(x, y)) < 128) {  // render() leaves the paper clear
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  // The + 1 counts the last dark pixel in: columns 0 to 99 of 100 give a width of 1.0, not 0.99.
  return QRectF(double(left) / image.width(), double(top) / image.height(), double(right + 1 - left) / image.width(),
                double(bottom + 1 - top) / image.height());
}

// A PDF read back from bytes.
struct PdfReader {
  explicit PdfReader(const std::string& pdf) : bytes(pdf.data(), static_cast<qsizetype>(pdf.size())), buffer(&bytes) {
    buffer.open(QIODevice::ReadOnly);
    // A failed load is not reported here; callers find it in document.status().
    document.load(&buffer);
  }
  // The order matters: the buffer points at the bytes and the document reads from the buffer.
  // Members are destroyed in reverse, so the document goes before the data it reads.
  QByteArray bytes;
  QBuffer buffer;
  QPdfDocument document;
};

// Without a result from the job port gotResult stays false and result stays null.
struct FileJobRun {
  bool gotResult = false;
  Json::Value result;
};

// Opens a job port that offers the document, then sends the command naming that port. The length
// and sign are sent as given, not worked out from the document, so a test can announce values that
// do not fit it. The call returns when the job is done or the limit has passed; what WaitDone
// returns is not looked at, and gotResult tells whether an answer came.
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

// KestPdf is also the name of the print queue and of the printer in the job commands, so the three
// have to change together.
constexpr char kPdfPort[] = "[KestPdf]\nEnable=1\nType=LOCAL\n";

// The service with the default ports and a LOCAL port "KestPdf", whose queue on a private print
// server delivers every document to device.
void WithPdfQueue(QueueDevice& device, const std::string& serverExtra,
                  const std::function<void(RunningService& service)>& body) {
  kest::test::PrivatePrintServer cups;
  cups.AddRawQueue("KestPdf", device.Uri());
  std::string whyNot;
  // A failed ASSERT returns from this helper only. The body is then not run, but the test is still
  // marked as failed.
  ASSERT_TRUE(cups.Start(whyNot)) << whyNot;
  kest::test::RunWithPrintServer(cups.address(), [&] {
    // The service lives inside the callback and the print server outside it, so the service is
    // gone before the print server is.
    RunningService service(RunningService::DefaultPorts() + kPdfPort, serverExtra, {u"KestPdf"});
    body(service);
  });
}

TEST(FileJobTest, PrintsEveryPageFittedAndCentredWithItsCopies) {
  if (!kest::test::PrivatePrintServer::Installed()) GTEST_SKIP() << kest::test::PrivatePrintServer::kNotInstalled;
  QueueDevice device;
  WithPdfQueue(device, "", [&](RunningService& service) {
    // A narrow portrait page and a landscape page.
    const std::string pdf = kest::test::BlackPagesPdf({QSizeF(100, 400), QSizeF(400, 100)});
    // The bytes after the PDF lie beyond the announced length and the sign does not cover them, so
    // the service has to cut the document at the length before it checks the sign.
    const FileJobRun run = RunFileJob(service, pdf + "trailing bytes", "KestPdf", 2, static_cast<int>(pdf.size()),
                                      Lower(Md5Of(pdf)));
    ASSERT_TRUE(run.gotResult) << service.Log();
    EXPECT_EQ(run.result["ret"].asInt(), 0);
    EXPECT_EQ(run.result["msg"].asString(), "打印成功！");
    EXPECT_TRUE(run.result["data"].isNull());
    ASSERT_TRUE(device.WaitFor(1));

    const std::string printed = device.Document(0);
    PdfReader reader(printed);
    ASSERT_EQ(reader.document.status(), QPdfDocument::Status::Ready) << printed.substr(0, 100);
    ASSERT_EQ(reader.document.pageCount(), 4);  // each page twice in a row
    {
      // Reads the sent PDF the same way, so that a wrong page size in the fixture is not mistaken
      // for a scaling error in the print.
      PdfReader sent(pdf);
      ASSERT_EQ(sent.document.pagePointSize(0), QSizeF(100, 400));
      ASSERT_EQ(sent.document.pagePointSize(1), QSizeF(400, 100));
    }
    const QSizeF paper = reader.document.pagePointSize(0);
    // With two copies of each page in a row, pages 0 and 1 are the portrait page and 2 and 3 the
    // landscape one.
    for (int page = 0; page < 4; ++page) {
      const QRectF dark = DarkArea(reader.document.render(page, (paper * 0.5).toSize()));
      if (page < 2) {  // portrait: the full height, centred across
        EXPECT_NEAR(dark.height(), 1.0, 0.02) << page;
        EXPECT_NEAR(dark.left() + dark.width() / 2, 0.5, 0.02) << page;
        // The fractions are turned back into points before dividing, because the paper is not
        // square. A 100 by 400 page must keep 0.25, and the 400 by 100 page below 4.0.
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
  // No print server: a LOCAL port's document is read, then the printer cannot be reached.
  RunningService service(RunningService::DefaultPorts() + kPdfPort, "MaxFileLength=100000\n", {u"KestPdf"});
  const std::string pdf = kest::test::BlackPagesPdf({QSizeF(200, 200)});
  const std::string sign = Md5Of(pdf);
  const int length = static_cast<int>(pdf.size());

  // USB1 does not take documents at all, as the next job shows. The log still names the signature,
  // so that is checked first.
  EXPECT_FALSE(RunFileJob(service, pdf, "USB1", 1, length, Md5Of("other")).gotResult);
  EXPECT_TRUE(service.WaitForLog("打印失败: 文件签名校验不通过\r\n"));

  EXPECT_FALSE(RunFileJob(service, pdf, "USB1", 1, length, sign).gotResult);
  EXPECT_TRUE(service.WaitForLog("打印失败: 不支持打印到此类型端口！\r\n耗时"));

  // The port is checked before the document is read: a document that would keep the reader busy
  // for the whole limit (30 s by default) fails at once.
  const std::string hostile = kest::test::SelfNestedPageTreePdf();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(
      RunFileJob(service, hostile, "Nowhere", 1, static_cast<int>(hostile.size()), Md5Of(hostile)).gotResult);
  EXPECT_TRUE(service.WaitForLog("打印失败: 未知打印机类型！\r\n耗时"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));

  const std::string damaged = "%PDF-1.4 not really";
  // Length and sign fit the damaged bytes, so the job passes those checks and fails only when the
  // PDF is loaded.
  EXPECT_FALSE(RunFileJob(service, damaged, "KestPdf", 1, static_cast<int>(damaged.size()), Md5Of(damaged)).gotResult);
  EXPECT_TRUE(service.WaitForLog("打印失败: PDF加载失败！\r\n耗时"));

  EXPECT_FALSE(RunFileJob(service, pdf, "KestPdf", 1, length, sign).gotResult);
  EXPECT_TRUE(service.WaitForLog("打印失败: 无法访问目标打印机！\r\n耗时"));

  // Fewer bytes than announced, then nothing: the receive limit (1 s here) ends the job.
  EXPECT_FALSE(RunFileJob(service, pdf.substr(0, 50), "USB1", 1, length, sign).gotResult);
  EXPECT_TRUE(service.WaitForLog("数据通道: 接收打印数据超时\r\n[10:20:30] 打印失败: 接收数据包失败\r\n"));

  EXPECT_TRUE(service.WaitForLog("数据通道: 接收到"));  // chunk sizes at the data-channel level
}

TEST(FileJobTest, AHangingDocumentIsEndedAtItsDeadlineAndTheNextDocumentPrints) {
  if (!kest::test::PrivatePrintServer::Installed()) GTEST_SKIP() << kest::test::PrivatePrintServer::kNotInstalled;
  QueueDevice device;
  WithPdfQueue(device, "PdfRenderTimeout=3000\n", [&](RunningService& service) {
    const std::string hostile = kest::test::SelfNestedPageTreePdf();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(RunFileJob(service, hostile, "KestPdf", 1, static_cast<int>(hostile.size()), Md5Of(hostile),
                            std::chrono::seconds(20))
                     .gotResult);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(service.WaitForLog("PDF处理进程: 处理超时，进程已终止\r\n[10:20:30] 打印失败: PDF加载失败！\r\n耗时"))
        << service.Log();
    // Not before the 3000 ms set above, and well before the 20 s at which RunFileJob would give
    // up, so it was the service that ended the job.
    EXPECT_GE(took, std::chrono::milliseconds(3000));
    EXPECT_LT(took, std::chrono::seconds(15));

    // The same service and queue have to work after the reader process was ended. Document 0 on
    // the device is this one, so the hanging job printed nothing.
    const std::string pdf = kest::test::BlackPagesPdf({QSizeF(200, 300)});
    const FileJobRun run = RunFileJob(service, pdf, "KestPdf", 1, static_cast<int>(pdf.size()), Md5Of(pdf));
    ASSERT_TRUE(run.gotResult) << service.Log();
    EXPECT_EQ(run.result["ret"].asInt(), 0);
    ASSERT_TRUE(device.WaitFor(1));
    PdfReader printed(device.Document(0));
    ASSERT_EQ(printed.document.status(), QPdfDocument::Status::Ready);
    ASSERT_EQ(printed.document.pageCount(), 1);
    const QRectF dark = DarkArea(printed.document.render(0, (printed.document.pagePointSize(0) * 0.5).toSize()));
    // At 2 to 3 the page is narrower than an A4 sheet (0.67 against 0.71), so on such paper the
    // height limits the scale and is filled.
    EXPECT_NEAR(dark.height(), 1.0, 0.02);
  });
}

TEST(FileJobTest, ALengthOutOfRangeIsAnsweredOnTheJobPort) {
  RunningService service(RunningService::DefaultPorts(), "MaxFileLength=100000\n");
  const std::string pdf = kest::test::BlackPagesPdf({QSizeF(200, 200)});
  // 0 and -5 lie below the range, and 100001 is one above the MaxFileLength set here.
  for (const int refused : {0, -5, 100001}) {
    // The document and its sign are correct, so only the announced length can cause the refusal.
    const FileJobRun run = RunFileJob(service, pdf, "USB1", 1, refused, Md5Of(pdf), std::chrono::seconds(10));
    ASSERT_TRUE(run.gotResult) << refused << service.Log();
    EXPECT_EQ(run.result["ret"].asInt(), -210) << refused;
    EXPECT_EQ(run.result["msg"].asString(), "PDF文件长度不正确！") << refused;
    EXPECT_TRUE(run.result["data"].isNull()) << refused;
    EXPECT_TRUE(service.WaitForLog("打印失败: 文件长度" + std::to_string(refused) + "不正确\r\n")) << refused;
  }
}

}  // namespace
