// The FILE ports: one picture file per record, or one PDF page per record, read back with Qt and
// checked against the PDF's own structure.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <QString>
#ifdef KEST_HAVE_QTPDF
#include <QPdfDocument>
#endif

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/context/lfx_context.h"
#include "engine/ports/image_port.h"
#include "engine/ports/pdf_port.h"
#include "engine/ports/print_thread_params.h"
#include "platform/clock/clock.h"
#include "tests/engine/print_test_helpers.h"
#include "tests/support/temp_dir.h"

namespace {

using kest::test::TempDir;

// 2024-05-06 07:08:09 local time.
int64_t OpeningTime() {
  kest::clock::LocalTime local;
  local.year = 2024;
  // Months count from 0, so 4 is May and shows up as "05" in the file names.
  local.monthIndex = 4;
  local.day = 6;
  local.hour = 7;
  local.minute = 8;
  local.second = 9;
  int64_t time = 0;
  // Converting from local time keeps the expected names the same in whatever time zone the tests
  // run.
  EXPECT_TRUE(kest::clock::FromLocalTime(local, time));
  return time;
}

// A 60 x 40 dot cell with 10-dot margins (an 80 x 60 sheet) and a black box at (5, 5) in the cell.
void LoadLabel(orvane::LFXContext& context) {
  kest::test::LfxTemplate t;
  // Lengths are ten to the dot here: 600 + 2 * 100 gives 80 dots across and 400 + 2 * 100 gives 60
  // down. The box is given in dots and, past the margin, covers x 15..35 and y 15..25 of the
  // sheet.
  t.Cell(600, 400).Margins(100, 100, 100, 100).Add(kest::test::FilledBox(5, 5, 20, 10));
  kest::test::LoadTemplate(context, t);
}

// Widens byte by byte without decoding UTF-8, so the path must be plain ASCII.
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // Directory iteration has no fixed order, so sorting is what makes the lists comparable. '-'
  // sorts before '.', which puts "x-2.png" ahead of "x.png" in the expected lists.
  std::sort(names.begin(), names.end());
  return names;
}

int32_t Write(orvane::PrintParams& port, orvane::LFXContext& context, const std::string& data) {
  return port.Write(context, data.data(), static_cast<int32_t>(data.size()), 1);
}

// Gives each test its own empty folder and a context already holding the label. Ports are made by
// the test and still need Open before they can write.
class ImagePort : public testing::Test {
 protected:
  void SetUp() override { LoadLabel(context); }
  std::unique_ptr<orvane::ParamImage> Port(int32_t saveType, const std::string& folder) {
    auto port = std::make_unique<orvane::ParamImage>();
    port->folder = Wide(folder);
    port->saveType = saveType;
    // The fixed clock makes the time part of each file name known in advance; it also lets two
    // ports collide on one name.
    port->currentTime = [] { return OpeningTime(); };
    return port;
  }

  TempDir dir;
  orvane::LFXContext context;
};

TEST_F(ImagePort, OneFilePerRecordNamedByTheOpeningTimeAndTheCounter) {
  auto port = Port(1, dir.path());
  ASSERT_EQ(port->Open(context), 0);
  // The counter starts at 1, goes up with each record and is padded to five digits.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Write(*port, context, "{}"), 0);
  EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"20240506070809_00001.png", "20240506070809_00002.png",
                                                           "20240506070809_00003.png"}));
}

