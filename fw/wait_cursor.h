// The wait cursor for as long as a long step lasts.
#pragma once
#include <windows.h>

class FwWaitCursor {
public:
    FwWaitCursor() : old_(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}
    ~FwWaitCursor() { SetCursor(old_); }
    FwWaitCursor(const FwWaitCursor&) = delete;
    FwWaitCursor& operator=(const FwWaitCursor&) = delete;

private:
    HCURSOR old_;
};
