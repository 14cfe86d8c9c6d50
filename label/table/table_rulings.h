#pragma once
// The inner rulings of a table: a cell's bottom border except in the last row and its right border
// except in the last column, walked in row order. The outer frame covers the rest.

#include <cstdint>
#include <functional>

namespace orvane {

class KTable;

struct TableRuling {
  int64_t x1, y1, x2, y2;
};

void ForEachInnerRuling(const KTable& table, const std::function<void(const TableRuling&)>& visit);

// Sums of the dot column widths and row heights.
int64_t TableWidthDots(const KTable& table);
int64_t TableHeightDots(const KTable& table);

}  // namespace orvane
