// Pictures, animated GIFs, videos and person figures as picture nodes: from
// the file dialog, dropped files and the figure buttons.
#include "editor/object_insertion.h"
#include "core/doc_buffers.h"
#include "fw/gdi.h"
#include "fw/wait_cursor.h"
#include "editor/add_object.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/object_link.h"
#include "editor/ribbon_bar.h"
#include "editor/selection.h"
#include "show/video_checks.h"
#include "editor/video_frame.h"
#include "core/memory_shortage.h"
#include "core/message_ids.h"
#include "core/picture_helpers.h"
#include "core/show_message.h"
#include "core/undo.h"
#include "core/work_folder.h"
#include "show/anime_gif.h"
#include "show/video_player.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

std::string Upper(std::string s)
{
    // Only ASCII letters change; every other byte, multibyte text included, passes through
    // unchanged.
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

HWND ViewWindow(CM30715View* view)
{
    return view ? view->Handle() : nullptr;
}

// Frame count and play length of a GIF file; animated when it has two or more frames.
bool CountGifFrames(const std::string& path, int* lengthMs, int* frames)
{
    *lengthMs = 0;
    *frames = 0;
    CAnimeGIF probe;
    // The probe only counts frames and length; a one-frame GIF is treated as still.
    probe.LoadFile(path, lengthMs, frames);
    return *frames > 1;
}

// Where a picture of a file lands: the drop point (consumed) or the visible centre.
POINT InsertionPoint(CM30715View* view)
{
    // A zoom of zero or less is treated as 1.
    const float zoom = Doc().header.zoom > 0.0f ? Doc().header.zoom : 1.0f;
    // A drop point of (0, 0) means none. Otherwise it is divided by the zoom: (300, 150) at zoom
    // 1.5 gives (200, 100). It is reset so the next insertion uses the visible centre.
    if (view && (view->dropPoint.x != 0 || view->dropPoint.y != 0)) {
        POINT p = {static_cast<int>(static_cast<float>(view->dropPoint.x) / zoom),
                   static_cast<int>(static_cast<float>(view->dropPoint.y) / zoom)};
        view->dropPoint = POINT{0, 0};
        return p;
    }
    return GetVisibleCentre(view);
}

int AddPictureNode(CM30715View* view, IPicture* picture, int transparent, int width, int height, POINT at)
{
    NewObjectParams p;
    p.view = view;
    p.kind = kObjectKindNode;
    p.type = kNodeTypePicture;
    p.picture = picture;
    p.transparentColour = transparent;
    p.width = width;
    p.height = height;
    p.centreX = at.x;
    p.centreY = at.y;
    // Relies on the new object being the last one. -1 means AddObject failed.
    return AddObject(p) ? Doc().header.objectCount - 1 : -1;
}

// Drops the media bytes of a picture that no longer plays.
void MakeStill(ObjectRecord& r)
{
    // Only a media node loses its text bytes; any other node keeps its text.
    if (IsMediaNode(r)) {
        DeleteTextBuffer(r.text);
        r.text = nullptr;
        r.textLength = 0;
    }
    r.params[kParamMediaKind] = kMediaStill;
}

}   // namespace

int VideoMediaType(const std::string& type)
{
    const std::string t = Upper(type);
    if (t == "AVI")
        return kMediaTypeAvi;
    if (t == "MPEG" || t == "MPG")
        return kMediaTypeMpeg;
    if (t == "WMV")
        return kMediaTypeWmv;
    if (t == "WMX")
        return kMediaTypeWmx;
    if (t == "ASF")
        return kMediaTypeAsf;
    // Unknown types get 99.
    return 99;
}

