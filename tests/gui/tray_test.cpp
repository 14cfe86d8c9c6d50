/*
 * Runs the tray against a scripted service manager and checks what it shows and which requests it
 * sends. A fixture test scripts a unit, builds the tray through Start() and, after changing the
 * script, usually calls QueryServiceState() itself, because the poll interval is an hour. It then
 * reads the tip, the icon kind and the menu items, or the calls the manager recorded. Server
 * address, ports and binding data come from a settings file whose path SetUp() registers before a
 * tray is built. The state table, the launch parameters and the preview port are checked without a
 * tray.
 */
#include "gui/tray/kest_print_dlg.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <json/json.h>

#include <optional>

#include "gui/config/print_settings/print_settings_file.h"
#include "gui/tray/launch_mode.h"
#include "gui/tray/tray_fallback_window.h"
#include "platform/codepage/codepage.h"
#include "tests/gui/service_dialog_fixture.h"
#include "tests/support/service_manager_stand_in.h"

namespace {

using kest::gui::CKestPrintDlg;
using kest::gui::TrayIconKind;
using kest::test::ScriptedUnit;

constexpr char kUnit[] = "KestLanPrintService.service";
// Stands alone as the tip while no state is known; otherwise the state's text follows it without a
// separator.
const std::string kTip = "Tallimo平台开发版打印服务";

// Sets just the two state strings. Presence and the refusal of requests keep ScriptedUnit's
// defaults, so a test that needs other values sets them on the returned copy.
ScriptedUnit Unit(const char* active, const char* sub) {
  ScriptedUnit unit;
  unit.activeState = active;
  unit.subState = sub;
  return unit;
}

class TrayTest : public gui_test::ServiceDialogTest {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp(), and gtest then leaves out the test body, so no tray is
    // started with an empty bus address.
    if (manager.Address().empty()) GTEST_SKIP() << "dbus-daemon is not installed";
    kest::gui::SetKernelIniPath(dir.File("KestLanPrint.ini"));
  }

  // The tray on the stand-in's bus, started; its timer never fires within a test.
  std::unique_ptr<CKestPrintDlg> Start(bool withBinding = true) {
    kest::gui::TraySetup setup;
    setup.busAddress = manager.Address();
    setup.dialog = DialogSetup();
    setup.useSystemTray = false;
    setup.pollIntervalMs = 3600 * 1000;
    // Without a callback openBinding stays empty, and the printBinding item is greyed. With one,
    // the request is moved into the fixture, so it can still be read after the tray is gone.
    if (withBinding)
      setup.openBinding = [this](kest::gui::BindingRequest request) { opened = std::move(request); };
    auto tray = std::make_unique<CKestPrintDlg>(std::move(setup));
    tray->OnInitDialog();
    return tray;
  }
  // The function returns a reference, so it has no value for a missing item, and gtest's ASSERT
  // macros work only in functions returning void. A wrong object name therefore ends the whole
  // run.
  static QAction& Item(CKestPrintDlg& tray, const char* name) {
    auto* action = tray.Menu().findChild<QAction*>(QString::fromLatin1(name));
    if (action == nullptr) std::abort();
    return *action;
  }
  // UpdateMenu() comes first because the enabled flags follow the tray's state only when the menu
  // is updated; Item() alone reads the flag as the last update left it.
  static bool Enabled(CKestPrintDlg& tray, const char* name) {
    tray.UpdateMenu();
    return Item(tray, name).isEnabled();
  }
  static std::string ShownTip(CKestPrintDlg& tray) {
    return gui_test::Child<QLabel>(*tray.FallbackWindow(), "trayTip").text().toStdString();
  }

  // Trays are locals of the test bodies and die before the fixture's members, so the bus and the
  // target of the binding callback outlive them.
  kest::test::ServiceManagerStandIn manager{kUnit};
  // Empty until the binding callback runs, which lets a test tell "not opened" from "opened with
  // empty data".
  std::optional<kest::gui::BindingRequest> opened;
};

