/*
 * Builds the platform's label, binding and print calls from the session's state. Form calls run
 * through PostForm and print calls through PostPrint; both serialise the body first, have
 * SignRequest make the URL from it and then post those same bytes. Form calls hand back the raw
 * reply, whereas PostPrint has ReadPrintReply interpret it and leave the text in message_.
 * GetLabelThumb stops before sending and gives the prepared request to its caller.
 */
#include "common/label_platform/data_session.h"

#include <string>

namespace {

// Decimal digits and '-' are ASCII, so each char widens to one UTF-16 unit without a conversion.
std::u16string Decimal(int value) {
  const std::string text = std::to_string(value);
  return std::u16string(text.begin(), text.end());
}

}  // namespace

int DataSession::PostForm(const char* method, const FormBody& form, ByteVector& reply, std::u16string* contentType) {
  // Serialised once and kept, because the URL is made from these bytes and must go out with
  // exactly them.
  const ByteVector body = form.Bytes();
  std::u16string url;
  SignRequest(servicePath_, method, body, url);
  return Post(url, kFormHeaderLine, body, reply, contentType);
}

int DataSession::GetUserLabels(const std::u16string& owner, ByteVector& reply) {
  return PostForm("GetUserLabels", FormBody().Add(u"FOwner", owner), reply);
}

int DataSession::GetLabelFile(const std::u16string& owner, const std::u16string& labelId, ByteVector& reply,
                              std::u16string& contentType) {
  return PostForm("GetLabelFile", FormBody().Add(u"FID", labelId).Add(u"FOwner", owner), reply, &contentType);
}

int DataSession::GetLabelFileByCode(const std::u16string& owner, const std::u16string& labelCode, ByteVector& reply,
                                    std::u16string& contentType) {
  return PostForm("GetLabelFileByCode", FormBody().Add(u"FCode", labelCode).Add(u"FOwner", owner), reply,
                  &contentType);
}

int DataSession::GetFlowNo(const std::u16string& owner, const std::u16string& sourceId, int count, ByteVector& reply) {
  return PostForm("GetFlowNo", FormBody().Add(u"FID", sourceId).Add(u"Count", Decimal(count)).Add(u"FOwner", owner),
                  reply);
}

int DataSession::GetBindLabels(const std::u16string& owner, const std::u16string& serviceId,
                               const std::u16string& binder, ByteVector& reply) {
  return PostForm("GetBindLabels",
                  FormBody().Add(u"FServiceID", serviceId).Add(u"FBinder", binder).Add(u"FOwner", owner), reply);
}

int DataSession::BindLabel(const std::u16string& owner, const std::u16string& serviceId,
                           const std::u16string& printer, const std::u16string& binder,
                           const std::vector<std::u16string>& labelIds, ByteVector& reply) {
  // The labels are numbered from 0 after their count: A and B give
  // "FLabelCount=2&FLabelID_0=A&FLabelID_1=B", followed by the other fields. An empty list sends a
  // count of 0 and no FLabelID_ field.
  FormBody form;
  form.Add(u"FLabelCount", Decimal(static_cast<int>(labelIds.size())));
  for (size_t i = 0; i < labelIds.size(); ++i) form.Add(u"FLabelID_" + Decimal(static_cast<int>(i)), labelIds[i]);
  form.Add(u"FServiceID", serviceId).Add(u"FPrinter", printer).Add(u"FBinder", binder).Add(u"FOwner", owner);
  return PostForm("BindLabel", form, reply);
}

// The empty form gives a body of no bytes, which is still signed and posted like the others.
int DataSession::GetServiceList(ByteVector& reply) { return PostForm("GetServiceList", FormBody(), reply); }

// Sends nothing and returns 0. The caller must post body unchanged to url, since SignRequest made
// url from those bytes.
int DataSession::GetLabelThumb(const std::u16string& owner, const std::u16string& labelId, std::u16string& host,
                               uint16_t& port, std::u16string& url, ByteVector& body) {
  body = FormBody().Add(u"FLabelID", labelId).Add(u"FOwner", owner).Bytes();
  SignRequest(servicePath_, "GetLabelThumb", body, url);
  host = host_;
  port = port_;
  return 0;
}

int DataSession::PostPrint(const char* method, MultipartBody& body, const uint8_t* printData, size_t printDataLength,
                           std::string& resultText) {
  // Finish empties the builder's buffer, so a MultipartBody serves one call. Its header line is a
  // separate string and stays valid for the Post below.
  const ByteVector bytes = body.Finish(printData, printDataLength);
  std::u16string url;
  SignRequest(servicePath_, method, bytes, url);
  ByteVector reply;
  const int code = Post(url, body.HeaderLine(), bytes, reply);
  // A failed post returns its own code, with no reply to interpret and resultText untouched.
  if (code != 0) return code;
  return ReadPrintReply(reply, message_, resultText, requireTextMessage_);
}

int DataSession::PrintLabel(const std::u16string& owner, const std::u16string& labelId, int count,
                            const std::u16string& primaryKey, bool unique, const char* flowSource,
                            int flowSourceLength, const uint8_t* printData, size_t printDataLength,
                            std::string& resultText) {
  // The tick count varies the boundary between requests.
  MultipartBody body(TickCountMs());
  body.AddField("FLabelID", labelId)
      .AddField("FPrintCount", Decimal(count))
      .AddField("FPrintMode", u"0")
      .AddField("FOwner", owner)
      .AddField("FPrimaryKey", primaryKey)
      .AddField("FUniqueKey", unique ? u"1" : u"0");
  // Without a flow source the field is left out entirely, not sent empty. The length test also
  // keeps a negative length from becoming a huge size_t, and the bytes are copied without
  // conversion.
  if (flowSource != nullptr && flowSourceLength > 0)
    body.AddFieldBytes("FFlowDataSource", flowSource, static_cast<size_t>(flowSourceLength));
  return PostPrint("PrintLabel", body, printData, printDataLength, resultText);
}

int DataSession::PrintToService(const std::u16string& owner, const std::u16string& labelId,
                                const std::u16string& serviceId, const std::u16string& printerName, int count,
                                bool printDefault, bool unique, const uint8_t* printData, size_t printDataLength,
                                std::string& resultText) {
  // Unlike PrintLabel, this names a service and a printer and sends neither FPrintMode nor
  // FPrimaryKey. An empty printerName still sends its field, with an empty value.
  MultipartBody body(TickCountMs());
  body.AddField("FLabelID", labelId)
      .AddField("FServiceID", serviceId)
      .AddField("FPrinterName", printerName)
      .AddField("FPrintCount", Decimal(count))
      .AddField("FOwner", owner)
      .AddField("FPrintDefault", printDefault ? u"1" : u"0")
      .AddField("FUniqueKey", unique ? u"1" : u"0");
  return PostPrint("PrintToService", body, printData, printDataLength, resultText);
}
