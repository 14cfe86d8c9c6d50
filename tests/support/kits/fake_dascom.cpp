// A DASCOM kit stand-in: a tag memory behind the HF RFID requests, scripted replies, a record of
// every request and print job. Built with FAKE_DASCOM_WITHOUT_WRITE_AFI it lacks one entry.

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <sys/stat.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// One canned answer: result is what the entry returns, reply the text copied to the caller, and
// length the length reported for it, where -1 means the number of bytes really copied.
struct Scripted {
  int result;
  std::string reply;
  int length;
};

// Everything the kit remembers between calls, apart from the atomics below. It sits in one struct
// so that FakeDascomReset can drop it all by assigning a fresh State. It has no lock of its own
// and relies on the calls coming one at a time.
struct State {
  int initResult = 0;
  // ThermalEnumPrt's next answer; without one it lists "USB001".
  std::deque<Scripted> enumScripts;
  int selectResult = 0, clearResult = 0;  // of ThermalSelectPrt (a device given) and ThermalClearSelectedPrt
  bool moveResultSet = false;             // else ThermalLabelMove answers a * 1000 + b
  int moveResult = 0;
  std::vector<std::string> moves;         // "a b" per ThermalLabelMove
  int protocol = 0;                       // the reader protocol the HF requests set and query
  std::string afi = "00";
  int initCalls = 0, deInitCalls = 0, clearCalls = 0, enumCalls = 0, freeCalls = 0;
  std::string selected;
  std::string uid = "04A1B2C3";
  bool lowerCaseReadBack = false;
  // The default must not be 0, because a request without a string BlockAddr counts as block 0 and
  // would then fail.
  int failingBlock = -1000;  // writes to it answer rw_status 7
  // One queue per function name, so a scripted read does not use up the replies meant for a write.
  std::map<std::string, std::deque<Scripted>> scripts;
  std::map<int, std::string> blocks4443A, blocks15693;
  std::vector<std::string> requests;   // "func request-text"
  std::vector<std::string> prints;     // job texts
  std::vector<std::string> printImageSeen;  // "1" when the job's image existed during the call
  std::vector<int> writeOrder;         // block numbers of the writes, both kinds
  // Holds the text behind the pointer FakeDascomCounts returns, so that it outlives the call.
  std::string scratch;
};

State& S() {
  static State state;
  return state;
}

std::string Write(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  return Json::writeString(builder, value);
}

// Returns false for null text as well as for malformed JSON.
bool Parse(const char* text, Json::Value& out) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  return text != nullptr && reader->parse(text, text + std::strlen(text), &out, &errors);
}

// Copies at most size - 1 bytes and writes no terminator, so the reader has to go by outLength.
// "USB001" into a size of 4 copies "USB" and reports 3 when length is -1. Any other length is
// reported as given, whatever was copied, which lets a test script a length that disagrees with
// the text. The result is always 0, so an entry can return this call directly.
int Reply(const std::string& text, int length, char* buffer, int size, int* outLength) {
  const size_t n = std::min(text.size(), static_cast<size_t>(size > 0 ? size - 1 : 0));
  std::memcpy(buffer, text.data(), n);
  *outLength = length != -1 ? length : static_cast<int>(n);
  return 0;
}

