#pragma once
// Drawing elements from their template records, framed inside the template bytes by the loader's
// bounded framing (engine/lfx/lfx_frame.h). Field offsets of each record:
//   line (code 1): 0 printable, 4 x, 8 y, 12 x2, 16 y2, 24 stroke width, 28 colour, 32 dash style.
//   ellipse (2), diamond (4): 0 printable, 4 x, 8 y, 12 width, 16 height, 20 angle, 24 stroke width,
//     28 stroke colour, 32 fill colour, 36 dash style.
//   rectangle (3): as the ellipse but 20 stroke width, 24 corner radius, 40 angle.
//   triangle (14): as the ellipse but 20 stroke width, 24 triangle type, 40 angle.
//   table (5): 0 printable, 4 x, 8 y, 12 angle, 16 rows, 20 columns, 24 stroke width, 28 stroke colour,
//     32 fill colour, 36 dash style; then the row heights, column widths and 12-byte cells.
//   image (6): 0 printable, 4 x, 8 y, 12 width, 16 height, 20 angle, 24 picture length, 28 data source,
//     80 binarize, 84 threshold, 88 ratio, 92 keep proportions; the picture bytes follow.
//   text (21): see ReadTextRecord.
//   barcode (22), 2D symbol (23): see ReadBarcodeRecord and ReadBarcode2DRecord.
//   path (10), word art (24): see ReadPathRecord and ReadWordArtRecord.
//   data grid (25), nutrition facts (26): see ReadDataGridRecord and ReadNutritionFactsRecord.
//   text grid (27), barcode grid (28), 2D grid (29): see ReadLabelGridRecord and the two after it.
// ReadDrawingElement dispatches by code through one table (element_records.cpp), a line a kind.

#include <json/value.h>

#include <memory>
#include <vector>

#include "engine/lfx/lfx_frame.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/path.h"

