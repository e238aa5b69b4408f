// The group-row, tray-group and student info panels.
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "platform/Format.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriInfoPaneelit.h"
#include "vakri/views/VakriVarit.h"

namespace {

// No colour, grey when the group is full, red when it is over its size.
TColor TayttoVari(const TPalkki* p) {
  // The test for an oversized group comes first, so a group that passes both tests is red, not
  // grey. A bar without a group gets 0, which means no colour.
  const TRyhma* g = p->Ryhma();
  if (!g) return 0;
  if (g->Liikaa(true)) return clRed;
  if (g->Taynna(true)) return clGray;
  return 0;
}

// 12 students with 3 speculations give "12 (3)", and with none plain "12".
QString SpekuloinnitTeksti(int Lkm, int Spekuloinnit) {
  QString t = QStringLiteral("%1").arg(Lkm);
  if (Spekuloinnit > 0) t = QStringLiteral("%1 (%2)").arg(t).arg(Spekuloinnit);
  return t;
}

// A missing group and a group without a speculation list both count as 0, so callers need not test
// for either.
int Spekulointeja(const TRyhma* g) {
  return g && g->SpekulointiResurssit() ? g->SpekulointiResurssit()->Count() : 0;
}

// The labels of the first rows shared by the two chain panels.
void PalkkiOtsikot(TCustomInfoPanel& p) {
  p.AddCell(0, 0, LocText(3736, QStringLiteral("Palkki:")));
  p.AddCell(1, 0, LocText(3735, QStringLiteral("Ryhmäkoot:")));
  p.AddCell(2, 0, LocText(3734, QStringLiteral("Opettajat:")));
  p.AddCell(3, 0, LocText(3733, QStringLiteral("Opetustilat:")));
  p.AddCell(4, 0, LocText(3732, QStringLiteral("Luokat:")), true);
}

}  // namespace

// ===========================================================================
// TRyhInfoPanel
// ===========================================================================

TRyhInfoPanel::TRyhInfoPanel() { SetColHeader(true); }

// The object is created only when no more derived class has passed one in, so Kloonattava must be
// a TRyhInfoPanel for the cast to hold. The chain is shared with the copy, not duplicated, and has
// to live as long as either panel may be filled.
TCustomInfoPanel* TRyhInfoPanel::Kloonaa(TCustomInfoPanel* Kloonattava) {
  auto* k = static_cast<TRyhInfoPanel*>(TCustomInfoPanel::Kloonaa(Kloonattava ? Kloonattava : new TRyhInfoPanel()));
  k->FKetju = FKetju;
  k->FJakso = FJakso;
  k->FMoodi = FMoodi;
  return k;
}

// Column 0 holds the labels and the bar at index i goes to column i + 1. The rows for classes and
// duration describe the whole chain, so they are written once, in column 1.
void TRyhInfoPanel::FillData() {
  TCustomInfoPanel::FillData();
  if (!FKetju || !FKetju->PalkkiPalat()) return;
  // Bars from this index on get a striped column. With o = 2 and five bars, columns 3 to 5 are
  // striped; a chain of another school shows only its first two bars and so has no stripes.
  const int o = FKetju->JarjLkm();
  // Stripes are added bar by bar below, so those of the previous chain must go first.
  ClearRaitaCols();
  PalkkiOtsikot(*this);
  AddCell(5, 0, LocText(3554, QStringLiteral("Sijoittamatta")) + QLatin1Char(':'));
  const int n = FKetju->IsToisenKoulunKetju() ? o : FKetju->PalkkiPalat()->Count();
  // The second bound is needed because n may come from JarjLkm, which is not taken from the list
  // being indexed.
  for (int i = 0; i < n && i < FKetju->PalkkiPalat()->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(FKetju->PalkkiPalat(), i);
    AddCell(0, i + 1, p->SingleCaption());
    QString koko;
    if (!p->Ryhma()) {
      // Without a group there is no group size to ask for, so the students are counted from the
      // bar's own resources.
      koko = QString::number(p->ResurssitCount(vakrityyppi::Oppilas, nullptr));
    } else {
      koko = SpekuloinnitTeksti(p->SingleManualOppCount(true, true), Spekulointeja(p->Ryhma()));
    }
    AddCell(1, i + 1, koko, false, TayttoVari(p));
    AddCell(2, i + 1, p->SingleResLyhCaption(vakrityyppi::Opettaja, QStringLiteral(", ")));
    AddCell(3, i + 1, p->SingleResLyhCaption(vakrityyppi::Huone, QStringLiteral(", ")));
    if (i >= o) AddRaitaCol(i + 1);
  }
  AddCell(4, 1, FKetju->CachedLkCaption(), true);
  const TMurtoLuku k = FKetju->Kesto(FJakso, FMoodi, true, false);
  QString kesto = MurtoToStr(k);
  // The hour unit is added only when no period is set and the chain is contact teaching; otherwise
  // the number stands alone.
  if (!FJakso && FKetju->IsLahiOpetus()) kesto += LocText(108, QStringLiteral(" h"));
  const TColor v = MurtoIsNegative(k) ? clRed : (MurtoIsZero(k) ? clGray : TColor(0));
  AddCell(5, 1, kesto, true, v);
}

