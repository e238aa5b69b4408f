/*
 * Adds up values by name for reports and prints the result as a table. A calculator owns one list
 * of row names and a set of columns, and each column keeps a sum and a divisor per row at the same
 * index as the name, so whatever adds, sorts or clears rows has to keep them in step. Adding turns
 * an object into one or more names, finds or creates their rows and accumulates there; the column
 * types differ in how they choose the names and divide the sum. The printer then reads the
 * calculator into grid cells and lets go of it, so it has to be given one again before the next
 * table.
 */
#include "vakri/reports/VakriPrintSummat.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/StrUtils.h"
#include "print/TulostusGrid.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"

namespace {

// TTALajiSummaColumn::Add leaves a chain out when its TALaji() returns this marker.
const QString TaLajiTyhja = QStringLiteral("#TALAJI_EMPTY#");

TVakriLaskuTunnisteet KokoTunnisteet() { return TVakriLaskuTunnisteet{all}; }

// A whole identifier ends in the (no-break space) separators of its empty
// parts; the label leaves them out.
QString IlmanOhjausmerkkeja(const QString& s) { return s.trimmed(); }

// The name as a case-insensitive comparison sees it: each character folded
// on its own, as QString folds them when it compares.
QString SummaRivinTaitos(const QString& Nimi) {
  QString t;
  t.reserve(Nimi.size());
  // Walks whole code points, so a character stored as a surrogate pair is folded as one and
  // written back as a pair. Names differing only in case, such as "Ä1" and "ä1", get the same key.
  for (char32_t c : QStringView(Nimi).toUcs4()) {
    const char32_t f = QChar::toCaseFolded(c);
    if (QChar::requiresSurrogates(f)) {
      t += QChar(QChar::highSurrogate(f));
      t += QChar(QChar::lowSurrogate(f));
    } else {
      t += QChar(static_cast<char16_t>(f));
    }
  }
  return t;
}

}  // namespace

// ---------------------------------------------------------------------------
// Columns

void TCustomSummaColumn::Clear() {
  // Only the values go. The vectors stay empty until VarmistaRivi grows them again, and Summa
  // gives 0 for the rows meanwhile.
  FSummat.clear();
  FJakajat.clear();
}

// Asked anew through the calculator's callback at each call, so the answer follows the object
// being printed. Null without a calculator or a callback.
TVakriBaseClass* TCustomSummaColumn::Tulostettava() const {
  if (!FLaskija || !FLaskija->OnGetTulostettava) return nullptr;
  return FLaskija->OnGetTulostettava(FLaskija);
}

// Grows both vectors together and never shrinks them: index 4 on a column of two rows makes five,
// the new ones 0. A negative index is ignored.
void TCustomSummaColumn::VarmistaRivi(int Index) {
  if (Index < 0) return;
  if (static_cast<int>(FSummat.size()) <= Index) FSummat.resize(static_cast<size_t>(Index) + 1, 0.0);
  if (static_cast<int>(FJakajat.size()) <= Index) FJakajat.resize(static_cast<size_t>(Index) + 1, 0.0);
}

int TCustomSummaColumn::RivinIndeksi(const QString& Nimi) { return FLaskija ? FLaskija->RivinIndeksi(Nimi) : -1; }

// The row is created even when Summa is 0, so the name still shows in the table. The check for a
// calculator comes first because without one the index would be -1.
void TCustomSummaColumn::LisaaSumma(const QString& Nimi, double Summa) {
  if (!FLaskija) return;
  const int i = RivinIndeksi(Nimi);
  VarmistaRivi(i);
  FSummat[static_cast<size_t>(i)] += Summa;
}

// Stores the value times its weight and the weight apart: 8 with weight 2 and then 5 with weight 1
// leave 21 and 3, which TKeskiarvoSummaColumn::Summa turns into 7.
void TCustomSummaColumn::LisaaPainotettu(const QString& Nimi, double Summa, double Jakaja) {
  if (!FLaskija) return;
  const int i = RivinIndeksi(Nimi);
  VarmistaRivi(i);
  FSummat[static_cast<size_t>(i)] += Summa * Jakaja;
  FJakajat[static_cast<size_t>(i)] += Jakaja;
}

