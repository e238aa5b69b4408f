// The base-data window's commands beyond its tabs: transfers to and from
// the student registry and CSV files, the printouts chosen by the active
// tab with F6 on the last one, statistics, colours, column fitting and the
// assessment-rounds question.
#include <memory>

#include "Utils/Locale.h"
#include "controls/FormUtil.h"
#include "controls/OptionReq.h"
#include "platform/ActnList.h"
#include "platform/ComCtrls.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/StringList.h"
#include "session/SkCliTalk.h"
#include "vakri/basedata/VakriPerustiedotForm.h"
#include "vakri/basedata/PerustietoKomennot.h"
#include "vakri/basedata/VakriPerustietoLista.h"
#include "vakri/basedata/VakriPerustietoListaMuuTyo.h"
#include "vakri/basedata/VakriPerustietoListaRes.h"
#include "vakri/infogrids/VakriMuutRyhCtrlMuuTyo.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPohja.h"
#include "vakri/infogrids/VakriMuutRyhCtrlRyhmaGrid.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriPalvelut.h"
#include "vakri/views/VakriVariForm.h"

namespace pfkomennot {

// Icon numbers for the option dialogs: this one goes with the notice about a missing registry
// connection, the next with the assessment-rounds question.
constexpr int IkoniInfo = 32516;
constexpr int IkoniKysymys = 32514;

// When a printout may run.
enum class TEhto { P, PSel, Valinnat, Jaksotus, Lukkari, Tilasto };

// What the report receives after the school and the window.
enum class TAsetukset {
  Ryhmat,          // the selection as ValitutOliot, no pre-checks, no period
  Tuntimaarat,     // the selection pre-checked, the current period system
  Jaksotus,        // the period-distribution settings
  Tunnit,          // the lesson-list settings
  Tyosuunnitelma,  // the typed selection pre-checked, the calculation period system
  Tili,            // the calculation period system only
  TiliKooste,      // the selection pre-checked, the calculation period system
  // The current period system, the selection pre-checked and the grid's base-data type.
  OppValinnat,
  Lukkari,         // the timetable settings
  // The selection as ValitutOliot and the current period system, with nothing pre-checked.
  Jakauma,
  Valitut,         // printing the grid's selected rows
  // Opens the statistics window, so TulostaItem sets up no report for it.
  Tilasto,
  // A separator row. It has no handler and no text number, and TulosteetClick skips it, so its
  // visibility and enabling are left alone.
  Erotin
};

using TKasittelija = void (TPerustietoForm::*)(TObject*);

// A tab index as a one-bit mask, so that a table row can name several tabs at once: index 3 gives
// 8, and indexes 0 and 3 joined give 9. The index must lie within 0..31, which is why
// TulosteetClick checks its range before shifting.
constexpr uint32_t Tabi(int I) { return 1u << I; }
// The three resource tabs share menu items whose report class depends on the tab. This set has to
// match the rows of ResTulosteet, or such an item would show on a tab that has no class for it.
constexpr uint32_t ResTabit =
    Tabi(TPerustietoForm::tiHuoneet) | Tabi(TPerustietoForm::tiHenkilot) | Tabi(TPerustietoForm::tiMuut);
// Tabs whose rows can have a period distribution or a timetable printed: students, classes,
// teachers and the resources.
constexpr uint32_t HenkTabit = Tabi(TPerustietoForm::tiOppilaat) | Tabi(TPerustietoForm::tiLuokat) |
                               Tabi(TPerustietoForm::tiOpettajat) | ResTabit;
// One bit for each tab index below TabiLkm; a count of 5 would give 31, binary 11111. TabiLkm has
// to stay below 32 for the shift to fit the type.
constexpr uint32_t KaikkiTabit = (1u << TPerustietoForm::TabiLkm) - 1;
// The hour distribution is offered everywhere except on these three tabs, so a newly added tab
// gets the item unless its bit is cleared here.
constexpr uint32_t JakaumaTabit = KaikkiTabit & ~(Tabi(TPerustietoForm::tiJaksojarjestelmat) |
                                                  Tabi(TPerustietoForm::tiKiertoTuntiKaavio) |
                                                  Tabi(TPerustietoForm::tiRungot));

// One row of the printouts menu. KytkeKomennot makes the item from it, TulosteetClick reads its
// visibility and enabling from it, and TulostaItem its report settings. A plain new printout
// therefore needs a row here and a handler, not a new branch in those methods.
struct TTulosteRivi {
  const char* Nimi;
  // The number of the localised caption; 0 makes KomentoMenu create a separator line.
  int Teksti;
  const char* Oletus;
  // Whether three dots are added to the caption once the localised text is set.
  bool Pisteet;
  // The tabs on which the item is visible, as a mask of Tabi bits.
  uint32_t Tabit;
  TEhto Ehto;
  // The report class; empty where the tab chooses it.
  const char* Luokka;
  TAsetukset Asetukset;
  // Passed to HaeValitutOliot to get the selection as the wanted type. Only the Tyosuunnitelma
  // settings use it; the other rows carry 0.
  int TyyppiKoodi;
  // The click handler. A null makes KytkeKomennot build a separator instead of a command.
  TKasittelija Kasittelija;
};

using F = TPerustietoForm;
// The printouts menu in item order.
const TTulosteRivi TulosteRivit[] = {
    {"mnuTulostaOpetusryhmat", 3379, "Opetusryhmät", false, Tabi(F::tiRyhmat), TEhto::P,
     "TVakriOpetusRyhmatTuloste", TAsetukset::Ryhmat, 0, &F::mnuTulostaRyhmistaClick},
    {"mnuTulostaPaivakirjat", 3378, "Kurssipäiväkirjat", false, Tabi(F::tiRyhmat), TEhto::P,
     "TVakriPaivakirjaTuloste", TAsetukset::Ryhmat, 0, &F::mnuTulostaRyhmistaClick},
    {"mnuTulostaTuntimaarat", 3372, "Luokan tuntimäärät", false, Tabi(F::tiLuokat), TEhto::P,
     "TVakriLuokanTuntimaaratTuloste", TAsetukset::Tuntimaarat, 0, &F::mnuTulostaTuntimaaratClick},
    {"mnuTulostaOppTuntimaarat", 6848, "Opiskelijan tuntimäärät", false, Tabi(F::tiOppilaat), TEhto::P,
     "TVakriOppilaanTuntimaaratTuloste", TAsetukset::Tuntimaarat, 0, &F::mnuTulostaOppTuntimaaratClick},
    {"mnuTulostaResTuntimaarat", 3370, "Opetustilan tuntimäärät", false, ResTabit, TEhto::P, "",
     TAsetukset::Tuntimaarat, 0, &F::mnuTulostaResTuntimaaratClick},
    {"mnuTulostaRyhmienJaksotus", 6572, "Ryhmien jaksotus", false, Tabi(F::tiRyhmat), TEhto::P,
     "TVakriRyhmienJaksotusTuloste", TAsetukset::Jaksotus, 0, &F::mnuTulostaRyhmistaClick},
    {"mnuTulostaKurssienJaksotus", 6573, "Kurssien jaksotus", false, Tabi(F::tiKurssit), TEhto::P,
     "TVakriKurssinJaksotusTuloste", TAsetukset::Jaksotus, 0, &F::mnuTulostaRyhmistaClick},
    {"mnuTulostaKurssienJaksotuksenKooste", 8151, "Kurssien jaksotuksen kooste", false, Tabi(F::tiKurssit),
     TEhto::P, "TVakriKurssienJaksotuksenKoosteTuloste", TAsetukset::Jaksotus, 0, &F::mnuTulostaRyhmistaClick},
    {"mnuTulostaProjektienJaksotus", 6575, "Projektin jaksotus", false, Tabi(F::tiProjektit), TEhto::P,
     "TVakriProjektinJaksotusTuloste", TAsetukset::Jaksotus, 0, &F::mnuTulostaRyhmistaClick},
    {"mnuTulostaMuuTyoJaksotus", 9320, "Muiden tehtävien jaksotus", false, Tabi(F::tiMuutTyot), TEhto::P,
     "TVakriMuuTyoJaksotusTuloste", TAsetukset::Jaksotus, 0, &F::mnuTulostaRyhmistaClick},
    {"mnuTulostaVarausJaksotus", 10977, "Varausten jaksotus", false, Tabi(F::tiSTyypit), TEhto::P,
     "TVakriVarauksenJaksotusTuloste", TAsetukset::Jaksotus, 0, &F::mnuTulostaRyhmistaClick},
    {"mnuTulostaRyhmanTunnit", 3376, "Ryhmien tunnit", false, Tabi(F::tiRyhmat), TEhto::PSel,
     "TVakriRyhmanTunnitTuloste", TAsetukset::Tunnit, 0, &F::mnuTulostaTunnitClick},
    {"mnuTulostaKurssienTunnit", 6574, "Kurssien tunnit", false, Tabi(F::tiKurssit), TEhto::PSel,
     "TVakriKurssinTunnitTuloste", TAsetukset::Tunnit, 0, &F::mnuTulostaTunnitClick},
    {"mnuTulostaProjektienTunnit", 6576, "Projektien tunnit", false, Tabi(F::tiProjektit), TEhto::PSel,
     "TVakriProjektinTunnitTuloste", TAsetukset::Tunnit, 0, &F::mnuTulostaTunnitClick},
    {"mnuTulostaMuuTyoTunnit", 3375, "Muiden tehtävien tunnit", false, Tabi(F::tiMuutTyot), TEhto::PSel,
     "TVakriMuuTyoTunnitTuloste", TAsetukset::Tunnit, 0, &F::mnuTulostaTunnitClick},
    {"mnuTulostaVaraustenTunnit", 3371, "Varausten tunnit", false, Tabi(F::tiSTyypit), TEhto::PSel,
     "TVakriVarauksenTunnitTuloste", TAsetukset::Tunnit, 0, &F::mnuTulostaTunnitClick},
    {"mnuTulostaTyosuunnitelma", 3377, "Opettajan työsuunnitelma", false, Tabi(F::tiOpettajat), TEhto::P,
     "TVakriTyosuunnitelmaTuloste", TAsetukset::Tyosuunnitelma, 2, &F::mnuTulostaTyosuunnitelmaClick},
    {"mnuTulostaJaksoTyosuunnitelma", 9608, "Opettajan työsuunnitelma jaksottain", false, Tabi(F::tiOpettajat),
     TEhto::P, "TVakriJaksoTyosuunnitelmaTuloste", TAsetukset::Tyosuunnitelma, 2,
     &F::mnuTulostaTyosuunnitelmaClick},
    {"N16", 0, "-", false, KaikkiTabit, TEhto::P, "", TAsetukset::Erotin, 0, nullptr},
    {"mnuTulostaTuntijako", 6570, "Laskentatunnisteiden tuntijako", false, Tabi(F::tiOpettajat), TEhto::P,
     "TVakriLaskuTunnisteTuloste", TAsetukset::Tyosuunnitelma, 2, &F::mnuTulostaTyosuunnitelmaClick},
    {"mnuTulostaJaksoTuntijako", 6571, "Laskentatunnisteiden tuntijako jaksottain", false, Tabi(F::tiOpettajat),
     TEhto::P, "TVakriLaskuTunnistePerJaksoTuloste", TAsetukset::Tyosuunnitelma, 2,
     &F::mnuTulostaTyosuunnitelmaClick},
    {"mnuTulostaTuntijakoKooste", 8150, "Laskentatunnisteiden tuntijaon kooste", false, Tabi(F::tiOpettajat),
     TEhto::P, "TVakriLaskutunnisteKoosteTuloste", TAsetukset::Tyosuunnitelma, 2,
     &F::mnuTulostaTyosuunnitelmaClick},
    {"mnuTulostaResTuntijakoKooste", 8150, "Laskentatunnisteiden tuntijaon kooste", false, ResTabit, TEhto::P, "",
     TAsetukset::Tuntimaarat, 0, &F::mnuTulostaResTuntijakoKoosteClick},
    {"N14", 0, "-", false, KaikkiTabit, TEhto::P, "", TAsetukset::Erotin, 0, nullptr},
    {"mnuTulostaOpettajanTALajit", 10978, "Opettajan työaikalajit", false, Tabi(F::tiTALajit), TEhto::P,
     "TVakriTALajitTuloste", TAsetukset::Tyosuunnitelma, 2, &F::mnuTulostaTyosuunnitelmaClick},
    {"mnuTulostaTALajienKooste", 10979, "Työaikalajien kooste", false, Tabi(F::tiTALajit), TEhto::PSel,
     "TVakriTALajitKoosteTuloste", TAsetukset::Tyosuunnitelma, 41, &F::mnuTulostaTyosuunnitelmaClick},
    {"mnuTulostaTALajienTunnit", 10980, "Työaikalajien tunnit", false, Tabi(F::tiTALajit), TEhto::PSel,
     "TVakriTALajinTunnitTuloste", TAsetukset::Tunnit, 0, &F::mnuTulostaTunnitClick},
    {"N12", 0, "-", false, KaikkiTabit, TEhto::P, "", TAsetukset::Erotin, 0, nullptr},
    {"mnuTulostaTiliraporttiKp", 9544, "Tiliraportti", false, Tabi(F::tiOpettajat), TEhto::P,
     "TVakriTiliRaporttiTuloste", TAsetukset::Tili, 0, &F::mnuTulostaTiliraporttiClick},
    {"mnuTulostaTiliraporttiKpOpt", 9550, "Tiliraportti opettajittain", false, Tabi(F::tiOpettajat), TEhto::P,
     "TVakriTiliRaporttiOptTuloste", TAsetukset::Tili, 0, &F::mnuTulostaTiliraporttiClick},
    {"mnuTulostaTiliraporttiKpKooste", 9549, "Tiliraportti kooste", false, Tabi(F::tiOpettajat), TEhto::P,
     "TVakriTiliRaporttiKpKoosteTuloste", TAsetukset::TiliKooste, 0, &F::mnuTulostaTiliraporttiResClick},
    {"mnuTulostaTiliraporttiOptKooste", 9572, "Opettajakohtainen tiliraportti kooste", false, Tabi(F::tiOpettajat),
     TEhto::P, "TVakriTiliRaporttiOptKoosteTuloste", TAsetukset::TiliKooste, 0, &F::mnuTulostaTiliraporttiResClick},
    {"mnuTulostaTiliraporttiLkKooste", 9573, "Luokittainen tiliraportti kooste", false,
     Tabi(F::tiOpettajat) | Tabi(F::tiLuokat), TEhto::P, "TVakriTiliRaporttiLkKoosteTuloste", TAsetukset::TiliKooste,
     0, &F::mnuTulostaTiliraporttiResClick},
    {"N4", 0, "-", false, KaikkiTabit, TEhto::P, "", TAsetukset::Erotin, 0, nullptr},
    {"mnuTulostaOppValinnat", 3036, "Opiskelijan valinnat", false, Tabi(F::tiOppilaat), TEhto::Valinnat,
     "TVakriOppValinnatTuloste", TAsetukset::OppValinnat, 0, &F::mnuTulostaOppValinnatClick},
    {"mnuTulostaJaksotus", 187, "Jaksotus", false, HenkTabit, TEhto::Jaksotus, "TVakriJaksotusTuloste",
     TAsetukset::Jaksotus, 0, &F::mnuTulostaJaksotusClick},
    {"mnuTulostaLukkari", 183, "Työjärjestys", false, HenkTabit, TEhto::Lukkari, "TVakriLukkariTuloste",
     TAsetukset::Lukkari, 0, &F::mnuTulostaLukkariClick},
    {"N15", 0, "-", false, KaikkiTabit, TEhto::P, "", TAsetukset::Erotin, 0, nullptr},
    {"mnuTulostaJakauma", 10197, "Tulosta tuntijakauma valituista", true, JakaumaTabit, TEhto::PSel,
     "TVakriJakaumaTuloste", TAsetukset::Jakauma, 0, &F::mnuTulostaJakaumaClick},
    {"mnuTulostaValitut", 3380, "Tulosta valitut...", false, KaikkiTabit, TEhto::PSel, "", TAsetukset::Valitut, 0,
     &F::CtrlPClick},
    {"N5", 0, "-", false, KaikkiTabit, TEhto::P, "", TAsetukset::Erotin, 0, nullptr},
    {"mnuTilasto", 6577, "Tilastointi..", false, KaikkiTabit, TEhto::Tilasto, "", TAsetukset::Tilasto, 0,
     &F::mnuTilastoClick},
};
// Counted from the table, so added rows are included by themselves. Loops over the rows also test
// the size of FTulosteItemit, because that list is empty until KytkeKomennot has filled it.
constexpr int TulosteRiviLkm = static_cast<int>(sizeof(TulosteRivit) / sizeof(TulosteRivit[0]));

// The resource tabs' own report classes and captions.
struct TResTulosteet {
  // The tab index itself, not a mask; ResTuloste compares it directly with the active tab.
  int Tabi;
  const char* Tuntimaarat;
  int Teksti;
  const char* Oletus;
  // The report class for the summary of calculation identifiers. Its caption is the same on the
  // three tabs, so only the hours report needs a caption of its own here.
  const char* Kooste;
};
const TResTulosteet ResTulosteet[] = {
    {F::tiHuoneet, "TVakriHneTuntimaaratTuloste", 3370, "Opetustilan tuntimäärät", "TVakriHneLaskutunnisteKoosteTuloste"},
    {F::tiHenkilot, "TVakriHloTuntimaaratTuloste", 9965, "Henkilökunnan tuntimäärät",
     "TVakriHloLaskutunnisteKoosteTuloste"},
    {F::tiMuut, "TVakriMuuResTuntimaaratTuloste", 3369, "Muun resurssin tuntimäärät",
     "TVakriMuuLaskutunnisteKoosteTuloste"},
};

// Null on a tab that is not a resource tab, so callers must test the result before using it.
const TResTulosteet* ResTuloste(int Tabi) {
  for (const TResTulosteet& r : ResTulosteet)
    if (r.Tabi == Tabi) return &r;
  return nullptr;
}

// An empty class name means that the active tab offers no report for the item; it counts as not
// available without asking the service.
bool TulosteLuokkaOn(const QString& Luokka) {
  return !Luokka.isEmpty() && VakriPalvelut().PerusTulosteOn(Luokka);
}

// Searches depth first: an item is compared before its own submenu is entered, and the first match
// wins. Item names must therefore be unique in the menu tree for a lookup to find the intended
// one.
TMenuItem* EtsiItem(TMenuItem* Juuri, const QString& Nimi) {
  if (!Juuri) return nullptr;
  for (int i = 0; i < Juuri->Count(); ++i) {
    TMenuItem* m = Juuri->Items(i);
    if (m->Name() == Nimi) return m;
    if (TMenuItem* l = EtsiItem(m, Nimi)) return l;
  }
  return nullptr;
}

}  // namespace pfkomennot

