/*
 * Each test adds one condition to the one before: the slot holds a decorated text, it lies on the
 * current slide, it is selected; MainDecoText applies the chain to the header's main selection.
 */
#include "core/deco_text_selection.h"

bool IsDecoTextAt(const DocumentPools& d, int index)
{
    // Null pools and any index outside both the object count and kMaxObjects fail here, so the
    // record is never read out of bounds.
    return d.objects && d.objectRuntimes && index >= 0 && index < d.header.objectCount && index < kMaxObjects &&
           IsDecoText(d.objects[index]);
}

bool IsDecoTextOnSlide(const DocumentPools& d, int index)
{
    return IsDecoTextAt(d, index) && d.objects[index].slideIndex == d.header.currentSlide;
}

bool IsSelectedDecoText(const DocumentPools& d, int index)
{
    return IsDecoTextOnSlide(d, index) && d.objectRuntimes[index].selected;
}

int MainDecoText(const DocumentPools& d)
{
    const int m = d.header.mainSelection;
    return IsSelectedDecoText(d, m) ? m : -1;
}
