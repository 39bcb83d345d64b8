// The document the application's template makes.
#include "editor/main_factories.h"
#include "editor/m30715doc.h"

FwDocument* CreateMainDocument()
{
    return new CM30715Doc;
}
