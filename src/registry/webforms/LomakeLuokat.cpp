#include "registry/webforms/LomakeLuokat.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "controls/HakuriviAsText.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/mover.h"
#include "controls/skctrls.h"
#include "controls/skctrlsCheck.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "record/kanta.h"

namespace lomake {

int32_t RiviKorkeus() { return ScaleByDpi(13); }
int32_t LisaKorkeus() { return ScaleByDpi(23); }
int32_t MinKorkeus() { return ScaleByDpi(45); }

QString RivinvaihdotKoodiksi(const QString& S) {
  QString out = S;
  out.replace(QStringLiteral("\r\n"), QStringLiteral("#13#10"));
  out.replace(QLatin1Char('\r'), QStringLiteral("#13#10"));
  out.replace(QLatin1Char('\n'), QStringLiteral("#13#10"));
  return out;
}

QString KoodiRivinvaihdoiksi(const QString& S) {
  QString out = S;
  out.replace(QStringLiteral("#13#10"), QStringLiteral("\r\n"));
  return out;
}

}  // namespace lomake

namespace {

const QString kLomakeCrLf = QStringLiteral("\r\n");

QString LomakeLainattu(const QString& S) { return QLatin1Char('"') + S + QLatin1Char('"'); }

}  // namespace

// ---------------------------------------------------------------------------
// Help links

bool HasHelpLink(const QString& Text) { return WildcardMatch(Text, QStringLiteral("*[[*|*]]*")); }

QStringList ExtractHelpLinks(QString& Text) {
  QStringList linkit;
  for (;;) {
    const qsizetype alku = Text.indexOf(QStringLiteral("[["));
    if (alku < 0) break;
    const qsizetype loppu = Text.indexOf(QStringLiteral("]]"), alku + 2);
    if (loppu < 0) break;
    linkit << Text.mid(alku + 2, loppu - alku - 2);
    Text.replace(alku, loppu + 2 - alku, QStringLiteral("@^@%1@^@").arg(linkit.size()));
  }
  return linkit;
}

QString RestoreHelpLinks(const QString& Text, const QStringList& Links) {
  QString out = Text;
  // From the last, so that placeholder 1 is not found inside 10.
  for (qsizetype i = Links.size(); i >= 1; --i)
    out.replace(QStringLiteral("@^@%1@^@").arg(i), QStringLiteral("[[") + Links[i - 1] + QStringLiteral("]]"));
  return out;
}

void SplitHelpLink(const QString& Link, QString& Address, QString& LinkText) {
  const qsizetype i = Link.indexOf(QLatin1Char('|'));
  if (i < 0) {
    Address = Link;
    return;
  }
  LinkText = Link.left(i);
  Address = Link.mid(i + 1);
}

// ---------------------------------------------------------------------------
// Icons

TLomakeKuvake::TLomakeKuvake(TComponent* AOwner, TKuva Kuva) : TPaintBox(AOwner), FKuva(Kuva) {
  SetCursor(crHandPoint);
  SetShowHint(true);
  OnPaint = [this](TObject*) { Piirra(); };
}

void TLomakeKuvake::SetKuva(TKuva Value) {
  if (Value == FKuva) return;
  FKuva = Value;
  Invalidate();
}

void TLomakeKuvake::Piirra() {
  TCanvas* c = Canvas();
  const int w = Width(), h = Height();
  c->Pen()->SetStyle(psSolid);
  c->Pen()->SetWidth(1);
  switch (FKuva) {
    case kvClose:
      c->Pen()->SetColor(0x404040);
      for (int d = 0; d < 2; ++d) {
        c->MoveTo(2 + d, 2);
        c->LineTo(w - 3 + d, h - 2);
        c->MoveTo(w - 3 + d, 2);
        c->LineTo(2 + d, h - 2);
      }
      break;
    case kvEdit:
    case kvEditHuom:
      // A pencil; red while a condition is set.
      c->Pen()->SetColor(FKuva == kvEdit ? 0x404040 : 0x0000C0);
      c->Brush()->SetColor(FKuva == kvEdit ? 0x80E0F0 : 0x4040FF);
      c->Polygon({TPoint(1, h - 1), TPoint(1, h - 4), TPoint(w - 4, 1), TPoint(w - 1, 4), TPoint(4, h - 1)});
      break;
    case kvArrUp:
    case kvArrDown: {
      c->Pen()->SetColor(0x404040);
      c->Brush()->SetColor(0x404040);
      const int y1 = FKuva == kvArrUp ? h - 3 : 2, y2 = FKuva == kvArrUp ? 2 : h - 3;
      c->Polygon({TPoint(1, y1), TPoint(w - 2, y1), TPoint(w / 2, y2)});
      break;
    }
  }
}

