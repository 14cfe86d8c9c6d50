/*
 * Wraps one dlopen handle: Open replaces it, Entry looks symbols up in it, and Close or the
 * destructor releases it, after which addresses from Entry must not be used.
 */
#include "platform/dynlib/library.h"

#include <dlfcn.h>

#include "platform/fs/program_folder.h"

namespace kest::dynlib {

Library::~Library() { Close(); }

bool Library::Open(const std::string& fileName) {
  Close();
  if (fileName.empty()) return false;
  if (fileName.find('/') == std::string::npos) {
    const std::string besideProgram = fs::ProgramFolder() + "/" + fileName;
    // RTLD_NOW resolves the library's functions at once, so a missing one fails here and not at a
    // later call.
    handle_ = dlopen(besideProgram.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  if (handle_ == nullptr) handle_ = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
  return handle_ != nullptr;
}

void* Library::Entry(const char* name) const { return handle_ != nullptr ? dlsym(handle_, name) : nullptr; }

void Library::Close() {
  if (handle_ != nullptr) dlclose(handle_);
  handle_ = nullptr;
}

}  // namespace kest::dynlib
