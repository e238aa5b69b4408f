/*
 * Reads and writes course records packed as numbered items in a byte piece, and builds a student's
 * curriculum tree around them. TCustomOpsi loads the student's card, parses the curriculum
 * definition into nodes sorted by course number and then hands each course's piece to its node;
 * courses outside the definition are hung under a parent as MuuSuoritus nodes. TOpsiRunner walks
 * the tree and copies each node's piece into one shared record object for its callback. TKeskari
 * averages grades with weights asked from the curriculum. The tree has to exist before the records
 * are loaded.
 */
#include "record/arvbase.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cmath>
#include <iterator>
#include <memory>

#include "Utils/XmlTools.h"
#include "Utils/utils.h"
#include "platform/Format.h"
#include "record/ArvCacheBase.h"
#include "record/KurssiCacheBase.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/kouluntiedot.h"
#include "record/multi.h"

namespace {

const QByteArray kTyhjaTietue(5, '\0');
const QString kSuoritusAlku = QStringLiteral("<SELKAR4SUORITUS>");
const QString kSuoritusLoppu = QStringLiteral("</SELKAR4SUORITUS>");
// A date value past 31.12.9999 has no packed form.
constexpr TDateTime kViimeinenPvm = 2958465;

// The record bytes of one piece, looked at on their own.
TCustomSuoritus SuoritusTietue(const QByteArray& Bytes) {
  // The temporary has its own current record, so looping over pieces this way leaves the index of
  // the set they came from alone.
  TCustomSuoritus s;
  s.SetArvPala(Bytes);
  return s;
}

// The bytes after the last readable piece (kept when pieces are reordered).
QByteArray LukematonLoppu(const QByteArray& Pala, const std::vector<QByteArray>& Palat) {
  // The pieces lie back to back from the start, so their summed size is where the unread part
  // begins. Pieces of 12 and 20 bytes in a Pala of 35 bytes leave the last 3. Palat must be the
  // full list from GetPalat, before a piece is taken out of it.
  qsizetype n = 0;
  for (const QByteArray& p : Palat) n += p.size();
  return Pala.mid(n);
}

QByteArray YhdistaPalat(const std::vector<QByteArray>& Palat) {
  QByteArray r;
  for (const QByteArray& p : Palat) r += p;
  return r;
}

// The packed value of a multi, or nothing when it has too many rows to pack.
QByteArray SanlaMultiData(const TBaseMulti& M) {
  try {
    return M.Data();
  } catch (const ERangeError&) {
    return {};
  }
}

// Rows of a multi value; with YksiArvo a value of four bytes or less is one
// row holding that value.
std::vector<QByteArray> SanlaRivit(const QByteArray& Data, bool YksiArvo) {
  std::vector<QByteArray> rivit;
  if (Data.isEmpty()) return rivit;
  // Size alone decides here: with YksiArvo, three bytes become one row as they are, while five
  // bytes are parsed as a multi.
  if (YksiArvo && Data.size() <= 4) {
    rivit.push_back(Data);
    return rivit;
  }
  TCustomMulti m;
  m.SetData(Data);
  for (int32_t i = 1; i <= m.Count(); ++i) rivit.push_back(m.GetRivi(i));
  return rivit;
}

// Field Kentta of a course card held as bytes; empty when the bytes are no
// card or the card is cut short before the field.
QByteArray KortinKentta(const QByteArray& Data, int32_t Kentta) {
  if (Data.isEmpty()) return {};
  try {
    TRekKorttiBase kortti;
    kortti.SetData(Data);
    return kortti.Get(Kentta);
  } catch (const Exception&) {
    return {};
  }
}

int32_t KuluvaVuosi(int KuukausiAlkaa) {
  // The year in which the running school year began, when it starts in month KuukausiAlkaa. With
  // 7, a day in March 2024 gives 2023 and a day in August 2024 gives 2024.
  int y = 0, m = 0, d = 0;
  DecodeDate(Date(), y, m, d);
  return m < KuukausiAlkaa ? y - 1 : y;
}

}  // namespace

// The storage type of each numbered item. The accessors used further down have to agree with it:
// GetInt for 7, GetBytes3 for 2, GetStr for 18, GetLongStr for 21 and GetDouble for 33. A number
// that is not listed, such as 31, gives 0.
uint8_t TCustomSuoritus::ItemType(int32_t Item) const {
  switch (Item) {
    case 0: case 1: case 4: case 5: case 7: case 8: case 9: case 13: case 14: case 15: case 16: case 20: case 25:
    case 26: case 35:
      return itInt;
    case 33:
      return itDouble;
    case 2: case 22:
      return itBytes3;
    case 3: case 6: case 28: case 30: case 32: case 34:
      return itBytes4;
    case 17:
      return itDateTime;
    case 10: case 11: case 12: case 18: case 19: case 23: case 24: case 27: case 29:
      return itStr;
    case 21:
      return itLongStr;
    default:
      return 0;
  }
}

// ---------------------------------------------------------------------------
// Record set.

void TCustomSuoritus::UusiSuoritus() { InsertPala(kTyhjaTietue, 1); }

void TCustomSuoritus::PoistaSuoritus() { DeletePala(false); }

void TCustomSuoritus::InsertArvPala(const QByteArray& Pala, int32_t Paikka) { InsertPala(Pala, Paikka); }

// Mones counts from 1 and is checked both against the caller's count and against the pieces that
// can really be read. Whatever happens, record 1 is the current one afterwards.
void TCustomSuoritus::SiirraEnsimmaiseksi(int32_t Lkm, int32_t Mones) {
  if (Mones > 1 && Mones <= Lkm) {
    std::vector<QByteArray> palat = GetPalat();
    if (Mones <= static_cast<int32_t>(palat.size())) {
      // Taken before the erase below, because the tail is found by summing the sizes of all the
      // pieces.
      const QByteArray loppu = LukematonLoppu(Pala(), palat);
      const QByteArray siirrettava = palat[static_cast<size_t>(Mones - 1)];
      palat.erase(palat.begin() + (Mones - 1));
      SetPala(siirrettava + YhdistaPalat(palat) + loppu);
    }
  }
  SetIndex(1);
}

// Moves the record with the best grade to the front and leaves the others in their order. The
// comparison is strict, so the earliest of equal grades wins: grades 7, 9, 9 move the second
// record first. Without the grade cache the values are 0 and the order stays.
void TCustomSuoritus::SortSuoritukset(bool VainNumerot) {
  const std::vector<QByteArray> palat = GetPalat();
  TCustomArvoSanat* arvosanat = ArvosanaCache();
  double paras = -10000;
  int32_t parasTietue = 1;
  for (size_t i = 0; i < palat.size(); ++i) {
    const int32_t arv = SuoritusTietue(palat[i]).GetArvosana();
    const double arvo = arvosanat ? arvosanat->Num(arv) : 0;
    const bool numero = arvosanat && arvosanat->IsNumero(arv);
    // With VainNumerot a first record whose grade is not numeric keeps its place, however good the
    // numeric grades after it are.
    if (VainNumerot && i == 0 && !numero) break;
    if (arvo > paras && (!VainNumerot || numero)) {
      paras = arvo;
      parasTietue = static_cast<int32_t>(i + 1);
    }
  }
  if (parasTietue != 1)
    SiirraEnsimmaiseksi(static_cast<int32_t>(palat.size()), parasTietue);
  else
    SetIndex(1);
}

// Sorts newest first by insertion. A record goes before those already placed with the same date,
// so equal dates come out in reverse: dates 5, 9 and a second 5 end as 9, the second 5, the first
// 5. Undated records have date 0 and fall to the end.
void TCustomSuoritus::SortSuorituksetByDate() {
  const std::vector<QByteArray> palat = GetPalat();
  std::vector<QByteArray> uudet;
  std::vector<TDateTime> pvmt;
  for (const QByteArray& p : palat) {
    const TDateTime pvm = SuoritusTietue(p).Pvm();
    size_t k = 0;
    while (k < pvmt.size() && pvmt[k] > pvm) ++k;
    uudet.insert(uudet.begin() + static_cast<qsizetype>(k), p);
    pvmt.insert(pvmt.begin() + static_cast<qsizetype>(k), pvm);
  }
  SetPala(YhdistaPalat(uudet) + LukematonLoppu(Pala(), palat));
}

// True when at least one record of the set has a grade, not just the current one. The records are
// read through copies, so the current index does not move.
bool TCustomSuoritus::Arvosteltu() {
  for (const QByteArray& p : GetPalat())
    if (SuoritusTietue(p).GetArvosana() > 0) return true;
  return false;
}

int32_t TCustomSuoritus::GetArvLkm() {
  int32_t n = 0;
  for (const QByteArray& p : GetPalat())
    if (SuoritusTietue(p).GetArvosana() > 0) ++n;
  // Index 0 selects the last record, as in TOpsiNode::LastSuoritus, so the count changes which
  // record is current. A caller that was reading another record has to select it again.
  SetIndex(0);
  return n;
}

QByteArray TCustomSuoritus::GetValintaPala(int32_t Vuosi) {
  TCustomSuoritus s;
  s.SetValinta(Vuosi);
  return s.ArvPala();
}

// ---------------------------------------------------------------------------
// Items.

int32_t TCustomSuoritus::GetValinta() const {
  // Item 0 holds the year as an offset from ValintaVuosiAlku, so a stored 20 means
  // ValintaVuosiAlku + 20, and 0 means that no year is stored.
  const int32_t v = GetInt(0);
  // A stored value past what one byte holds still reads without wrapping.
  if (v > 0) return static_cast<int32_t>(std::min<int64_t>(int64_t(v) + ValintaVuosiAlku, INT32_MAX));
  // With no year stored, a grade that the cache counts as a choice stands for the running school
  // year, which turns in June here: May 2024 gives 2023 and June 2024 gives 2024.
  TCustomArvoSanat* arvosanat = ArvosanaCache();
  if (arvosanat && arvosanat->HuomioiValintana(GetArvosana())) return KuluvaVuosi(6);
  return 0;
}

void TCustomSuoritus::SetValinta(int32_t Vuosi) {
  // Widened to 64 bits so that the subtraction cannot overflow. Offsets 1 to 255 can be stored;
  // ValintaVuosiAlku itself gives 0 and so clears the choice, as do years outside the range.
  const int64_t v = int64_t(Vuosi) - ValintaVuosiAlku;
  const int32_t uusi = v >= 1 && v <= 255 ? static_cast<int32_t>(v) : 0;
  // Writes that keep the record come first: a record that loses its last
  // item disappears, and later writes would land on another record.
  const bool oli = HasItem(0);
  const int32_t liput = GetInt(7);
  // Suppose the record holds nothing but flag 8 in item 7. The new year is written first, so the
  // record still has an item when the flag is cleared on the next line.
  if (uusi != 0) SetInt(0, uusi);
  if ((liput & 8) != 0) SetInt(7, liput & ~8);
  if (uusi == 0 && oli) SetInt(0, 0);
}

void TCustomSuoritus::SetValintaNykVuosi() {
  // The school's own year wins when it is set. The fallback turns in July, so June 2024 still
  // gives 2023.
  const int32_t lv = KoulunLukuvuosi();
  SetValinta(lv != 0 ? lv : KuluvaVuosi(7));
}

int32_t TCustomSuoritus::GetArvosana() const {
  const int32_t v = GetInt(1);
  // Numbers from PoistettuArvosana up mark a removed grade. They read as 0 here, so callers see an
  // ungraded record although item 1 still holds a number.
  return v >= PoistettuArvosana ? 0 : v;
}

void TCustomSuoritus::SetArvosana(int32_t Arvosana) {
  // A grade replaces the choice. It is written before the choice is cleared, so a record that held
  // just the choice is not emptied in between. Arvosana 0 leaves the choice as it is.
  SetInt(1, Arvosana);
  if (Arvosana > 0) SetValinta(0);
}

TDateTime TCustomSuoritus::GetPvmItem(int32_t n) const {
  const QByteArray raw = GetBytes3(n);
  return raw.isEmpty() ? 0 : PvmRawToDate(raw, true);
}

void TCustomSuoritus::SetPvmItem(int32_t n, TDateTime Value) {
  // A value below 1 or past the last packable day removes the item instead of storing a date that
  // could not be read back.
  if (Value >= 1 && Value <= kViimeinenPvm)
    SetBytes3(n, DateToPvmRaw(Value));
  else
    SetItem(n, {});
}

void TCustomSuoritus::SetTextPvm(const QString& Value) {
  // Text that does not normalize to a date clears item 2; the earlier date is not kept.
  const QString pvm = NormalizePvmText(Value);
  if (pvm.isEmpty())
    SetItem(2, {});
  else
    SetBytes3(2, PvmTextToRaw(pvm));
}

double TCustomSuoritus::GetNumOpareita() const { return MurtoToFloat(GetOpareita()); }
double TCustomSuoritus::GetNumOpisteita() const { return MurtoToFloat(GetOpisteita()); }
double TCustomSuoritus::GetNumTKIPisteita() const { return MurtoToFloat(GetTKIPist()); }
double TCustomSuoritus::GetNumOsaamispisteita() const { return MurtoToFloat(GetOsaamispisteita()); }
double TCustomSuoritus::GetNumAlkuperainenLaajuus() const { return MurtoToFloat(GetAlkuperainenLaajuus()); }

TMurtoLuku TCustomSuoritus::GetLaajuus(TLaajuusTyyppi LaajuusTyyppi) const {
  switch (LaajuusTyyppi) {
    case ltOv: return GetOpareita();
    case ltOp: return GetOpisteita();
    case ltTun: return GetTuntimaaraAsMurtoluku();
    case ltTKI: return GetTKIPist();
    case ltOsp: return GetOsaamispisteita();
    default: return MurtoZero();
  }
}

// Bit is a mask, not a bit number: clearing 8 from 9 leaves 1. Item 7 is written just when its
// value changes.
void TCustomSuoritus::SetFlag(int32_t Bit, bool Value) {
  const int32_t v = GetInt(7);
  const int32_t uusi = Value ? v | Bit : v & ~Bit;
  if (uusi != v) SetInt(7, uusi);
}

double TCustomSuoritus::GetTuntimaara() const {
  // Item 33 comes first, and item 8 is read when item 33 is missing or 0. That is why
  // SetTuntimaara has to clear item 8 as well.
  const double v = GetDouble(33);
  if (v != 0) return v;
  return GetSingleOrInt(8);
}

TMurtoLuku TCustomSuoritus::GetTuntimaaraAsMurtoluku() const {
  const double v = GetTuntimaara();
  // A value that is not finite or cannot be turned into a fraction counts as zero, so that one odd
  // record does not stop a sum over many.
  if (!std::isfinite(v)) return MurtoZero();
  try {
    return FloatToMurtoSafe(v);
  } catch (const Exception&) {
    return MurtoZero();
  }
}

void TCustomSuoritus::SetTuntimaara(double Tun) {
  const double v = std::isfinite(Tun) ? RoundToDecimals(Tun, 3) : 0;
  const bool vanha = HasItem(8);
  // Item 33 is written before item 8 is cleared, so the record does not lose its last item in
  // between. If item 8 stayed, setting the hours to 0 would bring its old value back in
  // GetTuntimaara. Hours are rounded to three decimals first, so 1.23456 is stored as 1.235.
  SetDouble(33, v);
  if (vanha) SetInt(8, 0);
}

TPoint TCustomSuoritus::GetIstumapaikka() const {
  // The pair comes as one 64-bit number with X in the low half and Y in the high half: seat X 3, Y
  // 2 is 2 shifted left by 32, plus 3. SetIstumapaikka packs it the same way.
  const int64_t p = GetPair16(28);
  return TPoint(static_cast<int32_t>(p & 0xFFFFFFFF), static_cast<int32_t>(p >> 32));
}

void TCustomSuoritus::SetIstumapaikka(int32_t X, int32_t Y) {
  // One negative coordinate is enough to remove the whole seat.
  if (X < 0 || Y < 0)
    SetItem(28, {});
  else
    SetPair16(28, static_cast<int64_t>(static_cast<uint64_t>(Y) << 32 | static_cast<uint32_t>(X)));
}

