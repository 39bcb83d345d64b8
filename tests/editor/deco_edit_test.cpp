// Editing a decorated text on the canvas: the arithmetic of its handles and
// dials (cursor codes, margins, tilt, spacing, arc, angles that wrap), and
// the drags through the view's mouse, key and wheel handlers in the real
// window, each one undo step that takes the record back byte for byte, and
// a click without a move that changes nothing.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "core/document_defaults.h"
#include "core/undo.h"
#include "decotext/deco3dtext.h"
#include "decotext/deco_presets.h"
#include "editor/app.h"
#include "editor/deco_edit.h"
#include "editor/m30715view.h"
#include "editor/main_frame.h"
#include "editor/selection.h"
#include "editor/view_keys.h"
#include "fw/message_loop.h"
#include "res/tessaly_ids.h"
#include "tests/core/app_test_support.h"
#include "tests/core/view_hint_log.h"
#include "tests/editor/editor_command_fixture.h"
#include "tests/editor/view_test_objects.h"

namespace {

const double kPi = 3.141592653589793;

// ---- the arithmetic ----

TEST(DecoEditGeometry, CursorCodesOfTheHandles)
{
    const struct {
        int kind, index, code;
    } cases[] = {
        {kDecoHandleFrame, 0, 7},  {kDecoHandleFrame, 1, 1},  {kDecoHandleFrame, 2, 3},  {kDecoHandleFrame, 3, 5},
        {kDecoHandleFrame, 4, 8},  {kDecoHandleFrame, 5, 2},  {kDecoHandleFrame, 6, 4},  {kDecoHandleFrame, 7, 6},
        {kDecoHandleMargin, 0, 6}, {kDecoHandleMargin, 1, 8}, {kDecoHandleMargin, 2, 2}, {kDecoHandleMargin, 3, 4},
        {kDecoHandleTilt, 0, 8},   {kDecoHandleSpacing, 0, 8}, {kDecoHandleArc, 0, 8},   {kDecoHandleNone, 0, 0},
        {kDecoHandleFrame, 8, 0},  {kDecoHandleMargin, 4, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.code, DecoCursorCode(c.kind, c.index)) << c.kind << "/" << c.index;
}

TEST(DecoEditGeometry, CursorClassFollowsTurnAndFlips)
{
    const struct {
        int code;
        double rotation;
        int flipH, flipV, cls;
    } cases[] = {
        {8, 0.0, 0, 0, 2},       {2, 0.0, 0, 0, 6},      {7, 0.0, 0, 0, 0},     {1, 0.0, 0, 0, 4},
        // A quarter turn moves every handle on by two codes.
        {8, kPi / 2, 0, 0, 6},   {2, kPi / 2, 0, 0, 2},  {7, kPi / 2, 0, 0, 4}, {1, kPi / 2, 0, 0, 0},
        // Flipped: the turn counts from the other side.
        {2, kPi / 4, 0, 0, 4},   {2, kPi / 4, 1, 0, 0},  {2, kPi / 4, 0, 1, 0}, {2, kPi / 4, 1, 1, 4},
        {2, -kPi / 2, 0, 0, 2},  {2, 5 * kPi / 2, 0, 0, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.cls, DecoCursorClass(c.code, c.rotation, c.flipH, c.flipV))
            << c.code << " " << c.rotation << " " << c.flipH << c.flipV;
}

TEST(DecoEditGeometry, AnglesWrapModulo360)
{
    const double deg = kPi / 180.0;
    const struct {
        int angle;
        double delta;
        int expected;
    } cases[] = {
        {2, 5 * deg, 357},   {0, 5 * deg, 355},   {355, -10 * deg, 5}, {359, -1 * deg, 0},
        {10, 0.0, 10},       {180, 90 * deg, 90}, {0, -720 * deg, 0},  {350, -370 * deg, 0},
        {1, 1 * deg, 0},     {90, -1 * deg, 91},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, DecoAngleAfterDelta(c.angle, c.delta)) << c.angle << " " << c.delta;
    EXPECT_EQ(355, WrapDecoDegrees(-5));
    EXPECT_EQ(5, WrapDecoDegrees(725));
}

TEST(DecoEditGeometry, MarginOfThePointer)
{
    const POINT frame[4] = {{100, 100}, {300, 100}, {300, 200}, {100, 200}};
    const struct {
        int side;
        POINT p;
        float zoom;
        int margin;
    } cases[] = {
        {0, {130, 150}, 1.0f, 30}, {0, {130, 150}, 0.5f, 60}, {1, {150, 112}, 1.0f, 12}, {2, {290, 150}, 1.0f, 10},
        {3, {150, 150}, 1.0f, 50}, {0, {400, 150}, 1.0f, 100}, {3, {150, 200}, 1.0f, 0},  {0, {60, 150}, 1.0f, 40},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.margin, DecoMarginAt(frame, c.side, c.p, c.zoom)) << c.side << " " << c.p.x << "," << c.p.y;
    // A frame collapsed to a point, or no zoom: no division, no margin.
    const POINT dot[4] = {{5, 5}, {5, 5}, {5, 5}, {5, 5}};
    EXPECT_EQ(0, DecoMarginAt(dot, 1, POINT{50, 50}, 1.0f));
    EXPECT_EQ(0, DecoMarginAt(frame, 1, POINT{50, 50}, 0.0f));
}

TEST(DecoEditGeometry, TiltOfThePointer)
{
    const POINT s = {100, 100}, e = {300, 100};
    const struct {
        POINT p;
        int vertical;
        bool ok;
        int tilt;
    } cases[] = {
        {{400, 150}, 0, true, 16},   // the end goes down
        {{400, 50}, 0, true, -16},   // and up
        {{400, 150}, 1, true, -16},  // vertical text counts the other way
        {{400, 101}, 0, true, 0},    // under 2 % snaps to 0
        {{400, 100}, 0, true, 0},
        {{100, 500}, 0, false, 0},   // parallel to the line through E: no crossing
        {{301, 1000}, 0, false, 0},  // beyond 200
    };
    for (const auto& c : cases) {
        int v = 12345;
        EXPECT_EQ(c.ok, DecoTiltAt(s, e, c.p, c.vertical, &v)) << c.p.x << "," << c.p.y;
        if (c.ok) {
            EXPECT_EQ(c.tilt, v) << c.p.x << "," << c.p.y;
        }
    }
    int v = 0;
    EXPECT_FALSE(DecoTiltAt(s, s, POINT{400, 150}, 0, &v));   // a baseline of no length
}

TEST(DecoEditGeometry, SpacingOfThePointer)
{
    const struct {
        POINT handle, p;
        int spacing;
        bool ok;
        int value;
    } cases[] = {
        {{100, 0}, {150, 0}, 0, true, 100},  {{100, 0}, {50, 0}, 0, true, -100}, {{100, 0}, {100, 0}, 0, true, 0},
        {{100, 0}, {100, 0}, 20, true, 20},  {{100, 0}, {110, 0}, 20, true, 42}, {{100, 0}, {0, 400}, 0, true, 100},
        {{0, 0}, {150, 0}, 0, false, 0},
    };
    for (const auto& c : cases) {
        int v = 12345;
        EXPECT_EQ(c.ok, DecoSpacingAt(POINT{0, 0}, c.handle, c.p, c.spacing, &v)) << c.p.x;
        if (c.ok) {
            EXPECT_EQ(c.value, v) << c.p.x << " " << c.spacing;
        }
    }
}

TEST(DecoEditGeometry, ArcOfThePointer)
{
    const POINT s = {0, 100}, m = {100, 100};
    const struct {
        POINT p;
        int length;
        bool ok;
        int arc;
    } cases[] = {
        {{100, 0}, 270, true, 100},   // above the baseline: a positive arc
        {{140, 0}, 270, true, 100},   // only the distance across counts
        {{100, 200}, 270, true, -100},
        {{100, 100}, 270, true, 0},
        {{100, 400}, 270, false, 0},  // beyond 200
        {{100, 0}, 0, false, 0},      // a quad of no length
    };
    for (const auto& c : cases) {
        int v = 12345;
        EXPECT_EQ(c.ok, DecoArcAt(s, m, c.p, c.length, &v)) << c.p.x << "," << c.p.y << " " << c.length;
        if (c.ok) {
            EXPECT_EQ(c.arc, v) << c.p.x << "," << c.p.y;
        }
    }
    int v = 0;
    EXPECT_FALSE(DecoArcAt(m, m, POINT{100, 0}, 270, &v));
}

TEST(DecoEditGeometry, DialRadiusStaysWithin40And140)
{
    EXPECT_EQ(140, DecoDialRadiusAt(100, 300));
    EXPECT_EQ(40, DecoDialRadiusAt(100, 90));
    EXPECT_EQ(40, DecoDialRadiusAt(100, 100));
    EXPECT_EQ(60, DecoDialRadiusAt(100, 160));
}

// ---- in the window ----

// A record with its heap cells left out, for byte comparisons.
bool SameBytes(const ObjectRecord& a, const ObjectRecord& b)
{
    ObjectRecord pa, pb;
    std::memcpy(static_cast<void*>(&pa), &a, sizeof pa);
    std::memcpy(static_cast<void*>(&pb), &b, sizeof pb);
    for (ObjectRecord* r : {&pa, &pb}) {
        std::memset(static_cast<void*>(&r->text), 0, sizeof r->text);
        std::memset(static_cast<void*>(&r->link), 0, sizeof r->link);
        std::memset(static_cast<void*>(&r->picture), 0, sizeof r->picture);
    }
    return std::memcmp(&pa, &pb, sizeof pa) == 0;
}

class DecoEditView : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, Doc().AllocatePools());
        std::memset(&Doc().header, 0, sizeof(Doc().header));
        SetNewDocumentHeader(Doc().header);
        theApp.InsertMode = 0;
        theApp.SysSwitches.PlayAnime = 0;
        theApp.SysSwitches.DspRound = 1;
        frame = new CMainFrame;
        ASSERT_TRUE(frame->LoadFrame(kIdrMainFrame));
        theApp.SetMainFrame(frame);
        window = frame->Handle();
        SetWindowPos(window, nullptr, 0, 0, 1000, 720, SWP_NOZORDER | SWP_SHOWWINDOW);
        theApp.view->ResetForNewDocument();
        frame->OnDocumentReady(true);
        FwMessageLoop::Main().PumpPending();
        view = theApp.view;
        ASSERT_NE(nullptr, view);
        hwnd = view->Handle();
        Doc().header.zoom = 1.0f;
        Doc().header.slideWidth = 800;
        Doc().header.slideHeight = 600;
        // Dials clear of the handles: dial 1 of 90 round the arc handle, the
        // object dial of 140 round the centre.
        theApp.deco3DText.dial1Radius = 90;
        theApp.deco3DText.dial2Radius = 50;
        DiscardUndoSnapshots();
    }
    void TearDown() override
    {
        if (GetCapture())
            ReleaseCapture();
        DiscardUndoSnapshots();
        if (IsWindow(window))
            DestroyWindow(window);
        FwMessageLoop::Main().PumpPending();
        theApp.SetMainFrame(nullptr);
        Doc().FreeTexts();
    }

