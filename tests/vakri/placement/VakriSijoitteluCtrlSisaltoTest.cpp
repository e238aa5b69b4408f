// What the placement grid shows: drawn placements built from the shared
// placements query, chains over periods, the overlap display, the rights,
// and the demo school served by the fake timetabling server.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <QThread>
#include <set>

#include "Utils/SafeStringList.h"
#include "support/FakeCardStore.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeVakriServer.h"
#include "vakri/engines/VakriHakijaSijoitukset.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/placement/SijCtrlTestSupport.h"
#include "vakri/placement/VakriSijoitteluCtrl.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/views/VakriNakymaPalvelin.h"

using namespace sijctrltest;

namespace {

// These tests place bars in a small model or in the demo school of a fake server, point the grid
// at a teacher or class, and compare the drawn objects with the model. The path is the same
// throughout: school, template, period and shown object are set, a refresh turns search results
// into chains, and each chain becomes one drawn object. Objects are looked up by their bar, since
// a refresh may replace them while the bars stay. The same path carries selection, overlap
// display, editing rights and a change pushed by the server.
class SijCtrlSisalto : public SijCtrlFixture {};

TEST_F(SijCtrlSisalto, ShowsThePlacedLessonsOfTheObjectInsideTheGridHours) {
  TPalkki* ma = S.Sijoitettu(S.Ryhmat[0], {S.Ope[0]}, 1, 480, 75);
  TPalkki* ke = S.Sijoitettu(S.Ryhmat[1], {S.Ope[0]}, 3, 660, 75);
  S.Sijoitettu(S.Ryhmat[2], {S.Ope[1]}, 2, 570, 75);                 // another teacher's
  // This bar has the shown teacher and a day of the week like the others, so its start time alone
  // can keep it out.
  TPalkki* ilta = S.Sijoitettu(S.Ryhmat[3], {S.Ope[0]}, 4, 1000, 60);  // after the last end
  Nayta(S.Ope[0]);
  std::set<TPalkki*> nakyvat;
  for (TSijoitusOlio* o : Oliot()) nakyvat.insert(o->Ketju()->SijPalkki());
  // The set hides duplicates: it proves which bars are drawn, not that each is drawn once.
  EXPECT_EQ(nakyvat, (std::set<TPalkki*>{ma, ke}));
  EXPECT_EQ(Olio(ilta), nullptr);
  // Placed where the geometry says.
  TSijoitusOlio* o = Olio(ke);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->Top(), grid->MinuuttiY(660));
  // 735 is the start plus the length, 660 + 75. Across the day only the column's bounds are
  // checked, so the exact width is left open.
  EXPECT_EQ(o->Bottom(), grid->MinuuttiY(735));
  EXPECT_GE(o->Left(), grid->PaivaX(3));
  EXPECT_LE(o->Right(), grid->PaivaX(3) + grid->PaivaLeveys());
}

// The figure, pencil and grey-arrow icons have white as their fixed
// transparent colour; the others take theirs from the bitmap.
TEST_F(SijCtrlSisalto, TheIconSetsFixedTransparentColours) {
  const std::vector<TBitmap*>& ik = grid->Ikonit();
  ASSERT_EQ(ik.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(ik[static_cast<size_t>(i)]->Transparent());
    // The mode must be fixed for indices 3, 4 and 5 and for no other, so a change in the order of
    // the icons fails here.
    EXPECT_EQ(ik[static_cast<size_t>(i)]->TransparentMode() == tmFixed, i >= 3 && i <= 5);
  }
}

