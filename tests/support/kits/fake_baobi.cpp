// A BaoBi add-in stand-in: records its eleven arguments, checks that the picture exists while it
// is called and returns the result the test set.

#include "tests/support/kits/fake_baobi.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

FakeBaoBiCall lastCall{};
int calls = 0;
int result = 0;

// Cuts text to size - 1 characters and always terminates it. A null argument is kept as "(null)",
// so a test can tell it from an empty string.
void Copy(char* target, size_t size, const char* text) {
  std::snprintf(target, size, "%s", text != nullptr ? text : "(null)");
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int BaoBiPrint(int copies, const char* printer, const char* paper,
                                                      int chipClass, int upChannel, const char* imagePath,
                                                      int width, int height, const char* tagData, int tagKind,
                                                      int lockFlag) {
  ++calls;
  // Starts from a zeroed record, so a picture that cannot be opened leaves pictureExisted,
  // pictureBytes and folderMode at 0 instead of the previous call's values.
  lastCall = FakeBaoBiCall{};
  lastCall.copies = copies;
  Copy(lastCall.printer, sizeof lastCall.printer, printer);
  Copy(lastCall.paper, sizeof lastCall.paper, paper);
  lastCall.chipClass = chipClass;
  lastCall.upChannel = upChannel;
  Copy(lastCall.imagePath, sizeof lastCall.imagePath, imagePath);
  lastCall.width = width;
  lastCall.height = height;
  Copy(lastCall.tagData, sizeof lastCall.tagData, tagData);
  lastCall.tagKind = tagKind;
  lastCall.lockFlag = lockFlag;
  if (FILE* file = imagePath != nullptr ? std::fopen(imagePath, "rb") : nullptr) {
    char magic[2] = {};
    // Both bytes must be read and match "BM". A one-byte file therefore counts as no picture,
    // though its size is still recorded.
    lastCall.pictureExisted = std::fread(magic, 1, 2, file) == 2 && magic[0] == 'B' && magic[1] == 'M';
    std::fseek(file, 0, SEEK_END);
    lastCall.pictureBytes = std::ftell(file);
    std::fclose(file);
    const std::string path(imagePath);
    struct stat folder {};
    // For "/tmp/job/a.bmp" this looks at "/tmp/job". The mask drops the file type bits, leaving
    // for example 0700.
    if (stat(path.substr(0, path.find_last_of('/')).c_str(), &folder) == 0) lastCall.folderMode = folder.st_mode & 0777;
  }
  return result;
}

__attribute__((visibility("default"))) void FakeBaoBiSetResult(int value) { result = value; }
__attribute__((visibility("default"))) int FakeBaoBiCalls() { return calls; }
// Points to the single static record, which the next BaoBiPrint overwrites.
__attribute__((visibility("default"))) const FakeBaoBiCall* FakeBaoBiLastCall() { return &lastCall; }
}
