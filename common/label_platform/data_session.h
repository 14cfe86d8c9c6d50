#pragma once
// A login session of the label platform: request signing, the session post and the platform operations.
// Not synchronised: callers hold the platform service lock.

#include <cstdint>
#include <string>
#include <vector>

#include "common/label_platform/platform_http.h"
#include "common/label_platform/request_body.h"

class DataSession {
 public:
  // accessToken is UTF-8 text as received at login; signKey is ASCII and never leaves the process.
  DataSession(std::string accessToken, std::string signKey, std::string servicePath, std::u16string host,
              uint16_t port, HttpLimits limits = {});

  const std::string& AccessToken() const { return accessToken_; }
  const std::string& EncodedToken() const { return encodedToken_; }
  const std::string& ServicePath() const { return servicePath_; }
  const std::u16string& Host() const { return host_; }
  uint16_t Port() const { return port_; }
  const HttpLimits& Limits() const { return limits_; }
  // Print replies whose "msg" is not a string fail with -22.
  void RequireTextMessage(bool require) { requireTextMessage_ = require; }
  // Text of the last transport or print-reply result; empty after success of a form request.
  const std::u16string& Message() const { return message_; }

  // path?access_token=..&method=..&nonce=..&timestamp=..&signature=.. for exactly this body.
  void SignRequest(const std::string& path, const std::string& method, const ByteVector& body, std::u16string& url);
  // HttpPost to the session's host and port; sets the message by the code.
  int Post(const std::u16string& url, const std::u16string& headerLine, const ByteVector& body, ByteVector& reply,
           std::u16string* contentType = nullptr);

  // Form requests: the reply is appended, its envelope is not looked into.
  int GetUserLabels(const std::u16string& owner, ByteVector& reply);
  // contentType is set only when the reply names one.
  int GetLabelFile(const std::u16string& owner, const std::u16string& labelId, ByteVector& reply,
                   std::u16string& contentType);
  int GetLabelFileByCode(const std::u16string& owner, const std::u16string& labelCode, ByteVector& reply,
                         std::u16string& contentType);
  int GetFlowNo(const std::u16string& owner, const std::u16string& sourceId, int count, ByteVector& reply);
  int GetBindLabels(const std::u16string& owner, const std::u16string& serviceId, const std::u16string& binder,
                    ByteVector& reply);
  int BindLabel(const std::u16string& owner, const std::u16string& serviceId, const std::u16string& printer,
                const std::u16string& binder, const std::vector<std::u16string>& labelIds, ByteVector& reply);
  int GetServiceList(ByteVector& reply);
  // Builds and signs only; the caller makes the exchange with the returned host and port.
  int GetLabelThumb(const std::u16string& owner, const std::u16string& labelId, std::u16string& host, uint16_t& port,
                    std::u16string& url, ByteVector& body);

  // Multipart print requests; on success resultText receives the styled JSON text of the reply's "data".
  int PrintLabel(const std::u16string& owner, const std::u16string& labelId, int count,
                 const std::u16string& primaryKey, bool unique, const char* flowSource, int flowSourceLength,
                 const uint8_t* printData, size_t printDataLength, std::string& resultText);
  int PrintToService(const std::u16string& owner, const std::u16string& labelId, const std::u16string& serviceId,
                     const std::u16string& printerName, int count, bool printDefault, bool unique,
                     const uint8_t* printData, size_t printDataLength, std::string& resultText);

 private:
  int PostForm(const char* method, const FormBody& form, ByteVector& reply, std::u16string* contentType = nullptr);
  int PostPrint(const char* method, MultipartBody& body, const uint8_t* printData, size_t printDataLength,
                std::string& resultText);

  std::string accessToken_;
  std::string signKey_;
  std::string servicePath_;
  std::string encodedToken_;
  std::u16string message_;
  std::u16string host_;
  uint16_t port_;
  HttpLimits limits_;
  bool requireTextMessage_ = false;
};

// Reads the JSON envelope of a print reply: 0 with resultText, -21 to -23, or the platform's own "ret".
// requireTextMessage: a "msg" that is not a string is -22 (otherwise it reads as an empty message).
int ReadPrintReply(const ByteVector& reply, std::u16string& message, std::string& resultText,
                   bool requireTextMessage = false);
