// The main frame window of a document: title "<document> - <application>",
// accelerators and command routing (active view, document, frame,
// application), and the idle-time update of the states of its commands. A
// derived frame builds its child windows in OnCreate.
#pragma once
#include <functional>
#include "fw/command_update.h"
#include "fw/message_loop.h"
#include "fw/wnd.h"

class FwDocument;

class FwFrameWnd : public FwWnd, public FwMessageFilter {
public:
    FwFrameWnd();
    ~FwFrameWnd() override;

    // Creates the window (hidden) with the icon, accelerators and title of
    // resource `resourceId`. False when the window could not be made.
    virtual bool LoadFrame(UINT resourceId);
    void SetDocument(FwDocument* doc) { document_ = doc; }
    FwDocument* GetDocument() const { return document_; }
    void SetActiveView(FwCmdTarget* view) { activeView_ = view; }
    void SetAccelerators(HACCEL accel) { accel_ = accel; }
    // The frame's accelerators, for keys typed in the frame or its children
    // (a filter of the message loop while the window exists).
    bool FilterMessage(MSG& msg) override;

    // "<document title> - <window title>".
    void UpdateFrameTitle();
    // After a new or opened document is in place; `created` the first time.
    virtual void OnDocumentReady(bool created) { (void)created; }

    // Routes a command id; false when nobody handled it or it is disabled.
    bool RouteCommand(UINT id) override;
    // Asks the targets in routing order for the state of a command.
    FwCmdUI QueryCommand(UINT id);
    // Pushes the states of the frame's commands to its menu, buttons and
    // other elements at idle time (registered while the window exists).
    FwCommandUpdater& CommandUpdater() { return updater_; }

    // Called once the window is gone (the frame deletes itself afterwards).
    void SetOnGone(std::function<void()> onGone) { onGone_ = std::move(onGone); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Asks the document to save its changes, then closes the window.
    bool OnClose() override;
    // The focus goes on to the active view when it is a window: after a
    // dialog, an open or a new document the keys reach the view.
    void OnSetFocus(HWND previous) override;
    void PostNcDestroy() override;

    FwDocument* document_ = nullptr;
    FwCmdTarget* activeView_ = nullptr;
    HACCEL accel_ = nullptr;
    UINT resourceId_ = 0;
    bool autoDelete_ = false;   // set once the window exists

private:
    void Leave();
    FwCommandUpdater updater_;
    std::function<void()> onGone_;
};
