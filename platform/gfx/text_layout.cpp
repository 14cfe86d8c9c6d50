/*
 * Lays text out as lines in a rectangle and turns them into measures, range bounds, outline points
 * or placed glyphs. Run splits the text into paragraphs, gives each a simple run or a QTextLayout,
 * and PlaceLines then sets where the lines stand. RangeBounds, AppendOutline and AppendGlyphs work
 * on the lines, metrics and scale the last Run left. AppendPlainLine takes a single plain line
 * through the same scales, padding and placement in one pass, without storing lines. Carets and
 * glyph positions are in layout units until multiplied by the scale; line tops, lefts and widths
 * are in world units.
 */
#include "platform/gfx/text_layout.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLine>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/gfx/glyph_outline_cache.h"
#include "platform/gfx/outline_embolden.h"

namespace kest::gfx {
namespace {

// Pixel size the text is laid out at before scaling to the em size: large enough for exact
// fractional advances, small enough for Qt's fixed-point line widths.
constexpr int kLayoutPixels = 512;
constexpr double kHugeExtent = 1e7;

// The negated comparison makes NaN unbounded too, along with 0 and negative sizes.
bool Unbounded(float extent) { return !(extent > 0) || extent > kHugeExtent; }

double AlignOffset(StringAlignment a, double free) {
  switch (a) {
    case StringAlignment::Near: return 0;
    case StringAlignment::Center: return free / 2;
    case StringAlignment::Far: return free;
  }
  return 0;
}

// Where a block of size `size` starts in an unbounded extent anchored at `corner`.
double AnchorStart(StringAlignment a, float extent, double corner, double size) {
  if (extent > kHugeExtent) return corner;
  // With a size of 40 and the corner at 100, Center starts at 80 and Far at 60.
  return corner - AlignOffset(a, size);
}

// Adds one closed figure of four points; the last carries the close flag, so the next figure must
// begin with a start point.
void AppendRect(std::vector<PointF>& points, std::vector<std::uint8_t>& types, double x, double y, double w,
                double h) {
  const PointF corners[] = {{float(x), float(y)}, {float(x + w), float(y)}, {float(x + w), float(y + h)},
                            {float(x), float(y + h)}};
  for (int i = 0; i < 4; ++i) {
    points.push_back(corners[i]);
    types.push_back(i == 0 ? point_type::kStart : i == 3 ? std::uint8_t(point_type::kLine | point_type::kClose)
                                                         : point_type::kLine);
  }
}

}  // namespace

bool TextLayout::Scales(const FontFamily::Impl& family, int style, float emSize, FaceMetrics& metrics,
                        double& scale, double& ascent, double& lineHeight) {
  // Refuses zero, negative, NaN, infinite and huge sizes; Run then returns false and
  // AppendPlainLine kRefused.
  if (!(emSize > 0) || !std::isfinite(emSize) || emSize > 1e6f) return false;
  metrics = family.For(style);
  if (metrics.emHeight <= 0) return false;
  // At em size 12 a layout unit is 12 / 512 = 0.0234375 world units. Ascent and line height go
  // from design units straight to world units: a spacing of 2400 on an em height of 2048 gives
  // 14.0625.
  scale = double(emSize) / kLayoutPixels;
  ascent = double(metrics.ascent) * emSize / metrics.emHeight;
  lineHeight = double(metrics.lineSpacing) * emSize / metrics.emHeight;
  return true;
}

double TextLayout::Pad(float emSize) { return emSize / 6.0; }

bool TextLayout::Wraps(const RectF& layout, const StringFormat& format) {
  return !Unbounded(layout.width) && !format.NoWrap();
}

// The room between the paddings, in layout units: width 100 at em size 12 leaves 100 - 4 = 96,
// which is 96 * 512 / 12 = 4096. A rectangle narrower than its padding would give a negative
// width, so the clamp keeps it just above 0.
double TextLayout::WrapWidth(const RectF& layout, double pad, double scale) {
  return std::clamp((layout.width - 2 * pad) / scale, 1.0 / 64, 1e6);
}

double TextLayout::InkWidth(std::u16string_view para, std::span<const double> caret, double scale) {
  // Trailing white space is not measured and does not take part in alignment.
  std::size_t inkEnd = para.size();
  while (inkEnd > 0 && para[inkEnd - 1] == u' ') --inkEnd;
  // This is the x right after the last character that is not a space: "ab" with two spaces reads
  // caret[2], and a text of spaces alone reads caret[0], which is 0. So caret needs one entry more
  // than para has characters.
  return caret[inkEnd] * scale;
}

bool TextLayout::Run(std::u16string_view text, const FontFamily::Impl& family, int style, float emSize,
                     const RectF& layout, const StringFormat& format, bool shapeAll) {
  // Cleared before the em size is checked, so that a refused Run leaves no lines of an earlier
  // text behind.
  paragraphs_.clear();
  paragraphStart_.clear();
  lines_.clear();
  measured_ = {layout.x, layout.y, 0, 0};
  if (!Scales(family, style, emSize, metrics_, scale_, ascent_, lineHeight_)) return false;
  style_ = style;
  emSize_ = emSize;
  if (text.empty()) return true;

  const double pad = Pad(emSize);
  const bool boundedHeight = !Unbounded(layout.height);
  const bool wrap = Wraps(layout, format);
  const double wrapWidth = WrapWidth(layout, pad, scale_);

  // Built for the first paragraph that needs shaping: a simple line lays out without it.
  std::optional<QFont> font;
  QTextOption option;
  option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  option.setUseDesignMetrics(true);

  // A bounded box shows every line that starts above its bottom, and always the first: layout stops
  // before a line that would start at or below it.
  const auto boxIsFull = [&] {
    // With a line height of 10 and a layout height of 25, lines starting at 0, 10 and 20 are kept
    // and the one at 30 is not.
    return boundedHeight && !lines_.empty() && !(double(lines_.size()) * lineHeight_ < layout.height);
  };

  // Paragraphs between line feeds, each laid out into lines.
  std::size_t begin = 0;
  // The <= matters for a text that ends in a line feed: begin then equals text.size() and one
  // more, empty paragraph is laid out. Otherwise the breaks at the end of the text leave the loop.
  while (begin <= text.size() && !boxIsFull()) {
    std::size_t end = begin;
    while (end < text.size() && text[end] != u'\n' && text[end] != u'\r') ++end;
    const std::u16string_view para = text.substr(begin, end - begin);
    // A paragraph of one line that shaping leaves alone: its characters one after the other.
    std::optional<SimpleRun> simple;
    if (!shapeAll) simple = LayOutSimpleRun(para, family, style, kLayoutPixels);
    // The last caret counts trailing spaces as well, so a line that fits only without them goes to
    // Qt, which decides where it breaks.
    if (simple && (!wrap || simple->caret.back() < wrapWidth)) {
      // Measured before the run is moved into the line below.
      const double inkWidth = InkWidth(para, simple->caret, scale_);
      lines_.push_back({int(paragraphs_.size()), 0, int(begin), int(para.size()), 0, 0, 0, inkWidth,
                        std::make_shared<const SimpleRun>(std::move(*simple))});
      paragraphStart_.push_back(int(begin));
      // The null entry keeps paragraphs_ and paragraphStart_ in step, as lines use one paragraph
      // number for both.
      paragraphs_.push_back(nullptr);
      if (end >= text.size()) break;
      // "\r\n" is one break: in "a\r\nb" end is 1 and the next paragraph begins at 3. "\n\r" is
      // two breaks with an empty paragraph between them.
      begin = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
      continue;
    }
    const QString paragraph = QString::fromUtf16(para.data(), qsizetype(para.size()));
    if (!font) font = MakeLayoutFont(family, style, kLayoutPixels);
    auto tl = std::make_unique<QTextLayout>(paragraph, *font);
    // The direction Qt would find in the paragraph, found once: left to its own devices it scans the
    // paragraph again on every cursor position asked for, which over a long run of characters without
    // a direction (digits, controls) makes measuring each character quadratic.
    QTextOption paragraphOption = option;
    paragraphOption.setTextDirection(paragraph.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    tl->setTextOption(paragraphOption);
    tl->beginLayout();
    // The lines pushed in this loop count at once, so a long paragraph stops in its middle when
    // the box is full.
    while (!boxIsFull()) {
      QTextLine line = tl->createLine();
      if (!line.isValid()) break;
      line.setLineWidth(wrap ? wrapWidth : 1e6);
      // Trailing white space is not measured and does not take part in alignment.
      int inkEnd = line.textStart() + line.textLength();
      while (inkEnd > line.textStart() && para[std::size_t(inkEnd - 1)] == u' ') --inkEnd;
      // In right-to-left text x falls as the position grows, so the width is taken below as a
      // distance from this origin.
      const double origin = line.cursorToX(line.textStart());
      lines_.push_back({int(paragraphs_.size()), line.lineNumber(), int(begin) + line.textStart(), line.textLength(),
                        origin, 0, 0, std::abs(line.cursorToX(inkEnd) - origin) * scale_, nullptr});
    }
    tl->endLayout();
    paragraphStart_.push_back(int(begin));
    paragraphs_.push_back(std::move(tl));
    if (end >= text.size()) break;
    begin = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
  }

  measured_ = PlaceLines(lines_, layout, format, pad, lineHeight_);
  return true;
}

// Sets the top and left of each line from its width, and returns the measured rectangle, padding
// included.
RectF TextLayout::PlaceLines(std::span<Line> lines, const RectF& layout, const StringFormat& format, double pad,
                             double lineHeight) {
  double widest = 0;
  for (const Line& l : lines) widest = std::max(widest, l.width);
  const bool boundedHeight = !Unbounded(layout.height);
  double boxLeft = layout.x, boxWidth = layout.width;
  if (Unbounded(layout.width)) {
    // The widest line then has no free space, and the shorter ones are aligned within it.
    boxWidth = widest + 2 * pad;
    boxLeft = AnchorStart(format.Alignment(), layout.width, layout.x, boxWidth);
  }
  const double blockHeight = double(lines.size()) * lineHeight;
  // The free height may be negative: three lines of 10 in a height of 25 start 2.5 above the
  // rectangle with Center and 5 above it with Far.
  const double top = boundedHeight ? layout.y + AlignOffset(format.LineAlignment(), layout.height - blockHeight)
                                   : AnchorStart(format.LineAlignment(), layout.height, layout.y, blockHeight);
  double left = 0, right = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Line& l = lines[i];
    l.top = top + double(i) * lineHeight;
    // In a box 100 wide from 0 with padding 2, a centred line of 36 has 100 - 4 - 36 = 60 free and
    // starts at 2 + 30 = 32. If it is the only line, the measured rectangle runs from 30 to 70.
    l.textLeft = boxLeft + pad + AlignOffset(format.Alignment(), boxWidth - 2 * pad - l.width);
    left = i == 0 ? l.textLeft : std::min(left, l.textLeft);
    right = i == 0 ? l.textLeft + l.width : std::max(right, l.textLeft + l.width);
  }
  const double height = boundedHeight ? std::min(blockHeight, double(layout.height)) : blockHeight;
  return {float(left - pad), float(top), float(right - left + 2 * pad), float(height)};
}

int TextLayout::LaidOutLineCount() const {
  int count = 0;
  for (const auto& paragraph : paragraphs_) count += paragraph ? paragraph->lineCount() : 1;
  return count;
}

// Joins one piece for each line the range touches, as tall as the line. What lies outside the
// lines is cut off, and a range with no width left gives a default rectangle.
RectF TextLayout::RangeBounds(int first, int length) const {
  bool any = false;
  RectF result;
  // Added in 64 bits, since first + length may not fit an int; a negative length counts as 0.
  const std::int64_t last = std::int64_t(first) + std::max(0, length);
  for (const Line& l : lines_) {
    const int a = std::max(first, l.start), b = int(std::min<std::int64_t>(last, l.start + l.length));
    if (a >= b) continue;
    const int base = paragraphStart_[std::size_t(l.paragraph)];
    const double origin = l.origin;
    // Lines count characters from the start of the text, cursors from the start of the paragraph:
    // in a paragraph starting at 10, position 12 is cursor 2.
    const double x0 = CursorX(l, a - base), x1 = CursorX(l, b - base);
    const double w = std::abs(x1 - x0) * scale_;
    if (w <= 0) continue;
    const RectF piece{float(l.textLeft + (std::min(x0, x1) - origin) * scale_), float(l.top), float(w),
                      float(lineHeight_)};
    result = any ? UnionRect(result, piece) : piece;
    any = true;
  }
  return result;
}

double TextLayout::CursorX(const Line& l, int at) const {
  // A simple run covers its whole paragraph, so a position in the paragraph is an index into its
  // carets.
  if (l.simple) return l.simple->caret[std::size_t(std::clamp(at, 0, int(l.simple->caret.size()) - 1))];
  return paragraphs_[std::size_t(l.paragraph)]->lineAt(l.qtLine).cursorToX(at);
}

// Calls fn with the face, whether to thicken, the glyph index, and x from the line's origin and y
// from its baseline in layout units. Qt may take parts of a line from other faces, so thickening
// is decided for each run.
template <typename Fn>
void TextLayout::ForEachGlyph(const Line& l, Fn&& fn) const {
  // A face without a bold design gets its outlines thickened by em/24, as synthetic bold does.
  const bool bold = (style_ & font_style::kBold) != 0;
  if (l.simple) {
    const bool embolden = bold && !l.simple->boldDesign;
    for (std::size_t i = 0; i < l.simple->glyphs.size(); ++i)
      fn(l.simple->raw, embolden, l.simple->glyphs[i], l.simple->caret[i], 0.0);
    return;
  }
  const QTextLine line = paragraphs_[std::size_t(l.paragraph)]->lineAt(l.qtLine);
  // Qt's glyph positions include the line's place in the paragraph; taking the baseline off leaves
  // y at 0 for a glyph standing on it.
  const double qtBaseline = line.y() + line.ascent();
  for (const QGlyphRun& run : line.glyphRuns()) {
    const QRawFont raw = run.rawFont();
    const bool embolden = bold && !HasBoldDesign(raw);
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i)
      fn(raw, embolden, indexes[i], positions[i].x() - l.origin, positions[i].y() - qtBaseline);
  }
}