QByteArray TCustomSuoritus::GetLinkit(int32_t n, bool All, bool Unique) {
  // Without All just the current record's value is returned, and Unique has no effect.
  if (!All) return GetStr(n);
  QByteArray r;
  try {
    // A merge that fails leaves r as it was after the previous record, so the links gathered up to
    // that point are still returned.
    for (const QByteArray& p : GetPalat()) r = MultiMerge(r, SuoritusTietue(p).GetStr(n), Unique);
  } catch (const ERangeError&) {  // more rows than a value can hold
  }
  return r;
}

void TCustomSuoritus::SetOppKohtKurssiMuutos(const QByteArray& Pala) {
  SetLongStr(21, Pala);
  // The card is stored in item 21 in any case. Its scope, hours and type are copied to the
  // record's own items just while no record of the set has a grade, so that a given grade keeps
  // the values it was given with. An empty card copies nothing.
  if (Pala.isEmpty() || Arvosteltu()) return;
  auto kentta = [&Pala](int32_t Kentta) { return KortinKentta(Pala, Kentta); };
  // A field missing from the card leaves the record's item untouched. Field 7 is a packed link and
  // field 20 a number written as text, which is why the conversions differ.
  if (const QByteArray v = kentta(7); !v.isEmpty()) SetTyyppi(VarRawToInt(v));
  if (const QByteArray v = kentta(5); !v.isEmpty()) SetOpareita(RawToMurto(v));
  if (const QByteArray v = kentta(20); !v.isEmpty()) SetTuntimaara(RawStrToFloatDef(v, 0));
  if (const QByteArray v = kentta(21); !v.isEmpty()) SetOpisteita(RawToMurto(v));
  if (const QByteArray v = kentta(24); !v.isEmpty()) SetTKIPist(RawToMurto(v));
  if (const QByteArray v = kentta(39); !v.isEmpty()) SetOsaamispisteita(RawToMurto(v));
}

QByteArray TCustomSuoritus::GetOverrideKurssiField(int32_t Kentta) const {
  return KortinKentta(GetLongStr(21), Kentta);
}

QString TCustomSuoritus::GetOverrideKurssiFieldText(int32_t Kentta) const {
  return RawToStr(GetOverrideKurssiField(Kentta));
}

int32_t TCustomSuoritus::GetOverrideKurssiFieldInt(int32_t Kentta) const {
  // Reads the field as a number in text form. GetOverrideKurssiFieldLink reads a packed number
  // instead, so the right one depends on how the field is stored; field 7, for instance, is a
  // link.
  return RawStrToIntDef(GetOverrideKurssiField(Kentta), 0);
}

TMurtoLuku TCustomSuoritus::GetOverrideKurssiFieldMurto(int32_t Kentta) const {
  return RawToMurto(GetOverrideKurssiField(Kentta));
}

double TCustomSuoritus::GetOverrideKurssiFieldDecimal(int32_t Kentta) const {
  return RawStrToFloatDef(GetOverrideKurssiField(Kentta), 0);
}

int32_t TCustomSuoritus::GetOverrideKurssiFieldLink(int32_t Kentta) const {
  return VarRawToInt(GetOverrideKurssiField(Kentta));
}

bool TCustomSuoritus::ShowOpsissa() {
  // A grade in any record of the set is enough. The other tests look at the current record, so the
  // caller chooses it first; BuildMuutSuoritukset makes it record 1 through Eka.
  if (Arvosteltu()) return true;
  return GetValinta() > 0 || !GetStr(12).isEmpty() || !GetLongStr(21).isEmpty() || !GetStr(24).isEmpty() ||
         !GetStr(23).isEmpty() || !GetStr(29).isEmpty();
}

// Copies the details of the current record into a fresh one and returns its bytes. Grade, choice
// year and the changed course card in item 21 are left out, so the piece can be joined to another
// grade.
QByteArray TCustomSuoritus::GetSuoritusTiedotPala() {
  TCustomSuoritus u;
  u.SetKurssiNimi(GetKurssiNimi());
  u.SetLisatieto(GetLisatieto());
  u.SetOpettaja(GetOpettaja());
  u.SetKoulu(GetKoulu());
  u.SetPoissaolo(GetPoissaolo());
  u.SetPvm(Pvm());
  u.SetAloitusPvm(AloitusPvm());
  u.SetSanla(GetSanla());
  // The flag passed to SetSanlaArv keeps the stored form: true writes nested records that can also
  // hold teachers, dates and notes, false stores the plain list of grades.
  if (HasLaajennettuMuuArviointi()) {
    u.SetSanlaArv(GetSanlaArv(), true);
    u.SetSanlaOpe(GetSanlaOpe());
    u.SetSanlaPvm(GetSanlaPvm());
    u.SetSanlaLisatieto(GetSanlaLisatieto());
  } else {
    u.SetSanlaArv(GetSanlaArv(), false);
  }
  u.SetTyopaikka(GetTyopaikka());
  u.SetTyossaOppLisatietoja(GetTyossaOppLisatietoja());
  u.SetTyyppi(GetTyyppi());
  u.SetSuorTyyppi(GetSuorTyyppi());
  u.SetOpareita(GetOpareita());
  u.SetOpisteita(GetOpisteita());
  u.SetTKIPist(GetTKIPist());
  u.SetOsaamispisteita(GetOsaamispisteita());
  u.SetTuntimaara(GetTuntimaara());
  u.SetAlkuperainenLaajuus(GetAlkuperainenLaajuus());
  u.SetKorotusTaiUusinta(GetKorotusTaiUusinta());
  return u.ArvPala();
}

QByteArray TCustomSuoritus::GetAjallisestiEkaValilehti() {
  QByteArray tulos;
  TDateTime ekaPvm = 0;
  for (const QByteArray& p : GetPalat()) {
    const TDateTime pvm = SuoritusTietue(p).Pvm();
    // Undated records are passed over, and of equal dates the first one stays. With no dated
    // record the result is empty.
    if (pvm > 0 && (ekaPvm == 0 || pvm < ekaPvm)) {
      ekaPvm = pvm;
      tulos = p;
    }
  }
  SetIndex(0);
  return tulos;
}

// ---------------------------------------------------------------------------
// Partial assessments.

bool TCustomSuoritus::HasLaajennettuMuuArviointi() const {
  // Item 18 has two forms: a valid multi holding plain grades, or a piece of nested records. Bytes
  // that are not a valid multi are taken for nested records, and the other partial assessment
  // methods rely on this test.
  const QByteArray raw = GetStr(18);
  return !raw.isEmpty() && !MultiKelvollinen(raw);
}

namespace {

// A nested record that holds only the placeholder.
QByteArray PaikkaTietue() {
  // A nested record without items would drop out of the piece and shift the numbers of those after
  // it. The choice year PaikkaVuosi is what holds the place, and TSanlaSuoritus::Empty does not
  // count it as content.
  TSanlaSuoritus s;
  s.AddTyhjaSuoritusLoppuun();
  return s.ArvPala();
}

bool OnTyhjaSanla(const QByteArray& Tietue) {
  TSanlaSuoritus s;
  s.SetArvPala(Tietue);
  return s.Empty();
}

}  // namespace

QByteArray TCustomSuoritus::GetSanlaSuoritus() const {
  const QByteArray raw = GetStr(18);
  // The nested form is returned as stored. The plain form is converted row by row, so that row n
  // becomes record n.
  if (raw.isEmpty() || !MultiKelvollinen(raw)) return raw;
  TCustomMulti m;
  m.SetData(raw);
  const QByteArray paikka = PaikkaTietue();
  QByteArray tulos;
  for (int32_t i = 1; i <= m.Count(); ++i) {
    const int32_t arv = VarRawToInt(m.GetRivi(i));
    // Rows 8, 0, 9 become a record with grade 8, a placeholder and a record with grade 9. Skipping
    // the 0 would move the 9 to place 2.
    if (arv > 0) {
      TSanlaSuoritus s;
      // SetArvosana needs a record to write to, so it starts from the placeholder; a positive
      // grade then clears the placeholder's choice year.
      s.SetArvPala(paikka);
      s.SetArvosana(arv);
      tulos += s.ArvPala();
    } else {
      tulos += paikka;
    }
  }
  return tulos;
}

bool TCustomSuoritus::SetSanlaSuoritus(const QByteArray& SanlaSuorPala) {
  TSanlaSuoritus s;
  s.SetArvPala(SanlaSuorPala);
  // Empty records at the end are cut before storing. If nothing but placeholders is left, the
  // whole piece becomes empty.
  s.ClearTyhjatSanlat(1);
  return SetStr(18, s.ArvPala());
}

bool TCustomSuoritus::ClearSanlaSuor() {
  if (!HasLaajennettuMuuArviointi()) return true;
  // Storing the nested piece again is what cuts its trailing empty records. The plain form is left
  // alone, because the same call would turn it into nested records.
  return SetSanlaSuoritus(GetSanlaSuoritus());
}

QByteArray TCustomSuoritus::GetSanlaSarake(TSanlaSarake Sarake) const {
  const QByteArray raw = GetStr(18);
  if (raw.isEmpty()) return {};
  // The plain form has grades and nothing else, so the other three columns are empty.
  if (MultiKelvollinen(raw)) return Sarake == TSanlaSarake::Arvosana ? raw : QByteArray();
  TSanlaSuoritus kaikki;
  kaikki.SetArvPala(raw);
  TCustomMulti m;
  int32_t rivi = 0;
  for (const QByteArray& p : kaikki.GetPalat()) {
    const TCustomSuoritus t = SuoritusTietue(p);
    QByteArray arvo;
    switch (Sarake) {
      case TSanlaSarake::Arvosana: arvo = IntToVarRaw(t.GetArvosana()); break;
      case TSanlaSarake::Opettaja: arvo = IntToVarRaw(t.GetOpettaja()); break;
      case TSanlaSarake::Pvm: arvo = t.GetBytes3(2); break;
      case TSanlaSarake::Lisatieto: arvo = t.GetStr(11); break;
    }
    // A row is written for each record, also when its value is empty. Row n of the four columns
    // therefore belongs to nested record n, which SetSanlaSarake and the LINE numbers of the XML
    // depend on.
    m.AddToRivi(++rivi, arvo);
  }
  return SanlaMultiData(m);
}

QByteArray TCustomSuoritus::GetSanlaArv() const { return GetSanlaSarake(TSanlaSarake::Arvosana); }
QByteArray TCustomSuoritus::GetSanlaOpe() const { return GetSanlaSarake(TSanlaSarake::Opettaja); }
QByteArray TCustomSuoritus::GetSanlaPvm() const { return GetSanlaSarake(TSanlaSarake::Pvm); }
QByteArray TCustomSuoritus::GetSanlaLisatieto() const { return GetSanlaSarake(TSanlaSarake::Lisatieto); }

bool TCustomSuoritus::SetSanlaArv(const QByteArray& Data, bool LaajennettuMuuArviointi) {
  // The plain form overwrites the whole of item 18, so teachers, dates and notes held in nested
  // records go with it. Pass true to change the grades alone.
  if (!LaajennettuMuuArviointi) return SetStr(18, Data);
  return SetSanlaSarake(TSanlaSarake::Arvosana, Data);
}

bool TCustomSuoritus::SetSanlaOpe(const QByteArray& Data) { return SetSanlaSarake(TSanlaSarake::Opettaja, Data); }
bool TCustomSuoritus::SetSanlaPvm(const QByteArray& Data) { return SetSanlaSarake(TSanlaSarake::Pvm, Data); }
bool TCustomSuoritus::SetSanlaLisatieto(const QByteArray& Data) {
  return SetSanlaSarake(TSanlaSarake::Lisatieto, Data);
}

// One column written into the nested records. The records are worked on one
// by one as separate pieces; a record that loses its last item drops out of
// the list, as it drops out of the piece.
bool TCustomSuoritus::SetSanlaSarake(TSanlaSarake Sarake, const QByteArray& Data) {
  const bool arvosana = Sarake == TSanlaSarake::Arvosana;
  // Teachers and notes may arrive as one bare value of up to four bytes. Grades and dates are
  // parsed as a multi whatever their size.
  const std::vector<QByteArray> arvot =
      SanlaRivit(Data, Sarake == TSanlaSarake::Opettaja || Sarake == TSanlaSarake::Lisatieto);
  TSanlaSuoritus kaikki;
  // GetSanlaSuoritus converts the plain form, so writing a teacher, date or note turns item 18
  // into nested records.
  kaikki.SetArvPala(GetSanlaSuoritus());
  std::vector<QByteArray> tietueet = kaikki.GetPalat();
  const QByteArray paikka = PaikkaTietue();
  bool ok = true;

  auto tyhjennaSarake = [Sarake](TSanlaSuoritus& t) {
    switch (Sarake) {
      case TSanlaSarake::Arvosana:
        // The placeholder year is set before the grade is cleared. In the other order a record
        // holding just a grade would lose its last item and its place.
        t.SetValinta(TSanlaSuoritus::PaikkaVuosi);
        t.SetArvosana(0);
        break;
      case TSanlaSarake::Opettaja: t.SetOpettaja(0); break;
      case TSanlaSarake::Pvm: t.SetItem(2, {}); break;
      case TSanlaSarake::Lisatieto: t.SetItem(11, {}); break;
    }
  };

  // Rows given: each record takes its row's value.
  size_t k = 0;
  for (size_t i = 0; i < arvot.size(); ++i, ++k) {
    if (tietueet.size() <= k) tietueet.push_back(paikka);
    TSanlaSuoritus t;
    t.SetArvPala(tietueet[k]);
    const QByteArray& v = arvot[i];
    switch (Sarake) {
      case TSanlaSarake::Arvosana: {
        const int32_t arv = VarRawToInt(v);
        if (t.GetArvosana() != arv) {
          if (arv == 0)
            tyhjennaSarake(t);
          else
            t.SetArvosana(arv);
        }
        break;
      }
      case TSanlaSarake::Opettaja: {
        const int32_t ope = VarRawToInt(v);
        if (t.GetOpettaja() != ope) t.SetOpettaja(ope);
        break;
      }
      case TSanlaSarake::Pvm:
        if (t.GetBytes3(2) != v) t.SetBytes3(2, v);
        break;
      case TSanlaSarake::Lisatieto:
        if (t.GetStr(11) != v) ok = t.SetStr(11, v) && ok;
        break;
    }
    // A record gone leaves its place to the next one, which the next row
    // then passes by, as the piece's own numbering does.
    tietueet[k] = t.ArvPala();
    if (tietueet[k].isEmpty()) tietueet.erase(tietueet.begin() + static_cast<qsizetype>(k));
  }

  // Records past the rows lose their value; from the last one down, an empty
  // record before a non-empty one keeps its place with the placeholder.
  bool loppu = true;
  for (size_t j = tietueet.size(); j > arvot.size(); --j) {
    TSanlaSuoritus t;
    t.SetArvPala(tietueet[j - 1]);
    // The grade column needs no such care, because clearing it puts the placeholder year on the
    // record anyway.
    if (!arvosana) {
      if (!t.Empty())
        loppu = false;
      else if (!loppu)
        t.SetValinta(TSanlaSuoritus::PaikkaVuosi);
    }
    tyhjennaSarake(t);
    tietueet[j - 1] = t.ArvPala();
    if (tietueet[j - 1].isEmpty()) tietueet.erase(tietueet.begin() + static_cast<qsizetype>(j - 1));
  }

  // Trailing empty records after the rows go.
  while (tietueet.size() > arvot.size() && OnTyhjaSanla(tietueet.back())) tietueet.pop_back();
  return SetStr(18, YhdistaPalat(tietueet)) && ok;
}

