/*
 * Holds the one document and its frame window, made through the two factories on first use, and
 * runs new and open through them. OpenDocumentFile first lets the present document refuse to be
 * replaced, then has MakeDocumentAndFrame supply whichever of the two is missing, runs the
 * document's open or new step and finally tells the frame the document is ready. The template owns
 * the document, while the frame pointer is only borrowed and is cleared by the frame's gone
 * callback, so a later call makes a new frame over the same document.
 */
#include "fw/doc_template.h"
#include "fw/app.h"
#include "fw/document.h"
#include "fw/frame.h"
#include "fw/resource_text.h"

FwDocTemplate::FwDocTemplate(UINT resourceId, DocumentFactory makeDocument, FrameFactory makeFrame)
    : resourceId_(resourceId), makeDocument_(std::move(makeDocument)), makeFrame_(std::move(makeFrame))
{
    // The whole newline-separated description string is loaded once; GetDocString cuts a field out
    // of it on each call.
    docStrings_ = FwLoadString(resourceId);
}

FwDocTemplate::~FwDocTemplate() = default;

std::string FwDocTemplate::GetDocString(DocStringIndex index) const
{
    size_t start = 0;
    // Skips `index` newlines, then takes up to the next one: for "A\nB\nC" and index 1 the loop
    // leaves start at 2, end is 3 and the result is "B"; an index past the last field gives an
    // empty string.
    for (int i = 0; i < index; ++i) {
        size_t nl = docStrings_.find('\n', start);
        if (nl == std::string::npos)
            return std::string();
        start = nl + 1;
    }
    size_t end = docStrings_.find('\n', start);
    return docStrings_.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string FwDocTemplate::UntitledName() const
{
    std::string name = GetDocString(kDocName);
    // A template whose document-name field is empty falls back to a fixed title.
    return name.empty() ? std::string("無題") : name;
}

bool FwDocTemplate::MakeDocumentAndFrame(bool* created)
{
    *created = false;
    // Nothing is made when both exist and the frame still has its window; `created` stays false.
    if (document_ && frame_ && frame_->Handle())
        return true;
    if (!document_) {
        document_.reset(makeDocument_ ? makeDocument_() : nullptr);
        if (!document_)
            return false;
        document_->template_ = this;
    }
    // A frame whose window is gone is replaced, while the document stays.
    if (!frame_ || !frame_->Handle()) {
        FwFrameWnd* frame = makeFrame_ ? makeFrame_() : nullptr;
        if (!frame)
            return false;
        // Frame and document point at each other before LoadFrame runs; if it fails, the
        // document's pointer is cleared so it does not keep the deleted frame.
        frame->SetDocument(document_.get());
        document_->frame_ = frame;
        if (!frame->LoadFrame(resourceId_)) {
            document_->frame_ = nullptr;
            delete frame;   // its window was never made
            return false;
        }
        frame_ = frame;
        // When the frame goes away on its own, both the template's and the document's pointers to
        // it are cleared.
        frame_->SetOnGone([this]() {
            frame_ = nullptr;
            if (document_)
                document_->frame_ = nullptr;
        });
        // The first frame made becomes the application's main frame.
        if (FwApp::Current() && !FwApp::Current()->MainFrame())
            FwApp::Current()->SetMainFrame(frame_);
        *created = true;
    }
    return true;
}

FwDocument* FwDocTemplate::OpenDocumentFile(const char* path)
{
    // A Cancel in the save question, or a failed save, leaves document and frame as they were.
    if (document_ && !document_->SaveModified())
        return nullptr;
    bool created = false;
    if (!MakeDocumentAndFrame(&created))
        return nullptr;
    FwDocument* doc = document_.get();
    BOOL ok;
    if (path == nullptr) {
        ok = NewDocument();
    } else {
        ok = doc->OnOpenDocument(path);
        if (ok)
            doc->SetPathName(path, true);
        // A window made for a file that could not be opened (the document
        // has said why) stays, on a new document.
        if (!ok && created && frame_ && NewDocument()) {
            doc->SetModifiedFlag(false);
            frame_->OnDocumentReady(created);
            return nullptr;
        }
    }
    // A failed new or open destroys only a frame made by this call; a frame that was already there
    // stays.
    if (!ok) {
        if (created && frame_) {
            frame_->DestroyWindow();
        }
        return nullptr;
    }
    doc->SetModifiedFlag(false);
    if (frame_)
        frame_->OnDocumentReady(created);
    return doc;
}

BOOL FwDocTemplate::NewDocument()
{
    FwDocument* doc = document_.get();
    if (!doc->OnNewDocument())
        return FALSE;
    doc->ClearPathName();
    doc->SetTitle(UntitledName());
    return TRUE;
}
