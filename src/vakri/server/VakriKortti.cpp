/*
 * Converts between the school's in-memory objects and the bytes of cards, streams and change
 * feeds. Small Add/Get pairs encode one field each, and the reference, object list and
 * common-field routines build on them. Reading a reference looks its index up through the school,
 * so the target object has to exist there before the card naming it is read. Streams and feeds
 * share one framing, a four-byte length followed by the record, so the feed is decoded with the
 * stream reader. Data that breaks the framing raises an exception, while a reference that cannot
 * be resolved simply reads as nothing.
 */
#include "vakri/server/VakriKortti.h"

#include <algorithm>
#include <unordered_set>

#include "Utils/SafeStringList.h"
#include "record/kortti.h"
#include "vakri/model/VakriBase.h"

namespace {

// Little-endian and independent of the host's byte order: 2C 01 00 00 gives 300. The bytes go
// through uchar because a signed char of 0x80 or more would spread its sign over the higher bytes.
// Nothing is bounds-checked here, so callers make sure that four bytes exist at Pos.
int32_t VakriKorttiLue32(const QByteArray& Data, qsizetype Pos) {
  const auto* p = reinterpret_cast<const uchar*>(Data.constData()) + Pos;
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

QByteArray VakriKorttiPituusJaData(const QByteArray& Data) { return IntToRaw(static_cast<int32_t>(Data.size())) + Data; }

}  // namespace

// Takes a full int32_t so that codes outside a byte, including the negative group codes used for
// references, reach the default branch instead of being narrowed into a valid type.
bool IsVakriKorttiTyyppi(int32_t Tyyppi) {
  switch (Tyyppi) {
    case vakrityyppi::Oppilas:
    case vakrityyppi::Opettaja:
    case vakrityyppi::Huone:
    case vakrityyppi::MuuResurssi:
    case vakrityyppi::Henkilokunta:
    case vakrityyppi::Ryhma:
    case vakrityyppi::Luokka:
    case vakrityyppi::ToisenKoulunRyhma:
    case vakrityyppi::MuuTehtava:
    case vakrityyppi::Palkki:
    case vakrityyppi::ToisenKoulunPalkki:
    case vakrityyppi::Varaus:
    case vakrityyppi::VirtuaaliPalkki:
    case vakrityyppi::MuuTyoPalkki:
    case vakrityyppi::PalkinResurssinTieto:
    case vakrityyppi::Kurssi:
    case vakrityyppi::SijoitusTyyppi:
    case vakrityyppi::KurssiTyyppi:
    case vakrityyppi::Projekti:
    case vakrityyppi::TALaji:
    case vakrityyppi::JaksoJarj:
    case vakrityyppi::Jakso:
    case vakrityyppi::Tarjotin:
    case vakrityyppi::SijGrid:
    case vakrityyppi::SijGridPaiva:
    case vakrityyppi::SijGridTunti:
    case vakrityyppi::SelkarSarakeHaku:
    case vakrityyppi::KiertoTuntiKaavio:
    case vakrityyppi::KiertoTuntiPositio:
    case vakrityyppi::KiertoTuntiPositioTunti:
    case vakrityyppi::Koulu:
      return true;
    default:
      return false;
  }
}

void TarkistaVakriKorttiTyyppi(int32_t Tyyppi) {
  if (!IsVakriKorttiTyyppi(Tyyppi))
    throw EVakriKorttiVirhe(QStringLiteral("Object type %1 is not stored as a card").arg(Tyyppi));
}

bool VakriTyyppiKelpaa(int32_t Tyyppi, int32_t Odotettu) {
  switch (Odotettu) {
    case 0: return true;
    // The range test has to precede the cast: 266 narrowed to a byte would become 10 and pass as a
    // group in the case below.
    case vakrityyppi::KaikkiResurssit: return Tyyppi >= 0 && Tyyppi <= 255 && vakrityyppi::IsResurssi(static_cast<uint8_t>(Tyyppi));
    case vakrityyppi::KaikkiRyhmat: return Tyyppi >= 0 && Tyyppi <= 255 && vakrityyppi::IsRyhma(static_cast<uint8_t>(Tyyppi));
    default: return Tyyppi == Odotettu;
  }
}

// ---------------------------------------------------------------------------
// Value encodings

void AddAnsiText(TRekKorttiBase& Kortti, int32_t Kentta, const QString& Value) {
  Kortti.Add(Kentta, StrToRawCharSet(Value, csAnsi));
}

QString GetAnsiText(TRekKorttiBase& Kortti, int32_t Kentta) { return RawToStrCharSet(Kortti.Get(Kentta), csAnsi); }

void AddRaw(TRekKorttiBase& Kortti, int32_t Kentta, const QByteArray& Value) { Kortti.Add(Kentta, Value); }

void AddCompact(TRekKorttiBase& Kortti, int32_t Kentta, int32_t Value) { Kortti.Add(Kentta, IntToVarRaw(Value)); }

int32_t GetCompact(TRekKorttiBase& Kortti, int32_t Kentta) { return VarRawToInt(Kortti.Get(Kentta)); }

void AddInt32(TRekKorttiBase& Kortti, int32_t Kentta, int32_t Value) {
  Kortti.Add(Kentta, CardinalToRaw(static_cast<uint32_t>(Value)));
}

int32_t GetInt32(TRekKorttiBase& Kortti, int32_t Kentta) { return VarRawToInt(Kortti.Get(Kentta)); }

void AddDecimalText(TRekKorttiBase& Kortti, int32_t Kentta, int32_t Value) { Kortti.Add(Kentta, IntToRawStr(Value)); }

int32_t GetDecimalText(TRekKorttiBase& Kortti, int32_t Kentta, int32_t Default) {
  return RawStrToIntDef(Kortti.Get(Kentta), Default);
}

void AddFlag(TRekKorttiBase& Kortti, int32_t Kentta, bool Value) { Kortti.Add(Kentta, BoolToRawFlag(Value)); }

bool GetFlag(TRekKorttiBase& Kortti, int32_t Kentta) { return Kortti.Get(Kentta) == QByteArrayLiteral("1"); }

// Unlike AddFlag, a false value stays on the card as a byte, so it can be told apart from a field
// that was never written.
void AddDigit(TRekKorttiBase& Kortti, int32_t Kentta, bool Value) {
  Kortti.Add(Kentta, QByteArray(1, BoolToRawChar(Value)));
}

QByteArray GetDigit(TRekKorttiBase& Kortti, int32_t Kentta) { return Kortti.Get(Kentta); }

void AddFraction(TRekKorttiBase& Kortti, int32_t Kentta, TMurtoLuku Value) { Kortti.Add(Kentta, MurtoToRaw(Value)); }

TMurtoLuku GetFraction(TRekKorttiBase& Kortti, int32_t Kentta) { return RawToMurto(Kortti.Get(Kentta)); }

void AddPvmList(TRekKorttiBase& Kortti, int32_t Kentta, const TPvmArray& Value) {
  Kortti.Add(Kentta, PvmArrayToRaw(Value));
}

TPvmArray GetPvmList(TRekKorttiBase& Kortti, int32_t Kentta) { return RawToPvmArray(Kortti.Get(Kentta)); }

void AddIntArray(TRekKorttiBase& Kortti, int32_t Kentta, const TIntegerArray& Value) {
  Kortti.Add(Kentta, IntArrayToRaw(Value));
}

TIntegerArray GetIntArray(TRekKorttiBase& Kortti, int32_t Kentta) { return RawToIntArray(Kortti.Get(Kentta)); }

float GetSingle(TRekKorttiBase& Kortti, int32_t Kentta) {
  const QByteArray b = Kortti.Get(Kentta);
  // The length is tested before decoding, so a missing field or one of another size reads as 0.
  return b.size() == 4 ? RawToSingle(b) : 0.0f;
}

// ---------------------------------------------------------------------------
// Object references and lists

void AddOlio(TRekKorttiBase& Kortti, int32_t Kentta, const TVakriBaseClass* Olio, bool Int32) {
  // With Int32 a null reference is stored as four zero bytes; in compact form it leaves no field.
  // GetOlio reads both as no object.
  const int32_t idx = static_cast<int32_t>(OlioIdx(Olio));
  if (Int32)
    AddInt32(Kortti, Kentta, idx);
  else
    AddCompact(Kortti, Kentta, idx);
}

TVakriBaseClass* GetOlio(TRekKorttiBase& Kortti, int32_t Kentta, const TVakriKoulu* Koulu, int32_t Tyyppi) {
  // The compact decoder also accepts the four-byte form, so one reader serves both ways AddOlio
  // writes.
  const int32_t idx = GetCompact(Kortti, Kentta);
  // Negative values are stopped here because the cast below would turn them into large unsigned
  // indices.
  if (idx <= 0 || !Koulu) return nullptr;
  TVakriBaseClass* o = Koulu->FindOlio(static_cast<uint32_t>(idx), 0);
  return (o && VakriTyyppiKelpaa(o->Tyyppi(), Tyyppi)) ? o : nullptr;
}

QByteArray OlioListaBuf(const TSafeTList* Lista) {
  const int n = Lista ? Lista->Count() : 0;
  // Checked before anything is encoded: 32768 entries would read back as a count of -32768, which
  // the reader takes for an empty list.
  if (n > vakrikortti::OlioListaMaxLkm)
    throw EVakriKorttiVirhe(QStringLiteral("An object list of %1 entries cannot be stored: at most %2 fit")
                                .arg(n)
                                .arg(vakrikortti::OlioListaMaxLkm));
  QByteArray b;
  b.reserve(2 + n * 4);
  b += SmallIntToRaw(n);
  for (int i = 0; i < n; ++i) {
    const auto* o = static_cast<const TVakriBaseClass*>(Lista->Items(i));
    // An empty entry keeps its place, so the count still matches the entries that follow. Two null
    // pointers give a count of 2 and two zero lengths, six bytes in all.
    const QByteArray idx = (o && o->Idx() != 0) ? IntToVarRaw(static_cast<int32_t>(o->Idx())) : QByteArray();
    b += SmallIntToRaw(static_cast<int32_t>(idx.size()));
    b += idx;
  }
  return b;
}

std::vector<int32_t> OlioListaIndeksit(const QByteArray& Buf) {
  std::vector<int32_t> tulos;
  // Also guards the read of the two count bytes below; a value of just those two bytes holds no
  // entries.
  if (Buf.size() <= 2) return tulos;
  const auto* p = reinterpret_cast<const uchar*>(Buf.constData());
  const qsizetype koko = Buf.size();
  const int lkm = static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
  // Every entry takes at least its two length bytes: a count beyond the data
  // never makes the list larger than the bytes can hold.
  if (lkm <= 0) return tulos;
  // Reserves by the smaller of the claimed count and what the bytes could hold: a count of 1000 in
  // a 10-byte value reserves (10 - 2) / 2 + 1 = 5 places.
  tulos.reserve(static_cast<size_t>(std::min<qsizetype>(lkm, (koko - 2) / 2 + 1)));
  qsizetype pos = 2;
  // Data that ends exactly between entries ends the list without a filler, so a count of 3
  // followed by one whole entry returns one index. Only an entry that was begun and cut off adds a
  // 0.
  for (int i = 0; i < lkm && pos < koko; ++i) {
    if (pos + 2 > koko) {
      tulos.push_back(0);
      break;
    }
    // The entry length is unsigned, unlike the count, so pos can never move backwards.
    const qsizetype pit = static_cast<uint16_t>(p[pos] | (p[pos + 1] << 8));
    pos += 2;
    if (pos + pit > koko) {
      // Cut short by the end of the value.
      tulos.push_back(0);
      break;
    }
    tulos.push_back(VarRawToInt(Buf.mid(pos, pit)));
    pos += pit;
  }
  return tulos;
}

void OlioListaFromBuf(const QByteArray& Buf, TSafeTList* Lista, const TVakriKoulu* Koulu,
                      std::initializer_list<int32_t> Tyypit, bool SalliToistot) {
  if (!Lista) return;
  // Cleared before the school is checked, so without a school the caller gets an empty list and
  // not the old contents.
  Lista->Clear();
  if (!Koulu) return;
  // Repeats are recognised by object pointer; the first occurrence keeps its place in the order.
  std::unordered_set<const void*> mukana;
  for (const int32_t idx : OlioListaIndeksit(Buf)) {
    if (idx <= 0) continue;
    TVakriBaseClass* o = Koulu->FindOlio(static_cast<uint32_t>(idx), 0);
    if (!o) continue;
    // An empty set of expected codes accepts every type; otherwise one match is enough.
    bool kelpaa = Tyypit.size() == 0;
    for (const int32_t t : Tyypit)
      if (VakriTyyppiKelpaa(o->Tyyppi(), t)) kelpaa = true;
    if (!kelpaa) continue;
    if (!SalliToistot && !mukana.insert(o).second) continue;
    Lista->Add(VakriItem(o));
  }
}

void AddOlioLista(TRekKorttiBase& Kortti, int32_t Kentta, const TSafeTList* Lista) {
  Kortti.Add(Kentta, OlioListaBuf(Lista));
}

void GetOlioLista(TRekKorttiBase& Kortti, int32_t Kentta, TSafeTList* Lista, const TVakriKoulu* Koulu,
                  std::initializer_list<int32_t> Tyypit, bool SalliToistot) {
  OlioListaFromBuf(Kortti.Get(Kentta), Lista, Koulu, Tyypit, SalliToistot);
}

// ---------------------------------------------------------------------------
// Common fields

void KirjoitaYhteisetKentat(TRekKorttiBase& Kortti, const TVakriBaseClass* Olio) {
  // The type is checked first, so a refused object leaves the card untouched.
  TarkistaVakriKorttiTyyppi(Olio->Tyyppi());
  Kortti.Setkortti(static_cast<int32_t>(Olio->Idx()));
  AddCompact(Kortti, vakrikortti::KenttaTyyppi, Olio->Tyyppi());
  AddCompact(Kortti, vakrikortti::KenttaPiilotaHoplossa, Olio->GetPiilotaHoplossaMode());
  AddFlag(Kortti, vakrikortti::KenttaLukittu, Olio->Lukittu());
}

uint8_t KortinTyyppi(TRekKorttiBase& Kortti) {
  const int32_t t = GetCompact(Kortti, vakrikortti::KenttaTyyppi);
  // Without the upper limit 257 would be narrowed to 1 and pass for a real type code.
  return (t > 0 && t <= 255) ? static_cast<uint8_t>(t) : 0;
}

void LueYhteisetKentat(TRekKorttiBase& Kortti, TVakriBaseClass* Olio) {
  // The mode is stored in one byte: a larger value is a damaged card.
  const int32_t piilota = GetCompact(Kortti, vakrikortti::KenttaPiilotaHoplossa);
  // Raised before either setter runs, so a damaged card does not leave the object half updated.
  if (piilota < 0 || piilota > 255) throw ERangeError(QStringLiteral("Range check error"));
  Olio->SetPiilotaHoplossaMode(static_cast<uint8_t>(piilota));
  Olio->SetLukittu(GetFlag(Kortti, vakrikortti::KenttaLukittu));
}

// ---------------------------------------------------------------------------
// Database stream

void TVakriKantaStreamWriter::Add(const TRekKorttiBase& Kortti) { AddData(Kortti.Data()); }

void TVakriKantaStreamWriter::AddData(const QByteArray& KortinData) {
  // Has to stay ahead of the read below, which takes the card number from bytes 14 to 17.
  if (KortinData.size() < TRekKorttiBase::HeaderSize)
    throw EVakriKorttiVirhe(QStringLiteral("A card shorter than its header cannot be streamed"));
  const int32_t nro = VakriKorttiLue32(KortinData, 14);
  // The first card is judged by type alone, and its number becomes the lower limit for the next
  // one.
  if (FCount == 0) {
    TRekKorttiBase k;
    k.SetData(KortinData);
    if (KortinTyyppi(k) != vakrityyppi::Koulu)
      throw EVakriKorttiVirhe(QStringLiteral("The school card must come first in the database stream"));
  } else if (nro <= FEdellinen) {
    throw EVakriKorttiVirhe(
        QStringLiteral("Card %1 after card %2: the database stream is in ascending card order").arg(nro).arg(FEdellinen));
  }
  // State changes only after every check has passed, so a refused card leaves the stream as it was
  // and the writer usable.
  FEdellinen = nro;
  FData += VakriKorttiPituusJaData(KortinData);
  ++FCount;
}

bool TVakriKantaStreamReader::Next(QByteArray& KortinData) {
  // Cleared first so that the end of the stream or an exception never leaves the previous record
  // in the caller's buffer.
  KortinData.clear();
  const qsizetype jaljella = FStream.size() - FPos;
  if (jaljella <= 0) return false;
  if (jaljella < 4) throw EVakriKorttiVirhe(QStringLiteral("Database stream cut inside a record length"));
  const int32_t pit = VakriKorttiLue32(FStream, FPos);
  // Compared with the bytes left after the prefix: with 10 bytes remaining, a length of 6 is the
  // largest accepted. Zero is valid and gives an empty record with a true result.
  if (pit < 0 || pit > jaljella - 4)
    throw EVakriKorttiVirhe(QStringLiteral("Database stream record of %1 bytes runs past the end").arg(pit));
  KortinData = FStream.mid(FPos + 4, pit);
  // The position moves only past a complete record, so calling again after an exception meets the
  // same bad record.
  FPos += 4 + pit;
  return true;
}

// ---------------------------------------------------------------------------
// Change feed

QByteArray MuutosKorttiRecord(const QByteArray& KortinData, bool Major) {
  QByteArray r;
  r.reserve(KortinData.size() + 1);
  // The marker counts towards the record length: a 100-byte card gets the length 101 and takes 105
  // bytes in the feed.
  r += Major ? vakrikortti::MerkkiMajor : vakrikortti::MerkkiMinor;
  r += KortinData;
  return VakriKorttiPituusJaData(r);
}

QByteArray MuutosPoistoRecord(uint32_t Idx) {
  QByteArray r(1, vakrikortti::MerkkiPoisto);
  // LueMuutokset knows a deletion by its length, so marker and index together must stay within
  // PoistoMaxPituus, which leaves four bytes for the index.
  r += IntToVarRaw(static_cast<int32_t>(Idx));
  return VakriKorttiPituusJaData(r);
}

std::vector<TVakriMuutosRecord> LueMuutokset(const QByteArray& Feed) {
  std::vector<TVakriMuutosRecord> tulos;
  TVakriKantaStreamReader lukija(Feed);
  QByteArray r;
  while (lukija.Next(r)) {
    TVakriMuutosRecord m;
    // An empty record has no marker byte to read; it comes out as a deletion of index 0 with
    // marker 0.
    m.Merkki = r.isEmpty() ? 0 : r.at(0);
    // Told apart by length alone; the marker is not consulted.
    if (r.size() <= vakrikortti::PoistoMaxPituus) {
      m.Poisto = true;
      m.Idx = r.isEmpty() ? 0 : VarRawToInt(r.mid(1));
    } else {
      m.KortinData = r.mid(1);
    }
    tulos.push_back(std::move(m));
  }
  return tulos;
}

bool MuutoksetVainPienia(const QByteArray& Feed) {
  // The whole feed is decoded before the first marker is looked at, so a cut record raises even
  // when an earlier one would already give false. Deletions carry their own marker and therefore
  // also give false.
  for (const TVakriMuutosRecord& m : LueMuutokset(Feed))
    if (m.Merkki != vakrikortti::MerkkiMinor) return false;
  return true;
}
