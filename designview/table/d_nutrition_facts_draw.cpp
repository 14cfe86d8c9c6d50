// DNutritionFacts::Draw: the panel's height shared among the title, the column titles, the data rows
// and the footer; the frame and rules, then every text.

#include <algorithm>
#include <cmath>

#include "designview/element/source_marker.h"
#include "designview/table/cell_face.h"
#include "designview/table/d_nutrition_facts.h"
#include "engine/record/json_record.h"
#include "label/call/print_call.h"
#include "label/grid/cell_text_layout.h"
#include "label/grid/grid_canvas.h"
#include "label/grid/grid_rows.h"
#include "platform/gfx/path.h"

namespace orvane {

namespace {

constexpr int32_t kBlack = 0;
// In device pixels, so text at a small zoom doesn't shrink below this.
constexpr float kSmallestEm = 5.0f;
// Caps the em size at twice the row height, as 10000 stands for one row height.
constexpr int32_t kLargestFontScale = 20000;

// Bold and italic replaced by an override of 0 to 3; underline and strike-out stay.
int StyleWith(int style, int32_t override) { return override < 0 || override > 3 ? style : (style & ~3) | override; }

// The family of a face name when it is installed, else the fallback.
kest::gfx::FontFamily FaceOr(const std::u16string& face, const kest::gfx::FontFamily& fallback) {
  if (face.empty()) return fallback;
  kest::gfx::FontFamily family(face);
  return family.Exists() ? family : fallback;
}

// Draws texts for one Draw call. It holds references to the base face and the canvas, so it must
// not outlive them; the base supplies family and style where an entry has none of its own.
struct PanelText {
  const CellTextFace& base;
  GridCanvas& canvas;

  // One text in a box: on one line, or shrunk to fit.
  void Put(const std::u16string& text, const kest::gfx::FontFamily& family, int style, int32_t align, bool shrink,
           double x0, double y0, double w, double h) const {
    if (text.empty()) return;
    // Works on a copy, so one text's family and style don't carry over to the next; the em size
    // stays that of the base.
    CellTextFace face = base;
    face.family = family;
    face.style = style;
    kest::gfx::Path outline;
    if (LayOutCellText(face, text, shrink ? -1 : 0, align, CellTextBox{x0, y0, w, h}, false, outline))
      canvas.Fill(outline, kBlack);
  }

