/*
 * Looks up the kit's functions by name and gathers their addresses in a scratch table, which
 * replaces the caller's table only once every lookup has succeeded.
 */
#include "engine/rfid/thermal_entries.h"

namespace orvane {
namespace {

// The JSON-form entries in the order of ThermalBinding::JsonEntry.
constexpr const char* kJsonEntries[] = {
    "ThermalCustomizedCmd",          "Thermal_HFRfidGetReaderprotocol", "Thermal_HFRfidSetReaderProtocol",
    "Thermal_HFRfidGetUid",          "ThermalHFRfid4443AReadBlocks",    "ThermalHFRfid15693ReadBlocks",
    "ThermalHFRfid4443AWriteBlocks", "ThermalHFRfid15693WriteBlocks",   "ThermalHFRfid15693ReadAFI",
    "ThermalHFRfid15693WriteAFI",
};

// T is deduced from the member passed in, so the address is cast to that member's declared
// signature.
template <typename T>
bool Bind(const kest::dynlib::Library& library, const char* name, T& entry) {
  entry = reinterpret_cast<T>(library.Entry(name));
  return entry != nullptr;
}

}  // namespace

bool ThermalBinding::Entries::Resolve(const kest::dynlib::Library& library) {
  Entries found;
  bool all = Bind(library, "ThermalLibInit", found.libInit) && Bind(library, "ThermalLibDeInit", found.libDeInit) &&
             Bind(library, "ThermalEnumPrt", found.enumPrt) && Bind(library, "ThermalSelectPrt", found.selectPrt) &&
             Bind(library, "ThermalClearSelectedPrt", found.clearSelectedPrt) &&
             Bind(library, "ThermalLabelMove", found.labelMove) &&
             Bind(library, "ThermalDataTransmit", found.dataTransmit) &&
             Bind(library, "ThermalCombinedPrint", found.combinedPrint) &&
             Bind(library, "ThermalMemFree", found.memFree);
  // The index doubles as the JsonEntry value: kGetUid is 3 and so is the place of
  // Thermal_HFRfidGetUid. The bound must change together with the enum, the names and the json
  // array.
  for (int i = 0; all && i < 10; ++i) all = Bind(library, kJsonEntries[i], found.json[i]);
  if (!all) return false;
  *this = found;
  return true;
}

}  // namespace orvane
