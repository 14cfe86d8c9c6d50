#pragma once
// Workbooks made and read by Python's own Excel libraries (xlwt, xlrd), independent of ours.

#include <string>

namespace gui_test {

// Runs the Python lines with `xlwt` imported and `path` set to the file to save; empty on success,
// else what went wrong.
std::string MakeWorkbook(const std::string& path, const std::string& lines);

// The workbook as xlrd reads it, one line a sheet: "name: [row, ...]" with each row a list of
// Python reprs of (cell type name, value); or what went wrong.
std::string ReadWithXlrd(const std::string& path);

}  // namespace gui_test
