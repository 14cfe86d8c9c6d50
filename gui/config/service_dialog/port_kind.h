#pragma once
// The kind of a port section, told by the beginning of its name without regard to case.

#include <string_view>

namespace kest::gui {

enum class PortKind { kNone, kLpt, kCom, kUsb, kDascom, kBaoBi };

// "LPT", "COM", "USB", "DASCOM" or "BAOBI" at the start of the name; kNone for every other
// section (`Server`, `HttpService`, printer mappings).
PortKind PortKindOf(std::u16string_view section);

// USB, DASCOM and BaoBi sections are added by the user and may be deleted; the others are the
// PC's own ports.
inline bool IsDeletable(PortKind kind) {
  return kind == PortKind::kUsb || kind == PortKind::kDascom || kind == PortKind::kBaoBi;
}

}  // namespace kest::gui