TEST_F(ImagePort, PngIsTransparentOutsideTheCellsJpegAndBmpAreWhite) {
  struct Case {
    int32_t saveType;
    const char* file;
    const char* format;
  };
  const Case cases[] = {{1, "20240506070809_00001.png", "PNG"},
                        {2, "20240506070809_00001.jpg", "JPEG"},
                        {3, "20240506070809_00001.bmp", "BMP"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    // A folder for each format keeps one case's output out of the next.
    TempDir out;
    auto port = Port(c.saveType, out.path());
    ASSERT_EQ(port->Open(context), 0);
    ASSERT_EQ(Write(*port, context, "{}"), 0);
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(out.File(c.file)), c.format));
    ASSERT_EQ(image.size(), QSize(80, 60));
    // One probe for each region: (3, 3) lies in the 10-dot margin, (40, 45) in the cell below the
    // box, and (25, 20) at the centre of the box.
    const QColor margin = image.pixelColor(3, 3);
    const QColor cell = image.pixelColor(40, 45);
    const QColor box = image.pixelColor(10 + 15, 10 + 10);
    // PNG is lossless and can be compared exactly. The other branch also serves JPEG, whose
    // compression may shift a grey level slightly, hence the limits of 250 and 5.
    if (c.saveType == 1) {
      EXPECT_TRUE(image.hasAlphaChannel());
      EXPECT_EQ(margin.alpha(), 0);
      EXPECT_EQ(cell, QColor(255, 255, 255, 255));
      EXPECT_EQ(box, QColor(0, 0, 0, 255));
    } else {
      EXPECT_FALSE(image.hasAlphaChannel());
      EXPECT_GE(qGray(margin.rgb()), 250);
      EXPECT_GE(qGray(cell.rgb()), 250);
      EXPECT_LE(qGray(box.rgb()), 5);
    }
    if (c.saveType == 3) {
      const std::string bytes = out.Read(c.file);
      ASSERT_GE(bytes.size(), 30u);
      // The 14-byte file header is followed by the info header, whose 16-bit depth field starts 14
      // bytes in, at 28. It is little-endian, so the low byte alone holds 24.
      EXPECT_EQ(static_cast<uint8_t>(bytes[28]), 24);  // bits per pixel
    }
  }
}

TEST_F(ImagePort, OpenRefusesAMissingFolderAndAnUnknownSaveType) {
  auto missing = Port(1, dir.File("missing"));
  EXPECT_EQ(missing->Open(context), -1);
  // The path exists but is a regular file, so a bare existence check in Open would not be enough.
  auto notAFolder = Port(1, dir.Write("plain", "x"));
  EXPECT_EQ(notAFolder->Open(context), -1);
  auto unknown = Port(4, dir.path());
  EXPECT_EQ(unknown->Open(context), -1);
  // A port whose Open failed must refuse records as well; the final listing shows that nothing but
  // the test's own file is there.
  EXPECT_EQ(Write(*unknown, context, "{}"), -1);
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"plain"});
}

TEST_F(ImagePort, ARecordThatCannotBeDrawnWritesNoFile) {
  auto port = Port(1, dir.path());
  ASSERT_EQ(port->Open(context), 0);
  EXPECT_EQ(Write(*port, context, "{not json"), -1);
  EXPECT_EQ(context.message, u"JSON格式不正确");
  // The refused record has used up number 1, so the next good one becomes 00002 and file numbers
  // stay in step with the record's place in the job.
  EXPECT_EQ(Write(*port, context, "{}"), 0);
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"20240506070809_00002.png"});
}

TEST_F(ImagePort, NamesThatAreTakenGetASuffixAndNothingIsReplaced) {
  dir.Write("20240506070809_00001.png", "keep");
  // The link's target does not exist. A check that follows links would take the name for free and
  // writing would then create "elsewhere", so the test looks for that file at the end.
  ASSERT_EQ(symlink(dir.File("elsewhere").c_str(), dir.File("20240506070809_00001-2.png").c_str()), 0);
  auto first = Port(1, dir.path());
  auto second = Port(1, dir.path());  // a second job in the same second
  ASSERT_EQ(first->Open(context), 0);
  ASSERT_EQ(second->Open(context), 0);
  // The plain name and "-2" are both occupied, so the first job gets "-3" and the second, with the
  // same time and counter, moves on to "-4".
  EXPECT_EQ(Write(*first, context, "{}"), 0);
  EXPECT_EQ(Write(*second, context, "{}"), 0);
  EXPECT_EQ(FilesIn(dir.path()),
            (std::vector<std::string>{"20240506070809_00001-2.png", "20240506070809_00001-3.png",
                                      "20240506070809_00001-4.png", "20240506070809_00001.png"}));
  EXPECT_EQ(dir.Read("20240506070809_00001.png"), "keep");
  EXPECT_FALSE(std::filesystem::exists(dir.File("elsewhere")));
  QImage image;
  EXPECT_TRUE(image.load(QString::fromStdString(dir.File("20240506070809_00001-4.png")), "PNG"));
}

