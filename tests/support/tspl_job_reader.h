#pragma once
// A printer for tests: reads a TSPL job, written from the command formats, and prints it.
//
//   SIZE a mm,b mm sizes the label (dots = mm x dpi / 25.4, rounded); CLS clears it.
//   BAR x,y,w,h fills; BOX x1,y1,x2,y2,t draws the stroke t inside the corners; ELLIPSE x,y,w,h,t the
//   ellipse's outline t inside its box.
//   BITMAP x,y,bytes a row,rows,mode,<rows> (black dot = clear bit): mode 0 overwrites, 1 ORs, 2 XORs.
//   BARCODE x,y,"type",height,readable,angle,narrow,wide,"data"; QRCODE x,y,level,cell,mode,angle,"data";
//   PDF417 x,y,module,row,angle,"data"; DMATRIX x,y,module,row,xmodule,0,0,"data" (no turn);
//   TEXT x,y,"font",angle,xmag,ymag,"data". Quoted data escape ", CR and LF as \["], \[R], \[A].
//   PRINT m,n prints m labels.

#include <string>

#include "tests/support/printed_job.h"

namespace kest::test {

PrintedJob ReadTsplJob(const std::string& job, int dpi);

}  // namespace kest::test
