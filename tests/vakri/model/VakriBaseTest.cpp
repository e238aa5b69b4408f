/*
 * Drives the school model through its public calls and checks how objects are numbered, saved,
 * found, sorted, deleted and shared between schools, and how teachers' workload is summed.
 * KouluFixture supplies handlers that number new objects and log the saves; HandleChanges carries
 * announced changes through them. Deleted objects can be freed in that step, so tests keep the
 * index beforehand and look the object up by it afterwards. Two helpers walk a whole school for
 * dangling references and for sort order, and the large deletion test runs both after each stage.
 * A second fixture adds a teacher with one bar for the workload tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/DateTime.h"
#include "support/TestSupport.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriJaksoValinta.h"

using testsupport::FromHex;
using testsupport::Hex;

namespace {

// A school with an enumerate and a save handler, as the session sets them.
struct KouluFixture {
  TVakriKoulu* K = new TVakriKoulu();
  uint32_t Seuraava = 1000;
  // Indexes in the order of saving, deletions included. Tests clear the list before the step they
  // want to observe.
  QList<uint32_t> Tallennetut;
  int Loput = 0;

  KouluFixture() {
    // The school gets its own index by hand; objects numbered by the handler start from 1000 and
    // so cannot collide with it.
    K->SetIdx(1);
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
    // The handler is also called with a null object. Such a call names nothing to save, so it is
    // counted apart instead of being dereferenced.
    K->OnVakriSaveClass = [this](TVakriKoulu*, TVakriBaseClass* o) {
        if (o) {
        Tallennetut << o->Idx();
      } else {
        ++Loput;
      }
    };
    // Runs one round with both handlers in place, so that the school's own first changes are dealt
    // with before a test begins to look at saves.
    K->HandleChanges();
  }
  ~KouluFixture() { delete K; }
};

// The cast is unchecked: the caller must name a type that fits the objects the list really holds.
template <typename T>
QList<T*> Items(const TSafeTList* l) {
  QList<T*> r;
  for (int i = 0; i < l->Count(); ++i) r << static_cast<T*>(VakriOlio(l->Items(i)));
  return r;
}

// Every reference any live object holds must point at a live object.
void TarkistaViittaukset(TVakriKoulu* K) {
  // Collects the addresses of all live objects first. References are then looked up by address
  // without being followed, so a pointer to a freed object is reported instead of crashing the
  // check.
  std::set<const void*> elavat;
  for (int i = 0; i < K->Oliot()->Count(); ++i) elavat.insert(K->Oliot()->Items(i));
  // A null reference is fine, since deleting an object is expected to clear the fields that
  // pointed at it.
  auto ok = [&](const void* p, const char* mika) {
    if (p) {
      EXPECT_TRUE(elavat.count(p)) << "dangling " << mika;
    }
  };
  auto lista = [&](const TSafeTList* l, const char* mika) {
    if (l)
      for (int i = 0; i < l->Count(); ++i) ok(l->Items(i), mika);
  };
  for (TSafeTList* l : {K->Kurssit(), K->Resurssit(), K->Luokat(), K->Oppilaat(), K->Opettajat(), K->Huoneet(),
                        K->Henkilokunta(), K->MuutResurssit(), K->Ryhmat(), K->MuutTehtavat(), K->Palkit(),
                        K->Jaksot(), K->JaksoJarjestelmat(), K->Tarjottimet(), K->SijGrids(), K->SijPaivat(),
                        K->SijTunnit(), K->KiertoTuntiKaaviot(), K->KiertoTuntiPositiot(),
                        K->KiertoTuntiPositioTunnit(), K->KurssiTyypit(), K->SijoitusTyypit(), K->Projektit(),
                        K->TALajit(), K->SelkarSarakeHaut()})
    lista(l, "school list");
  ok(K->DefaultJakso(), "default period");
  ok(K->DefaultJaksoJarj(), "default system");
  ok(K->DefaultGrid(), "default grid");
  for (int i = 0; i < K->Oliot()->Count(); ++i) {
    TVakriBaseClass* o = VakriOlio(K->Oliot()->Items(i));
    // An object still in the main list must be active; one marked as deleted should have left the
    // list by the time the changes are handled.
    EXPECT_EQ(o->Deleted(), dsAktiivinen);
    // The casts are separate tests and not an else chain because one object can match several: a
    // teacher is also a resource, so both its general and its own references get checked.
    if (auto* r = dynamic_cast<TResurssi*>(o)) {
      ok(r->MainRyhma(), "main group");
      lista(r->TALajit(), "work-time types");
    }
    if (auto* t = dynamic_cast<TOpettaja*>(o)) {
      ok(t->Huone(), "teacher room");
      lista(t->MuutResurssit(), "teacher resources");
    }
    if (auto* g = dynamic_cast<TRyhma*>(o)) {
      ok(g->Kurssi(), "group course");
      lista(g->Palkit(), "group bars");
      lista(g->OppResurssit(), "group students");
      lista(g->NimetytRyhmat(), "named groups");
      ok(g->Projekti(), "project");
      ok(g->KurssiTyyppi(), "group course type");
      ok(g->RyhmanArviointiKerrat(), "group assessment");
      ok(g->KiertoTuntiPositio(), "rotation");
      ok(g->VastuuOpettaja(), "responsible teacher");
      lista(g->SpekulointiResurssit(), "speculative students");
    }
    if (auto* p = dynamic_cast<TPalkki*>(o)) {
      ok(p->Jakso(), "bar period");
      ok(p->Ryhma(), "bar group");
      lista(p->MuutResurssit(), "bar resources");
      lista(p->OppResurssit(), "bar students");
      ok(p->Tarjotin(), "bar tray");
      lista(p->GridTunnit(), "bar grid lessons");
      ok(p->PalkinKurssiTyyppi(), "bar course type");
      ok(p->PalkinSijoitusTyyppi(), "bar placement type");
      lista(p->TarjSijoitukset(), "tray placements");
      lista(p->PalkinResurssienTiedot(), "bar data");
      // The chain links are plain fields and not owned lists, so a bar that goes has to be taken
      // out of both neighbours.
      ok(p->KetjuNext, "chain next");
      ok(p->KetjuPrev, "chain prev");
      ok(p->VirtualLink, "virtual link");
    }
    if (auto* t = dynamic_cast<TPalkinResurssinTieto*>(o)) {
      ok(t->Resurssi(), "data resource");
      ok(t->KurssiTyyppi(), "data course type");
      ok(t->SijoitusTyyppi(), "data placement type");
    }
    if (auto* k = dynamic_cast<TKurssi*>(o)) {
      lista(k->Ryhmat(), "course groups");
      lista(k->Valinnat(), "course choices");
      lista(k->Resurssit(), "course resources");
      ok(k->KurssiTyyppi(), "course type");
      ok(k->SijoitusTyyppi(), "course placement type");
      ok(k->ArviointiKerrat(), "course assessment");
    }
    if (auto* j = dynamic_cast<TJakso*>(o)) ok(j->JaksoJarj(), "period system");
    if (auto* jj = dynamic_cast<TJaksoJarj*>(o)) lista(jj->Jaksot(), "system periods");
    if (auto* t = dynamic_cast<TTarjotin*>(o)) ok(t->Jakso(), "tray period");
    if (auto* g = dynamic_cast<TSijGrid*>(o)) lista(g->Paivat(), "grid days");
    if (auto* d = dynamic_cast<TSijGridPaiva*>(o)) lista(d->Tunnit(), "day lessons");
    if (auto* t = dynamic_cast<TSijGridTunti*>(o)) {
      ok(t->AltTunti(), "alt lesson");
      ok(t->AltEmo(), "alt base");
    }
    if (auto* k = dynamic_cast<TKiertoTuntiKaavio*>(o)) lista(k->Positiot(), "positions");
    if (auto* p = dynamic_cast<TKiertoTuntiPositio*>(o)) {
      ok(p->Kaavio(), "scheme");
      lista(p->Tunnit(), "position lessons");
    }
    if (auto* t = dynamic_cast<TKiertoTuntiPositioTunti*>(o)) {
      ok(t->Positio(), "position");
      ok(t->Tunti(), "position grid lesson");
    }
    if (auto* s = dynamic_cast<TSijoitusTyyppi*>(o)) ok(s->KurssiTyyppi(), "placement course type");
    if (auto* t = dynamic_cast<TTALaji*>(o)) ok(t->Opettaja(), "work-time teacher");
  }
}

// Every sorted list of the school is in the order of its own comparison.
void TarkistaJarjestys(TVakriKoulu* K) {
  for (TSafeTList* l : {K->Oliot(), K->Kurssit(), K->Resurssit(), K->Luokat(), K->Oppilaat(), K->Opettajat(),
                        K->Huoneet(), K->Henkilokunta(), K->MuutResurssit(), K->Ryhmat(), K->MuutTehtavat(),
                        K->Jaksot(), K->Tarjottimet(), K->KurssiTyypit(), K->SijoitusTyypit(), K->Projektit(),
                        K->TALajit(), K->SelkarSarakeHaut()}) {
    // The order can be judged only with the list's own comparison. If a list has none, the
    // assertion leaves the helper at once, and the lists after it are not looked at.
    ASSERT_TRUE(l->OnSortCompare());
    for (int i = 1; i < l->Count(); ++i)
      EXPECT_LE(std::min(l->OnSortCompare()(l->Items(i - 1), l->Items(i)), 0), 0);
    for (int i = 1; i < l->Count(); ++i) {
      // The two group lists are let off because their comparison can return 1 whichever way round
      // two groups are given, so a positive value there does not prove a wrong order.
      const int32_t r = l->OnSortCompare()(l->Items(i - 1), l->Items(i));
      // Groups never compare equal; everything else may tie.
      EXPECT_TRUE(r <= 0 || l == K->Ryhmat() || l == K->MuutTehtavat()) << "list out of order at " << i;
    }
  }
}

}  // namespace

TEST(VakriBaseTest, BaseCrcBufAndAnnounceStatus) {
  TJaksoJarj jj;
  jj.SetTyyppi(vakrityyppi::JaksoJarj);
  jj.SetIdx(7);
  EXPECT_EQ(Hex(jj.CrcBuf()), Hex(FromHex("3C0700000001000000")));
  EXPECT_EQ(jj.AnnounceChangeStatus(), asDefault);
  jj.SetAnnounceChangeStatus(asMajor);
  // A weaker status does not replace a stronger one, so the major change survives. Skip, set next,
  // does replace it.
  jj.SetAnnounceChangeStatus(asMinor);
  EXPECT_EQ(jj.AnnounceChangeStatus(), asMajor);
  jj.SetAnnounceChangeStatus(asSkip);
  EXPECT_EQ(jj.AnnounceChangeStatus(), asSkip);
  jj.SetDeleted(dsPoistettu);
  // Deletion goes one way: setting the object active again has no effect.
  jj.SetDeleted(dsAktiivinen);
  EXPECT_EQ(jj.Deleted(), dsPoistettu);
}

TEST(VakriBaseTest, PiilotettuByContextAndMode) {
  // Mode 1 hides the project from both students and teachers of the web service, mode 2 from
  // students alone. The timetabler's context sees it in both modes, and mode 0 does not hide it
  // from students.
  struct Case {
    uint8_t Mode;
    TVakriUserContext Context;
    bool Hidden;
  } cases[] = {{0, thHoploOpp, false}, {1, thHoploOpp, true},  {2, thHoploOpp, true}, {1, thHoploOpe, true},
               {2, thHoploOpe, false}, {1, thVakriUser, false}, {2, thVakriUser, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.Mode) << " " << c.Context);
    TProjekti p;
    p.SetPiilotaHoplossaMode(c.Mode);
    EXPECT_EQ(p.Piilotettu(c.Context), c.Hidden);
  }
}

TEST(VakriBaseTest, IndexFunctions) {
  TProjekti a, b;
  a.SetIdx(5);
  b.SetIdx(0x01020304);
  TSafeTList l;
  l.Add(VakriItem(&a));
  // A null entry keeps its place in the raw buffer and in the index array, as four zero bytes and
  // as 0. The list checksum passes over it, which is why the list without the null gives the same
  // value.
  l.Add(nullptr);
  l.Add(VakriItem(&b));
  EXPECT_EQ(OlioIdx(nullptr), 0u);
  EXPECT_EQ(OlioIdxStr(nullptr), QStringLiteral("0"));
  EXPECT_TRUE(OlioIdxBuf(nullptr).isEmpty());
  // Indexes are written with the lowest byte first, so 0x01020304 becomes 04 03 02 01.
  EXPECT_EQ(Hex(OlioIdxBuf(&b)), Hex(FromHex("04030201")));
  EXPECT_EQ(Hex(OlioListaIdxBuf(&l)), Hex(FromHex("050000000000000004030201")));
  EXPECT_EQ(OlioListaIdxArray(&l), (TCardinalArray{5, 0, 0x01020304}));
  TSafeTList kaksi;
  kaksi.Add(VakriItem(&a));
  kaksi.Add(VakriItem(&b));
  EXPECT_EQ(OlioListaCrc(&l), OlioListaCrc(&kaksi));
  EXPECT_EQ(OlioListaCrc(nullptr), 0u);
  TVakriKoulu k;
  // Bars have no list by type here, so the answer is null, and callers have to allow for that.
  EXPECT_EQ(KoulunTyyppiLista(&k, vakrityyppi::Palkki), nullptr);
  EXPECT_EQ(KoulunTyyppiLista(&k, vakrityyppi::Opettaja), k.Opettajat());
  EXPECT_EQ(OlioTyyppiCaption(vakrityyppi::Opettaja, true), QStringLiteral("Opettajat"));
  EXPECT_EQ(OlioTyyppiCaption(vakrityyppi::Palkki, false), QString());
}

TEST(VakriBaseTest, NewSchoolDefaultsAndInertChangeHandling) {
  TVakriKoulu k;
  EXPECT_EQ(k.TuntiPituus(), 45);
  EXPECT_EQ(k.WeekStartDay(), 1);
  EXPECT_EQ(k.RyhmaErotin(), QStringLiteral("."));
  EXPECT_EQ(k.LuokkaNimiFormat(), 1);
  EXPECT_TRUE(k.LaskeExactTyomaaraPaivat());
  EXPECT_TRUE(k.TempJaksotCleared());
  EXPECT_EQ(k.Tyyppi(), 100);
  EXPECT_EQ(k.Koulu(), &k);
  // A new school waits in its own list of new objects, in first place, so it will be numbered
  // before what is created in it.
  EXPECT_EQ(k.UudetOliot()->IndexOf(VakriItem(&k)), 0);
  EXPECT_EQ(k.VarattuSijoitus()->Nimi(), QStringLiteral("Varattu"));
  EXPECT_TRUE(k.VarattuSijoitus()->SalliVaraus());
  TProjekti* p = k.CreateProjekti(QStringLiteral("P"), QStringLiteral("p"));
  const uint32_t cc = k.ChangeCount();
  // Without handlers the round does nothing: the change count stays and the project keeps index 0,
  // meaning not numbered yet.
  k.HandleChanges();
  EXPECT_EQ(k.ChangeCount(), cc);
  EXPECT_EQ(p->Idx(), 0u);
  // Without a save handler a delete is not announced at all.
  p->AnnounceDelete();
  EXPECT_EQ(p->Deleted(), dsAktiivinen);
  EXPECT_GE(k.Projektit()->IndexOf(VakriItem(p)), 0);
  EXPECT_THROW(k.DoMaintenance(QStringLiteral("x"), QString(), QString()), TVakriKantaVirhe);
}

TEST(VakriBaseTest, ChangeHandlingNumbersSavesAndFrees) {
  KouluFixture f;
  EXPECT_FALSE(f.K->UniqueId().isEmpty());
  EXPECT_EQ(f.K->HoploTunnus().size(), 8);
  TProjekti* p = f.K->CreateProjekti(QStringLiteral("P"), QString());
  TProjekti* q = f.K->CreateProjekti(QStringLiteral("Q"), QString());
  f.K->Lock(&f);
  EXPECT_EQ(f.K->Muuttaja(), &f);
  f.K->UnLock();
  EXPECT_EQ(f.K->Muuttaja(), nullptr);
  // HandleChanges is not called by the test after the creation: by the time UnLock returns, the
  // projects have been numbered and saved.
  EXPECT_NE(p->Idx(), 0u);
  EXPECT_EQ(f.K->FindOlio(p->Idx(), 0), p);
  EXPECT_TRUE(f.K->CheckIdx(p, p->Idx()));
  // An index that belongs to no object is not accepted for a null object.
  EXPECT_FALSE(f.K->CheckIdx(nullptr, 99999));
  EXPECT_TRUE(f.Tallennetut.contains(p->Idx()));
  // The index is kept in a local because q is freed in the next round and must not be touched
  // after it.
  const uint32_t qi = q->Idx();
  f.Tallennetut.clear();
  // Announced, then deleted: saved (as a deletion) and freed in one go.
  q->AnnounceChange();
  q->AnnounceDelete();
  f.K->HandleChanges();
  // Exactly one entry: the change and the deletion announced for the same object are merged into
  // one save.
  EXPECT_EQ(f.Tallennetut, QList<uint32_t>{qi});
  EXPECT_EQ(f.K->FindOlio(qi, 0), nullptr);
  EXPECT_EQ(f.K->ChangeList()->Count(), 0);
}

TEST(VakriBaseTest, EachChangedObjectIsSavedOncePerRound) {
  KouluFixture f;
  TProjekti* p = f.K->CreateProjekti(QStringLiteral("P"), QString());
  TProjekti* q = f.K->CreateProjekti(QStringLiteral("Q"), QString());
  f.K->HandleChanges();
  f.Tallennetut.clear();
  // The second round shows that an object can be queued again after it has been handled, so no
  // mark from the first round is left behind.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    for (int i = 0; i < 3; ++i) {
      p->AnnounceChange();
      q->AnnounceChange();
    }
    // Six announcements leave two entries, and the saves come in the order in which the objects
    // were first announced.
    EXPECT_EQ(f.K->ChangeList()->Count(), 2);
    f.K->HandleChanges();
    EXPECT_EQ(f.Tallennetut, (QList<uint32_t>{p->Idx(), q->Idx()}));
    EXPECT_EQ(f.K->ChangeList()->Count(), 0);
    f.Tallennetut.clear();
  }
}

TEST(VakriBaseTest, UniqueIdDerivesHoploTunnus) {
  TVakriKoulu k;
  k.SetUniqueId(QByteArray("abc"));
  // The eight characters are the CRC-32 of the id's bytes in upper-case hex, so the same id gives
  // the same text and abd gives another.
  EXPECT_EQ(k.HoploTunnus(), QStringLiteral("352441C2"));
  k.SetUniqueId(QByteArray("abc"));
  EXPECT_EQ(k.HoploTunnus(), QStringLiteral("352441C2"));
  k.SetUniqueId(QByteArray("abd"));
  EXPECT_NE(k.HoploTunnus(), QStringLiteral("352441C2"));
}

TEST(VakriBaseTest, ResourceCaptionsColoursAndIdentifier) {
  TVakriKoulu k;
  // The last argument holds the billing fields joined with ^: KP becomes the cost place and L1 the
  // first identifier, while the missing third part reads as empty. The spaces around the name are
  // trimmed in the captions.
  TResurssi* r = k.CreateResurssi(2, 0, QStringLiteral("T1"), QStringLiteral(" Virtanen "), QStringLiteral("Anna"),
                                  QStringLiteral("AV"), QString(), QString(), QStringLiteral("KP^L1"));
  EXPECT_EQ(r->Caption(), QStringLiteral("AV Virtanen Anna"));
  k.SetSortResCaptionsByName(true);
  EXPECT_EQ(r->Caption(), QStringLiteral("Virtanen Anna AV"));
  EXPECT_EQ(r->KustannusPaikka(), QStringLiteral("KP"));
  EXPECT_EQ(r->Laskutunniste1(), QStringLiteral("L1"));
  EXPECT_EQ(r->Laskutunniste2(), QString());
  r->SetNimi2(QString());
  r->SetLyhenne(QString());
  // With first name and abbreviation empty, no stray separators are left around the surname.
  EXPECT_EQ(r->LongCaption(), QStringLiteral("Virtanen"));
  r->SetVarit(0, -1);
  EXPECT_FALSE(r->VaritMaaritelty());
  // Colour 0 counts as not set, so the first colour gives 5 and the second falls back to the given
  // default 9. An index past the pair gives the default as well.
  r->SetVarit(5, 0);
  EXPECT_EQ(r->GetVari(0, 9), 5);
  EXPECT_EQ(r->GetVari(1, 9), 9);
  EXPECT_EQ(r->GetVari(2, 9), 9);
  // An empty identifier is ignored and the old one stays.
  r->ChangeTunnistus(QString());
  EXPECT_EQ(r->Tunnistus(), QStringLiteral("T1"));
  r->SetWeakTunnistus(true);
  TResTunnisteet t{QStringLiteral("x")};
  // A weak identifier is not offered for matching; the list is emptied, even of what the caller
  // had put in it.
  r->FindTunnisteet(t);
  EXPECT_TRUE(t.empty());
}

TEST(VakriBaseTest, CreateOperations) {
  KouluFixture f;
  TVakriKoulu* k = f.K;
  TRyhma* g15 = k->CreateRyhma(15, nullptr, QStringLiteral("x"), QString());
  // A group of type 15 is entered neither in the school's group list nor among its new objects, so
  // the test has to delete it itself.
  EXPECT_EQ(k->Ryhmat()->IndexOf(VakriItem(g15)), -1);
  EXPECT_EQ(k->UudetOliot()->IndexOf(VakriItem(g15)), -1);
  delete g15;
  TPalkki* v = k->CreateVaraus(nullptr);
  EXPECT_EQ(v->Tyyppi(), 32);
  EXPECT_TRUE(v->Nimi().isEmpty());
  // A period with 0 as both dates has no days. With real dates both ends belong to it: 45000 to
  // 45002 gives three days.
  EXPECT_EQ(k->CreateJakso(nullptr, QStringLiteral("J0"), 0, 0)->Paivat().size(), 0u);
  EXPECT_EQ(k->CreateJakso(nullptr, QStringLiteral("J1"), 45000, 45002)->Paivat(), (TPvmArray{45000, 45001, 45002}));
  TRyhma* lk = k->CreateRyhma(11, nullptr, QStringLiteral("7A"), QStringLiteral("Seitsemäs"));
  // For a class the fourth argument ends up as its description. The cast holds because type 11
  // creates a TLuokka.
  EXPECT_EQ(static_cast<TLuokka*>(lk)->Selite(), QStringLiteral("Seitsemäs"));
  // A class cannot carry bars, so the call throws. The two calls after it throw because of the
  // type codes 6 and 12.
  EXPECT_THROW(k->CreatePalkki(lk), TVakriKantaVirhe);
  EXPECT_THROW(k->CreateResurssi(6, 0, {}, {}, {}, {}, {}, {}, {}), TVakriKantaVirhe);
  EXPECT_THROW(k->CreateRyhma(12, nullptr, {}, {}), TVakriKantaVirhe);
  // One call makes both the group of type 39 and its bar of type 38, and the group is listed with
  // the other tasks.
  TRyhma* mt = k->CreateMuuTyo(QStringLiteral("Kerho"));
  EXPECT_EQ(mt->Tyyppi(), 39);
  ASSERT_EQ(mt->Palkit()->Count(), 1);
  auto* mp = VakriOlioAs<TPalkki>(mt->Palkit(), 0);
  EXPECT_EQ(mp->Tyyppi(), 38);
  EXPECT_TRUE(mp->IsLahiopetus());
  EXPECT_GE(k->MuutTehtavat()->IndexOf(VakriItem(mt)), 0);
  k->HandleChanges();
  TarkistaJarjestys(k);
}

// Today fixed for the period choices, the clock given back after.
struct VakriBaseTanaan {
  // Sets the clock to noon of the given day, well away from midnight. The destructor gives the
  // real clock back even when a failed assertion leaves the test early.
  explicit VakriBaseTanaan(TDateTime Paiva) { SetNowFunction([Paiva] { return Paiva + 0.5; }); }
  ~VakriBaseTanaan() { ResetNowFunction(); }
};

TEST(VakriBaseTest, DefaultPeriodAndPeriodsByDate) {
  KouluFixture f;
  const int32_t ma = static_cast<int32_t>(EncodeDate(2026, 8, 10));
  // Today is Monday plus 85 days. That is inside A2, days 70 to 132, and inside W1, days 84 to 90,
  // so the choice between systems decides the result.
  VakriBaseTanaan tanaan(ma + 85);
  TJaksoJarj* a = f.K->CreateJaksoJarj(QStringLiteral("A"));
  TJakso* a1 = f.K->CreateJakso(a, QStringLiteral("A1"), ma, ma + 69);
  TJakso* a2 = f.K->CreateJakso(a, QStringLiteral("A2"), ma + 70, ma + 132);
  a1->SetLaskennallinenPituus(MakeMurto(10, 1, true));
  a2->SetLaskennallinenPituus(MakeMurto(9, 1, true));
  TJaksoJarj* b = f.K->CreateJaksoJarj(QStringLiteral("B"));
  TJakso* w1 = f.K->CreateJakso(b, QStringLiteral("W1"), ma + 84, ma + 90);
  TJakso* w2 = f.K->CreateJakso(b, QStringLiteral("W2"), ma + 91, ma + 97);
  // Periods one week long make B a week system, which is what the web service looks for once the
  // system is opened to it.
  w1->SetLaskennallinenPituus(MurtoOne());
  w2->SetLaskennallinenPituus(MurtoOne());
  // No system chosen: the first one's period of today, not its first period.
  EXPECT_EQ(f.K->GetDefaultJakso(), a2);
  f.K->SetDefaultJaksoJarj(b);
  EXPECT_EQ(f.K->GetDefaultJakso(), w1);
  f.K->SetDefaultJaksoJarj(nullptr);

  b->SetHoploSalliSijoittelu(true);
  // The contexts get different answers for one date: on day 86 the timetabler gets A2 and the web
  // service W1. When W1 is hidden the web service gets null and does not fall back to A2.
  struct Tapaus {
    const char* Nimi;
    int32_t Paiva;
    TVakriUserContext Kuka;
    bool Piilota;
    TJakso* Odotettu;
  } tapaukset[] = {
      {"the timetabler: the first system's period", ma + 86, thVakriUser, false, a2},
      {"web service: only a week system open to it", ma + 86, thHoploOpp, false, w1},
      {"web service: a hidden period is passed over", ma + 86, thHoploOpe, true, nullptr},
      {"the timetabler sees the hidden one", ma + 85, thVakriUser, true, a2},
      {"a date outside every period", ma + 200, thVakriUser, false, nullptr},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Set anew for each row, so that no case depends on the one before it.
    w1->SetHoploEstetty(t.Piilota);
    EXPECT_EQ(f.K->FindJaksoByDate(t.Paiva, t.Kuka), t.Odotettu);
  }
}

TEST(VakriBaseTest, FindersAndComparisons) {
  KouluFixture f;
  TVakriKoulu* k = f.K;
  // Teacher and staff member share the identifier X1 on purpose, to test a lookup that has two
  // candidates.
  TResurssi* ope = k->CreateResurssi(2, 0, QStringLiteral("X1"), QStringLiteral("B"), {}, {}, {}, {}, {});
  TResurssi* hk = k->CreateResurssi(5, 0, QStringLiteral("X1"), QStringLiteral("C"), {}, {}, {}, {}, {});
  auto* lk = static_cast<TLuokka*>(k->CreateRyhma(11, nullptr, QStringLiteral("7A"), {}));
  lk->SetLkAste(QStringLiteral("7"));
  lk->SetKouluNimi(QStringLiteral("Koulu, Itä"));
  TRyhma* g = k->CreateRyhma(10, nullptr, QStringLiteral("R"), {});
  TRyhma* g16 = k->CreateRyhma(16, nullptr, QStringLiteral("V"), {});
  TKurssi* ku = k->CreateKurssi(3, QStringLiteral("MA1"), QStringLiteral("Matikka"), {});
  TKurssi* ku2 = k->CreateKurssi(4, QStringLiteral("AI1"), QStringLiteral("Äikkä"), {});
  ku2->SetLkAste(QStringLiteral("8"));
  k->HandleChanges();

  // Type 0 accepts any type, and either of the two may be returned. The lookup settles on one
  // object by identifier before it compares the type, so asking for the other type gives null
  // although such a resource exists.
  TResurssi* loydetty = k->FindResurssi(QStringLiteral("X1"), 0);
  ASSERT_TRUE(loydetty == ope || loydetty == hk);
  EXPECT_EQ(k->FindResurssi(QStringLiteral("X1"), loydetty == ope ? 5 : 2), nullptr);
  EXPECT_EQ(k->FindOlio(0u, 0), nullptr);
  // The second argument narrows the search: -2 accepts the ordinary group but not the one of type
  // 16, while -1 refuses the group and accepts the teacher.
  EXPECT_EQ(k->FindOlio(g->Idx(), -2), g);
  EXPECT_EQ(k->FindOlio(g16->Idx(), -2), nullptr);
  EXPECT_EQ(k->FindOlio(g->Idx(), -1), nullptr);
  EXPECT_EQ(k->FindOlio(OlioIdxStr(ope), -1), ope);
  // FindRyhma does not return classes, although a class is created with the same call as a group.
  EXPECT_EQ(k->FindRyhma(lk->Idx()), nullptr);
  EXPECT_EQ(k->FindRyhma(g->Idx()), g);
  EXPECT_EQ(k->FindKurssi(QStringLiteral("MA1")), ku);
  // The text -2 means that grade or school name is not compared. In the next line the name with a
  // full stop matches the stored one with a comma.
  EXPECT_EQ(k->FindLuokka(QStringLiteral("7A"), QStringLiteral("-2"), QStringLiteral("-2")), lk);
  EXPECT_EQ(k->FindLuokka(QStringLiteral("7A"), QStringLiteral("7"), QStringLiteral("Koulu. Itä")), lk);
  EXPECT_EQ(k->FindLuokka(QStringLiteral("7A"), QStringLiteral("8"), QStringLiteral("-2")), nullptr);

  TSafeTList lista;
  lista.SetOnSortCompare(k->SortCompare(&TVakriKoulu::CompareIdx));
  // An index takes four bytes. The two bytes left at the end are too few for one and are ignored
  // without an error.
  k->ImportFromString(&lista, OlioIdxBuf(g) + QByteArray("\x01\x00", 2), 0);
  EXPECT_EQ(Items<TVakriBaseClass>(&lista), QList<TVakriBaseClass*>{g});
  std::unique_ptr<TSafeTList> oliot(k->FindOliot(OlioIdxBuf(g) + OlioIdxBuf(ope) + OlioIdxBuf(g), 0));
  // A repeated index gives the object again, so three indexes of two objects make a list of three.
  EXPECT_EQ(oliot->Count(), 3);

  EXPECT_EQ(k->CompareRyhmaTyyppiCaption(VakriItem(g), VakriItem(g)), 0);
  TRyhma kopio;
  kopio.SetTyyppi(10);
  kopio.SetLyhenne(QStringLiteral("R"));
  // The copy agrees with g in type, caption and index. The comparison gives 0 for the same object
  // but 1 both ways round for two separate ones, so code that sorts groups must not expect a tie
  // or a mirrored sign.
  kopio.SetIdx(g->Idx());
  EXPECT_EQ(k->CompareRyhmaTyyppiCaption(VakriItem(g), VakriItem(&kopio)), 1);
  EXPECT_EQ(k->CompareRyhmaTyyppiCaption(VakriItem(&kopio), VakriItem(g)), 1);

  TSafeTList haku, tulos;
  TResurssi* opp = k->CreateResurssi(1, 0, QStringLiteral("S1"), QStringLiteral("O"), {}, {}, {}, {}, {});
  haku.Add(VakriItem(opp));
  k->GetKurssit(&haku, &tulos, nullptr);
  // The course of grade 8 is left out for a student who has no class. A null entry in the search
  // list lets both courses through.
  EXPECT_EQ(Items<TKurssi>(&tulos), QList<TKurssi*>{ku});
  haku.Add(nullptr);
  tulos.Clear();
  k->GetKurssit(&haku, &tulos, nullptr);
  EXPECT_EQ(tulos.Count(), 2);

  TSafeTList loydetyt;
  k->FindResurssit(opp, &loydetyt);
  EXPECT_EQ(Items<TResurssi>(&loydetyt), QList<TResurssi*>{opp});
}

// Positions sort like the school's number texts: numbers by value, then the
// rest, empty last; the order must not depend on the order of adding.
TEST(VakriBaseTest, RotationPositionsSortAsNumberTexts) {
  KouluFixture f;
  TVakriKoulu* k = f.K;
  const QStringList nimet{QStringLiteral("2b"), QStringLiteral("10"), QString(), QStringLiteral("1a"),
                          QStringLiteral("3"), QStringLiteral("9")};
  // Names such as 1a do not count as numbers, so they come after 10 although they start with a
  // digit.
  const QStringList odotettu{QStringLiteral("3"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("1a"),
                             QStringLiteral("2b"), QString()};
  // The same six names are added starting from each of them in turn, always into a new scheme, so
  // a result that depended on the order of adding would show up in some round.
  for (int alku = 0; alku < nimet.size(); ++alku) {
    TKiertoTuntiKaavio* kaavio = k->CreateKiertoTuntiKaavio(QStringLiteral("K%1").arg(alku));
    for (int i = 0; i < nimet.size(); ++i) {
      TKiertoTuntiPositio* pos = k->CreateKiertoTuntiPositio(nimet[(alku + i) % nimet.size()]);
      pos->SetKaavio(kaavio);
      kaavio->Positiot()->SortAdd(VakriItem(pos));
    }
    QStringList saatu;
    for (auto* p : Items<TKiertoTuntiPositio>(kaavio->Positiot())) saatu << p->Nimi();
    EXPECT_EQ(saatu, odotettu) << "start " << alku;
  }
}

TEST(VakriBaseTest, PlacementOrderFollowsWeekStart) {
  TVakriKoulu k;
  // Bars get explicit indexes because this school has no handler to number them. The result is
  // returned as a list item, the form the comparison takes.
  auto bar = [&](uint16_t paiva, uint16_t alkaa, int kesto, uint32_t idx) {
    TPalkki* p = k.CreatePalkki(nullptr);
    p->SetPaiva(paiva);
    p->SetAlkaa(alkaa);
    p->SetMinuutteja(kesto);
    p->SetIdx(idx);
    return VakriItem(p);
  };
  void* ma = bar(1, 480, 45, 1);
  void* su = bar(7, 480, 45, 2);
  void* la = bar(6, 480, 45, 3);
  void* pitka = bar(1, 480, 90, 4);
  // At the same day and time the longer bar comes first, 90 minutes before 45.
  EXPECT_LT(k.SortCompareSijoitus(pitka, ma), 0);
  EXPECT_GT(k.SortCompareSijoitus(su, la), 0);
  k.SetWeekStartDay(7);
  // The order counts days from the school's week start: with 7, Sunday opens the week and comes
  // before Monday.
  EXPECT_LT(k.SortCompareSijoitus(su, ma), 0);
}

TEST(VakriBaseTest, ConvertTiedot) {
  KouluFixture f;
  TVakriKoulu* k = f.K;
  TPalkki* a = k->CreatePalkki(nullptr);
  TPalkki* b = k->CreatePalkki(nullptr);
  TPalkki* c = k->CreatePalkki(nullptr);
  a->SetPaiva(1);
  b->SetPaiva(2);
  k->HandleChanges();
  const uint32_t cc = k->ChangeCount();
  // Without conversion parameters nothing is touched, so the change count stays the same.
  k->ConvertTiedot();
  EXPECT_EQ(k->ChangeCount(), cc);
  k->SetConvertParams(TConvertParams{convSijPaivat, convKouluVersion});
  k->ConvertTiedot();
  // Weekdays move down by one and 1 wraps round to 7. The value 0, a bar without a day, is left as
  // it is.
  EXPECT_EQ(a->Paiva(), 7);
  EXPECT_EQ(b->Paiva(), 1);
  EXPECT_EQ(c->Paiva(), 0);
  EXPECT_FALSE(k->Version().Id.isEmpty());
  EXPECT_EQ(k->Version().CreatedAt, 0);
  // The whole conversion counts as one change, whatever the number of bars it moved.
  EXPECT_EQ(k->ChangeCount(), cc + 1);

  // Other schools' copies: their bars and groups go, the school is saved.
  TPalkki* vieras = k->CreatePalkki(nullptr);
  vieras->SetTyyppi(vakrityyppi::ToisenKoulunPalkki);
  TRyhma* toisen = k->CreateRyhma(vakrityyppi::ToisenKoulunRyhma, nullptr, QStringLiteral("V"), {});
  TPalkki* ryhman = k->CreatePalkki(toisen);
  k->HandleChanges();
  // The indexes are read now because the conversion frees all three objects; the last one goes
  // because its group does.
  const uint32_t iv = vieras->Idx(), ig = toisen->Idx(), ir = ryhman->Idx();
  f.Tallennetut.clear();
  k->SetConvertParams(TConvertParams{convToistenKoulujenPalkit});
  k->ConvertTiedot();
  EXPECT_EQ(k->FindOlio(iv, 0), nullptr);
  EXPECT_EQ(k->FindOlio(ig, 0), nullptr);
  EXPECT_EQ(k->FindOlio(ir, 0), nullptr);
  EXPECT_TRUE(f.Tallennetut.contains(k->Idx()));
  // New parameters replace the old ones. Had the weekday conversion run again, this would be 6.
  EXPECT_EQ(a->Paiva(), 7);
}

// Builds a school in which nearly every kind of object refers to another, then changes and deletes
// them one after another. After each step no live object may point at a freed one.
TEST(VakriBaseTest, DeletingRemovesEveryReference) {
  KouluFixture f;
  TVakriKoulu* k = f.K;
  TKurssiTyyppi* kt = k->CreateKurssityyppi(QStringLiteral("Pakollinen"));
  TSijoitusTyyppi* st = k->CreateSijoitustyyppi(QStringLiteral("Kokous"), QStringLiteral("KOK"));
  st->SetKurssiTyyppi(kt);
  TJaksoJarj* jj = k->CreateJaksoJarj(QStringLiteral("Jaksot"));
  TJakso* j1 = k->CreateJakso(jj, QStringLiteral("1"), 45000, 45040);
  k->SetDefaultJaksoJarj(jj);
  k->SetDefaultJakso(j1);
  TKurssi* ku = k->CreateKurssi(1, QStringLiteral("MA1"), QStringLiteral("Matikka"), {});
  ku->SetKurssiTyyppi(kt);
  ku->SetSijoitusTyyppi(st);
  ku->SetArviointiKerrat(jj);
  auto* ope = static_cast<TOpettaja*>(k->CreateResurssi(2, 0, QStringLiteral("T1"), QStringLiteral("Ope"), {}, {}, {}, {}, {}));
  auto* huone = static_cast<THuone*>(k->CreateResurssi(3, 0, QStringLiteral("H1"), QStringLiteral("Luokka 1"), {}, {}, {}, {}, {}));
  TResurssi* muu = k->CreateResurssi(4, 0, QStringLiteral("M1"), QStringLiteral("Tykki"), {}, {}, {}, {}, {});
  TResurssi* opp = k->CreateResurssi(1, 0, QStringLiteral("S1"), QStringLiteral("Oppilas"), {}, {}, {}, {}, {});
  ope->SetHuone(huone);
  // Some references are entered directly in a list, with no call that keeps the other side in
  // step, so deletion has to find them by searching the objects.
  ope->MuutResurssit()->Add(VakriItem(muu));
  ku->Resurssit()->Add(VakriItem(ope));
  ku->Resurssit()->Add(VakriItem(huone));
  ku->AddOppValinta(opp);
  TTALaji* ta = k->CreateTALaji(QStringLiteral("Opetus"));
  ta->SetOpettaja(ope);
  ope->TALajit()->Add(VakriItem(ta));
  TRyhma* lk = k->CreateRyhma(11, nullptr, QStringLiteral("7A"), {});
  // Class and student refer to each other: the class lists the student, and the student names the
  // class as its main group. Deleting either has to clear the other side.
  lk->AddOppResurssi(opp);
  opp->SetMainRyhma(lk);
  TProjekti* pr = k->CreateProjekti(QStringLiteral("Hanke"), {});
  TRyhma* g = k->CreateRyhma(10, ku, QStringLiteral("MA1.1"), {});
  g->AddOppResurssi(opp);
  g->NimetytRyhmat()->Add(VakriItem(lk));
  g->SetProjekti(pr);
  g->SetKurssiTyyppi(kt);
  TRyhma* g2 = k->CreateRyhma(10, ku, QStringLiteral("MA1.2"), {});
  TTarjotin* tarj = k->CreateTarjotin(QStringLiteral("Tarjotin"));
  TPalkki* p1 = k->CreatePalkki(g);
  TPalkki* p2 = k->CreatePalkki(g2);
  // The two bars of different groups form one chain, so deleting the bars of the first group must
  // also mend the link held by the second.
  p1->KetjuNext = p2;
  p2->KetjuPrev = p1;
  for (TPalkki* p : {p1, p2}) {
    p->SetJakso(j1);
    p->SetTarjotin(tarj);
    p->AddResurssi(ope);
    p->AddResurssi(huone);
    p->AddResurssi(muu);
  }
  p1->SetTarjotinNimi(QStringLiteral("Ketju"));
  p1->SetJohtoNumero(QStringLiteral("3"));
  TPalkinResurssinTieto* tieto = k->CreatePalkinResurssinTieto(nullptr);
  tieto->SetResurssi(ope);
  tieto->SetKurssiTyyppi(kt);
  p1->AddPalkinResurssinTieto(tieto);
  // A virtual bar without a group serves as a tray placement of p1. It can be reached through the
  // list of that bar, which makes it one more reference to clean up.
  TPalkki* virt = k->CreatePalkki(nullptr);
  virt->SetTyyppi(vakrityyppi::VirtuaaliPalkki);
  virt->SetPaiva(2);
  p1->AddTarjSijoitus(virt);
  TPalkki* varaus = k->CreateVaraus(st);
  varaus->SetJakso(j1);
  varaus->SetPaiva(3);
  varaus->AddResurssi(huone);
  TSijGrid* grid = k->CreateSijGrid(QStringLiteral("Runko"));
  TSijGridPaiva* paiva = k->CreateSijGridPaiva(QStringLiteral("Ma"));
  TSijGridTunti* tunti = k->CreateSijGridTunti(QStringLiteral("1"));
  TSijGridTunti* alt = k->CreateSijGridTunti(QStringLiteral("1b"));
  // The alternative lesson and its base point at each other, so deleting the base must clear
  // AltEmo in the one that stays.
  tunti->SetAltTunti(alt);
  alt->SetAltEmo(tunti);
  grid->Paivat()->Add(VakriItem(paiva));
  paiva->Tunnit()->Add(VakriItem(tunti));
  paiva->Tunnit()->Add(VakriItem(alt));
  k->SetDefaultGrid(grid);
  p2->GridTunnit()->Add(VakriItem(tunti));
  TKiertoTuntiKaavio* kaavio = k->CreateKiertoTuntiKaavio(QStringLiteral("Kierto"));
  TKiertoTuntiPositio* pos = k->CreateKiertoTuntiPositio(QStringLiteral("A"));
  pos->SetKaavio(kaavio);
  kaavio->Positiot()->Add(VakriItem(pos));
  TKiertoTuntiPositioTunti* pt = k->CreateKiertoTuntiPositioTunti();
  pt->SetPositio(pos);
  pt->SetTunti(tunti);
  pos->Tunnit()->Add(VakriItem(pt));
  g2->SetKiertoTuntiPositio(pos);
  g->SetVastuuOpettaja(ope);
  g2->SpekulointiResurssit()->Add(VakriItem(opp));
  TSafeTList lasna;
  lasna.Add(VakriItem(opp));
  p2->AddPalkinOppilaat(&lasna);
  // A group and bar made in bulk for the course, with the defaults.
  TRyhma* bulk = ku->CreateRyhma(QStringLiteral("TP"));
  // The bulk call returns null when nothing was made, and the lines after it need both the group
  // and its bar.
  ASSERT_TRUE(bulk);
  ASSERT_EQ(bulk->Palkit()->Count(), 1);
  k->HandleChanges();
  // The checks run once before any deletion. A failure here means that the setup is at fault and
  // not one of the steps.
  TarkistaViittaukset(k);
  TarkistaJarjestys(k);

  // Refusals change nothing.
  EXPECT_FALSE(k->PoistaKurssi(ku));
  EXPECT_FALSE(k->PoistaJakso(j1));
  EXPECT_FALSE(k->PoistaJaksoJarjestys(jj));
  EXPECT_FALSE(k->PoistaProjekti(pr));
  EXPECT_FALSE(k->PoistaKiertoTuntiKaavio(kaavio));
  // The list was emptied by the round above, so an entry now could only come from a refused call
  // that had still announced something.
  EXPECT_EQ(k->ChangeList()->Count(), 0);

  // One change at a time, each followed by the change handling: upkeep
  // first (type changes, identifier repair), then deletions.
  TResurssi* opeNyt = ope;
  // Both identifiers are given values that do not fit the objects, so the repair step has
  // something to put right.
  g->SetGlobTunniste(QStringLiteral("vanha/1/MA1.1##"));
  p1->SetGlobTunniste(QStringLiteral("vanha/2/MA1##"));
  // The steps capture local variables by reference and run later in this order. The order counts:
  // the course, the period and the scheme are refused while something uses them, so their users
  // have to go first.
  std::vector<std::pair<const char*, std::function<void()>>> vaiheet = {
      {"teacher becomes a room", [&] {
         // Changing the type creates a new object and the old one is deleted, so the new pointer
         // must be kept; ope may not be used after the next round.
         opeNyt = k->VaihdaResurssinTyyppi(ope, 3, 0, QStringLiteral("T1H"), QStringLiteral("Opehuone"), {}, {});
         EXPECT_NE(opeNyt, ope);
       }},
      {"other resource becomes staff", [&] {
         TResurssi* uusi = k->VaihdaResurssinTyyppi(muu, 5, 0, QStringLiteral("M1H"), QStringLiteral("Tykki"), {}, {});
         EXPECT_NE(uusi, muu);
         // The variable is pointed at the new object because a later step deletes the resource
         // through it.
         muu = uusi;
       }},
      {"identifiers repaired", [&] {
         k->TarkistaRyhmienGlobTunnisteet();
         EXPECT_EQ(g->GlobTunniste(), g->BuildGlobTunniste());
         EXPECT_NE(p1->GlobTunniste(), QStringLiteral("vanha/2/MA1##"));
       }},
      {"student", [&] { k->PoistaResurssi(opp); }},
      {"other resource", [&] { k->PoistaResurssi(muu); }},
      {"room", [&] { k->PoistaResurssi(huone); }},
      {"course type", [&] { k->PoistaKurssiTyyppi(kt); }},
      {"placement type", [&] { EXPECT_EQ(k->PoistaSijoitusTyyppi(st), QStringLiteral("ok")); }},
      {"grid lesson", [&] { EXPECT_TRUE(k->PoistaSijGridTunti(tunti)); }},
      {"group bars", [&] { k->PoistaRyhmanPalkit(g); }},
      {"group", [&] { g->Vapauta(); }},
      {"tray", [&] { k->PoistaTarjotin(tarj); }},
      {"project", [&] { EXPECT_TRUE(k->PoistaProjekti(pr)); }},
      {"class", [&] { lk->Vapauta(); }},
      {"teacher", [&] { k->PoistaResurssi(opeNyt); }},
      {"second group", [&] {
         // The group is taken off its rotation position first, which frees the scheme to be
         // deleted further down.
         g2->SetKiertoTuntiPositio(nullptr);
         k->PoistaRyhmanPalkit(g2);
         g2->Vapauta();
       }},
      {"bulk group", [&] {
         // The group made in bulk still stands in the way of the course. DelTyhjaRyhma takes this
         // empty group away, and the next step then succeeds.
         EXPECT_FALSE(k->PoistaKurssi(ku));
         EXPECT_TRUE(ku->DelTyhjaRyhma());
       }},
      {"course", [&] { EXPECT_TRUE(k->PoistaKurssi(ku)); }},
      {"period", [&] { EXPECT_TRUE(k->PoistaJakso(j1)); }},
      {"period system", [&] { EXPECT_TRUE(k->PoistaJaksoJarjestys(jj)); }},
      {"scheme", [&] { EXPECT_TRUE(k->PoistaKiertoTuntiKaavio(kaavio)); }},
      {"grid", [&] { EXPECT_TRUE(k->PoistaSijGrid(grid)); }},
  };
  for (auto& [nimi, vaihe] : vaiheet) {
    SCOPED_TRACE(nimi);
    vaihe();
    // Each step gets its own round, so that a dangling reference is blamed on the step that left
    // it and not on a later one.
    k->HandleChanges();
    TarkistaViittaukset(k);
    TarkistaJarjestys(k);
  }
  // Only the school and objects that refer to nothing deleted are left.
  EXPECT_EQ(k->Ryhmat()->Count(), 0);
  EXPECT_EQ(k->Resurssit()->Count(), 0);
  EXPECT_EQ(k->Kurssit()->Count(), 0);
}

TEST(VakriBaseTest, DeletingGroupBarsKeepsTrayChainName) {
  KouluFixture f;
  TVakriKoulu* k = f.K;
  TRyhma* g = k->CreateRyhma(10, nullptr, QStringLiteral("A"), {});
  TRyhma* h = k->CreateRyhma(10, nullptr, QStringLiteral("B"), {});
  TTarjotin* t = k->CreateTarjotin(QStringLiteral("T"));
  TPalkki* a = k->CreatePalkki(g);
  TPalkki* b = k->CreatePalkki(h);
  // Tray, name and lead number are set on the head alone; the second bar depends on the chain for
  // them.
  a->KetjuNext = b;
  b->KetjuPrev = a;
  a->SetTarjotin(t);
  a->SetTarjotinNimi(QStringLiteral("Rivi"));
  a->SetJohtoNumero(QStringLiteral("2"));
  k->HandleChanges();
  k->PoistaRyhmanPalkit(g);
  k->HandleChanges();
  EXPECT_EQ(b->KetjuPrev, nullptr);
  // When the head goes, the next bar becomes the head and takes over the name and lead number,
  // which would otherwise be lost with the deleted bar.
  EXPECT_EQ(b->TarjotinNimi(), QStringLiteral("Rivi"));
  EXPECT_EQ(b->JohtoNumero(), QStringLiteral("2"));
  EXPECT_EQ(g->Palkit()->Count(), 0);
}

TEST(VakriBaseTest, PeriodUsedOnlyByReservationsCanGo) {
  KouluFixture f;
  TVakriKoulu* k = f.K;
  TJakso* j = k->CreateJakso(nullptr, QStringLiteral("J"), 45000, 45001);
  TSijoitusTyyppi* st = k->CreateSijoitustyyppi(QStringLiteral("Kokous"), QStringLiteral("K"));
  TPalkki* sijoitettu = k->CreateVaraus(st);
  sijoitettu->SetJakso(j);
  sijoitettu->SetPaiva(1);
  // This reservation has neither period nor day, so losing the period does not concern it. Its
  // name is taken from the placement type.
  TPalkki* vapaa = k->CreateVaraus(st);
  EXPECT_EQ(vapaa->Nimi(), QStringLiteral("Kokous"));
  k->HandleChanges();
  const uint32_t si = sijoitettu->Idx();
  const uint32_t vi = vapaa->Idx();
  // A reservation that loses its placement is gone with it.
  EXPECT_TRUE(k->PoistaJakso(j));
  k->HandleChanges();
  EXPECT_EQ(k->FindOlio(si, 0), nullptr);
  EXPECT_NE(k->FindOlio(vi, 0), nullptr);
  // Deleting the placement type takes its reservations along, so the one that survived the loss of
  // the period goes here.
  k->PoistaSijoitusTyyppi(st);
  k->HandleChanges();
  EXPECT_EQ(k->FindOlio(vi, 0), nullptr);
}

TEST(VakriBaseTest, SchoolsShareResourcesByIdentifier) {
  TVakriKanta kanta;
  auto* a = new TVakriKoulu();
  auto* b = new TVakriKoulu();
  // Both schools have the same id from the start, and AddKoulu keeps it instead of drawing a new
  // one.
  a->SetKouluId(5);
  b->SetKouluId(5);
  TResurssi* ta = a->CreateResurssi(2, 0, QStringLiteral("T1"), QStringLiteral("A"), {}, {}, {}, {}, {});
  TResurssi* tb = b->CreateResurssi(2, 0, QStringLiteral("T1"), QStringLiteral("B"), {}, {}, {}, {}, {});
  TResurssi* yksin = a->CreateResurssi(3, 0, QStringLiteral("H9"), QStringLiteral("H"), {}, {}, {}, {}, {});
  TResurssi* hk = a->CreateResurssi(5, 0, QStringLiteral("P1"), QStringLiteral("S"), {}, {}, {}, {}, {});
  TResurssi* op = b->CreateResurssi(2, 0, QStringLiteral("P1"), QStringLiteral("T"), {}, {}, {}, {}, {});
  kanta.AddKoulu(a);
  kanta.AddKoulu(b);
  EXPECT_EQ(b->KouluId(), 5u);
  EXPECT_TRUE(b->ResurssinTunnisteChanged() == false);
  ASSERT_NE(ta->GlobRes(), nullptr);
  // The same identifier in two schools leads to one shared record. A resource found in one school
  // alone, such as H9 at this point, has none.
  EXPECT_EQ(ta->GlobRes(), tb->GlobRes());
  EXPECT_EQ(ta->GlobRes()->KoulujenResurssit()->Count(), 2);
  EXPECT_EQ(yksin->GlobRes(), nullptr);
  ASSERT_NE(hk->GlobRes(), nullptr);
  EXPECT_EQ(hk->GlobRes(), op->GlobRes());
  // Staff and teacher with the same identifier also share a record, which takes the staff type 5
  // here and not the teacher's type 2.
  EXPECT_EQ(hk->GlobRes()->Tyyppi(), 5);
  EXPECT_EQ(ta->GlobRes()->KoulunResurssi(b), tb);
  // A new teacher joins the shared record at once.
  TResurssi* tc = b->CreateResurssi(3, 0, QStringLiteral("H9"), QStringLiteral("H2"), {}, {}, {}, {}, {});
  // Two nulls would also be equal, so the line after this one is needed to show that a shared
  // record really exists.
  EXPECT_EQ(yksin->GlobRes(), tc->GlobRes());
  EXPECT_NE(tc->GlobRes(), nullptr);
  TOpettaja vieras;
  vieras.SetTunnistus(QStringLiteral("ZZ"));
  // Removing a resource that the database does not know throws instead of passing silently.
  EXPECT_THROW(kanta.RemoveResurssi(a, &vieras), TVakriKantaVirhe);

  TSafeTList etsittavat;
  etsittavat.Add(VakriItem(ta));
  // The teacher has no placements, so there is nothing to overlap with. The last argument may be
  // null when the caller does not want the details.
  EXPECT_FALSE(kanta.CheckPaallekkaisyys(a, &etsittavat, TPvmArray{45000}, 1, 600, 45, EiPaallekkaisyyksia, nullptr));

  // Freeing a school takes it and its resources out of the database.
  delete a;
  EXPECT_EQ(kanta.Koulut()->Count(), 1);
  // The record stays with one member after the other school is gone, although a single resource
  // gets no record to begin with.
  ASSERT_NE(tb->GlobRes(), nullptr);
  EXPECT_EQ(tb->GlobRes()->KoulujenResurssit()->Count(), 1);
  EXPECT_EQ(tc->GlobRes()->KoulujenResurssit()->Count(), 1);
  // Both schools had id 5, so the search must now give the one that is left. The id 0 matches no
  // school.
  EXPECT_EQ(kanta.FindKouluId(5), b);
  EXPECT_EQ(kanta.FindKouluId(0), nullptr);
}

TEST(VakriBaseTest, AddKouluDrawsDistinctIds) {
  TVakriKanta kanta;
  auto* a = new TVakriKoulu();
  auto* b = new TVakriKoulu();
  a->SetTiedosto(QStringLiteral("a.vkd"));
  kanta.AddKoulu(a);
  kanta.AddKoulu(b);
  // Schools without an id get one when they are added, different from 0 and from each other.
  EXPECT_NE(a->KouluId(), 0u);
  EXPECT_NE(a->KouluId(), b->KouluId());
  EXPECT_EQ(kanta.GetKouluByName(QStringLiteral("a.vkd")), a);
  // The file name is compared with letter case, so the capital A finds nothing.
  EXPECT_EQ(kanta.GetKouluByName(QStringLiteral("A.vkd")), nullptr);
}

TEST(VakriBaseTest, CrossSchoolIntervalRule) {
  // Spans are start and length, and the end is not part of the span: 600 + 45 = 645 does not meet
  // a start at 645, while 590 + 20 = 610 reaches past 600 and does.
  struct Case {
    int PAlkaa, PKesto, Alkaa, Kesto;
    bool Osuu;
  } cases[] = {
      {600, 45, 645, 45, false},  // touching at the end
      {600, 45, 570, 30, false},  // touching at the start
      {600, 45, 620, 10, true},   // inside the overlap
      {600, 45, 590, 20, true},   // meets the start
      {600, 10, 590, 60, true},   // covers the overlap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.PAlkaa << "+" << c.PKesto << " vs " << c.Alkaa << "+" << c.Kesto);
    EXPECT_EQ(TVakriKanta::OsuuValille(c.PAlkaa, c.PKesto, c.Alkaa, c.Kesto), c.Osuu);
  }
}

// ===========================================================================
// Types, periods, resources, workload
// ===========================================================================

namespace {

TMurtoLuku VakriBaseM(int64_t N, int64_t D) { return MakeMurto(N, D, true); }

// A teacher with one bar of a group of the course type Tyyppi.
struct VakriBaseTyomaaraKoulu : KouluFixture {
  TOpettaja* Ope = nullptr;
  TRyhma* Ryhma = nullptr;
  TPalkki* Palkki = nullptr;

  // Takes a function instead of a finished course type because the type has to be created in the
  // school, and the school exists only once the base class has been constructed.
  explicit VakriBaseTyomaaraKoulu(TKurssiTyyppi* (*Tyyppi)(TVakriKoulu*)) {
    Ope = static_cast<TOpettaja*>(
        K->CreateResurssi(2, 1, QStringLiteral("#1_Ope/Olli"), QStringLiteral("Ope"), QStringLiteral("Olli"),
                          QStringLiteral("OO"), {}, {}, {}));
    Ryhma = K->CreateRyhma(10, nullptr, QStringLiteral("G1"), {});
    Ryhma->SetKurssiTyyppi(Tyyppi(K));
    Palkki = K->CreatePalkki(Ryhma);
    Palkki->AddResurssi(Ope);
    K->HandleChanges();
  }

  // LaskePalkinTyomaara returns a new row that the caller must free, so it is wrapped at once.
  std::unique_ptr<TTuntimaaraRivi> Rivi(double Minuutit, bool Anonyymi = false) {
    return std::unique_ptr<TTuntimaaraRivi>(Ope->LaskePalkinTyomaara(Palkki, Minuutit, Anonyymi));
  }
};

TKurssiTyyppi* VakriBaseKertoimet(TVakriKoulu* K) {
  TKurssiTyyppi* t = K->CreateKurssityyppi(QStringLiteral("Kertoimet"));
  // Teaching minutes are multiplied by 6/5, and half of the minutes are added as other work. The
  // expected sums below rest on these two values.
  t->SetOpetusTyoKerroin(VakriBaseM(6, 5));
  t->SetOheisTyoKerroin(VakriBaseM(1, 2));
  return t;
}

TKurssiTyyppi* VakriBaseOletustyyppi(TVakriKoulu* K) { return K->CreateKurssityyppi(QStringLiteral("Oletus")); }

TKurssiTyyppi* VakriBaseOppilaskohtainen(TVakriKoulu* K) {
  TKurssiTyyppi* t = K->CreateKurssityyppi(QStringLiteral("Oppilas"));
  // Half an hour of work per student for each study week. The next setting says that 19 contact
  // hours make one such week.
  t->SetOpetustyoPerOppilas(VakriBaseM(1, 2));
  t->SetLahiopetusPerOv(VakriBaseM(19, 1));
  return t;
}

void VakriBaseLisaaOppilaat(KouluFixture& F, TRyhma* Ryhma, int Lkm) {
  for (int i = 0; i < Lkm; ++i)
    Ryhma->AddOppResurssi(F.K->CreateResurssi(1, 100 + i, QStringLiteral("S%1").arg(i), QStringLiteral("S"),
                                              QStringLiteral("%1").arg(i), {}, {}, {}, {}));
}

}  // namespace

TEST(VakriBaseTyypit, CourseTypeCountingDependsOnSetCoefficients) {
  KouluFixture f;
  TKurssiTyyppi* uusi = f.K->CreateKurssityyppi(QStringLiteral("Uusi"));
  EXPECT_TRUE(uusi->LasketaanTyomaariin());
  // A new type counts as it stands. The cases below have to empty both coefficients and the
  // per-student part before it stops counting.
  EXPECT_EQ(uusi->TAMoodi(), 1);
  EXPECT_EQ(uusi->TALajiCaption(), QStringLiteral("Opetus ja ohjaus"));

  TKurssiTyyppi* tyhja = f.K->CreateKurssityyppi(QStringLiteral("Tyhjä"));
  tyhja->SetOpetusTyoKerroin(MurtoEmpty());
  tyhja->SetOheisTyoKerroin(MurtoEmpty());
  tyhja->SetOpetustyoPerOppilas(MurtoZero());
  EXPECT_FALSE(tyhja->LasketaanTyomaariin());
  // A type that does not count gives mode -1 and a marker text instead of a name, while its
  // caption for the user stays empty.
  EXPECT_EQ(tyhja->TAMoodi(), -1);
  EXPECT_EQ(tyhja->TALaji(), QStringLiteral("#TALAJI_EMPTY#"));
  EXPECT_TRUE(tyhja->TALajiCaption().isEmpty());
  tyhja->SetOpetustyoPerOppilas(VakriBaseM(1, 3));
  // One value above zero among the three is enough to make the type count again.
  EXPECT_TRUE(tyhja->LasketaanTyomaariin());

  // A placement type that does not count into extents never counts.
  TSijoitusTyyppi* s = f.K->CreateSijoitustyyppi(QStringLiteral("Valvonta"), QStringLiteral("V"));
  s->SetLasketaanLaajuuksiin(true);
  EXPECT_TRUE(s->LasketaanTyomaariin());
  s->SetKurssiTyyppi(tyhja);
  tyhja->SetOpetustyoPerOppilas(MurtoZero());
  // The placement type follows its course type: with one that does not count, it does not count
  // either, even though its own flag is on.
  EXPECT_FALSE(s->LasketaanTyomaariin());
  s->SetKurssiTyyppi(uusi);
  EXPECT_TRUE(s->LasketaanTyomaariin());
  s->SetLasketaanLaajuuksiin(false);
  EXPECT_FALSE(s->LasketaanTyomaariin());
  EXPECT_EQ(s->GetTALaji(), QStringLiteral("#TALAJI_EMPTY#"));
  s->SetLasketaanLaajuuksiin(true);
  s->SetTAMoodi(4);
  EXPECT_EQ(s->TAMoodiCaption(), QStringLiteral("Sääntelemätön"));
  EXPECT_EQ(s->LongCaption(), QStringLiteral("V Valvonta"));
  EXPECT_EQ(s->LyhCaption(), QStringLiteral("V"));
}

TEST(VakriBaseTyypit, AllowedUsesAsByteAndByObjectType) {
  KouluFixture f;
  TSijoitusTyyppi* s = f.K->CreateSijoitustyyppi(QStringLiteral("S"), QStringLiteral("S"));
  struct {
    // The first number is written and the second is read back. Values outside the known uses are
    // not kept as written: 8 reads as -1, which allows nothing, and 7 reads as 0.
    int32_t Kirjoitus;
    int32_t Luku;
  } tavut[] = {{0, 0}, {5, 5}, {-1, -1}, {8, -1}, {2, 2}, {7, 0}};
  for (const auto& t : tavut) {
    SCOPED_TRACE(t.Kirjoitus);
    s->SetVarausTyyppitAsByte(t.Kirjoitus);
    EXPECT_EQ(s->VarausTyyppitAsByte(), t.Luku);
  }
  s->SetVarausTyyppitAsByte(2);
  // With the value 2 the use covers other tasks, both the bar type 38 and the group type 39, but
  // not type 30. The unknown code 99 is refused here and also with the value 0.
  EXPECT_TRUE(s->Sallittu(38));
  EXPECT_TRUE(s->Sallittu(39));
  EXPECT_FALSE(s->Sallittu(30));
  EXPECT_FALSE(s->Sallittu(99));
  s->SetVarausTyyppitAsByte(0);
  EXPECT_FALSE(s->Sallittu(99));
  // The casts choose the overload that takes an object instead of a type number. A null object is
  // refused.
  EXPECT_TRUE(s->Sallittu(static_cast<const TObject*>(f.K->CreateRyhma(10, nullptr, QStringLiteral("R"), {}))));
  EXPECT_FALSE(s->Sallittu(static_cast<const TObject*>(nullptr)));
  s->SetVarausTyyppitAsByte(-1);
  EXPECT_TRUE(s->EiSallittu());
}

TEST(VakriBaseTyypit, BillingIdentifierJoinsAndSplits) {
  KouluFixture f;
  TSijoitusTyyppi* s = f.K->CreateSijoitustyyppi(QStringLiteral("S"), QStringLiteral("S"));
  s->SetKustannusPaikka(QStringLiteral("100"));
  s->SetLaskutunniste2(QStringLiteral("X"));
  // Asking for all fields keeps the empty ones, so five fields give four separators: 100, empty,
  // X, empty, empty. That lets the split below put each part back in its own field.
  EXPECT_EQ(s->Laskutunniste(TVakriLaskuTunnisteet({all}), QStringLiteral("^")), QStringLiteral("100^^X^^"));
  EXPECT_EQ(s->Laskutunniste(TVakriLaskuTunnisteet({kp, tun2}), QStringLiteral("-")), QStringLiteral("100-X"));
  TSijoitusTyyppi* t = f.K->CreateSijoitustyyppi(QStringLiteral("T"), QStringLiteral("T"));
  t->SplitLaskutunniste(QStringLiteral("100^^X^^"), QStringLiteral("^"), false);
  EXPECT_EQ(t->Laskutunniste(TVakriLaskuTunnisteet({all}), QStringLiteral("^")), QStringLiteral("100^^X^^"));
  t->SetTiliNumero(QStringLiteral("9"));
  // With the last argument true an existing value is not overwritten, so the account number
  // survives an empty text. With false the same text clears everything.
  t->SplitLaskutunniste(QString(), QStringLiteral("^"), true);
  EXPECT_EQ(t->TiliNumero(), QStringLiteral("9"));
  t->SplitLaskutunniste(QString(), QStringLiteral("^"), false);
  EXPECT_EQ(t->Laskutunniste(TVakriLaskuTunnisteet({all}), QString()), QString());

  TProjekti* p = f.K->CreateProjekti(QStringLiteral("Projekti"), QStringLiteral("PR"));
  p->SplitLaskutunniste(QStringLiteral("a^b^c^d"), QStringLiteral("^"), false);
  // A project has three billing fields, so the fourth part of the text is dropped, and asking for
  // the fields it lacks gives an empty text.
  EXPECT_EQ(p->Laskutunniste(TVakriLaskuTunnisteet({all}), QStringLiteral("/")), QStringLiteral("a/b/c"));
  EXPECT_EQ(p->Laskutunniste(TVakriLaskuTunnisteet({tun3, tnro}), QStringLiteral("/")), QString());
  EXPECT_EQ(p->Kesto(), MurtoEmpty());
  EXPECT_EQ(p->Tyomaara(), MurtoEmpty());
  EXPECT_EQ(p->LongCaption(), QStringLiteral("PR Projekti"));

  // Colour pair [0, 5].
  TVariList v{0, 5};
  // The stored 0 means not set and gives the default -7. An index beyond the pair gives the
  // default too.
  EXPECT_EQ(TVakriColors::GetColor(v, 0, -7), -7);
  EXPECT_EQ(TVakriColors::GetColor(v, 1, -7), 5);
  EXPECT_EQ(TVakriColors::GetColor(v, 2, -7), -7);
  // Entries after the first two do not make a pair undefined.
  v.push_back(9);
  EXPECT_TRUE(TVakriColors::IsDefined(v));
  EXPECT_EQ(TVakriColors::GetColor(v, 1, -7), 5);
  TVakriColors::SetColor(v, 0, 0);
  EXPECT_TRUE(v.empty());
  EXPECT_FALSE(TVakriColors::IsDefined(v));
}

TEST(VakriBaseJaksot, SystemTotalsExamWeeksAndFactor) {
  KouluFixture f;
  TJaksoJarj* jj = f.K->CreateJaksoJarj(QStringLiteral("Jaksot"));
  // A system without periods counts as a week system with factor 1, so code that meets an empty
  // system gets usable values.
  EXPECT_TRUE(jj->IsViikkoJJarj());
  EXPECT_EQ(jj->JaksottamattaKerroin(), MurtoOne());
  EXPECT_TRUE(jj->PvmCaption().isEmpty());

  const int32_t maanantai = static_cast<int32_t>(EncodeDate(2025, 8, 4));
  // Days 0 to 13, then an exam week on days 14 to 18, a free weekend, days 21 to 41 and a short
  // exam period on days 42 and 43. The gap on days 19 and 20 is used below.
  TJakso* j1 = f.K->CreateJakso(jj, QStringLiteral("1"), maanantai, maanantai + 13);
  TJakso* koe = f.K->CreateJakso(jj, QStringLiteral("Koe"), maanantai + 14, maanantai + 18);
  TJakso* j2 = f.K->CreateJakso(jj, QStringLiteral("2"), maanantai + 21, maanantai + 41);
  TJakso* koe2 = f.K->CreateJakso(jj, QStringLiteral("Koe 2"), maanantai + 42, maanantai + 43);
  j1->ChangeTiedot(QStringLiteral("1"), jj, j1->Paivat(), VakriBaseM(2, 1), true);
  // A length of zero is what makes a period an exam week: it adds nothing to the total, which is 2
  // + 3 = 5.
  koe->ChangeTiedot(QStringLiteral("Koe"), jj, koe->Paivat(), MurtoZero(), true);
  j2->ChangeTiedot(QStringLiteral("2"), jj, j2->Paivat(), VakriBaseM(3, 1), true);
  koe2->ChangeTiedot(QStringLiteral("Koe 2"), jj, koe2->Paivat(), MurtoZero(), true);

  EXPECT_EQ(jj->LaskennallinenPituus(), VakriBaseM(5, 1));
  EXPECT_TRUE(jj->IsKoeViikkoja());
  EXPECT_FALSE(jj->IsViikkoJJarj());
  EXPECT_EQ(jj->JaksotCount(), 2);
  // This setting is shared by the whole program and not by one school, so it has to be switched
  // back before other tests count periods.
  SetNaytaKoeviikot(true);
  EXPECT_EQ(jj->JaksotCount(), 4);
  SetNaytaKoeviikot(false);
  EXPECT_EQ(jj->JaksottamattaKerroin(), VakriBaseM(2, 1));

  // Periods are numbered from 1, so with four periods both 0 and 5 are out of range and give 0 as
  // the date.
  EXPECT_EQ(jj->JaksoAlkaa(0), 0);
  EXPECT_EQ(jj->JaksoAlkaa(5), 0);
  EXPECT_EQ(jj->JaksoAlkaa(1), maanantai);
  // Exam weeks keep their number here: period 3 is the one called 2, which ends on day 41.
  EXPECT_EQ(jj->JaksoLoppuu(3), maanantai + 41);
  EXPECT_EQ(jj->FindJakso(maanantai + 19), nullptr);
  EXPECT_EQ(jj->FindJakso(maanantai + 21), j2);
  // The last day belongs to the period as a whole, so noon of day 41 is still inside it.
  EXPECT_EQ(jj->FindJakso(static_cast<TDateTime>(maanantai + 41.5)), j2);
  EXPECT_EQ(jj->FindJakso(maanantai), j1);
  // Neighbours are sought among periods of the same kind: the exam week goes on to the next exam
  // week past period 2, and period 1 goes on to period 2 past the exam week.
  EXPECT_EQ(koe->NextJakso(false), koe2);
  EXPECT_EQ(koe2->PrevJakso(true), koe);
  EXPECT_EQ(j1->NextJakso(false), j2);
  EXPECT_FALSE(j1->ParitonJakso());
  EXPECT_TRUE(koe->ParitonJakso());
  EXPECT_EQ(jj->Alkaa(), maanantai);
  EXPECT_EQ(jj->Loppuu(), maanantai + 43);
  EXPECT_EQ(jj->PvmCaption(), QStringLiteral("04.08. - 16.09.2025"));

  // Shares: a 2-week period of a 4-week system is 1/2; zero total 1/n.
  TJaksoJarj* neljä = f.K->CreateJaksoJarj(QStringLiteral("Neljä"));
  TJakso* a = f.K->CreateJakso(neljä, QStringLiteral("A"), maanantai, maanantai + 13);
  TJakso* b = f.K->CreateJakso(neljä, QStringLiteral("B"), maanantai + 14, maanantai + 27);
  a->ChangeTiedot(QStringLiteral("A"), neljä, a->Paivat(), VakriBaseM(2, 1), true);
  b->ChangeTiedot(QStringLiteral("B"), neljä, b->Paivat(), VakriBaseM(2, 1), true);
  // The period's length is divided by the total of its system, 2 / (2 + 2). With a zero total that
  // division is impossible, so the four equal periods below share evenly.
  EXPECT_EQ(a->JaksotusVaikutus(nullptr), VakriBaseM(1, 2));
  TJaksoJarj* nolla = f.K->CreateJaksoJarj(QStringLiteral("Nolla"));
  for (int i = 0; i < 4; ++i) f.K->CreateJakso(nolla, QStringLiteral("N%1").arg(i), maanantai + 7 * i, maanantai + 7 * i);
  EXPECT_EQ(VakriOlioAs<TJakso>(nolla->Jaksot(), 0)->JaksotusVaikutus(nullptr), VakriBaseM(1, 4));
  EXPECT_EQ(nolla->JaksottamattaKerroin(), MurtoEmpty());
  EXPECT_TRUE(jj->SamaanAikaan(neljä));
  EXPECT_FALSE(jj->SamaanAikaan(nullptr));
}

TEST(VakriBaseJaksot, PeriodDatesCaptionsOverlapAndChecksum) {
  KouluFixture f;
  TJaksoJarj* jj = f.K->CreateJaksoJarj(QStringLiteral("J"));
  const int32_t ma = static_cast<int32_t>(EncodeDate(2025, 8, 4));
  TJakso* j = f.K->CreateJakso(jj, QString(), 0, 0);
  j->SetPaivat({ma, ma + 2});
  // The dates are sorted by weekday with Monday at index 0, so the second day stays empty and the
  // Wednesday is found at index 2.
  EXPECT_EQ(j->VkoPaivat()[0], (TPvmArray{ma}));
  EXPECT_TRUE(j->VkoPaivat()[1].empty());
  EXPECT_EQ(j->VkoPaivat()[2], (TPvmArray{ma + 2}));
  // A period without a name is shown by its dates.
  EXPECT_EQ(j->Caption(), QStringLiteral("04.08.2025 - 06.08.2025"));
  EXPECT_EQ(j->PvmCaptionSort(), QStringLiteral("04.08. - 06.08."));
  j->SetPaivat({ma});
  EXPECT_EQ(j->PvmCaption(), QStringLiteral("04.08.2025"));
  // Gives the Wednesday of the first week although the period holds just the Monday: the date is
  // counted from the weekday and not looked up among the dates.
  EXPECT_EQ(j->EkaPaivanPvm(3), ma + 2);
  EXPECT_TRUE(j->IsTarjotinJakso() == false);
  EXPECT_EQ(j->ViikkojaPituus(), MurtoOne());

  TJakso* toinen = f.K->CreateJakso(jj, QStringLiteral("T"), ma + 7, ma + 9);
  f.K->HandleChanges();
  TPvmArray ehdokas{ma, ma + 8, ma + 20};
  // Index 0 stands for a period that does not exist yet. The dates taken by others, here Monday
  // and day 8, are removed from the array, and the call returns false since day 20 remains.
  EXPECT_FALSE(jj->Paallekkaisyys(ehdokas, 0));
  EXPECT_EQ(ehdokas, (TPvmArray{ma + 20}));
  TPvmArray omat = toinen->Paivat();
  // A period does not clash with itself, which is why its own index is passed. Numbering the
  // objects above was needed for this.
  EXPECT_FALSE(jj->Paallekkaisyys(omat, toinen->Idx()));
  omat.push_back(ma);
  // For an existing period a clash is reported as true, unlike the trimming done for index 0.
  EXPECT_TRUE(jj->Paallekkaisyys(omat, toinen->Idx()));

  // The checksum covers dates, length, name and description, nothing else.
  const uint32_t crc = toinen->CrcBufJakso();
  toinen->SetLukittu(true);
  EXPECT_EQ(toinen->CrcBufJakso(), crc);
  toinen->SetKuvaus(QStringLiteral("x"));
  EXPECT_NE(toinen->CrcBufJakso(), crc);

  // Changing dates re-places the period's bars, except for a new period or
  // unchanged dates.
  TRyhma* g = f.K->CreateRyhma(10, nullptr, QStringLiteral("G"), {});
  TPalkki* p = f.K->CreatePalkki(g);
  p->SetJakso(toinen);
  p->SetPaiva(2);
  p->Paivat = {ma + 8};
  // The bar is on Tuesday, so of the three new dates it gets days 8 and 15; day 7 is a Monday.
  toinen->ChangeTiedot(QStringLiteral("T"), jj, {ma + 7, ma + 8, ma + 15}, MurtoOne(), false);
  EXPECT_EQ(p->Paivat, (TPvmArray{ma + 8, ma + 15}));
  // The dates are emptied by hand so that a new placement would show. The same period dates are
  // then given again, and the bar has to stay empty.
  p->Paivat = {};
  toinen->ChangeTiedot(QStringLiteral("T"), jj, {ma + 7, ma + 8, ma + 15}, MurtoOne(), false);
  EXPECT_TRUE(p->Paivat.empty());
  // Here the dates do change, but the last argument says that the period is new, so no bar is
  // placed again.
  toinen->ChangeTiedot(QStringLiteral("T"), jj, {ma + 8}, MurtoOne(), true);
  EXPECT_TRUE(p->Paivat.empty());
  EXPECT_THROW(toinen->ChangeTiedot(QStringLiteral("T"), nullptr, {}, MurtoOne(), true), TVakriKantaVirhe);
}

TEST(VakriBaseTyomaara, CoefficientsOfTheTeachingBarExample) {
  VakriBaseTyomaaraKoulu f(VakriBaseKertoimet);
  auto r = f.Rivi(1710);
  // 1710 x 6/5 = 2052 teaching minutes and 1710 x 1/2 = 855 minutes of other work, 2907 together.
  EXPECT_EQ(r->Opetus, 2052.0);
  EXPECT_EQ(r->MuuTyo, 855.0);
  EXPECT_EQ(r->Yhteensa, 2907.0);
  // A teacher paid by the hour gets no other work added. The anonymous count further down ignores
  // this and gives 855 again.
  f.Ope->SetTuntiOpe(true);
  r = f.Rivi(1710);
  EXPECT_EQ(r->MuuTyo, 0.0);
  EXPECT_EQ(r->Yhteensa, 2052.0);
  r = f.Rivi(1710, true);
  EXPECT_EQ(r->MuuTyo, 855.0);
  // With a mode as the third argument the call returns the minutes of that part as a number
  // instead of a whole row.
  EXPECT_EQ(f.Ope->LaskePalkinTyomaara(f.Palkki, 1710, tmmOpetus, false), 2052.0);
  EXPECT_EQ(f.Ope->LaskePalkinTyomaara(f.Palkki, 1710, tmmSidottu, false), 0.0);
  EXPECT_EQ(f.Rivi(0)->Yhteensa, 0.0);

  // A teaching bar of an exam-week period counts nothing.
  TJaksoJarj* jj = f.K->CreateJaksoJarj(QStringLiteral("J"));
  // The period is created without a length, which makes it an exam week.
  TJakso* koe = f.K->CreateJakso(jj, QStringLiteral("Koe"), 45000, 45004);
  f.Palkki->SetJakso(koe);
  EXPECT_EQ(f.Rivi(1710)->Yhteensa, 0.0);
}

TEST(VakriBaseTyomaara, DefaultTypeCountsTeachingOrOtherWork) {
  VakriBaseTyomaaraKoulu f(VakriBaseOletustyyppi);
  auto r = f.Rivi(90);
  EXPECT_EQ(r->Opetus, 90.0);
  EXPECT_EQ(r->MuuTyo, 0.0);

  TRyhma* muu = f.K->CreateMuuTyo(QStringLiteral("Valvonta"));
  muu->SetKurssiTyyppi(f.Ryhma->KurssiTyyppi());
  // The bar comes with the group, so the teacher only has to be added to it.
  TPalkki* p = VakriOlioAs<TPalkki>(muu->Palkit(), 0);
  p->AddResurssi(f.Ope);
  std::unique_ptr<TTuntimaaraRivi> m(f.Ope->LaskePalkinTyomaara(p, 90, false));
  // The same course type puts the minutes under other work because the bar belongs to a task and
  // not to teaching.
  EXPECT_EQ(m->MuuTyo, 90.0);
  EXPECT_EQ(m->Opetus, 0.0);
  // Without a course type: teaching counts as teaching, other work as other.
  muu->SetKurssiTyyppi(nullptr);
  m.reset(f.Ope->LaskePalkinTyomaara(p, 45, false));
  EXPECT_EQ(m->MuuTyo, 45.0);

  // A teacher not on the bar gets a zero row.
  auto* toinen = static_cast<TOpettaja*>(f.K->CreateResurssi(2, 2, QStringLiteral("#2"), QStringLiteral("B"), {}, {},
                                                             {}, {}, {}));
  m.reset(toinen->LaskePalkinTyomaara(f.Palkki, 90, false));
  EXPECT_EQ(m->Yhteensa, 0.0);
}

TEST(VakriBaseTyomaara, PerStudentPartAndItsZeroDivisor) {
  VakriBaseTyomaaraKoulu f(VakriBaseOppilaskohtainen);
  VakriBaseLisaaOppilaat(f, f.Ryhma, 20);
  // 2280 / (19 x 60) = 2 study weeks; 2 x 20 x 1/2 x 60 = 1200.
  auto r = f.Rivi(2280);
  EXPECT_EQ(r->Opetus, 2280.0 + 1200.0);
  EXPECT_EQ(r->MuuTyo, 0.0);

  // No contact hours and no default length (weeks stored as not positive,
  // a default system without periods): the per-student part is 0.
  TKurssiTyyppi* t = f.Ryhma->KurssiTyyppi();
  // Three sources for the length of a study week are taken away: contact hours, the school's
  // teaching weeks and a default period. The division then has no divisor, and the result must be
  // 0 and not an error.
  t->SetLahiopetusPerOv(MurtoZero());
  f.K->SetOpetustyoViikot(VakriBaseM(-1, 1));
  f.K->CreateJaksoJarj(QStringLiteral("J"));
  ASSERT_TRUE(MurtoIsZero(f.K->GetDefaultLaskennallinenPituus()));
  r = f.Rivi(2280);
  EXPECT_EQ(r->Opetus, 2280.0);
  // The school's teaching weeks stand in for contact hours.
  f.K->SetOpetustyoViikot(VakriBaseM(38, 1));
  // 2280 / (38 x 60) = 1 study week, and 1 x 20 x 1/2 x 60 = 600.
  r = f.Rivi(2280);
  EXPECT_EQ(r->Opetus, 2280.0 + 600.0);
  // Classes count by their manual size.
  auto* luokka = static_cast<TLuokka*>(f.K->CreateRyhma(11, nullptr, QStringLiteral("7A"), {}));
  luokka->SetManualOppLkm(25);
  EXPECT_EQ(luokka->OppilasLkm(), 25);
  f.Ryhma->NimetytRyhmat()->Add(VakriItem(luokka));
  f.K->SetOpetustyoViikot(VakriBaseM(19, 1));
  // 2280 / (19 x 60) = 2 study weeks and 2 x 25 x 1/2 x 60 = 1500. The class's 25 is used, and the
  // 20 single students are not added to it.
  r = f.Rivi(2280);
  EXPECT_EQ(r->Opetus, 2280.0 + 1500.0);
}

TEST(VakriBaseTyomaara, BarsOfAnotherSchoolCountOnlyForTheSamePerson) {
  VakriBaseTyomaaraKoulu omat(VakriBaseKertoimet);
  VakriBaseTyomaaraKoulu muut(VakriBaseKertoimet);
  // Both fixtures give their teacher the same identifier, so the teacher of one school is
  // recognised on the bar of the other: 100 x 6/5 + 50 = 170.
  std::unique_ptr<TTuntimaaraRivi> r(omat.Ope->LaskePalkinTyomaara(muut.Palkki, 100, false));
  EXPECT_EQ(r->Yhteensa, 100.0 * 6 / 5 + 50.0);
  // With another identifier they are two persons, and the bar counts nothing for the first
  // teacher.
  muut.Ope->ChangeTunnistus(QStringLiteral("#9_Muu/Mari"));
  r.reset(omat.Ope->LaskePalkinTyomaara(muut.Palkki, 100, false));
  EXPECT_EQ(r->Yhteensa, 0.0);
  EXPECT_EQ(omat.Ope->LaskePalkinTuntimaara(omat.Palkki, 0), 0.0);
  EXPECT_EQ(omat.Ope->LaskePalkinTuntimaara(omat.Palkki, 45), 45.0);
}

TEST(VakriBaseResurssit, BillingFallbackSplitAndTarget) {
  KouluFixture f;
  TRyhma* luokka = f.K->CreateRyhma(11, nullptr, QStringLiteral("7A"), {});
  luokka->SetKustannusPaikka(QStringLiteral("KP"));
  auto* s = static_cast<TOppilas*>(f.K->CreateResurssi(1, 1, QStringLiteral("S1"), QStringLiteral("Sauli"),
                                                       QStringLiteral("Sanni"), QStringLiteral("ext"), {}, {}, {}));
  s->SetMainRyhma(luokka);
  // The student has no cost place of its own, so the class's is used. ResurssinLaskutunniste
  // leaves that fallback out and returns an empty text.
  EXPECT_EQ(s->Laskutunniste(TVakriLaskuTunnisteet({kp}), QStringLiteral("/")), QStringLiteral("KP"));
  EXPECT_TRUE(s->ResurssinLaskutunniste(TVakriLaskuTunnisteet({kp}), QStringLiteral("/")).isEmpty());
  EXPECT_TRUE(s->Laskutunniste(TVakriLaskuTunnisteet(), QStringLiteral("/")).isEmpty());
  auto* ope = static_cast<TOpettaja*>(
      f.K->CreateResurssi(2, 2, QStringLiteral("O1"), QStringLiteral("O"), {}, {}, {}, {}, QStringLiteral("1^A")));
  ope->SetMainRyhma(luokka);
  EXPECT_EQ(ope->Laskutunniste(TVakriLaskuTunnisteet({all}), QStringLiteral("/")), QStringLiteral("1/A/"));
  ope->SetLaskutunniste1(QString());
  ope->SetKustannusPaikka(QString());
  // A teacher has no such fallback: with all fields empty the result is bare separators, though
  // its main group has a cost place.
  EXPECT_EQ(ope->Laskutunniste(TVakriLaskuTunnisteet({all}), QStringLiteral("/")), QStringLiteral("//"));
  ope->SplitLaskutunniste(QStringLiteral("x^y"), QStringLiteral("^"), false);
  // The text x^y left the third field empty. The split with true then fills that one alone, so x
  // and keep stay and just c is taken from a^b^c.
  ope->SetLaskutunniste1(QStringLiteral("keep"));
  ope->SplitLaskutunniste(QStringLiteral("a^b^c"), QStringLiteral("^"), true);
  EXPECT_EQ(ope->Laskutunniste(TVakriLaskuTunnisteet({all}), QStringLiteral("^")), QStringLiteral("x^keep^c"));

  // Target: given working times win; else the work-time types' targets.
  ope->SetKokonaisTyoaika(1000);
  ope->SetMuuTyoaika(200);
  // The target is worked out when the change is announced, so the working times have to be set
  // before this call.
  ope->AnnounceChange();
  EXPECT_EQ(ope->Tuntimaara()->Tavoite()->Yhteensa(), 1000);
  EXPECT_EQ(ope->Tuntimaara()->Tavoite()->MuuTyo(), 200);
  // With both working times at 0 the targets of the work-time types are summed instead: 600 + 300
  // = 900, of which 300 from Muu counts as other work.
  ope->SetKokonaisTyoaika(0);
  ope->SetMuuTyoaika(0);
  TTALaji* opetus = f.K->CreateTALaji(QString());
  TTALaji* muu = f.K->CreateTALaji(QStringLiteral("Muu"));
  ASSERT_TRUE(opetus->ChangeOpettaja(ope));
  ASSERT_TRUE(muu->ChangeOpettaja(ope));
  opetus->Tuntimaara()->TavoiteSellaan()->SetYhteensa(600);
  muu->Tuntimaara()->TavoiteSellaan()->SetYhteensa(300);
  ope->AnnounceChange();
  EXPECT_EQ(ope->Tuntimaara()->Tavoite()->Yhteensa(), 900);
  EXPECT_EQ(ope->Tuntimaara()->Tavoite()->MuuTyo(), 300);
  EXPECT_EQ(ope->LaskeTALajienTavoiteYhteensa(), 900.0);
  // The list is made for the caller, who has to free it.
  std::unique_ptr<TSafeStringList> nimet(ope->TALajitLista());
  EXPECT_EQ(nimet->Count(), 2);
  // The school has no default name: the unnamed type is the empty name's.
  EXPECT_EQ(ope->FindTALaji(QString()), opetus);
  EXPECT_EQ(ope->FindTALaji(QStringLiteral("Muu")), muu);
}

TEST(VakriBaseResurssit, StudentCaptionsWeeklyHoursAndGroups) {
  KouluFixture f;
  auto* l = static_cast<TLuokka*>(f.K->CreateRyhma(11, nullptr, QStringLiteral("7A"), {}));
  auto* s = static_cast<TOppilas*>(f.K->CreateResurssi(1, 1, QStringLiteral("S1"), QStringLiteral("Sauli"),
                                                       QStringLiteral("Sanni"), QStringLiteral("ext"), {}, {}, {}));
  // The abbreviation ext in small letters does not make an outside student; the capital form set
  // next does.
  EXPECT_FALSE(s->IsUlkopuolinen());
  s->SetLyhenne(QStringLiteral("EXT"));
  s->SetToisenLuokka(QStringLiteral("9C"));
  EXPECT_TRUE(s->IsUlkopuolinen());
  EXPECT_EQ(s->LkCaption(), QStringLiteral("9C"));
  EXPECT_EQ(s->Caption(), QStringLiteral("Sauli Sanni"));
  s->SetMainRyhma(l);
  l->AddOppResurssi(s);
  f.K->SetLuokkaNimiFormat(2);
  EXPECT_EQ(s->LkLongCaption(), QStringLiteral("7A"));
  f.K->SetLuokkaNimiFormat(7);
  EXPECT_EQ(s->LkLongCaption(), QStringLiteral("7A"));
  EXPECT_EQ(s->LongCaption(), QStringLiteral("7A Sauli Sanni"));

  s->AddVvt(FloatToMurtoSafe(1.256), TLaskentaTila::Kaikki);
  s->AddVvt(FloatToMurtoSafe(0.123), TLaskentaTila::Sijoitettu);
  // Drops the two sums added above. Without it they would be counted on top of the exact fractions
  // that follow.
  s->ClearVvt();
  s->AddVvt(VakriBaseM(1256 - 123, 1000), TLaskentaTila::Kaikki);
  s->AddVvt(VakriBaseM(123, 1000), TLaskentaTila::Sijoitettu);
  EXPECT_DOUBLE_EQ(s->VvtYhteensa(), 1.26);
  EXPECT_DOUBLE_EQ(s->VvtSijoitettu(), 0.12);
  // The total 1.256 is shown as 1.26 and the placed part 0.123 as 0.12. The rest is the difference
  // of these rounded figures, 1.14, so that the three numbers agree on screen.
  EXPECT_DOUBLE_EQ(s->VvtSijoittamatta(), 1.14);

  TLuokka* toinen = static_cast<TLuokka*>(f.K->CreateRyhma(11, nullptr, QStringLiteral("8B"), {}));
  toinen->AddOppResurssi(s);
  TRyhma* g = f.K->CreateRyhma(10, nullptr, QStringLiteral("MA1"), {});
  g->AddOppResurssi(s);
  // The student has been added to two classes and one group, yet the count is 2. OppilaanRyhmat
  // leaves out both classes and lists the group alone.
  EXPECT_EQ(s->RyhmaCount(), 2);
  std::unique_ptr<TSafeTList> ryhmat(s->OppilaanRyhmat());
  ASSERT_EQ(ryhmat->Count(), 1);
  EXPECT_EQ(ryhmat->Items(0), VakriItem(g));
  s->SetSukupuoli(2);
  EXPECT_EQ(s->SukupuoliStr(), QStringLiteral("Nainen"));
}

TEST(VakriBaseResurssit, RenamedStudentMovesInItsClass) {
  KouluFixture f;
  auto* l = static_cast<TLuokka*>(f.K->CreateRyhma(11, nullptr, QStringLiteral("7A"), {}));
  QList<TOppilas*> opp;
  for (const char* nimi : {"Aalto", "Mattila", "Virta"}) {
    auto* s = static_cast<TOppilas*>(f.K->CreateResurssi(1, 1, QString::fromUtf8(nimi), QString::fromUtf8(nimi),
                                                         QStringLiteral("Anna"), {}, {}, {}, {}));
    s->SetMainRyhma(l);
    l->AddOppResurssi(s);
    opp << s;
  }
  ASSERT_EQ(Items<TOppilas>(l->OppResurssit()), (QList<TOppilas*>{opp[0], opp[1], opp[2]}));

  opp[0]->SetNimi(QStringLiteral("Öhman"));
  // The new name alone does not move the student; this call puts it in its new place in the class
  // list. Ö sorts after V, so the student goes from first to last.
  opp[0]->UpdateSortedLists();
  EXPECT_EQ(Items<TOppilas>(l->OppResurssit()), (QList<TOppilas*>{opp[1], opp[2], opp[0]}));
}

TEST(VakriBaseResurssit, RoomsTeachersAndClasses) {
  KouluFixture f;
  auto* h = static_cast<THuone*>(f.K->CreateResurssi(3, 123, QStringLiteral("H123#A1"), QStringLiteral("A1"), {}, {},
                                                     {}, {}, {}));
  // True because the card number 123 is part of the identifier H123#A1. Changing the number then
  // rewrites the identifier as well.
  EXPECT_TRUE(h->SelkarKorttiNroAndTunnus());
  EXPECT_FALSE(h->WeakTunnistus());
  h->ChangeSelkarKorttiNroAndTunnus(456);
  EXPECT_EQ(h->Tunnistus(), QStringLiteral("H456#A1"));
  EXPECT_EQ(h->SelkarKorttiNro(), 456);
  h->ChangeTunnistus(QStringLiteral("X-1"));
  // The identifier X-1 holds no card number, so the number changes and the identifier stays.
  h->ChangeSelkarKorttiNroAndTunnus(7);
  EXPECT_EQ(h->Tunnistus(), QStringLiteral("X-1"));
  EXPECT_EQ(h->SelkarKorttiNro(), 7);
  // Three forms that count as weak. The last is weak because it is short, as the longer text of
  // the same pattern below is not.
  for (const char* heikko : {"H#A1", "#3/A1", "ROOM-A-1"}) {
    h->SetTunnistus(QString::fromLatin1(heikko));
    EXPECT_TRUE(h->WeakTunnistus()) << heikko;
  }
  h->SetTunnistus(QStringLiteral("ROOM-A-1-LONGER"));
  EXPECT_FALSE(h->WeakTunnistus());

  auto* o = static_cast<TOpettaja*>(f.K->CreateResurssi(2, 1, QStringLiteral("O"), QStringLiteral("O"), {}, {}, {},
                                                        {}, {}));
  o->SetTyosuhdeAlk(static_cast<int32_t>(EncodeDate(2024, 8, 1)));
  o->SetTyosuhdeLop(static_cast<int32_t>(EncodeDate(2025, 7, 31)));
  EXPECT_EQ(o->TyosuhdePvmCaption(), QStringLiteral("Töissä 01.08.2024 - 31.07.2025"));
  o->SetTyosuhdeAlk(static_cast<int32_t>(EncodeDate(2025, 1, 1)));
  o->SetTyosuhdeLop(static_cast<int32_t>(EncodeDate(2025, 12, 31)));
  // When both dates fall in the same year, the year is written once at the end.
  EXPECT_EQ(o->TyosuhdePvmCaption(), QStringLiteral("Töissä 01.01. - 31.12.2025"));
  // The date 0 means that no date is given and is accepted. The first day after the end is not.
  EXPECT_TRUE(o->IsTyosuhteessa(0));
  EXPECT_FALSE(o->IsTyosuhteessa(static_cast<int32_t>(EncodeDate(2026, 1, 1))));
  o->SetTyosuhdeAlk(0);
  EXPECT_EQ(o->TyosuhdePvmCaption(), QStringLiteral("Työsuhde loppuu 31.12.2025"));
  // The teacher has no weeks of its own, so 38 is used, and the caption stays empty until a value
  // is set for the teacher.
  EXPECT_EQ(o->OpetustyoViikot(), VakriBaseM(38, 1));
  EXPECT_TRUE(o->OpetustyoViikotCaption().isEmpty());
  o->SetOpetustyoViikot(VakriBaseM(75, 2));
  EXPECT_EQ(o->OpetustyoViikotCaption(), QStringLiteral("Opetustyöviikot: 37 1/2"));
  o->SetTuntiOpe(true);
  EXPECT_EQ(o->TyosuhdeLongCaption(), QStringLiteral("(Tuntiopettaja)"));
  o->SetTyosuhde(2);
  EXPECT_EQ(o->TyosuhdeLongCaption(), QStringLiteral("Kokonaistyöaika (Tuntiopettaja)"));
  EXPECT_FALSE(o->IsOpetusvelvollisuudessa());

  auto* l = static_cast<TLuokka*>(f.K->CreateRyhma(11, nullptr, QString(), {}));
  EXPECT_EQ(l->Caption(), QStringLiteral("???"));
  l->SetKouluNimi(QStringLiteral("Koulu, Iso"));
  f.K->SetLuokkaNimiFormat(5);
  // Format 5 drops the comma from the school name while format 3 keeps it.
  EXPECT_EQ(l->LongCaption(), QStringLiteral("Koulu Iso"));
  f.K->SetLuokkaNimiFormat(3);
  EXPECT_EQ(l->LongCaption(), QStringLiteral("Koulu, Iso"));
  l->SetManualOppLkm(25);
  EXPECT_EQ(l->OppilasLkm(), 25);
}

TEST(VakriBaseTALajit, NamesMovesRenamesAndShortfall) {
  KouluFixture f;
  auto* o = static_cast<TOpettaja*>(f.K->CreateResurssi(2, 1, QStringLiteral("O"), QStringLiteral("O"), {}, {}, {},
                                                        {}, {}));
  auto* o2 = static_cast<TOpettaja*>(f.K->CreateResurssi(2, 2, QStringLiteral("O2"), QStringLiteral("P"), {}, {}, {},
                                                         {}, {}));
  // The teachers must be numbered before the types are attached, since a type's identifier is
  // built from the teacher's index.
  f.K->HandleChanges();
  TTALaji* t = f.K->CreateTALaji(QString());
  // Without a default name of the school an unnamed type reads empty and
  // only shows the default text; a copy stays unnamed.
  EXPECT_TRUE(t->Nimi().isEmpty());
  EXPECT_EQ(t->Caption(), QStringLiteral("Opetus ja ohjaus"));
  {
    TTALaji kopio;
    kopio.Kloonaa(t);
    EXPECT_TRUE(kopio.TALajinNimi().isEmpty());
  }
  f.K->SetTALaji(QStringLiteral("Opetus ja ohjaus"));
  // Nimi gives the name in effect, here the school's default, while TALajinNimi gives what is
  // stored and stays empty. Giving the type the name it already shows is therefore no change and
  // returns false.
  EXPECT_EQ(t->Nimi(), QStringLiteral("Opetus ja ohjaus"));
  EXPECT_TRUE(t->TALajinNimi().isEmpty());
  EXPECT_FALSE(t->ChangeNimi(QStringLiteral("Opetus ja ohjaus")));
  ASSERT_TRUE(t->ChangeOpettaja(o));
  EXPECT_EQ(t->Tunnistus(), QStringLiteral("#") + QString::number(o->Idx()));

  TTALaji* t2 = f.K->CreateTALaji(QStringLiteral("Opetus ja ohjaus"));
  ASSERT_TRUE(t2->ChangeOpettaja(o2));
  // The unnamed type of this teacher already reads as Opetus ja ohjaus, and one teacher cannot
  // have two types of the same name. The move is refused and the type stays where it was.
  EXPECT_FALSE(t2->ChangeOpettaja(o));
  EXPECT_EQ(t2->Opettaja(), o2);
  EXPECT_EQ(o->TALajit()->Count(), 1);
  EXPECT_TRUE(t2->ChangeNimi(QStringLiteral("Muu")));
  EXPECT_TRUE(t2->ChangeOpettaja(o));
  EXPECT_EQ(o->TALajit()->Count(), 2);
  // A successful move also takes the type off the former teacher's list.
  EXPECT_EQ(o2->TALajit()->Count(), 0);

  TTuntimaarat* tm = t2->Tuntimaara();
  tm->TavoiteSellaan()->SetYhteensa(1000);
  tm->TavoiteSellaan()->SetSidottu(600);
  tm->TavoiteSellaan()->SetSaantelematon(100);
  tm->ToteutunutYhteensa()->FSitomaton = 250;
  // Of the target 1000, 600 is bound and 100 unregulated, which leaves 300. With 250 done, 50 is
  // missing.
  EXPECT_EQ(t2->Vajaus(2), 50);
  EXPECT_TRUE(t2->IsTavoiteTunteja());

  // Borrowed types of other schools go with the next change.
  TToisenTALaji* vieras = o->CreateToisenKoulunTALaji(f.K, t2);
  EXPECT_EQ(vieras->Tyyppi(), vakrityyppi::ToisenTALaji);
  EXPECT_TRUE(vieras->IsToisenKoulunTALaji());
  // The borrowed type takes the target of the original with it.
  EXPECT_EQ(vieras->Tuntimaara()->TavoiteSellaan()->Yhteensa(), 1000);
  EXPECT_EQ(o->TALajit()->Count(), 3);
  o->AnnounceChange();
  EXPECT_EQ(o->TALajit()->Count(), 2);
}

TEST(VakriBaseTALajit, PerResourceDataOverrides) {
  VakriBaseTyomaaraKoulu f(VakriBaseKertoimet);
  TPalkinResurssinTieto* t = f.K->CreatePalkinResurssinTieto(nullptr);
  EXPECT_TRUE(t->IsEmpty());
  t->SetTAMoodi(2);
  // A mode without a resource does not count as data, and neither does a resource without any
  // data. Both are needed before the record stops being empty.
  EXPECT_TRUE(t->IsEmpty());
  t->SetResurssi(f.Ope);
  EXPECT_FALSE(t->IsEmpty());
  t->SetTAMoodi(0);
  EXPECT_TRUE(t->IsEmpty());
  t->SetTAMoodi(2);
  f.Palkki->SetPalkinTAMoodi(2);
  // Identical means that the record adds nothing to the bar: both have mode 2. With mode 1 it
  // differs.
  EXPECT_TRUE(t->Identtinen(f.Palkki));
  t->SetTAMoodi(1);
  EXPECT_FALSE(t->Identtinen(f.Palkki));
  EXPECT_EQ(t->TAMoodiCaption(), QStringLiteral("Sidottu"));

  t->SplitLaskutunniste(QStringLiteral("kp^1^2^^tili"), QStringLiteral("^"), false);
  // Asking for all fields gives true only when all five are filled, and the third identifier is
  // still missing. A single field is judged by itself.
  EXPECT_FALSE(t->OverrideLaskutunniste(TVakriLaskuTunnisteet({all})));
  EXPECT_TRUE(t->OverrideLaskutunniste(TVakriLaskuTunnisteet({kp})));
  EXPECT_TRUE(t->OverrideLaskutunniste(TVakriLaskuTunnisteet({tnro})));
  EXPECT_FALSE(t->OverrideLaskutunniste(TVakriLaskuTunnisteet({tun3})));
  t->SetLaskutunniste3(QStringLiteral("3"));
  EXPECT_TRUE(t->OverrideLaskutunniste(TVakriLaskuTunnisteet({all})));

  // The copy is a new object owned by the caller, and changing its mode leaves the original as it
  // was.
  std::unique_ptr<TPalkinResurssinTieto> kopio(t->Kloonaa());
  EXPECT_TRUE(kopio->Identtinen(t));
  EXPECT_EQ(kopio->TiliNumero(), QStringLiteral("tili"));
  kopio->SetTAMoodi(4);
  EXPECT_FALSE(kopio->Identtinen(t));
  // Resource, types, billing text, mode: 4 + 0 + 0 + "kp^1^2^3^tili" + 2.
  EXPECT_EQ(t->CrcBuf(), CardinalToRaw(f.Ope->Idx()) + QByteArrayLiteral("kp^1^2^3^tili") + SmallIntToRaw(1));
  // Clearing removes the resource and the billing fields as well as the mode, so the record is
  // empty again.
  kopio->Clear();
  EXPECT_TRUE(kopio->IsEmpty());
}
