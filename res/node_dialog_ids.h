// Resources of the picture node dialog ("イメージのプロパティ"): its
// template, controls and the pictures of its image buttons.
#pragma once

#define kIddNodeDlg 321
#define kIdcNodeWidth 1000           // "幅："
#define kIdcNodeWidthSpin 1046
#define kIdcNodeHeight 1001          // "高さ："
#define kIdcNodeHeightSpin 1047
#define kIdcNodeWidthRange 1025      // "(10～%dpx)"
#define kIdcNodeHeightRange 403
#define kIdcNodeLeft 1019            // move the node by one pixel
#define kIdcNodeUp 1020
#define kIdcNodeDown 1021
#define kIdcNodeRight 1022
#define kIdcNodeAngle 1002           // "角度："
#define kIdcNodeAngleSpin 1048
#define kIdcNodeSeparator 1099       // the line under the first row
#define kIdcNodeActualSize 1006      // "実寸にする(&M)"
#define kIdcNodePictureSize 404      // "%d × %d"
#define kIdcNodeMemorySize 405
#define kIdcNodeRatioX 330           // "%d %%"
#define kIdcNodeRatioY 1009
#define kIdcNodeSameRatio 1003       // "縦横比同じにする(&R)"
#define kIdcNodeByWidth 1004         // "幅基準"
#define kIdcNodeByHeight 1005        // "高さ基準"
#define kIdcNodeFitPicture 1040      // "ノードの大きさにする(&F)"
#define kIdcNodeFitUndo 1018
#define kIdcNodeReduce 1016          // "256色以内に減色する(&D)"
#define kIdcNodeReduceUndo 1017
#define kIdcNodeCrop 1023            // "トリミングする(&T)"
#define kIdcNodeCropUndo 1024
#define kIdcNodePreview 1008         // the frame the picture is shown in
#define kIdcNodeTransparentLabel 332 // "透過色："
#define kIdcNodeTransparent 496      // "RGB(r, g, b)" or "設定なし"
#define kIdcNodeBackground 1013      // "背景色："

// Pictures of the image buttons.
#define kIdbNodeLeft 9400
#define kIdbNodeUp 9401
#define kIdbNodeDown 9402
#define kIdbNodeRight 9403
#define kIdbNodeUndo 9404
