/*
 * Keeps the recent paths in memory, newest first and at most size_ of them. Add and Remove change
 * only the vector. ReadList replaces the vector from the profile and WriteList stores it, so a
 * change lasts only after WriteList.
 */
#include "fw/recent_files.h"
#include "fw/profile.h"
#include <windows.h>

static const char kSection[] = "Recent File List";

FwRecentFileList::FwRecentFileList(int size) : size_(size > 0 ? size : 1) {}

const std::string& FwRecentFileList::Get(int index) const
{
    static const std::string empty;
    if (index < 0 || index >= Count())
        return empty;
    return names_[index];
}

void FwRecentFileList::Add(const std::string& path)
{
    if (path.empty())
        return;
    for (size_t i = 0; i < names_.size(); ++i) {
        // Paths match without regard to case, so a reopened file moves to the front instead of
        // being listed twice.
        if (lstrcmpiA(names_[i].c_str(), path.c_str()) == 0) {
            names_.erase(names_.begin() + i);
            break;
        }
    }
    names_.insert(names_.begin(), path);
    if (Count() > size_)
        names_.resize(size_);
}

void FwRecentFileList::Remove(int index)
{
    if (index >= 0 && index < Count())
        names_.erase(names_.begin() + index);
}

void FwRecentFileList::ReadList()
{
    names_.clear();
    for (int i = 1; i <= size_; ++i) {
        char entry[16];
        wsprintfA(entry, "File%d", i);
        std::string name = FwProfile::GetString(kSection, entry, "");
        // Empty entries are skipped, so gaps in File1..FileN close up.
        if (!name.empty())
            names_.push_back(name);
    }
}

void FwRecentFileList::WriteList() const
{
    for (int i = 1; i <= size_; ++i) {
        char entry[16];
        wsprintfA(entry, "File%d", i);
        if (i <= Count())
            FwProfile::WriteString(kSection, entry, names_[i - 1]);
        else
            FwProfile::DeleteValue(kSection, entry);
    }
}
