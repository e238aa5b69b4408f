/*
 * Shows the dialog that chooses which records of the Selkar registers go into a Vakri school, then
 * sends the collected lines and lists the server's remarks. Without a register (FKanta) the
 * families are free check boxes; with one, the boxes follow the register and the user's own
 * choices are put aside. The controls themselves hold the options, and the readers and enabling
 * rules look at them directly. ZuzoderuzidAjo clears and fills the buffer, then ZuzoderuzidLahetys
 * asks for the summary, sends and reports. Settings travel as one packed block that AsetusLohko
 * writes and LueAsetusLohko reads.
 */
#include "vakri/exchange/VakriZuzoderuzidForm.h"

#include <algorithm>
#include <array>
#include <utility>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/Tilakone.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/Exceptions.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "print/errorlog.h"
#include "record/kanta.h"
#include "session/SkCliTalk.h"
#include "vakri/exchange/VakriZuzoderuzidYhtVeto.h"
#include "vakri/model/VakriBaseKoulu.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriPalvelut.h"
#include "vakri/views/VakriZuzoderuzidRajaus.h"

namespace {

// Design pixels at 96 dpi.
constexpr int Leveys = 470;
constexpr int RyhmaX = 6;
// 470 less a margin of 6 on both sides gives 458; the widths inside the groups are counted from
// this.
constexpr int RyhmaLeveys = Leveys - 2 * RyhmaX;
constexpr int PerheKorkeus = 50;
// Room for the three radio rows at 20, 46 and 72, each 19 high, so the last one ends at 91.
constexpr int KurssiKorkeus = 100;
constexpr int ValintaKorkeus = 44;
constexpr int OhjeKorkeus = 60;
constexpr int NappiLeveys = 75;
constexpr int NappiKorkeus = 25;
constexpr int RiviKorkeus = 17;
constexpr int ComboKorkeus = 21;
constexpr int TabOtsikko = 24;

int S(int V) { return ScaleByDpi(V); }

// Leading blanks of a family's caption; they leave room for the check box that lies on the caption
// line.
QString Tyhjat5() { return QStringLiteral("     "); }

QByteArray Kylla(bool B) { return B ? QByteArray("1") : QByteArray("0"); }

// Null when there are no registers; the searches then show their raw text, see LuettavaHaku.
TKanta* Tunnettu(TKnownKanta K) {
  TClientKannat* kannat = SelkarRekisterit();
  return kannat ? kannat->Known(K) : nullptr;
}

TKanta* Nimella(const QString& Nimi) {
  TClientKannat* kannat = SelkarRekisterit();
  return kannat ? kannat->FindRekByName(Nimi) : nullptr;
}

int Kysy(const QString& Teksti, const QString& Otsikko, unsigned Liput) {
  return Application->MessageBox(Teksti, Otsikko, Liput);
}

QString Otsikko235() { return LocText(235, QStringLiteral("Tiedonsiirto Selkarista")); }

}  // namespace

// ---------------------------------------------------------------------------
// Creation

TZuzoderuzidForm::TZuzoderuzidForm(TComponent* AOwner)
    : TForm(AOwner), FTKone(std::make_unique<TTilakone>()), FCsvBuf(std::make_unique<TSafeStringListCRLFBuffer>()) {
  // The controls must exist before AsetaTekstit writes their captions. The height of 400 is only a
  // start value, as AsetteleKannalle sets the real one when the window is shown.
  SetBorderStyle(bsDialog);
  SetPosition(poDesigned);
  LuoKontrollit();
  AsetaTekstit();
  FKalustoKanta = Nimella(QStringLiteral("kalusto"));
  FHenkilokuntaKanta = Nimella(QStringLiteral("henkilokunta"));
  AsetaOletusHaut();
  SetClientSize(S(Leveys), S(400));
}

// Defined here, where TTilakone and the buffer class are complete types, which deleting them
// through unique_ptr requires.
TZuzoderuzidForm::~TZuzoderuzidForm() = default;

