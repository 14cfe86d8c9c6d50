#pragma once
// Writes LFX template bytes field by field for tests: the page record, the blocks after it,
// the element index and element records of every kind with their variable parts.
//
//   kest::test::LfxTemplate t;                       // version 9, 203 dpi, one 50 x 30 mm cell
//   t.Dpi(300).Language("ZPL");
//   t.Add(kest::test::LfxRecord::Make(21).Box(100, 200, 3000, 500).DataSource("name")
//             .Tails({"fixed text", "{\"rules\":1}"}));
//   std::vector<uint8_t> bytes = t.Build();
//
// Lengths are in 0.01 mm as the format stores them. Records follow the index in the order they
// were added; the override setters write inconsistent fields for damaged-file tests.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kest::test {

// Element record codes of the format.
namespace lfx_code {
constexpr int32_t kLine = 1, kEllipse = 2, kRectangle = 3, kDiamond = 4, kTable = 5, kImage = 6,
                  kPath = 10, kTriangle = 14, kText = 21, kBarcode = 22, kBarcode2D = 23,
                  kWordArt = 24, kDataGrid = 25, kNutritionFacts = 26, kTextGrid = 27,
                  kBarcodeGrid = 28, kBarcode2DGrid = 29;
}

// The 92-byte font block (LOGFONTW layout; height in 0.01 mm).
struct LfxFont {
  int32_t height = 350;
  int32_t width = 0;
  int32_t escapement = 0;
  int32_t orientation = 0;
  int32_t weight = 400;
  uint8_t italic = 0, underline = 0, strikeOut = 0, charSet = 1;
  uint8_t outPrecision = 0, clipPrecision = 0, quality = 0, pitchAndFamily = 0;
  std::u16string face = u"Arial";
};

struct LfxTableCell {
  int32_t bottomBorder = 1;
  int32_t rightBorder = 1;
  uint8_t kept = 0;
};

struct LfxPathPoint {
  uint8_t type;  // GDI+ path point type with its close flag
  float x;
  float y;
};

// Little-endian field writer over a growing byte vector.
class LfxBytesWriter {
 public:
  explicit LfxBytesWriter(size_t size = 0) : bytes_(size, 0) {}
  void U8(size_t offset, uint8_t v);
  void I32(size_t offset, int32_t v);
  void F32(size_t offset, float v);
  // UTF-8 text NUL-padded into a field; a text as long as the field fills it without a NUL.
  void Text(size_t offset, std::string_view utf8, size_t fieldSize = 50);
  void Raw(size_t offset, std::string_view bytes);
  void Font(size_t offset, const LfxFont& font);
  void Append(std::string_view bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
  void AppendI32(int32_t v);
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t>& bytes() { return bytes_; }

 private:
  void Fit(size_t end);
  std::vector<uint8_t> bytes_;
};

// One element record: the fixed bytes of its code, then its tails, arrays or points.
class LfxRecord {
 public:
  // The record size of a listed code (enabled set), or `size` bytes for any other code.
  static LfxRecord Make(int32_t code, size_t size = 0);
  static size_t RecordSize(int32_t code);  // 0 for an unlisted code

  int32_t code() const { return code_; }
  std::vector<uint8_t> Bytes() const;

  // Raw fields of the fixed record.
  LfxRecord& U8(size_t offset, uint8_t v) { head_.U8(offset, v); return *this; }
  LfxRecord& I32(size_t offset, int32_t v) { head_.I32(offset, v); return *this; }
  LfxRecord& F32(size_t offset, float v) { head_.F32(offset, v); return *this; }
  LfxRecord& Text(size_t offset, std::string_view utf8, size_t fieldSize = 50) {
    head_.Text(offset, utf8, fieldSize);
    return *this;
  }
  LfxRecord& Font(size_t offset, const LfxFont& font) { head_.Font(offset, font); return *this; }

  // Common fields, at their offsets for this record's code.
  LfxRecord& Enabled(bool on) { return U8(0, on ? 1 : 0); }
  LfxRecord& Box(int32_t x, int32_t y, int32_t width, int32_t height);
  LfxRecord& Rotation(int32_t degrees);
  LfxRecord& Font(const LfxFont& font);
  LfxRecord& DataSource(std::string_view name);  // text, barcodes, grids, image
  LfxRecord& KeyField(bool on);                  // text, 1D and 2D barcode
  LfxRecord& Flow(std::string_view flowId);      // sets the flow flag and the identifier
  LfxRecord& Symbology(std::string_view name);   // 1D, 2D and the two barcode grids

