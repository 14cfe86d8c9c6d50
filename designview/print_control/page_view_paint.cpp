// UIBasePrint's painting: the scroll bar, the visible pages in their frames, each page's cells of
// records through off-screen pictures at the window's pixel ratio, and the page overlay.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "common/image/image_helpers.h"
#include "common/text/text_convert.h"
#include "designview/element/d_element.h"
#include "designview/element/d_geometry.h"
#include "designview/print_control/cell_binding.h"
#include "designview/print_control/page_geometry.h"
#include "designview/print_control/ui_base_print.h"
#include "label/data/lua_data_map.h"
#include "label/element/color.h"
#include "label/element/dot_math.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/bitmap_ops.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/path.h"
#include "platform/window/memory_context.h"
#include "ui/control/resource_painting.h"

namespace orvane {

namespace {

constexpr ColorRef kViewBackground = 0x595652;
constexpr ColorRef kPageBackground = 0xC0C0C0;
// The same grey as kPageBackground, here with opaque alpha, so the area outside a cell's rounded
// corners merges with the page around it.
constexpr kest::gfx::Argb kCellOutside = 0xFFC0C0C0u;
constexpr ColorRef kOverlayOutline = 0x000000, kOverlayText = 0xFFFFFF;
constexpr ColorRef kFailedOutline = 0x0000FF, kPrintedOutline = 0x008000;
constexpr char16_t kPrintingText[] = u"正在打印...！";
constexpr char16_t kPrintedText[] = u"打印成功！";
constexpr int kOverlayMargin = 20;

// Artwork of the scroll bar, the fit button and the page frame, with their nine-grid centres.
constexpr int kTrackImage = 12531;
constexpr int kUpDisabled = 12528, kUpNormal = 12529, kUpPressed = 12530;
constexpr int kDownDisabled = 12521, kDownNormal = 12522, kDownPressed = 12523;
constexpr int kThumbNormal = 12525, kThumbDragged = 12526;
constexpr int kFitOff = 12532, kFitOn = 12533;
constexpr int kPageFrame = 12527;
constexpr RectL kTrackCentre{2, 2, 15, 32}, kThumbCentre{0, 4, 17, 30}, kFrameCentre{6, 4, 51, 48};
// The page's offset inside its slot (the frame's shadow takes the rest of pageMarginX and pageGap).
constexpr int kPageLeft = 5, kPageTop = 3;

// Paper background patterns by style.
int BackgroundTile(int32_t style) {
  // 0 stands for no pattern; DrawCells fills with the paper's background colour when no tile image
  // is loaded.
  switch (style) {
    case 1: return 12519;
    case 2: return 12520;
    case 3: return 12518;
    default: return 0;
  }
}

// Rounded up so that a picture never has fewer pixels than its area needs: 101 at ratio 1.25 is
// 126.25 and becomes 127.
int DevicePixels(int length, double ratio) { return int(std::ceil(length * ratio)); }

// The clip of the cells: (0, 0) to (w - inset, h - inset), its corners rounded with radius r.
kest::gfx::Path CellClip(float w, float h, float r) {
  kest::gfx::Path clip;
  if (r <= 0) {
    clip.AddRectangle(kest::gfx::RectF{0, 0, w, h});
    return clip;
  }
  // Each arc is a quarter of a circle in a square of side d set into its corner, going clockwise
  // from the top left.
  const float d = 2 * r;
  clip.AddArc({0, 0, d, d}, 180, 90);
  clip.AddArc({w - d, 0, d, d}, 270, 90);
  clip.AddArc({w - d, h - d, d, d}, 0, 90);
  clip.AddArc({0, h - d, d, d}, 90, 90);
  clip.CloseFigure();
  return clip;
}

}  // namespace

// Draws the pages into an off-screen picture the size of the view and copies it over in one go,
// which avoids flicker while scrolling. Inside that picture coordinates start at the view's
// corner; the parts drawn straight to dc are converted with RectToRoot.
void UIBasePrint::PaintContent(DeviceContext& dc, const RectL& rect) {
  dc.FillSolidRect(rect, kViewBackground);
  PaintScrollBar(dc);
  kest::window::MemoryContext view(dc, viewRect.Width(), viewRect.Height());
  if (view.IsValid()) {
    view.Dc().FillSolidRect({0, 0, viewRect.Width(), viewRect.Height()}, kViewBackground);
    const int first = loaded ? GetFirstVisiblePage() : -1;
    // With nothing to show, first is -1 and last is -2, so the loop below does not run at all.
    const int last = first < 0 ? -2 : GetLastVisiblePage();
    // A page narrowed by the fit mode is centred across the view; otherwise the slot starts at the
    // scroll offset.
    const int x = fitWholePage && pageWidth < viewRect.Width()
                      ? scrollX + HalfRounded(viewRect.Width() - pageWidth)
                      : scrollX;
    for (int c = first; c <= last && c >= 0; ++c) {
      // Computed in 64 bits because page count times pitch can exceed int. The loop ends before a
      // slot whose bottom would not fit a 32-bit rectangle.
      const int64_t top = int64_t{c} * pagePitch + scrollY;
      if (top + pagePitch > INT32_MAX) break;
      DrawPage(view.Dc(), {x, int(top), x + pageWidth, int(top + pagePitch)}, c);
    }
    view.CopyTo(dc, RectToRoot(viewRect), {0, 0, viewRect.Width(), viewRect.Height()});
  }
  // Drawn after the view has been copied, since the button lies over the page area and would be
  // painted over otherwise.
  PaintResourceBitmap(dc, RectToRoot(fitButtonRect), {}, fitWholePage ? kFitOn : kFitOff);
}

void UIBasePrint::PaintScrollBar(DeviceContext& dc) {
  PaintResourceBitmap(dc, RectToRoot(trackRect), kTrackCentre, kTrackImage);
  const bool fits = ContentFitsView();
  // An arrow is shown as disabled when its end is reached: the top when scrollY is back at the
  // view's top, the bottom when contentBottom meets the view's bottom. Being at the end takes
  // precedence over being pressed.
  const int up = fits || scrollY == viewRect.top ? kUpDisabled
                 : pressedPart == scroll_part::kUpArrow ? kUpPressed
                                                        : kUpNormal;
  PaintResourceBitmap(dc, RectToRoot(upArrowRect), {}, up);
  const int down = fits || contentBottom == viewRect.bottom ? kDownDisabled
                   : pressedPart == scroll_part::kDownArrow ? kDownPressed
                                                            : kDownNormal;
  PaintResourceBitmap(dc, RectToRoot(downArrowRect), {}, down);
  if (!thumbRect.IsEmpty())
    PaintResourceBitmap(dc, RectToRoot(thumbRect), kThumbCentre,
                        pressedPart == scroll_part::kThumb ? kThumbDragged : kThumbNormal);
}

// Composes one page off-screen in coordinates that start at the page's own corner: background,
// cells, then the texts on top. The result is copied into the slot behind the frame's left and top
// border. Nothing is drawn for an index without a page or a paper without a valid extent.
void UIBasePrint::DrawPage(DeviceContext& dc, const RectL& slot, int pageIndex) {
  int32_t paperWidth = 0, paperHeight = 0;
  if (!HasPage(pageIndex) || !PaperExtent(paper, paperWidth, paperHeight)) return;
  const int aw = slot.Width() - pageMarginX, ah = slot.Height() - pageGap;
  // The smaller ratio lets the whole paper fit both ways: 800 x 600 pixels for a paper of 10000 x
  // 5000 gives 0.08 and 0.12, so the scale is 0.08 pixels per 0.01 mm.
  const double scale = std::min(double(aw) / paperWidth, double(ah) / paperHeight);
  // A slot without room for a page shows none.
  if (!(scale > 0)) return;
  PaintResourceBitmap(dc, slot, kFrameCentre, kPageFrame);
  kest::window::MemoryContext page(dc, aw, ah);
  if (!page.IsValid()) return;
  page.Dc().FillSolidRect({0, 0, aw, ah}, kPageBackground);
  DrawCells(page.Dc(), aw, ah, scale, pageIndex);

  const JsonRowValue& row = *pages[size_t(pageIndex)];
  // The page's own copies times the control's, multiplied in 64 bits because the first factor
  // alone may be 10000.
  const std::u16string copiesText = Utf8ToWide(std::to_string(int64_t{GetPrintCopies(row.data)} * copies));
  const kest::window::Size copiesSize = page.Dc().MeasureText(copiesText, pageFont);
  // Measured first so that the text can be set against the right and bottom edges.
  DrawOutlinedText(page.Dc(), aw - copiesSize.width - kOverlayMargin, ah - copiesSize.height - kOverlayMargin,
                   kOverlayOutline, copiesText);
  if (showPageNumbers) {
    const std::u16string number =
        Utf8ToWide(std::to_string(pageIndex + 1) + " / " + std::to_string(pages.size()));
    DrawOutlinedText(page.Dc(), aw - page.Dc().MeasureText(number, pageFont).width - kOverlayMargin, kOverlayMargin,
                     kOverlayOutline, number);
  }
  // The three states exclude one another and share the top left corner. A page in state kNone gets
  // no text, and neither does a failed page with an empty message.
  if (row.state == row_state::kFailed)
    DrawOutlinedText(page.Dc(), kOverlayMargin, kOverlayMargin, kFailedOutline, row.message);
  else if (row.state == row_state::kPrinting)
    DrawOutlinedText(page.Dc(), kOverlayMargin, kOverlayMargin, kOverlayOutline, kPrintingText);
  else if (row.state == row_state::kPrinted)
    DrawOutlinedText(page.Dc(), kOverlayMargin, kOverlayMargin, kPrintedOutline, kPrintedText);

  const RectL placed{slot.left + kPageLeft, slot.top + kPageTop, slot.left + kPageLeft + aw, slot.top + kPageTop + ah};
  page.CopyTo(dc, placed, {0, 0, aw, ah});
  const kest::window::Pen framePen{1, 0};
  dc.Rectangle(placed, &framePen, kNoColor);
}

// Draws one picture per record. Two units meet here: cell and shown are in the page's logical
// pixels, while the pictures, the zoom and the clip are in device pixels, larger by ratio. Mixing
// them up shifts or blurs the cells on a scaled display.
void UIBasePrint::DrawCells(DeviceContext& page, int aw, int ah, double scale, int pageIndex) {
  const Json::Value& data = pages[size_t(pageIndex)]->data;
  const int64_t columns = SheetColumns(paper);
  // Records beyond the places on the sheet are not drawn, and places beyond the records keep the
  // page's background.
  const int64_t cells = std::min<int64_t>(PageRecordCount(data), int64_t{SheetRows(paper)} * columns);
  const double ratio = page.PixelRatio();
  const float zoom = float(scale * ratio);
  const int radius = RoundHalfAwayToInt(paper.cornerRadius * scale);
  const kest::gfx::Bitmap tile = LoadPngResource(BackgroundTile(paper.backgroundStyle));
  for (int64_t k = 0; k < cells; ++k) {
    // Records fill the sheet row by row: with 3 columns, k = 5 is row 1, column 2.
    const RectL cell = CellRect(paper, k / columns, k % columns, scale);
    // Only the part of the cell on the page is drawn.
    RectL shown;
    if (!kest::window::IntersectRect(cell, {0, 0, aw, ah}, shown)) continue;
    // Sized for the visible part, not the whole cell, so a cell that reaches far off the page
    // costs no extra memory.
    kest::gfx::Bitmap picture(DevicePixels(shown.Width(), ratio), DevicePixels(shown.Height(), ratio));
    if (picture.IsNull()) continue;
    // Device pixels from the cell's corner.
    const float dx = float((cell.left - shown.left) * ratio), dy = float((cell.top - shown.top) * ratio);
    const float cw = float(cell.Width() * ratio), ch = float(cell.Height() * ratio);
    {
      // This scope ends the graphics object before FillOutside works on the same picture below.
      kest::gfx::Graphics graphics(picture);
      graphics.SetSmoothingMode(kest::gfx::SmoothingMode::HighQuality);
      graphics.Clear(kCellOutside);
      // Moves the origin to the cell's own corner. A cell starting at -10 while its shown part
      // starts at 0 gives dx = -15 at ratio 1.5, so the elements can be drawn from (0, 0) and the
      // hidden strip falls outside the picture.
      graphics.TranslateTransform(dx, dy);
      if (!tile.IsNull()) {
        const float tw = float(tile.Width() * ratio), th = float(tile.Height() * ratio);
        // Tiles start at the cell's corner, not the page's, so the pattern looks the same in each
        // cell. Those reaching past the right or bottom edge are cut off by the picture or by the
        // clip.
        for (float tx = 0; tx < cw; tx += tw)
          for (float ty = 0; ty < ch; ty += th) graphics.DrawImage(tile, kest::gfx::RectF{tx, ty, tw, th});
      } else {
        graphics.FillRectangle(kest::gfx::SolidBrush(ColorToArgb(paper.backgroundColor)),
                               kest::gfx::RectF{0, 0, cw, ch});
      }
      // New for each cell, so that script data of one record does not reach the next. The image
      // cache passed along with it is the control's member and is shared by the cells and pages.
      LuaDataMap script;
      CellRecord record{data, pageIndex, int(k), script, printDefaultValues, imageCache};
      // The elements are painted in the container's order, so a later one covers an earlier one.
      for (const auto& [id, element] : elements) DrawBoundElement(*element, graphics, zoom, record);
    }
    // The rounded shape is applied after drawing, by painting over what lies outside it. pageInset
    // shortens the right and bottom sides, while the radius, rounded in logical pixels, is scaled
    // to device pixels here.
    kest::gfx::Path clip = CellClip(float((cell.Width() - pageInset) * ratio), float((cell.Height() - pageInset) * ratio),
                                    float(radius * ratio));
    // The path is built from the cell's corner and needs the same shift as the graphics above, or
    // the corners would be cut in the wrong place on a partly shown cell.
    clip.Translate(dx, dy);
    kest::gfx::FillOutside(picture, clip, kCellOutside);
    // Scales the device pixels back onto the logical rectangle, which keeps the full resolution
    // where ratio is above 1.
    page.DrawBitmap(picture, shown, {0, 0, picture.Width(), picture.Height()});
  }
}

// Makes the outline without a path: the text is drawn eight times in the outline colour, one pixel
// off in each direction, and once more on top in kOverlayText. The last call must stay last, or
// the outline would cover the letters.
void UIBasePrint::DrawOutlinedText(DeviceContext& dc, int x, int y, ColorRef color, const std::u16string& text) {
  if (text.empty()) return;
  const kest::window::Size size = dc.MeasureText(text, pageFont);
  const auto at = [&](int px, int py, ColorRef c) {
    // Room beyond the measured extent: the text is never cut by its rectangle.
    dc.DrawText(text, {px, py, px + size.width + size.height, py + 2 * size.height},
                kest::window::text_format::kLeft | kest::window::text_format::kSingleLine, pageFont, c);
  };
  constexpr int kAround[8][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}, {0, 1}, {0, -1}, {1, 0}, {-1, 0}};
  for (const auto& [ox, oy] : kAround) at(x + ox, y + oy, color);
  at(x, y, kOverlayText);
}

}  // namespace orvane
