/*
 * Shows a form page in a web view and hands the values of its elements to a derived class when OK
 * is pressed. The constructor installs one script for the page and one for the dialog, then loads
 * the page. After the load, OnDocumentComplete writes the derived class's ContentHtml into it.
 * Date picker, OK and Cancel come back through the bridge's callbacks. Scripts run asynchronously,
 * so later steps such as accepting the dialog sit in their callbacks.
 */
#include "gui/data/forms/html_form_dialog.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "common/datetime/date_time.h"
#include "gui/data/date_picker/date_picker_dlg.h"
#include "gui/data/forms/form_bridge.h"
#include "gui/data/forms/form_html.h"

namespace kest::gui {
namespace {

// Script worlds share the document but not JavaScript variables. That is why the page's date
// picker call crosses over as a DOM event, with its arguments packed into one JSON string.
constexpr quint32 kDialogWorld = QWebEngineScript::ApplicationWorld;

// A JavaScript literal of the text.
QString Literal(const QString& text) {
  // The text is wrapped in a one-element array because a JSON document needs an array or object at
  // the top, and the brackets are then cut off. Quotes, backslashes and line breaks come out
  // escaped: a"b becomes ["a\"b"] and then "a\"b".
  const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// The page's own world gets window.external with DatePicker alone; the call is handed to the
// dialog's world as an event on the document.
constexpr char kPageScript[] = R"(
(function () {
  var datePicker = function (id, format) {
    document.dispatchEvent(new CustomEvent('kest-date-picker', {detail: JSON.stringify([String(id), String(format)])}));
  };
  Object.defineProperty(window, 'external', {value: Object.freeze({DatePicker: datePicker})});
})();
)";

// The dialog's world: the channel to the dialog, the buttons, and Enter kept from everything but
// a text area.
constexpr char kDialogScript[] = R"(
(function () {
  var isEnter = function (e) { return e.key === 'Enter' || e.keyCode === 13; };
  document.addEventListener('keydown', function (e) {
    var focused = document.activeElement;
    if (isEnter(e) && !(focused && focused.tagName.toUpperCase() === 'TEXTAREA')) e.preventDefault();
  }, true);
  new QWebChannel(qt.webChannelTransport, function (channel) {
    var dialog = channel.objects.dialog;
    document.addEventListener('kest-date-picker', function (e) {
      var call = JSON.parse(e.detail);
      dialog.DatePicker(call[0], call[1]);
    });
    document.addEventListener('click', function (e) {
      var id = e.target && e.target.id;
      if (id === 'ButtonOK') dialog.ButtonOk();
      else if (id === 'ButtonCancel') dialog.ButtonCancel();
    });
  });
})();
)";

// The element of an id, or the first one of that name, as the forms' browser looked elements up.
constexpr char kFindElement[] =
    "function kestElement(id) { return document.getElementById(id) || document.getElementsByName(id)[0] || null; }\n";

QWebEngineScript Script(const char* name, const QString& source, quint32 world) {
  QWebEngineScript script;
  script.setName(QString::fromLatin1(name));
  script.setSourceCode(source);
  script.setWorldId(world);
  // Injection at document creation puts window.external in place before the page's own scripts
  // run.
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setRunsOnSubFrames(false);
  return script;
}

// Qt's client library defines the QWebChannel constructor that kDialogScript calls, so its text
// must come first in the same source. A resource that cannot be opened gives an empty string.
QString WebChannelScript() {
  QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

HtmlFormDialog::HtmlFormDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("编辑打印数据"));
  view_ = new QWebEngineView(this);
  view_->setObjectName(QStringLiteral("browser"));
  view_->setAcceptDrops(false);  // no files dropped into the page
  view_->setContextMenuPolicy(Qt::NoContextMenu);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  resize(480, 325);

