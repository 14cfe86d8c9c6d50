// bench-deps: kest_engine kest_test_support
// Data grid and barcode grid bound to a record of N rows -> ZPL bytes of one label, at 203 dpi.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/context/lfx_context.h"
#include "platform/gfx/graphics_init.h"
#include "tests/support/lfx_builder.h"

namespace {

using kest::test::LfxRecord;
namespace code = kest::test::lfx_code;

// Both grids take "rows" as their data source, and the column sources item, lot and qty are the
// keys that Rows writes, so a key renamed in one function must be renamed in the other.
std::vector<uint8_t> GridTemplate() {
  kest::test::LfxTemplate t;
  t.Cell(10000, 15000).Language("ZPL");
  kest::test::LfxFont font;
  font.height = 250;
  const std::string columns = R"([{"Name":"Item","Value":"","DataSource":"item","Align":0,"Weight":3},)"
                              R"({"Name":"Lot","Value":"","DataSource":"lot","Align":1,"Weight":2},)"
                              R"({"Name":"Qty","Value":"","DataSource":"qty","Align":2,"Weight":1}])";
  t.Add(LfxRecord::Make(code::kDataGrid).Box(200, 200, 9600, 400).I32(24, 1).I32(28, -1).I32(32, 20).Font(font)
            .DataSource("rows").Tails({columns}));
  LfxRecord bars = LfxRecord::Make(code::kBarcodeGrid);
  // Entry i lands at byte 12 + 4 * i, so the values fill offsets 12 to 60: the first 200 at 12,
  // the final 100 at 60. Inserting one in the middle would shift the later ones to other offsets.
  const int32_t fields[] = {200, 9000, 9600, 6000, 2, 3, 0, 20, 0, 0, 0, 1, 100};
  for (size_t i = 0; i < std::size(fields); ++i) bars.I32(12 + 4 * i, fields[i]);
  bars.I32(72, 2).I32(76, 1500).Symbology("Code 128").DataSource("rows").Text(288, "lot");
  t.Add(bars.Tails({"", ""}));
  return t.Build();
}

// Row 51 becomes {"item":"Item 51","lot":"L100051","qty":1}, and n = 0 gives an empty array.
// Counting lots from 100000 keeps their text equally long at the row counts used here.
std::string Rows(int64_t n) {
  std::string data = R"({"rows":[)";
  for (int64_t i = 0; i < n; ++i) {
    if (i > 0) data += ",";
    data += R"({"item":"Item )" + std::to_string(i) + R"(","lot":"L)" + std::to_string(100000 + i) +
            R"(","qty":)" + std::to_string(i % 50) + "}";
  }
  return data + "]}";
}

void BM_GridPrintZpl(benchmark::State& state) {
  kest::gfx::InitGraphics();
  const std::vector<uint8_t> bytes = GridTemplate();
  orvane::LFXContext context;
  if (context.LoadTemplate(bytes.data(), static_cast<int32_t>(bytes.size()), 203, 1) != 0) {
    state.SkipWithError("template does not load");
    return;
  }
  // Built once before the loop, so making the JSON is not part of the measured time.
  const std::string record = Rows(state.range(0));
  std::string out;
  for (auto _ : state) {
    if (context.PrintCommands(0, 1, record.data(), static_cast<int32_t>(record.size()), out) != 0) {
      state.SkipWithError("print failed");
      return;
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["labels/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// The argument is the number of rows in the record.
BENCHMARK(BM_GridPrintZpl)->Arg(6)->Arg(30)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
