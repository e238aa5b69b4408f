// The grade book's life as the fake server records it: the student-record
// storage mode, adding and removing students, copying a book with and
// without its grades and the course change after a copy.
#include <gtest/gtest.h>

#include "controls/PickCode.h"
#include "controls/ValLista.h"
#include "registry/gradescreens/PkPohjaTestSupport.h"
#include "session/ConnectionVariables.h"
#include "support/FakeRegistrySave.h"
#include "support/ViestiListaKaappaus.h"

using namespace pkpohjatest;

namespace {

class PkElinkaariTest : public PkPohjaFixture {
 protected:
  void TearDown() override {
    PkPohjaFixture::TearDown();
    UpdateServerFacts([this](TServerFacts& f) { f.SrvArviointikirjaMode = FFacts.SrvArviointikirjaMode; });
  }
  static void Tila(TGradebookSuorKantaMode Mode) {
    UpdateServerFacts([Mode](TServerFacts& f) { f.SrvArviointikirjaMode = Mode; });
  }
  static QByteArray Merkki() { return fakedemoopsi::Suoritus(1901, 0, 0, 0, 0, 0, 0); }
};

// In the student-record mode the book's card holds choice markers; the
// grades live on the students' own records of the course.
TEST_F(PkElinkaariTest, InTheStudentRecordModeGradesGoToTheStudentsRecords) {
  Tila(gbOppSuor);
  Store().Put(QStringLiteral("PkSuor"), 1, {{1, Merkki()}, {2, Merkki()}});
  Store().PutField(QStringLiteral("OppSuor"), 1, 3, fakedemoopsi::Suoritus(2026, Arvosana(8), 2026, 5, 2, 0, 0));
  Store().PutField(QStringLiteral("OppSuor"), 2, 3, QByteArray());
  Store().PutField(QStringLiteral("OppSuor"), 4, 3, QByteArray());
  TPkPohja* p = Avaa(1);
  ASSERT_EQ(p->OppLkm(), 2);
  EXPECT_EQ(G()->FixedColor(), static_cast<TColor>(0xBCDEDE));
  EXPECT_EQ(p->OppTieto(Rivi(1))->Suoritus()->GetArvosana(), Arvosana(8)) << "from the student's own record";
  EXPECT_EQ(p->OppTieto(Rivi(2))->Suoritus()->ArvPala(), Merkki()) << "no record: the marker";
  const QByteArray vanha = Store().Field(QStringLiteral("OppSuor"), 1, 3);
  Nappain(Sarake(560), Rivi(1), QChar('9'));
  // Student 3 comes in: graded in their own record, so only the marker.
  Store().PutField(QStringLiteral("OppSuor"), 3, 3, fakedemoopsi::Suoritus(2026, Arvosana(6), 0, 0, 0, 0, 0));
  p->LisaaOppilas(QString(), 3);
  // Student 4 comes in ungraded without a choice year: the marker, and
  // their own record gets this school year.
  p->LisaaOppilas(QString(), 4);
  const auto tallennetut = Tallenna();
  std::map<std::pair<QString, int32_t>, TFakeTallennettu> t;
  for (const auto& x : tallennetut) t[{x.Kanta.toLower(), x.Kortti * 1000 + x.Kentta}] = x;
  ASSERT_EQ(tallennetut.size(), 4u);
  const auto oma1 = t.at({QStringLiteral("oppsuor"), 1 * 1000 + 3});
  EXPECT_EQ(oma1.Vanha, vanha);
  EXPECT_EQ(oma1.Tieto, fakedemoopsi::Suoritus(0, Arvosana(9), 2026, 5, 2, 0, 0));
  EXPECT_EQ(t.at({QStringLiteral("pksuor"), 1 * 1000 + 3}).Tieto, Merkki());
  EXPECT_EQ(t.at({QStringLiteral("pksuor"), 1 * 1000 + 4}).Tieto, Merkki());
  EXPECT_EQ(t.at({QStringLiteral("oppsuor"), 4 * 1000 + 3}).Vanha, QByteArray("IGNORE"));
  EXPECT_EQ(t.count({QStringLiteral("oppsuor"), 3 * 1000 + 3}), 0u) << "a graded record is left alone";
  // Removing student 2 takes the marker off the book and leaves their own
  // record alone.
  Valitse(1);
  p = Pohja();
  const QByteArray oma2 = Store().Field(QStringLiteral("OppSuor"), 2, 3);
  p->PoistaOppilas(Rivi(2));
  const auto poisto = Tallenna();
  ASSERT_EQ(poisto.size(), 1u);
  EXPECT_EQ(poisto[0].Kanta.toLower(), QStringLiteral("pksuor"));
  EXPECT_EQ(poisto[0].Kentta, 2);
  EXPECT_EQ(poisto[0].Vanha, Merkki()) << "the book's own field, which the server holds";
  EXPECT_TRUE(Store().Field(QStringLiteral("PkSuor"), 1, 2).isEmpty());
  EXPECT_EQ(Store().Field(QStringLiteral("OppSuor"), 2, 3), oma2);
}

// Clearing the grid: only the calculated grades, or every student's piece;
// in the student-record mode the calculated ones are cleared on screen only.
TEST_F(PkElinkaariTest, ClearingTheGridRecordsAsTheModeAsks) {
  struct {
    const char* Nimi;
    TGradebookSuorKantaMode Moodi;
    bool VainOletukset;
    size_t Tallennetut;
  } const tapaukset[] = {
      {"book mode, calculated only", gbPkSuor, true, 1},
      {"book mode, all", gbPkSuor, false, 2},
      {"student-record mode, calculated only", gbOppSuor, true, 0},
      {"student-record mode, all", gbOppSuor, false, 2},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Tila(t.Moodi);
    Store().Put(QStringLiteral("PkSuor"), 1,
                t.Moodi == gbPkSuor ? std::map<int32_t, QByteArray>{{1, PkPala(Arvosana(8))}, {2, PkPala(Arvosana(7))}}
                                    : std::map<int32_t, QByteArray>{{1, Merkki()}, {2, Merkki()}});
    Store().PutField(QStringLiteral("OppSuor"), 1, 3, fakedemoopsi::Suoritus(2026, Arvosana(8), 2026, 5, 2, 0, 0));
    Store().PutField(QStringLiteral("OppSuor"), 2, 3, fakedemoopsi::Suoritus(2026, Arvosana(7), 2026, 5, 2, 0, 0));
    TPkPohja* p = Avaa(1);
    ASSERT_EQ(p->OppLkm(), 2);
    p->OppTieto(Rivi(1))->Suoritus()->SetArvLaskettu(true);
    p->SiivoaGridi(t.VainOletukset);
    EXPECT_EQ(G()->Cells(Sarake(560), Rivi(1)), QString());
    EXPECT_EQ(G()->Cells(Sarake(560), Rivi(2)).isEmpty(), !t.VainOletukset);
    EXPECT_EQ(Tallenna().size(), t.Tallennetut);
  }
}

TEST_F(PkElinkaariTest, RemovingStudentsOneAndThreeOfFourRecordsTheirFieldsEmpty) {
  TPkPohja* p = Avaa(1);
  ASSERT_EQ(p->OppLkm(), 4);
  const QByteArray yksi = Store().Field(QStringLiteral("PkSuor"), 1, 1);
  const QByteArray kolme = Store().Field(QStringLiteral("PkSuor"), 1, 3);
  Script.ExpectModal(QStringLiteral("Valitse poistettavat opiskelijat"), [&](TCustomForm& F) {
    auto& d = dynamic_cast<TPickOne&>(F);
    TNumListBox* l = d.ValLista()->ValLista();
    for (int r : {Rivi(1), Rivi(3)}) {
      const int i = l->FindIndex(r - 1);
      l->SetItemIndex(i);
      l->SetSelected(i, true);
    }
    l->Click();
    d.Ok->Click();
    return d.ModalResult();
  });
  p->MenuPoistaOppilaita();
  ASSERT_EQ(p->OppLkm(), 2);
  EXPECT_EQ(G()->Cells(0, 1), p->OppTieto(1)->Nimi);
  EXPECT_EQ(G()->Cells(0, 2), p->OppTieto(2)->Nimi);
  EXPECT_EQ(G()->Cells(0, 3), QString()) << "the rows moved up";
  const auto t = Tallenna();
  ASSERT_EQ(t.size(), 2u);
  std::map<int32_t, TFakeTallennettu> k;
  for (const auto& x : t) k[x.Kentta] = x;
  EXPECT_EQ(k.at(1).Tieto, QByteArray());
  EXPECT_EQ(k.at(1).Vanha, yksi);
  EXPECT_EQ(k.at(3).Vanha, kolme);
  EXPECT_TRUE(Store().Field(QStringLiteral("PkSuor"), 1, 1).isEmpty());
  EXPECT_FALSE(Store().Field(QStringLiteral("PkSuor"), 1, 2).isEmpty());
}

// A copy made by the register window: the old book's students, with their
// grades or cleared, on the new book's card.
TEST_F(PkElinkaariTest, ACopyTakesTheStudentsWithOrWithoutTheirGrades) {
  struct {
    int Vastaus;
    bool Arvosanat;
  } const tapaukset[] = {{IDYES, true}, {IDNO, false}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Arvosanat);
    TPkPohja* p = Avaa(1);
    Script.ExpectMessage(QStringLiteral("Haluatko kopioida myös arvosanat?"), t.Vastaus);
    Ikkuna()->CloneKorttiClick(nullptr);
    ASSERT_EQ(Ohjain()->Index(), -1);
    EXPECT_EQ(p->OppLkm(), 4);
    EXPECT_TRUE(p->Kopiointi());
    const auto tallennetut = Rekisterista(Tallenna(), QStringLiteral("PkSuor"));
    ASSERT_EQ(tallennetut.size(), 4u);
    const int32_t uusi = tallennetut[0].Kortti;
    for (const auto& x : tallennetut) {
      SCOPED_TRACE(x.Kentta);
      EXPECT_TRUE(x.Vanha.isEmpty() || x.Vanha == "IGNORE") << "a new card has nothing to compare";
      const QByteArray vanha = Store().Field(QStringLiteral("PkSuor"), 1, x.Kentta);
      EXPECT_EQ(x.Tieto, t.Arvosanat ? vanha : Merkki());
    }
    (void)uusi;
  }
}

