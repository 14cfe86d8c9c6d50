// KestLanPrint: the tray program that watches and controls the print service, or, started with a
// preview URI, the preview of that label.

#include <QApplication>

#include <clocale>

#include "gui/tray/kest_print_app.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // Numbers are read and written in the C locale whatever the user's locale is.
  std::setlocale(LC_NUMERIC, "C");
  QStringList parameters = QApplication::arguments();
  parameters.removeFirst();
  return kest::gui::RunKestPrintApp(parameters);
}
