// The student register's controller: the study-record panel beside the
// card editor, the student register's menus and their rights, its save path
// (class hour tables, the panel's changes) and its curriculum commands (the
// remap on the server, the structure comparison, the change confirmation).
#include <QStringList>
#include <algorithm>
#include <set>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/Juppari.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/FormUtil.h"
#include "controls/skctrls.h"
#include "platform/CodePages.h"
#include "platform/Interaction.h"
#include "platform/StringList.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "print/errorlog.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/kouluntiedot.h"
#include "record/hakuosumat.h"
#include "registry/gradescreens/arvpohja.h"
#include "registry/register/KurssiToSuor.h"
#include "registry/register/RekRuutu.h"
#include "registry/search/hakuform.h"
#include "session/ConnectionVariables.h"
#include "session/SkCliTalk.h"
#include "session/CliTalkApu.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"

namespace {

// Returns null when there is no talk object, so callers test the result before asking it about a
// right.
TClientOikeudet* OppOikeudet() {
  TVuDerovuTalk* talk = SelkarTalk();
  return talk ? talk->Oikeudet() : nullptr;
}

// Skips a null item. This lets the rights pass name the menu fields one after another, although
// some are created only for certain server facts, registers or openers.
void AsetaTila(TMenuItem* Item, bool Sallittu) {
  if (Item) Item->SetEnabled(Sallittu);
}

}  // namespace

// ---------------------------------------------------------------------------
// The student register

TOppRekRuutu::TOppRekRuutu() {
  FHenkEditHeight = 45;
  FSotuKentta = 5;
  FSukuKentta = 6;
}

TOppRekRuutu::~TOppRekRuutu() {
  // The panel's settings go with the window's, while both still exist.
  if (OmaIkkuna() && FArvPohja) {
    // Virtual dispatch in a destructor stops at this class anyway; the qualified name makes plain
    // which version runs. It writes the base's settings and then the panel's, so the panel must
    // still exist here.
    TOppRekRuutu::WriteAsetukset();
    FAsetuksetKirjoitettu = true;
  }
}

void TOppRekRuutu::CreateSpecialControls() {
  // The base runs first because the code below uses FForm and FHenkEdit. Without a form the method
  // stops before the panel is created, which is why the other methods test FArvPohja before using
  // it.
  TOppSotuRekRuutu::CreateSpecialControls();
  if (!FForm) return;
  FForm->OnKorttiValinta = [this](TObject* S) { KorttiValittu(S); };
  if (FHenkEdit) FHenkEdit->SetDynHeight(true);
  FArvPohja = new TArvPohja(FForm);
  FArvPohja->SetName(QStringLiteral("ArvPohja"));
  FArvPohja->SetParent(FForm);
  FArvPohja->SetBounds(ScaleByDpi(3), ScaleByDpi(255), ScaleByDpi(550), ScaleByDpi(293));
  FArvPohja->Sethenkedit(FHenkEdit);
  // The editor's and the panel's bounds depend on each other, so a change of the panel's size
  // state goes through a resize of the whole form instead of moving the panel alone.
  FArvPohja->OnMinMax = [this](TObject*) {
    if (FForm) FForm->FormResize();
  };
  FArvPohja->EnabloiOikeudet();
  LuoKoosteMenut();
  LuoSuoritusMenut();
  LuoSiirtoMenut();
  LuoLaskutusMenut();
  LuoAutomaattiHaut(1);
  CreateLuoPaatosMenu();
  // Field 1000 is the curriculum link that OpsiRakenneMuutokset reads from the card. Its
  // confirmation is OpsiMuutosSallittu, which asks the user first when the card carries a
  // structure of its own.
  if (FHenkEdit) FHenkEdit->SetKentanVahvistus(1000, [this](TObject*) { return OpsiMuutosSallittu(); });
  LuoEtsiKurssiMenut();
}

// "Koosteet" after its distributions and CSV statistics; the subject
// printouts at the end of "Tulostus".
void TOppRekRuutu::LuoKoosteMenut() {
  TMenuItem* koosteet = FForm->Koosteet;
  // The four summaries share one handler. YhtVetoClick tells them apart by comparing Sender with
  // the menu fields, so a new item needs its own field and a branch there; an unknown sender is
  // taken for the choice summary.
  auto yht = [this](TObject* S) { YhtVetoClick(S); };
  if (koosteet) {
    FTilastoMenu = UusiItem(koosteet, 5393, QStringLiteral("Tilastointi"), yht);
    UusiErotin(koosteet);
    FArvYhtMenu = UusiItem(koosteet, 5421, QStringLiteral("Arviointiyhteenveto"), yht);
    FPoisYhtMenu = UusiItem(koosteet, 5403, QStringLiteral("Tuntimerkintöjen yhteenveto"), yht);
    FValYhtMenu = UusiItem(koosteet, 5400, QStringLiteral("Valintayhteenveto"), yht);
  }
  // Without this server feature the three printout fields are not assigned here and "Tulostus"
  // gets no separator either.
  if (ServerFacts().SrvFeatureBit3 && FForm->TulostusMenu) {
    auto tul = [this](TObject* S) { TulosteClick(S); };
    UusiErotin(FForm->TulostusMenu);
    FAineSuoritusSeuranta = UusiItem(FForm->TulostusMenu, 7368, QStringLiteral("Aineiden suoritusseuranta"), tul);
    FAineSuoritusYhtVeto = UusiItem(FForm->TulostusMenu, 7386, QStringLiteral("Tasosuoritusten yhteenveto"), tul);
    FOppMaaratAineittain = UusiItem(FForm->TulostusMenu, 7674, QStringLiteral("Oppilasmäärät aineittain"), tul);
  }
}