using namespace pfkomennot;

// Creates an item owned by the window. With a null parent the caller must insert the result
// itself, which is how items get a chosen position. The caption set here is only the default; the
// text number, default and dots are stored in FKomentoTekstit, and KomennotNaytetaan sets the
// localised caption from them. Separators are not stored, so their "-" stays untouched.
TMenuItem* TPerustietoForm::KomentoMenu(TMenuItem* Isanta, const QString& Nimi, int Teksti, const char* Oletus,
                                        bool Pisteet, TNotifyEvent OnClick) {
  auto* item = new TMenuItem(this);
  item->SetName(Nimi);
  item->SetCaption(Teksti ? QString::fromUtf8(Oletus) : QStringLiteral("-"));
  item->OnClick = std::move(OnClick);
  if (Isanta) Isanta->Add(item);
  if (Teksti) FKomentoTekstit.push_back({item, Teksti, Oletus, Pisteet});
  return item;
}

// Builds the command menus once. It must run before KomennotNaytetaan, since SetSiirtoOikeudet
// looks the items up by the names given here and uses them without a null test.
void TPerustietoForm::KytkeKomennot() {
  TMenuItem* juuri = MainMenu()->Items();
  // Taken before anything is inserted. The transfers menu goes in front of the search menu, or
  // last if the search menu is not found, and the printouts menu right after the transfers.
  const int paikka = juuri->IndexOf(FMenuEtsi);

  // Tiedonsiirrot.
  FTiedonsiirrot = KomentoMenu(nullptr, QStringLiteral("Tiedonsiirrot"), 5447, "Tiedonsiirrot", false, nullptr);
  juuri->Insert(paikka < 0 ? juuri->Count() : paikka, FTiedonsiirrot);
  // Binds a member function to this window, so that the menu items and the rows of TulosteRivit
  // can name their handlers as plain member pointers.
  auto lisaa = [this](TMenuItem* Isanta, const char* Nimi, int Teksti, const char* Oletus, bool Pisteet,
                      TKasittelija K) {
    return KomentoMenu(Isanta, QString::fromLatin1(Nimi), Teksti, Oletus, Pisteet,
                       [this, K](TObject* S) { (this->*K)(S); });
  };
  lisaa(FTiedonsiirrot, "MenuZuzoderuzid", 3392, "Hae Selkarista", true, &F::MenuZuzoderuzidClick);
  lisaa(FTiedonsiirrot, "MenuVanhastaVakrista", 3391, "Hae Vakri Q8/Q3:sta", true, &F::MenuVanhastaVakristaClick)
      ->SetVisible(false);
  lisaa(FTiedonsiirrot, "MenuTiedostosta", 3381, "Hae CSV-tiedostosta", true, &F::MenuTiedostostaClick);
  lisaa(FTiedonsiirrot, "MenuTeeCsv", 7477, "Tee CSV-tiedosto", true, &F::MenuTeeCsvClick);
  FMenuSiirrot = lisaa(FTiedonsiirrot, "MenuSiirrot", 3384, "Siirrä Selkariin", false, &F::MenuSiirrotClick);
  lisaa(FMenuSiirrot, "mnuPkt", 123, "Arviointikirjat", true, &F::mnuPktClick);
  lisaa(FMenuSiirrot, "mnuMuuPkt", 10976, "Arviointikirjat muista tehtävistä", true, &F::mnuMuuPktClick);
  lisaa(FMenuSiirrot, "mnuAjat", 3383, "Päivien alkamis- ja päättymisajat", true, &F::mnuAjatClick);
  lisaa(FMenuSiirrot, "mnuTyoajat", 10196, "Opettajien työmäärät", true, &F::mnuTyoajatClick);
  lisaa(FTiedonsiirrot, "MenuPoistaValintoja", 8353, "Poista valintoja Selkarista päivittämällä", true,
        &F::MenuPoistaValintojaClick);

  // Tulosteet.
  FTulosteet = KomentoMenu(nullptr, QStringLiteral("Tulosteet"), 16, "Tulosteet", false,
                           [this](TObject* S) { TulosteetClick(S); });
  juuri->Insert(juuri->IndexOf(FTiedonsiirrot) + 1, FTulosteet);
  // Separators are pushed to FTulosteItemit as well, which keeps its index equal to the row index
  // of TulosteRivit. The other methods pair item and row by that index alone; skipping a separator
  // would shift the settings of the items after it.
  for (const TTulosteRivi& r : TulosteRivit) {
    TMenuItem* m = r.Kasittelija ? lisaa(FTulosteet, r.Nimi, r.Teksti, r.Oletus, r.Pisteet, r.Kasittelija)
                                 : KomentoMenu(FTulosteet, QString::fromLatin1(r.Nimi), 0, "-", false, nullptr);
    FTulosteItemit.push_back(m);
  }
  // The print action takes the same route as the menu item for printing the selected rows.
  FPrint->OnExecute = [this](TObject* S) { CtrlPClick(S); };

  // Asetukset: colours first, then the fitting items, restore and the
  // other-schools switch, with separators between.
  FAsetuksetMenu->OnClick = [this](TObject* S) { AsetuksetMenuClick(S); };
  FVaritMenu = KomentoMenu(nullptr, QStringLiteral("VaritMenu"), 122, "Värit", true,
                           [this](TObject* S) { VaritMenuClick(S); });
  FAsetuksetMenu->Insert(0, FVaritMenu);
  FAsetuksetMenu->Insert(1, KomentoMenu(nullptr, QStringLiteral("N8"), 0, "-", false, nullptr));
  // The switch is taken out and added back at the end of this method, so that it stays last with a
  // separator above it. The separator for the restore item is placed by that item's current index,
  // which the insertions at the top have already moved.
  FAsetuksetMenu->Remove(FMenuLaskeMuutKoulut);
  FAsetuksetMenu->Insert(FAsetuksetMenu->IndexOf(FmnuPalauta),
                         KomentoMenu(nullptr, QStringLiteral("N11"), 0, "-", false, nullptr));
  FAsetuksetMenu->Add(KomentoMenu(nullptr, QStringLiteral("N2"), 0, "-", false, nullptr));
  FAsetuksetMenu->Add(FMenuLaskeMuutKoulut);

  // The menu states follow the active tab also when a key prints.
  TShortCutEvent aiempi = OnShortCut;
  OnShortCut = [this, aiempi](TVirtualKey Key, TShiftState Shift, bool& Handled) {
    if (aiempi) aiempi(Key, Shift, Handled);
    if (FRakennettu && !Handled) TulosteetClick(nullptr);
  };
}

