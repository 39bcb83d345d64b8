/*
 * Fetches the default printer's print-dialog block, either on a worker thread started by Start or
 * directly inside Take. The thread stores answer_ and answered_, then posts the notify message.
 * Take joins the thread before reading those fields, which is what orders the two threads. Take
 * hands the handles to the caller and clears them, and Forget frees any answer left untaken.
 */
#include "editor/default_printer.h"
#include <cstring>

DefaultPrinterQuery::DefaultPrinterQuery(Ask ask) : ask_(ask)
{
    std::memset(&answer_, 0, sizeof(answer_));
}

// Waits for a running query first, since the thread writes into this object.
DefaultPrinterQuery::~DefaultPrinterQuery()
{
    if (thread_) {
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
    }
    Forget();
}

// Return-default mode fills the block without showing the dialog; false when no device mode comes
// back.
bool DefaultPrinterQuery::AskSystem(PRINTDLGA& block)
{
    std::memset(&block, 0, sizeof(block));
    block.lStructSize = sizeof(block);
    block.Flags = PD_RETURNDEFAULT;
    return PrintDlgA(&block) && block.hDevMode;
}

DWORD WINAPI DefaultPrinterQuery::Run(void* self)
{
    auto* query = static_cast<DefaultPrinterQuery*>(self);
    query->answered_ = query->ask_(query->answer_);
    if (query->notify_)
        PostMessageA(query->notify_, query->message_, 0, 0);
    return 0;
}

void DefaultPrinterQuery::Start(HWND notify, UINT message)
{
    if (thread_)
        return;
    Forget();
    notify_ = notify;
    message_ = message;
    thread_ = CreateThread(nullptr, 0, &DefaultPrinterQuery::Run, this, 0, nullptr);
}

bool DefaultPrinterQuery::Take(PRINTDLGA& block)
{
    if (thread_) {
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        thread_ = nullptr;
    } else {
        // Not started, or the thread could not be made: ask here.
        Forget();
        answered_ = ask_(answer_);
    }
    // An answer without a device mode is freed by Forget and yields false.
    const bool ok = answered_ && answer_.hDevMode;
    if (ok) {
        block = answer_;   // the block as the system filled it; its handles now block's
        answer_.hDevMode = answer_.hDevNames = nullptr;
    }
    Forget();
    return ok;
}

void ReleasePrintBlock(PRINTDLGA& block)
{
    if (block.hDevMode)
        GlobalFree(block.hDevMode);
    if (block.hDevNames)
        GlobalFree(block.hDevNames);
    std::memset(&block, 0, sizeof(block));
}

void DefaultPrinterQuery::Forget()
{
    ReleasePrintBlock(answer_);
    answered_ = false;
}
