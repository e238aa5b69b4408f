/*
 * Adds up teachers' weekly minutes and lesson hours by unit and subject and prints them.
 * AvaaTuntiLaskenta picks a calculator, and its Laske asks the options and then runs the base
 * Laske, which sets up the printout, reads each selected teacher's card and sends its rows to the
 * virtual HandleAineRivi. Rows gather in a tree of units and subjects. Hours are worked out only
 * once the rows are in, because a group's size depends on the students of all units.
 * TOptTuntiLaskija prints after each teacher, while TYksikkoTuntiLaskija collects the whole run
 * and prints in LopetaLaskenta.
 */
#include "registry/summaries/opttuntilaskenta.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/StdCtrls.h"
#include "platform/StrUtils.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusTauluSelkar.h"
#include "print/VirtualFont.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "registry/register/RekRuutu.h"
#include "session/GetWithParseriCache.h"
#include "session/SkCliTalk.h"
#include "registry/summaries/optiofrm.h"

using namespace opttuntilaskenta;

namespace {

// Lesson hours are always counted in 45-minute lessons.
constexpr double kTuntiMinuutit = 45.0;

// Row j (from 1) of a multi-value field; empty past its rows.
QByteArray TlRivi(const TCustomMulti& M, int32_t j) { return j <= M.Count() ? M.GetRivi(j) : QByteArray(); }

// An empty or non-numeric text gives 0, so a missing duration or group size needs no separate
// check.
int32_t TlNumeroTeksti(const QByteArray& Arvo) { return StrToIntDef(RawToStr(Arvo).trimmed(), 0); }

// Integer quotient rounded up.
int32_t TlYlos(int32_t A, int32_t B) { return A / B + (A % B != 0 ? 1 : 0); }

// Option i of a row of "1"/"0" characters.
bool TlValittu(const QByteArray& Arvot, int i) { return i < Arvot.size() && Arvot[i] == '1'; }

QString TlLyhyt(double Arvo) { return FloatToStr(Arvo); }

}  // namespace

// ---------------------------------------------------------------------------
// Data

TAineData::TAineData(TCustomTuntilaskija* Owner, const QString& Koodi, int32_t Kesto, int32_t RyhmanMaxKoko,
                     bool RyhmaAine)
    : TCustomData(Owner, Koodi), FTunPit(Kesto), FMaxOppRyh(RyhmanMaxKoko), FRyhmaAine(RyhmaAine) {}

// All four values form the identity of a subject line. The same subject taught in 30 and in 45
// minute lessons makes two lines, as do different group sizes.
bool TAineData::Sama(const QString& Nimi, int32_t Kesto, int32_t RyhmanMaxKoko, bool RyhmaAine) const {
  return FKoodi == Nimi && FTunPit == Kesto && FMaxOppRyh == RyhmanMaxKoko && FRyhmaAine == RyhmaAine;
}

// In a group subject each student's row repeats the same shared lesson, so its minutes are taken
// once; otherwise every row is a lesson of its own. Three rows of 30 minutes give 30 for a group
// and 90 for single lessons. Assigning is enough for a group because rows with another duration
// belong to another item.
void TAineData::AddMinVko(int32_t Value) {
  if (FRyhmaAine)
    FMinVko = Value;
  else
    FMinVko += Value;
}

// Turns the gathered rows into groups and weekly hours; OppYht is the number of students of the
// same subject line over all units. Call it once per item and after the last row, because FMinVko
// may be multiplied in place and a second call would multiply it again.
void TAineData::LaskeTiedot(int32_t OppYht) {
  FOppYht = OppYht;
  // Without a size limit each student counts as a group. With a limit the number is rounded up: 7
  // students and a limit of 3 give 3 groups.
  if (FMaxOppRyh <= 0) {
    FRyhmat = FOppLkm;
    FRyhmatYht = OppYht;
  } else {
    FRyhmat = TlYlos(FOppLkm, FMaxOppRyh);
    FRyhmatYht = TlYlos(OppYht, FMaxOppRyh);
  }
  FTunVko = 0;
  // Without minutes the hours stay 0, but the group counts above are already set for printing.
  if (FMinVko <= 0) return;
  double tunnit = 0;
  if (FRyhmaAine) {
    // The single lesson is repeated for each group. With 60 minutes, a limit of 5 and 10 students,
    // all in this unit, there are 2 groups, 120 minutes and 2.67 hours. Without a limit, 90
    // minutes are 2 hours, and a unit with 4 of the 10 students gets 0.8.
    if (FMaxOppRyh > 0) FMinVko *= FRyhmat;
    tunnit = FMinVko / kTuntiMinuutit;
    // The group's hours are shared among the units by their students.
    if (FOppLkm != FOppYht && FOppYht > 0) tunnit *= static_cast<double>(FOppLkm) / FOppYht;
  } else if (FOppLkm > 0) {
    // Minutes with no counted student (rows that are not students) give
    // no hours rather than a division by zero.
    tunnit = FMinVko / static_cast<double>(FOppLkm) / kTuntiMinuutit;
    // The division above gives the length of one lesson, which is then counted per group. Three
    // students at 30 minutes without a limit make 90 / 3 / 45 = 0.67 hours, times 3 = 2. With a
    // limit of 2 there are two groups and 1.33 hours.
    if (FRyhmat > 1) tunnit *= FRyhmat;
  }
  // Each line is rounded here, so the unit and teacher totals are sums of the printed figures.
  FTunVko = RoundToDecimals(tunnit, 2);
}

