#include "core/band_decode.h"
#include <wincodec.h>
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <new>
#include <mutex>
#include <system_error>
#include <thread>
#include "core/memory_shortage.h"
#include "core/picture_check.h"
#include "core/picture_helpers.h"
#include "fw/com_object.h"

bool BandBitmap::Make(int width, int height)
{
    Reset();
    if (width <= 0 || height <= 0)
        return false;
    bitmap_ = MakeDib32(width, height, &bits_);
    if (!bitmap_ || !bits_) {
        Reset();
        NoteMemoryShortage();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void BandBitmap::Reset()
{
    if (bitmap_)
        DeleteObject(bitmap_);
    bitmap_ = nullptr;
    bits_ = nullptr;
    width_ = height_ = 0;
}

HBITMAP BandBitmap::Release()
{
    HBITMAP b = bitmap_;
    bitmap_ = nullptr;
    bits_ = nullptr;
    width_ = height_ = 0;
    return b;
}

namespace {

// Rows decoded at a time.
const UINT kBandRows = 64;
// Threads that fill a bitmap just made, each a part of its rows.
const UINT kFillParts = 4;

// A COM interface pointer released at the end.
template <class T>
class Com {
public:
    Com() = default;
    ~Com()
    {
        if (p_)
            p_->Release();
    }
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    T** Out() { return &p_; }
    T* operator->() const { return p_; }
    T* Get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

// Writes each page of a bitmap just made (all zeros) once, on another
// thread, so that the system maps its memory there while this thread works;
// waits for it at the end. Nothing is done without a bitmap or when no
// thread can be had.
class MapAhead {
public:
    explicit MapAhead(const BandBitmap* bitmap)
    {
        if (!bitmap)
            return;
        unsigned char* bits = reinterpret_cast<unsigned char*>(bitmap->bits());
        const size_t n = (size_t)bitmap->width() * bitmap->height() * 4;
        if (!bits || n == 0)
            return;
        try {
            thread_ = std::thread([bits, n] {
                volatile unsigned char* page = bits;
                for (size_t at = 0; at < n; at += 4096)
                    page[at] = 0;
            });
        } catch (const std::system_error&) {
        }
    }
    ~MapAhead() { Wait(); }
    MapAhead(const MapAhead&) = delete;
    MapAhead& operator=(const MapAhead&) = delete;
    void Wait()
    {
        if (thread_.joinable())
            thread_.join();
    }

private:
    std::thread thread_;
};

bool MakeFactory(Com<IWICImagingFactory>& factory)
{
    return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                      reinterpret_cast<void**>(factory.Out()))) &&
           factory;
}

// The first frame of the stream as the container's decoder reads it: true,
// or false with *noMemory when the decoder ran out of memory (noted).
bool OpenFrame(IWICImagingFactory* factory, const GUID& container, IStream* stream,
               Com<IWICBitmapDecoder>& decoder, Com<IWICBitmapFrameDecode>& frame, bool* noMemory = nullptr)
{
    HRESULT hr = factory->CreateDecoder(container, nullptr, decoder.Out());
    if (SUCCEEDED(hr) && decoder)
        hr = decoder->Initialize(stream, WICDecodeMetadataCacheOnDemand);
    if (SUCCEEDED(hr) && decoder)
        hr = decoder->GetFrame(0, frame.Out());
    if (hr == E_OUTOFMEMORY)
        NoteMemoryShortage();
    if (noMemory)
        *noMemory = hr == E_OUTOFMEMORY;
    return SUCCEEDED(hr) && decoder && frame;
}

// The opaque 32-bit pixel of a 24-bit one (blue, green, red).
inline uint32_t Opaque(const unsigned char* bgr)
{
    return 0xFF000000u | ((uint32_t)bgr[2] << 16) | ((uint32_t)bgr[1] << 8) | bgr[0];
}

// `rows` rows of 24-bit colour, `width` pixels each, as opaque 32-bit pixels
// in rows outStride pixels apart.
void Widen(const unsigned char* bgr, UINT width, UINT rows, uint32_t* out, size_t outStride)
{
    for (UINT r = 0; r < rows; ++r) {
        const unsigned char* s = bgr + (size_t)r * width * 3;
        uint32_t* d = out + (size_t)r * outStride;
        for (UINT x = 0; x < width; ++x, s += 3)
            d[x] = Opaque(s);
    }
}

bool CopyRows(IWICBitmapSource* frame, UINT width, UINT y, UINT rows, UINT bytesPerPixel, unsigned char* out)
{
    const WICRect rect = {0, (INT)y, (INT)width, (INT)rows};
    const UINT stride = width * bytesPerPixel;
    return SUCCEEDED(frame->CopyPixels(&rect, stride, stride * rows, out));
}

// StreamOverBytes through a factory already made.
IStream* StreamOver(IWICImagingFactory* factory, const unsigned char* bytes, size_t n)
{
    IWICStream* stream = nullptr;
    if (!bytes || n == 0 || n > 0xFFFFFFFFu || FAILED(factory->CreateStream(&stream)) || !stream)
        return nullptr;
    if (FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes), (DWORD)n))) {
        stream->Release();
        return nullptr;
    }
    return stream;
}

}  // namespace

