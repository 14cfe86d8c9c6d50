#pragma once
// "端口": the port sections of the shared file, with the editors that add, map, configure and
// delete them. Every editor writes at once; the list is read again after each one ends with OK.

#include <QWidget>

#include <string>

#include "gui/config/service_dialog/service_dialog_setup.h"

class QDialog;
class QTableWidget;

namespace kest::gui {

class CPortPage : public QWidget {
 public:
  CPortPage(const ServiceDialogSetup& setup, QWidget* parent);

 private:
  void OnInitDialog();
  // Lists every port section in file order: name, `Name`, `Backlog` as stored, state.
  void LoadPortList();
  void AddPortRows();
  // A new USB, DASCOM or BaoBi section through the type chooser and the type's editor.
  void OnBnClickedAddPort();
  // Deletes the selected USB, DASCOM or BaoBi section after asking.
  void OnBnClickedDeletePort();
  void OnBnClickedMapPort();
  // The editor of the selected section's kind.
  void OnBnClickedConfigPort();
  // Runs the editor modally; reads the list again when it ends with OK.
  void RunEditor(QDialog& editor);
  // The section of the selected row; empty when no row is selected.
  std::u16string SelectedSection() const;

  const ServiceDialogSetup& setup_;
  QTableWidget* ports_;
};

}  // namespace kest::gui
