// The image-processing dialog's own undo and redo: each step is a picture file
// in the work folder ("UNDO%02d." or "REDO%02d." and the type), the two stacks
// hold their paths, oldest first. At most nine steps are kept.
#pragma once
#include <functional>
#include <string>

class ImageStepStacks {
public:
    static constexpr int kMaxSteps = 9;

    // Writes the working image as the step file of a stack and slot; returns
    // its path, or "" when it could not be written.
    using Save = std::function<std::string(bool undo, int slot)>;
    // Makes the file the working image; false when it cannot be read.
    using Load = std::function<bool(const std::string& path)>;

    ImageStepStacks(Save save, Load load) : save_(std::move(save)), load_(std::move(load)) {}
    ~ImageStepStacks() { DeleteStepFiles(); }
    ImageStepStacks(const ImageStepStacks&) = delete;
    ImageStepStacks& operator=(const ImageStepStacks&) = delete;

    int UndoCount() const { return undoCount_; }
    int RedoCount() const { return redoCount_; }
    const std::string& UndoPath(int slot) const { return undoPaths_[slot]; }
    const std::string& RedoPath(int slot) const { return redoPaths_[slot]; }

    // Keeps the working image as the next undo step and forgets every redo
    // step; the oldest step goes when there are more than nine. False, with
    // nothing changed, when the step could not be written.
    bool Push();
    // One step back (undo) or forward: the working image is kept on the other
    // stack, then the popped step becomes the working image. False, with both
    // stacks and the working image as they were, when the stack is empty, the
    // working image cannot be kept or the step cannot be read.
    bool UndoRedo(bool undo);
    // Deletes every step file the stacks hold and empties them.
    void DeleteStepFiles();

    // "<folder>\UNDO%02d.<type>" or "<folder>\REDO%02d.<type>".
    static std::string StepPath(const std::string& folder, bool undo, int slot, const std::string& type);

private:
    // The path of a file of the stack renamed to a new slot number.
    static std::string Renumbered(const std::string& path, int slot);

    Save save_;
    Load load_;
    std::string undoPaths_[kMaxSteps + 1];
    std::string redoPaths_[kMaxSteps + 1];
    int undoCount_ = 0;
    int redoCount_ = 0;
};
