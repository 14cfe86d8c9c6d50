#pragma once
// The pages of a drawn printer document, for the sheet drawn on them (DrawSheetPages).

#include "engine/draw/page_device.h"
#include "platform/spooler/drawn_document.h"

namespace orvane {

class PrinterPages : public PageDevice {
 public:
  explicit PrinterPages(kest::spooler::DrawnDocument& document) : document_(document) {}

  kest::gfx::Graphics* StartPage() override;
  void EndPage() override { document_.EndPage(); }
  int32_t PrintableWidth() const override { return document_.PrintableWidth(); }
  int32_t PrintableHeight() const override { return document_.PrintableHeight(); }

  // Whether a page could not be started.
  bool failed() const { return failed_; }

 private:
  kest::spooler::DrawnDocument& document_;
  bool failed_ = false;
};

}  // namespace orvane
