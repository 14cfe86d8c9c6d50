/*
 * Chains key writes through the shared ok_ flag. Testing the flag before the call skips the write
 * after a failure, and a write that returns 0 clears it for good.
 */
#include "gui/config/section_writer.h"

#include "gui/config/app_ini.h"

namespace kest::gui {

SectionWriter::SectionWriter(std::u16string section) : SectionWriter(SharedConfigFile(), std::move(section)) {}

SectionWriter& SectionWriter::Int(std::u16string_view key, int value) {
  ok_ = ok_ && file_.WriteInt(section_, key, value) != 0;
  return *this;
}

SectionWriter& SectionWriter::Text(std::u16string_view key, std::u16string_view value) {
  ok_ = ok_ && file_.WriteString(section_, key, value) != 0;
  return *this;
}

}  // namespace kest::gui