std::string Lower(std::string text) {
  // The cast to unsigned char is needed because tolower is undefined for negative char values.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The tag memory's answer to a request.
std::string Emulate(const std::string& func, const Json::Value& request) {
  Json::Value reply(Json::objectValue);
  reply["rw_status"] = 0;
  const int block = request["BlockAddr"].isString() ? std::atoi(request["BlockAddr"].asString().c_str()) : 0;
  if (func == "HF_rfid_Protocol_Query") {
    reply["Protocol"] = S().protocol;
  } else if (func == "HF_rfid_SetProtocol") {
    S().protocol = request["mode"].asInt();
  } else if (func == "HF_rfid15693_Read_AFI") {
    reply["AFI"] = S().afi;
  } else if (func == "HF_rfid15693_Write_AFI") {
    S().afi = request["afi"].asString();
  } else if (func == "HF_rfid_GetUID") {
    // An empty uid means no tag in the field: the reply then carries rw_status 1 and no label_uid.
    if (S().uid.empty()) reply["rw_status"] = 1;
    else reply["label_uid"] = S().uid;
  } else if ((func == "HF_rfid4443A_Write_Blocks" || func == "HF_rfid15693_Write_Blocks") &&
             block == S().failingBlock) {
    // The failure shows only in the reply's rw_status; the call itself still returns 0. Neither
    // the tag memory nor writeOrder changes, so a failed write is not among the recorded writes.
    reply["rw_status"] = 7;
  } else if (func == "HF_rfid4443A_Write_Blocks" || func == "HF_rfid15693_Write_Blocks") {
    (func[7] == '4' ? S().blocks4443A : S().blocks15693)[block] = request["BlockData"].asString();
    S().writeOrder.push_back(block);
  } else if (func == "HF_rfid4443A_Read_Blocks" || func == "HF_rfid15693_Read_Blocks") {
    // The eighth character tells the two kinds apart: '4' in "HF_rfid4443A_..." and '1' in
    // "HF_rfid15693_...". A block never written reads as an empty string, because the map creates
    // it on access.
    const std::string data = (func[7] == '4' ? S().blocks4443A : S().blocks15693)[block];
    // Only the answer is lowered; the stored block keeps the case it was written in.
    reply["BlockData"] = S().lowerCaseReadBack ? Lower(data) : data;
  }
  return Write(reply);
}

// These are atomic and kept out of State because they must stay correct when calls do overlap,
// which is the very case they measure.
std::atomic<int> inside{0};
std::atomic<int> mostInside{0};
std::atomic<int> slowCallMicroseconds{0};

// Counts the calls that run at once (the binding must let one in at a time).
struct InsideCall {
  InsideCall() {
    const int now = ++inside;
    int most = mostInside;
    // A failed exchange reloads most, so the maximum never goes down. If one thread enters with 1
    // while another has already stored 2, the first reloads 2 and leaves the loop.
    while (now > most && !mostInside.compare_exchange_weak(most, now)) {
    }
    // Sleeps while the call is already counted in, so calls that are not serialised overlap long
    // enough to be noticed.
    if (slowCallMicroseconds > 0) std::this_thread::sleep_for(std::chrono::microseconds(slowCallMicroseconds.load()));
  }
  ~InsideCall() { --inside; }
};

// The common body of the HF entries and the customised command. It records the request text as
// received, then answers with the next scripted reply for that function or, when none is queued,
// from the tag memory.
int JsonForm(const char* request, char* reply, int size, int* length) {
  // Comes first so that the whole call, including every access to S(), lies within the counted
  // span.
  InsideCall call;
  Json::Value parsed;
  Parse(request, parsed);
  // The customised commands name their function inside "data".
  const Json::Value& named = parsed.isObject() && parsed["data"].isObject() ? parsed["data"] : parsed;
  // A null, malformed or unnamed request gets the empty name. It is still recorded and, unless
  // scripted, answered with rw_status 0.
  const std::string func = named.isObject() && named["func"].isString() ? named["func"].asString() : "";
  S().requests.push_back(func + " " + (request != nullptr ? request : ""));
  auto& queue = S().scripts[func];
  if (!queue.empty()) {
    // Copied because pop_front destroys the element that front() refers to.
    const Scripted next = queue.front();
    queue.pop_front();
    // A failing call may still hand back a reply.
    if (next.result == 0 || !next.reply.empty() || next.length > 0)
      Reply(next.reply, next.length, reply, size, length);
    return next.result;
  }
  // Reached only without a scripted reply, so a scripted write leaves the tag memory and
  // writeOrder as they were.
  return Reply(Emulate(func, parsed), -1, reply, size, length);
}

}  // namespace