// ===========================================================================
// TTarjotinRyhInfoPanel
// ===========================================================================

TTarjotinRyhInfoPanel::TTarjotinRyhInfoPanel() { SetColHeader(true); }

// The list of other bars is passed on as a pointer, so both panels refer to the same list and
// neither frees it.
TCustomInfoPanel* TTarjotinRyhInfoPanel::Kloonaa(TCustomInfoPanel* Kloonattava) {
  auto* k = static_cast<TTarjotinRyhInfoPanel*>(
      TCustomInfoPanel::Kloonaa(Kloonattava ? Kloonattava : new TTarjotinRyhInfoPanel()));
  k->FOrigPalkki = FOrigPalkki;
  k->FMuutPalkit = FMuutPalkit;
  return k;
}

// Walks the chain from its first bar, whichever bar was set, and gives each bar the next column.
// Without a bar the method adds no cells.
void TTarjotinRyhInfoPanel::FillData() {
  TCustomInfoPanel::FillData();
  if (!FOrigPalkki) return;
  PalkkiOtsikot(*this);
  AddCell(5, 0, LocText(3731, QStringLiteral("Tuntimäärä:")), true);
  AddCell(6, 0, LocText(3709, QStringLiteral("Opiskelijoita:")));
  int oppilaita = 0, spekulointeja = 0, c = 0;
  for (TPalkki* p = FOrigPalkki->FirstPalkki(); p; p = p->KetjuNext) {
    ++c;
    AddCell(0, c, p->SingleCaption());
    // A bar without a group adds no students.
    const int lkm = p->Ryhma() ? p->Ryhma()->OppCount(true) : 0;
    const int spek = Spekulointeja(p->Ryhma());
    oppilaita += lkm;
    spekulointeja += spek;
    // A bar without a group leaves its size cell empty instead of showing 0.
    AddCell(1, c, p->Ryhma() ? SpekuloinnitTeksti(lkm, spek) : QString(), false, TayttoVari(p));
    AddCell(2, c, p->SingleResLyhCaption(vakrityyppi::Opettaja, QStringLiteral(", ")));
    AddCell(3, c, p->SingleResLyhCaption(vakrityyppi::Huone, QStringLiteral(", ")));
  }
  AddCell(4, 1, FOrigPalkki->LkCaption(false, QStringLiteral("/")), true);
  TMurtoLuku h = FOrigPalkki->TarjotinVvt(false);
  // The hours are scaled by the school's factor only when the bar lies in a period; outside one,
  // the plain amount is shown.
  if (FOrigPalkki->Jakso() && FKoulu) h = MurtoMul(h, FKoulu->JaksotusKerroin());
  AddCell(5, 1, MurtoToStr(h), true);
  // The total adds up the bars: groups of 20 and 15 with one speculation between them give "35
  // (1)".
  AddCell(6, 1, SpekuloinnitTeksti(oppilaita, spekulointeja), true);
}

// ===========================================================================
// TOppInfoPanel
// ===========================================================================

TOppInfoPanel::TOppInfoPanel() { SetColHeader(true); }

// The student is carried over as an index, not a pointer, so the copy makes its own lookup each
// time it is filled.
TCustomInfoPanel* TOppInfoPanel::Kloonaa(TCustomInfoPanel* Kloonattava) {
  auto* k = static_cast<TOppInfoPanel*>(TCustomInfoPanel::Kloonaa(Kloonattava ? Kloonattava : new TOppInfoPanel()));
  k->FOppilasIdx = FOppilasIdx;
  k->FKetju = FKetju;
  return k;
}

