// The import wizard's window, its step machine and the steps up to the
// field mapping: the source and its type, the settings, the service query
// and the incoming fields with their targets.
#include "registry/transfers/CliToSelkar.h"

#include <QFile>
#include <QFileInfo>

#include "Utils/Locale.h"
#include "Utils/QuorFileUtils.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/SiirtoListBox.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLookup.h"
#include "platform/CheckLst.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "registry/search/hakuform.h"
#include "registry/transfers/ToSelkar.h"
#include "registry/transfers/VRKMuutosaineistoSiirto.h"
#include "registry/transfers/XmlLoader.h"
#include "session/SkCliTalk.h"

namespace {

// The position and width arrive in design pixels and are scaled here, so call sites pass unscaled
// numbers. The height is fixed at 25. The caption stays unset because FormShow fills in the texts.
TButton* ToNappi(TToSelkarForm* F, TWinControl* Parent, const QString& Nimi, int X, int Y, int W) {
  auto* b = new TButton(F);
  b->SetName(Nimi);
  b->SetParent(Parent);
  b->SetBounds(ScaleByDpi(X), ScaleByDpi(Y), ScaleByDpi(W), ScaleByDpi(25));
  return b;
}

TCheckBox* ToRuutu(TToSelkarForm* F, TWinControl* Parent, const QString& Nimi, int X, int Y, int W) {
  auto* c = new TCheckBox(F);
  c->SetName(Nimi);
  c->SetParent(Parent);
  c->SetBounds(ScaleByDpi(X), ScaleByDpi(Y), ScaleByDpi(W), ScaleByDpi(17));
  return c;
}

TLabel* ToTeksti(TToSelkarForm* F, TWinControl* Parent, const QString& Nimi, int X, int Y, int W) {
  auto* l = new TLabel(F);
  l->SetName(Nimi);
  l->SetParent(Parent);
  l->SetBounds(ScaleByDpi(X), ScaleByDpi(Y), ScaleByDpi(W), ScaleByDpi(15));
  return l;
}

// Gives nullptr while the client has no register list. TaytaLoaderList skips such a register, and
// AlustaAsetukset then ends up without a loader and reports it.
TKanta* ToRekisteri(const QString& Nimi) {
  TClientKannat* kannat = ClientKannat();
  return kannat ? kannat->FindRekByName(Nimi) : nullptr;
}

// Falls back to language 1 when no locale is loaded, so the language condition built in
// TaytaLoaderList has a number in either case.
int32_t ToKieli() { return GlobalLocale() ? GlobalLocale()->LangId() : 1; }

// The other transfer types are numbered by register and card in TaytaLoaderList, and code tests
// those numbers by range. This one stands outside that scheme, so each such range test needs its
// own comparison with it.
constexpr int32_t kOmaTiedosto = TToSelkarSiirto::kOmaSiirtotiedosto;

// The option bits in the order of the settings step's check boxes.
constexpr TSiirtoOptio kOptiot[] = {soU2L, soArkisto, soCaseSens, soMonirivit, soUusina};

}  // namespace

// ---------------------------------------------------------------------------
// Building

