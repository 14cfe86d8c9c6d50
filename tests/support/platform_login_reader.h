#pragma once
// The platform's side of a login: a key pair made for the tests only (the client holds the modulus,
// the stand-in the private exponent), the reading of a login request and the wrapping of a token.

#include <json/value.h>

#include <string>

#include "tests/support/http_stand_in.h"

namespace kest::test {

// 1024 bits, hexadecimal.
extern const char kLoginKeyModulus[];
extern const char kLoginKeyPrivateExponent[];

// What the platform reads out of a login request.
struct ReceivedLogin {
  Json::Value request;      // "data", "method", "nonce", "timestamp", "signature"
  Json::Value credentials;  // "appid", "appkey", "label", "owner", deciphered
  std::string keyText;      // the login key the nonce carries, in Base64
  bool signatureValid = false;
};

// Records a test failure for a request that is not a login the platform can read.
ReceivedLogin ReadLogin(const RecordedRequest& recorded);

// The "msg" of an accepted login: the token under the private exponent, in Base64 on one line.
std::string WrapToken(const std::string& token);

}  // namespace kest::test
