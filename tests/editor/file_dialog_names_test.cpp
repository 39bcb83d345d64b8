// Every file dialog of the program, answered through the system's own dialog
// with the names a user may type. A drive followed at once by a name
// ("C:foo.png", a path whose backslashes were lost) is a name the system's
// dialog under Wine cannot record without ending the program: an open dialog
// refuses it as a file that is not there, a save dialog with the program's
// message, and the dialog stays, the editor and its document as they were.
// Full paths and plain names in the dialog's folder still go through.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "core/doc_buffers.h"
#include "core/picture_io.h"
#include "editor/app.h"
#include "editor/attribute_commands.h"
#include "editor/m30715view.h"
#include "editor/object_insertion.h"
#include "editor/transition_dlg.h"
#include "fw/command_ids.h"
#include "fw/prop_dialogs.h"
#include "fw/resource_text.h"
#include "plus/obj_edit_dlg.h"
#include "plus/plus_dlg.h"
#include "props/gazou_dlg.h"
#include "res/image_dialog_ids.h"
#include "res/obj_edit_ids.h"
#include "res/plus_ids.h"
#include "res/tessaly_ids.h"
#include "res/transition_ids.h"
#include "show/out_dlg.h"
#include "tests/common/test_support.h"
#include "tests/editor/editing_fixture.h"

