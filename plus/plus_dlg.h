// The plus-object library: a 10 x 10 grid of the document's plus objects
// with their previews, where the user picks one to insert, deletes objects
// (never one a node or a pattern shows), imports built-in clip art and
// ".plus" files and exports one object. Every change goes to the document at
// once; Cancel undoes nothing.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "core/plus_record.h"
#include "fw/dialog.h"

class CPlusLibraryDlg : public FwDialog {
public:
    // showObject, when given, shows the object of an objectNumber in the view
    // (offered when an object in use is to be deleted).
    explicit CPlusLibraryDlg(HWND parent, void (*showObject)(int objectNumber) = nullptr);

    // The picked object after IDOK, -1 none.
    int selectedIndex = -1;
    // True once the dialog changed the document's plus objects.
    bool changed = false;

    // The grid: cell i of the 10 x 10 grid in `area`; the cell under a point
    // of `area`, -1 outside it.
    static RECT CellRect(const RECT& area, int i);
    static int HitCell(const RECT& area, int x, int y);
    // Stepping the selection by d among count objects, wrapping at both ends.
    static int SteppedIndex(int index, int d, int count);

    // The commands, also driven by the tests.
    // 新規作成 and 修正: the object editor makes a new object or changes the
    // selected one; the nodes that show a changed object follow it.
    void NewObject();
    void ModifySelected();
    // Runs the object editor on a record; true when the user kept the result.
    // The tests put their own editor in its place.
    using EditorRun = bool (*)(HWND owner, PlusObjectRecord& record);
    void SetEditor(EditorRun run) { editor_ = run; }
    void DeleteSelected();
    void DeleteUnused();
    int ImportBuiltIn(int family, int item, bool select = true);
    void ImportFamily(int family);
    // Reads each path as a ".plus" file named after it; the number added.
    int ImportPaths(const std::vector<std::string>& paths);
    void ExportSelected();
    void Step(int d);
    // The arrow keys step the selection (1 across, 10 down); true when taken.
    bool FilterKey(MSG& msg);

protected:
    BOOL OnInitDialog() override;
    bool OnControlCommand(UINT id, UINT code, HWND control) override;
    bool RouteCommand(UINT id) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Refresh();
    void EnableObjectButtons(bool on);
    void Paint(HDC dc);
    void OnPaint(HDC dc, const RECT&) override { Paint(dc); }
    void ShowImportMenu();
    void ImportFiles();
    RECT Grid() const;

    bool RunEditor(PlusObjectRecord& record);
    void (*showObject_)(int objectNumber);
    EditorRun editor_ = nullptr;
    RECT listRect_ = {};
    SIZE minTrack_ = {};
    int clientHeight_ = 0;   // known from the start on; the button row follows its changes
};
