// The kernel's five logins against the label-platform stand-in: their checks, the worker's answer and
// what the host hears, asynchronously and behind the waiting dialog.

#include <gtest/gtest.h>
#include <json/value.h>

#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>

#include "common/json/json_bytes.h"
#include "tests/gui/kernel_fixture.h"
#include "ui/control/ui_control.h"

namespace gui_test {
namespace {

using kest::test::LabelPlatformStandIn;
using Events = std::vector<std::pair<int, int>>;

class KernelLogin : public KernelTest {
 protected:
  bool RootEnabled() const { return kernel->Root()->enabled; }
};

// Each case must fail before a login begins: it returns -1, shows one text and leaves the root as
// it was. Null and empty count alike as missing, in both the asynchronous and the modal form.
// Where several texts are missing, the first in parameter order is named: ConnectEx with three
// nulls complains of the IP address alone.
TEST_F(KernelLogin, AMissingTextIsNamedInOrderAndNothingStarts) {
  struct Case {
    const char* name;
    std::function<int(TestKernel&)> login;
    std::u16string message;
  };
  const std::vector<Case> cases = {
      {"Login", [](TestKernel& k) { return k.Login(nullptr, nullptr, true); }, u"登录失败：AppID不能为空！"},
      {"Login key", [](TestKernel& k) { return k.Login(u"app", u"", false); }, u"登录失败：AppKey不能为空！"},
      {"OAuth", [](TestKernel& k) { return k.OAuth(u"", u"pwd", true); }, u"登录失败：LoginName不能为空！"},
      {"OAuth pwd", [](TestKernel& k) { return k.OAuth(u"user", nullptr, false); }, u"登录失败：LoginPwd不能为空！"},
      {"Connect", [](TestKernel& k) { return k.Connect(u"", 19000, u"", u"", true); }, u"登录失败：IP地址不能为空！"},
      {"Connect id", [](TestKernel& k) { return k.Connect(u"127.0.0.1", 19000, nullptr, u"k", true); },
       u"登录失败：AppID不能为空！"},
      {"Connect key", [](TestKernel& k) { return k.Connect(u"127.0.0.1", 19000, u"a", u"", false); },
       u"登录失败：AppKey不能为空！"},
      {"ConnectEx", [](TestKernel& k) { return k.ConnectEx(nullptr, 0, nullptr, nullptr, true); },
       u"登录失败：IP地址不能为空！"},
      {"ConnectEx key", [](TestKernel& k) { return k.ConnectEx(u"127.0.0.1", 1, u"a", nullptr, true); },
       u"登录失败：AppKey不能为空！"},
      {"Callback", [](TestKernel& k) { return k.Callback(u"", u"", u"", 0, true); }, u"登录失败：AppID不能为空！"},
      {"Callback nonce", [](TestKernel& k) { return k.Callback(u"a", nullptr, u"s", 0, false); },
       u"登录失败：Nonce不能为空！"},
      {"Callback signature", [](TestKernel& k) { return k.Callback(u"a", u"n", u"", 0, true); },
       u"登录失败：Signature不能为空！"},
  };
  // Both states are tried because a check that touched the root would go unseen if the root
  // already stood in the state it was changed to.
  for (const bool enabled : {false, true}) {
    kernel->Root()->SetEnabled(enabled);
    for (const Case& c : cases) {
      kernel->statuses.clear();
      EXPECT_EQ(c.login(*kernel), -1) << c.name;
      EXPECT_EQ(kernel->statuses, std::vector<std::u16string>{c.message}) << c.name;
      EXPECT_EQ(RootEnabled(), enabled) << c.name;
    }
  }
  // A worker started by mistake would reach the platform only later, so the test gives it time
  // before it looks for logins and events.
  Settle();
  EXPECT_TRUE(platform.Logins().empty());
  EXPECT_TRUE(host->events.empty());
}

TEST_F(KernelLogin, EachKindLogsInWithItsMethodAndKeyAndTellsTheHost) {
  // Connect and ConnectEx go to the address they are given, the others to the client's platform.
  LabelPlatformStandIn service;
  // The Callback login sends no key of its own: its appkey is the MD5 of these three members
  // written as styled JSON, so the text must match the kernel's byte for byte.
  Json::Value callback(Json::objectValue);
  callback["nonce"] = "n-1";
  callback["signature"] = "s-1";
  callback["timestamp"] = 1700000000;
  const std::string callbackText = orvane::WriteStyledJson(callback);
  struct Case {
    const char* method;
    std::function<int(TestKernel&)> login;
    LabelPlatformStandIn* platform;
    std::string appid, appkey;
  };
  const std::vector<Case> cases = {
      {"Login", [](TestKernel& k) { return k.Login(u"app-1", u"密钥", true); }, &platform, "app-1", Md5Upper("密钥")},
      {"OAuth", [](TestKernel& k) { return k.OAuth(u"用户", u"口令", true); }, &platform, "用户", Md5Upper("口令")},
      {"Connect", [&](TestKernel& k) { return k.Connect(u"127.0.0.1", service.Port(), u"svc", u"密钥", true); },
       &service, "svc", Md5Upper("密钥")},
      {"ConnectEx", [&](TestKernel& k) { return k.ConnectEx(u"127.0.0.1", service.Port(), u"svc", u"密钥", true); },
       &service, "svc", "密钥"},
      {"Callback", [](TestKernel& k) { return k.Callback(u"cb", u"n-1", u"s-1", 1700000000, true); }, &platform, "cb",
       Md5Upper(callbackText)},
  };
  // The host's events are not cleared between cases, so the number to wait for grows by one with
  // each login, up to 5.
  size_t events = 0;
  for (const Case& c : cases) {
    c.platform->AcceptLogin(c.appid, c.appkey);
    // The login before has enabled the root; without locking it again the check below would pass
    // even if this login did nothing to it.
    kernel->Root()->SetEnabled(false);
    kernel->statuses.clear();
    const size_t before = c.platform->Logins().size();
    ASSERT_EQ(c.login(*kernel), 0) << c.method;
    ASSERT_TRUE(WaitForEvents(++events)) << c.method;
    // The pair is the event kind, 1 for a login, and the result code.
    EXPECT_EQ(host->events.back(), std::make_pair(1, 0)) << c.method;
    EXPECT_EQ(kernel->statuses, (std::vector<std::u16string>{u"正在登录...", u"登录成功！"})) << c.method;
    EXPECT_TRUE(RootEnabled()) << c.method;
    EXPECT_EQ(kernel->LastResult(), 0);
    EXPECT_TRUE(kernel->IsLoggedIn());
    ASSERT_EQ(c.platform->Logins().size(), before + 1) << c.method;
    const kest::test::ReceivedLogin login = c.platform->Logins().back();
    EXPECT_EQ(login.request["method"].asString(), c.method);
    EXPECT_EQ(login.credentials["appid"].asString(), c.appid) << c.method;
    EXPECT_EQ(login.credentials["appkey"].asString(), c.appkey) << c.method;
    EXPECT_EQ(login.credentials["label"].asString(), "") << c.method;
  }
  std::lock_guard<std::mutex> guard(client->Lock());
  EXPECT_EQ(client->Session()->AccessToken(), LabelPlatformStandIn::kToken);
}

// An asynchronous call returns 0 once the login has started, even when it fails later. The real
// result comes as the event's value and in LastResult(): -13 for a refusal, -502 when no
// connection can be made.
TEST_F(KernelLogin, ARefusedLoginShowsThePlatformsMessageAndKeepsTheRootLocked) {
  ASSERT_EQ(kernel->OAuth(u"user", u"wrong", true), 0);
  EXPECT_FALSE(RootEnabled());
  ASSERT_TRUE(WaitForEvents(1));
  EXPECT_EQ(host->events, (Events{{1, -13}}));
  EXPECT_EQ(kernel->statuses, (std::vector<std::u16string>{u"正在登录...", u"账号或密钥错误"}));
  EXPECT_FALSE(RootEnabled());
  EXPECT_EQ(kernel->LastResult(), -13);

  // A platform that cannot be reached.
  kernel->statuses.clear();
  ASSERT_EQ(kernel->Connect(u"127.0.0.1", kest::test::RefusingLoopbackPort(), u"a", u"k", true), 0);
  ASSERT_TRUE(WaitForEvents(2));
  EXPECT_EQ(host->events.back(), std::make_pair(1, -502));
  EXPECT_EQ(kernel->LastStatus(), u"登录失败：网络异常！");
  EXPECT_FALSE(kernel->IsLoggedIn());
}

// With the last argument false the call returns the login's own code rather than 0 for a start.
// The release timer can fire only because the waiting dialog runs an event loop inside the call.
TEST_F(KernelLogin, AModalLoginReturnsItsCodeOnceTheWaitingDialogHasEnded) {
  platform.AcceptLogin("app", Md5Upper("key"));
  platform.Hold("Login");
  // The answer comes later; the call waits for it behind the dialog.
  QTimer::singleShot(300, [this] { platform.Release(); });
  EXPECT_EQ(kernel->Login(u"app", u"key", false), 0);
  EXPECT_TRUE(RootEnabled());
  EXPECT_EQ(kernel->statuses, (std::vector<std::u16string>{u"正在登录...", u"登录成功！"}));
  EXPECT_EQ(kernel->LastResult(), 0);

  EXPECT_EQ(kernel->Login(u"app", u"other", false), -13);
  EXPECT_FALSE(RootEnabled());
  EXPECT_EQ(kernel->LastStatus(), u"账号或密钥错误");
  // Modal logins tell the host as well, so both results arrive as events besides being returned.
  ASSERT_TRUE(WaitForEvents(2));
  EXPECT_EQ(host->events, (Events{{1, 0}, {1, -13}}));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(KernelLogin, AWorkerThatFailsShowsTheNetworkMessageAndPostsNothing) {
  // Throws when the worker asks for its client, so no request is ever made.
  kernel->platformClient = []() -> orvane::DataService* { throw std::runtime_error("no client"); };
  EXPECT_EQ(kernel->Login(u"app", u"key", false), -1);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"登录失败：网络异常！"});
  // The start itself succeeds, hence 0; the failure shows only in the second message box. No event
  // and no closing status follow, so the status stays at the text of the start.
  ASSERT_EQ(kernel->Connect(u"127.0.0.1", 1, u"a", u"k", true), 0);
  QTRY_COMPARE(messages.shown.size(), size_t(2));
  Settle();
  EXPECT_TRUE(host->events.empty());
  EXPECT_EQ(kernel->LastStatus(), u"正在登录...");
  EXPECT_FALSE(RootEnabled());
  EXPECT_EQ(kernel->LastResult(), -1);
}

// Both logins are under way before either is answered. Only "first" is accepted, so the results
// are 0 and then -13, and LastResult() keeps the later one.
TEST_F(KernelLogin, TwoLoginsAnswerInTheirOrderAndTheLastDecides) {
  platform.AcceptLogin("first", Md5Upper("k"));
  platform.Hold("Login");
  ASSERT_EQ(kernel->Login(u"first", u"k", true), 0);
  // Waits until the first request is held at the platform before the second login starts;
  // otherwise the two workers could arrive in either order.
  QTRY_COMPARE(platform.Logins().size(), size_t(1));
  ASSERT_EQ(kernel->Login(u"second", u"k", true), 0);
  platform.Release();
  ASSERT_TRUE(WaitForEvents(2));
  EXPECT_EQ(host->events, (Events{{1, 0}, {1, -13}}));
  EXPECT_EQ(kernel->LastResult(), -13);
  EXPECT_EQ(platform.Logins()[1].credentials["appid"].asString(), "second");
  // The root was enabled by the first answer; the second, refused, leaves it as it is.
  EXPECT_TRUE(RootEnabled());
}

// Covers two ways for the receiver to vanish while the platform holds the answer: the window goes
// with its host but the kernel stays, then the kernel itself is destroyed.
TEST_F(KernelLogin, AnAnswerAfterTheWindowHasGoneIsFreedUnhandled) {
  platform.AcceptLogin("app", Md5Upper("key"));
  platform.Hold("Login");
  ASSERT_EQ(kernel->Login(u"app", u"key", true), 0);
  QTRY_COMPARE(platform.Logins().size(), size_t(1));
  host.reset();  // the host takes the kernel's window with it
  platform.Release();
  // The client's state shows that the worker has finished although nobody hears of it. Only then
  // does the wait below prove that the kernel was not told: LastResult() is still the initial -1.
  QTRY_VERIFY(client->IsLoggedIn());
  Settle();
  EXPECT_EQ(kernel->LastResult(), -1);
  EXPECT_EQ(kernel->LastStatus(), u"正在登录...");

  // A kernel destroyed with its window while its worker waits.
  host = std::make_unique<HostDialog>();
  kernel = std::make_unique<TestKernel>(orvane::UIExample::kBind, dialogs, messages);
  kernel->platformClient = Source();
  ASSERT_EQ(kernel->Create(host.get()), 1);
  platform.Hold("OAuth");
  ASSERT_EQ(kernel->OAuth(u"u", u"p", true), 0);
  QTRY_COMPARE(platform.Logins().size(), size_t(2));
  kernel.reset();
  platform.Release();
  // No kernel or event is left to ask, so the client's message tells when the refusal has come in.
  // The wait after it lets a record queued for the destroyed kernel show itself, if there were
  // one.
  QTRY_COMPARE(ClientMessage(), std::u16string(u"账号或密钥错误"));
  Settle();
}

}  // namespace
}  // namespace gui_test
