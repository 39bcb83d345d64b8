#include "show/slide_jpeg_batch.h"
#include <new>
#include "core/memory_shortage.h"
#include "show/transition_workers.h"

namespace {

// What the slots of one batch may take: the surfaces (4 bytes a pixel) and
// the encoders' pixel buffers (3).
const long long kBatchBytes = 64LL * 1024 * 1024;
const int kBytesPerSlidePixel = 7;

// The slide whose encoding a test makes fail; -1 when none.
int g_failingSlide = -1;

// The batch whose encoding runs on the worker threads; null when none does.
const SlideJpegBatch* g_running = nullptr;

}  // namespace

int SlideJpegBatch::SlotsFor(int width, int height, int workers)
{
    const long long perSlide = (long long)width * height * kBytesPerSlidePixel;
    long long slots = 2LL * (workers < 1 ? 1 : workers);
    if (perSlide > 0 && slots > kBatchBytes / perSlide)
        slots = kBatchBytes / perSlide;
    return slots < 1 ? 1 : (int)slots;
}

SlideJpegBatch::SlideJpegBatch(HDC screenDc, int width, int height) : width_(width), height_(height)
{
    const int n = SlotsFor(width, height, transition_workers::TaskCount());
    try {
        slots_.reserve((size_t)n);
        for (int i = 0; i < n && ok_; ++i) {
            slots_.emplace_back(new Slot);
            ok_ = slots_.back()->surface.Make(screenDc, CreateCompatibleBitmap(screenDc, width, height));
        }
    } catch (const std::bad_alloc&) {
        ok_ = false;
    }
}

SlideJpegBatch::~SlideJpegBatch()
{
    FinishEncoding();
}

HDC SlideJpegBatch::SlotDc(int slot) const
{
    return slots_[(size_t)slot]->surface.Dc();
}

void SlideJpegBatch::Encode(Slot& slot)
{
    MemoryShortageWatch shortage;   // on the thread that encodes it
    slot.encoded = slot.slide != g_failingSlide &&
                   slot.encoder.Encode(slot.surface.Bitmap(), width_, height_, quality_, slot.bytes);
    slot.noMemory = !slot.encoded && shortage.Seen();
    if (!slot.encoded)
        slot.bytes.clear();
}

void SlideJpegBatch::EncodeTask(void* batch, int slot)
{
    SlideJpegBatch* self = static_cast<SlideJpegBatch*>(batch);
    self->Encode(*self->slots_[(size_t)slot]);
}

void SlideJpegBatch::StartEncoding(int first, int count, int quality)
{
    // Whatever batch is being encoded is finished before this one starts.
    transition_workers::FinishTasks();
    g_running = nullptr;
    FinishEncoding();
    const int n = count < Capacity() ? count : Capacity();
    quality_ = quality;
    GdiFlush();
    // An encoder reads a bitmap that no device context holds.
    for (int i = 0; i < n; ++i) {
        Slot& slot = *slots_[(size_t)i];
        slot.surface.Deselect();
        slot.slide = first + i;
        slot.encoded = false;
        slot.noMemory = false;
    }
    encoding_ = n;
    // The calling thread renders meanwhile: the helpers encode.
    transition_workers::StartTasks(n, EncodeTask, this);
    g_running = this;
}

void SlideJpegBatch::FinishEncoding()
{
    if (!encoding_)
        return;
    if (g_running == this) {
        transition_workers::FinishTasks();
        g_running = nullptr;
    }
    for (int i = 0; i < encoding_; ++i)
        slots_[(size_t)i]->surface.Reselect();
    encoding_ = 0;
}

void SlideJpegBatch::FailSlideForTest(int slide)
{
    g_failingSlide = slide;
}
