/*
 * Checks the grid that lists the teachers of one lesson bar and collects changes to their data as
 * pending records before anything is stored. The fixture makes a bar with three teachers, adds
 * them as rows and selects the bar; the tests then edit cells with KirjaaMuutos and look at the
 * records in Tiedot and at Muutoksia. Records already stored on the bar are a separate set, which
 * the reset test adds with Tallennettu. The pending records belong to the selected bar, so
 * selecting another one empties them.
 */
#include <gtest/gtest.h>

#include "InfoGridTestSupport.h"
#include "vakri/infogrids/VakriMuutRyhCtrlEditoriRes.h"
#include "vakri/views/VakriVarit.h"

namespace editorires_test {

class EditoriResTest : public infogridtest::InfoGridTest {
 protected:
  void SetUp() override {
    InfoGridTest::SetUp();
    if (HasFatalFailure()) return;
    grid->SetVisible(false);
    g = new TNaytaEditoriResurssienTiedotCtrl(form.get());
    g->SetParent(form.get());
    g->SetBounds(0, 0, 880, 300);
    g->SetKoulu(FKoulu);
    g->CreateNaytaSarakkeet();
    // A lesson of a group with three teachers.
    TRyhma* ryhma = static_cast<TRyhma*>(FKoulu->Ryhmat()->Items(0));
    palkki = VakriOlioAs<TPalkki>(ryhma->Palkit(), 0);
    // Tries at most the first six teachers and adds those not yet on the bar. The second check
    // asks the bar again, so a teacher it did not take is skipped and opet holds only teachers
    // really on it.
    for (int i = 0; i < 6 && opet.size() < 3; ++i) {
      auto* o = static_cast<TOpettaja*>(FKoulu->Opettajat()->Items(i));
      if (!palkki->ResurssiExists(o, false, thVakriUser)) palkki->AddResurssi(o);
      if (palkki->ResurssiExists(o, false, thVakriUser)) opet.push_back(o);
    }
    // The tests index opet from 0 to 2, so fewer than three teachers has to end the setup.
    ASSERT_EQ(opet.size(), 3u);
    for (TOpettaja* o : opet) g->AddOlio(o);
    g->SetSelectedAliOlio(palkki);
    // Connected after the bar is selected, so nothing from the setup is in the counter.
    g->OnTiedotChange = [this](TObject*) { ++muutoksia; };
    // One type the lesson bar accepts and one meant for reservations only, which it must refuse.
    tuki = FKoulu->CreateSijoitustyyppi(QStringLiteral("Tukiopetus"), QStringLiteral("TUKI"));
    tuki->SetSalliOpetus(true);
    kokous = FKoulu->CreateSijoitustyyppi(QStringLiteral("Kokousaika"), QStringLiteral("KOKA"));
    kokous->SetSalliOpetus(false);
    kokous->SetSalliVaraus(true);
  }
  // Takes indices into opet. An empty list clears the selection, and an edit then concerns only
  // its own row.
  void ValitseOpet(std::initializer_list<int> I) {
    TSafeTList l;
    for (int i : I) l.Add(opet[static_cast<size_t>(i)]);
    g->SetValitutOliot(&l);
  }
  // Attaches the record to the bar itself, so it counts as stored data and not as a pending change
  // in Tiedot.
  TPalkinResurssinTieto* Tallennettu(TOpettaja* O, int Moodi, const QString& Kp) {
    TPalkinResurssinTieto* t = FKoulu->CreatePalkinResurssinTieto(nullptr);
    t->SetResurssi(O);
    t->SetTAMoodi(Moodi);
    t->SetKustannusPaikka(Kp);
    t->SetSijoitusTyyppi(tuki);
    palkki->AddPalkinResurssinTieto(t);
    return t;
  }
  // The group grid's cost-centre and first billing columns shown (the demo
  // layout hides them), the columns built again.
  void NaytaLaskuSarakkeet() {
    auto i16 = [](int v) {
      QByteArray b(2, '\0');
      qToLittleEndian<int16_t>(static_cast<int16_t>(v), b.data());
      return b;
    };
    // A layout record is four little-endian 16-bit numbers: its own length of 8 bytes, the column
    // number, the width and the position. Column 796 gives 08 00 1C 03 28 00 64 00.
    auto tietue = [&](int Nro) { return i16(8) + i16(Nro) + i16(40) + i16(100); };
    FKoulu->SetRyhSarStr(tietue(796) + tietue(781));
    // The layout is read when the columns are built, so they are built again after it changes, and
    // the bar is then selected again.
    g->CreateNaytaSarakkeet();
    g->SetSelectedAliOlio(palkki);
  }
  // Searches afresh at every call, because the columns may have been rebuilt. Returns null while
  // the cost-centre column is not shown.
  TRyhSarake* Kp() {
    for (int i = 0; i < g->SarakeCount(); ++i)
      if (auto* s = dynamic_cast<TPalkinResurssinTunnisteSarake*>(g->Sarake(i)); s && s->Osa() == kp) return s;
    return nullptr;
  }