// The first course change after a copy keeps the copied performances; the
// next one asks to refresh them from the students' records.
TEST_F(PkElinkaariTest, TheFirstCourseChangeAfterACopyIsAbsorbed) {
  TPkPohja* p = Avaa(1);
  Script.ExpectMessage(QStringLiteral("Haluatko kopioida myös arvosanat?"), IDYES);
  Ikkuna()->CloneKorttiClick(nullptr);
  ASSERT_TRUE(p->Kopiointi());
  Ohjain()->HenkEdit()->ChangeFieldData(1000, IntToVarRaw(4));
  p->YlaOsaMuuttunut();
  EXPECT_FALSE(p->Kopiointi());
  EXPECT_EQ(p->NykPkKurssi(), 4);
  EXPECT_EQ(p->OppTieto(Rivi(1))->Suoritus()->GetArvosana(), Arvosana(8)) << "kept";
  // The next change asks; Yes takes the students' own records of course 5.
  Store().PutField(QStringLiteral("OppSuor"), 1, 5, fakedemoopsi::Suoritus(2026, Arvosana(5), 0, 0, 0, 0, 0));
  Ohjain()->HenkEdit()->ChangeFieldData(1000, IntToVarRaw(5));
  Script.ExpectMessage(QStringLiteral("Päivitetäänkö suoritustiedot opiskelijarekisteristä?"), IDYES);
  p->YlaOsaMuuttunut();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(p->OppTieto(Rivi(1))->Suoritus()->GetArvosana(), Arvosana(5));
}