// Creates the controls with their widths and left edges. The tops of the groups, the option rows
// and the bottom buttons are left at 0 here, because they depend on the register and are set by
// AsetteleKannalle and AsetteleAsetukset.
void TZuzoderuzidForm::LuoKontrollit() {
  auto ryhma = [this](int Korkeus) {
    auto* g = new TGroupBox(this);
    g->SetParent(this);
    g->SetBounds(S(RyhmaX), 0, S(RyhmaLeveys), S(Korkeus));
    return g;
  };
  auto radio = [this](TWinControl* Parent, int X, int Y, int W) {
    auto* r = new TRadioButton(this);
    r->SetParent(Parent);
    r->SetBounds(S(X), S(Y), S(W), S(19));
    return r;
  };
  // A family: its check box sits on the group's caption line over the
  // caption's leading blanks.
  auto perhe = [&](TGroupBox*& Grp, TCheckBox*& Chk, TButton*& Btn, TPanel*& Lbl, TZuzoderuzidPerhe P) {
    Grp = ryhma(PerheKorkeus);
    Chk = new TCheckBox(this);
    Chk->SetParent(Grp);
    Chk->SetBounds(S(3), 0, S(15), S(16));
    // Checked before OnClick is assigned. The other way round PerheMuuttui could run here and
    // reach controls that have not been created yet.
    Chk->SetChecked(true);
    Chk->OnClick = [this, P](TObject*) { PerheMuuttui(P); };
    // A press on the top 15 design pixels, the caption line, toggles the box as if the caption
    // belonged to it. Chk is captured by value, so the handler holds the control's pointer and not
    // the reference parameter of a call that has ended.
    Grp->OnMouseDown = [this, Chk](TObject*, TMouseButton B, TShiftState, int, int Y) {
      if (B == mbLeft && Y < S(15)) Chk->SetChecked(!Chk->Checked());
    };
    Lbl = new TPanel(this);
    Lbl->SetParent(Grp);
    Lbl->SetBevelOuter(bvLowered);
    Lbl->SetAlignment(taLeftJustify);
    Lbl->SetShowHint(true);
    // 458 - 20 - 75 - 8 = 355, so the panel runs from 10 to 365 and the button starts at 373, a
    // gap of 8.
    Lbl->SetBounds(S(10), S(20), S(RyhmaLeveys - 20 - NappiLeveys - 8), S(22));
    // The panel opens the search only while the family is chosen; the button needs no such test,
    // since PerheMuuttui disables it with the family.
    Lbl->OnClick = [this, P, Chk](TObject*) {
      if (Chk->Checked()) MuokkaaHakua(P);
    };
    if (Btn == nullptr && P != TZuzoderuzidPerhe::Kurssit) {
      Btn = new TButton(this);
      Btn->SetParent(Grp);
      Btn->SetBounds(S(RyhmaLeveys - 10 - NappiLeveys), S(18), S(NappiLeveys), S(NappiKorkeus));
      Btn->OnClick = [this, P](TObject*) { MuokkaaHakua(P); };
    }
  };
  perhe(OppilaatGrp, chkOpiskelijat, btnHaeOpiskelijat, lblOppHaku, TZuzoderuzidPerhe::Oppilaat);

  SiirtotapaGrp = ryhma(ValintaKorkeus);
  SiirtotapaGrp->SetVisible(false);
  OppNyk = radio(SiirtotapaGrp, 10, 18, 220);
  OppSim = radio(SiirtotapaGrp, 240, 18, 200);
  for (TRadioButton* r : {OppNyk, OppSim}) r->OnClick = [this](TObject*) { KurssiSaannot(); };
  // Gives the focus back to the opsi list when the course choice depends on it. CanFocus keeps a
  // disabled or hidden list from being asked to take the focus.
  OppSim->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
    if (SiirOpsi->Checked() && OpsiValCombo->CanFocus()) OpsiValCombo->SetFocus();
  };

  // The course family is built by hand because it has three radio buttons and a list instead of a
  // search button. Its caption line works like that of the other families.
  KurssitGrp = ryhma(KurssiKorkeus);
  chkKurssit = new TCheckBox(this);
  chkKurssit->SetParent(KurssitGrp);
  chkKurssit->SetBounds(S(3), 0, S(15), S(16));
  chkKurssit->SetChecked(true);
  chkKurssit->OnClick = [this](TObject*) { PerheMuuttui(TZuzoderuzidPerhe::Kurssit); };
  KurssitGrp->OnMouseDown = [this](TObject*, TMouseButton B, TShiftState, int, int Y) {
    if (B == mbLeft && Y < S(15)) chkKurssit->SetChecked(!chkKurssit->Checked());
  };
  SiirValitut = radio(KurssitGrp, 10, 20, 300);
  // Chosen before the loop below attaches KurssiSaannot, which would otherwise use OpsiValCombo
  // before it exists.
  SiirValitut->SetChecked(true);
  SiirHaetut = radio(KurssitGrp, 10, 46, 60);
  SiirOpsi = radio(KurssitGrp, 10, 72, 100);
  for (TRadioButton* r : {SiirValitut, SiirHaetut, SiirOpsi}) {
    r->OnClick = [this](TObject*) { KurssiSaannot(); };
    r->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) {
      if (SiirOpsi->Checked() && OpsiValCombo->CanFocus()) OpsiValCombo->SetFocus();
    };
  }
  // Tied to the press and not to the click, so that pressing the already chosen button opens the
  // search again.
  SiirHaetut->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) {
    MuokkaaHakua(TZuzoderuzidPerhe::Kurssit);
    if (SiirOpsi->Checked() && OpsiValCombo->CanFocus()) OpsiValCombo->SetFocus();
  };
  lblKurHaku = new TPanel(this);
  lblKurHaku->SetParent(KurssitGrp);
  lblKurHaku->SetBevelOuter(bvLowered);
  lblKurHaku->SetAlignment(taLeftJustify);
  lblKurHaku->SetShowHint(true);
  lblKurHaku->SetBounds(S(115), S(44), S(RyhmaLeveys - 125), S(22));
  // The course search is in use only with the middle radio button, so its panel needs that choice
  // as well as the family's box.
  lblKurHaku->OnClick = [this](TObject*) {
    if (chkKurssit->Checked() && SiirHaetut->Checked()) MuokkaaHakua(TZuzoderuzidPerhe::Kurssit);
  };
  OpsiValCombo = new TComboBox(this);
  OpsiValCombo->SetParent(KurssitGrp);
  OpsiValCombo->SetStyle(csDropDownList);
  OpsiValCombo->SetBounds(S(115), S(70), S(RyhmaLeveys - 125), S(ComboKorkeus));
  OpsiValCombo->SetEnabled(false);
  OpsiValCombo->OnChange = [this](TObject*) { KurssiSaannot(); };

  perhe(OpettajatGrp, chkOpettajat, btnHaeOpettajat, lblOptHaku, TZuzoderuzidPerhe::Opettajat);
  perhe(HuoneetGrp, chkHuoneet, btnHaeHuoneet, lblHneHaku, TZuzoderuzidPerhe::Huoneet);
  perhe(HenkilotGrp, chkHenkilot, btnHaeHenkilot, lblHloHaku, TZuzoderuzidPerhe::Henkilot);
  perhe(MuutResGrp, chkMuut, btnHaeMuut, lblMuutHaku, TZuzoderuzidPerhe::Muut);

  ZuzoderuzidGrp = ryhma(ValintaKorkeus);
  ZuzoderuzidGrp->SetVisible(false);
  KaikkiOpt = radio(ZuzoderuzidGrp, 10, 18, 220);
  KaikkiOpt->SetChecked(true);
  ValitutOpt = radio(ZuzoderuzidGrp, 240, 18, 200);

  ZizirUimiGrp = ryhma(OhjeKorkeus);
  ZizirUimiGrp->SetVisible(false);
  FOhje = new TSpeechBubbleControl(this);
  FOhje->SetParent(ZizirUimiGrp);
  FOhje->SetBubbleDirection(bdNone);
  FOhje->SetTextAligment(taCenter);
  FOhje->SetBounds(S(8), S(17), ZizirUimiGrp->Width() - S(16), ZizirUimiGrp->Height() - S(22));

  AsetuksetPage = new TPageControl(this);
  AsetuksetPage->SetParent(this);
  AsetuksetPage->SetBounds(S(RyhmaX), 0, S(RyhmaLeveys), S(80));
  AsetuksetPage->SetOwnerDraw(true);
  // The course tab's caption is grey while no courses are transferred.
  AsetuksetPage->OnDrawTab = [this](TCustomTabControl* C, int Index, const TRect& R, bool Active) {
    TTabSheet* sivu = AsetuksetPage->Pages(Index);
    TCanvas* c = C->Canvas();
    if (!c || !sivu) return;
    // The tab is painted in full here: background, frame, then the caption. The brush is cleared
    // so that the text does not paint its own background, and set solid again afterwards because
    // the canvas keeps its brush between calls.
    c->Brush()->SetColor(Active ? clWindow : clBtnFace);
    c->FillRect(R);
    c->Brush()->SetColor(clBtnShadow);
    c->FrameRect(R);
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetColor(sivu == KurAsetTab && !chkKurssit->Checked() ? TColor(8421504) : clWindowText);
    c->TextOut(R.Left + S(6), R.Top + S(3), sivu->Caption());
    c->Brush()->SetStyle(bsSolid);
  };
  AsetuksetPage->OnChange = [this](TObject*) { PaivitaNuolet(); };
  MuuAsetTab = new TTabSheet(this);
  MuuAsetTab->SetPageControl(AsetuksetPage);
  KurAsetTab = new TTabSheet(this);
  KurAsetTab->SetPageControl(AsetuksetPage);
  // An option row on a settings tab. The start value is set before OnClick, for the same reason as
  // with the families. A click runs the whole rule set, since one option can govern others:
  // chkEiValintoja, for example, disables VanhatValinnat and chkUlkopuoliset.
  auto laatikko = [this](TTabSheet* Tab, bool Alussa) {
    auto* c = new TCheckBox(this);
    c->SetParent(Tab);
    c->SetBounds(S(5), 0, S(RyhmaLeveys - 20), S(RiviKorkeus));
    c->SetChecked(Alussa);
    c->OnClick = [this](TObject*) { PaivitaKaikki(); };
    return c;
  };
  chkEiValintoja = laatikko(MuuAsetTab, false);
  VanhatValinnat = laatikko(MuuAsetTab, false);
  chkUlkopuoliset = laatikko(MuuAsetTab, false);
  ChkLkAsteLuokat = laatikko(MuuAsetTab, false);
  chkPaivitaOppLuokat = laatikko(MuuAsetTab, false);
  chkOhitaLkAsteet = laatikko(MuuAsetTab, false);
  chkKutsumaNimet = laatikko(MuuAsetTab, true);
  chkPaivitaHloTunniste = laatikko(MuuAsetTab, true);
  chkPaivitaResTunniste = laatikko(MuuAsetTab, false);
  chkPaivitaVanhat = laatikko(MuuAsetTab, false);
  SiirraAineet = laatikko(KurAsetTab, false);
  chkOvNollat = laatikko(KurAsetTab, false);
  chkSiirraTopit = laatikko(KurAsetTab, false);
  chkSiirraTyypit = laatikko(KurAsetTab, true);
  chkPaivitaKurLyhJaKoodi = laatikko(KurAsetTab, false);
  // Returns the combo and hands its label back through Lbl; AsetteleAsetukset later shows, hides
  // and moves the two as a pair.
  auto combo = [this](TLabel*& Lbl) {
    Lbl = new TLabel(this);
    Lbl->SetParent(KurAsetTab);
    Lbl->SetBounds(S(5), 0, S(200), S(RiviKorkeus));
    auto* c = new TComboBox(this);
    c->SetParent(KurAsetTab);
    c->SetStyle(csDropDownList);
    c->SetBounds(S(210), 0, S(RyhmaLeveys - 230), S(ComboKorkeus));
    c->OnChange = [this](TObject*) { PaivitaKaikki(); };
    return c;
  };
  cboKurssinOv = combo(FKurssinOvLbl);
  chkOpsiKurssit = laatikko(KurAsetTab, false);
  cboKestoksi = combo(FKestoksiLbl);

  auto nappi = [this](int W) {
    auto* b = new TButton(this);
    b->SetParent(this);
    b->SetBounds(0, 0, S(W), S(NappiKorkeus));
    return b;
  };
  Siirra = nappi(NappiLeveys);
  Siirra->SetDefault(true);
  // Stays disabled until JatkaSaanto finds the choices complete.
  Siirra->SetEnabled(false);
  Siirra->OnClick = [this](TObject*) { SiirraClick(); };
  Paluu = nappi(NappiLeveys);
  Paluu->SetCancel(true);
  // Cancel closes the window through its modal result alone, while Siirra goes through SiirraClick
  // and has no modal result of its own.
  Paluu->SetModalResult(mrCancel);
  auto nuoli = [this](const char* Kuva, bool Eteen) {
    auto* b = new TSpeedButton(this);
    b->SetParent(this);
    b->SetBounds(0, 0, S(NappiKorkeus), S(NappiKorkeus));
    b->SetShowHint(true);
    TBitmap bmp;
    bmp.LoadFromResourceName(QString::fromLatin1(Kuva));
    b->SetGlyph(bmp);
    // One handler body serves both arrows; Eteen picks the course tab or the general tab, and the
    // arrows are then updated to match.
    b->OnClick = [this, Eteen](TObject*) {
      AsetuksetPage->SetActivePage(Eteen ? KurAsetTab : MuuAsetTab);
      PaivitaNuolet();
    };
    return b;
  };
  Edellinen = nuoli("NUOLIEDELLINEN", false);
  Seuraava = nuoli("NUOLISEURAAVA", true);

  Valikko = new TMainMenu(this);
  MenuToiminnot = new TMenuItem(this);
  Valikko->Items()->Add(MenuToiminnot);
  MenuAsetuksetSave = new TMenuItem(this);
  MenuAsetuksetRead = new TMenuItem(this);
  auto* erotin = new TMenuItem(this);
  erotin->SetCaption(QStringLiteral("-"));
  MenuSulje = new TMenuItem(this);
  for (TMenuItem* m : {MenuAsetuksetSave, MenuAsetuksetRead, erotin, MenuSulje}) MenuToiminnot->Add(m);
  // The items' states are worked out each time the menu opens, because the saved settings can
  // change while the window is up.
  MenuToiminnot->OnClick = [this](TObject*) { PaivitaValikko(); };
  MenuAsetuksetSave->OnClick = [this](TObject*) { TallennaAsetukset(); };
  MenuAsetuksetRead->OnClick = [this](TObject*) { LueTallennetutAsetukset(); };
  MenuSulje->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
  SetMenu(Valikko);
}

