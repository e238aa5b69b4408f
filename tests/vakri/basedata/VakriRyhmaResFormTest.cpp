/*
 * Exercises the dialog that sets the teachers, rooms, students and other resources of one or more
 * teaching groups, with a fake server and scripted answers to message boxes. A test opens the
 * dialog through the fixture, changes checks in a tab's grid, then saves or closes. It judges the
 * result by the requests the server recorded, the model's state and what the dialog still shows.
 * Teacher changes travel in a MUUT record, students in RVA- and RVA+ requests. Box answers and
 * server refusals must be arranged before the click that triggers them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QtEndian>
#include <algorithm>
#include <memory>

#include "PerustiedotKysymykset.h"
#include "Utils/SafeStringList.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/TabCtrls.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "support/FakeVakriEditori.h"
#include "support/FakeVakriPerustiedot2.h"
#include "support/FakeVakriToinenKoulu.h"
#include "support/TestSupport.h"
#include "vakri/basedata/VakriRyhmaResForm.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriNakymaPalvelin.h"
#include "vakri/views/VakriVarit.h"

namespace ryhmaresformtest {

using perustiedottest::Vastaa;

// Gives an index as four bytes, lowest byte first, which is how the requests carry it; 258 becomes
// 02 01 00 00. The tests use it both to build a whole expected payload and to search for one index
// inside a payload.
QByteArray U32(uint32_t V) {
  QByteArray b(4, '\0');
  qToLittleEndian<uint32_t>(V, b.data());
  return b;
}

// Each test gets a fresh dialog and a list of groups that suit it. The group and resource pointers
// belong to the school model, so nothing here deletes them.
class RyhmaResFormTest : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the code below would go on with a half-built school.
    if (HasFatalFailure()) return;
    SetInteractionService(&FScript);
    FKomennot = std::make_unique<TFakeVakriPerustiedot2>(FServer);
    // Unlocked teaching groups with placed bars, students and a course.
    for (int i = 0; i < FKoulu->Ryhmat()->Count(); ++i) {
      auto* r = dynamic_cast<TRyhma*>(VakriOlio(FKoulu->Ryhmat()->Items(i)));
      // The tests lean on these conditions: two bars make "every bar" mean something, three
      // students leave the group populated after one is removed, and an unlocked group lets a save
      // go through.
      if (!r || r->Tyyppi() != vakrityyppi::Ryhma || r->Lukittu() || !r->Kurssi() || r->Palkit()->Count() < 2 ||
          r->OppCount(false) < 3 || r->NimettyRyhmaCount() > 0)
        continue;
      // One placed bar is enough. The busy-teacher test needs it, as it takes its day and time
      // from the group's first placed bar.
      bool sijoitettu = false;
      for (int b = 0; b < r->Palkit()->Count(); ++b) sijoitettu |= VakriOlioAs<TPalkki>(r->Palkit(), b)->IsSijoitus();
      if (sijoitettu) FRyhmat.push_back(r);
    }
    // Two groups are the least the tests can work with, and the index 1 used below would be out of
    // range with fewer.
    ASSERT_GE(FRyhmat.size(), 2u);
    // Groups whose lessons are in rooms of their own first.
    std::stable_partition(FRyhmat.begin(), FRyhmat.end(), [](TRyhma* R) {
      return R->ResCaptionKaikkiPalkit(vakrityyppi::Huone, nullptr, QString()) == VakriUseitaText();
    });
    // The partition puts matching groups first, so when the group at index 1 matches, the one at
    // index 0 does too. A single check therefore covers both groups the tests use.
    ASSERT_EQ(FRyhmat[1]->ResCaptionKaikkiPalkit(vakrityyppi::Huone, nullptr, QString()), VakriUseitaText());
    FEditori = std::make_unique<TFakeVakriEditori>(FServer);
    f = std::make_unique<TRyhmaResForm>();
    f->SetTag(77);
    f->SetKoulu(FKoulu);
  }
  void TearDown() override {
    // The dialog goes first, while the interaction service and the school it points to still
    // exist.
    f.reset();
    SetInteractionService(nullptr);
    VakriNakymaPalvelinTest::TearDown();
  }
  // Opens the dialog for the groups (the caller's calling order).
  void Avaa(std::initializer_list<TRyhma*> Ryhmat, const QString& Tabit = QStringLiteral("1111000")) {
    // The list is a member and not a local, so the pointer handed to SetRyhmat stays valid after
    // this function returns. It is refilled on each call, which lets one test open the dialog
    // twice with different groups.
    FLista.Clear();
    for (TRyhma* r : Ryhmat) FLista.Add(VakriItem(r));
    f->SetNaytaTabit(Tabit);
    f->SetRyhmat(&FLista);
    f->Init();
    f->Show();
    // Whatever opening the dialog sent is forgotten here, so later request counts cover just what
    // the test itself caused.
    FServer.ClearRequests();
  }
  // Stands in for a user's click on one row: makes the tab current, hands the grid an edited copy
  // of its check list and then calls the click handler directly. Nothing tests whether the object
  // is already checked, so pass Paalla as true only for one that is not.
  void Rastita(int Tabi, TVakriBaseClass* Olio, bool Paalla) {
    f->PageResurssit->SetActivePage(f->Tabit[static_cast<size_t>(Tabi)]);
    f->PageResurssitChange(nullptr);
    TSafeTList l;
    l.CopyFrom(*f->Grid(Tabi)->CheckLista());
    if (Paalla)
      l.Add(VakriItem(Olio));
    else
      l.Remove(VakriItem(Olio));
    f->Grid(Tabi)->SetCheckLista(&l);
    f->ListClickCheck(f->Grid(Tabi));
  }
  // Compares by object identity, so an equal resource of another school does not count as
  // contained.
  static bool Sisaltaa(const TSafeTList* L, TVakriBaseClass* O) { return L->IndexOf(VakriItem(O)) >= 0; }
  // Sorting makes two lists comparable whatever order they were collected in. Duplicates are kept,
  // so a resource listed twice in one list and once in the other still shows as a difference.
  static std::vector<uint32_t> Idxt(const TSafeTList* L) {
    std::vector<uint32_t> v;
    for (int i = 0; i < L->Count(); ++i) v.push_back(VakriOlio(L->Items(i))->Idx());
    std::sort(v.begin(), v.end());
    return v;
  }
  // A teacher offered as free who teaches none of the group's lessons.
  TResurssi* VapaaOpettaja(TRyhma* R) {
    // The candidates come from the open dialog, so Avaa has to be called first. The result is null
    // when each candidate already teaches the group, and the callers assert on that before using
    // it.
    std::unique_ptr<TSafeTList> omat = R->ResListKaikkiPalkit(vakrityyppi::Opettaja, nullptr);
    TSafeTList* e = f->Ehdokkaat(TRyhmaResForm::rtOpettajat);
    for (int i = 0; i < e->Count(); ++i)
      if (!Sisaltaa(omat.get(), VakriOlio(e->Items(i)))) return dynamic_cast<TResurssi*>(VakriOlio(e->Items(i)));
    return nullptr;
  }

  std::unique_ptr<TFakeVakriPerustiedot2> FKomennot;
  std::unique_ptr<TFakeVakriEditori> FEditori;
  std::unique_ptr<TRyhmaResForm> f;
  // Not owned. The tests use index 0 as the main group and index 1 as the second one.
  std::vector<TRyhma*> FRyhmat;
  TSafeTList FLista;
};

TEST_F(RyhmaResFormTest, TabSelectionIsPaddedAndOnlyAOneTurnsATabOn) {
  struct TCase {
    const char* Tabit;
    const char* Odotus;
  };
  // Short input is filled up with zeros, so "11" reads as 1100000. A character other than 1 counts
  // as off: "1x10" gives 1010000, where the x switches off the second tab without shifting the
  // ones after it.
  for (const TCase& c : {TCase{"11", "1100000"}, TCase{"1x10", "1010000"}, TCase{"0000001", "0000001"}}) {
    SCOPED_TRACE(c.Tabit);
    f->SetNaytaTabit(QString::fromLatin1(c.Tabit));
    QString paalla;
    for (int t = 0; t < TRyhmaResForm::rtLkm; ++t) paalla += f->Nayta(t) ? QLatin1Char('1') : QLatin1Char('0');
    EXPECT_EQ(paalla, QString::fromLatin1(c.Odotus));
    // The stored string itself is padded as well, not just read with a default for missing
    // positions.
    EXPECT_GE(f->NaytaTabit().size(), 7);
  }
}

TEST_F(RyhmaResFormTest, OneGroupStartsWithTheResourcesOfAllItsBarsAndNotesDifferingBars) {
  TRyhma* r = FRyhmat[0];
  Avaa({r});
  EXPECT_EQ(f->Caption(), QStringLiteral("Ryhmän resurssit: ") + r->Caption());
  EXPECT_EQ(f->Tabit[TRyhmaResForm::rtOpettajat]->Caption(), QStringLiteral("Opettajat"));
  // The default tab string 1111000 has a zero at the students' position, so that page stays
  // hidden.
  EXPECT_FALSE(f->Tabit[TRyhmaResForm::rtOppilaat]->TabVisible());
  for (int t : {TRyhmaResForm::rtOpettajat, TRyhmaResForm::rtHuoneet}) {
    SCOPED_TRACE(t);
    // The comparison with 0 relies on the teachers' tab being number 0; renumbering the tabs would
    // make this fetch rooms for the teachers' grid.
    std::unique_ptr<TSafeTList> kaikki = r->ResListKaikkiPalkit(t == 0 ? vakrityyppi::Opettaja : vakrityyppi::Huone, nullptr);
    EXPECT_EQ(Idxt(f->Grid(t)->CheckLista()), Idxt(kaikki.get())) << "every bar's resources checked";
  }
  // The demo group's bars share a teacher but have rooms of their own.
  ASSERT_EQ(r->ResCaptionKaikkiPalkit(vakrityyppi::Huone, nullptr, QString()), QStringLiteral("(useita)"));
  EXPECT_FALSE(f->InfoPaneelit[TRyhmaResForm::rtOpettajat]->Visible());
  EXPECT_TRUE(f->InfoPaneelit[TRyhmaResForm::rtHuoneet]->Visible());
  EXPECT_TRUE(f->Ohje(TRyhmaResForm::rtHuoneet)->Text().startsWith(QStringLiteral("Ryhmällä on useita eri resursseja.")));
  EXPECT_EQ(f->Ohje(TRyhmaResForm::rtHuoneet)->Font()->Color(), clBlack);
  // Opening the dialog must not count as a change; the button wakes up only after the check is
  // removed below.
  EXPECT_FALSE(f->btnTallenna->Enabled());

  // Saving a rooms change asks first; No sends nothing and keeps the checks.
  TVakriBaseClass* huone = VakriOlio(f->Grid(TRyhmaResForm::rtHuoneet)->CheckLista()->Items(0));
  Rastita(TRyhmaResForm::rtHuoneet, huone, false);
  ASSERT_TRUE(f->btnTallenna->Enabled());
  EXPECT_TRUE(f->TabiLihava(TRyhmaResForm::rtHuoneet)) << "a tab with changes is drawn bold";
  EXPECT_FALSE(f->TabiLihava(TRyhmaResForm::rtOpettajat));
  // The answer is registered under the box's title before the click, because the box is answered
  // while Click is still running. The returned record then holds the text and icon that were
  // shown.
  const auto k = Vastaa(FScript, QStringLiteral("Varmista usean ryhmän muutos"), 'N');
  f->btnTallenna->Click();
  EXPECT_TRUE(k->Teksti.contains(QStringLiteral("vaihtelevia opettaja- tai huonetietoja")));
  EXPECT_EQ(k->Ikoni, 32515);
  EXPECT_TRUE(FServer.RequestsFor("MUUT").empty());
  EXPECT_NE(f->ModalResult(), mrOk) << "a stopped save does not close the dialog";
  EXPECT_FALSE(Sisaltaa(f->Grid(TRyhmaResForm::rtHuoneet)->CheckLista(), huone));
}

TEST_F(RyhmaResFormTest, TwoGroupsWithDifferentRoomsStartEmptyWithTheRedNote) {
  TRyhma* a = FRyhmat[0];
  TRyhma* b = FRyhmat[1];
  std::unique_ptr<TSafeTList> ha = a->ResListKaikkiPalkit(vakrityyppi::Huone, nullptr);
  std::unique_ptr<TSafeTList> hb = b->ResListKaikkiPalkit(vakrityyppi::Huone, nullptr);
  // With equal room lists the two groups would not disagree, and the expectations on the empty
  // grid and the note would have nothing to stand on.
  ASSERT_FALSE(ha->SameList(*hb));
  Avaa({a, b}, QStringLiteral("1111111"));
  EXPECT_TRUE(f->Caption().endsWith(QStringLiteral(": (useita ryhmiä)")));
  EXPECT_EQ(f->Grid(TRyhmaResForm::rtHuoneet)->CheckLista()->Count(), 0);
  EXPECT_TRUE(f->InfoPaneelit[TRyhmaResForm::rtHuoneet]->Visible());
  EXPECT_TRUE(f->Ohje(TRyhmaResForm::rtHuoneet)->Text().startsWith(QStringLiteral("Listassa ei näytetä ryhmien resursseja")));
  EXPECT_EQ(f->Ohje(TRyhmaResForm::rtHuoneet)->Font()->Color(), VakriVarit().clRyhTuplaValinta);
  EXPECT_FALSE(f->Tabit[TRyhmaResForm::rtRyhmat]->TabVisible()) << "two groups hide the groups tab";
  // Nothing has been checked, so no answer to a save question is arranged here. The same form
  // object is then opened again with one group, which also shows that its state follows the new
  // list.
  f->Close();
  Avaa({a}, QStringLiteral("1111111"));
  EXPECT_TRUE(f->Tabit[TRyhmaResForm::rtRyhmat]->TabVisible()) << "one group with a course shows it";
  // The groups on offer share the course. If the second group has the same course it must be
  // listed; otherwise the test falls back on the opened group itself, which is in its own
  // candidate list.
  EXPECT_TRUE(Sisaltaa(f->Ehdokkaat(TRyhmaResForm::rtRyhmat), b->Kurssi() == a->Kurssi() ? b : a));
}

TEST_F(RyhmaResFormTest, TheTeachersReachEveryBarOfTheGroupInOneRecordAndTheDialogCloses) {
  TRyhma* r = FRyhmat[0];
  Avaa({r});
  TResurssi* uusi = VapaaOpettaja(r);
  ASSERT_NE(uusi, nullptr);
  Rastita(TRyhmaResForm::rtOpettajat, uusi, true);
  // The checks are copied before saving, as they define the expected payload. Their order matters,
  // since the indexes are compared byte by byte in list order.
  std::unique_ptr<TSafeTList> rastit = std::make_unique<TSafeTList>();
  rastit->CopyFrom(*f->Grid(TRyhmaResForm::rtOpettajat)->CheckLista());
  QByteArray lista;
  for (int i = 0; i < rastit->Count(); ++i) lista += U32(VakriOlio(rastit->Items(i))->Idx());
  QByteArray odotus;
  // One block per bar, all joined in a single payload: a byte 1, the bar's index, a byte 56, the
  // length of the list in bytes, then the list. With two teachers the list is 8 bytes and a block
  // 1 + 4 + 1 + 1 + 8 = 15 bytes, so two bars give 30. The length has to fit one byte, which
  // allows 63 teachers at four bytes each.
  for (int b = 0; b < r->Palkit()->Count(); ++b)
    odotus += QByteArray(1, '\1') + U32(VakriOlio(r->Palkit()->Items(b))->Idx()) + QByteArray(1, static_cast<char>(56)) +
              QByteArray(1, static_cast<char>(lista.size())) + lista;
  f->btnTallenna->Click();
  const auto muut = FServer.RequestsFor("MUUT");
  ASSERT_EQ(muut.size(), 1u);
  // Compared as spaced hex so that a failure prints readable bytes.
  EXPECT_EQ(muut[0].Payload.toHex(' '), odotus.toHex(' '));
  EXPECT_EQ(f->ModalResult(), mrOk);
  EXPECT_FALSE(f->btnTallenna->Enabled());
  // The model is checked bar by bar, since a payload that looks right does not show that the
  // change was applied.
  for (int b = 0; b < r->Palkit()->Count(); ++b)
    EXPECT_TRUE(VakriOlioAs<TPalkki>(r->Palkit(), b)->ResurssiExists(uusi, false, thVakriUser))
        << "the change came back through the feed";
}

TEST_F(RyhmaResFormTest, StudentsGoThroughRemoveAndAddRequests) {
  TRyhma* r = FRyhmat[0];
  Avaa({r}, QStringLiteral("0000100"));
  TOppilas* pois = r->GetOppilas(0);
  TOppilas* tulee = nullptr;
  TSafeTList* e = f->Ehdokkaat(TRyhmaResForm::rtOppilaat);
  // Takes the first candidate outside the group. An entry that is not a student leaves the pointer
  // null after the cast, so the search goes on to the next one.
  for (int i = 0; i < e->Count() && !tulee; ++i)
    if (!r->OppilasExists(VakriOlio(e->Items(i)))) tulee = dynamic_cast<TOppilas*>(VakriOlio(e->Items(i)));
  ASSERT_NE(tulee, nullptr);
  Rastita(TRyhmaResForm::rtOppilaat, pois, false);
  Rastita(TRyhmaResForm::rtOppilaat, tulee, true);
  f->btnTallenna->Click();
  const auto del = FServer.RequestsFor("RVA-");
  const auto add = FServer.RequestsFor("RVA+");
  ASSERT_EQ(del.size(), 1u);
  ASSERT_EQ(add.size(), 1u);
  // Only the presence of the index bytes is tested, not the layout around them.
  EXPECT_TRUE(del[0].Payload.contains(U32(pois->Idx())));
  EXPECT_TRUE(add[0].Payload.contains(U32(tulee->Idx())));
  // A students-only change must not send a resource record for the bars.
  EXPECT_TRUE(FServer.RequestsFor("MUUT").empty());
  EXPECT_FALSE(r->OppilasExists(pois));
  EXPECT_TRUE(r->OppilasExists(tulee));
  EXPECT_EQ(f->ModalResult(), mrOk);
}

TEST_F(RyhmaResFormTest, ARefusedAdditionIsToldAndTheDialogStaysOpen) {
  TRyhma* r = FRyhmat[0];
  Avaa({r}, QStringLiteral("0000100"));
  TSafeTList* e = f->Ehdokkaat(TRyhmaResForm::rtOppilaat);
  TOppilas* tulee = nullptr;
  for (int i = 0; i < e->Count() && !tulee; ++i)
    if (!r->OppilasExists(VakriOlio(e->Items(i)))) tulee = dynamic_cast<TOppilas*>(VakriOlio(e->Items(i)));
  ASSERT_NE(tulee, nullptr);
  Rastita(TRyhmaResForm::rtOppilaat, tulee, true);
  // The fake refuses just the addition. The words after #ERROR are what the user must get to see
  // in the box.
  FKomennot->Hylkaa("RVA+", "#ERROR ryhmä on lukittu");
  const auto viesti = Vastaa(FScript, QStringLiteral("Virhe tallennettaessa"), 'O');
  f->btnTallenna->Click();
  // Confirms that the box really appeared; an arranged answer alone does not prove that.
  EXPECT_TRUE(viesti->Kysytty);
  EXPECT_TRUE(viesti->Teksti.contains(QStringLiteral("ryhmä on lukittu")));
  EXPECT_NE(f->ModalResult(), mrOk);
  EXPECT_TRUE(Sisaltaa(f->Grid(TRyhmaResForm::rtOppilaat)->CheckLista(), tulee)) << "the user's check stays";
}

TEST_F(RyhmaResFormTest, ARefusedChangeRecordIsToldAndTheChecksStay) {
  TRyhma* r = FRyhmat[0];
  Avaa({r});
  TResurssi* uusi = VapaaOpettaja(r);
  ASSERT_NE(uusi, nullptr);
  Rastita(TRyhmaResForm::rtOpettajat, uusi, true);
  // This refusal is set on the other fake, because MUUT is answered by FEditori and the student
  // commands by FKomennot.
  FEditori->Hylkaa("MUUT", "#ERROR tunnit on lukittu");
  const auto viesti = Vastaa(FScript, QStringLiteral("Virhe tallennettaessa"), 'O');
  f->btnTallenna->Click();
  EXPECT_TRUE(viesti->Teksti.contains(QStringLiteral("tunnit on lukittu")));
  EXPECT_NE(f->ModalResult(), mrOk);
  EXPECT_TRUE(Sisaltaa(f->Grid(TRyhmaResForm::rtOpettajat)->CheckLista(), uusi));
  // The model must stay as it was: the grid keeps the user's wish, while the bar still lacks the
  // teacher.
  EXPECT_FALSE(VakriOlioAs<TPalkki>(r->Palkit(), 0)->ResurssiExists(uusi, false, thVakriUser));
}

TEST_F(RyhmaResFormTest, LockedGroupsStopAStudentsSave) {
  TRyhma* r = FRyhmat[0];
  Avaa({r}, QStringLiteral("0000100"));
  Rastita(TRyhmaResForm::rtOppilaat, r->GetOppilas(0), false);
  // The lock is set after the dialog is open and the check already removed, so the save has to
  // look at the group's state at the moment of the click. The box names the locked group.
  r->SetLukittu(true);
  const auto viesti = Vastaa(FScript, QStringLiteral("Valintojen tallennus"), 'O');
  f->btnTallenna->Click();
  r->SetLukittu(false);
  EXPECT_TRUE(viesti->Teksti.contains(r->Caption()));
  EXPECT_TRUE(FServer.RequestsFor("RVA-").empty());
  EXPECT_NE(f->ModalResult(), mrOk);
}

TEST_F(RyhmaResFormTest, ClosingWithChangesAsksAndCancelKeepsEverything) {
  TRyhma* r = FRyhmat[0];
  Avaa({r});
  TResurssi* uusi = VapaaOpettaja(r);
  ASSERT_NE(uusi, nullptr);
  Rastita(TRyhmaResForm::rtOpettajat, uusi, true);
  // Cancel is tried first and must leave the change pending. That is why the second Close asks the
  // same question again and needs an answer of its own.
  const auto k = Vastaa(FScript, QStringLiteral("Tallennus"), 'C');
  f->Close();
  EXPECT_TRUE(k->Teksti.contains(QStringLiteral("Tallennetaanko muutokset?")));
  EXPECT_TRUE(f->Visible());
  EXPECT_TRUE(f->btnTallenna->Enabled());
  EXPECT_TRUE(Sisaltaa(f->Grid(TRyhmaResForm::rtOpettajat)->CheckLista(), uusi));
  EXPECT_TRUE(FServer.RequestsFor("MUUT").empty());
  Vastaa(FScript, QStringLiteral("Tallennus"), 'N');
  f->Close();
  EXPECT_FALSE(f->Visible());
  EXPECT_TRUE(FServer.RequestsFor("MUUT").empty()) << "No closes without saving";
}

// ---- candidates

TEST_F(RyhmaResFormTest, ATeacherBusyInTheOtherSchoolCountsAsBusy) {
  const TFakeVakriDemoTiedosto toinen = InstallFakeVakriToinenKoulu(FServer);
  // The list of permitted schools is fetched before the second school is opened from it.
  ASSERT_TRUE(FTalk->HaeSallitutKoulut(false, false));
  TVakriKoulu* k2 = FTalk->AvaaKoulu(toinen.Tiedosto, true);
  ASSERT_NE(k2, nullptr);
  // Both schools are made public to all schools before the dialog opens, so that bookings in one
  // can be seen from the other.
  FKoulu->SetJulkinenKaikkiKoulut(true);
  k2->SetJulkinenKaikkiKoulut(true);
  TRyhma* r = FRyhmat[0];
  Avaa({r});
  // A teacher offered as free here who is in the other school too.
  TResurssi* ope = nullptr;
  // The same teacher is two objects, one in each school, matched by identifier: ope is the one the
  // dialog lists, ope2 the one that gets booked.
  TResurssi* ope2 = nullptr;
  std::unique_ptr<TSafeTList> omat = r->ResListKaikkiPalkit(vakrityyppi::Opettaja, nullptr);
  TSafeTList* e = f->Ehdokkaat(TRyhmaResForm::rtOpettajat);
  for (int i = 0; i < e->Count() && !ope2; ++i) {
    auto* o = dynamic_cast<TResurssi*>(VakriOlio(e->Items(i)));
    if (!o || Sisaltaa(omat.get(), o)) continue;
    ope2 = k2->FindResurssi(o->Tunnistus(), vakrityyppi::Opettaja);
    if (ope2) ope = o;
  }
  ASSERT_NE(ope, nullptr);
  // In the other school it teaches a lesson at the time of the group's
  // first placed lesson.
  TPalkki* p = nullptr;
  for (int b = 0; b < r->Palkit()->Count() && !p; ++b)
    if (VakriOlioAs<TPalkki>(r->Palkit(), b)->IsSijoitus()) p = VakriOlioAs<TPalkki>(r->Palkit(), b);
  ASSERT_NE(p, nullptr);
  TPalkki* q = nullptr;
  for (int i = 0; i < k2->Palkit()->Count() && !q; ++i) {
    auto* c = dynamic_cast<TPalkki*>(VakriOlio(k2->Palkit()->Items(i)));
    // The lesson must not have the teacher yet, so that the booking added below is what makes the
    // difference.
    if (c && c->IsSijoitus() && c->Ryhma() && !c->ResurssiExists(ope2, false, thVakriUser)) q = c;
  }
  ASSERT_NE(q, nullptr);
  // The other school moves that lesson to the same time.
  q->SetPaiva(static_cast<uint16_t>(p->Paiva()));
  q->SetAlkaa(static_cast<uint16_t>(p->SijoitusAlkaa()));
  q->SetMinuutteja(p->SijoitusMinuutteja());
  q->GridTunnit()->Clear();
  q->Paivat = p->Paivat;
  q->AddResurssi(ope2);

  struct TCase {
    bool VainVapaat;
    bool Listassa;
  };
  // With only free ones wanted, the busy teacher drops out of the candidates; without that limit
  // it is listed again. In both cases it stays in the disabled list.
  for (const TCase& c : {TCase{true, false}, TCase{false, true}}) {
    SCOPED_TRACE(c.VainVapaat);
    f->chkVainVapaat->SetChecked(c.VainVapaat);
    // The booking was made after the dialog opened, so the candidates have to be worked out again,
    // and the handler is called directly to do that.
    f->chkVainVapaatClick(nullptr);
    EXPECT_EQ(Sisaltaa(f->Ehdokkaat(TRyhmaResForm::rtOpettajat), ope), c.Listassa);
    EXPECT_TRUE(Sisaltaa(f->Grid(TRyhmaResForm::rtOpettajat)->DisabledLista(), ope)) << "marked busy";
    std::unique_ptr<TSafeTList> nykyiset = r->ResListKaikkiPalkit(vakrityyppi::Opettaja, nullptr);
    for (int i = 0; i < nykyiset->Count(); ++i)
      EXPECT_TRUE(Sisaltaa(f->Ehdokkaat(TRyhmaResForm::rtOpettajat), VakriOlio(nykyiset->Items(i))))
          << "the group's own teachers are always offered";
  }
}

TEST_F(RyhmaResFormTest, OnlyRoomsWithATooSmallMaximumAreLeftOut) {
  TRyhma* r = FRyhmat[0];
  Avaa({r});
  std::unique_ptr<TSafeTList> omat = r->ResListKaikkiPalkit(vakrityyppi::Huone, nullptr);
  std::vector<THuone*> vapaat;
  TSafeTList* e = f->Ehdokkaat(TRyhmaResForm::rtHuoneet);
  for (int i = 0; i < e->Count() && vapaat.size() < 2; ++i)
    if (auto* h = dynamic_cast<THuone*>(VakriOlio(e->Items(i))); h && !Sisaltaa(omat.get(), h)) vapaat.push_back(h);
  ASSERT_EQ(vapaat.size(), 2u);
  // The group has at least three students, so a maximum of 1 is too small, while 0 means that no
  // maximum is set. The boxes are not touched before the first check, which therefore also relies
  // on the room limit being on from the start.
  vapaat[0]->SetMaxOppilasMaara(1);
  vapaat[1]->SetMaxOppilasMaara(0);
  f->chkVainVapaatClick(f->chkVainJosTilaa);
  EXPECT_FALSE(Sisaltaa(f->Ehdokkaat(TRyhmaResForm::rtHuoneet), vapaat[0]));
  EXPECT_TRUE(Sisaltaa(f->Ehdokkaat(TRyhmaResForm::rtHuoneet), vapaat[1])) << "no maximum: never left out";
  f->chkVainJosTilaa->SetChecked(false);
  f->chkVainVapaatClick(f->chkVainJosTilaa);
  EXPECT_TRUE(Sisaltaa(f->Ehdokkaat(TRyhmaResForm::rtHuoneet), vapaat[0]));
  // The room grid's count: nothing for a room no lesson of the group uses.
  EXPECT_EQ(f->OppilasLkm(vapaat[0]), 0);
  Rastita(TRyhmaResForm::rtHuoneet, vapaat[0], true);
  // Checking the room is enough for it to be counted, before anything is saved. The fixture's
  // groups have students, so the bound here is 1.
  EXPECT_GE(f->OppilasLkm(vapaat[0]), r->OppCount(false) > 0 ? 1 : 0);
  EXPECT_EQ(f->OppilasLkm(VakriOlio(r->Palkit()->Items(0))), 0) << "only rooms count";
}

TEST_F(RyhmaResFormTest, BottomControlsFollowTheTabAndTheDialogRenders) {
  TRyhma* r = FRyhmat[0];
  Avaa({r}, QStringLiteral("1111110"));
  struct TCase {
    int Tabi;
    bool Vapaat, Tilaa, Luokat;
  };
  for (const TCase& c : {TCase{TRyhmaResForm::rtOpettajat, true, false, false},
                         TCase{TRyhmaResForm::rtHuoneet, true, true, false},
                         TCase{TRyhmaResForm::rtLuokat, false, false, true}}) {
    SCOPED_TRACE(c.Tabi);
    f->PageResurssit->SetActivePage(f->Tabit[static_cast<size_t>(c.Tabi)]);
    f->PageResurssitChange(f->PageResurssit);
    EXPECT_EQ(f->chkVainVapaat->Visible(), c.Vapaat);
    EXPECT_EQ(f->chkVainJosTilaa->Visible(), c.Tilaa);
    EXPECT_EQ(f->chkVainLuokatIlmanRyhmaa->Visible(), c.Luokat);
    // The visible ones stack upwards from the bottom panel, 17 pixels each.
    int y = f->BottomPanel->Top() - 1;
    for (TCheckBox* b : {f->chkVainLuokatIlmanRyhmaa, f->chkVainVapaat, f->chkVainJosTilaa})
      if (b->Visible()) {
        y -= 17;
        EXPECT_EQ(b->Top(), y);
      }
    if (f->SelkarHakuLbl->Visible()) y -= 19;
    EXPECT_EQ(f->PageResurssit->Height(), y - 3);
  }
  f->PageResurssit->SetActivePage(f->Tabit[TRyhmaResForm::rtHuoneet]);
  f->PageResurssitChange(f->PageResurssit);
  EXPECT_GE(f->ClientWidth(), 400);
  EXPECT_LE(f->ClientWidth(), 800 + 40);
  TBitmap bm;
  f->PaintTo(bm);
  const QImage kuva = bm.ToImage();
  kuva.save(testsupport::RenderPath(QStringLiteral("ryhman_resurssit.png")));
  ASSERT_FALSE(kuva.isNull());
  // The note bubble of the rooms tab sits at the top of the page, the grid
  // below it; the buttons are in the bottom strip at the right.
  TPanel* info = f->InfoPaneelit[TRyhmaResForm::rtHuoneet];
  ASSERT_TRUE(info->Visible());
  // The added 1 lets the bubble's lower edge touch the grid's top without overlapping it.
  EXPECT_LT(info->Top() + info->Height(), f->Grid(TRyhmaResForm::rtHuoneet)->Top() + 1);
  EXPECT_GT(f->btnPeruuta->Left(), f->btnTallenna->Left());
  EXPECT_EQ(f->btnPeruuta->Left() + f->btnPeruuta->Width() + 6, f->BottomPanel->Width());
  EXPECT_EQ(f->BottomPanel->Height(), 33);
  int tummia = 0;
  // Converts the middle of the button row to the form's coordinates. The height is taken from the
  // save button but used for the close button's columns, so the two must share a row.
  const int rivi = f->BottomPanel->Top() + f->btnTallenna->Top() + f->btnTallenna->Height() / 2;
  for (int x = f->btnPeruuta->Left(); x < f->btnPeruuta->Left() + f->btnPeruuta->Width(); ++x)
    tummia += kuva.pixelColor(x, rivi).lightness() < 100;
  EXPECT_GT(tummia, 3) << "the close button's caption is drawn";
}

}  // namespace ryhmaresformtest