// A link card made while editing is forgotten only by a save that went
// through: after a refused save, dropping the changes still deletes it.
TEST_F(PkElinkaariTest, ALinkCardOutlivesARefusedSaveAndGoesWithTheDroppedChanges) {
  Store().Put(QStringLiteral("suornaytot"), 7, {{2, IntToVarRaw(1)}});
  TPkPohja* p = Avaa(1);
  Nappain(Sarake(560), 1, QChar('5'));
  p->LisaaSuorLnk(7, QStringLiteral("suornaytot"));
  FSave->RefuseNextSave({QStringLiteral("Tallennus estetty")});
  TViestiListaKaappaus viestit;
  Tallenna();
  ASSERT_TRUE(p->IsChanged());
  EXPECT_EQ(p->SuorLnkLista().size(), 1u);
  FServer.ClearRequests();
  p->ClearMuutokset();
  EXPECT_TRUE(Store().CardBytes(QStringLiteral("suornaytot"), 7).isEmpty()) << "deleted";
  // The window reads the card again after dropping; a save that goes
  // through keeps the new card.
  Ohjain()->SetIndex(1);
  Store().Put(QStringLiteral("suornaytot"), 8, {{2, IntToVarRaw(1)}});
  Nappain(Sarake(560), 1, QChar('6'));
  p->LisaaSuorLnk(8, QStringLiteral("suornaytot"));
  Tallenna();
  EXPECT_TRUE(p->SuorLnkLista().empty());
  EXPECT_FALSE(Store().CardBytes(QStringLiteral("suornaytot"), 8).isEmpty());
}

TEST_F(PkElinkaariTest, ANewBookReadsNoPerformancesAndDroppedChangesDeleteNoLinkCards) {
  TPkPohja* p = Avaa(1);
  FServer.ClearRequests();
  Ohjain()->SetIndex(-1);
  EXPECT_EQ(p->OppLkm(), 0);
  int pkSuor = 0, asetus = 0;
  for (const TFakeRequest& q : FServer.Requests()) {
    const QString s = fakeserver::DecodeText(q.Payload);
    if (q.Command == "CARD" && s.contains(QStringLiteral("PkSuor"), Qt::CaseInsensitive)) ++pkSuor;
    if (q.Command == "GET " && s.contains(QStringLiteral("kouluntiedot"), Qt::CaseInsensitive)) ++asetus;
  }
  EXPECT_EQ(pkSuor, 0);
  EXPECT_GE(asetus, 1) << "the extended other grades of the school";
  // A link card made meanwhile is deleted only with changes of the book.
  p->LisaaSuorLnk(7, QStringLiteral("suornaytot"));
  FServer.ClearRequests();
  p->ClearMuutokset();
  EXPECT_TRUE(p->SuorLnkLista().empty());
  for (const TFakeRequest& q : FServer.Requests()) EXPECT_NE(q.Command, QByteArray("DELK"));
  // A save covering several cards takes nothing of the page.
  TMuutokset monta;
  monta.SetMultiple(true);
  Valitse(1);
  Nappain(Sarake(560), 1, QChar('5'));
  Pohja()->GetChanges(&monta);
  EXPECT_EQ(monta.Count(), 0);
}

}  // namespace
