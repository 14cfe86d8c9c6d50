/*
 * Turns one framed template record into the drawing element of its class. ReadDrawingElement looks
 * the record's code up in kReaders and calls the reader found there; readers with a shorter
 * parameter list go through WithPaper or WithPaths. The readers here take fixed fields at byte
 * offsets of frame.record, and variable-length data from the frame's arrays and tails, so the
 * frame must have been filled for the record's own layout. Decoded pictures go into the target's
 * store, and the elements hold plain pointers to them.
 */
#include "designview/reader/element_records.h"

#include "designview/element/d_element.h"
#include "designview/grid/d_barcode_grid.h"
#include "designview/grid/d_label_grid.h"
#include "designview/image/d_image.h"
#include "designview/path/d_path.h"
#include "designview/path/d_word_art.h"
#include "designview/reader/record_fields.h"
#include "designview/shape/d_box.h"
#include "designview/shape/d_diamond.h"
#include "designview/shape/d_ellipse.h"
#include "designview/shape/d_line.h"
#include "designview/shape/d_triangle.h"
#include "designview/symbol/d_barcode.h"
#include "designview/symbol/d_barcode_2d.h"
#include "designview/table/d_grid.h"
#include "designview/table/d_nutrition_facts.h"
#include "designview/table/d_table.h"
#include "designview/text/d_label.h"
#include "engine/lfx/lfx_format.h"
#include "engine/lfx/lfx_record_layout.h"
#include "label/element/record_bytes.h"
#include "label/picture/picture_threshold.h"
#include "platform/gfx/image_codec.h"

