#include "vakri/engines/VakriRyhmittelyKone.h"

#include <QStringLiteral>
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "platform/StrUtils.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"

// ===========================================================================
// What the engine reads of the model
// ===========================================================================
//
// A pass asks, for every group of every course of every student, which
// group of the student sits in each bar chain of that group. Asked of the
// model that walks every chain and every member list; here each chain is
// read once into the students' own membership lists, and a proposal adds
// itself to them. Only the engine changes the model during a run (its
// proposals), so the lists stay true until the next Clear.

// One bar chain.
struct TRyhKoneKetju {
  TPalkki* Paa = nullptr;
  // Overlap texts, from the head's virtual link when it has one.
  QString PalNro;
  QString Tarjotin;
  QString Jakso;
  // Class filter: the head's tray, with its name and period ("-" when none).
  TTarjotin* PaanTarjotin = nullptr;
  QString LhTarjotin;
  QString LhJakso;
  QString LhAvain;
  QString LhInfo;
  // By class number: -1 not asked yet, 0 hidden, 1 visible.
  std::vector<int8_t> Nakyy;
  // Key of the overlaps found in the chain (made when first needed), and
  // the chain's place among the tray chains of the report (-1 none).
  QString PalAvain;
  int32_t RaporttiNro = -1;
};

// One bar of a group and where it stands in its chain.
struct TRyhKoneRyhmanPalkki {
  TPalkki* Palkki = nullptr;
  TRyhKoneKetju* Ketju = nullptr;
  int32_t Kohta = 0;
  // Read once, like the group's: the caption walks the whole chain.
  mutable QString Caption;
  mutable bool CaptionLuettu = false;
  const QString& PalkinCaption() const {
    if (!CaptionLuettu) {
      Caption = Palkki->Caption();
      CaptionLuettu = true;
    }
    return Caption;
  }
};

struct TRyhKoneRyhma {
  TRyhma* Ryhma = nullptr;
  // Tells whether the group is still in the school when the run is undone.
  uint32_t Idx = 0;
  bool Opintojakso = false;
  // Unchanged during a run.
  bool Lukittu = false;
  int32_t MaxOppLkm = 0;
  QString Caption;
  // Size with proposals: read once and counted on with the engine's own
  // proposals; a group with named sub-groups is asked every time.
  bool Nimetyt = false;
  int32_t OppLkm = 0;
  int32_t OppCount() const { return Nimetyt ? Ryhma->OppCount(true) : OppLkm; }
  // Members taken by the analysis; among the groups that got a proposal;
  // held by an engine student (as member or proposal).
  bool Luettu = false;
  bool Hallussa = false;
  bool Ehdotettu = false;
  // The most bars of the group's course in one of the group's chains.
  int32_t Rinnakkaiset = 0;
  std::vector<TRyhKoneRyhmanPalkki> Palkit;
  // The courses whose group lists hold the group.
  std::vector<TRyhKoneKurssi*> Kurssit;
};

struct TRyhKoneKurssi {
  TKurssi* Kurssi = nullptr;
  std::vector<TRyhKoneRyhma*> Ryhmat;
  // Changes whenever one of the groups gets a proposal.
  uint64_t Versio = 0;
  // A group with named sub-groups counts their members: its size may grow
  // without a proposal of its own.
  bool Nimetyt = false;
  // Choosers taken by the analysis.
  bool Luettu = false;
};

// A student's course as the engine last scored it.
struct TRyhKoneKurssinTila {
  const TRyhKoneKurssi* Tieto = nullptr;
  TKurssi* Kurssi = nullptr;
  // Copies of the entries of Ryhmat and KurssiVaikeudet, kept together
  // for the passes.
  TRyhma* Ryhma = nullptr;
  int32_t Vaikeus = 0;
  // No group was eligible at the last scoring, with these versions of the
  // course and of the student.
  bool Jumissa = false;
  uint64_t KurssiVersio = 0;
  uint64_t OmaVersio = 0;
};

// The student sits in the chain at that position through that group.
struct TRyhKoneJasenyys {
  const TRyhKoneKetju* Ketju;
  int32_t Kohta;
  TRyhma* Ryhma;
};

struct TRyhKoneJasenyydet {
  std::vector<TRyhKoneJasenyys> Lista;
  TKoneOppilas* KoneOppilas = nullptr;

  // The first group of the chain that holds the student, nil when none.
  TRyhma* Ensimmainen(const TRyhKoneKetju* Ketju) const {
    const TRyhKoneJasenyys* eka = nullptr;
    for (const TRyhKoneJasenyys& j : Lista)
      if (j.Ketju == Ketju && (!eka || j.Kohta < eka->Kohta)) eka = &j;
    return eka ? eka->Ryhma : nullptr;
  }
  bool Onko(const TRyhKoneKetju* Ketju, int32_t Kohta) const {
    for (const TRyhKoneJasenyys& j : Lista)
      if (j.Ketju == Ketju && j.Kohta == Kohta) return true;
    return false;
  }
};

struct TRyhKoneHakemisto {
  explicit TRyhKoneHakemisto(TVakriKoulu* AKoulu) : Koulu(AKoulu) {}

  TRyhKoneKetju* Ketju(TPalkki* Paa);
  TRyhKoneRyhma* Ryhma(TRyhma* Ryhma);
  // Nil for no course.
  const TRyhKoneKurssi* Kurssi(TKurssi* Kurssi);
  TRyhKoneJasenyydet* Jasenyydet(const TVakriBaseClass* Oppilas) { return &Jasenet[Oppilas]; }
  int32_t LuokkaNro(const TRyhma* Luokka);
  // The proposal of Oppilas to the group, into the chains read so far.
  void LisaaSpekulointi(const TRyhKoneRyhma& Ryhma, const TVakriBaseClass* Oppilas);

  TVakriKoulu* Koulu;
  std::unordered_map<TPalkki*, std::unique_ptr<TRyhKoneKetju>> Ketjut;
  std::unordered_map<TRyhma*, std::unique_ptr<TRyhKoneRyhma>> Ryhmat;
  std::unordered_map<TKurssi*, std::unique_ptr<TRyhKoneKurssi>> Kurssit;
  // Node-based: a student's list stays where it is while others are added.
  std::unordered_map<const TVakriBaseClass*, TRyhKoneJasenyydet> Jasenet;
  std::unordered_map<const TRyhma*, int32_t> Luokat;
  // Students by main class; filled when a chain first names a class.
  bool LuokkienOppilaatLuettu = false;
  std::unordered_map<const TRyhma*, std::vector<const TVakriBaseClass*>> LuokkienOppilaat;

