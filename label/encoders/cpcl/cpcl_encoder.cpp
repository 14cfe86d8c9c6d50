/*
 * Builds one label as CPCL text: BeginLabel clears the output and writes the header, the drawing
 * methods append commands, and EndLabel closes the job, so they must run in that order. The Write
 * methods return false, with nothing appended, when no native command fits the element. True means
 * the element is settled, which includes a symbol left out because its text cannot be encoded.
 */
#include "label/encoders/cpcl/cpcl_encoder.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "label/element/dot_math.h"
#include "label/encoders/base/ansi_command_text.h"
#include "label/encoders/base/command_format.h"
#include "label/page/k_paper.h"

namespace orvane {

using kest::gfx::Point;

namespace {

struct BarcodeCommand {
  std::u16string_view symbology;
  const char* type;
};

// Matched by exact name, case and spaces included; WriteBarcode returns false for a symbology not
// listed here.
constexpr BarcodeCommand kBarcodeCommands[] = {
    {u"UPC A", "UPCA"}, {u"UPC E", "UPCE"}, {u"EAN 13", "EAN13"}, {u"EAN 8", "EAN8"},
    {u"Code 39", "39"}, {u"Code 93", "93"}, {u"Code 128", "128"}, {u"Codabar", "CODABAR"},
};

// The angle must be 0, 90, 180 or 270, since angle / 90 is the column; the rows follow the values
// of CpclTurnNames. Angle 90 gives TEXT90 in the first row and T270 in the second. The trailing
// space separates the command from the font.
const char* TurnName(CpclTurnNames names, int32_t angle) {
  static const char* const kNames[3][4] = {
      {"TEXT ", "TEXT90 ", "TEXT180 ", "TEXT270 "},
      {"TEXT ", "T270 ", "T180 ", "T90 "},
      {"TEXT ", "TEXT270 ", "TEXT180 ", "TEXT90 "},
  };
  return kNames[static_cast<int>(names)][angle / 90];
}

}  // namespace

CPCLEncoder::CPCLEncoder(const KPaper& paper, int32_t copies, int32_t printerSetup)
    : GraphicRouteEncoder(paper, copies, printerSetup, GraphicFamily::Cpcl) {}

void CPCLEncoder::BeginLabel() {
  output.clear();
  ApplyOriginShift();
  const SheetSize sheet = SheetExtent(paper);
  // A quarter turn swaps the sides: an 800 x 400 sheet turned by 90 gets height 800 and PW 400.
  const bool quarter = rotation == 90 || rotation == 270;
  AppendFormat(output, "! 0 %d %d %d %d\r\nPW %d\r\n", paper.templateDpi, paper.templateDpi,
               quarter ? sheet.width : sheet.height, copies, quarter ? sheet.height : sheet.width);
}

// The quantity already stands in the header line, so the trailer carries none.
void CPCLEncoder::EndLabel() { output.append("FORM\r\nPRINT\r\n"); }

void CPCLEncoder::AppendGraphic(const GraphicOutput& graphic, Point origin) {
  AppendFormat(output, "EG %d %d %d %d ", graphic.bytesPerRow, graphic.rows, origin.x, origin.y);
  // Appended directly, because AppendFormat would cut the data at 511 bytes.
  output.append(graphic.text);
  output.append("\r\n");
}

void CPCLEncoder::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t dashStyle) {
  if (dashStyle != 0) {
    LineGraphic(x1, y1, x2, y2, width, dashStyle);
    return;
  }
  if (x1 == x2 || y1 == y2) {
    // A vertical LINE fills its width right of x, a horizontal one its width below y.
    LabelRect r;
    // Without a printed rectangle the line is dropped, with no graphic in its place; a slanted
    // line falls back to LineGraphic instead.
    if (!PrintedRule(x1, y1, x2, y2, width, r)) return;
    if (RunsDown(x1, x2))
      AppendFormat(output, "LINE %d %d %d %d %d\r\n", r.left, r.top, r.left, r.bottom, r.Width());
    else
      AppendFormat(output, "LINE %d %d %d %d %d\r\n", r.left, r.top, r.right, r.top, r.Height());
    return;
  }
  Point a, b;
  if (!PrintedEnds(x1, y1, x2, y2, a, b)) {
    LineGraphic(x1, y1, x2, y2, width, dashStyle);
    return;
  }
  AppendFormat(output, "LINE %d %d %d %d %d\r\n", a.x, a.y, b.x, b.y, width);
}

