/*
 * Runs short Python scripts in a child process, with the workbook's path as their argument. Both
 * functions share one runner, which waits for the end and reports a failure as text instead of
 * throwing.
 */
#include "tests/gui/data/python_workbooks.h"

#include <QProcess>
#include <QStringList>

namespace gui_test {
namespace {

// Debian's interpreter, which has the python3-xlwt and python3-xlrd packages.
constexpr char kPython[] = "/usr/bin/python3";

std::string Run(const std::string& script, const std::string& path, bool wantOutput) {
  QProcess python;
  python.start(QString::fromLatin1(kPython),
               {QStringLiteral("-c"), QString::fromStdString(script), QString::fromStdString(path)});
  if (!python.waitForStarted(10000)) return "python3 does not start: " + python.errorString().toStdString();
  // On this early return the destructor of QProcess kills the script that is still running.
  if (!python.waitForFinished(30000)) return "python3 does not finish";
  if (python.exitCode() != 0) return "python3 failed: " + python.readAllStandardError().toStdString();
  // Without wantOutput anything printed is dropped, so an empty text means success.
  return wantOutput ? python.readAllStandardOutput().toStdString() : std::string();
}

}  // namespace

std::string MakeWorkbook(const std::string& path, const std::string& lines) {
  return Run("import sys, datetime, xlwt\npath = sys.argv[1]\n" + lines, path, false);
}

std::string ReadWithXlrd(const std::string& path) {
  // The slice [8:] cuts the prefix XL_CELL_, so XL_CELL_TEXT is printed as TEXT.
  constexpr char kRead[] = R"(
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1])
names = {v: k for k, v in vars(xlrd).items() if k.startswith('XL_CELL_')}
for sheet in book.sheets():
    rows = [[(names[c.ctype][8:], c.value) for c in sheet.row(r)] for r in range(sheet.nrows)]
    print('%s: %r' % (sheet.name, rows))
)";
  return Run(kRead, path, true);
}

}  // namespace gui_test