// ---------------------------------------------------------------------------
// The base

TCustomLomakeControl::TCustomLomakeControl(TComponent* AOwner) : TPanel(AOwner) {
  SetShowCaption(false);
  SetBevelInner(bvRaised);
  SetBevelOuter(bvLowered);
  SetColor(lomake::PohjaVari);
  SetParentBackground(false);
  FRemove = new TLomakeKuvake(this, TLomakeKuvake::kvClose);
  FRemove->SetParent(this);
  FRemove->SetBounds(3, 4, 12, 11);
  FRemove->SetHint(LocText(3, QStringLiteral("Poista")));
  FRemove->OnClick = [this](TObject* S) { RemoveClick(S); };
  FEdit = new TLomakeKuvake(this, TLomakeKuvake::kvEdit);
  FEdit->SetParent(this);
  FEdit->SetBounds(3, 20, 11, 11);
  FEdit->SetHint(LocText(2569, QStringLiteral("Muokkaa ominaisuuksia")));
  FEdit->OnClick = [this](TObject* S) { EditClick(S); };
}

TCustomLomakeControl::~TCustomLomakeControl() {
  if (FControlMover && FControlMover->Control() == this) FControlMover->SetControl(nullptr);
}

void TCustomLomakeControl::SetControlMover(TControlMover* Value) {
  if (!Value && FControlMover && FControlMover->Control() == this) FControlMover->SetControl(nullptr);
  FControlMover = Value;
  if (Value) {
    OnMouseDown = [this](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) { ItemMouseDown(S, B, Sh, X, Y); };
    OnMouseMove = [this](TObject* S, TShiftState Sh, int X, int Y) { ItemMouseMove(S, Sh, X, Y); };
    OnMouseUp = [this](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) { ItemMouseUp(S, B, Sh, X, Y); };
  } else {
    OnMouseDown = nullptr;
    OnMouseMove = nullptr;
    OnMouseUp = nullptr;
  }
}

namespace {

// A point of Sender (this control or one inside it) in Control's coordinates.
TPoint LomakeOmaPiste(TControl* Control, TObject* Sender, int X, int Y) {
  auto* c = dynamic_cast<TControl*>(Sender);
  if (!c || c == Control) return TPoint(X, Y);
  return Control->ScreenToClient(c->ClientToScreen(TPoint(X, Y)));
}

}  // namespace

void TCustomLomakeControl::ItemMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button != mbLeft || !FControlMover || !FEnabled) return;
  const TPoint p = LomakeOmaPiste(this, Sender, X, Y);
  FControlMover->SetControl(this);
  BringToFront();
  FControlMover->MouseDown(Button, Shift, p.X, p.Y);
}

void TCustomLomakeControl::ItemMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  if (!FControlMover || !FEnabled) return;
  const TPoint p = LomakeOmaPiste(this, Sender, X, Y);
  if (FControlMover->Tracking()) {
    if (FControlMover->Control() == this) FControlMover->MouseMove(Shift, p.X, p.Y);
    return;
  }
  FControlMover->SetDefaultCursor(crSizeAll);
  FControlMover->SetAllowResize(true);
  auto* item = dynamic_cast<TLomakeFloater*>(this);
  FControlMover->SetAllowNS(item && item->ResizeNSEnabled());
  FControlMover->SetControl(this);
  FControlMover->MouseMove(Shift, p.X, p.Y);
  if (auto* c = dynamic_cast<TCaptionControl*>(Sender); c && c != static_cast<TObject*>(this)) c->SetCursor(Cursor());
}

