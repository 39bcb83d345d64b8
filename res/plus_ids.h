// Ids of the plus-object library: its dialog template (plus-object resources
// 600..699), its controls and its import menu's commands (0xB000..0xB7FF).
#pragma once
#define kIddPlusDlg 600          // "プラスオブジェクトの挿入・作成"
#define kIdcPlusNew 1004
#define kIdcPlusDelete 1005
#define kIdcPlusModify 1006
#define kIdcPlusImport 1007
#define kIdcPlusList 1008
#define kIdcPlusExport 1009
#define kIdcPlusDeleteAll 1010
#define kIdcPlusCount 330
#define kIdmPlusImportFile 0xB000     // "ファイルからインポート(&F)"
#define kIdmPlusFamilyFirst 0xB001    // per family: 一括インポート, then its 30 items (31 ids a family)

#ifndef RC_INVOKED
#include "res/tessaly_ids.h"

namespace tessaly_ids {
static_assert(FwAllIn(kPlusResources, {kIddPlusDlg}), "plus-object resource out of range");
static_assert(FwAllIn(kPlusCommands, {kIdmPlusImportFile, kIdmPlusFamilyFirst + 6 * 31 - 1}),
              "plus-object command out of range");
static_assert(FwAllDistinct({kIdcPlusNew, kIdcPlusDelete, kIdcPlusModify, kIdcPlusImport, kIdcPlusList,
                             kIdcPlusExport, kIdcPlusDeleteAll, kIdcPlusCount, IDOK, IDCANCEL}),
              "plus-object library controls collide");
}  // namespace tessaly_ids
#endif