// Open has to succeed and the save has to fail, so the folder exists for Open and is removed
// before the write. The job has a context of its own, which is why the label is loaded again
// instead of using the fixture's.
TEST_F(ImagePort, ASaveFailureIsHandedToTheCallerFromThePrintThread) {
  TempDir out;
  const std::string folder = out.File("gone");
  std::filesystem::create_directory(folder);
  std::vector<std::pair<std::u16string, std::thread::id>> messages;
  orvane::PrintThreadParams job(
      Port(2, folder), [&](const std::u16string& text) { messages.emplace_back(text, std::this_thread::get_id()); },
      10);
  LoadLabel(job.context);
  ASSERT_EQ(job.port->Open(job.context), 0);
  std::filesystem::remove(folder);
  int32_t status = 0;
  std::thread::id printThread;
  std::thread worker([&] {
    printThread = std::this_thread::get_id();
    status = Write(*job.port, job.context, "{}");
  });
  // After the join the test can read status, printThread and messages without a lock, since the
  // worker was the one writing them.
  worker.join();
  // A failed save gives -2, while a record that cannot be drawn gives -1.
  EXPECT_EQ(status, -2);
  EXPECT_EQ(job.context.status, -2);
  EXPECT_EQ(job.context.message, u"图片保存失败！");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].first, u"图片保存失败！");
  // The callback runs directly on the thread that called Write, not on the one that created the
  // job, so a caller's handler must cope with being called from there.
  EXPECT_EQ(messages[0].second, printThread);
}

// The PDF's objects as its cross-reference table gives them.
struct PdfLayout {
  std::string bytes;
  int size = 0;                 // from the xref subsection header
  std::vector<long> offsets;    // of objects 1 .. size-1
  // Stays -1 when the entry is missing, and is set back to -1 when it does not point at the table
  // found.
  long startxref = -1;
  bool linesAre20Bytes = true;
  bool offsetsPointAtObjects = true;
};

// Without a table the result keeps its defaults: size 0 and both flags still true. The flags
// therefore mean something only together with a check of the size.
PdfLayout ReadLayout(const std::string& bytes) {
  PdfLayout layout;
  layout.bytes = bytes;
  // Searching from the end finds the last table. The match is 8 characters long, so the object
  // count begins at xref + 8.
  const size_t xref = bytes.rfind("xref\r\n0 ");
  if (xref == std::string::npos) return layout;
  layout.size = std::atoi(bytes.c_str() + xref + 8);
  // Skips the rest of the subsection header; line then stands on entry 0 and moves on by the fixed
  // entry length.
  size_t line = bytes.find("\r\n", xref + 8) + 2;
  for (int i = 0; i < layout.size; ++i, line += 20) {
    const std::string entry = bytes.substr(line, 20);
    // An entry is a 10-digit offset, a space, a 5-digit generation, a space, a type letter and a
    // two-byte line end: 20 bytes with the line end at 18. The length is tested first because
    // substr(18) throws on a shorter string.
    if (entry.size() != 20 || entry.substr(18) != "\r\n") layout.linesAre20Bytes = false;
    // Entry 0 heads the list of free objects and points at no object. Skipping it makes offsets[i]
    // belong to object i + 1.
    if (i == 0) continue;
    const long offset = std::atol(entry.c_str());
    layout.offsets.push_back(offset);
    const std::string head = std::to_string(i) + " 0 obj\r\n";
    // The offset must hit the first digit of "<number> 0 obj"; being one byte out already fails
    // the comparison.
    if (bytes.compare(static_cast<size_t>(offset), head.size(), head) != 0) layout.offsetsPointAtObjects = false;
  }
  const size_t start = bytes.rfind("startxref\r\n");
  if (start != std::string::npos) layout.startxref = std::atol(bytes.c_str() + start + 11);
  if (layout.startxref != static_cast<long>(xref)) layout.startxref = -1;
  return layout;
}

