/*
 * Builds label records for the preview tests and drives the preview kernel inside a real host
 * window. A test calls Open first, which creates the host and the kernel, then loads a template
 * and sets print data, and reads the resulting pages back from the print control. The other kernel
 * helpers use the pointers that Open fills, so they must not run before it. Clicks and waits go
 * through Qt's event handling, as a user's would.
 */
#include "tests/gui/preview_fixture.h"

#include <QElapsedTimer>
#include <QTest>

#include "common/json/json_bytes.h"

namespace gui_test {

using kest::test::LfxRecord;
using kest::test::LfxTemplate;
namespace code = kest::test::lfx_code;

namespace {

kest::test::LfxFont Font(int32_t height) {
  kest::test::LfxFont font;
  font.height = height;
  font.face = u"Arial";
  return font;
}

}  // namespace

LfxRecord BoundText(int32_t x, int32_t y, const std::string& name) {
  return LfxRecord::Make(code::kText).Box(x, y, 5000, 600).Font(Font(400)).U8(3, 1).I32(36, -1).DataSource(name)
      .Tails({name + "?"});
}

LfxRecord FormattedSource(const std::string& name, const std::string& member) {
  const std::string format =
      R"([{"datasource":")" + member + R"(","value":"","valueExt":false,"formatType":0,"format":""}])";
  return LfxRecord::Make(code::kText).Box(0, 0, 100, 100).U8(3, 1).U8(9, 1).DataSource(name).Tails({"", format, ""});
}

LfxRecord Code128(int32_t x, int32_t y, const std::string& name) {
  return LfxRecord::Make(code::kBarcode).Box(x, y, 0, 0).Symbology("Code 128").U8(1, 1).U8(8, 2).U8(9, 2)
      .I32(28, 3).I32(32, 1000).I32(56, -1).F32(64, 2.0f).Font(Font(300)).DataSource(name).Tails({"CODE-0"});
}

LfxTemplate NameAndCodeLabel() {
  LfxTemplate t;
  t.Cell(6000, 3000);
  t.Add(BoundText(300, 300, "name"));
  t.Add(Code128(300, 1200, "code"));
  return t;
}

// The kernel goes first: it was created inside the host's window and has the host as its event
// listener.
PreviewTest::~PreviewTest() {
  kernel.reset();
  host.reset();
}

void PreviewTest::Open(std::string_view settings) {
  // The settings are stored before the kernel exists, so it can find them from its start. An empty
  // text leaves the file as it is.
  if (!settings.empty()) Store(settings);
  host = std::make_unique<HostDialog>();
  kernel = std::make_unique<orvane::UILabelPreview>(dialogs, previewDialogs, messages);
  // The lambda holds its own copy of the client, which therefore stays valid for as long as the
  // kernel keeps the function.
  kernel->platformClient = [held = client] { return held.get(); };
  kernel->SetEventListener(host.get());
  host->resize(900, 560);
  ASSERT_EQ(kernel->Create(host.get()), 1);
  ShowAndWait(*host);
}

void PreviewTest::LoadTemplate(const LfxTemplate& label, const std::u16string& title) {
  const std::vector<uint8_t> bytes = label.Build();
  ASSERT_EQ(kernel->LoadLabelFile(bytes.data(), bytes.size()), 0);
  // As a template of the platform: titled, and without the page an untitled one shows alone.
  kernel->PrintControl()->title = title;
  kernel->PrintControl()->ClearPrintData();
}

int PreviewTest::SetData(const std::string& json, bool group) {
  return kernel->SetPrintData(json.data(), static_cast<int>(json.size()), group);
}

std::vector<Json::Value> PreviewTest::Pages() const {
  std::vector<Json::Value> pages;
  for (const auto& page : kernel->PrintControl()->pages) pages.push_back(page->data);
  return pages;
}

void PreviewTest::ClickControl(const orvane::UIControl& control) {
  const orvane::RectL r = control.HostRect();
  // The middle is computed in host coordinates: a control at left 100 with a width of 80 is
  // clicked at 140.
  QTest::mouseClick(kernel->Window(), Qt::LeftButton, {}, QPoint(r.left + control.width / 2, r.top + control.height / 2));
}

bool PreviewTest::WaitUntil(const std::function<bool()>& condition) {
  QElapsedTimer clock;
  clock.start();
  while (!condition() && clock.elapsed() < 8000) QTest::qWait(10);
  // The condition is asked once more after the eight seconds, so a change during the last wait
  // still counts.
  return condition();
}

}  // namespace gui_test
