// A school's column, menu and print settings, its settings accessors with
// their fallbacks and the feature flags the windows switch functions by.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Utils/Collation.h"
#include "Utils/pvmutils.h"
#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "record/kentat.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"

namespace {

// Reads and writes a school's settings, which are kept as raw byte texts: column records, menus
// and print blocks. The helpers decode little-endian numbers, length-prefixed fields and comma
// lists. A column lookup first maps the column number to its family's text and then searches that
// text for the column's own record. The print settings decide which period system computations
// use, and that may be a date-range system which the school builds on demand and keeps. The
// remaining methods resolve defaults and feature flags, several of them through the same column
// lookup.
const QByteArray& AsetusTyhja() {
  static const QByteArray tyhja;
  return tyhja;
}

// The settings text of a column: its hundred of the absolute value, when
// that is a family.
int32_t AsetusPerhe(int32_t SarNro) {
  // A negative number shares the family of its positive twin: -781 and 781 both give 700. 1150 and
  // 10650 give 0, as does anything below 100.
  const int32_t a = std::abs(SarNro);
  const int32_t sata = a / 100 * 100;
  if (sata >= 100 && sata <= 2000 && sata != 1100) return sata;
  if ((sata >= 10100 && sata <= 10500) || sata == 10800) return sata;
  return 0;
}

// Little-endian and signed: bytes 38 FF give -200. The bytes go through uint8_t first, since a
// plain char may be signed and would smear its sign over the high byte. The caller must have
// checked that Pos + 1 is inside the block.
int32_t AsetusInt16(const QByteArray& B, int Pos) {
  return static_cast<int16_t>(static_cast<uint8_t>(B[Pos]) | (static_cast<uint8_t>(B[Pos + 1]) << 8));
}

// The unsigned form, used for lengths, so that a length of 32768 or more does not turn negative.
uint32_t AsetusUInt16(const QByteArray& B, int Pos) {
  return static_cast<uint8_t>(B[Pos]) | (static_cast<uint32_t>(static_cast<uint8_t>(B[Pos + 1])) << 8);
}

uint32_t AsetusUInt32(const QByteArray& B, int Pos) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(B[Pos + i]);
  return v;
}

// Columns hidden when the settings have no record of them.
bool AsetusPiilossaOletuksena(int32_t n) {
  // Every range here is positive, so a negative column without a record counts as shown even when
  // its positive twin is hidden.
  if (n >= 10000) return true;
  if ((n >= 1600 && n <= 1699) || (n >= 1900 && n <= 1999)) return true;
  static const std::vector<std::pair<int32_t, int32_t>> valit = {
      {150, 150},   {181, 182},   {190, 190},   {196, 196},   {207, 207},   {281, 282},   {290, 290},
      {296, 296},   {313, 322},   {350, 350},   {381, 382},   {396, 396},   {404, 404},   {450, 450},
      {481, 482},   {496, 496},   {504, 504},   {550, 550},   {581, 582},   {596, 596},   {615, 615},
      {625, 625},   {627, 628},   {650, 651},   {718, 718},   {720, 727},   {729, 736},   {738, 739},
      {750, 751},   {781, 787},   {790, 790},   {796, 796},   {911, 922},   {950, 951},   {990, 990},
      {1010, 1014}, {1016, 1021}, {1050, 1051}, {1090, 1090}, {1092, 1092}, {1206, 1207}, {1283, 1283},
      {1285, 1285}, {1290, 1290}, {1292, 1292}, {1307, 1307}, {1381, 1384}, {1390, 1391}, {1396, 1396},
      {1510, 1512}, {1526, 1526}, {1529, 1531}, {1533, 1534}, {1581, 1587}, {1590, 1590}, {1596, 1596},
      {1804, 1804}, {1881, 1882}, {1896, 1896}, {2022, 2022}};
  for (const auto& [a, b] : valit)
    if (n >= a && n <= b) return true;
  return false;
}

