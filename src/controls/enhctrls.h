// List controls whose items carry a number (and optionally a text key and
// an object) beside their caption. Windows read back the number of the
// chosen item, never its position or caption. Every item has a tag record
// kept in a list parallel to the items, so items are added, moved and
// deleted only through the operations here.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "platform/CheckLst.h"
#include "platform/Component.h"
#include "platform/Controls.h"
#include "platform/StdCtrls.h"
#include "record/kentat.h"

class TPopupMenu;

class TNumListBoxItem : public TPersistent {
 public:
  TNumListBoxItem(int32_t ANum, const QString& AStrTunniste, TObject* AOlio)
      : Num(ANum), StrTunniste(AStrTunniste), Olio(AOlio) {}
  int32_t Num = 0;
  QString StrTunniste;
  // The caller's; never freed here.
  TObject* Olio = nullptr;
};

// The tag records of one control, parallel to its items.
class TNumTunnisteet {
 public:
  void Insert(int Index, int32_t Num, const QString& StrTunniste, TObject* Olio);
  void Delete(int Index);
  void Move(int From, int To);
  void Clear() { FItems.clear(); }
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises EListError outside the records.
  TNumListBoxItem* Get(int Index) const;
  int FindNum(int32_t Num) const;
  int FindStr(const QString& S) const;
  int FindOlio(const TObject* O) const;

 private:
  std::vector<std::unique_ptr<TNumListBoxItem>> FItems;
};

class TNumListBox : public TCustomListBox {
 public:
  explicit TNumListBox(TComponent* AOwner = nullptr);
  ~TNumListBox() override;

  int AddItem(const QString& Name, int32_t Num, const QString& StrTunniste = QString(), TObject* Olio = nullptr);
  // AddItem of each name with its number, in one insertion into the list.
  void AddItems(const QStringList& Names, const std::vector<int32_t>& Nums);
  void Clear();
  void DelItem(int Index);
  void MoveItem(int CurrentIdx, int NewIdx);
  int FindIndex(int32_t Num) const { return FTunnisteet.FindNum(Num); }
  int FindStrTunniste(const QString& Etsittava) const { return FTunnisteet.FindStr(Etsittava); }
  int FindOlio(const TObject* Etsittava) const { return FTunnisteet.FindOlio(Etsittava); }
  int32_t GetNum(int Index) const;
  TNumListBoxItem* GetTunniste(int Index) const;
  TNumListBoxItem* AbsTunniste() const;
  void SelectItem(int32_t Num);
  int32_t AbsIndex() const;
  void SetAbsIndex(int32_t Value);
  QByteArray GetSelectedItems(const QByteArray& Delimeter) const;
  QByteArray GetItems(const QByteArray& Delimeter) const;
  void SetSelectedItems(const QByteArray& IdxString);

  int TextColumns() const { return FCols; }
  void SetTextColumns(int Value);
  const QString& Delimiter() const { return FDelimiter; }
  void SetDelimiter(const QString& Value) { FDelimiter = Value; }
  bool HighlightIndex() const { return FHighlightIndex; }
  void SetHighlightIndex(bool Value);

  // The multi-column painter (the default OnDrawItem).
  void DrawNumItem(TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState State);

 private:
  TNumTunnisteet FTunnisteet;
  int FCols = 1;
  QString FDelimiter;
  bool FHighlightIndex = false;
};

class TNumCheckListBox : public TCheckListBox {
 public:
  explicit TNumCheckListBox(TComponent* AOwner = nullptr);
  ~TNumCheckListBox() override;

  int AddItem(const QString& Name, int32_t Num, const QString& StrTunniste = QString(), TObject* Olio = nullptr,
              int InsPaikka = -1);
  void Clear();
  void DelItem(int Index);
  int FindIndex(int32_t Num) const { return FTunnisteet.FindNum(Num); }
  int FindStrTunniste(const QString& Etsittava) const { return FTunnisteet.FindStr(Etsittava); }
  int FindOlio(const TObject* Etsittava) const { return FTunnisteet.FindOlio(Etsittava); }
  int32_t GetNum(int Index) const;
  TNumListBoxItem* GetTunniste(int Index) const;
  QString GetStrTunniste(int Index) const;
  int32_t AbsIndex() const;
  void SetAbsIndex(int32_t Value);

  void ListaClick(TObject* Sender);
  void ClickCheckDefault(TObject* Sender);

  bool BoxClicked() const { return FBoxClicked; }
  void SetBoxClicked(bool Value) { FBoxClicked = Value; }
  bool CheckListClicks() const { return FCheckListClicks; }
  void SetCheckListClicks(bool Value) { FCheckListClicks = Value; }
  bool ShowMenu() const { return FShowMenu; }
  void SetShowMenu(bool Value);
  TPopupMenu* CheckMenu() const { return FMainMenu; }