TEST_F(SijCtrlSisalto, ABarAtOneTimeInTwoPeriodsIsOneChain) {
  // Group, teacher, day, start and length are equal in the two bars; only the period differs,
  // which lets them join. The third bar starts at 660 and stays apart, so three bars give two
  // objects.
  TPalkki* syksy = S.Sijoitettu(S.Ryhmat[0], {S.Ope[0]}, 2, 570, 75, S.J1);
  TPalkki* talvi = S.Sijoitettu(S.Ryhmat[0], {S.Ope[0]}, 2, 570, 75, S.J2);
  S.Sijoitettu(S.Ryhmat[1], {S.Ope[0]}, 2, 660, 75, S.J2);
  Nayta(S.Ope[0], S.Vuosi);
  const std::vector<TSijoitusOlio*> oliot = Oliot();
  ASSERT_EQ(oliot.size(), 2u);
  // Either bar may stand for the joined chain, so both are tried.
  TSijoitusOlio* yhdessa = Olio(syksy) ? Olio(syksy) : Olio(talvi);
  ASSERT_NE(yhdessa, nullptr);
  EXPECT_EQ(yhdessa->Ketju()->JaksoPalkkiPalat()->Count(), 2);
}

TEST_F(SijCtrlSisalto, RebuildKeepsTheSelectionByObjectIndex) {
  TPalkki* a = S.Sijoitettu(S.Ryhmat[0], {S.Ope[0]}, 1, 480, 75);
  TPalkki* b = S.Sijoitettu(S.Ryhmat[1], {S.Ope[0]}, 2, 570, 75);
  Nayta(S.Ope[0]);
  Olio(b)->Select(true);
  // The selection is kept as a buffer of object indices, not as pointers to drawn objects, so it
  // can be compared after the rebuild.
  const QByteArray valinta = grid->GetValitutOliotBuf();
  EXPECT_EQ(valinta, OlioIdxBuf(b));
  // The model changes; the rebuilt placements carry the same selection.
  a->SetAlkaa(660);
  S.Muutos();
  grid->PaivitaRuutu(true);
  EXPECT_EQ(grid->GetValitutOliotBuf(), valinta);
  EXPECT_TRUE(Olio(b)->Selected());
  EXPECT_FALSE(Olio(a)->Selected());
  EXPECT_EQ(Olio(a)->Top(), grid->MinuuttiY(660));
  // An empty string without clearing keeps the selection; with it, clears.
  grid->SetValitutOliot(QByteArray(), false);
  EXPECT_EQ(grid->GetValitutOliotCount(), 1);
  grid->SetValitutOliot(QByteArray(), true);
  EXPECT_EQ(grid->GetValitutOliotCount(), 0);
  // Indices of vanished objects select nothing.
  grid->SetValitutOliot(CardinalToRaw(999999) + OlioIdxBuf(a), true);
  // The unknown index came first in the buffer, so this also shows that it does not stop the ones
  // after it from being read.
  EXPECT_EQ(grid->GetValitutOliotBuf(), OlioIdxBuf(a));
}

