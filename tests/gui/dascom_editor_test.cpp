// The DASCOM port editors: the kit held while they are open, the device list and connection, the
// checks of OK and the keys each one writes.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "engine/rfid/thermal_binding.h"
#include "tests/gui/dascom_fixture.h"

namespace gui_test {
namespace {

using namespace kest::gui;
using orvane::ThermalBinding;

// The time handed to the dialogs and to StampedName, so that the expected section name can be
// computed instead of read from the clock.
constexpr int64_t kNewYear = 1704067200;

// The one binding shared by the process; its loaded state shows whether an open editor still holds
// the kit.
ThermalBinding& Binding() { return ThermalBinding::Instance(); }

bool Enabled(QDialog& dialog, const char* name) { return Child<QWidget>(dialog, name).isEnabled(); }

std::vector<std::string> Entries(QComboBox& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.count(); ++i) texts.push_back(list.itemText(i).toStdString());
  return texts;
}

// Keeps the permission bits alone: a regular file of mode 0100640 gives 0640. If stat fails, the
// expectation records it and the zeroed structure gives 0.
mode_t ModeOf(const std::string& path) {
  struct stat info{};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 0777;
}

class DascomEditor : public DascomTest {};

// A port without a stored section is filled with defaults that would pass the checks of OK, so the
// missing device is what stops it. The kit is loaded as soon as the editor is open, before any
// button is pressed.
TEST_F(DascomEditor, ANewPortOpensWithTheFactoryDefaultsAndNeedsADevice) {
  auto dialog = OpenService();
  EXPECT_EQ(dialog->windowTitle().toStdString(), "配置 DASCOM 端口");
  EXPECT_TRUE(Binding().loaded());
  EXPECT_TRUE(Child<QRadioButton>(*dialog, "iso14443A").isChecked());
  EXPECT_TRUE(Child<QRadioButton>(*dialog, "keyA").isChecked());
  EXPECT_EQ(Child<QLineEdit>(*dialog, "key").text().toStdString(), "FFFFFFFFFFFF");
  EXPECT_EQ(Child<QSpinBox>(*dialog, "cpu").value(), 25);
  EXPECT_EQ(Child<QLineEdit>(*dialog, "blockAddress4443A").text().toStdString(), "0");
  EXPECT_EQ(Child<QLineEdit>(*dialog, "blockAddress15693").text().toStdString(), "0");
  EXPECT_EQ(Child<QComboBox>(*dialog, "device").count(), 0);
  EXPECT_FALSE(Enabled(*dialog, "connectDevice"));
  EXPECT_FALSE(Enabled(*dialog, "closeDevice"));
  Click(*dialog, "ok");
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"请选择设备"}));
  EXPECT_TRUE(IsOpen(*dialog));
  EXPECT_EQ(Bytes(), "");
}

// Follows the buttons through one connection. Enumerating fills the list and enables connecting
// and closing, connecting locks the list and the enumeration, and closing unlocks them.
TEST_F(DascomEditor, EnumeratesConnectsAndCloses) {
  auto dialog = OpenService();
  QComboBox& device = Child<QComboBox>(*dialog, "device");
  // Whatever the kit lists is one entry, passed back unchanged.
  kit.ScriptEnum(0, "USB001;USB002 标签机");
  Click(*dialog, "enumDevices");
  EXPECT_EQ(Entries(device), (std::vector<std::string>{"USB001;USB002 标签机"}));
  EXPECT_EQ(device.currentIndex(), 0);
  EXPECT_TRUE(Enabled(*dialog, "connectDevice"));
  EXPECT_TRUE(Enabled(*dialog, "closeDevice"));

  Click(*dialog, "connectDevice");
  EXPECT_EQ(kit.Selected(), "USB001;USB002 标签机");
  EXPECT_FALSE(device.isEnabled());
  EXPECT_FALSE(Enabled(*dialog, "enumDevices"));

  Click(*dialog, "closeDevice");
  EXPECT_EQ(kit.Counts(), "1 0 1 1 0");  // init, clear, enum
  EXPECT_TRUE(device.isEnabled());
  EXPECT_TRUE(Enabled(*dialog, "enumDevices"));
  EXPECT_TRUE(messages.shown.empty());
}

