// LFXContext::PrintToPrinter: a sheet on an installed printer, as a raw document in the printer's
// language or as drawn pages; SetupPrinterDevMode prepares the paper of the drawn pages.

#include <string>

#include "common/text/text_convert.h"
#include "engine/context/lfx_context.h"
#include "engine/route/printer_pages.h"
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

// Returns 1 with settings filled in, or 0 with settings untouched, since the work is done on a
// local copy. A non-zero keep takes the printer's current settings as they are; zero replaces
// their paper with the sheet's own size.
int32_t LFXContext::SetupPrinterDevMode(int32_t keep, const std::u16string& printerName,
                                        kest::spooler::PrinterSettings& settings) {
  if (printerName.empty() || printerName.size() > kMaxPrinterName) return 0;
  kest::spooler::PrinterSettings current;
  if (!kest::spooler::ReadPrinterSettings(Utf8Of(printerName), current)) return 0;
  if (keep == 0) {
    const SheetPaper sheet = SheetPaperOf(paper);
    if (sheet.width <= 0 || sheet.length <= 0) return 0;  // no paper a printer takes
    kest::spooler::SetCustomPaper(current, sheet.width, sheet.length);
  }
  settings = std::move(current);
  return 1;
}

// Chooses between the two ways to print. The raw way ignores autoAdaptive and mono; the drawn way
// uses both.
int32_t LFXContext::PrintToPrinter(int32_t printDefault, const char* data, int32_t dataLength, int32_t copies,
                                   const std::u16string& printerName, int32_t raw, int32_t autoAdaptive,
                                   int32_t mono) {
  if (raw != 0) return PrintRawDocument(printDefault, data, dataLength, copies, printerName);
  // A printer whose settings cannot be prepared prints with its own.
  kest::spooler::PrinterSettings settings;
  // With autoAdaptive set no paper is prepared: the pages are drawn with null settings, and the
  // flag is passed on as autoFit.
  const bool prepared = autoAdaptive == 0 && SetupPrinterDevMode(0, printerName, settings) == 1;
  return PrintDrawnPages(printDefault, data, dataLength, copies, printerName, prepared ? &settings : nullptr,
                         autoAdaptive, mono);
}

// Collects the whole command stream in memory first and then spools it as one document. A failure
// to build the commands is therefore returned before the printer name is even checked.
int32_t LFXContext::PrintRawDocument(int32_t printDefault, const char* data, int32_t dataLength, int32_t copies,
                                     const std::u16string& printerName) {
  std::string commands;
  if (const int32_t printed = PrintCommands(printDefault, copies, data, dataLength, commands); printed != 0)
    return printed;
  if (printerName.empty() || printerName.size() > kMaxPrinterName)
    return Fail(kRawPrinterNotOpened, kRawPrinterNotOpenedText);
  std::string reason;
  using kest::spooler::SpoolResult;
  // The spooler's stages and the route's codes are named one step apart: kJobNotCreated becomes
  // kRawDocumentNotStarted, and kDocumentNotStarted becomes kRawPageNotStarted. Match them by
  // position, not by name.
  switch (kest::spooler::SpoolDocument(Utf8Of(printerName), kDocumentTitle, kest::spooler::DocumentFormat::kRaw, {},
                                       commands.data(), commands.size(), reason)) {
    case SpoolResult::kOk:
      return 0;  // status and message stay as command printing left them
    case SpoolResult::kPrinterNotFound:
      return Fail(kRawPrinterNotOpened, WithReason(kRawPrinterNotOpenedText, reason));
    case SpoolResult::kJobNotCreated:
      return Fail(kRawDocumentNotStarted, WithReason(kRawDocumentNotStartedText, reason));
    case SpoolResult::kDocumentNotStarted:
      return Fail(kRawPageNotStarted, WithReason(kRawPageNotStartedText, reason));
    case SpoolResult::kWriteFailed:
      return Fail(kRawWriteFailed, WithReason(kRawWriteFailedText, reason));
    // Leaves the switch for the return below it, which also catches a result that has no case of
    // its own.
    case SpoolResult::kDocumentNotFinished:
      break;
  }
  return Fail(kRawDocumentNotEnded, WithReason(kRawDocumentNotEndedText, reason));
}

// Opens the printer, starts the document, lets DrawPages draw through the PrinterPages adapter and
// finishes the document. Once started, a document whose drawing fails is aborted rather than
// finished.
int32_t LFXContext::PrintDrawnPages(int32_t printDefault, const char* data, int32_t dataLength, int32_t copies,
                                    const std::u16string& printerName, const kest::spooler::PrinterSettings* settings,
                                    int32_t autoFit, int32_t mono) {
  // A queue that names no resolution draws the sheet at the resolution it was loaded for.
  kest::spooler::DrawnDocument document;
  // Stays 0 when the name check fails, because Open is then not called; the message ends in
  // ErrCode=0.
  int errorCode = 0;
  if (printerName.empty() || printerName.size() > kMaxPrinterName ||
      !document.Open(Utf8Of(printerName), settings, paper.dpi, errorCode))
    return Fail(kDrawnPrinterNotOpened, PrinterNotOpenedText(printerName, errorCode));
  if (!document.Start(kDocumentTitle)) return Fail(kDrawnDocumentNotStarted, kDrawnDocumentNotStartedText);
  PrinterPages pages(document);
  // The drawing code goes back to the caller unchanged, without passing through Fail.
  if (const int32_t drawn = DrawPages(printDefault, data, dataLength, pages, autoFit, mono, copies); drawn != 0) {
    document.Abort();
    return drawn;
  }
  // Checked separately because DrawPages can return 0 although the pages object has recorded a
  // failure; finishing then would report success.
  if (pages.failed()) {
    document.Abort();
    return Fail(kDrawnDocumentNotStarted, kDrawnDocumentNotStartedText);
  }
  std::string reason;
  // Borrows the raw route's text for a document that did not end, but keeps a code of its own.
  if (document.Finish(reason) != kest::spooler::SpoolResult::kOk)
    return Fail(kDrawnDocumentNotSpooled, WithReason(kRawDocumentNotEndedText, reason));
  // Sets the printed text here, whereas the raw route leaves the message from command printing in
  // place.
  return Succeed(kPrintedText);
}

}  // namespace orvane