namespace orvane {

namespace {

// Where a shape keeps the fields that differ between the shapes.
struct ShapeOffsets {
  // Byte offsets into the record, as are the numbers given to RecordFields below.
  size_t angle;
  size_t strokeWidth;
};

// Returns the concrete shape and not a DElement, so that a caller can add the fields only its
// shape has.
template <typename Shape>
std::unique_ptr<Shape> ReadShapeFields(const RecordFields& f, DPaper& paper, const ShapeOffsets& at) {
  auto shape = std::make_unique<Shape>(&paper);
  shape->printable = f.Flag(0);
  shape->x = f.Int(4);
  shape->y = f.Int(8);
  shape->width = f.Int(12);
  shape->height = f.Int(16);
  shape->angle = f.Int(at.angle);
  shape->strokeWidth = f.Int(at.strokeWidth);
  shape->strokeColor = f.Int(28);
  shape->fillColor = f.Int(32);
  shape->dashStyle = f.Int(36);
  return shape;
}

// The ellipse and the diamond keep the angle at 20 and the stroke width at 24.
template <typename Shape>
std::unique_ptr<DElement> ReadShape(const lfx::ElementFrame& frame, DrawingReadTarget& target) {
  return ReadShapeFields<Shape>(RecordFields(frame.record), target.paper, {20, 24});
}

// Offset 24 holds the corner radius here, where the ellipse has its stroke width; hence the stroke
// width at 20 and the angle at 40.
std::unique_ptr<DElement> ReadBox(const lfx::ElementFrame& frame, DrawingReadTarget& target) {
  const RecordFields f(frame.record);
  auto box = ReadShapeFields<DBox>(f, target.paper, {40, 20});
  box->cornerRadius = f.Int(24);
  return box;
}

// Laid out like the box, with the triangle type in the place of the corner radius.
std::unique_ptr<DElement> ReadTriangle(const lfx::ElementFrame& frame, DrawingReadTarget& target) {
  const RecordFields f(frame.record);
  auto triangle = ReadShapeFields<DTriangle>(f, target.paper, {40, 20});
  triangle->triangleType = f.Int(24);
  return triangle;
}

// A line does not go through ReadShapeFields: offsets 12 and 16 are its second end point and not a
// size, and without a fill colour its dash style moves up from 36 to 32.
std::unique_ptr<DElement> ReadLine(const lfx::ElementFrame& frame, DrawingReadTarget& target) {
  const RecordFields f(frame.record);
  auto line = std::make_unique<DLine>(&target.paper);
  line->printable = f.Flag(0);
  line->x = f.Int(4);
  line->y = f.Int(8);
  line->x2 = f.Int(12);
  line->y2 = f.Int(16);
  line->strokeWidth = f.Int(24);
  line->strokeColor = f.Int(28);
  line->dashStyle = f.Int(32);
  return line;
}

// No width or height is read from the record; the extents come as one height per row and one width
// per column, from arrays that follow the frame's counts.
std::unique_ptr<DElement> ReadTable(const lfx::ElementFrame& frame, DrawingReadTarget& target) {
  const RecordFields f(frame.record);
  auto table = std::make_unique<DTable>(&target.paper);
  table->printable = f.Flag(0);
  table->x = f.Int(4);
  table->y = f.Int(8);
  table->angle = f.Int(12);
  table->strokeWidth = f.Int(24);
  table->strokeColor = f.Int(28);
  table->fillColor = f.Int(32);
  table->dashStyle = f.Int(36);
  // The framing holds every array the counts ask for.
  table->Resize(frame.rows, frame.columns);
  // The loops take their bounds from the table's own vectors, so they have to come after Resize.
  for (size_t i = 0; i < table->rowHeights.size(); ++i)
    table->rowHeights[i] = ReadInt32Le(frame.rowHeights.data + i * lfx::kTableSizeBytes);
  for (size_t j = 0; j < table->columnWidths.size(); ++j)
    table->columnWidths[j] = ReadInt32Le(frame.columnWidths.data + j * lfx::kTableSizeBytes);
  // Runs on across the rows, as the cells are stored row by row: in a table of 3 columns, row 1,
  // column 2 is cell 1 * 3 + 2 = 5.
  size_t cell = 0;
  for (auto& row : table->cells)
    for (DTableCell& c : row) {
      const uint8_t* bytes = frame.cells.data + cell++ * lfx::kTableCellBytes;
      // A cell's bottom line is its first 32-bit value and its right line the second, 4 bytes on.
      c.bottomLine = ReadInt32Le(bytes);
      c.rightLine = ReadInt32Le(bytes + 4);
    }
  return table;
}

std::unique_ptr<DElement> ReadImage(const lfx::ElementFrame& frame, DrawingReadTarget& target) {
  const RecordFields f(frame.record);
  DrawingBitmaps& bitmaps = target.store.bitmaps;
  auto image = std::make_unique<DImage>(&target.paper);
  image->printable = f.Flag(0);
  image->x = f.Int(4);
  image->y = f.Int(8);
  image->width = f.Int(12);
  image->height = f.Int(16);
  image->angle = f.Int(20);
  image->dataSource = f.Text(28);
  image->binarize = f.Int(80) != 0;
  image->threshold = f.Int(84);
  image->ratio = f.Int(88);
  image->keepRatio = f.Flag(92);
  const lfx::ByteSpan& picture = frame.tails[0];
  // An empty or undecodable picture does not drop the element: it is returned with its place and
  // data source, only without a bitmap from the template.
  if (!picture.empty()) {
    kest::gfx::Bitmap decoded = kest::gfx::DecodeImage(std::string_view(picture.chars(), picture.size));
    if (!decoded.IsNull()) {
      // Applied to the decoded pixels before they are stored, so the bitmap the element points to
      // is already binarized.
      if (image->binarize) BinarizeBitmap(decoded, image->threshold);
      // Each bitmap has its own allocation, so the pointer the element takes stays valid while the
      // list grows. The store owns it, and so must outlive the element.
      bitmaps.push_back(std::make_unique<kest::gfx::Bitmap>(std::move(decoded)));
      image->bitmap = bitmaps.back().get();
    }
  }
  return image;
}

using RecordReader = std::unique_ptr<DElement> (*)(const lfx::ElementFrame& frame, DrawingReadTarget& target);

// A record reader that needs only the paper.
template <auto Read>
std::unique_ptr<DElement> WithPaper(const lfx::ElementFrame& frame, DrawingReadTarget& target) {
  // Read is a template argument, so each instance is a plain function that fits RecordReader and
  // can stand in the constexpr table.
  return Read(frame, target.paper);
}

// A record reader that also keeps figures.
template <auto Read>
std::unique_ptr<DElement> WithPaths(const lfx::ElementFrame& frame, DrawingReadTarget& target) {
  return Read(frame, target.paper, target.store.paths);
}

// Pairs a record code with its reader. A new element class needs an entry in kReaders, or its
// records give no element.
struct ReaderEntry {
  int32_t code;
  RecordReader read;
};

// One entry per element class the drawing model has.
constexpr ReaderEntry kReaders[] = {
    {lfx::kCodeLine, ReadLine},
    {lfx::kCodeEllipse, ReadShape<DEllipse>},
    {lfx::kCodeRectangle, ReadBox},
    {lfx::kCodeDiamond, ReadShape<DDiamond>},
    {lfx::kCodeTable, ReadTable},
    {lfx::kCodeImage, ReadImage},
    {lfx::kCodeTriangle, ReadTriangle},
    {lfx::kCodeText, ReadTextElement},
    {lfx::kCodeBarcode, ReadBarcodeElement},
    {lfx::kCodeBarcode2D, ReadBarcode2DElement},
    {lfx::kCodePath, WithPaths<ReadPathRecord>},
    {lfx::kCodeWordArt, WithPaper<ReadWordArtRecord>},
    {lfx::kCodeDataGrid, WithPaper<ReadDataGridRecord>},
    {lfx::kCodeNutritionFacts, WithPaper<ReadNutritionFactsRecord>},
    {lfx::kCodeTextGrid, WithPaper<ReadLabelGridRecord>},
    {lfx::kCodeBarcodeGrid, WithPaper<ReadBarcodeGridRecord>},
    {lfx::kCodeBarcode2DGrid, WithPaper<ReadBarcode2DGridRecord>},
};

}  // namespace

// The first entry with the frame's code decides, so a code should stand in the table once. Null
// means that no entry has the code, and the caller passes over the record.
std::unique_ptr<DElement> ReadDrawingElement(const lfx::ElementFrame& frame, DrawingReadTarget& target) {
  for (const ReaderEntry& entry : kReaders)
    if (entry.code == frame.code) return entry.read(frame, target);
  return nullptr;
}

}  // namespace orvane
