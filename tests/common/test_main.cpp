// Entry point of every test program.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "tests/common/crash_report.h"
#include "tests/common/test_support.h"

namespace {

// Makes the file that TESSALY_BEGAN_MARK names, before anything else of the
// program runs: the test runner starts a program again only when it failed
// without this mark, refused by the platform before its first instruction.
__attribute__((constructor(101))) void MarkTheProgramBegun()
{
    char path[MAX_PATH];
    const DWORD n = GetEnvironmentVariableA("TESSALY_BEGAN_MARK", path, sizeof path);
    if (n == 0 || n >= sizeof path)
        return;
    HANDLE mark = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (mark != INVALID_HANDLE_VALUE)
        CloseHandle(mark);
}

// Every test program, and every shard of one, works in a temporary folder of
// its own: programs run side by side in one prefix would otherwise share the
// work folder and temporary files the program keeps under %TEMP%. Programs
// started by the tests inherit it.
std::string OwnTemporaryFolder()
{
    char temp[MAX_PATH], module[MAX_PATH];
    if (!GetTempPathA(sizeof temp, temp) || !GetModuleFileNameA(nullptr, module, sizeof module))
        return std::string();
    std::string name = module;
    name = name.substr(name.find_last_of("\\/") + 1);
    name = name.substr(0, name.find('.'));
    const char* shard = std::getenv("GTEST_SHARD_INDEX");
    char folder[MAX_PATH];
    std::snprintf(folder, sizeof folder, "%stessaly-%s-%s-%lu", temp, name.c_str(), shard ? shard : "all",
                  (unsigned long)GetCurrentProcessId());
    if (!CreateDirectoryA(folder, nullptr))
        return std::string();
    const std::string path = std::string(folder) + "\\";
    SetEnvironmentVariableA("TMP", path.c_str());
    SetEnvironmentVariableA("TEMP", path.c_str());
    return folder;
}

// A main window an earlier test closed leaves its quit message in the
// thread's queue; it would end the next modal loop (a dialog, a show) before
// that test's own input arrives. Every test starts with a queue free of it.
class StrayQuitDrain : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        MSG quit;
        while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
};

// The test running, for the report of a crash.
std::string RunningTest()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test)
        return "no test (the program's start or end)";
    return std::string(test->test_suite_name()) + "." + test->name();
}

}  // namespace

int main(int argc, char** argv)
{
    EndOnCrash(&RunningTest);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new StrayQuitDrain);
    const std::string folder = OwnTemporaryFolder();
    const int result = RUN_ALL_TESTS();
    if (!folder.empty()) {
        // The work folder may be the current one: leave it before removing it.
        SetCurrentDirectoryA((folder.substr(0, folder.find_last_of('\\')) + "\\").c_str());
        testsupport::RemoveTree(folder);
    }
    return result;
}
