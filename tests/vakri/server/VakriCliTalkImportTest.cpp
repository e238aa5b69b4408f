/*
 * Drives the client-side importer with a small school built in memory, first as a whole database
 * stream and then as feeds of change and deletion records. The fixture loads the school under id 5
 * and counts the importer's notifications, and the tests send feeds to that id and look objects up
 * by index. A feed is expected to apply as a whole or not at all, which is checked by comparing
 * serialized snapshots of the school from before and after. The last test repeats this with
 * randomly damaged input.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "Utils/SafeStringList.h"
#include "record/kortti.h"
#include "session/CaptureLogger.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriCliTalkImport.h"
#include "vakri/server/VakriKantaExport.h"
#include "vakri/server/VakriKantaImport.h"
#include "vakri/server/VakriKortti.h"
#include "vakri/server/VakriVientiKoulu.h"
#include "support/LogLevelScope.h"

namespace {

// Starts a card with its object index and, in field 2, its type code; type 0 leaves that field
// out. Callers add further fields before wrapping the data in a change record.
std::unique_ptr<TRekKorttiBase> VakriFeedKortti(int32_t Nro, int32_t Tyyppi) {
  auto k = std::make_unique<TRekKorttiBase>();
  k->Clear();
  k->Setkortti(Nro);
  if (Tyyppi) AddCompact(*k, 2, Tyyppi);
  return k;
}

// Every object of a school as cards, in index order: what the school holds.
QByteArray VakriFeedKuva(TVakriKoulu* K) {
  QByteArray s;
  for (int i = 0; i < K->Oliot()->Count(); ++i) {
    TVakriBaseClass* o = VakriOlio(K->Oliot()->Items(i));
    // A card may give an object a type code no layout knows.
    if (!IsVakriKorttiTyyppi(o->Tyyppi())) continue;
    TRekKorttiBase k;
    k.Clear();
    KirjoitaYhteisetKentat(k, o);
    KirjoitaVakriOlionKentat(k, o);
    // Each card gets a length prefix, so two snapshots cannot match by bytes moving from one card
    // to the next.
    s += PackLen32(k.Data());
  }
  return s;
}

// A school database made here (school 1, group 2, period system 3, period
// 4, course 5, student 6, bar 7), loaded as school id 5.
QByteArray VakriFeedTietokanta() {
  // The creation order fixes the indexes that the tests write as plain numbers, so a new object
  // belongs after the bar, or the numbers in the tests must follow.
  TCliKantaExport v;
  TVakriKoulu* k = UusiVietavaKoulu(v);
  TRyhma* g = k->CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("G"), QString());
  k->HandleChanges();
  TJaksoJarj* jj = k->CreateJaksoJarj(QStringLiteral("JJ"));
  k->HandleChanges();
  k->CreateJakso(jj, QStringLiteral("J1"), 46000, 46010);
  k->HandleChanges();
  k->CreateKurssi(0, QStringLiteral("K"), QStringLiteral("Kurssi"), QStringLiteral("K"));
  k->HandleChanges();
  auto* o = k->CreateResurssi(vakrityyppi::Oppilas, 0, QStringLiteral("o"), QStringLiteral("O"), QString(),
                              QString(), QString(), QString(), QString());
  k->HandleChanges();
  g->AddOppResurssi(o);
  k->CreatePalkki(g);
  k->HandleChanges();
  return v.ExportKanta(k);
}

// Imp holds a pointer to Kanta, so Kanta has to be declared first. The callback set in the
// constructor captures this, so an instance must not be copied or moved.
struct VakriFeed {
  TVakriKanta Kanta;
  TVakriClientTalkImport Imp{&Kanta};
  TVakriKoulu* K = nullptr;
  int Ilmoitukset = 0;

  VakriFeed() {
    TVakriImportKouluProps p;
    p.KouluId = 5;
    p.FileName = QStringLiteral("koulu");
    p.FileData = VakriFeedTietokanta();
    K = Imp.ImportKoulu(p);
    Kanta.AddKoulu(K);
    // Attached only after the school is loaded, so Ilmoitukset counts feeds and not the initial
    // import.
    Imp.OnChangeCountInc = [this](uint32_t) { ++Ilmoitukset; };
  }
};

TEST(VakriCliTalkImport, SchoolStreamMustStartWithASchoolAndBeWhole) {
  const QByteArray s = VakriFeedTietokanta();
  TVakriClientTalkImport imp(nullptr);
  TVakriImportKouluProps p;
  p.FileData = s;
  std::unique_ptr<TVakriKoulu> k(imp.ImportKoulu(p));
  EXPECT_EQ(k->Oliot()->Count(), 7);
  EXPECT_EQ(k->ChangeCount(), 0u);
  // Without the school card: refused, nothing kept.
  TVakriKantaStreamReader lukija(s);
  QByteArray eka;
  ASSERT_TRUE(lukija.Next(eka));
  // Skips the first record, which is its four-byte length and then its content, so the stream
  // begins with the group's card.
  p.FileData = s.mid(4 + eka.size());
  EXPECT_THROW(imp.ImportKoulu(p), TVakriImportError);
  // Cut short: refused before anything is made.
  p.FileData = s.left(s.size() - 3);
  // The two refusals differ in type: a well-formed stream without its school gives an import
  // error, a truncated one a card error.
  EXPECT_THROW(imp.ImportKoulu(p), EVakriKorttiVirhe);
}

TEST(VakriCliTalkImport, FeedOfASchoolNotLoadedOnlyCounts) {
  VakriFeed f;
  // Index 2 also exists in the loaded school 5. It must survive, because the feed names school 99;
  // the feed is still accepted and the global count moves to 1.
  EXPECT_TRUE(f.Imp.ImportMuutoksia(99, MuutosPoistoRecord(2)));
  EXPECT_EQ(f.Imp.GlobalChangeCount(), 1u);
  EXPECT_EQ(f.Ilmoitukset, 0);
  EXPECT_NE(f.K->FindOlio(2, 0), nullptr);
}

TEST(VakriCliTalkImport, NewCardsReferForwardAndCountersFollowTheFeed) {
  VakriFeed f;
  auto bar = VakriFeedKortti(10, vakrityyppi::Palkki);
  // Field 53 of a bar holds the index of its group. Group 11 comes later in the same feed, so the
  // link can only be completed once that card has been read.
  AddCompact(*bar, 53, 11);
  auto grp = VakriFeedKortti(11, vakrityyppi::Ryhma);
  grp->AddText(10, QStringLiteral("Uusi"));
  auto jakso = VakriFeedKortti(4, vakrityyppi::Jakso);
  jakso->AddText(11, QStringLiteral("J1b"));
  AddCompact(*jakso, 30, 3);
  const QByteArray feed = MuutosKorttiRecord(bar->Data(), true) + MuutosKorttiRecord(grp->Data(), false) +
                          MuutosKorttiRecord(jakso->Data(), true) + MuutosPoistoRecord(9);
  // Four records make one feed, so the global count rises by one and not by four. Deleting the
  // unknown index 9 is noted as an import error but does not fail the feed.
  ASSERT_TRUE(f.Imp.ImportMuutoksia(5, feed));
  auto* p = dynamic_cast<TPalkki*>(f.K->FindOlio(10, 0));
  ASSERT_TRUE(p);
  ASSERT_TRUE(p->Ryhma());
  EXPECT_EQ(p->Ryhma()->Idx(), 11u);
  EXPECT_EQ(p->Ryhma()->Palkit()->Count(), 1);
  EXPECT_EQ(f.Imp.GlobalChangeCount(), 1u);
  EXPECT_EQ(p->ChangeCount(), 1u);
  EXPECT_EQ(p->Ryhma()->ChangeCount(), 1u);
  // Period system 3 has no card in this feed; its count moves because period 4, which refers to
  // it, was changed.
  EXPECT_EQ(f.K->FindOlio(3, 0)->ChangeCount(), 1u);
  EXPECT_EQ(f.K->ChangeCount(), 1u);
  EXPECT_TRUE(f.K->Update());
  EXPECT_EQ(f.Ilmoitukset, 1);
  ASSERT_EQ(f.Imp.ImportErrors()->Count(), 1);
  EXPECT_EQ(f.Imp.ImportErrors()->Strings(0), QStringLiteral("Object not found (delete): 9 [Koulu]"));

  // An empty feed still counts, marks and tells.
  f.K->SetUpdate(false);
  // The update flag was cleared just before, so finding it set again shows that the empty feed did
  // it.
  ASSERT_TRUE(f.Imp.ImportMuutoksia(5, QByteArray()));
  EXPECT_EQ(f.K->ChangeCount(), 2u);
  EXPECT_TRUE(f.K->Update());
  EXPECT_EQ(f.Ilmoitukset, 2);

  // A deletion record removes the object.
  ASSERT_TRUE(f.Imp.ImportMuutoksia(5, MuutosPoistoRecord(10)));
  EXPECT_EQ(f.K->FindOlio(10, 0), nullptr);
  // Group 11 was never in the deletion record, yet it must lose bar 10 from its list.
  EXPECT_EQ(dynamic_cast<TRyhma*>(f.K->FindOlio(11, 0))->Palkit()->Count(), 0);
}

// Each case places one unreadable card after three good ones and before a deletion. The good cards
// cover a changed group, a new bar and a changed bar, so undoing them needs restored fields, a
// removed object and a cut link.
TEST(VakriCliTalkImport, AFeedThatFailsLeavesTheSchoolAsItWas) {
  struct Tapaus {
    const char* Nimi;
    std::function<QByteArray()> Huono;
  };
  const std::vector<Tapaus> tapaukset = {
      {"missing object", [] { return MuutosKorttiRecord(VakriFeedKortti(30, 45)->Data(), true); }},
      {"start out of range",
       [] {
         auto k = VakriFeedKortti(7, vakrityyppi::Palkki);
         AddCompact(*k, 77, 70000);
         return MuutosKorttiRecord(k->Data(), true);
       }},
      {"wrong class", [] { return MuutosKorttiRecord(VakriFeedKortti(2, vakrityyppi::Palkki)->Data(), true); }},
      {"cut record", [] { return QByteArray::fromHex("20000000595959"); }},
  };
  for (const Tapaus& t : tapaukset) {
    VakriFeed f;
    const QByteArray ennen = VakriFeedKuva(f.K);
    // A good change of the group, a new bar in it and a change of the
    // existing bar, then the card that cannot be read.
    auto grp = VakriFeedKortti(2, vakrityyppi::Ryhma);
    grp->AddText(10, QStringLiteral("Muutettu"));
    auto uusi = VakriFeedKortti(20, vakrityyppi::Palkki);
    AddCompact(*uusi, 53, 2);
    auto vanha = VakriFeedKortti(7, vakrityyppi::Palkki);
    vanha->AddText(11, QStringLiteral("siirretty"));
    const QByteArray feed = MuutosKorttiRecord(grp->Data(), true) + MuutosKorttiRecord(uusi->Data(), true) +
                            MuutosKorttiRecord(vanha->Data(), true) + t.Huono() + MuutosPoistoRecord(6);
    EXPECT_FALSE(f.Imp.ImportMuutoksia(5, feed)) << t.Nimi;
    EXPECT_EQ(VakriFeedKuva(f.K), ennen) << t.Nimi;
    EXPECT_EQ(f.K->FindOlio(20, 0), nullptr) << t.Nimi;
    EXPECT_NE(f.K->FindOlio(6, 0), nullptr) << t.Nimi;
    // The new bar 20 was to join group 2 beside bar 7; a count of 2 would mean that its link
    // outlived the refusal.
    EXPECT_EQ(dynamic_cast<TRyhma*>(f.K->FindOlio(2, 0))->Palkit()->Count(), 1) << t.Nimi;
    EXPECT_EQ(f.Ilmoitukset, 0) << t.Nimi;
    // The lock was let go: the next feed is applied.
    EXPECT_TRUE(f.Imp.ImportMuutoksia(5, MuutosKorttiRecord(grp->Data(), true))) << t.Nimi;
    EXPECT_EQ(dynamic_cast<TRyhma*>(f.K->FindOlio(2, 0))->Lyhenne(), QStringLiteral("Muutettu")) << t.Nimi;
  }
}

// A refused feed is logged once, and the identity code it carried is not.
TEST(VakriCliTalkImport, AFailedFeedIsLoggedOnceWithoutIdentityCodes) {
  // The logger is added before the school is loaded and at the verbose level, so the search below
  // also covers the lines of lesser importance.
  auto logger = std::make_shared<sessiontest::TCaptureLogger>();
  testsupport::TLogLevelScope taso(llVerbose);
  TLog::AddLogger(logger);
  VakriFeed f;
  auto opp = VakriFeedKortti(6, vakrityyppi::Oppilas);
  AddAnsiText(*opp, 5, QStringLiteral("131052-308T"));
  // The student's card is valid and carries the code; the second card names the missing object 40
  // and makes the feed fail after the first has been read.
  const QByteArray feed = MuutosKorttiRecord(opp->Data(), true) +
                          MuutosKorttiRecord(VakriFeedKortti(40, 45)->Data(), true);
  EXPECT_FALSE(f.Imp.ImportMuutoksia(5, feed));
  TLog::ClearLoggers();
  int virheita = 0;
  for (const QString& l : logger->Lines()) {
    EXPECT_FALSE(l.contains(QStringLiteral("131052"))) << l.toStdString();
    if (l.contains(QStringLiteral("TVakriClientTalkImport.ImportMuutoksia"))) ++virheita;
  }
  EXPECT_EQ(virheita, 1) << logger->Lines().join(QStringLiteral("\n")).toStdString();
  // The code must also be gone from the model, since the refused feed is undone.
  EXPECT_TRUE(dynamic_cast<TResurssi*>(f.K->FindOlio(6, 0))->Hetu().isEmpty());
}

// Random and cut streams and feeds: the reader raises or reads, never
// crashes, and a feed it refuses leaves the school as it was.
TEST(VakriCliTalkImport, FuzzedStreamsAndFeedsNeverCrashOrHalfApply) {
  const QByteArray s = VakriFeedTietokanta();
  std::mt19937 rng(20261214);
  // Takes its bytes by value, so the source stays whole for the next round. One draw in four cuts
  // the data to a shorter length, possibly zero; the others overwrite one to six random bytes.
  auto sotke = [&rng](QByteArray b) {
    std::uniform_int_distribution<int> tapa(0, 3);
    switch (tapa(rng)) {
      case 0:
        if (!b.isEmpty()) b.truncate(std::uniform_int_distribution<int>(0, static_cast<int>(b.size()) - 1)(rng));
        break;
      default: {
        const int n = std::uniform_int_distribution<int>(1, 6)(rng);
        for (int i = 0; i < n && !b.isEmpty(); ++i)
          b[std::uniform_int_distribution<int>(0, static_cast<int>(b.size()) - 1)(rng)] =
              static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
      }
    }
    return b;
  };
  TVakriClientTalkImport imp(nullptr);
  for (int i = 0; i < 400; ++i) {
    TVakriImportKouluProps p;
    p.FileData = sotke(s);
    // Both outcomes are accepted: an exception derived from std::exception, or a school, which the
    // unique_ptr then frees.
    try {
      std::unique_ptr<TVakriKoulu> k(imp.ImportKoulu(p));
    } catch (const std::exception&) {
    }
  }
  // Feeds made of the school's own cards, damaged.
  std::vector<QByteArray> kortit;
  TVakriKantaStreamReader lukija(s);
  QByteArray rec;
  while (lukija.Next(rec)) kortit.push_back(rec);
  for (int i = 0; i < 300; ++i) {
    // A fresh school each round: a feed that was applied may have given an
    // object a type code no reference accepts any more.
    VakriFeed f;
    QByteArray feed;
    const int n = std::uniform_int_distribution<int>(1, 4)(rng);
    for (int j = 0; j < n; ++j) {
      // The draw starts at 1 because card 0 is the school's own.
      const QByteArray& kortti =
          kortit[static_cast<size_t>(std::uniform_int_distribution<int>(1, static_cast<int>(kortit.size()) - 1)(rng))];
      // The damage is done before the card is wrapped, so the record around it stays intact and
      // the fault lies within the card.
      feed += MuutosKorttiRecord(sotke(kortti), true);
    }
    const QByteArray ennen = VakriFeedKuva(f.K);
    // Damage may still leave a readable card, so only a refused feed is held to the snapshot.
    if (!f.Imp.ImportMuutoksia(5, feed)) {
      EXPECT_EQ(VakriFeedKuva(f.K), ennen) << "round " << i;
    }
  }
}

}  // namespace