// The other schools joined to the placements are those running at the same
// time as the grid's school, not those whose dates touch the shown period:
// a school of the second period is joined while the first one is shown.
TEST_F(SijCtrlSisalto, OtherSchoolsAreThoseRunningAtTheSameTime) {
  TVakriKoulutManagerClient talk;
  // The previous client is kept because talk is local to this test; it has to be put back before
  // talk goes out of scope.
  TVakriKoulutManagerClient* entinen = SetVakriTalk(&talk);
  TVakriFileVersion versio;
  versio.Mode = vmActive;
  versio.Id = QStringLiteral("oma");
  S.K->SetVersion(versio);
  S.K->SetJulkinenKaikkiKoulut(true);
  // The grid's school runs through both periods and the other one only through the second. They
  // overlap as schools although the shown period J1 lies outside the other's dates.
  S.K->SetEkaPaiva(S.J1->JaksoAlkaa());
  S.K->SetVikaPaiva(S.J2->JaksoLoppuu());

  talk.Mirror(0)->AddSchool({QStringLiteral("toinen"), QStringLiteral("toinen"), {}, QByteArray("1")}, false);
  auto* k = new TVakriKoulu();
  uint32_t seuraava = 5000;
  // The handler holds seuraava by reference and gives out 5000, 5001 and so on. It is set before
  // the first object is created in the school.
  k->OnZuvuzUrumerateClass = [&seuraava](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(seuraava++); };
  k->OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
  k->SetKouluId(2);
  k->SetJulkinenKaikkiKoulut(true);
  k->SetEkaPaiva(S.J2->JaksoAlkaa());
  k->SetVikaPaiva(S.J2->JaksoLoppuu());
  versio.Id = QStringLiteral("toinen");
  k->SetVersion(versio);
  // This teacher has the same Tunnistus as the teacher shown in the grid, which gives the two
  // schools a person in common.
  k->CreateResurssi(vakrityyppi::Opettaja, 0, S.Ope[0]->Tunnistus(), QStringLiteral("Ope"), {}, {}, {}, {}, {});
  talk.Mirror(0)->VakriKanta()->AddKoulu(k);
  talk.Mirror(0)->FindKouluByFilename(QStringLiteral("toinen"))->SetKoulu(k);
  k->HandleChanges();

  S.Sijoitettu(S.Ryhmat[0], {S.Ope[0]}, 1, 480, 75);
  Nayta(S.Ope[0], S.J1);
  TVakriHaku* haku = grid->NykyinenLukkari()->Haku;
  // The chain of && guards the null search and the empty list. An ASSERT here would return on
  // failure and skip the cleanup below, leaving the global client pointing at a dead local.
  EXPECT_TRUE(haku && haku->ToistenKoulujenHaut()->Count() == 1 &&
              static_cast<TVakriHaku*>(haku->ToistenKoulujenHaut()->Items(0))->Koulu() == k);

  // The shown timetable's search refers to the other school, so it is dropped while talk still
  // exists.
  grid->ClearLukkarit(S.Ope[0]);
  SetVakriTalk(entinen);
}

TEST_F(SijCtrlSisalto, RefreshWithoutDaysDoesNothing) {
  S.Sijoitettu(S.Ryhmat[0], {S.Ope[0]}, 1, 480, 75);
  grid->SetKoulu(S.K);
  grid->SetJakso(S.J1);
  grid->SetNaytettava(S.Ope[0]);
  // SetGrid has not been called, so there are no day columns to lay the placed bar in.
  grid->PaivitaRuutu();
  EXPECT_TRUE(Oliot().empty());
  EXPECT_EQ(grid->PaivaLeveys(), 0);
}

TEST_F(SijCtrlSisalto, OverlapBarAndReservationModeExcludeEachOther) {
  TPalkki* a = S.Sijoitettu(S.Ryhmat[0], {S.Ope[0]}, 1, 480, 75);
  TPalkki* b = S.Sijoitettu(S.Ryhmat[1], {S.Ope[0]}, 2, 480, 75);
  Nayta(S.Ope[0]);
  grid->SetPaallekkaisVaraus(3);
  EXPECT_EQ(grid->PaallekkaisVaraus(), 3);
  grid->SetPaallekkaisPalkki(a);
  EXPECT_EQ(grid->PaallekkaisPalkki(), a);
  // Setting a bar resets the reservation mode from 3 to 0; the two are never on together.
  EXPECT_EQ(grid->PaallekkaisVaraus(), 0);
  ASSERT_NE(grid->NykyinenLukkari()->PaallHaku, nullptr);
  TPaallekkaisyydetHaku* haku = grid->NykyinenLukkari()->PaallHaku;
  grid->SetPaallekkaisPalkki(a);  // the same again: nothing changes
  // The same pointer shows that the search was kept and not built again.
  EXPECT_EQ(grid->NykyinenLukkari()->PaallHaku, haku);
  grid->SetPaallekkaisPalkki(b);
  EXPECT_EQ(grid->PaallekkaisPalkki(), b);
  grid->ClearPaallekkaisyydet();
  EXPECT_FALSE(grid->IsPaallekkaisyydet());
  EXPECT_EQ(grid->NykyinenLukkari()->PaallHaku, nullptr);
}