IStream* StreamOverBytes(const unsigned char* bytes, size_t n)
{
    Com<IWICImagingFactory> factory;
    return MakeFactory(factory) ? StreamOver(factory.Get(), bytes, n) : nullptr;
}

BandResult DecodePngInBands(const unsigned char* bytes, size_t n, BandBitmap& out)
{
    out.Reset();
    Com<IWICImagingFactory> factory;
    IStream* stream = MakeFactory(factory) ? StreamOver(factory.Get(), bytes, n) : nullptr;
    if (!stream)
        return BandResult::OtherKind;
    // The bitmap of the size the header gives, mapped while the decoder works.
    long long cw = 0, ch = 0;
    if (!PictureClaimedSize(bytes, n, cw, ch) || cw <= 0 || ch <= 0 || cw > kMaxPictureSide ||
        ch > kMaxPictureSide) {
        stream->Release();
        return BandResult::OtherKind;
    }
    if (!out.Make((int)cw, (int)ch)) {
        stream->Release();
        return BandResult::NoMemory;
    }
    Com<IWICBitmapDecoder> decoder;
    Com<IWICBitmapFrameDecode> frame;
    UINT w = 0, h = 0;
    WICPixelFormatGUID format = {};
    bool opened = false, noMemory = false;
    {
        MapAhead mapping(&out);
        opened = OpenFrame(factory.Get(), GUID_ContainerFormatPng, stream, decoder, frame, &noMemory);
    }
    stream->Release();   // the decoder holds it as long as it needs it
    if (!opened || FAILED(frame->GetSize(&w, &h)) || w != (UINT)cw || h != (UINT)ch ||
        FAILED(frame->GetPixelFormat(&format))) {
        out.Reset();
        return noMemory ? BandResult::NoMemory : BandResult::Refused;
    }
    const bool alpha = IsEqualGUID(format, GUID_WICPixelFormat32bppBGRA) != FALSE;
    if (!alpha && !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) {
        out.Reset();
        return BandResult::OtherKind;
    }
    std::vector<unsigned char> band;
    try {
        if (!alpha)
            band.resize((size_t)w * 3 * std::min(h, kBandRows));
    } catch (const std::bad_alloc&) {
        NoteMemoryShortage();
        out.Reset();
        return BandResult::NoMemory;
    }
    for (UINT y = 0; y < h; y += kBandRows) {
        const UINT rows = std::min(kBandRows, h - y);
        uint32_t* to = out.bits() + (size_t)y * w;
        const bool copied = alpha ? CopyRows(frame.Get(), w, y, rows, 4, reinterpret_cast<unsigned char*>(to))
                                  : CopyRows(frame.Get(), w, y, rows, 3, band.data());
        if (!copied) {
            out.Reset();
            return BandResult::Refused;
        }
        if (!alpha)
            Widen(band.data(), w, rows, to, w);
    }
    return alpha ? BandResult::Alpha : BandResult::Opaque;
}

