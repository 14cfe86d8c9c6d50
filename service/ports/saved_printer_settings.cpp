/*
 * Prepares printer settings in layers: the printer's current ones, replaced whole by saved ones
 * that can be read, then given the sheet's paper unless the caller keeps theirs. The current
 * settings must be readable even when saved ones exist, or nothing is prepared.
 */
#include "service/ports/saved_printer_settings.h"

#include "common/registry/registry_values.h"
#include "engine/context/lfx_context.h"
#include "engine/route/sheet_paper.h"
#include "platform/codepage/codepage.h"

namespace kest::service {

namespace {

constexpr size_t kMaxPrinterName = 259;

}  // namespace

int32_t SetupSavedPrinterDevMode(const orvane::LFXContext& context, int32_t keep, const std::u16string& printerName,
                                 const std::string& storePath, kest::spooler::PrinterSettings& settings) {
  if (printerName.empty() || printerName.size() > kMaxPrinterName) return 0;
  kest::spooler::PrinterSettings prepared;
  if (!kest::spooler::ReadPrinterSettings(kest::codepage::Utf16ToUtf8(printerName), prepared)) return 0;

  // Saved settings count only in this version's format; anything else is ignored without a word.
  kest::spooler::PrinterSettings stored;
  if (ReadSavedPrinterSettings(printerName, storePath, stored)) prepared = std::move(stored);

  if (keep == 0) {
    const orvane::SheetPaper sheet = orvane::SheetPaperOf(context.paper);
    if (sheet.width <= 0 || sheet.length <= 0) return 0;  // no paper a printer takes
    kest::spooler::SetCustomPaper(prepared, sheet.width, sheet.length);
  }
  // Written only on success: each return of 0 leaves the caller's settings untouched, also when
  // the sheet has no usable size.
  settings = std::move(prepared);
  return 1;
}

}  // namespace kest::service
