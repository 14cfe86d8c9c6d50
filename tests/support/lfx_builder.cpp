/*
 * Assembles template files in memory, little-endian and at fixed offsets. An LfxRecord writes
 * fixed fields into head_ and variable parts into extra_, looking up the offsets for its code in
 * kCodes. LfxTemplate collects finished record bytes and index entries, and Build joins header,
 * page, blocks, index and records. Lengths, counts and offsets are worked out in Build, so blocks
 * and records may be added in any order before it.
 */
#include "tests/support/lfx_builder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kest::test {

namespace {

// Byte offsets within one code's fixed record, apart from code, size and tailCount. Only the first
// tailCount slots of tails are meaningful; the rest are zero rather than -1, so check the count
// before using one.
struct CodeFields {
  int32_t code;
  int32_t size;
  int32_t box;         // x of x, y, width, height; -1: none
  int32_t rotation;    // -1: none
  int32_t font;        // -1: none
  int32_t dataSource;  // -1: none
  int32_t keyFlag;     // -1: none
  int32_t flowFlag;
  int32_t flowId;
  int32_t symbology;   // -1: none
  int tailCount;
  int32_t tails[3];
};

// Neighbouring columns must agree: in kText the 92-byte font at 56 ends at 148, where the 50-byte
// data source starts, and that ends at 198, the flow identifier.
constexpr CodeFields kCodes[] = {
    {lfx_code::kLine, 56, -1, -1, -1, -1, -1, -1, -1, -1, 0, {}},
    {lfx_code::kEllipse, 60, 4, 20, -1, -1, -1, -1, -1, -1, 0, {}},
    {lfx_code::kRectangle, 60, 4, 40, -1, -1, -1, -1, -1, -1, 0, {}},
    {lfx_code::kDiamond, 60, 4, 20, -1, -1, -1, -1, -1, -1, 0, {}},
    {lfx_code::kTable, 60, 4, 12, -1, -1, -1, -1, -1, -1, 0, {}},
    {lfx_code::kImage, 100, 4, 20, -1, 28, -1, -1, -1, -1, 1, {24}},
    {lfx_code::kPath, 56, 4, 20, -1, -1, -1, -1, -1, -1, 0, {}},
    {lfx_code::kTriangle, 64, 4, 40, -1, -1, -1, -1, -1, -1, 0, {}},
    {lfx_code::kText, 512, 12, 28, 56, 148, 8, 5, 198, -1, 3, {300, 304, 308}},
    {lfx_code::kBarcode, 568, 12, 48, 68, 210, 6, 4, 260, 160, 2, {360, 364}},
    {lfx_code::kBarcode2D, 576, 12, 28, 72, 214, 5, 3, 264, 164, 3, {364, 368, 372}},
    {lfx_code::kWordArt, 336, 8, 24, 40, -1, -1, -1, -1, -1, 1, {132}},
    {lfx_code::kDataGrid, 396, 8, -1, 48, 140, -1, -1, -1, -1, 1, {192}},
    {lfx_code::kNutritionFacts, 396, 4, -1, 40, 132, -1, -1, -1, -1, 3, {184, 188, 192}},
    {lfx_code::kTextGrid, 464, 4, -1, 64, 156, -1, -1, -1, -1, 2, {256, 260}},
    {lfx_code::kBarcodeGrid, 548, 12, -1, 96, 238, -1, -1, -1, 188, 2, {340, 344}},
    {lfx_code::kBarcode2DGrid, 568, 12, -1, 112, 254, -1, -1, -1, 204, 2, {356, 360}},
};

const CodeFields* Find(int32_t code) {
  for (const CodeFields& c : kCodes)
    if (c.code == code) return &c;
  return nullptr;
}

// The field offset of a listed code; a test that asks for a field its code lacks is wrong.
int32_t Require(int32_t code, int32_t CodeFields::*field) {
  const CodeFields* c = Find(code);
  if (c == nullptr || c->*field < 0) std::abort();
  return c->*field;
}

}  // namespace

// ---- LfxBytesWriter

void LfxBytesWriter::Fit(size_t end) {
  // Only ever grows, filling with zeros. A write past the end therefore lengthens the data: an I32
  // at 10 in an empty writer leaves 14 bytes.
  if (bytes_.size() < end) bytes_.resize(end, 0);
}

