/*
 * Hands all cases to one python3 process in a single round: the cases go in as a JSON array of
 * [text, expected] pairs on standard input, and the script's complaints come back on standard
 * output. Failures to start, finish or exit cleanly return a text too, so an empty result means
 * that the script ran and found nothing.
 */
#include "tests/gui/json_judge.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace gui_test {
namespace {

// Objects are read as lists of pairs, so that member order and duplicates count; repr() tells
// 0 from false and 1 from 1.0.
constexpr char kJudge[] = R"(
import json, sys
pairs = lambda p: [list(x) for x in p]
bad = []
for i, (text, expected) in enumerate(json.load(sys.stdin)):
    try:
        got = json.loads(text, object_pairs_hook=pairs)
    except ValueError as e:
        bad.append("%d: not JSON (%s): %r" % (i, e, text))
        continue
    want = json.loads(expected, object_pairs_hook=pairs)
    if repr(got) != repr(want):
        bad.append("%d: %r is not %r" % (i, got, want))
    compact = json.dumps(json.loads(text), separators=(",", ":"), sort_keys=True) + "\n"
    if text != compact:
        bad.append("%d: %r is not the compact text %r" % (i, text, compact))
print("\n".join(bad), end="")
)";

}  // namespace

std::string JudgeJsonTexts(const std::vector<JsonCase>& cases) {
  QJsonArray input;
  for (const JsonCase& c : cases)
    input.append(QJsonArray{QString::fromStdString(c.text), QString::fromStdString(c.expected)});
  QProcess python;
  python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(kJudge)});
  if (!python.waitForStarted(10000)) return "python3 does not start: " + python.errorString().toStdString();
  python.write(QJsonDocument(input).toJson(QJsonDocument::Compact));
  // The script reads standard input to its end before it judges anything. Without this close it
  // would wait for more, and the wait below would run out.
  python.closeWriteChannel();
  if (!python.waitForFinished(30000)) return "python3 does not finish";
  // An uncaught Python exception ends with a nonzero exit code and its traceback on standard
  // error.
  if (python.exitCode() != 0) return "python3 failed: " + python.readAllStandardError().toStdString();
  return python.readAllStandardOutput().toStdString();
}

}  // namespace gui_test