TEST(TrayLook, EveryKnownStateHasItsTipAndIcon) {
  struct Case {
    int state;
    const char* text;
    TrayIconKind icon;
  };
  // A state in transition keeps the icon of the state it leaves: 2 (starting) comes from stopped
  // and is inactive, 3 (stopping) and 6 (pausing) come from running and are active, 5 (continuing)
  // comes from paused and is inactive.
  const Case cases[] = {
      {1, "已停止", TrayIconKind::kInactive},     {2, "正在启动...", TrayIconKind::kInactive},
      {3, "正在停止...", TrayIconKind::kActive},  {4, "运行中", TrayIconKind::kActive},
      {5, "正在继续...", TrayIconKind::kInactive}, {6, "正在暂停...", TrayIconKind::kActive},
      {7, "已暂停", TrayIconKind::kInactive},
  };
  for (const Case& c : cases) {
    kest::gui::TrayLook look;
    ASSERT_TRUE(kest::gui::LookOfState(c.state, look)) << c.state;
    EXPECT_EQ(look.tip.toStdString(), kTip + c.text);
    EXPECT_EQ(look.icon, c.icon) << c.state;
  }
  kest::gui::TrayLook look;
  // 0 and 8 lie just outside the table. 0 is also what ServiceState() gives before a state is
  // known, so it must not yield a look.
  EXPECT_FALSE(kest::gui::LookOfState(0, look));
  EXPECT_FALSE(kest::gui::LookOfState(8, look));
}

TEST_F(TrayTest, ThePolledUnitStateShowsInTipIconAndMenu) {
  struct Case {
    const char* active;
    const char* sub;
    const char* text;
    TrayIconKind icon;
    bool start, stop;
  };
  // The row order matters. One tray goes through all rows, and the last one leaves it showing a
  // running service, the look that the check after the loop expects to survive. A failed unit
  // counts as stopped and can be started again; in both transitions neither start nor stop is
  // offered.
  const Case cases[] = {
      {"inactive", "dead", "已停止", TrayIconKind::kInactive, true, false},
      {"failed", "failed", "已停止", TrayIconKind::kInactive, true, false},
      {"activating", "start", "正在启动...", TrayIconKind::kInactive, false, false},
      {"deactivating", "stop-sigterm", "正在停止...", TrayIconKind::kActive, false, false},
      {"active", "running", "运行中", TrayIconKind::kActive, false, true},
  };
  auto tray = Start();
  for (const Case& c : cases) {
    manager.Script(Unit(c.active, c.sub));
    tray->QueryServiceState();
    // The tray's own tip and the label in the fallback window are separate outputs, so both are
    // compared.
    EXPECT_EQ(tray->Tip().toStdString(), kTip + c.text) << c.active;
    EXPECT_EQ(ShownTip(*tray), kTip + c.text) << c.active;
    EXPECT_EQ(tray->IconKind(), c.icon) << c.active;
    EXPECT_EQ(Enabled(*tray, "startService"), c.start) << c.active;
    EXPECT_EQ(Enabled(*tray, "stopService"), c.stop) << c.active;
    EXPECT_TRUE(Enabled(*tray, "serviceConfig"));
    EXPECT_TRUE(Enabled(*tray, "printBinding"));
    EXPECT_TRUE(Enabled(*tray, "exit"));
  }
  // A state without a name keeps the last look.
  manager.Script(Unit("maintenance", "dead"));
  tray->QueryServiceState();
  EXPECT_EQ(tray->Tip().toStdString(), kTip + "运行中");
}

