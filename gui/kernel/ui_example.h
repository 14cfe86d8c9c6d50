#pragma once
// The common part of the label kernels: the window of toolkit controls it builds inside its host, the
// platform logins, the pickers, the platform identity and the result texts. Worker results come back
// as queued calls on the host's thread (posted records); an operation a kernel does not supply shows
// the mode message and returns -1.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "common/label_platform/request_records.h"
#include "gui/dialog/message_boxes.h"
#include "gui/kernel/client_source.h"
#include "gui/kernel/kest_interface.h"
#include "gui/kernel/login_workers.h"
#include "ui/manager/ui_manager.h"

namespace kest::gui {
class KernelDialogs;
class KernelEvents;
}  // namespace kest::gui

namespace orvane {

class UIExample : public KestInterface, public OnRightButtonDownListener {
 public:
  enum Mode { kDesign = 0, kPreview = 1, kPrint = 2, kBind = 3 };
  using LabelFileRecord = HttpPostParams<LabelInfo>;

  // tag: "0" for the preview kernel, empty for the binder. dialogs and messages outlive the kernel.
  UIExample(int mode, const char* tag, kest::gui::KernelDialogs& dialogs,
            kest::gui::MessageBoxes& messages = kest::gui::StandardMessageBoxes());
  // The controls go first, then the manager and the window; records that arrive later are freed.
  ~UIExample() override;

  int IsAvailable(int value) override;
  int Login(const char16_t* appId, const char16_t* appKey, bool async) override;
  int OAuth(const char16_t* loginName, const char16_t* loginPwd, bool async) override;
  int Connect(const char16_t* ipAddr, int port, const char16_t* appId, const char16_t* appKey, bool async) override;
  int Callback(const char16_t* appId, const char16_t* nonce, const char16_t* signature, int timestamp,
               bool async) override;
  int ConnectEx(const char16_t* ipAddr, int port, const char16_t* appId, const char16_t* appKey,
                bool async) override;
  int Reserved6(int, int) override { return ModeError(); }
  int LoadLabelById(const char16_t*, bool) override { return ModeError(); }
  int LoadLabelByCode(const char16_t*, bool) override { return ModeError(); }
  int LoadPrintDataFromDatabase(const char16_t*, const char16_t*, int) override { return ModeError(); }
  int SetPrintData(const char*, int, bool) override { return ModeError(); }
  int SetFlowPrintData(const char16_t*, bool) override { return ModeError(); }
  int Reserved12(int, int, int, int, int) override { return ModeError(); }
  int Reserved13(int, int, int, int, int) override { return ModeError(); }
  int Reserved14(int, int, int, int, int, int, int, int, int) override { return ModeError(); }
  int Reserved15(int, int, int, int, int, int) override { return ModeError(); }
  int Reserved16(int, int, int, int, int) override { return ModeError(); }
  int Reserved17(int, int, int, int, int, int, int, int, int, int) override { return ModeError(); }
  int Reserved18(int, int, int, int) override { return ModeError(); }
  int Reserved19(int, int, int, int, int, int) override { return ModeError(); }
  // The chosen port section after OK, else empty.
  const std::u16string& ShowPrintSetting() override;
  // The reply body of "GetUserLabels", or {"ret": code, "msg": the client's message} after a failure.
  const std::u16string& GetUserLabelsJson() override;
  const std::u16string& GetPrintResult() override { return printResult_; }
  // Styled JSON of the picked label ("ClassID", "ClassName", "DataSource", "LabelCode", "LabelID",
  // "LabelName", "LabelNote", "Length", "Thumb", "Width"), or empty after Cancel.
  const std::u16string& SelectLabel() override;
  // flag 0: {"PrinterName", "ServiceID", "ServiceName"} from the service-and-printer picker; any other
  // flag: {"ServiceID", "ServiceName"} from the service picker; empty after Cancel.
  const std::u16string& SelectPrintService(int flag) override;
  bool IsLoggedIn() override;
  // -1 without a client, for null and for the text already set; 0 when it was set.
  int SetOwner(const char16_t* text) override;
  int SetAuxText(const char16_t* text) override;
  int SetBinder(const char16_t* text) override;
  int SetPrintPort(const char16_t*) override { return ModeError(); }
  int SetPrintCopies(int) override { return ModeError(); }
  int Reserved32(int) override { return ModeError(); }
  int Reserved33(int) override { return ModeError(); }
  int SetName(const char16_t* text) override;
  int Reserved35(int, int, int, int) override { return ModeError(); }
  int Reserved36(int, int, int, int) override { return ModeError(); }
  int Reserved37(int, int, int, int, int, int, int, int) override { return ModeError(); }
  int Reserved38(int, int, int, int, int) override { return ModeError(); }
  int Reserved39(int, int, int, int) override { return ModeError(); }
  int Reserved40(int, int, int, int, int, int, int, int, int) override { return ModeError(); }
  int Reserved41(int, int, int) override { return ModeError(); }
  int Reserved42(int, int, int, int, int) override { return ModeError(); }
  int Reserved43(int) override { return ModeError(); }
  int Reserved44() override { return ModeError(); }
  int Reserved45() override { return ModeError(); }
  int Reserved46() override { return ModeError(); }
  int ReturnsTrue47(int, int) override { return 1; }
  // The kernel's window fills the host (a layout of its own when the host has none); the root is
  // disabled until a login succeeds or a label loads. The concrete kernels call this first.
  int Create(QWidget* host) override;

