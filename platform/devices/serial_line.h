#pragma once
// The communication settings of an open serial line: read, changed in part, written back. Every
// setting not named here stays as read; output bytes always go out untranslated.

#include <cstdint>
#include <memory>

struct termios2;

namespace kest::devices {

// Values with the codes of the Windows serial settings.
struct SerialSettings {
  int baudRate = 9600;  // any positive rate; 14400 and other non-standard rates are set exactly
  int byteSize = 8;     // 5 to 8
  int parity = 0;       // 0 none, 1 odd, 2 even, 3 mark, 4 space
  int stopBits = 0;     // 0 one, 2 two; 1 (one and a half) does not exist on Linux
};

class SerialLine {
 public:
  SerialLine();
  ~SerialLine();
  SerialLine(const SerialLine&) = delete;
  SerialLine& operator=(const SerialLine&) = delete;

  // Reads the settings of the line open as fd; false when fd is no serial line.
  bool Read(int fd);
  // Puts the values into the settings read; false, changing nothing, for a value the line cannot
  // take. Raw output is part of every set.
  bool Set(const SerialSettings& settings);
  // Writes the settings back to the line.
  bool Write(int fd) const;
  // The control flags (c_cflag) as they stand, for read-back where a line cannot show them all
  // (pseudo-terminals keep eight data bits and no parity whatever is set).
  unsigned ControlFlags() const;

 private:
  std::unique_ptr<termios2> state_;
  bool read_ = false;
};

}  // namespace kest::devices
