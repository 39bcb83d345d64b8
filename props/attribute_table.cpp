// The rows of the attribute table and the questions asked of them.
#include "props/attribute_table.h"
#include "core/object_record.h"

namespace {

// Names one int32 member of the record directly. k is ignored, so a run built on it would give
// every id of the run the same field.
template <int32_t ObjectRecord::*F>
int32_t& Of(ObjectRecord& r, int)
{
    return r.*F;
}
// A run of shape parameters from slot First.
template <int First>
int32_t& Param(ObjectRecord& r, int k)
{
    // The slot read is First plus k, the id's place in its run. Example: the run from
    // kAttrShapeParam2 (152), given id 155, reads params[2 + 3] = params[5].
    static_assert(First >= 0 && First < kParamCount, "a shape parameter slot");
    return r.params[First + k];
}
// One of the six corner pattern sizes, chosen by the template argument alone, with k ignored.
// Their ids are not in slot order (kAttrPatternSize2, 2762, is the lowest), so each row below
// pairs its id with its slot by name.
template <int First>
int32_t& PatternSize(ObjectRecord& r, int)
{
    static_assert(First >= 0 && First < 6, "a corner pattern size");
    return r.patternSizes[First];
}
// These fill colours sit inside nested fill structs, which a member pointer of ObjectRecord cannot
// name. So they get their own accessors with the ObjectField signature.
int32_t& FillColour(ObjectRecord& r, int)
{
    return r.fill.fillColour;
}
int32_t& PatternFillColour(ObjectRecord& r, int)
{
    return r.patternFill.fillColour;
}
// These accessors work on a SideStyle or an ArcEndStyle rather than on the record. The row only
// says which field; the code that copies chooses which side or end of each object to pass.
template <int32_t SideStyle::*F>
int32_t& SideOf(SideStyle& s)
{
    return s.*F;
}
int32_t& SideFillColour(SideStyle& s)
{
    return s.sideFill.fillColour;
}
template <int32_t ArcEndStyle::*F>
int32_t& EndOf(ArcEndStyle& e)
{
    return e.*F;
}

// A range whose low end is above its high end: no clamp.
const int N = 1, X = 0;

// A single-id row: lastId equals id and there is no side or end accessor. By default it has no
// after-flags and a plain field copy.
AttributeRow Row(AttributeId id, const char* label, ObjectField field, int lo, int hi, AttributeHolders holders,
                 int after = 0, AttributeCopy copy = kCopyField)
{
    return AttributeRow{id, id, label, field, nullptr, nullptr, lo, hi, holders, copy, after};
}
// A row whose copy is its own rule.
AttributeRow Rule(AttributeId id, const char* label, AttributeCopy copy, AttributeHolders holders,
                  ObjectField field = nullptr, int lo = N, int hi = X)
{
    // The range defaults to N..X, so unless lo and hi are given the value is stored unclamped. A
    // Rule row never asks for a rebuild or a relayout afterwards, because after is always 0.
    return AttributeRow{id, id, label, field, nullptr, nullptr, lo, hi, holders, copy, 0};
}
// A run of ids over consecutive parameter slots.
AttributeRow Run(AttributeId first, AttributeId last, ObjectField field, int lo, int hi, AttributeHolders holders,
                 int after = 0)
{
    // A run has no label. Each id from first to last reaches the field through k = id - first, and
    // all of them share one range and one holder rule.
    return AttributeRow{first, last, nullptr, field, nullptr, nullptr, lo, hi, holders, kCopyField, after};
}
AttributeRow Side(AttributeId id, const char* label, SideField field, int lo = N, int hi = X)
{
    // Side rows are held only by nodes with editable sides and are copied as one field of the
    // selected side. Their ObjectField is null, so AttributeField returns null for them.
    return AttributeRow{id, id, label, nullptr, field, nullptr, lo, hi, kHeldByEditableSides, kCopySideField, 0};
}
AttributeRow End(AttributeId id, const char* label, EndField field, int lo = N, int hi = X)
{
    // End rows are held by every connector and are copied as one field of the selected end. Like
    // side rows, they have no ObjectField.
    return AttributeRow{id, id, label, nullptr, nullptr, field, lo, hi, kHeldByConnectorEnds, kCopyEndField, 0};
}

// FindAttribute takes the first row whose id range contains the id, so order matters where ranges
// overlap. The decorated-text rows for 450..477 come before the run kAttrDecoTextParamFirst..Last.
// That run therefore answers only the slots without a row of their own, such as 454 (params[4]) or
// 470 (params[20]). Some rows share one field and differ only in who holds them: kAttrNodeType and
// kAttrPlusObject both name nodeType.
const AttributeRow kRows[] = {
    // The kind of a shape.
    Rule(kAttrNodeType, "ノード種別", kCopyShapeKind, kHeldByShapedNodes, &Of<&ObjectRecord::nodeType>),
    Rule(kAttrPlusObject, "プラスオブジェクト", kCopyShapeKind, kHeldByShapedNodes, &Of<&ObjectRecord::nodeType>),
    Rule(kAttrArcKind, nullptr, kCopyShapeKind, kHeldByConnectors, &Of<&ObjectRecord::arcKind>),
    // Size, fill and shadow.
    Row(kAttrWidth, "幅", &Of<&ObjectRecord::halfWidth>, N, X, kHeldByAny, kAfterRebuild),
    Row(kAttrHeight, "高さ", &Of<&ObjectRecord::halfHeight>, N, X, kHeldByAny, kAfterRebuild),
    Row(kAttrFillColour, "内面色", &FillColour, N, X, kHeldByAny),
    Rule(kAttrFillKind, "内面種別", kCopyFillKind, kHeldByAny),
    Row(kAttrRate, nullptr, &Param<0>, 0, 99, kHeldBySameRate, kAfterRebuild),
    Row(kAttrShadowColour, "影の色", &Of<&ObjectRecord::shadowColour>, N, X, kHeldByAny),
    Row(kAttrShadowX, "影の水平方向のズレ", &Of<&ObjectRecord::shadowX>, -50, 50, kHeldByAny),
    Row(kAttrShadowY, "影の垂直方向のズレ", &Of<&ObjectRecord::shadowY>, -50, 50, kHeldByAny),
    Row(kAttrShadowSize, "影の大きさ", &Of<&ObjectRecord::shadowSize>, 50, 150, kHeldByAny),
    Row(kAttrShadowBlur, "影のぼかし範囲", &Param<kParamShadowBlur>, 0, 10, kHeldByNodes),
    Row(kAttrEdgeColour, "陰影の色", &Of<&ObjectRecord::edgeColour>, N, X, kHeldByAny),
    Row(kItemTextShadeColour, "文字陰影色", &Of<&ObjectRecord::edgeColour>, N, X, kHeldBySameFamily),
    Row(kAttrShading, "陰影付加", &Param<kParamShading>, 0, 1, kHeldByShapedNodes),
    // The outline.
    Row(kAttrLineColour, nullptr, &Of<&ObjectRecord::lineColour>, N, X, kHeldByAny),
    Row(kAttrLineWidth, nullptr, &Of<&ObjectRecord::lineWidth>, 1, 20, kHeldByAny),
    Row(kAttrLineStyle, nullptr, &Of<&ObjectRecord::lineStyle>, N, X, kHeldByAny),
    Row(kAttrLineCap, "線の終端形状", &Of<&ObjectRecord::lineCap>, N, X, kHeldByAny),
    Row(kAttrLineJoin, "線の接合方法", &Of<&ObjectRecord::lineJoin>, N, X, kHeldByAny),
    // The text and its flags.
    Rule(kAttrTextDetached, "テキスト分離", kCopyTextDetached, kHeldByAny, &Of<&ObjectRecord::textDetached>),
    Row(kAttrTextRotates, "テキストも回転", &Of<&ObjectRecord::textRotates>, N, X, kHeldByAny),
    Row(kAttrShowConnection, "結線表示", &Of<&ObjectRecord::showConnection>, N, X, kHeldByAny),
    Row(kAttrLocked, "固定", &Of<&ObjectRecord::locked>, N, X, kHeldByAny),
    Row(kAttrAlignH, "水平配置", &Of<&ObjectRecord::alignH>, 0, 2, kHeldByAny),
    Row(kAttrAlignV, "垂直配置", &Of<&ObjectRecord::alignV>, 0, 2, kHeldByAny),
    Row(kAttrLineSpacing, "行間", &Of<&ObjectRecord::lineSpacing>, -20, 20, kHeldByAny),
    Row(kAttrMarginLeft, "左余白", &Of<&ObjectRecord::marginLeft>, 0, 100, kHeldByAny, kAfterLayoutText),
    Row(kAttrMarginTop, "上余白", &Of<&ObjectRecord::marginTop>, 0, 100, kHeldByAny, kAfterLayoutText),
    Row(kAttrMarginRight, "右余白", &Of<&ObjectRecord::marginRight>, 0, 100, kHeldByAny, kAfterLayoutText),
    Row(kAttrMarginBottom, "下余白", &Of<&ObjectRecord::marginBottom>, 0, 100, kHeldByAny, kAfterLayoutText),
    Row(kAttrWordWrap, "ワードラップ", &Of<&ObjectRecord::wordWrap>, N, X, kHeldByAny, kAfterLayoutText),
    Row(kAttrVerticalWriting, "文字方向", &Of<&ObjectRecord::verticalWriting>, 0, 2, kHeldByAny, kAfterLayoutText),
    Rule(kAttrFont, "フォント", kCopyFont, kHeldByAny, &Of<&ObjectRecord::fontSize>, 8, 500),
    Row(kAttrFontBold, "太字", &Of<&ObjectRecord::fontBold>, N, X, kHeldByAny),
    Row(kAttrFontItalic, "イタリック", &Of<&ObjectRecord::fontItalic>, N, X, kHeldByAny),
    Row(kAttrFontStrike, "字消し線", &Of<&ObjectRecord::fontStrike>, N, X, kHeldByAny),
    Row(kAttrFontUnderline, "下線", &Of<&ObjectRecord::fontUnderline>, N, X, kHeldByAny),
    Rule(kAttrTextColour, "文字色", kCopyTextColour, kHeldByAny, &Of<&ObjectRecord::textColour>),
    Row(kAttrTextBackColour, "文字背景色", &Of<&ObjectRecord::textBackColour>, N, X, kHeldByAny),
    Row(kAttrFrameFillColour, "内面色", &Of<&ObjectRecord::frameFillColour>, N, X, kHeldByAny),
    Row(kAttrFrameLineColour, "枠線色", &Of<&ObjectRecord::frameLineColour>, N, X, kHeldByAny),
    Row(kAttrFrameLineWidth, "線の太さ", &Of<&ObjectRecord::frameLineWidth>, 0, 20, kHeldByAny),
    Row(kAttrFrameLineStyle, "線の種類", &Of<&ObjectRecord::frameLineStyle>, 0, 39, kHeldByAny),
    Row(kAttrFrameRounding, "丸み率", &Of<&ObjectRecord::frameRounding>, 0, 99, kHeldByAny),
    Row(kAttrFrameShadowColour, "影の色", &Of<&ObjectRecord::frameShadowColour>, N, X, kHeldByAny),
    Row(kAttrFrameShadowX, "影の水平方向のズレ", &Of<&ObjectRecord::frameShadowX>, -50, 50, kHeldByAny),
    Row(kAttrFrameShadowY, "影の垂直方向のズレ", &Of<&ObjectRecord::frameShadowY>, -50, 50, kHeldByAny),
    Row(kAttrFrameShadowDirection, "光源の方向", &Of<&ObjectRecord::frameShadowDirection>, 0, 8, kHeldByAny),
    // Polygons, stars, cut-out drawing, pictures.
    Rule(kAttrVertexCount, "頂点数", kCopyVertexCount, kHeldByPolygonsAndStars, &Param<kParamVertexCount>, 3, 80),
    Row(kAttrStarRatio, "比率", &Param<kParamRatio>, 10, 200, kHeldByStars, kAfterRebuild),
    Row(kAttrStarIrregular, "形状", &Param<9>, 0, 10, kHeldByStars, kAfterRebuild),
    Row(kAttrCutOut, "くり抜き描画", &Of<&ObjectRecord::cutOut>, N, X, kHeldByAny),
    Row(kAttrCutOutOutline, "くり抜き外周線描画", &Of<&ObjectRecord::cutOutOutline>, N, X, kHeldByAny),
    Row(kAttrCutOutMarginH, "くり抜き水平余白", &Of<&ObjectRecord::cutOutMarginH>, 0, 500, kHeldByAny),
    Row(kAttrCutOutMarginV, "くり抜き垂直余白", &Of<&ObjectRecord::cutOutMarginV>, 0, 500, kHeldByAny),
    Row(kAttrTranslucency, nullptr, &Of<&ObjectRecord::translucency>, N, X, kHeldByAny),
    Row(kAttrBlackTransparent, nullptr, &Of<&ObjectRecord::blackTransparent>, N, X, kHeldByAny),
    // Shape parameters of the NodeType, ArcKind or decorated-text style.
    Row(kAttrShapeParam10, nullptr, &Param<10>, N, X, kHeldBySameFamily),
    Run(kAttrShapeParam2, kAttrShapeParam12, &Param<2>, N, X, kHeldBySameFamily, kAfterRebuild),
    Run(kAttrShapeParam11, static_cast<AttributeId>(kAttrShapeParam15 - 1), &Param<11>, N, X, kHeldBySameFamily),
    Row(kAttrShapeParam15, "水平個数", &Param<15>, 1, 100, kHeldBySameFamily),
    Run(kAttrWaveParam0, kAttrWaveParam1, &Param<0>, N, X, kHeldByWaveArcs),
    Row(kAttrFlatWaveParam2, nullptr, &Param<2>, N, X, kHeldByFlatWaveArcs),
    Row(kAttrDecoTextReverse, "文字逆方向", &Param<18>, 0, 1, kHeldByDecoTexts),
    Row(kAttrDecoTextFromEnd, "末尾から描画", &Param<19>, 0, 1, kHeldByDecoTexts),
    // Decorated texts: the parameters their pane edits, then the other slots.
    Row(kAttrDecoStyle, "タイプ", &Param<0>, 0, 15, kHeldByDecoTexts),
    Row(kAttrDecoEmphasisBasis, "強調基準", &Param<1>, 0, 2, kHeldByDecoTexts),
    Row(kAttrDecoEmphasisRange, "強調範囲", &Param<2>, 1, 10, kHeldByDecoTexts),
    Row(kAttrDecoBlurRange, "ぼかし範囲", &Param<3>, 0, 10, kHeldByDecoTexts),
    Row(kAttrDecoLetterSpacing, "字間", &Param<5>, -100, 100, kHeldByDecoTexts),
    Row(kAttrDecoStrength, "処理強さ", &Param<6>, 0, 50, kHeldByDecoTexts),
    Row(kAttrDecoDirection, "処理方向", &Param<7>, 0, 2, kHeldByDecoTexts),
    Row(kAttrDecoReverse, "方向反転", &Param<8>, 0, 1, kHeldByDecoTexts),
    Row(kAttrDecoTonePoint1, "階調変化点1", &Param<10>, 0, 255, kHeldByDecoTexts),
    Row(kAttrDecoTonePoint2, "階調変化点2", &Param<11>, 0, 255, kHeldByDecoTexts),
    Row(kAttrDecoShakeWidth, "ぶれ幅", &Param<12>, 1, 20, kHeldByDecoTexts),
    Row(kAttrDecoShakeDirection, "ぶれ方向", &Param<13>, 0, 9, kHeldByDecoTexts),
    Row(kAttrDecoOffsetX, "水平方向のずれ", &Param<15>, -50, 50, kHeldByDecoTexts),
    Row(kAttrDecoOffsetY, "垂直方向のずれ", &Param<16>, -50, 50, kHeldByDecoTexts),
    Row(kAttrDecoRangeSize, "範囲の大きさ", &Param<17>, 0, 50, kHeldByDecoTexts),
    Row(kAttrDecoCharacterAngle, "文字角度", &Param<23>, 0, 359, kHeldByDecoTexts),
    Row(kAttrDecoSymmetricAngle, "文字対称角度", &Param<24>, 0, 359, kHeldByDecoTexts),
    Row(kAttrDecoTilt, "傾斜率", &Param<25>, -200, 200, kHeldByDecoTexts),
    Row(kAttrDecoArc, "わん曲率\t", &Param<26>, -200, 200, kHeldByDecoTexts),
    Row(kAttrDecoShadowBlur, "影のぼかし範囲", &Param<27>, 0, 10, kHeldByDecoTexts),
    // The items of the decorated-text pages that edit fields every object
    // has: copied to every selected object, as the pages of nodes copy them.
    Row(kItemDecoOutlineColour, "枠線色", &Of<&ObjectRecord::frameLineColour>, N, X, kHeldByAny),
    Row(kItemDecoOutlineWidth, "枠線の太さ", &Of<&ObjectRecord::frameLineWidth>, 1, 20, kHeldByAny),
    Row(kItemDecoOutlineStyle, "枠線の種類", &Of<&ObjectRecord::frameLineStyle>, 0, 39, kHeldByAny),
    Row(kItemDecoShadowColour, "影の色", &Of<&ObjectRecord::shadowColour>, N, X, kHeldByAny),
    Row(kItemDecoShadowX, "影の水平方向のズレ", &Of<&ObjectRecord::shadowX>, -50, 50, kHeldByAny),
    Row(kItemDecoShadowY, "影の垂直方向のズレ", &Of<&ObjectRecord::shadowY>, -50, 50, kHeldByAny),
    Row(kItemDecoShadowSize, "影の大きさ", &Of<&ObjectRecord::shadowSize>, 50, 150, kHeldByAny),
    Row(kItemDecoEdgeColour, "縁の色", &Of<&ObjectRecord::edgeColour>, N, X, kHeldByAny),
    Rule(kItemDecoFrameFillKind, "外枠塗りつぶし種別", kCopyFillKind, kHeldByAny),
    Row(kItemDecoFrameColour, "外枠の色", &FillColour, N, X, kHeldByAny),
    Row(kItemDecoFrameLineColour, "枠線色", &Of<&ObjectRecord::lineColour>, N, X, kHeldByAny),
    Row(kItemDecoFrameLineWidth, "枠線の太さ", &Of<&ObjectRecord::lineWidth>, 1, 20, kHeldByAny),
    Row(kItemDecoFrameLineStyle, "枠線の種類", &Of<&ObjectRecord::lineStyle>, 0, 39, kHeldByAny),
    Row(kItemDecoMarginLeft, "左余白", &Of<&ObjectRecord::marginLeft>, 0, 100, kHeldByAny, kAfterLayoutText),
    Row(kItemDecoMarginTop, "上余白", &Of<&ObjectRecord::marginTop>, 0, 100, kHeldByAny, kAfterLayoutText),
    Row(kItemDecoMarginRight, "右余白", &Of<&ObjectRecord::marginRight>, 0, 100, kHeldByAny, kAfterLayoutText),
    Row(kItemDecoMarginBottom, "下余白", &Of<&ObjectRecord::marginBottom>, 0, 100, kHeldByAny, kAfterLayoutText),
    Run(kAttrDecoTextParamFirst, kAttrDecoTextParamLast, &Param<0>, N, X, kHeldByDecoTexts),
    // Media.
    Row(kAttrMediaStartMode, "再生開始時期", &Param<kParamMediaStartMode>, 0, 1, kHeldByMediaNodes),
    Row(kAttrMediaSlides, "再生スライド数", &Param<kParamMediaSlides>, 1, 100, kHeldByMediaNodes),
    Row(kAttrMediaRepeat, "再生回数", &Param<kParamMediaRepeat>, 0, 1000, kHeldByVideoNodes),
    // Up to each video's own end position as well.
    Rule(kAttrMediaStart, "再生開始位置", kCopyMediaStart, kHeldByVideoNodes, &Param<kParamMediaStartMs>, 0,
         INT32_MAX),
    Row(kAttrMediaVolume, "再生音量", &Param<kParamMediaVolume>, 0, 100, kHeldByVideoNodes),
    // Plus objects drawn many times.
    Run(kAttrOverlayFirst, kAttrOverlayLast, &Param<0>, N, X, kHeldBySameFamily),
    Row(kAttrMultiParam15, nullptr, &Param<15>, N, X, kHeldBySameFamily),
    Row(kAttrMultiParam16, nullptr, &Param<16>, N, X, kHeldBySameFamily),
    Row(kAttrRepeatDown, "垂直個数", &Param<16>, 1, 100, kHeldBySameFamily),
    Row(kAttrOverlapAcross, "水平重なり度", &Param<17>, 0, 99, kHeldBySameFamily),
    Row(kAttrOverlapDown, "垂直重なり度", &Param<18>, 0, 99, kHeldBySameFamily),
    Row(kAttrStaggerAcross, "水平互い違い", &Param<19>, 0, 1, kHeldBySameFamily),
    Row(kAttrStaggerDown, "垂直互い違い", &Param<20>, 0, 1, kHeldBySameFamily),
    Row(kAttrPerspective, "遠近度合い", &Param<22>, 0, 99, kHeldBySameFamily),
    Row(kAttrVanishing, "消失点方向", &Param<23>, -50, 50, kHeldBySameFamily),
    Row(kAttrLayout, "配置", &Param<24>, 0, 10, kHeldBySameFamily),
    Row(kAttrBlank, "空白度合い", &Param<21>, 0, 99, kHeldBySameFamily),
    Row(kAttrColourRange, "色の範囲", &Param<26>, 0, 99, kHeldBySameFamily),
    // Corner patterns.
    Row(kAttrPatternOn, nullptr, &Of<&ObjectRecord::patternOn>, N, X, kHeldBySameKind),
    Row(kAttrPatternSize0, nullptr, &PatternSize<0>, N, X, kHeldBySameKind),
    Row(kAttrPatternSize1, nullptr, &PatternSize<1>, N, X, kHeldBySameKind),
    Row(kAttrPatternSize2, nullptr, &PatternSize<2>, N, X, kHeldBySameKind),
    Row(kAttrPatternSize3, nullptr, &PatternSize<3>, N, X, kHeldBySameKind),
    Row(kAttrPatternSize4, nullptr, &PatternSize<4>, N, X, kHeldBySameKind),
    Row(kAttrPatternSize5, nullptr, &PatternSize<5>, N, X, kHeldBySameKind),
    Row(kAttrPatternLineWidth, nullptr, &Of<&ObjectRecord::patternLineWidth>, N, X, kHeldBySameKind),
    Row(kAttrPatternKind, nullptr, &Of<&ObjectRecord::patternKind>, N, X, kHeldBySameKind),
    Row(kAttrPatternPlace, nullptr, &Of<&ObjectRecord::patternPlace>, N, X, kHeldBySameKind),
    Rule(kAttrPatternFillKind, nullptr, kCopyFillKind, kHeldByAny),
    Row(kAttrPatternFillColour, nullptr, &PatternFillColour, N, X, kHeldByAny),
    // The selected side.
    Side(kAttrSideDraw, "描画", &SideOf<&SideStyle::drawSide>, N, X),
    Side(kAttrSideDent, "ヘコミ率", &SideOf<&SideStyle::dent>, -99, 99),
    Side(kAttrSideOpposite, "対辺連動", &SideOf<&SideStyle::oppositeLink>, 0, 2),
    Side(kAttrSidePatternOn, "模様付加", &SideOf<&SideStyle::sidePatternOn>, N, X),
    Side(kAttrSideMirrorOverlap, "重なり度", &SideOf<&SideStyle::mirrorOverlap>, -1, 99),
    Side(kAttrSideFlipH, "左右逆転", &SideOf<&SideStyle::patternFlipH>, N, X),
    Side(kAttrSideFlipV, "上下逆転", &SideOf<&SideStyle::patternFlipV>, N, X),
    Side(kAttrSidePatternKind, "種別", &SideOf<&SideStyle::sidePatternKind>, N, X),
    Side(kAttrSidePatternWidth, "幅", &SideOf<&SideStyle::sidePatternWidth>, 0, 99),
    Side(kAttrSidePatternHeight, "高さ", &SideOf<&SideStyle::sidePatternHeight>, 0, 99),
    Side(kAttrSidePatternX, "水平位置", &SideOf<&SideStyle::sidePatternX>, -99, 99),
    Side(kAttrSidePatternY, "垂直位置", &SideOf<&SideStyle::sidePatternY>, -99, 99),
    Side(kAttrSidePatternLineWidth, "枠線太さ", &SideOf<&SideStyle::sidePatternLineWidth>, 0, 20),
    Side(kAttrSideFillColour, "内面色", &SideFillColour),
    Rule(kAttrSideFillKind, "内面種別", kCopySideFillKind, kHeldByEditableSides),
    // The selected connector end.
    End(kAttrEndKind, "終端種別", &EndOf<&ArcEndStyle::endKind>),
    End(kAttrEndLength, "長さ・縦サイズ", &EndOf<&ArcEndStyle::endLength>, 1, 100),
    End(kAttrEndSize, "幅・横サイズ", &EndOf<&ArcEndStyle::endSize>, 1, 100),
    End(kAttrEndFillColour, "内面色", &EndOf<&ArcEndStyle::endFillColour>),
    End(kAttrEndLineColour, "枠線色", &EndOf<&ArcEndStyle::endLineColour>),
    End(kAttrEndLineWidth, "枠線太さ", &EndOf<&ArcEndStyle::endLineWidth>, 1, 20),
    End(kAttrEndLineStyle, "枠線種別", &EndOf<&ArcEndStyle::endLineStyle>),
};

// A node shows a plus object when its nodeType is at or above kNodeTypePlusBase. HoldsAttribute
// uses this test to treat all plus objects as one family.
bool IsPlusNode(const ObjectRecord& r)
{
    return r.nodeType >= kNodeTypePlusBase;
}

// The word of a node type's rate item (the same grouping as the pane's words).
int RateClass(int n)
{
    // Types that share a nonzero class give their rate item the same meaning. Class 0 means no
    // shared rate item, and kHeldBySameRate never matches such a target. Example: types 2 and 28
    // both return 1, so a rate edit on one reaches the other; type 6 matches only type 6.
    switch (n) {
    case 6: return 2;
    case 24: return 3;
    case 30: return 4;
    case 2: case 3: case 9: case 11: case 12: case 13: case 14: case 15: case 16: case 17: case 18:
    case 28: case 29:
        return 1;
    default:
        return 0;
    }
}

}  // namespace

