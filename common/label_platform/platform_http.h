#pragma once
// The POST primitive of the platform client over UTF-16 texts, and the messages of its codes.

#include <cstdint>
#include <string>

#include "common/label_platform/request_body.h"
#include "platform/http/http_post.h"

using HttpLimits = kest::http::PostLimits;

// 0 or -501 .. -507. The reply bytes are appended to reply; contentType, when given, receives the reply's
// Content-Type only when there is one.
int HttpPost(const std::u16string& host, uint16_t port, const std::u16string& path, const std::u16string& headerLine,
             const ByteVector& body, ByteVector& reply, std::u16string* contentType, const HttpLimits& limits);

// The message a session keeps for a transport code; empty for 0.
std::u16string HttpPostMessage(int code);
