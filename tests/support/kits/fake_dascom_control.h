/*
 * Puts the process-wide ThermalBinding into a known state for one test and restores the route
 * settings afterwards. The constructor unloads the binding, hooks its pauses and debug output to
 * this object, resets the kit and points the route settings at the library; LoadAndOpen then
 * performs the real load. The other methods call the kit's exported control entries by name
 * through a second handle, control_. Tests prepare replies after LoadAndOpen, because it resets
 * the kit, then drive the binding and read the records back.
 */
#pragma once
// The DASCOM kit stand-in loaded as the binding's library, its control entries, a pause record
// instead of real pauses and the binding's debug output kept.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rfid/thermal_binding.h"
#include "engine/route/route_settings.h"
#include "platform/dynlib/library.h"

namespace kest::test {

class FakeDascom {
 public:
  // Passing another library changes only what the binding loads; the control entries still come
  // from KEST_FAKE_DASCOM.
  explicit FakeDascom(const std::string& library = KEST_FAKE_DASCOM) {
    orvane::ThermalBinding& binding = orvane::ThermalBinding::Instance();
    binding.Unload();
    binding.SetPause([this](int32_t ms) { pauses.push_back(ms); });
    binding.SetDebugOutput([this](const std::string& text) { debug += text; });
    control_.Open(KEST_FAKE_DASCOM);
    Call<void (*)()>("FakeDascomReset")();
    // Needed besides the reset, which deliberately keeps the init result of an earlier test.
    Call<void (*)(int)>("FakeDascomSetInitResult")(0);
    orvane::RouteSettings settings;
    settings.dascomLibrary = library;
    SetRouteSettings(settings);
  }
  ~FakeDascom() {
    orvane::ThermalBinding& binding = orvane::ThermalBinding::Instance();
    binding.Unload();
    // Both hooks capture this object, so they have to be replaced before it goes. Later pauses
    // then do nothing.
    binding.SetPause([](int32_t) {});
    binding.SetDebugOutput(nullptr);
    orvane::SetRouteSettings(saved_);
  }
  FakeDascom(const FakeDascom&) = delete;
  FakeDascom& operator=(const FakeDascom&) = delete;

  template <typename T>
  T Call(const char* name) {
    // The cast is unchecked: T has to match the signature of the exported entry exactly.
    T entry = reinterpret_cast<T>(control_.Entry(name));
    if (entry == nullptr) ADD_FAILURE() << "the stand-in lacks " << name;
    return entry;
  }

  // Loads the binding and opens the printer as the ports do, then forgets what the kit recorded.
  void LoadAndOpen(int32_t mode = 0) {
    orvane::ThermalBinding& binding = orvane::ThermalBinding::Instance();
    ASSERT_EQ(binding.Load(), 1);
    ASSERT_EQ(binding.OpenPrinter("USB001", mode), 0);
    // Also drops any UID, failing block or script set before this call, and Selected() becomes
    // empty again. Only the init result survives.
    Call<void (*)()>("FakeDascomReset")();
    pauses.clear();
    debug.clear();
  }

  void SetUid(const char* uid) { Call<void (*)(const char*)>("FakeDascomSetUid")(uid); }
  void SetInitResult(int value) { Call<void (*)(int)>("FakeDascomSetInitResult")(value); }
  void LowerCaseReadBack(bool on) { Call<void (*)(int)>("FakeDascomSetLowerCaseReadBack")(on ? 1 : 0); }
  void FailBlock(int block) { Call<void (*)(int)>("FakeDascomFailBlock")(block); }
  // The kit copies the reply up to its first NUL. With a failing result, an empty reply and the
  // default length, the caller's buffer and length stay untouched.
  void Script(const char* func, int result, const std::string& reply, int length = -1) {
    Call<void (*)(const char*, int, const char*, int)>("FakeDascomScript")(func, result, reply.c_str(), length);
  }
  // "func request" per HF request, in order.
  std::vector<std::string> Requests() {
    std::vector<std::string> out;
    const int count = Call<int (*)()>("FakeDascomRequestCount")();
    // Each text is copied into a string at once, because the pointer belongs to the kit and may
    // not survive later calls.
    for (int i = 0; i < count; ++i) out.push_back(Call<const char* (*)(int)>("FakeDascomRequestAt")(i));
    return out;
  }
  std::vector<std::string> Prints() {
    std::vector<std::string> out;
    const int count = Call<int (*)()>("FakeDascomPrintCount")();
    for (int i = 0; i < count; ++i) out.push_back(Call<const char* (*)(int)>("FakeDascomPrintAt")(i));
    return out;
  }
  bool PrintImageSeen(int index) {
    // The index counts print jobs from 0, in the order of Prints().
    return std::string(Call<const char* (*)(int)>("FakeDascomPrintImageSeenAt")(index)) == "1";
  }
  std::vector<int> Writes() {
    std::vector<int> out;
    const int count = Call<int (*)()>("FakeDascomWriteCount")();
    for (int i = 0; i < count; ++i) out.push_back(Call<int (*)(int)>("FakeDascomWriteAt")(i));
    return out;
  }
  void ScriptEnum(int result, const std::string& list, int length = -1) {
    Call<void (*)(int, const char*, int)>("FakeDascomScriptEnum")(result, list.c_str(), length);
  }
  void SetSelectResult(int result) { Call<void (*)(int)>("FakeDascomSetSelectResult")(result); }
  void SetClearResult(int result) { Call<void (*)(int)>("FakeDascomSetClearResult")(result); }
  void SetMoveResult(int result) { Call<void (*)(int)>("FakeDascomSetMoveResult")(result); }
  // "direction distance" per label move, in order.
  std::vector<std::string> Moves() {
    std::vector<std::string> out;
    const int count = Call<int (*)()>("FakeDascomMoveCount")();
    for (int i = 0; i < count; ++i) out.push_back(Call<const char* (*)(int)>("FakeDascomMoveAt")(i));
    return out;
  }
  std::string Selected() { return Call<const char* (*)()>("FakeDascomSelected")(); }
  std::string Counts() { return Call<const char* (*)()>("FakeDascomCounts")(); }

  std::vector<int32_t> pauses;
  std::string debug;

 private:
  orvane::RouteSettings saved_ = orvane::CurrentRouteSettings();
  kest::dynlib::Library control_;
};

}  // namespace kest::test
