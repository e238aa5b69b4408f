/*
 * Exercises upkeep operations of the school model on small in-memory schools: merging bars,
 * looking objects up by typed text, checking names, replacing and removing objects, and the
 * comparisons that order lists. A typical test builds a SijoitusKoulu, makes chains with Ketju and
 * calls HandleChanges so that the setup is settled before the operation under test. Deletion has
 * two steps: an operation marks an object deleted, and a change round then frees it, so a status
 * is read before that round and afterwards the old pointer serves just for searching lists.
 * Comparison results are reduced to their sign, since a comparator's magnitude carries no meaning.
 */
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "SijoitusKoulu.h"
#include "Utils/Collation.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "platform/Object.h"
#include "platform/SysInfo.h"
#include "vakri/model/VakriBase.h"

namespace {

// ---------------------------------------------------------------------------
// Joining alike unplaced bars
// ---------------------------------------------------------------------------

int YllTestAktiiviset(const SijoitusKoulu& s) { return static_cast<int>(s.Ketjut().size()); }

// Two chains start out alike, and Muutos spoils one condition at a time. Case 0 must merge them;
// each other case must leave both chains active and the hours of b as they were.
TEST(YhdistaSamanlaiseen, JoinsOnlyAnUnplacedTrayFreeTwinOfTheSamePeriod) {
  struct Case {
    const char* Nimi;
    int Muutos;  // 0 join, 1 other period, 2 head placed, 3 twin placed, 4 twin in a tray
  };
  const Case cases[] = {{"twin joins", 0}, {"other period", 1}, {"placed bar", 2}, {"placed twin", 3}, {"twin in tray", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Nimi);
    SijoitusKoulu s;
    TPalkki* a = s.Ketju({s.Ryhmat[0], s.Ryhmat[1]}, SkMurto(2), s.J1);
    // The hours differ on purpose, 2 against 3: unequal hours must not prevent a join, and the sum
    // shows that one took place.
    TPalkki* b = s.Ketju({s.Ryhmat[0], s.Ryhmat[1]}, SkMurto(3), c.Muutos == 1 ? s.J2 : s.J1);
    if (c.Muutos == 2 || c.Muutos == 3) {
      TPalkki* p = c.Muutos == 2 ? b : a;
      // The chain has one bar per group, so the placement is set on each bar from the head on.
      // Placing the head alone would leave a half-placed chain and test something else.
      for (TPalkki* q = p; q; q = q->KetjuNext) {
        q->SetPaiva(1);
        q->Paivat = {SijoitusKoulu::Maanantai};
      }
    }
    if (c.Muutos == 4) {
      TTarjotin* tr = s.K->CreateTarjotin(QStringLiteral("T"));
      tr->SetJakso(s.J1);
      a->AddTarjotin(tr, false);
      // Stops the test if the tray did not take hold; otherwise the case would be a plain join and
      // fail below for a misleading reason.
      ASSERT_TRUE(a->IsTarjottimessa());
    }
    s.K->HandleChanges();
    // The second bar of the chain is handed in, not its head, so the call has to work out the
    // whole chain from any member. On success it still returns the head of the twin.
    TPalkki* r = s.K->YhdistaSamanlaiseen(b->KetjuNext);
    // The change round frees what the join deleted.
    const TVakriDeteteStatus bTila = b->Deleted();
    s.K->HandleChanges();
    if (c.Muutos == 0) {
      EXPECT_EQ(r, a);
      EXPECT_EQ(bTila, dsPoistettu);
      // By now b has been freed. Its address is compared with the list entries but must not be
      // followed, which is why the status was saved in bTila before the round.
      EXPECT_LT(s.K->Palkit()->IndexOf(VakriItem(b)), 0);
      // 2 + 3 = 5 hours, and the next line expects the same sum on the second bar: the hours are
      // added along the chain, not just at its head.
      EXPECT_EQ(a->Vvt(), SkMurto(5));
      EXPECT_EQ(a->KetjuNext->Vvt(), SkMurto(5));
      EXPECT_EQ(YllTestAktiiviset(s), 1);
    } else {
      EXPECT_EQ(r, nullptr);
      EXPECT_EQ(bTila, dsAktiivinen);
      // Reading b after the change round is valid in this branch because the refused join left it
      // alive.
      EXPECT_EQ(b->Deleted(), dsAktiivinen);
      EXPECT_EQ(b->Vvt(), SkMurto(3));
      EXPECT_EQ(YllTestAktiiviset(s), 2);
    }
  }
}

TEST(YhdistaSamanlaisiin, GathersTwinsPeriodByPeriod) {
  // The hours are distinct powers of two, so a sum tells exactly which bars went into it: 1 + 4 =
  // 5 for the first period, 2 + 8 = 10 for the second, and 16 stays with the bar of another group.
  SijoitusKoulu s;
  TPalkki* a1 = s.Ketju({s.Ryhmat[0]}, SkMurto(1), s.J1);
  TPalkki* b2 = s.Ketju({s.Ryhmat[0]}, SkMurto(2), s.J2);
  TPalkki* c1 = s.Ketju({s.Ryhmat[0]}, SkMurto(4), s.J1);
  TPalkki* d2 = s.Ketju({s.Ryhmat[0]}, SkMurto(8), s.J2);
  TPalkki* muu = s.Ketju({s.Ryhmat[1]}, SkMurto(16), s.J1);
  s.K->HandleChanges();
  // One period: the J2 twins stay apart.
  EXPECT_EQ(s.K->YhdistaSamanlaisiin(c1, false), a1);
  // Must come before HandleChanges, which frees c1. The bar handed in is the one absorbed, and the
  // earlier bar a1 survives.
  EXPECT_EQ(c1->Deleted(), dsPoistettu);
  s.K->HandleChanges();
  EXPECT_EQ(a1->Vvt(), SkMurto(5));
  EXPECT_LT(s.K->Palkit()->IndexOf(VakriItem(c1)), 0);
  EXPECT_EQ(b2->Deleted(), dsAktiivinen);
  EXPECT_EQ(muu->Vvt(), SkMurto(16));
  // Every period: each period gets one bar; the result is the given period's.
  EXPECT_EQ(s.K->YhdistaSamanlaisiin(d2, true), b2);
  EXPECT_EQ(d2->Deleted(), dsPoistettu);
  s.K->HandleChanges();
  EXPECT_EQ(b2->Vvt(), SkMurto(10));
  EXPECT_LT(s.K->Palkit()->IndexOf(VakriItem(d2)), 0);
  // Still 5: the run over all periods does not add anything a second time to a period that was
  // already gathered.
  EXPECT_EQ(a1->Vvt(), SkMurto(5));
  // Of five chains three are left: a1, b2 and the other group's muu.
  EXPECT_EQ(YllTestAktiiviset(s), 3);
  // A placed bar has no unplaced twins: it is its own result.
  muu->SetPaiva(2);
  EXPECT_EQ(s.K->YhdistaSamanlaisiin(muu, false), muu);
}

TEST(YhdistaSamannimiseen, JoinsAnAlikeBarAndRefusesPlacedOnes) {
  SijoitusKoulu s;
  TPalkki* a = s.Ketju({s.Ryhmat[0]}, SkMurto(2), s.J1);
  TPalkki* b = s.Ketju({s.Ryhmat[0]}, SkMurto(2), s.J1);
  // An empty attendee list makes the bar alike but not identical.
  b->CreatePalkinOppilaat();
  s.K->HandleChanges();
  // These two assertions pin the setup: the bars must count as alike yet not identical, or the
  // join below would not exercise the looser match.
  ASSERT_TRUE(a->SamanlainenPalkkiPala(b));
  ASSERT_FALSE(a->IdenttinenPalkki(b));
  // A placed bar is refused with a null result. The placement is taken back afterwards so that the
  // same pair can be joined, and the count of two shows that the refusal changed nothing.
  b->SetPaiva(1);
  EXPECT_EQ(s.K->YhdistaSamannimiseen(b, false), nullptr);
  b->SetPaiva(0);
  EXPECT_EQ(YllTestAktiiviset(s), 2);
  // The test does not fix which of the two bars survives, so callers have to go on with the
  // returned pointer rather than with the one they passed in.
  TPalkki* r = s.K->YhdistaSamannimiseen(b, true);
  s.K->HandleChanges();
  // An assertion rather than an expectation, because the next line dereferences r.
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Deleted(), dsAktiivinen);
  EXPECT_EQ(YllTestAktiiviset(s), 1);
}

