// The windows of this folder that a register command hands over: the
// register window services open them by the request's class name.
#pragma once

class TRekRuutu;
struct TRekAliIkkuna;

// Opens the window Pyynto names and fills its answers; false when the class
// is not one of this folder's.
bool AvaaOikeusAliIkkuna(TRekRuutu& Rekisteri, TRekAliIkkuna& Pyynto);
