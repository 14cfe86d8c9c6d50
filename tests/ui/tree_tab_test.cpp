/*
 * Drives a tree control and a tab control through their mouse handlers and program calls, with no
 * real window, and checks rows, reported ids and page visibility. Each test builds its own manager
 * first and its controls after it, so the controls are destroyed while the manager still exists.
 * After inserting items the tree tests call Layout before they read the visible rows. Ids returned
 * by one insertion serve as parents for the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/ui_test_support.h"
#include "ui/tab/ui_tab.h"
#include "ui/tree/ui_tree.h"

namespace {

// Comparing the whole list of texts checks the order of the rows and the hidden ones in one step.
std::vector<std::u16string> Rows(const orvane::UITree& tree) {
  std::vector<std::u16string> rows;
  for (const orvane::UITreeItem* item : tree.VisibleRows()) rows.push_back(item->text);
  return rows;
}

// Keeps the ids in the order reported, so a test can tell a missing report from a repeated one.
class Selection : public orvane::OnCheckedItemChangedListener {
 public:
  void OnCheckedItemChanged(orvane::UITree*, int id) override { ids.push_back(id); }
  std::vector<int> ids;
};

TEST(UITree, CollapsingHidesTheSubtreeAndExpandingRestoresIt) {
  ui_test::TestManager m;
  orvane::UITree tree(&m);
  tree.SetSize(200, 300);
  Selection selection;
  tree.itemListener = &selection;
  const int a = tree.InsertItem(0, 0, 0, u"A", u"");
  const int b = tree.InsertItem(a, 1, 1, u"B", u"");
  tree.InsertItem(b, 3, 2, u"C", u"");
  tree.InsertItem(99, 0, 0, u"orphan", u"");  // a parent inserted later, or none: top level
  tree.Layout();
  EXPECT_EQ(Rows(tree), (std::vector<std::u16string>{u"A", u"B", u"C", u"orphan"}));

  // A click on the very left edge of A's expander column selects without toggling.
  tree.OnMouseDown({0, 5});
  // Exactly one report: the press on the row selected A and the tree told its listener once.
  EXPECT_EQ(selection.ids, std::vector<int>{a});
  EXPECT_EQ(Rows(tree).size(), 4u);
  tree.OnMouseUp({0, 5});
  tree.OnMouseDown({10, 5});  // inside the expander: collapses
  tree.OnMouseUp({10, 5});
  EXPECT_EQ(Rows(tree), (std::vector<std::u16string>{u"A", u"orphan"}));
  EXPECT_EQ(selection.ids.size(), 1u);  // the selection did not change
  tree.OnMouseDown({10, 5});
  tree.OnMouseUp({10, 5});
  EXPECT_EQ(Rows(tree).size(), 4u);
  // With A expanded again, y 25 falls on the second row, so B must be back in its old place.
  tree.OnMouseDown({100, 25});
  EXPECT_EQ(selection.ids.back(), b);
}

TEST(UITab, ItemsLineUpAndPagesFollowTheSelection) {
  ui_test::TestManager m;
  orvane::UIControl root(&m);
  root.SetSize(300, 200);
  // Relayout does nothing without a root control, so the root is set before the test asks for a
  // layout.
  m.rootControl = &root;
  auto* tab = new orvane::UITab(&m);
  tab->dockMode = orvane::kDockFill;
  root.AddChild(tab);
  std::vector<orvane::UIControl*> pages;
  for (const char16_t* text : {u"I", u"Pages", u"Settings"}) {
    pages.push_back(new orvane::UIControl(&m));
    tab->AddTab(text, pages.back());
  }
  const auto& items = tab->HeaderGroup()->Children();
  ASSERT_EQ(items.size(), 3u);
  // x is the running sum of the widths: the first item starts at 0, the second where the first
  // ends, with no gap. Each item is its text plus 16 wide.
  int x = 0;
  for (const auto& child : items) {
    auto* item = static_cast<orvane::UITabItem*>(child.get());
    EXPECT_EQ(item->x, x);
    EXPECT_EQ(item->width, item->textWidth + 16);
    x += item->width;
  }
  tab->HeaderGroup()->CheckFirst();
  // The index change is handed to the tab directly, so the first page shows whether or not
  // CheckFirst reports anything itself.
  tab->OnCheckIndexChanged(tab->HeaderGroup(), 0);
  m.Relayout();
  EXPECT_TRUE(pages[0]->visible);
  EXPECT_FALSE(pages[1]->visible);

  auto* second = static_cast<orvane::UITabItem*>(items[1].get());
  second->OnMouseDownCore({});
  EXPECT_EQ(tab->SelectedIndex(), 1);
  EXPECT_TRUE(pages[1]->visible);
  EXPECT_FALSE(pages[0]->visible);
  // The count is taken after the real change, so the second press may add one repaint request at
  // most.
  const int invalidations = m.invalidations;
  second->OnMouseDownCore({});  // already selected: nothing reported
  EXPECT_EQ(tab->SelectedIndex(), 1);
  EXPECT_LE(m.invalidations, invalidations + 1);

  auto* late = new orvane::UIControl(&m);
  tab->AddTab(u"Late", late);
  // A page added while another tab is selected starts hidden.
  EXPECT_FALSE(late->visible);

  tab->CollapseBox()->OnMouseDownCore({});  // unchecked: pages hidden, header kept
  EXPECT_FALSE(tab->PageContainer()->visible);
  EXPECT_EQ(tab->dockMode, orvane::kDockFill);  // still follows its parent
  tab->CollapseBox()->OnMouseDownCore({});
  EXPECT_TRUE(tab->PageContainer()->visible);
  EXPECT_TRUE(pages[1]->visible);
}

}  // namespace

namespace {

TEST(UITree, ClearedSelectedFromCodeAndWalked) {
  ui_test::TestManager m;
  orvane::UITree tree(&m);
  tree.SetSize(200, 300);
  Selection selection;
  tree.itemListener = &selection;
  const int root = tree.InsertItem(0, 0, 0, u"root", u"0");
  tree.InsertItem(root, 1, 1, u"Kitchen", u"K1");
  const int bath = tree.InsertItem(root, 1, 1, u"Bath", u"B7");
  tree.Layout();

  int found = -1;
  for (const orvane::UITreeItem& item : tree.Items()) {
    if (item.tag == u"B7") found = item.id;
  }
  EXPECT_EQ(found, bath);
  tree.SelectItem(found);
  EXPECT_EQ(tree.SelectedId(), bath);
  EXPECT_TRUE(selection.ids.empty());  // selected by the program, not by the user
  // No item has the id 42, so the call leaves nothing selected instead of keeping Bath.
  tree.SelectItem(42);
  EXPECT_EQ(tree.SelectedId(), -1);

  // Selects again first, so that Clear has a live selection to drop.
  tree.SelectItem(bath);
  tree.Clear();
  tree.Layout();
  EXPECT_TRUE(tree.Items().empty());
  EXPECT_TRUE(tree.VisibleRows().empty());
  EXPECT_EQ(tree.SelectedId(), -1);
  // An id kept from before Clear finds nothing here; once numbering restarts, an old id may name a
  // new item.
  EXPECT_EQ(tree.Item(bath), nullptr);
  EXPECT_EQ(tree.InsertItem(0, 0, 0, u"again", u""), 1);  // numbering restarts
  tree.Layout();
  EXPECT_EQ(Rows(tree), std::vector<std::u16string>{u"again"});
  // One row fits easily into the height of 300, so there is no scroll thumb.
  EXPECT_TRUE(tree.vThumb.IsEmpty());
}

}  // namespace
