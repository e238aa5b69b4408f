// Captions and member lists of a lesson chain: "/" between pieces, ", "
// inside a piece, ":" after a lead number.
#include <algorithm>
#include <unordered_set>

#include "vakri/engines/VakriPalkkiKetjut.h"

namespace {

// Builds the texts and member lists that describe a chain of lesson bars. The walks over own
// pieces take the smaller of LukuMaara(VainOmat) and Count() as their bound, read each piece with
// Pala(i) and join the results with the shared slash. Lists of classes, students, resources and
// types drop duplicates by pointer before they are captioned or returned. The head bar FOrigPalkki
// stands in where there are no pieces, while the placed bar FSijPalkki leads to the tray and its
// lead number. Class texts go through FLuokkaMuisti when the chain has one, so that equal chains
// share the work.
const QString& KetjuCaptionsKauttaviiva() {
  static const QString s = QStringLiteral("/");
  return s;
}

// A missing bar, group or course gives "-" instead of an empty text, so the piece still shows in a
// joined caption.
QString KetjuCaptionsKurssinNimi(const TPalkki* Palkki, bool Kokonimi) {
  const TRyhma* g = Palkki ? Palkki->Ryhma() : nullptr;
  if (!g || !g->Kurssi()) return QStringLiteral("-");
  return Kokonimi ? g->Kurssi()->Nimi() : g->Kurssi()->Caption();
}

}  // namespace

// With no pieces to show, the text comes from the head bar alone. In course name mode the two
// paths differ: pieces use the full course name, while the head bar uses the course's short
// Caption().
QString TPalkkiKetju::Caption(bool VainOmat, bool MyosJohtonumero, bool KurssinNimi) const {
  const int n = std::min(LukuMaara(VainOmat), Count());
  QString s;
  if (n > 0) {
    for (int i = 0; i < n; ++i)
      LisaaErottimellaIdx(s, KurssinNimi ? KetjuCaptionsKurssinNimi(Pala(i), true) : Pala(i)->SingleCaption(), i,
                          KetjuCaptionsKauttaviiva());
  } else if (FOrigPalkki) {
    s = KurssinNimi ? KetjuCaptionsKurssinNimi(FOrigPalkki, false) : FOrigPalkki->SingleCaption();
  }
  // Trimming removes the space left over when there is no lead number. Lead number 5 with caption
  // MA1 gives "5: MA1", and without a number the text is just "MA1".
  if (MyosJohtonumero && FNaytaJohtonumero)
    s = (KetjunJohtonumero(QStringLiteral(":")) + QStringLiteral(" ") + s).trimmed();
  return s;
}

// The virtual link of the placed bar is used only if it belongs to this chain's period; otherwise
// the period's own bar is looked up. The separator is added only to a number that exists, so an
// empty result means there is no number and callers can test for that.
QString TPalkkiKetju::KetjunJohtonumero(const QString& Erotin) const {
  TPalkki* b = FSijPalkki ? FSijPalkki->VirtualLink : nullptr;
  if (!b || b->Jakso() != FJakso) b = JaksoPalkki(FJakso, false);
  if (!b) return QString();
  TPalkki* t = b->FirstTarjotinPalkinPalkki();
  if (!t || t->JohtoNumero().isEmpty()) return QString();
  return t->JohtoNumero() + Erotin;
}

// The answer rests on the lead number: a bar whose tray bar has an empty number gives false.
bool TPalkkiKetju::IsTarjottimessa() const { return !KetjunJohtonumero(QStringLiteral(":")).isEmpty(); }

QString TPalkkiKetju::KetjunKouluNimi() const {
  return FOrigPalkki && FOrigPalkki->Koulu() ? FOrigPalkki->Koulu()->Kuvaus() : QString();
}

