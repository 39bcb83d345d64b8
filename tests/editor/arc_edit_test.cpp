// Connector editing: handle hits, drags, arrow-key steps, straightening and
// moving control points.
#include <climits>
#include <cstring>
#include "core/undo.h"
#include "tests/render/arc_fixture.h"
#include "editor/arc_editing.h"

using namespace arctest;

namespace {

class ArcEditTest : public ArcTest {
protected:
    void SetUp() override
    {
        ArcTest::SetUp();
        // The slide size is set after the base SetUp so that every connector test here runs on a
        // 1000 by 800 slide.
        Doc().header.slideWidth = 1000;
        Doc().header.slideHeight = 800;
    }
    // Selects connector i as the main selection and routes the slide.
    void Select(int i)
    {
        Runtime(i).selected = 1;
        Doc().header.mainSelection = i;
        // The slide is rerouted after selecting, so that the handles the tests read come from the
        // current params.
        ArcEngine().RerouteAll(Doc());
    }
    // Grabs handle k of connector i and releases at (x, y).
    void Drag(int i, int k, int x, int y)
    {
        const POINT h = Handles(i, 0).at(k);
        // The press is made exactly on handle k, so HitHandle records the handle in state_ and the
        // document before the release at (x, y) is applied.
        ASSERT_EQ(i, arcedit::HitHandle(ArcEngine(), state_, h.x, h.y));
        state_.dragStart = h;
        arcedit::ApplyHandleDrag(ArcEngine(), state_, x, y);
    }
    ArcHandleState state_;
};

}  // namespace

TEST_F(ArcEditTest, HitHandleNamesTheHandleAndTheCursor)
{
    AddArc(8, P(100, 100), P(300, 200));
    Select(0);
    const POINT h = Handles(0, 0).at(0);
    // A press 4 across and 5 up still hits handle 0. It sets the document's selectedHandle to 1
    // while state_ keeps index 0 and cursor class 6.
    EXPECT_EQ(0, arcedit::HitHandle(ArcEngine(), state_, h.x + 4, h.y - 5));
    EXPECT_EQ(1, Doc().header.selectedHandle);
    EXPECT_EQ(0, state_.handleIndex);
    EXPECT_EQ(6, state_.cursorClass);
    // A press 5 across misses. After deselecting, even an exact press on the handle returns -1.
    EXPECT_EQ(-1, arcedit::HitHandle(ArcEngine(), state_, h.x + 5, h.y));
    Runtime(0).selected = 0;
    EXPECT_EQ(-1, arcedit::HitHandle(ArcEngine(), state_, h.x, h.y));
}

TEST_F(ArcEditTest, ASmallReleaseChangesNothing)
{
    ObjectRecord& r = AddArc(8, P(100, 100), P(300, 200));
    Select(0);
    const int undo = GetUndoStacks().undoCount;
    const POINT h = Handles(0, 0).at(0);
    // A release 2 by 2 from the handle leaves params[0] at 50 and takes no undo snapshot.
    Drag(0, 0, h.x + 2, h.y + 2);
    EXPECT_EQ(50, r.params[0]);
    EXPECT_EQ(undo, GetUndoStacks().undoCount);
}

TEST_F(ArcEditTest, RelationMiddleIsHeldToItsRange)
{
    ObjectRecord& r = AddArc(8, P(100, 100), P(300, 200));
    Select(0);
    const POINT h = Handles(0, 0).at(0);
    // Dragging 500 to the right of the handle stops params[0] at 300.
    Drag(0, 0, h.x + 500, h.y);
    EXPECT_EQ(300, r.params[0]);
}