// Edits one row of one column: the column is read as a multi, changed and written back whole. At a
// row number above 0, + inserts, - removes and no command sets the row. At 0, + appends, - removes
// the last row and no command replaces the whole column with this one row.
bool TCustomSuoritus::SetMuuArvRivi(TSanlaSarake Sarake, const QByteArray& Rivi, int32_t Kohta,
                                    const QString& Komento) {
  // A row past the most a multi value can hold cannot be stored.
  if (Kohta > TBaseMulti::MaxRivi) return false;
  // Read before the column is written, so that a grade edit keeps the form that item 18 has now.
  const bool laajennettu = HasLaajennettuMuuArviointi();
  TCustomMulti m;
  m.SetData(GetSanlaSarake(Sarake));
  const bool lisaa = Komento == QLatin1String("+");
  const bool poista = Komento == QLatin1String("-");
  if (Kohta > 0) {
    // An insert needs an existing row to push down. With rows A and B, + at 1 gives X, A, B, while
    // + at 5 goes to AddToRivi, as does a call without a command.
    if (lisaa && m.Count() >= Kohta)
      m.Insert(Kohta, Rivi);
    else if (poista)
      m.RemoveRivi(Kohta);
    else
      m.AddToRivi(Kohta, Rivi);
  } else if (lisaa) {
    m.Add(Rivi);
  } else if (poista) {
    m.RemoveRivi(m.Count());
  } else {
    m.Clear();
    m.Add(Rivi);
  }
  const QByteArray data = SanlaMultiData(m);
  switch (Sarake) {
    case TSanlaSarake::Arvosana: return SetSanlaArv(data, laajennettu);
    case TSanlaSarake::Opettaja: return SetSanlaOpe(data);
    case TSanlaSarake::Pvm: return SetSanlaPvm(data);
    case TSanlaSarake::Lisatieto: return SetSanlaLisatieto(data);
  }
  return false;
}

bool TCustomSuoritus::SetMuuArvosana(int32_t Arv, int32_t Rivi, const QString& Komento) {
  return SetMuuArvRivi(TSanlaSarake::Arvosana, IntToVarRaw(Arv), Rivi, Komento);
}

bool TCustomSuoritus::SetMuuArvOpe(int32_t Ope, int32_t Rivi, const QString& Komento) {
  return SetMuuArvRivi(TSanlaSarake::Opettaja, IntToVarRaw(Ope), Rivi, Komento);
}

bool TCustomSuoritus::SetMuuArvPvm(const QByteArray& Pvm, int32_t Rivi, const QString& Komento) {
  return SetMuuArvRivi(TSanlaSarake::Pvm, Pvm, Rivi, Komento);
}

bool TCustomSuoritus::SetMuuArvLisatieto(const QString& Lisatieto, int32_t Rivi, const QString& Komento) {
  return SetMuuArvRivi(TSanlaSarake::Lisatieto, StrToRaw(Lisatieto), Rivi, Komento);
}

// ---------------------------------------------------------------------------
// Nested records.

bool TSanlaSuoritus::Empty() const {
  // The choice year is left out of the test on purpose of the placeholder, which has to count as
  // empty. A removed grade reads as 0 and counts as empty too.
  return GetArvosana() == 0 && GetOpettaja() == 0 && Pvm() == 0 && GetStr(11).isEmpty();
}

void TSanlaSuoritus::ClearTyhjatSanlat(int32_t Alkaen) {
  const std::vector<QByteArray> palat = GetPalat();
  // Alkaen counts from 1, and records before it are kept even when empty. Values below 1 mean 1,
  // which also ends the scan below before jaa - 1 could pass under the first index.
  const size_t alku = static_cast<size_t>(std::max(Alkaen, 1));
  if (palat.size() < alku) return;
  size_t jaa = palat.size();
  while (jaa >= alku && OnTyhjaSanla(palat[jaa - 1])) --jaa;
  // Just the run of empty records at the end goes. With records 1 and 3 filled and 2 and 4 empty,
  // record 4 is cut and record 2 stays, as record 3 needs its number.
  if (jaa == palat.size()) return;
  const QByteArray loppu = LukematonLoppu(Pala(), palat);
  SetPala(YhdistaPalat(std::vector<QByteArray>(palat.begin(), palat.begin() + static_cast<qsizetype>(jaa))) + loppu);
}

void TSanlaSuoritus::AddTyhjaSuoritusLoppuun() {
  // Position 0 appends the record and index 0 then makes it current, so the year lands on the new
  // record and not on an earlier one. PaikkaVuosi has to be a year SetValinta can store, or the
  // record would stay without items.
  InsertPala(kTyhjaTietue, 0);
  SetIndex(0);
  SetValinta(PaikkaVuosi);
}

// ---------------------------------------------------------------------------
// Study-record XML.

namespace {

// The element names by TXmlSuoritusTags; the writer and the lookup share them.
const char* const kSuoritusTagit[] = {
    "KURSSI",
    "ARVOSANAID",
    "ARVOSANANIMI",
    "ASTEIKKOID",
    "ASTEIKKONIMI",
    "VALINTA",
    "KAYTOSID",
    "KAYTOSNIMI",
    "KAYTOSASTEIKKOID",
    "ALOITUSPVM",
    "SUORITUSPVM",
    "OPINTOVIIKOT",
    "OPINTOPISTEET",
    "TKIPISTEET",
    "OSAAMISPISTEET",
    "TUNNIT",
    "ALKUPERAINENLAAJUUS",
    "POISSAOLOT",
    "KURSSITYYPPIID",
    "KURSSITYYPPINIMI",
    "OPETTAJAID",
    "OPETTAJANIMI",
    "OPPILAITOSID",
    "OPPILAITOSNIMI",
    "LISATIEDOT",
    "SANALLINENARVIOINTI",
    "TOPPAIKKAIID",
    "TOPPAIKKAINIMI",
    "TOPLISATIEDOT",
    "SUORITUSTYYPPI",
    "MUUARVOSANAID",
    "MUUARVOSANAOPETTAJAID",
    "MUUARVOSANAPVM",
    "MUUARVOSANALISATIEDOT",
    "KOROTUSTAIUUSINTA",
    "",
};
// This catches a missing or extra name but not a swapped pair: the names have to stand in the
// order of TXmlSuoritusTags, since the index is cast to it.
static_assert(std::size(kSuoritusTagit) == xstUnknown + 1);

// FLine back to 0 however the rows end.
class TRiviPalautus {
 public:
  explicit TRiviPalautus(int32_t& Line) : FLine(Line) {}
  // Runs also when a row callback throws. A row number left behind would add a LINE attribute to
  // the single-valued elements written later.
  ~TRiviPalautus() { FLine = 0; }
  TRiviPalautus(const TRiviPalautus&) = delete;
  TRiviPalautus& operator=(const TRiviPalautus&) = delete;

 private:
  int32_t& FLine;
};

}  // namespace

TXmlSuoritusTags TXmlSuoritusUtils::GetXmlSuoritusTag(const QString& Value) {
  // The comparison is exact and the table is in capitals, so the caller upper-cases the name
  // first. The last entry is outside the loop because it stands for xstUnknown.
  for (int i = 0; i < xstUnknown; ++i)
    if (Value == QLatin1String(kSuoritusTagit[i])) return static_cast<TXmlSuoritusTags>(i);
  return xstUnknown;
}

QString TXmlSuoritusUtils::TagName(TXmlSuoritusTags Tag) {
  if (Tag < 0 || Tag > xstUnknown) return QString();
  return QLatin1String(kSuoritusTagit[Tag]);
}

void TXmlSuoritusBuilder::AddTxt(TXmlSuoritusTags Tag, const QString& Value) {
  // No element is written for an empty value, and the reader then leaves the item as it was.
  if (Value.isEmpty()) return;
  const QString nimi = TXmlSuoritusUtils::TagName(Tag);
  const QString arvo = XmlEscapeContent(Value);
  // The content is filled in last, so a percent sign followed by a digit inside it is not taken
  // for another placeholder.
  if (FLine > 0)
    FXmlPalat.append(QStringLiteral("<%1 LINE=\"%2\">%3</%1>").arg(nimi).arg(FLine).arg(arvo));
  else
    FXmlPalat.append(QStringLiteral("<%1>%2</%1>").arg(nimi, arvo));
}

void TXmlSuoritusBuilder::AddInt(TXmlSuoritusTags Tag, int32_t Value) {
  // Zero and negative numbers write nothing. For the link columns this means that a row without a
  // link has no element, though the rows after it keep their numbers.
  if (Value > 0) AddTxt(Tag, QString::number(Value));
}

void TXmlSuoritusBuilder::AddDesim(TXmlSuoritusTags Tag, double Value) {
  if (Value > 0 && std::isfinite(Value)) AddTxt(Tag, FloatToDecimalText(Value, 2));
}

void TXmlSuoritusBuilder::AddPvm(TXmlSuoritusTags Tag, TDateTime Value) {
  if (Value > 0 && Value <= kViimeinenPvm) AddTxt(Tag, DateToPvmText(Value));
}

void TXmlSuoritusBuilder::AddMurto(TXmlSuoritusTags Tag, TMurtoLuku Value) {
  if (!MurtoIsZero(Value)) AddTxt(Tag, MurtoToDecimalText(Value, 2, false));
}

template <class F>
void TXmlSuoritusBuilder::AddRivit(const QByteArray& Value, F LisaaRivi) {
  TRiviPalautus palautus(FLine);
  TCustomMulti m;
  m.SetData(Value);
  for (int32_t i = 1; i <= m.Count(); ++i) {
    FLine = i;
    LisaaRivi(m.GetRivi(i));
  }
}

void TXmlSuoritusBuilder::AddMultiTxt(TXmlSuoritusTags Tag, const QByteArray& Value) {
  AddRivit(Value, [&](const QByteArray& Rivi) { AddTxt(Tag, RawToStr(Rivi)); });
}

void TXmlSuoritusBuilder::AddMultiLink(TXmlSuoritusTags Tag, const QByteArray& Value) {
  AddRivit(Value, [&](const QByteArray& Rivi) { AddInt(Tag, VarRawToInt(Rivi)); });
}

void TXmlSuoritusBuilder::AddMultiPvm(TXmlSuoritusTags Tag, const QByteArray& Value) {
  AddRivit(Value, [&](const QByteArray& Rivi) { AddPvm(Tag, PvmRawToDate(Rivi, true)); });
}

QString TXmlSuoritusBuilder::GetResult() const {
  QString r;
  for (const QString& rivi : FXmlPalat) r += rivi + QLatin1String("\r\n");
  return r;
}

// Text that is no number and negative numbers both come out as 0, which the setters take as no
// value.
int32_t TXmlSuoritusBuilder::GetInt(const QString& Value) { return std::max(StrToIntDef(Value, 0), 0); }

double TXmlSuoritusBuilder::GetDesim(const QString& Value) {
  const double v = StrToFloatDefAny(Value, 0);
  return std::isfinite(v) && v > 0 ? v : 0;
}

TDateTime TXmlSuoritusBuilder::GetPvm(const QString& Value) {
  const QString pvm = NormalizePvmText(Value);
  return pvm.isEmpty() ? 0 : PvmTextToDate(pvm);
}

QByteArray TXmlSuoritusBuilder::GetPackedPvm(const QString& Value) {
  const QString pvm = NormalizePvmText(Value);
  return pvm.isEmpty() ? QByteArray() : PvmTextToRaw(pvm);
}

TMurtoLuku TXmlSuoritusBuilder::GetMurto(const QString& Value) { return StrToMurto(Value); }

QString TCustomSuoritus::XmlArvPala(const TXmlNimet& Nimet) {
  // A lookup function that is not set gives an empty text, and AddTxt then leaves the name element
  // out; the number is still written.
  auto nimi = [](const std::function<QString(int32_t)>& Haku, int32_t Id) { return Haku ? Haku(Id) : QString(); };
  TCustomArvoSanat* arvosanat = ArvosanaCache();
  TXmlSuoritusBuilder b;
  b.AddTxt(xstKurssi, GetKurssiNimi());
  const int32_t arv = GetArvosana();
  // A graded record writes its grade and scale, an ungraded one its choice year. The two exclude
  // each other, as they do in SetArvosana.
  if (arv > 0) {
    // The number goes before the name and the scale, because the reader checks both against the
    // grade it has already set.
    b.AddInt(xstArvosanaId, arv);
    b.AddTxt(xstArvosanaNimi, arvosanat ? arvosanat->Arv(arv) : QString());
    const int32_t asteikko = arvosanat ? arvosanat->Asteikko(arv) : 0;
    if (asteikko > 0) {
      b.AddInt(xstAsteikkoId, asteikko);
      b.AddTxt(xstAsteikkoNimi, nimi(Nimet.Asteikko, asteikko));
    }
  } else {
    b.AddInt(xstValinta, GetValinta());
  }
  b.AddPvm(xstAloitusPvm, AloitusPvm());
  b.AddPvm(xstSuoritusPvm, Pvm());
  b.AddMurto(xstOpintoviikot, GetOpareita());
  b.AddMurto(xstOpintopisteet, GetOpisteita());
  b.AddMurto(xstTkiPisteet, GetTKIPist());
  b.AddMurto(xstOsaamispisteet, GetOsaamispisteita());
  b.AddDesim(xstTunnit, GetTuntimaara());
  b.AddMurto(xstAlkuperainenLaajuus, GetAlkuperainenLaajuus());
  b.AddInt(xstPoissaolot, GetPoissaolo());
  if (GetTyyppi() > 0) {
    b.AddInt(xstKurssityyppiId, GetTyyppi());
    b.AddTxt(xstKurssityyppiNimi, nimi(Nimet.KurssiTyyppi, GetTyyppi()));
  }
  if (GetOpettaja() > 0) {
    b.AddInt(xstOpettajaId, GetOpettaja());
    b.AddTxt(xstOpettajaNimi, nimi(Nimet.Opettaja, GetOpettaja()));
  }
  if (GetKoulu() > 0) {
    b.AddInt(xstOppilaitosId, GetKoulu());
    b.AddTxt(xstOppilaitosNimi, nimi(Nimet.Oppilaitos, GetKoulu()));
  }
  b.AddTxt(xstLisatiedot, GetLisatieto());
  b.AddTxt(xstSanallinenArviointi, GetSanla());
  if (GetTyopaikka() > 0) {
    b.AddInt(xstToppaikkaId, GetTyopaikka());
    b.AddTxt(xstToppaikkaNimi, nimi(Nimet.TopPaikka, GetTyopaikka()));
  }
  b.AddTxt(xstTopLisatiedot, GetTyossaOppLisatietoja());
  b.AddInt(xstSuoritustyyppi, GetSuorTyyppi());
  b.AddInt(xstKorotusTaiUusinta, GetKorotusTaiUusinta());
  b.AddMultiLink(xstMuuArvosanaId, GetSanlaArv());
  b.AddMultiLink(xstMuuArvosanaOpettajaId, GetSanlaOpe());
  b.AddMultiPvm(xstMuuArvosanaPvm, GetSanlaPvm());
  b.AddMultiTxt(xstMuuArvosanaLisatiedot, GetSanlaLisatieto());
  const QString tulos = b.GetResult();
  // A record with nothing to tell gives an empty text and not an empty pair of tags.
  return tulos.isEmpty() ? QString() : kSuoritusAlku + tulos + kSuoritusLoppu;
}

