// DocumentHeader: the document-wide fields. The document stream writes the
// block whole, byte for byte, right after its signature, so the layout below is
// a file format (1908 bytes, little-endian, in the 32-bit build).
#pragma once
#include <windows.h>
#include <cstddef>
#include <cstdint>

#include "core/handle_cell.h"

struct IPicture;

const int kDocumentHeaderBytes = 1908;
const int kMaxSlides = 100;
const int kMinSlideSize = 500;
const int kMaxSlideSize = 5000;
// With a 2-byte startMenu before it, the 97 bytes run from offset 2 to 98, so one padding byte is
// needed to bring bellMode to offset 100.
const int kClosingTextBytes = 97;    // 96 bytes of text and the NUL
const int kMaxTables = 100;
const int kMaxPlusObjects = 100;

// mainSelection: -1 nothing, 0..9999 an object, 10000 + t table t.
const int kNoSelection = -1;
// Table t is selected as 10000 + t: table 3 is mainSelection 10003.
const int kTableSelectionBase = 10000;

// Warning bell and end notice modes (bellMode, endNoticeMode).
enum NoticeMode { kNoticeOff = 0, kNoticeSound = 1, kNoticeScreen = 2, kNoticeBoth = 3 };

// Slideshow settings kept in the document (120 bytes at header offset 164).
struct SlideShowSettings {
    int16_t startMenu;                      // 0 off, 1 always, 2..10 seconds
    char ClosingText[kClosingTextBytes];    // lines separated by "@"
    // An explicit byte, so that the 16-bit fields that follow start at 100 with nothing left to
    // the compiler's own padding.
    char padding99;
    uint16_t bellMode;                      // NoticeMode
    uint16_t bellTime;                      // seconds
    uint16_t endNoticeMode;                 // NoticeMode
    uint16_t endNoticeTime;                 // seconds
    uint16_t endMode;                       // 1 stay on the closing screen, 0 repeat
    uint16_t showClock;
    int32_t noEnlarge;
    int32_t autoAdvance;
};

// The number after each field is its byte offset, checked by the assertions below; a field cannot
// be added, widened or reordered without changing the file format.
struct DocumentHeader {
    int32_t objectCount;            // 0
    int32_t mainSelection;          // 4
    int32_t selectedHandle;         // 8
    int32_t currentAdjustHandle;    // 12
    int32_t scrollX;                // 16
    int32_t scrollY;                // 20
    float zoom;                     // 24, 1.0 = 100 %
    // A POINT is two 32-bit values, 8 bytes: 28 + 8 = 36.
    POINT consolePos;               // 28
    int32_t consoleShown;           // 36
    int32_t slideWidth;             // 40
    int32_t slideHeight;            // 44
    int32_t backgroundGradient;     // 48, -1 plain
    // 17 colours of 4 bytes are 68 bytes: 52 + 68 = 120.
    int32_t backgroundColours[17];  // 52
    int32_t backgroundFillKind;     // 120
    int32_t backgroundColour;       // 124
    int32_t borderColour;           // 128
    int32_t slideCount;             // 132
    int32_t currentSlide;           // 136
    int32_t stripBackColour;        // 140
    int32_t stripMarkColour;        // 144
    int32_t gridKind;               // 148
    int32_t tableCount;             // 152
    int32_t plusObjectCount;        // 156
    int32_t tablesInFront;          // 160
    SlideShowSettings slideShow;    // 164
    // 100 slides of 2 bytes are 200 bytes: 284 + 200 = 484.
    uint16_t slideTimes[kMaxSlides];        // 284, seconds
    uint16_t slideTransitions[kMaxSlides];  // 484, TransitionPattern
    // 100 POINTs of 8 bytes are 800 bytes: 684 + 800 = 1484. A centre of (5000, 5000) is the
    // middle of the slide.
    POINT slideCentres[kMaxSlides];         // 684, 1/10000 of the slide size
    uint16_t slideSpeeds[kMaxSlides];       // 1484, TransitionSpeed
    // SetNewDocumentHeader does not write this area, so whatever a file carries here comes back
    // out when it is saved again.
    uint8_t reserved1684[200];              // 1684, kept in files
    // This cell takes 4 bytes in the 32-bit build (1884 to 1888), the only size these offsets
    // allow.
    HandleCell<IPicture> interludePicture;  // 1884
    int32_t interludeTransparentColour;     // 1888
    int16_t interludeFitToSlide;            // 1892
    uint8_t reserved1894[14];               // 1894, kept in files
};