// The second enumeration replaces a good list, so a failure must also clear the old entry, or the
// user could connect to a device that is no longer reported. An empty list clears it too, but is
// no error and shows no message.
TEST_F(DascomEditor, AFailedOrOversizedEnumerationIsReported) {
  struct Case {
    int result;
    // The length the kit reports, apart from the 20000 characters it is scripted with. 10240
    // already fails because the terminating zero needs a place as well.
    int length;  // -1: the list's own
    const char* shown;
  } cases[] = {
      {5, -1, "枚举设备失败"},
      {0, 10240, "枚举设备失败"},  // no room left for the end of the list
      {0, 50000, "枚举设备失败"},
      {0, 0, nullptr},  // an empty list: nothing to choose
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    messages.shown.clear();
    auto dialog = OpenService();
    Click(*dialog, "enumDevices");  // USB001
    kit.ScriptEnum(c.result, std::string(20000, 'x'), c.length);
    Click(*dialog, "enumDevices");
    EXPECT_EQ(Child<QComboBox>(*dialog, "device").count(), 0);
    EXPECT_EQ(messages.shown, c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{});
    EXPECT_TRUE(Enabled(*dialog, "connectDevice"));  // as the first enumeration left it
    // The button is still enabled, but with nothing selected the click ends in a message and no
    // device name reaches the kit.
    Click(*dialog, "connectDevice");
    EXPECT_EQ(messages.shown.back(), "请选择设备");
    EXPECT_EQ(kit.Selected(), "");
  }
}

// Connecting changes the state on success alone, closing changes it whatever the kit answers.
// Otherwise a device that cannot be cleared would leave the list locked.
TEST_F(DascomEditor, AFailedConnectKeepsTheStateAndCloseAlwaysReleasesTheDevice) {
  auto dialog = OpenService();
  // The kit's result code appears in the message, so 7 here and 4 below tell the two failures
  // apart.
  kit.SetSelectResult(7);
  Connect(*dialog);
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"操作失败：7"}));
  EXPECT_TRUE(Enabled(*dialog, "device"));
  // Reading the UID is refused before a connection; it serves here to show what state the dialog
  // believes it is in.
  Click(*dialog, "getUid");
  EXPECT_EQ(messages.shown.back(), "请先连接设备！");

  kit.SetSelectResult(0);
  Click(*dialog, "connectDevice");
  EXPECT_FALSE(Enabled(*dialog, "device"));
  kit.SetClearResult(4);
  Click(*dialog, "closeDevice");
  EXPECT_EQ(messages.shown.back(), "操作失败：4");
  EXPECT_TRUE(Enabled(*dialog, "device"));
  EXPECT_TRUE(Enabled(*dialog, "enumDevices"));
  Click(*dialog, "getUid");
  EXPECT_EQ(messages.shown.back(), "请先连接设备！");
  Click(*dialog, "closeDevice");  // not connected: the kit is asked all the same
  // The third number counts the clear calls: one for the failed close and one for the close
  // without a connection.
  EXPECT_EQ(kit.Counts(), "1 0 2 1 0");
}

