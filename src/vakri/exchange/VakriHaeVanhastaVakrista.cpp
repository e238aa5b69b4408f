/*
 * Reads a directory of fixed-width record files and small text files and turns it into quoted CSV
 * lines in FCsvBuf. Lue runs the steps in a fixed order: POINTER gives the counts, KENTAT the
 * field widths and PIT the students of each class, and these then drive the reading of people,
 * rooms and groups. The files refer to objects by 1-based number, so an object's position in its
 * FTemp list is its identity and no record may be skipped when a list is filled. Groups hold plain
 * pointers to objects that those lists own. Checks that fail throw, and Lue turns the exception
 * into false and a text in FVirhe.
 */
#include "vakri/exchange/VakriHaeVanhastaVakrista.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "Utils/Collation.h"
#include "Utils/Digests.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "record/kentat.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "vakri/model/VakriBaseKoulu.h"

namespace {

// Records of no width cannot back their count; the int16 pointers reach no
// further than this anyway.
constexpr int32_t kVvIlmanLeveytta = 32767;

// Being noreturn, it lets a caller use the checked value on the next line without an else branch.
[[noreturn]] void VvHylkaa(const QString& Syy) { throw EVanhaVakriVirhe(Syy); }

// A text file read line by line; lines end at LF, a CR before it goes.
class TVvTekstiTiedosto {
 public:
  // A file that cannot be opened throws here, so an existing object has an open file. TTietueet
  // below leaves that decision to its user instead.
  explicit TVvTekstiTiedosto(const QString& Nimi) : FFile(Nimi) {
    if (!FFile.open(QIODevice::ReadOnly)) VvHylkaa(QStringLiteral("Cannot open file %1").arg(Nimi));
  }
  // An empty line comes back as an empty array, while running out of lines throws, so a caller can
  // tell the two apart.
  QByteArray Rivi() {
    if (FFile.atEnd()) VvHylkaa(QStringLiteral("%1: too few lines").arg(FFile.fileName()));
    // Only the start of a line matters; a long line is passed over.
    QByteArray r = FFile.readLine(4096);
    if (r.endsWith('\n')) {
      r.chop(1);
    } else if (!FFile.atEnd()) {
      // The read stopped at its byte limit with the line unfinished. The rest is consumed up to
      // and including the LF, otherwise the next call would take the tail for a new line. A last
      // line without LF never gets here, as the file is then at its end.
      char c = 0;
      while (FFile.getChar(&c) && c != '\n') {
      }
    }
    if (r.endsWith('\r')) r.chop(1);
    return r;
  }
  // The integer a line begins with (blanks before it allowed).
  int32_t Luku() {
    const QByteArray r = Rivi();
    int i = 0;
    while (i < r.size() && (r[i] == ' ' || r[i] == '\t')) ++i;
    int j = i;
    if (j < r.size() && (r[j] == '-' || r[j] == '+')) ++j;
    // The first place a digit may stand. For "  -12 x" i is 2, alku is 3 and j ends at 5, so
    // mid(2, 3) gives "-12". A lone sign leaves j at alku, and ok stays false; a number too large
    // for int32 is refused the same way by toInt.
    const int alku = j;
    while (j < r.size() && r[j] >= '0' && r[j] <= '9') ++j;
    bool ok = false;
    const int32_t n = j > alku ? r.mid(i, j - i).toInt(&ok) : 0;
    if (!ok) VvHylkaa(QStringLiteral("%1: a line without a number").arg(FFile.fileName()));
    return n;
  }

 private:
  QFile FFile;
};

// More lenient than Luku on failure but stricter on form: the whole trimmed text has to be a
// number, so "12a" gives 0 where Luku would give 12. Callers treat 0 as no number.
int32_t VvLukuTaiNolla(const QString& S) {
  bool ok = false;
  const int32_t n = S.trimmed().toInt(&ok);
  return ok ? n : 0;
}

// A text field of a record: decoded, trimmed.
QString VvTeksti(const QByteArray& Tietue, int64_t Alku, int64_t Pituus) {
  // A field of no width is an empty text, and one that runs past the record is cut: start 8 and
  // length 5 in a record of 10 bytes gives 2 bytes.
  if (Pituus <= 0 || Alku >= Tietue.size()) return QString();
  const qsizetype n = static_cast<qsizetype>(std::min<int64_t>(Pituus, Tietue.size() - Alku));
  return RawToStr(Tietue.constData() + Alku, n).trimmed();
}

// Keeps commas out of names and abbreviations taken from the record files; OppilaatTeksti and
// ResurssiBuf use the comma as their separator. S is a copy, so the caller's string is untouched.
QString VvPisteiksi(QString S) { return S.replace(QLatin1Char(','), QLatin1Char('.')); }

// A value inside a quoted field of an import line: a double quote would end
// the field early and a line break the line, so neither is kept; other
// control bytes of a damaged record go the same way.
QString VvCsvArvo(const QString& S) {
  QString s = S;
  s.replace(QLatin1Char('"'), QLatin1Char('\''));
  for (QChar& c : s)
    if (c.unicode() < 0x20) c = QLatin1Char(' ');
  return s;
}

// Splits at the first blank: "Aa Bb Cc" gives "Aa" and "Bb Cc". Without a blank both parts get the
// whole name, so EtsiHenkilo then needs a person whose names both equal it.
void VvJaaHenkilo(const QString& Nimi, QString& A, QString& B) {
  const int p = Nimi.indexOf(QLatin1Char(' '));
  if (p < 0) {
    A = Nimi;
    B = Nimi;
  } else {
    A = Nimi.left(p);
    B = Nimi.mid(p + 1).trimmed();
  }
}

bool VvSamaNimi(const QString& X, const QString& Y) { return CompareTextFi(X, Y) == 0; }

// Walks a chain: a pointer met twice means a loop.
class TVvKetju {
 public:
  // The initial zeros differ from the first stamp, 1, so no entry counts as visited at the start.
  explicit TVvKetju(size_t Koko) : FNahty(Koko + 1, 0) {}
  // A new chain gets a new stamp instead of a cleared table; older stamps no longer match. An
  // entry may therefore lie on several chains, and only a second visit within one chain is a loop.
  void Uusi() { ++FKierros; }
  // Has to be called at every step of a walk. The walks in LueRyhmat stop only at a zero or
  // negative pointer, so a circular chain would otherwise run forever.
  void Kay(int32_t I, const char* Nimi) {
    if (I < 0 || static_cast<size_t>(I) >= FNahty.size())
      VvHylkaa(QStringLiteral("PAKETTI: pointer %1 outside %2").arg(I).arg(QLatin1String(Nimi)));
    if (FNahty[static_cast<size_t>(I)] == FKierros)
      VvHylkaa(QStringLiteral("PAKETTI: chain %1 loops at %2").arg(QLatin1String(Nimi)).arg(I));
    FNahty[static_cast<size_t>(I)] = FKierros;
  }

