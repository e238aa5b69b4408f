// The fake server's group-division commands as the client sees them: the
// request is applied to the school's cards and reaches the model through
// the change feed, or is refused and changes nothing.
#include <gtest/gtest.h>

#include <QtEndian>
#include <memory>

#include "support/FakeVakriPerustiedot2.h"
#include "support/FakeVakriToinenKoulu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace fakeperustiedot2test {

// The index list of a request: four little-endian bytes for each object, in the given order and
// without a count. Index 258 becomes 02 01 00 00, and two objects make eight bytes.
QByteArray Idx(std::initializer_list<const TVakriBaseClass*> Oliot) {
  QByteArray b;
  for (const TVakriBaseClass* o : Oliot) {
    QByteArray x(4, '\0');
    qToLittleEndian<uint32_t>(o->Idx(), x.data());
    b += x;
  }
  return b;
}

class FakePerustiedot2Test : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    // A failed ASSERT in the base set-up returns only from that function, so it has to be checked
    // here before its server and school are used.
    if (HasFatalFailure()) return;
    FKomennot = std::make_unique<TFakeVakriPerustiedot2>(FServer);
    // A course with a chooser outside its groups and at least one group.
    for (int i = 0; i < FKoulu->Kurssit()->Count() && !kurssi; ++i) {
      auto* k = dynamic_cast<TKurssi*>(VakriOlio(FKoulu->Kurssit()->Items(i)));
      if (!k || k->Ryhmat()->Count() == 0) continue;
      for (int v = 0; v < k->Valinnat()->Count() && !oppilas; ++v) {
        auto* o = dynamic_cast<TOppilas*>(VakriOlio(k->Valinnat()->Items(v)));
        // Membership in any one of the course's groups rules the student out, so every group is
        // looked through before the choice.
        bool ryhmassa = false;
        for (int r = 0; r < k->Ryhmat()->Count(); ++r)
          ryhmassa = ryhmassa || static_cast<TRyhma*>(VakriOlio(k->Ryhmat()->Items(r)))->OppilasExists(o);
        if (o && !ryhmassa) oppilas = o;
      }
      // The course is kept only once a student is found, and that ends both searches. The two are
      // therefore set together or not at all, and the one assertion below covers both.
      if (oppilas) kurssi = k;
    }
    ASSERT_NE(kurssi, nullptr);
    // Item 0 exists, since courses without groups were skipped above.
    ryhma = static_cast<TRyhma*>(VakriOlio(kurssi->Ryhmat()->Items(0)));
  }
  // Called between a command and the checks on the model: the command's return value tells only
  // whether it was accepted, and the change itself arrives through the feed.
  void Paivita() { VakriUpdateNow(); }

  std::unique_ptr<TFakeVakriPerustiedot2> FKomennot;
  // Filled by SetUp: ryhma is the first group of kurssi, and oppilas has chosen kurssi but sits in
  // none of its groups.
  TKurssi* kurssi = nullptr;
  TRyhma* ryhma = nullptr;
  TOppilas* oppilas = nullptr;
};

TEST_F(FakePerustiedot2Test, StudentsMoveBetweenCourseAndGroupThroughTheChangeFeed) {
  const uint32_t koulu = FKoulu->KouluId();
  ASSERT_TRUE(VakriTalk()->AddRyhmaValintoja(koulu, ryhma->Idx(), Idx({oppilas}), 0));
  Paivita();
  EXPECT_TRUE(ryhma->OppilasExists(oppilas));
  EXPECT_LT(kurssi->Valinnat()->IndexOf(VakriItem(oppilas)), 0) << "a group selection is no course selection";

  // Here the flag is true, and the student is expected back among the course's selections as well
  // as out of the group.
  ASSERT_TRUE(VakriTalk()->DelRyhmaValintoja(koulu, ryhma->Idx(), Idx({oppilas}), true, 0));
  Paivita();
  EXPECT_FALSE(ryhma->OppilasExists(oppilas));
  EXPECT_GE(kurssi->Valinnat()->IndexOf(VakriItem(oppilas)), 0) << "moved back to the course";

  // Works on the selection restored just above. Afterwards the student is in neither the course
  // nor the group, so the refused addition below can be told from one that went through.
  ASSERT_TRUE(VakriTalk()->DelKurssiValintoja(koulu, kurssi->Idx(), Idx({oppilas})));
  Paivita();
  EXPECT_LT(kurssi->Valinnat()->IndexOf(VakriItem(oppilas)), 0);

  // A refusal on demand changes nothing.
  FKomennot->Hylkaa("RVA+");
  EXPECT_FALSE(VakriTalk()->AddRyhmaValintoja(koulu, ryhma->Idx(), Idx({oppilas}), 0));
  Paivita();
  EXPECT_FALSE(ryhma->OppilasExists(oppilas));
  // The accepted addition at the start and the refused one: a refusal is recorded like any other
  // request.
  EXPECT_EQ(FServer.RequestsFor("RVA+").size(), 2u) << "both requests recorded";
}

