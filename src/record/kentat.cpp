/*
 * Holds typed values (texts, numbers, clock times, dates, identity codes and fractions), each as a
 * single value or as packed rows, and calculates and compares them. An operator such as Plus or
 * YhtaKuin stores an operation through Laske or Vertaa; the framework runs it once or once per row
 * and wraps the result fields in a new object. Multi-row values hand out one row per read at
 * Kursori, so an operation must not read an operand twice for one row without restoring the
 * cursor. Values link through FNextString into chains, which KenttaChainFromRaw builds from bytes.
 */
#include "record/kentat.h"

#include <cmath>
#include <limits>

#include "Utils/Collation.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"

namespace {

QString ProgramFloatText(double V) { return FloatToStr(V); }

QByteArray AnsiBytes(const QString& S) { return StrToRawCharSet(S, csAnsi); }

// The cast accepts subclasses too, so a family is recognised by its base class; a null pointer
// gives false.
bool IsFamilyStr(const TKentta* K) { return dynamic_cast<const TGenStrKentta*>(K) != nullptr; }
bool IsFamilyPvm(const TKentta* K) { return dynamic_cast<const TGenPvmKentta*>(K) != nullptr; }

bool HasWild(const QString& S) { return S.contains(QLatin1Char('*')) || S.contains(QLatin1Char('?')); }

// The texts between ";" characters, and the text after the last one when it
// is not empty.
QStringList Vaihtoehdot(const QString& S) {
  // Qt keeps empty parts, so "1;2;" splits into "1", "2" and "", and the last one is dropped
  // below. In "1;;2" the empty middle part stays, and an empty S gives one empty text.
  QStringList l = S.split(QLatin1Char(';'));
  if (l.size() > 1 && l.last().isEmpty()) l.removeLast();
  return l;
}

// One of the ";" alternatives of R matches: a wildcard one the text Lt, any
// other the number LVal.
bool JokinVaihtoehto(const QString& R, const QString& Lt, double LVal) {
  // With R "1;5*" and Lt "57", the part "1" is compared as a number and fails, then "5*" matches
  // as text. A part that is not a number is read as 0.
  for (const QString& v : Vaihtoehdot(R))
    if (HasWild(v) ? WildcardMatch(Lt, v) : StrToFloatDefAny(v, 0) == LVal) return true;
  return false;
}

// Turns a failed conversion into 0, which the date classes below treat as no date. Only the
// platform's Exception is caught; anything else passes through.
TDateTime SafePvmRawToDate(const QByteArray& B) {
  try {
    return PvmRawToDate(B, false);
  } catch (const Exception&) {
    return 0;
  }
}

TDateTime SafeHetuToDate(const QString& S) {
  try {
    return HetuToDate(S);
  } catch (const Exception&) {
    return 0;
  }
}

TDateTime SafePvmKloToDateTime(const QString& S) {
  try {
    return PvmKloToDateTime(S, QString());
  } catch (const Exception&) {
    return 0;
  }
}

// A number that cannot be turned into a fraction counts as zero, so fraction operators need no
// error path for their right operand.
TMurtoLuku SafeFloatToMurto(double X) {
  try {
    return FloatToMurtoSafe(X);
  } catch (const Exception&) {
    return MurtoZero();
  }
}

int32_t CheckedInt(double X) {
  // The range test is negated so that NaN, for which both comparisons are false, is rejected as
  // well. It looks at the untruncated number, so 2147483647.5 throws although its whole part would
  // fit.
  if (!(X >= -2147483648.0 && X <= 2147483647.0)) throw ERangeError(QStringLiteral("Range check error"));
  // Cuts toward zero: 7.9 gives 7 and -7.9 gives -7. The cast is well defined only because of the
  // range test above.
  return static_cast<int32_t>(std::trunc(X));
}

QString TimeSeparator() { return QString(FormatSettings().TimeSeparator); }

// An empty time text is compared as if it were "0".
int KloMinuutit(const QString& S) { return TimeTextToMinutes(S.isEmpty() ? QStringLiteral("0") : S, false); }

// The layout of every multi-row value built here: a two-byte row count, then the rows, each packed
// with PackLen16. Count must equal the number of packed rows, because readers loop by the count
// and not by the data size.
QByteArray MultiBytes(int32_t Count, const QByteArray& Rows) { return SmallIntToRaw(Count) + Rows; }

}  // namespace

// ---------------------------------------------------------------------------
// TKentta: chain, reading helpers

TKentta::~TKentta() = default;

// Takes ownership of Kentta. The earlier follower is detached without being destroyed, so pointers
// to it stay valid and its ownership passes to whoever holds them.
void TKentta::SetNextString(TKentta* Kentta) {
  (void)FNextString.release();
  FNextString.reset(Kentta);
}

// Copies the rest of the chain in one call, since the follower's Clone copies its own followers in
// turn. Without a follower here, Kopio keeps what it has.
void TKentta::CloneChainTo(TKentta* Kopio) const {
  if (FNextString) Kopio->FNextString = FNextString->Clone();
}

// Works on copies, so neither operand changes and the result owns its whole chain. Oikea is
// dereferenced and must not be null.
std::unique_ptr<TKentta> TKentta::AddNextString(const TKentta* Oikea) const {
  auto r = Clone();
  // Clone has already copied this value's own chain, so Oikea goes after its last link; attaching
  // it to the head would drop the followers.
  TKentta* t = r.get();
  while (t->FNextString) t = t->FNextString.get();
  t->FNextString = Oikea->Clone();
  return r;
}

// Position 3, counted from 1, is the first byte after the two-byte row count. The whole chain is
// rewound, because the chain readers advance each link.
void TKentta::Rewind() {
  for (TKentta* k = this; k; k = k->FNextString.get()) k->Kursori = 3;
}

// Gives the first row's number wherever the cursor stood, and leaves the cursor after that row in
// a multi-row value.
double TKentta::Num() {
  Rewind();
  return GetNumPala();
}

// Reads at the current cursor without rewinding, unlike Num, so repeated calls on a multi-row
// value walk along its rows. A number outside 32 bits throws ERangeError.
int32_t TKentta::Int() { return CheckedInt(GetNumPala()); }

// Takes the stored number directly, so the cursor does not move.
int32_t TKentta::Osoittaja() { return CheckedInt(NumArvo); }

// The longest link decides: a chain with 1, 4 and 2 rows gives 4.
int32_t TKentta::RiviCountRecursive() const {
  int32_t r = RiviCount();
  if (FNextString) r = std::max(r, FNextString->RiviCountRecursive());
  return r;
}

// Joins one piece from each link with spaces. Every multi-row link moves on by one row, so the
// next call gives the next row of the whole chain.
QString TKentta::LongPala() {
  QString s = GetPala();
  if (FNextString) s += QLatin1Char(' ') + FNextString->LongPala();
  return s;
}

// Joins the rows of this value only, not of its chain, and puts TyhjaRivi in place of each empty
// row when it is given. A multi-row value with no rows gives an empty text, not TyhjaRivi.
QString TKentta::StrMulti(const QString& MultiErotin, const QString& TyhjaRivi) {
  Rewind();
  const int n = IsMulti() ? RiviLkm : 1;
  if (n == 1) {
    // Most values have one row: no list to join.
    QString t = Str();
    return t.isEmpty() && !TyhjaRivi.isEmpty() ? TyhjaRivi : t;
  }
  QStringList rivit;
  for (int i = 0; i < n; ++i) {
    QString t = Str();
    if (t.isEmpty() && !TyhjaRivi.isEmpty()) t = TyhjaRivi;
    rivit << t;
  }
  return rivit.join(MultiErotin);
}

// Each link is joined over its rows first and the links are then set side by side, so rows of
// different links are not paired. MultiLongStr does the pairing.
QString TKentta::LongStr(const QString& MultiErotin, const QString& TyhjaRivi) {
  QString s = StrMulti(MultiErotin, TyhjaRivi);
  if (FNextString) s += QLatin1Char(' ') + FNextString->LongStr(MultiErotin, TyhjaRivi);
  return s;
}

// Builds one text per row across the whole chain, as many as the longest link has rows. Multi-row
// links that run out early add empty pieces, so the separating spaces remain.
std::unique_ptr<TSafeStringList> TKentta::MultiLongStr() {
  auto l = std::make_unique<TSafeStringList>();
  const int n = RiviCountRecursive();
  Rewind();
  for (int i = 0; i < n; ++i) {
    // The first character of each line is a code, not text: the result type of a lone value, or
    // character 0 when the line mixes the values of a chain. Readers of the list must strip it.
    QString rivi = QChar(FNextString ? 0 : TulosTyyppi()) + Str();
    for (TKentta* k = FNextString.get(); k; k = k->FNextString.get()) rivi += QLatin1Char(' ') + k->Str();
    l->Add(rivi);
  }
  return l;
}

