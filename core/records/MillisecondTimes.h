#pragma once

// The times of a record without a fixed interval as a dataset file holds
// them: a start to the millisecond, as its "start" text reads back, and each
// time as that start plus an offset rounded to the millisecond, halves away
// from zero. A live log takes its samples' times so, and the file then
// rounds nothing away: a saved log opens with the very instants it had, and
// every text made from them (table, readout, duration, CSV) stays the same.
namespace MillisecondTimes {

// The instant that t's nearest millisecond reads back as from a file's
// "start" text.
double start(double t);

// t - start to the millisecond, halves away from zero.
double offset(double t, double start);

// t as a record starting at `start` holds it in a file: start + offset.
inline double held(double t, double start) { return start + offset(t, start); }

}  // namespace MillisecondTimes
