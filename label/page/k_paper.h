#pragma once
// The page of a label template: cell size, sheet layout, margins, gaps, resolution, background,
// rotation, print offsets and the printer language it was made for.

#include <cstddef>
#include <cstdint>
#include <string>

#include "label/element/k_element.h"

namespace orvane {

class KPaper : public KElement {
 public:
  static constexpr size_t kRecordSize = 196;

  KPaper() : KElement(kKindPaper, 1) {}

  // Fills the page from its 196-byte record at dpi. False, nothing changed, for a shorter record.
  bool Load(int32_t dpi, const uint8_t* record, size_t size);

  // Value in 0.01 mm; a negative value is refused and changes nothing.
  bool SetLeftMargin(int32_t value);
  bool SetTopMargin(int32_t value);
  bool SetRightMargin(int32_t value);
  bool SetBottomMargin(int32_t value);

  // Fills one cell (origin at its top-left corner) with the background colour, in mono black or
  // white by its luminance. With a corner radius the surface is cleared first (transparent white
  // with whiteSurround, else light grey) and the rounded shape is two dots narrower and lower.
  virtual void DrawBackground(bool mono, bool whiteSurround, int32_t unused,
                              kest::gfx::Graphics& graphics);
  // The cell's outline, and its background when the colour is above 0.
  void WriteSvg(std::string& out) override;
  // "<svg ...>" with the sheet's viewBox; extraAttributes (may be null) is written as it stands.
  virtual void WriteSvgHeader(std::string& out, const char* extraAttributes = nullptr);
  virtual void WriteSvgFooter(std::string& out);

  // The sheet in dots: one cell for one column (row), else the cells with gaps and both margins.
  int32_t SheetWidthDots() const;
  int32_t SheetHeightDots() const;

  // Scale factors: dots per 0.01 mm (both dpi / 2540) and dots per point (dpi / 72).
  double dotsPerUnitX = 0;
  double dotsPerUnitY = 0;
  double dotsPerPoint = 0;

  // Design units (0.1 mm).
  int32_t leftMargin = 0;
  int32_t topMargin = 0;
  int32_t rightMargin = 0;
  int32_t bottomMargin = 0;
  int32_t cellWidth = 0;
  int32_t cellHeight = 0;
  int32_t rowGap = 0;
  int32_t columnGap = 0;
  int32_t offsetX = 0;
  int32_t offsetY = 0;

  int32_t dpi = 0;  // the output resolution the page was loaded at

  // Dots.
  int32_t leftMarginDots = 0;
  int32_t topMarginDots = 0;
  int32_t rightMarginDots = 0;
  int32_t bottomMarginDots = 0;
  int32_t cellWidthDots = 0;
  int32_t cellHeightDots = 0;

  int32_t templateDpi = 0;
  int32_t backgroundColor = 0;  // COLORREF
  int32_t cornerRadiusDots = 0;
  int32_t reserved52 = 0;  // kept, not interpreted
  int32_t rows = 0;
  int32_t columns = 0;
  int32_t rowGapDots = 0;
  int32_t columnGapDots = 0;
  int32_t rotation = 0;  // degrees as stored; the print engine keeps it remainder 360
  int32_t offsetXDots = 0;
  int32_t offsetYDots = 0;

  std::u16string templateName;
  std::u16string languageName;  // "ZPL", "SBPL", ...: picks the printer command encoder

 private:
  bool SetMargin(int32_t value, int32_t& design, int32_t& dots);
};

}  // namespace orvane
