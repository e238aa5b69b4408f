/*
 * Keeps one in-memory catalogue per register and turns form layouts into rows of a card and back.
 * TSelkarKentat finds or builds the list for a register, and building it splits into sorting the
 * definitions in the constructor and then reading the layout with LueAlu. Placements live on the
 * field definitions themselves; FilterAlu derives the lists of placed and recommended fields from
 * them and has to run again after a placement changes. Saving goes the other way, through tagged
 * rows to the layout register, and the two import methods then reload from what was stored. The
 * public TSelkarKentat operations that reach a list run under one optional lock and nest, so a
 * lock given to it must let the holding thread enter again.
 */
#include "record/SelkarKentat.h"

#include <algorithm>
#include <array>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "platform/Exceptions.h"
#include "record/kanta.h"

namespace {

// Only points at the catalogue; whoever made the object still owns and deletes it.
TSelkarKentat* gSelkarKentat = nullptr;

// Loc is the text number given to LocText together with Nimi. Link names the register a constant
// leads to and is set just on rows of type -1.
struct VakioRow {
  int32_t Numero;
  int32_t Loc;
  const char* Nimi;
  int32_t Tyyppi;
  const char* Link;
};

// Vakio resolves the numbers listed here, while Vakiot offers a choice of them: 24 to 34, 57 and
// 58 can be resolved but are not in its lists. The names are UTF-8 and must be decoded as such.
const VakioRow kVakiot[] = {
    {1, 266, "Korttinumero", 1, nullptr},
    {2, 6113, "Nykyinen päivämäärä", 4, nullptr},
    {3, 6112, "Nykyinen kellonaika", 0, nullptr},
    {4, 6111, "Koulun tiedot", -1, "KoulunTiedot"},
    {5, 6110, "Sivunumero", 1, nullptr},
    {6, 6109, "Laskuri", 1, nullptr},
    {7, 6104, "Viitteiden selitykset", 7, nullptr},
    {8, 6103, "Sivulukumäärä", 1, nullptr},
    {9, 6102, "Nykyisen jakson alkamispäivä", 4, nullptr},
    {10, 6101, "Nykyisen jakson päättymispäivä", 4, nullptr},
    {11, 6100, "Käyttäjän nimi", 0, nullptr},
    {12, 6108, "Salattu henkilötunnus", 0, nullptr},
    {13, 6107, "Opettajan lyhenne", 0, nullptr},
    {14, 6106, "Tulosteen nimi", 0, nullptr},
    {15, 6105, "Käyttäjän tiedot (opettaja)", -1, "OptHenk"},
    {16, 6099, "Käyttäjän tiedot (henkilökunta)", -1, "Henkilokunta"},
    {17, 6098, "Syntymäaika henkilötunnuksesta", 4, nullptr},
    {18, 6097, "Ikä henkilötunnuksesta", 1, nullptr},
    {19, 8317, "Käyttäjän määrittelemä päivämäärä", 4, nullptr},
    {20, 8564, "Liitteiden lukumäärä", 1, nullptr},
    {21, 8565, "Liitteiden nimet", 0, nullptr},
    {22, 8920, "Käyttäjän määrittelemä teksti", 0, nullptr},
    {23, 8921, "Käyttäjän määrittelemä numero", 1, nullptr},
    {24, 8922, "Käyttäjän määrittelemä kurssi", 1, nullptr},
    {25, 8923, "Käyttäjän määrittelemä opiskelija", 1, nullptr},
    {26, 8924, "Käyttäjän määrittelemä kurssityyppi", 1, nullptr},
    {27, 8925, "Käyttäjän määrittelemä keskiarvo", 1, nullptr},
    {28, 8926, "Käyttäjän määrittelemä arvosana", 1, nullptr},
    {29, 8927, "Käyttäjän määrittelemä opiskelijalaji", 1, nullptr},
    {30, 8928, "Käyttäjän määrittelemä luokitus", 1, nullptr},
    {31, 8929, "Käyttäjän määrittelemä rahoitusmuoto", 1, nullptr},
    {32, 8930, "Käyttäjän määrittelemä koulu", 1, nullptr},
    {33, 8931, "Käyttäjän määrittelemä laskentatapa", 1, nullptr},
    {34, 9925, "Käyttäjän määrittelemä laajuustyyppi", 1, nullptr},
    {50, 9933, "Hoploon kirjautunut opettaja", -1, "opthenk"},
    {51, 9934, "Hoploon kirjautunut opiskelija", -1, "opphenk"},
    {52, 9935, "Hoploon kirjautunut henkilökunta", -1, "henkilokunta"},
    {53, 9936, "Hoploon kirjautunut huoltaja", -1, "opphenk"},
    {54, 9937, "Hoploon kirjautunut työpaikkaohjaaja", -1, "tyossaohj"},
    {55, 10069, "Hoploon kirjautunut käyttäjätunnus", -1, "wpasswd"},
    {56, 11151, "Hoploon kirjautunut koulutustarkastaja", -1, "koulutustark"},
    {57, 11721, "Hoploon kirjautunut hakija", -1, "hakijat"},
    {58, 11722, "Hoploon kirjautunut hakijan huoltaja", -1, "hakijat"},
};

// Tags that open a layout row. Their lengths fix the offsets used when rows are read: after FIELD
// the number starts at position 6 counted from one, after SUM at position 4.
const QByteArray kPage = "PAGE";
const QByteArray kRule = "RULE";
const QByteArray kSum = "SUM";
const QByteArray kField = "FIELD";
const QByteArray kOnlyPage = "ONLYPAGE";
// Rules are stored at this row number plus their index, so the third rule is row 10000002.
constexpr int32_t kRuleBase = 10000000;
// Floor for the numbers given to imported sums; the first one on a register without sums becomes
// 1000001.
constexpr int32_t kSumBase = 1000000;

// For lists that repeat pointers already held by Kentat. With FreeItems off they can be emptied
// and refilled freely without deleting the definitions.
std::unique_ptr<TKenttaList> NotOwning() {
  auto l = std::make_unique<TKenttaList>();
  l->FreeItems = false;
  l->NumSorted = false;
  return l;
}

// Reads each name once, before sorting, instead of on every comparison. The sort is stable, so
// entries with the same name keep their earlier order; with LeadersFirst all leaders come before
// the rest, and each part is sorted by name.
void SortByName(TKenttaList& L, bool LeadersFirst) {
  std::vector<TKenttaMaaritys*> v;
  for (int i = 0; i < L.Count(); ++i) v.push_back(L.Maaritys(i));
  std::vector<std::pair<QString, TKenttaMaaritys*>> keyed;
  for (TKenttaMaaritys* m : v) keyed.emplace_back(m->Nimi(), m);
  std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
    if (LeadersFirst && a.second->IsLeader() != b.second->IsLeader()) return a.second->IsLeader();
    return CompareStrOrdinal(a.first, b.first) < 0;
  });
  L.Clear();
  for (auto& [k, m] : keyed) L.Add(m);
  // The list is now in name order, so a lookup that counts on ascending numbers would miss
  // entries.
  L.NumSorted = false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Rules