// Gathers the figures of the lines in scratch arrays and adds them to path in one go. Each glyph
// entry names its points by their number in path, hence the count taken before the addition.
void TextLayout::AppendOutline(Path& path, std::vector<PathGlyph>& glyphs,
                               std::vector<std::shared_ptr<const GlyphOutline>>& outlines) const {
  const std::size_t pathPoints = std::size_t(path.PointCount());
  // A thread's scratch, which keeps its room from one text to the next.
  thread_local std::vector<PointF> points;
  thread_local std::vector<std::uint8_t> types;
  points.clear();
  types.clear();
  const double design = emSize_ / metrics_.emHeight;
  for (const Line& l : lines_) {
    const double baseline = l.top + ascent_;
    // The glyph at (x, y) in layout units from the line's origin on its baseline.
    ForEachGlyph(l, [&](const QRawFont& raw, bool embolden, std::uint32_t index, double x, double y) {
      const std::shared_ptr<const GlyphOutline> glyph = CachedGlyphOutline(raw, index);
      // A glyph without points, such as a space, adds nothing.
      if (!glyph || glyph->points.empty()) return;
      const std::size_t glyphStart = points.size();
      const std::array<double, 6> place = GlyphPlace(scale_, l.textLeft, baseline, x, y);
      const double ox = place[4];
      const double oy = place[5];
      for (const PointF& p : glyph->points) points.push_back({float(ox + p.x * scale_), float(oy + p.y * scale_)});
      types.insert(types.end(), glyph->types.begin(), glyph->types.end());
      // Thickened points are no longer the cached outline at its place, so they go into the path
      // without a glyph entry.
      if (embolden) {
        EmboldenFigures(points, types, glyphStart, emSize_ / 48.0);
        return;
      }
      glyphs.push_back({glyph.get(), std::int32_t(pathPoints + glyphStart), std::int32_t(glyph->points.size()), place});
      // Entries point into the cached outlines, so outlines must live as long as glyphs. A glyph
      // repeated in a row is held once.
      if (outlines.empty() || outlines.back() != glyph) outlines.push_back(glyph);
    });
    // No rectangles are drawn under or through a line of spaces alone.
    if (l.width <= 0) continue;
    if (style_ & font_style::kUnderline)
      AppendRect(points, types, l.textLeft, baseline - metrics_.underlinePosition * design, l.width,
                 metrics_.underlineThickness * design);
    if (style_ & font_style::kStrikeout)
      AppendRect(points, types, l.textLeft, baseline - metrics_.strikeoutPosition * design, l.width,
                 metrics_.strikeoutThickness * design);
  }
  if (!points.empty()) path.AddPath(Path(points, types));
  // A long text gives its room back.
  constexpr std::size_t kKeptPoints = std::size_t(1) << 16;
  if (points.capacity() > kKeptPoints) {
    points = {};
    types = {};
  }
}

