#pragma once
// "配置 DASCOM 端口": the device, note, chip position, protocol and sector key of a DASCOM RFID port
// section, with the HF RFID tag console below them. The editor holds the DASCOM kit while it is
// open; without the kit it reports why and closes.

#include <memory>
#include <string>

#include <QString>

#include "gui/config/editors/section_editor.h"
#include "gui/config/new_section_name.h"
#include "gui/rfid/hf_tag_console.h"
#include "gui/rfid/thermal_kit_use.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace kest::gui {

// The ini file a DASCOM editor keeps its section in.
struct DascomPortFile {
  ConfigFile file;
  bool shared;  // the shared service file (new sections also get `Name` and `Backlog`)
};

class DascomPortEditor : public SectionEditor {
 public:
  // The time a new section is named after (tests fix it).
  void SetTimeSource(TimeSource now) { now_ = std::move(now); }

 protected:
  // An empty section name creates a new section on OK.
  DascomPortEditor(std::u16string section, DascomPortFile file, MessageBoxes& messages, QWidget* parent);

 private:
  void BuildWindow();
  void OnInitDialog();
  // "枚举设备": the kit's list of USB printers becomes the one entry of the device list.
  void OnBnClickedEnumDevices();
  void OnBnClickedConnectDevice();
  void OnBnClickedCloseDevice();
  // Checks the settings in turn, then writes the section's keys.
  void OnBnClickedOk();
  // The message of the first setting that is missing or wrong; empty when all are good.
  QString SettingsProblem() const;
  // The device list and "枚举设备" are usable while no printer is connected.
  void ShowConnected(bool connected);

  bool shared_;
  bool creating_;  // the section is new
  TimeSource now_;
  ThermalKitUse kit_;
  QString connected_;  // the device of the last connect; empty while not connected
  QComboBox* device_;
  QPushButton* enumerate_;
  QPushButton* connect_;
  QPushButton* close_;
  QLineEdit* note_;
  HfConsoleControls controls_{};
  std::unique_ptr<HfTagConsole> console_;
};

}  // namespace kest::gui