void TZuzoderuzidForm::AsetaTekstit() {
  ZuzoderuzidGrp->SetCaption(LocText(3313, QStringLiteral("Siirrettävät tiedot")));
  SiirtotapaGrp->SetCaption(LocText(4761, QStringLiteral("Opiskelijoiden luokka")));
  KaikkiOpt->SetCaption(LocText(4795, QStringLiteral("Rekisteriruutuun haetut")));
  ValitutOpt->SetCaption(LocText(4764, QStringLiteral("Kaikki valitut kortit")));
  ZizirUimiGrp->SetCaption(LocText(8366, QStringLiteral("Tiedonsiirto työjärjestykseen")));
  OppNyk->SetCaption(LocText(4756, QStringLiteral("Opiskelijat nykyisillä luokillaan")));
  OppSim->SetCaption(LocText(4755, QStringLiteral("Simuloi luokaltasiirtoa")));
  MuuAsetTab->SetCaption(LocText(200, QStringLiteral("Muut asetukset")));
  KurAsetTab->SetCaption(LocText(9669, QStringLiteral("Opetustarjonnan asetukset")));
  OppilaatGrp->SetCaption(Tyhjat5() + LocText(3317, QStringLiteral("Hae opiskelijat")));
  OpettajatGrp->SetCaption(Tyhjat5() + LocText(3316, QStringLiteral("Hae opettajat")));
  HuoneetGrp->SetCaption(Tyhjat5() + LocText(3315, QStringLiteral("Hae opetustilat")));
  HenkilotGrp->SetCaption(Tyhjat5() + LocText(9974, QStringLiteral("Hae henkilökunta")));
  MuutResGrp->SetCaption(Tyhjat5() + LocText(3314, QStringLiteral("Hae muut resurssit")));
  KurssitGrp->SetCaption(Tyhjat5() + LocText(3328, QStringLiteral("Siirrä opetustarjonta")));
  Siirra->SetCaption(LocText(9346, QStringLiteral("Jatka")));
  Paluu->SetCaption(LocText(2, QStringLiteral("Peruuta")));
  SiirValitut->SetCaption(LocText(3327, QStringLiteral("Valintojen perusteella")));
  SiirHaetut->SetCaption(LocText(14, QStringLiteral("Hae")));
  SiirOpsi->SetCaption(LocText(3312, QStringLiteral("Vain opsi")));
  for (TButton* b : {btnHaeOpiskelijat, btnHaeOpettajat, btnHaeHuoneet, btnHaeHenkilot, btnHaeMuut})
    b->SetCaption(LocText(14, QStringLiteral("Hae")));
  SiirraAineet->SetCaption(
      LocText(3326, QStringLiteral("Siirrä aineet kurssien sijaan (lähinnä peruskouluille)")));
  VanhatValinnat->SetCaption(LocText(4748, QStringLiteral("Siirrä myös edellisten vuosien valinnat")));
  chkKutsumaNimet->SetCaption(LocText(3321, QStringLiteral("Siirrä henkilöiden kutsumanimet")));
  chkEiValintoja->SetCaption(LocText(3311, QStringLiteral("Älä siirrä valintoja")));
  chkSiirraTyypit->SetCaption(LocText(9670, QStringLiteral("Siirrä kurssien kurssityypit Vakriin")));
  chkOhitaLkAsteet->SetCaption(LocText(9671, QStringLiteral("Älä huomioi luokka-asteita (lähinnä lukioille)")));
  chkPaivitaHloTunniste->SetCaption(
      LocText(3310, QStringLiteral("Päivitä henkilöiden tunnisteet nimen perusteella")));
  chkPaivitaResTunniste->SetCaption(LocText(
      9975, QStringLiteral("Päivitä tilojen ja muiden resurssien tunnisteet korttinumeron perusteella")));
  chkPaivitaKurLyhJaKoodi->SetCaption(
      LocText(11009, QStringLiteral("Päivitä kurssien lyhenne ja koodi korttinumeron perusteella")));
  chkPaivitaOppLuokat->SetCaption(LocText(8489, QStringLiteral("Päivitä opiskelijoiden Ryhmä/Luokka")));
  chkUlkopuoliset->SetCaption(LocText(8490, QStringLiteral("Siirrä myös opsin ulkopuoliset valinnat")));
  chkOpsiKurssit->SetCaption(LocText(
      10207, QStringLiteral("Siirrä opsikohtaiset kurssit Vakriin (lähinnä ammatillinen koulutus)")));
  chkOvNollat->SetCaption(LocText(6591, QStringLiteral("Siirrä kurssi, vaikka sen kesto on nolla")));
  chkPaivitaVanhat->SetCaption(
      LocText(6592, QStringLiteral("Päivitä vain olemassa olevat, älä tuo uusia tietoja")));
  ChkLkAsteLuokat->SetCaption(
      LocText(7060, QStringLiteral("Siirrä saman luokka-asteen opiskelijat yhteiselle luokalle")));
  FKurssinOvLbl->SetCaption(LocText(9672, QStringLiteral("Hae kurssin kesto ensisijaisesti")));
  // The order matters: SiirtoOptiot reads index 1 as ksOvOpsista, and the saved settings hold the
  // index, not the text.
  cboKurssinOv->Items()->Add(LocText(9673, QStringLiteral("Kurssit-rekisteristä (oletus)")));
  cboKurssinOv->Items()->Add(LocText(9674, QStringLiteral("Opsikohtaisista muutoksista")));
  cboKurssinOv->SetItemIndex(0);
  FKestoksiLbl->SetCaption(LocText(10020, QStringLiteral("Hae kurssin kestoksi")));
  // The order is fixed here too. Index 0 sets no option, and 1 to 4 stand for ksKestoksiOv,
  // ksKestoksiLahiOv, ksKestoksiOps and ksKestoksiECTS in SiirtoOptiot.
  cboKestoksi->Items()->Add(LocText(10022, QStringLiteral("Selkarin kurssin kesto automaattisesti (oletus)")));
  cboKestoksi->Items()->Add(LocText(224, QStringLiteral("Opintoviikot")));
  cboKestoksi->Items()->Add(LocText(10021, QStringLiteral("Lähiopetus ov")));
  cboKestoksi->Items()->Add(LocText(9928, QStringLiteral("Osaamispisteet")));
  cboKestoksi->Items()->Add(LocText(4631, QStringLiteral("ECTS-opintopisteet")));
  cboKestoksi->SetItemIndex(0);
  MenuToiminnot->SetCaption(LocText(12, QStringLiteral("Toiminnot")));
  MenuAsetuksetSave->SetCaption(LocText(8179, QStringLiteral("Tallenna asetukset")));
  MenuAsetuksetRead->SetCaption(LocText(8180, QStringLiteral("Lue asetukset")));
  MenuSulje->SetCaption(LocText(2, QStringLiteral("Peruuta")));
  // The arrows borrow the tab captions, so these lines must follow the ones that set them.
  Edellinen->SetHint(MuuAsetTab->Caption());
  Seuraava->SetHint(KurAsetTab->Caption());
}

// Start values of the searches. A settings block replaces a search text only when it holds a
// non-empty one, so these remain in force for the rest.
void TZuzoderuzidForm::AsetaOletusHaut() {
  FOppHaku = OletusOppHaku(false);
  FOptHaku = FHneHaku = FHloHaku = FMuuhaku = QStringLiteral("K2<>\"\"");
  FKurHaku = QStringLiteral("K3<>\"\"");
  FOppArkMode = FOptArkMode = FHneArkMode = FHloArkMode = FMuuarkMode = FKurArkMode = 1;
  FOppKouluHaku = FOppLajiHaku = FOptKouluHaku = 0;
}

// The two defaults differ in one field reference, K8^K2 for the present classes and K8^K3 for the
// simulated transfer. LuokkaSaanto recognises an unedited search by comparing with these exact
// strings, so any change here also affects that comparison.
QString TZuzoderuzidForm::OletusOppHaku(bool Simulointi) {
  return Simulointi ? QStringLiteral("K2<>\"\" AND K8^K3<>\"\"") : QStringLiteral("K2<>\"\" AND K8^K2<>\"\"");
}

// ---------------------------------------------------------------------------
// Properties and option readers

bool TZuzoderuzidForm::Simulointi() const { return OppSim->Checked(); }

// Checks the button for the wanted state instead of clearing the other one, so one of the two is
// chosen afterwards whatever the state was before.
void TZuzoderuzidForm::SetSimulointi(bool Value) {
  if (Value)
    OppSim->SetChecked(true);
  else
    OppNyk->SetChecked(true);
}

bool TZuzoderuzidForm::LkAsteittaisetLuokat() const { return ChkLkAsteLuokat->Checked(); }

// Translates the controls into the option set used by the summary. Most boxes count when checked,
// even if disabled; chkOpsiKurssit counts only while it is also enabled, so a check left over from
// an earlier choice has no effect.
TVakriSiirtoOpts TZuzoderuzidForm::SiirtoOptiot() const {
  TVakriSiirtoOpts o;
  if (OppSim->Checked()) o.Include(ksSimuloiLuokalta);
  if (VanhatValinnat->Checked()) o.Include(ksVanhatValinnat);
  if (SiirraAineet->Checked()) o.Include(ksAineetEiKurssit);
  if (chkEiValintoja->Checked()) o.Include(ksOhitaValinnat);
  if (cboKurssinOv->ItemIndex() == 1) o.Include(ksOvOpsista);
  if (chkOvNollat->Checked()) o.Include(ksSalliNollaOv);
  if (chkUlkopuoliset->Checked()) o.Include(ksOpsinUlkopuoliset);
  switch (cboKestoksi->ItemIndex()) {
    case 1: o.Include(ksKestoksiOv); break;
    case 2: o.Include(ksKestoksiLahiOv); break;
    case 3: o.Include(ksKestoksiOps); break;
    case 4: o.Include(ksKestoksiECTS); break;
    default: break;
  }
  if (chkOpsiKurssit->Checked() && chkOpsiKurssit->Enabled()) o.Include(ksOpsiKurssit);
  return o;
}

bool TZuzoderuzidForm::UpdateHloTunnisteet() const { return chkPaivitaHloTunniste->Checked(); }
bool TZuzoderuzidForm::UpdateResTunnisteet() const { return chkPaivitaResTunniste->Checked(); }
// A disabled box counts as off: the check stays visible when courses are switched off, but it must
// not reach the server.
bool TZuzoderuzidForm::UpdateKurLyhJaKoodi() const {
  return chkPaivitaKurLyhJaKoodi->Checked() && chkPaivitaKurLyhJaKoodi->Enabled();
}
bool TZuzoderuzidForm::UpdateVainVanhat() const { return chkPaivitaVanhat->Checked(); }
bool TZuzoderuzidForm::UpdateOppLuokat() const { return chkPaivitaOppLuokat->Checked(); }
bool TZuzoderuzidForm::OhitaLkAsteet() const { return chkOhitaLkAsteet->Checked(); }
bool TZuzoderuzidForm::SiirraKurssiTyypit() const {
  // The small registers of MuutRekisteritSiirto have no course family to enable the box, so for
  // them course types are transferred regardless of it.
  return (chkSiirraTyypit->Checked() && chkSiirraTyypit->Enabled()) || MuutRekisteritSiirto();
}

