// Labels on an installed printer: raw documents and drawn pages through a private print server
// whose queues deliver to a loopback listener.

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#ifdef KEST_HAVE_QTPDF
#include <QPdfDocument>
#endif

#include <algorithm>
#include <memory>
#include <string>

#include "engine/context/lfx_context.h"
#include "engine/route/sheet_paper.h"
#include "platform/spooler/printer_settings.h"
#include "tests/engine/print_test_helpers.h"
#include "tests/support/job_catcher.h"
#include "tests/support/print_server_env.h"
#include "tests/support/private_print_server.h"

namespace {

using kest::test::LfxTemplate;
using kest::test::RunWithPrintServer;

// The same queue is spelled as a narrow string in SetUpTestSuite and in NewestJob, so a new name
// has to go into all three places.
constexpr char16_t kQueue[] = u"KestLabels";

// Two columns of 50.0 x 30.0 mm labels, 2.0 mm apart, 1.0 mm side margins: a 104.0 x 30.0 mm sheet.
LfxTemplate TwoColumnSheet(int32_t rotation) {
  LfxTemplate t;
  // Lengths are hundredths of a millimetre: 5000 is 50.0 mm. Across, 1.0 + 50.0 + 2.0 + 50.0 + 1.0
  // gives the 104.0 mm of the sheet.
  t.Cell(5000, 3000).Sheet(1, 2).Gaps(0, 200).Margins(100, 0, 100, 0).Rotation(rotation).Language("ZPL");
  t.Add(kest::test::FilledBox(2, 2, 100, 50));
  return t;
}

// One server and one catcher serve the whole suite, so delivered jobs pile up from test to test.
// Each test finds its own by counting on from the number present when it began.
class PrinterRoute : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Both pointers stay null here; SetUp skips each test before it would use them.
    if (!kest::test::PrivatePrintServer::Installed()) return;
    // The catcher comes first because the queue is set up with its device URI.
    catcher_ = std::make_unique<kest::test::JobCatcher>();
    server_ = std::make_unique<kest::test::PrivatePrintServer>();
    server_->AddRawQueue("KestLabels", catcher_->DeviceUri());
    // Dropping the server turns a failed start into a null pointer, which SetUp reports together
    // with the reason kept in whyNot_.
    if (!server_->Start(whyNot_)) server_.reset();
  }
  static void TearDownTestSuite() {
    // The server goes before the catcher, so the listener outlives the queue that delivers to it.
    server_.reset();
    catcher_.reset();
  }
  void SetUp() override {
    if (!kest::test::PrivatePrintServer::Installed()) GTEST_SKIP() << kest::test::PrivatePrintServer::kNotInstalled;
    ASSERT_NE(server_, nullptr) << whyNot_;
    // Jobs of earlier tests are still in the list, so its present length is the index of this
    // test's first job.
    jobsBefore_ = catcher_->Jobs().size();
  }

  // The next job the queue delivers.
  std::string NextJob() {
    // With three earlier jobs this waits until there are four, returns index 3 and moves the mark
    // to 4. On a timeout the text returned makes the caller's comparison fail instead of reading
    // past the end of the list.
    if (!catcher_->WaitForJobs(jobsBefore_ + 1)) return "no job arrived";
    return catcher_->Jobs()[jobsBefore_++];
  }
  // A passing check takes the full 1.5 seconds. Jobs the test does expect must be taken with
  // NextJob first, or they count as further ones.
  bool NoFurtherJob() { return !catcher_->WaitForJobs(jobsBefore_ + 1, std::chrono::milliseconds(1500)); }

  static std::unique_ptr<kest::test::JobCatcher> catcher_;
  static std::unique_ptr<kest::test::PrivatePrintServer> server_;
  static std::string whyNot_;
  size_t jobsBefore_ = 0;
};

std::unique_ptr<kest::test::JobCatcher> PrinterRoute::catcher_;
std::unique_ptr<kest::test::PrivatePrintServer> PrinterRoute::server_;
std::string PrinterRoute::whyNot_;

