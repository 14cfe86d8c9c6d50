/*
 * Picks the reader for a job by its upper-cased language name and returns what that reader makes
 * of it. Most languages go straight to a reader of their own, while DP and the ESC variants are
 * wrapped here because their readers return only a picture.
 */
#include "tests/support/printer_job_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "tests/support/cpcl_job_reader.h"
#include "tests/support/label_job_readers.h"
#include "tests/support/pple_job_reader.h"
#include "tests/support/sheet_raster_reader.h"
#include "tests/support/tspl_job_reader.h"
#include "tests/support/zpl_job_reader.h"

namespace kest::test {

namespace {

// The DP job's picture and its PF quantity.
PrintedJob ReadDpJob(const std::string& job) {
  PrintedJob out;
  out.label = ReadDpPicture(job);
  const size_t pf = job.find("\r\nPF");
  // "PF" directly followed by a line end counts as one copy, "PF3" as three; without any PF line
  // copies stays 0.
  if (pf != std::string::npos) out.copies = job.compare(pf + 4, 2, "\r\n") == 0 ? 1 : std::atoi(job.c_str() + pf + 4);
  return out;
}

PrintedJob ReadEscJob(const std::string& job, bool feedsAdvance) {
  PrintedJob out;
  out.label = ReadEscRaster(job, feedsAdvance);
  return out;
}

}  // namespace

PrintedJob ReadPrinterJob(std::string_view language, const std::string& job, int dpi) {
  std::string name(language);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  if (name == "IPL") return ReadIplJob(job);
  if (name == "SBPL") return ReadSbplJob(job);
  // The factor is dots per 0.1 mm: 203 dpi gives 203 / 254, about 0.8.
  if (name == "PPLA") return ReadPplaJob(job, dpi / 254.0);
  if (name == "PPLB") return ReadPplbJob(job);
  if (name == "PPLE") return ReadPpleJob(job);
  // CPCL and TSPL match by prefix, so "TSPL2" also reaches the TSPL reader.
  if (name.rfind("CPCL", 0) == 0) return ReadCpclJob(job);
  if (name.rfind("TSPL", 0) == 0) return ReadTsplJob(job, dpi);
  if (name == "DP") return ReadDpJob(job);
  if (name == "ESC") return ReadEscJob(job, true);
  if (name == "ESC-HPRT") return ReadEscJob(job, false);
  return ReadZplJob(job);
}

}  // namespace kest::test
