/*
 * Decides whether a video's bytes may be played inside the editor's own process. Unseen bytes are
 * written to a file in the work folder, rendered apart by InspectVideoApart, and the file is
 * deleted again. The verdict is kept in one process-wide map keyed by the bytes' length and hash,
 * so identical bytes are inspected only once. NoteVideoPlays can fill that map with a "plays"
 * verdict ahead of time, and ForgetVideoVerdicts empties it.
 */
#include "editor/video_checks.h"
#include <windows.h>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include "core/work_folder.h"
#include "editor/video_inspection.h"
#include "fw/wait_cursor.h"
#include "show/video_player.h"

namespace {

// The bytes' fingerprint: their length and a 64-bit FNV-1a hash.
struct Fingerprint {
    size_t length;
    uint64_t hash;
    bool operator<(const Fingerprint& other) const
    {
        // Orders by length first and by hash only when the lengths are equal, so the map treats
        // two fingerprints as the same key only when both fields match.
        return length != other.length ? length < other.length : hash < other.hash;
    }
};

// Each byte is XORed into the running value, which is then multiplied. Zero bytes leave the
// starting value unchanged, though callers never pass zero.
Fingerprint FingerprintOf(const void* bytes, size_t length)
{
    uint64_t hash = 1469598103934665603ULL;
    const unsigned char* p = static_cast<const unsigned char*>(bytes);
    for (size_t k = 0; k < length; ++k)
        hash = (hash ^ p[k]) * 1099511628211ULL;
    return {length, hash};
}

// A function-local static, built on the first call and kept for the whole process. It is the one
// store that all three public functions read and write.
std::map<Fingerprint, bool>& Verdicts()
{
    static std::map<Fingerprint, bool> verdicts;
    return verdicts;
}

// Writes the bytes where the inspection can read them; "" when it cannot.
std::string WriteForInspection(const void* bytes, size_t length, const char* extension)
{
    const std::string folder = GetWorkFolder();
    if (folder.empty())
        return std::string();
    char name[64];
    // The process id goes into the name, so two editor processes sharing a work folder write
    // different files. snprintf cuts the name to fit the 64-byte buffer.
    std::snprintf(name, sizeof name, "\\check%lu.%s", static_cast<unsigned long>(GetCurrentProcessId()), extension);
    const std::string path = folder + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return std::string();
    const bool written = std::fwrite(bytes, 1, length, f) == length;
    // fclose is checked as well, because a buffered write can fail only when it is flushed. A
    // short or failed file is deleted rather than inspected.
    if (std::fclose(f) != 0 || !written) {
        DeleteFileA(path.c_str());
        return std::string();
    }
    return path;
}

}  // namespace

bool VideoMayPlay(const void* bytes, size_t length, int mediaType)
{
    const char* extension = MediaTypeExtension(mediaType);
    if (!bytes || length == 0 || !extension)
        return true;   // nothing the player would render
    const Fingerprint key = FingerprintOf(bytes, length);
    const auto known = Verdicts().find(key);
    // A stored verdict is returned as it is, whether it allows or forbids playing.
    if (known != Verdicts().end())
        return known->second;
    FwWaitCursor wait;
    const std::string path = WriteForInspection(bytes, length, extension);
    // Nothing is stored on this path, so a later call with the same bytes tries the inspection
    // again.
    if (path.empty())
        return false;   // not looked into: not played
    const VideoInspection found = InspectVideoApart(path, false);
    DeleteFileA(path.c_str());
    // Only a crash or a timeout forbids playing. Any other result, including bytes that render
    // nothing, counts as playable.
    const bool plays = found.result != VideoInspection::Crashed && found.result != VideoInspection::TimedOut;
    Verdicts()[key] = plays;
    return plays;
}

void NoteVideoPlays(const void* bytes, size_t length)
{
    if (bytes && length)
        Verdicts()[FingerprintOf(bytes, length)] = true;
}

void ForgetVideoVerdicts()
{
    Verdicts().clear();
}