TToSelkarForm::TToSelkarForm(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("ToSelkarForm"));
  SetBorderStyle(bsSizeable);
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetClientSize(ScaleByDpi(484), ScaleByDpi(511));
  // The design size is the smallest that shows every step whole.
  Constraints().SetMinWidth(Width());
  Constraints().SetMinHeight(Height());
  SetKeyPreview(true);

  ToSelkarFrame = new TGroupBox(this);
  ToSelkarFrame->SetName(QStringLiteral("ToSelkarFrame"));
  ToSelkarFrame->SetParent(this);
  ToSelkarFrame->SetBounds(ScaleByDpi(8), ScaleByDpi(4), ScaleByDpi(468), ScaleByDpi(456));
  ToSelkarFrame->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});

  // A memo dressed as a label: read-only, without a border or tab stop and in the window's own
  // colour, so a longer instruction can wrap over several lines.
  Ohje = new TMemo(this);
  Ohje->SetName(QStringLiteral("Ohje"));
  Ohje->SetParent(ToSelkarFrame);
  Ohje->SetReadOnly(true);
  Ohje->SetBorderStyle(bsNone);
  Ohje->SetColor(clBtnFace);
  Ohje->SetTabStop(false);
  Ohje->SetAlignment(taCenter);
  Ohje->SetWordWrap(true);
  Ohje->SetBounds(ScaleByDpi(8), ScaleByDpi(18), ScaleByDpi(452), ScaleByDpi(46));
  Ohje->SetAnchors(TAnchors{akLeft, akTop, akRight});

  // Lists and panels that should take up extra height use kaikki. Controls with something below
  // them use ylaLeveys, which stretches the width alone and keeps them from growing over their
  // neighbours.
  const TAnchors kaikki{akLeft, akTop, akRight, akBottom};
  const TAnchors ylaLeveys{akLeft, akTop, akRight};

  // Step 0: the file and the transfer type.
  SiirtoTiedosto = new TEdit(this);
  SiirtoTiedosto->SetName(QStringLiteral("SiirtoTiedosto"));
  SiirtoTiedosto->SetParent(ToSelkarFrame);
  SiirtoTiedosto->SetBounds(ScaleByDpi(8), ScaleByDpi(72), ScaleByDpi(364), ScaleByDpi(21));
  SiirtoTiedosto->SetAnchors(ylaLeveys);
  Selaa = ToNappi(this, ToSelkarFrame, QStringLiteral("Selaa"), 380, 70, 80);
  Selaa->SetAnchors(TAnchors{akTop, akRight});
  Selaa->OnClick = [this](TObject* S) { SelaaClick(S); };
  LoaderLabel = ToTeksti(this, ToSelkarFrame, QStringLiteral("LoaderLabel"), 8, 102, 300);
  // Pairs a number with each shown text. The number identifies the transfer type in the rest of
  // the wizard, while the text matters when a caller preselects a type by name.
  LoaderList = new TNumListBox(this);
  LoaderList->SetName(QStringLiteral("LoaderList"));
  LoaderList->SetParent(ToSelkarFrame);
  LoaderList->SetBounds(ScaleByDpi(8), ScaleByDpi(120), ScaleByDpi(452), ScaleByDpi(326));
  LoaderList->SetAnchors(kaikki);
  LoaderList->OnClick = [this](TObject* S) { LoaderListClick(S); };

  // Step 1: the character set and the options.
  MSarjaFrame = new TRadioGroup(this);
  MSarjaFrame->SetName(QStringLiteral("MSarjaFrame"));
  MSarjaFrame->SetParent(ToSelkarFrame);
  MSarjaFrame->SetBounds(ScaleByDpi(8), ScaleByDpi(72), ScaleByDpi(452), ScaleByDpi(104));
  MSarjaFrame->SetAnchors(ylaLeveys);
  IsotPieniksi = ToRuutu(this, ToSelkarFrame, QStringLiteral("IsotPieniksi"), 8, 188, 452);
  HuomioiArkisto = ToRuutu(this, ToSelkarFrame, QStringLiteral("HuomioiArkisto"), 8, 210, 452);
  CaseSensitiveChk = ToRuutu(this, ToSelkarFrame, QStringLiteral("CaseSensitiveChk"), 8, 232, 452);
  SailytaVanhatChk = ToRuutu(this, ToSelkarFrame, QStringLiteral("SailytaVanhatChk"), 8, 254, 452);
  KaikkiUutenaChk = ToRuutu(this, ToSelkarFrame, QStringLiteral("KaikkiUutenaChk"), 8, 276, 452);
  KaikkiUutenaChk->OnClick = [this](TObject* S) { KaikkiUutenaChkClick(S); };

  // Step 2: the service's login and query.
  KirjautumisTunnusPanel = new TPanel(this);
  KirjautumisTunnusPanel->SetName(QStringLiteral("KirjautumisTunnusPanel"));
  KirjautumisTunnusPanel->SetParent(ToSelkarFrame);
  KirjautumisTunnusPanel->SetBevelOuter(bvNone);
  KirjautumisTunnusPanel->SetCaption(QString());
  KirjautumisTunnusPanel->SetBounds(ScaleByDpi(8), ScaleByDpi(66), ScaleByDpi(452), ScaleByDpi(56));
  KirjautumisTunnusPanel->SetAnchors(ylaLeveys);
  KirjautumisTunnusPanel->OnResize = [this](TObject* S) { KirjautumisTunnusPanelResize(S); };
  KirjauduBtn = ToNappi(this, KirjautumisTunnusPanel, QStringLiteral("KirjauduBtn"), 364, 22, 80);
  KirjauduBtn->SetAnchors(TAnchors{akTop, akRight});
  KirjauduBtn->OnClick = [this](TObject* S) { KirjauduBtnClick(S); };
  KirjautumisParamsPanel = new TPanel(this);
  KirjautumisParamsPanel->SetName(QStringLiteral("KirjautumisParamsPanel"));
  KirjautumisParamsPanel->SetParent(ToSelkarFrame);
  KirjautumisParamsPanel->SetBevelOuter(bvNone);
  KirjautumisParamsPanel->SetCaption(QString());
  KirjautumisParamsPanel->SetBounds(ScaleByDpi(8), ScaleByDpi(122), ScaleByDpi(452), ScaleByDpi(326));
  KirjautumisParamsPanel->SetAnchors(kaikki);
  KirjautumisParamsPanel->OnResize = [this](TObject* S) { KirjautumisParamsPanelResize(S); };
  HaeRESTJSONBtn = ToNappi(this, KirjautumisParamsPanel, QStringLiteral("HaeRESTJSONBtn"), 8, 292, 100);
  HaeRESTJSONBtn->SetAnchors(TAnchors{akLeft, akBottom});
  HaeRESTJSONBtn->OnClick = [this](TObject* S) { HaeRESTJSONBtnClick(S); };
  TallennaTiedostoonBtn = ToNappi(this, KirjautumisParamsPanel, QStringLiteral("TallennaTiedostoonBtn"), 116, 292, 100);
  TallennaTiedostoonBtn->SetAnchors(TAnchors{akLeft, akBottom});
  TallennaTiedostoonBtn->OnClick = [this](TObject* S) { TallennaTiedostoonBtnClick(S); };

  // Step 3: the incoming fields.
  Kentat = new TCheckListBox(this);
  Kentat->SetName(QStringLiteral("Kentat"));
  Kentat->SetParent(ToSelkarFrame);
  // Owner drawing lets KentatDrawItem show two columns, the incoming field and its target, in one
  // row.
  Kentat->SetStyle(lbOwnerDrawFixed);
  Kentat->SetBounds(ScaleByDpi(8), ScaleByDpi(72), ScaleByDpi(452), ScaleByDpi(342));
  Kentat->SetAnchors(kaikki);
  Kentat->OnDrawItem = [this](TWinControl*, int Index, const TRect& Rect, TOwnerDrawState) {
    KentatDrawItem(Index, Rect);
  };
  // The three handlers work as a sequence: the mouse press clears FCheckClicked, a click on the
  // box sets it, and KentatClick reads it to tell a click on the box from a click on the row's
  // text.
  Kentat->OnClickCheck = [this](TObject* S) { KentatClickCheck(S); };
  Kentat->OnMouseDown = [this](TObject* S, TMouseButton, TShiftState, int, int) { KentatMouseDown(S); };
  Kentat->OnClick = [this](TObject* S) { KentatClick(S); };
  ValKaikkiBtn = ToNappi(this, ToSelkarFrame, QStringLiteral("ValKaikkiBtn"), 8, 420, 120);
  ValKaikkiBtn->SetAnchors(TAnchors{akLeft, akBottom});
  ValKaikkiBtn->OnClick = [this](TObject* S) { ValKaikkiBtnClick(S); };

  // Step 4: the identification field.
  TunnistusLista = new TNumListBox(this);
  TunnistusLista->SetName(QStringLiteral("TunnistusLista"));
  TunnistusLista->SetParent(ToSelkarFrame);
  TunnistusLista->SetBounds(ScaleByDpi(8), ScaleByDpi(72), ScaleByDpi(452), ScaleByDpi(374));
  TunnistusLista->SetAnchors(kaikki);
  TunnistusLista->OnClick = [this](TObject* S) { TunnistusListaClick(S); };

  // Step 5: the data with the existing cards.
  SiirtoLista = new TSiirtoListBox(this);
  SiirtoLista->SetName(QStringLiteral("SiirtoLista"));
  SiirtoLista->SetParent(ToSelkarFrame);
  SiirtoLista->SetBounds(ScaleByDpi(8), ScaleByDpi(72), ScaleByDpi(452), ScaleByDpi(374));
  SiirtoLista->SetAnchors(kaikki);
  SiirtoLista->SetMultiSelect(true);
  SiirtoLista->OnDelete = [this](TObject* S) { SiirtoListaDelete(S); };

  // Step 6: the unknown values.
  RemapLista = new TSiirtoListBox(this);
  RemapLista->SetName(QStringLiteral("RemapLista"));
  RemapLista->SetParent(ToSelkarFrame);
  // The list ends at 72 + 340 = 412, which leaves the strip below it free for the new value's
  // label at 424.
  RemapLista->SetBounds(ScaleByDpi(8), ScaleByDpi(72), ScaleByDpi(452), ScaleByDpi(340));
  RemapLista->SetAnchors(kaikki);
  RemapLista->Lista()->OnClick = [this](TObject* S) { RemapListaClick(S); };
  UusiLabel = ToTeksti(this, ToSelkarFrame, QStringLiteral("UusiLabel"), 8, 424, 80);
  UusiLabel->SetAnchors(TAnchors{akLeft, akBottom});

  // Step 7: the summary.
  TulosMemo = new TMemo(this);
  TulosMemo->SetName(QStringLiteral("TulosMemo"));
  TulosMemo->SetParent(ToSelkarFrame);
  TulosMemo->SetReadOnly(true);
  TulosMemo->SetBounds(ScaleByDpi(8), ScaleByDpi(72), ScaleByDpi(452), ScaleByDpi(374));
  TulosMemo->SetAnchors(kaikki);

  // The qualification search, shown only by the curriculum import.
  TutkintoAsetuksetPanel = new TPanel(this);
  TutkintoAsetuksetPanel->SetName(QStringLiteral("TutkintoAsetuksetPanel"));
  TutkintoAsetuksetPanel->SetParent(ToSelkarFrame);
  TutkintoAsetuksetPanel->SetBevelOuter(bvNone);
  TutkintoAsetuksetPanel->SetCaption(QString());
  TutkintoAsetuksetPanel->SetBounds(ScaleByDpi(8), ScaleByDpi(72), ScaleByDpi(452), ScaleByDpi(374));
  TutkintoAsetuksetPanel->SetVisible(false);
  MyosPoistuneetTutkinnotChk =
      ToRuutu(this, TutkintoAsetuksetPanel, QStringLiteral("MyosPoistuneetTutkinnotChk"), 0, 0, 440);
  HaeTutkinnotFrame = new TGroupBox(this);
  HaeTutkinnotFrame->SetName(QStringLiteral("HaeTutkinnotFrame"));
  HaeTutkinnotFrame->SetParent(TutkintoAsetuksetPanel);
  HaeTutkinnotFrame->SetBounds(0, ScaleByDpi(24), ScaleByDpi(452), ScaleByDpi(340));
  // The three radio buttons share one parent and therefore exclude one another. They also share
  // one handler, which works out from the whole group what is enabled.
  auto radio = [this](const QString& Nimi, int Y) {
    auto* r = new TRadioButton(this);
    r->SetName(Nimi);
    r->SetParent(HaeTutkinnotFrame);
    r->SetBounds(ScaleByDpi(8), ScaleByDpi(Y), ScaleByDpi(430), ScaleByDpi(17));
    r->OnClick = [this](TObject* S) { HaeTutkinnotRadioClick(S); };
    return r;
  };
  HaeKaikkiTutkinnotRadio = radio(QStringLiteral("HaeKaikkiTutkinnotRadio"), 18);
  HaeKoulutustyypinTutkinnotRadio = radio(QStringLiteral("HaeKoulutustyypinTutkinnotRadio"), 40);
  HaeKoulutustyypinTutkinnotLst = new TListBox(this);
  HaeKoulutustyypinTutkinnotLst->SetName(QStringLiteral("HaeKoulutustyypinTutkinnotLst"));
  HaeKoulutustyypinTutkinnotLst->SetParent(HaeTutkinnotFrame);
  HaeKoulutustyypinTutkinnotLst->SetMultiSelect(true);
  HaeKoulutustyypinTutkinnotLst->SetBounds(ScaleByDpi(24), ScaleByDpi(60), ScaleByDpi(414), ScaleByDpi(200));
  // Selecting rows decides whether Next is allowed, so the list reports to the same handler as the
  // radio buttons.
  HaeKoulutustyypinTutkinnotLst->OnClick = [this](TObject* S) { HaeTutkinnotRadioClick(S); };
  HaeDiaarinumeronTutkinnotRadio = radio(QStringLiteral("HaeDiaarinumeronTutkinnotRadio"), 268);
  HaeDiaarinumeronTutkinnotEdit = new TEdit(this);
  HaeDiaarinumeronTutkinnotEdit->SetName(QStringLiteral("HaeDiaarinumeronTutkinnotEdit"));
  HaeDiaarinumeronTutkinnotEdit->SetParent(HaeTutkinnotFrame);
  HaeDiaarinumeronTutkinnotEdit->SetBounds(ScaleByDpi(24), ScaleByDpi(290), ScaleByDpi(414), ScaleByDpi(21));
  // Both leaving the field and releasing a key re-evaluate Next, so it follows the text while the
  // user is still typing.
  HaeDiaarinumeronTutkinnotEdit->OnExit = [this](TObject* S) { HaeTutkinnotRadioClick(S); };
  HaeDiaarinumeronTutkinnotEdit->OnKeyUp = [this](TObject* S, TVirtualKey& Key, TShiftState Shift) {
    HaeDiaarinumeronTutkinnotEditKeyUp(S, Key, Shift);
  };

  // The buttons and the show filters under the frame.
  Seuraava = ToNappi(this, this, QStringLiteral("Seuraava"), 320, 476, 75);
  Seuraava->SetAnchors(TAnchors{akRight, akBottom});
  Seuraava->OnClick = [this](TObject* S) { SeuraavaEdellinenClick(S); };
  EdellinenBtn = ToNappi(this, this, QStringLiteral("EdellinenBtn"), 240, 476, 75);
  EdellinenBtn->SetAnchors(TAnchors{akRight, akBottom});
  EdellinenBtn->OnClick = [this](TObject* S) { SeuraavaEdellinenClick(S); };
  Hylkaa = ToNappi(this, this, QStringLiteral("Hylkaa"), 401, 476, 75);
  Hylkaa->SetAnchors(TAnchors{akRight, akBottom});
  Hylkaa->OnClick = [this](TObject* S) { HylkaaClick(S); };
  // Makes Esc act as this button, so it goes through the same confirmation in HylkaaClick.
  Hylkaa->SetCancel(true);
  FNaytaLbl = ToTeksti(this, this, QStringLiteral("FNaytaLbl"), 8, 466, 76);
  FUudetChk = ToRuutu(this, this, QStringLiteral("FUudetChk"), 84, 464, 116);
  FMuuttuvatChk = ToRuutu(this, this, QStringLiteral("FMuuttuvatChk"), 84, 479, 116);
  FUseatChk = ToRuutu(this, this, QStringLiteral("FUseatChk"), 84, 494, 116);
  FUudetLbl = ToTeksti(this, this, QStringLiteral("FUudetLbl"), 202, 465, 34);
  FMuuttuvatLbl = ToTeksti(this, this, QStringLiteral("FMuuttuvatLbl"), 202, 480, 34);
  FUseatLbl = ToTeksti(this, this, QStringLiteral("FUseatLbl"), 202, 495, 34);
  // The element type is spelled out because the list mixes labels and check boxes, from which the
  // compiler can't deduce a common pointer type. The next loop holds check boxes alone and needs
  // no such help.
  for (TControl* c : std::initializer_list<TControl*>{FNaytaLbl, FUudetChk, FMuuttuvatChk, FUseatChk, FUudetLbl,
                                                      FMuuttuvatLbl, FUseatLbl})
    c->SetAnchors(TAnchors{akLeft, akBottom});
  for (TCheckBox* c : {FUudetChk, FMuuttuvatChk, FUseatChk}) {
    // The tick is set before the handler is attached, so this first change doesn't reach
    // NaytaMouseUp while the window is still being built.
    c->SetChecked(true);
    // Also the keyboard's toggle refilters.
    c->OnClick = [this](TObject* S) { NaytaMouseUp(S); };
  }

  OpenDialog = new TOpenDialog(this);
  EtsiPopupMenu = new TPopupMenu(this);
  EtsiPopupMenu->OnPopup = [this](TObject* S) { EtsiPopupMenuPopup(S); };
  EtsiMenu = new TMenuItem(this);
  EtsiMenu->SetShortCut(TextToShortCut(QStringLiteral("Ctrl+F")));
  EtsiMenu->OnClick = [this](TObject* S) { EtsiMenuClick(S); };
  EtsiPopupMenu->Items()->Add(EtsiMenu);
  EtsiSeuraavaMenu = new TMenuItem(this);
  EtsiSeuraavaMenu->SetShortCut(TextToShortCut(QStringLiteral("Ctrl+N")));
  EtsiSeuraavaMenu->OnClick = [this](TObject* S) { EtsiSeuraavaMenuClick(S); };
  EtsiPopupMenu->Items()->Add(EtsiSeuraavaMenu);

  // Every step's controls start hidden; showing a step shows its own.
  for (TControl* c : std::initializer_list<TControl*>{
           SiirtoTiedosto, Selaa, LoaderLabel, LoaderList, MSarjaFrame, IsotPieniksi, HuomioiArkisto,
           CaseSensitiveChk, SailytaVanhatChk, KaikkiUutenaChk, KirjautumisTunnusPanel, KirjautumisParamsPanel,
           Kentat, ValKaikkiBtn, TunnistusLista, SiirtoLista, UusiLabel, RemapLista, TulosMemo, FNaytaLbl,
           FUudetChk, FMuuttuvatChk, FUseatChk, FUudetLbl, FMuuttuvatLbl, FUseatLbl})
    c->SetVisible(false);
  // Stays at the end of the constructor: the handler is already attached, and if the change fires
  // it, it uses the list, the edit field and Seuraava, which must exist by then.
  HaeKaikkiTutkinnotRadio->SetChecked(true);
}

