/*
 * Builds notification frames in code, lays them over a form and takes them away again. A Show
 * function replaces the form's frame of the same name, fills the new one through its setters and
 * calls Init, which measures the text, starts the countdown and places the frame. The setters must
 * come before Init, because it reads the caption, title, icon and seconds they leave behind.
 * Closing by button or timer goes through IlmoFreeLater, which hides the frame and queues its
 * deletion, while RemoveIlmo deletes at once. Frames are found again by name among the form's
 * direct child controls.
 */
#include "controls/Ilmoita.h"

#include <QStringList>
#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/HakuriviAsText.h"
#include "controls/LargeFonts.h"
#include "config/ClientIni.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Imaging.h"
#include "platform/StdCtrls.h"
#include "platform/Threads.h"
#include "platform/Timers.h"

namespace {

const QString IlmoNimiIlmo = QStringLiteral("Ilmo");
const QString IlmoNimiTimeout = QStringLiteral("TimeoutIlmo");
const QString IlmoNimiSaanto = QStringLiteral("SaantoIlmo");

constexpr int IlmoReunus = 3;        // body's margin inside the frame
constexpr int IlmoViestiReunus = 10; // message's margin inside the body
constexpr int IlmoIconKoko = 48;

QStringList IlmoNimet(const QString& nimi) {
  if (!nimi.isEmpty()) return {nimi};
  return {IlmoNimiIlmo, IlmoNimiTimeout, IlmoNimiSaanto};
}

// A new frame of that name on the form, replacing an earlier one.
TTIlmoFrame* IlmoUusi(TCustomForm* form, const QString& nimi) {
  // The old frame goes first, since FindIlmo stops at the first control with the name and would
  // keep finding it.
  RemoveIlmo(form, nimi);
  // Made without an owner, so its deletion rests on RemoveIlmo and IlmoFreeLater here.
  auto* frame = new TTIlmoFrame(nullptr);
  frame->SetName(nimi);
  frame->SetParent(form);
  return frame;
}

}  // namespace

TTIlmoFrame::TTIlmoFrame(TComponent* AOwner) : TFrame(AOwner), FAlive(std::make_shared<bool>(true)) {
  SetBounds(0, 0, 320, 150);

  IlmoOtsikko = new TLabel(this);
  IlmoOtsikko->SetParent(this);
  IlmoOtsikko->SetAutoSize(false);
  IlmoOtsikko->SetAlignment(taCenter);
  IlmoOtsikko->SetLayout(tlCenter);
  IlmoOtsikko->SetTransparent(true);
  IlmoOtsikko->SetParentFont(false);
  IlmoOtsikko->Font()->SetColor(clWhite);
  IlmoOtsikko->SetCaption(QStringLiteral("Tallennus estetty"));

  IlmoTausta = new TPanel(this);
  IlmoTausta->SetParent(this);
  IlmoTausta->SetBevelOuter(bvNone);
  IlmoTausta->SetParentColor(false);
  IlmoTausta->SetColor(clWhite);
  IlmoTausta->SetShowCaption(false);

  IlmoIconPanel = new TPanel(this);
  IlmoIconPanel->SetParent(IlmoTausta);
  IlmoIconPanel->SetBevelOuter(bvNone);
  IlmoIconPanel->SetShowCaption(false);
  IlmoIconPanel->SetAlign(alLeft);
  IlmoIconPanel->SetWidth(IlmoIconKoko + 2 * IlmoViestiReunus);
  IlmoIconPanel->SetVisible(false);
  IlmoIcon = new TImage(this);
  IlmoIcon->SetParent(IlmoIconPanel);
  IlmoIcon->SetBounds(IlmoViestiReunus, IlmoViestiReunus, IlmoIconKoko, IlmoIconKoko);

  IlmoToiminnot = new TPanel(this);
  IlmoToiminnot->SetParent(IlmoTausta);
  IlmoToiminnot->SetBevelOuter(bvNone);
  IlmoToiminnot->SetShowCaption(false);
  IlmoToiminnot->SetAlign(alBottom);
  IlmoToiminnot->SetHeight(33);
  IlmoSulje = new TButton(this);
  IlmoSulje->SetParent(IlmoToiminnot);
  IlmoSulje->SetBounds(0, 4, 90, 25);
  IlmoSulje->SetCaption(QStringLiteral("Sulje"));
  IlmoSulje->OnClick = [this](TObject* s) { IlmoSuljeClick(s); };

  IlmoViesti = new TLabel(this);
  IlmoViesti->SetParent(IlmoTausta);
  IlmoViesti->SetAutoSize(false);
  IlmoViesti->SetWordWrap(true);
  IlmoViesti->SetAlignment(taCenter);
  IlmoViesti->SetCaption(QStringLiteral("Viesti tähän.."));

  Timer = new TTimer(this);
  Timer->SetEnabled(false);
  Timer->SetInterval(1000);
  Timer->SetOnTimer([this](TObject* s) { UpdateTimer(s); });

  const auto down = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { IlmoMouseDown(s, b, sh, x, y); };
  const auto move = [this](TObject* s, TShiftState sh, int x, int y) { IlmoMouseMove(s, sh, x, y); };
  const auto up = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { IlmoMouseUp(s, b, sh, x, y); };
  // These children cover the frame, so the drag handlers hang on them; the close button is left
  // out and keeps its click.
  for (TControl* c : std::initializer_list<TControl*>{IlmoOtsikko, IlmoTausta, IlmoViesti, IlmoIconPanel, IlmoToiminnot}) {
    c->OnMouseDown = down;
    c->OnMouseMove = move;
    c->OnMouseUp = up;
  }
  IlmoAsettele();
}

