/*
 * Builds PDF bytes in memory by two routes. One lets a callback paint pages through Qt's writer,
 * and the black pages are that route with a plain fill. The other joins object texts by hand and
 * works out their cross-reference offsets, which the self-nested page tree uses.
 */
#include "tests/support/pdf_fixtures.h"

#include <QBuffer>
#include <QByteArray>
#include <QPageSize>
#include <QPdfWriter>

#include <cstdio>

namespace kest::test {

std::string DrawnPagesPdf(const std::vector<QSizeF>& sizes,
                          const std::function<void(QPainter& painter, const QSizeF& page)>& draw) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // The inner block ends the painter and then the writer, which completes the document before
    // bytes is copied out.
    QPdfWriter writer(&buffer);
    // At 72 dots per inch one painter unit is one point, so draw can use the page sizes unchanged.
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // Starting the painter opens the first page, so its size is set before that. sizes must not be
    // empty.
    writer.setPageSize(QPageSize(sizes.front(), QPageSize::Point, QString(), QPageSize::ExactMatch));
    QPainter painter(&writer);
    for (size_t i = 0; i < sizes.size(); ++i) {
      if (i > 0) {
        writer.setPageSize(QPageSize(sizes[i], QPageSize::Point, QString(), QPageSize::ExactMatch));
        writer.newPage();
      }
      draw(painter, sizes[i]);
    }
  }
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

std::string BlackPagesPdf(const std::vector<QSizeF>& sizes) {
  return DrawnPagesPdf(sizes, [](QPainter& painter, const QSizeF& page) {
    painter.fillRect(QRectF(QPointF(0, 0), page), Qt::black);
  });
}

std::string PdfOfObjects(const std::vector<std::string>& objects) {
  std::string pdf = "%PDF-1.7\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    // The header line is 9 bytes long, so object 1 starts at offset 9.
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  // Entry 0 heads the free list, so two objects make a table of three entries.
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const size_t offset : offsets) {
    char entry[32];
    // Every entry must be exactly 20 bytes, which is why a space stands before the newline.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

std::string SelfNestedPageTreePdf() {
  return PdfOfObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [2 0 R] /Count 1 >>"});
}

}  // namespace kest::test