QByteArray TSaantoMaaritys::Maaritys() const { return PackText16(FKoodi) + PackText16(FOhje); }

// Must unpack in the order Maaritys packs: condition, then message. UnpackText16 moves pos,
// counted from one, past the text it has read, which is how the second call finds its start.
void TSaantoMaaritys::SetMaaritys(const QByteArray& Value) {
  int pos = 1;
  FKoodi = UnpackText16(Value, pos);
  FOhje = UnpackText16(Value, pos);
}

QString TSaantoMaaritys::Nimi() const { return QString(FOhje).replace(QStringLiteral("\r\n"), QStringLiteral(" ")); }

// The override has to be called here, because once the base destructor runs a virtual call no
// longer reaches this class and the rules would leak.
TSelkarSaantoList::~TSelkarSaantoList() { TSelkarSaantoList::Clear(); }

// The rules are deleted while the list still holds their pointers; only then is the base emptied.
void TSelkarSaantoList::Clear() {
  for (int i = 0; i < Count(); ++i) delete Saanto(i);
  TSafeTList::Clear();
}

// An index outside the list gives an empty string, as in GetOhje, so callers need no range check
// of their own.
QString TSelkarSaantoList::GetSaanto(int Index) const {
  return Index >= 0 && Index < Count() ? Saanto(Index)->Koodi() : QString();
}

QString TSelkarSaantoList::GetOhje(int Index) const {
  return Index >= 0 && Index < Count() ? Saanto(Index)->Ohje() : QString();
}

QByteArray TSelkarSaantoList::SaannotStr() const {
  QByteArray r;
  for (int i = 0; i < Count(); ++i) r += PackText16(Saanto(i)->Koodi());
  return r;
}

// ---------------------------------------------------------------------------
// TSelkarKenttaList

TSelkarKenttaList::TSelkarKenttaList(TKanta* UKanta, std::unique_ptr<TKenttaList> UKentat,
                                     std::unique_ptr<TKenttaList> UFunktiot, TSelkarKentat* UOwner)
    : Kanta(UKanta), FOwner(UOwner) {
  // A missing list is replaced by an empty one, so the rest of the class can use both without null
  // checks.
  Kentat = UKentat ? std::move(UKentat) : std::make_unique<TKenttaList>();
  Funktiot = UFunktiot ? std::move(UFunktiot) : std::make_unique<TKenttaList>();
  for (int i = 0; i < Kentat->Count(); ++i) {
    TKenttaMaaritys* m = Kentat->Maaritys(i);
    m->SetKenttaList(this);
    // Remembered once here, so that SotuLoytyy and EtsiSotuKentta can answer for registers without
    // such a field without a search.
    if (m->Tyyppi() == 3) FSotuLoytyy = true;
  }
  // Definitions arrive in number order: find each leader by number.
  int32_t edLeader = 0;
  // Runs before SortByName, since Etsi relies on number order. A leader number equal to the
  // previous one is skipped: leaders 0, 20, 20, 35 cause two lookups. A number with no definition
  // marks nothing.
  for (int i = 0; i < Kentat->Count(); ++i) {
    const int32_t l = Kentat->Maaritys(i)->Leader();
    if (l <= 0 || l == edLeader) continue;
    edLeader = l;
    if (TKenttaMaaritys* leader = Kentat->Etsi(l)) leader->SetIsLeader(true);
  }
  SortByName(*Kentat, true);
  SortByName(*Funktiot, false);
  for (int i = 0; i < Funktiot->Count(); ++i) Funktiot->Maaritys(i)->SetLaji(LajiFunktio);
  KayttoKentat = NotOwning();
  SuositellutKentat = NotOwning();
  Summat = std::make_unique<TSafeObjectList>(true);
  FPages = std::make_unique<TSafeStringList>();
  FRules = std::make_unique<TSelkarSaantoList>();
  Count = Kentat->Count();
  FunktioCount = Funktiot->Count();
}

TSelkarKenttaList::~TSelkarKenttaList() = default;

