/*
 * Checks a store that keeps named text and binary values in one file. Values are written through a
 * store object and read back through the same or a second one, or the file is compared byte for
 * byte, so the tests cover both the interface and the format on disk. Further tests guard what a
 * rewrite must keep: other values, lines it cannot interpret, the file's owner and its mode apart
 * from access for everyone. A write that cannot be done must leave the earlier content readable.
 */
#include "platform/registry/registry_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace kest::registry {
namespace {

TEST(RegistryStore, ValuesRoundTripWithTheirTypes) {
  test::TempDir dir;
  Store store(dir.File("KestPrintService.reg"));
  std::u16string text;
  std::string bytes;
  EXPECT_FALSE(store.ReadString(u"ServiceId", text));  // no store yet

  // The length is given because the first byte is zero and would end a plain C string. The bytes
  // include line ends and "%41", which would come back changed if the store did not escape them.
  const std::string blob("\0\n\r %41 end\xFF", 12);
  ASSERT_TRUE(store.WriteString(u"ServiceId", u"AB-12 打印\n%"));
  ASSERT_TRUE(store.WriteBinary(u"Office Printer", blob));
  ASSERT_TRUE(store.WriteBinary(u"标签机 1", ""));

  EXPECT_TRUE(store.ReadString(u"serviceid", text));  // names without regard to case
  EXPECT_EQ(text, u"AB-12 打印\n%");
  EXPECT_TRUE(store.ReadBinary(u"OFFICE printer", bytes));
  EXPECT_EQ(bytes, blob);
  EXPECT_TRUE(store.ReadBinary(u"标签机 1", bytes));
  EXPECT_EQ(bytes, "");
  // A value is found under its name and its type together; asking for the other type fails instead
  // of converting.
  EXPECT_FALSE(store.ReadBinary(u"ServiceId", bytes));  // the other type
  EXPECT_FALSE(store.ReadString(u"Office Printer", text));
  EXPECT_FALSE(store.WriteString(u"", u"x"));

  // Replacing keeps the other values; a second store object sees the same file.
  ASSERT_TRUE(store.WriteBinary(u"office printer", "new"));
  Store other(dir.File("KestPrintService.reg"));
  EXPECT_TRUE(other.ReadBinary(u"Office Printer", bytes));
  EXPECT_EQ(bytes, "new");
  EXPECT_TRUE(other.ReadString(u"ServiceId", text));
}

TEST(RegistryStore, PrinterNamesNeverBecomePaths) {
  test::TempDir dir;
  std::filesystem::create_directory(dir.File("store"));
  Store store(dir.File("store/KestPrintService.reg"));
  // A name is data inside the file, so separators and dots in it must not choose where something
  // is written.
  for (const char16_t* name : {u"../evil", u"/tmp/x", u"a/b", u"..", u"%2e%2e"})
    ASSERT_TRUE(store.WriteBinary(name, "x"));
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.File("store")))
    files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  // Five names were written, yet the folder holds just the store and its lock file. Sorting comes
  // first because a directory listing has no fixed order.
  EXPECT_EQ(files, (std::vector<std::string>{"KestPrintService.reg", "KestPrintService.reg.lock"}));
  EXPECT_FALSE(std::filesystem::exists(dir.File("evil")));
  std::string bytes;
  // Finds the entry written as "%2e%2e", because names compare without regard to case, and the
  // percent signs are ordinary characters of the name.
  EXPECT_TRUE(store.ReadBinary(u"%2E%2E", bytes));  // stored as given, not decoded
  EXPECT_FALSE(store.ReadBinary(u"..%2f", bytes));
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(RegistryStore, ReadableByItsGroupNeverByEveryone) {
  test::TempDir dir;
  const std::string path = dir.File("r.reg");
  Store store(path);
  // Lifts the process mask, so that 0640 is shown to be the store's own choice.
  const mode_t old = umask(0);
  ASSERT_TRUE(store.WriteString(u"ServiceId", u"x"));
  umask(old);
  EXPECT_EQ(ModeOf(path), 0640u);
  // A mode the administrator chose is kept, less what it gives everyone.
  chmod(path.c_str(), 0664);
  ASSERT_TRUE(store.WriteString(u"ServiceId", u"y"));
  // From 0664 the read bit for others goes and the group's write bit stays.
  EXPECT_EQ(ModeOf(path), 0660u);
}

TEST(RegistryStore, ARewriteKeepsTheOwnerAndGroupOfTheStore) {
  if (geteuid() != 0) GTEST_SKIP() << "only root gives a file to another user";
  test::TempDir dir;
  const std::string path = dir.File("r.reg");
  Store store(path);
  ASSERT_TRUE(store.WriteString(u"ServiceId", u"x"));
  // A store a desktop user made, rewritten by the service running as root.
  ASSERT_EQ(chown(path.c_str(), 4321, 4322), 0);
  // If the rewrite puts a new file in place of the old one, that file starts out as root's. Owner
  // and group have to be carried over, or the user who made the store could lose access to it.
  ASSERT_TRUE(store.WriteString(u"ServiceId", u"y"));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 4322u);
  std::u16string value;
  EXPECT_TRUE(store.ReadString(u"ServiceId", value));
  EXPECT_EQ(value, u"y");
}

