/*
 * Hands out document pages and keeps a failed start on record for PrintDrawnDocument.
 */
#include "engine/route/printer_pages.h"

namespace orvane {

kest::gfx::Graphics* PrinterPages::StartPage() {
  kest::gfx::Graphics* page = document_.StartPage();
  if (page == nullptr) failed_ = true;
  return page;
}

}  // namespace orvane