bool CPCLEncoder::WriteNativeBox(const ShapeValues& box) {
  LabelRect outline;
  if (box.cornerRadius != 0 || !PlainOutline(box, outline)) return false;
  AppendFormat(output, "BOX %d %d %d %d %d\r\n", outline.left, outline.top, outline.right, outline.bottom,
               box.strokeWidth);
  return true;
}

bool CPCLEncoder::TextCommand(const TextValues&, CpclTextCommand&) const { return false; }

bool CPCLEncoder::WriteText(const TextValues& t) {
  // Only one line at its natural size goes out as a command; wrapping or squeezing to a box is not
  // expressed here.
  if (!t.singleLine || !t.autoSize || t.fitToWidth) return false;
  if (t.inverse && !NativeInverse()) return false;
  const int32_t angle = ElementAngle(t.rotation);
  // Also keeps TurnName's index in range: 45 on a page turned by 90 makes 135 and is refused.
  if (angle % 90 != 0) return false;
  CpclTextCommand command;
  const Point at = Printed(t.anchor);
  // All tests come before the first append, so a refusal leaves no half-written command. A CR or
  // LF in the text would end the command line early.
  if (HoldsControlCharacter(t.text) || !OnLabel(at) || !TextCommand(t, command)) return false;
  const std::string data = ToAnsi(t.text);
  output.append(command.prefix);
  output.append(TurnName(TurnNames(), angle));
  AppendFormat(output, "%s %d %d ", command.font.c_str(), at.x, at.y);
  output.append(data);
  output.append("\r\n");
  output.append(command.closing);
  return true;
}

bool CPCLEncoder::WriteBarcode(const BarcodeValues& b) {
  if (b.asGraphic || b.fitToBox || (b.textPosition != 0 && b.textPosition != 2) || ElementAngle(b.rotation) != 0)
    return false;
  const auto entry = std::find_if(std::begin(kBarcodeCommands), std::end(kBarcodeCommands),
                                  [&](const BarcodeCommand& c) { return c.symbology == b.symbology; });
  if (entry == std::end(kBarcodeCommands)) return false;
  const Point at = Printed(b.anchor);
  if (HoldsControlCharacter(b.text) || !OnLabel(at)) return false;
  // Returns true although nothing is written: the barcode counts as handled and does not print.
  if (!NativeBarcodeHoldsText(b)) return true;
  const std::string data = ToAnsi(b.text);
  // Only Code 39 takes its ratio from the element: 2.5 and above gives 3, 2.4 gives 1.
  const int ratio = b.symbology == u"Code 39" && b.wideRatio >= 2.5f ? 3 : 1;
  if (b.textPosition == 2) output.append("BT 7 0 5\r\n");
  AppendFormat(output, "B %s %d %d %d %d %d ", entry->type, b.moduleWidth, ratio, b.barHeight, at.x, at.y);
  output.append(data);
  output.append("\r\n");
  // BT stays in force on the printer, so leaving it on would put text under later barcodes that
  // want none.
  if (b.textPosition == 2) output.append("BT OFF\r\n");
  return true;
}

bool CPCLEncoder::WriteBarcode2D(const Barcode2DValues& s) {
  if (s.asGraphic || s.fitToBox || s.hasCentreImage || ElementAngle(s.rotation) != 0) return false;
  const bool qr = s.kind == u"QR Code";
  if (!qr && s.kind != u"PDF 417") return false;
  const Point at = Printed({s.x, s.y});
  if (HoldsControlCharacter(s.text) || !OnLabel(at)) return false;
  if (!NativeSymbolHoldsText(s)) return true;
  const std::string data = ToAnsi(s.text);
  // Both symbols are blocks that run until ENDQR or ENDPDF. The data is appended apart from the
  // formatted part, so its length is not limited by the format buffer.
  if (qr) {
    AppendFormat(output, "B QR %d %d M 2 U %d\r\nMA,", at.x, at.y, s.moduleWidth);
    output.append(data);
    output.append("\r\nENDQR\r\n");
  } else {
    AppendFormat(output, "B PDF-417 %d %d XD %d YD %d\r\n", at.x, at.y, s.moduleWidth, s.moduleHeight);
    output.append(data);
    output.append("\r\nENDPDF\r\n");
  }
  return true;
}

}  // namespace orvane
