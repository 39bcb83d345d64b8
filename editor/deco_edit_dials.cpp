// The three dials of a selected decorated text: the object dial turns the
// object, dial 1 the characters, dial 2 (only on an arc) spreads them
// symmetrically; each is turned by dragging along its ring or by the wheel,
// and its radius is dragged by the handle on its right.
#include <cmath>
#include <cstdlib>
#include "core/deco_text_selection.h"
#include "core/undo.h"
#include "decotext/deco3dtext.h"
#include "decotext/deco_engine.h"
#include "editor/app.h"
#include "editor/deco_edit.h"
#include "editor/m30715view.h"
#include "editor/rotation_circles.h"
#include "editor/view_feedback.h"
#include "render/deco_paint.h"

namespace {

const double kTwoPi = 6.283185307179586;
const int kCharacterAngleSlot = 23;
const int kSymmetricAngleSlot = 24;
const int kArcSlot = 26;

int Clamped(int r)
{
    return r < kDecoDialRadiusMin ? kDecoDialRadiusMin : (r > kDecoDialRadiusMax ? kDecoDialRadiusMax : r);
}

// Dial `kind` of object i: its centre (scrolled view pixels) and radius;
// false when the object has no such dial.
bool DialOf(int i, int kind, POINT& centre, int& radius)
{
    const ObjectRecord& r = Doc().objects[i];
    const ObjectRuntime& rt = Doc().objectRuntimes[i];
    switch (kind) {
    case kDecoDialCharacter:
        centre = rt.arcHandle;
        radius = Clamped(DecoTextEngine().dial1Radius);
        return true;
    case kDecoDialSymmetric:
        // Hit where it is drawn: an arc from a file beyond -200..200 shows no dial 2.
        if (DecoGuideValue(r.params[kArcSlot]) == 0)
            return false;
        centre = rt.tiltHandle;
        radius = Clamped(DecoTextEngine().dial2Radius);
        return true;
    case kDecoDialObject: {
        const float z = Doc().header.zoom;
        centre = POINT{static_cast<LONG>(r.centreX * z), static_cast<LONG>(r.centreY * z)};
        radius = Clamped(r.dialRadius);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace

int CDecoTextEditor::HitDialRing(CM30715View* view, int kind, int x, int y)
{
    for (int i = Doc().objects ? Doc().header.objectCount - 1 : -1; view && i >= 0; --i) {
        POINT c;
        int radius;
        if (!IsSelectedDecoText(Doc(), i) || !DialOf(i, kind, c, radius))
            continue;
        const double d = std::hypot(static_cast<double>(x - c.x), static_cast<double>(y - c.y));
        if (std::fabs(d - radius) <= 5.0) {
            dialCentre = c;
            return i;
        }
    }
    return -1;
}

int CDecoTextEditor::HitDialHandle(CM30715View* view, int kind, bool select, int x, int y)
{
    for (int i = 0; view && Doc().objects && i < Doc().header.objectCount; ++i) {
        POINT c;
        int radius;
        if (!IsSelectedDecoText(Doc(), i) || !DialOf(i, kind, c, radius))
            continue;
        if (std::abs(x - (c.x + radius)) > 5 || std::abs(y - c.y) > 5)
            continue;
        if (select) {
            dialCentre = c;
            if (Doc().header.mainSelection != i) {
                Doc().header.mainSelection = i;
                view->Redraw();
            }
            view->dialRadiusDragging = kind;
        }
        return 1;
    }
    return 0;
}

void CDecoTextEditor::TrackDialRadius(CM30715View* view, int x)
{
    // The ring the radius would give, as the rotation circles draw theirs.
    view->circleCentre = dialCentre;
    DrawCircleRadiusFeedback(view, x);
}

void CDecoTextEditor::SetDialRadius(CM30715View* view, int kind, int x)
{
    const int radius = DecoDialRadiusAt(dialCentre.x, x);
    EndFeedback(view);
    C3DText& engine = DecoTextEngine();
    if (kind == kDecoDialCharacter) {
        if (engine.dial1Radius != radius) {
            engine.dial1Radius = radius;
            theApp.WriteProfileInt("Last", "RoundR1", radius);
        }
    } else if (kind == kDecoDialSymmetric) {
        if (engine.dial2Radius != radius) {
            engine.dial2Radius = radius;
            theApp.WriteProfileInt("Last", "RoundR2", radius);
        }
    } else if (kind == kDecoDialObject) {
        // The object dial's radius is stored in each object: one undo step.
        snapshotTaken = false;
        for (int i = 0; Doc().objects && i < Doc().header.objectCount; ++i) {
            if (!IsSelectedDecoText(Doc(), i) || Doc().objects[i].dialRadius == radius)
                continue;
            Snapshot();
            Doc().objects[i].dialRadius = radius;
        }
        snapshotTaken = false;
    }
    RefreshView(view, true);
}

void CDecoTextEditor::RotateByMouse(CM30715View* view, bool final, int x, int y)
{
    const POINT c = dialCentre, p = lastPointer;
    const double delta = std::atan2(static_cast<double>(y - c.y), static_cast<double>(x - c.x)) -
                         std::atan2(static_cast<double>(p.y - c.y), static_cast<double>(p.x - c.x));
    lastPointer = POINT{x, y};
    ApplyAngleDelta(view, final, delta);
}

void CDecoTextEditor::ApplyAngleDelta(CM30715View* view, bool final, double delta)
{
    const int kind = view->dialRotating;
    if (kind < kDecoDialObject || kind > kDecoDialSymmetric)
        return;
    bool changed = false;
    for (int i = 0; Doc().objects && i < Doc().header.objectCount; ++i) {
        if (!IsSelectedDecoText(Doc(), i))
            continue;
        ObjectRecord& r = Doc().objects[i];
        if (kind == kDecoDialObject) {
            double a = std::fmod(r.rotation - delta, kTwoPi);
            if (a < 0)
                a += kTwoPi;
            if (a == r.rotation)
                continue;
            Snapshot();
            r.rotation = a;
        } else {
            int32_t& angle = r.params[kind == kDecoDialCharacter ? kCharacterAngleSlot : kSymmetricAngleSlot];
            const int a = DecoAngleAfterDelta(angle, delta);
            if (a == angle)
                continue;
            Snapshot();
            angle = a;
        }
        changed = true;
        if (final)
            DecoTextEngine().Render(Doc(), i);
        else
            RenderDraft(i);
    }
    if (final) {
        // The turn is over: the view draws the frame, handles and dials again.
        view->dialRotating = -1;
        // A turn whose last step changed nothing still ends with the full picture.
        if (!changed && snapshotTaken) {
            for (int i = 0; Doc().objects && i < Doc().header.objectCount; ++i)
                if (IsSelectedDecoText(Doc(), i))
                    DecoTextEngine().Render(Doc(), i);
        }
        if (changed || snapshotTaken)
            RefreshView(view, true);
        return;
    }
    const int m = Doc().header.mainSelection;
    if (changed && IsSelectedDecoText(Doc(), m))
        RedrawWithoutShadow(view, m);
}

int CDecoTextEditor::TurnDialByWheel(CM30715View* view, int x, int y, double delta)
{
    for (int kind = kDecoDialObject; kind <= kDecoDialSymmetric; ++kind) {
        if (HitDialRing(view, kind, x, y) < 0)
            continue;
        const int keep = view->dialRotating;
        view->dialRotating = kind;
        snapshotTaken = false;
        ApplyAngleDelta(view, true, delta);
        snapshotTaken = false;
        view->dialRotating = keep;
        return 1;
    }
    return 0;
}
