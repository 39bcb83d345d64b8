#include "tests/editor/video_inspector_setup.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "fw/helper_process.h"
#include "show/video_checks.h"
#include "show/video_inspection.h"

std::wstring BuiltProgram(const wchar_t* name)
{
    const std::wstring own = OwnProgramPath();
    return own.substr(0, own.find_last_of(L"\\/")) + L"\\..\\" + name;
}

void UseTheProgramsInspector()
{
    SetVideoInspector(BuiltProgram(L"Tessaly.exe"), 0);
    FailVideoLookStarts(0);
    ForgetVideoVerdicts();
}

namespace {

// Each test begins with the built editor looking into videos and no video
// known: what one test found of a video's bytes is not another's.
class InspectorPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { UseTheProgramsInspector(); }
};

const bool kRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new InspectorPerTest);
    return true;
}();

}  // namespace