// The owning catalogue decides which layout card is used; a list made without an owner asks the
// program-wide one, and card 1 is used when neither exists.
int32_t TSelkarKenttaList::AsetusIndex() const {
  if (FOwner) return FOwner->AsetusIndex();
  return SelkarKentat() ? SelkarKentat()->AsetusIndex() : 1;
}

// The lists are in name order after the constructor, hence the slow search that does not depend on
// number order.
TKenttaMaaritys* TSelkarKenttaList::EtsiKentta(int32_t Numero) const { return Kentat->EtsiSlow(Numero); }
TKenttaMaaritys* TSelkarKenttaList::EtsiFunktio(int32_t Numero) const { return Funktiot->EtsiSlow(Numero); }

// Removes the placements, the derived lists and the pages, but leaves sums and rules alone;
// callers that reread the layout clear the sums themselves.
void TSelkarKenttaList::ClearAlu() {
  KayttoKentat->Clear();
  SuositellutKentat->Clear();
  for (int i = 0; i < Kentat->Count(); ++i) Kentat->Maaritys(i)->SetAluKentta(nullptr);
  FPages->Clear();
}

// Rebuilds both derived lists from the placements. Every entry of KayttoKentat therefore has an
// AluKentta at this point, which JarjestaAlu and GetAsettelutSingle use without checking.
void TSelkarKenttaList::FilterAlu() {
  KayttoKentat->Clear();
  SuositellutKentat->Clear();
  for (int i = 0; i < Kentat->Count(); ++i) {
    TKenttaMaaritys* m = Kentat->Maaritys(i);
    if (!m->AluKentta()) continue;
    KayttoKentat->Add(m);
    if (m->AluKentta()->Suositeltu()) SuositellutKentat->Add(m);
  }
  JarjestaAlu();
}

// Orders the placed fields by page, top, left and finally their present index. The index makes
// keys unique, so fields at the same spot keep their order although std::sort is not stable.
void TSelkarKenttaList::JarjestaAlu() {
  // Compared as numbers: a text key of padded numbers puts negative tops and
  // lefts, and pages past the 99th, out of place.
  std::vector<std::pair<std::array<int32_t, 4>, TKenttaMaaritys*>> keyed;
  for (int i = 0; i < KayttoKentat->Count(); ++i) {
    TKenttaMaaritys* m = KayttoKentat->Maaritys(i);
    const TAluKentta* a = m->AluKentta();
    int sivu = FPages->IndexOf(a->Sivu());
    // A page that fields mention but no page row named is appended, so it sorts after the known
    // pages and is saved with them by WriteAlu.
    if (sivu < 0) sivu = FPages->Add(a->Sivu());
    keyed.push_back({{sivu, a->Top(), a->Left(), i}, m});
  }
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  KayttoKentat->Clear();
  for (auto& [k, m] : keyed) KayttoKentat->Add(m);
}

// The layout register to write into, made when missing; a server that makes
// none must not let a layout save look as if it had been stored.
TKanta* TSelkarKenttaList::KirjoitettavaAluKanta() const {
  if (TKanta* k = FindAluKanta(true)) return k;
  throw Exception(QStringLiteral("Asettelurekisteriä %1 ei voitu luoda: asettelua ei tallennettu.")
                      .arg(Kanta ? Kanta->Nimi() + QStringLiteral(".knt") : QString()));
}

// The layout register is found by name: a register called OppHenk has its layout in OppHenk.knt.
// Without a register, or with one outside a register list, there is nowhere to look and the result
// is nullptr.
TKanta* TSelkarKenttaList::FindAluKanta(bool CreateIfMissing) const {
  if (!Kanta) return nullptr;
  TClientKannat* lista = Kanta->Lista();
  if (!lista) return nullptr;
  const QString nimi = Kanta->Nimi() + QStringLiteral(".knt");
  TKanta* k = lista->FindRekByName(nimi);
  if (!k && CreateIfMissing) k = lista->CreateRek(nimi, nimi, 10);
  return k;
}

// None of the four tags begins another, so the order of the tests does not matter. An ONLYPAGE row
// does not start with PAGE and comes out as artUnknown.
TAsetteluRowType TSelkarKenttaList::GetRowType(const QByteArray& RowData) {
  if (RowData.startsWith(kPage)) return artPage;
  if (RowData.startsWith(kRule)) return artRule;
  if (RowData.startsWith(kSum)) return artSum;
  if (RowData.startsWith(kField)) return artField;
  return artUnknown;
}

// Adds to what is there: sums are appended and fields missing from the card keep their placement.
// Before a reread the caller must clear both, as ReloadAlu and UpdateAsettelu do. Without a layout
// register it returns with everything unchanged.
void TSelkarKenttaList::LueAlu() {
  if (Kanta && Kanta->Nimi().contains(QStringLiteral(".tul"), Qt::CaseInsensitive)) {
    // Printout registers have no layout card: every field counts as placed.
    for (int i = 0; i < Kentat->Count(); ++i)
      if (!Kentat->Maaritys(i)->AluKentta()) Kentat->Maaritys(i)->SetAluKentta(std::make_unique<TAluKentta>());
    FilterAlu();
    return;
  }
  TKanta* alu = FindAluKanta(false);
  if (!alu) return;
  auto kortti = alu->RekKorttiCreate();
  // A settings index with no card of its own, or an empty one, shows the layout of card 1.
  if (!kortti->Read(AsetusIndex()) || kortti->Empty()) kortti->Read(1);
  KayttoKentat->Clear();
  FPages->Clear();
  FRules->Clear();
  QByteArray d;
  for (int32_t n = kortti->GetFirst(d); n > 0 && !d.isEmpty(); n = kortti->GetNext(d)) {
    switch (GetRowType(d)) {
      case artPage: FPages->Add(RawToStr(d.mid(4))); break;
      case artRule: {
        auto* s = new TSaantoMaaritys;
        s->SetMaaritys(d.mid(4));
        FRules->Add(s);
        break;
      }
      case artSum: {
        // Three bytes of tag and four of number come before the definition; a shorter row cannot
        // be decoded and is passed over.
        if (d.size() < 7) break;
        auto* s = new TSummaKentta;
        s->SetNumero(RawPosToInt(d, 4));
        s->SetMaaritys(d.mid(7));
        Summat->Add(s);
        break;
      }
      case artField: {
        if (d.size() < 9) break;
        // Rows for fields the register no longer defines are ignored. The number is read at
        // position 6, after the five-byte tag, and the definition starts after nine bytes.
        if (TKenttaMaaritys* m = EtsiKentta(RawPosToInt(d, 6))) m->SetAluMaaritys(d.mid(9));
        break;
      }
      case artUnknown: break;
    }
  }
  FilterAlu();
}

