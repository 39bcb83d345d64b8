// The editing view's OLE drop target.
#include "editor/drop_target.h"
#include "core/app_helpers.h"
#include "core/doc_messages.h"
#include "core/message_ids.h"
#include "core/picture_check.h"
#include "fw/com_object.h"
#include "core/picture_helpers.h"
#include "core/show_message.h"
#include "core/undo.h"
#include "core/work_folder.h"
#include "editor/add_object.h"
#include "editor/app.h"
#include "editor/delete_and_cycle.h"
#include "editor/drop_decoding.h"
#include "editor/m30715view.h"
#include "editor/object_clipboard.h"
#include "editor/object_insertion.h"
#include "editor/object_link.h"
#include "editor/property_bridge.h"
#include "editor/selection.h"
#include "editor/view_drop_files.h"
#include "fw/gdi.h"
#include <urlmon.h>
#include <cctype>
#include <cstring>
#include <new>
#include <vector>

namespace {

// This format is asked for by its fixed number rather than registered. Only DropEffectFor looks at
// it, answering with a copy effect.
const CLIPFORMAT kShapeButtonFormat = 12;

// The format is registered on the first call, and the same number is returned after that.
CLIPFORMAT HtmlFormat()
{
    static const CLIPFORMAT f = (CLIPFORMAT)RegisterClipboardFormatA("HTML Format");
    return f;
}

// Registered once, like HtmlFormat.
CLIPFORMAT UrlFormat()
{
    static const CLIPFORMAT f = (CLIPFORMAT)RegisterClipboardFormatA("UniformResourceLocator");
    return f;
}

bool Offers(IDataObject* data, CLIPFORMAT format)
{
    // Only global-memory data is asked for, and a null data object offers nothing.
    FORMATETC fe = {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    return data && data->QueryGetData(&fe) == S_OK;
}

// The bytes of a global-memory format, never more than the block holds.
bool ReadFormat(IDataObject* data, CLIPFORMAT format, std::vector<char>& out)
{
    // out is emptied first, so a failed read leaves no stale bytes for the caller.
    out.clear();
    FORMATETC fe = {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium = {};
    if (!data || data->GetData(&fe, &medium) != S_OK)
        return false;
    bool ok = false;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) {
        // GlobalSize can exceed the data put in the block, so the copy may end in padding; this is
        // why TextOf stops at the first zero.
        const SIZE_T size = GlobalSize(medium.hGlobal);
        if (const char* p = static_cast<const char*>(GlobalLock(medium.hGlobal))) {
            out.assign(p, p + size);
            GlobalUnlock(medium.hGlobal);
            ok = true;
        }
    }
    // The medium is released on every path once GetData has succeeded.
    ReleaseStgMedium(&medium);
    return ok;
}

std::string TextOf(const std::vector<char>& bytes)
{
    // Stops at the first zero or at the end of the bytes, so text with no terminator is still
    // bounded.
    return std::string(bytes.data(), strnlen(bytes.data(), bytes.size()));
}

void InsertPictureFromUrl(CM30715View* view, const std::string& url, const std::string& type)
{
    const std::string path = DownloadUrlToWorkFile(view->Handle(), url, type);
    // DownloadUrlToWorkFile has already told the user of a failure, so nothing more is done here.
    if (path.empty())
        return;
    POINT cursor;
    // The position used is the cursor's current one, turned into client and then scrolled
    // coordinates, not dropPoint.
    GetCursorPos(&cursor);
    ScreenToClient(view->Handle(), &cursor);
    const POINT p = view->ScrolledPoint(cursor);
    const int hit = FindImageObjectAt(p.x, p.y);
    // Over an existing image object, the download replaces its picture; anywhere else, a new
    // picture node is made.
    if (hit < 0) {
        int width = 0, height = 0, transparent = -1;
        IPicture* picture = LoadPictureByType(path, type, &width, &height, &transparent);
        if (!picture)
            return;
        // The undo snapshot is taken only after the picture has loaded.
        TakeUndoSnapshot();
        ClearSelection(view);
        NewObjectParams n;
        n.view = view;
        n.kind = kObjectKindNode;
        n.type = kNodeTypePicture;
        n.picture = picture;
        n.transparentColour = transparent;
        n.width = width;
        n.height = height;
        n.select = 1;
        // Scrolled pixels divided by zoom give slide units: x 300 at zoom 1.5 centres the node at
        // 200.
        n.centreX = (int)(p.x / Doc().header.zoom);
        n.centreY = (int)(p.y / Doc().header.zoom);
        // The object count before adding is the index the link is then set on.
        const int index = Doc().header.objectCount;
        if (!AddObject(n)) {
            // The picture is released here only when no object was made with it.
            picture->Release();
            return;
        }
        SetObjectLink(index, url);
        return;
    }
    ReplaceDroppedPicture(view, hit, path, type, url);
}

void InsertDroppedBitmap(CM30715View* view, const std::vector<char>& dib, const std::string& url)
{
    FwBitmap bitmap(drop::DibToBitmap(dib.data(), dib.size()));
    if (!bitmap)
        return;
    BITMAP info;
    // The saved size is read from the bitmap that DibToBitmap made.
    GetObject(bitmap, sizeof info, &info);
    const std::string folder = GetWorkFolder();
    const std::string path = folder + "\\tmp.jpeg";
    const bool saved =
        !folder.empty() && SaveBitmapAsImageFile(info.bmWidth, bitmap, path, info.bmHeight, "jpeg", 100, 0);
    // The GDI bitmap is let go before the saved file is inserted with the drop's source URL.
    bitmap.Reset();
    if (!saved)
        return;
    theApp.InsertMode = 0;
    InsertPictureFile(view, path, "jpeg", url);
}

// The dropped file list read within the block it came in.
std::vector<std::string> DroppedFileNames(IDataObject* data)
{
    std::vector<char> bytes;
    if (!ReadFormat(data, CF_HDROP, bytes))
        return std::vector<std::string>();
    return drop::DroppedFileNames(bytes.data(), bytes.size());
}

// The dropped text in Shift-JIS: Unicode text when offered (so that kana
// are never taken for Shift-JIS bytes), else the plain text, read as UTF-8
// when it is not Shift-JIS.
bool DroppedText(IDataObject* data, std::string& text)
{
    std::vector<char> bytes;
    if (Offers(data, CF_UNICODETEXT) && ReadFormat(data, CF_UNICODETEXT, bytes)) {
        // Reads bytes.size() / 2 UTF-16 units; the conversion stops at the first zero unit in any
        // case.
        text = drop::Utf16ToShiftJis(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2);
        return true;
    }
    if (Offers(data, CF_TEXT) && ReadFormat(data, CF_TEXT, bytes)) {
        text = TextOf(bytes);
        // Text that is whole, well-formed UTF-8 is taken as such even where
        // its bytes would also pass for Shift-JIS.
        const bool utf8 = drop::IsUtf8(text) &&
                          MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), (int)text.size(),
                                              nullptr, 0) > 0;
        // Pure ASCII fails the UTF-8 test and passes as Shift-JIS, so it is kept as it is. Text
        // that is neither UTF-8 nor Shift-JIS is still run through the UTF-8 decoder.
        if (utf8 || drop::ShiftJisScore(text.data(), text.size()) < 0)
            text = drop::Utf8ToShiftJis(text);
        return true;
    }
    return false;
}

}  // namespace