 private:
  void LueLuokkienOppilaat();
};

namespace vakriryhmittelykone {

// Members of a group as the model's membership test finds them: its own
// students and those of its named sub-groups, at any depth.
template <typename F>
void RyhmanJasenet(const TRyhma* Ryhma, F&& Lisaa, int Syvyys) {
  if (!Ryhma || Syvyys > 32) return;
  const TSafeTList* l = Ryhma->OppResurssit();
  for (int i = 0; i < l->Count(); ++i) Lisaa(VakriOlio(l->Items(i)));
  const TSafeTList* n = Ryhma->NimetytRyhmat();
  for (int i = 0; i < n->Count(); ++i) RyhmanJasenet(VakriOlioAs<TRyhma>(n, i), Lisaa, Syvyys + 1);
}

int32_t PalkinKohta(TPalkki* Palkki, TPalkki*& Paa) {
  Paa = Palkki;
  int32_t kohta = 0;
  while (Paa->KetjuPrev) {
    Paa = Paa->KetjuPrev;
    ++kohta;
  }
  return kohta;
}

// As a list sorted and kept unique by caption (CompareTextFi) would hold
// them: ascending by caption, of equal captions the first met.
template <typename T, typename F>
std::vector<T> JarjestaKuvauksittain(const std::vector<T>& Oliot, F&& Kuvaus) {
  std::vector<std::pair<QString, T>> l;
  for (T o : Oliot) {
    QString k = Kuvaus(o);
    auto kohta = std::lower_bound(l.begin(), l.end(), k,
                                  [](const std::pair<QString, T>& a, const QString& b) { return CompareTextFi(a.first, b) < 0; });
    if (kohta != l.end() && CompareTextFi(kohta->first, k) == 0) continue;
    l.insert(kohta, std::make_pair(std::move(k), o));
  }
  std::vector<T> r;
  r.reserve(l.size());
  for (auto& p : l) r.push_back(p.second);
  return r;
}

}  // namespace vakriryhmittelykone

TRyhKoneKetju* TRyhKoneHakemisto::Ketju(TPalkki* Paa) {
  auto& paikka = Ketjut[Paa];
  if (paikka) return paikka.get();
  paikka = std::make_unique<TRyhKoneKetju>();
  TRyhKoneKetju* k = paikka.get();
  k->Paa = Paa;
  const TPalkki* l = Paa->VirtualLink ? Paa->VirtualLink : Paa;
  const QString viiva = QStringLiteral("-");
  k->PalNro = l->JohtoNumero();
  k->Tarjotin = l->Tarjotin() ? l->Tarjotin()->Caption() : viiva;
  k->Jakso = l->Jakso() ? l->Jakso()->Caption() : viiva;
  k->PaanTarjotin = Paa->Tarjotin();
  k->LhTarjotin = Paa->Tarjotin() ? Paa->Tarjotin()->Nimi() : viiva;
  k->LhJakso = Paa->Jakso() ? Paa->Jakso()->Caption() : viiva;

  int32_t kohta = 0;
  for (TPalkki* p = Paa; p; p = p->KetjuNext, ++kohta) {
    TRyhma* g = p->Ryhma();
    if (!g) continue;
    // Once per student and bar however many ways the student belongs.
    auto lisaa = [&](const TVakriBaseClass* o) {
      if (!o) return;
      TRyhKoneJasenyydet& j = Jasenet[o];
      if (!j.Lista.empty() && j.Lista.back().Ketju == k && j.Lista.back().Kohta == kohta) return;
      if (j.Lista.empty()) j.Lista.reserve(8);
      j.Lista.push_back({k, kohta, g});
    };
    if (const TSafeTList* omat = p->OppResurssit()) {
      for (int i = 0; i < omat->Count(); ++i) lisaa(VakriOlio(omat->Items(i)));
    } else {
      vakriryhmittelykone::RyhmanJasenet(g, lisaa, 0);
    }
    const TSafeTList* nimetyt = g->NimetytRyhmat();
    if (nimetyt->Count() > 0) {
      LueLuokkienOppilaat();
      for (int i = 0; i < nimetyt->Count(); ++i) {
        const auto it = LuokkienOppilaat.find(VakriOlioAs<TRyhma>(nimetyt, i));
        if (it == LuokkienOppilaat.end()) continue;
        for (const TVakriBaseClass* o : it->second) lisaa(o);
      }
    }
    const TSafeTList* spek = g->SpekulointiResurssit();
    for (int i = 0; i < spek->Count(); ++i) lisaa(VakriOlio(spek->Items(i)));
  }
  return k;
}

void TRyhKoneHakemisto::LueLuokkienOppilaat() {
  if (LuokkienOppilaatLuettu) return;
  LuokkienOppilaatLuettu = true;
  if (!Koulu) return;
  const TSafeTList* l = Koulu->Oppilaat();
  for (int i = 0; i < l->Count(); ++i) {
    const auto* s = dynamic_cast<const TOppilas*>(VakriOlio(l->Items(i)));
    if (s && s->MainRyhma()) LuokkienOppilaat[s->MainRyhma()].push_back(s);
  }
}