 private:
  std::vector<uint32_t> FNahty;
  uint32_t FKierros = 1;
};

}  // namespace

// A fixed-width record file: every read is checked against the file's
// size, so that a short file fails instead of reading garbage.
class TVanhastaVakrista::TTietueet {
 public:
  // A failed open is only recorded. The caller asks Auki and decides whether the file is required,
  // and Koko reports 0 meanwhile.
  explicit TTietueet(const QString& Nimi) : FFile(Nimi) { FAuki = FFile.open(QIODevice::ReadOnly); }
  bool Auki() const { return FAuki; }
  int64_t Koko() const { return FAuki ? FFile.size() : 0; }
  QByteArray Lue(int64_t Kohta, int64_t Pituus) {
    // Records of no width are legal and never touch the file, so a layout without these fields can
    // still be walked by count.
    if (Pituus <= 0) return QByteArray();
    if (Kohta < 0 || Kohta + Pituus > Koko())
      VvHylkaa(QStringLiteral("%1: record at %2 beyond the end").arg(FFile.fileName()).arg(Kohta));
    FFile.seek(Kohta);
    QByteArray b = FFile.read(Pituus);
    // The range was checked above, so a shortfall here means the read itself failed.
    if (b.size() != Pituus) VvHylkaa(QStringLiteral("%1: short read").arg(FFile.fileName()));
    return b;
  }

 private:
  QFile FFile;
  bool FAuki = false;
};

// The pointer tables of PAKETTI; entry 0 of each table is unused.
struct TVanhastaVakrista::TPaketti {
  // LueRyhmat follows SElem, SVal, SOpHn and SJak as next pointers: element e is followed by
  // SElem[e], and a value of 0 or less ends the chain. Until PAKETTI has been read the tables are
  // empty, and At then refuses even index 0.
  std::vector<int32_t> ElemPtr, JaksoPtr, TunPtr, SElem, AinPtr, OpHnPtr, EPPtr, ValPtr, ETPtr, Luokka, SVal, Jaks,
      Tunt, SJak, Ope, Hne, SOpHn, EPak, SPak, ETun, STun;

  // Table entry I; a pointer outside the table fails the read.
  static int32_t At(const std::vector<int32_t>& T, int64_t I, const char* Nimi) {
    // A table for 3 entries has size 4, so 0 to 3 pass. Index 0 yields the unused entry, whose 0
    // ends a chain.
    if (I < 0 || I >= static_cast<int64_t>(T.size()))
      VvHylkaa(QStringLiteral("PAKETTI: pointer %1 outside %2").arg(I).arg(QLatin1String(Nimi)));
    return T[static_cast<size_t>(I)];
  }
};


// ---------------------------------------------------------------------------

QString TVanhaVakriRyhma::OppilaatTeksti() const {
  // The list can mix students with whole classes, which LueRyhmat adds when a class has no
  // students. A class is written by name behind the marker, as in "###LK###7A", and a student by
  // identifier.
  QStringList l;
  for (const TSelkarTieto* o : Oppilaat)
    l << (dynamic_cast<const TVanhaVakriLuokka*>(o) ? QStringLiteral("###LK###") + o->Nimi1 : o->Tunniste);
  return l.join(QLatin1Char(','));
}

// The same entries as OppilaatTeksti, but each is converted by StrToRaw separately. A change to
// the marker or separator has to be made in both.
QByteArray TVanhaVakriRyhma::OppilaatBuf() const {
  QByteArray b;
  for (size_t i = 0; i < Oppilaat.size(); ++i) {
    const TSelkarTieto* o = Oppilaat[i];
    if (i > 0) b += ',';
    b += StrToRaw(dynamic_cast<const TVanhaVakriLuokka*>(o) ? QStringLiteral("###LK###") + o->Nimi1 : o->Tunniste);
  }
  return b;
}

// Teachers and rooms come mixed, in the order LueRyhmat met them and with repeats kept.
QString TVanhaVakriRyhma::ResurssiBuf() const {
  QStringList l;
  for (const TSelkarTieto* r : Resurssit) l << r->Tunniste;
  return l.join(QLatin1Char(','));
}

