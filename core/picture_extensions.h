// The one table of file extensions that name a picture type: what the
// insertions, the drops and the file dialogs take for a picture file, the
// type a picture file is read as, and the writer a picture export uses.
#pragma once
#include <string>

// The picture type ("jpeg", "gif", "bmp", "png", "tiff") that a file
// extension names, without the dot and in any case: "jpg" and "jpeg" are
// "jpeg", "tif" and "tiff" are "tiff". Empty for any other extension; a
// type is also its own extension.
std::string PictureTypeOfExtension(const std::string& extension);
