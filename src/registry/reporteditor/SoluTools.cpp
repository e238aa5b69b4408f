/*
 * Shows a small window with one row height and one column width and writes them into the grid of
 * the cell it was given. Leaving an edit, pressing Enter, clicking a button, a timer tick and
 * losing activation all end in MuutaKoko, which sizes the grid, lets it refit and reads back the
 * sizes reached. The edits hold design pixels and the grid screen pixels, so values are scaled on
 * the way in and unscaled on the way out. The cell and grid are borrowed: whoever frees them must
 * first call SetCell with something else.
 */
#include "registry/reporteditor/SoluTools.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "controls/LargeFonts.h"
#include "platform/Buttons.h"
#include "platform/Keys.h"
#include "platform/StdCtrls.h"
#include "platform/Timers.h"
#include "registry/reporteditor/TulEditGrid.h"

namespace {

int StSp(int N) { return ScaleByDpi(N); }

// A size in design pixels, or Oletus when the text is no number.
int SoluKoko(const QString& Teksti, int Oletus) {
  // Empty text, letters and numbers too big for an int leave ok false and give Oletus: " 45 "
  // gives 45, "4x" the default.
  bool ok = false;
  const int n = Teksti.trimmed().toInt(&ok);
  return ok ? n : Oletus;
}

}  // namespace

TSoluToolForm::TSoluToolForm(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("SoluToolForm"));
  SetBorderStyle(bsSingle);
  SetBorderIcons(TBorderIcons{biSystemMenu});
  SetFormStyle(fsStayOnTop);
  SetClientSize(StSp(186), StSp(86));
  SoluFrame = new TGroupBox(this);
  SoluFrame->SetName(QStringLiteral("SoluFrame"));
  SoluFrame->SetParent(this);
  SoluFrame->SetBounds(StSp(4), StSp(2), StSp(178), StSp(80));
  auto otsake = [this](const char* Nimi, int Yla) {
    auto* l = new TLabel(this);
    l->SetName(QString::fromLatin1(Nimi));
    l->SetParent(SoluFrame);
    l->SetBounds(StSp(8), Yla + StSp(3), StSp(60), StSp(15));
    return l;
  };
  auto kentta = [this](const char* Nimi, int Yla) {
    auto* e = new TEdit(this);
    e->SetName(QString::fromLatin1(Nimi));
    e->SetParent(SoluFrame);
    e->SetBounds(StSp(70), Yla, StSp(50), StSp(21));
    e->OnExit = [this](TObject* s) { MuutaKoko(s); };
    e->OnKeyPress = [this](TObject* s, QChar& Key) {
      if (Key != QChar(13)) return;
      Key = QChar(0);
      MuutaKoko(s);
    };
    return e;
  };
  auto nappi = [this](const char* Nimi, int Tag, int Vasen, int Yla, const char* Nuoli) {
    auto* b = new TBitBtn(this);
    b->SetName(QString::fromLatin1(Nimi));
    b->SetParent(SoluFrame);
    b->SetTag(Tag);
    b->SetCaption(QString::fromUtf8(Nuoli));
    b->SetBounds(Vasen, Yla, StSp(23), StSp(22));
    b->OnClick = [this](TObject* s) { PlusMiinusClick(s); };
    // Held down, the button steps on every tick of the timer.
    b->OnMouseDown = [this, b](TObject*, TMouseButton Button, TShiftState, int, int) {
      if (Button != mbLeft) return;
      // PlusMiinusClick reads the direction from its sender's tag, so the timer borrows the tag of
      // the button held down.
      Timer1->SetTag(b->Tag());
      Timer1->SetEnabled(true);
    };
    b->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { Timer1->SetEnabled(false); };
    return b;
  };
  lblKork = otsake("lblKork", StSp(20));
  lblLev = otsake("lblLev", StSp(48));
  Kork = kentta("Kork", StSp(20));
  Lev = kentta("Lev", StSp(48));
  KorkLess = nappi("KorkLess", 10, StSp(124), StSp(20), "\u25bc");
  KorkMore = nappi("KorkMore", 11, StSp(149), StSp(20), "\u25b2");
  LevLess = nappi("LevLess", 20, StSp(124), StSp(48), "\u25c0");
  LevMore = nappi("LevMore", 21, StSp(149), StSp(48), "\u25b6");
  Timer1 = new TTimer(this);
  Timer1->SetInterval(150);
  Timer1->SetEnabled(false);
  Timer1->SetOnTimer([this](TObject* s) { PlusMiinusClick(s); });
  OnDeactivate = [this](TObject* s) { FormDeactivate(s); };
  SetCaption(LocText(3944, QStringLiteral("Solun koko")));
  lblKork->SetCaption(LocText(3943, QStringLiteral("Korkeus:")));
  lblLev->SetCaption(LocText(3942, QStringLiteral("Leveys:")));
}

