/*
 * Drives the attendance window of one teaching group against a fake server and checks the window's
 * state, its dialogs and the bytes it sends. The fixture picks a suitable group, opens the window
 * for the group's first student and clears the request log. A test then changes the row selection,
 * calls the grid's click handler and saves, after which it compares the logged "MUUT" and "RVA-"
 * requests with bytes built from the model. Dialog answers are scripted before the action that
 * raises them, because the dialogs run inside that action. The window reaches the tests through
 * the opener's field `ikkuna`, and `f` is a typed view of the same object.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <QImage>
#include <QThread>
#include <QtEndian>
#include <cstring>
#include <memory>
#include <set>

#include "PerustiedotKysymykset.h"
#include "Utils/SafeStringList.h"
#include "controls/enhctrls.h"
#include "platform/Buttons.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "support/FakeVakriPerustiedot2.h"
#include "support/RealInput.h"
#include "support/TestSupport.h"
#include "vakri/basedata/VakriRyhmaOppLasnaolotForm.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPalkkiNaytot.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/trays/VakriHaeForm.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace lasnaolottest {

// Gives the four bytes in which the expected payloads hold an object number, lowest byte first
// whatever the host's byte order. For example 990001, which is 0x000F1B31, becomes 31 1B 0F 00.
QByteArray U32(uint32_t V) {
  QByteArray b(4, '\0');
  qToLittleEndian<uint32_t>(V, b.data());
  return b;
}

// Opens a fresh window for each test and holds what the tests share. A test that deletes, closes
// or replaces the window must fetch `f` again before using it, since `f` does not follow changes
// in `ikkuna`.
class LasnaolotTest : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so the failure has to be
    // asked for here before the school and the server are used.
    if (HasFatalFailure()) return;
    SetInteractionService(&FScript);
    FKomennot = std::make_unique<TFakeVakriPerustiedot2>(FServer);
    // These two settings live outside the fixture, and one of the tests below writes to the first.
    // Clearing them before the window opens gives every test the same starting rows.
    LasnaolotMyosSijoittamattomat() = false;
    LasnaolotNaytaKurssi() = false;
    // A teaching group with students and at least two placed lessons.
    for (int i = 0; i < FKoulu->Ryhmat()->Count() && !ryhma; ++i) {
      auto* r = dynamic_cast<TRyhma*>(VakriOlio(FKoulu->Ryhmat()->Items(i)));
      // At least three students are needed so that stepping has a first, a middle and a last one.
      // Locked groups are passed over, as the tests save changes to the group.
      if (!r || r->Tyyppi() != vakrityyppi::Ryhma || r->OppCount(false) < 3 || r->Lukittu()) continue;
      int sij = 0;
      for (int p = 0; p < r->Palkit()->Count(); ++p)
        if (auto* b = dynamic_cast<TPalkki*>(VakriOlio(r->Palkit()->Items(p))); b && b->IsSijoitus() && !b->Tarjotin())
          ++sij;
      // With two placed lessons a student can leave one and still attend another, which keeps the
      // removal question out of the plain saving tests.
      if (sij >= 2) ryhma = r;
    }
    // A fatal failure here skips the test body, but TearDown still runs. The pointers therefore
    // start as null, so that deleting them is harmless.
    ASSERT_NE(ryhma, nullptr);
    oppilas = ryhma->GetOppilas(0);
    // The host form is shown before the window opens, because the window takes the form active at
    // that moment as its parent form.
    isanta = std::make_unique<TForm>();
    isanta->SetBounds(0, 0, 800, 600);
    isanta->Show();
    // The opener's field is passed by reference and filled by the call. The last argument asks for
    // a new window even when the field already holds one; with false the open window is used
    // again.
    AvaaOppilasLasnaolot(ikkuna, FKoulu, ryhma, oppilas, false);
    f = dynamic_cast<TRyhmaOppLasnaolotForm*>(ikkuna);
    ASSERT_NE(f, nullptr);
    ASSERT_GE(f->Palkit()->Count(), 2);
    // Drops what opening the window requested, so that the counts in the tests cover their own
    // actions alone.
    FServer.ClearRequests();
  }
  void TearDown() override {
    // The field may already be null here, when a window freed itself and emptied it. The window is
    // deleted before its host form, and the script is detached once both are gone.
    delete ikkuna;
    ikkuna = nullptr;
    isanta.reset();
    SetInteractionService(nullptr);
    VakriNakymaPalvelinTest::TearDown();
  }
  // The user's selection: the rows given by number, then the grid's click.
  void Valitse(std::initializer_list<int> Rivit) {
    // Row numbers are turned into objects at the time of the call, so they must come from the
    // current rows. An empty list deselects everything, which means that the student leaves every
    // lesson shown.
    TSafeTList l;
    for (int r : Rivit) l.Add(f->Palkit()->Items(r));
    // The selection is set from code and the click handler is then called by hand, as a mouse
    // click would do. The tests look at the save button and the pending change after this pair of
    // calls.
    f->Lista()->SetValitutOliot(&l);
    f->Lista()->OnClick(nullptr);
  }
  // Asks the form about attendance row by row, not the grid about its selection, so the two can be
  // checked against each other. The rows come in ascending order: front() is the topmost attended
  // lesson and back() the lowest.
  std::vector<int> Lasnarivit() const {
    std::vector<int> v;
    for (int i = 0; i < f->Palkit()->Count(); ++i)
      if (f->Lasna(f->RivinPalkki(i))) v.push_back(i);
    return v;
  }

  std::unique_ptr<TFakeVakriPerustiedot2> FKomennot;
  std::unique_ptr<TForm> isanta;
  // The opener's field, owned by the fixture as a raw pointer because the window itself may
  // replace or empty it. TearDown deletes what is left in it.
  TForm* ikkuna = nullptr;
  TRyhmaOppLasnaolotForm* f = nullptr;
  // Belongs to the school, like `oppilas`; the fixture only points to it. Both pointers go stale
  // if the object is deleted through the change feed.
  TRyhma* ryhma = nullptr;
  TOppilas* oppilas = nullptr;
};

TEST_F(LasnaolotTest, OpensForTheStudentWithTheirLessonsSelected) {
  EXPECT_TRUE(f->Visible());
  EXPECT_EQ(f->Tag(), 77);
  EXPECT_EQ(f->ParentForm(), isanta.get()) << "the form active when it opened";
  EXPECT_EQ(f->Oppilas(), oppilas);
  EXPECT_EQ(f->Caption(), QStringLiteral("Opiskelijoiden läsnäolot tunneilla:  ") + ryhma->Caption());
  EXPECT_EQ(f->NimiCombo->Items()->Count(), ryhma->OppCount(false));
  // The name list carries each student's Idx as its item number in a signed type, hence the cast
  // before comparing.
  EXPECT_EQ(f->NimiCombo->GetNum(f->NimiCombo->ItemIndex()), static_cast<int32_t>(oppilas->Idx()));
  EXPECT_EQ(f->Lista()->ValitutOliot()->Count(), static_cast<int>(Lasnarivit().size()));
  EXPECT_GT(f->Lista()->ValitutOliot()->Count(), 0);
  EXPECT_FALSE(f->Tallenna->Enabled());
  EXPECT_FALSE(f->TallennaJaSulje->Enabled());
  // The same group without a student only brings the window back.
  f->Hide();
  TForm* ennen = ikkuna;
  // With no student given, the window must keep the one it already shows as well as the same
  // window object.
  AvaaOppilasLasnaolot(ikkuna, FKoulu, ryhma, nullptr, false);
  EXPECT_EQ(ikkuna, ennen);
  EXPECT_TRUE(f->Visible());
  EXPECT_EQ(f->Oppilas(), oppilas);
}

// A window that frees itself when closed empties its opener's field, so
// that the next opening makes a new window instead of reaching the freed
// one; a window given up for a new one leaves the field to the new one.
TEST_F(LasnaolotTest, AWindowThatFreesItselfLeavesItsOpenersFieldToTheNextOne) {
  // Passing true makes a second window although the field is filled. From here `f` is the old
  // window and `ikkuna` the new one.
  AvaaOppilasLasnaolot(ikkuna, FKoulu, ryhma, oppilas, true);
  TForm* uusi = ikkuna;
  ASSERT_NE(uusi, f);
  EXPECT_EQ(f->Tag(), 7) << "the one given up frees itself when closed";
  f->Close();
  // The closed window is gone after this, so `f` must not be touched until it is assigned again
  // below.
  Application->ProcessMessages();
  EXPECT_EQ(ikkuna, uusi);
  f = dynamic_cast<TRyhmaOppLasnaolotForm*>(uusi);
  ASSERT_NE(f, nullptr);
  // After this call the window, too, frees itself on closing, and as the field still refers to it,
  // closing must empty the field.
  f->ChangeParentForm();
  f->Close();
  Application->ProcessMessages();
  EXPECT_EQ(ikkuna, nullptr);
  AvaaOppilasLasnaolot(ikkuna, FKoulu, ryhma, oppilas, false);
  f = dynamic_cast<TRyhmaOppLasnaolotForm*>(ikkuna);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->Visible());
  EXPECT_EQ(f->Oppilas(), oppilas);
}

// A window given up for a new one no longer refers to its opener's field:
// the opener may be gone, and the field's memory used for something else,
// before that window closes.
TEST_F(LasnaolotTest, AWindowGivenUpForANewOneLeavesTheOpenersFieldAlone) {
  // Raw bytes stand in for the opener's field, so that the same memory can later hold something
  // that is no longer a TForm pointer. A pointer needs no destructor, so the buffer can simply be
  // overwritten.
  alignas(TForm*) unsigned char tila[sizeof(TForm*)];
  auto* kentta = new (tila) TForm*(nullptr);
  AvaaOppilasLasnaolot(*kentta, FKoulu, ryhma, oppilas, false);
  auto* vanha = dynamic_cast<TRyhmaOppLasnaolotForm*>(*kentta);
  ASSERT_NE(vanha, nullptr);
  AvaaOppilasLasnaolot(*kentta, FKoulu, ryhma, oppilas, true);
  ASSERT_NE(*kentta, vanha);
  // The opener goes with its window; its field's memory then holds other
  // data, here the same bytes as the old window's address.
  delete *kentta;
  TForm* jaljelle = vanha;
  // The bytes equal the old window's address on purpose. A window that compared the field with
  // itself before emptying it would find a match and write null, which other bytes would not bring
  // to light.
  std::memcpy(tila, &jaljelle, sizeof jaljelle);
  vanha->Close();
  Application->ProcessMessages();
  TForm* nyt = nullptr;
  // The bytes are copied out and not read through `kentta`, since the storage now counts as
  // unrelated data.
  std::memcpy(&nyt, tila, sizeof nyt);
  EXPECT_EQ(nyt, jaljelle) << "the closed window wrote into memory its opener no longer has";
}

// Steps off both ends of the name list and once in its middle. With five students the cases go
// from 4 to 0, from 0 to 4 and from 1 to 2.
TEST_F(LasnaolotTest, PreviousAndNextWrapAround) {
  const int n = f->NimiCombo->Items()->Count();
  // The middle case steps from index 1 to 2, and index 2 exists only with three or more students.
  ASSERT_GE(n, 3);
  struct {
    const char* Nimi;
    int Alku;
    bool Seuraava;
    int Odotus;
  } tapaukset[] = {{"next after the last is the first", n - 1, true, 0},
                   {"previous before the first is the last", 0, false, n - 1},
                   {"next in the middle", 1, true, 2}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    f->NimiCombo->SetItemIndex(t.Alku);
    // Setting the index from code is followed by the change handler, so that the form's student
    // matches the list before the button is pressed.
    f->NimiComboChange(nullptr);
    (t.Seuraava ? f->Seuraava : f->Edellinen)->Click();
    EXPECT_EQ(f->NimiCombo->ItemIndex(), t.Odotus);
    ASSERT_NE(f->Oppilas(), nullptr);
    // The list position alone could move without the form following, so the student shown is
    // compared with the item's number as well.
    EXPECT_EQ(static_cast<int32_t>(f->Oppilas()->Idx()), f->NimiCombo->GetNum(t.Odotus));
  }
}

// Leaving one lesson sends the bar's whole remaining attendee list, not the difference. The record
// is the byte 1, the bar's Idx, the byte 49, a length byte and the list at four bytes a student.
// Two remaining students give a length of 8 and a record of 15 bytes.
TEST_F(LasnaolotTest, SavingSendsItem49OfEachChangedBarInOneRecord) {
  const std::vector<int> lasna = Lasnarivit();
  ASSERT_GE(lasna.size(), 2u);
  // Leave the first attended lesson; the others stay.
  std::vector<int> jaa(lasna.begin() + 1, lasna.end());
  TSafeTList l;
  for (int r : jaa) l.Add(f->Palkit()->Items(r));
  f->Lista()->SetValitutOliot(&l);
  f->Lista()->OnClick(nullptr);
  EXPECT_TRUE(f->Tallenna->Enabled());
  TPalkki* palkki = f->RivinPalkki(lasna[0]);
  // The list is taken before the save, while the student is still in it, and belongs to the
  // caller, who strikes the student out to get the expected order of the others.
  std::unique_ptr<TSafeTList> jaljelle = palkki->GetOppilaat();
  jaljelle->Remove(VakriItem(oppilas));
  QByteArray lista;
  for (int i = 0; i < jaljelle->Count(); ++i) lista += U32(VakriOlio(jaljelle->Items(i))->Idx());
  // The length is a single byte in the expected record. At four bytes a student this holds for up
  // to 63 students, or 252 bytes; 64 would give 256.
  ASSERT_LT(lista.size(), 255);
  const QByteArray odotus = QByteArray(1, '\1') + U32(palkki->Idx()) + QByteArray(1, static_cast<char>(49)) +
                            QByteArray(1, static_cast<char>(lista.size())) + lista;
  f->Tallenna->Click();
  const auto muut = FServer.RequestsFor("MUUT");
  ASSERT_EQ(muut.size(), 1u);
  EXPECT_EQ(muut[0].Payload.toHex(' '), odotus.toHex(' '));
  EXPECT_FALSE(f->Tallenna->Enabled());
  EXPECT_TRUE(FServer.RequestsFor("RVA-").empty()) << "still attends other lessons: no removal offer";
  EXPECT_FALSE(f->Lasna(palkki)) << "the change came back through the feed";
}

// A student taken back onto a lesson with its own attendee list goes into
// the list at its place by type and caption.
TEST_F(LasnaolotTest, AStudentAddedToAnAttendeeListGoesInAtTheirPlaceByCaption) {
  // Makes two saves: the first takes the renamed student off the lesson, the second puts them
  // back. Only the second one's record is compared.
  const std::vector<int> lasna = Lasnarivit();
  ASSERT_GE(lasna.size(), 2u);
  TPalkki* palkki = f->RivinPalkki(lasna[0]);
  // The student last by object index leaves the lesson and is then taken
  // back.
  std::vector<TOppilas*> oppilaat;
  for (int i = 0; i < ryhma->OppCount(false); ++i) oppilaat.push_back(ryhma->GetOppilas(i));
  // The highest Idx together with a name that sorts early makes the two orders disagree. A list
  // ordered by number, or one with the student simply appended, would then differ from the
  // expected bytes.
  TOppilas* viimeinen = *std::max_element(oppilaat.begin(), oppilaat.end(),
                                          [](TOppilas* a, TOppilas* b) { return a->Idx() < b->Idx(); });
  // ... and comes first by caption.
  viimeinen->SetNimi(QStringLiteral("Aaaa"));
  // Selects a student in the name list by number, since the position is not known. A failed ASSERT
  // inside returns from the lambda alone, and the test goes on.
  auto vaihda = [this](TOppilas* O) {
    for (int i = 0; i < f->NimiCombo->Items()->Count(); ++i)
      if (f->NimiCombo->GetNum(i) == static_cast<int32_t>(O->Idx())) {
        f->NimiCombo->SetItemIndex(i);
        f->NimiComboChange(nullptr);
      }
    ASSERT_EQ(f->Oppilas(), O);
  };
  vaihda(viimeinen);
  // The rows are asked for again because the window now shows another student, whose attendance
  // may differ from that of the one `lasna` was read for.
  std::vector<int> jaa;
  for (int r : Lasnarivit())
    if (r != lasna[0]) jaa.push_back(r);
  TSafeTList l;
  for (int r : jaa) l.Add(f->Palkit()->Items(r));
  f->Lista()->SetValitutOliot(&l);
  f->Lista()->OnClick(nullptr);
  f->Tallenna->Click();
  ASSERT_FALSE(f->Lasna(palkki));
  FServer.ClearRequests();
  // Read after the first save, so the list lacks the student. Adding them at the end and sorting
  // with the school's own comparison gives the order the save must produce.
  std::unique_ptr<TSafeTList> ennen = palkki->GetOppilaat();
  std::vector<void*> odotus;
  for (int i = 0; i < ennen->Count(); ++i) odotus.push_back(ennen->Items(i));
  odotus.push_back(VakriItem(viimeinen));
  std::stable_sort(odotus.begin(), odotus.end(),
                   [this](void* a, void* b) { return FKoulu->CompareResurssiTyyppiCaption(a, b) < 0; });
  // Were the student last even after sorting, plain appending would pass too and the test would
  // prove nothing.
  ASSERT_NE(odotus.back(), VakriItem(viimeinen)) << "the fixture needs a student whose caption is not last";
  QByteArray lista;
  for (void* o : odotus) lista += U32(VakriOlio(o)->Idx());
  ASSERT_LT(lista.size(), 255);
  // The list still holds the lessons kept in the first save, so adding this row restores the full
  // selection.
  l.Add(f->Palkit()->Items(lasna[0]));
  f->Lista()->SetValitutOliot(&l);
  f->Lista()->OnClick(nullptr);
  f->Tallenna->Click();
  const auto muut = FServer.RequestsFor("MUUT");
  ASSERT_EQ(muut.size(), 1u);
  const QByteArray odotettu = QByteArray(1, '\1') + U32(palkki->Idx()) + QByteArray(1, static_cast<char>(49)) +
                              QByteArray(1, static_cast<char>(lista.size())) + lista;
  EXPECT_EQ(muut[0].Payload.toHex(' '), odotettu.toHex(' '));
  EXPECT_TRUE(f->Lasna(palkki));
}

// The items of a change record: for each item 49 the virtual link and the
// bar in force where it stands.
std::vector<std::pair<uint32_t, uint32_t>> Kohteet49(const QByteArray& B) {
  // Reads the record from start to end and remembers the latest link and object, which stay in
  // force until replaced. One object can thus be followed by several items, and an item that comes
  // before any link is reported with link 0.
  std::vector<std::pair<uint32_t, uint32_t>> v;
  uint32_t linkki = 0, olio = 0;
  for (qsizetype i = 0; i < B.size();) {
    const auto koodi = static_cast<uint8_t>(B[i++]);
    if (koodi == TVakriMuutos::KoodiOlio || koodi == TVakriMuutos::KoodiJakso ||
        koodi == TVakriMuutos::KoodiVirtualLink || koodi == TVakriMuutos::KoodiCheckCrc) {
      // These four codes are followed by a fixed four-byte value with no length. The values of
      // KoodiJakso and KoodiCheckCrc are stepped over without being kept; failing to skip them
      // would make the next byte read as a code.
      const uint32_t arvo = qFromLittleEndian<uint32_t>(B.constData() + i);
      i += 4;
      if (koodi == TVakriMuutos::KoodiOlio) olio = arvo;
      if (koodi == TVakriMuutos::KoodiVirtualLink) linkki = arvo;
      continue;
    }
    const auto pituus = static_cast<uint8_t>(B[i++]);
    // A length of 255 is not handled here, so it is reported as a failure. EXPECT is used because
    // ASSERT cannot return from a function that has a result.
    EXPECT_LT(pituus, 255);
    i += pituus;
    // The item's content has been skipped already; what counts is the pair in force. An object 7
    // followed by an item 49, with no link before it, gives the pair (0, 7).
    if (koodi == 49) v.emplace_back(linkki, olio);
  }
  return v;
}

// A plain lesson saved after a virtual placement is sent under no virtual
// link, not under the placement's.
TEST_F(LasnaolotTest, APlainLessonAfterAVirtualPlacementIsSentWithoutItsLink) {
  // An existing lesson lends its place in the timetable, so that the virtual placement built below
  // falls among the rows shown.
  TPalkki* malli = nullptr;
  for (int i = 0; i < f->Palkit()->Count() && !malli; ++i) malli = f->RivinPalkki(i);
  ASSERT_NE(malli, nullptr);
  TTarjotin* t = FKoulu->CreateTarjotin(QStringLiteral("LASNATARJ"));
  t->SetJakso(malli->Jakso());
  // The virtual placement takes two bars: this one belongs to the group and lies on the tray, and
  // `v` links to it and carries the day and time.
  TPalkki* tarj = FKoulu->CreatePalkki(ryhma);
  tarj->SetJakso(malli->Jakso());
  tarj->SetVvt(MakeMurto(1, 1, true));
  tarj->SetTarjotin(t);
  // The set numbers let the two new bars be told apart in the record.
  tarj->SetIdx(990001);
  TPalkki* v = FKoulu->CreatePalkki(nullptr);
  v->SetIdx(990002);
  v->SetTyyppi(vakrityyppi::VirtuaaliPalkki);
  v->AddVirtualLink(tarj);
  v->SetJakso(malli->Jakso());
  v->SetPaiva(malli->Paiva());
  v->SetAlkaa(malli->Alkaa());
  v->SetMinuutteja(malli->Minuutteja());
  v->Paivat = malli->Paivat;
  // The school takes in the changes before the bar is asked whether it is a virtual placement, and
  // the window's rows are rebuilt only after that.
  FKoulu->HandleChanges();
  ASSERT_TRUE(v->IsVirtSijoitus());
  f->Paivita(true);
  const int vrivi = f->Palkit()->IndexOf(VakriItem(v));
  ASSERT_GE(vrivi, 0);
  ASSERT_TRUE(f->Lasna(f->RivinPalkki(vrivi)));

  std::vector<std::pair<uint32_t, uint32_t>> odotus;
  // Collected before the save, since Lasna turns false for lessons that have been left. The
  // placement's row expects the link of `v`; a plain row expects its own bar under link 0.
  for (int i = 0; i < f->Palkit()->Count(); ++i)
    if (TPalkki* p = f->RivinPalkki(i); p && f->Lasna(p)) odotus.emplace_back(i == vrivi ? v->Idx() : 0u, p->Idx());
  ASSERT_GE(odotus.size(), 2u);
  // The order is what the test rests on. With the placement last, a link left in force would not
  // reach any plain lesson; here it would show as 990002 in place of 0.
  ASSERT_NE(odotus.back().first, v->Idx()) << "a plain lesson follows the placement";
  // Every lesson left.
  Valitse({});
  f->Tallenna->Click();
  const auto muut = FServer.RequestsFor("MUUT");
  ASSERT_EQ(muut.size(), 1u);
  EXPECT_EQ(Kohteet49(muut[0].Payload), odotus);
}

// Another user deletes a lesson while the window has a pending change:
// the change round frees the bar, and the window goes on with the rows
// left, the pending change kept.
TEST_F(LasnaolotTest, ALessonAnotherUserDeletesLeavesTheRowsAndThePendingChange) {
  const std::vector<int> lasna = Lasnarivit();
  ASSERT_GE(lasna.size(), 2u);
  // Two different attended rows are used: the first is deleted by the other user and the last is
  // left here. With attended rows 0, 2 and 5, row 0 is deleted, row 5 is left, and rows 2 and 0
  // are selected.
  const int poistettava = lasna[0];
  std::vector<int> jaa(lasna.begin() + 1, lasna.end());
  // The pending change: a lesson the student attends left, on another row.
  const int jatettava = jaa.back();
  jaa.pop_back();
  TSafeTList l;
  for (int r : jaa) l.Add(f->Palkit()->Items(r));
  l.Add(f->Palkit()->Items(poistettava));
  f->Lista()->SetValitutOliot(&l);
  f->Lista()->OnClick(nullptr);
  ASSERT_TRUE(f->Tallenna->Enabled());
  // Taken from the row list and not through RivinPalkki, because the grid's selection and the row
  // list are searched by the row's own object.
  auto* jatetty = static_cast<TPalkki*>(VakriOlio(f->Palkit()->Items(jatettava)));
  // The number is read now, as the bar itself is freed by the change round.
  const uint32_t idx = VakriOlio(f->Palkit()->Items(poistettava))->Idx();
  const int ennen = f->Palkit()->Count();

  FServer.PushDeletions(FKoulu->KouluId(), {idx});
  // Waits until the deletion has come through the feed, for at most 200 rounds with a 10 ms sleep
  // in each, and stops as soon as the bar is no longer found.
  for (int i = 0; i < 200 && FKoulu->FindOlio(idx, 0); ++i) {
    QThread::msleep(10);
    Application->ProcessMessages();
    FTimer->UpdateNow();
  }
  ASSERT_EQ(FKoulu->FindOlio(idx, 0), nullptr);
  EXPECT_EQ(f->Palkit()->Count(), ennen - 1);
  // The group list runs parallel to the row list, with entry i belonging to row i, so a removed
  // row must leave both.
  EXPECT_EQ(f->Ryhmat()->Count(), f->Palkit()->Count());
  EXPECT_TRUE(f->Tallenna->Enabled()) << "the pending change stays";
  // The old row number no longer holds once a row above it has gone: row 5 has become row 4. The
  // lesson is therefore found again by its object.
  const int rivi = f->Palkit()->IndexOf(VakriItem(jatetty));
  ASSERT_GE(rivi, 0);
  EXPECT_LT(f->Lista()->ValitutOliot()->IndexOf(VakriItem(jatetty)), 0) << "the left lesson stays unselected";
  // Saving sends the one pending change.
  f->Tallenna->Click();
  const auto muut = FServer.RequestsFor("MUUT");
  ASSERT_EQ(muut.size(), 1u);
  ASSERT_EQ(Kohteet49(muut[0].Payload).size(), 1u);
  EXPECT_EQ(Kohteet49(muut[0].Payload)[0].second, f->RivinPalkki(rivi)->Idx());
}

// Another user deletes the group while the save is on its way: the save's
// own update takes it, and no removal from it is offered.
TEST_F(LasnaolotTest, AGroupDeletedDuringTheSaveOffersNoRemoval) {
  f->MyosSijoittamattomat->SetChecked(true);
  Valitse({});
  // Hides the fixture's pointer of the same name. A number stays usable after the group object has
  // been freed, and the handler can capture it by value.
  const uint32_t ryhma = f->Ryhma()->Idx();
  const uint32_t koulu = FKoulu->KouluId();
  FServer.SetHandler("MUUT", [ryhma, koulu](const TFakeVakriRequest&, TFakeVakriServer& s) {
    // The deletion is queued before the save is answered, so it is already waiting when the window
    // fetches the changes that follow its own save.
    s.PushDeletions(koulu, {ryhma});
    return TFakeVakriReply::Of("ok");
  });
  f->Tallenna->Click();
  EXPECT_EQ(FKoulu->FindRyhma(ryhma), nullptr);
  // The window must let go of the freed group, not keep pointing to it.
  EXPECT_EQ(f->Ryhma(), nullptr);
}

// The removal is offered when no lesson of the group is left to the student. It goes out as a
// second request after the attendance record, and the feed's notice then makes the window choose
// another student.
TEST_F(LasnaolotTest, LeavingEveryLessonOffersTheRemovalWithTheMoveToCourseBox) {
  // Every lesson of the group on show, the unplaced ones too.
  f->MyosSijoittamattomat->SetChecked(true);
  // Deselecting everything counts as leaving the whole group only when the unplaced lessons are
  // among the rows, hence the box ticked first.
  Valitse({});
  const auto kysymys = perustiedottest::Vastaa(FScript, QStringLiteral("Varmistus"), 'Y', {0});
  // The change feed then tells that the student left the group.
  const auto huom = perustiedottest::Vastaa(FScript, QStringLiteral("Huomautus"), 'O');
  f->Tallenna->Click();
  EXPECT_TRUE(huom->Teksti.contains(QStringLiteral("ei ole enää mukana ryhmässä")));
  EXPECT_NE(f->Oppilas(), oppilas) << "the window goes on with the group's first student";
  EXPECT_TRUE(kysymys->Kysytty);
  EXPECT_TRUE(kysymys->Teksti.contains(QStringLiteral("Haluatko poistaa opiskelijan ryhmästä?")));
  EXPECT_EQ(FServer.RequestsFor("MUUT").size(), static_cast<size_t>(1));
  const auto rva = FServer.RequestsFor("RVA-");
  ASSERT_EQ(rva.size(), 1u);
  // Group, tray 0, the student, the move-to-course byte and options 16.
  const QByteArray odotus = QByteArray("\x04\x00", 2) + U32(ryhma->Idx()) + U32(0) + QByteArray("\x04\x00", 2) +
                            U32(oppilas->Idx()) + QByteArray("1") + QByteArray("\x10\x00", 2);
  EXPECT_EQ(rva[0].Payload.toHex(' '), odotus.toHex(' '));
}

// Stepping on with a pending change that leaves the student out of the
// group: the save's removal rebuilds the name list, and the student
// stepped to is chosen again by number, not by the old position.
TEST_F(LasnaolotTest, TheStudentSteppedToStaysChosenWhenTheSaveRemovesTheLastOne) {
  f->MyosSijoittamattomat->SetChecked(true);
  // The student at position 0 is the one to go, so everybody else moves up by one. With students
  // A, B and C the step leads to B at position 1; after the removal position 1 holds C, so going
  // by position would choose the wrong one.
  f->NimiCombo->SetItemIndex(0);
  f->NimiComboChange(nullptr);
  TOppilas* poistuva = f->Oppilas();
  ASSERT_NE(poistuva, nullptr);
  // With three students position 1 still exists after the removal and holds someone else, which is
  // what makes a mistaken choice show.
  ASSERT_GE(f->NimiCombo->Items()->Count(), 3);
  const int32_t seuraava = f->NimiCombo->GetNum(1);
  Valitse({});
  ASSERT_TRUE(f->Tallenna->Enabled());
  // One click raises all three dialogs: whether to save, whether to remove the student, and the
  // notice that the student has left the group.
  perustiedottest::Vastaa(FScript, QStringLiteral("Tallennetaanko?"), 'Y');
  perustiedottest::Vastaa(FScript, QStringLiteral("Varmistus"), 'Y');
  perustiedottest::Vastaa(FScript, QStringLiteral("Huomautus"), 'O');
  // The click goes through the widget as mouse input, so the whole step runs within this one call.
  realinput::Click(f->Seuraava->Widget(), QPoint(f->Seuraava->Width() / 2, f->Seuraava->Height() / 2));
  ASSERT_FALSE(ryhma->OppilasExists(poistuva)) << "the save took the student out";
  ASSERT_NE(f->Oppilas(), nullptr);
  EXPECT_EQ(static_cast<int32_t>(f->Oppilas()->Idx()), seuraava);
  ASSERT_GE(f->NimiCombo->ItemIndex(), 0);
  EXPECT_EQ(f->NimiCombo->GetNum(f->NimiCombo->ItemIndex()), seuraava) << "the name list shows the same student";
}

// The attendance save goes through and just the removal is refused. The server's text must reach
// the user, and the student must stay in the group's list.
TEST_F(LasnaolotTest, ARefusedRemovalFromTheGroupIsTold) {
  f->MyosSijoittamattomat->SetChecked(true);
  Valitse({});
  // Set before the save, because the removal is sent during it, as soon as the question has been
  // answered.
  FKomennot->Hylkaa("RVA-", "#ERROR ryhmä on lukittu");
  perustiedottest::Vastaa(FScript, QStringLiteral("Varmistus"), 'Y');
  const auto virhe = perustiedottest::Vastaa(FScript, QStringLiteral("Virhe tallennettaessa"), 'O');
  f->Tallenna->Click();
  EXPECT_TRUE(virhe->Kysytty);
  EXPECT_TRUE(virhe->Teksti.contains(QStringLiteral("ryhmä on lukittu")));
  EXPECT_TRUE(ryhma->OppilasExists(oppilas)) << "still in the group";
}

// A copy is taken from saved attendance, so a pending change stops it before the pick window
// opens. The change itself must neither be sent nor lost.
TEST_F(LasnaolotTest, CopyingIsRefusedWhileTheStudentHasUnsavedChanges) {
  Valitse({});
  const auto viesti = perustiedottest::Vastaa(FScript, QStringLiteral("Toiminto estetty"), 'O');
  f->KopioiMenuClick(f->KopioiKaikkiMenu);
  EXPECT_TRUE(viesti->Kysytty);
  EXPECT_TRUE(viesti->Teksti.contains(QStringLiteral("Tallenna ensin opiskelijan (%1) läsnäolot.").arg(oppilas->Caption())));
  EXPECT_TRUE(FServer.RequestsFor("MUUT").empty());
  // Closing asks about the pending changes; Cancel keeps the window.
  perustiedottest::Vastaa(FScript, QStringLiteral("Tallennetaanko?"), 'C');
  f->Close();
  EXPECT_TRUE(f->Visible());
  EXPECT_EQ(f->Oppilas(), oppilas);
}

// A person picks one student in the pick window with the mouse and copies
// the current student's attendance to that student only.
TEST_F(LasnaolotTest, CopyingToAStudentPickedWithTheMouseSavesTheirAttendance) {
  const std::vector<int> lasna = Lasnarivit();
  ASSERT_GE(lasna.size(), 2u);
  // The current student leaves the first attended lesson: the others differ.
  std::vector<int> jaa(lasna.begin() + 1, lasna.end());
  TSafeTList l;
  for (int r : jaa) l.Add(f->Palkit()->Items(r));
  f->Lista()->SetValitutOliot(&l);
  f->Lista()->OnClick(nullptr);
  f->Tallenna->Click();
  // The change has to be saved before copying, which is refused while anything is pending. It also
  // makes the current student differ from the others by one lesson.
  ASSERT_FALSE(f->Lasna(f->RivinPalkki(lasna[0])));
  FServer.ClearRequests();

  TOppilas* klikattu = nullptr;
  int rivit = 0;
  QString otsikko;
  // The body runs inside the modal loop started by the key press further down, while the captured
  // variables are still in scope. It uses EXPECT because a function returning a value cannot use
  // ASSERT.
  FScript.ExpectModal(QStringLiteral("Valitse opiskelijat, joille läsnäolot kopioidaan"), [&](TCustomForm& F) {
    auto& h = static_cast<THaeForm&>(F);
    Application->ProcessMessages();
    otsikko = h.Caption();
    EXPECT_EQ(h.HaeTabs->ActivePage(), h.SivuOpiskelijat);
    EXPECT_EQ(h.btnOK->Caption(), QStringLiteral("Kopioi"));
    EXPECT_EQ(h.btnSulje->Caption(), QStringLiteral("Peruuta"));
    TCustomRyhCtrl* g = h.AktCtrl();
    EXPECT_NE(g, nullptr);
    // Without a grid the window is cancelled, so the modal loop ends and the test can fail in the
    // ordinary way.
    if (!g) return static_cast<int>(mrCancel);
    rivit = g->Oliot()->Count();
    // Aims at the middle of the second row: with the top at 0 and rows 20 high, y is 0 + 20 + 10 =
    // 30. The student under that point is read before the click, so the outcome can be compared
    // with who was really hit.
    const int y = g->PiirtoRect().Top + g->Rivikorkeus() + g->Rivikorkeus() / 2;
    klikattu = dynamic_cast<TOppilas*>(g->OlioAt(y));
    realinput::Click(g->Widget(), QPoint(g->PiirtoRect().Left + 20, y));
    realinput::Click(h.btnOK->Widget(), QPoint(h.btnOK->Width() / 2, h.btnOK->Height() / 2));
    return F.ModalResult();
  });
  const auto varmistus = perustiedottest::Vastaa(FScript, QStringLiteral("Varmistus"), 'Y');
  const auto valmis = perustiedottest::Vastaa(FScript, QStringLiteral("Tallennettu"), 'O');
  realinput::KeyIn(f->Widget(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(otsikko, QStringLiteral("Valitse opiskelijat, joille läsnäolot kopioidaan"));
  EXPECT_EQ(rivit, ryhma->OppCount(false) - 1) << "every other student differs";
  ASSERT_NE(klikattu, nullptr);
  EXPECT_NE(klikattu, oppilas);
  EXPECT_TRUE(varmistus->Teksti.contains(QStringLiteral("valituille opiskelijoille? (1 kpl)")));
  EXPECT_TRUE(valmis->Teksti.contains(QStringLiteral("Läsnäolot kopioitu 1 opiskelijalle.")));
  // One record for the picked student: the first lesson without them.
  TPalkki* palkki = f->RivinPalkki(lasna[0]);
  EXPECT_FALSE(palkki->OppilasExists(klikattu, false, thVakriUser, true));
  const auto muut = FServer.RequestsFor("MUUT");
  ASSERT_EQ(muut.size(), 1u);
  // Read after the copy, so the picked student is already missing from it. Nothing has to be
  // struck out by hand here, unlike in the saving test, where the list is taken beforehand.
  std::unique_ptr<TSafeTList> jaljelle = palkki->GetOppilaat();
  QByteArray lista;
  for (int i = 0; i < jaljelle->Count(); ++i) lista += U32(VakriOlio(jaljelle->Items(i))->Idx());
  ASSERT_LT(lista.size(), 255);
  const QByteArray odotus = QByteArray(1, '\1') + U32(palkki->Idx()) + QByteArray(1, static_cast<char>(49)) +
                            QByteArray(1, static_cast<char>(lista.size())) + lista;
  EXPECT_EQ(muut[0].Payload.toHex(' '), odotus.toHex(' '));
  // The other students keep the lesson.
  for (int i = 0; i < ryhma->OppCount(false); ++i) {
    TOppilas* o = ryhma->GetOppilas(i);
    // The current student left the lesson earlier and the picked one through the copy; anyone else
    // missing from it would mean the copy went too far.
    if (o == oppilas || o == klikattu) continue;
    EXPECT_TRUE(palkki->OppilasExists(o, false, thVakriUser, true)) << o->Caption().toStdString();
  }
}

// The name list keeps one line of text in place of names, so a count of 1 does not mean that there
// is a student. The null student and the disabled controls tell the two cases apart.
TEST_F(LasnaolotTest, AGroupWithoutStudentsShowsOneItemAndAllowsNoSelection) {
  TRyhma* tyhja = FKoulu->CreateRyhma(vakrityyppi::Ryhma, ryhma->Kurssi(), QStringLiteral("Tyhja"), QString());
  f->SetRyhma(tyhja);
  f->Paivita(true);
  ASSERT_EQ(f->NimiCombo->Items()->Count(), 1);
  EXPECT_EQ(f->NimiCombo->Items()->Strings(0), QStringLiteral("(Ei opiskelijoita)"));
  EXPECT_FALSE(f->NimiCombo->Enabled());
  EXPECT_FALSE(f->Edellinen->Enabled());
  EXPECT_FALSE(f->Seuraava->Enabled());
  EXPECT_FALSE(f->ValintaSallittu());
  EXPECT_EQ(f->Oppilas(), nullptr);
}

// A click on a row changes nothing in a group without students, nor for a
// user without the right to change selections.
TEST_F(LasnaolotTest, RowsCannotBeSelectedWithoutStudentsOrWithoutTheRight) {
  const TVakriSallittuFunction oikeudet = VakriUser()->OnVakriSallittu();
  // Puts the user's right handler back when the test body ends, even when an ASSERT leaves it
  // early. Otherwise the handler that refuses would stay in force for later tests.
  struct TPalauta {
    TVakriSallittuFunction O;
    ~TPalauta() { VakriUser()->SetOnVakriSallittu(O); }
  } palauta{oikeudet};
  auto* malli = dynamic_cast<TPalkki*>(VakriOlio(f->Palkit()->Items(0)));
  ASSERT_NE(malli, nullptr);
  // Kept as a value, because the first round deletes the window through which the bar was found.
  const auto jakso = malli->Jakso();
  struct {
    const char* Nimi;
    bool Opiskelijat;
  } tapaukset[] = {{"a group without students", false}, {"a user without the right", true}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Each case opens its own window, so that it starts with that case's setting and rights. Until
    // the cast below, `f` points to the deleted window.
    delete ikkuna;
    ikkuna = nullptr;
    TRyhma* r = ryhma;
    if (!t.Opiskelijat) {
      r = FKoulu->CreateRyhma(vakrityyppi::Ryhma, ryhma->Kurssi(), QStringLiteral("Tyhja"), QString());
      TPalkki* p = FKoulu->CreatePalkki(r);
      p->SetJakso(jakso);
      p->SetVvt(MakeMurto(1, 1, true));
      p->SetIdx(990101);
      FKoulu->HandleChanges();
      // The bar just made has no placement, so without this setting the group would have no row to
      // click.
      LasnaolotMyosSijoittamattomat() = true;
      // The full rights apply here, so the lack of students is the one thing that can block the
      // click.
      VakriUser()->SetOnVakriSallittu(oikeudet);
    } else {
      LasnaolotMyosSijoittamattomat() = false;
      // Refuses number 4 and passes the others on: 4 gives false at once, 5 gives whatever the
      // earlier handler says. An empty handler counts as a refusal and is not called.
      VakriUser()->SetOnVakriSallittu([oikeudet](int32_t Id) { return Id != 4 && oikeudet && oikeudet(Id); });
    }
    AvaaOppilasLasnaolot(ikkuna, FKoulu, r, t.Opiskelijat ? oppilas : nullptr, false);
    f = dynamic_cast<TRyhmaOppLasnaolotForm*>(ikkuna);
    ASSERT_NE(f, nullptr);
    Application->ProcessMessages();
    TValitsePalkitLasnaoloTiedotCtrl* g = f->Lista();
    ASSERT_GT(g->Rivit()->Count(), 0);
    // Compares the selected objects as a set, so a mere change of order does not count as a
    // change.
    auto valitut = [g] {
      std::set<void*> v;
      for (int i = 0; i < g->ValitutOliot()->Count(); ++i) v.insert(g->ValitutOliot()->Items(i));
      return v;
    };
    const std::set<void*> ennen = valitut();
    const int y = g->PiirtoRect().Top + g->Rivikorkeus() / 2;
    // Makes sure that the click lands on a row; on empty space the selection would stay unchanged
    // for the wrong reason.
    ASSERT_NE(g->OlioAt(y), nullptr);
    realinput::Click(g->Widget(), QPoint(g->PiirtoRect().Left + 40, y));
    Application->ProcessMessages();
    EXPECT_EQ(valitut(), ennen);
    EXPECT_FALSE(f->Tallenna->Enabled());
  }
}

// The grid is given the rows' groups as a list: the lesson column shows
// each row bar's own caption, also for the rows of the course's other
// groups.
TEST_F(LasnaolotTest, TheLessonColumnNamesTheRowsOfEveryGroupOfTheCourse) {
  TRyhma* kurssin = nullptr;
  for (int i = 0; i < FKoulu->Ryhmat()->Count() && !kurssin; ++i) {
    auto* r = dynamic_cast<TRyhma*>(VakriOlio(FKoulu->Ryhmat()->Items(i)));
    // The fixture's group need not have a course with other groups, so another search is made,
    // with the extra condition of at least two groups in the course.
    if (!r || r->Tyyppi() != vakrityyppi::Ryhma || r->OppCount(false) == 0 || !r->Kurssi() ||
        r->Kurssi()->Ryhmat()->Count() < 2)
      continue;
    kurssin = r;
  }
  ASSERT_NE(kurssin, nullptr) << "a group whose course has other groups";
  // Passing false moves the open window over to this group, which is why `f` is not fetched again.
  AvaaOppilasLasnaolot(ikkuna, FKoulu, kurssin, kurssin->GetOppilas(0), false);
  f->MyosSijoittamattomat->SetChecked(true);
  f->NaytaKurssiMenu->SetChecked(true);
  f->Paivita(true);
  TPalkkiCaptionSarake* sarake = nullptr;
  // The column is looked up by its type, so the test does not depend on the order of the columns.
  for (int i = 0; i < f->Lista()->SarakeCount() && !sarake; ++i)
    sarake = dynamic_cast<TPalkkiCaptionSarake*>(f->Lista()->Sarake(i));
  ASSERT_NE(sarake, nullptr);
  bool muita = false;
  for (int i = 0; i < f->Palkit()->Count(); ++i) {
    auto* p = static_cast<TPalkki*>(VakriOlio(f->Palkit()->Items(i)));
    // Notes that a row of another group was met. Without one, the caption check would cover the
    // window's own group alone.
    if (VakriOlio(f->Ryhmat()->Items(i)) != kurssin) muita = true;
    EXPECT_EQ(sarake->GetStrSisalto(p), p->Caption()) << "row " << i;
  }
  EXPECT_TRUE(muita) << "rows of another group of the course";
}

TEST_F(LasnaolotTest, RendersTheLessonsOfTheStudent) {
  TBitmap bm;
  f->PaintTo(bm);
  const QImage kuva = bm.ToImage();
  // The picture is stored for viewing and its result is not checked; the test is decided by the
  // measurements that follow.
  kuva.save(testsupport::RenderPath(QStringLiteral("lasnaolot.png")));
  EXPECT_GE(f->ClientWidth(), 529);
  EXPECT_EQ(f->YlaPaneeli->Height(), 31);
  EXPECT_EQ(f->AlaPaneeli->Height(), 54);
  EXPECT_EQ(f->Edellinen->Width(), 22);
  EXPECT_EQ(f->Sulje->Left() + f->Sulje->Width(), f->ClientWidth() - 8) << "close button at the right";
  // The grid fills the space between the strips.
  EXPECT_EQ(f->TyoPaneeli->Top(), 31);
  // Together with the line before, this leaves no gap and no overlap: the work panel starts where
  // the top strip's 31 pixels end and stops where the bottom strip begins.
  EXPECT_EQ(f->TyoPaneeli->Top() + f->TyoPaneeli->Height(), f->AlaPaneeli->Top());
  // Margins left and right only; the grid fills the panel.
  EXPECT_EQ(f->TyoPaneeli->Left(), 3);
  EXPECT_EQ(f->TyoPaneeli->Left() + f->TyoPaneeli->Width(), f->ClientWidth() - 3);
  EXPECT_EQ(f->Lista()->Left(), 0);
  EXPECT_EQ(f->Lista()->Width(), f->TyoPaneeli->Width());
  EXPECT_EQ(f->Lista()->Top(), 0);
  EXPECT_EQ(f->Lista()->Height(), f->TyoPaneeli->Height());
  EXPECT_GT(f->Lista()->SarakeCount(), 3);
  // Previous and next are arrow glyphs; the save items show their keys.
  for (TSpeedButton* b : {f->Edellinen, f->Seuraava}) {
    EXPECT_GT(b->Glyph()->Width(), 0);
    EXPECT_TRUE(b->Caption().isEmpty());
  }
  EXPECT_EQ(f->TallennaMenu->ShortCut(), ::ShortCut('S', {ssCtrl}));
  EXPECT_EQ(f->TallennaJaSuljeMenu->ShortCut(), ::ShortCut('S', {ssCtrl, ssShift}));
}

// The save keys: nothing pending, Ctrl+S and Ctrl+Shift+S do nothing;
// pending, Ctrl+S saves once and Ctrl+Shift+S saves and closes.
TEST_F(LasnaolotTest, TheSaveKeysSaveOnlyPendingChanges) {
  realinput::KeyIn(f->Widget(), Qt::Key_S, Qt::ControlModifier);
  realinput::KeyIn(f->Widget(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(FServer.RequestsFor("MUUT").empty());
  EXPECT_TRUE(f->Visible());
  // Read after the first key presses, which must have changed nothing.
  const std::vector<int> lasna = Lasnarivit();
  ASSERT_GE(lasna.size(), 2u);
  std::vector<int> jaa(lasna.begin() + 1, lasna.end());
  TSafeTList l;
  for (int r : jaa) l.Add(f->Palkit()->Items(r));
  f->Lista()->SetValitutOliot(&l);
  f->Lista()->OnClick(nullptr);
  realinput::KeyIn(f->Widget(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(FServer.RequestsFor("MUUT").size(), 1u);
  EXPECT_FALSE(f->Tallenna->Enabled());
  EXPECT_TRUE(f->Visible());
  // The first save made the shorter selection the saved state, so adding the left lesson back is a
  // new pending change, and the second save has something to send.
  l.Add(f->Palkit()->Items(lasna[0]));
  f->Lista()->SetValitutOliot(&l);
  f->Lista()->OnClick(nullptr);
  realinput::KeyIn(f->Widget(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(FServer.RequestsFor("MUUT").size(), 2u);
  // The window can still be asked here, because one opened by the fixture is hidden on closing and
  // not freed; TearDown deletes it.
  EXPECT_FALSE(f->Visible()) << "saved and closed";
}

}  // namespace lasnaolottest
