/*
 * Carries one file job from connection to answer: it opens the job connection, checks the
 * announced length, receives the document, verifies its digest, prints it and sends the result. A
 * refused length is answered with a result code, whereas a failed receive, digest check or print
 * is logged and closes the connection without a result. The work runs in sequence on the calling
 * thread, and log lines mark its progress.
 */
#include "service/jobs/file_job.h"

#include <cctype>
#include <chrono>

#include "common/crypto/md5.h"
#include "platform/net/tcp_client.h"
#include "service/jobs/job_receive.h"
#include "service/jobs/pdf_print.h"

namespace kest::service {

namespace {

using Clock = std::chrono::steady_clock;

// The result code of a document whose announced length is not accepted.
constexpr int32_t kFileLengthRefused = -210;

// Compares hexadecimal digits without regard to case, so "9AF0" equals "9af0". The casts matter
// because toupper is undefined for negative char values.
bool SameDigest(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The steady clock keeps the elapsed time right when the system time is changed during a job.
std::u16string ElapsedText(Clock::time_point start) {
  return DecimalText(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

}  // namespace

bool FileJobThreadProc(ServiceRuntime& runtime, const FileJobParams& params) {
  const Clock::time_point start = Clock::now();
  ServiceLog& log = runtime.log;
  log.LogText(kLogAlways, u"打印线程已启动\r\n");
  kest::net::TcpClient connection;
  if (!OpenJobConnection(runtime, params.serverIp, params.port, connection)) return false;
  // Refused before a buffer is made for it, and answered: the server waits on the job port.
  if (params.length <= 0 || params.length > runtime.config.maxFileJobBytes) {
    log.LogFormatted(kLogAlways, u"打印失败: 文件长度" + DecimalText(params.length) + u"不正确\r\n");
    PrintResult refused;
    refused.ret = kFileLengthRefused;
    refused.msg = u"PDF文件长度不正确！";
    const bool sent = SendJobResult(runtime, connection, refused.ToJson(), u"打印失败: 发送打印结果失败\r\n");
    connection.Close();
    // True here means that the refusal was delivered, not that anything was printed.
    return sent;
  }
  std::string document;
  // The length check above has ruled out negative values, so the cast cannot turn one into a huge
  // size.
  if (!ReceiveJobBytes(connection, runtime, static_cast<size_t>(params.length), document)) {
    connection.Close();
    log.LogText(kLogAlways, u"打印失败: 接收数据包失败\r\n");
    return false;
  }
  document.resize(static_cast<size_t>(params.length));  // bytes after the document are not part of it
  if (!SameDigest(Md5Hex(document.data(), document.size()), params.sign)) {
    connection.Close();
    log.LogText(kLogAlways, u"打印失败: 文件签名校验不通过\r\n");
    return false;
  }
  log.LogFormatted(kLogAlways, u"打印数据接收完成，共" + DecimalText(static_cast<int64_t>(document.size())) +
                                   u"字节。开始执行打印...\r\n");
  PrintResult result;
  const PdfRendering rendering{runtime.pdfRenderer, std::chrono::milliseconds(runtime.config.pdfRenderTimeoutMs)};
  std::u16string rendererNote;
  if (!PrintPdfDocument(runtime.ports, rendering, params.printer, document, params.copies, result, rendererNote)) {
    connection.Close();
    // The renderer's note goes only to the log, as a separate entry before the failure message.
    if (!rendererNote.empty()) log.LogText(kLogAlways, rendererNote);
    log.LogFormatted(kLogAlways, u"打印失败: " + result.msg + u"\r\n耗时" + ElapsedText(start) + u"毫秒\r\n");
    return false;
  }
  log.LogFormatted(kLogAlways, u"打印完成: " + result.msg + u"\r\n耗时" + ElapsedText(start) + u"毫秒\r\n");
  const bool sent = SendJobResult(runtime, connection, result.ToJson(), u"打印失败: 发送打印结果失败\r\n");
  connection.Close();
  return sent;
}

}  // namespace kest::service