// The body runs before the members and the TForm base are destroyed, so the transfer is released
// while the window's controls are still there.
TToSelkarForm::~TToSelkarForm() {
  // The cards point at the transfer's targets, the lists at neither.
  FSiirto.reset();
}

// The preset type and file must be set before ShowModal, because showing the window runs
// TaytaLoaderList, which reads them. Maaritys has to equal a list text exactly, and it has no
// effect when Tiedosto is empty. The result is read from the form before the form is destroyed;
// without a Kanta it is 0 and no window opens.
int32_t AvaaToSelkarForm(TKanta* Kanta, TCustomForm* Keskelle, const QString& Tiedosto, const QString& Maaritys) {
  if (!Kanta) return 0;
  auto f = std::make_unique<TToSelkarForm>(nullptr);
  f->SetKanta(Kanta);
  f->SetExternalLoader(Maaritys);
  f->SetExternalFile(Tiedosto);
  CenterForm(f.get(), Keskelle);
  f->ShowModal();
  return f->AinoaMuuttunut;
}

// Without a preset file the first step opens with an empty path and the transfer from another
// Selkar chosen.
int32_t AvaaToSelkarForm(TKanta* Kanta, TCustomForm* Keskelle) {
  if (!Kanta) return 0;
  auto f = std::make_unique<TToSelkarForm>(nullptr);
  f->SetKanta(Kanta);
  CenterForm(f.get(), Keskelle);
  f->ShowModal();
  return f->AinoaMuuttunut;
}

// ---------------------------------------------------------------------------
// Opening, closing, the step machine

void TToSelkarForm::DoShow() {
  // The texts and the first step are put in place before the base class does its own work for
  // showing.
  FormShow();
  TForm::DoShow();
}

