/*
 * Adds new objects to the document: a decorated text built from a gallery preset, and a flare
 * picture node made from a bitmap resource. MakeDecoTextRecord appends the record as the last
 * object, applies the preset, centres it in the visible area and renders it. On any failure it
 * takes the record out again. InsertDecoText wraps that with the limit message, the undo step and
 * the selection. InsertFlare writes the resource bitmap as a PNG in the work folder, loads it back
 * as a picture and hands it to AddObject.
 */
#include "editor/deco_insert.h"
#include "core/doc_buffers.h"
#include "core/message_ids.h"
#include "core/picture_helpers.h"
#include "core/show_message.h"
#include "core/undo.h"
#include "core/work_folder.h"
#include "decotext/deco3dtext.h"
#include "decotext/deco_engine.h"
#include "decotext/deco_presets.h"
#include "editor/add_object.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/object_insertion.h"
#include "editor/selection.h"
#include "render/object_geometry.h"
#include "fw/gdi.h"
#include <cstring>

namespace {

// The window that owns a message, null without a view.
HWND ViewWindow(CM30715View* view)
{
    return view ? view->Handle() : nullptr;
}

// The default renderer: the application's decorated-text engine draws record index of the
// document.
int EngineRender(int index)
{
    return DecoTextEngine().Render(Doc(), index);
}

// The largest objectNumber in use, 0 for an empty document; one more than it numbers a new object
// so it repeats none in use.
int HighestObjectNumber()
{
    int highest = 0;
    for (int i = 0; i < Doc().header.objectCount; ++i)
        if (Doc().objects[i].objectNumber > highest)
            highest = Doc().objects[i].objectNumber;
    return highest;
}

// Takes record `index` (the last) out of the document again.
void DropLastRecord(int index)
{
    // Releases the picture, frees the text and clears the selection flag, then sets the count to
    // index. Because of that, index must be the last record; the slot's other fields stay as they
    // were.
    ObjectRecord& r = Doc().objects[index];
    if (IPicture* picture = r.picture)
        picture->Release();
    r.picture = nullptr;
    DeleteTextBuffer(r.text);
    r.text = nullptr;
    r.textLength = 0;
    if (Doc().objectRuntimes)
        Doc().objectRuntimes[index].selected = 0;
    Doc().header.objectCount = index;
}

}   // namespace

// Works in slide pixels: the client rectangle plus the scroll position, divided by the zoom.
// Example: zoom 2, scroll (400, 200) and a client area of 800 x 600 give a visible area from (200,
// 100) of 400 x 300. The centre is then (400, 250) when the slide is at least that wide and tall.
// Without a view, a window or a positive zoom, the slide's middle is used.
POINT DecoTextInsertionCentre(CM30715View* view)
{
    const DocumentHeader& h = Doc().header;
    POINT centre = {h.slideWidth / 2, h.slideHeight / 2};
    if (!view || !view->Handle() || h.zoom <= 0.0f)
        return centre;
    RECT client;
    GetClientRect(view->Handle(), &client);
    const POINT scroll = view->GetScrollPosition();
    const float left = static_cast<float>(client.left + scroll.x) / h.zoom;
    const float top = static_cast<float>(client.top + scroll.y) / h.zoom;
    const float width = static_cast<float>(client.right - client.left) / h.zoom;
    const float height = static_cast<float>(client.bottom - client.top) / h.zoom;
    // When the visible width exceeds the slide's, x keeps the slide's own middle; y is decided the
    // same way.
    if (width <= static_cast<float>(h.slideWidth))
        centre.x = static_cast<int>(left + width / 2.0f);
    if (height <= static_cast<float>(h.slideHeight))
        centre.y = static_cast<int>(top + height / 2.0f);
    return centre;
}

int MakeDecoTextRecord(CM30715View* view, int preset, DecoTextRenderer render)
{
    DocumentHeader& h = Doc().header;
    // Refuses when the object array is missing, the document already holds kMaxObjects, or the
    // preset index has no entry.
    if (!Doc().objects || h.objectCount >= kMaxObjects || !DecoTextPresetAt(preset))
        return -1;
    const int index = h.objectCount;
    ObjectRecord& r = Doc().objects[index];
    // A slot of a deleted object may still hold its picture.
    if (IPicture* old = r.picture)
        old->Release();
    r.picture = nullptr;
    // The defaults put the record on the current slide with the next unused object number.
    SetNewDecoTextDefaults(r, h.currentSlide, HighestObjectNumber() + 1);
    // The runtime slot is zeroed so nothing of an earlier object in this slot, such as its
    // selection, carries over.
    if (Doc().objectRuntimes)
        std::memset(static_cast<void*>(&Doc().objectRuntimes[index]), 0, sizeof(Doc().objectRuntimes[index]));
    // The count grows before the preset and the render run, so the record is part of the document
    // while they work on it; each failure path shrinks it back.
    h.objectCount = index + 1;
    InitSideStyles(r);
    if (!ApplyDecoTextPreset(r, preset)) {
        DropLastRecord(index);
        return -1;
    }
    const POINT centre = DecoTextInsertionCentre(view);
    r.centreX = centre.x;
    r.centreY = centre.y;
    // A null render means EngineRender.
    if (!(render ? render : EngineRender)(index)) {
        // Nothing can draw or select a decorated text without its picture.
        DropLastRecord(index);
        return -1;
    }
    return index;
}

