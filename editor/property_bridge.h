// The editing view's side of the property pane: which page the pane shows
// for the selection, showing an object by its number, and opening an
// object's link.
#pragma once
#include <windows.h>
#include <string>

class CM30715View;

// code 0: empty pane; 10000 + t: table t; anything else: the main selection.
void RefreshPropertyPane(int code, CM30715View* view);
// The pane lets go of what it showed, shown or hidden as it was: a document
// put in place (new or opened) has nothing selected.
void EmptyPropertyPane();
// An attribute of the main selection copied to the other selected objects
// that have it, with the view's selected side.
void ApplyToSelection(CM30715View* view, int attributeId);
// Scrolls so that the zoomed point (x, y) is in the middle of the client area.
void ScrollToCentre(CM30715View* view, int x, int y);
// Opens object i's link: an existing picture or video file for a "file:///"
// link (after asking), an "http://" or "https://" address in the browser.
void OpenObjectLink(int index);

// What a link opens: nothing, a local file (its path) or a web address.
enum class LinkTarget { kNone, kFile, kWeb };
// Classifies a link text; `target` gets the path or the address. A file link
// names an existing picture or video file; anything else is kNone.
LinkTarget ClassifyLink(const std::string& link, std::string* target);

// How a link is handed to the shell ("open"); the result is ShellExecute's.
// Tests put their own in front (null: the shell).
typedef INT_PTR (*LinkShellOpen)(const std::string& target);
LinkShellOpen SetLinkShellOpen(LinkShellOpen open);