  QWebEnginePage* page = view_->page();
  bridge_ = new FormBridge({[this](const QString& id, const QString& format) { DatePicker(id, format); },
                            [this] { ReadValuesAndClose(); }, [this] { reject(); }},
                           this);
  auto* channel = new QWebChannel(page);
  // The name must match channel.objects.dialog in kDialogScript.
  channel->registerObject(QStringLiteral("dialog"), bridge_);
  // Binding the channel to the dialog's world makes qt.webChannelTransport available there and not
  // in the page's own world.
  page->setWebChannel(channel, kDialogWorld);
  page->scripts().insert(Script("kest-page", QString::fromLatin1(kPageScript), QWebEngineScript::MainWorld));
  page->scripts().insert(
      Script("kest-dialog", WebChannelScript() + QString::fromLatin1(kDialogScript), kDialogWorld));
  connect(view_, &QWebEngineView::loadFinished, this, [this](bool loaded) { OnDocumentComplete(loaded); });
  // Loading comes last: the scripts, the channel and the loadFinished connection must be in place
  // before the document is created.
  view_->setHtml(QString::fromStdU16String(FormPageHtml()));
}

HtmlFormDialog::~HtmlFormDialog() = default;

void HtmlFormDialog::OnDocumentComplete(bool loaded) {
  if (!loaded || contentWritten_) return;
  // ContentHtml is pure virtual in this class, so it is asked for here and not in the constructor.
  const std::u16string html = ContentHtml();
  // With no content the script is just "true", so the callback still runs and contentWritten_ is
  // still set.
  const QString write = html.empty() ? QStringLiteral("true")
                                     : QStringLiteral("document.getElementById('divContent').innerHTML = %1; true")
                                           .arg(Literal(QString::fromStdU16String(html)));
  // The flag changes when the script has come back, not when it is sent. The guard covers a dialog
  // destroyed in between.
  view_->page()->runJavaScript(write, kDialogWorld, [this, guard = QPointer<HtmlFormDialog>(this)](const QVariant&) {
    if (guard) contentWritten_ = true;
  });
}

// Blocks in the picker's own event loop. Cancelling, or a format that FormatDateMoment rejects,
// leaves the element as it was.
void HtmlFormDialog::DatePicker(const QString& elementId, const QString& format) {
  CDatePickerDlg picker(this);
  if (picker.exec() != QDialog::Accepted) return;
  std::u16string text;
  if (!FormatDateMoment(picker.selectedTime, format.toStdU16String().c_str(), text)) return;
  // The two-argument form of arg replaces both markers in one pass, so a "%2" inside the element
  // id is not taken for the marker of the text.
  view_->page()->runJavaScript(QString::fromLatin1(kFindElement) +
                                   QStringLiteral("var e = kestElement(%1); if (e) e.value = %2;")
                                       .arg(Literal(elementId), Literal(QString::fromStdU16String(text))),
                               kDialogWorld);
}

void HtmlFormDialog::ReadValuesAndClose() {
  // The read below is asynchronous, so a second press of OK could arrive before it finishes; the
  // flag keeps the values from being delivered twice.
  if (closing_) return;
  closing_ = true;
  QJsonArray ids;
  for (const std::u16string& id : ElementIds()) ids.append(QString::fromStdU16String(id));
  // An id without an element gets no key in the result, while an element whose value is not a
  // string gets an empty text.
  const QString read =
      QString::fromLatin1(kFindElement) +
      QStringLiteral("(function (ids) { var out = {}; ids.forEach(function (id) { var e = kestElement(id);"
                     " if (e) { var v = e.value; out[id] = typeof v === 'string' ? v : ''; } }); return out; })(%1)")
          .arg(QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact)));
  view_->page()->runJavaScript(read, kDialogWorld, [guard = QPointer<HtmlFormDialog>(this)](const QVariant& values) {
    if (!guard) return;
    // The values are delivered before accept, so the derived class already has them when the
    // dialog finishes.
    guard->OnButtonOk(values.toMap());
    guard->accept();
  });
}

void HtmlFormDialog::keyPressEvent(QKeyEvent* event) {
  // Enter that the page leaves to the dialog does not end it; Esc cancels as in any dialog.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(event);
}

}  // namespace kest::gui
