// bench-deps: kest_engine kest_test_support
// Template load: a page of shapes, texts and barcodes with tails, at 203 and 300 dpi.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/context/lfx_context.h"
#include "tests/support/lfx_builder.h"

namespace {

// Ten rounds of four records give 40 elements besides the RFID entry. The index varies positions,
// texts and data sources (name0 to name9), and only the text of round 0 is a key field.
std::vector<uint8_t> SampleTemplate() {
  using kest::test::LfxRecord;
  namespace code = kest::test::lfx_code;
  kest::test::LfxTemplate t;
  t.Rfid(R"({"mimeType":1,"text":"0AF9"})");
  for (int i = 0; i < 10; ++i) {
    t.Add(LfxRecord::Make(code::kLine).I32(12, 1000 + i));
    t.Add(LfxRecord::Make(code::kRectangle).Box(100 * i, 100, 1000, 500));
    t.Add(LfxRecord::Make(code::kText).DataSource("name" + std::to_string(i)).KeyField(i == 0).Flow("F1")
              .Tails({"text " + std::to_string(i), "[]", ""}));
    t.Add(LfxRecord::Make(code::kBarcode).Symbology("Code 128").Tails({"12345678", ""}));
  }
  return t.Build();
}

void BM_LoadTemplate(benchmark::State& state) {
  const std::vector<uint8_t> bytes = SampleTemplate();
  const int32_t dpi = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    // A new context for each iteration makes every load start from nothing; its construction and
    // destruction are therefore timed too.
    orvane::LFXContext context;
    benchmark::DoNotOptimize(context.LoadTemplate(bytes.data(), static_cast<int32_t>(bytes.size()), dpi, 1));
  }
}
// The argument is the dpi handed to LoadTemplate; the template bytes are the same for both.
BENCHMARK(BM_LoadTemplate)->Arg(203)->Arg(300);

}  // namespace

BENCHMARK_MAIN();
