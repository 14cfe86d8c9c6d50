/*
 * Builds the bodies that platform requests send. A URL-encoded form gathers as UTF-16 text and
 * becomes UTF-8 in Bytes, while a multipart body is kept as bytes from the start. Its boundary is
 * set once in the constructor and reused by the header line and the delimiters, and Finish comes
 * last because it moves the buffer out.
 */
#include "common/label_platform/request_body.h"

#include <chrono>

#include "common/text/text_convert.h"
#include "common/text/text_encode.h"

bool UrlEncodeN(const char16_t* text, int length, std::u16string& out) {
  out.clear();
  if (text == nullptr || length <= 0) return true;
  return UrlEncodeString(std::u16string(text, static_cast<size_t>(length)), out);
}

FormBody& FormBody::Add(const std::u16string& name, const std::u16string& value) {
  if (!text_.empty()) text_ += u'&';
  // The name goes in unescaped, so it must hold no '&' or '='. A value is escaped: FOwner with "a
  // b" gives "FOwner=a%20b".
  text_ += name;
  text_ += u'=';
  if (!value.empty()) {
    std::u16string encoded;
    UrlEncodeString(value, encoded);  // a broken surrogate pair keeps the units before it
    text_ += encoded;
  }
  return *this;
}

ByteVector FormBody::Bytes() const {
  std::string utf8;
  WideToUtf8(text_, utf8);
  return ByteVector(utf8.begin(), utf8.end());
}

MultipartBody::MultipartBody(int32_t tickCount)
    : boundary_("----------cq7Qf4P4Kn2qD4MG1Ig8wu0wa4xh8" + std::to_string(tickCount)) {
  headerLine_ = u"Content-Type: multipart/form-data; boundary=" + Utf8ToWide(boundary_);
  AppendText("--" + boundary_);
}

void MultipartBody::AppendText(const std::string& text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }

MultipartBody& MultipartBody::AddField(const char* name, const std::u16string& value) {
  std::string utf8;
  WideToUtf8(value, utf8);
  return AddFieldBytes(name, utf8.data(), utf8.size());
}

MultipartBody& MultipartBody::AddFieldBytes(const char* name, const char* bytes, size_t length) {
  AppendText(std::string("\r\nContent-Disposition: form-data; name=\"") + name + "\"\r\n\r\n");
  if (bytes != nullptr) bytes_.insert(bytes_.end(), bytes, bytes + length);
  // The line break before a delimiter belongs to the delimiter, so the value keeps its exact
  // bytes.
  AppendText("\r\n--" + boundary_);
  return *this;
}

ByteVector MultipartBody::Finish(const uint8_t* printData, size_t length) {
  AppendText(
      "\r\nContent-Disposition: form-data; name=\"FPrintData\"; filename=\"C:\\1.json\"\r\n"
      "Content-Type: application/octet-stream\r\n\r\n");
  if (printData != nullptr) bytes_.insert(bytes_.end(), printData, printData + length);
  AppendText("\r\n--" + boundary_ + "--\r\n");
  return std::move(bytes_);
}

int32_t TickCountMs() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count();
  // The unsigned casts keep the low 32 bits, so 2147483648 ms comes out as -2147483648.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(ms)));
}
