/*
 * Tests the stored service identifier and the saved printer settings, both kept in a registry file
 * whose path each test supplies from a temporary folder. An identifier is created on first use and
 * read back afterwards, even when two processes ask at once. Printer settings are stored as a
 * binary value under the printer's name and read back only if they carry the expected format line.
 * Results are compared with what the store itself holds, not just with what the functions return.
 */
#include "common/registry/registry_values.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "platform/codepage/codepage.h"
#include "platform/registry/registry_store.h"
#include "platform/spooler/printer_settings.h"
#include "tests/support/print_server_env.h"
#include "tests/support/private_print_server.h"
#include "tests/support/temp_dir.h"

namespace {

using kest::codepage::Utf16ToUtf8;

// 8-4-4-4-12 upper-case hex digits, version 4, variant 1.
bool LooksLikeServiceId(const std::u16string& id) {
  // The length is checked first, so that positions 14 and 19 below exist.
  if (id.size() != 36) return false;
  for (size_t i = 0; i < id.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    const char16_t c = id[i];
    // Catches both errors at once: a dash in the wrong place and another character where a dash
    // belongs.
    if (dash != (c == u'-')) return false;
    if (!dash && !((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))) return false;
  }
  // Position 14 is the version digit and position 19 the variant digit, which is 8, 9, A or B for
  // variant 1.
  return id[14] == u'4' && (id[19] == u'8' || id[19] == u'9' || id[19] == u'A' || id[19] == u'B');
}

TEST(ServiceId, NewIdentifiersAreRandomUpperCaseGuids) {
  std::set<std::u16string> seen;
  for (int i = 0; i < 50; ++i) {
    std::u16string id;
    ASSERT_TRUE(CreateServiceIdText(id));
    EXPECT_EQ(id.size(), 36u);
    EXPECT_TRUE(LooksLikeServiceId(id)) << Utf16ToUtf8(id);
    seen.insert(id);
  }
  // A set drops duplicates, so 50 entries mean that no identifier came twice.
  EXPECT_EQ(seen.size(), 50u);
}

TEST(ServiceId, CreatedOnceThenReadBack) {
  kest::test::TempDir dir;
  const std::string path = dir.File("KestPrintService.reg");
  std::u16string first;
  ASSERT_TRUE(GetOrCreateServiceId(first, path));
  EXPECT_TRUE(LooksLikeServiceId(first));
  std::u16string stored;
  // Read through the store directly, to show that the identifier was written and not only
  // returned.
  ASSERT_TRUE(kest::registry::Store(path).ReadString(u"ServiceId", stored));
  EXPECT_EQ(stored, first);
  std::u16string second;
  ASSERT_TRUE(GetOrCreateServiceId(second, path));
  EXPECT_EQ(second, first);
}

TEST(ServiceId, EmptyOrOverlongStoredIdentifierIsReplaced) {
  // Stored lengths from 1 to 129 are accepted; 0 and 130 lie just outside and lead to a new
  // identifier. Only the length decides, as the 129 letters B below are no identifier by form and
  // are still returned.
  for (const std::u16string& bad : {std::u16string(), std::u16string(130, u'A')}) {
    kest::test::TempDir dir;
    const std::string path = dir.File("r.reg");
    ASSERT_TRUE(kest::registry::Store(path).WriteString(u"ServiceId", bad));
    std::u16string id;
    ASSERT_TRUE(GetOrCreateServiceId(id, path));
    EXPECT_TRUE(LooksLikeServiceId(id));
  }
  kest::test::TempDir dir;  // 129 characters is still taken as it is
  const std::string path = dir.File("r.reg");
  ASSERT_TRUE(kest::registry::Store(path).WriteString(u"ServiceId", std::u16string(129, u'B')));
  std::u16string id;
  ASSERT_TRUE(GetOrCreateServiceId(id, path));
  EXPECT_EQ(id, std::u16string(129, u'B'));
}

TEST(ServiceId, UnwritableStoreLeavesTheOutputAlone) {
  kest::test::TempDir dir;
  std::u16string id = u"unchanged";
  EXPECT_FALSE(GetOrCreateServiceId(id, dir.File("no/such/folder/r.reg")));
  EXPECT_EQ(id, u"unchanged");
}

// Both programs asking for the first time at the same moment end up with one identifier.
TEST(ServiceId, TwoProcessesCreatingAtOnceAgree) {
  // Repeated because a single round may miss the moment in which both processes find no
  // identifier.
  for (int round = 0; round < 10; ++round) {
    kest::test::TempDir dir;
    const std::string path = dir.File("r.reg");
    // The child waits on the first pipe until the parent writes a byte, so both start at nearly
    // the same time. The second pipe brings the child's identifier back.
    int go[2];
    int answer[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(answer), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit on every path, so it runs no destructors or test code that
    // belong to the parent. The codes tell the failures apart: 1 for the identifier, 2 for the
    // start signal, 3 for the answer.
    if (child == 0) {
      char c;
      if (read(go[0], &c, 1) != 1) _exit(2);
      std::u16string id;
      if (!GetOrCreateServiceId(id, path)) _exit(1);
      const std::string utf8 = Utf16ToUtf8(id);
      _exit(write(answer[1], utf8.data(), utf8.size()) == static_cast<ssize_t>(utf8.size()) ? 0 : 3);
    }
    // With the parent's write end closed, the read below ends with 0 if the child exits without
    // answering, instead of waiting forever.
    close(answer[1]);
    ASSERT_EQ(write(go[1], "!", 1), 1);
    std::u16string mine;
    const bool created = GetOrCreateServiceId(mine, path);
    char buffer[64];
    const ssize_t n = read(answer[0], buffer, sizeof buffer);
    int status = 0;
    waitpid(child, &status, 0);
    // The child has been waited for and the pipes are closed before the first ASSERT that could
    // leave the test.
    for (int fd : {go[0], go[1], answer[0]}) close(fd);
    ASSERT_TRUE(created);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(n)), Utf16ToUtf8(mine)) << "round " << round;
    std::u16string stored;
    kest::registry::Store(path).ReadString(u"ServiceId", stored);
    // Agreeing with each other is not enough: the store must hold the same identifier, or a later
    // start would return another one.
    EXPECT_EQ(stored, mine);
  }
}