// Unplacing a chain that has an unplaced twin in its period leaves one bar.
TEST(YhdistaSamanlaiseen, UnplacedChainGoesIntoItsTwin) {
  SijoitusKoulu s;
  TPalkki* a = s.Ketju({s.Ryhmat[0]}, SkMurto(2), s.J1);
  TPalkki* b = s.Ketju({s.Ryhmat[0]}, SkMurto(1), s.J1);
  b->SetPaiva(1);
  b->Paivat = {SijoitusKoulu::Maanantai};
  s.K->HandleChanges();
  // Removing the placement can end in a join, so the result may be another bar than the one it was
  // called on. Here b, with 1 hour, goes into a, with 2, giving a and 3 hours; using b after the
  // change round would touch a freed object.
  TPalkki* r = b->PoistaSijoitus(EtsiValitultaJaksolta);
  s.K->HandleChanges();
  EXPECT_EQ(r, a);
  EXPECT_EQ(a->Vvt(), SkMurto(3));
  EXPECT_EQ(YllTestAktiiviset(s), 1);
}

// ---------------------------------------------------------------------------
// Finding by typed text
// ---------------------------------------------------------------------------

struct LyhenneKoulu : SijoitusKoulu {
  // The candidates that the lookups below search. It refers to objects created in the school K.
  TSafeTList Lista;
  TKurssiTyyppi* Kt = nullptr;
  // Fills the list with captions chosen for the matching rules: letters with dots in both cases,
  // two names with a common beginning to make wildcards ambiguous, and one name containing a
  // space.
  LyhenneKoulu() : SijoitusKoulu(1, 2) {
    for (const char* l : {"ÄKK", "äla", "Ope1", "Ope2", "Öljy", "A B"}) {
      TResurssi* r = K->CreateResurssi(vakrityyppi::Opettaja, 0, QStringLiteral("T-") + QString::fromUtf8(l),
                                       QStringLiteral("N"), QString(), QString::fromUtf8(l), {}, {}, {});
      Lista.Add(VakriItem(r));
    }
    Kt = K->CreateKurssityyppi(QStringLiteral("Etäkurssi"));
    // A course type that does not allow teaching can still be found, but is turned down once a
    // target bar is given. The last row of the lookup table depends on this.
    Kt->SetSalliOpetus(false);
    Lista.Add(VakriItem(Kt));
    K->HandleChanges();
  }
  // Joins the captions in list order, so one string comparison checks the contents, the count and
  // the order together. An empty list gives an empty string.
  QString Lyhenteet(const TSafeTList& L) const {
    QString t;
    for (int i = 0; i < L.Count(); ++i) t += (i ? QStringLiteral(",") : QString()) + VakriOlio(L.Items(i))->LyhCaption();
    return t;
  }
};

TEST(FindOliotByLyhenne, ResolvesLinesOrStopsAtTheFirstFailingItem) {
  struct Case {
    const char* Rivi;
    // Whether a target bar is passed along, which adds the check that the found object is allowed
    // on it.
    bool Kohteella;
    const char* Tulos;   // found short captions, sorted by type and caption
    const char* Virhe;   // expected message, empty for none
  };
  // A comma separates items, and a slash does so when the line has no comma: "äla/Äkk" gives two
  // objects, while in "ope1,äkk/äla" the second item is looked up whole and fails. Work stops at
  // the first failure but keeps earlier finds, so "öljy,Ope?" returns Öljy and "Ope*,öljy" returns
  // nothing. Case is ignored, a repeated item is listed once, and quotes keep a comma inside one
  // item. A question mark stands for a letter but not for the space in "A B", which the star does
  // match.
  const Case cases[] = {
      {"", false, "", ""},
      {"ope2,ÖLJY", false, "Ope2,Öljy", ""},
      {"äla/Äkk", false, "ÄKK,äla", ""},
      {"ope1,äkk/äla", false, "Ope1", "\"äkk/äla\" ei löytynyt."},
      {"Ope*,öljy", false, "", "\"Ope*\" ei tunnistettu yksiselitteisesti."},
      {"öljy,Ope?", false, "Öljy", "\"Ope?\" ei tunnistettu yksiselitteisesti."},
      {"?ljy,OPE1,ope1", false, "Ope1,Öljy", ""},
      {"A?B", false, "", "\"A?B\" ei löytynyt."},
      {"A*B", false, "A B", ""},
      {"xyz", false, "", "\"xyz\" ei löytynyt."},
      {"\"ope1,ope2\"", false, "", "\"\"ope1,ope2\"\" ei löytynyt."},
      {"Etäkurssi", false, "Etäkurssi", ""},
      {"ope1,Etä*", true, "Ope1", "\"Etä*\" ei sallittu."},
  };
  LyhenneKoulu s;
  TPalkki* kohde = s.Ketju({s.Ryhmat[0]}, SkMurto(1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Rivi);
    // Starts with leftover text to prove that each call overwrites the message, also with an empty
    // one when all items are found.
    QString virheet = QStringLiteral("vanha");
    // The caller owns the returned list. It is dereferenced in the failing rows too, so a failure
    // is told by the message and not by a null list.
    std::unique_ptr<TSafeTList> l =
        s.K->FindOliotByLyhenne(QString::fromUtf8(c.Rivi), &s.Lista, virheet, c.Kohteella ? kohde : nullptr);
    EXPECT_EQ(s.Lyhenteet(*l), QString::fromUtf8(c.Tulos));
    EXPECT_EQ(virheet, QString::fromUtf8(c.Virhe));
  }
}

