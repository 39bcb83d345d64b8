// Joins the pages of the page_* files to the property pane: the pane's
// builders of these pages, and the group handlers of the write-back, which
// check that the pane still shows what the page writes to and run the page's
// write-back.
#include "core/document_pools.h"
#include "core/object_record.h"
#include "props/pages.h"
#include "props/properties_wnd.h"
#include "props/property_routing.h"
#include "props/selection_apply.h"

namespace {

// What an edit's group writes to: the shown object, the shown table, or the
// cells the table engine has selected (whichever table the pane shows).
enum class Writes { kObject, kTable, kCells };

bool Run(PropertyEdit& edit, bool (*write)(PropertyEdit&), Writes writes)
{
    // The pane may be out of date: the shown index must still name an object
    // (or table) of the kind its page shows.
    if ((writes == Writes::kObject && !edit.Object()) || (writes == Writes::kTable && !edit.Table()))
        return false;
    return write(edit);
}

}  // namespace

namespace {

PageImages Images(const CPropertiesWnd& pane)
{
    PageImages images;
    images.arcKinds = pane.arcKindImages;
    images.lineStyles = pane.lineStyleImages;
    images.lineEnds = pane.lineEndImages;
    images.lightDirections = pane.lightImages;
    return images;
}

bool IsObjectOfKind(const DocumentPools& doc, int index, int kind)
{
    return IsPageObject(doc, index) && doc.objects[index].kind == kind;
}

}  // namespace

int CPropertiesWnd::AddArcProperties(int objectIndex, FwPropItem* group)
{
    if (!group || !IsObjectOfKind(doc_, objectIndex, kObjectKindConnector))
        return 0;
    BuildArcItems(doc_, *group, objectIndex, Images(*this));
    return 1;
}

int CPropertiesWnd::AddNodeShapeProperties(int objectIndex, FwPropItem* group)
{
    if (!group || !IsObjectOfKind(doc_, objectIndex, kObjectKindNode))
        return 0;
    BuildShapeParameterItems(doc_, *group, objectIndex);
    return 1;
}

void CPropertiesWnd::AddOutlinePatternProperties()
{
    if (IsObjectOfKind(doc_, shownIndex, kObjectKindNode))
        AddGroupToGrid(BuildCornerPatternGroup(doc_, shownIndex));
    else if (IsObjectOfKind(doc_, shownIndex, kObjectKindConnector))
        AddGroupToGrid(BuildArcPatternGroup(doc_, shownIndex));
}

void CPropertiesWnd::AddArcEndProperties()
{
    if (std::unique_ptr<FwPropItem> group = BuildArcEndGroup(doc_, shownIndex, Images(*this)))
        AddGroupToGrid(std::move(group));
}

void CPropertiesWnd::AddTableProperties()
{
    if (std::unique_ptr<FwPropItem> group = BuildTableGroup(doc_, shownIndex, Images(*this)))
        AddGroupToGrid(std::move(group));
}

void CPropertiesWnd::AddCellProperties()
{
    if (std::unique_ptr<FwPropItem> group = BuildCellGroup(doc_, Images(*this), Handle()))
        AddGroupToGrid(std::move(group));
}

bool HandleArcItems(PropertyEdit& edit)
{
    return Run(edit, WriteArcItem, Writes::kObject);
}

bool HandleNodeShapeItems(PropertyEdit& edit)
{
    return Run(edit, WriteShapeParameter, Writes::kObject);
}

bool HandleOutlinePatternItems(PropertyEdit& edit)
{
    return Run(edit, WritePatternItem, Writes::kObject);
}

bool HandleArcEndItems(PropertyEdit& edit)
{
    return Run(edit, WriteArcEndItem, Writes::kObject);
}

bool HandleTableItems(PropertyEdit& edit)
{
    return Run(edit, WriteTableItem, Writes::kTable);
}

bool HandleCellItems(PropertyEdit& edit)
{
    return Run(edit, WriteCellItem, Writes::kCells);
}

// ---- text layout, font, text rectangle, sides ----

void CPropertiesWnd::AddTextLayoutProperties()
{
    if (std::unique_ptr<FwPropItem> group = BuildTextLayoutGroup(doc_, shownIndex))
        AddGroupToGrid(std::move(group));
}

void CPropertiesWnd::AddFontProperties()
{
    if (std::unique_ptr<FwPropItem> group = BuildFontGroup(doc_, shownIndex, Handle()))
        AddGroupToGrid(std::move(group));
}

void CPropertiesWnd::AddTextRectProperties()
{
    if (std::unique_ptr<FwPropItem> group = BuildTextRectGroup(doc_, shownIndex, Images(*this)))
        AddGroupToGrid(std::move(group));
}

void CPropertiesWnd::AddSideProperties()
{
    if (std::unique_ptr<FwPropItem> group = BuildSideGroup(doc_, shownIndex, selectedSide))
        AddGroupToGrid(std::move(group));
}

void CPropertiesWnd::AddSidePatternProperties()
{
    if (std::unique_ptr<FwPropItem> group = BuildSidePatternGroup(doc_, shownIndex, selectedSide))
        AddGroupToGrid(std::move(group));
}

bool HandleTextLayoutItems(PropertyEdit& edit)
{
    return Run(edit, WriteTextLayoutItem, Writes::kObject);
}

bool HandleFontItems(PropertyEdit& edit)
{
    return Run(edit, WriteFontItem, Writes::kObject);
}

bool HandleTextRectItems(PropertyEdit& edit)
{
    return Run(edit, WriteTextRectItem, Writes::kObject);
}

bool HandleSideItems(PropertyEdit& edit)
{
    return Run(edit, WriteSideItem, Writes::kObject);
}