// Runs a tool of the system on the file; the exit code and the output, or -1 when the tool is not
// installed.
int RunTool(const std::string& tool, const std::string& arguments, std::string& output) {
  // Checked up front so that a machine without the tool skips the check instead of seeing the
  // shell's own failure code.
  if (access(("/usr/bin/" + tool).c_str(), X_OK) != 0) return -1;
  FILE* pipe = popen(("/usr/bin/" + tool + " " + arguments + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Inherits the folder, the context and the loaded label. Its Port hides the base's two-argument
// one, so these tests always get the PDF port.
class PdfPort : public ImagePort {
 protected:
  std::unique_ptr<orvane::ParamFile> Port(const std::string& folder) {
    auto port = std::make_unique<orvane::ParamFile>();
    port->folder = Wide(folder);
    port->currentTime = [] { return OpeningTime(); };
    return port;
  }
};

TEST_F(PdfPort, TwoPagesOfOnePointAPixel) {
  auto port = Port(dir.path());
  ASSERT_EQ(port->Open(context), 0);
  EXPECT_EQ(Write(*port, context, "{}"), 0);
  // Nothing of this record may reach the file: the next page is still the second, with picture Im1
  // and not Im2.
  EXPECT_EQ(Write(*port, context, "{not json"), -1);  // left out
  EXPECT_EQ(Write(*port, context, "{}"), 0);
  ASSERT_EQ(port->Close(context), 0);
  const std::string file = dir.File("20240506070809.pdf");
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"20240506070809.pdf"});

  const PdfLayout pdf = ReadLayout(dir.Read("20240506070809.pdf"));
  EXPECT_EQ(pdf.bytes.rfind("%PDF-1.3\r\n%\xFFPDF Generate By: Kest\r\n", 0), 0u);
  // Object 1 is the page tree, each page takes five objects (2..6 and 7..11) and the catalog is
  // 12. With entry 0 the table has 1 + 5 * 2 + 1 + 1 = 13 entries.
  EXPECT_EQ(pdf.size, 13);
  EXPECT_TRUE(pdf.linesAre20Bytes);
  EXPECT_TRUE(pdf.offsetsPointAtObjects);
  EXPECT_NE(pdf.startxref, -1);
  EXPECT_NE(pdf.bytes.find("1 0 obj\r\n<<\r\n/Type /Pages\r\n/Kids [3 0 R 8 0 R]\r\n/Count 2\r\n"), std::string::npos);
  EXPECT_NE(pdf.bytes.find("12 0 obj\r\n<<\r\n/Type /Catalog\r\n/Pages 1 0 R\r\n"), std::string::npos);
  EXPECT_NE(pdf.bytes.find("/MediaBox [0 0 80 60]\r\n/Contents 4 0 R\r\n/Resources 6 0 R"), std::string::npos);
  // PDF draws a picture in a unit square, so the matrix stretches it to 80 x 60 points, the whole
  // MediaBox at one point a pixel.
  EXPECT_NE(pdf.bytes.find("q\r\n1 0 0 1 0 0 cm\r\n80 0 0 60 0 0 cm\r\n/Im1 Do\r\nQ\r\n"), std::string::npos);
  EXPECT_NE(pdf.bytes.find("/XObject << /Im0 2 0 R >>"), std::string::npos);
  EXPECT_NE(pdf.bytes.find("/XObject << /Im1 7 0 R >>"), std::string::npos);
  EXPECT_NE(pdf.bytes.find("trailer\r\n<<\r\n/Root 12 0 R\r\n/Size 13\r\n>>\r\n"), std::string::npos);
  EXPECT_EQ(pdf.bytes.substr(pdf.bytes.size() - 7), "%%EOF\r\n");
  // The catalog comes before the page tree although its number is higher.
  ASSERT_EQ(pdf.offsets.size(), 12u);
  // Index 11 is object 12, the catalog, and index 0 is object 1, the page tree.
  EXPECT_LT(pdf.offsets[11], pdf.offsets[0]);

#ifdef KEST_HAVE_QTPDF
  QPdfDocument document;
  ASSERT_EQ(document.load(QString::fromStdString(file)), QPdfDocument::Error::None);
  ASSERT_EQ(document.pageCount(), 2);
  EXPECT_EQ(document.pagePointSize(0), QSizeF(80, 60));
  // Page indexes start at 0, so this is the second page. The picture is a JPEG and goes through a
  // renderer, hence the wide limits around black and white.
  const QImage page = document.render(1, QSize(80, 60));
  EXPECT_LE(qGray(page.pixel(10 + 15, 10 + 10)), 40);
  EXPECT_GE(qGray(page.pixel(3, 3)), 215);
#endif
  std::string output;
  // A code of -1 skips the check, so the test also passes where the tool is not installed.
  if (const int code = RunTool("qpdf", "--check " + file, output); code != -1) {
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("No syntax or stream encoding errors"), std::string::npos) << output;
  }
  output.clear();
  if (const int code = RunTool("pdfimages", "-list " + file, output); code != -1) {
    EXPECT_EQ(code, 0) << output;
    // page num type width height color comp bpc enc ...
    EXPECT_NE(output.find("1     0 image      80    60  rgb     3   8  jpeg"), std::string::npos) << output;
    EXPECT_NE(output.find("2     1 image      80    60  rgb     3   8  jpeg"), std::string::npos) << output;
  }
}

