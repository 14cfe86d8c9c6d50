#pragma once

#include <functional>
#include <string>

// Renders a module matrix as an 8-bit grey image with a light quiet zone and reads it with ZXing.
struct SymbolReading {
  bool valid = false;
  std::string bytes;    // the decoded bytes, without character-set conversion
  std::string ecLevel;  // as ZXing reports it
};

enum class SymbolKind { Qr, Pdf417 };

// dark(column, row) tells whether a module is dark; moduleWidth x moduleHeight pixels per module.
SymbolReading ReadSymbol(SymbolKind kind, int columns, int rows, const std::function<bool(int, int)>& dark,
                         int moduleWidth, int moduleHeight, int quietModules);