void TOppRekRuutu::LuoSuoritusMenut() {
  TMenuItem* lisa = FForm->Lisatoiminnot;
  if (lisa) {
    FMuuSuorSyottoMenu =
        UusiItem(lisa, 5444, QStringLiteral("Lisää muu suoritus"), [this](TObject* S) { LisaaMuuSuoritus(S); });
    FOpsiRemapMenu =
        UusiItem(lisa, 5354, QStringLiteral("Siirrä suoritukset uuteen opsiin"), [this](TObject* S) { OpsiRemap(S); });
    FOpsiRemapMenu->SetShortCut(::ShortCut(VK_F10, {}));
    FValitseKurssiMenu = UusiItem(lisa, 5430, QStringLiteral("Valitse opsin ulkopuolinen kurssi"),
                                  [this](TObject* S) { ValitseKurssiClick(S); });
    FVertaaOpsejaMenu = UusiItem(lisa, 7756, QStringLiteral("Näytä opsin rakennemuutokset"),
                                 [this](TObject* S) { VertaaOpsejaClick(S); });
    UusiErotin(lisa);
    // One handler serves the deletions of both submenus and the absence item. Tag 0 occurs in both
    // submenus, so a tag identifies a command only together with the menu it belongs to.
    auto poisto = [this](TObject* S) { PoistoClick(S); };
    FPoistaSuorituksetMenu = UusiItem(lisa, 7522, QStringLiteral("Poista suoritukset"));
    const std::pair<int32_t, const char*> suor[] = {{5358, "Poista kaikki suoritukset"},
                                                    {7523, "Poista suoritukset arvosanalla..."},
                                                    {10162, "Poista opsin ulkopuoliset suoritukset"}};
    // The tag is the row's index in the table: 0 for all records, 1 for those with a given grade,
    // 2 for those outside the curriculum. Reordering the rows would change what a tag means.
    for (int t = 0; t < 3; ++t)
      UusiItem(FPoistaSuorituksetMenu, suor[t].first, QString::fromUtf8(suor[t].second), poisto)->SetTag(t);
    FPoistaValinnatMenu = UusiItem(lisa, 98, QStringLiteral("Poista valinnat"));
    UusiItem(FPoistaValinnatMenu, 274, QStringLiteral("Poista kaikki valinnat"), poisto)->SetTag(0);
    const int32_t lv = KoulunLukuvuosi();
    // The upper bound is included, which gives six school years. If KoulunLukuvuosi returns 2024,
    // the items run from "2024-2025" to "2029-2030" with tags 2024 to 2029, so a year's tag cannot
    // be mistaken for the 0 of "all choices".
    for (int32_t y = lv; y <= lv + 5; ++y)
      UusiItem(FPoistaValinnatMenu, 0, QString::number(y) + QLatin1Char('-') + QString::number(y + 1), poisto)
          ->SetTag(y);
    FPoistaPoissaolotMenu = UusiItem(lisa, 5329, QStringLiteral("Poista kaikki poissaolot"), poisto);
    TClientKannat* kannat = ClientKannat();
    // With the "OppHenk.poi" register the item is a command that opens the editing of the marks.
    // Without it the same field holds a submenu, and FPoloTaulukostaMenu is created under it.
    // EnabloiOikeudet treats both forms alike.
    if (kannat && kannat->FindRekByName(QStringLiteral("OppHenk.poi"))) {
      FPoistaHoplonPolotMenu =
          UusiItem(lisa, 5160, QStringLiteral("Muokkaa Hoplon tuntimerkintöjä"),
                   [this](TObject* S) { MuokkaaHoploMerkinnatClick(S); });
    } else {
      FPoistaHoplonPolotMenu = UusiItem(lisa, 5200, QStringLiteral("Hoplon tuntimerkinnät"));
      // The dots are added to the finished caption rather than to the default text, so they also
      // follow a text that was looked up by its number.
      FPoistaHoplonPolotMenu->SetCaption(FPoistaHoplonPolotMenu->Caption() + QStringLiteral("..."));
      FPoloTaulukostaMenu =
          UusiItem(FPoistaHoplonPolotMenu, 5199, QStringLiteral("Tyhjennä taulukko"),
                   [this](TObject* S) { TyhjennaTaulukkoClick(S); });
    }
    UusiErotin(lisa);
    LuoAkkLaskentaMenut();
    UusiErotin(lisa);
    FYoIstumaMenu = UusiItem(lisa, 8567, QStringLiteral("YO-istumajärjestys"), [this](TObject* S) { YoIstumaClick(S); });
  }
  if (FForm->YllapitoMenu) {
    UusiErotin(FForm->YllapitoMenu);
    FSuorKntEditMenu = UusiItem(FForm->YllapitoMenu, 5259, QStringLiteral("Muokkaa suoritusruutua"),
                                [this](TObject* S) { SuorKntEditClick(S); });
  }
}

