#pragma once
// A nutrition facts panel: an optional title, a row of column titles, the data rows and an optional
// footer inside a frame with rules between the sections, laid out from the JSON texts of its template
// and drawn from bound rows or the rows of its design.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <json/value.h>

#include "designview/element/d_element.h"
#include "designview/table/bound_rows.h"
#include "label/element/font_block.h"
#include "label/nutrition/nutrition_entries.h"

namespace orvane {

class LuaData;
using DNutritionFactsHeader = KNutritionFactsHeader;
using DNutritionFactsColumn = KNutritionFactsColumn;
using DNutritionFactsData = KNutritionFactsData;

class DNutritionFacts : public DElement {
 public:
  explicit DNutritionFacts(DPaper* paper);

  bool HasDataSource() const override;
  bool GetDataSource(std::u16string& out) const override;
  std::u16string GetDefaultName() const override;
  void GetBounds(DRect& out) const override;
  void SetBounds(const DRect& bounds) override;
  void Rotate90() override;
  void Draw(kest::gfx::Graphics& graphics, bool showSourceMarker, bool selected, bool hot, float zoom,
            const kest::gfx::Bitmap* marker) override;

  // Title and footer from exactly two valid objects; true when they changed.
  bool LoadHeader(const char* text, size_t length);
  // True when the columns changed.
  bool LoadColumns(const char* text, size_t length);
  bool SetColumns(std::vector<DNutritionFactsColumn> list);
  // The design rows; the default data is rebuilt from them. True when they changed.
  bool LoadRows(const char* text, size_t length);
  bool SetRows(std::vector<DNutritionFactsData> list);
  // One object per design row (see BuildNutritionRowsJson); false unless there are three columns.
  bool BuildRowsJson(Json::Value& array) const;
  // The design rows become the data; false, nothing changed, unless there are three columns.
  bool RebuildDefaultData();
  // The rows of one print record (see BoundRows); the context serves formats until ReleaseContext.
  bool SetData(std::string_view rowsText, const Json::Value& record, LuaData* context);
  // Formats of the rows bound before (the default data) evaluate with the context until ReleaseContext.
  void SetScriptContext(LuaData* context) { bound.SetContext(context); }
  void ReleaseContext() { bound.Release(); }

  bool addRootObject = false;
  bool thinLines = false;
  bool columnLines = false;
  int32_t width = 1000;
  int32_t height = 1000;
  int32_t cornerRadius = 0;
  int32_t strokeWidth = 20;
  int32_t dashStyle = 0;
  int32_t strokeColor = 0;
  int32_t fontScale = 10000;  // of the row height, in 1/10000
  FontBlock font;
  std::u16string dataSource;
  DNutritionFactsHeader title;
  DNutritionFactsHeader footer;
  std::vector<DNutritionFactsColumn> columns;
  std::vector<DNutritionFactsData> designRows;
  BoundRows bound;
};

}  // namespace orvane