TEST_F(SijCtrlSisalto, ChangesAllowedByTheRightOrForTheUsersOwnRecord) {
  struct Tapaus {
    bool Muuttaa, Omat, Oma;
    bool Sallittu;
  };
  const Tapaus tapaukset[] = {
      {true, false, false, true},
      {false, true, true, true},    // own record, right 9 only
      {false, true, false, false},  // someone else's
      {false, false, true, false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(t.Muuttaa).arg(t.Omat).arg(t.Oma).toStdString());
    Muuttaa = t.Muuttaa;
    Omat = t.Omat;
    VakriUser()->SetTunnisteVakrissa(t.Oma ? S.Ope[2]->Tunnistus() : QStringLiteral("joku muu"));
    // The rights and the user's identity must be set before this call. The shown object is the
    // same in each round, so the flags have to be worked out again even when it does not change.
    grid->SetNaytettava(S.Ope[2]);
    EXPECT_EQ(grid->ResizeEnabled, t.Sallittu);
    // Being one's own record is not enough: in the last row Oma is true but Omat is false, so the
    // flag stays false.
    EXPECT_EQ(grid->KayttajanOma, t.Oma && t.Omat);
  }
}

// ---------------------------------------------------------------------------
// The demo school of the fake timetabling server.

class SijCtrlPalvelin : public VakriNakymaPalvelinTest {
 protected:
  // The base class goes first because it provides FKoulu, which the search engine needs.
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    FHakija = std::make_unique<TVakriHakija>();
    FHakija->SetKoulu(FKoulu);
    SetVakriHakija(FHakija.get());
    form.SetBounds(0, 0, 900, 600);
    grid = new TSijCtrl(&form);
    grid->SetParent(&form);
    grid->SetBounds(0, 0, 800, 560);
    form.Show();
  }
  // The grid is deleted while the engine and the school still exist, and the global engine pointer
  // is cleared before the engine is freed.
  void TearDown() override {
    form.Hide();
    delete grid;
    SetVakriHakija(nullptr);
    FHakija.reset();
    VakriNakymaPalvelinTest::TearDown();
  }
  // The class with the most placed lessons in the default period.
  TLuokka* Luokka() const {
    // The first TLuokka in the order of Ryhmat is kept; the result is null if there is none, which
    // the caller checks.
    TLuokka* paras = nullptr;
    for (int i = 0; i < FKoulu->Ryhmat()->Count(); ++i)
      if (auto* l = dynamic_cast<TLuokka*>(VakriOlio(FKoulu->Ryhmat()->Items(i))); l && !paras) paras = l;
    return paras;
  }
  void Nayta(TVakriBaseClass* Kohde) {
    grid->SetKoulu(FKoulu);
    grid->SetGrid(FKoulu->DefaultGrid());
    grid->SetJakso(FKoulu->DefaultJakso());
    grid->SetNaytettava(Kohde);
    grid->PaivitaRuutu(true);
  }
  // The pointers belong to Sijoitukset and are good only until the next rebuild, so callers fetch
  // them again after a refresh.
  std::vector<TSijoitusOlio*> Oliot() const {
    std::vector<TSijoitusOlio*> v;
    for (const auto& o : grid->NykyinenLukkari()->Sijoitukset)
      if (auto* s = dynamic_cast<TSijoitusOlio*>(o.get())) v.push_back(s);
    return v;
  }

  std::unique_ptr<TVakriHakija> FHakija;
  TForm form;
  TSijCtrl* grid = nullptr;
};