void LfxBytesWriter::U8(size_t offset, uint8_t v) {
  Fit(offset + 1);
  bytes_[offset] = v;
}

void LfxBytesWriter::I32(size_t offset, int32_t v) {
  Fit(offset + 4);
  // Shifts an unsigned copy, lowest byte first: 0x01020304 is stored as 04 03 02 01, and -1 as
  // four FF bytes.
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<uint8_t>(u >> (8 * i));
}

void LfxBytesWriter::F32(size_t offset, float v) {
  uint32_t u;
  // Copies the bit pattern instead of converting the value: 1.0f is 0x3F800000, stored as 00 00 80
  // 3F.
  std::memcpy(&u, &v, sizeof u);
  I32(offset, static_cast<int32_t>(u));
}

void LfxBytesWriter::Text(size_t offset, std::string_view utf8, size_t fieldSize) {
  Fit(offset + fieldSize);
  // Clears the field first so a shorter text leaves nothing of a longer one. Text beyond fieldSize
  // is cut by bytes, which can split a UTF-8 character.
  std::memset(bytes_.data() + offset, 0, fieldSize);
  std::memcpy(bytes_.data() + offset, utf8.data(), std::min(utf8.size(), fieldSize));
}

void LfxBytesWriter::Raw(size_t offset, std::string_view bytes) {
  Fit(offset + bytes.size());
  std::memcpy(bytes_.data() + offset, bytes.data(), bytes.size());
}

void LfxBytesWriter::Font(size_t offset, const LfxFont& font) {
  // Five 4-byte numbers, eight flag bytes and 32 UTF-16 units of face name: 20 + 8 + 64 = 92.
  Fit(offset + 92);
  std::memset(bytes_.data() + offset, 0, 92);
  I32(offset, font.height);
  I32(offset + 4, font.width);
  I32(offset + 8, font.escapement);
  I32(offset + 12, font.orientation);
  I32(offset + 16, font.weight);
  const uint8_t flags[8] = {font.italic,       font.underline,    font.strikeOut, font.charSet,
                            font.outPrecision, font.clipPrecision, font.quality,   font.pitchAndFamily};
  for (int i = 0; i < 8; ++i) U8(offset + 20 + i, flags[i]);
  // Stops at 31 units so the last one, at bytes 90 and 91, stays zero and ends the name.
  for (size_t i = 0; i < font.face.size() && i < 31; ++i) {
    U8(offset + 28 + 2 * i, static_cast<uint8_t>(font.face[i] & 0xFF));
    U8(offset + 29 + 2 * i, static_cast<uint8_t>(font.face[i] >> 8));
  }
}

void LfxBytesWriter::AppendI32(int32_t v) { I32(bytes_.size(), v); }

// ---- LfxRecord

size_t LfxRecord::RecordSize(int32_t code) {
  const CodeFields* c = Find(code);
  return c == nullptr ? 0 : static_cast<size_t>(c->size);
}

LfxRecord LfxRecord::Make(int32_t code, size_t size) {
  size_t listed = RecordSize(code);
  // A listed size wins over the caller's, which counts only for unlisted codes.
  LfxRecord record(code, listed != 0 ? listed : size);
  // Setting the flag on an empty record would grow it to one byte, so an unlisted code with size 0
  // stays empty.
  if (!record.head_.bytes().empty()) record.Enabled(true);
  return record;
}

std::vector<uint8_t> LfxRecord::Bytes() const {
  std::vector<uint8_t> out = head_.bytes();
  out.insert(out.end(), extra_.bytes().begin(), extra_.bytes().end());
  return out;
}

LfxRecord& LfxRecord::Box(int32_t x, int32_t y, int32_t width, int32_t height) {
  int32_t at = Require(code_, &CodeFields::box);
  I32(at, x);
  I32(at + 4, y);
  // A table has only x and y, at 4 and 8. Width would land on its rotation at 12 and height on its
  // row count at 16.
  if (code_ != lfx_code::kTable) {
    I32(at + 8, width);
    I32(at + 12, height);
  }
  return *this;
}