// Index 0 means that no student is chosen. The result is null also when the school no longer finds
// the index, so callers must test it.
TOppilas* TOppInfoPanel::Oppilas() const {
  if (!FKoulu || FOppilasIdx == 0) return nullptr;
  return dynamic_cast<TOppilas*>(FKoulu->FindOlio(FOppilasIdx, vakrityyppi::Oppilas));
}

void TOppInfoPanel::SetOppilas(TOppilas* Value) { FOppilasIdx = OlioIdx(Value); }

void TOppInfoPanel::FillData() {
  TCustomInfoPanel::FillData();
  TOppilas* opp = Oppilas();
  if (!opp) return;
  const double tunnit = opp->VvtYhteensa();
  // The returned list belongs to the caller, hence the unique_ptr. A null list counts as no
  // choices.
  std::unique_ptr<TSafeTList> ryhmat(opp->OppilaanRyhmat());
  const int g = ryhmat ? ryhmat->Count() : 0;
  const QString luokka = opp->MainRyhma() ? opp->LkLongCaption() : QString();

  QString opiskelee;
  // Counts the chain's groups the student is placed in; the colour of the cell is chosen from it
  // further down.
  int f = 0;
  if (FKetju && FKetju->PalkkiPalat()) {
    TVakriBaseClass* ketjunOpp = opp;
    // A chain of another school refers to that school's own student objects, so the counterpart is
    // looked up by identifier. If there is none, the cell stays empty.
    if (FKetju->IsToisenKoulunKetju()) {
      TPalkki* o = FKetju->OrigPalkki();
      TVakriKoulu* k = o ? o->Koulu() : nullptr;
      ketjunOpp = k ? k->FindResurssi(opp->Tunnistus(), vakrityyppi::Oppilas) : nullptr;
    }
    TPalkki* b = FKetju->OrigPalkki();
    if (ketjunOpp && b) {
      if (b->IsVaraus()) {
        if (b->ResurssiExists(ketjunOpp, false, thVakriUser)) LisaaErottimella(opiskelee, b->Caption(), QStringLiteral("/"));
      } else {
        // A student may be in several groups of one chain; the index runs until the first null.
        for (int i = 0;; ++i) {
          TRyhma* r = b->OppilaanRyhma(ketjunOpp, i, thVakriUser);
          if (!r) break;
          LisaaErottimella(opiskelee, r->Caption(), QStringLiteral("/"));
          ++f;
        }
        // With no placement, the courses of the chain that the student has chosen are listed
        // instead. f stays 0, so the colour still tells them apart from placements.
        if (f == 0)
          for (TPalkki* p = b->FirstPalkki(); p; p = p->KetjuNext) {
            TRyhma* r = p->Ryhma();
            TKurssi* ku = r ? r->Kurssi() : nullptr;
            if (ku && ku->Valinnat() && ku->Valinnat()->IndexOf(VakriItem(ketjunOpp)) >= 0)
              LisaaErottimella(opiskelee, ku->Caption(), QStringLiteral("/"));
          }
      }
    }
  }
  // The starting colour is the one for double placement. Two groups keep it in an ordinary tray
  // but get the normal selection colour where the bar is in a study-unit tray; no group gives the
  // unplaced colour.
  TColor vari = VakriVarit().clRyhTuplaValinta;
  const bool opintojakso = FKetju && FKetju->OrigPalkki() && FKetju->OrigPalkki()->IsOpintojaksoTarjottimessa(true);
  if (f == 1 || (f > 1 && opintojakso))
    vari = VakriVarit().clRyhValinta;
  else if (f == 0)
    vari = VakriVarit().clRyhSijoittamatonValinta;
  // ColorToRGB comes first so that a system colour is turned into real colour channels before
  // scaling.
  vari = SkaalaaVari(ColorToRGB(vari), 93);

  AddCell(0, 0, LocText(3730, QStringLiteral("Opiskelija:")));
  // Both texts go into one arg call, so a percent sign in the class name is not taken for a
  // placeholder.
  AddCell(0, 1, QStringLiteral("%1 %2").arg(luokka, opp->Caption()));
  AddCell(1, 0, LocText(3729, QStringLiteral("Opiskelee:")));
  AddCell(1, 1, opiskelee, false, vari);
  AddCell(2, 0, LocText(3728, QStringLiteral("Valintoja:")));
  AddCell(2, 1, QString::number(g));
  AddCell(3, 0, LocText(3731, QStringLiteral("Tuntimäärä:")));
  AddCell(3, 1, FloatToStr(RoundToDecimals(tunnit, 2)));
}
