#pragma once
// A linear barcode: the symbol the barcode builders make of its text, kept in dots and drawn scaled
// into its bar area at any zoom, with its human-readable text, background and quiet zone. Without a
// fixed size it keeps its natural width, and resizing changes the module width.

#include <cstdint>
#include <string>

#include "designview/symbol/d_symbol_element.h"
#include "designview/symbol/symbol_settings.h"

namespace orvane {

class DBarcode : public DSymbolElement, public LinearSymbol {
 public:
  explicit DBarcode(DPaper* paper);

  // Rebuilds when the size is not fixed and the rectangle's size differs from the bar area's.
  void UpdateLayout(const DRect& bounds) override;
  std::u16string GetDefaultName() const override;
  // Fixed size: the box as given. Otherwise the width moves the module width, the height the bars.
  void SetBounds(const DRect& bounds) override;
  // Edges across the bars move by whole module steps unless the size is fixed; the bars keep 0.1 mm.
  void DragHandle(const HandleHit& hit, const DragMove& move, bool constrain) override;
  void Draw(kest::gfx::Graphics& graphics, bool showSourceMarker, bool selected, bool hot, float zoom,
            const kest::gfx::Bitmap* marker) override;

  // Builds the symbol from the fields; without one the element falls back to 10 x 10.
  void Rebuild() override;
  // False, nothing changed, for the texts it already shows or a text the symbology cannot take.
  bool SetText(const std::u16string& value);
  bool SetText(const std::u16string& value, const std::u16string& display);

  bool barcodePrintable = true;
};

}  // namespace orvane