LfxRecord& LfxRecord::Rotation(int32_t degrees) { return I32(Require(code_, &CodeFields::rotation), degrees); }

LfxRecord& LfxRecord::Font(const LfxFont& font) { return Font(Require(code_, &CodeFields::font), font); }

LfxRecord& LfxRecord::DataSource(std::string_view name) {
  return Text(Require(code_, &CodeFields::dataSource), name, code_ == lfx_code::kImage ? 52 : 50);
}

LfxRecord& LfxRecord::KeyField(bool on) { return U8(Require(code_, &CodeFields::keyFlag), on ? 1 : 0); }

LfxRecord& LfxRecord::Flow(std::string_view flowId) {
  U8(Require(code_, &CodeFields::flowFlag), 1);
  return Text(Require(code_, &CodeFields::flowId), flowId);
}

LfxRecord& LfxRecord::Symbology(std::string_view name) {
  return Text(Require(code_, &CodeFields::symbology), name);
}

LfxRecord& LfxRecord::Tails(const std::vector<std::string>& tails) {
  const CodeFields* c = Find(code_);
  // Fewer tails than the code has are accepted; the length fields of the others keep their value,
  // zero in a new record.
  if (c == nullptr || tails.size() > static_cast<size_t>(c->tailCount)) std::abort();
  for (size_t i = 0; i < tails.size(); ++i) {
    // For kText, tails "ab" and "c" write 2 at 300 and 1 at 304, leave 308 alone and append "abc".
    // A second call would replace the lengths but add its bytes after the first ones.
    I32(c->tails[i], static_cast<int32_t>(tails[i].size()));
    extra_.Append(tails[i]);
  }
  return *this;
}

LfxRecord& LfxRecord::ImageBytes(std::string_view bytes) { return Tails({std::string(bytes)}); }

LfxRecord& LfxRecord::Table(const std::vector<int32_t>& rowHeights,
                            const std::vector<int32_t>& columnWidths,
                            const std::vector<LfxTableCell>& cells) {
  // The cell count is not checked against rows times columns. Two rows and three columns with six
  // cells append 5 * 4 + 6 * 12 = 92 bytes.
  TableCounts(static_cast<int32_t>(rowHeights.size()), static_cast<int32_t>(columnWidths.size()));
  for (int32_t h : rowHeights) extra_.AppendI32(h);
  for (int32_t w : columnWidths) extra_.AppendI32(w);
  for (const LfxTableCell& cell : cells) {
    extra_.AppendI32(cell.bottomBorder);
    extra_.AppendI32(cell.rightBorder);
    // The braces build a four-character string, the kept byte and three zeros, padding the cell to
    // 12 bytes.
    extra_.Append(std::string{static_cast<char>(cell.kept), 0, 0, 0});
  }
  return *this;
}

LfxRecord& LfxRecord::Points(const std::vector<LfxPathPoint>& points) {
  PointCount(static_cast<int32_t>(points.size()));
  for (const LfxPathPoint& p : points) {
    extra_.Append(std::string{static_cast<char>(p.type), 0, 0, 0});
    // Taken once, before the first F32 grows the buffer, so that y lands 4 bytes after x. A point
    // takes 12 bytes.
    size_t at = extra_.bytes().size();
    extra_.F32(at, p.x);
    extra_.F32(at + 4, p.y);
  }
  return *this;
}

LfxRecord& LfxRecord::TailLength(int tail, int32_t length) {
  int32_t at = TailLengthOffset(code_, tail);
  if (at < 0) std::abort();
  return I32(at, length);
}

LfxRecord& LfxRecord::TableCounts(int32_t rows, int32_t columns) {
  I32(16, rows);
  return I32(20, columns);
}

LfxRecord& LfxRecord::PointCount(int32_t count) { return I32(32, count); }

int32_t LfxRecord::TailLengthOffset(int32_t code, int tail) {
  const CodeFields* c = Find(code);
  if (c == nullptr || tail < 0 || tail >= c->tailCount) return -1;
  return c->tails[tail];
}

int32_t LfxRecord::DataSourceOffset(int32_t code) {
  const CodeFields* c = Find(code);
  return c == nullptr ? -1 : c->dataSource;
}

