// The curriculum scope calculators of module CliArv.
#include <memory>

#include "platform/Exceptions.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/CliCache.h"

namespace {

// Every row of a multi-row field.
std::vector<QByteArray> Rivit(TRekKorttiBase& Kortti, int32_t Kentta) {
  // TCustomMulti counts its rows from 1, while the result counts from 0, so row j here lines up
  // with entry j of the course and grade arrays taken from the same card.
  TCustomMulti m;
  m.SetData(Kortti.Get(Kentta));
  std::vector<QByteArray> r;
  for (int32_t i = 1; i <= m.Count(); ++i) r.push_back(m.GetRivi(i));
  return r;
}

// Reads a scope stored as text. Text that is not a number counts as zero, so one bad row does not
// stop the summing.
TMurtoLuku TekstiMurtona(const QByteArray& Rivi) {
  try {
    return StrToMurto(RawToStr(Rivi).trimmed());
  } catch (const Exception&) {
    return MurtoZero();
  }
}

TMurtoLuku Positiivinen(TMurtoLuku M) { return MurtoIsNegative(M) ? MurtoZero() : M; }

// A linked card read into Kortti; false when it cannot be read.
bool Lue(TRekKortti* Kortti, int32_t Nro) {
  // A null buffer counts as unreadable, so callers can pass on what Kortti returned without
  // testing it first.
  if (!Kortti || Nro <= 0) return false;
  try {
    return Kortti->Read(Nro);
  } catch (const Exception&) {
    return false;
  }
}

// Gives the caller its own buffer for the register, or null when the program has no such register.
std::unique_ptr<TRekKortti> Kortti(TKnownKanta K) {
  TKanta* kanta = TOpsi::OhjelmanKanta(K);
  return kanta ? kanta->RekKorttiCreate() : nullptr;
}

}  // namespace

TOpsiLaskija::TOpsiLaskija() = default;
TOpsiLaskija::~TOpsiLaskija() = default;

bool TOpsiLaskija::LasketaanOv(int32_t Arvosana, int32_t Tyyppi) {
  TCustomArvoSanat* a = ArvosanaCache();
  return a && a->LasketaanOv(Arvosana, Tyyppi);
}

// Finds the type's row or appends a new one with zero totals. The rows are separate heap objects,
// so a returned pointer stays valid when later calls make the vector grow.
TOpsiLaskuTyyppi* TOpsiLaskija::TyyppiRivi(int32_t Tyyppi) {
  for (const auto& r : FTyypit)
    if (r->Tyyppi == Tyyppi) return r.get();
  FTyypit.push_back(std::make_unique<TOpsiLaskuTyyppi>());
  FTyypit.back()->Tyyppi = Tyyppi;
  return FTyypit.back().get();
}

// Nimi is used only when the row is created; later calls for the same course keep the first name.
TOpsiLaskuTyyppi* TOpsiLaskija::KurssiRivi(int32_t Kurssi, const QString& Nimi) {
  for (const auto& r : FTyypit)
    if (r->Kurssi == Kurssi) return r.get();
  FTyypit.push_back(std::make_unique<TOpsiLaskuTyyppi>());
  FTyypit.back()->Kurssi = Kurssi;
  FTyypit.back()->KurNimi = Nimi;
  return FTyypit.back().get();
}

// The record's own type wins over the course's. Course numbers from 1000000 up are not looked up:
// a record without a type gives 0 for course 1000005, while for course 250 the course cache is
// asked.
int32_t TOpsiLaskija::SuorituksenKurssiTyyppi(int32_t Kurssi, TCustomSuoritus* Suoritus) {
  const int32_t oma = Suoritus ? Suoritus->GetTyyppi() : 0;
  if (oma > 0 || Kurssi >= 1000000) return oma;
  TClientKurssiCacheBase* k = Opsi ? Opsi->KurssiCache() : nullptr;
  return k ? k->KurssiTyyppi(Kurssi, Suoritus, Opsi) : oma;
}

bool TOpsiLaskija::LasketaanSummiin(int32_t Tyyppi) {
  TKurssiTyypitCache* t = Opsi ? Opsi->KurssiTyypit() : nullptr;
  // A type is left out of the sums only when the type cache marks it as skipped and the setting to
  // sum everything is off. Without a type cache every type is summed.
  return !(t && !t->KaikkiSummiin() && t->GetOhitaInfoSummassa(Tyyppi));
}

