#pragma once
// One loaded label template and the print operations on it; each leaves its result in
// `status` and `message`.

#include <json/value.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/lfx/lfx_format.h"
#include "engine/rfid/rfid_content.h"
#include "label/element/k_element.h"
#include "label/page/k_paper.h"

namespace kest::gfx {
class Bitmap;
class Graphics;
}  // namespace kest::gfx

namespace orvane {

class BaseEncoder;
class PageDevice;
enum class PrinterLanguage;

class LFXContext {
 public:
  LFXContext();
  virtual ~LFXContext();
  LFXContext(const LFXContext&) = delete;
  LFXContext& operator=(const LFXContext&) = delete;

  // Back to the empty state a load starts from; status, message, dpi, initParams and the
  // page are left as they are.
  void Reset();

  // Loads a template held in memory at `dpi` (below 1: the template's own resolution).
  // 0 on success; -1 damaged template, -2 version too old. The bytes are not kept.
  int32_t LoadTemplate(const uint8_t* data, int32_t length, int32_t dpi, int32_t initParams);

  // The flow identifiers with their data-source names as styled JSON; false and an empty
  // text when the template has none.
  bool GetFlowDataSources(std::string& out) const;

  // Record binding. Each counts the record as the next page and gives an object or null record
  // the member "$页码$" unless it has one. printDefault: an element whose value cannot be bound
  // prints its template default. Nothing is reported.
  void UpdatePageNumber(Json::Value& record);
  // Binds the record and hands each printable element, moved by (dx, dy) dots for the call, to
  // the encoder operation of its kind.
  void EncodeRecord(int32_t printDefault, Json::Value& record, BaseEncoder& encoder, int32_t dx,
                    int32_t dy);
  // Binds the record and draws each printable element at its own position.
  void DrawRecord(int32_t printDefault, Json::Value& record, kest::gfx::Graphics& graphics, int32_t mono);

  // The printer command bytes of one sheet in the page's language; `output` is replaced on
  // success. data (UTF-8 JSON, dataLength bytes) may be null or empty. Returns the new status.
  int32_t PrintCommands(int32_t printDefault, int32_t copies, const char* data, int32_t dataLength,
                        std::string& output);

  // Drawn sheets. The records of data fill the cells as for PrintCommands. The two renderers give
  // the caller a new bitmap and leave status and message as they were; a failure returns its code
  // with `out` null.
  // The sheet, 32-bit ARGB on transparent white with transparent set, else 24-bit RGB on white;
  // withBackground paints each cell in the page background (backgroundArg passed through).
  int32_t RenderSheetBitmap(int32_t mono, int32_t transparent, int32_t withBackground, int32_t backgroundArg,
                            int32_t printDefault, const char* data, int32_t dataLength, kest::gfx::Bitmap& out);
  // The first record's label, 24-bit RGB on the page background.
  int32_t RenderRecordBitmap(int32_t printDefault, const char* data, int32_t dataLength, kest::gfx::Bitmap& out);
  // The sheet on `copies` pages of a started print document, at one device pixel a dot or, with
  // autoFit, scaled to the printable area and centred; turned by the page rotation. Returns the
  // new status.
  int32_t DrawPages(int32_t printDefault, const char* data, int32_t dataLength, PageDevice& device,
                    int32_t autoFit, int32_t mono, int32_t copies);

  int32_t status = 0;
  int32_t dpi = 0;
  int32_t initParams = 1;
  int32_t pageCounter = 0;
  LFXPageRecord pageRecord;
  KPaper paper;  // margins may be changed through its setters between loading and printing
  RfidContent rfid;
  std::u16string message;
  std::vector<std::unique_ptr<KElement>> elements;  // in index order
  std::vector<std::u16string> keyNames;
  std::set<std::u16string> flowIds;
  std::map<std::u16string, std::u16string> flowSources;

 private:
  // PrintCommands for the languages printed from a rendered sheet picture (DP, ESC, ESC-HPRT).
  int32_t PrintSheetPicture(PrinterLanguage language, int32_t printDefault, int32_t copies, const char* data,
                            int32_t dataLength, std::string& output);
  // The status of an encoder that refused the job.
  int32_t FailRefused(const BaseEncoder& encoder);
  int32_t Fail(int32_t code, const char16_t* text);
  int32_t Succeed(const char16_t* text);
};

}  // namespace orvane
