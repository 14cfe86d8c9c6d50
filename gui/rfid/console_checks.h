#pragma once
// Checks of the texts the DASCOM port editor and its tag console take from the operator. Each
// returns the message to show, or an empty text when the input is good.

#include <QString>

#include <optional>

class QSpinBox;

namespace kest::gui {

// The spin control's position as its text reads, when that text is a number.
std::optional<int> SpinPosition(const QSpinBox& spin);

// The chip position within 1..255 (label moves, the port's `Cpu`).
QString CheckChipPosition(const QSpinBox& spin);

// The sector key: 12 hexadecimal characters of either case.
QString CheckSectorKey(const QString& key);

// A text of exactly `length` hexadecimal characters; the three messages for an empty text, a
// wrong length and a character that is not hexadecimal.
QString CheckHexText(const QString& text, int length, const char* empty, const char* wrongLength,
                     const char* notHex);

// A block address: not empty, decimal digits only.
QString CheckBlockAddress(const QString& address);

}  // namespace kest::gui
