// The data-bound records: data grid (25), nutrition facts (26) and the repeated grids (27-29).

#include "designview/grid/d_barcode_grid.h"
#include "designview/grid/d_label_grid.h"
#include "designview/reader/element_records.h"
#include "designview/reader/record_fields.h"
#include "designview/table/d_grid.h"
#include "designview/table/d_nutrition_facts.h"

namespace orvane {

namespace {

// Where a repeated grid keeps the fields every kind has.
struct CellGridOffsets {
  // Only the first offset is stored because the thirteen values follow each other in the order
  // above. With box 12, rows (entry 4) is at 12 + 16 = 28 and inset (entry 12) at 60, so the block
  // fills bytes 12 to 63.
  size_t box;  // x, y, width, height, rows, columns, column-major, line width, dash style, line colour,
               // text colour, alignment, inset: consecutive int32
  size_t dataSource, member;
};

// The shared fields and the default text and format blocks; the format type only with a format.
void ReadCellGrid(const lfx::ElementFrame& frame, const RecordFields& f, const CellGridOffsets& at,
                  int32_t formatType, DCellGrid& grid) {
  // The index is the value's place in the order CellGridOffsets gives for box, so these numbers
  // and that list must change together.
  const auto field = [&](size_t i) { return f.Int(at.box + 4 * i); };
  grid.printable = f.Flag(0);
  grid.hideLines = f.Flag(1);
  grid.allCells = f.Flag(2);
  grid.addRootObject = f.Flag(3);
  grid.x = field(0);
  grid.y = field(1);
  grid.width = field(2);
  grid.height = field(3);
  grid.rows = field(4);
  grid.columns = field(5);
  grid.columnMajor = field(6);
  grid.lineWidth = field(7);
  grid.dashStyle = field(8);
  grid.lineColor = field(9);
  grid.textColor = field(10);
  grid.cellAlign = field(11);
  grid.inset = field(12);
  grid.dataSource = f.Text(at.dataSource);
  grid.member = f.Text(at.member);
  // Assigned even when the block is absent, which gives an empty default text. The format below
  // differs: without its block, format and formatType keep what the grid was constructed with.
  grid.defaultText = BlockText(frame.tails[0]);
  if (!frame.tails[1].empty()) {
    grid.format = BlockText(frame.tails[1]);
    grid.formatType = formatType;
  }
}

// The fixed symbol size at 64 and 68 of both symbol grids.
void ReadFixedSize(const RecordFields& f, size_t fixedFlag, DSymbolGrid& grid) {
  // Only the flag's place differs between the two symbol grids (byte 8 for barcodes, byte 7 for 2D
  // symbols), so it is a parameter while the two sizes are fixed. The sizes are copied even when
  // the flag is off.
  grid.fixedSize = f.Flag(fixedFlag);
  grid.fixedWidth = f.Int(64);
  grid.fixedHeight = f.Int(68);
}

}  // namespace

// Fills a grid constructed on the paper and returns it in every case: a field beyond a short
// record reads as zero or empty, and there is no null result to signal that.
std::unique_ptr<DGrid> ReadDataGridRecord(const lfx::ElementFrame& frame, DPaper& paper) {
  const RecordFields f(frame.record);
  auto grid = std::make_unique<DGrid>(&paper);
  grid->printable = f.Flag(0);
  // These four bytes are handed over as signed numbers, not through Flag, so 255 is passed on as
  // -1 rather than as true.
  grid->tablePaging = static_cast<int8_t>(f.Byte(1));
  grid->hideHeader = static_cast<int8_t>(f.Byte(2));
  grid->hideLines = static_cast<int8_t>(f.Byte(3));
  grid->addRootObject = static_cast<int8_t>(f.Byte(4));
  grid->x = f.Int(8);
  grid->y = f.Int(12);
  grid->width = f.Int(16);
  grid->rowHeight = f.Int(20);
  grid->fitRowsToData = f.Int(24);
  grid->rowCount = f.Int(28);
  grid->strokeWidth = f.Int(32);
  grid->dashStyle = f.Int(36);
  grid->strokeColor = f.Int(40);
  // The font set at construction is the fallback, so it stays when the record ends before the font
  // block.
  grid->font = f.Font(48, grid->font);
  grid->dataSource = f.TextToEnd(140);
  const lfx::ByteSpan& json = frame.tails[0];
  // The column JSON goes over with its length. Without the block nothing is loaded and the columns
  // stay as constructed.
  if (!json.empty()) grid->LoadColumns(json.chars(), json.size);
  return grid;
}

// Copies the fixed fields first, then loads up to three JSON blocks, each independent of the
// others. Like the data grid reader, it returns a panel even when all the blocks are absent.
std::unique_ptr<DNutritionFacts> ReadNutritionFactsRecord(const lfx::ElementFrame& frame, DPaper& paper) {
  const RecordFields f(frame.record);
  auto panel = std::make_unique<DNutritionFacts>(&paper);
  panel->printable = f.Flag(0);
  panel->addRootObject = f.Flag(1);
  panel->thinLines = f.Flag(2);
  panel->columnLines = f.Flag(3);
  panel->x = f.Int(4);
  panel->y = f.Int(8);
  panel->width = f.Int(12);
  panel->height = f.Int(16);
  panel->cornerRadius = f.Int(20);
  panel->strokeWidth = f.Int(24);
  panel->dashStyle = f.Int(28);
  panel->strokeColor = f.Int(32);
  panel->font = f.Font(40, panel->font);
  panel->dataSource = f.TextToEnd(132);
  // Zero also stands for a field past the record's end, so both a zero and a short record keep the
  // constructed scale. A negative value is ignored in the same way.
  if (f.Int(196) > 0) panel->fontScale = f.Int(196);
  const auto& tails = frame.tails;
  if (!tails[0].empty()) panel->LoadHeader(tails[0].chars(), tails[0].size);
  if (!tails[1].empty()) panel->LoadColumns(tails[1].chars(), tails[1].size);
  if (!tails[2].empty()) panel->LoadRows(tails[2].chars(), tails[2].size);
  return panel;
}

// The text grid has no symbol flags, so its box starts right after the four shared flag bytes and
// ends at byte 55, directly before the fit mode at 56.
std::unique_ptr<DLabelGrid> ReadLabelGridRecord(const lfx::ElementFrame& frame, DPaper& paper) {
  const RecordFields f(frame.record);
  auto grid = std::make_unique<DLabelGrid>(&paper);
  // The format type is read here because its place and width vary by kind: an int32 at 60 for
  // texts, a single byte for the two symbol grids. ReadCellGrid uses it only when a format block
  // exists.
  ReadCellGrid(frame, f, {4, 156, 206}, f.Int(60), *grid);
  grid->fitMode = f.Int(56);
  grid->font = f.Font(64, grid->font);
  return grid;
}

// Bytes 4 to 10 hold symbol settings, which is why the box starts at 12. It ends at 63, and the
// fixed size at 64 follows it.
std::unique_ptr<DBarcodeGrid> ReadBarcodeGridRecord(const lfx::ElementFrame& frame, DPaper& paper) {
  const RecordFields f(frame.record);
  auto grid = std::make_unique<DBarcodeGrid>(&paper);
  // The names are 50-byte fields back to back: symbology 188, data source 238, member 288.
  ReadCellGrid(frame, f, {12, 238, 288}, f.Byte(7), *grid);
  ReadFixedSize(f, 8, *grid);
  grid->checkDigit = f.Flag(4);
  grid->showStartStop = f.Flag(5);
  grid->textPosition = f.Byte(9);
  grid->textAlign = f.Byte(10);
  grid->moduleWidth = f.Int(72);
  grid->barHeight = f.Int(76);
  grid->guardExtension = f.Int(80);
  grid->textOffset = f.Int(84);
  grid->textGap = f.Int(88);
  grid->wideRatio = f.Float(92);
  grid->font = f.Font(96, grid->font);
  grid->symbology = f.Text(188);
  return grid;
}

// Shares the box place and fixed size offsets with the barcode grid, but the format type, fixed
// size, text position and text alignment bytes each sit one lower, so the flag offsets cannot be
// copied between the two readers.
std::unique_ptr<DBarcode2DGrid> ReadBarcode2DGridRecord(const lfx::ElementFrame& frame, DPaper& paper) {
  const RecordFields f(frame.record);
  auto grid = std::make_unique<DBarcode2DGrid>(&paper);
  ReadCellGrid(frame, f, {12, 254, 304}, f.Byte(6), *grid);
  ReadFixedSize(f, 7, *grid);
  grid->growVersion = f.Flag(4);
  grid->textPosition = f.Byte(8);
  grid->textAlign = f.Byte(9);
  grid->moduleWidth = f.Int(72);
  grid->moduleHeight = f.Int(76);
  grid->textOffset = f.Int(80);
  grid->textGap = f.Int(84);
  grid->qrLevel = f.Int(88);
  grid->qrVersion = f.Int(92);
  grid->qrMask = f.Int(96);
  grid->pdf417Level = f.Int(100);
  grid->pdf417Columns = f.Int(104);
  grid->pdf417Rows = f.Int(108);
  grid->font = f.Font(112, grid->font);
  grid->symbology = f.Text(204);
  return grid;
}

}  // namespace orvane
