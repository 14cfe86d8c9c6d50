// bench-deps: kest_engine kest_test_support
// One label's command bytes to a network printer over loopback and its reply: jobs per second.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/context/lfx_context.h"
#include "tests/support/tcp_printer_stand_in.h"

namespace {

void BM_WriteNetwork(benchmark::State& state) {
  kest::test::TcpPrinterStandIn printer({kest::test::PrinterReply::Kind::kWhole, 0, "OK"});
  const std::string commands(static_cast<size_t>(state.range(0)), 'Z');
  orvane::LFXContext context;
  for (auto _ : state) {
    const int32_t status = context.WriteNetwork(commands.data(), static_cast<int32_t>(commands.size()), u"127.0.0.1",
                                                printer.Port());
    if (status != 0) state.SkipWithError("the printer stand-in did not answer");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_WriteNetwork)->Arg(2 << 10)->Arg(256 << 10)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
