/*
 * Checks the temp folder and file helpers against a real file system: the modes given to what they
 * create, exclusive creation, and the results of removal. The folder must be empty before
 * RemoveEmptyFolder at the end, so whatever was put at path is removed first.
 */
#include "platform/fs/temp_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace kest::fs {
namespace {

TEST(TempFiles, PrivateFolderIsOwnerOnlyAndFilesAreCreatedExclusively) {
  const std::string folder = MakePrivateTempFolder();
  ASSERT_FALSE(folder.empty());
  const std::string second = MakePrivateTempFolder();
  EXPECT_NE(second, folder);
  EXPECT_TRUE(RemoveEmptyFolder(second));
  EXPECT_FALSE(std::filesystem::exists(second));
  struct stat info{};
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  const std::string path = folder + "/picture.bin";
  ASSERT_TRUE(WriteNewFile(path, "first"));
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_FALSE(WriteNewFile(path, "second"));  // never over an existing file
  // Five bytes is the length of "first"; "second" would have left six.
  EXPECT_EQ(std::filesystem::file_size(path), 5u);
  EXPECT_TRUE(RemoveFile(path));
  EXPECT_FALSE(RemoveFile(path));

  // A link planted at the name is not followed.
  test::TempDir other;
  const std::string target = other.Write("target", "kept");
  ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
  EXPECT_FALSE(WriteNewFile(path, "x"));
  EXPECT_EQ(other.Read("target"), "kept");
  RemoveFile(path);
  EXPECT_TRUE(RemoveEmptyFolder(folder));
}

}  // namespace
}  // namespace kest::fs
