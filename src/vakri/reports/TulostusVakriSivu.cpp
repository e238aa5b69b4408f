/*
 * Builds the timetabling options of the print dialog from a static catalogue of option panels,
 * each made with its controls when one of them is first asked for by name. Kontrolli and its typed
 * wrappers find the panel through a name index, build it if needed and answer from FOhjaimet.
 * KalustaVakri refits the dialog for a report type: it takes the panels off their sheets, adds the
 * tabs, places the chosen panels on four sheets and shows only the sheets that got one.
 * AsetaTekstit sets the captions, and panels made after it get theirs as they are built.
 */
#include "vakri/reports/TulostusVakriSivu.h"

#include <QHash>
#include <map>

#include "Utils/Locale.h"
#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "print/TulostusForm.h"

namespace {

// Kinds of the catalogue: check box, edit, label, drop-down list, numbered
// drop-down list, date picker, sub-panel.
enum TLaji { lChk, lEdit, lLbl, lDrop, lNum, lPvm, lPanel };

// One control of an option panel. Nimi is both the component's name and the key it is looked up
// by, so it has to be unique in the catalogue, and renaming one means changing the string literals
// that ask for it.
struct TOhjain {
  const char* Nimi;
  TLaji Laji;
  // Text number for LocText. With 0 no lookup is made: Teksti() then returns the given text as it
  // stands, or an empty string for null.
  int Nro;
  const char* Teksti;
  // check box: "1" checked; edit: its text; drop-down list: "0" first
  // entry chosen; date picker: "-" disabled.
  const char* Oletus;
};

// The controls stand on the panel in the order of Ohjaimet, since RakennaPaneeli stacks them from
// the top down.
struct TPaneeli {
  const char* Nimi;
  std::vector<TOhjain> Ohjaimet;
};

// One entry of a drop-down list: text number and Finnish default. Number 0 with an empty text
// makes a blank entry.
struct TMerkinta {
  int Nro;
  const char* Teksti;
};

// The option panels in catalogue order.
const std::vector<TPaneeli>& Luettelo() {
  // A panel's position here is its number: PaneelinIndeksit stores it and FPaneelit is indexed by
  // it. Both follow the table by themselves, so panels may be added or moved freely. Names are
  // decoded as Latin-1 and texts as UTF-8, so names should stay plain ASCII.
  static const std::vector<TPaneeli> p = {
      {"VakriTyojarjestysAsetukset1",
       {{"VakriTyojarjestys_Lisatiedot", lChk, 4877, "Tulosta sijoitusten lisätiedot", nullptr},
        {"VakriTyojarjestys_OppMaarat", lChk, 4843, "Tulosta opiskelijamäärät", nullptr},
        {"VakriTyojarjestys_OppNimit", lChk, 4818, "Tulosta opiskelijoiden nimet", nullptr}}},
      {"VakriTyojarjestysAsetukset2",
       {{"VakriTyojarjestys_Venyta", lChk, 4883, "Venytä koko sivun mittaiseksi", nullptr},
        {"VakriTyojarjestys_Tyhjat", lChk, 4878, "Tulosta tyhjät tunnit", "1"}}},
      {"VakriTulMode",
       {{"VakriLukkari_TulostustapaLbl", lLbl, 4874, "Ensisijainen tulostustapa", nullptr},
        {"VakriLukkari_Tulostustapa", lDrop, 0, nullptr, "0"},
        {"VakriLukkari_ForceTulostustapa", lChk, 4869, "Käytä vain valittua tulostustapaa", nullptr},
        {"VakriLukkari_VariLbl", lLbl, 4848, "Sijoituksen taustaväri", nullptr},
        {"VakriLukkari_Vari", lNum, 0, nullptr, nullptr}}},
      {"VakriSeinatauluAsetukset1",
       {{"VakriSeinataulu_VierekkainLbl", lLbl, 4886, "Päiviä vierekkäin", nullptr},
        {"VakriSeinataulu_Vierekkain", lEdit, 0, nullptr, "2"},
        {"VakriSeinataulu_AlekkainLbl", lLbl, 4885, "Päiviä allekkain", nullptr},
        {"VakriSeinataulu_Alekkain", lEdit, 0, nullptr, "3"},
        {"VakriSeinataulu_PaivassaLbl", lLbl, 4884, "Sarakkeita per päivä", nullptr},
        {"VakriSeinataulu_Paivassa", lEdit, 0, nullptr, "4"}}},
      {"VakriSeinatauluAsetukset2",
       {{"VakriSeinataulu_Koonti", lChk, 4852, "Älä tulosta luokittaisia sarakkeita  (lukiot)", nullptr}}},
      {"VakriHenkMaaraAsetukset1",
       {{"VakriHenkMaara_Kooste", lChk, 4833, "Koontituloste", nullptr},
        {"VakriHenkMaara_Erittely", lChk, 4815, "Erittele luokittaiset opiskelijamäärät", nullptr},
        {"VakriHenkMaara_VainOpetus", lChk, 9951, "Opiskelijamäärät vain opetuksen osalta", "1"}}},
      {"VakriTyhjatResAsetukset1",
       {{"VakriTyhjatRes_OpePuuttuu", lChk, 226, "Opettaja puuttuu", nullptr},
        {"VakriTyhjatRes_HnePuuttuu", lChk, 225, "Opetustila puuttuu", nullptr},
        {"VakriTyhjatRes_SortByPvm", lChk, 4832, "Tulosta lista päivämäärän mukaan", nullptr}}},
      {"VakriVapaatResAsetukset1",
       {{"VakriVapaat_Kayttoaste", lChk, 4859, "Tulosta kuormitusasteet", nullptr},
        {"VakriVapaat_PoistaTyhjat", lChk, 4847, "Älä tulosta tyhjiä rivejä.", nullptr},
        {"VakriVapaat_RyhmitteleLbl", lLbl, 4834, "Ryhmittele", nullptr},
        {"VakriVapaat_Ryhmittele", lDrop, 0, nullptr, "0"},
        {"VakriVapaat_Kellonajat", lChk, 7441, "Tulosta tuntien alkamisajat taulukkoon", nullptr},
        {"VakriVapaat_VariLbl", lLbl, 11173, "Varatun tunnin taustaväri", nullptr},
        {"VakriVapaat_Vari", lNum, 0, nullptr, nullptr}}},
      {"VakriPaivakirjaAsetukset1",
       {{"VakriOpetusRyhmat_VainJakso", lChk, 4875, "Tulosta vain valitulta jaksolta", nullptr},
        {"VakriOpetusRyhmat_VainValitut", lChk, 4858, "Tulosta vain valitut ryhmät", nullptr},
        {"VakriOpetusRyhmat_SortByLk", lChk, 4846, "Järjestä opiskelijalista luokittain", nullptr}}},
      {"VakriJaksotusAsetukset2",
       {{"VakriJaksotus_MuutKoulut", lChk, 4881, "Tulosta muiden koulujen tiedot", nullptr},
        {"VakriJaksotus_VainHuomioitavat", lChk, 4876, "Tulosta vain työmäärissä huomioitavat", "1"},
        {"VakriJaksotus_VainSijoitetut", lChk, 7579, "Tulosta vain sijoitukset", nullptr}}},
      {"VakriJaksotusAsetukset1",
       {{"VakriJaksotus_KTyypit", lChk, 9281, "Tulosta kurssityypit", nullptr},
        {"VakriJaksotus_Luokat", lChk, 4836, "Tulosta luokat", nullptr},
        {"VakriJaksotus_JNrot", lChk, 4866, "Tulosta tarjotinpalkkien numerot", nullptr},
        {"VakriJaksotus_Ryhmakoot", lChk, 4887, "Tulosta ryhmäkoot", nullptr},
        {"VakriJaksotus_Opettajat", lChk, 4889, "Tulosta opettajat", nullptr},
        {"VakriJaksotus_Opettajakohtainen", lChk, 4840, "Tulosta opettajakohtaiset rivit", nullptr},
        {"VakriJaksotus_Huoneet", lChk, 4835, "Tulosta opetustilat", nullptr},
        {"VakriJaksotus_Laskutunnisteet", lChk, 6823, "Tulosta laskentatunnisteet", nullptr},
        {"VakriJaksotus_SortByLk", lChk, 4820, "Järjestä ryhmälista luokittain", nullptr},
        {"VakriJaksotus_Opintoviikot", lChk, 8122, "Tulosta opintoviikot", nullptr},
        {"VakriJaksotus_STyypit", lChk, 9282, "Tulosta sijoitustyypit", nullptr}}},
      {"VakriJaksotusKoosteAsetukset1",
       {{"VakriJaksotusKooste_KestoYliLbl", lLbl, 4824, "Korosta, jos kesto yli:", nullptr},
        {"VakriJaksotusKooste_KestoYli", lEdit, 0, nullptr, ""},
        {"VakriJaksotusKooste_KestoAlleLbl", lLbl, 4823, "Korosta, jos kesto alle:", nullptr},
        {"VakriJaksotusKooste_KestoAlle", lEdit, 0, nullptr, ""},
        {"VakriJaksotusKooste_PoistaTyhjat", lChk, 4822, "Älä tulosta tyhjiä rivejä", nullptr}}},
      {"VakriTuntejaPaivassaAsetukset",
       {{"VakriJaksotus_TuntejaPaivassaLbl", lLbl, 8815, "Tunteja päivässä", nullptr},
        {"VakriJaksotus_TuntejaPaivassa", lEdit, 0, nullptr, "7"}}},
      {"VakriTuntimaaraEsitystapaAsetukset",
       {{"VakriJaksotus_TulostaDesimaalina", lChk, 9541, "Tulosta tunnit desimaalilukuna", nullptr}}},
      {"VakriTarjotinAsetukset1",
       {{"VakriTarjotin_Opettajat", lChk, 4889, "Tulosta opettajat", "1"},
        {"VakriTarjotin_Huoneet", lChk, 4888, "Tulosta opetustilat", nullptr},
        {"VakriTarjotin_Ryhmakoot", lChk, 4887, "Tulosta ryhmäkoot", "1"},
        {"VakriTarjotin_Tuntimaarat", lChk, 4827, "Tulosta palkkien tuntimäärät", "1"},
        {"VakriTarjotin_Nimet", lChk, 4837, "Tulosta palkkien nimet", "1"}}},
      {"VakriTarjotinAsetukset2",
       {{"VakriTarjotin_TulPalkitLbl", lLbl, 7437, "Tulostettavat palkit", nullptr},
        {"VakriTarjotin_TulPalkit", lDrop, 0, nullptr, nullptr}}},
      {"VakriTarjotinAsetukset3",
       {{"VakriTarjotin_MinLkmTxt", lLbl, 11470, "Palkkeja vähintään per rivi", nullptr},
        {"VakriTarjotin_MinLkm", lEdit, 0, nullptr, ""},
        {"VakriTarjotin_IlmAjat", lChk, 4826, "Tulosta ilmoittautumisajat", nullptr},
        {"VakriTarjotin_Kaavio", lChk, 4805, "Tulosta tarjottimen tuntikaavio", nullptr}}},
      {"VakriValinnatAsetukset1",
       {{"VakriValinnat_RyhmaMerkkiLbl", lLbl, 4868, "Ryhmävalinnan merkki:", nullptr},
        {"VakriValinnat_RyhmaMerkki", lEdit, 0, nullptr, ""},
        {"VakriValinnat_KurssiMerkkiLbl", lLbl, 4867, "Kurssivalinnan merkki:", nullptr},
        {"VakriValinnat_KurssiMerkki", lEdit, 0, nullptr, ""},
        {"VakriValinnat_VainValitut", lChk, 4864, "Tulosta vain valitut opiskelijat", nullptr},
        {"VakriValinnat_PoistaTyhjatRivit", lChk, 4822, "Älä tulosta tyhjiä rivejä", nullptr},
        {"VakriValinnat_PoistaTyhjatSarakkeet", lChk, 8817, "Älä tulosta tyhjiä sarakkeita", nullptr}}},
      {"VakriOppValinnatAsetukset1",
       {{"VakriOppValinnat_VainOmaKoulu", lChk, 4839, "Tulosta vain oman koulun valinnat", nullptr},
        {"VakriOppValinnat_VainTarjotin", lChk, 8340, "Tulosta vain kurssitarjotinvalinnat", nullptr}}},
      {"VakriRuokavuoroAsetukset1", {{"VakriRuokavuorot_Luokittain", lChk, 4841, "Tulosta luokittain", "1"}}},
      {"VakriSijTuplatAsetukset1",
       {{"VakriPaallekkaisyydet_VainOpetus", lChk, 4804, "Päällekkäisyydet vain opetuksen osalta", "1"},
        {"VakriPaallekkaisyydet_VainOmaKoulu", lChk, 7443, "Huomioi vain oman koulun sijoitukset", nullptr}}},
      {"VakriKapasiteettiAsetukset1",
       {{"VakriOppKapasiteetti_MaxLbl", lLbl, 6824, "Opiskelijamäärän maksimi", nullptr},
        {"VakriOppKapasiteetti_Max", lEdit, 0, nullptr, "2"},
        {"VakriOppKapasiteetti_VainOpetus", lChk, 9951, "Opiskelijamäärät vain opetuksen osalta", "1"}}},
      {"VakriTarjotinryhmatAsetukset1",
       {{"VakriTarjotinRyhmat_Kaavio", lChk, 4805, "Tulosta tarjottimen tuntikaavio", nullptr},
        {"VakriTarjotinRyhmat_Tuplat", lChk, 11174, "Korosta opiskelijoiden tuplavalinnat", nullptr}}},
      {"VakriTarjotinryhmatAsetukset2",
       {{"VakriTarjotinRyhmat_RyhmitteleLbl", lLbl, 4834, "Ryhmittele", nullptr},
        {"VakriTarjotinRyhmat_Ryhmittele", lDrop, 0, nullptr, nullptr}}},
      {"VakriTuntiTaulukkoAsetukset1",
       {{"VakriTuntiTaulukko_Opettajat", lChk, 4889, "Tulosta opettajat", nullptr},
        {"VakriTuntiTaulukko_Huoneet", lChk, 4888, "Tulosta opetustilat", nullptr},
        {"VakriTuntiTaulukko_VainOmaKoulu", lChk, 6918, "Tulosta vain oman koulun sijoitukset", nullptr},
        {"VakriTuntiTaulukko_MyosSijoittamattomat", lChk, 7442, "Tulosta myös sijoittamattomat", nullptr},
        {"VakriTuntiTaulukko_PoistaTyhjat", lChk, 4847, "Älä tulosta tyhjiä rivejä.", nullptr},
        {"VakriTuntiTaulukko_Ryhmat", lChk, 9283, "Tulosta ryhmien nimet", "1"},
        {"VakriTuntiTaulukko_Luokat", lChk, 4836, "Tulosta luokat", nullptr},
        {"VakriTuntiTaulukko_SamatSarakeLeveydet", lChk, 10951, "Tulosta sarakkeet samanlevyisinä", nullptr},
        {"VakriTuntiTaulukko_VariLbl", lLbl, 11175, "Tunnin taustaväri", nullptr},
        {"VakriTuntiTaulukko_Vari", lNum, 0, nullptr, nullptr}}},
      {"VakriTALajiAsetukset", {{"VakriTuntimaarat_TALajit", lChk, 10952, "Tulosta työaikalajit", nullptr}}},
      {"VakriTuntimaaratAsetukset1",
       {{"VakriTuntimaarat_KTyypit", lChk, 9281, "Tulosta kurssityypit", "1"},
        {"VakriTuntimaarat_Ov", lChk, 8122, "Tulosta opintoviikot", "1"},
        {"VakriTuntimaarat_STyypit", lChk, 9282, "Tulosta sijoitustyypit", "1"},
        {"VakriTuntimaarat_Tunnisteet", lChk, 10179, "Tulosta laskentatunnisteet", "1"},
        {"VakriTuntimaarat_Koko", lChk, 4887, "Tulosta ryhmäkoot", "1"},
        {"VakriTuntimaarat_Luokat", lChk, 4836, "Tulosta luokat", "1"}}},
      {"VakriTuntimaaratAsetukset2",
       {{"VakriTuntimaarat_MuutKoulut", lChk, 7444, "Tulosta myös muiden koulujen tuntimäärät", "1"}}},
      {"VakriTuntimaaratAsetukset3",
       {{"VakriTuntimaarat_JaksottamattaJaksolle", lChk, 9542,
         "Laske jaksottamaton tuntimäärä ensimmäisen jakson tuntimäärään", nullptr}}},
      {"VakriTuntimaaratAsetukset4",
       {{"VakriTuntimaarat_RyhmitteleLbl", lLbl, 4834, "Ryhmittele", nullptr},
        {"VakriTuntimaarat_Ryhmittele", lDrop, 0, nullptr, "0"}}},
      {"VakriTuntimaaratAsetukset5",
       {{"VakriTuntimaarat_Opettajat", lChk, 4889, "Tulosta opettajat", "1"},
        {"VakriTuntimaarat_Huoneet", lChk, 4888, "Tulosta opetustilat", "1"}}},
      {"VakriTuntimaaratAsetukset6",
       {{"VakriTuntimaarat_Jaksotettu", lChk, 10953, "Tulosta jaksotetut työmäärät", "1"},
        {"VakriTuntimaarat_Sijoitettu", lChk, 10954, "Tulosta sijoitetut työmäärät", "1"},
        {"VakriTuntimaarat_Kontakti", lChk, 8341, "Tulosta tuntimäärät", "1"}}},
      {"VakriTunnitAsetukset1", {{"VakriTunnit_Lisatiedot", lChk, 9285, "Tulosta tuntien lisätiedot", "1"}}},
      {"VakriTunnitAsetukset2",
       {{"VakriTunnit_VainSijoitetut", lChk, 7579, "Tulosta vain sijoitukset", nullptr},
        {"VakriTunnit_VainJosOpettaja", lChk, 10955, "Tulosta vain tunnit, joissa opettaja", nullptr},
        {"VakriTunnit_OpeRivit", lChk, 4840, "Tulosta opettajakohtaiset rivit", nullptr},
        {"VakriTunnit_OpeNimet", lChk, 7440, "Tulosta opettajan nimi lyhenteen sijaan", "1"}}},
      {"VakriTyomaaraAsetukset2",
       {{"VakriTuntimaarat_Allekirjoitus", lChk, 10180, "Tulosta allekirjoitukset", nullptr},
        {"VakriTuntimaarat_AMKMoodi", lChk, 10181, "Tulosta yhteenvedot ylätunnisteeseen", nullptr}}},
      {"VakriTuntimaaratAsetukset7",
       {{"VakriTuntimaarat_VainHuomioitavat", lChk, 4876, "Tulosta vain työmäärissä huomioitavat", nullptr}}},
      {"VakriTyomaaraAsetukset3",
       {{"VakriTuntimaarat_EiTyomaaraa", lChk, 11805, "Tulosta myös tunnit, joista ei kerry työmäärää", nullptr}}},
      {"VakriTuntiListaAsetukset1",
       {{"VakriTuntiLista_VainOmaKoulu", lChk, 6918, "Tulosta vain oman koulun sijoitukset", nullptr},
        {"VakriTuntiLista_RyhmitteleLbl", lLbl, 4834, "Ryhmittele", nullptr},
        {"VakriTuntiLista_Ryhmittele", lDrop, 0, nullptr, nullptr},
        {"VakriTuntiLista_Lisatiedot", lChk, 4877, "Tulosta sijoitusten lisätiedot", nullptr},
        {"VakriTuntiLista_Kesto", lChk, 9952, "Tulosta sijoitusten kesto", nullptr},
        {"VakriTuntiLista_Pvm", lChk, 9953, "Tulosta sijoitusten päivämäärät", nullptr}}},
      {"VakriTiliraporttiAsetukset2",
       {{"VakriTiliraportti_JaksottamattaJaksolle", lChk, 9542,
         "Laske jaksottamaton tuntimäärä ensimmäisen jakson tuntimäärään", nullptr},
        {"VakriTiliraportti_MuutKoulut", lChk, 9543, "Huomioi myös muiden koulujen tuntimäärät", "1"}}},
      {"VakriJakaumaAsetukset1",
       {{"VakriJakauma_VainHuomioitavat", lChk, 4876, "Tulosta vain työmäärissä huomioitavat", "1"},
        {"VakriJakauma_VainSijoitetut", lChk, 7579, "Tulosta vain sijoitukset", nullptr},
        {"VakriJakauma_PoistaTyhjatRivit", lChk, 4822, "Älä tulosta tyhjiä rivejä", "1"},
        {"VakriJakauma_PoistaTyhjatSarakkeet", lChk, 8817, "Älä tulosta tyhjiä sarakkeita", "1"},
        {"VakriJakauma_MuutKoulut", lChk, 4881, "Tulosta muiden koulujen tiedot", nullptr},
        {"VakriJakauma_Prosentit", lChk, 10182, "Tulosta prosentit", nullptr}}},
      {"VakriLukkariAsetukset1",
       {{"VakriLukkari_HuomioiRuokavuorot", lChk, 4838, "Tulosta sijoitusten vaihtoehtoiset ajat", nullptr},
        {"VakriLukkari_JaksoTaiKouluNimi", lChk, 4842, "Tulosta jakson nimi sijoitukseen", nullptr},
        {"VakriLukkari_JNrot", lChk, 4817, "Tulosta tarjotinpalkkien numerot", nullptr}}},
      {"VakriTulostettavat",
       {{"VakriLukkari_Opettajat", lChk, 4856, "Tulosta sijoitusten opettajat", "1"},
        {"VakriLukkari_Huoneet", lChk, 4855, "Tulosta sijoitusten opetustilat", "1"},
        {"VakriLukkari_Luokat", lChk, 4854, "Tulosta sijoitusten luokat", "1"},
        {"VakriLukkari_OpeNimet", lChk, 7440, "Tulosta opettajan nimi lyhenteen sijaan", "1"},
        {"VakriLukkari_MuutRes", lChk, 7580, "Tulosta sijoitusten muut resurssit", "1"},
        {"VakriLukkari_Henkilot", lChk, 9950, "Tulosta sijoitusten henkilökunta", "1"}}},
      {"VakriLukkariAsetukset2",
       {{"VakriLukkari_KellonajatLbl", lLbl, 4819, "Työjärjestyksen kellonaikojen tulostus", nullptr},
        {"VakriLukkari_Kellonajat", lDrop, 0, nullptr, nullptr},
        {"VakriLukkari_VainOmaKoulu", lChk, 6918, "Tulosta vain oman koulun sijoitukset", nullptr}}},
      {"VakriViikonPaivaAsetukset",
       {{"VakriYleiset_Ma", lChk, 213, "Maanantai", "1"},
        {"VakriYleiset_Ti", lChk, 212, "Tiistai", "1"},
        {"VakriYleiset_Ke", lChk, 211, "Keskiviikko", "1"},
        {"VakriYleiset_To", lChk, 210, "Torstai", "1"},
        {"VakriYleiset_Pe", lChk, 209, "Perjantai", "1"},
        {"VakriYleiset_La", lChk, 208, "Lauantai", "1"},
        {"VakriYleiset_Su", lChk, 207, "Sunnuntai", "1"}}},
      {"VakriVoimassaoloAsetukset",
       {{"VakriYleiset_Voimassaolo", lChk, 8592, "Tulosta työmäärät valitulta päivämäärältä", nullptr},
        {"VakriYleiset_VoimassaoloPvm", lPvm, 0, nullptr, "-"}}},
      {"VakriTyomaaraAsetukset",
       {{"VakriYleiset_Tyosuhde", lChk, 8814, "Tulosta opettajan työsuhteen tiedot", "1"},
        {"VakriYleiset_TASHuom", lChk, 11172, "Tulosta opettajan TAS-huomautus", "1"}}},
      {"VakriYhteenvetoAsetukset",
       {{"VakriYhteenvetoAsetuksetOtsikko", lPanel, 11488, "Yhteenvetoihin tulostettavat tiedot", nullptr},
        {"VakriYhteenvetoAsetuksetSivu", lPanel, 0, nullptr, nullptr},
        {"VakriYhteenveto_Tunnisteet", lChk, 7439, "Tulosta laskentatunnisteiden yhteenveto", "1"},
        {"VakriYhteenveto_KTyypit", lChk, 9279, "Tulosta kurssityyppien yhteenveto", "1"},
        {"VakriYhteenveto_STyypit", lChk, 9280, "Tulosta sijoitustyyppien yhteenveto", "1"},
        {"VakriYhteenveto_Talajit", lChk, 11489, "Tulosta työaikalajien yhteenveto", nullptr},
        {"VakriYhteenveto_Tuntimaarat", lChk, 11490, "Tulosta tuntimäärien yhteenveto", "1"},
        {"VakriYhteenveto_TALaji_Prosentit", lChk, 11803, "Tulosta prosentit työaikalajien tavoitteisiin", "1"}}},
      {"VakriTulostaKestoAsetukset",
       {{"VakriYleiset_TulostaKestoLbl", lLbl, 4814, "Tulosta kestoksi", nullptr},
        {"VakriYleiset_TulostaKesto", lDrop, 0, nullptr, nullptr}}},
      {"VakriTulostettavatTunnitAsetukset",
       {{"VakriYleiset_TulostettavatTunnitLbl", lLbl, 10950, "Tulostettavat tunnit", nullptr},
        {"VakriYleiset_TulostettavatTunnit", lDrop, 0, nullptr, nullptr}}},
  };
  return p;
}

// The entries of the plain drop-down lists by control name. Each lDrop control of the catalogue
// needs a row here, because the lists are filled through at(), which throws for a missing name.
// The order of entries carries meaning: handlers compare ItemIndex() with fixed positions, such as
// 4 for "Opettajien työmäärät" in VakriYleiset_TulostaKesto, so a new entry in the middle shifts
// what they react to.
const std::map<QString, std::vector<TMerkinta>>& Merkinnat() {
  static const std::map<QString, std::vector<TMerkinta>> m = {
      {QStringLiteral("VakriLukkari_Tulostustapa"),
       {{0, ""},
        {4873, "Ryhmien tiedot allekkain"},
        {4872, "Ryhmien tiedot riveittäin"},
        {4863, "Ryhmien tiedot sarakkeittain"},
        {8125, "Ryhmien tiedot allekkain yhtenä listana"},
        {4871, "Ryhmät yhtenä listana"},
        {4870, "Vain ryhmien nimet"}}},
      {QStringLiteral("VakriVapaat_Ryhmittele"), {{4831, "Resurssit jaksottain"}, {4830, "Jaksot resursseittain"}}},
      {QStringLiteral("VakriTarjotin_TulPalkit"),
       {{7448, "Kaikki palkit"},
        {7449, "Palkit, joista on valittu jotain"},
        {7450, "Palkit, joista ei ole valittu mitään"},
        {9286, "Palkit, joissa useita valintoja"}}},
      {QStringLiteral("VakriTarjotinRyhmat_Ryhmittele"),
       {{7018, "aineittain"},
        {7019, "kursseittain"},
        {7020, "opettajittain"},
        {7021, "opetustiloittain"},
        {7022, "opiskelijoittain"},
        {11176, "luokittain"}}},
      {QStringLiteral("VakriTuntimaarat_Ryhmittele"),
       {{9954, "Opetustyön ja muun työn mukaan"}, {9955, "Jaksotuksen mukaan"}}},
      {QStringLiteral("VakriTuntiLista_Ryhmittele"), {{7446, "Viikonpäivittäin"}, {7447, "Resursseittain"}}},
      {QStringLiteral("VakriLukkari_Kellonajat"),
       {{4810, "Reunaan: tunti alkaa"},
        {4809, "Reunaan: alkaa - päättyy"},
        {4808, "Sijoitukseen: alkaa - päättyy"},
        {6916, "Molempiin: alkaa - päättyy"},
        {7445, "Ei tulosteta kellonaikoja"}}},
      {QStringLiteral("VakriYleiset_TulostaKesto"),
       {{4813, "Viikkotunnit"},
        {4812, "Opetustuokiot"},
        {224, "Opintoviikot"},
        {4811, "Tuntimäärät"},
        {8124, "Opettajien työmäärät"},
        {8816, "Opetuspäivät"}}},
      {QStringLiteral("VakriYleiset_TulostettavatTunnit"),
       {{10956, "Tulosta opetus, muut tehtävät ja varaukset"},
        {10957, "Tulosta vain opetus"},
        {10958, "Tulosta opetus ja muut tehtävät"},
        {10959, "Tulosta vain muut tehtävät"},
        {10960, "Tulosta muut tehtävät ja varaukset"},
        {10961, "Tulosta vain varaukset"}}},
  };
  return m;
}

// The colour sources of the three numbered lists: text, number.
const std::vector<std::pair<TMerkinta, int>>& VariLahteet() {
  // The number stored with an entry is not its position: "Opetustila" stands at index 2 but
  // carries number 4. The order is only the order of display, so a choice has to be read by its
  // number and not by its index.
  static const std::vector<std::pair<TMerkinta, int>> v = {
      {{0, ""}, 0},           {{8, "Opettaja"}, 1},       {{127, "Opetustila"}, 4},    {{41, "Henkilökunta"}, 6},
      {{40, "Muut resurssit"}, 5}, {{93, "Kurssityyppi"}, 2}, {{138, "Sijoitustyyppi"}, 3},
  };
  return v;
}

// A null default becomes an empty string, so panels and lists without a text need no test of their
// own. Only a positive number leads to LocText, with the Finnish text passed along as the default.
QString Teksti(int Nro, const char* Oletus) {
  const QString o = QString::fromUtf8(Oletus ? Oletus : "");
  return Nro > 0 ? LocText(Nro, o) : o;
}

// Edit defaults of the whole-number edits.
int KokonaislukuOletus(const QString& Nimi) {
  // The values used when the field's text is not a whole number. These three repeat the
  // catalogue's starting values and have to be changed together with them; for other names the
  // answer is 0, which ZizirUumTxtExit shows as an empty field.
  if (Nimi == QLatin1String("VakriSeinataulu_Vierekkain")) return 2;
  if (Nimi == QLatin1String("VakriSeinataulu_Alekkain")) return 3;
  if (Nimi == QLatin1String("VakriSeinataulu_Paivassa")) return 4;
  return 0;
}

// Tells which edits accept digits only and are checked when left. Other edits, such as the choice
// marks of VakriValinnatAsetukset1, take free text, and VakriJaksotus_TuntejaPaivassa gets its
// decimal handlers in KytkeKasittelija.
bool OnKokonaislukuEdit(const QString& Nimi) {
  static const QStringList n = {"VakriSeinataulu_Vierekkain",    "VakriSeinataulu_Alekkain",
                                "VakriSeinataulu_Paivassa",      "VakriJaksotusKooste_KestoYli",
                                "VakriJaksotusKooste_KestoAlle", "VakriTarjotin_MinLkm",
                                "VakriOppKapasiteetti_Max"};
  return n.contains(Nimi);
}

// The catalogue panel of each panel and control name.
const QHash<QString, size_t>& PaneelinIndeksit() {
  // Panel names and control names lead to the same kind of number, so asking for either builds the
  // whole panel. "VakriTyojarjestys_Tyhjat" and "VakriTyojarjestysAsetukset2" both give 1, the
  // second panel. Since insert() replaces an earlier value, a name used in two panels would lead
  // only to the later one.
  static const QHash<QString, size_t> h = [] {
    QHash<QString, size_t> x;
    const std::vector<TPaneeli>& l = Luettelo();
    for (size_t i = 0; i < l.size(); ++i) {
      x.insert(QString::fromLatin1(l[i].Nimi), i);
      for (const TOhjain& o : l[i].Ohjaimet) x.insert(QString::fromLatin1(o.Nimi), i);
    }
    return x;
  }();
  return h;
}

// The owner frees the component, while the parent only decides where it is shown. A null parent is
// allowed and leaves the control without a place until it is put on a sheet.
template <class T>
T* Luo(TComponent* Owner, TWinControl* Parent, const QString& Nimi) {
  auto* c = new T(Owner);
  c->SetName(Nimi);
  c->SetParent(Parent);
  return c;
}

// A drop-down list gets its style before its parent: its window is then
// made once as a list, not first as an editable box.
template <class T>
T* LuoVakriLista(TComponent* Owner, TWinControl* Parent, const QString& Nimi) {
  auto* c = new T(Owner);
  c->SetName(Nimi);
  c->SetStyle(csDropDownList);
  c->SetParent(Parent);
  return c;
}

}  // namespace

