#pragma once
// What the preview tests share: the preview kernel in a shown host against the label-platform
// stand-in, with its print-settings file, scripted dialogs and templates built by the record builder.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/preview/preview_dialogs.h"
#include "gui/preview/ui_label_preview.h"
#include "tests/gui/dialog_fixture.h"
#include "tests/gui/kernel_fixture.h"
#include "tests/support/lfx_builder.h"

namespace gui_test {

// Dialogs that answer with what the test put in; nothing is Cancel.
class ScriptedPreviewDialogs : public kest::gui::PreviewDialogs {
 public:
  bool EnterPrintData(const std::vector<std::u16string>& names, std::string& json) override {
    dataDialogNames = names;
    if (printData) json = *printData;
    return printData.has_value();
  }
  bool EditRecord(orvane::FormInputMap& inputs) override { return editRecord && editRecord(inputs); }
  bool EditRecords(orvane::FormInputMapArray& inputs) override { return editRecords && editRecords(inputs); }
  bool ChoosePrintPort(const std::u16string& preset, std::u16string& section) override {
    portPresets.push_back(preset);
    if (port) section = *port;
    return port.has_value();
  }

  std::optional<std::string> printData;
  std::optional<std::u16string> port;
  std::function<bool(orvane::FormInputMap&)> editRecord;
  std::function<bool(orvane::FormInputMapArray&)> editRecords;
  std::vector<std::u16string> dataDialogNames;
  std::vector<std::u16string> portPresets;
};

// A text element bound to the data source name (its default text "<name>?").
kest::test::LfxRecord BoundText(int32_t x, int32_t y, const std::string& name);
// A text element of a data source whose text is the member of the record (formatted data source).
kest::test::LfxRecord FormattedSource(const std::string& name, const std::string& member);
// A Code 128 symbol bound to the data source name, 30 x 10 mm at (x, y) in 0.01 mm.
kest::test::LfxRecord Code128(int32_t x, int32_t y, const std::string& name);
// A 60 x 30 mm label with a text "name" and a Code 128 "code".
kest::test::LfxTemplate NameAndCodeLabel();

class PreviewTest : public PrintSettingsTest, public StandInPlatform {
 protected:
  PreviewTest() = default;
  ~PreviewTest() override;

  // The kernel in a host of 900 x 560 after the print-settings file was given its text.
  void Open(std::string_view settings = "");
  // Loads the template from bytes as the URI preview does, then names it as a platform load would.
  void LoadTemplate(const kest::test::LfxTemplate& label, const std::u16string& title = u"L-1");
  int SetData(const std::string& json, bool group = false);
  // The pages' data as JSON values.
  std::vector<Json::Value> Pages() const;
  // A left click at the control's middle, through the host window.
  void ClickControl(const orvane::UIControl& control);
  // Processes events until the condition holds (bounded).
  static bool WaitUntil(const std::function<bool()>& condition);

  RecordedMessages messages;
  ScriptedDialogs dialogs;
  ScriptedPreviewDialogs previewDialogs;
  std::unique_ptr<HostDialog> host;
  std::unique_ptr<orvane::UILabelPreview> kernel;
};

}  // namespace gui_test
