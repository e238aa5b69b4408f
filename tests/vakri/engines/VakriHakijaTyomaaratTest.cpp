// The workload query: what each run resets and charges on a small school,
// work-time types and tracking modes, the teacher form and the totals over
// two schools.
#include <gtest/gtest.h>

#include <memory>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "platform/Exceptions.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaTyomaarat.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriTuntimaara.h"
#include "vakri/model/VakriVersionControl.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/model/VakriVersionControl.h"

namespace {

// Total realised minutes, read from the model object itself. The query stores its figures there,
// so a value is valid until the next run that resets the same object.
int32_t TyomaaraToteutunut(const TResurssi* R) { return R->Tuntimaara()->Toteutunut()->Yhteensa(); }
int32_t TyomaaraToteutunut(const TLuokka* L) { return L->Tuntimaara()->Toteutunut()->Yhteensa(); }
int32_t TyomaaraHuojennus(const TResurssi* R) { return R->Tuntimaara()->Huojennus()->Yhteensa(); }

// Joins the index buffers in the order given; a query takes its object list in this form.
QByteArray TyomaaraIdxBuf(std::initializer_list<TVakriBaseClass*> Oliot) {
  QByteArray b;
  for (TVakriBaseClass* o : Oliot) b += OlioIdxBuf(o);
  return b;
}

struct TyomaaratTestiKoulu : KetjuKoulu {
  // Builds a one-group chain and adds the resources to its bar. Jakso may be null for a bar
  // without a period. Callers run HandleChanges themselves once all their bars are ready.
  TPalkki* Palkki(TRyhma* Ryhma, TMurtoLuku Vvt, TJakso* Jakso, std::initializer_list<TResurssi*> Resurssit) {
    TPalkki* p = Ketju({Ryhma}, Vvt, Jakso);
    for (TResurssi* r : Resurssit) p->AddResurssi(r);
    return p;
  }
};

class TyomaaratHaku : public ::testing::Test {
 protected:
  void SetUp() override { Hakija.SetKoulu(S.K); }
  // Frees once per entry in Haetut, so a test must push a query as many times as it has asked for
  // it, even when two requests returned the same object.
  void TearDown() override {
    for (TTyomaaratHaku* q : Haetut) Hakija.FreeHaku(&Kutsuja, q);
  }
  TTyomaaratHaku* Hae(const QString& Tyypit, const QByteArray& Kohteet = {}, int32_t HakuPvm = 0) {
    // Clearing the cached lists makes the run gather its bars anew. A test that wants the cached
    // bars must call AddTyomaaratHaku directly.
    S.K->ListCaches()->Clear();
    TTyomaaratHaku* q = Hakija.AddTyomaaratHaku(&Kutsuja, S.K, Tyypit, Kohteet, Paivat, nullptr, HakuPvm);
    Haetut.push_back(q);
    return q;
  }