TVanhastaVakrista::TVanhastaVakrista() : FCsvBuf(std::make_unique<TSafeStringListCRLFBuffer>()) {}
TVanhastaVakrista::~TVanhastaVakrista() = default;

// The closing slash lets Tiedosto simply append a file name. An empty path stays empty, since a
// slash alone would point at the root directory.
void TVanhastaVakrista::SetPolku(const QString& Value) {
  FPolku = Value;
  if (!FPolku.isEmpty() && !FPolku.endsWith(QLatin1Char('/'))) FPolku += QLatin1Char('/');
}

QString TVanhastaVakrista::Tiedosto(const char* Nimi) const { return FPolku + QLatin1String(Nimi); }

// Tests presence only. KENTAT and PAKETTI are not on the list; the steps that read them report
// their absence, so true here does not promise that Lue succeeds.
bool TVanhastaVakrista::CheckPolku() const {
  for (const char* n : {"AINEET", "POINTER", "OPPILAAT", "PAIKAT", "VALINNAT", "PIT", "O", "L", "H"})
    if (!QFileInfo(Tiedosto(n)).isFile()) return false;
  return true;
}

// The order is binding: LueKentat needs FVersio from LuePointer, LueOppilaat needs the widths and
// FPit, and LueRyhmat looks up classes, teachers and rooms by their position in the finished
// lists.
bool TVanhastaVakrista::Lue() {
  FVirhe.clear();
  try {
    LuePointer();
    LueKentat();
    LuePit();
    LueOppilaat();
    LueOpettajat();
    LueHuoneet();
    LueRyhmat();
    // Comes last, so that a failure in any reading step adds no lines to FCsvBuf.
    TeeCsv();
    return true;
  } catch (const Exception& e) {
    FVirhe = e.Message();
  } catch (const std::exception& e) {
    FVirhe = QString::fromLocal8Bit(e.what());
  }
  return false;
}

void TVanhastaVakrista::LuePointer() {
  TVvTekstiTiedosto f(Tiedosto("POINTER"));
  const QByteArray eka = f.Rivi();
  if (eka.isEmpty()) VvHylkaa(QStringLiteral("POINTER: empty first line"));
  QByteArray jaksot = eka;
  // A first line such as "V2" gives version 2 and moves the period count to the second line.
  // Without the V the first line is itself the period count, and the version is 0.
  if (eka.startsWith('V')) {
    FVersio = VvLukuTaiNolla(QString::fromLatin1(eka.mid(1)));
    jaksot = f.Rivi();
  } else {
    FVersio = 0;
  }
  FJaksoja = VvLukuTaiNolla(QString::fromLatin1(jaksot));
  // The order of the addresses is the order of the lines in the file; moving one shifts the
  // meaning of all that follow.
  for (int32_t* n : {&FMaxPak, &FMaxEle, &FMaxTun, &FMaxAin, &FMaxVal, &FMaxJak, &FMaxOpHn, &FMaxEp, &FMaxEt, &Fll,
                     &Fol, &Fhl, &FxLkm, &FyMax, &FJako})
    *n = f.Luku();
  // These counts size tables and bound loops later. FJako is not among them: LueRyhmat checks it
  // just before dividing by it.
  for (int32_t n : {FMaxPak, FMaxEle, FMaxTun, FMaxAin, FMaxVal, FMaxJak, FMaxOpHn, FMaxEp, FMaxEt, Fll, Fol, Fhl})
    if (n < 0) VvHylkaa(QStringLiteral("POINTER: a negative count"));
}

void TVanhastaVakrista::LueKentat() {
  TVvTekstiTiedosto f(Tiedosto("KENTAT"));
  FPriKent = f.Luku();
  FValKent = f.Luku();
  FANimKent = f.Luku();
  FNroKent = f.Luku();
  // Version 0 has no line for this width, so 1 is assumed and the next line read is already
  // FKentta.
  FSotuKent = FVersio != 0 ? f.Luku() : 1;
  FKentta = f.Luku();
  FPaKent = f.Luku();
  if (FVersio > 0) {
    for (int32_t* n : {&FLNroKent, &FLLyhKent, &FLNimiKent, &FONroKent, &FOLyhKent, &FONimiKent, &FAnsKent,
                       &FHNroKent, &FHLyhKent, &FHNimiKent})
      *n = f.Luku();
  } else {
    // In version 0 the records of L, O and H have no width. Their fields come out empty, yet each
    // counted class, teacher and room still gets its list entry, which keeps the numbering intact.
    FLNroKent = FLLyhKent = FLNimiKent = FONroKent = FOLyhKent = FONimiKent = FAnsKent = FHNroKent = FHLyhKent =
        FHNimiKent = 0;
  }
  for (int32_t n : {FPriKent, FValKent, FANimKent, FNroKent, FSotuKent, FKentta, FPaKent, FLNroKent, FLLyhKent,
                    FLNimiKent, FONroKent, FOLyhKent, FONimiKent, FAnsKent, FHNroKent, FHLyhKent, FHNimiKent})
    if (n < 0) VvHylkaa(QStringLiteral("KENTAT: a negative width"));
  // Record widths are sums of field widths, taken in 64 bits so that large widths cannot overflow.
  // With widths 3 and 10 a record is 13 bytes, and the one at index 2 starts at byte 26.
  FAinKent = int64_t(FPriKent) + FANimKent;
  FOppKent = int64_t(FNroKent) + FSotuKent + FKentta;
  FLuoKent = int64_t(FLNroKent) + FLLyhKent + FLNimiKent;
  FOpeKent = int64_t(FONroKent) + FOLyhKent + FONimiKent + FAnsKent;
  FHneKent = int64_t(FHNroKent) + FHLyhKent + FHNimiKent;
}