    // A selected decorated text "ABC" centred at (300, 200), 200 x 100, with
    // margins of 20 and an object dial of 140.
    int Deco(const char* text = "ABC")
    {
        const int i = Doc().header.objectCount++;
        ObjectRecord& r = Doc().objects[i];
        std::memset(static_cast<void*>(&r), 0, sizeof r);
        std::memset(&Doc().objectRuntimes[i], 0, sizeof Doc().objectRuntimes[i]);
        r.kind = kObjectKindDecoText;
        r.objectNumber = i + 1;
        r.fromObject = r.toObject = kNoObject;
        r.centreX = 300;
        r.centreY = 200;
        r.halfWidth = 100;
        r.halfHeight = 50;
        r.dialRadius = 140;
        r.marginLeft = r.marginTop = r.marginRight = r.marginBottom = 20;
        r.shadowColour = -1;
        r.lineColour = -1;
        r.frameLineColour = -1;
        r.fill.gradientPattern = -1;
        r.patternFill.gradientPattern = -1;
        viewtest::SetText(i, text, 0);
        Doc().objectRuntimes[i].selected = 1;
        Doc().header.mainSelection = i;
        view->Redraw();
        Furnish(i);
        return i;
    }
    // Where the last drawing put the handles; while no painter records them
    // (an object without a picture), where it would.
    void Furnish(int i)
    {
        ObjectRuntime& rt = Doc().objectRuntimes[i];
        if (rt.marginHandles[0].x != 0 || rt.marginHandles[0].y != 0)
            return;
        const ObjectRecord& r = Doc().objects[i];
        const int l = r.centreX - r.halfWidth, t = r.centreY - r.halfHeight;
        const int rr = r.centreX + r.halfWidth, b = r.centreY + r.halfHeight;
        const POINT c[8] = {{l, t}, {rr, t}, {rr, b}, {l, b}, {r.centreX, t}, {rr, r.centreY}, {r.centreX, b},
                            {l, r.centreY}};
        for (int k = 0; k < 8; ++k)
            rt.controlPoints[0][k] = c[k];
        rt.marginHandles[0] = POINT{l, (b + r.centreY) / 2};
        rt.marginHandles[1] = POINT{(l + r.centreX) / 2, t};
        rt.marginHandles[2] = POINT{rr, (t + r.centreY) / 2};
        rt.marginHandles[3] = POINT{(rr + r.centreX) / 2, b};
        const POINT q[4] = {{l + 20, t + 20}, {rr - 20, t + 20}, {rr - 20, b - 20}, {l + 20, b - 20}};
        for (int k = 0; k < 4; ++k)
            rt.marginQuad[k] = q[k];
        rt.baselineStart = POINT{l + 20, r.centreY};
        rt.baselineEnd[0] = rt.baselineEnd[1] = POINT{rr - 20, r.centreY};
        rt.arcHandle = POINT{r.centreX, r.centreY};
        rt.tiltHandle = POINT{rr - 20 - 13, r.centreY};
        rt.spacingHandle = POINT{rr - 20 - 26, r.centreY};
    }
    // After an undo: selected again, as the drawing records it.
    void Reselect(int i)
    {
        Doc().objectRuntimes[i].selected = 1;
        Doc().header.mainSelection = i;
        view->Redraw();
        Furnish(i);
    }
    // A decorated text "AB" as a new one is made, rendered and selected,
    // centred at (300, 250) with an object dial of 140.
    int RenderedDeco()
    {
        const int i = Doc().header.objectCount++;
        ObjectRecord& r = Doc().objects[i];
        std::memset(static_cast<void*>(&r), 0, sizeof r);
        std::memset(&Doc().objectRuntimes[i], 0, sizeof Doc().objectRuntimes[i]);
        SetNewDecoTextDefaults(r, 0, i + 1);
        r.shadowColour = -1;
        r.centreX = 300;
        r.centreY = 250;
        r.dialRadius = 140;
        viewtest::SetText(i, "AB", 0);
        EXPECT_EQ(1, theApp.deco3DText.Render(Doc(), i));
        Doc().objectRuntimes[i].selected = 1;
        Doc().header.mainSelection = i;
        view->Redraw();
        return i;
    }
    // The share of the object dial's dots of object i found in their colours
    // in the view's last paint.
    double ObjectDialShare(int i)
    {
        const ObjectRecord& r = Rec(i);
        const int radius = r.dialRadius;
        int seen = 0, found = 0;
        for (int k = 1; k <= radius - 2; ++k) {
            const double a = static_cast<double>(k) / radius * 2.0 * kPi;
            const int x = r.centreX + static_cast<int>(radius * std::cos(a));
            const int y = r.centreY + static_cast<int>(radius * std::sin(a));
            ++seen;
            const COLORREF c = RGB(std::min(3 * k, 255), k >= 127 ? 255 : 2 * k, 255);
            found += (GetPixel(view->paintSurface.dc, x, y) & 0xFFFFFF) == c;
        }
        return seen ? static_cast<double>(found) / seen : 0.0;
    }
    // The colour in the view's last paint at the middle of the left margin
    // handle of the frame as last drawn (the painter records the frame
    // corners whether it draws the handles or not).
    COLORREF LeftMarginHandleColour(int i)
    {
        const POINT* c = Rt(i).controlPoints[0];
        const POINT side = {(c[3].x + c[0].x) / 2, (c[3].y + c[0].y) / 2};
        return GetPixel(view->paintSurface.dc, (c[3].x + side.x) / 2, (c[3].y + side.y) / 2) & 0xFFFFFF;
    }
    ObjectRuntime& Rt(int i) { return Doc().objectRuntimes[i]; }
    ObjectRecord& Rec(int i) { return Doc().objects[i]; }
    void Send(UINT message, UINT keys, POINT scrolled)
    {
        const POINT c = view->ClientPoint(scrolled);
        SendMessage(hwnd, message, keys, MAKELPARAM(c.x, c.y));
    }
    // A drag along the points (scrolled), pressed at the first and released at the last.
    void Drag(std::initializer_list<POINT> points)
    {
        const POINT* p = points.begin();
        Send(WM_LBUTTONDOWN, MK_LBUTTON, p[0]);
        for (size_t k = 1; k < points.size(); ++k)
            Send(WM_MOUSEMOVE, MK_LBUTTON, p[k]);
        Send(WM_LBUTTONUP, 0, p[points.size() - 1]);
    }
    void Wheel(POINT scrolled, int delta, UINT keys = 0)
    {
        POINT s = view->ClientPoint(scrolled);
        ClientToScreen(hwnd, &s);
        SendMessage(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(keys, delta), MAKELPARAM(s.x, s.y));
    }
    static POINT Off(POINT p, int dx, int dy) { return POINT{p.x + dx, p.y + dy}; }
    int Undos() const { return GetUndoStacks().undoCount; }
    // Undoes the last step and checks the record is as it was.
    void ExpectUndoneTo(const ObjectRecord& before, int i)
    {
        UndoRedo(view, 1);
        EXPECT_TRUE(SameBytes(before, Rec(i)));
    }

