// The summaries a register command hands over: the register window
// services open them by the request's class name.
#pragma once

class TRekRuutu;
struct TRekAliIkkuna;

// Shows the summary Pyynto names, kept with the register window (a new one
// when Pyynto.Uusi or when the window keeps another kind); false when the
// class is not a summary built here.
bool AvaaYhtVetoAliIkkuna(TRekRuutu& Rekisteri, TRekAliIkkuna& Pyynto);
