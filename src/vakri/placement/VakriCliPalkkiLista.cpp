/*
 * Implements the lists beside the placement grid: placeable bars, reservation types and bars with
 * missing resources. The school's settings decide which columns the two bar lists show, while the
 * reservation list has a fixed set that depends on the school's features. Columns must exist
 * before their values can be shown, so the setters keep each value in a field and column creation
 * passes it on again. Menu items are created once and their state is worked out at each popup from
 * the command row, which is the selected row or else the highlighted one. Most commands go out
 * through events that the owner of the list sets.
 */
#include "vakri/placement/VakriCliPalkkiLista.h"

#include <QSet>
#include <algorithm>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/Format.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "session/SkCliTalk.h"
#include "vakri/editor/VakriEditoriForm.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/grid/VakriRyhmittelyCtrlTunnit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlInfoSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKierto.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKurssit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPalkit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlResSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriMarkup.h"
#include "vakri/model/VakriUser.h"
#include "vakri/placement/VakriSijoitteluCtrl.h"
#include "Utils/Log.h"
#include "vakri/trays/VakriTarjotinTarkistukset.h"
#include "vakri/trays/VakriValitseRyhCtrlForm.h"
#include "vakri/trays/VakriYhdistaRyhmat.h"
#include "vakri/views/VakriVarit.h"
#include "vakri/views/VakriZuzoderuzidRajaus.h"

namespace {

// Without a user every right is denied.
bool ListaSallittu(int Oikeus) {
  TVakriUser* u = VakriUser();
  return u && u->Sallittu(Oikeus);
}


// The difficulty column marks the rows that can take the painted span.
class TListanVaikeusSarake : public TSijVaikeusSarake {
 public:
  RYH_SARAKE_KOPIO(TListanVaikeusSarake)
  TColor TaustaVari(TObject* Olio) override {
    auto* lista = dynamic_cast<TCustomPalkkiLista*>(FParent);
    // Rows that cannot take the span, and grids that are not bar lists, keep the base class's
    // difficulty colour.
    if (!lista || !lista->SijMahdollinen(Olio)) return TSijVaikeusSarake::TaustaVari(Olio);
    // The highlighted row gets a scaled shade of the same colour, so it still stands out among the
    // possible rows.
    const bool korostettu = lista->KorostettuRivi() >= 0 && lista->KorostettuOlio() == Olio;
    return korostettu ? SkaalaaVari(VakriVarit().clSijoitusMahdollinen, 93) : VakriVarit().clSijoitusMahdollinen;
  }
};

struct TListanSarake {
  int Nro;
  int Teksti;
  const char* Caption;
  int HintNro;
  const char* Hint;
  int Leveys;
};

// The column catalogue of the lists' column chooser.
struct TValittava {
  // The column number links the chooser to the settings. Teksti is the text number given to
  // LocText, with Caption as the UTF-8 default text.
  int Nro;
  int Teksti;
  const char* Caption;
};

// These numbers must match the ones CreateSarakkeet uses; a number known to one side alone would
// be offered but not shown, or shown but not offered. Columns that depend on a school feature are
// added in ValittavatSarakkeet instead.
const TValittava SijoitteluValittavat[] = {
    {900, 3836, "Sijoituksen vaikeus"},
    {915, 9294, "Reunatunti (suositellaan opetettavaksi päivän alussa tai lopussa)"},
    {951, 2599, "Yksikkö"},
    {950, 10183, "Opsi"},
    {901, 3835, "Palkin nimi"},
    {914, 8828, "Palkin jakso"},
    {902, 3834, "Sijoitettavia tunteja"},
    {909, 3826, "Sijoitettuja tunteja"},
    {903, 3833, "Vapaita päiviä"},
    {904, 3832, "Vapaita tunteja"},
    {905, 3831, "Palkin luokat"},
    {906, 3830, "Palkin opettajat"},
    {907, 3829, "Palkin opetustilat"},
    {908, 3827, "Luokasta"},
    {910, 9, "Opiskelijat"},
    {911, 7904, "Opiskelijoiden koulut"},
    {912, 190, "Sijoitustyypit"},
    {913, 148, "Kurssityypit"},
    {916, 3425, "Kustannuspaikka"},
    {917, 6543, "Laskentatunniste1"},
    {918, 6544, "Laskentatunniste2"},
    {919, 6545, "Laskentatunniste3"},
    {920, 8155, "Tilinumero"},
    {921, 8167, "Tunniste"},
};

// The counterpart for TTyhjatResLista, whose CreateSarakkeet uses the same 1400 numbers.
const TValittava PuuttuvatValittavat[] = {{1400, 3818, "Opettaja/opetustila puuttuu"},
                                           {1401, 3563, "Luokat"},
                                           {1402, 6, "Opettajat"},
                                           {1403, 19, "Opetustilat"},
                                           {1405, 3402, "Ryhmäkoot"},
                                           {1404, 3822, "Sijoitettu"}};

}  // namespace

// ---- the bar list

TCustomPalkkiLista::TCustomPalkkiLista(TComponent* AOwner) : TCustomRyhCtrl(AOwner) {
  // Opening a row in the grid takes the same path as the properties command, including the owner's
  // override.
  OnOpenEditor = [this](TObject* Sender) { OminaisuudetClick(Sender); };
}

TCustomPalkkiLista::~TCustomPalkkiLista() {
  // The items belong to the grid's menu, which the grid frees.
  FSijMahdollisuudet.clear();
}

void TCustomPalkkiLista::Init() {
  CreateSarakkeet(NakyvatSarakkeet());
  CreateMenus();
}

bool TCustomPalkkiLista::IsValittuRivi() const { return SelectedOlio() != nullptr; }

void TCustomPalkkiLista::ClearValittuRivi() {
  SetSelectedOlio(nullptr);
  PaintRivit(false);
}

TPalkkiKetju* TCustomPalkkiLista::RivinKetju(TObject* Rivi) { return dynamic_cast<TPalkkiKetju*>(Rivi); }

// Rows that are not chains, and chains without an original bar, are left out, so the result can be
// shorter than the list and its indices are not row numbers.
std::vector<TPalkki*> TCustomPalkkiLista::RivienPalkit() const {
  std::vector<TPalkki*> out;
  TSafeTList* rivit = Rivit();
  for (int i = 0; rivit && i < rivit->Count(); ++i)
    if (TPalkkiKetju* k = RivinKetju(static_cast<TObject*>(rivit->Items(i))))
      if (k->OrigPalkki()) out.push_back(k->OrigPalkki());
  return out;
}