BandResult DecodeJpegInBands(IStream* stream, UINT w, UINT h, UINT bw, UINT bh, const std::function<void()>& decoded,
                             BandBitmap& out, bool mapAhead)
{
    // A bitmap given stays the caller's until `decoded` has returned.
    if (out.bitmap() && (out.width() != (int)bw || out.height() != (int)bh))
        return BandResult::Refused;
    Com<IWICImagingFactory> factory;
    if (!MakeFactory(factory))
        return BandResult::OtherKind;
    Com<IWICBitmapDecoder> decoder;
    Com<IWICBitmapFrameDecode> frame;
    UINT fw = 0, fh = 0;
    WICPixelFormatGUID format = {};
    if (!stream || w == 0 || h == 0 || bw == 0 || bh == 0 || bw > w || bh > h)
        return BandResult::Refused;
    bool opened = false;
    {
        MapAhead mapping(mapAhead ? &out : nullptr);
        opened = OpenFrame(factory.Get(), GUID_ContainerFormatJpeg, stream, decoder, frame);
    }
    if (!opened || FAILED(frame->GetSize(&fw, &fh)) || fw != w || fh != h || FAILED(frame->GetPixelFormat(&format)))
        return BandResult::Refused;
    if (!IsEqualGUID(format, GUID_WICPixelFormat24bppBGR))
        return BandResult::OtherKind;
    const bool whole = bw == w && bh == h;
    // A picture held smaller takes its rows one at a time; each pixel of
    // the bitmap is the one at its centre.
    auto sourceRow = [&](UINT ty) { return CentreSample(ty, h, bh); };
    std::vector<unsigned char> band;
    try {
        band.resize((size_t)w * 3 * (whole ? std::min(h, kBandRows) : 1));
    } catch (const std::bad_alloc&) {
        NoteMemoryShortage();
        return BandResult::NoMemory;
    }
    // The first band: the decoder holds every pixel once it has given it.
    const UINT first = whole ? std::min(h, kBandRows) : 1;
    if (!CopyRows(frame.Get(), w, whole ? 0 : sourceRow(0), first, 3, band.data()))
        return BandResult::Refused;
    if (decoded)
        decoded();
    const bool fresh = !out.bitmap();
    if (fresh && !out.Make((int)bw, (int)bh))
        return BandResult::NoMemory;
    std::vector<UINT> columns;
    try {
        if (!whole)
            columns.resize(bw);
    } catch (const std::bad_alloc&) {
        NoteMemoryShortage();
        out.Reset();
        return BandResult::NoMemory;
    }
    for (UINT tx = 0; tx < columns.size(); ++tx)
        columns[tx] = CentreSample(tx, w, bw);
    // Rows [from, to) of the bitmap, through a band of the source's rows.
    auto fill = [&](UINT from, UINT to, std::vector<unsigned char>& rows) {
        for (UINT y = from; y < to; y += whole ? kBandRows : 1) {
            const UINT n = whole ? std::min(kBandRows, to - y) : 1;
            if (!CopyRows(frame.Get(), w, whole ? y : sourceRow(y), n, 3, rows.data()))
                return false;
            uint32_t* d = out.bits() + (size_t)y * bw;
            if (whole) {
                Widen(rows.data(), w, n, d, w);
                continue;
            }
            for (UINT tx = 0; tx < bw; ++tx)
                d[tx] = Opaque(&rows[(size_t)columns[tx] * 3]);
        }
        return true;
    };
    // A bitmap just made is filled in parts side by side: the system maps
    // its memory as it is first written, and several threads do that in a
    // fraction of the time.
    const UINT parts = fresh ? kFillParts : 1;
    auto partStart = [&](UINT k) { return k >= parts ? bh : bh / parts * k / kBandRows * kBandRows; };
    std::vector<std::thread> helpers;
    std::vector<std::vector<unsigned char>> helperRows(parts);
    std::vector<char> helperFilled(parts, 1), mineToo(parts, 0);
    for (UINT k = 1; k < parts; ++k) {
        if (partStart(k) >= partStart(k + 1))
            continue;
        try {
            helperRows[k].resize(band.size());
            helpers.emplace_back([&, k] { helperFilled[k] = fill(partStart(k), partStart(k + 1), helperRows[k]); });
        } catch (...) {
            mineToo[k] = 1;   // no helper for it: this thread fills it
        }
    }
    bool filled = fill(0, partStart(1), band);
    for (UINT k = 1; k < parts; ++k)
        if (mineToo[k])
            filled = fill(partStart(k), partStart(k + 1), band) && filled;
    for (std::thread& t : helpers)
        t.join();
    for (char f : helperFilled)
        filled = filled && f;
    if (!filled) {
        out.Reset();
        return BandResult::Refused;
    }
    return BandResult::Opaque;
}