// Writes a type code byte, the data length in two or four bytes, and the data. KenttaChainFromRaw
// walks this same layout, so the two must change together and be given the same LongFormat.
QByteArray TKentta::CliSortStr(bool LongFormat) {
  // A multi-row value goes out whole with its row count, independent of the cursor.
  const QByteArray d = IsMulti() ? RawStrArvo : GetRawPala();
  QByteArray r(1, static_cast<char>(TyyppiKoodi()));
  r += LongFormat ? IntToRaw(static_cast<int32_t>(d.size())) : SmallIntToRaw(static_cast<int32_t>(d.size()));
  return r + d;
}

QByteArray TKentta::CliSortLongStr(bool LongFormat) {
  QByteArray r;
  for (TKentta* k = this; k; k = k->FNextString.get()) r += k->CliSortStr(LongFormat);
  return r;
}

// RiviNro selects a row counted from 1; zero or less means the first and 10000 the last. 10001
// gives the sum of the rows and 10002 their count. A row that does not exist gives an empty single
// value of the same family.
std::unique_ptr<TKentta> TKentta::ConvToSingle(int32_t RiviNro) {
  Rewind();
  if (RiviNro == 10001) return MoniRiviSumma();
  if (RiviNro == 10002) return std::make_unique<TNumKentta>(RiviLkm);
  auto r = CreateSingle();
  int32_t rivi = RiviNro <= 0 ? 1 : (RiviNro == 10000 ? RiviLkm : RiviNro);
  if (rivi < 1 || rivi > RiviLkm) return r;
  QByteArray data;
  // Rows have varying lengths, so row N can be reached only by reading the ones before it; the
  // last read is kept.
  for (int i = 1; i <= rivi; ++i) data = GetRawPala();
  r->Let(data);
  return r;
}

// ---------------------------------------------------------------------------
// Evaluation framework

std::unique_ptr<TKentta> TKentta::DoLaskuFunc(TKentta* Oikea) {
  // One multi-row operand is enough to make the result multi-row; the single operand then meets
  // each row in turn.
  return IsMulti() || Oikea->IsMulti() ? DoMulti(Oikea) : DoSingle(Oikea);
}

std::unique_ptr<TKentta> TKentta::DoVertailuFunc(TKentta* Oikea) {
  return IsMulti() || Oikea->IsMulti() ? DoVrtMulti(Oikea) : DoVrtSingle(Oikea);
}

std::unique_ptr<TKentta> TKentta::DoSingle(TKentta* Oikea) {
  // The result maker is a member pointer to a virtual method, so each family wraps the result in
  // its own class. It is set on every run because the previous operation may have left another one
  // here.
  MakeResult = &TKentta::MakeNormal;
  (this->*LaskuTaiVertailu)(this, Oikea);
  return (this->*MakeResult)();
}

// Prepares both cursors and empties the collected rows. Kopio belongs to the caller and must live
// as long as the returned pointer is used, since that pointer may refer to the copy.
TKentta* TKentta::AloitaMulti(TKentta* Oikea, std::unique_ptr<TKentta>& Kopio) {
  // The same value on both sides would share one cursor.
  if (Oikea == this) {
    Kopio = Clone();
    Oikea = Kopio.get();
  }
  Rewind();
  Oikea->Rewind();
  MultiTulos.clear();
  MultiCount = 0;
  return Oikea;
}

std::unique_ptr<TKentta> TKentta::DoMulti(TKentta* Oikea) {
  MakeResult = &TKentta::MakeMulti;
  std::unique_ptr<TKentta> kopio;
  Oikea = AloitaMulti(Oikea, kopio);
  // The side with more rows sets the count. With 3 rows against 2, the third round reads an empty
  // row on the short side, which counts as 0 in number calculations.
  const int n = std::max(RiviCount(), Oikea->RiviCount());
  for (int i = 0; i < n; ++i) {
    (this->*LaskuTaiVertailu)(this, Oikea);
    // The operation leaves its result in fields that the next round overwrites, so each row must
    // be packed before the loop goes on.
    MultiTulos += TulosToMulti();
    ++MultiCount;
  }
  return (this->*MakeResult)();
}

std::unique_ptr<TKentta> TKentta::DoVrtSingle(TKentta* Oikea) {
  MakeResult = &TKentta::MakeVrtNormal;
  (this->*LaskuTaiVertailu)(this, Oikea);
  return (this->*MakeResult)();
}

std::unique_ptr<TKentta> TKentta::DoVrtMulti(TKentta* Oikea) {
  MakeResult = &TKentta::MakeVrtMulti;
  std::unique_ptr<TKentta> kopio;
  Oikea = AloitaMulti(Oikea, kopio);
  // Only multi-row sides are counted, so a single value compared with an empty list does not add a
  // row of its own.
  const int n = std::max(IsMulti() ? RiviLkm : 0, Oikea->IsMulti() ? Oikea->RiviLkm : 0);
  if (n == 0) {
    (this->*LaskuTaiVertailu)(this, Oikea);
    // With no rows on any multi-row side the operands are still compared once, and the answer is
    // one plain number instead of an empty list.
    return MakeVrtNormal();
  }
  for (int i = 0; i < n; ++i) {
    (this->*LaskuTaiVertailu)(this, Oikea);
    // Truth values are stored as number rows whatever the family of the operands, so this does not
    // use TulosToMulti, which packs in the family's own format.
    MultiTulos += PackLen16(FloatToRawStr(NumTulos));
    ++MultiCount;
  }
  return (this->*MakeResult)();
}

std::unique_ptr<TKentta> TKentta::MakeVrtNormal() { return std::make_unique<TNumKentta>(NumTulos); }

std::unique_ptr<TKentta> TKentta::MakeVrtMulti() {
  return std::make_unique<TMultiNumKentta>(MultiBytes(MultiCount, MultiTulos));
}

// The operation, the result maker and the result fields all live in this object, so it can run
// only one operation at a time. The right operand lends only its value and cursor.
std::unique_ptr<TKentta> TKentta::Vertaa(TKenttaLaskuTaiVertailu Op, TKentta* Oikea) {
  LaskuTaiVertailu = Op;
  return DoVertailuFunc(Oikea);
}

std::unique_ptr<TKentta> TKentta::Laske(TKenttaLaskuTaiVertailu Op, TKentta* Oikea) {
  LaskuTaiVertailu = Op;
  return DoLaskuFunc(Oikea);
}

// ---------------------------------------------------------------------------
// Comparisons and truth values

std::unique_ptr<TKentta> TKentta::YhtaKuin(TKentta* Oikea) { return Vertaa(&TKentta::DoYhtaKuin, Oikea); }
std::unique_ptr<TKentta> TKentta::WildYhtaKuin(TKentta* Oikea) { return Vertaa(&TKentta::DoWildYhtaKuin, Oikea); }
std::unique_ptr<TKentta> TKentta::EriKuin(TKentta* Oikea) { return Vertaa(&TKentta::DoEriKuin, Oikea); }
std::unique_ptr<TKentta> TKentta::PienKuin(TKentta* Oikea) { return Vertaa(&TKentta::DoPienKuin, Oikea); }
std::unique_ptr<TKentta> TKentta::SuurKuin(TKentta* Oikea) { return Vertaa(&TKentta::DoSuurKuin, Oikea); }
std::unique_ptr<TKentta> TKentta::PienYhtaKuin(TKentta* Oikea) { return Vertaa(&TKentta::DoPienYhtaKuin, Oikea); }
std::unique_ptr<TKentta> TKentta::SuurYhtaKuin(TKentta* Oikea) { return Vertaa(&TKentta::DoSuurYhtaKuin, Oikea); }
// With rows, one matching row is enough, because Bool looks for any non-zero row.
bool TKentta::YhtaKuinBool(TKentta* Oikea) { return YhtaKuin(Oikea)->Bool(); }
bool TKentta::SuurKuinBoolean(TKentta* Oikea) { return SuurKuin(Oikea)->Bool(); }

// Orders two chains link by link: a greater link decides, an unequal one that is not greater
// decides the other way, and only a tie moves on to the followers. For chains (A, C) and (A, B)
// the first links tie and C against B gives true.
bool TKentta::SuurKuinAakkostus(TKentta* Oikea) {
  if (Vertaa(&TKentta::DoAakkSuurKuin, Oikea)->Bool()) return true;
  if (!Vertaa(&TKentta::DoAakkYhtaKuin, Oikea)->Bool()) return false;
  // A shorter right chain has nothing left to tell the two apart.
  if (!FNextString || !Oikea->FNextString) return false;
  return FNextString->SuurKuinAakkostus(Oikea->FNextString.get());
}