// An index outside the list gives null rather than failing.
TCustomData* TCustomList::GetData(int Index) const {
  return Index >= 0 && Index < Count() ? FItems[static_cast<size_t>(Index)].get() : nullptr;
}

TCustomData* TCustomList::SortAdd(std::unique_ptr<TCustomData> DataItem) {
  // After the last item that does not sort after it: equal codes keep
  // their order.
  auto kohta = std::upper_bound(FItems.begin(), FItems.end(), DataItem->Koodi(),
                                [](const QString& k, const std::unique_ptr<TCustomData>& d) {
                                  return CompareTextFi(k, d->Koodi()) < 0;
                                });
  // The list owns the item. The returned pointer stays good when later items are inserted, since
  // only the owning pointers move within the list.
  return FItems.insert(kohta, std::move(DataItem))->get();
}

// A plain scan, because the list is sorted by code alone while the identity has four parts. The
// cast relies on the list holding nothing but TAineData.
TAineData* TAineList::FindAine(const QString& Nimi, int32_t Kesto, int32_t RyhmanMaxKoko, bool RyhmaAine) const {
  for (const auto& d : FItems)
    if (static_cast<TAineData*>(d.get())->Sama(Nimi, Kesto, RyhmanMaxKoko, RyhmaAine))
      return static_cast<TAineData*>(d.get());
  return nullptr;
}

// One call stands for one row of a teacher's card: it finds or creates the line, then adds the
// row's minutes and one student.
TAineData* TAineList::HandleAine(TCustomTuntilaskija* Owner, const QString& Nimi, int32_t Kesto,
                                 int32_t RyhmanMaxKoko, bool RyhmaAine) {
  TAineData* a = FindAine(Nimi, Kesto, RyhmanMaxKoko, RyhmaAine);
  if (!a)
    a = static_cast<TAineData*>(
        SortAdd(std::make_unique<TAineData>(Owner, Nimi, Kesto, RyhmanMaxKoko, RyhmaAine)));
  a->AddMinVko(Kesto);
  // A limit of -1 adds minutes without a student. Other values count the row, including the -2
  // that MuutTehtavat passes.
  if (RyhmanMaxKoko != -1) a->AddOpiskelija(1);
  return a;
}

TYksikkoData::TYksikkoData(TCustomTuntilaskija* Owner, int32_t Kortti, const QString& Koodi, const QString& Nimi,
                           const QString& Taso)
    : TCustomData(Owner, Koodi), FKortti(Kortti), FNimi(Nimi), FTaso(Taso) {}

void TYksikkoData::AddAine(const QString& AineNimi, int32_t Kesto, int32_t RyhmanMaxKoko, bool RyhmaAine) {
  FAineList.HandleAine(FOwner, AineNimi, Kesto, RyhmanMaxKoko, RyhmaAine);
}

void TYksikkoData::AddTunnit(double Value, int32_t ValueMin) {
  FTunnit += Value;
  FMinuutit += ValueMin;
}

// Units are matched by card number but kept in code order. The texts are fetched only when a unit
// is first met.
TYksikkoData* TYksikkoList::FindAddYksikko(int32_t KorttiId, TCustomTuntilaskija* Owner) {
  for (const auto& d : FItems)
    if (static_cast<TYksikkoData*>(d.get())->kortti() == KorttiId) return static_cast<TYksikkoData*>(d.get());
  QString koodi, nimi, taso;
  // A number of 0 or less, or a missing owner, makes a unit with empty code, name and level. Rows
  // without a unit are gathered there instead of being lost.
  if (KorttiId > 0 && Owner) {
    // One expression fetches code, name and level, joined by a separator, so a unit costs a single
    // lookup.
    const QString arvo = Owner->HaeTeksti(QStringLiteral("yksikot"),
                                          QStringLiteral("K3&\"@^@\"&K2&\"@^@\"&K100^K2"), KorttiId);
    const QStringList osat = arvo.split(QStringLiteral("@^@"));
    koodi = osat.value(0).trimmed();
    nimi = osat.value(1).trimmed();
    // Everything after the second separator belongs to the level, even if the separator occurs in
    // it again. Missing parts become empty.
    taso = osat.size() > 2 ? osat.mid(2).join(QStringLiteral("@^@")).trimmed() : QString();
  }
  return static_cast<TYksikkoData*>(SortAdd(std::make_unique<TYksikkoData>(Owner, KorttiId, koodi, nimi, taso)));
}

// The sum includes the unit that Aine itself belongs to. It covers this list only: one teacher's
// units in the teacher report, those of the whole run in the unit report. All rows must be in
// before it is called.
int32_t TYksikkoList::GetAineOppilaat(const TAineData& Aine) const {
  int32_t n = 0;
  for (const auto& d : FItems) {
    const TAineList& aineet = static_cast<TYksikkoData*>(d.get())->Aineet();
    for (int i = 0; i < aineet.Count(); ++i) {
      const TAineData* a = aineet.Aine(i);
      if (a->Sama(Aine.Koodi(), Aine.TunPituus(), Aine.RyhmanMaxKoko(), Aine.RyhmaAine())) n += a->Opiskelijat();
    }
  }
  return n;
}