void TOppRekRuutu::LuoSiirtoMenut() {
  // Must come first: the items below are added under FSiirtoMenu, which is used without a null
  // test.
  LuoSiirtoMenu();
  TMenuItem* s = FSiirtoMenu;
  const TServerFacts facts = ServerFacts();
  auto siirto = [this](TObject* S) { SiirtoClick(S); };
  UusiErotin(s);
  LuoVakriSiirtoMenu();
  if (facts.SrvFeatureBit7) FUntikseenMenu = UusiItem(s, 5315, QStringLiteral("Siirto Untikseen"), siirto);
  FAuraanMenu = UusiItem(s, 5434, QStringLiteral("Siirto Auraan"));
  FAuraanPkMenu = UusiItem(FAuraanMenu, 1370, QStringLiteral("Perusopetus"), siirto);
  FAuraanAmmMenu = UusiItem(FAuraanMenu, 6796, QStringLiteral("Ammatilliset"), siirto);
  FTerhikkiinMenu = UusiItem(s, 7062, QStringLiteral("Siirto Terhikkiin"), siirto);
  UusiErotin(s);
  // Tagged submenus: one loop over the tags, "-" a separator without a click.
  auto tagit = [&](TMenuItem* Isa, std::initializer_list<std::tuple<int32_t, int32_t, const char*>> Rivit,
                   const QString& Lisa = QString()) {
    for (const auto& [tag, nro, oletus] : Rivit) {
      const QString teksti = QString::fromUtf8(oletus);
      TMenuItem* m = UusiItem(Isa, teksti == QLatin1String("-") ? 0 : nro, teksti, siirto);
      // A separator is left without the suffix, because it is recognised by its "-" and an added "
      // (ÅSUB)" would turn it into an ordinary item.
      if (!m->IsLine() && !Lisa.isEmpty()) m->SetCaption(m->Caption() + Lisa);
      // Tags are given explicitly and separators use one up too. SiirtoClick picks window classes
      // by these values, so they must not be renumbered when a row is added or left out.
      m->SetTag(tag);
    }
  };
  FKelaMenu = UusiItem(s, 5268, QStringLiteral("Kelaan"));
  tagit(FKelaMenu, {{1, 5267, "Opiskelutietojen siirto (2. aste)"},
                    {2, 0, "-"},
                    {3, 5266, "Opiskelutietojen siirto (AMK)"},
                    {4, 5428, "Opintopisteiden siirto"}});
  FStatMenu = UusiItem(s, 5265, QStringLiteral("Tilastokeskukseen"));
  const QString asub = facts.SrvFeatureBit1
                           ? QStringLiteral(" (") + LocText(5196, QStringLiteral("ÅSUB")) + QLatin1Char(')')
                           : QString();
  // The comprehensive school row exists only with this feature, under tag 0. The rows below keep
  // tags 1 to 6 either way, and these are the indexes into the class table in SiirtoClick.
  if (facts.SrvFeatureBit1) tagit(FStatMenu, {{0, 1368, "Peruskoulut"}}, asub);
  tagit(FStatMenu,
        {{1, 4689, "Lukiot"},
         {2, 4688, "Ammatilliset oppilaitokset"},
         {3, 4687, "Ammattikorkeakoulut"},
         {4, 5280, "Oppisopimus"},
         {5, 0, "-"},
         {6, 5363, "Ammattikorkeakoulun suorittaneet"}},
        asub);
  FYhtHakuMainMenu = UusiItem(s, 5264, QStringLiteral("Kouluta-järjestelmään"));
  tagit(FYhtHakuMainMenu, {{1, 5380, "Henkilötietojen siirto yhteishakuun"},
                           {2, 5402, "Päättöarviointien siirto yhteishakuun"},
                           {3, 0, "-"},
                           {4, 5338, "Yhteishaun jälkivalinta"}});
  FYtlMenu = UusiItem(s, 5420, QStringLiteral("Ylioppilastutkinto"));
  FYtlMenuUlos = UusiItem(FYtlMenu, 4520, QStringLiteral("Ilmoittautumistiedot YTL:lle"), siirto);
  FYtlMenuSisaan = UusiItem(FYtlMenu, 9051, QStringLiteral("Tulosten siirto Selkariin"), siirto);
  FYtlKoeMenuSisaan = UusiItem(FYtlMenu, 12060, QStringLiteral("Alustavien tehtäväpisteiden siirto Selkariin"), siirto);
  FVuosiluokatMenu = UusiItem(s, 31462, QStringLiteral("Perusopetuksen vuosiluokat"));
  FVuosiluokatKoskestaMenu =
      UusiItem(FVuosiluokatMenu, 31463, QStringLiteral("Vuosiluokkien siirto Selkariin (KOSKI)"), siirto);
  UusiErotin(FVuosiluokatMenu);
  FPuuttuvatVuosiluokatMenu = UusiItem(FVuosiluokatMenu, 31508, QStringLiteral("Puuttuvien vuosiluokkien tallennus"), siirto);
  FPuuttuvatVuosiluokatMenu->SetCaption(FPuuttuvatVuosiluokatMenu->Caption() + QLatin1Char(' ') +
                                        LocText(3055, QStringLiteral("(luokittainen)")));
  UusiErotin(s);
  // This item and the two after it have no branch of their own in SiirtoClick. Unless
  // SiirtoKomento handles them, their caption is passed on as the window class.
  FVirtaMenu = UusiItem(s, 8956, QStringLiteral("RAKETTI-VIRTA"), siirto);
  UusiItem(s, 11381, QStringLiteral("KOSKI"), siirto);
  UusiItem(s, 12737, QStringLiteral("eHOKS"), siirto);
  // The queue item is created only for openers 7 and 8, and one field serves both cases. The tag
  // repeats the opener, so the receiver can tell the KOSKI queue (7) from the eHOKS queue (8).
  if (FAvaaja == 7 || FAvaaja == 8) {
    UusiErotin(s);
    FPoistaJonostaMenu =
        FAvaaja == 7
            ? UusiItem(s, 31583, QStringLiteral("Poista valitut opiskelijat KOSKI-siirron lähetysjonosta"), siirto)
            : UusiItem(s, 31584, QStringLiteral("Poista valitut opiskelijat eHOKS-siirron lähetysjonosta"), siirto);
    FPoistaJonostaMenu->SetImageIndex(4);
    FPoistaJonostaMenu->SetTag(FAvaaja);
  }
  UusiErotin(s);
  FRuvoMainMenu = UusiItem(s, 5377, QStringLiteral("Väestörekisteriohjelmista"));
  // Text number 0 is used because these are program names that stay the same in every language.
  // They share one window class in SiirtoClick, and the caption sent with the request tells which
  // one was picked.
  for (const char* ohjelma : {"Kuntiainen", "Pegasos", "Rekola"})
    UusiItem(FRuvoMainMenu, 0, QLatin1String(ohjelma), siirto);
  FVRKMuutosSiirtoMenu = UusiItem(FRuvoMainMenu, 10816, QStringLiteral("VRK muutostietopalvelu"), siirto);
  // The field is reused, so from here on it means the ReittiGIS submenu. The population register
  // submenu above is afterwards reached as the parent of FVRKMuutosSiirtoMenu, and SiirtoClick
  // tests for both parents.
  FRuvoMainMenu = UusiItem(s, 5376, QStringLiteral("ReittiGIS-ohjelmasta"));
  tagit(FRuvoMainMenu, {{1, 5276, "Hae koulumatkat"},
                        {2, 5275, "Hae koulupiirit"},
                        {3, 9166, "Hae reittitiedot"},
                        {4, 0, "-"},
                        {5, 5274, "Näytä valitut opiskelijat kartalla"},
                        {6, 5273, "Siirrä lukujärjestystiedot Arcview:hun"}});
}

void TOppRekRuutu::LuoLaskutusMenut() {
  // Must come first, since the items below are placed under FLaskutusMenu.
  LuoYleinenLaskuMenu();
  TMenuItem* l = FLaskutusMenu;
  auto lasku = [this](TObject* S) { LaskuClick(S); };
  FYtlLaskuMenu = UusiItem(l, 5398, QStringLiteral("Ylioppilastutkinto"), lasku);
  FKurssiLaskuMenu = UusiItem(l, 5282, QStringLiteral("Kurssimaksut"), lasku);
  LuoOppisopimusLaskuMenut();
  FIPToimintaMenu = UusiItem(l, 5258, QStringLiteral("Aamu- ja iltapäivätoiminta"), lasku);
  TClientKannat* kannat = ClientKannat();
  // Subject fees and the Zoderiv invoices need the "Huoltaja" register. Without it their fields
  // are not assigned here, and LaskuClick passes over a row whose item is null.
  if (kannat && kannat->FindRekByName(QStringLiteral("Huoltaja"))) {
    FAineLaskuMenu = UusiItem(l, 5271, QStringLiteral("Ainemaksut"), lasku);
    FZoderivLaskuMenu = UusiItem(l, 5378, QStringLiteral("Zoderiv-koulut"), lasku);
  }
  FKansOpistoMenu = UusiItem(l, 5245, QStringLiteral("Kansanopistot"), lasku);
}

// ---------------------------------------------------------------------------
// Rights and layout

