/*
 * Builds the control tree of the preview window and returns pointers to the controls that later
 * code reads or changes. The helpers all go through Placed, which creates a control, sets its
 * rectangle and gives it to the parent. BuildPreviewPanel nests a top, a bottom and a filling box
 * in the left panel, then adds the print control to the root. Fixed captions are created without
 * keeping a pointer.
 */
#include "gui/preview/preview_panel.h"

#include <memory>
#include <string>
#include <utility>

#include "designview/print_control/ui_base_print.h"
#include "ui/controls/ui_check_box.h"
#include "ui/controls/ui_image.h"
#include "ui/controls/ui_label.h"
#include "ui/updown/ui_numeric_up_down.h"

namespace orvane {
namespace {

using kest::window::Rgb;

constexpr ColorRef kGrey = Rgb(100, 100, 100);
constexpr int kCheckOff = 13435, kCheckOn = 13434;

// A new control of the parent at (x, y), width x height.
template <typename Control>
Control* Placed(UIBaseManager* manager, UIControl& parent, int x, int y, int width, int height) {
  auto control = std::make_unique<Control>(manager);
  control->x = x;
  control->y = y;
  control->width = width;
  control->height = height;
  // Taken before release(), after which the parent's tree owns the control. The returned pointer
  // is valid only as long as that tree keeps it.
  Control* raw = control.get();
  parent.AddChild(control.release());
  return raw;
}

UIControl* Box(UIBaseManager* manager, UIControl& parent, int width, int height, int dock, ColorRef background,
               Edges margins = {}) {
  // The position stays at 0, 0 because docking decides where the box goes.
  auto* box = Placed<UIControl>(manager, parent, 0, 0, width, height);
  box->dockMode = dock;
  box->backgroundColor = background;
  box->margins = margins;
  return box;
}

// A label at (x, y); grey text of height 12 unless a colour and font height are given.
UILabel* Text(UIBaseManager* manager, UIControl& parent, const std::u16string& text, int x, int y, int width = 100,
              int height = 18, ColorRef color = kGrey, int fontHeight = 12) {
  auto* label = Placed<UILabel>(manager, parent, x, y, width, height);
  label->textColor = color;
  // A font height of 0 keeps the label's own font, as the heading of the top box does.
  if (fontHeight > 0) label->labelFont.height = fontHeight;
  label->SetText(text);
  return label;
}

template <typename Button = UIImageButton>
Button* ImageButton(UIBaseManager* manager, UIControl& parent, int id, int x, int y, int width, int height,
                    int normal, int pressed, int disabled = 0) {
  auto* button = Placed<Button>(manager, parent, x, y, width, height);
  button->identifier = id;
  button->SetStateImage(state::kNormal, normal);
  button->SetStateImage(state::kPressed, pressed);
  // 0 stands for no separate disabled image; in this panel only the print button passes one.
  if (disabled != 0) button->SetStateImage(state::kDisabled, disabled);
  return button;
}

UICheckBox* CheckBox(UIBaseManager* manager, UIControl& parent, int x, int y) {
  // Normal and pressed share one image, and so do checked and checked with pressed below. Holding
  // the mouse down thus does not change the picture; only a change of the checked state does.
  auto* box = ImageButton<UICheckBox>(manager, parent, 0, x, y, 21, 21, kCheckOff, kCheckOff);
  box->SetStateImage(state::kChecked, kCheckOn);
  box->SetStateImage(state::kChecked | state::kPressed, kCheckOn);
  return box;
}

UINumericUpDown* Numbers(UIBaseManager* manager, UIControl& parent, int x, int y, int minimum, int maximum) {
  // The size is fixed. At x = 105 the box ends at 183, which leaves 7 units before the range hints
  // placed at 190.
  auto* box = Placed<UINumericUpDown>(manager, parent, x, y, 78, 30);
  box->minimum = minimum;
  box->maximum = maximum;
  return box;
}

}  // namespace

// Coordinates of the inner controls are relative to the box they are added to, so a box can move
// without touching its contents.
PreviewPanel BuildPreviewPanel(UIBaseManager* manager, UIControl& root, kest::window::MessageBoxes& messageBoxes) {
  PreviewPanel p;
  UIControl* left = Box(manager, root, 300, 500, kDockLeft, Rgb(225, 225, 225));

  UIControl* top = Box(manager, *left, 300, 120, kDockTop, Rgb(246, 246, 246), Edges{1, 0, 1, 1});
  Text(manager, *top, u"打印", 20, 18, 100, 18, 0, 0);
  p.total = Text(manager, *top, u"总计：未知", 20, 46, 260, 18, 0);
  p.dataSource = ImageButton(manager, *top, kDataSourceButtonId, 20, 80, 100, 27, 13449, 13450);
  // Hidden until LoadLabelFile has loaded a template. The batch edit button has the same corner
  // and also starts hidden; ShowTemplateOptions shows it when the template has variables.
  p.dataSource->visible = false;
  p.batchEdit = ImageButton(manager, *top, kBatchEditButtonId, 20, 80, 110, 27, 13494, 13495);
  p.batchEdit->visible = false;
  p.printButton = ImageButton(manager, *top, kPrintButtonId, 180, 80, 50, 27, 13387, 13388, 13386);
  // Nothing can be printed yet. ShowPages enables the button once print data has become pages.
  p.printButton->SetEnabled(false);
  p.cancel = ImageButton(manager, *top, kCancelButtonId, 240, 80, 50, 27, 13377, 13378);

  UIControl* bottom = Box(manager, *left, 300, 38, kDockBottom, Rgb(246, 246, 246), Edges{1, 1, 1, 0});
  p.status = Text(manager, *bottom, u"请登录", 10, 10, 280, 18, Rgb(17, 85, 204));

  UIControl* options = Box(manager, *left, 300, 300, kDockFill, Rgb(251, 251, 251));
  Text(manager, *options, u"目标打印端口", 20, 20, 90);
  p.target = Text(manager, *options, u"", 110, 20, 180);
  p.changePort = ImageButton(manager, *options, kChangePortButtonId, 110, 50, 57, 27, 13392, 13393);
  Text(manager, *options, u"打印间隔(秒)", 20, 108, 85);
  // The limits appear a second time as text in the hint label that follows, so a changed range
  // needs both edited. The same holds for the two copy counts below.
  p.interval = Numbers(manager, *options, 105, 100, 0, 10);
  Text(manager, *options, u"(0-10)", 190, 108);
  Text(manager, *options, u"打印份数", 20, 158, 85);
  p.copies = Numbers(manager, *options, 105, 150, 1, 10000);
  Text(manager, *options, u"(1-10000)", 190, 158);
  Text(manager, *options, u"流水份数", 20, 208, 85);
  // LoadPrintDataJson clamps the entered value to these limits again before it expands the
  // records.
  p.serialCopies = Numbers(manager, *options, 105, 200, 1, 10000);
  Text(manager, *options, u"(1-10000)", 190, 208);
  Text(manager, *options, u"打印选项", 20, 255, 85);
  p.printDefault = CheckBox(manager, *options, 105, 250);
  Text(manager, *options, u"数据源为空时打印默认值", 130, 255, 170, 20);
  p.autoClose = CheckBox(manager, *options, 105, 280);
  Text(manager, *options, u"打印后自动关闭", 130, 285, 170, 20);
  p.keyword = CheckBox(manager, *options, 105, 310);
  // Box and label stay hidden until a template with keyword names is loaded.
  p.keyword->visible = false;
  p.keywordLabel = Text(manager, *options, u"关键词重复不打印", 130, 335, 170, 20);
  p.keywordLabel->visible = false;

  auto print = std::make_unique<UIBasePrint>(manager, messageBoxes);
  print->dockMode = kDockFill;
  // The pointer has to be stored before release() empties the unique_ptr in the next line.
  p.print = print.get();
  root.AddChild(print.release());
  return p;
}

}  // namespace orvane
