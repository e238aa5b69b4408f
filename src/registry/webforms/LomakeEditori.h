// The web-form editor below the card editor of the form-definition
// register: it holds the definition text of a form card (field 1001) for
// the form register the card names, records it as one change of field
// 1001, and can be enlarged over the window or shrunk to a strip.
//
// The definition is a small line language (sections, items, conditions,
// check rules); the editor reads it into sections and items and writes it
// back in one canonical form after every change, so a stored text that
// differs only in form counts as unchanged.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Types.h"

class TControlMover;
class TCustomLomakeControl;
class TEdit;
class TLomakeDataFloater;
class TLomakeHakuruutu;
class TLomakeTextFloater;
class TMenuItem;
class TPopupMenu;
class TGroupBox;
class TKasittelySaantoFrame;
class TPageControl;
class TRadioButton;
class TScrollBox;
class TTabSheet;
class TCustomMuutokset;
class THenkEdit;
class TLomakeFloater;
class TLomakeSection;
class TSelkarSaantoList;
class TKanta;
class TBitBtn;
class TRekKortti;

// One cell of a form's definition printout.
struct TLomakeTulCell {
  // 1 an item's name, 2 a label, 3 a value (which goes on the row of the
  // cell before it).
  int32_t ColumnNumber = 1;
  QString Text;
  uint8_t Borders = 0;
  int32_t Colspan = 1;
  bool Bold = false;
  TColor BackColor = clWhite;
  // 1 the form's visibility conditions, 2 its check rules.
  int32_t ChapterCapId = 0;
  // A section starts a block of its own.
  bool PageBreak = false;
};

class TLomakeEditori : public TPanel {
 public:
  explicit TLomakeEditori(TComponent* Owner);
  ~TLomakeEditori() override;

  // Builds the editor's parts (once).
  void CreatePages();
  THenkEdit* henkedit() const { return FHenkEdit; }
  void Sethenkedit(THenkEdit* Value) { FHenkEdit = Value; }
  // Enlarging or shrinking the editor (the window lays itself out again);
  // set before CreatePages, it gives the editor its enlarge and shrink
  // buttons.
  TNotifyEvent OnMinMax;

  // Menu events: a new named section at the end, a section from the
  // clipboard.
  void AddSection(TObject* Sender);
  void PasteSection(TObject* Sender);

  // The editing commands; the sender is the menu entry or the control.
  // Entries of a section's menu act on that section at the point its
  // popup opened.
  void AddFieldClick(TObject* Sender);
  void AddDataClick(TObject* Sender);
  void AddTextClick(TObject* Sender);
  void AddUrlClick(TObject* Sender);
  // On the section or item of the last popup.
  void CopyClick(TObject* Sender);
  void CutClick(TObject* Sender);
  void PasteClick(TObject* Sender);
  // A section's or item's remove icon: asks, then keeps it until cleared.
  void DeleteItem(TObject* Sender);
  // After a drag: the item takes its place in the order by where it was
  // dropped, or goes back.
  void ItemMoved(TObject* Sender);
  void ItemResized(TObject* Sender);
  void MoveSectionUp(TObject* Sender);
  void MoveSectionDown(TObject* Sender);
  void EditItemProperties(TObject* Sender);
  void EditSectionProperties(TObject* Sender);
  // A text item's content and its help links.
  void EditTextContent(TObject* Sender);
  void EditLink(TObject* Sender);
  // Where the last section or item popup opened (screen point) and on what.
  void SetLastPopup(TCustomLomakeControl* Component, TPoint P);
  TCustomLomakeControl* LastPopupComponent() const { return FLastPopupComponent; }

