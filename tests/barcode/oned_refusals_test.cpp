// Values a 1D encoder refuses, with the exact message it raises.

#include <gtest/gtest.h>

#include "barcode/oned/codabar_encoder.h"
#include "barcode/oned/code11_encoder.h"
#include "barcode/oned/code128_encoder.h"
#include "barcode/oned/code39_encoder.h"
#include "barcode/oned/code93_encoder.h"
#include "barcode/oned/ean_upc_encoder.h"
#include "barcode/oned/msi_plessey_encoder.h"
#include "barcode/oned/postnet_encoder.h"
#include "barcode/oned/two_of_five_encoder.h"
#include "tests/barcode/oned_test_util.h"

namespace {

using namespace BarcodeLib;
using oned_test::EncodeWith;

struct Refusal {
  // EncodeWith gives the encoder classes one function type, so that they can share a single table.
  oned_test::EncodeFn encode;
  std::u16string input;
  // Part of the case, because the flag can change which check fails first and so which message is
  // raised.
  bool addCheck;
  // Compared character by character, so spelling, language and the space before a full stop all
  // count. A changed message in an encoder needs the same change here.
  std::u16string message;
};

// Pairs of rows fix the order of the checks. With a check digit, "12A" in 2 of 5 fails while the
// digit is computed and gives "Invalid number"; without it, the character check answers. The same
// holds for EAN and UPC-A by length: one digit short means that the check digit must be computed,
// full length goes to the character check. Full-width parentheses are dropped before the Code 128
// length is tested, so two of them count as empty. In the last four rows the final digit is one
// too high: 1234567 needs 0, not 1.
const Refusal kRefusals[] = {
    {EncodeWith<CodabarEncoder>, u"A1", false, u"[Codabar] The text contains not suported chars."},
    {EncodeWith<CodabarEncoder>, u"12*", true, u"[Codabar] The text contains not suported chars."},
    {EncodeWith<Code11Encoder>, u"", true, u"[Code11] Invalid text length 0."},
    {EncodeWith<Code11Encoder>, u"12A", false, u"[Code11] The text contains not suported chars."},
    {EncodeWith<Code11Encoder>, u"12A", true, u"[Code11] The text contains not suported chars."},
    {EncodeWith<Code39Encoder>, u"", true, u"[Code39] Invalid text length 0."},
    {EncodeWith<Code39Encoder>, u"code39", false, u"[Code39] The text contains unsuported chars."},
    {EncodeWith<Code39Encoder>, u"A*B", true, u"[Code39] The text contains unsuported chars."},
    {EncodeWith<Code39ExtEncoder>, u"", false, u"[Code39] Invalid text length 0."},
    {EncodeWith<Code39ExtEncoder>, u"caf\u00E9", true, u"[Code39] The text contains unsuported chars."},
    {EncodeWith<Code93Encoder>, u"", true, u"[Code93] Invalid text length 0."},
    {EncodeWith<Code93Encoder>, u"test", true, u"[Code93] The text contains unsuported chars."},
    {EncodeWith<Code93ExtEncoder>, u"", true, u"[Code93] Invalid text length 0."},
    {EncodeWith<Code93ExtEncoder>, u"\u00E9", true, u"[Code93] The text contains unsuported chars."},
    {EncodeWith<Standard2of5Encoder>, u"", true, u"[Standard2of5] Invalid text length 0."},
    {EncodeWith<Standard2of5Encoder>, u"12A", false, u"[Standard2of5] Only numbers suported."},
    {EncodeWith<Standard2of5Encoder>, u"12A", true, u"Invalid number"},
    {EncodeWith<Interleaved2of5Encoder>, u"", true, u"[Interleaved2of5] Invalid text length 0."},
    {EncodeWith<Interleaved2of5Encoder>, u"12A4", false, u"[Interleaved2of5] Only numbers suported."},
    {EncodeWith<Interleaved2of5Encoder>, u"12A", false, u"[Interleaved2of5] Only numbers suported."},
    {EncodeWith<Interleaved2of5Encoder>, u"12A4", true, u"Invalid number"},
    {EncodeWith<MSIPlesseyEncoder>, u"", true, u"[MSIPlessey] Invalid text length ."},
    {EncodeWith<MSIPlesseyEncoder>, u"1-2", false, u"[MSIPlessey] Only numbers suported."},
    {EncodeWith<MSIPlesseyEncoder>, u"1-2", true, u"Invalid number"},
    {EncodeWith<PostNetEncoder>, u"", true, u"[PostNet] Tamanho de texto invalido 0."},
    {EncodeWith<PostNetEncoder>, u"12A45", true, u"[PostNet] O padrao suporta apenas numeros."},
    {EncodeWith<PostNetEncoder>, u"12A45", false, u"[PostNet] O padrao suporta apenas numeros."},
    {EncodeWith<Code128Encoder>, u"", true, u"[Code128] Invalid text length 0."},
    {EncodeWith<Code128Encoder>, u"\uFF08\uFF09", true, u"[Code128] Invalid text length 0."},
    {EncodeWith<Code128Encoder>, u"AB\u00E9", true, u"[Code128B] The text contains not suported chars."},
    {EncodeWith<Code128Encoder>, u"\x01\u4E2D", true, u"[Code128B] The text contains not suported chars."},
    {EncodeWith<Code128AEncoder>, u"", true, u"[Code128A] Invalid text length."},
    {EncodeWith<Code128AEncoder>, u"ABc", true, u"[Code128A] The text contains not suported chars."},
    {EncodeWith<Code128AEncoder>, u"A\uFF1A", true, u"[Code128A] The text contains not suported chars."},
    {EncodeWith<Code128BEncoder>, u"", true, u"[Code128B] Invalid text length."},
    {EncodeWith<Code128BEncoder>, u"a\tb", true, u"[Code128B] The text contains not suported chars."},
    {EncodeWith<Code128CEncoder>, u"", true, u"[Code128] Invalid text length 0."},
    {EncodeWith<Code128CEncoder>, u"12\uFF08", true, u"[Code128B] The text contains not suported chars."},
    {EncodeWith<EAN8Encoder>, u"123456", false, u"[EAN8] Invalid text length."},
    {EncodeWith<EAN8Encoder>, u"123456A", false, u"Invalid number"},
    {EncodeWith<EAN8Encoder>, u"1234567A", false, u"[EAN8] Only numbers suported."},
    {EncodeWith<EAN13Encoder>, u"12345678901", false, u"[EAN13] Invalid text length ."},
    {EncodeWith<EAN13Encoder>, u"12345678901A", false, u"Invalid number"},
    {EncodeWith<EAN13Encoder>, u"123456789012A", false, u"[EAN13] Only numbers suported."},
    {EncodeWith<EAN13Encoder>, u"A234567890123", false, u"[EAN13] Only numbers suported."},
    {EncodeWith<UPCAEncoder>, u"1234567890", false, u"[UPCA] Invalid text length ."},
    {EncodeWith<UPCAEncoder>, u"1234567890A", false, u"Invalid number"},
    {EncodeWith<UPCAEncoder>, u"12345678901A", false, u"[UPCA] Only numbers suported."},
    {EncodeWith<UPCEEncoder>, u"042526", false, u"[UPCE] Invalid text length ."},
    {EncodeWith<UPCEEncoder>, u"042526A", false, u"[UPCE] Invalid char."},
    {EncodeWith<UPCEEncoder>, u"0A25261", false, u"Invalid number"},
    {EncodeWith<UPCEEncoder>, u"0A252614", false, u"[UPCE] O padrao suporta apenas numeros."},
    {EncodeWith<UPCEEncoder>, u"A4252614", false, u"[UPCE] O padrao suporta apenas numeros."},
    {EncodeWith<UPCEEncoder>, u"0425261X", false, u"[UPCE] O padrao suporta apenas numeros."},
    {EncodeWith<EAN8Encoder>, u"12345671", false, u"[EAN8] Invalid check digit."},
    {EncodeWith<EAN13Encoder>, u"4006381333932", false, u"[EAN13] Invalid check digit."},
    {EncodeWith<UPCAEncoder>, u"036000291453", false, u"[UPCA] Invalid check digit."},
    {EncodeWith<UPCEEncoder>, u"01234566", false, u"[UPCE] Invalid check digit."},
};

TEST(OneDRefusals, ExactMessages) {
  // An ASSERT failure inside the loop ends the test, so the rows after it are not run.
  for (const Refusal& r : kRefusals) {
    SCOPED_TRACE(oned_test::ToUtf8(r.input));
    const oned_test::Encoded result = oned_test::Run(r.encode, r.input, r.addCheck);
    // Has to come before the message is compared, since a value that was encoded has no refusal to
    // compare.
    ASSERT_TRUE(result.refused);
    // Both sides are converted to UTF-8 so that a mismatch is printed as readable text.
    EXPECT_EQ(oned_test::ToUtf8(result.message), oned_test::ToUtf8(r.message));
  }
}

TEST(OneDRefusals, CheckDigitOperationsRefuseDirectly) {
  // Only satisfies the signatures: the calls that take it are expected to throw, and its content
  // is not looked at.
  std::u16string out;
  // Runs one call and turns its exception into a string, so that several refusals can be checked
  // in one test. Only EncodeError is caught; another exception would escape and fail the test.
  const auto messageOf = [&](auto&& call) -> std::u16string {
    try {
      call();
    } catch (EncodeError message) {
      return message;
    }
    // Reached when the call does not throw. The text equals none of the expected messages, so a
    // missing refusal fails the comparison and shows up as "(none)".
    return u"(none)";
  };
  // The check digit is computed from a value that does not have one yet, so eight digits are one
  // too many here, although a whole UPC-E value has eight.
  EXPECT_EQ(messageOf([&] { UPCEEncoder().CheckDigit(u"04252614", out); }), u"[UPCE] Invalid text length .");
  // Six digits lack the number system digit in front. This message has no space before the full
  // stop, unlike the one above.
  EXPECT_EQ(messageOf([&] { UPCEEncoder::ExpandToUpcA(u"042526", out); }), u"[UPCE] Invalid text length.");
  // The full stop is not among the Code 11 characters, which are the digits and the dash.
  EXPECT_EQ(messageOf([&] { Code11Encoder().CheckDigit(u"1.2", out); }),
            u"[Code11] The text contains not suported chars.");
  // Set A has capitals and control characters but no small letters. Set B is the reverse for these
  // two groups, which is why the tab is refused there.
  EXPECT_EQ(messageOf([&] { Code128Encoder().ValueInSetA(u'a'); }),
            u"[Code128A] The text contains not suported chars.");
  EXPECT_EQ(messageOf([&] { Code128Encoder().ValueInSetB(u'\t'); }),
            u"[Code128B] The text contains not suported chars.");
  // The full-width colon stands for FNC1, which has the value 102 in both sets. Code128AEncoder
  // differs: the table above has it refuse the same character.
  EXPECT_EQ(Code128Encoder().ValueInSetA(0xFF1A), 102);
  EXPECT_EQ(Code128Encoder().ValueInSetB(0xFF1A), 102);
}

}  // namespace
