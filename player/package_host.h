// What the player's show window takes from the program: the show read from
// the package appended to the program's own file, each slide's decoded
// picture stretched over the display.
// The reader reads and checks the records and the first slide's bytes; the
// other slides' bytes stay in the file until they are decoded. The first
// slide is decoded, and drawn at the display's size, on the decoder's thread
// while the window gets ready; the thread goes on with the others, ahead of
// need, once the first is drawn and the window waits for input; a slide
// shown before its turn is decoded there and then. A slide that cannot be
// read or decoded shows black and is reported once, after the move that
// showed it.
#pragma once
#include <windows.h>
#include "core/document_header.h"
#include "fw/message_loop.h"
#include "show/show_package_reader.h"
#include "show/show_window.h"
#include "show/slide_decoder.h"

class PackageShowHost : public ShowHost, private FwIdleHandler {
public:
    // What the transition engine reads of the deck goes to `header`; with
    // `preloaded` the show is already filled (tests) and is not read again,
    // the bytes of slides left in its package being read from `package`.
    explicit PackageShowHost(DocumentHeader& header, bool preloaded = false, ShowPackageSource* package = nullptr)
        : header_(header), preloaded_(preloaded), package_(package)
    {
    }
    ~PackageShowHost() override;
    PackageShowHost(const PackageShowHost&) = delete;
    PackageShowHost& operator=(const PackageShowHost&) = delete;
    // Reads the program's package into `show` before the window is made
    // (its messages have no owner) and starts on the first slide; false
    // after the message of a failure. LoadShow then takes the show as read.
    bool ReadAhead(PlayerShow& show) { return Read(show, nullptr); }
    bool LoadShow(PlayerShow& show, HWND window) override;
    void DrawSlide(int index, HDC dc, int width, int height) override;
    void Notice(WPARAM wParam, LPARAM lParam) override;
    void Closing() override;
    // The slides' decoder (tests and measurements wait on it).
    SlideDecoder& Decoder() { return decoder_; }

private:
    bool Read(PlayerShow& show, HWND owner);
    // Lets the decoder's thread go on once the loop has nothing else to do.
    bool OnIdle(int count) override;
    void StopWaitingForIdle();

    DocumentHeader& header_;
    bool preloaded_;
    ShowPackageSource* package_;
    PlayerShow* show_ = nullptr;
    HWND window_ = nullptr;
    ShowPackageFile file_;   // the program's own file, open while slides are left in it
    SlideDecoder decoder_;
    bool waitingForIdle_ = false;
};