// The tray is read from the first bar of the tray bar's own chain. A tray A in period 2 gives "2
// (A)", and a tray without a period gives "(A)".
QString TPalkkiKetju::KetjunTarjotinJaksoCaption() const {
  if (!FSijPalkki) return QString();
  TPalkki* t = FSijPalkki->FirstTarjotinPalkinPalkki();
  TTarjotin* tarj = t ? t->FirstPalkki()->Tarjotin() : nullptr;
  if (!tarj) return QString();
  QString s = QStringLiteral("(%1)").arg(tarj->Caption());
  // Both values go into one arg call, so a percent sign inside the period's caption is not taken
  // for a place marker.
  if (tarj->Jakso()) s = QStringLiteral("%1 %2").arg(tarj->Jakso()->Caption(), s);
  return s;
}

// The caller owns the returned list, but the lists from PalkinLuokat stay with the chain. Classes
// keep the order in which the pieces first bring them, and a piece without a class list adds
// nothing.
std::unique_ptr<TSafeTList> TPalkkiKetju::KetjunLuokat(bool VainOmat) {
  auto l = std::make_unique<TSafeTList>();
  const int n = std::min(LukuMaara(VainOmat), Count());
  for (int i = 0; i < n; ++i) {
    TSafeTList* p = PalkinLuokat(Pala(i));
    for (int k = 0; p && k < p->Count(); ++k)
      if (l->IndexOf(p->Items(k)) < 0) l->Add(p->Items(k));
  }
  return l;
}

// Only the own-pieces text is remembered, because OmienLuokkienAvain describes just those pieces.
// The key is the memory's shared scratch object, so nothing between filling it and storing the
// text may fill it again.
QString TPalkkiKetju::LkCaption(bool VainOmat, const QString& Erotin) {
  if (!FLuokkaMuisti || !VainOmat) return ListaCaption(KetjunLuokat(VainOmat).get(), Erotin, 0);
  TPalkkienLuokatMuisti::TKetjunAvain& avain = FLuokkaMuisti->Avain();
  OmienLuokkienAvain(avain);
  if (const QString* t = FLuokkaMuisti->KetjunLuokkaTeksti(avain, Erotin)) return *t;
  return FLuokkaMuisti->MuistaKetjunLuokkaTeksti(avain, Erotin, ListaCaption(KetjunLuokat(true).get(), Erotin, 0));
}

// A bar that is not a piece of this chain has no class list here and gives an empty text.
QString TPalkkiKetju::LkCaption(TPalkki* Palkki, const QString& Erotin) {
  TSafeTList* l = PalkinLuokat(Palkki);
  return l ? ListaCaption(l, Erotin, 0) : QString();
}

QString TPalkkiKetju::OpsiCaption(const QString& Erotin) const { return StringListaCaption(FCOpsit.get(), Erotin, 0); }

QString TPalkkiKetju::YksikkoCaption(const QString& Erotin) const {
  return StringListaCaption(FCYksikot.get(), Erotin, 0);
}

// A piece normally shows its own resources. When a period is given or all bars are asked for, a
// piece with a group shows instead the resources of that group's bars from EtsittavatJaksoPalkit,
// each named once even if several bars share it.
QString TPalkkiKetju::ResCaption(int32_t Tyyppi, bool VainOmat, const TJakso* HaeJakso, bool CheckKaikkiPalkit) const {
  const int n = std::min(LukuMaara(VainOmat), Count());
  const auto tyyppi = static_cast<uint8_t>(Tyyppi);
  QString s;
  for (int i = 0; i < n; ++i) {
    TPalkki* p = Pala(i);
    QString t;
    if (p->Ryhma() && (CheckKaikkiPalkit || HaeJakso)) {
      TSafeTList kaikki;
      auto palkit = EtsittavatJaksoPalkit(HaeJakso, p->Ryhma());
      for (int k = 0; k < palkit->Count(); ++k) {
        auto r = VakriOlioAs<TPalkki>(palkit.get(), k)->PalkinMuutResurssit(true, tyyppi);
        for (int m = 0; m < r->Count(); ++m)
          if (kaikki.IndexOf(r->Items(m)) < 0) kaikki.Add(r->Items(m));
      }
      t = ListaLyhCaption(&kaikki, QStringLiteral(", "), 0);
    } else {
      t = p->SingleResLyhCaption(tyyppi, QStringLiteral(", "));
    }
    LisaaErottimellaIdx(s, t, i, KetjuCaptionsKauttaviiva());
  }
  return s;
}

