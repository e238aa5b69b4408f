/*
 * Builds the update dialog in code, fills in its texts and course types, and turns the ticked
 * boxes into one bit mask. The constructor lays out the controls and ends in FormCreate. SetKanta
 * then rearranges them for the register, so its place is between construction and showing. The OK
 * button stores the mask and the cancel button clears it, while the skipped types and the archive
 * choice are read straight from the controls, so the caller has to fetch them while the form still
 * exists.
 */
#include "registry/register/KurssiToSuor.h"

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/hakuosumat.h"
#include "record/kanta.h"
#include "registry/search/hakuform.h"
#include "session/SkCliTalk.h"

namespace {

// Isa is the container that X and Y are relative to, Omistaja the component that owns the control.
// Position and size are given unscaled and scaled here, so callers must not scale them first.
template <class T>
T* Luo(TWinControl* Isa, TComponent* Omistaja, const QString& Nimi, int X, int Y, int W, int H) {
  auto* c = new T(Omistaja);
  c->SetName(Nimi);
  c->SetParent(Isa);
  c->SetBounds(ScaleByDpi(X), ScaleByDpi(Y), ScaleByDpi(W), ScaleByDpi(H));
  return c;
}

}  // namespace

TKursPaivFrm::TKursPaivFrm(TComponent* Owner) : TForm(Owner) {
  SetName(QStringLiteral("KursPaivFrm"));
  SetBorderIcons({biSystemMenu});
  SetClientSize(ScaleByDpi(425), ScaleByDpi(427));
  TiedotGrp = Luo<TGroupBox>(this, this, QStringLiteral("TiedotGrp"), 8, 8, 409, 122);
  OvChk = Luo<TCheckBox>(TiedotGrp, this, QStringLiteral("OvChk"), 12, 20, 185, 17);
  TyyppiChk = Luo<TCheckBox>(TiedotGrp, this, QStringLiteral("TyyppiChk"), 12, 42, 185, 17);
  TuntiChk = Luo<TCheckBox>(TiedotGrp, this, QStringLiteral("TuntiChk"), 12, 64, 185, 17);
  OpChk = Luo<TCheckBox>(TiedotGrp, this, QStringLiteral("OpChk"), 208, 20, 190, 17);
  OspChk = Luo<TCheckBox>(TiedotGrp, this, QStringLiteral("OspChk"), 208, 42, 190, 17);
  TKIChk = Luo<TCheckBox>(TiedotGrp, this, QStringLiteral("TKIChk"), 208, 64, 190, 17);
  VainOverKortitChk = Luo<TCheckBox>(TiedotGrp, this, QStringLiteral("VainOverKortitChk"), 12, 88, 386, 17);
  YliajaOppChk = Luo<TCheckBox>(TiedotGrp, this, QStringLiteral("YliajaOppChk"), 12, 110, 386, 17);
  // These two boxes lie partly under MuotoCbo (tops 88 and 110 against 90), so they stay hidden
  // until SetKanta has made room for them.
  VainOverKortitChk->SetVisible(false);
  YliajaOppChk->SetVisible(false);
  MuotoCbo = Luo<TComboBox>(TiedotGrp, this, QStringLiteral("MuotoCbo"), 12, 90, 185, 21);
  MuotoCbo->SetStyle(csDropDownList);
  TyypitGrp = Luo<TGroupBox>(this, this, QStringLiteral("TyypitGrp"), 8, 202, 409, 180);
  TyypitGrp->SetAnchors({akLeft, akTop, akRight, akBottom});
  TyyppiLista = Luo<TNumCheckListBox>(TyypitGrp, this, QStringLiteral("TyyppiLista"), 10, 20, 389, 150);
  TyyppiLista->SetAnchors({akLeft, akTop, akRight, akBottom});
  TyyppiLista->OnClickCheck = [this](TObject* S) { TyyppiListaClickCheck(S); };
  TyyppiLista->OnClick = [this](TObject* S) { TyyppiListaClick(S); };
  HakuGrp = Luo<TGroupBox>(this, this, QStringLiteral("HakuGrp"), 8, 136, 409, 60);
  lblHaku = Luo<TLabel>(HakuGrp, this, QStringLiteral("lblHaku"), 12, 26, 300, 17);
  lblHaku->SetAutoSize(false);
  // The bounds Luo gave were set while the label could still size itself to its text, so they are
  // given again once that is off.
  lblHaku->SetBounds(ScaleByDpi(12), ScaleByDpi(26), ScaleByDpi(300), ScaleByDpi(17));
  btnHae = Luo<TButton>(HakuGrp, this, QStringLiteral("btnHae"), 318, 20, 80, 25);
  btnHae->OnClick = [this](TObject* S) { btnHaeClick(S); };
  OkBtn = Luo<TButton>(this, this, QStringLiteral("OkBtn"), 256, 392, 75, 25);
  OkBtn->SetAnchors({akRight, akBottom});
  OkBtn->OnClick = [this](TObject* S) { OkBtnClick(S); };
  CancelBtn = Luo<TButton>(this, this, QStringLiteral("CancelBtn"), 342, 392, 75, 25);
  CancelBtn->SetAnchors({akRight, akBottom});
  CancelBtn->OnClick = [this](TObject* S) { CancelBtnClick(S); };
  CancelBtn->SetCancel(true);
  // The minimum size is taken when the form is shown, after SetKanta has changed the height. Taken
  // in the constructor, it would keep the "OppHenk" layout from shrinking.
  OnShow = [this](TObject*) {
    Constraints().SetMinHeight(Height());
    Constraints().SetMinWidth(Width());
  };
  // Has to come last, because it writes to the controls created above.
  FormCreate();
}