// True when any row is non-zero, and FReverseHaku turns the answer round. A value without rows
// therefore gives FReverseHaku itself.
bool TKentta::Bool() {
  Rewind();
  for (int i = 0; i < RiviLkm; ++i) {
    if (GetNumPala() != 0) return !FReverseHaku;
  }
  return FReverseHaku;
}

// Meant for 0 and 1 only: 2 would become -1, which still counts as true. MakeOrTulos first brings
// larger numbers down to 1.
void TKentta::NotOper() { NumArvo = 1 - NumArvo; }

// Brings counts such as 1 + 1 = 2 back to the truth value 1; zero and negative numbers stay as
// they are.
void TKentta::MakeOrTulos() {
  if (NumArvo > 0) NumArvo = 1;
}

// Shows one digit per row, so three rows true, false, true give "MONTA: 101". Reading leaves the
// cursor after the last row.
QString TKentta::DebugTulos() {
  QString s;
  if (RiviLkm > 1) s = QStringLiteral("MONTA: ");
  Rewind();
  for (int i = 0; i < RiviLkm; ++i) s += GetNumPala() != 0 ? QLatin1Char('1') : QLatin1Char('0');
  return s;
}

// ---------------------------------------------------------------------------
// Calculations

std::unique_ptr<TKentta> TKentta::Plus(TKentta* Oikea) { return Laske(&TKentta::DoPlus, Oikea); }
std::unique_ptr<TKentta> TKentta::Miinus(TKentta* Oikea) { return Laske(&TKentta::DoMiinus, Oikea); }
std::unique_ptr<TKentta> TKentta::Kertaa(TKentta* Oikea) { return Laske(&TKentta::DoKerto, Oikea); }
std::unique_ptr<TKentta> TKentta::Jaettuna(TKentta* Oikea) { return Laske(&TKentta::DoJako, Oikea); }

// The defaults read no operand and leave the result fields untouched; families with real
// calculations override them.
void TKentta::DoMiinus(TKentta*, TKentta*) {}
void TKentta::DoKerto(TKentta*, TKentta*) {}
void TKentta::DoJako(TKentta*, TKentta*) {}

std::unique_ptr<TKentta> TKentta::MoniRiviSumma() {
  auto r = CreateSingle();
  Rewind();
  double s = 0;
  for (int i = 0; i < RiviLkm; ++i) s += GetNumPala();
  r->NumArvo = s;
  // A stored text takes precedence over the number in TNumKentta::GetPala, so it has to be empty
  // for the sum to show.
  r->StrArvo.clear();
  return r;
}

// ---------------------------------------------------------------------------
// Text family

void TGenStrKentta::DoYhtaKuin(TKentta* Vasen, TKentta* Oikea) {
  // The left piece is read in a statement of its own, because C++ does not fix the order in which
  // call arguments are evaluated and a read can move a cursor. The operators below follow the same
  // pattern.
  const QString l = Vasen->GetPala();
  SetTulos(CompareTextFi(l, Oikea->GetPala()) == 0);
}
// Uses the same comparison as DoAakkSuurKuin. SuurKuinAakkostus relies on the two agreeing on what
// a tie is.
void TGenStrKentta::DoAakkYhtaKuin(TKentta* Vasen, TKentta* Oikea) {
  const QString l = Vasen->GetPala();
  SetTulos(CompareSortKeyFi(l, Oikea->GetPala()) == 0);
}
void TGenStrKentta::DoWildYhtaKuin(TKentta* Vasen, TKentta* Oikea) {
  const QString l = Vasen->GetPala();
  SetTulos(WildcardMatch(l, Oikea->GetPala()));
}
// Not the plain opposite of DoYhtaKuin: a left text that matches the right side as a wildcard
// pattern is not different either. Both pieces are kept in variables because two tests need them
// and a second read would take the next row.
void TGenStrKentta::DoEriKuin(TKentta* Vasen, TKentta* Oikea) {
  const QString l = Vasen->GetPala();
  const QString r = Oikea->GetPala();
  SetTulos(CompareTextFi(l, r) != 0 && !WildcardMatch(l, r));
}
void TGenStrKentta::DoPienKuin(TKentta* Vasen, TKentta* Oikea) {
  const QString l = Vasen->GetPala();
  SetTulos(CompareTextFi(l, Oikea->GetPala()) < 0);
}
void TGenStrKentta::DoSuurKuin(TKentta* Vasen, TKentta* Oikea) {
  const QString l = Vasen->GetPala();
  SetTulos(CompareTextFi(l, Oikea->GetPala()) > 0);
}
void TGenStrKentta::DoAakkSuurKuin(TKentta* Vasen, TKentta* Oikea) {
  const QString l = Vasen->GetPala();
  SetTulos(CompareSortKeyFi(l, Oikea->GetPala()) > 0);
}
// A wildcard match counts as the equal part here and in DoSuurYhtaKuin, so a text that fits the
// pattern satisfies both.
void TGenStrKentta::DoPienYhtaKuin(TKentta* Vasen, TKentta* Oikea) {
  const QString l = Vasen->GetPala();
  const QString r = Oikea->GetPala();
  SetTulos(CompareTextFi(l, r) <= 0 || WildcardMatch(l, r));
}
void TGenStrKentta::DoSuurYhtaKuin(TKentta* Vasen, TKentta* Oikea) {
  const QString l = Vasen->GetPala();
  const QString r = Oikea->GetPala();
  SetTulos(CompareTextFi(l, r) >= 0 || WildcardMatch(l, r));
}
// Joins the whole chains of both sides, not just their first links, with nothing added between
// left and right.
void TGenStrKentta::DoPlus(TKentta* Vasen, TKentta* Oikea) {
  const QString l = Vasen->LongPala();
  StrTulos = l + Oikea->LongPala();
}
std::unique_ptr<TKentta> TGenStrKentta::CreateSingle() const { return std::make_unique<TStrKentta>(); }
std::unique_ptr<TKentta> TGenStrKentta::MakeNormal() { return std::make_unique<TStrKentta>(StrTulos); }
std::unique_ptr<TKentta> TGenStrKentta::MakeMulti() {
  return std::make_unique<TMultiStrKentta>(MultiBytes(MultiCount, MultiTulos));
}
QByteArray TGenStrKentta::TulosToMulti() { return PackLen16(StrToRaw(StrTulos)); }

TStrKentta::TStrKentta(const QString& Data) { StrArvo = Data; }
QByteArray TStrKentta::GetRawPala() { return StrToRaw(StrArvo); }
double TStrKentta::GetNumPala() { return StrToFloatDefAny(StrArvo, 0); }
// Here the number comes from the text, not from NumArvo as in the base class; spaces around it are
// allowed and anything else unreadable gives 0.
int32_t TStrKentta::Osoittaja() { return StrToIntDef(StrArvo.trimmed(), 0); }
void TStrKentta::Let(const QByteArray& Data) { StrArvo = RawToStr(Data); }
std::unique_ptr<TKentta> TStrKentta::Clone() const {
  return WithChain(std::make_unique<TStrKentta>(StrArvo));
}
// An empty text becomes no data at all, which SetMultiData reads as zero rows, instead of one
// empty row.
QByteArray TStrKentta::SingleArvoToMultiData() {
  if (StrArvo.isEmpty()) return {};
  return MultiBytes(1, PackLen16(StrToRaw(StrArvo)));
}
// The result is stored as text as well as number, because the text family builds its result from
// StrTulos: "5" minus "3" gives the text "2".
void TStrKentta::DoMiinus(TKentta* Vasen, TKentta* Oikea) {
  const double l = Vasen->GetNumPala();
  NumTulos = l - Oikea->GetNumPala();
  StrTulos = ProgramFloatText(NumTulos);
}
void TStrKentta::DoKerto(TKentta* Vasen, TKentta* Oikea) {
  const double l = Vasen->GetNumPala();
  NumTulos = l * Oikea->GetNumPala();
  StrTulos = ProgramFloatText(NumTulos);
}
void TStrKentta::DoJako(TKentta* Vasen, TKentta* Oikea) {
  const double l = Vasen->GetNumPala();
  const double r = Oikea->GetNumPala();
  // Division by zero gives 0 instead of infinity or NaN, as in the number family.
  NumTulos = r == 0 ? 0 : l / r;
  StrTulos = ProgramFloatText(NumTulos);
}

