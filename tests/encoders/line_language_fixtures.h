#pragma once
// Sheets, elements and jobs for the tests of the line-oriented encoders (PPLE, CPCL, TSPL). Elements are
// built from template records at 254 dpi, where one dot is 0.1 mm.

#include <cstdint>
#include <memory>
#include <string>

#include "label/barcode/k_barcode.h"
#include "label/barcode/k_barcode_2d.h"
#include "label/page/k_paper.h"
#include "label/text/k_label.h"

namespace encoders_test {

constexpr int32_t kFixtureDpi = 254;

// One cell of width x height dots and the same numbers in 0.1 mm, no margins or gaps.
void SetSheet(orvane::KPaper& paper, int32_t width, int32_t height, int32_t rotation, int32_t dpi = kFixtureDpi);

// An encoder of one job on its own sheet, begun.
template <typename Encoder>
struct Job {
  Job(int32_t width, int32_t height, int32_t rotation = 0, int32_t copies = 1, int32_t dpi = kFixtureDpi) {
    SetSheet(paper, width, height, rotation, dpi);
    encoder = std::make_unique<Encoder>(paper, copies, 1);
    encoder->BeginLabel();
  }
  std::string Output() {
    encoder->EndLabel();
    std::string out;
    encoder->TakeOutput(out);
    return out;
  }
  orvane::KPaper paper;
  std::unique_ptr<Encoder> encoder;
};

// The commands between a job's header and trailer; a job that does not start and end with them fails the test.
std::string CommandsBetween(const std::string& out, const std::string& header, const std::string& trailer);

struct TextSetup {
  std::u16string text = u"Kest";
  int32_t x = 10, y = 20;  // dots
  int32_t fontHeight = 24;  // dots
  int32_t rotation = 0;
  bool bold = false, underline = false;
  bool singleLine = true, autoSize = true, fitToWidth = false, inverse = false;
};
std::unique_ptr<orvane::KLabel> MakeText(const TextSetup& setup);

struct BarcodeSetup {
  const char* symbology = "Code 128";
  std::u16string text = u"12345";
  int32_t x = 20, y = 30;  // dots
  int32_t module = 2;
  int32_t barHeight = 80;
  int32_t textPosition = 2;
  int32_t alignment = 1;
  float ratio = 3.0f;
  int32_t rotation = 0;
  bool graphicOnly = false;
};
std::unique_ptr<orvane::KBarcode> MakeBarcode(const BarcodeSetup& setup);

struct SymbolSetup {
  const char* kind = "QR Code";
  std::u16string text = u"KEST-QR";
  int32_t x = 50, y = 60;  // dots
  int32_t module = 4, moduleHeight = 4;
  int32_t rotation = 0;
  bool graphicOnly = false;
};
std::unique_ptr<orvane::KBarcode2D> MakeSymbol(const SymbolSetup& setup);

// UTF-8 text in GBK by iconv, unmappable characters as '?'.
std::string Gbk(const std::string& utf8);

}  // namespace encoders_test
