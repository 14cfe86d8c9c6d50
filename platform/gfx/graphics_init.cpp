#include "platform/gfx/graphics_init.h"

#include <QGuiApplication>
#include <clocale>
#include <cstdlib>

namespace kest::gfx {

void InitGraphics() {
  if (QCoreApplication::instance() != nullptr) return;
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "kest";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  (void)app;
  // Qt takes the process locale from the environment; numbers and C-library dates
  // (label scripts, printf) stay in the "C" form whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
  std::setlocale(LC_TIME, "C");
}

}  // namespace kest::gfx
