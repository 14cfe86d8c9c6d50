/*
 * Exercises reading and writing of INI files through a small wrapper that holds a path and two
 * factors. Each test writes a file into a temporary folder, or leaves it out, and checks both the
 * returned character count and the text or names handed back. The factors set the size of the
 * section list buffer, so changing them between calls changes where the list is cut.
 */
#include "common/ini/ini_file.h"

#include <gtest/gtest.h>

#include "platform/codepage/codepage.h"
#include "tests/support/temp_dir.h"

namespace {

std::u16string Wide(const std::string& utf8) { return kest::codepage::Utf8ToUtf16(utf8); }

TEST(IniFile, ConstructorsSetPathAndFactors) {
  CIniFile empty;
  EXPECT_TRUE(empty.path.empty());
  EXPECT_EQ(empty.sectionSlots, 512);
  EXPECT_EQ(empty.slotLength, 33);
  // A null path behaves like the default constructor and leaves the path empty.
  CIniFile null(nullptr);
  EXPECT_TRUE(null.path.empty());
  CIniFile named(u"/x/KestLanPrintService.ini");
  EXPECT_EQ(named.path, u"/x/KestLanPrintService.ini");
  EXPECT_EQ(named.slotLength, 33);
}

TEST(IniFile, ListsSectionsAndReadsValues) {
  kest::test::TempDir dir;
  const std::string path = dir.Write("KestLanPrintService.ini",
                                     "[Server]\nIPAddr=192.168.1.2\n[HttpService]\nPort=9100\n[LPT1]\nLong=" +
                                         std::string(300, 'a') + "\n");
  CIniFile ini(Wide(path).c_str());
  std::vector<std::u16string> names{u"stale"};
  // The count includes one terminator for each name: 6 + 1, 11 + 1 and 4 + 1.
  EXPECT_EQ(ini.GetSectionNames(names), 7 + 12 + 5);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Server", u"HttpService", u"LPT1"}));

  std::u16string value;
  // Section and key are found whatever their case. The count is the length of the value without a
  // terminator.
  EXPECT_EQ(ini.ReadString(u"server", u"ipaddr", value), 11);
  EXPECT_EQ(value, u"192.168.1.2");
  // A value is cut at 259 characters, here from 300.
  EXPECT_EQ(ini.ReadString(u"LPT1", u"Long", value), 259);
  EXPECT_EQ(value, std::u16string(259, u'a'));
  EXPECT_EQ(ini.ReadString(u"LPT1", u"Missing", value), 0);
  EXPECT_EQ(value, u"");
}

TEST(IniFile, ReadStringEndsAtAnEmbeddedNul) {
  kest::test::TempDir dir;
  // The explicit length of 30 keeps the NUL and the text after it, since a plain literal would end
  // at the NUL. The count of 13 is 8 for the address, 1 for the NUL and 4 for "junk".
  const std::string path = dir.Write("a.ini", std::string("[Server]\nIPAddr=10.0.0.1\0junk\n", 30));
  CIniFile ini(Wide(path).c_str());
  std::u16string value;
  EXPECT_EQ(ini.ReadString(u"Server", u"IPAddr", value), 13);  // what the profile function copied
  EXPECT_EQ(value, u"10.0.0.1");
}

TEST(IniFile, SectionListIsBoundByTheFactors) {
  kest::test::TempDir dir;
  std::string text;
  for (int i = 0; i < 600; ++i) text += "[S" + std::to_string(1000 + i) + "]\n";  // 5 characters each
  const std::string path = dir.Write("a.ini", text);
  CIniFile ini(Wide(path).c_str());
  ini.sectionSlots = 10;
  ini.slotLength = 6;  // 61 characters: ten names fill 60, the list terminator the last one
  std::vector<std::u16string> names;
  EXPECT_EQ(ini.GetSectionNames(names), 61 - 2);  // the list was cut
  ASSERT_EQ(names.size(), 10u);
  EXPECT_EQ(names.back(), u"S1009");
  ini.slotLength = 7;  // 71 characters: eleven names and a cut twelfth
  // The buffer holds 10 * 7 + 1 characters. Eleven names take 66, and the last 5 hold "S10" and
  // two terminators, so "S1011" is cut.
  EXPECT_EQ(ini.GetSectionNames(names), 71 - 2);
  ASSERT_EQ(names.size(), 12u);
  EXPECT_EQ(names.back(), u"S10");
  ini.sectionSlots = 512;
  ini.slotLength = 33;
  // Here 512 * 33 + 1 = 16897 characters are room enough for the whole list, and the count is no
  // longer the buffer size less 2.
  EXPECT_EQ(ini.GetSectionNames(names), 600 * 6);
  EXPECT_EQ(names.size(), 600u);
}

TEST(IniFile, MissingFileReadsEmpty) {
  kest::test::TempDir dir;
  CIniFile ini(Wide(dir.File("none.ini")).c_str());
  std::vector<std::u16string> names{u"stale"};
  EXPECT_EQ(ini.GetSectionNames(names), 0);
  EXPECT_TRUE(names.empty());
  std::u16string value = u"stale";
  EXPECT_EQ(ini.ReadString(u"Server", u"IPAddr", value), 0);
  EXPECT_EQ(value, u"");
}

TEST(IniFile, WriteIntWritesPlainDecimal) {
  kest::test::TempDir dir;
  CIniFile ini(Wide(dir.File("a.ini")).c_str());
  EXPECT_NE(ini.WriteInt(u"Server", u"LogLevel", -5), 0);
  EXPECT_NE(ini.WriteInt(u"Server", u"Interval", 0), 0);
  EXPECT_NE(ini.WriteInt(u"Server", u"SockPort", 19200), 0);
  EXPECT_EQ(dir.Read("a.ini"), "[Server]\nLogLevel=-5\nInterval=0\nSockPort=19200\n");
  // The folder does not exist, so the write fails and returns 0; success is any other value.
  CIniFile unwritable(Wide(dir.File("no/such/folder.ini")).c_str());
  EXPECT_EQ(unwritable.WriteInt(u"Server", u"LogLevel", 1), 0);
}

}  // namespace