// A unit without a level adds an empty text to the result, so its hours still get a line. The
// first spelling met is the one kept.
QStringList TYksikkoList::GetTasot() const {
  QStringList tasot;
  for (const auto& d : FItems) {
    const QString& t = static_cast<TYksikkoData*>(d.get())->Taso();
    if (std::none_of(tasot.begin(), tasot.end(),
                     [&t](const QString& x) { return x.compare(t, Qt::CaseInsensitive) == 0; }))
      tasot << t;
  }
  // The string list's own order: the locale's, case left out.
  std::stable_sort(tasot.begin(), tasot.end(),
                   [](const QString& a, const QString& b) { return AnsiCompareText(a, b) < 0; });
  return tasot;
}

// Sums what AddTunnit has stored in the units, so it gives 0 until their subjects have been
// calculated. The rounding removes the small remainders of adding doubles.
double TYksikkoList::GetTasoTunnit(const QString& Taso) const {
  double s = 0;
  for (const auto& d : FItems)
    if (static_cast<TYksikkoData*>(d.get())->Taso() == Taso) s += static_cast<TYksikkoData*>(d.get())->Tunnit();
  return RoundToDecimals(s, 2);
}

double TYksikkoList::GetYhteensaTunnit() const {
  double s = 0;
  for (const auto& d : FItems) s += static_cast<TYksikkoData*>(d.get())->Tunnit();
  return RoundToDecimals(s, 2);
}

// Creates the unit on its first row, so a teacher's list holds only units that have rows.
void TOpettajaData::AddAineRivi(const QString& Aine, int32_t YksikkoId, int32_t Kesto, int32_t RyhmanMaxKoko,
                                bool RyhmaAine) {
  FYksikkoList.FindAddYksikko(YksikkoId, FOwner)->AddAine(Aine, Kesto, RyhmanMaxKoko, RyhmaAine);
}

void TOpettajaData::AddTunnit(double Value, int32_t MinValue) {
  FTunnitYht += Value;
  FMinuutitYht += MinValue;
}

// ---------------------------------------------------------------------------
// The base calculator

TCustomTuntilaskija::TCustomTuntilaskija()
    : FOptKortti(std::make_unique<TRekKortti>()),
      FOppKortti(std::make_unique<TRekKortti>()),
      FTekstit(std::make_unique<TGetWithParseriCache>()) {
  TVuDerovuTalk* talk = SelkarTalk();
  // The session's own database comes first and the shared client one is the fallback. With
  // neither, the cards are left without a base.
  if (TClientKannat* kannat = talk && talk->Tietokanta() ? talk->Tietokanta() : ClientKannat()) {
    FOptKortti->SetKanta(kannat->FindRekByName(QStringLiteral("OptHenk")));
    FOppKortti->SetKanta(kannat->FindRekByName(QStringLiteral("OppHenk")));
  }
  if (talk) {
    // A setting that is empty, not a number or 0 becomes 45.
    const int32_t pituus =
        StrToIntDef(talk->GetWithParseri(QStringLiteral("KoulunTiedot"), QStringLiteral("K463"), NykyinenKoulu(),
                                         nullptr, 0)
                        .trimmed(),
                    0);
    FTunninPituus = pituus == 0 ? 45 : pituus;
  }
}

TCustomTuntilaskija::~TCustomTuntilaskija() {
  // Covers a run that ends before Viimeistele, such as by an exception, so that the printer gets
  // its orientation back.
  if (FTaulu) VapautaTaulu();
}

// Texts go through the calculator's cache, as the same subjects and units recur on many rows.
QString TCustomTuntilaskija::HaeTeksti(const QString& Kanta, const QString& Lauseke, int32_t Kortti) {
  return FTekstit->Get(Kanta, Lauseke, Kortti, 0);
}

// Returns false only when the user rejects the print target. The table is then already released
// and the orientation restored, so the caller just stops.
bool TCustomTuntilaskija::LuoTaulu(bool Vaaka, int HeaderRivi, bool KysyKohde) {
  if (!GlobalPrinter) CreateGlobalPrinter();
  // The flag keeps one save for each restore even if a table is created again before VapautaTaulu
  // has run.
  if (GlobalPrinter && !FSuuntaTallessa) {
    GlobalPrinter->SaveOrientation();
    FSuuntaTallessa = true;
  }
  if (GlobalPrinter) GlobalPrinter->SetOrientation(Vaaka ? vpoLandscape : vpoPortrait);
  FTaulu = std::make_unique<TTulostusTauluSelkar>(FParentForm);
  FTaulu->SetLuettelo(true);
  FTaulu->SetLuetteloHeaderRivi(HeaderRivi);
  if (!FOtsikko.isEmpty()) FTaulu->SetTulosteNimi(FOtsikko);
  if (!KysyKohde) return true;
  FTaulu->ShowForm();
  if (FTaulu->TulostusKohde() != Hylkaa) return true;
  VapautaTaulu();
  return false;
}

