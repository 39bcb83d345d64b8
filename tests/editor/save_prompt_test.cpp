// The question before a modified document is closed or replaced: exit, new,
// open, a recent file and closing the window each ask it, and Yes, No and
// Cancel each do what they say. A failed open keeps the present document.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "editor/app.h"
#include "fw/command_ids.h"
#include "fw/command_line.h"
#include "fw/doc_template.h"
#include "fw/document.h"
#include "fw/frame.h"
#include "fw/message_box.h"
#include "fw/profile.h"

namespace {

// Each override, and each question through Answer, appends one line, so a test compares the whole
// order of events.
std::vector<std::string> g_log;   // what the document did, and the questions asked
int g_answer = IDCANCEL;

// Message-box hook: records the text, caption and flags as one log line and returns the answer the
// test has set.
int Answer(HWND, const std::string& text, const std::string& caption, UINT flags)
{
    g_log.push_back("ask " + text + " / " + caption + " / " + std::to_string(flags));
    return g_answer;
}

class PromptDocument : public FwDocument {
public:
    BOOL OnNewDocument() override
    {
        g_log.push_back("new");
        return FwDocument::OnNewDocument();
    }
    BOOL OnOpenDocument(const char* path) override
    {
        g_log.push_back(std::string("open ") + path);
        // Any path containing "bad" fails to open.
        if (std::string(path).find("bad") != std::string::npos)
            return FALSE;   // a damaged file: the present document stays
        return FwDocument::OnOpenDocument(path);
    }
    BOOL OnSaveDocument(const char* path) override
    {
        g_log.push_back(std::string("save ") + path);
        if (failSave)
            return FALSE;
        return FwDocument::OnSaveDocument(path);
    }
    // When set, every save fails after being logged.
    static bool failSave;
};
bool PromptDocument::failSave = false;

const char kPresent[] = "C:\\present.tly";
const char kOther[] = "C:\\other.tly";
// The log line one save question produces: Yes/No/Cancel buttons with an exclamation icon.
const std::string kAsk = "ask 変更を保存しますか / Tessaly / " + std::to_string(MB_YESNOCANCEL | MB_ICONEXCLAMATION);

class SavePrompt : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The previous hook is kept so TearDown can put it back.
        previousHook = FwSetMessageBoxHook(&Answer);
        profileRoot = FwProfile::Root();
        // Recent files go to a separate profile key, and the list is cleared and reloaded with
        // room for four entries. This way MRU1 is known to be kOther.
        FwProfile::SetRoot("Software\\OrvexSoft\\TessalySavePromptTests");
        FwProfile::DeleteSection("Recent File List");
        theApp.LoadStdProfileSettings(4);
        theApp.AddDocTemplate(new FwDocTemplate(
            128, [] { return new PromptDocument; }, [] { return new FwFrameWnd; }));
        // kPresent is opened and then marked modified, so every way out has a changed document to
        // ask about.
        ASSERT_NE(nullptr, theApp.DocTemplate()->OpenDocumentFile(kPresent));
        theApp.AddToRecentFileList(kOther);
        Document()->SetModifiedFlag(true);
        PromptDocument::failSave = false;
        // The log is cleared last, so the open done during setup is not part of any expectation.
        g_log.clear();
    }
    void TearDown() override
    {
        if (theApp.DocTemplate()->Frame()) {
            // The flag is cleared first, so destroying the frame does not ask the question again.
            Document()->SetModifiedFlag(false);
            theApp.DocTemplate()->Frame()->DestroyWindow();
        }
        MSG msg;
        // Drains whatever the closed frame left queued, so nothing reaches the next test.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        theApp.AddDocTemplate(nullptr);
        FwProfile::DeleteSection("Recent File List");
        theApp.LoadStdProfileSettings(4);
        FwProfile::SetRoot(profileRoot);
        FwSetMessageBoxHook(previousHook);
    }
    FwDocument* Document() { return theApp.DocTemplate()->Document(); }
    bool FrameAlive() { return theApp.DocTemplate()->Frame() != nullptr; }
    FwMessageBoxHook previousHook = nullptr;
    std::string profileRoot;
};

enum class Action { kNew, kOpen, kRecent, kClose };

void Perform(Action action)
{
    switch (action) {
    case Action::kNew:
        theApp.OnCommand(kFwIdFileNew);
        break;
    case Action::kOpen:
        theApp.OpenDocumentFile(kOther);
        break;
    case Action::kRecent:
        theApp.OnCommand(kFwIdFileMru1);
        break;
    case Action::kClose:
        // WM_CLOSE is sent, not posted, so its question and outcome are complete when Perform
        // returns.
        SendMessageA(theApp.DocTemplate()->Frame()->Handle(), WM_CLOSE, 0, 0);
        break;
    }
}

// What the action does to the document once the question let it go on.
std::string Done(Action action)
{
    switch (action) {
    case Action::kNew:
        return "new";
    case Action::kOpen:
    case Action::kRecent:
        return std::string("open ") + kOther;
    default:
        // Closing the window logs nothing after the question.
        return std::string();
    }
}