TEST_F(ArcEditTest, LightningCentreSlidesAlongTheLine)
{
    ObjectRecord& r = AddArc(10, P(0, 0), P(400, 0));
    Select(0);
    // A release past the end at x 430 gives 0. A release over the middle at (200, 30) gives 50.
    Drag(0, 0, 430, 0);
    EXPECT_EQ(0, r.params[0]);
    // The slide is rerouted between drags, so the next handle position reflects the params just
    // set.
    ArcEngine().RerouteAll(Doc());
    Drag(0, 0, 200, 30);
    EXPECT_EQ(50, r.params[0]);
    // An arm end sets the arm length, held to 10..50.
    ArcEngine().RerouteAll(Doc());
    const POINT M = Handles(0, 0).at(0);
    Drag(0, 1, M.x + 200, M.y + 5);
    // A 200-unit pull on the arm handle is held to the upper bound of 50.
    EXPECT_EQ(50, r.params[1]);
}

TEST_F(ArcEditTest, ExchangingParallelEndsKeepsEachEndWhole)
{
    ObjectRecord& a = AddNode(100, 50, 20, 20);
    a.pointCount = 12;
    ObjectRecord& b = AddNode(300, 150, 20, 20);
    b.pointCount = 12;
    ObjectRecord& r = AddArc(2, P(0, 0), P(0, 0));
    Attach(2, 0, 0, 3);
    Attach(2, 1, 1, 5);
    Select(2);
    // The attached ends are moved onto both nodes' connection points before routing, so the handle
    // and route come from the real end positions.
    ArcEngine().UpdateAttachedEnds(Doc(), 0);
    ArcEngine().UpdateAttachedEnds(Doc(), 1);
    ArcEngine().RerouteAll(Doc());
    const POINT from = P(r.fromX, r.fromY), to = P(r.toX, r.toY);
    const POINT h = Handles(2, 0).at(0);
    // The middle lies between the ends: the ends change places.
    ASSERT_LT(Route(2, 0)[0].x, Route(2, 0)[1].x);
    ASSERT_LT(Route(2, 0)[1].x, Route(2, 0)[3].x);
    // A short drag of the middle handle swaps the whole ends. The start takes b's object, point 5
    // and position, and the end takes a's object, point 3 and position.
    Drag(2, 0, h.x + 20, h.y);
    EXPECT_EQ(b.objectNumber, r.fromObject);
    EXPECT_EQ(5, r.fromPoint);
    EXPECT_EQ(a.objectNumber, r.toObject);
    EXPECT_EQ(3, r.toPoint);
    EXPECT_EQ(Str(to), Str(P(r.fromX, r.fromY)));
    EXPECT_EQ(Str(from), Str(P(r.toX, r.toY)));
}

TEST_F(ArcEditTest, CurveHandlesOutsideOneToFiveChangeNothing)
{
    ObjectRecord& r = AddArc(15, P(100, 100), P(400, 100));
    Select(0);
    const ObjectRecord before = r;
    state_.dragStart = P(0, 0);
    // For out-of-range handles, neither a drag nor a key step changes params or the start.
    for (int handle : {-1, 0, 6, 9, INT_MIN}) {
        Doc().header.selectedHandle = handle;
        arcedit::ApplyHandleDrag(ArcEngine(), state_, 300, 300);
        arcedit::StepHandle(state_, 5, 5);
        EXPECT_EQ(0, std::memcmp(before.params, r.params, sizeof(r.params))) << handle;
        EXPECT_EQ(before.fromX, r.fromX);
    }
    Doc().header.selectedHandle = 2;
    arcedit::ApplyHandleDrag(ArcEngine(), state_, 300, 310);
    // Handle 2 sets the pair params[2], params[3] to the release point (300, 310) and leaves pair
    // 0 alone.
    EXPECT_EQ(300, r.params[2]);
    EXPECT_EQ(310, r.params[3]);
    EXPECT_EQ(before.params[0], r.params[0]);
}

