// Symbols built on many threads at once, as print jobs on several ports build them: each one read
// back by ZXing with the value its own thread gave.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "barcode/dispatch/barcode_dispatch.h"
#include "common/text/text_convert.h"
#include "tests/barcode/path_test_util.h"
#include "tests/support/linear_reader.h"
#include "tests/support/matrix_reader.h"

namespace {

using BarcodeLib::BarcodePathEx;

constexpr int kThreads = 8;
constexpr int kRounds = 40;

std::u16string Utf16(const std::string& text) { return Utf8ToWide(text); }

// Builds one symbol of the round's symbology and reads it back; empty when it reads back right.
std::string BuildAndRead(int thread, int round) {
  const BarcodeLib::BarcodeFont font = path_test::TestFont();
  const std::string value = "T" + std::to_string(thread) + "R" + std::to_string(round) + "-" +
                            std::string(static_cast<size_t>(round % 7) * 9, 'x');
  BarcodePathEx path;
  std::string read;
  switch (round % 4) {
    case 0:
    case 1:  // Data Matrix twice as often: it is the one with a library of its own
      if (!BarcodeLib::Build2DBarcodePath(path, nullptr, u"Data Matrix", Utf16(value), u"", 3, 3, 0, 0, 0, 0, 20,
                                          font, 0, 0, false, -1, 0, 0, 0))
        return "Data Matrix not built: " + value;
      read = ReadMatrix(path_test::RenderPath(path, 9), MatrixFormat::DataMatrix).bytes;
      break;
    case 2:
      if (!BarcodeLib::Build2DBarcodePath(path, nullptr, round % 8 == 2 ? u"QR Code" : u"PDF 417", Utf16(value), u"",
                                          2, 6, 0, 0, 0, 0, 20, font, 1, 0, false, -1, 0, 0, 0))
        return "QR / PDF 417 not built: " + value;
      read = ReadMatrix(path_test::RenderPath(path, 12), round % 8 == 2 ? MatrixFormat::Qr : MatrixFormat::Pdf417)
                 .bytes;
      break;
    default:
      if (!BarcodeLib::BuildBarcodePath(path, nullptr, u"Code 128", Utf16(value), u"", 2, 40, false, false, 2.5f, 0,
                                        0, 0, 0, 0, 20, font))
        return "Code 128 not built: " + value;
      read = ReadLinear(path_test::RenderPath(path, 20), LinearFormat::Code128).text;
      break;
  }
  return read == value ? std::string() : "read " + read + " for " + value;
}

TEST(SymbolsOnManyThreads, EverySymbolReadsBackWithItsOwnValue) {
  std::vector<std::vector<std::string>> failures(kThreads);
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, &ready, &failures] {
      ++ready;
      while (ready.load() < kThreads) std::this_thread::yield();  // all start together
      for (int round = 0; round < kRounds; ++round)
        if (std::string failure = BuildAndRead(t, round); !failure.empty()) failures[t].push_back(failure);
    });
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_TRUE(failures[t].empty()) << "thread " << t << ": " << failures[t].size() << " failures, first "
                                     << failures[t].front();
  }
}

}  // namespace
