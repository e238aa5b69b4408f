/*
 * Checks the byte forms of card fields, object lists, database streams and change records against
 * hand-built hex, in both directions where a reader exists. VakriKorttiKoulu gives objects the
 * indices a test asks for, so the expected bytes can be written out. Cards made with
 * KirjoitaYhteisetKentat go into TVakriKantaStreamWriter, which puts a length before each, or into
 * MuutosKorttiRecord, which adds a mark as well. The last test passes cut and random bytes to the
 * decoders and lets through nothing but their declared error types.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "Utils/SafeStringList.h"
#include "record/kortti.h"
#include "support/TestSupport.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriKortti.h"

using testsupport::FromHex;
using testsupport::Hex;

namespace {

// A school whose new objects get the index the test asks for.
struct VakriKorttiKoulu {
  TVakriKoulu* K = new TVakriKoulu();
  uint32_t Seuraava = 1;

  VakriKorttiKoulu() {
    K->SetIdx(1);
    // Numbers each new object from Seuraava. The lambda holds this, so the helper must stay where
    // it was built and not be copied.
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
    K->HandleChanges();
  }
  ~VakriKorttiKoulu() { delete K; }

  // Gives the waiting object the index Idx by running HandleChanges. It must be the single object
  // without an index at that time: a second one would get Idx + 1, and the order between them is
  // up to the school.
  template <typename T>
  T* Numeroi(T* Olio, uint32_t Idx) {
    Seuraava = Idx;
    K->HandleChanges();
    return Olio;
  }
};

QByteArray VakriKorttiTyhjaOtsake(int32_t Nro) {
  QByteArray h(18, '\0');
  // The position counts from 1, so 15 means the last four of the 18 header bytes.
  IntToRawAt(Nro, h, 15);
  return h;
}

}  // namespace

TEST(VakriKortti, CompactAndInt32FieldsHaveTheirByteForms) {
  struct Tapaus {
    int32_t Arvo;
    const char* Compact;
    const char* Int32;
  } tapaukset[] = {
      {0, "", "00 00 00 00"},
      {5, "05", "05 00 00 00"},
      {255, "ff", "ff 00 00 00"},
      {300, "2c 01", "2c 01 00 00"},
      {32767, "ff 7f", "ff 7f 00 00"},
      {40000, "40 9c 00 00", "40 9c 00 00"},
      {-1, "ff ff ff ff", "ff ff ff ff"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Arvo);
    TRekKorttiBase k;
    AddCompact(k, 10, t.Arvo);
    AddInt32(k, 11, t.Arvo);
    // The compact form takes the shortest length that reads back correctly: nothing for 0, one
    // unsigned byte up to 255, two bytes up to 32767 and four for the rest. 40000 would fit in 16
    // bits without a sign, but two bytes end at 32767, so it takes four, as does -1.
    EXPECT_EQ(Hex(k.Get(10)), QString::fromLatin1(t.Compact));
    // The int32 form is four bytes for every value, so even a 0 leaves a field in the card.
    EXPECT_EQ(Hex(k.Get(11)), QString::fromLatin1(t.Int32));
    EXPECT_EQ(GetCompact(k, 10), t.Arvo);
    EXPECT_EQ(GetInt32(k, 11), t.Arvo);
  }
  // Lengths other than 1, 2 and 4 read as 0.
  TRekKorttiBase k;
  k.Add(12, FromHex("01 02 03"));
  k.Add(13, FromHex("01 02 03 04 05"));
  EXPECT_EQ(GetCompact(k, 12), 0);
  EXPECT_EQ(GetCompact(k, 13), 0);
}

TEST(VakriKortti, FlagDigitFractionDateListAndTextEncodings) {
  TRekKorttiBase k;
  AddFlag(k, 20, true);
  AddFlag(k, 21, false);
  AddDigit(k, 22, false);
  AddFraction(k, 23, MakeMurto(7, 2, true));
  AddPvmList(k, 24, {10, 70000});
  AddIntArray(k, 25, {1, -2});
  AddAnsiText(k, 26, QStringLiteral("Åke"));
  AddDecimalText(k, 27, -45);
  EXPECT_EQ(Hex(k.Get(20)), QStringLiteral("31"));
  // A false flag is stored as no field at all, while AddDigit writes the character "0" for false.
  EXPECT_TRUE(k.Get(21).isEmpty());
  EXPECT_EQ(Hex(k.Get(22)), QStringLiteral("30"));
  // |w| = 2 * 65536 + 7.
  EXPECT_EQ(Hex(k.Get(23)), QStringLiteral("07 00 02 00"));
  // A date that fits in 16 bits takes two bytes, as 10 does. 70000 = 0x11170 does not, so ff ff
  // announces a four-byte value, 70 11 01 00.
  EXPECT_EQ(Hex(k.Get(24)), QStringLiteral("0a 00 ff ff 70 11 01 00"));
  // There is no count in front; the number of values follows from the field's length, 8 / 4 = 2.
  EXPECT_EQ(Hex(k.Get(25)), QStringLiteral("01 00 00 00 fe ff ff ff"));
  // One byte for each character: "Å" is c5 here, where UTF-8 would need two bytes.
  EXPECT_EQ(Hex(k.Get(26)), QStringLiteral("c5 6b 65"));
  EXPECT_EQ(k.Get(27), QByteArrayLiteral("-45"));

  EXPECT_TRUE(GetFlag(k, 20));
  EXPECT_EQ(GetFraction(k, 23), MakeMurto(7, 2, true));
  EXPECT_EQ(GetPvmList(k, 24), (TPvmArray{10, 70000}));
  EXPECT_EQ(GetIntArray(k, 25), (TIntegerArray{1, -2}));
  EXPECT_EQ(GetAnsiText(k, 26), QStringLiteral("Åke"));
  EXPECT_EQ(GetDecimalText(k, 27, 9), -45);
  // Field 28 was never written, so the caller's default 9 comes back.
  EXPECT_EQ(GetDecimalText(k, 28, 9), 9);
  // Absent fraction: the zero fraction; any other length too.
  EXPECT_EQ(GetFraction(k, 29), MurtoZero());
  k.Add(29, FromHex("01 02 03"));
  EXPECT_EQ(GetFraction(k, 29), MurtoZero());

  // A flag is exactly "1"; a boolean is anything present.
  struct {
    const char* Tieto;
    bool Flag;
    bool Boolean;
  } liput[] = {{"1", true, true}, {"0", false, true}, {"11", false, true}};
  for (const auto& l : liput) {
    SCOPED_TRACE(l.Tieto);
    TRekKorttiBase b;
    b.Add(30, QByteArray(l.Tieto));
    EXPECT_EQ(GetFlag(b, 30), l.Flag);
    EXPECT_EQ(b.GetBoolean(30), l.Boolean);
  }
}

TEST(VakriKortti, CommonFieldsWriteTheHandBuiltCard) {
  VakriKorttiKoulu f;
  TKurssiTyyppi* t = f.Numeroi(f.K->CreateKurssityyppi(QStringLiteral("Lukio")), 7);
  t->SetLukittu(true);
  t->SetPiilotaHoplossaMode(2);
  TRekKorttiBase k;
  KirjoitaYhteisetKentat(k, t);
  // Header with the card number at bytes 15..18, then fields 2, 998, 999.
  const QByteArray odotettu = VakriKorttiTyhjaOtsake(7) + FromHex("02 00 01 5a  e6 03 01 02  e7 03 01 31");
  // Each field here is a two-byte number, a length and the data. Field 2 holds 5a, the type code
  // 90; e6 03 is 998 with the mode 2; e7 03 is 999 with the flag "1".
  EXPECT_EQ(Hex(k.Data()), Hex(odotettu));

  TRekKorttiBase luettu;
  luettu.SetData(odotettu);
  EXPECT_EQ(KortinTyyppi(luettu), vakrityyppi::KurssiTyyppi);
  TKurssiTyyppi* toinen = f.K->CreateKurssityyppi(QStringLiteral("B"));
  LueYhteisetKentat(luettu, toinen);
  EXPECT_TRUE(toinen->Lukittu());
  EXPECT_EQ(toinen->PiilotaHoplossaMode(), 2);

  // The mode is one byte: beyond it the card is refused, the object kept.
  luettu.Add(vakrikortti::KenttaPiilotaHoplossa, IntToVarRaw(300));
  EXPECT_THROW(LueYhteisetKentat(luettu, toinen), ERangeError);
  // The range is checked before the object is touched, so the earlier mode 2 is still there.
  EXPECT_EQ(toinen->PiilotaHoplossaMode(), 2);

  // Codes outside the table are refused.
  t->SetTyyppi(vakrityyppi::ToisenTALaji);
  EXPECT_THROW(KirjoitaYhteisetKentat(k, t), EVakriKorttiVirhe);
  t->SetTyyppi(35);
  EXPECT_THROW(KirjoitaYhteisetKentat(k, t), EVakriKorttiVirhe);
  // The real type is put back before the school and its objects are destroyed.
  t->SetTyyppi(vakrityyppi::KurssiTyyppi);
}

TEST(VakriKortti, ObjectListBytesAndReading) {
  VakriKorttiKoulu f;
  TKurssiTyyppi* a = f.Numeroi(f.K->CreateKurssityyppi(QStringLiteral("A")), 5);
  TKurssiTyyppi* b = f.Numeroi(f.K->CreateKurssityyppi(QStringLiteral("B")), 300);
  TProjekti* p = f.Numeroi(f.K->CreateProjekti(QStringLiteral("P"), QStringLiteral("P")), 40000);
  TKurssiTyyppi* uusi = f.K->CreateKurssityyppi(QStringLiteral("C"));  // no index yet
  ASSERT_EQ(uusi->Idx(), 0u);

  TSafeTList lista;
  lista.Add(VakriItem(a));
  lista.Add(nullptr);
  lista.Add(VakriItem(b));
  lista.Add(VakriItem(uusi));
  lista.Add(VakriItem(p));
  // The count 5 covers every slot. Each entry is a two-byte length and a compact index, so A is 01
  // 00 05 and 300 is 02 00 2c 01. The null and the object without an index both become the bare
  // length 00 00, which keeps the places of the others.
  EXPECT_EQ(Hex(OlioListaBuf(&lista)),
            QStringLiteral("05 00 01 00 05 00 00 02 00 2c 01 00 00 04 00 40 9c 00 00"));
  TSafeTList tyhja;
  EXPECT_EQ(Hex(OlioListaBuf(&tyhja)), QStringLiteral("00 00"));

  struct Tapaus {
    const char* Nimi;
    const char* Tieto;
    std::vector<int32_t> Indeksit;  // what the list holds after reading (types 90)
  } tapaukset[] = {
      {"absent", "", {}},
      {"count 0", "00 00", {}},
      {"two bytes of garbage", "ff ff", {}},
      {"negative count", "ff ff 01 00 05", {}},
      {"plain", "02 00 01 00 05 02 00 2c 01", {5, 300}},
      {"repeat skipped", "03 00 01 00 05 01 00 05 02 00 2c 01", {5, 300}},
      {"count beyond data", "09 00 01 00 05", {5}},
      {"entry cut short", "02 00 01 00 05 02 00 2c", {5}},
      {"length cut short", "02 00 01 00 05 02", {5}},
      {"unknown and zero index", "03 00 01 00 63 01 00 00 01 00 05", {5}},
      {"other type skipped", "02 00 04 00 40 9c 00 00 01 00 05", {5}},
      {"three-byte index reads 0", "02 00 03 00 2c 01 00 01 00 05", {5}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TRekKorttiBase k;
    k.Add(50, FromHex(t.Tieto));
    TSafeTList l;
    l.Add(VakriItem(p));  // emptied first
    // A negative count or a field too short for entries gives an empty list. An entry cut short
    // ends the reading but keeps the complete ones before it. An entry that finds no object, such
    // as 99 (0x63) or 0, or one of another type, is skipped and the reading goes on with the next.
    GetOlioLista(k, 50, &l, f.K, {vakrityyppi::KurssiTyyppi}, false);
    std::vector<int32_t> saatu;
    for (int i = 0; i < l.Count(); ++i) saatu.push_back(static_cast<int32_t>(VakriOlio(l.Items(i))->Idx()));
    EXPECT_EQ(saatu, t.Indeksit);
  }

  // Lists that keep repeats keep them; -2 and 0 filters.
  TRekKorttiBase k;
  k.Add(51, FromHex("03 00 01 00 05 01 00 05 04 00 40 9c 00 00"));
  TSafeTList l;
  GetOlioLista(k, 51, &l, f.K, {vakrityyppi::KurssiTyyppi, vakrityyppi::Projekti}, true);
  EXPECT_EQ(l.Count(), 3);
  // The filter KaikkiRyhmat accepts groups and the stored list has none, so the three entries from
  // the previous call are cleared and nothing replaces them.
  GetOlioLista(k, 51, &l, f.K, {vakrityyppi::KaikkiRyhmat}, true);
  EXPECT_EQ(l.Count(), 0);

  // References: compact or int32, none as index 0.
  TRekKorttiBase r;
  AddOlio(r, 60, b, false);
  AddOlio(r, 61, b, true);
  AddOlio(r, 62, nullptr, true);
  AddOlio(r, 63, nullptr, false);
  EXPECT_EQ(Hex(r.Get(60)), QStringLiteral("2c 01"));
  EXPECT_EQ(Hex(r.Get(61)), QStringLiteral("2c 01 00 00"));
  EXPECT_EQ(Hex(r.Get(62)), QStringLiteral("00 00 00 00"));
  EXPECT_TRUE(r.Get(63).isEmpty());
  EXPECT_EQ(GetOlio(r, 60, f.K, vakrityyppi::KurssiTyyppi), b);
  // Type 0 accepts an object of any type.
  EXPECT_EQ(GetOlio(r, 61, f.K, 0), b);
  // Index 300 exists, but as a course type, so asking for a project gives null.
  EXPECT_EQ(GetOlio(r, 61, f.K, vakrityyppi::Projekti), nullptr);
  EXPECT_EQ(GetOlio(r, 62, f.K, 0), nullptr);
  EXPECT_EQ(GetOlio(r, 63, f.K, 0), nullptr);
}

TEST(VakriKortti, ObjectListAboveTheSignedCountIsRefused) {
  TSafeTList l;
  for (int i = 0; i < vakrikortti::OlioListaMaxLkm; ++i) l.Add(nullptr);
  const QByteArray b = OlioListaBuf(&l);
  // Two bytes for the count and a two-byte zero length for each null entry.
  EXPECT_EQ(b.size(), 2 + 2 * vakrikortti::OlioListaMaxLkm);
  EXPECT_EQ(Hex(b.left(2)), QStringLiteral("ff 7f"));
  l.Add(nullptr);
  // One entry more would make the count 32768, which reads back as a negative 16-bit number and so
  // as an empty list. The writer refuses instead of losing the list.
  EXPECT_THROW(OlioListaBuf(&l), EVakriKorttiVirhe);
}

TEST(VakriKortti, DatabaseStreamRecordsAndOrder) {
  VakriKorttiKoulu f;
  TRekKorttiBase koulu;
  KirjoitaYhteisetKentat(koulu, f.K);
  TKurssiTyyppi* t = f.Numeroi(f.K->CreateKurssityyppi(QStringLiteral("A")), 3);
  TRekKorttiBase tyyppi;
  KirjoitaYhteisetKentat(tyyppi, t);

  TVakriKantaStreamWriter w;
  w.Add(koulu);
  w.Add(tyyppi);
  // The length 16 hex is 22: the 18 header bytes and the four bytes of field 2. The type code is
  // 64 hex, 100, for the school and 5a, 90, for the course type.
  const QByteArray odotettu = FromHex("16 00 00 00") + VakriKorttiTyhjaOtsake(1) + FromHex("02 00 01 64") +
                              FromHex("16 00 00 00") + VakriKorttiTyhjaOtsake(3) + FromHex("02 00 01 5a");
  EXPECT_EQ(Hex(w.Data()), Hex(odotettu));

  TVakriKantaStreamReader r(odotettu);
  QByteArray d;
  ASSERT_TRUE(r.Next(d));
  EXPECT_EQ(d, koulu.Data());
  ASSERT_TRUE(r.Next(d));
  EXPECT_EQ(d, tyyppi.Data());
  // Running out of data exactly between two records is the normal end and gives false, unlike the
  // cuts inside a record below.
  EXPECT_FALSE(r.Next(d));

  // The school first, numbers ascending.
  TVakriKantaStreamWriter vaara;
  EXPECT_THROW(vaara.Add(tyyppi), EVakriKorttiVirhe);
  TVakriKantaStreamWriter takaperin;
  takaperin.Add(koulu);
  takaperin.Add(tyyppi);
  // The same card again has number 3 after number 3. Equal numbers are refused too, so a number
  // appears at most once in a stream.
  EXPECT_THROW(takaperin.Add(tyyppi), EVakriKorttiVirhe);

  // A length beyond the data is an error, never a read past the end.
  for (const char* hex : {"16 00 00", "16 00 00 00 00", "ff ff ff ff 00 00"}) {
    SCOPED_TRACE(hex);
    TVakriKantaStreamReader cut(FromHex(hex));
    // The inputs are a length field of three bytes, a length of 22 with one byte after it, and a
    // length that is -1 when read as signed.
    EXPECT_THROW(cut.Next(d), EVakriKorttiVirhe);
  }
}

TEST(VakriKortti, ChangeFeedRecords) {
  VakriKorttiKoulu f;
  TKurssiTyyppi* t = f.Numeroi(f.K->CreateKurssityyppi(QStringLiteral("A")), 3);
  TRekKorttiBase k;
  KirjoitaYhteisetKentat(k, t);

  EXPECT_EQ(Hex(MuutosPoistoRecord(5)), QStringLiteral("02 00 00 00 44 05"));
  // The length counts the mark and the compact index: 1 + 1 = 2 for index 5, and 1 + 4 = 5 for
  // 40000.
  EXPECT_EQ(Hex(MuutosPoistoRecord(40000)), QStringLiteral("05 00 00 00 44 40 9c 00 00"));
  // 17 hex is 23, the mark and the 22 bytes of the card. The mark is 59, "Y", for true and "N" for
  // false.
  EXPECT_EQ(Hex(MuutosKorttiRecord(k.Data(), true)),
            Hex(FromHex("17 00 00 00 59") + VakriKorttiTyhjaOtsake(3) + FromHex("02 00 01 5a")));

  // Records told apart by length alone: a 5-byte "Y" record is a deletion.
  const QByteArray feed = MuutosKorttiRecord(k.Data(), false) + MuutosPoistoRecord(40000) +
                          FromHex("05 00 00 00 59 2c 01 00 00") + FromHex("01 00 00 00 44");
  const std::vector<TVakriMuutosRecord> m = LueMuutokset(feed);
  ASSERT_EQ(m.size(), 4u);
  EXPECT_FALSE(m[0].Poisto);
  EXPECT_EQ(m[0].Merkki, 'N');
  EXPECT_EQ(m[0].KortinData, k.Data());
  EXPECT_TRUE(m[1].Poisto);
  EXPECT_EQ(m[1].Idx, 40000);
  // A deletion has at most the mark and a four-byte index, 5 bytes, while a card has an 18-byte
  // header. This record is thus a deletion of 300 in spite of its "Y".
  EXPECT_TRUE(m[2].Poisto);
  EXPECT_EQ(m[2].Idx, 300);
  EXPECT_TRUE(m[3].Poisto);
  // The record holds the mark "D" alone, and an index of no bytes reads as 0.
  EXPECT_EQ(m[3].Idx, 0);

  EXPECT_TRUE(MuutoksetVainPienia(MuutosKorttiRecord(k.Data(), false)));
  EXPECT_FALSE(MuutoksetVainPienia(feed));
  // With the last byte gone, the whole feed is refused, although the first three records are
  // complete.
  EXPECT_THROW(LueMuutokset(feed.left(feed.size() - 1)), EVakriKorttiVirhe);
}

// Random and cut inputs: the decoders raise their own errors or read what is
// there, never anything beyond it.
TEST(VakriKortti, DecodersSurviveRandomAndCutInput) {
  VakriKorttiKoulu f;
  // The indices run from 7 to 280, so the list has both compact lengths: 36 * 7 = 252 takes one
  // byte and 37 * 7 = 259 takes two.
  for (uint32_t i = 1; i <= 40; ++i) f.Numeroi(f.K->CreateKurssityyppi(QStringLiteral("T%1").arg(i)), i * 7);

  TSafeTList lista;
  // In index order, as the stream needs.
  for (int i = 0; i < f.K->Oliot()->Count(); ++i)
    if (VakriOlio(f.K->Oliot()->Items(i))->Tyyppi() == vakrityyppi::KurssiTyyppi) lista.Add(f.K->Oliot()->Items(i));
  const QByteArray listaBuf = OlioListaBuf(&lista);
  TRekKorttiBase koulu;
  KirjoitaYhteisetKentat(koulu, f.K);
  TVakriKantaStreamWriter w;
  w.Add(koulu);
  QByteArray feed;
  for (int i = 0; i < lista.Count(); ++i) {
    TRekKorttiBase k;
    KirjoitaYhteisetKentat(k, VakriOlio(lista.Items(i)));
    AddOlioLista(k, 40, &lista);
    w.Add(k);
    // The marks alternate between "Y" and "N". The deleted indices 0, 9000, 18000, 27000, 36000
    // and so on give records with no index bytes, then two, then four.
    feed += MuutosKorttiRecord(k.Data(), i % 2 == 0) + MuutosPoistoRecord(static_cast<uint32_t>(i * 9000));
  }

  // Runs each decoder on the same bytes, whatever form they were made in, so a valid stream also
  // serves as bad input for the list, feed and card readers.
  auto kokeile = [&](const QByteArray& b) {
    const std::vector<int32_t> idx = OlioListaIndeksit(b);
    // An entry needs at least its two length bytes after the two-byte count, so the number of
    // indices is bound by the size of the data and not by the count it claims.
    EXPECT_LE(static_cast<qsizetype>(idx.size()), std::max<qsizetype>(0, (b.size() - 2) / 2 + 1));
    TSafeTList l;
    OlioListaFromBuf(b, &l, f.K, {vakrityyppi::KurssiTyyppi}, true);
    // Repeats are kept here, but entries without a matching course type still drop out, so the
    // list may be shorter than the indices.
    EXPECT_LE(l.Count(), static_cast<int>(idx.size()));
    // Catches just the decoder's own error. An exception of another kind escapes and fails the
    // test.
    try {
      TVakriKantaStreamReader r(b);
      QByteArray d;
      while (r.Next(d)) EXPECT_LE(d.size(), b.size());
    } catch (const EVakriKorttiVirhe&) {
    }
    try {
      for (const TVakriMuutosRecord& m : LueMuutokset(b)) EXPECT_LE(m.KortinData.size(), b.size());
    } catch (const EVakriKorttiVirhe&) {
    }
    // Damaged bytes taken as a card may raise either of the two types below; anything else fails
    // the test here too.
    try {
      TRekKorttiBase k;
      k.SetData(b);
      (void)KortinTyyppi(k);
      TSafeTList kl;
      GetOlioLista(k, 40, &kl, f.K, {vakrityyppi::KurssiTyyppi}, false);
    } catch (const ERangeError&) {
    } catch (const EKantaException&) {
    }
  };

  // Tries every prefix, from the empty one to the complete data, so each record is cut at each of
  // its bytes.
  for (const QByteArray& valid : {listaBuf, w.Data(), feed})
    for (qsizetype n = 0; n <= valid.size(); ++n) kokeile(valid.left(n));

  // The fixed seed gives the same inputs on each run, so a failing round can be repeated.
  std::mt19937 rng(20261214);
  for (int round = 0; round < 3000; ++round) {
    QByteArray b(static_cast<qsizetype>(rng() % 64), '\0');
    for (char& c : b) c = static_cast<char>(rng() & 0xFF);
    kokeile(b);
    // Mutations of valid input reach deeper than noise.
    QByteArray m = (round % 2 ? w.Data() : feed).left(static_cast<qsizetype>(rng() % 400));
    // Overwrites up to three bytes in a prefix of at most 399 bytes. The check for an empty prefix
    // also keeps the modulo from dividing by zero.
    for (int j = 0; j < 3 && !m.isEmpty(); ++j) m[static_cast<qsizetype>(rng() % m.size())] = static_cast<char>(rng());
    kokeile(m);
  }
}