namespace {

// One row of a multi-row value at its cursor; '' past the last row.
QByteArray ReadRow(TKentta* K) {
  // Kursori counts from 1 and a packed row takes at least two length bytes, so a cursor on the
  // last byte or beyond it has no row left.
  if (K->Kursori < K->RawStrArvo.size()) {
    int p = K->Kursori;
    QByteArray r = UnpackLen16(K->RawStrArvo, p);
    // UnpackLen16 moves p past the row. If p did not move, the cursor is put beyond the end, so
    // later reads give empty rows instead of the same bytes again.
    K->Kursori = p > K->Kursori ? p : static_cast<int32_t>(K->RawStrArvo.size()) + 1;
    return r;
  }
  return {};
}

// Resets data, row count and cursor together; changing only one would let the row loops run
// against the wrong data. Data under two bytes and a negative count both mean no rows.
void SetMultiData(TKentta* K, const QByteArray& Data) {
  K->RawStrArvo = Data;
  K->RiviLkm = Data.size() >= 2 ? RawToSmallInt(Data.left(2)) : 0;
  if (K->RiviLkm < 0) K->RiviLkm = 0;
  K->Kursori = 3;
}

}  // namespace

TMultiStrKentta::TMultiStrKentta(const QByteArray& Data) { SetMultiData(this, Data); }
QString TMultiStrKentta::GetPala() { return RawToStr(ReadRow(this)); }
// The result fields still hold the previous calculation: clear them per row.
void TMultiStrKentta::DoMiinus(TKentta*, TKentta*) {
  NumTulos = 0;
  StrTulos.clear();
}
void TMultiStrKentta::DoKerto(TKentta* Vasen, TKentta* Oikea) { DoMiinus(Vasen, Oikea); }
void TMultiStrKentta::DoJako(TKentta* Vasen, TKentta* Oikea) { DoMiinus(Vasen, Oikea); }
QByteArray TMultiStrKentta::GetRawPala() { return ReadRow(this); }
double TMultiStrKentta::GetNumPala() { return StrToFloatDefAny(RawToStr(ReadRow(this)), 0); }
void TMultiStrKentta::Let(const QByteArray& Data) { SetMultiData(this, Data); }
std::unique_ptr<TKentta> TMultiStrKentta::Clone() const {
  return WithChain(std::make_unique<TMultiStrKentta>(RawStrArvo));
}
// Replaces only rows that equal Tieto exactly, letter case included; a part of a row is not
// touched.
void TMultiStrKentta::Replace(const QString& Tieto, const QString& UusiTieto) {
  Kursori = 3;
  if (RiviLkm <= 0) return;
  QByteArray rivit;
  for (int i = 0; i < RiviLkm; ++i) {
    const QString t = RawToStr(ReadRow(this));
    rivit += PackLen16(StrToRaw(t == Tieto ? UusiTieto : t));
  }
  // The rows are packed anew because the new text may differ in length from the old one. The count
  // stays the same.
  RawStrArvo = MultiBytes(RiviLkm, rivit);
  // The cursor is left after the last row, so the value must be rewound before it is read again.
  Kursori = static_cast<int32_t>(RawStrArvo.size()) + 1;
}

// ---------------------------------------------------------------------------
// Number family

void TGenNumKentta::DoYhtaKuin(TKentta* Vasen, TKentta* Oikea) {
  const double l = Vasen->GetNumPala();
  SetTulos(l == Oikea->GetNumPala());
}
void TGenNumKentta::DoEriKuin(TKentta* Vasen, TKentta* Oikea) {
  const double l = Vasen->GetNumPala();
  SetTulos(l != Oikea->GetNumPala());
}
void TGenNumKentta::DoPienKuin(TKentta* Vasen, TKentta* Oikea) {
  const double l = Vasen->GetNumPala();
  SetTulos(l < Oikea->GetNumPala());
}
void TGenNumKentta::DoSuurKuin(TKentta* Vasen, TKentta* Oikea) {
  const double l = Vasen->GetNumPala();
  SetTulos(l > Oikea->GetNumPala());
}
void TGenNumKentta::DoPienYhtaKuin(TKentta* Vasen, TKentta* Oikea) {
  const double l = Vasen->GetNumPala();
  SetTulos(l <= Oikea->GetNumPala());
}
void TGenNumKentta::DoSuurYhtaKuin(TKentta* Vasen, TKentta* Oikea) {
  const double l = Vasen->GetNumPala();
  SetTulos(l >= Oikea->GetNumPala());
}
// The right side is read as text to pick the test: a list of alternatives, a wildcard pattern on
// the left text, or plain number equality. Each branch reads the left side once, so rows stay in
// step.
void TGenNumKentta::DoWildYhtaKuin(TKentta* Vasen, TKentta* Oikea) {
  const QString r = Oikea->GetPala();
  if (r.contains(QLatin1Char(';'))) {
    const QString lt = Vasen->GetPala();
    SetTulos(JokinVaihtoehto(r, lt, StrToFloatDefAny(lt, 0)));
  } else if (HasWild(r)) {
    SetTulos(WildcardMatch(Vasen->GetPala(), r));
  } else {
    SetTulos(Vasen->GetNumPala() == StrToFloatDefAny(r, 0));
  }
}
void TGenNumKentta::DoPlus(TKentta* Vasen, TKentta* Oikea) {
  const double l = Vasen->GetNumPala();
  NumTulos = l + Oikea->GetNumPala();
}
void TGenNumKentta::DoMiinus(TKentta* Vasen, TKentta* Oikea) {
  const double l = Vasen->GetNumPala();
  NumTulos = l - Oikea->GetNumPala();
}
void TGenNumKentta::DoKerto(TKentta* Vasen, TKentta* Oikea) {
  const double l = Vasen->GetNumPala();
  NumTulos = l * Oikea->GetNumPala();
}
// A zero divisor gives 0. Both operands are read before the test, so their cursors move even then.
void TGenNumKentta::DoJako(TKentta* Vasen, TKentta* Oikea) {
  const double l = Vasen->GetNumPala();
  const double r = Oikea->GetNumPala();
  NumTulos = r != 0 ? l / r : 0;
}
void TGenNumKentta::IncBy1() {
  NumArvo += 1;
  // GetPala and GetRawPala prefer the stored text, which would go on showing the old number.
  StrArvo.clear();
}
std::unique_ptr<TKentta> TGenNumKentta::CreateSingle() const { return std::make_unique<TNumKentta>(); }
std::unique_ptr<TKentta> TGenNumKentta::MakeNormal() { return std::make_unique<TNumKentta>(NumTulos); }
std::unique_ptr<TKentta> TGenNumKentta::MakeMulti() {
  return std::make_unique<TMultiNumKentta>(MultiBytes(MultiCount, MultiTulos));
}
QByteArray TGenNumKentta::TulosToMulti() { return PackLen16(FloatToRawStr(NumTulos)); }

// StrData keeps the spelling the number came with, so that output can repeat it; calculations use
// NumArvo. When it is empty the text is made from the number.
TNumKentta::TNumKentta(double Data, const QString& StrData) {
  NumArvo = Data;
  StrArvo = StrData;
}
// The comparison of two truth values flips the answer exactly when FReverseHaku is set.
bool TNumKentta::Bool() { return (NumArvo != 0) != FReverseHaku; }
QString TNumKentta::GetPala() { return StrArvo.isEmpty() ? ProgramFloatText(NumArvo) : StrArvo; }
QByteArray TNumKentta::GetRawPala() { return StrArvo.isEmpty() ? FloatToRawStr(NumArvo) : AnsiBytes(StrArvo); }
// Keeps the incoming text even when it is not a number; NumArvo is then 0.
void TNumKentta::Let(const QByteArray& Data) {
  StrArvo = RawToStr(Data);
  NumArvo = RawStrToFloatDef(Data, 0);
}
void TNumKentta::Let(double Data) {
  NumArvo = Data;
  StrArvo.clear();
}
void TNumKentta::Let(const QString& Data) {
  NumArvo = StrToFloatDefAny(Data, 0);
  StrArvo = Data;
}
void TNumKentta::Let(double Data, const QString& StrData) {
  NumArvo = Data;
  StrArvo = StrData;
}
std::unique_ptr<TKentta> TNumKentta::Clone() const {
  return WithChain(std::make_unique<TNumKentta>(NumArvo, StrArvo));
}
// Written from the number and not from StrArvo, so the original spelling does not pass into the
// row.
QByteArray TNumKentta::SingleArvoToMultiData() { return MultiBytes(1, PackLen16(AnsiBytes(ProgramFloatText(NumArvo)))); }

