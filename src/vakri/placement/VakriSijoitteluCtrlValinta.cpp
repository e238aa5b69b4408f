// Selection, search, the overlap display and the painted span of the
// placement grid.
#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/kysyrivi.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/placement/VakriCliPalkkiLista.h"
#include "vakri/placement/VakriSijoitteluCtrl.h"
#include "vakri/placement/VakriSijoitteluCtrlSisainen.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/views/VakriPiirto.h"
#include "vakri/views/VakriSijOliot.h"

// Handles what is selected, searched for and painted on the grid. The selection lives as a flag on
// each drawn placement; it is read out as objects, chains or a buffer of bar indices, and the
// buffer can be applied again after the placements have been rebuilt. Etsi feeds its hits through
// the same buffer. The painted span is kept in FKorostus and FKorostusPaiva: SijoitusMahdollinen
// compares its size with what the overlap bar has left, and LaskeSijMahdollisuudet marks the
// placements and list rows whose resources are free during it.
std::unique_ptr<TSafeTList> TSijCtrl::GetValitutSijOliot(bool APalautaKetjut) const {
  auto tulos = std::make_unique<TSafeTList>();
  if (!SelectEnabled || !NykyinenLukkari()) return tulos;
  for (const auto& l : FLukkarit)
    for (const auto& o : l->Sijoitukset)
      if (auto* s = dynamic_cast<TSijoitusOlio*>(o.get()); s && s->Selected())
        tulos->Add(APalautaKetjut ? static_cast<void*>(s->Ketju()) : static_cast<void*>(s));
  return tulos;
}

// Gathers from every timetable whatever the selection or SelectEnabled. The list borrows its
// pointers, so it must not be used after the placements are rebuilt, and as chains its entries may
// be null.
std::unique_ptr<TSafeTList> TSijCtrl::GetKaikkiSijOliot(bool APalautaKetjut) const {
  auto tulos = std::make_unique<TSafeTList>();
  if (!NykyinenLukkari()) return tulos;
  for (const auto& l : FLukkarit)
    for (const auto& o : l->Sijoitukset)
      if (auto* s = dynamic_cast<TSijoitusOlio*>(o.get()))
        tulos->Add(APalautaKetjut ? static_cast<void*>(s->Ketju()) : static_cast<void*>(s));
  return tulos;
}

std::unique_ptr<TSafeTList> TSijCtrl::GetEditoitavat() const { return GetValitutSijOliot(true); }

// Counts the current timetable only, while GetValitutSijOliot goes through all of them, so the two
// can differ when several are shown.
int32_t TSijCtrl::GetValitutOliotCount() const {
  TSijLukkariData* l = NykyinenLukkari();
  if (!SelectEnabled || !l) return 0;
  int32_t n = 0;
  for (const auto& o : l->Sijoitukset)
    if (dynamic_cast<TSijoitusOlio*>(o.get()) && o->Selected()) ++n;
  return n;
}

QByteArray TSijCtrl::GetValitutOliotBuf() const {
  QByteArray buf;
  if (!SelectEnabled || !NykyinenLukkari() || !FKoulu) return buf;
  std::unique_ptr<TSafeTList> ketjut = GetValitutSijOliot(true);
  for (int i = 0; i < ketjut->Count(); ++i) {
    auto* k = static_cast<TPalkkiKetju*>(ketjut->Items(i));
    if (!k || !k->SijPalkki()) continue;
    // Only bars found in FKoulu are written, each as its index.
    if (TPalkki* p = FKoulu->FindPalkki(OlioIdx(k->SijPalkki()))) buf += OlioIdxBuf(p);
  }
  return buf;
}

