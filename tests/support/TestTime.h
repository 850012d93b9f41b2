#pragma once
// Time limits of the tests. A test waits for what it checks, never for a fixed time; the limit
// of such a wait only ends a test that would otherwise hang, so it is generous and stretched on
// slow builds and busy machines.

#include <chrono>
#include <functional>

// The factor every time limit of the tests is multiplied by: 1, or 3 under the sanitizers, times
// QO_TEST_TIME_SCALE when that holds a positive number (for a slow or busy machine). Read once.
double QoTestTimeScale();

// ms multiplied by QoTestTimeScale().
int QoScaledMs(int ms);

// The unscaled limit of a wait for something that should happen soon.
constexpr int kQoWaitMs = 10000;

// Polls done() (without running the message loop) until it holds or the scaled limit passed;
// returns done(). For conditions that other threads make true.
bool WaitUntil(const std::function<bool()>& done, int limitMs = kQoWaitMs);
