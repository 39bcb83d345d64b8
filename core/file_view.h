// A file's bytes, read only, as the system maps them into memory: no copy of
// them is made, and a picture's check and decoder read them where they lie.
#pragma once
#include <windows.h>
#include <cstddef>
#include <string>

class FileView {
public:
    // Empty (ok() false) when the file cannot be opened, is empty or passes 2 GB.
    explicit FileView(const std::string& path);
    ~FileView();
    FileView(const FileView&) = delete;
    FileView& operator=(const FileView&) = delete;
    bool ok() const { return data_ != nullptr; }
    const unsigned char* data() const { return data_; }
    size_t size() const { return size_; }
    // Gives the bytes back to the system (ok() false after).
    void Close();

private:
    HANDLE file_ = INVALID_HANDLE_VALUE;
    HANDLE mapping_ = nullptr;
    const unsigned char* data_ = nullptr;
    size_t size_ = 0;
};