// The two overloads differ: without an error text the name must match as a whole, apart from case,
// while the one with an error text accepts wildcards and reports why nothing came back.
TEST(FindOlioByLyhenne, OneObjectOrNil) {
  LyhenneKoulu s;
  EXPECT_EQ(s.K->FindOlioByLyhenne(QStringLiteral("ÖLJY"), &s.Lista)->LyhCaption(), QStringLiteral("Öljy"));
  EXPECT_EQ(s.K->FindOlioByLyhenne(QString(), &s.Lista), nullptr);
  EXPECT_EQ(s.K->FindOlioByLyhenne(QStringLiteral("Ope*"), &s.Lista), nullptr);  // no wildcards here
  QString v;
  EXPECT_EQ(s.K->FindOlioByLyhenne(QStringLiteral("öl*"), &s.Lista, v, nullptr)->LyhCaption(), QStringLiteral("Öljy"));
  EXPECT_TRUE(v.isEmpty());
  // Both names exist, yet the call answers with one object, so a line that resolves to two counts
  // as ambiguous and gives null.
  EXPECT_EQ(s.K->FindOlioByLyhenne(QStringLiteral("ope1,ope2"), &s.Lista, v, nullptr), nullptr);
  EXPECT_EQ(v, QStringLiteral("\"ope1,ope2\" ei tunnistettu yksiselitteisesti."));
  EXPECT_EQ(s.K->FindOlioByLyhenne(QStringLiteral("zz"), &s.Lista, v, nullptr), nullptr);
  EXPECT_EQ(v, QStringLiteral("\"zz\" ei löytynyt."));
  EXPECT_EQ(s.K->FindOpettajaByLyhenne(QStringLiteral("äLA"))->LyhCaption(), QStringLiteral("äla"));
  EXPECT_EQ(s.K->FindOpettajaByLyhenne(QStringLiteral("H0")), nullptr);
  s.Huone[0]->SetLyhenne(QStringLiteral("Sali"));
  EXPECT_EQ(s.K->FindHuoneByLyhenne(QStringLiteral("SALI")), s.Huone[0]);
  // Ope1 is the short name of a teacher; the room search does not see it.
  EXPECT_EQ(s.K->FindHuoneByLyhenne(QStringLiteral("Ope1")), nullptr);
}

TEST(FindResurssi, ByNameAndByRegistryCard) {
  SijoitusKoulu s(1, 2);
  // The student and the teacher share both names, so the type number in the first argument is all
  // that can tell them apart: 1 finds the student and 2 the teacher.
  TResurssi* o = s.K->CreateResurssi(vakrityyppi::Oppilas, 77, QStringLiteral("o77"), QStringLiteral("Mäki"),
                                     QStringLiteral("Åsa"), QString(), {}, {}, {});
  TResurssi* t = s.K->CreateResurssi(vakrityyppi::Opettaja, 12, QStringLiteral("t12"), QStringLiteral("Mäki"),
                                     QStringLiteral("Åsa"), QString(), {}, {}, {});
  s.K->HandleChanges();
  EXPECT_EQ(s.K->FindResByNimi(1, QStringLiteral("Åsa"), QStringLiteral("Mäki"), QString()), o);
  EXPECT_EQ(s.K->FindResByNimi(2, QStringLiteral("Åsa"), QStringLiteral("Mäki"), QString()), t);
  // Unlike the search by short name, this one respects case: "åsa" does not find "Åsa".
  EXPECT_EQ(s.K->FindResByNimi(1, QStringLiteral("åsa"), QStringLiteral("Mäki"), QString()), nullptr);
  // The last argument narrows the search when it is filled in. Left empty, as in the calls above,
  // it sets no condition.
  EXPECT_EQ(s.K->FindResByNimi(1, QStringLiteral("Åsa"), QStringLiteral("Mäki"), QStringLiteral("9Z")), nullptr);
  EXPECT_EQ(s.K->FindResByNimi(3, QStringLiteral("Åsa"), QStringLiteral("Mäki"), QString()), nullptr);
  EXPECT_EQ(s.K->FindResByKorttiNumero(1, 77), o);
  EXPECT_EQ(s.K->FindResByKorttiNumero(2, 12), t);
  // 77 is the student's card number, so looking among teachers finds nothing: the number counts
  // together with the type.
  EXPECT_EQ(s.K->FindResByKorttiNumero(2, 77), nullptr);
  EXPECT_EQ(s.K->FindResByKorttiNumero(5, 12), nullptr);
  // A card number of zero finds nothing.
  EXPECT_EQ(s.K->FindResByKorttiNumero(1, 0), nullptr);
}

// ---------------------------------------------------------------------------
// Name checks and upkeep
// ---------------------------------------------------------------------------

TEST(CheckUusiKurssiTunniste, BuildsTheIdentifierAndFindsClashes) {
  struct Case {
    const char *Lyh, *Aste, *Koodi, *Opsi, *Tunniste;
  };
  // The parts are joined in the order Opsi, Koodi, Lyh, Aste, and blanks are trimmed first. An
  // empty Opsi or Koodi drops out together with its slash, so " A ", "G", " " and "C" give
  // "C/A/G". The slash before Aste stays even when Aste is empty, hence "A/".
  const Case cases[] = {
      {"A", "G", "K", "C", "C/K/A/G"},
      {" A ", "G", " ", "C", "C/A/G"},
      {"A", "G", "K", "", "K/A/G"},
      {"A", "", "", "", "A/"},
  };
  SijoitusKoulu s(1, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Tunniste);
    QString t;
    EXPECT_TRUE(s.K->CheckUusiKurssiTunniste(QString::fromUtf8(c.Lyh), QString::fromUtf8(c.Aste),
                                             QString::fromUtf8(c.Koodi), QString::fromUtf8(c.Opsi), t, nullptr));
    EXPECT_EQ(t, QString::fromUtf8(c.Tunniste));
  }
  // Takes the identifier that the first row builds, so that the same parts now clash.
  TKurssi* k = s.K->CreateKurssi(5, QStringLiteral("C/K/A/G"), QStringLiteral("x"), QStringLiteral("A"));
  s.K->HandleChanges();
  QString t;
  EXPECT_FALSE(s.K->CheckUusiKurssiTunniste(QStringLiteral("A"), QStringLiteral("G"), QStringLiteral("K"),
                                            QStringLiteral("C"), t, nullptr));
  // Passing the course itself as the last argument leaves it out of the comparison, so saving a
  // course without changing its parts is accepted.
  EXPECT_TRUE(s.K->CheckUusiKurssiTunniste(QStringLiteral("A"), QStringLiteral("G"), QStringLiteral("K"),
                                           QStringLiteral("C"), t, k));
}

