/*
 * Builds the editable lists of a school's rooms and classes and works out what their cells show,
 * in what colour and with what hint. Each grid fills its menus from its constructor;
 * CreateSarakkeet adds the columns when a school is available and takes the column string from
 * that school. A column gets its row as a plain TObject, casts it to the types it knows and
 * answers 0 or an empty text for others. GetInfo gives the shown text and GetEditTieto the text
 * for the editor, while TekstiVari and HintText point out values that clash, such as more students
 * than places.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlKatalogi.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTilat.h"

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "platform/Format.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "session/SkCliTalk.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"
#include "vakri/infogrids/VakriMuutRyhCtrlResSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriMarkup.h"
#include "vakri/views/VakriHost.h"
#include "vakri/views/VakriVarit.h"

namespace {

// A blank in maroon markup, handed to AddInfoItem along with the notice of a hand-entered student
// count.
const QString TilaVaroitusKuvio = QStringLiteral("<color=clMaroon> </color>");

// The object under edit, or null without a grid or an open editor. The getters take null as an
// unknown object, since a dynamic_cast of null gives null, so GetEditTieto then ends in an empty
// text.
TObject* TilaEditOlio(TCustomRyhCtrl* Grid) {
  TCustomSarakeEdit* e = Grid ? Grid->Edit() : nullptr;
  return e ? e->EditOlio() : nullptr;
}

// One accounting column as data: the column, its number, and text numbers with Finnish fallbacks
// for the header and the hint. The columns are created as the table is filled, so the table has to
// be a local made anew on each build; a static one would hand out the same columns twice.
struct TTilaLasku {
  TRyhSarake* Sarake;
  int Nro, Teksti;
  const char* Oletus;
  int HintTeksti;
  const char* Hint;
};

// The fallback is decoded as UTF-8 because the literals hold letters such as ä and ö.
QString TilaTeksti(int Nro, const char* Oletus) { return LocText(Nro, QString::fromUtf8(Oletus)); }

}  // namespace

// ---- rooms

THneTiedotCtrl::THneTiedotCtrl(TComponent* AOwner) : TPerusResTiedotCtrl(AOwner) {
  AlustaResGrid(QStringLiteral("HneHenk"));
  // A virtual call in a constructor runs this class's version, so an override in a derived grid is
  // not reached from here.
  CreateMenus();
}

void THneTiedotCtrl::CreateMenus() { LuoResMenut(); }

// The numbers are those of the cost centre column and the two calculation identifier columns added
// in CreateSarakkeet. A number changed in one place has to change in the other.
uint8_t THneTiedotCtrl::LaskutunnisteOsat() { return NaytetytLaskuOsat(496, 481, 482); }

void THneTiedotCtrl::CreateSarakkeet(const QString& Nakyvat) {
  TPerusResTiedotCtrl::CreateSarakkeet(Nakyvat);
  // Everything below uses Koulu() without a further test, so without a school the grid gets no
  // columns of its own.
  if (!Koulu()) return;
  SetSarakeString(Koulu()->HneSarStr());
  SetSarakeBase(400);
  SetSortSarake(nullptr);
  SetNimiSarake(nullptr);
  SetSortSarake(LisaaSarake(new TLyhenneSarake, 400, TilaTeksti(197, "Lyh."), 50));
  SetNimiSarake(LisaaSarake(new TCaptionSarake, 401, TilaTeksti(127, "Opetustila"), 150));
  // LisaaSarake may give no column. Here and below, whatever is set on a new column therefore
  // stays inside the test of its result.
  if (TRyhSarake* s = LisaaSarake(new TResKuvausSarake, 404, TilaTeksti(104, "Kuvaus"), 100)) s->SetEditMode(editText);
  if (TRyhSarake* s = LisaaSarake(new THneMaxOppilasMaaraSarake, 405, TilaTeksti(6559, "Paikkoja"), 60))
    s->SetEditMode(editText);
  if (TRyhSarake* s = LisaaSarake(new THneMaxKayttoAsteSarake, 406, TilaTeksti(6560, "Tunteja/viikko"), 60,
                                  TilaTeksti(6561, "Käyttöasteen viikkotuntimaksimi")))
    s->SetEditMode(editText);
  if (TRyhSarake* s =
          LisaaSarake(new TResurssinToteutunutTuntimaaraSarake, 403, TilaTeksti(3422, "Tot. tuntimäärä"), 80))
    s->SetInfoSarake(true);
  // One handler serves all three accounting columns. It captures the grid, so it may not be called
  // after the grid is gone.
  auto picker = [this](TObject* S) { AvaaLaskutunnistePicker(S); };
  const TTilaLasku laskut[] = {
      {new TKustannusPaikkaSarake, 496, 2856, "KP", 3423, "Kustannuspaikka"},
      {new TLaskutunniste1Sarake, 481, 6556, "Tun1", 4262, "Laskentatunniste 1"},
      {new TLaskutunniste2Sarake, 482, 6557, "Tun2", 4261, "Laskentatunniste 2"},
  };
  for (const TTilaLasku& l : laskut)
    if (TRyhSarake* s = LisaaSarake(l.Sarake, l.Nro, TilaTeksti(l.Teksti, l.Oletus), 40,
                                    TilaTeksti(l.HintTeksti, l.Hint))) {
      s->SetEditMode(editText);
      s->OnOpenPicker = picker;
    }
  LisaaSarake(new TTunnisteSarake, 497, TilaTeksti(195, "Tunnistetieto"), 100);
  if (TRyhSarake* s = LisaaSarake(new TVariSarake, 498, TilaTeksti(3534, "Väri"), 40)) s->SetEditMode(editVari);
  LisaaSarake(new TPiilotaHoplossaValintaSarake, 495, TilaTeksti(3473, "Piilota työjärjestys Hoplossa"), 100);
  if (TRyhSarake* s = LisaaSarake(new TEstettyHoplossaSarake, 407, TilaTeksti(8597, "Estä Hoplossa"), 80))
    s->SetEditMode(editCheck);
  if (TRyhSarake* s = LisaaSarake(new TKorttinumeroSarake, 402, TilaTeksti(266, "Korttinumero"), 70,
                                  TilaTeksti(3498, "Opetustilan rekisterikortin numero")))
    s->SetInfoSarake(true);
  // The file name column is offered only when the school has the public iCalendar export on;
  // otherwise number 450 is not added at all.
  if (Koulu()->JulkinenICSVienti())
    if (TRyhSarake* s = LisaaSarake(new TICSFileNameSarake, 450, TilaTeksti(9321, "Tiedostonimi (.ics)"), 100,
                                    TilaTeksti(9324, "Ajastetun iCalendar viennin tiedostonimi")))
      s->SetInfoSarake(true);
  // The index column is added in admin mode only and takes the last number of the family, 499, as
  // the class list takes 299.
  if (VakriHostAdminMode()) LisaaIdxSarake(this, Koulu(), 499, false);
  CreateSelkarHakuSarakkeet();
}

// ---- classes

TLkTiedotCtrl::TLkTiedotCtrl(TComponent* AOwner) : TResTiedotCtrl(AOwner) {
  SetMultiSelect(true);
  // The register is looked up only when both the server connection and the client's registers
  // exist. Otherwise the grid is left without one and the rest of the constructor still runs.
  if (SelkarTalk() && ClientKannat()) SetSelkarKanta(ClientKannat()->FindRekByName(QStringLiteral("Lk")));
  SetSelkarHakuEnabled(false);
  SetSummaRiviMode(srmRiviLkm);
  OnCheckClick = [this](TObject* Sender) { CheckClick(Sender); };
  CreateMenus();
}

void TLkTiedotCtrl::CreateMenus() {
  // The call goes straight to TCustomRyhCtrl, past the direct base class, and the items this list
  // needs are then added one by one. The order of the calls is the order in which they are added.
  TCustomRyhCtrl::CreateMenus();
  LuoPoistaMenu();
  // The class register's caption comes from the register itself.
  LuoAvaaSelkarMenut();
  LuoNaytaMenut();
  LuoLaskutunnisteMenu();
  LuoLisaaMuutaTyotaMenu();
  MainMenu()->OnPopup = [this](TObject* Sender) { MenuPopup(Sender); };
}

// The same three columns as in the room list, with the same offsets from the family base: 496 is
// 400 + 96 there, 296 is 200 + 96 here.
uint8_t TLkTiedotCtrl::LaskutunnisteOsat() { return NaytetytLaskuOsat(296, 281, 282); }

void TLkTiedotCtrl::CreateSarakkeet(const QString& Nakyvat) {
  TResTiedotCtrl::CreateSarakkeet(Nakyvat);
  if (!Koulu()) return;
  SetSarakeString(Koulu()->LktSarStr());
  SetSarakeBase(200);
  // The sort column has to be cleared before the columns are added: the abbreviation below takes
  // the role only when it finds it empty, and a column left from an earlier build would keep it
  // from doing so.
  SetSortSarake(nullptr);
  SetNimiSarake(nullptr);
  // With a school column the list sorts by school. If LisaaSarake gives none, sorting falls to the
  // abbreviation, which is the name column in both cases.
  if (TRyhSarake* s = LisaaSarake(new TKouluNimiSarake, 290, TilaTeksti(60, "Koulu"), 100)) {
    s->SetEditMode(editText);
    s->OnOpenPicker = [this](TObject*) {
      PickEditTieto(LocText(6558, QStringLiteral("Valitse koulu")), QStringLiteral("kouluntiedot"),
                    QStringLiteral("K2"), QString(), 2);
    };
    SetSortSarake(s);
  }
  if (TRyhSarake* s = LisaaSarake(new TLyhenneSarake, 200, TilaTeksti(197, "Lyh."), 80)) {
    SetNimiSarake(s);
    if (!SortSarake()) SetSortSarake(s);
  }
  LisaaSarake(new TLuokanSeliteSarake, 207, TilaTeksti(89, "Selite"), 140);
  LisaaSarake(new TLuokkaLkAsteSarake, 202, TilaTeksti(124, "Luokka-aste"), 50);
  if (TRyhSarake* s = LisaaSarake(new TLuokanOppLkmSarake, 201, TilaTeksti(91, "Opiskelijoita"), 50)) {
    s->SetEditMode(editText);
    s->SetAllowSelect(false);
    // Both the student count and the special class column turn the sums on, so either of them
    // alone is enough to show them.
    SetShowSummat(true);
  }
  if (TRyhSarake* s = LisaaSarake(new TLuokanErityisLuokkaSarake, 206, TilaTeksti(6530, "Erityisluokka"), 50)) {
    s->SetAllowSelect(false);
    SetShowSummat(true);
  }
  if (TRyhSarake* s = LisaaSarake(new TLuokanTavoiteTuntimaaraSarake, 203, TilaTeksti(214, "Tuntimäärä"), 80))
    s->SetEditMode(editText);
  if (TRyhSarake* s = LisaaSarake(new TLuokanToteutunutTuntimaaraSarake, 204, TilaTeksti(3446, "Tot. tuntimäärä"), 80))
    s->SetInfoSarake(true);
  if (TRyhSarake* s = LisaaSarake(new TLuokanVajausTuntimaaraSarake, 205, TilaTeksti(3445, "Vaje/ylitys"), 80))
    s->SetInfoSarake(true);
  auto picker = [this](TObject* S) { AvaaLaskutunnistePicker(S); };
  const TTilaLasku laskut[] = {
      {new TKustannusPaikkaSarake, 296, 2856, "KP", 3423, "Kustannuspaikka"},
      {new TLaskutunniste1Sarake, 281, 6556, "Tun1", 4262, "Laskentatunniste 1"},
      {new TLaskutunniste2Sarake, 282, 6557, "Tun2", 4261, "Laskentatunniste 2"},
  };
  for (const TTilaLasku& l : laskut)
    if (TRyhSarake* s = LisaaSarake(l.Sarake, l.Nro, TilaTeksti(l.Teksti, l.Oletus), 40,
                                    TilaTeksti(l.HintTeksti, l.Hint))) {
      s->SetEditMode(editText);
      s->OnOpenPicker = picker;
    }
  LisaaSarake(new TPiilotaHoplossaValintaSarake, 295, TilaTeksti(3473, "Piilota työjärjestys Hoplossa"), 100);
  if (VakriHostAdminMode()) LisaaIdxSarake(this, Koulu(), 299, false);
}

// ---- resource identification

TTunnisteSarake::TTunnisteSarake() { SetEditMode(editNone); }
QString TTunnisteSarake::GetStrSisalto(TObject* Olio) {
  auto* r = dynamic_cast<TCustomResurssi*>(Olio);
  return r ? r->Tunnistus() : QString();
}
QString TTunnisteSarake::GetInfo(TObject* Olio) { return GetStrSisalto(Olio); }

// ---- rooms

// The students marked for the room, as only a room display grid with its
// handler knows them (the editable room list shows the places alone); -1
// elsewhere.
static int HneMerkityt(TCustomRyhCtrl* Grid, THuone* Huone) {
  auto* lahde = dynamic_cast<TNaytaHneTiedotCtrl*>(Grid);
  return lahde && lahde->OnGetOppilasLkm ? lahde->OnGetOppilasLkm(Huone) : -1;
}

int THneMaxOppilasMaaraSarake::GetIntSisalto(TObject* Olio) {
  auto* h = dynamic_cast<THuone*>(Olio);
  return h ? h->MaxOppilasMaara() : 0;
}
// No places gives an empty cell. An overfull room shows both numbers: 30 places with 32 marked
// gives "30 (32)", while 30 places with 28 marked gives just "30".
QString THneMaxOppilasMaaraSarake::GetInfo(TObject* Olio) {
  auto* h = dynamic_cast<THuone*>(Olio);
  if (!h || h->MaxOppilasMaara() == 0) return QString();
  if (AlwaysShowHint(Olio)) return Format(QStringLiteral("%d (%d)"), {h->MaxOppilasMaara(), HneMerkityt(FParent, h)});
  return QString::number(h->MaxOppilasMaara());
}
QString THneMaxOppilasMaaraSarake::GetEditTieto() {
  const int n = GetIntSisalto(TilaEditOlio(FParent));
  return n == 0 ? QString() : QString::number(n);
}
// True for an overfull room. A room with 0 places has no limit to exceed, and the -1 of an unknown
// marked count is below any place count, so neither raises the alarm. The text, the colour and the
// hint all rest on this one test.
bool THneMaxOppilasMaaraSarake::AlwaysShowHint(TObject* Olio) {
  auto* h = dynamic_cast<THuone*>(Olio);
  return h && h->MaxOppilasMaara() > 0 && HneMerkityt(FParent, h) > h->MaxOppilasMaara();
}
TColor THneMaxOppilasMaaraSarake::TekstiVari(TObject* Olio) {
  return AlwaysShowHint(Olio) ? clRed : TNumInfoSarake::TekstiVari(Olio);
}
QString THneMaxOppilasMaaraSarake::HintText(TObject* Olio) {
  if (!AlwaysShowHint(Olio)) return TNumInfoSarake::HintText(Olio);
  // The notice already names the places: it stands alone.
  auto* h = static_cast<THuone*>(Olio);
  // The text carries its line break as the characters #13#10, which are turned into a real one
  // before formatting. The arguments follow the order of the text: places first, then marked
  // students.
  QString t = LocText(6978, QStringLiteral("Opetustilassa on %d paikkaa.#13#10Opetustilaan on merkitty %d opiskelijaa."));
  t.replace(QLatin1String("#13#10"), QLatin1String("\r\n"));
  return Format(t, {h->MaxOppilasMaara(), HneMerkityt(FParent, h)});
}

int THneMaxKayttoAsteSarake::GetIntSisalto(TObject* Olio) {
  auto* h = dynamic_cast<THuone*>(Olio);
  return h ? h->MaxKayttoAste() : 0;
}
QString THneMaxKayttoAsteSarake::GetInfo(TObject* Olio) {
  const int n = GetIntSisalto(Olio);
  return n == 0 ? QString() : QString::number(n);
}
QString THneMaxKayttoAsteSarake::GetEditTieto() { return GetInfo(TilaEditOlio(FParent)); }

// ---- classes

QString TLuokanSeliteSarake::GetStrSisalto(TObject* Olio) {
  auto* l = dynamic_cast<TLuokka*>(Olio);
  return l ? l->Selite() : QString();
}
QString TLuokanSeliteSarake::GetInfo(TObject* Olio) { return GetStrSisalto(Olio); }

// The class is tested first, so it answers with its own level even if one of the wider tests below
// would match it too. Groups use a getter of their own.
QString TLuokkaLkAsteSarake::GetStrSisalto(TObject* Olio) {
  if (auto* l = dynamic_cast<TLuokka*>(Olio)) return l->LkAste();
  if (auto* g = dynamic_cast<TRyhma*>(Olio)) return g->RyhmanLkAste();
  if (auto* r = dynamic_cast<TResurssi*>(Olio)) return r->LkAste();
  return QString();
}
QString TLuokkaLkAsteSarake::GetInfo(TObject* Olio) { return GetStrSisalto(Olio); }
QString TLuokkaLkAsteSarake::GetEditTieto() { return GetInfo(TilaEditOlio(FParent)); }

TLuokanOppLkmSarake::TLuokanOppLkmSarake() { SetSummaHint(LocText(3500, QStringLiteral("Opiskelijoita yhteensä"))); }

// A class answers here only with a count above 0; otherwise it goes on to the tests below instead
// of ending in 0 at once. A bar shows the count of its group, and 0 when it has no group.
int TLuokanOppLkmSarake::GetIntSisalto(TObject* Olio) {
  if (auto* l = dynamic_cast<TLuokka*>(Olio); l && l->OppilasLkm() > 0) return l->OppilasLkm();
  if (auto* g = dynamic_cast<TRyhma*>(Olio)) return g->ManualOppCount(true);
  if (auto* p = dynamic_cast<TPalkki*>(Olio)) return p->Ryhma() ? p->Ryhma()->ManualOppCount(true) : 0;
  return 0;
}
// A group that is not a class adds the number of its SpekulointiResurssit in brackets: 18 and 3
// give "18 (3)", 0 and 3 give "0 (3)". Without them a count of 0 leaves the cell empty.
QString TLuokanOppLkmSarake::GetInfo(TObject* Olio) {
  const int n = GetIntSisalto(Olio);
  int spek = 0;
  if (auto* g = dynamic_cast<TRyhma*>(Olio); g && !dynamic_cast<TLuokka*>(Olio) && g->SpekulointiResurssit())
    spek = g->SpekulointiResurssit()->Count();
  if (spek > 0) return Format(QStringLiteral("%d (%d)"), {n, spek});
  return n > 0 ? QString::number(n) : QString();
}
QString TLuokanOppLkmSarake::GetEditTieto() { return GetInfo(TilaEditOlio(FParent)); }

// Compares a class's hand-entered count with the students it really has. With 25 entered, 24 real
// students turn the number red, but 0 or 1 do not, as so few are not taken as a filled class. A
// class with nothing entered gets the dimmer clRyhEiKohdeText.
TColor TLuokanOppLkmSarake::TekstiVari(TObject* Olio) {
  const TColor c = TNumInfoSarake::TekstiVari(Olio);
  auto* l = dynamic_cast<TLuokka*>(Olio);
  // A colour the base has chosen for a reason of its own wins; only the ordinary text colour is
  // refined below.
  if (!l || c != VakriVarit().clRyhText) return c;
  if (l->ManualOppLkm() <= 0) return VakriVarit().clRyhEiKohdeText;
  const int r = l->OppCount(false);
  if (r > 1 && l->ManualOppLkm() != r) return clRed;
  return c;
}
// Any hand-entered count calls for the hint, also one that matches the real students and is not
// red.
bool TLuokanOppLkmSarake::AlwaysShowHint(TObject* Olio) {
  auto* l = dynamic_cast<TLuokka*>(Olio);
  return l && l->ManualOppLkm() > 0;
}
// The notice is added after the base hint and does not replace it. With fewer than two real
// students it only says that the count was entered by hand; with 24 it also names the 24.
QString TLuokanOppLkmSarake::HintText(TObject* Olio) {
  QString s = TNumInfoSarake::HintText(Olio);
  if (!AlwaysShowHint(Olio)) return s;
  const int r = static_cast<TLuokka*>(Olio)->OppCount(false);
  const QString t =
      r < 2 ? LocText(9567, QStringLiteral("Luokan opiskelijamäärä on syötetty käsin"))
            : Format(LocText(9566, QStringLiteral("Luokan opiskelijamäärä on syötetty käsin, vaikka luokalla on %d "
                                                  "opiskelijaa")),
                     {r});
  AddInfoItem(s, t, QString(), TilaVaroitusKuvio);
  return s;
}
void TLuokanOppLkmSarake::PaintSumma() { PaintNumSumma(); }

int TLuokanErityisLuokkaSarake::GetIntSisalto(TObject* Olio) {
  auto* l = dynamic_cast<TLuokka*>(Olio);
  return l && l->ErityisLuokka() ? 1 : 0;
}

// The hours object and its target part may each be missing, and both cases count as a target of 0,
// which the shortfall column reads as no target.
int TLuokanTavoiteTuntimaaraSarake::GetIntSisalto(TObject* Olio) {
  auto* l = dynamic_cast<TLuokka*>(Olio);
  if (!l || !l->Tuntimaara() || !l->Tuntimaara()->Tavoite()) return 0;
  return l->Tuntimaara()->Tavoite()->Yhteensa();
}
int TLuokanToteutunutTuntimaaraSarake::GetIntSisalto(TObject* Olio) {
  auto* l = dynamic_cast<TLuokka*>(Olio);
  if (!l || !l->Tuntimaara() || !l->Tuntimaara()->Toteutunut()) return 0;
  return l->Tuntimaara()->Toteutunut()->Yhteensa();
}
// Two temporary columns are used only for their getters, which need no grid, so the difference
// follows the same rules as the columns beside it. Target 20 and realised 18 give -2; target 0
// gives 0 whatever was realised.
int TLuokanVajausTuntimaaraSarake::GetIntSisalto(TObject* Olio) {
  TLuokanTavoiteTuntimaaraSarake tavoite;
  TLuokanToteutunutTuntimaaraSarake tot;
  const int t = tavoite.GetIntSisalto(Olio);
  return t == 0 ? 0 : tot.GetIntSisalto(Olio) - t;
}
// Only falling short is red; hours over the target keep the base colour.
TColor TLuokanVajausTuntimaaraSarake::TekstiVari(TObject* Olio) {
  return GetIntSisalto(Olio) < 0 ? clRed : TAikaInfoSarake::TekstiVari(Olio);
}