void TCustomLomakeControl::ItemMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (!FControlMover || FControlMover->Control() != this) return;
  const bool veto = FControlMover->Tracking();
  const TPoint p = LomakeOmaPiste(this, Sender, X, Y);
  FControlMover->MouseUp(Button, Shift, p.X, p.Y);
  if (!veto) return;
  if (FControlMover->Moved()) {
    // A click without a drag leaves the item where it is.
    if ((Left() != FControlMover->OrigX() || Top() != FControlMover->OrigY()) && OnControlMoved) OnControlMoved(this);
  } else if (FControlMover->Resized() && OnControlResize) {
    OnControlResize(this);
  }
}

void TCustomLomakeControl::MerkitseEhdot() {
  const bool ehto = !FReadEhto.isEmpty() || !FWriteEhto.isEmpty();
  FEditKuva = ehto ? QStringLiteral("EDITHUOM") : QStringLiteral("EDIT");
  FEdit->SetKuva(ehto ? TLomakeKuvake::kvEditHuom : TLomakeKuvake::kvEdit);
}

void TCustomLomakeControl::EditClick(TObject*) {
  if (FEnabled && OnEdit) OnEdit(this);
}

void TCustomLomakeControl::RemoveClick(TObject*) {
  if (FEnabled && OnClose) OnClose(this);
}

void TCustomLomakeControl::MoveUpClick(TObject*) {
  if (FEnabled && OnMoveUp) OnMoveUp(this);
}

void TCustomLomakeControl::MoveDownClick(TObject*) {
  if (FEnabled && OnMoveDown) OnMoveDown(this);
}

void TCustomLomakeControl::SijoitaKuvakkeet() {
  FRemove->SetBounds(3, 4, 12, 11);
  FEdit->SetBounds(3, FRemove->Top() + FRemove->Height() + 5, 11, 11);
}

void TCustomLomakeControl::Resize() {
  TPanel::Resize();
  if (!FRemove) return;
  SijoitaKuvakkeet();
  AfterResize();
}

// ---------------------------------------------------------------------------
// Items

TLomakeFloater::TLomakeFloater(TComponent* AOwner) : TCustomLomakeControl(AOwner) {}

TLomakeFloater::~TLomakeFloater() {
  delete FSubControl;
  FSubControl = nullptr;
}

void TLomakeFloater::NaytaAsetukset() {
  if (!FSubControl) return;
  FSubControl->SetControlFontStyle(FBold ? TFontStyles{fsBold} : TFontStyles{});
  FSubControl->SetPakollinen(FPakollinen);
  FSubControl->SetKopioitavissa(FCopyMode == 1);
  FSubControl->SetOhjeTeksti(FOhjeTeksti);
}

void TLomakeFloater::SetBold(bool V) {
  FBold = V;
  if (FSubControl) FSubControl->SetControlFontStyle(V ? TFontStyles{fsBold} : TFontStyles{});
}

void TLomakeFloater::SetPakollinen(bool V) {
  FPakollinen = V;
  if (FSubControl) FSubControl->SetPakollinen(V);
}

void TLomakeFloater::SetCopyMode(int32_t V) {
  FCopyMode = V;
  if (FSubControl) FSubControl->SetKopioitavissa(V == 1);
}

void TLomakeFloater::SetOhjeTeksti(const QString& V) {
  FOhjeTeksti = V;
  if (FSubControl) FSubControl->SetOhjeTeksti(V);
}

void TLomakeFloater::SetHeightLines(int32_t V) {
  FHeightLines = V;
  if (V <= 0 || !FSubControl) return;
  const int32_t korkeus = V * lomake::RiviKorkeus() + lomake::LisaKorkeus();
  FSubControl->SetHeight(korkeus);
  if (dynamic_cast<TQuorMemo*>(FSubControl)) FSubControl->SetMemoHeight(korkeus);
}

void TLomakeFloater::SetSubControl(TCaptionControl* Value) {
  if (Value == FSubControl) return;
  delete FSubControl;
  FSubControl = Value;
  if (FSubControl) {
    FSubControl->SetParent(this);
    FSubControl->LomakeKentta = true;
    FSubControl->DefaultCursor = crSizeAll;
    FSubControl->AllowResize = false;
    if (FControlMover) FSubControl->SetControlMover(FControlMover);
    KytkeHiiri();
    NaytaAsetukset();
  }
  Invalidate();
}

