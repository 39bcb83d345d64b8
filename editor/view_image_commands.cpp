/*
 * Runs the editing view's picture and slide-size menu commands on the document that Doc() returns.
 * OnViewImageCommand dispatches each id. The mask and translucency commands work from the main
 * selection, and the image-processing command opens its dialog. Every slide-size command ends in
 * SetSlideSize: the fixed sizes are looked up in kSlideSizes, and the screen-size command first
 * measures the screen. The mask, translucency and size commands take an undo snapshot before their
 * first change and refresh the view afterwards.
 */
#include "editor/view_image_commands.h"
#include "core/message_ids.h"
#include "core/show_message.h"
#include "core/undo.h"
#include "editor/add_object.h"
#include "editor/app.h"
#include "editor/m30715view.h"
#include "editor/page_view.h"
#include "editor/property_bridge.h"
#include "editor/view_drags.h"
#include "props/gazou_dlg.h"
#include "props/property_routing.h"
#include "res/image_dialog_ids.h"
#include "res/view_ids.h"
#include <algorithm>

namespace {

// Pairs a fixed slide-size command with the size it sets. OnViewImageCommand searches this table
// for ids that its switch did not handle.
struct SlideSizeCommand {
    UINT id;
    int width, height;
};
const SlideSizeCommand kSlideSizes[] = {
    {kCmdSlide800x600, 800, 600},     {kCmdSlide1280x720, 1280, 720},   {kCmdSlide1600x900, 1600, 900},
    {kCmdSlide1920x1080, 1920, 1080}, {kCmdSlide2560x1600, 2560, 1600},
};

// Gives the main selection's index only when the object pool exists and the index is below
// objectCount, and -1 otherwise, so callers can index objects without further checks.
int MainObject()
{
    const int m = Doc().header.mainSelection;
    return Doc().objects && m >= 0 && m < Doc().header.objectCount ? m : -1;
}

// Holds one side within kSlideSizeMin..kSlideSizeMax: 300 becomes 500 and 6000 becomes 5000.
int ClampSize(int v)
{
    return std::max(kSlideSizeMin, std::min(kSlideSizeMax, v));
}

}   // namespace

void SetMaskInFront(CM30715View* view)
{
    const int m = MainObject();
    if (m < 0)
        return;
    // The snapshot comes before AddObject, so one undo also removes the mask.
    TakeUndoSnapshot();
    const ObjectRecord& picture = Doc().objects[m];
    NewObjectParams p;
    p.view = view;
    p.kind = kObjectKindNode;
    p.type = kNodeTypeEllipse;
    p.transparentColour = 0xFFFFFF;
    // The mask is placed from the picture's half sizes and its centre, with start, end and centre
    // all on that centre.
    p.width = picture.halfWidth;
    p.height = picture.halfHeight;
    p.select = 0;
    p.startX = p.endX = p.centreX = picture.centreX;
    p.startY = p.endY = p.centreY = picture.centreY;
    const double rotation = picture.rotation;
    if (!AddObject(p))
        return;
    // The added object is taken to be the last one. It is reached by index here rather than
    // through the `picture` reference taken before AddObject.
    const int n = Doc().header.objectCount - 1;
    ObjectRecord& mask = Doc().objects[n];
    mask.rotation = rotation;
    mask.cutOut = 1;
    mask.cutOutOutline = 0;
    mask.cutOutMarginH = 0;
    mask.cutOutMarginV = 0;
    mask.fill.fillKind = kFillSolid;
    mask.fill.fillColour = Doc().header.backgroundColour;
    mask.lineColour = kNoColour;
    // The mask becomes the main selection and the picture's selected flag is cleared.
    Doc().header.mainSelection = n;
    Doc().objectRuntimes[m].selected = 0;
    RefreshView(view, true);
    RefreshPropertyPane(1, view);
}