// Form has to be a real form, since Rakenna uses it at once. When the constructor returns, the
// period choice exists but none of the catalogue's panels do.
TTulostusVakriSivu::TTulostusVakriSivu(TTulostusValintaForm* Form) : FForm(Form) { Rakenna(); }

TTulostusVakriSivu::~TTulostusVakriSivu() = default;

// The form keeps the report type as a plain value and the cast checks no range, so a switch over
// the result needs a default branch.
TVakriTulosteTyyppi TTulostusVakriSivu::TulosteTyyppi() const {
  return static_cast<TVakriTulosteTyyppi>(FForm->VakriTulosteTyyppi());
}

// Heights for the three report types that need more than the usual 610. They are returned as they
// stand, without ScaleByDpi.
int TTulostusVakriSivu::Korkeus() const {
  switch (TulosteTyyppi()) {
    case ttVakriJaksotus: return 700;
    case ttVakriOpeTyomaarat: return 640;
    case ttVakriOpeJaksoTyomaarat: return 680;
    default: return 610;
  }
}

// Holds for ttICalendar only. ttICalendarRUZE is not included, although KalustaVakri turns the
// form's calendar mode on for both.
bool TTulostusVakriSivu::AsetuksetAina() const { return TulosteTyyppi() == ttICalendar; }

