#pragma once
// A print control on a manager without a window: templates built by the record builder, pages of
// JSON text, and pictures of what the control paints.

#include <gtest/gtest.h>
#include <json/value.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/json/json_bytes.h"
#include "designview/print_control/ui_base_print.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/image_codec.h"
#include "platform/window/device_context.h"
#include "tests/support/lfx_builder.h"
#include "tests/support/scripted_message_boxes.h"
#include "tests/ui/ui_test_support.h"

namespace kest::test {

// A manager without a window, counting repaint requests.
using WindowlessManager = ui_test::TestManager;

inline Json::Value ParseJson(const std::string& text) {
  Json::Value v;
  EXPECT_TRUE(orvane::ParseJsonBytes(text.data(), text.size(), v)) << text;
  return v;
}

struct PrintControl {
  WindowlessManager manager;
  ScriptedMessageBoxes boxes;
  orvane::UIBasePrint print{&manager, boxes};

  int Load(const LfxTemplate& t, const std::u16string& title = u"L-1") {
    const std::vector<uint8_t> bytes = t.Build();
    return print.LoadLabel(title, bytes.data(), bytes.size());
  }
  void AddPage(const std::string& json) {
    auto page = std::make_unique<orvane::JsonRowValue>();
    page->data = ParseJson(json);
    print.pages.push_back(std::move(page));
  }
  // The host's size for the control, then its layout.
  void Size(int width, int height) {
    print.SetSize(width, height);
    print.Layout();
  }
  // What the control paints over its own rectangle.
  gfx::Bitmap Paint() {
    gfx::Bitmap picture(print.x + print.width, print.y + print.height);
    window::DeviceContext dc(picture);
    print.Paint(dc, orvane::UIControl::PaintRectOf(print), print.HostRect());
    return picture;
  }
};

// Saves a picture as "screenshots/designview/<name>.png" below the working folder.
inline void SaveScreenshot(const gfx::Bitmap& picture, const std::string& name) {
  std::filesystem::create_directories("screenshots/designview");
  EXPECT_TRUE(gfx::SaveImageFile(picture, "screenshots/designview/" + name + ".png", "image/png")) << name;
}

}  // namespace kest::test