// Each case spoils one setting of an otherwise valid dialog and expects exactly one message, with
// the dialog still open and nothing written.
TEST_F(DascomEditor, OkChecksEachSettingInTurn) {
  struct Case {
    const char* what;
    // Applied to the open dialog after the enumeration and before OK.
    std::function<void(QDialog&)> spoil;
    const char* shown;
  } cases[] = {
      {"empty chip position", [](QDialog& d) { TypeChipPosition(d, ""); }, "请输入cpu位置"},
      {"chip position 0", [](QDialog& d) { TypeChipPosition(d, "0"); }, "cpu位置必须在1-255之间"},
      {"no protocol", [](QDialog& d) { UncheckBoth(d, "iso14443A", "iso15693"); }, "请选择协议类型"},
      {"no key type", [](QDialog& d) { UncheckBoth(d, "keyA", "keyB"); }, "请选择密钥类型！"},
      {"empty key", [](QDialog& d) { Type(d, "key", ""); }, "请输入密钥！"},
      {"eleven characters", [](QDialog& d) { Type(d, "key", "FFFFFFFFFFF"); }, "密钥必须为12位！"},
      {"thirteen characters", [](QDialog& d) { Type(d, "key", "FFFFFFFFFFFFF"); }, "密钥必须为12位！"},
      {"a letter beyond F", [](QDialog& d) { Type(d, "key", "FFFFFFFFFFFG"); }, "密钥必须为HEX字符！"},
      {"a blank", [](QDialog& d) { Type(d, "key", "FFFFFF FFFFF"); }, "密钥必须为HEX字符！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages.shown.clear();
    auto dialog = OpenService();
    // Selects a device, so that the spoiled setting is the one thing OK can object to. The last
    // two keys are twelve characters long, blank included, and therefore get past the length check
    // to the one for hex digits.
    Click(*dialog, "enumDevices");
    c.spoil(*dialog);
    Click(*dialog, "ok");
    EXPECT_EQ(messages.shown, (std::vector<std::string>{c.shown}));
    EXPECT_TRUE(IsOpen(*dialog));
    EXPECT_EQ(Bytes(), "");
  }
}

// Chooses the value other than the default wherever there are two, so a key written from the wrong
// button would show: iso15693 gives Mode 1 and keyB gives KeyType 1. 255 is the highest chip
// position accepted.
TEST_F(DascomEditor, ANewServicePortIsNamedByTheTimeAndGetsEveryKeyInOrder) {
  auto dialog = OpenService();
  dialog->SetTimeSource([] { return kNewYear; });
  Click(*dialog, "enumDevices");
  TypeChipPosition(*dialog, "255");
  Click(*dialog, "iso15693");
  Click(*dialog, "keyB");
  Type(*dialog, "key", "abcdef012345");  // lower case is kept
  Type(*dialog, "note", "仓库 A");
  Click(*dialog, "ok");
  ASSERT_EQ(dialog->result(), QDialog::Accepted) << testing::PrintToString(messages.shown);
  const std::vector<IniSection> sections = Sections();
  ASSERT_EQ(sections.size(), 1u);
  EXPECT_EQ(sections[0].name, StampedName("DASCOM", kNewYear));
  // Name and Backlog come first in a new section of the shared file; the print settings editor
  // does not write them.
  EXPECT_EQ(sections[0].keys, (KeyList{{"Name", "--"},
                                       {"Backlog", "10"},
                                       {"Type", "DASCOM"},
                                       {"Device", "USB001"},
                                       {"Cpu", "255"},
                                       {"Mode", "1"},
                                       {"KeyType", "1"},
                                       {"Key", "abcdef012345"},
                                       {"Note", "仓库 A"}}));
  EXPECT_EQ(ModeOf(path), 0640u);  // the service's user reads it too
}

// Covers two situations: adding a section to an existing file, whose other section must survive,
// and creating the file when there is none.
TEST_F(DascomEditor, ANewPrintSettingsPortGetsTheTypeKeysOnlyInAFileForItsOwner) {
  dir.Write("KestLanPrint.ini", "[DEFAULT]\nPrintPort=LPT1\n");
  chmod(printSettings.c_str(), 0600);
  {
    auto dialog = OpenPrintSettings();
    dialog->SetTimeSource([] { return kNewYear; });
    Click(*dialog, "enumDevices");
    Click(*dialog, "ok");
    ASSERT_EQ(dialog->result(), QDialog::Accepted) << testing::PrintToString(messages.shown);
  }
  const std::vector<IniSection> sections = ReadIni(dir.Read("KestLanPrint.ini"));
  ASSERT_EQ(SectionNames(sections), (std::vector<std::string>{"DEFAULT", StampedName("DASCOM", kNewYear)}));
  EXPECT_EQ(sections[1].keys, (KeyList{{"Type", "DASCOM"},
                                       {"Device", "USB001"},
                                       {"Cpu", "25"},
                                       {"Mode", "0"},
                                       {"KeyType", "0"},
                                       {"Key", "FFFFFFFFFFFF"},
                                       {"Note", ""}}));
  EXPECT_EQ(Bytes(), "");  // the shared file is not touched

  // The mode checked below must come from the editor: with the old file in place, the earlier
  // chmod could account for it.
  std::remove(printSettings.c_str());
  auto dialog = OpenPrintSettings();
  Click(*dialog, "enumDevices");
  Click(*dialog, "ok");
  ASSERT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(ModeOf(printSettings), 0600u);  // it holds the sector key
}

// A save without changes must reproduce both files byte for byte. That covers the two backslashes
// in the device name, the order of the keys and, in the shared file, the Enable key that the
// editor does not show.
TEST_F(DascomEditor, AStoredSectionIsShownAndStoredAgainWithoutEnumerating) {
  const std::string stored =
      "[DASCOM1]\nName=RFID\nBacklog=10\nType=DASCOM\nDevice=USB\\\\DS-7500\nCpu=40\nMode=1\nKeyType=1\n"
      "Key=A0A1A2A3A4A5\nNote=前台\nEnable=1\n";
  const std::string printSettingsText = "[DASCOM1]\nType=DASCOM\nDevice=USB\\\\DS-7500\nCpu=40\nMode=1\nKeyType=1\n"
                                        "Key=A0A1A2A3A4A5\nNote=前台\n";
  Store(stored);
  dir.Write("KestLanPrint.ini", printSettingsText);
  for (const bool shared : {true, false}) {
    SCOPED_TRACE(shared);
    std::unique_ptr<QDialog> dialog;
    if (shared) dialog = OpenService(u"DASCOM1");
    else dialog = OpenPrintSettings(u"DASCOM1");
    // The stored device becomes an entry of its own, which is enough for OK to accept it although
    // the kit was not asked for its list.
    EXPECT_EQ(Entries(Child<QComboBox>(*dialog, "device")), (std::vector<std::string>{"USB\\\\DS-7500"}));
    EXPECT_EQ(Child<QComboBox>(*dialog, "device").currentIndex(), 0);
    EXPECT_FALSE(Enabled(*dialog, "connectDevice"));  // connecting still needs an enumeration
    EXPECT_EQ(Child<QSpinBox>(*dialog, "cpu").value(), 40);
    EXPECT_TRUE(Child<QRadioButton>(*dialog, "iso15693").isChecked());
    EXPECT_TRUE(Child<QRadioButton>(*dialog, "keyB").isChecked());
    EXPECT_EQ(Child<QLineEdit>(*dialog, "note").text().toStdString(), "前台");
    Click(*dialog, "ok");
    ASSERT_EQ(dialog->result(), QDialog::Accepted) << testing::PrintToString(messages.shown);
  }
  // Compared after both rounds, so the print settings editor is also shown to leave the shared
  // file alone.
  EXPECT_EQ(Bytes(), stored);
  EXPECT_EQ(dir.Read("KestLanPrint.ini"), printSettingsText);
}

// The section name is taken from the clock at the first attempt and kept for the retry.
TEST_F(DascomEditor, AFailedSaveIsReportedAndTheRetryWritesTheSameSection) {
  auto dialog = OpenService();
  int64_t now = kNewYear;
  // The clock moves on at each call: a name made anew for the second OK would carry kNewYear + 1
  // and fail the comparison below.
  dialog->SetTimeSource([&] { return now++; });
  Click(*dialog, "enumDevices");
  {
    // Makes the save fail for this block; the second OK follows after the guard has gone out of
    // scope.
    ReadOnlyFolder readOnly(dir.path());
    Click(*dialog, "ok");
  }
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"保存失败！"}));
  EXPECT_TRUE(IsOpen(*dialog));
  Click(*dialog, "ok");
  ASSERT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(SectionNames(Sections()), (std::vector<std::string>{StampedName("DASCOM", kNewYear)}));
  // Name, Backlog and the seven type keys: the retry writes the complete section, not a remainder.
  EXPECT_EQ(Keys(StampedName("DASCOM", kNewYear)).size(), 9u);
}