// WithGroups picks the stored form, AluMaaritys, which WriteAlu uses; without it the row gets the
// FileMaaritys form that the GetAsettelut methods hand out.
QByteArray TSelkarKenttaList::FieldRow(const TKenttaMaaritys* M, bool WithGroups) const {
  return kField + IntToRaw(M->Numero()) + (WithGroups ? M->AluMaaritys() : M->FileMaaritys());
}

QByteArray TSelkarKenttaList::SumRow(const TSummaKentta* S, bool WithGroups) {
  return kSum + IntToRaw(S->Numero()) + (WithGroups ? S->Maaritys() : S->FileMaaritys());
}

// Filtering comes first because it also completes FPages, which is written before the fields. If
// no layout register can be made, the exception leaves before a row has been stored.
void TSelkarKenttaList::WriteAlu() {
  FilterAlu();
  TKanta* alu = KirjoitettavaAluKanta();
  auto kortti = alu->RekKorttiCreate();
  for (int i = 0; i < FPages->Count(); ++i) kortti->AddNew(kPage + StrToRaw(FPages->Strings(i)));
  for (int i = 0; i < KayttoKentat->Count(); ++i) kortti->AddNew(FieldRow(KayttoKentat->Maaritys(i), true));
  for (int i = 0; i < Summat->Count(); ++i) kortti->AddNew(SumRow(static_cast<TSummaKentta*>(Summat->Items(i)), true));
  for (int i = 0; i < FRules->Count(); ++i) kortti->Add(kRuleBase + i, kRule + FRules->Saanto(i)->Maaritys());
  kortti->Write(AsetusIndex());
}

// The first row is the register's name, not a layout row, and SetAsettelut skips it on the way
// back. Pages, rules, fields and sums follow in that order.
std::unique_ptr<TRawStringList> TSelkarKenttaList::GetAsettelut() {
  FilterAlu();
  auto r = std::make_unique<TRawStringList>();
  r->Add(StrToRaw(Kanta ? Kanta->Nimi() : QString()));
  for (int i = 0; i < FPages->Count(); ++i) r->Add(kPage + StrToRaw(FPages->Strings(i)));
  for (int i = 0; i < FRules->Count(); ++i) r->Add(kRule + FRules->Saanto(i)->Maaritys());
  for (int i = 0; i < KayttoKentat->Count(); ++i) {
    TKenttaMaaritys* m = KayttoKentat->Maaritys(i);
    if (Kanta && m->Numero() == Kanta->IndexKentta()) {
      // The index field travels as a single link.
      TAluKentta a;
      // Works on a copy so that the placement in use keeps its type. A type "21" leaves as "1"; a
      // type that does not begin with 2 is unchanged.
      a.SetMaaritys(m->AluMaaritys());
      if (a.Tyyppi().startsWith(QChar('2'))) a.SetTyyppi(a.Tyyppi().mid(1));
      r->Add(kField + IntToRaw(m->Numero()) + a.FileMaaritys());
    } else {
      r->Add(FieldRow(m, false));
    }
  }
  for (int i = 0; i < Summat->Count(); ++i) r->Add(SumRow(static_cast<TSummaKentta*>(Summat->Items(i)), false));
  return r;
}

// One page only: the name row, an ONLYPAGE row that SetAsettelutSingle requires, then the fields
// and sums on that page, without rules. It uses KayttoKentat as the last FilterAlu left it.
std::unique_ptr<TRawStringList> TSelkarKenttaList::GetAsettelutSingle(const QString& Sivu) {
  auto r = std::make_unique<TRawStringList>();
  r->Add(StrToRaw(Kanta ? Kanta->Nimi() : QString()));
  r->Add(kOnlyPage + StrToRaw(Sivu));
  for (int i = 0; i < KayttoKentat->Count(); ++i) {
    TKenttaMaaritys* m = KayttoKentat->Maaritys(i);
    if (m->AluKentta()->Sivu() != Sivu) continue;
    TAluKentta a;
    a.SetMaaritys(m->AluMaaritys());
    if (Kanta && m->Numero() == Kanta->IndexKentta() && a.Tyyppi().startsWith(QChar('2')))
      a.SetTyyppi(a.Tyyppi().mid(1));
    r->Add(kField + IntToRaw(m->Numero()) + a.FileMaaritys());
  }
  for (int i = 0; i < Summat->Count(); ++i) {
    auto* s = static_cast<TSummaKentta*>(Summat->Items(i));
    if (s->Sivu() == Sivu) r->Add(SumRow(s, false));
  }
  return r;
}