// Makes the selection match the bar indices in Buf: own placements not listed are deselected. An
// empty Buf changes nothing unless Tyhjaa is set.
void TSijCtrl::SetValitutOliot(const QByteArray& Buf, bool Tyhjaa) {
  if (!SelectEnabled || !NykyinenLukkari()) return;
  if (Buf.isEmpty()) {
    if (Tyhjaa) TyhjaaValinnat(true);
    return;
  }
  std::vector<uint32_t> indeksit;
  // Each index is four bytes, lowest first: 01 02 00 00 gives 1 + 2 * 256 = 513. A tail shorter
  // than four bytes is ignored.
  for (int i = 0; i + 4 <= Buf.size(); i += 4)
    indeksit.push_back(static_cast<uint32_t>(static_cast<uint8_t>(Buf[i])) |
                       (static_cast<uint32_t>(static_cast<uint8_t>(Buf[i + 1])) << 8) |
                       (static_cast<uint32_t>(static_cast<uint8_t>(Buf[i + 2])) << 16) |
                       (static_cast<uint32_t>(static_cast<uint8_t>(Buf[i + 3])) << 24));
  bool yksikin = false;
  // Refreshes the display once when the function is left, and only if something was selected. It
  // refers to yksikin, which therefore has to be declared before it.
  struct TPaivitys {
    TSijCtrl* C;
    bool& Yksikin;
    ~TPaivitys() {
      if (Yksikin) C->PaivitaNaytto();
    }
  } paivitys{this, yksikin};
  for (const auto& l : FLukkarit)
    for (const auto& o : l->Sijoitukset) {
      auto* s = dynamic_cast<TSijoitusOlio*>(o.get());
      if (!s) continue;
      TPalkki* p = s->Ketju() ? s->Ketju()->SijPalkki() : nullptr;
      // The school is compared as well, because an index in the buffer means a bar of FKoulu and
      // another school's bar may carry the same number.
      const bool valittu = p && p->Koulu() == FKoulu &&
                           std::find(indeksit.begin(), indeksit.end(), p->Idx()) != indeksit.end();
      TSijOlioLippu::AsetaValittu(s, valittu);
      yksikin = yksikin || valittu;
    }
}

// Clears every timetable, not just the current one. With NoPaint the repaint is left to the
// caller.
void TSijCtrl::TyhjaaValinnat(bool NoPaint) {
  for (const auto& l : FLukkarit)
    for (const auto& o : l->Sijoitukset)
      if (o->Selected()) o->Select(false);
  if (!NoPaint) Invalidate();
}

// Selects in the current timetable only. Ongoing painting and the highlight are ended first, so
// they do not remain beside the new selection.
void TSijCtrl::ValitseKaikki() {
  TSijLukkariData* l = NykyinenLukkari();
  if (FMiniLukkariMode || !l) return;
  LopetaMaalaus();
  ClearKorostus();
  for (const auto& o : l->Sijoitukset)
    if (dynamic_cast<TSijoitusOlio*>(o.get())) o->Select(true);
  PaivitaNaytto();
  if (CanFocus()) SetFocus();
}

void TSijCtrl::ValitseKaanteinen() {
  TSijLukkariData* l = NykyinenLukkari();
  if (FMiniLukkariMode || !l) return;
  LopetaMaalaus();
  ClearKorostus();
  // Each placement is flipped on its own: of five with two selected, the other three end up
  // selected.
  for (const auto& o : l->Sijoitukset)
    if (dynamic_cast<TSijoitusOlio*>(o.get())) o->Select(!o->Selected());
  PaivitaNaytto();
  if (CanFocus()) SetFocus();
}

namespace {
// A virtual placement is represented by the bar it links to. A checksum of 0 is taken as not yet
// computed, so it is calculated on first need.
uint32_t PalkinCrc(TPalkki* P) {
  if (P->IsVirtSijoitus()) P = P->VirtualLink;
  if (P->Crc() == 0) P->LaskeCrc();
  return P->Crc();
}
// Bars count as identical when type and checksum agree; a chain without a bar is identical to
// nothing.
bool Identtiset(TPalkkiKetju* A, TPalkkiKetju* B) {
  TPalkki* a = A ? A->SijPalkki() : nullptr;
  TPalkki* b = B ? B->SijPalkki() : nullptr;
  if (!a || !b || a->Tyyppi() != b->Tyyppi()) return false;
  return PalkinCrc(a) == PalkinCrc(b);
}
}  // namespace

// Comparing neighbours is enough, since equal types and checksums carry over from one pair to the
// next. With none or one selected the answer is true.
bool TSijCtrl::IdenticalValinnat() const {
  std::unique_ptr<TSafeTList> k = GetValitutSijOliot(true);
  if (k->Count() < 2) return true;
  for (int i = 1; i < k->Count(); ++i)
    if (!Identtiset(static_cast<TPalkkiKetju*>(k->Items(i - 1)), static_cast<TPalkkiKetju*>(k->Items(i)))) return false;
  return true;
}