  void Header(const DNutritionFactsHeader& h, double x0, double y0, double w, double rh) const {
    if (h.shown == 0) return;
    Put(h.text, FaceOr(h.face, base.family), StyleWith(base.style, h.style), h.alignment, h.scale != 0, x0, y0, w, rh);
  }
};

}  // namespace

void DNutritionFacts::Draw(kest::gfx::Graphics& graphics, bool showSourceMarker, bool selected, bool hot, float zoom,
                           const kest::gfx::Bitmap* marker) {
  if (!IsUsableZoom(zoom)) return;
  const Json::Value& data = bound.Data();
  const int64_t n = data.isArray() ? std::min<int64_t>(data.size(), kMaxGridLines) : 0;
  const bool titleShown = title.shown != 0, footerShown = footer.shown != 0;
  // Counts the rows that share the height: the column titles and n data rows, or 2 when there is
  // no data, plus title and footer. Three records with both give 6. It is at least 2, so the
  // divisions below can't meet a zero.
  const int64_t t = (n > 0 ? n + 1 : 2) + (titleShown ? 1 : 0) + (footerShown ? 1 : 0);
  const int64_t X = Zoomed(x, zoom), Y = Zoomed(y, zoom), W = Zoomed(width, zoom), H = Zoomed(height, zoom);
  const int64_t lw = Zoomed(strokeWidth, zoom);
  const bool thick = !thinLines;
  int64_t rh = 0;
  double p = 0;
  if (thick && lw >= 1) {
    // The height set aside for thick rules: four line widths, and two more each for a shown title
    // and footer. A width of 2 with both gives 16.
    const int64_t g = lw * (4 + (titleShown ? 2 : 0) + (footerShown ? 2 : 0));
    // Every section gets the whole-pixel height rh, and the data rows share what the division
    // leaves over through the fractional pitch p. With H 216, g 16, t 6 and n 3, rh is 33 and p is
    // (216 - 99 - 16) / 3 = 33.67.
    rh = std::max<int64_t>(0, H - g) / t;
    if (n > 0) p = double(std::max<int64_t>(0, H - (t - n) * rh - g)) / double(n);
  } else {
    // Thin lines, or lines narrower than a pixel, take no height away from the rows.
    rh = H / t;
    if (n > 0) p = double(H - (t - n) * rh) / double(n);
  }
  int64_t S = 0;
  for (const DNutritionFactsColumn& c : columns) S += c.weight;
  const kest::gfx::Rect box{int32_t(X), int32_t(Y), int32_t(W), int32_t(H)};
  // A positive sum also proves that there is a column, which the division by columns.size()
  // further down relies on.
  if (S > 0) {
    // In thick mode sections lie two line widths apart and texts start one line width in; thin
    // mode packs them edge to edge.
    const int64_t gap = thick ? 2 * lw : 0, inset = thick ? lw : 0;
    GraphicsGridCanvas canvas(graphics, false, GridLineStyle{int32_t(lw), dashStyle, strokeColor});
    const auto columnWidth = [&](const DNutritionFactsColumn& c) { return std::llround(double(c.weight) * double(W) / double(S)); };
    if (lw >= 1) {
      // A title or footer that isn't inside gets its row and gap cut off the frame, so its text
      // stands outside the border.
      const int64_t top = titleShown && title.inside == 0 ? Y + rh + gap : Y;
      const int64_t bottom = footerShown && footer.inside == 0 ? Y + H - rh - gap : Y + H;
      // The corner radius is held to half the smaller of the panel width and a row height, so the
      // curve stays within the first and last rows.
      const int64_t r = std::min<int64_t>(Zoomed(cornerRadius, zoom), std::min(W, rh) / 2);
      canvas.Frame(X, top, W, bottom - top, cornerRadius >= 1 && r >= 1 ? r : 0);
      // The first rule closes the top row of the frame, which is the title if that lies inside and
      // the column titles otherwise. With an inside title a second rule follows, and y1 ends at
      // the top of the data either way.
      int64_t y1 = top + rh + gap;
      canvas.Line(X, y1, X + W, y1);
      if (titleShown && title.inside != 0) {
        y1 += rh + gap;
        canvas.Line(X, y1, X + W, y1);
      }
      // Rules between data rows belong to thin mode. Starting at 1 and stopping before n leaves
      // out the outer edges, which other lines cover.
      if (!thick)
        for (int64_t j = 1; j < n; ++j) {
          // Each position is computed from y1 rather than from the rule before, so rounding errors
          // don't pile up: a pitch of 33.67 gives 34, then 67.
          const int64_t ly = y1 + std::llround(double(j) * p);
          canvas.Line(X, ly, X + W, ly);
        }
      if (columnLines) {
        // Column rules begin below the title, inside or outside, and stop above the footer.
        // Without data they span the column titles alone.
        const int64_t ya = titleShown ? Y + rh + gap : Y;
        const int64_t yb = n == 0 ? ya + rh : Y + H - (footerShown ? rh + gap : 0);
        int64_t cx = X;
        // The last column is left out because the frame closes it; writing c + 1 keeps the
        // unsigned comparison right for an empty list.
        for (size_t c = 0; c + 1 < columns.size(); ++c) {
          cx += columnWidth(columns[c]);
          canvas.Line(cx, ya, cx, yb);
        }
      }
      if (footerShown && footer.inside != 0) canvas.Line(X, Y + H - rh - gap, X + W, Y + H - rh - gap);
    }

    // A fontScale of 8000 with rows of 33 pixels gives an em of 26.4.
    const float em = std::max(kSmallestEm, float(std::min(fontScale, kLargestFontScale)) / 10000.0f * float(rh));
    const CellTextFace face = CellFaceAt(font, em);
    const PanelText put{face, canvas};
    put.Header(title, double(X), double(Y), double(W), double(rh));
    // A shown title takes the same height inside or outside the frame, so the column titles start
    // at the same place.
    const int64_t ctop = (titleShown ? Y + rh + gap : Y) + inset;
    int64_t cx = X;
    for (const DNutritionFactsColumn& c : columns) {
      const int64_t cw = columnWidth(c);
      put.Put(c.alias.empty() ? c.name : c.alias, FaceOr(c.titleFace, face.family), StyleWith(face.style, c.titleStyle),
              c.titleAlignment, false, double(cx), double(ctop), double(cw), double(rh));
      cx += cw;
    }
    const int64_t d0 = ctop + rh + gap;
    // As many cells as the print side's grids visit at most.
    const int64_t rowsDrawn = std::min<int64_t>(n, kMaxGridCells / static_cast<int64_t>(columns.size()));
    // Each row's cells are requested before it is drawn, and the first refusal ends the data rows;
    // the footer is still drawn.
    for (int64_t k = 0; k < rowsDrawn && TakeGridCells(columns.size()); ++k) {
      const int64_t tk = d0 + std::llround(double(k) * p);
      const int index = static_cast<int>(k);
      cx = X;
      for (const DNutritionFactsColumn& c : columns) {
        const int64_t cw = columnWidth(c);
        std::u16string text;
        // A format wins over the data source, and a column with neither leaves its cells blank.
        if (!c.format.empty())
          bound.Rows().EvaluateText(size_t(k), static_cast<uint8_t>(c.formatKind & 0xFF), c.format, text);
        else if (!c.dataSource.empty())
          bound.Rows().MemberText(size_t(k), c.dataSource, text);
        if (!text.empty()) {
          int style = face.style;
          int32_t align = c.dataAlignment;
          kest::gfx::FontFamily family = FaceOr(c.dataFace, face.family);
          // A record can override the look of its own cell through members named after the data
          // source: for a column bound to energy, energy_fontstyle, energy_fontalign and
          // energy_fontname. Styles and alignments outside 0 to 3, and empty font names, keep the
          // column's setting.
          if (!c.dataSource.empty()) {
            int value = 0;
            if (JsonGetIntAt(data, index, c.dataSource + u"_fontstyle", value)) style = StyleWith(style, value);
            if (JsonGetIntAt(data, index, c.dataSource + u"_fontalign", value) && value >= 0 && value <= 3)
              align = value;
            std::u16string faceName;
            if (JsonGetWideTextAt(data, index, c.dataSource + u"_fontname", faceName) && !faceName.empty())
              family = FaceOr(faceName, face.family);
          }
          put.Put(text, family, style, align, c.scale != 0, double(cx), double(tk + lw), double(cw), double(rh));
        }
        cx += cw;
      }
    }
    // Placed from the bottom edge up, so the rounding of the data rows doesn't shift it.
    put.Header(footer, double(X), double(Y + H - rh - inset), double(W), double(rh));
  }
  // Outside the weight test, so a panel without usable columns still shows its marker and
  // selection.
  if (showSourceMarker && !dataSource.empty()) DrawSourceMarker(graphics, marker, box);
  DrawSelectionIfAsked(graphics, box, selected, hot);
}

}  // namespace orvane
