// Rendering a decorated text: its characters through a layout into pair 1,
// the character and frame fills composed with them, and the result stored as
// the object's picture.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <olectl.h>
#include "core/document_context.h"
#include "core/work_folder.h"
#include "decotext/deco3dtext.h"
#include "fw/gdi.h"
#include "render/nodesub.h"

namespace {

const double kTwoPi = 6.283185307;
const int kDraftOutlineColour = 0x808080;
const int kDraftOutlineWidth = 2;
const int kDraftOutlineStyle = 2;

// The editing view's device context for the length of a render, or the
// screen's where there is no view (the surfaces then take the display's
// format, which is the view's too).
class ViewDc {
public:
    ViewDc()
    {
        window_ = EditingViewWindow();
        dc_ = GetDC(window_);
        if (!dc_ && window_) {
            window_ = nullptr;
            dc_ = GetDC(nullptr);
        }
    }
    ~ViewDc()
    {
        if (dc_)
            ReleaseDC(window_, dc_);
    }
    HDC get() const { return dc_; }

private:
    HWND window_ = nullptr;
    HDC dc_ = nullptr;
};

// Copies the whole of src onto dst, leaving out the pixels of colour key.
void CopyKeyed(WorkSurfacePair& dst, WorkSurfacePair& src, int width, int height, int key)
{
    TransparentBlt(dst.dc, 0, 0, width, height, src.dc, 0, 0, width, height,
                   static_cast<UINT>(key));
}

void FillWhite(WorkSurfacePair& pair, int width, int height)
{
    PatBlt(pair.dc, 0, 0, width, height, WHITENESS);
}

}  // namespace

DecoPictureMaker& DecoRenderPictureMaker()
{
    static DecoPictureMaker maker = MakeDecoPicture;
    return maker;
}

namespace {

// The render's picture, which takes the pair's bitmap; the pair is left
// empty. Null, the pair as it was, when the picture could not be made.
IPicture* TakePicture(WorkSurfacePair& pair)
{
    if (!pair.Ready())
        return nullptr;
    IPicture* picture = nullptr;
    {
        // The bitmap is out of its DC while the picture is made from it.
        FwSelect bitmapOut(pair.dc, pair.dcFirstBitmap);
        picture = DecoRenderPictureMaker()(pair.bitmap);
    }
    if (!picture)
        return nullptr;
    pair.bitmap = nullptr;   // the picture owns it now
    pair.Release();
    return picture;
}

// The pixel size of a picture made from a bitmap (every rendered one, and
// one read back from a file); false for any other.
bool BitmapSize(IPicture* picture, int& width, int& height)
{
    SHORT type = PICTYPE_UNINITIALIZED;
    OLE_HANDLE handle = 0;
    BITMAP info = {};
    if (!picture || FAILED(picture->get_Type(&type)) || type != PICTYPE_BITMAP ||
        FAILED(picture->get_Handle(&handle)) || !handle ||
        !GetObject(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)), sizeof info, &info))
        return false;
    width = info.bmWidth;
    height = info.bmHeight;
    return width > 0 && height > 0;
}

// One half size of the object for a new picture side of `side` pixels: half
// the picture while the object shows its old picture at its own size (or has
// no size yet), else stretched as the handles stretched the old one.
int32_t HalfAfterRender(int32_t half, int oldSide, int side)
{
    if (half <= 0 || oldSide <= 0 || half == oldSide / 2)
        return side / 2;
    const int32_t kept = static_cast<int32_t>(std::lround(static_cast<double>(half) * side / oldSide));
    return kept > 0 ? kept : 1;
}

}  // namespace

// Pair 5 filled with the pattern of frameFill (which = 1) or charFill (0).
static int FillPattern(C3DText& engine, const ObjectRecord& r, int which, int width, int height)
{
    const int kind = which ? r.fill.fillKind : r.patternFill.fillKind;
    if (kind == kFillGradient)
        return engine.FillGradientSurface(r, which, width, height);
    return engine.FillTextureSurface(r, which, width, height);
}

