/*
 * Holds the output steps common to the symbol elements and leaves building, placement and overlays
 * to virtual methods. The constructor decodes the shared record fields, the loaders add texts, and
 * each output then builds the symbol, renders it and adds the overlay last. Bitmaps first collect
 * the marks as rectangles in per-thread storage and fall back to a general path when these miss
 * whole pixels.
 */
#include "label/barcode/k_symbol_element.h"

#include <optional>

#include "barcode/path/barcode_rects.h"
#include "common/text/text_convert.h"
#include "label/call/print_call.h"
#include "label/element/dot_math.h"
#include "label/element/record_bytes.h"
#include "label/element/units.h"

namespace orvane {

namespace {

constexpr size_t kNameWidth = 50;

// The block's sizes are converted here once, so code using the element's font works in dots
// throughout.
FontBlock ReadFont(const uint8_t* block, int32_t dpi) {
  FontBlock font;
  ReadFontBlock(block, kFontBlockSize, font);
  return FontBlockInDots(font, dpi);
}

// The marks of one raster: the thread's own, emptied after each raster but keeping the room of its bars
// and module grid, so that a warm call allocates none for them; a raster within a raster gets its own.
class RasterMarks {
 public:
  RasterMarks() : marks_(Claim()) {}
  ~RasterMarks() {
    // Runs while this object still holds the claim, so the shared marks are empty before the next
    // raster can take them.
    marks_.Reset();
    // A filled own_ means another raster holds the shared room, and clearing its flag would let a
    // third one overwrite its marks.
    if (!own_) Shared().inUse = false;
  }
  // marks_ may refer into own_, so a copy would point into the other object.
  RasterMarks(const RasterMarks&) = delete;
  RasterMarks& operator=(const RasterMarks&) = delete;

  BarcodeLib::BarcodeRects& Get() { return marks_; }

 private:
  struct Room {
    BarcodeLib::BarcodeRects marks;
    bool inUse = false;
  };
  static Room& Shared() {
    thread_local Room room;
    return room;
  }
  BarcodeLib::BarcodeRects& Claim() {
    // The first raster on a thread takes the room. One started while it lives finds inUse set and
    // builds in own_ instead.
    Room& room = Shared();
    if (!room.inUse) {
      room.inUse = true;
      return room.marks;
    }
    return own_.emplace();
  }

