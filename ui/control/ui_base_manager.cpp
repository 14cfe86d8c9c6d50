/*
 * Holds what a tree of controls shares, apart from any window: the root, popup, tip, focus and
 * drag references, the clock, and the controls given to it to own. Painting goes from root to drag
 * ghost, popup and tip, so later ones lie on top. Keys go to the focus control, then the popup,
 * then the root, until one takes them. The references are plain pointers, so Forget must be called
 * for a control before it goes away.
 */
#include "ui/control/ui_base_manager.h"

#include <chrono>

#include "platform/window/memory_context.h"
#include "ui/control/ui_control.h"

namespace orvane {
namespace {

constexpr int kGhostAlpha = 0x80;

// The 32-bit count wraps after about 49.7 days, so compare ticks by unsigned subtraction.
uint32_t SteadyTickCount() {
  using namespace std::chrono;
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// A control wholly outside the clip is skipped; otherwise it gets only the overlap as its clip.
void PaintLikeRoot(UIControl* control, DeviceContext& dc, const RectL& clipRect) {
  RectL overlap;
  if (kest::window::IntersectRect(control->HostRect(), clipRect, overlap)) {
    control->Paint(dc, UIControl::PaintRectOf(*control), overlap);
  }
}

}  // namespace

UIBaseManager::UIBaseManager() : tickSource_(SteadyTickCount) {}

// The controls die here in the body, while the reference fields still exist, so one that calls
// Forget on its way out can still do so.
UIBaseManager::~UIBaseManager() {
  std::vector<std::unique_ptr<UIControl>> owned;
  owned.swap(owned_);
  owned.clear();
}

uint32_t UIBaseManager::TickCount() const { return tickSource_ ? tickSource_() : SteadyTickCount(); }

void UIBaseManager::SetSize(int width, int height) {
  if (rootControl == nullptr) return;
  rootControl->SetSize(width, height);
  Relayout();
}

void UIBaseManager::Relayout() {
  if (rootControl == nullptr) return;
  // Keeps repaint requests quiet during the layout. The flag must be back on before Invalidate, or
  // that request could be dropped too.
  redraw = false;
  rootControl->Layout();
  redraw = true;
  Invalidate();
}

void UIBaseManager::Paint(DeviceContext& dc, const RectL&, const RectL& clipRect) {
  if (rootControl != nullptr && rootControl->visible) PaintLikeRoot(rootControl, dc, clipRect);
  if (dragControl != nullptr) {
    // The ghost moves as far as the mouse has since the press: from 10,10 to 25,12 shifts it by
    // 15,2.
    const RectL ghost = OffsetRect(dragControl->HostRect(), mousePoint.x - pressPoint.x, mousePoint.y - pressPoint.y);
    RectL overlap;
    if (kest::window::IntersectRect(ghost, clipRect, overlap)) {
      // Painted whole into its own picture first, then blended once, so overlapping children do
      // not show through each other.
      kest::window::MemoryContext picture(dc, dragControl->width, dragControl->height);
      if (picture.IsValid()) {
        const RectL own{0, 0, dragControl->width, dragControl->height};
        dragControl->Paint(picture.Dc(), own, own);
        picture.AlphaBlendTo(dc, ghost, kGhostAlpha);
      }
    }
  }
  if (popupControl != nullptr) PaintLikeRoot(popupControl, dc, clipRect);
  if (tipControl != nullptr && rootControl != nullptr) tipControl->PaintTip(dc, rootControl->HostRect(), mousePoint);
}

template <typename Offer>
bool UIBaseManager::DispatchKey(Offer offer) {
  if (focusControl != nullptr && offer(*focusControl)) return true;
  // While popup and root are asked, this notes that the focus control has had its turn. Unlike
  // those two, the focus control is asked without a check here that it is visible and enabled.
  const OfferedOnce focused(*this, focusControl);
  if (popupControl != nullptr && popupControl->visible && popupControl->enabled && offer(*popupControl)) return true;
  return rootControl != nullptr && rootControl->visible && rootControl->enabled && offer(*rootControl);
}

bool UIBaseManager::DispatchKeyDown(uint32_t keyCode, uint16_t shiftState) {
  return DispatchKey([&](UIControl& c) { return c.OnKeyDown(keyCode, shiftState); });
}

bool UIBaseManager::DispatchKeyUp(uint32_t keyCode, uint16_t shiftState) {
  return DispatchKey([&](UIControl& c) { return c.OnKeyUp(keyCode, shiftState); });
}

bool UIBaseManager::DispatchChar(uint32_t character) {
  return DispatchKey([&](UIControl& c) { return c.OnChar(character); });
}

// Remembers the earlier value, so a dispatch started inside another one puts it back when it ends.
UIBaseManager::OfferedOnce::OfferedOnce(UIBaseManager& manager, UIControl* control)
    : manager_(manager), previous_(manager.offeredControl_) {
  manager_.offeredControl_ = control;
}

UIBaseManager::OfferedOnce::~OfferedOnce() { manager_.offeredControl_ = previous_; }

// Takes ownership until the manager is destroyed, so a control may be handed over only once.
void UIBaseManager::Own(UIControl* control) {
  if (control != nullptr) owned_.emplace_back(control);
}

void UIBaseManager::Forget(UIControl* control) {
  // One control can fill several roles, so the loop goes through all of them. It only compares
  // addresses and leaves the ownership list alone.
  for (UIControl** ref : {&tipControl, &popupControl, &focusControl, &pressedControl, &hoverControl, &dragControl,
                          &rootControl, &offeredControl_}) {
    if (*ref == control) *ref = nullptr;
  }
}

// Disables the control for the locker's lifetime; the control must outlive it. Null is allowed and
// does nothing.
UILocker::UILocker(UIControl* control) : control_(control) {
  if (control_ != nullptr) control_->SetEnabled(false);
}

// The control ends up enabled, whatever its state was before the lock.
UILocker::~UILocker() {
  if (control_ != nullptr) control_->SetEnabled(true);
}

}  // namespace orvane
