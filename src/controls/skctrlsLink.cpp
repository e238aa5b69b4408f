/*
 * Shows stored card numbers as text and fills the drop-down lists they are chosen from. When data
 * is shown, the number is resolved to a text through the owner's callback, the server session or a
 * name list, then placed in the row's combo as an entry with that number and selected. When the
 * user types, RolFilter gathers candidates into FRolList, lets the combo base refill itself while
 * they are there, and then clears the list. The free variants store the typed text itself and use
 * the numbers only for choosing.
 */
#include "controls/skctrlsLink.h"

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/enhctrls.h"
#include "platform/StringList.h"
#include "session/SkCliTalk.h"

namespace {

// Name lists of more than 150 entries offer at most 100 per filtering.
int SkLinkCap(const TPikaHakuOsumat& Lista) { return Lista.size() <= 150 ? static_cast<int>(Lista.size()) : 100; }

}  // namespace

// ---------------------------------------------------------------------------
// TQuorLinkBox

QString TQuorLinkBox::KantaNimi() const {
  // With the extension present the last four characters are cut: abc.tul gives abc. A name without
  // it comes back unchanged.
  if (FKanta.contains(QStringLiteral(".tul"))) return FKanta.left(FKanta.size() - 4);
  return FKanta;
}

QString TQuorLinkBox::GetLinkText(int32_t Kortti) {
  QString t;
  // The owner's callback takes precedence over the server session. With neither, or with an empty
  // answer, card 57 shows as #57, so a link is still visible when its text cannot be had.
  if (OnLinkBoxGetWithParseri)
    t = OnLinkBoxGetWithParseri(this, FKanta, FLinkMuoto, Kortti);
  else if (TVuDerovuTalk* talk = SelkarTalk())
    t = talk->GetWithParseri(FKanta, FLinkMuoto, Kortti, nullptr, 0);
  if (t.isEmpty()) t = QStringLiteral("#") + QString::number(Kortti);
  return t;
}

void TQuorLinkBox::ShowRowData(int Row, const QByteArray& Data) {
  const int32_t n = VarRawToInt(Data);
  if (n <= 0) {
    FillLineText(Row, QString(), 0);
    return;
  }
  QString text;
  if (OnLinkBoxGetWithParseri) {
    // Set before the callback, which can then ask FillLineIndex() which row it is building text
    // for.
    FFillLineIndex = Row;
    text = OnLinkBoxGetWithParseri(this, FKanta, FLinkMuoto, n);
  } else {
    text = GetLinkText(n);
  }
  FillLineText(Row, text, n);
}

void TQuorLinkBox::FillLineText(int Nro, const QString& RDataText, int32_t Value) {
  TNumComboBox* c = Combo(Nro);
  if (!c) return;
  if (Value > 0) {
    // An older entry with the same number is removed first, so a changed text replaces it instead
    // of appearing twice.
    c->DeleteIndex(Value);
    c->AddItem(RDataText, Value);
    c->SetAbsIndex(Value);
  } else {
    // -1 selects nothing, which is how zero and negative values empty the row.
    Value = -1;
  }
  // Without a parent the value stays selected from above, but no change is reported.
  if (!Parent()) return;
  c->SetAbsIndex(Value);
  // Selects once more if the first attempt did not take. The change is then reported through
  // TCaptionControl's own method, named explicitly so that no override runs.
  if (c->AbsIndex() != Value) c->SetAbsIndex(Value);
  TCaptionControl::ControlChange(c);
}

void TQuorLinkBox::RolFilter(const QString& Filter, TNumComboBox* SubControl, int32_t) {
  // Comes before the selection is read, because the handler may change it, as SelectTypedItem
  // does.
  if (OnCheckValittu) OnCheckValittu(SubControl);
  const int32_t valittu = SubControl->AbsIndex();
  if (!FKanta.isEmpty() && FGetListEvent) FGetListEvent(Filter, FKanta, FLinkMuoto, FHakuFilter, valittu, FRolList);
  ComboRolFilter(Filter, SubControl);
  // The candidates serve one refill only; clearing them earlier would leave the combo without
  // them.
  ClearRolList();
}

void TQuorLinkBox::FilterByTypedText(TNumComboBox* Row) {
  RolFilter(Row->Text(), Row, 0);
  // A link row needs a card number, so typed text that matches no candidate is cleared. The refill
  // has to come first, since the match is looked for in its result.
  if (!MatchTypedText(Row)) ClearRow(Row);
}

