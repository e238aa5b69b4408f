/*
 * Shows a list of numbered rows in columns and hands back the numbers of the selected rows as one
 * packed value. The caller adds the columns before the rows, may preselect rows with SetValitut,
 * and after closing reads FTulos for the outcome and Valitut or Valittu for the choice.
 */
#include "controls/PickCodeMany.h"

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "record/multi.h"

TPickManyForm::TPickManyForm(TComponent* AOwner) : TForm(AOwner) {
  // No name: names are unique among the owner's components, and two of these
  // dialogs may be open at once.
  SetBorderIcons(TBorderIcons{biSystemMenu, biMaximize});
  Font()->SetName(QStringLiteral("Tahoma"));
  SetClientSize(ScaleByDpi(370), ScaleByDpi(360));

  Lista = new TSiirtoListBox(this);
  Lista->SetName(QStringLiteral("Lista"));
  Lista->SetParent(this);
  Lista->SetBounds(ScaleByDpi(4), ScaleByDpi(4), ScaleByDpi(362), ScaleByDpi(318));
  Lista->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  Lista->SetMultiSelect(true);

  Ok = new TButton(this);
  Ok->SetName(QStringLiteral("Ok"));
  Ok->SetCaption(QStringLiteral("Ok"));
  Ok->SetParent(this);
  Ok->SetBounds(ScaleByDpi(8), ScaleByDpi(330), ScaleByDpi(75), ScaleByDpi(25));
  Ok->SetAnchors(TAnchors{akLeft, akBottom});
  Ok->OnClick = [this](TObject* s) { OkClick(s); };
  // Enter accepts the chosen rows as Esc rejects them.
  Ok->SetDefault(true);

  Hylkaa = new TButton(this);
  Hylkaa->SetName(QStringLiteral("Hylkaa"));
  Hylkaa->SetCaption(QStringLiteral("Hylkää"));
  Hylkaa->SetParent(this);
  Hylkaa->SetBounds(ScaleByDpi(287), ScaleByDpi(330), ScaleByDpi(75), ScaleByDpi(25));
  Hylkaa->SetAnchors(TAnchors{akRight, akBottom});
  Hylkaa->OnClick = [this](TObject* s) { HylkaaClick(s); };
  Hylkaa->SetCancel(true);

  // FormCreate
  ApplyDefaultFont(this);
}

void TPickManyForm::DoShow() {
  Ok->SetCaption(LocText(10, QStringLiteral("Ok")));
  Hylkaa->SetCaption(LocText(5, QStringLiteral("Hylkää")));
  TForm::DoShow();
}

void TPickManyForm::Clear() { Lista->Clear(); }

// The new column goes last. Add drops pieces that have no column, so columns must exist before the
// rows are added.
void TPickManyForm::AddColumn(const QString& ColCaption) {
  Lista->SetColCount(Lista->ColCount() + 1);
  Lista->Column(Lista->ColCount() - 1)->SetCaption(ColCaption);
  Lista->CountCaptionWidths(false);
}

// With the separator ";" and two columns, "7A;24;x" puts "7A" and "24" in row Idx and drops "x".
// Empty data adds nothing when a separator is set.
void TPickManyForm::Add(int32_t Idx, const QString& Data) {
  // Without a separator the text is the row's whole, an empty one too.
  if (FErotin.isEmpty()) {
    Lista->Add(Idx, 0, Data, clBlack);
    return;
  }
  if (Data.isEmpty()) return;
  // Pieces beyond the last column have nowhere to go and are dropped.
  QString rest = Data;
  int32_t col = 0;
  qsizetype p = rest.indexOf(FErotin);
  while (p >= 0 && col < Lista->ColCount()) {
    Lista->Add(Idx, col++, rest.left(p), clBlack);
    rest.remove(0, p + FErotin.size());
    p = rest.indexOf(FErotin);
  }
  if (!rest.isEmpty() && col < Lista->ColCount()) Lista->Add(Idx, col, rest, clBlack);
}

bool TPickManyForm::MultiSelect() const { return Lista->MultiSelect(); }

void TPickManyForm::SetMultiSelect(bool Value) { Lista->SetMultiSelect(Value); }

// The value is a count followed by length-prefixed numbers in list order, except that FEnsimmainen
// goes first if selected: rows 5, 9 and 12 with FEnsimmainen 9 give 9, 5, 12. No selection gives
// an empty value, not a zero count.
QByteArray TPickManyForm::Valitut() const {
  QByteArray items;
  int32_t count = 0;
  TListBox* rows = Lista->Lista();
  for (int r = 0; r < rows->Count(); ++r) {
    if (!rows->Selected(r)) continue;
    const int32_t n = Lista->GetRiviIndex(r);
    const QByteArray item = PackLen16(IntToVarRaw(n));
    if (n == FEnsimmainen)
      items.prepend(item);
    else
      items.append(item);
    ++count;
  }
  if (count == 0) return QByteArray();
  return SmallIntToRaw(count) + items;
}

// Adds to the present selection without clearing it; numbers not in the list are skipped.
void TPickManyForm::SetValitut(const QByteArray& Value) {
  for (int32_t n : TLinkMulti::ToArray(Value)) {
    const int row = Lista->FindRiviIndex(n);
    if (row >= 0) Lista->Lista()->SetSelected(row, true);
  }
}

// Gives the first number of Valitut, or 0 without a selection. The count takes two bytes, the
// length is read from position 3 counted from one, and the number starts at offset 4 counted from
// zero.
int32_t TPickManyForm::Valittu() const {
  const QByteArray v = Valitut();
  if (v.isEmpty()) return 0;
  const int len = RawPosToSmallInt(v, 3);
  return VarRawToInt(v.mid(4, len));
}

// Closes without a modal result, so FTulos alone tells acceptance from rejection.
void TPickManyForm::OkClick(TObject*) {
  FTulos = true;
  Close();
}

void TPickManyForm::HylkaaClick(TObject*) {
  FTulos = false;
  Close();
}