// Runs at each showing, so it has to restore what an earlier run changed, such as the caption of
// Hylkaa, which the last step turns into "Sulje". Aloita comes last because it shows step 0 and
// relies on the step limits set just before it.
void TToSelkarForm::FormShow() {
  FSuljettu = false;
  SetCaption(LocText(5414, QStringLiteral("Tiedonsiirto Selkariin")));
  Seuraava->SetCaption(LocText(4449, QStringLiteral("Seuraava")));
  EdellinenBtn->SetCaption(LocText(90, QStringLiteral("Edellinen")));
  Hylkaa->SetCaption(LocText(5, QStringLiteral("Hylkää")));
  Selaa->SetCaption(LocText(4447, QStringLiteral("Selaa")));
  LoaderLabel->SetCaption(LocText(4446, QStringLiteral("Tiedonsiirron tyyppi")));
  UusiLabel->SetCaption(LocText(4443, QStringLiteral("Uusi tieto:")));
  ValKaikkiBtn->SetCaption(LocText(23, QStringLiteral("Valitse kaikki")));
  FNaytaLbl->SetCaption(LocText(4440, QStringLiteral("Näytä/siirrä:")));
  KirjauduBtn->SetCaption(LocText(9808, QStringLiteral("Kirjaudu")));
  HaeRESTJSONBtn->SetCaption(LocText(447, QStringLiteral("Hae tiedot")));
  TallennaTiedostoonBtn->SetCaption(LocText(4902, QStringLiteral("Tiedostoon")));
  FUudetChk->SetCaption(LocText(4439, QStringLiteral("Uusia:")));
  FMuuttuvatChk->SetCaption(LocText(4438, QStringLiteral("Muuttuvia:")));
  FUseatChk->SetCaption(LocText(4437, QStringLiteral("Muuttaa useita:")));
  EtsiMenu->SetCaption(LocText(37, QStringLiteral("Etsi")) + QStringLiteral("..."));
  EtsiSeuraavaMenu->SetCaption(LocText(63, QStringLiteral("Etsi seuraava")));
  HaeTutkinnotFrame->SetCaption(LocText(31570, QStringLiteral("Haettavat tutkinnot")));
  HaeKaikkiTutkinnotRadio->SetCaption(LocText(31571, QStringLiteral("Hae kaikki tutkinnot")));
  HaeKoulutustyypinTutkinnotRadio->SetCaption(
      LocText(31572, QStringLiteral("Hae tutkinnot koulutustyypin mukaan")));
  HaeDiaarinumeronTutkinnotRadio->SetCaption(
      LocText(31573, QStringLiteral("Hae tutkinnot määräyksen diaarinumerolla")));
  HaeDiaarinumeronTutkinnotEdit->SetHint(LocText(
      31575, QStringLiteral("Voit hakea useamman tutkinon kerralla erottelemalla diaarinumerot pilkulla")));
  MyosPoistuneetTutkinnotChk->SetCaption(LocText(31574, QStringLiteral("Hae myös poistuneet tutkinnot")));
  MSarjaFrame->SetCaption(LocText(4482, QStringLiteral("Merkkisarja")));
  IsotPieniksi->SetCaption(LocText(4448, QStringLiteral("Muuta SUURAAKKOSET pieniksi")));
  HuomioiArkisto->SetCaption(LocText(4442, QStringLiteral("Huomioi myös arkistossa olevat kortit")));
  CaseSensitiveChk->SetCaption(LocText(6912, QStringLiteral("Huomioi erilaiset kirjoitusasut")));
  SailytaVanhatChk->SetCaption(LocText(8008, QStringLiteral("Säilytä monirivisten kenttien vanhat tiedot")));
  KaikkiUutenaChk->SetCaption(LocText(8007, QStringLiteral("Tuo kaikki uutena")));
  FUudetLbl->SetCaption(QString());
  FMuuttuvatLbl->SetCaption(QString());
  FUseatLbl->SetCaption(QString());
  // Called directly so that the enabled states match the radio buttons even if the user hasn't
  // touched them. The handler ignores its sender, so nullptr will do.
  HaeTutkinnotRadioClick(nullptr);
  // Emptied first, or a second showing would double the choices. The order is a contract:
  // TarkistaVaihe and AlustaAsetukset translate positions 0 to 3 into ANSI, OEM, 7-bit and UTF-8,
  // so a new choice must be added in all three places.
  MSarjaFrame->Items()->Clear();
  MSarjaFrame->Items()->Add(LocText(4481, QStringLiteral("Ansi (Windows/Linux)")));
  MSarjaFrame->Items()->Add(LocText(4480, QStringLiteral("Ms-dos")));
  MSarjaFrame->Items()->Add(LocText(4479, QStringLiteral("Unix (7-bittinen)")));
  MSarjaFrame->Items()->Add(QStringLiteral("UTF-8"));
  MSarjaFrame->SetItemIndex(0);
  FFirstVaihe = 0;
  FLastVaihe = 8;
  FSearchIndex = 0;
  FSearchText.clear();
  Aloita();
}

// Releases the run's transfer and search window and drops the pointer to the value being remapped.
// For a window that isn't modal, Sulje gets here at once, so code that continues after Sulje must
// test FSiirto again before using it.
void TToSelkarForm::DoClose(TCloseAction& Action) {
  TForm::DoClose(Action);
  FSiirto.reset();
  FHakuRuutu.reset();
  FRemapattava = nullptr;
}

void TToSelkarForm::Resize() {
  TForm::Resize();
  // KentatDrawItem splits each row at the middle of its width, so a new width moves the column
  // border and the rows need repainting. The test covers a resize that arrives before the
  // constructor has made the list.
  if (Kentat) Kentat->Invalidate();
}

// For a modal window this just sets the result, and the running handler continues until the modal
// loop ends. Otherwise Close runs immediately. Callers have to cope with both.
void TToSelkarForm::Sulje() {
  FSuljettu = true;
  if (Modal())
    SetModalResult(mrCancel);
  else
    Close();
}

void TToSelkarForm::Aloita() {
  FFirstVaihe = 0;
  FVaihe = 0;
  NaytaVaihe(true);
}

// Works on the step in FVaihe and is used in pairs: hide with the old number, change FVaihe, then
// show with the new one. The first switch toggles the step's controls and the second fills them
// when shown. Changing FVaihe without hiding first would leave the old step's controls on screen.
void TToSelkarForm::NaytaVaihe(bool Nayta) {
  // The last step tells that the transfer was done: a save that failed
  // keeps the summary, from which it may be tried again.
  if (Nayta && FVaihe == 8 && !Tallenna()) FVaihe = 7;
  const bool rest = RestLoader() != nullptr;
  switch (FVaihe) {
    case 0:
      for (TControl* c : std::initializer_list<TControl*>{SiirtoTiedosto, Selaa, LoaderLabel, LoaderList})
        c->SetVisible(Nayta);
      break;
    case 1:
      for (TControl* c : std::initializer_list<TControl*>{MSarjaFrame, IsotPieniksi, HuomioiArkisto,
                                                          CaseSensitiveChk, SailytaVanhatChk, KaikkiUutenaChk})
        c->SetVisible(Nayta);
      break;
    case 2:
      // The login shows just for a service loader that asks for one, while the query panel below
      // belongs to the step in either case.
      KirjautumisTunnusPanel->SetVisible(Nayta && rest && KirjautuminenTarvitaan());
      KirjautumisParamsPanel->SetVisible(Nayta);
      // Next is switched off on entering the query step. Hiding the step switches it on again, so
      // going back doesn't leave step 1 with a dead button.
      Seuraava->SetEnabled(!Nayta);
      break;
    case 3:
      Kentat->SetVisible(Nayta);
      ValKaikkiBtn->SetVisible(Nayta);
      break;
    case 4:
      TunnistusLista->SetVisible(Nayta);
      break;
    case 5:
      for (TControl* c : std::initializer_list<TControl*>{SiirtoLista, FNaytaLbl, FUudetChk, FMuuttuvatChk,
                                                          FUseatChk, FUudetLbl, FMuuttuvatLbl, FUseatLbl})
        c->SetVisible(Nayta);
      break;
    case 6:
      UusiLabel->SetVisible(Nayta);
      RemapLista->SetVisible(Nayta);
      if (Nayta) {
        LuoRemapBox(2);
      } else {
        // The box is made anew at each entry to the step, so it is deleted when the step is
        // hidden. Clearing both pointers keeps later code from reaching the deleted box or the
        // value it was editing; deleting a null pointer does nothing.
        delete FRemapLinkBox;
        FRemapLinkBox = nullptr;
        FRemapattava = nullptr;
      }
      break;
    case 7:
      TulosMemo->SetVisible(Nayta);
      // The same button saves from here, so its caption changes with the step. Hiding the step
      // puts the ordinary caption back when the user returns to an earlier one.
      Seuraava->SetCaption(Nayta ? LocText(1, QStringLiteral("Tallenna")) : LocText(4449, QStringLiteral("Seuraava")));
      break;
    case 8:
      // Reached after Tallenna has succeeded. Next disappears, Back is hidden by the range test at
      // the end, and the remaining button closes the window.
      if (Nayta) {
        Hylkaa->SetCaption(LocText(4, QStringLiteral("Sulje")));
        Seuraava->SetVisible(false);
      }
      break;
    default:
      break;
  }
  if (Nayta) {
    NaytaVaiheenOhje(QString(), QString());
    // Steps 6 and 8 have no entry: the first switch sets up step 6 with LuoRemapBox, and the work
    // of step 8 is the save at the top. A setup method may itself change the step, as AlustaKentat
    // does when reading fails.
    switch (FVaihe) {
      case 0:
        TaytaLoaderList();
        break;
      case 1:
        AlustaAsetukset();
        break;
      case 2:
        AlustaPalvelu();
        break;
      case 3:
        AlustaKentat();
        break;
      case 4:
        AlustaTunnistus();
        break;
      case 5:
        AlustaTiedot();
        break;
      case 7:
        NaytaYhteenveto();
        break;
      default:
        break;
    }
  }
  // Evaluated last, from the current FVaihe, because the setup above may have moved to another
  // step. With limits 0 and 8, Back shows in steps 1 to 7 and is hidden in step 0 and after the
  // save.
  EdellinenBtn->SetVisible(FFirstVaihe < FVaihe && FVaihe < FLastVaihe);
}