// Gives the form's timetabling page and makes it on the first call. The form takes ownership of
// it, so callers must not delete the pointer. The result is null for a null form, and also when
// the form holds a page of some other class.
TTulostusVakriSivu* VakriTulostusSivu(TTulostusValintaForm* Form) {
  if (!Form) return nullptr;
  // The form learns of the page only after its constructor has finished. Nothing that Rakenna runs
  // may therefore call this function: Vakri() would still be null and another page would be
  // started.
  if (!Form->Vakri()) Form->SetVakriSivu(std::make_unique<TTulostusVakriSivu>(Form));
  return dynamic_cast<TTulostusVakriSivu*>(Form->Vakri());
}

// Looks in the catalogue first and builds the panel the name belongs to, so a caller need not know
// whether it has been shown. Names outside the catalogue, such as "VakriTulJakso", are searched
// among the form's components. An unknown name gives null, and so does a component that is not a
// control, such as the pop-up menu.
TControl* TTulostusVakriSivu::Kontrolli(const QString& Nimi) const {
  const auto it = PaneelinIndeksit().constFind(Nimi);
  if (it != PaneelinIndeksit().constEnd()) {
    // Making a panel on first use changes no value anyone has seen.
    const_cast<TTulostusVakriSivu*>(this)->RakennaPaneeli(*it);
    // The reports ask by name many times a printout: the catalogue's
    // controls answer without a search through the whole form.
    if (TControl* c = FOhjaimet.value(Nimi)) return c;
  }
  return dynamic_cast<TControl*>(FForm->FindComponent(Nimi));
}

// Builds each catalogue panel still missing, so the returned list holds no null pointers. This
// gives up the saving of building on need and suits only work that touches all panels. The period
// choice panel, added in Rakenna, is the last element.
const std::vector<TPanel*>& TTulostusVakriSivu::Paneelit() const {
  auto* self = const_cast<TTulostusVakriSivu*>(this);
  for (size_t i = 0; i < Luettelo().size(); ++i) self->RakennaPaneeli(i);
  return FPaneelit;
}

// The typed lookups give null both for an unknown name and for a control of another class. The
// handlers further down use the result directly, so a name or kind changed in the catalogue has to
// be changed in them too.
TPanel* TTulostusVakriSivu::Paneeli(const QString& Nimi) const { return dynamic_cast<TPanel*>(Kontrolli(Nimi)); }
TCheckBox* TTulostusVakriSivu::Chk(const QString& Nimi) const { return dynamic_cast<TCheckBox*>(Kontrolli(Nimi)); }
TEdit* TTulostusVakriSivu::Edit(const QString& Nimi) const { return dynamic_cast<TEdit*>(Kontrolli(Nimi)); }
TComboBox* TTulostusVakriSivu::Combo(const QString& Nimi) const { return dynamic_cast<TComboBox*>(Kontrolli(Nimi)); }
TNumComboBox* TTulostusVakriSivu::NumCombo(const QString& Nimi) const {
  return dynamic_cast<TNumComboBox*>(Kontrolli(Nimi));
}
TLabel* TTulostusVakriSivu::Lbl(const QString& Nimi) const { return dynamic_cast<TLabel*>(Kontrolli(Nimi)); }
TDateTimePicker* TTulostusVakriSivu::Pvm(const QString& Nimi) const {
  return dynamic_cast<TDateTimePicker*>(Kontrolli(Nimi));
}

TPanel* TTulostusVakriSivu::SivunPaneeli(const char* Nimi) const { return Paneeli(QString::fromLatin1(Nimi)); }

void TTulostusVakriSivu::Rakenna() {
  // The sheets have to exist before their pointers are copied below. The copies are plain
  // references to the form's own controls, and this class does not free them.
  FForm->LuoVakriSivut();
  PageControl1 = FForm->PageControl1;
  VakriPage = FForm->VakriPage;
  VakriSivu1 = FForm->VakriSivu1;
  VakriSivu2 = FForm->VakriSivu2;
  VakriSivu3 = FForm->VakriSivu3;
  VakriSivu4 = FForm->VakriSivu4;

  // The option panels are made as they are needed: most report types use
  // a few of them.
  FPaneelit.assign(Luettelo().size(), nullptr);
  RakennaJaksovalinta();
  // Comes after the empty slots, so that slot i stays catalogue panel i and the period choice
  // takes the index just past them. Loops bounded by Luettelo().size() therefore leave it out,
  // while a loop over FPaneelit, as in KalustaVakri, includes it.
  FPaneelit.push_back(VakriJJarjAsetukset);
}

