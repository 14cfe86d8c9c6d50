// The host tests need a widget application; it is made before the test main sets up graphics, which
// then keeps it.

#include <QApplication>

namespace {

QApplication* MakeApplication() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "kest-ui-tests";
  static char* argv[] = {name, nullptr};
  // The application takes the process locale from the environment; the controls read and write
  // numbers without it, so it is left as it is.
  return new QApplication(argc, argv);
}

QApplication* const application = MakeApplication();

}  // namespace
