// Joining two bars' groups so that they are taught at the same time, with
// the refusal of chains that share groups and the double-booking question.
#pragma once

#include "vakri/model/VakriBaseFwd.h"

class TVakriKoulu;
class TPalkki;

// 6 when the join was sent and accepted, 7 otherwise. Kysy: overlaps are
// asked about instead of refused; Varmista: confirm the join first.
int YhdistaRyhmat(TVakriKoulu* Koulu, TPalkki* Palkki1, TPalkki* Palkki2, bool Kysy, bool Varmista);
// True when it refused the join (after telling why).
bool TarkistaSamatRyhmat(TPalkki* Palkki, TPalkki* Yhdistettava, bool Single);
// Peruuta when the join must not be made, else the treatment to send.
TSalliTuplat TarkistaYhdistamisenTuplat(TPalkki* Palkki, TPalkki* Yhdistettava, bool Kysy, bool TarjoaValinnat,
                                        bool Single);