TRyhKoneRyhma* TRyhKoneHakemisto::Ryhma(TRyhma* Ryhma) {
  auto& paikka = Ryhmat[Ryhma];
  if (paikka) return paikka.get();
  paikka = std::make_unique<TRyhKoneRyhma>();
  TRyhKoneRyhma* r = paikka.get();
  r->Ryhma = Ryhma;
  r->Idx = Ryhma->Idx();
  r->Opintojakso = Ryhma->IsOpintojaksoTarjottimessa();
  r->Lukittu = Ryhma->Lukittu();
  r->MaxOppLkm = Ryhma->MaxOppLkm();
  r->Caption = Ryhma->Caption();
  r->Nimetyt = Ryhma->NimetytRyhmat()->Count() > 0;
  r->OppLkm = Ryhma->OppCount(true);
  const TKurssi* kurssi = Ryhma->Kurssi();
  const TSafeTList* palkit = Ryhma->Palkit();
  for (int i = 0; i < palkit->Count(); ++i) {
    auto* b = VakriOlioAs<TPalkki>(palkit, i);
    TPalkki* paa = nullptr;
    const int32_t kohta = vakriryhmittelykone::PalkinKohta(b, paa);
    r->Palkit.push_back({b, Ketju(paa), kohta, QString(), false});
    if (!kurssi) continue;
    int32_t n = 0;
    for (TPalkki* p = paa; p; p = p->KetjuNext)
      if (p->Ryhma() && p->Ryhma()->Kurssi() == kurssi) ++n;
    r->Rinnakkaiset = std::max(r->Rinnakkaiset, n);
  }
  return r;
}

const TRyhKoneKurssi* TRyhKoneHakemisto::Kurssi(TKurssi* Kurssi) {
  if (!Kurssi) return nullptr;
  auto& paikka = Kurssit[Kurssi];
  if (paikka) return paikka.get();
  paikka = std::make_unique<TRyhKoneKurssi>();
  TRyhKoneKurssi* k = paikka.get();
  k->Kurssi = Kurssi;
  const TSafeTList* l = Kurssi->Ryhmat();
  for (int i = 0; i < l->Count(); ++i) {
    TRyhKoneRyhma* r = Ryhma(VakriOlioAs<TRyhma>(l, i));
    k->Ryhmat.push_back(r);
    r->Kurssit.push_back(k);
    if (r->Nimetyt) k->Nimetyt = true;
  }
  return k;
}

int32_t TRyhKoneHakemisto::LuokkaNro(const TRyhma* Luokka) {
  if (!Luokka) return -1;
  const auto it = Luokat.find(Luokka);
  if (it != Luokat.end()) return it->second;
  const auto nro = static_cast<int32_t>(Luokat.size());
  Luokat.emplace(Luokka, nro);
  return nro;
}

void TRyhKoneHakemisto::LisaaSpekulointi(const TRyhKoneRyhma& Ryhma, const TVakriBaseClass* Oppilas) {
  TRyhKoneJasenyydet& j = Jasenet[Oppilas];
  for (const TRyhKoneRyhmanPalkki& b : Ryhma.Palkit)
    if (!j.Onko(b.Ketju, b.Kohta)) j.Lista.push_back({b.Ketju, b.Kohta, Ryhma.Ryhma});
}

// ===========================================================================
// TKoneTuplat
// ===========================================================================

// Most students have no conflicts: the lists come with the first key.
TKoneTuplat::TKoneTuplat() = default;

TKoneTuplat::~TKoneTuplat() = default;

QString TKoneTuplat::Avain(const QString& Tarjotin, const QString& JohtoNro, const QString& Jakso, TMurtoLuku Vvt,
                           const QString& Info) {
  const QString m = Trim(JohtoNro + QLatin1Char(' ') + Info);
  const QString lainaus = QStringLiteral("\";\"");
  return QLatin1Char('"') + Tarjotin + lainaus + Jakso + lainaus + m + lainaus + MurtoToStr(Vvt) + QStringLiteral("\";");
}

void TKoneTuplat::Add(const QString& Tarjotin, const QString& JohtoNro, const QString& Jakso, TRyhma* Ryhma,
                      TMurtoLuku Vvt, const QString& Info) {
  LisaaAvaimella(Avain(Tarjotin, JohtoNro, Jakso, Vvt, Info), Info, Ryhma);
}

void TKoneTuplat::Add(const QString& Tarjotin, const QString& JohtoNro, const QString& Jakso, TRyhma* Ryhma,
                      const QString& Info) {
  Add(Tarjotin, JohtoNro, Jakso, Ryhma, MurtoZero(), Info);
}

void TKoneTuplat::Add(TRyhma* Ryhma, const QString& Info) { Add(QString(), QString(), QString(), Ryhma, Info); }

void TKoneTuplat::LisaaAvaimella(const QString& Avain, const QString& Info, TRyhma* Ryhma) {
  // The list's IndexOf (case-insensitive, by collation); texts that differ
  // in more than case never match, and that test is cheap.
  if (!FTuplaTunnisteet) {
    FTuplaTunnisteet = std::make_unique<TSafeStringList>();
    FTuplaInfot = std::make_unique<TSafeStringList>();
  }
  int32_t i = -1;
  for (int32_t k = 0; k < FTuplaTunnisteet->Count() && i < 0; ++k) {
    const QString t = FTuplaTunnisteet->Get(k);
    if (t == Avain || (t.compare(Avain, Qt::CaseInsensitive) == 0 && AnsiCompareText(t, Avain) == 0)) i = k;
  }
  if (i < 0) {
    i = FTuplaTunnisteet->Add(Avain);
    FTuplaInfot->Add(Info);
    FTuplaRyhmat.push_back(std::make_unique<TSafeTList>());
  }
  TSafeTList* ryhmat = FTuplaRyhmat[static_cast<size_t>(i)].get();
  if (ryhmat->IndexOf(VakriItem(Ryhma)) < 0) ryhmat->Add(VakriItem(Ryhma));
}

QString TKoneTuplat::Get(int32_t Index) const {
  if (Index < 0 || Index >= Count()) return QString();
  const TSafeTList* ryhmat = FTuplaRyhmat[static_cast<size_t>(Index)].get();
  if (FTuplaInfot->Get(Index).isEmpty() && ryhmat->Count() < 2) return QString();
  QString nimet;
  for (int i = 0; i < ryhmat->Count(); ++i) {
    const TVakriBaseClass* g = VakriOlio(ryhmat->Items(i));
    nimet += QLatin1Char(' ') + (g ? g->Caption() : QString()) + QLatin1Char(',');
  }
  if (nimet.endsWith(QLatin1Char(','))) nimet.chop(1);
  return FTuplaTunnisteet->Get(Index) + QLatin1Char('"') + Trim(nimet) + QLatin1Char('"');
}

void TKoneTuplat::Clear() {
  FTuplaRyhmat.clear();
  FTuplaTunnisteet.reset();
  FTuplaInfot.reset();
}

