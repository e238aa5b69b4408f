/*
 * Checks how the exporter turns model objects into stored cards and into change records. Most
 * tests build VakriExpKanta, where HandleChanges numbers the new objects and stores their cards;
 * the test then alters an object, saves it with SaveVakriOlio and reads the card back from
 * KorttiList by the object's index. The tests that look at ExportBuffer turn export mode on first.
 * Numbering follows the order of creation after the school's own index 1, and several expected
 * values rest on that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "record/kortti.h"
#include "support/TestSupport.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriKantaExport.h"
#include "vakri/server/VakriKortti.h"

using testsupport::Hex;

namespace {

// The exporter with its work card in reach.
struct VakriExpVienti : TCliKantaExport {
  TCustomRekKortti* Tyo() { return FRekKortti; }
};

// A new database: a school attached to an in-memory exporter.
struct VakriExpKanta {
  VakriExpVienti V;
  TVakriKoulu* K = new TVakriKoulu();
  // The school is attached and its events are connected before HandleChanges, so the exporter is
  // in place when the school is first handled. The school takes index 1, and the first object a
  // test adds becomes 2.
  VakriExpKanta() {
    V.SetNewKanta(true);
    V.SetKoulu(K);
    V.SetEvents();
    K->HandleChanges();
  }
};

TEST(VakriKantaExport, UnchangedCardStoresNothingAndChangedCardIsRecorded) {
  VakriExpKanta d;
  d.V.SetExportMode(true);
  TProjekti* p = d.K->CreateProjekti(QStringLiteral("P"), QStringLiteral("p"));
  d.K->HandleChanges();
  ASSERT_EQ(p->Idx(), 2u);
  // Both baselines are taken after HandleChanges, so the record of the creation itself does not
  // count in the comparisons below.
  const uint32_t laskuri = p->ChangeCount();
  const int32_t tavuja = d.V.ExportBuffer()->Count();
  ASSERT_GT(tavuja, 0);
  // The same object again: identical card, nothing stored or recorded.
  p->SetAnnounceChangeStatus(asMinor);
  // A save that stores nothing must also leave the announcement status alone. If it were reset
  // here, the pending asMinor would be lost before the real change below.
  d.V.SaveVakriOlio(d.K, p);
  EXPECT_EQ(p->ChangeCount(), laskuri);
  EXPECT_EQ(p->AnnounceChangeStatus(), asMinor);
  EXPECT_EQ(d.V.ExportBuffer()->Count(), tavuja);
  // A minor change is recorded as "N", then the status is back to default.
  p->SetNimi(QStringLiteral("Q"));
  d.V.SaveVakriOlio(d.K, p);
  EXPECT_EQ(p->ChangeCount(), laskuri + 1);
  EXPECT_EQ(p->AnnounceChangeStatus(), asDefault);
  const QByteArray buf = d.V.ExportBuffer()->Buffer();
  // The buffer still holds the record of the creation, so the record of this save is the last one,
  // not the first.
  std::vector<TVakriMuutosRecord> r = LueMuutokset(buf);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r.back().Merkki, 'N');
  // A skipped announcement stores the card but records nothing.
  p->SetAnnounceChangeStatus(asSkip);
  p->SetNimi(QStringLiteral("R"));
  const int32_t ennen = d.V.ExportBuffer()->Count();
  d.V.SaveVakriOlio(d.K, p);
  EXPECT_EQ(d.V.ExportBuffer()->Count(), ennen);
  EXPECT_EQ(p->AnnounceChangeStatus(), asDefault);
  ASSERT_TRUE(d.V.LueKortti(2));
}

TEST(VakriKantaExport, DeletedObjectsAndRefusedTypes) {
  VakriExpKanta d;
  d.V.SetExportMode(true);
  d.V.ExportBuffer()->Clear();
  TProjekti uusi;
  uusi.SetDeleted(dsPoistettu);
  // An object deleted before it ever got an index has no card to remove, so no deletion record is
  // written.
  d.V.SaveVakriOlio(d.K, &uusi);
  EXPECT_EQ(d.V.ExportBuffer()->Count(), 0);
  TProjekti vanha;
  vanha.SetTyyppi(vakrityyppi::Projekti);
  vanha.SetIdx(7);
  vanha.SetDeleted(dsPoistettu);
  // Fills the store in ascending order up to 7, so that the deletion below has a card to remove.
  // These direct writes add nothing to the export buffer.
  for (int i = 0; i < 7; ++i) d.V.KirjoitaKortti(i + 1);
  d.V.SaveVakriOlio(d.K, &vanha);
  // Length 2 as four bytes, the mark 44 ("D"), then index 7 as one byte.
  EXPECT_EQ(Hex(d.V.ExportBuffer()->Buffer()), QStringLiteral("02 00 00 00 44 07"));
  EXPECT_FALSE(d.V.LueKortti(7));

  TToisenTALaji toisen;
  toisen.SetIdx(8);
  try {
    d.V.SaveVakriOlio(d.K, &toisen);
    FAIL() << "no error";
  } catch (const TVakriSaveVirhe& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Unknown type in class TToisenTALaji 42"));
  }
  // The count reads 1 although the save threw: the exception does not take the counting back.
  EXPECT_EQ(toisen.ChangeCount(), 1u);
}

TEST(VakriKantaExport, FieldsNoLayoutNamesSurviveASave) {
  VakriExpKanta d;
  TPalkki* p = d.K->CreatePalkki(nullptr);
  d.K->HandleChanges();
  const auto idx = static_cast<int32_t>(p->Idx());
  // LueKortti loads the stored card into the exporter's work card, which is where the extra field
  // is added before the card is written back under the same number.
  ASSERT_TRUE(d.V.LueKortti(idx));
  d.V.Tyo()->Add(600, QByteArrayLiteral("tuleva"));
  d.V.KirjoitaKortti(idx);
  p->SetNimi(QStringLiteral("muuttunut"));
  // The save has to start from the stored card and replace the fields it knows. Building the card
  // from nothing would drop field 600.
  d.V.SaveVakriOlio(d.K, p);
  TRekKorttiBase tallennettu;
  tallennettu.SetData(d.V.KorttiList()[p->Idx()]);
  EXPECT_EQ(tallennettu.GetText(11), QStringLiteral("muuttunut"));
  EXPECT_EQ(tallennettu.Get(600), QByteArrayLiteral("tuleva"));
}

TEST(VakriKantaExport, SchoolCardWritesTheDefaultsOfNumbersNotSet) {
  struct Tapaus {
    const char* Nimi;
    bool Asetettu;
    int32_t Opetus, MuuTyo, Minuutit;
    TMurtoLuku Viikot;
  } tapaukset[] = {
      {"nothing stored", false, 1, 1, 45, MakeMurto(38, 1, false)},
      {"all stored", true, 2, 4, 50, MakeMurto(35, 1, false)},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    VakriExpKanta d;
    if (t.Asetettu) {
      d.K->SetTAMoodiOpetus(t.Opetus);
      d.K->SetTAMoodiMuuTyo(t.MuuTyo);
      d.K->SetMinSijoitteluMinsPerVvt(t.Minuutit);
      d.K->SetOpetustyoViikot(t.Viikot);
    }
    // Gives both cases a change, so the save has something to store even where no number was set.
    d.K->SetKuvaus(QStringLiteral("muuttunut"));
    d.V.SaveVakriOlio(d.K, d.K);
    TRekKorttiBase kortti;
    kortti.SetData(d.V.KorttiList()[d.K->Idx()]);
    // With nothing set, the card carries 1, 1, 45 and 38/1 as real fields. Were they left out,
    // GetCompact would read 0 and GetFraction the zero fraction.
    EXPECT_EQ(GetCompact(kortti, 93), t.Opetus);
    EXPECT_EQ(GetCompact(kortti, 94), t.MuuTyo);
    EXPECT_EQ(GetCompact(kortti, 402), t.Minuutit);
    EXPECT_TRUE(MurtoEquals(GetFraction(kortti, 256), t.Viikot));
  }
}

TEST(VakriKantaExport, SchoolCardWritesTheFactorAndHidingDateAsRead) {
  struct Tapaus {
    const char* Nimi;
    // A fraction keeps its numerator in the low 16 bits and its denominator in the high ones, so
    // 3/4 has the magnitude 4 * 65536 + 3 = 262147. Raw 1 is therefore numerator 1 over
    // denominator 0, which is written as 1/1 like the empty and zero values.
    TMurtoLuku Raaka, Kerroin;
  } tapaukset[] = {
      {"not set", MurtoEmpty(), MakeMurto(1, 1, false)},
      {"zero", MurtoZero(), MakeMurto(1, 1, false)},
      {"raw 1", 1, MakeMurto(1, 1, false)},
      {"three quarters", MakeMurto(3, 4, false), MakeMurto(3, 4, false)},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    VakriExpKanta d;
    d.K->SetJaksotusKerroinRaw(t.Raaka);
    // The general hiding date is earlier: the students' date reads as it.
    d.K->SetLukkariHidePvm(46100);
    d.K->SetLukkariHidePvmOpp(46200);
    d.K->SetKuvaus(QStringLiteral("muuttunut"));
    d.V.SaveVakriOlio(d.K, d.K);
    TRekKorttiBase kortti;
    kortti.SetData(d.V.KorttiList()[d.K->Idx()]);
    EXPECT_TRUE(MurtoEquals(GetFraction(kortti, 500), t.Kerroin)) << MurtoToStr(GetFraction(kortti, 500)).toStdString();
    EXPECT_DOUBLE_EQ(kortti.GetDateTime(254), 46100);
  }
}

TEST(VakriKantaExport, GroupCardStoresOnlyTheGroupsOwnCourseType) {
  VakriExpKanta d;
  TKurssiTyyppi* kurssin = d.K->CreateKurssityyppi(QStringLiteral("Kurssin"));
  TKurssi* ku = d.K->CreateKurssi(1, QStringLiteral("K"), QStringLiteral("Kurssi"), QStringLiteral("K"));
  ku->SetKurssiTyyppi(kurssin);
  TRyhma* g = d.K->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("K.1"), QString());
  d.K->HandleChanges();
  // The group has no type of its own yet, so its getter answers with the type of its course. The
  // card must not copy that answer.
  ASSERT_EQ(g->KurssiTyyppi(), kurssin);
  // Saves the group on each call before reading the card, so the second call sees the type set in
  // between. A result of 0 means that no own type is stored.
  auto kentta14 = [&] {
    d.V.SaveVakriOlio(d.K, g);
    TRekKorttiBase kortti;
    kortti.SetData(d.V.KorttiList()[g->Idx()]);
    return GetCompact(kortti, 14);
  };
  EXPECT_EQ(kentta14(), 0);
  TKurssiTyyppi* oma = d.K->CreateKurssityyppi(QStringLiteral("Oma"));
  // The new type needs its index before the group refers to it. With index 0 the reference would
  // look the same as no type at all.
  d.K->HandleChanges();
  g->SetKurssiTyyppi(oma);
  EXPECT_EQ(kentta14(), static_cast<int32_t>(oma->Idx()));
}

TEST(VakriKantaExport, InMemoryStoreNumbersAndStreams) {
  TCliKantaExport v;
  v.SetNewKanta(true);
  EXPECT_EQ(v.KorttiLkm(), 0);
  EXPECT_TRUE(v.ExportKanta(nullptr).isEmpty());
  EXPECT_FALSE(v.LueKortti(3));

  VakriExpKanta d;
  d.K->CreateProjekti(QStringLiteral("a"), QString());
  d.K->CreateProjekti(QStringLiteral("b"), QString());
  TProjekti* c = d.K->CreateProjekti(QStringLiteral("c"), QString());
  d.K->HandleChanges();
  EXPECT_EQ(c->Idx(), 4u);
  // Cards 1, 2 and 4 in the store: three records in that order.
  d.V.PoistaKortti(3);
  QByteArray s = d.V.ExportKanta(d.K);
  TVakriKantaStreamReader lukija(s);
  QByteArray rec;
  std::vector<int32_t> nrot;
  while (lukija.Next(rec)) {
    TRekKorttiBase k;
    k.SetData(rec);
    nrot.push_back(k.kortti());
  }
  EXPECT_EQ(nrot, (std::vector<int32_t>{1, 2, 4}));
  // A freed index below the highest is reused.
  TProjekti* e = d.K->CreateProjekti(QStringLiteral("e"), QString());
  std::unique_ptr<TVakriBaseClass> vapaa(d.K->FindOlio(3, 0));
  // Takes the object off the school's lists without deleting it; the unique_ptr does that.
  d.K->PoistaListoilta(vapaa.get());
  // Project "e" was created while 3 was still in use, but it gets its index here, after 3 was
  // freed.
  d.K->HandleChanges();
  EXPECT_EQ(e->Idx(), 3u);
  EXPECT_THROW(d.V.TallennaUusiKortti(), Exception);
}

TEST(VakriKantaExport, StoredCardCarriesItsNumberInTheHeader) {
  VakriExpKanta d;
  TCliKantaExport v;
  v.SetNewKanta(true);
  // Card 5 of a fresh store: "-", four empty entries and the card.
  v.SetKoulu(nullptr);
  TProjekti p;
  p.SetTyyppi(vakrityyppi::Projekti);
  p.SetIdx(5);
  p.SetNimi(QStringLiteral("viisi"));
  v.SaveVakriOlio(d.K, &p);
  // Slot 0 holds a placeholder, so card n sits at position n and the list is one longer than
  // KorttiLkm: 6 entries for 5 numbers.
  ASSERT_EQ(v.KorttiList().size(), 6u);
  EXPECT_EQ(v.KorttiList()[0], QByteArrayLiteral("-"));
  for (int i = 1; i < 5; ++i) EXPECT_TRUE(v.KorttiList()[static_cast<size_t>(i)].isEmpty());
  EXPECT_EQ(v.KorttiLkm(), 5);
  // Offset 14 counted from zero is byte 15 of the 18-byte header when counted from one.
  EXPECT_EQ(v.KorttiList()[5].mid(14, 4), IntToRaw(5));
  // Stream records and change records both begin with a four-byte length, so LueMuutokset can
  // count the stream's records. The four empty entries add none.
  EXPECT_EQ(LueMuutokset(v.ExportKanta(d.K)).size(), 1u);
}

// A new object takes the smallest index after the first run of consecutive
// indices from 1 that the school's objects hold.
TEST(VakriKantaExport, ANewObjectTakesTheLowestFreeIndex) {
  struct Tapaus {
    const char* Nimi;
    std::vector<uint32_t> Indeksit;
    uint32_t Odotettu;
  };
  std::vector<uint32_t> pitka(1000);
  std::iota(pitka.begin(), pitka.end(), 1u);
  const std::vector<Tapaus> tapaukset = {
      {"no objects", {}, 1},           {"one run", {1, 2, 3}, 4},      {"gap at the start", {2, 3}, 1},
      {"gap inside", {1, 2, 4, 5}, 3}, {"several gaps", {1, 3, 6}, 2}, {"long run", pitka, 1001},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TVakriKoulu k;
    for (uint32_t i : t.Indeksit) {
      auto* o = new TProjekti();
      o->SetIdx(i);
      o->SetKoulu(&k);
      k.AddOlio(o);
    }
    TCliKantaExport v;
    TProjekti uusi;
    // The index comes from the objects the school holds; this exporter has no cards. For {1, 2, 4,
    // 5} the run from 1 ends at 2, so the answer is 3 and not 6.
    v.NumeroiVakriOlio(&k, &uusi);
    EXPECT_EQ(uusi.Idx(), t.Odotettu);
  }
}

}  // namespace