TEST_F(TrayTest, AMissingServiceOrManagerLeavesTheFirstTipAndGreysStartAndStop) {
  ScriptedUnit missing;
  missing.presence = ScriptedUnit::Presence::kNoSuchUnit;
  manager.Script(missing);
  auto tray = Start();
  EXPECT_EQ(tray->ServiceState(), 0);
  EXPECT_EQ(ShownTip(*tray), kTip);
  EXPECT_FALSE(Enabled(*tray, "startService"));
  EXPECT_FALSE(Enabled(*tray, "stopService"));
  // trigger() on a disabled action emits nothing, so neither handler should run.
  Item(*tray, "startService").trigger();
  Item(*tray, "stopService").trigger();
  // rfind with position 0 can match only at the front, which makes it a "starts with" test:
  // "StartUnit" gives 0, other calls give npos.
  for (const auto& call : manager.Calls()) EXPECT_EQ(call.text.rfind("Start", 0), std::string::npos) << call.text;

  manager.Script(Unit("active", "running"));
  tray->QueryServiceState();
  // A query that gets no answer must keep the last known state, here 4, and not fall back to the 0
  // of the first start.
  manager.SetServing(false);
  tray->QueryServiceState();
  EXPECT_EQ(tray->ServiceState(), 4);
  EXPECT_EQ(ShownTip(*tray), kTip + "运行中");
}

TEST_F(TrayTest, StartAndStopRunOnlyFromTheirStateAndARefusalShowsTheQueriedState) {
  manager.Script(Unit("inactive", "dead"));
  auto tray = Start();
  // Calling the handler directly goes around the greyed menu item, so this tests the handler's own
  // check of the state.
  tray->OnStopService();  // not running: no request
  Item(*tray, "startService").trigger();
  tray->QueryServiceState();
  EXPECT_EQ(tray->ServiceState(), 4);
  tray->OnStartService();  // running now: no second start
  Item(*tray, "stopService").trigger();
  tray->QueryServiceState();
  EXPECT_EQ(tray->ServiceState(), 1);
  // The comparison adds 1 for a match and 0 otherwise. Had one of the two direct handler calls
  // above sent a request, its counter would reach 2.
  int starts = 0, stops = 0;
  for (const auto& call : manager.Calls()) {
    starts += call.text.rfind("StartUnit", 0) == 0;
    stops += call.text.rfind("StopUnit", 0) == 0;
  }
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(stops, 1);

  // The tray last saw the service stopped; it runs meanwhile and the stop is refused.
  ScriptedUnit denied = Unit("active", "running");
  denied.denyRequests = true;
  manager.Script(denied);
  // The test makes no query of its own here, so the change from 1 to 4 has to come from the
  // handler.
  tray->OnStopService();
  EXPECT_EQ(tray->ServiceState(), 4);
  EXPECT_EQ(ShownTip(*tray), kTip + "运行中");
  // Now the reverse: the tray holds 4 while the unit is stopped, and the refused start must bring
  // it to 1.
  denied.activeState = "inactive";
  denied.subState = "dead";
  manager.Script(denied);
  tray->OnStartService();
  EXPECT_EQ(tray->ServiceState(), 1);
  // The unit is still stopped, so the state 1 above is a real reading and not the result of a
  // start that went through.
  EXPECT_EQ(manager.Unit().activeState, "inactive");
}

TEST_F(TrayTest, TheStandInWindowsMenuComesUpOnARightClickAndItsItemsAnswerClicks) {
  manager.Script(Unit("inactive", "dead"));
  auto tray = Start();
  QWidget& window = *tray->FallbackWindow();
  // Positions and clicks mean something only once the window is on screen; the same holds for the
  // menu below.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QPoint inside = window.rect().center();
  QContextMenuEvent rightClick(QContextMenuEvent::Mouse, inside, window.mapToGlobal(inside));
  // sendEvent returns after the handler does. The handler must therefore open the menu without a
  // nested event loop, or the test would hang here until the menu closed.
  QApplication::sendEvent(&window, &rightClick);
  QMenu& menu = tray->Menu();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
  // actionGeometry is in the menu's own coordinates, which is what mouseClick expects for that
  // widget.
  const auto click = [&menu](QAction& item) { QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(&item).center()); };
  // Read through Item() and not Enabled(), so the test itself does not refresh the menu after the
  // right click.
  EXPECT_FALSE(Item(*tray, "stopService").isEnabled());
  click(Item(*tray, "stopService"));  // greyed: nothing happens, the menu stays
  EXPECT_TRUE(menu.isVisible());
  click(Item(*tray, "startService"));
  EXPECT_FALSE(menu.isVisible());
  EXPECT_EQ(manager.Unit().activeState, "active");
}