// ===========================================================================
// TKoneOppilas
// ===========================================================================

TKoneOppilas::TKoneOppilas()
    : FKurssit(std::make_unique<TSafeTList>()),
      FRyhmat(std::make_unique<TSafeTList>()),
      FTuplat(std::make_unique<TKoneTuplat>()),
      FKurssiVaikeudet(std::make_unique<TSafeIntList>()) {
  // Room for a usual number of courses at once, not by doubling.
  constexpr int tila = 16;
  FKurssit->SetCapacity(tila);
  FRyhmat->SetCapacity(tila);
  FKurssiVaikeudet->SetCapacity(tila);
  FKurssiTilat.reserve(tila);
}

TKoneOppilas::~TKoneOppilas() = default;

void TKoneOppilas::SetOppilas(TOppilas* Value) {
  FOppilas = Value;
  FVaikeus = 1;
  FJasenyydet = nullptr;
  FLuokkaNro = -1;
}

TRyhKoneHakemisto& TKoneOppilas::Hakemisto() const { return *FRyhKone->FHakemisto; }

int32_t TKoneOppilas::LisaaKurssi(TKurssi* Kurssi, TRyhma* Ryhma) {
  return LisaaKurssi(Kurssi, FRyhKone ? Hakemisto().Kurssi(Kurssi) : nullptr, Ryhma);
}

int32_t TKoneOppilas::LisaaKurssi(TKurssi* Kurssi, const TRyhKoneKurssi* Tieto, TRyhma* Ryhma) {
  if (OnkoValittuKurssi(Kurssi)) return 0;
  FKurssit->Add(VakriItem(Kurssi));
  FRyhmat->Add(Ryhma ? VakriItem(Ryhma) : nullptr);
  if (Ryhma && FRyhKone) Hakemisto().Ryhma(Ryhma)->Hallussa = true;
  TRyhKoneKurssinTila tila;
  tila.Tieto = Tieto;
  tila.Kurssi = Kurssi;
  tila.Ryhma = Ryhma;
  FKurssiTilat.push_back(tila);
  int32_t vaikeus = 0;
  if (!Ryhma) {
    TRyhKoneRyhma* valittu = nullptr;
    vaikeus = Arvioi(FKurssiTilat.size() - 1, valittu);
  }
  FKurssiVaikeudet->AddInt(vaikeus);
  FKurssiTilat.back().Vaikeus = vaikeus;
  FVaikeusSumma += vaikeus;
  if (!Ryhma) ++FAvoimia;
  return vaikeus;
}

int32_t TKoneOppilas::LaskeVaikeusSumma() {
  // Kept up to date as scores change.
  FVaikeus = FVaikeusSumma;
  return FVaikeus;
}

bool TKoneOppilas::OnkoValittuKurssi(TKurssi* Kurssi) const {
  for (const TRyhKoneKurssinTila& t : FKurssiTilat)
    if (t.Kurssi == Kurssi) return true;
  return false;
}

int32_t TKoneOppilas::ValitseRyhma(TKurssi* Kurssi, TRyhma*& Ryhma, bool Raportoi) {
  Ryhma = nullptr;
  if (!FRyhKone) return 0;
  TRyhKoneRyhma* valittu = nullptr;
  const int32_t vaikeus = ValitseRyhma(Hakemisto().Kurssi(Kurssi), valittu, Raportoi);
  if (valittu) Ryhma = valittu->Ryhma;
  return vaikeus;
}

TRyhma* TKoneOppilas::EtsiPaallekkainen(TRyhma* Ryhma, int32_t& Rinnakkaiset) {
  Rinnakkaiset = 0;
  if (!Ryhma || !FRyhKone) return nullptr;
  TRyhKoneKetju* ketju = nullptr;
  return EtsiPaallekkainen(*Hakemisto().Ryhma(Ryhma), Rinnakkaiset, ketju);
}

TPalkki* TKoneOppilas::LuokkahakuEstaa(TRyhma* Ryhma) {
  if (!Ryhma || !FRyhKone) return nullptr;
  const TRyhKoneRyhmanPalkki* b = LuokkahakuEstaa(*Hakemisto().Ryhma(Ryhma));
  return b ? b->Palkki : nullptr;
}

TRyhma* TKoneOppilas::EtsiPaallekkainen(const TRyhKoneRyhma& Ryhma, int32_t& Rinnakkaiset, TRyhKoneKetju*& Ketju) {
  Rinnakkaiset = 0;
  Ketju = nullptr;
  if (!FJasenyydet) FJasenyydet = Hakemisto().Jasenyydet(FOppilas);
  for (const TRyhKoneRyhmanPalkki& b : Ryhma.Palkit) {
    if (TRyhma* c = FJasenyydet->Ensimmainen(b.Ketju)) {
      Ketju = b.Ketju;
      FTuplaPalNro = b.Ketju->PalNro;
      FTuplaTarjotin = b.Ketju->Tarjotin;
      FTuplaJakso = b.Ketju->Jakso;
      return c;
    }
  }
  const bool estetty = Ryhma.Lukittu || (FRyhKone->FHuomioiRyhmaKoot && Ryhma.MaxOppLkm > 0 &&
                                          Ryhma.OppCount() >= Ryhma.MaxOppLkm);
  if (!estetty) Rinnakkaiset = Ryhma.Rinnakkaiset;
  return nullptr;
}

const TRyhKoneRyhmanPalkki* TKoneOppilas::LuokkahakuEstaa(const TRyhKoneRyhma& Ryhma) {
  if (FLuokkaNro == -1) {
    const TRyhma* l = FOppilas ? FOppilas->MainRyhma() : nullptr;
    FLuokkaNro = l ? Hakemisto().LuokkaNro(l) : -2;
  }
  if (FLuokkaNro < 0) return nullptr;
  const TRyhma* luokka = nullptr;
  const auto nro = static_cast<size_t>(FLuokkaNro);
  for (const TRyhKoneRyhmanPalkki& b : Ryhma.Palkit) {
    TRyhKoneKetju* k = b.Ketju;
    if (!k->PaanTarjotin) continue;
    if (k->Nakyy.size() <= nro) k->Nakyy.resize(nro + 1, -1);
    if (k->Nakyy[nro] < 0) {
      if (!luokka) luokka = FOppilas->MainRyhma();
      k->Nakyy[nro] = k->PaanTarjotin->NakyyLuokalle(luokka->Caption(), QStringLiteral("#NONE#")) ? 1 : 0;
    }
    if (k->Nakyy[nro] == 0) return &b;
  }
  return nullptr;
}

