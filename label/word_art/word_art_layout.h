#pragma once
// The glyph outlines of a word-art element placed in its dot box by its layout: one path per
// character for the ellipse, arch and dip layouts, one path for the whole text otherwise. Drawing
// and SVG paint these same paths.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/font_family.h"
#include "platform/gfx/path.h"

namespace orvane {

class KWordArt;

// What a layout needs, in the units of the output.
struct WordArtSpec {
  double x = 0, y = 0, width = 0, height = 0;  // the box
  int32_t layout = 0;
  int32_t arcStep = 0;  // degrees between neighbouring characters of the ellipse layout
  kest::gfx::FontFamily family;
  int style = 0;
  float em = 0;
  double ellipseScale = 1;  // horizontal glyph scale of the ellipse layout
  double curveScale = 1;    // of the arch and dip layouts
  std::u16string text;
};

// The characters of a text, a surrogate pair counting as one.
std::vector<std::u16string> SplitCharacters(const std::u16string& text);

// Empty for an empty text or a text whose outline has no extent.
std::vector<kest::gfx::Path> LayOutWordArt(const WordArtSpec& spec);
// The element's layout in dots: the glyphs of the arch and dip layouts keep their width, and a face
// that is not installed takes the fallback family.
std::vector<kest::gfx::Path> LayOutWordArt(const KWordArt& wordArt);

}  // namespace orvane
