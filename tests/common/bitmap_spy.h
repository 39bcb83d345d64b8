// Notes every bitmap this program asks the system for while it lives
// (compatible bitmaps, DIB sections, device-dependent bitmaps, through the
// program's import slots), for the tests of a drawing that must cost no more
// than the place it is drawn in: the largest bitmap a drawing asked for is
// what it took, whatever the time on a loaded machine. It may also refuse the
// bitmaps larger than a size, as the system refuses one that memory cannot
// hold. One lives at a time.
#pragma once
#include <windows.h>

namespace testsupport {

class BitmapSpy {
public:
    BitmapSpy();
    ~BitmapSpy();
    BitmapSpy(const BitmapSpy&) = delete;
    BitmapSpy& operator=(const BitmapSpy&) = delete;
    // False when the import slots could not be taken.
    bool ok() const { return ok_; }
    // Bitmaps asked for since it was made (or last cleared), and the largest
    // of them by its pixels.
    int count() const;
    SIZE largest() const;
    void Clear();
    // From now on a bitmap of more pixels is refused (null, the thread's last
    // error ERROR_NOT_ENOUGH_MEMORY).
    void RefuseLargerThan(long long pixels);

private:
    bool ok_ = false;
};

}  // namespace testsupport
