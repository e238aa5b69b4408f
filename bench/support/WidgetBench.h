// What the benchmarks of windows keep between runs: a window or control
// must be freed while the widget application still exists.
#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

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

// The median wall time in milliseconds of Teko over Kerrat runs, each after
// Valmistele (not timed) when one is given.
inline double WidgetBenchMediaani(const std::function<void()>& Valmistele, const std::function<void()>& Teko,
                                  int Kerrat = 15) {
  std::vector<double> ajat;
  for (int i = 0; i < Kerrat; ++i) {
    if (Valmistele) Valmistele();
    QElapsedTimer t;
    t.start();
    Teko();
    ajat.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
  }
  std::sort(ajat.begin(), ajat.end());
  return ajat[ajat.size() / 2];
}