 protected:
  void ClickCheck() override;
  void KeyPress(QChar& Key) override;

 private:
  void MenuClick(TObject* Sender);
  TNumTunnisteet FTunnisteet;
  bool FBoxClicked = false;
  bool FCheckListClicks = false;
  bool FShowMenu = false;
  TPopupMenu* FMainMenu = nullptr;
  std::vector<int32_t> FPrevSelected;
};

using TOnChangeItemIndex = std::function<void(TObject* Sender, const QString& Text)>;

class TNumComboBox : public TCustomComboBox {
 public:
  explicit TNumComboBox(TComponent* AOwner = nullptr);
  ~TNumComboBox() override;

  int AddItem(const QString& Name, int32_t Num, const QString& StrTunniste = QString(), TObject* Olio = nullptr);
  void DelItem(int Index);
  void DeleteIndex(int32_t Num);
  void Clear();
  // Raises ERangeError outside the number array.
  int32_t GetNum(int Index) const;
  TNumListBoxItem* GetTunniste(int Index) const;
  TNumListBoxItem* AbsTunniste() const;
  int32_t AbsIndex() const;
  void SetAbsIndex(int32_t Value);
  void ChangeText(const QString& Name);
  int Count() const { return FCount; }
  int Capacity() const { return FMaxCount; }

  TNotifyEvent OnChangeText;
  TOnChangeItemIndex OnChangeItemIndex;

 private:
  std::vector<int32_t> FNumbers;
  int FCount = 0;
  int FMaxCount = 0;
  TNumTunnisteet FTunnisteet;
};

// A check list with "Kaikki" (check all) and "Tyhjää" (clear) below it and
// an optional search edit between them. A click anywhere on an item toggles
// its check mark; every change of a check mark is reported by OnCheck. The
// owner filters the list itself from HakuStr.
class TValChkList : public TCustomControl {
 public:
  explicit TValChkList(TComponent* AOwner = nullptr);

  TNumCheckListBox* Lista() const { return FLista; }
  TButton* AllButton() const { return FAll; }
  TButton* NoneButton() const { return FNone; }
  TEdit* Haku() const { return FHaku; }
  bool SelectOnClick() const { return FSelectOnClick; }
  void SetSelectOnClick(bool Value) { FSelectOnClick = Value; }
  bool PreventChanges() const { return FPreventChanges; }
  void SetPreventChanges(bool Value);
  // The typed search text; empty while the edit is hidden or shows its
  // placeholder.
  QString HakuStr() const;
  void SetHakuStr(const QString& Value);
  // Shows and enables the search edit (or hides and disables it).
  void ShowHaku(bool Value);

  // Once for every check mark the control changes.
  TNotifyEvent OnCheck;
  // Key-up in the search edit; Sender is this control.
  TKeyEvent OnKeyUp;

  // Handlers of the list and the buttons.
  void ListaClick(TObject* Sender);
  void ListaClickCheck(TObject* Sender);
  void ListaDblClick(TObject* Sender);
  void AllClick(TObject* Sender);
  void NoneClick(TObject* Sender);

 protected:
  void Resize() override;

 private:
  void LayoutChildren();
  void HakuEnter();
  void HakuExit();
  void ShowPlaceholder();
  TNumCheckListBox* FLista = nullptr;
  TButton* FAll = nullptr;
  TButton* FNone = nullptr;
  bool FSelectOnClick = true;
  bool FPreventChanges = false;
  TEdit* FHaku = nullptr;
  bool FDblClicked = false;
};

// A group box holding one TValChkList.
class TGroupBoxChkList : public TGroupBox {
 public:
  explicit TGroupBoxChkList(TComponent* AOwner = nullptr);
  TValChkList* ValChkList() const { return FValChkList; }

 protected:
  void Resize() override;

 private:
  TValChkList* FValChkList = nullptr;
};

// Fills the check-list box with one item per hit (text and card number),
// the box disabled while it fills; the hit texts are cleared afterwards.
void TaytaNumCheckListBox(TPikaHakuOsumat& Lista, TNumCheckListBox* Box);
// Each hit text becomes its part before Separator (or after it when the
// first part is empty), trimmed; the hits are then sorted by text.
void LyhennaOsumaTekstit(TPikaHakuOsumat& Lista, const QString& Separator);
// The schools of "kouluntiedot" that the line selects, each named by its
// short name (else its name), sorted by name; none without a session.
TPikaHakuOsumat HaeKoulut(const QString& Rivi);