// Closing the window and releasing the kit are separate steps. After Cancel the kit is still
// loaded and no clear call has been made; both the clear and the de-initialisation happen when the
// dialog object is destroyed.
TEST_F(DascomEditor, CancelAfterConnectingStoresNothingAndTheKitIsReleasedWithTheDialog) {
  Store("[DASCOM1]\nType=DASCOM\nDevice=USB001\n");
  {
    auto dialog = OpenService(u"DASCOM1");
    Connect(*dialog);
    Click(*dialog, "cancel");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(Binding().loaded());
    EXPECT_EQ(kit.Counts(), "1 0 0 1 0");
  }
  EXPECT_EQ(kit.Counts(), "1 1 1 1 0");  // deselected, de-initialised
  EXPECT_FALSE(Binding().loaded());
  EXPECT_EQ(Bytes(), "[DASCOM1]\nType=DASCOM\nDevice=USB001\n");
}

// The binding is initialised by the first editor and de-initialised when the last one goes. Each
// editor clears the device when it is destroyed, so the clear count grows to 2 while the
// de-initialisation count stays at 0 until the second one is gone.
TEST_F(DascomEditor, BothEditorsShareOneLoadOfTheKit) {
  auto service = OpenService();
  {
    auto printSettingsEditor = OpenPrintSettings();
    EXPECT_EQ(kit.Counts(), "1 0 0 0 0");
  }
  EXPECT_TRUE(Binding().loaded());  // the other editor still uses it
  EXPECT_EQ(kit.Counts(), "1 0 1 0 0");  // the printer was deselected
  service.reset();
  EXPECT_FALSE(Binding().loaded());
  EXPECT_EQ(kit.Counts(), "1 1 2 0 0");
  // The next editor loads the kit again.
  auto again = OpenPrintSettings();
  EXPECT_TRUE(Binding().loaded());
  EXPECT_EQ(kit.Counts(), "2 1 2 0 0");
}

