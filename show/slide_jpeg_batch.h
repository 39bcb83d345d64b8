// The slides of a portable show on their way to JPEG files: a few slide
// surfaces that the calling thread renders one after another, then encoded
// all at once on the worker threads, each slot with its own encoder, each
// written to its own file and kept in memory until the next batch. The files
// come out as the one-at-a-time writing made them, byte for byte; the caller
// takes them in slide order.
#pragma once
#include <windows.h>
#include <memory>
#include <string>
#include <vector>
#include "core/bitmap_jpeg.h"
#include "fw/gdi.h"

class SlideJpegBatch {
public:
    // Slots of width x height pixels compatible with screenDc: twice the
    // worker threads, fewer for large slides (about 128 MB of surfaces and
    // buffers at most), 1 at least.
    SlideJpegBatch(HDC screenDc, int width, int height);
    ~SlideJpegBatch();
    SlideJpegBatch(const SlideJpegBatch&) = delete;
    SlideJpegBatch& operator=(const SlideJpegBatch&) = delete;

    // Whether every slot's surface was made.
    bool Ok() const { return ok_; }
    int Capacity() const { return (int)slots_.size(); }
    // The device context to render slot `slot`'s slide into.
    HDC SlotDc(int slot) const;
    // Encodes slots 0 .. paths.size() - 1 at JPEG quality `quality`, slot i
    // into the file paths[i], on the worker threads; returns when all are
    // done. GDI+ must be running (the caller holds a GdiPlusScope).
    void EncodeAll(const std::vector<std::string>& paths, int quality);
    // Whether slot i's file was written whole by the last EncodeAll.
    bool Saved(int slot) const { return slots_[(size_t)slot]->saved; }
    // The bytes of slot i's file (empty when it was not saved).
    const std::vector<unsigned char>& Bytes(int slot) const { return slots_[(size_t)slot]->bytes; }

    // The number of slots for slides of width x height with `workers`
    // threads.
    static int SlotsFor(int width, int height, int workers);

private:
    struct Slot {
        FwBitmapDC surface;
        BitmapJpegEncoder encoder;
        std::vector<unsigned char> bytes;
        const std::string* path = nullptr;
        bool saved = false;
    };
    void Encode(Slot& slot);
    std::vector<std::unique_ptr<Slot>> slots_;
    int width_, height_;
    int quality_ = 100;
    bool ok_ = true;
};
