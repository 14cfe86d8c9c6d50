#pragma once
// A ZPL job on one 800 x 600-dot cell, begun; the tests add elements and read the commands back.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "label/encoders/zpl/zpl_encoder.h"
#include "label/page/k_paper.h"

namespace encoders_test {

class ZplJob : public testing::Test {
 protected:
  ZplJob() {
    paper.cellWidthDots = 800;
    paper.cellHeightDots = 600;
    paper.rows = paper.columns = 1;
    encoder = std::make_unique<orvane::ZPLEncoder>(paper, 1, 0);
    encoder->BeginLabel();
  }

  // The whole job, ended.
  std::string Output() {
    encoder->EndLabel();
    std::string out;
    encoder->TakeOutput(out);
    return out;
  }

  // The element commands between the header and the trailer.
  std::string Body() {
    const std::string out = Output();
    const size_t start = out.find("^LL0600\r\n") + 9;
    return out.substr(start, out.size() - start - std::string("^PQ1,0,1,Y^XZ\r\n").size());
  }

  orvane::KPaper paper;
  std::unique_ptr<orvane::ZPLEncoder> encoder;
};

}  // namespace encoders_test