  // Variable parts. Tails: each length goes into the code's length field, bytes follow in order;
  // an empty tail writes length 0.
  LfxRecord& Tails(const std::vector<std::string>& tails);
  LfxRecord& ImageBytes(std::string_view bytes);
  LfxRecord& Table(const std::vector<int32_t>& rowHeights, const std::vector<int32_t>& columnWidths,
                   const std::vector<LfxTableCell>& cells);
  LfxRecord& Points(const std::vector<LfxPathPoint>& points);
  // Overrides written after the parts, for damaged records.
  LfxRecord& TailLength(int tail, int32_t length);
  LfxRecord& TableCounts(int32_t rows, int32_t columns);
  LfxRecord& PointCount(int32_t count);
  LfxRecord& AppendRaw(std::string_view bytes) { extra_.Append(bytes); return *this; }

  // Offsets of fields in this record's code (for tests that poke single fields).
  static int32_t TailLengthOffset(int32_t code, int tail);  // -1 when the code has no such tail
  static int32_t DataSourceOffset(int32_t code);            // -1 when the code has none

 private:
  LfxRecord(int32_t code, size_t size) : code_(code), head_(size) {}
  int32_t code_;
  LfxBytesWriter head_;
  LfxBytesWriter extra_;
};

// A whole template.
class LfxTemplate {
 public:
  LfxTemplate();

  LfxTemplate& Version(int32_t version) { version_ = version; return *this; }
  LfxTemplate& HeaderByte3(uint8_t v) { headerByte3_ = v; return *this; }
  LfxTemplate& Magic(std::string_view threeBytes) { magic_ = threeBytes; return *this; }

  // Page record fields.
  LfxTemplate& PageI32(size_t offset, int32_t v) { page_.I32(offset, v); return *this; }
  LfxTemplate& PageText(size_t offset, std::string_view utf8) { page_.Text(offset, utf8); return *this; }
  LfxTemplate& Margins(int32_t left, int32_t top, int32_t right, int32_t bottom);
  LfxTemplate& Cell(int32_t width, int32_t height);
  LfxTemplate& Sheet(int32_t rows, int32_t columns);
  LfxTemplate& Gaps(int32_t rowGap, int32_t columnGap);
  LfxTemplate& Dpi(int32_t templateDpi) { return PageI32(40, templateDpi); }
  LfxTemplate& Background(int32_t colorref) { return PageI32(44, colorref); }
  LfxTemplate& CornerRadius(int32_t radius) { return PageI32(48, radius); }
  LfxTemplate& Rotation(int32_t degrees) { return PageI32(56, degrees); }
  LfxTemplate& Name(std::string_view utf8) { return PageText(60, utf8); }
  LfxTemplate& Language(std::string_view utf8) { return PageText(110, utf8); }
  LfxTemplate& PrintOffset(int32_t x, int32_t y);

  // Blocks after the page record.
  LfxTemplate& Reserved(std::string_view bytes) { reserved_ = bytes; return *this; }
  LfxTemplate& Rfid(std::string_view json) { rfid_ = json; return *this; }

  // An index entry for a record placed after the index; returns the record's number.
  int Add(const LfxRecord& record);
  // An index entry with any code and file offset, pointing at nothing the builder places.
  LfxTemplate& AddRawEntry(int32_t code, int32_t offset);
  // `times` more index entries naming a record added before, with its code.
  LfxTemplate& ListAgain(int record, int times = 1);

  // Overrides of the fields the builder computes.
  LfxTemplate& TotalLength(int32_t v) { totalLength_ = v; return *this; }
  LfxTemplate& ElementCount(int32_t v) { elementCount_ = v; return *this; }
  LfxTemplate& ReservedLength(int32_t v) { reservedLength_ = v; return *this; }
  LfxTemplate& RfidLength(int32_t v) { rfidLength_ = v; return *this; }

  std::vector<uint8_t> Build() const;
  // Where things land in the built file.
  int32_t IndexOffset() const;
  int32_t RecordOffset(int record) const;

 private:
  struct Entry {
    int32_t code;
    int record;      // -1 for a raw entry
    int32_t offset;  // raw entries
  };
  std::string magic_ = "LFX";
  uint8_t headerByte3_ = 0;
  int32_t version_ = 9;
  LfxBytesWriter page_;
  std::string reserved_;
  std::string rfid_;
  std::vector<Entry> entries_;
  std::vector<std::vector<uint8_t>> records_;
  std::optional<int32_t> totalLength_, elementCount_, reservedLength_, rfidLength_;
};

}  // namespace kest::test
