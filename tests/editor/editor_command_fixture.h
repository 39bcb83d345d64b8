// A document of the application object with a frame of its own (so that the
// modified mark can be read), an editing view object without a window, a
// private profile and recorded message boxes, for the view's commands.
#pragma once
#include <gtest/gtest.h>
#include <cstring>
#include "core/document_defaults.h"
#include "core/picture_io.h"
#include "core/undo.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "fw/doc_template.h"
#include "fw/document.h"
#include "fw/frame.h"
#include "tests/core/app_test_support.h"

class EditorCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, Doc().AllocatePools());
        std::memset(&Doc().header, 0, sizeof(Doc().header));
        DocumentHeader& h = Doc().header;
        h.slideWidth = 1000;
        h.slideHeight = 1000;
        h.zoom = 1.0f;
        h.slideCount = 1;
        h.mainSelection = -1;
        theApp.AddDocTemplate(new FwDocTemplate(128, [] { return new FwDocument; }, [] { return new FwFrameWnd; }));
        ASSERT_NE(nullptr, theApp.DocTemplate()->OpenDocumentFile(nullptr));
        theApp.Document()->SetModifiedFlag(false);
        DiscardUndoSnapshots();
    }
    void TearDown() override
    {
        DiscardUndoSnapshots();
        if (FwFrameWnd* frame = theApp.DocTemplate() ? theApp.DocTemplate()->Frame() : nullptr)
            frame->DestroyWindow();
        theApp.SetMainFrame(nullptr);
        theApp.AddDocTemplate(nullptr);
        Doc().ReleasePictures();
        Doc().FreeTexts();
        Doc().header.objectCount = 0;
    }
    // Appends an object with the record defaults; selected when asked.
    int Add(int kind, int slide, bool selected)
    {
        const int i = Doc().header.objectCount++;
        ObjectRecord& r = Doc().objects[i];
        FillObjectRecordDefaults(r, kind, false, slide, 300, 300);
        r.objectNumber = i + 1;
        r.nodeType = kind == kObjectKindNode ? 2 : 0;
        r.centreX = 300;
        r.centreY = 300;
        r.halfWidth = 100;
        r.halfHeight = 80;
        Doc().objectRuntimes[i].selected = selected ? 1 : 0;
        return i;
    }
    int AddConnector(int slide, bool selected, int x1, int y1, int x2, int y2)
    {
        const int i = Add(kObjectKindConnector, slide, selected);
        ObjectRecord& r = Doc().objects[i];
        r.fromObject = r.toObject = kNoObject;
        r.fromPoint = r.toPoint = kConnectFree;
        r.fromX = x1;
        r.fromY = y1;
        r.toX = x2;
        r.toY = y2;
        return i;
    }
    // A blank bitmap picture of w x h pixels, for a record to own.
    static IPicture* BlankPicture(int w, int h)
    {
        HDC screen = GetDC(nullptr);
        IPicture* picture = MakeBitmapPicture(CreateCompatibleBitmap(screen, w, h));
        ReleaseDC(nullptr, screen);
        return picture;
    }
    bool Modified() const { return theApp.Document()->IsModified(); }
    int UndoCount() { return GetUndoStacks().undoCount; }
    bool Command(UINT id) { return view.OnCommand(id); }

    CM30715View view;
    apptest::ProfileSandbox profile;
    apptest::MessageRecorder messages{IDYES};
};
