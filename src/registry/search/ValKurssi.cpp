/*
 * Lets the user pick a course and turns the way the dialog was closed into one number. The
 * constructor builds the buttons and the text panel, while the course panel is made at the first
 * show and kept for later ones. The button handlers only set a flag and close; DoClose reads the
 * flags to set the result, and DoShow clears them for the next round. The open page and curriculum
 * travel between showings through a user setting that DoClose writes and DoShow reads.
 */
#include "registry/search/ValKurssi.h"

#include "Utils/Locale.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/opsiform.h"
#include "platform/ComCtrls.h"
#include "platform/Exceptions.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "registry/grades/KurssiOpsiPaneeli.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

// The controls are placed from the bottom right, each from the one before: Ok needs the left edge
// of Hylkaa, and the text panel needs the top of Ok. With unscaled sizes the button row is at 420
// - 33 = 387, Hylkaa at 360 - 85 = 275 and Ok at 275 - 81 = 194.
TValitseKurssi::TValitseKurssi(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("ValitseKurssi"));
  SetCaption(QStringLiteral("Valitse kurssi"));
  SetBorderIcons(TBorderIcons{biSystemMenu});
  SetClientWidth(ScaleByDpi(360));
  SetClientHeight(ScaleByDpi(420));
  const int napinY = ClientHeight() - ScaleByDpi(33);

  Hylkaa = new TButton(this);
  Hylkaa->SetName(QStringLiteral("Hylkaa"));
  Hylkaa->SetBounds(ClientWidth() - ScaleByDpi(85), napinY, ScaleByDpi(75), ScaleByDpi(25));
  Hylkaa->SetAnchors(TAnchors{akRight, akBottom});
  Hylkaa->SetCancel(true);
  Hylkaa->SetParent(this);
  Hylkaa->OnClick = [this](TObject*) { Close(); };

  Ok = new TButton(this);
  Ok->SetName(QStringLiteral("Ok"));
  Ok->SetBounds(Hylkaa->Left() - ScaleByDpi(81), napinY, ScaleByDpi(75), ScaleByDpi(25));
  Ok->SetAnchors(TAnchors{akRight, akBottom});
  Ok->SetDefault(true);
  Ok->SetParent(this);
  Ok->OnClick = [this](TObject*) {
    // The flag must be set before Close, as DoClose reads it while closing.
    FOk = true;
    Close();
  };

  KayttajanMaarittelemaKurssi = new TButton(this);
  KayttajanMaarittelemaKurssi->SetName(QStringLiteral("KayttajanMaarittelemaKurssi"));
  KayttajanMaarittelemaKurssi->SetCaption(QStringLiteral("..."));
  KayttajanMaarittelemaKurssi->SetBounds(ScaleByDpi(8), napinY, ScaleByDpi(25), ScaleByDpi(25));
  KayttajanMaarittelemaKurssi->SetAnchors(TAnchors{akLeft, akBottom});
  KayttajanMaarittelemaKurssi->SetShowHint(true);
  KayttajanMaarittelemaKurssi->SetVisible(false);
  KayttajanMaarittelemaKurssi->SetParent(this);
  KayttajanMaarittelemaKurssi->OnClick = [this](TObject*) {
    FKayttajanMaar = true;
    Close();
  };

  TekstiPnl = new TPanel(this);
  TekstiPnl->SetName(QStringLiteral("TekstiPnl"));
  TekstiPnl->SetShowCaption(false);
  TekstiPnl->SetBevelOuter(bvNone);
  TekstiPnl->SetBounds(ScaleByDpi(5), Ok->Top() - ScaleByDpi(4) - ScaleByDpi(2), ClientWidth() - ScaleByDpi(10), 0);
  TekstiPnl->SetAnchors(TAnchors{akLeft, akRight, akBottom});
  TekstiPnl->SetVisible(false);
  TekstiPnl->SetParent(this);
  TekstiMemo = new TMemo(this);
  TekstiMemo->SetName(QStringLiteral("TekstiMemo"));
  TekstiMemo->SetBorderStyle(bsNone);
  TekstiMemo->SetParentColor(true);
  TekstiMemo->SetReadOnly(true);
  TekstiMemo->SetAlign(alClient);
  TekstiMemo->SetParent(TekstiPnl);

  ApplyDefaultFont(this);
}

TValitseKurssi::~TValitseKurssi() = default;

// Rights set by the owner win over the session's. The result is null when neither exists, so
// callers test it.
TClientOikeudet* TValitseKurssi::Oikeudet() const {
  if (FOikeudet) return FOikeudet;
  TVuDerovuTalk* talk = SelkarTalk();
  return talk ? talk->Oikeudet() : nullptr;
}

// Before the first show the number is only stored, and DoShow passes it on when it creates the
// course panel.
void TValitseKurssi::SetKurssi(int32_t Value) {
  FKurssi = Value;
  if (FCtrl) FCtrl->SetValKurssi(Value);
}

