/*
 * Binds Base64 pictures from a print record to an image element and checks which bytes the image
 * then holds and what it draws. Load builds a one-image template and must run first, since it sets
 * the element that the tests bind and draw. A binding swaps the image's current bytes for the
 * decoded ones, or for none when the record's picture is refused. When the binding is released or
 * goes out of scope, the image returns to the template's own bytes.
 */
#include "engine/binding/image_binding.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <string>
#include <vector>

#include "common/text/text_encode.h"
#include "engine/context/lfx_context.h"
#include "label/image/k_image.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/image_codec.h"
#include "tests/engine/lfx_test_helpers.h"
#include "tests/support/lfx_builder.h"
#include "tests/support/png_header.h"

namespace {

using kest::gfx::Argb;
using kest::gfx::Bitmap;
using kest::test::LfxRecord;
using kest::test::LfxTemplate;
using orvane::ImageRecordBinding;
using orvane::KImage;
namespace code = kest::test::lfx_code;

constexpr Argb kBlack = 0xFF000000u;
constexpr Argb kRed = 0xFFFF0000u;
constexpr Argb kWhite = 0xFFFFFFFFu;

// Encodes a small square of one colour. The check is EXPECT because ASSERT cannot be used in a
// function that returns a value.
std::string Picture(Argb colour, const char* mime = "image/png", int size = 6) {
  Bitmap bitmap(size, size);
  bitmap.Fill(colour);
  std::string bytes;
  EXPECT_TRUE(kest::gfx::EncodeImage(bitmap, mime, bytes));
  return bytes;
}

std::string Base64(const std::string& bytes, bool lineBreaks = false) {
  std::string text;
  Base64Encode(bytes.data(), bytes.size(), text, lineBreaks);
  return text;
}

// A context holding one image element (a 40 x 40 dot box at 254 dpi) with the template's black
// picture and the data source `name`.
class ImageBindingTest : public testing::Test {
 protected:
  // At 254 dpi ten record units make one dot, so the box of 400 units is 40 dots wide. A further
  // call replaces the element, so a binding to the earlier image must have ended by then.
  void Load(const std::string& name, const std::string& picture) {
    LfxTemplate t;
    t.Add(LfxRecord::Make(code::kImage).Box(0, 0, 400, 400).DataSource(name).ImageBytes(picture));
    ASSERT_EQ(kest::test::LoadCopy(context_, t.Build(), 254), 0);
    ASSERT_EQ(context_.elements.size(), 1u);
    image_ = dynamic_cast<KImage*>(context_.elements[0].get());
    ASSERT_NE(image_, nullptr);
  }

  // The colour the image draws in the middle of its box; white when it draws nothing.
  Argb Drawn() {
    Bitmap bitmap(40, 40);
    kest::gfx::Graphics graphics(bitmap);
    image_->Draw(false, graphics);
    return bitmap.GetPixel(20, 20);
  }

  static Json::Value Record(const std::string& key, const std::string& value) {
    Json::Value record(Json::objectValue);
    record[key] = value;
    return record;
  }

  orvane::LFXContext context_;
  KImage* image_ = nullptr;
};

TEST_F(ImageBindingTest, PictureFromPrintDataInEachFormat) {
  Load("照片", Picture(kBlack));
  for (const char* mime : {"image/png", "image/bmp", "image/jpeg"}) {
    SCOPED_TRACE(mime);
    const std::string bytes = Picture(kRed, mime);
    for (bool lineBreaks : {false, true}) {
      ImageRecordBinding binding;
      ASSERT_TRUE(binding.Bind(*image_, Record("照片", Base64(bytes, lineBreaks)), false));
      // The image holds the encoded file exactly as it was before Base64, with or without line
      // breaks in the text; the pixels are decoded when it draws.
      ASSERT_EQ(image_->CurrentLength(), bytes.size());
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(image_->CurrentBytes()), bytes.size()), bytes);
      const Argb drawn = Drawn();
      // JPEG does not keep colours exactly, so red is checked by thresholds.
      EXPECT_GT(kest::gfx::RedOf(drawn), 200);
      EXPECT_LT(kest::gfx::GreenOf(drawn), 40);
    }
    EXPECT_EQ(image_->CurrentBytes(), image_->recordBytes.data());  // back after the call
  }
}

