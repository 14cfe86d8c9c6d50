#pragma once
// What a label kernel tells the window that embeds it. The kernel posts these: they reach the listener
// later, on the window's thread, and only while the window exists.

namespace kest::gui {

class KernelEvents {
 public:
  // kLogin: the login result code (0 = logged in); kLabelFile: the result of loading a label file
  // (0 = loaded); kPrint: print progress (the 1-based record number, negated when it failed, 0 when the
  // run ended); kClosePreview: the preview asks its host to close it (value 0).
  static constexpr int kLogin = 1, kLabelFile = 2, kPrint = 3, kClosePreview = 4;

  virtual ~KernelEvents() = default;
  virtual void OnKernelEvent(int kind, int value) = 0;
};

}  // namespace kest::gui
