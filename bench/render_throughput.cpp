// bench-deps: kest_engine kest_encoders kest_barcode kest_test_support kest_zint
// Rendering throughput with new data on every label, as a real print run has it, measured in one run
// with its yardsticks interleaved:
//  - every symbology, with and without its text line, at module widths of 1 to 3 dots, from data to a
//    1-bit raster as the graphic-route encoders make it (the element's bitmap for an upright symbol, then
//    the encoders' 1-bit conversion) against zint's ZBarcode_Encode_and_Buffer given the same work: the
//    same module size, its text line wherever ours has one, the same PDF 417 columns and error level;
//    the last six digits of the data count up from call to call on both sides;
//  - template + JSON record -> ZPL of the sample label at 1, 2, 4 and 8 threads, each thread with its
//    own template context, at 203 and 300 dpi: the same record again (what copies of one label cost),
//    a new code on every label, and every field new; with the waits of all threads (voluntary context
//    switches) a second and the processor time a label takes over all threads (on a loaded machine the
//    threads' rate falls with the cores they get, their processor time a label does not);
//  - a text-heavy label, a table with a QR code and a 4 x 6 inch shipping label with a picture at 300
//    dpi, every field new on every label.
// Rates are medians over rounds that alternate the contenders.
// Arguments: [rounds] [ms a turn] [part of a case name: only those cases; "labels": only the labels].
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <zint.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "barcode/pdf417/pdf417_encoder.h"
#include "engine/context/lfx_context.h"
#include "label/barcode/k_barcode.h"
#include "label/barcode/k_barcode_2d.h"
#include "label/encoders/base/element_values.h"
#include "label/encoders/render/bitmap_convert.h"
#include "platform/gfx/graphics_init.h"
#include "tests/support/sample_label.h"
#include "tests/support/throughput_labels.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t kDpi = 203;
constexpr int32_t kBarHeight = 80;  // dots (10 mm)

int g_rounds = 5;
int g_turnMs = 100;
std::string g_only;

