#pragma once
// Names of the files the file ports write: a local time stamp, and a free name in a folder.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/fs/new_file.h"

namespace orvane {

// The local time as "%d%02d%02d%02d%02d%02d" (year to second); empty when it cannot be converted.
std::string TimeStampName(int64_t time);

// folder + "/" + name.
std::string PathInFolder(const std::string& folder, const std::string& name);

// Creates folder/stem + extension through create, which must create its path exclusively. A name
// that is taken is tried again as stem + "-2" + extension, "-3" and so on, so no file is ever
// replaced. path receives the name created; false when creating failed or no free name was found.
bool CreateFreeFile(const std::string& folder, const std::string& stem, const std::string& extension,
                    const std::function<kest::fs::NewFile::CreateResult(const std::string& path)>& create,
                    std::string& path);

}  // namespace orvane