TEST_F(SijCtrlPalvelin, AClassShowsItsPlacedLessonsAndFollowsAPushedChange) {
  TLuokka* lk = Luokka();
  ASSERT_NE(lk, nullptr);
  Nayta(lk);
  TSijoituksetHaku* haku = grid->NykyinenLukkari()->Haku;
  ASSERT_NE(haku, nullptr);
  std::set<TPalkki*> odotetut;
  for (int i = 0; i < haku->Tulokset()->Count(); ++i) {
    auto* p = static_cast<TPalkki*>(haku->Tulokset()->Items(i));
    // Bars starting at or after the end of the grid's hours are not drawn, so they are left out of
    // the expected set too.
    if (p->SijoitusAlkaa() < FKoulu->DefaultGrid()->TunnitLoppuu()) odotetut.insert(p);
  }
  ASSERT_FALSE(odotetut.empty());
  std::set<TPalkki*> nakyvat;
  for (TSijoitusOlio* o : Oliot())
    for (int i = 0; i < o->Ketju()->Count(); ++i) nakyvat.insert(o->Ketju()->Pala(i));
  EXPECT_EQ(nakyvat, odotetut);

  // Select one; the server moves another bar to the first lesson of its day.
  const std::vector<TSijoitusOlio*> oliot = Oliot();
  ASSERT_GE(oliot.size(), 2u);
  const int32_t uusiAlku = FKoulu->DefaultGrid()->TunnitAlkaa();
  TPalkki* valittu = oliot[0]->Ketju()->SijPalkki();
  // The search starts from the second object, so the moved bar is not the selected one. A bar
  // already at the target time is passed over, as the wait below would end at once and prove
  // nothing.
  TPalkki* siirtyva = nullptr;
  for (size_t i = 1; i < oliot.size() && !siirtyva; ++i)
    if (oliot[i]->Ketju()->SijPalkki()->Alkaa() != uusiAlku) siirtyva = oliot[i]->Ketju()->SijPalkki();
  ASSERT_NE(siirtyva, nullptr);
  grid->SetValitutOliot(OlioIdxBuf(valittu), true);
  std::map<int32_t, QByteArray> kentat;
  // The bar's current card is the base, so the fields not touched below keep their values.
  ASSERT_TRUE(FakeVakriParseCard(FServer.Card(FDemo.KouluId, siirtyva->Idx()), kentat));
  kentat[76] = QByteArray();
  kentat[77] = FakeVakriCompactInt(uusiAlku);
  kentat.erase(78);  // no longer on its grid lesson
  const QByteArray kortti = fakeserver::BuildRecordCard(static_cast<int32_t>(siirtyva->Idx()), kentat);
  FServer.PutCard(FDemo.KouluId, siirtyva->Idx(), kortti);
  const QByteArray tietue = QByteArray("Y") + kortti;
  // The message is CHG, the school id, the record's size and the record. The size counts the
  // leading Y as well: a card of 40 bytes is sent as 41.
  FServer.Push(QByteArray("CHG") + fakeserver::UInt32Le(FDemo.KouluId) +
               fakeserver::UInt32Le(static_cast<uint32_t>(tietue.size())) + tietue);
  // The change arrives through the event loop and the timer, so it is polled for: at most 100
  // rounds with 20 ms of sleep, about two seconds, ending as soon as the model has the new start.
  for (int i = 0; i < 100 && siirtyva->Alkaa() != uusiAlku; ++i) {
    Application->ProcessMessages();
    FTimer->UpdateNow();
    if (siirtyva->Alkaa() != uusiAlku) QThread::msleep(20);
  }
  ASSERT_EQ(siirtyva->Alkaa(), uusiAlku);
  grid->PaivitaRuutu(true);
  // Without this flag the test would pass even if the moved bar had vanished from the grid.
  bool loytyi = false;
  for (TSijoitusOlio* o : Oliot())
    if (o->Ketju()->SijPalkki() == siirtyva) {
      loytyi = true;
      EXPECT_EQ(o->Top(), grid->MinuuttiY(uusiAlku));
    }
  EXPECT_TRUE(loytyi);
  EXPECT_EQ(grid->GetValitutOliotBuf(), OlioIdxBuf(valittu));
}

}  // namespace
