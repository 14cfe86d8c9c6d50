// The real KestLanPrint on a virtual X display (xvfb-run), against the service manager stand-in.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <filesystem>

#include "tests/gui/ini_reader.h"
#include "tests/support/http_stand_in.h"
#include "tests/support/lfx_builder.h"
#include "tests/support/service_manager_stand_in.h"
#include "tests/support/temp_dir.h"

namespace {

struct Ink {
  QRect window;          // the bounds of everything not black
  qsizetype dark = 0;    // text-dark pixels inside them
  qsizetype lamp = 0;    // pixels of the running service's green lamp
};

Ink InkOf(const QImage& screen) {
  Ink ink;
  const QImage rgb = screen.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x) {
      const QRgb pixel = rgb.pixel(x, y);
      if ((pixel & 0xFFFFFF) == 0) continue;
      ink.window |= QRect(x, y, 1, 1);
      if (qRed(pixel) < 80 && qGreen(pixel) < 80 && qBlue(pixel) < 80) ++ink.dark;
      if (qGreen(pixel) > 150 && qRed(pixel) < 110 && qBlue(pixel) < 130) ++ink.lamp;
    }
  return ink;
}

class TrayProgram : public testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty()) GTEST_SKIP() << "xvfb-run is not installed";
    if (manager.Address().empty()) GTEST_SKIP() << "dbus-daemon is not installed";
    std::filesystem::copy_file(KEST_PRINT_PROGRAM, program);
    ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
  }

  // The grab helper's command line that runs the program's copy with those arguments. A sanitized
  // program's first window can take tens of seconds on a loaded machine.
  QStringList Grabbed(const QStringList& arguments) const {
    return QStringList{QStringLiteral(KEST_SCREEN_GRAB), QString::fromStdString(shot), QStringLiteral("75000"),
                       QString::fromStdString(program)} +
           arguments;
  }

  // Runs the command on a display of its own; the screen once the program's windows stood still.
  QImage Run(const QStringList& command, const std::string& screenshot) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QString::fromStdString(manager.Address()));
    // A session bus of its own: without one the D-Bus library forks a launcher from the program, and a
    // sanitized program's child can hang before it runs it, with the program waiting on it.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromStdString(manager.Address()));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime));
    QProcess xvfb;
    xvfb.setProcessEnvironment(environment);
    xvfb.setProcessChannelMode(QProcess::ForwardedChannels);
    xvfb.start(QStringLiteral("xvfb-run"),
               QStringList{QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24")} + command);
    EXPECT_TRUE(xvfb.waitForFinished(150000));
    EXPECT_EQ(xvfb.exitCode(), 0) << "no window came up";
    QImage screen(QString::fromStdString(shot));
    std::filesystem::create_directories("screenshots/gui");
    screen.save(QString::fromStdString("screenshots/gui/" + screenshot + ".png"));
    return screen;
  }

  kest::test::TempDir dir;
  std::string program = dir.File("KestLanPrint");
  std::string runtime = dir.File("runtime");
  std::string shot = dir.File("screen.png");
  kest::test::ServiceManagerStandIn manager{"KestLanPrintService.service"};
};

TEST_F(TrayProgram, ShowsTheRunningServiceInTheTrayStandInAndWritesTheFirstPortSections) {
  kest::test::ScriptedUnit running;
  running.activeState = "active";
  running.subState = "running";
  manager.Script(running);
  const QImage screen = Run(Grabbed({}), "tray_program");
  ASSERT_FALSE(screen.isNull());
  const Ink ink = InkOf(screen);
  // The stand-in window: wide enough for the tip, with its text and the running lamp of its icon.
  EXPECT_GE(ink.window.width(), 250);
  EXPECT_GE(ink.window.height(), 30);
  EXPECT_LE(ink.window.height(), 200);
  EXPECT_GT(ink.dark, 100);
  EXPECT_GT(ink.lamp, 4);

  std::vector<std::string> names;
  for (const auto& section : gui_test::ReadIni(dir.Read("KestLanPrintService.ini"))) names.push_back(section.name);
  EXPECT_EQ(names, (std::vector<std::string>{"LPT1", "LPT2", "LPT3", "COM1", "COM2", "COM3", "COM4"}));
  bool polled = false;
  for (const auto& call : manager.Calls()) polled |= call.text == "LoadUnit KestLanPrintService.service";
  EXPECT_TRUE(polled);
}

