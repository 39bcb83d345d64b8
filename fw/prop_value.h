// The value of a property-grid item: an integer, a colour, a flag or a text,
// held with its type, and the conversions between them that the grid and its
// host use (an integer item read as text, a flag read as an integer, ...).
#pragma once
#include <windows.h>
#include <string>

enum class FwPropType { kEmpty, kInt, kColour, kBool, kText };

// The colour that means none, or the automatic entry of a colour item.
const COLORREF kFwNoColour = static_cast<COLORREF>(-1);

class FwPropValue {
public:
    FwPropValue() = default;
    static FwPropValue Int(int value);
    static FwPropValue Colour(COLORREF colour);
    static FwPropValue Bool(bool value);
    static FwPropValue Text(const std::string& text);

    FwPropType Type() const { return type_; }

    // Conversions; false (and *out untouched) when the value does not convert.
    // An integer: a flag gives -1 (on) or 0, a colour its 32 bits, a text a
    // decimal number with an optional sign and blanks around it.
    bool ToInt(int* out) const;
    // A colour: an integer gives its 32 bits, a text is read by FwParseColour.
    bool ToColour(COLORREF* out) const;
    // A flag: numbers are on when not zero; a text must be a number.
    bool ToBool(bool* out) const;
    // The text: decimal for integers and flags (-1 or 0), FwFormatColour for colours.
    std::string ToText() const;

    // The same with a fallback for a value that does not convert.
    int AsInt(int fallback = 0) const;
    COLORREF AsColour(COLORREF fallback = kFwNoColour) const;
    bool AsBool(bool fallback = false) const;

    // Same type and same content.
    bool operator==(const FwPropValue& o) const;
    bool operator!=(const FwPropValue& o) const { return !(*this == o); }

private:
    FwPropType type_ = FwPropType::kEmpty;
    int number_ = 0;   // integer, colour bits or flag
    std::string text_;
};

// A colour as text, "RGB(r, g, b)"; kFwNoColour as "".
std::string FwFormatColour(COLORREF colour);
// Reads "RGB(r, g, b)", "r, g, b" or "#RRGGBB" (components 0..255); "" and
// "-1" are kFwNoColour.
bool FwParseColour(const std::string& text, COLORREF* out);

// The value text of a font item: the face name followed by the point size in
// brackets, "face(12)".
std::string FwFormatFontValue(const std::string& face, int points);
// The face is what comes before the last "(", the size the leading digits
// between it and the following ")" (none: 0). False without "(" or ")".
bool FwParseFontValue(const std::string& text, std::string* face, int* points);

// A decimal integer with an optional sign and blanks around it that fits in 32 bits.
bool FwParseInt(const std::string& text, int* out);
