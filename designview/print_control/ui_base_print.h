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
//
// The view: the pages stand one below the other in the control, less the scroll bar on its right,
// each spanning the view's width or, with fitWholePage, one page per view height; only the visible
// pages are drawn, each with its cells of records and the overlay of copies, page number and print
// state. Sizes are pixels of the host window; mouse points arrive in root coordinates.

#include <compare>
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

// The scroll-bar part the mouse holds (UIBasePrint::pressedPart).
namespace scroll_part {
inline constexpr int kNone = 0, kUpArrow = 2, kDownArrow = 4, kThumb = 6;
}

// Where a picture decoded from print data belongs: a record of a page.
struct DataImageKey {
  int page = 0;
  int record = 0;
  auto operator<=>(const DataImageKey&) const = default;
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

  // Lays the view, the scroll bar and the fit button out over the control and clamps the scrolling.
  void Layout() override;
  // The dark background, the scroll bar, the visible pages and the fit button.
  void PaintContent(DeviceContext& dc, const RectL& rect) override;
  void OnMouseDownCore(Point point) override;
  void OnMouseUpCore(Point point) override;
  void OnMouseMoveCore(Point point) override;
  // A double click on a page hands its index to dbClickListener when the label has form inputs.
  void OnDoubleClickCore(Point point) override;
  // A notch moves the thumb by 10 pixels; false without a thumb.
  bool OnMouseWheelCore(uint32_t keyState, uint32_t delta, Point point) override;

  // The first and last page that show in the view; -1 without pages or a page pitch.
  virtual int GetFirstVisiblePage() const;
  virtual int GetLastVisiblePage() const;
  // The page width and pitch for the view and the paper, and the content's extent. A paper without
  // extent gives no page.
  virtual void UpdatePageLayout();

  void PaintScrollBar(DeviceContext& dc);
  // Moves the thumb by up to d pixels within its track and scrolls to it.
  void ScrollThumbBy(int d);
  // The scrolling that the thumb's place in its track stands for.
  void SyncScrollFromThumb();
  // The page's frame, its cells of records with their elements bound, and its overlay, into the page
  // slot (target coordinates).
  void DrawPage(DeviceContext& dc, const RectL& slot, int pageIndex);
  // The text in white at (x, y), outlined one pixel around in colour.
  void DrawOutlinedText(DeviceContext& dc, int x, int y, ColorRef color, const std::u16string& text);

  int scrollBarWidth = 17;
  int pageInset = 1;  // pixels the cells' clip stays inside on the right and bottom
  int copies = 1;  // the host's copies; the page overlay multiplies each page's copies by it
  int tableRowsPerPage = 0;  // rows of the paged table per table page; 0 no table paging
  DPaper paper;
  int pageMarginX = 10;  // pixels of a page slot's width that the page itself does not take
  int pageGap = 11;      // the same of its height
  std::u16string title;  // the host's label identifier given to LoadLabel
  int pressedPart = scroll_part::kNone;
  int pageWidth = 0;  // of a page slot
  int pagePitch = 0;  // from the top of one page slot to the next
  // Control coordinates.
  RectL fitButtonRect;
  RectL upArrowRect;
  RectL downArrowRect;
  RectL trackRect;
  RectL thumbRect;      // empty when everything fits the view
  RectL dragThumbRect;  // the thumb when its drag began
  Point dragStartPoint;
  LogFont pageFont{16, 0, false, false, u"Arial"};  // the overlay texts
  bool loaded = false;
  bool showPageNumbers = true;
  bool printDefaultValues = false;  // draw an element's default where a page lacks its member
  bool fitWholePage = true;         // a page fits the view's height too; the fit button toggles it
  RectL viewRect;
  int scrollX = 0;  // the pages' left edge
  int scrollY = 0;  // the first page's top: 0 or above the view
  int contentRight = 0;
  int contentBottom = 0;
  // Receives double clicks on a page (not owned). Of the control's own type, in place of the base's.
  OnDataItemDbClickListener* dbClickListener = nullptr;
  std::string tableDataSource;  // UTF-8 name of the paged table's data source
  DElementMap elements;         // drawing order
  // Images decoded from print data; null where the data did not decode (tried again at each paint).
  std::map<DataImageKey, std::unique_ptr<kest::gfx::Bitmap>> imageCache;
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
  bool ContentFitsView() const;
  // The cells of a page's records with their elements, into the page picture of aw x ah.
  void DrawCells(DeviceContext& page, int aw, int ah, double scale, int pageIndex);

  kest::window::MessageBoxes& messageBoxes_;
};

}  // namespace orvane
