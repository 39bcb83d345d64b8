// The application: start-up (InitInstance), the message loop and the end
// (ExitInstance); the profile key, the recent-file list, the document
// template, the command line and the framework's file commands.
#pragma once
#include <windows.h>
#include <memory>
#include <string>
#include "fw/cmd_target.h"
#include "fw/command_line.h"
#include "fw/profile.h"
#include "fw/recent_files.h"

class FwDocTemplate;
class FwDocument;
class FwFrameWnd;

class FwApp : public FwCmdTarget {
public:
    explicit FwApp(const char* appTitle);
    virtual ~FwApp();
    FwApp(const FwApp&) = delete;
    FwApp& operator=(const FwApp&) = delete;

    // The one application object of the process.
    static FwApp* Current();

    virtual BOOL InitInstance() { return TRUE; }
    // Returns the process's exit code.
    virtual int ExitInstance() { return exitCode_; }
    // The message loop (FwMessageLoop::Main(), where filters and idle handlers
    // register); returns after WM_QUIT with ExitInstance's result.
    int Run();
    // Offers the message to the window objects from its target window up to
    // the top-level window (PreTranslateMessage), then to the loop's
    // registered filters; true when one consumed it.
    bool PreTranslateMessage(MSG& msg);
    // InitInstance, then Run; when InitInstance fails the windows are
    // destroyed, ExitInstance runs and the program ends. The arguments are
    // WinMain's; the instance is the program's module, which the framework
    // finds itself.
    int Main(HINSTANCE instance, int showCommand);

    const std::string& AppTitle() const { return appTitle_; }
    int ShowCommand() const { return showCommand_; }
    FwFrameWnd* MainFrame() const { return mainFrame_; }
    void SetMainFrame(FwFrameWnd* frame) { mainFrame_ = frame; }
    HWND MainWindow() const;

    // Settings go to HKEY_CURRENT_USER\Software\<company>\<application title>.
    void SetRegistryKey(const char* company);
    // Reads the recent-file list of `recentCount` entries.
    void LoadStdProfileSettings(int recentCount);
    int GetProfileInt(const char* section, const char* entry, int defaultValue) const;
    std::string GetProfileString(const char* section, const char* entry, const char* defaultValue) const;
    bool WriteProfileInt(const char* section, const char* entry, int value) const;
    bool WriteProfileString(const char* section, const char* entry, const std::string& value) const;

    FwRecentFileList* RecentFiles() const { return recent_.get(); }
    void AddToRecentFileList(const std::string& path);
    // Where the file dialogs of documents open: by the most recent document,
    // else in the user's documents folder.
    std::string DocumentFolder() const;

    void AddDocTemplate(FwDocTemplate* docTemplate);   // the application owns it
    FwDocTemplate* DocTemplate() const { return template_.get(); }
    FwDocument* Document() const;

    void ParseCommandLine(FwCommandLineInfo& info) { info.ParseProcess(); }
    // Runs what the command line asks: a new document or the named file
    // (a new document when that file cannot be opened).
    BOOL ProcessShellCommand(const FwCommandLineInfo& info);
    void EnableShellOpen() { shellOpen_ = true; }
    // Registers the template's file type for the current user:
    // ".ext" -> file type id, its name, the icon and the open command.
    bool RegisterShellFileTypes();

    // The framework's file commands.
    void OnFileNew();
    void OnFileOpen();
    FwDocument* OpenDocumentFile(const char* path);
    // Opens entry `index` (0-based) of the recent-file list; a file that
    // cannot be opened is dropped from the list.
    bool OpenRecentFile(int index);

    bool OnCommand(UINT id) override;
    bool OnUpdateCommand(FwCmdUI& ui) override;

    // Workspace state: the main window's place (its normal rectangle and
    // whether it was maximised; loading it turns the show command into
    // maximise where it was) and the places where panes save and restore
    // their layout.
    // Memory ran out in the handler of a message of `window` (a
    // std::bad_alloc reached the window's procedure, which ended the
    // message there): the program tells the user. Nothing by default.
    virtual void OnMemoryShortage(HWND /*window*/) {}

    virtual void OnWorkspaceLoaded() {}
    virtual void OnBeforeWorkspaceSave() {}
    virtual void OnWorkspaceSaved() {}
    void LoadWorkspace();
    void SaveWorkspace();

protected:
    int exitCode_ = 0;

private:
    class WindowFilter;
    std::string appTitle_;
    int showCommand_ = SW_SHOWNORMAL;
    FwFrameWnd* mainFrame_ = nullptr;
    std::unique_ptr<FwRecentFileList> recent_;
    std::unique_ptr<FwDocTemplate> template_;
    bool shellOpen_ = false;
};