// Pair 5 filled white (the frame pattern of a draft).
static int FillPair5White(C3DText& engine, HDC dc, int width, int height)
{
    if (!C3DText::CreateWorkPair5(engine, dc, width, height))
        return 0;
    FillWhite(engine.pairs[4], width, height);
    return 1;
}

int C3DText::FillUprightFramePattern(const ObjectRecord& r, HDC dc, int width, int height)
{
    // The node engine's pair 1 takes the turn: this engine's pair 1 holds the text.
    WorkSurfacePair* node = NodeEngine().workPairs;
    const int side = static_cast<int>(1.5 * std::max(width, height));
    if (!CNodeSub::CreateWorkPair1(node, dc, side, side))
        return 0;
    if (r.fill.fillKind == kFillGradient) {
        FillWhite(node[0], side, side);
        CNodeSub::GradientFill(r.fill.colours, node[0].dc, r.fill.gradientPattern, 0, 0, side,
                               side);
        if (!DecoKeySafeSurface(node[0]))
            return 0;
    } else {
        if (!FillTextureSurface(r, 1, side, side))
            return 0;
        BitBlt(node[0].dc, 0, 0, side, side, pairs[4].dc, 0, 0, SRCCOPY);
    }
    POINT corners[4] = {{0, 0}, {side - 1, 0}, {side - 1, side - 1}, {0, side - 1}};
    POINT offset = {0, 0};
    int outWidth = 0, outHeight = 0;
    if (!CNodeSub::RotateSurface(node, dc, side, side, outWidth, outHeight, corners, offset,
                                 kDecoKeyWhite, kTwoPi - r.rotation))
        return 0;
    if (!CreateWorkPair5(*this, dc, width, height))
        return 0;
    FillWhite(pairs[4], width, height);
    BitBlt(pairs[4].dc, 0, 0, width, height, node[0].dc, (outWidth - width) / 2,
           (outHeight - height) / 2, SRCCOPY);
    return 1;
}

int C3DText::ComposeFills(const ObjectRecord& r, HDC dc, int width, int height,
                          WorkSurfacePair*& result)
{
    const int charKind = r.patternFill.fillKind;
    const bool charPattern = DecoFillIsPattern(charKind);
    const bool framePattern = DecoFillIsPattern(r.fill.fillKind);
    WorkSurfacePair& text = pairs[0];
    WorkSurfacePair& fill = pairs[4];
    result = &text;

    if (charPattern && framePattern) {
        if (draftRender ? !FillPair5White(*this, dc, width, height)
                        : !FillPattern(*this, r, 1, width, height))
            return 0;
        CopyKeyed(fill, text, width, height, kDecoKeyWhite);
        BitBlt(text.dc, 0, 0, width, height, fill.dc, 0, 0, SRCCOPY);
        if (!FillPattern(*this, r, 0, width, height))
            return 0;
        CopyKeyed(fill, text, width, height, kDecoKeyBlack);
        result = &fill;
        return 1;
    }
    if (charPattern) {
        // Style 0 with a turning character fill gave every character its own.
        if (r.params[kParamDecoTextStyle] == 0 && r.patternFill.rotateWithObject)
            return 1;
        if (!FillPattern(*this, r, 0, width, height))
            return 0;
        CopyKeyed(fill, text, width, height, kDecoKeyBlack);
        result = &fill;
        return 1;
    }
    if (framePattern) {
        int ok;
        if (draftRender)
            ok = FillPair5White(*this, dc, width, height);
        else if (!r.fill.rotateWithObject && r.rotation != 0.0)
            ok = FillUprightFramePattern(r, dc, width, height);
        else
            ok = FillPattern(*this, r, 1, width, height);
        if (!ok)
            return 0;
        CopyKeyed(fill, text, width, height, kDecoKeyWhite);
        if (charKind == kFillNone) {
            // Cut-out text: the characters become holes in the frame pattern.
            FillWhite(text, width, height);
            CopyKeyed(text, fill, width, height, kDecoKeyBlack);
            return 1;
        }
        result = &fill;
        return 1;
    }
    if (charKind != kFillNone)
        return 1;
    if (!FillPair5White(*this, dc, width, height))
        return 0;
    CopyKeyed(fill, text, width, height, kDecoKeyBlack);
    result = &fill;
    return 1;
}