TEST(CheckUusiNimi, GridsAndRotatingSchemes) {
  SijoitusKoulu s(1, 2);
  TSijGrid* g = s.K->CreateSijGrid(QStringLiteral("Perus"));
  TKiertoTuntiKaavio* k = s.K->CreateKiertoTuntiKaavio(QStringLiteral("Kierto"));
  s.K->HandleChanges();
  // An empty name passes, whether or not others exist.
  EXPECT_TRUE(s.K->CheckUusiGridNimi(QString(), nullptr));
  EXPECT_FALSE(s.K->CheckUusiGridNimi(QStringLiteral("Perus"), nullptr));
  // Names are compared with case, so "perus" may stand beside "Perus".
  EXPECT_TRUE(s.K->CheckUusiGridNimi(QStringLiteral("perus"), nullptr));
  // The grid being renamed is exempt from the check and may keep its own name. The scheme check
  // follows the same rule.
  EXPECT_TRUE(s.K->CheckUusiGridNimi(QStringLiteral("Perus"), g));
  EXPECT_FALSE(s.K->CheckUusiKiertoTuntiKaavioNimi(QStringLiteral("Kierto"), nullptr));
  EXPECT_TRUE(s.K->CheckUusiKiertoTuntiKaavioNimi(QStringLiteral("Kierto"), k));
  EXPECT_TRUE(s.K->CheckUusiKiertoTuntiKaavioNimi(QString(), nullptr));
}

TEST(Yllapito, TeacherTurnedRoomKeepsItsPlacements) {
  SijoitusKoulu s(1, 2);
  // The teacher is given colours, a description, a print setting, a placed bar and a course, so
  // that the type change has something to carry over or to detach in every one of these.
  TResurssi* ope = s.Ope[2];
  ope->SetVarit(11, 22);
  ope->SetKuvaus(QStringLiteral("kuvaus"));
  ope->SetHoploSalliTulostus(true);
  TPalkki* p = s.Ketju({s.Ryhmat[0]}, SkMurto(1), s.J1);
  p->AddResurssi(ope);
  p->SetPaiva(1);
  p->Paivat = {SijoitusKoulu::Maanantai};
  s.Kurssit[0]->Resurssit()->Add(VakriItem(ope));
  s.K->HandleChanges();
  // Same type or a student type: nothing changes.
  EXPECT_EQ(s.K->VaihdaResurssinTyyppi(ope, vakrityyppi::Opettaja, 0, QStringLiteral("X"), {}, {}, {}), ope);
  EXPECT_EQ(s.K->VaihdaResurssinTyyppi(ope, vakrityyppi::Oppilas, 0, QStringLiteral("X"), {}, {}, {}), ope);
  EXPECT_EQ(ope->Deleted(), dsAktiivinen);
  // The type is changed by creating a new object and deleting the old one. The caller must switch
  // to the returned pointer, since ope is freed in the change round that follows.
  TResurssi* h = s.K->VaihdaResurssinTyyppi(ope, vakrityyppi::Huone, 9, QStringLiteral("SALI"), QStringLiteral("Sali"),
                                            QString(), QStringLiteral("S"));
  s.K->HandleChanges();
  ASSERT_NE(h, ope);
  EXPECT_EQ(h->Tyyppi(), vakrityyppi::Huone);
  EXPECT_EQ(h->SelkarKorttiNro(), 9);
  // Index 1 picks the second of the two colours set above, which was 22.
  EXPECT_EQ(h->GetVari(1, 0), 22);
  EXPECT_EQ(h->Kuvaus(), QStringLiteral("kuvaus"));
  EXPECT_TRUE(h->HoploSalliTulostus());
  // The old teacher is freed by now: only the lists may be asked about it.
  EXPECT_EQ(s.K->Resurssit()->IndexOf(VakriItem(ope)), -1);
  // The bar stays placed while the room takes the teacher's position among its resources. Dropping
  // the teacher without a replacement would lose that link.
  EXPECT_TRUE(p->IsSijoitus());
  EXPECT_GE(p->MuutResurssit()->IndexOf(VakriItem(h)), 0);
  EXPECT_EQ(p->MuutResurssit()->IndexOf(VakriItem(ope)), -1);
  // The course list lets go of the old teacher as well; an entry left there would point at freed
  // memory.
  EXPECT_EQ(s.Kurssit[0]->Resurssit()->IndexOf(VakriItem(ope)), -1);
  EXPECT_EQ(s.K->Opettajat()->IndexOf(VakriItem(ope)), -1);
  EXPECT_GE(s.K->Huoneet()->IndexOf(VakriItem(h)), 0);
  EXPECT_EQ(s.K->FindResurssi(QStringLiteral("SALI"), vakrityyppi::Huone), h);
}

TEST(Yllapito, ClassStudentsLoseTheirMainClass) {
  SijoitusKoulu s(1, 4);
  // The cast holds because a group created with the type Luokka is a TLuokka, while CreateRyhma
  // returns the base type.
  auto* lk = static_cast<TLuokka*>(s.K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("7A"), QString()));
  // The link is kept from both ends: the class lists the student and the student names the class
  // as main group. The test therefore checks both ends after the removal.
  for (int i = 0; i < 3; ++i) {
    lk->AddOppResurssi(s.Opp[static_cast<size_t>(i)]);
    s.Opp[static_cast<size_t>(i)]->SetMainRyhma(lk);
  }
  s.K->HandleChanges();
  s.K->PoistaOppilailtaLuokka(lk);
  s.K->HandleChanges();
  EXPECT_EQ(lk->OppResurssit()->Count(), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s.Opp[static_cast<size_t>(i)]->MainRyhma(), nullptr);
}

