#pragma once
// The glyph outlines of a word-art element placed in its dot box by its layout: one path per
// character for the ellipse, arch and dip layouts, one path for the whole text otherwise. Drawing
// and SVG paint these same paths.

#include <string>
#include <vector>

#include "platform/gfx/path.h"

namespace orvane {

class KWordArt;

// The characters of a text, a surrogate pair counting as one.
std::vector<std::u16string> SplitCharacters(const std::u16string& text);

// Empty for an empty text or a text whose outline has no extent.
std::vector<kest::gfx::Path> LayOutWordArt(const KWordArt& wordArt);

}  // namespace orvane
