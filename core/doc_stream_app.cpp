// The document stream over the application object's document.
#include "core/app.h"
#include "core/doc_stream.h"

DocumentModel AppDocumentModel()
{
    DocumentModel m;
    m.header = &theApp.header;
    m.objects = theApp.objects;
    m.tables = theApp.tables;
    m.plusObjects = theApp.plusObjects;
    m.is64BitBuild = theApp.is64BitBuild != 0;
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
