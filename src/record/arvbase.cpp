#include "record/arvbase.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <memory>

#include "Utils/XmlTools.h"
#include "Utils/utils.h"
#include "platform/Format.h"
#include "record/ArvCacheBase.h"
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
  TCustomSuoritus s;
  s.SetArvPala(Bytes);
  return s;
}

// The bytes after the last readable piece (kept when pieces are reordered).
QByteArray LukematonLoppu(const QByteArray& Pala, const std::vector<QByteArray>& Palat) {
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
  int y = 0, m = 0, d = 0;
  DecodeDate(Date(), y, m, d);
  return m < KuukausiAlkaa ? y - 1 : y;
}

}  // namespace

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

void TCustomSuoritus::SiirraEnsimmaiseksi(int32_t Lkm, int32_t Mones) {
  if (Mones > 1 && Mones <= Lkm) {
    std::vector<QByteArray> palat = GetPalat();
    if (Mones <= static_cast<int32_t>(palat.size())) {
      const QByteArray loppu = LukematonLoppu(Pala(), palat);
      const QByteArray siirrettava = palat[static_cast<size_t>(Mones - 1)];
      palat.erase(palat.begin() + (Mones - 1));
      SetPala(siirrettava + YhdistaPalat(palat) + loppu);
    }
  }
  SetIndex(1);
}