std::string DownloadUrlToWorkFile(HWND owner, const std::string& url, const std::string& type)
{
    const std::string folder = GetWorkFolder();
    if (folder.empty())
        return std::string();
    // The type, lower-cased, becomes the file's extension, so "JPEG" gives tmp.jpeg.
    std::string lower = type;
    for (char& c : lower)
        c = (char)std::tolower((unsigned char)c);
    const std::string path = folder + "\\tmp." + lower;
    // Any earlier download is removed first, so a failed download cannot leave an old file behind
    // to be checked.
    DeleteFileA(path.c_str());
    bool ok = SUCCEEDED(URLDownloadToFileA(nullptr, url.c_str(), path.c_str(), 0, nullptr));
    if (ok) {
        // What arrived must be a picture whose header agrees with its size,
        // not an error page or anything else the server chose to send.
        std::vector<unsigned char> bytes;
        if (FILE* f = fopen(path.c_str(), "rb")) {
            unsigned char chunk[65536];
            size_t n;
            // Reading stops once 256 MiB have been gathered; the last chunk may take the total a
            // little past that.
            while ((n = fread(chunk, 1, sizeof chunk, f)) > 0 && bytes.size() < (256u << 20))
                bytes.insert(bytes.end(), chunk, chunk + n);
            fclose(f);
        }
        // An empty or unreadable file counts as no picture.
        ok = IdentifyPicture(bytes.data(), bytes.size()) != PictureFormat::Unknown;
    }
    if (!ok) {
        DeleteFileA(path.c_str());
        // Every failure deletes the file and tells the user, and the caller gets an empty path.
        ShowMessage(kMsgDownloadFailed, owner, std::string(), MB_ICONINFORMATION);
        return std::string();
    }
    return path;
}

DWORD DropEffectFor(IDataObject* data)
{
    // URLs and text are tested first, so data that offers both text and files is reported as a
    // move.
    if (Offers(data, UrlFormat()) || Offers(data, CF_TEXT) || Offers(data, CF_UNICODETEXT))
        return DROPEFFECT_MOVE;
    if (Offers(data, kShapeButtonFormat) || Offers(data, CF_HDROP) || Offers(data, CF_DIB))
        return DROPEFFECT_COPY;
    return DROPEFFECT_NONE;
}

