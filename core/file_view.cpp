/*
 * Maps a whole file read-only. The constructor opens, sizes, maps and views the file in that
 * order, and any step that fails closes what was already opened, leaving the object empty. Close
 * undoes the steps in reverse and resets every field, so the destructor calling it after an
 * explicit Close does nothing more.
 */
#include "core/file_view.h"

FileView::FileView(const std::string& path)
{
    file_ = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    LARGE_INTEGER size = {};
    // Zero-byte files and files of 0x7FFFFFFF bytes or more are refused, so the size always fits
    // the size_t kept below.
    if (file_ == INVALID_HANDLE_VALUE || !GetFileSizeEx(file_, &size) || size.QuadPart <= 0 ||
        size.QuadPart >= 0x7FFFFFFF) {
        Close();
        return;
    }
    mapping_ = CreateFileMappingA(file_, nullptr, PAGE_READONLY, 0, 0, nullptr);
    // Sizes and offset of 0 map and view the whole file.
    data_ = mapping_ ? static_cast<const unsigned char*>(MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, 0)) : nullptr;
    if (!data_) {
        Close();
        return;
    }
    size_ = (size_t)size.QuadPart;
}

FileView::~FileView()
{
    Close();
}

void FileView::Close()
{
    if (data_)
        UnmapViewOfFile(data_);
    if (mapping_)
        CloseHandle(mapping_);
    if (file_ != INVALID_HANDLE_VALUE)
        CloseHandle(file_);
    data_ = nullptr;
    mapping_ = nullptr;
    file_ = INVALID_HANDLE_VALUE;
    size_ = 0;
}
