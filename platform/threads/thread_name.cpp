#include "platform/threads/thread_name.h"

#include <pthread.h>

namespace kest::threads {

void NameCurrentThread(const std::string& name) {
  constexpr size_t kMaxNameBytes = 15;  // the kernel's limit without the terminator
  pthread_setname_np(pthread_self(), name.substr(0, kMaxNameBytes).c_str());
}

}  // namespace kest::threads
