#pragma once
// ReadLfxLabel: a template held in memory into the drawing model's paper and elements. It checks the
// template as the print side's loader does (every record and block inside the buffer), tells the user
// about a bad or old file and asks before opening a newer one, evaluates the text formats once against
// the data sources' default texts, and keeps every length in 0.01 mm.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "designview/reader/element_records.h"

namespace kest::window {
class MessageBoxes;
}  // namespace kest::window

namespace orvane {

class DElement;
class DPaper;

// Elements by id; the ids grow in creation order, which is the template's index order.
using DElementMap = std::map<int32_t, std::unique_ptr<DElement>>;

inline constexpr char16_t kLabelDamagedText[] = u"标签文件已损坏！";
inline constexpr char16_t kLabelVersionTooOldText[] = u"标签版本过低，无法打开！";
inline constexpr char16_t kLabelVersionTooNewQuestion[] = u"标签版本过高，不兼容的元素将会丢失，是否继续？";

// True when the template was read (also without elements): the paper holds the page record and the
// RFID block, and each record with a reader added its element to `elements` and the bitmaps and paths
// it points to to the store; nothing is removed from them. False, with nothing touched, after a notice
// (a damaged template, a version below 9) or a No to the question a version of 10 or more asks.
bool ReadLfxLabel(const uint8_t* data, size_t length, DPaper& paper, DElementMap& elements, DrawingStore& store,
                  kest::window::MessageBoxes& messageBoxes);

}  // namespace orvane