int32_t TKoneOppilas::ValitseRyhma(const TRyhKoneKurssi* Kurssi, TRyhKoneRyhma*& Ryhma, bool Raportoi) {
  Ryhma = nullptr;
  if (!Kurssi) return 0;
  TRyhKone& kone = *FRyhKone;
  std::vector<const TRyhKoneRyhma*>& lukitut = kone.FRaapLukitut;
  std::vector<const TRyhKoneRyhma*>& taydet = kone.FRaapTaydet;
  std::vector<const TRyhKoneRyhmanPalkki*>& luokkahaku = kone.FRaapLuokkaHaku;
  lukitut.clear();
  taydet.clear();
  luokkahaku.clear();
  int32_t vaikeus = 0;
  int32_t valitunN = 0;
  for (TRyhKoneRyhma* tieto : Kurssi->Ryhmat) {
    if (tieto->Opintojakso) continue;
    TRyhma* g = tieto->Ryhma;
    const int32_t n = tieto->OppCount();
    int32_t rinnakkaiset = 0;
    TRyhKoneKetju* ketju = nullptr;
    if (TRyhma* c = EtsiPaallekkainen(*tieto, rinnakkaiset, ketju)) {
      if (Raportoi && !FTuplaPalNro.isEmpty()) {
        if (ketju->PalAvain.isEmpty())
          ketju->PalAvain = TKoneTuplat::Avain(FTuplaTarjotin, FTuplaPalNro, FTuplaJakso, MurtoZero(), QString());
        FTuplat->LisaaAvaimella(ketju->PalAvain, QString(), g);
        FTuplat->LisaaAvaimella(ketju->PalAvain, QString(), c);
      }
      continue;
    }
    if (tieto->Lukittu) {
      lukitut.push_back(tieto);
      continue;
    }
    if (kone.FHuomioiRyhmaKoot && tieto->MaxOppLkm > 0 && n >= tieto->MaxOppLkm) {
      taydet.push_back(tieto);
      continue;
    }
    if (const TRyhKoneRyhmanPalkki* estava = LuokkahakuEstaa(*tieto)) {
      luokkahaku.push_back(estava);
      continue;
    }
    if (rinnakkaiset > 0) vaikeus += 60 / rinnakkaiset;
    if (!Ryhma) {
      Ryhma = tieto;
      valitunN = n;
      continue;
    }
    const TRyhKoneRyhma* b = Ryhma;
    bool parempi;
    if (b->MaxOppLkm > 0 && tieto->MaxOppLkm > 0)
      parempi = tieto->MaxOppLkm - n > b->MaxOppLkm - valitunN;
    else
      parempi = n < valitunN;
    if (parempi) {
      Ryhma = tieto;
      valitunN = n;
    }
  }
  if (!Ryhma) KirjaaEsteet();
  return vaikeus;
}

void TKoneOppilas::AsetaKurssi(size_t Kohta, TRyhma* Ryhma, int32_t Vaikeus) {
  TRyhKoneKurssinTila& t = FKurssiTilat[Kohta];
  if (Ryhma && !t.Ryhma) --FAvoimia;
  FVaikeusSumma += Vaikeus - t.Vaikeus;
  t.Ryhma = Ryhma;
  t.Vaikeus = Vaikeus;
  FRyhmat->SetItems(static_cast<int>(Kohta), Ryhma ? VakriItem(Ryhma) : nullptr);
  FKurssiVaikeudet->ChangeInt(static_cast<int>(Kohta), Vaikeus);
}

bool TKoneOppilas::Kirjattu(uint8_t Laji, const void* Olio) const {
  for (const auto& k : FKirjatut)
    if (k.first == Laji && k.second == Olio) return true;
  return false;
}

void TKoneOppilas::KirjaaEsteet() {
  TRyhKone& kone = *FRyhKone;
  // Recorded before, each under its reason: nothing new would come of it.
  bool uutta = false;
  for (const TRyhKoneRyhma* g : kone.FRaapLukitut) uutta = uutta || !Kirjattu(0, g);
  for (const TRyhKoneRyhma* g : kone.FRaapTaydet) uutta = uutta || !Kirjattu(1, g);
  for (const TRyhKoneRyhmanPalkki* b : kone.FRaapLuokkaHaku) uutta = uutta || !Kirjattu(2, b);
  if (!uutta) return;
  auto kirjaa = [this](uint8_t Laji, const void* Olio) {
    if (!Kirjattu(Laji, Olio)) FKirjatut.emplace_back(Laji, Olio);
  };
  // Each reason's objects by caption, the first met of equal captions only.
  using vakriryhmittelykone::JarjestaKuvauksittain;
  for (const TRyhKoneRyhma* g : JarjestaKuvauksittain(kone.FRaapLukitut, [](const TRyhKoneRyhma* r) { return r->Caption; })) {
    FTuplat->LisaaAvaimella(kone.FAvainLukittu, kone.FTekstiLukittu, g->Ryhma);
    kirjaa(0, g);
  }
  for (const TRyhKoneRyhma* g : JarjestaKuvauksittain(kone.FRaapTaydet, [](const TRyhKoneRyhma* r) { return r->Caption; })) {
    FTuplat->LisaaAvaimella(kone.FAvainTaynna, kone.FTekstiTaynna, g->Ryhma);
    kirjaa(1, g);
  }
  for (const TRyhKoneRyhmanPalkki* b :
       JarjestaKuvauksittain(kone.FRaapLuokkaHaku, [](const TRyhKoneRyhmanPalkki* p) { return p->PalkinCaption(); })) {
    TRyhKoneKetju* k = b->Ketju;
    if (k->LhAvain.isEmpty()) {
      k->LhInfo = k->LhTarjotin + QStringLiteral(" (") + kone.FTekstiLuokkahaku + QLatin1Char(')');
      k->LhAvain = TKoneTuplat::Avain(k->LhTarjotin, QString(), k->LhJakso, MurtoZero(), k->LhInfo);
    }
    FTuplat->LisaaAvaimella(k->LhAvain, k->LhInfo, b->Palkki->Ryhma());
    kirjaa(2, b);
  }
}

