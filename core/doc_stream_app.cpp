// The document stream over the running program's document.
#include "core/document_context.h"
#include "core/doc_stream.h"

DocumentModel AppDocumentModel()
{
    DocumentModel m;
    m.header = &Doc().header;
    m.objects = Doc().objects;
    m.tables = Doc().tables;
    m.plusObjects = Doc().plusObjects;
    // Records keep the 32-bit layout in both builds, and documents say so.
    m.is64BitBuild = false;
    return m;
}

int WriteDocumentStream(FILE* file)
{
    return WriteDocumentStream(AppDocumentModel(), file);
}

int ReadDocumentStream(FILE* file)
{
    return ReadDocumentStream(AppDocumentModel(), file);
}
