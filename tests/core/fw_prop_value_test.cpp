// Values of property-grid items: their types and the conversions the host
// reads them with; the colour and font value texts.
#include <gtest/gtest.h>
#include <climits>
#include "fw/prop_value.h"

namespace {

// ToInt either converts and writes its result, or refuses and leaves the target alone; ToText
// gives the text each type is shown as.
TEST(PropValue, ConvertsBetweenTypesOrRefuses)
{
    // Each case holds a value, whether ToInt takes it, the int it gives when it does, and what
    // ToText returns.
    struct {
        FwPropValue value;
        bool toInt;
        int asInt;
        std::string text;
    } cases[] = {
        {FwPropValue::Int(-12), true, -12, "-12"},
        {FwPropValue::Bool(true), true, -1, "-1"},   // flags from the grid are -1 and 0
        {FwPropValue::Bool(false), true, 0, "0"},
        {FwPropValue::Colour(RGB(1, 2, 3)), true, 0x030201, "RGB(1, 2, 3)"},
        {FwPropValue::Colour(kFwNoColour), true, -1, ""},
        {FwPropValue::Text(" 42 "), true, 42, " 42 "},
        {FwPropValue::Text("+7"), true, 7, "+7"},
        {FwPropValue::Text("-2147483648"), true, INT_MIN, "-2147483648"},
        {FwPropValue::Text("2147483648"), false, 0, "2147483648"},
        {FwPropValue::Text("12abc"), false, 0, "12abc"},
        {FwPropValue::Text(""), false, 0, ""},
        {FwPropValue::Text("-"), false, 0, "-"},
        {FwPropValue(), false, 0, ""},
    };
    for (const auto& c : cases) {
        // Starting from 12345, a refused conversion shows up as n left unchanged: Text("12abc")
        // returns false and n stays 12345.
        int n = 12345;
        EXPECT_EQ(c.toInt, c.value.ToInt(&n)) << c.text;
        EXPECT_EQ(c.toInt ? c.asInt : 12345, n) << c.text;
        EXPECT_EQ(c.text, c.value.ToText());
    }
    // AsBool goes through the integer conversion, so "5" is true, and "0" is false even with a
    // fallback of true.
    EXPECT_TRUE(FwPropValue::Text("5").AsBool());
    EXPECT_FALSE(FwPropValue::Text("0").AsBool(true));
    EXPECT_TRUE(FwPropValue::Text("yes").AsBool(true));   // does not convert: the fallback
    EXPECT_NE(FwPropValue::Int(0), FwPropValue::Bool(false));   // same bits, other type
    EXPECT_EQ(FwPropValue::Text("a"), FwPropValue::Text("a"));
}

// FwParseColour takes the RGB(...) form in either case, a bare triple with spaces, or a six-digit
// # hex, and reads both empty text and -1 as kFwNoColour; it refuses a component above 255, two or
// four components, a short or non-hex # form and an unclosed bracket.
TEST(PropValue, ColourTexts)
{
    struct {
        const char* text;
        bool ok;
        COLORREF colour;
    } cases[] = {
        {"RGB(255, 0, 0)", true, RGB(255, 0, 0)},
        {"rgb(0,128,255)", true, RGB(0, 128, 255)},
        {" 10, 20, 30 ", true, RGB(10, 20, 30)},
        {"#FF8000", true, RGB(255, 128, 0)},
        {"", true, kFwNoColour},
        {"-1", true, kFwNoColour},
        {"RGB(256, 0, 0)", false, 0},
        {"RGB(1, 2)", false, 0},
        {"1, 2, 3, 4", false, 0},
        {"#12345", false, 0},
        {"#GG0000", false, 0},
        {"RGB(1, 2, 3", false, 0},
    };
    // The colour is only compared when the parse succeeds, so a refused text may leave it as it
    // was.
    for (const auto& c : cases) {
        COLORREF colour = 0;
        EXPECT_EQ(c.ok, FwParseColour(c.text, &colour)) << c.text;
        if (c.ok) {
            EXPECT_EQ(c.colour, colour) << c.text;
        }
    }
    // Every colour reads back from its text.
    for (COLORREF colour : {RGB(0, 0, 0), RGB(255, 255, 255), RGB(12, 200, 99)}) {
        // Formatting and then parsing must give the same colour back, from black through white.
        COLORREF back = 0;
        ASSERT_TRUE(FwParseColour(FwFormatColour(colour), &back));
        EXPECT_EQ(colour, back);
    }
}

// The face runs up to the last "(" and the points follow it, so "Face (Bold)(9)" gives the face
// "Face (Bold)" and 9 points.
TEST(PropValue, FontTextsSplitAtTheLastBracket)
{
    EXPECT_EQ("ＭＳ ゴシック(12)", FwFormatFontValue("ＭＳ ゴシック", 12));
    struct {
        const char* text;
        bool ok;
        const char* face;
        int points;
    } cases[] = {
        {"Arial(12)", true, "Arial", 12},
        {"ＭＳ Ｐゴシック(100)", true, "ＭＳ Ｐゴシック", 100},
        {"Face (Bold)(9)", true, "Face (Bold)", 9},
        {"Arial(12pt)", true, "Arial", 12},   // the leading digits
        {"Arial()", true, "Arial", 0},
        {"Arial", false, "", 0},
        {"Arial(12", false, "", 0},
    };
    for (const auto& c : cases) {
        std::string face;
        // Starting at -1, "Arial()" shows that the parse writes 0 for empty brackets and does not
        // skip the write.
        int points = -1;
        EXPECT_EQ(c.ok, FwParseFontValue(c.text, &face, &points)) << c.text;
        if (c.ok) {
            EXPECT_EQ(c.face, face) << c.text;
            EXPECT_EQ(c.points, points) << c.text;
        }
    }
}

}  // namespace
