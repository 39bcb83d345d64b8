// What the editor's views do when the document tells them of a change: the
// editing view redraws, scrolls, ends its text-frame mode and fills the
// property pane; the strip draws its thumbnails again. And undo waits while
// the in-place text editor is open.
#include <gtest/gtest.h>
#include <cstdint>
#include <vector>
#include "core/undo.h"
#include "core/view_hints.h"
#include "editor/app.h"
#include "editor/in_place_edit.h"
#include "editor/m30715view.h"
#include "editor/main_frame.h"
#include "editor/page_view.h"
#include "fw/document.h"
#include "fw/message_loop.h"
#include "props/properties_wnd.h"
#include "res/editor_ids.h"
#include "tests/editor/editing_fixture.h"

namespace {

// This fixture adds the thumbnail strip to the editing window. The splitter gets a 480 px top pane
// and is laid out before the thumbnails, and pending messages are pumped so that tests start from
// a settled layout.
class ViewHints : public EditingWindow {
protected:
    void SetUp() override
    {
        EditingWindow::SetUp();
        strip = theApp.pageView;
        ASSERT_NE(nullptr, strip);
        auto* main = dynamic_cast<CMainFrame*>(frame);
        ASSERT_NE(nullptr, main);
        main->Splitter()->SetTopHeight(480);
        main->Splitter()->RecalcLayout();
        strip->LayoutThumbnails();
        FwMessageLoop::Main().PumpPending();
    }
    // The pixels of thumbnail i (null surface: empty).
    std::vector<uint32_t> Thumbnail(int i) const
    {
        const WorkSurfacePair* p = strip->ThumbnailSurface(i);
        if (!p)
            return {};
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = p->width;
        // A negative height asks for top-down rows, so index 0 is the thumbnail's top-left pixel.
        bi.bmiHeader.biHeight = -p->height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        std::vector<uint32_t> out((size_t)p->width * p->height);
        GetDIBits(p->dc, p->bitmap, 0, p->height, out.data(), &bi, DIB_RGB_COLORS);
        for (uint32_t& v : out)
            v &= 0xFFFFFF;
        return out;
    }
    CPageView* strip = nullptr;
};

}  // namespace

TEST_F(ViewHints, TheViewsAreTheDocumentsEditingViewFirst)
{
    FwDocument* doc = theApp.Document();
    ASSERT_NE(nullptr, doc);
    // Exactly two views are registered: the editing view first, then the strip.
    ASSERT_EQ(2u, doc->Views().size());
    EXPECT_EQ(static_cast<FwView*>(View()), doc->Views()[0]);
    EXPECT_EQ(static_cast<FwView*>(strip), doc->Views()[1]);
    EXPECT_EQ(View()->Handle(), EditingViewWindow());
}

TEST_F(ViewHints, AnUndoStepEndsTheTextFrameModeAndRefillsThePane)
{
    const int node = AddNode(300, 300, 100, 60);
    Layout();
    Select({node}, {}, node);
    View()->textFrameTargeted = 1;
    CPropertiesWnd* pane = PropertyPane();
    ASSERT_NE(nullptr, pane);
    pane->shownIndex = kShownNothing;
    // An undo-step hint leaves text-frame mode and refills the pane, which was cleared beforehand,
    // with the main selection.
    NotifyViews(nullptr, kHintUndoStep);
    EXPECT_EQ(0, View()->textFrameTargeted);
    EXPECT_EQ(node, pane->shownIndex);
}

TEST_F(ViewHints, ThePaneKeepsTheSideTheViewHadSelected)
{
    const int node = AddNode(300, 300, 100, 60);
    Layout();
    Select({node}, {}, node);
    CPropertiesWnd* pane = PropertyPane();
    ASSERT_NE(nullptr, pane);
    // The side, including -1 for no side, is copied to the pane on each undo-step hint.
    for (int side : {2, -1, 0}) {
        View()->selectedSide = side;
        NotifyViews(nullptr, kHintUndoStep);
        EXPECT_EQ(side, pane->selectedSide);
    }
    View()->selectedSide = -1;
}

