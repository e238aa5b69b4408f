// The wizard window: its controls, the step machine's displays, the first
// step (the definition list, delete, import and export of ".tds"), the
// settings step and the last step.
#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "Utils/Collation.h"
#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "platform/Buttons.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/FileUtils.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "registry/search/hakuform.h"
#include "registry/transfers/FromSelkar.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// Measures are given unscaled and ScaleByDpi is applied here; the height is 25 for every button
// made this way. The form owns the button and frees it, so the pointer returned needs no delete.
TButton* Nappi(TFromSelkarForm* F, TWinControl* Parent, const QString& Nimi, int X, int Y, int W) {
  auto* b = new TButton(F);
  b->SetName(Nimi);
  b->SetParent(Parent);
  b->SetBounds(ScaleByDpi(X), ScaleByDpi(Y), ScaleByDpi(W), ScaleByDpi(25));
  return b;
}

TBitBtn* Siirtonappi(TFromSelkarForm* F, TWinControl* Parent, const QString& Nimi, const QString& Kuva, int Y) {
  auto* b = new TBitBtn(F);
  b->SetName(Nimi);
  b->SetParent(Parent);
  b->SetBounds(ScaleByDpi(366), ScaleByDpi(Y), ScaleByDpi(30), ScaleByDpi(26));
  TBitmap kuva;
  kuva.LoadFromResourceName(Kuva);
  b->SetGlyph(kuva);
  return b;
}

// A "-" caption gives a separator line; those items are created with an empty name, as nothing
// refers to them later.
TMenuItem* Valikko(TFromSelkarForm* F, TMenuItem* Alle, const QString& Nimi, const QString& Otsikko) {
  auto* m = new TMenuItem(F);
  m->SetName(Nimi);
  m->SetCaption(Otsikko);
  Alle->Add(m);
  return m;
}

}  // namespace

// ---------------------------------------------------------------------------
// Building

