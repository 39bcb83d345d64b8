#include "tests/editor/video_inspector_setup.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "editor/video_checks.h"
#include "editor/video_inspection.h"
#include "fw/helper_process.h"

void UseTheProgramsInspector()
{
    // The tests run from tests\ under the build folder that holds the editor.
    const std::wstring own = OwnProgramPath();
    SetVideoInspector(own.substr(0, own.find_last_of(L"\\/")) + L"\\..\\Tessaly.exe", 0);
    ForgetVideoVerdicts();
}

namespace {

class InspectorEnvironment : public ::testing::Environment {
    void SetUp() override { UseTheProgramsInspector(); }
};

::testing::Environment* const g_inspector = ::testing::AddGlobalTestEnvironment(new InspectorEnvironment);

}  // namespace
