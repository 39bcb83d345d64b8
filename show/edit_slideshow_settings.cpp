// The slideshow settings of the document, edited in their dialog.
#include "core/app_helpers.h"
#include "core/document_context.h"
#include "fw/sjis.h"
#include "show/show_set.h"
#include <cstring>

// Copies the document's slideshow settings into their dialog and runs it modally. On OK it writes
// every field back, narrowing them to the header's 16-bit fields, tells the observer that the
// document changed, and returns 1. On cancel it returns 0 and leaves the settings untouched.
int EditSlideShowSettings(DocumentPools& doc, HWND owner)
{
    SlideShowSettings& s = doc.header.slideShow;
    DocumentObserver& observer = Observer();
    CShowSet dlg(owner);
    dlg.startMenu = s.startMenu;
    // A text read from a file may lack its NUL: never read past the field.
    size_t n = 0;
    while (n < sizeof(s.ClosingText) && s.ClosingText[n])
        ++n;
    dlg.closingText = sjis::CutToBytes(std::string(s.ClosingText, n), kClosingTextMaxBytes);
    dlg.bellMode = s.bellMode;
    dlg.bellTime = s.bellTime;
    dlg.endNoticeMode = s.endNoticeMode;
    dlg.endNoticeTime = s.endNoticeTime;
    dlg.endMode = s.endMode;
    dlg.showClock = s.showClock;
    dlg.noEnlarge = s.noEnlarge;
    dlg.autoAdvance = s.autoAdvance;
    if (dlg.DoModal() != IDOK)
        return 0;
    s.startMenu = static_cast<int16_t>(dlg.startMenu);
    // The field is cleared first, so the bytes after the copied text are all zero even when the
    // old text was longer.
    std::memset(s.ClosingText, 0, sizeof(s.ClosingText));
    sjis::CopyToBuffer(s.ClosingText, kClosingTextMaxBytes + 1, dlg.closingText);
    s.bellMode = static_cast<uint16_t>(dlg.bellMode);
    s.bellTime = static_cast<uint16_t>(dlg.bellTime);
    s.endNoticeMode = static_cast<uint16_t>(dlg.endNoticeMode);
    s.endNoticeTime = static_cast<uint16_t>(dlg.endNoticeTime);
    s.endMode = static_cast<uint16_t>(dlg.endMode);
    s.showClock = static_cast<uint16_t>(dlg.showClock);
    s.noEnlarge = dlg.noEnlarge;
    s.autoAdvance = dlg.autoAdvance;
    observer.DocumentModified();
    return 1;
}
