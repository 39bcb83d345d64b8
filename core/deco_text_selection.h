// Which decorated texts of the document the commands and pages on them act
// on: one in a slot, the selected ones of the current slide, the main one.
#pragma once
#include "core/document_pools.h"

inline bool IsDecoText(const ObjectRecord& r)
{
    return r.kind == kObjectKindDecoText;
}

// Slot `index` holds a decorated text: within the pools and the object count.
bool IsDecoTextAt(const DocumentPools& d, int index);
// ... and it stands on the current slide.
bool IsDecoTextOnSlide(const DocumentPools& d, int index);
// ... and it is selected.
bool IsSelectedDecoText(const DocumentPools& d, int index);
// The main selection when it is a selected decorated text of the current
// slide, else -1.
int MainDecoText(const DocumentPools& d);
