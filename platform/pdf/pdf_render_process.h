#pragma once
// A PDF document loaded and rendered by a renderer process of its own (the program behind
// platform/pdf/reader/pdf_render_server.h), so that a document that keeps the reader busy for ever,
// or crashes it, costs one killed process and not the caller. Each call waits at most the time
// limit for its answer; a renderer that runs over it, ends, or answers out of form or size is
// killed, and every later call fails with the same problem.

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/process/child_process.h"

namespace kest::pdf {

enum class RenderProblem {
  kNone,
  kRefused,     // the renderer cannot: not a loadable PDF, no such page, a page without area
  kNotStarted,  // the renderer program could not be run
  kTimedOut,    // no answer within the time limit
  kEnded,       // the renderer ended before it answered
  kBadReply,    // an answer of the wrong form or size
};

class PdfRenderProcess {
 public:
  // command: the renderer program and its arguments.
  PdfRenderProcess(std::vector<std::string> command, std::chrono::milliseconds limit);
  ~PdfRenderProcess();  // ends the renderer
  PdfRenderProcess(const PdfRenderProcess&) = delete;
  PdfRenderProcess& operator=(const PdfRenderProcess&) = delete;

  // Starts the renderer and hands it the document. False when it is not loaded.
  bool Load(const void* bytes, size_t size);
  int PageCount() const { return pages_; }
  // The page's size in points.
  bool PageSize(int page, double& width, double& height);
  // The page drawn over the whole bitmap (24-bit RGB) on white.
  bool RenderPage(int page, gfx::Bitmap& into);

  // Why the last call failed.
  RenderProblem Problem() const { return problem_; }

 private:
  bool Fail(RenderProblem problem);
  bool Broken() const;
  // True for a complete transfer; otherwise the renderer is ended with the problem.
  bool Transferred(process::PipeResult result);
  bool Send(const void* data, size_t size, process::ChildProcess::Clock::time_point deadline);
  bool Receive(void* data, size_t size, process::ChildProcess::Clock::time_point deadline);
  // Reads a reply's header; false when the renderer refused (kRefused) or broke.
  bool Accepted(uint32_t tag, process::ChildProcess::Clock::time_point deadline);

  std::vector<std::string> command_;
  std::chrono::milliseconds limit_;
  process::ChildProcess renderer_;
  int pages_ = 0;
  RenderProblem problem_ = RenderProblem::kNone;
};

}  // namespace kest::pdf