// Nothing happens on an empty document or without an object array.
void DropLastObjectRecord()
{
    if (Doc().objects && Doc().header.objectCount > 0)
        DropLastRecord(Doc().header.objectCount - 1);
}

// The full-document check is repeated here so the user sees the limit message; other failures of
// MakeDecoTextRecord return 0 without a message.
int InsertDecoText(CM30715View* view, int preset, DecoTextRenderer render)
{
    DocumentHeader& h = Doc().header;
    if (!Doc().objects || h.objectCount >= kMaxObjects) {
        ShowMessage(kMsgObjectLimit, ViewWindow(view), std::string(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    const int index = MakeDecoTextRecord(view, preset, render);
    if (index < 0)
        return 0;
    // The undo step holds the document as it was before the insertion.
    h.objectCount = index;
    TakeUndoSnapshot();
    h.objectCount = index + 1;

    // All others are deselected and only the new text is marked before SelectInsertedObject.
    ClearSelection(view);
    if (Doc().objectRuntimes)
        Doc().objectRuntimes[index].selected = 1;
    SelectInsertedObject(view, index);
    return 1;
}

// Without a view the scroll counts as (0, 0). Example: zoom 0.5 and scroll (100, 40) give the
// point (600, 280).
POINT FlareInsertionPoint(CM30715View* view)
{
    const float zoom = Doc().header.zoom > 0.0f ? Doc().header.zoom : 1.0f;
    POINT scroll = {0, 0};
    if (view)
        scroll = view->GetScrollPosition();
    return POINT{static_cast<int>(static_cast<float>(scroll.x + 200) / zoom),
                 static_cast<int>(static_cast<float>(scroll.y + 100) / zoom)};
}

// Returns 0 without a work folder, a valid flare index, a saved and reloaded PNG, room in the
// document or an added object.
int InsertFlare(CM30715View* view, HWND owner, int flareIndex, int x, int y, int x2, int y2)
{
    const std::string folder = GetWorkFolder();
    if (folder.empty())
        return 0;
    // The PNG goes to a fixed name in the work folder, so each flare insertion overwrites the
    // previous one's file.
    const std::string path = folder + "\\tmp." + "PNG";
    FwBitmap bitmap;
    if (flareIndex >= 0 && flareIndex < kFlareCount)
        bitmap.Reset(static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr),
                                                     MAKEINTRESOURCEA(kFlareFirstBitmap + flareIndex), IMAGE_BITMAP,
                                                     0, 0, LR_CREATEDIBSECTION)));
    if (!bitmap) {
        ShowMessage(kMsgIconReadFailed, owner, std::string(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    // White is the transparent colour of the saved PNG; the bitmap handle is freed as soon as the
    // file is written.
    const int saved = SaveBitmapWithTransparency(bitmap, kFlareSize, kFlareSize, path, "PNG", 0xFFFFFF, 0);
    bitmap.Reset();
    if (!saved)
        return 0;
    int width = 0, height = 0, transparent = -1;
    IPicture* picture = LoadPictureByType(path, "PNG", &width, &height, &transparent);
    if (!picture)
        return 0;
    // The limit is checked only after the picture is loaded, so the picture is released before the
    // message.
    if (Doc().header.objectCount >= kMaxObjects) {
        picture->Release();
        ShowMessage(kMsgObjectLimit, ViewWindow(view), std::string(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    // The snapshot precedes AddObject, so one undo removes the whole flare.
    TakeUndoSnapshot();
    ClearSelection(view);
    NewObjectParams p;
    p.view = view;
    p.kind = kObjectKindNode;
    p.type = kNodeTypePicture;
    p.picture = picture;
    p.transparentColour = -1;
    p.width = kFlareSize;
    p.height = kFlareSize;
    p.startX = x;
    p.startY = y;
    p.endX = x2;
    p.endY = y2;
    p.centreX = x;
    p.centreY = y;
    // When AddObject fails, the picture is still released here; on success the new object keeps
    // it.
    if (!AddObject(p)) {
        picture->Release();
        return 0;
    }
    // AddObject appends, so the new flare is the last record, and translucency 3 is set on it
    // after adding.
    const int index = Doc().header.objectCount - 1;
    Doc().objects[index].translucency = 3;
    SelectInsertedObject(view, index);
    return 1;
}