// An empty name is summed only when the calculator counts empties. The name is returned either
// way, so the result does not tell whether anything was added.
QString TCustomSummaColumn::LisaaNimelle(const QString& Nimi, double Summa) {
  if (!Nimi.isEmpty() || (FLaskija && FLaskija->HuomioiTyhjat())) LisaaSumma(Nimi, Summa);
  return Nimi;
}

// The caption arguments for a chain must stay the same as in TCustomSummaLaskija::AddOlio, or a
// row made there would not receive the sums added here.
QString TCustomSummaColumn::Add(TObject* Olio, double Summa) {
  QString nimi;
  if (auto* k = dynamic_cast<TPalkkiKetju*>(Olio))
    nimi = k->Caption(true, true, false);
  else if (auto* o = dynamic_cast<TVakriBaseClass*>(Olio))
    nimi = o->Caption();
  return LisaaNimelle(nimi, Summa);
}

QString TCustomSummaColumn::Add(const QString& Nimi, double Summa) { return LisaaNimelle(Nimi, Summa); }

QString TCustomSummaColumn::AddMurto(TObject* Olio, TMurtoLuku Summa) { return Add(Olio, MurtoToFloat(Summa)); }

QString TCustomSummaColumn::AddMurto(const QString& Nimi, TMurtoLuku Summa) { return Add(Nimi, MurtoToFloat(Summa)); }

double TCustomSummaColumn::Summa(int Index) const {
  if (Index < 0 || Index >= static_cast<int>(FSummat.size())) return 0;
  return FSummat[static_cast<size_t>(Index)];
}

// Looks the row up without creating it, so asking for an unknown name gives 0 and leaves the table
// unchanged.
double TCustomSummaColumn::Summa(const QString& Nimi) const {
  const int i = FLaskija ? FLaskija->HaeRivi(Nimi) : -1;
  return i < 0 ? 0 : Summa(i);
}

double TCustomSummaColumn::Yhteensa() const {
  double s = 0;
  for (int i = 0; i < Count(); ++i) s += Summa(i);
  return s;
}

// A chain adds the whole Summa to each of its types, not a share: with types A and B a sum of 2
// puts 2 on both rows and returns "A/B", so the column total grows by 4.
QString TCustomTyyppiSummaColumn::Add(TObject* Olio, double Summa) {
  if (auto* k = dynamic_cast<TPalkkiKetju*>(Olio)) {
    std::unique_ptr<TSafeTList> tyypit = k->TyypitLista(FTyyppi, true);
    QStringList nimet;
    for (int i = 0; tyypit && i < tyypit->Count(); ++i) {
      const QString n = static_cast<TVakriBaseClass*>(tyypit->Items(i))->Caption();
      LisaaSumma(n, Summa);
      nimet << n;
    }
    if (nimet.isEmpty() && FLaskija && FLaskija->HuomioiTyhjat()) LisaaSumma(QString(), Summa);
    return nimet.join(QLatin1Char('/'));
  }
  // A single bar has one type at most, chosen by FTyyppi; without one it falls under the empty
  // name. Objects that are neither chain nor bar add nothing.
  if (auto* p = dynamic_cast<TPalkki*>(Olio)) {
    TVakriBaseClass* t = FTyyppi == ktSijoitustyyppi ? static_cast<TVakriBaseClass*>(p->SijoitusTyyppi(nullptr, false))
                                                     : static_cast<TVakriBaseClass*>(p->KurssiTyyppi(nullptr, false));
    return LisaaNimelle(t ? t->Caption() : QString(), Summa);
  }
  return QString();
}