// Compares the original bar by address, so FSijMahdollisuudet must hold the same objects as the
// rows, not equal copies.
bool TCustomPalkkiLista::SijMahdollinen(TObject* Rivi) const {
  TPalkkiKetju* k = RivinKetju(Rivi);
  return k && k->OrigPalkki() &&
         std::find(FSijMahdollisuudet.begin(), FSijMahdollisuudet.end(), k->OrigPalkki()) != FSijMahdollisuudet.end();
}

// The selection goes before the highlight. The menu state and the commands both use this rule, so
// a command acts on the row its menu was prepared for.
TObject* TCustomPalkkiLista::KomennonRivi() {
  if (TObject* o = SelectedOlio()) return o;
  return KorostettuOlio();
}

TPalkki* TCustomPalkkiLista::KomennonPalkki() {
  TPalkkiKetju* k = RivinKetju(KomennonRivi());
  return k ? k->OrigPalkki() : nullptr;
}

// The hours column needs the number of positions in the grid: TuntiLkm() 8 and Paivia() 5 give 40.
// Without a grid it is 0.
void TCustomPalkkiLista::SetSijoitusGrid(TSijGrid* Value) {
  FSijoitusGrid = Value;
  if (FTuntiSarake) FTuntiSarake->SetSijoitusPositiot(Value ? Value->TuntiLkm() * Value->Paivia() : 0);
}

// The value is kept even when the column is not shown, because CreateSarakkeet hands it to the
// columns it makes later.
void TCustomPalkkiLista::SetSijoitusJakso(TJakso* Value) {
  FSijoitusJakso = Value;
  if (FSijoitettuSarake) FSijoitettuSarake->SetSijoitusJakso(Value);
}

// The column gets 0 while there is no grid, although the field keeps the real value. Set the grid
// first, since SetSijoitusGrid does not pass this value on.
void TCustomPalkkiLista::SetVapaitaTunteja(int32_t Value) {
  FVapaitaTunteja = Value;
  if (FTuntiSarake) FTuntiSarake->SetVapaitaTunteja(FSijoitusGrid ? Value : 0);
}

// Adds to the current selection without clearing it. Bars are matched by IdenttinenPalkki and not
// by address, because a row can stand for an identical bar. The first matching row is taken, and a
// row already selected is not added twice.
void TCustomPalkkiLista::SetValitutOliotBuffer(const QByteArray& Buffer) {
  if (!Koulu()) return;
  std::unique_ptr<TSafeTList> oliot(Koulu()->FindOliot(Buffer, 0));
  TSafeTList* rivit = Rivit();
  for (int i = 0; oliot && i < oliot->Count(); ++i) {
    auto* p = dynamic_cast<TPalkki*>(VakriOlio(oliot->Items(i)));
    if (!p) continue;
    for (int r = 0; r < rivit->Count(); ++r) {
      TPalkkiKetju* k = RivinKetju(static_cast<TObject*>(rivit->Items(r)));
      if (k && k->OrigPalkki() && k->OrigPalkki()->IdenttinenPalkki(p)) {
        if (ValitutOliot()->IndexOf(k) < 0) ValitutOliot()->Add(k);
        break;
      }
    }
  }
}

TColor TCustomPalkkiLista::GetTekstiVari(TObject* Olio) {
  TPalkkiKetju* k = RivinKetju(Olio);
  // A chain whose JarjLkm is zero gets the colour for rows without a target; rows that are not
  // chains keep the normal colour.
  if (k && k->JarjLkm() == 0) return VakriVarit().clRyhEiKohdeText;
  return VakriVarit().clRyhText;
}

// Builds a new list on each call and keeps no reference to it, so the caller has to free it.
TSafeStringList* TCustomPalkkiLista::ValittavatSarakkeet(const QString&) {
  auto* lista = new TSafeStringList;
  const QString ryhma = LocText(103, QStringLiteral("Sijoittelu"));
  auto rivi = [&](int Nro, const QString& Caption, const QString& Ryhma) {
    // Each line is a comma-separated record with an empty last field, such as 902,"Sijoitettavia
    // tunteja","Sijoittelu","".
    lista->Add(Format(QStringLiteral("%d,\"%s\",\"%s\",\"%s\""), {Nro, Caption, Ryhma, QString()}));
  };
  for (const TValittava& v : SijoitteluValittavat) rivi(v.Nro, LocText(v.Teksti, QString::fromUtf8(v.Caption)), ryhma);
  if (TVakriKoulu* k = Koulu()) {
    // The conditions for 922, 990 and 992 repeat those in CreateSarakkeet and must change together
    // with them.
    if (k->IsKiertoTuntiKaavioToimintoKaytossa()) rivi(922, LocText(30654, QStringLiteral("Kiertotuntipositio")), ryhma);
    if (k->IsTALajitToimintoKaytossa()) rivi(990, LocText(10963, QStringLiteral("Työaikalaji")), ryhma);
    if (k->IsTAMoodiSeurantaKaytossa()) rivi(992, LocText(11523, QStringLiteral("Työn luonne")), ryhma);
    TSafeTList* haut = k->SelkarSarakeHaut();
    // The school's own search columns are offered here if they belong to base 900, the base that
    // CreateSarakkeet sets for this list.
    for (int i = 0; haut && i < haut->Count(); ++i)
      if (auto* h = dynamic_cast<TSelkarSarakeHaku*>(VakriOlio(haut->Items(i))); h && h->HakuBase() == 900)
        rivi(h->Nro(), h->Nimi(), ryhma);
  }
  const QString puuttuu = LocText(3148, QStringLiteral("Resursseja puuttuu"));
  for (const TValittava& v : PuuttuvatValittavat) rivi(v.Nro, LocText(v.Teksti, QString::fromUtf8(v.Caption)), puuttuu);
  return lista;
}

// The two pointers refer to columns of the grid being emptied. They must become null here, because
// the setters use them whenever they are not null.
void TCustomPalkkiLista::TyhjaaSarakkeet() {
  TCustomRyhCtrl::TyhjaaSarakkeet();
  FTuntiSarake = nullptr;
  FSijoitettuSarake = nullptr;
}

