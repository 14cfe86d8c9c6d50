/*
 * Turns a print reply into a return code, a user message and the result text, checking from the
 * outside in: parseable JSON, expected shape, platform acceptance, then data.
 */
#include "common/label_platform/data_session.h"


#include "common/json/json_bytes.h"
#include "common/text/text_convert.h"

int ReadPrintReply(const ByteVector& reply, std::u16string& message, std::string& resultText,
                   bool requireTextMessage) {
  Json::Value root;
  if (!orvane::ParseJsonBytes(reinterpret_cast<const char*>(reply.data()), reply.size(), root)) {
    message = u"打印失败：JSON解析失败！";
    return -21;
  }
  // "ret" must be an integer within 32 bits to be the platform's code.
  int32_t ret = 0;
  // isObject comes first because isMember on an array or a number is a jsoncpp error.
  if (!root.isObject() || !root.isMember("ret") || !root.isMember("msg") || !orvane::JsonInt32(root["ret"], ret) ||
      (requireTextMessage && !root["msg"].isString())) {
    message = u"打印失败：JSON格式不正确！";
    return -22;
  }
  if (ret != 0) {
    const Json::Value& msg = root["msg"];
    message = msg.isString() ? Utf8ToWide(msg.asString()) : std::u16string();
    return ret;
  }
  if (!root.isMember("data")) {
    message = u"打印失败：响应格式不正确！";
    return -23;
  }
  // Only this path writes resultText; the earlier returns leave it unchanged.
  resultText = orvane::WriteStyledJson(root["data"]);
  message = u"打印成功";
  return 0;
}
