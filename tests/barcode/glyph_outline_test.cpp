// Symbol texts with the bounds their placement uses: the outline a scaled layout gives, within the
// rounding of its points.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "barcode/text/glyph_outline.h"

namespace {

using BarcodeLib::BarcodeFont;
using BarcodeLib::GlyphFace;
using kest::gfx::Path;
using kest::gfx::RectF;
using kest::gfx::StringFormat;

// Points may differ by this much because glyphs placed one by one round differently from a path
// scaled as a whole.
constexpr float kRounding = 1e-3f;  // dots

// Coordinates may differ within the tolerance, but the number of points, their order and their
// types must agree exactly.
bool SameFigures(const Path& a, const Path& b) {
  if (a.PointCount() != b.PointCount()) return false;
  for (int i = 0; i < a.PointCount(); ++i)
    if (std::abs(a.GetPoint(i).x - b.GetPoint(i).x) > kRounding ||
        std::abs(a.GetPoint(i).y - b.GetPoint(i).y) > kRounding || a.GetType(i) != b.GetType(i))
      return false;
  return true;
}

// The edges are compared rather than width and height, as it is the edges that decide where text
// is placed.
bool NearBounds(const RectF& a, const RectF& b) {
  return std::abs(a.x - b.x) <= kRounding && std::abs(a.y - b.y) <= kRounding &&
         std::abs(a.Right() - b.Right()) <= kRounding && std::abs(a.Bottom() - b.Bottom()) <= kRounding;
}

TEST(TextOutline, IsTheScaledLayoutWithTheBoundsAFreshWalkGives) {
  const std::u16string faces[] = {u"Arial", u"SimSun", u"Courier New", u"Times New Roman", u"Microsoft YaHei"};
  const std::u16string texts[] = {u"KEST-2026-000417", u"7", u"Q", u"é", u"中", u"1\n2222", u"\U0001F600"};
  const float sizes[] = {7.5f, 24.0f, 37.3f};
  const float scales[] = {1.0f, 0.5f, 1.2345f, 3.0f};
  for (const std::u16string& name : faces)
    for (int style : {0, 3})
      for (const std::u16string& text : texts)
        for (float size : sizes)
          for (float sx : scales) {
            // The font width is left at 0, so the only horizontal scaling is the factor passed to
            // TextOutline.
            const GlyphFace face(BarcodeFont{name, style, 0}, StringFormat());
            const BarcodeLib::BoundedOutline got = BarcodeLib::TextOutline(text, face, size, sx);
            Path fresh;
            fresh.AddString(text, face.family, face.style, size, RectF{}, face.format);
            // The reference scales the finished layout, which also spreads the glyph positions.
            // Scaling each glyph in place would pass for one character and fail for longer texts.
            fresh.Scale(sx, 1.0f);
            Path outline;
            // The result holds placed glyphs, so they are first written out as plain points to
            // compare with the path.
            got.outline.AppendOutline(outline);
            EXPECT_TRUE(SameFigures(outline, fresh)) << size << " x " << sx;
            EXPECT_TRUE(NearBounds(got.bounds, fresh.GetBounds())) << size << " x " << sx;
          }
}

// The points, glyph places and bounds of two texts, bit for bit.
void ExpectIdentical(const BarcodeLib::BoundedOutline& a, const BarcodeLib::BoundedOutline& b) {
  // No tolerance here: the two results should come from the same arithmetic, so a last-bit
  // difference already shows that they were computed in different ways.
  EXPECT_EQ(a.bounds, b.bounds);
  Path pa, pb;
  a.outline.AppendOutline(pa);
  b.outline.AppendOutline(pb);
  // A count mismatch has to end the helper, since the loop reads both paths by one index.
  ASSERT_EQ(pa.PointCount(), pb.PointCount());
  for (int i = 0; i < pa.PointCount(); ++i) {
    ASSERT_EQ(pa.GetPoint(i), pb.GetPoint(i)) << i;
    ASSERT_EQ(pa.GetType(i), pb.GetType(i)) << i;
  }
  ASSERT_EQ(a.outline.Glyphs().size(), b.outline.Glyphs().size());
  for (size_t g = 0; g < a.outline.Glyphs().size(); ++g)
    EXPECT_EQ(a.outline.Glyphs()[g].place, b.outline.Glyphs()[g].place);
}

TEST(CharacterOutline, IsTheTextOutlineOfTheCharacterKeptByFaceFormatSizeAndScale) {
  kest::gfx::StringFormat centred(kest::gfx::string_format_flags::kNoWrap);
  // The same character in a centred format lies elsewhere relative to the origin, so an outline
  // kept for one format must not be handed out for the other.
  centred.SetAlignment(kest::gfx::StringAlignment::Center);
  const StringFormat formats[] = {StringFormat(), centred};
  // Bold in a face without a bold design keeps an outline of its own; a pair of code units is one
  // character; a text of several is laid out and not kept.
  const std::u16string characters[] = {u"0", u"7", u"Q", u"中", u"😀", u"AB", u"123"};
  for (int round = 0; round < 2; ++round)  // the second round finds them kept
    for (const char16_t* name : {u"Arial", u"SimSun", u"No Such Face Anywhere"})
      for (int style : {0, 1, 4})
        for (const StringFormat& format : formats)
          for (const std::u16string& c : characters)
            for (float size : {7.5f, 24.0f, 24.0f * 0.7f})
              for (float sx : {1.0f, 0.75f}) {
                SCOPED_TRACE(testing::Message() << "size " << size << " x " << sx << " style " << style);
                const GlyphFace face(BarcodeFont{name, style, 0}, format);
                const auto kept = BarcodeLib::CharacterOutline(c, face, size, sx);
                // This runs for kept and newly made outlines alike. If the key left out face,
                // style, format, size or scale, one of the later combinations would receive an
                // outline made for another.
                ExpectIdentical(*kept, BarcodeLib::TextOutline(c, face, size, sx));
                if (c.size() <= 2) {
                  // Comparing the shared pointers asks for the very same object, not an equal one.
                  // As the first pointer is still held, its address cannot have been reused. The
                  // limit counts code units, so AB is covered like the surrogate pair and only 123
                  // is left out.
                  EXPECT_EQ(BarcodeLib::CharacterOutline(c, face, size, sx), kept);
                }
              }
}

// The top and height of a text can be had from its characters' outlines without laying it out
// whole. The test demands the same bits as the full layout for faces, styles and sizes, including
// sizes 0 and beyond the maximum.
TEST(TextTopAndHeight, AreTheWholeLayoutsBitForBit) {
  kest::gfx::StringFormat near(kest::gfx::string_format_flags::kNoWrap);
  near.SetAlignment(kest::gfx::StringAlignment::Near);
  near.SetLineAlignment(kest::gfx::StringAlignment::Near);
  // Digit strings of the retail lengths, each digit once; other texts take the whole layout.
  const std::u16string texts[] = {u"",         u"0",         u"1",          u"12345670",      u"4006381333931",
                                  u"036000291452", u"01234565", u"98765432109876", u"7a", u"1 2", u"12\n34"};
  for (const char16_t* name : {u"Arial", u"SimSun", u"Courier New", u"Times New Roman", u"No Such Face Anywhere"})
    for (int style : {0, 1, 2, 3, 4})
      for (const StringFormat& format : {StringFormat(), near})
        for (float size : {0.0f, 6.0f, 7.5f, 8.0f * 0.7f, 11.3f, 24.0f, 37.3f, BarcodeLib::kMaxEmSize * 2})
          for (const std::u16string& text : texts) {
            SCOPED_TRACE(testing::Message() << "size " << size << " style " << style);
            const GlyphFace face(BarcodeFont{name, style, 0}, format);
            // The reference has no horizontal scale, because the factor applied to the characters
            // below must not affect top or height.
            const RectF whole = BarcodeLib::LaidOutText(text, face, size, RectF{}).GetBounds();
            for (float sx : {1.0f, 0.75f, 1.5f}) {
              // The raw pointers passed on point into these shared outlines, so this vector must
              // live until TextTopAndHeight returns. They refer to the shared objects and not to
              // the vector's slots, so its growth does no harm.
              std::vector<std::shared_ptr<const BarcodeLib::BoundedOutline>> kept;
              std::vector<const kest::gfx::GlyphText*> characters;
              for (size_t i = 0; i < text.size(); ++i) {
                // Characters are cut by code unit, which suits these texts because none has a
                // surrogate pair. The empty text yields an empty list.
                kept.push_back(BarcodeLib::CharacterOutline(std::u16string_view(text).substr(i, 1), face, size, sx));
                characters.push_back(&kept.back()->outline);
              }
              const RectF got = BarcodeLib::TextTopAndHeight(text, characters, face, size);
              // Comparing bits also tells 0 from -0, which float equality would let pass.
              EXPECT_EQ(std::bit_cast<std::uint32_t>(got.y), std::bit_cast<std::uint32_t>(whole.y)) << sx;
              EXPECT_EQ(std::bit_cast<std::uint32_t>(got.height), std::bit_cast<std::uint32_t>(whole.height)) << sx;
            }
          }
}

TEST(TextOutline, NothingForAnEmSizeOutOfRangeOrAMissingFace) {
  const GlyphFace arial(BarcodeFont{u"Arial", 0, 0}, StringFormat());
  // Zero, negative and too large sizes all give an empty outline with zero bounds, so a caller can
  // use the bounds without checking the size first.
  for (float size : {0.0f, -3.0f, BarcodeLib::kMaxEmSize * 2}) {
    const BarcodeLib::BoundedOutline none = BarcodeLib::TextOutline(u"X", arial, size, 0.5f);
    EXPECT_TRUE(none.outline.IsEmpty());
    EXPECT_EQ(none.bounds, RectF{});
  }
  // The size 24 is valid here, so only the missing face can be the cause of the empty outline.
  const GlyphFace missing(BarcodeFont{u"No Such Face Anywhere", 0, 0}, StringFormat());
  EXPECT_TRUE(BarcodeLib::TextOutline(u"X", missing, 24, 1).outline.IsEmpty());
}

}  // namespace
