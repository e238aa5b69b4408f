/*
 * Defines the item layout of one assessment piece and works on the list of pieces packed into one
 * value. Methods that look at several pieces split the value with GetPalat and read each through a
 * temporary object, so the selection stays put. Writes to piece 1 move the selection there and
 * back. The teachers' notes are two parallel multi values of piece 1, items 11 and 12, joined by
 * row number.
 */
#include "registry/grades/FormatiivinenArv.h"

#include <vector>

#include "Utils/utils.h"
#include "platform/CodePages.h"
#include "record/multi.h"

namespace {

const QByteArray kTyhjaArviointi(5, '\0');

TFormatiivinenPala YksiArviointi(const QByteArray& Bytes) {
  TFormatiivinenPala p;
  p.SetPala(Bytes);
  return p;
}

}  // namespace

// The numbers are the item numbers the accessors pass, so type and accessor must agree: item 4 is
// itStr and goes through GetStr(4). An unknown number gives 0.
uint8_t TFormatiivinenPala::ItemType(int32_t Item) const {
  switch (Item) {
    case 0:
      return itBytes3;
    case 1: case 2: case 4: case 6: case 7: case 8: case 9:
      return itStr;
    case 3:
      return itInt;
    case 5: case 10: case 11: case 12:
      return itLongStr;
    default:
      return 0;
  }
}

void TFormatiivinenPala::Clear() {
  TBittiPala::Clear();
  FArviointiTilaisuus = 0;
}

QString TFormatiivinenPala::RawToText(const QByteArray& Raw) { return ::RawToStr(Raw); }

QString TFormatiivinenPala::ArviointiKlo() const { return CodePageToUnicode(CP_ACP, GetStr(4)); }

bool TFormatiivinenPala::SetArviointiKlo(const QString& Value) {
  return SetStr(4, UnicodeToCodePage(CP_ACP, Value));
}

QByteArray TFormatiivinenPala::Pala1Item(int32_t n) const {
  const std::vector<QByteArray> palat = GetPalat();
  return palat.empty() ? QByteArray() : YksiArviointi(palat.front()).GetLongStr(n);
}

void TFormatiivinenPala::SetLongStrPala1(int32_t n, const QByteArray& Value) {
  const int32_t valittu = Index();
  SetIndex(1);
  SetLongStr(n, Value);
  SetIndex(valittu);
}

QByteArray TFormatiivinenPala::TodistusTekstiRaw() const { return Pala1Item(10); }
void TFormatiivinenPala::SetTodistusTekstiRaw(const QByteArray& Value) { SetLongStrPala1(10, Value); }
void TFormatiivinenPala::SetTodistusTeksti(const QString& Value) { SetLongStrPala1(10, StrToRaw(Value)); }
void TFormatiivinenPala::SetOpenMuistioKirjaaja(const QByteArray& Value) { SetLongStrPala1(11, Value); }
void TFormatiivinenPala::SetOpenMuistioTeksti(const QByteArray& Value) { SetLongStrPala1(12, Value); }

int32_t TFormatiivinenPala::FindIndex(const QByteArray& Pvm, int32_t OpeKortti) const {
  const std::vector<QByteArray> palat = GetPalat();
  for (size_t i = 0; i < palat.size(); ++i) {
    const TFormatiivinenPala p = YksiArviointi(palat[i]);
    if (p.ArviointiPvm() == Pvm && p.Opettaja() == OpeKortti) return static_cast<int32_t>(i + 1);
  }
  return -1;
}

void TFormatiivinenPala::UusiArviointi() {
  InsertPala(kTyhjaArviointi, 0);
  SetIndex(0);
}

void TFormatiivinenPala::SortByPvm() {
  const std::vector<QByteArray> palat = GetPalat();
  if (palat.size() < 2) return;
  const QByteArray valittuPvm = ArviointiPvm();
  const int32_t valittuOpe = Opettaja();
  std::vector<QByteArray> uudet;
  std::vector<QByteArray> pvmt;
  for (const QByteArray& p : palat) {
    const QByteArray pvm = YksiArviointi(p).ArviointiPvm();
    // Dates 3, 1, 2 come one at a time: 3 starts the list, 1 stops before 3, and 2 passes 1 and
    // stops at 3, giving 1, 2, 3. When no date is empty, equal dates keep their order.
    size_t k = 0;
    // Packed dates compare byte by byte in date order.
    while (k < pvmt.size() && !pvmt[k].isEmpty() && !(pvmt[k] > pvm)) ++k;
    uudet.insert(uudet.begin() + static_cast<qsizetype>(k), p);
    pvmt.insert(pvmt.begin() + static_cast<qsizetype>(k), pvm);
  }
  // Bytes behind the last piece must survive the sort. They start at the summed length of the
  // pieces, which reordering does not change.
  qsizetype kaytetty = 0;
  for (const QByteArray& p : palat) kaytetty += p.size();
  QByteArray data;
  for (const QByteArray& p : uudet) data += p;
  SetPala(data + Pala().mid(kaytetty));
  // The piece number may have changed, so the selection is found again by date and teacher. Of two
  // pieces with the same pair the first is selected.
  const int32_t i = FindIndex(valittuPvm, valittuOpe);
  SetIndex(i > 0 ? i : 1);
}

QString TFormatiivinenPala::GetOpettajanMuistio(int32_t Ope) const {
  TCustomMulti kirjaajat;
  kirjaajat.SetData(Pala1Item(11));
  const int32_t rivi = kirjaajat.FindRivi(IntToVarRaw(Ope));
  if (rivi == 0) return QString();
  TCustomMulti tekstit;
  tekstit.SetData(Pala1Item(12));
  return tekstit.GetRiviText(rivi);
}

void TFormatiivinenPala::SetOpettajanMuistio(int32_t Ope, const QString& Value) {
  TCustomMulti kirjaajat;
  kirjaajat.SetData(Pala1Item(11));
  TCustomMulti tekstit;
  tekstit.SetData(Pala1Item(12));
  int32_t rivi = kirjaajat.FindRivi(IntToVarRaw(Ope));
  try {
    if (rivi == 0) {
      kirjaajat.Add(IntToVarRaw(Ope));
      // The new teacher is on the last row, so the count is the row number: after two teachers the
      // third gets 3.
      rivi = kirjaajat.Count();
      SetLongStrPala1(11, kirjaajat.Data());
    }
    tekstit.AddTextToRivi(rivi, Value);
    SetLongStrPala1(12, tekstit.Data());
  } catch (const ERangeError&) {  // more teachers than a multi value holds
  }
}
