/*
 * Maps a file extension, folded to lower case in ASCII only, to its picture type through one fixed
 * table; any extension not in it gives an empty string.
 */
#include "core/picture_extensions.h"

namespace {

const struct {
    const char* extension;
    const char* type;
} kPictureExtensions[] = {
    {"jpg", "jpeg"}, {"jpeg", "jpeg"}, {"gif", "gif"}, {"bmp", "bmp"},
    {"png", "png"},  {"tif", "tiff"},  {"tiff", "tiff"},
};

}  // namespace

std::string PictureTypeOfExtension(const std::string& extension)
{
    std::string lower = extension;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = (char)(c - 'A' + 'a');
    for (const auto& e : kPictureExtensions)
        if (lower == e.extension)
            return e.type;
    return std::string();
}
