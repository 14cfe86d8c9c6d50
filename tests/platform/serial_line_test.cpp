/*
 * Checks how serial settings become terminal control flags, using a pseudo terminal in place of a
 * real port. An object first has to read the state of a line; settings are then applied to that
 * state, and writing it to a line is a separate step. Refused settings must leave the flags as
 * they were, and an object without a successful read can neither be set nor written.
 */
#include "platform/devices/serial_line.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "tests/support/pseudo_terminal.h"

namespace kest::devices {
namespace {

TEST(SerialLine, EverySettingMapsToItsControlFlags) {
  struct Case {
    SerialSettings settings;
    tcflag_t size, parity, stop;
  };
  // The settings are speed, data bits, parity and stop bits. Parity 0 is none, 1 odd, 2 even, 3
  // mark and 4 space; mark and space add CMSPAR, with PARODD telling them apart. Stop value 2 sets
  // CSTOPB.
  const Case cases[] = {
      {{9600, 8, 0, 0}, CS8, 0, 0},          {{9600, 7, 1, 0}, CS7, PARENB | PARODD, 0},
      {{9600, 6, 2, 2}, CS6, PARENB, CSTOPB}, {{9600, 5, 3, 0}, CS5, PARENB | PARODD | CMSPAR, 0},
      {{9600, 8, 4, 2}, CS8, PARENB | CMSPAR, CSTOPB},
  };
  test::PseudoTerminal line;
  ASSERT_TRUE(line.ok());
  for (const Case& c : cases) {
    // A new object reads the line for each case, so flags set by one case cannot hide a missing
    // flag in the next.
    SerialLine serial;
    ASSERT_TRUE(serial.Read(line.slave()));
    ASSERT_TRUE(serial.Set(c.settings));
    EXPECT_EQ(serial.ControlFlags() & CSIZE, c.size);
    EXPECT_EQ(serial.ControlFlags() & (PARENB | PARODD | CMSPAR), c.parity);
    EXPECT_EQ(serial.ControlFlags() & CSTOPB, c.stop);
    EXPECT_EQ(serial.ControlFlags() & CBAUD, static_cast<tcflag_t>(B9600));
  }
}

TEST(SerialLine, ValuesTheLineCannotTakeChangeNothing) {
  test::PseudoTerminal line;
  ASSERT_TRUE(line.ok());
  SerialLine serial;
  ASSERT_TRUE(serial.Read(line.slave()));
  const unsigned before = serial.ControlFlags();
  // Each entry has one value out of range and the rest valid, so a refusal points to that value.
  for (const SerialSettings& refused : {SerialSettings{9600, 8, 0, 1}, SerialSettings{9600, 4, 0, 0},
                                        SerialSettings{9600, 8, 5, 0}, SerialSettings{0, 8, 0, 0},
                                        SerialSettings{-9600, 8, 0, 0}}) {
    EXPECT_FALSE(serial.Set(refused));
    EXPECT_EQ(serial.ControlFlags(), before);
  }
  SerialLine notRead;
  EXPECT_FALSE(notRead.Set({9600, 8, 0, 0}));
  EXPECT_FALSE(notRead.Write(line.slave()));
}

TEST(SerialLine, ADeviceThatIsNoSerialLineHasNoSettings) {
  SerialLine serial;
  // Opens without trouble but has no terminal attributes, so it is the read that has to fail.
  const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
  ASSERT_GE(null, 0);
  EXPECT_FALSE(serial.Read(null));
  EXPECT_FALSE(serial.Write(null));
  close(null);
  test::PseudoTerminal line;
  ASSERT_TRUE(line.ok());
  // The earlier failure does not spoil the object; a later read of a real line works.
  EXPECT_TRUE(serial.Read(line.slave()));
}

}  // namespace
}  // namespace kest::devices