// Rebuilds all columns from the school's settings. Without a school the list is left with no
// columns.
void TCustomPalkkiLista::CreateSarakkeet(TSafeStringList*) {
  TyhjaaSarakkeet();
  TVakriKoulu* k = Koulu();
  if (!k) return;
  SetSarakeString(k->SijSarStr());
  SetSarakeBase(900);
  auto lisaa = [this, k](TRyhSarake* Sarake, int Nro, const QString& Caption, int Oletus,
                         const QString& Hint = QString(), bool Aina = false) -> TRyhSarake* {
    // The pointer owns the column until AddSarake takes it, so a column that the settings leave
    // out is freed here and the caller gets null.
    std::unique_ptr<TRyhSarake> s(Sarake);
    // GetSarInfo fills in the stored width and place. A stored width of 0 falls back to the
    // default: koko 0 with Oletus 50 gives 50.
    int32_t koko = 0, paikka = 100;
    if (!k->GetSarInfo(Nro, koko, paikka) && !Aina) return nullptr;
    s->SetNro(Nro);
    s->SetPaikkaNro(paikka);
    s->SetAllowSelect(true);
    if (!Hint.isEmpty()) s->SetHint(Hint);
    return AddSarake(s.release(), Caption, ScaleSarakeWidth(koko > 0 ? koko : Oletus, Oletus, 0));
  };
  lisaa(new TListanVaikeusSarake, 900, LocText(3839, QStringLiteral("Vaikeus")), 50);
  if (TRyhSarake* s = lisaa(new TReunatuntiSarake, 915, LocText(9292, QStringLiteral("Reunatunti")), 70,
                            LocText(9293, QStringLiteral("Reunatunti on opetusryhmä, joka suositellaan sijoitettavaksi "
                                                          "päivän alkuun tai loppuun"))))
    s->SetEditMode(editNone);
  lisaa(new TYksikkoSarake, 951, LocText(2599, QStringLiteral("Yksikkö")), 80);
  lisaa(new TKetjuOpsiSarake, 950, LocText(10183, QStringLiteral("Opsi")), 80);
  // The name column is added even when the settings leave it out, since sorting and the name
  // column depend on it.
  TRyhSarake* nimi = lisaa(new TKetjuCaptionSarake, 901, LocText(7, QStringLiteral("Nimi")), 120, QString(), true);
  SetSortSarake(nimi);
  SetNimiSarake(nimi);
  lisaa(new TKetjunJaksoStrSarake, 914, LocText(32, QStringLiteral("Jakso")), 100);
  auto* tunnit = new TSijoittamattaSarake;
  // The period is set before the call because lisaa may free the column. After it, use
  // FTuntiSarake and not tunnit.
  tunnit->SetSijoitusJakso(FSijoitusJakso);
  FTuntiSarake = static_cast<TSijoittamattaSarake*>(
      lisaa(tunnit, 902, LocText(64, QStringLiteral("Tunteja")), 50, LocText(10004, QStringLiteral("Sijoitettavia tunteja"))));
  if (FTuntiSarake)
    FTuntiSarake->SetSummaHint(FormatMarkup(QStringLiteral("<color=clGray> </color>"),
                                            LocText(9956, QStringLiteral("Sijoittamatta / vapaita tunteja")) + QLatin1Char(' ') +
                                                LocText(9957, QStringLiteral("(tunteja yhteensä)"))));
  FSijoitettuSarake = static_cast<TSijoitettuSarake*>(
      lisaa(new TSijoitettuSarake, 909, LocText(3826, QStringLiteral("Sijoitettuja tunteja")), 50,
            LocText(3825, QStringLiteral("Sijoitettuja tunteja (Sijoitettuja tunteja yhteensä)"))));
  if (FSijoitettuSarake) FSijoitettuSarake->SetSijoitusJakso(FSijoitusJakso);
  lisaa(new TSijVapaitaPaiviaSarake, 903, LocText(3838, QStringLiteral("VP")), 30, LocText(3833, QStringLiteral("Vapaita päiviä")));
  lisaa(new TSijVapaitaTuntejaSarake, 904, LocText(3837, QStringLiteral("VT")), 30, LocText(3832, QStringLiteral("Vapaita tunteja")));
  lisaa(new TKetjuLkSarake, 905, LocText(3563, QStringLiteral("Luokat")), 100);
  lisaa(new TResurssiSarake(vakrityyppi::Opettaja), 906, LocText(6, QStringLiteral("Opettajat")), 100);
  lisaa(new TResurssiSarake(vakrityyppi::Huone), 907, LocText(19, QStringLiteral("Opetustilat")), 100);
  lisaa(new TSijTayttoAsteSarake, 908, LocText(3827, QStringLiteral("Luokasta")), 100);
  lisaa(new TKetjunOppilaatSarake, 910, LocText(9, QStringLiteral("Opiskelijat")), 100);
  lisaa(new TKetjuOppKouluNimiSarake, 911, LocText(7904, QStringLiteral("Opiskelijoiden koulut")), 100);
  lisaa(new TKetjunSijoitusTyyppiSarake, 912, LocText(190, QStringLiteral("Sijoitustyypit")), 100);
  lisaa(new TKetjunKurssiTyyppiSarake, 913, LocText(148, QStringLiteral("Kurssityypit")), 100);
  lisaa(new TKustannusPaikkaSarake, 916, LocText(2856, QStringLiteral("KP")), 40, LocText(3423, QStringLiteral("Kustannuspaikka")));
  lisaa(new TLaskutunniste1Sarake, 917, LocText(6556, QStringLiteral("Tun1")), 40, LocText(4262, QStringLiteral("Laskentatunniste 1")));
  lisaa(new TLaskutunniste2Sarake, 918, LocText(6557, QStringLiteral("Tun2")), 40, LocText(4261, QStringLiteral("Laskentatunniste 2")));
  lisaa(new TLaskutunniste3Sarake, 919, LocText(6562, QStringLiteral("Tun3")), 40, LocText(4260, QStringLiteral("Laskentatunniste 3")));
  lisaa(new TTiliNumeroSarake, 920, LocText(8165, QStringLiteral("Tilinro")), 40, LocText(8166, QStringLiteral("Tilinumero")));
  lisaa(new TLaskentatunnisteSarake, 921, LocText(8167, QStringLiteral("Tunniste")), 100);
  if (k->IsKiertoTuntiKaavioToimintoKaytossa())
    lisaa(new TKiertoTuntiPositioSarake, 922, LocText(30654, QStringLiteral("Kiertotuntipositio")), 70);
  if (k->IsTALajitToimintoKaytossa()) lisaa(new TKetjunTALajiSarake, 990, LocText(10963, QStringLiteral("Työaikalaji")), 100);
  if (k->IsTAMoodiSeurantaKaytossa()) lisaa(new TKetjunTAMoodiSarake, 992, LocText(11523, QStringLiteral("Työn luonne")), 75);
  CreateSelkarHakuSarakkeet();
  SetShowSummat(true);
  // The new columns know nothing of the earlier setter calls, so the stored grid and free hours
  // are passed on once more.
  SetSijoitusGrid(FSijoitusGrid);
  SetVapaitaTunteja(FVapaitaTunteja);
}

