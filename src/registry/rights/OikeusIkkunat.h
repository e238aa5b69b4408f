// The windows of this folder that a register command hands over: the
// register window services open them by the request's class name.
#pragma once

#include <cstdint>

class TRekRuutu;
struct TRekAliIkkuna;
enum class TRekAliTapahtuma : uint8_t;

// Opens the window Pyynto names and fills its answers; false when the class
// is not one of this folder's.
bool AvaaOikeusAliIkkuna(TRekRuutu& Rekisteri, TRekAliIkkuna& Pyynto);

// Tells this folder's window that is up over the register window of an
// event; never refuses a close.
bool OikeusAliIkkunaTapahtuma(TRekRuutu& Rekisteri, TRekAliTapahtuma Tapahtuma);
