#include "core/doc_cabinet.h"
#include "fw/dialog_owner.h"
#include "core/block_shelf.h"
#include "core/cabinet_check.h"
#include "core/doc_messages.h"
#include "core/memory_shortage.h"
#include <commctrl.h>
#include <fci.h>
#include <fdi.h>
#include <fcntl.h>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Names the system takes for devices in every folder ("NUL", "com1.tly" ...):
// the part before the first "." without trailing blanks, in any case.
bool IsDeviceName(const std::string& name)
{
    std::string base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    for (char& c : base)
        if (c >= 'a' && c <= 'z')
            c = (char)(c - 'a' + 'A');
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};
    for (const char* device : kDevices)
        if (base == device)
            return true;
    return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
           base[3] >= '0' && base[3] <= '9';
}

} // namespace

bool IsPlainMemberName(const std::string& name)
{
    if (name.empty() || name.size() > kCabinetNameMax)
        return false;
    // ".", ".." and the like (the system drops trailing dots and blanks) name
    // a folder, not a file; "a..b.tly" is an ordinary name.
    if (name.find_first_not_of(". ") == std::string::npos || IsDeviceName(name))
        return false;
    // Looked at character by character: a trail byte of a Shift-JIS
    // character may be "\".
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = (unsigned char)name[i];
        if (IsDBCSLeadByteEx(932, c)) {
            if (i + 1 >= name.size())
                return false;
            ++i;
            continue;
        }
        if (c < 0x20 || c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' ||
            c == '<' || c == '>' || c == '|')
            return false;
    }
    return true;
}

// ---- callbacks shared by FCI and FDI ------------------------------------

namespace {

// The memory a job of the library is given before it starts: what the
// compressor (about 470 KB) or the decompressor (about 110 KB) asks for at
// once, with room to spare.
const size_t kCabinetReserveBytes = 1 << 20;

void* __cdecl CabAlloc(ULONG cb)
{
    void* block = ShelfAlloc(cb);
    if (!block)
        NoteMemoryShortage();
    return block;
}
void __cdecl CabFree(void* p)
{
    ShelfFree(p);
}

INT_PTR OpenForPack(const char* path, int oflag)
{
    DWORD disposition = (oflag & _O_TRUNC) ? CREATE_ALWAYS : OPEN_ALWAYS;
    HANDLE h = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    return (INT_PTR)h;   // INVALID_HANDLE_VALUE is the library's -1
}

UINT ReadHandle(INT_PTR hf, void* memory, UINT cb)
{
    DWORD got = 0;
    if (!ReadFile((HANDLE)hf, memory, cb, &got, nullptr))
        return (UINT)-1;
    return got;
}

UINT WriteHandle(INT_PTR hf, const void* memory, UINT cb)
{
    DWORD done = 0;
    if (!WriteFile((HANDLE)hf, memory, cb, &done, nullptr))
        return (UINT)-1;
    return done;
}

long SeekHandle(INT_PTR hf, long dist, int seektype)
{
    DWORD r = SetFilePointer((HANDLE)hf, dist, nullptr, (DWORD)seektype);
    return r == INVALID_SET_FILE_POINTER ? -1 : (long)r;
}

// FCI callbacks.
INT_PTR __cdecl FciOpen(char* file, int oflag, int, int* err, void*)
{
    INT_PTR h = OpenForPack(file, oflag);
    if (h == (INT_PTR)INVALID_HANDLE_VALUE)
        *err = (int)GetLastError();
    return h;
}
UINT __cdecl FciRead(INT_PTR hf, void* memory, UINT cb, int* err, void*)
{
    UINT r = ReadHandle(hf, memory, cb);
    if (r == (UINT)-1)
        *err = (int)GetLastError();
    return r;
}
UINT __cdecl FciWrite(INT_PTR hf, void* memory, UINT cb, int* err, void*)
{
    UINT r = WriteHandle(hf, memory, cb);
    if (r == (UINT)-1 || r != cb)
        *err = (int)GetLastError();
    return r;
}
int __cdecl FciClose(INT_PTR hf, int* err, void*)
{
    if (!CloseHandle((HANDLE)hf)) {
        *err = (int)GetLastError();
        return -1;
    }
    return 0;
}
long __cdecl FciSeek(INT_PTR hf, long dist, int seektype, int* err, void*)
{
    long r = SeekHandle(hf, dist, seektype);
    if (r == -1)
        *err = (int)GetLastError();
    return r;
}
int __cdecl FciDelete(char* file, int* err, void*)
{
    if (!DeleteFileA(file)) {
        *err = (int)GetLastError();
        return -1;
    }
    return 0;
}
BOOL __cdecl FciGetTempFile(char* name, int cbName, void*)
{
    char folder[MAX_PATH];
    char path[MAX_PATH];
    DWORD n = GetTempPathA(MAX_PATH, folder);
    if (n == 0 || n >= MAX_PATH || !GetTempFileNameA(folder, "xx", 0, path))
        return FALSE;
    if ((int)std::strlen(path) >= cbName) {
        DeleteFileA(path);
        return FALSE;
    }
    std::strcpy(name, path);
    return TRUE;
}
int __cdecl FciFilePlaced(PCCAB, char*, long, BOOL, void*) { return 0; }
long __cdecl FciStatus(UINT, ULONG, ULONG, void*) { return 0; }
// One cabinet only: there is never a next one.
BOOL __cdecl FciNextCabinet(PCCAB, ULONG, void*) { return FALSE; }
INT_PTR __cdecl FciOpenInfo(char* name, USHORT* date, USHORT* time, USHORT* attribs, int* err, void*)
{
    HANDLE h = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        *err = (int)GetLastError();
        return -1;
    }
    BY_HANDLE_FILE_INFORMATION info = {};
    FILETIME local = {};
    if (!GetFileInformationByHandle(h, &info) || !FileTimeToLocalFileTime(&info.ftLastWriteTime, &local) ||
        !FileTimeToDosDateTime(&local, date, time)) {
        *err = (int)GetLastError();
        CloseHandle(h);
        return -1;
    }
    *attribs = (USHORT)(info.dwFileAttributes &
                        (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                         FILE_ATTRIBUTE_ARCHIVE));
    return (INT_PTR)h;
}