// The title and the media option of the newest job of the queue.
void NewestJob(std::string& title, std::string& media) {
  cups_job_t* jobs = nullptr;
  // Jobs of all users and in all states are asked for, since a small job may already be completed
  // by the time of the call.
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "KestLabels", 0, CUPS_WHICHJOBS_ALL);
  // The highest id is taken instead of trusting the order of the list, as CUPS numbers jobs
  // upwards.
  int newest = -1;
  for (int i = 0; i < count; ++i)
    if (newest < 0 || jobs[i].id > jobs[newest].id) newest = i;
  if (newest < 0) return;
  title = jobs[newest].title != nullptr ? jobs[newest].title : "";
  // The job list carries no media option, so it takes a second request for the attributes of that
  // one job.
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  const std::string uri = "ipp://localhost/jobs/" + std::to_string(jobs[newest].id);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  // cupsDoRequest frees the request itself, so only the response is deleted here.
  if (ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/")) {
    // IPP_TAG_ZERO matches whatever value type the attribute has. A job without a media attribute
    // leaves the caller's string alone.
    if (ipp_attribute_t* attribute = ippFindAttribute(response, "media", IPP_TAG_ZERO))
      media = ippGetString(attribute, 0, nullptr) != nullptr ? ippGetString(attribute, 0, nullptr) : "";
    ippDelete(response);
  }
  // The title was copied into a std::string above, so nothing points into the list once it is
  // freed.
  cupsFreeJobs(count, jobs);
}

// Sizes are tenths of a millimetre, so 104.0 x 30.0 mm reads 1040 x 300. A quarter turn either way
// swaps the two, which is why -90 gives the same paper as 90 and 270, while a half turn changes
// nothing.
TEST(SheetPaper, TheSheetWithItsGapsAndMarginsTurnedWithThePage) {
  struct Case {
    int32_t rotation;
    int16_t width, length;
  };
  for (const Case& c : {Case{0, 1040, 300}, Case{90, 300, 1040}, Case{180, 1040, 300}, Case{270, 300, 1040},
                        Case{-90, 300, 1040}}) {
    orvane::LFXContext context;
    kest::test::LoadTemplate(context, TwoColumnSheet(c.rotation));
    const orvane::SheetPaper paper = orvane::SheetPaperOf(context.paper);
    EXPECT_EQ(paper.width, c.width) << c.rotation;
    EXPECT_EQ(paper.length, c.length) << c.rotation;
  }
}