// Items of a comma-separated text; an item in double quotes may hold commas.
QStringList AsetusPilkkuLista(const QString& S) {
  // The text 1,"a,b",20 gives three items. Spaces are kept, and an empty text gives one empty
  // item, not an empty list.
  QStringList tulos;
  QString nyt;
  bool lainaus = false;
  for (int i = 0; i < S.size(); ++i) {
    const QChar c = S[i];
    if (lainaus) {
      if (c == QLatin1Char('"')) {
        // Inside quotes a doubled quote stands for one quote character, and the second one is
        // skipped so that it does not end the quoting.
        if (i + 1 < S.size() && S[i + 1] == QLatin1Char('"')) {
          nyt += c;
          ++i;
        } else {
          lainaus = false;
        }
      } else {
        nyt += c;
      }
    } else if (c == QLatin1Char('"')) {
      lainaus = true;
    } else if (c == QLatin1Char(',')) {
      tulos << nyt;
      nyt.clear();
    } else {
      nyt += c;
    }
  }
  // The last item has no comma after it and is added here; a text ending in a comma therefore gets
  // an empty last item.
  tulos << nyt;
  return tulos;
}

int32_t AsetusLuku(const QString& S) {
  bool ok = false;
  const int32_t v = S.trimmed().toInt(&ok);
  return ok ? v : 0;
}

// A field of 16-bit length and bytes at Pos; false when the block has no
// bytes left there.
bool AsetusLueTeksti(const QByteArray& B, int& Pos, QByteArray& Arvo) {
  // On failure both Pos and Arvo keep their old values.
  if (Pos + 2 > B.size()) return false;
  const int pituus = static_cast<int>(AsetusUInt16(B, Pos));
  Pos += 2;
  // mid() stops at the end of the block, but Pos moves by the stated length. In a 6-byte block a
  // field claiming 10 bytes yields 4 and leaves Pos at 12, so the next read returns false.
  Arvo = B.mid(Pos, pituus);
  Pos += pituus;
  return true;
}

}  // namespace

// ===========================================================================
// Column settings
// ===========================================================================

const QByteArray& TVakriKoulu::SarakeStr(int32_t SarNro) const {
  // The result refers to the stored text itself. Do not hold it across SetSarakeStr, which may
  // overwrite that text or grow the list.
  const int32_t perhe = AsetusPerhe(SarNro);
  for (const auto& [p, teksti] : FSarakeStr)
    if (p == perhe) return teksti;
  return AsetusTyhja();
}

// Any column of the family may be given as SarNro, and value replaces the text of the whole
// family, not one column's record. A number without a family is ignored.
void TVakriKoulu::SetSarakeStr(int32_t SarNro, const QByteArray& value) {
  const int32_t perhe = AsetusPerhe(SarNro);
  if (perhe == 0) return;
  for (auto& [p, teksti] : FSarakeStr)
    if (p == perhe) {
      teksti = value;
      return;
    }
  FSarakeStr.emplace_back(perhe, value);
}

void TVakriKoulu::SetRyhSarStr(const QByteArray& value) {
  // This refers to the stored text, so the comparison has to come before SetSarakeStr replaces it.
  // Groups are announced only when an existing text changes; filling an empty one is silent.
  const QByteArray& vanha = SarakeStr(700);
  if (value != vanha && !vanha.isEmpty())
    for (int i = 0; i < FRyhmat->Count(); ++i) VakriOlioAs<TRyhma>(FRyhmat.get(), i)->AnnounceChange();
  SetSarakeStr(700, value);
}

// Differs from AsetusPerhe only in the 2000s: 2022 gives 0 here, although its record is looked up
// in the text of family 2000.
int32_t TVakriKoulu::GetSarInfoBase(int32_t SarNro) {
  const int32_t a = std::abs(SarNro);
  if (a >= 2000 && a < 2100) return a == 2000 ? 2000 : 0;
  return AsetusPerhe(SarNro);
}

// A record starts with four 16-bit numbers: its length in bytes, the column, Koko and Paikka.
// Longer records are allowed and their extra bytes skipped. Without a record the column has Koko 0
// and Paikka 100, or Koko -1 if it is hidden by default.
bool TVakriKoulu::GetSarInfo(int32_t SarNro, int32_t& Koko, int32_t& Paikka) const {
  Koko = 0;
  Paikka = 100;
  const QByteArray& s = SarakeStr(SarNro);
  int pos = 0;
  while (pos + 8 <= s.size()) {
    const int32_t pituus = AsetusInt16(s, pos);
    // A record shorter than its fields ends the text: nothing after it can
    // be found reliably.
    if (pituus < 8) break;
    // The sign matters here: -781 and 781 live in the same text but have separate records.
    if (AsetusInt16(s, pos + 2) == SarNro) {
      Koko = AsetusInt16(s, pos + 4);
      Paikka = AsetusInt16(s, pos + 6);
      // A negative stored Koko marks a hidden column; Koko and Paikka are filled in even then.
      return Koko >= 0;
    }
    pos += pituus;
  }
  if (AsetusPiilossaOletuksena(SarNro)) {
    Koko = -1;
    return false;
  }
  return true;
}

