// The grade-entry window opened for a register command (the student
// register's "Lisää muu suoritus"): a new performance of course Pyynto.Tag
// for student Pyynto.Kortti, captioned Pyynto.Caption. Accepted, the
// request answers Ok with the new piece as Data.
#pragma once

class TCustomRekRuutu;
class THenkEdit;
class TOpsi;
struct TRekAliIkkuna;

void AvaaArvSyottoIkkuna(TCustomRekRuutu* Ikkuna, TOpsi* Opsi, THenkEdit* HenkEdit, TRekAliIkkuna& Pyynto);