TEST_F(ViewHints, ScrollSizesFollowTheSlideAndTheSavedPosition)
{
    DocumentHeader& h = Doc().header;
    h.slideWidth = 4000;
    h.slideHeight = 3000;
    h.scrollX = 250;
    h.scrollY = 120;
    // The scroll range covers at least the 4000 x 3000 slide, and the position is taken from the
    // header's saved scroll.
    NotifyViews(nullptr, kHintScrollSizes);
    EXPECT_GE(View()->TotalSize().cx, 4000);
    EXPECT_GE(View()->TotalSize().cy, 3000);
    EXPECT_EQ(250, View()->GetScrollPosition().x);
    EXPECT_EQ(120, View()->GetScrollPosition().y);
}

TEST_F(ViewHints, TheTextButtonStoresNothingWithoutAMainSelection)
{
    // No object selected: the text window does not open, nothing is stored.
    int stored = -1;
    // The hint writes 0 through the pointer when there is no main selection.
    NotifyViews(nullptr, kHintEditText, &stored);
    EXPECT_EQ(0, stored);
}

TEST_F(ViewHints, TheStripDrawsTheThumbnailsAgainAndPutsTheHeaderBack)
{
    // The strip draws only at a pane height of 50 or more; the next test relies on 49 being too
    // small.
    ASSERT_GE(strip->paneHeight, 50);
    ASSERT_TRUE(strip->EnsureThumbnail(0));
    ASSERT_TRUE(strip->EnsureThumbnail(1));
    const std::vector<uint32_t> blank0 = Thumbnail(0), blank1 = Thumbnail(1);
    // A node on each slide, which the thumbnails do not show yet.
    AddNode(500, 500, 300, 300, 0);
    AddNode(500, 500, 300, 300, 1);
    Layout();
    DocumentHeader& h = Doc().header;
    const float zoom = h.zoom;
    const int border = h.borderColour;
    // One slide: only its thumbnail changes.
    RefreshSlideThumbnail(1);
    EXPECT_EQ(blank0, Thumbnail(0));
    // Only the requested slide's thumbnail is redrawn, so slide 0 still matches its blank pixels.
    EXPECT_NE(blank1, Thumbnail(1));
    // All of them.
    RefreshViewAndThumbnails(View());
    EXPECT_NE(blank0, Thumbnail(0));
    // Drawing every thumbnail changes the header's slide, zoom and border while it runs; all three
    // must come back as they were.
    EXPECT_EQ(0, h.currentSlide);
    EXPECT_FLOAT_EQ(zoom, h.zoom);
    EXPECT_EQ(border, h.borderColour);
    // A slide the strip has no thumbnail for is left alone.
    RefreshSlideThumbnail(7);
    RefreshSlideThumbnail(-1);
}

TEST_F(ViewHints, ASmallStripDrawsNoThumbnailsOnRequest)
{
    ASSERT_TRUE(strip->EnsureThumbnail(1));
    const std::vector<uint32_t> before = Thumbnail(1);
    AddNode(500, 500, 300, 300, 1);
    Layout();
    const int height = strip->paneHeight;
    // At 49 px, neither the single-slide refresh nor the full one may draw, so the pixels stay as
    // before.
    strip->paneHeight = 49;
    RefreshSlideThumbnail(1);
    RefreshViewAndThumbnails(View());
    EXPECT_EQ(before, Thumbnail(1));
    strip->paneHeight = height;
}

TEST_F(ViewHints, UndoWaitsWhileTheTextIsEditedInPlace)
{
    const int node = AddNode(300, 300, 100, 60);
    Layout();
    TakeUndoSnapshot();
    Doc().objects[node].centreX = 400;
    View()->BeginInPlaceEdit(node);
    ASSERT_NE(nullptr, View()->inPlaceEditor);
    // With the in-place editor open, undo does nothing: the node stays at 400 and the one snapshot
    // is kept.
    frame->RouteCommand(ID_UNDO);
    EXPECT_EQ(400, Doc().objects[node].centreX);
    EXPECT_EQ(1, UndoCount());
    View()->EndInPlaceEdit();
    ASSERT_EQ(nullptr, View()->inPlaceEditor);
    // The count is read after the editor closes, because closing may itself record a step; one
    // undo then lowers it by one and puts the node back at 300.
    const int steps = UndoCount();
    ASSERT_GE(steps, 1);
    frame->RouteCommand(ID_UNDO);
    EXPECT_EQ(steps - 1, UndoCount());
    EXPECT_EQ(300, Doc().objects[node].centreX);
}