// Clearing the flag makes a deletion still queued by IlmoFreeLater do nothing.
TTIlmoFrame::~TTIlmoFrame() {
  *FAlive = false;
  // A frame deleted in mid-drag gets no mouse-up, so the cursor is put back here.
  if (FDragEnabled) Screen->SetCursor(crDefault);
}

void TTIlmoFrame::Resize() {
  TFrame::Resize();
  IlmoAsettele();
}

// The margins around the body and the message are kept here by hand.
void TTIlmoFrame::IlmoAsettele() {
  // Resizing in the constructor can lead here before the children exist. The message label is made
  // after the other controls used below, so this one test covers them all.
  if (!IlmoViesti) return;
  const int otsikko = IlmoOtsikko->Visible() ? IlmoOtsikko->Height() : 0;
  IlmoOtsikko->SetBounds(0, 0, ClientWidth(), IlmoOtsikko->Height() > 0 ? IlmoOtsikko->Height() : 20);
  // In a client area of 320 by 150 with a title 20 high, the body starts at 3, 23 and measures 314
  // by 124. The lower limit of 0 keeps a tiny frame from giving negative sizes.
  IlmoTausta->SetBounds(IlmoReunus, otsikko + IlmoReunus, std::max(0, ClientWidth() - 2 * IlmoReunus),
                        std::max(0, ClientHeight() - otsikko - 2 * IlmoReunus));
  // The icon and button panels must take their aligned sizes first, because the button is centred
  // below from its panel's new width.
  IlmoTausta->Realign();
  const int vasen = IlmoIconPanel->Visible() ? IlmoIconPanel->Width() : 0;
  const int ala = IlmoToiminnot->Visible() ? IlmoToiminnot->Height() : 0;
  IlmoViesti->SetBounds(vasen + IlmoViestiReunus, IlmoViestiReunus,
                        std::max(0, IlmoTausta->ClientWidth() - vasen - 2 * IlmoViestiReunus),
                        std::max(0, IlmoTausta->ClientHeight() - ala - 2 * IlmoViestiReunus));
  IlmoSulje->SetLeft((IlmoToiminnot->ClientWidth() - IlmoSulje->Width()) / 2);
}

void TTIlmoFrame::SetViesti(const QString& Value) { IlmoViesti->SetCaption(Value); }

void TTIlmoFrame::SetOtsikko(const QString& Value) {
  IlmoOtsikko->SetCaption(Value);
  IlmoOtsikko->SetVisible(!Value.isEmpty());
  IlmoAsettele();
}

