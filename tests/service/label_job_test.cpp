#include <gtest/gtest.h>
#include <json/value.h>

#include <ctime>

#include "common/crypto/md5.h"
#include "common/json/json_bytes.h"
#include "service/jobs/group_print_data.h"
#include "engine/route/route_settings.h"
#include "tests/engine/route_settings_scope.h"
#include "tests/service/running_service.h"
#include "tests/support/hostile_labels.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/sample_label.h"
#include "tests/support/graphic_decoders.h"
#include "tests/support/zxing_dots.h"

namespace {

using kest::test::LfxRecord;
using kest::test::ScriptedReply;
using service_test::Accept;
using service_test::Base64Of;
using service_test::LabelJobText;
using service_test::RunningService;

// The sample label with a QR code turned by 90 degrees, which ZPL receives as a graphic.
std::vector<uint8_t> LabelWithQr(int rows = 1, int columns = 1) {
  kest::test::LfxTemplate label = kest::test::SampleLabelWithSymbol("QR Code");
  label.Sheet(rows, columns);
  return label.Build();
}

Json::Value Parse(const std::string& text) {
  Json::Value value;
  orvane::ParseJsonBytes(text.data(), text.size(), value);
  return value;
}

// Brings compact test JSON into the styled form that the service uploads, so that the two can be
// compared as strings.
std::string Styled(const std::string& json) { return orvane::WriteStyledJson(Parse(json)); }

// The multipart fields of a request body, by name.
std::map<std::string, std::string> FormFields(const kest::test::RecordedRequest& request) {
  std::map<std::string, std::string> fields;
  const std::string type = request.Header("Content-Type");
  // In the body each delimiter is the boundary of the header with two dashes in front; the 9 is
  // the length of "boundary=".
  const std::string boundary = "--" + type.substr(type.find("boundary=") + 9);
  const std::string& body = request.body;
  size_t at = body.find(boundary);
  while (at != std::string::npos) {
    const size_t start = at + boundary.size();
    // A part ends at the line break before the next delimiter. After the closing delimiter there
    // is no further one, so the search fails and the loop ends.
    const size_t next = body.find("\r\n" + boundary, start);
    if (next == std::string::npos) break;
    // The 2 skips the line break after the delimiter. A part with the header name="FOwner", an
    // empty line and no content gives the field FOwner an empty string.
    const std::string part = body.substr(start + 2, next - start - 2);
    const size_t nameAt = part.find("name=\"") + 6;
    const std::string name = part.substr(nameAt, part.find('"', nameAt) - nameAt);
    fields[name] = part.substr(part.find("\r\n\r\n") + 4);
    // The next delimiter starts after its line break, so at points to the delimiter itself, as it
    // did after the first search.
    at = next + 2;
  }
  return fields;
}

// An ASSERT in here leaves only this helper, so the calling test goes on with its other checks.
void ExpectSignedPrintLabel(const kest::test::RecordedRequest& request) {
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.Path(), "/DataService.ashx");
  const auto query = request.Query();
  // The order of the parameters counts as well as their names, since the signature below joins
  // them in this same order.
  ASSERT_EQ(query.size(), 5u) << request.target;
  const char* names[] = {"access_token", "method", "nonce", "timestamp", "signature"};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(query[i].first, names[i]);
  EXPECT_EQ(query[0].second, "admin");
  EXPECT_EQ(query[1].second, "PrintLabel");
  EXPECT_EQ(query[2].second.size(), 10u);
  // The timestamp is in seconds; five seconds either way allow for a slow run.
  EXPECT_LE(std::llabs(std::stoll(query[3].second) - static_cast<long long>(std::time(nullptr))), 5);
  // The signed text is the secret, each name directly followed by its value, the raw request body,
  // and the secret again. The signature itself is left out, as it is the MD5 of this text in hex.
  const std::string signed_ = std::string(service_test::kSecret) + "access_tokenadminmethodPrintLabelnonce" +
                              query[2].second + "timestamp" + query[3].second + request.body + service_test::kSecret;
  EXPECT_EQ(query[4].second, Md5Hex(signed_.data(), signed_.size()));
}

struct JobRun {
  bool done = false;
  bool gotResult = false;
  Json::Value result;
};

