#pragma once
// A printer for tests: reads a ZPL job, written from the command formats, and prints it.
//
//   ^PW width and ^LL length size the label; ^FO x,y places the next field.
//   ^GB w,h,t: a box of w x h (each at least t) with its border t inside; ^GE w,h,t: an ellipse's
//   outline t inside its box. ~DGR:name,total,bytes a row,<compressed hexadecimal> stores a graphic
//   (black dot = set bit), ^XGR:name,1,1 prints it.
//   ^BQN,2,module,level then ^FD<level>A,data; ^BXN,module,200 then ^FD data; ^BY module ^B7N,row then
//   ^FD data: QR Code, Data Matrix and PDF417 symbols. ^FH_ makes _ and two hexadecimal digits a byte of
//   the next field. ^PQ n prints n labels.

#include <string>

#include "tests/support/printed_job.h"

namespace kest::test {

PrintedJob ReadZplJob(const std::string& job);

}  // namespace kest::test