bool TVakriKoulu::GetSarInfo(int32_t SarNro) const {
  int32_t k = 0, p = 0;
  return GetSarInfo(SarNro, k, p);
}

// Visibility and Paikka come from the leader column, Koko from SarNro. If SarNro itself is hidden,
// only its negative Koko tells so.
bool TVakriKoulu::GetSarInfo(int32_t LeaderSarNro, int32_t SarNro, int32_t& Koko, int32_t& Paikka) const {
  int32_t k = 0;
  const bool naytetaan = GetSarInfo(LeaderSarNro, k, Paikka);
  int32_t p = 0;
  GetSarInfo(SarNro, Koko, p);
  return naytetaan;
}

bool TVakriKoulu::GetSarInfo(const std::vector<int32_t>& SarNrot) const {
  for (int32_t n : SarNrot)
    if (GetSarInfo(n)) return true;
  return false;
}

// Gives the values of the first visible column in list order. When none is visible, the outputs
// are those of the last column tried, or 0 and 100 for an empty list.
bool TVakriKoulu::GetSarInfo(const std::vector<int32_t>& SarNrot, int32_t& Koko, int32_t& Paikka) const {
  Koko = 0;
  Paikka = 100;
  for (int32_t n : SarNrot)
    if (GetSarInfo(n, Koko, Paikka)) return true;
  return false;
}

bool TVakriKoulu::GetSarInfoRange(int32_t FromSarNro, int32_t ToSarNro) const {
  for (int32_t n = FromSarNro; n <= ToSarNro; ++n) {
    int32_t k = 0, p = 0;
    // A column without a record gets position 100, so it does not count here even when it is shown
    // by default.
    if (GetSarInfo(n, k, p) && p < 100) return true;
  }
  return false;
}

// The visibility result is dropped: a hidden column is recognised by a negative value, while 0 can
// also mean a shown column without a record.
int32_t TVakriKoulu::GetSarInfoKoko(int32_t SarNro) const {
  int32_t k = 0, p = 0;
  GetSarInfo(SarNro, k, p);
  return k;
}

// The text is a flat list of triples: number, Kohta, Lev. With "3,1,50,7,2,-1", number 3 gives
// Kohta 1 and Lev 50 and is shown; 7 gives Lev -1 and is hidden. An empty text shows everything,
// but once there is a text, a number missing from it is hidden.
bool TVakriKoulu::GetInfotInfo(int32_t InfoNro, int32_t& Lev, int32_t& Kohta) const {
  Lev = 0;
  Kohta = -1;
  const QString teksti = RawToStr(RyhInfotStr());
  if (teksti.isEmpty()) return true;
  const QStringList osat = AsetusPilkkuLista(teksti);
  const QString haettava = QString::number(InfoNro);
  for (int i = 0; i < osat.size(); i += 3) {
    if (osat[i] != haettava) continue;
    // A triple cut off at the end of the text counts as hidden and leaves the outputs at their
    // defaults.
    if (i + 2 >= osat.size()) return false;
    Kohta = AsetusLuku(osat[i + 1]);
    Lev = AsetusLuku(osat[i + 2]);
    return Lev >= 0;
  }
  return false;
}

void TVakriKoulu::ChangeSarakkeet(const QByteArray& ParamsStr) {
  // The separator is itself a length-prefixed text: 0c 00 is 12, the length of SARAKE_BREAK. The
  // explicit size 2 is needed because the prefix contains a zero byte.
  const QByteArray merkki = QByteArray("\x0c\x00", 2) + QByteArray("SARAKE_BREAK");
  int alku = 0;
  while (alku <= ParamsStr.size()) {
    int loppu = ParamsStr.indexOf(merkki, alku);
    if (loppu < 0) loppu = static_cast<int>(ParamsStr.size());
    const QByteArray osa = ParamsStr.mid(alku, loppu - alku);
    // Bytes 2 and 3 hold the column number of the part's first record, and that number picks the
    // family. A shorter part has none and is skipped, so an empty part does not clear a family.
    if (osa.size() >= 4) {
      const int32_t nro = AsetusInt16(osa, 2);
      // Family 700 goes through SetRyhSarStr so that the groups get announced when their text
      // changes.
      if (AsetusPerhe(nro) == 700)
        SetRyhSarStr(osa);
      else if (AsetusPerhe(nro) != 0)
        SetSarakeStr(nro, osa);
    }
    alku = loppu + static_cast<int>(merkki.size());
  }
}

