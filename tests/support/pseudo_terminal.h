#pragma once
// A pseudo-terminal pair standing in for a serial, parallel or USB printer device: the route
// opens the slave by its path, the test reads what arrived at the master.

#include <chrono>
#include <string>

namespace kest::test {

class PseudoTerminal {
 public:
  // raw: the slave passes bytes unchanged (as a printer device does); otherwise it keeps the
  // terminal defaults, which translate line feeds.
  explicit PseudoTerminal(bool raw = true);
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool ok() const { return slave_ >= 0; }
  const std::string& path() const { return path_; }
  // A descriptor of the slave held by the test, for reading its settings.
  int slave() const { return slave_; }
  // Writes into the line until it takes no more byte, as a printer that stopped reading; false
  // when that could not be done.
  bool Fill();
  // Everything that has arrived, waiting until nothing more comes for quietMs.
  std::string Read(std::chrono::milliseconds quiet = std::chrono::milliseconds(150)) const;

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string path_;
};

// The exact output rate of a serial line (termios2), or -1.
int ExactOutputBaudRate(int fd);

}  // namespace kest::test