// Builds one catalogue panel, or returns it if it is there already: makes the panel, stacks its
// controls, registers them by name, connects their handlers and fills in the texts if the language
// texts have been set. A number past the catalogue gives null.
TPanel* TTulostusVakriSivu::RakennaPaneeli(size_t Index) {
  if (Index >= Luettelo().size()) return nullptr;
  if (FPaneelit[Index]) return FPaneelit[Index];
  const TPaneeli& p = Luettelo()[Index];
  const int leveys = ScaleByDpi(250);
  // Without a parent, as in KalustaVakri: a panel no sheet shows stays
  // without widgets, and one that makes them for itself makes only its own.
  auto* paneeli = Luo<TPanel>(FForm, nullptr, QString::fromLatin1(p.Nimi));
  paneeli->SetBevelOuter(bvNone);
  paneeli->SetVisible(false);
  // Stored before any control is made. The calls at the end of this method look controls up by
  // name, which leads back here through Kontrolli, and that inner call has to find the panel
  // instead of building a second one.
  FPaneelit[Index] = paneeli;
  FOhjaimet.insert(QString::fromLatin1(p.Nimi), paneeli);
  TWinControl* kohde = paneeli;
  int y = ScaleByDpi(2);
  // Each control takes its height plus a gap of 2. At a scale of 1 three check boxes of height 19
  // stand at 2, 23 and 44, which leaves y at 65 and makes the panel 67 high.
  for (const TOhjain& o : p.Ohjaimet) {
    const QString nimi = QString::fromLatin1(o.Nimi);
    TControl* c = nullptr;
    int korkeus = ScaleByDpi(19);
    switch (o.Laji) {
      case lChk: {
        auto* b = Luo<TCheckBox>(FForm, kohde, nimi);
        // Only the exact text "1" checks the box; null and other texts leave it unchecked.
        b->SetChecked(o.Oletus && QByteArray(o.Oletus) == "1");
        c = b;
        break;
      }
      case lEdit: {
        auto* e = Luo<TEdit>(FForm, kohde, nimi);
        e->SetText(QString::fromUtf8(o.Oletus ? o.Oletus : ""));
        // The number handlers go only to edits listed in OnKokonaislukuEdit, so that the free-text
        // fields keep whatever is typed.
        if (OnKokonaislukuEdit(nimi)) {
          e->OnKeyPress = [this](TObject* s, QChar& k) { ZizirUumTxtKeyPress(s, k); };
          e->OnExit = [this](TObject* s) { ZizirUumTxtExit(s); };
        }
        korkeus = ScaleByDpi(23);
        c = e;
        break;
      }
      case lLbl:
        c = Luo<TLabel>(FForm, kohde, nimi);
        korkeus = ScaleByDpi(16);
        break;
      case lDrop: {
        auto* d = LuoVakriLista<TComboBox>(FForm, kohde, nimi);
        // The Finnish texts go in first and fix the number of entries. AsetaPaneelinTekstit later
        // replaces them one by one at the same positions.
        for (const TMerkinta& m : Merkinnat().at(nimi)) d->Items()->Add(QString::fromUtf8(m.Teksti));
        // Without a default nothing is chosen yet, and AsetaPaneelinTekstit turns that into the
        // first entry when the texts are set. Until then ItemIndex() can be -1.
        if (o.Oletus) d->SetItemIndex(0);
        korkeus = ScaleByDpi(24);
        c = d;
        break;
      }
      case lNum: {
        auto* n = LuoVakriLista<TNumComboBox>(FForm, kohde, nimi);
        // Each text goes in together with its number, so that a reader of the list can ask for the
        // number and need not know the order of the entries.
        for (const auto& [m, nro] : VariLahteet()) n->AddItem(Teksti(m.Nro, m.Teksti), nro);
        n->SetItemIndex(0);
        korkeus = ScaleByDpi(24);
        c = n;
        break;
      }
      case lPvm: {
        auto* d = Luo<TDateTimePicker>(FForm, kohde, nimi);
        // Starts at today's date and disabled. The catalogue's "-" is not read here: a picker made
        // by this branch starts that way whatever its default says. VakriVoimassaoloClick enables
        // it by its check box.
        d->SetDate(Date());
        d->SetEnabled(false);
        korkeus = ScaleByDpi(23);
        c = d;
        break;
      }
      case lPanel: {
        auto* s = Luo<TPanel>(FForm, paneeli, nimi);
        s->SetBevelOuter(bvNone);
        // A sub-panel with a text number serves as a heading and gets the height of a text line;
        // one without a number is a thin strip 4 high.
        korkeus = o.Nro ? ScaleByDpi(18) : ScaleByDpi(4);
        c = s;
        break;
      }
    }
    // Each branch above sets c. A new kind in TLaji needs a branch of its own, or c would still be
    // null here.
    c->SetBounds(ScaleByDpi(6), y, leveys - ScaleByDpi(8), korkeus);
    y += korkeus + ScaleByDpi(2);
    FOhjaimet.insert(nimi, c);
    KytkeKasittelija(nimi, c);
  }
  paneeli->SetBounds(0, 0, leveys, y + ScaleByDpi(2));
  // NaytaYhteenvedot may have been called before this panel existed. The stored bits are applied
  // now, so that a panel made late shows the same boxes as one made early.
  if (p.Nimi == QLatin1String("VakriYhteenvetoAsetukset")) NaytaYhteenvetoBitit();
  // If the texts have not been set yet, the captions are left for AsetaTekstit, which goes through
  // the panels made by then.
  if (FTekstitAsetettu) AsetaPaneelinTekstit(Index);
  return paneeli;
}

// The handlers that keep a control's neighbours consistent.
void TTulostusVakriSivu::KytkeKasittelija(const QString& Nimi, TControl* C) {
  // The method pointer is copied into the event's lambda, because this parameter is gone by the
  // time of a click. A control that is not a check box is passed over without an error.
  auto klikki = [&](void (TTulostusVakriSivu::*Kasittelija)(TObject*)) {
    if (auto* b = dynamic_cast<TCheckBox*>(C)) b->OnClick = [this, Kasittelija](TObject* s) { (this->*Kasittelija)(s); };
  };
  // These six boxes share one handler, and it reads only VakriSeinataulu_Koonti. A click on one of
  // the others just sets the same enabling again.
  static const QStringList koonti = {"VakriSeinataulu_Koonti",    "VakriHenkMaara_Kooste",
                                     "VakriHenkMaara_Erittely",   "VakriHenkMaara_VainOpetus",
                                     "VakriOppKapasiteetti_VainOpetus", "VakriLukkari_HuomioiRuokavuorot"};
  if (koonti.contains(Nimi)) {
    klikki(&TTulostusVakriSivu::VakriSeinataulu_KoontiClick);
  } else if (Nimi == QLatin1String("VakriJaksotus_Opettajat")) {
    klikki(&TTulostusVakriSivu::VakriJaksotus_OpettajatClick);
  } else if (Nimi == QLatin1String("VakriLukkari_Opettajat")) {
    klikki(&TTulostusVakriSivu::VakriLukkari_OpettajatClick);
  } else if (Nimi == QLatin1String("VakriOpetusRyhmat_VainValitut")) {
    klikki(&TTulostusVakriSivu::VakriOpetusRyhmat_VainValitutClick);
  } else if (Nimi == QLatin1String("VakriLukkari_Tulostustapa")) {
    // The cast trusts the catalogue to give this name the kind lDrop. Changing the kind there
    // means changing the connection here, as nothing checks it at run time.
    static_cast<TComboBox*>(C)->OnChange = [this](TObject* s) { VakriLukkari_TulostustapaChange(s); };
  } else if (Nimi == QLatin1String("VakriTarjotinRyhmat_Ryhmittele")) {
    static_cast<TComboBox*>(C)->OnChange = [this](TObject* s) { VakriTarjotinRyhmat_RyhmitteleChange(s); };
  } else if (Nimi == QLatin1String("VakriJaksotus_TuntejaPaivassa")) {
    // This edit is not in OnKokonaislukuEdit, so it has no digit handlers to replace; it accepts
    // decimal hours such as 7,5.
    auto* e = static_cast<TEdit*>(C);
    e->OnKeyPress = [this](TObject* s, QChar& k) { VakriDesimTxtKeyPress(s, k); };
    e->OnExit = [this](TObject* s) { VakriDesimTxtExit(s); };
  }
}

// Builds the period choice, the one option panel kept outside the catalogue. It has two tabs: one
// for a period system and its periods, the other for a date range. Its controls are kept in
// members and used directly in this code, while a lookup by name finds them through the form.
void TTulostusVakriSivu::RakennaJaksovalinta() {
  // Its tab bar makes its widgets: without a parent they stay its own.
  VakriJJarjAsetukset = Luo<TPanel>(FForm, nullptr, QStringLiteral("VakriJJarjAsetukset"));
  VakriJJarjAsetukset->SetBevelOuter(bvNone);
  VakriJJarjAsetukset->SetVisible(false);
  VakriJJarjAsetukset->SetBounds(0, 0, ScaleByDpi(260), ScaleByDpi(300));
  VakriYleiset_JaksoTabit = Luo<TPageControl>(FForm, VakriJJarjAsetukset, QStringLiteral("VakriYleiset_JaksoTabit"));
  VakriYleiset_JaksoTabit->SetAlign(alClient);
  VakriYleiset_JJarjTab = Luo<TTabSheet>(FForm, VakriYleiset_JaksoTabit, QStringLiteral("VakriYleiset_JJarjTab"));
  VakriYleiset_JJarjTab->SetPageControl(VakriYleiset_JaksoTabit);
  VakriYleiset_AikavaliTab =
      Luo<TTabSheet>(FForm, VakriYleiset_JaksoTabit, QStringLiteral("VakriYleiset_AikavaliTab"));
  VakriYleiset_AikavaliTab->SetPageControl(VakriYleiset_JaksoTabit);
  VakriYleiset_JaksoTabit->SetActivePage(VakriYleiset_JJarjTab);

  VakriJaksoValintaAsetukset =
      Luo<TPanel>(FForm, VakriYleiset_JJarjTab, QStringLiteral("VakriJaksoValintaAsetukset"));
  VakriJaksoValintaAsetukset->SetBevelOuter(bvNone);
  VakriJaksoValintaAsetukset->SetAlign(alClient);
  VakriYleiset_VainValittuJJarj =
      Luo<TCheckBox>(FForm, VakriJaksoValintaAsetukset, QStringLiteral("VakriYleiset_VainValittuJJarj"));
  VakriYleiset_OletusJJarj = Luo<TCheckBox>(FForm, VakriJaksoValintaAsetukset, QStringLiteral("VakriYleiset_OletusJJarj"));
  VakriTulJJarj = LuoVakriLista<TNumComboBox>(FForm, VakriJaksoValintaAsetukset, QStringLiteral("VakriTulJJarj"));
  VakriTulJakso = Luo<TNumListBox>(FForm, VakriJaksoValintaAsetukset, QStringLiteral("VakriTulJakso"));
  // Several periods can be chosen at once. Owner drawing is needed because JaksotDrawItem splits a
  // row's text and sets one part at each end of the row.
  VakriTulJakso->SetMultiSelect(true);
  VakriTulJakso->SetStyle(lbOwnerDrawFixed);
  VakriTulJakso->SetItemHeight(ScaleByDpi(14));
  const int x = ScaleByDpi(5), w = ScaleByDpi(256);
  // Starting places for the case where both boxes show. NaytaJaksovalinta moves the controls up
  // when one of the boxes is hidden and fits the widths to the tab.
  VakriYleiset_VainValittuJJarj->SetBounds(x, ScaleByDpi(2), w, ScaleByDpi(17));
  VakriYleiset_OletusJJarj->SetBounds(x, ScaleByDpi(20), w, ScaleByDpi(17));
  VakriTulJJarj->SetBounds(x, ScaleByDpi(39), w, ScaleByDpi(21));
  VakriTulJJarj->SetAnchors(TAnchors{akLeft, akTop});
  VakriTulJakso->SetBounds(x, ScaleByDpi(64), w, ScaleByDpi(150));
  VakriTulJakso->SetAnchors(TAnchors{akLeft, akTop, akBottom});
  // The drawing method takes the selection as a plain 1 or 0, so the set of states is reduced to
  // that here.
  VakriTulJakso->OnDrawItem = [this](TWinControl* c, int i, const TRect& r, TOwnerDrawState s) {
    JaksotDrawItem(c, i, r, s.Contains(odSelected) ? 1 : 0);
  };
  TulJaksoPopUpMenu = new TPopupMenu(FForm);
  TulJaksoPopUpMenu->SetName(QStringLiteral("TulJaksoPopUpMenu"));
  VakriValitseKaikki = new TMenuItem(FForm);
  VakriValitseKaant = new TMenuItem(FForm);
  VakriPoistaValinnat = new TMenuItem(FForm);
  // The three commands share one click handler, which tells them apart by the sender. They have no
  // captions until AsetaTekstit runs.
  for (TMenuItem* m : {VakriValitseKaikki, VakriValitseKaant, VakriPoistaValinnat}) {
    TulJaksoPopUpMenu->Items()->Add(m);
    m->OnClick = [this](TObject* s) { TeeJaksoValinnatClick(s); };
  }
  TulJaksoPopUpMenu->OnPopup = [this](TObject* s) { TulJaksoPopUpMenuPopup(s); };
  VakriTulJakso->SetPopupMenu(TulJaksoPopUpMenu);

  VakriAikavaliAsetukset = Luo<TPanel>(FForm, VakriYleiset_AikavaliTab, QStringLiteral("VakriAikavaliAsetukset"));
  VakriAikavaliAsetukset->SetBevelOuter(bvNone);
  VakriAikavaliAsetukset->SetAlign(alClient);
  // A click on the empty background is used to take the focus off a date picker.
  VakriAikavaliAsetukset->OnClick = [this](TObject* s) { VakriAikavaliAsetuksetClick(s); };
  VakriYleiset_AikavaliAlk = Luo<TDateTimePicker>(FForm, VakriAikavaliAsetukset, QStringLiteral("VakriYleiset_AikavaliAlk"));
  VakriYleiset_AikavaliViiva = Luo<TLabel>(FForm, VakriAikavaliAsetukset, QStringLiteral("VakriYleiset_AikavaliViiva"));
  VakriYleiset_AikavaliViiva->SetCaption(QStringLiteral("-"));
  VakriYleiset_AikavaliLop = Luo<TDateTimePicker>(FForm, VakriAikavaliAsetukset, QStringLiteral("VakriYleiset_AikavaliLop"));
  // No range until the report sets one: a missing date is the school's
  // first or last day, today is none of them.
  VakriYleiset_AikavaliAlk->SetDateTime(0);
  VakriYleiset_AikavaliLop->SetDateTime(0);
  VakriYleiset_AikavaliOletus = Luo<TLabel>(FForm, VakriAikavaliAsetukset, QStringLiteral("VakriYleiset_AikavaliOletus"));
  VakriYleiset_AikavaliMyosJaksottamaton =
      Luo<TCheckBox>(FForm, VakriAikavaliAsetukset, QStringLiteral("VakriYleiset_AikavaliMyosJaksottamaton"));
  VakriYleiset_AikavaliMyosJaksottamaton->SetChecked(true);
  VakriYleiset_AikavaliPoistaViikonloput =
      Luo<TCheckBox>(FForm, VakriAikavaliAsetukset, QStringLiteral("VakriYleiset_AikavaliPoistaViikonloput"));
  VakriYleiset_AikavaliPoistaArkipyhat =
      Luo<TCheckBox>(FForm, VakriAikavaliAsetukset, QStringLiteral("VakriYleiset_AikavaliPoistaArkipyhat"));
  VakriYleiset_AikavaliAlk->SetBounds(x, ScaleByDpi(4), ScaleByDpi(100), ScaleByDpi(21));
  VakriYleiset_AikavaliViiva->SetBounds(ScaleByDpi(110), ScaleByDpi(7), ScaleByDpi(8), ScaleByDpi(15));
  VakriYleiset_AikavaliLop->SetBounds(ScaleByDpi(120), ScaleByDpi(4), ScaleByDpi(100), ScaleByDpi(21));
  VakriYleiset_AikavaliOletus->SetBounds(x, ScaleByDpi(30), w, ScaleByDpi(15));
  VakriYleiset_AikavaliMyosJaksottamaton->SetBounds(x, ScaleByDpi(50), w, ScaleByDpi(17));
  VakriYleiset_AikavaliPoistaViikonloput->SetBounds(x, ScaleByDpi(69), w, ScaleByDpi(17));
  VakriYleiset_AikavaliPoistaArkipyhat->SetBounds(x, ScaleByDpi(88), w, ScaleByDpi(17));
  // The casts give the braced list one element type. The shared handler does not look at which box
  // raised it: it reports the default period system as it stands at that moment.
  for (TControl* c : {static_cast<TControl*>(VakriYleiset_OletusJJarj),
                      static_cast<TControl*>(VakriYleiset_AikavaliMyosJaksottamaton),
                      static_cast<TControl*>(VakriYleiset_AikavaliPoistaViikonloput),
                      static_cast<TControl*>(VakriYleiset_AikavaliPoistaArkipyhat)})
    c->OnMouseUp = [this](TObject* s, TMouseButton, TShiftState, int, int) { VakriYleiset_OletusJJarjMouseUp(s); };
}