TEST_F(ImageBindingTest, MissingMemberUsesTheTemplatePictureOnlyForDefaults) {
  Load("照片", Picture(kBlack));
  for (const Json::Value& record :
       {Record("other", Base64(Picture(kRed))), Json::Value(Json::nullValue), Record("照片", "x")}) {
    Json::Value r = record;
    // Turns the third record's "x" into a null member, which must count as missing, just like an
    // absent key or a null record.
    if (r.isObject() && r.isMember("照片")) r["照片"] = Json::Value(Json::nullValue);
    ImageRecordBinding withDefaults;
    EXPECT_TRUE(withDefaults.Bind(*image_, r, true));
    EXPECT_EQ(image_->CurrentBytes(), image_->recordBytes.data());
    EXPECT_EQ(Drawn(), kBlack);
    ImageRecordBinding without;
    // Without defaults a missing picture is a failure, and the template's black picture must not
    // show through.
    EXPECT_FALSE(without.Bind(*image_, r, false));
    EXPECT_FALSE(image_->HasCurrentBytes());
    EXPECT_EQ(Drawn(), kWhite);
  }
  // Both bindings of the last round are gone, so the template's bytes are back even after a failed
  // bind.
  EXPECT_TRUE(image_->HasCurrentBytes());
}

TEST_F(ImageBindingTest, TextsThatAreNotPicturesLeaveTheImageOut) {
  Load("pic", Picture(kBlack));
  for (const std::string& text : {std::string(), std::string("***not base64***"), std::string("QQ")}) {
    SCOPED_TRACE(text);
    ImageRecordBinding binding;
    // The member is present, so the template picture does not step in although defaults are on.
    // "QQ" is refused because its padding to four characters is missing.
    EXPECT_FALSE(binding.Bind(*image_, Record("pic", text), true));
    EXPECT_FALSE(image_->HasCurrentBytes());
    std::string svg;
    image_->WriteSvg(svg);
    EXPECT_TRUE(svg.empty());
  }
  // Valid Base64 of bytes that are no picture: bound, but drawn as nothing.
  ImageRecordBinding binding;
  // Bind checks the Base64 and the sizes, not whether the bytes are a picture; that shows only in
  // drawing.
  EXPECT_TRUE(binding.Bind(*image_, Record("pic", Base64("just some bytes")), true));
  EXPECT_EQ(Drawn(), kWhite);
}

TEST_F(ImageBindingTest, OversizedPicturesAreRefusedBeforeOrAfterDecoding) {
  Load("pic", Picture(kBlack));
  ImageRecordBinding binding;
  const std::string tooLong(orvane::kMaxRecordPictureText + 4, 'A');
  EXPECT_FALSE(binding.Bind(*image_, Record("pic", tooLong), true));
  EXPECT_FALSE(image_->HasCurrentBytes());
  // Within the text limit but decoding to more than the byte limit.
  const std::string decodesTooLarge(orvane::kMaxRecordPictureBytes / 3 * 4 + 4, 'A');
  // Makes sure that the byte limit is what refuses this text. Four characters decode to three
  // bytes, so with a limit of 10 the formula would give 16 characters and 12 bytes.
  ASSERT_LE(decodesTooLarge.size(), orvane::kMaxRecordPictureText);
  EXPECT_FALSE(binding.Bind(*image_, Record("pic", decodesTooLarge), true));
  // A picture whose pixels exceed the decoder's bound: bound, drawn as nothing, no crash.
  const std::string huge = kest::test::PngHeaderOnly(100000, 100000);
  EXPECT_TRUE(binding.Bind(*image_, Record("pic", Base64(huge)), true));
  EXPECT_EQ(Drawn(), kWhite);
}

TEST_F(ImageBindingTest, FixedPictureIgnoresTheRecord) {
  Load("", Picture(kBlack));
  {
    // An empty source name marks a fixed picture: a record member with an empty key is not looked
    // up. The inner scope ends this binding before Load replaces the image.
    ImageRecordBinding binding;
    EXPECT_TRUE(binding.Bind(*image_, Record("", Base64(Picture(kRed))), false));
    EXPECT_EQ(Drawn(), kBlack);
  }
  Load("", "");
  ImageRecordBinding binding;
  // With neither a source nor a template picture there is nothing to draw, so even defaults cannot
  // make the bind succeed.
  EXPECT_FALSE(binding.Bind(*image_, Json::Value(Json::objectValue), true));
}

TEST_F(ImageBindingTest, ReleaseAndRebindKeepNoDecodedBytes) {
  Load("pic", Picture(kBlack));
  ImageRecordBinding binding;
  ASSERT_TRUE(binding.Bind(*image_, Record("pic", Base64(Picture(kRed))), false));
  EXPECT_NE(image_->CurrentBytes(), image_->recordBytes.data());
  // A second record through the same binding replaces the first picture.
  ASSERT_TRUE(binding.Bind(*image_, Record("pic", Base64(Picture(kWhite))), false));
  EXPECT_EQ(Drawn(), kWhite);
  binding.Release();
  // Release gives the template picture back at once, while the binding object still exists.
  EXPECT_EQ(image_->CurrentBytes(), image_->recordBytes.data());
  EXPECT_EQ(Drawn(), kBlack);
}

}  // namespace