void TValitseKurssi::SetCustomInfo(const QString& Value) {
  FCustomInfo = Value;
  TekstiMemo->SetText(Value);
  TekstiPnl->SetVisible(!Value.isEmpty());
  int rivit = 0;
  if (!Value.isEmpty()) {
    // The bitmap only lends a canvas for measuring a line in the form's font. With three lines of
    // 13 and unscaled sizes, the panel gets height 39 + 4 - 2 = 41 and top 387 - 39 - 6 = 342, and
    // the course panel shrinks to 332.
    TBitmap mittari(1, 1);
    mittari.Canvas()->Font()->Assign(*Font());
    rivit = TekstiMemo->Lines()->Count() * mittari.Canvas()->TextHeight(QStringLiteral("0"));
  }
  // Hidden, the text keeps no room: the panel reaches down to the buttons.
  TekstiPnl->SetHeight(Value.isEmpty() ? 0 : rivit + ScaleByDpi(4) - ScaleByDpi(2));
  TekstiPnl->SetTop(Ok->Top() - rivit - ScaleByDpi(4) - ScaleByDpi(2));
  if (FCtrl) FCtrl->SetHeight(TekstiPnl->Top() - ScaleByDpi(10));
}

int32_t TValitseKurssi::GetValOpsi() const {
  return FCtrl && FCtrl->ActivePageIndex() == 1 ? FCtrl->ValOpsi() : 0;
}

// Closes without setting FOk, so Kurssi() gives 0 and the answer is in Kurssit(), which the next
// show empties.
void TValitseKurssi::ValitseAlikurssit(const std::vector<int32_t>& Kurssit) {
  FKurssit = Kurssit;
  Close();
}

void TValitseKurssi::DoShow() {
  SetCaption(LocText(241, QStringLiteral("Valitse kurssi")));
  Ok->SetCaption(LocText(10, QStringLiteral("Ok")));
  Hylkaa->SetCaption(LocText(5, QStringLiteral("Hylkää")));
  KayttajanMaarittelemaKurssi->SetHint(LocText(8922, QStringLiteral("Käyttäjän määrittelemä kurssi")));
  if (!FCtrl) {
    FCtrl = new opsiedit::TKurssiOpsiPaneeli(this);
    FCtrl->SetBounds(ScaleByDpi(5), ScaleByDpi(5), ClientWidth() - ScaleByDpi(10),
                     TekstiPnl->Top() - ScaleByDpi(10));
    FCtrl->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
    FCtrl->SetParent(this);
    FCtrl->SetKurssitVisible(true);
    FCtrl->SetOpsitVisible(true);
    FCtrl->OnListDblClick = [this](TObject*) {
      FOk = true;
      Close();
    };
    if (!FFilterOpsi.empty()) FCtrl->FilterKurssit(FFilterOpsi);
    FCtrl->HaeOpsit(QStringLiteral("K1=%B0% AND K2=\"*\""));
    FCtrl->SetKurssihaku(QStringLiteral("K1=%B0% AND K3=\"*\""));
    if (FKurssi > 0) FCtrl->SetValKurssi(FKurssi);
  } else if (!FFilterOpsi.empty() && FCtrl->FilterKurssit(FFilterOpsi)) {
    FCtrl->FilterKurssiLista();
  }
  TClientOikeudet* o = Oikeudet();
  const QByteArray a = o ? o->Asetus(AsetusSivu, true) : QByteArray();
  // The setting counts only when it is exactly two 16-bit numbers, the page at byte 0 and the
  // curriculum at byte 2. The page goes first because the curriculum is restored only if page 1
  // really became active.
  if (a.size() == 4) {
    FCtrl->SetActivePageIndex(opsiform::RawInt16(a, 0));
    if (FCtrl->ActivePageIndex() == 1) FCtrl->SetValOpsi(opsiform::RawInt16(a, 2));
  }
  FOk = false;
  FKayttajanMaar = false;
  FKurssit.clear();
  TForm::DoShow();
}

void TValitseKurssi::DoClose(TCloseAction& Action) {
  // Overwrites any preselected course: Ok with course 57 gives 57, the user-defined button -1, and
  // cancelling 0.
  FKurssi = FOk && FCtrl ? FCtrl->ValKurssi() : FKayttajanMaar ? -1 : 0;
  TClientOikeudet* o = Oikeudet();
  // Page and curriculum are remembered after a cancel too.
  if (FCtrl && o && o->Asetukset())
    o->Asetukset()->SetAsetus(AsetusSivu,
                              opsiform::Int16Raw(FCtrl->ActivePageIndex()) + opsiform::Int16Raw(FCtrl->ValOpsi()), true);
  TForm::DoClose(Action);
}