TEST(Yllapito, OtherSchoolsCopiesGoWithoutDanglingReferences) {
  SijoitusKoulu s(2, 4);
  TPalkki* oma = s.Ketju({s.Ryhmat[0]}, SkMurto(1));
  TPalkki* vieras = s.Ketju({s.Ryhmat[1]}, SkMurto(1));
  // A bar turned into another school's while it hangs on one of this school's groups. The group
  // remains, so it has to forget the bar.
  vieras->SetTyyppi(vakrityyppi::ToisenKoulunPalkki);
  // The opposite case: the group itself belongs to another school, and its bar has to go along
  // with it.
  TRyhma* vg = s.K->CreateRyhma(vakrityyppi::ToisenKoulunRyhma, nullptr, QStringLiteral("X"), QString());
  TPalkki* vgp = vg->CreatePalkki();
  s.K->HandleChanges();
  const int palkkejaEnnen = s.K->Palkit()->Count();
  const int ryhmiaEnnen = s.K->Ryhmat()->Count();
  // The removed objects are freed when the school handles its changes: from
  // here on only the lists may be asked about them.
  s.K->PoistaMuidenKoulujenPalkit();
  for (TVakriBaseClass* poistettu : std::initializer_list<TVakriBaseClass*>{vieras, vgp, vg})
    EXPECT_EQ(s.K->Oliot()->IndexOf(VakriItem(poistettu)), -1);
  EXPECT_EQ(oma->Deleted(), dsAktiivinen);
  // Two bars disappear, vieras and vgp, and in the next check one group, vg. No change round is
  // run here after the call, so the lists have to be free of them when it returns.
  EXPECT_EQ(s.K->Palkit()->Count(), palkkejaEnnen - 2);
  EXPECT_EQ(s.K->Ryhmat()->Count(), ryhmiaEnnen - 1);
  EXPECT_EQ(s.K->Palkit()->IndexOf(VakriItem(vieras)), -1);
  EXPECT_EQ(s.K->Palkit()->IndexOf(VakriItem(vgp)), -1);
  EXPECT_EQ(s.K->Ryhmat()->IndexOf(VakriItem(vg)), -1);
  EXPECT_EQ(s.Ryhmat[1]->Palkit()->IndexOf(VakriItem(vieras)), -1);
}

TEST(Yllapito, StaleGlobalIdentifiersAreRebuilt) {
  SijoitusKoulu s(3, 4);
  // The file name becomes the start of newly built identifiers, in lower case: "koulu.vak/".
  s.K->SetTiedosto(QStringLiteral("Koulu.vak"));
  // The groups cover the separate cases of the check: an identifier from elsewhere, one in the
  // older form, one already up to date, none at all, and a class.
  TRyhma* vanhentunut = s.Ryhmat[0];
  TRyhma* vanhaMuoto = s.Ryhmat[1];
  TRyhma* ajantasainen = s.Ryhmat[2];
  TRyhma* ilman = s.K->CreateRyhma(vakrityyppi::Ryhma, s.Kurssit[0], QStringLiteral("X"), QString());
  auto* luokka = s.K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("7A"), QString());
  // An abbreviation that repeats the course's caption goes with the repair.
  vanhentunut->SetLyhenne(s.Kurssit[0]->Caption());
  vanhentunut->SetGlobTunniste(QStringLiteral("muu/1/X##"));
  // The older form is the index, a bar sign and the file name in lower case. It still counts as
  // valid for this file, so the check has to leave it alone.
  const QString vanha = QString::number(vanhaMuoto->Idx()) + QStringLiteral("|koulu.vak");
  vanhaMuoto->SetGlobTunniste(vanha);
  ajantasainen->SetGlobTunniste(ajantasainen->BuildGlobTunniste());
  luokka->SetGlobTunniste(QStringLiteral("muu/2/7A##"));
  TPalkki* p = s.Ketju({s.Ryhmat[0]}, SkMurto(1));
  TPalkki* ilmanP = s.Ketju({s.Ryhmat[1]}, SkMurto(1));
  p->SetGlobTunniste(QStringLiteral("muu/3/X##"));
  // Empties the change list of the setup's own entries, so whatever is on it later was put there
  // by the check.
  s.K->HandleChanges();
  s.K->TarkistaRyhmienGlobTunnisteet();
  EXPECT_TRUE(vanhentunut->Lyhenne().isEmpty());
  EXPECT_EQ(vanhentunut->GlobTunniste(), vanhentunut->BuildGlobTunniste());
  EXPECT_TRUE(vanhentunut->GlobTunniste().startsWith(QStringLiteral("koulu.vak/")));
  // A repaired object has to be on the change list; without that, the new identifier would go
  // unnoticed by whatever follows changes.
  EXPECT_GE(s.K->ChangeList()->IndexOf(VakriItem(vanhentunut)), 0);
  EXPECT_EQ(vanhaMuoto->GlobTunniste(), vanha);
  EXPECT_EQ(s.K->ChangeList()->IndexOf(VakriItem(vanhaMuoto)), -1);
  EXPECT_EQ(s.K->ChangeList()->IndexOf(VakriItem(ajantasainen)), -1);
  EXPECT_TRUE(ilman->GlobTunniste().isEmpty());
  // A class keeps even a foreign identifier, where an ordinary group would get a new one.
  EXPECT_EQ(luokka->GlobTunniste(), QStringLiteral("muu/2/7A##"));
  // File name, index, caption and two hash signs. For a bar with index 12 and caption X this would
  // be "koulu.vak/12/X##".
  const QString odotettu =
      QStringLiteral("koulu.vak/") + QString::number(p->Idx()) + QLatin1Char('/') + p->SingleCaption() + "##";
  EXPECT_EQ(p->GlobTunniste(), odotettu);
  EXPECT_GE(s.K->ChangeList()->IndexOf(VakriItem(p)), 0);
  // The check replaces stale identifiers but does not hand out new ones to bars or groups that
  // have none.
  EXPECT_TRUE(ilmanP->GlobTunniste().isEmpty());
  s.K->HandleChanges();
  // A second run finds nothing to do.
  s.K->TarkistaRyhmienGlobTunnisteet();
  // An empty change list shows that the first run left a stable state; repeated repairs would mark
  // objects as changed each time.
  EXPECT_EQ(s.K->ChangeList()->Count(), 0);
}

TEST(Yllapito, UniqueIdsAreFiftyBytesAndNewOnEveryRun) {
  // The same seed before each call, as two program runs started alike.
  SetRandSeed(1);
  const QByteArray a = TVakriKoulu::MakeUniqueId();
  // Back to the same seed, so the random generator by itself would yield the same bytes again. The
  // ids can differ only if something besides the seed goes into them.
  SetRandSeed(1);
  const QByteArray b = TVakriKoulu::MakeUniqueId();
  EXPECT_EQ(a.size(), 50);
  EXPECT_NE(a, b);
  // Byte 255 may not occur in an id. The cast is needed because char can be signed, and the byte
  // would then read as -1 and slip past the comparison.
  for (char c : a) EXPECT_NE(static_cast<unsigned char>(c), 255u);
}

