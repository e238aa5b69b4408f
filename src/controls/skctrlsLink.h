// Link fields: rows whose value is the number of a card in another
// register, shown by the display text the registry server builds for it.
// The free variants keep typed text; the name-list variants choose from a
// list the owner hands over.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"

using TLinkBoxGetWithParseriEvent =
    std::function<QString(TObject* Sender, const QString& Kanta, const QString& LinkMuoto, int32_t Kortti)>;

// The base of the link fields: a row stores only a card number, and the text is fetched each time
// it is shown or compared. SetLinkKanta and SetLinkMuoto just store their values, so they have to
// be called before data is shown; rows already filled are not refreshed.
class TQuorLinkBox : public TQuorComboBox {
 public:
  explicit TQuorLinkBox(TComponent* AOwner = nullptr) : TQuorComboBox(AOwner) {}

  void ShowRowData(int Row, const QByteArray& Data) override;
  void HandleKeyUp(TObject* Sender, TVirtualKey& Key, TShiftState Shift) override;
  int CompareRowData(const QByteArray& Data1, const QByteArray& Data2) override;
  void FilterByTypedText(TNumComboBox* Row) override;
  void RolFilter(const QString& Filter, TNumComboBox* SubControl, int32_t DataIndex) override;
  virtual QString GetLinkText(int32_t Kortti);

  // Puts a ready text and number into row Nro (from 0); a Value of 0 or less empties the row.
  void FillLineText(int Nro, const QString& RDataText, int32_t Value);
  int32_t GetDataLink();
  int32_t GetLineDataLink(int Index) const { return LineIndex(Index); }
  void SetLinkKanta(const QString& Nimi) { FKanta = Nimi; }
  void SetLinkMuoto(const QString& Muoto) { FLinkMuoto = Muoto; }
  const QString& Kanta() const { return FKanta; }
  QString KantaNimi() const;
  const QString& LinkMuoto() const { return FLinkMuoto; }
  // Tells the owner's callback which row ShowRowData is filling. GetLinkText does not set it, so
  // during sorting it still names the row filled last.
  int FillLineIndex() const { return FFillLineIndex; }

  TLinkBoxKeyDownEvent OnLinkBoxKeyDown;
  TLinkBoxGetWithParseriEvent OnLinkBoxGetWithParseri;

 protected:
  TQuorLinkBox(TComponent* AOwner, bool MakeRows) : TQuorComboBox(AOwner, MakeRows) {}
  // The combo field's own refill, without the owner's list.
  void ComboRolFilter(const QString& Filter, TNumComboBox* SubControl) {
    // Named with its class because the RolFilter overrides call this helper; a virtual call would
    // lead back into them.
    TQuorComboBox::RolFilter(Filter, SubControl, 0);
  }
  QString FKanta;
  QString FLinkMuoto;
  int FFillLineIndex = 0;
};

// Stores the typed text instead of a card number, so showing, comparing and reading rows need no
// registry lookup.
class TQuorFreeLinkBox : public TQuorLinkBox {
 public:
  explicit TQuorFreeLinkBox(TComponent* AOwner = nullptr);
  void ShowRowData(int Row, const QByteArray& Data) override;
  QString OpenData(const QByteArray& Data) override;
  int CompareRowData(const QByteArray& Data1, const QByteArray& Data2) override;
  QByteArray GetLineData(int Index) override;

 protected:
  bool FreeText() const override { return true; }
};

// Takes names from OrigList, which should be filled before data is shown: until then a stored
// number appears with an empty name.
class TQuorNimiListaBox : public TQuorLinkBox {
 public:
  explicit TQuorNimiListaBox(TComponent* AOwner = nullptr) : TQuorLinkBox(AOwner) {}
  void ShowRowData(int Row, const QByteArray& Data) override;
  void RolFilter(const QString& Filter, TNumComboBox* SubControl, int32_t DataIndex) override;
  // Fills FRolList from OrigList when the owner has set no list event. Valittu is the number that
  // must stay in the result, or -1 for none.
  virtual void FilterOrigList(const QString& Filter, int32_t Valittu);
  TPikaHakuOsumat OrigList;
  // The stored value of every data row, also of rows scrolled out of view.
  const QList<QByteArray>& AllLinesData() const { return FData; }
};

// Combines free text with a name list: the names are suggestions, and the text is what gets
// stored.
class TQuorFreeNimiListaBox : public TQuorFreeLinkBox {
 public:
  explicit TQuorFreeNimiListaBox(TComponent* AOwner = nullptr);
  void RolFilter(const QString& Filter, TNumComboBox* SubControl, int32_t DataIndex) override;
  void SelectTypedItem(TObject* Sender);
  // If left empty, it is taken from FRolList at the first filtering.
  TPikaHakuOsumat OrigList;

 private:
  void FilterFreeOrigList(const QString& Filter, const QString& Typed);
};

// Shows two kinds of number in one field, told apart by size: cards below 1000000 and other
// entries from there up.
class TQuorKurssiLinkBox : public TQuorLinkBox {
 public:
  explicit TQuorKurssiLinkBox(TComponent* AOwner = nullptr) : TQuorLinkBox(AOwner) {}
  void ShowRowData(int Row, const QByteArray& Data) override;
  TLinkBoxGetWithParseriEvent OnGetMuuSuorNimi;
};

// Accepts an account number as the filter and links the row directly when it leads to exactly one
// bank.
class TQuorBICLinkBox : public TQuorLinkBox {
 public:
  explicit TQuorBICLinkBox(TComponent* AOwner = nullptr) : TQuorLinkBox(AOwner) {}
  void RolFilter(const QString& Filter, TNumComboBox* SubControl, int32_t DataIndex) override;
};
