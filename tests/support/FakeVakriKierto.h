// Rotation-lesson charts on the fake timetabling server: "ADDK" (a name
// with a 16-bit length) makes a chart, "ADDP" (the chart's 32-bit index and
// a name) a position in it, and "KIEC" (the position's index, then 16-bit
// weekdays and 32-bit grid-lesson indices, each block with its length)
// replaces the position's lessons. The new and changed cards are pushed as
// "CHG" before the answer "ok"; a name the chart or school already has, an
// unknown chart or position, or two blocks of different counts answer
// "error" and change nothing.
#pragma once

class TFakeVakriServer;

void AsennaFakeVakriKierto(TFakeVakriServer& Server);