// Divides Summa between the identifiers of a chain or a bar in proportion to their shares. A group
// is represented by its first bar, and one without bars adds nothing.
QString TLaskuTunnisteSummaColumn::Add(TObject* Olio, double Summa) {
  const TVakriLaskuTunnisteet osat = KokoTunnisteet();
  std::unique_ptr<TSafeStringList> tunnisteet;
  std::function<double(const QString&)> osuus;
  TPalkki* palkki = nullptr;
  TVakriBaseClass* res = nullptr;
  if (auto* k = dynamic_cast<TPalkkiKetju*>(Olio)) {
    tunnisteet = k->Laskutunnisteet(osat, true);
    // The lambda holds osat by reference and k as a plain pointer, so it must not outlive this
    // call.
    osuus = [k, &osat](const QString& t) { return k->LaskutunnisteProsentti(osat, t); };
  } else {
    if (auto* p = dynamic_cast<TPalkki*>(Olio))
      palkki = p;
    else if (auto* r = dynamic_cast<TRyhma*>(Olio); r && r->Palkit()->Count() > 0)
      palkki = static_cast<TPalkki*>(r->Palkit()->Items(0));
    if (!palkki) return QString();
    // When the report is printing a resource, both the identifiers and the shares are asked for
    // that resource; otherwise res stays null.
    if (TVakriBaseClass* t = Tulostettava(); t && dynamic_cast<TResurssi*>(t)) res = t;
    tunnisteet = palkki->Laskutunnisteet(osat, res, true);
    osuus = [palkki, res, &osat](const QString& t) { return palkki->LaskutunnisteProsentti(osat, t, res, true); };
  }
  const int n = tunnisteet ? tunnisteet->Count() : 0;
  if (n == 0) {
    if (FLaskija && FLaskija->HuomioiTyhjat()) LisaaSumma(QString(), Summa);
    return QString();
  }
  // A lone identifier takes the whole sum without its share being asked.
  if (n == 1) {
    LisaaSumma(tunnisteet->Strings(0), Summa);
    return tunnisteet->Strings(0);
  }
  QStringList nimet;
  for (int i = 0; i < n; ++i) {
    const QString t = tunnisteet->Strings(i);
    const double o = osuus(t);
    // With a sum of 3 and a share of 0.25 the row gets 0.75 and the label ends in "(25%)". The row
    // goes under the whole identifier; only the label is trimmed.
    LisaaSumma(t, Summa * o);
    if (o < 1)
      nimet << QStringLiteral("%1 (%2%3)").arg(IlmanOhjausmerkkeja(t)).arg(static_cast<int>(std::nearbyint(o * 100))).arg(QLatin1Char('%'));
    else
      nimet << t;
  }
  return nimet.join(QStringLiteral("\r\n"));
}

// Anything that is not a TVakriBaseClass goes on with an empty name, which counts only when the
// calculator counts empties.
QString TKeskiarvoSummaColumn::Add(TObject* Olio, double Summa, double Jakaja) {
  auto* o = dynamic_cast<TVakriBaseClass*>(Olio);
  return Add(o ? o->Caption() : QString(), Summa, Jakaja);
}

QString TKeskiarvoSummaColumn::Add(const QString& Nimi, double Summa, double Jakaja) {
  if (!Nimi.isEmpty() || (FLaskija && FLaskija->HuomioiTyhjat())) LisaaPainotettu(Nimi, Summa, Jakaja);
  return Nimi;
}

// Sum of weighted values divided by the sum of weights. A row whose weights total 0 returns its
// plain sum, which avoids the division and keeps values that came through LisaaSumma without a
// weight.
double TKeskiarvoSummaColumn::Summa(int Index) const {
  if (Index < 0 || Index >= static_cast<int>(FSummat.size())) return 0;
  const double j = Index < static_cast<int>(FJakajat.size()) ? FJakajat[static_cast<size_t>(Index)] : 0;
  return j > 0 ? FSummat[static_cast<size_t>(Index)] / j : FSummat[static_cast<size_t>(Index)];
}

// Divides the base class total by the number of rows; with no rows it returns 0 instead of
// dividing by zero.
double TKeskiarvoSummaColumn::Yhteensa() const {
  if (Count() == 0) return 0;
  return TCustomSummaColumn::Yhteensa() / Count();
}

// A TTALaji given directly is summed under its own name with no further conditions, whereas a
// chain must count towards LasketaanLaajuuksiin() and pass the checks below.
QString TTALajiSummaColumn::Add(TObject* Olio, double Summa) {
  if (auto* t = dynamic_cast<TTALaji*>(Olio)) {
    LisaaSumma(t->Nimi(), Summa);
    return t->Nimi();
  }
  auto* k = dynamic_cast<TPalkkiKetju*>(Olio);
  if (!k || !k->LasketaanLaajuuksiin()) return QString();
  const QString nimi = k->TALaji();
  if (nimi == TaLajiTyhja) return QString();
  // Three outcomes: with no object being printed the sum is added; for one that is not a teacher
  // the name is returned but nothing is summed; for a teacher it is added only if FindTALaji knows
  // the name.
  if (TVakriBaseClass* o = Tulostettava()) {
    auto* ope = dynamic_cast<TOpettaja*>(o);
    if (!ope) return nimi;
    if (!ope->FindTALaji(nimi)) return QString();
  }
  LisaaSumma(nimi, Summa);
  return nimi;
}

