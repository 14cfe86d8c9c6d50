#pragma once
// Fonts and drawing need one application object per process.

namespace kest::gfx {

// Creates the process's GUI application object once. Without a display (the service, tests)
// the "offscreen" platform is used. Numbers and C-library dates keep the "C" locale.
// Call from the main thread before any drawing.
void InitGraphics();

}  // namespace kest::gfx
