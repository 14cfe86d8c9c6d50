/*
 * Fills the paper from a fixed little-endian record. One size check at the start covers all the
 * reads, so a null or short record is refused before any field is written.
 */
#include "designview/reader/page_record.h"

#include "designview/element/d_paper.h"
#include "label/element/record_bytes.h"

namespace orvane {

bool ReadPageRecord(const uint8_t* r, size_t size, DPaper& paper) {
  if (r == nullptr || size < kPageRecordSize) return false;
  // The order is the record's layout: entry i is read from 4 * i, so dpi, entry 10, comes from
  // offset 40. Moving an entry changes which bytes it gets.
  int32_t* const leading[] = {&paper.leftMargin, &paper.topMargin, &paper.rightMargin, &paper.bottomMargin,
                              &paper.cellWidth,  &paper.cellHeight, &paper.rows,       &paper.columns,
                              &paper.rowGap,     &paper.columnGap,  &paper.dpi,        &paper.backgroundColor};
  size_t offset = 0;
  for (int32_t* field : leading) {
    *field = ReadInt32Le(r + offset);
    offset += 4;
  }
  paper.cornerRadius = ReadInt32Le(r + 48);
  paper.backgroundStyle = ReadInt32Le(r + 52);
  paper.rotation = ReadInt32Le(r + 56);
  paper.kept168 = ReadInt32Le(r + 168);
  paper.kept172 = ReadInt32Le(r + 172);
  paper.pageText = ReadUtf8Field(r + 60, 50);
  paper.languageName = ReadUtf8Field(r + 110, 50);
  return true;
}

}  // namespace orvane
