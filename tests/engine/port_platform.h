#pragma once
// The platform of the print-port tests: a stand-in platform on 127.0.0.1, a platform client of
// the test's own logged in to it, and the record calls of the ports.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>

#include "common/label_platform/data_service.h"
#include "engine/context/lfx_context.h"
#include "engine/ports/print_params.h"
#include "tests/support/http_stand_in.h"

namespace kest::test {

// A client object of its own for each test; the program uses DataService::Instance.
class TestDataService : public orvane::DataService {
 public:
  TestDataService() = default;
};

inline ScriptedReply PlatformPrinted(const std::string& data = "{\"no\":1}") {
  return ScriptedReply::Json("{\"ret\":0,\"msg\":\"\",\"data\":" + data + "}");
}

class PortPlatform {
 public:
  PortPlatform() { client.SetOwner(u"owner-1"); }

  void LogIn() {
    HttpLimits limits;
    limits.connectTimeoutMs = 2000;
    limits.totalTimeoutMs = 5000;
    std::lock_guard<std::mutex> guard(client.Lock());
    client.InstallSession(std::make_unique<DataSession>("token", "c2lnbi1rZXk=", "/Service.ashx", u"127.0.0.1",
                                                        http.Port(), limits),
                          u"app", u"app-key", 1700000000);
  }
  // The port talks to this platform.
  void Attach(orvane::PrintParams& port) {
    port.platformClient = [this] { return &client; };
  }

  HttpStandIn http;
  TestDataService client;
};

// One record through the port's Print, with an exactly sized copy of the data.
inline int32_t PrintRecord(orvane::PrintParams& port, orvane::LFXContext& context, const std::string& data,
                           int32_t count, orvane::PrintRecordResult& result,
                           const std::u16string& primaryKey = u"PK-1") {
  const std::string copy(data);
  const std::string flow = "{\"F1\":\"serial\"}";
  return port.Print(context, u"L-7", primaryKey, flow.data(), static_cast<int32_t>(flow.size()), copy.data(),
                    static_cast<int32_t>(copy.size()), count, result);
}

}  // namespace kest::test