void TVakriKoulu::ChangeMenut(int32_t Mode, const QByteArray& buffer) {
  // Mode counts from 1; values outside the list are ignored.
  if (Mode >= 1 && Mode <= static_cast<int32_t>(FMenuStr.size())) FMenuStr[static_cast<size_t>(Mode - 1)] = buffer;
}

// ===========================================================================
// Print settings
// ===========================================================================

bool TVakriKoulu::FindTulosteAsetukset(const QByteArray& Tunniste, bool& Vaakaan, bool& Varjosta, QString& FontName,
                                       int32_t& FontSize, uint32_t& JJarjIdx, int32_t& Alkaa, int32_t& Loppuu,
                                       QString& Params) const {
  // Each output gets its default first, so the caller has usable values when nothing is found, and
  // a block that ends early keeps the defaults for its remaining fields.
  Vaakaan = false;
  Varjosta = true;
  FontName = QStringLiteral("Arial");
  FontSize = 8;
  JJarjIdx = 0;
  Alkaa = 0;
  Loppuu = 0;
  Params = QStringLiteral("0100");
  if (Tunniste.isEmpty()) return false;
  const QByteArray& s = FTulAsetuksetStr;
  bool loytyi = false;
  int pos = 0;
  while (!loytyi && pos + 2 <= s.size()) {
    const int pituus = static_cast<int>(AsetusUInt16(s, pos));
    const QByteArray lohko = s.mid(pos + 2, pituus);
    // Moved past the whole block before its fields are read, so that the continue below lands on
    // the next block.
    pos += 2 + pituus;
    int q = 0;
    QByteArray arvo;
    if (!AsetusLueTeksti(lohko, q, arvo) || arvo != Tunniste) continue;
    // Set before the other fields are read: a cut-off block still counts as found, and its dates
    // still go through the range check at the end.
    loytyi = true;
    if (!AsetusLueTeksti(lohko, q, arvo)) break;
    Vaakaan = arvo == "1";
    if (!AsetusLueTeksti(lohko, q, arvo)) break;
    Varjosta = arvo == "1";
    if (!AsetusLueTeksti(lohko, q, arvo)) break;
    FontName = RawToStr(arvo);
    if (q + 2 > lohko.size()) break;
    FontSize = AsetusInt16(lohko, q);
    q += 2;
    if (q + 4 > lohko.size()) break;
    JJarjIdx = AsetusUInt32(lohko, q);
    q += 4;
    if (q + 4 > lohko.size()) break;
    Alkaa = static_cast<int32_t>(AsetusUInt32(lohko, q));
    q += 4;
    if (q + 4 > lohko.size()) break;
    Loppuu = static_cast<int32_t>(AsetusUInt32(lohko, q));
    q += 4;
    if (!AsetusLueTeksti(lohko, q, arvo)) break;
    Params = RawToStr(arvo);
  }
  if (!loytyi) return false;
  // Through the accessors: the stored days are 0 until worked out.
  const int32_t eka = static_cast<int32_t>(EkaPaiva());
  const int32_t vika = static_cast<int32_t>(VikaPaiva());
  // Also a school without dated period systems (0 to 0): its stored dates
  // then read as 0, the whole file.
  if (Alkaa > 0 && (Alkaa < eka || Alkaa > vika)) Alkaa = eka;
  // With school days 1000 to 1200, stored days 900 and 1300 become 1000 and 1200. A stored 0 stays
  // 0.
  if (Loppuu > 0 && (Loppuu < eka || Loppuu > vika)) Loppuu = vika;
  return true;
}