// Without attendance the size is the group's manual count. With attendance it is the piece's own
// count plus those of the other groups' bars that belong to the same piece.
QString TPalkkiKetju::RyhmaKootCaption(bool VainOmat, bool HuomioiLasnaolot) const {
  const int n = std::min(LukuMaara(VainOmat), Count());
  QString s;
  for (int i = 0; i < n; ++i) {
    TPalkki* p = Pala(i);
    if (!p->Ryhma()) continue;
    int32_t koko = 0;
    if (!HuomioiLasnaolot) {
      koko = p->Ryhma()->ManualOppCount(false);
    } else {
      koko = p->SingleManualOppCount(false, true);
      for (int k = 0; k < FToisenRyhmanPalkit->Count(); ++k)
        if (TPalkki* t = ToisenRyhmanPalkki(k, p); t && t->Ryhma()) koko += t->ManualOppCount(nullptr, false, true);
    }
    // The separator depends on the text so far and not on the index, since pieces without a group
    // are skipped. Sizes 12 and 9 around such a piece give "12/9".
    if (!s.isEmpty()) s += KetjuCaptionsKauttaviiva();
    s += QString::number(koko);
  }
  return s;
}

// Counts different students over the whole chain, where RyhmaKootCaption gives one size per piece.
// Groups of 15 and 12 with 3 students in common give "24".
QString TPalkkiKetju::RyhmaKootYhteensaCaption(bool VainOmat) const {
  const int n = std::min(LukuMaara(VainOmat), Count());
  std::unordered_set<const void*> opp;
  const bool oppilaalle = dynamic_cast<TOppilas*>(FJarjKohde) != nullptr;
  for (int i = 0; i < n; ++i) {
    TPalkki* p = Pala(i);
    if (!p->Ryhma()) continue;
    // Either branch leaves a list owned by this pointer, which frees it before the next piece.
    std::unique_ptr<TSafeTList> l;
    if (oppilaalle)
      l = p->YhdysLuokkienOppilaat();
    else
      l.reset(p->Ryhma()->GetOppilaat());
    for (int k = 0; l && k < l->Count(); ++k) opp.insert(l->Items(k));
    for (int k = 0; k < FToisenRyhmanPalkit->Count(); ++k) {
      TPalkki* t = ToisenRyhmanPalkki(k, p);
      if (!t || !t->Ryhma()) continue;
      const int32_t c = t->OppCount(false, true);
      for (int m = 0; m < c; ++m) opp.insert(t->GetOppilas(m));
    }
  }
  return QString::number(static_cast<int>(opp.size()));
}

std::unique_ptr<TSafeTList> TPalkkiKetju::TyypitLista(TVakriTyypitykset Moodi, bool VainOmat) const {
  auto l = std::make_unique<TSafeTList>();
  // The comparison must be set before the first SortAdd, because each type is put in its place as
  // it is found. The result follows the types' Idx() and not the order of the pieces.
  l->SetOnSortCompare([](void* a, void* b) {
    const uint32_t i1 = VakriOlio(a)->Idx(), i2 = VakriOlio(b)->Idx();
    return i1 < i2 ? -1 : (i1 > i2 ? 1 : 0);
  });
  const int n = std::min(LukuMaara(VainOmat), Count());
  for (int i = 0; i < n; ++i) {
    TVakriBaseClass* t = Moodi == ktSijoitustyyppi
                             ? static_cast<TVakriBaseClass*>(Pala(i)->SijoitusTyyppi(ResurssiKohde(), false))
                             : static_cast<TVakriBaseClass*>(Pala(i)->KurssiTyyppi(ResurssiKohde(), false));
    if (t && l->IndexOf(VakriItem(t)) < 0) l->SortAdd(VakriItem(t));
  }
  return l;
}