// A linear scan over kRows. An id that no row covers, for example 30 (between kAttrFlatWaveParam2
// and kAttrAlignH), gives null.
const AttributeRow* FindAttribute(int id)
{
    for (const AttributeRow& row : kRows)
        if (id >= row.id && id <= row.lastId)
            return &row;
    return nullptr;
}

int32_t* AttributeField(const AttributeRow& row, ObjectRecord& r, int id)
{
    // Returns null for rows without an ObjectField (side and end rows, and Rules given none, such
    // as kAttrFillKind). It also returns null for an id outside the row's own range, so a row
    // found for one id cannot be used to reach another.
    if (!row.field || id < row.id || id > row.lastId)
        return nullptr;
    // k is the id's offset from the row's first id. Example: the kAttrShapeParam2 run given id 160
    // passes k = 8, and Param<2> returns params[10].
    return &row.field(r, id - row.id);
}

const int32_t* AttributeField(const AttributeRow& row, const ObjectRecord& r, int id)
{
    // The accessors only name a field; reading through them changes nothing.
    return AttributeField(row, const_cast<ObjectRecord&>(r), id);
}

// Rows built with N and X (lo 1, above hi 0) pass the value through unchanged. Example:
// kAttrShadowX has the range -50..50, so 70 is stored as 50 and -80 as -50.
int ClampToAttribute(const AttributeRow& row, int value)
{
    if (row.lo > row.hi)
        return value;
    return value < row.lo ? row.lo : (value > row.hi ? row.hi : value);
}

