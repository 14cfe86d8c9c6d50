// KNutritionFacts::Render: the panel's height shared out among the title, the column titles, the
// data rows and the footer; the frame and separators, then every text.

#include <algorithm>
#include <cmath>

#include "common/json/json_bytes.h"
#include "common/text/text_convert.h"
#include "label/call/print_call.h"
#include "label/element/dot_math.h"
#include "label/grid/cell_text_layout.h"
#include "label/grid/grid_bitmap.h"
#include "label/grid/grid_canvas.h"
#include "label/nutrition/k_nutrition_facts.h"
#include "platform/gfx/path.h"

namespace orvane {

namespace {

constexpr int32_t kBlack = 0;

// Bold and italic replaced by an override of 0 to 3; underline and strike-out stay.
int OverriddenStyle(int style, int32_t override) {
  // The low two bits hold bold (1) and italic (2). Style 5, bold and underlined, with override 2
  // becomes 6, italic and underlined.
  if (override < 0 || override > 3) return style;
  return (style & ~3) | override;
}

// A family by face name; the panel's own when the name is empty or not installed.
kest::gfx::FontFamily FaceOr(const std::u16string& face, const kest::gfx::FontFamily& fallback) {
  if (face.empty()) return fallback;
  kest::gfx::FontFamily family(face);
  return family.Exists() ? family : fallback;
}

// An integer member of a row as JsonGetIntAt reads it: integers and booleans.
bool RowInt(const Json::Value& rows, size_t k, const std::string& key, int32_t& out) {
  // The type checks must come before the member access, because isMember and the key lookup need
  // an object.
  if (!rows.isArray() || k >= rows.size()) return false;
  const Json::Value& row = rows[static_cast<Json::ArrayIndex>(k)];
  if (!row.isObject() || !row.isMember(key)) return false;
  const Json::Value& v = row[key];
  if (v.isBool()) {
    out = v.asBool() ? 1 : 0;
    return true;
  }
  return JsonInt32(v, out);
}

}  // namespace

// Works in three steps: share out the height, draw the frame and lines, then place the texts from
// top to bottom. The origin comes from the caller, so the same code serves a label position and a
// bitmap starting at 0, 0.
void KNutritionFacts::Render(GridCanvas& canvas, int32_t left, int32_t top, int32_t w, int32_t h) const {
  int64_t totalWeight = 0;
  for (const KNutritionFactsColumn& c : columns) totalWeight += c.weight;
  if (columns.empty() || totalWeight <= 0) return;

  // Widened to 64 bits so that sums of positions and sizes cannot overflow 32-bit dots.
  const int64_t x = left, y = top, W = w, H = h, lw = lineWidthDots;
  const bool compact = compactRows != 0;
  const int64_t t = title.shown != 0 ? 1 : 0, u = footer.shown != 0 ? 1 : 0;
  const Json::Value& data = rows.Data();
  const int64_t d = data.isArray() ? std::min<int64_t>(data.size(), kMaxGridLines) : 0;
  // Number of equal bands: the data rows and one for the column titles, plus title and footer when
  // shown. Without data one empty row is kept, hence 2.
  const int64_t f = (d > 0 ? d + 1 : 2) + t + u;
  const int64_t g = compact ? 0 : 2 * lw, a = compact ? 0 : lw;
  // Height set aside for lines. With H 500, lw 2, title, footer and five rows, R is 16, f is 8 and
  // rowH is 484 / 8 = 60.
  const int64_t R = (lw > 0 && !compact) ? (4 + 2 * t + 2 * u) * lw : 0;
  const int64_t rowH = (lw <= 0 || compact) ? H / f : std::max<int64_t>(H - R, 0) / f;
  double D = 0;
  if (d > 0) {
    // Data rows share what the other bands leave, including the remainder lost by the integer
    // division. In the same example that is 500 - 16 - 3 * 60 = 304, so D is 60.8 against a rowH
    // of 60.
    double numerator = double(H - R - rowH * (f - d));
    if (!compact && numerator < 0) numerator = 0;
    D = numerator / double(d);
  }
  // At most twice the row height and at least 5 dots; a textSize of 8000 with rowH 60 gives 48.
  const float em = std::max(5.0f, float(std::min(textSize, 20000)) / 10000.0f * float(rowH));

  if (lw > 0) {
    // A title or footer marked as not inside lies beyond the frame, so the frame gives up that
    // band and its line gap.
    const int64_t frameTop = (t != 0 && title.inside == 0) ? y + rowH + g : y;
    const int64_t frameBottom = (u != 0 && footer.inside == 0) ? y + H - rowH - g : y + H;
    const int64_t radius = std::min<int64_t>(cornerRadiusDots, (W < rowH ? W : rowH) / 2);
    canvas.Frame(x, frameTop, W, frameBottom - frameTop, radius);
    // The first line lies below the top band of the frame. When that band is an inside title, a
    // second line follows below the column titles.
    int64_t last = frameTop + rowH + g;
    canvas.Line(x, last, x + W, last);
    if (t != 0 && title.inside != 0) {
      last += rowH + g;
      canvas.Line(x, last, x + W, last);
    }
    if (compact)
      for (int64_t i = 1; i < d; ++i) {
        // Each line is rounded from its own multiple of D, so rounding errors do not add up down
        // the panel. Counting starts at 1 because the line above the first row is already drawn.
        const int64_t ly = last + std::llround(double(i) * D);
        canvas.Line(x, ly, x + W, ly);
      }
    if (columnLines != 0) {
      // Column lines leave out the title and footer bands even when these are inside the frame.
      // Without data they cover only the column-title row.
      const int64_t yTop = y + (t != 0 ? rowH + g : 0);
      const int64_t yBottom = d > 0 ? y + H - (u != 0 ? rowH + g : 0) : yTop + rowH;
      double columnX = double(x);
      // Stops before the last column, whose right edge is the frame itself.
      for (size_t c = 0; c + 1 < columns.size(); ++c) {
        columnX = std::min(columnX + std::round(double(columns[c].weight) * double(W) / double(totalWeight)),
                           double(x + W));
        canvas.Line(int64_t(columnX), yTop, int64_t(columnX), yBottom);
      }
    }
    if (u != 0 && footer.inside != 0) canvas.Line(x, y + H - rowH - g, x + W, y + H - rowH - g);
  }

  CellTextFace face(font);
  face.em = em;
  const kest::gfx::FontFamily panelFamily = face.family;
  const int panelStyle = face.style;
  const bool svg = canvas.ForSvg();
  // One text in a box of width bw and height rowH at (x0, y0).
  const auto paint = [&](const std::u16string& text, const kest::gfx::FontFamily& family, int style,
                         int32_t alignment, int32_t mode, double x0, double y0, double bw) {
    if (text.empty()) return;
    CellTextFace textFace = face;
    textFace.family = family;
    textFace.style = style;
    kest::gfx::Path outline;
    // Any mode other than 0 is passed on as -1; when the layout yields nothing, nothing is filled.
    if (LayOutCellText(textFace, text, mode == 0 ? 0 : -1, alignment, CellTextBox{x0, y0, bw, double(rowH)}, svg,
                       outline))
      canvas.Fill(outline, kBlack);
  };
  const auto paintHeader = [&](const KNutritionFactsHeader& entry, double y0) {
    if (entry.shown == 0) return;
    paint(entry.text, FaceOr(entry.face, panelFamily), OverriddenStyle(panelStyle, entry.style), entry.alignment,
          entry.scale, double(x), y0, double(W));
  };

  const double titleY = double(y + a);
  paintHeader(title, titleY);
  double rowY = t != 0 ? titleY + double(rowH + g) : titleY;

  // Columns whose shares round past the width end at the panel's right edge.
  const auto columnRight = [&](int64_t columnX, const KNutritionFactsColumn& c) {
    // The 64-bit sum of weights is saturated because MulDiv is given 32-bit values here.
    return EdgeWithin(columnX, MulDiv(w, c.weight, SaturateInt32(totalWeight)), x + W);
  };
  int64_t columnX = x;
  for (const KNutritionFactsColumn& c : columns) {
    const int64_t right = columnRight(columnX, c);
    paint(c.alias.empty() ? c.name : c.alias, FaceOr(c.titleFace, panelFamily),
          OverriddenStyle(panelStyle, c.titleStyle), c.titleAlignment, 0, double(columnX), rowY,
          double(right - columnX));
    columnX = right;
  }
  rowY += double(rowH + g);

  if (rows.IsRowList()) {
    // The row test comes first, so TakeGridCells is asked only for rows that exist. Once it
    // refuses, the remaining rows are left out, but the footer is still painted.
    for (int64_t j = 0; j < d && TakeGridCells(columns.size()); ++j) {
      const double yj = rowY + double(j) * D;
      const size_t k = static_cast<size_t>(j);
      columnX = x;
      for (const KNutritionFactsColumn& c : columns) {
        const int64_t right = columnRight(columnX, c);
        const int64_t cw = right - columnX;
        std::u16string text;
        // A format takes precedence over the plain member. The data source serves when there is no
        // format or the row index is beyond rows.Count().
        if (!c.format.empty() && k < rows.Count()) {
          rows.EvaluateText(k, static_cast<uint8_t>(c.formatKind), c.format, text);
        } else if (!c.dataSource.empty()) {
          rows.MemberText(k, c.dataSource, text);
        }
        if (!text.empty()) {
          kest::gfx::FontFamily family = FaceOr(c.dataFace, panelFamily);
          int style = panelStyle;
          int32_t alignment = c.dataAlignment;
          if (!c.dataSource.empty()) {
            std::string key;
            WideToUtf8(c.dataSource, key);
            int32_t value = 0;
            // These suffixes match the members BuildNutritionRowsJson writes, so default rows and
            // print data are styled alike. Values outside 0 to 3 change nothing.
            if (RowInt(data, k, key + "_fontstyle", value)) style = OverriddenStyle(style, value);
            if (RowInt(data, k, key + "_fontalign", value) && value >= 0 && value <= 3) alignment = value;
            std::u16string faceName;
            if (rows.MemberText(k, c.dataSource + u"_fontname", faceName) && !faceName.empty())
              family = FaceOr(faceName, family);
          }
          paint(text, family, style, alignment, c.scale, double(columnX), double(lw) + yj, double(cw));
        }
        // Runs for empty cells too; otherwise the following cells would slide left.
        columnX = right;
      }
    }
  }

  // Measured from the bottom edge, so leftover height never shifts the footer. With y 0, H 500,
  // rowH 60 and lw 2, not compact, it starts at 438 and ends 2 dots above the edge.
  paintHeader(footer, double(y + H - rowH - a));
}

}  // namespace orvane