// Sets the texts of one panel by its catalogue rows. The controls are looked up by name, and such
// a lookup would build a missing panel, which is why AsetaTekstit calls this only for panels
// already made.
void TTulostusVakriSivu::AsetaPaneelinTekstit(size_t Index) {
  for (const TOhjain& o : Luettelo()[Index].Ohjaimet) {
    const QString nimi = QString::fromLatin1(o.Nimi);
    switch (o.Laji) {
      case lChk:
        Chk(nimi)->SetCaption(Teksti(o.Nro, o.Teksti));
        break;
      case lLbl:
        Lbl(nimi)->SetCaption(Teksti(o.Nro, o.Teksti));
        break;
      case lPanel:
        // The number is tested because a strip without a text number has no caption to set.
        if (o.Nro) Paneeli(nimi)->SetCaption(Teksti(o.Nro, o.Teksti));
        break;
      case lDrop: {
        TComboBox* d = Combo(nimi);
        // Replacing the texts may lose the current choice, so it is read first and put back after
        // the loop. No choice, -1, becomes the first entry: a list left at entry 3 stays at 3, and
        // an untouched one goes to 0.
        const int valittu = d->ItemIndex();
        const auto& m = Merkinnat().at(nimi);
        // Bounded by both the table and the list, so that neither is read past its end should
        // their lengths differ.
        for (int i = 0; i < static_cast<int>(m.size()) && i < d->Items()->Count(); ++i)
          d->Items()->SetStrings(i, Teksti(m[i].Nro, m[i].Teksti));
        d->SetItemIndex(valittu < 0 ? 0 : valittu);
        break;
      }
      case lNum: {
        TNumComboBox* n = NumCombo(nimi);
        // Handled like the plain lists: the choice is kept by position while the texts change. The
        // list was filled from the same table in the same order, so each text lands on the entry
        // that carries its number.
        const int valittu = n->ItemIndex();
        const auto& v = VariLahteet();
        for (int i = 0; i < static_cast<int>(v.size()) && i < n->Items()->Count(); ++i)
          n->Items()->SetStrings(i, Teksti(v[i].first.Nro, v[i].first.Teksti));
        n->SetItemIndex(valittu < 0 ? 0 : valittu);
        break;
      }
      // Edits and date pickers hold a value and no caption; they are left alone, so setting the
      // texts again does not wipe what the user has entered.
      default:
        break;
    }
  }
}

void TTulostusVakriSivu::AsetaTekstit() {
  // Raised before the loop, so that a panel built from now on sets its own texts in
  // RakennaPaneeli. The loop takes care of the panels that were built earlier, and the two
  // together leave none without captions.
  FTekstitAsetettu = true;
  for (size_t i = 0; i < Luettelo().size(); ++i)
    if (FPaneelit[i]) AsetaPaneelinTekstit(i);
  VakriYleiset_JJarjTab->SetCaption(LocText(10483, QStringLiteral("Jaksojärjestelmästä")));
  VakriYleiset_AikavaliTab->SetCaption(LocText(4013, QStringLiteral("Aikaväliltä")));
  VakriYleiset_VainValittuJJarj->SetCaption(LocText(4865, QStringLiteral("Huomioi vain valittu jaksojärjestelmä")));
  VakriYleiset_OletusJJarj->SetCaption(LocText(9540, QStringLiteral("Käytä tätä jaksojärjestelmää aina oletuksena")));
  VakriYleiset_AikavaliOletus->SetCaption(LocText(10487, QStringLiteral("Aseta oletusjaksojärjestelmän aikaväli")));
  VakriYleiset_AikavaliMyosJaksottamaton->SetCaption(LocText(10484, QStringLiteral("Huomioi myös jaksottamattomat")));
  VakriYleiset_AikavaliPoistaViikonloput->SetCaption(
      LocText(10485, QStringLiteral("Poista aikaväliltä viikonlopun päivät")));
  VakriYleiset_AikavaliPoistaArkipyhat->SetCaption(LocText(10486, QStringLiteral("Poista aikaväliltä arkipyhät")));
  VakriValitseKaikki->SetCaption(LocText(23, QStringLiteral("Valitse kaikki")));
  VakriValitseKaant->SetCaption(LocText(4844, QStringLiteral("Valitse käänteinen")));
  VakriPoistaValinnat->SetCaption(LocText(4845, QStringLiteral("Tyhjää valinnat")));
}

// --- number edits

void TTulostusVakriSivu::ZizirUumTxtKeyPress(TObject*, QChar& Key) {
  // Codes 8 and 13 are backspace and Enter, which have to pass for the field to be editable.
  // Setting the key to 0 makes the edit ignore any other character.
  const bool sallittu = (Key >= QLatin1Char('0') && Key <= QLatin1Char('9')) || Key == QChar(8) || Key == QChar(13);
  if (!sallittu) Key = QChar(0);
}

// Puts the field into a standard form when it is left. The key filter does not check the text as a
// whole, so it is converted here. In VakriSeinataulu_Alekkain "05" becomes "5", while "x" or an
// emptied field returns to "3". In VakriTarjotin_MinLkm both end up empty, as the fallback is 0
// and 0 is shown as no text.
void TTulostusVakriSivu::ZizirUumTxtExit(TObject* Sender) {
  auto* e = dynamic_cast<TEdit*>(Sender);
  if (!e) return;
  QString t = e->Text();
  t.replace(QLatin1Char('.'), QLatin1Char(','));
  int n = 0;
  if (!TryStrToInt(t.trimmed(), n)) n = KokonaislukuOletus(e->Name());
  e->SetText(n == 0 ? QString() : QString::number(n));
}

void TTulostusVakriSivu::VakriDesimTxtKeyPress(TObject*, QChar& Key) {
  // Both the comma and the point are let through while typing; VakriDesimTxtExit settles on the
  // comma.
  const bool sallittu = (Key >= QLatin1Char('0') && Key <= QLatin1Char('9')) || Key == QLatin1Char(',') ||
                        Key == QLatin1Char('.') || Key == QChar(8) || Key == QChar(13);
  if (!sallittu) Key = QChar(0);
}

void TTulostusVakriSivu::VakriDesimTxtExit(TObject* Sender) {
  auto* e = dynamic_cast<TEdit*>(Sender);
  if (!e) return;
  QString t = e->Text();
  // Lets a number typed with a point convert like one typed with a comma: "7.5" goes into the
  // conversion as "7,5". The field is then rewritten from the converted number, which also drops
  // extra zeros and spaces.
  t.replace(QLatin1Char('.'), QLatin1Char(','));
  double d = 0;
  if (!TryStrToFloat(t.trimmed(), d)) d = 8;
  e->SetText(FloatToStr(d));
}

// --- enabling handlers

void TTulostusVakriSivu::VakriSeinataulu_KoontiClick(TObject*) {
  // The number of columns per day can be given only while the combining option is off, so the edit
  // and its label take the opposite of the box. The sender is not used, and the lookups build the
  // wall chart's panel if it is not there yet.
  const bool paivassa = !Chk(QStringLiteral("VakriSeinataulu_Koonti"))->Checked();
  Edit(QStringLiteral("VakriSeinataulu_Paivassa"))->SetEnabled(paivassa);
  Lbl(QStringLiteral("VakriSeinataulu_PaivassaLbl"))->SetEnabled(paivassa);
}

// The box's own enabled state counts as well as its tick: while it is disabled, even if ticked,
// the option for rows by teacher is disabled with it.
void TTulostusVakriSivu::VakriJaksotus_OpettajatClick(TObject*) {
  TCheckBox* o = Chk(QStringLiteral("VakriJaksotus_Opettajat"));
  Chk(QStringLiteral("VakriJaksotus_Opettajakohtainen"))->SetEnabled(o->Checked() && o->Enabled());
}

// Full teacher names depend on teachers being printed at all, so this follows the same rule of
// ticked and enabled.
void TTulostusVakriSivu::VakriLukkari_OpettajatClick(TObject*) {
  TCheckBox* o = Chk(QStringLiteral("VakriLukkari_Opettajat"));
  Chk(QStringLiteral("VakriLukkari_OpeNimet"))->SetEnabled(o->Checked() && o->Enabled());
}

// Entry 0 is the blank one, so there is no chosen mode to insist on and the box is disabled.
// KalustaVakri calls this with a null sender to set the starting state, so the argument must stay
// unused.
void TTulostusVakriSivu::VakriLukkari_TulostustapaChange(TObject*) {
  Chk(QStringLiteral("VakriLukkari_ForceTulostustapa"))
      ->SetEnabled(Combo(QStringLiteral("VakriLukkari_Tulostustapa"))->ItemIndex() > 0);
}

void TTulostusVakriSivu::VakriTarjotinRyhmat_RyhmitteleChange(TObject*) {
  TComboBox* r = Combo(QStringLiteral("VakriTarjotinRyhmat_Ryhmittele"));
  const int i = r->ItemIndex();
  // Entries 4 and 5 are the groupings by student and by class, the ones for which double choices
  // can be highlighted. When the list itself is disabled, its choice is left out of account and
  // the box stays enabled.
  Chk(QStringLiteral("VakriTarjotinRyhmat_Tuplat"))->SetEnabled(!r->Enabled() || i == 4 || i == 5);
}

void TTulostusVakriSivu::VakriOpetusRyhmat_VainValitutClick(TObject*) {
  TCheckBox* b = Chk(QStringLiteral("VakriOpetusRyhmat_VainValitut"));
  // When only the chosen groups are printed, the form's list and its ticking are both switched
  // off. KalustaVakri turns them on again at the start, so the state does not carry over to
  // another report type.
  const bool vainValitut = b->Enabled() && b->Checked();
  FForm->Lista->SetEnabled(!vainValitut);
  // SetRastitusEiKaytossa updates the buttons too.
  FForm->SetRastitusEiKaytossa(vainValitut);
}

