// The service page of the service configuration: the `Server` section shown, checked and written.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRegularExpression>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include <filesystem>

#include "gui/config/service_dialog/number_spin_edit.h"
#include "platform/codepage/codepage.h"
#include "platform/registry/registry_store.h"
#include "tests/gui/service_dialog_fixture.h"

namespace gui_test {
namespace {

using kest::gui::NumberSpinEdit;
using ServicePage = ServiceDialogTest;

QLineEdit& Edit(QDialog& dialog, const char* name) { return Child<QLineEdit>(dialog, name); }
// Widgets of the library's own classes have no meta-object of their own: found by name, then cast.
NumberSpinEdit* AsSpin(QDialog& dialog, const char* name) {
  // Null when the widget is of another class; the test of the empty fields uses that to tell
  // number edits from plain line edits.
  return dynamic_cast<NumberSpinEdit*>(&Child<QWidget>(dialog, name));
}
NumberSpinEdit& Spin(QDialog& dialog, const char* name) {
  NumberSpinEdit* spin = AsSpin(dialog, name);
  // A reference has no null to return, and the ASSERT macros work only in functions returning
  // void. So the failure is recorded with the widget's name and the program ended.
  if (spin == nullptr) {
    ADD_FAILURE() << name << " is no number edit";
    std::abort();
  }
  return *spin;
}

// name, level, interval, address, data port, addressing port as shown.
std::string Shown(QDialog& dialog) {
  return Edit(dialog, "serviceName").text().toStdString() + "|" +
         std::to_string(Child<QSlider>(dialog, "logLevel").value()) + "|" +
         Spin(dialog, "interval").edit()->text().toStdString() + "|" + Edit(dialog, "address").text().toStdString() +
         "|" + Spin(dialog, "dataPort").edit()->text().toStdString() + "|" +
         Spin(dialog, "sockPort").edit()->text().toStdString();
}

TEST_F(ServicePage, WithoutAFileShowsTheDefaultsAndTheStoredServiceIdentifier) {
  std::unique_ptr<kest::gui::CSettingDlg> dialog = Open();
  EXPECT_EQ(dialog->windowTitle().toStdString(), "服务配置");
  QTabWidget& tab = Child<QTabWidget>(*dialog, "tab");
  ASSERT_EQ(tab.count(), 3);
  EXPECT_EQ(tab.tabText(0).toStdString() + tab.tabText(1).toStdString() + tab.tabText(2).toStdString(), "服务端口打印机");
  EXPECT_EQ(CurrentTab(*dialog), 0);
  // The parts are name, log level 5, interval 10, an empty address and the two ports.
  EXPECT_EQ(Shown(*dialog), "Tallimo打印服务|5|10||19000|19200");

  QLineEdit& id = Edit(*dialog, "serviceId");
  EXPECT_TRUE(id.isReadOnly());
  // The pattern of a random UUID in capitals: the third group starts with the version digit 4, the
  // fourth with 8, 9, A or B.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$"))
                  .match(id.text())
                  .hasMatch())
      << id.text().toStdString();
  std::u16string stored;
  // A second reader on the same store finds the identifier, so it is already stored while the
  // dialog is only being shown.
  ASSERT_TRUE(kest::registry::Store(store).ReadString(u"ServiceId", stored));
  EXPECT_EQ(id.text().toStdU16String(), stored);
  EXPECT_EQ(Bytes(), "");  // showing writes nothing

