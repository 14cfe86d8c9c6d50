#pragma once
// Internal to platform/gfx: the pixel memory of large bitmaps, kept by each thread for its next
// bitmaps. Labels make and drop bitmaps of a hundred kilobytes many times a second; handing such
// blocks back to the allocator makes it return memory to the system and take it again, and every
// return stalls all threads of the process while their address translations are flushed.

#include <QImage>

namespace kest::gfx {

// A width x height image of a 32-bit format on pooled memory, contents undefined; null when memory
// runs out. Small images are allocated as usual.
QImage NewPooledImage(int width, int height, QImage::Format format);

}  // namespace kest::gfx
