#pragma once
// A QR Code, PDF 417 or Data Matrix symbol: built in dots from its text and kept, drawn scaled into
// its whole-pixel box at any zoom, with an optional logo in the middle. Without a fixed size the
// module size follows resizing.

#include <cstdint>
#include <string>

#include "designview/symbol/d_symbol_element.h"
#include "designview/symbol/symbol_settings.h"

namespace orvane {

class DBarcode2D : public DSymbolElement, public MatrixSymbol {
 public:
  explicit DBarcode2D(DPaper* paper);

  std::u16string GetDefaultName() const override;
  // Fixed size: the box as given (at least 10 dots each way when built). Otherwise the sizes move
  // the module width and height.
  void SetBounds(const DRect& bounds) override;
  // PDF 417 moves each edge on its own; QR Code and Data Matrix stay square. Whole module steps
  // unless the size is fixed.
  void DragHandle(const HandleHit& hit, const DragMove& move, bool constrain) override;
  void Draw(kest::gfx::Graphics& graphics, bool showSourceMarker, bool selected, bool hot, float zoom,
            const kest::gfx::Bitmap* marker) override;

  // Builds the symbol from the fields; without one the element falls back to ten modules square.
  void Rebuild() override;
  // False, nothing changed, for the texts it already shows.
  bool SetText(const std::u16string& value);
  bool SetText(const std::u16string& value, const std::u16string& display);
  // The picture drawn in the middle; it belongs to the caller's bitmap list.
  void SetLogo(const kest::gfx::Bitmap* bitmap) { logo = bitmap; }

  const kest::gfx::Bitmap* logo = nullptr;

 private:
  bool IsPdf417() const;
};

}  // namespace orvane
