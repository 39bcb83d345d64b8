// Joins the pages of the page_* files to the property pane: the pane's
// builders of these pages, and the group handlers of the write-back, which
// check that the pane still shows what the page writes to and run the page's
// write-back.
#include "core/document_context.h"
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

bool IsObjectOfKind(int index, int kind)
{
    return Doc().objects && index >= 0 && index < Doc().header.objectCount && index < kMaxObjects &&
           Doc().objects[index].kind == kind;
}

}  // namespace

int CPropertiesWnd::AddArcProperties(int objectIndex, FwPropItem* group)
{
    if (!group || !IsObjectOfKind(objectIndex, kObjectKindConnector))
        return 0;
    BuildArcItems(*group, objectIndex, Images(*this));
    return 1;
}

int CPropertiesWnd::AddNodeShapeProperties(int objectIndex, FwPropItem* group)
{
    if (!group || !IsObjectOfKind(objectIndex, kObjectKindNode))
        return 0;
    BuildShapeParameterItems(*group, objectIndex);
    return 1;
}

void CPropertiesWnd::AddOutlinePatternProperties()
{
    if (IsObjectOfKind(shownIndex, kObjectKindNode))
        AddGroupToGrid(BuildCornerPatternGroup(shownIndex));
    else if (IsObjectOfKind(shownIndex, kObjectKindConnector))
        AddGroupToGrid(BuildArcPatternGroup(shownIndex));
}

void CPropertiesWnd::AddArcEndProperties()
{
    if (std::unique_ptr<FwPropItem> group = BuildArcEndGroup(shownIndex, Images(*this)))
        AddGroupToGrid(std::move(group));
}

void CPropertiesWnd::AddTableProperties()
{
    if (std::unique_ptr<FwPropItem> group = BuildTableGroup(shownIndex, Images(*this)))
        AddGroupToGrid(std::move(group));
}

void CPropertiesWnd::AddCellProperties()
{
    if (std::unique_ptr<FwPropItem> group = BuildCellGroup(Images(*this), Handle()))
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
    if (std::unique_ptr<FwPropItem> group = BuildTextLayoutGroup(shownIndex))
        AddGroupToGrid(std::move(group));
}

void CPropertiesWnd::AddFontProperties()
{
    if (std::unique_ptr<FwPropItem> group = BuildFontGroup(shownIndex, Handle()))
        AddGroupToGrid(std::move(group));
}

void CPropertiesWnd::AddTextRectProperties()
{
    if (std::unique_ptr<FwPropItem> group = BuildTextRectGroup(shownIndex, Images(*this)))
        AddGroupToGrid(std::move(group));
}

void CPropertiesWnd::AddSideProperties()
{
    if (std::unique_ptr<FwPropItem> group = BuildSideGroup(shownIndex, selectedSide))
        AddGroupToGrid(std::move(group));
}

void CPropertiesWnd::AddSidePatternProperties()
{
    if (std::unique_ptr<FwPropItem> group = BuildSidePatternGroup(shownIndex, selectedSide))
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
