#pragma once
// A document of drawn pages for a print queue. The pages are drawn at the printer's resolution
// into a PDF that is handed to the queue only when the document is finished; an aborted document
// prints nothing.

#include <memory>
#include <string>

#include "platform/spooler/printer_settings.h"
#include "platform/spooler/spool_document.h"

namespace kest::gfx {
class Graphics;
}  // namespace kest::gfx

namespace kest::spooler {

class DrawnDocument {
 public:
  DrawnDocument();
  ~DrawnDocument();  // an unfinished document is dropped
  DrawnDocument(const DrawnDocument&) = delete;
  DrawnDocument& operator=(const DrawnDocument&) = delete;

  // Prepares a document for the queue (UTF-8 name). settings (may be null: the queue's own) give
  // the paper, the resolution and the job options; a queue that names no resolution draws at
  // fallbackDpi. False when the print server does not know the queue; errorCode is then the
  // server's status code.
  bool Open(const std::string& printer, const PrinterSettings* settings, int fallbackDpi, int& errorCode);
  // False when the pages cannot be drawn.
  bool Start(const std::string& title);
  // The surface of a new page in device pixels, origin at the top-left corner of the paper; valid
  // until EndPage. Null before Start.
  gfx::Graphics* StartPage();
  void EndPage();
  int PrintableWidth() const;
  int PrintableHeight() const;
  int Resolution() const;
  // Hands the document to the queue; nothing is sent when no page was drawn. error receives the
  // print server's text for a failure.
  SpoolResult Finish(std::string& error);
  // Drops the document; nothing is printed.
  void Abort();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kest::spooler