TMurtoLuku TOpsiLaskija::KurssinLaajuus(int32_t Kurssi, TCustomSuoritus* Suoritus, bool HuomLaskettuLaajuus) {
  TClientKurssiCacheBase* k = Opsi ? Opsi->KurssiCache() : nullptr;
  if (!k) return MurtoZero();
  switch (LaskettavaLaajuusTyyppi) {
    case ltOv:
      return k->KurssiOv(Kurssi, Suoritus, Opsi, HuomLaskettuLaajuus);
    case ltOp:
      return k->KurssiOp(Kurssi, Suoritus, Opsi, HuomLaskettuLaajuus);
    case ltTKI:
      return k->KurssiTKI(Kurssi, Suoritus, Opsi, HuomLaskettuLaajuus);
    case ltOsp:
      return k->KurssiOsp(Kurssi, Suoritus, Opsi, HuomLaskettuLaajuus);
    case ltTun:
      // Hours come as a floating-point number and are turned into a fraction, so that all units
      // add up in the same way.
      return TunnitMurtona(k->KurssiTuntimaara(Kurssi, Suoritus, Opsi, HuomLaskettuLaajuus));
    default:
      return MurtoZero();
  }
}

// A graded record gives its own scope and an ungraded one the course's. If the scope is marked as
// calculated, an ungraded record's own scope is taken off the course's, never going below zero:
// course 5 and record 2 give 3, course 5 and record 7 give 0. For a graded record b stays zero, so
// nothing is taken off.
TMurtoLuku TOpsiLaskija::ValittuLaajuus(int32_t Kurssi, TCustomSuoritus* Suoritus) {
  TMurtoLuku s = MurtoZero(), b = MurtoZero();
  if (Suoritus && Suoritus->Arvosteltu()) {
    s = Suoritus->GetLaajuus(LaskettavaLaajuusTyyppi);
  } else {
    // Only the study weeks take a calculated scope into account.
    s = KurssinLaajuus(Kurssi, Suoritus, LaskettavaLaajuusTyyppi == ltOv);
    if (Suoritus) b = Suoritus->GetLaajuus(LaskettavaLaajuusTyyppi);
  }
  if (MurtoIsPositive(s) && Suoritus && Suoritus->GetOvLaskettu()) s = Positiivinen(MurtoSub(s, b));
  return s;
}

QString TOpsiLaskija::TasoKurssiNimi(int32_t Kurssi, TCustomSuoritus* Suoritus) {
  TClientKurssiCacheBase* k = Opsi ? Opsi->KurssiCache() : nullptr;
  // The empty name doubles as a signal: AddSuoritus keeps no course row and no level totals for
  // such a course.
  if (!k || !k->KurssiOppSummiin(Kurssi, Suoritus, Opsi)) return {};
  return k->KurssiNimi(Kurssi, nullptr, Opsi, false);
}

