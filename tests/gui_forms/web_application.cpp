// The forms need a widget application with Chromium able to start: as root (CI) it runs without
// its sandbox, and without a GPU offscreen. Made before the test main sets up graphics, which then
// keeps it.

#include <QApplication>

#include <clocale>

// Chromium, which runs inside this program, deletes some of its objects through a base of another
// size; only that check is left out, the rest of AddressSanitizer stays on.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }

namespace {

QApplication* MakeApplication() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
  static int argc = 1;
  static char name[] = "kest-gui-form-tests";
  static char* argv[] = {name, nullptr};
  auto* app = new QApplication(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  return app;
}

QApplication* const application = MakeApplication();

}  // namespace