JobRun RunJob(RunningService& service, const std::string& jobText) {
  // The NUL ends the job text on the wire. It is added as a char, because the string literal "\0"
  // would count as empty and add nothing.
  kest::test::JobPortStandIn port(jobText + '\0');
  service.CommandLabelJob(port.Port());
  JobRun run;
  run.done = port.WaitDone();
  run.gotResult = port.GotResult();
  if (run.gotResult) run.result = Parse(port.Result());
  return run;
}

TEST(LabelJobTest, PrintsEachSheetWithTheDataTheDataServiceReturns) {
  RunningService service;
  // The job's records and the replies differ in code and qr. Only the SRV values may reach the
  // printer, while the uploads must still carry the JOB values.
  const std::string sent1 = R"({"name":"A","spec":"1 kg","batch":"B1","code":"JOB0001","qr":"job qr 1"})";
  const std::string sent2 = R"({"name":"B","spec":"2 kg","batch":"B2","code":"JOB0002","qr":"job qr 2"})";
  service.data.Enqueue(Accept(R"({"name":"A","spec":"1 kg","batch":"B1","code":"SRV0001","qr":"服务 QR 1"})"));
  service.data.Enqueue(Accept(R"({"name":"B","spec":"2 kg","batch":"B2","code":"SRV0002","qr":"服务 QR 2"})"));
  const JobRun run = RunJob(service, LabelJobText("USB1", Base64Of(LabelWithQr()), "[" + sent1 + "," + sent2 + "]"));
  ASSERT_TRUE(run.done);
  ASSERT_TRUE(run.gotResult) << service.Log();
  EXPECT_EQ(run.result["ret"].asInt(), 0);
  EXPECT_EQ(run.result["msg"].asString(), "共打印2条记录，成功2，失败0");
  ASSERT_EQ(run.result["data"].size(), 2u);
  // The entries stand in sheet order, and index counts from 0.
  for (Json::ArrayIndex i = 0; i < 2; ++i) {
    EXPECT_EQ(run.result["data"][i]["index"].asUInt(), i);
    EXPECT_EQ(run.result["data"][i]["ret"].asInt(), 0);
    EXPECT_EQ(run.result["data"][i]["msg"].asString(), "打印成功");
  }

  const std::vector<kest::test::RecordedRequest> requests = service.data.Requests();
  ASSERT_EQ(requests.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    ExpectSignedPrintLabel(requests[i]);
    std::map<std::string, std::string> fields = FormFields(requests[i]);
    EXPECT_EQ(fields["FLabelID"], "L-7");
    EXPECT_EQ(fields["FPrintCount"], "1");
    EXPECT_EQ(fields["FPrintMode"], "0");
    EXPECT_EQ(fields["FOwner"], "");
    EXPECT_EQ(fields["FPrimaryKey"], "");
    EXPECT_EQ(fields["FUniqueKey"], "1");
    // The job names no flow data source, so the field is left out entirely, unlike FOwner and
    // FPrimaryKey, which are sent empty.
    EXPECT_EQ(fields.count("FFlowDataSource"), 0u);
    EXPECT_EQ(fields["FPrintData"], Styled(i == 0 ? sent1 : sent2));
  }

  // Two ZPL labels with the server's data: the Code 128 values, and the QR graphics decode.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Waits for the second ^PQ, the print quantity command that each label carries. While there is
  // not even a first, npos + 1 wraps to 0 and the outer search also finds nothing, so the loop
  // goes on.
  while (service.Output().find("^PQ", service.Output().find("^PQ") + 1) == std::string::npos &&
         std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const std::string zpl = service.Output();
  // No code from the job itself may appear in the print.
  EXPECT_EQ(zpl.find("JOB000"), std::string::npos);
  // The second label starts at the first ^XA after the first ^PQ. Cutting there keeps a symbol of
  // one label from being counted for the other.
  const size_t second = zpl.find("^XA\r\n", zpl.find("^PQ") + 1);
  ASSERT_NE(second, std::string::npos) << zpl.substr(0, 400);
  const std::string labels[] = {zpl.substr(0, second), zpl.substr(second)};
  const char* qrTexts[] = {"服务 QR 1", "服务 QR 2"};
  const char* codes[] = {"SRV0001", "SRV0002"};
  for (int i = 0; i < 2; ++i) {
    const std::string& label = labels[i];
    // Each symbol is one of the label's graphic downloads.
    const auto decodes = [&label](ZXing::BarcodeFormat format, const std::string& text) {
      // Tries every download in the label, as it may hold several graphics and their order does
      // not matter here. One that reads as the wanted text in the wanted format is enough.
      for (size_t at = label.find("~DGR:"); at != std::string::npos; at = label.find("~DGR:", at + 1))
        if (encoders_test::ReadSymbol(encoders_test::ReadZplDownload(label.substr(at)), format) == text) return true;
      return false;
    };
    // The code may be sent as a barcode command with its plain text or as a graphic, and either
    // will do. The QR code is turned and therefore has to be a graphic.
    EXPECT_TRUE(label.find(codes[i]) != std::string::npos || decodes(ZXing::BarcodeFormat::Code128, codes[i])) << i;
    EXPECT_TRUE(decodes(ZXing::BarcodeFormat::QRCode, qrTexts[i])) << i;
  }
  EXPECT_TRUE(service.WaitForLog("打印完成: 共打印2条记录，成功2，失败0\r\n耗时"));
}

TEST(LabelJobTest, SheetsOfAMultiUpTemplateAndTheFlowAndKeyFields) {
  RunningService service;
  std::string records = "[";
  for (int i = 0; i < 7; ++i) records += std::string(i ? "," : "") + "{\"name\":\"N" + std::to_string(i) + "\"}";
  records += "]";
  service.data.Enqueue(Accept("[{\"name\":\"x\"}]"));
  service.data.Enqueue(Accept("[{\"name\":\"y\"}]"));
  // Three rows by two columns take 6 records a sheet, so 7 records make one sheet of 6 and one of
  // 1. The message therefore counts 2, the sheets, and not 7.
  const JobRun run = RunJob(service, LabelJobText("USB1", Base64Of(LabelWithQr(3, 2)), records, ",\"copies\":3,\"unique\":0"));
  ASSERT_TRUE(run.gotResult) << service.Log();
  EXPECT_EQ(run.result["msg"].asString(), "共打印2条记录，成功2，失败0");
  const auto requests = service.data.Requests();
  ASSERT_EQ(requests.size(), 2u);
  const Json::Value first = Parse(FormFields(requests[0])["FPrintData"]);
  const Json::Value second = Parse(FormFields(requests[1])["FPrintData"]);
  EXPECT_EQ(first.size(), 6u);
  EXPECT_EQ(second.size(), 1u);
  // The last record, N6, stands alone but is still uploaded as an array, because the template
  // takes more than one record a sheet.
  EXPECT_EQ(second[0]["name"].asString(), "N6");
  EXPECT_EQ(FormFields(requests[0])["FPrintCount"], "3");
  EXPECT_EQ(FormFields(requests[0])["FUniqueKey"], "0");
}

TEST(LabelJobTest, EverySheetFailureIsRecordedAndTheResultStillSent) {
  // Both ports are enabled. USB1 serves the sheets that fail before printing, and USB2 names a
  // device that does not exist, so that the failure comes from the printing itself.
  RunningService service("[USB1]\nEnable=1\nType=USB\nPath={out}\n[USB2]\nEnable=1\nType=USB\nPath=/nonexistent/usb\n");
  // Each reply is paired with the code and message its sheet must get. An HTTP error, a broken
  // connection and unreadable JSON have codes of their own. A ret that is a string, or 3000000000,
  // which is above the 32-bit maximum of 2147483647, makes the format wrong, as does a missing or
  // non-string msg. A ret of 0 without data gives -23. Any other valid ret, such as 42, is passed
  // on with its message.
  const std::vector<std::pair<ScriptedReply, std::pair<int, std::string>>> cases = {
      {ScriptedReply::Json("{}", 404), {-507, "HttpPost失败：请求出错！"}},
      {ScriptedReply::Json("not json"), {-21, "打印失败：JSON解析失败！"}},
      {ScriptedReply::Json(R"({"ret":0,"data":{}})"), {-22, "打印失败：JSON格式不正确！"}},
      {ScriptedReply::Json(R"({"ret":"0","msg":"","data":{}})"), {-22, "打印失败：JSON格式不正确！"}},
      {ScriptedReply::Json(R"({"ret":3000000000,"msg":"","data":{}})"), {-22, "打印失败：JSON格式不正确！"}},
      {ScriptedReply::Json(R"({"ret":5,"msg":7})"), {-22, "打印失败：JSON格式不正确！"}},
      {ScriptedReply::Json(R"({"ret":0,"msg":""})"), {-23, "打印失败：响应格式不正确！"}},
      {ScriptedReply::Json(R"({"ret":42,"msg":"标签不存在"})"), {42, "标签不存在"}},
      {ScriptedReply::Failure(ScriptedReply::Kind::kCloseAtOnce), {-506, "HttpPost失败：发送数据失败！"}},
  };
  std::string records = "[";
  for (size_t i = 0; i < cases.size(); ++i) {
    // One empty record for each case: with one record a sheet, sheet i gets reply i.
    records += std::string(i ? "," : "") + "{}";
    service.data.Enqueue(cases[i].first);
  }
  records += "]";
  const JobRun run = RunJob(service, LabelJobText("USB1", Base64Of(LabelWithQr()), records));
  ASSERT_TRUE(run.gotResult) << service.Log();
  // The job's own ret stays 0 though all nine sheets failed; failures show only in the message and
  // in the entries.
  EXPECT_EQ(run.result["ret"].asInt(), 0);
  EXPECT_EQ(run.result["msg"].asString(), "共打印9条记录，成功0，失败9");
  ASSERT_EQ(run.result["data"].size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const Json::Value& entry = run.result["data"][static_cast<Json::ArrayIndex>(i)];
    EXPECT_EQ(entry["ret"].asInt(), cases[i].second.first) << i;
    EXPECT_EQ(entry["msg"].asString(), cases[i].second.second) << i;
  }
  EXPECT_EQ(service.Output(), "");  // a failed upload prints nothing
  // The log holds the entry as styled JSON with its characters escaped. The five escapes spell
  // 标签不存在, the message of the case with ret 42.
  EXPECT_TRUE(service.WaitForLog("\"msg\" : \"\\u6807\\u7b7e\\u4e0d\\u5b58\\u5728\""));  // the entries are logged

  // A print failure of the port's route.
  service.data.Enqueue(Accept("{}"));
  // A single object in place of an array counts as one record, hence one entry.
  const JobRun printed = RunJob(service, LabelJobText("USB2", Base64Of(LabelWithQr()), "{}"));
  ASSERT_TRUE(printed.gotResult);
  EXPECT_EQ(printed.result["data"][0]["ret"].asInt(), -92);
  EXPECT_EQ(printed.result["data"][0]["msg"].asString(), "打印失败：无法打开USB端口！");

  // A sheet whose barcode names a symbology no builder knows is not printed.
  kest::test::LfxTemplate unknown = kest::test::SampleLabel();
  unknown.Add(LfxRecord::Make(kest::test::lfx_code::kBarcode)
                  .Box(300, 3000, 3000, 600)
                  .I32(28, 2)
                  .I32(32, 500)
                  .I32(56, -1)
                  .Symbology("EAN-13")
                  .Tails({"5901234123457", ""}));
  service.data.Enqueue(Accept("{}"));
  const JobRun refused = RunJob(service, LabelJobText("USB1", Base64Of(unknown.Build()), "{}"));
  ASSERT_TRUE(refused.gotResult);
  EXPECT_EQ(refused.result["msg"].asString(), "共打印1条记录，成功0，失败1");
  // The upload succeeded, so this code comes from building the label. The message names the
  // symbology, which lets a user find the element.
  EXPECT_EQ(refused.result["data"][0]["ret"].asInt(), -10);
  const std::string message = refused.result["data"][0]["msg"].asString();
  EXPECT_NE(message.find("元素（一维码）的条码类型“EAN-13”不支持"), std::string::npos) << message;
  // Still empty: neither the device that could not be opened nor the refused sheet may leave a
  // partial label on USB1.
  EXPECT_EQ(service.Output(), "");
}

TEST(LabelJobTest, APrinterThatStopsReadingFailsTheJobsRemainingSheetsAtOnce) {
  kest::test::PseudoTerminal stalled;
  // A terminal whose buffer is full takes no more bytes while nobody reads it, so the first write
  // to it can only end by its time-out.
  ASSERT_TRUE(stalled.Fill());
  orvane::RouteSettings settings;
  settings.deviceWriteTimeoutMs = 1000;
  // Declared before the service and therefore destroyed after it, so the short time-out is in
  // force for the service's whole life.
  kest::test::RouteSettingsScope scope(settings);
  RunningService service("[USB1]\nEnable=1\nType=USB\nPath=" + stalled.path() + "\n");
  for (int i = 0; i < 3; ++i) service.data.Enqueue(Accept("{}"));
  const auto start = std::chrono::steady_clock::now();
  const JobRun run = RunJob(service, LabelJobText("USB1", Base64Of(LabelWithQr()), "[{},{},{}]"));
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(run.gotResult) << service.Log();
  EXPECT_EQ(run.result["ret"].asInt(), 0);
  EXPECT_EQ(run.result["msg"].asString(), "共打印3条记录，成功0，失败3");
  ASSERT_EQ(run.result["data"].size(), 3u);
  for (Json::ArrayIndex i = 0; i < 3; ++i) {
    EXPECT_EQ(run.result["data"][i]["index"].asUInt(), i);
    // All three entries carry the same write failure, though only the first sheet was tried.
    EXPECT_EQ(run.result["data"][i]["ret"].asInt(), -93) << i;
    EXPECT_EQ(run.result["data"][i]["msg"].asString(), "打印失败：写入数据到USB端口失败！") << i;
  }
  // With a time-out of 1000 ms, one try ends well below 2000 ms, while three would take at least
  // 3000 ms.
  EXPECT_LT(took, std::chrono::milliseconds(2000));  // one write time-out, not three
  EXPECT_EQ(service.data.Requests().size(), 1u);      // the sheets not printed were not uploaded
  // The count is that of the sheets after the failed one: 3 - 1 = 2.
  EXPECT_TRUE(service.WaitForLog("打印失败: 打印机停止接收数据，本任务其余2页不再打印\r\n")) << service.Log();
}

TEST(LabelJobTest, WhatASheetDroppedIsLoggedWithoutItsData) {
  RunningService service;
  // The server's data carries a text longer than the element takes: the element prints its start.
  const std::string text = "SECRET" + std::string(20'000, 'x');
  service.data.Enqueue(Accept("{\"t\":\"" + text + "\"}"));
  const JobRun run = RunJob(service, LabelJobText("USB1", Base64Of(kest::test::ScriptedTextLabel("")), "{}"));
  ASSERT_TRUE(run.gotResult) << service.Log();
  // A cut text does not fail the sheet; the result reports success and only the log tells of the
  // loss.
  EXPECT_EQ(run.result["data"][0]["ret"].asInt(), 0);
  EXPECT_EQ(run.result["data"][0]["msg"].asString(), "打印成功");
  EXPECT_TRUE(service.WaitForLog("打印内容不全: 第0页 element 0, record 0: text cut (longer than an element takes)\r\n"))
      << service.Log();
  EXPECT_EQ(service.Log().find("SECRET"), std::string::npos);
}

// No result is sent for a refused job, so the code cannot be compared. It only names the case when
// a check fails, and the message is looked up in the log.
struct RefusedCase {
  std::string job;
  int code;
  std::string message;
};

TEST(LabelJobTest, EachRefusedJobClosesTheConnectionWithoutAResult) {
  RunningService service(RunningService::DefaultPorts() + "[RFID1]\nEnable=1\nType=DASCOM\nDevice=DS\n");
  const std::string label = Base64Of(LabelWithQr());
  // The valid fields up to copies, so that the cases using it fail at data or label and not
  // earlier.
  const std::string base = "\"id\":\"L\",\"name\":\"N\",\"printer\":\"USB1\",\"default\":0,\"unique\":0,\"copies\":1";
  // The cases follow the order of the checks, each passing the ones before it. A null job counts
  // as an object without id, while an array is a wrong packet. The number 1.0 is no integer, and
  // 4294967296 is 2^32, one more than 32 bits hold. The star put into the label is no Base64
  // character; "AAAA" is valid Base64 but no label file. The port name usb1 differs from USB1 only
  // in case and is unknown.
  const RefusedCase cases[] = {
      {"{\"id\":", -101, "打印失败: 数据包格式不正确"},
      {"[1]", -101, "打印失败: 数据包格式不正确"},
      {"null", -102, "打印失败：id不能为空或格式不正确！"},
      {"{\"id\":5}", -102, "打印失败：id不能为空或格式不正确！"},
      {"{\"id\":\"L\"}", -103, "打印失败：name不能为空或格式不正确！"},
      {"{\"id\":\"L\",\"name\":\"N\",\"printer\":1}", -104, "打印失败：printer不能为空或格式不正确！"},
      {"{\"id\":\"L\",\"name\":\"N\",\"printer\":\"USB1\",\"default\":\"0\"}", -105, "打印失败：default不能为空或格式不正确！"},
      {"{\"id\":\"L\",\"name\":\"N\",\"printer\":\"USB1\",\"default\":0,\"unique\":1.0}", -106,
       "打印失败：unique不能为空或格式不正确！"},
      {"{\"id\":\"L\",\"name\":\"N\",\"printer\":\"USB1\",\"default\":0,\"unique\":0,\"copies\":4294967296}", -107,
       "打印失败：copies不能为空或格式不正确！"},
      {"{" + base + ",\"data\":5,\"label\":\"" + label + "\"}", -108, "打印失败：data不能为空或格式不正确！"},
      {"{" + base + ",\"label\":\"" + label + "\"}", -108, "打印失败：data不能为空或格式不正确！"},
      {"{" + base + ",\"data\":{}}", -109, "打印失败：label不能为空或格式不正确！"},
      {"{" + base + ",\"data\":{},\"label\":\"" + label.substr(0, 40) + "*" + label.substr(40) + "\"}", -109,
       "打印失败：label不能为空或格式不正确！"},
      {LabelJobText("usb1", label, "{}"), -112, "未知打印机类型！"},
      {LabelJobText("USB1", "AAAA", "{}"), -113, "加载失败：LFX文件已损坏！"},
      {LabelJobText("USB1", label, "[1,2]"), -114, "打印数据格式不正确！"},
      {LabelJobText("USB1", label, "[]"), -115, "打印数据不能为空！"},
      {LabelJobText("RFID1", label, "{}"), -116, "得实RFID打印插件未装载！"},
  };
  for (const RefusedCase& c : cases) {
    const JobRun run = RunJob(service, c.job);
    EXPECT_TRUE(run.done) << c.code;
    EXPECT_FALSE(run.gotResult) << c.code;
    // The message is matched up to the line with the elapsed time, so a longer message that merely
    // begins the same way would not pass.
    EXPECT_TRUE(service.WaitForLog("打印失败: " + c.message + "\r\n耗时")) << c.code << "\n" << service.Log();
  }
  // Every refusal comes before the first upload, so no record of a refused job reaches the data
  // service.
  EXPECT_TRUE(service.data.Requests().empty());
  EXPECT_EQ(service.Output(), "");
  EXPECT_TRUE(service.WaitForLog("[10:20:30] [ 1, 2 ]\n\r\n"));  // unusable data is logged
}

TEST(LabelJobTest, TheDataOfARefusedJobIsLoggedUpToABoundWithItsSize) {
  RunningService service;
  const std::string label = Base64Of(LabelWithQr());
  // An array holding one string of 2^20 characters: valid JSON, so it passes the check of data and
  // is refused only when the records are grouped.
  const std::string records = "[\"" + std::string(1u << 20, 'x') + "\"]";  // a text: no record to print
  const JobRun run = RunJob(service, LabelJobText("USB1", label, records));
  EXPECT_FALSE(run.gotResult);
  ASSERT_TRUE(service.WaitForLog("打印失败: 打印数据格式不正确！")) << service.Log().substr(0, 4000);
  const std::string log = service.Log();
  // The data alone is over a million bytes; the log stays below three times the bound because only
  // the start of the data is written.
  EXPECT_LT(log.size(), 3 * kest::service::kLoggedDataBytes);
  const size_t cut = log.find("…（共");
  ASSERT_NE(cut, std::string::npos) << log;
  ASSERT_GT(cut, 2000u);
  // Directly before the mark stand the characters of the data, so it was cut inside the long text
  // and not dropped as a whole.
  EXPECT_EQ(log.substr(cut - 2000, 2000), std::string(2000, 'x'));
  const size_t digits = cut + std::string("…（共").size();
  // stoul stops at the first character that is no digit, so it reads just the number. The quotes
  // and brackets make the text longer than the 1048576 characters inside.
  EXPECT_GT(std::stoul(log.substr(digits)), 1u << 20) << log.substr(digits, 20);  // the size of the whole text
  // A size just above 1048576 has seven digits, so the unit must follow exactly seven bytes later.
  EXPECT_EQ(log.find("字节）\r\n", digits) - digits, 7u);
}

TEST(LabelJobTest, ReceiveLimitsOfTheJobConnection) {
  RunningService service;
  // Nothing arrives: the receive limit (1 s here) ends the job.
  {
    kest::test::JobPortStandIn silent("");
    service.CommandLabelJob(silent.Port());
    EXPECT_TRUE(silent.WaitDone());
    EXPECT_FALSE(silent.GotResult());
    // The two lines must be neighbours: first the reason from the data channel, then the failure
    // of the job.
    EXPECT_TRUE(service.WaitForLog("数据通道: 接收打印数据超时\r\n[10:20:30] 打印失败: 接收数据包失败\r\n"));
  }
  // A text above the limit is refused before it is all held.
  {
    kest::test::JobPortStandIn huge(std::string(10240001, 'x') + '\0');
    service.CommandLabelJob(huge.Port());
    EXPECT_TRUE(huge.WaitDone());
    EXPECT_FALSE(huge.GotResult());
    EXPECT_TRUE(service.WaitForLog("数据通道: 打印数据超出最大长度"));
  }
  // Bytes after the NUL are not part of the job.
  service.data.Enqueue(Accept("{}"));
  kest::test::JobPortStandIn trailing(LabelJobText("USB1", Base64Of(LabelWithQr()), "{}") + '\0' + "garbage");
  service.CommandLabelJob(trailing.Port());
  ASSERT_TRUE(trailing.WaitDone());
  EXPECT_TRUE(trailing.GotResult());
}

TEST(LabelJobTest, TheIntervalWaitsAfterEachPrintedSheet) {
  RunningService service;
  for (int i = 0; i < 2; ++i) service.data.Enqueue(Accept("{}"));
  const auto start = std::chrono::steady_clock::now();
  const JobRun run = RunJob(service, LabelJobText("USB1", Base64Of(LabelWithQr()), "[{},{}]", ",\"interval\":300"));
  ASSERT_TRUE(run.gotResult);
  // Two sheets at 300 ms each give 600 ms, so the wait also follows the last sheet and the result
  // is sent after it.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(600));
}

TEST(GroupPrintDataTest, RecordsIntoSheets) {
  using kest::service::GroupPrintData;
  std::vector<Json::Value> sheets;
  // Seven records at six a sheet: the first sheet is full, and the second is an array with the one
  // that is left.
  ASSERT_TRUE(GroupPrintData(6, Parse("[{},{},{},{},{},{},{\"n\":7}]"), sheets));
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].size(), 6u);
  EXPECT_EQ(sheets[1], Parse("[{\"n\":7}]"));
  // With one record a sheet, the sheet is the record itself and not an array around it, and null
  // passes as a record. The size of 2 shows that the sheets of the call before were replaced, not
  // added to.
  ASSERT_TRUE(GroupPrintData(1, Parse("[null,{\"a\":1}]"), sheets));
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_TRUE(sheets[0].isNull());
  // A lone object is taken as one record. As the template takes two, it is wrapped in an array;
  // the next call takes one and leaves it bare.
  ASSERT_TRUE(GroupPrintData(2, Parse("{\"a\":1}"), sheets));
  EXPECT_EQ(sheets[0], Parse("[{\"a\":1}]"));
  ASSERT_TRUE(GroupPrintData(1, Parse("{}"), sheets));
  EXPECT_EQ(sheets[0], Parse("{}"));
  // An empty array is grouped without error into no sheets. Refusing such a job is left to the
  // caller, which has a message of its own for it.
  ASSERT_TRUE(GroupPrintData(3, Parse("[]"), sheets));
  EXPECT_TRUE(sheets.empty());
  // Numbers and arrays are no records, and one bad element spoils the whole call even when a good
  // one stands before it.
  EXPECT_FALSE(GroupPrintData(1, Parse("[1,2]"), sheets));
  EXPECT_FALSE(GroupPrintData(4, Parse("[{},[]]"), sheets));
  EXPECT_FALSE(GroupPrintData(1, Parse("\"text\""), sheets));
}

}  // namespace