QString TPalkkiKetju::TyypitCaption(TVakriTyypitykset Moodi, bool VainOmat) const {
  auto l = TyypitLista(Moodi, VainOmat);
  QString s;
  for (int i = 0; i < l->Count(); ++i) LisaaErottimellaIdx(s, VakriOlio(l->Items(i))->Caption(), i, KetjuCaptionsKauttaviiva());
  return s;
}

// Collects students piece by piece and sorts them only at the end, when a school is there to give
// the comparison. With a class given, only students whose main group is that very class remain.
std::unique_ptr<TSafeTList> TPalkkiKetju::KetjunOppilaat(const TLuokka* HakuLuokka, bool VainOmat) const {
  auto l = std::make_unique<TSafeTList>();
  const int n = std::min(LukuMaara(VainOmat), Count());
  const TVakriKoulu* lkKoulu = HakuLuokka ? HakuLuokka->Koulu() : nullptr;
  for (int i = 0; i < n; ++i) {
    auto opp = Pala(i)->PalkinOppResurssit(true, nullptr);
    for (int k = 0; k < opp->Count(); ++k) {
      auto* o = dynamic_cast<TResurssi*>(VakriOlio(opp->Items(k)));
      if (!o) continue;
      if (HakuLuokka) {
        // In another school's chain the students are different objects from those of the class's
        // school. Each is looked up there by its identifier first, since comparing main groups by
        // pointer would otherwise fail; a student not found is left out.
        if (FIsToisenKoulunKetju) {
          o = lkKoulu ? lkKoulu->FindResurssi(o->Tunnistus(), vakrityyppi::Oppilas) : nullptr;
          if (!o) continue;
        }
        if (o->MainRyhma() != HakuLuokka) continue;
      }
      if (l->IndexOf(VakriItem(o)) < 0) l->Add(VakriItem(o));
    }
  }
  if (FKoulu) {
    l->SetOnSortCompare(FKoulu->SortCompare(&TVakriKoulu::CompareLyhCaption));
    l->SortAgain();
  }
  return l;
}

// A class with no listed students cannot be counted by walking them. Its OppilasLkm() is used
// instead, provided the head bar's class list holds the class; VainOmat has no effect on that
// path.
int32_t TPalkkiKetju::KetjunOppilaatCount(const TLuokka* HakuLuokka, bool VainOmat) const {
  if (!HakuLuokka || HakuLuokka->OppCount(false) != 0) return KetjunOppilaat(HakuLuokka, VainOmat)->Count();
  if (!FOrigPalkki) return 0;
  auto lk = FOrigPalkki->LkList(false);
  return lk && lk->IndexOf(const_cast<TLuokka*>(HakuLuokka)) >= 0 ? HakuLuokka->OppilasLkm() : 0;
}

// The same gathering as KetjunOppilaat for any resource type, without a class filter. If the chain
// has no school, the resources stay in the order they were met.
std::unique_ptr<TSafeTList> TPalkkiKetju::KetjunResurssit(int32_t Tyyppi, bool VainOmat) const {
  auto l = std::make_unique<TSafeTList>();
  const int n = std::min(LukuMaara(VainOmat), Count());
  for (int i = 0; i < n; ++i) {
    auto r = Pala(i)->PalkinMuutResurssit(true, static_cast<uint8_t>(Tyyppi));
    for (int k = 0; k < r->Count(); ++k)
      if (l->IndexOf(r->Items(k)) < 0) l->Add(r->Items(k));
  }
  if (FKoulu) {
    l->SetOnSortCompare(FKoulu->SortCompare(&TVakriKoulu::CompareLyhCaption));
    l->SortAgain();
  }
  return l;
}