  // Services of the statements: where a new item of the current section
  // goes (-2 as read, -1 a new row at the end, else that index), putting
  // it there, and wiring a section or item to the commands.
  void FindAddPaikka(TObject* Sender);
  int32_t AddPaikka() const { return FAddPaikka; }
  void InsertItem(TLomakeFloater* Item);
  void HookItem(TCustomLomakeControl* Control);
  TLomakeSection* NykSection() const { return FNykSection; }
  TControlMover* Mover() const { return FMover.get(); }
  TPopupMenu* FloaterPopup() const { return FFloaterPopup; }
  TMenuItem* HandleContentMnu() const { return FHandleContentMnu; }
  TPopupMenu* LomakePopup() const { return FLomakePopup; }
  // Removed sections and items, freed when the editor is cleared.
  const std::vector<TCustomLomakeControl*>& Garbage() const { return FGarbage; }
  // Empties the definition (an edit when there was one).
  void Clear();
  // Editing allowed; the editor itself is enabled only with a register.
  void Enabloi(bool Value);
  bool Enabloitu() const { return FEnabloitu; }
  // The form register and its number; changing the register empties the
  // editor.
  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value);
  int32_t KantaNro() const { return FKantaNro; }
  void SetKantaNro(int32_t Value);
  // The definition text. Setting it loads it: it becomes the text the
  // changes are measured against.
  const QString& Maaritys() const { return FMaaritys; }
  void SetMaaritys(const QString& Value);
  // Loads a definition as an edit of the present one.
  void ChangeMaaritys(const QString& Value);
  // The definition differs from the text it was loaded with.
  bool IsChanged() const { return FMaaritys != FAlkuperainen; }
  // Records the definition as one change of field 1001 (when changed).
  void GetChanges(TCustomMuutokset* Muutokset);
  // Takes the definition of an old card as an edit (cloning).
  void KloonaaKortista(TRekKortti* VanhaKortti);
  // Enlarged over the window, or shrunk to its tab strip: the state the
  // buttons' tags keep.
  bool Big() const;
  void SetBig(bool Value);
  bool Small() const;
  void SetSmall(bool Value);
  // Places the enlarge and shrink buttons after the window set the bounds.
  void ResizeSpecialControls();

  // The definition language.
  // Parses one line: mode 0 builds, mode 1 only raises the data flag for
  // lines that carry data of the form's register, mode 2 adds the line's
  // printout cells.
  void ParseLine(const QString& Line, int32_t Mode);
  // The printout cells of a definition: 1 the field list, 2 all data.
  std::vector<TLomakeTulCell> TulMaaritys(const QString& Maaritys, int32_t Moodi);
  // A printout cell: kinds 1 and 3 span two columns unless told more.
  TLomakeTulCell& AddTulCell(int32_t Kind, const QString& Text, uint8_t Borders = 0, int32_t Colspan = 0);
  // Clears the editor and reads OrigMaaritys whole.
  void ParseMaaritys();
  // Writes the present contents into Maaritys.
  void BuildMaaritys();
  // The definition text the present contents write.
  QString MaaritysTeksti() const;
  // Frees the sections, items and rules; no conditions, attachments denied.
  void ClearItems();
  // Rewrites the definition and tells the card editor whether it differs
  // from the saved text.
  void NotifyChange();
  // A field of this number stands on the form.
  bool HasField(int32_t FieldNum) const;
  // "<SelkarForm:" + the register's internal name + ">".
  QString ClipboardMarker() const;
  // Pastes a clipboard text: its own register's text whole; any other only
  // when it carries no data of a register (from its first section on).
  // False when refused; a paste is laid out before its message.
  bool PasteText(const QString& Text);
  // Field names refused as already on the form while collecting.
  void SetErrorList(QStringList* Value) { FErrorLst = Value; }

  // Off while a definition is read: new sections and their items' controls
  // stay hidden until the whole text is in.
  bool InitDone() const { return FInitDone; }
  void SetInitDone(bool Value);

  const QString& OrigMaaritys() const { return FAlkuperainen; }
  const std::vector<TLomakeSection*>& Sections() const { return FSections; }
  TSelkarSaantoList* Saannot() const { return FSaannot.get(); }
  const QString& LomakeEhto() const { return FLomakeEhto; }
  const QString& LomakeEhtoUusi() const { return FLomakeEhtoUusi; }
  const QString& LiiteLukuEhto() const { return FLiiteLukuEhto; }
  const QString& LiiteMuutosEhto() const { return FLiiteMuutosEhto; }
  bool IncludesData() const { return FIncludesData; }
  void SetIncludesData(bool Value) { FIncludesData = Value; }

  // Lays the sections and items out on the grid, shows the conditions
  // and attachment rights, and reports the change.
  void ArrangeItems();
  // The form page's condition edits: the search dialog on a click.
  void EditLomakeEhto(TObject* Sender);
  // The attachment rights' radios and condition panels (by their tag).
  void LiiteClick(TObject* Sender);
  // The mouse-up on one of them: its group takes the focus, then the click.
  void LiiteMouseUp(TObject* Sender);

  TPageControl* Sivut() const { return FSivut; }
  TTabSheet* MaarTabi() const { return FMaarTabi; }
  TTabSheet* EhdotTabi() const { return FEhdotTabi; }
  TScrollBox* MaarScrollBox() const { return FMaarScrollBox; }
  TEdit* LomakeEhtoEdit() const { return FLomakeEhtoEdit; }
  TEdit* LomakeEhtoUusiEdit() const { return FLomakeEhtoUusiEdit; }
  TKasittelySaantoFrame* SaannotFrame() const { return FSaannotFrame; }
  TGroupBox* LiitteetGroup() const { return FLiitteetGroup; }
  TRadioButton* LiiteRadio(bool Luku, int Indeksi) const { return (Luku ? FLukuOpt : FMuutosOpt)[Indeksi]; }
  TPanel* LiiteEhtoPanel(bool Luku) const { return Luku ? FLukuEhtoPnl : FMuutosEhtoPnl; }
  TBitBtn* MaxBtn() const { return FMaxBtn; }
  TBitBtn* MinBtn() const { return FMinBtn; }

 protected:
  void Resize() override;

 private:
  // The layout alone, without the change report.
  void Asettele();
  // A radio group from a right's value: "" forbidden, "X" free, else
  // the condition.
  void AsetaLiite(bool Luku);
  // Reads Teksti into the editor and rewrites it.
  void LueTeksti(const QString& Teksti);

  // The statements; each takes the whole trimmed line.
  void ParseSection(const QString& Line, int32_t Mode);
  bool ParseField(const QString& Line, int32_t Mode);
  void ParseData(const QString& Line, int32_t Mode);
  void ParseText(const QString& Line, int32_t Mode);
  void ParseURL(const QString& Line, int32_t Mode);
  void ParseLF(const QString& Line, int32_t Mode);
  void ParseReadWriteIf(const QString& Line, int32_t Mode, bool Read);
  void ParseUpdateToStudentIf(const QString& Line, int32_t Mode);
  void ParseStyle(const QString& Line, int32_t Mode);
  void ParseFilterField(const QString& Line, int32_t Mode);
  void ParseFilterOperator(const QString& Line, int32_t Mode);
  void ParseFilterValue(const QString& Line, int32_t Mode);
  void ParseLinkFormat(const QString& Line, int32_t Mode);
  void ParseRequiredField(const QString& Line, int32_t Mode);
  void ParseDefaultValue(const QString& Line, int32_t Mode);
  void ParseDefaultMode(const QString& Line, int32_t Mode);
  void ParseCopyMode(const QString& Line, int32_t Mode);
  void ParseUseSlider(const QString& Line, int32_t Mode);
  void ParseSliderMin(const QString& Line, int32_t Mode);
  void ParseSliderMax(const QString& Line, int32_t Mode);
  void ParseMaxRows(const QString& Line, int32_t Mode);
  void ParseCharCount(const QString& Line, int32_t Mode);
  void ParseCharMax(const QString& Line, int32_t Mode);
  void ParseMultiDefaults(const QString& Line, int32_t Mode);
  void ParseDimensions(const QString& Line, int32_t Mode);
  void ParseCondition(const QString& Line, int32_t Mode);
  void ParseNewCondition(const QString& Line, int32_t Mode);
  void ParseCheck(const QString& Line, int32_t Mode);
  void ParseAttachmentsRead(const QString& Line, int32_t Mode);
  void ParseAttachmentsChange(const QString& Line, int32_t Mode);
  // Puts a new item into the current section and makes it current.
  void UusiItem(TLomakeFloater* Item);
  void TulRivi(const QString& Avain, const QString& Rivi);
  void RakennaOsionValikko(TLomakeSection* Section);
  void CreateFloaterPopup();
  void PopupAvattu(TObject* Sender);
  void ValikonOsio(TObject* Sender);
  TLomakeHakuruutu* DataHakija();
  void RajoitaMover(TObject* Sender);
  void SiirraOsio(TObject* Sender, int Suunta);
  // Takes a section or item off the form into the removed ones.
  void Poista(TCustomLomakeControl* Control);
  TLomakeTextFloater* PopupTeksti(TObject* Sender);
  void VaihdaOhje(TLomakeTextFloater* Item, const QString& Teksti);
  void FokusoiSivu();
  void Rullaa(TScrollBox* Box, int WheelDelta, bool& Handled);
  void VapautaHakijat();
  // The card editor hears of the edit, so that the window can save it.
  void IlmoitaMuutos();
  // The owner of the editor's dialogs: its form, or the editor without one.
  TComponent* DialoginOmistaja();
  // An enlarge or shrink click: normal, enlarged and shrunk, each button
  // back to normal from its opposite state.
  void MinMaxClick(TObject* Sender);

  THenkEdit* FHenkEdit = nullptr;
  TKanta* FKanta = nullptr;
  int32_t FKantaNro = 0;
  QString FMaaritys;
  QString FAlkuperainen;
  std::vector<TLomakeSection*> FSections;
  // Removed sections and items, freed when the editor is cleared.
  std::vector<TCustomLomakeControl*> FGarbage;
  std::unique_ptr<TSelkarSaantoList> FSaannot;
  QString FLomakeEhto;
  QString FLomakeEhtoUusi;
  QString FLiiteLukuEhto;
  QString FLiiteMuutosEhto;
  TLomakeSection* FNykSection = nullptr;
  TLomakeFloater* FNykCtrl = nullptr;
  int32_t FAddPaikka = -1;
  int32_t FLastPopupX = -1;
  int32_t FLastPopupY = -1;
  TCustomLomakeControl* FLastPopupComponent = nullptr;
  std::unique_ptr<TControlMover> FMover;
  TPopupMenu* FFloaterPopup = nullptr;
  TMenuItem* FHandleContentMnu = nullptr;
  TPopupMenu* FLomakePopup = nullptr;
  TLomakeHakuruutu* FLomakeFieldHakija = nullptr;
  TLomakeHakuruutu* FLomakeDataHakija = nullptr;
  QString FLastCmd;
  std::vector<TLomakeTulCell> FTulBuf;
  int32_t FTulMode = 0;
  // The link register's name and ":" of the field being printed, then its
  // filter field and operator.
  QString FTulStr;
  bool FIncludesData = false;
  QStringList* FErrorLst = nullptr;
  bool FEnabloitu = true;
  bool FInitDone = true;
  TPageControl* FSivut = nullptr;
  TTabSheet* FMaarTabi = nullptr;
  TTabSheet* FEhdotTabi = nullptr;
  TPanel* FMaarPanel = nullptr;
  TScrollBox* FMaarScrollBox = nullptr;
  TScrollBox* FEhdotScrollBox = nullptr;
  TGroupBox* FLomakeEhtoGroup = nullptr;
  TEdit* FLomakeEhtoEdit = nullptr;
  TGroupBox* FLomakeEhtoUusiGroup = nullptr;
  TEdit* FLomakeEhtoUusiEdit = nullptr;
  TGroupBox* FSaannotGroup = nullptr;
  TKasittelySaantoFrame* FSaannotFrame = nullptr;
  TGroupBox* FLiitteetGroup = nullptr;
  TGroupBox* FLiitteetReadGroup = nullptr;
  TGroupBox* FLiitteetWriteGroup = nullptr;
  TRadioButton* FLukuOpt[3] = {};
  TRadioButton* FMuutosOpt[3] = {};
  TPanel* FLukuEhtoPnl = nullptr;
  TPanel* FMuutosEhtoPnl = nullptr;
  bool FAsettaaLiitteita = false;
  // The radio under a mouse press: its mouse-up, not its click, acts.
  TObject* FLiiteHiiri = nullptr;
  // The stored attachment conditions, kept while another radio is chosen.
  QString FLiiteLukuEhdollinen;
  QString FLiiteMuutosEhdollinen;
  // On the editor's parent, made by the first Enabloi after OnMinMax was
  // set; a Tag of 1 marks the state the button stands for.
  TBitBtn* FMaxBtn = nullptr;
  TBitBtn* FMinBtn = nullptr;
  std::unique_ptr<TBitmap> FBigBmp;
  std::unique_ptr<TBitmap> FSmallBmp;
};
