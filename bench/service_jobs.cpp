// bench-deps: kest_service kest_test_support
// The service's label-job turnaround over loopback (job command sent to result received, one
// label, ZPL on a USB port), and jobs per second with several ports printing at once.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/text/text_encode.h"
#include "platform/gfx/graphics_init.h"
#include "service/startup/print_service.h"
#include "tests/support/http_stand_in.h"
#include "tests/support/label_server_stand_in.h"
#include "tests/support/pty_capture.h"
#include "tests/support/sample_label.h"
#include "tests/support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

// The service in this process with `ports` USB ports, each on its own pseudo-terminal.
class BenchService {
 public:
  explicit BenchService(int ports) {
    kest::gfx::InitGraphics();
    std::string ini = "[Server]\nServiceName=Bench\nIPAddr=127.0.0.1\nSockPort=" + std::to_string(server.LinkPort()) +
                      "\nDataPort=" + std::to_string(data.Port()) + "\nAppSecret=0123456789ABCDEF0123456789ABCDEF\n"
                      "Interval=0\nLogLevel=-1\n";
    // Port i gets the section USBi, the same name Job puts in its "printer" field.
    for (int i = 0; i < ports; ++i) {
      printers.push_back(std::make_unique<kest::test::PtyCapture>());
      ini += "[USB" + std::to_string(i) + "]\nEnable=1\nType=USB\nPath=" + printers.back()->DevicePath() + "\n";
    }
    dir.Write("KestLanPrintService.ini", ini);
    kest::service::ServiceEnvironment environment;
    environment.programFolder = dir.path();
    environment.storePath = dir.File("store.reg");
    environment.installedPrinters = [] { return std::vector<std::u16string>(); };
    // The environment is captured by copy because the local one ends with the constructor while
    // the thread runs on.
    thread = std::thread([this, environment] { kest::service::RunPrintService(environment, stop); });
    // Waits for the service's first message, so that no benchmark sends a job before the link is
    // up.
    server.WaitFor([](const std::vector<kest::test::LinkMessage>& m) { return !m.empty(); });

    const std::vector<uint8_t> label = kest::test::SampleLabel().Build();
    Base64Encode(label.data(), label.size(), labelBase64, false);
  }
  // The flag must be set before the join, which otherwise waits for a service nobody told to stop.
  // Joining here also ends the thread before the members it uses are destroyed.
  ~BenchService() {
    stop = true;
    thread.join();
  }

  // The text ends with an explicit NUL, added as a char because one inside the literal would be
  // cut off.
  std::string Job(int port) const {
    return "{\"id\":\"L\",\"name\":\"N\",\"printer\":\"USB" + std::to_string(port) +
           "\",\"default\":0,\"unique\":0,\"copies\":1,\"data\":" + kest::test::SampleRecord() + ",\"label\":\"" +
           labelBase64 + "\"}" + '\0';
  }
  void Accept() {
    data.Enqueue(kest::test::ScriptedReply::Json("{\"ret\":0,\"msg\":\"\",\"data\":" + kest::test::SampleRecord() + "}"));
  }

  kest::test::LabelServerStandIn server;
  kest::test::HttpStandIn data;
  std::vector<std::unique_ptr<kest::test::PtyCapture>> printers;
  kest::test::TempDir dir;
  std::string labelBase64;
  // Atomic because the destructor writes it while the service thread holds a reference to it.
  std::atomic<bool> stop{false};
  std::thread thread;
};

void BM_LabelJobTurnaround(benchmark::State& state) {
  BenchService service(1);
  for (auto _ : state) {
    // Queued before the command goes out, so the reply is there whenever the service asks.
    service.Accept();
    kest::test::JobPortStandIn job(service.Job(0));
    // The clock starts after the job port exists, leaving its setup out of the turnaround.
    const Clock::time_point sent = Clock::now();
    service.server.Send("{\"ret\":100,\"port\":" + std::to_string(job.Port()) + "}" + '\0');
    if (!job.WaitDone() || !job.GotResult()) {
      state.SkipWithError("no result");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - sent).count());
  }
}
// Manual time makes the value given to SetIterationTime the measured one.
BENCHMARK(BM_LabelJobTurnaround)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_JobsPerSecondOnSeveralPorts(benchmark::State& state) {
  const int ports = static_cast<int>(state.range(0));
  BenchService service(ports);
  constexpr int kJobsPerPort = 4;
  int64_t jobs = 0;
  for (auto _ : state) {
    std::vector<std::unique_ptr<kest::test::JobPortStandIn>> offered;
    // Rounds are the outer loop, so jobs alternate between ports: with 4 ports the 16 jobs go
    // USB0, USB1, USB2, USB3, USB0 and so on.
    for (int round = 0; round < kJobsPerPort; ++round)
      for (int port = 0; port < ports; ++port) {
        service.Accept();
        offered.push_back(std::make_unique<kest::test::JobPortStandIn>(service.Job(port)));
      }
    std::string commands;
    // Each command carries its own closing NUL, which keeps them apart in the single Send.
    for (const auto& job : offered) commands += "{\"ret\":100,\"port\":" + std::to_string(job->Port()) + "}" + '\0';
    service.server.Send(commands);
    // Waiting in the order offered is enough, since the iteration ends only when the slowest job
    // is done.
    for (const auto& job : offered)
      if (!job->WaitDone() || !job->GotResult()) {
        state.SkipWithError("no result");
        return;
      }
    jobs += static_cast<int64_t>(offered.size());
  }
  state.counters["jobs_per_s"] = benchmark::Counter(static_cast<double>(jobs), benchmark::Counter::kIsRate);
}
// Real time matters here because the work runs on the service's threads, not on the one that
// waits.
BENCHMARK(BM_JobsPerSecondOnSeveralPorts)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