// The table goes before the orientation is restored. Clearing the flag makes a second call
// harmless, which matters because the destructor may follow Viimeistele.
void TCustomTuntilaskija::VapautaTaulu() {
  FTaulu.reset();
  if (FSuuntaTallessa && GlobalPrinter) GlobalPrinter->RestoreOrientation();
  FSuuntaTallessa = false;
}

// Prints when there is a table and releases it in either case.
void TCustomTuntilaskija::Viimeistele() {
  if (FTaulu) {
    FTaulu->SetVainSivutus(false);
    FTaulu->Print();
  }
  VapautaTaulu();
}

// Builds the header grid and the main grid. Subclasses must set FOtsikko and FSarakkeet before
// calling this, since both are written into the header here.
void TCustomTuntilaskija::AlustaTuloste(int, int) {
  // A table made earlier is used as it is. Otherwise a portrait one is created and the user asked
  // for the target; a rejection leaves FTaulu null, which Laske checks.
  if (!FTaulu && !LuoTaulu(false, 3, true)) return;
  // Without a printer the page gets the proportions of a portrait A4 sheet, 210 by 297.
  const int leveys = GlobalPrinter ? GlobalPrinter->PageWidthmm() : 21000;
  const int korkeus = GlobalPrinter ? GlobalPrinter->PageHeightmm() : 29700;
  TTulostusGrid* h = FTaulu->CreateGrid({tgAll});
  FTaulu->SetHeaderGrid(h);
  h->SetLeft(0);
  h->SetTop(0);
  h->SetWidth(leveys);
  h->SetHeight(0);
  // The header starts at height 0 and grows with its content, so the main grid is placed relative
  // to it rather than at a fixed position.
  h->SetAutoHeight(true);
  h->SetHorizMargin(100);
  h->SetVertMargin(100);
  h->SetRowCount(4);
  h->SetColCount(10);
  h->FindRow(0)->SetHeight(500);
  h->FindRow(2)->SetHeight(500);
  h->SetColWidth(0, 1500);
  TTulostusGrid* m = FTaulu->CreateGrid({tgAll});
  FTaulu->SetMainGrid(m);
  m->SetLeft(0);
  m->SetTop(0);
  m->SetSpecialRules({RelativeFromHeader});
  m->SetMarginFromHeader(0);
  m->SetWidth(leveys);
  m->SetHeight(korkeus);
  m->SetHorizMargin(100);
  m->SetVertMargin(100);
  m->SetRowCount(4);
  m->SetColCount(10);
  m->SetColWidth(0, 1500);
  m->SetColWidth(1, 5000);
  m->FindCol(1)->SetAutoWidth(false);
  TTulostusCell* otsikko = FTaulu->AddHeaderSolu(
      1, 1, FOtsikko + QLatin1Char(' ') + FormatDateTime(QStringLiteral("dd\".\"mm\".\"yyyy hh\":\"nn\":\"ss"), Now()));
  otsikko->SetColspan(8);
  otsikko->Font()->SetSize(12);
  otsikko->SetBold(true);
  // Heading 0 goes to column 1 and so on, leaving column 0 empty. The column numbers given to
  // AddCell follow the same count from 1.
  for (int i = 0; i < FSarakkeet.size(); ++i) FTaulu->AddHeaderSolu(3, i + 1, FSarakkeet[i])->SetBorderBits(4);
  FTulRivi = 0;
}

// Writes to the current row, FTulRivi, and does not advance it; callers use SeuraavaRivi when a
// row is full. The cell is returned for further settings such as a column span or borders.
TTulostusCell* TCustomTuntilaskija::AddCell(int Sarake, const QString& Teksti, THorizAlign Tasaus, bool Kursiivi) {
  TTulostusCell* c = FTaulu->AddSolu(FTulRivi, Sarake, Teksti);
  c->SetHorizAlign(Tasaus);
  c->SetVertAlign(vaBottom);
  if (Kursiivi) c->SetItalic(true);
  return c;
}

void TCustomTuntilaskija::Laske(const QByteArray& ValitutStr) {
  // Each teacher is a 4-byte little-endian card number, so 12 bytes are three teachers; a shorter
  // tail is ignored. An empty selection ends before any dialog for the target.
  const int opettajia = static_cast<int>(ValitutStr.size() / 4);
  if (opettajia == 0) return;
  AlustaTuloste(0, 0);
  if (!FTaulu) return;
  // All numbers are announced before the first Read, as a prefetch helps only when it comes ahead
  // of the reading.
  for (int i = 0; i < opettajia; ++i)
    FOptKortti->AddPrefetch(qFromLittleEndian<int32_t>(ValitutStr.constData() + 4 * i));
  for (int i = 0; i < opettajia; ++i) {
    // A card that cannot be read is skipped whole, so neither AloitaOpettaja nor LopetaOpettaja
    // runs for it.
    if (!FOptKortti->Read(qFromLittleEndian<int32_t>(ValitutStr.constData() + 4 * i))) continue;
    AloitaOpettaja();
    OpetusRivit();
    if (FMuuTyo) MuutTehtavat();
    LopetaOpettaja();
  }
  // Runs after the last teacher and before printing, so a report over the whole run can still add
  // its rows here.
  LopetaLaskenta();
  Viimeistele();
}