    apptest::ProfileSandbox profile;
    CMainFrame* frame = nullptr;
    HWND window = nullptr;
    CM30715View* view = nullptr;
    HWND hwnd = nullptr;
};

TEST_F(DecoEditView, HoverFindsTheHandles)
{
    const int d = Deco();
    CDecoTextEditor& e = view->decoEditor;
    const ObjectRuntime& rt = Rt(d);
    const struct {
        POINT p;
        int kind;
    } cases[] = {
        {rt.tiltHandle, kDecoHandleTilt},         {Off(rt.spacingHandle, 5, -5), kDecoHandleSpacing},
        {Off(rt.arcHandle, 7, 0), kDecoHandleArc}, {rt.controlPoints[0][2], kDecoHandleFrame},
        {Off(rt.marginHandles[1], -5, 5), kDecoHandleMargin},
    };
    for (const auto& c : cases) {
        e.hitHandleKind = kDecoHandleNone;
        EXPECT_EQ(d, e.HitHandle(view, c.p.x, c.p.y)) << c.kind;
        EXPECT_EQ(c.kind, e.hitHandleKind);
    }
    EXPECT_EQ(1, e.draggedMarginSide);
    EXPECT_EQ(-1, e.HitHandle(view, rt.arcHandle.x + 8, rt.arcHandle.y + 20));
    // A one-character text offers no baseline handles.
    viewtest::SetText(d, "字", 0);
    e.hitHandleKind = kDecoHandleNone;
    e.HitHandle(view, rt.tiltHandle.x, rt.tiltHandle.y);
    EXPECT_NE(kDecoHandleTilt, e.hitHandleKind);
}