// Returns the first piece that holds the object, or null. What counts as holding depends on the
// object's type: people and rooms are searched in the piece, while groups, courses and projects
// are compared by pointer.
TPalkki* TPalkkiKetju::OlioExists(const TVakriBaseClass* Olio, bool VainOmat) const {
  if (!Olio) return nullptr;
  TSafeTList ehdokkaat;
  // Another school's chain holds its own objects, so the search runs over the counterparts of the
  // given one and any of them is enough for a hit.
  if (FIsToisenKoulunKetju) {
    auto v = VastaavatOliot(Olio);
    ehdokkaat.CopyFrom(*v);
  } else {
    ehdokkaat.Add(const_cast<TVakriBaseClass*>(Olio));
  }
  const int n = std::min(LukuMaara(VainOmat), Count());
  const uint8_t tyyppi = Olio->Tyyppi();
  for (int i = 0; i < n; ++i) {
    TPalkki* p = Pala(i);
    TRyhma* g = p->Ryhma();
    for (int k = 0; k < ehdokkaat.Count(); ++k) {
      TVakriBaseClass* e = VakriOlio(ehdokkaat.Items(k));
      bool osuu = false;
      switch (tyyppi) {
        case vakrityyppi::Oppilas: osuu = p->OppilasExists(e, false, thVakriUser, true); break;
        case vakrityyppi::Opettaja:
        case vakrityyppi::Huone:
        case vakrityyppi::MuuResurssi:
        case vakrityyppi::Henkilokunta: osuu = p->ResurssiExists(e, false, thVakriUser); break;
        case vakrityyppi::Ryhma:
        case vakrityyppi::MuuTehtava: osuu = g == e; break;
        case vakrityyppi::Luokka:
          osuu = dynamic_cast<TRyhma*>(e) && p->RyhmaExists(static_cast<TRyhma*>(e), TRyhmaHakuParams{}, thVakriUser);
          break;
        case vakrityyppi::SijoitusTyyppi: osuu = p->SijoitusTyyppi(nullptr, false) == e; break;
        case vakrityyppi::Projekti: osuu = g && g->Projekti() == e; break;
        case vakrityyppi::Kurssi: osuu = g && g->Kurssi() == e; break;
        case vakrityyppi::KurssiTyyppi: osuu = p->KurssiTyyppi(nullptr, false) == e; break;
        default: break;
      }
      if (osuu) return p;
    }
  }
  return nullptr;
}

// Looks at the head bar only, and a reservation keeps its students in a different list from a
// lesson. The student must be the sole entry, so a bar with two students gives false for both.
bool TPalkkiKetju::IsSingleOppilas(const TVakriBaseClass* Olio) const {
  if (!Olio || Olio->Tyyppi() != vakrityyppi::Oppilas || !FOrigPalkki) return false;
  std::unique_ptr<TSafeTList> l = FOrigPalkki->IsVaraus() ? FOrigPalkki->ResurssiList(vakrityyppi::Oppilas, nullptr)
                                                          : FOrigPalkki->PalkinOppResurssit(false, nullptr);
  return l && l->Count() == 1 && l->Items(0) == static_cast<const void*>(Olio);
}

// Goes through every piece, not only the own ones, and stops at the first that yields a bar.
TPalkki* TPalkkiKetju::OpintojaksoPalkki(bool KokoRyhma) const {
  for (int i = 0; i < Count(); ++i)
    if (TPalkki* t = Pala(i)->OpintojaksoPalkki(KokoRyhma)) return t;
  return nullptr;
}

QString TPalkkiKetju::OpintojaksoCaption(bool KokoRyhma) const {
  TPalkki* t = OpintojaksoPalkki(KokoRyhma);
  return t ? t->TarjotinCaption() : QString();
}

bool TPalkkiKetju::TarjotinToisessaJaksossa() const { return FSijPalkki && FSijPalkki->TarjotinToisessaJaksossa(); }

int32_t TPalkkiKetju::ReunatuntiSuunta() const { return FSijPalkki ? FSijPalkki->ReunatuntiSuunta() : 0; }