// Sets the localised captions, for example text 3392 or "Hae Selkarista" followed by three dots,
// and then the rights. SetPrintShortCut has to come after the captions, because through
// TulosteetClick it replaces the shared resource-hours caption with the one for the active tab.
void TPerustietoForm::KomennotNaytetaan() {
  for (const TKomentoTeksti& t : FKomentoTekstit)
    t.Item->SetCaption(LocText(t.Teksti, QString::fromUtf8(t.Oletus)) +
                       (t.Pisteet ? QStringLiteral("...") : QString()));
  SetSiirtoOikeudet();
  // The teacher editor's own command for sending hours runs the same code as the menu item,
  // including the tab switch and the connection check.
  if (FOptPerus) FOptPerus->OnTunnitSelkarseen = [this](TObject* S) { mnuTyoajatClick(S); };
  KysyArviointiKerrat();
  // With no sender, F6 goes to the first visible printout of the opening tab.
  SetPrintShortCut(nullptr);
}

// Searches the main menu anew on each call and returns null for an unknown name. An item is found
// only after its menu has been inserted in the main menu.
TMenuItem* TPerustietoForm::KomentoItem(const QString& Nimi) const { return EtsiItem(MainMenu()->Items(), Nimi); }

// ---- transfers

void TPerustietoForm::SetSiirtoOikeudet() {
  TVakriPalvelut& s = VakriPalvelut();
  // What has no routine here stays disabled whatever the rights.
  const bool tuonti = s.PerusTietoSiirtoOn(TPerusTietoSiirto::Zuzoderuzid);
  const bool vanha = s.PerusTietoSiirtoOn(TPerusTietoSiirto::VanhastaVakrista);
  const bool csvSisaan = s.PerusTietoSiirtoOn(TPerusTietoSiirto::CsvSisaan);
  const bool csvUlos = s.PerusTietoSiirtoOn(TPerusTietoSiirto::CsvUlos);
  const bool tyoajat = s.PerusTietoSiirtoOn(TPerusTietoSiirto::TyomaaratSelkarseen);
  // Right 1 stands in for the other rights in this method. Sending the teachers' workloads accepts
  // right 24 or 25, while the rest of the registry submenu needs right 6.
  const bool kaikki = VakriOikeus(1);
  const bool r5 = kaikki || VakriOikeus(5);
  const bool r6 = kaikki || VakriOikeus(6);
  const bool r24 = kaikki || VakriOikeus(24) || VakriOikeus(25);
  KomentoItem(QStringLiteral("MenuZuzoderuzid"))->SetEnabled(r5 && tuonti);
  KomentoItem(QStringLiteral("MenuVanhastaVakrista"))->SetEnabled(r5 && vanha);
  KomentoItem(QStringLiteral("MenuTiedostosta"))->SetEnabled(r5 && csvSisaan);
  KomentoItem(QStringLiteral("MenuPoistaValintoja"))->SetEnabled(r5);
  KomentoItem(QStringLiteral("MenuTeeCsv"))->SetEnabled(r6 && csvUlos);
  KomentoItem(QStringLiteral("mnuPkt"))->SetEnabled(r6);
  KomentoItem(QStringLiteral("mnuMuuPkt"))->SetEnabled(r6);
  KomentoItem(QStringLiteral("mnuAjat"))->SetEnabled(r6);
  KomentoItem(QStringLiteral("mnuTyoajat"))->SetEnabled(r24 && tyoajat);
  // The submenu opens if either group of rights is held, so a user with only right 24 still
  // reaches the workload item while the other items in it stay disabled.
  FMenuSiirrot->SetEnabled(r6 || r24);
}