EXPORT int ThermalLibInit() {
  ++S().initCalls;
  return S().initResult;
}
EXPORT int ThermalLibDeInit() { return ++S().deInitCalls, 0; }
// size goes in as the capacity of list and comes back as the length of the text.
EXPORT int ThermalEnumPrt(int mode, char* list, int* size, int* count) {
  ++S().enumCalls;
  *count = 1;
  if (!S().enumScripts.empty()) {
    const Scripted next = S().enumScripts.front();
    S().enumScripts.pop_front();
    // A scripted failure leaves list and *size untouched, unlike a failing HF reply, which may
    // still fill its buffer.
    if (next.result != 0) return next.result;
    return Reply(next.reply, next.length, list, *size, size);
  }
  std::snprintf(list, static_cast<size_t>(*size), "USB001");
  *size = 6;
  // The list is filled in for every mode, but only mode 1 reports success.
  return mode == 1 ? 0 : 5;
}
EXPORT int ThermalSelectPrt(const char* device) {
  S().selected = device != nullptr ? device : "";
  // A null or empty device answers 3 whatever selectResult says, and it also clears the recorded
  // selection.
  return S().selected.empty() ? 3 : S().selectResult;
}
EXPORT int ThermalClearSelectedPrt() { return ++S().clearCalls, S().clearResult; }
EXPORT int ThermalLabelMove(int a, int b) {
  S().moves.push_back(std::to_string(a) + " " + std::to_string(b));
  // Unless a result was set, both arguments can be read back from the answer: 2 and 30 give 2030.
  return S().moveResultSet ? S().moveResult : a * 1000 + b;
}
EXPORT int ThermalDataTransmit() { return 0; }
EXPORT int ThermalCombinedPrint(const char* job, char** result, int* length) {
  S().prints.push_back(job != nullptr ? job : "");
  Json::Value parsed;
  std::string seen = "0";
  // The image path is looked for in the third item of the "print" array. A job without a string
  // there is recorded as "0".
  if (Parse(job, parsed) && parsed["print"][2]["src_data"].isString()) {
    struct stat info{};
    const std::string path = parsed["print"][2]["src_data"].asString();
    // Checked during the call, since the caller may remove the image afterwards. A file of 8 bytes
    // or fewer does not count.
    seen = stat(path.c_str(), &info) == 0 && info.st_size > 8 ? "1" : "0";
  }
  S().printImageSeen.push_back(seen);
  static const char kDone[] = "{\"print_status\":0}";
  *result = new char[sizeof kDone];
  // Copies 19 bytes, terminator included, while the reported length is 18. The caller owns the
  // buffer and hands it back through ThermalMemFree.
  std::memcpy(*result, kDone, sizeof kDone);
  *length = static_cast<int>(sizeof kDone - 1);
  return 0;
}
EXPORT int ThermalMemFree(char** result) {
  ++S().freeCalls;
  // Matches the new char[] in ThermalCombinedPrint. The pointer is nulled next, so freeing it
  // again only raises the count.
  delete[] *result;
  *result = nullptr;
  return 0;
}
EXPORT int ThermalCustomizedCmd(const char* q, char* r, int s, int* l) { return JsonForm(q, r, s, l); }
EXPORT int Thermal_HFRfidGetReaderprotocol(const char* q, char* r, int s, int* l) { return JsonForm(q, r, s, l); }
EXPORT int Thermal_HFRfidSetReaderProtocol(const char* q, char* r, int s, int* l) { return JsonForm(q, r, s, l); }
EXPORT int Thermal_HFRfidGetUid(const char* q, char* r, int s, int* l) { return JsonForm(q, r, s, l); }
EXPORT int ThermalHFRfid4443AReadBlocks(const char* q, char* r, int s, int* l) { return JsonForm(q, r, s, l); }
EXPORT int ThermalHFRfid15693ReadBlocks(const char* q, char* r, int s, int* l) { return JsonForm(q, r, s, l); }
EXPORT int ThermalHFRfid4443AWriteBlocks(const char* q, char* r, int s, int* l) { return JsonForm(q, r, s, l); }
EXPORT int ThermalHFRfid15693WriteBlocks(const char* q, char* r, int s, int* l) { return JsonForm(q, r, s, l); }
EXPORT int ThermalHFRfid15693ReadAFI(const char* q, char* r, int s, int* l) { return JsonForm(q, r, s, l); }
#ifndef FAKE_DASCOM_WITHOUT_WRITE_AFI
EXPORT int ThermalHFRfid15693WriteAFI(const char* q, char* r, int s, int* l) { return JsonForm(q, r, s, l); }
#endif

