#include "core/undo.h"
#include "core/view_hints.h"
#include "core/document_context.h"
#include "core/app_helpers.h"
#include "core/doc_stream.h"
#include "core/doc_messages.h"
#include "core/mathsub.h"
#include "core/memory_shortage.h"
#include "fw/message_loop.h"
#include <cstdio>
#include <new>
#include <fcntl.h>
#include <io.h>

namespace {

UndoStacks g_stacks;

bool FileThere(const std::string& path)
{
    return !path.empty() && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void DeleteSnapshotFile(const std::string& path)
{
    if (!path.empty())
        DeleteFileA(path.c_str());   // errors ignored
}

// Counts the path put in the next slot of a stack; a stack that reaches 10
// drops its oldest snapshot. The paths move without a copy: nothing here
// asks for memory.
void PushPlaced(std::string* paths, int& count)
{
    ++count;
    if (count >= kUndoSlots) {
        DeleteSnapshotFile(paths[0]);
        for (int i = 1; i < kUndoSlots; ++i)
            paths[i - 1].swap(paths[i]);
        paths[kUndoSlots - 1].clear();
        count = kUndoDepth;
    }
}

// The memory message for a snapshot that memory could not be had for, told
// once the editor is idle with no window holding the mouse: a snapshot is
// taken as a command begins, often as a drag begins, which a message box
// would break. The change itself goes on without its undo step.
class MemoryMessageWhenIdle : public FwIdleHandler {
public:
    void Ask()
    {
        if (asked_)
            return;
        asked_ = true;
        FwMessageLoop::Main().AddIdleHandler(this);
    }
    bool OnIdle(int) override
    {
        if (GetCapture())
            return false;
        FwMessageLoop::Main().RemoveIdleHandler(this);
        asked_ = false;
        TellNoMemory();
        return false;
    }

private:
    bool asked_ = false;
};

MemoryMessageWhenIdle g_memoryMessage;

} // namespace

UndoStacks& GetUndoStacks()
{
    return g_stacks;
}

// ---- snapshot files ------------------------------------------------------

// The file opened for binary writing with update, as "w+b" opens it. A
// snapshot's file has just been made, empty, by the system; it is opened as
// it is, since truncating it changes nothing in it, while the file system
// takes a truncated file for one being replaced and pushes it all to disk
// when it is closed, which costs a snapshot a sixth of its time. Any other
// file is opened with "w+b" itself.
static FILE* OpenEmptyOrTruncate(const std::string& path)
{
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        LARGE_INTEGER size;
        if (GetFileSizeEx(h, &size) && size.QuadPart == 0) {
            const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_BINARY);
            if (fd != -1) {
                if (FILE* f = _fdopen(fd, "w+b"))
                    return f;
                _close(fd);
                h = INVALID_HANDLE_VALUE;
            }
        }
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    }
    return std::fopen(path.c_str(), "w+b");
}

int WriteSnapshotFile(const std::string& path)
{
    FILE* f = OpenEmptyOrTruncate(path);
    if (!f)
        return 0;
    // The stream gathers its small pieces itself: a second buffer here only
    // splits its large ones into more writes.
    std::setvbuf(f, nullptr, _IONBF, 0);
    int ok = WriteDocumentStream(f);
    if (std::fclose(f) != 0)
        ok = 0;
    return ok;
}

std::string MakeSnapshot()
{
    std::string path;
    try {
        path = MakeTempFileName();
    } catch (const std::bad_alloc&) {
        NoteMemoryShortage();
        return std::string();
    }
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

void TakeUndoSnapshot()
{
    MemoryShortageWatch shortage;
    std::string path = MakeSnapshot();
    if (path.empty()) {
        // This change goes on without an undo step.
        if (shortage.Seen())
            g_memoryMessage.Ask();
        return;
    }
    UndoStacks& s = GetUndoStacks();
    for (int i = 0; i < s.redoCount; ++i) {
        DeleteSnapshotFile(s.redoPaths[i]);
        s.redoPaths[i].clear();
    }
    s.redoCount = 0;
    s.undoPaths[s.undoCount].swap(path);
    PushPlaced(s.undoPaths, s.undoCount);
}

int LoadSnapshot(FwView* view, bool undo, const std::string& path)
{
    UndoStacks& s = GetUndoStacks();
    std::string* otherPaths = undo ? s.redoPaths : s.undoPaths;
    int otherCount = undo ? s.redoCount : s.undoCount;
    const DocumentHeader& h = Doc().header;
    float zoom = h.zoom;
    int width = h.slideWidth, height = h.slideHeight, slides = h.slideCount;

    // Keep the present document first: without it the step cannot be undone
    // in its turn, so nothing happens.
    MemoryShortageWatch shortage;
    std::string present = MakeSnapshot();
    if (present.empty()) {
        if (shortage.Seen())
            g_memoryMessage.Ask();
        return -1;
    }
    std::string& kept = otherPaths[otherCount];
    kept.swap(present);
    if (!ReadSnapshotFile(path)) {
        // Back to the present document, which the failed read replaced.
        if (!ReadSnapshotFile(kept))
            Doc().AllocatePools();
        DeleteSnapshotFile(kept);
        kept.clear();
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
    if (Doc().header.zoom != zoom)
        NotifyViews(view, kHintZoom);
    if (Doc().header.slideWidth != width || Doc().header.slideHeight != height ||
        Doc().header.slideCount != slides)
        NotifyViews(view, kHintSlideLayout);
    return 1;
}

void UndoRedo(FwView* view, bool undo)
{
    UndoStacks& s = GetUndoStacks();
    std::string* paths = undo ? s.undoPaths : s.redoPaths;
    int& count = undo ? s.undoCount : s.redoCount;
    std::string* otherPaths = undo ? s.redoPaths : s.undoPaths;
    int& otherCount = undo ? s.redoCount : s.undoCount;
    if (count <= 0)
        return;
    std::string path;
    try {
        path = paths[count - 1];
        otherPaths[otherCount] = path;
    } catch (const std::bad_alloc&) {
        // Nothing changed.
        g_memoryMessage.Ask();
        return;
    }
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
    PushPlaced(otherPaths, otherCount);

    // The restored records lie at the indexes of other objects' cached layouts.
    InvalidateTextLayout(-1);
    NotifyViews(view, kHintUndoStep);
    RefreshViewAndThumbnails(view);
    // The counts and the slide number are those of the restored document.
    NotifyViews(view, kHintStatusBar);
}

void DiscardUndoSnapshots()
{
    UndoStacks& s = GetUndoStacks();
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
    Observer().DocumentModified();
}

void RefreshView(FwView* view, bool modified)
{
    NotifyViews(view, kHintRedraw);
    if (modified)
        MarkDocumentModified();
    NotifyViews(view, kHintStatusBar);
}

void RefreshViewAndThumbnails(FwView* view)
{
    NotifyViews(view, kHintRedraw);
    MarkDocumentModified();
    NotifyViews(view, kHintAllThumbnails);
}

void RefreshSlideThumbnail(int slide)
{
    NotifyViews(nullptr, kHintSlideThumbnail, &slide);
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
