// The document cabinet: a Microsoft Cabinet file with one folder and one
// member (the document stream), compressed with MSZIP. CShoriDlg runs one
// pack or unpack job through the system's Cabinet library.
#pragma once
#include <windows.h>
#include <string>

// Longest cabinet name and cabinet folder the Cabinet library takes (its name
// fields hold 256 bytes with the terminator).
const size_t kCabinetNameMax = 255;

// True for a plain file name: not empty, no "\", "/" or ":", not only dots
// and blanks (".", ".."), not a device name ("NUL", "COM1.tly"), no control
// characters, and short enough for a cabinet name field.
bool IsPlainMemberName(const std::string& name);

// The job of one CShoriDlg run.
struct CabinetJob {
    int mode = 0;                 // 1 pack, 0 unpack
    std::string sourceFile;       // pack: the stream file
    std::string memberName;       // pack: the member's name
    std::string cabinetFolder;    // the cabinet's folder, ending in "\"
    std::string cabinetName;      // the cabinet's file name
    std::string destinationFolder;// unpack: where the member goes, ending in "\"
    std::string unpackedMember;   // unpack: the member written
};

// Packs job.sourceFile as job.memberName into cabinetFolder + cabinetName.
// 1, or 0 after message 30035 (owner: the given window).
int PackCabinet(const CabinetJob& job, HWND owner);
// Tests put a hook after the packed cabinet is complete: it gets the
// cabinet's path and returns false to make the pack fail there. Returns the
// previous hook; null removes it.
using PackWrittenHook = bool (*)(const std::string& cabinetPath);
PackWrittenHook SetPackWrittenHook(PackWrittenHook hook);

// Extracts the one member of the cabinet into destinationFolder and stores
// its name in job.unpackedMember. A cabinet with more than one member or
// folder, whose member name is not a plain file name, or that fails its
// walk (cabinet_check.h: sizes, offsets, checksums), is refused. 1, or 0
// after message 30036; nothing is left in the destination on failure.
int UnpackCabinet(CabinetJob& job, HWND owner);

// The modal job dialog (dialog 319: no caption, a progress bar and a hidden
// button): runs its job while it initialises and ends with IDOK on success,
// IDCANCEL on failure.
class CShoriDlg {
public:
    explicit CShoriDlg(HWND parent = nullptr) : parent_(parent) {}
    CabinetJob job;
    INT_PTR DoModal();

private:
    static INT_PTR CALLBACK DialogProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
    BOOL OnInitDialog(HWND dlg);
    HWND parent_;
};