// A sender other than Seuraava means backwards; AlustaKentat uses this by passing EdellinenBtn to
// step back itself. The check comes first, since it may refuse the move and it also stores the
// step's choices, which VaihdaVaihe then reads to decide what to skip.
void TToSelkarForm::SeuraavaEdellinenClick(TObject* Sender) {
  const bool eteen = Sender == Seuraava;
  if (!TarkistaVaihe(eteen)) return;
  NaytaVaihe(false);
  VaihdaVaihe(eteen ? 1 : -1);
  NaytaVaihe(true);
}

// Moves one step in the given direction, 1 or -1, and passes over steps that have nothing to ask.
// The direction is applied again for a skipped step, so the same rule works both ways.
void TToSelkarForm::VaihdaVaihe(int32_t Suunta) {
  FVaihe += Suunta;
  // The service query is needed just when a service loader has no file to read. With a file
  // chosen, Next from 1 goes by way of 2 to 3, and Back from 3 goes by way of 2 to 1.
  if (FVaihe == 2 && FSiirto && (!FSiirto->Tiedosto().isEmpty() || !RestLoader())) {
    FVaihe += Suunta;
    return;
  }
  // When everything is brought in as new, no identification field is asked. The step's setup and
  // check still run unseen, so that the transfer gets its identification setting and the filters
  // are reset going forward. The controls are then hidden and the move goes on: 3 to 5, or 5 to 3.
  if (FVaihe == 4 && FSiirto && FSiirto->Optiot().Sisaltaa(soUusina)) {
    AlustaTunnistus();
    // The result can be ignored: with soUusina set, a missing identification field isn't an error,
    // and the call is made for what it stores.
    TarkistaVaihe(Suunta > 0);
    NaytaVaihe(false);
    VaihdaVaihe(Suunta);
    return;
  }
  // The remapping step appears just when the check of step 5 left unknown values in the list;
  // otherwise 5 leads to 7. Leaving step 6 clears those lines, so Back from 7 lands on 5.
  if (FVaihe == 6 && RemapLista->UniqLineCount() == 0) FVaihe += Suunta;
}

void TToSelkarForm::HylkaaClick(TObject*) {
  // After the save there is nothing left to interrupt, so the window closes without a question.
  if (FVaihe == 8) {
    Sulje();
    return;
  }
  // OptionRequest gives a negative number when the user declines, and zero or more counts as
  // consent. The other yes/no questions of the wizard are read the same way.
  if (OptionRequest(LocText(4478, QStringLiteral("Haluatko keskeyttää tiedonsiirron?")),
                    LocText(4477, QStringLiteral("Haluatko varmasti lopettaa?")), nullptr, 0, rqYesNo, false,
                    IDI_QUESTION, this) >= 0)
    Sulje();
}

