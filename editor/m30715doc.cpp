#include "editor/m30715doc.h"
#include "editor/m30715view.h"
#include "editor/app.h"
#include "core/picture_budget.h"
#include "core/app_helpers.h"
#include "core/doc_cabinet.h"
#include "core/doc_messages.h"
#include "core/doc_stream.h"
#include "core/memory_shortage.h"
#include "core/reset_document.h"
#include "core/undo.h"
#include "fw/sjis.h"
#include "core/work_folder.h"
#include "plus/clip_art.h"
#include "fw/app.h"
#include "fw/doc_template.h"
#include <cstdio>
#include <new>

namespace {

HWND MainWindow()
{
    return FwApp::Current() ? FwApp::Current()->MainWindow() : nullptr;
}

int ProfileInt(const char* section, const char* entry, int defaultValue)
{
    return FwApp::Current() ? FwApp::Current()->GetProfileInt(section, entry, defaultValue) : defaultValue;
}

void DeleteQuietly(const std::string& path)
{
    if (!path.empty())
        DeleteFileA(path.c_str());   // errors ignored
}

} // namespace

bool HasDocumentExtension(const std::string& path)
{
    if (path.size() < 3)
        return false;
    std::string tail = path.substr(path.size() - 3);
    for (char& c : tail)
        if (c >= 'a' && c <= 'z')
            c = (char)(c - 'a' + 'A');
    return tail == "TLY";
}

bool SplitDocumentPath(const std::string& path, std::string& folder, std::string& name)
{
    size_t slash = sjis::FindLastChar(path, '\\');
    if (slash == sjis::npos)
        return false;
    folder = path.substr(0, slash + 1);
    name = path.substr(slash + 1);
    return true;
}

std::string BackupPathOf(const std::string& path)
{
    size_t dot = sjis::FindLastChar(path, '.');
    if (dot == sjis::npos)
        return std::string();
    return path.substr(0, dot) + "(back)." + "V2A";
}

int ResetEditedDocument(CM30715View* view)
{
    const int ok = ResetDocument();
    if (ok && Doc().plusObjects)
        ImportBuiltInPlusObjects(view ? view->Handle() : nullptr);
    if (theApp.pageView)
        UpdateStatusBar(true);
    return ok;
}

BOOL CM30715Doc::OnNewDocument()
{
    if (!FwDocument::OnNewDocument())
        return FALSE;
    if (!ResetEditedDocument(theApp.view))
        return FALSE;
    if (theApp.view)
        theApp.view->ResetForNewDocument();
    return TRUE;
}

BOOL CM30715Doc::OnOpenDocument(const char* pathText)
{
    std::string path = pathText ? pathText : "";
    // 1. Only documents; anything else is left alone without a word.
    if (!HasDocumentExtension(path))
        return FALSE;
    // 2-3. The file must be there and be a file.
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DocMessage(kMsgNotFound, path + "\n", MB_OK | MB_ICONSTOP, MainWindow());
        return FALSE;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        DocMessage(kMsgFolder, "", MB_OK | MB_ICONSTOP, MainWindow());
        return FALSE;
    }
    // 4-5.
    std::string folder, name;
    if (!SplitDocumentPath(path, folder, name))
        return FALSE;
    std::string work = GetWorkFolder();
    if (work.empty())
        return FALSE;

    // 6. Keep the present document aside, then release it. A failure from
    // here puts the kept document back as it was, with its path, title and
    // modified mark. Only when it could not be kept does a failure leave an
    // empty document that belongs to no file, so that a later save cannot
    // write it over the file that failed to open.
    std::string kept = MakeSnapshot();
    Doc().ReleasePictures();
    if (Doc().header.objectCount > 0 || !Doc().PoolsReady()) {
        Doc().FreeTexts();
        Doc().AllocatePools();
    }
    auto fail = [this, &kept]() -> BOOL {
        bool restored = !kept.empty() && ReadSnapshotFile(kept);
        if (!kept.empty())
            DeleteFileA(kept.c_str());
        if (restored) {
            bool modified = IsModified();
            RefreshViewAndThumbnails(theApp.view);
            SetModifiedFlag(modified);
            return FALSE;
        }
        ResetEditedDocument(theApp.view);
        ClearPathName();
        SetTitle(GetTemplate() ? GetTemplate()->UntitledName() : std::string());
        SetModifiedFlag(false);
        return FALSE;
    };
    if (!Doc().PoolsReady())
        return fail();

    // 7. Unpack.
    CShoriDlg dlg(MainWindow());
    dlg.job.mode = 0;
    dlg.job.cabinetFolder = folder;
    dlg.job.cabinetName = name;
    dlg.job.destinationFolder = work + "\\";
    if (lstrcmpiA(folder.c_str(), dlg.job.destinationFolder.c_str()) == 0) {
        // A document kept in the work folder is unpacked beside it, not over it.
        std::string aside = GetWorkFolder("Unpack");
        if (aside.empty())
            return fail();
        dlg.job.destinationFolder = aside + "\\";
    }
    if (dlg.DoModal() != IDOK)
        return fail();
    theApp.unpackedMemberName = dlg.job.unpackedMember;

    // 8-10. Read the stream, then remove it.
    std::string member = dlg.job.destinationFolder + theApp.unpackedMemberName;
    FILE* f = std::fopen(member.c_str(), "rb");
    if (!f) {
        DeleteQuietly(member);
        DocMessage(kMsgOpenFailed, path + "\n", MB_OK | MB_ICONSTOP, MainWindow());
        return fail();
    }
    UndecodedPictureReport report(MainWindow());
    int ok = ReadDocumentStream(f);
    std::fclose(f);
    DeleteQuietly(member);
    if (!ok) {
        // Neither the pictures of the file that failed nor those of the
        // document put back are news to the user: the failure alone is told.
        report.Dismiss();
        Doc().AllocatePools();
        return fail();
    }
    if (!kept.empty())
        DeleteFileA(kept.c_str());
    return TRUE;
}