void ToggleTranslucent(CM30715View* view)
{
    // Works only when a main selection exists, but the loop then works on every selected picture
    // node, not just the main one.
    if (MainObject() < 0)
        return;
    TakeUndoSnapshot();
    for (int i = 0; i < Doc().header.objectCount; ++i) {
        ObjectRecord& r = Doc().objects[i];
        // Translucency 0 becomes 3 and any other value becomes 0, so a picture at 2 turns plain.
        if (Doc().objectRuntimes[i].selected && r.kind == kObjectKindNode && r.picture)
            r.translucency = r.translucency == 0 ? 3 : 0;
    }
    RefreshView(view, true);
}

int SetSlideSize(CM30715View* view, int w, int h)
{
    DocumentHeader& hd = Doc().header;
    w = ClampSize(w);
    h = ClampSize(h);
    const int oldWidth = hd.slideWidth, oldHeight = hd.slideHeight;
    // Sizes are compared after clamping. Asking for 6000 x 600 on a slide already 5000 x 600
    // returns 0 with no undo step.
    if (w == oldWidth && h == oldHeight)
        return 0;
    // A zoom of 0 or less counts as 1, which keeps the division below defined.
    const float zoom = hd.zoom > 0.0f ? hd.zoom : 1.0f;
    // What the document holds on any slide, in slide pixels.
    const RECT contents = GetContentsBounds(Doc());
    int reachRight = 0, reachBottom = 0;
    if (!IsRectEmpty(&contents)) {
        // With zoom 2 and contents reaching x = 1800, reachRight is 900. Empty bounds leave both
        // reaches at 0, so no side counts as shrinking.
        reachRight = static_cast<int>(static_cast<float>(contents.right) / zoom);
        reachBottom = static_cast<int>(static_cast<float>(contents.bottom) / zoom);
    }
    const bool widthShrinks = w < reachRight;
    const bool heightShrinks = h < reachBottom;
    bool scale = false;
    if (widthShrinks || heightShrinks) {
        // Something on some slide lies beyond a new edge: every slide is
        // concerned, so the question does not depend on the current one.
        const int answer = ShowMessage(kMsgAskAutoPlace, view ? view->Handle() : nullptr, std::string(),
                                       MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return 0;
        scale = answer == IDYES;
    }
    // Every size change is one undo step.
    TakeUndoSnapshot();
    hd.slideWidth = w;
    hd.slideHeight = h;
    if (scale) {
        if (view)
            view->ApplyScrollSizes();
        // Only a side that shrinks below the contents passes its old size; the other side passes
        // 0.
        ScaleDocumentObjects(widthShrinks ? oldWidth : 0, heightShrinks ? oldHeight : 0);
    } else {
        // On No the slide keeps room for the contents: asking for 800 wide with reachRight 900
        // gives 900.
        hd.slideWidth = std::max(w, reachRight);
        hd.slideHeight = std::max(h, reachBottom);
    }
    if (view)
        view->ApplyScrollSizes();
    RelayoutStrip();
    RefreshView(view, true);
    RefreshPropertyPane(1, view);
    return 1;
}

bool OnViewImageCommand(CM30715View* view, UINT id)
{
    switch (id) {
    case kCmdMaskInFront:
        SetMaskInFront(view);
        return true;
    case kCmdTranslucent:
        ToggleTranslucent(view);
        return true;
    case kIdGazouMenu:
        RunImageProcessingDialog(Doc(), view ? view->Handle() : nullptr);
        return true;
    case kCmdSlideScreenSize: {
        // The whole screen's metrics are used unless the view has a window, in which case its
        // device's resolution replaces them.
        int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
        if (view && view->Handle()) {
            HDC dc = GetDC(view->Handle());
            w = GetDeviceCaps(dc, HORZRES);
            h = GetDeviceCaps(dc, VERTRES);
            ReleaseDC(view->Handle(), dc);
        }
        SetSlideSize(view, w, h);
        return true;
    }
    default:
        break;
    }
    for (const SlideSizeCommand& s : kSlideSizes)
        if (s.id == id) {
            SetSlideSize(view, s.width, s.height);
            return true;
        }
    return false;
}