TEST_F(DecoEditView, MarginDragIsOneUndoStep)
{
    const int d = Deco();
    const ObjectRecord before = Rec(d);
    const POINT h = Rt(d).marginHandles[0];   // left
    Drag({h, Off(h, 20, 0), Off(h, 40, 0), Off(h, 45, 0)});
    EXPECT_EQ(45, Rec(d).marginLeft);
    EXPECT_EQ(20, Rec(d).marginTop);
    EXPECT_EQ(1, Undos());
    EXPECT_EQ(kDecoHandleNone, view->decoEditor.draggedHandleKind);
    ExpectUndoneTo(before, d);
}

TEST_F(DecoEditView, MarginStopsAt100AndMovesAllFourWithWakuRendo)
{
    profile.WriteInt("Last", "WakuRendo", 1);
    const int d = Deco();
    const POINT h = Rt(d).marginHandles[1];   // top
    Drag({h, Off(h, 0, 300)});
    EXPECT_EQ(100, Rec(d).marginTop);
    EXPECT_EQ(100, Rec(d).marginLeft);
    EXPECT_EQ(100, Rec(d).marginRight);
    EXPECT_EQ(100, Rec(d).marginBottom);
    EXPECT_EQ(1, Undos());
}

TEST_F(DecoEditView, AClickWithoutAMoveChangesNothing)
{
    const int d = Deco();
    // A drag leaves its value behind...
    const POINT left = Rt(d).marginHandles[0];
    Drag({left, Off(left, 35, 0)});
    ASSERT_EQ(35, Rec(d).marginLeft);
    Furnish(d);
    const ObjectRecord before = Rec(d);
    const int undos = Undos();
    // ...which a click on another margin handle, or on a baseline handle, must not commit.
    for (POINT p : {Rt(d).marginHandles[2], Rt(d).tiltHandle, Rt(d).spacingHandle, Rt(d).arcHandle}) {
        Drag({p});
        EXPECT_TRUE(SameBytes(before, Rec(d))) << p.x << "," << p.y;
        EXPECT_EQ(undos, Undos());
    }
}

