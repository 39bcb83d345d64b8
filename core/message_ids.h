// String-table ids of the messages the application core shows.
#pragma once

enum AppMessageId {
    kMsgMemoryFailed = 30001,       // "メモリの確保に失敗しました"
    kMsgWorkFolderFailed = 30002,   // "作業フォルダの取得に失敗しました"
    kMsgOleFailed = 30015,          // "OLEの初期化に失敗しました"
    kMsgExplorerFailed = 30048,     // "エクスプローラの起動に失敗しました"
    kMsgPrinterFailed = 30082,      // "プリンタの初期化に失敗しました"
    kMsgDisplayDepth = 30149,       // "このソフトは、16, 24, 32ビット以外では正常に動作しません"
    kMsgObjectLimit = 30163,        // "オブジェクトの数が制限(10,000)を超えました\nこれ以上、セットできません"
    kMsgManualMissing = 30173,      // "実行ファイルと同じ場所に上記のファイルがありません"
    kMsgHistoryFirst = 30200,       // version history lines 30200 .. 30206
    kMsgHistoryLast = 30206,
    kMsgClosingTextJapanese = 30453,// "ご静聴ありがとうございました。"
    kMsgClosingTextEnglish = 30454, // "Thank you very much for kind attention."
};

// Resource id of the document template, the main frame's icon and accelerators.
const unsigned kIdrMainFrame = 128;
// The About box.
const unsigned kIddAboutBox = 100;
