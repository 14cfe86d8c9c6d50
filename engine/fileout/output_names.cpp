/*
 * Builds output file names and claims one that is free. CreateFreeFile leaves the test for a taken
 * name to the create callback, so testing and creating are one step and two jobs with the same
 * time stamp cannot get the same file.
 */
#include "engine/fileout/output_names.h"

#include <cstdio>

#include "platform/clock/clock.h"

namespace orvane {
namespace {

// Names tried before giving up: far more than jobs of one second ever make.
constexpr int kMaxAttempts = 10000;

}  // namespace

std::string TimeStampName(int64_t time) {
  kest::clock::LocalTime local;
  if (!kest::clock::ToLocalTime(time, local)) return {};
  char text[32];
  // monthIndex counts from 0, hence the + 1; 5 March 2024, 09:07:02 gives 20240305090702.
  std::snprintf(text, sizeof text, "%d%02d%02d%02d%02d%02d", local.year, local.monthIndex + 1, local.day, local.hour,
                local.minute, local.second);
  return text;
}

std::string PathInFolder(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

bool CreateFreeFile(const std::string& folder, const std::string& stem, const std::string& extension,
                    const std::function<kest::fs::NewFile::CreateResult(const std::string& path)>& create,
                    std::string& path) {
  using Result = kest::fs::NewFile::CreateResult;
  for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
    // For stem "a" and extension ".pdf" the names tried are a.pdf, a-2.pdf, a-3.pdf, up to
    // a-10000.pdf.
    const std::string name = attempt == 1 ? stem + extension : stem + "-" + std::to_string(attempt) + extension;
    const std::string candidate = PathInFolder(folder, name);
    const Result result = create(candidate);
    if (result == Result::kCreated) {
      path = candidate;
      return true;
    }
    // Only a taken name is worth another number; any other failure ends the search at once.
    if (result == Result::kFailed) return false;
  }
  return false;
}

}  // namespace orvane
