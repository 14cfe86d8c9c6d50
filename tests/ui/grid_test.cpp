/*
 * Checks how a card grid sizes its cells, recycles item views, reports clicks and draws label
 * cards. An adapter supplies the item count, the views and their bindings; binding happens while
 * the grid paints, so the tests paint before they look at its children. New sizes take effect on
 * the counts only after Layout or OnDataChanged, which therefore come before rows and columns are
 * read. Colours are read back from bitmaps, and the final test holds its image loader back with an
 * atomic flag to see the card both before and after the thumbnail arrives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/ui_test_support.h"
#include "ui/cards/label_cards.h"
#include "ui/grid/ui_grid.h"
#include "ui/manager/ui_manager.h"

namespace {

using orvane::RectL;
using orvane::UIControl;

// Records what the grid asks for: created counts new views, bound lists the indexes in binding
// order. The tests hand the adapter to SetAdapter and never delete it themselves.
class CountingAdapter : public orvane::UIBaseAdapter {
 public:
  CountingAdapter(orvane::UIBaseManager* m, int n) : manager(m), count(n) {}
  int GetCount() override { return count; }
  UIControl* CreateView() override {
    ++created;
    return new UIControl(manager);
  }
  void BindView(UIControl*, int index) override { bound.push_back(index); }
  orvane::UIBaseManager* manager;
  int count;
  int created = 0;
  std::vector<int> bound;
};

// One log shared by three listener interfaces, so the order between different kinds of event can
// be checked as well as their number.
class Events : public orvane::OnItemClickListener, public orvane::OnDataItemDbClickListener,
               public orvane::OnItemDropListener {
 public:
  void OnItemClick(orvane::UIGrid*, orvane::UIBaseAdapter*, int i) override { log.push_back("click " + std::to_string(i)); }
  void OnDataItemDbClick(orvane::UIGrid*, orvane::UIBaseAdapter*, int i) override {
    log.push_back("double " + std::to_string(i));
  }
  void OnItemDrop(orvane::UIGrid*, orvane::UIBaseAdapter*, orvane::Point, const RectL&, int i) override {
    log.push_back("drop " + std::to_string(i));
  }
  std::vector<std::string> log;
};

// Ten items in a 400 x 200 grid with 100-pixel cells. The size and the cell height are set before
// OnDataChanged so that the row count is worked out from them.
struct GridFixture : ::testing::Test {
  GridFixture() : grid(&m) {
    adapter = new CountingAdapter(&m, 10);
    grid.SetAdapter(adapter);
    grid.SetSize(400, 200);
    grid.itemHeightSetting = 100;
    grid.OnDataChanged(adapter);
  }
  void Paint() {
    kest::gfx::Bitmap b(400, 200);
    orvane::DeviceContext dc(b);
    grid.Paint(dc, {0, 0, 400, 200}, {0, 0, 400, 200});
  }
  // Counts visible children rather than the size of the list, because views without an item stay
  // in the list, hidden.
  size_t VisibleViews() const {
    size_t n = 0;
    for (const auto& c : grid.Children()) n += c->visible ? 1 : 0;
    return n;
  }
  // Declared before the grid, which takes its address: the manager is built first and destroyed
  // last.
  ui_test::TestManager m;
  orvane::UIGrid grid;
  CountingAdapter* adapter;
};

TEST_F(GridFixture, CellsRowsAndItemRectangles) {
  EXPECT_EQ(grid.rows, 4);
  // 385 / 3 is 128 in whole pixels, less the gap of 4 gives 124.
  EXPECT_EQ(grid.itemWidth, (400 - 15) / 3 - 4);  // sized before the bar narrows the view
  RectL r;
  ASSERT_TRUE(grid.GetItemRect(9, r));
  EXPECT_EQ(r.left, 0);
  // Item 9 is the first cell of the fourth row: three rows of 104 pixels put it at 312.
  EXPECT_EQ(r.top, 3 * (4 + 100));
  EXPECT_FALSE(grid.GetItemRect(10, r));
  EXPECT_FALSE(grid.GetItemRect(-1, r));

  // No itemHeightSetting here, so the height follows the width and the cells are square.
  orvane::UIGrid square(&m);
  square.SetSize(400, 2000);
  square.Layout();
  EXPECT_EQ(square.itemWidth, 124);
  EXPECT_EQ(square.itemHeight, 124);
}

TEST_F(GridFixture, ViewsAreReusedAndRebound) {
  Paint();
  EXPECT_EQ(adapter->created, 10);
  EXPECT_EQ(VisibleViews(), 10u);
  EXPECT_EQ(grid.Children()[9]->identifier, 9);
  // The cell pitch is 124 + 4 = 128 and the view sits 2 pixels inside its cell, so x is 130.
  EXPECT_EQ(grid.Children()[1]->x, 1 * (grid.itemWidth + 4) + 2);

  // An offset of -109 puts row 0 (0 to 104) wholly above the view; row 1 is the first one showing,
  // and its first item is 1 * 3 = 3.
  grid.ScrollToY(-(100 + 4) - 5);  // one row and a bit
  // Cleared after scrolling, so that front() is the first binding of the next paint.
  adapter->bound.clear();
  Paint();
  EXPECT_EQ(adapter->created, 10);  // no new views
  EXPECT_EQ(grid.Children()[0]->identifier, 3);
  EXPECT_EQ(adapter->bound.front(), 3);
  // Items 3 to 9 need seven views; the other three of the ten are hidden.
  EXPECT_EQ(VisibleViews(), 7u);

  adapter->count = 0;
  grid.OnDataChanged(adapter);
  Paint();
  EXPECT_EQ(VisibleViews(), 0u);
  // An empty adapter hides the views but keeps them for later use.
  EXPECT_EQ(grid.Children().size(), 10u);
}

// A press and release on the same item reports a drop first, although nothing was dragged
// elsewhere, and then the click. Listeners that handle both must expect this order.
TEST(UIGridEvents, AClickGivesTheDropThenTheItemClick) {
  orvane::UIHost host;
  host.Window().Resize(400, 300);
  host.OnSize(400, 300);
  auto* grid = new orvane::UIGrid(&host.Manager());
  auto* adapter = new CountingAdapter(&host.Manager(), 5);
  grid->SetAdapter(adapter);
  grid->dockMode = orvane::kDockFill;
  Events events;
  grid->itemClickListener = &events;
  grid->itemDbClickListener = &events;
  grid->dropListener = &events;
  host.Root()->AddChild(grid);
  // Docking gives the grid its size here, before OnDataChanged arranges the items in it.
  host.Manager().Relayout();
  grid->OnDataChanged(adapter);
  kest::gfx::Bitmap b(400, 300);
  {
    orvane::DeviceContext dc(b);
    host.OnPaint(dc, {0, 0, 400, 300});
  }
  // Available only after the paint above. The grid fills the window from its corner, so the
  // child's position can be used as a window point.
  const UIControl* second = grid->Children()[1].get();
  const orvane::Point inside{second->x + 5, second->y + 5};
  host.OnLeftButtonDown(inside);
  host.OnLeftButtonUp(inside);
  host.OnLeftButtonDoubleClick(inside);
  EXPECT_EQ(events.log, (std::vector<std::string>{"drop 1", "click 1", "double 1"}));
}

TEST(LabelCards, LayoutAndThumbnailPlacement) {
  // The width is 180 - 2 * 9 = 162, and the 2:1 image then needs a height of 81.
  EXPECT_EQ(orvane::ThumbnailRect({0, 0, 180, 205}, 400, 200), (RectL{9, 42, 9 + 162, 42 + 81}));
  EXPECT_TRUE(orvane::ThumbnailRect({0, 0, 180, 205}, 0, 10).IsEmpty());

  ui_test::TestManager m;
  orvane::UILabelGrid grid(&m);
  auto* adapter = new orvane::LabelAdapter(&m);
  orvane::LabelBindInfo first{1, u"L1", u"", u"标签一", u"P1"}, second{0, u"L2", u"", u"标签二", u"P2"};
  adapter->records = {&first, &second, &first, &second};
  grid.SetAdapter(adapter);
  grid.SetSize(600, 400);
  grid.OnDataChanged(adapter);
  // Four records in three columns take two rows.
  EXPECT_EQ(grid.columns, 3);
  EXPECT_EQ(grid.rows, 2);
  grid.SetSize(150, 400);
  grid.Layout();
  // Even a narrow grid keeps one column.
  EXPECT_EQ(grid.columns, 1);

  orvane::UILabelItem card(&m);
  adapter->BindView(&card, 1);
  EXPECT_EQ(card.record, &second);
  EXPECT_EQ(card.tipText, u"标签二");
  adapter->BindView(&card, 7);
  EXPECT_EQ(card.record, &second);  // out of range: unchanged

  // Back to the first record, whose leading 1 marks it; the frame colour checked below depends on
  // that.
  adapter->BindView(&card, 0);
  card.SetSize(180, 205);
  kest::gfx::Bitmap b(180, 205);
  {
    orvane::DeviceContext dc(b);
    card.Paint(dc, {0, 0, 180, 205}, {0, 0, 180, 205});
  }
  EXPECT_EQ(b.GetPixel(0, 100), 0xFFFF8E0Au);  // the marked card's orange frame
  EXPECT_EQ(b.GetPixel(50, 50), 0xFFF0F0F0u);  // the empty thumbnail frame
}

}  // namespace

#include <QCoreApplication>

#include <chrono>
#include <thread>

#include "common/image/async_image_cache.h"
#include "platform/gfx/image_codec.h"

namespace {

// Paints a card while its image is still loading and again once it is there. The flag and the PNG
// bytes are declared before the cache because the loader refers to them.
TEST(LabelCards, TheThumbnailShowsOnceItArrives) {
  kest::gfx::Bitmap red(40, 20);
  red.Fill(0xFFFF0000u);
  std::string png;
  ASSERT_TRUE(kest::gfx::EncodeImage(red, "image/png", png));
  std::atomic<bool> release{false};
  // Waits for the flag, so the first paint is certain to find no image. It has to run off the
  // test's thread, or the wait would never end. Only the card's own id, L1, yields 0.
  AsyncImageCache cache([&](const std::u16string& id, ByteVector& reply, std::u16string& type) {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    reply.assign(png.begin(), png.end());
    type = u"image/png";
    return id == u"L1" ? 0 : -1;
  });
  orvane::UILabelItem::UseImageCache(&cache);
  orvane::UIHost host;
  orvane::LabelBindInfo record{0, u"L1", u"", u"名", u"P"};
  auto* card = new orvane::UILabelItem(&host.Manager());
  card->record = &record;
  card->SetSize(180, 205);
  host.Root()->AddChild(card);
  auto paint = [&] {
    kest::gfx::Bitmap b(180, 205);
    orvane::DeviceContext dc(b);
    card->Paint(dc, {0, 0, 180, 205}, {0, 0, 180, 205});
    // A point well inside the thumbnail, which for this 2:1 image spans 9 to 171 across and 42 to
    // 123 down.
    return b.GetPixel(90, 80);
  };
  EXPECT_EQ(paint(), 0xFFF0F0F0u);  // an empty frame while the thumbnail is fetched
  release = true;
  // Gives up after 200 rounds of at least 5 ms, about a second, so a lost image fails the test
  // instead of hanging it.
  for (int i = 0; i < 200 && paint() != 0xFFFF0000u; ++i) {
    QCoreApplication::processEvents();  // the queued repaint request
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(paint(), 0xFFFF0000u);
  // The setting is shared by the cards and would otherwise keep pointing at this local cache after
  // the test.
  orvane::UILabelItem::UseImageCache(nullptr);
}

}  // namespace