bool TCustomSuoritus::SetXMLArvPala(const QString& Value, int32_t Kurssi, TCustomOpsi* Opsi) {
  (void)Kurssi;
  (void)Opsi;
  // The text has to start with the opening tag and end with the first closing tag. Leading or
  // trailing blanks, or a second record after the first, make the call return false before the
  // record is touched.
  if (!Value.startsWith(kSuoritusAlku)) return false;
  const qsizetype loppu = Value.indexOf(kSuoritusLoppu);
  if (loppu < 0 || loppu + kSuoritusLoppu.size() != Value.size()) return false;
  TSafeXmlParser xml;
  if (!xml.LoadFragment(Value)) return false;

  TCustomArvoSanat* arvosanat = ArvosanaCache();
  // A grade is dropped when this system's grade of that number has another
  // text or scale than the pasted one.
  auto tarkistaNimi = [arvosanat](int32_t Arv, const QString& Nimi) {
    // Without the grade cache the own name is empty and the own scale 0, so a grade pasted with a
    // name is dropped. Case differences are accepted.
    const QString oma = arvosanat ? arvosanat->Arv(Arv) : QString();
    return Arv <= 0 || oma.compare(Nimi, Qt::CaseInsensitive) == 0;
  };
  auto tarkistaAsteikko = [arvosanat](int32_t Arv, int32_t Asteikko) {
    return Arv <= 0 || (arvosanat ? arvosanat->Asteikko(Arv) : 0) == Asteikko;
  };

  bool ok = true;
  TXmlSuoritusTags tagi = xstUnknown;
  int32_t rivi = 0;
  QString komento;
  // From here the record is changed element by element. A false result means that some text or row
  // could not be stored; the other elements have still been applied.
  while (xml.Scan()) {
    if (xml.CurPartType() == ptStartTag) {
      tagi = TXmlSuoritusUtils::GetXmlSuoritusTag(xml.CurName().toUpper());
      // A missing LINE gives 0, which SetMuuArvRivi takes as the whole column unless a command
      // says to append or remove.
      rivi = StrToIntDef(xml.AttributeValue(QStringLiteral("LINE")), 0);
      const QString cmd = xml.AttributeValue(QStringLiteral("CMD")).toUpper();
      komento = cmd == QLatin1String("INSERT") ? QStringLiteral("+")
                : cmd == QLatin1String("DELETE") ? QStringLiteral("-")
                                                 : QString();
      continue;
    }
    if (xml.CurPartType() != ptContent) continue;
    const QString c = xml.CurContent();
    using B = TXmlSuoritusBuilder;
    switch (tagi) {
      // The setter stands before the && so that it runs even when an earlier element failed. The
      // same goes for the other text and row setters below.
      case xstKurssi: ok = SetKurssiNimi(c) && ok; break;
      case xstArvosanaId: SetArvosana(B::GetInt(c)); break;
      case xstArvosanaNimi:
        // The check looks at the grade now in the record, so it works when the number element came
        // first, as XmlArvPala writes it. On a mismatch the grade is cleared and the remaining
        // elements are still read.
        if (!tarkistaNimi(GetArvosana(), c)) SetArvosana(0);
        break;
      case xstAsteikkoId:
        if (!tarkistaAsteikko(GetArvosana(), B::GetInt(c))) SetArvosana(0);
        break;
      case xstAsteikkoNimi: break;
      case xstValinta: SetValinta(B::GetInt(c)); break;
      case xstKaytosId: SetKaytos(B::GetInt(c)); break;
      case xstKaytosNimi:
        if (!tarkistaNimi(GetKaytos(), c)) SetKaytos(0);
        break;
      case xstKaytosAsteikkoId:
        if (!tarkistaAsteikko(GetKaytos(), B::GetInt(c))) SetKaytos(0);
        break;
      case xstAloitusPvm: SetAloitusPvm(B::GetPvm(c)); break;
      case xstSuoritusPvm: SetPvm(B::GetPvm(c)); break;
      case xstOpintoviikot: SetOpareita(B::GetMurto(c)); break;
      case xstOpintopisteet: SetOpisteita(B::GetMurto(c)); break;
      case xstTkiPisteet: SetTKIPist(B::GetMurto(c)); break;
      case xstOsaamispisteet: SetOsaamispisteita(B::GetMurto(c)); break;
      case xstTunnit: SetTuntimaara(B::GetDesim(c)); break;
      case xstAlkuperainenLaajuus: SetAlkuperainenLaajuus(B::GetMurto(c)); break;
      case xstPoissaolot: SetPoissaolo(B::GetInt(c)); break;
      case xstKurssityyppiId: SetTyyppi(B::GetInt(c)); break;
      case xstKurssityyppiNimi: SetTyyppiNimi(c); break;
      case xstOpettajaId: SetOpettaja(B::GetInt(c)); break;
      case xstOpettajaNimi: SetOpeNimi(c); break;
      case xstOppilaitosId: SetKoulu(B::GetInt(c)); break;
      case xstOppilaitosNimi: SetKouluNimi(c); break;
      case xstLisatiedot: ok = SetLisatieto(c) && ok; break;
      case xstSanallinenArviointi: ok = SetSanla(c) && ok; break;
      case xstToppaikkaId: SetTyopaikka(B::GetInt(c)); break;
      case xstToppaikkaNimi: SetTopPaikkaNimi(c); break;
      case xstTopLisatiedot: ok = SetTyossaOppLisatietoja(c) && ok; break;
      case xstSuoritustyyppi: SetSuorTyyppi(B::GetInt(c)); break;
      case xstKorotusTaiUusinta: SetKorotusTaiUusinta(B::GetInt(c)); break;
      case xstMuuArvosanaId: ok = SetMuuArvosana(B::GetInt(c), rivi, komento) && ok; break;
      case xstMuuArvosanaOpettajaId: ok = SetMuuArvOpe(B::GetInt(c), rivi, komento) && ok; break;
      case xstMuuArvosanaPvm: ok = SetMuuArvPvm(B::GetPackedPvm(c), rivi, komento) && ok; break;
      case xstMuuArvosanaLisatiedot: ok = SetMuuArvLisatieto(c, rivi, komento) && ok; break;
      case xstUnknown: break;
    }
    // Without the reset, content that follows a closing tag, such as the line breaks between
    // elements, would be stored as the previous element's value, with its row and command.
    tagi = xstUnknown;
    rivi = 0;
    komento.clear();
  }
  return ok;
}

// The names that come with the XML are not stored by these four. Type, teacher, school and
// workplace are set by their number elements.
void TCustomSuoritus::SetTyyppiNimi(const QString& Value) { (void)Value; }
void TCustomSuoritus::SetOpeNimi(const QString& Value) { (void)Value; }
void TCustomSuoritus::SetKouluNimi(const QString& Value) { (void)Value; }
void TCustomSuoritus::SetTopPaikkaNimi(const QString& Value) { (void)Value; }

// ---------------------------------------------------------------------------
// Curricula

namespace {

// A compact integer of a structure record: an int16, or 32767 and an int32.
// A record cut short raises ERangeError.
int32_t LueTiivis(const QByteArray& Data, qsizetype& Pos) {
  if (Pos + 2 > Data.size()) throw ERangeError(QStringLiteral("OPSI structure ends inside a record"));
  int16_t v = 0;
  std::memcpy(&v, Data.constData() + Pos, 2);
  Pos += 2;
  // 32767 is the escape mark, so larger numbers take six bytes: 40000 is the mark followed by
  // 40000 as an int32. The value 32767 itself also has to be written the long way.
  if (v != 32767) return v;
  if (Pos + 4 > Data.size()) throw ERangeError(QStringLiteral("OPSI structure ends inside a record"));
  int32_t w = 0;
  std::memcpy(&w, Data.constData() + Pos, 4);
  Pos += 4;
  return w;
}

// The int32 at a 0-based position; 0 when the bytes are not all there.
int32_t Int32Kohdassa(const QByteArray& Data, qsizetype Pos) {
  if (Pos < 0 || Pos + 4 > Data.size()) return 0;
  int32_t v = 0;
  std::memcpy(&v, Data.constData() + Pos, 4);
  return v;
}

QByteArray Int32Tavuina(int32_t Value) {
  QByteArray out(4, Qt::Uninitialized);
  std::memcpy(out.data(), &Value, 4);
  return out;
}

// Record 1 of a node's own piece.
TCustomSuoritus* Eka(TOpsiNode* Node) {
  // Selecting record 1 moves the node's own index, so a caller stepping with NextSuoritus loses
  // its place when the same node goes through here.
  Node->FirstSuoritus();
  return Node->Suoritus();
}

TMurtoLuku HoursToMurto(double Tunnit) {
  try {
    return FloatToMurtoSafe(Tunnit);
  } catch (const Exception&) {
    return MurtoZero();
  }
}

}  // namespace

TOpsiNode::TOpsiNode(int32_t AKurssi) : Kurssi(AKurssi), FSuoritus(std::make_unique<TCustomSuoritus>()) {}

TOpsiNode::~TOpsiNode() = default;

void TOpsiNode::SetArvPala(const QByteArray& Value) {
  // The same piece again does no work. It also keeps the student's course changes from being
  // merged a second time.
  if (Value == FSuoritus->Pala()) return;
  FSuoritus->SetArvPala(Value);
  const QByteArray muutos = FSuoritus->GetOpsiMuutos();
  if (muutos.isEmpty()) return;
  TRekKorttiBase muutosKortti;
  try {
    muutosKortti.SetData(muutos);
  } catch (const Exception&) {
    return;  // no card: nothing to merge
  }
  if (!OverrideKortti) OverrideKortti = std::make_unique<TRekKorttiBase>();
  // The student's changes go on top of the curriculum's override card in place, and a merge cannot
  // be taken back. BuildSuoritukset marks it in FOppOverrides, so that the cards are rebuilt from
  // FOverrideData before other records are loaded.
  OverrideKortti->Merge(&muutosKortti);
  OverrideKortti->Setkortti(Kurssi);
}

void TOpsiNode::FirstSuoritus() { FSuoritus->SetIndex(1); }

void TOpsiNode::LastSuoritus() { FSuoritus->SetIndex(0); }

bool TOpsiNode::NextSuoritus() {
  const int32_t i = FSuoritus->Index();
  FSuoritus->SetIndex(i + 1);
  // Past the end SetIndex does not reach i + 1, and that is how the end is noticed. With two
  // records, a call at record 1 moves to 2 and returns true; the next call returns false and is
  // back at record 1.
  if (FSuoritus->Index() == i + 1) return true;
  FSuoritus->SetIndex(1);
  return false;
}

bool TOpsiNode::PrevSuoritus() {
  const int32_t i = FSuoritus->Index();
  if (i > 1) {
    FSuoritus->SetIndex(i - 1);
    return true;
  }
  // At the first record the call returns false and stays there; it does not wrap to the last one.
  FSuoritus->SetIndex(1);
  return false;
}

QByteArray TOpsiNode::ReturnOpsiNodeMaaritys() const {
  QByteArray out;
  KirjoitaMaaritys(out);
  return out;
}

void TOpsiNode::KirjoitaMaaritys(QByteArray& Out) const {
  // Depth first without recursion: a node's record, then its curriculum
  // children's subtrees in order. Outside children and all after them stay out.
  std::vector<const TOpsiNode*> pino{this};
  std::vector<const TOpsiNode*> lapset;
  while (!pino.empty()) {
    const TOpsiNode* n = pino.back();
    pino.pop_back();
    // A link to an outside node is written as 0. Outside nodes stand after the curriculum
    // children, so the first one ends the chain.
    const TOpsiNode* veli = n->Veli && !n->Veli->MuuSuoritus ? n->Veli : nullptr;
    const TOpsiNode* lapsi = n->Esikoinen && !n->Esikoinen->MuuSuoritus ? n->Esikoinen : nullptr;
    // Four numbers a node: course, parent, next sibling, first child. Root 1 with children 10 and
    // 20, where 10 has child 11, is written as 1 0 0 10, then 10 1 20 11, then 11 10 0 0, then 20
    // 1 0 0. BuildOpsiLista reads them in this order.
    Out += WriteRawCompactInt(n->Kurssi);
    Out += WriteRawCompactInt(n->Parent ? n->Parent->Kurssi : 0);
    // The root's sibling is not part of its subtree.
    Out += WriteRawCompactInt(n != this && veli ? veli->Kurssi : 0);
    Out += WriteRawCompactInt(lapsi ? lapsi->Kurssi : 0);
    lapset.clear();
    for (const TOpsiNode* c = lapsi; c && !c->MuuSuoritus; c = c->Veli) lapset.push_back(c);
    // Pushed in reverse, so that the first child is popped next and its subtree is finished before
    // its sibling.
    pino.insert(pino.end(), lapset.rbegin(), lapset.rend());
  }
}

QByteArray TCustomOpsi::OletusMaaritys() {
  // A lone node, course 1, with no parent, sibling or child. The structure is four two-byte
  // numbers, so its length field is 8; then come the parent for outside courses, 1, and an
  // override length of 0, 20 bytes in all.
  QByteArray rakenne = WriteRawCompactInt(1) + WriteRawCompactInt(0) + WriteRawCompactInt(0) + WriteRawCompactInt(0);
  return Int32Tavuina(static_cast<int32_t>(rakenne.size())) + rakenne + Int32Tavuina(1) + Int32Tavuina(0);
}

TCustomOpsi::TCustomOpsi(std::unique_ptr<TCustomRekKortti> RekKortti) : FSuoritusKortti(std::move(RekKortti)) {}

TCustomOpsi::~TCustomOpsi() { VapautaNodet(); }

std::unique_ptr<TCustomSuoritus> TCustomOpsi::CreateSuoritus() { return std::make_unique<TCustomSuoritus>(); }

// The one record object that LataaSuoritus fills and the runner hands to its callbacks, made at
// first use. When CreateSuoritus returns nothing a plain record is made, so the result can be used
// without a null check. The next load overwrites it.
TCustomSuoritus* TCustomOpsi::OpsiSuoritus() {
  if (!FOpsiSuoritus) FOpsiSuoritus = CreateSuoritus();
  if (!FOpsiSuoritus) FOpsiSuoritus = std::make_unique<TCustomSuoritus>();
  return FOpsiSuoritus.get();
}

void TCustomOpsi::VapautaNodet() {
  // FOpsiLista owns the nodes. The links Parent, Esikoinen and Veli own nothing, so deleting along
  // the list frees each node once, wherever it hangs in the tree.
  for (TOpsiNode* n : FOpsiLista) delete n;
  FOpsiLista.clear();
  FKurssiEmot.clear();
}

void TCustomOpsi::LisaaNode(TOpsiNode* Node) {
  // Keeps the list sorted by course number, which the binary search of GetNode and the choice of
  // the root depend on. The list takes over the node.
  auto kohta = std::upper_bound(FOpsiLista.begin(), FOpsiLista.end(), Node->Kurssi,
                                [](int32_t k, const TOpsiNode* n) { return k < n->Kurssi; });
  FOpsiLista.insert(kohta, Node);
}

void TCustomOpsi::PoistaNode(TOpsiNode* Node) {
  // Removes and deletes the node but does not touch the links of its parent and siblings, so it
  // has to be unlinked from them beforehand.
  auto it = std::find(FOpsiLista.begin(), FOpsiLista.end(), Node);
  if (it != FOpsiLista.end()) FOpsiLista.erase(it);
  delete Node;
}

TOpsiNode* TCustomOpsi::GetNode(int32_t Kurssi) const {
  // A negative number finds the same course as the positive one: -120 finds 120. The 64-bit value
  // makes the change of sign work for the smallest int32 too.
  const int64_t haettava = Kurssi < 0 ? -int64_t(Kurssi) : int64_t(Kurssi);
  auto it = std::lower_bound(FOpsiLista.begin(), FOpsiLista.end(), haettava,
                             [](const TOpsiNode* n, int64_t k) { return n->Kurssi < k; });
  return it != FOpsiLista.end() && (*it)->Kurssi == haettava ? *it : nullptr;
}

// The list is sorted, so the first node is the one with the lowest number, and the root of a
// structure has to have that number. It is 1 in the default definition.
TOpsiNode* TCustomOpsi::RootNode() const { return FOpsiLista.empty() ? nullptr : FOpsiLista.front(); }

int32_t TCustomOpsi::RootKurssi() const { return FOpsiLista.empty() ? 0 : FOpsiLista.front()->Kurssi; }

TOpsiNode* TCustomOpsi::HaeKurssinLapsiNode(int32_t Kurssi) const {
  TOpsiNode* n = GetNode(Kurssi);
  return n ? n->Esikoinen : nullptr;
}

TOpsiNode* TCustomOpsi::HaeKurssinVeliNode(int32_t Kurssi) const {
  TOpsiNode* n = GetNode(Kurssi);
  return n ? n->Veli : nullptr;
}

bool TCustomOpsi::KurssiOpsissa(int32_t Kurssi) const {
  TOpsiNode* n = GetNode(Kurssi);
  // In a personal curriculum, number 0, courses hung from outside the definition count as part of
  // it. In a numbered curriculum they do not.
  return n && (FOpsiNumero == 0 || !n->MuuSuoritus);
}

