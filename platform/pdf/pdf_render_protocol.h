#pragma once
// What the PDF renderer process and its parent say to each other over the child's standard input
// and output. Every number is little-endian. A request is a 32-bit tag and its fields; the reply
// starts with the same tag and a status, and only an accepted request's reply has fields.
//
//   load       tag, u64 size, the document's bytes     -> u32 page count
//   page size  tag, u32 page                            -> f64 width, f64 height (points)
//   render     tag, u32 page, u32 width, u32 height     -> u32 width, u32 height, then the pixels:
//                                                          R, G, B bytes, rows top down, unpadded
//
// The renderer ends when its input closes.

#include <cstddef>
#include <cstdint>
#include <string>

namespace kest::pdf {

enum class RenderTag : uint32_t {
  kLoad = 0x4B504C44,      // "KPLD"
  kPageSize = 0x4B50535A,  // "KPSZ"
  kRender = 0x4B50524E,    // "KPRN"
};

enum class ReplyStatus : uint32_t {
  kAccepted = 0,
  kRefused = 1,  // not a loadable document, no such page, a page without area, a failed render
};

// Bounds that both sides check.
inline constexpr uint64_t kMaxDocumentBytes = INT32_MAX;
inline constexpr uint32_t kMaxPages = uint32_t{1} << 20;
inline constexpr int64_t kMaxPixels = int64_t{1} << 27;  // a page bitmap's width * height
inline constexpr size_t kBytesPerPixel = 3;
inline constexpr double kMinPagePoints = 0.01;
inline constexpr double kMaxPagePoints = 1e6;

inline constexpr size_t kTagBytes = 4;
inline constexpr size_t kReplyHeaderBytes = 8;  // tag and status

void PutU32(std::string& out, uint32_t value);
void PutU64(std::string& out, uint64_t value);
void PutF64(std::string& out, double value);
// The bytes must hold 4 or 8 bytes.
uint32_t GetU32(const void* bytes);
uint64_t GetU64(const void* bytes);
double GetF64(const void* bytes);

// The header of a reply.
std::string ReplyHeader(RenderTag tag, ReplyStatus status);

// True for a page size the renderer reports: both sides finite, kMinPagePoints to kMaxPagePoints.
bool IsPageSize(double width, double height);

// True for a bitmap size the renderer draws: both sides at least 1, at most kMaxPixels in all.
bool IsRenderableSize(uint32_t width, uint32_t height);

}  // namespace kest::pdf