// Reduces the selection to the placements identical to the first one. The list is taken before the
// flags are cleared, then each placement is selected on trial and dropped if the selection is no
// longer uniform: of A, B, A the first and the third remain.
void TSijCtrl::SelectIdenticalValinnat() {
  std::unique_ptr<TSafeTList> valitut = GetValitutSijOliot(false);
  TyhjaaValinnat(false);
  for (int i = 0; i < valitut->Count(); ++i) {
    auto* s = static_cast<TSijoitusOlio*>(valitut->Items(i));
    s->Select(true);
    if (!IdenticalValinnat()) s->Select(false);
  }
  Invalidate();
}

void TSijCtrl::AloitaEtsi() {
  if (!NykyinenLukkari()) return;
  QString sana = FEtsittava;
  // The surrounding stars are hidden from the user and put back after the question: "*mat*" is
  // shown as "mat". A star typed at one end is kept, so "mat*" finds only texts that begin with
  // mat.
  if (sana.size() >= 2 && sana.startsWith(QLatin1Char('*')) && sana.endsWith(QLatin1Char('*')))
    sana = sana.mid(1, sana.size() - 2);
  // Cancelling leaves both the previous search word and the selection as they were.
  if (!AskText(LocText(2615, QStringLiteral("Anna hakusana")), sana, Screen->ActiveForm())) return;
  if (!sana.isEmpty() && !sana.startsWith(QLatin1Char('*')) && !sana.endsWith(QLatin1Char('*')))
    sana = QStringLiteral("*") + sana + QStringLiteral("*");
  FEtsittava = sana;
  if (sana.isEmpty()) {
    TyhjaaValinnat(false);
    return;
  }
  if (Etsi() == 0)
    VakriMessageBox(LocText(2614, QStringLiteral("Hakusanalla ei löytynyt yhtäkään osumaa")),
                    LocText(2613, QStringLiteral("Haku sijoituksiin")), MB_OK | MB_ICONINFORMATION);
}

// Selects every own placement whose text matches FEtsittava and returns the number of hits. An
// empty search word returns 0 and leaves the selection alone.
int32_t TSijCtrl::Etsi() {
  if (FEtsittava.isEmpty()) return 0;
  // Hits are collected as indices rather than pointers, because clearing the overlaps in lopuksi
  // renews the queries before the hits are selected.
  QByteArray osumat;
  int32_t n = 0;
  // Run after a normal search and after an exception alike; in the latter case the hits found so
  // far are selected before the exception goes on.
  const auto lopuksi = [&]() {
    ClearPaallekkaisyydet();
    ClearTempVariables();
    if (n > 0) {
      SetValitutOliot(osumat, false);
      Invalidate();
      if (CanFocus()) SetFocus();
    } else {
      TyhjaaValinnat(false);
    }
  };
  try {
    for (const auto& l : FLukkarit)
      for (const auto& o : l->Sijoitukset) {
        auto* s = dynamic_cast<TSijoitusOlio*>(o.get());
        if (!s || !s->Ketju() || s->Ketju()->IsToisenKoulunKetju()) continue;
        TPalkkiKetju* k = s->Ketju();
        // The pattern is matched against the whole text, caption first, then resources and then
        // the LkCaption part, so a word without a leading star has to fit the start of the
        // caption.
        const QString teksti = QStringLiteral("%1, %2, %3")
                                   .arg(k->Caption(false, true, false), k->ResCaption(0, false, nullptr, true),
                                        k->LkCaption(false, QStringLiteral("/")));
        if (WildcardMatch(teksti.toUpper(), FEtsittava.toUpper()) && k->SijPalkki()) {
          osumat += OlioIdxBuf(k->SijPalkki());
          ++n;
        }
      }
  } catch (...) {
    lopuksi();
    throw;
  }
  lopuksi();
  return n;
}

void TSijCtrl::ClearPaallekkaisyydet() {
  SetPaallekkaisPalkki(nullptr);
  SetPaallekkaisVaraus(0);
  if (NaytaValitunPaallekkaisyydet && OnNaytaPaallekkaisyydet) OnNaytaPaallekkaisyydet(this);
}

bool TSijCtrl::IsPaallekkaisyydet() const { return PaallekkaisPalkki() != nullptr || PaallekkaisVaraus() != 0; }

void TSijCtrl::SetKorostettuTunti(TSijGridTunti* Value) {
  // Setting null also empties the painted span and resets its day; setting an hour leaves both
  // untouched.
  FKorostettuTunti = Value;
  if (!Value) {
    SetKorostusPaiva(0);
    FKorostus->Clear();
  }
}