bool TZuzoderuzidForm::MuutRekisteritSiirto() const {
  // True when the window was opened from one of the four registers that have no family box.
  // JatkaSaanto then allows the run although no family is checked.
  if (!FKanta) return false;
  const QString n = KannanNimi();
  return n == QLatin1String("projekti") || n == QLatin1String("sijtype") || n == QLatin1String("kurtype") ||
         n == QLatin1String("lk");
}

// In lower case, so that the comparisons with lower-case names elsewhere hold however the register
// spells its name. Empty without a register.
QString TZuzoderuzidForm::KannanNimi() const { return FKanta ? FKanta->Nimi().toLower() : QString(); }

// ---------------------------------------------------------------------------
// The run's steps

void TZuzoderuzidForm::Alusta() {
  // Must run before the fetch steps: lines left from an earlier run would be sent again, and a
  // cancellation left standing would make VahvistaSiirto refuse at once.
  FCsvBuf->Clear();
  FOppMkl.clear();
  FCancelled = false;
}

// Asks only above the limit: with Raja 500, 500 records pass silently and 501 ask. A limit of 0 or
// less means no question. A refusal sets FCancelled, after which later calls return false without
// asking and Yhteenveto gives up too. No is the default button, so a stray Enter does not start a
// large transfer.
bool TZuzoderuzidForm::VahvistaSiirto(int32_t Lkm, int32_t Raja, const QString& Kysymys) {
  if (FCancelled) return false;
  if (Raja > 0 && Lkm > Raja) {
    if (Kysy(Kysymys, Otsikko235(), MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING) != IDYES) FCancelled = true;
  }
  return !FCancelled;
}

bool TZuzoderuzidForm::Yhteenveto() {
  // A cancelled run or an empty buffer gives false without showing anything; ZuzoderuzidLahetys
  // then reports the transfer as interrupted.
  if (FCancelled || FCsvBuf->Count() == 0) return false;
  TZuzoderuzidYhtVetoOptiot o;
  o.SiirtoOptiot = SiirtoOptiot();
  o.UpdateHloTunnisteet = UpdateHloTunnisteet();
  o.UpdateResTunnisteet = UpdateResTunnisteet();
  o.UpdateKurLyhJaKoodi = UpdateKurLyhJaKoodi();
  o.UpdateVainVanhat = UpdateVainVanhat();
  o.UpdateOppLuokat = UpdateOppLuokat();
  o.OhitaLkAsteet = OhitaLkAsteet();
  o.SiirraKurssiTyypit = SiirraKurssiTyypit();
  o.Zuzoderuzid = true;
  return ZuzoderuzidYhteenveto(this, FKoulu, *FCsvBuf, o);
}

// ---------------------------------------------------------------------------
// Showing and layout

void TZuzoderuzidForm::DoShow() {
  // The order counts. The opsi list is filled first because the settings name an opsi that must be
  // found in it; the settings come before the layout because AsetteleKannalle puts the user's
  // choices aside and then sets the families of the register.
  FCancelled = false;
  TaytaOpsit();
  LueIstunnonAsetukset();
  AsetteleKannalle();
  PaivitaNuolet();
  TForm::DoShow();
  if (SiirOpsi->Checked() && OpsiValCombo->CanFocus()) OpsiValCombo->SetFocus();
}

void TZuzoderuzidForm::TaytaOpsit() {
  // The choice is remembered by name, since the indexes can shift when the list is fetched again.
  // Without a connection the list stays empty.
  const QString valittu = OpsiValCombo->ItemIndex() >= 0 ? OpsiValCombo->Items()->Strings(OpsiValCombo->ItemIndex())
                                                         : QString();
  OpsiValCombo->Items()->Clear();
  TPikaHakuOsumat osumat;
  if (TVuDerovuTalk* talk = SelkarTalk())
    talk->HaeHaku(QStringLiteral("opsi"), QStringLiteral("K1=%B0%"), QStringLiteral("K2"), osumat);
  // The card number rides as the item's object.
  for (const TPikaHakuOsuma& o : osumat)
    OpsiValCombo->Items()->AddObject(o.Nimi, reinterpret_cast<TObject*>(static_cast<intptr_t>(o.Numero)));
  // A name that is no longer in the list leaves nothing chosen, and JatkaSaanto then keeps Siirra
  // disabled while the opsi choice is in use.
  OpsiValCombo->SetItemIndex(OpsiValCombo->Items()->IndexOf(valittu));
}

// Reads back the card number that TaytaOpsit stored in the object slot. The slot holds a plain
// number, not an object, so it must never be dereferenced or freed. Returns 0 when nothing is
// chosen.
int32_t TZuzoderuzidForm::ValittuOpsi() const {
  const int i = OpsiValCombo->ItemIndex();
  if (i < 0 || i >= OpsiValCombo->Items()->Count()) return 0;
  return static_cast<int32_t>(reinterpret_cast<intptr_t>(OpsiValCombo->Items()->Objects(i)));
}

// Lays the window out for the register it was opened from, or in full without one. It can be
// called again while the window is open, as the settings commands do, so it begins by hiding all
// groups and then shows those that are needed.
void TZuzoderuzidForm::AsetteleKannalle() {
  for (TGroupBox* g : {OppilaatGrp, SiirtotapaGrp, KurssitGrp, OpettajatGrp, HuoneetGrp, HenkilotGrp, MuutResGrp,
                       ZuzoderuzidGrp, ZizirUimiGrp})
    g->SetVisible(false);
  std::vector<TGroupBox*> ryhmat;
  QString maski;
  const QString kanta = KannanNimi();
  const bool hakuOn = VakriPalvelut().ZuzoderuzidHakuOn();
  for (TButton* b : {btnHaeOpiskelijat, btnHaeOpettajat, btnHaeHuoneet, btnHaeHenkilot, btnHaeMuut})
    b->SetVisible(hakuOn);
  if (!FKanta) {
    SetCaption(Otsikko235());
    ryhmat = {OppilaatGrp, SiirtotapaGrp, KurssitGrp, OpettajatGrp, HuoneetGrp, HenkilotGrp, MuutResGrp};
    // Each character switches the option rows of that position, counted from 1, in
    // AsetteleAsetukset. Without a register all of them are on.
    maski = QStringLiteral("111111111111111");
  } else {
    SetCaption(LocText(8365, QStringLiteral("Tiedonsiirto Vakriin")));
    const QString kuvaus = QStringLiteral(" ") + (FKoulu ? FKoulu->Kuvaus() : QString());
    FOhje->SetText(EllipsisText(FOhje->Canvas(), kuvaus, FOhje->Width() - S(4), true, 0));
    ryhmat = {ZizirUimiGrp, ZuzoderuzidGrp};
    // From the student register the class and course groups are shown as well, since students can
    // bring their courses along.
    if (kanta == QLatin1String("opphenk")) ryhmat.insert(ryhmat.end(), {SiirtotapaGrp, KurssitGrp});
    // The student mask has its only 0 at position 13, so the identifiers of rooms and other
    // resources are not offered. The teacher and staff mask has 1 at 9, 11 and 12: call names,
    // person identifiers and updating existing records only. The last mask leaves just position
    // 12.
    if (kanta == QLatin1String("opphenk"))
      maski = QStringLiteral("11111111111101");
    else if (kanta == QLatin1String("opthenk") || kanta == QLatin1String("henkilokunta"))
      maski = QStringLiteral("00000000101100");
    else if (kanta == QLatin1String("hnehenk") || kanta == QLatin1String("kalusto"))
      maski = QStringLiteral("00000000000110");
    else if (kanta == QLatin1String("kurssit"))
      maski = QStringLiteral("00000011000101");
    else
      maski = QStringLiteral("00000000000100");
    // Done once per override. A second call would find the register's families in the boxes and
    // put those aside in place of the user's choices; FOhitettu prevents that until PalautaPerheet
    // or a fresh read of the settings clears it.
    if (!FOhitettu) {
      // The user's own choices, kept for the settings.
      FOppChecked = chkOpiskelijat->Checked();
      FOptChecked = chkOpettajat->Checked();
      FHneChecked = chkHuoneet->Checked();
      FHloChecked = chkHenkilot->Checked();
      FMuuChecked = chkMuut->Checked();
      FKurChecked = chkKurssit->Checked();
      FKurSiirtoMode = SiirHaetut->Checked() ? 1 : SiirOpsi->Checked() ? 2 : 0;
      FOhitettu = true;
    }
    // From here on the boxes follow the register, and the fetch and enabling rules need no special
    // case for it. A register without a family leaves these five unchecked.
    chkOpiskelijat->SetChecked(kanta == QLatin1String("opphenk"));
    chkOpettajat->SetChecked(kanta == QLatin1String("opthenk"));
    chkHuoneet->SetChecked(kanta == QLatin1String("hnehenk"));
    chkHenkilot->SetChecked(kanta == QLatin1String("henkilokunta"));
    chkMuut->SetChecked(kanta == QLatin1String("kalusto"));
    // From the student register the course box stays as the user left it, because there it is a
    // real choice. PalautaPerheet makes the same exception.
    if (kanta != QLatin1String("opphenk")) chkKurssit->SetChecked(kanta == QLatin1String("kurssit"));
    if (kanta == QLatin1String("kurssit")) SiirHaetut->SetChecked(true);
    // Selected cards are the first choice when there are some. With none that button is disabled
    // and the searched cards are taken.
    const bool valitut = !FValitutHaku.isEmpty();
    ValitutOpt->SetChecked(valitut);
    if (!valitut) KaikkiOpt->SetChecked(true);
    ValitutOpt->SetEnabled(valitut);
  }
  // Stacks the groups with a gap of 4. At 96 dpi the full window has students at 4, the class
  // choice at 4 + 50 + 4 = 58, courses at 58 + 44 + 4 = 106 and teachers at 210.
  int y = S(4);
  for (TGroupBox* g : ryhmat) {
    g->SetTop(y);
    g->SetVisible(true);
    y += g->Height() + S(4);
  }
  AsetteleAsetukset(maski);
  // The page's height is known only after AsetteleAsetukset, so it is placed after that call. If
  // no option applies the page is hidden and the buttons move up.
  if (AsetuksetPage->Visible()) {
    AsetuksetPage->SetTop(y + S(2));
    y = AsetuksetPage->Top() + AsetuksetPage->Height() + S(4);
  }
  const int nappiY = y + S(5);
  Edellinen->SetBounds(S(RyhmaX), nappiY, S(NappiKorkeus), S(NappiKorkeus));
  Seuraava->SetBounds(S(RyhmaX + NappiKorkeus + 4), nappiY, S(NappiKorkeus), S(NappiKorkeus));
  Paluu->SetBounds(S(Leveys - RyhmaX - NappiLeveys), nappiY, S(NappiLeveys), S(NappiKorkeus));
  // Placed from the left edge of Paluu, so Paluu must have its bounds first.
  Siirra->SetBounds(Paluu->Left() - S(6 + NappiLeveys), nappiY, S(NappiLeveys), S(NappiKorkeus));
  SetClientSize(S(Leveys), nappiY + S(NappiKorkeus) + S(5));
  // Centred again because the height has just changed. This window is not centred over itself when
  // it is already the active one.
  if (Screen && Screen->ActiveForm() && Screen->ActiveForm() != this) CenterForm(this, Screen->ActiveForm());
  // The boxes were set above, so the enabled states are worked out last and from their final
  // values.
  PaivitaKaikki();
}

