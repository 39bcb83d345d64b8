// core tells the observer its program gave the document context, and asks
// it for the owner window, the titles and the recent files: never the
// application object that happens to run in the process.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "core/app_helpers.h"
#include "core/doc_messages.h"
#include "core/document_context.h"
#include "core/message_ids.h"
#include "core/show_message.h"
#include "core/undo.h"
#include "core/view_hints.h"
#include "fw/app.h"
#include "fw/doc_template.h"
#include "fw/document.h"
#include "fw/frame.h"
#include "fw/message_box.h"
#include "fw/profile.h"
#include "fw/view.h"
#include "res/tessaly_ids.h"
#include "tests/core/view_hint_log.h"

namespace {

class RecordingObserver : public DocumentObserver {
public:
    int modified = 0;
    std::vector<int> hints;
    FwView* editing = nullptr;
    HWND owner = nullptr;
    std::string appTitle, documentTitle;
    std::vector<std::string> recent;

    void DocumentModified() override { ++modified; }
    void UpdateViews(FwView*, int hint, void*) override { hints.push_back(hint); }
    FwView* EditingView() override { return editing; }
    HWND OwnerWindow() override { return owner; }
    std::string AppTitle() override { return appTitle; }
    std::string DocumentTitle() override { return documentTitle; }
    std::string RecentFile(int index) override
    {
        return index >= 0 && index < (int)recent.size() ? recent[(size_t)index] : std::string();
    }
};

HWND g_messageOwner = nullptr;
std::string g_messageCaption;

int RecordMessage(HWND owner, const std::string&, const std::string& caption, UINT)
{
    g_messageOwner = owner;
    g_messageCaption = caption;
    return IDOK;
}

// A framework application with a document, a frame and a view that notes
// what it hears, running beside the observer the context is given.
class DocumentObserverTest : public testing::Test {
protected:
    void SetUp() override
    {
        profileRoot_ = FwProfile::Root();
        app_.reset(new FwApp("Another program"));
        FwProfile::SetRoot(profileRoot_);
        app_->AddDocTemplate(new FwDocTemplate(
            kIdrMainFrame, [] { return new FwDocument; }, [] { return new FwFrameWnd; }));
        ASSERT_NE(nullptr, app_->DocTemplate()->OpenDocumentFile(nullptr));
        appViews_.reset(new apptest::HintLog);
        saved_ = GetDocumentContext();
        DocumentContext context = saved_;
        context.observer = &observer_;
        SetDocumentContext(context);
    }
    void TearDown() override
    {
        SetDocumentContext(saved_);
        FwSetMessageBoxHook(nullptr);
        appViews_.reset();
        if (FwFrameWnd* frame = app_->DocTemplate()->Frame())
            frame->DestroyWindow();
        app_->SetMainFrame(nullptr);
        app_.reset();
        FwProfile::SetRoot(profileRoot_);
    }

    RecordingObserver observer_;
    std::unique_ptr<FwApp> app_;
    std::unique_ptr<apptest::HintLog> appViews_;

private:
    DocumentContext saved_;
    std::string profileRoot_;
};

}  // namespace

TEST_F(DocumentObserverTest, ChangesAndHintsGoToTheObserverGiven)
{
    struct Case {
        const char* name;
        void (*change)();
        std::vector<int> hints;
        int modified;
    } cases[] = {
        {"modified", [] { MarkDocumentModified(); }, {}, 1},
        {"refresh, modified", [] { RefreshView(nullptr, true); }, {kHintRedraw, kHintStatusBar}, 1},
        {"refresh only", [] { RefreshView(nullptr, false); }, {kHintRedraw, kHintStatusBar}, 0},
        {"thumbnails", [] { RefreshViewAndThumbnails(nullptr); }, {kHintRedraw, kHintAllThumbnails}, 1},
        {"one thumbnail", [] { RefreshSlideThumbnail(2); }, {kHintSlideThumbnail}, 0},
        {"a hint", [] { NotifyViews(nullptr, kHintZoom); }, {kHintZoom}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        observer_.hints.clear();
        observer_.modified = 0;
        c.change();
        EXPECT_EQ(c.hints, observer_.hints);
        EXPECT_EQ(c.modified, observer_.modified);
    }
    // The application running beside it heard nothing and holds no change.
    EXPECT_TRUE(appViews_->heard.empty());
    EXPECT_FALSE(app_->Document()->IsModified());
}

TEST_F(DocumentObserverTest, OwnerTitlesAndRecentFilesComeFromTheObserver)
{
    FwView view;
    observer_.editing = &view;
    observer_.owner = GetDesktopWindow();
    observer_.appTitle = "Observed";
    observer_.recent = {"C:\\a.tly", "C:\\b.tly"};
    EXPECT_EQ(&view, EditingView());
    EXPECT_EQ("Observed", AppTitleText());

    std::string names[16];
    CopyRecentFileNames(names);
    EXPECT_EQ("C:\\a.tly", names[0]);
    EXPECT_EQ("C:\\b.tly", names[1]);
    EXPECT_EQ("", names[2]);

    FwSetMessageBoxHook(RecordMessage);
    g_messageOwner = nullptr;
    DocMessage(kMsgNoMemory);
    EXPECT_EQ(GetDesktopWindow(), g_messageOwner);
    EXPECT_EQ("Observed", g_messageCaption);

    // Without a title of its own the messages carry the program's name.
    observer_.appTitle.clear();
    EXPECT_EQ("Tessaly", AppTitleText());
}

// Until a program gives one, nothing is told and nothing is owned, even
// with an application running.
TEST_F(DocumentObserverTest, WithoutAnObserverNothingIsTold)
{
    DocumentContext context = GetDocumentContext();
    context.observer = nullptr;
    SetDocumentContext(context);
    RefreshView(nullptr, true);
    RefreshViewAndThumbnails(nullptr);
    EXPECT_TRUE(appViews_->heard.empty());
    EXPECT_FALSE(app_->Document()->IsModified());
    EXPECT_EQ(nullptr, EditingView());
    EXPECT_EQ("Tessaly", AppTitleText());
}