TEST(Yllapito, PublishedIdentifiersSkipWeakOnes) {
  SijoitusKoulu s(1, 2);
  s.Ope[1]->SetWeakTunnistus(true);
  // Prefilled to show that the call replaces the contents instead of appending to them.
  TResTunnisteet t{QStringLiteral("vanha")};
  s.K->FindTunnisteet(t);
  EXPECT_EQ(std::count(t.begin(), t.end(), s.Ope[0]->Tunnistus()), 1);
  EXPECT_EQ(std::count(t.begin(), t.end(), s.Ope[1]->Tunnistus()), 0);
  EXPECT_EQ(std::count(t.begin(), t.end(), QStringLiteral("vanha")), 0);
  // Rebuilds the expected result from the resource list, so the final comparison also fixes the
  // order, not just the membership.
  TResTunnisteet odotettu;
  for (int i = 0; i < s.K->Resurssit()->Count(); ++i) {
    auto* r = VakriOlioAs<TCustomResurssi>(s.K->Resurssit(), i);
    if (!r->WeakTunnistus()) odotettu.push_back(r->Tunnistus());
  }
  EXPECT_EQ(t, odotettu);
}

// ---------------------------------------------------------------------------
// Sort comparisons
// ---------------------------------------------------------------------------

int YllTestMerkki(int32_t v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

TEST(YllapitoVertailut, NumberTextsAndPlainTexts) {
  struct Case {
    const char *A, *B;
    int Num, Str;
  };
  // Num is the expected sign of the number comparison and Str that of the text comparison. "2"
  // precedes "10" as a number but follows it as text. Where one side is not a number the number
  // comes first, and an empty text goes last by number but first as text. Case is ignored, and å
  // follows z as in Finnish order.
  const Case cases[] = {
      {"2", "10", -1, 1},   {"10", "10", 0, 0},  {"x", "5", 1, 1},    {"", "x", 1, -1},
      {"abc", "abd", -1, -1}, {"ÄÄ", "ää", 0, 0}, {"z", "å", -1, -1}, {" 7", "7", -1, -1},
  };
  SijoitusKoulu s(1, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.A) + " vs " + c.B);
    QString a = QString::fromUtf8(c.A), b = QString::fromUtf8(c.B);
    EXPECT_EQ(YllTestMerkki(s.K->CompareNumString(&a, &b)), c.Num);
    // Swapping the arguments must flip the sign, which a sort needs to reach a consistent order.
    EXPECT_EQ(YllTestMerkki(s.K->CompareNumString(&b, &a)), -c.Num);
    EXPECT_EQ(YllTestMerkki(s.K->CompareString(&a, &b)), c.Str);
  }
}

TEST(YllapitoVertailut, LessonsOfALessonScheme) {
  struct Case {
    int Paiva1, Alkaa1, Loppuu1;
    const char* Johto1;
    int Paiva2, Alkaa2, Loppuu2;
    const char* Johto2;
    int Maanantaista, Sunnuntaista;  // week starting on Monday, on Sunday
  };
  // The day decides first, then start, end and lead number. Day 7 against day 1 depends on the
  // week: it is later when weeks start on Monday and earlier when they start on Sunday. In the
  // third row the earlier start wins although its lead number is higher. Lead texts ignore case
  // and put ä after Z.
  const Case cases[] = {
      {1, 600, 675, "1", 2, 480, 555, "1", -1, -1},
      {7, 480, 555, "1", 1, 480, 555, "1", 1, -1},
      {3, 480, 555, "2", 3, 540, 615, "1", -1, -1},
      {3, 480, 555, "2", 3, 480, 540, "1", 1, 1},
      {3, 480, 555, "b", 3, 480, 555, "A", 1, 1},
      {3, 480, 555, "a", 3, 480, 555, "A", 0, 0},
      {3, 480, 555, "ä", 3, 480, 555, "Z", 1, 1},
  };
  SijoitusKoulu s(1, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Johto1) + " vs " + c.Johto2);
    TTuntikaavioTunti a, b;
    a.Paiva = c.Paiva1;
    a.Alkaa = c.Alkaa1;
    a.Loppuu = c.Loppuu1;
    a.JohtoNumero = QString::fromUtf8(c.Johto1);
    b.Paiva = c.Paiva2;
    b.Alkaa = c.Alkaa2;
    b.Loppuu = c.Loppuu2;
    b.JohtoNumero = QString::fromUtf8(c.Johto2);
    // The start day is a setting of the shared school and would stay as the previous row left it,
    // so every row sets it anew before comparing.
    s.K->SetWeekStartDay(1);
    EXPECT_EQ(YllTestMerkki(s.K->CompareTuntikaavioTunnit(&a, &b)), c.Maanantaista);
    EXPECT_EQ(YllTestMerkki(s.K->CompareTuntikaavioTunnit(&b, &a)), -c.Maanantaista);
    s.K->SetWeekStartDay(7);
    EXPECT_EQ(YllTestMerkki(s.K->CompareTuntikaavioTunnit(&a, &b)), c.Sunnuntaista);
  }
}

TEST(YllapitoVertailut, TrayBarsByPeriodTrayHoursLeadNumberAndCaption) {
  SijoitusKoulu s(3, 4);
  TTarjotin* t1 = s.K->CreateTarjotin(QStringLiteral("A"));
  TTarjotin* t2 = s.K->CreateTarjotin(QStringLiteral("B"));
  // Builds a one-group bar with equal hours throughout, leaving the period, tray, lead number and
  // the group's caption to decide. A null tray leaves the bar outside trays.
  auto bar = [&](int ryhma, TJakso* j, TTarjotin* t, const char* johto) {
    TPalkki* p = s.Ketju({s.Ryhmat[static_cast<size_t>(ryhma)]}, SkMurto(2), j);
    if (t) p->SetTarjotin(t);
    p->SetJohtoNumero(QString::fromUtf8(johto));
    return p;
  };
  TPalkki* ilman1 = bar(0, s.J1, nullptr, "");
  TPalkki* ilman1b = bar(1, s.J1, nullptr, "");
  TPalkki* ilman2 = bar(0, s.J2, nullptr, "");
  TPalkki* a2 = bar(2, s.J1, t1, "2");
  TPalkki* a10 = bar(0, s.J1, t1, "10");
  TPalkki* aTyhja = bar(1, s.J1, t1, "");
  TPalkki* b1 = bar(0, s.J1, t2, "1");
  // Created last but from an earlier group than a2, so its place before a2 cannot come from
  // creation order.
  TPalkki* a2b = bar(0, s.J1, t1, "2");
  s.K->HandleChanges();
  auto cmp = [&](TPalkki* a, TPalkki* b) {
    return YllTestMerkki(s.K->ComparePalkkiJaksoTarjotinTuntimaaraCaptionCrc(a, b));
  };
  EXPECT_EQ(cmp(ilman1, ilman2), -1);   // period caption first
  EXPECT_EQ(cmp(a10, ilman1), -1);      // a tray bar before one without
  EXPECT_EQ(cmp(b1, a2), 1);            // tray caption
  EXPECT_EQ(cmp(a2, a10), -1);          // lead numbers by value
  EXPECT_EQ(cmp(aTyhja, a10), 1);       // no lead number last
  EXPECT_EQ(cmp(a2b, a2), -1);          // same lead number: caption
  EXPECT_EQ(cmp(a2, a2), 0);
  // More weekly hours first.
  ilman1b->SetVvt(SkMurto(3));
  // 3 hours go before 2, so ilman1 sorts after ilman1b. The next check, by caption alone, gives
  // the opposite sign and thereby proves that the hours decided here.
  EXPECT_EQ(YllTestMerkki(s.K->ComparePalkkiTuntimaaraCaption(ilman1, ilman1b)), 1);
  EXPECT_EQ(YllTestMerkki(s.K->ComparePalkkiSingleCaption(ilman1, ilman1b)), -1);
  ilman1->SetCrcSimple(7);
  // Large enough to show that the checksums compare as unsigned values: read as signed it would be
  // -16 and sort before 7, and the 32-bit difference 7 - 0xFFFFFFF0 wraps round to 23, again the
  // wrong sign.
  ilman1b->SetCrcSimple(0xFFFFFFF0u);
  EXPECT_EQ(YllTestMerkki(s.K->ComparePalkkiCrcSimple(ilman1, ilman1b)), -1);
}

