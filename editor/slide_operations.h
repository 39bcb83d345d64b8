// The document side of the slide operations of the slide strip: a slide is
// only the header's slideCount and currentSlide, the slide index of every
// object and table, and the four per-slide arrays (time, transition,
// centre, speed). These keep all of them in step; the strip adds the undo
// snapshots, the redraws and the questions.
#pragma once
#include "core/document_pools.h"

// Opens an empty slide at index a (0 .. slideCount, slideCount < 100): the
// per-slide entries from a to the old last slide move up by one (entry a
// keeps its value), slideCount grows by one, currentSlide becomes a, and
// every object and table on slide a or later moves up by one. False (and
// nothing changed) when the deck is full or a is out of range.
bool InsertSlideAt(DocumentPools& doc, int a);

// Closes slide s after its objects and tables were deleted: the per-slide
// entries after s move down by one (the last keeps its value), slideCount
// falls by one, and the objects and tables of the later slides move down by
// one. The deleted slide's place is taken by the following slide, or by the
// previous one when s was the last. False for a single slide or a bad s.
bool CloseSlide(DocumentPools& doc, int s);

// Moves the current slide into gap g (0 .. slideCount, the index a slide
// inserted there would get): the objects, tables and per-slide entries
// follow their slides and currentSlide follows the moved slide. False (and
// nothing changed) when g is the gap just before or after the current
// slide, or out of range.
bool MoveCurrentSlideToGap(DocumentPools& doc, int g);

// Objects and tables on slide s.
int CountSlideObjects(const DocumentPools& doc, int s);
int CountSlideTables(const DocumentPools& doc, int s);
