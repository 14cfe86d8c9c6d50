/*
 * Opens each picker through ProgramKernelDialogs and cancels it, checking by its title that the
 * right dialog came up. The calls are modal, so a ModalSteps object must be in place before each
 * one to close the dialog from inside. Each output starts as "kept", which shows that a cancelled
 * picker returns false and leaves the caller's value alone.
 */
#include "gui/tray/program_kernel_dialogs.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QTableWidget>

#include "tests/gui/dialog_fixture.h"

namespace {

class ProgramKernelDialogs : public gui_test::PrintSettingsTest {};

// A step that records the dialog's title, whether it lists printers, and cancels it.
gui_test::ModalSteps::Step Cancel(std::string& title, bool& listsPrinters) {
  // Both results are captured by reference, so they must outlive the steps.
  return [&title, &listsPrinters](QDialog& dialog) {
    title = dialog.windowTitle().toStdString();
    listsPrinters = dialog.findChild<QTableWidget*>(QStringLiteral("printers")) != nullptr;
    dialog.reject();
  };
}

TEST_F(ProgramKernelDialogs, EachPickerIsItsDialogAndCancelGivesNothing) {
  kest::gui::ProgramKernelDialogs dialogs(messages);
  std::string title;
  bool listsPrinters = false;
  {
    gui_test::ModalSteps steps({Cancel(title, listsPrinters)});
    std::u16string section = u"kept";
    EXPECT_FALSE(dialogs.ChoosePrintPort(section));
    EXPECT_TRUE(steps.Done());
    EXPECT_EQ(title, "打印设置-请选择一个目标端口或打印机");
    EXPECT_EQ(section, u"kept");
  }
  // The flag decides whether the service dialog also contains the printer table, so both forms are
  // opened.
  for (const bool withPrinter : {true, false}) {
    gui_test::ModalSteps steps({Cancel(title, listsPrinters)});
    kest::gui::ServiceChoice choice;
    choice.serviceId = u"kept";
    EXPECT_FALSE(dialogs.ChooseService(withPrinter, choice));
    EXPECT_TRUE(steps.Done());
    EXPECT_EQ(title, "选择打印服务");
    EXPECT_EQ(listsPrinters, withPrinter);
    EXPECT_EQ(choice.serviceId, u"kept");
  }
  {
    gui_test::ModalSteps steps({Cancel(title, listsPrinters)});
    kest::gui::LabelChoice choice;
    choice.labelId = u"kept";
    EXPECT_FALSE(dialogs.ChooseLabel(choice));
    EXPECT_TRUE(steps.Done());
    EXPECT_EQ(title, "请选择标签");
    EXPECT_EQ(choice.labelId, u"kept");
  }
}

}  // namespace