TEST(YllapitoVertailut, BarsByCourseOrPlacementTypeThenShortCaption) {
  struct Case {
    const char* Tyyppi1;  // "" = no type
    const char* Tunnus1;
    const char* Tyyppi2;
    const char* Tunnus2;
    int Odotus;
  };
  const Case cases[] = {
      {"Lähi", "A", "Etä", "A", 1},   // type caption first
      {"", "Z", "Etä", "A", -1},      // no type before any type
      {"Etä", "b", "Etä", "A", 1},    // same type: short caption
      {"Ääni", "A", "Zeta", "A", 1},  // Finnish order: Ä after Z
      {"Etä", "A", "Etä", "A", 0},
  };
  // Course types and placement types follow the same ordering rules, so one table serves both
  // comparators.
  for (int laji = 0; laji < 2; ++laji) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(laji == 0 ? "course type " : "placement type ") + c.Tyyppi1 + "/" + c.Tunnus1 +
                   " vs " + c.Tyyppi2 + "/" + c.Tunnus2);
      // A new school per row keeps the types created for one row away from the next.
      SijoitusKoulu s(1, 1);
      auto bar = [&](const char* tyyppi, const char* tunnus) {
        TPalkki* p = s.Ketju({s.Ryhmat[0]}, SkMurto(1));
        p->SetTunnus(QString::fromUtf8(tunnus));
        const QString nimi = QString::fromUtf8(tyyppi);
        // An empty name leaves the type unset. Equal names still create two type objects, so rows
        // with the same type also show that captions are compared and not pointers.
        if (!nimi.isEmpty()) {
          if (laji == 0)
            p->SetPalkinKurssiTyyppi(s.K->CreateKurssityyppi(nimi));
          else
            p->SetPalkinSijoitusTyyppi(s.K->CreateSijoitustyyppi(nimi, nimi));
        }
        return p;
      };
      TPalkki* a = bar(c.Tyyppi1, c.Tunnus1);
      TPalkki* b = bar(c.Tyyppi2, c.Tunnus2);
      s.K->HandleChanges();
      const auto cmp = laji == 0 ? &TVakriKoulu::ComparePalkkiKurssityyppiCaption
                                 : &TVakriKoulu::ComparePalkkiSijoitustyyppiCaption;
      EXPECT_EQ(YllTestMerkki((s.K->*cmp)(a, b)), c.Odotus);
      EXPECT_EQ(YllTestMerkki((s.K->*cmp)(b, a)), -c.Odotus);
    }
  }
  // Without its own type a bar sorts by its course's.
  SijoitusKoulu s(2, 1);
  // The first bar gets no type of its own and falls back on B from its course, while the second
  // carries A. B against A gives 1, although the short captions alone would give -1, as the last
  // check shows.
  s.Kurssit[0]->SetKurssiTyyppi(s.K->CreateKurssityyppi(QStringLiteral("B")));
  TPalkki* kurssin = s.Ketju({s.Ryhmat[0]}, SkMurto(1));
  TPalkki* oma = s.Ketju({s.Ryhmat[1]}, SkMurto(1));
  oma->SetPalkinKurssiTyyppi(s.K->CreateKurssityyppi(QStringLiteral("A")));
  s.K->HandleChanges();
  EXPECT_EQ(YllTestMerkki(s.K->ComparePalkkiKurssityyppiCaption(kurssin, oma)), 1);
  EXPECT_EQ(YllTestMerkki(s.K->ComparePalkkiSingleLyhCaption(kurssin, oma)), -1);
}

// A chain row as the lists hold one: its bar and a fixed tray measure.
class YllTestRivi : public TObject, public TVakriPalkkiRivi {
 public:
  // Keeps the pointer without owning the bar, so the bar must outlive the row.
  YllTestRivi(TPalkki* Palkki, TMurtoLuku Kesto) : FPalkki(Palkki), FKesto(Kesto) {}
  TPalkki* RivinPalkki() const override { return FPalkki; }
  // Answers with the fixed measure for the bar's own period and zero for any other, so a
  // comparator that asks about the wrong period would see no difference between rows.
  TMurtoLuku TarjotinKesto(const TJakso* Jakso) const override {
    return Jakso == FPalkki->Jakso() ? FKesto : MurtoZero();
  }

 private:
  TPalkki* FPalkki;
  TMurtoLuku FKesto;
};

