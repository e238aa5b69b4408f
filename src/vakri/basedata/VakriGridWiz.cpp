/*
 * Asks for the name, days, lessons, start time and durations of a new placement grid and keeps
 * them for the caller. The constructor makes the controls, and the first OnShow runs Naytetaan,
 * which places the fields and stacks everything under a help bubble. The OK button runs
 * TallennaClick, which copies the fields into the members and then checks them; a failed check
 * keeps the dialog open. The getters are therefore meaningful only after ShowModal has returned
 * mrOk.
 */
#include "vakri/basedata/VakriGridWiz.h"

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "platform/StdCtrls.h"
#include "vakri/model/VakriBase.h"

namespace {

constexpr int GridWizIkoniVaroitus = 32515;
constexpr int GridWizIkoniInfo = 32516;

// An integer field's value, Tyhja when empty or not a number.
int32_t GridWizLuku(TCaptionControl* Kentta, int32_t Tyhja) {
  bool ok = false;
  const int32_t v = Kentta->GetDataText().trimmed().toInt(&ok);
  return ok ? v : Tyhja;
}

}  // namespace

TGridWizForm::TGridWizForm(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("GridWizForm"));
  SetBorderStyle(bsDialog);
  SetCaption(QStringLiteral("Sijoitusrungon luontiapuri"));
  SetClientSize(ScaleByDpi(274), ScaleByDpi(177));
  SetTag(7);
  btnTeeRunko = new TButton(this);
  btnTeeRunko->SetName(QStringLiteral("btnTeeRunko"));
  btnTeeRunko->SetParent(this);
  btnTeeRunko->SetBounds(ScaleByDpi(8), ScaleByDpi(145), ScaleByDpi(105), ScaleByDpi(24));
  btnTeeRunko->SetCaption(QStringLiteral("Tee runko"));
  btnTeeRunko->SetDefault(true);
  btnTeeRunko->SetModalResult(mrOk);
  btnTeeRunko->OnClick = [this](TObject* S) { TallennaClick(S); };
  btnPoistu = new TButton(this);
  btnPoistu->SetName(QStringLiteral("btnPoistu"));
  btnPoistu->SetParent(this);
  btnPoistu->SetBounds(ScaleByDpi(161), ScaleByDpi(145), ScaleByDpi(105), ScaleByDpi(24));
  btnPoistu->SetAnchors(TAnchors{akTop, akRight});
  btnPoistu->SetCaption(QStringLiteral("Poistu"));
  btnPoistu->SetCancel(true);
  btnPoistu->SetModalResult(mrCancel);
  EditPanel = new TGroupBox(this);
  EditPanel->SetName(QStringLiteral("EditPanel"));
  EditPanel->SetParent(this);
  EditPanel->SetBounds(ScaleByDpi(8), ScaleByDpi(7), ScaleByDpi(258), ScaleByDpi(132));
  EditPanel->SetAnchors(TAnchors{akLeft, akTop, akRight});
  FEditNimi = new TQuorEdit(this);
  FEditPaivaKpl = new TQuorNumEdit(this);
  FEditTuntiKpl = new TQuorNumEdit(this);
  FEditPaivaAlkaa = new TQuorKloEdit(this);
  // A day may start at midnight, minute 0, which TarkistaArvot accepts as well.
  FEditPaivaAlkaa->SetAllowZero(true);
  FEditTuntiVvt = new TQuorTextMurto(this);
  FEditTuntiKesto = new TQuorNumEdit(this);
  FEditTaukoKesto = new TQuorNumEdit(this);
  FEditPaivaKpl->OnLineExit = [this](TObject* S) { PaivatExit(S); };
  OnShow = [this](TObject*) {
    // OnShow can come more than once, but Naytetaan creates the bubble and must run only once; a
    // second run would lose the pointer to the first bubble.
    if (FNaytetty) return;
    FNaytetty = true;
    Naytetaan();
  };
}

TGridWizForm::~TGridWizForm() {
  // The bubble goes before the fields it points at.
  delete FOhje;
  FOhje = nullptr;
}

