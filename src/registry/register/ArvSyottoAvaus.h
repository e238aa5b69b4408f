// The grade-entry window opened for a register command (the student
// register's "Lisää muu suoritus"): a new performance of course Pyynto.Tag
// for student Pyynto.Kortti, captioned Pyynto.Caption. Accepted, the
// request answers Ok with the new piece as Data. The extent unit is the
// study-record panel's shown one (Pohja), without a panel the card's.
#pragma once

class TArvPohja;
class TCustomRekRuutu;
class THenkEdit;
class TOpsi;
struct TRekAliIkkuna;

void AvaaArvSyottoIkkuna(TCustomRekRuutu* Ikkuna, TOpsi* Opsi, THenkEdit* HenkEdit, TRekAliIkkuna& Pyynto,
                         TArvPohja* Pohja = nullptr);