// Sums only kinds for which IsTavoiteTunteja() holds, yet returns the name of the others too. A
// chain also needs a teacher being printed, since the kind is looked up from that teacher.
QString TTALajiYliTunnitSummaColumn::Add(TObject* Olio, double Summa) {
  if (auto* t = dynamic_cast<TTALaji*>(Olio)) {
    if (t->IsTavoiteTunteja()) LisaaSumma(t->Nimi(), Summa);
    return t->Nimi();
  }
  auto* k = dynamic_cast<TPalkkiKetju*>(Olio);
  auto* ope = dynamic_cast<TOpettaja*>(Tulostettava());
  if (!k || !ope) return QString();
  const QString nimi = k->TALaji();
  TTALaji* laji = ope->FindTALaji(nimi);
  if (!laji) return QString();
  if (laji->IsTavoiteTunteja()) LisaaSumma(nimi, Summa);
  return nimi;
}

// ---------------------------------------------------------------------------
// Calculators

TCustomSummaLaskija::TCustomSummaLaskija() : FNames(std::make_unique<TSafeStringList>()) {}

TCustomSummaLaskija::~TCustomSummaLaskija() { Clear(); }

// No-break spaces compare as ordinary ones here, which affects sorting only: HaeRivi does not do
// this, so names differing just in such a space remain separate rows.
int TCustomSummaLaskija::VertaaNimia(const QString& A, const QString& B) const {
  QString a = A, b = B;
  a.replace(QChar(0x00A0), QLatin1Char(' '));
  b.replace(QChar(0x00A0), QLatin1Char(' '));
  return CompareTextFi(a, b);
}

// Takes ownership of Col and sizes it to the rows already there, so a column added late starts
// with zeros on them.
TCustomSummaColumn* TCustomSummaLaskija::CreateColumn(TCustomSummaColumn* Col, const QString& Caption,
                                                      const QString& Tunniste, int Index) {
  Col->SetCaption(Caption);
  Col->SetTunniste(Tunniste);
  Col->FLaskija = this;
  Col->FSummat.assign(static_cast<size_t>(FNames->Count()), 0.0);
  Col->FJakajat.assign(static_cast<size_t>(FNames->Count()), 0.0);
  std::unique_ptr<TCustomSummaColumn> p(Col);
  // An index outside the existing columns means the end. Inserting in the middle moves later
  // columns but not the positions stored by CreateProcentColumn, so insert before calling that.
  if (Index < 0 || Index >= ColumnCount())
    FColumns.push_back(std::move(p));
  else
    FColumns.insert(FColumns.begin() + Index, std::move(p));
  return Col;
}

TCustomSummaColumn* TCustomSummaLaskija::CreateColumn(TCustomSummaColumn* Col, const QString& Caption, int Index) {
  return CreateColumn(Col, Caption, QString(), Index);
}

void TCustomSummaLaskija::CreateProcentColumn(int JaettavaCol, int JakajaCol) {
  FTulostaProsentit = true;
  FProsentitJaettavaColumn = JaettavaCol;
  FProsentitJakajaColumn = JakajaCol;
  // Counted from the name column as 0: with two value columns the percentages get position 3,
  // right after them. Value columns created later are printed to the right of it.
  FProsentitColumn = ColumnCount() + 1;
}

// Moves the stored position left by the hidden value columns before it. Column i stands at
// position i + 1, hence the bound: stored position 4 with the second of three columns hidden gives
// 3.
int TCustomSummaLaskija::ProsentitColumn() const {
  if (FProsentitColumn < 0) return -1;
  int piilossa = 0;
  for (int i = 0; i <= FProsentitColumn - 2 && i < ColumnCount(); ++i)
    if (!FColumns[static_cast<size_t>(i)]->Visible()) ++piilossa;
  return FProsentitColumn - piilossa;
}

