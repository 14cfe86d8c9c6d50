// Output files created exclusively, folder checks and owner-only permissions.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/fs/new_file.h"
#include "tests/support/temp_dir.h"

namespace {

using kest::fs::NewFile;
using Result = NewFile::CreateResult;

TEST(NewFile, WritesInPiecesAndNeverOpensWhatIsThere) {
  kest::test::TempDir dir;
  NewFile file;
  ASSERT_EQ(file.Create(dir.File("a.pdf")), Result::kCreated);
  EXPECT_TRUE(file.Write("%PDF"));
  // The length is given because the text starts with a zero byte; without it the string would be
  // empty. The size below is then 4 + 2 = 6.
  EXPECT_TRUE(file.Write(std::string("\0\xFF", 2)));
  EXPECT_EQ(file.Size(), 6);
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(dir.Read("a.pdf"), std::string("%PDF\0\xFF", 6));

  NewFile again;
  EXPECT_EQ(again.Create(dir.File("a.pdf")), Result::kExists);
  // After a failed Create the object has no file to write to, so Write reports failure and a.pdf
  // keeps its six bytes.
  EXPECT_FALSE(again.Write("x"));
  // The link points at a name that does not exist, yet the link itself already takes up the path.
  // Create must report that and not make the target through it.
  ASSERT_EQ(symlink(dir.File("target").c_str(), dir.File("link").c_str()), 0);
  EXPECT_EQ(again.Create(dir.File("link")), Result::kExists);
  EXPECT_EQ(again.Create(dir.File("missing/b.pdf")), Result::kFailed);
  EXPECT_EQ(dir.Read("a.pdf"), std::string("%PDF\0\xFF", 6));
  EXPECT_EQ(access(dir.File("target").c_str(), F_OK), -1);
}

TEST(NewFile, FoldersAndOwnerOnlyFiles) {
  kest::test::TempDir dir;
  EXPECT_TRUE(kest::fs::IsDirectory(dir.path()));
  EXPECT_FALSE(kest::fs::IsDirectory(dir.Write("f", "x")));
  EXPECT_FALSE(kest::fs::IsDirectory(dir.File("none")));
  EXPECT_FALSE(kest::fs::IsDirectory(""));
  EXPECT_FALSE(kest::fs::IsNonDirectory(dir.path()));
  EXPECT_TRUE(kest::fs::IsNonDirectory(dir.File("f")));
  // A missing path is neither a directory nor a non-directory, so one check is not the negation of
  // the other.
  EXPECT_FALSE(kest::fs::IsNonDirectory(dir.File("none")));
  EXPECT_FALSE(kest::fs::IsNonDirectory(""));

  const std::string existing = dir.Write("settings.ini", "[A]\nKey=1\n");
  // Starts from wider permissions, so that 0600 afterwards must come from MakeOwnerOnly and not
  // from how the file was made.
  chmod(existing.c_str(), 0644);
  ASSERT_TRUE(kest::fs::MakeOwnerOnly(existing));
  struct stat st {};
  ASSERT_EQ(stat(existing.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(dir.Read("settings.ini"), "[A]\nKey=1\n");
  // A file that is missing is created empty with the same permissions.
  ASSERT_TRUE(kest::fs::MakeOwnerOnly(dir.File("new.ini")));
  ASSERT_EQ(stat(dir.File("new.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 0);
  EXPECT_FALSE(kest::fs::MakeOwnerOnly(dir.path()));
}

}  // namespace