// Builds the popup menu and its commands. The popup itself is created if there is none yet, while
// the items are added on each call. Their visible and enabled states are left to MenuPopup.
void TCustomPalkkiLista::CreateMenus() {
  if (!FMainMenu) {
    FMainMenu = new TPopupMenu(this);
    SetPopupMenu(FMainMenu);
  }
  FMainMenu->OnPopup = [this](TObject* Sender) { MenuPopup(Sender); };
  auto uusi = [this](const QString& Caption, TNotifyEvent OnClick) {
    auto* m = new TMenuItem(FMainMenu);
    m->SetCaption(Caption);
    m->OnClick = std::move(OnClick);
    FMainMenu->Items()->Add(m);
    return m;
  };
  auto viiva = [&uusi] { uusi(QStringLiteral("-"), nullptr); };
  const QString pisteet = QStringLiteral("...");
  FSijoitaPositioonMenu = uusi(LocText(30655, QStringLiteral("Sijoita kiertotuntikaavion positioon")) + pisteet, [this](TObject*) {
    // The shortcut must see the state of now.
    MenuPopup(FMainMenu);
    if (FSijoitaPositioonMenu->Visible() && OnSijoitaPositioonClick) OnSijoitaPositioonClick(FSijoitaPositioonMenu);
  });
  FSijoitaPositioonMenu->SetShortCut(ShortCut('V', TShiftState{ssCtrl}));
  // The last popup may have hidden it: the handler looks again.
  FSijoitaPositioonMenu->SetShortCutWhenHidden(true);
  viiva();
  // Has no action of its own: TaytaTarjotinMenu fills it with one sub-item per bar at each popup.
  FYhdistaTarjMenu = uusi(LocText(3819, QStringLiteral("Yhdistä palkkiin")), nullptr);
  viiva();
  FNaytaOppilaatMenu = uusi(LocText(66, QStringLiteral("Näytä opiskelijat...")), [this](TObject* Sender) {
    // A handler set by the owner replaces the built-in action; the two do not both run.
    if (OnAvaaNaytaOppilaatClick) {
      OnAvaaNaytaOppilaatClick(Sender);
      return;
    }
    if (TPalkki* p = KomennonPalkki()) NaytaOpiskelijat(Koulu(), p, naytaKetjunOpp);
  });
  // These three start without an action. TaytaLukkariMenut gives them sub-items, or a direct click
  // when there is a single choice.
  FNaytaOpettajaMenu = uusi(LocText(3820, QStringLiteral("Näytä opettajan työjärjestys")) + pisteet, nullptr);
  FNaytaHuoneMenu = uusi(LocText(8262, QStringLiteral("Näytä opetustilan työjärjestys")) + pisteet, nullptr);
  FNaytaLuokkaMenu = uusi(LocText(8263, QStringLiteral("Näytä luokan työjärjestys")) + pisteet, nullptr);
  viiva();
  FNaytaPalkinJaksoMenu = uusi(LocText(8827, QStringLiteral("Siirry palkin jaksolle")), [this](TObject*) {
    TPalkki* p = KomennonPalkki();
    if (p && p->Jakso() && OnSiirryJaksoonClick) OnSiirryJaksoonClick(p->Jakso());
  });
  viiva();
  FAvaaSelkarArvRekMenu =
      uusi(LocText(6980, QStringLiteral("Avaa arviointikirja Selkarissa")) + pisteet, [this](TObject*) { AvaaSelkarsessa(true); });
  FAvaaSelkarRekMenu = uusi(LocText(6889, QStringLiteral("Avaa kurssi Selkarissa")) + pisteet, [this](TObject*) { AvaaSelkarsessa(false); });
  FAvaaSelkarRekMenu->SetShortCut(ShortCut('E', TShiftState{ssCtrl}));
  viiva();
  FSiirraToiseenMenu = uusi(LocText(3131, QStringLiteral("Siirrä toiseen jaksoon...")), [this](TObject*) {
    if (OnSiirraToiseenClick) OnSiirraToiseenClick(FSiirraToiseenMenu);
  });
  // Both move commands raise the same event. The item that is passed along, with tag 11 here and
  // 12 for the next period, tells the handler which one was chosen.
  FSiirraToiseenMenu->SetTag(11);
  FSiirraSeuraavaanMenu = uusi(LocText(10966, QStringLiteral("Siirrä seuraavaan jaksoon")), [this](TObject*) {
    if (OnSiirraToiseenClick) OnSiirraToiseenClick(FSiirraSeuraavaanMenu);
  });
  FSiirraSeuraavaanMenu->SetTag(12);
  viiva();
  FYhdistaMenu = uusi(LocText(3419, QStringLiteral("Yhdistä")), [this](TObject*) { YhdistaClick(); });
  viiva();
  // Wraps an action that expects a list of bars so that it runs on the command bar alone, and does
  // nothing when there is none. The list lives on the stack for the length of the call, so an
  // action must not keep its address.
  auto yksi = [this](const std::function<void(TSafeTList*, TPalkki*)>& Toiminto) {
    return [this, Toiminto](TObject*) {
      TPalkki* p = KomennonPalkki();
      if (!p) return;
      TSafeTList lista;
      lista.Add(VakriItem(p));
      Toiminto(&lista, p);
    };
  };
  FJaaKahteenMenu = uusi(LocText(3289, QStringLiteral("Jaa kahteen ryhmään...")), yksi([this](TSafeTList* L, TPalkki*) { JaaKahteen(Koulu(), L); }));
  viiva();
  FIrrotaTuntejaMenu = uusi(LocText(193, QStringLiteral("Irrota tunteja...")), yksi([this](TSafeTList* L, TPalkki* P) {
                              IrrotaTunteja(Koulu(), L, P->Jakso(), SelectedJJarj(), KestoMode());
                            }));
  FMuutaKestoaMenu = uusi(LocText(3418, QStringLiteral("Muuta tuntimäärää...")), yksi([this](TSafeTList* L, TPalkki* P) {
                            MuutaRyhmanKesto(Koulu(), L, P->Jakso(), SelectedJJarj(), KestoMode());
                          }));
  FPoistaNegativeMenu = uusi(LocText(3273, QStringLiteral("Poista jaksottamattomat tunnit")), yksi([this](TSafeTList* L, TPalkki* P) {
                               // Checked again at the click, because the action is meant for bars
                               // without a period.
                               if (!P->Jakso()) PoistaJaksottamattomat(Koulu(), L);
                             }));
  viiva();
  FOminaisuudetMenu = uusi(LocText(59, QStringLiteral("Ominaisuudet...")), [this](TObject* Sender) { OminaisuudetClick(Sender); });
}