int32_t TKoneOppilas::Arvioi(size_t Kohta, TRyhKoneRyhma*& Ryhma) {
  TRyhKoneKurssinTila& t = FKurssiTilat[Kohta];
  Ryhma = nullptr;
  // Nothing a score reads has changed since no group was eligible: the
  // student's groups and the sizes of the course's groups.
  if (t.Jumissa && t.OmaVersio == FVersio && (!t.Tieto || (!t.Tieto->Nimetyt && t.KurssiVersio == t.Tieto->Versio)))
    return 0;
  const int32_t vaikeus = ValitseRyhma(t.Tieto, Ryhma, false);
  t.Jumissa = Ryhma == nullptr;
  t.OmaVersio = FVersio;
  t.KurssiVersio = t.Tieto ? t.Tieto->Versio : 0;
  return vaikeus;
}

// ===========================================================================
// TRyhKone
// ===========================================================================

TRyhKone::TRyhKone()
    : FOppilaat(std::make_unique<TSafeTList>()),
      FOppilaatIdxSorted(std::make_unique<TSafeTList>()),
      FKaikkiRyhmat(std::make_unique<TSafeTList>()),
      FViestit(std::make_unique<TSafeStringList>()),
      FHakemisto(std::make_unique<TRyhKoneHakemisto>(nullptr)) {
  FOppilaat->SetOnSortCompare([](void* a, void* b) {
    return static_cast<TKoneOppilas*>(a)->Vaikeus() - static_cast<TKoneOppilas*>(b)->Vaikeus();
  });
  FOppilaatIdxSorted->SetOnSortCompare([](void* a, void* b) {
    const uint32_t ia = static_cast<TKoneOppilas*>(a)->Oppilas()->Idx();
    const uint32_t ib = static_cast<TKoneOppilas*>(b)->Oppilas()->Idx();
    return ia < ib ? -1 : (ia > ib ? 1 : 0);
  });
  FOppilaatIdxSorted->SetOnSearchCompare([this](void* a) {
    const uint32_t i = static_cast<TKoneOppilas*>(a)->Oppilas()->Idx();
    return FEtsittavaIdx < i ? -1 : (FEtsittavaIdx > i ? 1 : 0);
  });
}

TRyhKone::~TRyhKone() { Clear(false); }

void TRyhKone::SetKoulu(TVakriKoulu* Value) {
  FKoulu = Value;
  FHakemisto->Koulu = Value;
}

void TRyhKone::Clear(bool MyosSpekulointi) {
  if (!FOppilaatIdxSorted) return;
  if (MyosSpekulointi) {
    // Every group some engine student holds: those the engine has marked.
    // A group deleted since the run is freed already; it is found by index.
    for (auto& [g, tieto] : FHakemisto->Ryhmat)
      if (tieto->Hallussa && (!FKoulu || FKoulu->FindOlio(tieto->Idx, 0) == g)) g->SpekulointiResurssit()->Clear();
  }
  for (int i = 0; i < FOppilaatIdxSorted->Count(); ++i) delete static_cast<TKoneOppilas*>(FOppilaatIdxSorted->Items(i));
  FOppilaatIdxSorted->Clear();
  FOppilaat->Clear();
  FTyoJono.clear();
  FKaikkiRyhmat->Clear();
  FViestit->Clear();
  FRaportinKetjut.clear();
  FHakemisto = std::make_unique<TRyhKoneHakemisto>(FKoulu);
}

void TRyhKone::Run() {
  Analysoi();
  Optimoi();
  RaportoiTuplat();
}

void TRyhKone::HuomioiVaikeus(int32_t Vaikeus) {
  if (Vaikeus <= 0) return;
  FMinVaikeus = std::min(FMinVaikeus, Vaikeus);
  FMaxVaikeus = std::max(FMaxVaikeus, Vaikeus);
}

std::vector<TPalkki*> TRyhKone::TarjotinKetjut() const {
  std::vector<TPalkki*> r;
  if (!FKoulu) return r;
  const std::unique_ptr<TSafeTList> palkit = FKoulu->GetTarjotinPalkit(nullptr, MurtoEmpty());
  for (int i = 0; i < palkit->Count(); ++i) {
    auto* h = VakriOlioAs<TPalkki>(palkit.get(), i);
    if (!h->IsOpintojaksoTarjottimessa(false)) r.push_back(h);
  }
  return r;
}

void TRyhKone::Analysoi() {
  Clear(true);
  if (FKoulu) FHakemisto->Jasenet.reserve(static_cast<size_t>(FKoulu->Oppilaat()->Count()));
  FMinVaikeus = 100000;
  FMaxVaikeus = 0;
  FTekstiLukittu = LocText(3510, QStringLiteral("Lukittu"));
  FTekstiTaynna = LocText(2418, QStringLiteral("Täynnä"));
  FTekstiLuokkahaku = LocText(10496, QStringLiteral("luokkahaku"));
  FAvainLukittu = TKoneTuplat::Avain(QString(), QString(), QString(), MurtoZero(), FTekstiLukittu);
  FAvainTaynna = TKoneTuplat::Avain(QString(), QString(), QString(), MurtoZero(), FTekstiTaynna);
  for (TPalkki* h : TarjotinKetjut())
    for (TPalkki* p = h; p; p = p->KetjuNext) {
      TRyhma* g = p->Ryhma();
      if (!g) continue;
      LisaaRyhmanOppilaat(g);
      LisaaKurssinValinnat(g->Kurssi());
    }
  // Gathered in the order met; by object index from here on.
  std::vector<TKoneOppilas*> l;
  l.reserve(static_cast<size_t>(FOppilaatIdxSorted->Count()));
  for (int i = 0; i < FOppilaatIdxSorted->Count(); ++i) l.push_back(static_cast<TKoneOppilas*>(FOppilaatIdxSorted->Items(i)));
  std::sort(l.begin(), l.end(),
            [](const TKoneOppilas* a, const TKoneOppilas* b) { return a->Oppilas()->Idx() < b->Oppilas()->Idx(); });
  FOppilaatIdxSorted->Clear();
  for (TKoneOppilas* o : l) FOppilaatIdxSorted->Add(o);
  JarjestaOppilaat();
}