std::vector<TOpsiNode*> TCustomOpsi::OpsinKurssit(THaettavatOpsinKurssit Haettavat) const {
  std::vector<TOpsiNode*> out;
  // The comparison of the two truth values picks both remaining cases: okOpsinKurssit takes the
  // nodes that are not MuuSuoritus, and the last choice takes those that are.
  for (TOpsiNode* n : FOpsiLista)
    if (Haettavat == okKaikki || (Haettavat == okOpsinKurssit) != n->MuuSuoritus) out.push_back(n);
  return out;
}

bool TCustomOpsi::LueKortti(TCustomRekKortti* Kortti, int32_t Numero) {
  if (!Kortti) return false;
  bool luettu = false;
  try {
    // A number of 0 or less is not asked for; it counts as not read and leaves the buffer empty.
    luettu = Numero > 0 && Kortti->Read(Numero);
  } catch (...) {
    // A failed exchange is not a missing card: the caller has to know.
    Kortti->Clear();
    throw;
  }
  // A card not read must not leave the previous card in the buffer.
  if (!luettu) Kortti->Clear();
  return luettu;
}

void TCustomOpsi::Clear() {
  FKorttiNum = 0;
  TyhjennaOpsi();
}

void TCustomOpsi::TyhjennaOpsi() {
  FRakenne.clear();
  FMaaritys.clear();
  // -1 means that no curriculum is loaded. SetOpsiNumero skips a number it already has, so an old
  // number left here would keep the same curriculum from being read again. In FOpsinKouluNum -1
  // means not yet looked up.
  FOpsiNumero = -1;
  FHenkiloKohtainen = false;
  FMuidenEmo = 0;
  FOverrideData.clear();
  FOpsinKouluNum = -1;
  FOppOverrides = false;
  if (FSuoritusKortti) FSuoritusKortti->Clear();
  VapautaNodet();
}

void TCustomOpsi::HaeKortti(int32_t kortti) {
  if (FSuoritusKortti) {
    if (kortti <= 0)
      FSuoritusKortti->Clear();
    else
      LueKortti(FSuoritusKortti.get(), kortti);
  }
  // Runs also when no card was read, so that the previous student's records leave the nodes.
  BuildSuoritukset();
}

bool TCustomOpsi::SetKorttiNum(int32_t Value) {
  if (Value == FKorttiNum) return true;
  try {
    return LataaOpiskelija(Value);
  } catch (...) {
    // Half a load must not pass for this student on the next call.
    Clear();
    throw;
  }
}

bool TCustomOpsi::LataaOpiskelija(int32_t Value) {
  FOpsinKouluNum = -1;
  FKorttiNum = Value;
  // The previous student's course changes are still merged into the override cards. They are
  // dropped here, because a student with the same curriculum number does not cause the definition
  // to be read again.
  if (FOppOverrides) {
    RakennaOverridet();
    FOppOverrides = false;
  }
  if (!LueKortti(HenkKortti.get(), Value)) {
    // Nothing of the previous student may stay to be shown or saved.
    TyhjennaOpsi();
    // Number 0 or below asks for no student, so an empty curriculum is the right result and not a
    // failure.
    return Value <= 0;
  }
  // Field 1001 holds a definition of the student's own and goes before field 1000, the link to a
  // shared curriculum card.
  if (!HenkKortti->Get(1001).isEmpty()) {
    // The card was read just above; no second read for the same load.
    FHenkKorttiTuore = true;
    SetOpsiNumero(0);
    FHenkKorttiTuore = false;
  } else
    SetOpsiNumero(HenkKortti->GetLink(1000));
  // The records come last, since BuildSuoritukset sorts them by whether the tree has a node for
  // the course.
  HaeKortti(Value);
  return true;
}

void TCustomOpsi::SetOpsiNumero(int32_t Value) {
  // Number 0 is the student's own definition and differs from student to student, so it is read
  // again even when the number is the same.
  if (Value == FOpsiNumero && Value != 0) return;
  FOpsiNumero = Value;
  if (Value > 0) {
    QByteArray rakenne, ohitukset;
    int32_t muidenEmo = 0;
    bool luettu = false;
    try {
      luettu = LueKortti(OpsiRekKortti.get(), Value);
    } catch (...) {
      // The number must not stand for a curriculum that was never read.
      TyhjennaOpsi();
      throw;
    }
    if (luettu) {
      rakenne = OpsiRekKortti->Get(100);
      muidenEmo = OpsiRekKortti->GetLink(101);
      ohitukset = OpsiRekKortti->Get(102);
    }
    FHenkiloKohtainen = false;
    // The card's fields are joined into the layout a personal definition has in one piece:
    // structure length, structure, parent for outside courses, override length, overrides. A card
    // that was not found gives lengths of 0 and so a tree without nodes, not the default
    // definition.
    SetMaaritys(Int32Tavuina(static_cast<int32_t>(rakenne.size())) + rakenne + Int32Tavuina(muidenEmo) +
                Int32Tavuina(static_cast<int32_t>(ohitukset.size())) + ohitukset);
  } else if (Value == 0) {
    FOpsinKouluNum = -1;
    // Field 1001 may have changed on the server since the card was loaded.
    if (HenkKortti && !FHenkKorttiTuore) LueKortti(HenkKortti.get(), FKorttiNum);
    FHenkKorttiTuore = false;
    SetMaaritys(HenkKortti ? HenkKortti->Get(1001) : QByteArray());
    FHenkiloKohtainen = true;
  }
}

void TCustomOpsi::SetMaaritys(const QByteArray& Value) {
  const QByteArray uusi = Value.isEmpty() ? OletusMaaritys() : Value;
  // With the same definition the nodes stay and just their records are emptied. This is the common
  // case when students of one curriculum are gone through.
  if (uusi == FMaaritys) {
    ClearSuoritukset();
    return;
  }
  FMaaritys = uusi;
  const int32_t pituus = Int32Kohdassa(uusi, 0);
  // The length comes from the data, so it is checked in 64 bits before use. In the 20-byte default
  // definition it is 8: the structure takes bytes 4 to 11, the parent number starts at 12 and the
  // overrides would start at 20.
  if (uusi.size() <= 7 || pituus < 0 || int64_t(pituus) + 4 > uusi.size()) {
    // The previous curriculum must not stay in view under the new definition.
    VapautaNodet();
    FRakenne.clear();
    FMuidenEmo = 0;
    FOverrideData.clear();
    throw EArvBaseException(uusi.size() <= 7 ? QStringLiteral("OPSI definition too short")
                                             : QStringLiteral("OPSI definition cut short"));
  }
  // The tree is built before the rest, because both the parent number and the override cards are
  // looked up among its nodes.
  SetRakenne(uusi.mid(4, pituus));
  const int32_t muidenEmo = Int32Kohdassa(uusi, 4 + qsizetype(pituus));
  // A parent that is not in the tree becomes 0, which leaves outside courses without a common
  // place.
  FMuidenEmo = muidenEmo != 0 && GetNode(muidenEmo) ? muidenEmo : 0;
  FOverrideData = uusi.size() >= qsizetype(pituus) + 12 ? uusi.mid(qsizetype(pituus) + 12) : QByteArray();
  RakennaOverridet();
  if (OnChange) OnChange(this);
}

void TCustomOpsi::SetRakenne(const QByteArray& Value) {
  // Definitions that differ just in overrides or in the parent number share a structure, and the
  // nodes are then reused.
  if (Value == FRakenne) {
    ClearSuoritukset();
    return;
  }
  FRakenne = Value;
  BuildOpsiLista();
}

void TCustomOpsi::SetMuidenEmo(int32_t Value) {
  if (Value == FMuidenEmo) return;
  // Cleared while FMuidenEmo still names the old parent, because ClearSuoritukset cuts the outside
  // chain there.
  ClearSuoritukset();
  FMuidenEmo = Value;
  BuildSuoritukset();
}

void TCustomOpsi::BuildOpsiLista() {
  VapautaNodet();
  const QByteArray& d = FRakenne;
  qsizetype pos = 0;
  // One node under Parent; nullptr when fewer than two bytes remain.
  auto lueNode = [&](TOpsiNode* Parent) -> TOpsiNode* {
    if (pos + 2 > d.size()) return nullptr;
    const int32_t kurssi = LueTiivis(d, pos);
    // Course numbers are card numbers: 0 stands for "none" in the links, and
    // a node below the root would become the root when written back.
    if (kurssi <= 0) throw EArvBaseException(QStringLiteral("OPSI node number mismatch"));
    auto node = std::make_unique<TOpsiNode>(kurssi);
    TOpsiNode* n = node.release();
    // The node goes into the list before its parent is checked, so the list frees it also when the
    // check throws.
    LisaaNode(n);
    const int32_t parent = LueTiivis(d, pos);
    n->Parent = Parent;
    if (Parent && Parent->Kurssi != parent) throw EArvBaseException(QStringLiteral("OPSI parent node mismatch"));
    return n;
  };
  // The reading runs depth first without recursion. A read step reads a
  // node and hands it to its check step, which runs after the node's own
  // subtree, as a recursive reader would check it.
  struct TAskel {
    bool Tarkistus;
    bool Lapsi;          // the expected node is a first child (else a sibling)
    TOpsiNode* Parent;   // read: the parent of the node to read
    TOpsiNode* Omistaja; // check: the node whose child or sibling it is
    int32_t Odotettu;
    size_t TarkistusIdx;
    TOpsiNode* Tulos;
  };
  std::vector<TAskel> pino;
  // A check step lies right under its read step. The sibling's pair goes in first and the child's
  // pair on top, so the whole child subtree is read before the sibling, as KirjoitaMaaritys wrote
  // it.
  auto lisaaAskeleet = [&](TOpsiNode* n, TOpsiNode* Parent, int32_t Veli, int32_t Lapsi) {
    if (Veli != 0) {
      pino.push_back({true, false, nullptr, n, Veli, 0, nullptr});
      pino.push_back({false, false, Parent, nullptr, 0, pino.size() - 1, nullptr});
    }
    if (Lapsi != 0) {
      pino.push_back({true, true, nullptr, n, Lapsi, 0, nullptr});
      // TarkistusIdx is the place of the check step just pushed. On an empty stack, a node with
      // both links puts the sibling's check at 0 and its read at 1, the child's check at 2 and its
      // read at 3; the last one holds 2.
      pino.push_back({false, true, n, nullptr, 0, pino.size() - 1, nullptr});
    }
  };
  auto lueLoput = [&](TOpsiNode* n, TOpsiNode* Parent) {
    const int32_t veli = LueTiivis(d, pos);
    const int32_t lapsi = LueTiivis(d, pos);
    lisaaAskeleet(n, Parent, veli, lapsi);
  };
  TOpsiNode* juuri = lueNode(nullptr);
  // A structure of fewer than two bytes is an empty tree, not an error.
  if (!juuri) return;
  lueLoput(juuri, nullptr);
  while (!pino.empty()) {
    TAskel a = pino.back();
    pino.pop_back();
    if (a.Tarkistus) {
      // The number read has to be the one the link promised. A null result means that the
      // structure ended before the promised node.
      if (!a.Tulos || a.Tulos->Kurssi != a.Odotettu)
        throw EArvBaseException(a.Lapsi ? QStringLiteral("OPSI child node mismatch")
                                        : QStringLiteral("OPSI sibling node mismatch"));
      if (a.Lapsi)
        a.Omistaja->Esikoinen = a.Tulos;
      else
        a.Omistaja->Veli = a.Tulos;
      continue;
    }
    TOpsiNode* n = lueNode(a.Parent);
    // The check step lies below on the stack, so its index still holds. The steps of the node's
    // own links go on top of it, which delays the check until the subtree is done.
    pino[a.TarkistusIdx].Tulos = n;
    if (n) lueLoput(n, a.Parent);
  }
}

QByteArray TCustomOpsi::BuildRakenne() const {
  TOpsiNode* juuri = RootNode();
  return juuri ? juuri->ReturnOpsiNodeMaaritys() : QByteArray();
}

void TCustomOpsi::VapautaOverridet() {
  for (TOpsiNode* n : FOpsiLista) n->OverrideKortti.reset();
}

void TCustomOpsi::RakennaOverridet() { SetOverrideKortit(FOverrideData); }

// Packs the cards into one card whose field numbers are course numbers, the form SetOverrideKortit
// unpacks. The cards are taken as they are now, including student changes merged by SetArvPala.
QByteArray TCustomOpsi::OverrideKortit() const {
  TRekKorttiBase kortti;
  bool yksikin = false;
  for (TOpsiNode* n : FOpsiLista)
    if (n->OverrideKortti && !n->OverrideKortti->Empty()) {
      kortti.Add(n->Kurssi, n->OverrideKortti->Data());
      yksikin = true;
    }
  return yksikin ? kortti.Data() : QByteArray();
}

void TCustomOpsi::SetOverrideKortit(const QByteArray& Value) {
  VapautaOverridet();
  if (Value.isEmpty()) return;
  TRekKorttiBase kortit;
  kortit.SetData(Value);
  QByteArray d;
  for (int32_t n = kortit.GetFirst(d); n > 0; n = kortit.GetNext(d)) {
    // Overrides for courses the tree does not have are passed over, and so are fields that do not
    // hold a card; the others are still taken.
    if (!GetNode(n)) continue;
    auto kortti = std::make_unique<TRekKorttiBase>();
    try {
      kortti->SetData(d);
    } catch (const Exception&) {
      continue;  // no course card
    }
    // AddOverride finds the node by the card's own number, so the number has to be set first.
    kortti->Setkortti(n);
    AddOverride(std::move(kortti));
  }
}

int32_t TCustomOpsi::OverrideCount() const {
  return static_cast<int32_t>(
      std::count_if(FOpsiLista.begin(), FOpsiLista.end(), [](const TOpsiNode* n) { return n->OverrideKortti != nullptr; }));
}

void TCustomOpsi::AddOverride(std::unique_ptr<TRekKorttiBase> Kortti) {
  if (!Kortti) return;
  // The card belongs to this method from the call on. When the course has no node, it is freed on
  // return.
  TOpsiNode* n = GetNode(Kortti->kortti());
  if (!n) return;
  // Two owners now point to one card. The argument gives it up without deleting, or the card would
  // be freed twice.
  if (n->OverrideKortti.get() == Kortti.get()) {
    // The node's own card handed back.
    (void)Kortti.release();
    if (n->OverrideKortti->Empty()) n->OverrideKortti.reset();
    return;
  }
  // An empty card changes nothing in a course, so it removes the override that the node had.
  if (Kortti->Empty()) {
    if (n->OverrideKortti) n->OverrideKortti.reset();
    return;
  }
  n->OverrideKortti = std::move(Kortti);
}

TRekKorttiBase* TCustomOpsi::KurssinOverrideKortti(int32_t Kurssi, TOpsiNode* CustNode) const {
  TOpsiNode* n = GetNode(Kurssi);
  // CustNode stands in for a course that has no node in the tree, such as an outside node that is
  // not placed yet. A node found in the tree goes before it.
  if (!n) n = CustNode;
  return n ? n->OverrideKortti.get() : nullptr;
}

