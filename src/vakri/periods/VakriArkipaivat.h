// Weekends, Finnish public holidays and working days of the timetabling
// module. A school whose week begins on Sunday (week start 7) has a
// Friday-and-Saturday weekend and no public holidays.
#pragma once

#include <QByteArray>
#include <cstdint>

#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "platform/DateTime.h"

// The program-wide week start: the active school's, 0 before any is active.
int32_t ViikonAlkuPaiva();

bool IsViikonloppu(TDateTime Pvm);
// Exact: a date with a time of day is never a holiday.
bool IsArkipyha(TDateTime Pvm);
// The days First..Last ascending, weekend days and holidays left out unless kept.
TPvmArray AikavalinPaivat(int32_t First, int32_t Last, bool Viikonloput, bool Pyhat);
// The length of a stored date list in whole weeks (5 or 7 days a week).
TMurtoLuku PaivatViikkoina(const QByteArray& Pvmt, bool Viikonloput);
