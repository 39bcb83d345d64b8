/*
 * Converts between the document header's per-slide transition fields and the dialog's text rows,
 * and writes the rows back. RowsFromDocument builds each row's texts with the ...ItemText and
 * CentreText helpers, and the ...FromText helpers parse them back. TransitionSettingsEdit holds
 * the rows and its own counted reference to the interlude picture. Commit first settles the
 * interlude questions, then asks Changes whether anything differs, and only then calls beforeWrite
 * and writes. NextPatternTestItem steps the pattern test around the pattern list.
 */
#include "editor/transition_rows.h"
#include <cstdio>
#include <cstdlib>
#include "core/vocabulary.h"

namespace {

const UINT kMsgNoInterlude = 30508;      // "幕間イメージがセットされていません\n今すぐセットしますか"
const UINT kMsgUnusedInterlude = 30509;  // "パターンの中に「幕間(まくあい)イメージ」が使用されていません..."

}  // namespace

std::string PatternItemText(int pattern)
{
    char number[16];
    // The number is one-based: pattern 0 gives "001 ". A pattern outside the names list keeps only
    // its number, so PatternOfRow reads it back as pattern 0.
    std::snprintf(number, sizeof number, "%03d ", pattern + 1);
    std::string text = number;
    if (pattern >= 0 && pattern < kTransitionPatternNamesCount)
        text += TransitionPatternNames[pattern];
    return text;
}

std::string SpeedItemText(int speed)
{
    // Speeds index the names list from 1. Speed 0, or one above the count, gives an empty text,
    // which SpeedFromText reads back as 3.
    return speed >= 1 && speed <= kTransitionSpeedNamesCount ? TransitionSpeedNames[speed - 1] : std::string();
}

std::string CentreText(POINT centre)
{
    char text[48];
    std::snprintf(text, sizeof text, "%d , %d", (int)centre.x, (int)centre.y);
    return text;
}

int PatternFromText(const std::string& name)
{
    // A name that is not in the list maps to pattern 0.
    for (int i = 0; i < kTransitionPatternNamesCount; ++i)
        if (TransitionPatternNames[i] == name)
            return i;
    return 0;
}

int SpeedFromText(const std::string& name)
{
    for (int i = 0; i < kTransitionSpeedNamesCount; ++i)
        if (TransitionSpeedNames[i] == name)
            return i + 1;
    return 3;
}

int PatternOfRow(const TransitionRow& row)
{
    return row.pattern.size() < 4 ? 0 : PatternFromText(row.pattern.substr(4));
}

bool CentreFromText(const std::string& text, POINT* centre)
{
    // This splits at the first " , ", so "1200 , -50" gives x 1200 and y -50. strtol yields 0 for
    // a part with no digits, so only a missing separator returns false.
    const size_t at = text.find(" , ");
    if (at == std::string::npos)
        return false;
    centre->x = std::strtol(text.substr(0, at).c_str(), nullptr, 10);
    centre->y = std::strtol(text.substr(at + 3).c_str(), nullptr, 10);
    return true;
}

std::vector<TransitionRow> RowsFromDocument(const DocumentHeader& h)
{
    std::vector<TransitionRow> rows;
    // The count is clamped to 0..kMaxSlides so the header's arrays are never read past their ends.
    // A negative count gives no rows.
    const int n = h.slideCount < 0 ? 0 : h.slideCount > kMaxSlides ? kMaxSlides : h.slideCount;
    for (int i = 0; i < n; ++i)
        rows.push_back({PatternItemText(h.slideTransitions[i]), SpeedItemText(h.slideSpeeds[i]),
                        CentreText(h.slideCentres[i])});
    return rows;
}

int NextPatternTestItem(int index, int start, bool hasInterlude)
{
    // The index wraps from the last pattern to 0. With start 5 and index 4, next is 5, which
    // equals start, so the result is -1 and each pattern is shown once. When item 1 is skipped for
    // lack of an interlude, landing on start at 2 also ends the test.
    int next = index + 1 > kTransitionPatternNamesCount - 1 ? 0 : index + 1;
    if (next == start)
        return -1;
    if (next == 1 && !hasInterlude) {
        next = 2;
        if (next == start)
            return -1;
    }
    return next;
}

