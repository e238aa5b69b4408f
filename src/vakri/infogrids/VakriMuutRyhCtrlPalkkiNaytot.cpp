/*
 * Sets up grids that list bars: a full list, two placement lists and a list for choosing a
 * student's attendance. Constructors set the selection and summary modes, and CreateNaytaSarakkeet
 * lets the base class build its columns before adding the grid's own. The two placement lists
 * share one column builder, so a change there reaches both. In the attendance list the chosen
 * student is stored in the grid, and the count column fetches it through its parent to adjust the
 * numbers to the current selection.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlPalkkiNaytot.h"

#include <QtGlobal>

#include "Utils/Locale.h"
#include "record/kanta.h"
#include "session/SkCliTalk.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPalkit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTALajit.h"
#include "vakri/model/VakriBase.h"

namespace {

// The name column "Palkit" with the tray bars' lead numbers.
TPalkkiCaptionSarake* PalkitNimiSarake() {
  auto* s = new TPalkkiCaptionSarake;
  s->SetNaytaJohtoNumero(true);
  return s;
}

// A column in creation order right after the name column.
TRyhSarake* LisaaAlkuun(TNaytaTiedotCtrl* Grid, TRyhSarake* Sarake, const QString& Caption, int Leveys) {
  Sarake->SetPaikkaNro(0);
  Sarake->SetAllowSelect(true);
  return Grid->AddSarake(Sarake, Caption, TCustomRyhCtrl::ScaleSarakeWidth(Leveys, Leveys, 0));
}

// The placement column measures its width once it is in the grid.
TRyhSarake* SijoitettuSarake(TNaytaTiedotCtrl* Grid) {
  TRyhSarake* s = LisaaAlkuun(Grid, new TPalkinSijoitusSarake, LocText(3555, QStringLiteral("Sijoitettu")), 110);
  // The width of 110 is only a start: this call replaces it with the width measured from a sample
  // text. It has to follow AddSarake, as the measuring uses the grid's canvas.
  s->SetNoAutoSize(true);
  return s;
}

}  // namespace

// ---- the bar kind

QString TPalkinTyyppiSarake::GetInfo(TObject* Olio) {
  auto* p = dynamic_cast<TPalkki*>(Olio);
  if (!p) return QString();
  // The order decides the kind: a bar that is both a reservation and other work is shown as a
  // reservation. A bar that is neither counts as teaching.
  if (p->IsVaraus()) return LocText(8872, QStringLiteral("Varaus"));
  if (p->IsMuutaTyota()) return LocText(3454, QStringLiteral("Muu työ"));
  return LocText(3472, QStringLiteral("Opetusta"));
}

// ---- the placement columns

void LisaaPalkkiSijoitusSarakkeet(TNaytaTiedotCtrl* Grid) {
  // Columns appear in the order of these calls, and the period column also becomes the sort
  // column.
  Grid->SetNimiSarake(LisaaAlkuun(Grid, PalkitNimiSarake(), LocText(3292, QStringLiteral("Palkit")), 320));
  LisaaAlkuun(Grid, new TPalkinTuntiSarake, LocText(126, QStringLiteral("Kesto")), 50);
  Grid->SetSortSarake(LisaaAlkuun(Grid, new TPalkinJaksoSarake, LocText(32, QStringLiteral("Jakso")), 80));
  LisaaAlkuun(Grid, new TPalkinSijoitusPvmSarake, LocText(35, QStringLiteral("Pvm")), 120);
  SijoitettuSarake(Grid);
}

// ---- every bar

TNaytaPalkitTiedotCtrl::TNaytaPalkitTiedotCtrl(TComponent* AOwner) : TNaytaCustomPalkitTiedotCtrl(AOwner) {
  SetSummaRiviMode(srmValittujaLkm);
  // The record sets are bound only when a server session and its databases exist, so the grid can
  // also be created without them.
  if (SelkarTalk() && ClientKannat()) {
    SetSelkarKanta(ClientKannat()->FindRekByName(QStringLiteral("Kurssit")));
    SetArvKanta(ClientKannat()->FindRekByName(QStringLiteral("PkHenk")));
  }
  // The whole list has no ordering target of its own.
  OnGetJarjKohde = [](TObject*) -> TVakriBaseClass* { return nullptr; };
  // During construction this virtual call runs this class's version, even when a derived object is
  // being built.
  CreateMenus();
}

void TNaytaPalkitTiedotCtrl::CreateMenus() {
  // Calls TNaytaTiedotCtrl directly and so bypasses any override in the immediate base class. The
  // other bar grids here do the same for their menus and columns.
  TNaytaTiedotCtrl::CreateMenus();
  LisaaOminaisuudetMenu();
}

void TNaytaPalkitTiedotCtrl::CreateNaytaSarakkeet() {
  TNaytaTiedotCtrl::CreateNaytaSarakkeet();
  // Leaves this grid without a sort column, unlike the placement grids, which sort by period.
  SetSortSarake(nullptr);
  SetNimiSarake(LisaaAlkuun(this, PalkitNimiSarake(), LocText(3292, QStringLiteral("Palkit")), 250));
  LisaaAlkuun(this, new TPalkinTyyppiSarake, LocText(8871, QStringLiteral("Tyyppi")), 70);
  LisaaAlkuun(this, new TPalkinLkSarake, LocText(15, QStringLiteral("Luokat")), 80);
  // The resources and types follow the group grid's layout.
  const struct {
    int Nro;
    uint8_t Tyyppi;
    int Teksti;
    const char* Caption;
  } resurssit[] = {{705, 2, 8, "Opettaja"},
                   {706, 3, 127, "Opetustila"},
                   {728, 5, 41, "Henkilökunta"},
                   {707, 4, 40, "Muut resurssit"}};
  for (const auto& r : resurssit) {
    auto* s = new TPalkinResurssiSarake;
    s->SetOlioTyyppi(r.Tyyppi);
    LisaaSarake(s, r.Nro, LocText(r.Teksti, QString::fromUtf8(r.Caption)), 50);
  }
  LisaaSarake(new TPalkinKurssityyppiSarake, 708, LocText(93, QStringLiteral("Kurssityyppi")), 100);
  LisaaSarake(new TPalkinSijoitustyyppiSarake, 709, LocText(138, QStringLiteral("Sijoitustyyppi")), 100);
  // Without a school the two optional columns are left out, while the rest are still created.
  if (TVakriKoulu* k = Koulu()) {
    if (k->IsTALajitToimintoKaytossa()) {
      int32_t koko = 0, paikka = 0;
      // The second number is tried only when the first finds nothing. A stored width of 60 is used
      // as it is, while a width of 0 falls back to 100.
      if (k->GetSarInfo(790, koko, paikka) || k->GetSarInfo(1590, koko, paikka))
        LisaaKiinteaSarake(new TPalkinTALajiSarake, LocText(10963, QStringLiteral("Työaikalaji")),
                           koko > 0 ? koko : 100);
    }
    if (k->IsTAMoodiSeurantaKaytossa())
      LisaaKiinteaSarake(new TPalkinTAMoodiSarake, LocText(11523, QStringLiteral("Työn luonne")), 75);
  }
  LisaaKiinteaSarake(new TPalkinTuntiSarake, LocText(126, QStringLiteral("Kesto")), 50);
  LisaaKiinteaSarake(new TPalkinJaksoSarake, LocText(32, QStringLiteral("Jakso")), 80);
  LisaaKiinteaSarake(new TPalkinSijoitusSarake, LocText(3555, QStringLiteral("Sijoitettu")), 110)->SetNoAutoSize(true);
  SetShowSummat(true);
  SetMultiSelect(true);
  SetSingle(false);
  NaytaValitseSarake();
}

// ---- placements

TNaytaPalkitSijoitusTiedotCtrl::TNaytaPalkitSijoitusTiedotCtrl(TComponent* AOwner)
    : TNaytaCustomPalkitTiedotCtrl(AOwner) {
  CreateMenus();
  SetSummaRiviMode(srmRiviLkm);
}

void TNaytaPalkitSijoitusTiedotCtrl::CreateMenus() {
  TNaytaTiedotCtrl::CreateMenus();
  LuoNaytaMenut();
  LisaaOminaisuudetMenu();
}

void TNaytaPalkitSijoitusTiedotCtrl::CreateNaytaSarakkeet() {
  TNaytaTiedotCtrl::CreateNaytaSarakkeet();
  LisaaPalkkiSijoitusSarakkeet(this);
  SetShowSummat(true);
  SetMultiSelect(true);
  NaytaValitseSarake();
}

// ---- the lesson editor's placements

TNaytaEditoriPalkitTiedotCtrl::TNaytaEditoriPalkitTiedotCtrl(TComponent* AOwner) : TNaytaTiedotCtrl(AOwner) {
  SetSummaRiviMode(srmRiviLkm);
  SetSelkarHakuEnabled(false);
  // A tick here means exclusion: the user marks the placements that are not to be edited.
  SetCheckEnabled(true);
  SetCheckCaption(LocText(8173, QStringLiteral("Ohita")));
  SetCheckHint(LocText(8174, QStringLiteral("Rasti sijoitukset, joita ET halua muokata")));
  CreateMenus();
}

void TNaytaEditoriPalkitTiedotCtrl::CreateNaytaSarakkeet() {
  TNaytaTiedotCtrl::CreateNaytaSarakkeet();
  LisaaPalkkiSijoitusSarakkeet(this);
  SetShowSummat(true);
  SetMultiSelect(true);
  NaytaValitseSarake();
}

// ---- attendance

TValitsePalkitLasnaoloTiedotCtrl::TValitsePalkitLasnaoloTiedotCtrl(TComponent* AOwner)
    : TNaytaCustomPalkitTiedotCtrl(AOwner) {
  SetValintaCtrl(true);
  SetExtendedSelect(false);
  SetEstaKorostus(false);
  SetSummaRiviMode(srmRiviLkm);
}

// The grid keeps only the pointer and does not own the student, who must outlive its use here. The
// repaint is needed because the counts depend on the student; null brings back the saved counts.
void TValitsePalkitLasnaoloTiedotCtrl::SetSelectedOppilas(TOppilas* Value) {
  FSelectedOppilas = Value;
  Invalidate();
}

void TValitsePalkitLasnaoloTiedotCtrl::CreateNaytaSarakkeet() {
  TNaytaTiedotCtrl::CreateNaytaSarakkeet();
  SetNimiSarake(LisaaAlkuun(this, PalkitNimiSarake(), LocText(3292, QStringLiteral("Palkit")), 320));
  LisaaAlkuun(this, new TPalkinLasnaoloLkmSarake, LocText(91, QStringLiteral("Opiskelijoita")), 50);
  auto* kesto = new TPalkinTuntiSarake;
  kesto->SetSummaHint(LocText(10509, QStringLiteral("Opiskelijan läsnäolotunnit")));
  // Rows that are not selected stay out of the sum, so it gives the hours the student is marked as
  // attending and follows the selection.
  kesto->FHuomioiSummissaVainValitut = true;
  LisaaAlkuun(this, kesto, LocText(126, QStringLiteral("Kesto")), 50);
  SetSortSarake(LisaaAlkuun(this, new TPalkinJaksoSarake, LocText(32, QStringLiteral("Jakso")), 80));
  LisaaAlkuun(this, new TPalkinSijoitusPvmSarake, LocText(35, QStringLiteral("Pvm")), 120);
  SijoitettuSarake(this);
  SetShowSummat(true);
  SetMultiSelect(true);
  NaytaValitseSarake();
  // New columns take selection; a grid that allows none keeps allowing none.
  if (!ValintaEnabled()) SetValintaEnabled(false);
}

// Turns off the sum that the base class can paint; a total over bars would count a student once
// for each bar attended.
TPalkinLasnaoloLkmSarake::TPalkinLasnaoloLkmSarake() { SetShowSumma(false); }

// In a grid of another class the cast gives null, and the base class then shows the saved count
// without adjustment.
TVakriBaseClass* TPalkinLasnaoloLkmSarake::LasnaoloOppilas() {
  auto* g = dynamic_cast<TValitsePalkitLasnaoloTiedotCtrl*>(FParent);
  return g ? g->SelectedOppilas() : nullptr;
}