TKursPaivFrm::~TKursPaivFrm() = default;

void TKursPaivFrm::FormCreate() {
  FPaivitaTiedot = 0;
  SetCaption(LocText(4008, QStringLiteral("Tietojen päivitys suorituksiin")));
  TiedotGrp->SetCaption(LocText(4007, QStringLiteral("Suorituksiin päivitettävät tiedot:")));
  OvChk->SetCaption(LocText(224, QStringLiteral("Opintoviikot")));
  OpChk->SetCaption(LocText(4004, QStringLiteral("ECTS Opintopisteet")));
  TyyppiChk->SetCaption(LocText(5461, QStringLiteral("Tyypit")));
  TuntiChk->SetCaption(LocText(4811, QStringLiteral("Tuntimäärät")));
  TKIChk->SetCaption(LocText(9227, QStringLiteral("TKI-pisteet")));
  OspChk->SetCaption(LocText(9924, QStringLiteral("Osaamispisteet")));
  VainOverKortitChk->SetCaption(LocText(10437, QStringLiteral("Päivitä vain opsikohtaiset muutokset")));
  YliajaOppChk->SetCaption(LocText(10438, QStringLiteral("Yliaja opiskelijakohtaiset muutokset")));
  TyypitGrp->SetCaption(LocText(4006, QStringLiteral("Ohita seuraavat kurssityypit:")));
  OkBtn->SetCaption(LocText(10, QStringLiteral("Ok")));
  HakuGrp->SetCaption(LocText(4001, QStringLiteral("Hae päivitettävät opiskelijat")));
  lblHaku->SetCaption(LocText(30, QStringLiteral("Kaikki")));
  btnHae->SetCaption(LocText(14, QStringLiteral("Hae")));
  CancelBtn->SetCaption(LocText(5, QStringLiteral("Hylkää")));
  // Without a server session the type list stays empty, and OhitaTyypit then returns no types to
  // skip.
  if (TVuDerovuTalk* talk = SelkarTalk()) {
    TPikaHakuOsumat osumat;
    talk->HaeHaku(QStringLiteral("Kurtype"), QStringLiteral("K1=%B0%"), QStringLiteral("L2"), osumat);
    TaytaNumCheckListBox(osumat, TyyppiLista);
  }
  // The order of these items is the value HakuMuoto returns (0, 1, 2), and btnHaeClick selects
  // them by the same numbers.
  MuotoCbo->Items()->Add(LocText(4005, QStringLiteral("Ei arkistoa")));
  MuotoCbo->Items()->Add(LocText(5134, QStringLiteral("Myös arkisto")));
  MuotoCbo->Items()->Add(LocText(5133, QStringLiteral("Vain arkisto")));
  MuotoCbo->SetItemIndex(0);
}

// Moves the controls by the distance d that the register's layout needs. For "Opsi", unscaled, d =
// 110 + 17 + 2 - 90 = 39: MuotoCbo goes from 90 to 129, HakuGrp from 136 to 175 and TyypitGrp from
// 202 to 241. A second call gets d = 0 and moves nothing, but sets the boxes back to their
// defaults. Names other than the two tested leave the dialog as built.
void TKursPaivFrm::SetKanta(const QString& KantaNimi) {
  if (KantaNimi.compare(QLatin1String("Opsi"), Qt::CaseInsensitive) == 0) {
    VainOverKortitChk->SetVisible(true);
    VainOverKortitChk->SetChecked(true);
    YliajaOppChk->SetVisible(true);
    YliajaOppChk->SetChecked(false);
    const int d = YliajaOppChk->Top() + YliajaOppChk->Height() + ScaleByDpi(2) - MuotoCbo->Top();
    const TAnchors ankkurit = TyypitGrp->Anchors();
    // The bottom anchor is off while the form's height changes. Otherwise the group would be
    // stretched by d as well as moved by it.
    TyypitGrp->SetAnchors({akLeft, akTop, akRight});
    MuotoCbo->SetTop(MuotoCbo->Top() + d);
    HakuGrp->SetTop(HakuGrp->Top() + d);
    TyypitGrp->SetTop(TyypitGrp->Top() + d);
    TiedotGrp->SetHeight(TiedotGrp->Height() + d);
    SetHeight(Height() + d);
    TyypitGrp->SetAnchors(ankkurit);
  } else if (KantaNimi.compare(QLatin1String("OppHenk"), Qt::CaseInsensitive) == 0) {
    SetCaption(LocText(10888, QStringLiteral("Kurssityyppien päivitys suorituksiin")));
    // The box is hidden along with its group, so it is ticked here for the user. Laske then gives
    // 2, and OK works without a further choice.
    TyyppiChk->SetChecked(true);
    TiedotGrp->SetVisible(false);
    HakuGrp->SetVisible(false);
    // Unscaled, the type list rises from 202 to 5, and the form loses the same 197 in height.
    const int d = TyypitGrp->Top() - ScaleByDpi(5);
    const TAnchors ankkurit = TyypitGrp->Anchors();
    TyypitGrp->SetAnchors({akLeft, akTop, akRight});
    TyypitGrp->SetTop(ScaleByDpi(5));
    SetHeight(Height() - d);
    TyypitGrp->SetAnchors(ankkurit);
  }
}