// Does two jobs: it refuses a move forward when something is missing, and it copies the step's
// choices into the transfer. The copying in steps 1 and 4 happens in both directions, so going
// back doesn't lose a choice. False keeps the wizard where it is.
bool TToSelkarForm::TarkistaVaihe(bool Eteenpain) {
  switch (FVaihe) {
    case 0: {
      if (Eteenpain) {
        // Nothing chosen (a preselection that matched no item): no loader
        // could be made for the next steps.
        if (FTyyppiValittava && LoaderList->ItemIndex() < 0) {
          OptionRequest(LocText(4397, QStringLiteral("Et ole valinnut tiedonsiirron tyyppiä")),
                        LocText(4396, QStringLiteral("Valitse tiedonsiirron tyyppi")), nullptr, 0, rqOk, false,
                        IDI_ASTERISK, this);
          return false;
        }
        // A file that exists but can't be opened arrives as an exception, unlike a missing one,
        // which TarkistaTiedosto reports itself. Both keep the user on this step.
        try {
          if (!TarkistaTiedosto()) return false;
        } catch (const TQuorFileException&) {
          TiedostoEiAuennut();
          return false;
        }
      }
      const int32_t nro = LoaderList->ItemIndex() >= 0 ? LoaderList->GetNum(LoaderList->ItemIndex()) : 0;
      // A different type or file makes everything read from the old one invalid, so the transfer
      // and the lists of the later steps are emptied together. When neither has changed, the
      // fields and their targets are kept and AlustaKentat doesn't read them again.
      if (FSiirto && (nro != FSiirto->LoaderNum() || SiirtoTiedosto->Text() != FSiirto->Tiedosto())) {
        FSiirto->Clear();
        RemapLista->ClearLines();
        SiirtoLista->ClearLines();
        TunnistusLista->Clear();
        Kentat->Clear();
        // The service step's fields hold the cleared loader's login and
        // query: the next loader fills new ones.
        delete FParamHaut;
        FParamHaut = nullptr;
        delete FParamNimet;
        FParamNimet = nullptr;
        delete FSalasanaEdit;
        FSalasanaEdit = nullptr;
        delete FTunnusEdit;
        FTunnusEdit = nullptr;
      }
      return true;
    }
    case 1: {
      TToSelkarSiirto::TSiirtoOptiot o;
      // The order must follow kOptiot, since the two arrays are joined by index: position 0 pairs
      // IsotPieniksi with soU2L, position 4 pairs KaikkiUutenaChk with soUusina. A box that is
      // ticked but disabled still adds its option.
      const TCheckBox* ruudut[] = {IsotPieniksi, HuomioiArkisto, CaseSensitiveChk, SailytaVanhatChk, KaikkiUutenaChk};
      for (size_t i = 0; i < std::size(kOptiot); ++i)
        if (ruudut[i]->Checked()) o.Lisaa(kOptiot[i]);
      if (FSiirto) {
        FSiirto->SetOptiot(o);
        if (TCustomLoader* l = FSiirto->Loader()) {
          // The reverse of the switch in AlustaAsetukset. The default branch takes both position 0
          // and no selection as ANSI.
          switch (MSarjaFrame->ItemIndex()) {
            case 1:
              l->SetCharSet(csOEM);
              break;
            case 2:
              l->SetCharSet(cs7bit);
              break;
            case 3:
              l->SetCharSet(csUtf);
              break;
            default:
              l->SetCharSet(csAnsi);
              break;
          }
        }
      }
      return true;
    }
    case 3:
      if (Eteenpain) {
        bool valittu = false;
        // Stops at the first ticked row, since one field is enough to go on.
        for (int i = 0; i < Kentat->Count() && !valittu; ++i) valittu = Kentat->Checked(i);
        if (!valittu) {
          OptionRequest(LocText(4471, QStringLiteral("Et ole valinnut vastaanotettavia kenttiä.")),
                        LocText(4487, QStringLiteral("Virhe tiedonsiirrossa")), nullptr, 0, rqOk, false,
                        IDI_ASTERISK, this);
          return false;
        }
      }
      return true;
    case 4:
      // Stored before the check below, which reads it back from the transfer, and stored also when
      // going back.
      if (FSiirto) FSiirto->SetTunnistusKentta(TunnistusKentta());
      if (Eteenpain) {
        // The filters start fully open each time the data step is entered going forward, so a
        // filter left off on an earlier visit can't hide rows unnoticed.
        for (TCheckBox* c : {FUudetChk, FMuuttuvatChk, FUseatChk}) c->SetChecked(true);
        if (FSiirto && !FSiirto->TunnistusKentta() && !FSiirto->Optiot().Sisaltaa(soUusina)) {
          OptionRequest(LocText(4466, QStringLiteral("Et ole valinnut tunnistuskenttää.")),
                        LocText(4487, QStringLiteral("Virhe tiedonsiirrossa")), nullptr, 0, rqOk, false,
                        IDI_ASTERISK, this);
          return false;
        }
      }
      return true;
    case 5:
      if (!Eteenpain) return true;
      // Counts the rows in the list as it stands, and an empty list stops the move here.
      if (SiirtoLista->LineCount() == 0) {
        OptionRequest(LocText(4463, QStringLiteral("Luettelosta ei löydy siirrettävää tietoa.")),
                      LocText(4487, QStringLiteral("Virhe tiedonsiirrossa")), nullptr, 0, rqOk, false, IDI_ASTERISK,
                      this);
        return false;
      }
      // Asked just when rows that change several cards are included. The number is read back from
      // the label's caption, and a caption that isn't a number, such as the empty one set by
      // FormShow, counts as 0.
      if (FUseatChk->Checked() && FUseatChk->Enabled()) {
        bool ok = false;
        int32_t useita = FUseatLbl->Caption().toInt(&ok);
        if (!ok) useita = 0;
        if (OptionRequest(Format(LocText(4445, QStringLiteral("%d luettelossa olevaa tietoa tallentuu useamman "
                                                              "rekisterikortin päälle!")),
                                 {useita}),
                          LocText(4444, QStringLiteral("Saako siirto muuttaa useita kortteja?")), nullptr, 0, rqYesNo,
                          false, IDI_QUESTION, this) < 0)
          return false;
      }
      // Comes after the questions, and its result decides whether the step may be left.
      // VaihdaVaihe looks at RemapLista straight afterwards to see whether step 6 is needed.
      return HaeTuntemattomat();
    case 6:
      // Cleared when leaving in either direction: the list, the transfer's unknown values and the
      // pointer to the one being edited belong together and must go at the same time.
      RemapLista->ClearLines();
      if (FSiirto) FSiirto->ClearTuntemattomat();
      FRemapattava = nullptr;
      return true;
    case 7:
      if (!Eteenpain) return true;
      // Consent alone; nothing is written here. The save runs when NaytaVaihe shows step 8, and if
      // it fails the wizard returns to this step.
      return OptionRequest(LocText(4460, QStringLiteral("Haluatko varmasti tallentaa siirrettävät tiedot Selkarin "
                                                        "tietokantaan?")),
                           LocText(4459, QStringLiteral("Haluatko varmasti siirtää?")), nullptr, 0, rqYesNo, false,
                           IDI_QUESTION, this) >= 0;
    default:
      return true;
  }
}

// Shows its own message and gives false for a missing or unsuitable file, but throws when an
// existing file can't be opened, so the caller needs the try block around it.
bool TToSelkarForm::TarkistaTiedosto() {
  const int i = LoaderList->ItemIndex();
  const int32_t nro = i >= 0 ? LoaderList->GetNum(i) : 0;
  const QString tiedosto = SiirtoTiedosto->Text();
  // Numbers above 2000 are the service types from the third search of TaytaLoaderList, which can
  // fetch their data without a file. If a path is given even for them, it has to point to an
  // existing file like the others.
  if (nro > 2000 && nro != kOmaTiedosto && tiedosto.isEmpty()) return true;
  if (tiedosto.isEmpty() || !QFileInfo(tiedosto).isFile()) {
    OptionRequest(LocText(4488, QStringLiteral("Siirtotiedostoa ei löydy.")),
                  LocText(4487, QStringLiteral("Virhe tiedonsiirrossa")), nullptr, 0, rqOk, false, IDI_WARNING, this);
    return false;
  }
  if (nro == kOmaTiedosto) {
    QFile f(tiedosto);
    if (!f.open(QIODevice::ReadOnly)) throw TQuorFileException(QStringLiteral("Cannot open file %1").arg(tiedosto));
    // The limit of 64 KB keeps a big file without line breaks from being read whole just to look
    // at its first line.
    QByteArray eka = f.readLine(64 * 1024);
    while (eka.endsWith('\n') || eka.endsWith('\r')) eka.chop(1);
    // The marker is plain ASCII letters, so reading the line as ANSI finds it also in a UTF-8
    // file.
    if (!RawToStrCharSet(eka, csAnsi).contains(QStringLiteral("OHJELMA "))) {
      OptionRequest(LocText(4486, QStringLiteral("Siirtotiedosto ei ole Selkarten välinen siirtotiedosto.")),
                    LocText(4485, QStringLiteral("Tiedosto ei täsmää siirtotapaan")), nullptr, 0, rqOk, false,
                    IDI_WARNING, this);
      return false;
    }
    // This type's character set is fixed to UTF-8 in AlustaAsetukset, which also sets the enabled
    // state again for the type finally chosen.
    MSarjaFrame->SetEnabled(false);
  }
  return true;
}

// ---------------------------------------------------------------------------
// Step 0: the transfer type