// FPit is indexed by class number from 1, with entry 0 unused. Without classes PIT is not opened
// at all.
void TVanhastaVakrista::LuePit() {
  FPit.clear();
  if (Fll <= 0) {
    FPit.assign(1, 0);
    return;
  }
  // One line a class: a count beyond the file's bytes is no count at all.
  const QString nimi = Tiedosto("PIT");
  TVvTekstiTiedosto f(nimi);
  if (Fll > QFileInfo(nimi).size()) VvHylkaa(QStringLiteral("PIT: %1 classes counted").arg(Fll));
  FPit.assign(static_cast<size_t>(Fll) + 1, 0);
  for (int32_t i = 1; i <= Fll; ++i) {
    FPit[static_cast<size_t>(i)] = f.Luku();
    if (FPit[static_cast<size_t>(i)] < 0) VvHylkaa(QStringLiteral("PIT: a negative count"));
  }
}

void TVanhastaVakrista::HaeSelkarHenkilot(bool Opettajat) {
  auto& lista = Opettajat ? FSelkarOpettajat : FSelkarOppilaat;
  // Emptied before the connection is asked for: without one the list stays empty, EtsiHenkilo
  // finds nobody and the names from the record files are used.
  lista.clear();
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  TPikaHakuOsumat osumat;
  if (Opettajat)
    talk->HaeHaku(QStringLiteral("opthenk"), QStringLiteral("#K2=\"*\""),
                  QStringLiteral("K2+\"<|>\"+K3+\"<|>\"+K5+\"<|>\"+K4+\"<|>\""), osumat);
  else
    talk->HaeHaku(QStringLiteral("opphenk"), QStringLiteral("#K1=%B0% JA K2=\"*\""),
                  QStringLiteral("K2+\"<|>\"+K3+\"<|>\"+K4+\"<|>\"+K5+\"<|>\"+K9^K2+\"<|>\""), osumat);
  // The two queries order their fields so that the parts mean the same for both kinds: three
  // names, then Tieto1. Students have a fifth part, Aste. Since the query text also ends in a
  // separator, the test is for too few parts, not for an exact number.
  const int osia = Opettajat ? 4 : 5;
  for (const TPikaHakuOsuma& o : osumat) {
    const auto p = SplitByString(QStringLiteral("<|>"), o.Nimi);
    if (!p || p->Count() < osia) VvHylkaa(QStringLiteral("A registry hit with too few parts"));
    auto t = std::make_unique<TSelkarTieto>();
    t->KorttiNro = o.Numero;
    t->Nimi1 = p->Strings(0);
    t->Nimi2 = p->Strings(1);
    t->Nimi3 = p->Strings(2);
    t->Tieto1 = p->Strings(3);
    if (!Opettajat) t->Aste = p->Strings(4);
    lista.push_back(std::move(t));
  }
}

// A person with card number N wins, but only if the name fits as well; otherwise the first fitting
// name in the list is taken, whatever its number. Returns null when nobody fits. The result points
// into Lista and lasts only until HaeSelkarHenkilot refills it.
const TSelkarTieto* TVanhastaVakrista::EtsiHenkilo(const std::vector<std::unique_ptr<TSelkarTieto>>& Lista,
                                                   int32_t N, const QString& A, const QString& B) const {
  // The record's name may be in either order, so A and B are tried both ways, and the registry's
  // Nimi2 and Nimi3 are equally good for the second name.
  auto sopii = [&](const TSelkarTieto& t) {
    return (VvSamaNimi(t.Nimi1, A) && (VvSamaNimi(t.Nimi2, B) || VvSamaNimi(t.Nimi3, B))) ||
           (VvSamaNimi(t.Nimi1, B) && (VvSamaNimi(t.Nimi2, A) || VvSamaNimi(t.Nimi3, A)));
  };
  if (N > 0)
    for (const auto& t : Lista)
      if (t->KorttiNro == N && sopii(*t)) return t.get();
  for (const auto& t : Lista)
    if (sopii(*t)) return t.get();
  return nullptr;
}

