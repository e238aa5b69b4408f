/*
 * Exercises changing a group's lesson-rotation position and placing its bars on that position's
 * lessons, against scripted server replies and scripted dialog answers. The fixture builds one
 * group with one bar, and one position with a single lesson. Replies and answers are queued before
 * the call that consumes them, and the recorded requests are read afterwards: KIEV carries a
 * position change, SIJ+ a placement. The switches that silence dialogs live outside the fixture,
 * so they are put back on around each test.
 */
#include "vakri/trays/VakriKiertoTuntiPositio.h"

#include <gtest/gtest.h>

#include "Utils/SafeStringList.h"
#include "session/MessageListService.h"
#include "support/Restore.h"
#include "vakri/model/VakriJaksoValinta.h"
#include "support/ViestiListaKaappaus.h"
#include "vakri/trays/TarjotinPalvelinTesti.h"

// The pointers to the school's objects are only borrowed here: they are made through K() and
// Oma(), and the fixture never deletes them. FLista is the one object it owns.
class VakriKiertoTuntiPositioTest : public TarjotinPalvelinTesti {
 protected:
  void SetUp() override {
    TarjotinPalvelinTesti::SetUp();
    FLista = std::make_unique<TViestiListaKaappaus>();
    G = Oma().Ryhma(QStringLiteral("G"), {Opp(0)});
    P = Oma().Palkki(G, {});
    TSijGridTunti* gt = K()->CreateSijGridTunti(QStringLiteral("1"));
    // Times are minutes from midnight: 480 is 08:00, and 75 minutes more gives 555, which is
    // 09:15. The overlap test expects exactly these times in its question.
    gt->SetAlkaa(480);
    gt->SetKesto(75);
    Kaavio = K()->CreateKiertoTuntiKaavio(QStringLiteral("Kierto"));
    Positio = K()->CreateKiertoTuntiPositio(QStringLiteral("A"));
    Tunti = K()->CreateKiertoTuntiPositioTunti();
    Tunti->SetPaiva(2);
    Tunti->SetTunti(gt);
    // The lesson is worth one whole unit. The duration test relies on this when it gives its bars
    // only a half each.
    gt->SetVvt(MurtoOne());
    Tunti->SetPositio(Positio);
    // The link is made in both directions: the lesson knows its position, and the position lists
    // the lesson.
    Positio->Tunnit()->Add(VakriItem(Tunti));
    AlustaAsetukset();
    PalautaKytkimet();
    K()->HandleChanges();
    // Requests caused by building the data are dropped last, so that the counts and indexes in the
    // tests start from zero.
    FServer.ClearRequests();
  }
  void TearDown() override {
    FLista.reset();
    AlustaAsetukset();
    PalautaKytkimet();
    TarjotinPalvelinTesti::TearDown();
  }
  // Each login to a school shows the exam weeks again.
  testsupport::TRestoreBy<bool> FKoeviikot{NaytaKoeviikot, SetNaytaKoeviikot};
  // The three accessors return references, so assigning to the call changes the switch itself. A
  // box ticked in one test would otherwise silence the dialog in the next.
  static void PalautaKytkimet() {
    NaytaPositionVaihtoVaroitus() = true;
    NaytaKestoHuomautus() = true;
    KysyKiertoTuntiPaallekkaisyydet() = true;
  }
  // Builds the expected KIEV payload: the group indexes, the position's index and the user's
  // identifier. A position of 0 means that the position is removed, which is what a null position
  // sends.
  QByteArray Kiev(const QByteArray& Ryhmat, uint32_t Positio) {
    return L16(Ryhmat) + U32(Positio) + PackText16(KayttajanTunniste());
  }

  std::unique_ptr<TViestiListaKaappaus> FLista;
  TRyhma* G = nullptr;
  TPalkki* P = nullptr;
  TKiertoTuntiKaavio* Kaavio = nullptr;
  TKiertoTuntiPositio* Positio = nullptr;
  TKiertoTuntiPositioTunti* Tunti = nullptr;
};

