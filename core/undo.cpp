#include "core/undo.h"
#include "core/document_context.h"
#include "core/app_helpers.h"
#include "core/doc_stream.h"
#include "core/mathsub.h"
#include "fw/app.h"
#include "fw/document.h"
#include <cstdio>

namespace {

UndoStacks g_ownStacks;   // used while no view provides its own

bool FileThere(const std::string& path)
{
    return !path.empty() && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void DeleteSnapshotFile(const std::string& path)
{
    if (!path.empty())
        DeleteFileA(path.c_str());   // errors ignored
}

// Puts a path in the next slot of a stack; a stack that reaches 10 drops its
// oldest snapshot.
void Push(std::string* paths, int& count, const std::string& path)
{
    paths[count] = path;
    ++count;
    if (count >= kUndoSlots) {
        DeleteSnapshotFile(paths[0]);
        for (int i = 1; i < kUndoSlots; ++i)
            paths[i - 1] = paths[i];
        paths[kUndoSlots - 1].clear();
        count = kUndoDepth;
    }
}

} // namespace

UndoStacks& GetUndoStacks(CM30715View* view)
{
    const DocViewLink& link = GetDocViewLink();
    if (link.undoStacks) {
        UndoStacks* s = link.undoStacks(view);
        if (s)
            return *s;
    }
    return g_ownStacks;
}

// ---- snapshot files ------------------------------------------------------

int WriteSnapshotFile(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "w+b");
    if (!f)
        return 0;
    int ok = WriteDocumentStream(f);
    if (std::fclose(f) != 0)
        ok = 0;
    return ok;
}

std::string MakeSnapshot()
{
    std::string path = MakeTempFileName();
    if (path.empty())
        return path;
    if (!WriteSnapshotFile(path)) {
        DeleteSnapshotFile(path);
        return std::string();
    }
    return path;
}

int ReadSnapshotFile(const std::string& path)
{
    if (!FileThere(path))
        return 0;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return 0;
    // The present document's pictures and buffers go first: the records read
    // over their slots.
    Doc().ReleasePictures();
    Doc().FreeTexts();
    int ok = ReadDocumentStream(f);
    std::fclose(f);
    if (!ok)
        Doc().AllocatePools();
    return ok;
}

// ---- undo and redo -------------------------------------------------------

void TakeUndoSnapshot(CM30715View* view)
{
    std::string path = MakeSnapshot();
    if (path.empty())
        return;   // this change goes on without an undo step
    UndoStacks& s = GetUndoStacks(view);
    for (int i = 0; i < s.redoCount; ++i) {
        DeleteSnapshotFile(s.redoPaths[i]);
        s.redoPaths[i].clear();
    }
    s.redoCount = 0;
    Push(s.undoPaths, s.undoCount, path);
}

int LoadSnapshot(CM30715View* view, int undo, const std::string& path)
{
    const DocViewLink& link = GetDocViewLink();
    UndoStacks& s = GetUndoStacks(view);
    std::string* otherPaths = undo ? s.redoPaths : s.undoPaths;
    int otherCount = undo ? s.redoCount : s.undoCount;
    const DocumentHeader& h = Doc().header;
    float zoom = h.zoom;
    int width = h.slideWidth, height = h.slideHeight, slides = h.slideCount;

    // Keep the present document first: without it the step cannot be undone
    // in its turn, so nothing happens.
    std::string present = MakeSnapshot();
    if (present.empty())
        return -1;
    otherPaths[otherCount] = present;
    if (!ReadSnapshotFile(path)) {
        // Back to the present document, which the failed read replaced.
        if (!ReadSnapshotFile(present))
            Doc().AllocatePools();
        DeleteSnapshotFile(present);
        otherPaths[otherCount].clear();
        return 0;
    }
    DeleteSnapshotFile(path);
    if (Doc().objectRuntimes)
        for (int i = 0; i < kObjectRuntimeSlots; ++i)
            Doc().objectRuntimes[i].selected = 0;
    if (Doc().tableRuntimes)
        for (int i = 0; i < kTableRuntimeSlots; ++i)
            Doc().tableRuntimes[i].selected = 0;
    Doc().header.mainSelection = kNoSelection;
    if (Doc().header.zoom != zoom && link.drawZoomConsole)
        link.drawZoomConsole(view);
    if ((Doc().header.slideWidth != width || Doc().header.slideHeight != height ||
         Doc().header.slideCount != slides) &&
        link.relayoutStrip)
        link.relayoutStrip();
    return 1;
}

