// The editor looks into videos by starting its own program again. A test
// program is not that program: every test of the editor's program has the
// built editor beside it look into videos instead (set before each test, and
// again by UseTheProgramsInspector), so that no test starts the test
// program itself again.
#pragma once
#include <string>

// A program the build made beside the editor (Tessaly.exe, trivial_window.exe):
// the tests run from tests\ under the build folder that holds it.
std::wstring BuiltProgram(const wchar_t* name);

// Points the editor's video inspections at the built Tessaly.exe, with the
// usual bound and every start made, and forgets what earlier inspections
// found.
void UseTheProgramsInspector();