TEST_F(VakriKiertoTuntiPositioTest, AnOkReplyWithoutArraysAppliesAndShowsNoList) {
  FKomennot.Vastaa("KIEV", R"({"status":"ok"})");
  EXPECT_TRUE(VaihdaKiertoTuntiPositio(K(), G, nullptr));  // removing asks nothing
  const auto kiev = Pyynnot("KIEV");
  ASSERT_EQ(kiev.size(), 1u);
  EXPECT_EQ(kiev[0].Payload, Kiev(U32(G->Idx()), 0));
  EXPECT_EQ(FLista->Listoja, 0);
  // Arrays of another kind are ignored too.
  FKomennot.Vastaa("KIEV", R"({"status":"ok","overlaps":5,"problems":"x"})");
  EXPECT_TRUE(VaihdaKiertoTuntiPositio(K(), G, Positio));
  // Requests pile up within a test, so index 1 is the second change; the first one stays at index
  // 0.
  EXPECT_EQ(Pyynnot("KIEV")[1].Payload, Kiev(U32(G->Idx()), Positio->Idx()));
  EXPECT_EQ(FLista->Listoja, 0);
  EXPECT_TRUE(Pyynnot("SIJ+").empty());
}

TEST_F(VakriKiertoTuntiPositioTest, ProblemsAreListedWithTheirReasonsAndUnknownOnesSkipped) {
  // Three problems: two for G, in different periods, and one for group 99999, which does not
  // exist. The x delimiter on one raw string is needed because its text holds a parenthesis
  // followed by a quote, which would end a plain raw string early.
  const QByteArray vastaus = QByteArray(R"({"status":"ok","problems":[)") + R"({"groupId":)" +
                             QByteArray::number(G->Idx()) + R"(,"periodId":)" +
                             QByteArray::number(Oma().Syksy->Idx()) + R"(,"message":"error2"},)" + R"({"groupId":)" +
                             QByteArray::number(G->Idx()) + R"(,"periodId":)" + QByteArray::number(Oma().Kevat->Idx()) +
                             R"x(,"message":"Muu syy (error1)"},)x" + R"({"groupId":99999,"periodId":1,"message":"x"}]})";
  FKomennot.Vastaa("KIEV", vastaus);
  EXPECT_TRUE(VaihdaKiertoTuntiPositio(K(), G, nullptr));
  ASSERT_EQ(FLista->Listoja, 1);
  EXPECT_EQ(FLista->Otsikko, QStringLiteral("Huomioitavaa kiertotuntikaavion position vaihdossa"));
  ASSERT_EQ(FLista->Rivit.size(), 4);  // info, headers, two rows
  EXPECT_EQ(FLista->Rivit[1], QStringLiteral("Ryhmä\tJakso\tSyy"));
  EXPECT_EQ(FLista->Rivit[2], G->Caption() + QStringLiteral("\t1\tRyhmän tunneille on tehty oppituntikohtaisia "
                                                           "muutoksia jaksolla"));
  // Only the code inside the message is replaced: "Muu syy (error1)" keeps its own words and
  // parentheses around the explanation.
  EXPECT_EQ(FLista->Rivit[3], G->Caption() + QStringLiteral("\t2\tMuu syy (Ryhmää on sijoitettu jaksolla eri "
                                                           "oppitunneille kuin ryhmän kiertotuntikaavion position "
                                                           "tunnit)"));
}

TEST_F(VakriKiertoTuntiPositioTest, AFailedChangeIsToldAndNothingApplied) {
  // Kerrottu is the text the dialog must show. In all three cases it is the reply unchanged,
  // whether or not the reply is valid JSON.
  struct Tapaus {
    const char* Nimi;
    QByteArray Vastaus;
    QString Kerrottu;
  } tapaukset[] = {
      {"status not ok", R"({"status":"error"})", QStringLiteral(R"({"status":"error"})")},
      {"free text", "Positiota ei löydy", QStringLiteral("Positiota ei löydy")},
      {"a JSON array", "[1,2]", QStringLiteral("[1,2]")},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FKomennot.Vastaa("KIEV", t.Vastaus);
    TTarjotinKysymys k;
    TarjotinVastaa(FScript, QStringLiteral("Tallennus epäonnistui"), TTarjotinNappi::Ok, -1, &k);
    EXPECT_FALSE(VaihdaKiertoTuntiPositio(K(), G, nullptr));
    EXPECT_EQ(k.Viesti, t.Kerrottu);
  }
  EXPECT_EQ(FLista->Listoja, 0);
  // A bar is turned down before any request is made, so the count below stays at three, one for
  // each table row.
  EXPECT_FALSE(VaihdaKiertoTuntiPositio(K(), P, nullptr));  // not a group: nothing sent
  EXPECT_EQ(Pyynnot("KIEV").size(), 3u);
}