int C3DText::Render(DocumentPools& doc, int objectIndex)
{
    if (!doc.objects || !doc.objectRuntimes || objectIndex < 0 ||
        objectIndex >= kObjectPoolSlots)
        return 0;
    ObjectRecord& r = doc.objects[objectIndex];
    ObjectRuntime& rt = doc.objectRuntimes[objectIndex];
    outlineFaultReported = 0;

    const char* text = r.text;
    if (!text)
        return 0;
    int length = static_cast<int>(std::strlen(text));
    if (r.textLength > 0 && r.textLength < length)
        length = r.textLength;
    int32_t codes[kMaxDecoChars];
    const int count = SplitDecoText(text, length, codes);
    if (count == 0)
        return 0;
    rt.charCount = count;
    std::memcpy(rt.charCodes, codes, sizeof(int32_t) * static_cast<size_t>(count));
    if (count == 1) {
        // One character is never tilted or bent.
        r.params[kParamDecoTilt] = 0;
        r.params[kParamDecoArc] = 0;
    }

    const DecoRenderColours colours = PrepareColours(doc, objectIndex);
    ViewDc view;
    if (!view.get())
        return 0;
    int width = 0, height = 0;
    const int laid = r.params[kParamDecoArc] != 0
                         ? LayoutArc(doc, objectIndex, view.get(), colours, width, height)
                         : LayoutStraight(doc, objectIndex, view.get(), colours, width, height);
    if (!laid)
        return 0;

    const std::string folder = GetWorkFolder();
    if (folder.empty())
        return 0;
    renderFilePath = folder + "\\tmp.bmp";

    WorkSurfacePair* result = nullptr;
    if (!ComposeFills(r, view.get(), width, height, result) || !result->Ready())
        return 0;
    // The picture takes the result surface itself; its file's bytes are made
    // only when it is saved, and the work-folder file only when asked for
    // (WriteRenderFile).
    IPicture* picture = TakePicture(*result);
    // The new picture replaces the old one only once it has been made: a
    // failure leaves the object as it was drawn before.
    if (!picture)
        return 0;
    // The size the handles gave the object outlives the new picture: a turn,
    // a new text or any other change keeps the stretch. A half width of 0
    // asks for the picture's own size (a new object, a new font size).
    int oldWidth = 0, oldHeight = 0;
    const bool sized = r.halfWidth > 0 && BitmapSize(r.picture, oldWidth, oldHeight);
    if (IPicture* old = r.picture)
        old->Release();
    r.picture = picture;
    r.halfWidth = sized ? HalfAfterRender(r.halfWidth, oldWidth, width) : width / 2;
    r.halfHeight = sized ? HalfAfterRender(r.halfHeight, oldHeight, height) : height / 2;
    return 1;
}

int C3DText::WriteRenderFile(const DocumentPools& doc, int objectIndex)
{
    if (!doc.objects || objectIndex < 0 || objectIndex >= kObjectPoolSlots ||
        renderFilePath.empty())
        return 0;
    return WriteDecoPictureFile(doc.objects[objectIndex].picture, renderFilePath);
}

int C3DText::RenderDraft(DocumentPools& doc, int objectIndex)
{
    if (!doc.objects || objectIndex < 0 || objectIndex >= kObjectPoolSlots)
        return 0;
    ObjectRecord& r = doc.objects[objectIndex];
    const int colour = r.frameLineColour;
    const int width = r.frameLineWidth;
    const int style = r.frameLineStyle;
    r.frameLineColour = kDraftOutlineColour;
    r.frameLineWidth = kDraftOutlineWidth;
    r.frameLineStyle = kDraftOutlineStyle;
    draftRender = 1;
    const int result = Render(doc, objectIndex);
    draftRender = 0;
    r.frameLineColour = colour;
    r.frameLineWidth = width;
    r.frameLineStyle = style;
    return result;
}
