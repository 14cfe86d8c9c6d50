#pragma once
// An off-screen picture compatible with a target context: it has the given size in the target's
// coordinates and the target's pixel ratio, so that what is painted into it and copied back is as sharp
// as what is painted on the target directly.

#include <memory>

#include "platform/gfx/bitmap.h"
#include "platform/window/dc_types.h"
#include "platform/window/device_context.h"

namespace kest::window {

class MemoryContext {
 public:
  // Opaque white; invalid (nothing is painted or copied) when a side is below 1 or memory runs out.
  MemoryContext(const DeviceContext& compatible, int width, int height);
  ~MemoryContext();
  MemoryContext(const MemoryContext&) = delete;
  MemoryContext& operator=(const MemoryContext&) = delete;

  bool IsValid() const;
  // Paint here first; a copy below ends the painting, after which this context draws nothing.
  DeviceContext& Dc() { return *dc_; }
  // The source rectangle (this context's coordinates) onto dest of the target.
  void CopyTo(DeviceContext& target, const RectL& dest, const RectL& source);
  // The whole picture onto dest at a constant opacity (0..255).
  void AlphaBlendTo(DeviceContext& target, const RectL& dest, int alpha);

 private:
  void EndPaint();

  double ratio_;
  gfx::Bitmap picture_;
  gfx::Bitmap none_;  // what the context paints on once the painting has ended: nothing
  std::unique_ptr<DeviceContext> dc_;
  bool ended_ = false;
};

}  // namespace kest::window