TEST_F(TrayProgram, ASecondTrayOfTheSessionSaysThatOneRunsAlready) {
  // The first tray runs off the display; the second starts once the first holds the session's lock.
  const QImage screen = Run(QStringList{QStringLiteral("sh"), QStringLiteral("-c"),
                                        QStringLiteral("QT_QPA_PLATFORM=offscreen \"$0\" & first=$!; "
                                                       "for i in $(seq 150); do "
                                                       "[ -e \"$XDG_RUNTIME_DIR/KestLanPrint.lock\" ] && break; sleep 0.2; done; "
                                                       "sleep 0.5; \"$@\"; status=$?; kill $first; wait $first; exit $status"),
                                        QString::fromStdString(program)} +
                                Grabbed({}),
                            "tray_program_second");
  ASSERT_FALSE(screen.isNull());
  // The second's message box in the middle of the screen, and nothing else.
  const Ink all = InkOf(screen);
  const Ink middle = InkOf(screen.copy(screen.width() / 2 - 200, screen.height() / 2 - 150, 400, 300));
  EXPECT_GE(middle.window.width(), 120);
  EXPECT_GT(middle.dark, 100);
  EXPECT_EQ(all.window, middle.window.translated(screen.width() / 2 - 200, screen.height() / 2 - 150));
}

TEST_F(TrayProgram, APreviewLinkFetchesTheTemplateAndShowsThePreviewWindow) {
  kest::test::LfxTemplate label;
  label.Add(kest::test::LfxRecord::Make(kest::test::lfx_code::kRectangle)
                .Box(300, 300, 1900, 2400).I32(20, 0).I32(28, 0).I32(32, 0x0000FF).I32(36, 0));
  const std::vector<uint8_t> bytes = label.Build();
  const std::string file =
      QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())).toBase64().toStdString();
  kest::test::HttpStandIn preview;
  preview.Enqueue(kest::test::ScriptedReply::Json(R"({"ret":0,"file":")" + file + R"(","data":""})"));
  dir.Write("KestLanPrintService.ini", "[HttpService]\nPort=" + std::to_string(preview.Port()) + "\n");
  const QImage screen = Run(Grabbed({QStringLiteral("HALVERN://kest/preview/P 1")}), "tray_program_preview");
  ASSERT_FALSE(screen.isNull());
  ASSERT_EQ(preview.Requests().size(), 1u);
  EXPECT_EQ(preview.Requests()[0].target, "/preview?id=P%201");
  // The preview window, with the blue data-source button that shows once a template has loaded.
  const Ink ink = InkOf(screen);
  EXPECT_GE(ink.window.width(), 700);
  EXPECT_GE(ink.window.height(), 500);
  qsizetype blue = 0;
  const QImage panel = screen.copy(QRect(ink.window.topLeft(), QSize(300, 150))).convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < panel.height(); ++y)
    for (int x = 0; x < panel.width(); ++x) {
      const QRgb pixel = panel.pixel(x, y);
      blue += qBlue(pixel) > 180 && qRed(pixel) < 90 && qGreen(pixel) > 70 && qGreen(pixel) < 160;
    }
  EXPECT_GT(blue, 1000);
  // The template's red frame on its page, right of the panel.
  const QImage view = screen.copy(ink.window.adjusted(300, 0, 0, 0)).convertToFormat(QImage::Format_RGB32);
  qsizetype red = 0;
  for (int y = 0; y < view.height(); ++y)
    for (int x = 0; x < view.width(); ++x) {
      const QRgb pixel = view.pixel(x, y);
      red += qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
    }
  EXPECT_GT(red, 500);
}

TEST(DesktopEntry, StartsTheBuiltProgramWithTheLinkAndHandlesTheScheme) {
  QFile entry(QStringLiteral(KEST_PRINT_DESKTOP_ENTRY));
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'));
  EXPECT_EQ(lines.value(0), QStringLiteral("[Desktop Entry]"));
  EXPECT_TRUE(lines.contains(QStringLiteral("Exec=\"%1\" %u").arg(QStringLiteral(KEST_PRINT_PROGRAM))));
  EXPECT_TRUE(lines.contains(QStringLiteral("MimeType=x-scheme-handler/halvern;")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Type=Application")));
}

}  // namespace