void TTIlmoFrame::SetInfo(const QString& Value) {
  IlmoViesti->SetHint(Value);
  IlmoViesti->SetShowHint(!Value.isEmpty());
  IlmoViesti->SetCursor(Value.isEmpty() ? crDefault : crHelp);
}

// FSekunnit is counted down by the timer, while FViive keeps its value and so still tells
// UpdateTimer that a delay was set. Negative seconds count as 0.
void TTIlmoFrame::SetViive(int32_t Seconds) {
  FSekunnit = std::max(0, Seconds);
  FViive = FSekunnit * 1000;
}

void TTIlmoFrame::SetIcon(int32_t Value) {
  FIcon = Value;
  FIconLoaded = false;
  if (FIcon != 0) {
    TBitmap kuva(IlmoIconKoko, IlmoIconKoko);
    // Painted white like the body, so the see-through parts of the icon blend in.
    kuva.Canvas()->Brush()->SetColor(clWhite);
    kuva.Canvas()->FillRect(Rect(0, 0, IlmoIconKoko, IlmoIconKoko));
    FIconLoaded = DrawSystemIcon(*kuva.Canvas(), 0, 0, FIcon, IlmoIconKoko);
    if (FIconLoaded) IlmoIcon->Picture()->Assign(kuva);
  }
  // An icon that could not be drawn is treated like none: its panel is hidden and the message is
  // centred.
  IlmoIconPanel->SetVisible(FIconLoaded);
  IlmoViesti->SetAlignment(FIconLoaded ? taLeftJustify : taCenter);
  IlmoAsettele();
}

// Each item packs two texts, the message and its search line, read in turn as pos moves on. The
// messages become the numbered caption and the search lines the hint. SetKanta has to come first,
// or the search lines appear unconverted.
void TTIlmoFrame::SetSaantoViestit(const TRawStringList& Value) {
  QString viesti;
  QString info;
  for (int32_t i = 0; i < Value.Count(); ++i) {
    const QByteArray item = Value[i];
    int pos = 1;
    const QString teksti = UnpackText16(item, pos);
    const QString hakurivi = UnpackText16(item, pos);
    const QString etu = i == 0 ? QStringLiteral("1. ") : QStringLiteral("\r\n\r\n%1. ").arg(i + 1);
    const QString infoRivi = etu + KannanHakuriviAsText(FKanta, hakurivi, -1);
    info += i == 0 ? infoRivi : QStringLiteral("\r\n") + infoRivi;

    const QStringList rivit = teksti.split(QStringLiteral("\r\n"));
    for (int r = 0; r < rivit.size(); ++r) {
      QStringList loput = rivit.mid(r);
      // Stops once only blank rows are left, so trailing breaks are dropped but blank rows inside
      // a message stay. Two items "A" with a break after it and "B" give "1. A", an empty row and
      // "2. B".
      if (loput.join(QStringLiteral("\r\n")).trimmed().isEmpty()) break;
      viesti += (r == 0 ? etu : QStringLiteral("\r\n")) + rivit[r].trimmed();
    }
  }
  SetViesti(viesti);
  SetInfo(info);
}

