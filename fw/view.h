// A window that shows a document. The document keeps the list of its views
// and tells each of them of a change through OnUpdate, with a hint that says
// what changed; a derived view redraws, lays itself out again or ignores it.
// A menu or accelerator command sent to the view (its own accelerators, its
// context menus) goes to the view, then to the document, the frame and the
// application, the first that takes it running it.
#pragma once
#include "fw/wnd.h"

class FwDocument;

class FwView : public FwWnd {
public:
    FwView() = default;
    ~FwView() override;

    // The document shown (null before the view was added to one, and after
    // the document went).
    FwDocument* GetDocument() const { return document_; }

    // The document changed. `sender` is the view the change was made in (or
    // null); every view of the document hears it, the sender included.
    // `hint` says what changed and `detail` points at what goes with it (the
    // hint's own data, or null). The base version does nothing.
    virtual void OnUpdate(FwView* sender, int hint, void* detail);

    // The view, its document, its frame, the application.
    bool RouteCommand(UINT id) override;

private:
    // The frame the view lives in: its document's, else the frame window
    // it was made in (null when there is none).
    FwCmdTarget* Frame() const;
    friend class FwDocument;
    FwDocument* document_ = nullptr;
};
