#pragma once
// A printer for tests: reads a PPLE job, written from the command formats, and prints it.
//
//   N clears the label; q width and Q length,gap size it; I8,G, R0,0 and ZT set the printer up.
//   LO x,y,w,h fills; LS x1,y1,t,x2,y2 draws a line t thick; X x1,y1,t,x2,y2 the stroke t inside the
//   corners. GW x,y,bytes a row,rows,<rows> (black dot = clear bit) is ORed onto the label.
//   B x,y,angle,code,narrow,wide,height,readable,"data"; b x,y,QR,0,0,o<angle>,r<module>,...,"data",
//   b x,y,P,...,x<module>,y<row>,...,o<angle>,"data", b x,y,DX,0,0,o<angle>,m<module>,"data";
//   T x,y,angle,font,xmag,ymag,N,"data"; RF1 and RZ3 write and lock a tag. Quoted data escape ", \,
//   CR and LF as \", \\, \r, \n. W n prints n labels.

#include <string>

#include "tests/support/printed_job.h"

namespace kest::test {

PrintedJob ReadPpleJob(const std::string& job);

}  // namespace kest::test
