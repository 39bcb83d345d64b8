// The writer of a portable slideshow file: the show package of the running
// document (every slide rendered at zoom 1 and saved as JPEG, whose file
// bytes go into the package), then the player's bytes, the package and the
// trailer in the output file. Every write is checked; a failure leaves the
// document as it was and no partial output behind.
#pragma once
#include "res/tessaly_ids.h"
#include <windows.h>
#include <cstdint>
#include <functional>
#include <string>
#include "core/document_pools.h"
#include "show/show_package.h"

// Messages of the writer (the editor's string table).
enum ShowWriteMessage {
    kShowWriteNoMemory = kMsgNoMemory,             // "メモリの確保に失敗しました"
    kShowWriteBitmapSave = kMsgBitmapSaveFailed,   // "ビットマップファイルの保存に失敗しました"
    kShowWriteOpenFailed = kMsgOpenFailed,         // "ファイルのオープンに失敗しました"
    kShowWriteReadFailed = kMsgReadFailed,         // "ファイルの読込みに失敗しました"
    kShowWriteDone = kMsgSaved,   // "正常に保存しました\n保存場所を表示しますか"
    kShowWritePlayerMissing = kMsgManualMissing,   // "実行ファイルと同じ場所に上記のファイルがありません"
    kShowWriteNoPath = kMsgNoSavePath,   // "保存先が指定されていません"
    kShowWriteNotExe = kMsgNotExe,   // "保存ファイルの拡張子は、必ず exe でなければ保存できません"
    kShowWriteOverwrite = kMsgOverwrite,   // "指定したファイルは既に存在します\n上書きしてもよろしいですか"
    kShowWriteImageData = kMsgNoImageData,         // "イメージデータの取得に失敗しました"
    kShowWriteTempCreate = kMsgTempCreateFailed,   // "一時ファイルの作成に失敗しました"
    kShowWriteTempWrite = kMsgTempWriteFailed,   // "一時ファイルへの書き込みに失敗しました"
    kShowWriteOutputWrite = kMsgStreamWriteFailed,   // "ストリームの書き込みに失敗しました"
};

// What went wrong: the message and the detail line shown in front of it.
struct ShowWriteError {
    UINT message = 0;
    std::string prefix;
};

// Called with the progress position after each step.
using ShowWriteProgress = std::function<void(int position)>;

// Whether the record travels as an animated GIF (mediaKind 1) or a video (2):
// a node of NodeType 1 holding that kind.
bool IsShowMedia(const ObjectRecord& record, int mediaKind);
// How many records of the document travel as that kind.
int CountShowMedia(const DocumentPools& doc, int mediaKind);
// The unrotated box of the record in 1/10000 of the slide: left, top,
// right, bottom, taken toward zero (negative or above 10000 off the slide).
void PlacementEdges(const ObjectRecord& record, int slideWidth, int slideHeight, int32_t edges[4]);
// The stored speed and pattern of a slide as the player takes them: a
// pattern above 214 is the direct switch, a speed is held to 1 .. 7.
int PackagePattern(int pattern);
int PackageSpeed(int speed);

// Writes the show package of the running document to packagePath. Each
// slide is rendered at zoom 1 into a bitmap compatible with screenDc and
// encoded in memory as the JPEG file that saving it at quality 100 makes,
// whose bytes are appended; no slide file is written. A few slides are
// rendered in turn and encoded at once on the worker threads; the package is
// the same, byte for byte, whatever the number of workers. progress(i + 1)
// follows slide i. The document's current slide and border colour are left
// alone and its zoom is restored on every path.
// false after a failure (error filled, the package file removed).
bool WriteShowPackage(DocumentPools& doc, const std::string& packagePath, HDC screenDc,
                      const ShowWriteProgress& progress, ShowWriteError& error);

// Writes the portable file: the player's bytes, the package's bytes and the
// trailer (magic, player length). progress(base + 1) after the player,
// progress(base + 2) after the package. false after a failure (error
// filled, the output file removed).
bool WritePortableShowFile(const std::string& outputPath, const std::wstring& playerPath,
                           const std::string& packagePath, int progressBase, const ShowWriteProgress& progress,
                           ShowWriteError& error);

// A test puts a limit on the bytes each file of the writer takes, as a full
// disk does (-1: none).
void SetShowWriteFileLimit(long long bytes);

// The player program beside the running program; empty when the program's
// path has no folder.
std::wstring PlayerPathBesideProgram();
