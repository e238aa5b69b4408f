/*
 * Builds the menu and columns of two grids, one with bars as rows and one with courses, and counts
 * how many of a given set of bars belong to a row. Each column builder clears the old columns and
 * adds new ones through a local helper that numbers them in order of creation.
 * CreateKurssiSarakkeet has to run before Init, because Init hands the bars to the count column
 * made there. That column keeps bar indexes and looks the bars up in the grid's school for each
 * cell.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlOptimoi.h"

#include "Utils/Locale.h"
#include "platform/Menus.h"
#include "vakri/grid/VakriRyhmittelyCtrlArvot.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKurssit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPalkit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlRyhmat.h"
#include "vakri/model/VakriBase.h"

namespace {

QString OpTeksti(int Nro, const char* Oletus) { return LocText(Nro, QString::fromUtf8(Oletus)); }

}  // namespace

TOptimoiTiedotCtrl::TOptimoiTiedotCtrl(TComponent* AOwner) : TResTiedotCtrl(AOwner) {
  SetSummaRiviMode(srmRiviLkm);
}

void TOptimoiTiedotCtrl::CreateMenus() {
  TCustomRyhCtrl::CreateMenus();
  UusiViiva();
  // OnPoista is read when the command is used, so the window may assign it after the menu is
  // built; while it is empty the command does nothing.
  FPoista = UusiMenu(OpTeksti(3, "Poista"), [this](TObject* S) {
    if (OnPoista) OnPoista(S);
  });
  FPoista->SetShortCut(ShortCut(VK_DELETE, TShiftState{}));
}

void TOptimoiPalkitTiedotCtrl::CreatePalkkiSarakkeet() {
  TyhjaaSarakkeet();
  int paikka = 0;
  // The counter is raised before use, so positions start at 1: the name column gets 1 and the
  // period column 2.
  auto lisaa = [&](TRyhSarake* s, int Teksti, const char* Caption, int Leveys) {
    s->SetInfoSarake(true);
    s->SetAllowSelect(true);
    s->SetPaikkaNro(++paikka);
    return AddSarake(s, OpTeksti(Teksti, Caption), ScaleSarakeWidth(Leveys, Leveys, 0));
  };
  SetNimiSarake(lisaa(new TPalkinCaptionSarake, 49, "Palkki", 100));
  lisaa(new TPalkinJaksoSarake, 32, "Jakso", 100);
  lisaa(new TPalkinVvtSarake, 126, "Kesto", 50);
  auto* lukittu = new TLukittuSarake;
  lukittu->SetEditMode(editNone);
  lisaa(lukittu, 3510, "Lukittu", 50);
  lisaa(new TRyhmaMaxOppSarake, 3519, "Maksimikoko", 50);
  lisaa(new TPalkinLkSarake, 15, "Luokat", 65);
  // The array order is the column order, so the object types run 2, 3, 5, 4 and not by number.
  const struct {
    uint8_t Tyyppi;
    int Teksti;
    const char* Caption;
  } resurssit[] = {{2, 8, "Opettaja"}, {3, 67, "Huone"}, {5, 41, "Henkilökunta"}, {4, 40, "Muut resurssit"}};
  for (const auto& r : resurssit) {
    auto* s = new TPalkinResurssiSarake;
    s->SetOlioTyyppi(r.Tyyppi);
    lisaa(s, r.Teksti, r.Caption, 65);
  }
  auto* opp = new TRyhmaOppLkmSarake;
  opp->SetShowSumma(true);
  opp->SetSummaHint(OpTeksti(30743, "Ryhmävalintoja yhteensä"));
  lisaa(opp, 91, "Opiskelijoita", 50);
  SetMultiSelect(true);
  SetShowSummat(true);
}

TOptimoiKurssitTiedotCtrl::TOptimoiKurssitTiedotCtrl(TComponent* AOwner) : TOptimoiTiedotCtrl(AOwner) {}

void TOptimoiKurssitTiedotCtrl::CreateKurssiSarakkeet() {
  TyhjaaSarakkeet();
  int paikka = 0;
  auto lisaa = [&](TRyhSarake* s, int Teksti, const char* Caption, int Leveys) {
    s->SetInfoSarake(true);
    s->SetAllowSelect(true);
    s->SetPaikkaNro(++paikka);
    return AddSarake(s, OpTeksti(Teksti, Caption), ScaleSarakeWidth(Leveys, Leveys, 0));
  };
  SetNimiSarake(lisaa(new TKurssiCaptionSarake, 17, "Kurssi", 150));
  // A rebuild replaces this column with one that holds no bars, so Init must be called again
  // before the counts mean anything.
  FOptimoitaviaSarake = new TPalkkejaSarake;
  FOptimoitaviaSarake->SetShowSumma(true);
  FOptimoitaviaSarake->SetSummaHint(OpTeksti(30745, "Optimoitavia palkkeja yhteensä"));
  lisaa(FOptimoitaviaSarake, 30744, "Optimoitavia palkkeja", 70);
  lisaa(new TKurssiLkSarake, 15, "Luokat", 50);
  lisaa(new TKurssiValintojaSarake, 3542, "Valinneita", 50);
  auto* ilman = new TKurssiSijValintojaSarake;
  ilman->SetShowSumma(true);
  lisaa(ilman, 3541, "Ilman ryhmää", 50);
  SetMultiSelect(true);
  SetShowSummat(true);
}

// Replaces the counted set; a null list empties it, which turns the counts to 0. The summary rows
// are reset as well, since they were worked out from the old set.
void TOptimoiKurssitTiedotCtrl::Init(TSafeTList* OptimoitavatPalkit) {
  if (FOptimoitaviaSarake) FOptimoitaviaSarake->AddPalkit(OptimoitavatPalkit);
  NollaaSarakeSummaRivit();
  Invalidate();
}

// ---- columns

QString TKurssiCaptionSarake::GetStrSisalto(TObject* Olio) {
  auto* o = dynamic_cast<TVakriBaseClass*>(Olio);
  return o ? o->LongCaption() : QString();
}

QString TPalkinVvtSarake::GetStrSisalto(TObject* Olio) {
  auto* p = dynamic_cast<TPalkki*>(Olio);
  TPalkki* eka = p ? p->FirstPalkki() : nullptr;
  return MurtoToStr(eka ? eka->Vvt() : MurtoZero());
}

// Entries that do not resolve to a bar are left out. A bar listed twice is stored twice and counts
// twice.
void TPalkkejaSarake::AddPalkit(TSafeTList* Palkit) {
  FPalkitIdxArray.clear();
  for (int i = 0; Palkit && i < Palkit->Count(); ++i)
    if (auto* p = dynamic_cast<TPalkki*>(VakriOlio(Palkit->Items(i)))) FPalkitIdxArray.push_back(p->Idx());
  FSummaRiviText = QStringLiteral("###");
}

int TPalkkejaSarake::GetIntSisalto(TObject* Olio) {
  auto* o = dynamic_cast<TVakriBaseClass*>(Olio);
  TVakriKoulu* k = FParent ? FParent->Koulu() : nullptr;
  if (!o || !k) return 0;
  const int tyyppi = o->Tyyppi();
  int n = 0;
  // A bar removed from the school since AddPalkit is no longer found by its index and is passed
  // over.
  for (uint32_t idx : FPalkitIdxArray) {
    TPalkki* p = k->FindPalkki(idx);
    if (!p) continue;
    bool sisaltaa = false;
    // The resource test is a range, so it depends on the order of the type constants. Groups and
    // courses are compared by pointer, so the row must be an object of the same school as the
    // bars.
    if (tyyppi == vakrityyppi::Oppilas)
      sisaltaa = p->OppilasExists(o, false, thVakriUser, true);
    else if (tyyppi >= vakrityyppi::Opettaja && tyyppi <= vakrityyppi::Henkilokunta)
      sisaltaa = p->ResurssiExists(o, false, thVakriUser);
    else if (tyyppi == vakrityyppi::Ryhma)
      sisaltaa = p->Ryhma() == o;
    else if (tyyppi == vakrityyppi::Kurssi)
      sisaltaa = p->Ryhma() && p->Ryhma()->Kurssi() == o;
    if (sisaltaa) ++n;
  }
  return n;
}

QString TPalkkejaSarake::GetInfo(TObject* Olio) { return QString::number(GetIntSisalto(Olio)); }
