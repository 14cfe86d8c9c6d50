#pragma once
// What the scripts of a data form may call on its dialog: the date picker from the page, the two
// buttons from the dialog's own script world. Nothing else of the dialog is published.

#include <QObject>
#include <QString>

#include <functional>

namespace kest::gui {

class FormBridge : public QObject {
  Q_OBJECT

 public:
  struct Handlers {
    std::function<void(const QString&, const QString&)> datePicker;
    std::function<void()> ok;
    std::function<void()> cancel;
  };
  explicit FormBridge(Handlers handlers, QObject* parent) : QObject(parent), handlers_(std::move(handlers)) {}

 public slots:
  void DatePicker(const QString& elementId, const QString& format) { handlers_.datePicker(elementId, format); }
  void ButtonOk() { handlers_.ok(); }
  void ButtonCancel() { handlers_.cancel(); }

 private:
  Handlers handlers_;
};

}  // namespace kest::gui
