// The document and the main frame the application's document template makes.
#pragma once

class FwDocument;
class FwFrameWnd;

FwDocument* CreateMainDocument();
FwFrameWnd* CreateMainFrame();
