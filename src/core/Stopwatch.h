// Stopwatch: a wall-clock interval meter in seconds, and Now(), the clock it reads.
#pragma once

namespace Navora {

// The current tick count of the platform clock in seconds (milliseconds / 1000).
double Now();

// Measures the time between Restart and Update. Callers that measure step by step call
// Update, read delta, then Restart.
struct Stopwatch {
    double total = 0.0;  // sum of all measured steps since the last Reset
    double delta = 0.0;  // length of the last measured step
    double start = 0.0;  // clock time of the last Restart; 0 when never restarted
    double now = 0.0;    // clock time read by the last Update

    // All four fields := 0.
    void Reset() { total = delta = start = now = 0.0; }
    // start := Now().
    void Restart() { start = Now(); }
    // now := Now() (0 when never restarted); delta := now - start; total += delta. Before any
    // Restart delta is therefore 0. Does not move start.
    void Update() {
        now = start != 0.0 ? Now() : 0.0;
        delta = now - start;
        total += delta;
    }
};

}  // namespace Navora