QByteArray TCustomOpsi::GetOverrideKurssiField(int32_t Kurssi, int32_t Kentta) const {
  TRekKorttiBase* k = KurssinOverrideKortti(Kurssi);
  return k ? k->Get(Kentta) : QByteArray();
}
QString TCustomOpsi::GetOverrideKurssiFieldText(int32_t Kurssi, int32_t Kentta) const {
  TRekKorttiBase* k = KurssinOverrideKortti(Kurssi);
  return k ? k->GetText(Kentta) : QString();
}
int32_t TCustomOpsi::GetOverrideKurssiFieldInt(int32_t Kurssi, int32_t Kentta) const {
  TRekKorttiBase* k = KurssinOverrideKortti(Kurssi);
  return k ? k->GetInt(Kentta) : 0;
}
TMurtoLuku TCustomOpsi::GetOverrideKurssiFieldMurto(int32_t Kurssi, int32_t Kentta) const {
  TRekKorttiBase* k = KurssinOverrideKortti(Kurssi);
  return k ? k->GetMurto(Kentta) : MurtoZero();
}
double TCustomOpsi::GetOverrideKurssiFieldDecimal(int32_t Kurssi, int32_t Kentta) const {
  TRekKorttiBase* k = KurssinOverrideKortti(Kurssi);
  return k ? k->GetDecimal(Kentta) : 0;
}
int32_t TCustomOpsi::GetOverrideKurssiFieldLink(int32_t Kurssi, int32_t Kentta) const {
  TRekKorttiBase* k = KurssinOverrideKortti(Kurssi);
  return k ? k->GetLink(Kentta) : 0;
}

void TCustomOpsi::InitCache() {
  if (!FKurssiData || FOpsiLista.empty()) return;
  // Gives the course cache the numbers of the whole tree in one call, before the walk asks for the
  // courses one by one. Numbers outside 1 to MaxKurssi are left out.
  TIntegerArray kurssit;
  kurssit.reserve(FOpsiLista.size());
  for (const TOpsiNode* n : FOpsiLista)
    if (n->Kurssi >= 1 && n->Kurssi <= TCustomKurssit::MaxKurssi) kurssit.push_back(n->Kurssi);
  FKurssiData->InitCache(kurssit);
}

void TCustomOpsi::BuildSuoritukset() {
  ClearSuoritukset();
  // Has to come before the new records, whose own changes are merged into these cards below.
  if (FOppOverrides) {
    RakennaOverridet();
    FOppOverrides = false;
  }
  if (!FSuoritusKortti || FOpsiLista.empty()) return;
  std::vector<std::unique_ptr<TUlkopuolinenOpsiNode>> muut;
  QByteArray d;
  for (int32_t n = FSuoritusKortti->GetFirst(d); n > 0; n = FSuoritusKortti->GetNext(d)) {
    // The card's field number is the course number. A course of the tree gets its piece; another
    // one gets a loose node, kept in muut until its parent is known.
    if (TOpsiNode* node = GetNode(n)) {
      node->SetArvPala(d);
      // Remembers that a student's change was merged, so that the next load rebuilds the cards.
      if (!FOppOverrides && !Eka(node)->GetOpsiMuutos().isEmpty()) FOppOverrides = true;
    } else {
      auto u = std::make_unique<TUlkopuolinenOpsiNode>(n);
      u->SetArvPala(d);
      muut.push_back(std::move(u));
    }
  }
  BuildMuutSuoritukset(muut);
}

void TCustomOpsi::BuildMuutSuoritukset(std::vector<std::unique_ptr<TUlkopuolinenOpsiNode>>& Nodet) {
  if (Nodet.empty()) return;
  if (FKurssiData) {
    TIntegerArray kurssit;
    for (const auto& u : Nodet)
      if (u->Kurssi >= 1 && u->Kurssi <= TCustomKurssit::MaxKurssi) kurssit.push_back(u->Kurssi);
    if (!kurssit.empty()) FKurssiData->InitCache(kurssit);
  }
  std::vector<TOpsiNode*> keratyt;
  for (const auto& u : Nodet) keratyt.push_back(u.get());
  // Parents are looked up with the full list of loose nodes at hand, because an outside course may
  // belong under another outside course.
  for (auto& u : Nodet) u->EmoKurssi = GetEmoKurssi(u->Kurssi, u.get(), keratyt, {});
  TOpsiNode* muu = FMuidenEmo != 0 ? GetNode(FMuidenEmo) : nullptr;
  // Numbers from 1000000 up are shown as they are. Other outside courses need something worth
  // showing, such as a grade or a choice.
  auto nakyy = [](TUlkopuolinenOpsiNode* u) { return u->Kurssi >= 1000000 || Eka(u)->ShowOpsissa(); };
  auto sijoita = [&](size_t i, TOpsiNode* Emo) {
    // Ownership passes from Nodet to FOpsiLista here. The node has to be in the list, since later
    // rounds look for parents with GetNode.
    TUlkopuolinenOpsiNode* u = Nodet[i].release();
    Nodet.erase(Nodet.begin() + static_cast<std::ptrdiff_t>(i));
    u->MuuSuoritus = true;
    LisaaNode(u);
    SortAddMuuNode(u, Emo);
  };
  // Rounds go on until one places nothing. If 900 belongs under 800 and 800 under 10, a round that
  // meets 900 first cannot place it; it places 800, and the next round finds 800 as the parent.
  for (bool sijoitettiin = true; sijoitettiin;) {
    sijoitettiin = false;
    // Going from the end keeps the remaining indexes right when sijoita erases the current one.
    for (size_t i = Nodet.size(); i-- > 0;) {
      TUlkopuolinenOpsiNode* u = Nodet[i].get();
      TOpsiNode* emo = u->EmoKurssi <= 0 ? muu : GetNode(u->EmoKurssi);
      if (emo && nakyy(u)) {
        sijoita(i, emo);
        sijoitettiin = true;
      }
    }
  }
  // Courses whose own parent never came into the tree go under the common parent. What is still
  // left in Nodet is not shown and is freed with the caller's list.
  if (muu)
    for (size_t i = Nodet.size(); i-- > 0;)
      if (nakyy(Nodet[i].get())) sijoita(i, muu);
}

void TCustomOpsi::SortAddMuuNode(TOpsiNode* Node, TOpsiNode* Emo) {
  if (!Node || !Emo) return;
  Node->Parent = Emo;
  // The parents are noted so that ClearSuoritukset knows where to cut the outside chains.
  if (!IntInArray(Emo->Kurssi, FKurssiEmot)) FKurssiEmot.push_back(Emo->Kurssi);
  Node->Veli = nullptr;
  const TDateTime pvm = Eka(Node)->Pvm();
  TOpsiNode* edellinen = nullptr;
  TOpsiNode* c = Emo->Esikoinen;
  for (; c; edellinen = c, c = c->Veli) {
    // Curriculum children are passed over, so outside nodes come after them. Among themselves they
    // go by the date of record 1 and then by course number: 800 goes before 900 when the dates are
    // equal. ClearSuoritukset relies on outside nodes being last.
    if (!c->MuuSuoritus) continue;
    const TDateTime cPvm = Eka(c)->Pvm();
    if (cPvm > pvm || (cPvm == pvm && c->Kurssi > Node->Kurssi)) break;
  }
  Node->Veli = c;
  if (edellinen)
    edellinen->Veli = Node;
  else
    Emo->Esikoinen = Node;
}

void TCustomOpsi::ClearSuoritukset() {
  auto katkaise = [this](int32_t Kurssi) {
    TOpsiNode* emo = Kurssi != 0 ? GetNode(Kurssi) : nullptr;
    if (!emo) return;
    TOpsiNode* edellinen = nullptr;
    TOpsiNode* c = emo->Esikoinen;
    // Outside nodes are the tail of the chain, so cutting at the first one drops them all and
    // leaves the curriculum children linked.
    while (c && !c->MuuSuoritus) {
      edellinen = c;
      c = c->Veli;
    }
    if (!c) return;
    if (edellinen)
      edellinen->Veli = nullptr;
    else
      emo->Esikoinen = nullptr;
  };
  // The chains are cut before the nodes are deleted. Afterwards the links would point to freed
  // memory, and a parent that is itself an outside node could no longer be looked up.
  katkaise(FMuidenEmo);
  for (int32_t k : FKurssiEmot) katkaise(k);
  FKurssiEmot.clear();
  for (size_t i = FOpsiLista.size(); i-- > 0;) {
    TOpsiNode* n = FOpsiLista[i];
    if (n->MuuSuoritus) {
      FOpsiLista.erase(FOpsiLista.begin() + static_cast<std::ptrdiff_t>(i));
      delete n;
    } else {
      // Curriculum nodes stay in the tree with an empty piece. Their override cards are not
      // touched here.
      n->SetArvPala({});
    }
  }
}

int32_t TCustomOpsi::OpsinKouluNum() {
  if (FOpsinKouluNum != -1) return FOpsinKouluNum;
  if (HenkKortti && HenkKortti->kortti() > 0) {
    const QByteArray koulu = HenkKortti->Get(15);
    // Field 15 is either one link of up to four bytes or a multi, of which the first link counts.
    // The result is kept until the student changes, and -1 goes out while no card is loaded.
    FOpsinKouluNum = koulu.size() > 4 ? MultiEkaLinkki(koulu) : VarRawToInt(koulu);
  }
  return FOpsinKouluNum;
}

bool TCustomOpsi::KoulunKurssi(int32_t Kurssi) {
  (void)Kurssi;
  return true;
}

int32_t TCustomOpsi::GetEmoKurssi(int32_t Kurssi, TOpsiNode* CustNode, const std::vector<TOpsiNode*>& MuutNodet,
                                  const TIntegerArray& KielletytEmot) {
  (void)Kurssi;
  (void)CustNode;
  (void)MuutNodet;
  (void)KielletytEmot;
  // 0 means no parent of its own, so BuildMuutSuoritukset puts the course under FMuidenEmo.
  return 0;
}

bool TCustomOpsi::LataaSuoritus(TOpsiNode* Node) {
  TCustomSuoritus* s = OpsiSuoritus();
  if (!Node) {
    // Without a node the shared record is emptied, so that its getters do not go on telling about
    // the course loaded before.
    s->Clear();
    return false;
  }
  s->SetArvPala(Node->ArvPala());
  return true;
}

bool TCustomOpsi::GetSuoritus(int32_t Kurssi) { return LataaSuoritus(GetNode(Kurssi)); }

QByteArray TCustomOpsi::GetSuorArvPala(int32_t Kurssi) const {
  TOpsiNode* n = GetNode(Kurssi);
  return n ? n->ArvPala() : QByteArray();
}

// This and the getters below load the course into the shared record first. Called inside a runner
// callback, they replace the record the callback was given, so read what you need from it
// beforehand.
int32_t TCustomOpsi::GetArvosana(int32_t Kurssi) { return GetSuoritus(Kurssi) ? OpsiSuoritus()->GetArvosana() : 0; }
int32_t TCustomOpsi::GetValinta(int32_t Kurssi) { return GetSuoritus(Kurssi) ? OpsiSuoritus()->GetValinta() : 0; }
int32_t TCustomOpsi::GetJakso(int32_t Kurssi) { return GetSuoritus(Kurssi) ? OpsiSuoritus()->GetJakso() : 0; }
int32_t TCustomOpsi::GetKorotusTaiUusinta(int32_t Kurssi) {
  return GetSuoritus(Kurssi) ? OpsiSuoritus()->GetKorotusTaiUusinta() : 0;
}
TDateTime TCustomOpsi::GetPaivamaara(int32_t Kurssi) { return GetSuoritus(Kurssi) ? OpsiSuoritus()->Pvm() : 0; }
QString TCustomOpsi::GetLisatieto(int32_t Kurssi) {
  return GetSuoritus(Kurssi) ? OpsiSuoritus()->GetLisatieto() : QString();
}
QByteArray TCustomOpsi::GetOpsiMuutos(int32_t Kurssi) {
  return GetSuoritus(Kurssi) ? OpsiSuoritus()->GetOpsiMuutos() : QByteArray();
}
TMurtoLuku TCustomOpsi::GetLaajuus(TLaajuusTyyppi LT, int32_t Kurssi) {
  return GetSuoritus(Kurssi) ? OpsiSuoritus()->GetLaajuus(LT) : MurtoZero();
}
double TCustomOpsi::GetTuntimaara(int32_t Kurssi) {
  return GetSuoritus(Kurssi) ? OpsiSuoritus()->GetTuntimaara() : 0;
}
TMurtoLuku TCustomOpsi::GetOpareita(int32_t Kurssi) {
  return GetSuoritus(Kurssi) ? OpsiSuoritus()->GetOpareita() : MurtoZero();
}
TMurtoLuku TCustomOpsi::GetOpisteita(int32_t Kurssi) {
  return GetSuoritus(Kurssi) ? OpsiSuoritus()->GetOpisteita() : MurtoZero();
}
TMurtoLuku TCustomOpsi::GetTKIPisteita(int32_t Kurssi) {
  return GetSuoritus(Kurssi) ? OpsiSuoritus()->GetTKIPist() : MurtoZero();
}
TMurtoLuku TCustomOpsi::GetOsaamispisteita(int32_t Kurssi) {
  return GetSuoritus(Kurssi) ? OpsiSuoritus()->GetOsaamispisteita() : MurtoZero();
}
TMurtoLuku TCustomOpsi::GetAlkuperainenLaajuus(int32_t Kurssi) {
  return GetSuoritus(Kurssi) ? OpsiSuoritus()->GetAlkuperainenLaajuus() : MurtoZero();
}

QString TCustomOpsi::GetKurssinNimi(int32_t Kurssi) {
  // An override field with text goes before the course card. The shared pattern of these methods
  // is override, then course cache, then an empty or zero value.
  const QString t = GetOverrideKurssiFieldText(Kurssi, 2);
  if (!t.isEmpty()) return t;
  return FKurssiData ? FKurssiData->Nimi(Kurssi) : QString();
}

QString TCustomOpsi::GetKurssinLyhenne(int32_t Kurssi) {
  const QString t = GetOverrideKurssiFieldText(Kurssi, 3);
  if (!t.isEmpty()) return t;
  return FKurssiData ? FKurssiData->Lyhenne(Kurssi) : QString();
}

QString TCustomOpsi::GetKurssinLyhenneNimi(int32_t Kurssi) {
  const QString lyhenne = GetKurssinLyhenne(Kurssi);
  // The name comes from the course card even when field 2 is overridden; just the abbreviation
  // follows the override. GetKurssinKoodiNimi does the same with the code.
  const QString nimi = FKurssiData ? FKurssiData->Nimi(Kurssi) : QString();
  return lyhenne.isEmpty() ? nimi : lyhenne + QLatin1Char(' ') + nimi;
}

QString TCustomOpsi::GetKurssinKoodiNimi(int32_t Kurssi) {
  QString koodi = GetOverrideKurssiFieldText(Kurssi, 4);
  if (koodi.isEmpty() && FKurssiData) koodi = FKurssiData->Koodi(Kurssi);
  const QString nimi = FKurssiData ? FKurssiData->Nimi(Kurssi) : QString();
  return koodi.isEmpty() ? nimi : koodi + QLatin1Char(' ') + nimi;
}

// Field 7 links the course-type card, in the override card as in the course.
int32_t TCustomOpsi::Tyyppi(int32_t Kurssi) {
  const int32_t t = OpsiTyyppi(Kurssi);
  if (t != 0) return t;
  return FKurssiData ? FKurssiData->Tyyppi(Kurssi) : 0;
}

int32_t TCustomOpsi::OpsiTyyppi(int32_t Kurssi) const { return GetOverrideKurssiFieldLink(Kurssi, 7); }

TMurtoLuku TCustomOpsi::Opareita(int32_t Kurssi) {
  // The test is on the raw field and not on its value, so an override of zero holds and hides the
  // course's own scope. The other point fields and the weight work alike.
  if (!GetOverrideKurssiField(Kurssi, 5).isEmpty()) return GetOverrideKurssiFieldMurto(Kurssi, 5);
  return FKurssiData ? FKurssiData->Opareita(Kurssi) : MurtoZero();
}
TMurtoLuku TCustomOpsi::Opisteita(int32_t Kurssi) {
  if (!GetOverrideKurssiField(Kurssi, 21).isEmpty()) return GetOverrideKurssiFieldMurto(Kurssi, 21);
  return FKurssiData ? FKurssiData->Opisteita(Kurssi) : MurtoZero();
}
TMurtoLuku TCustomOpsi::TKIPisteita(int32_t Kurssi) {
  if (!GetOverrideKurssiField(Kurssi, 24).isEmpty()) return GetOverrideKurssiFieldMurto(Kurssi, 24);
  return FKurssiData ? FKurssiData->TKIPisteita(Kurssi) : MurtoZero();
}
TMurtoLuku TCustomOpsi::Osaamispisteita(int32_t Kurssi) {
  if (!GetOverrideKurssiField(Kurssi, 39).isEmpty()) return GetOverrideKurssiFieldMurto(Kurssi, 39);
  return FKurssiData ? FKurssiData->Osaamispisteita(Kurssi) : MurtoZero();
}

