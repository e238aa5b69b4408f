// The demo school's teaching: subject codes, units and their levels,
// teachers' other tasks, and on the demo teachers' cards the teaching rows
// with students (who get their unit and enrolment codes), so that the
// teachers' lesson-hour counts print something.
#pragma once

class TFakeCardStore;

void DemoOpetus(TFakeCardStore& store);
