// The parent's side of the PDF renderer against a renderer that breaks its protocol on purpose.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>

#include "platform/pdf/pdf_render_process.h"

namespace {

using kest::pdf::PdfRenderProcess;
using kest::pdf::RenderProblem;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kLimit{1000};

size_t OpenDescriptors() {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

// True when the process has no child left, ended or not.
bool NoChildLeft() {
  int status = 0;
  return waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD;
}

enum class Stage { kLoad, kPageSize, kRender };

// How far a renderer gets: the stage at which it fails, or past kRender when every call succeeds.
Stage FailingStage(PdfRenderProcess& renderer, const std::string& document) {
  if (!renderer.Load(document.data(), document.size())) return Stage::kLoad;
  double width = 0, height = 0;
  if (!renderer.PageSize(0, width, height)) return Stage::kPageSize;
  kest::gfx::Bitmap bitmap(200, 100);
  if (!renderer.RenderPage(0, bitmap)) return Stage::kRender;
  ADD_FAILURE() << "every call succeeded";
  return Stage::kRender;
}

TEST(PdfRenderProcessTest, ARendererThatBreaksItsProtocolIsEndedWithoutLeavingAnythingBehind) {
  struct Case {
    std::vector<std::string> command;
    Stage stage;
    RenderProblem problem;
  };
  const std::string standIn = KEST_PDF_RENDERER_STAND_IN;
  const Case cases[] = {
      {{"/nonexistent/renderer"}, Stage::kLoad, RenderProblem::kNotStarted},
      {{standIn, "exit"}, Stage::kLoad, RenderProblem::kEnded},
      {{standIn, "stall"}, Stage::kLoad, RenderProblem::kTimedOut},
      {{standIn, "garbage"}, Stage::kLoad, RenderProblem::kBadReply},
      {{standIn, "many-pages"}, Stage::kLoad, RenderProblem::kBadReply},
      {{standIn, "huge-page"}, Stage::kPageSize, RenderProblem::kBadReply},
      {{standIn, "stall-render"}, Stage::kRender, RenderProblem::kTimedOut},
      {{standIn, "wrong-size"}, Stage::kRender, RenderProblem::kBadReply},
      {{standIn, "die-mid-page"}, Stage::kRender, RenderProblem::kEnded},
  };
  // More than a pipe holds, so that a renderer that does not read makes the write fail or wait.
  const std::string document(1 << 20, '%');
  const size_t descriptors = OpenDescriptors();
  for (const Case& c : cases) {
    const std::string name = c.command.size() > 1 ? c.command[1] : c.command[0];
    const Clock::time_point start = Clock::now();
    {
      PdfRenderProcess renderer(c.command, kLimit);
      EXPECT_EQ(FailingStage(renderer, document), c.stage) << name;
      EXPECT_EQ(renderer.Problem(), c.problem) << name;
      // Once broken, nothing more is asked of it.
      double width = 0, height = 0;
      EXPECT_FALSE(renderer.PageSize(0, width, height)) << name;
      EXPECT_EQ(renderer.Problem(), c.problem) << name;
    }
    EXPECT_LT(Clock::now() - start, kLimit + std::chrono::seconds(2)) << name;
    EXPECT_TRUE(NoChildLeft()) << name;
    EXPECT_EQ(OpenDescriptors(), descriptors) << name;
  }
}

TEST(PdfRenderProcessTest, ARendererThatDoesNotEndWhenItsInputClosesIsKilled) {
  const size_t descriptors = OpenDescriptors();
  {
    PdfRenderProcess renderer({KEST_PDF_RENDERER_STAND_IN, "linger"}, kLimit);
    const std::string document = "%PDF";
    ASSERT_TRUE(renderer.Load(document.data(), document.size()));
    EXPECT_EQ(renderer.PageCount(), 1);
    double width = 0, height = 0;
    ASSERT_TRUE(renderer.PageSize(0, width, height));
    EXPECT_EQ(width, 100.0);
    EXPECT_EQ(height, 50.0);
    kest::gfx::Bitmap bitmap(3, 2);
    ASSERT_TRUE(renderer.RenderPage(0, bitmap));
    EXPECT_EQ(bitmap.GetPixel(2, 1), kest::gfx::Argb(0xFF1080F0));
    // Pages that are not there are refused without asking the renderer, which stays usable.
    EXPECT_FALSE(renderer.PageSize(1, width, height));
    EXPECT_EQ(renderer.Problem(), RenderProblem::kRefused);
    EXPECT_TRUE(renderer.PageSize(0, width, height));
  }
  EXPECT_TRUE(NoChildLeft());
  EXPECT_EQ(OpenDescriptors(), descriptors);
}

}  // namespace