TSoluToolForm::~TSoluToolForm() {
  // The child controls live on until the base class frees them, so the timer and the handlers are
  // silenced while the members they use still exist.
  if (Timer1) Timer1->SetEnabled(false);
  OnDeactivate = nullptr;
  // Leaving the edits while the form goes must not touch a cell.
  FCell = nullptr;
  FGrid = nullptr;
  if (Kork) Kork->OnExit = nullptr;
  if (Lev) Lev->OnExit = nullptr;
}

// The edits are not refreshed here. Call PaivitaNakyma next, or a later deactivation writes the
// old cell's sizes to the new one.
void TSoluToolForm::SetCell(TTulEditCell* Value) {
  FCell = Value;
  FGrid = Value ? Value->Parent() : nullptr;
}

void TSoluToolForm::PaivitaNakyma() {
  if (!FCell) return;
  Kork->SetText(QString::number(UnscaleByDpi(FCell->Bottom() - FCell->Top(), 1)));
  Lev->SetText(QString::number(UnscaleByDpi(FCell->Right() - FCell->Left(), 1)));
  SoluFrame->SetCaption(LocText(3941, QStringLiteral("Solu:")) + QLatin1Char(' ') + QString::number(FCell->Col()) +
                        QLatin1Char(',') + QString::number(FCell->Row()));
}

void TSoluToolForm::LueKentat() {
  // An edit without a number falls back to 20 or 80, not to the size last used.
  FKorkeus = SoluKoko(Kork->Text(), 20);
  FLeveys = SoluKoko(Lev->Text(), 80);
}

void TSoluToolForm::MuutaKoko(TObject* Sender) {
  if (!FCell || !FGrid) return;
  if (Sender == Kork || Sender == Lev) LueKentat();
  // The limits hold in design pixels, before scaling: a typed 0 becomes 5 and 12000 becomes 9999.
  const int korkeus = ScaleByDpi(std::clamp(FKorkeus, 5, 9999), 1);
  const int leveys = ScaleByDpi(std::clamp(FLeveys, 5, 9999), 1);
  // Without a region Selection is all 0, so looping over it would size row 0 and column 0 instead
  // of the cell's own.
  if (FGrid->SelectionCount() == 0) {
    FGrid->SetRowHeight(FCell->Row(), korkeus);
    FGrid->SetColWidth(FCell->Col(), leveys);
  } else {
    const TRect& s = FGrid->Selection();
    for (int r = s.Top; r <= s.Bottom; ++r) FGrid->SetRowHeight(r, korkeus);
    for (int c = s.Left; c <= s.Right; ++c) FGrid->SetColWidth(c, leveys);
  }
  FGrid->ReCountCells();
  FGrid->Invalidate();
  // The last row and column take whatever space is left, so the size reached can differ from the
  // one typed.
  PaivitaNakyma();
}

void TSoluToolForm::PlusMiinusClick(TObject* Sender) {
  LueKentat();
  auto* c = dynamic_cast<TComponent*>(Sender);
  switch (c ? c->Tag() : 0) {
    case 10: --FKorkeus; break;
    case 11: ++FKorkeus; break;
    case 20: --FLeveys; break;
    case 21: ++FLeveys; break;
    default: break;
  }
  // Naming an edit as the sender would read the fields again and lose the step: with height 20,
  // tag 11 makes FKorkeus 21 while the edit still says 20.
  MuutaKoko(nullptr);
}

// Either edit would do as the sender; it only makes both fields be read.
void TSoluToolForm::FormDeactivate(TObject*) { MuutaKoko(Kork); }