void TVanhastaVakrista::LueOppilaat() {
  HaeSelkarHenkilot(false);
  TTietueet l(Tiedosto("L"));
  TTietueet opp(Tiedosto("OPPILAAT"));
  // If either file is absent, both lists stay empty, and LueRyhmat then passes over the class
  // choices.
  if (!l.Auki() || !opp.Auki()) return;
  // Runs on across the classes, because OPPILAAT holds the students of class 1, then those of
  // class 2, and so on. With counts 3 and 2, class 2 starts at record index 3.
  int64_t oppKohta = 0;
  for (int32_t i = 1; i <= Fll; ++i) {
    const QByteArray lt = l.Lue(int64_t(i - 1) * FLuoKent, FLuoKent);
    auto luokka = std::make_unique<TVanhaVakriLuokka>();
    luokka->Nimi1 = VvTeksti(lt, FLNroKent, FLLyhKent);
    // With FLkAsteMerkkeja 1, class "7A" gives "7". The registry's value, if there is one, takes
    // precedence below.
    QString aste = FLkAsteMerkkeja > 0 ? luokka->Nimi1.left(FLkAsteMerkkeja) : QString();
    const int32_t lkm = FPit[static_cast<size_t>(i)];
    // The students the class counts must be in the file.
    if ((FOppKent > 0 && int64_t(lkm) * FOppKent > opp.Koko() - oppKohta) || (FOppKent == 0 && lkm > kVvIlmanLeveytta))
      VvHylkaa(QStringLiteral("OPPILAAT: class %1 counts %2 students beyond the end").arg(i).arg(lkm));
    for (int32_t k = 0; k < lkm; ++k) {
      const QByteArray ot = opp.Lue(oppKohta, FOppKent);
      oppKohta += FOppKent;
      const int32_t n = VvLukuTaiNolla(VvTeksti(ot, 0, FNroKent));
      // The FSotuKent bytes between number and name are skipped but must be counted in the offset.
      const QString nimi = VvPisteiksi(VvTeksti(ot, int64_t(FNroKent) + FSotuKent, FKentta));
      QString a, b;
      VvJaaHenkilo(nimi, a, b);
      QString suku = a, etu = b, hetu;
      const TSelkarTieto* s = EtsiHenkilo(FSelkarOppilaat, n, a, b);
      if (s) {
        suku = s->Nimi1;
        etu = s->Nimi2;
        hetu = s->Tieto1;
        if (FLkAsteMerkkeja > 0 && !s->Aste.isEmpty()) aste = s->Aste;
      }
      auto o = std::make_unique<TVanhaVakriOppilas>();
      o->Tunniste = HetuHashOrPersonId(hetu, suku, etu, 0);
      o->Nimi1 = suku;
      o->Nimi2 = etu;
      if (s) {
        o->KorttiNro = s->KorttiNro;
        if (FKutsumaNimet) o->Nimi3 = s->Nimi3;
      }
      o->Tieto1 = luokka->Nimi1;
      o->Aste = aste;
      // The class borrows the student that FTempOppilaat owns; growth of that list moves only the
      // owning pointers, not the student. The order matters, as LueRyhmat matches byte q of a
      // choice record to student q.
      luokka->Oppilaat.push_back(o.get());
      FTempOppilaat.push_back(std::move(o));
    }
    // A class without students is kept too, so that class i stays at index i - 1.
    FTempLuokat.push_back(std::move(luokka));
  }
}

void TVanhastaVakrista::LueOpettajat() {
  HaeSelkarHenkilot(true);
  TTietueet f(Tiedosto("O"));
  if (!f.Auki()) return;
  // The count is tested against the file before any record is read. Records of no width have no
  // bytes to test against, so a fixed ceiling applies to them.
  if ((FOpeKent > 0 && int64_t(Fol) * FOpeKent > f.Koko()) || (FOpeKent == 0 && Fol > kVvIlmanLeveytta))
    VvHylkaa(QStringLiteral("O: %1 teachers counted beyond the end").arg(Fol));
  for (int32_t i = 0; i < Fol; ++i) {
    const QByteArray r = f.Lue(int64_t(i) * FOpeKent, FOpeKent);
    const int32_t n = VvLukuTaiNolla(VvTeksti(r, 0, FONroKent));
    const QString lyh = VvPisteiksi(VvTeksti(r, FONroKent, FOLyhKent));
    const QString nimi = VvPisteiksi(VvTeksti(r, int64_t(FONroKent) + FOLyhKent, FONimiKent));
    QString a, b;
    VvJaaHenkilo(nimi, a, b);
    QString suku = a, etu = b, hetu;
    const TSelkarTieto* s = EtsiHenkilo(FSelkarOpettajat, n, a, b);
    if (s) {
      suku = s->Nimi1;
      // For a teacher this setting changes the name that is stored and from which the identifier
      // is made; for a student it only fills Nimi3.
      etu = FKutsumaNimet ? s->Nimi3 : s->Nimi2;
      hetu = s->Tieto1;
    }
    auto t = std::make_unique<TSelkarTieto>();
    t->Tunniste = HetuHashOrPersonId(hetu, suku, etu, 0);
    t->Nimi1 = suku;
    t->Nimi2 = etu;
    t->Lyhenne = lyh;
    if (s) {
      t->Nimi3 = s->Nimi3;
      t->KorttiNro = s->KorttiNro;
    }
    FTempOpettajat.push_back(std::move(t));
  }
}

void TVanhastaVakrista::LueHuoneet() {
  TTietueet f(Tiedosto("H"));
  if (!f.Auki()) return;
  if ((FHneKent > 0 && int64_t(Fhl) * FHneKent > f.Koko()) || (FHneKent == 0 && Fhl > kVvIlmanLeveytta))
    VvHylkaa(QStringLiteral("H: %1 rooms counted beyond the end").arg(Fhl));
  for (int32_t i = 0; i < Fhl; ++i) {
    const QByteArray r = f.Lue(int64_t(i) * FHneKent, FHneKent);
    const int32_t n = VvLukuTaiNolla(VvTeksti(r, 0, FHNroKent));
    const QString lyh = VvPisteiksi(VvTeksti(r, FHNroKent, FHLyhKent));
    const QString nimi = VvPisteiksi(VvTeksti(r, int64_t(FHNroKent) + FHLyhKent, FHNimiKent));
    auto t = std::make_unique<TSelkarTieto>();
    // With a number, the identifier is generated from number and abbreviation. Without one it is
    // built from the texts: "B12" and "Lab" give "H#B12/Lab".
    t->Tunniste = n > 0 ? TVakriTunnisteGenerator::GenerateTunnisteHne(n, lyh)
                        : (QStringLiteral("H#") + lyh + QLatin1Char('/') + nimi).trimmed();
    t->Nimi1 = nimi;
    t->Lyhenne = lyh;
    FTempHuoneet.push_back(std::move(t));
  }
}

