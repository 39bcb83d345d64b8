// The list of recently used documents, most recent first, kept in the
// profile section "Recent File List" as "File1" .. "FileN".
#pragma once
#include <string>
#include <vector>

class FwRecentFileList {
public:
    explicit FwRecentFileList(int size = 16);
    int Size() const { return size_; }
    int Count() const { return static_cast<int>(names_.size()); }
    const std::string& Get(int index) const;   // empty when index is out of range
    // Puts the path first; an entry for the same path (any case) is moved up.
    void Add(const std::string& path);
    void Remove(int index);
    void ReadList();
    void WriteList() const;
    const std::vector<std::string>& Names() const { return names_; }

private:
    int size_;
    std::vector<std::string> names_;
};
