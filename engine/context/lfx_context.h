#pragma once
// One loaded label template and the print operations on it; each leaves its result in
// `status` and `message`. PrintCommands, RenderSheetBitmap, RenderRecordBitmap, DrawPages and the
// routes built on them are print calls: each runs under the limits of one call
// (label/call/print_call.h) and leaves in `drops` what it cut or left out.
// The context is the face of the print road: each operation is a thin body over the stage that
// does its work (engine/lfx load, engine/binding records, engine/print commands, engine/draw
// drawings, engine/route and engine/rfid routes), which works on the template as loaded
// (engine/lfx/loaded_template.h) and returns its outcome.

#include <json/value.h>

#include <cstdint>
#include <string>

#include "engine/lfx/loaded_template.h"
#include "label/call/print_outcome.h"

namespace kest::gfx {
class Bitmap;
class Graphics;
}  // namespace kest::gfx

namespace kest::spooler {
struct PrinterSettings;
}  // namespace kest::spooler

namespace orvane {

class BaseEncoder;
class PageDevice;
struct DeviceRouteCodes;

class LFXContext : public LoadedTemplate {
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

  // Output routes. Each opens its device, queue or connection, writes, closes it again and
  // returns the new status (with the exception noted for raw documents).
  // Command bytes to the serial port portName ("COM1"; a route setting maps it to its device,
  // unless the port has a devicePath of its own).
  // byteSize 5 to 8, parity 0 none, 1 odd, 2 even, 3 mark, 4 space; stopBits 0 one, 2 two.
  int32_t WriteCom(const char* bytes, int32_t length, const std::u16string& portName, int32_t baudRate,
                   uint8_t byteSize, uint8_t parity, uint8_t stopBits, const std::u16string& devicePath = {});
  // Command bytes to a network printer at a dotted IPv4 address; the printer's reply code and
  // text become status and message.
  int32_t WriteNetwork(const char* bytes, int32_t length, const std::u16string& address, int32_t port);
  // The sheet's command bytes (PrintCommands with these arguments) to the parallel port portName
  // ("LPT1", mapped like the serial port names) or to a USB printer device.
  int32_t WriteLpt(int32_t printDefault, const char* data, int32_t dataLength, int32_t copies,
                   const std::u16string& portName, const std::u16string& devicePath = {});
  int32_t WriteUsb(int32_t printDefault, const char* data, int32_t dataLength, int32_t copies,
                   const std::u16string& devicePath);

  // The printer's current settings with, unless keep is set, the sheet's paper (custom size from
  // the page in 0.1 mm, portrait, one copy). 1 when settings hold settings the printer accepts.
  int32_t SetupPrinterDevMode(int32_t keep, const std::u16string& printerName, kest::spooler::PrinterSettings& settings);
  // An installed printer: raw (the command bytes as a document in the printer's language) or
  // drawn pages. The drawn mode prints on the sheet's paper, or with autoAdaptive on the
  // printer's own settings scaled to fit. In raw mode a successful print leaves status and
  // message as command printing left them.
  int32_t PrintToPrinter(int32_t printDefault, const char* data, int32_t dataLength, int32_t copies,
                         const std::u16string& printerName, int32_t raw, int32_t autoAdaptive, int32_t mono);
  // The drawn mode with settings the caller prepared (null: the printer's own); autoFit scales the
  // sheet to the printable area.
  int32_t PrintDrawnPages(int32_t printDefault, const char* data, int32_t dataLength, int32_t copies,
                          const std::u16string& printerName, const kest::spooler::PrinterSettings* settings,
                          int32_t autoFit, int32_t mono);

  // RFID kits. One record's label (the first of data) with its tag data through the BaoBi add-in,
  // which prints copies of it on printer with paperName.
  int32_t PrintBaoBi(int32_t printDefault, const char* data, int32_t dataLength, int32_t copies,
                     const std::u16string& printer, const std::u16string& paperName, int32_t chipClass,
                     int32_t upChannel);
  // One record's label on a DASCOM printer (device as the kit names it) after its HF tag was
  // written with key (mode 0 MIFARE Classic, else ISO 15693); the copies are not used.
  int32_t PrintDascom(int32_t printDefault, const char* data, int32_t dataLength, const std::u16string& device,
                      const std::u16string& key, int32_t move, int32_t mode, int32_t keyType);

  // Keeps the outcome of an operation on the template, a port's included, as status and message;
  // returns the status.
  int32_t Report(PrintOutcome outcome);

  int32_t status = 0;
  std::u16string message;
  // Set when a serial, parallel or USB route failed because its device took no more bytes within
  // the write time-out (a printer that stopped reading); cleared when such a route starts.
  bool writeTimedOut = false;

 private:
  // Report for a failure; a success leaves status and message as they were.
  int32_t ReportFailure(PrintOutcome outcome);
  // WriteLpt and WriteUsb: the sheet's command bytes to a device node.
  int32_t WriteDevice(int32_t printDefault, const char* data, int32_t dataLength, int32_t copies,
                      const std::string& devicePath, const DeviceRouteCodes& codes);
  int32_t PrintRawDocument(int32_t printDefault, const char* data, int32_t dataLength, int32_t copies,
                           const std::u16string& printerName);
};

}  // namespace orvane