TFromSelkarForm::TFromSelkarForm(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("FromSelkarForm"));
  SetCaption(QStringLiteral("Tiedonsiirto Selkarista"));
  SetBorderStyle(bsSingle);
  SetBorderIcons(TBorderIcons{biSystemMenu});
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetClientSize(ScaleByDpi(480), ScaleByDpi(397));

  FromSelkarFrame = new TGroupBox(this);
  FromSelkarFrame->SetName(QStringLiteral("FromSelkarFrame"));
  FromSelkarFrame->SetCaption(QStringLiteral("Tiedonsiirron valitseminen"));
  FromSelkarFrame->SetBounds(ScaleByDpi(8), ScaleByDpi(4), ScaleByDpi(464), ScaleByDpi(352));
  FromSelkarFrame->SetParent(this);

  Ohje = new TMemo(this);
  Ohje->SetName(QStringLiteral("Ohje"));
  Ohje->SetParent(FromSelkarFrame);
  Ohje->SetReadOnly(true);
  Ohje->SetBorderStyle(bsNone);
  Ohje->SetColor(clBtnFace);
  Ohje->SetTabStop(false);
  Ohje->SetBounds(ScaleByDpi(8), ScaleByDpi(18), ScaleByDpi(448), ScaleByDpi(16));

  SaverList = new TNumListBox(this);
  SaverList->SetName(QStringLiteral("SaverList"));
  SaverList->SetParent(FromSelkarFrame);
  SaverList->SetBounds(ScaleByDpi(8), ScaleByDpi(40), ScaleByDpi(350), ScaleByDpi(304));
  SaverList->OnClick = [this](TObject* S) { SaverListClick(S); };
  // A double click on a definition opens it, as "Seuraava" does.
  SaverList->OnDblClick = [this](TObject*) {
    if (FFromSelkar && FFromSelkar->Vaihe() == TFromSiirtoVaihe::Alku && SaverList->ItemIndex() >= 0 &&
        Seuraava->Visible() && Seuraava->Enabled())
      Seuraava->Click();
  };

  // LisaaDat and LisaaTxt sit exactly where TuoTiedonsiirto and VieTiedonsiirto do. NaytaVaihe
  // shows the latter pair only at Alku and the former only at Kentat and Kortit, so a change to
  // either condition has to keep them apart.
  LisaaDat = Nappi(this, FromSelkarFrame, QStringLiteral("LisaaDat"), 366, 40, 90);
  LisaaDat->SetCaption(QStringLiteral("Lisää tietoa"));
  LisaaTxt = Nappi(this, FromSelkarFrame, QStringLiteral("LisaaTxt"), 366, 70, 90);
  LisaaTxt->SetCaption(QStringLiteral("Lisää tekstiä"));
  Poista = Nappi(this, FromSelkarFrame, QStringLiteral("Poista"), 366, 100, 90);
  Poista->SetCaption(QStringLiteral("Poista"));
  Poista->OnClick = [this](TObject* S) { PoistaClick(S); };
  MuutaBtn = Nappi(this, FromSelkarFrame, QStringLiteral("MuutaBtn"), 366, 130, 90);
  MuutaBtn->SetCaption(QStringLiteral("Muuta"));
  MuutaBtn->OnClick = [this](TObject* S) { MuutaBtnClick(S); };
  TuoTiedonsiirto = Nappi(this, FromSelkarFrame, QStringLiteral("TuoTiedonsiirto"), 366, 40, 90);
  TuoTiedonsiirto->SetCaption(QStringLiteral("Tuo määritys"));
  TuoTiedonsiirto->OnClick = [this](TObject* S) { TuoTiedonsiirtoClick(S); };
  VieTiedonsiirto = Nappi(this, FromSelkarFrame, QStringLiteral("VieTiedonsiirto"), 366, 70, 90);
  VieTiedonsiirto->SetCaption(QStringLiteral("Vie viemääritys"));
  VieTiedonsiirto->OnClick = [this](TObject* S) { VieTiedonsiirtoClick(S); };

  MoveFirstBtn = Siirtonappi(this, FromSelkarFrame, QStringLiteral("MoveFirstBtn"), QStringLiteral("NUOLIEKA"), 176);
  MovePrevBtn = Siirtonappi(this, FromSelkarFrame, QStringLiteral("MovePrevBtn"), QStringLiteral("MOVEUP"), 206);
  MoveNextBtn = Siirtonappi(this, FromSelkarFrame, QStringLiteral("MoveNextBtn"), QStringLiteral("MOVEDOWN"), 236);
  MoveLastBtn = Siirtonappi(this, FromSelkarFrame, QStringLiteral("MoveLastBtn"), QStringLiteral("NUOLIVIMPPA"), 266);

  TyyppiFrame = new TRadioGroup(this);
  TyyppiFrame->SetName(QStringLiteral("TyyppiFrame"));
  TyyppiFrame->SetCaption(QStringLiteral("Tiedonsiirron tyyppi"));
  TyyppiFrame->SetParent(FromSelkarFrame);
  TyyppiFrame->SetBounds(ScaleByDpi(8), ScaleByDpi(40), ScaleByDpi(272), ScaleByDpi(110));
  // Setting the index from code can also fire OnClick. FAsettaa is up while the form fills its own
  // controls, so that a value being shown is not taken for a choice by the user and written back.
  TyyppiFrame->OnClick = [this](TObject* S) {
    if (!FAsettaa) TyyppiFrameClick(S);
  };

  MSarjaFrame = new TRadioGroup(this);
  MSarjaFrame->SetName(QStringLiteral("MSarjaFrame"));
  MSarjaFrame->SetCaption(QStringLiteral("Merkkisarja"));
  MSarjaFrame->SetParent(FromSelkarFrame);
  MSarjaFrame->SetBounds(ScaleByDpi(288), ScaleByDpi(40), ScaleByDpi(168), ScaleByDpi(110));
  MSarjaFrame->OnClick = [this](TObject* S) {
    if (!FAsettaa) MSarjaFrameClick(S);
  };

  AsetuksetGrp = new TGroupBox(this);
  AsetuksetGrp->SetName(QStringLiteral("AsetuksetGrp"));
  AsetuksetGrp->SetCaption(QStringLiteral("Asetukset"));
  AsetuksetGrp->SetParent(FromSelkarFrame);
  AsetuksetGrp->SetBounds(ScaleByDpi(8), ScaleByDpi(156), ScaleByDpi(448), ScaleByDpi(80));

  TiedostoonChk = new TCheckBox(this);
  TiedostoonChk->SetName(QStringLiteral("TiedostoonChk"));
  TiedostoonChk->SetCaption(QStringLiteral("Tallenna tiedostoksi ilman esikatselua"));
  TiedostoonChk->SetParent(AsetuksetGrp);
  TiedostoonChk->SetBounds(ScaleByDpi(8), ScaleByDpi(16), ScaleByDpi(300), ScaleByDpi(17));
  TiedostoonChk->OnClick = [this](TObject* S) {
    if (!FAsettaa) TiedostoonChkClick(S);
  };
  TiedostoLbl = new TLabel(this);
  TiedostoLbl->SetName(QStringLiteral("TiedostoLbl"));
  TiedostoLbl->SetCaption(QStringLiteral("Tiedoston nimi"));
  TiedostoLbl->SetParent(AsetuksetGrp);
  TiedostoLbl->SetBounds(ScaleByDpi(8), ScaleByDpi(40), ScaleByDpi(96), ScaleByDpi(13));
  TiedostoEdit = new TEdit(this);
  TiedostoEdit->SetName(QStringLiteral("TiedostoEdit"));
  TiedostoEdit->SetParent(AsetuksetGrp);
  TiedostoEdit->SetBounds(ScaleByDpi(106), ScaleByDpi(36), ScaleByDpi(254), ScaleByDpi(21));
  TiedostoBtn = Nappi(this, AsetuksetGrp, QStringLiteral("TiedostoBtn"), 366, 34, 75);
  TiedostoBtn->SetCaption(QStringLiteral("Valitse"));
  TiedostoBtn->OnClick = [this](TObject* S) { TiedostoBtnClick(S); };

  Edellinen = Nappi(this, this, QStringLiteral("Edellinen"), 232, 364, 75);
  Edellinen->SetCaption(QStringLiteral("Edellinen"));
  Edellinen->OnClick = [this](TObject* S) { EdellinenClick(S); };
  Seuraava = Nappi(this, this, QStringLiteral("Seuraava"), 312, 364, 75);
  Seuraava->SetCaption(QStringLiteral("Seuraava"));
  Seuraava->SetDefault(true);
  Seuraava->OnClick = [this](TObject* S) { SeuraavaClick(S); };
  Hylkaa = Nappi(this, this, QStringLiteral("Hylkaa"), 392, 364, 80);
  Hylkaa->SetCaption(QStringLiteral("Hylkää"));
  Hylkaa->OnClick = [this](TObject* S) { HylkaaClick(S); };
  Hylkaa->SetCancel(true);

  SaveDialog = new TSaveDialog(this);
  SaveDialog->SetName(QStringLiteral("SaveDialog"));
  OpenDialog = new TOpenDialog(this);
  OpenDialog->SetName(QStringLiteral("OpenDialog"));

  PopupMnu = new TPopupMenu(this);
  PopupMnu->SetName(QStringLiteral("PopupMnu"));
  // The keywords' hints show as the menu's own item tips beside the
  // pointer: while the menu is open it holds the mouse, and the window is
  // told nothing of the item under it that a hint window of its own
  // could follow.
  PopupMnu->SetShowItemHints(true);
  TMenuItem* juuri = PopupMnu->Items();
  DelspcMnu = Valikko(this, juuri, QStringLiteral("DelspcMnu"), QStringLiteral("DELSPC"));
  SpcMnu = Valikko(this, juuri, QStringLiteral("SpcMnu"), QStringLiteral("SPCn"));
  DelbgnMnu = Valikko(this, juuri, QStringLiteral("DelbgnMnu"), QStringLiteral("DELBGNn"));
  Valikko(this, juuri, QString(), QStringLiteral("-"));
  Strip1Mnu = Valikko(this, juuri, QStringLiteral("Strip1Mnu"), QStringLiteral("STRIP1"));
  Strip2Mnu = Valikko(this, juuri, QStringLiteral("Strip2Mnu"), QStringLiteral("STRIP2"));
  Strip3Mnu = Valikko(this, juuri, QStringLiteral("Strip3Mnu"), QStringLiteral("STRIP2->"));
  Valikko(this, juuri, QString(), QStringLiteral("-"));
  DateMnu = Valikko(this, juuri, QStringLiteral("DateMnu"), QStringLiteral("Päivämäärä"));
  Date1Mnu = Valikko(this, DateMnu, QStringLiteral("Date1Mnu"), QStringLiteral("VVVV-KK-PP"));
  Date2Mnu = Valikko(this, DateMnu, QStringLiteral("Date2Mnu"), QStringLiteral("VVVVKKPP"));
  Date3Mnu = Valikko(this, DateMnu, QStringLiteral("Date3Mnu"), QStringLiteral("VVKKPP"));
  Valikko(this, juuri, QString(), QStringLiteral("-"));
  TyhjaaMnu = Valikko(this, juuri, QStringLiteral("TyhjaaMnu"), QStringLiteral("Tyhjennä"));
  // The ten commands share one handler, which gets the chosen item as its sender. DateMnu is left
  // out, as it only opens the submenu of the three date forms.
  for (TMenuItem* m : {DelspcMnu, SpcMnu, DelbgnMnu, Strip1Mnu, Strip2Mnu, Strip3Mnu, Date1Mnu, Date2Mnu, Date3Mnu,
                       TyhjaaMnu})
    m->OnClick = [this](TObject* S) { DelspcMnuClick(S); };

  FSiirtoData = std::make_unique<TSafeStringList>();
  FFromSelkar = std::make_unique<TCustomFromSiirto>();
  FFromSelkar->SetParent(this);
}

