// Command ids the framework itself handles, its window messages and the ids of
// its string-table texts. Read by the resource compiler too (menus,
// accelerator tables and the program's string table name them), so the ids
// are plain #defines and the C++-only part is kept from it.
#pragma once
// clang-format off

// The framework's commands: kFwCommandFirst .. kFwCommandLast.
#define kFwCommandFirst 0xE100
#define kFwIdFileNew 0xE100
#define kFwIdFileOpen 0xE101
#define kFwIdFileClose 0xE102
#define kFwIdFileSave 0xE103
#define kFwIdFileSaveAs 0xE104
#define kFwIdFileMru1 0xE110      // 16 ids, kFwIdFileMru1 .. kFwIdFileMru1 + 15
#define kFwIdFileMruLast 0xE11F
#define kFwIdAppAbout 0xE140
#define kFwIdAppExit 0xE141
#define kFwCommandLast 0xE1FF

// Window messages of the framework: WM_APP + kFwAppMessageFirst .. kFwAppMessageLast.
#define kFwAppMessageFirst 0x0000
#define kFwAppMessageLast 0x00FF
#define kFwMsgPropertyGrid 0x0010   // the property grid's own deferred work (end of an in-place edit)

// Texts of the framework in the program's string table: kFwStringFirst .. kFwStringLast.
#define kFwStringFirst 33000
#define kFwStrDriveRelativeName 33000   // a file dialog refuses "C:name"
#define kFwStringLast 33099

#ifndef RC_INVOKED
#include "fw/id_ranges.h"
constexpr FwIdRange kFwCommandRange = {kFwCommandFirst, kFwCommandLast};
constexpr FwIdRange kFwAppMessageRange = {kFwAppMessageFirst, kFwAppMessageLast};
constexpr FwIdRange kFwStringRange = {kFwStringFirst, kFwStringLast};
constexpr unsigned kFwCommands[] = {
    kFwIdFileNew, kFwIdFileOpen, kFwIdFileClose, kFwIdFileSave, kFwIdFileSaveAs,
    kFwIdFileMru1, kFwIdFileMruLast, kFwIdAppAbout, kFwIdAppExit,
};
static_assert(FwAllIn(kFwCommandRange, kFwCommands), "a framework command lies outside the framework's range");
static_assert(FwAllDistinct(kFwCommands), "two framework commands share an id");
static_assert(kFwAppMessageRange.Contains(kFwMsgPropertyGrid), "a framework message lies outside the framework's range");
static_assert(kFwStringRange.Contains(kFwStrDriveRelativeName), "a framework text lies outside the framework's range");
// clang-format on
#endif
