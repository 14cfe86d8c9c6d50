#pragma once
// The names under which the PPLA and PPLB jobs store their PCX images: IMG1, IMG2, ... per job.

#include <string>

namespace orvane {

class PplImageNames {
 public:
  void Reset() { count_ = 0; }
  // The name of the next image.
  std::string Next() { return "IMG" + std::to_string(++count_); }

 private:
  int count_ = 0;
};

}  // namespace orvane