  // Must stay declared before marks_: members initialize in this order, and Claim, which
  // initializes marks_, may fill own_.
  std::optional<BarcodeLib::BarcodeRects> own_;
  BarcodeLib::BarcodeRects& marks_;
};

}  // namespace

// Each length is read twice, for design units and for dots. A box x of 2540 is 25.4 mm: 254 design
// units, and 300 dots at 300 dpi.
KSymbolElement::KSymbolElement(int32_t kind, int32_t dpi, const uint8_t* record, const SymbolRecordLayout& layout)
    : KElement(kind, record[0]),
      x(ToDesignUnits(ReadInt32Le(record + layout.box))),
      y(ToDesignUnits(ReadInt32Le(record + layout.box + 4))),
      width(ToDesignUnits(ReadInt32Le(record + layout.box + 8))),
      height(ToDesignUnits(ReadInt32Le(record + layout.box + 12))),
      xDots(ToDots(ReadInt32Le(record + layout.box), dpi)),
      yDots(ToDots(ReadInt32Le(record + layout.box + 4), dpi)),
      widthDots(ToDots(ReadInt32Le(record + layout.box + 8), dpi)),
      heightDots(ToDots(ReadInt32Le(record + layout.box + 12), dpi)),
      font(ReadFont(record + layout.font, dpi)),
      dataSource(ReadUtf8Field(record + layout.dataSource, kNameWidth)),
      symbology(ReadUtf8Field(record + layout.symbology, kNameWidth)) {}

void KSymbolElement::LoadDefaultContent(const uint8_t* utf8, size_t length) {
  if (utf8 == nullptr || length == 0) return;
  Utf8ToWideN(reinterpret_cast<const char*>(utf8), static_cast<int>(length), defaultText);
  // This replaces any text already bound, so load defaults before binding a print record.
  text = defaultText;
}

void KSymbolElement::LoadContentRules(const uint8_t* utf8, size_t length) {
  if (utf8 == nullptr || length == 0) return;
  Utf8ToWideN(reinterpret_cast<const char*>(utf8), static_cast<int>(length), contentRules);
}

void KSymbolElement::GetDotBounds(KRect& out) const { out = BoxRect(xDots, yDots, widthDots, heightDots); }

void KSymbolElement::GetBounds(KRect& out) const { out = BoxRect(x, y, width, height); }

void KSymbolElement::Offset(int32_t dx, int32_t dy) {
  // Only the dot position moves; GetBounds keeps reporting the place in design units.
  xDots = AddDots(xDots, dx);
  yDots = AddDots(yDots, dy);
}

bool KSymbolElement::BuildShown(BarcodeLib::BarcodePath& path) const {
  if (BuildSymbol(path)) return true;
  // An empty text is simply nothing to print and goes unreported.
  if (!text.empty()) ReportDrop(DropKind::kElementLeftOut, DropReason::kSymbolRefusesText);
  return false;
}

void KSymbolElement::Draw(bool mono, kest::gfx::Graphics& graphics) {
  BarcodeLib::BarcodePathEx path;
  if (!BuildShown(path)) return;
  const int32_t symbolWidth = path.width, symbolHeight = path.height;
  const SymbolPlacement placement = Placement();
  // Must outlive both the fill and the overlay, so that they share one turn.
  const SymbolRotation turn(graphics, placement);
  FillSymbol(mono, graphics, path, placement);
  DrawOverlay(graphics, symbolWidth, symbolHeight);
}

kest::gfx::Bitmap KSymbolElement::CreateBitmap(kest::gfx::Point& offset, const CanvasWindow& window) const {
  return RenderBitmap(offset, window, false);
}

kest::gfx::Bitmap KSymbolElement::CreateRaster(kest::gfx::Point& offset, const CanvasWindow& window) const {
  return RenderBitmap(offset, window, true);
}

kest::gfx::Bitmap KSymbolElement::RenderBitmap(kest::gfx::Point& offset, const CanvasWindow& window,
                                               bool oneBit) const {
  // Has to outlive every use of marks, which refers to storage claimed here.
  RasterMarks room;
  BarcodeLib::BarcodeRects& marks = room.Get();
  if (!BuildShown(marks)) return {};
  const int32_t symbolWidth = marks.width, symbolHeight = marks.height;
  const SymbolPlacement placement = Placement();
  kest::gfx::Rect r;
  kest::gfx::Bitmap bitmap;
  // Marks off whole pixels are filled as a general path, without antialiasing, as drawn.
  if (marks.OnWholePixels()) {
    // An overlay is drawn onto the finished bitmap and needs its colour depth, so it rules out one
    // bit even when the caller asks for it.
    bitmap = RenderSymbolRows(marks, placement, oneBit && !HasBitmapOverlay(), r, window);
  } else {
    BarcodeLib::BarcodePathEx path(true);  // drawn upright: runs of bars merge
    // BuildShown has already done the reporting for this raster, so the rebuild uses the silent
    // variant.
    if (!BuildSymbol(path)) return {};
    bitmap = RenderSymbolBitmap(path, placement, r, window);
  }
  if (bitmap.IsNull()) return {};
  DrawBitmapOverlay(bitmap, r, symbolWidth, symbolHeight);
  // Written only on success, from the unturned r; the pixels themselves are not rotated.
  offset = RotatedBitmapOffset(r, placement.rotation);
  return bitmap;
}

void KSymbolElement::WriteSvg(std::string& out) {
  BarcodeLib::BarcodePath path;
  // Unlike the other outputs, SVG calls BuildSymbol directly, so a refused text is not reported to
  // the print call.
  if (!BuildSymbol(path)) return;
  const int32_t symbolWidth = path.width, symbolHeight = path.height;
  AppendSymbolSvg(out, path, Placement());
  AppendOverlaySvg(out, symbolWidth, symbolHeight);
}

}  // namespace orvane