// Everything is emptied before reading, as LueAlu would otherwise append the sums a second time.
// If there is no layout register, the layout stays empty.
void TSelkarKenttaList::ReloadAlu() {
  ClearAlu();
  Summat->Clear();
  FRules->Clear();
  LueAlu();
}

// The parameter hides the member Kentat: here it means text rows, not definitions. Row 0 is the
// register name and is skipped. The card is not read first, so it gets just the rows passed in.
void TSelkarKenttaList::SetAsettelut(const TRawStringList& Kentat) {
  TKanta* alu = KirjoitettavaAluKanta();
  auto kortti = alu->RekKorttiCreate();
  for (int i = 1; i < Kentat.Count(); ++i) kortti->AddNew(Kentat.Get(i));
  kortti->Write(AsetusIndex());
  ReloadAlu();
}

void TSelkarKenttaList::SetAsettelutSingle(const TRawStringList& Kentat) {
  // Needs the name row, the ONLYPAGE row and at least one row of content; anything else is ignored
  // without an error.
  if (Kentat.Count() <= 2 || !Kentat.Get(1).startsWith(kOnlyPage)) return;
  TKanta* alu = KirjoitettavaAluKanta();
  const int32_t asetus = AsetusIndex();
  auto kortti = alu->RekKorttiCreate();
  kortti->Read(asetus);
  // Until now this index showed card 1 through the fallback in LueAlu. Copying that card first
  // keeps its pages; otherwise the index would end up with the imported page alone.
  if (kortti->Empty()) {
    kortti->Read(1);
    kortti->Write(asetus);
    kortti->Read(asetus);
  }
  int32_t sumNro = kSumBase;
  // Starts above the highest sum number in use, so imported sums never collide with present ones.
  // If the highest is 1000007, the first import gets 1000008; numbers below the base have no
  // effect.
  for (int i = 0; i < Summat->Count(); ++i) sumNro = std::max(sumNro, static_cast<TSummaKentta*>(Summat->Items(i))->Numero());
  const QString pyydetty = RawToStr(Kentat.Get(1).mid(kOnlyPage.size()));
  QString sivu = pyydetty;
  // An existing page is never merged into: if "Perus" is taken the import becomes "Perus (2)", and
  // if that is taken too, "Perus (3)".
  for (int k = 2; FPages->IndexOf(sivu) >= 0; ++k) sivu = QStringLiteral("%1 (%2)").arg(pyydetty).arg(k);
  const bool renamed = sivu != pyydetty;
  kortti->AddNew(kPage + StrToRaw(sivu));
  for (int i = 2; i < Kentat.Count(); ++i) {
    const QByteArray row = Kentat.Get(i);
    switch (GetRowType(row)) {
      case artField: {
        if (row.size() < 9) break;
        const int32_t nro = RawPosToInt(row, 6);
        TKenttaMaaritys* m = EtsiKentta(nro);
        // The rows may come from a register with other fields; numbers this one does not define
        // are dropped.
        if (!m) break;
        TAluKentta a;
        a.SetMaaritys(row.mid(9));
        if (m->AluKentta()) {
          // Already placed: its row in the card moves to the new page.
          a.SetSivu(sivu);
          const QByteArray uusi = kField + IntToRaw(nro) + a.FileMaaritys();
          int32_t loytyi = 0;
          QByteArray d;
          // Looks for the stored row of this field to learn its row number, so that the new
          // definition can take its place instead of adding a second row for the same field.
          for (int32_t n = kortti->GetFirst(d); n > 0; n = kortti->GetNext(d))
            if (GetRowType(d) == artField && d.size() >= 9 && RawPosToInt(d, 6) == nro) {
              loytyi = n;
              break;
            }
          if (loytyi > 0) kortti->Add(loytyi, uusi);
          else kortti->AddNew(uusi);
        } else {
          // The row already names the requested page, so the page is rewritten only when the
          // import got another name.
          if (renamed) a.SetSivu(sivu);
          kortti->AddNew(kField + IntToRaw(nro) + a.FileMaaritys());
        }
        break;
      }
      case artSum: {
        if (row.size() < 7) break;
        TSummaKentta s;
        s.SetMaaritys(row.mid(7));
        // The number in the row is dropped in favour of a fresh one, since it belongs to the
        // register the page came from.
        s.SetNumero(++sumNro);
        if (renamed) s.SetSivu(sivu);
        kortti->AddNew(SumRow(&s, false));
        break;
      }
      default: break;
    }
  }
  kortti->Write(asetus);
  ReloadAlu();
}

// ---------------------------------------------------------------------------
// TSelkarKentat

class TSelkarKentat::Hold {
 public:
  // Holds the lock for a scope and releases it on early returns and exceptions too. With no lock
  // set it does nothing.
  Hold(TThreadLock* l, const char* Nimi) : FL(l) {
    if (FL) FL->Lock(QString::fromLatin1(Nimi));
  }
  ~Hold() {
    if (FL) FL->UnLock();
  }

 private:
  TThreadLock* FL;
};

TSelkarKentat::TSelkarKentat() = default;

TSelkarKentat::~TSelkarKentat() {
  // Another catalogue may have been set meanwhile; only the one being destroyed is withdrawn.
  if (gSelkarKentat == this) gSelkarKentat = nullptr;
}