TransitionSettingsEdit::TransitionSettingsEdit(const DocumentHeader& h)
    : interludeTransparentColour(h.interludeTransparentColour), interludeFitToSlide(h.interludeFitToSlide)
{
    rows = RowsFromDocument(h);
    // The working copy takes its own reference, which the destructor releases, so the header and
    // the copy each release theirs.
    interlude_ = h.interludePicture;
    if (interlude_)
        interlude_->AddRef();
}

TransitionSettingsEdit::~TransitionSettingsEdit()
{
    if (interlude_)
        interlude_->Release();
}

void TransitionSettingsEdit::SetInterlude(IPicture* picture, int transparentColour)
{
    // AddRef runs before Release, so setting the picture already held never drops its last
    // reference.
    if (picture)
        picture->AddRef();
    if (interlude_)
        interlude_->Release();
    interlude_ = picture;
    interludeTransparentColour = picture ? transparentColour : -1;
}

bool TransitionSettingsEdit::Commit(DocumentHeader& h, TransitionCommitQuestions& questions,
                                    void (*beforeWrite)(), bool* changed)
{
    *changed = false;
    bool usesInterlude = false;
    for (const TransitionRow& row : rows)
        usesInterlude = usesInterlude || PatternOfRow(row) == 1;
    // If any row uses pattern 1 while no picture is set, the user must answer yes and then pick
    // one. Declining, or picking nothing, returns false with nothing written. SetInterlude takes
    // its own reference, so the picked one's reference is released.
    if (usesInterlude && !interlude_) {
        if (questions.Ask(kMsgNoInterlude) != IDYES)
            return false;
        int colour = -1;
        IPicture* picked = questions.PickInterlude(&colour);
        if (!picked)
            return false;
        SetInterlude(picked, colour);
        picked->Release();
    } else if (!usesInterlude && interlude_) {
        if (questions.Ask(kMsgUnusedInterlude) == IDYES)
            SetInterlude(nullptr, -1);
    }
    // When nothing differs, the call returns true with *changed false, and beforeWrite is not
    // called.
    if (!Changes(h))
        return true;
    *changed = true;
    if (beforeWrite)
        beforeWrite();
    // Only rows that have a slide in the header are written, up to kMaxSlides. A centre text that
    // does not parse leaves the old centre in place.
    const int n = (int)rows.size() < h.slideCount ? (int)rows.size() : h.slideCount;
    for (int i = 0; i < n && i < kMaxSlides; ++i) {
        h.slideTransitions[i] = (uint16_t)PatternOfRow(rows[i]);
        h.slideSpeeds[i] = (uint16_t)SpeedFromText(rows[i].speed);
        POINT c;
        if (CentreFromText(rows[i].centre, &c))
            h.slideCentres[i] = c;
    }
    // References are swapped: the new picture is AddRef'd before the old one is released.
    if ((IPicture*)h.interludePicture != interlude_) {
        if (interlude_)
            interlude_->AddRef();
        if (h.interludePicture)
            h.interludePicture->Release();
        h.interludePicture = interlude_;
    }
    h.interludeTransparentColour = interludeTransparentColour;
    h.interludeFitToSlide = (int16_t)interludeFitToSlide;
    return true;
}

bool TransitionSettingsEdit::Changes(const DocumentHeader& h) const
{
    // Pictures are compared by pointer identity.
    if ((IPicture*)h.interludePicture != interlude_ || h.interludeFitToSlide != interludeFitToSlide)
        return true;
    const std::vector<TransitionRow> now = RowsFromDocument(h);
    if (now.size() != rows.size())
        return true;
    for (size_t i = 0; i < rows.size(); ++i) {
        // c starts as the header's centre, so an unparsable centre text counts as unchanged, just
        // as Commit leaves it unwritten.
        POINT c = h.slideCentres[i];
        CentreFromText(rows[i].centre, &c);
        if (PatternOfRow(rows[i]) != h.slideTransitions[i] || SpeedFromText(rows[i].speed) != h.slideSpeeds[i] ||
            c.x != h.slideCentres[i].x || c.y != h.slideCentres[i].y)
            return true;
    }
    return false;
}
