/*
 * Arranges label records as a grid of cards and paints them. The grid fixes the card size and
 * works out columns and rows, the adapter creates cards and points each at a record, and a card
 * paints itself from that record. Thumbnails come from one cache shared by all cards, which is
 * handed the window's repaint callback with each request. Records are not copied, so they must
 * outlive the cards showing them.
 */
#include "ui/cards/label_cards.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "common/image/async_image_cache.h"
#include "ui/manager/ui_manager.h"

namespace orvane {
namespace {

// The atomic covers only the pointer; the cache itself must live as long as cards may paint.
std::atomic<AsyncImageCache*> imageCache{nullptr};

// 2.5 becomes 3 and -2.5 becomes -3.
int RoundHalfAway(double v) { return static_cast<int>(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }

// The limit counts caption and value together, in UTF-16 units.
std::u16string Line(const std::u16string& caption, const std::u16string& value) {
  std::u16string line = caption + value;
  if (line.size() > size_t(UILabelItem::kMaxLineLength)) line.resize(UILabelItem::kMaxLineLength);
  return line;
}

}  // namespace

// The area is the thumbnail box less its one-pixel frame. For a card at 0,0 of 180 x 205 it is 162
// x 146; a 400 x 200 bitmap gets scale 0.405, size 162 x 81, and lands at 9,42 to 171,123. Small
// bitmaps are enlarged, since the scale has no upper limit of 1.
RectL ThumbnailRect(const RectL& card, int bw, int bh) {
  if (bw <= 0 || bh <= 0) return {};
  const int aw = (card.right - 8) - (card.left + 8) - 2, ah = 146;
  const float s = std::min(float(aw) / float(bw), float(ah) / float(bh));
  const int dw = std::min(aw, RoundHalfAway(double(float(bw) * s)));
  const int dh = std::min(ah, RoundHalfAway(double(float(bh) * s)));
  const int left = card.left + 9 + RoundHalfAway((aw - dw) / 2.0);
  const int top = card.top + 9 + RoundHalfAway((ah - dh) / 2.0);
  return {left, top, left + dw, top + dh};
}

UILabelItem::UILabelItem(UIBaseManager* manager) : UIControl(manager) {}

void UILabelItem::UseImageCache(AsyncImageCache* cache) { imageCache = cache; }

void UILabelItem::PaintContent(DeviceContext& dc, const RectL& r) {
  if (record == nullptr) return;
  const kest::window::Pen pen{1, record->marked != 0 ? kMarkedFrame : kFrame};
  dc.Rectangle(r, &pen, 0xFFFFFF);
  dc.Rectangle({r.left + 8, r.top + 8, r.right - 8, r.top + 156}, &pen, kThumbBackground);

  // Under another kind of manager the cast gives null and the card is painted without a thumbnail.
  auto* host = dynamic_cast<UIManager*>(Manager());
  AsyncImageCache* cache = imageCache;
  if (host != nullptr && cache != nullptr) {
    kest::window::HostWindow* window = host->Host();
    const AsyncImageCache::Notify notify = window != nullptr ? window->QueuedInvalidate() : AsyncImageCache::Notify();
    if (const kest::gfx::Bitmap* thumb = cache->GetImage(notify, record->id)) {
      const RectL dest = ThumbnailRect(r, thumb->Width(), thumb->Height());
      // An extreme shape can round to nothing: 1 x 1000 scales to a width of 0.146, hence 0.
      if (!dest.IsEmpty()) dc.DrawBitmap(*thumb, dest, {0, 0, thumb->Width(), thumb->Height()});
    }
  }
  RectL text{r.left + 10, r.top + 162, r.right - 10, r.bottom};
  dc.DrawText(Line(u"名　称：", record->name), text, kest::window::text_format::kLeft, cardFont, 0);
  text.top += 20;
  dc.DrawText(Line(u"打印机：", record->printer), text, kest::window::text_format::kLeft, cardFont, 0);
}

UIControl* LabelAdapter::CreateView() {
  auto* card = new UILabelItem(manager_);
  card->cardFont = cardFont;
  return card;
}

// A foreign view, a bad index or a null record leaves the card as it was. The index is checked
// before it is used.
void LabelAdapter::BindView(UIControl* view, int index) {
  auto* card = dynamic_cast<UILabelItem*>(view);
  if (card == nullptr || index < 0 || index >= GetCount() || records[size_t(index)] == nullptr) return;
  card->record = records[size_t(index)];
  card->tipText = card->record->name;
}

UILabelGrid::UILabelGrid(UIBaseManager* manager) : UIGrid(manager) {
  horizontalGap = verticalGap = 10;
  itemWidthSetting = 180;
  itemHeightSetting = 205;
}

void UILabelGrid::UpdateContentSize() {
  itemWidth = itemWidthSetting;
  itemHeight = itemHeightSetting;
  // At least one column, however narrow the view; the row count below divides by it.
  columns = std::max(1, (view.Width() - kBarThickness) / (itemWidth + horizontalGap));
  // Rounds up: 7 cards in 3 columns take 3 rows.
  if (Adapter() != nullptr) rows = (Adapter()->GetCount() + columns - 1) / columns;
  content.right = columns * (itemWidth + horizontalGap) + content.left;
  content.bottom = rows * (itemHeight + verticalGap) + content.top;
}

}  // namespace orvane
