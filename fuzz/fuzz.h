// The fuzzing program: writes seed documents, show packages, slide clipboard
// files, drops and pictures, makes damaged variants of them, and reads every
// file of a folder through the stream reader, the cabinet reader, the show
// package reader, the slide clipboard reader, the drop decoders and the
// picture loaders under a watchdog, drawing what they accept: the slides
// through the slide renderer, the pictures and GIFs as the player does.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "core/doc_stream.h"

class DocumentPools;
struct SlideClipboardContent;
struct IPicture;

using Bytes = std::vector<unsigned char>;

// The fuzzer's document in the program's own pools (the one Doc() gives),
// which the renderer draws and the plus-object reader adds to.
DocumentPools& FuzzDocument();

// A document model with full-size pools of its own, or the pools of `pools`.
struct FuzzModel {
    explicit FuzzModel(DocumentPools* pools = nullptr);
    ~FuzzModel();
    FuzzModel(const FuzzModel&) = delete;
    FuzzModel& operator=(const FuzzModel&) = delete;
    void Defaults();
    void Release();   // frees the buffers and pictures, empties the counts
    DocumentModel model;
    bool ownsPools = true;
};

// While it lives, the playing of a metafile is timed by the watchdog
// (fuzz_main.cpp): one drawn into a small bitmap plays in well under a
// second, and the input of one that plays for seconds broke a promise.
// Other pictures are not timed.
class PlayTimer {
public:
    explicit PlayTimer(IPicture* picture);
    ~PlayTimer();
    PlayTimer(const PlayTimer&) = delete;
    PlayTimer& operator=(const PlayTimer&) = delete;

private:
    bool timed_ = false;
};

// While it lives, the drawing of a slide is timed by the watchdog: a slide
// draws in well under a second whatever its records hold (a node far larger
// than the surface costs what the surface shows), and the input of one that
// draws for seconds broke a promise. The longest drawing of an input is
// noted for the summary.
class SlideTimer {
public:
    SlideTimer();
    ~SlideTimer();
    SlideTimer(const SlideTimer&) = delete;
    SlideTimer& operator=(const SlideTimer&) = delete;

private:
    long long started_ = 0;
};
// The longest drawing of a slide (seconds) since the last call.
double TakeLongestSlideDrawing();

// Drawing what was read (fuzz_draw.cpp).
// A picture once into a small bitmap.
void DrawPicture(IPicture* picture);
// The interlude picture as the slideshow and the player show it: the
// transition of the interlude between two slides of a small display, with
// the picture's key colour and fit and the slides' size.
void DrawInterlude(IPicture* picture, long key, int fit, int slideWidth, int slideHeight);
// The first slides of the document, at its scale and as thumbnails, in both
// render modes.
void DrawSlides(DocumentPools& doc);
// Places the content onto slide 0 of the (empty) document and draws it;
// false when the document refuses it.
bool DrawClipboardOnSlide(DocumentPools& doc, const SlideClipboardContent& content);
// Reads the bytes as a portable show's package and draws its pictures and
// loads its GIFs as the player does; true when the reader accepted them.
bool TryShowPackage(const Bytes& bytes);
// The bytes as a dropped bitmap, drawn when accepted.
bool TryDroppedBitmap(const Bytes& bytes);
// The file as an inserted picture of the type its signature names, drawn
// when loaded.
bool TryInsertedFile(const std::string& path, const Bytes& bytes);

Bytes ReadAll(const std::string& path);
// Ends the recording of an enhanced metafile on dc and gives its bytes.
Bytes ClosedMetafileBytes(HDC dc);
bool WriteAll(const std::string& path, const Bytes& bytes);
// Files of a folder (no sub-folders), sorted by name.
std::vector<std::string> FilesOf(const std::string& folder);
// Packs a file as a one-member document cabinet; true on success.
bool PackFile(const std::string& source, const std::string& folder, const std::string& name);
// Unpacks a document cabinet into the folder; the member's path or empty.
std::string UnpackFile(const std::string& cabinet, const std::string& folder);

// Sets the pointer cells of a stream to 1 where data follows (they hold the
// writer's addresses); false when the stream cannot be followed.
bool MaskPointerCells(Bytes& stream);
// Writes the seed documents (cabinets) and seed pictures into the folder.
int WriteSeeds(const std::string& folder);
// Writes count damaged variants of the seeds in seedFolder into outFolder:
// of every kind, or only inputs for one reader ("stream", "cabinet",
// "package", "clipboard", "drop" or "picture"), or only metafiles written
// record by record ("metafile"); 0 for an unknown name.
int MakeVariants(const std::string& seedFolder, const std::string& outFolder, int count, uint32_t seed,
                 const std::string& reader = std::string());

// Seeds of the digit files: ".plus" files of built-in clip art and a ".block" file.
int WritePlusSeeds(const std::string& folder);
// A damaged copy of a digit file: fields replaced by out-of-range or
// non-digit values, cut, digits changed, added or taken out.
Bytes DamageDigits(const Bytes& seed, uint32_t seed_);
// Reads a file as a ".plus" file (when it starts "PLUS") and as a block file;
// the number of broken promises (an accepted record that is not sound, a
// refusal that changed the document).
int TryDigitFile(const std::string& path, const Bytes& bytes);

// A metafile of the records that carry bitmaps, turn copies and draw arcs,
// as the system records them, with one bitmap's offsets set while its sizes
// are 0, a turned copy's bounds or source transform, or an arc's radius at
// a value either side of what playback takes (fuzz_blits.cpp); `below(n)`
// gives a random number below n.
Bytes HostileBlitRecords(const std::function<size_t(size_t)>& below);

// Metafiles written record by record from tables of the records
// (fuzz_emf_records.cpp, fuzz_wmf_records.cpp): a drawing record with its
// coordinates at the extremes, or under a map mode, window and viewport at
// the extremes; a Windows metafile record with its parameter words at 0, 1,
// the object count and 0xFFFF; records cut short, or naming less than their
// reader takes before a long record. `below(n)` gives a random number below n.
Bytes EmfRecordDamage(const std::function<size_t(size_t)>& below);
Bytes WmfRecordDamage(const std::function<size_t(size_t)>& below);

// Seeds of the show package and of the drops (fuzz_seeds.cpp), written from
// the document in FuzzDocument().
int WritePackageSeed(const std::string& folder);
int WriteDropSeeds(const std::string& folder);