// A configured separator takes precedence, and digits are looked at only when there is none. With
// separator "/", "MA 1 / b" splits into "MA 1" and "b"; a name without the separator stays whole,
// with an empty group code.
void TVanhastaVakrista::JaaNimi(const QString& Nimi, QString& Lyhenne, QString& Ryhma) const {
  Lyhenne = Nimi;
  Ryhma.clear();
  if (!FRyhmaErotin.isEmpty()) {
    const int p = Nimi.indexOf(FRyhmaErotin);
    if (p >= 0) {
      Lyhenne = Nimi.left(p);
      while (Lyhenne.endsWith(QLatin1Char(' '))) Lyhenne.chop(1);
      Ryhma = Nimi.mid(p + FRyhmaErotin.size());
      while (Ryhma.startsWith(QLatin1Char(' '))) Ryhma.remove(0, 1);
    }
  } else if (FNumOnRyhma) {
    // Every digit joins the group code; the abbreviation ends before the
    // first digit.
    for (int i = Nimi.size() - 1; i >= 0; --i)
      if (Nimi[i] >= QLatin1Char('0') && Nimi[i] <= QLatin1Char('9')) {
        // Walking backwards, each prepend keeps the digits in order and the last cut is at the
        // first digit. "MA1b2" gives "MA" and "12"; the b is in neither.
        Ryhma.prepend(Nimi[i]);
        Lyhenne = Nimi.left(i);
      }
  }
  // Done before the test for an empty abbreviation, so a name of nothing but quotes counts as
  // empty.
  Lyhenne.remove(QLatin1Char('"'));
  Ryhma.remove(QLatin1Char('"'));
  Lyhenne = VvPisteiksi(Lyhenne);
  Ryhma = VvPisteiksi(Ryhma);
  // A name of digits only, such as "12", would leave no abbreviation, and LueRyhmat starts no
  // group without one.
  if (Lyhenne.isEmpty()) Lyhenne = Ryhma;
}