TEST(YllapitoVertailut, ChainRowsCompareByTheirBarAndStudyWeeks) {
  SijoitusKoulu s(3, 4);
  TTarjotin* t = s.K->CreateTarjotin(QStringLiteral("A"));
  TPalkki* a = s.Ketju({s.Ryhmat[0]}, SkMurto(2), s.J1);
  TPalkki* b = s.Ketju({s.Ryhmat[1]}, SkMurto(2), s.J1);
  TPalkki* c = s.Ketju({s.Ryhmat[2]}, SkMurto(2), s.J1);
  for (TPalkki* p : {a, b}) p->SetTarjotin(t);
  s.K->HandleChanges();
  // Equal tray hours; the rows' study weeks decide, the more first.
  YllTestRivi ra(a, SkMurto(3));
  YllTestRivi rb(b, SkMurto(6));
  YllTestRivi rc(c, SkMurto(1));
  // A void pointer forgets its type, and this class has two bases that may lie at different
  // addresses. Converting through TObject first gives the address that list items are read back
  // from.
  void* ia = static_cast<TObject*>(&ra);
  void* ib = static_cast<TObject*>(&rb);
  void* ic = static_cast<TObject*>(&rc);
  // The helper takes either kind of list item: a row yields its bar, and a plain bar yields
  // itself. The row helper gives null for a plain bar, which is how the two are told apart.
  EXPECT_EQ(VakriRivinPalkkiItem(ia), a);
  EXPECT_EQ(VakriRivinPalkkiItem(VakriItem(a)), a);
  EXPECT_EQ(VakriPalkkiRiviItem(VakriItem(a)), nullptr);
  // The tray hours tie, so the measures of the rows decide: 3 against 6 puts a after b.
  EXPECT_EQ(YllTestMerkki(s.K->ComparePalkkiJaksoTarjotinTuntimaaraCaptionCrc(ia, ib)), 1);
  EXPECT_EQ(YllTestMerkki(s.K->ComparePalkkiJaksoTuntimaaraTarjotinCaption(ia, ib)), 1);
  EXPECT_EQ(YllTestMerkki(s.K->ComparePalkkiJaksoTuntimaaraTarjotinCaption(ib, ia)), -1);
  // The bars alone tie on hours and fall to their captions.
  EXPECT_EQ(YllTestMerkki(s.K->ComparePalkkiJaksoTuntimaaraTarjotinCaption(VakriItem(a), VakriItem(b))),
            YllTestMerkki(CompareSortKeyFi(a->Caption(), b->Caption())));
  // A row of a bar in a tray comes before one out of trays; a row compares
  // its bar's tray hours.
  EXPECT_EQ(YllTestMerkki(s.K->ComparePalkkiJaksoTarjotinTuntimaaraCaptionCrc(ia, ic)), -1);
  // Makes the hours of the bars 5 against 2, which puts c first. The rows' fixed measures, 1
  // against 3, would point the other way, so agreement with the bar comparison shows that the
  // measures are not used here.
  c->SetVvt(SkMurto(5));
  EXPECT_EQ(YllTestMerkki(s.K->ComparePalkkiTuntimaaraCaption(ic, ia)),
            YllTestMerkki(s.K->ComparePalkkiTuntimaaraCaption(VakriItem(c), VakriItem(a))));
}

TEST(Yllapito, AnotherSchoolsPeriodMapsOntoOneWithTheSameDates) {
  SijoitusKoulu toinen(1, 1);
  SijoitusKoulu oma(1, 1);
  TJakso* lyhyt = toinen.K->CreateJakso(toinen.JJ, QStringLiteral("L"), SijoitusKoulu::Maanantai,
                                         SijoitusKoulu::Maanantai + 4);
  lyhyt->SetLaskennallinenPituus(MurtoOne());
  // Long enough to be considered, with a length of 5, but its dates match none in the other
  // school. It separates a missing match from the refusal of short periods.
  TJakso* vino = toinen.K->CreateJakso(toinen.VuosiJJ, QStringLiteral("X"), SijoitusKoulu::Maanantai + 7,
                                        SijoitusKoulu::Maanantai + 41);
  vino->SetLaskennallinenPituus(SkMurto(5));
  toinen.K->HandleChanges();
  // A null period is accepted and gives null.
  EXPECT_EQ(oma.K->FindToisenKoulunJakso(nullptr, nullptr), nullptr);
  EXPECT_EQ(oma.K->FindToisenKoulunJakso(lyhyt, nullptr), nullptr);  // a week or less
  EXPECT_EQ(oma.K->FindToisenKoulunJakso(toinen.J1, nullptr), oma.J1);
  EXPECT_EQ(oma.K->FindToisenKoulunJakso(toinen.J2, oma.Vuosi), oma.J2);
  EXPECT_EQ(oma.K->FindToisenKoulunJakso(toinen.Vuosi, oma.Vuosi), oma.Vuosi);  // the default when dates match
  EXPECT_EQ(oma.K->FindToisenKoulunJakso(toinen.J2, oma.J1), nullptr);  // the default is of that system
  EXPECT_EQ(oma.K->FindToisenKoulunJakso(vino, nullptr), nullptr);  // no period with those dates
}

TEST(YllapitoVertailut, BarsOfAGroupAndChainTimes) {
  SijoitusKoulu s(1, 2);
  TPalkki* ilman = s.Ketju({s.Ryhmat[0]}, SkMurto(1));
  TPalkki* j2 = s.Ketju({s.Ryhmat[0]}, SkMurto(1), s.J2);
  TPalkki* j1 = s.Ketju({s.Ryhmat[0]}, SkMurto(1), s.J1);
  TPalkki* j1b = s.Ketju({s.Ryhmat[0]}, SkMurto(1), s.J1);
  s.K->HandleChanges();
  auto cmp = [&](TPalkki* a, TPalkki* b) { return YllTestMerkki(s.K->CompareRyhmanPalkit(a, b)); };
  EXPECT_EQ(cmp(ilman, j1), -1);
  EXPECT_EQ(cmp(j1, j2), -1);
  // All sort keys are equal here, and falling back on the index keeps the order of such bars
  // fixed.
  EXPECT_EQ(cmp(j1, j1b), -1);  // equal keys: by index
  EXPECT_EQ(cmp(j1, j1), 0);
  // Placing j1 overturns the previous result: the index favoured j1, but the placement key is
  // compared before the index.
  j1->SetPaiva(3);
  EXPECT_EQ(cmp(j1b, j1), -1);  // unplaced "0" before a placed key
  // Later start first, then later end.
  auto aika = [&](TPalkki* a, TPalkki* b) { return YllTestMerkki(s.K->CompareKetjuAjat(a, b)); };
  // The lists are owned here and lent to ChangeGridTunnit as plain pointers. The second holds
  // later lesson hours, so j1b must come out before j1.
  std::unique_ptr<TSafeTList> t1 = s.TuntiLista(0, 1), t2 = s.TuntiLista(1, 1);
  j1->SetPaiva(1);
  j1b->SetPaiva(1);
  j1->ChangeGridTunnit(t1.get());
  j1b->ChangeGridTunnit(t2.get());
  EXPECT_EQ(aika(j1b, j1), -1);
  EXPECT_EQ(aika(j1, j1b), 1);
  // Periods: none first, then by period system index and first date.
  auto jak = [&](TJakso* a, TJakso* b) { return YllTestMerkki(s.K->SortCompareJaksonAlkupvm(a, b)); };
  EXPECT_EQ(jak(nullptr, s.J1), -1);
  EXPECT_EQ(jak(s.J1, s.J2), -1);
  // The whole-year period belongs to another period system, whose index puts it after J1 whatever
  // the dates are.
  EXPECT_EQ(jak(s.Vuosi, s.J1), 1);
  EXPECT_EQ(jak(s.J2, s.J2), 0);
}

}  // namespace