static_assert(sizeof(SlideShowSettings) == 120, "SlideShowSettings is 120 bytes");
static_assert(offsetof(SlideShowSettings, startMenu) == 0, "SlideShowSettings layout");
static_assert(offsetof(SlideShowSettings, ClosingText) == 2, "SlideShowSettings layout");
static_assert(offsetof(SlideShowSettings, padding99) == 99, "SlideShowSettings layout");
static_assert(offsetof(SlideShowSettings, bellMode) == 100, "SlideShowSettings layout");
static_assert(offsetof(SlideShowSettings, bellTime) == 102, "SlideShowSettings layout");
static_assert(offsetof(SlideShowSettings, endNoticeMode) == 104, "SlideShowSettings layout");
static_assert(offsetof(SlideShowSettings, endNoticeTime) == 106, "SlideShowSettings layout");
static_assert(offsetof(SlideShowSettings, endMode) == 108, "SlideShowSettings layout");
static_assert(offsetof(SlideShowSettings, showClock) == 110, "SlideShowSettings layout");
static_assert(offsetof(SlideShowSettings, noEnlarge) == 112, "SlideShowSettings layout");
static_assert(offsetof(SlideShowSettings, autoAdvance) == 116, "SlideShowSettings layout");

// Each use stops the build when a field's offset differs from the one the file format needs.
#define TESSALY_AT(field, offset) \
    static_assert(offsetof(DocumentHeader, field) == (offset), "DocumentHeader: " #field)
TESSALY_AT(objectCount, 0);
TESSALY_AT(mainSelection, 4);
TESSALY_AT(selectedHandle, 8);
TESSALY_AT(currentAdjustHandle, 12);
TESSALY_AT(scrollX, 16);
TESSALY_AT(scrollY, 20);
TESSALY_AT(zoom, 24);
TESSALY_AT(consolePos, 28);
TESSALY_AT(consoleShown, 36);
TESSALY_AT(slideWidth, 40);
TESSALY_AT(slideHeight, 44);
TESSALY_AT(backgroundGradient, 48);
TESSALY_AT(backgroundColours, 52);
TESSALY_AT(backgroundFillKind, 120);
TESSALY_AT(backgroundColour, 124);
TESSALY_AT(borderColour, 128);
TESSALY_AT(slideCount, 132);
TESSALY_AT(currentSlide, 136);
TESSALY_AT(stripBackColour, 140);
TESSALY_AT(stripMarkColour, 144);
TESSALY_AT(gridKind, 148);
TESSALY_AT(tableCount, 152);
TESSALY_AT(plusObjectCount, 156);
TESSALY_AT(tablesInFront, 160);
TESSALY_AT(slideShow, 164);
TESSALY_AT(slideTimes, 284);
TESSALY_AT(slideTransitions, 484);
TESSALY_AT(slideCentres, 684);
TESSALY_AT(slideSpeeds, 1484);
TESSALY_AT(reserved1684, 1684);
TESSALY_AT(interludePicture, 1884);
TESSALY_AT(interludeTransparentColour, 1888);
TESSALY_AT(interludeFitToSlide, 1892);
TESSALY_AT(reserved1894, 1894);
#undef TESSALY_AT
// The last reserved area ends the block: 1894 + 14 = 1908.
static_assert(sizeof(DocumentHeader) == kDocumentHeaderBytes, "DocumentHeader is 1908 bytes");
