// The object editor's canvas during a point drag: the largest built-in clip
// art (240 points) with every point selected, each pointer move composing
// the picture, grid, blocks, control polygons, markers, numbers and the drag
// feedback and copying it to the window (goal: under 16 ms a move).
#include "bench/bench.h"
#include <cstdio>
#include "editor/app.h"
#include "plus/clip_art.h"
#include "plus/obj_edit_dlg.h"
#include "res/obj_edit_ids.h"

TESSALY_BENCH(obj_edit_drag)
{
    if (!Doc().plusObjects && !Doc().AllocatePools()) {
        bench::Report("obj_edit_drag pools", 0, "", "pools could not be made");
        return;
    }
    Doc().header.plusObjectCount = 0;
    ImportBuiltInPlusObjects(nullptr);
    int largest = 0;
    for (int n = 0; n < Doc().header.plusObjectCount; ++n)
        if (Doc().plusObjects[n].pointCount > Doc().plusObjects[largest].pointCount)
            largest = n;
    CObjEditDlg editor(nullptr);
    editor.record = Doc().plusObjects[largest];
    if (!editor.Create()) {
        bench::Report("obj_edit_drag", 0, "", "the editor could not be made");
        return;
    }
    ShowWindow(editor.Handle(), SW_SHOW);
    editor.RunCommand(kCmdObjSelectAll);
    const RECT c = editor.Canvas();
    const POINT main = editor.model.shape.points[0];
    const int x = c.left + main.x * editor.W() / 999, y = c.top + main.y * editor.H() / 999;
    editor.Press(x, y, 0);
    int step = 0;
    const double t = bench::Time([&] {
        ++step;
        editor.Drag(x + step % 40, y + step % 30, MK_LBUTTON);
    }, 20, 3);
    editor.Release(x, y);
    char note[160];
    std::snprintf(note, sizeof note, "%d points, canvas %d x %d (goal under 16 ms)",
                  editor.model.shape.pointCount, editor.W(), editor.H());
    bench::Report("object editor repaint during a drag", t * 1e3, "ms", note);
    editor.DestroyWindow();
    Doc().header.plusObjectCount = 0;
}
