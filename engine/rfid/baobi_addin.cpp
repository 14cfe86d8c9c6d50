/*
 * Keeps one process-wide library handle and its print entry behind a single mutex. Loading
 * publishes the entry only once it resolves, and a repeated load changes nothing. Unloading clears
 * the entry before closing the library; callers receive a copy of the pointer.
 */
#include "engine/rfid/baobi_addin.h"

#include <mutex>

#include "engine/route/route_settings.h"
#include "platform/dynlib/library.h"

namespace orvane {
namespace {

struct Addin {
  std::mutex lock;
  kest::dynlib::Library library;
  BaoBiPrintEntry print = nullptr;
};

Addin& State() {
  static Addin addin;
  return addin;
}

}  // namespace

void LoadBaoBiAddin() {
  Addin& addin = State();
  std::lock_guard guard(addin.lock);
  if (addin.print != nullptr) return;
  if (!addin.library.Open(CurrentRouteSettings().baoBiLibrary)) return;
  addin.print = reinterpret_cast<BaoBiPrintEntry>(addin.library.Entry("BaoBiPrint"));
  // A library without the export is closed again, so the next load opens it afresh.
  if (addin.print == nullptr) addin.library.Close();
}

void UnloadBaoBiAddin() {
  Addin& addin = State();
  std::lock_guard guard(addin.lock);
  addin.print = nullptr;
  addin.library.Close();
}

BaoBiPrintEntry BaoBiPrint() {
  Addin& addin = State();
  std::lock_guard guard(addin.lock);
  return addin.print;
}

}  // namespace orvane