// ---- LfxTemplate

LfxTemplate::LfxTemplate() : page_(196) {
  Cell(5000, 3000);
  Sheet(1, 1);
  Dpi(203);
  Background(0xFFFFFF);
}

LfxTemplate& LfxTemplate::Margins(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  PageI32(0, left);
  PageI32(4, top);
  PageI32(8, right);
  return PageI32(12, bottom);
}

LfxTemplate& LfxTemplate::Cell(int32_t width, int32_t height) {
  PageI32(16, width);
  return PageI32(20, height);
}

LfxTemplate& LfxTemplate::Sheet(int32_t rows, int32_t columns) {
  PageI32(24, rows);
  return PageI32(28, columns);
}

LfxTemplate& LfxTemplate::Gaps(int32_t rowGap, int32_t columnGap) {
  PageI32(32, rowGap);
  return PageI32(36, columnGap);
}

LfxTemplate& LfxTemplate::PrintOffset(int32_t x, int32_t y) {
  PageI32(168, x);
  return PageI32(172, y);
}

int LfxTemplate::Add(const LfxRecord& record) {
  // Stores a copy of the bytes, so later changes to the record do not reach the template.
  records_.push_back(record.Bytes());
  int number = static_cast<int>(records_.size()) - 1;
  // The offset stays 0 here because each further entry or larger block moves the records; Build
  // computes it.
  entries_.push_back(Entry{record.code(), number, 0});
  return number;
}

LfxTemplate& LfxTemplate::AddRawEntry(int32_t code, int32_t offset) {
  entries_.push_back(Entry{code, -1, offset});
  return *this;
}

LfxTemplate& LfxTemplate::ListAgain(int record, int times) {
  int32_t code = 0;
  for (const Entry& e : entries_)
    if (e.record == record) code = e.code;
  // The new entries share the record's bytes, but each adds 8 bytes to the index and so shifts
  // every record.
  for (int i = 0; i < times; ++i) entries_.push_back(Entry{code, record, 0});
  return *this;
}

int32_t LfxTemplate::IndexOffset() const {
  // 208 is the 12-byte header plus the 196-byte page record.
  return static_cast<int32_t>(208 + reserved_.size() + rfid_.size());
}

int32_t LfxTemplate::RecordOffset(int record) const {
  // Final only once all blocks and entries are in. With two entries, no blocks and a first record
  // of 60 bytes, record 0 is at 208 + 16 = 224 and record 1 at 284.
  size_t at = static_cast<size_t>(IndexOffset()) + 8 * entries_.size();
  for (int i = 0; i < record; ++i) at += records_[i].size();
  return static_cast<int32_t>(at);
}

std::vector<uint8_t> LfxTemplate::Build() const {
  // Works on a copy, so the template can be changed and built again.
  LfxBytesWriter page = page_;
  // An override changes just the number written, not the data that follows. These three writes
  // also replace anything PageI32 put at the same offsets.
  page.I32(160, elementCount_.value_or(static_cast<int32_t>(entries_.size())));
  page.I32(164, reservedLength_.value_or(static_cast<int32_t>(reserved_.size())));
  page.I32(176, rfidLength_.value_or(static_cast<int32_t>(rfid_.size())));

  LfxBytesWriter file(12);
  file.Raw(0, magic_);
  file.U8(3, headerByte3_);
  file.I32(8, version_);
  // Takes exactly 196 bytes, so a page field written beyond that cannot shift the blocks after it.
  file.Append(std::string_view(reinterpret_cast<const char*>(page.bytes().data()), 196));
  file.Append(reserved_);
  file.Append(rfid_);
  for (const Entry& e : entries_) {
    file.AppendI32(e.record >= 0 ? RecordOffset(e.record) : e.offset);
    file.AppendI32(e.code);
  }
  for (const std::vector<uint8_t>& r : records_)
    file.Append(std::string_view(reinterpret_cast<const char*>(r.data()), r.size()));
  // Written last, when the full size, header included, is known.
  file.I32(4, totalLength_.value_or(static_cast<int32_t>(file.bytes().size())));
  return file.bytes();
}

}  // namespace kest::test