// Gives the unit of a student who counts in this run, otherwise -1. A result of 0 or more means
// the student counts, even if the unit is 0.
int32_t TCustomTuntilaskija::OppilaanYksikko(int32_t Oppilas) {
  // The same student comes on many rows: read once per run.
  const auto loydetty = FOppilaat.find(Oppilas);
  if (loydetty != FOppilaat.end()) return loydetty->second;
  int32_t yksikko = -1;
  if (FOppKortti->Read(Oppilas) && FOppKortti->Get(1).isEmpty()) {
    // Only the codes 1 and 4 count as enrolled in fields 303 and 304.
    const auto kirjoilla = [](int32_t k) { return k == 1 || k == 4; };
    const bool kevat = kirjoilla(VarRawToInt(FOppKortti->Get(303)));
    const bool syksy = kirjoilla(VarRawToInt(FOppKortti->Get(304)));
    // With both flags on, either field is enough. With FKevat alone only field 303 decides, and
    // with FSyksy alone only field 304.
    if (FKevat ? (kevat || (FSyksy && syksy)) : syksy) yksikko = VarRawToInt(FOppKortti->Get(220));
  }
  // The -1 is stored as well, so an uncounted student is not read again. The stored answers depend
  // on FKevat and FSyksy, which must therefore be set before the first row.
  FOppilaat.emplace(Oppilas, yksikko);
  return yksikko;
}

// Row j of the six fields describes one lesson, and field 600 sets the number of rows. A shorter
// field gives empty values for its missing rows instead of shifting the others.
void TCustomTuntilaskija::OpetusRivit() {
  TCustomMulti aineet, oppilaat, kestot, koot, ryhmat, yksikot;
  aineet.SetData(FOptKortti->Get(600));
  oppilaat.SetData(FOptKortti->Get(603));
  kestot.SetData(FOptKortti->Get(607));
  koot.SetData(FOptKortti->Get(887));
  ryhmat.SetData(FOptKortti->Get(884));
  yksikot.SetData(FOptKortti->Get(881));
  for (int32_t j = 1; j <= aineet.Count(); ++j) {
    const int32_t kesto = TlNumeroTeksti(TlRivi(kestot, j));
    if (FKarsi1Min && kesto == 1) continue;
    const int32_t maxKoko = TlNumeroTeksti(TlRivi(koot, j));
    // Any content in field 884 marks a group subject; the value itself is not looked at.
    const bool ryhmaAine = !TlRivi(ryhmat, j).isEmpty();
    const int32_t oppilas = VarRawToInt(TlRivi(oppilaat, j));
    const int32_t yksikko = oppilas > 0 ? OppilaanYksikko(oppilas) : -1;
    const QByteArray muuYksikko = TlRivi(yksikot, j);
    // A row is dropped only when it has neither a counted student nor a unit of its own in field
    // 881.
    if (yksikko < 0 && muuYksikko.isEmpty()) continue;
    const QString nimi = HaeTeksti(QStringLiteral("ainekoodit"), QStringLiteral("K2"), VarRawToInt(TlRivi(aineet, j)));
    // The student's unit goes ahead of the row's own. Rows entered by their own unit get "* "
    // before the name, and as the name is part of the identity, they never merge with the
    // students' line for the same subject.
    if (yksikko >= 0)
      HandleAineRivi(nimi, yksikko, kesto, maxKoko, ryhmaAine);
    else
      HandleAineRivi(QStringLiteral("* ") + nimi, VarRawToInt(muuYksikko), kesto, maxKoko, ryhmaAine);
  }
}

// Sends the teacher's other duties down the same path as lessons. The limit of -2 makes each row
// count as one, so the hours come out: two equal rows of 60 minutes in one unit give 120 / 2 / 45
// * 2 = 2.67. TOptTuntiLaskija recognises the -2 and leaves the count out of the print.
void TCustomTuntilaskija::MuutTehtavat() {
  TCustomMulti tehtavat, kestot, yksikot;
  tehtavat.SetData(FOptKortti->Get(2100));
  kestot.SetData(FOptKortti->Get(2135));
  yksikot.SetData(FOptKortti->Get(2150));
  for (int32_t j = 1; j <= tehtavat.Count(); ++j) {
    const QString nimi =
        HaeTeksti(QStringLiteral("opttehtavat"), QStringLiteral("K2"), VarRawToInt(TlRivi(tehtavat, j)));
    HandleAineRivi(QStringLiteral("* ") + nimi, VarRawToInt(TlRivi(yksikot, j)), TlNumeroTeksti(TlRivi(kestot, j)),
                   -2, false);
  }
}