// Serves both the menu command and the opening of a row. Without an owner's handler it opens the
// editor on the chain itself, not on its original bar.
void TCustomPalkkiLista::OminaisuudetClick(TObject* Sender) {
  if (OnOminaisuudetClick) {
    OnOminaisuudetClick(Sender);
    return;
  }
  TObject* rivi = KomennonRivi();
  if (!rivi) return;
  AvaaEditori(Koulu(), rivi, this, 0, SelectedJakso(), nullptr);
}

// Arviointi picks both the table, PkHenk or Kurssit, and the kind of card numbers collected from
// the chain's pieces. A missing table, a row that is not a chain or an empty number list ends the
// call without opening anything.
void TCustomPalkkiLista::AvaaSelkarsessa(bool Arviointi) {
  TClientKannat* kannat = ClientKannat();
  TKanta* kanta = kannat ? kannat->FindRekByName(Arviointi ? QStringLiteral("PkHenk") : QStringLiteral("Kurssit")) : nullptr;
  TPalkkiKetju* k = RivinKetju(KomennonRivi());
  if (!kanta || !k) return;
  const QString nrot = SelkarKorttiNroStr(k->PalkkiPalat(), Arviointi);
  // The leading :: is needed: the method has the same name and would hide the free function.
  if (!nrot.isEmpty()) ::AvaaSelkarsessa(kanta, nrot);
}

// Needs exactly one selected row and a highlighted one with a different bar. The highlighted bar
// goes first and the selected one second. MenuPopup applies further conditions, such as the same
// period, before it enables the command.
void TCustomPalkkiLista::YhdistaClick() {
  if (ValitutOliot()->Count() != 1) return;
  TPalkkiKetju* valittu = RivinKetju(static_cast<TObject*>(ValitutOliot()->Items(0)));
  TPalkkiKetju* korostettu = RivinKetju(KorostettuOlio());
  if (!valittu || !korostettu) return;
  TPalkki* a = korostettu->OrigPalkki();
  TPalkki* b = valittu->OrigPalkki();
  if (a && b && a != b) YhdistaRyhmat(Koulu(), a, b, true, false);
}

// Refills the submenu and returns the number of choices, which decides whether it is shown. The
// old items go first, so every early return leaves it empty. A bar that is not IsJaksotus or
// already belongs to a tray gets no choices.
int TCustomPalkkiLista::TaytaTarjotinMenu(TPalkki* Palkki) {
  FYhdistaTarjMenu->Clear();
  TVakriKoulu* k = Koulu();
  if (!k || !Palkki || !Palkki->IsJaksotus() || Palkki->Tarjotin()) return 0;
  TSafeTList* tarjottimet = k->Tarjottimet();
  for (int t = 0; tarjottimet && t < tarjottimet->Count(); ++t) {
    auto* tarjotin = VakriOlioAs<TTarjotin>(tarjottimet, t);
    // Trays of other periods than the selected one are passed over.
    if (tarjotin->Jakso() != SelectedJakso()) continue;
    std::unique_ptr<TSafeTList> palkit = k->GetTarjotinPalkit(tarjotin, Palkki->Vvt());
    for (int i = 0; palkit && i < palkit->Count(); ++i) {
      auto* tp = VakriOlioAs<TPalkki>(palkit.get(), i);
      if (tp == Palkki) continue;
      auto* m = new TMenuItem(FYhdistaTarjMenu);
      m->SetCaption(TruncateWithSuffix(QStringLiteral("%1: %2").arg(tp->JohtoNumero(), tp->Caption()), 80,
                                       QStringLiteral("...")));
      // The handler receives the item and finds the bar by the index in the tag.
      m->SetTag(static_cast<intptr_t>(tp->Idx()));
      m->OnClick = [this, m](TObject*) {
        if (OnYhdistaTarjClick) OnYhdistaTarjClick(m);
      };
      FYhdistaTarjMenu->Add(m);
    }
  }
  return FYhdistaTarjMenu->Count();
}

