// A character's TrueType outline as plus-object blocks: every contour of the
// glyph becomes one closed block of cubic segments (its points in device
// units, y growing downward), closed by its end mark.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

struct GlyphPoints {
    std::vector<POINT> points;
    int contours = 0;
};

// Reads the native outline records of a glyph (polygon headers, line and
// quadratic spline records) into blocks. A contour that does not end where it
// starts (30079) or whose points are not a multiple of 3 plus 1 (30080) stops
// the reading with its message, owned by `owner`; the contours already taken
// stand. False when the buffer holds no contour at all.
bool ReadGlyphContours(HWND owner, const BYTE* buffer, DWORD size, GlyphPoints* out);

// The outline of character `code` in the font selected into `dc`.
bool GetGlyphPoints(HWND owner, HDC dc, UINT code, GlyphPoints* out);

// The character code of the first character of a Shift-JIS text: a
// double-byte character as first byte x 256 + second byte; 0 for none.
UINT FirstCharacterCode(const std::string& text);

// The font a character outline is read from: 200 points, the face, weight
// 700 or 400, italic, Shift-JIS, TrueType only, proof quality.
HFONT CreateGlyphFont(HDC dc, const std::string& face, bool bold, bool italic);