void TSijCtrl::SetKorostusPaiva(int32_t Value) {
  // A day below zero is locked: this setter does not change it any more.
  if (FKorostusPaiva >= 0) FKorostusPaiva = Value;
}

void TSijCtrl::ClearKorostus() {
  if (FKorostus->Empty()) return;
  FKorostus->Clear();
  // The day has to be repainted before it is reset, or the old highlight would stay in its
  // picture.
  FPaintPaivat->Piirra(FKorostusPaiva);
  SetKorostusPaiva(0);
  Invalidate();
}

void TSijCtrl::SetSijMoodi(TSijMoodi Value) {
  FSijMoodi = Value;
  ClearKorostus();
}

QByteArray TSijCtrl::KorostetutTunnitBuf() const {
  if (FKorostus->Empty() || !FGrid) return {};
  std::unique_ptr<TSafeTList> t = FGrid->GetTunnit(FKorostus->Alkaa(), FKorostus->Loppuu(), FKorostusPaiva);
  return OlioListaIdxBuf(t.get());
}

// The amount the overlap bar still has to place, expressed for the current jakso; 0 without a bar.
TMurtoLuku TSijCtrl::SijoitettavaVvt() const {
  TPalkki* p = PaallekkaisPalkki();
  if (!p) return MakeMurto(0, 1, true);
  TJakso* jakso = Jakso();
  if (FSijoitteluMoodi == smJaksottamatta && jakso && jakso->JaksoJarj()) {
    // A bar that already has a jakso needs no conversion; the others are scaled by the jakso's
    // length or by its JaksotusVaikutus.
    if (p->Jakso()) return p->Vvt();
    if (p->IsLahiopetus()) return MurtoMul(p->Vvt(), jakso->LaskennallinenPituus());
    return MurtoMul(p->Vvt(), jakso->JaksotusVaikutus(nullptr));
  }
  if (!FKoulu) return p->Vvt();
  // The divisor is what one unit becomes when moved from the bar's jakso to the current one: if 1
  // becomes 2, a bar of 4 has 2 to place.
  return MurtoDiv(p->Vvt(), FKoulu->LaskeJaksoChangeVvt(MurtoOne(), p->Jakso(), jakso));
}

// A span as large as the remainder still fits: with 2 left, 2 is accepted and 3 is not. When the
// remainder and the jakso's calculated length are both zero, any span is accepted.
bool TSijCtrl::SijoitusMahdollinen() const {
  const TMurtoLuku jaljella = SijoitettavaVvt();
  if (!MurtoGreater(FKorostus->Vvt(), jaljella)) return true;
  TJakso* jakso = Jakso();
  return MurtoIsZero(jaljella) && jakso && MurtoIsZero(jakso->LaskennallinenPituus());
}

// Forgets what the mouse last touched, as these pointers lead to hours and placements that a
// rebuild may replace. The plain pointers are only nulled; nothing they point to is freed here.
void TSijCtrl::ClearTempVariables() {
  FMouseDownTunti = nullptr;
  FMouseUpTunti = nullptr;
  FMouseMoveTunti = nullptr;
  FMouseDownSijoitus = nullptr;
  FMouseUpSijoitus = nullptr;
  FMouseMoveSijoitus = nullptr;
  FMouseMoveSijOlio = nullptr;
  FMouseDownSijOlio = nullptr;
  FMouseTunnit->Clear();
}

void TSijCtrl::SetNaytaSijMahdollisuudet(bool Value) {
  FNaytaSijMahdollisuudet = Value;
  // Emptied for either value, so rows marked under the earlier setting do not linger.
  if (FSijoitettavatLista) FSijoitettavatLista->FSijMahdollisuudet.clear();
}

