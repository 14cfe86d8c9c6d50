/*
 * Checks one recorded request for the expected path, the fixed order of its five query values and
 * a signature recomputed from them.
 */
#include "tests/common/platform_test_support.h"

#include <ctime>

#include "common/crypto/md5.h"

namespace platform_test {

void ExpectSigned(const kest::test::RecordedRequest& request, const std::string& method, const std::string& path) {
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.Path(), path);
  const auto query = request.Query();
  // An ASSERT because the lines below index five entries; it leaves only this function, and the
  // calling test goes on.
  ASSERT_EQ(query.size(), 5u) << request.target;
  const char* names[] = {"access_token", "method", "nonce", "timestamp", "signature"};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(query[i].first, names[i]);
  EXPECT_EQ(query[0].second, kEncodedToken);
  EXPECT_EQ(query[1].second, method);
  const std::string& nonce = query[2].second;
  EXPECT_EQ(nonce.size(), 10u);
  EXPECT_EQ(nonce.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"),
            std::string::npos);
  const long long timestamp = std::stoll(query[3].second);
  // The timestamp is in seconds and may differ from the local clock by at most 5.
  EXPECT_LE(std::llabs(timestamp - static_cast<long long>(std::time(nullptr))), 5);
  // The signature covers the raw token, although the query carries it percent-encoded.
  const std::string signed_ = std::string(kSignKey) + "access_token" + kToken + "method" + method + "nonce" + nonce +
                              "timestamp" + query[3].second + request.body + kSignKey;
  EXPECT_EQ(query[4].second, Md5Hex(signed_.data(), signed_.size()));
}

}  // namespace platform_test