namespace {

// What became of one name typed into a file dialog.
enum class Outcome {
    kNone,             // the dialog never came up
    kAccepted,         // the dialog ended with it
    kRefusedBySystem,  // the system said why in a box over the dialog, which stayed
    kRefusedByUs,      // the program said why over the dialog, which stayed
    kIgnored,          // the dialog stayed and nothing was said
    kLost,             // a folder typed to go into was not gone into
};

const char* OutcomeName(Outcome o)
{
    switch (o) {
    case Outcome::kNone: return "no dialog";
    case Outcome::kAccepted: return "accepted";
    case Outcome::kRefusedBySystem: return "refused by the system";
    case Outcome::kRefusedByUs: return "refused with the program's message";
    case Outcome::kIgnored: return "ignored";
    case Outcome::kLost: return "folder not entered";
    }
    return "?";
}

// Answers the first file dialog that comes up, as a user types: each entry
// in turn in the file name box, then OK. A folder entry is gone into before
// the next; the last entry is the name. Boxes over the dialog are answered
// with their default button (an overwrite question goes on, as Enter does);
// once the dialog is gone, whatever the program brings up after it is
// cancelled.
struct Answerer {
    std::set<HWND> before;             // dialogs that were up before
    std::vector<std::string> entries;  // folders to go into, then the name
    std::string refusal;               // the program's message for the name
    const apptest::MessageRecorder* messages = nullptr;
    size_t typed = 0;
    HWND dialog = nullptr;
    HWND box = nullptr;
    bool systemSpoke = false;
    Outcome outcome = Outcome::kNone;
};
Answerer g_answer;


bool IsFileDialog(HWND w)
{
    return GetDlgItem(w, cmb13) || GetDlgItem(w, edt1);
}

std::string LongPath(const std::string& path)
{
    char full[MAX_PATH * 2] = "";
    if (!GetLongPathNameA(path.c_str(), full, sizeof full))
        return path;
    std::string out = full;
    while (out.size() > 3 && out.back() == '\\')
        out.pop_back();
    return out;
}

void TypeNext(Answerer& a)
{
    const std::string& text = a.entries[a.typed++];
    SetDlgItemTextA(a.dialog, cmb13, text.c_str());
    SetDlgItemTextA(a.dialog, edt1, text.c_str());
    PostMessageA(a.dialog, WM_COMMAND, IDOK, 0);
}

// The button a box takes Enter with.
int DefaultButton(HWND box)
{
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if ((GetWindowLongA(c, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON)
            return GetDlgCtrlID(c);
    return IDOK;
}

bool SaidByUs(const Answerer& a)
{
    for (const apptest::ShownMessage& m : a.messages->Messages())
        if (m.text == a.refusal)
            return true;
    return false;
}

void CALLBACK Answer(HWND, UINT, UINT_PTR, DWORD)
{
    Answerer& a = g_answer;
    const std::vector<HWND> shown = testsupport::ThreadDialogs(true);
    if (a.outcome != Outcome::kNone) {
        // The dialog is gone: what the program brings up after it.
        for (HWND w : shown)
            if (!a.before.count(w))
                PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    if (!a.dialog) {
        for (HWND w : shown)
            if (!a.before.count(w) && IsFileDialog(w))
                a.dialog = w;
        if (a.dialog)
            TypeNext(a);
        return;
    }
    if (a.box) {
        if (IsWindow(a.box))
            return;
        a.box = nullptr;
    } else {
        for (HWND w : shown)
            if (GetWindow(w, GW_OWNER) == a.dialog) {
                a.box = w;
                a.systemSpoke = true;
                PostMessageA(w, WM_COMMAND, DefaultButton(w), 0);
                return;
            }
    }
    // The dialog has taken the last entry typed, and every box it raised is answered.
    if (!IsWindow(a.dialog)) {
        a.outcome = Outcome::kAccepted;
        return;
    }
    if (a.typed < a.entries.size()) {
        char folder[MAX_PATH * 2] = "";
        SendMessageA(a.dialog, CDM_GETFOLDERPATH, sizeof folder, reinterpret_cast<LPARAM>(folder));
        if (!a.systemSpoke && LongPath(folder) == LongPath(a.entries[a.typed - 1])) {
            TypeNext(a);
            return;
        }
        a.outcome = Outcome::kLost;
    } else if (SaidByUs(a)) {
        a.outcome = Outcome::kRefusedByUs;
    } else {
        a.outcome = a.systemSpoke ? Outcome::kRefusedBySystem : Outcome::kIgnored;
    }
    PostMessageA(a.dialog, WM_COMMAND, IDCANCEL, 0);
}

class FileDialogNames;

// One file dialog of the program: how it is brought up, and the extension of
// the files it is for.
struct FileDialogCase {
    const char* name;
    bool save;
    const char* extension;
    // Prepares what the dialog needs (done once), and brings it up.
    std::function<std::function<void()>(FileDialogNames&)> prepare;
};

void PrintTo(const FileDialogCase& c, std::ostream* out)
{
    *out << c.name;
}

class FileDialogNames : public EditingWindow, public ::testing::WithParamInterface<FileDialogCase> {
protected:
    void SetUp() override
    {
        EditingWindow::SetUp();
        folder = LongPath(testsupport::MakeTempFolder("dialognames"));
        GetCurrentDirectoryA(sizeof startFolder, startFolder);
        messages.SetAnswer(IDNO);   // no question of the program goes on to open a folder's window
    }
    void TearDown() override
    {
        SetCurrentDirectoryA(startFolder);
        modeless.clear();
        for (int i = 0; i < Doc().header.objectCount; ++i)
            if (IPicture* picture = Doc().objects[i].picture) {
                picture->Release();
                Doc().objects[i].picture = nullptr;
            }
        EditingWindow::TearDown();
        testsupport::RemoveTree(folder);
    }

public:
    using EditingWindow::AddNode;
    using EditingWindow::Select;
    using EditingWindow::window;

    // The file dialog of an insertion: the mode armed, a band drawn in the view.
    static std::function<void()> FromInsertion(int mode)
    {
        return [mode] {
            theApp.InsertMode = mode;
            CreateObjectAt(theApp.view, 100, 100, 300, 250);
            theApp.InsertMode = 0;
        };
    }
    // The file dialog of a command of the editor's window.
    std::function<void()> FromFrame(UINT id)
    {
        const HWND frame = window;
        return [frame, id] { SendMessageA(frame, WM_COMMAND, id, 0); };
    }
    // The file dialog of a button or menu command `id` of a modeless dialog,
    // kept while the test runs, and readied by `ready` once it is up.
    template <class D, class Ready>
    std::function<void()> FromDialog(D* dialog, UINT id, Ready ready)
    {
        modeless.push_back(std::shared_ptr<void>(dialog, [](void* d) {
            D* typed = static_cast<D*>(d);
            if (IsWindow(typed->Handle()))
                typed->DestroyWindow();
            delete typed;
        }));
        EXPECT_TRUE(dialog->Create());
        ready(*dialog);
        const HWND h = dialog->Handle();
        return [h, id] {
            SendMessageA(h, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, (int)id)));
        };
    }
    template <class D>
    std::function<void()> FromDialog(D* dialog, UINT id)
    {
        return FromDialog(dialog, id, [](D&) {});
    }

    std::string folder;
    char startFolder[MAX_PATH * 2] = "";
    std::vector<std::shared_ptr<void>> modeless;
};

const FileDialogCase kDialogs[] = {
    {"PictureInsertion", false, "png", [](FileDialogNames&) { return FileDialogNames::FromInsertion(1); }},
    {"VideoInsertion", false, "avi", [](FileDialogNames&) { return FileDialogNames::FromInsertion(5); }},
    {"PictureChange", false, "png",
     [](FileDialogNames& t) {
         t.Select({t.AddNode(300, 300, 100, 80)}, {}, 0);
         return std::function<void()>([] { ChangeImage(theApp.view); });
     }},
    {"InterludePicture", false, "png",
     [](FileDialogNames& t) { return t.FromDialog(new CDspKanriDlg(nullptr), kIdcTrInterlude); }},
    {"DocumentOpen", false, "tly", [](FileDialogNames& t) { return t.FromFrame(kFwIdFileOpen); }},
    {"DocumentSaveAs", true, "tly", [](FileDialogNames& t) { return t.FromFrame(kFwIdFileSaveAs); }},
    {"PropertyFile", false, "png",
     [](FileDialogNames& t) {
         const HWND frame = t.window;
         return std::function<void()>([frame] {
             std::string path;
             FwPropDialogs::System().PickFile(frame, "イメージ(*.png)|*.png|", &path);
         });
     }},
    {"PlusImport", false, "plus",
     [](FileDialogNames& t) { return t.FromDialog(new CPlusLibraryDlg(nullptr), kIdmPlusImportFile); }},
    {"PlusExport", true, "plus",
     [](FileDialogNames& t) {
         return t.FromDialog(new CPlusLibraryDlg(nullptr), kIdcPlusExport,
                             [](CPlusLibraryDlg& d) { EXPECT_EQ(1, d.ImportBuiltIn(0, 0)); });
     }},
    {"BlockLoad", false, "block",
     [](FileDialogNames& t) { return t.FromDialog(new CObjEditDlg(nullptr), kCmdObjBlockLoad); }},
    {"BlockSave", true, "block",
     [](FileDialogNames& t) {
         return t.FromDialog(new CObjEditDlg(nullptr), kCmdObjBlockSave, [](CObjEditDlg& d) {
             d.RunCommand(kCmdObjNewBlock1 + 1);
             d.model.selectedBlock = 1;
             EXPECT_FALSE(d.model.SelectedBlockText().empty());
         });
     }},
    {"PortableShow", true, "exe",
     [](FileDialogNames& t) { return t.FromDialog(new COutDlg(nullptr, Doc()), kIdcOutBrowse); }},
    {"SlidePicture", true, "png",
     [](FileDialogNames& t) {
         const HWND frame = t.window;
         return std::function<void()>([frame] {
             theApp.fileIO.owner = frame;
             theApp.fileIO.SaveSlideImage(Doc(), "deck");
         });
     }},
    {"ProcessedPictureExport", true, "png",
     [](FileDialogNames& t) {
         const int node = t.AddNode(300, 300, 100, 80);
         Doc().objects[node].nodeType = kNodeTypePicture;
         HDC screen = GetDC(nullptr);
         HBITMAP bitmap = CreateCompatibleBitmap(screen, 32, 24);
         ReleaseDC(nullptr, screen);
         Doc().objects[node].picture = MakeBitmapPicture(bitmap, true);
         CGazouDlg* dialog = new CGazouDlg(Doc(), nullptr);
         dialog->objectIndex = node;
         return t.FromDialog(dialog, kIdcGazouBlackFile);
     }},
};

// What a dialog must do with a name.
enum class Expect {
    kAccept,          // it ends with the name
    kSystemRefuses,   // the system says the file is not there, and the dialog stays
    kRefuse,          // the system or the program says why, and the dialog stays
    kProgramRefuses,  // the program says the name cannot be taken, and the dialog stays
};

// A name typed into a dialog, and what an open and a save dialog must do with it.
struct TypedName {
    std::string what;
    std::vector<std::string> entries;
    Expect open, save;
};

bool Meets(Outcome outcome, Expect expect)
{
    switch (expect) {
    case Expect::kAccept: return outcome == Outcome::kAccepted;
    case Expect::kSystemRefuses: return outcome == Outcome::kRefusedBySystem;
    case Expect::kRefuse: return outcome == Outcome::kRefusedBySystem || outcome == Outcome::kRefusedByUs;
    case Expect::kProgramRefuses: return outcome == Outcome::kRefusedByUs;
    }
    return false;
}

}  // namespace

TEST_P(FileDialogNames, NoNameEndsTheEditor)
{
    const FileDialogCase& c = GetParam();
    const std::string ext = c.extension;
    // What an open dialog can open: a file of the dialog's kind, whose
    // contents the program then refuses or takes.
    ASSERT_TRUE(testsupport::WriteFileBytes(folder + "\\exists." + ext, {'n', 'o', 't', ' ', 'i', 't'}));
    const std::string drive = folder.substr(0, 2);
    const std::string refusal = FwLoadString(kFwStrDriveRelativeName);
    ASSERT_EQ(0u, refusal.find("ファイル名が正しくありません\n"));
    const TypedName names[] = {
        // A drive followed at once by a name.
        {"a missing file on drive C", {"C:nothere.avi"}, Expect::kRefuse, Expect::kProgramRefuses},
        {"a path whose backslashes were lost", {"Z:tmpnothere.avi"}, Expect::kRefuse, Expect::kProgramRefuses},
        {"a picture's name on drive C", {"C:foo.png"}, Expect::kRefuse, Expect::kProgramRefuses},
        {"a picture's name on drive c, in lower case", {"c:foo.png"}, Expect::kRefuse,
         Expect::kProgramRefuses},
        {"a file of the current folder after its drive", {drive + "exists." + ext}, Expect::kRefuse,
         Expect::kProgramRefuses},
        // Ordinary names.
        {"a file's full path", {folder + "\\exists." + ext}, Expect::kAccept, Expect::kAccept},
        {"a missing file's full path", {folder + "\\missing." + ext}, Expect::kSystemRefuses, Expect::kAccept},
        {"a plain name in the dialog's folder", {folder, "exists." + ext}, Expect::kAccept, Expect::kAccept},
    };
    const std::function<void()> open = c.prepare(*this);
    for (const TypedName& name : names) {
        SCOPED_TRACE(name.what + ": " + name.entries.back());
        // The current folder is the test's, as a drive-relative name is read from it.
        ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
        DeleteFileA((folder + "\\missing." + ext).c_str());
        messages.Clear();
        const int objects = Doc().header.objectCount;
        const int plusObjects = Doc().header.plusObjectCount;
        const bool modified = Modified();
        g_answer = Answerer();
        for (HWND w : testsupport::ThreadDialogs(false))
            g_answer.before.insert(w);
        g_answer.entries = name.entries;
        g_answer.refusal = name.entries.back() + "\n" + refusal;
        g_answer.messages = &messages;
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, Answer);
        open();
        KillTimer(nullptr, timer);
        // A dialog that ends with the name returns before the answerer sees it go.
        if (g_answer.outcome == Outcome::kNone && g_answer.dialog && !IsWindow(g_answer.dialog))
            g_answer.outcome = Outcome::kAccepted;
        const Outcome outcome = g_answer.outcome;
        const Expect expect = c.save ? name.save : name.open;
        ASSERT_TRUE(IsWindow(window));
        EXPECT_TRUE(Meets(outcome, expect)) << OutcomeName(outcome);
        if (expect != Expect::kAccept) {
            // The document as it was.
            EXPECT_EQ(objects, Doc().header.objectCount);
            EXPECT_EQ(plusObjects, Doc().header.plusObjectCount);
            EXPECT_EQ(modified, Modified());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, FileDialogNames, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<FileDialogCase>& info) { return info.param.name; });