// Calls of fn per second over one turn.
double Rate(const std::function<void()>& fn) {
  fn();  // warm
  const auto end = Clock::now() + std::chrono::milliseconds(g_turnMs);
  int64_t calls = 0;
  const auto start = Clock::now();
  auto now = start;
  do {
    for (int i = 0; i < 8; ++i) fn();
    calls += 8;
    now = Clock::now();
  } while (now < end);
  return static_cast<double>(calls) / std::chrono::duration<double>(now - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void PutI32(std::vector<uint8_t>& record, size_t offset, int32_t value) {
  for (int i = 0; i < 4; ++i) record[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

void PutText(std::vector<uint8_t>& record, size_t offset, const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) record[offset + i] = static_cast<uint8_t>(text[i]);
}

void PutFace(std::vector<uint8_t>& record, size_t fontOffset, int32_t height) {
  PutI32(record, fontOffset, height);
  const char16_t face[] = u"Arial";
  for (size_t i = 0; face[i] != 0; ++i) record[fontOffset + 28 + 2 * i] = static_cast<uint8_t>(face[i]);
}

std::u16string Utf16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// A 1D element at (2 mm, 2 mm), 60 x 15 mm, bars 10 mm high; with text, 3 mm Arial below, centred.
std::unique_ptr<orvane::KBarcode> Linear(const std::string& symbology, const std::string& value, int32_t module,
                                         bool text) {
  std::vector<uint8_t> page(orvane::KBarcode::kPageRecordSize, 0);
  PutI32(page, 40, kDpi);
  std::vector<uint8_t> record(orvane::KBarcode::kRecordSize, 0);
  record[0] = 1;
  record[8] = text ? 2 : 0;
  record[9] = 2;
  PutI32(record, 12, 200);
  PutI32(record, 16, 200);
  PutI32(record, 20, 6000);
  PutI32(record, 24, 1500);
  PutI32(record, 28, module);
  PutI32(record, 32, 1000);
  PutI32(record, 56, -1);
  const float ratio = 3.0f;
  std::memcpy(record.data() + 64, &ratio, sizeof ratio);
  PutFace(record, 68, 300);
  PutText(record, 160, symbology);
  auto element = std::make_unique<orvane::KBarcode>(kDpi, page.data(), page.size(), record.data(), record.size());
  element->text = Utf16(value);
  return element;
}

// A 2D element at (2 mm, 2 mm), QR level M, automatic PDF 417 and Data Matrix sizes, modules of
// module x moduleHeight dots.
std::unique_ptr<orvane::KBarcode2D> Matrix(const std::string& symbology, const std::string& value, int32_t module,
                                           int32_t moduleHeight) {
  std::vector<uint8_t> page(196, 0);
  PutI32(page, 40, kDpi);
  std::vector<uint8_t> record(orvane::KBarcode2D::kRecordSize, 0);
  record[0] = 1;
  PutI32(record, 12, 200);
  PutI32(record, 16, 200);
  PutI32(record, 20, 3000);
  PutI32(record, 24, 3000);
  PutI32(record, 32, module);
  PutI32(record, 36, moduleHeight);
  PutI32(record, 52, -1);
  PutI32(record, 60, 1);
  PutI32(record, 68, -1);
  PutFace(record, 72, 300);
  PutText(record, 164, symbology);
  auto element = std::make_unique<orvane::KBarcode2D>(kDpi, page.data(), page.size(), record.data(), record.size());
  element->text = Utf16(value);
  return element;
}

struct RasterSize {
  int width, height;
};

// Data to a 1-bit raster, as the encoders make it of an upright symbol; the raster's size in size.
template <typename Element>
bool ElementRaster(const Element& element, RasterSize* size = nullptr) {
  orvane::ElementBitmap rendered;
  if (!orvane::RenderElement(element, rendered, {}, true)) return false;
  kest::gfx::Bitmap mono = orvane::ToMonochromeBitmap(std::move(rendered.bitmap), true);
  benchmark::DoNotOptimize(mono.Row(0));
  if (size != nullptr) *size = {mono.Width(), mono.Height()};
  return !mono.IsNull();
}

struct ZintSymbol {
  zint_symbol* symbol = ZBarcode_Create();
  ~ZintSymbol() { ZBarcode_Delete(symbol); }
};

struct SymbolCase {
  const char* name;   // symbology name of the templates
  const char* value;  // what the element encodes; its last six characters are digits
  int zintSymbology;
  const char* zintValue;  // the same data as zint takes it (start/stop characters, check digits)
  int zintTail = 0;       // characters of zintValue after its six counting digits
  bool matrix = false;
  int rowModules = 1;  // 2D: the height of a row in modules (zint's PDF 417 rows are 3 modules high)
  int barModules = 0;  // 1D: bar height in modules where the symbology fixes it (Postnet), else kBarHeight
};

const std::string kHundredBytes =
    "https://label.example.com/item?id=20261221&lot=A7-0123456789-ABCDEFGHIJ-0123456789-ABCDEFGHIJ-012345";

std::vector<SymbolCase> SymbolCases() {
  const char* hundred = kHundredBytes.c_str();
  return {
      {"Codabar", "12345678", BARCODE_CODABAR, "A12345678A", 1},
      {"Code 11", "123-456789", BARCODE_CODE11, "123-456789"},
      {"Code 39", "CODE39-000417", BARCODE_CODE39, "CODE39-000417"},
      {"Code 39 Extended", "Code39-000417", BARCODE_EXCODE39, "Code39-000417"},
      {"Code 93", "CODE93-000417", BARCODE_CODE93, "CODE93-000417"},
      {"Code 93 Extended", "Code93-000417", BARCODE_CODE93, "Code93-000417"},
      {"Code 128", "KEST-2026-000417", BARCODE_CODE128, "KEST-2026-000417"},
      {"Code 128 B", "Kest-2026-000417", BARCODE_CODE128B, "Kest-2026-000417"},
      {"Code 128 C", "20261221000417", BARCODE_CODE128, "20261221000417"},
      {"EAN 8", "1234567", BARCODE_EANX, "1234567"},
      {"EAN 13", "590123412345", BARCODE_EANX, "590123412345"},
      {"UPC A", "01234567890", BARCODE_UPCA, "01234567890"},
      {"UPC E", "0123456", BARCODE_UPCE, "0123456"},
      {"Interleaved 2 of 5", "12345678", BARCODE_C25INTER, "12345678"},
      {"Standard 2 of 5", "12345678", BARCODE_C25IND, "12345678"},
      {"Plessey", "123456", BARCODE_MSI_PLESSEY, "123456"},
      {"Postnet", "123456789", BARCODE_POSTNET, "123456789", 0, false, 1, 9},
      {"QR Code", hundred, BARCODE_QRCODE, hundred, 0, true},
      {"PDF 417", hundred, BARCODE_PDF417, hundred, 0, true, 3},
      {"Data Matrix", hundred, BARCODE_DATAMATRIX, hundred, 0, true},
  };
}

// The columns and error level our PDF 417 chooses for value: zint is given the same.
void OurPdf417Shape(const std::string& value, int& columns, int& level) {
  BarcodeLib::Pdf417Encoder encoder;
  encoder.text = value.c_str();
  encoder.textLength = -1;
  encoder.options = BarcodeLib::kPdf417Invert;
  encoder.Encode();
  columns = encoder.columns;
  level = encoder.errorLevel;
}

void SetUpZint(zint_symbol* s, const SymbolCase& c, int32_t module, bool text) {
  s->symbology = c.zintSymbology;
  s->show_hrt = text ? 1 : 0;
  s->scale = static_cast<float>(module) / 2.0f;  // zint rasters 2 pixels a module at scale 1
  if (!c.matrix) s->height = c.barModules > 0 ? static_cast<float>(c.barModules)
                                               : static_cast<float>(kBarHeight) / static_cast<float>(module);
  if (c.zintSymbology == BARCODE_QRCODE) s->option_1 = 2;  // level M
  if (c.zintSymbology == BARCODE_PDF417) {
    int columns = 0, level = 0;
    OurPdf417Shape(c.value, columns, level);
    s->option_1 = level;
    s->option_2 = columns;
  }
}

bool ZintRaster(zint_symbol* s, const std::string& value) {
  ZBarcode_Clear(s);
  const int rc = ZBarcode_Encode_and_Buffer(s, reinterpret_cast<const unsigned char*>(value.data()),
                                            static_cast<int>(value.size()), 0);
  benchmark::DoNotOptimize(s->bitmap);
  return rc < ZINT_ERROR;
}

// zint leaves its text line out of small rasters: where its raster with text is the bare symbol's, the
// ratio compares unequal work.
bool ZintDrewText(const SymbolCase& c, int32_t module, const std::string& value, const zint_symbol& withText) {
  ZintSymbol bare;
  SetUpZint(bare.symbol, c, module, false);
  if (!ZintRaster(bare.symbol, value)) return true;
  const zint_symbol& b = *bare.symbol;
  if (b.bitmap_width != withText.bitmap_width || b.bitmap_height != withText.bitmap_height) return true;
  const size_t bytes = static_cast<size_t>(b.bitmap_width) * static_cast<size_t>(b.bitmap_height) * 3;  // RGB
  return std::memcmp(b.bitmap, withText.bitmap, bytes) != 0;
}

// The six characters of value ending tail characters before its end (digits) set to serial, modulo a million.
void NextSerial(std::string& value, int serial, size_t tail = 0) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%06d", serial % 1000000);
  value.replace(value.size() - tail - 6, 6, digits);
}

void CompareSymbol(const SymbolCase& c, int32_t module, bool text) {
  const std::string label = std::string(c.name) + (text ? " + text" : "") + ", module " + std::to_string(module);
  if (!g_only.empty() && label.find(g_only) == std::string::npos) return;
  std::unique_ptr<orvane::KBarcode> linear;
  std::unique_ptr<orvane::KBarcode2D> matrix;
  if (c.matrix) {
    matrix = Matrix(c.name, c.value, module, module * c.rowModules);
  } else {
    linear = Linear(c.name, c.value, module, text);
  }
  RasterSize ourSize{};
  const bool projectOk = c.matrix ? ElementRaster(*matrix, &ourSize) : ElementRaster(*linear, &ourSize);
  // Each call prints the next number: nothing drawn for one call is the same for the next.
  std::function<void()> project = [&, value = std::string(c.value), serial = 0]() mutable {
    NextSerial(value, ++serial);
    if (c.matrix) {
      matrix->text = Utf16(value);
      ElementRaster(*matrix);
    } else {
      linear->text = Utf16(value);
      ElementRaster(*linear);
    }
  };
  ZintSymbol zint;
  SetUpZint(zint.symbol, c, module, text);
  std::string zintValue = c.zintValue;
  const bool zintOk = ZintRaster(zint.symbol, zintValue);
  std::function<void()> theirs = [&, serial = 0]() mutable {
    NextSerial(zintValue, ++serial, static_cast<size_t>(c.zintTail));
    ZintRaster(zint.symbol, zintValue);
  };
  if (!projectOk || !zintOk) {
    std::printf("%-34s %s\n", label.c_str(), projectOk ? zint.symbol->errtxt : "project refuses the value");
    return;
  }
  const bool zintText = text && ZintDrewText(c, module, zintValue, *zint.symbol);
  const std::string sizes = std::string(text && !zintText ? "(zint: no text line) " : "") + std::to_string(ourSize.width) + "x" + std::to_string(ourSize.height) + " / " +
                            std::to_string(zint.symbol->bitmap_width) + "x" +
                            std::to_string(zint.symbol->bitmap_height);
  std::vector<double> ourRates, theirRates;
  for (int r = 0; r < g_rounds; ++r) {
    ourRates.push_back(Rate(project));
    theirRates.push_back(Rate(theirs));
  }
  const double a = Median(ourRates), b = Median(theirRates);
  std::printf("%-34s %12.0f %12.0f %7.2f  %s\n", label.c_str(), a, b, a / b, sizes.c_str());
  std::fflush(stdout);
}

void CompareSymbols() {
  std::printf("%-34s %12s %12s %7s  %s\n", "symbol, new data -> 1-bit raster", "project /s", "zint /s", "ratio",
              "raster ours / zint");
  for (const SymbolCase& c : SymbolCases())
    for (const bool text : {false, true}) {
      if (text && c.matrix) continue;
      for (int32_t module = 1; module <= 3; ++module) CompareSymbol(c, module, text);
    }
}

std::vector<std::unique_ptr<orvane::LFXContext>> Contexts(const kest::test::LfxTemplate& label, int32_t dpi,
                                                          int count) {
  const std::vector<uint8_t> bytes = label.Build();
  std::vector<std::unique_ptr<orvane::LFXContext>> contexts;
  for (int t = 0; t < count; ++t) {
    contexts.push_back(std::make_unique<orvane::LFXContext>());
    if (contexts.back()->LoadTemplate(bytes.data(), static_cast<int32_t>(bytes.size()), dpi, 1) != 0) return {};
  }
  return contexts;
}

using RecordOf = std::function<std::string(int serial)>;

struct LabelRun {
  double labelsPerSecond = 0;
  double waitsPerSecond = 0;  // voluntary context switches of the process
  double cpuPerLabel = 0;     // processor time of all threads a label, microseconds
};

struct ProcessTimes {
  long voluntarySwitches;
  double cpuSeconds;
};

ProcessTimes Times() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return {usage.ru_nvcsw, seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

constexpr int kLabelsABlock = 4096;
std::atomic<int> g_nextLabelBlock{0};

// Labels a second over all threads, each printing through its own context the records recordOf gives.
LabelRun LabelRate(const std::vector<std::unique_ptr<orvane::LFXContext>>& contexts, int threads,
                   const RecordOf& recordOf) {
  std::atomic<int64_t> labels{0};
  std::atomic<bool> failed{false};
  std::latch ready(threads + 1);
  std::vector<std::thread> workers;
  const auto turn = std::chrono::milliseconds(g_turnMs * 3);
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      std::string out;
      orvane::LFXContext& context = *contexts[static_cast<size_t>(t)];
      // The records are made before the clock runs (the bench measures the printing, not its data),
      // each thread of each run numbering its own block of labels.
      const int first = g_nextLabelBlock++ * kLabelsABlock;
      std::vector<std::string> records;
      for (int i = 0; i < kLabelsABlock; ++i) records.push_back(recordOf(first + i));
      context.PrintCommands(0, 1, records[0].data(), static_cast<int32_t>(records[0].size()), out);  // warm
      ready.arrive_and_wait();
      const auto end = Clock::now() + turn;
      int64_t done = 0;
      while (Clock::now() < end) {
        const std::string& record = records[static_cast<size_t>(done) % records.size()];
        if (context.PrintCommands(0, 1, record.data(), static_cast<int32_t>(record.size()), out) != 0) failed = true;
        ++done;
      }
      labels += done;
    });
  }
  ready.arrive_and_wait();
  const ProcessTimes before = Times();
  const auto start = Clock::now();
  for (std::thread& w : workers) w.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const ProcessTimes after = Times();
  if (failed) std::printf("a label failed to print\n");
  const auto count = static_cast<double>(std::max<int64_t>(1, labels.load()));
  return {count / seconds, static_cast<double>(after.voluntarySwitches - before.voluntarySwitches) / seconds,
          (after.cpuSeconds - before.cpuSeconds) * 1e6 / count};
}

