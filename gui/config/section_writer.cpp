#include "gui/config/section_writer.h"

#include "common/ini/ini_file.h"
#include "gui/config/app_ini.h"
#include "platform/codepage/codepage.h"
#include "platform/profile/profile.h"

namespace kest::gui {

SectionWriter& SectionWriter::Int(std::u16string_view key, int value) {
  if (!ok_) return *this;
  if (privatePath_.empty()) {
    ok_ = AppIniWriteInt(section_, key, value) != 0;
  } else {
    CIniFile file(kest::codepage::Utf8ToUtf16(privatePath_).c_str());
    ok_ = file.WriteInt(section_, std::u16string(key), value) != 0;
  }
  return *this;
}

SectionWriter& SectionWriter::Text(std::u16string_view key, std::u16string_view value) {
  if (!ok_) return *this;
  ok_ = privatePath_.empty() ? AppIniWriteString(section_, key, value) != 0
                             : kest::profile::WriteString(privatePath_, section_, key, value, kest::fs::kOwnerOnlyFile);
  return *this;
}

}  // namespace kest::gui
