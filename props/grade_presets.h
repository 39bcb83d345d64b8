// The gradient dialog's ten preset slots: in the work folder's "Grade"
// sub-folder, slot k is "Grade%02d.ini" (the pattern and the 17 colours as
// text) with "Grade%02d.JPEG", a small picture of the gradient.
#pragma once
#include <windows.h>
#include <string>
#include "props/grade_colours.h"

const int kGradePresetSlots = 10;

struct GradePreset {
    int pattern = 0;
    int colours[kGradeColourCount] = {};
};

// "<folder>Grade%02d.ini" and "<folder>Grade%02d.JPEG"; folder ends with "\".
std::string GradePresetIniPath(const std::string& folder, int slot);
std::string GradePresetPicturePath(const std::string& folder, int slot);

// The ini text of a preset: 18 lines ending in CR LF, "[PAT%02d]" then the
// colours in decimal.
std::string GradePresetText(const GradePreset& preset);
// Reads the ini text; true only when the first line names a pattern 0..16
// and 17 colour lines follow, each a whole decimal colour 0..0xFFFFFF. On
// false *out is left as it was.
bool ParseGradePresetText(const std::string& text, GradePreset* out);
// The file read whole and parsed as above; false for a missing, unreadable
// or damaged file, *out unchanged.
bool ReadGradePresetFile(const std::string& path, GradePreset* out);

// Results of SaveGradePreset, as the dialog reports them.
enum GradePresetSave {
    kGradePresetSaved = 0,
    kGradePresetNoMemory = 1,
    kGradePresetWriteFailed = 9,
};
// Draws the gradient into a width x height picture, saves it as the slot's
// JPEG (quality 100) and writes the slot's ini. When a step fails, the files
// of the slot written so far are removed, so the slot is either whole or empty.
int SaveGradePreset(const std::string& folder, int slot, const GradePreset& preset, int width, int height);
// Removes both files of the slot (a failure to remove is ignored).
void DeleteGradePresetFiles(const std::string& folder, int slot);