// Caller holds the lock, as this may add to FListat. Registers are matched by pointer, not by
// name. The lists sit behind unique_ptr, so a returned pointer survives growth of the vector and
// ends when Recreate drops the list.
TSelkarKenttaList* TSelkarKentat::Valitse(TKanta* Kanta) {
  FValKanta = -1;
  if (!Kanta) return nullptr;
  for (size_t i = 0; i < FListat.size(); ++i)
    if (FListat[i]->Kanta == Kanta) {
      FValKanta = static_cast<int32_t>(i);
      return FListat[i].get();
    }
  auto l = std::make_unique<TSelkarKenttaList>(Kanta, Kanta->Kentat(), Kanta->Funktiot(), this);
  FListat.push_back(std::move(l));
  FValKanta = static_cast<int32_t>(FListat.size()) - 1;
  FListat.back()->LueAlu();
  return FListat.back().get();
}

// Hae must return a pointer, because nullptr is the other outcome. The return type is deduced, so
// the body has to stand before the first call.
template <class F>
auto TSelkarKentat::ValitseJa(TKanta* Kanta, const char* Nimi, F Hae) {
  Hold h(FLock.get(), Nimi);
  auto* l = Valitse(Kanta);
  return l ? Hae(l) : nullptr;
}

TSelkarKenttaList* TSelkarKentat::ValitseKanta(TKanta* Kanta) {
  Hold h(FLock.get(), "ValitseKanta");
  return Valitse(Kanta);
}

TKenttaList* TSelkarKentat::KaikkiKentat(TKanta* Kanta) {
  return ValitseJa(Kanta, "KaikkiKentat", [](TSelkarKenttaList* l) { return l->Kentat.get(); });
}

// Gives the fields placed on the form, although the list member called Kentat holds all
// definitions; those come from KaikkiKentat.
TKenttaList* TSelkarKentat::Kentat(TKanta* Kanta) {
  return ValitseJa(Kanta, "Kentat", [](TSelkarKenttaList* l) { return l->KayttoKentat.get(); });
}

TKenttaList* TSelkarKentat::Suositellut(TKanta* Kanta) {
  return ValitseJa(Kanta, "Suositellut", [](TSelkarKenttaList* l) { return l->SuositellutKentat.get(); });
}

TKenttaList* TSelkarKentat::Funktiot(TKanta* Kanta) {
  return ValitseJa(Kanta, "Funktiot", [](TSelkarKenttaList* l) { return l->Funktiot.get(); });
}

TSafeObjectList* TSelkarKentat::Summat(TKanta* Kanta) {
  return ValitseJa(Kanta, "Summat", [](TSelkarKenttaList* l) { return l->Summat.get(); });
}

TSafeStringList* TSelkarKentat::Sivut(TKanta* Kanta) {
  return ValitseJa(Kanta, "Sivut", [](TSelkarKenttaList* l) { return l->Pages(); });
}

TSelkarSaantoList* TSelkarKentat::Saannot(TKanta* Kanta) {
  return ValitseJa(Kanta, "Saannot", [](TSelkarKenttaList* l) { return l->Rules(); });
}

TKenttaMaaritys* TSelkarKentat::Kentta(TKanta* Kanta, int32_t Numero) {
  return ValitseJa(Kanta, "Kentta", [&](TSelkarKenttaList* l) { return l->EtsiKentta(Numero); });
}

TKenttaMaaritys* TSelkarKentat::Funktio(TKanta* Kanta, int32_t Numero) {
  return ValitseJa(Kanta, "Funktio", [&](TSelkarKenttaList* l) { return l->EtsiFunktio(Numero); });
}

// A missing field also gives 0, which is a type in its own right, so 0 does not prove that the
// field exists.
int32_t TSelkarKentat::KentanTyyppi(TKanta* Kanta, int32_t Numero) {
  TKenttaMaaritys* m = Kentta(Kanta, Numero);
  return m ? m->Tyyppi() : 0;
}

// The leader itself is included along with its followers. Without a register the result is an
// empty list, not nullptr.
std::unique_ptr<TSafeIntList> TSelkarKentat::KaikkiKentatByLeader(TKanta* Kanta, int32_t Leader) {
  Hold h(FLock.get(), "KaikkiKentatByLeader");
  auto r = std::make_unique<TSafeIntList>();
  if (auto* l = Valitse(Kanta))
    for (int i = 0; i < l->Kentat->Count(); ++i) {
      TKenttaMaaritys* m = l->Kentat->Maaritys(i);
      if (m->Numero() == Leader || m->Leader() == Leader) r->AddInt(m->Numero());
    }
  return r;
}

bool TSelkarKentat::KentanLukuoikeusRyhmilla(TKanta* Kanta, int32_t KenttaNum, const TIntegerArray& Ryhmat) {
  Hold h(FLock.get(), "KentanLukuoikeusRyhmilla");
  auto* l = Valitse(Kanta);
  if (!l) return false;
  TKenttaMaaritys* m = l->KayttoKentat->EtsiSlow(KenttaNum);
  if (!m || !m->AluKentta()) return false;
  const QByteArray& g = m->AluKentta()->ReadGroups();
  // Groups are stored as two-byte numbers read at positions counted from one: four bytes give
  // positions 1 and 3, and an odd last byte is not read. No groups means no access, as does a
  // field that is not on the form.
  for (int p = 0; p + 1 < g.size(); p += 2) {
    const int32_t ryhma = RawPosToSmallInt(g, p + 1);
    if (std::find(Ryhmat.begin(), Ryhmat.end(), ryhma) != Ryhmat.end()) return true;
  }
  return false;
}