// Brings up the tab a command works on and tells whether it is now active; callers must stop on
// false. TabiChange is called here explicitly after the page index is set, and the tab is read
// again afterwards, so the result tells where the window really ended up.
bool TPerustietoForm::ValitseKomennonTabi(int Index, TObject* Sender) {
  if (ActiveTab() == Index) return true;
  // A hidden tab cannot be made active; the command then does nothing.
  if (Index < 0 || Index >= TabiLkm || !FSivut[Index]->TabVisible()) return false;
  FTabi->SetActivePageIndex(Index);
  TabiChange(Sender);
  return ActiveTab() == Index;
}

void TPerustietoForm::MenuZuzoderuzidClick(TObject*) {
  if (!VakriPalvelut().PerusTietoSiirtoOn(TPerusTietoSiirto::Zuzoderuzid)) return;
  VakriPalvelut().SiirraZuzoderuzid(this, Koulu(), FSiirtoForm);
  // The question depends on the school's courses and assessment books, which a transfer may have
  // changed, so its conditions are tested again here.
  KysyArviointiKerrat();
}

void TPerustietoForm::MenuVanhastaVakristaClick(TObject*) {
  VakriPalvelut().SiirraVanhastaVakrista(this, Koulu(), FVanhastaVakristaForm);
}

