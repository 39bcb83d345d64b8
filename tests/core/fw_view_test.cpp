// The document's list of views: each view hears every change once, in the
// order it was added, and leaves the list when either side goes.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "fw/document.h"
#include "fw/view.h"

namespace {

std::string g_heard;

class NamedView : public FwView {
public:
    explicit NamedView(char name) : name_(name) {}
    // A view that leaves its document when it hears hint 9.
    void OnUpdate(FwView* sender, int hint, void* detail) override
    {
        g_heard += name_;
        g_heard += sender == this ? "*" : "";
        if (detail)
            *static_cast<int*>(detail) += hint;
        if (hint == 9 && GetDocument())
            GetDocument()->RemoveView(this);
    }

private:
    char name_;
};

}  // namespace

TEST(FwViews, EveryViewHearsOnceInTheOrderAddedTheSenderToo)
{
    FwDocument doc;
    NamedView a('a'), b('b');
    doc.AddView(&a);
    doc.AddView(&b);
    doc.AddView(&a);   // already there: no second entry
    ASSERT_EQ(2u, doc.Views().size());
    EXPECT_EQ(&a, doc.FirstView());
    EXPECT_EQ(&doc, b.GetDocument());
    g_heard.clear();
    int sum = 0;
    doc.UpdateAllViews(&b, 3, &sum);
    EXPECT_EQ("ab*", g_heard);
    EXPECT_EQ(6, sum);
}

TEST(FwViews, AViewLeavesWhenItGoesOrAsksAndTheOthersStillHear)
{
    FwDocument doc;
    NamedView a('a'), c('c');
    doc.AddView(&a);
    {
        NamedView b('b');
        doc.AddView(&b);
        doc.AddView(&c);
    }
    ASSERT_EQ(2u, doc.Views().size());
    g_heard.clear();
    doc.UpdateAllViews(nullptr, 9);   // each leaves while it is told
    EXPECT_EQ("ac", g_heard);
    EXPECT_TRUE(doc.Views().empty());
    EXPECT_EQ(nullptr, a.GetDocument());
    EXPECT_EQ(nullptr, doc.FirstView());
}

TEST(FwViews, AViewOutlivesItsDocument)
{
    NamedView a('a');
    {
        FwDocument doc;
        doc.AddView(&a);
        // Moved to another document, it leaves the first.
        FwDocument other;
        other.AddView(&a);
        EXPECT_TRUE(doc.Views().empty());
        EXPECT_EQ(&other, a.GetDocument());
    }
    EXPECT_EQ(nullptr, a.GetDocument());
}