namespace orvane {

class DBarcode;
class DBarcode2D;
class DBarcode2DGrid;
class DBarcodeGrid;
class DElement;
class DGrid;
class DLabel;
class DLabelGrid;
class DNutritionFacts;
class DPaper;
class DPath;
class DWordArt;

// Bitmaps and figures the elements point to, owned by the caller.
using DrawingBitmaps = std::vector<std::unique_ptr<kest::gfx::Bitmap>>;
using DrawingPaths = std::vector<std::unique_ptr<kest::gfx::Path>>;
struct DrawingStore {
  DrawingBitmaps bitmaps;
  DrawingPaths paths;
};

// What the element readers build into and read with.
struct DrawingReadTarget {
  DPaper& paper;
  DrawingStore& store;
  // The default texts of the data sources (and the page seeds) that text, barcode and 2D-symbol
  // formats are evaluated against when the element is read.
  const Json::Value& defaults;
};

// The element of a record of any kind the drawing model draws, as the template reader hands it over;
// null for any other code and for a record the kind's reader skips. Decoded pictures and logos go
// into the store's bitmaps (pictures turned black and white when the record asks), path figures into
// its paths. Texts, barcodes and 2D symbols with a format show its evaluation against the defaults
// (with the data-source names it uses); texts are laid out once.
std::unique_ptr<DElement> ReadDrawingElement(const lfx::ElementFrame& frame, DrawingReadTarget& target);

// A text record: byte 3 (0 multi-line) chooses the class; the flags (1 inverted, 2 auto size,
// 4 fill box, 5 flow-bound, 6 form input, 7 shrink, 8 keyword, 9 format type, 10 input kind,
// 11 squeeze), the box (12-24), angle 28, colours 32 and 36, alignments 40 and 44, line spacing 48,
// wrap width 52, font block 56 and the data source (148) are copied; the default text becomes text
// and default text, the format block the format (with its type); with a data source, the flow
// fields (198, 248) when flow-bound and the input options (with their kind).
std::unique_ptr<DLabel> ReadTextRecord(const lfx::ElementFrame& frame, DPaper& paper);
// The text record with its format evaluated against the defaults and the text laid out (mode 1).
std::unique_ptr<DElement> ReadTextElement(const lfx::ElementFrame& frame, DrawingReadTarget& target);

// A barcode record (568 bytes): flags 0 printable, 1 check digit, 2 start/stop shown, 4 flow-bound,
// 5 form input, 6 keyword, 7 fixed size, 8 text position, 9 text alignment, 10 format type; 12 x,
// 16 y, 20 width, 24 height, 28 module width (dots), 32 bar height, 36 guard extension, 40 text
// offset, 44 text gap, 48 angle, 52 colour, 56 background, 60 margin, float 64 wide ratio, 68 font
// block; names of 50 bytes at 160 symbology, 210 data source, 260 flow id, 310 flow source. The
// content block becomes text, display text and default text, the format block the format (with its
// type). Null without content. The symbol is built once; a caller that evaluates the format sets the
// texts it gives (SetText) and the data-source names.
std::unique_ptr<DBarcode> ReadBarcodeRecord(const lfx::ElementFrame& frame, DPaper& paper);
// A 2D symbol record (576 bytes): flags 0 printable, 2 grow version, 3 flow-bound, 4 form input,
// 5 keyword, 6 text position, 7 text alignment, 8 fixed size, 9 format type; 12 x, 16 y, 20 width,
// 24 height, 28 angle, 32 module width, 36 module height (dots), 40 text offset, 44 text gap,
// 48 colour, 52 background, 56 margin, 60 QR level, 64 QR version, 68 QR mask, 72 font block,
// 376 PDF 417 level, 380 columns, 384 rows; names at 164 symbology, 214 data source, 264 flow id,
// 314 flow source. Blocks as for the barcode, then the logo picture, decoded into bitmaps.
std::unique_ptr<DBarcode2D> ReadBarcode2DRecord(const lfx::ElementFrame& frame, DPaper& paper,
                                                DrawingBitmaps& bitmaps);
// The two symbol records with their formats evaluated against the defaults.
std::unique_ptr<DElement> ReadBarcodeElement(const lfx::ElementFrame& frame, DrawingReadTarget& target);
std::unique_ptr<DElement> ReadBarcode2DElement(const lfx::ElementFrame& frame, DrawingReadTarget& target);

// A path record (56 bytes and 12-byte points): 0 printable, 4 x, 8 y, 12 width, 16 height, 20 angle,
// 24 fill colour, 32 point count; each point a type byte and floats x at 4, y at 8. The figure goes
// into paths. Null without points.
std::unique_ptr<DPath> ReadPathRecord(const lfx::ElementFrame& frame, DPaper& paper, DrawingPaths& paths);
// A word-art record (336 bytes): 0 printable, 1 outline only, 4 shape, 8 x, 12 y, 16 width,
// 20 height, 24 angle, 28 colour, 32 arc step, 36 outline width, 40 font block; the text block.
std::unique_ptr<DWordArt> ReadWordArtRecord(const lfx::ElementFrame& frame, DPaper& paper);

// A data grid record (396 bytes): 0 printable, bytes 1 table paging, 2 no header, 3 no lines, 4 root
// object; 8 x, 12 y, 16 width, 20 row height, 24 rows fit the data, 28 row count, 32 stroke width,
// 36 dash style, 40 stroke colour, 48 font block, 140 data source (to its NUL); the column JSON.
std::unique_ptr<DGrid> ReadDataGridRecord(const lfx::ElementFrame& frame, DPaper& paper);
// A nutrition-facts record (396 bytes): 0 printable, bytes 1 root object, 2 thin lines, 3 column
// lines; 4 x, 8 y, 12 width, 16 height, 20 corner radius, 24 stroke width, 28 dash style, 32 stroke
// colour, 40 font block, 132 data source (to its NUL), 196 font scale (when above 0); the header,
// column and rows JSON, each loaded when present.
std::unique_ptr<DNutritionFacts> ReadNutritionFactsRecord(const lfx::ElementFrame& frame, DPaper& paper);

// The repeated grids: bytes 0 printable, 1 no lines, 2 all cells, 3 root object; the box, counts,
// fill order, lines, colours, alignment and inset as consecutive int32 (text grid from 4, the
// barcode grids from 12); the default text and format blocks. Text grid (464 bytes): 56 fit mode,
// 60 format type, 64 font, 156 data source, 206 member. Barcode grid (548): 4 check digit, 5 start/
// stop, 7 format type, 8 fixed size, 9 and 10 text position and alignment, 64 and 68 fixed size,
// 72 module width, 76 bar height, 80 guard, 84 text offset, 88 text gap, float 92 wide ratio, 96
// font, 188 symbology, 238 data source, 288 member. 2D grid (568): 4 grow version, 6 format type,
// 7 fixed size, 8 and 9 text position and alignment, 64 and 68 fixed size, 72 and 76 module sizes,
// 80 text offset, 84 text gap, 88-96 QR level, version, mask, 100-108 PDF 417 level, columns, rows,
// 112 font, 204 symbology, 254 data source, 304 member.
std::unique_ptr<DLabelGrid> ReadLabelGridRecord(const lfx::ElementFrame& frame, DPaper& paper);
std::unique_ptr<DBarcodeGrid> ReadBarcodeGridRecord(const lfx::ElementFrame& frame, DPaper& paper);
std::unique_ptr<DBarcode2DGrid> ReadBarcode2DGridRecord(const lfx::ElementFrame& frame, DPaper& paper);

}  // namespace orvane
