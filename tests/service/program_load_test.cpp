// The real program under load: four USB printers (pseudo-terminals) printing Data Matrix labels at
// once, and a burst of job commands against a small job-thread bound.

#include <gtest/gtest.h>
#include <json/value.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "common/json/json_bytes.h"
#include "tests/service/program_process.h"
#include "tests/service/running_service.h"
#include "tests/support/graphic_decoders.h"
#include "tests/support/http_stand_in.h"
#include "tests/support/label_server_stand_in.h"
#include "tests/support/process_counts.h"
#include "tests/support/pty_capture.h"
#include "tests/support/sample_label.h"
#include "tests/support/zxing_dots.h"

namespace {

using Clock = std::chrono::steady_clock;
using kest::test::JobPortStandIn;

constexpr size_t kPorts = 4;
constexpr char kJobThreadName[] = "KestJob";
constexpr char kLabelEnd[] = "^PQ1,0,1,Y^XZ";  // ends each ZPL label

std::string PortName(size_t port) { return "USB" + std::to_string(port + 1); }

// The program on four USB ports, registered with the label-server stand-in.
class ProgramOnFourPorts {
 public:
  explicit ProgramOnFourPorts(const std::string& serverExtra = "") {
    std::string ini = "[Server]\nServiceName=Load test\nIPAddr=127.0.0.1\nSockPort=" +
                      std::to_string(server.LinkPort()) + "\nDataPort=" + std::to_string(data.Port()) +
                      "\nAppSecret=" + service_test::kSecret + "\nInterval=0\n" + serverExtra;
    for (size_t i = 0; i < kPorts; ++i)
      ini += "[" + PortName(i) + "]\nEnable=1\nType=USB\nName=Printer " + std::to_string(i) +
             "\nPath=" + printers[i].DevicePath() + "\n";
    dir.Write("KestLanPrintService.ini", ini);
    child = service_test::StartProgram(dir);
    registered = child > 0 && server.WaitFor([](const std::vector<kest::test::LinkMessage>& messages) {
      return !messages.empty() && messages.front().text.find("\"name\" : \"USB4\"") != std::string::npos;
    });
  }
  ~ProgramOnFourPorts() {
    if (child > 0 && Alive()) service_test::StopProgram(child);
  }

  bool Alive() const {
    int status = 0;
    return waitpid(child, &status, WNOHANG) == 0;
  }

  // Job ports for the job texts, all commanded in one burst on the link.
  std::vector<std::unique_ptr<JobPortStandIn>> CommandJobs(const std::vector<std::string>& jobTexts) {
    std::vector<std::unique_ptr<JobPortStandIn>> ports;
    std::string commands;
    for (const std::string& text : jobTexts) {
      ports.push_back(std::make_unique<JobPortStandIn>(text + '\0'));
      commands += "{\"ret\":100,\"port\":" + std::to_string(ports.back()->Port()) + "}" + '\0';
    }
    server.Send(commands);
    return ports;
  }

  std::string Log() const { return service_test::DailyLogOf(dir); }

  // Prints one job (sheet 0) so that what the program sets up once is there before the threads and
  // open files are counted; false when it did not print.
  bool WarmUp();
  // Each printer's bytes since the warm-up.
  std::string Printed(size_t port) const { return printers[port].Bytes().substr(warmUpBytes[port]); }

  kest::test::LabelServerStandIn server;
  kest::test::HttpStandIn data;
  std::array<kest::test::PtyCapture, kPorts> printers;
  kest::test::TempDir dir;
  pid_t child = -1;
  bool registered = false;
  std::array<size_t, kPorts> warmUpBytes{};
};

std::string DataMatrixLabel() {
  return service_test::Base64Of(kest::test::SampleLabelWithSymbol("Data Matrix").Build());
}

// The value a data-service reply gives a sheet: its Data Matrix text.
std::string SheetValue(size_t n) { return "DM-" + std::to_string(n) + "-" + std::string(n % 5 * 7, 'z'); }

// Replies for the sheets first to first + count - 1.
void EnqueueSheets(kest::test::HttpStandIn& data, size_t first, size_t count) {
  for (size_t n = first; n < first + count; ++n)
    data.Enqueue(service_test::Accept(R"({"name":"N","spec":"S","batch":"B","code":"C)" + std::to_string(n) +
                                      R"(","qr":")" + SheetValue(n) + "\"}"));
}