// FDI callbacks.
INT_PTR __cdecl FdiOpen(char* file, int, int)
{
    return (INT_PTR)CreateFileA(file, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
}
UINT __cdecl FdiRead(INT_PTR hf, void* memory, UINT cb) { return ReadHandle(hf, memory, cb); }
UINT __cdecl FdiWrite(INT_PTR hf, void* memory, UINT cb) { return WriteHandle(hf, memory, cb); }
int __cdecl FdiClose(INT_PTR hf) { return CloseHandle((HANDLE)hf) ? 0 : -1; }
long __cdecl FdiSeek(INT_PTR hf, long dist, int seektype) { return SeekHandle(hf, dist, seektype); }

// What the notification callback works with (the user data of the copy).
struct UnpackContext {
    std::string destinationFolder;
    std::string memberName;
    std::string target;
    int members = 0;
    bool refused = false;
    bool closed = false;
};

// The member about to be unpacked: the handle of its target, or -1.
INT_PTR CopyFileNotice(UnpackContext* c, PFDINOTIFICATION n)
{
    std::string name = n->psz1 ? n->psz1 : "";
    // One member, with a plain file name: anything else could write
    // outside the work folder or leave files nobody reads.
    if (++c->members > 1 || !IsPlainMemberName(name)) {
        c->refused = true;
        return -1;
    }
    std::string target = c->destinationFolder + name;
    if (target.size() >= MAX_PATH) {
        c->refused = true;
        return -1;
    }
    // Noted before the file is made: nothing can fail once it is.
    c->memberName = name;
    c->target = target;
    HANDLE h = CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        c->memberName.clear();
        c->target.clear();
        return -1;
    }
    return (INT_PTR)h;
}

INT_PTR __cdecl FdiNotify(FDINOTIFICATIONTYPE type, PFDINOTIFICATION n)
{
    UnpackContext* c = (UnpackContext*)n->pv;
    switch (type) {
    case fdintCOPY_FILE:
        try {
            return CopyFileNotice(c, n);
        } catch (const std::bad_alloc&) {
            NoteMemoryShortage();
            c->refused = true;
            return -1;
        }
    case fdintCLOSE_FILE_INFO: {
        FILETIME local = {}, utc = {};
        if (DosDateTimeToFileTime(n->date, n->time, &local) && LocalFileTimeToFileTime(&local, &utc))
            SetFileTime((HANDLE)n->hf, &utc, nullptr, &utc);
        CloseHandle((HANDLE)n->hf);
        // Never read-only: the file is deleted after it is read.
        DWORD attributes = n->attribs & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
        SetFileAttributesA(c->target.c_str(), attributes ? attributes : FILE_ATTRIBUTE_NORMAL);
        c->closed = true;
        return TRUE;
    }
    default:
        return 0;
    }
}

} // namespace

// ---- jobs ------------------------------------------------------------------

namespace {
PackWrittenHook g_packWritten = nullptr;
}

PackWrittenHook SetPackWrittenHook(PackWrittenHook hook)
{
    PackWrittenHook previous = g_packWritten;
    g_packWritten = hook;
    return previous;
}