void TRyhKone::LisaaRyhmanOppilaat(TRyhma* Ryhma) {
  // A group met again adds nothing new.
  TRyhKoneRyhma* tieto = FHakemisto->Ryhma(Ryhma);
  if (tieto->Luettu) return;
  tieto->Luettu = true;
  const TRyhKoneKurssi* kurssi = FHakemisto->Kurssi(Ryhma->Kurssi());
  const int32_t n = Ryhma->OppCount(false);
  for (int32_t i = 0; i < n; ++i)
    if (TOppilas* o = Ryhma->GetOppilas(i)) LisaaValinta(o, Ryhma->Kurssi(), kurssi, Ryhma);
}

void TRyhKone::LisaaKurssinValinnat(TKurssi* Kurssi) {
  if (!Kurssi) return;
  auto* tieto = const_cast<TRyhKoneKurssi*>(FHakemisto->Kurssi(Kurssi));
  if (tieto->Luettu) return;
  tieto->Luettu = true;
  // A chooser who is already a member of a group of the course holds that
  // group, also when the group's chain comes later in the tray order or lies
  // in no tray: otherwise its own group overlaps it and it would be proposed
  // a second group of the course.
  std::unordered_map<const TVakriBaseClass*, TRyhma*> jasenet;
  for (int r = 0; r < Kurssi->Ryhmat()->Count(); ++r) {
    auto* g = VakriOlioAs<TRyhma>(Kurssi->Ryhmat(), r);
    const int32_t n = g->OppCount(false);
    for (int32_t i = 0; i < n; ++i)
      if (TOppilas* o = g->GetOppilas(i)) jasenet.emplace(o, g);
  }
  const TSafeTList* l = Kurssi->Valinnat();
  for (int i = 0; i < l->Count(); ++i)
    if (auto* o = dynamic_cast<TOppilas*>(VakriOlio(l->Items(i)))) {
      const auto j = jasenet.find(o);
      LisaaValinta(o, Kurssi, tieto, j != jasenet.end() ? j->second : nullptr);
    }
}

void TRyhKone::LisaaValinta(TOppilas* Oppilas, TKurssi* Kurssi, TRyhma* Ryhma) {
  LisaaValinta(Oppilas, Kurssi, FHakemisto->Kurssi(Kurssi), Ryhma);
}

void TRyhKone::LisaaValinta(TOppilas* Oppilas, TKurssi* Kurssi, const TRyhKoneKurssi* Tieto, TRyhma* Ryhma) {
  // The student's entry in the index carries its engine student: one
  // look-up for both (object indices are unique within a school).
  TRyhKoneJasenyydet* j = FHakemisto->Jasenyydet(Oppilas);
  TKoneOppilas*& ko = j->KoneOppilas;
  if (!ko) {
    ko = new TKoneOppilas();
    ko->SetOppilas(Oppilas);
    ko->SetRyhKone(this);
    ko->FJasenyydet = j;
    FOppilaatIdxSorted->Add(ko);
  }
  HuomioiVaikeus(ko->LisaaKurssi(Kurssi, Tieto, Ryhma));
}

void TRyhKone::JarjestaOppilaat() {
  std::vector<TKoneOppilas*> l;
  l.reserve(static_cast<size_t>(FOppilaatIdxSorted->Count()));
  for (int i = 0; i < FOppilaatIdxSorted->Count(); ++i) {
    auto* o = static_cast<TKoneOppilas*>(FOppilaatIdxSorted->Items(i));
    o->LaskeVaikeusSumma();
    l.push_back(o);
  }
  if (FNimiJarjestys) {
    // Each name once, not once per comparison.
    std::vector<std::pair<QString, TKoneOppilas*>> nimet;
    nimet.reserve(l.size());
    for (TKoneOppilas* o : l) nimet.emplace_back(o->Oppilas()->LongCaption(), o);
    std::stable_sort(nimet.begin(), nimet.end(),
                     [](const auto& a, const auto& b) { return CompareSortKeyFi(a.first, b.first) < 0; });
    for (size_t i = 0; i < l.size(); ++i) l[i] = nimet[i].second;
  } else {
    std::vector<std::pair<int32_t, TKoneOppilas*>> v;
    v.reserve(l.size());
    for (TKoneOppilas* o : l) v.emplace_back(o->Vaikeus(), o);
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < l.size(); ++i) l[i] = v[i].second;
  }
  FOppilaat->Clear();
  FTyoJono.clear();
  for (TKoneOppilas* o : l) {
    FOppilaat->Add(o);
    if (o->FAvoimia > 0) FTyoJono.push_back(o);
  }
}

void TRyhKone::Optimoi() {
  int32_t sijoitettu = 0;
  do {
    int32_t kynnys = FMinVaikeus;
    FMinVaikeus = FMaxVaikeus;
    sijoitettu = SijoitaRyhmiin(kynnys);
    if (sijoitettu == 0 && FMinVaikeus == FMaxVaikeus) {
      // A last try at the highest score known.
      JarjestaOppilaat();
      kynnys = FMinVaikeus;
      FMinVaikeus = FMaxVaikeus;
      sijoitettu = SijoitaRyhmiin(kynnys);
    }
    JarjestaOppilaat();
  } while (sijoitettu > 0 || FMinVaikeus != FMaxVaikeus);
}