void TQuorLinkBox::HandleKeyUp(TObject* Sender, TVirtualKey& Key, TShiftState Shift) {
  if (Key == VK_F3) {
    // The owner's handler tests for F3, so it gets the key before the
    // combo's own key handling sees it cleared.
    TVirtualKey k = Key;
    // The handler gets a copy, so whatever it does to the key, F3 reaches the base as 0.
    if (OnLinkBoxKeyDown) OnLinkBoxKeyDown(this, k, Shift);
    Key = 0;
  }
  TQuorComboBox::HandleKeyUp(Sender, Key, Shift);
}

int TQuorLinkBox::CompareRowData(const QByteArray& Data1, const QByteArray& Data2) {
  // Sorts by the displayed texts, not the numbers. Each comparison resolves two texts, possibly
  // through the server, so sorting many rows can be slow.
  const int r = CompareTextFi(GetLinkText(VarRawToInt(Data1)), GetLinkText(VarRawToInt(Data2)));
  return Ascending() ? r : -r;
}

int32_t TQuorLinkBox::GetDataLink() { return VarRawToInt(GetData()); }

// ---------------------------------------------------------------------------
// TQuorFreeLinkBox

TQuorFreeLinkBox::TQuorFreeLinkBox(TComponent* AOwner) : TQuorLinkBox(AOwner) {
  SetShowHint(false);
  Warnings = false;
}

void TQuorFreeLinkBox::ShowRowData(int Row, const QByteArray& Data) {
  if (TNumComboBox* c = Combo(Row)) c->SetText(OpenData(Data));
}

QString TQuorFreeLinkBox::OpenData(const QByteArray& Data) { return RawToStr(Data); }

int TQuorFreeLinkBox::CompareRowData(const QByteArray& Data1, const QByteArray& Data2) {
  const int r = CompareTextFi(RawToStr(Data1), RawToStr(Data2));
  return Ascending() ? r : -r;
}

QByteArray TQuorFreeLinkBox::GetLineData(int Index) {
  TNumComboBox* c = Combo(Index);
  // Returns the text as typed, whether or not it matches an entry in the list.
  return c ? StrToRaw(c->Text()) : QByteArray();
}

// ---------------------------------------------------------------------------
// TQuorNimiListaBox

void TQuorNimiListaBox::ShowRowData(int Row, const QByteArray& Data) {
  TNumComboBox* c = Combo(Row);
  if (!c) return;
  int32_t n = VarRawToInt(Data);
  if (n < 1) {
    n = -1;
  } else {
    QString text;
    // The name comes from the full list, and the last entry with the number wins. A number not
    // found there is still added and selected with an empty text, so the stored value is kept.
    for (const TPikaHakuOsuma& o : OrigList)
      if (o.Numero == n) text = o.Nimi;
    c->DeleteIndex(n);
    c->AddItem(text, n);
    c->SetAbsIndex(n);
  }
  if (!Parent()) return;
  c->SetAbsIndex(n);
  if (c->AbsIndex() != n) c->SetAbsIndex(n);
  TCaptionControl::ControlChange(c);
}

void TQuorNimiListaBox::RolFilter(const QString& Filter, TNumComboBox* SubControl, int32_t) {
  // The first call keeps the full list before FRolList is overwritten and cleared below. Later
  // calls filter from this copy, so a narrow filter can be widened again.
  if (OrigList.empty()) OrigList = FRolList;
  const int32_t valittu = SubControl->AbsIndex();
  if (FGetListEvent)
    FGetListEvent(Filter, QString(), QString(), FHakuFilter, valittu, FRolList);
  else
    FilterOrigList(Filter, valittu);
  ComboRolFilter(Filter, SubControl);
  ClearRolList();
}

void TQuorNimiListaBox::FilterOrigList(const QString& Filter, int32_t Valittu) {
  // A list of 150 names can be offered whole; one of 151 is limited to 100.
  const int cap = SkLinkCap(OrigList);
  FRolList.clear();
  int copied = 0;
  for (const TPikaHakuOsuma& o : OrigList) {
    // A full result ends the loop only when no selected entry is still to be found.
    if (copied >= cap && Valittu == -1) break;
    // The selected entry is included even if it does not match the filter or the cap is reached,
    // so the result can hold 101 entries. Setting Valittu to -1 marks it as placed.
    if (Valittu != -1 && o.Numero == Valittu) {
      FRolList.push_back(o);
      ++copied;
      Valittu = -1;
      continue;
    }
    if (copied < cap && (Filter.isEmpty() || ComparePrefixFi(Filter, o.Nimi) == 0)) {
      FRolList.push_back(o);
      ++copied;
    }
  }
}

// ---------------------------------------------------------------------------
// TQuorFreeNimiListaBox

TQuorFreeNimiListaBox::TQuorFreeNimiListaBox(TComponent* AOwner) : TQuorFreeLinkBox(AOwner) {
  // Installs this object's own handler; an owner that assigns OnCheckValittu replaces it.
  OnCheckValittu = [this](TObject* s) { SelectTypedItem(s); };
}