TEST_F(PdfPort, AJobWithoutPagesGivesTheEmptyPageTree) {
  auto port = Port(dir.path());
  ASSERT_EQ(port->Open(context), 0);
  ASSERT_EQ(port->Close(context), 0);
  const PdfLayout pdf = ReadLayout(dir.Read("20240506070809.pdf"));
  // Just the page tree and the catalog, objects 1 and 2, plus entry 0.
  EXPECT_EQ(pdf.size, 3);
  EXPECT_TRUE(pdf.linesAre20Bytes);
  EXPECT_TRUE(pdf.offsetsPointAtObjects);
  EXPECT_NE(pdf.bytes.find("1 0 obj\r\n<<\r\n/Type /Pages\r\n/Kids []\r\n/Count 0\r\n>>\r\nendobj\r\n"),
            std::string::npos);
  EXPECT_NE(pdf.bytes.find("trailer\r\n<<\r\n/Root 2 0 R\r\n/Size 3\r\n>>\r\n"), std::string::npos);
  std::string output;
  if (const int code = RunTool("qpdf", "--check " + dir.File("20240506070809.pdf"), output); code != -1) {
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("No syntax or stream encoding errors"), std::string::npos) << output;
  }
}

TEST_F(PdfPort, TwoJobsInOneSecondWriteTwoFiles) {
  auto first = Port(dir.path());
  auto second = Port(dir.path());
  // Both jobs are open before either writes, so the second must find the first one's name taken
  // and choose "-2".
  ASSERT_EQ(first->Open(context), 0);
  ASSERT_EQ(second->Open(context), 0);
  EXPECT_EQ(Write(*first, context, "{}"), 0);
  EXPECT_EQ(Write(*second, context, "{}"), 0);
  EXPECT_EQ(Write(*second, context, "{}"), 0);
  ASSERT_EQ(first->Close(context), 0);
  ASSERT_EQ(second->Close(context), 0);
  EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"20240506070809-2.pdf", "20240506070809.pdf"}));
  // The page counts differ on purpose: they show which job owns which file and that no page went
  // into the other's.
  EXPECT_NE(dir.Read("20240506070809.pdf").find("/Count 1\r\n"), std::string::npos);
  EXPECT_NE(dir.Read("20240506070809-2.pdf").find("/Count 2\r\n"), std::string::npos);
}

TEST_F(PdfPort, AFileThatCannotBeWrittenWholeIsNoSuccess) {
  auto port = Port(dir.path());
  std::vector<std::u16string> messages;
  port->userMessages = [&](const std::u16string& text) { messages.push_back(text); };
  ASSERT_EQ(port->Open(context), 0);
  // Files of this process may grow to 600 bytes only: the page's picture does not fit.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Passing the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
  // write fail with an error that the port can report.
  const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Lowering the soft limit alone lets the process raise it again; a lowered hard limit could not
  // be undone without privileges.
  small.rlim_cur = 600;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int32_t status = Write(*port, context, "{}");
  // Limit and handler are restored before the first expectation, so that the test's own output and
  // later files are not held to 600 bytes.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(status, -2);
  EXPECT_EQ(context.message, u"图片保存失败！");
  EXPECT_EQ(messages, std::vector<std::u16string>{u"图片保存失败！"});
  // Close has to report the failure too, so a caller that looks at its result alone does not take
  // the cut-off file for a finished one.
  EXPECT_EQ(port->Close(context), -1);
}

TEST_F(PdfPort, AMissingFolderCreatesNothing) {
  auto port = Port(dir.File("missing"));
  EXPECT_EQ(port->Open(context), -1);
  // Write and Close may follow a failed Open: each returns -1 and creates neither the folder nor a
  // file.
  EXPECT_EQ(Write(*port, context, "{}"), -1);
  EXPECT_EQ(port->Close(context), -1);
  EXPECT_TRUE(FilesIn(dir.path()).empty());
}

}  // namespace