void TOppRekRuutu::EnabloiOikeudet(TObject* Sender) {
  // SetIndex, ClearMuutokset and ResizeSpecialControls all end with this method, so it works the
  // states out afresh from the open card, the selection and the rights instead of adjusting the
  // earlier ones.
  TOppSotuRekRuutu::EnabloiOikeudet(Sender);
  TClientOikeudet* o = OppOikeudet();
  if (!o || !FForm) return;
  // Two levels are used below: auki means that a card is open and the form can be written to, and
  // muokattava adds right 107. Commands that change stored study data mostly require the second.
  const bool auki = FIndex != 0 && !FForm->ReadOnly();
  const bool muokattava = auki && Oikeus(107);
  const bool koosteet = FForm->Koosteet && FForm->Koosteet->Enabled();
  AsetaTila(FTilastoMenu, koosteet && (Oikeus(105) || Oikeus(106)));
  AsetaTila(FArvYhtMenu, koosteet && Oikeus(106));
  // Reads the state that the line above has just given to FArvYhtMenu, so the order of these two
  // matters. Visible Hoplo marks in the panel are enough without that right.
  AsetaTila(FPoisYhtMenu, koosteet && ((FArvYhtMenu && FArvYhtMenu->Enabled()) ||
                                   (FArvPohja && FArvPohja->HoploMerkinnatVisible())));
  AsetaTila(FValYhtMenu, koosteet && Oikeus(105));
  AsetaTila(FMuuSuorSyottoMenu, auki && Oikeus(112) && FArvPohja && FArvPohja->MuidenEmo() > 0);
  AsetaTila(FOpsiRemapMenu, muokattava && Oikeus(114));
  AsetaTila(FValitseKurssiMenu, auki && Oikeus(110));
  // The comparison changes nothing, so it is allowed in a read-only form as well. It needs a
  // selection, because OpsiRakenneMuutokset goes through the selected cards.
  AsetaTila(FVertaaOpsejaMenu, FForm->ValLkm() > 0 && FIndex != 0 && Oikeus(100));
  AsetaTila(FPoistaSuorituksetMenu,
        muokattava && o->KannanOikeusSallittu(QStringLiteral("arvsyota"), 2) && Oikeus(113));
  AsetaTila(FPoistaValinnatMenu, muokattava && Oikeus(116));
  AsetaTila(FPoistaPoissaolotMenu, muokattava && Oikeus(117));
  // Unlike the absence item above, this one depends on the right alone and stays enabled without
  // an open card.
  AsetaTila(FPoistaHoplonPolotMenu, Oikeus(117));
  AsetaTila(FYoIstumaMenu, Oikeus(97));
  AsetaTila(FSuorKntEditMenu, Oikeus(26));
  AsetaTila(FPoistaJonostaMenu, FForm->ValLkm() > 0 && Oikeus(30));
  if (!FArvPohja) return;
  FArvPohja->EnabloiOikeudet();
  // Without a visible tab in the panel the editor's height setting becomes 100 and its dynamic
  // height is switched off; otherwise the current setting is kept.
  const int32_t haluttu = FArvPohja->VisibleTabs() <= 0 ? 100 : HenkEditHeight();
  // ResizeSpecialControls ends by calling this method, so a form resize can lead back here. The
  // new height is stored before FormResize, and the second pass then finds no difference and goes
  // no further.
  if (haluttu != HenkEditHeight()) {
    SetHenkEditHeight(haluttu);
    if (FHenkEdit) {
      FHenkEdit->SetDynHeight(haluttu != 100);
      FHenkEdit->BringToFront();
    }
    FForm->FormResize();
  }
}

void TOppRekRuutu::ResizeSpecialControls() {
  // Three layouts follow: the panel over the full height, the panel as a strip at the bottom, or
  // the panel filling the space under the editor. Dynamic height is on only in the last, as the
  // others fix the heights themselves.
  if (!FArvPohja || !FHenkEdit || !FForm) return;
  const int ch = FForm->ClientHeight();
  if (FArvPohja->Big()) {
    FHenkEdit->SetDynHeight(false);
    FArvPohja->SetBounds(FArvPohja->Left(), 0, FForm->ClientWidth() - FArvPohja->Left() - 1, ch);
  } else if (FArvPohja->Small()) {
    FHenkEdit->SetDynHeight(false);
    // The strip is 25 units high and the editor stops 30 units from the bottom, which leaves a gap
    // of 5. Unscaled, a client height of 600 gives an editor of 570 and a strip starting at 575; a
    // visible info panel of 40 cuts the editor to 530.
    int h = ch - ScaleByDpi(30);
    if (FForm->RekInfoPnl && FForm->RekInfoPnl->Visible()) h -= FForm->RekInfoPnl->Height();
    FHenkEdit->SetHeight(std::max(0, h));
    FArvPohja->SetBounds(FArvPohja->Left(), ch - ScaleByDpi(25), FHenkEdit->Width(), ScaleByDpi(25));
  } else {
    FHenkEdit->SetDynHeight(true);
    // Read after dynamic height has been switched on, because the panel starts where the editor
    // now ends. In a window shorter than the editor the panel's height is held at 0 instead of
    // going negative.
    const int top = FHenkEdit->Top() + FHenkEdit->Height() + ScaleByDpi(2);
    FArvPohja->SetBounds(FHenkEdit->Left(), top, FHenkEdit->Width(), std::max(0, ch - top));
  }
  EnabloiOikeudet(nullptr);
}

// ---------------------------------------------------------------------------
// The operations the window calls

void TOppRekRuutu::SetIndex(int32_t Value) {
  TOppSotuRekRuutu::SetIndex(Value);
  if (FArvPohja) FArvPohja->SetIndex(Value);
  // Comes last because the rights depend on the open card and on what the panel shows for it.
  EnabloiOikeudet(nullptr);
}

bool TOppRekRuutu::HakuSallittu() const {
  // While the panel fills the window, searching is refused whatever the base class allows.
  return TOppSotuRekRuutu::HakuSallittu() && !(FArvPohja && FArvPohja->Big());
}

void TOppRekRuutu::ReadAsetukset() {
  TOppSotuRekRuutu::ReadAsetukset();
  if (FArvPohja) FArvPohja->ReadAsetukset();
}

void TOppRekRuutu::WriteAsetukset() {
  TOppSotuRekRuutu::WriteAsetukset();
  if (FArvPohja) FArvPohja->WriteAsetukset();
}

TOpsi* TOppRekRuutu::Opsi() const { return FArvPohja ? FArvPohja->Opsi() : nullptr; }

void TOppRekRuutu::EtsiMenuClick(TObject* Sender) {
  TOppSotuRekRuutu::EtsiMenuClick(Sender);
  if (!FArvPohja) return;
  // FEtsiLahtien carries the position from one search to the next. The last argument tells whether
  // the course search item itself was chosen, as opposed to another item of the menu, and a result
  // of -1 disables "find next".
  FEtsiLahtien = FArvPohja->EtsiKurssi(FEtsittava.trimmed(), FEtsiLahtien, Sender == FEtsiKurssiMenu);
  AsetaTila(FEtsiSeuraavaMenu, FEtsiLahtien != -1);
}

bool TOppRekRuutu::CheckPakolliset() {
  // Field 2 is the surname, the one field this register checks here. Without an editor there is
  // nothing to check and the test passes.
  if (FHenkEdit && FHenkEdit->GetFieldData(2).isEmpty()) {
    ShowMessageBox(LocText(5416, QStringLiteral("Sukunimi-kenttää ei ole täytetty.")),
                   LocText(5415, QStringLiteral("Pakollinen tieto puuttuu.")), MB_OK);
    return false;
  }
  return true;
}

bool TOppRekRuutu::CheckSpecialMuutettu() { return FArvPohja && FArvPohja->IsChanged(); }

void TOppRekRuutu::ClearMuutokset() {
  TOppSotuRekRuutu::ClearMuutokset();
  if (FArvPohja) FArvPohja->ClearMuutokset();
  EnabloiOikeudet(nullptr);
}