// Sums the scopes of the accepted on-the-job rows for Kurssi, where 0 means every course. With
// courses {12, 15} and scopes {2, 3}, an accepted row for course 15 adds 3. If something was
// accepted but the rows sum to zero, the record's own scope is used, and failing that the
// course's. If nothing was accepted the result is zero, without either fallback.
TMurtoLuku TOpsiLaskija::TopLaajuus(int32_t Kurssi, TCustomSuoritus* Suoritus) {
  if (!Suoritus) return MurtoZero();
  const TIntegerArray topit = MultiLinkitTaulukoksi(Suoritus->GetTopit(false, false));
  if (topit.empty()) return MurtoZero();
  std::unique_ptr<TRekKortti> kortti = Kortti(TKnownKanta::suortopit);
  int32_t laajuusKentta = 0;
  switch (LaskettavaLaajuusTyyppi) {
    case ltOv: laajuusKentta = 36; break;
    case ltOp: laajuusKentta = 37; break;
    case ltTun: laajuusKentta = 7; break;
    case ltOsp: laajuusKentta = 8; break;
    // Units without a field of their own keep 0, so no rows are read and an accepted card leads
    // straight to the fallbacks.
    default: break;
  }
  TMurtoLuku t = MurtoZero();
  bool jokin = false;
  for (int32_t l : topit) {
    if (!Lue(kortti.get(), l)) continue;
    // The card's own course type decides which grades count; the record's type stands in when the
    // card has none.
    int32_t tyyppi = kortti->GetLink(33);
    if (tyyppi <= 0) tyyppi = Suoritus->GetTyyppi();
    bool hyvaksytty = kortti->GetLink(99) == 1;
    const TIntegerArray kurssit = MultiLinkitTaulukoksi(kortti->Get(3));
    const TIntegerArray arvosanat = MultiLinkitTaulukoksi(kortti->Get(11));
    const std::vector<QByteArray> laajuudet = laajuusKentta ? Rivit(*kortti, laajuusKentta) : std::vector<QByteArray>();
    for (size_t j = 0; j < kurssit.size(); ++j) {
      if (Kurssi != 0 && kurssit[j] != Kurssi) continue;
      const int32_t arvosana = j < arvosanat.size() ? arvosanat[j] : 0;
      if (!hyvaksytty && kurssit[j] == Kurssi && LasketaanOv(arvosana, tyyppi)) hyvaksytty = true;
      // Hours are stored as text and the other units as raw fractions, so each needs its own
      // conversion. A course without a scope row adds nothing.
      if (hyvaksytty && j < laajuudet.size())
        t = MurtoAdd(t, LaskettavaLaajuusTyyppi == ltTun ? TekstiMurtona(laajuudet[j]) : MurtoFromRaw(laajuudet[j]));
    }
    if (hyvaksytty) jokin = true;
  }
  if (!jokin) return MurtoZero();
  if (MurtoIsZero(t)) t = Suoritus->GetLaajuus(LaskettavaLaajuusTyyppi);
  if (MurtoIsZero(t)) t = KurssinLaajuus(Kurssi, Suoritus, false);
  return t;
}

void TOpsiLaskija::AddSuoritus(int32_t KurssiNro, TCustomSuoritus* Suoritus, TRunnerFlags Flags) {
  if (!Suoritus || Suoritus->Empty()) return;
  if (Opsi && !Opsi->KoulunKurssi(KurssiNro)) return;
  const int32_t tyyppi = SuorituksenKurssiTyyppi(KurssiNro, Suoritus);
  TOpsiLaskuTyyppi* r = TyyppiRivi(tyyppi);
  // Grade and selection are copied out here because the curriculum reads near the end reuse the
  // record object. Nothing may be read from Suoritus after the first of them.
  const int32_t g = Suoritus->GetArvosana();
  const int32_t valinta = Suoritus->GetValinta();
  const bool summiin = LasketaanSummiin(tyyppi);
  if (valinta > 0) {
    const TMurtoLuku v = ValittuLaajuus(KurssiNro, Suoritus);
    r->ValOv = MurtoAdd(r->ValOv, v);
    if (summiin) {
      ValYht = MurtoAdd(ValYht, v);
      if (!Flags.Contains(rfLaskeSummiin)) ValYhtEiSummaan = MurtoAdd(ValYhtEiSummaan, v);
      if (!Flags.Contains(rfValintaSummiin)) ValYhtEiSummaan = MurtoAdd(ValYhtEiSummaan, v);
    }
  }
  // Only a passing grade whose scope is not a calculated one counts as completed. The type's row
  // takes it in any case, but the grand total only when the type is summed and the walker's flag
  // allows it.
  if (g > 0 && !Suoritus->GetOvLaskettu() && LasketaanOv(g, tyyppi)) {
    const TMurtoLuku s = Suoritus->GetLaajuus(LaskettavaLaajuusTyyppi);
    r->ArvOv = MurtoAdd(r->ArvOv, s);
    if (summiin && Flags.Contains(rfLaskeSummiin)) ArvYht = MurtoAdd(ArvYht, s);
  }
  if (!Suoritus->GetTopit(false, false).isEmpty()) TopArvYht = MurtoAdd(TopArvYht, TopLaajuus(KurssiNro, Suoritus));
  const QString nimi = TasoKurssiNimi(KurssiNro, Suoritus);
  if (nimi.isEmpty() || !Opsi) return;
  TOpsiLaskuTyyppi* c = KurssiRivi(KurssiNro, nimi);
  // The curriculum's own reads below reuse the record object.
  if (valinta == 0) {
    const TMurtoLuku s = Opsi->GetLaajuus(LaskettavaLaajuusTyyppi, KurssiNro);
    c->ArvOv = MurtoAdd(c->ArvOv, s);
    if (summiin && Flags.Contains(rfLaskeSummiin)) TasoArvYht = MurtoAdd(TasoArvYht, s);
  }
  c->ValOv = Opsi->GetValintaLaajuus(KurssiNro, LaskettavaLaajuusTyyppi, -1, -1, -1);
  TasoValYht = MurtoAdd(TasoValYht, c->ValOv);
}