DWORD HandleDrop(CM30715View* view, IDataObject* data, POINT client)
{
    // Nothing is taken while a video preview is active.
    if (!view || !data || view->videoPreview.active)
        return DROPEFFECT_NONE;
    const DWORD effect = DropEffectFor(data);
    // dropPoint is kept on the view, in scrolled coordinates, for the file insertion and for
    // SetLinkFromDrop.
    view->dropPoint = view->ScrolledPoint(client);
    std::string url;
    std::vector<char> bytes;
    // The page's SourceURL, when there is one, becomes the link passed on with a dropped bitmap,
    // files or pasted text. A URL format read below overrides it.
    if (Offers(data, HtmlFormat()) && ReadFormat(data, HtmlFormat(), bytes)) {
        url = drop::HtmlSourceUrl(bytes.data(), bytes.size());
        // For a file: URL, the name between the last backslash and the last dot is tested for
        // UTF-8; when it passes, the whole URL is converted to Shift-JIS.
        if (url.compare(0, 5, "file:") == 0) {
            const size_t slash = url.rfind('\\'), dot = url.rfind('.');
            if (slash != std::string::npos && dot != std::string::npos && dot > slash &&
                drop::IsUtf8(url.substr(slash + 1, dot - slash - 1)))
                url = drop::Utf8ToShiftJis(url);
        }
    }
    if (Offers(data, UrlFormat()) && ReadFormat(data, UrlFormat(), bytes)) {
        url = TextOf(bytes);
        // The URL is recorded in dropFileGuard here, as it is for file drops below.
        view->dropFileGuard = url;
        std::string picture = url;
        const std::string type = drop::DetectUrlPictureType(picture);
        // A picture URL is downloaded and inserted, and the drop ends there whether or not that
        // worked. An address still holding '%' is decoded once more first, and a decode that fails
        // skips the insert.
        if (!type.empty()) {
            if (picture.find('%') != std::string::npos)
                picture = drop::PercentDecode(picture);
            if (!picture.empty()) {
                HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
                InsertPictureFromUrl(view, picture, type);
                SetCursor(old);
            }
            return effect;
        }
    }
    // A dropped bitmap does not end the handling, so a drop that also offers files or text goes on
    // to those.
    if (Offers(data, CF_DIB) && ReadFormat(data, CF_DIB, bytes))
        InsertDroppedBitmap(view, bytes, url);
    if (Offers(data, CF_HDROP)) {
        // The files are inserted here; the file-drop message that may follow
        // the same drop is passed over.
        const std::vector<std::string> names = DroppedFileNames(data);
        InsertDroppedFiles(view, names, view->dropPoint);
        // A drop with no URL records "files", so the guard is never empty after a file drop.
        view->dropFileGuard = url.empty() ? std::string("files") : url;
        return effect;
    }
    std::string text;
    if (DroppedText(data, text)) {
        std::string lower = text.substr(0, 4);
        for (char& c : lower)
            c = (char)std::tolower((unsigned char)c);
        // Text that starts with "http", in any case, goes first to SetLinkFromDrop. When no node
        // under the drop point takes it, it is pasted like any other text.
        if (lower == "http" && SetLinkFromDrop(view, text))
            return effect;
        if (text.empty())
            return effect;
        // The text is pasted by way of the clipboard, with the source URL passed along.
        SetClipboardText(text, false);
        PasteText(view, url);
    }
    return effect;
}

// ---- the COM object --------------------------------------------------------

namespace {

class ViewDropTarget final : public FwComObject<IDropTarget> {
public:
    explicit ViewDropTarget(CM30715View* view) : view_(view) {}
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override
    {
        try {
            // The effect is worked out once on entry and kept in effect_ for DragOver and the
            // answer below.
            effect_ = DropEffectFor(data);
        } catch (const std::bad_alloc&) {
            effect_ = DROPEFFECT_NONE;   // told if it is dropped
        }
        *effect = effect_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override
    {
        // DragEnter told the effect of this data; it does not change on the way.
        *effect = effect_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL point, DWORD* effect) override
    {
        // OLE gives the drop point in screen coordinates.
        POINT client = {point.x, point.y};
        ScreenToClient(view_->Handle(), &client);
        // Nothing leaves a method of the system's: a drop that memory cannot
        // be had for is told here.
        try {
            *effect = HandleDrop(view_, data, client);
        } catch (const std::bad_alloc&) {
            *effect = DROPEFFECT_NONE;
            TellNoMemory(view_->Handle());
        }
        return S_OK;
    }

private:
    // Answers IID_IDropTarget.
    bool Answers(REFIID iid) const override { return IsEqualIID(iid, IID_IDropTarget) != FALSE; }
    CM30715View* view_;
    DWORD effect_ = DROPEFFECT_NONE;
};

}  // namespace

bool RegisterViewDropTarget(CM30715View* view)
{
    if (!view || !view->Handle())
        return false;
    ViewDropTarget* target = new ViewDropTarget(view);
    const HRESULT hr = RegisterDragDrop(view->Handle(), target);
    target->Release();   // the registration holds it
    return SUCCEEDED(hr);
}

void RevokeViewDropTarget(CM30715View* view)
{
    // Revoking releases the reference that the registration held.
    if (view && view->Handle())
        RevokeDragDrop(view->Handle());
}