// Rebuilds the three timetable menus for a row. All are reset first, so a row without a chain or
// target leaves them hidden, with no action from the previous row.
void TCustomPalkkiLista::TaytaLukkariMenut(TObject* Rivi) {
  TMenuItem* menut[] = {FNaytaOpettajaMenu, FNaytaHuoneMenu, FNaytaLuokkaMenu};
  for (TMenuItem* m : menut) {
    m->Clear();
    m->SetVisible(false);
    // A list that disabled it for rows not editable together gets it back.
    m->SetEnabled(true);
    m->OnClick = nullptr;
    m->SetTag(0);
  }
  TPalkkiKetju* k = RivinKetju(Rivi);
  if (!k || !k->JarjKohde()) return;
  const uint8_t tyyppi = k->JarjKohde()->Tyyppi();
  // The type of the chain's own target is left out: a chain listed for a teacher gets no teacher
  // menu, but can get rooms and classes.
  const bool ope = tyyppi != vakrityyppi::Opettaja;
  const bool hne = tyyppi != vakrityyppi::Huone;
  const bool lk = tyyppi != vakrityyppi::Luokka;
  auto alkio = [this](TMenuItem* Menu, const QString& Caption, TVakriBaseClass* Olio) {
    auto* m = new TMenuItem(Menu);
    m->SetCaption(Caption);
    // The index, not the object: the menu outlives pushed deletions.
    m->SetTag(static_cast<intptr_t>(Olio->Idx()));
    m->OnClick = [this](TObject* S) {
      if (OnAvaaLukkariClick) OnAvaaLukkariClick(S);
    };
    Menu->Add(m);
  };
  if (lk) {
    // A class can occur in several pieces of the chain, so the classes are gathered without
    // duplicates before sorting.
    TSafeTList luokat;
    for (int i = 0; i < k->Count(); ++i) {
      std::unique_ptr<TSafeTList> l = k->Pala(i)->LkList(false);
      for (int j = 0; l && j < l->Count(); ++j)
        if (luokat.IndexOf(l->Items(j)) < 0) luokat.Add(l->Items(j));
    }
    std::vector<TVakriBaseClass*> v;
    for (int i = 0; i < luokat.Count(); ++i) v.push_back(VakriOlio(luokat.Items(i)));
    TVakriKoulu* koulu = Koulu();
    // The school's own caption order is used when there is a school, otherwise plain string order.
    // Classes that compare equal keep the order in which they were found.
    std::stable_sort(v.begin(), v.end(), [koulu](TVakriBaseClass* a, TVakriBaseClass* b) {
      return koulu ? koulu->CompareCaption(a, b) < 0 : a->Caption() < b->Caption();
    });
    for (TVakriBaseClass* o : v) alkio(FNaytaLuokkaMenu, o->LongCaption(), o);
  }
  auto resurssit = [&](TMenuItem* Menu, uint8_t Tyyppi) {
    for (int i = 0; i < k->Count(); ++i) {
      TPalkki* pala = k->Pala(i);
      TSafeTList* r = pala->MuutResurssit();
      for (int j = 0; r && j < r->Count(); ++j) {
        TVakriBaseClass* o = VakriOlio(r->Items(j));
        if (o->Tyyppi() != Tyyppi) continue;
        // Resources are not merged like classes: the caption starts with the piece, so a teacher
        // in two pieces gets two items, one for each. Captions are cut to 80 characters.
        alkio(Menu,
              TruncateWithSuffix(pala->SingleCaption() + QStringLiteral(": ") + o->LongCaption(), 80,
                                 QStringLiteral("...")),
              o);
      }
    }
  };
  if (ope) resurssit(FNaytaOpettajaMenu, vakrityyppi::Opettaja);
  if (hne) resurssit(FNaytaHuoneMenu, vakrityyppi::Huone);
  for (TMenuItem* m : menut) {
    m->SetVisible(m->Count() > 0);
    if (m->Count() == 1) {
      // One choice is a command of its own.
      m->SetTag(m->Items(0)->Tag());
      m->OnClick = [this](TObject* S) {
        if (OnAvaaLukkariClick) OnAvaaLukkariClick(S);
      };
      // Clear comes last because the tag is read from the sub-item it removes. Visibility was set
      // while the sub-item still existed, so the menu stays in view as a plain command.
      m->Clear();
    }
  }
}

// Works out the state of each command for the current row. It also runs from the Ctrl+V command,
// so it must not depend on the menu really being open.
void TCustomPalkkiLista::MenuPopup(TObject* Sender) {
  TCustomRyhCtrl::MenuPopup(Sender);
  // The last item made by CreateMenus serves as the sign that the others exist too.
  if (!FOminaisuudetMenu) return;
  TObject* rivi = KomennonRivi();
  TPalkki* p = KomennonPalkki();
  const bool tarjotin = p && p->FirstTarjotinPalkinPalkki() != nullptr;
  // Requires a selected row; a highlight is not enough here, although most other commands accept
  // it.
  FSijoitaPositioonMenu->SetVisible(SelectedOlio() && p && p->KiertoTuntiPositio() && FSijoitusJakso &&
                                    !FSijoitusJakso->IsKoeViikko() && ListaSallittu(13));
  FNaytaOppilaatMenu->SetEnabled(p != nullptr);
  FNaytaPalkinJaksoMenu->SetVisible(p && p->Jakso() && p->Jakso() != SelectedJakso());
  // The submenu has to be filled before its visibility is set, as the count decides it.
  const int tarjLkm = TaytaTarjotinMenu(p);
  FYhdistaTarjMenu->SetVisible(p && tarjLkm > 0 && ListaSallittu(19));
  // The commands that change hours also need the hours column to be shown.
  FMuutaKestoaMenu->SetEnabled(p && FTuntiSarake && ListaSallittu(18));
  FIrrotaTuntejaMenu->SetEnabled(p && FTuntiSarake && !tarjotin && ListaSallittu(18));
  FSiirraToiseenMenu->SetEnabled(p && !tarjotin && (ListaSallittu(18) || ListaSallittu(30)));
  // Relies on the line above: Enabled() is true there only with a bar, which makes p safe to use
  // without another null test.
  FSiirraSeuraavaanMenu->SetEnabled(FSiirraToiseenMenu->Enabled() && p->Jakso() && p->Jakso()->NextJakso(false));
  FJaaKahteenMenu->SetEnabled(p && !tarjotin && ListaSallittu(18));
  bool yhdista = false;
  if (ValitutOliot()->Count() == 1) {
    TPalkkiKetju* v = RivinKetju(static_cast<TObject*>(ValitutOliot()->Items(0)));
    TPalkkiKetju* kor = RivinKetju(KorostettuOlio());
    TPalkki* a = v ? v->OrigPalkki() : nullptr;
    TPalkki* b = kor ? kor->OrigPalkki() : nullptr;
    // Two bars can be merged when they come from different rows, share a period, agree on
    // IsMuutaTyota and neither belongs to a tray. The right 18 is needed as well.
    yhdista = a && b && v != kor && a->Jakso() == b->Jakso() && a->IsMuutaTyota() == b->IsMuutaTyota() &&
              !a->FirstTarjotinPalkinPalkki() && !b->FirstTarjotinPalkinPalkki() && ListaSallittu(18);
  }
  FYhdistaMenu->SetEnabled(yhdista);
  FPoistaNegativeMenu->SetEnabled(p && !p->Jakso() && ListaSallittu(18));
  FOminaisuudetMenu->SetEnabled(p && ListaSallittu(13));
  // The command is shown when there is a connection, the user may open the table and the chain
  // gives at least one card number. The table names and flags must match those in AvaaSelkarsessa.
  auto selkar = [&](const QString& Nimi, bool Arviointi) {
    TVuDerovuTalk* talk = SelkarTalk();
    TClientKannat* kannat = ClientKannat();
    TKanta* kanta = kannat ? kannat->FindRekByName(Nimi) : nullptr;
    TPalkkiKetju* k = RivinKetju(rivi);
    return talk && kanta && talk->Oikeudet() && talk->Oikeudet()->KannanAvausSallittu(kanta) && k &&
           !SelkarKorttiNroStr(k->PalkkiPalat(), Arviointi).isEmpty();
  };
  FAvaaSelkarRekMenu->SetVisible(selkar(QStringLiteral("Kurssit"), false));
  FAvaaSelkarArvRekMenu->SetVisible(selkar(QStringLiteral("PkHenk"), true));
  TaytaLukkariMenut(rivi);
}