void CompareThreads() {
  const int counts[] = {1, 2, 4, 8};
  struct Mode {
    const char* name;
    RecordOf recordOf;
  };
  const Mode modes[] = {
      {"the same record again", [](int) { return kest::test::SampleRecord(); }},
      {"a new code", [](int serial) { return kest::test::SampleRecordFor(serial, false); }},
      {"every field new", [](int serial) { return kest::test::SampleRecordFor(serial, true); }},
  };
  for (int32_t dpi : {203, 300}) {
    const auto contexts = Contexts(kest::test::SampleLabel(), dpi, 8);
    if (contexts.empty()) {
      std::printf("the sample label does not load\n");
      return;
    }
    std::printf("sample label -> ZPL at %d dpi\n%-24s %8s %12s %10s %12s %14s\n", dpi, "each label", "threads",
                "labels/s", "x 1 thread", "waits/s", "cpu us/label");
    for (const Mode& mode : modes) {
      std::vector<std::vector<double>> rates(std::size(counts)), waits(std::size(counts)), cpu(std::size(counts));
      for (int r = 0; r < g_rounds; ++r)
        for (size_t i = 0; i < std::size(counts); ++i) {
          const LabelRun run = LabelRate(contexts, counts[i], mode.recordOf);
          rates[i].push_back(run.labelsPerSecond);
          waits[i].push_back(run.waitsPerSecond);
          cpu[i].push_back(run.cpuPerLabel);
        }
      const double one = Median(rates[0]);
      for (size_t i = 0; i < std::size(counts); ++i) {
        const double rate = Median(rates[i]);
        std::printf("%-24s %8d %12.0f %10.2f %12.0f %14.1f\n", i == 0 ? mode.name : "", counts[i], rate, rate / one,
                    Median(waits[i]), Median(cpu[i]));
      }
      std::fflush(stdout);
    }
  }
}

