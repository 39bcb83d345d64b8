// The test play of a video object in the running editing view, for the tests
// of the look into its video before it first plays: a video node selected as
// the main selection, the start of its test play, and the window taking its
// messages while the look goes on.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include <vector>
#include "core/doc_buffers.h"
#include "core/document_context.h"
#include "core/object_record.h"
#include "core/picture_io.h"
#include "core/work_folder.h"
#include "editor/m30715view.h"
#include "editor/video_preview.h"
#include "fw/message_loop.h"
#include "fw/resource_text.h"
#include "res/tessaly_ids.h"
#include "res/view_ids.h"
#include "show/video_checks.h"
#include "tests/editor/editing_fixture.h"
#include "tests/show/test_videos.h"

class TestPlayLook : public EditingWindow {
protected:
    void TearDown() override
    {
        ReleaseTestPlayback(View());
        EditingWindow::TearDown();
    }
    // A picture node at (300, 250) holding `bytes` as an AVI video played
    // `repeat` times from `startMs`, selected as the main selection; its
    // index.
    int AddVideo(const std::vector<unsigned char>& bytes, int repeat = 1, int startMs = 0)
    {
        const int i = AddNode(300, 250, 100, 75);
        ObjectRecord& r = Doc().objects[i];
        r.nodeType = kNodeTypePicture;
        r.picture = MakeBitmapPicture(CreateBitmap(8, 8, 1, 32, nullptr));
        SetBytes(i, bytes);
        r.params[kParamMediaKind] = kMediaVideo;
        r.params[kParamMediaType] = kMediaTypeAvi;
        r.params[kParamMediaRepeat] = repeat;
        r.params[kParamMediaStartMs] = startMs;
        r.params[kParamMediaEndMs] = 1000;
        r.params[kParamMediaVolume] = 50;
        Layout();
        Select({i}, {}, i);
        return i;
    }
    // Object i's video bytes become `bytes`, in a buffer of their own.
    static void SetBytes(int i, const std::vector<unsigned char>& bytes)
    {
        ObjectRecord& r = Doc().objects[i];
        if (r.text)
            DeleteTextBuffer(r.text);
        r.text = NewTextBuffer(bytes.size());
        std::memcpy(r.text, bytes.data(), bytes.size());
        r.textLength = (int32_t)bytes.size();
    }
    // Two seconds of a 64 x 48 video made here.
    static std::vector<unsigned char> PlayableVideo()
    {
        return testvideo::UncompressedAvi(GetWorkFolder() + "\\test_play_look.avi", 64, 48, 25, 25);
    }
    static VideoVerdict Known(const std::vector<unsigned char>& bytes)
    {
        return KnownVideoVerdict(bytes.data(), bytes.size(), kMediaTypeAvi);
    }
    void StartTestPlay() { ASSERT_TRUE(View()->OnCommand(kCmdPlayVideo)); }
    // Lets the window take its messages until `done` holds or `limitMs`
    // went by.
    template <class Done>
    bool PumpUntil(Done done, DWORD limitMs = 20000)
    {
        const DWORD start = GetTickCount();
        while (!done() && GetTickCount() - start < limitMs) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            FwMessageLoop::Main().PumpPending();
        }
        return done();
    }
    // A start of a video not looked into yet this session looks into it
    // apart first: the window takes its messages until that look's verdict
    // has reached the view (the program ends a look that hangs at its bound).
    void WaitForTheLook()
    {
        EXPECT_TRUE(PumpUntil([&] { return !TestLookUnderWay(View(), -1); }, 120000)) << "the look never ended";
    }
    // Once its look has ended, the selected video plays where this system
    // decodes videos; where it decodes none, nothing starts and the user is
    // told so once.
    void ExpectPlaysOrIsToldItCannot()
    {
        WaitForTheLook();
        if (testvideo::SystemDecodesVideo()) {
            EXPECT_EQ(1, View()->videoPreview.active) << "this build's system decodes AVI videos";
            EXPECT_TRUE(messages.Messages().empty());
        } else {
            ExpectToldOnce(kMsgVideoCannotPlay);
        }
    }
    // Nothing plays, and the user was told `message` once.
    void ExpectToldOnce(UINT message)
    {
        EXPECT_EQ(0, View()->videoPreview.active);
        EXPECT_EQ(nullptr, View()->videoPreview.player);
        ASSERT_EQ(1u, messages.Messages().size());
        EXPECT_EQ(FwLoadString(message), messages.Messages()[0].text);
    }
};
