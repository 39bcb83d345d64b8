// Small helpers the whole program uses: temporary files, the 4-byte count
// writer of every file format, pictures into files, the text font, file
// types, clipboard text, colours, times and the status bar.
#pragma once
#include <windows.h>
#include <cstdint>
#include <cstdio>
#include <string>
#include "fw/gdi.h"

class DocumentPools;

struct IPicture;

// A new empty file "V2Axxxx.tmp" in the work folder; empty when the work
// folder or the file cannot be had.
std::string MakeTempFileName();

// The value, taken as unsigned, most significant byte first.
void WriteCount32(uint32_t value, unsigned char bytes[4]);
// Writes those 4 bytes to the file; false when the write fails.
bool WriteCount32(FILE* file, uint32_t value);

// Writes the picture's encoded bytes to the file, with a WriteCount32 length
// in front when `withLength` is set. 1, or 0 when the picture gave no bytes
// or a write failed.
int WritePicture(FILE* file, bool withLength, IPicture* picture);

// Makes `font` (deleting the one it held) from the stock GUI font with the
// given face ("Meiryo UI" when empty), size in points (at least 2), style
// and angle in degrees, and selects it into dc. Returns the font that was
// selected in dc before; when that was the font being replaced, the stock
// GUI font is returned in its place, so that restoring it is always safe.
HFONT SelectTextFont(const char* face, int points, int italic, int strikeOut, int underline,
                     int angle, int bold, HFONT& font, HDC dc);
// A text size in points at a zoom, as drawn: no taller than a zoomed slide
// can be (5,000 pixels, 3,750 points at 96 dots an inch), and not below 0. A
// damaged size of thousands of points would have the system make every
// glyph whole at that size before clipping it: seconds a line.
const int kMaxTextPoints = 3750;
int ZoomedTextPoints(int points, float zoom);
// The description SelectTextFont makes its font from (every byte set, so
// that two descriptions compare as memory).
void TextFontDescription(LOGFONTA& lf, const char* face, int points, int italic, int strikeOut,
                         int underline, int angle, int bold, HDC dc);
// SelectTextFont with the font made from that description.
HFONT SelectFontOf(const LOGFONTA& lf, HFONT& font, HDC dc);

// A font made as SelectTextFont makes it, selected into dc while the owner
// lives; at the end the DC's earlier font goes back and the font is deleted.
class TextFontSelection {
public:
    TextFontSelection(HDC dc, const char* face, int points, int italic, int strikeOut, int underline, int angle,
                      int bold);
    TextFontSelection(const TextFontSelection&) = delete;
    TextFontSelection& operator=(const TextFontSelection&) = delete;

private:
    FwFont font_;
    FwSelect selected_;
};

// Each of red, green and blue minus amount, clamped to 0..255; black made
// darker or white made lighter gives grey 0x808080.
int ShadeColour(int colour, int amount);

// "jpeg", "gif", "bmp", "png", "tiff" by the extension, else empty.
std::string IsImageFile(const std::string& path);
// "avi", "mpeg", "wmv", "wmx", "asf" by the extension, else empty.
std::string IsVideoFile(const std::string& path);

// The first `length` characters as a binary number, most significant first
// ("1" is one, anything else zero).
int BitsTextToInt(int length, const char* text);

// "1234" -> "1,234", "1234567" -> "1,234,567"; lengths other than 4..9 unchanged.
std::string InsertThousandsSeparators(const std::string& digits);

// The folder part of a path: up to (not including) its last "\", empty
// when there is none.
std::string FolderOfPath(const std::string& path);
// The Explorer of the Windows folder and its command line for the folder of
// `path` (both quoted); false when the Windows folder cannot be had.
bool ExplorerCommand(const std::string& path, std::string* application, std::string* commandLine);
// Starts Explorer on the folder of `path`. 1, or 0 after message 30048, shown
// over `owner` (the document's window when none is given).
int OpenFolderInExplorer(const std::string& path, HWND owner = nullptr);

// Puts the text on the clipboard as plain text, emptying it first unless
// `append` is set. 1, or 0 when the clipboard could not be opened or
// emptied or did not take the text.
int SetClipboardText(const std::string& text, bool append);

// The recent-file list in order, empty strings after the last entry.
void CopyRecentFileNames(std::string names[16]);

// A light colour: each channel 192..248 at random, then one channel set to `value`.
int RandomLightColour(int value);

// Runs the slideshow settings dialog on the document's SlideShowSettings, over
// `owner` (the window it is opened from, which it keeps disabled while it
// runs); after OK the settings are stored and the document is marked
// modified: 1. After cancel nothing changes: 0.
int EditSlideShowSettings(DocumentPools& doc, HWND owner);

// Today's local date at the time of day given in seconds.
SYSTEMTIME SecondsToTimeToday(int seconds);
// "mm:ss" below an hour, "hh:mm:ss" from an hour on.
std::string FormatSeconds(int seconds);
// A play time of whole milliseconds as "hh:mm:ss.mmm" (hours, minutes,
// seconds, milliseconds), worked out in integers so that no millisecond is lost.
std::string FormatMediaMilliseconds(int milliseconds);
// A media position as "hh:mm:ss.mmm" (3725.5 gives "01:02:05.500").
std::string FormatMediaTime(float seconds);
// A media position typed as "hh:mm:ss.mmm", "mm:ss", "ss" or with a
// fraction of a second ("12.5"), in half-width or full-width figures; false
// for anything else (a minute or second field of 60 or more after the first
// field among them).
bool ParseMediaTime(const std::string& text, double* seconds);
// A whole number typed in half-width or full-width figures, kept within
// [low, high]; false when the text is no number.
bool ParseTypedNumber(const std::string& text, int low, int high, int* value);

// The file's size in bytes (the whole 64-bit size), or -1 when it cannot
// be opened for reading.
long long GetFileSizeOfPath(const std::string& path);

// True when points[index], [index + 1] and [index + 2] all equal (x, y).
bool IsPointTripleAt(const POINT* points, int index, int x, int y);

// Refreshes the status-bar panes from the document; with `clear` set (or
// nothing selected) the name, position and size panes are emptied.
void UpdateStatusBar(bool clear);

// Opens the manual `name` + ".pdf" that lies beside the program in the help
// window; a missing file gives message 30173 naming it.
void OpenManual(const std::string& name, HWND parent);
// Hides the help window when it is open and shown; nothing otherwise.
void HideManualWindow();
// The path of a manual: the program's folder, the name and ".pdf".
std::string ManualPath(const std::string& name);

// Writes "%d" of row + 1 into column 0 of every row of a list-view control.
void NumberListRows(HWND list);
