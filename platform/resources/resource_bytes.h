#pragma once
// The program's own resources (bitmaps, PNG pictures) by type and numeric id.

#include <string>

namespace kest::res {

// Reads "<root>/<type>/<id>"; the root is the program's compiled-in resources (":/kest") unless
// SetResourceRoot named a folder. False when there is no such resource.
bool LoadResourceBytes(const std::string& type, int id, std::string& bytes);
void SetResourceRoot(std::string root);

}  // namespace kest::res