  TyomaaratTestiKoulu S;
  TObject Kutsuja;
  // Initialised from S, which therefore has to be declared above it.
  QByteArray Paivat = PvmArrayToRaw(S.JJ->KaikkiPaivat());
  TVakriHakija Hakija;
  std::vector<TTyomaaratHaku*> Haetut;
};

TEST_F(TyomaaratHaku, ChargesTeachersRoomsAndClassesByTheRules) {
  // Bar a: six weeks of one weekly hour in the first period.
  S.Palkki(S.Ryhmat[0], SkMurto(1), S.J1, {S.Ope[0], S.Huone[0]});
  // Bar b: no period, valid only before the query date.
  TPalkki* b = S.Palkki(S.Ryhmat[1], SkMurto(2), nullptr, {S.Ope[1], S.Huone[1]});
  // The validity ends the day before the query date used below. The teacher is then not charged,
  // while the room and the class still are.
  b->SetVoimassaoloLop(SijoitusKoulu::Maanantai - 1);
  // Bar c: its period lies wholly after the calculation period system.
  TJaksoJarj* ensi = S.K->CreateJaksoJarj(QStringLiteral("Ensi vuosi"));
  // Day 400 to day 441 is 42 days, which agrees with the calculated length of six weeks set next.
  // The period belongs to a scheme of its own, so none of its days are among Paivat.
  TJakso* myohemmin = S.K->CreateJakso(ensi, QStringLiteral("E"), SijoitusKoulu::Maanantai + 400,
                                       SijoitusKoulu::Maanantai + 441);
  myohemmin->SetLaskennallinenPituus(SkMurto(6));
  S.Palkki(S.Ryhmat[2], SkMurto(1), myohemmin, {S.Ope[2], S.Huone[2]});
  // Bar d: zero hours never counts.
  S.Palkki(S.Ryhmat[3], SkMurto(0), S.J1, {S.Ope[3]});
  S.K->HandleChanges();
  // Without a period there is no simple figure to write down, so the model is asked for it. It
  // must be above zero, or the rows expecting 0 and those expecting mb could not be told apart.
  const int32_t mb = TuntimaaraMinuutit(S.K->LaskePalkinTyomaaraMinuutit(b, false, nullptr, false));
  ASSERT_GT(mb, 0);

  TTyomaaratHaku* q = Hae(QStringLiteral("OHL"), {}, SijoitusKoulu::Maanantai);
  // The result list stays empty because the figures go to the teachers, rooms and classes
  // themselves.
  EXPECT_EQ(q->Tulokset()->Count(), 0);
  EXPECT_TRUE(q->PaivitaOpt() && q->PaivitaHne() && q->PaivitaLkt());
  EXPECT_FALSE(q->PaivitaHlo() || q->PaivitaMuu());
  EXPECT_FALSE(q->UpdateAlways());
  struct Odotus {
    const char* Nimi;
    int32_t Saatu;
    int32_t Odotettu;
  };
  // The values are read as the table is built, so it has to come after the run. A period bar gives
  // 6 weeks x 1 hour x 60 = 360 minutes, and class 7A gets that plus mb from bar b.
  const Odotus odotukset[] = {
      {"teacher of a period bar", TyomaaraToteutunut(S.Ope[0]), 360},
      {"room of a period bar", TyomaaraToteutunut(S.Huone[0]), 360},
      {"teacher of a bar no longer valid", TyomaaraToteutunut(S.Ope[1]), 0},
      {"room of a bar no longer valid", TyomaaraToteutunut(S.Huone[1]), mb},
      {"teacher of a bar outside the dates", TyomaaraToteutunut(S.Ope[2]), 0},
      {"room of a bar outside the dates", TyomaaraToteutunut(S.Huone[2]), 0},
      {"teacher of a bar without hours", TyomaaraToteutunut(S.Ope[3]), 0},
      {"class of the counted teaching", TyomaaraToteutunut(S.Lk7A), 360 + mb},
      {"class of no counted bar", TyomaaraToteutunut(S.Lk7B), 0},
  };
  for (const Odotus& o : odotukset) {
    SCOPED_TRACE(o.Nimi);
    EXPECT_EQ(o.Saatu, o.Odotettu);
  }

  // Any date: the teacher of bar b is charged too, from the remembered bars.
  Hakija.FreeHaku(&Kutsuja, q);
  // The query has just been freed, so TearDown must not free it again.
  Haetut.clear();
  // Added directly instead of through Hae, which would clear the cached bar list that this step is
  // about.
  TTyomaaratHaku* kaikki = Hakija.AddTyomaaratHaku(&Kutsuja, S.K, QStringLiteral("OHL"), {}, Paivat, nullptr, 0);
  Haetut.push_back(kaikki);
  EXPECT_EQ(TyomaaraToteutunut(S.Ope[1]), mb);
  EXPECT_EQ(TyomaaraToteutunut(S.Ope[0]), 360);
  EXPECT_EQ(TyomaaraToteutunut(S.Lk7A), 360 + mb);
}

TEST_F(TyomaaratHaku, ObjectListsDecideWhatIsResetAndCharged) {
  S.Palkki(S.Ryhmat[0], SkMurto(1), S.J1, {S.Ope[0], S.Huone[0]});
  S.Palkki(S.Ryhmat[1], SkMurto(1), S.J2, {S.Ope[1], S.Huone[1], S.Ope[2]});
  S.K->HandleChanges();
  // 999 is a marker that no bar here produces: if it survives, the object was not reset; if it is
  // gone, it was. It is added after HandleChanges and before the run.
  S.Ope[0]->Tuntimaara()->Toteutunut()->Inc(999, tmmKaikki);

  // Indices that name nothing: nothing is reset or computed.
  Hae(QStringLiteral("O"), QByteArray("\x9f\x86\x01\x00", 4));
  EXPECT_EQ(TyomaaraToteutunut(S.Ope[0]), 999);

  // Teachers and rooms reset, only the listed teachers charged.
  S.Huone[0]->Tuntimaara()->Toteutunut()->Inc(999, tmmKaikki);
  S.Ope[3]->Tuntimaara()->Toteutunut()->Inc(999, tmmKaikki);
  // Teacher 2 shares a bar with the listed teacher 1 and still gets 0. Teacher 3 and room 0 drop
  // from 999 to 0, so an object can be reset without being charged.
  TTyomaaratHaku* q = Hae(QStringLiteral("OH"), TyomaaraIdxBuf({S.Ope[1], S.Ope[0]}));
  EXPECT_TRUE(q->PaivitaOpt() && q->PaivitaHne());
  EXPECT_EQ(TyomaaraToteutunut(S.Ope[0]), 360);
  EXPECT_EQ(TyomaaraToteutunut(S.Ope[1]), 360);
  EXPECT_EQ(TyomaaraToteutunut(S.Ope[2]), 0);
  EXPECT_EQ(TyomaaraToteutunut(S.Ope[3]), 0);
  EXPECT_EQ(TyomaaraToteutunut(S.Huone[0]), 0);
  EXPECT_EQ(TyomaaraToteutunut(S.Huone[1]), 0);

  // A listed room is charged; a request of the same parameters shares.
  TTyomaaratHaku* h = Hae(QString(), TyomaaraIdxBuf({S.Huone[1]}));
  EXPECT_EQ(TyomaaraToteutunut(S.Huone[1]), 360);
  EXPECT_TRUE(h->PaivitaHne());
  EXPECT_FALSE(h->PaivitaOpt());
  EXPECT_EQ(Hakija.AddTyomaaratHaku(&Kutsuja, S.K, QString(), TyomaaraIdxBuf({S.Huone[1]}), Paivat, nullptr, 0), h);
  // The second request returned the same object, so it is pushed once more to be freed twice.
  Haetut.push_back(h);
}

TEST_F(TyomaaratHaku, WorkTimeTypesReliefsAndTrackingModes) {
  S.K->SetTALajitKaytossa(true);
  S.K->SetTAMoodiSeurantaKaytossa(true);
  S.K->SetTALaji(QStringLiteral("Opetus"));
  auto* ope = static_cast<TOpettaja*>(S.Ope[0]);
  TTALaji* opetus = S.K->CreateTALaji(QStringLiteral("Opetus"));
  // The teacher has to belong to the type before the run, as the same minutes are checked both on
  // the teacher and on the type.
  ASSERT_TRUE(opetus->ChangeOpettaja(ope));
  TKurssiTyyppi* huojennus = S.K->CreateKurssityyppi(QStringLiteral("Huojennus"));
  huojennus->SetOpetusTyoKerroin(MurtoOne());
  // Sends the minutes of a bar with this course type to the reliefs instead of the realised total.
  // The factor of one keeps them at the full 360.
  huojennus->SetLasketaanHuojennuksiin(true);

  // Placed, unbound time.
  TPalkki* sijoitettu = S.Palkki(S.Ryhmat[0], SkMurto(1), S.J1, {ope});
  // Mode 2 is counted as unbound; the next bar keeps the default and is counted as bound.
  sijoitettu->SetPalkinTAMoodi(2);
  KetjuKoulu::Aseta(sijoitettu, S.J1, 1, 480, 75);
  // Periodised only, the default (bound) mode.
  S.Palkki(S.Ryhmat[1], SkMurto(1), S.J1, {ope});
  // A relief.
  TPalkki* h = S.Palkki(S.Ryhmat[2], SkMurto(1), S.J1, {ope});
  h->SetPalkinKurssiTyyppi(huojennus);
  S.K->HandleChanges();

  TTyomaaratHaku* q = Hae(QStringLiteral("O"));
  EXPECT_TRUE(q->UpdateAlways());
  ASSERT_NE(q->TALajit(), nullptr);
  EXPECT_EQ(q->TALajit()->Count(), 1);
  const TTuntimaaraJako* oma = ope->Tuntimaara()->Toteutunut();
  const TTuntimaaraJako* laji = opetus->Tuntimaara()->Toteutunut();
  struct Odotus {
    const char* Nimi;
    int32_t Saatu;
    int32_t Odotettu;
  };
  // Three bars of 360 minutes: two make the realised total of 720 and the third is the relief.
  // Both realised bars count as periodised for the type, but just the placed one as placed, hence
  // 720 against 360.
  const Odotus odotukset[] = {
      {"realised total", oma->Yhteensa(), 720},
      {"realised unbound", oma->Sitomaton(), 360},
      {"realised bound", oma->Sidottu(), 360},
      {"relief total", TyomaaraHuojennus(ope), 360},
      {"relief bound", ope->Tuntimaara()->Huojennus()->Sidottu(), 360},
      {"type realised", laji->Yhteensa(), 720},
      {"type periodised", laji->Jaksotettu(), 720},
      {"type placed", laji->Sijoitettu(), 360},
      {"type unbound", laji->Sitomaton(), 360},
      {"type relief", opetus->Tuntimaara()->Huojennus()->Yhteensa(), 360},
      {"type relief periodised", opetus->Tuntimaara()->Huojennus()->Jaksotettu(), 0},
  };
  for (const Odotus& o : odotukset) {
    SCOPED_TRACE(o.Nimi);
    EXPECT_EQ(o.Saatu, o.Odotettu);
  }

  // A change batch runs the query again over the same model objects.
  h->SetPalkinKurssiTyyppi(nullptr);
  h->AnnounceChange();
  S.K->HandleChanges();
  Hakija.HandleAfterChange(nullptr);
  EXPECT_EQ(TyomaaraHuojennus(ope), 0);
  EXPECT_EQ(TyomaaraToteutunut(ope), 1080);
}

// A course type whose workload rule fails while asked to.
class TTyomaaraHeittavaTyyppi : public TKurssiTyyppi {
 public:
  // Lets the test build the school undisturbed and make the rule fail for a chosen run.
  bool Heita = false;
  bool LasketaanTyomaariin() const override {
    if (Heita) throw Exception(QStringLiteral("rikki"));
    return true;
  }
};

TEST_F(TyomaaratHaku, ARunBrokenMidwayLeavesNoPartialBarListBehind) {
  S.Palkki(S.Ryhmat[0], SkMurto(1), S.J1, {S.Ope[0]});
  // Lives on the stack while the bars belong to the fixture's school, so the bar has to let go of
  // it before the test ends.
  TTyomaaraHeittavaTyyppi tyyppi;
  tyyppi.SetOpetusTyoKerroin(MurtoOne());
  TPalkki* rikki = S.Palkki(S.Ryhmat[1], SkMurto(1), S.J1, {S.Ope[1]});
  rikki->SetPalkinKurssiTyyppi(&tyyppi);
  // Comes after the failing bar on purpose. If the broken run left a shortened list in the cache,
  // teacher 0 would get 360 in the next run instead of 720.
  S.Palkki(S.Ryhmat[2], SkMurto(1), S.J2, {S.Ope[0]});
  S.K->HandleChanges();
  // The list must be empty here, so that the failing run is the one that starts to gather it.
  S.K->ListCaches()->Clear();
  tyyppi.Heita = true;
  EXPECT_THROW(Hakija.AddTyomaaratHaku(&Kutsuja, S.K, QStringLiteral("O"), {}, Paivat, nullptr, 0), Exception);
  // The exception prevents the query from being returned, yet it stays registered. It has to be
  // looked up, both to run it again and to have TearDown free it.
  TTyomaaratHaku* q = Hakija.FindTyomaaratHaku(S.K, QStringLiteral("O"), {}, Paivat, nullptr, 0);
  ASSERT_NE(q, nullptr);
  Haetut.push_back(q);
  // The next run, with the school unchanged, still sees every bar.
  tyyppi.Heita = false;
  // Runs the query directly and leaves the caches alone, since clearing them would hide a partial
  // list.
  q->Hae();
  EXPECT_EQ(TyomaaraToteutunut(S.Ope[0]), 720);
  EXPECT_EQ(TyomaaraToteutunut(S.Ope[1]), 360);
  // Detaches the local course type before it is destroyed; the school outlives it.
  rikki->SetPalkinKurssiTyyppi(nullptr);
}

TEST_F(TyomaaratHaku, TeacherFormByIdentifierOrIndex) {
  S.Palkki(S.Ryhmat[0], SkMurto(1), S.J1, {S.Ope[0]});
  S.Palkki(S.Ryhmat[1], SkMurto(1), S.J1, {S.Ope[1]});
  S.K->HandleChanges();
  TOpettajanTyomaaratHaku* t =
      Hakija.AddOpettajanTyomaaratHaku(&Kutsuja, S.K, S.Ope[1]->Tunnistus(), Paivat, nullptr, 0);
  EXPECT_EQ(TyomaaraToteutunut(S.Ope[1]), 360);
  EXPECT_EQ(TyomaaraToteutunut(S.Ope[0]), 0);
  // The identifier has been resolved to the teacher's index, so the object list looks the same as
  // that of a request by index.
  EXPECT_EQ(t->KohteetIdxBuf(), OlioIdxBuf(S.Ope[1]));
  // Another teacher and another form of request, so a separate query is expected.
  TOpettajanTyomaaratHaku* i = Hakija.AddOpettajanTyomaaratHaku(&Kutsuja, S.K, OlioIdx(S.Ope[0]), Paivat, nullptr, 0);
  EXPECT_NE(i, t);
  EXPECT_EQ(TyomaaraToteutunut(S.Ope[0]), 360);
  // The general request with the same object list is answered by the teacher query.
  EXPECT_EQ(Hakija.AddTyomaaratHaku(&Kutsuja, S.K, QString(), OlioIdxBuf(S.Ope[0]), Paivat, nullptr, 0), i);
  // Pays back the general request above, which returned this same query. The loop at the end frees
  // it a second time for the original request.
  Hakija.FreeHaku(&Kutsuja, i);
  // A teacher the school does not know: nothing runs.
  TOpettajanTyomaaratHaku* tyhja =
      Hakija.AddOpettajanTyomaaratHaku(&Kutsuja, S.K, QStringLiteral("#ei_ketaan"), Paivat, nullptr, 0);
  EXPECT_TRUE(tyhja->KohteetIdxBuf().isEmpty());
  // The casts to the common base give the braced list a single element type. These queries are not
  // in Haetut, so they are freed here, after which no query may remain.
  for (TVakriHaku* q : {static_cast<TVakriHaku*>(t), static_cast<TVakriHaku*>(i), static_cast<TVakriHaku*>(tyhja)})
    Hakija.FreeHaku(&Kutsuja, q);
  EXPECT_EQ(Hakija.HakuLista()->Count(), 0);
}

// Index 0 names no teacher: such a request is not the request of a teacher
// named by identifier, and an identifier request never takes an index one.
TEST_F(TyomaaratHaku, ARequestByIndexZeroMatchesNoTeacherRequestByIdentifier) {
  S.Palkki(S.Ryhmat[1], SkMurto(1), S.J1, {S.Ope[1]});
  S.K->HandleChanges();
  TOpettajanTyomaaratHaku* t =
      Hakija.AddOpettajanTyomaaratHaku(&Kutsuja, S.K, S.Ope[1]->Tunnistus(), Paivat, nullptr, 0);
  // The typed zero picks the index form of the call. The query is created but gets an empty object
  // list.
  TOpettajanTyomaaratHaku* nolla = Hakija.AddOpettajanTyomaaratHaku(&Kutsuja, S.K, uint32_t{0}, Paivat, nullptr, 0);
  EXPECT_NE(nolla, t);
  EXPECT_TRUE(nolla->KohteetIdxBuf().isEmpty());
  TOpettajanTyomaaratHaku* i = Hakija.AddOpettajanTyomaaratHaku(&Kutsuja, S.K, OlioIdx(S.Ope[1]), Paivat, nullptr, 0);
  EXPECT_NE(i, t);
  // All three queries are alive during these lookups. Both t and i mean the same teacher, so the
  // form of the request has to tell them apart.
  EXPECT_EQ(Hakija.FindOpettajanTyomaaratHaku(S.K, S.Ope[1]->Tunnistus(), Paivat, nullptr, 0), t);
  EXPECT_EQ(Hakija.FindOpettajanTyomaaratHaku(S.K, OlioIdx(S.Ope[1]), Paivat, nullptr, 0), i);
  for (TVakriHaku* q : {static_cast<TVakriHaku*>(t), static_cast<TVakriHaku*>(nolla), static_cast<TVakriHaku*>(i)})
    Hakija.FreeHaku(&Kutsuja, q);
}

TEST_F(TyomaaratHaku, WorkTimeTypeListsMatchAsTheCacheRules) {
  TSafeStringList ab;
  ab.Add(QStringLiteral("B"));
  ab.Add(QStringLiteral("a"));
  TTyomaaratHaku* q = Hakija.AddTyomaaratHaku(&Kutsuja, S.K, QStringLiteral("O"), {}, Paivat, &ab, 0);
  Haetut.push_back(q);
  ASSERT_NE(q->TALajit(), nullptr);
  // The list was given as B, a and is kept sorted without regard to case; by plain character codes
  // B would come first.
  EXPECT_EQ(q->TALajit()->Strings(0), QStringLiteral("a"));
  TSafeStringList sama;
  sama.Add(QStringLiteral("a"));
  sama.Add(QStringLiteral("B"));
  TSafeStringList muu;
  muu.Add(QStringLiteral("a"));
  // The match is not symmetric. A request without types accepts a query that has them, and a list
  // with the same types matches in any order. A list that lacks B does not match, and neither does
  // another query date.
  EXPECT_EQ(Hakija.FindTyomaaratHaku(S.K, QStringLiteral("O"), {}, Paivat, nullptr, 0), q);
  EXPECT_EQ(Hakija.FindTyomaaratHaku(S.K, QStringLiteral("O"), {}, Paivat, &sama, 0), q);
  EXPECT_EQ(Hakija.FindTyomaaratHaku(S.K, QStringLiteral("O"), {}, Paivat, &muu, 0), nullptr);
  EXPECT_EQ(Hakija.FindTyomaaratHaku(S.K, QStringLiteral("O"), {}, Paivat, &sama, 1), nullptr);
  TTyomaaratHaku* ilman = Hakija.AddTyomaaratHaku(&Kutsuja, S.K, QStringLiteral("H"), {}, Paivat, nullptr, 0);
  Haetut.push_back(ilman);
  // This query has no types, so a request that names one must not be answered by it.
  EXPECT_EQ(ilman->TALajit(), nullptr);
  EXPECT_EQ(Hakija.FindTyomaaratHaku(S.K, QStringLiteral("H"), {}, Paivat, &muu, 0), nullptr);
}

// Two loaded schools that share a teacher and a staff member, who is an
// other resource in the second school.
class TyomaaratKahdessaKoulussa : public ::testing::Test {
 protected:
  // Both schools use these identifiers for their own objects, which is what connects a person
  // across the schools.
  static constexpr const char* kOpe = "#7_Opettaja/Olli";
  static constexpr const char* kHlo = "#8_Hoitaja/Heli";

