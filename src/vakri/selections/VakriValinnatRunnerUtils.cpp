/*
 * Expands the objects of a selection change into a flat list and answers questions about it. Aja
 * walks the input and hands each object to the virtual AddOlio, which decides what is kept; the
 * group runner keeps groups, taken directly or from a bar. The checks then go through the
 * collected list and stop at the first group that settles the answer.
 */
#include "vakri/selections/VakriValinnatRunnerUtils.h"

#include "vakri/model/VakriBase.h"

TVakriValinnatRunner::TVakriValinnatRunner() : FOliot(std::make_unique<TSafeTList>()) {}

TVakriValinnatRunner::~TVakriValinnatRunner() = default;

void TVakriValinnatRunner::Aja(TSafeTList* Oliot) {
  try {
    for (int i = 0; Oliot && i < Oliot->Count(); ++i) {
      auto* o = static_cast<TObject*>(VakriOlio(Oliot->Items(i)));
      if (!o) continue;
      auto* p = dynamic_cast<TPalkki*>(o);
      if (!p) {
        AddOlio(o);
        continue;
      }
      // The link is followed before the chain test, so the test and the walk below concern the
      // linked bar.
      if (p->IsVirtSijoitus()) p = p->VirtualLink;
      if (p->IsOpintojaksoTarjottimessa(false)) {
        // Starts from the first bar of the chain, not from p: given the second of three bars,
        // AddOlio still gets all three.
        for (TPalkki* k = p->FirstPalkki(); k; k = k->KetjuNext) AddOlio(k);
      } else {
        AddOlio(p);
      }
    }
  } catch (...) {
    // A half-collected list would let a change past its checks.
    FOliot->Clear();
  }
}

TVakriRyhmaValinnatRunner::TVakriRyhmaValinnatRunner(TSafeTList* Oliot) { Aja(Oliot); }

// A null object leaves the list empty, and the checks then find nothing to refuse.
TVakriRyhmaValinnatRunner::TVakriRyhmaValinnatRunner(TObject* Olio) {
  TSafeTList l;
  if (Olio) l.Add(Olio);
  Aja(&l);
}

void TVakriRyhmaValinnatRunner::AddOlio(TObject* Olio) {
  if (auto* g = dynamic_cast<TRyhma*>(Olio)) {
    FOliot->Add(VakriItem(g));
  } else if (auto* p = dynamic_cast<TPalkki*>(Olio)) {
    // A bar is replaced by its group through a second call; a bar without a group adds nothing.
    if (p->Ryhma()) AddOlio(p->Ryhma());
  }
}

bool TVakriRyhmaValinnatRunner::RyhmatLukittu() const {
  for (int i = 0; i < FOliot->Count(); ++i)
    if (auto* g = VakriOlioAs<TRyhma>(FOliot.get(), i); g && g->Lukittu()) return true;
  return false;
}

// With a maximum of 20, 20 students make the group full and 19 do not. A maximum of 0 means the
// group is not counted as full.
bool TVakriRyhmaValinnatRunner::RyhmatTaynna() const {
  for (int i = 0; i < FOliot->Count(); ++i)
    if (auto* g = VakriOlioAs<TRyhma>(FOliot.get(), i); g && g->MaxOppLkm() > 0 && g->OppCount(false) >= g->MaxOppLkm())
      return true;
  return false;
}

QString TVakriRyhmaValinnatRunner::RyhmienMuutosSallittuHoplossa(TTarjotin* Tarjotin, TOppilas* Oppilas,
                                                                 TVakriValintaAction Valinta, bool TekijaOppilas,
                                                                 TVakriTarjotinTarkistukset Tarkistukset) const {
  if (!Tarjotin) return QString();
  for (int i = 0; i < FOliot->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(FOliot.get(), i);
    if (!g) continue;
    QString syy = Tarjotin->CheckMuutosSallittuHoplossa(g, Oppilas, Valinta, TekijaOppilas, Tarkistukset);
    if (!syy.isEmpty()) return syy;
    // A group may be on several trays. With this flag its other trays are asked too, but with the
    // tray limits as the sole check; Tarjotin has already been asked with the full set.
    if (Tarkistukset & ttTarkistaRyhmaJaTarjotinRajaukset) {
      std::unique_ptr<TSafeTList> muut = g->RyhmanTarjottimet();
      for (int j = 0; muut && j < muut->Count(); ++j) {
        auto* t = VakriOlioAs<TTarjotin>(muut.get(), j);
        if (!t || t == Tarjotin) continue;
        syy = t->CheckMuutosSallittuHoplossa(g, Oppilas, Valinta, TekijaOppilas, ttTarkistaVainTarjotinRajaukset);
        if (!syy.isEmpty()) return syy;
      }
    }
  }
  return QString();
}
