#pragma once
// A printer device node (serial, parallel or USB) opened for one job: existing character devices
// only, never created, held exclusively against other jobs of this system, every write bounded
// in time.

#include <cstddef>
#include <string>

namespace kest::devices {

class DeviceFile {
 public:
  DeviceFile() = default;
  ~DeviceFile();
  DeviceFile(const DeviceFile&) = delete;
  DeviceFile& operator=(const DeviceFile&) = delete;

  // False when path is no existing character device, cannot be opened for reading and writing,
  // or another job holds it.
  bool Open(const std::string& path);
  // Writes every byte or fails; written counts what went out. timeoutMs bounds the whole write
  // (a device that takes nothing for that long fails, and TimedOut() tells so).
  bool WriteAll(const void* data, size_t length, int timeoutMs, size_t& written);
  // True when the last WriteAll failed because its time ran out.
  bool TimedOut() const { return timedOut_; }
  void Close();

  bool IsOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
  bool timedOut_ = false;
};

}  // namespace kest::devices
