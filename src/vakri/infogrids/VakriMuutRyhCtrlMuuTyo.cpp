/*
 * Builds the columns, the popup menus and the delete question for two editable grids, one of other
 * work and one of projects. Each constructor sets the grid's modes and then builds the menus; the
 * columns come from CreateSarakkeet, which needs a school to be set. There a table of TMtRivi rows
 * is walked once, and the flags of a row decide which handlers and roles its column gets. Column
 * numbers tie the methods together, since LaskutunnisteOsat passes numbers that the tables also
 * use. The state of the menu items is worked out again on each opening of the menu.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlKatalogi.h"
#include "vakri/infogrids/VakriMuutRyhCtrlMuuTyo.h"
#include "vakri/infogrids/VakriMuutRyhCtrlArvot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlRyhmaGrid.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTALajit.h"

#include "Utils/Locale.h"
#include "platform/Format.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "session/SkCliTalk.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlInfoSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKurssit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlResSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlRyhmat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/views/VakriHost.h"

namespace {

// The defaults hold letters such as ä and ö, so they are decoded as UTF-8 explicitly before
// LocText gets them with the text number.
QString MtTeksti(int Nro, const char* Oletus) { return LocText(Nro, QString::fromUtf8(Oletus)); }

// Bit flags, so one row can combine several: mtNimi | mtJarj is 16 + 32 = 48, and the loop tests
// each bit separately. A new flag needs the next free power of two and a test in the loop of each
// grid that uses it.
enum TMtLisa : uint8_t { mtNone = 0, mtInfo = 1, mtLista = 2, mtLasku = 4, mtPvm = 8, mtNimi = 16, mtJarj = 32 };

// One catalogue row: number, column, caption, default width, edit mode
// (-1: the class's own), extras and hint.
struct TMtRivi {
  int Nro;
  // Allocated as soon as the row is built, before it is known whether the column will be added.
  // That is why the tables are built after the check for a school.
  TRyhSarake* Sarake;
  int Teksti;
  const char* Oletus;
  int Leveys;
  int Moodi;
  int Lisa;
  // Read only when Hint is set; rows without a hint carry 0 here.
  int HintTeksti;
  const char* Hint;
};

}  // namespace

// ---- other work

TMuuTyoTiedotCtrl::TMuuTyoTiedotCtrl(TComponent* AOwner) : TResTiedotCtrl(AOwner) {
  SetMultiSelect(true);
  SetSummaRiviMode(srmRiviLkm);
  SetPerusTyyppi(vakrityyppi::MuuTehtava);
  // The session is tested first, so ClientKannat() is not asked without one. With either missing,
  // the grid is still built but gets no registries from here.
  if (SelkarTalk() && ClientKannat()) {
    SetSelkarKanta(ClientKannat()->FindRekByName(QStringLiteral("Kurssit")));
    SetArvKanta(ClientKannat()->FindRekByName(QStringLiteral("PkHenk")));
  }
  OnClick = [this](TObject* Sender) { PaivitaLapsiIkkunat(Sender); };
  // During construction a virtual call resolves to this class's own version, so a subclass that
  // overrides CreateMenus has to call it from its own constructor.
  CreateMenus();
}

void TMuuTyoTiedotCtrl::CreateMenus() {
  // Names TCustomRyhCtrl and not the direct base TResTiedotCtrl, so the menu is composed from here
  // on by the Luo... calls below. Their order is the order in which the items are made.
  TCustomRyhCtrl::CreateMenus();
  LuoPoistaMenu();
  LuoSelkarHakuMenut();
  LuoAvaaSelkarMenut();
  // Made without a click handler; the accessors in the header hand the item out so that its owner
  // can bind one. Tags 1 and 2 tell this item and the next apart.
  FMuuTyoResurssit = UusiMenu(MtTeksti(3297, "Muun työn resurssit") + QStringLiteral("..."), nullptr);
  FMuuTyoResurssit->SetTag(1);
  FMuuTyoOpetusryhmat = UusiMenu(MtTeksti(8354, "Muun työn opetusryhmät") + QStringLiteral("..."), nullptr);
  FMuuTyoOpetusryhmat->SetTag(2);
  LuoKaikkiPalkitMenu();
  UusiViiva();
  LuoOppLasnaolotMenu();
  UusiViiva();
  LuoLaskutunnisteMenu();
  UusiViiva();
  FMuodostaArvKirjat = UusiMenu(MtTeksti(3475, "Muodosta arviointikirjat..."), nullptr);
  MainMenu()->OnPopup = [this](TObject* Sender) { MenuPopup(Sender); };
}

// The base class updates its own items first, then the three kept here are set from the selection,
// the rows and the user's rights.
void TMuuTyoTiedotCtrl::MenuPopup(TObject* Sender) {
  TResTiedotCtrl::MenuPopup(Sender);
  TSafeTList* valitut = ValitutOliot();
  const bool muokkaus = VakriOikeus(12);
  if (FMuuTyoResurssit) FMuuTyoResurssit->SetEnabled(muokkaus && valitut->Count() > 0);
  if (FMuuTyoOpetusryhmat) {
    // Stays false unless exactly one group is selected and it has either a course or at least one
    // named group.
    bool ryhmat = false;
    if (valitut->Count() == 1)
      if (auto* r = dynamic_cast<TRyhma*>(static_cast<TObject*>(valitut->Items(0))))
        ryhmat = r->Kurssi() != nullptr || (r->NimetytRyhmat() && r->NimetytRyhmat()->Count() > 0);
    FMuuTyoOpetusryhmat->SetEnabled(muokkaus && ryhmat);
  }
  if (FMuodostaArvKirjat) {
    // Visibility can only be taken away here: an item that was hidden elsewhere stays hidden even
    // when there is a session.
    if (FMuodostaArvKirjat->Visible()) FMuodostaArvKirjat->SetVisible(SelkarTalk() != nullptr);
    // Depends on the grid having rows, not on the selection, and right 6 is enough without right
    // 12.
    FMuodostaArvKirjat->SetEnabled((muokkaus || VakriOikeus(6)) && Oliot()->Count() > 0);
  }
}

// Gives null for an empty selection, for two or more items, and for a single item that is not a
// TRyhma.
TRyhma* TMuuTyoTiedotCtrl::AktiivinenRyhma() {
  if (ValitutOliot()->Count() != 1) return nullptr;
  return dynamic_cast<TRyhma*>(static_cast<TObject*>(ValitutOliot()->Items(0)));
}

// A caller's own text goes to the base class untouched. With an empty text the selection is
// searched for a periodised or placed item, and the search stops at the first one found.
bool TMuuTyoTiedotCtrl::PoistaValitut(const QString& Teksti) {
  if (!Teksti.isEmpty()) return TResTiedotCtrl::PoistaValitut(Teksti);
  TSafeTList* valitut = ValitutOliot();
  bool kaytetty = false;
  for (int i = 0; i < valitut->Count() && !kaytetty; ++i)
    if (auto* r = dynamic_cast<TRyhma*>(static_cast<TObject*>(valitut->Items(i))))
      kaytetty = r->IsRyhmanPalkkejaJaksotettu() || r->IsRyhmanPalkkejaSijoitettu();
  // Stays empty when nothing selected is in use, so the base class then gets an empty text.
  // Otherwise the count covers the whole selection: with three items selected and one of them
  // placed, the text ends in "(3 kpl)". The #13#10 marks are replaced after translation, because a
  // translated text can carry them too.
  QString kysymys;
  if (kaytetty)
    kysymys = Format(MtTeksti(6569, "Valittuja tehtäviä on jo jaksotettu ja/tai sijoitettu työjärjestykseen.#13#10"
                                    "Haluatko varmasti poistaa valitut tehtävät? (%d kpl)")
                         .replace(QLatin1String("#13#10"), QLatin1String("\r\n")),
                     {valitut->Count()});
  return TResTiedotCtrl::PoistaValitut(kysymys);
}

// These are column numbers from the table in CreateSarakkeet below, so a column renumbered there
// must be renumbered here as well.
uint8_t TMuuTyoTiedotCtrl::LaskutunnisteOsat() { return NaytetytLaskuOsat(1596, 1581, 1582, 1583, 1584); }

void TMuuTyoTiedotCtrl::CreateSarakkeet(const QString& Nakyvat) {
  TResTiedotCtrl::CreateSarakkeet(Nakyvat);
  TVakriKoulu* k = Koulu();
  // Leaving before the table matters, because building the table allocates the column objects.
  if (!k) return;
  SetSarakeString(k->MuuTyoSarStr());
  SetSarakeBase(1500);
  // Both roles are cleared and then given out again by the loop. If row 1500 yields no column, the
  // grid is left with neither a sort column nor a name column.
  SetSortSarake(nullptr);
  SetNimiSarake(nullptr);
  std::vector<TMtRivi> rivit = {
      {1500, new TCaptionSarake, 7, "Nimi", 150, -1, mtNimi | mtJarj, 0, nullptr},
      {1529, new TRyhmaSuunniteltuKestoSarake, 10256, "Suunn. kesto", 40, -1, mtInfo, 10257, "Suunniteltu kesto"},
      {1501, new TMuuTyoKestoSarake, 126, "Kesto", 70, editNone, mtNone, 0, nullptr},
      {1530, new TRyhmaJaksotettuKestoSarake, 2849, "Jaksotettu", 40, -1, mtInfo, 0, nullptr},
      {1531, new TRyhmaJaksottamattaKestoSarake, 80, "Jaksottamatta", 40, -1, mtInfo, 0, nullptr},
      {1526, new TRyhmanTyomaaraSarake, 9488, "Työmäärä", 70, editNone, mtInfo, 10997, "Opettajien työmäärä"},
      {1502, new TRyhmaOpeSarake, 8, "Opettaja", 70, editCombo, mtLista, 0, nullptr},
      {1508, new TKurssiTyyppiSarake, 6568, "Tehtävän tyyppi", 70, editCombo, mtLista, 0, nullptr},
      {1504, new TSijoitusTyyppiSarake, 138, "Sijoitustyyppi", 70, editCombo, mtLista, 0, nullptr},
      {1505, new TRyhmaKurssiSarake, 17, "Kurssi", 80, editNone, mtNone, 0, nullptr},
      {1511, new TRyhmaNimettyRyhmaSarake, 8488, "Opetusryhmä", 70, -1, mtInfo, 0, nullptr},
      {1506, new TRyhmaProjektiSarake, 3465, "Projekti", 80, editNone, mtNone, 0, nullptr},
      {1503, new TRyhmaJaksotSarake, 3506, "Jaksoissa", 80, editNone, mtInfo, 0, nullptr},
      {1533, new TRyhmaAlkaaSarake, 2800, "Alkamispäivä", 70, -1, mtInfo, 11196, "Ensimmäisen sijoituksen päivämäärä"},
      {1534, new TRyhmaLoppuuSarake, 3843, "Päättymispäivä", 70, -1, mtInfo, 11197, "Viimeisen sijoituksen päivämäärä"},
      {1509, new TRyhmaLkSarake, 15, "Luokat", 120, editNone, mtInfo, 0, nullptr},
      {1510, new TRyhmaOppLkmSarake, 91, "Opiskelijoita", 50, editNone, mtInfo, 0, nullptr},
      {1507, new TRyhmaOppilaatSarake, 9, "Opiskelijat", 120, editNone, mtInfo, 0, nullptr},
      {1596, new TKustannusPaikkaSarake, 2856, "KP", 40, editText, mtLasku, 3423, "Kustannuspaikka"},
      {1581, new TLaskutunniste1Sarake, 6556, "Tun1", 40, editText, mtLasku, 4262, "Laskentatunniste 1"},
      {1582, new TLaskutunniste2Sarake, 6557, "Tun2", 40, editText, mtLasku, 4261, "Laskentatunniste 2"},
      {1583, new TLaskutunniste3Sarake, 6562, "Tun3", 40, editText, mtLasku, 4260, "Laskentatunniste 3"},
      {1584, new TTiliNumeroSarake, 8165, "Tilinro", 40, editText, mtNone, 8166, "Tilinumero"},
      {1585, new TLaskentatunnisteSarake, 8167, "Tunniste", 80, -1, mtInfo, 0, nullptr},
      {1586, new TVoimassaoloAlkSarake, 8600, "Voim. alkaa", 80, editText, mtPvm, 8595, "Työmäärissä voimassaolo alkaa"},
      {1587, new TVoimassaoloLopSarake, 8601, "Voim. loppuu", 80, editText, mtPvm, 8596,
       "Työmäärissä voimassaolo loppuu"},
      {1512, new TMuuTyoArvKirjaSarake, 3513, "Arviointikirja", 50, -1, mtInfo, 0, nullptr},
  };
  // The two optional columns are allocated only when the school uses the feature, and they come
  // last in the order of adding.
  if (k->IsTALajitToimintoKaytossa())
    rivit.push_back({1590, new TTAlajiSarake, 10963, "Työaikalaji", 100, -1, mtInfo, 0, nullptr});
  if (k->IsTAMoodiSeurantaKaytossa())
    rivit.push_back({1592, new TTAMoodiSarake, 11523, "Työn luonne", 75, -1, mtNone, 0, nullptr});
  // LisaaSarake may return null, and then the row's mode, handlers and roles are skipped. Row 1500
  // has Lisa 48, so its column becomes both name and sort column; its Moodi of -1 leaves the edit
  // mode that the class set itself.
  for (const TMtRivi& r : rivit) {
    TRyhSarake* s = LisaaSarake(r.Sarake, r.Nro, MtTeksti(r.Teksti, r.Oletus), r.Leveys,
                                r.Hint ? MtTeksti(r.HintTeksti, r.Hint) : QString());
    if (!s) continue;
    if (r.Moodi >= 0) s->SetEditMode(static_cast<TSarakeEditMode>(r.Moodi));
    if (r.Lisa & mtInfo) s->SetInfoSarake(true);
    if (r.Lisa & mtLista) s->OnOpenPicker = [this](TObject* S) { OpenPicker(S); };
    if (r.Lisa & mtLasku) s->OnOpenPicker = [this](TObject* S) { AvaaLaskutunnistePicker(S); };
    if (r.Lisa & mtPvm) s->OnOpenKysyPvm = [this](TObject* S) { OpenKysyPvm(S); };
    // This hint is worked out at run time, so it cannot stand in the table as a literal with a
    // text number.
    if (r.Nro == 1512) s->SetHint(ArvKirjaSelite(true));
    if (r.Lisa & mtNimi) SetNimiSarake(s);
    if (r.Lisa & mtJarj) SetSortSarake(s);
  }
  if (VakriHostAdminMode()) LisaaIdxSarake(this, k, 1599, true, true);
  CreateSelkarHakuSarakkeet();
}

// ---- projects

TProjektiTiedotCtrl::TProjektiTiedotCtrl(TComponent* AOwner) : TResTiedotCtrl(AOwner) {
  SetMultiSelect(true);
  SetSummaRiviMode(srmRiviLkm);
  CreateMenus();
}

void TProjektiTiedotCtrl::CreateMenus() {
  TCustomRyhCtrl::CreateMenus();
  LuoPoistaMenu();
  LuoLaskutunnisteMenu();
  MainMenu()->OnPopup = [this](TObject* Sender) { MenuPopup(Sender); };
}

// The same three numbers as the cost rows of the project table below; keep the two in step.
uint8_t TProjektiTiedotCtrl::LaskutunnisteOsat() { return NaytetytLaskuOsat(1696, 1681, 1682); }

void TProjektiTiedotCtrl::CreateSarakkeet(const QString& Nakyvat) {
  TResTiedotCtrl::CreateSarakkeet(Nakyvat);
  TVakriKoulu* k = Koulu();
  if (!k) return;
  SetSarakeString(k->ProjektiSarStr());
  SetSarakeBase(1600);
  SetSortSarake(nullptr);
  SetNimiSarake(nullptr);
  // Rows 1600 and 1601 both carry mtNimi. The loop runs from top to bottom, so 1601 takes the name
  // role when it is added, and 1600 keeps it when 1601 is not. Sorting stays with 1600.
  const std::vector<TMtRivi> rivit = {
      {1600, new TLyhenneSarake, 197, "Lyh.", 100, -1, mtNimi | mtJarj, 0, nullptr},
      {1601, new TCaptionSarake, 7, "Nimi", 150, -1, mtNimi, 0, nullptr},
      {1602, new TProjektinKestoSarake, 126, "Kesto", 100, -1, mtInfo, 0, nullptr},
      {1603, new TProjektinTyomaaraSarake, 9487, "Työmäärä", 100, -1, mtInfo, 10997, "Opettajien työmäärä"},
      {1696, new TKustannusPaikkaSarake, 2856, "KP", 40, editText, mtLasku, 3423, "Kustannuspaikka"},
      {1681, new TLaskutunniste1Sarake, 6556, "Tun1", 40, editText, mtLasku, 4262, "Laskentatunniste 1"},
      {1682, new TLaskutunniste2Sarake, 6557, "Tun2", 40, editText, mtLasku, 4261, "Laskentatunniste 2"},
  };
  // Handles fewer flags than the loop of the other grid: mtLista and mtPvm have no effect here, so
  // a row that needs them also needs their handler lines.
  for (const TMtRivi& r : rivit) {
    TRyhSarake* s = LisaaSarake(r.Sarake, r.Nro, MtTeksti(r.Teksti, r.Oletus), r.Leveys,
                                r.Hint ? MtTeksti(r.HintTeksti, r.Hint) : QString());
    if (!s) continue;
    if (r.Moodi >= 0) s->SetEditMode(static_cast<TSarakeEditMode>(r.Moodi));
    if (r.Lisa & mtInfo) s->SetInfoSarake(true);
    if (r.Lisa & mtLasku) s->OnOpenPicker = [this](TObject* S) { AvaaLaskutunnistePicker(S); };
    if (r.Lisa & mtNimi) SetNimiSarake(s);
    if (r.Lisa & mtJarj) SetSortSarake(s);
  }
  if (VakriHostAdminMode()) LisaaIdxSarake(this, k, 1699, true, true);
}