void TCustomSuoritus::SortSuoritukset(bool VainNumerot) {
  const std::vector<QByteArray> palat = GetPalat();
  TCustomArvoSanat* arvosanat = ArvosanaCache();
  double paras = -10000;
  int32_t parasTietue = 1;
  for (size_t i = 0; i < palat.size(); ++i) {
    const int32_t arv = SuoritusTietue(palat[i]).GetArvosana();
    const double arvo = arvosanat ? arvosanat->Num(arv) : 0;
    const bool numero = arvosanat && arvosanat->IsNumero(arv);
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

bool TCustomSuoritus::Arvosteltu() {
  for (const QByteArray& p : GetPalat())
    if (SuoritusTietue(p).GetArvosana() > 0) return true;
  return false;
}

int32_t TCustomSuoritus::GetArvLkm() {
  int32_t n = 0;
  for (const QByteArray& p : GetPalat())
    if (SuoritusTietue(p).GetArvosana() > 0) ++n;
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
  const int32_t v = GetInt(0);
  // A stored value past what one byte holds still reads without wrapping.
  if (v > 0) return static_cast<int32_t>(std::min<int64_t>(int64_t(v) + ValintaVuosiAlku, INT32_MAX));
  TCustomArvoSanat* arvosanat = ArvosanaCache();
  if (arvosanat && arvosanat->HuomioiValintana(GetArvosana())) return KuluvaVuosi(6);
  return 0;
}

void TCustomSuoritus::SetValinta(int32_t Vuosi) {
  const int64_t v = int64_t(Vuosi) - ValintaVuosiAlku;
  const int32_t uusi = v >= 1 && v <= 255 ? static_cast<int32_t>(v) : 0;
  // Writes that keep the record come first: a record that loses its last
  // item disappears, and later writes would land on another record.
  const bool oli = HasItem(0);
  const int32_t liput = GetInt(7);
  if (uusi != 0) SetInt(0, uusi);
  if ((liput & 8) != 0) SetInt(7, liput & ~8);
  if (uusi == 0 && oli) SetInt(0, 0);
}

void TCustomSuoritus::SetValintaNykVuosi() {
  const int32_t lv = KoulunLukuvuosi();
  SetValinta(lv != 0 ? lv : KuluvaVuosi(7));
}

int32_t TCustomSuoritus::GetArvosana() const {
  const int32_t v = GetInt(1);
  return v >= PoistettuArvosana ? 0 : v;
}

void TCustomSuoritus::SetArvosana(int32_t Arvosana) {
  SetInt(1, Arvosana);
  if (Arvosana > 0) SetValinta(0);
}

TDateTime TCustomSuoritus::GetPvmItem(int32_t n) const {
  const QByteArray raw = GetBytes3(n);
  return raw.isEmpty() ? 0 : PvmRawToDate(raw, true);
}

void TCustomSuoritus::SetPvmItem(int32_t n, TDateTime Value) {
  if (Value >= 1 && Value <= kViimeinenPvm)
    SetBytes3(n, DateToPvmRaw(Value));
  else
    SetItem(n, {});
}

void TCustomSuoritus::SetTextPvm(const QString& Value) {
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

void TCustomSuoritus::SetFlag(int32_t Bit, bool Value) {
  const int32_t v = GetInt(7);
  const int32_t uusi = Value ? v | Bit : v & ~Bit;
  if (uusi != v) SetInt(7, uusi);
}

double TCustomSuoritus::GetTuntimaara() const {
  const double v = GetDouble(33);
  if (v != 0) return v;
  return GetSingleOrInt(8);
}

TMurtoLuku TCustomSuoritus::GetTuntimaaraAsMurtoluku() const {
  const double v = GetTuntimaara();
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
  SetDouble(33, v);
  if (vanha) SetInt(8, 0);
}

TPoint TCustomSuoritus::GetIstumapaikka() const {
  const int64_t p = GetPair16(28);
  return TPoint(static_cast<int32_t>(p & 0xFFFFFFFF), static_cast<int32_t>(p >> 32));
}

void TCustomSuoritus::SetIstumapaikka(int32_t X, int32_t Y) {
  if (X < 0 || Y < 0)
    SetItem(28, {});
  else
    SetPair16(28, static_cast<int64_t>(static_cast<uint64_t>(Y) << 32 | static_cast<uint32_t>(X)));
}

QByteArray TCustomSuoritus::GetLinkit(int32_t n, bool All, bool Unique) {
  if (!All) return GetStr(n);
  QByteArray r;
  try {
    for (const QByteArray& p : GetPalat()) r = MultiMerge(r, SuoritusTietue(p).GetStr(n), Unique);
  } catch (const ERangeError&) {  // more rows than a value can hold
  }
  return r;
}

void TCustomSuoritus::SetOppKohtKurssiMuutos(const QByteArray& Pala) {
  SetLongStr(21, Pala);
  if (Pala.isEmpty() || Arvosteltu()) return;
  auto kentta = [&Pala](int32_t Kentta) { return KortinKentta(Pala, Kentta); };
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
  if (Arvosteltu()) return true;
  return GetValinta() > 0 || !GetStr(12).isEmpty() || !GetLongStr(21).isEmpty() || !GetStr(24).isEmpty() ||
         !GetStr(23).isEmpty() || !GetStr(29).isEmpty();
}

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
  const QByteArray raw = GetStr(18);
  return !raw.isEmpty() && !MultiKelvollinen(raw);
}

namespace {

// A nested record that holds only the placeholder.
QByteArray PaikkaTietue() {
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
  if (raw.isEmpty() || !MultiKelvollinen(raw)) return raw;
  TCustomMulti m;
  m.SetData(raw);
  const QByteArray paikka = PaikkaTietue();
  QByteArray tulos;
  for (int32_t i = 1; i <= m.Count(); ++i) {
    const int32_t arv = VarRawToInt(m.GetRivi(i));
    if (arv > 0) {
      TSanlaSuoritus s;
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
  s.ClearTyhjatSanlat(1);
  return SetStr(18, s.ArvPala());
}

bool TCustomSuoritus::ClearSanlaSuor() {
  if (!HasLaajennettuMuuArviointi()) return true;
  return SetSanlaSuoritus(GetSanlaSuoritus());
}

QByteArray TCustomSuoritus::GetSanlaSarake(TSanlaSarake Sarake) const {
  const QByteArray raw = GetStr(18);
  if (raw.isEmpty()) return {};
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
    m.AddToRivi(++rivi, arvo);
  }
  return SanlaMultiData(m);
}

QByteArray TCustomSuoritus::GetSanlaArv() const { return GetSanlaSarake(TSanlaSarake::Arvosana); }
QByteArray TCustomSuoritus::GetSanlaOpe() const { return GetSanlaSarake(TSanlaSarake::Opettaja); }
QByteArray TCustomSuoritus::GetSanlaPvm() const { return GetSanlaSarake(TSanlaSarake::Pvm); }
QByteArray TCustomSuoritus::GetSanlaLisatieto() const { return GetSanlaSarake(TSanlaSarake::Lisatieto); }

bool TCustomSuoritus::SetSanlaArv(const QByteArray& Data, bool LaajennettuMuuArviointi) {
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
  const std::vector<QByteArray> arvot =
      SanlaRivit(Data, Sarake == TSanlaSarake::Opettaja || Sarake == TSanlaSarake::Lisatieto);
  TSanlaSuoritus kaikki;
  kaikki.SetArvPala(GetSanlaSuoritus());
  std::vector<QByteArray> tietueet = kaikki.GetPalat();
  const QByteArray paikka = PaikkaTietue();
  bool ok = true;

  auto tyhjennaSarake = [Sarake](TSanlaSuoritus& t) {
    switch (Sarake) {
      case TSanlaSarake::Arvosana:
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

bool TCustomSuoritus::SetMuuArvRivi(TSanlaSarake Sarake, const QByteArray& Rivi, int32_t Kohta,
                                    const QString& Komento) {
  // A row past the most a multi value can hold cannot be stored.
  if (Kohta > TBaseMulti::MaxRivi) return false;
  const bool laajennettu = HasLaajennettuMuuArviointi();
  TCustomMulti m;
  m.SetData(GetSanlaSarake(Sarake));
  const bool lisaa = Komento == QLatin1String("+");
  const bool poista = Komento == QLatin1String("-");
  if (Kohta > 0) {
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
  return GetArvosana() == 0 && GetOpettaja() == 0 && Pvm() == 0 && GetStr(11).isEmpty();
}

void TSanlaSuoritus::ClearTyhjatSanlat(int32_t Alkaen) {
  const std::vector<QByteArray> palat = GetPalat();
  const size_t alku = static_cast<size_t>(std::max(Alkaen, 1));
  if (palat.size() < alku) return;
  size_t jaa = palat.size();
  while (jaa >= alku && OnTyhjaSanla(palat[jaa - 1])) --jaa;
  if (jaa == palat.size()) return;
  const QByteArray loppu = LukematonLoppu(Pala(), palat);
  SetPala(YhdistaPalat(std::vector<QByteArray>(palat.begin(), palat.begin() + static_cast<qsizetype>(jaa))) + loppu);
}

void TSanlaSuoritus::AddTyhjaSuoritusLoppuun() {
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
static_assert(std::size(kSuoritusTagit) == xstUnknown + 1);

// FLine back to 0 however the rows end.
class TRiviPalautus {
 public:
  explicit TRiviPalautus(int32_t& Line) : FLine(Line) {}
  ~TRiviPalautus() { FLine = 0; }
  TRiviPalautus(const TRiviPalautus&) = delete;
  TRiviPalautus& operator=(const TRiviPalautus&) = delete;

 private:
  int32_t& FLine;
};

}  // namespace

TXmlSuoritusTags TXmlSuoritusUtils::GetXmlSuoritusTag(const QString& Value) {
  for (int i = 0; i < xstUnknown; ++i)
    if (Value == QLatin1String(kSuoritusTagit[i])) return static_cast<TXmlSuoritusTags>(i);
  return xstUnknown;
}

QString TXmlSuoritusUtils::TagName(TXmlSuoritusTags Tag) {
  if (Tag < 0 || Tag > xstUnknown) return QString();
  return QLatin1String(kSuoritusTagit[Tag]);
}

void TXmlSuoritusBuilder::AddTxt(TXmlSuoritusTags Tag, const QString& Value) {
  if (Value.isEmpty()) return;
  const QString nimi = TXmlSuoritusUtils::TagName(Tag);
  const QString arvo = XmlEscapeContent(Value);
  if (FLine > 0)
    FXmlPalat.append(QStringLiteral("<%1 LINE=\"%2\">%3</%1>").arg(nimi).arg(FLine).arg(arvo));
  else
    FXmlPalat.append(QStringLiteral("<%1>%2</%1>").arg(nimi, arvo));
}

void TXmlSuoritusBuilder::AddInt(TXmlSuoritusTags Tag, int32_t Value) {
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
  auto nimi = [](const std::function<QString(int32_t)>& Haku, int32_t Id) { return Haku ? Haku(Id) : QString(); };
  TCustomArvoSanat* arvosanat = ArvosanaCache();
  TXmlSuoritusBuilder b;
  b.AddTxt(xstKurssi, GetKurssiNimi());
  const int32_t arv = GetArvosana();
  if (arv > 0) {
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
  return tulos.isEmpty() ? QString() : kSuoritusAlku + tulos + kSuoritusLoppu;
}

bool TCustomSuoritus::SetXMLArvPala(const QString& Value, int32_t Kurssi, TCustomOpsi* Opsi) {
  (void)Kurssi;
  (void)Opsi;
  if (!Value.startsWith(kSuoritusAlku)) return false;
  const qsizetype loppu = Value.indexOf(kSuoritusLoppu);
  if (loppu < 0 || loppu + kSuoritusLoppu.size() != Value.size()) return false;
  TSafeXmlParser xml;
  if (!xml.LoadFragment(Value)) return false;

  TCustomArvoSanat* arvosanat = ArvosanaCache();
  // A grade is dropped when this system's grade of that number has another
  // text or scale than the pasted one.
  auto tarkistaNimi = [arvosanat](int32_t Arv, const QString& Nimi) {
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
  while (xml.Scan()) {
    if (xml.CurPartType() == ptStartTag) {
      tagi = TXmlSuoritusUtils::GetXmlSuoritusTag(xml.CurName().toUpper());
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
      case xstKurssi: ok = SetKurssiNimi(c) && ok; break;
      case xstArvosanaId: SetArvosana(B::GetInt(c)); break;
      case xstArvosanaNimi:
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
    tagi = xstUnknown;
    rivi = 0;
    komento.clear();
  }
  return ok;
}

void TCustomSuoritus::SetTyyppiNimi(const QString& Value) { (void)Value; }
void TCustomSuoritus::SetOpeNimi(const QString& Value) { (void)Value; }
void TCustomSuoritus::SetKouluNimi(const QString& Value) { (void)Value; }
void TCustomSuoritus::SetTopPaikkaNimi(const QString& Value) { (void)Value; }