TEST_F(VakriKiertoTuntiPositioTest, OverlapsArePlacedOnTheirLessonWithOneRetry) {
  // The obstacle holds the same student, Opp(0), on the same day and at the same time as the
  // lesson, so placing P there collides.
  Oma().Sijoita(Oma().Palkki(Oma().Ryhma(QStringLiteral("Este"), {Opp(0)}), {}), 2, 480, 75);
  FServer.ClearRequests();
  // The second overlap names a bar and a lesson that do not exist. It must be passed over without
  // a request, so both SIJ+ requests counted below belong to P.
  const QByteArray vastaus = QByteArray(R"({"status":"ok","overlaps":[{"blockId":)") + QByteArray::number(P->Idx()) +
                             R"(,"lessonId":)" + QByteArray::number(Tunti->Idx()) +
                             R"(},{"blockId":77777,"lessonId":1}]})";
  FKomennot.Vastaa("KIEV", vastaus);
  FKomennot.Vastaa("SIJ+", "error1");
  // The refused placement asks about the overlap once; Yes sends it again allowing overlaps.
  TTarjotinKysymys k;
  TarjotinVastaa(FScript, QStringLiteral("Sallitaanko sijoitus?"), TTarjotinNappi::Kylla, -1, &k);
  EXPECT_TRUE(VaihdaKiertoTuntiPositio(K(), G, nullptr));
  const auto sij = Pyynnot("SIJ+");
  ASSERT_EQ(sij.size(), 2u);
  EXPECT_TRUE(sij[0].Payload.startsWith(U32(P->Idx()) + U32(Oma().Syksy->Idx())));
  EXPECT_NE(sij[0].Payload, sij[1].Payload);  // the second allows overlaps
  // Day 2 is shown as Ti, and 480 plus 75 minutes as 08:00 - 09:15.
  EXPECT_TRUE(k.Viesti.contains(QStringLiteral("Aika: Ti 08:00 - 09:15")));
}

TEST_F(VakriKiertoTuntiPositioTest, ReasonCodesAreReplacedFromTheHighest) {
  EXPECT_EQ(KiertoTuntiSyy(QStringLiteral("error3")),
            QStringLiteral("Ryhmää ei ole jaksotettu jaksolle tarpeeksi, jotta sen sijoittaa kiertotuntikaavion "
                           "position tunneille"));
  // Text that holds no known code comes back as it was.
  EXPECT_EQ(KiertoTuntiSyy(QStringLiteral("jotain muuta")), QStringLiteral("jotain muuta"));
}

TEST_F(VakriKiertoTuntiPositioTest, ThePlacedGroupsWarningStopsOnlyWhenTheBoxIsTickedUntilTheNextLogin) {
  P->SetPaiva(2);  // the group has a placed bar
  // No: nothing is sent, the warning stays on.
  TTarjotinKysymys k;
  // The number after the button is the box to tick: -1 ticks none, 0 ticks the first.
  TarjotinVastaa(FScript, QStringLiteral("Varmistus"), TTarjotinNappi::Ei, -1, &k);
  EXPECT_FALSE(VaihdaKiertoTuntiPositio(K(), G, Positio));
  // Done proves that the dialog really came up. Without it, a call that returned false for another
  // reason would pass as well.
  ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_TRUE(k.Viesti.startsWith(QStringLiteral("Seuraavia ryhmiä on jo sijoitettu työjärjestykseen.")));
  EXPECT_TRUE(k.Viesti.contains(QStringLiteral("(A)")));
  EXPECT_TRUE(k.Viesti.endsWith(QStringLiteral("Haluatko varmasti vaihtaa kiertotuntikaavion position ryhmälle?")));
  EXPECT_EQ(k.Laatikoita, 1);
  EXPECT_TRUE(Pyynnot("KIEV").empty());
  EXPECT_TRUE(NaytaPositionVaihtoVaroitus());
  // Yes with the box: sent, and not asked again until the next login to a
  // school.
  FKomennot.Vastaa("KIEV", R"({"status":"ok"})");
  TarjotinVastaa(FScript, QStringLiteral("Varmistus"), TTarjotinNappi::Kylla, 0);
  EXPECT_TRUE(VaihdaKiertoTuntiPositio(K(), G, Positio));
  ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_FALSE(NaytaPositionVaihtoVaroitus());
  FKomennot.Vastaa("KIEV", R"({"status":"ok"})");
  // No answer is scripted for this call, since the ticked box has turned the warning off. The
  // second KIEV shows that the change still goes out.
  EXPECT_TRUE(VaihdaKiertoTuntiPositio(K(), G, Positio));
  EXPECT_EQ(Pyynnot("KIEV").size(), 2u);
  // Stands in for the next login: it turns the warning on again, so the following call asks, and
  // the No keeps the request count at two.
  AlustaAsetukset();
  TarjotinVastaa(FScript, QStringLiteral("Varmistus"), TTarjotinNappi::Ei, -1);
  EXPECT_FALSE(VaihdaKiertoTuntiPositio(K(), G, Positio));
  ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(Pyynnot("KIEV").size(), 2u);
}

