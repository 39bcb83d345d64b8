#include "props/image_steps.h"
#include <windows.h>
#include "fw/sjis.h"

std::string ImageStepStacks::StepPath(const std::string& folder, bool undo, int slot, const std::string& type)
{
    return sjis::Format("%s\\%s%02d.", folder.c_str(), undo ? "UNDO" : "REDO", slot) + type;
}

std::string ImageStepStacks::Renumbered(const std::string& path, int slot)
{
    // "...\UNDO07.jpeg": the two digits after the four letters of the name.
    const size_t name = path.find_last_of('\\') + 1;
    std::string renamed = path;
    if (renamed.size() >= name + 6)
        renamed.replace(name + 4, 2, sjis::Format("%02d", slot));
    return renamed;
}

bool ImageStepStacks::Push()
{
    const std::string path = save_(true, undoCount_);
    if (path.empty())
        return false;
    undoPaths_[undoCount_] = path;
    for (int i = 0; i < redoCount_; ++i) {
        DeleteFileA(redoPaths_[i].c_str());
        redoPaths_[i].clear();
    }
    redoCount_ = 0;
    if (++undoCount_ > kMaxSteps) {
        // The oldest step goes; the others move down a slot and take its
        // number, so the next step's file never overwrites a kept one.
        DeleteFileA(undoPaths_[0].c_str());
        for (int i = 0; i < kMaxSteps; ++i) {
            const std::string renamed = Renumbered(undoPaths_[i + 1], i);
            if (MoveFileExA(undoPaths_[i + 1].c_str(), renamed.c_str(), MOVEFILE_REPLACE_EXISTING))
                undoPaths_[i] = renamed;
            else
                undoPaths_[i] = undoPaths_[i + 1];
        }
        undoPaths_[kMaxSteps].clear();
        undoCount_ = kMaxSteps;
    }
    return true;
}

bool ImageStepStacks::UndoRedo(bool undo)
{
    std::string* from = undo ? undoPaths_ : redoPaths_;
    std::string* to = undo ? redoPaths_ : undoPaths_;
    int& fromCount = undo ? undoCount_ : redoCount_;
    int& toCount = undo ? redoCount_ : undoCount_;
    if (fromCount == 0 || toCount > kMaxSteps)
        return false;
    const std::string popped = from[fromCount - 1];
    // The working image is kept first: without it the step would be lost.
    const std::string kept = save_(!undo, toCount);
    if (kept.empty())
        return false;
    if (!load_(popped)) {
        DeleteFileA(kept.c_str());
        return false;
    }
    DeleteFileA(popped.c_str());
    from[--fromCount].clear();
    to[toCount++] = kept;
    return true;
}

void ImageStepStacks::DeleteStepFiles()
{
    for (int i = 0; i < undoCount_; ++i) {
        DeleteFileA(undoPaths_[i].c_str());
        undoPaths_[i].clear();
    }
    for (int i = 0; i < redoCount_; ++i) {
        DeleteFileA(redoPaths_[i].c_str());
        redoPaths_[i].clear();
    }
    undoCount_ = redoCount_ = 0;
}
