#pragma once
// The DASCOM port editors of the two configuration files: the shared service file and the GUI's
// print-settings file. They differ only in the file and in the keys of a new section.

#include <string>

#include "gui/config/editors/dascom_port_editor.h"

namespace kest::gui {

// A DASCOM section of the shared service file; a new section also gets `Name` "--" and `Backlog` 10.
class TEditDascomDlg : public DascomPortEditor {
 public:
  // An empty section name creates a new section on OK.
  explicit TEditDascomDlg(std::u16string section, MessageBoxes& messages = StandardMessageBoxes(),
                          QWidget* parent = nullptr);
};

// A DASCOM section of the print-settings file at printSettingsPath (UTF-8), which a write creates
// readable by its owner only.
class CEditDascomDlg : public DascomPortEditor {
 public:
  CEditDascomDlg(std::u16string section, std::string printSettingsPath,
                 MessageBoxes& messages = StandardMessageBoxes(), QWidget* parent = nullptr);
};

}  // namespace kest::gui