TEST_F(DecoEditView, BaselineDragsAreOneUndoStepEach)
{
    const int d = Deco();
    const ObjectRuntime rt = Rt(d);
    const POINT s = rt.baselineStart, e = rt.baselineEnd[0];
    int tilt = 0, spacing = 0, arc = 0;
    ASSERT_TRUE(DecoTiltAt(s, e, Off(e, 30, 30), 0, &tilt));
    ASSERT_TRUE(DecoSpacingAt(s, rt.spacingHandle, Off(rt.spacingHandle, 40, 0), 0, &spacing));
    const int length = rt.marginQuad[1].x - rt.marginQuad[0].x;
    ASSERT_TRUE(DecoArcAt(s, POINT{(s.x + e.x) / 2, (s.y + e.y) / 2}, Off(rt.arcHandle, 0, -30), length, &arc));
    ASSERT_NE(0, tilt);
    ASSERT_NE(0, spacing);
    ASSERT_NE(0, arc);
    const struct {
        POINT from;
        POINT via, to;
        int slot, value;
    } cases[] = {
        {rt.tiltHandle, Off(e, 30, 10), Off(e, 30, 30), 25, tilt},
        {rt.spacingHandle, Off(rt.spacingHandle, 20, 0), Off(rt.spacingHandle, 40, 0), 5, spacing},
        {rt.arcHandle, Off(rt.arcHandle, 0, -10), Off(rt.arcHandle, 0, -30), 26, arc},
    };
    for (const auto& c : cases) {
        Reselect(d);
        Rt(d) = rt;
        const ObjectRecord before = Rec(d);
        DiscardUndoSnapshots();
        Drag({c.from, c.via, c.to});
        EXPECT_EQ(c.value, Rec(d).params[c.slot]) << c.slot;
        EXPECT_EQ(1, Undos()) << c.slot;
        ExpectUndoneTo(before, d);
    }
}