TJaksoJarj* TVakriKoulu::DefaultJaksoJarjLaskennassa(bool HuomioiAikavali) {
  bool vaaka = false, varjo = false;
  QString fontti, params;
  int32_t koko = 0, alkaa = 0, loppuu = 0;
  uint32_t jjIdx = 0;
  // The result can be ignored: when nothing is found, the default Params starts with 0 and the
  // index is 0, so the choice falls to the lookup and its fallback below.
  FindTulosteAsetukset("tyosuunnitelma", vaaka, varjo, fontti, koko, jjIdx, alkaa, loppuu, params);
  // The first character of Params chooses a date range over a stored period system. A caller that
  // does not want date ranges gets the default system instead.
  if (params.startsWith(QLatin1Char('1')))
    return HuomioiAikavali ? GetAikavaliJaksoJarj(alkaa, loppuu, params) : DefaultJaksoJarjTaiEka();
  if (auto* jj = dynamic_cast<TJaksoJarj*>(FindOlio(jjIdx, vakrityyppi::JaksoJarj))) return jj;
  return DefaultJaksoJarjTaiEka();
}

// The third and fourth characters of Params say whether weekends and holidays are skipped; "0100"
// skips neither. The school keeps one such system at a time, so a call with other dates or flags
// replaces it, and pointers from earlier calls must not be used after that.
TAikavaliJaksoJarj* TVakriKoulu::GetAikavaliJaksoJarj(int32_t Alk, int32_t Lop, const QString& Params) {
  const bool viikonloput = Params.size() >= 3 && Params[2] == QLatin1Char('1');
  const bool pyhat = Params.size() >= 4 && Params[3] == QLatin1Char('1');
  if (FAikavaliJaksoJarj && FAikavaliJaksoJarj->SamatPaivat(Alk, Lop, viikonloput, pyhat))
    return FAikavaliJaksoJarj.get();
  SetAikavaliJaksoJarj(CreateAikavaliJaksoJarj(Alk, Lop, Params));
  return FAikavaliJaksoJarj.get();
}

// The caller owns the result until it is handed to SetAikavaliJaksoJarj.
TAikavaliJaksoJarj* TVakriKoulu::CreateAikavaliJaksoJarj(int32_t Alk, int32_t Lop, const QString& Params) {
  auto* jj = new TAikavaliJaksoJarj();
  jj->SetKoulu(this);
  jj->SetTyyppi(vakrityyppi::JaksoJarj);
  jj->SetEkaPaiva(Alk);
  jj->SetVimppaPaiva(Lop);
  jj->SetOhitaViikonloput(Params.size() >= 3 && Params[2] == QLatin1Char('1'));
  jj->SetOhitaArkipyhat(Params.size() >= 4 && Params[3] == QLatin1Char('1'));
  // Must come last: Init builds the period from the dates and skip flags, and computes its length
  // from the school's default period system.
  jj->Init();
  return jj;
}

void TVakriKoulu::SetAikavaliJaksoJarj(TAikavaliJaksoJarj* value) {
  // Takes ownership of value. Resetting to the pointer already held would delete the object still
  // in use, hence the comparison.
  if (value != FAikavaliJaksoJarj.get()) FAikavaliJaksoJarj.reset(value);
}

// ===========================================================================
// Settings accessors
// ===========================================================================

TSijGrid* TVakriKoulu::DefaultGridTaiEka() const {
  if (FDefaultGrid) return FDefaultGrid;
  for (int i = 0; i < FSijGrids->Count(); ++i)
    if (auto* g = VakriOlioAs<TSijGrid>(FSijGrids.get(), i)) return g;
  return nullptr;
}

TJaksoJarj* TVakriKoulu::GuessDefaultJaksoJarj() const {
  TJaksoJarj* pisin = nullptr;
  TJaksoJarj* eniten = nullptr;
  for (int i = 0; i < FJaksoJarjestelmat->Count(); ++i) {
    auto* jj = VakriOlioAs<TJaksoJarj>(FJaksoJarjestelmat.get(), i);
    // Strictly greater, so the earlier system wins a tie.
    if (!pisin || jj->Loppuu() - jj->Alkaa() > pisin->Loppuu() - pisin->Alkaa()) pisin = jj;
    if (!eniten || jj->Jaksot()->Count() > eniten->Jaksot()->Count()) eniten = jj;
  }
  // The longest system is chosen only if it has at least two periods. If one system spans 300 days
  // in a single period and another 200 days in five, the second is returned. Without any systems
  // the result is null.
  if (pisin && pisin->Jaksot()->Count() >= 2) return pisin;
  return eniten;
}

// Index 0 means no choice; an index that no longer finds a grid falls back to the default in the
// same way.
TSijGrid* TVakriKoulu::CurrentGrid() const {
  if (FCurrGridIdx != 0)
    if (auto* g = dynamic_cast<TSijGrid*>(FindOlio(FCurrGridIdx, vakrityyppi::SijGrid))) return g;
  return DefaultGridTaiEka();
}