void TOpsiLaskija::Laske(TOpsi* AOpsi) {
  if (!AOpsi || !AOpsi->RootNode()) return;
  // Set before the walk, since AddSuoritus and its helpers reach the caches through it. A
  // curriculum without a root returns earlier and leaves the previous one in place.
  Opsi = AOpsi;
  TOpsiRunner r(AOpsi);
  r.AddProc = [this](int32_t K, TCustomSuoritus* S, TRunnerFlags F) { AddSuoritus(K, S, F); };
  r.Run(AOpsi->RootNode());
}

// ---------------------------------------------------------------------------
// The statistics calculator

TMurtoLuku TOpsiTilastoLaskija::TilastoLaajuus(TCustomSuoritus* Suoritus) {
  switch (LaskettavaLaajuusTyyppi) {
    case ltOp: {
      const TMurtoLuku op = Suoritus->GetOpisteita();
      // Credits missing from the record are derived from study weeks at 3/2: 4 study weeks give 6
      // credits.
      return MurtoIsZero(op) ? MurtoMul(Suoritus->GetOpareita(), MakeMurto(3, 2, true)) : op;
    }
    case ltOsp:
      return Suoritus->GetOsaamispisteita();
    case ltOv:
      return Suoritus->GetOpareita();
    default:
      return MurtoZero();
  }
}

// Unlike the base version, this one counts completed scopes only and ignores both the walker's
// flags and the types' exclusion from sums, so ArvYht grows by exactly what the type rows gain.
void TOpsiTilastoLaskija::AddSuoritus(int32_t KurssiNro, TCustomSuoritus* Suoritus, TRunnerFlags Flags) {
  (void)Flags;
  if (!Suoritus || Suoritus->Empty()) return;
  if (Opsi && !Opsi->KoulunKurssi(KurssiNro)) return;
  const int32_t tyyppi = SuorituksenKurssiTyyppi(KurssiNro, Suoritus);
  TOpsiLaskuTyyppi* r = TyyppiRivi(tyyppi);
  const int32_t g = Suoritus->GetArvosana();
  if (g > 0 && !Suoritus->GetOvLaskettu() && LasketaanOv(g, tyyppi)) {
    const TMurtoLuku s = TilastoLaajuus(Suoritus);
    r->ArvOv = MurtoAdd(r->ArvOv, s);
    ArvYht = MurtoAdd(ArvYht, s);
  }
}

void TOpsiTilastoLaskija::Laske(TOpsi* AOpsi) {
  if (AOpsi && AOpsi->RootNode()) {
    Opsi = AOpsi;
    TOpsiRunner r(AOpsi);
    r.TilastoHaku = true;
    r.OnGetTilastoihin = [AOpsi](int32_t t, int32_t i) { return AOpsi->LaskeKaikkiTilastoihin(t, i); };
    r.AddProc = [this](int32_t K, TCustomSuoritus* S, TRunnerFlags F) { AddSuoritus(K, S, F); };
    r.Run(AOpsi->RootNode());
  }
  // The walk above does not add to these totals; they are cleared here for the second walk, which
  // fills them.
  TopArvYht = MurtoZero();
  TopSuorYht = MurtoZero();
  TopSuorEiSummaan = MurtoZero();
  NayttoKokoLkm = 0;
  NayttoKaikkiLkm = 0;
  if (!AOpsi) return;
  // The second walk gets a record piece of its own, so loading each node into it leaves the
  // curriculum's shared record object alone.
  std::unique_ptr<TSuoritus> s = AOpsi->LuoSuoritus();
  LaskeNaytotJaTopit(AOpsi->RootNode(), s.get(), false);
}

