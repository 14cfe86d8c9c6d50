/*
 * Turns the calls an engine makes on an encoder into one flat string that a test can compare
 * whole. Coordinates are read from the element while the call runs, which matters because the
 * engine shifts elements only for that time. Entries are appended and nothing here clears them, so
 * several records share one log unless the test empties it or makes a new encoder.
 */
#pragma once
// An encoder that writes one line per operation, with the element's dot position at the time of
// the call, so tests see what the print engine handed over and in which order.

#include <string>

#include "common/text/text_convert.h"
#include "label/barcode/k_barcode.h"
#include "label/barcode/k_barcode_2d.h"
#include "label/encoders/base/base_encoder.h"
#include "label/image/k_image.h"
#include "label/line/k_line.h"
#include "label/shape/k_box.h"
#include "label/shape/k_diamond.h"
#include "label/shape/k_ellipse.h"
#include "label/shape/k_triangle.h"
#include "label/text/k_label.h"

namespace kest::test {

class RecordingEncoder : public orvane::BaseEncoder {
 public:
  using BaseEncoder::BaseEncoder;

  // Leaves no entry, so strokes drawn one by one stay invisible and only whole elements show up.
  void DrawLine(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void BeginLabel() override { log += "begin;"; }
  // Reads the copy count when the label ends: with 2 copies the entry is "end 2;".
  void EndLabel() override { log += "end " + std::to_string(copies) + ";"; }
  void EncodeLine(const orvane::KLine& e) override {
    // Only the start point is logged; a wrong end point would go unnoticed.
    Add("line", e.x1Dots, e.y1Dots);
  }
  void EncodeBox(const orvane::KBox& e) override { Shape("box", e); }
  void EncodeEllipse(const orvane::KEllipse& e) override { Shape("ellipse", e); }
  void EncodeText(const orvane::KLabel& e) override {
    std::string text;
    // Logs the text without a position, from displayText, while the barcodes below use their text
    // member.
    log += "text " + WideToUtf8(e.displayText, text) + ";";
  }
  void EncodeImage(const orvane::KImage& e) override {
    // The length is passed along, so bytes without a terminator or with zeros inside are copied in
    // full.
    log += "image " + std::string(reinterpret_cast<const char*>(e.CurrentBytes()), e.CurrentLength()) + ";";
  }
  void EncodeBarcode(const orvane::KBarcode& e) override {
    std::string text;
    log += "barcode " + WideToUtf8(e.text, text) + ";";
  }
  void EncodeBarcode2D(const orvane::KBarcode2D& e) override {
    std::string text;
    log += "barcode2d " + WideToUtf8(e.text, text) + ";";
  }
  void EncodeDiamond(const orvane::KDiamond& e) override { Shape("diamond", e); }
  // From here several kinds log just their name, which proves the call and its place in the order
  // but nothing about the content.
  void EncodePath(const orvane::KPath&) override { log += "path;"; }
  void EncodeWordArt(const orvane::KWordArt&) override { log += "wordart;"; }
  void EncodeGrid(const orvane::KGrid&) override { log += "grid;"; }
  void EncodeNutritionFacts(const orvane::KNutritionFacts&) override { log += "nutrition;"; }
  void EncodeLabelGrid(const orvane::KLabelGrid&) override { log += "textgrid;"; }
  void EncodeBarcodeGrid(const orvane::KBarcodeGrid&) override { log += "barcodegrid;"; }
  void EncodeBarcode2DGrid(const orvane::KBarcode2DGrid&) override { log += "barcode2dgrid;"; }
  // The tag data arrives ready made beside the content, so it is what gets logged.
  void EncodeRfid(const orvane::RfidContent&, const std::string& tagData) override { log += "rfid " + tagData + ";"; }
  void EncodeTriangle(const orvane::KTriangle& e) override { Shape("triangle", e); }
  void TakeOutput(std::string& out) override { out = log; }

  // Public so that tests can read it and clear it between records.
  std::string log;

 private:
  void Add(const char* what, int32_t x, int32_t y) {
    log += std::string(what) + " " + std::to_string(x) + "," + std::to_string(y) + ";";
  }
  // Works for all shapes through the dot position in KShape: a box at 1, 2 gives "box 1,2;".
  void Shape(const char* what, const orvane::KShape& e) { Add(what, e.xDots, e.yDots); }
};

}  // namespace kest::test