// ---- a frame of the imaging components, converted -----------------------------

struct ImagingFrame::Parts {
    // COM started for a thread that had none, ended once the objects made
    // on it are gone (they are the members after it).
    struct ThreadCom {
        bool started = false;
        ~ThreadCom()
        {
            if (started)
                CoUninitialize();
        }
    } com;
    Com<IWICImagingFactory> factory;
    IStream* stream = nullptr;
    Com<IWICBitmapDecoder> decoder;
    Com<IWICBitmapFrameDecode> frame;
    Com<IWICFormatConverter> converter;
    IWICBitmapSource* source = nullptr;   // the frame, or its converter
    ~Parts()
    {
        if (stream)
            stream->Release();
    }
};

ImagingFrame::ImagingFrame() = default;

ImagingFrame::~ImagingFrame()
{
    Close();
}

void ImagingFrame::Close()
{
    delete parts_;
    parts_ = nullptr;
    width_ = height_ = 0;
}

namespace {

BandResult Failure(HRESULT hr)
{
    if (hr == E_OUTOFMEMORY) {
        NoteMemoryShortage();
        return BandResult::NoMemory;
    }
    return BandResult::Refused;
}

}  // namespace

BandResult ImagingFrame::Open(const unsigned char* bytes, size_t n, const GUID& container)
{
    Close();
    parts_ = new (std::nothrow) Parts;
    if (!parts_) {
        NoteMemoryShortage();
        return BandResult::NoMemory;
    }
    Parts& p = *parts_;
    // A thread without COM (the player reads its package before it starts
    // it) has it for as long as the frame is open.
    if (!MakeFactory(p.factory)) {
        p.com.started = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        if (p.com.started)
            MakeFactory(p.factory);
    }
    if (!p.factory || !(p.stream = StreamOver(p.factory.Get(), bytes, n))) {
        Close();
        return BandResult::OtherKind;
    }
    bool noMemory = false;
    if (!OpenFrame(p.factory.Get(), container, p.stream, p.decoder, p.frame, &noMemory)) {
        Close();
        return noMemory ? BandResult::NoMemory : BandResult::Refused;
    }
    UINT w = 0, h = 0;
    WICPixelFormatGUID format = {};
    HRESULT hr = p.frame->GetSize(&w, &h);
    if (SUCCEEDED(hr))
        hr = p.frame->GetPixelFormat(&format);
    if (FAILED(hr) || w == 0 || h == 0) {
        const BandResult result = FAILED(hr) ? Failure(hr) : BandResult::Refused;
        Close();
        return result;
    }
    // Premultiplied pixels are left to GDI+, whose rounding of them the
    // pictures have always had.
    for (const GUID& premultiplied :
         {GUID_WICPixelFormat32bppPBGRA, GUID_WICPixelFormat32bppPRGBA, GUID_WICPixelFormat64bppPBGRA,
          GUID_WICPixelFormat64bppPRGBA, GUID_WICPixelFormat64bppPRGBAHalf, GUID_WICPixelFormat128bppPRGBAFloat}) {
        if (IsEqualGUID(format, premultiplied)) {
            Close();
            return BandResult::OtherKind;
        }
    }
    if (IsEqualGUID(format, GUID_WICPixelFormat32bppBGRA)) {
        p.source = p.frame.Get();
    } else {
        BOOL can = FALSE;
        if (FAILED(p.factory->CreateFormatConverter(p.converter.Out())) || !p.converter ||
            FAILED(p.converter->CanConvert(format, GUID_WICPixelFormat32bppBGRA, &can)) || !can ||
            FAILED(p.converter->Initialize(p.frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone,
                                           nullptr, 0.0, WICBitmapPaletteTypeCustom))) {
            Close();
            return BandResult::OtherKind;
        }
        p.source = p.converter.Get();
    }
    width_ = w;
    height_ = h;
    return BandResult::Opaque;
}

