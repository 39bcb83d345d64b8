/*
 * Passes each hint and its detail to the document context's observer, which updates the views.
 */
#include "core/view_hints.h"
#include "core/document_context.h"

void NotifyViews(FwView* sender, int hint, void* detail)
{
    Observer().UpdateViews(sender, hint, detail);
}
