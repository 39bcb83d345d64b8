// Connectors following a moved node: one node with 100 connectors of mixed
// kinds attached to its connection points, moved one pixel per frame. The
// frame that routes the connectors again and repaints the slide, next to the
// same repaint with the routes kept from before; and the routing alone, as
// the editing view runs it after a drag (RerouteAll).
#include "bench/bench.h"
#include "bench/bench_slide.h"
#include <windows.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include "editor/app.h"
#include "render/arcsub.h"
#include "render/render_hooks.h"
#include "render/renderer.h"

namespace {

// The side of the square slide in pixels; the node sits at its centre, 500, 500.
const int kSlide = 1000;
// The document holds kConnectors + 1 objects: the node at index 0 and the connectors at indexes 1
// to 100.
const int kConnectors = 100;

using ArcSurface = benchslide::Surface;

// Zeroes the record and sets the fields that differ from zero; the -1 and -2 values for the two
// ends are the ones MakeSlide writes for plain nodes.
void BaseRecord(ObjectRecord& r, int number)
{
    std::memset(&r, 0, sizeof(r));
    r.objectNumber = number;
    r.fromObject = r.toObject = -1;
    r.fromPoint = r.toPoint = -2;
    r.fill.gradientPattern = -1;
    r.fill.fillKind = kFillSolid;
    r.fill.fillColour = 0xF0CAA6;
    r.edgeColour = -1;
    r.shadowColour = -1;
    r.shadowSize = 100;
    r.lineColour = 0x404040;
    r.lineWidth = 1;
    r.lineCap = kLineCapFlat;
    r.lineJoin = kLineJoinMiter;
    r.textBackColour = -1;
    r.frameFillColour = r.frameLineColour = r.frameShadowColour = -1;
    for (SideStyle& s : r.sides)
        s.drawSide = 1;
    r.params[kParamCopiesAcross] = 1;
    r.params[kParamCopiesDown] = 1;
}

// The node at the centre and the connectors around it, their far ends on a
// circle.
void MakeHub()
{
    // Only the 101 runtime slots in use are cleared, so no runtime state left in them by an
    // earlier measurement remains.
    std::memset(Doc().objectRuntimes, 0, sizeof(ObjectRuntime) * (kConnectors + 1));
    benchslide::PlainSlideHeader(Doc().header, kSlide, kConnectors + 1);
    ObjectRecord& node = Doc().objects[0];
    BaseRecord(node, 1);
    node.kind = kObjectKindNode;
    node.nodeType = 2;
    node.centreX = kSlide / 2;
    node.centreY = kSlide / 2;
    node.halfWidth = 60;
    node.halfHeight = 40;
    node.pointCount = 12;
    static const int kKinds[] = {1, 3, 4, 7, 8, 10, 13, 14, 15, 17, 20, 23};
    for (int i = 0; i < kConnectors; ++i) {
        ObjectRecord& r = Doc().objects[1 + i];
        BaseRecord(r, 2 + i);
        r.kind = kObjectKindConnector;
        // The twelve kinds repeat by index: connector 13 gets the second entry, kind 3.
        r.arcKind = kKinds[i % (sizeof(kKinds) / sizeof(kKinds[0]))];
        // The angle runs from 0 to 2π over the connectors. Connector 0 has angle 0, so its far end
        // is at 920, 500, on a circle of radius 420 around the centre.
        const double a = 6.283185307 * i / kConnectors;
        r.fromX = kSlide / 2;
        r.fromY = kSlide / 2;
        r.toX = kSlide / 2 + static_cast<int>(420 * std::cos(a));
        r.toY = kSlide / 2 + static_cast<int>(420 * std::sin(a));
        r.endEnd.endKind = kEndArrow;
        r.endEnd.endLength = 5;
        r.endEnd.endSize = 5;
        r.endEnd.endFillColour = 0x404040;
        r.endEnd.endLineColour = -1;
        // The start end is attached after the kind defaults are set, so these two values are the
        // ones that stand.
        theApp.arcSub.SetKindDefaults(Doc(), 1 + i);
        // 1 is the node's objectNumber, not its index 0; the connectors are numbered 2 to 101.
        r.fromObject = 1;
        // Every third connector goes to the centre and the rest to point i % 12 of the node's 12
        // points: connector 3 to the centre, connector 13 to point 1.
        r.fromPoint = i % 3 == 0 ? kConnectCentre : i % 12;
    }
}

// A routeArc hook that does nothing, so a repaint keeps the routes it already has.
void NoRoute(const RenderContext&, int, int) {}

}  // namespace

TESSALY_BENCH(arc_follow)
{
    // The pools are made only when they are missing; they are shared with the other measurements.
    if (!Doc().objects && !Doc().AllocatePools()) {
        bench::Report("arc_follow pools", 0, "", "pools could not be made");
        return;
    }
    ArcSurface surface;
    MakeHub();
    const int frames = 20;
    int step = 0;
    // The centre x alternates between 501 and 499, so the first move is one pixel and each later
    // move two; step carries on across both modes and the final loop.
    auto move = [&] {
        Doc().objects[0].centreX = kSlide / 2 + (step++ % 2 == 0 ? 1 : -1);
    };
    for (int mode : {0, 1}) {
        RenderSlide(SlideContext(Doc(), mode, surface.dc, nullptr));   // first layouts made
        const double routed = bench::Time([&] {
            move();
            RenderSlide(SlideContext(Doc(), mode, surface.dc, nullptr));
            // Only in mode 0 are the attached ends updated after each repaint.
            if (mode == 0)
                theApp.arcSub.UpdateAttachedEnds(Doc(), 0);
        }, frames, 3);
        // The hooks are saved and restored around the kept-routes timing, so the routing timing
        // and later measurements use the real routeArc.
        RenderHooks saved = RendererHooks();
        RendererHooks().routeArc = NoRoute;
        // Nothing moves during these frames, so they repaint the same positions.
        const double kept = bench::Time([&] { RenderSlide(SlideContext(Doc(), mode, surface.dc, nullptr)); }, frames, 3);
        RendererHooks() = saved;
        // RouteDocument is timed on its own, without a move or a repaint.
        const double routing = bench::Time([&] { theApp.arcSub.RouteDocument(Doc(), mode); }, frames, 3);
        char note[200];
        // The routing share is routing divided by the whole routed frame, given as 0 when that
        // frame measured 0.
        std::snprintf(note, sizeof(note),
                      "mode %d, %d connectors: repaint with the routes kept %.2f ms, routing alone "
                      "%.3f ms (%.1f%% of the frame)",
                      mode, kConnectors, kept * 1e3, routing * 1e3,
                      routed > 0 ? 100.0 * routing / routed : 0.0);
        bench::Report("arc_follow move+route+repaint mode " + std::to_string(mode), routed * 1e3,
                      "ms", note);
    }
    // After both modes, each frame moves the node, runs RerouteAll and then updates the attached
    // ends at index 0.
    const double reroute = bench::Time([&] {
        move();
        theApp.arcSub.RerouteAll(Doc());
        theApp.arcSub.UpdateAttachedEnds(Doc(), 0);
    }, frames, 3);
    bench::Report("arc_follow RerouteAll after a move", reroute * 1e3, "ms",
                  "every node laid out, 100 connectors routed and their ends moved");
    // The count goes back to 0 so later measurements sharing Doc() do not draw these 101 objects;
    // the pools themselves stay allocated.
    Doc().header.objectCount = 0;
}
