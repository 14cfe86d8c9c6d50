/*
 * Runs the web preview dialog against a scripted HTTP service and reads the outcome from the
 * preview's status text and its root control. Opening the dialog requests a template by id; the
 * reply carries the template as Base64 and may carry data as JSON text. A test therefore queues
 * its reply first, opens the dialog and then processes events until the expected status shows. The
 * root unlocks once a template has loaded, even if its data is then refused.
 */
#include "gui/tray/kest_web_preview.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QTest>

#include "gui/preview/ui_label_preview.h"
#include "platform/codepage/codepage.h"
#include "tests/gui/preview_fixture.h"
#include "tests/support/http_stand_in.h"
#include "ui/control/ui_control.h"

namespace gui_test {
namespace {

using kest::gui::CKestWebPreview;
using kest::test::ScriptedReply;

std::string Base64(const std::vector<uint8_t>& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()))
      .toBase64()
      .toStdString();
}

class WebPreview : public PrintSettingsTest {
 protected:
  // Port 0 stands for the scripted service's own port; another value lets a test aim the dialog
  // elsewhere. With an empty id the dialog still opens, but has no preview.
  std::unique_ptr<CKestWebPreview> Open(std::u16string id, uint16_t port = 0) {
    auto dialog = std::make_unique<CKestWebPreview>(std::move(id), port != 0 ? port : service.Port(), dialogs,
                                                    previewDialogs, messages);
    dialog->OnInitDialog();
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    return dialog;
  }
  static std::string Status(const CKestWebPreview& dialog) {
    return kest::codepage::Utf16ToUtf8(dialog.Preview()->GetStatusText());
  }
  // Processes events until the status reads text (bounded); the status then.
  static std::string WaitForStatus(const CKestWebPreview& dialog, const std::string& text) {
    // The result is dropped on purpose: after a timeout the caller compares the returned text and
    // the failure shows what the status really was.
    static_cast<void>(QTest::qWaitFor([&] { return Status(dialog) == text; }, 25000));
    return Status(dialog);
  }
  static bool RootEnabled(const CKestWebPreview& dialog) { return dialog.Preview()->Root()->enabled; }

  ScriptedDialogs dialogs;
  ScriptedPreviewDialogs previewDialogs;
  kest::test::HttpStandIn service;
  // Base64 holds no quotes or backslashes, so the tests can splice it into their JSON replies
  // without escaping.
  const std::string file = Base64(NameAndCodeLabel().Build());
};

TEST_F(WebPreview, TheTemplateLoadsAndItsDataIsRefusedWithoutALogin) {
  // The data field is a string that itself holds JSON, hence the escaped quotes inside it.
  service.Enqueue(ScriptedReply::Json(R"({"ret":0,"file":")" + file + R"(","data":"[{\"name\":\"A\",\"code\":\"1\"}]"})"));
  auto dialog = Open(u"A b标");
  EXPECT_EQ(dialog->windowTitle().toStdString(), "打印预览");
  EXPECT_EQ(WaitForStatus(*dialog, "请先登录！"), "请先登录！");
  EXPECT_TRUE(RootEnabled(*dialog));
  ASSERT_EQ(service.Requests().size(), 1u);
  // The id is sent as percent-encoded UTF-8: the space becomes %20 and 标 its three bytes E6 A0 87.
  EXPECT_EQ(service.Requests()[0].target, "/preview?id=A%20b%E6%A0%87");
  SaveScreenshot(*dialog, "web_preview");
}

TEST_F(WebPreview, TheReplyDecidesWhatTheStatusSays) {
  struct Case {
    const char* name;
    ScriptedReply reply;
    const char* status;
    bool unlocked;
  };
  // A missing data field and an empty one both end in success. With ret 1 the loading text stays.
  const Case cases[] = {
      {"no data", ScriptedReply::Json(R"({"ret":0,"file":")" + file + R"("})"), "载入标签文件成功！", true},
      {"empty data", ScriptedReply::Json(R"({"ret":0,"file":")" + file + R"(","data":""})"), "载入标签文件成功！", true},
      {"ret 1", ScriptedReply::Json(R"({"ret":1,"file":"","data":""})"), "正在加载标签模板...", false},
      {"file a number", ScriptedReply::Json(R"({"ret":0,"file":5,"data":""})"), "加载标签模板失败：文件格式不正确！", false},
      {"not JSON", ScriptedReply::Json("<html>"), "加载标签模板失败：文件格式不正确！", false},
      {"status 404", ScriptedReply::Json("{}", 404), "加载标签模板失败：网络故障！", false},
      {"broken template", ScriptedReply::Json(R"({"ret":0,"file":"AAAA","data":""})"), "载入标签文件失败！", false},
  };
  for (const Case& c : cases) {
    service.Enqueue(c.reply);
    auto dialog = Open(u"1");
    EXPECT_EQ(WaitForStatus(*dialog, c.status), c.status) << c.name;
    // The status must also hold. For "ret 1" the expected text may show before the reply is in, so
    // the first wait proves little and this pause gives the reply time to be handled.
    QTest::qWait(100);
    EXPECT_EQ(Status(*dialog), c.status) << c.name;
    EXPECT_EQ(RootEnabled(*dialog), c.unlocked) << c.name;
  }
}

TEST_F(WebPreview, NoListenerIsANetworkFailureAndAnEmptyIdShowsNothing) {
  auto dialog = Open(u"1", kest::test::RefusingLoopbackPort());
  EXPECT_EQ(WaitForStatus(*dialog, "加载标签模板失败：网络故障！"), "加载标签模板失败：网络故障！");
  auto empty = Open(u"");
  EXPECT_EQ(empty->Preview(), nullptr);
}

TEST_F(WebPreview, TheKernelsCloseRequestEndsTheDialog) {
  service.Enqueue(ScriptedReply::Json(R"({"ret":1})"));
  auto dialog = Open(u"1");
  dialog->Preview()->PostClosePreview();
  // The close request is posted, so the dialog goes away while events are processed, not within
  // the call.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); }, 5000));
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_EQ(dialog->Preview(), nullptr);
}

}  // namespace
}  // namespace gui_test