TEST_F(ArcEditTest, KeyStepsConvertByTheZoom)
{
    ObjectRecord& r = AddArc(13, P(100, 100), P(300, 100));
    Select(0);
    Doc().header.zoom = 4.0f;
    Doc().header.selectedHandle = 1;
    const int x = r.params[0];
    // At zoom 4, steps of 1, 3 and 8 move params[0] by 1, 0 and 2, so it ends 3 above where it
    // started.
    arcedit::StepHandle(state_, 1, 0);
    EXPECT_EQ(x + 1, r.params[0]);
    arcedit::StepHandle(state_, 3, 0);
    EXPECT_EQ(x + 1, r.params[0]);
    arcedit::StepHandle(state_, 8, -1);
    EXPECT_EQ(x + 3, r.params[0]);
}

TEST_F(ArcEditTest, WaveHandlesSetWavelengthAmplitudeAndFlatRun)
{
    ObjectRecord& r = AddArc(18, P(100, 100), P(500, 100));
    Select(0);
    rendtest::Dib d(1000, 800);
    // Rendering once fills the runtime handle points and stroke ends that the wave handles are
    // measured from.
    RenderSlide(SlideContext(Doc(), 0, d.dc(), nullptr));
    Doc().header.selectedHandle = 1;
    state_.dragStart = P(0, 0);
    // With dragStart at (0, 0), the release at (120, 140) gives wavelength 60 and amplitude 40.
    arcedit::ApplyHandleDrag(ArcEngine(), state_, 120, 140);
    EXPECT_EQ(60, r.params[0]);   // 20 along, times 3
    EXPECT_EQ(40, r.params[1]);
    // The flat-run handle on the start stroke point: no run, no division.
    Runtime(0).handlePoints[1] = Runtime(0).arcStrokeEnds[0][0];
    Doc().header.selectedHandle = 2;
    r.params[2] = 7;
    arcedit::ApplyHandleDrag(ArcEngine(), state_, 300, 100);
    // The flat-run handle now sits on the start stroke point, so params[2] drops from 7 to 0.
    EXPECT_EQ(0, r.params[2]);
}

TEST_F(ArcEditTest, StraightenPutsTheControlsOnTheLine)
{
    ObjectRecord& r = AddArc(15, P(0, 0), P(300, 0));
    Select(0);
    // The five control points of kind 15 land on the 300-long line at x 51, 99, 150, 201 and 249,
    // with y 0.
    arcedit::Straighten(ArcEngine());
    const int xs[5] = {51, 99, 150, 201, 249};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(xs[k], r.params[2 * k]) << k;
        EXPECT_EQ(0, r.params[2 * k + 1]) << k;
    }
    ObjectRecord& one = AddArc(13, P(0, 0), P(300, 100));
    Select(1);
    arcedit::Straighten(ArcEngine());
    // The single control point of kind 13 goes to the midpoint (150, 50) of (0, 0) to (300, 100).
    EXPECT_EQ(150, one.params[0]);
    EXPECT_EQ(50, one.params[1]);
}

TEST_F(ArcEditTest, MovingMovesOnlyRealControlPoints)
{
    struct Case { int kind; int moved; } cases[] = {
        {13, 2}, {14, 6}, {15, 10}, {16, 0}, {17, 0}, {18, 0}, {19, 0}, {20, 10}, {23, 10}, {5, 0},
    };
    for (const Case& c : cases) {
        // Resetting the count makes each case's connector object 0 again.
        Doc().header.objectCount = 0;
        ObjectRecord& r = AddArc(c.kind, P(100, 100), P(300, 200));
        const ObjectRecord before = r;
        ArcEngine().MoveControlPoints(Doc(), 0, 7, -3);
        for (int k = 0; k < kParamCount; ++k) {
            // Even params are x and gain 7. Odd params are y and lose 3. Params past the moved
            // count must not change.
            const int expected = k < c.moved ? before.params[k] + (k % 2 == 0 ? 7 : -3)
                                             : before.params[k];
            EXPECT_EQ(expected, r.params[k]) << c.kind << " p" << k;
        }
        // MovesControlPoints returns 1 exactly for the kinds whose params moved.
        EXPECT_EQ(c.moved > 0, ArcEngine().MovesControlPoints(c.kind) == 1) << c.kind;
    }
}
