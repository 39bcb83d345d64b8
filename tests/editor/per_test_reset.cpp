// Every test of the editor's program begins as the program began: with the
// application's switches as they were, and no undo or redo steps. Both live
// as long as the program (the running editor keeps its switches from its
// start to its close, and the undo steps of its document): a test that turns
// a switch, the rotation circles hidden or the animation stopped, or leaves
// its steps behind, would otherwise hand them to whichever test runs after
// it, and a test that counts the steps it takes would find the stacks full.
#include <gtest/gtest.h>
#include "core/undo.h"
#include "editor/app.h"

namespace {

class PerTestReset : public ::testing::EmptyTestEventListener {
    void OnTestProgramStart(const ::testing::UnitTest&) override { first_ = theApp.SysSwitches; }
    void OnTestStart(const ::testing::TestInfo&) override
    {
        theApp.SysSwitches = first_;
        DiscardUndoSnapshots();
    }

    SysSwitchSet first_;
};

const bool kRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new PerTestReset);
    return true;
}();

}   // namespace