void TLomakeFloater::KytkeHiiri() {
  FSubControl->OnMouseDown = [this](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) {
    ItemMouseDown(S, B, Sh, X, Y);
  };
  FSubControl->OnMouseMove = [this](TObject* S, TShiftState Sh, int X, int Y) { ItemMouseMove(S, Sh, X, Y); };
  FSubControl->OnMouseUp = [this](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) {
    ItemMouseUp(S, B, Sh, X, Y);
  };
}

void TLomakeFloater::SetControlMover(TControlMover* Value) {
  TCustomLomakeControl::SetControlMover(Value);
  if (!FSubControl) return;
  // The field control's own mover hook would take its mouse from the item.
  FSubControl->SetControlMover(Value);
  KytkeHiiri();
}

void TLomakeFloater::AfterResize() {
  if (!FSection || !FSection->InitDone() || !FSubControl || !FControlMover || FControlMover->Control() != this ||
      FControlMover->Siirto() == 0 || !FControlMover->Tracking())
    return;
  const int32_t w = WidthInColumns(0);
  if (Width() == w)
    Init(FSection->InitDone());
  else
    SetWidth(w);
}

void TLomakeTextFloater::VaihdaTeksti(const QString& V) {
  FTeksti = V;
  if (FSubControl) FSubControl->ChangeDataText(V);
}

void TLomakeFloater::SyotaNimi(const QString& V) {
  FNimi = V;
  FNimi.replace(QLatin1Char('"'), QLatin1Char('\''));
}

void TLomakeFloater::SyotaOhjeTeksti(const QString& V) {
  QString t = V;
  t.replace(QLatin1Char('"'), QLatin1Char('\''));
  SetOhjeTeksti(t);
}

int32_t TLomakeFloater::WidthInColumns(int32_t Chars) {
  const int32_t enintaan = std::max<int32_t>(FMaxCols, 2);
  int32_t n = 0;
  if (Chars > 0) {
    n = std::min(Chars / 10, FMaxCols);
    FWidthChars = n * 10;
    return lomake::Leveys(std::max<int32_t>(n, 2));
  }
  const int32_t w = Width() - lomake::SarakeVali;
  n = 2;
  while (n < enintaan && lomake::Leveys(n) < w) ++n;
  FWidthChars = n * 10;
  return lomake::Leveys(n);
}

void TLomakeFloater::Init(bool ResizeKesken) {
  SetWidth(WidthInColumns(FWidthChars));
  const bool memo = FSubControl ? dynamic_cast<TQuorMemo*>(FSubControl) != nullptr : FHeightLines != 0;
  const int32_t ylla = FSubControl && dynamic_cast<TQuorCheckBox*>(FSubControl) ? 13 : 3;
  int32_t alaKorkeus = FSubControl ? FSubControl->Height() : 0;
  // A memo's lines follow the height the user dragged the item to.
  int32_t rivit = 0;
  if (ResizeKesken && memo)
    rivit = std::clamp<int32_t>((Height() - ylla - lomake::LisaKorkeus()) / lomake::RiviKorkeus(), 1, 30);
  if (rivit > 0 && FHeightLines != 0) FHeightLines = rivit;
  if (FHeightLines > 0)
    alaKorkeus = FHeightLines * lomake::RiviKorkeus() + lomake::LisaKorkeus();
  else if (rivit > 0)
    alaKorkeus = rivit * lomake::RiviKorkeus() + lomake::LisaKorkeus();
  if (FSubControl) {
    const int32_t vasen = FEdit->Left() + FEdit->Width() + 3;
    FSubControl->SetBounds(vasen, ylla, Width() - vasen - 6, alaKorkeus);
    // A memo lays its row out at its own height unless stretched to ours.
    if (memo && alaKorkeus > 0) FSubControl->SetMemoHeight(alaKorkeus);
    alaKorkeus = FSubControl->Height();
  }
  SetHeight(std::max(alaKorkeus > 0 ? ylla + alaKorkeus + 6 : 0, lomake::MinKorkeus()));
}

