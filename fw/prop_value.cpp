/*
 * Implements a typed property value and the text forms it is converted to and from. Each factory
 * sets type_ and fills either number_ (an integer, the colour bits, or a flag as -1 or 0) or
 * text_. The To* methods read the value back, parsing text through FwParseInt and FwParseColour,
 * and the As* methods wrap them with a fallback. ToBool goes through ToInt, so a text flag must be
 * a decimal number.
 */
#include "fw/prop_value.h"
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include "fw/sjis.h"

FwPropValue FwPropValue::Int(int value)
{
    FwPropValue v;
    v.type_ = FwPropType::kInt;
    v.number_ = value;
    return v;
}

FwPropValue FwPropValue::Colour(COLORREF colour)
{
    FwPropValue v;
    v.type_ = FwPropType::kColour;
    v.number_ = static_cast<int>(colour);
    return v;
}

FwPropValue FwPropValue::Bool(bool value)
{
    FwPropValue v;
    v.type_ = FwPropType::kBool;
    // A set flag is stored as -1, so ToInt and ToText give -1 for it, not 1.
    v.number_ = value ? -1 : 0;
    return v;
}

FwPropValue FwPropValue::Text(const std::string& text)
{
    FwPropValue v;
    v.type_ = FwPropType::kText;
    v.text_ = text;
    return v;
}

bool FwPropValue::ToInt(int* out) const
{
    switch (type_) {
    case FwPropType::kInt:
    case FwPropType::kColour:
    case FwPropType::kBool:
        *out = number_;
        return true;
    case FwPropType::kText:
        // Text goes through FwParseInt, so " 42 " gives 42 and "4x" fails.
        return FwParseInt(text_, out);
    default:
        return false;
    }
}

bool FwPropValue::ToColour(COLORREF* out) const
{
    // Flags are not accepted here; only integers, colours and text convert to a colour.
    switch (type_) {
    case FwPropType::kInt:
    case FwPropType::kColour:
        *out = static_cast<COLORREF>(number_);
        return true;
    case FwPropType::kText:
        return FwParseColour(text_, out);
    default:
        return false;
    }
}

bool FwPropValue::ToBool(bool* out) const
{
    int n = 0;
    if (!ToInt(&n))
        return false;
    *out = n != 0;
    return true;
}

std::string FwPropValue::ToText() const
{
    switch (type_) {
    case FwPropType::kInt:
    case FwPropType::kBool:
        return std::to_string(number_);
    case FwPropType::kColour:
        // kFwNoColour, stored as -1, formats as an empty string, which FwParseColour reads back as
        // kFwNoColour.
        return FwFormatColour(static_cast<COLORREF>(number_));
    case FwPropType::kText:
        return text_;
    default:
        return std::string();
    }
}

int FwPropValue::AsInt(int fallback) const
{
    int n = fallback;
    return ToInt(&n) ? n : fallback;
}

COLORREF FwPropValue::AsColour(COLORREF fallback) const
{
    COLORREF c = fallback;
    return ToColour(&c) ? c : fallback;
}

bool FwPropValue::AsBool(bool fallback) const
{
    bool b = fallback;
    return ToBool(&b) ? b : fallback;
}

bool FwPropValue::operator==(const FwPropValue& o) const
{
    if (type_ != o.type_)
        return false;
    // Two empty values compare equal because both keep number_ at 0.
    return type_ == FwPropType::kText ? text_ == o.text_ : number_ == o.number_;
}

std::string FwFormatColour(COLORREF colour)
{
    if (colour == kFwNoColour)
        return std::string();
    return sjis::Format("RGB(%u, %u, %u)", static_cast<unsigned>(GetRValue(colour)),
                        static_cast<unsigned>(GetGValue(colour)), static_cast<unsigned>(GetBValue(colour)));
}

static std::string Trimmed(const std::string& text)
{
    size_t b = 0, e = text.size();
    // Only spaces and tabs are stripped; an all-blank string gives an empty result.
    while (b < e && (text[b] == ' ' || text[b] == '\t'))
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t'))
        --e;
    return text.substr(b, e - b);
}

bool FwParseInt(const std::string& text, int* out)
{
    std::string t = Trimmed(text);
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        negative = t[i++] == '-';
    // An empty text or a lone sign is not a number.
    if (i >= t.size())
        return false;
    long long n = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9')
            return false;
        n = n * 10 + (t[i] - '0');
        // The limit is INT_MAX + 1 so that "-2147483648" is accepted; the range check after the
        // loop rejects that magnitude when there is no minus sign.
        if (n > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    if (negative)
        n = -n;
    if (n > INT_MAX || n < INT_MIN)
        return false;
    *out = static_cast<int>(n);
    return true;
}

// Three components 0..255 separated by commas.
static bool ParseComponents(const std::string& text, COLORREF* out)
{
    int c[3];
    size_t start = 0;
    for (int k = 0; k < 3; ++k) {
        // The first two components end at a comma and the last runs to the end of the text;
        // FwParseInt trims each, so " 1, 2 ,3" gives RGB(1, 2, 3).
        size_t comma = k < 2 ? text.find(',', start) : text.size();
        if (comma == std::string::npos || !FwParseInt(text.substr(start, comma - start), &c[k]) || c[k] < 0 ||
            c[k] > 255)
            return false;
        start = comma + 1;
    }
    *out = RGB(c[0], c[1], c[2]);
    return true;
}

bool FwParseColour(const std::string& text, COLORREF* out)
{
    std::string t = Trimmed(text);
    if (t.empty() || t == "-1") {
        *out = kFwNoColour;
        return true;
    }
    if (t[0] == '#') {
        if (t.size() != 7)
            return false;
        for (size_t i = 1; i < 7; ++i) {
            if (!isxdigit(static_cast<unsigned char>(t[i])))
                return false;
        }
        // All six digits have been checked as hex, so strtoul reads exactly RRGGBB; "#FF8000"
        // gives red 255, green 128 and blue 0.
        unsigned long rgb = strtoul(t.c_str() + 1, nullptr, 16);
        *out = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
        return true;
    }
    std::string upper = sjis::AsciiUpper(t);
    // The prefix is matched in upper case but the components come from t: "rgb(1,2,3)" drops four
    // characters at the front and the ")" at the end.
    if (upper.compare(0, 4, "RGB(") == 0) {
        if (t.back() != ')')
            return false;
        return ParseComponents(t.substr(4, t.size() - 5), out);
    }
    return ParseComponents(t, out);
}

std::string FwFormatFontValue(const std::string& face, int points)
{
    return face + "(" + std::to_string(points) + ")";
}

bool FwParseFontValue(const std::string& text, std::string* face, int* points)
{
    size_t open = sjis::FindLastChar(text, '(');
    if (open == sjis::npos)
        return false;
    size_t close = text.find(')', open + 1);
    if (close == std::string::npos)
        return false;
    int n = 0;
    // Digits are read up to the first non-digit, and reading stops once n reaches 100000000;
    // "Arial(12pt)" gives the face "Arial" and the size 12.
    for (size_t i = open + 1; i < close && text[i] >= '0' && text[i] <= '9' && n < 100000000; ++i)
        n = n * 10 + (text[i] - '0');
    *face = text.substr(0, open);
    *points = n;
    return true;
}
