/*
 * Keeps one spelling of each symbology name, which the dispatch tables and the text rules both
 * refer to, so that they agree on what a name means.
 */
#pragma once
// The symbology names label templates store; compared without regard to case.

namespace BarcodeLib::symbology {

inline constexpr char16_t kCodabar[] = u"Codabar";
inline constexpr char16_t kCode11[] = u"Code 11";
inline constexpr char16_t kCode39[] = u"Code 39";
inline constexpr char16_t kCode39Extended[] = u"Code 39 Extended";
inline constexpr char16_t kCode93[] = u"Code 93";
inline constexpr char16_t kCode93Extended[] = u"Code 93 Extended";
// Case is folded but spaces count: "Code128" has seven units against eight here, so the dispatch
// finds no entry for it.
inline constexpr char16_t kCode128[] = u"Code 128";
inline constexpr char16_t kCode128A[] = u"Code 128 A";
inline constexpr char16_t kCode128B[] = u"Code 128 B";
inline constexpr char16_t kCode128C[] = u"Code 128 C";
inline constexpr char16_t kEan8[] = u"EAN 8";
inline constexpr char16_t kEan13[] = u"EAN 13";
inline constexpr char16_t kInterleaved2of5[] = u"Interleaved 2 of 5";
inline constexpr char16_t kStandard2of5[] = u"Standard 2 of 5";
inline constexpr char16_t kPlessey[] = u"Plessey";
inline constexpr char16_t kUpcA[] = u"UPC A";
inline constexpr char16_t kUpcE[] = u"UPC E";
inline constexpr char16_t kPostnet[] = u"Postnet";

// These three stand only in the 2D table of the dispatch, so BuildBarcodePath returns false for
// them.
inline constexpr char16_t kQrCode[] = u"QR Code";
inline constexpr char16_t kPdf417[] = u"PDF 417";
inline constexpr char16_t kDataMatrix[] = u"Data Matrix";

}  // namespace BarcodeLib::symbology
