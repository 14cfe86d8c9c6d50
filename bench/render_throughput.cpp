// bench-deps: kest_engine kest_encoders kest_test_support kest_zint
// Rendering throughput, measured in one run with its yardsticks interleaved:
//  - every symbology from data to a 1-bit raster as the graphic-route encoders make it (the element's
//    bitmap for an upright symbol, then the encoders' 1-bit conversion) against zint's
//    ZBarcode_Encode_and_Buffer at the same module size;
//  - template + JSON record -> ZPL of the sample label at 1, 2, 4 and 8 threads, each thread with
//    its own template context, at 203 and 300 dpi.
// Rates are medians over rounds that alternate the contenders. The symbols print the same data on every
// call, as copies of a label do, except the serial case, whose number changes from call to call.
// Arguments: [rounds] [ms a turn] [part of a case name: only those cases; "labels": only the labels].
#include <benchmark/benchmark.h>
#include <malloc.h>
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

#include "engine/context/lfx_context.h"
#include "label/barcode/k_barcode.h"
#include "label/barcode/k_barcode_2d.h"
#include "label/encoders/bitmap_convert.h"
#include "label/encoders/element_values.h"
#include "platform/gfx/graphics_init.h"
#include "tests/support/sample_label.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t kDpi = 203;
constexpr int32_t kModule1D = 2;     // dots
constexpr int32_t kBarHeight = 80;   // dots (10 mm)
constexpr int32_t kModule2D = 4;     // dots

