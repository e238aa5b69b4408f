/*
 * Lists bars in two kinds of grid: the bars of a group or other-work item with editing commands,
 * and a plainer list with student counts. Each popup handler sets the menu items from the
 * selection and the highlighted row, while the click handlers check the selection again and pass
 * the work on to VakriPalvelut(). The column builders empty the grid first and then add columns in
 * display order, some of them only when the school's settings show them. The column classes at the
 * end mostly read the head of a bar's chain, so that linked bars show the same value.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlNaytaPalkit.h"

#include <climits>
#include <cmath>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/murto.h"
#include "platform/Menus.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPalkit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTALajit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/views/VakriTarkistukset.h"
#include "vakri/views/VakriVarit.h"
#include "vakri/views/VakriPalvelut.h"

namespace {

// Null and objects that are not bars both give null, so a selected or highlighted row can be
// passed in without a check.
TPalkki* KetjunEka(TObject* Olio) {
  auto* p = dynamic_cast<TPalkki*>(Olio);
  return p ? p->FirstPalkki() : nullptr;
}

// The catalogue columns take their stored place, the fixed ones follow
// every one of them.
constexpr int PalkkiPaikkaViimein = INT_MAX;

}  // namespace


// ===========================================================================
// The base of the bar display grids
// ===========================================================================

TNaytaCustomPalkitTiedotCtrl::TNaytaCustomPalkitTiedotCtrl(TComponent* AOwner) : TNaytaTiedotCtrl(AOwner) {
  // While this is true the properties command stays enabled for differing bars even in the
  // identical-only mode, and AvaaOminaisuudet asks about them instead; false greys the command
  // out.
  FHuomautaIfNotIdentical = true;
  OnGetJarjKohde = nullptr;
}

void TNaytaCustomPalkitTiedotCtrl::LisaaOminaisuudetMenu() {
  // The menu pointer doubles as the built mark, so a second call adds neither a second separator
  // nor a second item.
  if (FOminaisuudetMenu) return;
  UusiViiva();
  FOminaisuudetMenu = UusiMenu(LocText(59, QStringLiteral("Ominaisuudet...")),
                               [this](TObject* S) { AvaaOminaisuudet(S); });
  // The editor event and the menu item share one handler, which tells them apart by whether the
  // sender is a TMenuItem.
  OnOpenEditor = [this](TObject* S) { AvaaOminaisuudet(S); };
}

void TNaytaCustomPalkitTiedotCtrl::SetSingle(bool Value) {
  FSingle = Value;
  // Reaches just the columns that exist at the time of the call; those that are not
  // TPalkinInfoSarake are passed over.
  for (int i = 0; i < SarakeCount(); ++i)
    if (auto* s = dynamic_cast<TPalkinInfoSarake*>(Sarake(i))) s->SetSingle(Value);
}

TPalkki* TNaytaCustomPalkitTiedotCtrl::AvattavaPalkki() {
  // A single selected row decides even when the highlight is on another one. With nothing selected
  // the highlighted row is used, as it is for several.
  if (ValitutOliot()->Count() == 1) return KetjunEka(static_cast<TObject*>(ValitutOliot()->Items(0)));
  // Several selected: the highlighted row's bar opens them all together.
  return KetjunEka(KorostettuOlio());
}

void TNaytaCustomPalkitTiedotCtrl::MenuPopup(TObject* Sender) {
  TNaytaTiedotCtrl::MenuPopup(Sender);
  if (!FOminaisuudetMenu) return;
  // False only when all three fail: no asking, mass edits limited to identical bars, and a
  // selection that differs. IdenticalValinnat comes last so that it runs only when its answer
  // matters.
  const bool identtiset =
      FHuomautaIfNotIdentical || !VainIdenttisetMassana() || IdenticalValinnat();
  FOminaisuudetMenu->SetEnabled(VakriOikeus(13) && identtiset && AvattavaPalkki() != nullptr);
}

void TNaytaCustomPalkitTiedotCtrl::AvaaOminaisuudet(TObject* Sender) {
  TSafeTList lista;
  // The selection is changed further down and valitut is then read again, so the code counts on
  // this being the grid's live list and not a copy.
  TSafeTList* valitut = ValitutOliot();
  if (valitut->Count() < 2) {
    // From the menu the highlighted row replaces the selection, even if one other row was
    // selected. From the editor event it is taken only when nothing is selected and ValintaCtrl()
    // is false.
    const bool valikosta = dynamic_cast<TMenuItem*>(Sender) != nullptr;
    TObject* k = KorostettuOlio();
    if (valikosta && k) {
      TSafeTList yksi;
      yksi.Add(k);
      SetValitutOliot(&yksi);
    } else if (!valikosta && valitut->Count() == 0 && !ValintaCtrl() && k) {
      SetSelectedOlio(k);
    }
    if (valitut->Count() > 0) lista.Add(valitut->Items(0));
  } else {
    // With five bars selected of which three are identical, samat differs from the selection and
    // the question is asked. The mode is read again afterwards because the answer may change it:
    // still on, the selection shrinks to the three; off, all five are opened.
    if (VainIdenttisetMassana()) {
      TSafeTList samat;
      IdenticalValinnat(&samat);
      if (!samat.SameList(*valitut)) {
        KysyMassamuokkausTapa(FHuomautaIfNotIdentical);
        if (VainIdenttisetMassana()) SetValitutOliot(&samat);
      }
    }
    for (int i = 0; i < valitut->Count(); ++i) lista.Add(valitut->Items(i));
  }
  // Ordering target: the owner's, the grid's group, the open editor's.
  TObject* jarjKohde = nullptr;
  // An owner's handler has the last word: if it returns null, the group and the open editor are
  // not tried.
  if (OnGetJarjKohde)
    jarjKohde = OnGetJarjKohde(this);
  else if (auto* r = dynamic_cast<TRyhma*>(SelectedAliOlio()))
    jarjKohde = r;
  else
    jarjKohde = VakriPalvelut().EditorinJarjKohde();
  // Stays 0 unless a group is selected in the grid. The first listed bar is then the active one,
  // but a virtual placement is first swapped for the bar that EtsittavaPalkki finds for the group,
  // and finding none also leaves 0.
  uint32_t aktiivinen = 0;
  if (lista.Count() > 0) {
    if (auto* r = dynamic_cast<TRyhma*>(SelectedAliOlio())) {
      auto* p = dynamic_cast<TPalkki*>(static_cast<TObject*>(lista.Items(0)));
      if (p && p->IsVirtSijoitus()) p = p->EtsittavaPalkki(r, 0);
      if (p) aktiivinen = p->Idx();
    }
  }
  // lista is a local, so the pointer is valid only until this call returns.
  VakriPalvelut().AvaaPalkkiEditori(Koulu(), &lista, this, aktiivinen, nullptr, jarjKohde);
}

// ===========================================================================
// The bars of a group or an other-work item
// ===========================================================================

TNaytaRyhmanPalkitTiedotCtrl::TNaytaRyhmanPalkitTiedotCtrl(TComponent* AOwner)
    : TNaytaCustomPalkitTiedotCtrl(AOwner) {
  // Called from a constructor, this runs this class's CreateMenus even when a subclass overrides
  // it.
  CreateMenus();
  SetSummaRiviMode(srmRiviLkm);
  FIsMuutaTyota = false;
  SetSelkarHakuEnabled(false);
}

void TNaytaRyhmanPalkitTiedotCtrl::CreateMenus() {
  if (FYhdistaMenu) return;
  TNaytaTiedotCtrl::CreateMenus();
  LuoNaytaMenut();
  FYhdistaMenu = UusiMenu(LocText(3419, QStringLiteral("Yhdistä")), [this](TObject* S) { YhdistaClick(S); });
  UusiViiva();
  FIrrotaTuntejaMenu = UusiMenu(LocText(193, QStringLiteral("Irrota tunteja...")),
                                [this](TObject* S) { IrrotaTuntejaClick(S); });
  FMuutaKestoa = UusiMenu(LocText(3418, QStringLiteral("Muuta tuntimäärää...")),
                          [this](TObject* S) { MuutaKestoaClick(S); });
  FPoistaNegative = UusiMenu(LocText(3273, QStringLiteral("Poista jaksottamattomat tunnit")),
                             [this](TObject* S) { PoistaNegativeClick(S); });
  LisaaOminaisuudetMenu();
}

TPalkki* TNaytaRyhmanPalkitTiedotCtrl::ValittuPalkki() {
  // Null stands for none selected, several selected and a row that is not a bar alike, so the
  // click handlers need one test only.
  return ValitutOliot()->Count() == 1 ? KetjunEka(static_cast<TObject*>(ValitutOliot()->Items(0))) : nullptr;
}

TPalkki* TNaytaRyhmanPalkitTiedotCtrl::KorostettuPalkki() { return KetjunEka(KorostettuOlio()); }

void TNaytaRyhmanPalkitTiedotCtrl::MenuPopup(TObject* Sender) {
  TNaytaCustomPalkitTiedotCtrl::MenuPopup(Sender);
  if (!FYhdistaMenu) return;
  TPalkki* s = ValittuPalkki();
  TPalkki* h = KorostettuPalkki();
  const bool r = VakriOikeus(18);
  const bool yksi = ValitutOliot()->Count() == 1 && s;
  // yksi must come before the uses of s, since it is what proves that s is not null.
  FIrrotaTuntejaMenu->SetEnabled(r && yksi && !s->IsTarjottimessa() && MurtoIsPositive(s->Vvt()) &&
                                 !s->IsSijoitus());
  // Only a zero amount is refused here; a negative one can be changed, although hours cannot be
  // detached from it above.
  FMuutaKestoa->SetEnabled(r && yksi && !MurtoIsZero(s->Vvt()) && !s->IsSijoitus());
  // Merging needs two different chains in the same period, one selected and one highlighted. Two
  // bars without a period also match, as both pointers are null.
  FYhdistaMenu->SetEnabled(r && yksi && h && h != s && h->Jakso() == s->Jakso() && !h->IsSijoitus() &&
                           !s->IsSijoitus());
  if (AvaaSijMenu())
    AvaaSijMenu()->SetEnabled(yksi && s->IsSijoitus() && (VakriOikeus(2) || VakriOikeus(244)));
  // An empty selection leaves this true, which is why the enabling below also asks for a selected
  // or highlighted bar.
  bool ilmanJaksoa = true;
  for (int i = 0; i < ValitutOliot()->Count() && ilmanJaksoa; ++i)
    if (auto* p = dynamic_cast<TPalkki*>(static_cast<TObject*>(ValitutOliot()->Items(i))))
      ilmanJaksoa = p->Jakso() == nullptr;
  FPoistaNegative->SetEnabled(r && ilmanJaksoa && (s || h));
}

void TNaytaRyhmanPalkitTiedotCtrl::YhdistaClick(TObject*) {
  if (ValitutOliot()->Count() != 1 || !KorostettuOlio()) return;
  TPalkki* s = ValittuPalkki();
  TPalkki* h = KorostettuPalkki();
  // Both are chain heads, so two different rows of one chain end up equal here and are not merged
  // with themselves.
  if (!s || !h || s == h) return;
  VakriPalvelut().YhdistaRyhmat(Koulu(), h, s, true, true);
}

void TNaytaRyhmanPalkitTiedotCtrl::IrrotaTuntejaClick(TObject*) {
  TPalkki* s = ValittuPalkki();
  if (!s) return;
  // The service takes a list, so the single chain head is wrapped in one; the period passed along
  // is that bar's own.
  TSafeTList l;
  l.Add(VakriItem(s));
  VakriPalvelut().IrrotaTunteja(Koulu(), &l, s->Jakso(), SelectedJJarj(), KestoMode());
}

void TNaytaRyhmanPalkitTiedotCtrl::MuutaKestoaClick(TObject*) {
  TPalkki* s = ValittuPalkki();
  if (!s) return;
  TSafeTList l;
  l.Add(VakriItem(s));
  VakriPalvelut().MuutaRyhmanKesto(Koulu(), &l, s->Jakso(), SelectedJJarj(), KestoMode());
}

void TNaytaRyhmanPalkitTiedotCtrl::PoistaNegativeClick(TObject*) {
  TSafeTList l;
  // Picks out the bars itself instead of trusting the menu state: of four selected bars with one
  // in a period, three are passed on. The selected bars go in as they are, not as chain heads.
  for (int i = 0; i < ValitutOliot()->Count(); ++i)
    if (auto* p = dynamic_cast<TPalkki*>(static_cast<TObject*>(ValitutOliot()->Items(i))); p && !p->Jakso())
      l.Add(VakriItem(p));
  if (l.Count() == 0) return;
  VakriPalvelut().PoistaJaksottamattomat(Koulu(), &l);
}

TRyhSarake* TNaytaRyhmanPalkitTiedotCtrl::LisaaPalkkiSarake(TRyhSarake* Sarake, int Nro, const QString& Caption,
                                                            int Oletus, bool ByPaikka) {
  // Takes ownership at once, so a column that the settings hide is deleted on the early return.
  // The caller then gets null and must not use the result unchecked.
  std::unique_ptr<TRyhSarake> s(Sarake);
  int32_t koko = 0, paikka = 100;
  if (!Koulu() || !Koulu()->GetSarInfo(Nro, koko, paikka)) return nullptr;
  // Looked up under the editable grid's number, but never stored as it.
  s->SetPaikkaNro(ByPaikka ? paikka : 0);
  s->SetAllowSelect(true);
  // A stored width of zero or less falls back to Oletus: with Oletus 50, a koko of 0 gives 50 to
  // the scaling and a koko of 80 gives 80.
  return AddSarake(s.release(), Caption, ScaleSarakeWidth(koko > 0 ? koko : Oletus, Oletus, 0));
}

TRyhSarake* TNaytaRyhmanPalkitTiedotCtrl::LisaaLoppuun(TRyhSarake* Sarake, const QString& Caption, int Leveys,
                                                      bool Skaalaa) {
  // Columns added here share one place number, so their order among themselves is the order of the
  // calls. Skaalaa is false for a width the caller has already scaled, which keeps it from being
  // scaled twice.
  Sarake->SetPaikkaNro(PalkkiPaikkaViimein);
  Sarake->SetAllowSelect(true);
  return AddSarake(Sarake, Caption, Skaalaa ? ScaleSarakeWidth(Leveys, Leveys, 0) : Leveys);
}

void TNaytaRyhmanPalkitTiedotCtrl::CreateNaytaSarakkeet() {
  TNaytaTiedotCtrl::CreateNaytaSarakkeet();
  SetSortSarake(nullptr);
  SetNimiSarake(nullptr);
  if (!Koulu()) return;
  auto resurssi = [](uint8_t Tyyppi) {
    auto* r = new TPalkinResurssiSarake;
    r->SetOlioTyyppi(Tyyppi);
    return r;
  };
  // The workload column is looked up under a different number for each kind of bar; the branch
  // picks it here and the lookup comes further down.
  int tyomaaraNro = 726;
  if (!FIsMuutaTyota) {
    auto* nimi = new TPalkkiCaptionSarake;
    nimi->SetNaytaJohtoNumero(true);
    // Without ByPaikka the name column gets place 0 whatever place is stored. If the settings hide
    // it, the grid is left with no name column.
    SetNimiSarake(LisaaPalkkiSarake(nimi, 700, LocText(42, QStringLiteral("Ryhmä")), 50, false));
    LisaaPalkkiSarake(resurssi(2), 705, LocText(8, QStringLiteral("Opettaja")), 50, true);
    LisaaPalkkiSarake(resurssi(3), 706, LocText(127, QStringLiteral("Opetustila")), 50, true);
    LisaaPalkkiSarake(resurssi(5), 728, LocText(41, QStringLiteral("Henkilökunta")), 50, true);
    LisaaPalkkiSarake(resurssi(4), 707, LocText(40, QStringLiteral("Muut resurssit")), 50, true);
    LisaaPalkkiSarake(new TPalkinKurssityyppiSarake, 708, LocText(93, QStringLiteral("Kurssityyppi")), 100, true);
    LisaaPalkkiSarake(new TPalkinSijoitustyyppiSarake, 709, LocText(138, QStringLiteral("Sijoitustyyppi")), 100,
                      true);
  } else {
    tyomaaraNro = 1526;
    SetNimiSarake(
        LisaaPalkkiSarake(new TPalkkiCaptionSarake, 1500, LocText(3454, QStringLiteral("Muu työ")), 150, false));
    LisaaPalkkiSarake(resurssi(2), 1502, LocText(8, QStringLiteral("Opettaja")), 70, true);
    LisaaPalkkiSarake(new TPalkinKurssityyppiSarake, 1508, LocText(6568, QStringLiteral("Tehtävän tyyppi")), 70,
                      true);
    LisaaPalkkiSarake(new TPalkinSijoitustyyppiSarake, 1504, LocText(138, QStringLiteral("Sijoitustyyppi")), 70,
                      true);
  }
  if (Koulu()->IsTALajitToimintoKaytossa()) {
    int32_t koko = 0, paikka = 0;
    // The second number is asked only when the first one is hidden, so the column appears if
    // either shows it. The place read here goes unused, because the column is put at the end.
    bool nakyy = Koulu()->GetSarInfo(790, koko, paikka);
    if (!nakyy) nakyy = Koulu()->GetSarInfo(1590, koko, paikka);
    if (nakyy)
      LisaaLoppuun(new TPalkinTALajiSarake, LocText(10963, QStringLiteral("Työaikalaji")),
                   ScaleSarakeWidth(koko > 0 ? koko : 100, 100, 0), false);
  }
  if (Koulu()->IsTAMoodiSeurantaKaytossa()) {
    LisaaLoppuun(new TPalkinTAMoodiSarake, LocText(11523, QStringLiteral("Työn luonne")), 75);
  }
  LisaaLoppuun(new TPalkinTuntiSarake, LocText(126, QStringLiteral("Kesto")), 50);
  {
    int32_t koko = 0, paikka = 0;
    // Only the visibility and the width matter here. The hint is set inside the branch because the
    // column exists only there.
    if (Koulu()->GetSarInfo(tyomaaraNro, koko, paikka)) {
      TRyhSarake* s = LisaaLoppuun(new TPalkinTyomaaraSarake, LocText(9488, QStringLiteral("Työmäärä")),
                                   ScaleSarakeWidth(koko > 0 ? koko : 50, 50, 0), false);
      s->SetHint(LocText(10997, QStringLiteral("Opettajien työmäärä")));
    }
  }
  SetSortSarake(LisaaLoppuun(new TPalkinJaksoSarake, LocText(32, QStringLiteral("Jakso")), 80));
  LisaaLoppuun(new TPalkinSijoitusPvmSarake, LocText(35, QStringLiteral("Pvm")), 120);
  LisaaLoppuun(new TPalkinSijoitusSarake, LocText(3555, QStringLiteral("Sijoitettu")), 110)->SetNoAutoSize(true);
  SetShowSummat(true);
  SetMultiSelect(true);
  NaytaValitseSarake();
}

// ===========================================================================
// The bars of a lunch shift
// ===========================================================================

TPalkkiTiedotCtrl::TPalkkiTiedotCtrl(TComponent* AOwner) : TResTiedotCtrl(AOwner) {
  CreateMenus();
  SetSummaRiviMode(srmRiviLkm);
}

void TPalkkiTiedotCtrl::CreateMenus() {
  if (FNaytaOppilaat) return;
  // Goes past the direct base TResTiedotCtrl on purpose of the call's qualifier, so a CreateMenus
  // of that class is not run here.
  TCustomRyhCtrl::CreateMenus();
  UusiViiva();
  FNaytaOppilaat = UusiMenu(LocText(66, QStringLiteral("Näytä opiskelijat...")),
                            [this](TObject* S) { NaytaOppilaatClick(S); });
  FNaytaOppilaat->SetTag(-1);
}

void TPalkkiTiedotCtrl::NaytaOppilaatClick(TObject*) {
  // The selected rows are passed on as they are, without going to their chain heads.
  if (ValitutOliot()->Count() == 0) return;
  VakriPalvelut().NaytaPalkkienOpiskelijat(Koulu(), ValitutOliot());
}

void TPalkkiTiedotCtrl::CreatePalkkiSarakkeet() {
  // Emptying first lets the method be called again without doubling the columns.
  TyhjaaSarakkeet();
  // Every column at place 0, so in this order; widths are not scaled.
  auto lisaa = [this](TRyhSarake* s, const QString& Caption, int Leveys) {
    s->SetPaikkaNro(0);
    s->SetAllowSelect(true);
    return AddSarake(s, Caption, Leveys);
  };
  SetSortSarake(lisaa(new TPalkinCaptionSarake, LocText(42, QStringLiteral("Ryhmä")), 100));
  lisaa(new TPalkinLkSarake, LocText(15, QStringLiteral("Luokat")), 65);
  auto* ope = new TPalkinResurssiSarake;
  ope->SetOlioTyyppi(2);
  lisaa(ope, LocText(8, QStringLiteral("Opettaja")), 65);
  TRyhSarake* opp = lisaa(new TPalkinOppLkmSarake, LocText(91, QStringLiteral("Opiskelijoita")), 50);
  opp->SetSummaHint(LocText(3485, QStringLiteral("Opiskelijoita vuorossa")));
  SetMultiSelect(true);
  SetShowSummat(true);
}

// ===========================================================================
// Bar columns
// ===========================================================================

namespace {

// The chain head's days: its placement's, else its period's.
const TPvmArray* PalkinPaivat(TObject* Olio) {
  TPalkki* p = KetjunEka(Olio);
  if (!p) return nullptr;
  // A placement answers with its own days even when it has none; it does not fall back to the
  // period, so callers must test for an empty array as well as for null.
  if (p->IsSijoitus()) return &p->Paivat;
  if (p->Jakso()) return &p->Jakso()->Paivat();
  return nullptr;
}

}  // namespace

// Sorting goes by the day number and not by the shown text, where 03.10. would come before 15.09.
TPalkinSijoitusPvmSarake::TPalkinSijoitusPvmSarake() { SetSortMuoto(srtInteger); }

QString TPalkinSijoitusPvmSarake::GetInfo(TObject* Olio) {
  const TPvmArray* d = PalkinPaivat(Olio);
  if (!d || d->empty()) return QString();
  // The ends of the array are taken as the first and last day, so the days must be in ascending
  // order. Gaps between them do not show.
  return AikavaliCaption(QStringLiteral("dd.mm. - dd.mm.yyyy"), d->front(), d->back(), QStringLiteral(" - "));
}

int TPalkinSijoitusPvmSarake::GetIntSisalto(TObject* Olio) {
  const TPvmArray* d = PalkinPaivat(Olio);
  // Rows without days share the key 0 and so sort together.
  return d && !d->empty() ? d->front() : 0;
}

TColor TPalkinSijoitusPvmSarake::TekstiVari(TObject* Olio) {
  const TColor c = TInfoSarake::TekstiVari(Olio);
  TPalkki* p = KetjunEka(Olio);
  // Grey marks dates that come from the period and not from a placement. It replaces only the
  // normal text colour, so a colour the base chose for another reason stays.
  if (c == VakriVarit().clRyhText && p && !p->IsSijoitus()) return clGrayText;
  return c;
}

int TPalkinTyomaaraSarake::GetIntSisalto(TObject* Olio) {
  auto* p = dynamic_cast<TPalkki*>(Olio);
  if (!p || !p->Koulu()) return 0;
  if (p->IsVirtSijoitus()) {
    // A virtual placement is swapped for the bar found for the grid's selected sub-object; without
    // a parent grid the search gets null, and finding nothing counts as 0.
    p = p->EtsittavaPalkki(FParent ? dynamic_cast<TVakriBaseClass*>(FParent->SelectedAliOlio()) : nullptr, 0);
    if (!p) return 0;
  }
  TPalkki* eka = p->FirstPalkki();
  const double m = p->Koulu()->LaskePalkinTyomaaraMinuutit(eka, false, nullptr, true);
  if (m == 0) return 0;
  // Rounds to the nearest whole number, halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
  return static_cast<int>(std::lround(MurtoToFloat(eka->PalkinTyomaara(m, nullptr))));
}

TColor TPalkinTyomaaraSarake::TekstiVari(TObject* Olio) {
  // Negative work shows in red, as TColor keeps red in its lowest byte. The rounded value is
  // tested, so -0.4 counts as 0 and keeps the base's colour.
  if (GetIntSisalto(Olio) < 0) return static_cast<TColor>(0x0000FF);
  return TAikaInfoSarake::TekstiVari(Olio);
}