TEST_F(DecoEditView, DialTurnIsOneUndoStepAndWraps)
{
    const int d = Deco();
    Rec(d).params[23] = 10;
    const ObjectRecord before = Rec(d);
    const POINT c = Rt(d).arcHandle;   // dial 1, radius 90
    // From below the centre round to its left: a quarter turn forwards.
    Drag({Off(c, 0, 90), Off(c, -64, 64), Off(c, -90, 0)});
    EXPECT_EQ(280, Rec(d).params[23]);
    EXPECT_EQ(1, Undos());
    ExpectUndoneTo(before, d);
    // A press on the ring without a move: nothing.
    Reselect(d);
    DiscardUndoSnapshots();
    Drag({Off(c, 0, 90)});
    EXPECT_TRUE(SameBytes(before, Rec(d)));
    EXPECT_EQ(0, Undos());
}

TEST_F(DecoEditView, WheelOverADialTurnsItOneStepPerUndo)
{
    const int d = Deco();
    const POINT ring = Off(Rt(d).arcHandle, 0, 90);
    Rec(d).params[23] = 355;
    Wheel(ring, -120);   // ten degrees on
    EXPECT_EQ(345, Rec(d).params[23]);
    EXPECT_EQ(1, Undos());
    Rec(d).params[23] = 355;
    Wheel(ring, 120);
    EXPECT_EQ(5, Rec(d).params[23]);
    Wheel(ring, 120, MK_CONTROL);
    EXPECT_EQ(6, Rec(d).params[23]);
    EXPECT_EQ(3, Undos());
    UndoRedo(view, 1);
    EXPECT_EQ(5, Rec(d).params[23]);
    // The object dial turns the object, wrapped into a whole turn.
    Reselect(d);
    Rec(d).rotation = 0.0;
    Wheel(Off(POINT{Rec(d).centreX, Rec(d).centreY}, 0, 140), -120);
    EXPECT_NEAR(2 * kPi - 10 * kPi / 180, Rec(d).rotation, 1e-6);
}

TEST_F(DecoEditView, DialRadii)
{
    const int d = Deco();
    const POINT c = Rt(d).arcHandle;
    Drag({Off(c, 90, 0), Off(c, 120, 0), Off(c, 200, 0)});
    EXPECT_EQ(140, theApp.deco3DText.dial1Radius);
    EXPECT_EQ(140, theApp.GetProfileInt("Last", "RoundR1", 0));
    EXPECT_EQ(0, Undos());   // the profile is no part of the document
    // The object dial's radius is the object's: one undo step.
    const ObjectRecord before = Rec(d);
    const POINT centre = {Rec(d).centreX, Rec(d).centreY};
    Drag({Off(centre, 140, 0), Off(centre, 70, 0)});
    EXPECT_EQ(70, Rec(d).dialRadius);
    EXPECT_EQ(1, Undos());
    ExpectUndoneTo(before, d);
}

