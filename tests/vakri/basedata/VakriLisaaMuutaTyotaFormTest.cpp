/*
 * Tests the dialog that adds other work for teachers and groups, from the selected items to the
 * bytes of the MUU+ requests. A test queues the dialog's filling and the answers to the questions
 * in FScript, empties the request log and calls one of the two routines, which opens the dialog,
 * asks and sends one request per task. The payloads are then compared with those Odotettu builds.
 * Tests of the dialog's own methods and layout create it directly. FDlg is shared by both ways:
 * the routines fill it through their argument, and TearDown deletes it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QtEndian>
#include <memory>

#include "PerustiedotKysymykset.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLink.h"
#include "platform/Buttons.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "support/FakeVakriPerustiedot.h"
#include "support/RealInput.h"
#include "support/TestSupport.h"
#include "vakri/basedata/VakriLisaaMuutaTyotaForm.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/trays/VakriValintaRyhCtrl.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace lisaamuutatyotatest {

using perustiedottest::Vastaa;

// Four bytes, lowest first: 258 gives 02 01 00 00.
QByteArray U32(uint32_t V) {
  QByteArray b(4, '\0');
  qToLittleEndian<uint32_t>(V, b.data());
  return b;
}
// Two bytes, lowest first: 300 is 0x012C and gives 2C 01.
QByteArray I16(int V) { return QByteArray(1, static_cast<char>(V & 0xff)) + QByteArray(1, static_cast<char>(V >> 8)); }
// The prefix counts bytes, not characters, so a name must be in UTF-8 before it comes here: one
// "ä" adds two to the length. T16("-1") gives 02 00 2D 31, and empty data gives 00 00.
QByteArray T16(const QByteArray& S) { return I16(static_cast<int>(S.size())) + S; }

// Fixture for the dialog and its two routines, on top of a base that supplies the school FKoulu
// and the fake server FServer. FScript answers the modal forms and message boxes for as long as it
// is set as the interaction service.
class LisaaMuutaTyotaTest : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    // A fatal failure in the base SetUp ends that function but not this one, so it has to be asked
    // for here.
    if (HasFatalFailure()) return;
    SetInteractionService(&FScript);
    Application->CreateForm([](TComponent* o) { return new TForm(o); });
  }
  void TearDown() override {
    // The dialog is created without an owner or left in the slot by a routine, so the fixture
    // deletes it, while the application and the school it refers to still exist. Deleting null is
    // harmless for a test that made no dialog.
    delete FDlg;
    Application.Reset();
    SetInteractionService(nullptr);
    VakriNakymaPalvelinTest::TearDown();
  }
  // Payloads of the requests with this command, in the order the fake server lists them. The tests
  // rely on that order, as they compare the request at i with the selected item at i.
  std::vector<QByteArray> Pyynnot(const QByteArray& Komento) const {
    std::vector<QByteArray> v;
    for (const TFakeVakriRequest& r : FServer.RequestsFor(Komento)) v.push_back(r.Payload);
    return v;
  }
  // The dialog is filled with a name and 2 h (and the group's students
  // when there is a group) and saved; Caption is
  // checked against the dialog's caption.
  void Tayta(const QString& Nimi, QString* Caption = nullptr) {
    // Nothing is filled yet: the function is stored and runs when a routine opens the dialog,
    // after Tayta has returned. Nimi is therefore captured by value, and the string Caption points
    // to must live until the routine has run.
    FScript.ExpectModal(QStringLiteral("Muiden tehtävien lisääminen: "), [Nimi, Caption](TCustomForm& F) {
      auto* d = dynamic_cast<TLisaaMuutaTyotaDlg*>(&F);
      EXPECT_NE(d, nullptr);
      // Another form under this caption is cancelled, so the routine comes back and the test fails
      // instead of waiting.
      if (!d) return static_cast<int>(mrCancel);
      if (Caption) *Caption = d->Caption();
      d->NimiEdit()->SetText(Nimi);
      d->KestoEdit()->SetText(QStringLiteral("2"));
      // With a group the students must be chosen: those of the group.
      if (d->OppilaatRyhmasta->Enabled() && !d->OppilaatRyhmasta->Checked()) {
        EXPECT_FALSE(d->Tallenna->Enabled());
        d->OppilaatRyhmasta->SetChecked(true);
        // The handler is called by hand after the box is set, so that the Save button is judged on
        // the new state before it is checked.
        d->CheckMuutokset(nullptr);
      }
      EXPECT_TRUE(d->Tallenna->Enabled());
      d->Tallenna->Click();
      return d->ModalResult();
    });
  }
  QByteArray Odotettu(const QString& Nimi, uint32_t Kurssi, uint32_t Ope, const QByteArray& Opp) const {
    // The layout of a MUU+ payload. Kurssi is 0 for a task without a course. Opp holds four bytes
    // per student or group index: one group gives the length 04 00 and its index, an empty Opp
    // gives 00 00. The length is fixed at the "2" Tayta types. The last field is the work-time
    // mode, or 0 when the mode is not in use.
    return T16(Nimi.toUtf8()) + MurtoToRaw(StrToMurto(QStringLiteral("2"))) + U32(Kurssi) + U32(0) + U32(Ope) +
           U32(0) + T16(Opp) + T16("-1") + U32(0) + I16(FKoulu->IsTAMoodiSeurantaKaytossa() ? FKoulu->TAMoodiMuuTyo() : 0);
  }
  // Groups that have one teacher, by teacher.
  std::map<TVakriBaseClass*, std::vector<TRyhma*>> RyhmatOpettajittain() const {
    // The map is ordered by the teachers' addresses, so which teacher comes first may differ from
    // run to run, and a test must not count on a certain one.
    std::map<TVakriBaseClass*, std::vector<TRyhma*>> m;
    for (int i = 0; i < FKoulu->Ryhmat()->Count(); ++i) {
      auto* r = dynamic_cast<TRyhma*>(VakriOlio(FKoulu->Ryhmat()->Items(i)));
      if (!r || r->Tyyppi() != vakrityyppi::Ryhma) continue;
      std::unique_ptr<TSafeTList> opet = r->ResListKaikkiPalkit(vakrityyppi::Opettaja, nullptr);
      // A teacher gets an entry along with its first group, so no list in the map is empty and the
      // callers may use l.front() without a check. Groups with no teacher or with several are left
      // out.
      if (opet && opet->Count() == 1) m[VakriOlio(opet->Items(0))].push_back(r);
    }
    return m;
  }

  TLisaaMuutaTyotaDlg* FDlg = nullptr;
};

// One task per teacher: no course, no students, each with its teacher;
// the silent mode is off again afterwards.
TEST_F(LisaaMuutaTyotaTest, OneTaskPerTeacherInTheServersLayout) {
  ASSERT_GE(FKoulu->Opettajat()->Count(), 3);
  TSafeTList valitut;
  for (int i = 0; i < 3; ++i) valitut.Add(FKoulu->Opettajat()->Items(i));
  QString caption;
  Tayta(QStringLiteral("Kerho"), &caption);
  // The returned record is filled in when the question is asked, so its text can be read once the
  // routine has returned.
  auto kysymys = Vastaa(FScript, QStringLiteral("Muiden tehtävien lisäys"), 'Y');
  auto valmis = Vastaa(FScript, QStringLiteral("Tallennus suoritettu"), 'O');
  FServer.ClearRequests();
  LisaaMuutaTyotaOpettajille(FDlg, FKoulu, &valitut);
  ASSERT_NE(FDlg, nullptr) << "the dialog is left in the slot";
  EXPECT_TRUE(caption.endsWith(QStringLiteral("(useita opettajia)"))) << caption.toStdString();
  EXPECT_TRUE(kysymys->Teksti.startsWith(QStringLiteral("Tämä toiminto muodostaa useita tehtäviä (3 kpl).")))
      << kysymys->Teksti.toStdString();
  const auto muu = Pyynnot("MUU+");
  ASSERT_EQ(muu.size(), 3u);
  // In this routine course and students are empty for each teacher; the requests differ by the
  // teacher's index alone.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(muu[i].toHex(' '),
              Odotettu(QStringLiteral("Kerho"), 0, VakriOlio(valitut.Items(i))->Idx(), QByteArray()).toHex(' '));
  EXPECT_TRUE(valmis->Kysytty);
  EXPECT_FALSE(VakriUpdateTimer()->SilentMode());
}

// Groups of one teacher: one task per group with the group's course and
// the group as its students; one group alone goes through the single
// routine.
TEST_F(LisaaMuutaTyotaTest, OneTaskPerGroupWithItsOwnCourseAndStudents) {
  std::vector<TRyhma*> ryhmat;
  TVakriBaseClass* ope = nullptr;
  // Finds the teacher with the most groups. A tie keeps the one found first, because the
  // comparison is strict.
  for (auto& [o, l] : RyhmatOpettajittain())
    if (l.size() > ryhmat.size()) {
      ope = o;
      ryhmat = l;
    }
  if (ryhmat.size() < 3) GTEST_SKIP() << "the demo school has no teacher with three groups";
  // Cuts the list to three, the number the caption, the question and the request count below are
  // based on.
  ryhmat.resize(3);
  TSafeTList valitut;
  for (TRyhma* r : ryhmat) valitut.Add(VakriItem(r));
  QString caption;
  Tayta(QStringLiteral("Ohjaus"), &caption);
  Vastaa(FScript, QStringLiteral("Muiden tehtävien lisäys"), 'Y');
  // Groups bring a second question after the confirmation, with the number of tasks. The teacher
  // routine has no such question in these tests.
  auto maara = Vastaa(FScript, QStringLiteral("Muiden tehtävien lisääminen"), 'Y');
  Vastaa(FScript, QStringLiteral("Tallennus suoritettu"), 'O');
  FServer.ClearRequests();
  LisaaMuutaTyota(FDlg, FKoulu, &valitut, nullptr);
  EXPECT_TRUE(caption.endsWith(QStringLiteral("(useita ryhmiä)"))) << caption.toStdString();
  EXPECT_TRUE(maara->Teksti.endsWith(QStringLiteral("Toiminto tekee uusia tehtäviä: 3 kpl"))) << maara->Teksti.toStdString();
  auto muu = Pyynnot("MUU+");
  ASSERT_EQ(muu.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    TRyhma* r = ryhmat[i];
    // A group may lack a course, and its request then has 0 in that place. The student field holds
    // the group's own index, not those of its students.
    EXPECT_EQ(muu[i].toHex(' '),
              Odotettu(QStringLiteral("Ohjaus"), r->Kurssi() ? r->Kurssi()->Idx() : 0, ope->Idx(), U32(r->Idx()))
                  .toHex(' '));
  }

  // One group: the dialog shows its course and teacher.
  TSafeTList yksi;
  // FDlg is still set from the first call, so the second run also shows that the routine copes
  // with a dialog already in the slot.
  yksi.Add(VakriItem(ryhmat[0]));
  Tayta(QStringLiteral("Yksi"), &caption);
  Vastaa(FScript, QStringLiteral("Muiden tehtävien lisäys"), 'Y');
  // A single task closes without the success message.
  FServer.ClearRequests();
  LisaaMuutaTyota(FDlg, FKoulu, &yksi, nullptr);
  EXPECT_TRUE(caption.endsWith(ryhmat[0]->Caption())) << caption.toStdString();
  muu = Pyynnot("MUU+");
  ASSERT_EQ(muu.size(), 1u);
  EXPECT_EQ(muu[0].toHex(' '), Odotettu(QStringLiteral("Yksi"), ryhmat[0]->Kurssi() ? ryhmat[0]->Kurssi()->Idx() : 0,
                                        ope->Idx(), U32(ryhmat[0]->Idx()))
                                   .toHex(' '));
  EXPECT_FALSE(VakriUpdateTimer()->SilentMode());
}

// One group's own students listed; choosing them one by one keeps Save
// disabled until a student is chosen; the chosen ones go as their indices
// and are counted in the confirmation.
TEST_F(LisaaMuutaTyotaTest, ChosenStudentsGoAsTheirIndices) {
  TRyhma* ryhma = nullptr;
  TVakriBaseClass* ope = nullptr;
  for (auto& [o, l] : RyhmatOpettajittain())
    for (TRyhma* r : l)
      if (!ryhma && r->OppCount(false) >= 3) {
        ryhma = r;
        ope = o;
      }
  ASSERT_NE(ryhma, nullptr);
  QByteArray oppilaat;
  // Captures by reference, which works because the function runs inside the routine called further
  // down, while ryhma and oppilaat are still in scope.
  FScript.ExpectModal(QStringLiteral("Muiden tehtävien lisääminen: "), [&](TCustomForm& F) {
    auto* d = dynamic_cast<TLisaaMuutaTyotaDlg*>(&F);
    EXPECT_NE(d, nullptr);
    if (!d || !d->OppTiedot()) return static_cast<int>(mrCancel);
    EXPECT_EQ(d->OppTiedot()->Oliot()->Count(), ryhma->OppCount(false));
    EXPECT_TRUE(d->OppilaatValitse->Enabled());
    d->NimiEdit()->SetText(QStringLiteral("Tukiopetus"));
    d->KestoEdit()->SetText(QStringLiteral("2"));
    d->OppilaatValitse->SetChecked(true);
    d->CheckMuutokset(nullptr);
    // Name and length are already filled in, so the missing students are the one thing that can
    // keep Save disabled.
    EXPECT_FALSE(d->Tallenna->Enabled()) << "no student chosen";
    EXPECT_TRUE(d->KaikkiBtn->Enabled());
    d->KaikkiBtn->Click();
    // Choosing everyone and then clearing is checked first, so the two students set next start
    // from an empty selection.
    EXPECT_EQ(d->OppTiedot()->ValitutOliot()->Count(), ryhma->OppCount(false));
    d->TyhjaaBtn->Click();
    EXPECT_EQ(d->OppTiedot()->ValitutOliot()->Count(), 0);
    TSafeTList kaksi;
    kaksi.Add(d->OppTiedot()->Oliot()->Items(0));
    kaksi.Add(d->OppTiedot()->Oliot()->Items(1));
    d->OppTiedot()->SetValitutOliot(&kaksi);
    d->CheckMuutokset(nullptr);
    EXPECT_TRUE(d->Tallenna->Enabled());
    // Taken before Save is clicked, while the dialog still has its selection; the request is
    // compared with these bytes.
    oppilaat = OlioListaIdxBuf(d->OppTiedot()->ValitutOliot());
    d->Tallenna->Click();
    return d->ModalResult();
  });
  auto kysymys = Vastaa(FScript, QStringLiteral("Muiden tehtävien lisäys"), 'Y');
  TSafeTList yksi;
  yksi.Add(VakriItem(ryhma));
  FServer.ClearRequests();
  LisaaMuutaTyota(FDlg, FKoulu, &yksi, nullptr);
  EXPECT_TRUE(kysymys->Teksti.contains(QStringLiteral("Opiskelijoita: 2"))) << kysymys->Teksti.toStdString();
  const auto muu = Pyynnot("MUU+");
  ASSERT_EQ(muu.size(), 1u);
  // Two students at four bytes each make 8, which also rules out that the group's single index was
  // sent instead.
  EXPECT_EQ(oppilaat.size(), 8);
  EXPECT_EQ(muu[0].toHex(' '), Odotettu(QStringLiteral("Tukiopetus"), ryhma->Kurssi() ? ryhma->Kurssi()->Idx() : 0,
                                        ope->Idx(), oppilaat)
                                   .toHex(' '));
  EXPECT_FALSE(VakriUpdateTimer()->SilentMode());
}

// A chain whose bars belong to two groups asks which group to use; the
// answer picks the group and its bar in the chain.
// A class's teacher is the one chosen in the dialog, not one found on its
// bars.
TEST_F(LisaaMuutaTyotaTest, AClassTakesTheTeacherChosenInTheDialog) {
  ASSERT_GT(FKoulu->Luokat()->Count(), 0);
  auto* lk = VakriOlioAs<TVakriBaseClass>(FKoulu->Luokat(), 0);
  auto* ope = VakriOlioAs<TVakriBaseClass>(FKoulu->Opettajat(), 0);
  FDlg = new TLisaaMuutaTyotaDlg(nullptr);
  FDlg->SetKoulu(FKoulu);
  FDlg->Show();
  QString syy;
  EXPECT_EQ(FDlg->HaeOpettaja(lk, syy), nullptr) << "none chosen yet";
  // The box holds the teacher's index in raw form. HaeOpettaja has to turn it back into the same
  // object, which the pointer comparison checks.
  FDlg->OpettajaBox()->ChangeData(IntToVarRaw(static_cast<int32_t>(ope->Idx())));
  EXPECT_EQ(FDlg->HaeOpettaja(lk, syy), ope);
  EXPECT_TRUE(syy.isEmpty());
}

TEST_F(LisaaMuutaTyotaTest, AChainOfTwoGroupsAsksWhichGroup) {
  TPalkki* a = nullptr;
  TPalkki* b = nullptr;
  // Looks for two bars outside any chain that belong to different real groups. The loop ends when
  // b is found; a is the first bar that fits, b the first after it with another group.
  for (int i = 0; i < FKoulu->Palkit()->Count() && !b; ++i) {
    auto* p = dynamic_cast<TPalkki*>(VakriOlio(FKoulu->Palkit()->Items(i)));
    // Bars already in a chain are passed over, because linking them below would break their own
    // chain.
    if (!p || !p->Ryhma() || p->Ryhma()->Tyyppi() != vakrityyppi::Ryhma || p->KetjuNext || p->KetjuPrev) continue;
    if (!a)
      a = p;
    else if (p->Ryhma() != a->Ryhma())
      b = p;
  }
  ASSERT_TRUE(a && b);
  // Both directions are linked by hand to make a chain of two. The bars belong to the school's
  // data, so the links are taken off again further down.
  a->KetjuNext = b;
  b->KetjuPrev = a;
  FDlg = new TLisaaMuutaTyotaDlg(nullptr);
  FDlg->SetKoulu(FKoulu);
  {
    TPalkkiKetju k;
    k.SetOrigPalkki(a);
    ASSERT_EQ(k.Count(), 2);
    // Shared, because the stored function writes the text and the test reads it after the dialog
    // has closed.
    auto kysymys = std::make_shared<QString>();
    FScript.ExpectModal(QStringLiteral("Haluatko lisätä opettajalle muuta työtä?"), [kysymys](TCustomForm& F) {
      auto& r = dynamic_cast<TOptionRequForm&>(F);
      *kysymys = r.Viesti->Text();
      // Options count from zero, so Box(1) is the second group, that of b. Picking the first would
      // not tell a real choice from a default.
      if (auto* toinen = dynamic_cast<TRadioButton*>(r.Box(1))) toinen->SetChecked(true);
      r.Yes->Click();
      return r.ModalResult();
    });
    TRyhma* ryh = nullptr;
    TVakriBaseClass* ope = nullptr;
    TVakriBaseClass* tulos = FDlg->GetRyhmaAndOpettaja(&k, ryh, ope);
    EXPECT_TRUE(kysymys->startsWith(QStringLiteral("Valitse ryhmä"))) << kysymys->toStdString();
    EXPECT_EQ(ryh, b->Ryhma());
    // The result has to follow the answer: a chain built from a must give b here, not its starting
    // bar.
    EXPECT_EQ(tulos, b) << "the chain's bar of the chosen group";
    // No: no group.
    FScript.ExpectModal(QStringLiteral("Haluatko lisätä opettajalle muuta työtä?"), [](TCustomForm& F) {
      auto& r = dynamic_cast<TOptionRequForm&>(F);
      r.No->Click();
      return r.ModalResult();
    });
    EXPECT_EQ(FDlg->ValitseKetjunRyhma(&k), nullptr);
  }
  a->KetjuNext = nullptr;
  b->KetjuPrev = nullptr;
  // One group: no question.
  TPalkkiKetju yksi;
  yksi.SetOrigPalkki(a);
  // With the links gone the chain has the single bar a. No answer is queued, so the group has to
  // come without a dialog.
  EXPECT_EQ(FDlg->ValitseKetjunRyhma(&yksi), a->Ryhma());
}

// Several groups, of one teacher or of different ones (each group with
// one): the user is asked whether to make the tasks, told their number; No
// makes none, Yes one per group with its teacher.
TEST_F(LisaaMuutaTyotaTest, SeveralGroupsAreConfirmedWhateverTheirTeachers) {
  const auto ryhmittain = RyhmatOpettajittain();
  std::vector<TRyhma*> erit, samat;
  std::vector<TVakriBaseClass*> eritOpet, samatOpet;
  // Collects two cases in one pass: the first group of two different teachers, and two groups of
  // one teacher. The same teacher may serve in both. In each case the teacher at i belongs to the
  // group at i.
  for (auto& [o, l] : ryhmittain) {
    if (erit.size() < 2) {
      erit.push_back(l.front());
      eritOpet.push_back(o);
    }
    if (samat.empty() && l.size() >= 2) {
      samat = {l[0], l[1]};
      samatOpet = {o, o};
    }
  }
  if (erit.size() < 2 || samat.empty()) GTEST_SKIP() << "the demo school lacks the groups";
  // The cases hold references to the vectors above, which therefore must not go away or be
  // refilled while the loop runs.
  const struct {
    const char* Nimi;
    std::vector<TRyhma*>& Ryhmat;
    std::vector<TVakriBaseClass*>& Opet;
  } tapaukset[] = {{"one teacher", samat, samatOpet}, {"different teachers", erit, eritOpet}};
  for (const auto& t : tapaukset) {
    TSafeTList valitut;
    for (TRyhma* r : t.Ryhmat) valitut.Add(VakriItem(r));
    for (char vastaus : {'N', 'Y'}) {
      SCOPED_TRACE(std::string(t.Nimi) + " " + vastaus);
      Tayta(QStringLiteral("Tukiopetus"));
      perustiedottest::Vastaa(FScript, QStringLiteral("Muiden tehtävien lisäys"), 'Y');
      auto kysymys = perustiedottest::Vastaa(FScript, QStringLiteral("Muiden tehtävien lisääminen"), vastaus);
      // The success message is queued for Yes alone. After No it would stay unanswered, and the
      // check that the script is done would fail.
      if (vastaus == 'Y') Vastaa(FScript, QStringLiteral("Tallennus suoritettu"), 'O');
      FServer.ClearRequests();
      LisaaMuutaTyota(FDlg, FKoulu, &valitut, nullptr);
      // Stops at the first case with an answer left over, as it would otherwise be taken for a
      // question of the next case.
      ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
      EXPECT_EQ(kysymys->Teksti, QStringLiteral("Muodostetaanko uudet tehtävät virheistä huolimatta?\r\n\r\n"
                                                "Toiminto tekee uusia tehtäviä: 2 kpl"));
      EXPECT_EQ(kysymys->Ikoni, 32514);
      const auto muu = Pyynnot("MUU+");
      if (vastaus == 'N') {
        // The dialog was saved and the first confirmation answered Yes, so an empty log shows that
        // the second question comes before anything is sent.
        EXPECT_TRUE(muu.empty());
        continue;
      }
      ASSERT_EQ(muu.size(), 2u);
      for (size_t i = 0; i < 2; ++i) {
        TRyhma* r = t.Ryhmat[i];
        EXPECT_EQ(muu[i].toHex(' '), Odotettu(QStringLiteral("Tukiopetus"), r->Kurssi() ? r->Kurssi()->Idx() : 0,
                                              t.Opet[i]->Idx(), U32(r->Idx()))
                                         .toHex(' '));
      }
    }
  }
  EXPECT_FALSE(VakriUpdateTimer()->SilentMode());
}

// A lesson-bar chain among the selected items stands for its group and its
// bar's teacher: in the group routine a task for the chain's group, in the
// teacher routine one for that teacher.
TEST_F(LisaaMuutaTyotaTest, AChainAmongTheSelectedItemsGivesItsGroupAndTeacher) {
  // The bar must have exactly one teacher, as that is the one expected in the requests. It must
  // also be outside any chain, so that the chain built from it has one bar.
  TPalkki* pala = nullptr;
  TVakriBaseClass* palanOpe = nullptr;
  for (int i = 0; i < FKoulu->Palkit()->Count() && !pala; ++i) {
    auto* p = dynamic_cast<TPalkki*>(VakriOlio(FKoulu->Palkit()->Items(i)));
    if (!p || !p->Ryhma() || p->Ryhma()->Tyyppi() != vakrityyppi::Ryhma || p->KetjuNext || p->KetjuPrev) continue;
    std::unique_ptr<TSafeTList> opet = p->PalkinMuutResurssit(true, vakrityyppi::Opettaja);
    if (opet && opet->Count() == 1) {
      pala = p;
      palanOpe = VakriOlio(opet->Items(0));
    }
  }
  ASSERT_NE(pala, nullptr);
  TRyhma* toinen = nullptr;
  TVakriBaseClass* toisenOpe = nullptr;
  // The second group differs from the bar's in both group and teacher; otherwise mixed-up requests
  // could look right.
  for (auto& [o, l] : RyhmatOpettajittain())
    if (!toinen && o != palanOpe && l.front() != pala->Ryhma()) {
      toinen = l.front();
      toisenOpe = o;
    }
  ASSERT_NE(toinen, nullptr);
  TPalkkiKetju ketju;
  ketju.SetOrigPalkki(pala);
  ASSERT_EQ(ketju.Count(), 1);
  TSafeTList valitut;
  // The list gets the address of a local chain beside ordinary items, so the chain has to outlive
  // both routine calls. The cast gives the list the base type it stores.
  valitut.Add(static_cast<TObject*>(&ketju));
  valitut.Add(VakriItem(toinen));

  Tayta(QStringLiteral("Kerho"));
  perustiedottest::Vastaa(FScript, QStringLiteral("Muiden tehtävien lisäys"), 'Y');
  perustiedottest::Vastaa(FScript, QStringLiteral("Muiden tehtävien lisääminen"), 'Y');
  Vastaa(FScript, QStringLiteral("Tallennus suoritettu"), 'O');
  FServer.ClearRequests();
  LisaaMuutaTyota(FDlg, FKoulu, &valitut, nullptr);
  ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  auto muu = Pyynnot("MUU+");
  ASSERT_EQ(muu.size(), 2u);
  TRyhma* r = pala->Ryhma();
  // The chain was added first, so its task is expected first, with the course of the bar's group
  // and the bar's own teacher.
  EXPECT_EQ(muu[0].toHex(' '),
            Odotettu(QStringLiteral("Kerho"), r->Kurssi() ? r->Kurssi()->Idx() : 0, palanOpe->Idx(), U32(r->Idx()))
                .toHex(' '));
  EXPECT_EQ(muu[1].toHex(' '), Odotettu(QStringLiteral("Kerho"), toinen->Kurssi() ? toinen->Kurssi()->Idx() : 0,
                                        toisenOpe->Idx(), U32(toinen->Idx()))
                                   .toHex(' '));

  TSafeTList opettajille;
  // The same chain now stands for its teacher: course and students are empty, and no question
  // about the number of tasks is queued.
  opettajille.Add(static_cast<TObject*>(&ketju));
  opettajille.Add(VakriItem(toisenOpe));
  Tayta(QStringLiteral("Valvonta"));
  perustiedottest::Vastaa(FScript, QStringLiteral("Muiden tehtävien lisäys"), 'Y');
  Vastaa(FScript, QStringLiteral("Tallennus suoritettu"), 'O');
  FServer.ClearRequests();
  LisaaMuutaTyotaOpettajille(FDlg, FKoulu, &opettajille);
  ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  muu = Pyynnot("MUU+");
  ASSERT_EQ(muu.size(), 2u);
  EXPECT_EQ(muu[0].toHex(' '), Odotettu(QStringLiteral("Valvonta"), 0, palanOpe->Idx(), QByteArray()).toHex(' '));
  EXPECT_EQ(muu[1].toHex(' '), Odotettu(QStringLiteral("Valvonta"), 0, toisenOpe->Idx(), QByteArray()).toHex(' '));
  EXPECT_FALSE(VakriUpdateTimer()->SilentMode());
}

// A refused request is counted: no success message, the number made is
// told; the silent mode is left also then.
TEST_F(LisaaMuutaTyotaTest, RefusedTasksAreCountedAndNoSuccessIsShown) {
  TSafeTList valitut;
  for (int i = 0; i < 3; ++i) valitut.Add(FKoulu->Opettajat()->Items(i));
  Tayta(QStringLiteral("Valvonta"));
  Vastaa(FScript, QStringLiteral("Muiden tehtävien lisäys"), 'Y');
  auto virhe = Vastaa(FScript, QStringLiteral("Muiden tehtävien lisääminen"), 'O');
  // One refusal is queued for three tasks. All three requests are still sent, so a refusal does
  // not stop the rest, and the message tells 3 - 1 = 2 tasks made.
  FServer.Perustiedot().Hylkaa("MUU+", "#ERROR Tieto on lukittu");
  FServer.ClearRequests();
  LisaaMuutaTyotaOpettajille(FDlg, FKoulu, &valitut);
  EXPECT_EQ(Pyynnot("MUU+").size(), 3u);
  EXPECT_TRUE(virhe->Kysytty);
  EXPECT_TRUE(virhe->Teksti.contains(QStringLiteral("Toiminto tekee uusia tehtäviä: 2 kpl"))) << virhe->Teksti.toStdString();
  EXPECT_TRUE(virhe->Teksti.contains(QStringLiteral("Tieto on lukittu")));
  EXPECT_FALSE(VakriUpdateTimer()->SilentMode());

  // All refused: nothing was made.
  TSafeTList kaksi;
  for (int i = 0; i < 2; ++i) kaksi.Add(FKoulu->Opettajat()->Items(i));
  Tayta(QStringLiteral("Valvonta 2"));
  Vastaa(FScript, QStringLiteral("Muiden tehtävien lisäys"), 'Y');
  virhe = Vastaa(FScript, QStringLiteral("Muiden tehtävien lisääminen"), 'O');
  // One refusal is used up per request, so two are needed to have both tasks refused and the
  // number made drop to zero.
  FServer.Perustiedot().Hylkaa("MUU+");
  FServer.Perustiedot().Hylkaa("MUU+");
  LisaaMuutaTyotaOpettajille(FDlg, FKoulu, &kaksi);
  EXPECT_TRUE(virhe->Teksti.startsWith(QStringLiteral("Toiminto ei muodostanut yhtään uutta tehtävää.")));
  EXPECT_FALSE(VakriUpdateTimer()->SilentMode());

  // A single task has no success message, but its refusal is told.
  TSafeTList yksi;
  yksi.Add(FKoulu->Opettajat()->Items(0));
  Tayta(QStringLiteral("Valvonta 3"));
  Vastaa(FScript, QStringLiteral("Muiden tehtävien lisäys"), 'Y');
  virhe = Vastaa(FScript, QStringLiteral("Muiden tehtävien lisääminen"), 'O');
  FServer.Perustiedot().Hylkaa("MUU+");
  LisaaMuutaTyotaOpettajille(FDlg, FKoulu, &yksi);
  EXPECT_TRUE(virhe->Kysytty);
  EXPECT_TRUE(virhe->Teksti.startsWith(QStringLiteral("Toiminto ei muodostanut yhtään uutta tehtävää.")));
}

// The work-time mode has no empty value: cleared with Delete, it comes
// back when the user leaves the field.
TEST_F(LisaaMuutaTyotaTest, TheModeCannotBeLeftEmpty) {
  // The mode is switched on before the dialog gets the school, so that the box is there with its
  // default value.
  FKoulu->SetTAMoodiSeurantaKaytossa(true);
  FDlg = new TLisaaMuutaTyotaDlg(nullptr);
  FDlg->SetKoulu(FKoulu);
  FDlg->SetRyhmanOpettaja(VakriOlio(FKoulu->Opettajat()->Items(0)));
  FDlg->Show();
  Application->ProcessMessages();
  TNumComboBox* c = FDlg->TAMoodiBox()->Combo(0);
  ASSERT_NE(c, nullptr);
  const int32_t oletus = FKoulu->TAMoodiMuuTyo();
  ASSERT_EQ(VarRawToInt(FDlg->TAMoodiBox()->GetData()), oletus);
  // The key goes to the combo's widget as real input, so the field must have the focus and the
  // pending messages must be handled first.
  c->SetFocus();
  Application->ProcessMessages();
  realinput::Key(c->Widget(), Qt::Key_Delete);
  // Both an empty value and 0 count as cleared. The check is fatal, since without a cleared field
  // the return of the default would prove nothing.
  ASSERT_TRUE(FDlg->TAMoodiBox()->GetData().isEmpty() || VarRawToInt(FDlg->TAMoodiBox()->GetData()) == 0)
      << "Delete clears the field";
  // Tab takes the focus out of the field, and that is the moment when the default has to come
  // back.
  realinput::Key(c->Widget(), Qt::Key_Tab);
  Application->ProcessMessages();
  EXPECT_EQ(VarRawToInt(FDlg->TAMoodiBox()->GetData()), oletus);
  FDlg->Hide();
}

// A length that rounds to no minutes writes as the empty text (no hours,
// no minutes), so the confirmation has no length line.
TEST_F(LisaaMuutaTyotaTest, TheConfirmationLeavesOutALengthOfNoMinutes) {
  TSafeTList yksi;
  yksi.Add(FKoulu->Opettajat()->Items(0));
  FScript.ExpectModal(QStringLiteral("Muiden tehtävien lisääminen: "), [](TCustomForm& F) {
    auto* d = dynamic_cast<TLisaaMuutaTyotaDlg*>(&F);
    if (!d) return static_cast<int>(mrCancel);
    d->NimiEdit()->SetText(QStringLiteral("Nolla"));
    // A quarter of a minute: rounds to no minutes.
    d->KestoEdit()->SetText(QStringLiteral("0,004"));
    d->CheckMuutokset(nullptr);
    d->Tallenna->Click();
    return d->ModalResult();
  });
  auto kysymys = Vastaa(FScript, QStringLiteral("Muiden tehtävien lisäys"), 'Y');
  FServer.ClearRequests();
  LisaaMuutaTyotaOpettajille(FDlg, FKoulu, &yksi);
  ASSERT_TRUE(kysymys->Kysytty);
  EXPECT_TRUE(MinutesToText(0, QString(), true).isEmpty());
  EXPECT_FALSE(kysymys->Teksti.contains(QStringLiteral("Kesto:"))) << kysymys->Teksti.toStdString();
  // Shows that the confirmation does have its lines, so the absent length line is not due to an
  // empty text.
  EXPECT_TRUE(kysymys->Teksti.contains(QStringLiteral("Nimi: Nolla")));
  ASSERT_EQ(std::lround(MurtoToFloat(FDlg->Kesto()) * 60), 0) << "the length rounds to no minutes";
}

// The dialog at 96 dpi: the teacher field 177 wide beside the mode field,
// 270 without it. Kept as a PNG.
TEST_F(LisaaMuutaTyotaTest, TheDialogLaysOutItsFields) {
  const QString dir = qEnvironmentVariableIsSet("SELKAR_RENDER_DIR") ? qEnvironmentVariable("SELKAR_RENDER_DIR")
                                                                       : testsupport::TempDir();
  QDir().mkpath(dir);
  FDlg = new TLisaaMuutaTyotaDlg(nullptr);
  // One dialog serves both passes, so SetKoulu is called again after the mode is switched, to lay
  // the fields out anew.
  for (bool moodi : {true, false}) {
    SCOPED_TRACE(moodi);
    FKoulu->SetTAMoodiSeurantaKaytossa(moodi);
    FDlg->SetKoulu(FKoulu);
    FDlg->SetRyhmanOpettaja(VakriOlio(FKoulu->Opettajat()->Items(0)));
    FDlg->Show();
    EXPECT_EQ(FDlg->OpettajaBox()->Width(), moodi ? 177 : 270);
    EXPECT_EQ(FDlg->TAMoodiBox()->Visible(), moodi);
    EXPECT_EQ(FDlg->BorderIcons(), TBorderIcons{biSystemMenu});
    EXPECT_EQ(FDlg->Lasnaolot->Style(), csDropDownList);
    // The length field has to end 8 pixels before the group's right edge in both layouts.
    EXPECT_EQ(FDlg->KestoEdit()->Left() + FDlg->KestoEdit()->Width(), FDlg->EditGroup()->Width() - 8);
    TBitmap b;
    FDlg->PaintTo(b);
    const QImage kuva = b.ToImage();
    ASSERT_FALSE(kuva.isNull());
    kuva.save(dir + QStringLiteral("/lisaa_muuta_tyota_") + (moodi ? QStringLiteral("moodi") : QStringLiteral("ei")) +
              QStringLiteral(".png"));
    FDlg->Hide();
  }
  // Several teachers: the teacher box is disabled, its caption drawn as
  // the name field's is.
  TSafeTList opet;
  for (int i = 0; i < 2; ++i) opet.Add(FKoulu->Opettajat()->Items(i));
  FDlg->SetKoulu(FKoulu);
  FDlg->SetMuuTyoOpettajat(&opet);
  FDlg->Show();
  EXPECT_FALSE(FDlg->OpettajaBox()->EnabledStatus());
  TBitmap b;
  FDlg->PaintTo(b);
  const QImage kuva = b.ToImage();
  kuva.save(dir + QStringLiteral("/lisaa_muuta_tyota_useita.png"));
  // The darkest pixel of each caption strip: the name's and the teacher's.
  auto tummin = [&](TControl* C) {
    QPoint o = C->Widget()->mapTo(FDlg->Widget(), QPoint(0, 0));
    int m = 255;
    for (int y = o.y(); y < o.y() + 14; ++y)
      for (int x = o.x(); x < o.x() + std::min(C->Width(), 60); ++x) m = std::min(m, qGray(kuva.pixel(x, y)));
    return m;
  };
  // The margin of 40 allows for differences in how letters are smoothed. With a name caption at 0,
  // a teacher caption at 30 passes, while one drawn in mid grey, about 128, fails.
  EXPECT_LE(tummin(FDlg->OpettajaBox()), tummin(FDlg->NimiEdit()) + 40);
  FDlg->Hide();
}

// At 120 and 144 dpi the fields still end at the edit group's right edge
// less its margin, not past it.
TEST_F(LisaaMuutaTyotaTest, TheFieldsStayInsideTheGroupAtLargerDpi) {
  for (int dpi : {120, 144}) {
    SCOPED_TRACE(dpi);
    // Set before the dialog is created, so that it is built at this resolution. The dialog is
    // deleted by hand within the same pass, before the scope object goes away.
    TScreenPixelsScope pikselit(dpi);
    auto* d = new TLisaaMuutaTyotaDlg(nullptr);
    FKoulu->SetTAMoodiSeurantaKaytossa(true);
    d->SetKoulu(FKoulu);
    d->SetRyhmanOpettaja(VakriOlio(FKoulu->Opettajat()->Items(0)));
    d->Show();
    TWinControl* g = d->EditGroup();
    // The margin grows with the resolution: 8 pixels at 96 dpi are 10 at 120 and 12 at 144.
    const int oikea = g->Width() - ScaleByDpi(8);
    for (TControl* c : std::initializer_list<TControl*>{d->NimiEdit(), d->KestoEdit(), d->OpettajaBox(), d->TAMoodiBox(),
                                                         d->ProjektiBox(), d->SijoitusTyyppiBox()}) {
      EXPECT_GE(c->Left(), 0);
      // One pixel over is accepted, because left edge and width are rounded separately when
      // scaled.
      EXPECT_LE(c->Left() + c->Width(), oikea + 1);
    }
    // These two must also reach the edge, give or take two pixels; the loop above would accept a
    // field that is far too narrow.
    EXPECT_NEAR(d->NimiEdit()->Left() + d->NimiEdit()->Width(), oikea, 2);
    EXPECT_NEAR(d->KestoEdit()->Left() + d->KestoEdit()->Width(), oikea, 2);
    if (dpi == 144) {
      TBitmap b;
      d->PaintTo(b);
      b.ToImage().save(testsupport::RenderPath(QStringLiteral("lisaa_muuta_tyota_144.png")));
    }
    d->Hide();
    delete d;
  }
}

}  // namespace lisaamuutatyotatest
