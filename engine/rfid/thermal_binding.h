#pragma once
// The DASCOM thermal-printer kit, loaded at run time: every call into it runs under one recursive
// lock; the HF RFID reader commands go out as JSON requests whose replies are checked; tag writes
// are verified by reading them back; and a label image prints as a kit print job.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/dynlib/library.h"

namespace Json {
class Value;
}  // namespace Json

namespace orvane {

struct ThermalHfCommand;

class ThermalBinding {
 public:
  // The entries with the JSON form (request, reply buffer, buffer size, out reply length).
  enum class JsonEntry {
    kCustomizedCmd,
    kGetReaderProtocol,
    kSetReaderProtocol,
    kGetUid,
    kRead4443ABlocks,
    kRead15693Blocks,
    kWrite4443ABlocks,
    kWrite15693Blocks,
    kRead15693Afi,
    kWrite15693Afi,
  };

  static constexpr int32_t kUnbound = -99999;
  static constexpr int32_t kReplyBufferSize = 10240;

  // The process's binding.
  static ThermalBinding& Instance();

  ThermalBinding();
  ~ThermalBinding();
  ThermalBinding(const ThermalBinding&) = delete;
  ThermalBinding& operator=(const ThermalBinding&) = delete;

  // Loads the library named by the route settings, resolves every entry and initialises the kit:
  // 1 (also when it already was loaded), else 0 with nothing bound.
  int32_t Load();
  void Unload();
  bool loaded() const;
  bool initFailed() const;

  // Pass-throughs, each one call under the lock; kUnbound without a call while unbound.
  int32_t LabelMove(int32_t a, int32_t b);
  int32_t HFRfidGetUid(const char* request, char* reply, int32_t size, int32_t* length);
  int32_t CallJson(JsonEntry entry, const char* request, char* reply, int32_t size, int32_t* length);
  int32_t EnumPrinters(int32_t mode, char* list, int32_t* size, int32_t* count);
  int32_t SelectPrinter(const char* device);
  int32_t ClearSelectedPrinter();

  // HF RFID reader commands: 0 or the command's code. Texts are UTF-8.
  int32_t SetProtocol(const std::string& device, int32_t mode);
  int32_t GetUid(const std::string& device, int32_t move, std::string& uid);
  int32_t Read4443ABlocks(const std::string& device, const std::string& uid, int32_t keyType, int32_t block,
                          const std::string& key, std::string& data);
  int32_t Write4443ABlocks(const std::string& device, const std::string& uid, int32_t keyType, int32_t block,
                           const std::string& key, const std::string& data);
  int32_t Read15693Blocks(const std::string& device, const std::string& uid, int32_t block, std::string& data);
  int32_t Write15693Blocks(const std::string& device, const std::string& uid, int32_t block, const std::string& data);

  // Retries a second apart (11 attempts for the UID, 6 for the writes); the last code on failure.
  int32_t GetUidRetry(const std::string& device, int32_t move, std::string& uid);
  int32_t Write4443ABlocksRetry(const std::string& device, const std::string& uid, const std::string& key,
                                int32_t keyType, int32_t block, const std::string& data);
  // Writes, reads the block back after 100 ms and compares exactly (-1901 / -1701 when it differs).
  int32_t WriteVerify4443A(const std::string& device, const std::string& uid, const std::string& key, int32_t keyType,
                           int32_t block, const std::string& data);
  int32_t WriteVerify4443ARetry(const std::string& device, const std::string& uid, const std::string& key,
                                int32_t keyType, int32_t block, const std::string& data);
  int32_t WriteVerify15693(const std::string& device, const std::string& uid, int32_t block, const std::string& data);
  int32_t WriteVerify15693Retry(const std::string& device, const std::string& uid, int32_t block,
                                const std::string& data);

  // Enumerates, selects the device, sets the reader protocol and forgets the written tags.
  int32_t OpenPrinter(const std::string& device, int32_t mode);
  // Prints the PNG at imagePath as a label of width x height pixels: 0 or -1701.
  int32_t PrintZplImage(const std::string& device, const std::string& imagePath, int32_t width, int32_t height);

  // Writes the tag text as an NDEF message (tagKind 1 Text, 0 URI; mode 0 MIFARE Classic, else
  // ISO 15693) to a tag not written since the printer was opened, then prints the image.
  int32_t PrintRfidLabel(const std::string& device, int32_t move, int32_t mode, int32_t keyType,
                         const std::string& key, const std::string& imagePath, int32_t width, int32_t height,
                         const std::string& tagText, int32_t tagKind, int32_t lockFlag);

  // Whether the UID was written since the printer was opened.
  bool WasWritten(const std::string& uid) const;

  // The device protocol's pauses, in milliseconds; tests replace them.
  void SetPause(std::function<void(int32_t)> pause);
  // Receives the requests and replies as text (secrets masked), one text at a time whatever thread
  // sends it; by default they go nowhere.
  void SetDebugOutput(std::function<void(const std::string&)> output);
  // Hands text to the debug output; the caller masks what it must not show.
  void Debug(const std::string& text);

 private:
  struct Entries;
  int32_t RunHf(const ThermalHfCommand& command, const std::string& device, Json::Value& request, std::string* result);
  int32_t Retry(int32_t attempts, const std::function<int32_t()>& attempt);
  void Pause(int32_t ms);
  void ClearEntries();

  mutable std::recursive_mutex lock_;
  kest::dynlib::Library library_;
  std::unique_ptr<Entries> entries_;
  bool loaded_ = false;
  bool initFailed_ = false;
  std::set<std::string> writtenUids_;
  std::function<void(int32_t)> pause_;
  std::function<void(const std::string&)> debug_;
};

}  // namespace orvane
