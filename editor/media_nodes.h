// What kind of media a node of the object pool holds (index into the pool;
// 0 for an index outside it).
#pragma once

// 1 for a picture node that shows a video, an animated GIF; a node without a video.
int IsVideoObject(int index);
int IsAnimeGifObject(int index);
int IsNonVideoNode(int index);
