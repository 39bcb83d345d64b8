// A small document for the property pages: objects and tables made in the
// test, a grid without a window whose commits run the pages' write-back, and
// pane services that record what the write-back asked for (undo steps,
// copies to the selection, re-attachments) and answer the fill dialogs as told.
#pragma once
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include "core/object_record.h"
#include "core/plus_record.h"
#include "editor/app.h"
#include "fw/prop_grid.h"
#include "props/pages.h"
#include "props/selection_apply.h"

class RecordingServices : public PageServices {
public:
    int snapshots = 0;
    std::vector<int> applied;
    std::vector<std::pair<int, int>> reattached;   // (index, old count)
    // Runs at BeforeWrite: sees the document as the undo step keeps it.
    std::function<void()> atSnapshot;
    // Copies and re-attachments go to the pane's real bridge as well, with
    // the view's selected side `side`.
    bool realBridge = false;
    int side = -1;
    bool gradientOk = false;
    int gradientPattern = 7;
    int textureKind = 0;   // 0: Cancel
    int gradientsOpened = 0, texturesOpened = 0;

    void BeforeWrite() override
    {
        ++snapshots;
        if (atSnapshot)
            atSnapshot();
    }
    void ApplyToSelection(int id) override
    {
        applied.push_back(id);
        if (realBridge)
            ::ApplyToSelection(Doc(), id, side);
    }
    void ReattachArcsAfterVertexChange(int index, int oldCount) override
    {
        reattached.push_back({index, oldCount});
        if (realBridge)
            ::ReattachArcsAfterVertexChange(Doc(), index, oldCount);
    }
    bool EditGradient(FillStyle& fill) override
    {
        ++gradientsOpened;
        if (gradientOk) {
            fill.gradientPattern = gradientPattern;
            fill.colours[0] = 0x123456;
        } else {
            fill.gradientPattern = 99;   // a dialog that previews into what it got
        }
        return gradientOk;
    }
    int EditTexture(int, int) override
    {
        ++texturesOpened;
        return textureKind;
    }
    // The dialog with its rotate-with-text box: on OK the box reads
    // textureRotate (-1: as it was given).
    int textureRotate = -1;
    int rotateBoxesShown = 0;
    int EditTextureAndRotate(int mode, int kind, int& rotate) override
    {
        ++rotateBoxesShown;
        const int chosen = EditTexture(mode, kind);
        if (chosen && textureRotate >= 0)
            rotate = textureRotate;
        return chosen;
    }
};

