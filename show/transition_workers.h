// The transition engine's worker threads: a few helper threads made once and
// kept for the life of the program (starting a thread costs milliseconds),
// which take whole bands of rows of a heavy per-pixel pass. A band touches
// only its own output rows and computes every pixel as one thread would, so
// a frame does not depend on the number of workers. Draws from the run-time
// random generator never happen inside a band.
#pragma once

namespace transition_workers {

// The most threads a pass is split over (the calling thread included).
const int kMaxWorkers = 8;

// Threads that take part in a pass, the calling thread included: by default
// the machine's processors, at most 4. 1 keeps every pass on the calling
// thread.
int Count();
// Sets the number (clamped to 1 .. kMaxWorkers); helpers are made as needed.
void SetCount(int count);
// Makes the helpers now (program start-up), so that no frame pays for it.
// Later calls do nothing more.
void Start();

// Calls band(context, y0, y1) for consecutive bands of rows covering 0 to
// height and returns when every band is done. Bands below 8 rows are not
// split off. Called from one thread at a time (the UI thread).
void RunBands(int height, void (*band)(void* context, int y0, int y1), void* context);

// Calls task(context, i) for every i from 0 to count - 1, each index once,
// on the helpers and the calling thread, and returns when every task is
// done. For whole jobs of about the same size (a picture each), however few.
// Called from one thread at a time (the UI thread), never inside a pass.
void RunTasks(int count, void (*task)(void* context, int index), void* context);

// The threads the machine runs at once, at most kMaxWorkers.
int Processors();
// Threads that work the tasks of StartTasks, the calling thread included: by
// default every processor. 1 leaves every task to FinishTasks.
int TaskCount();
// Sets the number (clamped to 1 .. kMaxWorkers).
void SetTaskCount(int count);

// Starts task(context, i) for every i from 0 to count - 1 on the helpers
// (TaskCount() - 1 of them at most) and returns at once, so that the calling
// thread can do other work meanwhile (never a pass of its own: RunBands and
// RunTasks finish the started tasks first). FinishTasks then has the calling
// thread take the tasks no helper has begun, and returns when every task is
// done; it does nothing when no tasks are started. `context` must last until
// then. Called from one thread at a time (the UI thread).
void StartTasks(int count, void (*task)(void* context, int index), void* context);
void FinishTasks();

template <class F>
void ForRowBands(int height, F band) {
    RunBands(height, [](void* c, int y0, int y1) { (*static_cast<F*>(c))(y0, y1); }, &band);
}

template <class F>
void ForEachTask(int count, F task) {
    RunTasks(count, [](void* c, int i) { (*static_cast<F*>(c))(i); }, &task);
}

}  // namespace transition_workers
