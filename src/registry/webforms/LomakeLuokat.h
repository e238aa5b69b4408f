// The pieces of a web form as the editor holds them: sections, and the
// items on a section's twelve-column grid (a field of the form's register,
// data fetched by a search line, a guidance text). Each keeps the settings
// the definition text stores for it and writes its own lines of that text.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "platform/ExtCtrls.h"

class TCaptionControl;
class TControlMover;
class TKanta;
class TPopupMenu;

namespace lomake {

constexpr int32_t Sarakkeita = 12;
constexpr int32_t SarakeLeveys = 50;
constexpr int32_t SarakeVali = 5;
constexpr int32_t Marginaali = 20;
// Right edge of the column area from a section's left edge.
constexpr int32_t SarakeAlueenReuna = Sarakkeita * (SarakeLeveys + SarakeVali) + Marginaali;
constexpr TColor PohjaVari = 0xF5F5F5;
// Scaled: a memo's height per line and its fixed part; the least height of
// an item.
int32_t RiviKorkeus();
int32_t LisaKorkeus();
int32_t MinKorkeus();
// The width of N columns with the gaps between them.
constexpr int32_t Leveys(int32_t N) { return N * SarakeLeveys + (N - 1) * SarakeVali; }

// Line breaks inside a text value are stored as the six characters "#13#10".
QString RivinvaihdotKoodiksi(const QString& S);
QString KoodiRivinvaihdoiksi(const QString& S);

}  // namespace lomake

// Help links inside a text: "[[" link text "|" address "]]".
bool HasHelpLink(const QString& Text);
// The contents of every "[[...]]" from the left; each is replaced in Text by
// "@^@" + its 1-based number + "@^@".
QStringList ExtractHelpLinks(QString& Text);
// Puts the links back in place of their numbered placeholders.
QString RestoreHelpLinks(const QString& Text, const QStringList& Links);
// Address after the first "|", link text before it; without "|" all of the
// link is the address and LinkText stays as it was.
void SplitHelpLink(const QString& Link, QString& Address, QString& LinkText);

class TLomakeSection;

// The small icons of sections and items: remove, edit (marked while a
// condition is set), and a section's arrows.
class TLomakeKuvake : public TPaintBox {
 public:
  enum TKuva { kvClose, kvEdit, kvEditHuom, kvArrUp, kvArrDown };
  TLomakeKuvake(TComponent* AOwner, TKuva Kuva);
  TKuva Kuva() const { return FKuva; }
  void SetKuva(TKuva Value);

 private:
  void Piirra();
  TKuva FKuva;
};

// The base of sections and items.
class TCustomLomakeControl : public TPanel {
 public:
  explicit TCustomLomakeControl(TComponent* AOwner);
  ~TCustomLomakeControl() override;

  // The remove and edit icons, and a section's arrows.
  TNotifyEvent OnMoveUp;
  TNotifyEvent OnMoveDown;
  TNotifyEvent OnClose;
  TNotifyEvent OnEdit;
  void EditClick(TObject* Sender);
  void RemoveClick(TObject* Sender);
  void MoveUpClick(TObject* Sender);
  void MoveDownClick(TObject* Sender);
  TLomakeKuvake* RemoveKuvake() const { return FRemove; }
  TLomakeKuvake* EditKuvake() const { return FEdit; }
  // Called after every change of size.
  virtual void AfterResize() {}
  // The editor's shared mover: the control is dragged and sized with it.
  TControlMover* ControlMover() const { return FControlMover; }
  virtual void SetControlMover(TControlMover* Value);
  // After a drag that moved or sized the control.
  TNotifyEvent OnControlMoved;
  TNotifyEvent OnControlResize;
  // The control's mouse, and its field control's (in that control's
  // coordinates).
  void ItemMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void ItemMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void ItemMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

  // The control's lines of the definition text; also shows whether a read
  // or write condition is set on the edit icon.
  virtual QString Maaritys() = 0;
  // The control was made from the definition and hooked into the editor.
  virtual void FinishParse() {}

  const QString& ReadEhto() const { return FReadEhto; }
  void SetReadEhto(const QString& V) { FReadEhto = V; }
  const QString& WriteEhto() const { return FWriteEhto; }
  void SetWriteEhto(const QString& V) { FWriteEhto = V; }
  const QString& ToimeenpanoEhto() const { return FToimeenpanoEhto; }
  void SetToimeenpanoEhto(const QString& V) { FToimeenpanoEhto = V; }
  // A section's name, an item's alias.
  const QString& Nimi() const { return FNimi; }
  void SetNimi(const QString& V) { FNimi = V; }
  const QString& OrigNimi() const { return FOrigNimi; }
  void SetOrigNimi(const QString& V) { FOrigNimi = V; }
  bool DenyMoniriviAdd() const { return FDenyMoniriviAdd; }
  void SetDenyMoniriviAdd(bool V) { FDenyMoniriviAdd = V; }
  bool PainikkeetEnabled() const { return FEnabled; }
  void SetPainikkeetEnabled(bool V) { FEnabled = V; }
  // "EDITHUOM" while a read or write condition was set when the lines were
  // last written, else "EDIT".
  const QString& EditKuva() const { return FEditKuva; }

