/*
 * Settings are stored as registry values under HKEY_CURRENT_USER\<root>\<section>, with the root
 * kept in a function-local static that SetRoot replaces. Each call opens and closes its own key.
 * Reads return the caller's default on any failure, and writes create the section key when it is
 * missing. Colours go through the string calls as decimal text.
 */
#include "fw/profile.h"
#include <cstdlib>
#include <vector>

static std::string& RootRef()
{
    static std::string root = "Software\\OrvexSoft\\Tessaly";
    return root;
}

void FwProfile::SetRoot(const std::string& root) { RootRef() = root; }
const std::string& FwProfile::Root() { return RootRef(); }

static std::string SectionKey(const char* section)
{
    return RootRef() + "\\" + section;
}

// Only a REG_DWORD of exactly four bytes is taken; a string, a QWORD or a missing value gives
// defaultValue.
int FwProfile::GetInt(const char* section, const char* entry, int defaultValue)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, SectionKey(section).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return defaultValue;
    DWORD type = 0, value = 0, size = sizeof(value);
    LONG rc = RegQueryValueExA(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(value))
        return defaultValue;
    return static_cast<int>(value);
}

// The first query only learns the type and the byte size, and the second reads into a buffer of
// that size. A null default reads as "".
std::string FwProfile::GetString(const char* section, const char* entry, const char* defaultValue)
{
    std::string fallback = defaultValue ? defaultValue : "";
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, SectionKey(section).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return fallback;
    DWORD type = 0, size = 0;
    LONG rc = RegQueryValueExA(key, entry, nullptr, &type, nullptr, &size);
    if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
        RegCloseKey(key);
        return fallback;
    }
    // The extra zero byte and the clamp below terminate the text even when the stored value lacks
    // its null: 6 bytes "hello\0" gives a 7-byte buffer and a 0 written at index 6.
    std::vector<char> buffer(size + 1, 0);
    rc = RegQueryValueExA(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS)
        return fallback;
    buffer[size < buffer.size() ? size : buffer.size() - 1] = 0;
    return std::string(buffer.data());
}

// RegCreateKeyExA makes the section key, and any missing keys of the root path, when it is absent;
// a failure returns nullptr.
static HKEY CreateSection(const char* section)
{
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, SectionKey(section).c_str(), 0, nullptr, 0,
                        KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

bool FwProfile::WriteInt(const char* section, const char* entry, int value)
{
    HKEY key = CreateSection(section);
    if (!key)
        return false;
    // A negative int is stored as its DWORD bit pattern, and GetInt's cast turns it back into the
    // same int.
    DWORD v = static_cast<DWORD>(value);
    LONG rc = RegSetValueExA(key, entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof(v));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

bool FwProfile::WriteString(const char* section, const char* entry, const std::string& value)
{
    HKEY key = CreateSection(section);
    if (!key)
        return false;
    // The size counts the terminating null.
    LONG rc = RegSetValueExA(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

bool FwProfile::DeleteValue(const char* section, const char* entry)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, SectionKey(section).c_str(), 0, KEY_WRITE, &key) != ERROR_SUCCESS)
        return false;
    LONG rc = RegDeleteValueA(key, entry);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

// The root is opened with full access so that the section's subtree can be removed. A section that
// is already absent (ERROR_FILE_NOT_FOUND) counts as deleted.
bool FwProfile::DeleteSection(const char* section)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, RootRef().c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return false;
    LONG rc = RegDeleteTreeA(key, section);
    if (rc == ERROR_SUCCESS)
        rc = RegDeleteKeyA(key, section);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
}

// The default goes in as text so that one GetString call covers both cases: a default of 255
// becomes "255" and comes back as 255. Stored text that is not a number gives 0.
int FwProfile::GetColour(const char* section, const char* entry, int defaultValue)
{
    char text[16];
    wsprintfA(text, "%d", defaultValue);
    std::string value = GetString(section, entry, text);
    return static_cast<int>(std::strtol(value.c_str(), nullptr, 10));
}

bool FwProfile::WriteColour(const char* section, const char* entry, int value)
{
    char text[16];
    wsprintfA(text, "%d", value);
    return WriteString(section, entry, text);
}