// Accepts the name in any of the three languages. With duplicates the first in list order wins, so
// a leader comes before an ordinary field.
TKenttaMaaritys* TSelkarKentat::NimiToKentta(TKanta* Kanta, const QString& Nimi, int32_t) {
  Hold h(FLock.get(), "NimiToKentta");
  auto* l = Valitse(Kanta);
  if (!l || Nimi.isEmpty()) return nullptr;
  for (int i = 0; i < l->Kentat->Count(); ++i) {
    TKenttaMaaritys* m = l->Kentat->Maaritys(i);
    if (CompareTextFi(m->Nimi(), Nimi) == 0 || CompareTextFi(m->SvNimi(), Nimi) == 0 ||
        CompareTextFi(m->EnNimi(), Nimi) == 0)
      return m;
  }
  return nullptr;
}

// Translates readable names to codes, step by step from register to register. With fields A=5, B=7
// and C=8, where A is a link, "A->B&A->C" becomes "K5^K7&K5^K8". Any name that cannot be resolved
// makes the whole result empty.
QString TSelkarKentat::NimiToHakuKentta(TKanta* Kanta, const QString& Nimi) {
  Hold h(FLock.get(), "NimiToHakuKentta");
  if (!Kanta) return {};
  const QString arrow = QStringLiteral("->");
  if (Nimi.contains(arrow)) {
    const QStringList alt = Nimi.split(QChar('&'));
    // Alternatives joined with "&" must start from the same field once an arrow occurs:
    // "A->B&A->C" passes, "A->B&C" is refused.
    const QString eka = alt.first().section(arrow, 0, 0);
    for (const QString& a : alt)
      if (a.section(arrow, 0, 0) != eka) return {};
  }
  TClientKannat* lista = Kanta->Lista();
  TKanta* cur = Kanta;
  QString result;
  QString rest = Nimi;
  bool pendingAmp = false;
  while (!rest.isEmpty()) {
    const qsizetype ia = rest.indexOf(QChar('&'));
    const qsizetype il = rest.indexOf(arrow);
    QString name;
    bool amp = false;
    // Whichever separator comes first ends the name. In "A->B&C" the arrow cuts off A, and the
    // next round cuts B at the "&".
    if (ia >= 0 && (il < 0 || ia < il)) {
      name = rest.left(ia);
      rest = rest.mid(ia + 1);
      amp = true;
    } else if (il >= 0) {
      name = rest.left(il);
      rest = rest.mid(il + 2);
    } else {
      name = rest;
      rest.clear();
    }
    // The "&" goes before every name it stood before, not only before one
    // that ends with "->": "A&B" written with "^" between the two would read
    // as B reached through A's link, so "K<A>&K<B>", as the register's
    // readable field expressions join their parts.
    if (pendingAmp) result += QChar('&');
    pendingAmp = amp;
    // A field the form places, then a constant: a field the form leaves out
    // is not offered to a file's columns either.
    TKanta* linkKanta = nullptr;
    bool isLink = false;
    QString code;
    TKenttaList* kentat = Kentat(cur);
    for (int i = 0; kentat && i < kentat->Count() && code.isEmpty(); ++i) {
      TKenttaMaaritys* m = kentat->Maaritys(i);
      if (CompareTextFi(m->Nimi(), name) == 0) {
        code = QStringLiteral("K%1").arg(m->Numero());
        isLink = m->Linkki();
        if (isLink) linkKanta = m->LinkKantaOsoite();
      }
    }
    if (code.isEmpty()) {
      // Constants are tried after fields, so a placed field hides a constant of the same name.
      auto vakiot = Vakiot(cur, hkRekisteri);
      for (int i = 0; i < vakiot->Count() && code.isEmpty(); ++i) {
        TKenttaMaaritys* m = vakiot->Maaritys(i);
        if (CompareTextFi(m->Nimi(), name) == 0) {
          code = QStringLiteral("V%1").arg(m->Numero());
          isLink = m->Linkki();
          // A constant knows its target only by name, so it has to be looked up in the register
          // list; a field gives the register directly.
          if (isLink && lista) linkKanta = lista->FindRekByName(m->LinkKanta());
        }
      }
    }
    if (code.isEmpty()) return {};
    // "^" joins a step to the one before it; at the start of an alternative the "&" already
    // separates.
    if (!result.isEmpty() && !result.endsWith(QChar('&'))) result += QChar('^');
    result += code;
    if (isLink) {
      if (!linkKanta) return {};
      cur = linkKanta;
    } else {
      cur = Kanta;
    }
  }
  // A name that ends on a link leaves cur in the linked register, and such an unfinished path
  // gives an empty string. A link back to the starting register passes.
  return cur == Kanta ? result : QString();
}

// Never returns nullptr: an unknown number gives a constant with the number and register set but
// no name, type or link from the table.
std::unique_ptr<TVakioMaaritys> TSelkarKentat::Vakio(TKanta* Kanta, int32_t Numero, int32_t Kieli) {
  auto v = std::make_unique<TVakioMaaritys>();
  v->SetKanta(Kanta);
  v->SetNumero(Numero);
  for (const VakioRow& r : kVakiot)
    if (r.Numero == Numero) {
      v->SetTyyppi(r.Tyyppi);
      v->SetNimi(LocText(r.Loc, QString::fromUtf8(r.Nimi), Kieli));
      if (r.Link) v->SetLinkKanta(QString::fromLatin1(r.Link));
    }
  return v;
}

