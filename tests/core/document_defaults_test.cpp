// Defaults of a new document's header and of a new object record, read
// from the profile with a default at every read.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "core/document_defaults.h"
#include "tests/core/app_test_support.h"

namespace {

// Reads a T at a byte offset by copying, so an unaligned offset works and the block's type need
// not match T.
template <typename T>
T At(const void* block, size_t offset)
{
    T v;
    std::memcpy(&v, static_cast<const char*>(block) + offset, sizeof(v));
    return v;
}

TEST(NewDocumentHeader, BytesOfEveryDefault)
{
    DocumentHeader h;
    // The header is first filled with 0xAB, so any byte the function does not write stays 0xAB and
    // shows up in the checks.
    std::memset(&h, 0xAB, sizeof(h));
    SetNewDocumentHeader(h);
    const unsigned char zoom[4] = {0x00, 0x00, 0x80, 0x3F};
    // The zoom is compared as raw bytes at offset 24 rather than as a number.
    EXPECT_EQ(0, std::memcmp(reinterpret_cast<const char*>(&h) + 24, zoom, 4));
    // Lists the offset and expected value of each 32-bit cell. Cells are checked by offset, so a
    // field that moves fails the test.
    struct { size_t offset; int32_t value; } ints[] = {
        {0, 0}, {4, -1}, {8, -1}, {12, -1}, {16, 0}, {20, 0}, {28, 79}, {32, 79}, {36, 1},
        {40, 1000}, {44, 1000}, {48, -1}, {52, 0xBD9A73}, {116, 0xBD9A73}, {120, 1},
        {124, 0xFFFFFF}, {128, 0x7B5A48}, {132, 1}, {136, 0}, {140, 0xFFFFFF}, {144, -1},
        {148, -1}, {152, 0}, {156, 0}, {160, 1}, {276, 1}, {280, 0}, {1884, 0}, {1888, -1},
    };
    for (const auto& e : ints)
        EXPECT_EQ(e.value, At<int32_t>(&h, e.offset)) << "offset " << e.offset;
    // Lists the 16-bit cells. The pairs 284 / 284 + 198, 484 / 484 + 198 and 1484 / 1484 + 198
    // each check an array at its first element and at the element 198 bytes on.
    struct { size_t offset; uint16_t value; } shorts[] = {
        {164, 1}, {264, 0}, {266, 0}, {268, 0}, {270, 0}, {272, 1}, {274, 1}, {1892, 1},
        {284, 3}, {284 + 198, 3}, {484, 0}, {484 + 198, 0}, {1484, 4}, {1484 + 198, 4},
    };
    for (const auto& e : shorts)
        EXPECT_EQ(e.value, At<uint16_t>(&h, e.offset)) << "offset " << e.offset;
    // Checks every slide's centre, not only sampled ones.
    for (int i = 0; i < kMaxSlides; ++i) {
        EXPECT_EQ(5000, h.slideCentres[i].x);
        EXPECT_EQ(5000, h.slideCentres[i].y);
    }
    EXPECT_STREQ("ご静聴ありがとうございました。", h.slideShow.ClosingText);
    // The reserved areas keep what they held.
    EXPECT_EQ(0xAB, reinterpret_cast<const unsigned char*>(&h)[1684]);
    EXPECT_EQ(0xAB, reinterpret_cast<const unsigned char*>(&h)[1907]);
}

class ObjectDefaults : public ::testing::Test {
protected:
    // Starts from 0xCD in every byte so that unwritten cells stay recognisable; the arguments 4,
    // 300 and 200 come back as slide index and centre in the tests.
    ObjectRecord Make(int kind, bool withText)
    {
        ObjectRecord r;
        std::memset(&r, 0xCD, sizeof(r));
        FillObjectRecordDefaults(r, kind, withText, 4, 300, 200);
        return r;
    }
    // The tests write into this profile before calling Make, whose defaults read from it.
    apptest::ProfileSandbox profile;
};

TEST_F(ObjectDefaults, NodeWithAnEmptyProfile)
{
    ObjectRecord r = Make(kObjectKindNode, false);
    EXPECT_EQ(4, r.slideIndex);
    EXPECT_EQ(kObjectKindNode, r.kind);
    EXPECT_EQ(-1, r.fromObject);
    EXPECT_EQ(-1, r.toObject);
    EXPECT_EQ(-2, r.fromPoint);
    EXPECT_EQ(-2, r.toPoint);
    EXPECT_EQ(50, r.dialRadius);
    EXPECT_EQ(300, r.centreX);
    EXPECT_EQ(200, r.centreY);
    EXPECT_EQ(100, r.halfWidth);
    EXPECT_EQ(80, r.halfHeight);
    EXPECT_EQ(-1, r.fill.gradientPattern);
    EXPECT_EQ(1, r.fill.rotateWithObject);
    for (int c : r.fill.colours)
        EXPECT_EQ(0xFFEFEC, c);
    EXPECT_EQ(3, r.fill.fillKind);
    EXPECT_EQ(0xF0CAA6, r.fill.fillColour);
    EXPECT_EQ(-1, r.edgeColour);
    EXPECT_EQ(-1, r.shadowColour);
    EXPECT_EQ(5, r.shadowX);
    EXPECT_EQ(5, r.shadowY);
    EXPECT_EQ(100, r.shadowSize);
    EXPECT_EQ(0, r.lineColour);
    EXPECT_EQ(1, r.lineWidth);
    EXPECT_EQ(0, r.lineStyle);
    EXPECT_EQ(0.0, r.rotation);
    const int patternSizes[6] = {20, 0, 0, 0, 20, 20};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(patternSizes[i], r.patternSizes[i]);
    EXPECT_EQ(1, r.patternLineWidth);
    EXPECT_EQ(3, r.patternFill.fillKind);
    for (const SideStyle& s : r.sides) {
        EXPECT_EQ(1, s.drawSide);
        EXPECT_EQ(1, s.oppositeLink);
        EXPECT_EQ(50, s.sidePatternWidth);
        EXPECT_EQ(20, s.sidePatternHeight);
        EXPECT_EQ(1, s.sidePatternLineWidth);
        EXPECT_EQ(3, s.sideFill.fillKind);
        EXPECT_EQ(0xFFFFFF, s.sideFill.fillColour);
        EXPECT_EQ(0xFFFFFF, s.sideFill.colours[16]);
    }
    EXPECT_EQ(nullptr, r.text);
    EXPECT_EQ(nullptr, r.link);
    EXPECT_EQ(nullptr, r.picture);
    EXPECT_EQ(5, r.marginLeft);
    EXPECT_EQ(5, r.marginBottom);
    EXPECT_EQ(1, r.alignH);
    EXPECT_EQ(1, r.alignV);
    EXPECT_EQ(5, r.lineSpacing);
    EXPECT_EQ(1, r.wordWrap);
    EXPECT_EQ(-1, r.textBackColour);
    EXPECT_STREQ("Meiryo UI", r.faceName);
    EXPECT_EQ(12, r.fontSize);
    // The text rectangle is the centre plus or minus half of each half-size, 300 ± 50 and 200 ±
    // 40.
    EXPECT_EQ(250, r.textRect.left);
    EXPECT_EQ(160, r.textRect.top);
    EXPECT_EQ(350, r.textRect.right);
    EXPECT_EQ(240, r.textRect.bottom);
    EXPECT_EQ(0xFFFFFF, r.frameFillColour);
    EXPECT_EQ(0x808080, r.frameLineColour);
    EXPECT_EQ(5, r.frameShadowX);
    EXPECT_EQ(1, r.startEnd.endKind);
    EXPECT_EQ(3, r.startEnd.endLength);
    EXPECT_EQ(2, r.endEnd.endSize);
    EXPECT_EQ(0xF0CAA6, r.endEnd.endFillColour);
    EXPECT_EQ(0x800000, r.endEnd.endLineColour);
    EXPECT_EQ(-1, r.transparentColour);
    EXPECT_EQ(1, r.blackTransparent);
    EXPECT_EQ(10, r.cutOutMarginH);
    EXPECT_EQ(10, r.cutOutMarginV);
    // Reserved cells and the colour seed are not written (the callers
    // start from a cleared slot).
    EXPECT_EQ(static_cast<int32_t>(0xCDCDCDCD), r.reserved253[0]);
    EXPECT_EQ(static_cast<int32_t>(0xCDCDCDCD), r.colourSeed);
    EXPECT_EQ(static_cast<int32_t>(0xCDCDCDCD), r.reserved322[3]);
}

TEST_F(ObjectDefaults, NodeWithTextHasNoFillAndNoFrameByDefault)
{
    // Asking for text turns off the fill and gives both frame colours -1, while the pattern fill
    // keeps kind 3.
    ObjectRecord r = Make(kObjectKindNode, true);
    EXPECT_EQ(0, r.fill.fillKind);
    EXPECT_EQ(3, r.patternFill.fillKind);
    EXPECT_EQ(-1, r.frameFillColour);
    EXPECT_EQ(-1, r.frameLineColour);
}

TEST_F(ObjectDefaults, StoredValuesAreUsedByKindAndEnd)
{
    // Values are written per section: NODE keys reach only the node, ARC keys only the connector,
    // and TEXT keys apply to the node here. Colours are decimal strings, with 16711680 being
    // 0xFF0000 and 4660 being 0x1234.
    profile.WriteString("NODE", "refMen", "255");
    profile.WriteInt("NODE", "MenType", 1);
    profile.WriteString("NODE", "refLine", "16711680");
    profile.WriteString("ARC", "refLine", "65280");
    profile.WriteInt("ARC", "Futosa", 4);
    profile.WriteInt("ARC", "RoundR", 77);
    profile.WriteInt("ARC", "EndStyle1", 0);
    profile.WriteInt("ARC", "EndStyle2", 3);
    profile.WriteString("ARC", "refEnd2", "123");
    profile.WriteInt("TEXT", "Margin2", 9);
    profile.WriteString("TEXT", "refTextMen", "4660");
    ObjectRecord node = Make(kObjectKindNode, false);
    EXPECT_EQ(255, node.fill.fillColour);
    EXPECT_EQ(255, node.fill.colours[0]);
    EXPECT_EQ(1, node.fill.fillKind);
    EXPECT_EQ(0xFF0000, node.lineColour);
    // ARC's RoundR of 77 does not reach a node, which keeps 50.
    EXPECT_EQ(50, node.dialRadius);
    EXPECT_EQ(9, node.marginRight);
    // Margin2 sets only the right margin, and the left keeps 5.
    EXPECT_EQ(5, node.marginLeft);
    EXPECT_EQ(4660, node.frameFillColour);
    ObjectRecord arc = Make(kObjectKindConnector, false);
    EXPECT_EQ(0x00FF00, arc.lineColour);
    EXPECT_EQ(4, arc.lineWidth);
    EXPECT_EQ(77, arc.dialRadius);
    EXPECT_EQ(0, arc.startEnd.endKind);
    EXPECT_EQ(3, arc.endEnd.endKind);
    // Only the end that was written (refEnd2) changes, so the start end's colour keeps its
    // default.
    EXPECT_EQ(0xF0CAA6, arc.startEnd.endFillColour);
    EXPECT_EQ(123, arc.endEnd.endFillColour);
}

TEST_F(ObjectDefaults, FaceNameOfThirtyTwoBytesOrMoreGivesMeiryoUI)
{
    // Stored names under 32 bytes are kept as they are and longer ones fall back; a multibyte name
    // is tested as well.
    struct { std::string stored; std::string expected; } cases[] = {
        {std::string(31, 'A'), std::string(31, 'A')},
        {std::string(32, 'B'), "Meiryo UI"},
        {std::string(40, 'C'), "Meiryo UI"},
        {"ＭＳ ゴシック", "ＭＳ ゴシック"},
    };
    for (const auto& c : cases) {
        // The same key is overwritten in each case, so each read sees only its own value.
        profile.WriteString("TEXT", "FontName", c.stored);
        ObjectRecord r = Make(kObjectKindNode, false);
        EXPECT_EQ(c.expected, std::string(r.faceName)) << c.stored;
        // The rest of the field is cleared.
        EXPECT_EQ(0, r.faceName[31]);
    }
}

}  // namespace