  // Handlers of worker results, on the host's thread.
  bool OnRightButtonDown(Point point) override { return false; }
  // Shows the outcome and enables the root on success; the result is the login's code.
  virtual int OnLoginDone(HttpPostResult& result);
  virtual int OnLabelFileLoaded(HttpPostResult& result, LabelInfo* request) { return 0; }
  // The binding kernel's answers: the labels bound to a print service, and a bind request.
  virtual int OnBoundLabelsLoaded(HttpPostResult& result) { return 0; }
  virtual int OnBindDone(HttpPostResult& result) { return 0; }

  // Records posted by workers. A null record is consumed and changes nothing; a record is freed after
  // its handler. A login answer becomes the last result and goes to the host as a login event; a
  // label file's goes to the host in the preview and print modes.
  void LoginAnswered(std::unique_ptr<kest::gui::LoginRecord> record);
  void LabelFileAnswered(std::unique_ptr<LabelFileRecord> record);

  // Hears the kernel's events; it lives as long as the host window.
  void SetEventListener(kest::gui::KernelEvents* listener) { events_ = listener; }
  // The platform client; the process-wide one unless replaced.
  kest::gui::ClientSource platformClient;

  int Mode() const { return mode_; }
  int LastResult() const { return lastResult_; }
  const std::u16string& Tag() const { return tag_; }
  const std::u16string& Name() const { return name_; }
  // Null before Create.
  UIManager* Manager() const { return ui_ ? &ui_->Manager() : nullptr; }
  UIControl* Root() const { return ui_ ? ui_->Root() : nullptr; }
  // The kernel's own window inside the host; null before Create and once the host took it with it.
  QWidget* Window() const;

 protected:
  // "该函数不能在…模式调用！" through ShowStatus; nothing for an unknown mode.
  void ReportModeError();
  int ModeError() {
    ReportModeError();
    return -1;
  }
  // Posts the event to the listener on the host's thread.
  void PostEvent(int kind, int value);
  // Null when there is none.
  DataService* Client() const;
  // The client's message after a failed call.
  std::u16string ClientMessage() const;
  kest::gui::MessageBoxes& Messages() const { return messages_; }
  // The host window; null before Create and once it has gone.
  QWidget* Host() const { return host_.data(); }
  // For a worker: shows the message box over the host, queued to the kernel's window; nothing once
  // the window has gone, and an empty call before Create.
  std::function<void()> QueuedMessage(const char16_t* text);

  std::u16string printResult_;

 private:
  int StartLogin(std::unique_ptr<AuthInfo> payload, kest::gui::LoginWorker worker, bool async);
  // Shows the message; -1.
  int Refuse(const std::u16string& message);

  int mode_;
  int lastResult_ = -1;
  kest::gui::KernelDialogs& dialogs_;
  kest::gui::MessageBoxes& messages_;
  kest::gui::KernelEvents* events_ = nullptr;
  QPointer<QWidget> host_;
  std::unique_ptr<UIHost> ui_;
  std::u16string tag_;
  std::u16string printPort_;
  std::u16string userLabels_;
  std::u16string name_;
  std::u16string selectedLabel_;
  std::u16string selectedService_;
};

}  // namespace orvane
