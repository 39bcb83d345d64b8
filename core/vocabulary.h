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

// The number of named entries of each table.
const int kTransitionPatternNamesCount = 215;  // TransitionPattern 0-214
const int kTransitionSpeedNamesCount = 7;      // TransitionSpeed 0-6
const int kLineStyleNamesCount = 40;           // line styles 0-39 of DrawFigure
const int kDecoTextStyleNamesCount = 16;       // DecoTextStyle 0-15 (one empty entry follows)
const int kBlendModeNamesCount = 15;           // BlendMode 0-14 (one empty entry follows)
const int kDirectionNamesCount = 10;           // directions 0-9 (one empty entry follows)
const int kNodeTypeNamesCount = 36;            // NodeType 1-36, index NodeType - 1
const int kArcKindNamesCount = 24;             // ArcKind 0-23
const int kPropertyPaneTitlesCount = 10;       // PropertyPaneType 0-9
const int kLineCapNamesCount = 3;
const int kLineJoinNamesCount = 3;
const int kPrintRangeNamesCount = 2;
const int kLineEndNamesCount = 4;              // ArcEndStyle kind 0-3
const int kPositionNamesCount = 9;             // cells of a 3 x 3 grid, row by row
const int kPictureSaveFormats = 16;            // SaveFormatIndex 1-16

// Save-dialog filter of pictures: 16 pairs "text|patterns|", ending "||";
// the filter number chosen (from 1) is the SaveFormatIndex.
extern const std::string PictureSaveFilter;
extern const std::string TransitionPatternNames[kTransitionPatternNamesCount];
extern const std::string TransitionSpeedNames[kTransitionSpeedNamesCount];
extern const std::string LineStyleNames[kLineStyleNamesCount];
extern const std::string DecoTextStyleNames[kDecoTextStyleNamesCount + 1];
extern const std::string BlendModeNames[kBlendModeNamesCount + 1];
extern const std::string DirectionNames[kDirectionNamesCount + 1];
extern const std::string NodeTypeNames[kNodeTypeNamesCount];
extern const std::string ArcKindNames[kArcKindNamesCount];
extern const std::string PropertyPaneTitles[kPropertyPaneTitlesCount];
extern const std::string LineCapNames[kLineCapNamesCount];
extern const std::string LineJoinNames[kLineJoinNamesCount];
extern const std::string PrintRangeNames[kPrintRangeNamesCount];
extern const std::string LineEndNames[kLineEndNamesCount];
extern const std::string PositionNames[kPositionNamesCount];

// Open-dialog filters of pictures and videos, 6 pairs each, ending "||".
extern const char ImageOpenFilter[248];
extern const char VideoOpenFilter[224];
