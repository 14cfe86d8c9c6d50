#pragma once
// The start of the tray program KestLanPrint: the mode its command line asks for, then the one
// window it runs until the user ends it.

#include <QStringList>

namespace kest::gui {

// parameters: the command line without the program's name. Runs the application's event loop;
// returns the program's exit status.
int RunKestPrintApp(const QStringList& parameters);

}  // namespace kest::gui