void TLomakeFloater::FinishParse() {
  const QString nimi = !FOrigNimi.isEmpty() && !FOrigNimi.startsWith(QLatin1Char('(')) ? FOrigNimi : FNimi;
  QString vihje;
  if (!FNimi.isEmpty() && FNimi != nimi)
    vihje = LocText(8541, QStringLiteral("Alkuperäinen nimi")) + QStringLiteral(": ") + nimi + kLomakeCrLf +
            LocText(7, QStringLiteral("Nimi")) + QStringLiteral(": ") + FNimi;
  else if (!nimi.isEmpty())
    vihje = LocText(7, QStringLiteral("Nimi")) + QStringLiteral(": ") + nimi;
  if (auto* data = dynamic_cast<TLomakeDataFloater*>(this)) {
    if (!vihje.isEmpty()) vihje += kLomakeCrLf;
    vihje += LocText(4132, QStringLiteral("Haku")) + QStringLiteral(": ") + data->Data();
  }
  TClientKannat* kannat = ClientKannat();
  if (TKanta* link = kannat && !FLinkKanta.isEmpty() ? kannat->FindRekByName(FLinkKanta) : nullptr) {
    const QString rekisteri = link->LokalisoituRekisteriNimi(kannat->Kieli() > 0 ? kannat->Kieli() : 1);
    vihje += kLomakeCrLf + LocText(4738, QStringLiteral("Rekisteri")) + QStringLiteral(": ") +
             (rekisteri.isEmpty() ? link->Nimi() : rekisteri);
  }
  if (auto* teksti = dynamic_cast<TLomakeTextFloater*>(this); teksti && !teksti->Teksti().isEmpty()) {
    if (!vihje.isEmpty()) vihje += kLomakeCrLf + kLomakeCrLf;
    QString t = teksti->Teksti();
    const QStringList linkit = ExtractHelpLinks(t);
    if (linkit.isEmpty()) vihje += teksti->Teksti();
    for (const QString& l : linkit) {
      QString osoite, nimiTeksti;
      SplitHelpLink(l, osoite, nimiTeksti);
      vihje += nimiTeksti + QStringLiteral(" -> ") + osoite + kLomakeCrLf;
    }
  }
  if (FSubControl && !FOhjeTeksti.isEmpty()) FSubControl->SetOhjeTeksti(FOhjeTeksti);
  if (vihje != Hint()) {
    SetHint(vihje);
    SetShowHint(!vihje.isEmpty());
  }
}

QString TLomakeFloater::Maaritys() {
  MerkitseEhdot();
  QString s = EkaRivi();
  if (KokoRivilla()) {
    QString koko;
    if (FWidthChars > 20) koko = QStringLiteral("S") + QString::number(FWidthChars);
    if (FHeightLines > 1) {
      if (!koko.isEmpty()) koko += QLatin1Char(',');
      koko += QStringLiteral("L") + QString::number(FHeightLines);
    }
    if (!koko.isEmpty()) s += kLomakeCrLf + QStringLiteral(" Dimensions ") + koko;
  }
  s += kLomakeCrLf;
  auto rivi = [&s](const QString& r) { s += QLatin1Char(' ') + r + kLomakeCrLf; };
  if (FFirstOnLine) rivi(QStringLiteral("LF"));
  if (!FReadEhto.isEmpty()) rivi(QStringLiteral("ReadIf ") + FReadEhto);
  if (!FWriteEhto.isEmpty()) rivi(QStringLiteral("WriteIf ") + FWriteEhto);
  if (!FToimeenpanoEhto.isEmpty()) rivi(QStringLiteral("UpdateToStudentIf ") + FToimeenpanoEhto);
  if (FBold) rivi(QStringLiteral("Style B"));
  if (FNoPrint) rivi(QStringLiteral("Style NoPrint"));
  if (dynamic_cast<TLomakeFieldFloater*>(this)) {
    if (!FFilterField.isEmpty()) {
      rivi(QStringLiteral("FilterField ") + FFilterField);
      rivi(QStringLiteral("FilterOperator ") + FFilterOperator);
      rivi(QStringLiteral("FilterValue ") + FFilterValue);
    } else if (!FFilterValue.isEmpty()) {
      rivi(QStringLiteral("FilterValue ") + FFilterValue);
    }
    if (!FLinkMuoto.isEmpty()) rivi(QStringLiteral("LinkFormat ") + FLinkMuoto);
    if (FPakollinen) rivi(QStringLiteral("RequiredField "));
    if (!FOletus.isEmpty()) rivi(QStringLiteral("DefaultValue ") + FOletus);
    if (FDefaultMode != 0) rivi(QStringLiteral("DefaultMode ") + QString::number(FDefaultMode));
    if (FCopyMode != 0) rivi(QStringLiteral("CopyMode 1") + QString::number(FCopyMode));
    if (FUseSlider && FSliderMin < FSliderMax) {
      rivi(QStringLiteral("UseSlider "));
      rivi(QStringLiteral("SliderMin ") + QString::number(FSliderMin));
      rivi(QStringLiteral("SliderMax ") + QString::number(FSliderMax));
    }
    if (FMaxRows > 0) rivi(QStringLiteral("MaxRows ") + QString::number(FMaxRows));
  }
  if (FMerkkiLkm >= 0) rivi(QStringLiteral("CharCount ") + QString::number(FMerkkiLkm));
  if (FMerkkejaMax > 0) rivi(QStringLiteral("CharMax ") + QString::number(FMerkkejaMax));
  return s;
}