void TTIlmoFrame::Init() {
  // Sized and placed out of sight and shown only in its place: a frame
  // moved on the screen before its first paint takes the window's old
  // picture along, and what its first paint leaves out (beside the icon)
  // stays as grey blocks.
  SetVisible(false);
  TClientIni ini;
  ini.Read();
  TColor vari = TextToColor(ini.ColorTopBanner(), TextToColor(QStringLiteral("$00996100"), 0x00996100));
  // Darkened step by step until the white title text has a dark enough ground; 64 rounds bound the
  // loop.
  for (int kierros = 0; kierros < 64 && !IsDarkColor(vari, 150); ++kierros) vari = ScaleColor(vari, 90);
  SetParentColor(false);
  SetColor(vari);

  IlmoAsettele();
  // The bitmap is never shown; it only lends a canvas with the message's font for measuring.
  TBitmap mitta(1, 1);
  mitta.Canvas()->Font()->Assign(*IlmoViesti->Font());
  const int leveys = IlmoViesti->Width() - 2 * IlmoViestiReunus;
  const QString kaari = WrapTextToWidth(mitta.Canvas(), IlmoViesti->Caption(), std::max(1, leveys));
  // Splitting an empty string still gives one part, so an empty message is counted as 0 rows here.
  const int rivit = kaari.isEmpty() ? 0 : static_cast<int>(kaari.split(QStringLiteral("\r\n")).size());
  // Three rows of 13 pixels give 39 + 20 + 10 = 69; a title of 20 and a button panel of 33 bring
  // the frame to 122.
  int korkeus = rivit * mitta.Canvas()->TextHeight(QStringLiteral("X")) + 2 * IlmoViestiReunus + 10;
  if (FIconLoaded) korkeus = std::max(korkeus, ScaleByDpi(60));
  if (IlmoOtsikko->Visible()) korkeus += IlmoOtsikko->Height();
  if (IlmoToiminnot->Visible()) korkeus += IlmoToiminnot->Height();
  SetClientHeight(korkeus);

  Timer->SetEnabled(FSekunnit > 0);
  // Called once by hand, so the caption is right at once and the first second is already taken off
  // before the timer ticks.
  UpdateTimer(Timer);

  if (Parent()) Sijoita((Parent()->ClientWidth() - Width()) / 2, (Parent()->ClientHeight() - Height()) / 3);
  SetVisible(true);
  Repaint();
  Sleep(100);
}

// The count runs n, ..., 1, then the plain caption for one more tick, so a
// frame of n seconds closes n + 1 seconds after it was shown.
void TTIlmoFrame::UpdateTimer(TObject* Sender) {
  (void)Sender;
  QString teksti = LocText(4, QStringLiteral("Sulje"));
  if (FSekunnit > 0) teksti += QStringLiteral(" (%1)").arg(FSekunnit);
  IlmoSulje->SetCaption(teksti);
  // Without a delay the call only sets the caption, and the frame stays until it is closed.
  if (FViive == 0) return;
  // With 3 seconds, Init's call leaves 2 and the ticks leave 1, 0 and -1; the tick that finds -1
  // closes the frame.
  if (FSekunnit >= 0) {
    --FSekunnit;
  } else if (!Application->Terminated()) {
    Timer->SetEnabled(false);
    IlmoFreeLater();
  }
}

// The wanted position counts only after a drag. Otherwise a frame of 320 by 122 in a parent of 800
// by 600 goes to left 240 and top 159.
void TTIlmoFrame::Sijoita(int ALeft, int ATop) {
  TWinControl* p = Parent();
  if (!p) return;
  const int pw = p->ClientWidth();
  const int ph = p->ClientHeight();
  int left;
  int top;
  // The size test also keeps the clamp valid, since its upper bound must not fall below 1.
  if (FDragged && Width() + 2 <= pw) {
    left = std::clamp(ALeft, 1, pw - Width() - 1);
  } else {
    left = (pw - Width()) / 2;
  }
  if (FDragged && Height() + 2 <= ph) {
    top = std::clamp(ATop, 1, ph - Height() - 1);
  } else if (ph < Height()) {
    // In a parent too low for the frame the title runs off the top, so that the close button at
    // the bottom stays in view.
    top = ph - Height() - 1;
  } else {
    top = (ph - Height()) / 3;
  }
  SetBounds(left, top, Width(), Height());
}

void TTIlmoFrame::IlmoSuljeClick(TObject* Sender) {
  (void)Sender;
  Timer->SetEnabled(false);
  IlmoFreeLater();
}

void TTIlmoFrame::IlmoFreeLater() {
  SetVisible(false);
  // The frame may be deleted before the queue runs, by RemoveIlmo or an earlier queued step. The
  // weak pointer then finds no live flag, and self is not touched.
  std::weak_ptr<bool> elossa = FAlive;
  TTIlmoFrame* self = this;
  TThread::Queue(nullptr, [elossa, self] {
    if (auto a = elossa.lock(); a && *a) delete self;
  });
}