void TToSelkarForm::TaytaLoaderList() {
  // The types are searched from the server once, and coming back to this step reuses the list. The
  // selection below is still made at each visit.
  if (LoaderList->Count() == 0) {
    LoaderList->AddItem(LocText(4483, QStringLiteral("Tiedonsiirto toisesta Selkarista")), kOmaTiedosto);
    const QString r = FKanta ? FKanta->Nimi() : QString();
    QString perus;
    // Builds the search for types that suit this register: K3 is either empty or names it. The
    // applicants' register also accepts the types made for OppHenk. The values go into one arg
    // call, which doesn't look for placeholders inside text it has just inserted.
    if (r.compare(QLatin1String("hakijat"), Qt::CaseInsensitive) == 0)
      perus = QStringLiteral("K1=%1 AND K2<>\"\" AND (K3=\"\" OR K3=\"%2\" OR K3=\"%3\") AND K10<>\"\" AND "
                             "(N10<>4 OR K53=\"\")")
                  .arg(QStringLiteral("%B0%"), r, QStringLiteral("OppHenk"));
    else
      perus = QStringLiteral("K1=%1 AND K2<>\"\" AND (K3=\"\" OR K3=\"%2\") AND K10<>\"\" AND (N10<>4 OR K53=\"\")")
                  .arg(QStringLiteral("%B0%"), r);
    // OwnLoaders is gone through twice on purpose: the second pass takes the ordinary types and
    // the third the service types, which get a number range of their own.
    const char* rekisterit[] = {"Loaders", "OwnLoaders", "OwnLoaders"};
    TVuDerovuTalk* talk = SelkarTalk();
    TSelkarKentat* kentat = SelkarKentat();
    // Without a server connection the loop is skipped and the list offers just the transfer from
    // another Selkar.
    for (int i = 0; i < 3 && talk; ++i) {
      TKanta* k = ToRekisteri(QString::fromLatin1(rekisterit[i]));
      if (!k) continue;
      QString haku = perus;
      // The language condition is added just for a register whose field 4 exists and has type 2 or
      // 12. Cards with N4 = 0 pass in each language, others in their own.
      if (TKenttaMaaritys* kieli = kentat ? kentat->Kentta(k, 4) : nullptr;
          kieli && (kieli->Tyyppi() == 2 || kieli->Tyyppi() == 12))
        haku = QStringLiteral("%1 AND (N4=0 OR N4=%2)").arg(haku).arg(ToKieli());
      // Turns the condition around for the third pass. It finds the text literally, so both
      // versions of the search above must keep this part character for character; if they differ,
      // the replace silently does nothing.
      if (i == 2) haku.replace(QStringLiteral("(N10<>4 OR K53=\"\")"), QStringLiteral("(N10=4 AND K53<>\"\")"));
      TPikaHakuOsumat osumat;
      talk->HaeHaku(k->Nimi(), haku, QStringLiteral("K2"), osumat);
      // Packs the pass and the card number into one: card 7 becomes 7 from Loaders, 1007 from
      // OwnLoaders and 2007 as a service type. AlustaAsetukset unpacks it with % 1000, so the
      // scheme holds for card numbers from 1 to 999.
      for (const TPikaHakuOsuma& o : osumat) LoaderList->AddItem(o.Nimi, i * 1000 + o.Numero);
    }
  }
  if (!FExternalFile.isEmpty()) {
    SiirtoTiedosto->SetText(FExternalFile);
    // Cleared first so that a name matching no item leaves nothing chosen instead of an earlier
    // selection. If several items have the same text, the last one is chosen.
    LoaderList->SetItemIndex(-1);
    for (int i = 0; i < LoaderList->Count(); ++i)
      if (LoaderList->Items()->Get(i) == FExternalLoader) LoaderList->SetItemIndex(i);
  } else if (FSiirto) {
    // Back from a later step: the path and type come from the transfer, so TarkistaVaihe sees no
    // change unless the user makes one.
    SiirtoTiedosto->SetText(FSiirto->Tiedosto());
    LoaderList->SetItemIndex(LoaderList->FindIndex(FSiirto->LoaderNum()));
  } else {
    SiirtoTiedosto->SetText(QString());
    LoaderList->SetItemIndex(LoaderList->FindIndex(kOmaTiedosto));
  }
  // Called directly so that Browse matches the selection just made in code.
  LoaderListClick(nullptr);
  // This is what the opening functions return, so closing the window without a save gives 0.
  AinoaMuuttunut = 0;
}

void TToSelkarForm::LoaderListClick(TObject*) {
  const int i = LoaderList->ItemIndex();
  const int32_t nro = i >= 0 ? LoaderList->GetNum(i) : 0;
  // Service types, such as 2007, don't need a file and so have no use for browsing, while 7 and
  // 1007 do. With nothing chosen the number is 0 and browsing stays possible.
  Selaa->SetEnabled(nro < 2000 || nro == kOmaTiedosto);
}

void TToSelkarForm::SelaaClick(TObject*) {
  if (OpenDialog->Execute()) SiirtoTiedosto->SetText(OpenDialog->FileName());
}

// ---------------------------------------------------------------------------
// Step 1: settings

void TToSelkarForm::AlustaAsetukset() {
  // Made at the first visit and kept when the user comes back, so the settings and field targets
  // already chosen survive.
  if (!FSiirto) {
    FSiirto = std::make_unique<TToSelkarSiirto>();
    FSiirto->SetKanta(FKanta);
  }
  FSiirto->SetIkkuna(this);
  const int i = LoaderList->ItemIndex();
  const int32_t nro = i >= 0 ? LoaderList->GetNum(i) : 0;
  // With nothing chosen the number is 0, and a loader the transfer may already have is left as it
  // is.
  if (nro > 0) {
    FSiirto->SetLoaderNum(nro);
    if (nro == kOmaTiedosto) {
      if (!FSiirto->Loader()) FSiirto->SetLoader(std::make_unique<TCustomLoader>());
      FSiirto->Loader()->SetCharSet(csUtf);
    } else {
      // Undoes the numbering of TaytaLoaderList: 7 is card 7 of loaders, while 1007 and 2007 are
      // both card 7 of ownloaders.
      TKanta* rek = ToRekisteri(nro <= 1000 ? QStringLiteral("loaders") : QStringLiteral("ownloaders"));
      std::unique_ptr<TRekKortti> kortti = rek ? rek->RekKorttiCreate() : nullptr;
      // A loader that already exists is kept, along with what it has been given since. A new one
      // is built just when the card can be read, and link 10 of the card chooses its class.
      if (kortti && kortti->Read(nro % 1000) && !FSiirto->Loader()) {
        std::unique_ptr<TCustomLoader> l;
        switch (kortti->GetLink(10)) {
          case 1:
            l = std::make_unique<TVakioLoader>();
            break;
          case 2:
            l = std::make_unique<TErotinLoader>();
            break;
          case 3:
            l = std::make_unique<TXmlLoader>();
            break;
          case 4:
            l = LuoRestLoader();
            break;
          default:
            break;
        }
        if (l) {
          // The loader is initialised from its card before the transfer takes ownership of it. An
          // unknown link value leaves l empty, and the missing loader is reported below.
          l->Init(kortti.get());
          FSiirto->SetLoader(std::move(l));
        }
      }
      // A missing register, an unreadable card and an unknown loader kind all end up here. The
      // later steps can't do anything without a loader, so the wizard closes.
      if (!FSiirto->Loader()) {
        OptionRequest(LocText(9820, QStringLiteral("Tietojen avaaminen epäonnistui")),
                      LocText(9885, QStringLiteral("Ongelma tiedonsiirrossa")), nullptr, 0, rqOk, false, IDI_ERROR,
                      this);
        Sulje();
        // Closed at once when not modal: nothing is left to set up.
        if (!FSiirto) return;
      }
    }
  }
  // This stored path is what TarkistaVaihe compares with the edit field to notice a change, and
  // what VaihdaVaihe tests to decide on the service step.
  FSiirto->SetTiedosto(SiirtoTiedosto->Text());
  TCheckBox* ruudut[] = {IsotPieniksi, HuomioiArkisto, CaseSensitiveChk, SailytaVanhatChk, KaikkiUutenaChk};
  // Fills the boxes from the transfer through the same index pairing that TarkistaVaihe uses to
  // read them, so the two arrays must stay in the same order.
  for (size_t k = 0; k < std::size(kOptiot); ++k) ruudut[k]->SetChecked(FSiirto->Optiot().Sisaltaa(kOptiot[k]));
  KaikkiUutenaChkClick(nullptr);
  if (TCustomLoader* l = FSiirto->Loader()) {
    TToSelkarSiirto* s = FSiirto.get();
    // The callback holds the transfer and not the window. The transfer owns the loader, so the
    // pointer is valid for as long as the loader can call it in that arrangement.
    l->SetOnError([s](TObject* Sender) { s->LoaderVirhe(Sender); });
    // Shows the loader's own character set as the starting choice; TarkistaVaihe writes the user's
    // choice back with the opposite mapping.
    switch (l->CharSet()) {
      case csOEM:
        MSarjaFrame->SetItemIndex(1);
        break;
      case cs7bit:
        MSarjaFrame->SetItemIndex(2);
        break;
      case csUtf:
        MSarjaFrame->SetItemIndex(3);
        break;
      default:
        MSarjaFrame->SetItemIndex(0);
        break;
    }
    // The choice is open for ordinary text files. The wizard's own transfer file has a fixed
    // character set, and XML and service loaders don't take it from the user.
    MSarjaFrame->SetEnabled(nro != kOmaTiedosto && !dynamic_cast<TXmlLoader*>(l) && !RestLoader());
  }
  // Focusing a control that is hidden or disabled is an error in this kind of window library,
  // hence the question first.
  if (Seuraava->CanFocus()) Seuraava->SetFocus();
}

// Bringing everything in as new makes the choices about existing cards pointless, so their boxes
// are disabled. Their ticks are kept and come back into use when this box is cleared.
void TToSelkarForm::KaikkiUutenaChkClick(TObject*) {
  const bool uusina = KaikkiUutenaChk->Checked();
  for (TCheckBox* c : {HuomioiArkisto, CaseSensitiveChk, SailytaVanhatChk}) c->SetEnabled(!uusina);
}

// ---------------------------------------------------------------------------
// Step 3: incoming fields