TJakso* TVakriKoulu::CurrentJakso() const {
  if (FCurrJaksoIdx != 0)
    if (auto* j = dynamic_cast<TJakso*>(FindOlio(FCurrJaksoIdx, vakrityyppi::Jakso))) return j;
  // May be null; CurrentJaksoJarj allows for that.
  return FDefaultJakso;
}

TJaksoJarj* TVakriKoulu::CurrentJaksoJarj() const {
  TJakso* j = CurrentJakso();
  if (j && j->JaksoJarj()) return j->JaksoJarj();
  return DefaultJaksoJarjTaiEka();
}

void TVakriKoulu::ChangeDefaultJaksoJarjHoplossa(TJaksoJarj* value) {
  if (value == FDefaultJaksoJarjHoplossa) return;
  FDefaultJaksoJarjHoplossa = value;
  // The default system must also allow placement, so the permission is switched on and announced
  // if it was off. The previous default keeps its permission, and null just clears the choice.
  if (value && !value->HoploSalliSijoittelu()) {
    value->SetHoploSalliSijoittelu(true);
    value->AnnounceChange();
  }
}

uint8_t TVakriKoulu::GetRyhmaNimiFormat() const {
  // The naming menu sets the user's format; 0 = not chosen.
  const TVakriUser* u = VakriUser();
  return u && u->UserRyhmaFormat() != 0 ? u->UserRyhmaFormat() : FRyhmaNimiFormat;
}

TDateTime TVakriKoulu::LukkariHidePvmOpp() const {
  // The earlier date wins when both are set: 100 with 90 gives 90, 100 with 120 gives 100. If
  // FLukkariHidePvmOpp is 0 the result is 0, whatever the other date is.
  if (FLukkariHidePvmOpp > 0 && FLukkariHidePvm > 0 && FLukkariHidePvm < FLukkariHidePvmOpp) return FLukkariHidePvm;
  return FLukkariHidePvmOpp;
}

int32_t TVakriKoulu::GetLukkariHidePvm(TVakriUserContext Context) const {
  switch (Context) {
    case thHoploOpp:
      // The stored field as such, without the earlier-date rule of LukkariHidePvmOpp.
      return static_cast<int32_t>(FLukkariHidePvmOpp);
    case thHoploOpe:
      return static_cast<int32_t>(FLukkariHidePvm);
    default:
      return 0;
  }
}

void TVakriKoulu::SetLuokkaNimiFormat(uint8_t value) {
  if (value == FLuokkaNimiFormat) return;
  // Stored before the sorting, so that the lists are ordered by the new format.
  FLuokkaNimiFormat = value;
  FOppilaat->SortAgain();
  FLuokat->SortAgain();
}

void TVakriKoulu::SetSortResCaptionsByName(bool value) {
  if (value == FSortResCaptionsByName) return;
  FSortResCaptionsByName = value;
  for (TSafeTList* l : {FOppilaat.get(), FOpettajat.get(), FHuoneet.get(), FHenkilokunta.get(), FMuutResurssit.get()})
    l->SortAgain();
}

// ===========================================================================
// Feature flags
// ===========================================================================

bool TVakriKoulu::IsSijoituksia(int32_t minLkm) const {
  // Zero and negative limits mean at least one. Counting stops as soon as the limit is reached.
  const int32_t tarvitaan = minLkm > 0 ? minLkm : 1;
  int32_t n = 0;
  for (int i = 0; i < FPalkit->Count(); ++i)
    if (VakriOlioAs<TPalkki>(FPalkit.get(), i)->IsSijoitus() && ++n >= tarvitaan) return true;
  return false;
}

bool TVakriKoulu::IsJaksotettu() const {
  for (int i = 0; i < FPalkit->Count(); ++i)
    if (VakriOlioAs<TPalkki>(FPalkit.get(), i)->IsJaksotus()) return true;
  return false;
}

bool TVakriKoulu::IsVain1Jakso() const {
  return FJaksoJarjestelmat->Count() == 1 && VakriOlioAs<TJaksoJarj>(FJaksoJarjestelmat.get(), 0)->Jaksot()->Count() == 1;
}

bool TVakriKoulu::IsOpintojaksoTarjottimia() const {
  for (int i = 0; i < FTarjottimet->Count(); ++i)
    if (VakriOlioAs<TTarjotin>(FTarjottimet.get(), i)->OpintojaksoTarjotin()) return true;
  return false;
}

