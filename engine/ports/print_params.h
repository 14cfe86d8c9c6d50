#pragma once
// The GUI's print ports: one object per port section of its print-settings file. Every record
// is first posted to the label platform, then written through the port.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class DataSession;

namespace orvane {

class DataService;
class LFXContext;

// Port kinds.
inline constexpr int32_t kPortLpt = 0;
inline constexpr int32_t kPortCom = 1;
inline constexpr int32_t kPortNetwork = 2;
inline constexpr int32_t kPortUsb = 3;
inline constexpr int32_t kPortLocal = 4;  // installed printer
inline constexpr int32_t kPortServer = 5;
inline constexpr int32_t kPortService = 6;
inline constexpr int32_t kPortPdfFile = 7;
inline constexpr int32_t kPortBaoBi = 8;
inline constexpr int32_t kPortImageFile = 9;
inline constexpr int32_t kPortDascom = 10;

// What the print thread passes in for one record and reads afterwards.
struct PrintRecordResult {
  std::u16string primaryKey;
  int32_t count = 0;
  int32_t code = 0;
  std::string data;  // UTF-8: the "data" of the platform's reply
  std::u16string message;
};

// Receives a message for the user. Ports call it on the print thread; the GUI shows the text on
// its own thread.
using UserMessageSink = std::function<void(const std::u16string& text)>;

class PrintParams {
 public:
  explicit PrintParams(int32_t kind);
  virtual ~PrintParams();
  PrintParams(const PrintParams&) = delete;
  PrintParams& operator=(const PrintParams&) = delete;

  // Posts the record to the platform (copies x count), then writes it through the port. 1 when
  // both succeeded, 0 with code and message in result otherwise. flowSources: the template's
  // serial-number sources as UTF-8 JSON (may be null).
  virtual int32_t Print(LFXContext& context, const std::u16string& labelId, const std::u16string& primaryKey,
                        const char* flowSources, int32_t flowSourcesLength, const char* data, int32_t dataLength,
                        int32_t count, PrintRecordResult& result);
  // 0 or a failure code.
  virtual int32_t Open(LFXContext& context);
  // The record's output; the status. The base writes nothing and returns 0.
  virtual int32_t Write(LFXContext& context, const char* data, int32_t dataLength, int32_t count);
  virtual int32_t Close(LFXContext& context);

  int32_t kind;
  int32_t copies = 1;       // per record, from the preview window
  int32_t printDefault = 0;  // print template defaults where a record has no data
  int32_t unique = 0;        // the label has a unique key and the setting asks for it
  // How the preview window loads the template for this port (0: the template's own values;
  // margins in 0.01 mm).
  int32_t loadFlag = 1;
  int32_t dpi = 0;
  int32_t marginLeft = 0;
  int32_t marginTop = 0;
  int32_t marginRight = 0;
  int32_t marginBottom = 0;

  // The platform client; DataService::Instance unless the caller gives another.
  std::function<DataService*()> platformClient;
  UserMessageSink userMessages;

 protected:
  // The port's copies times the record's count, kept within 32 bits.
  int32_t CopiesFor(int32_t count) const;
  void ShowUserMessage(const std::u16string& text) const;
  DataService* PlatformClient() const;
  // The byte count of print data to post: 0 for null data or a length below 1.
  static size_t PostedLength(const char* data, int32_t dataLength);
  // Runs post with the client's session under its lock and keeps its outcome as the client's
  // last result and message; -1 with "打印失败：请先登录！" without a session. The code goes into
  // result and, when it is not 0, the client's message too. True for 0.
  static bool PostLocked(DataService& client, const std::function<int(DataSession&)>& post,
                         PrintRecordResult& result);
};

}  // namespace orvane
