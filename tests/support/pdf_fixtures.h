#pragma once
// PDF documents for the tests of file jobs, made in code: plain pages drawn by Qt's PDF writer, and
// hand-written object lists for documents a reader chokes on.

#include <functional>
#include <string>
#include <vector>

#include <QPainter>
#include <QSizeF>

namespace kest::test {

// A PDF of pages of the given sizes in points, each drawn by draw in points from the top-left corner.
std::string DrawnPagesPdf(const std::vector<QSizeF>& sizes,
                          const std::function<void(QPainter& painter, const QSizeF& page)>& draw);

// A PDF whose pages are black all over, of the given sizes in points.
std::string BlackPagesPdf(const std::vector<QSizeF>& sizes);

// A PDF of the given objects, numbered from 1 (object 1 is the catalogue), with a correct
// cross-reference table.
std::string PdfOfObjects(const std::vector<std::string>& objects);

// A page tree whose only kid is the tree itself, announcing one page: the reader's page check
// never ends on it.
std::string SelfNestedPageTreePdf();

}  // namespace kest::test
