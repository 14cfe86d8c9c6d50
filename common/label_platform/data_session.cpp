/*
 * Signs request URLs for a login session and posts bodies to the session's host. SignRequest
 * hashes the key, the parameters and the body into the URL's signature, so Post must be given the
 * very body that was signed. Each Post replaces the session's message.
 */
#include "common/label_platform/data_session.h"

#include <ctime>
#include <random>
#include <utility>

#include "common/crypto/md5.h"
#include "common/text/text_convert.h"

namespace {

constexpr char kNonceAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kNonceLength = 10;

std::string MakeNonce() {
  std::random_device source;
  // Both bounds are inclusive: 0 to 61 covers the 62 characters and leaves out the terminating
  // zero.
  std::uniform_int_distribution<int> pick(0, 61);
  std::string nonce;
  for (int i = 0; i < kNonceLength; ++i) nonce.push_back(kNonceAlphabet[pick(source)]);
  return nonce;
}

std::string EncodeToken(const std::string& token) {
  if (token.empty()) return {};
  const std::u16string wide = Utf8ToWide(token);
  std::u16string encoded;
  UrlEncodeN(wide.data(), static_cast<int>(wide.size()), encoded);
  std::string narrow;
  return WideToUtf8(encoded, narrow);
}

}  // namespace

// encodedToken_ is computed from the member, as the parameter has been moved from by then. This
// relies on accessToken_ being declared before encodedToken_ in the class.
DataSession::DataSession(std::string accessToken, std::string signKey, std::string servicePath, std::u16string host,
                         uint16_t port, HttpLimits limits)
    : accessToken_(std::move(accessToken)),
      signKey_(std::move(signKey)),
      servicePath_(std::move(servicePath)),
      encodedToken_(EncodeToken(accessToken_)),
      host_(std::move(host)),
      port_(port),
      limits_(limits) {}

void DataSession::SignRequest(const std::string& path, const std::string& method, const ByteVector& body,
                              std::u16string& url) {
  const std::string timestamp = std::to_string(static_cast<int64_t>(std::time(nullptr)));
  const std::string nonce = MakeNonce();
  Md5Context md5;
  const auto add = [&md5](const std::string& text) { md5.Update(text.data(), text.size()); };
  // The names go in alphabetical order, each directly followed by its value, with the key at both
  // ends: key K, token T, method M, nonce N and time S give
  // "Kaccess_tokenTmethodMnonceNtimestampS", the body, then "K". The raw token is hashed, while
  // the URL carries the encoded one.
  add(signKey_);
  add("access_token");
  add(accessToken_);
  add("method");
  add(method);
  add("nonce");
  add(nonce);
  add("timestamp");
  add(timestamp);
  md5.Update(body.data(), body.size());
  add(signKey_);
  const std::string narrow = path + "?access_token=" + encodedToken_ + "&method=" + method + "&nonce=" + nonce +
                             "&timestamp=" + timestamp + "&signature=" + md5.HexDigest();
  url = Utf8ToWide(narrow);
}

int DataSession::Post(const std::u16string& url, const std::u16string& headerLine, const ByteVector& body,
                      ByteVector& reply, std::u16string* contentType) {
  const int code = HttpPost(host_, port_, url, headerLine, body, reply, contentType, limits_);
  message_ = HttpPostMessage(code);
  return code;
}
