#pragma once
// Code 128 symbols and the writer that appends them with the running check sum.

#include <string>
#include <string_view>
#include <vector>

namespace BarcodeLib {

inline constexpr int kCode128CodeC = 99;
inline constexpr int kCode128CodeB = 100;
inline constexpr int kCode128CodeA = 101;
inline constexpr int kCode128Fnc1 = 102;
inline constexpr int kCode128StartA = 103;
inline constexpr int kCode128StartB = 104;
inline constexpr int kCode128StartC = 105;

// Writes a symbol: start symbol, then code-set switches and data symbols, each weighted into the
// check sum by its place (1 for the first after the start), then check symbol and stop.
class Code128Writer {
 public:
  // Clears out and writes the start symbol.
  Code128Writer(std::u16string& out, int startValue);

  // A CODE symbol: counts in the check sum but records no position.
  void Switch(int codeValue);
  // A data symbol: records the start of its pattern and, with pairPositions, that start plus 5.
  void Data(int value, std::vector<int>& segments, bool pairPositions);
  // Check symbol, stop modules and the termination bar.
  void Finish(std::string_view termination);

 private:
  void Append(int value);

  std::u16string& out_;
  int sum_;
  int weight_ = 1;
};

}  // namespace BarcodeLib
