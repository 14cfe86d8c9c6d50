/*
 * Prints a PDF on a printer port by drawing rendered bitmaps into a spooler document. The renderer
 * process supplies page count, page sizes and pixels, while DrawnDocument supplies the printable
 * size and takes the pages. Checks run from cheap to costly: port, then PDF, then printer. Once
 * the document has started, a failing page aborts it before the error is returned, and Finish
 * completes it after the last page.
 */
#include "service/jobs/pdf_print.h"

#include <algorithm>
#include <cmath>

#include "platform/codepage/codepage.h"
#include "platform/gfx/graphics.h"
#include "platform/pdf/pdf_render_process.h"
#include "platform/spooler/drawn_document.h"

namespace kest::service {

namespace {

constexpr char kDocumentTitle[] = "Kest Printing";
// Pages of a queue that names no resolution of its own are drawn at this one.
constexpr int kFallbackDpi = 300;

// The log line of a renderer that failed; empty when it only refused the document or page.
std::u16string RendererNote(kest::pdf::RenderProblem problem) {
  using kest::pdf::RenderProblem;
  // A refusal concerns the document or page and not the process, so it yields no line, and the
  // result code alone reports it.
  switch (problem) {
    case RenderProblem::kNotStarted:
      return u"PDF处理进程: 无法启动\r\n";
    case RenderProblem::kTimedOut:
      return u"PDF处理进程: 处理超时，进程已终止\r\n";
    case RenderProblem::kEnded:
      return u"PDF处理进程: 进程意外结束\r\n";
    case RenderProblem::kBadReply:
      return u"PDF处理进程: 应答不正确，进程已终止\r\n";
    case RenderProblem::kNone:
    case RenderProblem::kRefused:
      break;
  }
  return {};
}

bool Fail(PrintResult& result, int32_t code, const char16_t* message) {
  result.ret = code;
  result.msg = message;
  return false;
}

// The page's size on the printable area: fitted, proportions kept.
void FittedSize(double pageWidth, double pageHeight, int printableWidth, int printableHeight, int& width,
                int& height) {
  // The smaller ratio makes both sides fit. A 600 x 800 page on a printable area of 2400 x 3000
  // has ratios 4 and 3.75, so the size becomes 2250 x 3000.
  const double scale = std::min(printableWidth / pageWidth, printableHeight / pageHeight);
  // Adding 0.5 rounds to the nearest pixel, and the outer min keeps the rounded value inside the
  // printable area.
  width = std::min(static_cast<int>(pageWidth * scale + 0.5), printableWidth);
  height = std::min(static_cast<int>(pageHeight * scale + 0.5), printableHeight);
}

// One printed page with the bitmap centred; false when the page or the drawing fails.
bool PrintPage(kest::spooler::DrawnDocument& document, const kest::gfx::Bitmap& bitmap) {
  kest::gfx::Graphics* page = document.StartPage();
  if (page == nullptr) return false;
  // Half of the unused space goes on each side: a width of 2250 on 2400 starts at x = 75.
  const int x = (document.PrintableWidth() - bitmap.Width()) / 2;
  const int y = (document.PrintableHeight() - bitmap.Height()) / 2;
  const kest::gfx::Status drawn =
      page->DrawImage(bitmap, kest::gfx::RectF{static_cast<float>(x), static_cast<float>(y),
                                               static_cast<float>(bitmap.Width()), static_cast<float>(bitmap.Height())});
  // The page is ended even when drawing failed; the status kept from before decides the return
  // value, and the caller then aborts the document.
  document.EndPage();
  return drawn == kest::gfx::Status::Ok;
}

}  // namespace

bool PrintPdfDocument(const CPrintParamsMap& ports, const PdfRendering& rendering, const std::string& printer,
                      const std::string& bytes, int32_t copies, PrintResult& result, std::u16string& rendererNote) {
  // The port first: a document for a port that cannot print it is not read at all.
  const CPrintParams* port = ports.FindPortParams(printer);
  if (port == nullptr) return Fail(result, -203, u"未知打印机类型！");
  if (port->kind != kServicePortPrinter) return Fail(result, -204, u"不支持打印到此类型端口！");

  kest::pdf::PdfRenderProcess pdf({rendering.program}, rendering.limit);
  // For failures of renderer calls: it also turns the renderer's problem into the note for the
  // log. Failures of the port or spooler use Fail directly and leave rendererNote alone.
  const auto failed = [&](int32_t code, const char16_t* message) {
    rendererNote = RendererNote(pdf.Problem());
    return Fail(result, code, message);
  };
  if (!pdf.Load(bytes.data(), bytes.size())) return failed(-201, u"PDF加载失败！");
  const int pages = pdf.PageCount();
  if (pages < 1) return Fail(result, -202, u"PDF没有内容！");

  kest::spooler::DrawnDocument document;
  int errorCode = 0;
  if (!document.Open(kest::codepage::Utf16ToUtf8(port->name), nullptr, kFallbackDpi, errorCode))
    return Fail(result, -205, u"无法访问目标打印机！");
  if (!document.Start(kDocumentTitle)) return Fail(result, -209, u"无法启动打印！");

  for (int i = 0; i < pages; ++i) {
    double pageWidth = 0, pageHeight = 0;
    if (!pdf.PageSize(i, pageWidth, pageHeight)) {
      document.Abort();
      return failed(-206, u"加载PDF页失败！");
    }
    int width = 0, height = 0;
    FittedSize(pageWidth, pageHeight, document.PrintableWidth(), document.PrintableHeight(), width, height);
    // The bitmap has exactly the fitted size, so PrintPage draws it without further scaling.
    kest::gfx::Bitmap bitmap(width, height, kest::gfx::PixelFormat::Rgb24);
    if (bitmap.IsNull()) {
      document.Abort();
      return Fail(result, -207, u"获取位图数据失败！");
    }
    if (!pdf.RenderPage(i, bitmap)) {
      document.Abort();
      return failed(-208, u"创建位图数据失败！");
    }
    // A page is rendered once and its bitmap reused for the copies, which come out as 1, 1, 2, 2
    // for two copies of two pages. A count below 1 prints one copy.
    for (int copy = 0; copy < std::max(copies, 1); ++copy) {
      if (!PrintPage(document, bitmap)) {
        document.Abort();
        return Fail(result, -209, u"无法启动打印！");
      }
    }
  }
  std::string reason;
  // Success depends on Finish as well: pages that were all drawn still end in -205 if the spooler
  // does not accept the document.
  if (document.Finish(reason) != kest::spooler::SpoolResult::kOk) return Fail(result, -205, u"无法访问目标打印机！");
  result.ret = 0;
  result.msg = u"打印成功！";
  result.data = Json::Value();
  return true;
}

}  // namespace kest::service
