/*
 * Binds the entries of a thermal printer library at run time and passes calls on to them. Load
 * opens the library, resolves its entries and initializes it before anything is published; Unload
 * reverses this. One lock guards the library, the entries, the written tag ids and the callbacks,
 * and each wrapper takes it for its own call. An entry that is not bound gives kUnbound in the
 * plain wrappers, while the composite operations return their own negative codes. A print goes out
 * as a JSON job that names the picture by its path.
 */
#include "engine/rfid/thermal_binding.h"

#include <json/value.h>

#include <chrono>
#include <thread>
#include <vector>

#include "common/json/json_bytes.h"
#include "engine/rfid/thermal_entries.h"
#include "engine/route/route_settings.h"

namespace orvane {

ThermalBinding& ThermalBinding::Instance() {
  static ThermalBinding binding;
  return binding;
}

// The default pause really sleeps; SetPause can replace it, for example with one that returns at
// once.
ThermalBinding::ThermalBinding()
    : entries_(std::make_unique<Entries>()),
      pause_([](int32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }) {}

ThermalBinding::~ThermalBinding() { Unload(); }

void ThermalBinding::ClearEntries() { *entries_ = Entries{}; }

// Returns 1 when the library is ready, also when an earlier call loaded it, and 0 on failure.
// initFailed_ is set only when the library opened and resolved but refused to initialize, which
// lets a caller tell that case from a missing library.
int32_t ThermalBinding::Load() {
  std::lock_guard guard(lock_);
  if (loaded_) return 1;
  initFailed_ = false;
  if (!library_.Open(CurrentRouteSettings().dascomLibrary)) return 0;
  // Resolved into a local first, so entries_ never points into a library that is closed again
  // below.
  Entries found;
  if (!found.Resolve(library_)) {
    library_.Close();
    return 0;
  }
  if (found.libInit() != 0) {
    initFailed_ = true;
    library_.Close();
    return 0;
  }
  *entries_ = found;
  loaded_ = true;
  return 1;
}

void ThermalBinding::Unload() {
  std::lock_guard guard(lock_);
  if (library_.IsOpen()) {
    // Both calls run code inside the library, so they must come before it is closed, and the
    // selection is dropped before the library is shut down.
    if (entries_->clearSelectedPrt != nullptr) entries_->clearSelectedPrt();
    if (entries_->libDeInit != nullptr) entries_->libDeInit();
    library_.Close();
  }
  // Runs even if no library was open, and afterwards the wrappers answer kUnbound instead of
  // calling into unloaded code.
  ClearEntries();
  initFailed_ = false;
  loaded_ = false;
}

bool ThermalBinding::loaded() const {
  std::lock_guard guard(lock_);
  return loaded_;
}

bool ThermalBinding::initFailed() const {
  std::lock_guard guard(lock_);
  return initFailed_;
}

int32_t ThermalBinding::LabelMove(int32_t a, int32_t b) {
  std::lock_guard guard(lock_);
  return entries_->labelMove != nullptr ? entries_->labelMove(a, b) : kUnbound;
}

int32_t ThermalBinding::HFRfidGetUid(const char* request, char* reply, int32_t size, int32_t* length) {
  return CallJson(JsonEntry::kGetUid, request, reply, size, length);
}

int32_t ThermalBinding::CallJson(JsonEntry entry, const char* request, char* reply, int32_t size, int32_t* length) {
  std::lock_guard guard(lock_);
  const Entries::JsonForm call = entries_->Json(entry);
  return call != nullptr ? call(request, reply, size, length) : kUnbound;
}

int32_t ThermalBinding::EnumPrinters(int32_t mode, char* list, int32_t* size, int32_t* count) {
  std::lock_guard guard(lock_);
  return entries_->enumPrt != nullptr ? entries_->enumPrt(mode, list, size, count) : kUnbound;
}

int32_t ThermalBinding::SelectPrinter(const char* device) {
  std::lock_guard guard(lock_);
  return entries_->selectPrt != nullptr ? entries_->selectPrt(device) : kUnbound;
}

int32_t ThermalBinding::ClearSelectedPrinter() {
  std::lock_guard guard(lock_);
  return entries_->clearSelectedPrt != nullptr ? entries_->clearSelectedPrt() : kUnbound;
}

// Enumerates, selects and then sets the protocol, stopping at the first step that fails: -1001 and
// -1002 name the first two, and SetProtocol's own code is passed on. The lock is taken per step,
// not across the whole sequence.
int32_t ThermalBinding::OpenPrinter(const std::string& device, int32_t mode) {
  std::vector<char> list(kReplyBufferSize, 0);
  int32_t size = kReplyBufferSize;
  int32_t count = 0;
  if (EnumPrinters(1, list.data(), &size, &count) != 0) return -1001;
  if (SelectPrinter(device.c_str()) != 0) return -1002;
  if (const int32_t set = SetProtocol(device, mode); set != 0) return set;
  std::lock_guard guard(lock_);
  // Forgets the tags of the previous opening, and only after every step succeeded; a failed
  // opening keeps the old set for WasWritten.
  writtenUids_.clear();
  return 0;
}

int32_t ThermalBinding::PrintZplImage(const std::string& device, const std::string& imagePath, int32_t width,
                                      int32_t height) {
  Json::Value job(Json::objectValue);
  job["command"] = "_thermal_zpl_print_";
  job["device"] = device;
  job["printdirectly"] = 1;
  job["measurement_mode"] = "pixel";
  job["print_head"] = "^SEE:GB18030.DAT^CI26^CWL,E:simsun.fnt^CFL";
  Json::Value origin(Json::objectValue);
  origin["func"] = "zpl_set_label_coordinate_orgin";
  origin["x"] = 0;
  origin["y"] = 0;
  Json::Value size(Json::objectValue);
  size["func"] = "zpl_set_label_size";
  size["w"] = width;
  size["l"] = height;
  Json::Value image(Json::objectValue);
  image["func"] = "zpl_add_image";
  image["x"] = 0;
  image["y"] = 0;
  image["w"] = width;
  image["h"] = height;
  // The job carries the path, not the pixels, so the file must still exist when the library
  // handles the job.
  image["src_data"] = imagePath;
  // Appending keeps the commands in sequence: origin, then label size, then image.
  job["print"].append(origin);
  job["print"].append(size);
  job["print"].append(image);
  const std::string text = WriteCompactJson(job);
  Debug(text + "\r\n");

  char* result = nullptr;
  int32_t resultLength = 0;
  {
    std::lock_guard guard(lock_);
    // A missing entry and a failed print both give -1701. The lock is released at the end of this
    // block, before Debug takes it again.
    if (entries_->combinedPrint == nullptr || entries_->combinedPrint(text.c_str(), &result, &resultLength) != 0)
      return -1701;
  }
  if (result != nullptr) {
    // The reply is copied by its stated length and does not depend on a terminating zero.
    if (resultLength > 0) Debug(std::string(result, static_cast<size_t>(resultLength)) + "\r\n");
    std::lock_guard guard(lock_);
    // The reply buffer comes from the library and goes back through the library's own release
    // entry, after its text has been copied.
    if (entries_->memFree != nullptr) entries_->memFree(&result);
  }
  return 0;
}

bool ThermalBinding::WasWritten(const std::string& uid) const {
  std::lock_guard guard(lock_);
  return writtenUids_.count(uid) != 0;
}

void ThermalBinding::SetPause(std::function<void(int32_t)> pause) {
  std::lock_guard guard(lock_);
  pause_ = std::move(pause);
}

void ThermalBinding::SetDebugOutput(std::function<void(const std::string&)> output) {
  std::lock_guard guard(lock_);
  debug_ = std::move(output);
}

void ThermalBinding::Debug(const std::string& text) {
  // Under the binding's lock, so texts from several threads reach the output one at a time.
  std::lock_guard guard(lock_);
  // The output function runs while the lock is held, so a slow one holds up other calls on the
  // binding.
  if (debug_) debug_(text);
}

void ThermalBinding::Pause(int32_t ms) {
  std::function<void(int32_t)> pause;
  {
    std::lock_guard guard(lock_);
    // The function is copied out and called without the lock, so other threads can use the binding
    // during the wait.
    pause = pause_;
  }
  if (pause) pause(ms);
}

}  // namespace orvane
