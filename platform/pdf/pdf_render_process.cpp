/*
 * Drives a renderer child by exchanging one request and one reply at a time over its pipes. Load,
 * PageSize and RenderPage each send a request, let Accepted check the reply's tag and status, then
 * read its fields, with a single deadline for the whole exchange. Failed steps go through Fail,
 * which stores the problem and decides whether the child lives on. Load has to succeed first,
 * because it sets the page count that the page calls check against.
 */
#include "platform/pdf/pdf_render_process.h"

#include <cstdint>

#include "platform/pdf/pdf_render_protocol.h"

namespace kest::pdf {

namespace {

using process::PipeResult;
using Deadline = process::ChildProcess::Clock::time_point;

// How long an idle renderer gets to exit once its input is closed.
constexpr std::chrono::milliseconds kExitGrace{500};

}  // namespace

PdfRenderProcess::PdfRenderProcess(std::vector<std::string> command, std::chrono::milliseconds limit)
    : command_(std::move(command)), limit_(limit) {}

// Fail has already killed a broken renderer. One that merely refused may still be running, and
// closing its input in Finish lets it exit by itself.
PdfRenderProcess::~PdfRenderProcess() {
  if (Broken())
    renderer_.Kill();
  else
    renderer_.Finish(kExitGrace);
}

// Returns false so that callers can return the call itself. A refusal has no fields after its
// header, so the pipes stay in step and the child is kept; after other problems, leftover reply
// bytes could be read as the answer to the next request.
bool PdfRenderProcess::Fail(RenderProblem problem) {
  problem_ = problem;
  if (problem != RenderProblem::kRefused) renderer_.Kill();
  return false;
}

// A refusal does not count: with 3 pages, PageSize(3) is refused and PageSize(0) can still work
// afterwards.
bool PdfRenderProcess::Broken() const {
  return problem_ != RenderProblem::kNone && problem_ != RenderProblem::kRefused;
}

bool PdfRenderProcess::Transferred(process::PipeResult result) {
  switch (result) {
    case PipeResult::kOk:
      return true;
    case PipeResult::kTimedOut:
      return Fail(RenderProblem::kTimedOut);
    case PipeResult::kClosed:
    case PipeResult::kFailed:
      break;
  }
  return Fail(RenderProblem::kEnded);
}

bool PdfRenderProcess::Send(const void* data, size_t size, Deadline deadline) {
  return Transferred(renderer_.Write(data, size, deadline));
}

bool PdfRenderProcess::Receive(void* data, size_t size, Deadline deadline) {
  return Transferred(renderer_.Read(data, size, deadline));
}

bool PdfRenderProcess::Accepted(uint32_t tag, Deadline deadline) {
  unsigned char header[kReplyHeaderBytes];
  if (!Receive(header, sizeof header, deadline)) return false;
  if (GetU32(header) != tag) return Fail(RenderProblem::kBadReply);
  switch (static_cast<ReplyStatus>(GetU32(header + kTagBytes))) {
    case ReplyStatus::kAccepted:
      return true;
    case ReplyStatus::kRefused:
      return Fail(RenderProblem::kRefused);
  }
  return Fail(RenderProblem::kBadReply);
}

bool PdfRenderProcess::Load(const void* bytes, size_t size) {
  renderer_.Kill();
  pages_ = 0;
  problem_ = RenderProblem::kNone;
  // pages_ is already 0 here, so after this refusal the page calls are refused too, before they
  // write to a child that was not started.
  if (bytes == nullptr || size == 0 || size > kMaxDocumentBytes) return Fail(RenderProblem::kRefused);
  if (!renderer_.Start(command_)) return Fail(RenderProblem::kNotStarted);
  // Taken after Start, so the limit covers sending, parsing and the answer together, but not the
  // launch.
  const Deadline deadline = process::ChildProcess::Clock::now() + limit_;
  std::string request;
  PutU32(request, static_cast<uint32_t>(RenderTag::kLoad));
  PutU64(request, size);
  if (!Send(request.data(), request.size(), deadline) || !Send(bytes, size, deadline) ||
      !Accepted(static_cast<uint32_t>(RenderTag::kLoad), deadline))
    return false;
  unsigned char count[4];
  if (!Receive(count, sizeof count, deadline)) return false;
  const uint32_t pages = GetU32(count);
  if (pages > kMaxPages) return Fail(RenderProblem::kBadReply);
  pages_ = static_cast<int>(pages);
  return true;
}

bool PdfRenderProcess::PageSize(int page, double& width, double& height) {
  if (Broken()) return false;
  if (page < 0 || page >= pages_) return Fail(RenderProblem::kRefused);
  const Deadline deadline = process::ChildProcess::Clock::now() + limit_;
  std::string request;
  PutU32(request, static_cast<uint32_t>(RenderTag::kPageSize));
  PutU32(request, static_cast<uint32_t>(page));
  if (!Send(request.data(), request.size(), deadline) ||
      !Accepted(static_cast<uint32_t>(RenderTag::kPageSize), deadline))
    return false;
  unsigned char size[16];
  if (!Receive(size, sizeof size, deadline)) return false;
  const double w = GetF64(size), h = GetF64(size + 8);
  // The caller's width and height are set only after this check, so a failure leaves them as they
  // were.
  if (!IsPageSize(w, h)) return Fail(RenderProblem::kBadReply);
  width = w;
  height = h;
  return true;
}

bool PdfRenderProcess::RenderPage(int page, gfx::Bitmap& into) {
  if (Broken()) return false;
  if (page < 0 || page >= pages_ || into.IsNull() || into.Format() != gfx::PixelFormat::Rgb24 ||
      !IsRenderableSize(static_cast<uint32_t>(into.Width()), static_cast<uint32_t>(into.Height())))
    return Fail(RenderProblem::kRefused);
  const uint32_t width = static_cast<uint32_t>(into.Width()), height = static_cast<uint32_t>(into.Height());
  const Deadline deadline = process::ChildProcess::Clock::now() + limit_;
  std::string request;
  PutU32(request, static_cast<uint32_t>(RenderTag::kRender));
  PutU32(request, static_cast<uint32_t>(page));
  PutU32(request, width);
  PutU32(request, height);
  if (!Send(request.data(), request.size(), deadline) ||
      !Accepted(static_cast<uint32_t>(RenderTag::kRender), deadline))
    return false;
  unsigned char size[8];
  if (!Receive(size, sizeof size, deadline)) return false;
  if (GetU32(size) != width || GetU32(size + 4) != height) return Fail(RenderProblem::kBadReply);
  std::string row(width * kBytesPerPixel, '\0');
  for (uint32_t y = 0; y < height; ++y) {
    // Rows go straight into the bitmap, so a failure partway leaves the rows above already
    // overwritten. The deadline covers all rows together, not each one.
    if (!Receive(row.data(), row.size(), deadline)) return false;
    uint8_t* pixel = into.Row(static_cast<int>(y));
    for (uint32_t x = 0; x < width; ++x, pixel += 4) {  // B, G, R, 0xFF words
      // The pipe carries R, G, B: for x = 1, row bytes 3, 4 and 5 go to pixel[2], pixel[1] and
      // pixel[0].
      pixel[0] = static_cast<uint8_t>(row[x * 3 + 2]);
      pixel[1] = static_cast<uint8_t>(row[x * 3 + 1]);
      pixel[2] = static_cast<uint8_t>(row[x * 3]);
      pixel[3] = 0xFF;
    }
  }
  return true;
}

}  // namespace kest::pdf