TEST_F(TrayTest, FirstStartWritesThePortSectionsAndTheBindingAsksForTheServer) {
  auto tray = Start();
  const auto sections = Sections();
  ASSERT_EQ(sections.size(), 7u);
  const char* names[] = {"LPT1", "LPT2", "LPT3", "COM1", "COM2", "COM3", "COM4"};
  for (size_t i = 0; i < sections.size(); ++i) EXPECT_EQ(sections[i].name, names[i]);
  EXPECT_TRUE(tray->ServerAddress().empty());
  EXPECT_EQ(tray->DataPort(), 19000);

  // Set up before the trigger, because a modal dialog holds trigger() until it closes. The step
  // rejects the dialog, so there is still no server address afterwards, and the message appears in
  // place of the binding.
  gui_test::ModalSteps steps({[](QDialog& dialog) { dialog.reject(); }});
  Item(*tray, "printBinding").trigger();
  EXPECT_TRUE(steps.Done());  // the service configuration came up
  EXPECT_EQ(messages.shown, std::vector<std::string>{"请先配置IP地址！"});
  EXPECT_FALSE(opened.has_value());
}

TEST_F(TrayTest, AFileWithoutServerGivesNoAddressAndTheDefaultDataPort) {
  Store("[LPT1]\nEnable=1\n");
  // The tray is a temporary here and is destroyed at the end of the statement; the next line
  // starts another one.
  EXPECT_TRUE(Start()->ServerAddress().empty());
  EXPECT_EQ(Start()->DataPort(), 19000);
  // An existing file is left as it is: one section stays one, and the seven port sections of a
  // first start are not added.
  EXPECT_EQ(Sections().size(), 1u);
  Store("[Server]\nIPAddr=10.0.0.7\nDataPort=19050\n");
  auto tray = Start();
  EXPECT_EQ(kest::codepage::Utf16ToUtf8(tray->ServerAddress()), "10.0.0.7");
  EXPECT_EQ(tray->DataPort(), 19050);
}

TEST_F(TrayTest, TheBindingGetsTheRegisteredPortsTheServiceIdAndTheLogin) {
  // A section is passed on when Enable is exactly 1 and its type is a known port type. LPT2 fails
  // with 2, COM1 with 0 and Elsewhere by its type, while Server and HttpService have no type,
  // which leaves LPT1 and Printer A in file order.
  Store(
      "[Server]\nIPAddr=10.0.0.7\nDataPort=19050\nServiceName=前台\n"
      "[LPT1]\nEnable=1\nType=LPT\nName=Front desk\n"
      "[LPT2]\nEnable=2\nType=LPT\nName=Not registered\n"
      "[COM1]\nEnable=0\nType=COM\nName=--\n"
      "[Printer A]\nEnable=1\nType=local\nName=标签机\n"
      "[Elsewhere]\nEnable=1\nType=SERVER\nName=Unknown type\n"
      "[HttpService]\nPort=9100\n");
  ASSERT_TRUE(kest::gui::PrintSettingsFile().WriteString(u"Binding", u"Password", u"482913"));
  auto tray = Start();
  Item(*tray, "printBinding").trigger();
  ASSERT_TRUE(opened.has_value());
  EXPECT_TRUE(messages.shown.empty());
  // 36 characters are the length of a UUID in text form: 32 hex digits and 4 hyphens.
  EXPECT_EQ(opened->service.id.size(), 36u);  // the store's new identifier
  EXPECT_EQ(kest::codepage::Utf16ToUtf8(opened->service.name), "前台");
  Json::Value printers;
  ASSERT_TRUE(Json::Reader().parse(opened->service.printers, printers));
  ASSERT_EQ(printers.size(), 2u);
  EXPECT_EQ(printers[0]["name"].asString(), "LPT1");
  EXPECT_EQ(printers[0]["desc"].asString(), "Front desk");
  EXPECT_EQ(printers[1]["name"].asString(), "Printer A");
  EXPECT_EQ(printers[1]["desc"].asString(), "标签机");
  ASSERT_NE(opened->login, nullptr);
  EXPECT_EQ(kest::codepage::Utf16ToUtf8(opened->login->IPAddr), "10.0.0.7");
  EXPECT_EQ(opened->login->port, 19050);
  EXPECT_EQ(kest::codepage::Utf16ToUtf8(opened->login->AppID), "admin");
  EXPECT_EQ(kest::codepage::Utf16ToUtf8(opened->login->AppKey), "482913");
  // The password goes in through WriteString() and comes back in the login, but its plain digits
  // must not appear in the file's bytes.
  EXPECT_EQ(Bytes().find("482913"), std::string::npos);
  const std::u16string firstId = opened->service.id;

  // No registered port: an empty array. A malformed password: no automatic login.
  Store("[Server]\nIPAddr=10.0.0.7\n[LPT1]\nEnable=0\n");
  ASSERT_TRUE(kest::gui::PrintSettingsFile().WriteString(u"Binding", u"Password", u"48291x"));
  // Without the reset, the check below would pass on the request left by the first binding.
  opened.reset();
  Item(*Start(), "printBinding").trigger();
  ASSERT_TRUE(opened.has_value());
  ASSERT_TRUE(Json::Reader().parse(opened->service.printers, printers));
  EXPECT_TRUE(printers.isArray());
  EXPECT_EQ(printers.size(), 0u);
  EXPECT_EQ(opened->login, nullptr);
  EXPECT_EQ(opened->service.id, firstId);
}