TMultiNumKentta::TMultiNumKentta(const QByteArray& Data) { SetMultiData(this, Data); }
QString TMultiNumKentta::GetPala() { return RawToStr(ReadRow(this)); }
QByteArray TMultiNumKentta::GetRawPala() { return ReadRow(this); }
double TMultiNumKentta::GetNumPala() { return StrToFloatDefAny(RawToStr(ReadRow(this)), 0); }
void TMultiNumKentta::Let(const QByteArray& Data) { SetMultiData(this, Data); }
std::unique_ptr<TKentta> TMultiNumKentta::Clone() const {
  return WithChain(std::make_unique<TMultiNumKentta>(RawStrArvo));
}

namespace {

// Rewrites the one-byte rows of a truth value.
void MuutaRivit(TKentta* K, bool Not) {
  K->Kursori = 3;
  QByteArray rivit;
  for (int i = 0; i < K->RiviLkm; ++i) {
    QByteArray r = ReadRow(K);
    // Only one-byte rows are treated as truth values; empty and longer rows pass unchanged. Rows
    // "0", "1" and "" become "1", "0" and "" with Not, and without it any byte other than "0"
    // becomes "1".
    if (r.size() == 1) {
      if (Not)
        r = r == "0" ? QByteArray("1") : QByteArray("0");
      else if (r != "0")
        r = "1";
    }
    rivit += PackLen16(r);
  }
  // A value without rows keeps its data as it is.
  if (K->RiviLkm > 0) K->RawStrArvo = MultiBytes(K->RiviLkm, rivit);
  K->Kursori = 3;
}

}  // namespace

void TMultiNumKentta::NotOper() { MuutaRivit(this, true); }
void TMultiNumKentta::MakeOrTulos() { MuutaRivit(this, false); }

// The number is in hour.minute form, where 1.30 means one hour and thirty minutes. A text is built
// from it only when none was given.
TNumKloKentta::TNumKloKentta(double Data, const QString& StrData) : TNumKentta(Data, StrData) {
  if (StrArvo.isEmpty()) StrArvo = MinutesToText(HourMinFloatToMinutes(Data), TimeSeparator(), true);
}
// Goes through whole minutes so that the number and the text describe the same time.
void TNumKloKentta::Let(double Data) {
  const int m = HourMinFloatToMinutes(Data);
  NumArvo = MinutesToHourMinFloat(m);
  StrArvo = MinutesToText(m, TimeSeparator(), true);
}
void TNumKloKentta::Let(const QString& Data) { Let(StrToFloatDefAny(Data, 0)); }
std::unique_ptr<TKentta> TNumKloKentta::Clone() const {
  return WithChain(std::make_unique<TNumKloKentta>(NumArvo));
}
std::unique_ptr<TKentta> TNumKloKentta::CreateSingle() const { return std::make_unique<TNumKloKentta>(); }
std::unique_ptr<TKentta> TNumKloKentta::MakeNormal() { return std::make_unique<TNumKloKentta>(NumTulos); }
// Compares times as minutes, so different spellings of one time agree; only patterns with "*" or
// "?" are matched against the text.
void TNumKloKentta::DoWildYhtaKuin(TKentta* Vasen, TKentta* Oikea) {
  const QString r = Oikea->GetPala();
  const QString lt = Vasen->GetPala();
  if (r.contains(QLatin1Char(';'))) {
    // The left minutes are worked out once before the loop, since they are the same for every
    // alternative.
    const int lmin = TimeTextToMinutes(lt, false);
    for (const QString& v : Vaihtoehdot(r)) {
      if (HasWild(v) ? WildcardMatch(lt, v) : KloMinuutit(v) == lmin) {
        SetTulos(true);
        return;
      }
    }
    SetTulos(false);
  } else if (HasWild(r)) {
    SetTulos(WildcardMatch(lt, r));
  } else {
    SetTulos(TimeTextToMinutes(lt, false) == KloMinuutit(r));
  }
}
// Adds in minutes, because hour.minute numbers do not carry at 60: 1.30 plus 0.45 is 90 + 45 = 135
// minutes, or 2.15, where plain addition would give 1.75.
void TNumKloKentta::DoPlus(TKentta* Vasen, TKentta* Oikea) {
  const int l = HourMinFloatToMinutes(Vasen->GetNumPala());
  NumTulos = MinutesToHourMinFloat(l + HourMinFloatToMinutes(Oikea->GetNumPala()));
}
void TNumKloKentta::DoMiinus(TKentta* Vasen, TKentta* Oikea) {
  const int l = HourMinFloatToMinutes(Vasen->GetNumPala());
  NumTulos = MinutesToHourMinFloat(l - HourMinFloatToMinutes(Oikea->GetNumPala()));
}
void TNumKloKentta::DoKerto(TKentta* Vasen, TKentta* Oikea) {
  const int l = HourMinFloatToMinutes(Vasen->GetNumPala());
  NumTulos = MinutesToHourMinFloat(l * HourMinFloatToMinutes(Oikea->GetNumPala()));
}
// Dividing by another time gives the ratio of the minutes, so 3.00 by 1.30 is 180 / 90 = 2.
// Dividing by a plain number gives a time rounded to the minute, so 1.30 by 2 is 45 minutes, or
// 0.45.
void TNumKloKentta::DoJako(TKentta* Vasen, TKentta* Oikea) {
  const int l = HourMinFloatToMinutes(Vasen->GetNumPala());
  const double r = Oikea->GetNumPala();
  if (r == 0)
    NumTulos = 0;
  else if (dynamic_cast<TNumKloKentta*>(Oikea))
    NumTulos = static_cast<double>(l) / HourMinFloatToMinutes(r);
  else
    NumTulos = MinutesToHourMinFloat(RoundToInt(l / r));
}

double TMultiNumKloKentta::GetNumPala() {
  const double v = StrToFloatDefAny(RawToStr(ReadRow(this)), 0);
  // Turns hour.minute into decimal hours: 1.30 becomes 1 + 0.30 / 0.6 = 1.5. Zero and negative
  // numbers are returned as stored.
  if (v > 0) return std::trunc(v) + (v - std::trunc(v)) / 0.6;
  return v;
}
std::unique_ptr<TKentta> TMultiNumKloKentta::Clone() const {
  return WithChain(std::make_unique<TMultiNumKloKentta>(RawStrArvo));
}
std::unique_ptr<TKentta> TMultiNumKloKentta::CreateSingle() const { return std::make_unique<TNumKloKentta>(); }

// ---------------------------------------------------------------------------
// Date family

namespace {

// Identity codes compare as texts, case and all.
bool SamaTeksti(TKentta* Vasen, TKentta* Oikea) {
  const QString l = Vasen->GetPala();
  return l == Oikea->GetPala();
}

// The date a text on the right stands for, by its length.
TDateTime TekstiPvm(const QString& S) {
  // Six characters are completed to an identity code first, and 7 or 11 are read as one directly.
  // The test for 11 must come before the one for 8 or more, which takes the rest as date texts.
  // Other lengths and unreadable texts give 0.
  const auto n = S.size();
  if (n == 6) {
    const QString h = CompleteHetu(S);
    return h.isEmpty() ? 0 : SafeHetuToDate(h);
  }
  if (n == 7 || n == 11) return SafeHetuToDate(S);
  if (n >= 8) return SafePvmKloToDateTime(S);
  return 0;
}

}  // namespace