namespace {

// A path or name as the cabinet library takes it: its own NUL-ended copy.
std::vector<char> LibraryText(const std::string& text)
{
    std::vector<char> copy(text.begin(), text.end());
    copy.push_back(0);
    return copy;
}

// The pack job: true when the cabinet was written whole. What it needs
// memory for beside the library's blocks is had before the library's
// context is made.
bool PackJob(const CabinetJob& job)
{
    if (job.cabinetName.size() > kCabinetNameMax || job.cabinetFolder.size() > kCabinetNameMax ||
        !IsPlainMemberName(job.memberName) || job.sourceFile.size() >= MAX_PATH)
        return false;
    std::vector<char> source = LibraryText(job.sourceFile), member = LibraryText(job.memberName);
    const std::string cabinet = job.cabinetFolder + job.cabinetName;
    CCAB ccab = {};
    // Size limits large: the library refuses zero limits.
    ccab.cb = 0x7FFFFFFF;
    ccab.cbFolderThresh = 0x7FFFFFFF;
    std::strcpy(ccab.szCab, job.cabinetName.c_str());
    std::strcpy(ccab.szCabPath, job.cabinetFolder.c_str());
    ERF erf = {};
    HFCI fci = FCICreate(&erf, FciFilePlaced, CabAlloc, CabFree, FciOpen, FciRead, FciWrite, FciClose, FciSeek,
                         FciDelete, FciGetTempFile, &ccab, nullptr);
    bool ok = fci != nullptr;
    if (ok)
        ok = FCIAddFile(fci, source.data(), member.data(), FALSE, FciNextCabinet, FciStatus, FciOpenInfo,
                        tcompTYPE_MSZIP) != FALSE;
    if (ok)
        ok = FCIFlushCabinet(fci, FALSE, FciNextCabinet, FciStatus) != FALSE;
    if (fci)
        ok = FCIDestroy(fci) != FALSE && ok;
    if (!ok && erf.fError && erf.erfOper == FCIERR_ALLOC_FAIL)
        NoteMemoryShortage();
    // The library may leave the data blocks without checksums: every block of
    // our cabinets carries one, so that later damage to the file is caught
    // before the decoder runs.
    if (ok)
        ok = StampCabinetChecksums(cabinet);
    if (ok && g_packWritten)
        ok = g_packWritten(cabinet);
    return ok;
}

// The unpack job: 0 when the member was unpacked, else the failure's
// prefix. Memory for what it needs beside the library's blocks is had
// before the library's context is made, and once it is made nothing it
// calls throws.
const char* UnpackJob(CabinetJob& job)
{
    const bool named = job.cabinetName.size() <= kCabinetNameMax && job.cabinetFolder.size() <= kCabinetNameMax &&
                       job.cabinetFolder.size() + job.cabinetName.size() < MAX_PATH;
    std::string path = job.cabinetFolder + job.cabinetName;
    std::vector<char> name = LibraryText(job.cabinetName), folder = LibraryText(job.cabinetFolder);
    UnpackContext context;
    context.destinationFolder = job.destinationFolder;
    ERF erf = {};
    HFDI fdi = FDICreate(CabAlloc, CabFree, FdiOpen, FdiRead, FdiWrite, FdiClose, FdiSeek, cpu80386, &erf);
    if (!fdi)
        return "[Make Context]\n";
    // One folder and one member, in a cabinet that is not part of a set. The
    // whole cabinet is walked first: a damaged one never reaches the decoder.
    bool ok = named && CheckCabinetFile(path);
    if (ok) {
        INT_PTR hf = FdiOpen(&path[0], _O_RDONLY | _O_BINARY, 0);
        ok = hf != (INT_PTR)INVALID_HANDLE_VALUE;
        if (ok) {
            FDICABINETINFO info = {};
            ok = FDIIsCabinet(fdi, hf, &info) && info.cFolders == 1 && info.cFiles == 1 && !info.hasprev &&
                 !info.hasnext;
            FdiClose(hf);
        }
    }
    if (ok) {
        ok = FDICopy(fdi, name.data(), folder.data(), 0, FdiNotify, nullptr, &context) != FALSE;
        ok = ok && !context.refused && context.members == 1 && context.closed;
    }
    if (!ok && erf.fError && erf.erfOper == FDIERROR_ALLOC_FAIL)
        NoteMemoryShortage();
    FDIDestroy(fdi);
    if (!ok) {
        if (!context.target.empty()) {
            SetFileAttributesA(context.target.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(context.target.c_str());
        }
        return "[File Copy]\n";
    }
    job.unpackedMember.swap(context.memberName);
    return nullptr;
}

// Runs a job of the library on memory had before it starts, its blocks used
// again for every data block of the job: false when that memory, or memory
// on the way, could not be had (noted).
template <class Job>
bool WithJobMemory(Job job)
{
    BlockShelfScope shelf(kCabinetReserveBytes);
    if (!shelf.ok()) {
        NoteMemoryShortage();
        return false;
    }
    try {
        job();
        return true;
    } catch (const std::bad_alloc&) {
        NoteMemoryShortage();
        return false;
    }
}

}  // namespace

int PackCabinet(const CabinetJob& job, HWND owner)
{
    // Memory that cannot be had on the way is told as such, not as a place
    // the user may not write to.
    MemoryShortageWatch shortage;
    bool ok = false;
    WithJobMemory([&] { ok = PackJob(job); });
    if (!ok) {
        if (shortage.Seen())
            DocMessage(kMsgNoMemory, "", MB_OK | MB_ICONSTOP, owner);
        else
            DocMessage(kMsgPackFailed, "", MB_OK | MB_ICONINFORMATION, owner);
        return 0;
    }
    return 1;
}

int UnpackCabinet(CabinetJob& job, HWND owner)
{
    job.unpackedMember.clear();
    MemoryShortageWatch shortage;
    const char* failure = "";
    WithJobMemory([&] { failure = UnpackJob(job); });
    if (!failure)
        return 1;
    if (shortage.Seen())
        DocMessage(kMsgNoMemory, "", MB_OK | MB_ICONSTOP, owner);
    else
        DocMessage(kMsgUnpackFailed, failure, MB_OK | MB_ICONSTOP, owner);
    return 0;
}

// ---- the job dialog ------------------------------------------------------

namespace {

// Appends a UTF-16 text (ASCII here) to a dialog template.
void PushText(std::vector<WORD>& t, const char* s)
{
    while (*s)
        t.push_back((WORD)(unsigned char)*s++);
    t.push_back(0);
}

void AlignDword(std::vector<WORD>& t)
{
    if (t.size() % 2)
        t.push_back(0);
}

void PushItem(std::vector<WORD>& t, DWORD style, short x, short y, short cx, short cy, WORD id,
              const char* className)
{
    AlignDword(t);
    DLGITEMTEMPLATE item = {};
    item.style = style;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.id = id;
    const WORD* w = (const WORD*)&item;
    t.insert(t.end(), w, w + sizeof item / 2);
    PushText(t, className);   // class
    PushText(t, "");          // title
    t.push_back(0);           // no creation data
}

// The job dialog (as kIddShori): no caption, a progress bar and a hidden button.
std::vector<WORD> ShoriTemplate()
{
    std::vector<WORD> t;
    DLGTEMPLATE d = {};
    d.style = WS_POPUP | DS_MODALFRAME | DS_CENTER | DS_SETFONT;
    d.cdit = 2;
    d.cx = 180;
    d.cy = 24;
    const WORD* w = (const WORD*)&d;
    t.insert(t.end(), w, w + sizeof d / 2);
    t.push_back(0);           // no menu
    t.push_back(0);           // default class
    t.push_back(0);           // no caption
    t.push_back(9);           // font size
    PushText(t, "MS UI Gothic");
    PushItem(t, WS_CHILD | WS_VISIBLE, 6, 6, 168, 12, kIdcShoriProgress, PROGRESS_CLASSA);
    PushItem(t, WS_CHILD | BS_PUSHBUTTON, 0, 0, 10, 10, IDCANCEL, "BUTTON");
    return t;
}

} // namespace

INT_PTR CShoriDlg::DoModal()
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&icc);
    HWND owner = FwDialogOwner(parent_);
    INT_PTR r = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIddShori), owner, DialogProc,
                                (LPARAM)this);
    if (r == IDOK || r == IDCANCEL)
        return r;
    // A program without the resource (the tests) uses the same dialog made here.
    std::vector<WORD> tpl = ShoriTemplate();
    r = DialogBoxIndirectParamA(GetModuleHandleA(nullptr), (LPCDLGTEMPLATEA)tpl.data(), owner,
                                        DialogProc, (LPARAM)this);
    if (r == IDOK || r == IDCANCEL)
        return r;
    // No dialog could be made: run the job without it.
    int ok = job.mode == 1 ? PackCabinet(job, parent_) : UnpackCabinet(job, parent_);
    return ok ? IDOK : IDCANCEL;
}

INT_PTR CALLBACK CShoriDlg::DialogProc(HWND dlg, UINT msg, WPARAM, LPARAM lp)
{
    if (msg == WM_INITDIALOG) {
        CShoriDlg* self = (CShoriDlg*)lp;
        self->OnInitDialog(dlg);
        return FALSE;
    }
    return FALSE;
}

BOOL CShoriDlg::OnInitDialog(HWND dlg)
{
    int ok = job.mode == 1 ? PackCabinet(job, dlg) : UnpackCabinet(job, dlg);
    EndDialog(dlg, ok ? IDOK : IDCANCEL);
    return FALSE;
}
