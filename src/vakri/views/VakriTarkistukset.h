// The error message of a failed timetable update, shared by every
// timetabling window and the launcher's file commands.
#pragma once

#include <QString>
#include <cstdint>

class TCustomForm;

// Shows the message with OK and the error icon over Omistaja; a positive
// code is told on a line of its own. The code is logged in every case.
void NaytaVirheKoodilla(const QString& Teksti, const QString& Otsikko, int32_t VirheKoodi, TCustomForm* Omistaja);
// "Työjärjestysten päivityksessä tapahtui odottamaton virhe." with its code.
void NaytaPaivitysVirhe(int32_t VirheKoodi, TCustomForm* Omistaja);
