#pragma once
// Shared checks for requests that the platform client sent to the stand-in platform.

#include <gtest/gtest.h>

#include <string>

#include "common/label_platform/platform_http.h"
#include "tests/support/http_stand_in.h"

namespace platform_test {

inline constexpr char kToken[] = "tok+en/\xE4\xB8\xAD";
inline constexpr char kEncodedToken[] = "tok%2Ben%2F%E4%B8%AD";
inline constexpr char kSignKey[] = "c2lnbi1rZXk=";

inline HttpLimits FastLimits() {
  HttpLimits limits;
  limits.connectTimeoutMs = 2000;
  limits.totalTimeoutMs = 3000;
  return limits;
}

// The query is access_token, method, nonce, timestamp, signature, in that order, and the signature is the
// MD5 over key, the named values (raw token), the body and key again.
void ExpectSigned(const kest::test::RecordedRequest& request, const std::string& method,
                  const std::string& path = "/Service.ashx");

}  // namespace platform_test