// The date matters only while the box limits the report to it, so the picker follows the box and
// is disabled whenever the box is.
void TTulostusVakriSivu::VakriVoimassaoloClick(TObject*) {
  TCheckBox* b = Chk(QStringLiteral("VakriYleiset_Voimassaolo"));
  Pvm(QStringLiteral("VakriYleiset_VoimassaoloPvm"))->SetEnabled(b->Enabled() && b->Checked());
}

// Shows the extra panels that go with the chosen duration unit. Entry 3, hours, brings the decimal
// option; entry 4, teachers' workloads, brings that and the validity date; entry 5, teaching days,
// brings the hours per day. With the other entries all three panels are hidden.
void TTulostusVakriSivu::VakriKestoClick(TObject*) {
  const int i = Combo(QStringLiteral("VakriYleiset_TulostaKesto"))->ItemIndex();
  TPanel* kesto = SivunPaneeli("VakriTulostaKestoAsetukset");
  // The extra panels go to the sheet the duration panel stands on. If it is on none, the result is
  // null: panels can then still be hidden, but none is shown.
  auto* sivu = dynamic_cast<TTabSheet*>(kesto->Parent());
  auto nayta = [&](TPanel* p, bool Nayta) {
    if (!Nayta) {
      p->SetVisible(false);
      return;
    }
    // A panel already showing on this sheet is not placed again, so it keeps its place among the
    // others when the choice moves from entry 3 to 4.
    if (sivu && !(p->Visible() && p->Parent() == sivu)) ShowAsetuksetTabi(p, sivu, false);
  };
  nayta(SivunPaneeli("VakriTuntimaaraEsitystapaAsetukset"), i == 3 || i == 4);
  nayta(SivunPaneeli("VakriVoimassaoloAsetukset"), i == 4);
  nayta(SivunPaneeli("VakriTuntejaPaivassaAsetukset"), i == 5);
}

// --- period choice

unsigned TTulostusVakriSivu::CurrentJJarjIdx() const {
  // The answer 0 means that no period system is the default: the box is off, nothing is chosen, or
  // the chosen entry carries no positive number. A ticked box with an entry numbered 7 gives 7.
  if (!VakriYleiset_OletusJJarj->Checked()) return 0;
  const int i = VakriTulJJarj->ItemIndex();
  if (i < 0 || i >= VakriTulJJarj->Count()) return 0;
  const int32_t n = VakriTulJJarj->GetNum(i);
  return n > 0 ? static_cast<unsigned>(n) : 0;
}

// Sends the present default to the form at each release of the mouse, 0 included, so unticking the
// box is passed on as well as ticking it.
void TTulostusVakriSivu::VakriYleiset_OletusJJarjMouseUp(TObject*) { FForm->SetDefaultJJarjIdx(CurrentJJarjIdx()); }

void TTulostusVakriSivu::VakriAikavaliAsetuksetClick(TObject*) {
  TWinControl* a = FForm->ActiveControl();
  // Only the two date pickers give up the focus; if it is on another control, the click changes
  // nothing.
  if (a == VakriYleiset_AikavaliAlk || a == VakriYleiset_AikavaliLop) FForm->SetActiveControl(nullptr);
}

// Each command is enabled only when it has something to do. Of five periods with none chosen, only
// choosing all is offered; with two chosen, all three commands; with all five chosen, only
// clearing.
void TTulostusVakriSivu::TulJaksoPopUpMenuPopup(TObject*) {
  const int n = VakriTulJakso->Count();
  const int valitut = VakriTulJakso->SelCount();
  VakriValitseKaikki->SetEnabled(valitut < n);
  VakriPoistaValinnat->SetEnabled(valitut > 0);
  VakriValitseKaant->SetEnabled(valitut > 0 && valitut < n);
}

// Goes through every row and acts by the sender, so a sender that is not one of the three commands
// changes no row. Inverting reads each row just before writing it, which works because a row is
// visited once.
void TTulostusVakriSivu::TeeJaksoValinnatClick(TObject* Sender) {
  const int n = VakriTulJakso->Count();
  for (int i = 0; i < n; ++i) {
    if (Sender == VakriValitseKaikki)
      VakriTulJakso->SetSelected(i, true);
    else if (Sender == VakriPoistaValinnat)
      VakriTulJakso->SetSelected(i, false);
    else if (Sender == VakriValitseKaant)
      VakriTulJakso->SetSelected(i, !VakriTulJakso->Selected(i));
  }
  // Selecting rows from code is not a click by the user, so the list's handler is called by hand.
  // It is called once after the loop and so sees the finished selection.
  if (VakriTulJakso->OnClick) VakriTulJakso->OnClick(VakriTulJakso);
}

// Splits a row's text at the first '^': "1^9.8.-30.9." gives "1" on the left and "9.8.-30.9." on
// the right. Without the mark the whole text goes left and the right part is empty; any further
// marks stay in the right part.
void TTulostusVakriSivu::JaksoTekstinOsat(const QString& Teksti, QString& Vasen, QString& Oikea) {
  const qsizetype p = Teksti.indexOf(QLatin1Char('^'));
  Vasen = p < 0 ? Teksti : Teksti.left(p);
  Oikea = p < 0 ? QString() : Teksti.mid(p + 1);
}

// Paints one row of the period list: the background, then the right part, then the left part. In a
// row too narrow for both, the left part is drawn over the right one and stays readable.
void TTulostusVakriSivu::JaksotDrawItem(TWinControl*, int Index, const TRect& Rect, int Valittu) {
  TCanvas* c = VakriTulJakso->Canvas();
  // A draw request may come for an empty or shortened list, so the row number is checked before
  // its text is read.
  if (!c || Index < 0 || Index >= VakriTulJakso->Count()) return;
  QString vasen, oikea;
  JaksoTekstinOsat(VakriTulJakso->Items()->Strings(Index), vasen, oikea);
  const bool kaytossa = VakriTulJakso->Enabled();
  // An unselected row has its right part in grey and its left part in black, or both in grey when
  // the list is disabled. A selected row uses the highlight colours, or white on mid grey when
  // disabled, so a choice can be seen even when it cannot be changed.
  TColor tausta = clWhite, vari = clBlack, oikeaVari = clGrayText;
  if (Valittu) {
    tausta = kaytossa ? clHighlight : TColor(0x808080);
    vari = oikeaVari = kaytossa ? clHighlightText : clWhite;
  } else if (!kaytossa) {
    vari = clGrayText;
  }
  c->Brush()->SetColor(tausta);
  c->Brush()->SetStyle(bsSolid);
  c->FillRect(Rect);
  // With a clear brush the texts are drawn without a background of their own; otherwise the second
  // text could blot out part of the first.
  c->Brush()->SetStyle(bsClear);
  c->Font()->SetColor(oikeaVari);
  // Set against the right edge by its own width: in a row ending at 200, with a text 60 wide and a
  // scale of 1, it starts at 137.
  c->TextOut(Rect.Right - ScaleByDpi(3) - c->TextWidth(oikea), Rect.Top, oikea);
  c->Font()->SetColor(vari);
  c->TextOut(Rect.Left + ScaleByDpi(3), Rect.Top, vasen);
}

// --- placing panels

void TTulostusVakriSivu::ShowAsetuksetTabi(TPanel* Kohde, TTabSheet* AParent, bool Alkuun) {
  // Goes straight to the form and leaves FKaytetyt alone. A panel that should bring its sheet into
  // view has to go through NaytaPaneeli.
  FForm->ShowAsetuksetTabi(Kohde, AParent, Alkuun);
}

// Places a panel and notes its sheet in FKaytetyt, once however many panels the sheet gets.
// KalustaVakri shows only the sheets noted there. A null panel is passed over, which lets callers
// leave a place empty.
void TTulostusVakriSivu::NaytaPaneeli(TPanel* P, TTabSheet* Sivu, bool Alkuun) {
  if (!P) return;
  ShowAsetuksetTabi(P, Sivu, Alkuun);
  if (std::find(FKaytetyt.begin(), FKaytetyt.end(), Sivu) == FKaytetyt.end()) FKaytetyt.push_back(Sivu);
}

// The position of an argument decides its sheet, first to fourth. A null leaves that sheet as it
// is, so one in front can be used to reach a later sheet.
void TTulostusVakriSivu::NaytaPaneelit(TPanel* P1, TPanel* P2, TPanel* P3, TPanel* P4) {
  NaytaPaneeli(P1, VakriSivu1);
  NaytaPaneeli(P2, VakriSivu2);
  NaytaPaneeli(P3, VakriSivu3);
  NaytaPaneeli(P4, VakriSivu4);
}

// Stores the bits even when they are 0, so that a summary panel built later hides its boxes too.
// The panel itself is placed only when some bit is set and a sheet is given; KalustaVakri uses 0
// and no sheet to reset.
void TTulostusVakriSivu::NaytaYhteenvedot(unsigned Bitit, TTabSheet* Sivu) {
  FYhteenvetoBitit = Bitit;
  NaytaYhteenvetoBitit();
  if (Bitit != 0 && Sivu) NaytaPaneeli(SivunPaneeli("VakriYhteenvetoAsetukset"), Sivu);
}

// The summary boxes by the last bit set; a panel not made yet gets them
// when it is made.
void TTulostusVakriSivu::NaytaYhteenvetoBitit() {
  // A negative value means that no bits have been given, and the boxes stay as they were made. The
  // panel is tested through its slot and not by name, since a lookup by name would build it.
  if (FYhteenvetoBitit < 0 || !FPaneelit[PaneelinIndeksit().value(QStringLiteral("VakriYhteenvetoAsetukset"))])
    return;
  const auto bitit = static_cast<unsigned>(FYhteenvetoBitit);
  auto b = [bitit](int n) { return (bitit & (1u << n)) != 0; };
  // Bit 0 shows the first three summaries together, bits 1 to 3 one of them each, and bits 4 to 6
  // one further box each. So 17, bits 0 and 4, shows the three and the working time kinds; 49 adds
  // the hours through bit 5; 33 is the three and the hours; 64 leaves only the percentages.
  Chk(QStringLiteral("VakriYhteenveto_Tunnisteet"))->SetVisible(b(0) || b(1));
  Chk(QStringLiteral("VakriYhteenveto_KTyypit"))->SetVisible(b(0) || b(2));
  Chk(QStringLiteral("VakriYhteenveto_STyypit"))->SetVisible(b(0) || b(3));
  Chk(QStringLiteral("VakriYhteenveto_Talajit"))->SetVisible(b(4));
  Chk(QStringLiteral("VakriYhteenveto_Tuntimaarat"))->SetVisible(b(5));
  Chk(QStringLiteral("VakriYhteenveto_TALaji_Prosentit"))->SetVisible(b(6));
}

// Shows the chosen parts of the period choice and lays them out anew. Jaksot covers the period
// list, the list of period systems and the default box; VainValittu and Aikavali cover one box and
// the date tab. Without periods the panel shrinks to a strip that ends just below the first box.
void TTulostusVakriSivu::NaytaJaksovalinta(bool Jaksot, bool VainValittu, bool Aikavali) {
  VakriTulJakso->SetVisible(Jaksot);
  VakriTulJJarj->SetVisible(Jaksot);
  VakriYleiset_OletusJJarj->SetVisible(Jaksot);
  VakriYleiset_VainValittuJJarj->SetVisible(VainValittu);
  VakriYleiset_AikavaliTab->SetTabVisible(Aikavali);
  if (Jaksot) {
    VakriJJarjAsetukset->SetAlign(alClient);
    // Stacks what is visible without leaving holes. At a scale of 1 with both boxes they stand at
    // 2 and 20, the list of systems at 39 and the periods at 64. With one box they stand at 2, 21
    // and 46, and with none the lists start at 2 and 27.
    int y = ScaleByDpi(2);
    bool paikka = false;
    if (VakriYleiset_VainValittuJJarj->Visible()) {
      VakriYleiset_VainValittuJJarj->SetTop(y);
      y += ScaleByDpi(18);
      paikka = true;
    }
    if (VakriYleiset_OletusJJarj->Visible()) {
      VakriYleiset_OletusJJarj->SetTop(y);
      y += ScaleByDpi(18);
      paikka = true;
    }
    if (paikka) y += ScaleByDpi(1);
    VakriTulJJarj->SetTop(y);
    const int jaksoTop = y + ScaleByDpi(25);
    const int pohja = VakriJaksoValintaAsetukset->ClientHeight() - ScaleByDpi(5);
    // The list and its chooser fit the tab they stand on, so that the
    // periods' dates at the right end of a row show whole.
    const int tila = VakriJaksoValintaAsetukset->ClientWidth() - 2 * VakriTulJakso->Left();
    // The width may shrink to the room there is but does not grow past its present value. Room of
    // 100 or less is not used as a measure, so that a tab without a proper size yet cannot squeeze
    // the list.
    const int leveys = tila > ScaleByDpi(100) ? std::min(VakriTulJakso->Width(), tila) : VakriTulJakso->Width();
    VakriTulJJarj->SetWidth(leveys);
    // The boxes' texts may run past the list: they take the tab's width.
    for (TControl* c : std::initializer_list<TControl*>{VakriYleiset_VainValittuJJarj, VakriYleiset_OletusJJarj})
      c->SetWidth(std::max(c->Width(), tila > ScaleByDpi(100) ? tila : leveys));
    // The list reaches down to 5 above the tab's bottom. On a tab too low for that it keeps a
    // height of 14, one row, and so never gets a negative height.
    VakriTulJakso->SetBounds(VakriTulJakso->Left(), jaksoTop, leveys, std::max(ScaleByDpi(14), pohja - jaksoTop));
  } else {
    VakriJJarjAsetukset->SetAlign(alTop);
    VakriJJarjAsetukset->SetHeight(VakriYleiset_VainValittuJJarj->Top() + VakriYleiset_VainValittuJJarj->Height() +
                                   1);
  }
}

