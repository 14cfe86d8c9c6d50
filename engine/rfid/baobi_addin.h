#pragma once
// The BaoBi RFID add-in: one library per process, loaded at start, with its print entry.

#include <cstdint>

namespace orvane {

// copies, printer, paper, chip class, up channel, image path, width, height, tag data, tag kind,
// lock flag (texts UTF-8) -> 0 when printed.
using BaoBiPrintEntry = int (*)(int, const char*, const char*, int, int, const char*, int, int, const char*, int, int);

// Loads the library named by the route settings; loaded only when it exports "BaoBiPrint".
void LoadBaoBiAddin();
void UnloadBaoBiAddin();
// Null while the add-in is not loaded.
BaoBiPrintEntry BaoBiPrint();

}  // namespace orvane
