#include "bench/host_gzip.h"
#include <windows.h>
#include <cstdio>
#include <cstring>
#include <vector>

namespace bench {

namespace {

// The host path of a Windows path, through the loader's own export; empty
// where there is no such export (Windows itself).
std::string HostPath(const std::string& path)
{
    using ToHost = char*(CDECL*)(const WCHAR*);
    ToHost toHost = (ToHost)(void*)GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name");
    if (!toHost)
        return std::string();
    WCHAR wide[MAX_PATH];
    if (!MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH))
        return std::string();
    char* host = toHost(wide);
    if (!host)
        return std::string();
    std::string result = host;
    HeapFree(GetProcessHeap(), 0, host);
    return result;
}

// Three rounds of each; the best figures in nanoseconds and the packed size
// go to the result file, which appears whole (renamed) when the script ends.
const char kScript[] =
    "in=$1; gz=$2; out=$3; bz=0; bu=0\n"
    "for i in 1 2 3; do\n"
    "  a=$(date +%s%N); gzip -6 -c \"$in\" > \"$gz\" || exit 1; b=$(date +%s%N)\n"
    "  gzip -dc \"$gz\" > /dev/null || exit 1; c=$(date +%s%N)\n"
    "  z=$((b - a)); u=$((c - b))\n"
    "  if [ $bz = 0 ] || [ $z -lt $bz ]; then bz=$z; fi\n"
    "  if [ $bu = 0 ] || [ $u -lt $bu ]; then bu=$u; fi\n"
    "done\n"
    "echo \"$bz $bu $(wc -c < \"$gz\")\" > \"$out.part\" && mv \"$out.part\" \"$out\"\n";

bool WriteText(const std::string& path, const char* text)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(text, 1, std::strlen(text), f) == std::strlen(text);
    return std::fclose(f) == 0 && ok;
}

}  // namespace

GzipFigures MeasureHostGzip(const std::string& path)
{
    GzipFigures g;
    std::string script = path + ".gzip.sh", packed = path + ".gz", result = path + ".gzip.txt";
    DeleteFileA(result.c_str());
    std::string hostIn = HostPath(path), hostScript = HostPath(script), hostPacked = HostPath(packed),
                hostResult = HostPath(result);
    if (hostIn.empty() || hostScript.empty() || hostPacked.empty() || hostResult.empty()) {
        g.why = "no host shell to run gzip";
        return g;
    }
    if (!WriteText(script, kScript)) {
        g.why = "script not written";
        return g;
    }
    std::string command = "/bin/sh \"" + hostScript + "\" \"" + hostIn + "\" \"" + hostPacked + "\" \"" +
                          hostResult + "\"";
    STARTUPINFOA si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    std::vector<char> line(command.begin(), command.end());
    line.push_back(0);
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        DeleteFileA(script.c_str());
        g.why = "host shell did not start";
        return g;
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    // A host process is not waited for like a Windows one: the result file
    // tells when it has ended.
    FILE* f = nullptr;
    for (int i = 0; i < 6000 && !f; ++i) {
        f = std::fopen(result.c_str(), "rb");
        if (!f)
            Sleep(20);
    }
    if (f) {
        long long packNs = 0, unpackNs = 0, bytes = 0;
        if (std::fscanf(f, "%lld %lld %lld", &packNs, &unpackNs, &bytes) == 3 && packNs > 0 && unpackNs > 0) {
            g.measured = true;
            g.packMs = packNs / 1e6;
            g.unpackMs = unpackNs / 1e6;
            g.packedBytes = (double)bytes;
        } else {
            g.why = "gzip failed";
        }
        std::fclose(f);
    } else {
        g.why = "gzip gave no result in two minutes";
    }
    DeleteFileA(result.c_str());
    DeleteFileA(packed.c_str());
    DeleteFileA(script.c_str());
    return g;
}

}  // namespace bench