int32_t TRyhKone::SijoitaRyhmiin(int32_t SijVaikeus) {
  int32_t lkm = 0;
  // The students in working order that still have an unplaced course.
  for (TKoneOppilas* o : FTyoJono) {
    if (o->FAvoimia == 0) continue;
    for (size_t i = 0; i < o->FKurssiTilat.size(); ++i) {
      const TRyhKoneKurssinTila& t = o->FKurssiTilat[i];
      if (t.Ryhma || t.Vaikeus > SijVaikeus) continue;
      TRyhKoneRyhma* tieto = nullptr;
      const int32_t vaikeus = o->Arvioi(i, tieto);
      if (!tieto) continue;
      if (tieto->Lukittu || vaikeus > SijVaikeus ||
          (FHuomioiRyhmaKoot && tieto->MaxOppLkm != 0 && tieto->OppCount() >= tieto->MaxOppLkm))
        continue;
      TRyhma* g = tieto->Ryhma;
      tieto->Hallussa = true;
      if (!tieto->Ehdotettu) {
        tieto->Ehdotettu = true;
        FKaikkiRyhmat->Add(VakriItem(g));
      }
      g->SpekulointiResurssit()->Add(VakriItem(o->Oppilas()));
      ++tieto->OppLkm;
      FHakemisto->LisaaSpekulointi(*tieto, o->Oppilas());
      o->FVersio = ++FVersioLaskuri;
      for (TRyhKoneKurssi* k : tieto->Kurssit) k->Versio = ++FVersioLaskuri;
      o->AsetaKurssi(i, g, 0);
      ++lkm;
      PaivitaVaikeudet(o);
      break;
    }
  }
  return lkm;
}

void TRyhKone::PaivitaVaikeudet(TKoneOppilas* Oppilas) {
  for (size_t i = 0; i < Oppilas->FKurssiTilat.size(); ++i) {
    if (Oppilas->FKurssiTilat[i].Ryhma) continue;
    TRyhKoneRyhma* tieto = nullptr;
    const int32_t vaikeus = Oppilas->Arvioi(i, tieto);
    if (!tieto) continue;
    Oppilas->AsetaKurssi(i, nullptr, vaikeus);
    HuomioiVaikeus(vaikeus);
  }
}

void TRyhKone::RaportoiTuplat() {
  FNimiJarjestys = true;
  JarjestaOppilaat();
  FNimiJarjestys = false;
  // The tray chains and their keys are the same for every student.
  FRaportinKetjut.clear();
  for (TPalkki* b : TarjotinKetjut()) {
    const TMurtoLuku v = b->TarjotinVvt(false);
    const QString jakso = b->Jakso() ? b->Jakso()->Caption() : QStringLiteral("-");
    const QString tarjotin = b->Tarjotin() ? b->Tarjotin()->Caption() : QString();
    TRyhKoneKetju* k = FHakemisto->Ketju(b);
    if (k->RaporttiNro >= 0) continue;
    k->RaporttiNro = static_cast<int32_t>(FRaportinKetjut.size());
    FRaportinKetjut.push_back({k, TKoneTuplat::Avain(tarjotin, b->JohtoNumero(), jakso, v, QString())});
  }
  for (int s = 0; s < FOppilaat->Count(); ++s) {
    auto* o = static_cast<TKoneOppilas*>(FOppilaat->Items(s));
    for (size_t i = 0; i < o->FKurssiTilat.size(); ++i) {
      if (o->FKurssiTilat[i].Ryhma) continue;
      TRyhKoneRyhma* tieto = nullptr;
      o->ValitseRyhma(o->FKurssiTilat[i].Tieto, tieto, true);
    }
    EtsiTuplaRyhmat(o);
    KirjoitaTuplat(o);
  }
  FViestit->Sort();
}

void TRyhKone::EtsiTuplaRyhmat(TKoneOppilas* Oppilas) {
  if (!Oppilas->FJasenyydet) Oppilas->FJasenyydet = FHakemisto->Jasenyydet(Oppilas->Oppilas());
  // The student's groups in the tray chains, chain by chain in tray-bar
  // order and in chain order within one.
  std::vector<const TRyhKoneJasenyys*>& l = FRaapJasenyydet;
  l.clear();
  for (const TRyhKoneJasenyys& j : Oppilas->FJasenyydet->Lista)
    if (j.Ketju->RaporttiNro >= 0) l.push_back(&j);
  std::sort(l.begin(), l.end(), [](const TRyhKoneJasenyys* a, const TRyhKoneJasenyys* b) {
    if (a->Ketju->RaporttiNro != b->Ketju->RaporttiNro) return a->Ketju->RaporttiNro < b->Ketju->RaporttiNro;
    return a->Kohta < b->Kohta;
  });
  for (const TRyhKoneJasenyys* j : l)
    Oppilas->FTuplat->LisaaAvaimella(FRaportinKetjut[static_cast<size_t>(j->Ketju->RaporttiNro)].Avain, QString(),
                                     j->Ryhma);
}

void TRyhKone::KirjoitaTuplat(TKoneOppilas* Oppilas) {
  const TKoneTuplat* t = Oppilas->TuplaRyhmat();
  QString nimi;
  for (int32_t i = 0; i < t->Count(); ++i) {
    const QString rivi = t->Get(i);
    if (rivi.isEmpty()) continue;
    if (nimi.isEmpty()) nimi = Oppilas->Oppilas()->LongCaption();
    FViestit->Add(QStringLiteral("\"Tupla\";\"") + nimi + QStringLiteral("\";") + rivi);
  }
}

bool TRyhKone::SaveValinnat(TSafeTList* Palkit) {
  TSafeTList* lista = Palkit ? Palkit : FKaikkiRyhmat.get();
  TVakriClientTalk* talk = VakriTalk();
  if (!talk || !FKoulu) {
    TLog::Warning(QStringLiteral("TRyhKone.SaveValinnat"), QStringLiteral("Ei yhteyttä palvelimeen"));
    return false;
  }
  bool ok = true;
  VakriSetSilentMode(true);
  try {
    for (int i = 0; i < lista->Count(); ++i) {
      TVakriBaseClass* olio = VakriOlio(lista->Items(i));
      TRyhma* g = nullptr;
      if (auto* p = dynamic_cast<TPalkki*>(olio))
        g = p->Ryhma();
      else
        g = dynamic_cast<TRyhma*>(olio);
      if (!g || g->IsOpintojaksoTarjottimessa()) continue;
      const uint8_t optiot = i < lista->Count() - 1 ? 4 : 0;
      if (!talk->AddRyhmaValintoja(FKoulu->KouluId(), OlioIdx(g), OlioListaIdxBuf(g->SpekulointiResurssit()), optiot)) {
        ok = false;
        TLog::Warning(QStringLiteral("TRyhKone.SaveValinnat"), g->Caption());
      }
      VakriUpdateNow();
    }
  } catch (...) {
    VakriSetSilentMode(false);
    throw;
  }
  VakriSetSilentMode(false);
  return ok;
}