void TZuzoderuzidForm::AsetteleAsetukset(const QString& Maski) {
  // Positions start from 1; 0 or a position beyond the end of the mask counts as hidden.
  auto nakyy = [&Maski](int Paikka) { return Paikka >= 1 && Paikka <= Maski.size() && Maski[Paikka - 1] == u'1'; };
  struct TRivi {
    TControl* Ctrl;
    int Paikka;
    TLabel* Otsikko;
  };
  // The order of the rows is the order on the tab, while the number is the position in the mask.
  // Positions may be shared: 14 switches chkOhitaLkAsteet here and chkPaivitaKurLyhJaKoodi on the
  // course tab, 6 both cboKurssinOv and chkOpsiKurssit, and 7 both chkOvNollat and cboKestoksi.
  const std::array<TRivi, 10> muu{{{chkEiValintoja, 2, nullptr},
                                   {VanhatValinnat, 3, nullptr},
                                   {chkUlkopuoliset, 4, nullptr},
                                   {ChkLkAsteLuokat, 5, nullptr},
                                   {chkPaivitaOppLuokat, 10, nullptr},
                                   {chkOhitaLkAsteet, 14, nullptr},
                                   {chkKutsumaNimet, 9, nullptr},
                                   {chkPaivitaHloTunniste, 11, nullptr},
                                   {chkPaivitaResTunniste, 13, nullptr},
                                   {chkPaivitaVanhat, 12, nullptr}}};
  const std::array<TRivi, 8> kur{{{SiirraAineet, 1, nullptr},
                                  {chkOvNollat, 7, nullptr},
                                  {chkSiirraTopit, 0, nullptr},
                                  {chkSiirraTyypit, 8, nullptr},
                                  {chkPaivitaKurLyhJaKoodi, 14, nullptr},
                                  {cboKurssinOv, 6, FKurssinOvLbl},
                                  {chkOpsiKurssit, 6, nullptr},
                                  {cboKestoksi, 7, FKestoksiLbl}}};
  // The lowest edge over both tabs, so that the page is high enough for the fuller one and keeps
  // its size when the tab is changed.
  int alin = 0;
  auto asettele = [&](TTabSheet* Tab, const auto& Rivit) {
    int y = S(5);
    int jarjestys = 0;
    bool jokin = false;
    for (const TRivi& r : Rivit) {
      const bool on = nakyy(r.Paikka);
      r.Ctrl->SetVisible(on);
      if (r.Otsikko) r.Otsikko->SetVisible(on);
      // A hidden row takes no space, so the rows that follow move up.
      if (!on) continue;
      jokin = true;
      const bool combo = dynamic_cast<TComboBox*>(r.Ctrl) != nullptr;
      // A check box at 5 with height 17 puts the next row at 5 + 17 + 2 = 24. A combo sits 2 lower
      // and its label 4 lower, which brings the label level with the combo's text.
      r.Ctrl->SetTop(combo ? y + S(2) : y);
      if (r.Otsikko) r.Otsikko->SetTop(y + S(4));
      // Tab order is given again on each layout, so the keyboard follows the visible rows from top
      // to bottom.
      if (auto* w = dynamic_cast<TWinControl*>(r.Ctrl)) w->SetTabOrder(jarjestys++);
      alin = std::max(alin, r.Ctrl->Top() + r.Ctrl->Height() + S(13));
      y = r.Ctrl->Top() + r.Ctrl->Height() + S(2);
    }
    // A tab without a visible row disappears, and the result tells which tab can be opened below.
    Tab->SetTabVisible(jokin);
    return jokin;
  };
  const bool muuOn = asettele(MuuAsetTab, muu);
  const bool kurOn = asettele(KurAsetTab, kur);
  AsetuksetPage->SetVisible(muuOn || kurOn);
  AsetuksetPage->SetHeight(std::max(S(80), alin + S(TabOtsikko)));
  // Opens the first tab that has rows; a hidden tab must not be left as the active one.
  if (muuOn)
    AsetuksetPage->SetActivePage(MuuAsetTab);
  else if (kurOn)
    AsetuksetPage->SetActivePage(KurAsetTab);
  PaivitaNuolet();
}

// The arrows are useful only when there are two tabs to move between. Exactly one of them is
// enabled, depending on the open tab.
void TZuzoderuzidForm::PaivitaNuolet() {
  const bool kurOn = KurAsetTab->TabVisible() && AsetuksetPage->Visible();
  const bool molemmat = kurOn && MuuAsetTab->TabVisible();
  Edellinen->SetVisible(molemmat);
  Edellinen->SetEnabled(AsetuksetPage->ActivePage() == KurAsetTab);
  Seuraava->SetVisible(molemmat);
  Seuraava->SetEnabled(!Edellinen->Enabled());
}

// ---------------------------------------------------------------------------
// Enabling rules

void TZuzoderuzidForm::PerheMuuttui(TZuzoderuzidPerhe Perhe) {
  // Set while settings are read or the families restored, when the boxes are changed one by one.
  // The rules would otherwise judge half-changed states; the code that sets the flag refreshes the
  // window afterwards where needed.
  if (FOhitaTapahtumat) return;
  auto perhe = [](TCheckBox* Chk, TPanel* Lbl, TButton* Btn) {
    // This must come before AinaSaannot, which reads the enabled state of the panels for the call
    // name and class options.
    Lbl->SetEnabled(Chk->Checked());
    if (Btn) Btn->SetEnabled(Chk->Checked());
  };
  switch (Perhe) {
    case TZuzoderuzidPerhe::Oppilaat: perhe(chkOpiskelijat, lblOppHaku, btnHaeOpiskelijat); break;
    case TZuzoderuzidPerhe::Opettajat: perhe(chkOpettajat, lblOptHaku, btnHaeOpettajat); break;
    case TZuzoderuzidPerhe::Huoneet: perhe(chkHuoneet, lblHneHaku, btnHaeHuoneet); break;
    case TZuzoderuzidPerhe::Henkilot: perhe(chkHenkilot, lblHloHaku, btnHaeHenkilot); break;
    case TZuzoderuzidPerhe::Muut: perhe(chkMuut, lblMuutHaku, btnHaeMuut); break;
    case TZuzoderuzidPerhe::Kurssit:
      for (TControl* c : std::initializer_list<TControl*>{SiirHaetut, SiirOpsi, OpsiValCombo, lblKurHaku})
        c->SetEnabled(chkKurssit->Checked());
      // The course tab's caption colour depends on this box, and the tab is drawn by hand, so it
      // has to be repainted.
      AsetuksetPage->Invalidate();
      break;
  }
  // Course rules depend on the student and course boxes only. AinaSaannot comes after them and has
  // the last word on the controls that both set.
  if (Perhe == TZuzoderuzidPerhe::Oppilaat || Perhe == TZuzoderuzidPerhe::Kurssit) KurssiSaannot();
  AinaSaannot();
  JatkaSaanto();
  PaivitaPaneelit();
}

// Rules that apply whichever family changed. Order matters inside: OppNyk is set before
// VanhatValinnat reads it, and cboKurssinOv before chkOpsiKurssit. The enabled states are more
// than looks, as SiirtoOptiot, UpdateKurLyhJaKoodi and SiirraKurssiTyypit treat a disabled box as
// off.
void TZuzoderuzidForm::AinaSaannot() {
  const bool opp = chkOpiskelijat->Checked();
  const bool kur = chkKurssit->Checked();
  chkKutsumaNimet->SetEnabled(lblOppHaku->Enabled() || lblOptHaku->Enabled() || lblHloHaku->Enabled());
  OppNyk->SetEnabled(opp);
  OppSim->SetEnabled(opp);
  VanhatValinnat->SetEnabled(OppNyk->Enabled() && kur && !chkEiValintoja->Checked());
  // Transfer by choices needs both families, because the course choices belong to the students
  // being transferred.
  SiirValitut->SetEnabled(opp && kur);
  SiirraAineet->SetEnabled(opp && kur && SiirValitut->Checked());
  chkEiValintoja->SetEnabled(opp && kur);
  // The source of the duration can be chosen for courses taken by choices or by opsi, but not for
  // courses found with a search.
  cboKurssinOv->SetEnabled(kur && (SiirOpsi->Checked() || SiirValitut->Checked()));
  chkOpsiKurssit->SetEnabled(cboKurssinOv->Enabled() && cboKurssinOv->ItemIndex() == 1 && !SiirraAineet->Checked());
  for (TControl* c : std::initializer_list<TControl*>{cboKestoksi, chkOvNollat, chkSiirraTyypit,
                                                      chkPaivitaKurLyhJaKoodi})
    c->SetEnabled(kur);
  ChkLkAsteLuokat->SetEnabled(lblOppHaku->Enabled());
  // The four small registers have no family box checked, so they are let through separately.
  chkPaivitaVanhat->SetEnabled(JokinPerhe() || MuutRekisteritSiirto());
  chkPaivitaOppLuokat->SetEnabled(opp);
  chkOhitaLkAsteet->SetEnabled(opp);
  chkUlkopuoliset->SetEnabled(kur && opp && !chkEiValintoja->Checked());
  chkSiirraTopit->SetEnabled(opp && kur);
  chkPaivitaHloTunniste->SetEnabled(opp || chkOpettajat->Checked() || chkHenkilot->Checked());
  chkPaivitaResTunniste->SetEnabled(chkHuoneet->Checked() || chkMuut->Checked());
}

