// A decorated text of its own for the engine's tests: one record in the
// test's pools with the fields a newly inserted decorated text has, its
// text buffer, the engine, and the pixels of the rendered picture.
#pragma once
#include <windows.h>
#include <gtest/gtest.h>
#include <olectl.h>
#include <cstring>
#include <string>
#include <vector>
#include "core/document_context.h"
#include "decotext/deco3dtext.h"
#include "fw/message_box.h"
#include "tests/render/render_support.h"

namespace dtest {

// Messages shown while a test runs (none is shown on screen).
inline std::vector<std::string>& Messages()
{
    // The list is a function-local static, so it is shared by every test in the process.
    // ResetRecord clears it at the start of each test, which keeps one test's messages out of the
    // next test's counts.
    static std::vector<std::string> messages;
    return messages;
}

// Stands in for the message box: it keeps the message text and returns IDOK, so the code under
// test goes on as if the user had pressed OK. The window, caption and flags are ignored.
inline int CountMessage(HWND, const std::string& text, const std::string&, UINT)
{
    Messages().push_back(text);
    return IDOK;
}

// The pixels of a picture, 0xBBGGRR, top row first.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> colours;
    // Index is y * width + x with no bounds check, so callers must keep x in 0..width-1 and y in
    // 0..height-1. For example, with width 40 the pixel (3, 2) is element 83.
    COLORREF At(int x, int y) const { return colours[static_cast<size_t>(y) * width + x]; }
    int Count(COLORREF c) const
    {
        int n = 0;
        for (COLORREF p : colours)
            n += p == c;
        return n;
    }
    int CountOtherThan(COLORREF c) const { return static_cast<int>(colours.size()) - Count(c); }
};

// Returns an empty Pixels (width and height 0, no colours) when the handle is null or GetObject
// fails.
inline Pixels ReadBitmap(HBITMAP bitmap)
{
    Pixels out;
    BITMAP bm;
    if (!bitmap || !GetObject(bitmap, sizeof(bm), &bm))
        return out;
    out.width = bm.bmWidth;
    out.height = bm.bmHeight;
    BITMAPINFO info;
    std::memset(&info, 0, sizeof(info));
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = bm.bmWidth;
    // A negative height asks GetDIBits for a top-down DIB, so the first row read is the top one,
    // as At expects.
    info.bmiHeader.biHeight = -bm.bmHeight;
    info.bmiHeader.biPlanes = 1;
    // At 32 bits each pixel is one DWORD, with blue in the low byte and red in the third byte.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> raw(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, bm.bmHeight, raw.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    out.colours.resize(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        DWORD v = raw[i];
        // Swaps red and blue to make a COLORREF. For example, raw 0x00FF0000 (red in the DIB)
        // becomes RGB(0xFF, 0, 0) = 0x0000FF.
        out.colours[i] = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    return out;
}

inline Pixels ReadPicture(IPicture* picture)
{
    OLE_HANDLE handle = 0;
    if (!picture || FAILED(picture->get_Handle(&handle)))
        return Pixels();
    // OLE_HANDLE is a 32-bit value, so it goes through UINT_PTR before it becomes a pointer-sized
    // HBITMAP.
    return ReadBitmap(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)));
}

class DecoTextTest : public ::testing::Test {
protected:
    // One slot in the pools: Record and Runtime both use index 0.
    DecoTextTest() : pools_(1) {}

    void SetUp() override
    {
        // The previous hook is kept so TearDown can put it back.
        previousHook_ = FwSetMessageBoxHook(&CountMessage);
        ResetRecord();
    }

    void TearDown() override
    {
        // Record().text points into text_, which this fixture owns, so the pointer is cleared
        // before the fixture goes away.
        ReleasePicture();
        Record().text = nullptr;
        FwSetMessageBoxHook(previousHook_);
    }

    // The record as a newly inserted decorated text "ABC" has it.
    void ResetRecord()
    {
        ReleasePicture();
        Messages().clear();
        ObjectRecord& r = Record();
        // The memset also zeroes the picture pointer. ReleasePicture runs first so a picture from
        // an earlier render is released, not just forgotten.
        std::memset(&r, 0, sizeof(r));
        r.kind = kObjectKindDecoText;
        r.objectNumber = 1;
        r.centreX = 400;
        r.centreY = 300;
        r.fill.gradientPattern = -1;
        r.fill.fillKind = kFillNone;
        r.fill.fillColour = 0xFFFFFF;
        r.patternFill.gradientPattern = -1;
        r.patternFill.rotateWithObject = 1;
        for (int& c : r.patternFill.colours)
            c = 0xFFFFFF;
        r.patternFill.fillKind = kFillSolid;
        r.edgeColour = -1;
        r.shadowColour = -1;
        r.lineCap = kLineCapRound;
        r.lineJoin = kLineJoinRound;
        // The array holds 28 ints, with the ones not listed zero. params[1..13] here match what
        // deco_presets_test expects from SetNewDecoTextDefaults.
        const int params[28] = {0, 0, 3, 3, 0, 0, 5, 0, 0, 0, 175, 181, 4, 0};
        std::memcpy(r.params, params, sizeof(params));
        // Each margin is 20, so pictures in the pipeline tests are 40 pixels wider and taller than
        // their content.
        r.marginLeft = r.marginTop = r.marginRight = r.marginBottom = 20;
        r.textColour = 0;
        r.textBackColour = -1;
        std::strcpy(r.faceName, "メイリオ");
        r.fontSize = 100;
        r.fontBold = 1;
        r.frameLineColour = -1;
        r.frameLineWidth = 1;
        r.frameLineStyle = 0;
        r.transparentColour = -1;
        // A white background makes undrawn pixels read as 0xFFFFFF, which the pipeline tests count
        // on.
        Doc().header.backgroundColour = 0xFFFFFF;
        // Runs last because the memset cleared the text pointer and length.
        SetText("ABC");
    }

    void ReleasePicture()
    {
        if (IPicture* p = Record().picture)
            p->Release();
        // Set to null after the release, so a second call does nothing.
        Record().picture = nullptr;
    }

    ObjectRecord& Record() { return pools_.Record(0); }
    ObjectRuntime& Runtime() { return pools_.Runtime(0); }

    // The record's text (Shift-JIS bytes), NUL-terminated as stored.
    void SetText(const std::string& text)
    {
        // Copies the bytes into text_ and repoints the record each time, because assigning can
        // move the buffer. textLength leaves out the terminator: "ABC" gives length 3 in a 4-byte
        // buffer.
        text_.assign(text.begin(), text.end());
        text_.push_back('\0');
        Record().text = text_.data();
        Record().textLength = static_cast<int32_t>(text.size());
    }
    // Raw bytes as a damaged document could hold them (no terminator added).
    void SetRawText(const std::vector<char>& bytes, int length)
    {
        // The length may disagree with bytes.size(), and no NUL is added.
        text_ = bytes;
        Record().text = text_.data();
        Record().textLength = length;
    }

    // Reads whatever picture the record holds now; the result is empty if none has been rendered.
    Pixels Picture() { return ReadPicture(Record().picture); }

    rtest::PoolScope pools_;
    C3DText engine_;
    std::vector<char> text_;

private:
    FwMessageBoxHook previousHook_ = nullptr;
};

}  // namespace dtest