// The end is read from params[kParamMediaEndMs]. A zero or negative end is taken as 0, which
// forces every start to 0. Example: with an end of 5000, a typed 7000 becomes 5000 and -3 becomes
// 0. The kAttrMediaStart row's own range 0..INT32_MAX only keeps the value non-negative; this
// bound depends on each target.
int ClampMediaStart(const ObjectRecord& video, int value)
{
    const int end = video.params[kParamMediaEndMs] > 0 ? video.params[kParamMediaEndMs] : 0;
    return value < 0 ? 0 : (value > end ? end : value);
}

bool HoldsAttribute(const AttributeRow& row, const ObjectRecord& m, const ObjectRecord& t)
{
    // node and arc describe the target only. The main selection m matters only for the same-kind,
    // same-family and same-rate rules.
    const bool node = t.kind == kObjectKindNode;
    const bool arc = t.kind == kObjectKindConnector;
    switch (row.holders) {
    case kHeldByAny:
        return true;
    case kHeldByNodes:
        return node;
    case kHeldByShapedNodes:
        return node && t.nodeType != kNodeTypePicture;
    // Any connector holds both connector fields and end fields, whatever its kind.
    case kHeldByConnectors:
    case kHeldByConnectorEnds:
        return arc;
    case kHeldByDecoTexts:
        return t.kind == kObjectKindDecoText;
    case kHeldBySameKind:
        return t.kind == m.kind;
    case kHeldBySameFamily:
        // A plus-object node matches only plus-object nodes, whichever plus object they show;
        // other nodes need an equal nodeType. Objects that are neither nodes nor connectors
        // compare their decorated-text style parameter. Example: a main selection of type
        // kNodeTypePlusBase + 3 matches a target of kNodeTypePlusBase + 7, but not a polygon.
        if (t.kind != m.kind)
            return false;
        if (node)
            return IsPlusNode(m) || IsPlusNode(t) ? IsPlusNode(m) && IsPlusNode(t) : m.nodeType == t.nodeType;
        if (arc)
            return m.arcKind == t.arcKind;
        return m.params[kParamDecoTextStyle] == t.params[kParamDecoTextStyle];
    case kHeldBySameRate:
        // Both objects must be nodes and the target's rate class must be nonzero. A main selection
        // whose class is 0 therefore never matches any target.
        return node && m.kind == kObjectKindNode && RateClass(t.nodeType) != 0 &&
               RateClass(t.nodeType) == RateClass(m.nodeType);
    case kHeldByPolygonsAndStars:
        return node && (t.nodeType == kNodeTypePolygon || t.nodeType == kNodeTypeStar);
    case kHeldByStars:
        return node && t.nodeType == kNodeTypeStar;
    case kHeldByWaveArcs:
        // Wave rows cover connector kinds 16 to 19; the flat-wave row covers only the last two of
        // these.
        return arc && t.arcKind >= 16 && t.arcKind <= 19;
    case kHeldByFlatWaveArcs:
        return arc && (t.arcKind == 18 || t.arcKind == 19);
    case kHeldByMediaNodes:
        return IsMediaNode(t);
    case kHeldByVideoNodes:
        // A media node whose kParamMediaKind is kMediaVideo. This is the only holder rule that
        // reads the target's media kind.
        return IsMediaNode(t) && t.params[kParamMediaKind] == kMediaVideo;
    case kHeldByEditableSides:
        // Only nodes take the side of another object: a decorated text's
        // sides are its own.
        return node && NodeTypeHasEditableSides(t.nodeType);
    }
    // Every AttributeHolders value returns inside the switch, so this line is reached only for a
    // value outside the enum.
    return false;
}