 protected:
  void MerkitseEhdot();
  void Resize() override;
  virtual void SijoitaKuvakkeet();

  TLomakeKuvake* FRemove = nullptr;
  TLomakeKuvake* FEdit = nullptr;
  TControlMover* FControlMover = nullptr;

  QString FReadEhto;
  QString FWriteEhto;
  QString FToimeenpanoEhto;
  QString FNimi;
  QString FOrigNimi;
  bool FDenyMoniriviAdd = false;
  bool FEnabled = true;
  QString FEditKuva = QStringLiteral("EDIT");
};

// One item of a section.
class TLomakeFloater : public TCustomLomakeControl {
 public:
  explicit TLomakeFloater(TComponent* AOwner);
  ~TLomakeFloater() override;

  QString Maaritys() override;
  void FinishParse() override;
  // The pixel width of Chars characters on the grid (ten a column); Chars
  // 0 or less follows the present width. Keeps the width in characters.
  int32_t WidthInColumns(int32_t Chars);
  // Lays the item out: its width on the grid, its height at least the
  // least item height (a memo's lines are measured again while resizing).
  void Init(bool ResizeKesken);
  TLomakeSection* Section() const { return FSection; }
  void SetSection(TLomakeSection* V) { FSection = V; }
  // The captioned control that shows the item (owned); the item is
  // dragged by it too.
  TCaptionControl* SubControl() const { return FSubControl; }
  void SetSubControl(TCaptionControl* Value);
  // The field control shares the mover, so that it shows as laid out.
  void SetControlMover(TControlMover* Value) override;
  // Snaps a width dragged with the mover to whole columns.
  void AfterResize() override;

  bool FirstOnLine() const { return FFirstOnLine; }
  void SetFirstOnLine(bool V) { FFirstOnLine = V; }
  int32_t FieldNum() const { return FFieldNum; }
  void SetFieldNum(int32_t V) { FFieldNum = V; }
  int32_t HeightLines() const { return FHeightLines; }
  // Above 0 the sub control takes the height of that many lines.
  void SetHeightLines(int32_t V);
  int32_t WidthChars() const { return FWidthChars; }
  void SetWidthChars(int32_t V) { FWidthChars = V; }
  int32_t MaxCols() const { return FMaxCols; }
  void SetMaxCols(int32_t V) { FMaxCols = V; }
  bool Bold() const { return FBold; }
  // Bold, required, copyable and the help text show on the sub control too.
  void SetBold(bool V);
  const QString& FilterValue() const { return FFilterValue; }
  void SetFilterValue(const QString& V) { FFilterValue = V; }
  const QString& FilterField() const { return FFilterField; }
  void SetFilterField(const QString& V) { FFilterField = V; }
  const QString& FilterOperator() const { return FFilterOperator; }
  void SetFilterOperator(const QString& V) { FFilterOperator = V; }
  bool Multi() const { return FMulti; }
  void SetMulti(bool V) { FMulti = V; }
  int32_t Tyyppi() const { return FTyyppi; }
  void SetTyyppi(int32_t V) { FTyyppi = V; }
  const QString& LinkKanta() const { return FLinkKanta; }
  void SetLinkKanta(const QString& V) { FLinkKanta = V; }
  const QString& LinkMuoto() const { return FLinkMuoto; }
  void SetLinkMuoto(const QString& V) { FLinkMuoto = V; }
  bool Pakollinen() const { return FPakollinen; }
  void SetPakollinen(bool V);
  const QString& Oletusarvo() const { return FOletus; }
  void SetOletusarvo(const QString& V) { FOletus = V; }
  int32_t MerkkiLkm() const { return FMerkkiLkm; }
  void SetMerkkiLkm(int32_t V) { FMerkkiLkm = V; }
  int32_t MerkkejaMax() const { return FMerkkejaMax; }
  void SetMerkkejaMax(int32_t V) { FMerkkejaMax = V; }
  int32_t CopyMode() const { return FCopyMode; }
  void SetCopyMode(int32_t V);
  int32_t DefaultMode() const { return FDefaultMode; }
  void SetDefaultMode(int32_t V) { FDefaultMode = V; }
  const QString& OhjeTeksti() const { return FOhjeTeksti; }
  void SetOhjeTeksti(const QString& V);
  bool UseSlider() const { return FUseSlider; }
  void SetUseSlider(bool V) { FUseSlider = V; }
  int32_t SliderMin() const { return FSliderMin; }
  void SetSliderMin(int32_t V) { FSliderMin = V; }
  int32_t SliderMax() const { return FSliderMax; }
  void SetSliderMax(int32_t V) { FSliderMax = V; }
  bool ResizeNSEnabled() const { return FResizeNSEnabled; }
  void SetResizeNSEnabled(bool V) { FResizeNSEnabled = V; }
  bool NoPrint() const { return FNoPrint; }
  void SetNoPrint(bool V) { FNoPrint = V; }
  int32_t MaxRows() const { return FMaxRows; }
  void SetMaxRows(int32_t V) { FMaxRows = V; }
  std::vector<QString> MultilineDefaults;
  // An alias or help text as the user typed it: the language has no escape
  // for a double quote before a comma, so double quotes become single ones.
  void SyotaNimi(const QString& V);
  void SyotaOhjeTeksti(const QString& V);