TCustomSummaColumn* TCustomSummaLaskija::GetColumn(int Index) const {
  if (Index < 0 || Index >= ColumnCount()) return nullptr;
  return FColumns[static_cast<size_t>(Index)].get();
}

TCustomSummaColumn* TCustomSummaLaskija::ColumnByCaption(const QString& Caption) const {
  for (const auto& c : FColumns)
    if (c->Caption() == Caption) return c.get();
  return nullptr;
}

TCustomSummaColumn* TCustomSummaLaskija::ColumnByTunniste(const QString& Tunniste) const {
  for (const auto& c : FColumns)
    if (c->Tunniste() == Tunniste) return c.get();
  return nullptr;
}

int TCustomSummaLaskija::HaeRivi(const QString& Nimi) const {
  // Reports add to a row for every bar: a lookup through every row, each
  // compared by collation, grew with the rows times the bars.
  // Rows are only added at the end, so the first equal row stays the first.
  if (FViimeIndeksi >= 0 && FViimeIndeksi < FNames->Count() && Nimi == FViimeNimi &&
      FNames->Strings(FViimeIndeksi) == FViimeRivi)
    return FViimeIndeksi;
  // Indexes only the names added since the last lookup: with 10 indexed out of 12, rows 10 and 11
  // are folded now. This holds while rows are only appended; code that moves or removes them must
  // call UnohdaRivihakemisto.
  for (; FIndeksoidut < FNames->Count(); ++FIndeksoidut)
    FRivitTaitettuina[SummaRivinTaitos(FNames->Strings(FIndeksoidut))].push_back(FIndeksoidut);
  const auto it = FRivitTaitettuina.find(SummaRivinTaitos(Nimi));
  if (it == FRivitTaitettuina.end()) return -1;
  // The first row that compares equal, as a search through the list finds.
  for (int i : it->second) {
    if (i >= FNames->Count()) continue;
    const QString rivi = FNames->Strings(i);
    // The folded key only narrows the candidates; the collation comparison decides.
    if (AnsiCompareText(rivi, Nimi) != 0) continue;
    // The name asked for and the row's own text may differ in case, so both are kept and the
    // shortcut above checks both. Only hits are remembered, which means even this const lookup
    // writes to the object.
    FViimeNimi = Nimi;
    FViimeRivi = rivi;
    FViimeIndeksi = i;
    return i;
  }
  return -1;
}

// The first spelling stays as the row's label: after "Mat", adding to "MAT" lands on the same row.
// A new row is opened in all columns at once, so their indexes keep matching the names.
int TCustomSummaLaskija::RivinIndeksi(const QString& Nimi) {
  int i = HaeRivi(Nimi);
  if (i >= 0) return i;
  i = FNames->Add(Nimi);
  for (auto& c : FColumns) c->VarmistaRivi(i);
  return i;
}

// Resetting the count makes the next HaeRivi index all names again, and -1 turns off its shortcut
// for the last found row.
void TCustomSummaLaskija::UnohdaRivihakemisto() {
  FRivitTaitettuina.clear();
  FIndeksoidut = 0;
  FViimeIndeksi = -1;
}

// Opens a row without a value, so the object is listed with zeros even if nothing is ever added to
// it.
void TCustomSummaLaskija::AddOlio(TObject* Olio) {
  QString nimi;
  if (auto* k = dynamic_cast<TPalkkiKetju*>(Olio))
    nimi = k->Caption(true, true, false);
  else if (auto* o = dynamic_cast<TVakriBaseClass*>(Olio))
    nimi = o->Caption();
  if (!nimi.isEmpty() || FHuomioiTyhjat) RivinIndeksi(nimi);
}

// Hidden columns count too, so the result can exceed what the printed columns show.
double TCustomSummaLaskija::RowSumma(int Rivi) const {
  double s = 0;
  for (const auto& c : FColumns) s += c->Summa(Rivi);
  return s;
}

double TCustomSummaLaskija::ColSumma(int Sarake) const {
  const TCustomSummaColumn* c = GetColumn(Sarake);
  return c ? c->Yhteensa() : 0;
}