TEST_F(VakriKiertoTuntiPositioTest, AGroupWithAPositionIsPlacedOnItsLessonsAfterAllocation) {
  G->SetKiertoTuntiPositio(Positio);
  EXPECT_FALSE(SijoitaKiertoTuntiPositioon(K(), G, Oma().Kevat));  // allocated to another period
  EXPECT_TRUE(SijoitaKiertoTuntiPositioon(K(), G, Oma().Syksy));
  const auto sij = Pyynnot("SIJ+");
  // One request for the two calls: the one with the wrong period sent nothing.
  ASSERT_EQ(sij.size(), 1u);
  EXPECT_TRUE(sij[0].Payload.startsWith(U32(P->Idx()) + U32(Oma().Syksy->Idx())));
  // Without a position nothing qualifies.
  G->SetKiertoTuntiPositio(nullptr);
  // The bar is given here instead of the group. The position is looked for on its group, where it
  // has just been cleared.
  EXPECT_FALSE(SijoitaKiertoTuntiPositioon(K(), P, Oma().Syksy));
  EXPECT_EQ(Pyynnot("SIJ+").size(), 1u);
}

TEST_F(VakriKiertoTuntiPositioTest, TooLittleDurationIsToldOncePerCallUntilSilenced) {
  G->SetKiertoTuntiPositio(Positio);
  P->SetVvt(MakeMurto(1, 2, true));
  // A second bar that is also too short makes "once per call" testable: two bars fall short, yet
  // only one dialog is answered.
  TPalkki* toinen = Oma().Palkki(G, {});
  toinen->SetVvt(MakeMurto(1, 2, true));
  K()->HandleChanges();
  TTarjotinKysymys k;
  TarjotinVastaa(FScript, QStringLiteral("Huomautus"), TTarjotinNappi::Ok, 0, &k);  // the box ticked
  EXPECT_FALSE(SijoitaKiertoTuntiPositioon(K(), G, Oma().Syksy));
  EXPECT_TRUE(k.Viesti.startsWith(QStringLiteral("Palkissa (")));
  EXPECT_FALSE(NaytaKestoHuomautus());
  EXPECT_FALSE(SijoitaKiertoTuntiPositioon(K(), G, Oma().Syksy));  // silenced: no dialog
  // Silenced until the next login to a school: then told again.
  AlustaAsetukset();
  EXPECT_TRUE(NaytaKestoHuomautus());
  // Here the box is left unticked, so the dialog is told but the switch stays on, as checked
  // below.
  TarjotinVastaa(FScript, QStringLiteral("Huomautus"), TTarjotinNappi::Ok, -1);
  EXPECT_FALSE(SijoitaKiertoTuntiPositioon(K(), G, Oma().Syksy));
  ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_TRUE(NaytaKestoHuomautus());
  EXPECT_TRUE(Pyynnot("SIJ+").empty());
}

TEST_F(VakriKiertoTuntiPositioTest, NoCollisionsAllocateWithoutAQuestion) {
  G->SetKiertoTuntiPositio(Positio);
  EXPECT_TRUE(TarkistaKiertoTuntiJaksotus(K(), P, Oma().Syksy));
  // With the question switched off the result must be the same, because there is no collision to
  // ask about in either case.
  KysyKiertoTuntiPaallekkaisyydet() = false;
  EXPECT_TRUE(TarkistaKiertoTuntiJaksotus(K(), P, Oma().Syksy));
}