TEST_F(FakePerustiedot2Test, GroupsAreAddedAndEmptyOnesRemovedToACount) {
  const uint32_t koulu = FKoulu->KouluId();
  const int ennen = kurssi->Ryhmat()->Count();
  // With -1 one group is added. A count of 0 or more, as used further down, is the number of
  // groups to end up with.
  ASSERT_TRUE(VakriTalk()->AddRyhmia(koulu, QStringLiteral("TP"), Idx({kurssi}), -1));
  Paivita();
  ASSERT_EQ(kurssi->Ryhmat()->Count(), ennen + 1);
  // Down to none: the groups with students stay and the request is refused.
  int taysia = 0;
  for (int i = 0; i < kurssi->Ryhmat()->Count(); ++i)
    if (static_cast<TRyhma*>(VakriOlio(kurssi->Ryhmat()->Items(i)))->OppCount(false) > 0) ++taysia;
  // The groups with students were counted first, because this request changes the list. If 2 of 3
  // groups have students, the call returns false, yet the empty one goes and 2 remain. If none
  // has, it returns true and 0 remain.
  const bool ok = VakriTalk()->AddRyhmia(koulu, QStringLiteral("TP"), Idx({kurssi}), 0);
  Paivita();
  EXPECT_EQ(ok, taysia == 0);
  EXPECT_EQ(kurssi->Ryhmat()->Count(), taysia);
}

TEST_F(FakePerustiedot2Test, ANewCourseIsCreatedOnceByItsIdentifier) {
  const uint32_t koulu = FKoulu->KouluId();
  const int ennen = FKoulu->Kurssit()->Count();
  ASSERT_TRUE(VakriTalk()->AddKurssi(koulu, 0, QStringLiteral("UUS1/2"), QStringLiteral("Uusi kurssi"),
                                     QStringLiteral("UUS1"), QStringLiteral("2"), QString(), 0, MakeMurto(1, 1, true)));
  Paivita();
  ASSERT_EQ(FKoulu->Kurssit()->Count(), ennen + 1);
  TKurssi* uusi = FKoulu->FindKurssi(QStringLiteral("UUS1/2"));
  ASSERT_NE(uusi, nullptr);
  EXPECT_EQ(uusi->Nimi(), QStringLiteral("Uusi kurssi"));
  EXPECT_EQ(uusi->LkAste(), QStringLiteral("2"));
  // Only the name differs from the first request, so it is the identifier UUS1/2 that gets this
  // one refused.
  EXPECT_FALSE(VakriTalk()->AddKurssi(koulu, 0, QStringLiteral("UUS1/2"), QStringLiteral("Toinen"), QStringLiteral("UUS1"),
                                      QStringLiteral("2"), QString(), 0, MakeMurto(1, 1, true)));
}

TEST_F(FakePerustiedot2Test, TheSecondSchoolSharesTeachersAndRoomsByIdentifier) {
  const TFakeVakriDemoTiedosto toinen = InstallFakeVakriToinenKoulu(FServer);
  // The list of permitted schools is fetched after the second school is installed, and only then
  // is that school opened by its file.
  ASSERT_TRUE(FTalk->HaeSallitutKoulut(false, false));
  TVakriKoulu* k2 = FTalk->AvaaKoulu(toinen.Tiedosto, true);
  ASSERT_NE(k2, nullptr);
  EXPECT_NE(k2, FKoulu);
  int yhteisia = 0;
  for (TSafeTList* l : {k2->Opettajat(), k2->Huoneet()})
    for (int i = 0; i < l->Count(); ++i) {
      auto* r = dynamic_cast<TResurssi*>(VakriOlio(l->Items(i)));
      // Both identifier and type must match, so a teacher does not count as shared because of a
      // room with the same identifier.
      if (r && FKoulu->FindResurssi(r->Tunnistus(), r->Tyyppi())) ++yhteisia;
    }
  // The sum equals the second school's full size only if each of its teachers and rooms is also
  // found in the first school.
  EXPECT_EQ(yhteisia, FakeVakriToisenKoulunKoko().Opettajia + FakeVakriToisenKoulunKoko().Huoneita);
}

}  // namespace fakeperustiedot2test
