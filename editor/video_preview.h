// Test playback of a video object in the editing view: the video's window
// laid over the object, the position shown in the ribbon's test-playback
// tab, pause and stop, the values taken from the running video (the still
// frame as the object's picture or as a new picture object, the position
// as the start point, the volume), and turning an animated GIF or a video
// back into a still picture.
#pragma once
#include <windows.h>
#include <string>

class CM30715View;

// Timer of the position shown in the ribbon while a test plays.
const UINT_PTR kVideoTestTimer = 12;
const UINT kVideoTestTimerPeriod = 10;

// Posted to the view when the look into a video asked to play has ended:
// the object's index, then 1 when it may play, 0 when it must not.
const UINT kVideoTestLookedMessage = WM_APP + 0x01F2;

// Plays the main selection, a video object, in place. A video whose graph
// cannot be made or opened starts nothing and is said not to play. One not
// looked into yet this session is looked into apart first, and plays when
// the look has found it safe, if it is still the one selected.
void StartTestPlayback(CM30715View* view);
// The look's verdict for `object` (kVideoTestLookedMessage).
void OnVideoTestLooked(CM30715View* view, int object, bool mayPlay);
// True while the look into `object`'s video, asked to play, is under way
// (any object's, for -1).
bool TestLookUnderWay(const CM30715View* view, int object);
// Pauses a playing test, resumes a paused one.
void ToggleTestPause(CM30715View* view);
// Ends the test: the video's window goes, the editing tabs come back.
void StopTestPlayback(CM30715View* view);
// While paused: the frame on screen becomes the object's still picture (the
// object stays a video), one undo step; the test ends.
void SetStillAsPicture(CM30715View* view);
// While paused: the frame on screen becomes a new picture object; the test ends.
void ObjectFromStill(CM30715View* view);
// The test's position becomes the object's start point.
void SetStartPointFromTest(CM30715View* view);
// Goes to the object's start point and pauses there.
void CheckStartPoint(CM30715View* view);
// The ribbon's volume becomes the object's playback volume.
void StoreTestVolume(CM30715View* view);
// Every selected animated GIF and video of the slide becomes a still
// picture (its media bytes are dropped), one undo step.
void MakeNormalPicture(CM30715View* view);

// The ribbon's position controls during a test: to `seconds`, or by
// `deltaSeconds` within 0 .. the object's end. 1 when the video moved.
int SeekTestTo(CM30715View* view, double seconds);
int SeekTestBy(CM30715View* view, double deltaSeconds);
// The position box's typed time during a test (FormatMediaTime's form, or
// seconds): the video goes there, within 0 .. the object's end; text that is
// no time puts the video's position back in the box. 1 when it moved.
int SeekTestToTyped(CM30715View* view, const std::string& typed);
// The ribbon's volume slider during a test: 0 (silent) .. 100 (full).
void SetTestVolume(CM30715View* view, int volume);

// The position timer's tick and the graph's event message.
void OnVideoTestTimer(CM30715View* view);
void OnVideoTestGraphNotify(CM30715View* view);
// The view's commands of the test playback and of its menus; true when
// `id` is one of them.
bool OnVideoTestCommand(CM30715View* view, UINT id);
// The view going away: a running test ends, a player left over is released.
void ReleaseTestPlayback(CM30715View* view);
