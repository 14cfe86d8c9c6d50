#pragma once
// One document handed to a print queue: the printer's own language unchanged (raw), or a PDF of
// drawn pages, with job options.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace kest::spooler {

// Where a document failed, in the order of its steps.
enum class SpoolResult {
  kOk,
  kPrinterNotFound,      // the server does not know the queue (or is not reachable)
  kJobNotCreated,        // the server refused the job
  kDocumentNotStarted,   // the document could not be opened on the job
  kWriteFailed,          // the bytes could not be sent
  kDocumentNotFinished,  // the server did not accept the finished document
};

enum class DocumentFormat { kRaw, kPdf };

using JobOptions = std::vector<std::pair<std::string, std::string>>;

// Sends length bytes as one document titled title to printer (queue name, UTF-8). A job that
// fails after it was created is cancelled, so nothing partial prints. error receives the print
// server's text for a failure.
SpoolResult SpoolDocument(const std::string& printer, const std::string& title, DocumentFormat format,
                          const JobOptions& options, const void* bytes, size_t length, std::string& error);

}  // namespace kest::spooler