// --- building the page

void TTulostusVakriSivu::LisaaTabi(int Nro, const char* Teksti, int Haku) {
  FForm->AddNewTab(LocText(Nro, QString::fromUtf8(Teksti)), Haku);
}

// Refits the dialog for the form's current report type, in this order: mode flags, undoing the
// earlier layout, object tabs, option panels, and last the visibility of sheets, the size and the
// output format. It can be called again for another type, because the undoing step clears what the
// last call left. Tyyppi is the kind of view printed from and only steers the HTML mode and which
// tab is active.
void TTulostusVakriSivu::KalustaVakri(const QByteArray& RastitettavatBuffer, int Tyyppi) {
  TTulostusValintaForm* f = FForm;
  const TVakriTulosteTyyppi t = TulosteTyyppi();
  // 1.
  f->SetVakriMode(true);
  // The HTML timetable is meant only when nothing was ticked beforehand, no view type is given and
  // the report is the timetable. The buffer is tested here for being empty and not read further.
  f->SetHTMLTyojarj(RastitettavatBuffer.isEmpty() && Tyyppi == 0 && t == ttVakriTyojarjestys);
  f->SetICalendar(t == ttICalendar || t == ttICalendarRUZE);
  // 2.
  f->LuoSelkarHakijat();
  // 3.
  f->Constraints().SetMinWidth(0);
  f->Constraints().SetMinHeight(0);
  // 4.
  for (TPanel* p : FPaneelit) {
    if (!p) continue;  // not made yet
    p->SetVisible(false);
    p->SetParent(nullptr);  // off its sheet: no parent, as when made
  }
  // This panel belongs to the form and is not in FPaneelit, so the loop above does not hide it.
  f->VakriLukkariAsetukset->SetVisible(false);
  NaytaYhteenvedot(0, nullptr);
  // Forgets the sheets of the earlier type. Without this they would still count as used at the end
  // and be shown empty.
  FKaytetyt.clear();
  // The daybook's option for chosen groups only may have switched the ticking and the list off, so
  // both are turned on again for the new type.
  f->SetRastitusEiKaytossa(false);
  f->Lista->SetEnabled(true);

  // The tab bar is laid out once, when its tabs are all there.
  struct TTabitKerralla {
    TStrings* Tabit;
    bool Auki = false;
    void Aloita() {
      Tabit->BeginUpdate();
      Auki = true;
    }
    // Ends the update once, however often it is called. The tab helpers below and the code after
    // the switch can therefore all call it without unbalancing BeginUpdate and EndUpdate.
    void Valmis() {
      if (!Auki) return;
      Auki = false;
      Tabit->EndUpdate();
    }
    // Closes the update also when the method is left by an exception; otherwise the tab bar would
    // stay frozen.
    ~TTabitKerralla() { Valmis(); }
  } tabit{f->TulostettavatTab->Tabs()};

  auto P = [this](const char* n) { return SivunPaneeli(n); };
  // The update is ended first, so that the tab is chosen on a finished bar. View type 1 takes the
  // second tab, which is the students' where this is used; otherwise the earlier tab is restored
  // if the new bar has that many tabs.
  auto tabRule = [&] {
    tabit.Valmis();
    if (Tyyppi == 1)
      f->TulostettavatTab->SetTabIndex(1);
    else if (f->PrevTabIndex() >= 0 && f->PrevTabIndex() < f->TulostettavatTab->Tabs()->Count())
      f->TulostettavatTab->SetTabIndex(f->PrevTabIndex());
  };
  // As tabRule, but without the special place of view type 1, for bars whose second tab has
  // nothing to do with students.
  auto tabLast = [&] {
    tabit.Valmis();
    if (f->PrevTabIndex() >= 0 && f->PrevTabIndex() < f->TulostettavatTab->Tabs()->Count())
      f->TulostettavatTab->SetTabIndex(f->PrevTabIndex());
  };
  auto luokatOppilaat = [&] {
    LisaaTabi(15, "Luokat", -1);
    LisaaTabi(9, "Opiskelijat", 4);
  };
  auto opettajat = [&] { LisaaTabi(6, "Opettajat", 0); };
  // The panel is put on its sheet before its parts are laid out, since NaytaJaksovalinta measures
  // the tab it stands on. The three flags are passed on in that method's order.
  auto jjarj = [&](bool a, bool b, bool c) {
    NaytaPaneeli(VakriJJarjAsetukset, VakriSivu3);
    NaytaJaksovalinta(a, b, c);
  };
  auto tiliTabit = [&] {
    LisaaTabi(2856, "KP", -1);
    LisaaTabi(6556, "Tun1", -1);
    LisaaTabi(6557, "Tun2", -1);
    LisaaTabi(6562, "Tun3", -1);
    LisaaTabi(8165, "Tilinro", -1);
    LisaaTabi(8167, "Tunniste", -1);
  };
  // The shared layout of the hour reports for students, rooms, staff and other resources, which
  // differ only in their tab. Summary bit 0 gives them the three classification summaries.
  auto tuntimaarat = [&](int Nro, const char* Teksti, int Haku) {
    LisaaTabi(Nro, Teksti, Haku);
    NaytaPaneelit(P("VakriTuntimaaratAsetukset1"), P("VakriTuntimaaratAsetukset2"));
    NaytaPaneeli(P("VakriTuntimaaratAsetukset5"), VakriSivu1);
    NaytaYhteenvedot(1, VakriSivu1);
    NaytaPaneeli(P("VakriTuntimaaratAsetukset7"), VakriSivu2);
    jjarj(true, true, true);
  };
  // The shared layout of the period distribution reports. Sivu1 names the panel for the first
  // sheet, and Tunnit adds the choice of which hours to print, wanted for projects and placement
  // types.
  auto jaksotus = [&](int Nro, const char* Teksti, int Haku, const char* Sivu1, bool Tunnit) {
    LisaaTabi(Nro, Teksti, Haku);
    NaytaPaneelit(P(Sivu1), P("VakriJaksotusAsetukset2"));
    if (Tunnit) NaytaPaneeli(P("VakriTulostettavatTunnitAsetukset"), VakriSivu2);
    NaytaPaneeli(P("VakriTulostaKestoAsetukset"), VakriSivu2);
    jjarj(true, true, true);
  };

  f->ClearTabs();
  tabit.Aloita();
  // Stays false for types with a branch of their own. The others fall to default and get the
  // common object tabs and panels below the switch.
  bool yleinen = false;
  switch (t) {
    case ttVakriTarjotin:
      LisaaTabi(4898, "Kurssitarjottimet", -1);
      NaytaPaneelit(P("VakriTarjotinAsetukset1"), P("VakriTarjotinAsetukset3"));
      break;
    case ttVakriTarjotinRyhmat:
      LisaaTabi(4898, "Kurssitarjottimet", -1);
      NaytaPaneelit(P("VakriTarjotinryhmatAsetukset1"));
      NaytaPaneeli(P("VakriTarjotinryhmatAsetukset2"), VakriSivu1);
      break;
    case ttVakriLkTarjotinRyhmat:
      luokatOppilaat();
      tabRule();
      NaytaPaneelit(P("VakriTarjotinryhmatAsetukset1"));
      jjarj(true, false, false);
      break;
    case ttVakriOppTarjotin:
      luokatOppilaat();
      tabRule();
      NaytaPaneelit(P("VakriTarjotinAsetukset1"));
      NaytaPaneeli(P("VakriTarjotinAsetukset2"), VakriSivu1);
      jjarj(true, false, false);
      break;
    case ttVakriValinnat:
      LisaaTabi(26, "Valinnat", -1);
      NaytaPaneelit(P("VakriValinnatAsetukset1"));
      break;
    case ttVakriOppValinnat:
      luokatOppilaat();
      tabRule();
      NaytaPaneelit(P("VakriOppValinnatAsetukset1"));
      jjarj(true, true, true);
      break;
    case ttVakriRuokavuorot:
      LisaaTabi(15, "Luokat", -1);
      NaytaPaneelit(P("VakriRuokavuoroAsetukset1"));
      break;
    case ttVakriRyhmanTunnit:
      LisaaTabi(4862, "Sarakkeet", -1);
      NaytaPaneelit(P("VakriTunnitAsetukset1"), P("VakriTunnitAsetukset2"));
      jjarj(true, true, true);
      break;
    case ttVakriTALajiTunnit:
      LisaaTabi(4862, "Sarakkeet", -1);
      NaytaPaneelit(P("VakriTunnitAsetukset1"));
      NaytaYhteenvedot(64, VakriSivu1);
      jjarj(true, true, true);
      break;
    case ttVakriTilasto:
      // This type places no panel at all, so FKaytetyt stays empty and the whole options page is
      // hidden at the end.
      LisaaTabi(6826, "Tilasto", -1);
      break;
    case ttVakriPerustieto:
      LisaaTabi(4862, "Sarakkeet", -1);
      f->SetOtsikkoPanelVisible(true);
      break;
    case ttVakriMuutKoulutSijTuplatTuloste:
      LisaaTabi(11177, "Päällekkäisyydet sijoittelussa", -1);
      break;
    case ttVakriTunnisteSelkarseen:
      LisaaTabi(2004, "Yhteenveto", -1);
      break;
    case ttVakriTyhjatRes:
      LisaaTabi(4828, "Tyhjät resurssit", -1);
      break;
    case ttVakriOpeTyomaarat:
      opettajat();
      NaytaPaneeli(P("VakriTALajiAsetukset"), VakriSivu1, true);
      NaytaPaneelit(P("VakriTuntimaaratAsetukset1"), P("VakriTuntimaaratAsetukset2"));
      NaytaPaneeli(P("VakriTuntimaaratAsetukset6"), VakriSivu1);
      NaytaYhteenvedot(17, VakriSivu1);
      for (const char* n : {"VakriTyomaaraAsetukset3", "VakriTyomaaraAsetukset", "VakriVoimassaoloAsetukset",
                            "VakriTyomaaraAsetukset2"})
        NaytaPaneeli(P(n), VakriSivu2);
      jjarj(true, true, true);
      break;
    case ttVakriOpeJaksoTyomaarat:
      opettajat();
      NaytaPaneeli(P("VakriTALajiAsetukset"), VakriSivu1, true);
      NaytaPaneelit(P("VakriTuntimaaratAsetukset1"), P("VakriTuntimaaratAsetukset2"));
      NaytaPaneeli(P("VakriTuntimaaratAsetukset6"), VakriSivu1);
      NaytaPaneeli(P("VakriTuntimaaratAsetukset4"), VakriSivu1);
      NaytaYhteenvedot(17, VakriSivu1);
      for (const char* n : {"VakriTyomaaraAsetukset3", "VakriTyomaaraAsetukset", "VakriVoimassaoloAsetukset",
                            "VakriTuntimaaratAsetukset3", "VakriTyomaaraAsetukset2"})
        NaytaPaneeli(P(n), VakriSivu2);
      jjarj(true, true, false);
      break;
    case ttVakriTyomaarat:
      opettajat();
      NaytaPaneelit(P("VakriTuntimaaratAsetukset6"), P("VakriTuntimaaratAsetukset2"));
      NaytaYhteenvedot(17, VakriSivu1);
      NaytaPaneeli(P("VakriTyomaaraAsetukset"), VakriSivu2);
      NaytaPaneeli(P("VakriVoimassaoloAsetukset"), VakriSivu2);
      jjarj(true, true, true);
      break;
    case ttVakriTunnisteKooste:
      opettajat();
      NaytaPaneelit(P("VakriTuntimaaratAsetukset6"), P("VakriTuntimaaratAsetukset2"));
      NaytaPaneeli(P("VakriTyomaaraAsetukset"), VakriSivu2);
      NaytaPaneeli(P("VakriVoimassaoloAsetukset"), VakriSivu2);
      jjarj(true, true, true);
      break;
    case ttVakriTALajiKooste:
      LisaaTabi(10962, "Työaikalajit", 0);
      NaytaPaneelit(P("VakriTuntimaaratAsetukset1"));
      NaytaPaneeli(P("VakriTuntimaaratAsetukset6"), VakriSivu1);
      NaytaYhteenvedot(64, VakriSivu1);
      jjarj(true, true, true);
      break;
    case ttVakriTALajiOpettajat:
      opettajat();
      NaytaPaneelit(P("VakriTuntimaaratAsetukset1"), P("VakriTuntimaaratAsetukset2"));
      NaytaPaneeli(P("VakriTuntimaaratAsetukset6"), VakriSivu1);
      NaytaYhteenvedot(64, VakriSivu1);
      jjarj(true, true, true);
      break;
    case ttVakriTunnisteJaksoKooste:
      opettajat();
      // Nothing goes on the first sheet here. With this branch's panels only the second and third
      // sheets are noted as used, so the first and fourth are hidden.
      NaytaPaneelit(nullptr, P("VakriVoimassaoloAsetukset"));
      NaytaPaneeli(P("VakriTuntimaaratAsetukset3"), VakriSivu2);
      jjarj(true, true, false);
      break;
    case ttVakriHneTunnisteKooste:
      LisaaTabi(19, "Opetustilat", 1);
      jjarj(true, true, true);
      break;
    case ttVakriHloTunnisteKooste:
      LisaaTabi(41, "Henkilökunta", 2);
      jjarj(true, true, true);
      break;
    case ttVakriMuuTunnisteKooste:
      LisaaTabi(40, "Muut resurssit", 3);
      jjarj(true, true, true);
      break;
    case ttVakriLkTuntimaarat:
      LisaaTabi(15, "Luokat", -1);
      NaytaPaneelit(P("VakriTuntimaaratAsetukset1"));
      NaytaPaneeli(P("VakriTuntimaaratAsetukset5"), VakriSivu1);
      NaytaYhteenvedot(1, VakriSivu1);
      NaytaPaneeli(P("VakriTuntimaaratAsetukset7"), VakriSivu2);
      jjarj(true, true, true);
      break;
    case ttVakriOppTuntimaarat:
      tuntimaarat(9, "Opiskelijat", 4);
      break;
    case ttVakriHneTuntimaarat:
      tuntimaarat(19, "Opetustilat", 1);
      break;
    case ttVakriHloTuntimaarat:
      tuntimaarat(41, "Henkilökunta", 2);
      break;
    case ttVakriMuuTuntimaarat:
      tuntimaarat(40, "Muut resurssit", 3);
      break;
    case ttVakriRyhmienJaksotus:
      jaksotus(6827, "Ryhmät", 6, "VakriJaksotusAsetukset1", false);
      break;
    case ttVakriKurssinJaksotus:
      jaksotus(45, "Kurssit", 5, "VakriJaksotusAsetukset1", false);
      break;
    case ttVakriMuuTyoJaksotus:
      jaksotus(194, "Muut tehtävät", 5, "VakriJaksotusAsetukset1", false);
      break;
    case ttVakriKurssienJaksotusKooste:
      jaksotus(45, "Kurssit", 5, "VakriJaksotusKoosteAsetukset1", false);
      break;
    case ttVakriProjektinJaksotus:
      jaksotus(3466, "Projektit", -1, "VakriJaksotusAsetukset1", true);
      break;
    case ttVakriVarauksenJaksotus:
      jaksotus(190, "Sijoitustyypit", -1, "VakriJaksotusAsetukset1", true);
      break;
    case ttVakriTyhjatResDlg:
      LisaaTabi(4828, "Tyhjät resurssit", -1);
      NaytaPaneelit(P("VakriTyhjatResAsetukset1"));
      jjarj(true, false, false);
      break;
    case ttVakriKapasiteetit:
      LisaaTabi(15, "Luokat", -1);
      NaytaPaneelit(P("VakriKapasiteettiAsetukset1"));
      jjarj(true, false, true);
      break;
    case ttICalendarRUZE:
      LisaaTabi(3313, "Siirrettävät tiedot", -1);
      jjarj(true, true, true);
      break;
    case ttVakriTiliRaportti:
    case ttVakriTiliRaporttiKp:
      tiliTabit();
      tabLast();
      NaytaPaneelit(nullptr, P("VakriTiliraporttiAsetukset2"));
      // The two account reports share this branch, but the date range is offered only for
      // ttVakriTiliRaporttiKp.
      jjarj(true, true, t == ttVakriTiliRaporttiKp);
      break;
    case ttVakriTiliRaporttiOpt:
      LisaaTabi(6, "Opettajat", 0);
      NaytaPaneelit(nullptr, P("VakriTiliraporttiAsetukset2"));
      jjarj(true, true, true);
      break;
    case ttVakriTiliRaporttiLkt:
      LisaaTabi(15, "Luokat", -1);
      jjarj(true, true, true);
      break;
    default:
      yleinen = true;
  }
  // For a type handled above all tabs are there now. For the common layout the update stays open,
  // because its tabs are only added next.
  if (!yleinen) tabit.Valmis();

  if (yleinen) {
    // These types can also be printed by course, group, course type, placement type, project and
    // other duty, which adds six tabs to the usual six.
    const bool laajat = t == ttVakriTyojarjestys || t == ttVakriSeinataulu || t == ttVakriJaksotus ||
                        t == ttVakriJaksotusKooste || t == ttVakriTuntiTaulukko || t == ttVakriTuntiLista ||
                        t == ttVakriJakauma;
    if (f->HTMLTyojarj()) {
      LisaaTabi(4861, "Tulostettavat tiedot", -1);
    } else {
      // The order of these tabs is fixed by the map from view type to tab number below; a tab
      // added or moved here shifts the numbers there.
      LisaaTabi(15, "Luokat", -1);
      LisaaTabi(6, "Opettajat", 0);
      LisaaTabi(19, "Opetustilat", 1);
      LisaaTabi(9, "Opiskelijat", 4);
      LisaaTabi(41, "Henkilökunta", 2);
      LisaaTabi(40, "Muut resurssit", 3);
      if (laajat) {
        LisaaTabi(45, "Kurssit", 5);
        LisaaTabi(29, "Ryhmät", 6);
        LisaaTabi(148, "Kurssityypit", -1);
        LisaaTabi(190, "Sijoitustyypit", -1);
        LisaaTabi(3466, "Projektit", -1);
        LisaaTabi(194, "Muut tehtävät", 5);
      }
    }
    tabit.Valmis();
    // Places the panels that are each type's own. Panels shared by several types are added by the
    // tests after the switch.
    switch (t) {
      case ttVakriTyojarjestys:
        NaytaPaneelit(P("VakriTyojarjestysAsetukset1"), P("VakriTyojarjestysAsetukset2"));
        break;
      case ttVakriSeinataulu:
        NaytaPaneelit(P("VakriSeinatauluAsetukset1"), P("VakriSeinatauluAsetukset2"));
        break;
      case ttVakriJaksotus:
        NaytaPaneelit(P("VakriJaksotusAsetukset1"), P("VakriJaksotusAsetukset2"));
        break;
      case ttVakriPaivakirjat:
      case ttVakriOpetusryhmat:
        NaytaPaneelit(P("VakriPaivakirjaAsetukset1"));
        break;
      case ttVakriVapaatRes:
        NaytaPaneelit(P("VakriVapaatResAsetukset1"), nullptr, nullptr, P("VakriViikonPaivaAsetukset"));
        break;
      case ttICalendar:
      case ttVakriTarjotinLukkari:
        NaytaPaneelit(nullptr, nullptr, VakriJJarjAsetukset);
        break;
      case ttVakriHenkMaarat:
        NaytaPaneelit(P("VakriHenkMaaraAsetukset1"), P("VakriTyojarjestysAsetukset2"));
        break;
      case ttVakriJaksotusKooste:
        NaytaPaneelit(P("VakriJaksotusKoosteAsetukset1"), P("VakriJaksotusAsetukset2"));
        break;
      case ttVakriSijTuplatTuloste:
        NaytaPaneelit(P("VakriSijTuplatAsetukset1"));
        break;
      case ttVakriTuntiTaulukko:
        NaytaPaneelit(P("VakriTuntiTaulukkoAsetukset1"), nullptr, nullptr, P("VakriViikonPaivaAsetukset"));
        break;
      case ttVakriTuntiLista:
        NaytaPaneelit(P("VakriTuntiListaAsetukset1"), nullptr, nullptr, P("VakriViikonPaivaAsetukset"));
        break;
      case ttVakriJakauma:
        NaytaPaneelit(P("VakriJakaumaAsetukset1"));
        break;
      default:
        // Uses the form's own panel, for types that have no set in the catalogue.
        NaytaPaneelit(f->VakriLukkariAsetukset);
    }
    if (t == ttVakriTyojarjestys || t == ttVakriSeinataulu) {
      NaytaPaneeli(P("VakriLukkariAsetukset1"), VakriSivu1);
      NaytaPaneeli(P("VakriLukkariAsetukset2"), VakriSivu2);
      NaytaPaneeli(P("VakriTulostettavatTunnitAsetukset"), VakriSivu2);
      NaytaPaneeli(P("VakriTulostettavat"), VakriSivu1);
      NaytaPaneeli(VakriJJarjAsetukset, VakriSivu3);
      NaytaPaneeli(P("VakriTulMode"), VakriSivu2);
      NaytaJaksovalinta(true, true, true);
      // No change event has been raised for the list yet, so the force box is brought in line with
      // the current choice by hand.
      VakriLukkari_TulostustapaChange(nullptr);
    }
    if (t == ttVakriTuntiTaulukko || t == ttVakriTuntiLista)
      NaytaPaneeli(P("VakriTulostettavatTunnitAsetukset"), VakriSivu1);
    if (t == ttVakriJaksotus) {
      NaytaPaneeli(P("VakriTALajiAsetukset"), VakriSivu1, true);
      // Bits 0, 4 and 5: the three classification summaries, the working time kinds and the hours.
      NaytaYhteenvedot(49, VakriSivu1);
      NaytaPaneeli(P("VakriTyomaaraAsetukset"), VakriSivu2, true);
    }
    if (t == ttVakriJaksotusKooste) NaytaYhteenvedot(33, VakriSivu1);
    if (t == ttVakriJaksotus || t == ttVakriJaksotusKooste) {
      NaytaPaneeli(P("VakriTulostettavatTunnitAsetukset"), VakriSivu2);
      NaytaPaneeli(P("VakriTulostaKestoAsetukset"), VakriSivu2);
    }
    if (t == ttVakriJakauma) {
      NaytaPaneeli(P("VakriTulostettavatTunnitAsetukset"), VakriSivu1);
      NaytaPaneeli(P("VakriTulostaKestoAsetukset"), VakriSivu1);
    }
    if (t == ttVakriJaksotus || t == ttVakriVapaatRes || t == ttICalendar || t == ttVakriHenkMaarat ||
        t == ttVakriJaksotusKooste || t == ttVakriSijTuplatTuloste || t == ttVakriTuntiTaulukko ||
        t == ttVakriTuntiLista || t == ttVakriJakauma) {
      NaytaPaneeli(VakriJJarjAsetukset, VakriSivu3);
      NaytaJaksovalinta(true, true, true);
    }
    // The tray timetable takes periods only, without the box for the chosen system and without the
    // date range. The panel was placed in the switch already; placing it again does not note the
    // sheet twice.
    if (t == ttVakriTarjotinLukkari) {
      NaytaPaneeli(VakriJJarjAsetukset, VakriSivu3);
      NaytaJaksovalinta(true, false, false);
    }
    // The object-kind tab from the view's type.
    static const std::map<int, int> tabit = {{1, 3},  {2, 1},   {3, 2},  {4, 5},  {5, 4},  {10, 7},
                                             {33, 9}, {39, 11}, {40, 10}, {50, 6}, {90, 8}};
    // A view type missing from the map leads to tab 0. Type 10 gives tab 7, the groups, but only
    // when the six extra tabs are there; with six tabs in all the test below fails and the active
    // tab is left as it is.
    const auto it = tabit.find(Tyyppi);
    const int tab = it == tabit.end() ? 0 : it->second;
    if (tab < f->TulostettavatTab->Tabs()->Count()) f->TulostettavatTab->SetTabIndex(tab);
  }

  // 7.
  const bool sivuja = !FKaytetyt.empty();
  // With no sheet in use the whole page goes, and the sheets' own visibility is then left
  // untouched. Otherwise each of the four sheets shows exactly when a panel was placed on it
  // through NaytaPaneeli.
  VakriPage->SetVisible(sivuja);
  if (sivuja)
    for (TTabSheet* s : {VakriSivu1, VakriSivu2, VakriSivu3, VakriSivu4})
      s->SetTabVisible(std::find(FKaytetyt.begin(), FKaytetyt.end(), s) != FKaytetyt.end());
  // 8.
  f->AsetaKoko();
  // 9.
  f->Tiedostomuoto->SetEnabled(true);
  // For the HTML timetable and both calendars the output tab and the file format are set here, and
  // the format list is locked. It was enabled just before, so a lock left by an earlier report
  // type does not last.
  if (f->HTMLTyojarj() || f->ICalendar()) {
    f->TulostusTapaTab->SetTabIndex(1);
    f->Tiedostomuoto->SetItemIndex(2);
    f->Tiedostomuoto->SetEnabled(false);
  }
  // Comes last, when the tabs, panels and output choices above are in their final state.
  f->PaivitaKontrollit();
}
