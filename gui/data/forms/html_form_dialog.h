#pragma once
// "编辑打印数据": the dialog whose whole client area is a web view showing a data form. The page
// reaches the dialog only through window.external.DatePicker(id, format); the buttons "ButtonOK" and
// "ButtonCancel" and the Enter key are watched from a script world of the dialog's own, which the
// page cannot reach.

#include <QDialog>
#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <string>
#include <vector>

class QWebEngineView;

namespace kest::gui {

class FormBridge;

class HtmlFormDialog : public QDialog {
 public:
  explicit HtmlFormDialog(QWidget* parent = nullptr);
  ~HtmlFormDialog() override;

  QWebEngineView* View() const { return view_; }
  // True once the inputs have been written into the page.
  bool ContentWritten() const { return contentWritten_; }

  // Runs the date picker; on OK the picked day in the format goes into the element of that id.
  void DatePicker(const QString& elementId, const QString& format);

 protected:
  // The table of inputs written into "divContent" once the page has loaded; empty writes nothing.
  virtual std::u16string ContentHtml() const = 0;
  // The texts read from the page by element id at OK; an element missing or unreadable is absent.
  virtual void OnButtonOk(const QVariantMap& values) = 0;
  virtual std::vector<std::u16string> ElementIds() const = 0;

  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OnDocumentComplete(bool loaded);
  void ReadValuesAndClose();

  QWebEngineView* view_;
  QPointer<FormBridge> bridge_;
  bool contentWritten_ = false;
  bool closing_ = false;
};

}  // namespace kest::gui
