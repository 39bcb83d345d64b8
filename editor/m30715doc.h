// CM30715Doc: the document class. It holds no data of its own: new, open and
// save run over the application object's pools; a document file is a cabinet
// holding the document stream.
#pragma once
#include <string>
#include "fw/document.h"

class CM30715View;

class CM30715Doc : public FwDocument {
public:
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const char* path) override;
    BOOL OnSaveDocument(const char* path) override;
};

// The new-document reset of the model (ResetDocument) with the editor's
// part: the built-in plus objects go into a document that has room for
// them, and the status bar is written again when the slide strip exists.
// 1, or 0 when the pools could not be made again.
int ResetEditedDocument(CM30715View* view);

// The backup of a document file: the path cut before its last "." and
// "(back).V2A" after it; empty when the path has no ".".
std::string BackupPathOf(const std::string& path);
// Splits a path at its last "\" into the folder (with the "\") and the file
// name; false when there is no "\".
bool SplitDocumentPath(const std::string& path, std::string& folder, std::string& name);
// True when the last three characters of the path, upper-cased, are "TLY".
bool HasDocumentExtension(const std::string& path);