void TOppRekRuutu::KorttiValittu(TObject*) {
  if (FArvPohja && FForm) FArvPohja->SetMultipleKortteja(FForm->ValLkm() > 1);
}

void TOppRekRuutu::KorttiChanged(TObject* Sender, bool Changed) {
  // The null test is needed on its own: a null Sender would otherwise equal a missing FHenkEdit
  // and count as an edit.
  if (!Sender || Sender != FHenkEdit) return;
  if (FArvPohja) FArvPohja->HenkEditChanged(false);
  TOppSotuRekRuutu::KorttiChanged(Sender, Changed);
}

// The panel can refuse by returning false; without a panel there is nothing to clear and the
// answer is true.
bool TOppRekRuutu::Clear() { return !FArvPohja || FArvPohja->Clear(); }

// ---------------------------------------------------------------------------
// Saving

bool TOppRekRuutu::KysyTuntitaulukko() {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !FForm) return false;
  TRekKortti kysely;
  // With nothing selected the open card alone is asked about. If no card is open either, the query
  // stays empty.
  const TIntegerArray valitut = FForm->Valitut().empty() && FIndex > 0 ? TIntegerArray{FIndex} : FForm->Valitut();
  // Keys are numbered from 1. Cards 120 and 457, for example, are sent as key 1 with 120 and key 2
  // with 457.
  for (size_t i = 0; i < valitut.size(); ++i) kysely.Add(static_cast<int32_t>(i) + 1, IntToRaw(valitut[i]));
  TRekKortti vastaus;
  vastaus.SetData(
      talk->GetFieldMultiKortti(QStringLiteral("opphenk"), QStringLiteral("K8^K500[10002]"), nullptr, kysely.Data()));
  QByteArray tieto;
  for (int32_t k = vastaus.GetFirst(tieto); k > 0; k = vastaus.GetNext(tieto)) {
    bool ok = false;
    const int n = QString::fromLatin1(tieto).trimmed().toInt(&ok);
    // Empty, non-numeric, zero and negative answers are skipped. The first positive one leads to
    // the question and the method returns with its answer, so the user is asked once however many
    // cards are selected.
    if (!ok || n <= 0) continue;
    return ShowMessageBox(LocText(6903, QStringLiteral("Kopioidaanko luokalle kirjattu opiskelijatyöpäivälaskennan "
                                                       "tuntitaulukko opiskelijalle?")),
                          LocText(6904, QStringLiteral("Opiskelijatyöpäivälaskennan tuntitaulukko")),
                          MB_YESNO | MB_ICONQUESTION) == IDYES;
  }
  return false;
}

void TOppRekRuutu::GetChanges() {
  if (!FMuutokset) return;
  // The list is built afresh on each call, so that changes gathered by an earlier call are not
  // saved twice.
  FMuutokset->Clear();
  TCaptionControl* luokka = FHenkEdit ? FHenkEdit->FindControl(8) : nullptr;
  // The test for a changed class comes first, which keeps the server query and the question away
  // from saves that leave the class alone.
  if (luokka && luokka->DataChanged() && KysyTuntitaulukko()) {
    FMuutokset->AddAAKKLuokkaAvain();
    // Remembered for SaveMuutokset, which rereads the hour table fields after the save and then
    // clears the flag.
    FUpdateTuntitaulukko = true;
  }
  TOppSotuRekRuutu::GetChanges();
  if (FArvPohja) FArvPohja->GetChanges(FMuutokset.get());
}

int32_t TOppRekRuutu::SaveMuutokset() {
  bool paneeliMuuttui = false;
  TArvPohja::TModifiedTila paneelinTila;
  if (FArvPohja) {
    // Both the changed mark and the panel's state are taken before ClearModified; afterwards the
    // panel could no longer tell that it had changes, nor could its state be given back.
    paneeliMuuttui = FArvPohja->IsChanged();
    paneelinTila = FArvPohja->ModifiedTila();
    FArvPohja->ClearModified(true);
  }
  TCaptionControl* c396 = FHenkEdit ? FHenkEdit->FindControl(396) : nullptr;
  // Read before the save for the same reason: the rereading below depends on whether the user had
  // changed field 396.
  const bool muuttui396 = c396 && c396->DataChanged();
  // A save that does not go through leaves the edit pending: the panel gets
  // its link cards and marks back, so that a discard still deletes the cards.
  int32_t tulos = 0;
  try {
    tulos = FMuutokset ? FMuutokset->Save(true) : 0;
  } catch (...) {
    // An exception must leave the panel as a result of 0 does. The state is given back and the
    // exception passed on, which skips the rereading and leaves FUpdateTuntitaulukko set for the
    // next attempt.
    if (FArvPohja) FArvPohja->PalautaModified(paneelinTila);
    throw;
  }
  if (tulos == 0 && FArvPohja) FArvPohja->PalautaModified(paneelinTila);
  // Rereads a field only if the editor has a control for it, so the lists below may name fields
  // that are not on the card editor.
  auto lue = [this](int32_t Kentta) {
    if (FHenkEdit && FHenkEdit->FindControl(Kentta)) FHenkEdit->UpdateField(Kentta);
  };
  if (FIndex != 0 && muuttui396) {
    lue(397);
    lue(405);
  }
  if (paneeliMuuttui && FIndex != 0)
    for (int32_t k : {463, 695, 696, 697}) lue(k);
  if (FUpdateTuntitaulukko) {
    // Both ends are included, 22 fields in all. The flag is cleared after the loop so that a later
    // save does not repeat it.
    for (int32_t k = 10500; k <= 10521; ++k) lue(k);
    FUpdateTuntitaulukko = false;
  }
  return tulos;
}

