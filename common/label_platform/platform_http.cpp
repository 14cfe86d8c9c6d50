/*
 * Converts a UTF-16 request to UTF-8 for the HTTP layer and turns that layer's result codes into
 * message texts.
 */
#include "common/label_platform/platform_http.h"

#include "common/text/text_convert.h"

int HttpPost(const std::u16string& host, uint16_t port, const std::u16string& path, const std::u16string& headerLine,
             const ByteVector& body, ByteVector& reply, std::u16string* contentType, const HttpLimits& limits) {
  kest::http::PostRequest request;
  WideToUtf8(host, request.host);
  request.port = port;
  WideToUtf8(path, request.target);
  WideToUtf8(headerLine, request.headerLine);
  // The request only points at the caller's bytes, so body must stay unchanged until Post returns.
  request.body = body.data();
  request.bodyLength = body.size();
  request.limits = limits;
  std::string type;
  const int code = kest::http::Post(request, reply, contentType != nullptr ? &type : nullptr);
  // The caller's contentType is overwritten only on success with a type present; otherwise it
  // keeps its earlier value.
  if (code == kest::http::kPostOk && contentType != nullptr && !type.empty()) *contentType = Utf8ToWide(type);
  return code;
}

std::u16string HttpPostMessage(int code) {
  switch (code) {
    case kest::http::kPostOk: return {};
    case kest::http::kPostInitFailed: return u"HttpPost失败：InternetOpen失败！";
    case kest::http::kPostConnectFailed: return u"HttpPost失败：InternetConnect失败！";
    case kest::http::kPostRequestFailed: return u"HttpPost失败：HttpOpenRequest失败！";
    case kest::http::kPostHeaderFailed:
    case kest::http::kPostLengthHeaderFailed: return u"HttpPost失败：HttpAddRequestHeaders失败！";
    case kest::http::kPostTransferFailed: return u"HttpPost失败：发送数据失败！";
    case kest::http::kPostStatusFailed: return u"HttpPost失败：请求出错！";
    // Codes without a case of their own share this general network message.
    default: return u"HttpGet失败：网络异常！";
  }
}