 protected:
  // The first line(s) of the item by its kind, without the line break that
  // ends them.
  virtual QString EkaRivi() = 0;
  // Text, data and link items write their size on a line of its own.
  virtual bool KokoRivilla() const { return true; }
  // Gives the sub control what the item's settings show of it.
  void NaytaAsetukset();
  // The field control's mouse goes to the item: the item is dragged by it.
  void KytkeHiiri();

  TLomakeSection* FSection = nullptr;
  TCaptionControl* FSubControl = nullptr;
  bool FFirstOnLine = false;
  int32_t FFieldNum = 0;
  int32_t FHeightLines = 0;
  int32_t FWidthChars = 0;
  int32_t FMaxCols = lomake::Sarakkeita;
  bool FBold = false;
  QString FFilterValue;
  QString FFilterField;
  QString FFilterOperator;
  bool FMulti = false;
  int32_t FTyyppi = 0;
  QString FLinkKanta;
  QString FLinkMuoto;
  bool FPakollinen = false;
  QString FOletus;
  int32_t FMerkkiLkm = -1;
  int32_t FMerkkejaMax = 0;
  int32_t FCopyMode = 0;
  int32_t FDefaultMode = 0;
  QString FOhjeTeksti;
  bool FUseSlider = false;
  int32_t FSliderMin = 0;
  int32_t FSliderMax = 0;
  bool FResizeNSEnabled = false;
  bool FNoPrint = false;
  int32_t FMaxRows = 0;
};

class TLomakeFieldFloater : public TLomakeFloater {
 public:
  using TLomakeFloater::TLomakeFloater;

 protected:
  QString EkaRivi() override;
  bool KokoRivilla() const override { return false; }
};

class TLomakeTextFloater : public TLomakeFloater {
 public:
  using TLomakeFloater::TLomakeFloater;
  // The guidance text, line breaks as they are.
  const QString& Teksti() const { return FTeksti; }
  void SetTeksti(const QString& V) { FTeksti = V; }
  // A new text, shown by the memo too.
  void VaihdaTeksti(const QString& V);

 protected:
  QString EkaRivi() override;

 private:
  QString FTeksti;
};

class TLomakeDataFloater : public TLomakeFloater {
 public:
  using TLomakeFloater::TLomakeFloater;
  const QString& Data() const { return FData; }
  // Keeps the readable text of the line, which the control shows often.
  void SetData(const QString& V);
  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* V) { FKanta = V; }
  // The readable text of the search line.
  const QString& Text() const { return FText; }
  // The content control's decoding: a search line as readable text.
  QString DecodeHaku(TObject* Sender, const QString& HakuData);

 protected:
  QString EkaRivi() override;

 private:
  QString FData;
  TKanta* FKanta = nullptr;
  QString FText;
};

// Nothing reads one from a definition; its lines are an empty link.
class TLomakeURLFloater : public TLomakeFloater {
 public:
  using TLomakeFloater::TLomakeFloater;

 protected:
  QString EkaRivi() override;
};

class TLomakeSection : public TCustomLomakeControl {
 public:
  explicit TLomakeSection(TComponent* AOwner);
  ~TLomakeSection() override;

  QString Maaritys() override;
  // The items in form order; the section owns them.
  const std::vector<TLomakeFloater*>& Items() const { return FItems; }
  void LisaaItem(TLomakeFloater* Item, int Index = -1);
  // Takes the item out of the section without freeing it.
  void IrrotaItem(TLomakeFloater* Item);
  TPanel* Tausta() const { return FTausta; }
  // The item area at 20, 20, wider and higher than the section.
  void UpdateControls();
  // Icons react, items enabled.
  void Enabled(bool OnOff);
  // Shown once the whole definition is read.
  bool InitDone() const { return FInitDone; }
  void SetInitDone(bool Value);
  TLomakeKuvake* MoveUpKuvake() const { return FMoveUp; }
  TLomakeKuvake* MoveDownKuvake() const { return FMoveDown; }
  // The section's popup of editing commands (owned).
  TPopupMenu* Menu() const { return FMenu; }

 protected:
  void Paint() override;
  void SijoitaKuvakkeet() override;

 private:
  std::vector<TLomakeFloater*> FItems;
  TPanel* FTausta = nullptr;
  TLomakeKuvake* FMoveUp = nullptr;
  TLomakeKuvake* FMoveDown = nullptr;
  TPopupMenu* FMenu = nullptr;
  bool FInitDone = false;
};
