/*
 * Converts between UTF-16 and the process-wide ANSI code page through iconv. Each direction keeps
 * one Converter per thread, asks it for a handle for the current page and gives that to Run, which
 * loops until the input is used up and substitutes whatever iconv rejects. SetAnsiCodePage changes
 * only the shared number; a thread's converter notices the difference at its next call and
 * reopens.
 */
#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "platform/codepage/codepage.h"

namespace kest::codepage {
namespace {

std::atomic<int> g_ansiCodePage{936};

std::string IconvName(int codePage) {
  // UTF-8 has its own name in iconv; other pages follow the pattern, so 936 becomes CP936.
  if (codePage == 65001) return "UTF-8";
  return "CP" + std::to_string(codePage);
}

// One open converter per thread and direction, reopened when the code page changes.
class Converter {
 public:
  Converter(bool toAnsi) : toAnsi_(toAnsi) {}
  ~Converter() { Close(); }
  iconv_t Get(int codePage) {
    // The value -1 means both nothing open and a failed open, so a failure is tried again at the
    // next call.
    if (handle_ != reinterpret_cast<iconv_t>(-1) && codePage == codePage_) {
      iconv(handle_, nullptr, nullptr, nullptr, nullptr);  // reset shift state
      return handle_;
    }
    Close();
    const std::string name = IconvName(codePage);
    // Naming the byte order keeps iconv from writing a byte order mark into the output.
    handle_ = toAnsi_ ? iconv_open(name.c_str(), "UTF-16LE") : iconv_open("UTF-16LE", name.c_str());
    codePage_ = codePage;
    return handle_;
  }

 private:
  void Close() {
    if (handle_ != reinterpret_cast<iconv_t>(-1)) iconv_close(handle_);
    handle_ = reinterpret_cast<iconv_t>(-1);
  }
  bool toAnsi_;
  iconv_t handle_ = reinterpret_cast<iconv_t>(-1);
  int codePage_ = 0;
};

// Runs iconv over the whole input; on a character the target lacks, writes `substitute`
// and skips `skip(input)` bytes of the input.
template <typename Skip>
bool Run(iconv_t cd, const char* in, size_t inLeft, std::string& out, std::string_view substitute,
         Skip skip) {
  out.clear();
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  // Only a working size: output that does not fit is drained by the loop. The extra 16 bytes leave
  // room for whole characters when the input is very short.
  std::string buffer(inLeft * 2 + 16, '\0');
  char* src = const_cast<char*>(in);
  while (inLeft > 0) {
    char* dst = buffer.data();
    size_t outLeft = buffer.size();
    const size_t rc = iconv(cd, &src, &inLeft, &dst, &outLeft);
    // Appended before rc is examined, because a failing call has still converted everything up to
    // the point where it stopped.
    out.append(buffer.data(), buffer.size() - outLeft);
    if (rc != static_cast<size_t>(-1)) break;
    // iconv has already advanced src and inLeft, so the next round resumes there with an empty
    // buffer.
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL (incomplete sequence at the end): substitute one character.
    const size_t n = std::min(inLeft, skip(src, inLeft));
    src += n;
    inLeft -= n;
    out.append(substitute);
  }
  // Flush any shift state.
  char* dst = buffer.data();
  size_t outLeft = buffer.size();
  iconv(cd, nullptr, nullptr, &dst, &outLeft);
  out.append(buffer.data(), buffer.size() - outLeft);
  return true;
}

}  // namespace

bool SetAnsiCodePage(int codePage) {
  const std::string name = IconvName(codePage);
  // Both directions are probed before the number is stored, so a refused page leaves the current
  // one in use.
  for (const auto& [to, from] : {std::pair{name.c_str(), "UTF-16LE"}, std::pair{"UTF-16LE", name.c_str()}}) {
    const iconv_t probe = iconv_open(to, from);
    if (probe == reinterpret_cast<iconv_t>(-1)) return false;
    iconv_close(probe);
  }
  g_ansiCodePage = codePage;
  return true;
}
int AnsiCodePage() { return g_ansiCodePage; }

bool Utf16ToAnsi(std::u16string_view utf16, std::string& out) {
  thread_local Converter converter(true);
  iconv_t cd = converter.Get(g_ansiCodePage);
  auto skipUtf16 = [](const char* p, size_t left) -> size_t {
    char16_t unit;
    // Copied out because p is a byte pointer into the input.
    std::memcpy(&unit, p, sizeof unit);
    if (unit >= 0xD800 && unit <= 0xDBFF && left >= 4) {
      char16_t next;
      std::memcpy(&next, p + 2, sizeof next);
      // A pair is skipped as a whole and yields one '?' instead of two.
      if (next >= 0xDC00 && next <= 0xDFFF) return 4;
    }
    return 2;
  };
  return Run(cd, reinterpret_cast<const char*>(utf16.data()), utf16.size() * 2, out, "?",
             skipUtf16);
}

bool AnsiToUtf16(std::string_view ansi, std::u16string& out) {
  out.clear();
  thread_local Converter converter(false);
  iconv_t cd = converter.Get(g_ansiCodePage);
  std::string bytes;
  static const char16_t kRep = kReplacement;
  // The substitute is spliced into iconv's output unconverted, so it must already be the two bytes
  // of a UTF-16 unit.
  const std::string_view substitute(reinterpret_cast<const char*>(&kRep), 2);
  // Skipping a single byte lets the byte after a bad one be tried as the start of a new character.
  if (!Run(cd, ansi.data(), ansi.size(), bytes, substitute, [](const char*, size_t) -> size_t { return 1; }))
    return false;
  out.resize(bytes.size() / 2);
  std::memcpy(out.data(), bytes.data(), out.size() * 2);
  return true;
}

}  // namespace kest::codepage