// Appends the placed glyphs without their points, and returns true when they alone make up the
// outline. Decoration rectangles or thickened glyphs need points of their own: it then returns
// false with both vectors as they were.
bool TextLayout::AppendGlyphs(std::int32_t firstPoint, std::vector<PathGlyph>& glyphs,
                              std::vector<std::shared_ptr<const GlyphOutline>>& outlines) const {
  if ((style_ & (font_style::kUnderline | font_style::kStrikeout)) != 0)
    for (const Line& l : lines_)
      if (l.width > 0) return false;
  const std::size_t glyphsBefore = glyphs.size(), outlinesBefore = outlines.size();
  // Points are numbered as if the glyphs' points followed one another from firstPoint.
  std::int32_t next = firstPoint;
  bool alone = true;
  for (const Line& l : lines_) {
    const double baseline = l.top + ascent_;
    ForEachGlyph(l, [&](const QRawFont& raw, bool embolden, std::uint32_t index, double x, double y) {
      // ForEachGlyph cannot be stopped, so the remaining glyphs are passed over.
      if (!alone) return;
      if (embolden) {
        alone = false;
        return;
      }
      std::shared_ptr<const GlyphOutline> glyph = CachedGlyphOutline(raw, index);
      if (!glyph || glyph->points.empty()) return;
      const auto count = std::int32_t(glyph->points.size());
      glyphs.push_back({glyph.get(), next, count, GlyphPlace(scale_, l.textLeft, baseline, x, y)});
      next += count;
      if (outlines.empty() || outlines.back() != glyph) outlines.push_back(std::move(glyph));
    });
  }
  if (alone) return true;
  // Earlier glyphs may already be in the vectors when a later one turns out to need thickening.
  glyphs.resize(glyphsBefore);
  outlines.resize(outlinesBefore);
  return false;
}

