/*
 * Collects drawn pages in an in-memory PDF and spools it in one piece. Open settles the queue,
 * paper and resolution, Start creates the writer and the drawing surface, StartPage and EndPage
 * bracket each page, and Finish completes the PDF and sends it. Abort can come at any point and is
 * also how Open and the destructor clear an earlier document. The surface draws on the writer,
 * which writes into the buffer, so they are taken down in that order.
 */
#include "platform/spooler/drawn_document.h"

#include <cups/cups.h>

#include <QBuffer>
#include <QByteArray>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/gfx/graphics.h"
#include "platform/gfx/graphics_access.h"

namespace kest::spooler {

struct DrawnDocument::Impl {
  std::string printer;
  std::string title;
  PrinterSettings settings;
  QPageSize pageSize;
  int resolution = 0;
  QByteArray pdf;
  // The buffer keeps a pointer to pdf, so pdf must be declared before it and be destroyed after
  // it.
  QBuffer buffer{&pdf};
  std::unique_ptr<QPdfWriter> writer;
  std::unique_ptr<gfx::Graphics> graphics;
  int pages = 0;
  bool pageOpen = false;
};

DrawnDocument::DrawnDocument() : impl_(std::make_unique<Impl>()) {}

DrawnDocument::~DrawnDocument() { Abort(); }

bool DrawnDocument::Open(const std::string& printer, const PrinterSettings* settings, int fallbackDpi,
                         int& errorCode) {
  Abort();
  errorCode = 0;
  cups_dest_t* dest = printer.empty() ? nullptr : cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.c_str(), nullptr);
  if (dest == nullptr) {
    errorCode = static_cast<int>(cupsLastError());
    return false;
  }
  // The lookup only had to show that the server knows the queue.
  cupsFreeDests(1, dest);
  const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(printer));
  if (info.isNull()) {
    errorCode = static_cast<int>(IPP_STATUS_ERROR_NOT_FOUND);
    return false;
  }
  // The printer object gives the queue's resolution; its page stays at Qt's default, so the
  // queue's own default paper comes from the queue's description.
  const QPrinter queue(info, QPrinter::HighResolution);
  impl_->printer = printer;
  impl_->settings = settings != nullptr ? *settings : PrinterSettings{};
  int width = 0, length = 0;
  // The paper comes from the settings, then the queue's default, then Qt's page. Sizes are in
  // hundredths of a millimetre: 21000 by 29700 becomes 210 by 297 mm. ExactMatch keeps a custom
  // size from turning into a similar standard one.
  impl_->pageSize = PaperSizeOf(impl_->settings, width, length)
                        ? QPageSize(QSizeF(width / 100.0, length / 100.0), QPageSize::Millimeter, QString(),
                                    QPageSize::ExactMatch)
                        : info.defaultPageSize().isValid() ? info.defaultPageSize()
                                                           : queue.pageLayout().pageSize();
  int dpi = 0;
  // A resolution in the settings wins, then the queue's own if it lists any, then fallbackDpi.
  impl_->resolution = ResolutionOf(impl_->settings, dpi)            ? dpi
                      : !info.supportedResolutions().isEmpty() ? queue.resolution()
                                                               : fallbackDpi;
  return impl_->pageSize.isValid() && impl_->resolution > 0;
}

bool DrawnDocument::Start(const std::string& title) {
  // The resolution is 0 until Open sets it, and an existing writer means a document is already
  // under way.
  if (impl_->resolution <= 0 || impl_->writer) return false;
  impl_->pdf.clear();
  impl_->title = title;
  if (!impl_->buffer.open(QIODevice::WriteOnly)) return false;
  impl_->writer = std::make_unique<QPdfWriter>(&impl_->buffer);
  impl_->writer->setTitle(QString::fromStdString(title));
  impl_->writer->setResolution(impl_->resolution);
  // Without margins the drawing area is the whole paper: A4 at 600 dpi is about 4960 by 7016
  // pixels.
  impl_->writer->setPageLayout(QPageLayout(impl_->pageSize, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  impl_->graphics = gfx::GraphicsAccess::ForDevice(*impl_->writer);
  if (!impl_->graphics->IsValid()) {
    Abort();
    return false;
  }
  impl_->pages = 0;
  return true;
}

gfx::Graphics* DrawnDocument::StartPage() {
  // A second page is refused until EndPage closes the current one.
  if (!impl_->graphics || impl_->pageOpen) return nullptr;
  // The writer starts with its first page open; later pages are added.
  if (impl_->pages > 0 && !impl_->writer->newPage()) return nullptr;
  // Keeps a transform set on the previous page from carrying over.
  impl_->graphics->ResetTransform();
  ++impl_->pages;
  impl_->pageOpen = true;
  return impl_->graphics.get();
}

void DrawnDocument::EndPage() { impl_->pageOpen = false; }

int DrawnDocument::PrintableWidth() const { return impl_->writer ? impl_->writer->width() : 0; }
int DrawnDocument::PrintableHeight() const { return impl_->writer ? impl_->writer->height() : 0; }
int DrawnDocument::Resolution() const { return impl_->resolution; }

SpoolResult DrawnDocument::Finish(std::string& error) {
  error.clear();
  if (!impl_->writer) return SpoolResult::kDocumentNotStarted;
  impl_->graphics.reset();  // ends the painter, which completes the PDF
  // Goes after the painter that draws on it and before the buffer it writes to is closed.
  impl_->writer.reset();
  impl_->buffer.close();
  const int pages = impl_->pages;
  impl_->pages = 0;
  impl_->pageOpen = false;
  // The writer opened a first page by itself, so sending the PDF would print a blank sheet.
  if (pages == 0) return SpoolResult::kOk;
  const SpoolResult result = SpoolDocument(impl_->printer, impl_->title, DocumentFormat::kPdf,
                                           impl_->settings.options, impl_->pdf.constData(),
                                           static_cast<size_t>(impl_->pdf.size()), error);
  impl_->pdf.clear();
  return result;
}

// Printer, paper and resolution are kept, so Start can follow without another Open.
void DrawnDocument::Abort() {
  impl_->graphics.reset();
  impl_->writer.reset();
  if (impl_->buffer.isOpen()) impl_->buffer.close();
  impl_->pdf.clear();
  impl_->pages = 0;
  impl_->pageOpen = false;
}

}  // namespace kest::spooler
