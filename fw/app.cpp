/*
 * Holds the process's single application object, which routes start-up, the message loop and
 * shutdown, owns the recent-file list and the one document template, and keeps settings under a
 * registry root named by the title. Main calls InitInstance and then Run, which installs a filter
 * giving window objects first chance at each message before the loop runs. File commands reach the
 * template through OnCommand, and RegisterShellFileTypes writes the template's file type to the
 * shell's class keys.
 */
#include "fw/app.h"
#include "fw/command_ids.h"
#include "fw/doc_template.h"
#include "fw/document.h"
#include "fw/file_dialog.h"
#include "fw/frame.h"
#include "fw/message_loop.h"
#include "fw/window_placement.h"
#include "fw/wnd.h"

// Set by each constructor and cleared only by the destructor of the object it points at, so it
// names the most recently constructed application.
static FwApp* g_app = nullptr;

FwApp::FwApp(const char* appTitle) : appTitle_(appTitle ? appTitle : "")
{
    g_app = this;
    // The default root, Software\<title>, stays until SetRegistryKey adds a company level.
    FwProfile::SetRoot("Software\\" + appTitle_);
}

FwApp::~FwApp()
{
    if (g_app == this)
        g_app = nullptr;
}

FwApp* FwApp::Current() { return g_app; }

HWND FwApp::MainWindow() const
{
    return mainFrame_ ? mainFrame_->Handle() : nullptr;
}

void FwApp::LoadWorkspace()
{
    // The current show command is passed as the default, so it is kept when no placement was
    // saved.
    showCommand_ = FwRestoreWindowPlacement(MainWindow(), "Workspace", showCommand_);
    OnWorkspaceLoaded();
}

void FwApp::SaveWorkspace()
{
    OnBeforeWorkspaceSave();
    FwSaveWindowPlacement(MainWindow(), "Workspace");
    OnWorkspaceSaved();
}

void FwApp::SetRegistryKey(const char* company)
{
    FwProfile::SetRoot("Software\\" + std::string(company ? company : "") + "\\" + appTitle_);
}

void FwApp::LoadStdProfileSettings(int recentCount)
{
    // Replaces any earlier list and reads its entries from the profile at once.
    recent_.reset(new FwRecentFileList(recentCount));
    recent_->ReadList();
}

int FwApp::GetProfileInt(const char* section, const char* entry, int defaultValue) const
{
    return FwProfile::GetInt(section, entry, defaultValue);
}

std::string FwApp::GetProfileString(const char* section, const char* entry, const char* defaultValue) const
{
    return FwProfile::GetString(section, entry, defaultValue);
}

bool FwApp::WriteProfileInt(const char* section, const char* entry, int value) const
{
    return FwProfile::WriteInt(section, entry, value);
}

bool FwApp::WriteProfileString(const char* section, const char* entry, const std::string& value) const
{
    return FwProfile::WriteString(section, entry, value);
}

void FwApp::AddToRecentFileList(const std::string& path)
{
    // Does nothing before LoadStdProfileSettings has created the list.
    if (!recent_)
        return;
    recent_->Add(path);
    recent_->WriteList();
}

void FwApp::AddDocTemplate(FwDocTemplate* docTemplate)
{
    // Takes ownership and deletes any earlier template, so only one is ever held.
    template_.reset(docTemplate);
}

FwDocument* FwApp::Document() const
{
    return template_ ? template_->Document() : nullptr;
}

// The application's place in the message loop: before the registered filters,
// the window objects on the message's way get their PreTranslateMessage.
class FwApp::WindowFilter : public FwMessageFilter {
public:
    bool FilterMessage(MSG& msg) override
    {
        // Climbs through parents while the window has WS_CHILD, so the top-level window is the
        // last offered; handles without a window object are skipped.
        for (HWND h = msg.hwnd; h; h = (GetWindowLongA(h, GWL_STYLE) & WS_CHILD) ? GetParent(h) : nullptr) {
            FwWnd* w = FwWnd::FromHandle(h);
            if (w && w->PreTranslateMessage(msg))
                return true;
        }
        return false;
    }
};

int FwApp::Run()
{
    FwMessageLoop& loop = FwMessageLoop::Main();
    // The filter lives only while the loop runs and is removed before ExitInstance.
    std::unique_ptr<WindowFilter> windows(new WindowFilter);
    loop.AddFilter(windows.get());
    loop.Run();
    loop.RemoveFilter(windows.get());
    return ExitInstance();
}

bool FwApp::PreTranslateMessage(MSG& msg)
{
    WindowFilter windows;
    // Window objects are asked first; the loop's filters see the message only when none consumed
    // it.
    return windows.FilterMessage(msg) || FwMessageLoop::Main().PreTranslate(msg);
}

int FwApp::Main(HINSTANCE, int showCommand)
{
    showCommand_ = showCommand;
    if (!InitInstance()) {
        if (mainFrame_ && mainFrame_->Handle())
            mainFrame_->DestroyWindow();
        // Drop the quit message a destroyed frame may have posted.
        MSG msg;
        // Empties the whole queue of this thread, not only the quit message.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        ExitInstance();
        // ExitInstance's result is ignored here; failure always exits with -1.
        return -1;
    }
    return Run();
}