void TPerustietoForm::MenuTiedostostaClick(TObject*) {
  // Both an active editor and an editor for the current tab are needed before the grid's type is
  // used. On a tab without an editor the import gets type 0.
  TResTiedotCtrl* grid = FActiveEdit && GetPerusTietoEdit(ActiveTab()) ? FActiveEdit->ListaCtrl() : nullptr;
  VakriPalvelut().HaeCsvTiedostosta(this, Koulu(), grid ? grid->PerusTyyppi() : 0);
}

void TPerustietoForm::MenuTeeCsvClick(TObject*) {
  TResTiedotCtrl* grid = FActiveEdit && GetPerusTietoEdit(ActiveTab()) ? FActiveEdit->ListaCtrl() : nullptr;
  // The selected rows travel as an index buffer. Without a grid the type is 0 and the buffer
  // empty.
  VakriPalvelut().TeeCsvTiedosto(this, Koulu(), grid ? grid->PerusTyyppi() : 0,
                                 grid ? OlioListaIdxBuf(grid->ValitutOliot()) : QByteArray());
}

void TPerustietoForm::MenuSiirrotClick(TObject*) {
  // The item's command works on the other-tasks tab and would do nothing while that tab is hidden,
  // so the item is hidden along with it.
  KomentoItem(QStringLiteral("mnuMuuPkt"))->SetVisible(FSivut[tiMuutTyot]->TabVisible());
}

void TPerustietoForm::mnuPktClick(TObject* Sender) {
  if (!ValitseKomennonTabi(tiRyhmat, Sender)) return;
  auto* grid = FRyhmaPerus ? dynamic_cast<TRyhmaTiedotCtrl*>(FRyhmaPerus->ListaCtrl()) : nullptr;
  // The command itself belongs to the groups grid. This runs the handler of the grid's own menu
  // item, so the work is done in one place whichever menu starts it; without a grid, an item or a
  // handler nothing happens.
  if (TMenuItem* m = grid ? grid->MuodostaArvKirjat() : nullptr; m && m->OnClick) m->OnClick(Sender);
}

void TPerustietoForm::mnuMuuPktClick(TObject* Sender) {
  if (!ValitseKomennonTabi(tiMuutTyot, Sender)) return;
  auto* grid = FMuuTyoPerus ? dynamic_cast<TMuuTyoTiedotCtrl*>(FMuuTyoPerus->ListaCtrl()) : nullptr;
  if (TMenuItem* m = grid ? grid->MuodostaArvKirjat() : nullptr; m && m->OnClick) m->OnClick(Sender);
}

void TPerustietoForm::mnuAjatClick(TObject* Sender) {
  if (!ValitseKomennonTabi(tiOppilaat, Sender)) return;
  if (FOppPerus) FOppPerus->PaivitaAjatClick(FActiveEdit);
}