bool TZuzoderuzidForm::JokinPerhe() const {
  for (TCheckBox* c : {chkOpiskelijat, chkOpettajat, chkHuoneet, chkHenkilot, chkMuut, chkKurssit})
    if (c->Checked()) return true;
  return false;
}

void TZuzoderuzidForm::KurssiSaannot() {
  if (FOhitaTapahtumat) return;
  const bool opp = chkOpiskelijat->Checked();
  const bool kur = chkKurssit->Checked();
  // The list can be used only with its own radio button and with courses on; the focus handlers
  // rely on this through CanFocus.
  OpsiValCombo->SetEnabled(SiirOpsi->Checked() && kur);
  SiirraAineet->SetEnabled(opp && kur && SiirValitut->Checked());
  cboKurssinOv->SetEnabled(kur && (SiirOpsi->Checked() || SiirValitut->Checked()));
  chkOpsiKurssit->SetEnabled(cboKurssinOv->Enabled() && cboKurssinOv->ItemIndex() == 1);
  LuokkaSaanto();
  JatkaSaanto();
  PaivitaPaneelit();
}

// Swaps the default student search when the user changes between present classes and simulation.
// If the text equals the other mode's default, or is empty, it has not been edited and is
// replaced; any other text is the user's own and stays. Moving to simulation thus turns K8^K2 into
// K8^K3 in an untouched search.
void TZuzoderuzidForm::LuokkaSaanto() {
  // A first answer only; the caller runs JatkaSaanto next, which decides with all the conditions.
  Siirra->SetEnabled(OppNyk->Checked() || OppSim->Checked());
  const QString vastakkainen = OletusOppHaku(OppNyk->Checked());
  if (FOppHaku.isEmpty() || FOppHaku == vastakkainen) {
    FOppHaku = OletusOppHaku(OppSim->Checked());
    PiirraHaku(TZuzoderuzidPerhe::Oppilaat);
  }
}

// The run needs three things: a class choice if students are included, a chosen opsi if courses
// are taken by opsi, and at least one family or one of the small registers. Each test runs only if
// the earlier ones passed, so a later one cannot switch the button back on.
void TZuzoderuzidForm::JatkaSaanto() {
  bool on = !chkOpiskelijat->Checked() || OppNyk->Checked() || OppSim->Checked();
  if (on && chkKurssit->Checked() && SiirOpsi->Checked()) on = OpsiValCombo->ItemIndex() >= 0;
  if (on) on = JokinPerhe() || MuutRekisteritSiirto();
  Siirra->SetEnabled(on);
}

// Running the families one after another covers all the rules, since each call also runs the
// common ones. Safe to repeat, as the rules only derive states from the boxes.
void TZuzoderuzidForm::PaivitaKaikki() {
  if (FOhitaTapahtumat) return;
  for (auto p : {TZuzoderuzidPerhe::Oppilaat, TZuzoderuzidPerhe::Opettajat, TZuzoderuzidPerhe::Huoneet,
                 TZuzoderuzidPerhe::Henkilot, TZuzoderuzidPerhe::Muut, TZuzoderuzidPerhe::Kurssit})
    PerheMuuttui(p);
}

// Colours the panel texts by hand to match the choices. The course panel is black only when the
// search is the chosen way to pick courses.
void TZuzoderuzidForm::PaivitaPaneelit() {
  auto vari = [](TPanel* Lbl, bool Musta) { Lbl->Font()->SetColor(Musta ? clWindowText : clGrayText); };
  vari(lblOppHaku, chkOpiskelijat->Checked());
  vari(lblOptHaku, chkOpettajat->Checked());
  vari(lblHneHaku, chkHuoneet->Checked());
  vari(lblHloHaku, chkHenkilot->Checked());
  vari(lblMuutHaku, chkMuut->Checked());
  vari(lblKurHaku, chkKurssit->Checked() && SiirHaetut->Checked());
}

// ---------------------------------------------------------------------------
// Searches

TZuzoderuzidForm::THakuTila TZuzoderuzidForm::Haku(TZuzoderuzidPerhe Perhe) {
  // Gathers what belongs to one family: pointers to its search text and mode, its panel and box,
  // its register and the editor's title. The pointers lead to the form's own fields, so
  // MuokkaaHakua stores its result through them. The register may be null.
  switch (Perhe) {
    case TZuzoderuzidPerhe::Oppilaat:
      return {&FOppHaku, &FOppArkMode, lblOppHaku, chkOpiskelijat, Tunnettu(TKnownKanta::OppHenk),
              LocText(4197, QStringLiteral("Haettavat opiskelijat"))};
    case TZuzoderuzidPerhe::Opettajat:
      return {&FOptHaku, &FOptArkMode, lblOptHaku, chkOpettajat, Tunnettu(TKnownKanta::OptHenk),
              LocText(3320, QStringLiteral("Haettavat opettajat"))};
    case TZuzoderuzidPerhe::Huoneet:
      return {&FHneHaku, &FHneArkMode, lblHneHaku, chkHuoneet, Tunnettu(TKnownKanta::HneHenk),
              LocText(3319, QStringLiteral("Haettavat opetustilat"))};
    case TZuzoderuzidPerhe::Henkilot:
      return {&FHloHaku, &FHloArkMode, lblHloHaku, chkHenkilot, FHenkilokuntaKanta,
              LocText(9976, QStringLiteral("Haettavat henkilöt"))};
    case TZuzoderuzidPerhe::Muut:
      return {&FMuuhaku, &FMuuarkMode, lblMuutHaku, chkMuut, FKalustoKanta,
              LocText(3318, QStringLiteral("Haettavat muut resurssit"))};
    // Courses leave the switch and use the return below it, which also gives the function a result
    // on each path.
    case TZuzoderuzidPerhe::Kurssit:
      break;
  }
  return {&FKurHaku, &FKurArkMode, lblKurHaku, chkKurssit, Tunnettu(TKnownKanta::Kurssit),
          LocText(3329, QStringLiteral("Haettavat kurssit"))};
}

// Turns a search line into readable text with the shared FTKone, which is loaded anew with
// register and line each time. Without a register, or when no text comes out, the raw line is
// shown, so a search never looks empty when it is not.
QString TZuzoderuzidForm::LuettavaHaku(TKanta* Kanta, const QString& Rivi) {
  if (!Kanta || Rivi.isEmpty()) return Rivi;
  FTKone->SetKanta(Kanta);
  FTKone->SetHakurivi(Rivi);
  const QString s = FTKone->HakuriviAsText();
  return s.isEmpty() ? Rivi : s;
}

void TZuzoderuzidForm::PiirraHaku(TZuzoderuzidPerhe Perhe) {
  const THakuTila h = Haku(Perhe);
  const QString teksti = LuettavaHaku(h.Kanta, *h.Rivi);
  // The caption is cut to the panel's width, so the hint carries the full text.
  h.Paneeli->SetCaption(QStringLiteral(" ") +
                        EllipsisText(h.Paneeli->Canvas(), teksti, h.Paneeli->Width() - S(4), true, 0));
  h.Paneeli->SetHint(teksti);
}

// Edits a copy of the search: when the editor is cancelled the function returns before anything is
// written back. Students also carry a school and a student kind, teachers a school; the other
// families have neither.
void TZuzoderuzidForm::MuokkaaHakua(TZuzoderuzidPerhe Perhe) {
  const THakuTila h = Haku(Perhe);
  if (!VakriPalvelut().ZuzoderuzidHakuOn()) return;
  TZuzoderuzidHakuMuokkaus m;
  m.Haku = *h.Rivi;
  m.ArkMode = *h.ArkMode;
  if (Perhe == TZuzoderuzidPerhe::Oppilaat) {
    m.Koulu = FOppKouluHaku;
    m.OppLaji = FOppLajiHaku;
  } else if (Perhe == TZuzoderuzidPerhe::Opettajat) {
    m.Koulu = FOptKouluHaku;
  }
  if (!VakriPalvelut().MuokkaaZuzoderuzidHakua(h.Kanta, h.Otsikko, m, this)) return;
  *h.Rivi = m.Haku;
  *h.ArkMode = m.ArkMode;
  if (Perhe == TZuzoderuzidPerhe::Oppilaat) {
    FOppKouluHaku = m.Koulu;
    FOppLajiHaku = m.OppLaji;
  } else if (Perhe == TZuzoderuzidPerhe::Opettajat) {
    FOptKouluHaku = m.Koulu;
  }
  // Accepting a search also chooses the family, as the user evidently wants it included.
  h.Laatikko->SetChecked(true);
  PiirraHaku(Perhe);
  PaivitaPaneelit();
}

// ---------------------------------------------------------------------------
// Settings