  // A store that cannot be had: a folder in its place.
  store = dir.path();
  // Open takes the changed store path. The temporary dialog lives until the end of the full
  // expression, long enough for the text to be copied out.
  EXPECT_EQ(Edit(*Open(), "serviceId").text().toStdString(), "获取失败！");
}

TEST_F(ServicePage, ShowsTheStoredSectionWithEachNumberWithinItsRange) {
  // A missing key gives the default, but a key without a number counts as 0 and is then moved into
  // the range: no SockPort shows 19200, while "DataPort=port" shows 1. Beyond the ends, LogLevel 0
  // and 11 become 1 and 10, Interval -5 and 20000 become 0 and 10000, and SockPort 70000 becomes
  // 65535. An empty ServiceName shows the default name.
  struct Case {
    const char* keys;
    const char* shown;
  } cases[] = {
      {"ServiceName=前台打印\nLogLevel=7\nIPAddr=label.example\nDataPort=18000\nSockPort=18200\nInterval=250\n",
       "前台打印|7|250|label.example|18000|18200"},
      {"ServiceName=\nLogLevel=0\nDataPort=0\nSockPort=70000\nInterval=-5\n", "Tallimo打印服务|1|0||1|65535"},
      {"LogLevel=11\nInterval=20000\nDataPort=port\n", "Tallimo打印服务|10|10000||1|19200"},
  };
  for (const Case& c : cases) {
    Store(std::string("[Server]\n") + c.keys);
    EXPECT_EQ(Shown(*Open()), c.shown) << c.keys;
  }
}

TEST_F(ServicePage, EmptyFieldsAreRefusedInTurnAndBringTheServicePageToTheFront) {
  const std::string stored = "[Server]\nServiceName=前台\nIPAddr=10.0.0.5\n";
  Store(stored);
  std::unique_ptr<kest::gui::CSettingDlg> dialog = Open();
  // All five fields are emptied first, so an OK meets several empty ones and must report just the
  // first of them. Each round below then refills the field that was reported.
  for (QLineEdit* field : {&Edit(*dialog, "serviceName"), Spin(*dialog, "interval").edit(), &Edit(*dialog, "address"),
                           Spin(*dialog, "dataPort").edit(), Spin(*dialog, "sockPort").edit()})
    TypeInto(*field, QString());
  const char* refills[][2] = {{"serviceName", "前台"}, {"interval", "0"}, {"address", "localhost"},
                              {"dataPort", "19000"}, {"sockPort", "19200"}};
  for (const auto& [field, text] : refills) {
    // With the printers page in front, finding page 0 there after OK can only be the dialog's
    // doing.
    ClickTab(*dialog, 2);
    ASSERT_EQ(CurrentTab(*dialog), 2);
    Click(*dialog, "ok");
    EXPECT_EQ(CurrentTab(*dialog), 0) << field;
    EXPECT_TRUE(IsOpen(*dialog)) << field;
    QLineEdit* edit = AsSpin(*dialog, field) != nullptr ? Spin(*dialog, field).edit() : &Edit(*dialog, field);
    TypeInto(*edit, QString::fromUtf8(text));
  }
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"服务名称不能为空！", "打印间隔不能为空！", "IP地址或域名不能为空！",
                                                       "数据服务端口不能为空！", "寻址服务端口不能为空！"}));
  // Compared before the last OK, which does save: the five refused ones left the file byte for
  // byte as it was.
  EXPECT_EQ(Bytes(), stored);
  Click(*dialog, "ok");
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(ServicePage, OkWritesTheSixKeysInOrderFromTheSpinAndSliderPositions) {
  Store("[Server]\nVirtualIP=10.9.8.7\nAppSecret=secret\nIPAddr=10.0.0.5\n[LPT1]\nEnable=0\n");
  std::unique_ptr<kest::gui::CSettingDlg> dialog = Open();
  TypeInto(Edit(*dialog, "serviceName"), QStringLiteral("仓库打印服务"));
  TypeInto(Edit(*dialog, "address"), QStringLiteral("label.example.com"));
  TypeInto(*Spin(*dialog, "dataPort").edit(), QStringLiteral("8080"));
  Click(Spin(*dialog, "dataPort"), "up");                          // 8081
  // The position stops at the range's end, so 65535 is what gets written.
  TypeInto(*Spin(*dialog, "sockPort").edit(), QStringLiteral("99999"));  // beyond the range
  // Interval has no key in the file, so it starts from the default 10; the button and the Down key
  // each take one off.
  Click(Spin(*dialog, "interval"), "down");                        // 9
  QTest::keyClick(Spin(*dialog, "interval").edit(), Qt::Key_Down);  // 8
  // LogLevel is missing too: it starts at 5, and two steps to the right give the 7 expected below.
  QSlider& level = Child<QSlider>(*dialog, "logLevel");
  QTest::keyClick(&level, Qt::Key_Right);
  QTest::keyClick(&level, Qt::Key_Right);
  Click(*dialog, "ok");
  ASSERT_EQ(dialog->result(), QDialog::Accepted) << (messages.shown.empty() ? "" : messages.shown[0]);
  // Keys already in the file keep their places, so IPAddr stays third with its new value. The five
  // missing ones follow in the order they are written, and the two keys the page does not show
  // keep their values.
  EXPECT_EQ(Keys("Server"), (KeyList{{"VirtualIP", "10.9.8.7"},
                                     {"AppSecret", "secret"},
                                     {"IPAddr", "label.example.com"},
                                     {"ServiceName", "仓库打印服务"},
                                     {"LogLevel", "7"},
                                     {"DataPort", "8081"},
                                     {"SockPort", "65535"},
                                     {"Interval", "8"}}));
  EXPECT_EQ(Keys("LPT1"), (KeyList{{"Enable", "0"}}));
}

// Both arrows push outward from an end and must change nothing. The typed 0 stays on show although
// it lies below the range, whose lowest port is 1; the next arrow step starts from the held
// position 1 and shows that.
TEST_F(ServicePage, TheArrowsStopAtTheEndsOfTheRange) {
  Store("[Server]\nDataPort=65535\nInterval=0\n");
  std::unique_ptr<kest::gui::CSettingDlg> dialog = Open();
  Click(Spin(*dialog, "dataPort"), "up");
  Click(Spin(*dialog, "interval"), "down");
  TypeInto(*Spin(*dialog, "sockPort").edit(), QStringLiteral("0"));
  EXPECT_EQ(Shown(*dialog), "Tallimo打印服务|5|0||65535|0");
  Click(Spin(*dialog, "sockPort"), "down");  // from the range's end, not from what was typed
  EXPECT_EQ(Spin(*dialog, "sockPort").edit()->text().toStdString(), "1");
}

TEST_F(ServicePage, CancelWritesNothing) {
  std::unique_ptr<kest::gui::CSettingDlg> dialog = Open();
  TypeInto(Edit(*dialog, "address"), QStringLiteral("10.0.0.9"));
  Click(*dialog, "cancel");
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_FALSE(dialog->isVisible());
  // No file was stored beforehand, so its absence proves that nothing was written.
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ServicePage, AFileThatCannotBeWrittenIsReportedAndTheDialogStaysOpen) {
  const std::string stored = "[Server]\nServiceName=前台\nIPAddr=10.0.0.5\n";
  Store(stored);
  std::unique_ptr<kest::gui::CSettingDlg> dialog = Open();
  // Another page is brought to the front first, so that the check for page 0 below shows the
  // failed save switching back.
  ClickTab(*dialog, 1);
  {
    // The block ends the guard's life right after the click, before the file is read back.
    ReadOnlyFolder readOnly(dir.path());
    Click(*dialog, "ok");
  }
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"保存失败！"}));
  EXPECT_TRUE(IsOpen(*dialog));
  EXPECT_EQ(CurrentTab(*dialog), 0);
  EXPECT_EQ(Bytes(), stored);
}

}  // namespace
}  // namespace gui_test
