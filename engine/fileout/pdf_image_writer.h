#pragma once
// A minimal PDF writer: each page one JPEG picture, one point per pixel.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/new_file.h"

namespace orvane {

class PdfImageWriter {
 public:
  // Creates the file exclusively and writes the header.
  kest::fs::NewFile::CreateResult Create(const std::string& path);
  // One page of width x height points showing the JPEG (three components). False when the file
  // could not be written; the file then stays failed.
  bool AddJpegPage(int32_t width, int32_t height, std::string_view jpeg);
  // Catalog, page tree, cross-reference table and trailer; closes the file. False when any part of
  // the file could not be written.
  bool Finish();
  bool IsOpen() const { return file_.IsOpen(); }

  int32_t imageCounter = 0;           // names the pictures Im0, Im1, ...
  std::vector<int32_t> pageObjects;   // in page order
  std::vector<int64_t> objectOffsets;  // of objects 2, 3, ...; object 1's is put in front by Finish

 private:
  // Records the offset of the next object.
  void BeginObject();
  bool Put(std::string_view bytes);

  kest::fs::NewFile file_;
};

}  // namespace orvane