TFromSelkarForm::~TFromSelkarForm() = default;

void TFromSelkarForm::DoShow() {
  FormShow();
  TForm::DoShow();
}

// Runs at each show, so it must bear being repeated: data and captions are set anew, while the
// separator controls are made only the first time. FKanta has to be set before this, because its
// name goes into FFromSelkar and also picks the definitions listed.
void TFromSelkarForm::FormShow() {
  FSiirtoData->Clear();
  FFromSelkar->SetKantaNimi(FKanta ? FKanta->Nimi() : QString());
  FKorttiHaku.clear();
  FSelected = true;
  SetCaption(LocText(235, QStringLiteral("Tiedonsiirto Selkarista")));
  TiedostoonChk->SetCaption(LocText(4366, QStringLiteral("Tallenna tiedostoksi ilman esikatselua")));
  MSarjaFrame->SetCaption(LocText(4482, QStringLiteral("Merkkisarja")));
  {
    // The order is the value: the chosen index is stored as Merkkisarja, and TallennaEsikatselu
    // takes 3, the entry added last, as UTF-8. Entries can't be sorted or inserted in the middle
    // without changing the meaning of stored definitions.
    TStringList merkit;
    merkit.Add(LocText(4481, QStringLiteral("Ansi (Windows/Linux)")));
    merkit.Add(LocText(4480, QStringLiteral("Ms-dos")));
    merkit.Add(LocText(4479, QStringLiteral("Unix (7-bittinen)")));
    merkit.Add(QStringLiteral("UTF-8"));
    const TAsetus asettaa(FAsettaa);
    MSarjaFrame->SetItems(merkit);
  }
  TyyppiFrame->SetCaption(LocText(4685, QStringLiteral("Tiedonsiirron tyyppi")));
  {
    // The index is stored as Tyyppi and picks the saver in NaytaTiedonsiirto: 2 gives the
    // fixed-width TVakioSaver and 3 the TErotinSaver, whose settings NaytaEroAsetukset shows. The
    // order here and that switch have to agree.
    TStringList tyypit;
    tyypit.Add(LocText(4411, QStringLiteral("Selkar Q6.x")));
    tyypit.Add(LocText(4410, QStringLiteral("Selkar Q8.x")));
    tyypit.Add(LocText(4409, QStringLiteral("Vakiomittainen tekstitiedosto")));
    tyypit.Add(LocText(4408, QStringLiteral("Erotinmerkein eroteltu tekstitiedosto")));
    const TAsetus asettaa(FAsettaa);
    TyyppiFrame->SetItems(tyypit);
  }
  AsetuksetGrp->SetCaption(LocText(11, QStringLiteral("Asetukset")));
  TiedostoLbl->SetCaption(LocText(4906, QStringLiteral("Tiedoston nimi")));
  TiedostoBtn->SetCaption(LocText(227, QStringLiteral("Valitse")));
  // Each control is placed from the one before it. Unscaled, TiedostoEdit ends at 36 + 21 = 57,
  // the label starts at 61 and the separator box at 61 + 13 + 2 = 76, ending at 97. That is past
  // the group's normal height of 80, so NaytaEroAsetukset grows it to 125 when they are shown.
  if (!FEroLabel) {
    FEroLabel = new TLabel(this);
    FEroLabel->SetName(QStringLiteral("EroLabel"));
    FEroLabel->SetParent(AsetuksetGrp);
    FEroLabel->SetBounds(ScaleByDpi(4), TiedostoEdit->Top() + TiedostoEdit->Height() + ScaleByDpi(4), ScaleByDpi(100),
                         ScaleByDpi(13));
    FEroEdit = new TEdit(this);
    FEroEdit->SetName(QStringLiteral("EroEdit"));
    FEroEdit->SetParent(AsetuksetGrp);
    FEroEdit->SetBounds(ScaleByDpi(4), FEroLabel->Top() + FEroLabel->Height() + ScaleByDpi(2), ScaleByDpi(70),
                        ScaleByDpi(21));
    FEroEdit->OnChange = [this](TObject* S) {
      if (!FAsettaa) EroEditChange(S);
    };
    FLainausChk = new TCheckBox(this);
    FLainausChk->SetName(QStringLiteral("LainausChk"));
    FLainausChk->SetParent(AsetuksetGrp);
    FLainausChk->SetBounds(FEroEdit->Left() + FEroEdit->Width() + ScaleByDpi(20), FEroEdit->Top() - ScaleByDpi(6),
                           ScaleByDpi(270), ScaleByDpi(17));
    FLainausChk->OnClick = [this](TObject* S) {
      if (!FAsettaa) LainausChkClick(S);
    };
    FKntNimetChk = new TCheckBox(this);
    FKntNimetChk->SetName(QStringLiteral("KntNimetChk"));
    FKntNimetChk->SetParent(AsetuksetGrp);
    FKntNimetChk->SetBounds(FLainausChk->Left(), FLainausChk->Top() + FLainausChk->Height() + ScaleByDpi(2),
                            ScaleByDpi(270), ScaleByDpi(17));
    FKntNimetChk->OnClick = [this](TObject* S) {
      if (!FAsettaa) KntNimetChkClick(S);
    };
  }
  for (TControl* c : std::initializer_list<TControl*>{FEroLabel, FEroEdit, FLainausChk, FKntNimetChk})
    c->SetVisible(false);
  MoveFirstBtn->OnClick = [this](TObject* S) { SiirraYlos(S); };
  MovePrevBtn->OnClick = [this](TObject* S) { SiirraYlos(S); };
  MoveNextBtn->OnClick = [this](TObject* S) { SiirraAlas(S); };
  MoveLastBtn->OnClick = [this](TObject* S) { SiirraAlas(S); };
  NaytaVaihe();
}

