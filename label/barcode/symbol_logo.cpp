/*
 * Sizes a centred box from the symbol's dimensions and paints a logo in it, either onto a given
 * graphics or into a PNG of its own. Both ways use the same drawing routine, so the box looks
 * alike in each.
 */
#include "label/barcode/symbol_logo.h"

#include "label/picture/picture_bytes.h"
#include "label/shape/rounded_rectangle.h"
#include "platform/gfx/image_codec.h"
#include "platform/gfx/path.h"

namespace orvane {

namespace {

constexpr float kBoxShare = 0.23f;
constexpr float kPictureShare = 0.8f;
constexpr float kRadiusShare = 0.1f;
constexpr kest::gfx::Argb kTransparentWhite = 0x00FFFFFFu;

}  // namespace

// A 200 x 200 symbol gives a box of 46 x 46 with radius 4.6 and its corner at (77, 77).
LogoBox LogoBoxOf(int32_t symbolWidth, int32_t symbolHeight) {
  LogoBox box;
  box.width = kBoxShare * static_cast<float>(symbolWidth);
  box.height = kBoxShare * static_cast<float>(symbolHeight);
  box.radius = kRadiusShare * box.width;
  box.left = (static_cast<float>(symbolWidth) - box.width) * 0.5f;
  box.top = (static_cast<float>(symbolHeight) - box.height) * 0.5f;
  return box;
}

// The corner comes from the arguments, not from box.left and box.top, which lets the PNG draw the
// same box at (0, 0).
void DrawLogo(kest::gfx::Graphics& graphics, const kest::gfx::Bitmap& logo, const LogoBox& box, float left, float top) {
  kest::gfx::Path frame;
  AddRoundedRectangle(frame, left, top, box.width, box.height, box.radius);
  graphics.FillPath(kest::gfx::SolidBrush(kest::gfx::kOpaqueWhite), frame);
  graphics.DrawImage(logo, kest::gfx::RectF{left + box.radius, top + box.radius, kPictureShare * box.width,
                                            kPictureShare * box.height});
}

bool EncodeLogoPng(const kest::gfx::Bitmap& logo, const LogoBox& box, std::string& png) {
  png.clear();
  // Written as a negated comparison so that a NaN size is refused too.
  if (!(box.width > 0) || !(box.height > 0)) return false;
  std::string encoderId;
  if (!GetEncoderClsid(u"image/png", encoderId)) return false;
  kest::gfx::Bitmap picture(static_cast<int>(box.width), static_cast<int>(box.height), kest::gfx::PixelFormat::Argb32);
  if (picture.IsNull()) return false;
  {
    // The inner scope ends the graphics before the picture is encoded.
    kest::gfx::Graphics graphics(picture);
    graphics.Clear(kTransparentWhite);
    DrawLogo(graphics, logo, box, 0, 0);
  }
  return kest::gfx::EncodeImage(picture, encoderId, png);
}

}  // namespace orvane
