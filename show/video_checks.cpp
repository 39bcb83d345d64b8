#include "show/video_checks.h"
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include "show/video_inspection.h"
#include "show/video_player.h"

namespace {

// The bytes' fingerprint: their length and a 64-bit FNV-1a hash.
struct Fingerprint {
    size_t length;
    uint64_t hash;
    bool operator<(const Fingerprint& other) const
    {
        return length != other.length ? length < other.length : hash < other.hash;
    }
};

Fingerprint FingerprintOf(const void* bytes, size_t length)
{
    uint64_t hash = 1469598103934665603ULL;
    const unsigned char* p = static_cast<const unsigned char*>(bytes);
    for (size_t k = 0; k < length; ++k)
        hash = (hash ^ p[k]) * 1099511628211ULL;
    return {length, hash};
}

// The verdicts, read and written from the window's thread and a show's.
std::mutex& VerdictLock()
{
    static std::mutex lock;
    return lock;
}

std::map<Fingerprint, bool>& Verdicts()
{
    static std::map<Fingerprint, bool> verdicts;
    return verdicts;
}

VideoVerdict Recorded(const Fingerprint& key)
{
    std::lock_guard<std::mutex> hold(VerdictLock());
    const auto known = Verdicts().find(key);
    if (known == Verdicts().end())
        return VideoVerdict::Unknown;
    return known->second ? VideoVerdict::MayPlay : VideoVerdict::MustNotPlay;
}

void Record(const Fingerprint& key, bool plays)
{
    std::lock_guard<std::mutex> hold(VerdictLock());
    Verdicts()[key] = plays;
}

// Writes the bytes into the folder for the inspection, under a name of
// their own; "" when it cannot.
std::string WriteForInspection(const void* bytes, size_t length, const char* extension, const std::string& folder)
{
    if (folder.empty())
        return std::string();
    static std::atomic<unsigned> written{0};
    char name[64];
    std::snprintf(name, sizeof name, "\\check%lu_%u.%s", static_cast<unsigned long>(GetCurrentProcessId()),
                  written.fetch_add(1), extension);
    const std::string path = folder + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return std::string();
    const bool complete = std::fwrite(bytes, 1, length, f) == length;
    if (std::fclose(f) != 0 || !complete) {
        DeleteFileA(path.c_str());
        return std::string();
    }
    return path;
}

}  // namespace

VideoVerdict KnownVideoVerdict(const void* bytes, size_t length, int mediaType)
{
    if (!bytes || length == 0 || !MediaTypeExtension(mediaType))
        return VideoVerdict::MayPlay;   // nothing the player would render
    return Recorded(FingerprintOf(bytes, length));
}

VideoVerdict LookIntoVideoAside(const void* bytes, size_t length, int mediaType, const std::string& folder,
                                HANDLE callOff)
{
    const VideoVerdict known = KnownVideoVerdict(bytes, length, mediaType);
    if (known != VideoVerdict::Unknown)
        return known;
    const std::string path = WriteForInspection(bytes, length, MediaTypeExtension(mediaType), folder);
    if (path.empty())
        return VideoVerdict::MustNotPlay;   // not looked into: not played
    const VideoInspection found = InspectVideoAside(path, folder, callOff);
    DeleteFileA(path.c_str());
    if (found.result == VideoInspection::CalledOff)
        return VideoVerdict::Unknown;
    // No start of the look came to the bytes: they are not played now, but
    // nothing is known of them, and the next show or test play looks again.
    if (found.result == VideoInspection::NeverBegan)
        return VideoVerdict::MustNotPlay;
    const bool plays = found.result != VideoInspection::Crashed && found.result != VideoInspection::TimedOut;
    Record(FingerprintOf(bytes, length), plays);
    return plays ? VideoVerdict::MayPlay : VideoVerdict::MustNotPlay;
}

void NoteVideoPlays(const void* bytes, size_t length)
{
    if (bytes && length)
        Record(FingerprintOf(bytes, length), true);
}

void ForgetVideoVerdicts()
{
    std::lock_guard<std::mutex> hold(VerdictLock());
    Verdicts().clear();
}
