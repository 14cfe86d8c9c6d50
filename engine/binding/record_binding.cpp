/*
 * Runs one record through a template's elements in list order, into printer commands or onto a
 * drawing surface. Both routes number the page first, then open the record on the current print
 * call if there is one. One data store serves the whole record, so its elements evaluate against
 * shared state in that order. The command route also shifts each element while it is encoded.
 */
#include "engine/binding/record_binding.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/binding/element_dispatch.h"
#include "label/call/print_call.h"
#include "label/data/lua_data_map.h"

namespace orvane {

namespace {

constexpr char kPageNumberMember[] = "$页码$";

// The part of shift d that keeps every coordinate from low to high inside the int32 range, so that
// the element's saturating move is undone exactly by the negated shift.
int32_t ReversibleShift(int32_t d, int32_t a, int32_t b) {
  const int64_t low = std::min(a, b), high = std::max(a, b);
  // The lower bound stops one above the int32 minimum because the negated shift must fit as well.
  const int64_t least = std::max<int64_t>(std::numeric_limits<int32_t>::min() + int64_t{1},
                                          std::numeric_limits<int32_t>::min() - low);
  // For example, with high at 2147483600 this leaves 47, so a shift of 100 becomes 47 and moving
  // back by 47 restores the element.
  const int64_t most = std::numeric_limits<int32_t>::max() - high;
  if (least > most) return 0;
  return static_cast<int32_t>(std::clamp<int64_t>(d, least, most));
}

// Moves an element for the length of one call; the move is undone however the call ends.
class OffsetScope {
 public:
  OffsetScope(KElement& element, int32_t dx, int32_t dy) : element_(element) {
    KRect bounds;
    element_.GetDotBounds(bounds);
    // Both edges on an axis limit the shift, so the size of the element survives the move.
    dx_ = ReversibleShift(dx, bounds.left, bounds.right);
    dy_ = ReversibleShift(dy, bounds.top, bounds.bottom);
    element_.Offset(dx_, dy_);
  }
  ~OffsetScope() { element_.Offset(-dx_, -dy_); }
  OffsetScope(const OffsetScope&) = delete;
  OffsetScope& operator=(const OffsetScope&) = delete;

 private:
  KElement& element_;
  int32_t dx_;
  int32_t dy_;
};

}  // namespace

void NumberPage(LoadedTemplate& loaded, Json::Value& record) {
  // The counter stays at its maximum instead of overflowing, and it advances even for records that
  // cannot take the member.
  if (loaded.pageCounter < std::numeric_limits<int32_t>::max()) ++loaded.pageCounter;
  if (!record.isNull() && !record.isObject()) return;
  if (record.isObject() && record.isMember(kPageNumberMember)) return;
  // Assigning a member turns a null record into an object.
  record[kPageNumberMember] = Json::Value(loaded.pageCounter);
}

void EncodeRecordElements(LoadedTemplate& loaded, int32_t printDefault, Json::Value& record, BaseEncoder& encoder,
                          int32_t dx, int32_t dy) {
  NumberPage(loaded, record);
  std::vector<std::unique_ptr<KElement>>& elements = loaded.elements;
  // A template without elements has still counted its page by now.
  if (elements.empty()) return;
  if (PrintCall* printCall = PrintCall::Current()) printCall->BeginRecord();
  LuaDataMap store;
  RecordCall call{printDefault != 0, BindRoute::kCommands, record, store};
  for (size_t i = 0; i < elements.size(); ++i) {
    KElement* element = elements[i].get();
    if (element == nullptr || !element->IsEnabled()) continue;
    // The index counts null and disabled elements too, so reports name the position in the
    // template's list.
    PrintCall::ElementScope reported(static_cast<int32_t>(i));
    // A refused element ends the whole record, not just its own turn.
    if (!TakeElementPrint()) break;
    // Declared inside the loop, so the element is back in place before the next one starts and
    // before another record reuses the template.
    OffsetScope moved(*element, dx, dy);
    EncodeElement(*element, call, encoder);
  }
}

void DrawRecordElements(LoadedTemplate& loaded, int32_t printDefault, Json::Value& record,
                        kest::gfx::Graphics& graphics, bool mono) {
  NumberPage(loaded, record);
  std::vector<std::unique_ptr<KElement>>& elements = loaded.elements;
  if (elements.empty()) return;
  if (PrintCall* printCall = PrintCall::Current()) printCall->BeginRecord();
  LuaDataMap store;
  RecordCall call{printDefault != 0, BindRoute::kDrawing, record, store};
  for (size_t i = 0; i < elements.size(); ++i) {
    KElement* element = elements[i].get();
    if (element == nullptr || !element->IsEnabled()) continue;
    PrintCall::ElementScope reported(static_cast<int32_t>(i));
    if (!TakeElementPrint()) break;
    DrawElement(*element, call, mono, graphics);
  }
}

}  // namespace orvane