// Two values of the date family compare by number. A valid date text is converted first, so its
// spelling does not matter, and anything else compares as text.
void TGenPvmKentta::DoYhtaKuin(TKentta* Vasen, TKentta* Oikea) {
  if (IsFamilyPvm(Oikea)) {
    const double l = Vasen->GetNumPala();
    SetTulos(l == Oikea->GetNumPala());
    return;
  }
  const QString r = Oikea->GetPala();
  if (IsFamilyStr(Oikea) && IsValidPvmText(r, true))
    SetTulos(Vasen->GetNumPala() == SafePvmKloToDateTime(r));
  else
    SetTulos(Vasen->GetPala() == r);
}
void TGenPvmKentta::DoEriKuin(TKentta* Vasen, TKentta* Oikea) {
  // DoYhtaKuin leaves its answer in NumTulos, and the next line negates it without reading the
  // operands again.
  DoYhtaKuin(Vasen, Oikea);
  SetTulos(NumTulos == 0);
}
// Against another date the time of day counts; against a text only whole days do, so 10:00 on a
// day is not less than that same day as text. A right side of any other family gives false but is
// still read, to keep the rows in step.
void TGenPvmKentta::DoPienKuin(TKentta* Vasen, TKentta* Oikea) {
  const double l = Vasen->GetNumPala();
  if (IsFamilyPvm(Oikea)) {
    SetTulos(l < Oikea->GetNumPala());
  } else if (IsFamilyStr(Oikea)) {
    SetTulos(std::trunc(l) < std::trunc(TekstiPvm(Oikea->GetPala())));
  } else {
    (void)Oikea->GetNumPala();
    SetTulos(false);
  }
}
void TGenPvmKentta::DoPienYhtaKuin(TKentta* Vasen, TKentta* Oikea) {
  // DoYhtaKuin uses up a row on both sides. The cursors are put back before DoPienKuin so that it
  // tests the same pair of rows and not the next one; either way one row is used up.
  const int32_t lk = Vasen->Kursori;
  const int32_t rk = Oikea->Kursori;
  DoYhtaKuin(Vasen, Oikea);
  if (NumTulos != 0) return;
  Vasen->Kursori = lk;
  Oikea->Kursori = rk;
  DoPienKuin(Vasen, Oikea);
}
// The negation of DoPienYhtaKuin, so a right side that cannot be put in order comes out as greater
// unless it is equal. DoSuurYhtaKuin works the same way from DoPienKuin.
void TGenPvmKentta::DoSuurKuin(TKentta* Vasen, TKentta* Oikea) {
  DoPienYhtaKuin(Vasen, Oikea);
  SetTulos(NumTulos == 0);
}
void TGenPvmKentta::DoSuurYhtaKuin(TKentta* Vasen, TKentta* Oikea) {
  DoPienKuin(Vasen, Oikea);
  SetTulos(NumTulos == 0);
}
// Dates are matched by their text, also without wildcards, so the alternatives must follow the
// form that GetPala writes.
void TGenPvmKentta::DoWildYhtaKuin(TKentta* Vasen, TKentta* Oikea) {
  const QString r = Oikea->GetPala();
  const QString l = Vasen->GetPala();
  const QStringList alt = r.contains(QLatin1Char(';')) ? Vaihtoehdot(r) : QStringList{r};
  for (const QString& v : alt) {
    if (WildcardMatch(l, v)) {
      SetTulos(true);
      return;
    }
  }
  SetTulos(false);
}
// Only whole days are added, while the left side keeps its time of day: 45000.25 plus 1.9 gives
// 45001.25.
void TGenPvmKentta::DoPlus(TKentta* Vasen, TKentta* Oikea) {
  const double l = Vasen->GetNumPala();
  NumTulos = l + std::trunc(Oikea->GetNumPala());
}
void TGenPvmKentta::DoMiinus(TKentta* Vasen, TKentta* Oikea) {
  const double l = Vasen->GetNumPala();
  NumTulos = l - std::trunc(Oikea->GetNumPala());
}
// The product of dates is 0, but both sides are read so that the cursors move on as in the other
// operations.
void TGenPvmKentta::DoKerto(TKentta* Vasen, TKentta* Oikea) {
  (void)Vasen->GetNumPala();
  (void)Oikea->GetNumPala();
  NumTulos = 0;
}
void TGenPvmKentta::DoJako(TKentta* Vasen, TKentta* Oikea) { DoKerto(Vasen, Oikea); }
// A date minus a number stays a date, while a date minus a date becomes a plain number of days.
// For 45000.75 minus 44990.5, DoMiinus gives 45000.75 - 44990 = 10.75, and the cut leaves 10.
std::unique_ptr<TKentta> TGenPvmKentta::Miinus(TKentta* Oikea) {
  auto r = TKentta::Miinus(Oikea);
  if (!IsFamilyPvm(Oikea)) return r;
  return std::make_unique<TNumKentta>(CheckedInt(r->NumArvo));
}
std::unique_ptr<TKentta> TGenPvmKentta::CreateSingle() const { return std::make_unique<TPvmKentta>(); }
std::unique_ptr<TKentta> TGenPvmKentta::MakeNormal() { return std::make_unique<TPvmKentta>(NumTulos); }
std::unique_ptr<TKentta> TGenPvmKentta::MakeMulti() {
  return std::make_unique<TMultiPvmKentta>(MultiBytes(MultiCount, MultiTulos));
}
QByteArray TGenPvmKentta::TulosToMulti() { return PackLen16(DateToPvmRaw(NumTulos)); }

TPvmKentta::TPvmKentta(TDateTime Data) {
  NumArvo = Data;
  RawStrArvo = DateToPvmRaw(Data);
}
// Bytes that cannot be read as a date give an empty value without the bytes. Let differs: it keeps
// them and only sets the number to 0.
std::unique_ptr<TPvmKentta> TPvmKentta::CreateBin(const QByteArray& Data) {
  auto r = std::make_unique<TPvmKentta>();
  try {
    r->NumArvo = PvmRawToDate(Data, false);
    r->RawStrArvo = Data;
  } catch (const Exception&) {
    r->NumArvo = 0;
    r->RawStrArvo.clear();
  }
  return r;
}
// An invalid text gives a default value, not an error, so a caller that must tell the two apart
// has to check the text first.
std::unique_ptr<TPvmKentta> TPvmKentta::CreateText(const QString& Data) {
  auto r = std::make_unique<TPvmKentta>();
  if (IsValidPvmText(Data, true)) {
    r->NumArvo = SafePvmKloToDateTime(Data);
    r->RawStrArvo = DateToPvmRaw(r->NumArvo);
  }
  return r;
}
// The stored bytes come first and the number is the fallback, while GetNumPala goes the other way
// round. A number that is not positive means no date and gives an empty text.
QString TPvmKentta::GetPala() {
  if (!RawStrArvo.isEmpty()) return PvmRawToText(RawStrArvo);
  if (NumArvo > 0) return DateToPvmText(NumArvo);
  return {};
}
QByteArray TPvmKentta::GetRawPala() {
  if (!RawStrArvo.isEmpty()) return RawStrArvo;
  if (NumArvo > 0) return DateToPvmRaw(NumArvo);
  return {};
}
double TPvmKentta::GetNumPala() {
  if (NumArvo > 0) return NumArvo;
  if (!RawStrArvo.isEmpty()) return SafePvmRawToDate(RawStrArvo);
  return 0;
}
void TPvmKentta::Let(const QByteArray& Data) {
  RawStrArvo = Data;
  NumArvo = SafePvmRawToDate(Data);
}
void TPvmKentta::Let(TDateTime Data) {
  NumArvo = Data;
  RawStrArvo = DateToPvmRaw(Data);
}
std::unique_ptr<TKentta> TPvmKentta::Clone() const {
  auto r = std::make_unique<TPvmKentta>();
  // The fields are copied one by one, because the constructor that takes a date would rebuild the
  // bytes from the number and lose bytes kept without a valid date.
  r->NumArvo = NumArvo;
  r->RawStrArvo = RawStrArvo;
  CloneChainTo(r.get());
  return r;
}
QByteArray TPvmKentta::SingleArvoToMultiData() { return MultiBytes(1, PackLen16(DateToPvmRaw(NumArvo))); }

TMultiPvmKentta::TMultiPvmKentta(const QByteArray& Data) { SetMultiData(this, Data); }
QString TMultiPvmKentta::GetPala() { return PvmRawToText(ReadRow(this)); }
QByteArray TMultiPvmKentta::GetRawPala() { return ReadRow(this); }
double TMultiPvmKentta::GetNumPala() { return SafePvmRawToDate(ReadRow(this)); }
void TMultiPvmKentta::Let(const QByteArray& Data) { SetMultiData(this, Data); }
std::unique_ptr<TKentta> TMultiPvmKentta::Clone() const {
  return WithChain(std::make_unique<TMultiPvmKentta>(RawStrArvo));
}

TSotuKentta::TSotuKentta(const QByteArray& Data) { Let(Data); }
QString TSotuKentta::GetPala() { return HetuRawToText(RawStrArvo); }
// The code stays in RawStrArvo and the date read from it goes to NumArvo. Empty or unreadable
// codes get date 0.
void TSotuKentta::Let(const QByteArray& Data) {
  RawStrArvo = Data;
  NumArvo = Data.isEmpty() ? 0 : SafeHetuToDate(HetuRawToText(Data));
}
std::unique_ptr<TKentta> TSotuKentta::Clone() const {
  return WithChain(std::make_unique<TSotuKentta>(RawStrArvo));
}
std::unique_ptr<TKentta> TSotuKentta::CreateSingle() const { return std::make_unique<TSotuKentta>(); }
QByteArray TSotuKentta::SingleArvoToMultiData() { return MultiBytes(1, PackLen16(RawStrArvo)); }
// The text decides here, since two different codes can carry the same date and would be equal by
// number.
void TSotuKentta::DoYhtaKuin(TKentta* Vasen, TKentta* Oikea) { SetTulos(SamaTeksti(Vasen, Oikea)); }
void TSotuKentta::DoEriKuin(TKentta* Vasen, TKentta* Oikea) { SetTulos(!SamaTeksti(Vasen, Oikea)); }