// Ticking study weeks and credits gives 1 | 8 = 9. Bit 64 is inverted: it is set when its box is
// left unticked. The visibility tests keep bits 64 and 128 out for registers that never show those
// boxes.
int32_t TKursPaivFrm::Laske() const {
  int32_t t = 0;
  if (OvChk->Checked()) t |= 1;
  if (TyyppiChk->Checked()) t |= 2;
  if (TuntiChk->Checked()) t |= 4;
  if (OpChk->Checked()) t |= 8;
  if (TKIChk->Checked()) t |= 16;
  if (OspChk->Checked()) t |= 32;
  if (VainOverKortitChk->Visible() && !VainOverKortitChk->Checked()) t |= 64;
  if (YliajaOppChk->Visible() && YliajaOppChk->Checked()) t |= 128;
  return t;
}

// Cards 5 and 300 ticked give the eight bytes 05 00 00 00 2C 01 00 00. No ticks give an empty
// array.
QByteArray TKursPaivFrm::OhitaTyypit() const {
  QByteArray b;
  for (int i = 0; i < TyyppiLista->Count(); ++i)
    if (TyyppiLista->Checked(i)) b += IntToRaw(TyyppiLista->GetNum(i));
  return b;
}

int32_t TKursPaivFrm::HakuMuoto() const { return MuotoCbo->ItemIndex(); }

void TKursPaivFrm::OkBtnClick(TObject*) {
  FPaivitaTiedot = Laske();
  // A zero mask leaves the modal result unset, so the dialog stays open after the message.
  if (FPaivitaTiedot != 0) {
    SetModalResult(mrOk);
    return;
  }
  ShowMessageBox(LocText(4003, QStringLiteral("Valitse ainakin yksi päivitettävä kurssin tieto.")),
                 LocText(4002, QStringLiteral("Päivitettäviä kurssin tietoja ei valittu!")), MB_OK);
}

void TKursPaivFrm::CancelBtnClick(TObject*) {
  FPaivitaTiedot = 0;
  SetModalResult(mrCancel);
}

void TKursPaivFrm::btnHaeClick(TObject*) {
  auto haku = std::make_unique<THakuRuutu>(this);
  TClientKannat* kannat = ClientKannat();
  haku->SetKanta(kannat ? kannat->FindRekByName(QStringLiteral("OppHenk")) : nullptr);
  haku->SetRuutuTyyppi(rtHaku);
  haku->SetHakuRivi(QString());
  // The search window opens with an empty line and archive mode 1 each time. An earlier search or
  // the combo box's choice is not carried into it.
  haku->SetArkMoodi(1);
  haku->ShowValintaKentat(false);
  CenterForm(haku.get(), this);
  haku->ShowModal();
  Application->ProcessMessages();
  // Leaving the window without OK keeps the previous search line, its label and the archive
  // choice.
  if (!haku->ClickedOk()) return;
  lblHaku->SetCaption(haku->HakuRiviAsText());
  FHakuRivi = haku->HakuRivi();
  const int32_t ark = haku->ArkMoodi();
  // The search window numbers the archive choice differently from the combo box: its 0 is item 1,
  // its 1 is item 0, and other values select item 2.
  MuotoCbo->SetItemIndex(ark == 0 ? 1 : ark == 1 ? 0 : 2);
}

void TKursPaivFrm::TyyppiListaClickCheck(TObject*) { FKlikattu = true; }

// A click on a row's text toggles its box too. If the click hit the box itself,
// TyyppiListaClickCheck has already set FKlikattu, and toggling here would undo the user's tick.
// This relies on OnClickCheck arriving before OnClick.
void TKursPaivFrm::TyyppiListaClick(TObject*) {
  if (FKlikattu) {
    FKlikattu = false;
    return;
  }
  for (int i = 0; i < TyyppiLista->Count(); ++i)
    if (TyyppiLista->Selected(i)) {
      TyyppiLista->SetChecked(i, !TyyppiLista->Checked(i));
      break;
    }
  FKlikattu = false;
}