QByteArray TZuzoderuzidForm::AsetusLohko() {
  // Comes first so that the block holds the user's own families and not those set by the register.
  // It changes the boxes: a caller that still needs the register's families must run
  // AsetteleKannalle afterwards.
  PalautaPerheet();
  auto b = [](const TButtonControl* C) {
    // Both kinds of button are stored as "1" or "0". Whatever is not a check box is taken for a
    // radio button, so only these two kinds may be passed.
    if (auto* c = dynamic_cast<const TCheckBox*>(C)) return PackLen16(Kylla(c->Checked()));
    return PackLen16(Kylla(static_cast<const TRadioButton*>(C)->Checked()));
  };
  auto n = [](int32_t V) { return PackLen16(QByteArray::number(V)); };
  auto t = [](const QString& V) { return PackText16(V); };
  // The opsi is stored by name, as its index can differ the next time the list is fetched.
  const QString opsi =
      OpsiValCombo->ItemIndex() >= 0 ? OpsiValCombo->Items()->Strings(OpsiValCombo->ItemIndex()) : QString();
  QByteArray s;
  // The fields carry no names, only their order, and LueAsetusLohko reads them in exactly this
  // order. A field added in the middle would shift all that follow in blocks saved earlier.
  s += b(chkOpiskelijat) + b(OppNyk) + b(OppSim) + b(chkKurssit) + b(SiirValitut) + b(SiirHaetut) + b(SiirOpsi);
  s += t(opsi) + n(cboKurssinOv->ItemIndex()) + b(chkEiValintoja) + b(chkOpettajat) + b(chkHuoneet) + b(chkMuut);
  s += b(SiirraAineet) + b(VanhatValinnat) + b(ChkLkAsteLuokat) + b(chkOvNollat) + b(chkKutsumaNimet);
  s += b(chkPaivitaHloTunniste) + b(chkPaivitaVanhat);
  s += t(FOppHaku) + n(FOppArkMode) + n(FOppKouluHaku) + n(FOppLajiHaku);
  s += t(FOptHaku) + n(FOptArkMode) + n(FOptKouluHaku) + t(FKurHaku) + n(FKurArkMode) + t(FHneHaku) +
       n(FHneArkMode) + t(FMuuhaku) + n(FMuuarkMode);
  s += b(chkPaivitaOppLuokat) + b(chkUlkopuoliset) + b(chkSiirraTyypit) + b(chkSiirraTopit) + b(chkOhitaLkAsteet) +
       b(chkPaivitaResTunniste) + b(chkHenkilot) + t(FHloHaku) + n(FHloArkMode) + n(cboKestoksi->ItemIndex()) +
       b(chkOpsiKurssit) + b(chkPaivitaKurLyhJaKoodi);
  return s;
}

void TZuzoderuzidForm::LueAsetusLohko(const QByteArray& Lohko) {
  if (!FKoulu) return;
  // An empty block means nothing has been saved; the current choices stay and only the panels and
  // the button are refreshed.
  if (!Lohko.isEmpty()) {
    // Keeps the rules quiet while the controls change one at a time; the refresh comes at the end.
    FOhitaTapahtumat = true;
    // One read position shared by the readers below, so the calls must stay in the order of
    // AsetusLohko, and a field that is not needed would still have to be read.
    int pos = 1;
    auto raaka = [&]() { return UnpackLen16(Lohko, pos); };
    auto b = [&](TButtonControl* C) {
      const bool on = RawIsYesText(raaka());
      if (auto* c = dynamic_cast<TCheckBox*>(C))
        c->SetChecked(on);
      else
        static_cast<TRadioButton*>(C)->SetChecked(on);
    };
    auto n = [&]() {
      bool ok = false;
      const int32_t v = raaka().toInt(&ok);
      // Text that is not a number gives 0, which for the combos is the default entry.
      return ok ? v : 0;
    };
    // An empty text keeps the search that is already there, so a family is not left without one.
    auto t = [&](QString& Haku) {
      const QString s = UnpackText16(Lohko, pos);
      if (!s.isEmpty()) Haku = s;
    };
    b(chkOpiskelijat);
    b(OppNyk);
    b(OppSim);
    b(chkKurssit);
    b(SiirValitut);
    b(SiirHaetut);
    b(SiirOpsi);
    const QString opsi = UnpackText16(Lohko, pos);
    int opsiIdx = -1;
    // Finds the saved opsi by name, ignoring case. If it is gone, or none was saved, nothing is
    // chosen, and the run by opsi stays blocked until the user picks one.
    for (int i = 0; i < OpsiValCombo->Items()->Count(); ++i)
      if (!opsi.isEmpty() && OpsiValCombo->Items()->Strings(i).compare(opsi, Qt::CaseInsensitive) == 0) {
        opsiIdx = i;
        break;
      }
    OpsiValCombo->SetItemIndex(opsiIdx);
    cboKurssinOv->SetItemIndex(n());
    b(chkEiValintoja);
    b(chkOpettajat);
    b(chkHuoneet);
    b(chkMuut);
    b(SiirraAineet);
    b(VanhatValinnat);
    b(ChkLkAsteLuokat);
    b(chkOvNollat);
    b(chkKutsumaNimet);
    b(chkPaivitaHloTunniste);
    b(chkPaivitaVanhat);
    t(FOppHaku);
    FOppArkMode = static_cast<uint8_t>(n());
    FOppKouluHaku = n();
    FOppLajiHaku = n();
    t(FOptHaku);
    FOptArkMode = static_cast<uint8_t>(n());
    FOptKouluHaku = n();
    t(FKurHaku);
    FKurArkMode = static_cast<uint8_t>(n());
    t(FHneHaku);
    FHneArkMode = static_cast<uint8_t>(n());
    t(FMuuhaku);
    FMuuarkMode = static_cast<uint8_t>(n());
    b(chkPaivitaOppLuokat);
    b(chkUlkopuoliset);
    b(chkSiirraTyypit);
    b(chkSiirraTopit);
    b(chkOhitaLkAsteet);
    b(chkPaivitaResTunniste);
    b(chkHenkilot);
    t(FHloHaku);
    FHloArkMode = static_cast<uint8_t>(n());
    cboKestoksi->SetItemIndex(n());
    b(chkOpsiKurssit);
    b(chkPaivitaKurLyhJaKoodi);
    FOhitaTapahtumat = false;
  }
  // An index outside the list falls back to the first entry, the default.
  for (TComboBox* c : {cboKurssinOv, cboKestoksi})
    if (c->ItemIndex() < 0 || c->ItemIndex() >= c->Items()->Count()) c->SetItemIndex(0);
  for (auto p : {TZuzoderuzidPerhe::Oppilaat, TZuzoderuzidPerhe::Opettajat, TZuzoderuzidPerhe::Huoneet,
                 TZuzoderuzidPerhe::Henkilot, TZuzoderuzidPerhe::Muut, TZuzoderuzidPerhe::Kurssit})
    PiirraHaku(p);
  PaivitaPaneelit();
  JatkaSaanto();
}

// The choices kept for this session go before the ones saved on the server; those are used when
// the session has none yet.
void TZuzoderuzidForm::LueIstunnonAsetukset() {
  if (!FKoulu) return;
  const QByteArray s = FKoulu->ZuzoderuzidMenuRuntime();
  LueAsetusLohko(s.isEmpty() ? FKoulu->ZuzoderuzidMenuStr() : s);
}

// Undoes the override of AsetteleKannalle. Does nothing without a register or when nothing is put
// aside, so it can be called twice without harm. The rules are held back meanwhile, and the window
// is not refreshed here.
void TZuzoderuzidForm::PalautaPerheet() {
  if (!FKanta || !FOhitettu) return;
  FOhitaTapahtumat = true;
  chkOpiskelijat->SetChecked(FOppChecked);
  chkOpettajat->SetChecked(FOptChecked);
  chkHuoneet->SetChecked(FHneChecked);
  chkHenkilot->SetChecked(FHloChecked);
  chkMuut->SetChecked(FMuuChecked);
  // From the student register the course choice was never overridden, so what is on the screen is
  // the user's own and must not be replaced by the older value.
  if (KannanNimi() != QLatin1String("opphenk")) {
    chkKurssit->SetChecked(FKurChecked);
    (FKurSiirtoMode == 1 ? SiirHaetut : FKurSiirtoMode == 2 ? SiirOpsi : SiirValitut)->SetChecked(true);
  }
  FOhitaTapahtumat = false;
  FOhitettu = false;
}

// Keeps the choices for the session only. AsetusLohko restores the user's families and they are
// not overridden again here, so for a window opened from a register this belongs after the run has
// read the boxes.
void TZuzoderuzidForm::SaveAsetukset() {
  if (!FKoulu) return;
  FKoulu->SetZuzoderuzidMenuRuntime(AsetusLohko());
}

