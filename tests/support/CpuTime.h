// The CPU time the calling thread has used, for tests that bound how work grows with the data:
// unlike the wall clock, it does not grow when other programs load the machine.
#pragma once

// Seconds of CPU time the calling thread has used so far.
double ThreadCpuSeconds();