  void SetUp() override {
    // Replaces the global talk object and keeps the previous one for TearDown. The replacement is
    // a fixture member, so it must not stay in use after the test.
    Edellinen = SetVakriTalk(&Talk);
    TVakriFileVersion v;
    v.Id = QStringLiteral("oma");
    v.Mode = vmActive;
    Oma.K->SetVersion(v);
    Oma.K->SetJulkinenKaikkiKoulut(true);
    Oma.K->SetEkaPaiva(SijoitusKoulu::Maanantai);
    // Day 0 to day 83 is 84 days, the same twelve weeks that the other school's single period is
    // given as its calculated length.
    Oma.K->SetVikaPaiva(SijoitusKoulu::Maanantai + 83);
    Oma.K->SetTALajitKaytossa(true);
    Oma.K->SetTALaji(QStringLiteral("Opetus"));
    OmaOpe = static_cast<TOpettaja*>(Oma.K->CreateResurssi(vakrityyppi::Opettaja, 7, QString::fromLatin1(kOpe),
                                                           QStringLiteral("Opettaja"), QStringLiteral("Olli"), {}, {},
                                                           {}, {}));
    OmaHlo = Oma.K->CreateResurssi(vakrityyppi::Henkilokunta, 8, QString::fromLatin1(kHlo), QStringLiteral("Hoitaja"),
                                   QStringLiteral("Heli"), {}, {}, {}, {});
    ASSERT_TRUE(Oma.K->CreateTALaji(QStringLiteral("Opetus"))->ChangeOpettaja(OmaOpe));
    // The teacher has two bars and the staff member one, so their totals differ and a mix-up
    // between them would show.
    Oma.Palkki(Oma.Ryhmat[0], SkMurto(1), Oma.J1, {OmaOpe, OmaHlo});
    Oma.Palkki(Oma.Ryhmat[1], SkMurto(2), Oma.J2, {OmaOpe});
    Oma.K->HandleChanges();

    // Registers the school by name first. The loaded object is attached to this entry at the end
    // of the setup, found by the same name.
    Talk.Mirror(0)->AddSchool({QStringLiteral("toinen"), QStringLiteral("toinen"), {}, QByteArray("1")}, false);
    Toinen = new TVakriKoulu();
    Toinen->SetKouluId(2);
    Toinen->SetUniqueId(QByteArray("toinen-koulu"));
    // Both callbacks are set before the first object is created. This one hands out running
    // indices from 5000, and the save callback stores nothing.
    Toinen->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
    Toinen->OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
    // The version object is reused with a new id; its active mode carries over from the first
    // school.
    v.Id = QStringLiteral("toinen");
    Toinen->SetVersion(v);
    Toinen->SetJulkinenKaikkiKoulut(true);
    Toinen->SetEkaPaiva(SijoitusKoulu::Maanantai);
    Toinen->SetVikaPaiva(SijoitusKoulu::Maanantai + 83);
    Toinen->SetTALaji(QStringLiteral("Opetus"));
    TJaksoJarj* jj = Toinen->CreateJaksoJarj(QStringLiteral("Vuosi"));
    TJakso* vuosi = Toinen->CreateJakso(jj, QStringLiteral("V"), SijoitusKoulu::Maanantai, SijoitusKoulu::Maanantai + 83);
    vuosi->SetLaskennallinenPituus(SkMurto(12));
    ToinenOpe = static_cast<TOpettaja*>(Toinen->CreateResurssi(vakrityyppi::Opettaja, 7, QString::fromLatin1(kOpe),
                                                               QStringLiteral("Opettaja"), QStringLiteral("Olli"), {},
                                                               {}, {}, {}));
    // The same identifier as the staff member of the first school but another resource type, so
    // the sums have to pair the two by identifier.
    ToinenMuu = Toinen->CreateResurssi(vakrityyppi::MuuResurssi, 8, QString::fromLatin1(kHlo),
                                       QStringLiteral("Hoitaja"), QStringLiteral("Heli"), {}, {}, {}, {});
    ASSERT_TRUE(Toinen->CreateTALaji(QStringLiteral("Opetus"))->ChangeOpettaja(ToinenOpe));
    // The first school has no type of this name. The query must therefore borrow it before the
    // minutes can be added up by type.
    ASSERT_TRUE(Toinen->CreateTALaji(QStringLiteral("Muu"))->ChangeOpettaja(ToinenOpe));
    TKurssiTyyppi* muu = Toinen->CreateKurssityyppi(QStringLiteral("Muu"));
    muu->SetOpetusTyoKerroin(MurtoOne());
    // Bars with this course type are charged to the type "Muu" instead of the school's default.
    muu->SetTALaji(QStringLiteral("Muu"));
    TKurssi* ku = Toinen->CreateKurssi(1, QStringLiteral("T1"), QStringLiteral("Toinen kurssi"), {});
    TRyhma* g = Toinen->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("T1.1"), {});
    // The first bar has one hour and goes to the default type; the second has two hours and goes
    // to "Muu". Both types thus get minutes of their own, in different amounts.
    for (int i = 0; i < 2; ++i) {
      TPalkki* p = g->CreatePalkki();
      p->SetVvt(SkMurto(i + 1));
      p->AddResurssi(ToinenOpe);
      p->AddResurssi(ToinenMuu);
      if (i == 1) p->SetPalkinKurssiTyyppi(muu);
    }
    Toinen->HandleChanges();
    // Attached after HandleChanges, when the school is complete, both to the database object and
    // to the entry registered above.
    Talk.Mirror(0)->VakriKanta()->AddKoulu(Toinen);
    Talk.Mirror(0)->FindKouluByFilename(QStringLiteral("toinen"))->SetKoulu(Toinen);
  }
  void TearDown() override { SetVakriTalk(Edellinen); }

