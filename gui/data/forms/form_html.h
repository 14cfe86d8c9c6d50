#pragma once
// The HTML of the data forms: the page the dialogs load, and the table of inputs written into its
// block "divContent" for one record or for many.

#include <string>

#include "designview/print_control/page_records.h"

namespace kest::gui {

// The page: the block "divContent" above the buttons "ButtonOK" and "ButtonCancel".
std::u16string FormPageHtml();

// An input's element id: the Base64 text of its name's UTF-8 bytes.
std::u16string InputElementId(const std::u16string& name);
// The id within the list: "<id>_<page>_<record>".
std::u16string ListElementId(const std::u16string& name, const orvane::FormInputMap& map);

// One row an input, in name order; empty for a map without inputs.
std::u16string FormTableHtml(const orvane::FormInputMap& map);
// One column an input name of the first map, two rows a map; empty for an empty array.
std::u16string ListTableHtml(const orvane::FormInputMapArray& maps);

}  // namespace kest::gui
