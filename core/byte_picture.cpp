/*
 * Implements the format and save calls shared by pictures that keep bytes, and the guarded copy
 * that gives them those bytes.
 */
#include "core/byte_picture.h"
#include <new>
#include "core/memory_shortage.h"

HRESULT STDMETHODCALLTYPE BytePicture::get_KeepOriginalFormat(BOOL* keep)
{
    if (!keep)
        return E_POINTER;
    *keep = TRUE;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE BytePicture::SaveAsFile(LPSTREAM stream, BOOL, LONG* size)
{
    if (!stream)
        return E_POINTER;
    const std::vector<unsigned char>* bytes = Bytes();
    // Bytes that cannot be made are reported as out of memory.
    if (!bytes)
        return E_OUTOFMEMORY;
    ULONG written = 0;
    const HRESULT hr = stream->Write(bytes->data(), static_cast<ULONG>(bytes->size()), &written);
    // A write that reports success but writes fewer bytes is turned into E_FAIL.
    if (FAILED(hr) || written != bytes->size())
        return FAILED(hr) ? hr : E_FAIL;
    if (size)
        *size = static_cast<LONG>(written);
    return S_OK;
}

bool CopyPictureBytes(const unsigned char* bytes, size_t n, std::vector<unsigned char>& copy)
{
    try {
        copy.assign(bytes, bytes + n);
        return true;
    } catch (const std::bad_alloc&) {
        NoteMemoryShortage();
        // Swapping with an empty vector leaves the copy empty and its memory released.
        std::vector<unsigned char>().swap(copy);
        return false;
    }
}
