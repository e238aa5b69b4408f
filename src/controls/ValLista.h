// The search list of the pick-one dialogs: a numbered list box of the hits
// of a register search with a typing line below it. The line completes
// from the list while the user types; Enter in the line or in the list, or
// a double click in the list, reports the choice through OnKeyPress. Saved printouts
// (registers ending ".tul") get their search line built here from the
// printout kinds, the owner school and the user's groups. A fixed list of
// texts may be shown instead of hits, filtered with wildcards.
//
// The control's own OnKeyPress reports the acceptance (Enter in the line
// or the list, a double click on a row) with the consumed key.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/Controls.h"
#include "record/kentat.h"

class TEdit;
class TNumListBox;
class TStrings;

class TValLista : public TCustomControl {
 public:
  explicit TValLista(TComponent* AOwner = nullptr);
  ~TValLista() override;

  TNumListBox* ValLista() const { return FValLista; }
  TEdit* Rivi() const { return FRivi; }

  const QString& Kanta() const { return FKanta; }
  void SetKanta(const QString& Value) { FKanta = Value; }
  const QString& HakuAakkostus() const { return FHakuAakkostus; }
  void SetHakuAakkostus(const QString& Value) { FHakuAakkostus = Value; }
  // Stores the line and searches with it.
  const QString& HakuRivi() const { return FHakuRivi; }
  void SetHakuRivi(const QString& Value);
  // The line the last search sent (after the printout kinds and the
  // school were put in).
  const QString& ViimeHaku() const { return FViimeHaku; }

  // The owner of saved files; only kept for the dialog.
  const QString& FileOwner() const { return FFileOwner; }
  void SetFileOwner(const QString& Value) { FFileOwner = Value; }

  bool SaveMode() const { return FSaveMode; }
  void SetSaveMode(bool Value) { FSaveMode = Value; }
  bool UseFilter() const { return FUseFilter; }
  void SetUseFilter(bool Value) { FUseFilter = Value; }
  bool UseListaFilter() const { return FUseListaFilter; }
  void SetUseListaFilter(bool Value) { FUseListaFilter = Value; }
  bool AllChosen() const { return FAllChosen; }
  void SetAllChosen(bool Value) { FAllChosen = Value; }
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  const QString& MultiErotin() const { return FMultiErotin; }
  void SetMultiErotin(const QString& Value) { FMultiErotin = Value; }

  // Printout kinds of a ".tul" register: list printouts, report-editor
  // printouts, and the summary kind 1-7 when neither is on.
  bool ListCheck = true;
  bool TulEditCheck = true;
  int32_t HakuNro = 0;

  // Runs the search for the owner school (0: any) with the line.
  void HaeHaku(int32_t OverrideSchool, const QString& OverrideHaku);
  // The search line as sent for the school; for printouts the kinds, the
  // school and the groups go in, elsewhere an empty line reads "K1=%B0%".
  QString MuodostaHakurivi(const QString& Rivi, int32_t Koulu) const;

  // Shows the texts instead of hits, numbered by index. The list is copied.
  void SetLista(const TStrings* Value);
  const QString& ListaFilter() const { return FListaFilter; }
  void SetListaFilter(const QString& Value);

  // The number of the selected row; with the filter on and nothing
  // selected, the only row's number; else -1.
  int32_t AbsIndex() const;
  // The number of the first row whose text is the line's (letter case
  // ignored); without one AbsIndex, or -1 in save mode.
  int32_t AbsIndexByName() const;
  // The line's text.
  QString FileResult() const;
  QString GetRivi() const { return FileResult(); }
  // The last non-empty text of the line.
  const QString& ChosenText() const { return FChosenText; }
  // Puts the text into the line (caret at the end) and completes it.
  void SetChosenText(const QString& Text);
  // The texts after "@^@" of the last searches; reading empties them.
  QString HakuTulos();
  // The widest row text on the list's canvas.
  int LeveinRivi() const;
  void SetFocusToRivi();
  void Clear();

  // One completion step as a key release in the line does it.
  void Taydenna(TVirtualKey Key);

 protected:
  void Resize() override;
  void FontChanged() override;

 private:
  void Asettele();
  void Tayta(const TPikaHakuOsumat& Osumat);
  void SuodataLista();
  void RiviChange(TObject* Sender);
  void RiviKeyPress(TObject* Sender, QChar& Key);
  void RiviKeyUp(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  void ListaClick(TObject* Sender);
  void ListaDblClick(TObject* Sender);
  void Valitse();

  TNumListBox* FValLista = nullptr;
  TEdit* FRivi = nullptr;
  QString FHakuRivi;
  QString FViimeHaku;
  QString FKanta;
  QString FHakuAakkostus;
  QString FFileOwner;
  QString FChosenText;
  QString FHakuTulos;
  QString FMultiErotin = QStringLiteral(",");
  QString FListaFilter;
  QStringList FLista;
  // The objects of the list's lines (the caller's), beside FLista.
  QList<TObject*> FListaOliot;
  bool FListaAsetettu = false;
  bool FSorted = false;
  bool FUseFilter = false;
  bool FUseListaFilter = false;
  bool FAllChosen = false;
  bool FSaveMode = false;
};