void UndoRedo(CM30715View* view, int undo)
{
    const DocViewLink& link = GetDocViewLink();
    if (link.isInPlaceEditing && link.isInPlaceEditing(view))
        return;
    UndoStacks& s = GetUndoStacks(view);
    std::string* paths = undo ? s.undoPaths : s.redoPaths;
    int& count = undo ? s.undoCount : s.redoCount;
    std::string* otherPaths = undo ? s.redoPaths : s.undoPaths;
    int& otherCount = undo ? s.redoCount : s.undoCount;
    if (count <= 0)
        return;
    std::string path = paths[count - 1];
    otherPaths[otherCount] = path;
    int loaded = LoadSnapshot(view, undo, path);
    if (loaded <= 0) {
        otherPaths[otherCount].clear();
        // A snapshot that is gone or cannot be read can never be restored:
        // drop it. When the present could not be kept, nothing changes.
        if (loaded == 0) {
            DeleteSnapshotFile(path);
            paths[--count].clear();
        }
        return;
    }
    paths[--count].clear();
    // LoadSnapshot put the present document's snapshot in the other stack's
    // next slot.
    std::string present = otherPaths[otherCount];
    Push(otherPaths, otherCount, present);

    // The restored records lie at the indexes of other objects' cached layouts.
    InvalidateTextLayout(-1);
    if (link.endTextFrameMode)
        link.endTextFrameMode(view);
    if (link.refreshPropertyPane)
        link.refreshPropertyPane(1, view);
    RefreshViewAndThumbnails(view);
}

void DiscardUndoSnapshots(CM30715View* view)
{
    UndoStacks& s = GetUndoStacks(view);
    for (int i = 0; i < kUndoSlots; ++i) {
        DeleteSnapshotFile(s.undoPaths[i]);
        s.undoPaths[i].clear();
        DeleteSnapshotFile(s.redoPaths[i]);
        s.redoPaths[i].clear();
    }
    s.undoCount = s.redoCount = 0;
}

// ---- refresh -------------------------------------------------------------

void MarkDocumentModified()
{
    if (FwApp::Current() && FwApp::Current()->Document())
        FwApp::Current()->Document()->SetModifiedFlag(true);
}

void RefreshView(CM30715View* view, int modified)
{
    const DocViewLink& link = GetDocViewLink();
    if (link.redrawView)
        link.redrawView(view);
    if (modified)
        MarkDocumentModified();
    if (link.stripExists && link.stripExists() && link.updateStatusBar)
        link.updateStatusBar(0);
}

namespace {

// Renders thumbnail i as slide i (border in the background colour, at the
// strip's zoom) and puts the header back.
void RenderThumbnailOf(int i, float stripZoom)
{
    DocumentHeader& h = Doc().header;
    int slide = h.currentSlide, border = h.borderColour;
    float zoom = h.zoom;
    h.currentSlide = i;
    h.borderColour = h.backgroundColour;
    h.zoom = stripZoom;
    GetDocViewLink().renderThumbnail(i);
    h.currentSlide = slide;
    h.borderColour = border;
    h.zoom = zoom;
}

}  // namespace

void RefreshViewAndThumbnails(CM30715View* view)
{
    const DocViewLink& link = GetDocViewLink();
    if (link.redrawView)
        link.redrawView(view);
    MarkDocumentModified();
    int thumbHeight = 0, surfaces = 0;
    float stripZoom = 1.0f;
    if (!link.stripInfo || !link.stripInfo(&thumbHeight, &surfaces, &stripZoom))
        return;
    if (thumbHeight >= 50 && link.renderThumbnail)
        for (int i = 0; i < Doc().header.slideCount && i < surfaces; ++i)
            RenderThumbnailOf(i, stripZoom);
    if (link.redrawStrip)
        link.redrawStrip();
}

void RefreshSlideThumbnail(int slide)
{
    const DocViewLink& link = GetDocViewLink();
    int thumbHeight = 0, surfaces = 0;
    float stripZoom = 1.0f;
    if (!link.stripInfo || !link.stripInfo(&thumbHeight, &surfaces, &stripZoom) ||
        thumbHeight < 50 || slide < 0 || slide >= surfaces || !link.renderThumbnail)
        return;
    RenderThumbnailOf(slide, stripZoom);
    if (link.redrawStrip)
        link.redrawStrip();
}

// ---- picture hit tests ----------------------------------------------------

namespace {

bool InControlQuad(int index, int x, int y)
{
    if (!Doc().objectRuntimes)
        return false;
    const POINT* q = Doc().objectRuntimes[index].controlPoints[0];
    // A turned rectangle: the point lies between both pairs of opposite sides.
    return CMathSub::HitQuad(x, y, q[0], q[1], q[2], q[3]) && CMathSub::HitQuad(x, y, q[1], q[2], q[3], q[0]);
}

bool IsPictureNodeOnSlide(int index)
{
    const ObjectRecord& r = Doc().objects[index];
    return r.kind == kObjectKindNode && r.picture && r.slideIndex == Doc().header.currentSlide;
}

} // namespace

bool IsImageObjectAt(int index, int x, int y)
{
    if (!Doc().objects || index < 0 || index >= Doc().header.objectCount)
        return false;
    return IsPictureNodeOnSlide(index) && InControlQuad(index, x, y);
}

int FindImageObjectAt(int x, int y)
{
    if (!Doc().objects)
        return -1;
    for (int i = Doc().header.objectCount - 1; i >= 0; --i)
        if (IsPictureNodeOnSlide(i) && InControlQuad(i, x, y))
            return i;
    return -1;
}
