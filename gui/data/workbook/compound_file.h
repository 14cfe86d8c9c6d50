#pragma once
// A compound document file (the container of Excel 97-2003 workbooks) that holds one stream in
// 512-byte sectors.

#include <string>

namespace kest::gui {

// The file's bytes with the stream under the name (at most 31 UTF-16 units). Streams shorter than
// the 4096 bytes that readers look for in the small-block area must be padded by the caller. Empty
// when the stream does not fit the file's one header table of sector lists (about 7 MB).
std::string CompoundFileOf(const std::u16string& streamName, const std::string& stream);

}  // namespace kest::gui
