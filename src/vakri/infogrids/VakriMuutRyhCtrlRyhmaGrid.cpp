/*
 * Builds and runs the grid where a school's teaching groups are listed, emptied, marked class-wise
 * and deleted. The constructor sets up the grid and its menu; when the menu opens, MenuPopup
 * adjusts the items to the user's rights and the selected rows. The commands ask for confirmation,
 * pack the selected groups' indexes into a buffer and send it through VakriTalk. CreateSarakkeet
 * turns a table of numbered rows into columns for the current school. LuokittainenClick takes its
 * direction from the check mark MenuPopup leaves on the item, so the two must agree on its
 * meaning.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlRyhmaGrid.h"

#include "Utils/Locale.h"
#include "controls/OptionReq.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StringList.h"
#include "record/kanta.h"
#include "session/SkCliTalk.h"
#include "vakri/grid/VakriRyhmittelyCtrlArvot.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlArvot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlInfoSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKatalogi.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKierto.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKurssit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTALajit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlResSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlRyhmat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriMarkup.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriHost.h"

namespace {

// Icon numbers for OptionRequest. PoistaValitut starts with the question and changes to the
// warning when a selected group is already scheduled or placed; the other two commands keep the
// question.
constexpr int RyhGridKysymys = 32514;
constexpr int RyhGridVaroitus = 32515;

TRyhma* RyhGridValittu(TSafeTList* Lista, int I) { return dynamic_cast<TRyhma*>(static_cast<TObject*>(Lista->Items(I))); }

}  // namespace

TRyhmaTiedotCtrl::TRyhmaTiedotCtrl(TComponent* AOwner) : TResTiedotCtrl(AOwner) {
  SetMultiSelect(true);
  SetSummaRiviMode(srmRiviLkm);
  // The menu builders word the card-number item by the rows' type.
  SetPerusTyyppi(vakrityyppi::Ryhma);
  OnCheckClick = [this](TObject* Sender) { CheckClick(Sender); };
  // The session and the client databases must both exist before a database is looked up by name;
  // without them neither of the two is set here.
  if (SelkarTalk() && ClientKannat()) {
    SetSelkarKanta(ClientKannat()->FindRekByName(QStringLiteral("Kurssit")));
    SetArvKanta(ClientKannat()->FindRekByName(QStringLiteral("PkHenk")));
  }
  // The open lessons and attendance windows follow the clicked group.
  OnClick = [this](TObject* Sender) { PaivitaLapsiIkkunat(Sender); };
  // Has to come after SetPerusTyyppi, whose value the menu builders use. Called from the
  // constructor, it reaches this class's CreateMenus even if a subclass overrides it.
  CreateMenus();
}

TRyhma* TRyhmaTiedotCtrl::AktiivinenRyhma() {
  // Null when nothing or several rows are selected, and also when the one selected row is not a
  // group.
  return ValitutOliot()->Count() == 1 ? RyhGridValittu(ValitutOliot(), 0) : nullptr;
}

// The numbers are those of the cost centre, the three identifier parts and the account number in
// CreateSarakkeet, so renumbering a column there means changing it here too. Column 785, the whole
// identifier, is not among them because it is not edited part by part.
uint8_t TRyhmaTiedotCtrl::LaskutunnisteOsat() { return NaytetytLaskuOsat(796, 781, 782, 783, 784); }

// ---- menus

void TRyhmaTiedotCtrl::CreateMenus() {
  // The base class builds its items first; the group items and the inherited builders below then
  // follow in the order of the calls.
  TCustomRyhCtrl::CreateMenus();
  LuoPoistaMenu();
  FTyhjennaRyhma = UusiMenu(LocText(3539, QStringLiteral("Tyhjennä ryhmä")),
                            [this](TObject* S) { TyhjennaRyhmaClick(S); });
  UusiViiva();
  FLuokittainenRyhma = UusiMenu(LocText(3564, QStringLiteral("Luokittainen ryhmä")),
                                [this](TObject* S) { LuokittainenClick(S); });
  UusiViiva();
  // Items created with a null handler do nothing by themselves: the owner panel reaches them
  // through the getters in the header and binds its own action. MenuPopup still decides when they
  // are enabled or visible.
  FRyhmanOpiskelijat = UusiMenu(LocText(3511, QStringLiteral("Opiskelijat ryhmiin...")), nullptr);
  FRyhmanLuokittaiset = UusiMenu(LocText(6563, QStringLiteral("Ryhmän luokat...")), nullptr);
  FRyhmanResurssit = UusiMenu(LocText(3476, QStringLiteral("Ryhmän resurssit...")), nullptr);
  LuoKaikkiPalkitMenu();
  UusiViiva();
  LuoOppLasnaolotMenu();
  UusiViiva();
  LuoSelkarHakuMenut();
  LuoAvaaSelkarMenut();
  UusiViiva();
  FMuutaKestoa = UusiMenu(LocText(3420, QStringLiteral("Muuta ryhmän kestoa...")), nullptr);
  LuoLaskutunnisteMenu();
  LuoMuutaKorttiNroMenu();
  LuoLisaaMuutaTyotaMenu();
  UusiViiva();
  FMuodostaArvKirjat =
      UusiMenu(LocText(3475, QStringLiteral("Muodosta arviointikirjat...")), nullptr);
  UusiViiva();
  FPoistaValintoja = UusiMenu(
      LocText(8353, QStringLiteral("Poista valintoja Selkarista päivittämällä")) + QStringLiteral("..."), nullptr);
  // The lambda calls the virtual MenuPopup, so a subclass's override is used once the object is
  // fully constructed.
  MainMenu()->OnPopup = [this](TObject* Sender) { MenuPopup(Sender); };
}

// Runs at each opening of the menu and works out the item states from the present selection. The
// base handler goes first, so what is set below has the last word on this grid's own items.
void TRyhmaTiedotCtrl::MenuPopup(TObject* Sender) {
  TResTiedotCtrl::MenuPopup(Sender);
  TSafeTList* valitut = ValitutOliot();
  const int n = valitut->Count();
  FTyhjennaRyhma->SetEnabled(VakriOikeus(12) && n > 0);
  // Reads the present visibility first, so an item that is already hidden is not brought back
  // here; a visible one is hidden when there is no Selkar session.
  if (FMuodostaArvKirjat->Visible()) FMuodostaArvKirjat->SetVisible(SelkarTalk() != nullptr);
  // Looks at the rows of the whole grid and not at the selection, so grade books can be made with
  // nothing selected as long as the list has a group. Either of the two rights is enough.
  FMuodostaArvKirjat->SetEnabled((VakriOikeus(12) || VakriOikeus(6)) && Oliot()->Count() > 0);
  // Copies the state just set on the grade-book item, so this line has to stay after it.
  FPoistaValintoja->SetEnabled(FMuodostaArvKirjat->Enabled());
  // Accepts 1 to 99 selected groups: with 100 the item is disabled, as it is with none.
  FRyhmanResurssit->SetEnabled(VakriOikeus(12) && n >= 1 && n <= 99);
  FRyhmanOpiskelijat->SetEnabled(VakriOikeus(4) && n == 1);

  // Classes can be given only to empty groups that share their named groups.
  bool luokat = VakriOikeus(4) && n > 0;
  // The first group is the yardstick for the others. It may be null, but the first round of the
  // loop tests that same row and breaks before eka is used.
  TRyhma* eka = n > 0 ? RyhGridValittu(valitut, 0) : nullptr;
  for (int i = 0; luokat && i < n; ++i) {
    TRyhma* r = RyhGridValittu(valitut, i);
    // OppCount alone is not enough: a group can be empty while its course still has selections,
    // and those also rule the classes out.
    if (!r || r->OppCount(false) != 0 || (r->Kurssi() && r->Kurssi()->Valinnat()->Count() > 0)) {
      luokat = false;
      break;
    }
    // The counts are compared before the names, so that index j is valid for both groups in the
    // loop below.
    if (r->NimettyRyhmaCount() != eka->NimettyRyhmaCount()) {
      luokat = false;
      break;
    }
    // The comparison goes position by position, so two groups with the same named groups in a
    // different order count as different. A mismatch also ends the outer loop, whose condition
    // reads luokat.
    for (int j = 0; j < r->NimettyRyhmaCount(); ++j)
      if (r->GetNimettyRyhma(j) != eka->GetNimettyRyhma(j)) luokat = false;
  }
  FRyhmanLuokittaiset->SetVisible(luokat);
  // The two items never show together: when classes can be given, the student item gives way. The
  // line can only hide the student item, not bring it back.
  FRyhmanOpiskelijat->SetVisible(FRyhmanOpiskelijat->Visible() && !FRyhmanLuokittaiset->Visible());

  // One new duration is given to the whole selection, so the groups must agree on the kind of
  // teaching and on the planned duration. Comparing neighbours is enough since equality carries
  // over: with 38, 38 and 19 the second round compares 38 with 19 and disables the item.
  bool kesto = VakriOikeus(18) && n > 0;
  for (int i = 1; kesto && i < n; ++i) {
    TRyhma* a = RyhGridValittu(valitut, i - 1);
    TRyhma* b = RyhGridValittu(valitut, i);
    kesto = a && b && a->IsLahiopetus() == b->IsLahiopetus() &&
            MurtoEquals(a->RyhmanKesto(rkmSuunniteltu), b->RyhmanKesto(rkmSuunniteltu));
  }
  // With one row the loop above makes no round, so the type of that row is checked here.
  if (kesto && n == 1) kesto = RyhGridValittu(valitut, 0) != nullptr;
  FMuutaKestoa->SetEnabled(kesto);

  FLuokittainenRyhma->SetEnabled(n > 0 && VakriOikeus(12));
  // The check mark shows the state of the row SelectedOlio gives, not a summary of the selection.
  // In a mixed selection that one row therefore decides which way LuokittainenClick turns them
  // all.
  auto* viimeinen = dynamic_cast<TRyhma*>(SelectedOlio());
  FLuokittainenRyhma->SetChecked(FLuokittainenRyhma->Enabled() && viimeinen && viimeinen->Luokittainen());
}

// ---- commands

void TRyhmaTiedotCtrl::TyhjennaRyhmaClick(TObject*) {
  // Without a connection, a school or a selection there is nothing to send, and the user is not
  // asked either.
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk || !Koulu() || ValitutOliot()->Count() == 0) return;
  if (OptionRequest(LocText(3502, QStringLiteral("Haluatko varmasti tyhjentää valitut ryhmät?")),
                    LocText(3501, QStringLiteral("Varmista tyhjennys")), nullptr, 0, rqYesNo, false, RyhGridKysymys,
                    Screen->ActiveForm()) != 0)
    return;
  // The school and the indexes are put into locals before sending. The lambda holds them by
  // reference, so it must be run before this method returns.
  const uint32_t koulu = Koulu()->KouluId();
  const QByteArray idt = OlioListaIdxBuf(ValitutOliot());
  // A refusal is told once instead of passing silently.
  LahetaJaPaivita([&] { return talk->ClearRyhmanValinnat(koulu, idt, true); });
}

void TRyhmaTiedotCtrl::LuokittainenClick(TObject*) {
  TVakriKoulutManagerClient* talk = VakriTalk();
  TSafeTList* valitut = ValitutOliot();
  if (!talk || !Koulu() || valitut->Count() == 0) return;
  // Checked means that the groups are class-wise now, so the command switches it off. The mark is
  // as fresh as the last MenuPopup, which must have run before this.
  const bool pois = FLuokittainenRyhma->Checked();
  const QString kysymys =
      pois ? LocText(8168, QStringLiteral("Haluatko varmasti poistaa valituilta ryhmiltä luokittain opetuksen?"))
           : LocText(8169, QStringLiteral("Haluatko varmasti merkitä valitut ryhmät luokittain opetettaviksi?"));
  if (OptionRequest(kysymys, LocText(3295, QStringLiteral("Vahvista muutos")), nullptr, 0, rqYesNo, false,
                    RyhGridKysymys, Screen->ActiveForm()) != 0)
    return;
  // The change travels as a command word in field 107 and not as a plain value; the same word is
  // written for the whole selection, also for groups already in that state.
  const QString arvo = pois ? QStringLiteral("#CLASSWISE_OFF") : QStringLiteral("#CLASSWISE_ON");
  // One change object gathers the groups, so they go to the server in a single call. The index is
  // set before the text in each round to tie the text to its group.
  TVakriMuutos m;
  for (int i = 0; i < valitut->Count(); ++i) {
    TRyhma* r = RyhGridValittu(valitut, i);
    if (!r) continue;
    m.SetMuutosIdx(r->Idx());
    m.AddMuutosText(107, arvo);
  }
  const QByteArray buf = m.MuutosBuf();
  // Nothing was gathered, for example because no selected row was a group, so the server is not
  // called.
  if (buf.isEmpty()) return;
  const uint32_t koulu = Koulu()->KouluId();
  LahetaJaPaivita([&] { return talk->SaveMuutokset(koulu, buf); });
}

bool TRyhmaTiedotCtrl::PoistaValitut(const QString&) {
  TSafeTList* valitut = ValitutOliot();
  // The two flags shape the question: students bring the tick box, scheduled or placed bars the
  // warning. The loop stops as soon as both are known.
  bool oppilaita = false, sijoitettu = false;
  for (int i = 0; i < valitut->Count() && !(oppilaita && sijoitettu); ++i) {
    TRyhma* r = RyhGridValittu(valitut, i);
    if (!r) continue;
    if (r->OppCount(false) > 0) oppilaita = true;
    if (r->IsRyhmanPalkkejaJaksotettu() || r->IsRyhmanPalkkejaSijoitettu()) sijoitettu = true;
  }
  // The count is that of the selected rows, put into the text by plain replacement of its %d.
  QString viesti = QString(LocText(3416, QStringLiteral("Haluatko varmasti poistaa valitut ryhmät? (%d kpl)")))
                       .replace(QLatin1String("%d"), QString::number(valitut->Count()));
  int ikoni = RyhGridKysymys;
  if (sijoitettu) {
    viesti = LocText(3411, QStringLiteral("Valittuja ryhmiä on jo jaksotettu ja/tai sijoitettu työjärjestykseen.")) +
             QStringLiteral("\r\n") + viesti;
    ikoni = RyhGridVaroitus;
  }
  TStringList rasti;
  if (oppilaita) rasti.Add(LocText(3417, QStringLiteral("Säilytä valinnat  (suositus)")));
  // A negative answer is a refusal. Otherwise bit 1 tells whether the box was ticked; the box is
  // offered only when some selected group has students.
  const int vastaus = OptionRequest(viesti, LocText(141, QStringLiteral("Poistetaanko?")), oppilaita ? &rasti : nullptr,
                                    oppilaita ? 1 : 0, rqYesNo | rqNoDefault, false, ikoni, OwnerForm());
  if (vastaus < 0) return false;
  // The ticked box keeps the selections; otherwise they go with the groups.
  const QString optio = oppilaita && (vastaus & 1) ? QString() : QStringLiteral("Del");
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk || !Koulu()) return false;
  const bool ok = talk->PoistaOlioita(Koulu()->KouluId(), PerusTyyppi(), ValitutIdxBuf(), optio);
  // Taken before the update, so that the message below tells the reason for this deletion whatever
  // the update itself does.
  const QByteArray syy = talk->ViimeisinVastaus();
  // Done after a refusal as well, so the grid is refreshed in both cases.
  VakriUpdateNow();
  if (!ok) {
    // A handler set by the owner replaces the default message and gets only the type of the
    // objects, not the server's reason.
    if (OnShowErrorMessage)
      OnShowErrorMessage(PerusTyyppi());
    else
      IlmoitaHylatty(syy);
  }
  return false;
}

// ---- columns

namespace {

// The long caption of an eHOPS enrolment date column with its explanation in grey under it.
QString IlmoittautumisHint(bool Alkaa) {
  const QString otsikko = Alkaa ? LocText(12426, QStringLiteral("Ilmoittautuminen alkaa (eHOPS)"))
                                : LocText(12425, QStringLiteral("Ilmoittautuminen päättyy (eHOPS)"));
  return otsikko + QStringLiteral("\r\n") +
         FormatMarkup(QStringLiteral("<color=clGray> </color>"),
                      LocText(12429, QStringLiteral("Päivämäärä huomioidaan Hoplon eHOPS sivun kautta kurssiin "
                                                    "ilmoittautumisessa")));
}

}  // namespace

void TRyhmaTiedotCtrl::CreateSarakkeet(const QString& Nakyvat) {
  // The base class makes its own columns first. Without a school nothing more is added, since both
  // the layout and the choice of columns depend on it.
  TResTiedotCtrl::CreateSarakkeet(Nakyvat);
  TVakriKoulu* k = Koulu();
  if (!k) return;
  SetSarakeString(k->RyhSarStr());
  SetSarakeBase(700);
  // The sort and name columns are cleared before the new ones are made; the name column is set
  // again from the result of LisaaSarakeRivit below.
  SetSortSarake(nullptr);
  SetNimiSarake(nullptr);
  // An empty factory for columns whose feature the school does not use. The row keeps its place in
  // the table, but there is no column to create from it.
  const std::function<TRyhSarake*()> puuttuu;
  const bool arvKerrat = k->IsArviointiKerratToimintoKaytossa();
  // The catalogue in display order.
  const TSarakeRivi rivit[] = {
      {700, SarakeRiviUusi<TCaptionSarake>(), 6979, "Ryhmä", 0, nullptr, 50, editNone, srlInfo | srlNimi},
      {714, SarakeRiviUusi<TKurssiKoodiSarake>(), 3488, "Kurssikoodi", 0, nullptr, 50, editNone, srlInfo},
      {701, SarakeRiviUusi<TRyhmaTunnusSarake>(), 3537, "Tunnus", 0, nullptr, 40, editText, 0},
      {751, SarakeRiviUusi<TYksikkoSarake>(), 2599, "Yksikkö", 0, nullptr, 70, editText, 0},
      {750, SarakeRiviUusi<TOpsiSarake>(), 10183, "Opsi", 0, nullptr, 40, editNone, srlInfo},
      {729, SarakeRiviUusi<TRyhmaSuunniteltuKestoSarake>(), 10256, "Suunn. kesto", 10257, "Suunniteltu kesto", 40, editNone,
       srlInfo},
      {715, SarakeRiviUusi<TRyhmaKestoSarake>(), 126, "Kesto", 0, nullptr, 40, editNone, srlInfo},
      {730, SarakeRiviUusi<TRyhmaJaksotettuKestoSarake>(), 2849, "Jaksotettu", 0, nullptr, 40, editNone, srlInfo},
      {731, SarakeRiviUusi<TRyhmaJaksottamattaKestoSarake>(), 80, "Jaksottamatta", 0, nullptr, 40, editNone, srlInfo},
      {702, SarakeRiviUusi<TRyhmaNimettyRyhmaSarake>(), 3564, "Luokittainen ryhmä", 0, nullptr, 70, editNone, srlInfo},
      {719, SarakeRiviUusi<TRyhmaLkAsteSarake>(), 3544, "Lk.aste", 0, nullptr, 40, editNone, srlInfo},
      {720, SarakeRiviUusi<TRyhmaOppKouluNimiSarake>(), 7904, "Opiskelijoiden koulut", 0, nullptr, 100, editNone, srlInfo},
      {703, SarakeRiviUusi<TRyhmaLkSarake>(), 15, "Luokat", 0, nullptr, 70, editNone, srlInfo},
      {704, SarakeRiviUusi<TRyhmaOppLkmSarake>(), 91, "Opiskelijoita", 0, nullptr, 50, editNone, srlInfo},
      {724, SarakeRiviUusi<TRyhmaVastuuOpeSarake>(), 9325, "Vastuuopettaja", 9326,
       "Vastuuopettaja siirretään Selkarin arviointikirjan Opettaja-kenttään", 50, editCombo, srlPicker},
      {705, SarakeRiviUusi<TRyhmaOpeSarake>(), 8, "Opettaja", 0, nullptr, 50, editCombo, srlPicker},
      {706, SarakeRiviUusi<TRyhmaHuoneSarake>(), 127, "Opetustila", 0, nullptr, 50, editCombo, srlPicker},
      {728, SarakeRiviUusi<TRyhmaHenkilotSarake>(), 41, "Henkilökunta", 0, nullptr, 50, editCombo, srlPicker},
      {707, SarakeRiviUusi<TRyhmaMuutSarake>(), 40, "Muut resurssit", 0, nullptr, 50, editCombo, srlPicker},
      {708, SarakeRiviUusi<TKurssiTyyppiSarake>(), 93, "Kurssityyppi", 0, nullptr, 100, editCombo, srlPicker},
      {709, SarakeRiviUusi<TSijoitusTyyppiSarake>(), 138, "Sijoitustyyppi", 0, nullptr, 100, editCombo, srlPicker},
      {710, SarakeRiviUusi<TRyhmaMaxOppSarake>(), 3519, "Maksimikoko", 0, nullptr, 50, editText, 0},
      {737, SarakeRiviUusi<TRyhmaEstaMaxOppLkmYlitysSarake>(), 12460, "Estä maksimikoon ylitys opettajilta Hoplossa", 0, nullptr, 120, editNone, 0},
      {718, SarakeRiviUusi<TRyhmaJohtonumerotSarake>(), 3427, "Tarjotinpalkin nro", 3427, "Ryhmän tarjotinpalkin numero", 30, editNone, srlInfo},
      {738, SarakeRiviUusi<TRyhmaOpintoJaksossaSarake>(), 28835, "Opintojaksossa", 0, nullptr, 50, editNone, srlInfo},
      {713, SarakeRiviUusi<TRyhmaJaksotSarake>(), 3506, "Jaksoissa", 0, nullptr, 50, editNone, srlInfo},
      {716, SarakeRiviUusi<TRyhmaPaattyyJaksossaSarake>(), 3467, "Päättyy jaksossa", 0, nullptr, 50, editNone, srlInfo},
      {733, SarakeRiviUusi<TRyhmaAlkaaSarake>(), 2800, "Alkamispäivä", 11196, "Ensimmäisen sijoituksen päivämäärä", 70, editNone, srlInfo},
      {734, SarakeRiviUusi<TRyhmaLoppuuSarake>(), 3843, "Päättymispäivä", 11197, "Viimeisen sijoituksen päivämäärä", 70, editNone, srlInfo},
      {717, SarakeRiviUusi<TRyhmanTuntimaaraSarake>(), 214, "Tuntimäärä", 0, nullptr, 50, editNone, srlInfo},
      {726, SarakeRiviUusi<TRyhmanTyomaaraSarake>(), 9488, "Työmäärä", 10997, "Opettajien työmäärä", 50, editNone, srlInfo},
      {796, SarakeRiviUusi<TKustannusPaikkaSarake>(), 2856, "KP", 3423, "Kustannuspaikka", 40, editText, srlLaskuPicker},
      {781, SarakeRiviUusi<TLaskutunniste1Sarake>(), 6556, "Tun1", 4262, "Laskentatunniste 1", 40, editText, srlLaskuPicker},
      {782, SarakeRiviUusi<TLaskutunniste2Sarake>(), 6557, "Tun2", 4261, "Laskentatunniste 2", 40, editText, srlLaskuPicker},
      {783, SarakeRiviUusi<TLaskutunniste3Sarake>(), 6562, "Tun3", 4260, "Laskentatunniste 3", 40, editText, srlLaskuPicker},
      {784, SarakeRiviUusi<TTiliNumeroSarake>(), 8165, "Tilinro", 8166, "Tilinumero", 40, editText, 0},
      {785, SarakeRiviUusi<TLaskentatunnisteSarake>(), 8167, "Tunniste", 0, nullptr, 80, editNone, srlInfo},
      {732, SarakeRiviUusi<TRyhmaProjektiSarake>(), 3465, "Projekti", 0, nullptr, 80, editCombo, srlPicker},
      {790, k->IsTALajitToimintoKaytossa() ? SarakeRiviUusi<TTAlajiSarake>() : puuttuu, 10963, "Työaikalaji", 0, nullptr, 100,
       editNone, srlInfo},
      {792, k->IsTAMoodiSeurantaKaytossa() ? SarakeRiviUusi<TTAMoodiSarake>() : puuttuu, 11523, "Työn luonne", 0, nullptr, 75, editNone, 0},
      {735, SarakeRiviUusi<TIlmAlkaaEHOPS>(), 12427, "Ilm. alkaa (eHOPS)", 0, nullptr, 80, editText, srlPvm},
      {736, SarakeRiviUusi<TIlmLoppuuEHOPS>(), 12428, "Ilm. päättyy (eHOPS)", 0, nullptr, 80, editText, srlPvm},
      {786, SarakeRiviUusi<TVoimassaoloAlkSarake>(), 8600, "Voim. alkaa", 8595, "Työmäärissä voimassaolo alkaa", 80, editText, srlPvm},
      {787, SarakeRiviUusi<TVoimassaoloLopSarake>(), 8601, "Voim. loppuu", 8596, "Työmäärissä voimassaolo loppuu", 80, editText, srlPvm},
      {712, SarakeRiviUusi<TLukittuSarake>(), 3510, "Lukittu", 0, nullptr, 50, editNone, 0},
      {723, SarakeRiviUusi<TReunatuntiSarake>(), 9292, "Reunatunti", 9293,
       "Reunatunti on opetusryhmä, joka suositellaan sijoitettavaksi päivän alkuun tai loppuun", 50, editCheck, 0},
      {739, k->IsKiertoTuntiKaavioToimintoKaytossa() ? SarakeRiviUusi<TKiertoTuntiPositioSarake>() : puuttuu, 30654, "Kiertotuntipositio", 0, nullptr, 70, editCombo, srlPicker},
      {711, SarakeRiviUusi<TRyhmaArvKirjaSarake>(), 3513, "Arviointikirja", 0, nullptr, 50, editNone, srlInfo},
      {727, arvKerrat ? SarakeRiviUusi<TArviointiValiSarake>() : puuttuu, 9708, "Arviointiväli", 0, nullptr, 80, editText, 0},
      {725, arvKerrat ? SarakeRiviUusi<TArviointiKerratSarake>() : puuttuu, 9709, "Arviointikerrat", 0, nullptr, 150, editCombo, srlPicker},
      {721, SarakeRiviUusi<TRyhmaMuuTehtavaSarake>(), 8486, "Muut tehtävät", 0, nullptr, 70, editNone, srlInfo},
      {722, SarakeRiviUusi<TRyhmaOppilaatSarake>(), 9, "Opiskelijat", 0, nullptr, 120, editNone, srlInfo},
  };
  // Column 725 is the exception to the usual way of adding a column, as it is added directly by
  // AddSarake.
  const auto lisaa = [this, k](TRyhSarake* S, int Nro, const QString& C, int L, const QString& H) -> TRyhSarake* {
    if (Nro != 725) return LisaaSarake(S, Nro, C, L, H);
    // Created whatever the layout says of its visibility: it only gives the
    // width and the position.
    int32_t koko = 0, paikka = 100;
    // The preset values stand for a missing layout entry. With koko 0 the default width is worked
    // out from the caption and the table's 150; with a saved 120 that figure is scaled instead.
    k->GetSarInfo(725, koko, paikka);
    S->SetNro(725);
    S->SetPaikkaNro(paikka);
    S->SetAllowSelect(true);
    return AddSarake(S, C, koko > 0 ? ScaleSarakeWidth(koko, L, 0) : OletusSarakeWidth(C, L));
  };
  // Gives some columns what the table cannot hold: a picker, a built hint or a callback.
  const auto sido = [this](const TSarakeRivi& R, TRyhSarake* S) {
    switch (R.Nro) {
      case 751:
        // The picker runs long after this method has returned, so it captures the grid alone and
        // nothing of the row or the other locals.
        S->OnOpenPicker = [this](TObject*) {
          PickEditTieto(LocText(10503, QStringLiteral("Valitse yksikkö")), QStringLiteral("yksikot"),
                        QStringLiteral("K2"), QString(), 2);
        };
        break;
      case 711:
        S->SetHint(ArvKirjaSelite(false));
        break;
      case 735:
      case 736:
        S->SetHint(IlmoittautumisHint(R.Nro == 735));
        break;
      case 725:
        // The column cannot create an evaluation round itself and asks the grid for it through
        // this callback.
        if (auto* a = dynamic_cast<TArviointiKerratSarake*>(S)) a->OnCreateArvKerta = [this] { return LuoUusiJJarj(); };
        break;
      default:
        break;
    }
  };
  SetNimiSarake(LisaaSarakeRivit(this, rivit, std::size(rivit), lisaa, sido));
  // The index column is an extra for the host's admin mode and lies outside the table, with its
  // own number 799.
  if (VakriHostAdminMode()) LisaaIdxSarake(this, k, 799, false);
  CreateSelkarHakuSarakkeet();
}

QString ArvKirjaSelite(bool MuuTyo) {
  // Pohja opens the background colour and Merkki closes it, so the two pieces belong together in
  // that order. Where the text colour equals the background the text cannot be seen: the first and
  // third rows hide the exclamation mark, and the fourth hides the number and shows just the mark.
  const struct {
    const char* Pohja;
    const char* Merkki;
    // MuuTyo changes the text number and the default text in the second and fourth rows only; the
    // other two do not mention a group or a task.
    int Teksti;
    const char* Selitys;
  } rivit[] = {
      {"<backcolor=clArvKirjaUpdated><color=clBlack> </color>", "<color=clArvKirjaUpdated><b> </b></color></backcolor>",
       9535, "arviointikirja tehty, ei muutoksia"},
      {"<backcolor=clArvKirjaProblem><color=clMaroon> </color>", "<color=clMaroon><b> </b></color></backcolor>",
       MuuTyo ? 10998 : 9536,
       MuuTyo ? "arviointikirja tehty, tehtävässä muutoksia" : "arviointikirja tehty, ryhmässä muutoksia"},
      {"<backcolor=clInfoBk><color=clBlack> </color>", "<color=clInfoBk><b> </b></color></backcolor>", 9537,
       "arviointikirjan korttinumero Selkarissa"},
      {"<backcolor=clInfoBk><color=clInfoBk> </color>", "<color=clMaroon><b> </b></color></backcolor>",
       MuuTyo ? 10999 : 9538, MuuTyo ? "tehtävässä muutoksia (tulostusapu)" : "ryhmässä muutoksia (tulostusapu)"},
  };
  QStringList l;
  // A line is the sample number, the sample mark, an equals sign and the meaning, so the legend
  // shows the same two-part look as a cell.
  for (const auto& r : rivit)
    l << QStringLiteral(" ") + FormatMarkup(QString::fromUtf8(r.Pohja), QStringLiteral(" 1234 ")) +
             FormatMarkup(QString::fromUtf8(r.Merkki), QStringLiteral("!  ")) + QStringLiteral(" = ") +
             LocText(r.Teksti, QString::fromUtf8(r.Selitys));
  return l.join(QStringLiteral("\r\n"));
}
