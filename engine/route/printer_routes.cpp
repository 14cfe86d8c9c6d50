// A sheet on an installed printer, as a raw document in the printer's language or as drawn pages;
// the printer settings that give the drawn pages the sheet's paper.

#include <string>

#include "common/text/text_convert.h"
#include "engine/route/printer_pages.h"
#include "engine/route/printer_routes.h"
#include "engine/route/route_messages.h"
#include "engine/route/sheet_paper.h"
#include "platform/spooler/drawn_document.h"
#include "platform/spooler/printer_settings.h"
#include "platform/spooler/spool_document.h"

namespace orvane {
namespace {

// Printer names are held in 260-character buffers by the callers' settings.
constexpr size_t kMaxPrinterName = 259;

std::string Utf8Of(const std::u16string& text) {
  std::string utf8;
  WideToUtf8(text, utf8);
  return utf8;
}

// The route's text, then the print server's reason when it gave one.
std::u16string WithReason(const char16_t* text, const std::string& reason) {
  std::u16string message = text;
  if (!reason.empty()) message += u" " + Utf8ToWide(reason);
  return message;
}

std::u16string PrinterNotOpenedText(const std::u16string& printerName, int errorCode) {
  return u"打印失败：无法访问目标打印机[" + printerName + u"]！" + Utf8ToWide("ErrCode=" + std::to_string(errorCode));
}

}  // namespace

bool SheetPrinterSettings(const KPaper& paper, int32_t keep, const std::u16string& printerName,
                          kest::spooler::PrinterSettings& settings) {
  if (printerName.empty() || printerName.size() > kMaxPrinterName) return false;
  kest::spooler::PrinterSettings current;
  if (!kest::spooler::ReadPrinterSettings(Utf8Of(printerName), current)) return false;
  if (keep == 0) {
    const SheetPaper sheet = SheetPaperOf(paper);
    if (sheet.width <= 0 || sheet.length <= 0) return false;  // no paper a printer takes
    kest::spooler::SetCustomPaper(current, sheet.width, sheet.length);
  }
  settings = std::move(current);
  return true;
}

PrintOutcome SpoolRawDocument(const std::u16string& printerName, const std::string& commands) {
  if (printerName.empty() || printerName.size() > kMaxPrinterName)
    return {kRawPrinterNotOpened, kRawPrinterNotOpenedText};
  std::string reason;
  using kest::spooler::SpoolResult;
  switch (kest::spooler::SpoolDocument(Utf8Of(printerName), kDocumentTitle, kest::spooler::DocumentFormat::kRaw, {},
                                       commands.data(), commands.size(), reason)) {
    case SpoolResult::kOk:
      return {};
    case SpoolResult::kPrinterNotFound:
      return {kRawPrinterNotOpened, WithReason(kRawPrinterNotOpenedText, reason)};
    case SpoolResult::kJobNotCreated:
      return {kRawDocumentNotStarted, WithReason(kRawDocumentNotStartedText, reason)};
    case SpoolResult::kDocumentNotStarted:
      return {kRawPageNotStarted, WithReason(kRawPageNotStartedText, reason)};
    case SpoolResult::kWriteFailed:
      return {kRawWriteFailed, WithReason(kRawWriteFailedText, reason)};
    case SpoolResult::kDocumentNotFinished:
      break;
  }
  return {kRawDocumentNotEnded, WithReason(kRawDocumentNotEndedText, reason)};
}

PrintOutcome PrintDrawnDocument(const std::u16string& printerName, const kest::spooler::PrinterSettings* settings,
                                int32_t dpi, const std::function<PrintOutcome(PageDevice& pages)>& drawPages) {
  // A queue that names no resolution draws the sheet at the resolution it was loaded for.
  kest::spooler::DrawnDocument document;
  int errorCode = 0;
  if (printerName.empty() || printerName.size() > kMaxPrinterName ||
      !document.Open(Utf8Of(printerName), settings, dpi, errorCode))
    return {kDrawnPrinterNotOpened, PrinterNotOpenedText(printerName, errorCode)};
  if (!document.Start(kDocumentTitle)) return {kDrawnDocumentNotStarted, kDrawnDocumentNotStartedText};
  PrinterPages pages(document);
  if (PrintOutcome drawn = drawPages(pages); drawn.status != 0) {
    document.Abort();
    return drawn;
  }
  if (pages.failed()) {
    document.Abort();
    return {kDrawnDocumentNotStarted, kDrawnDocumentNotStartedText};
  }
  std::string reason;
  if (document.Finish(reason) != kest::spooler::SpoolResult::kOk)
    return {kDrawnDocumentNotSpooled, WithReason(kRawDocumentNotEndedText, reason)};
  return {0, kPrintedText};
}

}  // namespace orvane