void CompareLabels() {
  struct Case {
    const char* name;
    kest::test::LfxTemplate label;
    int32_t dpi;
    RecordOf recordOf;
  };
  const Case cases[] = {
      {"text-heavy label", kest::test::TextHeavyLabel(), 203, kest::test::TextHeavyRecord},
      {"table with a QR code", kest::test::TableLabel(), 203, kest::test::TableRecord},
      {"4 x 6 in shipping label", kest::test::ShippingLabel(), 300, kest::test::ShippingRecord},
  };
  std::printf("\n%-34s %6s %12s\n", "label, every field new -> ZPL", "dpi", "labels/s");
  for (const Case& c : cases) {
    const auto contexts = Contexts(c.label, c.dpi, 1);
    if (contexts.empty()) {
      std::printf("%-34s does not load\n", c.name);
      continue;
    }
    std::vector<double> rates;
    for (int r = 0; r < g_rounds; ++r) rates.push_back(LabelRate(contexts, 1, c.recordOf).labelsPerSecond);
    std::printf("%-34s %6d %12.0f\n", c.name, c.dpi, Median(rates));
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) g_rounds = std::max(1, std::atoi(argv[1]));
  if (argc > 2) g_turnMs = std::max(10, std::atoi(argv[2]));
  if (argc > 3) g_only = argv[3];
  // Freed memory stays with the allocator: otherwise whichever side frees the block at the top of the
  // heap hands it back to the system on every call and pays for getting it again.
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  mallopt(M_TOP_PAD, 16 << 20);
  kest::gfx::InitGraphics();
  if (g_only != "labels") CompareSymbols();
  if (!g_only.empty() && g_only != "labels") return 0;
  std::printf("\n");
  CompareThreads();
  CompareLabels();
  return 0;
}
