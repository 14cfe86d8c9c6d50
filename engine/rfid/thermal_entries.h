#pragma once
// The entry points of the DASCOM kit, resolved by name in one fixed order.

#include <cstdint>

#include "engine/rfid/thermal_binding.h"
#include "platform/dynlib/library.h"

namespace orvane {

struct ThermalBinding::Entries {
  using NoArguments = int (*)();
  using EnumPrt = int (*)(int mode, char* list, int* size, int* count);
  using SelectPrt = int (*)(const char* device);
  using LabelMove = int (*)(int a, int b);
  using CombinedPrint = int (*)(const char* job, char** result, int* length);
  using MemFree = int (*)(char** result);
  using JsonForm = int (*)(const char* request, char* reply, int size, int* length);

  NoArguments libInit = nullptr;
  NoArguments libDeInit = nullptr;
  EnumPrt enumPrt = nullptr;
  SelectPrt selectPrt = nullptr;
  NoArguments clearSelectedPrt = nullptr;
  LabelMove labelMove = nullptr;
  void* dataTransmit = nullptr;  // resolved, never called
  CombinedPrint combinedPrint = nullptr;
  MemFree memFree = nullptr;
  JsonForm json[10] = {};  // in the order of ThermalBinding::JsonEntry

  // All 19 entries or false with none kept.
  bool Resolve(const kest::dynlib::Library& library);
  JsonForm Json(JsonEntry entry) const { return json[static_cast<int>(entry)]; }
};

}  // namespace orvane
