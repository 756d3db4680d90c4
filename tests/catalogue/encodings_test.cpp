/*
 * Holds two encoders to exact output: base64 text, and the serialized stream that wraps a byte
 * array in a header, one array record and an end mark.
 */
#include "catalogue/tools/encodings.h"

#include <gtest/gtest.h>

namespace velmix {
namespace {

TEST(Encodings, Base64PadsItsLastGroup) {
  // Last groups of one, two and three bytes take two, one and no padding signs. FB FF FE splits
  // into 62, 63, 63, 62, the two digits beyond the alphanumerics.
  for (const auto& [bytes, text] :
       {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF\xFE", "+//+"}}) {
    EXPECT_EQ(ToBase64(AsBytes(bytes)), text);
  }
}

TEST(Encodings, AByteArrayIsAHeaderAnArrayRecordAndAnEnd) {
  // 258 is 0x0102, so the length 02 01 00 00 shows that the low byte comes first.
  const Bytes content(258, 0xAB);
  Bytes expected{0x00,                    // SerializedStreamHeader
                 0x01, 0x00, 0x00, 0x00,  // RootId
                 0xFF, 0xFF, 0xFF, 0xFF,  // HeaderId
                 0x01, 0x00, 0x00, 0x00,  // MajorVersion
                 0x00, 0x00, 0x00, 0x00,  // MinorVersion
                 0x0F,                    // ArraySinglePrimitive
                 0x01, 0x00, 0x00, 0x00,  // ObjectId
                 0x02, 0x01, 0x00, 0x00,  // Length
                 0x02};                   // PrimitiveTypeEnum: Byte
  expected.insert(expected.end(), content.begin(), content.end());
  expected.push_back(0x0B);  // MessageEnd
  EXPECT_EQ(ToByteArray(content), expected);
  EXPECT_EQ(ToByteArray(std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace velmix