QString TLomakeFieldFloater::EkaRivi() {
  QString s = QStringLiteral("Field K") + QString::number(FFieldNum);
  if (FWidthChars > 0) s += QStringLiteral(",S") + QString::number(FWidthChars);
  if (FHeightLines > 0) s += QStringLiteral(",L") + QString::number(FHeightLines);
  if (!FNimi.isEmpty() && FNimi != FOrigNimi) s += QLatin1Char(',') + LomakeLainattu(QStringLiteral("N:") + FNimi);
  if (!FOhjeTeksti.isEmpty()) s += QLatin1Char(',') + LomakeLainattu(QStringLiteral("H:") + FOhjeTeksti);
  if (FDenyMoniriviAdd) s += QStringLiteral(",X");
  for (size_t i = 0; i < MultilineDefaults.size(); ++i)
    if (!MultilineDefaults[i].isEmpty())
      s += kLomakeCrLf + QStringLiteral("MultiDefaults") + QString::number(i + 1) + QLatin1Char(' ') + MultilineDefaults[i];
  return s;
}

QString TLomakeTextFloater::EkaRivi() { return QStringLiteral("Text ") + lomake::RivinvaihdotKoodiksi(FTeksti); }

QString TLomakeDataFloater::EkaRivi() {
  QString s = QStringLiteral("Data ") + FData;
  if (!FNimi.isEmpty() && FNimi != FOrigNimi) s += QLatin1Char(',') + LomakeLainattu(QStringLiteral("N:") + FNimi);
  return s;
}

void TLomakeDataFloater::SetData(const QString& V) {
  FData = V;
  FText.clear();
  FText = DecodeHaku(nullptr, V);
}

QString TLomakeDataFloater::DecodeHaku(TObject*, const QString& HakuData) {
  if (HakuData == FData && !FText.isEmpty()) return FText;
  return FKanta ? KannanHakuriviAsText(FKanta, HakuData) : HakuData;
}

QString TLomakeURLFloater::EkaRivi() { return QStringLiteral("URL \"\",\"\""); }

// ---------------------------------------------------------------------------
// Sections

TLomakeSection::TLomakeSection(TComponent* AOwner) : TCustomLomakeControl(AOwner) {
  // Hidden until the definition it came from is read whole.
  SetVisible(false);
  SetBevelInner(bvNone);
  SetBevelOuter(bvNone);
  FTausta = new TPanel(this);
  FTausta->SetParent(this);
  FTausta->SetShowCaption(false);
  FTausta->SetBevelOuter(bvNone);
  FTausta->SetParentColor(true);
  FMoveUp = new TLomakeKuvake(this, TLomakeKuvake::kvArrUp);
  FMoveUp->SetParent(this);
  FMoveUp->SetHint(LocText(2568, QStringLiteral("Siirrä ylöspäin")));
  FMoveUp->OnClick = [this](TObject* S) { MoveUpClick(S); };
  FMoveDown = new TLomakeKuvake(this, TLomakeKuvake::kvArrDown);
  FMoveDown->SetParent(this);
  FMoveDown->SetHint(LocText(2567, QStringLiteral("Siirrä alaspäin")));
  FMoveDown->OnClick = [this](TObject* S) { MoveDownClick(S); };
  FMenu = new TPopupMenu(this);
  SetPopupMenu(FMenu);
  SijoitaKuvakkeet();
}

