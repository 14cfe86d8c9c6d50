#pragma once
// The rows a grid-like element is bound to for one print record, with the row variables "$表格行号$",
// "$表格总行数$" and, for grids that ask for it, "$根对象$" (the whole print record).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <json/value.h>

namespace orvane {

class GridCellSource;

// Lines and cells a grid visits at most, whatever its counts say: far more than any label holds,
// small enough that a hostile count cannot stall a print thread.
inline constexpr int32_t kMaxGridLines = 10000;
inline constexpr int64_t kMaxGridCells = 100000;

class GridRows {
 public:
  // Empties the rows and keeps `source` (may be null) for the cells' evaluations; then, for a text
  // that parses, takes its rows and gives each its row number and the row total (members already
  // present stay). With rootObject, every row that lacks "$根对象$" sees the print record under that
  // name while its cells are evaluated; the record is copied once, not into every row. True when the
  // text parsed into null or an array.
  bool Bind(std::string_view dataText, const Json::Value& record, GridCellSource* source, bool rootObject);
  // Forgets the cell source (the engine's data store lives only for one encode or draw).
  void ReleaseSource() { source_ = nullptr; }

  // Null or an array: the form whose rows give cell texts.
  bool IsRowList() const { return data_.isNull() || data_.isArray(); }
  // Elements of an array, 0 for anything else.
  size_t Count() const { return data_.isArray() ? data_.size() : 0; }
  const Json::Value& Data() const { return data_; }

  // Cell texts of row k (false, text empty, for a row beyond the data or no cell source). Format
  // kinds below 1 mean no format.
  bool EvaluateText(size_t k, uint8_t kind, const std::u16string& format, std::u16string& out) const;
  bool EvaluateCodeText(size_t k, uint8_t kind, const std::u16string& format, std::u16string& value,
                        std::u16string& display) const;
  bool MemberText(size_t k, const std::u16string& key, std::u16string& out) const;

 private:
  // Runs `use` on row k with the print record attached under "$根对象$" when the row lacks it.
  template <typename Use>
  bool WithRow(size_t k, Use&& use) const;

  // Mutable only for the evaluation that borrows the record copy into a row and gives it back.
  mutable Json::Value data_;
  mutable Json::Value root_;
  bool rootObject_ = false;
  GridCellSource* source_ = nullptr;
};

}  // namespace orvane
