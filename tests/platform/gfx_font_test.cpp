/*
 * Resolves Windows font names to the faces installed in their place and checks the metrics read
 * from them. A name goes through the alias table into a family, which either exists or reports
 * itself missing; a font built on a missing family takes the generic sans serif instead. The
 * expectations hold only where the listed substitute fonts are installed.
 */
#include <gtest/gtest.h>

#include "platform/gfx/font.h"
#include "platform/gfx/font_alias.h"
#include "platform/gfx/font_family.h"

namespace kest::gfx {
namespace {

TEST(GfxFont, EveryWindowsFaceResolvesToAnInstalledFace) {
  const struct {
    std::u16string_view windows;
    std::u16string_view installed;
  } kCases[] = {
      {u"宋体", u"AR PL UMing CN"},       {u"SimSun", u"AR PL UMing CN"},
      {u"新宋体", u"AR PL UMing CN"},     {u"黑体", u"WenQuanYi Micro Hei"},
      {u"SimHei", u"WenQuanYi Micro Hei"}, {u"微软雅黑", u"WenQuanYi Micro Hei"},
      {u"Microsoft YaHei", u"WenQuanYi Micro Hei"}, {u"Arial", u"Liberation Sans"},
      {u"tahoma", u"Liberation Sans"},    {u"Verdana", u"Liberation Sans"},
      {u"Segoe UI", u"Liberation Sans"},  {u"Times New Roman", u"Liberation Serif"},
      {u"Courier New", u"Liberation Mono"}, {u"Calibri", u"Carlito"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FaceAlias(c.windows), c.installed);
    const FontFamily family(c.windows);
    // Stops at the first unresolved face, since its name and metrics would mean nothing. The
    // message narrows each UTF-16 unit to a char, which works because the installed names are
    // ASCII.
    ASSERT_TRUE(family.Exists()) << std::string(c.installed.begin(), c.installed.end());
    EXPECT_EQ(family.Name(), c.installed);
    EXPECT_GT(family.GetEmHeight(font_style::kRegular), 0);
  }
  EXPECT_TRUE(FontFamily(u"DejaVu Sans").Exists());  // installed faces resolve without an alias
  EXPECT_TRUE(FontFamily(u"liberation serif").Exists());
  // The explicit length of 8 keeps the three trailing NULs in the view; without it the view would
  // end after the five letters.
  EXPECT_EQ(FontFamily(std::u16string_view(u"Arial\0\0\0", 8)).Name(), u"Liberation Sans");  // font block name
}

TEST(GfxFont, UnknownFaceDoesNotExistAndMeasuringFontFallsBack) {
  const FontFamily missing(u"No Such Face 42");
  EXPECT_FALSE(missing.Exists());
  EXPECT_EQ(missing.GetLineSpacing(0), 0);
  EXPECT_FALSE(FontFamily(u"").Exists());
  const Font font(u"No Such Face 42", 12.5f, font_style::kBold);
  EXPECT_TRUE(font.Family().Exists());
  EXPECT_EQ(font.Family().Name(), FontFamily::GenericSansSerif().Name());
  EXPECT_FLOAT_EQ(font.EmSize(), 12.5f);
}

TEST(GfxFont, FamilyMetricsInDesignUnits) {
  // Liberation Sans carries the Arial metrics.
  const FontFamily sans(u"Arial");
  // Line spacing is more than ascent plus descent: 1854 + 434 = 2288, against 2355.
  for (int style : {font_style::kRegular, font_style::kBold, font_style::kItalic | font_style::kUnderline}) {
    EXPECT_EQ(sans.GetEmHeight(style), 2048);
    EXPECT_EQ(sans.GetCellAscent(style), 1854);
    EXPECT_EQ(sans.GetCellDescent(style), 434);
    EXPECT_EQ(sans.GetLineSpacing(style), 2355);
  }
  const FontFamily hei(u"黑体");
  EXPECT_GT(hei.GetLineSpacing(0), hei.GetCellAscent(0));
}

}  // namespace
}  // namespace kest::gfx