void TTIlmoFrame::IlmoMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
  (void)Sender;
  (void)Button;
  (void)Shift;
  FMouseDownPos = Point(X, Y);
  FDragEnabled = true;
  Screen->SetCursor(crSizeAll);
}

void TTIlmoFrame::IlmoMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  (void)Sender;
  (void)Shift;
  if (!FDragEnabled) return;
  // Stays set after the button is released, so later calls of Sijoita keep the user's place.
  FDragged = true;
  // X and Y are relative to the control, which moves along with the frame, so the difference is
  // just the step still to go. Grabbed at X 40 and now at 55, a frame at left 240 goes to 255.
  Sijoita(Left() + X - FMouseDownPos.X, Top() + Y - FMouseDownPos.Y);
}

void TTIlmoFrame::IlmoMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
  (void)Sender;
  (void)Button;
  (void)Shift;
  (void)X;
  (void)Y;
  FDragEnabled = false;
  Screen->SetCursor(crDefault);
}

// ---------------------------------------------------------------------------

TTIlmoFrame* FindIlmo(TCustomForm* Form, const QString& Nimi) {
  if (!Form) return nullptr;
  for (int i = 0; i < Form->ControlCount(); ++i) {
    TControl* c = Form->Controls(i);
    // A control of another class with this name ends the search and gives nullptr.
    if (c && c->Name().compare(Nimi, Qt::CaseInsensitive) == 0) return dynamic_cast<TTIlmoFrame*>(c);
  }
  return nullptr;
}

void ShowIlmo(TCustomForm* Form, const QString& Viesti, const QString& Otsikko, int32_t Sekunnit, int32_t Icon) {
  if (!Form) return;
  TTIlmoFrame* frame = IlmoUusi(Form, IlmoNimiIlmo);
  frame->SetViesti(Viesti);
  frame->SetOtsikko(Otsikko);
  frame->SetViive(Sekunnit);
  frame->SetIcon(Icon);
  frame->Init();
  frame->Show();
}

void ShowTimeoutIlmo(TCustomForm* Form) {
  if (!Form) return;
  TTIlmoFrame* frame = IlmoUusi(Form, IlmoNimiTimeout);
  frame->SetViesti(LocText(5898, QStringLiteral("Rekisterikortti lukutilassa. Valitse rekisterikortti uudelleen, "
                                                "jos haluat tehdä muutoksia.")));
  frame->SetOtsikko(LocText(2482, QStringLiteral("Rekisterikortti lukutilassa")));
  frame->SetViive(0);
  frame->SetIcon(32516);
  frame->Init();
  frame->Show();
}

void ShowSaantoIlmo(TCustomForm* Form, TKanta* Kanta, const TRawStringList& Viestit, const QString& Otsikko) {
  if (!Form || !Kanta) return;
  TTIlmoFrame* frame = IlmoUusi(Form, IlmoNimiSaanto);
  // Set before the messages, which need the register to turn their search lines into readable
  // text.
  frame->SetKanta(Kanta);
  frame->SetSaantoViestit(Viestit);
  frame->SetOtsikko(Otsikko);
  frame->SetViive(0);
  frame->SetIcon(32515);
  frame->Init();
  frame->Show();
}

void RemoveIlmo(TCustomForm* Form, const QString& Nimi) {
  // Kinds the form does not show come back as nullptr, which delete ignores. A frame is gone on
  // return, so its own event handlers must use IlmoFreeLater instead.
  for (const QString& nimi : IlmoNimet(Nimi)) delete FindIlmo(Form, nimi);
}

void RepositionIlmo(TCustomForm* Form, const QString& Nimi) {
  for (const QString& nimi : IlmoNimet(Nimi)) {
    // Passing the present place centres an undragged frame anew, and moves a dragged one only if
    // it no longer fits there.
    if (TTIlmoFrame* frame = FindIlmo(Form, nimi)) frame->Sijoita(frame->Left(), frame->Top());
  }
}
