// Resources and commands of the slide strip.
#pragma once
#define kIdrStripMenu 316        // context menu: View, Page, Between
#define kIdrStripAccel 317       // keys of the strip
#define kIdbStripAdd 344         // 11 x 11 plus sign on red
#define kIdbStripGear 10221      // 11 x 11 gear on red
#define kIdcStripInsert 605      // insertion cursor over a thumbnail
#define kIdcStripAdd 340         // cursor over an add button
#define kIdcStripMove 138        // cursor while a thumbnail is dragged

#define ID_STRIP_PASTE 341           // paste into the gap (or at the end)
#define ID_STRIP_ADD_END 342         // add a slide at the end
#define ID_STRIP_BACK_COLOUR 343     // strip background colour
#define ID_STRIP_COPY 346            // copy the current slide
#define ID_STRIP_DELETE 347          // delete the current slide
#define ID_STRIP_ADD_GAP 348         // add a slide into the gap
#define ID_STRIP_PASTE_BEFORE 353    // paste before the current slide
#define ID_STRIP_CENTRE_HERE 431     // centre the editing view on this point
#define ID_STRIP_MOVE_HERE 701       // move the current slide into the gap
#define ID_STRIP_FRAME_COLOUR 702    // colour of the current slide's frame
#define ID_STRIP_TRANSITIONS 804     // transition settings dialog
#define ID_STRIP_NEXT 608
#define ID_STRIP_PREVIOUS 609
#define ID_STRIP_FIRST 610
#define ID_STRIP_LAST 611