// ---------------------------------------------------------------------------
// The step machine

void TFromSelkarForm::SeuraavaClick(TObject*) {
  // A refused check leaves both step and display as they are. Otherwise the step is changed first,
  // because NaytaVaihe draws whatever step FFromSelkar reports.
  if (!FFromSelkar->TarkistaVaihe()) return;
  FFromSelkar->NextVaihe();
  NaytaVaihe();
}

void TFromSelkarForm::EdellinenClick(TObject*) {
  FFromSelkar->PreviousVaihe();
  NaytaVaihe();
}

void TFromSelkarForm::HylkaaClick(TObject*) {
  // The question is asked only in the middle steps, where closing would lose choices. NaytaVaihe
  // also calls this at Loppu, and there the window closes without asking.
  const TFromSiirtoVaihe v = FFromSelkar->Vaihe();
  if (v != TFromSiirtoVaihe::Alku && v != TFromSiirtoVaihe::Tallennus && v != TFromSiirtoVaihe::Loppu &&
      ShowMessageBox(LocText(4478, QStringLiteral("Haluatko keskeyttää tiedonsiirron?")),
                     LocText(4404, QStringLiteral("Haluatko varmasti lopettaa?")),
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  Close();
}

// Draws the current step and has to be called after a change of step. A display may itself change
// the step and call this again: a finished export moves to Tallennus inside NaytaTiedonsiirto. The
// inner call then draws the new step, and the outer one reads the step afresh and sets the same
// visibilities once more.
void TFromSelkarForm::NaytaVaihe() {
  using V = TFromSiirtoVaihe;
  TCustomFromSiirto& s = *FFromSelkar;
  V v = s.Vaihe();
  if (v == V::Alku || v == V::Kentat || v == V::Kortit || v == V::Tiedonsiirto) SaverList->Clear();
  switch (v) {
    case V::Alku: NaytaAlku(); break;
    case V::Maaritykset: NaytaMaaritykset(); break;
    case V::Kentat: NaytaKentat(); break;
    case V::Kortit: NaytaKortit(); break;
    case V::Tiedonsiirto: NaytaTiedonsiirto(); break;
    case V::Tallennus: NaytaTallennus(); break;
    case V::Loppu: HylkaaClick(nullptr); break;
  }
  // A display may have moved on (a run that failed, a finished query).
  v = s.Vaihe();
  Ohje->SetText(s.Ohje());
  Ohje->SetHeight(ScaleByDpi(v == V::Tallennus ? 64 : 16));

  const bool kentat = v == V::Kentat && !s.ReadOnly();
  Poista->SetVisible(v == V::Alku || v == V::Kentat || v == V::Kortit);
  // Starts disabled at each redraw; SaverListClick enables it once something that may be deleted
  // is selected.
  Poista->SetEnabled(false);
  TuoTiedonsiirto->SetVisible(v == V::Alku);
  VieTiedonsiirto->SetVisible(v == V::Alku);
  VieTiedonsiirto->SetEnabled(false);
  SaverList->SetVisible(v == V::Alku || v == V::Kentat || v == V::Kortit || v == V::Tiedonsiirto);
  SaverList->SetMultiSelect(v == V::Kentat || v == V::Kortit);
  // With FRekisterinSisainen set there is no way back from Maaritykset or Kentat, but there is one
  // from Tallennus; otherwise it is the other way round.
  if (FRekisterinSisainen)
    Edellinen->SetVisible(v == V::Kortit || v == V::Tiedonsiirto || v == V::Tallennus);
  else
    Edellinen->SetVisible(v != V::Alku && v != V::Tallennus && v != V::Loppu);
  Edellinen->SetEnabled(v != V::Alku);
  // This has to come after the display: NaytaTallennus makes the button visible for saving the
  // definition, and for a query export it is hidden again here.
  Seuraava->SetVisible(s.PQSiirto() ? v != V::Tallennus : v != V::Loppu);
  if (v == V::Alku)
    Seuraava->SetEnabled(SaverList->ItemIndex() >= 0);
  else
    Seuraava->SetEnabled(v != V::Loppu);
  TyyppiFrame->SetVisible(v == V::Maaritykset);
  MSarjaFrame->SetVisible(v == V::Maaritykset);
  AsetuksetGrp->SetVisible(v == V::Maaritykset);
  // Types 0 and 1 offer no choice of character set. TyyppiFrame is enabled by NaytaMaaritykset
  // only for a new definition, so a stored one keeps its set as well.
  MSarjaFrame->SetEnabled(TyyppiFrame->Enabled() && (s.Tyyppi() == 2 || s.Tyyppi() == 3));
  LisaaDat->SetVisible(kentat || v == V::Kortit);
  LisaaTxt->SetVisible(kentat || v == V::Kortit);
  for (TControl* c : std::initializer_list<TControl*>{MuutaBtn, MoveFirstBtn, MovePrevBtn, MoveNextBtn, MoveLastBtn})
    c->SetVisible(kentat);
}

// ---------------------------------------------------------------------------
// Alku

void TFromSelkarForm::NaytaAlku() {
  Poista->SetCaption(LocText(3, QStringLiteral("Poista")));
  Edellinen->SetCaption(LocText(90, QStringLiteral("Edellinen")));
  Seuraava->SetCaption(LocText(4449, QStringLiteral("Seuraava")));
  // The preview and the last step give this button another handler, so a return to the first step
  // has to set the normal one back.
  Seuraava->OnClick = [this](TObject* S) { SeuraavaClick(S); };
  Hylkaa->SetCaption(LocText(5, QStringLiteral("Hylkää")));
  FLainausChk->SetCaption(LocText(4379, QStringLiteral("Lainausmerkit tietojen ympärillä")));
  FKntNimetChk->SetCaption(LocText(4365, QStringLiteral("Tallenna kenttänimet tiedostoon")));
  FEroLabel->SetCaption(LocText(4407, QStringLiteral("Erotinmerkki")));
  FromSelkarFrame->SetCaption(LocText(4406, QStringLiteral("Tiedonsiirron valitseminen")));
  MuutaBtn->SetCaption(LocText(53, QStringLiteral("Muuta")));
  TuoTiedonsiirto->SetCaption(LocText(6454, QStringLiteral("Tuo määritys")));
  VieTiedonsiirto->SetCaption(LocText(6455, QStringLiteral("Vie määritys")));
  DelspcMnu->SetHint(LocText(8055, QStringLiteral("Poistaa ylimääräiset välilyönnit")));
  SpcMnu->SetHint(LocText(8056, QStringLiteral("Lisää välilyönnin n merkkimäärän jälkeen")));
  DelbgnMnu->SetHint(LocText(8057, QStringLiteral("Poistaa alusta n määrän merkkejä")));
  Strip1Mnu->SetHint(LocText(8058, QStringLiteral("Välilyönnein erotelluista tiedoista mukaan ensimmäinen")));
  Strip2Mnu->SetHint(LocText(8059, QStringLiteral("Välilyönnein erotelluista tiedoista mukaan toinen")));
  Strip3Mnu->SetHint(LocText(8060, QStringLiteral("Välilyönnein erotelluista tiedoista ensimmäinen pois")));
  Date1Mnu->SetHint(LocText(8061, QStringLiteral("Muuttaa päivämäärän muotoon VVVV-KK-PP")));
  Date2Mnu->SetHint(LocText(8062, QStringLiteral("Muuttaa päivämäärän muotoon VVVVKKPP")));
  Date3Mnu->SetHint(LocText(8063, QStringLiteral("Muuttaa päivämäärän muotoon VVKKPP")));
  DateMnu->SetCaption(LocText(140, QStringLiteral("Päivämäärä")));
  TyhjaaMnu->SetCaption(LocText(145, QStringLiteral("Tyhjennä")));

  // The number of a row tells its source. 0 is the new transfer, own definitions start from 100000
  // and queries from 200000, so card 42 of ownsavers is row 100042. The code that deletes or
  // exports a definition takes the card back with % 100000, so card numbers must stay below
  // 100000.
  SaverList->AddItem(LocText(4412, QStringLiteral("Uusi tiedonsiirto")), 0);
  LisaaMaaritykset(QStringLiteral("savers"), 0);
  LisaaMaaritykset(QStringLiteral("ownsavers"), 100000);
  LisaaMaaritykset(QStringLiteral("querys"), 200000);
  // Coming back to this step selects the earlier definition again; Kortti is -1 when none was
  // chosen.
  if (FFromSelkar->Kortti() >= 0) SaverList->SetAbsIndex(FFromSelkar->AbsKortti());
}

void TFromSelkarForm::LisaaMaaritykset(const QString& Rekisteri, int32_t Pohja) {
  TKanta* r = SiirtoRekisteri(Rekisteri);
  TVuDerovuTalk* talk = SelkarTalk();
  if (!r || !talk) return;
  const QString kanta = FKanta ? FKanta->Nimi() : FFromSelkar->KantaNimi();
  // Both values go in by one arg call, so a percent sign in the first is not read as a marker when
  // the second is placed. For OppHenk the search becomes K1=%B0% AND K3="OppHenk"; %B0% reaches
  // the server as it stands.
  QString haku = QStringLiteral("K1=%1 AND K3=\"%2\"").arg(QStringLiteral("%B0%"), kanta);
  const bool querys = Rekisteri.compare(QLatin1String("querys"), Qt::CaseInsensitive) == 0;
  const bool omat = Rekisteri.compare(QLatin1String("ownsavers"), Qt::CaseInsensitive) == 0;
  const bool savers = Rekisteri.compare(QLatin1String("savers"), Qt::CaseInsensitive) == 0;
  if (!querys) {
    TSelkarKentat* kentat = SelkarKentat();
    // Fields 4 and 17 are looked up first, so that a register without them is not searched by a
    // field it lacks. With groups 3 and 7 the second part is AND (K17[10002]="0" OR K17^V1=3 OR
    // K17^V1=7); without rights or groups only the first condition remains inside the brackets.
    if (kentat && kentat->Kentta(r, 4)) haku += QStringLiteral(" AND K4=%1").arg(QStringLiteral("%B0%"));
    if (kentat && kentat->Kentta(r, 17)) {
      haku += QStringLiteral(" AND (K17[10002]=\"0\"");
      if (TClientOikeudet* o = talk->Oikeudet())
        for (int32_t ryhma : o->Ryhmat()) haku += QStringLiteral(" OR K17^V1=") + QString::number(ryhma);
      haku += QStringLiteral(")");
    }
  }
  QString otsikko = omat ? QStringLiteral("K2+\" (\"+K50+\")\"") : QStringLiteral("K2");
  // The search returns one text per hit, so N10 travels behind a "^" in the title and is cut off
  // again below.
  if (savers) otsikko += QStringLiteral("+\"^\"+N10");
  TPikaHakuOsumat osumat;
  talk->HaeHaku(r->Nimi(), haku, otsikko, osumat);
  for (const TPikaHakuOsuma& o : osumat) {
    QString nimi = o.Nimi;
    int32_t numero = Pohja + o.Numero;
    if (savers) {
      const qsizetype hattu = nimi.indexOf(QLatin1Char('^'));
      const QString laji = hattu >= 0 ? nimi.mid(hattu + 1) : QString();
      if (hattu >= 0) nimi = nimi.left(hattu);
      // A hit "Lista^5" with card 12 is listed as "Lista" with number 300012; any other N10 gives
      // plain 12. The base in Pohja plays no part for this register.
      numero = laji == QLatin1String("5") ? 300000 + o.Numero : o.Numero;
    } else if (omat) {
      // An own definition with an empty K50 comes back as "Nimi ()"; the empty brackets are taken
      // off.
      if (nimi.contains(QLatin1String(" ()"))) nimi.chop(3);
    } else if (querys) {
      nimi += QStringLiteral(" (SelkarQuery)");
    }
    SaverList->AddItem(nimi, numero);
  }
}

// What a click means depends on the step: at Alku it selects the definition for the whole run, at
// Kentat and Kortit it only updates which buttons can be used.
void TFromSelkarForm::SaverListClick(TObject*) {
  TCustomFromSiirto& s = *FFromSelkar;
  switch (s.Vaihe()) {
    case TFromSiirtoVaihe::Alku: {
      s.SetKortti(SaverList->ItemIndex() >= 0 ? SaverList->AbsIndex() : -1);
      {
        const TAsetus asettaa(FAsettaa);
        // No type is shown as chosen until NaytaMaaritykset sets the one of the selected
        // definition; the guard keeps this from reaching SetTyyppi.
        TyyppiFrame->SetItemIndex(-1);
      }
      NaytaEroAsetukset(false);
      SaverList->SetPopupMenu(s.ReadOnly() ? nullptr : PopupMnu);
      const int i = SaverList->ItemIndex();
      TClientOikeudet* o = SelkarTalk() ? SelkarTalk()->Oikeudet() : nullptr;
      // Deleting needs a row other than "new transfer", neither read-only nor a query, and right
      // 32 to the register. With FKanta or the session's rights missing the answer is no.
      // Exporting a definition follows the same condition.
      const bool poisto = i >= 0 && SaverList->Selected(i) && !s.ReadOnly() && !s.PQSiirto() &&
                          SaverList->GetNum(i) != 0 && FKanta && o && o->KannanOikeusSallittu(FKanta, 32);
      Poista->SetEnabled(poisto);
      VieTiedonsiirto->SetEnabled(poisto);
      if (!Seuraava->Enabled() && i >= 0) Seuraava->SetEnabled(true);
      break;
    }
    case TFromSiirtoVaihe::Kentat:
      if (!s.ReadOnly()) PaivitaKenttaNapit();
      break;
    case TFromSiirtoVaihe::Kortit: {
      const int i = SaverList->ItemIndex();
      // ItemIndex alone is not enough in a multi-select list, where the focused row may be
      // unselected.
      Poista->SetEnabled((i >= 0 && SaverList->Selected(i)) || SaverList->SelCount() > 0);
      break;
    }
    default:
      break;
  }
}

void TFromSelkarForm::PoistaClick(TObject*) {
  switch (FFromSelkar->Vaihe()) {
    case TFromSiirtoVaihe::Alku: {
      // Both are turned off before the question, so after a No the row has to be clicked again to
      // enable them.
      Poista->SetEnabled(false);
      VieTiedonsiirto->SetEnabled(false);
      if (ShowMessageBox(LocText(4378, QStringLiteral("Haluatko varmasti poistaa valitun tiedonsiirtomäärityksen?")),
                         LocText(4377, QStringLiteral("Poistaanko määritys?")), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
      PoistaOmaMaaritys(SaverList->AbsIndex());
      break;
    }
    case TFromSiirtoVaihe::Kentat:
      Poista->SetEnabled(false);
      VieTiedonsiirto->SetEnabled(false);
      // Goes from the end because each removal shifts the rows after it. With rows 1 and 3
      // selected, 3 goes first and 1 is still the right place both in the list and among the
      // columns; going upwards, the column numbered 3 would already be at 2.
      for (int i = SaverList->Count() - 1; i >= 0; --i) {
        if (!SaverList->Selected(i)) continue;
        FFromSelkar->DeleteKenttaOfIndex(SaverList->GetNum(i));
        SaverList->DelItem(i);
      }
      // The items are numbered by their column's place.
      for (int i = 0; i < SaverList->Count(); ++i) SaverList->GetTunniste(i)->Num = i;
      for (TControl* c : std::initializer_list<TControl*>{MoveFirstBtn, MovePrevBtn, MoveNextBtn, MoveLastBtn})
        c->SetEnabled(false);
      break;
    case TFromSiirtoVaihe::Kortit:
      for (int i = SaverList->Count() - 1; i >= 0; --i) {
        if (!SaverList->Selected(i)) continue;
        FFromSelkar->DeleteSiirtoKortti(SaverList->GetNum(i));
        SaverList->DelItem(i);
      }
      break;
    default:
      break;
  }
}

void TFromSelkarForm::PoistaOmaMaaritys(int32_t Numero) {
  // Only numbers from the ownsavers range are accepted, so a shared definition, a query or "new
  // transfer" is not deleted here. 100042 passes, and % 100000 gives card 42.
  if (Numero < 100000 || Numero > 199999) return;
  TVuDerovuTalk* talk = SelkarTalk();
  if (SiirtoRekisteri(QStringLiteral("ownsavers")) && talk)
    talk->PoistaKortti(QStringLiteral("ownsavers"), false, Numero % 100000, 0, QString());
  const int i = SaverList->FindIndex(Numero);
  if (i >= 0) SaverList->DelItem(i);
  Seuraava->SetEnabled(false);
}

void TFromSelkarForm::TuoTiedonsiirtoClick(TObject*) {
  OpenDialog->SetTitle(LocText(6458, QStringLiteral("Avaa tiedonsiirron määritystiedosto")));
  OpenDialog->SetFilter(LocText(6459, QStringLiteral("Selkar tiedonsiirto tiedosto (*.tds)")) +
                        QStringLiteral("|*.tds"));
  OpenDialog->SetFilterIndex(1);
  OpenDialog->SetOptions(TOpenOptions{ofHideReadOnly, ofFileMustExist, ofEnableSizing});
  if (!OpenDialog->Execute()) return;
  // Nothing is stored until the name has proved free, so leaving at any point before
  // TallennaKantaan keeps the register as it was.
  std::unique_ptr<TOwnSaver> saver = LueMaaritysTiedosto(OpenDialog->FileName(), FKanta);
  if (!saver) return;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!SiirtoRekisteri(QStringLiteral("ownsavers")) || !talk) {
    ShowMessageBox(LocText(6460, QStringLiteral("Ei yhteyttä kantaan. Kirjaudu sisään uudelleen.")),
                   LocText(235, QStringLiteral("Tiedonsiirto Selkarista")), MB_OK);
    return;
  }
  TPikaHakuOsumat omat;
  // The name is compared only with own definitions for the same KantaNimi as in the file; the same
  // name may exist for another register.
  talk->HaeHaku(QStringLiteral("ownsavers"),
                QStringLiteral("K1=%B0% AND K3=\"") + saver->KantaNimi + QLatin1Char('"'), QStringLiteral("K2"), omat);
  QStringList nimet;
  for (const TPikaHakuOsuma& o : omat) {
    QString n = o.Nimi;
    if (n.endsWith(QLatin1String(" ()"))) n.chop(3);
    nimet << n;
  }
  auto kaytossa = [&nimet](const QString& Nimi) {
    for (const QString& n : nimet)
      if (CompareTextFi(n, Nimi) == 0) return true;
    return false;
  };
  QString nimi = saver->Nimi;
  // Asks until the name is free. AskText writes the answer to nimi, so the loop tests the new one;
  // cancelling or giving an empty name ends the import.
  while (kaytossa(nimi)) {
    if (!AskText(LocText(6461, QStringLiteral("Tällä nimellä on löytyy jo tiedonsiirto. Anna jokin muu nimi.")),
                 nimi, this) ||
        nimi.isEmpty())
      return;
  }
  saver->Nimi = nimi;
  TallennaKantaan(*saver);
  // Redrawing Alku reads the registers again, which brings the new definition into the list.
  NaytaVaihe();
}

void TFromSelkarForm::VieTiedonsiirtoClick(TObject*) {
  // The row number without its base: 100042 gives card 42. The row "new transfer" gives 0 and is
  // turned away below.
  const int32_t kortti = SaverList->AbsIndex() % 100000;
  TKanta* omat = SiirtoRekisteri(QStringLiteral("ownsavers"));
  if (kortti <= 0 || !omat) return;
  std::unique_ptr<TRekKortti> k = omat->RekKorttiCreate();
  if (!k->Read(kortti)) return;
  TOwnSaver s;
  s.Nimi = k->GetText(2);
  s.KantaNimi = FKanta ? FKanta->Nimi() : FFromSelkar->KantaNimi();
  s.Tyyppi = VarRawToInt(k->Get(10));
  s.Erotin = k->GetText(11);
  // The flags are stored as text, where only "1" means yes; an empty or other value becomes false.
  s.Lainausmerkit = k->GetText(12) == QLatin1String("1");
  s.Kenttanimet = k->GetText(13) == QLatin1String("1");
  s.Merkkisarja = VarRawToInt(k->Get(20));
  s.FileName = k->GetText(50);
  s.Maaritys = k->GetText(100);
  // KysyTallennusNimi uses the same dialog, so title, filter, extension and folder are all set
  // anew rather than kept from the last use.
  SaveDialog->SetTitle(LocText(6462, QStringLiteral("Tallenna tiedonsiirron määritykset")));
  SaveDialog->SetOptions(TOpenOptions{ofHideReadOnly, ofOverwritePrompt, ofEnableSizing});
  SaveDialog->SetFilter(LocText(6459, QStringLiteral("Selkar tiedonsiirto tiedosto (*.tds)")) +
                        QStringLiteral("|*.tds"));
  SaveDialog->SetFilterIndex(1);
  SaveDialog->SetDefaultExt(QStringLiteral("tds"));
  SaveDialog->SetInitialDir(QString());
  SaveDialog->SetFileName(RemoveInvalidFileNameChars(s.Nimi) + QStringLiteral(".tds"));
  if (!SaveDialog->Execute()) return;
  const QString tiedosto = SaveDialog->FileName();
  s.TallennaTiedostoon(tiedosto);
  const QFileInfo info(tiedosto);
  ShowMessage(LocText(6463, QStringLiteral("Tiedosto \"")) + info.fileName() +
              LocText(6464, QStringLiteral("\" tallennettiin hakemistoon:")) +
              QDir::toNativeSeparators(info.absolutePath()));
}

// ---------------------------------------------------------------------------
// Maaritykset

void TFromSelkarForm::NaytaEroAsetukset(bool Erotin) {
  AsetuksetGrp->SetHeight(ScaleByDpi(Erotin ? 125 : 80));
  for (TControl* c : std::initializer_list<TControl*>{FEroLabel, FEroEdit, FLainausChk, FKntNimetChk})
    c->SetVisible(Erotin);
}

void TFromSelkarForm::NaytaMaaritykset() {
  TCustomFromSiirto& s = *FFromSelkar;
  // Filling the controls would otherwise run their handlers: setting the type, for one, would call
  // SetTyyppi and could change the very values being shown.
  const TAsetus asettaa(FAsettaa);
  // A stored definition has a card number above 0; its type and separator settings are then shown
  // but locked, while the file name can still be changed.
  const bool uusi = s.Kortti() <= 0;
  TyyppiFrame->SetItemIndex(s.Tyyppi());
  TyyppiFrame->SetEnabled(uusi);
  MSarjaFrame->SetItemIndex(s.Merkkisarja());
  MSarjaFrame->SetEnabled(TyyppiFrame->Enabled() && s.Tyyppi() > 1);
  TiedostoonChk->SetChecked(!s.Tiedosto().isEmpty());
  TiedostoEdit->SetText(s.Tiedosto());
  FEroEdit->SetText(s.Erotinmerkki());
  FLainausChk->SetChecked(s.Lainausmerkit());
  FKntNimetChk->SetChecked(s.Kenttanimet());
  for (TControl* c : std::initializer_list<TControl*>{FEroLabel, FEroEdit, FLainausChk, FKntNimetChk})
    c->SetEnabled(uusi);
  NaytaEroAsetukset(s.Tyyppi() == 3);
  for (TControl* c : std::initializer_list<TControl*>{TiedostoLbl, TiedostoEdit, TiedostoBtn})
    c->SetEnabled(TiedostoonChk->Checked());
}

void TFromSelkarForm::TyyppiFrameClick(TObject*) {
  TCustomFromSiirto& s = *FFromSelkar;
  s.SetTyyppi(TyyppiFrame->ItemIndex());
  {
    const TAsetus asettaa(FAsettaa);
    // Read back, since a change of type may also change the character set in FFromSelkar; the
    // guard keeps it from being stored again.
    MSarjaFrame->SetItemIndex(s.Merkkisarja());
  }
  MSarjaFrame->SetEnabled(s.Tyyppi() > 1);
  NaytaEroAsetukset(s.Tyyppi() == 3);
}

void TFromSelkarForm::MSarjaFrameClick(TObject*) { FFromSelkar->SetMerkkisarja(MSarjaFrame->ItemIndex()); }

void TFromSelkarForm::TiedostoonChkClick(TObject*) {
  for (TControl* c : std::initializer_list<TControl*>{TiedostoLbl, TiedostoEdit, TiedostoBtn})
    c->SetEnabled(TiedostoonChk->Checked());
}

void TFromSelkarForm::TiedostoBtnClick(TObject*) {
  const QString nimi = TiedostoEdit->Text();
  const QString kansio = ExtractFilePath(nimi);
  // A dialog of its own, so the settings of the shared SaveDialog are untouched. The choice goes
  // only into the edit box, and a name without a folder opens on the desktop.
  TSaveDialog d(nullptr);
  d.SetFileName(ExtractFileName(nimi));
  d.SetInitialDir(kansio.isEmpty() ? GetDesktopFolder() : kansio);
  if (d.Execute()) TiedostoEdit->SetText(d.FileName());
}

void TFromSelkarForm::EroEditChange(TObject*) {
  // The cleaned text is stored but not put back in the box, so typing isn't disturbed: " ; " is
  // stored as ";" while the box still shows the blanks.
  QString e = FEroEdit->Text();
  // Blanks and control characters around the separator are never meant.
  while (!e.isEmpty() && e.front().unicode() <= 32) e.remove(0, 1);
  while (!e.isEmpty() && e.back().unicode() <= 32) e.chop(1);
  FFromSelkar->SetErotinmerkki(e);
}

void TFromSelkarForm::LainausChkClick(TObject*) { FFromSelkar->SetLainausmerkit(FLainausChk->Checked()); }

void TFromSelkarForm::KntNimetChkClick(TObject*) { FFromSelkar->SetKenttanimet(FKntNimetChk->Checked()); }

void TFromSelkarForm::KohdistaPuuttuvaan(bool Erotin) {
  // Erotin picks the separator box, otherwise the type group. With no type chosen ItemIndex is -1,
  // and std::max turns that into the first button; a group without buttons gives nullptr. CanFocus
  // is asked because SetFocus on a hidden or disabled control raises an exception.
  TWinControl* c = FEroEdit;
  if (!Erotin)
    c = TyyppiFrame->ButtonCount() > 0 ? TyyppiFrame->Buttons(std::max(0, TyyppiFrame->ItemIndex())) : nullptr;
  if (c && c->CanFocus()) c->SetFocus();
}

void TFromSelkarForm::TarkistaTiedostoAsetus() {
  // Settles where the run writes. Without the tick the name is cleared, which makes the run a
  // preview.
  TCustomFromSiirto& s = *FFromSelkar;
  if (!TiedostoonChk->Checked()) {
    s.SetTiedosto(QString());
    return;
  }
  // An emptied name is no refusal: the ticked box writes "output.txt" on
  // the desktop, and the file writer makes a desktop folder that is missing.
  QString nimi = TiedostoEdit->Text();
  if (nimi.isEmpty()) nimi = QStringLiteral("output.txt");
  s.SetTiedosto(nimi);
  // The folder is looked for as the run will name it: placeholders replaced.
  const QString kansio = ExtractFilePath(KorvaaTiedostoNimi(nimi, TiedostoNimiArvot()));
  // A name without a folder, such as "output.txt", or with one that doesn't exist moves to the
  // desktop with its file name unchanged.
  if (kansio.isEmpty() || !DirectoryExists(kansio))
    s.SetTiedosto(IncludeTrailingPathDelimiter(GetDesktopFolder()) + ExtractFileName(nimi));
}

// ---------------------------------------------------------------------------
// Tallennus

void TFromSelkarForm::NaytaTallennus() {
  // The wider button must keep its right edge beside Hylkaa, so the width is set before the left
  // side is worked out from it: unscaled, 392 - 2 - 150 = 240.
  Seuraava->SetWidth(ScaleByDpi(150));
  Seuraava->SetLeft(Hylkaa->Left() - ScaleByDpi(2) - Seuraava->Width());
  Seuraava->SetVisible(true);
  Seuraava->SetCaption(LocText(4387, QStringLiteral("Tallenna määritykset")));
  Seuraava->OnClick = [this](TObject* S) { TallennaMaarityksetClick(S); };
  Hylkaa->SetCaption(LocText(4, QStringLiteral("Sulje")));
}

void TFromSelkarForm::TallennaMaarityksetClick(TObject* Sender) {
  // A false result leaves the wizard on this step, so the user can try again or close it;
  // otherwise the ordinary step forward is taken.
  if (FFromSelkar->TallennaMaaritykset()) SeuraavaClick(Sender);
}