namespace {

// The files a save makes on its way: the stream in the work folder and the
// new file beside the document, removed on every path, before the user is
// told of a failure (the new file is gone from its own name once it has
// taken the document's place).
struct SaveLeftovers {
    std::string stream, cabinet;
    ~SaveLeftovers() { Remove(); }
    void Remove()
    {
        DeleteQuietly(cabinet);
        DeleteQuietly(stream);
        cabinet.clear();
        stream.clear();
    }
};

// Steps 2 to 7 of a save: the stream written, the previous file kept as the
// backup, the new file packed and put in the document's place (`placed`).
// False after the failure's message.
bool WriteDocumentFile(const std::string& path, SaveLeftovers& made, bool& placed)
{
    // 2-3.
    std::string folder, name;
    if (!SplitDocumentPath(path, folder, name))
        return false;
    std::string work = GetWorkFolder();
    if (work.empty())
        return false;

    // 4-5. The stream in the work folder; every write must succeed. A
    // document kept in the work folder itself gets its stream under another
    // name, so that the two never share a file.
    made.stream = work + "\\" + name;
    if (lstrcmpiA(made.stream.c_str(), path.c_str()) == 0) {
        char unique[MAX_PATH];
        if (!GetTempFileNameA(work.c_str(), "V2S", 0, unique)) {
            const std::string named = made.stream;
            made.stream.clear();
            DocMessage(kMsgOpenFailed, named + "\n", MB_OK | MB_ICONSTOP, MainWindow());
            return false;
        }
        made.stream = unique;
    }
    FILE* f = std::fopen(made.stream.c_str(), "wb");
    if (!f) {
        const std::string named = made.stream;
        made.Remove();
        DocMessage(kMsgOpenFailed, named + "\n", MB_OK | MB_ICONSTOP, MainWindow());
        return false;
    }
    // Memory the stream's pictures or buffers could not have is told as such.
    MemoryShortageWatch shortage;
    int written = WriteDocumentStream(f);
    if (std::fclose(f) != 0)
        written = 0;
    if (!written) {
        const std::string named = made.stream;
        made.Remove();
        if (shortage.Seen())
            TellNoMemory(MainWindow());
        else
            DocMessage(kMsgPackFailed, named + "\n", MB_OK | MB_ICONINFORMATION, MainWindow());
        return false;
    }

    // 6. Keep a copy of the previous file. The previous file itself stays
    // until the new one is complete.
    bool exists = GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    if (exists && ProfileInt("SYS", "MakeBackup", 1) == 1) {
        std::string backup = BackupPathOf(path);
        if (backup.empty() || !CopyFileA(path.c_str(), backup.c_str(), FALSE)) {
            made.Remove();
            DocMessage(kMsgBackupFailed, "", MB_OK | MB_ICONSTOP, MainWindow());
            return false;
        }
    }

    // 7. Pack into a new file beside the document.
    char temp[MAX_PATH];
    if (folder.size() >= MAX_PATH - 14 || !GetTempFileNameA(folder.c_str(), "tly", 0, temp)) {
        made.Remove();
        DocMessage(kMsgPackFailed, "", MB_OK | MB_ICONINFORMATION, MainWindow());
        return false;
    }
    made.cabinet = temp;
    std::string tempFolder, tempName;
    SplitDocumentPath(made.cabinet, tempFolder, tempName);
    CShoriDlg dlg(MainWindow());
    dlg.job.mode = 1;
    dlg.job.sourceFile = made.stream;
    dlg.job.memberName = name;
    dlg.job.cabinetFolder = folder;
    dlg.job.cabinetName = tempName;
    if (dlg.DoModal() != IDOK)
        return false;
    // Only now does the new file take the document's place.
    if (!MoveFileExA(made.cabinet.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        made.Remove();
        DocMessage(kMsgPackFailed, "", MB_OK | MB_ICONINFORMATION, MainWindow());
        return false;
    }
    placed = true;
    return true;
}

}  // namespace

BOOL CM30715Doc::OnSaveDocument(const char* pathText)
{
    // 1. The view's scroll position goes with the document.
    if (theApp.view) {
        const POINT scroll = theApp.view->GetScrollPosition();
        Doc().header.scrollX = scroll.x;
        Doc().header.scrollY = scroll.y;
    }
    // 2-7. Memory that cannot be had on the way is told, and the document's
    // file is left as it was: the files made for it are removed.
    SaveLeftovers made;
    bool placed = false;
    try {
        const std::string path = pathText ? pathText : "";
        if (!WriteDocumentFile(path, made, placed))
            return FALSE;
        // 8-9. (The stream goes with the leftovers.)
        if (FwApp::Current())
            FwApp::Current()->WriteProfileString("Last", "FilePath", path);
    } catch (const std::bad_alloc&) {
        if (!placed) {
            made.Remove();
            TellNoMemory(MainWindow());
            return FALSE;
        }
    }
    SetModifiedFlag(false);
    return TRUE;
}