std::unique_ptr<TKenttaList> TSelkarKentat::Vakiot(TKanta* Kanta, THakuKentat Moodi) {
  Hold h(FLock.get(), "Vakiot");
  auto r = std::make_unique<TKenttaList>();
  r->Temp = true;
  r->NumSorted = false;
  r->Kanta = Kanta;
  // Numbers common to all modes; the rest depend on mode and register. For hkLomake and a register
  // without a type 3 field the result is 1, 2, 3, 4, 9, 10 and 50 to 56. The order here is free,
  // since the list is sorted by name at the end.
  TIntegerArray nrot = {1, 2, 3, 4, 9, 10};
  if (Moodi != hkLomake) nrot.push_back(11);
  if (SotuLoytyy(Kanta)) nrot.insert(nrot.end(), {12, 17, 18});
  TClientKannat* lista = Kanta ? Kanta->Lista() : ClientKannat();
  if (Kanta && lista && lista->Known(TKnownKanta::OptHenk) == Kanta) nrot.push_back(13);
  if (Moodi == hkTulostus) nrot.insert(nrot.end(), {5, 6, 7, 8, 14});
  if (Moodi == hkRekisteri || Moodi == hkTulostus) nrot.insert(nrot.end(), {15, 16, 19, 20, 21, 22, 23});
  nrot.insert(nrot.end(), {50, 51, 52, 53, 54, 55, 56});
  for (int32_t n : nrot) r->Add(Vakio(Kanta, n).release());
  SortByName(*r, false);
  return r;
}

TKenttaMaaritys* TSelkarKentat::EtsiSotuKentta(TKanta* Kanta, const TKenttaMaaritys* KMaar) {
  Hold h(FLock.get(), "EtsiSotuKentta");
  auto* l = Valitse(Kanta);
  if (!l || !l->SotuLoytyy()) return nullptr;
  // Only a field with the same leader number fits, so a register holding several persons gives the
  // one that belongs with KMaar. Without KMaar the search is for leader number 0.
  const int32_t lead = KMaar ? KMaar->LeaderNum() : 0;
  for (int i = 0; i < l->Kentat->Count(); ++i) {
    TKenttaMaaritys* m = l->Kentat->Maaritys(i);
    if ((m->Tyyppi() == 3 || m->Tyyppi() == 13) && m->LeaderNum() == lead) return m;
  }
  return nullptr;
}

bool TSelkarKentat::SotuLoytyy(TKanta* Kanta) {
  Hold h(FLock.get(), "SotuLoytyy");
  auto* l = Valitse(Kanta);
  return l && l->SotuLoytyy();
}

TKenttaMaaritys* TSelkarKentat::EtsiLinkKentta(TKanta* Kanta, const QString& LinkKanta) {
  Hold h(FLock.get(), "EtsiLinkKentta");
  auto* l = Valitse(Kanta);
  if (!l) return nullptr;
  TKenttaMaaritys* found = nullptr;
  for (int i = 0; i < l->Kentat->Count(); ++i) {
    TKenttaMaaritys* m = l->Kentat->Maaritys(i);
    if (m->Tyyppi() == -1 && m->LinkKanta().compare(LinkKanta, Qt::CaseInsensitive) == 0) {
      // A second field linking to the same register makes the answer ambiguous, and nullptr is
      // returned rather than the first match.
      if (found) return nullptr;
      found = m;
    }
  }
  return found;
}

TKenttaMaaritys* TSelkarKentat::EtsiOppLinkKentta(TKanta* Kanta) {
  return EtsiLinkKentta(Kanta, KnownKantaName(TKnownKanta::OppHenk));
}

// Changes memory only; the stored card stays as it is until WriteAlu.
void TSelkarKentat::ClearAlu(TKanta* Kanta) {
  Hold h(FLock.get(), "ClearAlu");
  if (auto* l = Valitse(Kanta)) {
    l->ClearAlu();
    l->FilterAlu();
    l->Summat->Clear();
  }
}

void TSelkarKentat::FilterAlu(TKanta* Kanta) {
  Hold h(FLock.get(), "FilterAlu");
  if (auto* l = Valitse(Kanta)) l->FilterAlu();
}

void TSelkarKentat::WriteAlu(TKanta* Kanta) {
  Hold h(FLock.get(), "WriteAlu");
  if (auto* l = Valitse(Kanta)) l->WriteAlu();
}

// Needed after SetAsetusIndex, which itself rereads nothing. The list objects are kept and
// refilled, so pointers to them stay valid.
void TSelkarKentat::UpdateAsettelu() {
  Hold h(FLock.get(), "UpdateAsettelu");
  for (auto& l : FListat) {
    l->ClearAlu();
    l->FilterAlu();
    l->Summat->Clear();
    l->LueAlu();
  }
}

// Pointers to the old list and its definitions are invalid afterwards. The erase must come first,
// or Valitse would find the old list; Valitse also sets FValKanta again after the indexes have
// shifted.
void TSelkarKentat::Recreate(TKanta* Kanta) {
  Hold h(FLock.get(), "Recreate");
  FListat.erase(std::remove_if(FListat.begin(), FListat.end(), [&](const auto& l) { return l->Kanta == Kanta; }),
                FListat.end());
  Valitse(Kanta);
}

bool IsAvainkoodiKentta(int32_t Kentta, const TCustomKanta* Kanta) {
  if (!Kanta) return false;
  const QString& n = Kanta->Nimi();
  // Case is ignored because register names are written in varying case, as OptHenk and opthenk in
  // the constants table.
  auto is = [&](const char* s) { return n.compare(QLatin1String(s), Qt::CaseInsensitive) == 0; };
  if (Kentta == 1047) return is("OppHenk");
  if (Kentta != 1046) return false;
  for (const char* s : {"OppHenk", "OptHenk", "Henkilokunta", "johtokunta", "tyossaohj", "tyossaopp", "KoulutusTark"})
    if (is(s)) return true;
  return false;
}

TSelkarKentat* SelkarKentat() { return gSelkarKentat; }
// Does not take ownership, and the previous catalogue is not deleted.
void SetSelkarKentat(TSelkarKentat* Value) { gSelkarKentat = Value; }
