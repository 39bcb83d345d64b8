#include "core/work_folder.h"
#include "core/message_ids.h"
#include "core/show_message.h"
#include "fw/sjis.h"
#include <windows.h>

// True when the folder is already the current directory and still there:
// entering it again would change nothing, and under Wine costs as much as
// creating a file.
static bool AlreadyIn(const std::string& path)
{
    char current[MAX_PATH + 1];
    DWORD n = GetCurrentDirectoryA(sizeof current, current);
    if (n == 0 || n > MAX_PATH || path.compare(0, std::string::npos, current, n) != 0)
        return false;
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Enters the folder, or creates it when it cannot be entered.
static bool EnterOrCreate(const std::string& path)
{
    if (AlreadyIn(path) || SetCurrentDirectoryA(path.c_str()))
        return true;
    if (CreateDirectoryA(path.c_str(), nullptr))
        return true;
    if (GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    // Something of that name exists: it must be a folder.
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

static std::string Fail()
{
    ShowMessage(kMsgNoWorkFolder, nullptr, std::string(), MB_OK | MB_ICONSTOP);
    return std::string();
}

std::string GetWorkFolder(const std::string& subFolder)
{
    char temp[MAX_PATH + 1];
    DWORD n = GetTempPathA(sizeof(temp), temp);
    if (n == 0 || n > MAX_PATH)
        return Fail();
    std::string path(temp, n);
    if (path.empty() || sjis::FindLastChar(path, '\\') != path.size() - 1)
        path += '\\';
    path += AppTitleText();
    if (!EnterOrCreate(path))
        return Fail();
    if (!subFolder.empty()) {
        path += '\\';
        path += subFolder;
        if (!EnterOrCreate(path))
            return Fail();
    }
    return path;
}