// The job must equal what PrintCommands yields for the same records and copies, so the print path
// may add or change nothing on the way to the queue.
TEST_F(PrinterRoute, RawDocumentArrivesByteExact) {
  orvane::LFXContext context;
  kest::test::LoadTemplate(context, TwoColumnSheet(0));
  std::string expected;
  // Two empty records fill both columns of the sheet. The 7 is the byte length of the JSON text
  // and has to follow it if the text changes.
  ASSERT_EQ(context.PrintCommands(0, 2, "[{},{}]", 7, expected), 0);
  // Clears whatever PrintCommands left, so the check below sees only what PrintToPrinter does to
  // the message.
  context.message = u"";
  int32_t result = 1;
  std::string title, media;
  RunWithPrintServer(server_->address(), [&] {
    result = context.PrintToPrinter(0, "[{},{}]", 7, 2, kQueue, 1, 0, 0);
    NewestJob(title, media);
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(context.status, 0);
  EXPECT_EQ(context.message, u"");  // as command printing left it
  EXPECT_EQ(NextJob(), expected);
  EXPECT_EQ(title, "Kest Printing");
}

// Trouble in reaching the printer gives -100, whether the queue is unknown, its name is 260
// characters long or no server answers. Trouble in building the commands keeps its own code, as
// the -1 for zero copies shows.
TEST_F(PrinterRoute, RawFailuresSetStatusAndMessage) {
  orvane::LFXContext context;
  kest::test::LoadTemplate(context, TwoColumnSheet(0));
  RunWithPrintServer(server_->address(), [&] {
    EXPECT_EQ(context.PrintToPrinter(0, "{}", 2, 1, u"NoSuchQueue", 1, 0, 0), -100);
    EXPECT_EQ(context.status, -100);
    EXPECT_TRUE(context.message.starts_with(u"打印失败：无法打开目标打印机！"));
    EXPECT_EQ(context.PrintToPrinter(0, "{}", 2, 1, std::u16string(260, u'P'), 1, 0, 0), -100);
    EXPECT_EQ(context.PrintToPrinter(0, "{}", 2, 0, kQueue, 1, 0, 0), -1);  // command printing's own
    EXPECT_EQ(context.message, u"打印份数不正确");
  });
  // For an address without a server only the code and the presence of a message are checked, not
  // its wording.
  const std::string noServer = "127.0.0.1:" + std::to_string(kest::test::ClosedLocalPort());
  RunWithPrintServer(noServer, [&] {
    EXPECT_EQ(context.PrintToPrinter(0, "{}", 2, 1, kQueue, 1, 0, 0), -100);
    EXPECT_EQ(context.status, -100);
    EXPECT_FALSE(context.message.empty());
  });
  // Two of the failing calls named the real queue, so a job sent in spite of the error would
  // arrive here.
  EXPECT_TRUE(NoFurtherJob());
}

// The first argument decides about the paper: 0 puts the sheet's size into the settings, 1 leaves
// them without a custom paper. With the template turned by 90 degrees the size is 300 x 1040
// tenths of a millimetre.
TEST_F(PrinterRoute, SetupPrinterDevModeSetsTheSheetsPaper) {
  orvane::LFXContext context;
  kest::test::LoadTemplate(context, TwoColumnSheet(90));
  RunWithPrintServer(server_->address(), [&] {
    kest::spooler::PrinterSettings settings;
    ASSERT_EQ(context.SetupPrinterDevMode(0, kQueue, settings), 1);
    int width = 0, length = 0;
    ASSERT_TRUE(kest::spooler::CustomPaperOf(settings, width, length));
    EXPECT_EQ(width, 300);
    EXPECT_EQ(length, 1040);
    kest::spooler::PrinterSettings kept;
    ASSERT_EQ(context.SetupPrinterDevMode(1, kQueue, kept), 1);
    EXPECT_FALSE(kest::spooler::CustomPaperOf(kept, width, length));
    kest::spooler::PrinterSettings untouched;
    // The option is planted so that a failing call which cleared or extended the caller's settings
    // would show in the count.
    untouched.options = {{"keep", "me"}};
    EXPECT_EQ(context.SetupPrinterDevMode(0, u"NoSuchQueue", untouched), 0);
    EXPECT_EQ(untouched.options.size(), 1u);
  });
}

#ifdef KEST_HAVE_QTPDF
// Follows the drawn route from the paper asked for in the job to the pages delivered, once upright
// and once turned, so width and height cannot be mixed up unnoticed.
TEST_F(PrinterRoute, DrawnPagesArriveAsAPdfOnTheSheetsPaper) {
  struct Case {
    int32_t rotation;
    double widthMm, heightMm;
  };
  for (const Case& c : {Case{0, 104.0, 30.0}, Case{90, 30.0, 104.0}}) {
    SCOPED_TRACE(c.rotation);
    orvane::LFXContext context;
    kest::test::LoadTemplate(context, TwoColumnSheet(c.rotation));
    std::string title, media;
    RunWithPrintServer(server_->address(), [&] {
      // The sixth argument is 0 for drawn pages, where the raw tests pass 1. Here a copy is a page
      // of its own, so 3 copies make a document of three pages.
      EXPECT_EQ(context.PrintToPrinter(0, "[{},{}]", 7, 3, kQueue, 0, 0, 0), 0);
      NewestJob(title, media);
    });
    EXPECT_EQ(context.status, 0);
    EXPECT_EQ(context.message, u"打印成功！");
    EXPECT_EQ(title, "Kest Printing");
    EXPECT_EQ(media, c.rotation == 0 ? "Custom.104x30mm" : "Custom.30x104mm");

    // Taken in every round, so the second case reads its own job and not the first one's.
    QByteArray bytes = QByteArray::fromStdString(NextJob());
    // The buffer reads from bytes and the document from the buffer, so they are declared in this
    // order and destroyed in reverse.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&buffer);
    ASSERT_EQ(pdf.status(), QPdfDocument::Status::Ready);
    ASSERT_EQ(pdf.pageCount(), 3);  // one page a copy
    for (int page = 0; page < 3; ++page) {
      const QSizeF size = pdf.pagePointSize(page);
      // PDF sizes are in points, 72 to the inch: 104.0 mm is about 294.8 and 30.0 mm about 85.0.
      // Half a point leaves room for rounding of roughly 0.2 mm.
      EXPECT_NEAR(size.width(), c.widthMm * 72 / 25.4, 0.5);
      EXPECT_NEAR(size.height(), c.heightMm * 72 / 25.4, 0.5);
    }
    if (c.rotation == 0) {
      // At ten pixels a millimetre the 10.0 x 5.0 mm box of the first label shows at (0.2, 0.2) mm
      // of its cell, after the 1.0 mm margin: the sheet is drawn at its own size.
      const QImage picture = pdf.render(0, QSize(1040, 300));
      // The limits start inside out, so the first dark pixel sets all four. A page without ink
      // keeps 1040 on the left and -1 on the right and fails the checks.
      int left = picture.width(), top = picture.height(), right = -1, bottom = -1;
      // Only the left half is searched. The second label's box begins at 1.0 + 50.0 + 2.0 + 0.2 =
      // 53.2 mm, pixel 532, beyond the limit of 520.
      for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width() / 2; ++x)
          if (qGray(picture.pixel(x, y)) < 128) {
            left = std::min(left, x), top = std::min(top, y);
            right = std::max(right, x), bottom = std::max(bottom, y);
          }
      // 1.0 mm of margin and 0.2 mm in the cell put the left edge at pixel 12; 100 pixels of width
      // end at 12 + 100 - 1 = 111. Downwards there is no margin, so 50 rows run from 2 to 51.
      EXPECT_NEAR(left, 12, 1);
      EXPECT_NEAR(top, 2, 1);
      EXPECT_NEAR(right, 111, 1);
      EXPECT_NEAR(bottom, 51, 1);
    }
  }
}
#endif

// The drawn route has its own code for an unknown queue, -101 against -100 on the raw one. The
// number after ErrCode= is left open, as only the start of the message is compared.
TEST_F(PrinterRoute, DrawnFailuresPrintNothing) {
  orvane::LFXContext context;
  kest::test::LoadTemplate(context, TwoColumnSheet(0));
  RunWithPrintServer(server_->address(), [&] {
    EXPECT_EQ(context.PrintToPrinter(0, "{}", 2, 1, u"NoSuchQueue", 0, 0, 0), -101);
    EXPECT_EQ(context.status, -101);
    EXPECT_TRUE(context.message.starts_with(u"打印失败：无法访问目标打印机[NoSuchQueue]！ErrCode="));
    // Data the sheet cannot take: the drawing's own code, and no blank page goes out.
    EXPECT_EQ(context.PrintToPrinter(0, "{", 1, 1, kQueue, 0, 0, 0), -3);
    EXPECT_EQ(context.message, u"JSON格式不正确");
    // A bare number is well-formed JSON but no record, so its code differs from the -3 of text
    // that cannot be parsed.
    EXPECT_EQ(context.PrintToPrinter(0, "5", 1, 1, kQueue, 0, 0, 0), -4);
  });
  EXPECT_TRUE(NoFurtherJob());
}

// With the seventh argument at 1 the job carries no custom size and the page takes the paper of
// the queue. An empty media string passes as well, since a job may have no such attribute.
TEST_F(PrinterRoute, AutoAdaptiveAsksForNoPaperOfItsOwn) {
  orvane::LFXContext context;
  kest::test::LoadTemplate(context, TwoColumnSheet(0));
  std::string title, media;
  RunWithPrintServer(server_->address(), [&] {
    EXPECT_EQ(context.PrintToPrinter(0, "[{},{}]", 7, 1, kQueue, 0, 1, 0), 0);
    NewestJob(title, media);
  });
  EXPECT_EQ(title, "Kest Printing");
  EXPECT_EQ(media.find("Custom"), std::string::npos) << media;
#ifdef KEST_HAVE_QTPDF
  QByteArray bytes = QByteArray::fromStdString(NextJob());
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument pdf;
  pdf.load(&buffer);
  ASSERT_EQ(pdf.pageCount(), 1);
  // The height must exceed even the long side of the sheet, so neither the sheet's own size nor
  // its turned form could pass.
  EXPECT_GT(pdf.pagePointSize(0).height(), 104.0 * 72 / 25.4);  // the queue's paper, not the sheet's
#endif
}

}  // namespace