// Does the work of Run and AppendGlyphs for one plain line. kRefused means a refused em size,
// kFigures a line that needs rectangles or thickening, and kOther one left to the full layout.
// Each of these returns comes before the first append, so the caller can go on with untouched
// vectors.
TextLayout::PlainLine TextLayout::AppendPlainLine(std::u16string_view text, const FontFamily::Impl& family,
                                                  int style, float emSize, const RectF& layout,
                                                  const StringFormat& format, std::int32_t firstPoint,
                                                  std::vector<PathGlyph>& glyphs,
                                                  std::vector<std::shared_ptr<const void>>& owners) {
  if (text.empty() || !PlainRun(text)) return PlainLine::kOther;
  FaceMetrics metrics;
  double scale = 1, ascent = 0, lineHeight = 0;
  if (!Scales(family, style, emSize, metrics, scale, ascent, lineHeight)) return PlainLine::kRefused;
  PlainFace* face = ThreadPlainFace(family, style, kLayoutPixels);
  if (face == nullptr) return PlainLine::kOther;
  // The carets LayOutSimpleRun gives the line, in a thread's scratch.
  thread_local std::vector<double> caret;
  // The scratch may hold carets of an earlier text; each entry is written before it is read.
  // Advances of 300 and 250 give 0, 300 and 550.
  caret.resize(text.size() + 1);
  double x = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const PlainFace::Char& c = face->Of(text[i]);
    if (c.glyph == 0) return PlainLine::kOther;
    caret[i] = x;
    x += c.advance;
  }
  caret[text.size()] = x;
  const double pad = Pad(emSize);
  // The same test as in Run, so both agree on which lines need no wrapping.
  if (Wraps(layout, format) && !(caret.back() < WrapWidth(layout, pad, scale))) return PlainLine::kOther;

  Line line{0, 0, 0, int(text.size()), 0, 0, 0, InkWidth(text, caret, scale), nullptr};
  if ((style & (font_style::kUnderline | font_style::kStrikeout)) != 0 && line.width > 0) return PlainLine::kFigures;
  if ((style & font_style::kBold) != 0 && !face->BoldDesign()) return PlainLine::kFigures;
  // Called for the top and left it sets in line; the measured rectangle is not needed here.
  PlaceLines({&line, 1}, layout, format, pad, lineHeight);
  const double baseline = line.top + ascent;
  // Room for the line at once, still growing geometrically over many lines.
  const auto makeRoom = [n = text.size()](auto& v) {
    // With 95 entries in a capacity of 100 and 10 to come, this reserves 200 and not 105.
    if (v.capacity() < v.size() + n) v.reserve(std::max(v.size() + n, 2 * v.capacity()));
  };
  makeRoom(glyphs);
  makeRoom(owners);
  std::int32_t next = firstPoint;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The loop over the carets has made sure that each character has a glyph, as OutlineOf
    // requires.
    const GlyphOutline* glyph = face->OutlineOf(text[i], owners);
    // A space takes no point numbers; its advance is already in the carets of the characters after
    // it.
    if (glyph->points.empty()) continue;
    const auto count = std::int32_t(glyph->points.size());
    glyphs.push_back({glyph, next, count, GlyphPlace(scale, line.textLeft, baseline, caret[i], 0.0)});
    next += count;
  }
  return PlainLine::kGlyphs;
}

}  // namespace kest::gfx
