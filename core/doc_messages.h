// Messages of the document code: ids of the string table and the one call that
// shows them (through the application's message box).
#pragma once
#include <windows.h>
#include <string>

enum DocMessageId {
    kMsgNoMemory = 30001,          // "メモリの確保に失敗しました"
    kMsgNoWorkFolder = 30002,      // "作業フォルダの取得に失敗しました"
    kMsgBitmapInfo = 30011,        // "ビットマップファイルの情報取得に失敗しました"
    kMsgPngInfo = 30014,           // "PNGファイルの情報取得に失敗しました"
    kMsgWrongFormat = 30019,       // "ファイル形式が異なります"
    kMsgBadVersion = 30020,        // "このドキュメントバージョンには対応できません"
    kMsgOpenFailed = 30026,        // "ファイルのオープンに失敗しました"
    kMsgPasteImage = 30027,        // "イメージの貼り付けに失敗しました"
    kMsgPackFailed = 30035,        // "書き込み場所にアクセス権がない可能性があります..."
    kMsgUnpackFailed = 30036,      // "ファイルの展開に失敗しました"
    kMsgTooMany = 30043,           // "オブジェクトの最大セット件数を超えました"
    kMsgBackupFailed = 30047,      // "バックアップファイルの作成に失敗しました"
    kMsgFolder = 30066,            // "フォルダは開けません"
    kMsgNotFound = 30077,          // "ファイルが見つかりません"
    kMsgBitness = 30112,           // "32bit版で保存したものを 64bit版で開くことはできません(またはその逆)"
};

// Shows string `id` with the prefix in front; owner null = the main window.
int DocMessage(UINT id, const std::string& prefix = std::string(),
               UINT flags = MB_OK | MB_ICONSTOP, HWND owner = nullptr);

// Tests put a hook in front of the message box: it gets the id and prefix and
// returns the button "pressed"; null removes it. Returns the previous hook.
using DocMessageHook = int (*)(UINT id, const std::string& prefix, UINT flags);
DocMessageHook DocSetMessageHook(DocMessageHook hook);