QString TMultiSotuKentta::GetPala() { return HetuRawToText(ReadRow(this)); }
double TMultiSotuKentta::GetNumPala() {
  const QByteArray r = ReadRow(this);
  return r.isEmpty() ? 0 : SafeHetuToDate(HetuRawToText(r));
}
std::unique_ptr<TKentta> TMultiSotuKentta::Clone() const {
  return WithChain(std::make_unique<TMultiSotuKentta>(RawStrArvo));
}
std::unique_ptr<TKentta> TMultiSotuKentta::CreateSingle() const { return std::make_unique<TSotuKentta>(); }
void TMultiSotuKentta::DoYhtaKuin(TKentta* Vasen, TKentta* Oikea) { SetTulos(SamaTeksti(Vasen, Oikea)); }
void TMultiSotuKentta::DoEriKuin(TKentta* Vasen, TKentta* Oikea) { SetTulos(!SamaTeksti(Vasen, Oikea)); }

// ---------------------------------------------------------------------------
// Fraction family

namespace {

// The switches below handle the last entry of each list, mvSuurYhta and mlJako, in their default
// branch, so a new entry needs a case of its own.
enum { mvYhta, mvEri, mvPien, mvSuur, mvPienYhta, mvSuurYhta };
enum { mlPlus, mlMiinus, mlKerto, mlJako };

// Four bytes are two signed 16-bit terms; a negative fraction may also come
// in the stored form of a whole 32-bit word, which shows as a negative
// denominator term. Both forms agree on non-negative fractions.
TMurtoLuku LueMurto(const QByteArray& Raw) {
  // A zero denominator reads as the zero fraction. Data that is not four bytes long goes to
  // MurtoFromRaw, and a failure there also gives zero.
  try {
    if (Raw.size() == 4) {
      const int32_t n = RawPosToSmallInt(Raw, 1);
      const int32_t d = RawPosToSmallInt(Raw, 3);
      if (d > 0) return MakeMurto(n, d, false);
      if (d == 0) return MurtoZero();
    }
    return MurtoFromRaw(Raw);
  } catch (const Exception&) {
    return MurtoZero();
  }
}

QByteArray Murto16(int64_t N, int64_t D) {
  // A term that does not fit in 16 bits is written as 0 and not cut to its low bits, so 40000/3
  // becomes 0/3.
  auto term = [](int64_t v) { return SmallIntToRaw(v < -32768 || v > 32767 ? 0 : static_cast<int32_t>(v)); };
  return term(N) + term(D);
}

}  // namespace

// The left side is read from this object, which the framework passes as Vasen too, so the
// operators above the switch need only the right operand.
void TGenMurtoKentta::MurtoVertaa(TKentta* Oikea, int Tapa) {
  const TMurtoLuku l = LueMurto(GetRawPala());
  // The right side arrives as a number whatever its family, so a fraction can be compared with
  // plain numbers and texts as well.
  const TMurtoLuku r = SafeFloatToMurto(Oikea->GetNumPala());
  bool t = false;
  switch (Tapa) {
    case mvYhta: t = MurtoEquals(l, r); break;
    case mvEri: t = !MurtoEquals(l, r); break;
    case mvPien: t = MurtoLess(l, r); break;
    case mvSuur: t = MurtoGreater(l, r); break;
    case mvPienYhta: t = MurtoLessOrEqual(l, r); break;
    default: t = MurtoGreaterOrEqual(l, r); break;
  }
  SetTulos(t);
}

void TGenMurtoKentta::DoYhtaKuin(TKentta*, TKentta* Oikea) { MurtoVertaa(Oikea, mvYhta); }
void TGenMurtoKentta::DoEriKuin(TKentta*, TKentta* Oikea) { MurtoVertaa(Oikea, mvEri); }
void TGenMurtoKentta::DoPienKuin(TKentta*, TKentta* Oikea) { MurtoVertaa(Oikea, mvPien); }
void TGenMurtoKentta::DoSuurKuin(TKentta*, TKentta* Oikea) { MurtoVertaa(Oikea, mvSuur); }
void TGenMurtoKentta::DoPienYhtaKuin(TKentta*, TKentta* Oikea) { MurtoVertaa(Oikea, mvPienYhta); }
void TGenMurtoKentta::DoSuurYhtaKuin(TKentta*, TKentta* Oikea) { MurtoVertaa(Oikea, mvSuurYhta); }

void TGenMurtoKentta::DoWildYhtaKuin(TKentta* Vasen, TKentta* Oikea) {
  const QString r = Oikea->GetPala();
  if (r.contains(QLatin1Char(';'))) {
    const double lnum = Vasen->GetNumPala();
    SetTulos(JokinVaihtoehto(r, MurtoToStr(SafeFloatToMurto(lnum)), lnum));
  } else if (HasWild(r)) {
    SetTulos(WildcardMatch(Vasen->GetPala(), r));
  } else {
    SetTulos(Vasen->GetNumPala() == StrToFloatDefAny(r, 0));
  }
}

// Calculates with exact fractions and leaves the numerator in NumTulos and the denominator in
// NimittajaTulos. A denominator outside 32 bits throws ERangeError.
void TGenMurtoKentta::MurtoLaske(TKentta* Oikea, int Tapa) {
  const TMurtoLuku l = LueMurto(GetRawPala());
  const TMurtoLuku r = SafeFloatToMurto(Oikea->GetNumPala());
  TMurtoLuku t = MurtoZero();
  switch (Tapa) {
    case mlPlus: t = MurtoAdd(l, r); break;
    case mlMiinus: t = MurtoSub(l, r); break;
    case mlKerto: t = MurtoMul(l, r); break;
    default: t = MurtoDiv(l, r); break;
  }
  int64_t n = 0, d = 1;
  MurtoParts(t, n, d);
  NumTulos = static_cast<double>(n);
  NimittajaTulos = CheckedInt(static_cast<double>(d));
}

void TGenMurtoKentta::DoPlus(TKentta*, TKentta* Oikea) { MurtoLaske(Oikea, mlPlus); }
void TGenMurtoKentta::DoMiinus(TKentta*, TKentta* Oikea) { MurtoLaske(Oikea, mlMiinus); }
void TGenMurtoKentta::DoKerto(TKentta*, TKentta* Oikea) { MurtoLaske(Oikea, mlKerto); }
void TGenMurtoKentta::DoJako(TKentta*, TKentta* Oikea) { MurtoLaske(Oikea, mlJako); }

// Reduces the result in place. A zero numerator or denominator becomes 0/1, which also keeps the
// divisions below away from zero.
void TGenMurtoKentta::Supista() {
  if (NumTulos == 0 || NimittajaTulos == 0) {
    NumTulos = 0;
    NimittajaTulos = 1;
    return;
  }
  int64_t n = static_cast<int64_t>(NumTulos);
  int64_t d = NimittajaTulos;
  // Euclid's algorithm on absolute values, larger first. For 6/-8 the pairs are (8, 6), (6, 2) and
  // (2, 0), so a ends as 2 and the fraction becomes 3/-4.
  int64_t a = std::max(std::llabs(n), std::llabs(d));
  int64_t b = std::min(std::llabs(n), std::llabs(d));
  while (b != 0) {
    const int64_t m = a % b;
    a = b;
    b = m;
  }
  n /= a;
  d /= a;
  // The sign is moved to the numerator, so 3/-4 ends as -3/4 and the denominator is always
  // positive.
  if (d < 0) {
    n = -n;
    d = -d;
  }
  NumTulos = static_cast<double>(n);
  NimittajaTulos = static_cast<int32_t>(d);
}

std::unique_ptr<TKentta> TGenMurtoKentta::CreateSingle() const { return std::make_unique<TSingleMurtoKentta>(); }
std::unique_ptr<TKentta> TGenMurtoKentta::MakeNormal() {
  // The reduction must come before the range check, because a large numerator may fit once it is
  // reduced.
  Supista();
  return std::make_unique<TSingleMurtoKentta>(CheckedInt(NumTulos), NimittajaTulos);
}
std::unique_ptr<TKentta> TGenMurtoKentta::MakeMulti() {
  return std::make_unique<TMultiMurtoKentta>(MultiBytes(MultiCount, MultiTulos));
}
QByteArray TGenMurtoKentta::TulosToMulti() {
  Supista();
  return PackLen16(Murto16(static_cast<int64_t>(NumTulos), NimittajaTulos));
}

