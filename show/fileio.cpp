/*
 * Saves pictures as files: the slide as rendered, a picture node's picture, or a BMP file loaded
 * from disk. Each entry point first runs Choose, which shows the save dialog, the JPEG quality
 * dialog and the overwrite and GIF questions. It then draws onto a white, screen-compatible
 * Surface, deselects the Surface's bitmap and hands it to Write. Write sends rows up to kRowBmp32
 * to the program's own BMP writer through a memory DC, and later rows to WriteImage, where the
 * file's extension picks the picture writer and rows from kRowTransparentBmp on make transparent
 * files.
 */
#include "show/fileio.h"
#include "fw/dialog_owner.h"
#include "fw/file_dialog.h"
#include "fw/wait_cursor.h"
#include <commdlg.h>
#include <ole2.h>
#include <olectl.h>
#include <algorithm>
#include <cctype>
#include <vector>
#include "core/app_helpers.h"
#include "core/document_context.h"
#include "core/gifsub.h"
#include "core/picture_extensions.h"
#include "core/picture_helpers.h"
#include "core/picture_io.h"
#include "core/show_message.h"
#include "core/vocabulary.h"
#include "fw/gdi.h"
#include "render/renderer.h"
#include "res/tessaly_ids.h"
#include "show/assuku_dlg.h"
#include "show/bmp_writer.h"

