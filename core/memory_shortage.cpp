#include "core/memory_shortage.h"

namespace {

thread_local long shortages = 0;

}  // namespace

void NoteMemoryShortage()
{
    ++shortages;
}

MemoryShortageWatch::MemoryShortageWatch() : before_(shortages) {}

bool MemoryShortageWatch::Seen() const
{
    return shortages != before_;
}