// The students and classes were read before the groups in every run, so
// the groups never read them again: with classes but no students a second
// read would only send each class line twice.
void TVanhastaVakrista::LueRyhmat() {
  // AINEET is required for any group. Without VALINNAT the groups get no students, and without
  // PAIKAT no placements.
  TTietueet aineet(Tiedosto("AINEET"));
  TTietueet valinnat(Tiedosto("VALINNAT"));
  TTietueet paikat(Tiedosto("PAIKAT"));
  TPaketti pk;
  {
    QFile f(Tiedosto("PAKETTI"));
    if (f.open(QIODevice::ReadOnly)) {
      struct TOsa {
        int32_t Lkm;
        std::vector<std::vector<int32_t>*> Taulut;
      };
      // The order of the parts, and of the tables within each, is the layout of PAKETTI and must
      // not be changed.
      const TOsa osat[] = {
          {FMaxPak, {&pk.ElemPtr, &pk.JaksoPtr}},       {FMaxEle, {&pk.TunPtr, &pk.SElem}},
          {FMaxTun, {&pk.AinPtr, &pk.OpHnPtr, &pk.EPPtr}}, {FMaxAin, {&pk.ValPtr, &pk.ETPtr}},
          {FMaxVal, {&pk.Luokka, &pk.SVal}},            {FMaxJak, {&pk.Jaks, &pk.Tunt, &pk.SJak}},
          {FMaxOpHn, {&pk.Ope, &pk.Hne, &pk.SOpHn}},    {FMaxEp, {&pk.EPak, &pk.SPak}},
          {FMaxEt, {&pk.ETun, &pk.STun}},
      };
      // The counts must be backed by the file before anything is sized by
      // them.
      int64_t tarve = 0;
      // Two bytes per value: 10 entries in two tables need 40 bytes. The sum is 64-bit, so large
      // counts cannot wrap below the file size.
      for (const TOsa& o : osat) tarve += int64_t(o.Lkm) * 2 * static_cast<int64_t>(o.Taulut.size());
      if (tarve > f.size()) VvHylkaa(QStringLiteral("PAKETTI: counts need %1 bytes, the file holds %2").arg(tarve).arg(f.size()));
      const QByteArray b = f.read(tarve);
      if (b.size() != tarve) VvHylkaa(QStringLiteral("PAKETTI: short read"));
      const auto* p = reinterpret_cast<const uint8_t*>(b.constData());
      for (const TOsa& o : osat) {
        for (auto* t : o.Taulut) t->assign(static_cast<size_t>(o.Lkm) + 1, 0);
        // Within a part the values are interleaved: entry 1 of each table, then entry 2 of each.
        // They are signed, low byte first, so bytes FF FF give -1, which ends a chain just as 0
        // does.
        for (int32_t k = 1; k <= o.Lkm; ++k)
          for (auto* t : o.Taulut) {
            (*t)[static_cast<size_t>(k)] = static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
            p += 2;
          }
      }
    } else if (FMaxPak > 0 && aineet.Auki()) {
      // Without packages the tables are not needed, and the missing file is accepted.
      VvHylkaa(QStringLiteral("Cannot open file %1").arg(f.fileName()));
    }
  }
  if (!aineet.Auki()) return;
  if (FJaksoja < 0) VvHylkaa(QStringLiteral("POINTER: a negative number of periods"));
  // Period numbers are int16: no entry can name a period above that.
  const int32_t jaksoja = std::min<int32_t>(FJaksoja, 32767);
  std::vector<int32_t> taulu(static_cast<size_t>(jaksoja) + 1, 0);
  TVvKetju eKetju(pk.SElem.size()), cKetju(pk.SVal.size()), rKetju(pk.SOpHn.size()), jKetju(pk.SJak.size());

  for (int32_t p = 1; p <= FMaxPak; ++p) {
    // The latest group of this package. Each named element starts a group linked to the one before
    // it, while an unnamed element adds its teachers and rooms to the latest. Before the first
    // named element there is no group, and they are passed over.
    TVanhaVakriRyhma* nykyinen = nullptr;
    eKetju.Uusi();
    for (int32_t e = TPaketti::At(pk.ElemPtr, p, "ElemPtr"); e > 0; e = TPaketti::At(pk.SElem, e, "SElem")) {
      eKetju.Kay(e, "SElem");
      const int32_t t = TPaketti::At(pk.TunPtr, e, "TunPtr");
      const int32_t s = TPaketti::At(pk.AinPtr, t, "AinPtr");
      // Zero is allowed and means the first record of AINEET. If the highest number is used, the
      // file must therefore hold FMaxAin + 1 records.
      if (s < 0 || s > FMaxAin) VvHylkaa(QStringLiteral("PAKETTI: subject %1 outside 0..%2").arg(s).arg(FMaxAin));
      // AINEET is read at s records in, not s - 1.
      const QByteArray ar = aineet.Lue(int64_t(s) * FAinKent, FAinKent);
      QString lyh, ryhma;
      JaaNimi(VvTeksti(ar, FPriKent, FANimKent), lyh, ryhma);
      if (!lyh.isEmpty()) {
        auto r = std::make_unique<TVanhaVakriRyhma>();
        r->Lyhenne = lyh;
        r->Tieto1 = ryhma;
        if (nykyinen) {
          nykyinen->KetjuNext = r.get();
          r->KetjuPrev = nykyinen;
        }
        nykyinen = r.get();
        FTempRyhmat.push_back(std::move(r));
        if (valinnat.Auki()) {
          // Several elements can share a subject and walk the same choices again, hence a new
          // round for each walk.
          cKetju.Uusi();
          for (int32_t c = TPaketti::At(pk.ValPtr, s, "ValPtr"); c >= 1; c = TPaketti::At(pk.SVal, c, "SVal")) {
            cKetju.Kay(c, "SVal");
            const int32_t lk = TPaketti::At(pk.Luokka, c, "Luokka");
            if (lk < 1 || lk > Fll) VvHylkaa(QStringLiteral("PAKETTI: class %1 outside 1..%2").arg(lk).arg(Fll));
            // Without L no class was read; the choice has nothing to add.
            if (static_cast<size_t>(lk) > FTempLuokat.size()) continue;
            TVanhaVakriLuokka* luokka = FTempLuokat[static_cast<size_t>(lk) - 1].get();
            const QByteArray v = valinnat.Lue(int64_t(c - 1) * FValKent, FValKent);
            // A class without students stands for itself in the group; OppilaatTeksti marks it as
            // a class.
            if (luokka->Oppilaat.empty()) {
              nykyinen->Oppilaat.push_back(luokka);
            } else {
              // One byte per student: "101" selects the first and third student of the class. The
              // shorter of record and class sets the limit, so surplus bytes or students are
              // ignored.
              const size_t n = std::min(static_cast<size_t>(v.size()), luokka->Oppilaat.size());
              for (size_t q = 0; q < n; ++q)
                if (v[static_cast<qsizetype>(q)] == '1') nykyinen->Oppilaat.push_back(luokka->Oppilaat[q]);
            }
          }
        }
      }
      if (nykyinen) {
        rKetju.Uusi();
        for (int32_t r = TPaketti::At(pk.OpHnPtr, t, "OpHnPtr"); r > 0; r = TPaketti::At(pk.SOpHn, r, "SOpHn")) {
          rKetju.Kay(r, "SOpHn");
          // An entry can name a teacher, a room or both; 0 means none. A number beyond the list
          // ends the read, also when the list is empty because its file could not be opened.
          const int32_t o = TPaketti::At(pk.Ope, r, "Ope");
          if (o > 0) {
            if (static_cast<size_t>(o) > FTempOpettajat.size()) VvHylkaa(QStringLiteral("PAKETTI: teacher %1").arg(o));
            nykyinen->Resurssit.push_back(FTempOpettajat[static_cast<size_t>(o) - 1].get());
          }
          const int32_t h = TPaketti::At(pk.Hne, r, "Hne");
          if (h > 0) {
            if (static_cast<size_t>(h) > FTempHuoneet.size()) VvHylkaa(QStringLiteral("PAKETTI: room %1").arg(h));
            nykyinen->Resurssit.push_back(FTempHuoneet[static_cast<size_t>(h) - 1].get());
          }
        }
      }
    }
    // Placements go to the last group of the package's chain; the groups before it get none.
    if (!nykyinen || !paikat.Auki()) continue;
    std::fill(taulu.begin(), taulu.end(), 0);
    jKetju.Uusi();
    for (int32_t j = TPaketti::At(pk.JaksoPtr, p, "JaksoPtr"); j > 0; j = TPaketti::At(pk.SJak, j, "SJak")) {
      jKetju.Kay(j, "SJak");
      const int32_t jakso = TPaketti::At(pk.Jaks, j, "Jaks");
      if (jakso < 0 || jakso > FJaksoja) VvHylkaa(QStringLiteral("PAKETTI: period %1 outside 0..%2").arg(jakso).arg(FJaksoja));
      // Sorts the chain by period: the loop below visits the slots in ascending order. If a period
      // occurs twice, the later entry replaces the earlier, and slot 0 is never visited.
      taulu[static_cast<size_t>(jakso)] = j;
    }
    for (int32_t jakso = 1; jakso <= jaksoja; ++jakso) {
      const int32_t j = taulu[static_cast<size_t>(jakso)];
      if (j <= 0) continue;
      if (FJako == 0) VvHylkaa(QStringLiteral("POINTER: division factor 0"));
      const int32_t jaks = pk.Jaks[static_cast<size_t>(j)];
      // Integer division: 7 with factor 2 gives 3, and a value below the factor gives 0 and no
      // entry.
      const int32_t tunnit = pk.Tunt[static_cast<size_t>(j)] / FJako;
      if (tunnit > 0) {
        // Holds only the period and its divided Tunt value; Paiva and Alkaa stay as constructed.
        // It comes before the period's entries from PAIKAT.
        auto s = std::make_unique<TVanhaVakriSijoitus>();
        s->Jakso = jaks;
        s->Kesto = tunnit;
        nykyinen->Sijoitukset.push_back(std::move(s));
      }
      const QByteArray r = paikat.Lue(int64_t(j - 1) * FPaKent, FPaKent);
      if (r.isEmpty()) continue;
      const auto* b = reinterpret_cast<const uint8_t*>(r.constData());
      // A record is a count byte followed by three bytes for each placement, so a count of 4 needs
      // 13 bytes. The count is checked before any of them is read.
      const int n = b[0];
      if (1 + 3 * n > r.size()) VvHylkaa(QStringLiteral("PAIKAT: record %1 counts %2 placements").arg(j).arg(n));
      for (int i = 0; i < n; ++i) {
        const uint8_t b1 = b[1 + 3 * i], b2 = b[2 + 3 * i], b3 = b[3 + 3 * i];
        auto s = std::make_unique<TVanhaVakriSijoitus>();
        s->Jakso = jaks;
        // The 24 bits are 4 for the day, 10 for the start and 10 for the length, with day and
        // start counted from 0 in the file. Bytes 21 0D 04 (hex) give day 3, start 64 + 3 + 1 = 68
        // and length 256 + 4 = 260, which factor 2 turns into 130.
        s->Paiva = (b1 >> 4) + 1;
        s->Alkaa = ((b1 & 15) * 64 + (b2 >> 2)) + 1;
        s->Kesto = ((b2 & 3) * 256 + b3) / FJako;
        nykyinen->Sijoitukset.push_back(std::move(s));
      }
    }
  }
}