double TCustomSummaLaskija::YhteensaSumma() const {
  double s = 0;
  for (int i = 0; i < FNames->Count(); ++i) s += RowSumma(i);
  return s;
}

// Sorts row numbers first and then applies that order to the names and to both vectors of the
// columns. Names B, A with sums 1, 2 give the order 1, 0, and so A, B with 2, 1.
void TCustomSummaLaskija::Sort() {
  const int n = FNames->Count();
  std::vector<int> jarjestys(static_cast<size_t>(n));
  std::iota(jarjestys.begin(), jarjestys.end(), 0);
  // Stable: an equal name keeps its place after the ones already there.
  std::stable_sort(jarjestys.begin(), jarjestys.end(),
                   [this](int a, int b) { return VertaaNimia(FNames->Strings(a), FNames->Strings(b)) < 0; });
  // Gathered in a separate list first, because writing straight into FNames would overwrite names
  // still to be read by their old number.
  QStringList nimet;
  for (int i : jarjestys) nimet << FNames->Strings(i);
  for (int i = 0; i < n; ++i) FNames->SetStrings(i, nimet[i]);
  UnohdaRivihakemisto();
  for (auto& c : FColumns) {
    // Makes the column long enough for the old row numbers read below. With no rows the index is
    // -1, which is ignored.
    c->VarmistaRivi(n - 1);
    std::vector<double> s(static_cast<size_t>(n)), j(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      s[static_cast<size_t>(i)] = c->FSummat[static_cast<size_t>(jarjestys[static_cast<size_t>(i)])];
      j[static_cast<size_t>(i)] = c->FJakajat[static_cast<size_t>(jarjestys[static_cast<size_t>(i)])];
    }
    c->FSummat = std::move(s);
    c->FJakajat = std::move(j);
  }
}

// Columns and their captions survive, so the calculator can be filled again for the next object.
void TCustomSummaLaskija::Clear() {
  for (auto& c : FColumns) c->Clear();
  FNames->Clear();
  UnohdaRivihakemisto();
}

// The single column is made here, which is what lets the methods below use GetColumn(0) without
// checking it.
TSimpleSummaLaskija::TSimpleSummaLaskija() { CreateColumn(new TCustomSummaColumn(), QString(), -1); }

QString TSimpleSummaLaskija::Add(TObject* Olio, double Summa) { return GetColumn(0)->Add(Olio, Summa); }
QString TSimpleSummaLaskija::Add(const QString& Nimi, double Summa) { return GetColumn(0)->Add(Nimi, Summa); }
double TSimpleSummaLaskija::Summa(int Index) const { return GetColumn(0)->Summa(Index); }
double TSimpleSummaLaskija::Summa(const QString& Nimi) const { return GetColumn(0)->Summa(Nimi); }
double TSimpleSummaLaskija::Yhteensa() const { return GetColumn(0)->Yhteensa(); }

TKeskiarvoSummaLaskija::TKeskiarvoSummaLaskija() { CreateColumn(new TKeskiarvoSummaColumn(), QString(), -1); }

// Narrows the base's result to the averaging type; null for an index out of range or a column of
// another type. Column 0 comes from the constructor and passes.
TKeskiarvoSummaColumn* TKeskiarvoSummaLaskija::GetColumn(int Index) const {
  return dynamic_cast<TKeskiarvoSummaColumn*>(TCustomSummaLaskija::GetColumn(Index));
}
QString TKeskiarvoSummaLaskija::Add(TObject* Olio, double Summa, double Jakaja) {
  return GetColumn(0)->Add(Olio, Summa, Jakaja);
}
QString TKeskiarvoSummaLaskija::Add(const QString& Nimi, double Summa, double Jakaja) {
  return GetColumn(0)->Add(Nimi, Summa, Jakaja);
}
double TKeskiarvoSummaLaskija::Summa(int Index) const { return GetColumn(0)->Summa(Index); }
double TKeskiarvoSummaLaskija::Summa(const QString& Nimi) const { return GetColumn(0)->Summa(Nimi); }
double TKeskiarvoSummaLaskija::Yhteensa() const { return GetColumn(0)->Yhteensa(); }

