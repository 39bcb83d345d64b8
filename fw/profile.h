// Settings of the application in the registry, under
// HKEY_CURRENT_USER\Software\<company>\<application title>\<section>.
// Every read names the value to use when nothing is stored.
#pragma once
#include <windows.h>
#include <string>

class FwProfile {
public:
    // The key under HKEY_CURRENT_USER that holds the sections, e.g. "Software\OrvexSoft\Tessaly".
    static void SetRoot(const std::string& root);
    static const std::string& Root();

    static int GetInt(const char* section, const char* entry, int defaultValue);
    static std::string GetString(const char* section, const char* entry, const char* defaultValue);
    static bool WriteInt(const char* section, const char* entry, int value);
    static bool WriteString(const char* section, const char* entry, const std::string& value);
    static bool DeleteValue(const char* section, const char* entry);
    // Removes the section and everything in it.
    static bool DeleteSection(const char* section);

    // Colour values are stored as decimal text.
    static int GetColour(const char* section, const char* entry, int defaultValue);
    static bool WriteColour(const char* section, const char* entry, int value);
};
