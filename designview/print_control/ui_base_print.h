#pragma once
// The windowless control in which the preview shows a template filled with print data. It reads the
// template through the drawing reader, learns from its elements which data sources the label binds
// (form inputs, keywords, serial-number flows, formats, the paged table), holds the print data as
// pages with their print states, and gives the data-entry forms the inputs of a page and writes their
// edits back. It does not print: the host prints from templateBytes and reports each page's outcome
// with SetRowState. Used only on the thread of its host window.
//
// Calling order of the host: per template LoadLabel, then the names and GetFlowDataSources; per data
// set GetVariable, SplitTablePages, ClearPrintData, append pages, RebuildRows, Layout.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "designview/element/d_paper.h"
#include "designview/print_control/page_records.h"
#include "designview/reader/drawing_template_reader.h"
#include "ui/control/ui_control.h"

namespace kest::window {
class MessageBoxes;
}  // namespace kest::window

namespace orvane {

class UIBasePrint;

// A form input the label asks for, in element order.
struct FormVariable {
  int inputKind = input_kind::kOneLine;
  std::u16string name;
  std::u16string inputOptions;
};

// The format an element of a data source carries.
struct VariableFormat {
  uint8_t formatType = 0;
  std::u16string format;
};

class OnDataItemDbClickListener {
 public:
  virtual ~OnDataItemDbClickListener() = default;
  virtual void OnDataItemDbClick(UIBasePrint* sender, int pageIndex) = 0;
};

class UIBasePrint : public UIControl {
 public:
  // The reader's notices and question go to messageBoxes, which must outlive the control.
  UIBasePrint(UIBaseManager* manager, kest::window::MessageBoxes& messageBoxes);
  ~UIBasePrint() override;

  // 0 when the template was read; -1 when the reader refused it (it told the user), the control
  // then empty.
  int LoadLabel(const std::u16string& labelTitle, const uint8_t* data, size_t length);
  // Empties everything that belongs to a template and its data.
  void Reset();

  // Appends the data-source names of the image, text, 2D and 1D barcode elements in element order,
  // duplicates included.
  void GetVariableNames(std::vector<std::u16string>& out) const;
  // The format of a data source; false, out untouched, when no element of that name carries one.
  bool GetVariable(const std::u16string& name, VariableFormat& out) const;
  // The flow request text [{"FFlowID", "FDataSource": [names]}]; false and an empty text without flows.
  bool GetFlowDataSources(std::string& out) const;
  // Splits records whose paged-table member holds more rows than a table page into one record per
  // table page, numbered by "$表格页码$" and "$表格总页数$" (texts); see table_pages.cpp.
  bool SplitTablePages(const Json::Value& input, Json::Value& output) const;

  // Back to "loaded": no pages, snapshots or cached images.
  void ClearPrintData();
  // Takes each page's data as it is now as the initial values of the forms (only when the label has
  // form inputs).
  void RebuildRows();
  // A page's print state (row_state) and message; an index outside the pages does nothing.
  void SetRowState(int pageIndex, int state, const std::u16string& stateMessage = {});

  // The inputs of record 0 of a page (empty values for a page that does not exist).
  void FillInputMap(int pageIndex, FormInputMap& map) const;
  // One map per record of the page appended to the array.
  void FillRowInputs(int pageIndex, FormInputMapArray& array) const;
  void FillAllInputMaps(FormInputMapArray& array) const;
  // Writes every input of each map into its page's record; true when at least one write succeeded.
  bool StoreInputValues(const FormInputMapArray& array);

  int copies = 1;  // the host's copies; the page overlay multiplies each page's copies by it
  int tableRowsPerPage = 0;  // rows of the paged table per table page; 0 no table paging
  DPaper paper;
  std::u16string title;  // the host's label identifier given to LoadLabel
  bool loaded = false;
  bool printDefaultValues = false;  // draw an element's default where a page lacks its member
  // Receives double clicks on a page (not owned). Of the control's own type, in place of the base's.
  OnDataItemDbClickListener* dbClickListener = nullptr;
  std::string tableDataSource;  // UTF-8 name of the paged table's data source
  DElementMap elements;         // drawing order
  // Images decoded from print data, by (record index << 16) | (page index & 0xFFFF).
  std::map<int, std::unique_ptr<kest::gfx::Bitmap>> imageCache;
  DrawingStore store;  // the reader's bitmaps and paths, which the elements point to
  std::vector<std::u16string> keywordNames;  // element order, duplicates kept
  std::vector<FormVariable> variables;       // element order, duplicates kept
  std::set<std::u16string> flowIds;
  std::map<std::u16string, std::u16string> flowMap;  // data source -> flow id; the first element wins
  // Each page's JSON text as it was given, and which page it belongs to.
  std::vector<std::string> rowSnapshots;
  std::map<int, size_t> snapshotIndex;  // page index -> index into rowSnapshots
  std::map<std::u16string, VariableFormat> formats;  // the first element with a name wins
  std::vector<std::unique_ptr<JsonRowValue>> pages;
  std::vector<uint8_t> templateBytes;  // the last template read

 private:
  void CollectVariables();
  // The inputs of one record: values from the page, initial values from its snapshot.
  void FillRecordInputs(int pageIndex, int record, FormInputMap& map) const;
  bool HasPage(int pageIndex) const;

  kest::window::MessageBoxes& messageBoxes_;
};

}  // namespace orvane
