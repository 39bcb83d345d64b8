// The document's budget of decoded pixels. Every picture a document holds is
// decoded into a bitmap; a few bytes may claim 8192 x 8192 pixels, so the
// pictures decoded for a document together hold at most kDecodedPixelBudget
// pixels. A picture beyond it is kept as its encoded bytes alone (its save
// writes them back unchanged) and drawn as a plain placeholder; the user is
// told once per operation that read such pictures. A document's picture that
// cannot be shown at all (its bytes fail their check, or no decoder takes
// them) is kept and drawn the same way, and told with its own words.
#pragma once
#include <windows.h>

struct IPicture;

// 64 M pixels: 256 MB of 32-bit pixels, the most one picture may claim. With
// one picture being decoded at its full size beside them (at most another
// 256 MB for its pixels and the decoder's own copy), the pools and the
// view's surfaces, a document stays well within the 2 GB a 32-bit process
// can have, and within 1 GB on the 64-bit build.
const long long kDecodedPixelBudget = 64LL * 1024 * 1024;

// Takes `pixels` from the budget: false, taking nothing, when they do not fit.
bool TakeDecodedPixels(long long pixels);
// Gives back what a released picture took.
void GiveBackDecodedPixels(long long pixels);
// The pixels the decoded pictures of the budget hold now.
long long DecodedPixelsHeld();

// Counts a picture kept as bytes because memory or the budget did not allow
// its decoding.
void NoteUndecodedPicture();
// How many pictures were kept as bytes so far.
long UndecodedPictureCount();

// Counts a document's picture kept as bytes because it cannot be shown: its
// bytes were refused by their check or by the decoder.
void NoteRefusedPicture();
// How many refused pictures were kept as bytes so far.
long RefusedPictureCount();

// Shows the one message about pictures kept as bytes when an operation read
// any: made before the operation, it tells the user at its end (when it goes
// out of scope, or at Report) if either count grew. Only pictures memory
// could not take: the memory message. Any refused picture among them: the
// message that pictures could not be shown, which holds for both kinds.
class UndecodedPictureReport {
public:
    explicit UndecodedPictureReport(HWND owner = nullptr);
    ~UndecodedPictureReport() { Report(); }
    UndecodedPictureReport(const UndecodedPictureReport&) = delete;
    UndecodedPictureReport& operator=(const UndecodedPictureReport&) = delete;
    // Shows the message now (once) when pictures were kept as bytes.
    void Report();
    // The operation failed and kept none of what it read: nothing is told.
    void Dismiss() { reported_ = true; }

private:
    HWND owner_;
    long before_;
    long refusedBefore_;
    bool reported_ = false;
};

// An edit that reads a picture's pixels and puts a new picture in its place
// (a crop, a reduction of its colours, a resampling, image processing, a
// colour picked from it) cannot run on a picture kept as its bytes alone:
// its pixels are not at hand, and it would be replaced by its grey
// placeholder. True, once the user has been told that the picture cannot be
// shown and that its data is kept, when the picture is such a one; false
// (and nothing said) for any other picture, or none.
bool RefuseKeptPictureEdit(IPicture* picture, HWND owner = nullptr);