class PageTest : public ::testing::Test, protected FwPropertyGridHost {
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, Doc().AllocatePools());
        std::memset(&Doc().header, 0, sizeof Doc().header);
        Doc().header.slideWidth = 1000;
        Doc().header.slideHeight = 1000;
        Doc().header.zoom = 1.0f;
        Doc().header.mainSelection = -1;
        Doc().header.currentSlide = 0;
        Doc().header.selectedHandle = -1;
        grid.SetHost(this);
        TableEngine().ClearCellSelection();
    }
    void TearDown() override
    {
        grid.RemoveAll();
        TableEngine().ClearCellSelection();
        Doc().FreeTexts();
    }

    int AddRecord(int kind, int slide = 0)
    {
        const int i = Doc().header.objectCount++;
        ObjectRecord& r = Doc().objects[i];
        std::memset(&r, 0, sizeof r);
        r.kind = kind;
        r.slideIndex = slide;
        r.objectNumber = i + 1;
        r.fromObject = r.toObject = kNoObject;
        r.halfWidth = 50;
        r.halfHeight = 40;
        r.centreX = 200 + 10 * i;
        r.centreY = 200;
        r.fill.gradientPattern = -1;
        r.fill.fillColour = 0xF0CAA6;
        r.fill.fillKind = kFillSolid;
        r.patternFill.gradientPattern = -1;
        std::memset(&Doc().objectRuntimes[i], 0, sizeof Doc().objectRuntimes[i]);
        return i;
    }
    int Node(int type)
    {
        const int i = AddRecord(kObjectKindNode);
        Doc().objects[i].nodeType = type;
        CNodeSub::SetTypeDefaults(Doc(), 0, i, 0, 0);
        return i;
    }
    int Connector(int kind)
    {
        const int i = AddRecord(kObjectKindConnector);
        ObjectRecord& r = Doc().objects[i];
        r.fromX = 100;
        r.fromY = 100;
        r.toX = 500;
        r.toY = 300;
        r.arcKind = kind;
        ArcEngine().SetKindDefaults(Doc(), i);
        return i;
    }
    void Select(int i, bool main = false)
    {
        Doc().objectRuntimes[i].selected = 1;
        if (main)
            Doc().header.mainSelection = i;
    }
    void PlusObjects(const std::vector<std::string>& names)
    {
        Doc().header.plusObjectCount = static_cast<int>(names.size());
        for (size_t n = 0; n < names.size(); ++n) {
            std::memset(&Doc().plusObjects[n], 0, sizeof Doc().plusObjects[n]);
            std::strcpy(Doc().plusObjects[n].name, names[n].c_str());
        }
    }

    // The group "オブジェクト" of a connector or a node, as the pane begins it.
    FwPropItem* ObjectGroup(int index)
    {
        shown = index;
        FwPropItem* g = grid.AddGroup(FwPropItem::MakeGroup("オブジェクト", kGroupIdObject));
        if (Doc().objects[index].kind == kObjectKindConnector)
            BuildArcItems(Doc(), *g, index, PageImages());
        else
            BuildShapeParameterItems(Doc(), *g, index);
        return g;
    }
    FwPropItem* AddGroup(std::unique_ptr<FwPropItem> group, int index)
    {
        shown = index;
        return group ? grid.AddGroup(std::move(group)) : nullptr;
    }
    FwPropItem* Item(const std::string& group, const std::string& label)
    {
        return grid.FindItem(group, label);
    }
    // What an item shows; a missing item is a failure of the test (not a crash).
    const FwPropItem& Must(const std::string& group, const std::string& label)
    {
        static const std::unique_ptr<FwPropItem> missing = FwPropItem::MakeText(0, "", "", "");
        const FwPropItem* item = Item(group, label);
        if (!item)
            ADD_FAILURE() << "no item " << group << " / " << label;
        return item ? *item : *missing;
    }
    // Commits a value to an item as the user does; false when the grid refused it.
    bool Commit(const std::string& group, const std::string& label, const FwPropValue& v)
    {
        FwPropItem* item = Item(group, label);
        EXPECT_NE(nullptr, item) << group << " / " << label;
        return item && grid.CommitValue(item, v);
    }
    bool CommitInt(const std::string& group, const std::string& label, int v)
    {
        return Commit(group, label, FwPropValue::Int(v));
    }
    bool CommitText(const std::string& group, const std::string& label, const std::string& v)
    {
        return Commit(group, label, FwPropValue::Text(v));
    }
    // The labels of the shown items of a group, in order.
    static std::vector<std::string> ShownLabels(const FwPropItem* g)
    {
        std::vector<std::string> out;
        for (size_t i = 0; g && i < g->ChildCount(); ++i)
            if (g->Child(i)->IsVisible())
                out.push_back(g->Child(i)->Label());
        return out;
    }

    void OnPropertyChanged(FwPropertyGrid&, FwPropItem& item, const FwPropValue&) override
    {
        PropertyEdit edit(Doc(), item, shown >= 10000 ? shown - 10000 : shown, services);
        edit.selectedSide = side;
        services.side = side;
        handled = WriteBackPageItem(edit);
        changed = edit.changed;
        geometry = edit.geometry;
    }

    FwPropertyGrid grid;
    RecordingServices services;
    int shown = -1;
    int side = -1;   // the view's selected side
    bool handled = false, changed = false, geometry = false;
};
