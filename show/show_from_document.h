// The editor's show of the open document: the same show the player reads
// from a package, made from the document itself (its slides' times,
// transitions and centres, its show settings, its animated GIFs and videos
// with their file bytes), and the slide pictures rendered from the document
// at the display's scale when the show asks for them.
#pragma once
#include <windows.h>
#include "core/document_pools.h"
#include "show/show_package.h"

// Fills `show` from the document (pictures are not made here: the show
// renders each slide when it shows it). The closing text is always
// NUL-terminated, however the file held it; speeds are held to 1 .. 7 and
// patterns above 214 are the direct switch.
void ShowFromDocument(const DocumentPools& doc, PlayerShow& show);

// Renders slide `index` of the document into dc at `scale`; the document's
// current slide is left alone, its zoom put back after it, and the output
// mode's text layout is made again before and after, since it was laid out
// at another zoom.
void RenderShowSlide(DocumentPools& doc, int index, HDC dc, float scale);