bool TCustomTuntilaskija::KysyLaskentaOptiot(const QString& Kehys1, const QStringList& Optiot1,
                                             const QByteArray& Oletus1, const QString& Kehys2,
                                             const QStringList& Optiot2, const QByteArray& Oletus2,
                                             QByteArray& Arvot1, QByteArray& Arvot2) {
  // The show mode is left at 0, so this dialog has no date fields. Frame 2 stays hidden when
  // Optiot2 is empty, and Arvot2 is then empty too.
  TOptionForm f;
  if (FParentForm) CenterForm(&f, FParentForm);
  f.SetCaption(LocText(8443, QStringLiteral("Laskennan optiot")));
  f.OptioGrp->SetCaption(Kehys1);
  f.OptioGrp2->SetCaption(Kehys2);
  for (int i = 0; i < Optiot1.size(); ++i) f.AddOptio(Optiot1[i], TlValittu(Oletus1, i), 1);
  for (int i = 0; i < Optiot2.size(); ++i) f.AddOptio(Optiot2[i], TlValittu(Oletus2, i), 2);
  if (f.ShowModal() != mrOk) return false;
  // Asked without the length prefix, so that character i is option i for TlValittu. The outputs
  // are not touched on cancel.
  Arvot1 = f.GetCheckValues(false, 1);
  Arvot2 = f.GetCheckValues(false, 2);
  return true;
}

// ---------------------------------------------------------------------------
// Per teacher

TOptTuntiLaskija::~TOptTuntiLaskija() = default;

void TOptTuntiLaskija::Laske(const QByteArray& ValitutStr) {
  QByteArray ryhma1, ryhma2;
  if (!KysyLaskentaOptiot(LocText(8444, QStringLiteral("Valitse laskennassa huomioitavat opiskelijat")),
                          {LocText(2592, QStringLiteral("Kirjoilla 20.1.")),
                           LocText(2591, QStringLiteral("Kirjoilla 20.9."))},
                          "11", LocText(8445, QStringLiteral("Huomioi laskennassa")),
                          {LocText(8447, QStringLiteral("Muu työ")),
                           LocText(8794, QStringLiteral("Älä huomioi 1 min kestoja"))},
                          "10", ryhma1, ryhma2))
    return;
  // The positions follow the order of the options given above; a new option in the middle would
  // shift these numbers.
  FKevat = TlValittu(ryhma1, 0);
  FSyksy = TlValittu(ryhma1, 1);
  FMuuTyo = TlValittu(ryhma2, 0);
  FKarsi1Min = TlValittu(ryhma2, 1);
  // With no students and no other work chosen there is nothing to count, so the run ends before
  // the target is asked.
  if (!FKevat && !FSyksy && !FMuuTyo) return;
  // The call names the base class because Laske is overridden here; an unqualified call would come
  // back to this method.
  TCustomTuntilaskija::Laske(ValitutStr);
}

void TOptTuntiLaskija::AlustaTuloste(int Sarakkeita, int Riveja) {
  // Title and headings are set first because the base writes them into the header. The nine
  // headings match columns 1 to 9 in TulostaAine.
  FOtsikko = LocText(2600, QStringLiteral("Opettajien tunnit yksiköittäin"));
  FSarakkeet = {LocText(8, QStringLiteral("Opettaja")),    LocText(2599, QStringLiteral("Yksikkö")),
                LocText(2598, QStringLiteral("Ainenimi")),  LocText(2597, QStringLiteral("Opp")),
                LocText(2582, QStringLiteral("Min/opp")),   LocText(2596, QStringLiteral("Min/vko")),
                LocText(2595, QStringLiteral("H/vko")),     LocText(2594, QStringLiteral("Op/ryh")),
                LocText(2593, QStringLiteral("Op/ryh yht"))};
  TCustomTuntilaskija::AlustaTuloste(Sarakkeita, Riveja);
}

void TOptTuntiLaskija::AloitaOpettaja() {
  // Replaces the previous teacher's data, so units and totals start from nothing for each card.
  FOpe = std::make_unique<TOpettajaData>(
      this, QStringLiteral("%1 %2").arg(FOptKortti->GetText(2), FOptKortti->GetText(3)));
}

void TOptTuntiLaskija::HandleAineRivi(const QString& Aine, int32_t YksikkoId, int32_t Kesto, int32_t RyhmanMaxKoko,
                                      bool RyhmaAine) {
  if (FOpe) FOpe->AddAineRivi(Aine, YksikkoId, Kesto, RyhmanMaxKoko, RyhmaAine);
}

// Calculates and prints one teacher: the name, then each unit with its subject lines, then the
// totals. A teacher without rows leaves no trace, not even the name.
void TOptTuntiLaskija::LopetaOpettaja() {
  if (!FOpe || !FTaulu) return;
  TYksikkoList& yksikot = FOpe->Yksikot();
  if (yksikot.Count() == 0) return;
  AddCell(1, FOpe->Opettaja());
  // Marks the row with the teacher's name as a suitable place for a page break.
  FTaulu->MainGrid()->FindRow(FTulRivi)->SetSuggestPageBreak(true);
  // A total row: the label spans columns 4 and 5, minutes and hours stand under their own headings
  // in 6 and 7, and the row is then closed.
  const auto summa = [this](const QString& Otsikko, int32_t Min, double Tunnit) {
    AddCell(4, Otsikko, haLeft, true)->SetColspan(2);
    AddCell(6, QString::number(Min), haRight, true);
    AddCell(7, FloatToDecimalText(Tunnit, 2), haRight, true);
    SeuraavaRivi();
  };
  for (int u = 0; u < yksikot.Count(); ++u) {
    TYksikkoData* y = yksikot.Yksikko(u);
    SeuraavaRivi();
    AddCell(2, y->Koodi());
    for (int i = 0; i < y->Aineet().Count(); ++i) {
      TAineData* a = y->Aineet().Aine(i);
      // Student counts are complete by now and LaskeTiedot does not change them, so units can be
      // calculated one by one. AddTunnit must follow it, since the hours and the final minutes
      // come from there.
      a->LaskeTiedot(yksikot.GetAineOppilaat(*a));
      TulostaAine(a);
      y->AddTunnit(a->TunVko(), a->MinVko());
    }
    FOpe->AddTunnit(y->Tunnit(), y->Minuutit());
    SeuraavaRivi();
    // With a single unit this row would only repeat the teacher's total.
    if (yksikot.Count() > 1) summa(LocText(2589, QStringLiteral("Yksikkö yht:")), y->Minuutit(), y->Tunnit());
  }
  if (FOpe->TunnitYht() > 0) SeuraavaRivi();
  summa(LocText(2588, QStringLiteral("Opettaja yht:")), FOpe->MinuutitYht(), FOpe->TunnitYht());
}

