// ReadBarcodeRecord and ReadBarcode2DRecord: the symbol records (codes 22 and 23), and the two as the
// template reader hands them over.

#include "designview/element/d_paper.h"
#include "designview/reader/element_records.h"
#include "designview/reader/record_fields.h"
#include "designview/symbol/d_barcode.h"
#include "designview/symbol/d_barcode_2d.h"
#include "engine/datasource/text_evaluation.h"
#include "platform/gfx/image_codec.h"

namespace orvane {

namespace {

// Where the two records keep the fields they share.
struct SymbolOffsets {
  // The members are all size_t and the two constants below fill them by position, so reordering
  // them here without reordering the constants compiles but reads the wrong bytes.
  size_t flowBound, formInput, keyword, fixedSize, formatType;
  size_t angle, textOffset, foreColor, backColor, margin, font;
  size_t symbology, dataSource, flowId, flowSource;
};

constexpr SymbolOffsets kBarcode{4, 5, 6, 7, 10, 48, 40, 52, 56, 60, 68, 160, 210, 260, 310};
// The same offset can mean different things in the two records: 28 is the angle here but the
// module width in a barcode, and 52 is the background here but the bar colour there.
constexpr SymbolOffsets kBarcode2D{3, 4, 5, 8, 9, 28, 40, 48, 52, 56, 72, 164, 214, 264, 314};

// The shared fields and the content and format blocks; false without content.
bool ReadSymbol(const lfx::ElementFrame& frame, const RecordFields& f, const SymbolOffsets& at,
                DSymbolElement& symbol, FontBlock& font) {
  // Tested before anything is written, and both callers turn false into a null element.
  if (frame.tails[0].empty()) return false;
  symbol.flowBound = f.Flag(at.flowBound);
  symbol.formInput = f.Flag(at.formInput);
  symbol.keyword = f.Flag(at.keyword);
  symbol.fixedSize = f.Flag(at.fixedSize);
  symbol.x = f.Int(12);
  symbol.y = f.Int(16);
  symbol.width = f.Int(20);
  symbol.height = f.Int(24);
  symbol.angle = f.Int(at.angle);
  symbol.foreColor = f.Int(at.foreColor);
  symbol.backColor = f.Int(at.backColor);
  symbol.margin = f.Int(at.margin);
  // The symbol's own font is both fallback and target. Font works on a copy, so the constructed
  // font survives a record that ends before the block.
  font = f.Font(at.font, font);
  symbol.dataSource = f.Text(at.dataSource);
  // The flow names are kept only for a flow-bound symbol that also names a data source; otherwise
  // they stay as constructed, whatever the record holds.
  if (!symbol.dataSource.empty() && symbol.flowBound) {
    symbol.flowId = f.Text(at.flowId);
    symbol.flowSource = f.Text(at.flowSource);
  }
  symbol.text = BlockText(frame.tails[0]);
  // All three texts start out equal. When a format is evaluated later, new text and display text
  // are given through SetText, while this code leaves defaultText as the record's content.
  symbol.displayText = symbol.text;
  symbol.defaultText = symbol.text;
  if (!frame.tails[1].empty()) {
    symbol.format = BlockText(frame.tails[1]);
    symbol.formatType = f.Byte(at.formatType);
  }
  return true;
}

constexpr bool kHumanReadable = false;

// A symbol with a format shows its evaluation against the defaults, GS1 data joined with group
// separators in 2D symbols.
template <typename Symbol>
std::unique_ptr<DElement> WithFormatEvaluated(std::unique_ptr<Symbol> symbol, bool twoD, DrawingReadTarget& target) {
  // A null from the record reader passes straight through. The text is tested, not the block, so a
  // format block that begins with NUL also counts as no format and leaves the default text
  // showing.
  if (symbol == nullptr || symbol->format.empty()) return symbol;
  std::u16string text, display;
  // The evaluation gives two strings, one to encode and one to show, and both are set together so
  // that they match.
  EvaluateCodeText(&target.paper.data, kHumanReadable, twoD, symbol->formatType, symbol->format, target.defaults,
                   text, display);
  symbol->SetText(text, display);
  ListDataSourceNames(symbol->formatType, symbol->format, symbol->sourceNames);
  return symbol;
}

}  // namespace

// The content block decides whether there is an element at all: without it the new barcode is
// dropped. The shared fields come from ReadSymbol, the rest is read here at this record's own
// offsets.
std::unique_ptr<DBarcode> ReadBarcodeRecord(const lfx::ElementFrame& frame, DPaper& paper) {
  const RecordFields f(frame.record);
  auto barcode = std::make_unique<DBarcode>(&paper);
  if (!ReadSymbol(frame, f, kBarcode, *barcode, barcode->font)) return nullptr;
  // The flag goes to barcodePrintable here, whereas the 2D reader sets printable.
  barcode->barcodePrintable = f.Flag(0);
  barcode->checkDigit = f.Flag(1);
  barcode->showStartStop = f.Flag(2);
  barcode->textPosition = f.Byte(8);
  barcode->textAlign = f.Byte(9);
  barcode->moduleWidth = f.Int(28);
  barcode->barHeight = f.Int(32);
  barcode->guardExtension = f.Int(36);
  barcode->textOffset = f.Int(40);
  barcode->textGap = f.Int(44);
  barcode->wideRatio = f.Float(64);
  barcode->symbology = f.Text(kBarcode.symbology);
  // Comes last because the symbol is built from the fields set above; one set after this would not
  // be in the result.
  barcode->Rebuild();
  return barcode;
}

// Follows the barcode reader's steps and adds the logo, whose bitmap is appended to the caller's
// store.
std::unique_ptr<DBarcode2D> ReadBarcode2DRecord(const lfx::ElementFrame& frame, DPaper& paper,
                                                DrawingBitmaps& bitmaps) {
  const RecordFields f(frame.record);
  auto symbol = std::make_unique<DBarcode2D>(&paper);
  if (!ReadSymbol(frame, f, kBarcode2D, *symbol, symbol->font)) return nullptr;
  symbol->printable = f.Flag(0);
  symbol->growVersion = f.Flag(2);
  symbol->textPosition = f.Byte(6);
  symbol->textAlign = f.Byte(7);
  symbol->moduleWidth = f.Int(32);
  symbol->moduleHeight = f.Int(36);
  symbol->textOffset = f.Int(40);
  symbol->textGap = f.Int(44);
  symbol->qrLevel = f.Int(60);
  symbol->qrVersion = f.Int(64);
  symbol->qrMask = f.Int(68);
  symbol->pdf417Level = f.Int(376);
  symbol->pdf417Columns = f.Int(380);
  symbol->pdf417Rows = f.Int(384);
  symbol->symbology = f.Text(kBarcode2D.symbology);
  const lfx::ByteSpan& logo = frame.tails[2];
  if (!logo.empty()) {
    // The view carries the block's length, so zero bytes inside the picture do not cut it short.
    kest::gfx::Bitmap decoded = kest::gfx::DecodeImage(std::string_view(logo.chars(), logo.size));
    // A logo that cannot be decoded is left out and the symbol is still returned.
    if (!decoded.IsNull()) {
      // The symbol keeps a plain pointer to this bitmap, so the store must outlive it. Each bitmap
      // is allocated separately, so the pointer survives growth of the vector.
      bitmaps.push_back(std::make_unique<kest::gfx::Bitmap>(std::move(decoded)));
      symbol->SetLogo(bitmaps.back().get());
    }
  }
  // Placed after SetLogo so that the logo is known when the symbol is built.
  symbol->Rebuild();
  return symbol;
}

std::unique_ptr<DElement> ReadBarcodeElement(const lfx::ElementFrame& frame, DrawingReadTarget& target) {
  return WithFormatEvaluated(ReadBarcodeRecord(frame, target.paper), false, target);
}

std::unique_ptr<DElement> ReadBarcode2DElement(const lfx::ElementFrame& frame, DrawingReadTarget& target) {
  return WithFormatEvaluated(ReadBarcode2DRecord(frame, target.paper, target.store.bitmaps), true, target);
}

}  // namespace orvane