TEST_F(TrayTest, WithoutABindingWindowTheItemIsGreyedAndExitEndsTheTray) {
  auto tray = Start(false);
  EXPECT_FALSE(Enabled(*tray, "printBinding"));
  bool exited = false;
  tray->SetOnExit([&] { exited = true; });
  // The exit callback has to run inside close(), since no event loop runs before the check.
  tray->FallbackWindow()->close();
  EXPECT_TRUE(exited);
}

TEST(LaunchMode, OnlyAFirstParameterWithThePrefixStartsThePreview) {
  using Kind = kest::gui::LaunchMode::Kind;
  struct Case {
    QStringList parameters;
    Kind kind;
    const char* id;
  };
  // The prefix is compared without regard to case, while the id keeps its own: "XyZ" stays "XyZ".
  // What follows the prefix is taken as it stands, with spaces, # or nothing at all; an empty id
  // is still a preview. A prefix in the second parameter or one cut short gives the tray.
  const Case cases[] = {
      {{}, Kind::kTray, ""},
      {{"halvern://kest/preview/Ab 12"}, Kind::kPreview, "Ab 12"},
      {{"HALVERN://Kest/Preview/XyZ"}, Kind::kPreview, "XyZ"},
      {{"halvern://kest/preview/"}, Kind::kPreview, ""},
      {{"halvern://kest/preview/标签#1"}, Kind::kPreview, "标签#1"},
      {{"/run", "halvern://kest/preview/1"}, Kind::kTray, ""},
      {{"halvern://kest/previe"}, Kind::kTray, ""},
  };
  for (const Case& c : cases) {
    const kest::gui::LaunchMode mode = kest::gui::LaunchModeOf(c.parameters);
    EXPECT_EQ(mode.kind, c.kind) << c.parameters.join(' ').toStdString();
    EXPECT_EQ(kest::codepage::Utf16ToUtf8(mode.previewId), c.id);
  }
}

class PreviewPort : public gui_test::SharedFileTest {};

TEST_F(PreviewPort, ComesFromTheSharedFile) {
  EXPECT_EQ(kest::gui::PreviewServicePort(), 9100);
  Store("[HttpService]\nPort=9300\n");
  EXPECT_EQ(kest::gui::PreviewServicePort(), 9300);
  // The number is cut to 16 bits: 65537 - 65536 = 1. It does not fall back to the 9100 used when
  // no file sets a port.
  Store("[HttpService]\nPort=65537\n");
  EXPECT_EQ(kest::gui::PreviewServicePort(), 1);
}

}  // namespace
