// The default printer's print-dialog block, asked of the system on a thread
// of its own: loading the spooler and reading the printer's settings take a
// tenth of a second and more, which the main window need not wait for.
#pragma once
#include <windows.h>
#include <commdlg.h>

// Frees the device-mode and device-names handles `block` holds and clears it.
void ReleasePrintBlock(PRINTDLGA& block);

class DefaultPrinterQuery {
public:
    // How the block is asked for; the system's print dialog in its
    // return-default mode unless a test gives its own. True with a device mode.
    using Ask = bool (*)(PRINTDLGA& block);
    explicit DefaultPrinterQuery(Ask ask = &AskSystem);
    ~DefaultPrinterQuery();
    DefaultPrinterQuery(const DefaultPrinterQuery&) = delete;
    DefaultPrinterQuery& operator=(const DefaultPrinterQuery&) = delete;

    // Starts asking on a thread of its own (nothing when already asking);
    // `message` is posted to `notify`, when given, once the answer is there.
    void Start(HWND notify = nullptr, UINT message = 0);
    // Whether an answer was asked for and not taken yet.
    bool Pending() const { return thread_ != nullptr; }
    // The answer: waits for the thread, or asks on this one when none was
    // started. True with `block` as the system filled it, its device-mode and
    // device-names handles now the caller's (handles `block` held before are
    // not freed); false leaves `block` as it was. The next Take asks again.
    bool Take(PRINTDLGA& block);

    static bool AskSystem(PRINTDLGA& block);

private:
    static DWORD WINAPI Run(void* self);
    void Forget();

    Ask ask_;
    HANDLE thread_ = nullptr;
    HWND notify_ = nullptr;
    UINT message_ = 0;
    PRINTDLGA answer_;
    bool answered_ = false;
};