double TCustomOpsi::Tunteja(int32_t Kurssi) {
  const double t = GetOverrideKurssiFieldDecimal(Kurssi, 20);
  // Hours differ from the points above: an override of 0 is taken as missing, and the course's
  // hours are used.
  if (t != 0) return t;
  return FKurssiData ? FKurssiData->Tuntimaara(Kurssi) : 0;
}

// Fields 11 (the scale) and 10 (the averaging method) are links, in the
// override card as in the course card.
int32_t TCustomOpsi::GetAsteikko(int32_t Kurssi) {
  const int32_t a = GetOverrideKurssiFieldLink(Kurssi, 11);
  if (a != 0) return a;
  return FKurssiData ? FKurssiData->Asteikko(Kurssi) : 0;
}

TKeskariTapa TCustomOpsi::GetLaskentaTapa(int32_t Kurssi) {
  const int32_t t = GetOverrideKurssiFieldLink(Kurssi, 10);
  if (t != 0) return TKeskariUtils::GetKurssinLaskentaTapa(t);
  return FKurssiData ? FKurssiData->LaskentaTapa(Kurssi) : ktNone;
}

double TCustomOpsi::GetPaino(int32_t Kurssi) {
  if (!GetOverrideKurssiField(Kurssi, 6).isEmpty()) return GetOverrideKurssiFieldDecimal(Kurssi, 6);
  return FKurssiData ? FKurssiData->Paino(Kurssi) : 0;
}

int32_t TCustomOpsi::GetTutkintoKorttiNro(int32_t Kurssi) {
  const int32_t t = GetOverrideKurssiFieldLink(Kurssi, 48);
  if (t != 0) return t;
  return FKurssiData ? FKurssiData->TutkintoKorttiNro(Kurssi) : 0;
}

TMurtoLuku TCustomOpsi::GetVakriOpareita(int32_t Kurssi, int32_t KenttaNro) {
  // A field number from 0 up reads that field and nothing else. A negative one takes the first
  // filled field in the order 161, 39, 5, 21, so a card with fields 5 and 39 gives 39. The course
  // cache is not asked.
  if (KenttaNro >= 0)
    return GetOverrideKurssiField(Kurssi, KenttaNro).isEmpty() ? MurtoZero()
                                                              : GetOverrideKurssiFieldMurto(Kurssi, KenttaNro);
  for (int32_t kentta : {161, 39, 5, 21})
    if (!GetOverrideKurssiField(Kurssi, kentta).isEmpty()) return GetOverrideKurssiFieldMurto(Kurssi, kentta);
  return MurtoZero();
}

// --- Counts ------------------------------------------------------------------

int32_t TCustomOpsi::GetArvosteltuLkm(int32_t Kurssi, int32_t Arvosana, int32_t KurssiTyyppi, TDateTime AlkuPvm,
                                      TDateTime LoppuPvm) {
  TOpsiNode* node = GetNode(Kurssi);
  if (!node) return 0;
  TOpsiRunner r(this);
  // The runner turns these settings into one search mode in HakuTila. The modes that stop at a
  // match also keep courses below a matching one out of the count.
  r.HakuArvosana = Arvosana;
  r.HakuKurssiTyyppi = KurssiTyyppi;
  r.HakuAlkuPvm = AlkuPvm;
  r.HakuLoppuPvm = LoppuPvm;
  int32_t lkm = 0;
  r.AddProc = [&lkm](int32_t, TCustomSuoritus* s, TRunnerFlags) {
    if (s->GetArvosana() > 0) ++lkm;
  };
  r.Run(node);
  return lkm;
}

int32_t TCustomOpsi::GetArvosteltuLkm(int32_t Kurssi, int32_t KurssiTyyppi) {
  return GetArvosteltuLkm(Kurssi, -1, KurssiTyyppi, 0, 0);
}

int32_t TCustomOpsi::GetArvosteltuLkm(int32_t Kurssi) { return GetArvosteltuLkm(Kurssi, -1, -1, 0, 0); }

namespace {

// A plain walk from a node counting the records that pass a test.
template <class F>
int32_t LaskeKulku(TCustomOpsi* Opsi, TOpsiNode* Node, F Testi) {
  if (!Node) return 0;
  TOpsiRunner r(Opsi);
  int32_t lkm = 0;
  // The test's result is added as a number: a yes or no counts courses, and a row count sums rows
  // over the subtree. The starting node itself is included.
  r.AddProc = [&](int32_t Kurssi, TCustomSuoritus* s, TRunnerFlags) { lkm += Testi(Kurssi, s); };
  r.Run(Node);
  return lkm;
}

}  // namespace

int32_t TCustomOpsi::GetArvosteltuSanallinenLkm(int32_t Kurssi) {
  return LaskeKulku(this, GetNode(Kurssi), [](int32_t, TCustomSuoritus* s) { return !s->GetSanlaArv().isEmpty(); });
}

int32_t TCustomOpsi::GetHylatytLkm(int32_t Kurssi) {
  TCustomArvoSanat* arvot = ArvosanaCache();
  return LaskeKulku(this, GetNode(Kurssi),
                    [arvot](int32_t, TCustomSuoritus* s) { return arvot && arvot->Hylatty(s->GetArvosana()); });
}

int32_t TCustomOpsi::GetValintaLkm(int32_t Kurssi) {
  return LaskeKulku(this, GetNode(Kurssi), [](int32_t, TCustomSuoritus* s) { return s->GetValinta() > 0; });
}

bool TCustomOpsi::GetValittu(int32_t Kurssi) { return GetValintaLkm(Kurssi) > 0; }

int32_t TCustomOpsi::GetToppejaLkm(int32_t Kurssi) {
  return LaskeKulku(this, GetNode(Kurssi),
                    [](int32_t, TCustomSuoritus* s) { return MultiRivienLkm(s->GetTopit(false, false)); });
}
int32_t TCustomOpsi::GetNaytotLkm(int32_t Kurssi) {
  return LaskeKulku(this, GetNode(Kurssi),
                    [](int32_t, TCustomSuoritus* s) { return MultiRivienLkm(s->GetNaytot(false, false)); });
}
int32_t TCustomOpsi::GetHyvLuvutLkm(int32_t Kurssi) {
  return LaskeKulku(this, GetNode(Kurssi),
                    [](int32_t, TCustomSuoritus* s) { return MultiRivienLkm(s->GetHyvLuvut(false, false)); });
}

TDateTime TCustomOpsi::GetViimeisinPvm(int32_t Kurssi) {
  TDateTime viimeisin = 0;
  LaskeKulku(this, GetNode(Kurssi), [&viimeisin](int32_t, TCustomSuoritus* s) {
    const TDateTime p = s->Pvm();
    if (s->GetArvosana() > 0 && p > 0 && p > viimeisin) viimeisin = p;
    // The walk is used for its side effect on viimeisin, so nothing is added to the count.
    return 0;
  });
  return viimeisin;
}

int32_t TCustomOpsi::GetViimeisinSuoritus(int32_t Kurssi) {
  TDateTime viimeisin = 0;
  int32_t kurssi = 0;
  LaskeKulku(this, GetNode(Kurssi), [&](int32_t k, TCustomSuoritus* s) {
    const TDateTime p = s->Pvm();
    // The comparison is strict, so of courses with the same latest date the one met first on the
    // walk is returned. No graded and dated course gives 0.
    if (s->GetArvosana() > 0 && p > 0 && p > viimeisin) {
      viimeisin = p;
      kurssi = k;
    }
    return 0;
  });
  return kurssi;
}

TDateTime TCustomOpsi::GetViimeisinHyvPvm(int32_t Kurssi) {
  TCustomArvoSanat* arvot = ArvosanaCache();
  TDateTime viimeisin = 0;
  LaskeKulku(this, GetNode(Kurssi), [&](int32_t, TCustomSuoritus* s) {
    const int32_t a = s->GetArvosana();
    const TDateTime p = s->Pvm();
    // Besides having a grade, the course must have one that counts towards scope and is not a
    // fail. Without the grade cache no course qualifies.
    if (a > 0 && arvot && arvot->LasketaanOv(a, 0) && !arvot->Hylatty(a) && p > viimeisin) viimeisin = p;
    return 0;
  });
  return viimeisin;
}

TMurtoLuku TCustomOpsi::ValittuLaajuus(int32_t Kurssi, TLaajuusTyyppi Laajuus, bool Tunnit, int32_t Tyyppi,
                                       int32_t ValVuosi, double& TunSumma) {
  TunSumma = 0;
  TMurtoLuku summa = MurtoZero();
  TOpsiNode* node = GetNode(Kurssi);
  if (!node) return summa;
  TOpsiRunner r(this);
  r.AddProc = [&](int32_t k, TCustomSuoritus* s, TRunnerFlags) {
    if (k <= 0 || s->GetValinta() <= 0) return;
    // With a grade level set, courses of other levels are left out, and without the course cache
    // there is no level to compare, so none pass.
    if (FLkAste > 0 && (!FKurssiData || FKurssiData->LuokkaAsteKortti(k) != FLkAste)) return;
    TMurtoLuku v = s->GetLaajuus(Laajuus);
    double h = Tunnit ? s->GetTuntimaara() : 0;
    // The scope is looked for in the record, then in the override card, then on the course card,
    // until it is not zero. With nothing in the record, 3 in the override and 2 on the course, the
    // sum grows by 3. A zero does not stop the search.
    if (MurtoIsZero(v))
      if (TRekKorttiBase* o = KurssinOverrideKortti(k)) switch (Laajuus) {
          case ltOv: v = o->GetMurto(5); break;
          case ltOp: v = o->GetMurto(21); break;
          // When the unit is hours, the fallback value has to go into h too, so that the sum of
          // hours agrees with the sum of fractions.
          case ltTun: h = o->GetDecimal(20); v = HoursToMurto(h); break;
          case ltTKI: v = o->GetMurto(24); break;
          case ltOsp: v = o->GetMurto(39); break;
          default: break;
        }
    if (MurtoIsZero(v) && FKurssiData) switch (Laajuus) {
        case ltOv: v = FKurssiData->Opareita(k); break;
        case ltOp: v = FKurssiData->Opisteita(k); break;
        case ltTun: h = FKurssiData->Tuntimaara(k); v = HoursToMurto(h); break;
        case ltTKI: v = FKurssiData->TKIPisteita(k); break;
        case ltOsp: v = FKurssiData->Osaamispisteita(k); break;
        default: break;
      }
    summa = MurtoAdd(summa, v);
    TunSumma += h;
  };
  // The settings decide the mode: a type alone, any choice, or a school year.
  r.HakuKurssiTyyppi = Tyyppi;
  r.HakuValintaVuosi = ValVuosi;
  r.Run(node);
  return summa;
}

TMurtoLuku TCustomOpsi::GetValintaLaajuus(int32_t Kurssi, TLaajuusTyyppi LaajuusTyyppi, int32_t Tyyppi,
                                          int32_t ValVuosi, int32_t LkAste) {
  // The level stays in the object after the call, and GetValintaTun uses it.
  FLkAste = LkAste;
  double tunnit = 0;
  return ValittuLaajuus(Kurssi, LaajuusTyyppi, false, Tyyppi, ValVuosi, tunnit);
}

double TCustomOpsi::GetValintaTun(int32_t Kurssi) {
  // The grade level of the last chosen-scope count still applies.
  double tunnit = 0;
  ValittuLaajuus(Kurssi, ltTun, true, 0, -1, tunnit);
  return tunnit;
}

QByteArray TCustomOpsi::HaeSuorituksetTyypilla(int32_t Tyyppi) {
  QByteArray tulos;
  TOpsiNode* node = GetNode(1);
  if (!node) return tulos;
  TCustomArvoSanat* arvot = ArvosanaCache();
  TOpsiRunner r(this);
  r.HakuKurssiTyyppi = Tyyppi;
  r.AddProc = [&](int32_t k, TCustomSuoritus* s, TRunnerFlags) {
    // The result is a row of four-byte course numbers with no count or separators. The parameter
    // Tyyppi hides the method of that name, hence the this.
    if (arvot && arvot->LasketaanOv(s->GetArvosana(), this->Tyyppi(k))) tulos += Int32Tavuina(k);
  };
  r.Run(node);
  return tulos;
}

TIntegerArray TCustomOpsi::GetMukautetutKurssit() {
  TIntegerArray kurssit;
  TOpsiRunner r(this);
  r.AddProc = [&](int32_t k, TCustomSuoritus*, TRunnerFlags) {
    TOpsiNode* n = GetNode(k);
    if (n && n->OverrideKortti && !n->OverrideKortti->Empty()) kurssit.push_back(k);
  };
  r.Run(RootNode());
  return kurssit;
}

int32_t TCustomOpsi::GetArvLkm(int32_t Kurssi) {
  int32_t lkm = 0;
  // Looks at record 1 of the direct children and no deeper, unlike GetArvosteltuLkm, which walks
  // the subtree.
  for (TOpsiNode* c = HaeKurssinLapsiNode(Kurssi); c; c = c->Veli)
    if (Eka(c)->GetArvosana() > 0) ++lkm;
  return lkm;
}

int32_t TCustomOpsi::GetSuorLkm(int32_t Kurssi) {
  TCustomArvoSanat* arvot = ArvosanaCache();
  if (!arvot) return 0;
  int32_t lkm = 0;
  for (TOpsiNode* c = HaeKurssinLapsiNode(Kurssi); c; c = c->Veli) {
    const int32_t a = Eka(c)->GetArvosana();
    // A grade that counts either without a type or with the course's own type is enough.
    if (a > 0 && (arvot->LasketaanOv(a, 0) || arvot->LasketaanOv(a, Tyyppi(c->Kurssi)))) ++lkm;
  }
  return lkm;
}

TMurtoLuku TCustomOpsi::LapsiLaajuus(int32_t Kurssi, TLaajuusTyyppi Laajuus) {
  TCustomArvoSanat* arvot = ArvosanaCache();
  TMurtoLuku summa = MurtoZero();
  if (!arvot) return summa;
  for (TOpsiNode* c = HaeKurssinLapsiNode(Kurssi); c; c = c->Veli) {
    TCustomSuoritus* s = Eka(c);
    // The type and the scope both come from the child's record. Unlike in ValittuLaajuus, a zero
    // scope is not filled from the override or the course card.
    if (arvot->LasketaanOv(s->GetArvosana(), s->GetTyyppi())) summa = MurtoAdd(summa, s->GetLaajuus(Laajuus));
  }
  return summa;
}

TMurtoLuku TCustomOpsi::LaskeLapsiOpintoviikot(int32_t Kurssi) { return LapsiLaajuus(Kurssi, ltOv); }
TMurtoLuku TCustomOpsi::LaskeLapsiOpintopisteet(int32_t Kurssi) { return LapsiLaajuus(Kurssi, ltOp); }
TMurtoLuku TCustomOpsi::LaskeLapsiOsaamispisteet(int32_t Kurssi) { return LapsiLaajuus(Kurssi, ltOsp); }
TMurtoLuku TCustomOpsi::LaskeLapsiTKIPisteet(int32_t Kurssi) { return LapsiLaajuus(Kurssi, ltTKI); }

double TCustomOpsi::LaskeLapsiTuntimaara(int32_t Kurssi) {
  TCustomArvoSanat* arvot = ArvosanaCache();
  double summa = 0;
  if (!arvot) return summa;
  for (TOpsiNode* c = HaeKurssinLapsiNode(Kurssi); c; c = c->Veli) {
    TCustomSuoritus* s = Eka(c);
    if (arvot->LasketaanOv(s->GetArvosana(), s->GetTyyppi())) summa += s->GetTuntimaara();
  }
  return summa;
}

