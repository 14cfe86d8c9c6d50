/*
 * Checks reading and writing of ini files through functions that take the path on each call, so
 * what one call leaves for the next is the file itself. The read tests put raw bytes in a file and
 * compare values, defaults, returned lengths and section lists. The write tests also compare the
 * resulting bytes, because a change has to leave neighbouring lines, line endings, encoding and
 * marks as they were. Others cover what surrounds a write: file modes, refused text, a folder
 * without write permission, a second process writing at the same time, the size limit and
 * left-over temporary files. Each test works in its own temporary folder.
 */
#include "platform/profile/profile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>

#include "tests/support/temp_dir.h"

namespace kest::profile {
namespace {

// Names recur in another case ("ipaddr", "[server]") so that the cases can tell which occurrence
// is used. A changed line here may alter the expectation of more than one case below.
const char kServerFile[] =
    "; shared settings\r\n"
    "[Server]\r\n"
    "  IPAddr =  10.0.0.5  \r\n"
    "ServiceName=\"  quoted  \"\r\n"
    "Single='x'\r\n"
    "Half=\"open\r\n"
    "Empty=\r\n"
    "Inline=7 ; not a comment\r\n"
    "NoEquals\r\n"
    "ipaddr=second wins never\r\n"
    "[ HttpService ]\r\n"
    "Port=9100\r\n"
    "[server]\r\n"
    "Extra=from duplicate\r\n";

TEST(ProfileRead, StringsFollowProfileRules) {
  test::TempDir dir;
  const std::string path = dir.Write("a.ini", kServerFile);
  struct Case {
    const char16_t* section;
    const char16_t* key;
    const char16_t* def;
    std::u16string expected;
  } cases[] = {
      {u"Server", u"IPAddr", u"", u"10.0.0.5"},           // key and value trimmed
      {u"SERVER", u"ipaddr", u"", u"10.0.0.5"},           // names without regard to case, first key wins
      {u"Server", u"ServiceName", u"", u"  quoted  "},    // matching quotes removed, inside kept
      {u"Server", u"Single", u"", u"x"},
      {u"Server", u"Half", u"", u"\"open"},               // unmatched quote stays
      {u"Server", u"Empty", u"dflt", u""},                // present but empty: not the default
      {u"Server", u"Inline", u"", u"7 ; not a comment"},  // no inline comments
      {u"Server", u"NoEquals", u"d", u"d"},
      {u"Server", u"Missing", u"def  ", u"def"},          // default loses trailing blanks
      {u"HttpService", u"Port", u"", u"9100"},            // section name trimmed
      {u"Server", u"Extra", u"none", u"none"},            // only the first section of a name counts
      {u"Nope", u"Port", u"", u""},
  };
  for (const Case& c : cases) {
    // Starts with text no case expects, so a call that leaves the output untouched fails, also
    // where the expected value is empty.
    std::u16string out = u"stale";
    const int n = ReadString(path, c.section, c.key, c.def, 260, out);
    // The key is narrowed unit by unit for the failure message, which works because the keys in
    // the table are ASCII.
    EXPECT_EQ(out, c.expected) << std::string(c.key, c.key + std::char_traits<char16_t>::length(c.key));
    EXPECT_EQ(n, static_cast<int>(c.expected.size()));
  }
}

TEST(ProfileRead, MissingFileAndFolderGiveDefaults) {
  test::TempDir dir;
  std::u16string out;
  EXPECT_EQ(ReadString(dir.File("none.ini"), u"S", u"K", u"", 260, out), 0);
  EXPECT_EQ(out, u"");
  // The returned 1 is the length of the default "x": a default counts like a value that was found.
  EXPECT_EQ(ReadString(dir.path(), u"S", u"K", u"x", 260, out), 1);  // a folder is not an ini file
  EXPECT_EQ(out, u"x");
  EXPECT_EQ(ReadInt(dir.File("none.ini"), u"S", u"K", 42), 42);
  std::vector<std::u16string> names{u"stale"};
  EXPECT_EQ(ReadSectionNames(dir.File("none.ini"), 100, names), 0);
  EXPECT_TRUE(names.empty());
}

TEST(ProfileRead, LongValueIsCutToTheBuffer) {
  test::TempDir dir;
  const std::string path = dir.Write("a.ini", "[S]\nK=" + std::string(300, 'v') + "\n");
  std::u16string out;
  // The size counts the terminator: of the 300 characters, 260 - 1 = 259 are returned.
  EXPECT_EQ(ReadString(path, u"S", u"K", u"", 260, out), 259);
  EXPECT_EQ(out, std::u16string(259, u'v'));
  // With no room even for a terminator the call returns 0 instead of computing a length of -1.
  EXPECT_EQ(ReadString(path, u"S", u"K", u"", 0, out), 0);
}

TEST(ProfileRead, IntegersParseLikeTheProfileFunction) {
  test::TempDir dir;
  // Digits are taken up to the first other character, so "12abc" gives 12 and "0x10" gives 0. The
  // value wraps at 32 bits: 4294967297 is 2^32 + 1 and reads as 1. Text without a number gives 0,
  // while an empty value or a missing key gives the default 99.
  const std::string path = dir.Write("a.ini",
                                     "[N]\nplain=19200\nneg=-5\nplus=+7\nlead=12abc\nspaced=  33  \n"
                                     "word=abc\nminus=-\nempty=\nquoted=\"8\"\nhex=0x10\nwrap=4294967297\n"
                                     "min=-2147483648\n");
  struct Case {
    const char16_t* key;
    int expected;
  } cases[] = {{u"plain", 19200}, {u"neg", -5},   {u"plus", 7},   {u"lead", 12},  {u"spaced", 33},
               {u"word", 0},      {u"minus", 0},  {u"empty", 99}, {u"quoted", 8}, {u"hex", 0},
               {u"wrap", 1},      {u"missing", 99}, {u"min", -2147483647 - 1}};
  for (const Case& c : cases)
    EXPECT_EQ(ReadInt(path, u"n", c.key, 99), c.expected)
        << std::string(c.key, c.key + std::char_traits<char16_t>::length(c.key));
}

TEST(ProfileRead, SectionNamesInFileOrderAndCutAtTheBuffer) {
  test::TempDir dir;
  const std::string path = dir.Write("a.ini", "[Server]\n[HttpService]\n[]\n[LPT1]\n[server]\n");
  std::vector<std::u16string> names;
  // Each name counts with its terminator: "Server" 6 + 1, "HttpService" 11 + 1, "LPT1" 4 + 1,
  // "server" 6 + 1, together 31. The section with an empty name is left out, and a repeated name
  // is listed again.
  EXPECT_EQ(ReadSectionNames(path, 1000, names), 7 + 12 + 5 + 7);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Server", u"HttpService", u"LPT1", u"server"}));
  // Room for "Server\0" and "Http" plus the list terminator: the second name is cut.
  EXPECT_EQ(ReadSectionNames(path, 7 + 5 + 1, names), 7 + 5 + 1 - 2);
  // Of the 13 units, "Server" and its terminator take 7, "Http" takes 4, and the last 2 end the
  // cut name and the list. That is why the call returns 13 - 2 = 11.
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Server", u"Http"}));
}

TEST(ProfileRead, Utf16LeFileWithMarkReads) {
  test::TempDir dir;
  const std::u16string text = u"[打印]\r\n名称=标签\r\n";
  std::string bytes = "\xFF\xFE";
  // Little endian puts the low byte first: U+6253 becomes 0x53, 0x62. The braces build a string of
  // exactly two characters, so a zero high byte, as in "[", is kept.
  for (char16_t c : text) bytes += std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  const std::string path = dir.Write("w.ini", bytes);
  std::u16string out;
  // The length is counted in UTF-16 units, not in the four bytes the value takes in the file.
  EXPECT_EQ(ReadString(path, u"打印", u"名称", u"", 260, out), 2);
  EXPECT_EQ(out, u"标签");

  // A write keeps the encoding and the mark.
  ASSERT_TRUE(WriteString(path, u"打印", u"Port", u"9"));
  std::string expected = "\xFF\xFE";
  for (char16_t c : std::u16string(u"[打印]\r\n名称=标签\r\nPort=9\r\n"))
    expected += std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  EXPECT_EQ(dir.Read("w.ini"), expected);
}

TEST(ProfileRead, Utf8MarkIsSkipped) {
  test::TempDir dir;
  const std::string path = dir.Write("a.ini", "\xEF\xBB\xBF[Server]\nIPAddr=1.2.3.4\n");
  std::vector<std::u16string> names;
  ReadSectionNames(path, 100, names);
  EXPECT_EQ(names, std::vector<std::u16string>{u"Server"});
  ASSERT_TRUE(WriteString(path, u"Server", u"IPAddr", u"5.6.7.8"));
  // If the mark were read as part of the first line, "[Server]" would not be found and the write
  // would add a second section instead of replacing the address.
  EXPECT_EQ(dir.Read("a.ini"), "\xEF\xBB\xBF[Server]\nIPAddr=5.6.7.8\n");
}

TEST(ProfileWrite, ChangesOnlyWhatItMust) {
  // An empty "before" stands for a file that does not exist yet. In the replace case the line
  // keeps its text up to and including "=", so "  ipaddr = old ; x" becomes "  ipaddr =new"; the
  // "; x" goes too, because it is part of the value. A section added to a file that has content is
  // set off by one blank line, after the last line has been given its missing line end.
  struct Case {
    const char* name;
    std::string before;
    const char16_t* section;
    const char16_t* key;
    const char16_t* value;
    std::string after;
  } cases[] = {
      {"new file", "", u"Server", u"Port", u"1", "[Server]\nPort=1\n"},
      {"replace in place keeps spelling, comments and order",
       "; top\r\n[Server]\r\n  ipaddr = old ; x\r\nPort=2\r\n\r\n[LPT1]\r\nEnable=1\r\n", u"SERVER", u"IPADDR",
       u"new", "; top\r\n[Server]\r\n  ipaddr =new\r\nPort=2\r\n\r\n[LPT1]\r\nEnable=1\r\n"},
      {"new key after the section's last key, before blank lines",
       "[A]\nx=1\n; note\n\n[B]\ny=2\n", u"a", u"z", u"3", "[A]\nx=1\nz=3\n; note\n\n[B]\ny=2\n"},
      {"new key in an empty section", "[A]\n[B]\n", u"A", u"k", u"v", "[A]\nk=v\n[B]\n"},
      {"new section at the end, unterminated last line", "[A]\nx=1", u"B", u"k", u"v",
       "[A]\nx=1\n\n[B]\nk=v\n"},
      {"line endings follow the file", "[A]\r\nx=1\r\n", u"B", u"k", u"-5", "[A]\r\nx=1\r\n\r\n[B]\r\nk=-5\r\n"},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    const std::string path = c.before.empty() ? dir.File("a.ini") : dir.Write("a.ini", c.before);
    ASSERT_TRUE(WriteString(path, c.section, c.key, c.value)) << c.name;
    EXPECT_EQ(dir.Read("a.ini"), c.after) << c.name;
    // Reads the value back through the caller's spelling of the names, which shows that writer and
    // reader pick the same section and key.
    std::u16string out;
    ReadString(path, c.section, c.key, u"", 260, out);
    EXPECT_EQ(out, c.value) << c.name;
  }
}

TEST(ProfileWrite, RefusesTextThatWouldChangeTheFileStructure) {
  test::TempDir dir;
  const std::string path = dir.Write("a.ini", "[A]\nx=1\n");
  // Written as it stands, this value would end its line and start a [Server] section of its own.
  EXPECT_FALSE(WriteString(path, u"A", u"x", u"1\n[Server]\nIPAddr=6.6.6.6"));
  // The reader would split this line at the first "=" and find the key "k" instead.
  EXPECT_FALSE(WriteString(path, u"A", u"k=v", u"1"));
  // A line that begins with "[" reads as a section header, and one that begins with ";" as a
  // comment, so neither can start a key.
  EXPECT_FALSE(WriteString(path, u"A", u"[k", u"1"));
  EXPECT_FALSE(WriteString(path, u"A", u";k", u"1"));
  EXPECT_FALSE(WriteString(path, u"A", u"", u"1"));
  EXPECT_FALSE(WriteString(path, u"A]", u"k", u"1"));
  EXPECT_FALSE(WriteString(path, u"A\r", u"k", u"1"));
  EXPECT_EQ(dir.Read("a.ini"), "[A]\nx=1\n");
}

TEST(ProfileWrite, AnEmptyPathIsRefusedAndLeavesNoFile) {
  test::TempDir dir;
  std::error_code ec;
  // The current folder belongs to the whole process. It is put back before the last check, so that
  // a failure there does not leave later tests in a folder that is about to go.
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path(), ec);
  ASSERT_FALSE(ec);
  EXPECT_FALSE(WriteString("", u"A", u"x", u"1"));
  // The folder was empty before the call, so a file made under a relative name, temporary ones
  // included, would show here.
  const bool empty = std::filesystem::is_empty(std::filesystem::current_path());
  std::filesystem::current_path(previous);
  EXPECT_TRUE(empty);
}

TEST(ProfileWrite, DeletesKeysAndEverySectionOfAName) {
  test::TempDir dir;
  const std::string path = dir.Write("a.ini", "[USB1]\nType=USB\nHand=made\n[LPT1]\nEnable=1\n[usb1]\nType=X\n");
  ASSERT_TRUE(DeleteKey(path, u"lpt1", u"ENABLE"));
  // The header of [LPT1] stays although its last key is gone; removing a key does not remove its
  // section.
  EXPECT_EQ(dir.Read("a.ini"), "[USB1]\nType=USB\nHand=made\n[LPT1]\n[usb1]\nType=X\n");
  ASSERT_TRUE(DeleteSection(path, u"Usb1"));
  // Both [USB1] and [usb1] go. Reading uses the first section of a name, so removing just that one
  // would bring the values of the second to light.
  EXPECT_EQ(dir.Read("a.ini"), "[LPT1]\n");
  // Deleting what is not there succeeds, since the wanted state is already reached, and a missing
  // file is not created for it.
  EXPECT_TRUE(DeleteSection(path, u"gone"));
  EXPECT_TRUE(DeleteKey(dir.File("none.ini"), u"A", u"B"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("none.ini")));
}

TEST(ProfileWrite, NewFilesAreTheOwnersOnlyAndExistingOnesKeepTheirModeLessEveryone) {
  test::TempDir dir;
  const auto mode = [](const std::string& file) {
    // Gives 0 when the file cannot be examined, which matches none of the expected modes.
    struct stat st {};
    return stat(file.c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
  };
  // With no mask in force, the modes seen below come from the writer and not from the environment
  // of the test run.
  const mode_t old = umask(0);
  ASSERT_TRUE(WriteString(dir.File("new.ini"), u"Server", u"AppSecret", u"0123456789ABCDEF"));
  // A writer may ask for another mode for the file it creates; one that exists is not changed by it.
  ASSERT_TRUE(WriteString(dir.File("shared.ini"), u"DASCOM1", u"Key", u"FFFFFFFFFFFF", fs::kGroupReadableFile));
  umask(old);
  EXPECT_EQ(mode(dir.File("new.ini")), 0600u);
  EXPECT_EQ(mode(dir.File("shared.ini")), 0640u);
  // Existing files lose just the bits for others: 0644 becomes 0640, and 0666 becomes 0660 with
  // the group's write bit kept.
  for (const auto& [before, after] : {std::pair{0640u, 0640u}, std::pair{0644u, 0640u}, std::pair{0666u, 0660u}}) {
    const std::string path = dir.Write("old.ini", "[A]\n");
    chmod(path.c_str(), before);
    ASSERT_TRUE(WriteString(path, u"A", u"k", u"1"));
    EXPECT_EQ(mode(path), after) << std::oct << before;
    // The mode argument applies to creation, so asking for an owner-only file here must not take
    // the group's access away.
    ASSERT_TRUE(WriteString(path, u"A", u"k", u"2", fs::kOwnerOnlyFile));
    EXPECT_EQ(mode(path), after) << std::oct << before;
  }
}

TEST(ProfileWrite, KeepsTheFileModeAndFailsInAReadOnlyFolder) {
  test::TempDir dir;
  const std::string path = dir.Write("a.ini", "[A]\n");
  chmod(path.c_str(), 0640);
  ASSERT_TRUE(WriteString(path, u"A", u"k", u"1"));
  struct stat st {};
  stat(path.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // A missing parent folder is an error; the writer does not create it.
  EXPECT_FALSE(WriteString(dir.File("missing/a.ini"), u"A", u"k", u"1"));
  if (geteuid() != 0) {  // root writes anywhere
    // The file itself stays writable to its owner at 0640, so it is the folder that makes the next
    // write fail. Write permission is given back afterwards so that the folder can be emptied.
    chmod(dir.path().c_str(), 0555);
    EXPECT_FALSE(WriteString(path, u"A", u"k", u"2"));
    chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(dir.Read("a.ini"), "[A]\nk=1\n");
  }
}

TEST(ProfileWrite, WritersInTwoProcessesLoseNothing) {
  test::TempDir dir;
  const std::string path = dir.File("shared.ini");
  constexpr int kKeys = 40;
  // From here two processes run the same loop on one file, each in its own section. Every write
  // has to keep what the other process added since the previous one; a writer working from an
  // older copy of the file would drop the other's keys.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  const char16_t* section = child == 0 ? u"Child" : u"Parent";
  bool allWritten = true;
  for (int i = 0; i < kKeys; ++i) {
    // The last character runs from "A" (i = 0) to "h" (i = 39) and passes "[" and "]" on the way,
    // which are accepted inside a key. From i = 32 the letters are lower case, so "Ka" meets the
    // entry of "KA" and rewrites it with the same value.
    const std::u16string key = u"K" + std::u16string(1, static_cast<char16_t>(u'A' + i));
    // The write stands first in the expression, so one failure does not skip the remaining writes.
    allWritten = WriteString(path, section, key, u"1") && allWritten;
  }
  // The child leaves without running destructors or the rest of the test program; otherwise it
  // would clean up the folder the parent still uses and report results twice.
  if (child == 0) _exit(allWritten ? 0 : 1);
  int status = 0;
  // The keys are checked after the child has ended, when both sections are complete.
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(allWritten);
  for (const char16_t* s : {u"Child", u"Parent"})
    for (int i = 0; i < kKeys; ++i)
      EXPECT_EQ(ReadInt(path, s, u"K" + std::u16string(1, static_cast<char16_t>(u'A' + i)), 0), 1);
}

// The readers refuse a file above 16 MiB; a write that would make one is refused instead, and the
// values already there still read.
TEST(ProfileWrite, AWriteBeyondTheReadLimitIsRefusedAndLosesNothing) {
  test::TempDir dir;
  const std::string path = dir.File("big.ini");
  // One value of 9 MiB stays below the limit of 16 MiB, two make 18 MiB and go beyond it.
  const std::u16string nineMiB(size_t{9} << 20, u'x');
  ASSERT_TRUE(WriteString(path, u"Server", u"ServiceId", u"ID-1"));
  ASSERT_TRUE(WriteString(path, u"Server", u"First", nineMiB));
  EXPECT_FALSE(WriteString(path, u"Server", u"Second", nineMiB));
  std::u16string out;
  EXPECT_EQ(ReadString(path, u"Server", u"ServiceId", u"", 260, out), 4);
  EXPECT_EQ(out, u"ID-1");
  // The refused key must have left no part of itself behind.
  EXPECT_EQ(ReadString(path, u"Server", u"Second", u"", 260, out), 0);
  ASSERT_TRUE(WriteString(path, u"Server", u"Small", u"7"));  // the store stays writable
  EXPECT_EQ(ReadInt(path, u"Server", u"Small", 0), 7);
}

TEST(ProfileWrite, TemporaryFilesOfAKilledWriterAreRemoved) {
  test::TempDir dir;
  // Left-over files are known by a dot, the target's name, another dot and six characters. The
  // second file has the same ending but belongs to "b.ini", whose writer may still be at work.
  const std::string stale = dir.Write(".a.ini.Ab12Cd", "[A]\nhalf");
  const std::string other = dir.Write(".b.ini.Ab12Cd", "another file's");
  ASSERT_TRUE(WriteString(dir.File("a.ini"), u"A", u"k", u"1"));
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(other));
}

}  // namespace
}  // namespace kest::profile