void TOptTuntiLaskija::TulostaAine(TAineData* Aine) {
  AddCell(3, Aine->Koodi());
  // For other duties the count is the number of rows, not students, so it is not printed.
  if (Aine->Opiskelijat() > 0 && Aine->RyhmanMaxKoko() != -2)
    AddCell(4, QString::number(Aine->Opiskelijat()), haRight);
  AddCell(5, QString::number(Aine->TunPituus()), haRight);
  AddCell(6, QString::number(Aine->MinVko()), haRight);
  AddCell(7, TlLyhyt(Aine->TunVko()), haRight);
  if (Aine->RyhmaAine()) {
    // Without a limit FRyhmat equals the number of students, so one group is shown instead: 7
    // students print as "7 / 1", and with a limit of 3 as "7 / 3". Column 9 shows the same for the
    // students of all the teacher's units.
    const bool rajaton = Aine->RyhmanMaxKoko() < 2;
    AddCell(8, rajaton ? QStringLiteral("%1 / 1").arg(Aine->Opiskelijat())
                       : QStringLiteral("%1 / %2").arg(Aine->Opiskelijat()).arg(Aine->Ryhmat()),
            haRight);
    AddCell(9, rajaton ? QStringLiteral("%1 / 1").arg(Aine->OpiskelijatYht())
                       : QStringLiteral("%1 / %2").arg(Aine->OpiskelijatYht()).arg(Aine->RyhmatYht()),
            haRight);
  }
  SeuraavaRivi();
}

// ---------------------------------------------------------------------------
// Per unit

TYksikkoTuntiLaskija::TYksikkoTuntiLaskija() : FYksikotList(std::make_unique<TYksikkoList>()) {}

TYksikkoTuntiLaskija::~TYksikkoTuntiLaskija() = default;

void TYksikkoTuntiLaskija::Laske(const QByteArray& ValitutStr) {
  QByteArray ryhma1, ryhma2;
  // Both options go in frame 1, so ryhma2 stays empty and only ryhma1 is read below.
  if (!KysyLaskentaOptiot(LocText(8445, QStringLiteral("Huomioi laskennassa")),
                          {LocText(8447, QStringLiteral("Muu työ")),
                           LocText(8794, QStringLiteral("Älä huomioi 1 min kestoja"))},
                          "10", QString(), {}, {}, ryhma1, ryhma2))
    return;
  FMuuTyo = TlValittu(ryhma1, 0);
  FKarsi1Min = TlValittu(ryhma1, 1);
  TCustomTuntilaskija::Laske(ValitutStr);
}

void TYksikkoTuntiLaskija::AlustaTuloste(int Sarakkeita, int Riveja) {
  FOtsikko = LocText(2587, QStringLiteral("Tunnit yksiköittäin"));
  FSarakkeet = {LocText(2599, QStringLiteral("Yksikkö")), LocText(2598, QStringLiteral("Ainenimi")),
                LocText(2586, QStringLiteral("OppLkm")),  LocText(2585, QStringLiteral("RyhKoko")),
                LocText(2594, QStringLiteral("Op/ryh")),  LocText(2596, QStringLiteral("Min/vko")),
                LocText(2595, QStringLiteral("H/vko")),   LocText(2584, QStringLiteral("Ryhmäaine"))};
  // This dialog does not ask about enrolment, so both dates are taken. It is early enough here,
  // because the base Laske calls this method before it reads any student.
  FSyksy = true;
  FKevat = true;
  TCustomTuntilaskija::AlustaTuloste(Sarakkeita, Riveja);
}

void TYksikkoTuntiLaskija::HandleAineRivi(const QString& Aine, int32_t YksikkoId, int32_t Kesto,
                                          int32_t RyhmanMaxKoko, bool RyhmaAine) {
  // One list serves the whole run, so rows of different teachers merge when unit, name, duration,
  // limit and group mark agree.
  FYksikotList->FindAddYksikko(YksikkoId, this)->Aineet().HandleAine(this, Aine, Kesto, RyhmanMaxKoko, RyhmaAine);
}