  // The school's own workload, computed with it as the opened school.
  void OmaLaskenta(TVakriKoulu* K, const QByteArray& Kohteet) {
    TVakriHakija h;
    h.SetKoulu(K);
    TObject k;
    K->ListCaches()->Clear();
    h.FreeHaku(&k, h.AddTyomaaratHaku(&k, K, QString(), Kohteet, {}, nullptr, 0));
  }

  // Declared first and so destroyed last, after the first school.
  TVakriKoulutManagerClient Talk;
  TVakriKoulutManagerClient* Edellinen = nullptr;
  TyomaaratTestiKoulu Oma;
  TVakriKoulu* Toinen = nullptr;
  uint32_t Seuraava = 5000;
  TOpettaja* OmaOpe = nullptr;
  TResurssi* OmaHlo = nullptr;
  TOpettaja* ToinenOpe = nullptr;
  TResurssi* ToinenMuu = nullptr;
};

TEST_F(TyomaaratKahdessaKoulussa, TotalsMatchThePerSchoolSums) {
  OmaLaskenta(Oma.K, TyomaaraIdxBuf({OmaOpe, OmaHlo}));
  // Copied to plain numbers, because the later runs overwrite the same model objects.
  const int32_t omaOpe = TyomaaraToteutunut(OmaOpe), omaHlo = TyomaaraToteutunut(OmaHlo);
  OmaLaskenta(Toinen, TyomaaraIdxBuf({ToinenOpe, ToinenMuu}));
  const int32_t toinenOpe = TyomaaraToteutunut(ToinenOpe), toinenMuu = TyomaaraToteutunut(ToinenMuu);
  const int32_t toinenMuuLaji = ToinenOpe->FindTALaji(QStringLiteral("Muu"))->Tuntimaara()->Toteutunut()->Yhteensa();
  const int32_t toinenOpetusLaji =
      ToinenOpe->FindTALaji(QStringLiteral("Opetus"))->Tuntimaara()->Toteutunut()->Yhteensa();
  // With a zero on either side, a sum that left out one school could still pass.
  ASSERT_GT(omaOpe, 0);
  ASSERT_GT(omaHlo, 0);
  ASSERT_GT(toinenOpe, 0);
  ASSERT_GT(toinenMuu, 0);
  ASSERT_GT(toinenMuuLaji, 0);
  ASSERT_GT(toinenOpetusLaji, 0);
  // The other school's figures are wiped so that the sums must come from
  // the other-school query.
  ToinenOpe->ClearToteutuneetTuntimaarat();
  ToinenMuu->ClearToteutuneetTuntimaarat();

  TVakriHakija hakija;
  hakija.SetKoulu(Oma.K);
  TObject raportti;
  Oma.K->ListCaches()->Clear();
  const TPvmArray paivat = Oma.JJ->KaikkiPaivat();
  TTyomaaratHaku* q =
      hakija.AddTyomaaratHaku(&raportti, Oma.K, QStringLiteral("OE"), {}, PvmArrayToRaw(paivat), nullptr, 0);
  // Guards the rest of the test: the first school has to take other schools into account, or there
  // would be nothing to add up.
  ASSERT_TRUE(q->HuomioiMuutKoulut());
  // The teacher borrowed the other school's type it lacks.
  TTALaji* lainattu = OmaOpe->FindTALaji(QStringLiteral("Muu"));
  ASSERT_NE(lainattu, nullptr);
  EXPECT_TRUE(lainattu->IsToisenKoulunTALaji());
  ASSERT_NE(q->TALajit(), nullptr);
  // The school's own "Opetus" and the borrowed "Muu".
  EXPECT_EQ(q->TALajit()->Count(), 2);

  // The other school's query must exist and have run before the totals are updated, since its
  // figures were wiped above.
  q->AddToistenKoulujenHaut(nullptr, paivat);
  ASSERT_EQ(q->ToistenKoulujenHaut()->Count(), 1);
  auto* toinen = static_cast<TTyomaaratHaku*>(q->ToistenKoulujenHaut()->Items(0));
  EXPECT_EQ(toinen->Koulu(), Toinen);
  EXPECT_TRUE(toinen->ToisenKoulunHaku());
  EXPECT_FALSE(toinen->UpdateAlways());
  q->PaivitaToteutuneetYhteensa();

  // The wiped figure is back at its earlier value, so the other-school query charges the same
  // minutes as the school's own run.
  EXPECT_EQ(TyomaaraToteutunut(ToinenOpe), toinenOpe);
  EXPECT_EQ(OmaOpe->Tuntimaara()->ToteutunutYhteensa()->Yhteensa(), omaOpe + toinenOpe);
  EXPECT_EQ(OmaHlo->Tuntimaara()->ToteutunutYhteensa()->Yhteensa(), omaHlo + toinenMuu);
  // The first school has no bars of the borrowed type, so its total is the other school's share
  // alone.
  EXPECT_EQ(lainattu->Tuntimaara()->ToteutunutYhteensa()->Yhteensa(), toinenMuuLaji);
  TTALaji* opetus = OmaOpe->FindTALaji(QStringLiteral("Opetus"));
  EXPECT_EQ(opetus->Tuntimaara()->ToteutunutYhteensa()->Yhteensa(),
            opetus->Tuntimaara()->Toteutunut()->Yhteensa() + toinenOpetusLaji);

  // A school that keeps to itself totals only its own.
  Oma.K->SetPerusMenuStr(QByteArray("110"));
  EXPECT_FALSE(q->HuomioiMuutKoulut());
  q->PaivitaToteutuneetYhteensa();
  // The total falls from omaOpe + toinenOpe back to omaOpe, so an update computes it anew and does
  // not add to the old value.
  EXPECT_EQ(OmaOpe->Tuntimaara()->ToteutunutYhteensa()->Yhteensa(), omaOpe);

  hakija.FreeHaku(&raportti, q);
  // One free empties the list, so the query made for the other school does not linger in it.
  EXPECT_EQ(hakija.HakuLista()->Count(), 0);
}

}  // namespace