size_t CountOf(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// The dots inside a light quiet zone, which the Data Matrix reader needs and a graphic lacks.
encoders_test::Dots WithQuietZone(const encoders_test::Dots& graphic) {
  constexpr int kQuiet = 12;
  encoders_test::Dots framed;
  framed.width = graphic.width + 2 * kQuiet;
  framed.height = graphic.height + 2 * kQuiet;
  framed.dots.assign(static_cast<size_t>(framed.height), std::vector<bool>(static_cast<size_t>(framed.width), false));
  for (int y = 0; y < graphic.height; ++y)
    for (int x = 0; x < graphic.width; ++x)
      framed.dots[static_cast<size_t>(y + kQuiet)][static_cast<size_t>(x + kQuiet)] =
          graphic.dots[static_cast<size_t>(y)][static_cast<size_t>(x)];
  framed.ok = graphic.ok;
  return framed;
}

// Every Data Matrix among the graphic downloads of a printer's bytes, decoded.
std::vector<std::string> DecodedDataMatrices(const std::string& zpl) {
  std::vector<std::string> values;
  for (size_t at = zpl.find("~DGR:"); at != std::string::npos; at = zpl.find("~DGR:", at + 1)) {
    const std::string text = encoders_test::ReadSymbol(WithQuietZone(encoders_test::ReadZplDownload(zpl.substr(at))),
                                                       ZXing::BarcodeFormat::DataMatrix);
    if (text != "<none>") values.push_back(text);
  }
  return values;
}

// Waits until every job port was served; the number of those that got a result with every sheet
// printed.
size_t FullyPrintedResults(const std::vector<std::unique_ptr<JobPortStandIn>>& ports, size_t sheetsPerJob) {
  const std::string summary = "共打印" + std::to_string(sheetsPerJob) + "条记录，成功" +
                              std::to_string(sheetsPerJob) + "，失败0";
  size_t printed = 0;
  for (const auto& port : ports) {
    if (!port->WaitDone(std::chrono::seconds(60)) || !port->GotResult()) continue;
    Json::Value result;
    const std::string text = port->Result();
    if (orvane::ParseJsonBytes(text.data(), text.size(), result) && result["ret"].asInt() == 0 &&
        result["msg"].asString() == summary)
      ++printed;
  }
  return printed;
}

// Waits until the printers hold that many labels since the warm-up; false when they hold more.
bool WaitForPrinted(const ProgramOnFourPorts& program, size_t labels) {
  const auto until = Clock::now() + std::chrono::seconds(20);
  for (;;) {
    size_t printed = 0;
    for (size_t port = 0; port < kPorts; ++port) printed += CountOf(program.Printed(port), kLabelEnd);
    if (printed >= labels) return printed == labels;
    if (Clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool ProgramOnFourPorts::WarmUp() {
  EnqueueSheets(data, 0, 1);
  const auto ports = CommandJobs({service_test::LabelJobText("USB1", DataMatrixLabel(), "{}")});
  if (FullyPrintedResults(ports, 1) != 1 || !printers[0].WaitFor(kLabelEnd)) return false;
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the job thread leaves
  for (size_t port = 0; port < kPorts; ++port) warmUpBytes[port] = printers[port].Bytes().size();
  return true;
}

// Waits until the program holds as many threads and open files as before.
bool BackToCounts(pid_t child, size_t threads, size_t files, std::string& seen) {
  const auto until = Clock::now() + std::chrono::seconds(10);
  for (;;) {
    const size_t nowThreads = kest::test::ThreadCount(child), nowFiles = kest::test::OpenFileCount(child);
    if (nowThreads == threads && nowFiles == files) return true;
    seen = std::to_string(nowThreads) + " threads (" + std::to_string(threads) + " before), " +
           std::to_string(nowFiles) + " files (" + std::to_string(files) + " before)";
    if (Clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

TEST(ProgramLoadTest, DataMatrixJobsOnFourPortsAtOncePrintAndDecodeEveryLabel) {
  ProgramOnFourPorts program;
  ASSERT_TRUE(program.registered) << program.Log();

  ASSERT_TRUE(program.WarmUp()) << program.Log();
  const size_t threads = kest::test::ThreadCount(program.child);
  const size_t files = kest::test::OpenFileCount(program.child);

  constexpr size_t kJobsPerPort = 5, kSheetsPerJob = 3;
  constexpr size_t kSheets = kPorts * kJobsPerPort * kSheetsPerJob;
  EnqueueSheets(program.data, 1, kSheets);
  std::vector<std::string> jobs;
  for (size_t j = 0; j < kJobsPerPort; ++j)
    for (size_t port = 0; port < kPorts; ++port)
      jobs.push_back(service_test::LabelJobText(PortName(port), DataMatrixLabel(), "[{},{},{}]"));
  const auto ports = program.CommandJobs(jobs);

  EXPECT_EQ(FullyPrintedResults(ports, kSheetsPerJob), jobs.size()) << program.Log();
  ASSERT_TRUE(WaitForPrinted(program, kSheets));
  ASSERT_TRUE(program.Alive());
  // Every sheet's value printed once, each on its own label, whichever port printed it.
  std::vector<std::string> decoded;
  for (size_t port = 0; port < kPorts; ++port) {
    const std::string bytes = program.Printed(port);
    EXPECT_EQ(CountOf(bytes, kLabelEnd), kJobsPerPort * kSheetsPerJob) << PortName(port);
    for (std::string& value : DecodedDataMatrices(bytes)) decoded.push_back(std::move(value));
  }
  std::vector<std::string> expected;
  for (size_t n = 1; n <= kSheets; ++n) expected.push_back(SheetValue(n));
  std::sort(decoded.begin(), decoded.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(decoded, expected);

  std::string seen;
  EXPECT_TRUE(BackToCounts(program.child, threads, files, seen)) << seen;
  EXPECT_TRUE(service_test::StopProgram(program.child));
  program.child = -1;
}

TEST(ProgramLoadTest, ABurstOfJobsRunsOnNoMoreJobThreadsThanTheBoundAndEveryJobIsAnswered) {
  constexpr size_t kBound = 3;
  ProgramOnFourPorts program("MaxJobThreads=" + std::to_string(kBound) + "\n");
  ASSERT_TRUE(program.registered) << program.Log();
  ASSERT_TRUE(program.WarmUp()) << program.Log();
  const size_t threads = kest::test::ThreadCount(program.child);
  const size_t files = kest::test::OpenFileCount(program.child);

  constexpr size_t kJobs = 80;
  EnqueueSheets(program.data, 1, kJobs);
  std::vector<std::string> jobs;
  for (size_t j = 0; j < kJobs; ++j)
    jobs.push_back(service_test::LabelJobText(PortName(j % kPorts), DataMatrixLabel(), "{}"));
  std::atomic<bool> sampling{true};
  std::atomic<size_t> most{0};
  std::thread sampler([&] {
    while (sampling) {
      most = std::max(most.load(), kest::test::ThreadsNamed(program.child, kJobThreadName));
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  const auto ports = program.CommandJobs(jobs);
  const size_t answered = FullyPrintedResults(ports, 1);
  sampling = false;
  sampler.join();

  EXPECT_EQ(answered, kJobs) << program.Log();
  EXPECT_EQ(most.load(), kBound);  // reached, never passed
  EXPECT_TRUE(WaitForPrinted(program, kJobs));
  EXPECT_TRUE(program.Alive());
  std::string seen;
  EXPECT_TRUE(BackToCounts(program.child, threads, files, seen)) << seen;
  EXPECT_TRUE(service_test::StopProgram(program.child));
  program.child = -1;
}

}  // namespace
