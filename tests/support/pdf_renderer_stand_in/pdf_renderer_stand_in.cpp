// A PDF renderer that misbehaves on purpose, for the tests of the renderer's parent. It speaks the
// renderer's protocol (platform/pdf/pdf_render_protocol.h) for a made-up document of one page of
// 100 x 50 points, all of the colour 0x1080F0, and breaks it the way its one argument says:
//   exit          ends before it reads anything
//   stall         reads the document, then never answers
//   garbage       answers the document with bytes of no form
//   many-pages    announces more pages than a document may have
//   huge-page     gives the page a size far beyond any paper
//   stall-render  answers the document and the page size, never the render
//   wrong-size    renders the page at another size than asked
//   die-mid-page  is killed half-way through the page's pixels
//   linger        answers correctly, but does not end when its input closes

#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/pdf/pdf_render_protocol.h"

namespace {

using namespace kest::pdf;

bool ReadExact(void* data, size_t size) {
  char* next = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t got = ::read(STDIN_FILENO, next, size);
    if (got <= 0) return false;
    next += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

bool ReadU32(uint32_t& value) {
  unsigned char bytes[4];
  if (!ReadExact(bytes, sizeof bytes)) return false;
  value = GetU32(bytes);
  return true;
}

void WriteAll(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (written <= 0) ::_exit(1);
    done += static_cast<size_t>(written);
  }
}

[[noreturn]] void StallForEver() {
  for (;;) ::pause();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "exit") return 0;
  for (;;) {
    uint32_t tag = 0;
    if (!ReadU32(tag)) {
      if (mode == "linger") StallForEver();
      return 0;
    }
    std::string reply = ReplyHeader(static_cast<RenderTag>(tag), ReplyStatus::kAccepted);
    switch (static_cast<RenderTag>(tag)) {
      case RenderTag::kLoad: {
        unsigned char sizeBytes[8];
        if (!ReadExact(sizeBytes, sizeof sizeBytes)) return 1;
        std::string document(GetU64(sizeBytes), '\0');
        if (!ReadExact(document.data(), document.size())) return 1;
        if (mode == "stall") StallForEver();
        if (mode == "garbage") {
          WriteAll(std::string(64, '\xA5'));
          StallForEver();
        }
        PutU32(reply, mode == "many-pages" ? kMaxPages + 1 : 1);
        break;
      }
      case RenderTag::kPageSize: {
        uint32_t page = 0;
        if (!ReadU32(page)) return 1;
        PutF64(reply, mode == "huge-page" ? 1e300 : 100.0);
        PutF64(reply, 50.0);
        break;
      }
      case RenderTag::kRender: {
        uint32_t page = 0, width = 0, height = 0;
        if (!ReadU32(page) || !ReadU32(width) || !ReadU32(height)) return 1;
        if (mode == "stall-render") StallForEver();
        const uint32_t sentWidth = mode == "wrong-size" ? width + 1 : width;
        PutU32(reply, sentWidth);
        PutU32(reply, height);
        std::string pixels;
        for (size_t i = 0; i < size_t(sentWidth) * height; ++i) pixels += "\x10\x80\xF0";  // R, G, B
        if (mode == "die-mid-page") {
          WriteAll(reply + pixels.substr(0, pixels.size() / 2));
          ::raise(SIGKILL);
        }
        reply += pixels;
        break;
      }
      default:
        return 1;
    }
    WriteAll(reply);
  }
}
