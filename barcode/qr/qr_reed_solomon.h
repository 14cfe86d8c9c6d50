#pragma once

#include <cstdint>

namespace BarcodeLib {

// Largest error-correction count of one QR block.
constexpr int kQrMaxBlockEcc = 30;

// Reed-Solomon remainder over GF(256) (polynomial 0x11D) of one block: `block` holds dataCount data codewords and
// room for eccCount (1 to 30) more, which receive the error-correction codewords.
void QrBlockEcc(uint8_t* block, int dataCount, int eccCount);

}  // namespace BarcodeLib