void TPerustietoForm::mnuTyoajatClick(TObject* Sender) {
  if (!ValitseKomennonTabi(tiOpettajat, Sender)) return;
  // The connection is tested after the tab switch, so without a connection the teachers tab is
  // left active behind the notice.
  if (!SelkarTalk()) {
    ShowOptionMessage(LocText(3655, QStringLiteral("Toimintoa ei voi suorittaa ilman yhteyttä Selkariin.")),
                      LocText(3654, QStringLiteral("Kirjaudu ensin Selkariin")), nullptr, 0, false, IkoniInfo,
                      Screen->ActiveForm() ? Screen->ActiveForm() : this);
    return;
  }
  TResTiedotCtrl* grid = FOptPerus ? FOptPerus->ListaCtrl() : nullptr;
  // The selection still belongs to the grid and is only lent to the transfer; it is null if there
  // is no teacher grid.
  VakriPalvelut().SiirraTyomaaratSelkarseen(this, Koulu(), grid ? grid->ValitutOliot() : nullptr,
                                            FTunnitSelkarseenForm);
}

void TPerustietoForm::MenuPoistaValintojaClick(TObject* Sender) {
  // On the students tab the student editor does the removal. From any other tab the command moves
  // to the groups tab and runs the groups grid's own item, so the active tab decides which of the
  // two removals is started.
  if (ActiveTab() == tiOppilaat) {
    if (FOppPerus) FOppPerus->PoistaValintojaVakristaClick(Sender);
    return;
  }
  if (!ValitseKomennonTabi(tiRyhmat, Sender)) return;
  auto* grid = FRyhmaPerus ? dynamic_cast<TRyhmaTiedotCtrl*>(FRyhmaPerus->ListaCtrl()) : nullptr;
  if (TMenuItem* m = grid ? grid->PoistaValintoja() : nullptr; m && m->OnClick) m->OnClick(Sender);
}

// ---- printouts

QString TPerustietoForm::TulosteLuokka(const TMenuItem* Item) const {
  // The item's position gives its table row. A class named in the row is used as such; otherwise
  // the active tab chooses it. On the staff tab, for instance, mnuTulostaResTuntimaarat gives
  // TVakriHloTuntimaaratTuloste and the summary item TVakriHloLaskutunnisteKoosteTuloste. An item
  // not in the list gives an empty name, as does a row without a class on a tab that is not a
  // resource tab.
  for (int i = 0; i < TulosteRiviLkm && i < static_cast<int>(FTulosteItemit.size()); ++i) {
    if (FTulosteItemit[i] != Item) continue;
    const TTulosteRivi& r = TulosteRivit[i];
    if (r.Luokka[0]) return QString::fromLatin1(r.Luokka);
    const TResTulosteet* res = ResTuloste(ActiveTab());
    if (!res) return QString();
    return QString::fromLatin1(r.Asetukset == TAsetukset::Tuntimaarat && r.Kasittelija == &F::mnuTulostaResTuntimaaratClick
                                   ? res->Tuntimaarat
                                   : res->Kooste);
  }
  return QString();
}

// Sets visibility from the tab mask and enabling from rights, selection and available reports.
// Besides the menu's own click it is called by the shortcut handler and SetPrintShortCut, so it
// must stay free of side effects beyond the item states and captions.
void TPerustietoForm::TulosteetClick(TObject*) {
  const int tabi = ActiveTab();
  TResTiedotCtrl* grid = FActiveEdit ? FActiveEdit->ListaCtrl() : nullptr;
  const bool sel = grid && grid->ValitutOliot()->Count() > 0;
  // Right 3 meets the rights test of every printout kind below except the statistics, which ask
  // for right 2 or 23. Right 14 covers the ordinary printouts only.
  const bool p = VakriOikeus(3) || VakriOikeus(14);
  TVakriKoulu* k = Koulu();
  for (int i = 0; i < TulosteRiviLkm && i < static_cast<int>(FTulosteItemit.size()); ++i) {
    const TTulosteRivi& r = TulosteRivit[i];
    TMenuItem* m = FTulosteItemit[i];
    if (r.Asetukset == TAsetukset::Erotin) continue;
    // The range test comes first because shifting by a negative or too large index is undefined;
    // with no valid tab the items are hidden.
    bool nakyy = tabi >= 0 && tabi < TabiLkm && (r.Tabit & pfkomennot::Tabi(tabi)) != 0;
    // This row's mask holds only the working-time-types tab. On the teachers tab the item depends
    // on whether the school uses the feature, which a fixed mask cannot express.
    if (m->Name() == QLatin1String("mnuTulostaOpettajanTALajit") && tabi == tiOpettajat)
      nakyy = k && k->IsTALajitToimintoKaytossa();
    m->SetVisible(nakyy);
    if (m->Name() == QLatin1String("mnuTulostaResTuntimaarat"))
      if (const TResTulosteet* res = ResTuloste(tabi))
        m->SetCaption(LocText(res->Teksti, QString::fromUtf8(res->Oletus)));
    bool sallittu = false;
    switch (r.Ehto) {
      case TEhto::P: sallittu = p; break;
      case TEhto::PSel: sallittu = p && sel; break;
      case TEhto::Valinnat: sallittu = VakriOikeus(3) || VakriOikeus(15); break;
      case TEhto::Jaksotus: sallittu = VakriOikeus(3) || VakriOikeus(16); break;
      case TEhto::Lukkari:
        // The timetable report is given the school's grid and current period, so both must exist
        // before the rights are considered.
        sallittu = k && k->DefaultGrid() && k->CurrentJakso() && (VakriOikeus(3) || VakriOikeus(17));
        break;
      case TEhto::Tilasto: sallittu = VakriOikeus(2) || VakriOikeus(23); break;
    }
    // A printout whose report or window is not here stays disabled.
    if (r.Asetukset == TAsetukset::Tilasto)
      sallittu = sallittu && VakriPalvelut().PerusTietoSiirtoOn(TPerusTietoSiirto::Tilastointi);
    else if (r.Asetukset != TAsetukset::Valitut) sallittu = sallittu && TulosteLuokkaOn(TulosteLuokka(m));
    m->SetEnabled(sallittu);
  }
}