void TLomakeSection::SijoitaKuvakkeet() {
  TCustomLomakeControl::SijoitaKuvakkeet();
  if (!FMoveUp) return;
  FMoveUp->SetBounds(3, Height() - 2 * 11 - 6, 11, 11);
  FMoveDown->SetBounds(3, FMoveUp->Top() + 11, 11, 11);
}

void TLomakeSection::UpdateControls() {
  FTausta->SetBounds(lomake::Marginaali, lomake::Marginaali, Width() + 1000, Height() + 1000);
}

void TLomakeSection::Enabled(bool OnOff) {
  for (int i = 0; i < FMenu->Items()->Count(); ++i) FMenu->Items()->Items(i)->SetEnabled(OnOff);
  for (TLomakeFloater* item : FItems) {
    item->SetEnabled(OnOff);
    item->SetPainikkeetEnabled(OnOff);
  }
  SetPainikkeetEnabled(OnOff);
  for (TLomakeKuvake* k : {FRemove, FEdit, FMoveUp, FMoveDown}) k->SetCursor(OnOff ? crHandPoint : crDefault);
}

void TLomakeSection::SetInitDone(bool Value) {
  if (Value == FInitDone) return;
  FInitDone = Value;
  SetVisible(Value);
  for (TLomakeFloater* item : FItems)
    if (item->SubControl()) item->SubControl()->SetVisible(Value);
}

void TLomakeSection::Paint() {
  TPanel::Paint();
  TCanvas* c = Canvas();
  if (!FNimi.isEmpty()) {
    c->SetFont(*Font());
    c->Font()->SetSize(Font()->Size() + 2);
    c->Brush()->SetStyle(bsClear);
    c->TextOut(lomake::Marginaali, ScaleByDpi(1), FNimi);
  }
  // The right edge of the column area.
  c->Pen()->SetStyle(psDot);
  c->Pen()->SetColor(clSilver);
  c->Pen()->SetMode(pmMask);
  c->MoveTo(lomake::SarakeAlueenReuna, 0);
  c->LineTo(lomake::SarakeAlueenReuna, Height());
  c->Pen()->SetStyle(psSolid);
  c->Pen()->SetColor(clBlack);
  c->Pen()->SetMode(pmCopy);
}

TLomakeSection::~TLomakeSection() {
  for (TLomakeFloater* item : FItems) delete item;
  FItems.clear();
}

void TLomakeSection::LisaaItem(TLomakeFloater* Item, int Index) {
  if (!Item) return;
  IrrotaItem(Item);
  if (Index < 0 || Index > static_cast<int>(FItems.size())) Index = static_cast<int>(FItems.size());
  FItems.insert(FItems.begin() + Index, Item);
  Item->SetSection(this);
  Item->SetParent(FTausta);
  if (Item->SubControl()) Item->SubControl()->SetVisible(FInitDone);
}

void TLomakeSection::IrrotaItem(TLomakeFloater* Item) {
  const auto i = std::find(FItems.begin(), FItems.end(), Item);
  if (i == FItems.end()) return;
  FItems.erase(i);
  Item->SetSection(nullptr);
}

QString TLomakeSection::Maaritys() {
  MerkitseEhdot();
  SetColor(clWhite);
  QString s = QStringLiteral("Section");
  if (!FNimi.isEmpty()) s += QLatin1Char(' ') + FNimi;
  s += kLomakeCrLf;
  if (!FReadEhto.isEmpty()) s += QStringLiteral(" ReadIf ") + FReadEhto + kLomakeCrLf;
  if (!FWriteEhto.isEmpty()) s += QStringLiteral(" WriteIf ") + FWriteEhto + kLomakeCrLf;
  return s;
}
