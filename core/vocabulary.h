// The shared words of the user interface: the names shown for transition
// patterns and speeds, line styles, decorated-text styles, blend modes,
// directions, node types, connector kinds, property pane captions, line caps
// and joins, print ranges, line ends and positions, and the file-dialog
// filters. The index of an entry is the stored value it names, so a list
// shows a record's value by indexing the table and writes back the position
// chosen. The tables are filled before the application object is constructed
// and never change afterwards.
#pragma once
#include <string>

const int kTransitionPatternCount = 215;   // TransitionPattern 0-214
const int kTransitionSpeedCount = 7;       // TransitionSpeed 0-6
const int kLineStyleCount = 40;            // line styles 0-39 of DrawFigure
const int kDecoTextStyleCount = 16;        // DecoTextStyle 0-15 (one empty entry follows)
const int kBlendModeCount = 15;            // BlendMode 0-14 (one empty entry follows)
const int kDirectionCount = 10;            // directions 0-9 (one empty entry follows)
const int kNodeTypeCount = 36;             // NodeType 1-36, index NodeType - 1
const int kArcKindCount = 24;              // ArcKind 0-23
const int kPropertyPaneTypeCount = 10;     // PropertyPaneType 0-9
const int kLineCapCount = 3;
const int kLineJoinCount = 3;
const int kPrintRangeCount = 2;
const int kLineEndCount = 4;               // ArcEndStyle kind 0-3
const int kPositionCount = 9;              // cells of a 3 x 3 grid, row by row
const int kSaveFormatCount = 16;           // SaveFormatIndex 1-16

// Save-dialog filter of pictures: 16 pairs "text|patterns|", ending "||";
// the filter number chosen (from 1) is the SaveFormatIndex.
extern const std::string PictureSaveFilter;
extern const std::string TransitionPatternNames[kTransitionPatternCount];
extern const std::string TransitionSpeedNames[kTransitionSpeedCount];
extern const std::string LineStyleNames[kLineStyleCount];
extern const std::string DecoTextStyleNames[kDecoTextStyleCount + 1];
extern const std::string BlendModeNames[kBlendModeCount + 1];
extern const std::string DirectionNames[kDirectionCount + 1];
extern const std::string NodeTypeNames[kNodeTypeCount];
extern const std::string ArcKindNames[kArcKindCount];
extern const std::string PropertyPaneTitles[kPropertyPaneTypeCount];
extern const std::string LineCapNames[kLineCapCount];
extern const std::string LineJoinNames[kLineJoinCount];
extern const std::string PrintRangeNames[kPrintRangeCount];
extern const std::string LineEndNames[kLineEndCount];
extern const std::string PositionNames[kPositionCount];

// Open-dialog filters of pictures and videos, 6 pairs each, ending "||".
extern const char ImageOpenFilter[248];
extern const char VideoOpenFilter[224];