TEST_F(SavePrompt, YesSavesNoDiscardsCancelKeepsForEveryWayOut)
{
    const Action actions[] = {Action::kNew, Action::kOpen, Action::kRecent, Action::kClose};
    const char* names[] = {"new", "open", "recent", "close"};
    for (int a = 0; a < 4; ++a) {
        for (int answer : {IDYES, IDNO, IDCANCEL}) {
            SCOPED_TRACE(std::string(names[a]) + " answered " + std::to_string(answer));
            // Tearing down and setting up again gives each of the twelve cases a fresh modified
            // kPresent. The fixture's own TearDown then clears the last one.
            TearDown();
            SetUp();
            g_answer = answer;
            Perform(actions[a]);
            std::vector<std::string> expected = {kAsk};
            if (answer == IDYES)
                expected.push_back(std::string("save ") + kPresent);
            // Cancel stops the action, and close adds nothing to the log in any case.
            if (answer != IDCANCEL && !Done(actions[a]).empty())
                expected.push_back(Done(actions[a]));
            EXPECT_EQ(expected, g_log);
            if (answer == IDCANCEL) {
                // Everything as it was: the window, the path, the changes.
                ASSERT_TRUE(FrameAlive());
                EXPECT_EQ(kPresent, Document()->GetPathName());
                EXPECT_TRUE(Document()->IsModified());
            } else if (actions[a] == Action::kClose) {
                EXPECT_FALSE(FrameAlive());
            } else {
                ASSERT_TRUE(FrameAlive());
                EXPECT_FALSE(Document()->IsModified());
                // A new document has an empty path, while open and recent both end on kOther.
                EXPECT_EQ(actions[a] == Action::kNew ? std::string() : std::string(kOther),
                          Document()->GetPathName());
            }
        }
    }
}

TEST_F(SavePrompt, ExitCommandClosesTheWindowThroughTheQuestion)
{
    // Exit acts on the main frame, so the template's frame is made the main frame first.
    theApp.SetMainFrame(theApp.DocTemplate()->Frame());
    g_answer = IDCANCEL;
    theApp.OnCommand(kFwIdAppExit);
    MSG msg;
    // The queue is pumped so anything the command posted is dispatched before the log is checked.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    EXPECT_EQ(std::vector<std::string>{kAsk}, g_log);
    ASSERT_TRUE(FrameAlive());
    g_answer = IDNO;
    theApp.OnCommand(kFwIdAppExit);
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        if (msg.message != WM_QUIT)
            DispatchMessageA(&msg);
    // After No the document is discarded and the frame is gone.
    EXPECT_FALSE(FrameAlive());
}

TEST_F(SavePrompt, UnmodifiedDocumentIsNotAsked)
{
    Document()->SetModifiedFlag(false);
    Perform(Action::kNew);
    EXPECT_EQ(std::vector<std::string>{"new"}, g_log);
}

TEST_F(SavePrompt, FailedSaveKeepsTheDocument)
{
    PromptDocument::failSave = true;
    g_answer = IDYES;
    // Yes was answered but the save fails, so "new" never runs and the path and changes remain.
    Perform(Action::kNew);
    EXPECT_EQ((std::vector<std::string>{kAsk, std::string("save ") + kPresent}), g_log);
    EXPECT_EQ(kPresent, Document()->GetPathName());
    EXPECT_TRUE(Document()->IsModified());
    g_log.clear();
    // The answer is still Yes and saving still fails, so closing the window leaves it open.
    Perform(Action::kClose);
    EXPECT_TRUE(FrameAlive());
}

TEST_F(SavePrompt, FailedOpenKeepsPathTitleAndChanges)
{
    // No discards the changes, yet the failed open below still leaves the document modified, as
    // the checks show.
    g_answer = IDNO;
    std::string title = Document()->GetTitle();
    EXPECT_EQ(nullptr, theApp.OpenDocumentFile("C:\\bad.tly"));
    EXPECT_EQ(kPresent, Document()->GetPathName());
    EXPECT_EQ(title, Document()->GetTitle());
    EXPECT_TRUE(Document()->IsModified());
    EXPECT_TRUE(FrameAlive());
}

// The program started on a file: one that opens is the document; one that
// cannot be opened has said why, and the window starts on a new document
// (no quit is left behind for the message loop).
TEST(StartOnAFile, AFileThatCannotBeOpenedLeavesANewDocument)
{
    const std::string profileRoot = FwProfile::Root();
    FwProfile::SetRoot("Software\\OrvexSoft\\TessalySavePromptTests");
    struct Case {
        const char* path;
        std::vector<std::string> log;
        std::string pathName;
    } cases[] = {
        {kPresent, {std::string("open ") + kPresent}, kPresent},
        {"C:\\bad.tly", {"open C:\\bad.tly", "new"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Each case starts from a new template, so the second case begins with no document.
        theApp.AddDocTemplate(new FwDocTemplate(
            128, [] { return new PromptDocument; }, [] { return new FwFrameWnd; }));
        g_log.clear();
        FwCommandLineInfo info;
        // The path is quoted the way a shell passes it, and parsing it must give a file-open
        // action.
        info.ParseString((std::string("\"") + c.path + "\"").c_str());
        EXPECT_EQ(FwCommandLineInfo::kFileOpen, info.action);
        // ProcessShellCommand returns true even when the file cannot be opened, because it falls
        // back to a new document.
        EXPECT_TRUE(theApp.ProcessShellCommand(info));
        EXPECT_EQ(c.log, g_log);
        EXPECT_TRUE(IsWindow(theApp.MainWindow()));
        MSG msg;
        // PM_NOREMOVE only looks: no WM_QUIT may wait in the queue after either case.
        EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
        FwDocument* doc = theApp.DocTemplate()->Document();
        EXPECT_TRUE(doc != nullptr && doc->GetPathName() == c.pathName && !doc->IsModified());
        if (FwFrameWnd* frame = theApp.DocTemplate()->Frame())
            frame->DestroyWindow();
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        theApp.AddDocTemplate(nullptr);
    }
    FwProfile::DeleteSection("Recent File List");
    FwProfile::SetRoot(profileRoot);
}

}   // namespace
