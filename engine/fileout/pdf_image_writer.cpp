/*
 * Writes a PDF front to back in one pass, noting the file offset of each object as it begins.
 * Create comes first, then AddJpegPage for each page, then Finish, which can write the page tree
 * and the offset table only once all pages are known. Results of single writes are not looked at,
 * since the file object remembers a failure and AddJpegPage and Finish report it.
 */
#include "engine/fileout/pdf_image_writer.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>

namespace orvane {
namespace {

// printf-style formatting of integers only, so the C locale is not needed.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // vsnprintf returns the length the full text would need, which can exceed the buffer, so the
  // length is cut to the 511 characters actually stored.
  return n < 0 ? std::string() : std::string(text, static_cast<size_t>(n) < sizeof text ? n : sizeof text - 1);
}

}  // namespace

kest::fs::NewFile::CreateResult PdfImageWriter::Create(const std::string& path) {
  imageCounter = 0;
  pageObjects.clear();
  objectOffsets.clear();
  const auto result = file_.Create(path);
  // The second line is a PDF comment holding a byte above 127, the usual sign to transfer tools
  // that the file is binary.
  if (result == kest::fs::NewFile::CreateResult::kCreated) Put("%PDF-1.3\r\n%\xFFPDF Generate By: Kest\r\n");
  return result;
}

// Must be called right before an object is written, in ascending object number, because the
// offset's index in the list stands for the number.
void PdfImageWriter::BeginObject() { objectOffsets.push_back(file_.Size()); }

bool PdfImageWriter::Put(std::string_view bytes) { return file_.Write(bytes); }

bool PdfImageWriter::AddJpegPage(int32_t width, int32_t height, std::string_view jpeg) {
  // Object 1 is kept for the page tree, so numbering starts at 2. Each page adds five objects: the
  // first page takes 2 to 6, the second 7 to 11.
  const int32_t k = 2 + static_cast<int32_t>(objectOffsets.size());
  BeginObject();
  Put(Format("%d 0 obj\r\n<<\r\n/Type /XObject\r\n/Subtype /Image\r\n/Filter /DCTDecode\r\n/BitsPerComponent 8\r\n"
             "/ColorSpace /%s\r\n/Width %d\r\n/Height %d\r\n/Length %d\r\n>>\r\nstream\r\n",
             k, "DeviceRGB", width, height, static_cast<int32_t>(jpeg.size())));
  Put(jpeg);
  Put("\r\nendstream\r\nendobj\r\n");

  BeginObject();
  Put(Format("%d 0 obj\r\n<<\r\n/Type /Page\r\n/Parent 1 0 R\r\n/MediaBox [0 0 %d %d]\r\n/Contents %d 0 R\r\n"
             "/Resources %d 0 R\r\n>>\r\nendobj\r\n",
             k + 1, width, height, k + 2, k + 4));

  // PDF draws an image into the unit square, so the second matrix stretches it to width x height.
  const std::string content =
      Format("q\r\n1 0 0 1 0 0 cm\r\n%d 0 0 %d 0 0 cm\r\n/Im%d Do\r\nQ\r\n", width, height, imageCounter);
  BeginObject();
  Put(Format("%d 0 obj\r\n<</Length %d 0 R>>\r\nstream\r\n", k + 2, k + 3));
  Put(content);
  Put("endstream\r\nendobj\r\n");

  BeginObject();
  Put(Format("%d 0 obj\r\n%ld\r\nendobj\r\n", k + 3, static_cast<long>(content.size())));

  BeginObject();
  Put(Format("%d 0 obj\r\n<<\r\n/ProcSet [/PDF /%s]\r\n/XObject << /Im%d %d 0 R >>\r\n>>\r\nendobj\r\n", k + 4,
             "ImageC", imageCounter, k));

  pageObjects.push_back(k + 1);
  ++imageCounter;
  return !file_.failed();
}

bool PdfImageWriter::Finish() {
  if (!file_.IsOpen()) return false;
  // Taken before the catalog is recorded: with one page n is 5, the catalog is object 7 and the
  // table has 8 entries, 0 to 7.
  const int32_t n = static_cast<int32_t>(objectOffsets.size());
  BeginObject();
  Put(Format("%d 0 obj\r\n<<\r\n/Type /Catalog\r\n/Pages 1 0 R\r\n>>\r\nendobj\r\n", n + 2));

  // The page tree is written next, so the current size is its offset. At the front of the list it
  // lines the entries up with objects 1, 2, 3 and so on.
  objectOffsets.insert(objectOffsets.begin(), file_.Size());
  std::string tree = "1 0 obj\r\n<<\r\n/Type /Pages\r\n/Kids [";
  for (size_t i = 0; i < pageObjects.size(); ++i) tree += Format(i == 0 ? "%d 0 R" : " %d 0 R", pageObjects[i]);
  tree += Format("]\r\n/Count %d\r\n>>\r\nendobj\r\n", static_cast<int32_t>(pageObjects.size()));
  Put(tree);

  const int64_t xref = file_.Size();
  std::string table = Format("xref\r\n0 %d\r\n", n + 3);
  // Entry 0 is the head of the free list. Entries must be exactly 20 bytes, line end included,
  // because readers find them by index.
  table += "0000000000 65535 f\r\n";
  for (const int64_t offset : objectOffsets) table += Format("%010" PRId64 " 00000 n\r\n", offset);
  Put(table);
  Put(Format("trailer\r\n<<\r\n/Root %d 0 R\r\n/Size %d\r\n>>\r\n", n + 2, n + 3));
  Put(Format("startxref\r\n%" PRId64 "\r\n%%%%EOF\r\n", xref));
  return file_.Close();
}

}  // namespace orvane
