#include "show/slide_jpeg_batch.h"
#include <objbase.h>
#include <cstdio>
#include "show/transition_workers.h"

namespace {

// What the slots of one batch may take: the surfaces (4 bytes a pixel) and
// the encoders' pixel buffers (3).
const long long kBatchBytes = 64LL * 1024 * 1024;
const int kBytesPerSlidePixel = 7;

// COM on the calling thread for one task; left as it was after it.
class ComOnThisThread {
public:
    ComOnThisThread() : started_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {}
    ~ComOnThisThread()
    {
        if (started_)
            CoUninitialize();
    }
    ComOnThisThread(const ComOnThisThread&) = delete;
    ComOnThisThread& operator=(const ComOnThisThread&) = delete;

private:
    bool started_;   // false on a thread already in another apartment (the UI thread)
};

bool WriteWhole(const std::string& path, const std::vector<unsigned char>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool put = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const bool closed = std::fclose(f) == 0;
    if (put && closed)
        return true;
    DeleteFileA(path.c_str());
    return false;
}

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
    for (int i = 0; i < n && ok_; ++i) {
        std::unique_ptr<Slot> slot(new Slot);
        ok_ = slot->surface.Make(screenDc, CreateCompatibleBitmap(screenDc, width, height));
        slots_.push_back(std::move(slot));
    }
}

SlideJpegBatch::~SlideJpegBatch()
{
    FinishEncoding();
    DeleteFiles();
}

HDC SlideJpegBatch::SlotDc(int slot) const
{
    return slots_[(size_t)slot]->surface.Dc();
}

void SlideJpegBatch::Encode(Slot& slot)
{
    ComOnThisThread com;
    slot.saved = slot.encoder.Encode(slot.surface.Bitmap(), width_, height_, quality_, slot.bytes) &&
                 WriteWhole(slot.path, slot.bytes);
    if (!slot.saved)
        slot.bytes.clear();
}

void SlideJpegBatch::EncodeTask(void* batch, int slot)
{
    SlideJpegBatch* self = static_cast<SlideJpegBatch*>(batch);
    self->Encode(*self->slots_[(size_t)slot]);
}

void SlideJpegBatch::StartEncoding(const std::vector<std::string>& paths, int quality)
{
    // Whatever batch is being encoded is finished before this one starts.
    transition_workers::FinishTasks();
    g_running = nullptr;
    FinishEncoding();
    DeleteFiles();
    const int n = (int)paths.size() < Capacity() ? (int)paths.size() : Capacity();
    quality_ = quality;
    GdiFlush();
    // An encoder reads a bitmap that no device context holds.
    for (int i = 0; i < n; ++i) {
        Slot& slot = *slots_[(size_t)i];
        slot.surface.Deselect();
        slot.path = paths[(size_t)i];
        slot.saved = false;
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

void SlideJpegBatch::DeleteFiles()
{
    for (auto& slot : slots_)
        if (slot->saved && !slot->path.empty()) {
            DeleteFileA(slot->path.c_str());
            slot->path.clear();
        }
}
