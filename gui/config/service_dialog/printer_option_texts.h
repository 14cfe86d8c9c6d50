#pragma once
// The Chinese names of a print-server queue's job options and of the values the print server
// does not name for people itself.

#include <QString>

#include <string>

namespace kest::gui {

// "纸张" for "media" and so on; the option's own name for one not in the table.
QString OptionLabel(const std::string& option);
// The name of the value in Chinese where the table has one, otherwise serverText.
QString ChoiceText(const std::string& option, const std::string& value, const std::string& serverText);

}  // namespace kest::gui