// The contact-teaching row is recognised by its localised text, so a name sorts first only if it
// was added with that same text.
TTiliSummaLaskija::TTiliSummaLaskija() : FLahiopetus_Loc(LocText(9546, QStringLiteral("Lähiopetus"))) {
  FTulostusMoodi = TTulostusMoodi::tmMinutes;
}

int TTiliSummaLaskija::VertaaNimia(const QString& A, const QString& B) const {
  // The contact-teaching row first; two of them are equal, which keeps the
  // order strict for the sort.
  const bool a = CompareTextFi(A, FLahiopetus_Loc) == 0, b = CompareTextFi(B, FLahiopetus_Loc) == 0;
  if (a || b) return a == b ? 0 : (a ? -1 : 1);
  return CompareTextFi(A, B);
}

// ---------------------------------------------------------------------------
// The totals table

QString TPrintSummaTulostaja::MuotoileArvo(double Arvo, TTulostusMoodi Moodi) const {
  if (!FLaskija) return QString();
  // A column set to tmAuto follows the calculator; if that is tmAuto as well, the text is empty.
  // With one decimal, 0.5 as tmProcent is 50.0 and a percent sign, and 90 as tmMinutesInDesimal is
  // 1.5.
  if (Moodi == TTulostusMoodi::tmAuto) Moodi = FLaskija->TulostusMoodi();
  const int d = FLaskija->Desimaalit();
  switch (Moodi) {
    case TTulostusMoodi::tmDesimal: return FloatToStrF(Arvo, ffFixed, 7, d);
    case TTulostusMoodi::tmMinutes: return MinuutitToStr(Arvo, true);
    case TTulostusMoodi::tmProcent: return FloatToStrF(Arvo * 100, ffFixed, 7, d) + QLatin1Char('%');
    case TTulostusMoodi::tmMinutesInDesimal: return FloatToStrF(Arvo / 60, ffFixed, 7, d);
    default: return QString();
  }
}