TEST(RegistryStore, ForeignOrBrokenFilesAreKept) {
  test::TempDir dir;
  // The first line is not the header that marks a store, so the file is neither read nor written,
  // although its second line looks like a value.
  const std::string foreign = dir.Write("foreign.reg", "not a store\nS ServiceId x\n");
  Store store(foreign);
  std::u16string text;
  EXPECT_FALSE(store.ReadString(u"ServiceId", text));
  EXPECT_FALSE(store.WriteString(u"ServiceId", u"y"));
  EXPECT_EQ(dir.Read("foreign.reg"), "not a store\nS ServiceId x\n");

  // Lines a store of ours does not understand survive a rewrite.
  const std::string path = dir.Write("ours.reg", "KestRegistry 1\nS ServiceId abc\nX future line\nS bad%zz x\n");
  Store ours(path);
  EXPECT_TRUE(ours.ReadString(u"ServiceId", text));
  EXPECT_EQ(text, u"abc");
  ASSERT_TRUE(ours.WriteString(u"ServiceId", u"def"));
  // Just the ServiceId line differs. The unknown type "X" and the name with the invalid escape
  // "%zz" stay as they were, in their old places.
  EXPECT_EQ(dir.Read("ours.reg"), "KestRegistry 1\nS ServiceId def\nX future line\nS bad%zz x\n");
}

TEST(RegistryStore, WriteStringUnlessKeepsAUsableValue) {
  test::TempDir dir;
  Store store(dir.File("r.reg"));
  // The test is applied to the value already in the store: if it passes, the new value is dropped.
  // Either way the last argument receives the value that is in the store afterwards.
  const auto nonEmpty = [](const std::u16string& s) { return !s.empty(); };
  std::u16string stored;
  ASSERT_TRUE(store.WriteStringUnless(u"ServiceId", u"first", nonEmpty, stored));
  EXPECT_EQ(stored, u"first");
  ASSERT_TRUE(store.WriteStringUnless(u"ServiceId", u"second", nonEmpty, stored));
  EXPECT_EQ(stored, u"first");
  // An empty string is a stored value, but it fails the test above, so the next call replaces it.
  ASSERT_TRUE(store.WriteString(u"ServiceId", u""));
  ASSERT_TRUE(store.WriteStringUnless(u"SERVICEID", u"third", nonEmpty, stored));
  EXPECT_EQ(stored, u"third");
}

TEST(RegistryStore, SystemStoreLivesInTheProgramFolder) {
  const std::string path = SystemStorePath();
  // Resolves the link to the running program, so the expected folder does not depend on the
  // current one.
  const std::string folder = std::filesystem::canonical("/proc/self/exe").parent_path().string();
  EXPECT_EQ(path, folder + "/KestPrintService.reg");
}

TEST(RegistryStore, AWriteBeyondTheReadLimitIsRefusedAndLosesNothing) {
  test::TempDir dir;
  Store store(dir.File("r.reg"));
  ASSERT_TRUE(store.WriteString(u"ServiceId", u"ID-1"));
  // One such value fits below the read limit; the second would take the file to more than 18 MiB.
  const std::string nineMiB(size_t{9} << 20, 'x');
  ASSERT_TRUE(store.WriteBinary(u"Printer A", nineMiB));
  EXPECT_FALSE(store.WriteBinary(u"Printer B", nineMiB));
  std::u16string id;
  std::string bytes;
  EXPECT_TRUE(store.ReadString(u"ServiceId", id));
  EXPECT_EQ(id, u"ID-1");
  EXPECT_FALSE(store.ReadBinary(u"Printer B", bytes));
  // Replacing the large value shrinks the file again, which shows that the refused write did not
  // block later ones.
  ASSERT_TRUE(store.WriteBinary(u"Printer A", "small"));  // the store stays writable
  EXPECT_TRUE(store.ReadBinary(u"Printer A", bytes));
  EXPECT_EQ(bytes, "small");
}

TEST(RegistryStore, TemporaryFilesOfAKilledWriterAreRemoved) {
  test::TempDir dir;
  // The name follows the pattern of the store's temporary files: a dot, the store's name, a dot
  // and six characters. The next successful write clears it away.
  const std::string stale = dir.Write(".r.reg.Zx9Yw8", "KestRegistry 1\nS half");
  ASSERT_TRUE(Store(dir.File("r.reg")).WriteString(u"ServiceId", u"x"));
  EXPECT_FALSE(std::filesystem::exists(stale));
}

}  // namespace
}  // namespace kest::registry
