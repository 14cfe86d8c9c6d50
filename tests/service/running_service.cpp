#include "tests/service/running_service.h"

#include <gtest/gtest.h>

#include "common/text/text_encode.h"

namespace service_test {

namespace {

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement containing the pattern is not
  // replaced again.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

RunningService::RunningService(const std::string& extraSections, const std::string& serverExtra,
                               std::vector<std::u16string> installedPrinters, const std::string& serverHost) {
  WriteIni(dir_, "[Server]\nServiceName=Front desk\nIPAddr=" + serverHost + "\nSockPort=" +
                     std::to_string(server.LinkPort()) + "\nDataPort=" + std::to_string(data.Port()) +
                     "\nAppSecret=" + kSecret + "\nInterval=0\n" + serverExtra +
                     Replace(extraSections, "{out}", printer.DevicePath()));
  thread_ = std::thread([this, installedPrinters] {
    kest::service::RunPrintService(EnvironmentIn(dir_, installedPrinters), stop_,
                                   [this](kest::service::ServiceRuntime& runtime) { runtime_ = &runtime; });
    // Set once the service has returned, so a failed start also ends the constructor's wait.
    ended_ = true;
  });
  while (runtime_ == nullptr && !ended_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_NE(runtime_.load(), nullptr) << "the service did not start: " << dir_.Read("Logs/error.log");
}

RunningService::~RunningService() { Stop(); }

void RunningService::Stop() {
  stop_ = true;
  // After the first join the thread is no longer joinable, so a test may call Stop before the
  // destructor does.
  if (thread_.joinable()) thread_.join();
}

bool RunningService::WaitForLog(const std::string& text, std::chrono::milliseconds limit) const {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    if (Log().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

std::string LabelJobText(const std::string& printer, const std::string& labelBase64, const std::string& data,
                         const std::string& extraMembers) {
  // data goes in unquoted and must be JSON itself; extraMembers must begin with a comma.
  return "{\"id\":\"L-7\",\"name\":\"Shelf label\",\"printer\":\"" + printer +
         "\",\"default\":0,\"unique\":1,\"copies\":1,\"data\":" + data + ",\"label\":\"" + labelBase64 + "\"" +
         extraMembers + "}";
}

std::string Base64Of(const std::vector<uint8_t>& bytes) {
  std::string text;
  Base64Encode(bytes.data(), bytes.size(), text, false);
  return text;
}

kest::test::ScriptedReply Accept(const std::string& dataJson) {
  return kest::test::ScriptedReply::Json("{\"ret\":0,\"msg\":\"\",\"data\":" + dataJson + "}");
}

}  // namespace service_test
