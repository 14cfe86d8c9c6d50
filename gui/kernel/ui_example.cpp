/*
 * Builds the kernel's window inside a host widget and turns picks and client replies into result
 * texts. Create comes first: until it has succeeded there is no window, and events and queued
 * messages have no target. Methods that return a text by reference keep it in a member, so a
 * caller that needs an earlier result must copy it before calling the same method again. The
 * platform client is fetched anew for each call and may be null.
 */
#include "gui/kernel/ui_example.h"

#include <json/value.h>

#include <QBoxLayout>
#include <QLayout>

#include <mutex>
#include <new>

#include "common/json/json_bytes.h"
#include "common/label_platform/data_service.h"
#include "common/text/text_convert.h"
#include "gui/kernel/kernel_dialogs.h"
#include "gui/kernel/kernel_events.h"
#include "platform/notify/queued_call.h"
#include "ui/control/ui_control.h"

namespace orvane {
namespace {

std::string Utf8(const std::u16string& text) {
  std::string out;
  WideToUtf8(text, out);
  return out;
}

std::u16string StyledText(const Json::Value& value) { return Utf8ToWide(WriteStyledJson(value)); }

}  // namespace

UIExample::UIExample(int mode, const char* tag, kest::gui::KernelDialogs& dialogs, kest::gui::MessageBoxes& messages)
    : mode_(mode), dialogs_(dialogs), messages_(messages), tag_(Utf8CStrToWide(tag != nullptr ? tag : "")) {}

UIExample::~UIExample() = default;

int UIExample::Create(QWidget* host) {
  if (host == nullptr) return 0;
  try {
    ui_ = std::make_unique<UIHost>(host);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  host_ = host;
  ui_->rightButtonListener = this;
  ui_->Root()->SetEnabled(false);
  QLayout* layout = host->layout();
  // A widget can hold only one layout, so an existing one is reused; a new one gets zero margins
  // so that the kernel's window fills the host.
  if (layout == nullptr) {
    layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
  }
  layout->addWidget(ui_->Window().Widget());
  ui_->Manager().Relayout();
  const kest::window::Size client = ui_->Window().ClientSize();
  ui_->Manager().SetSize(client.width, client.height);
  return 1;
}

QWidget* UIExample::Window() const { return ui_ ? ui_->Window().Widget() : nullptr; }

int UIExample::IsAvailable(int) { return 1; }

void UIExample::ReportModeError() {
  static constexpr const char16_t* kMessages[] = {u"该函数不能在设计模式调用！", u"该函数不能在预览模式调用！",
                                                  u"该函数不能在打印模式调用！", u"该函数不能在绑定模式调用！"};
  // The mode is the index into the messages, 2 giving the print text, so the enum's values and the
  // array's order must change together.
  if (mode_ >= kDesign && mode_ <= kBind) ShowStatus(kMessages[mode_]);
}

void UIExample::PostEvent(int kind, int value) {
  if (events_ == nullptr || host_.isNull()) return;
  // QueuedOn gives back a callable and the trailing call posts it. The listener is copied now, so
  // an event already posted still goes to the old one after SetEventListener.
  kest::notify::QueuedOn(host_.data(), [listener = events_, kind, value] { listener->OnKernelEvent(kind, value); })();
}

DataService* UIExample::Client() const { return kest::gui::ClientOf(platformClient); }

std::function<void()> UIExample::QueuedMessage(const char16_t* text) {
  QWidget* window = Window();
  if (window == nullptr) return {};
  // The text is copied into the callable, so the caller's buffer may go before it runs; the host
  // is looked up only when it runs.
  return kest::notify::QueuedOn(window, [this, message = QString::fromStdU16String(text)] {
    messages_.ShowMessage(host_.data(), message);
  });
}

std::u16string UIExample::ClientMessage() const {
  DataService* client = Client();
  if (client == nullptr) return {};
  // The lock is a plain std::mutex, so a caller that already holds it must not come here. The text
  // is returned by value and outlives the lock.
  std::lock_guard<std::mutex> guard(client->Lock());
  return client->Message();
}

const std::u16string& UIExample::ShowPrintSetting() {
  std::u16string section;
  printPort_ = dialogs_.ChoosePrintPort(section) ? section : std::u16string();
  return printPort_;
}

const std::u16string& UIExample::GetUserLabelsJson() {
  DataService* client = Client();
  ByteVector body;
  // Without a client the code is -1 and ClientMessage is empty, so the caller gets ret -1 with an
  // empty msg rather than no text.
  const int code = client != nullptr ? client->GetUserLabels(body) : -1;
  if (code == 0) {
    userLabels_ = Utf8ToWide(std::string(body.begin(), body.end()));
  } else {
    Json::Value failure(Json::objectValue);
    failure["ret"] = code;
    failure["msg"] = Utf8(ClientMessage());
    userLabels_ = StyledText(failure);
  }
  return userLabels_;
}

const std::u16string& UIExample::SelectLabel() {
  kest::gui::LabelChoice label;
  if (!dialogs_.ChooseLabel(label)) {
    selectedLabel_.clear();
    return selectedLabel_;
  }
  Json::Value chosen(Json::objectValue);
  chosen["ClassID"] = Utf8(label.classId);
  chosen["ClassName"] = Utf8(label.className);
  chosen["LabelID"] = Utf8(label.labelId);
  chosen["LabelCode"] = Utf8(label.labelCode);
  chosen["LabelName"] = Utf8(label.labelName);
  chosen["LabelNote"] = Utf8(label.labelNote);
  chosen["DataSource"] = Utf8(label.dataSource);
  chosen["Thumb"] = Utf8(label.thumb);
  chosen["Width"] = label.width;
  chosen["Length"] = label.length;
  selectedLabel_ = StyledText(chosen);
  return selectedLabel_;
}

const std::u16string& UIExample::SelectPrintService(int flag) {
  const bool withPrinter = flag == 0;
  kest::gui::ServiceChoice service;
  if (!dialogs_.ChooseService(withPrinter, service)) {
    selectedService_.clear();
    return selectedService_;
  }
  Json::Value chosen(Json::objectValue);
  chosen["ServiceID"] = Utf8(service.serviceId);
  chosen["ServiceName"] = Utf8(service.serviceName);
  if (withPrinter) chosen["PrinterName"] = Utf8(service.printerName);
  selectedService_ = StyledText(chosen);
  return selectedService_;
}

bool UIExample::IsLoggedIn() {
  DataService* client = Client();
  return client != nullptr && client->IsLoggedIn();
}

namespace {

// -1 without a client, for null and for the text the client holds already; 0 once it holds the text.
int ChangeClientText(DataService* client, const char16_t* text, const std::u16string& (DataService::*get)() const,
                     void (DataService::*set)(std::u16string)) {
  if (client == nullptr || text == nullptr) return -1;
  // Compare and set share one lock, so no other holder of it can change the text between them.
  std::lock_guard<std::mutex> guard(client->Lock());
  if ((client->*get)() == text) return -1;
  (client->*set)(text);
  return 0;
}

}  // namespace

int UIExample::SetOwner(const char16_t* text) {
  return ChangeClientText(Client(), text, &DataService::Owner, &DataService::SetOwner);
}

int UIExample::SetAuxText(const char16_t* text) {
  DataService* client = Client();
  return client != nullptr && client->SetExtraId(text) ? 0 : -1;
}

int UIExample::SetBinder(const char16_t* text) {
  return ChangeClientText(Client(), text, &DataService::Binder, &DataService::SetBinder);
}

int UIExample::SetName(const char16_t* text) {
  // The null test comes first because comparing a string with a null pointer is undefined. Setting
  // "A" twice gives 0, then -1.
  if (text == nullptr || name_ == text) return -1;
  name_ = text;
  return 0;
}

void UIExample::LabelFileAnswered(std::unique_ptr<LabelFileRecord> record) {
  if (!record) return;
  // The handler works on the record's own contents, which are freed when this method returns, so
  // it must not keep them. It runs in each mode; only the event is limited to two.
  const int result = OnLabelFileLoaded(record->Result(), record->Payload());
  if (mode_ == kPreview || mode_ == kPrint) PostEvent(kest::gui::KernelEvents::kLabelFile, result);
}

}  // namespace orvane
