// What the benchmarks of windows keep between runs: a window or control
// must be freed while the widget application still exists.
#pragma once

#include <functional>

// Runs Free when the benchmarks have run, before the application goes;
// the last registered runs first.
void WidgetBenchAtExit(std::function<void()> Free);

// One T for the whole program, made on first use and freed at exit
// before the application.
template <class T>
T& WidgetBenchKept() {
  static T* kept = [] {
    T* t = new T;
    WidgetBenchAtExit([t] { delete t; });
    return t;
  }();
  return *kept;
}
