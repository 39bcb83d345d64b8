// The single-document template: makes the one document and its frame
// window, and runs new and open through them. Its description string (a
// string-table entry) has seven fields separated by "\n": window title,
// document name, new-file name, filter name, filter extension, file type id
// and file type name.
#pragma once
#include <windows.h>
#include <functional>
#include <memory>
#include <string>

class FwDocument;
class FwFrameWnd;

class FwDocTemplate {
public:
    enum DocStringIndex {
        kWindowTitle = 0, kDocName, kFileNewName, kFilterName, kFilterExt,
        kRegFileTypeId, kRegFileTypeName,
    };
    using DocumentFactory = std::function<FwDocument*()>;
    using FrameFactory = std::function<FwFrameWnd*()>;

    FwDocTemplate(UINT resourceId, DocumentFactory makeDocument, FrameFactory makeFrame);
    ~FwDocTemplate();

    std::string GetDocString(DocStringIndex index) const;

    // With a null path: a new document. Otherwise opens the file. Makes the
    // document and the frame the first time. Returns the document, or null
    // when it failed. A frame made for a file that could not be opened shows
    // a new document instead; one made for a new document that failed is
    // destroyed again.
    FwDocument* OpenDocumentFile(const char* path);
    FwDocument* Document() const { return document_.get(); }
    FwFrameWnd* Frame() const { return frame_; }

    // Title of a document that has no file yet.
    std::string UntitledName() const;

private:
    bool MakeDocumentAndFrame(bool* created);
    // The document's new-document step, untitled and without a path.
    BOOL NewDocument();
    UINT resourceId_;
    DocumentFactory makeDocument_;
    FrameFactory makeFrame_;
    std::string docStrings_;
    std::unique_ptr<FwDocument> document_;
    FwFrameWnd* frame_ = nullptr;   // deletes itself when its window is gone
};
