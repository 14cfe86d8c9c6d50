/*
 * Tests the service log through real files in a temporary folder. Texts are queued if their level
 * allows; a flush then stamps them with the clock's time and appends them to the day's file, while
 * the error log is written without a queue. Tests move time by changing the clock's field, and
 * file names and stamps follow. A failed flush returns false and leaves the texts for the next
 * one.
 */
#include "service/log/service_log.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace kest::service {
namespace {

// The function it gives reads now through this, so later changes reach the log; the clock is
// therefore declared before the log and outlives it. Months count from 0: {2026, 0, 9} is
// 2026-01-09.
struct SettableClock {
  kest::clock::LocalTime now{2026, 0, 9, 8, 7, 6};
  LocalClock Function() {
    return [this] { return now; };
  }
};

TEST(ServiceLogTest, QueuesByLevelAndFlushesStampedLinesToTheDaysFile) {
  kest::test::TempDir dir;
  SettableClock clock;
  ServiceLog log(dir.path(), 4, clock.Function());
  log.LogText(kLogAlways, u"任务开始\r\n");
  log.LogText(kLogDataChannel, u"数据通道: 接收到5字节\r\n");  // above level 4: dropped
  // A level equal to the log's own is still taken, so three of the four texts are queued.
  log.LogText(4, u"no line break");
  log.LogText(kLogAlways, u"next\r\n");
  EXPECT_EQ(log.QueuedCount(), 3u);
  EXPECT_TRUE(log.FlushLogQueue());
  EXPECT_EQ(log.QueuedCount(), 0u);
  // The log adds no line break of its own: the third stamp follows on the same line as the text
  // that lacked one.
  EXPECT_EQ(dir.Read("Logs/2026-01-09.log"), "[08:07:06] 任务开始\r\n[08:07:06] no line break[08:07:06] next\r\n");

  // Level -1 shuts out even kLogAlways.
  ServiceLog silent(dir.path(), -1, clock.Function());
  silent.LogText(kLogAlways, u"never");
  EXPECT_EQ(silent.QueuedCount(), 0u);
}

TEST(ServiceLogTest, TextsQueuedBeforeMidnightGoToTheNewDayWithTheFlushTime) {
  kest::test::TempDir dir;
  SettableClock clock;
  clock.now = {2026, 11, 31, 23, 59, 59};
  ServiceLog log(dir.path(), 5, clock.Function());
  log.LogText(kLogAlways, u"late\r\n");
  // The time of the flush picks both the file and the stamp: a text logged at 23:59:59 lands in
  // the next day's file as 00:00:01.
  clock.now = {2027, 0, 1, 0, 0, 1};
  log.FlushLogQueue();
  EXPECT_EQ(dir.Read("Logs/2027-01-01.log"), "[00:00:01] late\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("Logs/2026-12-31.log")));
}

TEST(ServiceLogTest, ADeletedFolderIsMadeAgainAndAnUnwritableFileKeepsTheTexts) {
  kest::test::TempDir dir;
  SettableClock clock;
  ServiceLog log(dir.path(), 5, clock.Function());
  log.LogText(kLogAlways, u"one\r\n");
  log.FlushLogQueue();
  std::filesystem::remove_all(dir.File("Logs"));
  log.LogText(kLogAlways, u"two\r\n");
  log.FlushLogQueue();
  // The first text went with the folder, so only the second is in the new file.
  EXPECT_EQ(dir.Read("Logs/2026-01-09.log"), "[08:07:06] two\r\n");

  // A folder where the day's file should be: the flush fails and the texts wait.
  clock.now.day = 10;
  std::filesystem::create_directories(dir.File("Logs/2026-01-10.log"));
  log.LogText(kLogAlways, u"kept\r\n");
  EXPECT_FALSE(log.FlushLogQueue());
  EXPECT_EQ(log.QueuedCount(), 1u);
  std::filesystem::remove(dir.File("Logs/2026-01-10.log"));
  // The waiting text gets the time of the flush that succeeds, 08:07:30, not that of the failed
  // one.
  clock.now.second = 30;
  EXPECT_TRUE(log.FlushLogQueue());
  EXPECT_EQ(dir.Read("Logs/2026-01-10.log"), "[08:07:30] kept\r\n");
}

TEST(ServiceLogTest, WhileTheFolderCannotBeWrittenTheQueueStaysBoundedAndSaysWhatItDropped) {
  kest::test::TempDir dir;
  SettableClock clock;
  ServiceLog log(dir.path(), 5, clock.Function(), 1000);  // room for five texts of 100 units
  dir.Write("Logs", "a file where the folder should be");
  // 98 letters and CR LF make 100 units, 200 bytes at two bytes a unit, so 1000 holds five. The
  // first five stay and the other 35 are dropped.
  for (int i = 0; i < 40; ++i) log.LogText(kLogAlways, std::u16string(98, u'a' + i % 26) + u"\r\n");
  EXPECT_FALSE(log.FlushLogQueue());
  EXPECT_EQ(log.QueuedCount(), 5u);
  // A short text is refused as well while the queue is full, which brings the dropped count to 36.
  log.LogText(kLogAlways, u"too late\r\n");
  EXPECT_EQ(log.QueuedCount(), 5u);

  std::filesystem::remove(dir.File("Logs"));
  EXPECT_TRUE(log.FlushLogQueue());
  std::string expected;
  // The kept texts are the oldest, letters a to e, and the report of the loss comes after them.
  for (char c = 'a'; c < 'f'; ++c) expected += "[08:07:06] " + std::string(98, c) + "\r\n";
  expected += "[08:07:06] 日志队列已满: 36条日志未能写入\r\n";
  EXPECT_EQ(dir.Read("Logs/2026-01-09.log"), expected);
  // Said once; the queue takes texts again.
  log.LogText(kLogAlways, u"again\r\n");
  EXPECT_TRUE(log.FlushLogQueue());
  EXPECT_EQ(dir.Read("Logs/2026-01-09.log"), expected + "[08:07:06] again\r\n");
}

TEST(ServiceLogTest, LogsAreReadableByTheirOwnerOnly) {
  kest::test::TempDir dir;
  SettableClock clock;
  ServiceLog log(dir.path(), 5, clock.Function());
  log.LogText(kLogAlways, u"x\r\n");
  ASSERT_TRUE(log.FlushLogQueue());
  WriteErrorLog(dir.path(), u"y\r\n", clock.Function());
  const auto mode = [&](const std::string& name) {
    return std::filesystem::status(dir.File(name)).permissions() & std::filesystem::perms::all;
  };
  // The folder also needs the execute bit, without which its owner could not enter it; the files
  // get read and write only.
  EXPECT_EQ(mode("Logs"), std::filesystem::perms::owner_all);
  const auto ownerReadWrite = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
  EXPECT_EQ(mode("Logs/2026-01-09.log"), ownerReadWrite);
  EXPECT_EQ(mode("Logs/error.log"), ownerReadWrite);
}

TEST(ServiceLogTest, OutsideDataIsShownUpToABoundWithItsSize) {
  EXPECT_EQ(DataExcerpt("[ 1, 2 ]\n"), u"[ 1, 2 ]\n");
  // Data of exactly the bound is shown whole, without the size note.
  EXPECT_EQ(DataExcerpt(std::string(kLoggedDataBytes, 'd')), std::u16string(kLoggedDataBytes, u'd'));
  EXPECT_EQ(DataExcerpt(std::string(4u << 20, 'd')),
            std::u16string(kLoggedDataBytes, u'd') + u"…（共4194304字节）");
  // Three-byte characters: the cut never splits one.
  std::string chinese;
  for (int i = 0; i < 1000; ++i) chinese += "打";
  // Ten bytes hold three characters of three bytes; the tenth byte would begin a fourth. The note
  // gives the full size, 1000 x 3 bytes.
  EXPECT_EQ(DataExcerpt(chinese, 10), u"打打打…（共3000字节）");
}

TEST(ServiceLogTest, FormattedTextsAreCutLikeTheFormatBuffer) {
  kest::test::TempDir dir;
  SettableClock clock;
  ServiceLog log(dir.path(), 5, clock.Function());
  log.LogFormatted(kLogAlways, std::u16string(3000, u'x'));
  log.LogText(kLogAlways, std::u16string(3000, u'y'));
  log.FlushLogQueue();
  const std::string file = dir.Read("Logs/2026-01-09.log");
  // Only LogFormatted cuts, at 1024 characters; LogText keeps all 3000.
  EXPECT_EQ(file, "[08:07:06] " + std::string(1024, 'x') + "[08:07:06] " + std::string(3000, 'y'));
}

TEST(ServiceLogTest, ErrorLogAppendsAtOnce) {
  kest::test::TempDir dir;
  SettableClock clock;
  WriteErrorLog(dir.path(), u"错误: 配置文件不存在\r\n", clock.Function());
  WriteErrorLog(dir.path(), u"Couldn't create service\r\n", clock.Function());
  EXPECT_EQ(dir.Read("Logs/error.log"), "[08:07:06] 错误: 配置文件不存在\r\n[08:07:06] Couldn't create service\r\n");
}

TEST(ServiceLogTest, ManyThreadsLogWhileTheMainLoopFlushes) {
  kest::test::TempDir dir;
  SettableClock clock;
  ServiceLog log(dir.path(), 5, clock.Function());
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t)
    writers.emplace_back([&log] {
      for (int i = 0; i < 500; ++i) log.LogText(kLogAlways, u"x\r\n");
    });
  // These flushes may run while the writers are still adding; the one after the joins collects
  // what is left.
  for (int i = 0; i < 20; ++i) log.FlushLogQueue();
  for (std::thread& writer : writers) writer.join();
  log.FlushLogQueue();
  const std::string file = dir.Read("Logs/2026-01-09.log");
  size_t lines = 0;
  // Counts whole line ends, so a lost or torn text would bring the total below 4 x 500.
  for (size_t at = file.find("] x\r\n"); at != std::string::npos; at = file.find("] x\r\n", at + 1)) ++lines;
  EXPECT_EQ(lines, 2000u);
}

}  // namespace
}  // namespace kest::service