// Visits the node, then its children, with a single record piece for the whole recursion. A
// child's visit overwrites the piece, so everything needed from this node must be read before the
// loop. The lock passed down is this node's alone: a locked grandparent does not matter when the
// parent is not locked.
void TOpsiTilastoLaskija::LaskeNaytotJaTopit(TOpsiNode* Node, TSuoritus* Suoritus, bool EmoLukittu) {
  if (!Node || !Suoritus) return;
  Suoritus->SetArvPala(Node->ArvPala());
  const int32_t tyyppi = SuorituksenKurssiTyyppi(Node->Kurssi, Suoritus);
  TKurssiTyypitCache* tyypit = Opsi ? Opsi->KurssiTyypit() : nullptr;
  // A node locks its children when its type counts in the study-week statistics and it has a grade
  // that was given rather than calculated.
  const bool lukittu = tyypit && tyypit->GetLaskeOvTilastoihin(tyyppi, 1) && Suoritus->GetArvosana() > 0 &&
                       !Suoritus->GetArvLaskettu();
  if (tyypit && tyypit->GetLaskeTilastoihin(tyyppi, 2) && tyypit->GetAmmStatTyyppi(tyyppi) == 5)
    LaskeNaytot(Node->Kurssi, Suoritus, Node->Esikoinen != nullptr);
  LaskeTopit(Node->Kurssi, Suoritus, EmoLukittu);
  for (TOpsiNode* c = Node->Esikoinen; c; c = c->Veli) LaskeNaytotJaTopit(c, Suoritus, lukittu);
}

// Counts the course's passed demonstrations, whole ones in koko and partial ones in osa, first
// from the linked cards and then from the course grade, and adds them to the totals. OnLapsia
// tells that the node has children.
void TOpsiTilastoLaskija::LaskeNaytot(int32_t Kurssi, TSuoritus* Suoritus, bool OnLapsia) {
  int32_t koko = 0, osa = 0;
  std::unique_ptr<TRekKortti> kortti = Kortti(TKnownKanta::suornaytot);
  for (int32_t l : MultiLinkitTaulukoksi(Suoritus->GetNaytot(false, false))) {
    // Without the register no card is counted, but the course grade below still is.
    if (!kortti) break;
    // A card that cannot be read reads as empty and counts nothing.
    if (!Lue(kortti.get(), l)) kortti->Clear();
    if (NayttoRajausPvm > 0) {
      TDateTime pvm = 0;
      try {
        pvm = kortti->GetPvm(10);
      } catch (const Exception&) {
        pvm = 0;
      }
      // A card without a usable date takes the record's date. A date equal to the limit still
      // counts; only later ones are skipped.
      if (pvm == 0) pvm = Suoritus->Pvm();
      if (pvm > NayttoRajausPvm) continue;
    }
    const int32_t arvosana = kortti->GetLink(40);
    if (arvosana > 0 && LasketaanOv(arvosana, 0)) {
      if (kortti->GetLink(4) == 2)
        ++koko;
      else
        ++osa;
    }
  }
  // A record dated after the limit is treated as ungraded, so it cannot stand in for a
  // demonstration.
  const int32_t g = NayttoRajausPvm > 0 && Suoritus->Pvm() > NayttoRajausPvm ? 0 : Suoritus->GetArvosana();
  if (g > 0 && LasketaanOv(g, 0)) {
    TKurssiTyypitCache* tyypit = Opsi ? Opsi->KurssiTyypit() : nullptr;
    const int32_t stat = tyypit ? tyypit->GetAmmStatTyyppi(SuorituksenKurssiTyyppi(Kurssi, Suoritus)) : 0;
    if (stat == 4) {
      if (koko == 0 && osa == 0) osa = 1;
    } else if (stat == 5) {
      // A passing course grade stands in for demonstrations that are not linked. With no cards and
      // no children both counters become 1; with children only koko does.
      if (koko == 0) koko = 1;
      if (osa == 0 && !OnLapsia) osa = 1;
    }
  }
  // No qualification card on the course and none in field 950 is no match.
  if (Opsi && Opsi->HenkKortti) {
    const int32_t tutkinto = Opsi->GetTutkintoKorttiNro(Kurssi);
    if (tutkinto > 0 && tutkinto == Opsi->HenkKortti->GetLink(950)) NayttoToinenTutkintoLkm += koko;
  }
  // Whole demonstrations enter the overall count only when there are no partial ones and the node
  // has no children, so a course is not counted twice. With koko 1 and osa 1 both totals rise by
  // 1; with koko 2, osa 0 and no children both rise by 2.
  if (koko > 0) {
    NayttoKokoLkm += koko;
    if (osa == 0 && !OnLapsia) NayttoKaikkiLkm += koko;
  }
  if (osa > 0) NayttoKaikkiLkm += osa;
}