BandResult ImagingFrame::Read(UINT bw, UINT bh, BandBitmap& out)
{
    out.Reset();
    if (!parts_ || bw == 0 || bh == 0 || bw > width_ || bh > height_)
        return BandResult::Refused;
    if (!out.Make((int)bw, (int)bh))
        return BandResult::NoMemory;
    IWICBitmapSource* source = parts_->source;
    const UINT w = width_, h = height_;
    HRESULT hr = S_OK;
    if (bw == w && bh == h) {
        for (UINT y = 0; y < h && SUCCEEDED(hr); y += kBandRows) {
            const UINT rows = std::min(kBandRows, h - y);
            const WICRect rect = {0, (INT)y, (INT)w, (INT)rows};
            hr = source->CopyPixels(&rect, w * 4, w * 4 * rows, reinterpret_cast<BYTE*>(out.bits() + (size_t)y * w));
        }
    } else {
        // Smaller: each pixel of the bitmap takes the one at its centre,
        // a row of the frame at a time.
        std::vector<uint32_t> row;
        try {
            row.resize(w);
        } catch (const std::bad_alloc&) {
            hr = E_OUTOFMEMORY;
        }
        for (UINT ty = 0; ty < bh && SUCCEEDED(hr); ++ty) {
            const UINT sy = CentreSample(ty, h, bh);
            const WICRect rect = {0, (INT)sy, (INT)w, 1};
            hr = source->CopyPixels(&rect, w * 4, w * 4, reinterpret_cast<BYTE*>(row.data()));
            uint32_t* to = out.bits() + (size_t)ty * bw;
            for (UINT tx = 0; tx < bw && SUCCEEDED(hr); ++tx)
                to[tx] = row[CentreSample(tx, w, bw)];
        }
    }
    if (FAILED(hr)) {
        out.Reset();
        return Failure(hr);
    }
    return BandResult::Alpha;
}

// ---- bytes read while they are made -------------------------------------------

namespace {

// The bytes are kept in pieces of this size, each filled before the next.
const size_t kPiece = 1 << 20;

}  // namespace

struct GrowingBytes::State {
    std::mutex lock;
    std::condition_variable more;
    std::vector<std::vector<unsigned char>> pieces;
    size_t total = 0;      // bytes added
    size_t taken = 0;      // pieces given up to TakeAll
    size_t waitingFor = 0; // the end a waiting reader needs, 0 when none waits
    bool ended = false, failed = false;

    // Waits until the bytes up to `end` are there or the making has ended.
    void WaitFor(std::unique_lock<std::mutex>& held, size_t end)
    {
        while (!ended && total < end) {
            waitingFor = end;
            more.wait(held);
        }
        waitingFor = 0;
    }
};