void TQuorFreeNimiListaBox::SelectTypedItem(TObject* Sender) {
  auto* c = dynamic_cast<TNumComboBox*>(Sender);
  if (!c) return;
  const QString text = c->Text();
  // The first entry equal to the typed text, ignoring case, is selected by its number, not its
  // position. Without a match the selection is removed, so an old number does not stay behind new
  // text.
  for (int i = 0; i < c->Items()->Count(); ++i)
    if (c->Items()->Strings(i).compare(text, Qt::CaseInsensitive) == 0) {
      c->SetAbsIndex(c->GetNum(i));
      return;
    }
  c->SetAbsIndex(-1);
}

void TQuorFreeNimiListaBox::RolFilter(const QString& Filter, TNumComboBox* SubControl, int32_t) {
  if (OrigList.empty()) OrigList = FRolList;
  QString filter = Filter;
  const QString typed = SubControl->Text();
  int32_t valittu = -1;
  // A text that is already a complete name would filter the list down to itself, so the filter is
  // dropped and other names are offered too. The owner's event then gets 0 instead of -1.
  for (const TPikaHakuOsuma& o : OrigList)
    if (o.Nimi == typed) {
      filter.clear();
      valittu = 0;
      break;
    }
  if (FGetListEvent)
    FGetListEvent(filter, QString(), QString(), FHakuFilter, valittu, FRolList);
  else
    FilterFreeOrigList(filter, typed);
  ComboRolFilter(filter, SubControl);
  ClearRolList();
}

void TQuorFreeNimiListaBox::FilterFreeOrigList(const QString& Filter, const QString& Typed) {
  FRolList.clear();
  const int cap = SkLinkCap(OrigList);
  bool exactFound = false;
  int placed = 0;
  for (const TPikaHakuOsuma& o : OrigList) {
    // Both conditions are needed: an exact match may come after the cap is reached, and the search
    // goes on until it is found or the list ends.
    if (placed >= cap && exactFound) break;
    if (!exactFound && o.Nimi == Typed) {
      // The exact match goes to the front and the rest follow in list order. Unlike
      // SelectTypedItem, this comparison respects case.
      FRolList.insert(FRolList.begin(), o);
      exactFound = true;
      ++placed;
      continue;
    }
    if (placed < cap && (Filter.isEmpty() || ComparePrefixFi(Filter, o.Nimi) == 0)) {
      FRolList.push_back(o);
      ++placed;
    }
  }
}

// ---------------------------------------------------------------------------
// TQuorKurssiLinkBox

void TQuorKurssiLinkBox::ShowRowData(int Row, const QByteArray& Data) {
  const int32_t n = VarRawToInt(Data);
  if (n <= 0) {
    FillLineText(Row, QString(), 0);
    return;
  }
  FFillLineIndex = Row;
  QString text;
  // Numbers from 1000000 up are not looked up as cards: 999999 goes through the link text, 1000000
  // through OnGetMuuSuorNimi.
  if (n < 1000000) {
    text = OnLinkBoxGetWithParseri ? OnLinkBoxGetWithParseri(this, FKanta, FLinkMuoto, n) : GetLinkText(n);
  } else {
    if (OnGetMuuSuorNimi) text = OnGetMuuSuorNimi(this, QString(), QString(), n);
    // Without a handler, or when it finds no name, a general text stands in, so the row is not
    // blank.
    if (text.isEmpty()) text = LocText(4025, QStringLiteral("(muu suoritus)"));
  }
  FillLineText(Row, text, n);
}

// ---------------------------------------------------------------------------
// TQuorBICLinkBox

void TQuorBICLinkBox::RolFilter(const QString& Filter, TNumComboBox* SubControl, int32_t DataIndex) {
  const QString bic = IbanToBic(Filter);
  // A result that differs from the input means a bank code was derived from an account number;
  // otherwise the text is an ordinary filter.
  if (bic != Filter) {
    if (TVuDerovuTalk* talk = SelkarTalk()) {
      TPikaHakuOsumat hits;
      talk->HaeHaku(QStringLiteral("elaskuoper"), QStringLiteral("K1=%B0% AND K2=\"") + bic + QStringLiteral("\""),
                    QStringLiteral("K2"), hits);
      // Only a single hit is taken as the answer and stored at once, without filling the list. No
      // hit, several hits or no session continues with the normal filtering.
      if (hits.size() == 1) {
        ChangeData(IntToVarRaw(hits[0].Numero));
        return;
      }
    }
  }
  TQuorLinkBox::RolFilter(Filter, SubControl, DataIndex);
}
