// Row bands of a picture worked on by several threads at once. The work of
// one band must touch only its own output rows; every pixel is computed as it
// would be on one thread, so the frames do not depend on the number of
// threads.
#pragma once

namespace transition_parallel {

// Threads used for a frame: the processors of the machine, at most 8; set to
// 1 to keep all the work on the calling thread.
int& BandThreads();

// Calls band(context, y0, y1) for consecutive bands of rows covering 0 to
// height and returns when every band is done. The first band runs on the
// calling thread, the others on helper threads kept from frame to frame
// (starting a thread costs milliseconds). Called from one thread at a time.
void RunBands(int height, void (*band)(void* context, int y0, int y1), void* context);

template <class F>
void ForRowBands(int height, F band) {
    RunBands(height, [](void* c, int y0, int y1) { (*static_cast<F*>(c))(y0, y1); }, &band);
}

}  // namespace transition_parallel
