// Slide insertion, removal and reordering on the document's records and
// per-slide arrays.
#include "editor/slide_operations.h"

namespace {

// The four per-slide entries of one slide, moved as one.
struct SlideEntry {
    uint16_t time;
    uint16_t transition;
    POINT centre;
    uint16_t speed;
};

SlideEntry EntryAt(const DocumentHeader& h, int i)
{
    return SlideEntry{h.slideTimes[i], h.slideTransitions[i], h.slideCentres[i], h.slideSpeeds[i]};
}

void SetEntry(DocumentHeader& h, int i, const SlideEntry& e)
{
    h.slideTimes[i] = e.time;
    h.slideTransitions[i] = e.transition;
    h.slideCentres[i] = e.centre;
    h.slideSpeeds[i] = e.speed;
}

// Renumbers the slide index of every object and table through `map`.
template <class Map>
void RenumberSlides(DocumentPools& doc, Map map)
{
    if (doc.objects)
        for (int i = 0; i < doc.header.objectCount; ++i)
            doc.objects[i].slideIndex = map(doc.objects[i].slideIndex);
    if (doc.tables)
        for (int t = 0; t < doc.header.tableCount; ++t)
            doc.tables[t].slideIndex = map(doc.tables[t].slideIndex);
}

}  // namespace

bool InsertSlideAt(DocumentPools& doc, int a)
{
    DocumentHeader& h = doc.header;
    if (h.slideCount >= kMaxSlides || a < 0 || a > h.slideCount)
        return false;
    // The shift runs from the top down so each entry is read before it is overwritten; it writes
    // index slideCount, one past the old last slide, which the kMaxSlides check above keeps in
    // range.
    for (int i = h.slideCount; i > a; --i)
        SetEntry(h, i, EntryAt(h, i - 1));
    h.slideCount += 1;
    h.currentSlide = a;
    // Example: with a = 2, items on slides 2, 3 and 4 move to 3, 4 and 5, while those on slides 0
    // and 1 stay.
    RenumberSlides(doc, [a](int s) { return s >= a ? s + 1 : s; });
    return true;
}

bool CloseSlide(DocumentPools& doc, int s)
{
    DocumentHeader& h = doc.header;
    if (h.slideCount <= 1 || s < 0 || s >= h.slideCount)
        return false;
    // The shift runs from the bottom up; the old last entry is left as it was.
    for (int i = s; i + 1 < h.slideCount; ++i)
        SetEntry(h, i, EntryAt(h, i + 1));
    h.slideCount -= 1;
    // When s was the last slide, no item lies on a later slide, so no renumbering is needed.
    if (s >= h.slideCount) {
        h.currentSlide = h.slideCount - 1;
    } else {
        h.currentSlide = s;
        // Items on slide s itself keep their index, which is why the caller must have deleted them
        // first.
        RenumberSlides(doc, [s](int i) { return i > s ? i - 1 : i; });
    }
    return true;
}

bool MoveCurrentSlideToGap(DocumentPools& doc, int g)
{
    DocumentHeader& h = doc.header;
    const int s = h.currentSlide;
    // Gaps s and s + 1 both touch the current slide, so a move into either would change nothing.
    if (g < 0 || g > h.slideCount || g == s || g == s + 1 || s < 0 || s >= h.slideCount)
        return false;
    // A gap after s loses one because s leaves its place: with s = 1, gap 4 gives t = 3, and with
    // s = 3, gap 0 gives t = 0.
    const int t = g < s ? g : g - 1;
    // Example with s = 1 and t = 3: slide 1 becomes 3, slide 2 becomes 1 and slide 3 becomes 2,
    // while the others keep their index.
    RenumberSlides(doc, [s, t](int i) {
        if (i == s)
            return t;
        if (t < s && i >= t && i < s)
            return i + 1;
        if (t > s && i > s && i <= t)
            return i - 1;
        return i;
    });
    // The moved slide's entry is saved before the shift overwrites index s.
    const SlideEntry moved = EntryAt(h, s);
    if (t < s)
        for (int i = s; i > t; --i)
            SetEntry(h, i, EntryAt(h, i - 1));
    else
        for (int i = s; i < t; ++i)
            SetEntry(h, i, EntryAt(h, i + 1));
    SetEntry(h, t, moved);
    h.currentSlide = t;
    return true;
}

int CountSlideObjects(const DocumentPools& doc, int s)
{
    int n = 0;
    // A missing pool counts as no items, so the count is 0.
    if (doc.objects)
        for (int i = 0; i < doc.header.objectCount; ++i)
            n += doc.objects[i].slideIndex == s ? 1 : 0;
    return n;
}

int CountSlideTables(const DocumentPools& doc, int s)
{
    int n = 0;
    if (doc.tables)
        for (int t = 0; t < doc.header.tableCount; ++t)
            n += doc.tables[t].slideIndex == s ? 1 : 0;
    return n;
}