// ---- the reservation list

TVarausLista::TVarausLista(TComponent* AOwner) : TCustomPalkkiLista(AOwner) { CreateMenus(); }

// Builds a fixed set of columns and does not read the school's column settings. The three pointers
// are cleared first, because their columns are made again only if the school uses the feature.
void TVarausLista::CreateSarakkeet(TSafeStringList*) {
  TyhjaaSarakkeet();
  FTuntejaSarake = nullptr;
  FTALajiSarake = nullptr;
  FTAMoodiSarake = nullptr;
  TVakriKoulu* k = Koulu();
  // A Max of 0 means that no maximum width is set.
  auto lisaa = [this](TRyhSarake* Sarake, const QString& Caption, int Leveys, int Max) {
    Sarake->SetAllowSelect(true);
    TRyhSarake* s = AddSarake(Sarake, Caption, ScaleSarakeWidth(Leveys, Leveys, 0));
    if (Max > 0) s->SetMaxWidth(ScaleSarakeWidth(Max, Max, 0));
    return s;
  };
  SetSortSarake(lisaa(new TLyhenneSarake, LocText(197, QStringLiteral("Lyh.")), 100, 500));
  SetNimiSarake(lisaa(new TCaptionSarake, LocText(7, QStringLiteral("Nimi")), 300, 500));
  if (k && k->IsTALajitToimintoKaytossa()) {
    FTuntejaSarake = static_cast<TVarausTuntejaSarake*>(lisaa(new TVarausTuntejaSarake, LocText(64, QStringLiteral("Tunteja")), 80, 300));
    FTuntejaSarake->SetHint(LocText(10967, QStringLiteral("Työaikalajin tunteja sijoittamatta")));
    FTuntejaSarake->SetEditMode(editNone);
    FTALajiSarake = static_cast<TVarausTALajiSarake*>(lisaa(new TVarausTALajiSarake, LocText(10963, QStringLiteral("Työaikalaji")), 100, 0));
    FTALajiSarake->SetEditMode(editNone);
  }
  if (k && k->IsTAMoodiSeurantaKaytossa()) {
    FTAMoodiSarake =
        static_cast<TVarausTAMoodiSarake*>(lisaa(new TVarausTAMoodiSarake, LocText(11523, QStringLiteral("Työn luonne")), 80, 0));
    FTAMoodiSarake->SetEditMode(editNone);
  }
  lisaa(new TSalliPaallekkaisyydetSarake, LocText(7451, QStringLiteral("Salli päällekkäisyydet")), 120, 300)->SetEditMode(editNone);
  lisaa(new TLaskeLaajuusSarake, LocText(3505, QStringLiteral("Huomioi työmäärissä")), 120, 300)->SetEditMode(editNone);
  // The index column is added when logging is on.
  if (TLog::Level() > llNone) {
    auto* s = new TIdxSarake;
    AddSarake(s, QStringLiteral("Indeksi"), ScaleSarakeWidth(50, 50, 0));
  }
}

// Marks a type whose working-time kind has target hours and whose hour value is below zero;
// exactly zero keeps the usual colour. Without the hours column all rows use the base colour.
TColor TVarausLista::GetTekstiVari(TObject* Olio) {
  if (FTuntejaSarake) {
    TTALaji* laji = FTuntejaSarake->TALaji(Olio);
    if (laji && laji->IsTavoiteTunteja() && MurtoLess(FTuntejaSarake->GetMurSisalto(Olio), MurtoZero()))
      return TColor(0x0000FF);
  }
  return TCustomPalkkiLista::GetTekstiVari(Olio);
}

// Writes the rows again from the top and gives Clear the number in use: the reserved type and two
// types that allow reservation fill rows 0 to 2, and Clear gets 3.
void TVarausLista::PaivitaLista() {
  TVakriKoulu* k = Koulu();
  if (!k) return;
  TObject* valittu = SelectedOlio();
  bool loytyi = false;
  int rivi = 0;
  // The reserved type comes first and is not tested for SalliVaraus.
  if (TSijoitusTyyppi* v = k->VarattuSijoitus()) {
    AddOlio(v, rivi++);
    loytyi = valittu == v;
  }
  TSafeTList* tyypit = k->SijoitusTyypit();
  for (int i = 0; tyypit && i < tyypit->Count(); ++i) {
    auto* t = VakriOlioAs<TSijoitusTyyppi>(tyypit, i);
    if (!t->SalliVaraus()) continue;
    AddOlio(t, rivi++);
    if (t == valittu) loytyi = true;
  }
  Clear(rivi, true);
  // The selection is dropped if its object is no longer listed, so that commands do not act on a
  // row that has gone.
  if (!loytyi) SetSelectedOlio(nullptr);
}

// ---- the missing-resources list

TTyhjatResLista::TTyhjatResLista(TComponent* AOwner) : TCustomPalkkiLista(AOwner) { SetSummaRiviMode(srmRiviLkm); }

TTyhjatResLista::~TTyhjatResLista() = default;

// Any type other than teacher or room, including 0, means either of the two is missing.
QString TTyhjatResLista::TyhjaCaption(uint8_t Tyyppi) {
  if (Tyyppi == vakrityyppi::Opettaja) return LocText(226, QStringLiteral("Opettaja puuttuu"));
  if (Tyyppi == vakrityyppi::Huone) return LocText(225, QStringLiteral("Opetustila puuttuu"));
  return LocText(3818, QStringLiteral("Opettaja/opetustila puuttuu"));
}

// Updates the heading and the cell contents together. The value is also kept for CreateSarakkeet,
// which may make the column later.
void TTyhjatResLista::SetOlioTyyppi(uint8_t Value) {
  FOlioTyyppi = Value;
  if (FTyhResSarake) FTyhResSarake->SetCaption(TyhjaCaption(Value));
  for (int i = 0; i < SarakeCount(); ++i)
    if (auto* s = dynamic_cast<TKetjuTyhjatResCaptionSarake*>(Sarake(i))) s->SetOlioTyyppi(Value);
}