// Control entries.
EXPORT void FakeDascomReset() {
  // The init result is carried over the reset, so a test that wants another value has to set it
  // explicitly.
  const int init = S().initResult;
  mostInside = 0;
  slowCallMicroseconds = 0;
  S() = State{};
  S().initResult = init;
}
EXPORT void FakeDascomSetInitResult(int value) { S().initResult = value; }
EXPORT void FakeDascomSetUid(const char* uid) { S().uid = uid != nullptr ? uid : ""; }
EXPORT void FakeDascomSetSlowCalls(int microseconds) { slowCallMicroseconds = microseconds; }
EXPORT int FakeDascomMostCallsAtOnce() { return mostInside; }
EXPORT void FakeDascomFailBlock(int block) { S().failingBlock = block; }
EXPORT void FakeDascomSetLowerCaseReadBack(int on) { S().lowerCaseReadBack = on != 0; }
EXPORT void FakeDascomScript(const char* func, int result, const char* reply, int length) {
  S().scripts[func].push_back({result, reply != nullptr ? reply : "", length});
}
EXPORT void FakeDascomScriptEnum(int result, const char* list, int length) {
  S().enumScripts.push_back({result, list != nullptr ? list : "", length});
}
EXPORT void FakeDascomSetSelectResult(int result) { S().selectResult = result; }
EXPORT void FakeDascomSetClearResult(int result) { S().clearResult = result; }
EXPORT void FakeDascomSetMoveResult(int result) {
  // A separate flag is needed because every int, 0 included, is a possible result to set.
  S().moveResultSet = true;
  S().moveResult = result;
}
EXPORT int FakeDascomMoveCount() { return static_cast<int>(S().moves.size()); }
// The pointer leads into the stored record and must be copied before a reset or a further move. An
// index out of range throws.
EXPORT const char* FakeDascomMoveAt(int index) { return S().moves.at(static_cast<size_t>(index)).c_str(); }
EXPORT int FakeDascomRequestCount() { return static_cast<int>(S().requests.size()); }
EXPORT const char* FakeDascomRequestAt(int index) { return S().requests.at(static_cast<size_t>(index)).c_str(); }
EXPORT int FakeDascomPrintCount() { return static_cast<int>(S().prints.size()); }
EXPORT const char* FakeDascomPrintAt(int index) { return S().prints.at(static_cast<size_t>(index)).c_str(); }
EXPORT const char* FakeDascomPrintImageSeenAt(int index) {
  return S().printImageSeen.at(static_cast<size_t>(index)).c_str();
}
EXPORT int FakeDascomWriteCount() { return static_cast<int>(S().writeOrder.size()); }
EXPORT int FakeDascomWriteAt(int index) { return S().writeOrder.at(static_cast<size_t>(index)); }
EXPORT const char* FakeDascomSelected() { return S().selected.c_str(); }
// "init deInit clear enum free" counts.
EXPORT const char* FakeDascomCounts() {
  S().scratch = std::to_string(S().initCalls) + " " + std::to_string(S().deInitCalls) + " " +
                std::to_string(S().clearCalls) + " " + std::to_string(S().enumCalls) + " " +
                std::to_string(S().freeCalls);
  return S().scratch.c_str();
}
