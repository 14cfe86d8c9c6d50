/*
 * Pins the exact bytes built for URL-encoded forms and multipart bodies, and the results of the
 * counted URL encoder. Bodies are compared as whole strings, so field order, separators and line
 * breaks all count. A multipart body takes its fields first; Finish then appends the file part and
 * the closing boundary. The encoder cases share one output string, so they also show what a call
 * leaves of the result before it.
 */
#include "common/label_platform/request_body.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Text(const ByteVector& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(FormBodyTest, ValuesArePercentEncodedOverUtf8AndEmptyValuesStayBare) {
  FormBody form;
  form.Add(u"FID", u"a&b=c d中").Add(u"Empty", u"").Add(u"FOwner", u"Owner9");
  EXPECT_EQ(Text(form.Bytes()), "FID=a%26b%3Dc%20d%E4%B8%AD&Empty=&FOwner=Owner9");
  EXPECT_EQ(Text(FormBody().Bytes()), "");
}

TEST(MultipartBodyTest, FramesFieldsAndTheFilePart) {
  MultipartBody body(-42);
  // The constructor's number ends the boundary as signed decimal text: -42 gives "...h8-42" here,
  // and 7 gives "...h87" in the next test.
  const std::string boundary = "----------cq7Qf4P4Kn2qD4MG1Ig8wu0wa4xh8-42";
  EXPECT_EQ(body.HeaderLine(), u"Content-Type: multipart/form-data; boundary=----------cq7Qf4P4Kn2qD4MG1Ig8wu0wa4xh8-42");
  body.AddField("FOwner", u"a&b 中").AddField("FEmpty", u"");
  const char flow[] = "[1,2]";
  // A length of 5 leaves out the array's terminating zero.
  body.AddFieldBytes("FFlow", flow, 5);
  const std::string data = "{\"x\":1}";
  const std::string expected = "--" + boundary +
                               "\r\nContent-Disposition: form-data; name=\"FOwner\"\r\n\r\na&b \xE4\xB8\xAD\r\n--" +
                               boundary + "\r\nContent-Disposition: form-data; name=\"FEmpty\"\r\n\r\n\r\n--" +
                               boundary + "\r\nContent-Disposition: form-data; name=\"FFlow\"\r\n\r\n[1,2]\r\n--" +
                               boundary +
                               "\r\nContent-Disposition: form-data; name=\"FPrintData\"; filename=\"C:\\1.json\"\r\n"
                               "Content-Type: application/octet-stream\r\n\r\n{\"x\":1}\r\n--" +
                               boundary + "--\r\n";
  EXPECT_EQ(Text(body.Finish(reinterpret_cast<const uint8_t*>(data.data()), data.size())), expected);
}

TEST(MultipartBodyTest, WithoutPrintDataTheFilePartIsEmpty) {
  MultipartBody body(7);
  const std::string text = Text(body.Finish(nullptr, 0));
  EXPECT_NE(text.find("application/octet-stream\r\n\r\n\r\n--"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 7), "h87--\r\n");
}

TEST(UrlEncodeNTest, EncodesCountedUnitsAndRefusesBrokenPairs) {
  std::u16string out = u"stale";
  // A null pointer or a zero count succeeds with empty output, whereas UrlEncode refuses both.
  EXPECT_TRUE(UrlEncodeN(nullptr, 3, out));
  EXPECT_EQ(out, u"");
  EXPECT_TRUE(UrlEncodeN(u"ab", 0, out));
  EXPECT_EQ(out, u"");
  EXPECT_TRUE(UrlEncodeN(u"a+b/c=xyz", 6, out));
  EXPECT_EQ(out, u"a%2Bb%2Fc%3D");
  // The two surrogates must be joined into U+1F600 before encoding, which gives four UTF-8 bytes.
  EXPECT_TRUE(UrlEncodeN(u"\U0001F600", 2, out));
  EXPECT_EQ(out, u"%F0%9F%98%80");
  const char16_t broken[] = {u'a', 0xD83D, u'b'};
  EXPECT_FALSE(UrlEncodeN(broken, 3, out));
  // A refusal keeps what was encoded before the broken pair.
  EXPECT_EQ(out, u"a");
  const char16_t lowFirst[] = {0xDE00, u'a'};
  EXPECT_FALSE(UrlEncodeN(lowFirst, 2, out));
}

}  // namespace