TEST_F(DecoEditView, DialTwoIsHitOnlyWhereItIsDrawn)
{
    const int d = Deco();
    const POINT c = Rt(d).tiltHandle;   // dial 2, radius 50
    const struct {
        int arc;
        bool dial;
    } cases[] = {{0, false}, {50, true}, {-200, true}, {200, true}, {201, false}, {-300, false}};
    for (const auto& k : cases) {
        Rec(d).params[26] = k.arc;
        const POINT ring = Off(c, 0, 50);
        EXPECT_EQ(k.dial ? d : -1, view->decoEditor.HitDialRing(view, kDecoDialSymmetric, ring.x, ring.y)) << k.arc;
        EXPECT_EQ(k.dial ? 1 : 0, view->decoEditor.HitDialHandle(view, kDecoDialSymmetric, 0, c.x + 50, c.y))
            << k.arc;
    }
}

TEST_F(DecoEditView, ArrowKeysMoveAndStopAtTheEdge)
{
    const int d = Deco();
    const ObjectRecord before = Rec(d);
    OnViewKeyDown(view, VK_RIGHT);
    EXPECT_EQ(310, Rec(d).centreX);
    EXPECT_EQ(1, Undos());
    ExpectUndoneTo(before, d);
    // One view pixel at twice the size is still one slide pixel.
    Reselect(d);
    Doc().header.zoom = 2.0f;
    EXPECT_EQ(1, view->decoEditor.MoveSelected(view, 0, 0, 0, 0, 1));
    EXPECT_EQ(201, Rec(d).centreY);
    Doc().header.zoom = 1.0f;
    Rec(d).centreX = 795;
    OnViewKeyDown(view, VK_RIGHT);
    EXPECT_EQ(800, Rec(d).centreX);
}

TEST_F(DecoEditView, MovesTogetherWithNodes)
{
    const int node = viewtest::Node(600, 400, 40, 30);
    const int d = Deco();
    Doc().objectRuntimes[node].selected = 1;
    Doc().header.currentAdjustHandle = -1;
    // The decorated text leads: the node comes along, one undo step.
    OnViewKeyDown(view, VK_DOWN);
    EXPECT_EQ(210, Rec(d).centreY);
    EXPECT_EQ(410, Rec(node).centreY);
    EXPECT_EQ(1, Undos());
    // The node leads: the decorated text comes along.
    Doc().header.mainSelection = node;
    OnViewKeyDown(view, VK_LEFT);
    EXPECT_EQ(590, Rec(node).centreX);
    EXPECT_EQ(290, Rec(d).centreX);
    EXPECT_EQ(2, Undos());
}

TEST_F(DecoEditView, EscapeEndsAHandleDrag)
{
    const int d = Deco();
    const POINT h = Rt(d).tiltHandle;
    Send(WM_LBUTTONDOWN, MK_LBUTTON, h);
    Send(WM_MOUSEMOVE, MK_LBUTTON, Off(Rt(d).baselineEnd[0], 30, 30));
    EXPECT_EQ(kDecoHandleTilt, view->decoEditor.draggedHandleKind);
    const int written = Rec(d).params[25];
    EXPECT_NE(0, written);
    CancelModes(view);
    EXPECT_EQ(kDecoHandleNone, view->decoEditor.draggedHandleKind);
    Send(WM_LBUTTONUP, 0, Off(Rt(d).baselineEnd[0], 60, 60));
    // What the drag wrote is one undo step away.
    EXPECT_EQ(written, Rec(d).params[25]);
    EXPECT_EQ(1, Undos());
}

