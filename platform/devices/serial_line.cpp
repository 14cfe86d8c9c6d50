/*
 * Changes a serial line's speed and framing by a read, modify, write cycle on the one termios2
 * record in state_. Read fills the record, Set rewrites the rate, size, parity and stop bits and
 * turns output processing off, and Write hands the whole record back to the kernel. Set and Write
 * both refuse unless the latest Read succeeded, so a line never gets settings that were not first
 * read from one.
 */
#include "platform/devices/serial_line.h"

// The termios2 interface sets any baud rate (BOTHER); it cannot be mixed with <termios.h>.
#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace kest::devices {
namespace {

// The standard rate constant, or BOTHER for a rate that has none.
tcflag_t RateConstant(int rate) {
  // A rate outside the table, such as 14400, yields BOTHER, which tells the kernel to take the
  // speed from c_ospeed and c_ispeed.
  switch (rate) {
    case 50: return B50;
    case 75: return B75;
    case 110: return B110;
    case 134: return B134;
    case 150: return B150;
    case 200: return B200;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 1800: return B1800;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    default: return BOTHER;
  }
}

bool ByteSizeFlag(int size, tcflag_t& flag) {
  switch (size) {
    case 5: flag = CS5; return true;
    case 6: flag = CS6; return true;
    case 7: flag = CS7; return true;
    case 8: flag = CS8; return true;
    default: return false;
  }
}

bool ParityFlags(int parity, tcflag_t& flags) {
  switch (parity) {
    case 0: flags = 0; return true;
    case 1: flags = PARENB | PARODD; return true;
    case 2: flags = PARENB; return true;
    // CMSPAR fixes the parity bit, and PARODD then picks its value: set for mark, clear for space.
    case 3: flags = PARENB | PARODD | CMSPAR; return true;  // mark
    case 4: flags = PARENB | CMSPAR; return true;           // space
    default: return false;
  }
}

bool StopBitFlag(int stopBits, tcflag_t& flag) {
  if (stopBits == 0) flag = 0;
  else if (stopBits == 2) flag = CSTOPB;
  else return false;
  return true;
}

}  // namespace

// make_unique zeroes the record, so ControlFlags gives 0 before the first Read.
SerialLine::SerialLine() : state_(std::make_unique<termios2>()) {}
// Defined here because the header only declares termios2, and unique_ptr needs the full type to
// delete it.
SerialLine::~SerialLine() = default;

bool SerialLine::Read(int fd) {
  read_ = ioctl(fd, TCGETS2, state_.get()) == 0;
  return read_;
}

bool SerialLine::Set(const SerialSettings& settings) {
  tcflag_t size = 0, parity = 0, stop = 0;
  if (!read_ || settings.baudRate <= 0 || !ByteSizeFlag(settings.byteSize, size) ||
      !ParityFlags(settings.parity, parity) || !StopBitFlag(settings.stopBits, stop))
    return false;
  termios2& t = *state_;
  const tcflag_t rate = RateConstant(settings.baudRate);
  // The old bits must go first because the new ones are ORed in: going from CS8 to CS7 would
  // otherwise leave CS8. The input rate has its own field in the same word, IBSHIFT bits higher.
  t.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT) | CSIZE | PARENB | PARODD | CMSPAR | CSTOPB);
  t.c_cflag |= rate | (rate << IBSHIFT) | size | parity | stop;
  t.c_ospeed = static_cast<speed_t>(settings.baudRate);
  t.c_ispeed = static_cast<speed_t>(settings.baudRate);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);  // printer bytes are sent as they are
  return true;
}

unsigned SerialLine::ControlFlags() const { return state_->c_cflag; }

bool SerialLine::Write(int fd) const { return read_ && ioctl(fd, TCSETS2, state_.get()) == 0; }

}  // namespace kest::devices