namespace {

const char kSaveTitle[] = "保存するファイルを指定";

// True only for an existing path that is not a directory; a failed lookup counts as absent.
bool FileExists(const std::string& path)
{
    const DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// A bitmap compatible with the screen in a memory DC of its own.
struct Surface : FwBitmapDC {
    // Nothing is filled when the client DC is missing, a size is zero or negative, or the bitmap
    // cannot be made; callers check Ready() before drawing.
    Surface(HWND window, int width, int height)
    {
        FwClientDC screen(window);
        if (screen && width > 0 && height > 0 && Make(screen, CreateCompatibleBitmap(screen, width, height))) {
            RECT r = {0, 0, width, height};
            // Cleared to white, so any pixel the drawing leaves alone is white, the colour later
            // passed as transparent.
            FillRect(Dc(), &r, (HBRUSH)GetStockObject(WHITE_BRUSH));
        }
    }
};

} // namespace

// Example: "C:\a.b\Pic.JPG" gives "jpg". "C:\a.b\pic" gives an empty string, since its only dot
// lies before the last slash. "x." also gives an empty string.
std::string LowerExtension(const std::string& path)
{
    const size_t dot = path.rfind('.');
    const size_t slash = path.find_last_of("\\/");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    std::string e = path.substr(dot + 1);
    for (char& c : e)
        c = (char)std::tolower((unsigned char)c);
    return e;
}

// Example: "Show.v1.tes" gives "Show.v1", and a title without a dot is kept whole. The cut happens
// before line breaks are removed, so a dot after a line break still counts.
std::string SlidePictureName(const std::string& documentTitle)
{
    std::string name = documentTitle;
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.resize(dot);
    std::string out;
    for (char c : name)
        if (c != '\r' && c != '\n')
            out += c;
    return out;
}

bool CFileIO::AskSavePath(const std::string& defaultName, const char* defaultExtension, int firstRow,
                          std::string* path, int* row)
{
    const std::string filter = FwFileDialog::FilterOfParts(PictureSaveFilter);
    char file[MAX_PATH] = {0};
    // A longer default name is cut to MAX_PATH - 1 characters and NUL-terminated.
    lstrcpynA(file, defaultName.c_str(), MAX_PATH);
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = FwDialogOwner(owner);
    ofn.lpstrFilter = filter.c_str();
    // The filter index is 1-based, like the SaveFormatRow numbers. On return it holds the row the
    // user picked.
    ofn.nFilterIndex = (DWORD)firstRow;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrTitle = kSaveTitle;
    ofn.lpstrDefExt = defaultExtension;
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    if (!FwFileDialog::Run(FwFileDialog::kSave, ofn))
        return false;
    *path = file;
    *row = (int)ofn.nFilterIndex;
    return true;
}

bool CFileIO::AskQuality(int* quality)
{
    CAssukuDlg dialog(owner);
    if (dialog.DoModal() != IDOK)
        return false;
    *quality = dialog.quality;
    return true;
}

bool CFileIO::Choose(const std::string& defaultName, const char* defaultExtension, int firstRow, bool gifQuestion,
                     Choice* choice)
{
    // The steps run in this order: path, row range, JPEG quality, overwrite, then the GIF colour
    // question. Any cancel or "no" returns false and leaves choice partly filled.
    if (!AskSavePath(defaultName, defaultExtension, firstRow, &choice->path, &choice->row))
        return false;
    if (choice->row < kRowBmp1 || choice->row > kRowTransparentTiff)
        return false;
    choice->extension = LowerExtension(choice->path);
    // Every row except JPEG keeps quality 100.
    choice->quality = 100;
    if (choice->row == kRowJpeg && !AskQuality(&choice->quality))
        return false;
    if (FileExists(choice->path) &&
        ShowMessage(kMsgOverwrite, owner, std::string(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    // Only SavePictureObject asks this question, and only for a node with a transparent colour.
    if (gifQuestion && choice->extension == "gif" &&
        ShowMessage(kMsgGifColours, owner, std::string(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    return true;
}

int CFileIO::Write(HBITMAP bitmap, int width, int height, const Choice& choice, COLORREF transparentColour)
{
    // Rows 1 to 8 are BMP files, read through a memory DC compatible with the owner's screen;
    // without that DC the out-of-memory message is shown.
    if (choice.row <= kRowBmp32) {
        FwClientDC screen(owner);
        FwCreatedDC dc(screen ? CreateCompatibleDC(screen) : nullptr);
        if (!dc) {
            ShowMessage(kMsgNoMemory, owner, std::string(), MB_OK | MB_ICONERROR);
            return 0;
        }
        return WriteBmp(bitmap, dc, choice.path, choice.row);
    }
    // Rows 13 to 16 pass transparent. askWhere 1 offers to open the file's folder after saving.
    return WriteImage(bitmap, width, height, choice.path, choice.extension, choice.row >= kRowTransparentBmp,
                      choice.quality, 1, transparentColour);
}

int CFileIO::WriteImage(HBITMAP bitmap, int width, int height, const std::string& path,
                        const std::string& extension, int transparent, int quality, int askWhere,
                        COLORREF transparentColour)
{
    // The extension names the picture type; the picture writers say whether
    // they can write it. A name that is no picture file's would save nothing.
    const std::string type = PictureTypeOfExtension(extension);
    if (type.empty() || !HasWriter(type)) {
        // Example: an unknown extension "xyz" is shown as "*.xyz"; an empty one as "*.?".
        ShowMessage(kMsgNoEncoder, owner, "*." + (extension.empty() ? std::string("?") : extension) + "\n",
                    MB_OK | MB_ICONERROR);
        return 0;
    }
    // One message for a failure: the writers report what they could not
    // make (the BMP writer every failure of its own), a file not written is
    // reported here.
    ImageSaveResult saved;
    {
        FwWaitCursor wait;
        // A transparent BMP goes to the program's own 32-bit writer. Other transparent types
        // except GIF go to SaveTransparentImage. GIF and every opaque type go to SaveImageFile,
        // and GIF transparency is marked in the written file afterwards.
        if (transparent && type == "bmp")
            saved = WriteTransparentBmp(path, bitmap, width, height, transparentColour) ? kImageSaved : kImageNotMade;
        else if (transparent && type != "gif")
            saved = SaveTransparentImage(bitmap, height, width, path, type, (int)transparentColour, 0);
        else
            saved = SaveImageFile(width, bitmap, path, height, type, quality, 0);
    }
    // Only kImageNotWritten gets this message; kImageNotMade has already had the writer's own.
    if (saved == kImageNotWritten)
        ShowMessage(kMsgBitmapSaveFailed, owner, std::string(), MB_OK | MB_ICONERROR);
    if (saved != kImageSaved)
        return 0;
    // The GIF was written opaque; here the palette index of transparentColour is marked in the
    // saved file.
    if (transparent && type == "gif") {
        CGIFSub gif;
        gif.SetTransparentIndex(path.c_str(), (int)transparentColour);
    }
    if (askWhere && ShowMessage(kMsgSaved, owner, std::string(), MB_YESNO | MB_ICONQUESTION) == IDYES)
        OpenFolderInExplorer(path);
    return 1;
}

int CFileIO::WriteBmp(HBITMAP bitmap, HDC dc, const std::string& path, int row)
{
    DWORD compression = BI_RGB;
    int bitCount = 0;
    // A row outside 1..8 returns 0 without any message.
    if (!BmpFormatOfRow(row, &compression, &bitCount))
        return 0;
    // WriteBmpFile has already shown its failure message, so none is added here.
    if (!WriteBmpFile(path, compression, dc, bitmap, bitCount))
        return 0;
    if (ShowMessage(kMsgSaved, owner, std::string(), MB_YESNO | MB_ICONQUESTION) == IDYES)
        OpenFolderInExplorer(path);
    return 1;
}

int CFileIO::SaveSlideImage(DocumentPools& doc, const std::string& documentTitle)
{
    const DocumentHeader& h = doc.header;
    Choice choice;
    // The slide's name is the default file name, with "gif" as the default extension and the JPEG
    // row selected first. No GIF question is asked.
    if (!Choose(SlidePictureName(documentTitle), "gif", kRowJpeg, false, &choice))
        return 0;
    float zoom = h.zoom;
    // At a zoom other than 1, yes keeps the view's zoom, no renders at 100 % and cancel stops.
    if (zoom != 1.0f) {
        const int answer = ShowMessage(kMsgKeepZoom, owner, std::string(), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return 0;
        if (answer == IDNO)
            zoom = 1.0f;
    }
    // Example: a 640 by 480 slide at zoom 1.5 gives 960 by 720. The cast truncates, so 640 at zoom
    // 0.333 gives 213.
    const int width = zoom == 1.0f ? h.slideWidth : (int)(h.slideWidth * zoom);
    const int height = zoom == 1.0f ? h.slideHeight : (int)(h.slideHeight * zoom);
    Surface surface(owner, width, height);
    if (!surface.Ready()) {
        ShowMessage(kMsgNoMemory, owner, std::string(), MB_OK | MB_ICONERROR);
        return 0;
    }
    // On transparent rows the background and border are drawn white, which is the colour Write is
    // told to make transparent.
    const bool onWhite = choice.row >= kRowTransparentBmp;
    // Text layouts are dropped before and after this output render, so the render and the later
    // view drawing each lay out their text afresh.
    InvalidateTextLayout(-1);
    RenderContext rc = SlideContext(doc, kRenderModeOutput, surface.Dc());
    rc.zoom = zoom;
    if (onWhite) {
        rc.backgroundColour = 0xFFFFFF;
        rc.borderColour = 0xFFFFFF;
    }
    RenderSlide(rc);
    // Makes batched GDI drawing finish before the bitmap's bits are read.
    GdiFlush();
    InvalidateTextLayout(-1);
    // The bitmap must not be selected while it is read.
    surface.Deselect();
    // Rendered on white, white is what becomes transparent.
    return Write(surface.Bitmap(), width, height, choice, 0xFFFFFF);
}

int CFileIO::SavePictureObject(const DocumentPools& doc, int index)
{
    // The index is checked against objectCount; only kind-1 nodes that hold an IPicture are saved.
    if (!doc.objects || index < 0 || index >= doc.header.objectCount)
        return 0;
    const ObjectRecord& r = doc.objects[index];
    IPicture* picture = r.picture;
    if (r.kind != 1 || !picture)
        return 0;
    const int transparentColour = r.transparentColour;
    // -1 means the node has no transparent colour. With one, the dialog starts on the transparent
    // PNG row with ".png" and asks the GIF question.
    const bool hasTransparent = transparentColour != -1;
    Choice choice;
    if (!Choose("無題", hasTransparent ? "png" : "jpeg", hasTransparent ? kRowTransparentPng : kRowJpeg,
                hasTransparent, &choice))
        return 0;
    OLE_XSIZE_HIMETRIC hw = 0;
    OLE_YSIZE_HIMETRIC hh = 0;
    picture->get_Width(&hw);
    picture->get_Height(&hh);
    int width = 0, height = 0;
    if (FwClientDC screen{owner}) {
        // HIMETRIC units are hundredths of a millimetre, 2540 to the inch. Example: 5080 at 96 dpi
        // gives 192 pixels. Without a screen DC both sizes stay 0 and the Surface is not ready.
        width = MulDiv(hw, GetDeviceCaps(screen, LOGPIXELSX), 2540);
        height = MulDiv(hh, GetDeviceCaps(screen, LOGPIXELSY), 2540);
    }
    // A picture kept as its bytes alone is saved as its placeholder at no
    // more than the node's size on the slide, whatever its header claims.
    const auto shown = [](int32_t half, int32_t slide) {
        // Twice the half size, capped at the slide's size and computed in 64 bits so the doubling
        // cannot overflow. Example: half 400 on a 640-wide slide gives 640.
        return (int)std::min<long long>(2LL * half, slide);
    };
    HoldPlaceholderToShown(picture, shown(r.halfWidth, doc.header.slideWidth),
                           shown(r.halfHeight, doc.header.slideHeight), width, height);
    // A surface of its own, cleared to white: what the picture leaves
    // transparent shows white, never pixels of an earlier drawing.
    Surface surface(owner, width, height);
    if (!surface.Ready())
        return 0;
    // The source rectangle starts at hh with height -hh: HIMETRIC y runs upward, so this draws the
    // picture upright.
    if (FAILED(picture->Render(surface.Dc(), 0, 0, width, height, 0, hh, hw, -hh, nullptr)))
        return 0;
    GdiFlush();
    // The bitmap must not be selected while it is read.
    surface.Deselect();
    // The node's own transparent colour is what its transparent file leaves
    // out; without one, the white around the picture.
    const COLORREF clear = hasTransparent ? (COLORREF)transparentColour : 0xFFFFFF;
    if (!Write(surface.Bitmap(), width, height, choice, clear))
        return 0;
    // A GIF keeps the node's transparency in any row: the palette entry
    // nearest its transparent colour is marked, as the question before
    // promised.
    if (hasTransparent && choice.extension == "gif") {
        CGIFSub gif;
        gif.SetTransparentIndex(choice.path.c_str(), transparentColour);
    }
    return 1;
}

int CFileIO::SavePictureFile(const std::string& sourcePath, const std::string& defaultName)
{
    Choice choice;
    if (!Choose(defaultName, "jpeg", kRowJpeg, false, &choice))
        return 0;
    FwBitmap bitmap(
        (HBITMAP)LoadImageA(nullptr, sourcePath.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!bitmap)
        return 0;
    BITMAP info = {};
    GetObjectA(bitmap, sizeof(info), &info);
    // The width and height come from the loaded bitmap itself; 0xFFFFFF is the transparent colour
    // on transparent rows.
    return Write(bitmap, info.bmWidth, info.bmHeight, choice, 0xFFFFFF);
}
