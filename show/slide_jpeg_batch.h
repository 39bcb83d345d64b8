// The slides of a portable show on their way to JPEG pictures: a few slide
// surfaces that the calling thread renders one after another, then encoded
// on the worker threads while the calling thread goes on (rendering the next
// batch into another one), each slot with its own encoder, its JPEG file's
// bytes kept in memory until the batch is encoded again; no file is written.
// The bytes are those of the file the one-at-a-time writing saved, byte for
// byte; the caller takes them in slide order.
#pragma once
#include <windows.h>
#include <memory>
#include <vector>
#include "core/bitmap_jpeg.h"
#include "fw/gdi.h"

class SlideJpegBatch {
public:
    // Slots of width x height pixels compatible with screenDc: twice the task
    // threads (TaskCount), fewer for large slides (about 64 MB of surfaces and
    // buffers at most, so that two batches can take turns), 1 at least.
    // Throws nothing: a slot memory cannot be had for leaves the batch not Ok.
    SlideJpegBatch(HDC screenDc, int width, int height);
    // Waits for its encoding.
    ~SlideJpegBatch();
    SlideJpegBatch(const SlideJpegBatch&) = delete;
    SlideJpegBatch& operator=(const SlideJpegBatch&) = delete;

    // Whether every slot's surface was made.
    bool Ok() const { return ok_; }
    int Capacity() const { return (int)slots_.size(); }
    // The device context to render slot `slot`'s slide into; not while the
    // batch is being encoded.
    HDC SlotDc(int slot) const;
    // Starts encoding slots 0 .. count - 1, which hold slides first ..
    // first + count - 1, at JPEG quality `quality` on the worker threads, and
    // returns at once. Only one batch is encoded at a time: starting one
    // finishes any other first.
    void StartEncoding(int first, int count, int quality);
    // Returns when the started encoding is done (the calling thread takes
    // its share); nothing to do when none was started.
    void FinishEncoding();
    // Whether slot i was encoded whole by the last encoding, and whether it
    // failed for want of memory.
    bool Encoded(int slot) const { return slots_[(size_t)slot]->encoded; }
    bool NoMemory(int slot) const { return slots_[(size_t)slot]->noMemory; }
    // The JPEG bytes of slot i (empty when it was not encoded).
    const std::vector<unsigned char>& Bytes(int slot) const { return slots_[(size_t)slot]->bytes; }

    // A test makes the encoding of one slide fail, as a failing encoder does
    // (-1: none).
    static void FailSlideForTest(int slide);

    // The number of slots for slides of width x height with `workers`
    // threads.
    static int SlotsFor(int width, int height, int workers);

private:
    struct Slot {
        FwBitmapDC surface;
        BitmapJpegEncoder encoder;
        std::vector<unsigned char> bytes;
        int slide = -1;
        bool encoded = false;
        bool noMemory = false;
    };
    void Encode(Slot& slot);
    static void EncodeTask(void* batch, int slot);
    std::vector<std::unique_ptr<Slot>> slots_;
    int width_, height_;
    int quality_ = 100;
    int encoding_ = 0;   // slots of the started encoding; 0 when none
    bool ok_ = true;
};
