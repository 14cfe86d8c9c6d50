/*
 * Checks how the shared ini file is read, created and extended by the helpers the dialogs use. The
 * AppIni helpers take no path; the file they reach is the fixture's, which the tests fill with
 * Store and read back raw through Keys, Sections and Bytes. That way a value the helpers trim or
 * convert can be compared with what really stands in the file. The last tests cover the
 * first-start sections, the permissions and the names of new sections.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "gui/config/app_ini.h"
#include "gui/config/first_start_defaults.h"
#include "gui/config/new_section_name.h"
#include "platform/clock/clock.h"
#include "tests/gui/dialog_fixture.h"

namespace gui_test {
namespace {

using namespace kest::gui;
using SharedConfigFile = SharedFileTest;

mode_t ModeOf(const std::string& file) {
  struct stat st {};
  EXPECT_EQ(stat(file.c_str(), &st), 0) << file;
  // Keeps the nine permission bits and drops the file type, so the result compares directly with a
  // value such as 0640.
  return st.st_mode & 0777;
}

TEST(SharedConfigPath, IsTheServiceFileInTheFolder) {
  EXPECT_EQ(SharedConfigPathIn("/opt/kest"), "/opt/kest/KestLanPrintService.ini");
}

TEST_F(SharedConfigFile, HelpersReadWriteAndListTheSections) {
  // The stale values show that both outputs are cleared even when there is no file to read.
  std::vector<std::u16string> names{u"stale"};
  std::u16string text = u"stale";
  EXPECT_FALSE(AppIniExists());
  EXPECT_EQ(AppIniSectionNames(names), 0);
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(AppIniReadString(u"Server", u"IPAddr", text), 0);
  EXPECT_EQ(text, u"");
  EXPECT_EQ(AppIniReadInt(u"Server", u"DataPort", 19000), 19000);

  Store("[Server]\r\nServiceName=  标签打印 \r\nDataPort=18000x\r\n[HttpService]\r\nPort=9100\r\n[usb1]\r\nHand=made\r\n");
  EXPECT_TRUE(AppIniExists());
  // 6 + 1 for Server, 11 + 1 for HttpService and 4 + 1 for usb1 make 24.
  EXPECT_EQ(AppIniSectionNames(names), 24);  // each name with its terminator
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Server", u"HttpService", u"usb1"}));
  // Section and key are found whatever their case, and the 4 is the length after the blanks around
  // the value are trimmed.
  EXPECT_EQ(AppIniReadString(u"server", u"servicename", text), 4);
  EXPECT_EQ(text, u"标签打印");
  // The leading digits count and the "x" ends the number; the default is not used, as the key
  // exists.
  EXPECT_EQ(AppIniReadInt(u"Server", u"DataPort", 19000), 18000);

  // USB1 matches the section [usb1], so the key joins it and no second section appears.
  ASSERT_NE(AppIniWriteInt(u"USB1", u"Backlog", -12), 0);
  ASSERT_NE(AppIniWriteString(u"LPT1", u"Name", u"前台"), 0);
  EXPECT_EQ(Keys("usb1"), (KeyList{{"Hand", "made"}, {"Backlog", "-12"}}));
  EXPECT_EQ(Keys("LPT1"), (KeyList{{"Name", "前台"}}));
  EXPECT_EQ(Keys("Server"), (KeyList{{"ServiceName", "  标签打印 "}, {"DataPort", "18000x"}}));
}

TEST_F(SharedConfigFile, AFolderInItsPlaceIsNoFileAndCannotBeWritten) {
  std::filesystem::create_directory(path);
  EXPECT_FALSE(AppIniExists());
  EXPECT_EQ(AppIniWriteInt(u"LPT1", u"Enable", 1), 0);
  EXPECT_FALSE(WriteFirstStartPortSections());
}

TEST_F(SharedConfigFile, FirstStartWritesTheSevenPortSectionsOnce) {
  ASSERT_TRUE(WriteFirstStartPortSections());
  const std::vector<IniSection> sections = Sections();
  EXPECT_EQ(SectionNames(sections),
            (std::vector<std::string>{"LPT1", "LPT2", "LPT3", "COM1", "COM2", "COM3", "COM4"}));
  const KeyList lpt{{"Enable", "0"}, {"Type", "LPT"}, {"Name", "--"}, {"Backlog", "10"}, {"TimeInterval", "90"}};
  EXPECT_EQ(KeysOf(sections, "LPT1"), lpt);
  EXPECT_EQ(KeysOf(sections, "LPT2"), lpt);
  EXPECT_EQ(KeysOf(sections, "LPT3"), (KeyList{{"Enable", "0"},
                                               {"Type", "LPT"},
                                               {"Name", "--"},
                                               {"Port", "31702"},
                                               {"Backlog", "10"},
                                               {"TimeInterval", "90"}}));
  for (const char* com : {"COM1", "COM2", "COM3", "COM4"}) {
    EXPECT_EQ(KeysOf(sections, com), (KeyList{{"Enable", "0"},
                                              {"Type", "COM"},
                                              {"Name", "--"},
                                              {"Backlog", "10"},
                                              {"Rate", "9600"},
                                              {"ByteSize", "8"},
                                              {"Parity", "0"},
                                              {"StopBits", "0"}}))
        << com;
  }

  // A file that is there, even one without port sections, is left as it is.
  Store("[Server]\nIPAddr=10.0.0.9\n");
  // Returns true without writing: the file's presence decides, not what it holds.
  ASSERT_TRUE(WriteFirstStartPortSections());
  EXPECT_EQ(Bytes(), "[Server]\nIPAddr=10.0.0.9\n");
}

TEST_F(SharedConfigFile, AFileTheGuiCreatesIsOwnerAndGroupReadableOnly) {
  // With a mask of 0 the mode comes from the creating code alone. The mask belongs to the whole
  // process, so it is put back before the check.
  const mode_t before = umask(0);
  ASSERT_NE(AppIniWriteString(u"DASCOM20240101000000", u"Key", u"A1B2C3D4E5F6"), 0);
  umask(before);
  EXPECT_EQ(ModeOf(path), 0640u);

  // A file that is already there keeps the permissions it has.
  chmod(path.c_str(), 0600);
  ASSERT_NE(AppIniWriteInt(u"LPT1", u"Enable", 1), 0);
  EXPECT_EQ(ModeOf(path), 0600u);
}

int64_t TimeOf(int year, int month, int day, int hour, int minute, int second) {
  kest::clock::LocalTime local;
  local.year = year;
  // The clock counts months from 0, so March is passed as 2.
  local.monthIndex = month - 1;
  local.day = day;
  local.hour = hour;
  local.minute = minute;
  local.second = second;
  int64_t time = 0;
  EXPECT_TRUE(kest::clock::FromLocalTime(local, time));
  return time;
}

TEST_F(SharedConfigFile, NewSectionNamesAreTheTypeAndTheLocalTimeMadeUnique) {
  // Built from local fields, so the expected name holds in whatever time zone the test runs.
  const int64_t time = TimeOf(2024, 3, 5, 14, 7, 9);
  EXPECT_EQ(NewSectionName(u"USB", time), u"USB20240305140709");
  EXPECT_EQ(NewSectionName(u"BAOBI", TimeOf(2031, 12, 31, 23, 59, 58)), u"BAOBI20311231235958");

  // A name already taken, in any case, gets the first free suffix.
  Store("[usb20240305140709]\nType=USB\n[USB20240305140709-3]\nType=USB\n");
  // The plain name is taken in lower case and -3 is taken too, but -2 is free: the first gap wins,
  // not the highest suffix plus one.
  EXPECT_EQ(NewSectionName(u"USB", time), u"USB20240305140709-2");
  Store("[usb20240305140709]\n[USB20240305140709-2]\n[USB20240305140709-3]\n");
  EXPECT_EQ(NewSectionName(u"USB", time), u"USB20240305140709-4");
  EXPECT_EQ(NewSectionName(u"BAOBI", time), u"BAOBI20240305140709");
}

}  // namespace
}  // namespace gui_test
