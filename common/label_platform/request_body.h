#pragma once
// The two body forms of platform requests: URL-encoded form and multipart form with one file part.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using ByteVector = std::vector<uint8_t>;

inline constexpr char16_t kFormHeaderLine[] = u"Content-Type: application/x-www-form-urlencoded";

// Percent-encodes length UTF-16 units like UrlEncodeString; a null text or a length of 0 or less gives an
// empty out and true. A broken surrogate pair gives false with the units before it encoded.
bool UrlEncodeN(const char16_t* text, int length, std::u16string& out);

// name=value&name=value..., values percent-encoded over their UTF-8 bytes; an empty value leaves "name=".
class FormBody {
 public:
  FormBody& Add(const std::u16string& name, const std::u16string& value);
  ByteVector Bytes() const;

 private:
  std::u16string text_;
};

// Text fields as plain UTF-8, then the print data as the file part "FPrintData".
class MultipartBody {
 public:
  // The boundary carries the tick count in milliseconds.
  explicit MultipartBody(int32_t tickCount);

  const std::u16string& HeaderLine() const { return headerLine_; }
  MultipartBody& AddField(const char* name, const std::u16string& value);
  MultipartBody& AddFieldBytes(const char* name, const char* bytes, size_t length);
  // The file part and the closing boundary; the finished body.
  ByteVector Finish(const uint8_t* printData, size_t length);

 private:
  void AppendText(const std::string& text);

  std::string boundary_;
  std::u16string headerLine_;
  ByteVector bytes_;
};

// Milliseconds of the monotonic clock, as a signed 32-bit count that wraps.
int32_t TickCountMs();
