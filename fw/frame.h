// The main frame window of a document: title "<document> - <application>",
// accelerators and command routing (active view, document, frame,
// application). A derived frame builds its child windows in OnCreate.
#pragma once
#include <functional>
#include "fw/wnd.h"

class FwDocument;

class FwFrameWnd : public FwWnd {
public:
    FwFrameWnd() = default;
    ~FwFrameWnd() override;

    // Creates the window (hidden) with the icon, accelerators and title of
    // resource `resourceId`. False when the window could not be made.
    virtual bool LoadFrame(UINT resourceId);
    void SetDocument(FwDocument* doc) { document_ = doc; }
    FwDocument* GetDocument() const { return document_; }
    void SetActiveView(FwCmdTarget* view) { activeView_ = view; }
    FwCmdTarget* GetActiveView() const { return activeView_; }
    HACCEL Accelerators() const { return accel_; }
    void SetAccelerators(HACCEL accel) { accel_ = accel; }
    // Translates the frame's accelerators.
    bool PreTranslateMessage(MSG& msg) override;

    // "<document title> - <window title>".
    void UpdateFrameTitle();
    // After a new or opened document is in place; `created` the first time.
    virtual void OnDocumentReady(bool created) { (void)created; }

    // Routes a command id; false when nobody handled it or it is disabled.
    bool RouteCommand(UINT id);
    // Asks the targets in routing order for the state of a command.
    FwCmdUI QueryCommand(UINT id);

    // Called once the window is gone (the frame deletes itself afterwards).
    void SetOnGone(std::function<void()> onGone) { onGone_ = std::move(onGone); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Child windows; return false to refuse the window.
    virtual bool OnCreate() { return true; }
    // The window is closing (before its children are destroyed).
    virtual void OnDestroy() {}
    virtual void OnPaint(HDC dc, const RECT& client);
    virtual void OnSize(int width, int height) { (void)width; (void)height; }
    void PostNcDestroy() override;

    FwDocument* document_ = nullptr;
    FwCmdTarget* activeView_ = nullptr;
    HACCEL accel_ = nullptr;
    UINT resourceId_ = 0;
    bool autoDelete_ = false;   // set once the window exists

private:
    std::function<void()> onGone_;
};
