#include "gui/tray/kest_binder.h"

#include <gtest/gtest.h>

#include <QTest>

#include "gui/binding/ui_label_binder.h"
#include "tests/gui/kernel_fixture.h"
#include "ui/control/ui_control.h"
#include "ui/controls/ui_label.h"

namespace gui_test {
namespace {

using kest::gui::CKestBinder;
using kest::test::LabelPlatformStandIn;

class TestBinder : public CKestBinder {
 public:
  using CKestBinder::CKestBinder;
  // Records the event without passing it to the base class, so the tests see the raw kind and
  // value; a login that worked gives the value 0.
  void OnKernelEvent(int kind, int value) override { events.emplace_back(kind, value); }
  std::vector<std::pair<int, int>> events;
};

class KestBinder : public PlatformTest {
 protected:
  // OnInitDialog runs before show, as the tests expect a kernel behind Binder() on return. A null
  // login is allowed and leaves the window locked.
  std::unique_ptr<TestBinder> Open(orvane::ServiceInfo service, std::unique_ptr<AuthInfo> login) {
    auto dialog = std::make_unique<TestBinder>(std::move(service), std::move(login), dialogs, messages, Source());
    dialog->OnInitDialog();
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    return dialog;
  }
  static bool RootEnabled(const CKestBinder& dialog) { return dialog.Binder()->Root()->enabled; }

  ScriptedDialogs dialogs;
};

TEST_F(KestBinder, TheTraysConnectionLogsInAtTheServerAndUnlocksTheWindowWithThisPCsService) {
  LabelPlatformStandIn server;
  server.AcceptLogin("admin", Md5Upper("482913"));
  auto login = std::make_unique<ConnectInfo>();
  login->IPAddr = u"127.0.0.1";
  login->port = server.Port();
  login->AppID = u"admin";
  login->AppKey = u"482913";
  auto dialog = Open({u"S-PC", u"", u"前台", u"", R"([{"name":"LPT1","desc":"--"}])"}, std::move(login));
  EXPECT_EQ(dialog->windowTitle().toStdString(), "Tallimo设计器");
  ASSERT_NE(dialog->Binder(), nullptr);
  EXPECT_EQ(dialog->Binder()->ServiceId(), u"S-PC");
  EXPECT_EQ(dialog->Binder()->ServiceLabel()->Text(), u"前台");
  EXPECT_FALSE(RootEnabled(*dialog));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->events.empty(); }, 10000));
  EXPECT_EQ(dialog->events.front(), std::make_pair(int{kest::gui::KernelEvents::kLogin}, 0));
  EXPECT_TRUE(RootEnabled(*dialog));
  ASSERT_EQ(server.Logins().size(), 1u);
  EXPECT_EQ(server.Logins()[0].request["method"].asString(), "Connect");
  EXPECT_EQ(server.Logins()[0].credentials["appid"].asString(), "admin");
  Settle(300);
  SaveScreenshot(*dialog, "kest_binder");
  dialog->reject();
  // The kernel is gone once the dialog is rejected, although the dialog object still lives.
  EXPECT_EQ(dialog->Binder(), nullptr);
}

TEST_F(KestBinder, EachLoginKindUsesItsMethodAndNoLoginLeavesTheWindowLocked) {
  platform.AcceptLogin("app-1", Md5Upper("密钥"));
  platform.AcceptLogin("用户", Md5Upper("口令"));
  auto appLogin = std::make_unique<LoginInfo>();
  appLogin->AppID = u"app-1";
  appLogin->AppKey = u"密钥";
  auto oauth = std::make_unique<OAuthInfo>();
  oauth->LoginName = u"用户";
  oauth->LoginPwd = u"口令";
  std::vector<std::pair<std::unique_ptr<AuthInfo>, const char*>> cases;
  cases.emplace_back(std::move(appLogin), "Login");
  cases.emplace_back(std::move(oauth), "OAuth");
  for (auto& [login, method] : cases) {
    auto dialog = Open({}, std::move(login));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->events.empty(); }, 10000)) << method;
    EXPECT_EQ(dialog->events.front().second, 0) << method;
    // Each round waits for its own event before the next dialog opens, so the newest login belongs
    // to this case.
    EXPECT_EQ(platform.Logins().back().request["method"].asString(), method);
    EXPECT_TRUE(dialog->Binder()->ServiceId().empty());
  }
  // The loop has already left logins behind, so the count is compared with this one, not with
  // zero.
  const size_t logins = platform.Logins().size();
  auto dialog = Open({u"S-PC", u"", u"前台", u"", "[]"}, nullptr);
  Settle(300);
  EXPECT_TRUE(dialog->events.empty());
  EXPECT_FALSE(RootEnabled(*dialog));
  EXPECT_EQ(platform.Logins().size(), logins);
}

}  // namespace
}  // namespace gui_test