// Classes, students, teachers and rooms are written before the groups that name them, and the
// groups in creation order, so the predecessor a group mentions already has its line.
void TVanhastaVakrista::TeeCsv() {
  auto q = [](const QString& S) { return QLatin1Char('"') + VvCsvArvo(S) + QLatin1Char('"'); };
  auto n = [](int64_t N) { return QLatin1Char('"') + QString::number(N) + QLatin1Char('"'); };
  const QString pilkku = QStringLiteral(",");
  for (const auto& l : FTempLuokat) FCsvBuf->Add(QStringLiteral("\"8\",") + q(l->Nimi1) + pilkku + q(l->Nimi2));
  for (const auto& o : FTempOppilaat)
    FCsvBuf->Add(QStringLiteral("\"1\",") + q(o->Tunniste) + pilkku + n(o->KorttiNro) + pilkku + q(o->Nimi1) + pilkku +
                 q(o->Nimi2) + pilkku + q(o->Nimi3) + pilkku + q(o->Tieto1) + pilkku + q(o->Aste));
  for (const auto& o : FTempOpettajat)
    FCsvBuf->Add(QStringLiteral("\"2\",") + q(o->Tunniste) + pilkku + n(o->KorttiNro) + pilkku + q(o->Nimi1) + pilkku +
                 q(o->Nimi2) + pilkku + q(o->Lyhenne));
  // The empty field keeps Lyhenne in the same column as on the teacher lines.
  for (const auto& h : FTempHuoneet)
    FCsvBuf->Add(QStringLiteral("\"3\",") + q(h->Tunniste) + pilkku + n(h->KorttiNro) + pilkku + q(h->Nimi1) +
                 QStringLiteral(",,") + q(h->Lyhenne));
  for (const auto& r : FTempRyhmat) {
    FCsvBuf->Add(QStringLiteral("\"4\",") + q(r->Lyhenne) + pilkku + q(r->Tieto1) + pilkku +
                 q(r->KetjuPrev ? r->KetjuPrev->Lyhenne : QString()) + pilkku + q(r->OppilaatTeksti()) + pilkku +
                 q(r->ResurssiBuf()));
    // A placement line does not name its group. It belongs to the group line above it, so nothing
    // may be written in between.
    for (const auto& s : r->Sijoitukset)
      FCsvBuf->Add(QStringLiteral("\"5\",") + n(s->Jakso) + pilkku + n(s->Paiva) + pilkku + n(s->Alkaa) + pilkku +
                   n(s->Kesto));
  }
}
