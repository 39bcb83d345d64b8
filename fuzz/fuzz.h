// The fuzzing program: writes seed documents, makes damaged variants of
// them, and reads every file of a folder through the stream reader, the
// cabinet reader and the picture loader under a watchdog, drawing every
// picture they accept once.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "core/doc_stream.h"

using Bytes = std::vector<unsigned char>;

// A document model with full-size pools of its own.
struct FuzzModel {
    FuzzModel();
    ~FuzzModel();
    FuzzModel(const FuzzModel&) = delete;
    FuzzModel& operator=(const FuzzModel&) = delete;
    void Defaults();
    void Release();   // frees the buffers and pictures, empties the counts
    DocumentModel model;
};

Bytes ReadAll(const std::string& path);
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
// Writes count damaged variants of the seeds in seedFolder into outFolder.
int MakeVariants(const std::string& seedFolder, const std::string& outFolder, int count, uint32_t seed);

// Seeds of the digit files: ".plus" files of built-in clip art and a ".block" file.
int WritePlusSeeds(const std::string& folder);
// A damaged copy of a digit file: fields replaced by out-of-range or
// non-digit values, cut, digits changed, added or taken out.
Bytes DamageDigits(const Bytes& seed, uint32_t seed_);
// Reads a file as a ".plus" file (when it starts "PLUS") and as a block file;
// the number of broken promises (an accepted record that is not sound, a
// refusal that changed the document).
int TryDigitFile(const std::string& path, const Bytes& bytes);
