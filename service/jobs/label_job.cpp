/*
 * Turns a received JSON job text into printed sheets and a result. LabelJobThreadProc connects to
 * the server, receives the text, hands it to ExecuteLabelJob and sends the result back on the same
 * connection. ExecuteLabelJob passes a chain of checks with their own negative codes: members,
 * port, template, grouping, opening the port. After them PrintSheets uploads and prints, and a
 * sheet that fails is recorded in its entry without failing the job. The port's lock is held from
 * Open to Close, so jobs that take it cannot mix their sheets.
 */
#include "service/jobs/label_job.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <mutex>
#include <vector>

#include "common/json/json_bytes.h"
#include "common/text/text_encode.h"
#include "engine/context/lfx_context.h"
#include "label/call/print_drops.h"
#include "platform/codepage/codepage.h"
#include "platform/net/tcp_client.h"
#include "service/jobs/group_print_data.h"
#include "service/jobs/job_receive.h"
#include "service/log/service_log.h"
#include "service/upload/service_print_label.h"

namespace kest::service {

namespace {

using Clock = std::chrono::steady_clock;

// Upper bound in milliseconds for the pause after a printed sheet, which is spent with the port's
// lock held.
constexpr int32_t kMaxInterval = 10000;

// Returns false so that a check can set code and message and leave in one return statement.
bool Fail(PrintResult& result, int32_t code, std::u16string message) {
  result.ret = code;
  result.msg = std::move(message);
  return false;
}

bool TextMember(const Json::Value& job, const char* key, std::string& out) {
  if (!job.isMember(key) || !job[key].isString()) return false;
  out = job[key].asString();
  return true;
}

// A missing member leaves out untouched, which ReadJob uses for the optional interval.
bool IntMember(const Json::Value& job, const char* key, int32_t& out) {
  return job.isMember(key) && orvane::JsonInt32(job[key], out);
}

// The checked members of a job text, with the template already decoded from Base64.
struct LabelJob {
  std::string id;
  std::string printer;
  int32_t printDefault = 0;
  int32_t unique = 0;
  int32_t copies = 0;
  int32_t interval = 0;
  Json::Value data;
  std::vector<uint8_t> templateBytes;
};

// The members in their order of checking; the first one missing or of the wrong type stops the job.
bool ReadJob(const std::string& jobText, int32_t defaultInterval, LabelJob& job, PrintResult& result) {
  Json::Value root;
  // A null root passes this test and then fails at the first member with -102, because it has no
  // members.
  if (!orvane::ParseJsonBytes(jobText.data(), jobText.size(), root) || !(root.isObject() || root.isNull()))
    return Fail(result, -101, u"打印失败: 数据包格式不正确");
  std::string name;
  if (!TextMember(root, "id", job.id)) return Fail(result, -102, u"打印失败：id不能为空或格式不正确！");
  // The name must be present as a string, but it is not kept in the job.
  if (!TextMember(root, "name", name)) return Fail(result, -103, u"打印失败：name不能为空或格式不正确！");
  if (!TextMember(root, "printer", job.printer))
    return Fail(result, -104, u"打印失败：printer不能为空或格式不正确！");
  if (!IntMember(root, "default", job.printDefault))
    return Fail(result, -105, u"打印失败：default不能为空或格式不正确！");
  if (!IntMember(root, "unique", job.unique)) return Fail(result, -106, u"打印失败：unique不能为空或格式不正确！");
  if (!IntMember(root, "copies", job.copies)) return Fail(result, -107, u"打印失败：copies不能为空或格式不正确！");
  if (!root.isMember("data") || !(root["data"].isNull() || root["data"].isArray() || root["data"].isObject()))
    return Fail(result, -108, u"打印失败：data不能为空或格式不正确！");
  job.data = root["data"];
  std::string label;
  if (!TextMember(root, "label", label) ||
      !Base64Decode(label.data(), static_cast<int>(label.size()), job.templateBytes))
    return Fail(result, -109, u"打印失败：label不能为空或格式不正确！");
  // The default goes in first and the result of IntMember is ignored, so a job without an interval
  // keeps the configured one. The clamp covers both sources: 15000 becomes 10000 and -5 becomes 0.
  job.interval = defaultInterval;
  IntMember(root, "interval", job.interval);
  job.interval = std::clamp(job.interval, 0, kMaxInterval);
  return true;
}

// Columns or rows below 1 count as 1, so the result is at least 1: 3 columns and 0 rows give 3.
// The product is taken in 64 bits and capped, because two large int32 values would overflow an
// int.
int RecordsPerSheet(const orvane::KPaper& paper) {
  const int64_t count = int64_t{std::max(paper.columns, 1)} * std::max(paper.rows, 1);
  return static_cast<int>(std::min<int64_t>(count, INT_MAX));
}

// What printing a sheet cut or left out, one line per drop: elements and reasons, never the data.
void LogPrintDrops(ServiceLog& log, size_t sheet, const orvane::PrintDropReport& drops) {
  const std::u16string prefix = u"打印内容不全: 第" + DecimalText(static_cast<int64_t>(sheet)) + u"页 ";
  for (const orvane::PrintDrop& drop : drops.listed)
    log.LogText(kLogAlways, prefix + kest::codepage::Utf8ToUtf16(orvane::DropText(drop)) + u"\r\n");
  // The total can exceed the listed drops; with 12 in total and 10 listed, the closing line says
  // +2 more.
  if (drops.total > drops.listed.size())
    log.LogText(kLogAlways, prefix + u"+" + DecimalText(static_cast<int64_t>(drops.total - drops.listed.size())) +
                                u" more\r\n");
}

struct SheetCounts {
  int32_t failed = 0;
};

// Keeps the counter and the entry in step: each failed sheet is counted once, and the totals in
// the result message rest on that.
void RecordFailure(Json::Value& entry, int32_t code, const std::u16string& message, SheetCounts& counts) {
  ++counts.failed;
  entry["ret"] = code;
  entry["msg"] = kest::codepage::Utf16ToUtf8(message);
}

// Uploads and prints every sheet under the port's lock; the entries go into the result. Once a
// write timed out (the printer stopped reading), the sheets after it fail at once with the same
// code and message, neither uploaded nor printed.
void PrintSheets(ServiceRuntime& runtime, CPrintParams& port, orvane::LFXContext& context, const LabelJob& job,
                 const std::vector<Json::Value>& sheets, const std::string& flowSources,
                 const std::u16string& primaryKey, Json::Value& entries, SheetCounts& counts) {
  const std::u16string labelId = kest::codepage::Utf8ToUtf16(job.id);
  // Set by the first write time-out and not cleared within the job, so the remaining sheets do not
  // each wait for a printer that has stopped reading.
  bool stalled = false;
  int32_t stalledCode = 0;
  std::u16string stalledMessage;
  for (size_t i = 0; i < sheets.size(); ++i) {
    Json::Value entry(Json::objectValue);
    // The zero-based position in sheets ties the entry to its sheet; entries are appended in the
    // same order, failed ones included.
    entry["index"] = static_cast<Json::UInt>(i);
    if (stalled) {
      RecordFailure(entry, stalledCode, stalledMessage, counts);
      entries.append(entry);
      continue;
    }
    // The upload comes before printing because its reply, upload.data, is what gets printed. A
    // non-zero code skips the print of this sheet, and the loop goes on with the next.
    const UploadOutcome upload = ServicePrintLabel(runtime.dataService, labelId, job.copies, primaryKey,
                                                   job.unique != 0, flowSources, orvane::WriteStyledJson(sheets[i]));
    if (upload.code != 0) {
      RecordFailure(entry, upload.code, upload.message, counts);
    } else {
      const int32_t printed = port.Print(context, job.printDefault, job.copies, upload.data.data(),
                                         static_cast<int32_t>(std::min<size_t>(upload.data.size(), INT32_MAX)));
      // Drops are logged whether or not the print succeeded, since a sheet can print with parts
      // cut or left out.
      if (!context.drops.Empty()) LogPrintDrops(runtime.log, i, context.drops);
      if (printed != 0) {
        RecordFailure(entry, printed, context.message, counts);
        // The last sheet has nothing after it to skip, so a time-out there sets no stall. If sheet
        // index 1 of 5 times out, the log line names 5 - 1 - 1 = 3 remaining sheets.
        if (context.writeTimedOut && i + 1 < sheets.size()) {
          stalled = true;
          stalledCode = printed;
          stalledMessage = context.message;
          runtime.log.LogText(kLogAlways, u"打印失败: 打印机停止接收数据，本任务其余" +
                                              DecimalText(static_cast<int64_t>(sheets.size() - i - 1)) +
                                              u"页不再打印\r\n");
        }
      } else {
        entry["ret"] = 0;
        entry["msg"] = "打印成功";
        // Only a printed sheet is followed by the pause, which waits on the port's doneEvent with
        // the interval as its limit.
        if (job.interval > 0) port.doneEvent.WaitFor(std::chrono::milliseconds(job.interval));
      }
    }
    entries.append(entry);
  }
}

std::u16string ElapsedText(Clock::time_point start) {
  return DecimalText(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

}  // namespace

bool ExecuteLabelJob(ServiceRuntime& runtime, const std::string& jobText, PrintResult& result) {
  LabelJob job;
  if (!ReadJob(jobText, runtime.config.defaultInterval, job, result)) return false;
  CPrintParams* port = runtime.ports.FindPortParams(job.printer);
  if (port == nullptr) return Fail(result, -112, u"未知打印机类型！");

  orvane::LFXContext context;
  // The size is tested first because LoadTemplate takes it as an int32_t, and the cast must not
  // change it.
  if (job.templateBytes.size() > static_cast<size_t>(INT32_MAX) ||
      context.LoadTemplate(job.templateBytes.data(), static_cast<int32_t>(job.templateBytes.size()), port->dpi,
                           port->initParams) != 0)
    return Fail(result, -113, context.message);
  // Adds the port's rotation to the page's own: 270 + 180 = 450 becomes 90. The sum is made in 64
  // bits so that it cannot overflow before the remainder is taken.
  context.paper.rotation =
      static_cast<int32_t>((int64_t{context.pageRecord.Rotation()} + port->rotate) % 360);

  std::string flowSources;
  // A failed call may have left partial text, so the uploads then get an empty string.
  if (!context.GetFlowDataSources(flowSources)) flowSources.clear();
  const std::u16string primaryKey = context.keyNames.empty() ? std::u16string() : context.keyNames.front();

  std::vector<Json::Value> sheets;
  const bool grouped = GroupPrintData(RecordsPerSheet(context.paper), job.data, sheets);
  // Two cases share the logged excerpt of the data: records of a wrong type end with -114, and an
  // empty array, which groups without error into no sheets, ends with -115.
  if (!grouped || sheets.empty()) {
    runtime.log.LogText(kLogAlways, DataExcerpt(orvane::WriteStyledJson(job.data)) + u"\r\n");
    return grouped ? Fail(result, -115, u"打印数据不能为空！") : Fail(result, -114, u"打印数据格式不正确！");
  }

  Json::Value entries(Json::arrayValue);
  SheetCounts counts;
  {
    // The guard also frees the port when Open fails and the function returns early.
    std::lock_guard<std::mutex> hold(port->portLock);
    if (port->Open(context) != 0) return Fail(result, -116, context.message);
    PrintSheets(runtime, *port, context, job, sheets, flowSources, primaryKey, entries, counts);
    port->Close(context);
  }

  const auto total = static_cast<int64_t>(sheets.size());
  // ret 0 says that the sheets were attempted, not that all printed; the entries hold the outcome
  // of each. With 5 sheets and 2 failures the message reports 5, 3 and 2.
  result.ret = 0;
  result.msg = u"共打印" + DecimalText(total) + u"条记录，成功" + DecimalText(total - counts.failed) + u"，失败" +
               DecimalText(counts.failed);
  result.data = entries;
  if (counts.failed > 0)
    runtime.log.LogText(kLogAlways, kest::codepage::Utf8ToUtf16(orvane::WriteStyledJson(entries)) + u"\r\n");
  return true;
}

bool LabelJobThreadProc(ServiceRuntime& runtime, int32_t port) {
  const Clock::time_point start = Clock::now();
  runtime.log.LogText(kLogAlways, u"打印线程已启动\r\n");
  kest::net::TcpClient connection;
  if (!OpenJobConnection(runtime, kest::codepage::Utf16ToUtf8(runtime.config.serverAddress), port, connection))
    return false;
  std::string jobText;
  if (!ReceiveJobText(connection, runtime, jobText)) {
    connection.Close();
    runtime.log.LogText(kLogAlways, u"打印失败: 接收数据包失败\r\n");
    return false;
  }
  runtime.log.LogFormatted(kLogAlways, u"打印数据接收完成，共" + DecimalText(static_cast<int64_t>(jobText.size())) +
                                           u"字节。开始执行打印...\r\n");
  PrintResult result;
  // When a check stops the job, its message goes to the log and the connection closes without a
  // reply; a result is sent just for attempted sheets.
  if (!ExecuteLabelJob(runtime, jobText, result)) {
    connection.Close();
    runtime.log.LogFormatted(kLogAlways, u"打印失败: " + result.msg + u"\r\n耗时" + ElapsedText(start) + u"毫秒\r\n");
    return false;
  }
  runtime.log.LogFormatted(kLogAlways, u"打印完成: " + result.msg + u"\r\n耗时" + ElapsedText(start) + u"毫秒\r\n");
  const bool sent = SendJobResult(runtime, connection, result.ToJson(), u"打印失败: 发送打印结构失败\r\n");
  connection.Close();
  return sent;
}

}  // namespace kest::service