TSingleMurtoKentta::TSingleMurtoKentta() {
  NumArvo = 0;
  NimittajaArvo = 1;
  RawStrArvo = MurtoToRaw(MurtoZero());
}
// The terms are kept as given, without reduction. If MakeMurto or MurtoToRaw rejects them, the
// bytes are written as two 16-bit terms instead.
TSingleMurtoKentta::TSingleMurtoKentta(int32_t Os, int32_t Nim) {
  NumArvo = Os;
  NimittajaArvo = Nim;
  try {
    RawStrArvo = MurtoToRaw(MakeMurto(Os, Nim, false));
  } catch (const Exception&) {
    RawStrArvo = Murto16(Os, Nim);
  }
}
std::unique_ptr<TSingleMurtoKentta> TSingleMurtoKentta::CreateBin(const QByteArray& Data) {
  auto r = std::make_unique<TSingleMurtoKentta>();
  if (Data.size() == 4) {
    int64_t n = RawPosToSmallInt(Data, 1);
    int64_t d = RawPosToSmallInt(Data, 3);
    // A negative denominator term marks the whole-word form, so the terms are decoded again
    // through LueMurto. Data of any other length leaves the value at 0/1.
    if (d < 0) MurtoParts(LueMurto(Data), n, d);
    r->NumArvo = static_cast<double>(n);
    r->NimittajaArvo = static_cast<int32_t>(d);
    r->RawStrArvo = Data;
  }
  return r;
}
std::unique_ptr<TSingleMurtoKentta> TSingleMurtoKentta::CreateText(const QString& Data) {
  const TMurtoLuku m = StrToMurto(Data);
  int64_t n = 0, d = 1;
  MurtoParts(m, n, d);
  auto r = std::make_unique<TSingleMurtoKentta>();
  r->NumArvo = static_cast<double>(n);
  r->NimittajaArvo = static_cast<int32_t>(d);
  r->RawStrArvo = MurtoToRaw(m);
  return r;
}
QString TSingleMurtoKentta::GetPala() {
  const int64_t n = static_cast<int64_t>(NumArvo);
  const int64_t d = NimittajaArvo;
  if (d == 0) return QStringLiteral("0");
  if (d == 1) return QString::number(n);
  // Splits into whole and remainder, both with the sign of the numerator in C++. 7/3 gives "2 1/3"
  // and -7/3 gives "-2 1/3", since the remainder is written without its sign; -1/3 has no whole
  // part and stays "-1/3".
  const int64_t w = n / d;
  const int64_t r = n % d;
  if (w == 0) return QString::number(n) + QLatin1Char('/') + QString::number(d);
  QString s = QString::number(w);
  if (r != 0) s += QLatin1Char(' ') + QString::number(std::llabs(r)) + QLatin1Char('/') + QString::number(std::llabs(d));
  return s;
}
double TSingleMurtoKentta::GetNumPala() { return NimittajaArvo == 0 ? 0 : NumArvo / NimittajaArvo; }
// Zero is shown as an empty text here, while GetPala still gives "0".
QString TSingleMurtoKentta::Str() {
  const QString s = GetPala();
  return s == QLatin1String("0") ? QString() : s;
}
QByteArray TSingleMurtoKentta::Bin() const { return Murto16(static_cast<int64_t>(std::trunc(NumArvo)), NimittajaArvo); }
// Keeps the bytes exactly as they came and decodes the terms from them, so GetPala and the
// calculations see the same fraction.
void TSingleMurtoKentta::Let(const QByteArray& Data) {
  RawStrArvo = Data;
  int64_t n = 0, d = 1;
  MurtoParts(LueMurto(Data), n, d);
  NumArvo = static_cast<double>(n);
  NimittajaArvo = static_cast<int32_t>(d);
}
std::unique_ptr<TKentta> TSingleMurtoKentta::Clone() const {
  auto r = std::make_unique<TSingleMurtoKentta>(static_cast<int32_t>(NumArvo), NimittajaArvo);
  // Copies the stored bytes over those the constructor made, which may be in the other form.
  r->RawStrArvo = RawStrArvo;
  CloneChainTo(r.get());
  return r;
}
QByteArray TSingleMurtoKentta::SingleArvoToMultiData() {
  return MultiBytes(1, PackLen16(Murto16(static_cast<int64_t>(NumArvo), NimittajaArvo)));
}

TMultiMurtoKentta::TMultiMurtoKentta(const QByteArray& Data) { SetMultiData(this, Data); }
QString TMultiMurtoKentta::GetPala() { return MurtoToStr(LueMurto(ReadRow(this))); }
QByteArray TMultiMurtoKentta::GetRawPala() { return ReadRow(this); }
double TMultiMurtoKentta::GetNumPala() { return MurtoToFloat(LueMurto(ReadRow(this))); }
void TMultiMurtoKentta::Let(const QByteArray& Data) { SetMultiData(this, Data); }
std::unique_ptr<TKentta> TMultiMurtoKentta::Clone() const {
  return WithChain(std::make_unique<TMultiMurtoKentta>(RawStrArvo));
}
// Adds the rows as fractions and not as floating numbers, so three rows of 1/3 give exactly 1. No
// rows give zero.
std::unique_ptr<TKentta> TMultiMurtoKentta::MoniRiviSumma() {
  Rewind();
  TMurtoLuku s = MurtoZero();
  for (int i = 0; i < RiviLkm; ++i) s = MurtoAdd(s, LueMurto(ReadRow(this)));
  auto r = std::make_unique<TSingleMurtoKentta>();
  r->Let(MurtoToRaw(s));
  return r;
}

// ---------------------------------------------------------------------------

std::unique_ptr<TKentta> KenttaChainFromRaw(const QByteArray& Data, bool LongFormat) {
  // The head owns the chain, and last only points at its end for linking. Data without a usable
  // value returns a null pointer, which callers must expect.
  std::unique_ptr<TKentta> head;
  TKentta* last = nullptr;
  int pos = 1;
  const int otsake = LongFormat ? 5 : 3;
  // pos counts from 1, and a new round needs a complete header. Short data of 6 bytes with length
  // 3 reads the header at 1 to 3 and the data at 4 to 6; pos is then 7 and the loop ends.
  while (pos + otsake - 1 <= Data.size()) {
    const uint8_t koodi = static_cast<uint8_t>(Data.at(pos - 1));
    const int64_t len = LongFormat ? RawPosToInt(Data, pos + 1) : RawPosToSmallInt(Data, pos + 1);
    pos += otsake;
    // A negative length leaves no way to find the next value, so the walk stops and the values
    // read so far are returned.
    if (len < 0) break;
    // A length past the end takes what is left (and ends the walk).
    const qsizetype n = std::min<qsizetype>(static_cast<qsizetype>(len), Data.size() - (pos - 1));
    const QByteArray d = Data.mid(pos - 1, n);
    pos += static_cast<int>(n);
    std::unique_ptr<TKentta> k;
    switch (koodi) {
      case ktStr: k = std::make_unique<TStrKentta>(RawToStr(d)); break;
      // Takes both the number and its text, so the spelling in the data is kept.
      case ktNum: k = std::make_unique<TNumKentta>(RawStrToFloatDef(d, 0), RawToStr(d)); break;
      case ktSotu: k = std::make_unique<TSotuKentta>(d); break;
      case ktPvm: k = TPvmKentta::CreateBin(d); break;
      case ktMurto: k = TSingleMurtoKentta::CreateBin(d); break;
      case ktMultiStr: k = std::make_unique<TMultiStrKentta>(d); break;
      case ktMultiNum: k = std::make_unique<TMultiNumKentta>(d); break;
      case ktMultiSotu: k = std::make_unique<TMultiSotuKentta>(d); break;
      case ktMultiPvm: k = std::make_unique<TMultiPvmKentta>(d); break;
      case ktMultiMurto: k = std::make_unique<TMultiMurtoKentta>(d); break;
      case ktKlo:
        // The data is a time text, while the class wants an hour.minute number, so it is converted
        // by way of minutes.
        k = std::make_unique<TNumKloKentta>(MinutesToHourMinFloat(TimeTextToMinutes(RawToStr(d), false)));
        break;
      case ktMultiKlo: k = std::make_unique<TMultiNumKloKentta>(d); break;
      // An unknown type code is skipped with its data, since pos has already moved past it; the
      // values after it still join the chain.
      default: continue;
    }
    // The address is taken before ownership moves to the chain, because k is empty afterwards.
    TKentta* p = k.get();
    if (!head)
      head = std::move(k);
    else
      last->SetNextString(k.release());
    last = p;
  }
  return head;
}