bool TOppRekRuutu::OpsiMuutosSallittu() {
  // Field 1001 holds the student's own structure. When it is empty the curriculum can be changed
  // without a question; otherwise only "Yes" lets the change through.
  if (!FHenkEdit || FHenkEdit->GetFieldData(1001).isEmpty()) return true;
  return ShowMessageBox(LocText(6797, QStringLiteral("Opetussuunnitelman vaihto ei vaikuta, sillä opiskelijalla on "
                                                     "henkilökohtainen ops. Haluatko jatkaa?")),
                        LocText(6798, QStringLiteral("Opetussuunnitelman muuttaminen")),
                        MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// ---------------------------------------------------------------------------
// Curriculum remap

void TOppRekRuutu::OpsiRemap(TObject*) {
  // The remap runs on the server's stored cards and ends by reloading the open one, so pending
  // edits have to be saved first. If the save does not go through, nothing is started.
  if (!FForm || !FForm->Tallenna()) return;
  TClientKannat* kannat = ClientKannat();
  auto haku = std::make_unique<THakuRuutu>(FForm);
  haku->SetKanta(kannat ? kannat->FindRekByName(QStringLiteral("Kurssit")) : nullptr);
  haku->SetRuutuTyyppi(rtMuu);
  haku->SetHakuRivi(FRemapHakuRivi);
  haku->SetCaption(LocText(5353, QStringLiteral("Valitse kurssin tunnistuskenttä")));
  haku->ShowModal();
  if (!haku->ClickedOk() || haku->HakuRivi().trimmed().isEmpty()) return;
  // Kept only after an accepted, non-blank choice, so cancelling the search window leaves the
  // earlier field as the default for the next time.
  FRemapHakuRivi = haku->HakuRivi();
  const TIntegerArray valitut = FForm->Valitut();
  // The order of the boxes fixes the bits of the answer: 1 simulate, 2 graded courses too, 4 Hoplo
  // marks, 8 course types, 16 leave other grades. An answer of 9 is a simulation with course types
  // updated. FRemapDefaults stores the same bits, so a new box belongs at the end.
  TStringList laatikot;
  laatikot.Add(LocText(10132, QStringLiteral("Tee simuloitu siirto tallentamatta muutoksia ja näytä yhteenveto")));
  laatikot.Add(LocText(5944, QStringLiteral("Siirrä myös arvioituun kurssiin")));
  laatikot.Add(LocText(8591, QStringLiteral("Muuta Hoplon merkintöjen kurssit")));
  laatikot.Add(LocText(10887, QStringLiteral("Päivitä kurssityypit kurssirekisteristä...")));
  laatikot.Add(LocText(10892, QStringLiteral("Älä siirrä muita arvosanoja")));
  // The replacements are made after the lookup, because a translated text carries the same
  // "#13#10" and "%d" marks as the default one.
  const QString teksti = LocText(8568, QStringLiteral("Opsimuutokset tallentuvat automaattisesti.#13#10Muutos koskee %d "
                                                      "opiskelijaa.#13#10Haluatko jatkaa?"))
                             .replace(QLatin1String("#13#10"), QLatin1String("\r\n"))
                             .replace(QLatin1String("%d"), QString::number(valitut.size()));
  const int vastaus = OptionRequest(teksti, LocText(5285, QStringLiteral("Haluatko jatkaa?")), &laatikot,
                                    FRemapDefaults, 1, false, IDI_QUESTION, FForm);
  // A negative answer cancels and leaves the remembered boxes alone. Zero is a valid answer: go
  // ahead with no box ticked.
  if (vastaus < 0) return;
  FRemapDefaults = vastaus;
  QByteArray ohita;
  // Updating course types needs a second dialog that also gives the types to skip. Leaving it
  // without a positive result cancels the whole remap, though the ticked boxes have already been
  // remembered.
  if (vastaus & 8) {
    auto dlg = std::make_unique<TKursPaivFrm>(FForm);
    CenterForm(dlg.get(), FForm);
    dlg->SetKanta(QStringLiteral("OppHenk"));
    dlg->ShowModal();
    if (dlg->PaivitaTiedot() <= 0) return;
    ohita = dlg->OhitaTyypit();
  }
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  QByteArray tulos;
  {
    // The block limits the scope object to the server call, so it is gone before the result window
    // or message opens.
    clitalkapu::TVuzirScope odota(talk);
    tulos = talk->RemapOpsi(FForm->ValitutString(), FRemapHakuRivi, FAakkostus, vastaus & 2, vastaus & 4, vastaus & 1,
                            vastaus & 8, ohita, vastaus & 16);
  }
  // The reply has two forms: a simulation returns data for the summary window, a real remap
  // returns a message to show.
  if (vastaus & 1) {
    TRekAliIkkuna p;
    p.Luokka = QStringLiteral("TRemapYhteenvetoForm");
    p.Data = tulos;
    AvaaAliIkkuna(p);
  } else {
    QString viesti = QString::fromUtf8(tulos);
    // Bytes that are not valid UTF-8 are replaced in decoding and do not encode back to the same
    // bytes. A lone E4 comes back as EF BF BD, so the reply is then read as Windows-1252, where E4
    // is "ä".
    if (viesti.toUtf8() != tulos) viesti = CodePageToUnicode(1252, tulos);
    ShowIconMessage(viesti, LocText(5351, QStringLiteral("Suoritusten yhdistäminen")),
                    IDI_INFORMATION, FForm);
  }
  FForm->ReloadKortti();
}

// ---------------------------------------------------------------------------
// Structure comparison

namespace {

// Compact integers: 16 bits, 32767 saying that 32 bits follow; collected
// sorted without duplicates.
std::vector<int32_t> KompaktitLuvut(const QByteArray& Data) {
  // The set gives the ascending order without duplicates that the merge in OpsiRakenneMuutokset
  // relies on.
  std::set<int32_t> luvut;
  int i = 0;
  // Needs two whole bytes for each round, so a single byte left at the end is ignored.
  while (i + 2 <= Data.size()) {
    // The low byte comes first and the sign is kept: E8 03 is 1000 and FF FF is -1.
    int32_t v = static_cast<int16_t>(static_cast<uint8_t>(Data[i]) | (static_cast<uint8_t>(Data[i + 1]) << 8));
    i += 2;
    // FF 7F is the mark for a long number, so the value 32767 itself can only be stored in the
    // long form.
    if (v == 32767) {
      // If the four bytes are cut short, reading stops and the numbers gathered so far are
      // returned.
      if (i + 4 > Data.size()) break;
      v = RawToInt(Data.mid(i, 4));
      i += 4;
    }
    luvut.insert(v);
  }
  return {luvut.begin(), luvut.end()};
}

// One row of the list: student, course and change, in the order of the headers. Three empty cells
// make the blank row that ends a student's block.
QByteArray Solut(const QString& A, const QString& B, const QString& C) {
  return PackText16(A) + PackText16(B) + PackText16(C);
}

}  // namespace

// Compares the own structure of each selected student with the structure of the linked curriculum
// and lists the differences. Listattuja returns the number of blank rows added, one for each
// student listed, so that the caller can tell real rows from separators.
std::unique_ptr<TMessageList> TOppRekRuutu::OpsiRakenneMuutokset(int32_t& Listattuja) {
  auto lista = std::make_unique<TMessageList>();
  lista->SetMainHeader(LocText(2004, QStringLiteral("Yhteenveto")));
  lista->SetOrientation(static_cast<TMessageOrientation>(2));
  lista->SetMkiHeaders(Solut(LocText(33, QStringLiteral("Opiskelija")), LocText(17, QStringLiteral("Kurssi")),
                             LocText(4144, QStringLiteral("Muutos"))));
  // Set before the early return, so the caller can compare the counts even when the list comes
  // back empty.
  Listattuja = 0;
  TClientKannat* kannat = ClientKannat();
  TVuDerovuTalk* talk = SelkarTalk();
  TKanta* opp = kannat ? kannat->FindRekByName(QStringLiteral("OppHenk")) : nullptr;
  TKanta* opsit = kannat ? kannat->FindRekByName(QStringLiteral("Opsi")) : nullptr;
  if (!opp || !talk || !FForm) return lista;
  // Restored on every way out, also when a server request raises.
  struct TEsto {
    THenkEdit* Edit;
    bool Vanha;
    ~TEsto() {
      if (Edit) Edit->SetEstaVapautus(Vanha);
    }
  } esto{FHenkEdit, FHenkEdit && FHenkEdit->EstaVapautus()};
  // The former value is already held by esto at this point; setting the flag any earlier would
  // make esto restore the wrong one.
  if (FHenkEdit) FHenkEdit->SetEstaVapautus(true);
  // The last curriculum read is kept, so consecutive students with the same one share a single
  // read. The start value 0 cannot match, since links of 0 or less are dealt with before the
  // comparison.
  int32_t edellinenOpsi = 0;
  std::vector<int32_t> opsinLista;
  for (int32_t kortti : FForm->Valitut()) {
    std::unique_ptr<TRekKortti> k = opp->RekKorttiCreate();
    if (!k->Read(kortti)) continue;
    const QByteArray rakenne = k->Get(1001);
    // A student without an own structure follows the curriculum as it is, so there is nothing to
    // compare and no row is added.
    if (rakenne.isEmpty()) continue;
    // The field starts with a four-byte length, followed by the numbers. A length of 6 takes bytes
    // 4 to 9; a length beyond the data is cut at its end, and a field shorter than four bytes
    // counts as empty.
    const QByteArray sisalto = rakenne.size() >= 4 ? rakenne.mid(4, RawToInt(rakenne.left(4))) : QByteArray();
    const std::vector<int32_t> oma = KompaktitLuvut(sisalto);
    const int32_t opsi = k->GetLink(1000);
    const QString opiskelija = QString::number(kortti) + QLatin1Char(' ') + k->GetText(2) + QLatin1Char(' ') +
                               k->GetText(4);
    // An own structure without a curriculum has nothing to be compared with. It gets a row about
    // the missing link and a blank row, and is counted like the other listed students.
    if (opsi <= 0) {
      lista->MkiError(Solut(QString::number(kortti), QString(),
                            LocText(4241, QStringLiteral("Puuttuvia tietoja")) + QStringLiteral(" (") +
                                LocText(2006, QStringLiteral("Opsi")) + QLatin1Char(')')));
      lista->MkiError(Solut({}, {}, {}));
      ++Listattuja;
      continue;
    }
    if (opsi != edellinenOpsi && opsit) {
      std::unique_ptr<TRekKortti> o = opsit->RekKorttiCreate();
      // A curriculum that cannot be read gives an empty list, so the student's courses all count
      // as new. Keeping the old list would compare the student with the previous student's
      // curriculum.
      opsinLista = o->Read(opsi) ? KompaktitLuvut(o->Get(100)) : std::vector<int32_t>{};
      edellinenOpsi = opsi;
    }
    std::vector<int32_t> uudet, poistetut, muut;
    size_t a = 0, b = 0;
    // Merges two ascending lists. With own {10, 20, 1000005} and curriculum {20, 30}: 10 is new,
    // 20 is in both and dropped, 30 is removed, and 1000005 goes to the other records because it
    // is above 999999.
    while (a < oma.size() || b < opsinLista.size()) {
      // The end tests come before the comparisons, so neither list is read past its end once the
      // other still has numbers left.
      if (b >= opsinLista.size() || (a < oma.size() && oma[a] < opsinLista[b])) {
        (oma[a] > 999999 ? muut : uudet).push_back(oma[a]);
        ++a;
      } else if (a >= oma.size() || opsinLista[b] < oma[a]) {
        poistetut.push_back(opsinLista[b++]);
      } else {
        ++a;
        ++b;
      }
    }
    // Fetches the names for a whole group in one request. A number the server gives no hit for
    // gets no row, and an empty group is skipped so that no request is sent without numbers.
    auto kurssit = [&](const std::vector<int32_t>& Luvut, const QString& Muutos) {
      if (Luvut.empty()) return;
      QStringList rivi;
      for (int32_t n : Luvut) rivi << QString::number(n);
      TPikaHakuOsumat osumat;
      talk->HaeNumRivi(QStringLiteral("Kurssit"), rivi.join(QLatin1Char(',')), QStringLiteral("V1&K3&K2"), osumat,
                       false);
      for (const TPikaHakuOsuma& h : osumat) lista->MkiError(Solut(opiskelija, h.Nimi, Muutos));
    };
    kurssit(uudet, LocText(46, QStringLiteral("Uusi")));
    kurssit(poistetut, LocText(5653, QStringLiteral("Poistettu")));
    // These numbers are not looked up in the course register but shown as such. They are collected
    // from the student's side alone, hence the fixed "new".
    for (int32_t m : muut)
      lista->MkiError(Solut(opiskelija, QString::number(m) + QLatin1Char(' ') + LocText(4157, QStringLiteral("Muu suoritus")),
                            LocText(46, QStringLiteral("Uusi"))));
    if (!uudet.empty() || !poistetut.empty() || !muut.empty()) {
      lista->MkiError(Solut({}, {}, {}));
      ++Listattuja;
    }
  }
  return lista;
}

void TOppRekRuutu::VertaaOpsejaClick(TObject*) {
  int32_t listattuja = 0;
  std::unique_ptr<TMessageList> lista = OpsiRakenneMuutokset(listattuja);
  // Blank rows are in ErrorCount as well. One student with three changes gives 4 against 1 and the
  // list is shown; if no course name was found, 1 against 1 means that there is nothing to show.
  if (lista->ErrorCount() > listattuja)
    lista->Nayta();
  else
    ShowMessageBox(LocText(1294, QStringLiteral("Ei tuloksia")), LocText(2004, QStringLiteral("Yhteenveto")), MB_OK);
}

// ---------------------------------------------------------------------------
// Summaries, printouts, transfers, invoicing, deletions

void TOppRekRuutu::YhtVetoClick(TObject* Sender) {
  const QString luokka = Sender == FTilastoMenu  ? QStringLiteral("TTilastointi")
                         : Sender == FArvYhtMenu ? QStringLiteral("TArvYhtVeto")
                         : Sender == FPoisYhtMenu ? QStringLiteral("TPoissaYhtVeto")
                                                  : QStringLiteral("TValintaYhtVeto");
  TRekAliIkkuna p;
  p.Luokka = luokka;
  // One summary object at a time: another kind replaces it.
  p.Uusi = FYhtVeto != luokka;
  FYhtVeto = luokka;
  p.Data = ValitutKortit();
  AvaaAliIkkuna(p);
}

void TOppRekRuutu::TulosteClick(TObject* Sender) {
  TRekAliIkkuna p;
  p.Luokka = Sender == FAineSuoritusSeuranta  ? QStringLiteral("TAineSuorSeuranta")
             : Sender == FAineSuoritusYhtVeto ? QStringLiteral("TAineSuorYhtVeto")
                                              : QStringLiteral("TOppMaaratAineittain");
  p.Data = FForm ? FForm->ValitutString() : QByteArray();
  AvaaAliIkkuna(p);
}

void TOppRekRuutu::SiirtoClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  if (!m) return;
  // SiirtoKomento gets the first chance. Only an item it does not handle goes on to open a window
  // below.
  if (SiirtoKomento(m)) return;
  TRekAliIkkuna p;
  // Several items open the same window class, so the caption and the tag travel along to tell the
  // window which of them was chosen.
  p.Caption = m->Caption();
  p.Tag = static_cast<int32_t>(m->Tag());
  p.Kanta = FKanta ? FKanta->Nimi() : QString();
  p.Data = ValitutKortit();
  TMenuItem* isa = m->Parent();
  // Terhikki and the statistics files take the search with its archive
  // condition: without it a statistics file would also hold the archived
  // cards that the window's search left out, not the students it shows.
  p.HakuRivi = !FForm                                    ? QString()
               : m == FTerhikkiinMenu || isa == FStatMenu ? FForm->LastHakuArk()
                                                         : FForm->LastHaku();
  p.HakuKoulu = FForm ? FForm->LastHakuKoulu() : 0;
  p.HakuOppLaji = FForm ? FForm->LastHakuOppLaji() : 0;
  if (m == FUntikseenMenu)
    p.Luokka = QStringLiteral("Tvakrienform");
  else if (m == FAuraanPkMenu)
    p.Luokka = QStringLiteral("TAuraPkSiirto");
  else if (m == FAuraanAmmMenu)
    p.Luokka = QStringLiteral("TAuraAmmSiirto");
  else if (m == FTerhikkiinMenu)
    p.Luokka = QStringLiteral("TTerhikkiSiirto");
  else if (isa == FKelaMenu)
    p.Luokka = p.Tag == 1 ? QStringLiteral("TKelaAmm") : p.Tag == 3 ? QStringLiteral("TKelaAMK") : QStringLiteral("TKelaOparit");
  else if (isa == FStatMenu) {
    // Indexed by the tags given in LuoSiirtoMenut: 0 is comprehensive schools, 1 upper secondary,
    // 6 the polytechnic graduates. The empty name at 5 stands for the separator and keeps 6 in its
    // place.
    static const char* const luokat[] = {"TTKPeruskouluHenkSiirto", "TTKLukioHenkSiirto", "TTKAmmOpp",
                                         "TTKAmkHenkSiirto",        "TTKOppisopHenkSiirto", "",
                                         "TTKAmkPaattaneet"};
    // The clamp keeps an unexpected tag inside the seven entries.
    p.Luokka = QLatin1String(luokat[std::clamp(p.Tag, 0, 6)]);
  } else if (isa == FYhtHakuMainMenu)
    p.Luokka = p.Tag == 4 ? QStringLiteral("TJalkivalSiirto") : QStringLiteral("TYhteisHakuSiirto");
  else if (m == FYtlMenuUlos)
    p.Luokka = QStringLiteral("TYtlForm");
  else if (m == FYtlMenuSisaan)
    p.Luokka = QStringLiteral("TYOArvosanaSiirto");
  else if (m == FYtlKoeMenuSisaan)
    p.Luokka = QStringLiteral("TYoKoePisteetSiirto");
  else if (m == FPoistaJonostaMenu)
    p.Luokka = QStringLiteral("LahetysjonostaPoisto");
  else if (isa == FRuvoMainMenu || isa == (FVRKMuutosSiirtoMenu ? FVRKMuutosSiirtoMenu->Parent() : nullptr))
    p.Luokka = QStringLiteral("TRuvoSiirtaja");
  else
    p.Luokka = m->Caption();
  AvaaAliIkkuna(p);
}

void TOppRekRuutu::LaskuClick(TObject* Sender) {
  // One row for each invoicing item: its window class, whether the card is saved first, whether
  // the request comes from PidettyPyynto, whether the register's name is sent, and whether the
  // card is reloaded even without a reported change.
  struct TRivi {
    TMenuItem* Item;
    const char* Luokka;
    bool Tallenna;
    bool Pidetty;
    bool Kanta;
    bool AinaLataa;
  };
  const TRivi rivit[] = {
      {FYtlLaskuMenu, "TYtlLaskuttaja", false, true, false, false},
      {FKurssiLaskuMenu, "TKurssiLaskuttaja", true, true, true, true},
      {FIPToimintaMenu, "TIPToimintaLaskuttaja", true, false, false, false},
      {FAineLaskuMenu, "TAineLaskuttaja", true, true, true, false},
      {FZoderivLaskuMenu, "TZoderivLaskuttaja", false, true, false, false},
      {FKansOpistoMenu, "TKansOpLaskuttaja", true, true, true, true},
  };
  for (const TRivi& r : rivit) {
    // An item that was not created is null and would match a null Sender, so it is ruled out
    // first.
    if (!r.Item || Sender != r.Item) continue;
    // Where the row asks for saving, a save that does not go through cancels the invoicing before
    // a window opens.
    if (r.Tallenna && FForm && !FForm->Tallenna()) return;
    TRekAliIkkuna p;
    if (r.Pidetty)
      p = PidettyPyynto(QLatin1String(r.Luokka));
    else
      p.Luokka = QLatin1String(r.Luokka);
    if (r.Kanta && FKanta) p.Kanta = FKanta->Nimi();
    AvaaAliIkkuna(p);
    // KorttiChanged is read after the window call, so that a change reported there reloads the
    // card. Rows with AinaLataa reload in either case.
    if ((r.AinaLataa || p.KorttiChanged) && FForm) FForm->ReloadKortti();
    return;
  }
}

void TOppRekRuutu::YoIstumaClick(TObject*) {
  TClientKannat* kannat = ClientKannat();
  TClientOikeudet* o = OppOikeudet();
  TKanta* koulut = kannat ? kannat->FindRekByName(QStringLiteral("KoulunTiedot")) : nullptr;
  QByteArray aika;
  if (koulut) {
    std::unique_ptr<TRekKortti> k = koulut->RekKorttiCreate();
    // Uses the school given by the rights if its index is positive, otherwise card 1.
    if (k->Read(o && o->KouluIdx() > 0 ? o->KouluIdx() : 1)) aika = k->Get(209);
  }
  // A missing register, an unreadable card and an empty field 209 all leave the time empty and end
  // in the same message, since the seating plan is not opened without it.
  if (aika.isEmpty()) {
    ShowMessageBox(LocText(8569, QStringLiteral("Yo-kirjoitusten suoritusaika puuttuu")), QString(), MB_OK);
    return;
  }
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TYoIstumaForm");
  // HakuRivi carries FAakkostus here, not the window's last search as in SiirtoClick.
  p.HakuRivi = FAakkostus;
  AvaaAliIkkuna(p);
}

void TOppRekRuutu::SuorKntEditClick(TObject*) {
  // The register window has to be cleared first; if that is refused, the editor for the record
  // screen does not open.
  if (!ClearRekRuutu()) return;
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TArviointiKenttaEditori");
  p.Kanta = QStringLiteral("arvsyota");
  p.Tag = 0;
  AvaaAliIkkuna(p);
}
