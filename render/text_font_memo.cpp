// Kept fonts of object texts.
#include "render/text_font_memo.h"
#include <cstring>
#include "render/scoped_memo.h"

namespace {

// The description is the lookup key, compared byte for byte over the whole LOGFONTA, so
// descriptions that differ only in bytes after the face name's NUL count as different fonts.
struct KeptFont {
    LOGFONTA description;
    FwFont font;
};

// A DC that holds a kept font, and the font it had before the first.
struct HoldingDc {
    HDC dc;
    HGDIOBJ own;
};

// At most 4 DCs keep a font between texts; on any further DC the text's ObjectTextFont puts the
// earlier font back itself when it closes.
const int kHoldingDcs = 4;

struct KeptFonts {
    ScopedMemo<KeptFont, 8> memo;
    HoldingDc holders[kHoldingDcs];
    int holderCount = 0;
};

// Each thread has its own fonts and holders, so a scope kept open on one thread keeps no fonts for
// another.
thread_local KeptFonts t_fonts;

// Gives every holding DC its first font back and forgets the holders, so that no kept font stays
// selected when the memo may drop it.
void PutBackAll()
{
    KeptFonts& kept = t_fonts;
    for (int i = 0; i < kept.holderCount; ++i)
        SelectObject(kept.holders[i].dc, kept.holders[i].own);
    kept.holderCount = 0;
}

HFONT KeptFontFor(const LOGFONTA& description)
{
    KeptFonts& kept = t_fonts;
    const KeptFont* found = kept.memo.Find([&](const KeptFont& k) {
        return std::memcmp(&k.description, &description, sizeof description) == 0;
    });
    if (found)
        return found->font;
    FwFont made(CreateFontIndirectA(&description));
    if (!made)
        return nullptr;
    // The font giving its place up may be selected somewhere.
    if (kept.memo.Full())
        PutBackAll();
    return kept.memo.Add({description, std::move(made)}).font;
}

}  // namespace

TextFontScope::TextFontScope()
{
    t_fonts.memo.OpenScope();
}

TextFontScope::~TextFontScope()
{
    // Only the outermost scope puts the fonts back, so `scopes` is read before CloseScope lowers
    // it.
    if (t_fonts.memo.scopes == 1)
        PutBackAll();
    t_fonts.memo.CloseScope();
}

ObjectTextFont::ObjectTextFont(HDC dc, const LOGFONTA& description) : dc_(dc)
{
    KeptFonts& kept = t_fonts;
    if (kept.memo.Open()) {
        HFONT font = KeptFontFor(description);
        if (!font)
            return;
        valid_ = true;
        if (GetCurrentObject(dc, OBJ_FONT) == font)
            return;
        HGDIOBJ before = SelectObject(dc, font);
        // A DC already holding keeps its first recorded font, since `before` is then a kept font.
        for (int i = 0; i < kept.holderCount; ++i)
            if (kept.holders[i].dc == dc)
                return;
        if (kept.holderCount < kHoldingDcs)
            kept.holders[kept.holderCount++] = {dc, before};
        else
            previous_ = before;   // no room to remember the DC: put back at once
        return;
    }
    // With no open scope, the font is made for this text alone; the destructor's body selects
    // `previous_` back before `own_` is destroyed.
    own_.Reset(CreateFontIndirectA(&description));
    if (!own_)
        return;
    valid_ = true;
    previous_ = SelectObject(dc, own_);
    if (!previous_)
        previous_ = GetStockObject(DEFAULT_GUI_FONT);
}

ObjectTextFont::~ObjectTextFont()
{
    if (previous_)
        SelectObject(dc_, previous_);
}

void PutBackOwnFont(HDC dc)
{
    KeptFonts& kept = t_fonts;
    for (int i = 0; i < kept.holderCount; ++i) {
        if (kept.holders[i].dc != dc)
            continue;
        SelectObject(dc, kept.holders[i].own);
        // The last holder moves into the freed slot, so the holders' order is not kept.
        kept.holders[i] = kept.holders[--kept.holderCount];
        return;
    }
}