int ReadMediaBytes(CM30715View* view, int index, FILE* file, long length)
{
    ObjectRecord& r = Doc().objects[index];
    // The old text is freed before reading, so a failed read leaves the object with no text at
    // all.
    DeleteTextBuffer(r.text);
    r.text = nullptr;
    r.textLength = 0;
    // One byte more than the file, for the terminator written after the read.
    char* bytes = NewTextBuffer(static_cast<size_t>(length) + 1);
    if (!bytes) {
        ShowMessage(kMsgNoMemory, ViewWindow(view), std::string(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    if (std::fread(bytes, 1, static_cast<size_t>(length), file) != static_cast<size_t>(length)) {
        // Half a file is no media and no text: the object keeps no text.
        DeleteTextBuffer(bytes);
        ShowMessage(kMsgReadFailed, ViewWindow(view), std::string(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    bytes[length] = '\0';
    r.text = bytes;
    r.textLength = static_cast<int32_t>(length);
    return 1;
}

int SetObjectMedia(CM30715View* view, int index, const std::string& path, const std::string& type, int mediaKind,
                   int lengthMs, int frameCount)
{
    // Fails without a message when there are no objects or the index is out of range.
    if (!Doc().objects || index < 0 || index >= Doc().header.objectCount)
        return 0;
    ObjectRecord& r = Doc().objects[index];
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        ShowMessage(kMsgOpenFailed, ViewWindow(view), std::string(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    // length stays -1 if seeking fails. An empty or unmeasurable file is refused without a
    // message.
    long length = -1;
    if (std::fseek(f, 0, SEEK_END) == 0)
        length = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    if (length <= 0) {
        std::fclose(f);
        return 0;
    }
    const int stored = ReadMediaBytes(view, index, f, length);
    std::fclose(f);
    if (!stored)
        return 0;
    // Storing media makes the object a picture node whatever it was before.
    r.kind = kObjectKindNode;
    r.nodeType = kNodeTypePicture;
    if (mediaKind == kMediaVideo)
        r.params[kParamMediaType] = VideoMediaType(type);
    r.params[kParamMediaKind] = mediaKind;
    // Playback defaults: it runs from 0 to the full length, with volume 50.
    r.params[kParamMediaEndMs] = lengthMs;
    r.params[kParamMediaLengthMs] = lengthMs;
    r.params[kParamMediaFrames] = frameCount;
    r.params[kParamMediaStartMode] = 0;
    r.params[kParamMediaSlides] = 1;
    r.params[kParamMediaRepeat] = 1;
    r.params[kParamMediaStartMs] = 0;
    r.params[kParamMediaVolume] = 50;
    return 1;
}

int InsertPictureFile(CM30715View* view, const std::string& path, const std::string& type,
                      const std::string& link)
{
    const std::string t = Upper(type);
    FwWaitCursor wait;
    // The picture is read before the snapshot, so that a refused file
    // leaves no empty undo step behind. One that memory could not be had
    // for is told so, and nothing changes.
    MemoryShortageWatch shortage;
    int lengthMs = 0, frames = 0;
    bool animated = false;
    int width = 0, height = 0, transparent = -1;
    IPicture* picture = nullptr;
    try {
        // A bad_alloc from either load is noted, so that shortage.Seen() picks the out-of-memory
        // message over the refusal.
        animated = t == "GIF" && CountGifFrames(path, &lengthMs, &frames);
        picture = LoadPictureByType(path, t, &width, &height, &transparent);
    } catch (const std::bad_alloc&) {
        NoteMemoryShortage();
    }
    if (!picture) {
        ShowMessage(shortage.Seen() ? kMsgNoMemory : kMsgPictureTypeRefused, ViewWindow(view), std::string(),
                    MB_OK | MB_ICONSTOP);
        return 0;
    }
    TakeUndoSnapshot();
    const POINT at = InsertionPoint(view);
    ClearSelection(view);
    const int index = AddPictureNode(view, picture, transparent, width, height, at);
    if (index < 0) {
        // AddObject failed, so no node holds the picture and it is released here.
        picture->Release();
        return 0;
    }
    if (!link.empty())
        SetObjectLink(index, link);
    // A one-frame GIF, or media that could not be stored, leaves a still picture.
    if (!animated || !SetObjectMedia(view, index, path, t, kMediaAnimatedGif, lengthMs, frames))
        MakeStill(Doc().objects[index]);
    SelectInsertedObject(view, index);
    return 1;
}

int InsertVideoFile(CM30715View* view, const std::string& path, const std::string& type)
{
    FwWaitCursor wait;
    std::string framePath = path, frameType = type;
    int width = 0, height = 0, lengthMs = 0, frames = 0;
    // framePath and frameType start as the video's path and type; the frame is then loaded from
    // framePath as a bitmap. A negative result also shows the cannot-play message, and 0 returns
    // silently.
    const int grabbed = GrabVideoFrame(ViewWindow(view), framePath, frameType, &width, &height, &lengthMs, &frames);
    if (grabbed < 0)
        TellVideoCannotPlay(ViewWindow(view));
    if (grabbed < 1)
        return 0;
    int w = 0, h = 0, transparent = -1;
    IPicture* picture = LoadPictureByType(framePath, "bmp", &w, &h, &transparent);
    if (!picture)
        return 0;
    TakeUndoSnapshot();
    const POINT at = InsertionPoint(view);
    ClearSelection(view);
    // The grabbed frame uses no transparent colour and its own size.
    const int index = AddPictureNode(view, picture, -1, w, h, at);
    if (index < 0) {
        picture->Release();
        return 0;
    }
    // Only a video whose bytes were stored is handed to NoteVideoPlays; otherwise the node stays a
    // still frame.
    if (SetObjectMedia(view, index, path, type, kMediaVideo, lengthMs, frames))
        NoteVideoPlays(Doc().objects[index].text, static_cast<size_t>(Doc().objects[index].textLength));
    else
        MakeStill(Doc().objects[index]);
    SelectInsertedObject(view, index);
    if (theApp.ribbonBar)
        theApp.ribbonBar->ShowVideoContext(index);
    // The link uses the source file's path, not the frame's.
    SetObjectLink(index, "file:///" + path);
    return 1;
}

int ReplaceObjectPicture(CM30715View* view, const std::string& path, const std::string& type)
{
    const int index = Doc().header.mainSelection;
    // The main selection must lie within both kMaxObjects and the current object count.
    if (!Doc().objects || index < 0 || index >= kMaxObjects || index >= Doc().header.objectCount)
        return 0;
    const std::string t = Upper(type);
    FwWaitCursor wait;
    int lengthMs = 0, frames = 0;
    const bool animated = t == "GIF" && CountGifFrames(path, &lengthMs, &frames);
    ObjectRecord& r = Doc().objects[index];
    // The new picture is read first: a file that cannot be read leaves the
    // object its old one.
    int width = 0, height = 0, transparent = -1;
    IPicture* picture = LoadPictureByType(path, t, &width, &height, &transparent);
    if (!picture) {
        ShowMessage(kMsgPictureTypeRefused, ViewWindow(view), std::string(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    // The old picture is released only after the new one has loaded.
    if (IPicture* old = r.picture)
        old->Release();
    r.picture = picture;
    RefreshView(view, true);
    // The media bytes follow the new file: an animated GIF stores its own, and anything else drops
    // them.
    if (!animated || !SetObjectMedia(view, index, path, t, kMediaAnimatedGif, lengthMs, frames))
        MakeStill(r);
    return 1;
}

int FigureSource(int mode, int iconOption, int& width, int& height)
{
    // The mode picks a resource base and a size; the icon option offsets the base. Mode 2100 with
    // option 2 gives 9803 at 92 by 92. Any other mode returns 0 with a size of 0 by 0.
    switch (mode) {
    case 2000:
        width = 90;
        height = 145;
        return 9701 + iconOption;
    case 2100:
        width = 92;
        height = 92;
        return 9801 + iconOption;
    case 2200:
        width = 80;
        height = 94;
        return 9901 + iconOption;
    default:
        width = height = 0;
        return 0;
    }
}

int FigureTint(int iconColour, int& red, int& green, int& blue)
{
    static const int kTints[13][3] = {
        {255, 0, 0},     {255, 128, 32}, {255, 255, 0}, {0, 128, 0},   {0, 128, 255},
        {0, 17, 100},    {255, 0, 255},  {255, 192, 201}, {0, 255, 255}, {0, 255, 0},
        {128, 128, 0},   {255, 255, 255}, {128, 128, 128},
    };
    // Colours 1 to 13 pick a row of kTints, 1 being the first. Anything else gives no tint and
    // returns 0.
    if (iconColour < 1 || iconColour > 13) {
        red = green = blue = 0;
        return 0;
    }
    red = kTints[iconColour - 1][0];
    green = kTints[iconColour - 1][1];
    blue = kTints[iconColour - 1][2];
    return 1;
}

int MakeFigurePicture(CM30715View* view, std::string& path, std::string& type, int& width, int& height)
{
    const int mode = theApp.InsertMode;
    const SysSwitchSet& s = theApp.SysSwitches;
    const int resource = FigureSource(mode, s.IconOpt, width, height);
    if (!resource)
        return 0;
    type = "PNG";
    const std::string folder = GetWorkFolder();
    // Without a work folder no figure is made.
    if (folder.empty())
        return 0;
    // Each figure is written to the same file, so each new figure replaces the last.
    path = folder + "\\tmp." + type;
    // At the screen's depth, so that the tint has whole channels to work on.
    FwBitmap bitmap(static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resource), IMAGE_BITMAP, 0, 0, 0)));
    if (!bitmap) {
        ShowMessage(kMsgIconReadFailed, ViewWindow(view), std::string(), MB_OK | MB_ICONSTOP);
        return 0;
    }
    int red = 0, green = 0, blue = 0;
    if (FigureTint(s.IconCol, red, green, blue))
        BrightenBitmapChannels(bitmap, red, green, blue);
    // White 0xFFFFFF is saved as transparent, the same colour InsertFigure gives the node.
    return SaveBitmapWithTransparency(bitmap, height, width, path, type, 0xFFFFFF, 0);
}

int InsertFigure(CM30715View* view, int cx, int cy)
{
    std::string path, type;
    int width = 0, height = 0;
    if (!MakeFigurePicture(view, path, type, width, height))
        return 0;
    int w = 0, h = 0, transparent = -1;
    IPicture* picture = LoadPictureByType(path, type, &w, &h, &transparent);
    if (!picture)
        return 0;
    TakeUndoSnapshot();
    const int mode = theApp.InsertMode;
    const SysSwitchSet& s = theApp.SysSwitches;
    // The size switch follows the mode range: below 2100 ManSize, below 2200 FaceSize, otherwise
    // HeadSize.
    const int sizeIndex = mode < 2100 ? s.ManSize : mode < 2200 ? s.FaceSize : s.HeadSize;
    // The size is in fifths, dividing first: width 90 with sizeIndex 2 gives 90 / 5 * 3 = 54.
    const int fw = width / 5 * (sizeIndex + 1), fh = height / 5 * (sizeIndex + 1);
    NewObjectParams p;
    p.view = view;
    p.kind = kObjectKindNode;
    p.type = kNodeTypePicture;
    p.picture = picture;
    p.transparentColour = 0xFFFFFF;
    p.width = fw;
    p.height = fh;
    // Start, end and centre all sit at the given point.
    p.startX = p.endX = p.centreX = cx;
    p.startY = p.endY = p.centreY = cy;
    if (!AddObject(p)) {
        picture->Release();
        return 0;
    }
    const int index = Doc().header.objectCount - 1;
    ObjectRecord& r = Doc().objects[index];
    r.textDetached = 1;
    r.frameFillColour = kNoColour;
    r.frameLineColour = kNoColour;
    // The name label is detached, 100 wide and centred on cx, from the figure's bottom edge down
    // 30.
    r.textRect = RECT{cx - 50, cy + fh / 2, cx + 50, cy + fh / 2 + 30};
    static const char kName[] = "名前";
    // sizeof counts the terminator, which textLength leaves out. If allocation fails, the figure
    // is kept without a name.
    char* text = NewTextBuffer(sizeof(kName));
    if (text) {
        std::memcpy(text, kName, sizeof(kName));
        DeleteTextBuffer(r.text);
        r.text = text;
        r.textLength = static_cast<int32_t>(sizeof(kName) - 1);
    }
    SelectInsertedObject(view, index);
    return 1;
}