// Works like the bar list's version but with base 1400 and its own settings string. No column is
// forced here, so FTyhResSarake is null when the settings leave 1400 out.
void TTyhjatResLista::CreateSarakkeet(TSafeStringList*) {
  TyhjaaSarakkeet();
  FTyhResSarake = nullptr;
  TVakriKoulu* k = Koulu();
  if (!k) return;
  SetSarakeString(k->SijPuuttuvatStr());
  SetSarakeBase(1400);
  auto lisaa = [this, k](TRyhSarake* Sarake, int Nro, const QString& Caption, int Oletus) -> TRyhSarake* {
    std::unique_ptr<TRyhSarake> s(Sarake);
    int32_t koko = 0, paikka = 100;
    if (!k->GetSarInfo(Nro, koko, paikka)) return nullptr;
    s->SetNro(Nro);
    s->SetPaikkaNro(paikka);
    s->SetAllowSelect(true);
    return AddSarake(s.release(), Caption, ScaleSarakeWidth(koko > 0 ? koko : Oletus, Oletus, 0));
  };
  auto* caption = new TKetjuTyhjatResCaptionSarake;
  // The type is set before the call, since lisaa frees a column that is not shown.
  caption->SetOlioTyyppi(FOlioTyyppi);
  FTyhResSarake = static_cast<TKetjuTyhjatResCaptionSarake*>(lisaa(caption, 1400, TyhjaCaption(FOlioTyyppi), 250));
  SetSortSarake(FTyhResSarake);
  SetNimiSarake(FTyhResSarake);
  lisaa(new TKetjuLkSarake, 1401, LocText(3563, QStringLiteral("Luokat")), 100);
  lisaa(new TResurssiSarake(vakrityyppi::Opettaja), 1402, LocText(6, QStringLiteral("Opettajat")), 100);
  lisaa(new TResurssiSarake(vakrityyppi::Huone), 1403, LocText(19, QStringLiteral("Opetustilat")), 100);
  lisaa(new TRyhmaKokoSarake, 1405, LocText(3402, QStringLiteral("Ryhmäkoot")), 100);
  lisaa(new TPalkinSijoitusSarake, 1404, LocText(3822, QStringLiteral("Sijoitettu")), 110);
  SetMultiSelect(true);
  SetShowSummat(true);
}

// Adds three radio items and a separator above the inherited commands. They go to places 0 to 3,
// so the inherited items must exist first to end up below them.
void TTyhjatResLista::CreateMenus() {
  TCustomRyhCtrl::CreateMenus();
  TCustomPalkkiLista::CreateMenus();
  auto radio = [this](int Paikka, const QString& Caption) {
    auto* m = new TMenuItem(FMainMenu);
    m->SetCaption(Caption);
    m->SetRadioItem(true);
    // The shared group index makes the three exclude each other.
    m->SetGroupIndex(1);
    m->OnClick = [this, m](TObject*) { TyhjaClick(m); };
    FMainMenu->Items()->Insert(Paikka, m);
    return m;
  };
  FOpettajaTyhjaMenu = radio(0, LocText(226, QStringLiteral("Opettaja puuttuu")));
  FOpetustilaTyhjaMenu = radio(1, LocText(225, QStringLiteral("Opetustila puuttuu")));
  FMolemmatTyhjaMenu = radio(2, LocText(2839, QStringLiteral("Opettaja tai opetustila puuttuu")));
  auto* viiva = new TMenuItem(FMainMenu);
  viiva->SetCaption(QStringLiteral("-"));
  FMainMenu->Items()->Insert(3, viiva);
  FOpettajaTyhjaMenu->SetChecked(true);
  // The print command may be absent. Where it exists, its action is replaced: the selection is
  // sorted first, so the handler gets it in order.
  if (FPrintSelectedMenu)
    FPrintSelectedMenu->OnClick = [this](TObject*) {
      SortValitut();
      if (OnTulostaTyhjatRes) OnTulostaTyhjatRes(this);
    };
}

// Turns the checked item into the type to search for, with 0 for both. If none of the three is
// checked, the type stays as it was. The type is set before the event, so the handler already sees
// the new one.
void TTyhjatResLista::TyhjaClick(TMenuItem* Item) {
  Item->SetChecked(!Item->Checked());
  if (FMolemmatTyhjaMenu->Checked())
    SetOlioTyyppi(0);
  else if (FOpettajaTyhjaMenu->Checked())
    SetOlioTyyppi(vakrityyppi::Opettaja);
  else if (FOpetustilaTyhjaMenu->Checked())
    SetOlioTyyppi(vakrityyppi::Huone);
  if (OnHaeTyhjatClick) OnHaeTyhjatClick(Item);
}

// The base version runs first because it sets the states that are narrowed here; in the other
// order it would undo them.
void TTyhjatResLista::MenuPopup(TObject* Sender) {
  TCustomPalkkiLista::MenuPopup(Sender);
  // When editing is limited to identical rows, a mixed selection loses the properties and teacher
  // timetable commands. Otherwise any selection will do.
  const bool yhdessa = !TSijCtrl::MuokkaaVainIdenttisia || IdenticalValinnat();
  if (FOminaisuudetMenu->Enabled()) FOminaisuudetMenu->SetEnabled(yhdessa);
  if (FNaytaOpettajaMenu->Enabled() && !yhdessa) {
    FNaytaOpettajaMenu->SetEnabled(false);
    FNaytaOpettajaMenu->Clear();
  }
  // The marks are taken from the stored type, so they stay right even when SetOlioTyyppi was
  // called from elsewhere.
  FOpettajaTyhjaMenu->SetChecked(FOlioTyyppi == vakrityyppi::Opettaja);
  FOpetustilaTyhjaMenu->SetChecked(FOlioTyyppi == vakrityyppi::Huone);
  FMolemmatTyhjaMenu->SetChecked(FOlioTyyppi != vakrityyppi::Opettaja && FOlioTyyppi != vakrityyppi::Huone);
  // The commands that move, split, merge or resize bars are hidden in this list, whatever state
  // the base version gave them.
  for (TMenuItem* m : {FMuutaKestoaMenu, FIrrotaTuntejaMenu, FSiirraToiseenMenu, FSiirraSeuraavaanMenu, FYhdistaMenu,
                       FPoistaNegativeMenu, FJaaKahteenMenu})
    m->SetVisible(false);
}
