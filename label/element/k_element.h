#pragma once
// Base of the output elements built from the records of a label template.

#include <cstdint>
#include <string>

namespace kest::gfx {
class Graphics;
}  // namespace kest::gfx

namespace orvane {

// K-types reported by GetKind; the print engine and the encoders dispatch on them.
enum KType : int32_t {
  kKindPaper = 0,
  kKindLine = 1,
  kKindImage = 2,
  kKindLabel = 3,
  kKindEllipse = 4,
  kKindBox = 5,
  kKindTable = 6,
  kKindBarcode = 7,
  kKindBarcode2D = 8,
  kKindDiamond = 9,
  kKindPath = 10,
  kKindWordArt = 11,
  kKindGrid = 12,
  kKindTriangle = 13,
  kKindNutritionFacts = 14,
  kKindLabelGrid = 15,
  kKindBarcodeGrid = 16,
  kKindBarcode2DGrid = 17,
};

// A rectangle by its edges (right and bottom exclusive), in dots or design units.
struct KRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  friend bool operator==(const KRect&, const KRect&) = default;
};

class KElement {
 public:
  // kind is the K-type; enabled is byte 0 of the element's record.
  KElement(int32_t kind, uint8_t enabled) : kind_(kind), enabled_(enabled) {}
  virtual ~KElement() = default;
  KElement(const KElement&) = delete;
  KElement& operator=(const KElement&) = delete;

  virtual int32_t GetKind() const { return kind_; }
  // The element's rectangle in dots; the base empties it.
  virtual void GetDotBounds(KRect& out) const { out = KRect{}; }
  // The rectangle in design units (0.1 mm); the base empties it.
  virtual void GetBounds(KRect& out) const { out = KRect{}; }
  // Moves the dot position; design values never move.
  virtual void Offset(int32_t dx, int32_t dy) {}
  // Draws in dots; a failed call leaves its status in the graphics object and drawing goes on.
  virtual void Draw(bool mono, kest::gfx::Graphics& graphics) {}
  // Appends the element as SVG in dots.
  virtual void WriteSvg(std::string& out) {}

  // Only enabled elements are bound and drawn.
  bool IsEnabled() const { return enabled_ != 0; }
  uint8_t enabled() const { return enabled_; }

 private:
  int32_t kind_;
  uint8_t enabled_;
};

}  // namespace orvane