int g_rounds = 5;
int g_turnMs = 150;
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
std::unique_ptr<orvane::KBarcode> Linear(const std::string& symbology, const std::string& value, bool text) {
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
  PutI32(record, 28, kModule1D);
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

// A 2D element at (2 mm, 2 mm) with 4-dot modules, QR level M, automatic PDF 417 and Data Matrix sizes.
std::unique_ptr<orvane::KBarcode2D> Matrix(const std::string& symbology, const std::string& value) {
  std::vector<uint8_t> page(196, 0);
  PutI32(page, 40, kDpi);
  std::vector<uint8_t> record(orvane::KBarcode2D::kRecordSize, 0);
  record[0] = 1;
  PutI32(record, 12, 200);
  PutI32(record, 16, 200);
  PutI32(record, 20, 3000);
  PutI32(record, 24, 3000);
  PutI32(record, 32, kModule2D);
  PutI32(record, 36, kModule2D);
  PutI32(record, 52, -1);
  PutI32(record, 60, 1);
  PutI32(record, 68, -1);
  PutFace(record, 72, 300);
  PutText(record, 164, symbology);
  auto element = std::make_unique<orvane::KBarcode2D>(kDpi, page.data(), page.size(), record.data(), record.size());
  element->text = Utf16(value);
  return element;
}

// Data to a 1-bit raster, as the encoders make it of an upright symbol.
template <typename Element>
bool ElementRaster(const Element& element) {
  orvane::ElementBitmap rendered;
  if (!orvane::RenderElement(element, rendered, {}, true)) return false;
  kest::gfx::Bitmap mono = orvane::ToMonochromeBitmap(std::move(rendered.bitmap), true);
  benchmark::DoNotOptimize(mono.Row(0));
  return !mono.IsNull();
}

struct ZintSymbol {
  zint_symbol* symbol = ZBarcode_Create();
  ~ZintSymbol() { ZBarcode_Delete(symbol); }
};

struct SymbolCase {
  const char* name;      // symbology name of the templates
  const char* value;     // what the element encodes
  int zintSymbology;
  const char* zintValue;  // the same data as zint takes it (start/stop characters, check digits)
  bool matrix;
  bool text;  // the human-readable line on both sides
  bool serial = false;  // the last six digits count up from call to call on both sides
};

const std::string kHundredBytes =
    "https://label.example.com/item?id=20261221&lot=A7-0123456789-ABCDEFGHIJ-0123456789-ABCDEFGHIJ-012345";

std::vector<SymbolCase> SymbolCases() {
  const char* hundred = kHundredBytes.c_str();
  return {
      {"Codabar", "12345678", BARCODE_CODABAR, "A12345678A", false, false},
      {"Code 11", "123-45", BARCODE_CODE11, "123-45", false, false},
      {"Code 39", "CODE39-0417", BARCODE_CODE39, "CODE39-0417", false, false},
      {"Code 39 Extended", "Code39-0417", BARCODE_EXCODE39, "Code39-0417", false, false},
      {"Code 93", "CODE93-0417", BARCODE_CODE93, "CODE93-0417", false, false},
      {"Code 93 Extended", "Code93-0417", BARCODE_CODE93, "Code93-0417", false, false},
      {"Code 128", "KEST-2026-000417", BARCODE_CODE128, "KEST-2026-000417", false, false},
      {"Code 128", "KEST-2026-000417", BARCODE_CODE128, "KEST-2026-000417", false, true},
      {"Code 128", "KEST-2026-000417", BARCODE_CODE128, "KEST-2026-000417", false, true, true},
      {"Code 128 B", "Kest-2026-000417", BARCODE_CODE128B, "Kest-2026-000417", false, false},
      {"Code 128 C", "20261221000417", BARCODE_CODE128, "20261221000417", false, false},
      {"EAN 8", "1234567", BARCODE_EANX, "1234567", false, false},
      {"EAN 13", "590123412345", BARCODE_EANX, "590123412345", false, false},
      {"UPC A", "01234567890", BARCODE_UPCA, "01234567890", false, false},
      {"UPC E", "0123456", BARCODE_UPCE, "0123456", false, false},
      {"Interleaved 2 of 5", "12345678", BARCODE_C25INTER, "12345678", false, false},
      {"Standard 2 of 5", "123456", BARCODE_C25IND, "123456", false, false},
      {"Plessey", "123456", BARCODE_MSI_PLESSEY, "123456", false, false},
      {"Postnet", "12345", BARCODE_POSTNET, "12345", false, false},
      {"QR Code", hundred, BARCODE_QRCODE, hundred, true, false},
      {"PDF 417", hundred, BARCODE_PDF417, hundred, true, false},
      {"Data Matrix", hundred, BARCODE_DATAMATRIX, hundred, true, false},
  };
}

void SetUpZint(zint_symbol* s, const SymbolCase& c) {
  s->symbology = c.zintSymbology;
  s->show_hrt = c.text ? 1 : 0;
  if (c.matrix) {
    s->scale = kModule2D / 2.0f;  // zint rasters 2 pixels a module at scale 1
    if (c.zintSymbology == BARCODE_QRCODE) s->option_1 = 2;  // level M
  } else {
    s->scale = kModule1D / 2.0f;
    s->height = static_cast<float>(kBarHeight) / kModule1D;
  }
}

bool ZintRaster(zint_symbol* s, const std::string& value) {
  ZBarcode_Clear(s);
  const int rc = ZBarcode_Encode_and_Buffer(s, reinterpret_cast<const unsigned char*>(value.data()),
                                            static_cast<int>(value.size()), 0);
  benchmark::DoNotOptimize(s->bitmap);
  return rc < ZINT_ERROR;
}

// The last six characters of value (digits) set to serial, modulo a million.
void NextSerial(std::string& value, int serial) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%06d", serial % 1000000);
  value.replace(value.size() - 6, 6, digits);
}

void CompareSymbols() {
  std::printf("%-26s %14s %14s %8s\n", "symbol -> 1-bit raster", "project /s", "zint /s", "ratio");
  for (const SymbolCase& c : SymbolCases()) {
    const std::string label = std::string(c.name) + (c.text ? " + text" : "") + (c.serial ? ", serial" : "");
    if (!g_only.empty() && label.find(g_only) == std::string::npos) continue;
    std::unique_ptr<orvane::KBarcode> linear;
    std::unique_ptr<orvane::KBarcode2D> matrix;
    std::function<void()> project;
    bool projectOk = false;
    if (c.matrix) {
      matrix = Matrix(c.name, c.value);
      projectOk = ElementRaster(*matrix);
      project = [&] { ElementRaster(*matrix); };
    } else {
      linear = Linear(c.name, c.value, c.text);
      projectOk = ElementRaster(*linear);
      project = [&] { ElementRaster(*linear); };
    }
    ZintSymbol zint;
    SetUpZint(zint.symbol, c);
    std::string zintValue = c.zintValue;
    const bool zintOk = ZintRaster(zint.symbol, zintValue);
    std::function<void()> theirs = [&] { ZintRaster(zint.symbol, zintValue); };
    if (c.serial) {
      // Each call prints the next number: nothing drawn for one call is the same for the next.
      project = [&, value = std::string(c.value), serial = 0]() mutable {
        NextSerial(value, ++serial);
        linear->text = Utf16(value);
        ElementRaster(*linear);
      };
      theirs = [&, serial = 0]() mutable {
        NextSerial(zintValue, ++serial);
        ZintRaster(zint.symbol, zintValue);
      };
    }
    if (!projectOk || !zintOk) {
      std::printf("%-26s %s\n", label.c_str(), projectOk ? zint.symbol->errtxt : "project refuses the value");
      continue;
    }
    std::vector<double> ourRates, theirRates;
    for (int r = 0; r < g_rounds; ++r) {
      ourRates.push_back(Rate(project));
      theirRates.push_back(Rate(theirs));
    }
    const double a = Median(ourRates), b = Median(theirRates);
    std::printf("%-26s %14.0f %14.0f %8.2f\n", label.c_str(), a, b, a / b);
  }
}