// Prints with the top left corner at the given cell and leaves FRow and FCol just past the table,
// so another can follow below or beside it. On false they hold the starting cell, as nothing was
// printed.
bool TPrintSummaTulostaja::Tulosta(int ACol, int ARow) {
  FRow = ARow;
  FCol = ACol;
  TCustomSummaLaskija* l = FLaskija;
  if (!l || !FGrid || ACol < 0 || ARow < 0) return false;
  int n = l->Names()->Count();
  // A lone row without a name counts as an empty table.
  if (l->HuomioiTyhjat() && n == 1 && l->Names()->Strings(0).isEmpty()) n = 0;
  if (n == 0) {
    FLaskija = nullptr;
    return false;
  }
  const bool vainYht = l->TulostaVainYhteensa();
  // A total under a single row would only repeat it, so it needs at least two rows, unless the
  // total is all that is printed.
  const bool yhteensa = l->TulostaYhteensa() && (n > 1 || vainYht);
  const bool otsikko = !l->Caption().isEmpty();
  const int prosentit = l->ProsentitColumn();
  const TVirtualColor varjo = 0xFFEBCC;

  auto solu = [&](int r, int c) {
    if (FGrid->ColCount() < c + 1) FGrid->SetColCount(c + 1);
    return FGrid->CreateCell(r, c, 0);
  };
  auto varjosta = [&](TTulostusCell* s, int r) {
    // Counted from the table's first row, not the grid's: a table starting at row 5 shades 6, 8
    // and so on.
    if (FVarjosta && (r - ARow) % 2 == 1) s->SetBackColor(varjo);
  };
  auto otsikkoSolu = [&](int r, int c, const QString& t, THorizAlign a) {
    TTulostusCell* s = solu(r, c);
    s->SetText(t);
    s->SetBold(true);
    s->SetHorizAlign(a);
    s->SetVertAlign(vaBottom);
    s->SetBorderBits(4);
    return s;
  };

  // Names
  int c = ACol;
  int r = ARow;
  if (otsikko) {
    otsikkoSolu(r, c, l->Caption(), haLeft)->SetSuggestPageBreak(true);
    ++r;
  }
  if (!vainYht)
    for (int i = 0; i < l->Names()->Count(); ++i, ++r) {
      const QString nimi = l->Names()->Strings(i);
      TTulostusCell* s = solu(r, c);
      s->SetText((nimi.isEmpty() ? l->DefaultName() : nimi) + QStringLiteral("  "));
      s->SetHorizAlign(haLeft);
      varjosta(s, r);
    }
  if (yhteensa) {
    TTulostusCell* s = solu(r, c);
    s->SetText(l->YhteensaCaption().isEmpty() ? LocText(24, QStringLiteral("Yhteensä")) : l->YhteensaCaption());
    s->SetBold(!vainYht);
    s->SetHorizAlign(haLeft);
    s->SetBorderBits(1);
    ++r;
  }
  ++c;
  // Leaves a gap where the percentage column belongs; it is filled last, once the value columns
  // are done.
  if (prosentit == c - ACol) ++c;

  // Value columns
  for (int k = 0; k < l->ColumnCount(); ++k) {
    TCustomSummaColumn* col = l->GetColumn(k);
    // A hidden column takes no room, which agrees with how ProsentitColumn() counts positions.
    if (!col->Visible()) continue;
    r = ARow;
    if (otsikko) {
      otsikkoSolu(r, c, QStringLiteral("  ") + col->Caption(), haRight);
      ++r;
    }
    if (!vainYht)
      for (int j = 0; j < l->Names()->Count(); ++j, ++r) {
        const double v = col->Summa(j);
        TTulostusCell* s = solu(r, c);
        s->SetText(QStringLiteral("  ") + MuotoileArvo(v, col->TulostusMoodi()));
        s->SetHorizAlign(haRight);
        varjosta(s, r);
        if (v < 0) s->Font()->SetColor(clRed);
      }
    if (yhteensa) {
      const double v = col->Yhteensa();
      TTulostusCell* s = solu(r, c);
      s->SetText(QStringLiteral("  ") + MuotoileArvo(v, col->TulostusMoodi()));
      s->SetHorizAlign(haRight);
      s->SetBorderBits(1);
      if (v < 0) s->Font()->SetColor(clRed);
      ++r;
    }
    ++c;
    if (prosentit == c - ACol) ++c;
  }

  // Percentages
  if (l->TulostaProsentit()) {
    // c may jump back to the gap below, so the end of the value columns is remembered for the
    // final FCol.
    const int loppuC = c;
    if (prosentit >= 0) c = ACol + prosentit;
    TCustomSummaColumn* jaettava = l->GetColumn(l->ProsentitJaettavaColumn());
    if (jaettava) {
      r = ARow;
      if (otsikko) {
        otsikkoSolu(r, c, QStringLiteral("%"), haRight);
        ++r;
      }
      TCustomSummaColumn* jakaja = l->GetColumn(l->ProsentitJakajaColumn());
      auto teksti = [](double p) { return QStringLiteral("  ") + FormatFloat(QStringLiteral("0.00"), p) + QLatin1Char('%'); };
      double A = 0, B = 0;
      if (!vainYht) {
        const double kiintea = jaettava->Yhteensa();
        for (int j = 0; j < l->Names()->Count(); ++j, ++r) {
          const double a = jaettava->Summa(j);
          // Without a divisor column each row is measured against the dividend column's total,
          // giving its share of the whole.
          const double b = jakaja ? jakaja->Summa(j) : kiintea;
          double p = 0;
          // A row whose divisor is not positive shows 0 and stays out of both totals: rows 5/10
          // and 3/0 give 50 and 0, and the total is 5/10 = 50, not 8/10.
          if (b > 0) {
            p = a / b * 100;
            A += a;
            B += b;
          }
          TTulostusCell* s = solu(r, c);
          s->SetText(teksti(p));
          s->SetHorizAlign(haRight);
          varjosta(s, r);
        }
      }
      if (yhteensa) {
        const double p = vainYht || !jakaja ? 100 : (B > 0 ? A / B * 100 : 0);
        TTulostusCell* s = solu(r, c);
        s->SetText(teksti(p));
        s->SetHorizAlign(haRight);
        s->SetBorderBits(1);
        ++r;
      }
    }
    // The column after the table stays past every printed column.
    c = std::max(loppuC, c + 1);
  }

  FRow = r;
  FCol = c;
  // The calculator is only let go here, not freed.
  FLaskija = nullptr;
  return true;
}