void TYksikkoTuntiLaskija::TulostaAine(TAineData* Aine) {
  AddCell(2, Aine->Koodi());
  if (Aine->Opiskelijat() > 0) AddCell(3, QString::number(Aine->Opiskelijat()), haRight);
  // The limit is printed only from 2 up, which leaves out rows without a limit and the -2 of other
  // duties.
  if (Aine->RyhmanMaxKoko() > 1) AddCell(4, QString::number(Aine->RyhmanMaxKoko()), haRight);
  if (Aine->RyhmaAine())
    AddCell(5,
            Aine->RyhmanMaxKoko() < 2 ? QStringLiteral("%1 / 1").arg(Aine->Opiskelijat())
                                      : QStringLiteral("%1 / %2").arg(Aine->Opiskelijat()).arg(Aine->Ryhmat()),
            haRight);
  AddCell(6, QString::number(Aine->MinVko()), haRight);
  AddCell(7, FloatToDecimalText(Aine->TunVko(), 2), haRight);
  if (Aine->RyhmaAine()) AddCell(8, QStringLiteral("X"), haCenter);
  SeuraavaRivi();
}

// Does the calculation and printing of the whole run: the units with their subjects, then hours by
// level, then the grand total. The level and grand totals read what AddTunnit stored in the first
// loop, so that loop has to come first.
void TYksikkoTuntiLaskija::LopetaLaskenta() {
  if (!FTaulu) return;
  TYksikkoList& yksikot = *FYksikotList;
  for (int u = 0; u < yksikot.Count(); ++u) {
    TYksikkoData* y = yksikot.Yksikko(u);
    // Rows without a unit card get no heading line, but their subjects and total are still
    // printed.
    if (y->kortti() > 0) {
      AddCell(1, y->Koodi());
      SeuraavaRivi();
    }
    for (int i = 0; i < y->Aineet().Count(); ++i) {
      TAineData* a = y->Aineet().Aine(i);
      // Here the students of the same subject line are summed over all units of the run, whoever
      // teaches them.
      a->LaskeTiedot(yksikot.GetAineOppilaat(*a));
      TulostaAine(a);
      y->AddTunnit(a->TunVko(), a->MinVko());
    }
    AddCell(2, LocText(2589, QStringLiteral("Yksikkö yht:")), haLeft, true)->SetColspan(2);
    AddCell(7, FloatToDecimalText(y->Tunnit(), 2), haRight, true);
    SeuraavaRivi();
  }
  SeuraavaRivi();
  const QStringList tasot = yksikot.GetTasot();
  // The first level is written cell by cell so that its border runs across all eight columns,
  // empty ones included. When it is the only level the row also gets bit 4, being the last as
  // well.
  for (int s = 1; s <= 8; ++s) {
    TTulostusCell* c;
    if (!tasot.isEmpty() && s == 1)
      c = AddCell(1, tasot[0]);
    else if (!tasot.isEmpty() && s == 7)
      c = AddCell(7, TlLyhyt(yksikot.GetTasoTunnit(tasot[0])), haRight);
    else
      c = AddCell(s, QString(), haLeft, true);
    c->SetBorderBits(tasot.size() == 1 ? 1 | 4 : 1);
  }
  // Level 0 is already on the row above, so the rest start from 1.
  for (int t = 1; t < tasot.size(); ++t) {
    SeuraavaRivi();
    AddCell(1, tasot[t]);
    AddCell(7, TlLyhyt(yksikot.GetTasoTunnit(tasot[t])), haRight);
  }
  SeuraavaRivi();
  for (int s = 1; s <= FSarakkeet.size(); ++s) {
    // Column 1 has the label and column 7 the hours under their heading; the other cells are empty
    // but carry the border. The total is taken over the units directly, not from the level rows.
    const QString teksti = s == 1   ? LocText(2583, QStringLiteral("Tunnit yht:"))
                           : s == 7 ? TlLyhyt(yksikot.GetYhteensaTunnit())
                                    : QString();
    AddCell(s, teksti, s == 1 ? haLeft : haRight, true)->SetBorderBits(1);
  }
}

// ---------------------------------------------------------------------------
// Opening

bool AvaaTuntiLaskenta(TRekRuutu& Rekisteri, TRekAliIkkuna& Pyynto) {
  // The class name must match exactly. An unknown one returns false with Pyynto unchanged, so the
  // caller can try something else.
  std::unique_ptr<TCustomTuntilaskija> laskija;
  if (Pyynto.Luokka == QLatin1String("TOptTuntiLaskija"))
    laskija = std::make_unique<TOptTuntiLaskija>();
  else if (Pyynto.Luokka == QLatin1String("TYksikkoTuntiLaskija"))
    laskija = std::make_unique<TYksikkoTuntiLaskija>();
  else if (Pyynto.Luokka == QLatin1String("TOptOppLaskija"))
    laskija = std::make_unique<TOptOppLaskija>();
  else if (Pyynto.Luokka == QLatin1String("TOptOppYhtLaskija"))
    laskija = std::make_unique<TOptOppYhtLaskija>();
  else
    return false;
  // Set before Laske, because the option dialog is centred on this form and the printout is
  // created with it.
  laskija->SetParentForm(Rekisteri.Form());
  laskija->Laske(Pyynto.Data);
  // Set whenever the class was recognised and Laske returned, also when the user cancelled, as
  // Laske gives no result.
  Pyynto.Ok = true;
  return true;
}
