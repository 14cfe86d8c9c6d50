/*
 * Serves a parent's requests one after another: Run reads a tag, and the matching handler reads
 * the rest of the request, works on the one document and writes the reply. A handler returns false
 * when the conversation cannot go on, which ends Run with 1; a refusal that was written normally
 * counts as served. Page requests are refused until a load has succeeded.
 */
#include "platform/pdf/reader/pdf_render_server.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "platform/pdf/pdf_render_protocol.h"
#include "platform/pdf/reader/pdf_document.h"

namespace kest::pdf {

namespace {

// Run needs the difference: an end before a tag is a normal finish, an end inside one is an error.
// The handlers treat both as failure.
enum class Got { kAll, kNothing, kPart };

// Reads exactly size bytes; kNothing when the input ended before the first of them.
Got ReadExact(int fd, void* data, size_t size) {
  char* next = static_cast<char*>(data);
  size_t done = 0;
  while (done < size) {
    const ssize_t got = ::read(fd, next + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return done == 0 ? Got::kNothing : Got::kPart;
    done += static_cast<size_t>(got);
  }
  return Got::kAll;
}

bool ReadU32(int fd, uint32_t& value) {
  unsigned char bytes[4];
  if (ReadExact(fd, bytes, sizeof bytes) != Got::kAll) return false;
  value = GetU32(bytes);
  return true;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  // A pipe may take fewer bytes than offered, and a 600 x 800 page is 1440000 bytes, so the rest
  // is offered again until all is written.
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

class Server {
 public:
  Server(int in, int out) : in_(in), out_(out) {}

  int Run() {
    for (;;) {
      unsigned char tagBytes[kTagBytes];
      const Got got = ReadExact(in_, tagBytes, sizeof tagBytes);
      if (got == Got::kNothing) return 0;
      if (got == Got::kPart) return 1;
      // An unknown tag matches no case and leaves this false: without knowing its fields, the
      // start of the next request cannot be found.
      bool served = false;
      switch (static_cast<RenderTag>(GetU32(tagBytes))) {
        case RenderTag::kLoad:
          served = Load();
          break;
        case RenderTag::kPageSize:
          served = PageSize();
          break;
        case RenderTag::kRender:
          served = Render();
          break;
      }
      if (!served) return 1;
    }
  }

 private:
  bool Refuse(RenderTag tag) { return WriteAll(out_, ReplyHeader(tag, ReplyStatus::kRefused)); }

  bool Load() {
    unsigned char sizeBytes[8];
    if (ReadExact(in_, sizeBytes, sizeof sizeBytes) != Got::kAll) return false;
    const uint64_t size = GetU64(sizeBytes);
    if (size == 0 || size > kMaxDocumentBytes) {
      Refuse(RenderTag::kLoad);
      return false;  // the bytes that follow cannot be skipped
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    if (ReadExact(in_, bytes.data(), bytes.size()) != Got::kAll) return false;
    loaded_ = document_.Load(bytes.data(), bytes.size());
    const int pages = document_.PageCount();
    // The whole document has been read by now, so a refusal leaves the input at the next tag and
    // the process can go on.
    if (!loaded_ || pages < 0 || static_cast<uint64_t>(pages) > kMaxPages) {
      loaded_ = false;
      return Refuse(RenderTag::kLoad);
    }
    std::string reply = ReplyHeader(RenderTag::kLoad, ReplyStatus::kAccepted);
    PutU32(reply, static_cast<uint32_t>(pages));
    return WriteAll(out_, reply);
  }

  bool PageSize() {
    uint32_t page = 0;
    if (!ReadU32(in_, page)) return false;
    double width = 0, height = 0;
    // The page bound comes before the cast to int, so 0xFFFFFFFF is refused here and never turns
    // into -1.
    if (!loaded_ || page >= kMaxPages || !document_.PageSize(static_cast<int>(page), width, height) ||
        !IsPageSize(width, height))
      return Refuse(RenderTag::kPageSize);
    std::string reply = ReplyHeader(RenderTag::kPageSize, ReplyStatus::kAccepted);
    PutF64(reply, width);
    PutF64(reply, height);
    return WriteAll(out_, reply);
  }

  bool Render() {
    uint32_t page = 0, width = 0, height = 0;
    // All fields are read before any check, so that a refused request leaves none behind to be
    // taken for a tag.
    if (!ReadU32(in_, page) || !ReadU32(in_, width) || !ReadU32(in_, height)) return false;
    std::string pixels;
    if (!loaded_ || page >= kMaxPages || !IsRenderableSize(width, height) ||
        !document_.RenderPage(static_cast<int>(page), static_cast<int>(width), static_cast<int>(height), pixels))
      return Refuse(RenderTag::kRender);
    std::string reply = ReplyHeader(RenderTag::kRender, ReplyStatus::kAccepted);
    PutU32(reply, width);
    PutU32(reply, height);
    return WriteAll(out_, reply) && WriteAll(out_, pixels);
  }

  int in_;
  int out_;
  PdfDocument document_;
  bool loaded_ = false;
};

}  // namespace

int RunPdfRenderer() {
  // The order matters: the reply pipe is saved under a new number before standard output is
  // pointed at standard error. Otherwise the replies would have lost their way to the parent.
  const int replies = ::dup(STDOUT_FILENO);
  if (replies < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return 1;
  return Server(STDIN_FILENO, replies).Run();
}

}  // namespace kest::pdf