// The stream a decoder reads the bytes through.
class GrowingBytes::Reader : public FwComObject<IStream> {
public:
    explicit Reader(std::shared_ptr<State> state) : state_(std::move(state)) {}
    HRESULT STDMETHODCALLTYPE Read(void* to, ULONG n, ULONG* read) override
    {
        State& s = *state_;
        std::unique_lock<std::mutex> held(s.lock);
        s.WaitFor(held, position_ + n);
        ULONG got = 0;
        unsigned char* out = static_cast<unsigned char*>(to);
        while (got < n && position_ < s.total && position_ / kPiece >= s.taken) {
            const std::vector<unsigned char>& piece = s.pieces[position_ / kPiece];
            const size_t at = position_ % kPiece;
            const size_t k = std::min<size_t>(n - got, piece.size() - at);
            std::memcpy(out + got, piece.data() + at, k);
            got += (ULONG)k;
            position_ += k;
        }
        if (read)
            *read = got;
        return got == n ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* now) override
    {
        State& s = *state_;
        long long base = 0;
        if (origin == STREAM_SEEK_CUR) {
            base = (long long)position_;
        } else if (origin == STREAM_SEEK_END) {
            std::unique_lock<std::mutex> held(s.lock);
            s.WaitFor(held, (size_t)-1);
            base = (long long)s.total;
        } else if (origin != STREAM_SEEK_SET) {
            return STG_E_INVALIDFUNCTION;
        }
        if (base + move.QuadPart < 0)
            return STG_E_INVALIDFUNCTION;
        position_ = (size_t)(base + move.QuadPart);
        if (now)
            now->QuadPart = position_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD) override
    {
        if (!stat)
            return E_POINTER;
        State& s = *state_;
        std::unique_lock<std::mutex> held(s.lock);
        s.WaitFor(held, (size_t)-1);
        std::memset(stat, 0, sizeof *stat);
        stat->type = STGTY_STREAM;
        stat->cbSize.QuadPart = s.total;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG*) override { return STG_E_ACCESSDENIED; }
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }

private:
    bool Answers(REFIID iid) const override
    {
        return IsEqualIID(iid, IID_ISequentialStream) || IsEqualIID(iid, IID_IStream);
    }
    std::shared_ptr<State> state_;
    size_t position_ = 0;
};

GrowingBytes::GrowingBytes() : state_(std::make_shared<State>()) {}

GrowingBytes::~GrowingBytes()
{
    End();
}

bool GrowingBytes::Add(const unsigned char* bytes, size_t n)
{
    State& s = *state_;
    std::lock_guard<std::mutex> held(s.lock);
    if (s.ended || s.failed)
        return false;
    try {
        while (n > 0) {
            if (s.pieces.empty() || s.pieces.back().size() == kPiece) {
                s.pieces.emplace_back();
                s.pieces.back().reserve(kPiece);
            }
            std::vector<unsigned char>& piece = s.pieces.back();
            const size_t k = std::min(n, kPiece - piece.size());
            piece.insert(piece.end(), bytes, bytes + k);
            bytes += k;
            n -= k;
            s.total += k;
        }
    } catch (...) {
        s.failed = s.ended = true;
        s.more.notify_all();
        return false;
    }
    if (s.waitingFor && s.total >= s.waitingFor)
        s.more.notify_all();
    return true;
}

void GrowingBytes::End()
{
    State& s = *state_;
    std::lock_guard<std::mutex> held(s.lock);
    s.ended = true;
    s.more.notify_all();
}

IStream* GrowingBytes::Stream()
{
    try {
        return new Reader(state_);
    } catch (...) {
        return nullptr;
    }
}

bool GrowingBytes::TakeAll(std::vector<unsigned char>& bytes)
{
    State& s = *state_;
    std::unique_lock<std::mutex> held(s.lock);
    s.WaitFor(held, (size_t)-1);
    bytes.clear();
    if (s.failed)
        return false;
    try {
        bytes.reserve(s.total);
    } catch (...) {
        return false;
    }
    // Each piece given up once moved, so that the bytes are held whole at
    // most once beside a piece.
    for (; s.taken < s.pieces.size(); ++s.taken) {
        std::vector<unsigned char>& piece = s.pieces[s.taken];
        bytes.insert(bytes.end(), piece.begin(), piece.end());
        std::vector<unsigned char>().swap(piece);
    }
    return true;
}
