/*
 * Tells a port section's kind by comparing the start of its name with a fixed table.
 */
#include "gui/config/service_dialog/port_kind.h"

#include "platform/codepage/compare.h"

namespace kest::gui {

PortKind PortKindOf(std::u16string_view section) {
  struct Prefix {
    std::u16string_view text;
    PortKind kind;
  };
  static constexpr Prefix kPrefixes[] = {{u"LPT", PortKind::kLpt},
                                         {u"COM", PortKind::kCom},
                                         {u"USB", PortKind::kUsb},
                                         {u"DASCOM", PortKind::kDascom},
                                         {u"BAOBI", PortKind::kBaoBi}};
  // The length test skips names shorter than the prefix. `usb01` gives kUsb, while `Server`
  // matches no entry; no prefix begins another, so their order does not matter.
  for (const Prefix& prefix : kPrefixes)
    if (section.size() >= prefix.text.size() &&
        kest::codepage::EqualsIgnoringCase(section.substr(0, prefix.text.size()), prefix.text))
      return prefix.kind;
  return PortKind::kNone;
}

}  // namespace kest::gui