// Labels a second over all threads, each printing the sample label through its own context.
// With serial, every label's record carries a new code (the last six digits of "code" count up).
double LabelRate(const std::vector<std::unique_ptr<orvane::LFXContext>>& contexts, int threads, bool serial = false) {
  const std::string record = kest::test::SampleRecord();
  const size_t codeEnd = record.find("\"}") ;
  std::atomic<int64_t> labels{0};
  std::atomic<bool> failed{false};
  std::latch ready(threads + 1);
  std::vector<std::thread> workers;
  Clock::time_point start;
  const auto turn = std::chrono::milliseconds(g_turnMs * 2);
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      std::string out;
      orvane::LFXContext& context = *contexts[static_cast<size_t>(t)];
      context.PrintCommands(0, 1, record.data(), static_cast<int32_t>(record.size()), out);  // warm
      ready.arrive_and_wait();
      const auto end = Clock::now() + turn;
      int64_t done = 0;
      std::string own = record;
      while (Clock::now() < end) {
        if (serial) {
          std::string code = own.substr(0, codeEnd);
          NextSerial(code, t * 100000 + static_cast<int>(done));
          own.replace(0, codeEnd, code);
        }
        if (context.PrintCommands(0, 1, own.data(), static_cast<int32_t>(own.size()), out) != 0) failed = true;
        ++done;
      }
      labels += done;
    });
  }
  ready.arrive_and_wait();
  start = Clock::now();
  for (std::thread& w : workers) w.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (failed) std::printf("a label failed to print\n");
  return static_cast<double>(labels.load()) / seconds;
}

void CompareThreads() {
  const int counts[] = {1, 2, 4, 8};
  for (int32_t dpi : {203, 300}) {
    const std::vector<uint8_t> bytes = kest::test::SampleLabel().Build();
    std::vector<std::unique_ptr<orvane::LFXContext>> contexts;
    for (int t = 0; t < 8; ++t) {
      contexts.push_back(std::make_unique<orvane::LFXContext>());
      if (contexts.back()->LoadTemplate(bytes.data(), static_cast<int32_t>(bytes.size()), dpi, 1) != 0) {
        std::printf("the sample label does not load\n");
        return;
      }
    }
    std::vector<std::vector<double>> rates(std::size(counts));
    for (int r = 0; r < g_rounds; ++r)
      for (size_t i = 0; i < std::size(counts); ++i) rates[i].push_back(LabelRate(contexts, counts[i]));
    const double one = Median(rates[0]);
    std::printf("sample label -> ZPL at %d dpi\n%-10s %14s %10s\n", dpi, "threads", "labels/s", "x 1 thread");
    for (size_t i = 0; i < std::size(counts); ++i) {
      const double rate = Median(rates[i]);
      std::printf("%-10d %14.0f %10.2f\n", counts[i], rate, rate / one);
    }
    std::vector<double> serial;
    for (int r = 0; r < g_rounds; ++r) serial.push_back(LabelRate(contexts, 1, true));
    std::printf("%-10s %14.0f %10.2f  (a new code on every label)\n", "1", Median(serial), Median(serial) / one);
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
  return 0;
}
