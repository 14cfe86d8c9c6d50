#pragma once
// The template workbook: an Excel 97-2003 file with one sheet "Sheet1" whose first row names the
// fields, one text cell each.

#include <QString>

#include <string>
#include <vector>

namespace kest::gui {

// At most this many fields fit the header row, and a name holds at most this many UTF-16 units: the
// most one record of the file takes.
inline constexpr size_t kMaxTemplateFields = 256;
inline constexpr size_t kMaxTemplateFieldLength = 4110;

// The file's bytes; empty, with the reason, for names that do not fit.
std::string TemplateWorkbookBytes(const std::vector<std::u16string>& fields, QString& error);

// Writes the file through a temporary one, so a failure leaves no partial file behind; false with the
// reason.
bool WriteTemplateWorkbook(const QString& path, const std::vector<std::u16string>& fields, QString& error);

}  // namespace kest::gui