// A decorated text stretched with a frame handle keeps that size through a
// turn of its object dial, and shows its frame, handles and dials again once
// the turn is over.
TEST_F(DecoEditView, TurningKeepsTheSizeTheHandlesGaveAndTheFurniture)
{
    const int d = RenderedDeco();
    const int pictureWidth = 2 * Rec(d).halfWidth, pictureHeight = 2 * Rec(d).halfHeight;
    ASSERT_GT(pictureWidth, 20);
    // The bottom-right frame handle dragged out by 60 x 40, with the dials
    // small and clear of it.
    Rec(d).dialRadius = 40;
    theApp.deco3DText.dial1Radius = 40;
    view->Redraw();
    const POINT corner = Rt(d).controlPoints[0][2];
    Drag({corner, Off(corner, 30, 20), Off(corner, 60, 40)});
    const int width = 2 * Rec(d).halfWidth, height = 2 * Rec(d).halfHeight;
    ASSERT_GT(width, pictureWidth + 40);
    ASSERT_GT(height, pictureHeight + 20);
    Rec(d).dialRadius = 140;
    Reselect(d);
    ASSERT_GT(ObjectDialShare(d), 0.7);
    DiscardUndoSnapshots();
    // A quarter turn on the object dial, from below the centre round to its left.
    const POINT c = {Rec(d).centreX, Rec(d).centreY};
    Drag({Off(c, 0, 140), Off(c, -99, 99), Off(c, -140, 0)});
    EXPECT_NEAR(3 * kPi / 2, Rec(d).rotation, 0.05);
    EXPECT_EQ(width, 2 * Rec(d).halfWidth);
    EXPECT_EQ(height, 2 * Rec(d).halfHeight);
    EXPECT_EQ(1, Undos());
    // The view as it stands after the release: the dial is there again, and
    // the margin handles where the turn put the frame.
    EXPECT_EQ(-1, view->dialRotating);
    EXPECT_GT(ObjectDialShare(d), 0.7);
    EXPECT_EQ(0x7DF0D3u, LeftMarginHandleColour(d));
    // A turn by the wheel keeps it too.
    Wheel(Off(c, 0, 140), -120);
    EXPECT_EQ(width, 2 * Rec(d).halfWidth);
    EXPECT_EQ(height, 2 * Rec(d).halfHeight);
    EXPECT_GT(ObjectDialShare(d), 0.7);
}

// A new render keeps the stretch of a resized decorated text, takes the
// picture's own size for one that was not resized, and a half width of 0
// asks for the picture's size again.
TEST_F(DecoEditView, RendersKeepTheStretchOfAResizedText)
{
    const int d = RenderedDeco();
    const int w2 = 2 * Rec(d).halfWidth, h2 = 2 * Rec(d).halfHeight;
    // Not resized: a longer text gets the longer picture's size.
    viewtest::SetText(d, "ABAB", 0);
    ASSERT_EQ(1, theApp.deco3DText.Render(Doc(), d));
    const int w4 = 2 * Rec(d).halfWidth;
    EXPECT_GT(w4, w2 + w2 / 2);
    EXPECT_NEAR(h2, 2 * Rec(d).halfHeight, 2);
    // Stretched to twice its width: the shorter text keeps the stretch.
    Rec(d).halfWidth = w4;
    viewtest::SetText(d, "AB", 0);
    ASSERT_EQ(1, theApp.deco3DText.Render(Doc(), d));
    EXPECT_NEAR(2 * w2, 2 * Rec(d).halfWidth, 2);
    EXPECT_NEAR(h2, 2 * Rec(d).halfHeight, 2);
    // A half width of 0: the picture's own size.
    Rec(d).halfWidth = 0;
    ASSERT_EQ(1, theApp.deco3DText.Render(Doc(), d));
    EXPECT_NEAR(w2, 2 * Rec(d).halfWidth, 1);
}

// ---- moving with the document's views listening ----

class DecoMove : public EditorCommandTest {};

TEST_F(DecoMove, FromSeveralSlidesRedrawsEachOfTheirThumbnails)
{
    Doc().header.slideCount = 4;
    const int a = Add(kObjectKindDecoText, 2, true);
    const int b = Add(kObjectKindDecoText, 3, true);
    const int c = Add(kObjectKindDecoText, 2, true);
    const int here = Add(kObjectKindDecoText, 0, true);
    Doc().header.mainSelection = a;
    apptest::HintLog views;
    EXPECT_EQ(1, view.decoEditor.MoveSelected(&view, 0, 0, 0, 5, 0));
    std::vector<int> redrawn;
    for (const apptest::HintLog::Heard& h : views.heard)
        if (h.hint == kHintSlideThumbnail)
            redrawn.push_back(h.detail);
    std::sort(redrawn.begin(), redrawn.end());
    EXPECT_EQ((std::vector<int>{2, 3}), redrawn);
    for (int i : {a, b, c, here}) {
        EXPECT_EQ(0, Doc().objects[i].slideIndex) << i;
        EXPECT_EQ(305, Doc().objects[i].centreX) << i;
    }
}

}  // namespace
