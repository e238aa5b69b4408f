// The grade-book page against the fake registry server: what opening a
// book asks, what a save carries, the two storage modes, copying and the
// course change, and the students' fetch.
#include <gtest/gtest.h>

#include "controls/enhctrls.h"
#include "record/multi.h"
#include "registry/gradescreens/PkPohjaTestSupport.h"
#include "session/ConnectionVariables.h"
#include "support/FakeRegistrySave.h"
#include "support/ViestiListaKaappaus.h"

using namespace pkpohjatest;

namespace {

class PkPohjaTest : public PkPohjaFixture {
 protected:
  static void Tila(TGradebookSuorKantaMode Mode) {
    UpdateServerFacts([Mode](TServerFacts& f) { f.SrvArviointikirjaMode = Mode; });
  }
  // The requests of a command, by command name and register.
  int Lkm(const QByteArray& Komento, const QString& Kanta = QString()) const {
    int n = 0;
    for (const TFakeRequest& q : FServer.Requests()) {
      if (q.Command != Komento) continue;
      if (Kanta.isEmpty() || fakeserver::DecodeText(q.Payload).contains(Kanta, Qt::CaseInsensitive)) ++n;
    }
    return n;
  }
};

// ---------------------------------------------------------------------------
// Opening

TEST_F(PkPohjaTest, OpeningReadsTheCardFetchesTheStudentsOnceAndTheirRecordsInOneBatch) {
  Store().Put(QStringLiteral("suortopit"), 1, {{2, IntToVarRaw(1)}});
  Avaa(1);
  FServer.ClearRequests();
  Valitse(2);
  TPkPohja* p = Pohja();
  ASSERT_EQ(p->OppLkm(), 30);
  EXPECT_EQ(Lkm("CARD", QStringLiteral("PkSuor")), 1);
  ASSERT_EQ(Lkm("GETS"), 1);
  for (const TFakeRequest& q : FServer.Requests()) {
    if (q.Command != "GETS") continue;
    fakeserver::TFakeReader r{q.Payload};
    EXPECT_EQ(fakeserver::DecodeText(r.Len32()), QStringLiteral("OppHenk"));
    // Name and sex, then the demo school's info columns (surname, first
    // names).
    EXPECT_EQ(fakeserver::DecodeText(r.Len16()), QStringLiteral("K2&K3&N6&\"@^@\"&K2&\"@^@\"&K3"));
  }
  // The link registers hold cards: each student's own record of the course
  // comes in one exchange.
  int batch = 0;
  for (const TFakeRequest& q : FServer.Requests())
    if (q.Command == "GET " && q.Fields.size() == 30) ++batch;
  EXPECT_EQ(batch, 1);
  // Sorted by name; gender from field 6.
  for (int r = 2; r <= p->OppLkm(); ++r) EXPECT_LE(p->OppTieto(r - 1)->Nimi, p->OppTieto(r)->Nimi);
  EXPECT_EQ(p->OppTieto(Rivi(5))->Sukupuoli(), 2) << "Heikkinen Anna";
  EXPECT_EQ(p->OppTieto(Rivi(6))->Sukupuoli(), 1) << "Koskinen Leo";
  EXPECT_EQ(G()->Cells(Sarake(560), Rivi(5)), QStringLiteral("9"));
  EXPECT_FALSE(p->IsChanged());
}

// Rows of the students' fetch: a row of no text, or shorter than its
// place, is a missing student; the others keep their own grades.
TEST_F(PkPohjaTest, AStudentRowWithoutTextIsMissingAndNoGradeMovesToAnother) {
  FServer.SetHandler("GETS", [](const TFakeRequest&, TFakeRegistryServer&) {
    // Places 1..4 of the query: student 2 answers with no text, student 4
    // not at all, student 3 with a short row.
    std::map<int32_t, QByteArray> kentat = {{1, fakeserver::Int32Le(1) + "Aalto Aino 2"},
                                            {2, fakeserver::Int32Le(2)},
                                            {3, QByteArray("\x03\x00", 2)},
                                            {4, fakeserver::Int32Le(4) + "Virtanen Ville 1"}};
    return TFakeReply::Of(fakeserver::BuildRecordCard(0, kentat));
  });
  TPkPohja* p = Avaa(1);
  ASSERT_EQ(p->OppLkm(), 2);
  EXPECT_EQ(p->OppTieto(1)->KorttiNumero, 1);
  EXPECT_EQ(p->OppTieto(2)->KorttiNumero, 4);
  EXPECT_EQ(p->OppTieto(3), nullptr);
  EXPECT_EQ(G()->Cells(Sarake(560), 1), QStringLiteral("8"));
  EXPECT_EQ(G()->Cells(Sarake(560), 2), QStringLiteral("9")) << "Ville keeps his own grade";
  EXPECT_EQ(p->OppTieto(2)->Nimi, QStringLiteral("Virtanen Ville"));
}

// The school's info columns (settings 590 and 591) come with the students'
// fetch: each value after the separator "@^@", shown in its own column.
TEST_F(PkPohjaTest, TheSchoolsInfoColumnsComeWithTheStudentsFetch) {
  auto rivit = [](std::initializer_list<const char*> Rivit) {
    QByteArray m = fakeserver::Int16Le(static_cast<int>(Rivit.size()));
    for (const char* r : Rivit) m += fakeserver::Len16(r);
    return m;
  };
  Store().PutField(QStringLiteral("KoulunTiedot"), 1, 590, rivit({"K8", "K11"}));
  Store().PutField(QStringLiteral("KoulunTiedot"), 1, 591, rivit({"Kotikunta", ""}));
  for (int32_t n = 5; n <= 34; ++n) {
    Store().PutField(QStringLiteral("OppHenk"), n, 8, n == 6 ? "Vantaa" : "Espoo");
    Store().PutField(QStringLiteral("OppHenk"), n, 11, QByteArray::number(1000 + n));
  }
  TPkPohja* p = Avaa(1);
  FServer.ClearRequests();
  Valitse(2);
  QString lauseke;
  for (const TFakeRequest& q : FServer.Requests())
    if (q.Command == "GETS") {
      fakeserver::TFakeReader r{q.Payload};
      r.Len32();
      lauseke = fakeserver::DecodeText(r.Len16());
    }
  EXPECT_EQ(lauseke, QStringLiteral("K2&K3&N6&\"@^@\"&K8&\"@^@\"&K11"));
  ASSERT_EQ(p->FixedSarakkeet().size(), 3u);
  EXPECT_EQ(p->FixedSarakkeet()[1]->Caption(), QStringLiteral("Kotikunta"));
  EXPECT_EQ(p->FixedSarakkeet()[1]->Sarake(), -1);
  EXPECT_TRUE(p->FixedSarakkeet()[1]->ReadOnly());
  const int r6 = Rivi(6);
  ASSERT_GT(r6, 0);
  EXPECT_EQ(p->OppTieto(r6)->Nimi, Store().Field(QStringLiteral("OppHenk"), 6, 2) + " " +
                                       Store().Field(QStringLiteral("OppHenk"), 6, 3));
  EXPECT_EQ(p->OppTieto(r6)->GetInfo(1), QStringLiteral("Vantaa"));
  EXPECT_EQ(G()->Cells(1, r6), QStringLiteral("Vantaa"));
  EXPECT_EQ(G()->Cells(2, r6), QStringLiteral("1006"));
  EXPECT_EQ(G()->Cells(Sarake(560), r6), QStringLiteral("10")) << "the grades stay on their students";
}

// ---------------------------------------------------------------------------
// Saving

TEST_F(PkPohjaTest, ASaveCarriesOnlyTheStudentsWhoseBytesChanged) {
  TPkPohja* p = Avaa(2);
  const int arv = Sarake(560);
  const int poissa = Sarake(561);
  const int a = Rivi(10);
  const int b = Rivi(20);
  const int c = Rivi(30);
  const QByteArray vanhaA = Store().Field(QStringLiteral("PkSuor"), 2, 10);
  const QByteArray vanhaB = Store().Field(QStringLiteral("PkSuor"), 2, 20);
  // Three cells of two students; a third student typed and typed back.
  Nappain(arv, a, QChar('6'));
  Kirjoita(poissa, a, QStringLiteral("3"));
  Nappain(arv, b, QChar('9'));
  Kirjoita(poissa, c, QStringLiteral("5"));
  Kirjoita(poissa, c, QString());
  ASSERT_TRUE(p->IsChanged());
  const auto tallennetut = Rekisterista(Tallenna(), QStringLiteral("PkSuor"));
  ASSERT_EQ(tallennetut.size(), 2u);
  std::map<int32_t, TFakeTallennettu> kentittain;
  for (const auto& t : tallennetut) kentittain[t.Kentta] = t;
  ASSERT_EQ(kentittain.count(10), 1u);
  ASSERT_EQ(kentittain.count(20), 1u);
  EXPECT_EQ(kentittain[10].Kortti, 2);
  EXPECT_EQ(kentittain[10].Vanha, vanhaA);
  EXPECT_EQ(kentittain[20].Vanha, vanhaB);
  // Grade 6 and three absences; grade 9 alone (the grade clears the choice
  // year), written as the fake writes records.
  EXPECT_EQ(kentittain[20].Tieto, fakedemoopsi::Suoritus(0, Arvosana(9), 0, 0, 0, 0, 0));
  EXPECT_EQ(Store().Field(QStringLiteral("PkSuor"), 2, 20), kentittain[20].Tieto);
  EXPECT_EQ(Store().Field(QStringLiteral("PkSuor"), 2, 30), PkPala(Arvosana(4 + 30 % 7))) << "typed back";
  EXPECT_FALSE(p->IsChanged());
}

TEST_F(PkPohjaTest, AConcurrentChangeOfTheSameStudentIsRefusedAndTheEditsStay) {
  TPkPohja* p = Avaa(1);
  Nappain(Sarake(560), Rivi(2), QChar('5'));
  // Somebody else graded student 2 meanwhile.
  Store().PutField(QStringLiteral("PkSuor"), 1, 2, PkPala(Arvosana(10)));
  TViestiListaKaappaus viestit;
  Tallenna();
  EXPECT_EQ(viestit.Listoja, 1);
  EXPECT_TRUE(p->IsChanged()) << "the edit is kept for another try";
  EXPECT_EQ(Store().Field(QStringLiteral("PkSuor"), 1, 2), PkPala(Arvosana(10)));
  EXPECT_EQ(p->OppTieto(Rivi(2))->Suoritus()->GetArvosana(), Arvosana(5));
}

}  // namespace
