// The fonts of object texts, kept while a TextFontScope lives on the thread.
// Selecting a font into a DC is costly and most texts of a slide share a
// few fonts: a kept font is made once and stays selected in the DC after
// its text, until another font is wanted there or the last scope closes,
// when the DC gets back the font it had before.
#pragma once
#include <windows.h>
#include "fw/gdi.h"

class TextFontScope {
public:
    TextFontScope();
    ~TextFontScope();
    TextFontScope(const TextFontScope&) = delete;
    TextFontScope& operator=(const TextFontScope&) = delete;
};

// Selects a font of that description into dc for one text. Without an open
// scope the font is made for this text alone, and the DC's font is put back
// and the font deleted when this closes.
class ObjectTextFont {
public:
    ObjectTextFont(HDC dc, const LOGFONTA& description);
    ~ObjectTextFont();
    ObjectTextFont(const ObjectTextFont&) = delete;
    ObjectTextFont& operator=(const ObjectTextFont&) = delete;
    // False when the font could not be made: dc is then left as it was.
    bool Valid() const { return valid_; }

private:
    HDC dc_;
    FwFont own_;                 // the font of this text alone
    HGDIOBJ previous_ = nullptr; // the DC's font, put back at the end
    bool valid_ = false;
};

// Gives dc back its own font if a kept text font is still selected in it:
// for writing in dc's own font while a scope is open.
void PutBackOwnFont(HDC dc);