BOOL FwApp::ProcessShellCommand(const FwCommandLineInfo& info)
{
    // A named file that cannot be opened has said why; the program then
    // starts on a new document in its window.
    if (info.action == FwCommandLineInfo::kFileOpen)
        OpenDocumentFile(info.fileName.c_str());
    else
        OnFileNew();
    // Succeeds only when a document and the main window both exist.
    return Document() != nullptr && MainWindow() != nullptr;
}

// Writes a value of the shell's file classes: in HKEY_CLASSES_ROOT, or,
// where that is not allowed, in the user's own classes.
static bool SetClassValueIn(HKEY root, const std::string& path, const char* name, const std::string& value)
{
    HKEY key;
    if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    LONG rc = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

static bool SetClassValue(const std::string& subKey, const char* name, const std::string& value)
{
    if (SetClassValueIn(HKEY_CLASSES_ROOT, subKey, name, value))
        return true;
    return SetClassValueIn(HKEY_CURRENT_USER, "Software\\Classes\\" + subKey, name, value);
}

bool FwApp::RegisterShellFileTypes()
{
    if (!template_)
        return false;
    std::string ext = template_->GetDocString(FwDocTemplate::kFilterExt);
    std::string typeId = template_->GetDocString(FwDocTemplate::kRegFileTypeId);
    std::string typeName = template_->GetDocString(FwDocTemplate::kRegFileTypeName);
    if (ext.empty() || typeId.empty())
        return false;
    char exe[MAX_PATH * 2];
    DWORD n = GetModuleFileNameA(nullptr, exe, sizeof(exe));
    // A result equal to the buffer size means the path was truncated.
    if (n == 0 || n >= sizeof(exe))
        return false;
    std::string exePath(exe);
    bool ok = SetClassValue(typeId, nullptr, typeName.empty() ? typeId : typeName);
    // The call comes before `&& ok`, so every value is written even after a failure, while any
    // single failure makes the result false.
    ok = SetClassValue(typeId + "\\DefaultIcon", nullptr, exePath + ",0") && ok;
    if (shellOpen_)
        ok = SetClassValue(typeId + "\\shell\\open\\command", nullptr, "\"" + exePath + "\" \"%1\"") && ok;
    ok = SetClassValue(ext, nullptr, typeId) && ok;
    return ok;
}

void FwApp::OnFileNew()
{
    if (template_)
        template_->OpenDocumentFile(nullptr);
}

std::string FwApp::DocumentFolder() const
{
    // With no recent list the folder is chosen from an empty list.
    return FwFileDialog::DocumentFolder(recent_ ? recent_->Names() : std::vector<std::string>());
}

void FwApp::OnFileOpen()
{
    if (!template_)
        return;
    std::string path;
    if (FwFileDialog::AskOpenPath(MainWindow(), template_->GetDocString(FwDocTemplate::kFilterName),
                                  template_->GetDocString(FwDocTemplate::kFilterExt), &path, DocumentFolder()))
        OpenDocumentFile(path.c_str());
}

FwDocument* FwApp::OpenDocumentFile(const char* path)
{
    if (!template_ || !path)
        return nullptr;
    return template_->OpenDocumentFile(path);
}

bool FwApp::OpenRecentFile(int index)
{
    if (!recent_ || index < 0 || index >= recent_->Count())
        return false;
    std::string path = recent_->Get(index);
    if (OpenDocumentFile(path.c_str()))
        return true;
    // The entry is dropped only when the file no longer exists; a file that exists but fails to
    // open stays in the list.
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        recent_->Remove(index);
        recent_->WriteList();
    }
    return false;
}

bool FwApp::OnCommand(UINT id)
{
    if (id == kFwIdFileNew) {
        OnFileNew();
        return true;
    }
    if (id == kFwIdFileOpen) {
        OnFileOpen();
        return true;
    }
    if (id >= kFwIdFileMru1 && id <= kFwIdFileMruLast) {
        // The command's offset is the entry's index; e.g. kFwIdFileMru1 + 2 opens entry 2, and a
        // missing entry is ignored but still counts as handled.
        OpenRecentFile(static_cast<int>(id - kFwIdFileMru1));
        return true;
    }
    if (id == kFwIdAppExit) {
        if (MainWindow())
            PostMessageA(MainWindow(), WM_CLOSE, 0, 0);
        return true;
    }
    return false;
}

bool FwApp::OnUpdateCommand(FwCmdUI& ui)
{
    if (ui.id >= kFwIdFileMru1 && ui.id <= kFwIdFileMruLast) {
        // Only entries the list actually holds are enabled; the rest of the range stays greyed.
        ui.Enable(recent_ && static_cast<int>(ui.id - kFwIdFileMru1) < recent_->Count());
        return true;
    }
    return false;
}
