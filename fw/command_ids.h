// Command ids the framework itself handles.
#pragma once

enum FwCommandId : unsigned {
    kFwIdFileNew = 0xE100,
    kFwIdFileOpen = 0xE101,
    kFwIdFileClose = 0xE102,
    kFwIdFileSave = 0xE103,
    kFwIdFileSaveAs = 0xE104,
    kFwIdFileMru1 = 0xE110,      // 16 ids, kFwIdFileMru1 .. kFwIdFileMru1 + 15
    kFwIdFileMruLast = 0xE11F,
    kFwIdAppAbout = 0xE140,
    kFwIdAppExit = 0xE141,
};
