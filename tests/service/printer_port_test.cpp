// Label jobs on installed-printer ports of a private print server: raw printer-language
// documents, the port's rotation and resolution, and drawn pages.

#include <gtest/gtest.h>
#include <json/value.h>

#include <QBuffer>
#include <QByteArray>
#include <QPdfDocument>

#include "common/json/json_bytes.h"
#include "platform/registry/registry_store.h"
#include "platform/spooler/printer_settings.h"
#include "tests/service/queue_device.h"
#include "tests/service/running_service.h"
#include "tests/support/loopback_listener.h"
#include "tests/support/print_server_env.h"
#include "tests/support/private_print_server.h"
#include "tests/support/sample_label.h"

namespace {

using service_test::QueueDevice;
using service_test::RunningService;

Json::Value RunJob(RunningService& service, const std::string& printer) {
  service.data.Enqueue(
      kest::test::ScriptedReply::Json("{\"ret\":0,\"msg\":\"\",\"data\":" + kest::test::SampleRecord() + "}"));
  kest::test::JobPortStandIn port(service_test::LabelJobText(
      printer, service_test::Base64Of(kest::test::SampleLabel().Build()), kest::test::SampleRecord()) + '\0');
  service.CommandLabelJob(port.Port());
  port.WaitDone(std::chrono::seconds(30));
  Json::Value result;
  orvane::ParseJsonBytes(port.Result().data(), port.Result().size(), result);
  return result;
}

TEST(PrinterPortTest, RawAndDrawnLabelsReachTheQueue) {
  if (!kest::test::PrivatePrintServer::Installed()) GTEST_SKIP() << kest::test::PrivatePrintServer::kNotInstalled;
  QueueDevice raw, turned, drawn;
  // Declared after the devices, so it is destroyed first, while the sockets its queues deliver to
  // still exist.
  kest::test::PrivatePrintServer cups;
  cups.AddRawQueue("KestRaw", raw.Uri());
  cups.AddRawQueue("KestTurned", turned.Uri());
  cups.AddRawQueue("KestDrawn", drawn.Uri());
  std::string whyNot;
  ASSERT_TRUE(cups.Start(whyNot)) << whyNot;
  kest::test::RunWithPrintServer(cups.address(), [&] {
    // LangSet=1 gives printer-language text and LangSet=0 a PDF, which the checks below tell
    // apart. KestTurned alone adds a quarter turn and a resolution of its own.
    RunningService service("[KestRaw]\nEnable=1\nType=LOCAL\nLangSet=1\n"
                           "[KestTurned]\nEnable=1\nType=LOCAL\nLangSet=1\nRotate=90\nDpiConvert=1\nDpiValue=300\n"
                           "[KestDrawn]\nEnable=1\nType=LOCAL\nLangSet=0\n",
                           "", {u"KestRaw", u"KestTurned", u"KestDrawn"});
    for (const char* printer : {"KestRaw", "KestTurned", "KestDrawn"}) {
      const Json::Value result = RunJob(service, printer);
      EXPECT_EQ(result["msg"].asString(), "共打印1条记录，成功1，失败0") << printer << "\n" << service.Log();
      EXPECT_EQ(result["data"][0]["ret"].asInt(), 0) << printer << result["data"][0]["msg"].asString();
    }
    // The job's answer does not prove delivery, because the queue passes the document on by
    // itself. Document(0) is empty until then.
    ASSERT_TRUE(raw.WaitFor(1));
    ASSERT_TRUE(turned.WaitFor(1));
    ASSERT_TRUE(drawn.WaitFor(1));
    // 60 x 40 mm at the template's 203 dpi; turned by the port and loaded at its 300 dpi.
    EXPECT_NE(raw.Document(0).find("^PW480\r\n^LL0320\r\n"), std::string::npos) << raw.Document(0).substr(0, 200);
    // The turn makes the 40 mm side the width: 40 * 300 / 25.4 = 472.4, so 472, and 60 * 300 /
    // 25.4 = 708.7, so 709. Unturned at 203 dpi the same sums give 480 and 320.
    EXPECT_NE(turned.Document(0).find("^PW472\r\n^LL0709\r\n"), std::string::npos)
        << turned.Document(0).substr(0, 200);
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(drawn.Document(0).rfind("%PDF", 0), 0u) << drawn.Document(0).substr(0, 40);
  });
}

// The size of the first page of a PDF in points; empty when it does not read.
QSizeF FirstPageSize(const std::string& document) {
  // The buffer points at these bytes and the document reads from the buffer, so both are declared
  // before pdf and outlive it.
  QByteArray bytes = QByteArray::fromStdString(document);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument pdf;
  pdf.load(&buffer);
  return pdf.status() == QPdfDocument::Status::Ready && pdf.pageCount() > 0 ? pdf.pagePointSize(0) : QSizeF();
}

TEST(PrinterPortTest, AutoAdaptiveDrawsOnThePaperOfTheSavedSettings) {
  if (!kest::test::PrivatePrintServer::Installed()) GTEST_SKIP() << kest::test::PrivatePrintServer::kNotInstalled;
  QueueDevice queue;
  kest::test::PrivatePrintServer cups;
  cups.AddRawQueue("KestSaved", queue.Uri());
  std::string whyNot;
  ASSERT_TRUE(cups.Start(whyNot)) << whyNot;
  struct Case {
    const char* media;
    double widthMm, lengthMm;
  };
  // The first two cases spell the same paper in two ways and must give the same page.
  const Case cases[] = {{"A6", 105, 148}, {"iso_a6_105x148mm", 105, 148}, {"na_letter_8.5x11in", 215.9, 279.4}};
  kest::test::RunWithPrintServer(cups.address(), [&] {
    RunningService service("[KestSaved]\nEnable=1\nType=LOCAL\nLangSet=0\nAutoAdaptive=1\n", "", {u"KestSaved"});
    for (size_t i = 0; i < std::size(cases); ++i) {
      const Case& c = cases[i];
      kest::spooler::PrinterSettings saved;
      saved.options = {{"media", c.media}};
      // Each round overwrites the same value while the service keeps running, so a job passes only
      // if it draws with the settings saved just before it.
      ASSERT_TRUE(kest::registry::Store(service.Folder().File("KestPrintService.reg"))
                      .WriteBinary(u"KestSaved", kest::spooler::SerializePrinterSettings(saved)));
      const Json::Value result = RunJob(service, "KestSaved");
      EXPECT_EQ(result["msg"].asString(), "共打印1条记录，成功1，失败0")
          << c.media << "\n"
          << service.Log();
      // Documents pile up in one device over the rounds, so round i waits for i + 1 in total and
      // reads the one at index i.
      ASSERT_TRUE(queue.WaitFor(i + 1)) << c.media;
      const QSizeF size = FirstPageSize(queue.Document(i));
      // The writer keeps whole points.
      EXPECT_NEAR(size.width(), c.widthMm * 72 / 25.4, 1.0) << c.media;
      // A6 is 148 * 72 / 25.4 = 419.5 points long and Letter 279.4 * 72 / 25.4 = 792; the
      // tolerance of one point covers the rounding.
      EXPECT_NEAR(size.height(), c.lengthMm * 72 / 25.4, 1.0) << c.media;
    }
  });
}

}  // namespace
