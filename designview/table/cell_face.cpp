/*
 * Copies a font block's face and gives it a matching em size and measuring font.
 */
#include "designview/table/cell_face.h"

namespace orvane {

CellTextFace CellFaceAt(const FontBlock& font, float em) {
  CellTextFace face(font);
  face.em = em;
  face.measuring = kest::gfx::Font(font.FaceName(), em, face.style);
  return face;
}

}  // namespace orvane
