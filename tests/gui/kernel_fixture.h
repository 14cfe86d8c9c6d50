#pragma once
// What the kernel tests share: a kernel that records what it shows, scripted pickers, a host dialog
// that records the kernel's events, and a platform client of the test's own (workers keep it alive)
// that talks to the label-platform stand-in.

#include <gtest/gtest.h>

#include <QColor>
#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/label_platform/data_service.h"
#include "gui/kernel/kernel_dialogs.h"
#include "gui/kernel/kernel_events.h"
#include "gui/kernel/ui_example.h"
#include "tests/gui/dialog_fixture.h"
#include "tests/support/label_platform_stand_in.h"

namespace gui_test {

class TestClient : public orvane::DataService {};

// The key as "Login" and "Connect" send it: MD5 in upper-case hexadecimal.
std::string Md5Upper(const std::string& text);
// A PNG picture of one colour.
std::string Png(int width, int height, QColor color);

// Records every status text it shows.
class TestKernel : public orvane::UIExample {
 public:
  TestKernel(int mode, kest::gui::KernelDialogs& dialogs, kest::gui::MessageBoxes& messages)
      : UIExample(mode, mode == kPreview ? "0" : "", dialogs, messages) {}
  void ShowStatus(const std::u16string& text) override { statuses.push_back(text); }
  const std::u16string& GetStatusText() override { return statuses.empty() ? empty_ : statuses.back(); }
  int OnLabelFileLoaded(HttpPostResult& result, orvane::LabelInfo* request) override {
    labelFiles.push_back(request != nullptr ? request->id : u"");
    return result.code;
  }
  std::u16string LastStatus() const { return statuses.empty() ? u"" : statuses.back(); }

  std::vector<std::u16string> statuses;
  std::vector<std::u16string> labelFiles;

 private:
  std::u16string empty_;
};

// Pickers that answer with what the test put in; nothing is OK.
class ScriptedDialogs : public kest::gui::KernelDialogs {
 public:
  bool ChoosePrintPort(std::u16string& section) override { return Answer(port, section); }
  bool ChooseLabel(kest::gui::LabelChoice& choice) override {
    if (labelPicker) return labelPicker(choice);
    return Answer(label, choice);
  }
  bool ChooseService(bool withPrinter, kest::gui::ServiceChoice& choice) override {
    servicePickers.push_back(withPrinter);
    return Answer(service, choice);
  }

  std::optional<std::u16string> port;
  std::optional<kest::gui::LabelChoice> label;
  std::optional<kest::gui::ServiceChoice> service;
  std::function<bool(kest::gui::LabelChoice&)> labelPicker;  // in place of label when set
  std::vector<bool> servicePickers;  // withPrinter of each call

 private:
  template <typename T>
  static bool Answer(const std::optional<T>& scripted, T& out) {
    if (scripted) out = *scripted;
    return scripted.has_value();
  }
};

// The dialog that embeds the kernel and hears its events.
class HostDialog : public QDialog, public kest::gui::KernelEvents {
 public:
  void OnKernelEvent(int kind, int value) override { events.emplace_back(kind, value); }
  std::vector<std::pair<int, int>> events;
};

// The label-platform stand-in and a platform client of the test's own, set up for it.
struct StandInPlatform {
  StandInPlatform();
  // A session at the stand-in as a login leaves it.
  void LogIn();

  kest::test::LabelPlatformStandIn platform;
  std::shared_ptr<TestClient> client = std::make_shared<TestClient>();
};

class PlatformTest : public testing::Test, public StandInPlatform {
 protected:
  // The client as the kernel and the pickers take it; workers that hold the source keep it alive.
  kest::gui::ClientSource Source() const {
    return [held = client] { return held.get(); };
  }
  std::u16string ClientMessage();
  // Processes events for a while, so that anything queued arrives.
  static void Settle(int ms = 100);

  RecordedMessages messages;
};

// A kernel of a mode in a shown host.
class KernelTest : public PlatformTest {
 protected:
  explicit KernelTest(int mode = orvane::UIExample::kPreview);
  ~KernelTest() override;

  // Processes events until the host has heard count events (bounded).
  bool WaitForEvents(size_t count);

  ScriptedDialogs dialogs;
  std::unique_ptr<HostDialog> host = std::make_unique<HostDialog>();
  std::unique_ptr<TestKernel> kernel;
};

}  // namespace gui_test
