// The document the application's template makes.
#include "core/main_factories.h"
#include "core/m30715doc.h"

FwDocument* CreateMainDocument()
{
    return new CM30715Doc;
}