void TToSelkarForm::AlustaKentat() {
  // The window may already have been closed by the step before, which drops the transfer.
  if (!FSiirto) return;
  // The definitions are read once per source. On a return to the step the count isn't zero, so the
  // list isn't refilled and the user's ticks remain.
  if (FSiirto->GetKenttaLkm() == 0) {
    try {
      FSiirto->LueMaaritykset();
    } catch (const TQuorFileException&) {
      TiedostoEiAuennut();
      // Steps back from inside the showing of this step. The nested call hides this step and shows
      // step 1 or 2; the outer NaytaVaihe then just sets Back according to the new number. Nothing
      // below may run after it, hence the return.
      SeuraavaEdellinenClick(EdellinenBtn);
      return;
    } catch (const Exception& e) {
      // A source the loader refuses (an XML document with a type
      // declaration): told here, and the step before is shown again.
      SiirtoVirhe(e);
      SeuraavaEdellinenClick(EdellinenBtn);
      return;
    }
    TaytaKentat();
  }
  // Tested again after reading: a source that was read without errors but gave no fields has
  // nothing to transfer, and the wizard closes.
  if (FSiirto->GetKenttaLkm() == 0) {
    OptionRequest(EiSiirrettavaaTeksti(), LocText(4467, QStringLiteral("Ei siirrettävää")), nullptr, 0, rqOk, false,
                  IDI_WARNING, this);
    Sulje();
  }
}

QString TToSelkarForm::EiSiirrettavaaTeksti() const {
  // The population register transfer is recognised by its class, because there the field list
  // depends on the data and the general text about missing definitions would mislead. A null
  // transfer gives the general text.
  if (dynamic_cast<TToSelkarFromVrkSiirto*>(FSiirto.get()))
    return LocText(8940, QStringLiteral("Tiedonsiirron tuloksena ei tallennettavia tietoja."));
  return LocText(4441, QStringLiteral("Tiedonsiirtoon ei ole määritelty siirrettäviä kenttiä."));
}

void TToSelkarForm::TaytaKentat() {
  Kentat->Clear();
  if (!FSiirto || !FSiirto->SiirtoKentat()) return;
  // Rows are added in the transfer's order, because drawing and clicking use the row number
  // directly as an index into SiirtoKentat. Sorting the list would join rows to the wrong fields.
  // A field starts ticked just when it is selected and has a target.
  for (const auto& k : *FSiirto->SiirtoKentat()) {
    const int i = Kentat->Items()->Add(k->Nimi());
    Kentat->SetChecked(i, k->Selected() && k->Kohde());
  }
}

void TToSelkarForm::KentatDrawItem(int Index, const TRect& Rect) {
  TCanvas* c = Kentat->Canvas();
  // A repaint can come when the transfer has been dropped or its fields are not in step with the
  // rows, so the index is checked against the fields and such a row is left undrawn.
  if (!c || !FSiirto || !FSiirto->SiirtoKentat() || Index < 0 ||
      Index >= static_cast<int>(FSiirto->SiirtoKentat()->size()))
    return;
  const TToKentta& k = *(*FSiirto->SiirtoKentat())[static_cast<size_t>(Index)];
  // The row is halved and each text is clipped to its own side. For a row from 0 to 440 the middle
  // is 220: the name ends at 215, the arrow starts at 216 and the target at 226.
  const int m = (Rect.Left + Rect.Right) / 2;
  c->FillRect(Rect);
  c->TextRect(TRect(Rect.Left, Rect.Top, m - 5, Rect.Bottom), Rect.Left + 1, Rect.Top + 1, k.Nimi());
  c->TextOut(m - 4, Rect.Top + 1, QStringLiteral("->"));
  // The target is shown just for a ticked field, so a change of tick has to be followed by a
  // repaint of the row.
  if (Kentat->Checked(Index))
    c->TextRect(TRect(m + 5, Rect.Top, Rect.Right, Rect.Bottom), m + 6, Rect.Top + 1, k.MaaritysNimi());
}

void TToSelkarForm::KentatClickCheck(TObject*) { FCheckClicked = true; }

void TToSelkarForm::KentatMouseDown(TObject*) { FCheckClicked = false; }

void TToSelkarForm::KentatClick(TObject*) {
  const int i = Kentat->ItemIndex();
  if (i < 0 || !Kentat->ItemEnabled(i) || !FSiirto || !FSiirto->SiirtoKentat() ||
      i >= static_cast<int>(FSiirto->SiirtoKentat()->size()))
    return;
  TToKentta* k = (*FSiirto->SiirtoKentat())[static_cast<size_t>(i)].get();
  // The box itself was clicked and the field has a target: the list has already changed the tick,
  // so a repaint is enough. Without a target the click goes on to ask for one.
  if (FCheckClicked && k->Kohde()) {
    FCheckClicked = false;
    Kentat->Invalidate();
    return;
  }
  FCheckClicked = false;
  // A click on the text of an unticked field that has a target just takes the field along. A
  // second click, now on a ticked row, opens the window for changing the target.
  if (!Kentat->Checked(i) && k->Kohde()) {
    Kentat->SetChecked(i, true);
    Kentat->Invalidate();
    return;
  }
  // Made when first needed and reused for the following fields until the wizard closes; therefore
  // everything that depends on the field is set again below.
  if (!FHakuRuutu) FHakuRuutu = std::make_unique<THakuRuutu>(nullptr);
  THakuRuutu* r = FHakuRuutu.get();
  r->SetKanta(FKanta);
  // One target field: no row choices under the multi-row fields.
  r->SetMultiNodet(false);
  r->SetShowArkistoKentta(true);
  r->SetRuutuTyyppi(rtMuu);
  r->SetHakuRivi(k->Kohde() ? k->Kohde()->Maaritys() : QString());
  CenterForm(r, this);
  r->ShowModal();
  // The program may be shutting down when the modal window returns, and then the answer is not
  // used.
  if (Application->Terminated()) return;
  if (r->ClickedOk()) {
    const QString lauseke = r->HakuRivi();
    FSiirto->SetKenttaMaar(k, lauseke, r->HakuRiviAsText());
    // Accepting an empty expression removes the field from the transfer's selection.
    Kentat->SetChecked(i, !lauseke.isEmpty());
  } else if (!k->Kohde()) {
    // Cancelled with no target: a click on the box had already ticked the row, and a ticked field
    // without a target must not remain. A field that has a target keeps its tick.
    Kentat->SetChecked(i, false);
  }
  Kentat->Invalidate();
}

void TToSelkarForm::ValKaikkiBtnClick(TObject*) {
  if (!FSiirto || !FSiirto->SiirtoKentat()) return;
  const auto& lista = *FSiirto->SiirtoKentat();
  // Fields without a target are left unticked, and cleared if they were ticked, since a tick is
  // meant to go with a target.
  for (int i = 0; i < Kentat->Count(); ++i)
    Kentat->SetChecked(i, i < static_cast<int>(lista.size()) && lista[static_cast<size_t>(i)]->Kohde());
  Kentat->Invalidate();
}

// ---------------------------------------------------------------------------
// The qualification search

void TToSelkarForm::HaeDiaarinumeronTutkinnotEditKeyUp(TObject* Sender, TVirtualKey&, TShiftState) {
  HaeTutkinnotRadioClick(Sender);
}

// Next needs a complete choice: the search for everything is enough by itself, the number search
// needs text in its field, and the type search at least one selected row. The list and the field
// are enabled just for their own choice, so what was entered for another one stays but has no
// effect on Next.
void TToSelkarForm::HaeTutkinnotRadioClick(TObject*) {
  const bool tyyppi = HaeKoulutustyypinTutkinnotRadio->Checked();
  const bool diaari = HaeDiaarinumeronTutkinnotRadio->Checked();
  HaeKoulutustyypinTutkinnotLst->SetEnabled(tyyppi);
  HaeDiaarinumeronTutkinnotEdit->SetEnabled(diaari);
  Seuraava->SetEnabled(HaeKaikkiTutkinnotRadio->Checked() ||
                       (diaari && !HaeDiaarinumeronTutkinnotEdit->Text().isEmpty()) ||
                       (tyyppi && HaeKoulutustyypinTutkinnotLst->SelCount() > 0));
}
