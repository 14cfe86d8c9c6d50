// The dialogs need a widget application; it is made before the test main sets up graphics, which
// then keeps it.

#include <QApplication>

#include <clocale>

namespace {

QApplication* MakeApplication() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The data forms' web view: as root (CI) Chromium runs without its sandbox, and without a GPU.
  if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
  static int argc = 1;
  static char name[] = "kest-gui-tests";
  static char* argv[] = {name, nullptr};
  auto* app = new QApplication(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  return app;
}

QApplication* const application = MakeApplication();

}  // namespace
