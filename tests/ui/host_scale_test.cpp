// The host on a screen scaled by two paints at the screen's pixels: its picture is as large as the
// plain one scaled by two, with the same places, and its text and its panel's text have the detail of
// the finer pixels instead of being the plain pixels doubled.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QWidget>

#include "ui/controls/ui_label.h"
#include "ui/manager/ui_manager.h"
#include "ui/tree/ui_tree.h"

namespace {

constexpr char kShotVariable[] = "KEST_UI_HOST_SHOT";
constexpr int kWidth = 240, kHeight = 120;
const QRect kLabelArea(0, 0, 120, 40), kTreeArea(120, 0, 120, 120), kBoxArea(10, 60, 60, 40);

// The window the screenshots show: a label, a box with a border and a tree in its panel.
void ShowSample(orvane::UIHost& host) {
  orvane::UIControl* root = host.Root();
  root->backgroundColor = 0xFFFFFF;
  auto* label = new orvane::UILabel(&host.Manager());
  label->x = kLabelArea.x();
  label->SetSize(kLabelArea.width(), kLabelArea.height());
  label->labelFont.height = 16;
  label->SetText(u"Printer 标签");
  root->AddChild(label);
  auto* box = new orvane::UIControl(&host.Manager());
  box->x = kBoxArea.x();
  box->y = kBoxArea.y();
  box->SetSize(kBoxArea.width(), kBoxArea.height());
  box->backgroundColor = 0x0000FF;
  box->borderWidth = 1;
  box->borderColor = 0;
  root->AddChild(box);
  auto* tree = new orvane::UITree(&host.Manager());
  tree->x = kTreeArea.x();
  tree->SetSize(kTreeArea.width(), kTreeArea.height());
  const int top = tree->InsertItem(0, 0, 0, u"Labels", u"");
  tree->InsertItem(top, 2, 1, u"Shelf 货架", u"");
  root->AddChild(tree);
  host.Manager().Relayout();
}

// Writes the sample's screenshot when the test runs as the child of the test below.
bool WriteShotIfAsked() {
  const QString path = qEnvironmentVariable(kShotVariable);
  if (path.isEmpty()) return false;
  orvane::UIHost host;
  host.Window().Resize(kWidth, kHeight);
  ShowSample(host);
  host.Window().Show();
  QCoreApplication::processEvents();
  return host.Window().Widget()->grab().toImage().save(path);
}

QImage ShotAtScale(const QString& scale, const QString& path) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_SCALE_FACTOR", scale);
  environment.insert(kShotVariable, path);
  QProcess child;
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=HostOnAScaledScreen.PaintsWithTheScreensPixels"});
  if (!child.waitForFinished(60000) || child.exitCode() != 0) return {};
  return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// Share of the inked 2 x 2 blocks of the area (in plain pixels) that are not one colour: 0 for a picture
// whose pixels are doubled.
double FineDetail(const QImage& fine, const QRect& area) {
  int inked = 0, detailed = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb a = fine.pixel(2 * x, 2 * y), b = fine.pixel(2 * x + 1, 2 * y), c = fine.pixel(2 * x, 2 * y + 1),
                 d = fine.pixel(2 * x + 1, 2 * y + 1);
      const bool ink = qGray(a) < 200 || qGray(b) < 200 || qGray(c) < 200 || qGray(d) < 200;
      if (!ink) continue;
      ++inked;
      if (a != b || a != c || a != d) ++detailed;
    }
  }
  return inked == 0 ? 0 : double(detailed) / inked;
}

TEST(HostOnAScaledScreen, PaintsWithTheScreensPixels) {
  if (WriteShotIfAsked()) return;
  const QString folder = QDir::current().absoluteFilePath("screenshots");
  QDir().mkpath(folder);
  const QImage plain = ShotAtScale("1", folder + "/host_scale1.png");
  const QImage fine = ShotAtScale("2", folder + "/host_scale2.png");
  ASSERT_EQ(plain.size(), QSize(kWidth, kHeight));
  ASSERT_EQ(fine.size(), QSize(2 * kWidth, 2 * kHeight));

  // Solid areas and edges sit where the plain picture puts them.
  const QImage doubled = plain.scaled(fine.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  for (const QPoint p : {QPoint(30, 80), QPoint(10, 60), QPoint(69, 99), QPoint(9, 59), QPoint(70, 100)}) {
    EXPECT_EQ(fine.pixel(2 * p.x(), 2 * p.y()), doubled.pixel(2 * p.x(), 2 * p.y())) << p.x() << "," << p.y();
    EXPECT_EQ(fine.pixel(2 * p.x() + 1, 2 * p.y() + 1), plain.pixel(p)) << p.x() << "," << p.y();
  }
  // Text painted on the window and through the panel's own picture has detail finer than a plain pixel.
  EXPECT_GT(FineDetail(fine, kLabelArea), 0.3);
  EXPECT_GT(FineDetail(fine, kTreeArea), 0.3);
  EXPECT_EQ(FineDetail(doubled, kLabelArea), 0);
}

}  // namespace