void TPerustietoForm::SetPrintShortCut(TObject* Sender) {
  // Visibility must be up to date before it is read below, as the tab may have changed since the
  // last refresh.
  TulosteetClick(nullptr);
  TObject* haluttu = Sender;
  if (!haluttu)
    for (TMenuItem* m : FTulosteItemit)
      if (m->Visible() && !m->IsLine()) {
        // Only visibility counts here; a disabled printout can also be the first one and receive
        // F6.
        haluttu = m;
        break;
      }
  const TShortCut f6 = ::ShortCut(VK_F6, {});
  // Clears the key from the other printouts while setting it, so that at most one holds F6. If the
  // wanted item is hidden on this tab, or is not a printout item, none does.
  for (TMenuItem* m : FTulosteItemit) m->SetShortCut(m == haluttu && m->Visible() ? f6 : 0);
}

void TPerustietoForm::TulostaItem(TObject* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  int rivi = -1;
  for (int i = 0; i < static_cast<int>(FTulosteItemit.size()); ++i)
    if (FTulosteItemit[i] == item) rivi = i;
  // A sender that is not in the printouts menu ends the call before a report is created, and F6
  // stays where it was.
  if (rivi < 0 || rivi >= TulosteRiviLkm) return;
  const TTulosteRivi& r = TulosteRivit[rivi];
  // The report is owned here and released on every way out, also when printing throws.
  std::unique_ptr<TPerusTuloste> t(VakriPalvelut().LuoPerusTuloste(TulosteLuokka(item)));
  if (!t) return;

  TVakriKoulu* k = Koulu();
  TResTiedotCtrl* grid = FActiveEdit ? FActiveEdit->ListaCtrl() : nullptr;
  TSafeTList* valinta = grid ? grid->ValitutOliot() : nullptr;
  const int tyyppi = grid ? grid->PerusTyyppi() : 0;
  TJaksoJarj* nykyinen = k ? k->CurrentJaksoJarj() : nullptr;
  TJaksoJarj* laskenta = k ? k->DefaultJaksoJarjLaskennassa(false) : nullptr;
  // Holds the list made by HaeValitutOliot, which this method owns, unlike the grid's selection in
  // valinta. It is declared outside the switch because the report gets a plain pointer to it and
  // the list must live until Tulosta has returned.
  std::unique_ptr<TSafeTList> tyypitetty;

  try {
    t->SetKoulu(k);
    t->SetKutsuForm(this);
    switch (r.Asetukset) {
      case TAsetukset::Ryhmat:
        t->SetValitutOliot(valinta);
        t->SetRastitettavat(nullptr);
        t->SetJakso(nullptr);
        break;
      case TAsetukset::Tuntimaarat:
        t->SetRastitettavat(valinta);
        t->SetJaksoJarj(nykyinen);
        break;
      case TAsetukset::Jaksotus:
        t->SetRastitettavat(valinta);
        t->SetNaytettavaTyyppi(tyyppi);
        t->SetJaksoJarj(nykyinen);
        break;
      case TAsetukset::Tunnit:
        t->SetValitutOliot(valinta);
        t->SetJaksoJarj(nykyinen);
        t->SetRastitettavat(nullptr);
        break;
      case TAsetukset::Tyosuunnitelma:
        // The selection is fetched as the type the report needs, which lets the same settings
        // serve both the teachers and the working-time-types tabs. Without an active editor the
        // list stays null.
        if (FActiveEdit) tyypitetty.reset(FActiveEdit->HaeValitutOliot(r.TyyppiKoodi));
        t->SetRastitettavat(tyypitetty.get());
        t->SetJaksoJarj(laskenta);
        break;
      case TAsetukset::Tili: t->SetJaksoJarj(laskenta); break;
      case TAsetukset::TiliKooste:
        t->SetRastitettavat(valinta);
        t->SetJaksoJarj(laskenta);
        break;
      case TAsetukset::OppValinnat:
        t->SetJaksoJarj(nykyinen);
        t->SetRastitettavat(valinta);
        t->SetNaytettavaTyyppi(tyyppi);
        break;
      case TAsetukset::Lukkari: {
        TSijGrid* g = k ? k->DefaultGrid() : nullptr;
        // The day count comes from the school's grid and is also used as the number of days side
        // by side: a five-day grid sets both to 5. Without a grid both are 0.
        const int paivia = g ? g->Paivia() : 0;
        t->SetRastitettavat(valinta);
        t->SetNaytettavaTyyppi(tyyppi);
        t->SetJakso(k ? k->CurrentJakso() : nullptr);
        t->SetGrid(g);
        t->SetPaivia(paivia);
        t->SetPaivaPositiot(QStringLiteral("11,12,13,14,15,16,17"));
        t->SetPaivaMargin(0);
        t->SetBottomMarg(500);
        t->SetPaiviaVierekkain(paivia);
        t->SetPaiviaAlekkain(2);
        break;
      }
      case TAsetukset::Jakauma:
        t->SetValitutOliot(valinta);
        t->SetJaksoJarj(nykyinen);
        break;
      case TAsetukset::Valitut:
      case TAsetukset::Tilasto:
      // These rows are handled by CtrlPClick and mnuTilastoClick or are separators. Returning here
      // prints nothing and leaves F6 unmoved.
      case TAsetukset::Erotin: return;
    }
    t->Tulosta();
  } catch (...) {
    // F6 moves to the chosen printout even if it failed, so the same key can try it again; the
    // exception then goes on to the caller.
    SetPrintShortCut(Sender);
    throw;
  }
  SetPrintShortCut(Sender);
}

// The printout handlers share one routine, which recognises the printout by the sender. The sender
// must therefore be the menu item itself; another object would print nothing.
void TPerustietoForm::mnuTulostaRyhmistaClick(TObject* Sender) { TulostaItem(Sender); }
void TPerustietoForm::mnuTulostaTyosuunnitelmaClick(TObject* Sender) { TulostaItem(Sender); }
void TPerustietoForm::mnuTulostaTiliraporttiClick(TObject* Sender) { TulostaItem(Sender); }
void TPerustietoForm::mnuTulostaTiliraporttiResClick(TObject* Sender) { TulostaItem(Sender); }
void TPerustietoForm::mnuTulostaTunnitClick(TObject* Sender) { TulostaItem(Sender); }
void TPerustietoForm::mnuTulostaJakaumaClick(TObject* Sender) { TulostaItem(Sender); }
void TPerustietoForm::mnuTulostaJaksotusClick(TObject* Sender) { TulostaItem(Sender); }
void TPerustietoForm::mnuTulostaLukkariClick(TObject* Sender) { TulostaItem(Sender); }
void TPerustietoForm::mnuTulostaTuntimaaratClick(TObject* Sender) { TulostaItem(Sender); }
void TPerustietoForm::mnuTulostaOppTuntimaaratClick(TObject* Sender) { TulostaItem(Sender); }
void TPerustietoForm::mnuTulostaOppValinnatClick(TObject* Sender) { TulostaItem(Sender); }
void TPerustietoForm::mnuTulostaResTuntimaaratClick(TObject* Sender) { TulostaItem(Sender); }
void TPerustietoForm::mnuTulostaResTuntijakoKoosteClick(TObject* Sender) { TulostaItem(Sender); }

