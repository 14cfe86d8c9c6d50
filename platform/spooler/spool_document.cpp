/*
 * Sends one document to a queue through libcups on the default connection. SpoolDocument checks
 * the queue, creates a job, opens a document on it, writes the bytes in chunks and finishes it.
 * These calls must keep their order, and each step has its own result code. After the job exists,
 * every failure goes through withdraw, which cancels it.
 */
#include "platform/spooler/spool_document.h"

#include <cups/cups.h>

#include <algorithm>

namespace kest::spooler {
namespace {

constexpr size_t kChunkBytes = 64 << 10;

// Must run before any further libcups call, which could replace the last error text.
SpoolResult Fail(SpoolResult result, std::string& error) {
  const char* text = cupsLastErrorString();
  error = text != nullptr ? text : "";
  return result;
}

// Owns the option array libcups builds.
class Options {
 public:
  explicit Options(const JobOptions& options) {
    for (const auto& [name, value] : options)
      if (!name.empty()) count_ = cupsAddOption(name.c_str(), value.c_str(), count_, &options_);
  }
  ~Options() { cupsFreeOptions(count_, options_); }
  Options(const Options&) = delete;
  Options& operator=(const Options&) = delete;
  int count() const { return count_; }
  cups_option_t* get() const { return options_; }

 private:
  int count_ = 0;
  cups_option_t* options_ = nullptr;
};

}  // namespace

SpoolResult SpoolDocument(const std::string& printer, const std::string& title, DocumentFormat format,
                          const JobOptions& options, const void* bytes, size_t length, std::string& error) {
  error.clear();
  cups_dest_t* dest = printer.empty() ? nullptr : cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.c_str(), nullptr);
  if (dest == nullptr) return Fail(SpoolResult::kPrinterNotFound, error);
  // The lookup only proves that the queue exists; the job is addressed by name.
  cupsFreeDests(1, dest);

  const Options jobOptions(options);
  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, printer.c_str(), title.c_str(), jobOptions.count(), jobOptions.get());
  if (job == 0) return Fail(SpoolResult::kJobNotCreated, error);
  // Keeps the first failure's text, then withdraws the job.
  const auto withdraw = [&](SpoolResult result, bool finish) {
    const SpoolResult failed = Fail(result, error);
    // Only a failed write leaves a document open, so only then is it finished before the cancel.
    if (finish) cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.c_str());
    cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.c_str(), job, 0);
    return failed;
  };
  const char* mime = format == DocumentFormat::kRaw ? CUPS_FORMAT_RAW : CUPS_FORMAT_PDF;
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, printer.c_str(), job, title.c_str(), mime, 1) != HTTP_STATUS_CONTINUE)
    return withdraw(SpoolResult::kDocumentNotStarted, false);
  const auto* data = static_cast<const char*>(bytes);
  for (size_t sent = 0; sent < length;) {
    // 150000 bytes go out as 65536, 65536 and 18928. With length 0 the loop is skipped and an
    // empty document is finished.
    const size_t chunk = std::min(kChunkBytes, length - sent);
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, data + sent, chunk) != HTTP_STATUS_CONTINUE)
      return withdraw(SpoolResult::kWriteFailed, true);
    sent += chunk;
  }
  if (cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.c_str()) != IPP_STATUS_OK)
    return withdraw(SpoolResult::kDocumentNotFinished, false);
  return SpoolResult::kOk;
}

}  // namespace kest::spooler
