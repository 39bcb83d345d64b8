/*
 * Installs a process-wide unhandled-exception filter that writes one line to standard error and
 * then ends the process with exit code 3. The line gives the exception code, the address, the
 * module holding that address and the offset into it, and, for an access violation, the kind of
 * access and its target. It also names what the caller's callback says was running and the thread.
 * A later EndOnCrash replaces both the callback and the filter.
 */
#include "tests/common/crash_report.h"
#include <windows.h>
#include <cstdio>

namespace {

std::string (*g_running)() = nullptr;

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* e)
{
    const EXCEPTION_RECORD* r = e ? e->ExceptionRecord : nullptr;
    static char text[2 * MAX_PATH + 512];
    char module[MAX_PATH] = "?";
    const void* address = r ? r->ExceptionAddress : nullptr;
    HMODULE owner = nullptr;
    unsigned long long offset = 0;
    // The lookup takes no module reference, so nothing needs freeing. An address in no module
    // leaves "?" and offset 0.
    if (address && GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                          GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                      static_cast<LPCSTR>(address), &owner)) {
        GetModuleFileNameA(owner, module, sizeof module);
        offset = (unsigned long long)((const char*)address - (const char*)owner);
    }
    char access[64] = "";
    // The first parameter is 0 for a read and 1 for a write; any other value is reported as
    // execution.
    if (r && r->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && r->NumberParameters >= 2)
        std::snprintf(access, sizeof access, ", %s of %p",
                      r->ExceptionInformation[0] == 0   ? "read"
                      : r->ExceptionInformation[0] == 1 ? "write"
                                                        : "execution",
                      (const void*)r->ExceptionInformation[1]);
    // Left out when no callback was given.
    const std::string running = g_running ? ", in " + g_running() : std::string();
    int n = std::snprintf(text, sizeof text, "\nCRASH: exception 0x%08lX at %p (%s+0x%llX)%s%s, thread %lu\n",
                          r ? (unsigned long)r->ExceptionCode : 0ul, address, module, offset, access, running.c_str(),
                          GetCurrentThreadId());
    // snprintf returns the length it wanted, which can exceed the buffer; clamping keeps WriteFile
    // within it.
    if (n > (int)sizeof text - 1)
        n = (int)sizeof text - 1;
    // The report goes out unbuffered first; what the program had still
    // buffered follows if it can.
    DWORD written = 0;
    if (n > 0)
        WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, (DWORD)n, &written, nullptr);
    std::fflush(stdout);
    std::fflush(stderr);
    // Ends the process at once with exit code 3, so the return below is never reached.
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

void EndOnCrash(std::string (*running)())
{
    g_running = running;
    SetUnhandledExceptionFilter(ReportCrash);
}