void TGridWizForm::Naytetaan() {
  SetCaption(LocText(3755, QStringLiteral("Uusi sijoituspohja")));
  btnTeeRunko->SetCaption(LocText(3754, QStringLiteral("Luo pohja")));
  btnPoistu->SetCaption(LocText(3753, QStringLiteral("Poistu")));
  // Two columns of fields, a row every 38 pixels.
  const int w = EditPanel->Width() / 2 - ScaleByDpi(12);
  // Unscaled, a panel 258 wide gives w = 258 / 2 - 12 = 117. The right column then starts at 133
  // and ends at 250, the same edge where the full-width name field ends (8 + 2 * 117 + 8).
  const int vasen = ScaleByDpi(8), oikea = ScaleByDpi(16) + w, korkeus = ScaleByDpi(32);
  auto rivinTop = [](int Rivi) { return ScaleByDpi(8) + (Rivi - 1) * ScaleByDpi(38); };
  auto kentta = [&](TCaptionControl* K, int Rivi, int Left, int Leveys, int Teksti, const char* Oletus) {
    K->SetParent(EditPanel);
    K->SetCaption(LocText(Teksti, QString::fromUtf8(Oletus)));
    K->SetBounds(Left, rivinTop(Rivi), Leveys, korkeus);
    K->SetAnchors(TAnchors{akLeft, akTop});
  };
  kentta(FEditNimi, 1, vasen, 2 * w + ScaleByDpi(8), 11704, "Sijoituspohjan nimi");
  kentta(FEditPaivaKpl, 2, vasen, w, 3752, "Päiviä viikossa");
  FEditPaivaKpl->SetDataText(QStringLiteral("5"));
  kentta(FEditTuntiKpl, 2, oikea, w, 3751, "Päivässä tunteja");
  kentta(FEditPaivaAlkaa, 3, vasen, w, 3750, "Päivä alkaa (hh.mm)");
  kentta(FEditTuntiVvt, 3, oikea, w, 3749, "Tunnin kesto (vvt)");
  FEditTuntiVvt->SetData(MurtoToRaw(MurtoOne()));
  kentta(FEditTuntiKesto, 4, vasen, w, 3748, "Tunnin kesto (min)");
  kentta(FEditTaukoKesto, 4, oikea, w, 3776, "Tauon kesto (min)");
  // There are four rows; the top of a fifth, 8 + 4 * 38 = 160 unscaled, marks where they end.
  EditPanel->SetHeight(rivinTop(5) + ScaleByDpi(8));

  // Made without an owner, so the destructor has to delete it.
  FOhje = new TSpeechBubbleControl(nullptr);
  FOhje->SetParent(this);
  FOhje->SetBounds(EditPanel->Left() - ScaleByDpi(2), ScaleByDpi(6), EditPanel->Width() + ScaleByDpi(2),
                   ScaleByDpi(60));
  FOhje->SetAutoHeight(true);
  FOhje->SetBubbleDirection(bdBottom);
  FOhje->SetIcon(GridWizIkoniInfo);
  FOhje->AddLine(LocText(3747, QStringLiteral("Syötä oppituntien alkamisajankohta, kesto ja määrä. Tietojen avulla "
                                              "luodaan työjärjestyksen sijoituspohja.")));
  FOhje->AddLine(QString());
  FOhje->AddLine(LocText(3746, QStringLiteral("Tuntien ajankohtia ja kestoa voidaan myöhemmin muuttaa ja niitä "
                                              "voidaan tarvittaessa poistaa ja lisätä.")));
  FOhje->Repaint();

  // The bubble sets its own height from its lines, so the panel, the buttons and the client height
  // are placed only after it has been filled.
  EditPanel->SetTop(FOhje->Top() + FOhje->Height() + ScaleByDpi(5));
  const int napit = EditPanel->Top() + EditPanel->Height() + ScaleByDpi(8);
  btnTeeRunko->SetTop(napit);
  btnPoistu->SetTop(napit);
  SetClientHeight(napit + btnTeeRunko->Height() + ScaleByDpi(8));
  FEditNimi->FocusRivi(1);
  TCustomForm* aktiivinen = Screen->ActiveForm();
  CenterForm(this, aktiivinen != this ? aktiivinen : nullptr);
}

// Clears a day count outside 0 to 7 when the field is left. An empty or non-numeric field reads as
// 0 and is left alone here; TarkistaArvot turns it down on OK.
void TGridWizForm::PaivatExit(TObject*) {
  const int32_t paivia = GridWizLuku(FEditPaivaKpl, 0);
  if (paivia < 0 || paivia > 7) FEditPaivaKpl->SetDataText(QString());
}

// Times are minutes from midnight. Start 480 with 6 lessons of 45 and pauses of 15 ends at 480 +
// 270 + 75 = 825 and passes; there is one pause fewer than lessons. Start 1380 with 2 lessons of
// 45 and no pause ends at 1470 and fails. The sum is made in 64 bits because 1440 lessons times a
// large duration would overflow 32.
bool TGridWizForm::TarkistaArvot(int32_t Paivia, int32_t Tunteja, int32_t Alkaa, int32_t TuntiKesto,
                                 int32_t TaukoKesto) {
  if (Paivia < 1 || Paivia > 7) return false;
  if (Alkaa < 0 || Alkaa > 1439) return false;
  if (Tunteja < 1 || Tunteja > 1440) return false;
  if (TuntiKesto < 1) return false;
  // The last lesson ends by midnight.
  const int64_t loppuu = int64_t(Alkaa) + int64_t(Tunteja) * TuntiKesto + int64_t(Tunteja - 1) * TaukoKesto;
  return loppuu <= 1440;
}

// Missing numbers become -1, which TarkistaArvot rejects, except the pause, where empty means 0. A
// zero lesson value is replaced by one. The members are overwritten before the checks, so they
// also change when the input is refused.
void TGridWizForm::TallennaClick(TObject*) {
  FNimi = FEditNimi->GetDataText();
  FPaivia = GridWizLuku(FEditPaivaKpl, -1);
  FTunteja = GridWizLuku(FEditTuntiKpl, -1);
  FAlkaa = GridWizLuku(FEditPaivaAlkaa, -1);
  FTuntiKesto = GridWizLuku(FEditTuntiKesto, -1);
  FTaukoKesto = GridWizLuku(FEditTaukoKesto, 0);
  FTuntiVvt = RawToMurto(FEditTuntiVvt->GetData());
  if (MurtoIsZero(FTuntiVvt)) FTuntiVvt = MurtoOne();
  if (FKoulu && !FKoulu->CheckUusiGridNimi(FNimi, nullptr)) {
    ShowIconMessage(LocText(11705, QStringLiteral("Samanniminen sijoituspohja on jo olemassa.")),
                    LocText(128, QStringLiteral("Virhe tiedoissa")), GridWizIkoniVaroitus, this);
    // The button carries mrOk, so the result must be taken back to keep the dialog open for
    // corrections.
    SetModalResult(mrNone);
    return;
  }
  if (!TarkistaArvot(FPaivia, FTunteja, FAlkaa, FTuntiKesto, FTaukoKesto)) {
    ShowIconMessage(LocText(3756, QStringLiteral("Sijoituspohjaa ei voitu luoda. Tarkista ja täydennä tiedot.")),
                    LocText(128, QStringLiteral("Virhe tiedoissa")), GridWizIkoniVaroitus, this);
    SetModalResult(mrNone);
  }
}
