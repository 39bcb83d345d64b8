// Failed allocations met beneath an operation that cannot tell them apart
// from a bad file by its result alone. The picture readers note each one
// (a block, bitmap or buffer that could not be had, a std::bad_alloc they
// caught, a decoder out of memory), so that the insertion, paste or show
// around them says that memory could not be had ("メモリの確保に失敗しました")
// rather than that the picture is at fault. Counted per thread: each
// operation reads its pictures on the thread it runs on.
#pragma once

void NoteMemoryShortage();

// Made before the operation; Seen() tells whether a failed allocation was
// noted on this thread since.
class MemoryShortageWatch {
public:
    MemoryShortageWatch();
    bool Seen() const;

private:
    long before_;
};
