// Bitmaps of the property pane: its image lists and button pictures.
#pragma once
// clang-format off
#define kIdbLineStyles 314
#define kIdbLineCaps 797
#define kIdbLineJoins 798
#define kIdbArcKinds 313
#define kIdbNodeTypes 345
#define kIdbLineEnds 315
#define kIdbLightDirections 331
#define kIdbTextButton 312
#define kIdbLinkButton 343