bool TZuzoderuzidForm::TallennaAsetukset() {
  if (!FKoulu) return false;
  if (Kysy(LocText(8181, QStringLiteral("Haluatko tallentaa ikkunan tämänhetkiset asetukset?")),
           LocText(36, QStringLiteral("Tallennetaanko?")), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  const QByteArray lohko = AsetusLohko();
  bool ok = true;
  // An unchanged block is not sent and counts as saved. No connection counts as a failure, the
  // same as a refusal by the server.
  if (lohko != FKoulu->ZuzoderuzidMenuStr()) {
    TVakriKoulutManagerClient* talk = VakriTalk();
    ok = talk && talk->ChangeMenuAsetukset(FKoulu, lohko, 14);
    if (ok) {
      VakriUpdateNow();
      AsetteleKannalle();
    } else {
      // The choices still hold for this session; the user must know that
      // the next session will not have them.
      Kysy(LocText(3764, QStringLiteral("Asetuksia ei voitu tallentaa.")), Otsikko235(), MB_OK | MB_ICONWARNING);
    }
  }
  FKoulu->SetZuzoderuzidMenuRuntime(lohko);
  // Also after a refusal or when nothing was sent: started from a register
  // window, the run must use that register's families, not the restored
  // ones.
  if (FKanta && !FOhitettu) AsetteleKannalle();
  return ok;
}

void TZuzoderuzidForm::LueTallennetutAsetukset() {
  if (!FKoulu) return;
  LueAsetusLohko(FKoulu->ZuzoderuzidMenuStr());
  // Clears the mark so that AsetteleKannalle puts the choices just read aside, in place of the
  // ones from before.
  FOhitettu = false;
  AsetteleKannalle();
}

void TZuzoderuzidForm::PaivitaValikko() {
  MenuAsetuksetRead->SetEnabled(FKoulu && !FKoulu->ZuzoderuzidMenuStr().isEmpty());
  TVakriUser* u = VakriUser();
  MenuAsetuksetSave->SetEnabled(u && u->Sallittu(1));
}

void TZuzoderuzidForm::SiirraClick() {
  // Runs before the window closes, with this window as its parent. No result is read from it, so
  // the dialog ends with mrOk when it returns.
  VakriPalvelut().KopioVarmuuskopioTarkistus(1, this);
  SetModalResult(mrOk);
}

// ---------------------------------------------------------------------------
// The run

namespace {

void Ilmoita(const QString& Teksti, const QString& Otsikko, unsigned Ikoni) {
  Application->MessageBox(Teksti, Otsikko, MB_OK | Ikoni);
}

// A failure the server reports instead of remarks.
bool VirheVastaus(const QString& Vastaus) {
  // The whole answer must be "error", in any case, or it must begin with "#ERROR" in capitals. A
  // remark line such as "error1;x;y" is neither, so it goes on to the list of remarks.
  const QString v = Vastaus.trimmed();
  return v.compare(QLatin1String("error"), Qt::CaseInsensitive) == 0 || v.startsWith(QLatin1String("#ERROR"));
}

}  // namespace

// Fetches all families in turn into the form's buffer and passes on to sending. The wait cursor
// lives inside the try block, so it is gone before the interruption message or the summary
// appears. Only EAbort is caught; other exceptions go to the caller.
bool ZuzoderuzidAjo(TZuzoderuzidForm& Form, bool Rekisterista) {
  try {
    TCursorScope kursori;
    Form.Alusta();
    Form.HaeOppilaat();
    Form.HaeOpettajat();
    Form.HaeHuoneet(QString());
    Form.HaeHenkilokunta();
    Form.HaeValinnat();
    Form.HaeKalusto(QString());
    // The small registers can be transferred only when the window was opened from a register.
    if (Rekisterista) Form.HaeMuutRekisterit();
  } catch (const EAbort&) {
    // The search layer has told why; the run ends as interrupted.
    Ilmoita(LocText(9668, QStringLiteral("Tiedonsiirto keskeytetty")), Otsikko235(), MB_ICONWARNING);
    return false;
  }
  return ZuzoderuzidLahetys(Form, Rekisterista);
}

// Returns true only when the server took the data. A cancelled summary, a missing connection or
// school and an error answer all end in the interrupted message; an error answer is shown first by
// itself.
bool ZuzoderuzidLahetys(TZuzoderuzidForm& Form, bool Rekisterista) {
  QString vastaus;
  bool lahetetty = false;
  if (Form.Yhteenveto()) {
    TVakriKoulutManagerClient* talk = VakriTalk();
    TVakriKoulu* koulu = Form.Koulu();
    if (talk && koulu) {
      {
        // The cursor is limited to the call, so the messages that follow appear with the normal
        // one.
        TCursorScope kursori;
        vastaus = talk->SaveZuzoderuzidCsv(koulu->KouluId(), 0, 0, Form.CsvBuf()->TextBuffer(),
                                           Form.UpdateHloTunnisteet(), Form.UpdateResTunnisteet(),
                                           Form.UpdateKurLyhJaKoodi(), false, Form.UpdateVainVanhat(),
                                           Form.UpdateOppLuokat(), Form.SiirraKurssiTyypit(), Form.OhitaLkAsteet(),
                                           Form.MuutRekisteritSiirto());
      }
      lahetetty = !VirheVastaus(vastaus);
      if (!lahetetty) Ilmoita(vastaus.trimmed(), Otsikko235(), MB_ICONERROR);
    }
  }
  if (lahetetty) {
    NaytaSiirtoHuomautukset(vastaus);
    Ilmoita(LocText(4746, QStringLiteral("Tiedonsiirto suoritettu")),
            Rekisterista ? LocText(8365, QStringLiteral("Tiedonsiirto Vakriin")) : Otsikko235(),
            MB_ICONINFORMATION);
  } else {
    Ilmoita(LocText(9668, QStringLiteral("Tiedonsiirto keskeytetty")), Otsikko235(), MB_ICONWARNING);
  }
  return lahetetty;
}

void TiedonsiirtoZuvuzur(TForm* Omistaja, TKanta* Kanta, const QString& Kortit, const QString& HakuArk,
                            int32_t Koulu, int32_t OppLaji) {
  // A transfer needs a school that is logged in to; without one the user is told so and no window
  // is made.
  TVakriKoulutManagerClient* talk = VakriTalk();
  TVakriKoulu* koulu = talk ? talk->ActiveKoulu() : nullptr;
  if (!koulu) {
    Application->MessageBox(
        LocText(8363,
                QStringLiteral("Tiedonsiirtoa ei voi tehdä ilman, että Vakrin työjärjestykseen on ensin kirjauduttu.")),
        LocText(8364, QStringLiteral("Kirjaudu ensin Vakriin")), MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The form is destroyed when this function ends, which is after the run, because the run still
  // reads the options from its controls.
  auto f = std::make_unique<TZuzoderuzidForm>(Omistaja);
  f->SetTag(7);
  f->SetKoulu(koulu);
  // The register and the card searches have to be in place before ShowModal, as DoShow lays the
  // window out by them.
  f->SetKanta(Kanta);
  f->SetValitutHaku(Kortit);
  f->SetHaetutHaku(HakuArk);
  f->SetOppKouluHaku(Koulu);
  f->SetOppLajiHaku(OppLaji);
  CenterForm(f.get(), Omistaja);
  if (f->ShowModal() != mrOk) return;
  ZuzoderuzidAjo(*f, true);
}

// Splits the answer into remarks, one per line in the form code;Selkar side;Vakri side. Lines
// without exactly three parts, such as an empty last line, are skipped.
std::vector<TSiirtoHuomautus> SiirtoHuomautukset(const QString& Vastaus) {
  std::vector<TSiirtoHuomautus> rivit;
  const QString lkAste = LocText(124, QStringLiteral("Luokka-aste"));
  // The server leaves a mark for the word for class level, which is filled in with the user's
  // language: "#lkaste# 7" becomes "Luokka-aste 7" in Finnish. The parameter is a copy because
  // replace changes the string itself.
  auto puoli = [&lkAste](QString S) { return S.replace(QStringLiteral("#lkaste#"), lkAste); };
  static const std::array<std::pair<const char*, std::pair<int, const char*>>, 9> syyt{{
      {"error1", {8359, "Selkarin opiskelija löytyi jo Vakrista väärän tyyppisenä"}},
      {"error2", {8360, "Selkarin opettaja löytyi jo Vakrista väärän tyyppisenä"}},
      {"error3", {8361, "Selkarin opetustila löytyi jo Vakrista väärän tyyppisenä"}},
      {"error4", {8362, "Selkarin resurssi löytyi jo Vakrista väärän tyyppisenä"}},
      {"error5", {9972, "Selkarin henkilö löytyi jo Vakrista väärän tyyppisenä"}},
      {"warning1", {9664, "Selkarin opiskelija löytyi Vakrista eri korttinumerolla"}},
      {"warning2", {9665, "Selkarin luokka löytyi Vakrista eri luokka-asteella"}},
      {"warning3", {9666, "Selkarin luokka löytyi Vakrista eri koulun nimellä"}},
      {"warning4", {9973, "Selkarin henkilön tyyppi vaihdettiin Vakrissa: Muu resurssi -> Henkilökunta"}},
  }};
  // Both kinds of line end are accepted, as CR LF is first reduced to LF.
  const QStringList rivilista = QString(Vastaus).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
  for (const QString& rivi : rivilista) {
    const auto osat = SplitQuoted(rivi, false, u';', u'"', false);
    if (!osat || osat->Count() != 3) continue;
    TSiirtoHuomautus h;
    const QString koodi = osat->Strings(0);
    // The code itself stands as the reason until a text is found, so an unknown code is still
    // shown to the user.
    h.Syy = koodi;
    for (const auto& s : syyt)
      if (koodi == QLatin1String(s.first)) h.Syy = LocText(s.second.first, QString::fromUtf8(s.second.second));
    h.Selkar = puoli(osat->Strings(1));
    h.Vakri = puoli(osat->Strings(2));
    // Decided from the code and not from the text: "error3" is an error, "warning1" is not.
    h.Virhe = koodi.contains(QLatin1String("error"));
    rivit.push_back(h);
  }
  return rivit;
}

void NaytaSiirtoHuomautukset(const QString& Vastaus) {
  // An empty answer or a plain "ok" has no remarks, so no list is opened.
  if (Vastaus.isEmpty() || Vastaus == QLatin1String("ok")) return;
  TMessageList l;
  l.SetOrientation(moLandscape);
  l.SetMainHeader(LocText(9667, QStringLiteral("Virheitä / huomioitavaa tiedonsiirrossa Vakriin")));
  // The three headings and the three values of a row below must be in the same order: Selkar,
  // Vakri, reason.
  l.SetMkiHeaders(PackText16(LocText(8357, QStringLiteral("Tieto Selkarissa"))) +
                  PackText16(LocText(8358, QStringLiteral("Tieto Vakrissa"))) +
                  PackText16(LocText(2474, QStringLiteral("Syy"))));
  int rivi = 0;
  for (const TSiirtoHuomautus& h : SiirtoHuomautukset(Vastaus)) {
    l.MkiError(PackText16(h.Selkar) + PackText16(h.Vakri) + PackText16(h.Syy));
    // Rows are counted from 0, and warnings count too: with a warning first and an error second,
    // row 1 is highlighted.
    if (h.Virhe) l.AddHighLightRow(rivi);
    ++rivi;
  }
  l.Nayta();
}
