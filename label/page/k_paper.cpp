/*
 * Turns a stored page record into two parallel sets of measures, design units and output dots,
 * then draws the cell and writes the sheet's SVG from the dots. Load has to come first: it keeps
 * the dpi with which the margin setters later convert, so both sets stay in step. Sheet sizes are
 * not stored but worked out on each call from the current fields. An SVG document is built by
 * appending to one string: header, content, footer.
 */
#include "label/page/k_paper.h"

#include <algorithm>
#include <limits>

#include "label/element/color.h"
#include "label/element/record_bytes.h"
#include "label/element/svg_attributes.h"
#include "label/element/units.h"
#include "platform/gfx/graphics.h"

namespace orvane {

namespace {

// Offsets of the page record.
constexpr size_t kLeftMargin = 0, kTopMargin = 4, kRightMargin = 8, kBottomMargin = 12;
constexpr size_t kCellWidth = 16, kCellHeight = 20, kRows = 24, kColumns = 28;
constexpr size_t kRowGap = 32, kColumnGap = 36, kTemplateDpi = 40, kBackground = 44;
constexpr size_t kCornerRadius = 48, kReserved52 = 52, kRotation = 56;
// Each name takes 50 bytes, 60 to 109 and 110 to 159; bytes 160 to 167 are not read.
constexpr size_t kTemplateName = 60, kLanguageName = 110, kNameWidth = 50;
constexpr size_t kOffsetX = 168, kOffsetY = 172;

// The outline of the cell in the page's SVG: red, green and blue 204.
constexpr int32_t kOutlineColor = 0x00CCCCCC;

// Surfaces behind a rounded cell.
constexpr kest::gfx::Argb kClearWhite = 0x00FFFFFF;
// The top byte is alpha: 0xFF makes this grey opaque, where 0x00 leaves the white fully
// transparent.
constexpr kest::gfx::Argb kClearGrey = 0xFFC0C0C0;

// The tag is left open, without its closing bracket, so that WriteSvgHeader can add attributes.
constexpr char kSvgOpening[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
    " version=\"1.1\" preserveAspectRatio=\"xMidYMid meet\"";
// sizeof counts the terminating zero, hence the 1 taken off. An edit that changes the text's
// length has to change 132 too.
static_assert(sizeof kSvgOpening - 1 == 132);

// count cells with count - 1 gaps between them and a margin on each side; one cell alone has
// neither gaps nor margins. Saturates at the int32 limits.
int32_t SheetLength(int32_t count, int32_t cell, int32_t gap, int32_t marginA, int32_t marginB) {
  // A count of 0 or below is taken as 1. The 64-bit type of n makes the products below 64-bit as
  // well, wide enough for extreme int32 inputs.
  const int64_t n = std::max(count, 1);
  if (n == 1) return cell;
  // Three cells of 200 dots with gaps of 16 and margins of 8 give 600 + 32 + 16 = 648.
  const int64_t length = n * cell + (n - 1) * gap + marginA + marginB;
  return static_cast<int32_t>(std::clamp<int64_t>(length, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

bool KPaper::Load(int32_t outputDpi, const uint8_t* record, size_t size) {
  // Checked before the first assignment, so a refused record leaves the earlier page intact.
  if (record == nullptr || size < kRecordSize) return false;
  const auto field = [record](size_t offset) { return ReadInt32Le(record + offset); };
  const auto design = [&field](size_t offset) { return ToDesignUnits(field(offset)); };
  // Dots come from the stored value, not from the design units, so the rounding to 0.1 mm does not
  // carry over into them.
  const auto dots = [&field, outputDpi](size_t offset) { return ToPageDots(field(offset), outputDpi); };

  leftMargin = design(kLeftMargin);
  topMargin = design(kTopMargin);
  rightMargin = design(kRightMargin);
  bottomMargin = design(kBottomMargin);
  cellWidth = design(kCellWidth);
  cellHeight = design(kCellHeight);
  rowGap = design(kRowGap);
  columnGap = design(kColumnGap);
  offsetX = design(kOffsetX);
  offsetY = design(kOffsetY);
  dpi = outputDpi;
  leftMarginDots = dots(kLeftMargin);
  topMarginDots = dots(kTopMargin);
  rightMarginDots = dots(kRightMargin);
  bottomMarginDots = dots(kBottomMargin);
  cellWidthDots = dots(kCellWidth);
  cellHeightDots = dots(kCellHeight);
  // Kept as stored; the conversions here use outputDpi instead.
  templateDpi = field(kTemplateDpi);
  backgroundColor = field(kBackground);
  cornerRadiusDots = dots(kCornerRadius);
  reserved52 = field(kReserved52);
  rows = field(kRows);
  columns = field(kColumns);
  rowGapDots = dots(kRowGap);
  columnGapDots = dots(kColumnGap);
  rotation = field(kRotation);
  offsetXDots = dots(kOffsetX);
  offsetYDots = dots(kOffsetY);
  templateName = ReadUtf8Field(record + kTemplateName, kNameWidth);
  languageName = ReadUtf8Field(record + kLanguageName, kNameWidth);
  // An inch is 2540 hundredths of a millimetre or 72 points. The divisors are doubles because 300
  // / 2540 in integers would be 0 instead of about 0.118.
  dotsPerUnitX = outputDpi / 2540.0;
  dotsPerUnitY = outputDpi / 2540.0;
  dotsPerPoint = outputDpi / 72.0;
  return true;
}

// Writes the two forms of one margin together, at the dpi Load stored. The references let the four
// public setters share the check and the conversion.
bool KPaper::SetMargin(int32_t value, int32_t& design, int32_t& dots) {
  if (value < 0) return false;
  design = ToDesignUnits(value);
  dots = ToPageDots(value, dpi);
  return true;
}

bool KPaper::SetLeftMargin(int32_t value) {
  return SetMargin(value, leftMargin, leftMarginDots);
}

bool KPaper::SetTopMargin(int32_t value) {
  return SetMargin(value, topMargin, topMarginDots);
}

bool KPaper::SetRightMargin(int32_t value) {
  return SetMargin(value, rightMargin, rightMarginDots);
}

bool KPaper::SetBottomMargin(int32_t value) {
  return SetMargin(value, bottomMargin, bottomMarginDots);
}

int32_t KPaper::SheetWidthDots() const {
  return SheetLength(columns, cellWidthDots, columnGapDots, rightMarginDots, leftMarginDots);
}

int32_t KPaper::SheetHeightDots() const {
  return SheetLength(rows, cellHeightDots, rowGapDots, bottomMarginDots, topMarginDots);
}

void KPaper::DrawBackground(bool mono, bool whiteSurround, int32_t, kest::gfx::Graphics& graphics) {
  using kest::gfx::RectF;
  kest::gfx::Path path;
  if (cornerRadiusDots <= 0) {
    path.AddRectangle(kest::gfx::Rect{0, 0, cellWidthDots, cellHeightDots});
  } else {
    // Clear replaces the whole surface, so it has to precede the fill, and anything drawn earlier
    // is lost. The square-cornered branch leaves the surface as it is.
    graphics.Clear(whiteSurround ? kClearWhite : kClearGrey);
    const float r = static_cast<float>(cornerRadiusDots);
    const float d = 2 * r;
    // For a cell 400 dots wide with radius 20, w is 398 and d is 40, so the right-hand arcs lie in
    // boxes from 358 to 398.
    const float w = static_cast<float>(cellWidthDots - 2);
    const float h = static_cast<float>(cellHeightDots - 2);
    // The outline runs clockwise from the left edge, each arc turning a quarter from its start
    // angle. Pieces are joined in the order they are added, so reordering them would cut across
    // the shape.
    path.AddArc(RectF{0, 0, d, d}, 180, 90);
    path.AddLine(r, 0, w - d, 0);
    path.AddArc(RectF{w - d, 0, d, d}, 270, 90);
    path.AddLine(w, d, w, h - d);
    path.AddArc(RectF{w - d, h - d, d, d}, 0, 90);
    path.AddLine(w - d, h, d, h);
    path.AddArc(RectF{0, h - d, d, d}, 90, 90);
    path.AddLine(0, h - d, 0, d);
    path.CloseFigure();
  }
  kest::gfx::Argb color = kest::gfx::ColorRefToArgb(backgroundColor);
  // The darkness test takes the stored COLORREF, whose red is in the low byte, not the converted
  // ARGB value.
  if (mono) color = IsDarkColor(backgroundColor) ? kest::gfx::kOpaqueBlack : kest::gfx::kOpaqueWhite;
  graphics.FillPath(kest::gfx::SolidBrush(color), path);
}

void KPaper::WriteSvg(std::string& out) {
  out.append("<rect");
  AppendSvgInt(out, "x", 0);
  AppendSvgInt(out, "y", 0);
  AppendSvgInt(out, "width", cellWidthDots);
  AppendSvgInt(out, "height", cellHeightDots);
  AppendSvgInt(out, "stroke-width", 1);
  AppendSvgColor(out, "stroke", kOutlineColor);
  // For 0 the attribute is left out; SVG's initial fill is black, the same colour as COLORREF 0,
  // unless an enclosing element sets another.
  if (backgroundColor > 0) AppendSvgColor(out, "fill", backgroundColor);
  out.append("/>");
}

void KPaper::WriteSvgHeader(std::string& out, const char* extraAttributes) {
  out.append(kSvgOpening);
  // The text has to begin with a space, as the opening ends directly on a closing quote.
  if (extraAttributes != nullptr) out.append(extraAttributes);
  const int32_t width = SheetWidthDots();
  const int32_t height = SheetHeightDots();
  // The viewBox is in dots, the unit in which WriteSvg gives the cell, so content needs no further
  // scaling.
  out.append(" viewBox=\"0,0,");
  out.append(std::to_string(width));
  out.push_back(',');
  out.append(std::to_string(height));
  out.push_back('"');
  AppendSvgInt(out, "data-width", width);
  AppendSvgInt(out, "data-height", height);
  out.push_back('>');
}

void KPaper::WriteSvgFooter(std::string& out) {
  out.append("</svg>");
}

}  // namespace orvane