bool TVakriKoulu::IsAineittaisiaKursseja() const {
  for (int i = 0; i < FKurssit->Count(); ++i)
    if (VakriOlioAs<TKurssi>(FKurssit.get(), i)->IsAineittainen()) return true;
  return false;
}

bool TVakriKoulu::IsMuutTehtavatToimintoKaytossa() const {
  // Columns 1500 and 1502 are not hidden by default, so without saved records for them the
  // function counts as being in use.
  return FMuutTehtavat->Count() > 0 || GetSarInfo(1500) || GetSarInfo(1502);
}

bool TVakriKoulu::IsKurssinResurssitOpettajaltaToimintoKaytossa(int32_t Tyyppi) const {
  // Columns 321 and 322 are hidden by default, so these stay off until the settings have a record
  // that shows them.
  if (Tyyppi == vakrityyppi::Huone) return GetSarInfo(321);
  if (Tyyppi == vakrityyppi::MuuResurssi) return GetSarInfo(322);
  return false;
}

bool TVakriKoulu::IsKiertoTuntiKaavioToimintoKaytossa() const {
  return FIsKiertoTuntikaavioToimintoKaytossa || FKiertoTuntiKaaviot->Count() > 0;
}

bool TVakriKoulu::IsTALajitToimintoKaytossa() const {
  // Both columns are hidden by default; without records the answer rests on the flag and the list.
  return FIsTALajitToimintoKaytossa || FTALajit->Count() > 0 || GetSarInfo(1900) || GetSarInfo(1901);
}

// Tells whether everyone else in the list of Uusi's kind has the permission. Uusi is left out, so
// its own value does not affect the answer. If there is nobody else, or Uusi is null or of another
// kind, the answer is false.
bool TVakriKoulu::HoploSalliMuokkausKaikille(const TResurssi* Uusi) const {
  TSafeTList* lista = nullptr;
  if (Uusi && Uusi->Tyyppi() == vakrityyppi::Opettaja) lista = FOpettajat.get();
  if (Uusi && Uusi->Tyyppi() == vakrityyppi::Henkilokunta) lista = FHenkilokunta.get();
  if (!lista) return false;
  bool sallittu = false;
  for (int i = 0; i < lista->Count(); ++i) {
    auto* r = VakriOlioAs<TResurssi>(lista, i);
    if (r == Uusi) continue;
    sallittu = r->HoploSalliMuokkaus();
    if (!sallittu) break;
  }
  return sallittu;
}

// Goes through the teachers whatever the kind of Uusi; with null nobody is left out. As above, no
// others means false.
bool TVakriKoulu::HoploSalliTulostusKaikille(const TResurssi* Uusi) const {
  bool sallittu = false;
  for (int i = 0; i < FOpettajat->Count(); ++i) {
    auto* r = VakriOlioAs<TResurssi>(FOpettajat.get(), i);
    if (r == Uusi) continue;
    sallittu = r->HoploSalliTulostus();
    if (!sallittu) break;
  }
  return sallittu;
}

QString TVakriKoulu::KuvausWithVersion() const {
  if (FVersion.Number.isEmpty()) return FKuvaus;
  return FKuvaus + QLatin1Char('.') + FVersion.Number;
}

void TVakriKoulu::ChangeFileVersion(TVakriFileVersionMode Mode) {
  FVersion.Mode = Mode;
  AnnounceChange();
}

bool TVakriKoulu::IsArviointiKirjoja() const {
  TVuDerovuTalk* talk = SelkarTalk();
  // Without a connection the question cannot be asked, and the answer is yes.
  if (!talk) return true;
  TIntegerArray kortit;
  for (int i = 0; i < FRyhmat->Count(); ++i) {
    const int32_t k = VakriOlioAs<TRyhma>(FRyhmat.get(), i)->ArvKirjaKortti();
    if (k > 0) kortit.push_back(k);
  }
  // With no group card numbers there is nothing to search for, so the query is skipped.
  if (kortit.empty()) return false;
  TPikaHakuOsumat osumat;
  talk->HaeAdvHaku(QStringLiteral("pkhenk"), QStringLiteral("K1=%B0% AND ") + KorttinumerotHakuriviksi(kortit),
                   QStringLiteral("V1"), 0, 1, 0, 0, osumat, 0, QStringLiteral(","), -1);
  return !osumat.empty();
}