namespace {

// Whether a node in Node's child chain or further below passes the test.
bool TestiAlla(TOpsiNode* Node, const std::function<bool(TCustomSuoritus*)>& Testi) {
  // Node itself is not tested. The order of the walk does not matter, since one hit settles the
  // answer.
  std::vector<TOpsiNode*> pino;
  for (TOpsiNode* c = Node->Esikoinen; c; c = c->Veli) pino.push_back(c);
  while (!pino.empty()) {
    TOpsiNode* n = pino.back();
    pino.pop_back();
    if (Testi(Eka(n))) return true;
    for (TOpsiNode* c = n->Esikoinen; c; c = c->Veli) pino.push_back(c);
  }
  return false;
}

}  // namespace

TMurtoLuku TCustomOpsi::Tietty(TOpsiNode* Node, const TSuoritusTesti& Testi, TLaajuusTyyppi Laajuus, int32_t& Lkm) {
  TMurtoLuku summa = MurtoZero();
  if (!Node) return summa;
  // Counts the lowest matches: a course with a match somewhere below it is entered and not counted
  // itself. If group 100 and its child 101 both have grade 9, just 101 is counted, so its scope is
  // not added twice. The starting node is left out.
  for (TOpsiNode* c = Node->Esikoinen; c; c = c->Veli) {
    if (TestiAlla(c, Testi)) {
      summa = MurtoAdd(summa, Tietty(c, Testi, Laajuus, Lkm));
    } else if (TCustomSuoritus* s = Eka(c); Testi(s)) {
      ++Lkm;
      summa = MurtoAdd(summa, s->GetLaajuus(Laajuus));
    }
  }
  return summa;
}

int32_t TCustomOpsi::GetTiettyArvLkm(int32_t Kurssi, int32_t Arvosana) {
  int32_t lkm = 0;
  // A grade of 0 would match ungraded records, so it is refused. ltNothing is passed because the
  // count is wanted here and not the scope.
  if (Arvosana > 0)
    Tietty(GetNode(Kurssi), [Arvosana](TCustomSuoritus* s) { return s->GetArvosana() == Arvosana; }, ltNothing, lkm);
  return lkm;
}

TMurtoLuku TCustomOpsi::GetTiettyArvLaajuus(int32_t Kurssi, int32_t Arvosana, TLaajuusTyyppi Laajuus) {
  int32_t lkm = 0;
  if (Arvosana <= 0) return MurtoZero();
  return Tietty(GetNode(Kurssi), [Arvosana](TCustomSuoritus* s) { return s->GetArvosana() == Arvosana; }, Laajuus,
                lkm);
}

TMurtoLuku TCustomOpsi::GetTiettyAikavaliLaajuus(int32_t Kurssi, TLaajuusTyyppi Laajuus, TDateTime AlkuPvm,
                                                 TDateTime LoppuPvm) {
  int32_t lkm = 0;
  // Both ends are needed and both days belong to the period. Undated records do not match.
  if (AlkuPvm == 0 || LoppuPvm == 0) return MurtoZero();
  return Tietty(
      GetNode(Kurssi),
      [AlkuPvm, LoppuPvm](TCustomSuoritus* s) {
        const TDateTime p = s->Pvm();
        return p > 0 && AlkuPvm <= p && p <= LoppuPvm;
      },
      Laajuus, lkm);
}

double TCustomOpsi::GetKeskiarvo(int32_t Kurssi) {
  TOpsiNode* node = GetNode(Kurssi);
  TCustomArvoSanat* arvot = ArvosanaCache();
  if (node && node->Esikoinen) {
    TKeskari ka(arvot, this);
    // The averaging method is read from the parent course, so GetTyyppi has to run before the
    // loop. The loop then sets the course to the child, from which Add takes the weight.
    ka.SetKurssi(Kurssi);
    ka.GetTyyppi();
    for (TOpsiNode* c = node->Esikoinen; c; c = c->Veli) {
      ka.SetKurssi(c->Kurssi);
      ka.Add(Eka(c)->GetArvosana());
    }
    return ka.Num();
  }
  // A course without children gives the value of its own grade.
  return node && arvot ? arvot->Num(Eka(node)->GetArvosana()) : 0;
}

int32_t TCustomOpsi::GetKaArvLkm(int32_t Kurssi) {
  TOpsiNode* node = GetNode(Kurssi);
  // A course without children weighs 1. Otherwise the result is the number of child grades that
  // count in an average; if there are none, it is 1 when the course's own grade counts and 0 when
  // not. TKeskari uses it as a weight.
  if (!node || !node->Esikoinen) return 1;
  TCustomArvoSanat* arvot = ArvosanaCache();
  if (!arvot) return 0;
  int32_t lkm = 0;
  for (TOpsiNode* c = node->Esikoinen; c; c = c->Veli) {
    const int32_t a = Eka(c)->GetArvosana();
    if ((!FKurssiData || FKurssiData->HuomioiKeskiarvossa(c->Kurssi)) && a > 0 && arvot->LasketaanKa(a)) ++lkm;
  }
  if (lkm > 0) return lkm;
  const int32_t oma = Eka(node)->GetArvosana();
  return oma > 0 && arvot->LasketaanKa(oma) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// The curriculum walker

TOpsiRunner::TOpsiRunner(TCustomOpsi* AOpsi) : FOpsi(AOpsi) {}

int32_t TOpsiRunner::HakuTila() const {
  // Later tests override earlier ones, so their order is the priority. A type with a choice year
  // gives 3 and not 1, a type with one date gives 5, and a grade with both dates gives 6. Mode 0
  // takes each node.
  int32_t tila = 0;
  if (HakuKurssiTyyppi > 0) tila = 1;
  if (HakuValintaVuosi == 0) tila = 2;
  if (HakuValintaVuosi > 0) tila = 3;
  if (TilastoHaku) tila = 4;
  if (HakuKurssiTyyppi > 0 && (HakuAlkuPvm > 0 || HakuLoppuPvm > 0)) tila = 5;
  if (HakuArvosana > 0 && HakuAlkuPvm > 0 && HakuLoppuPvm > 0) tila = 6;
  return tila;
}

bool TOpsiRunner::PvmKelpaa(TDateTime Pvm) const {
  // A limit of 0 is open. The limits themselves belong to the period, and with just an end date an
  // undated record, date 0, passes.
  const bool alku = HakuAlkuPvm > 0, loppu = HakuLoppuPvm > 0;
  if (alku && loppu) return HakuAlkuPvm <= Pvm && Pvm <= HakuLoppuPvm;
  if (alku) return Pvm >= HakuAlkuPvm;
  if (loppu) return Pvm <= HakuLoppuPvm;
  return true;
}

void TOpsiRunner::Run(TOpsiNode* FromNode) {
  // The mode is fixed here for the whole walk, so the search settings have to be in place before
  // Run.
  FTila = HakuTila();
  if (!FOpsi || !FromNode) return;
  FOpsi->InitCache();
  Kay(FromNode, TRunnerFlags{rfLaskeSummiin});
}

bool TOpsiRunner::ArvosanaAlla(TOpsiNode* Node) {
  // Tells whether a grade exists below Node that the statistics should count instead of Node's
  // own. A calculated grade does not hide the grades it was made from; an entered one does.
  TCustomSuoritus* oma = Eka(Node);
  // An entered grade hides everything below it.
  if (oma->GetArvosana() > 0 && !oma->GetArvLaskettu()) return false;
  for (TOpsiNode* c = Node->Esikoinen; c; c = c->Veli) {
    if (c->Esikoinen && ArvosanaAlla(c)) return true;
    if (Eka(c)->GetArvosana() > 0) return true;
  }
  return false;
}

// Flags are passed by value, so what is changed here reaches the children of this node but not its
// siblings.
void TOpsiRunner::Kay(TOpsiNode* Node, TRunnerFlags Flags) {
  TCustomSuoritus* s = FOpsi->OpsiSuoritus();
  FOpsi->LataaSuoritus(Node);
  const TDateTime pvm = s->Pvm();
  int32_t tyyppi = s->GetTyyppi();
  // The record's own type goes before that of the course. Numbers from 1000000 up are not asked
  // from the curriculum.
  if (tyyppi <= 0 && Node->Kurssi < 1000000) tyyppi = FOpsi->Tyyppi(Node->Kurssi);
  const int32_t arvosana = s->GetArvosana();
  auto tyyppiKay = [&] { return HakuKurssiTyyppi <= 0 || tyyppi == HakuKurssiTyyppi; };
  bool osuma = false;
  bool alle = true;
  switch (FTila) {
    case 1:
      osuma = tyyppi == HakuKurssiTyyppi;
      // A match ends the branch in modes 1 to 5, so courses below a matching one are not added
      // again. Modes 0 and 6 go on downwards.
      alle = !osuma;
      break;
    case 2:
      osuma = tyyppiKay() && s->GetValinta() > 0;
      alle = !osuma;
      break;
    case 3:
      osuma = tyyppiKay() && s->GetValinta() == HakuValintaVuosi;
      alle = !osuma;
      break;
    case 4:
      // Type 0 is let into the statistics without asking; for other types OnGetTilastoihin
      // decides, and with no handler they stay out. A group whose grades are found lower down is
      // passed through.
      osuma = arvosana > 0 && (tyyppi == 0 || (OnGetTilastoihin && OnGetTilastoihin(tyyppi, TilastoIdx))) &&
              !ArvosanaAlla(Node) && PvmKelpaa(pvm);
      alle = !osuma;
      break;
    case 5:
      osuma = tyyppiKay() && PvmKelpaa(pvm);
      alle = !osuma;
      break;
    case 6:
      osuma = arvosana > 0 && PvmKelpaa(pvm) && (HakuArvosana <= 0 || arvosana == HakuArvosana);
      break;
    default:
      osuma = true;
      break;
  }
  if (osuma) {
    // The adder gets the node's record in the shared object.
    FOpsi->LataaSuoritus(Node);
    if (AddProc) AddProc(Node->Kurssi, s, Flags);
    // The callback may have loaded another course into the shared record, for example through
    // GetArvosana of the curriculum. The flags below must come from this node.
    FOpsi->LataaSuoritus(Node);
    // An entered grade already stands for what is below it, so the children are marked as not to
    // be summed. A calculated grade leaves the mark on.
    if (s->Arvosteltu() && !s->GetArvLaskettu()) Flags.Exclude(rfLaskeSummiin);
    if (s->GetValinta() != 0)
      Flags.Exclude(rfValintaSummiin);
    else
      Flags.Include(rfValintaSummiin);
  } else {
    Flags.Exclude(rfValintaSummiin);
  }
  // The sibling link is read after the child's walk, so a callback must not remove nodes from the
  // tree.
  if (alle)
    for (TOpsiNode* c = Node->Esikoinen; c; c = c->Veli) Kay(c, Flags);
}

// ---------------------------------------------------------------------------
// Averages

TKeskariTapa TKeskariUtils::GetKurssinLaskentaTapa(int32_t Index) {
  // The number is the enum value itself, from 1 up to ktOspPainotettu; others mean no method.
  return Index >= 1 && Index <= ktOspPainotettu ? static_cast<TKeskariTapa>(Index) : ktNone;
}

// A different numbering from that of GetKurssinLaskentaTapa, with the normal mean as default. The
// two must not be exchanged.
TKeskariTapa TKeskariUtils::GetLaskentaTapa(int32_t Index) {
  switch (Index) {
    case 2: return ktGeometrinen;
    case 3: return ktPainotettu;
    case 4: return ktOvPainotettu;
    case 5: return ktOpPainotettu;
    case 6: return ktOspPainotettu;
    default: return ktNormaali;
  }
}

TKeskari::TKeskari(TCustomArvoSanat* Arvot, TCustomOpsi* Opsi) : FArvosanat(Arvot), FOpsi(Opsi) {}

void TKeskari::Clear() {
  // Empties the sums, the count and the remembered letter grade. The course and the averaging
  // method stay, so the object can be reused for the next group.
  FPaino = 0;
  FSumma = 0;
  FPainoSumma = 0;
  FLkm = 0;
  KirjainArv = 0;
}

void TKeskari::GetTyyppi() {
  TKeskariTapa t = FOpsi ? FOpsi->GetLaskentaTapa(FKurssi) : ktNormaali;
  // The methods that pick the latest grade have no sum to build, so they and a missing method are
  // averaged as normal. The result goes to FKaTapa and is not returned.
  if (t == ktNone || t == ktViimeisin || t == ktAikaViimeisin) t = ktNormaali;
  FKaTapa = t;
}

double TKeskari::Paino() {
  // The weight of the course set now, so SetKurssi has to come before each Add. Without a
  // curriculum all grades weigh the same.
  if (!FOpsi) return 1;
  switch (FKaTapa) {
    case ktPainotettu: {
      TRekKorttiBase* o = FOpsi->KurssinOverrideKortti(FKurssi);
      if (o && !o->Get(6).isEmpty()) return o->GetDecimal(6);
      return FOpsi->GetPaino(FKurssi);
    }
    // The scope weights come from the student's record and not from the course card. Reading them
    // loads the course into the curriculum's shared record.
    case ktOvPainotettu: return MurtoToFloat(FOpsi->GetOpareita(FKurssi));
    case ktTunPainotettu: return FOpsi->GetTuntimaara(FKurssi);
    case ktOpPainotettu: return MurtoToFloat(FOpsi->GetOpisteita(FKurssi));
    case ktOspPainotettu: return MurtoToFloat(FOpsi->GetOsaamispisteita(FKurssi));
    case ktArvLkmPainotettu: return FOpsi->GetKaArvLkm(FKurssi);
    default: return 1;
  }
}

void TKeskari::Add(int32_t ArvPtr) {
  if (ArvPtr == 0) return;
  if (FArvosanat && FArvosanat->LasketaanKa(ArvPtr)) {
    const double w = Paino();
    FPaino += w;
    const double v = FArvosanat->Num(ArvPtr);
    if (FKaTapa == ktGeometrinen) {
      // Zero and negative values have no logarithm, so they are left out of the count as well as
      // of the sum.
      if (v > 0) {
        ++FLkm;
        FSumma += std::log10(v);
      }
    } else {
      ++FLkm;
      // Both the plain and the weighted sum are kept, and Num picks one at the end. Grade 8 with
      // weight 2 and grade 10 with weight 1 give a weighted sum of 26 and a weight of 3, so about
      // 8.67.
      FSumma += v;
      FPainoSumma += v * w;
    }
    // While the sum is still 0, a counted grade falls through and is remembered like a letter
    // grade, which gives Arv something to return. The last one added wins.
    if (FSumma != 0) return;
  }
  if (ArvPtr > 0) KirjainArv = ArvPtr;
}

double TKeskari::Num() const {
  if (FLkm == 0) return 0;
  // The sum holds logarithms here, so it is divided by the count and raised back: values 4 and 9
  // give 10 to the power 0.778, which is 6. Weights have no effect.
  if (FKaTapa == ktGeometrinen) return std::pow(10.0, FSumma / FLkm);
  if (FPaino > 0) return FPainoSumma / FPaino;
  // With all weights at zero the plain mean is used, which also avoids dividing by zero.
  return FSumma / FLkm;
}

int32_t TKeskari::Arv() const {
  // With nothing counted, or a sum that is not positive, the remembered letter grade is the
  // answer, or 0 if there is none.
  if (FLkm == 0 || !(FSumma > 0)) return KirjainArv;
  if (!FArvosanat) return 0;
  // The scale is that of the course in FKurssi, which after a loop over children is the last child
  // unless the course has been set back.
  return FArvosanat->Num2Arvosana(Num(), FOpsi ? FOpsi->GetAsteikko(FKurssi) : 0, FKouluIndex);
}

void TKeskari::Merge(const TKeskari& Toinen) {
  // Sums can be joined just when both sides use the same method, since a geometric sum holds
  // logarithms. The remembered letter grade of the other side is not taken over.
  FSumma += Toinen.FSumma;
  FPainoSumma += Toinen.FPainoSumma;
  FPaino += Toinen.FPaino;
  FLkm += Toinen.FLkm;
}