TEST(PrinterDevMode, NothingIsStoredWithoutThePrinter) {
  kest::test::TempDir dir;
  const std::string path = dir.File("r.reg");
  // Nothing answers at this address, so the settings of "Office" cannot be read. The 260-character
  // name and the empty name are refused as well.
  kest::test::RunWithPrintServer("127.0.0.1:" + std::to_string(kest::test::ClosedLocalPort()), [&] {
    EXPECT_FALSE(SavePrinterDevMode(u"Office", path));
    EXPECT_FALSE(SavePrinterDevMode(std::u16string(260, u'P'), path));
    EXPECT_FALSE(SavePrinterDevMode(u"", path));
  });
  std::string bytes;
  // A failed save must not leave a value behind under the printer's name.
  EXPECT_FALSE(kest::registry::Store(path).ReadBinary(u"Office", bytes));
}

TEST(PrinterDevMode, SavedSettingsReadBackWithOurFormatTag) {
  if (!kest::test::PrivatePrintServer::Installed()) GTEST_SKIP() << kest::test::PrivatePrintServer::kNotInstalled;
  kest::test::PrivatePrintServer server;
  std::string whyNot;
  ASSERT_TRUE(server.Start(whyNot)) << whyNot;
  kest::test::TempDir dir;
  const std::string path = dir.File("r.reg");
  const std::u16string printer = kest::codepage::Utf8ToUtf16(kest::test::PrivatePrintServer::kPrinter);
  kest::test::RunWithPrintServer(server.address(), [&] {
    ASSERT_TRUE(SavePrinterDevMode(printer, path));
    kest::spooler::PrinterSettings current;
    // The settings are read again from the same server, and the stored bytes must parse to the
    // same options.
    ASSERT_TRUE(kest::spooler::ReadPrinterSettings(kest::test::PrivatePrintServer::kPrinter, current));
    std::string bytes;
    ASSERT_TRUE(kest::registry::Store(path).ReadBinary(printer, bytes));
    kest::spooler::PrinterSettings saved;
    ASSERT_TRUE(kest::spooler::ParsePrinterSettings(bytes, saved));
    EXPECT_EQ(saved.options, current.options);
    // Without this, two empty option lists would pass as equal.
    EXPECT_FALSE(saved.options.empty());
  });
}

TEST(PrinterDevMode, GivenSettingsAreSavedAndOnlyOurFormatReadsBack) {
  kest::test::TempDir dir;
  const std::string path = dir.File("r.reg");
  kest::spooler::PrinterSettings read;
  EXPECT_FALSE(ReadSavedPrinterSettings(u"标签机", path, read));  // no store yet

  kest::spooler::PrinterSettings chosen;
  // The space and the line feed in the last value check that such characters survive a format that
  // itself starts with a text line.
  chosen.options = {{"media", "na_index-4x6_4x6in"}, {"orientation-requested", "4"}, {"Darkness", "a b\nc"}};
  ASSERT_TRUE(SavePrinterSettings(u"标签机", chosen, path));
  ASSERT_TRUE(ReadSavedPrinterSettings(u"标签机", path, read));
  EXPECT_EQ(read.options, chosen.options);
  std::string bytes;
  ASSERT_TRUE(kest::registry::Store(path).ReadBinary(u"标签机", bytes));
  EXPECT_TRUE(bytes.starts_with("KestPrinterSettings 1\n"));

  // A value without the format line is present in the store but is refused, and the settings read
  // earlier stay as they were.
  ASSERT_TRUE(kest::registry::Store(path).WriteBinary(u"Old", "\x01\x02driver block"));
  EXPECT_FALSE(ReadSavedPrinterSettings(u"Old", path, read));
  EXPECT_FALSE(SavePrinterSettings(std::u16string(260, u'P'), chosen, path));
  EXPECT_FALSE(SavePrinterSettings(u"", chosen, path));
  EXPECT_EQ(read.options, chosen.options);  // untouched by the refusals
}

}  // namespace
