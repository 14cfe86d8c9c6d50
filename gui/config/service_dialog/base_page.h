#pragma once
// "服务": the `Server` section of the shared file, that is how the service names itself, what it
// logs and how fast it prints, and where the label server is.

#include <QWidget>

#include "gui/config/service_dialog/service_dialog_setup.h"

class QLineEdit;
class QSlider;

namespace kest::gui {

class NumberSpinEdit;

class CBasePage : public QWidget {
 public:
  CBasePage(const ServiceDialogSetup& setup, QWidget* parent);

  // Checks that no field is empty, then writes `Server` key by key. False, with a message, at the
  // first empty field (nothing written) or when a write fails.
  bool SaveSettings();

 private:
  void OnInitDialog(const std::string& storePath);

  MessageBoxes& messages_;
  QLineEdit* serviceId_;
  QLineEdit* serviceName_;
  QSlider* logLevel_;
  NumberSpinEdit* interval_;
  QLineEdit* address_;
  NumberSpinEdit* dataPort_;
  NumberSpinEdit* sockPort_;
};

}  // namespace kest::gui
