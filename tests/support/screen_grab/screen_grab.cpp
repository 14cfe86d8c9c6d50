// Starts a program on the X display it runs on, waits until the screen has changed since then and
// stood still, saves the whole screen as a PNG and ends the program.
// Usage: screen_grab <out.png> <timeout ms> <program> [arguments...]
// Exit status: 0 when a window came up and was saved, 2 when none came up before the time-out (the
// screen is saved all the same), 1 for a wrong call or a program that would not start.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <cstdio>

namespace {

QImage Screen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  QGuiApplication application(argc, argv);
  const QStringList arguments = QGuiApplication::arguments();
  if (arguments.size() < 4) {
    std::fputs("usage: screen_grab <out.png> <timeout ms> <program> [arguments...]\n", stderr);
    return 1;
  }
  const QString out = arguments[1];
  const int timeoutMs = arguments[2].toInt();
  const QImage before = Screen();
  QProcess program;
  program.setProcessChannelMode(QProcess::ForwardedChannels);
  program.start(arguments[3], arguments.mid(4));
  if (!program.waitForStarted()) return 1;

  // A window has come up once the screen differs from the one before the start; it has stood still
  // once two grabs half a second apart are the same.
  QElapsedTimer clock;
  clock.start();
  QImage last;
  bool settled = false;
  while (clock.elapsed() < timeoutMs && program.state() == QProcess::Running) {
    QThread::msleep(500);
    QImage now = Screen();
    if (now != before && now == last) {
      settled = true;
      break;
    }
    last = std::move(now);
  }
  const bool saved = Screen().save(out, "PNG");
  program.terminate();
  if (!program.waitForFinished(5000)) program.kill();
  program.waitForFinished(5000);
  return saved && settled ? 0 : 2;
}