  TNaytaEditoriResurssienTiedotCtrl* g = nullptr;
  TPalkki* palkki = nullptr;
  std::vector<TOpettaja*> opet;
  TSijoitusTyyppi* tuki = nullptr;
  TSijoitusTyyppi* kokous = nullptr;
  int muutoksia = 0;
};

TEST_F(EditoriResTest, EditsBecomePendingOverridesPerTeacher) {
  TRyhSarake* sij = g->SarakeSlot(1);
  ASSERT_NE(sij, nullptr);
  // An edit on a selected row spreads to the whole selection, which gives 3 records. Row 2 with
  // only rows 0 and 1 selected changes alone and gives 1. A type that is refused or unknown leaves
  // no record, yet the edit still returns true and is reported.
  struct {
    const char* Nimi;
    std::vector<int> Valitut;
    int Rivi;
    bool Kp;  // the cost-centre column, else the placement type
    QString Teksti;
    int Odotettu;  // pending records after the edit
  } tapaukset[] = {
      {"a type for one of three selected teachers changes all three", {0, 1, 2}, 1, false, QStringLiteral("Tukiopetus"), 3},
      {"an unselected teacher changes alone", {0, 1}, 2, false, QStringLiteral("Tukiopetus"), 1},
      {"a type not allowed for the bar clears the override", {}, 0, false, QStringLiteral("Kokousaika"), 0},
      {"an unknown type clears it too", {}, 0, false, QStringLiteral("Ei ole"), 0},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    g->TyhjaaTiedot();
    TSafeTList l;
    for (int i : t.Valitut) l.Add(opet[static_cast<size_t>(i)]);
    g->SetValitutOliot(&l);
    // Read after clearing and selecting, so that only the edit itself can raise the count by one.
    const int ennen = muutoksia;
    EXPECT_TRUE(g->KirjaaMuutos(opet[static_cast<size_t>(t.Rivi)], t.Kp ? Kp() : sij, t.Teksti));
    EXPECT_EQ(g->Tiedot()->Count(), t.Odotettu);
    EXPECT_EQ(g->Muutoksia(), t.Odotettu > 0);
    EXPECT_EQ(muutoksia, ennen + 1) << "every edit is told";
  }
  // Sorted by the teachers' indices, one per teacher.
  g->TyhjaaTiedot();
  ValitseOpet({0, 1, 2});
  // The edit comes from the last teacher, so the order checked below cannot simply be the order of
  // editing. The strict comparison also rules out two records for one teacher.
  g->KirjaaMuutos(opet[2], sij, QStringLiteral("Tukiopetus"));
  ASSERT_EQ(g->Tiedot()->Count(), 3);
  for (int i = 1; i < 3; ++i)
    EXPECT_LT(static_cast<TPalkinResurssinTieto*>(g->Tiedot()->Items(i - 1))->Resurssi()->Idx(),
              static_cast<TPalkinResurssinTieto*>(g->Tiedot()->Items(i))->Resurssi()->Idx());
  EXPECT_EQ(sij->GetInfo(opet[0]), QStringLiteral("Tukiopetus"));
  EXPECT_EQ(sij->TekstiVari(opet[0]), VakriVarit().clRyhText) << "an override is the row's own";
  // Typing the bar's own type back removes the override.
  g->KirjaaMuutos(opet[2], sij, QString());
  // All three teachers are still selected, so the one edit removes all three records.
  EXPECT_EQ(g->Tiedot()->Count(), 0);
}

// A typed value is pending only if it differs from what the bar already gives the teacher. Its own
// cost centre typed back is therefore no change, while KP-9 is one and is read back both through
// the column and through HaeLaskutunniste.
TEST_F(EditoriResTest, OwnCostCentreTypedLeavesNothingPending) {
  NaytaLaskuSarakkeet();
  TRyhSarake* kp = Kp();
  ASSERT_NE(kp, nullptr);
  ValitseOpet({});
  const QString oma = palkki->LaskutunnisteetCaption(TVakriLaskuTunnisteet({::kp}), opet[0], QStringLiteral(", "),
                                                     false, false);
  g->KirjaaMuutos(opet[0], kp, oma);
  EXPECT_FALSE(g->Muutoksia());
  g->KirjaaMuutos(opet[0], kp, QStringLiteral("KP-9"));
  ASSERT_EQ(g->Tiedot()->Count(), 1);
  EXPECT_EQ(kp->GetInfo(opet[0]), QStringLiteral("KP-9"));
  // The 2 is the cost centre's bit, the same one LaskutunnisteOsat reports in the last test.
  EXPECT_EQ(g->HaeLaskutunniste(opet[0], 2), QStringLiteral("KP-9"));
}

TEST_F(EditoriResTest, AnotherBarDiscardsThePendingRecordsTheSameBarKeepsThem) {
  ValitseOpet({0, 1, 2});
  g->KirjaaMuutos(opet[0], g->SarakeSlot(1), QStringLiteral("Tukiopetus"));
  ASSERT_EQ(g->Tiedot()->Count(), 3);
  g->SetSelectedAliOlio(palkki);
  EXPECT_EQ(g->Tiedot()->Count(), 3) << "the same bar";
  TRyhma* muu = static_cast<TRyhma*>(FKoulu->Ryhmat()->Items(1));
  // Pending records describe teachers on the old bar and would be wrong on another one, so they
  // are dropped.
  g->SetSelectedAliOlio(VakriOlioAs<TPalkki>(muu->Palkit(), 0));
  EXPECT_EQ(g->Tiedot()->Count(), 0);
  EXPECT_EQ(g->SarakeSlot(0)->Caption(), QStringLiteral("Kurssityyppi"));

  // A reservation is no teaching: its type column names a task type.
  TPalkki* varaus = FKoulu->CreateVaraus(kokous);
  g->SetSelectedAliOlio(varaus);
  EXPECT_EQ(g->SarakeSlot(0)->Caption(), QStringLiteral("Tehtävän tyyppi"));
}

// Resetting does not just empty the list. It makes a blank pending record for each teacher with
// stored data, so that saving can override that data, and carries over only the work mode.
TEST_F(EditoriResTest, ResetKeepsTheStoredWorkModesAndNoKeepsTheList) {
  Tallennettu(opet[0], 2, QStringLiteral("KP1"));
  Tallennettu(opet[2], 1, QString());
  // The popup handler decides which commands are visible, so it has to run before Visible is read.
  g->MenuPopup(nullptr);
  EXPECT_TRUE(g->NollaaMenu()->Visible()) << "stored overrides can be reset";

  ValitseOpet({1});
  g->KirjaaMuutos(opet[1], g->SarakeSlot(1), QStringLiteral("Tukiopetus"));
  ASSERT_EQ(g->Tiedot()->Count(), 1);
  // The answer has to be queued before the click, because the dialog opens inside NollaaClick.
  Vastaa(QStringLiteral("Varmistus"), false);
  g->NollaaClick(nullptr);
  EXPECT_EQ(g->Tiedot()->Count(), 1) << "No leaves the list as it was";

  const int ennen = muutoksia;
  Vastaa(QStringLiteral("Varmistus"), true);
  g->NollaaClick(nullptr);
  EXPECT_EQ(muutoksia, ennen + 1);
  // The pending record of opet[1] is gone because that teacher has nothing stored; the two records
  // belong to opet[0] and opet[2].
  ASSERT_EQ(g->Tiedot()->Count(), 2) << "one per teacher with stored data";
  for (int i = 0; i < 2; ++i) {
    auto* t = static_cast<TPalkinResurssinTieto*>(g->Tiedot()->Items(i));
    SCOPED_TRACE(i);
    ASSERT_TRUE(t->Resurssi() == opet[0] || t->Resurssi() == opet[2]);
    EXPECT_EQ(t->SijoitusTyyppi(), nullptr);
    EXPECT_EQ(t->KurssiTyyppi(), nullptr);
    EXPECT_TRUE(t->Laskutunniste(TVakriLaskuTunnisteet({all}), QString()).isEmpty());
    EXPECT_EQ(t->TAMoodi(), t->Resurssi() == opet[0] ? 2 : 1) << "the stored work mode stays";
  }
}

TEST_F(EditoriResTest, BillingCommandWithoutRegistrySessionShowsTheLoginMessage) {
  // With the default layout no billing column is shown, and the menu has no command for changing
  // the identifiers.
  EXPECT_EQ(g->MainMenu()->Items()->Find(QStringLiteral("Muuta laskentatunnistetta...")), nullptr);
  NaytaLaskuSarakkeet();
  // The parts are bits: 2 for the cost centre and 4 for the first identifier, 6 together, matching
  // the two columns just shown.
  ASSERT_EQ(g->LaskutunnisteOsat(), 2 | 4) << "the cost centre and the first identifier";
  ValitseOpet({0});
  QString viesti;
  // The dialog is a plain message, so Vastaa presses OK and hands its text back in viesti.
  Vastaa(QStringLiteral("Kirjaudu ensin Selkariin"), true, &viesti);
  g->MuutaLaskutunnisteet(nullptr);
  EXPECT_EQ(viesti, QStringLiteral("Toimintoa ei voi suorittaa ilman yhteyttä Selkariin."));
  EXPECT_FALSE(g->Muutoksia());
}

}  // namespace editorires_test