// Finds which resources are taken during the painted span and marks the placements and list rows
// that use none of them. It also runs without a span, and then removes the earlier marks.
void TSijCtrl::LaskeSijMahdollisuudet(TSijLukkariData* Lukkari) {
  TJakso* jakso = Jakso();
  if (!FKoulu || !jakso || !Lukkari) return;
  const bool L = FSijoitettavatLista && !VaraustenSijoitus;
  // True only while a span is painted on a real day, no placement is being carried out and the
  // user may edit.
  const bool S = FMouseDownPaiva > 0 && !FKorostus->Empty() && !SijoitusKaynnissa() && ResizeEnabled;
  TSafeTList E;
  // Collects into E each resource once, reading a virtual placement's resources from its linked
  // bar.
  const auto lisaa = [&E](TPalkki* P) {
    if (!P) return;
    if (P->IsVirtSijoitus()) P = P->VirtualLink;
    std::unique_ptr<TSafeTList> r = P->PalkinKaikkiResurssit(false);
    for (int i = 0; r && i < r->Count(); ++i)
      if (E.IndexOf(r->Items(i)) < 0) E.Add(r->Items(i));
  };
  // The resources matter only while a span is painted: without one no
  // placement is marked, so a paint does not gather them.
  TSafeTList R;
  if (S) {
    for (const auto& o : Lukkari->Sijoitukset)
      if (auto* s = dynamic_cast<TSijoitusOlio*>(o.get()); s && !s->IsToisenKoulunSijoitus() && s->Ketju())
        lisaa(s->Ketju()->SijPalkki());
    if (L)
      for (TPalkki* p : FSijoitettavatLista->RivienPalkit()) lisaa(p);
    TSafeStringList varoitukset, virheet;
    // R receives the resources taken during the span, first in this school and then, below, in the
    // others.
    FKoulu->GetTunninVaratutResurssit(jakso, FMouseDownPaiva, FKorostus->Alkaa(), FKorostus->Loppuu(), &R, &varoitukset,
                                      &virheet, nullptr, &E);
    // A person or room shared with another school may be busy there.
    TToistenKoulujenResurssit toiset;
    // Without the manager client or any resources to ask about, only this school's own
    // reservations count.
    if (TVakriKoulutManagerClient* talk = VakriTalk(); talk && E.Count() > 0)
      talk->FindResurssienKoulut(&E, toiset, jakso->Paivat());
    for (const auto& t : toiset)
      if (t && t->Koulu && t->Koulu != FKoulu && t->Resurssit && t->Resurssit->Count() > 0)
        t->Koulu->GetTunninVaratutResurssit(jakso, FMouseDownPaiva, FKorostus->Alkaa(), FKorostus->Loppuu(), &R,
                                            &varoitukset, &virheet, nullptr, t->Resurssit.get());
    // Theirs stand for ours of the same identifier.
    for (int i = R.Count() - 1; i >= 0; --i) {
      TVakriBaseClass* v = VakriOlio(R.Items(i));
      if (v->Koulu() == FKoulu) continue;
      auto* res = dynamic_cast<TCustomResurssi*>(v);
      TResurssi* oma = res ? FKoulu->FindResurssi(res->Tunnistus(), 0) : nullptr;
      if (oma && R.IndexOf(VakriItem(oma)) < 0)
        R.SetItems(i, VakriItem(oma));
      else
        R.Delete(i);
    }
  }
  // One shared resource is enough to make a bar taken; a missing bar never is.
  const auto varattu = [&R](TPalkki* P) {
    if (!P) return false;
    if (P->IsVirtSijoitus()) P = P->VirtualLink;
    std::unique_ptr<TSafeTList> r = P->PalkinKaikkiResurssit(false);
    for (int i = 0; r && i < r->Count(); ++i)
      if (R.IndexOf(r->Items(i)) >= 0) return true;
    return false;
  };
  const bool jaksolla = PaivaJaksolla(FMouseDownPaiva);
  for (const auto& o : Lukkari->Sijoitukset) {
    auto* s = dynamic_cast<TSijoitusOlio*>(o.get());
    if (!s || s->IsToisenKoulunSijoitus()) continue;
    bool m = false;
    // With nothing taken the resources cannot decide, so each placement is marked according to
    // whether the day belongs to the jakso.
    if (S) m = R.Count() > 0 ? !varattu(s->Ketju() ? s->Ketju()->SijPalkki() : nullptr) : jaksolla;
    s->SetPaintMahdollisuus(m);
  }
  if (L) {
    // Cleared even when no span is painted, so that the repaint removes the old marks from the
    // rows.
    FSijoitettavatLista->FSijMahdollisuudet.clear();
    if (S)
      for (TPalkki* p : FSijoitettavatLista->RivienPalkit())
        if (!varattu(p)) FSijoitettavatLista->FSijMahdollisuudet.push_back(p);
    FSijoitettavatLista->Repaint();
  }
}