// Three ways to fail: no such library, a library without the needed entry, and an initialisation
// that returns 3. The first two share a message, whose library name is fixed and not the one that
// was tried.
TEST_F(DascomEditor, WithoutTheKitEitherEditorSaysWhyAndCloses) {
  struct Case {
    const char* library;
    int initResult;
    const char* shown;
  } cases[] = {
      {"libNoSuchThermalKit.so", 0, "libDSThermal.so load failed\r\n"},
      {KEST_FAKE_DASCOM_WITHOUT_ENTRY, 0, "libDSThermal.so load failed\r\n"},
      {KEST_FAKE_DASCOM, 3, "ThermalLibInit failed\r\n"},
  };
  for (const Case& c : cases) {
    for (const bool shared : {true, false}) {
      SCOPED_TRACE(std::string(c.library) + (shared ? " service" : " print settings"));
      messages.shown.clear();
      kest::test::FakeDascom other(c.library);
      other.SetInitResult(c.initResult);
      std::unique_ptr<QDialog> dialog;
      if (shared) dialog = std::make_unique<TEditDascomDlg>(u"", messages);
      else dialog = std::make_unique<CEditDascomDlg>(u"", printSettings, messages);
      // The message is already there after construction, before the dialog runs.
      EXPECT_EQ(messages.shown, (std::vector<std::string>{c.shown}));
      // Without this a dialog that failed to close would block exec for good. Accepting it after
      // three seconds gives a result other than Rejected, so the test fails instead of hanging.
      // The dialog is the timer's context object, so destroying it cancels the call.
      QTimer::singleShot(3000, dialog.get(), &QDialog::accept);  // should it stay open
      EXPECT_EQ(dialog->exec(), QDialog::Rejected);
      EXPECT_FALSE(Binding().loaded());
      dialog.reset();
      other.SetInitResult(0);
    }
  }
  EXPECT_EQ(Bytes(), "");
}

// Saves a picture of each editor for the eye: the service editor connected and after a UID
// request, the print settings editor as a new port opens.
TEST_F(DascomEditor, LooksRight) {
  Store("[DASCOM1]\nType=DASCOM\nDevice=USB001\nCpu=30\nKey=FFFFFFFFFFFF\nNote=仓库\n");
  auto service = OpenService(u"DASCOM1");
  Connect(*service);
  Click(*service, "getUid");
  SaveScreenshot(*service, "dascom_service");
  service.reset();
  auto printSettingsEditor = OpenPrintSettings();
  SaveScreenshot(*printSettingsEditor, "dascom_print_settings");
}

}  // namespace
}  // namespace gui_test
