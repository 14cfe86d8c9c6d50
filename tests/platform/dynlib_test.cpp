/*
 * Loads a shared library by name, looks up an entry and calls it, and checks that failed opens and
 * Close leave the object closed.
 */
#include "platform/dynlib/library.h"

#include <gtest/gtest.h>

namespace kest::dynlib {
namespace {

TEST(Library, OpensByNameOrPathAndResolvesEntries) {
  Library library;
  EXPECT_FALSE(library.Open(""));
  EXPECT_FALSE(library.Open("libNoSuchKit.so"));
  EXPECT_FALSE(library.Open("/nonexistent/libm.so.6"));
  EXPECT_FALSE(library.IsOpen());
  EXPECT_EQ(library.Entry("cos"), nullptr);

  ASSERT_TRUE(library.Open("libm.so.6"));  // the system's search
  using Cos = double (*)(double);
  const auto cosine = reinterpret_cast<Cos>(library.Entry("cos"));
  ASSERT_NE(cosine, nullptr);
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
  EXPECT_EQ(library.Entry("NoSuchEntry"), nullptr);
  library.Close();
  EXPECT_FALSE(library.IsOpen());
  // Lookup on a closed library gives null; the pointer fetched earlier must not be called after
  // Close.
  EXPECT_EQ(library.Entry("cos"), nullptr);
}

}  // namespace
}  // namespace kest::dynlib
