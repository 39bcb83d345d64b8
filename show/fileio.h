// CFileIO: saves pictures as files: the current slide as rendered, the
// picture of a picture node, and a picture file (the decorated text's). The
// user picks the file and its format (the row of the picture save filter);
// rows 1 to 8 are BMP files of the program's own writer, rows 9 to 16 go
// through the picture writers, whose format the file's extension decides.
#pragma once
#include <windows.h>
#include <string>
#include "core/document_pools.h"

// The picture save filter's rows.
enum SaveFormatRow {
    kRowBmp1 = 1,
    kRowBmp8Rle = 5,
    kRowBmp32 = 8,
    kRowJpeg = 9,
    kRowGif = 10,
    kRowPng = 11,
    kRowTiff = 12,
    kRowTransparentBmp = 13,
    kRowTransparentGif = 14,
    kRowTransparentPng = 15,
    kRowTransparentTiff = 16,
};

// The lower-cased extension of a path (after its last dot, when that dot lies
// after the last "\"), empty when there is none.
std::string LowerExtension(const std::string& path);
// The default name of a slide picture: the document title up to its last dot,
// with every line break removed.
std::string SlidePictureName(const std::string& documentTitle);

class CFileIO {
public:
    virtual ~CFileIO() = default;

    // The current slide (at the view's zoom or at 100 %). 1 when a file was
    // written, else 0.
    int SaveSlideImage(DocumentPools& doc, const std::string& documentTitle);
    // The picture of node `index`.
    int SavePictureObject(const DocumentPools& doc, int index);
    // The BMP file at sourcePath (a decorated text's rendered picture).
    int SavePictureFile(const std::string& sourcePath, const std::string& defaultName);

    // Writes the bitmap through the picture writers: 1, or 0 after their
    // message. A transparent file has `transparentColour` transparent.
    int WriteImage(HBITMAP bitmap, int width, int height, const std::string& path, const std::string& extension,
                   int transparent, int quality, int askWhere, COLORREF transparentColour = 0xFFFFFF);
    // Writes the bitmap (not selected into a DC) as BMP row `row` (1..8).
    int WriteBmp(HBITMAP bitmap, HDC dc, const std::string& path, int row);

    // The window that owns the dialogs and messages.
    HWND owner = nullptr;

    // The save dialog: the chosen path and filter row; false on cancel.
    virtual bool AskSavePath(const std::string& defaultName, const char* defaultExtension, int firstRow,
                             std::string* path, int* row);
    // The quality dialog: false on cancel.
    virtual bool AskQuality(int* quality);

private:
    struct Choice {
        std::string path;
        std::string extension;
        int row = 0;
        int quality = 100;
    };
    // The save dialog and the questions before a picture is made.
    bool Choose(const std::string& defaultName, const char* defaultExtension, int firstRow, bool gifQuestion,
                Choice* choice);
    // Writes the bitmap by the chosen row.
    int Write(HBITMAP bitmap, int width, int height, const Choice& choice, COLORREF transparentColour);
};