void TPerustietoForm::CtrlPClick(TObject* Sender) {
  TCustomPerusTietoEdit* p = GetPerusTietoEdit(ActiveTab());
  TResTiedotCtrl* grid = p ? p->ListaCtrl() : nullptr;
  if (grid) {
    // The grid's popup handler runs before its print item is clicked, the same order as when a
    // user opens the grid's menu and picks the item.
    grid->MenuPopup(Sender);
    if (TMenuItem* m = grid->PrintSelectedMenu()) m->Click();
  }
  SetPrintShortCut(Sender);
}

void TPerustietoForm::mnuTilastoClick(TObject*) {
  VakriPalvelut().AvaaTilastointi(this, Koulu(), FTilastoForm);
  // The menu item is looked up instead of passing on the sender, so F6 lands on the statistics
  // item whoever made the call.
  SetPrintShortCut(KomentoItem(QStringLiteral("mnuTilasto")));
}

// ---- settings

void TPerustietoForm::AsetuksetMenuClick(TObject*) {
  TVakriKoulu* k = Koulu();
  const int tabi = ActiveTab();
  if (k && k->JulkinenKaikkiKoulut()) {
    const bool resTabi = tabi == tiOpettajat || tabi == tiHuoneet || tabi == tiHenkilot || tabi == tiMuut;
    // Right 1 is needed on the teachers and resource tabs, while on the working-time-types tab the
    // switch is open without it. On other tabs it is disabled but keeps its check mark.
    FMenuLaskeMuutKoulut->SetEnabled((VakriOikeus(1) && resTabi) || tabi == tiTALajit);
  } else {
    // When the school does not have the all-schools setting, the mark is cleared too, so that the
    // switch cannot stay on while it is out of reach.
    FMenuLaskeMuutKoulut->SetChecked(false);
    FMenuLaskeMuutKoulut->SetEnabled(false);
  }
  const bool aktiivinen = FActiveEdit != nullptr;
  FmnuSovita->SetEnabled(aktiivinen);
  FmnuSovitaWindow->SetEnabled(aktiivinen);
  FmnuSovitaToAll->SetEnabled(aktiivinen);
  FmnuPalauta->SetEnabled(aktiivinen);
}

void TPerustietoForm::VaritMenuClick(TObject*) {
  // Show does not wait for the window to close, so the form has to be created on the heap and live
  // on after this handler returns.
  auto* f = new TVariForm(nullptr);
  f->SetTag(7);
  f->SetKoulu(Koulu());
  CenterForm(f, this);
  f->Show();
}

// ---- the assessment-rounds question

void TPerustietoForm::KysyArviointiKerrat() {
  TVakriKoulu* k = Koulu();
  // The flag holds for the running program and is cleared when the user postpones, which keeps the
  // question from returning on the next transfer.
  if (!KysyArviointiKerratKaytto() || !k) return;
  // Asked only while the mode is still 0, the school has subject-based courses and no assessment
  // books exist yet. Failing one of these conditions ends the call silently.
  if (k->ArviointiKerratMode() != 0 || !k->IsAineittaisiaKursseja() || k->IsArviointiKirjoja()) return;
  const QString viesti =
      LocText(9693, QStringLiteral("Vakriin on siirretty aineet kurssien sijaan.")) + QStringLiteral(" ") +
      LocText(9694, QStringLiteral("Vakrissa on nyt mahdollista määrittää montako kertaa ja milloin aineittaiset "
                                   "ryhmät lukuvuoden aikana arvioidaan.")) +
      QStringLiteral(" ") +
      LocText(9695, QStringLiteral("Ryhmille, joille on määritelty arviointikerrat, ei arviontikirjoja tarvitse "
                                   "muodostaa kuin kerran lukuvuodessa.")) +
      QStringLiteral(" ") +
      LocText(9696, QStringLiteral("Jos toimintoa ei oteta käyttöön, tulee uudet arviointikirjat muodostaa aina "
                                   "jakson vaihtuessa kuten tähänkin asti.")) +
      QStringLiteral("\r\n\r\n") +
      LocText(9697, QStringLiteral("Toiminto edellyttää, että Vakriin luodaan arviointikertoja vastaava "
                                   "jaksojärjestelmä ja ryhmille määritetään Arviointikerrat -sarakkeeseen miten "
                                   "ryhmät lukuvuoden aikana tullaan arvioimaan."));
  const QString ohje = LocText(9698, QStringLiteral("Tutustu tarkemmin aineittaisten ryhmien arviointikerrat "
                                                    "-toiminnon ohjeistukseen")) +
                       QStringLiteral("|") + LocText(31578, QString());
  TStringList valinnat;
  // The order of the choices is tied to the result below: the first answers 1, the second 2.
  // Moving them would save the opposite decision.
  valinnat.Add(LocText(9699, QStringLiteral("Ota toiminto käyttöön")));
  valinnat.Add(LocText(9700, QStringLiteral("Älä ota toimintoa käyttöön")));
  valinnat.Add(LocText(9701, QStringLiteral("Kysy myöhemmin uudestaan")));
  const int tulos = OptionRadioRequestHelp(
      viesti,
      LocText(9692, QStringLiteral("Otetaanko aineittaisten ryhmien arviointikerrat -toiminto käyttöön?")), ohje,
      &valinnat, 1 << 2, rqOk, IkoniKysymys, Screen->ActiveForm() ? Screen->ActiveForm() : this);
  // Any result other than the first two choices counts as asking later, and nothing is saved.
  if (tulos != 1 && tulos != 2) {
    KysyArviointiKerratKaytto() = false;
    return;
  }
  TVakriMuutos m;
  m.SetMuutosIdx(k->Idx());
  // Taking the feature into use is saved as 1 and declining as -1. Neither is 0, the value that
  // the question above treats as undecided.
  m.AddMuutosText(16, tulos == 1 ? QStringLiteral("1") : QStringLiteral("-1"));
  if (TVakriKoulutManagerClient* talk = VakriTalk()) talk->SaveMuutokset(k->KouluId(), m.MuutosBuf());
  // The update is requested before the columns are rebuilt, so that the course and group tabs are
  // drawn after the saved choice has had a chance to arrive.
  VakriUpdateNow();
  for (int i : {tiKurssit, tiRyhmat})
    if (TCustomPerusTietoEdit* p = GetPerusTietoEdit(i)) {
      // Columns are created before the refresh, which then fills the new set. A tab that has no
      // editor is passed over.
      p->CreateSarakkeet();
      p->Paivita();
    }
}