// Linked on-the-job cards take precedence: once a record has links, its own scope is not used,
// even if no card could be counted.
void TOpsiTilastoLaskija::LaskeTopit(int32_t Kurssi, TSuoritus* Suoritus, bool EmoLukittu) {
  (void)Kurssi;
  const TIntegerArray topit = MultiLinkitTaulukoksi(Suoritus->GetTopit(false, false));
  if (!topit.empty()) {
    std::unique_ptr<TRekKortti> kortti = Kortti(TKnownKanta::suortopit);
    const int32_t laajuusKentta = LaskettavaLaajuusTyyppi == ltOp ? 36 : LaskettavaLaajuusTyyppi == ltOsp ? 8 : 0;
    for (int32_t l : topit) {
      // A card may be linked from several records, so each is handled once and all its rows are
      // summed then, whatever their course. A card with scopes 2 and 3, both accepted, adds 5 at
      // the first link and nothing at the next. It is noted before it is read, so an unreadable
      // card is not tried again.
      if (IntInArray(l, FTOPLasketut)) continue;
      FTOPLasketut.push_back(l);
      if (!Lue(kortti.get(), l)) continue;
      const bool hyvaksytty = kortti->GetLink(99) == 1;
      int32_t tyyppi = kortti->GetLink(33);
      if (tyyppi <= 0) tyyppi = Suoritus->GetTyyppi();
      if (!laajuusKentta) continue;
      const TIntegerArray arvosanat = MultiLinkitTaulukoksi(kortti->Get(11));
      const std::vector<QByteArray> laajuudet = Rivit(*kortti, laajuusKentta);
      for (size_t j = 0; j < laajuudet.size(); ++j) {
        const int32_t arvosana = j < arvosanat.size() ? arvosanat[j] : 0;
        // Acceptance of the whole card covers every row; otherwise each row needs a passing grade
        // of its own.
        if (!hyvaksytty && !LasketaanOv(arvosana, tyyppi)) continue;
        const TMurtoLuku v = MurtoFromRaw(laajuudet[j]);
        if (MurtoIsPositive(v)) TopArvYht = MurtoAdd(TopArvYht, v);
      }
    }
    return;
  }
  const int32_t tyyppi = Suoritus->GetTyyppi();
  TKurssiTyypitCache* tyypit = Opsi ? Opsi->KurssiTyypit() : nullptr;
  // Without links the record itself counts, but only when its grade passes and its type has
  // statistics type 3.
  if (!LasketaanOv(Suoritus->GetArvosana(), tyyppi) || !tyypit || tyypit->GetAmmStatTyyppi(tyyppi) != 3) return;
  if (LaskettavaLaajuusTyyppi == ltOp) {
    TopSuorYht = MurtoAdd(TopSuorYht, Suoritus->GetOpisteita());
  } else if (LaskettavaLaajuusTyyppi == ltOsp) {
    TopSuorYht = MurtoAdd(TopSuorYht, Suoritus->GetOsaamispisteita());
    // Points below a locked parent go into both totals, so TopSuorEiSummaan is the part of
    // TopSuorYht that lies under such parents: 10 points there raise each by 10.
    if (EmoLukittu) TopSuorEiSummaan = MurtoAdd(TopSuorEiSummaan, Suoritus->GetOsaamispisteita());
  }
}
