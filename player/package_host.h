// What the player's show window takes from the program: the show read from
// the package appended to the program's own file, each slide's decoded
// picture stretched over the display.
// Only the first slide is decoded before the show starts; the others are
// decoded ahead of need on the decoder's thread, which starts once the first
// slide is drawn, or when they are shown before their turn. A slide that cannot be decoded shows black and is
// reported once, after the move that showed it.
#pragma once
#include <windows.h>
#include "core/document_header.h"
#include "show/show_window.h"
#include "show/slide_decoder.h"

class PackageShowHost : public ShowHost {
public:
    // What the transition engine reads of the deck goes to `header`; with
    // `preloaded` the show is already filled (tests) and is not read again.
    explicit PackageShowHost(DocumentHeader& header, bool preloaded = false)
        : header_(header), preloaded_(preloaded)
    {
    }
    bool LoadShow(PlayerShow& show, HWND window) override;
    void DrawSlide(int index, HDC dc, int width, int height) override;
    void Notice(WPARAM wParam, LPARAM lParam) override;
    void Closing() override;
    // The slides' decoder (tests and measurements wait on it).
    SlideDecoder& Decoder() { return decoder_; }

private:
    DocumentHeader& header_;
    bool preloaded_;
    PlayerShow* show_ = nullptr;
    HWND window_ = nullptr;
    SlideDecoder decoder_;
};

// Draws a decoded picture stretched over width x height of dc; false when
// the picture cannot be drawn.
bool DrawPictureStretched(IPicture* picture, HDC dc, int width, int height);
