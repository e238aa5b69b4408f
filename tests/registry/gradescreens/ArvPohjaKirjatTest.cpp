// Moving the register window's selected students into a grade book of the
// right-clicked course and out of one: the books listed from the server,
// the choice, and the "TOPA" the registry server receives.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/QuorTree.h"
#include "controls/askoptionsfrm.h"
#include "platform/ComCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/arvbase.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/ArvPohjaTestSupport.h"
#include "registry/gradescreens/arvpohja.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/CliCache.h"
#include "session/JuppariForm.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryPk.h"
#include "support/TestSupport.h"

using namespace arvpohjatest;

namespace {

const QString kSiirra = QStringLiteral("Siirrä arviointikirjaan");
const QString kPoista = QStringLiteral("Poista arviointikirjoista");
const QString kSiirtoLista = QStringLiteral("Siirrä valinta arviointikirjaan");
const QString kPoistoLista = QStringLiteral("Poista valinta arviointikirjasta");
const QString kSiirtoOdotus = QStringLiteral("Opiskelijan siirto arviointikirjaan");

class ArvPohjaKirjatTest : public ArvPohjaFixture {
 protected:
  void AsennaPalvelimelle() override {
    ArvPohjaFixture::AsennaPalvelimelle();
    InstallFakeRegistryToimeenpano(FServer);
  }
  void TearDown() override {
    Topa().Vapauta();
    ArvPohjaFixture::TearDown();
  }
  TFakeToimeenpano& Topa() { return FServer.State<TFakeToimeenpano>(); }
  std::vector<TFakeToimeenpano::TPyynto> Pyynnot() {
    std::lock_guard<std::mutex> hold(Topa().Mutex);
    return Topa().Pyynnot;
  }
  static std::vector<int> Oikeudet() {
    std::vector<int> o = Kaikki();
    o.insert(o.end(), {118, 119});
    return o;
  }
  // Student 1's stored record of course 3 with grade book B.
  void TallennettuKirja(int32_t B) {
    TSuoritus s{TSuoritusLahteet{}};
    s.SetArvPala(Store().Field(QStringLiteral("OppSuor"), 1, 3));
    for (int32_t i = 1; i <= std::max(1, s.GetSuoritusLkm()); ++i) {
      s.SetIndex(i);
      s.SetArvKirja(B);
    }
    Store().PutField(QStringLiteral("OppSuor"), 1, 3, s.ArvPala());
  }
  // The grade book of record 1 of course 3 as the panel holds it.
  static int32_t Kirja(TArvPohja* P) {
    TSuoritus s{TSuoritusLahteet{}};
    s.SetArvPala(P->Opsi()->SuoritusKortti()->Get(3));
    s.SetIndex(1);
    return s.GetArvKirja();
  }
  // Book 2 moved to another course: course 3 keeps book 1 alone.
  void VainKirja1() { Store().PutField(QStringLiteral("PkHenk"), 2, 1000, IntToVarRaw(4)); }
  // The course menu of course K on the choices tab, entry Otsikko clicked.
  static void Valikosta(TArvPohja* P, int32_t K, const QString& Otsikko) {
    P->PageCtrl()->SetActivePage(P->Sivu(0));
    TQuorNode* n = P->Puu()->Items()->DataNode(K);
    ASSERT_NE(n, nullptr) << K;
    P->PuuNodeClick(P->Puu(), n, mbRight);
    TMenuItem* m = Item(P->KurssiMenu()->Items(), Otsikko);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->Visible());
    m->Click();
  }
  // The book list's next showing: its lines and disabled lines kept, line
  // Valinta chosen (-1 cancels).
  void Lista(const QString& Otsikko, int Valinta) {
    Script.ExpectModal(Otsikko, [this, Valinta](TCustomForm& F) {
      auto& d = dynamic_cast<TAskOptionFrm&>(F);
      FRivit.clear();
      FEstetyt.clear();
      FListaOtsikko = d.ListCaption();
      for (int i = 0; i < d.OptionGrp->Items()->Count(); ++i) {
        FRivit << d.OptionGrp->Items()->Strings(i);
        if (!d.OptionGrp->Buttons(i)->Enabled()) FEstetyt.push_back(i);
      }
      if (Valinta < 0) {
        d.CancelBtn->Click();
      } else {
        d.OptionGrp->SetItemIndex(Valinta);
        d.OkBtn->Click();
      }
      return d.ModalResult();
    });
  }
  // A message box of that caption answered by a click on its OK or Yes
  // button (on No when not Kylla); its text kept.
  void Viesti(const QString& Otsikko, bool Kylla = true) {
    Script.ExpectModal(Otsikko, [this, Kylla](TCustomForm& F) {
      auto& o = dynamic_cast<TOptionRequForm&>(F);
      FViesti = o.Viesti->Text();
      (Kylla ? (o.Yes->Visible() ? o.Yes : o.Ok) : o.No)->Click();
      return o.ModalResult();
    });
  }
  QStringList FRivit;
  std::vector<int> FEstetyt;
  QString FListaOtsikko;
  QString FViesti;
};

// The examples of the move: which dialogs come and which book is sent.
TEST_F(ArvPohjaKirjatTest, TheMoveAsksOnlyWhenItMustAndSendsTheBook) {
  struct Case {
    const char* nimi;
    int32_t tallennettu;  // the record's grade book
    bool vainYksi;        // course 3 has book 1 alone
    bool puuttuu;         // "Puuttuva arviointikirja" comes first
    int valinta;          // the line chosen; -2 no list
    QStringList rivit;
    int32_t lahetetty;    // 0 nothing sent
    int32_t kirjaksi;     // the record's grade book afterwards
  } const cases[] = {
      {"the stored book alone", 1, true, false, -2, {}, 1, 1},
      {"the stored book alone, negated", -1, true, false, -2, {}, 1, -1},
      {"one book, none stored", 0, true, false, 0, {"valittu  7A (4 opp)"}, 1, -1},
      {"two books, the stored one first",
       2,
       false,
       false,
       0,
       {"Valinnan mukainen arviointikirja (8B)", "valittu  7A (4 opp)", "8B (30 opp)"},
       2,
       2},
      {"a stored book that is gone", 99, false, true, 0, {"valittu  7A (4 opp)", "8B (30 opp)"}, 1, -1},
      {"a stored book that is gone, the second chosen",
       99,
       false,
       true,
       1,
       {"valittu  7A (4 opp)", "8B (30 opp)"},
       2,
       -2},
      {"cancelled", 0, false, false, -1, {"valittu  7A (4 opp)", "8B (30 opp)"}, 0, 0},
  };
  // The server's moves change the books: each case starts from them as set.
  std::map<int32_t, QByteArray> kirja2;
  ASSERT_TRUE(Store().CardFields(QStringLiteral("PkSuor"), 2, kirja2));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    Store().Put(QStringLiteral("PkSuor"), 2, kirja2);
    if (c.vainYksi) VainKirja1();
    TallennettuKirja(c.tallennettu);
    TArvPohja* p = Avaa(Oikeudet());
    {
      std::lock_guard<std::mutex> hold(Topa().Mutex);
      Topa().Pyynnot.clear();
    }
    if (c.puuttuu) Viesti(QStringLiteral("Puuttuva arviointikirja"));
    if (c.valinta != -2) Lista(kSiirtoLista, c.valinta);
    Valikosta(p, 3, kSiirra);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    if (c.valinta != -2) {
      EXPECT_EQ(FRivit, c.rivit);
      EXPECT_TRUE(FEstetyt.empty());
      EXPECT_EQ(FListaOtsikko,
              QStringLiteral("Kurssin %1 ryhmät").arg(p->Opsi()->KurssiCache()->KurssiNimi(3, nullptr, p->Opsi(), false)));
    }
    const auto pyynnot = Pyynnot();
    const int32_t odotettu = c.lahetetty;
    if (odotettu == 0) {
      EXPECT_TRUE(pyynnot.empty());
    } else {
      ASSERT_EQ(pyynnot.size(), 1u);
      EXPECT_EQ(pyynnot[0].Moodi, 8);
      EXPECT_EQ(pyynnot[0].Optiot, odotettu);
      EXPECT_EQ(pyynnot[0].OptioStr, fakeserver::Int32Le(odotettu));
      EXPECT_EQ(pyynnot[0].Kortit, QList<int32_t>({1}));
    }
    EXPECT_EQ(Kirja(p), c.kirjaksi) << "the record's grade book after the move";
    EXPECT_FALSE(p->IsChanged()) << "the moved book is no change of the panel";
    Store().PutField(QStringLiteral("PkHenk"), 2, 1000, IntToVarRaw(3));
  }
}

// A full book is listed as full and cannot be chosen; a book with a limit
// shows its count against it; several students selected: no "valittu",
// and all of them are moved.
TEST_F(ArvPohjaKirjatTest, FullBooksAreDisabledAndAllSelectedStudentsMove) {
  Store().PutField(QStringLiteral("PkHenk"), 1, 111, IntToVarRaw(4));
  Store().PutField(QStringLiteral("PkHenk"), 2, 111, IntToVarRaw(31));
  Store().PutField(QStringLiteral("PkHenk"), 2, 3, EncodePvmRaw(1, 8, 2026));
  Store().PutField(QStringLiteral("PkHenk"), 2, 4, EncodePvmRaw(31, 5, 2027));
  TArvPohja* p = Avaa(Oikeudet());
  Napsauta({0, 1});
  Lista(kSiirtoLista, 1);
  Valikosta(p, 3, kSiirra);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(FRivit, QStringList({"7A (4 - kurssi täynnä)", "01.08.2026 - 31.05.2027 8B (30/31)"}));
  EXPECT_EQ(FEstetyt, std::vector<int>{0});
  const auto pyynnot = Pyynnot();
  ASSERT_EQ(pyynnot.size(), 1u);
  EXPECT_EQ(pyynnot[0].Optiot, 2);
  EXPECT_EQ(pyynnot[0].Kortit, QList<int32_t>({1, 2}));
}

// A book of kind 7 asks first; No sends nothing.
TEST_F(ArvPohjaKirjatTest, ABookOfKindSevenAsksFirst) {
  VainKirja1();
  TallennettuKirja(1);
  Store().PutField(QStringLiteral("PkHenk"), 1, 30, IntToVarRaw(7));
  for (const bool jatka : {false, true}) {
    SCOPED_TRACE(jatka);
    TArvPohja* p = Avaa(Oikeudet());
    Viesti(QStringLiteral("Siirrä arviointikirjaan"), jatka);
    Valikosta(p, 3, kSiirra);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_TRUE(FViesti.contains(QStringLiteral("ei päivitä Vakrin ryhmiä"))) << FViesti.toStdString();
    EXPECT_EQ(Pyynnot().size(), jatka ? 1u : 0u);
  }
}

// While the server works the wait form shows; whatever the server answers,
// the student's record shown afterwards is the one the server keeps (read
// again after the move) with the book moved into recorded negated, and
// nothing is pending.
TEST_F(ArvPohjaKirjatTest, AfterTheMoveTheRecordIsReadAgainFromTheServer) {
  VainKirja1();
  TallennettuKirja(0);
  const QByteArray tallessa = Store().Field(QStringLiteral("OppSuor"), 1, 3);
  TArvPohja* p = Avaa(Oikeudet());
  Lista(kSiirtoLista, 0);
  {
    std::lock_guard<std::mutex> hold(Topa().Mutex);
    Topa().Virheet = QStringLiteral("Opiskelija 1: ryhmä on lukittu");
  }
  Topa().Pida();
  bool odotettiin = false;
  Script.ExpectModal(kSiirtoOdotus, [this, &odotettiin](TCustomForm& F) {
    odotettiin = true;
    auto& f = dynamic_cast<TVuzirForm&>(F);
    EXPECT_FALSE(f.FormCloseAllowed()) << "the request is still on the server";
    Topa().Vapauta();
    EXPECT_TRUE(testsupport::PumpUntil([&f] { return f.FormCloseAllowed(); }));
    return static_cast<int>(mrOk);
  });
  Script.ExpectMessage(QStringLiteral("ryhmä on lukittu"), mrOk);
  FServer.ClearRequests();
  Valikosta(p, 3, kSiirra);
  EXPECT_TRUE(odotettiin);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  // The read of the study-record card after the request.
  const auto pyynnot = FServer.Requests();
  size_t topa = pyynnot.size(), luku = pyynnot.size();
  for (size_t i = 0; i < pyynnot.size(); ++i) {
    if (pyynnot[i].Command == "TOPA") topa = i;
    if (topa < i && pyynnot[i].Command == "CARD" && pyynnot[i].Payload.contains("OppSuor")) luku = i;
  }
  EXPECT_LT(topa, pyynnot.size());
  EXPECT_LT(luku, pyynnot.size()) << "no read of the study record followed the move";
  // Read again, with the book it was moved into recorded negated; the
  // server's card is not written.
  EXPECT_EQ(Kirja(p), -1);
  EXPECT_EQ(Store().Field(QStringLiteral("OppSuor"), 1, 3), tallessa);
  EXPECT_FALSE(p->IsChanged());
  EXPECT_FALSE(p->henkedit()->EstaVapautus());
}

// The program ends while the move's wait form shows: whatever the server
// did, the panel does not read the record again, records no book in it
// and shows no messages.
TEST_F(ArvPohjaKirjatTest, AMoveCutShortByTheProgramsEndRecordsNothing) {
  VainKirja1();
  TallennettuKirja(0);
  TArvPohja* p = Avaa(Oikeudet());
  Lista(kSiirtoLista, 0);
  Topa().Pida();
  // The flag cannot be cleared: the windows closed and a fresh
  // application object afterwards.
  struct TUusiSovellus {
    std::function<void()> Sulje;
    ~TUusiSovellus() {
      if (!Application->Terminated()) return;
      Sulje();
      Application.Reset();
    }
  } uusiSovellus{[this] { Sulje(); }};
  Script.ExpectModal(kSiirtoOdotus, [this](TCustomForm& F) {
    auto& f = dynamic_cast<TVuzirForm&>(F);
    // The server's answer arrives only after the program was told to end.
    Application->Terminate();
    Topa().Vapauta();
    EXPECT_TRUE(testsupport::PumpUntil([&f] { return f.FormCloseAllowed(); }));
    return static_cast<int>(mrOk);
  });
  FServer.ClearRequests();
  Valikosta(p, 3, kSiirra);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  // The work thread goes with its wait form.
  EXPECT_TRUE(testsupport::PumpUntil([] {
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (dynamic_cast<TVuzirForm*>(Screen->Forms(i))) return false;
    return true;
  }));
  EXPECT_EQ(Pyynnot().size(), 1u);
  // Nothing after the move's request: no read of the record, no LASP.
  QStringList jalkeen;
  bool topa = false;
  for (const TFakeRequest& q : FServer.Requests()) {
    if (topa) jalkeen << QString::fromLatin1(q.Command);
    topa = topa || q.Command == "TOPA";
  }
  EXPECT_TRUE(topa);
  EXPECT_TRUE(jalkeen.isEmpty()) << jalkeen.join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(Kirja(p), 0);
}

// While the move waits for the server the tree still paints: nothing it
// shows needs the session the work thread holds.
TEST_F(ArvPohjaKirjatTest, TheTreePaintsWhileTheMoveRuns) {
  VainKirja1();
  TallennettuKirja(1);
  TArvPohja* p = Avaa(Oikeudet());
  Application->ProcessMessages();
  p->Widget()->grab();
  Topa().Pida();
  bool odotti = true;
  Script.ExpectModal(kSiirtoOdotus, [this, p, &odotti](TCustomForm& F) {
    // Released at once after the paint, or after three seconds when the
    // paint itself waits for the server.
    std::mutex m;
    std::condition_variable cv;
    bool maalattu = false;
    std::thread vapauttaja([&] {
      std::unique_lock<std::mutex> lukko(m);
      odotti = !cv.wait_for(lukko, std::chrono::seconds(3), [&] { return maalattu; });
      Topa().Vapauta();
    });
    p->Puu()->Invalidate();
    p->Widget()->grab();
    {
      std::lock_guard<std::mutex> lukko(m);
      maalattu = true;
    }
    cv.notify_one();
    vapauttaja.join();
    auto& f = dynamic_cast<TVuzirForm&>(F);
    EXPECT_TRUE(testsupport::PumpUntil([&f] { return f.FormCloseAllowed(); }));
    return static_cast<int>(mrOk);
  });
  Valikosta(p, 3, kSiirra);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_FALSE(odotti) << "the paint waited for the move's request";
  EXPECT_EQ(Pyynnot().size(), 1u);
}

// A request that fails ends its thread: the error reaches the caller, and
// the next move goes through.
TEST_F(ArvPohjaKirjatTest, AFailedRequestEndsAndTheNextOneRuns) {
  VainKirja1();
  TallennettuKirja(1);
  TArvPohja* p = Avaa(Oikeudet());
  {
    std::lock_guard<std::mutex> hold(Topa().Mutex);
    Topa().KelvotonSeuraava = true;
  }
  EXPECT_ANY_THROW(Valikosta(p, 3, kSiirra));
  EXPECT_EQ(Pyynnot().size(), 1u);
  EXPECT_FALSE(p->henkedit()->EstaVapautus());
  Valikosta(p, 3, kSiirra);
  EXPECT_EQ(Pyynnot().size(), 2u);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
}

// The removal lists only the books the shown student is in; a student in
// none of them is told so and nothing is sent.
TEST_F(ArvPohjaKirjatTest, TheRemovalOffersTheStudentsOwnBooks) {
  TArvPohja* p = Avaa(Oikeudet());
  Lista(kPoistoLista, 0);
  Valikosta(p, 3, kPoista);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(FRivit, QStringList({"7A"}));
  auto pyynnot = Pyynnot();
  ASSERT_EQ(pyynnot.size(), 1u);
  EXPECT_EQ(pyynnot[0].Moodi, 9);
  EXPECT_EQ(pyynnot[0].Optiot, 1);
  EXPECT_EQ(pyynnot[0].OptioStr, fakeserver::Int32Le(1));

  Store().Put(QStringLiteral("PkSuor"), 1, {{2, PkPala(0)}});
  p = Avaa(Oikeudet());
  Viesti(QStringLiteral("Ei ryhmiä"));
  Valikosta(p, 3, kPoista);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(FViesti.startsWith(QStringLiteral("Opiskelijaa ei löydy yhdestäkään kurssin "))) << FViesti.toStdString();
  EXPECT_EQ(Pyynnot().size(), 1u);
}

// A course without grade books says so for both actions.
TEST_F(ArvPohjaKirjatTest, ACourseWithoutBooksSaysSo) {
  for (const QString& t : {kSiirra, kPoista}) {
    SCOPED_TRACE(t.toStdString());
    TArvPohja* p = Avaa(Oikeudet());
    Viesti(QStringLiteral("Ei ryhmiä"));
    Valikosta(p, 2, t);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_TRUE(FViesti.contains(QStringLiteral("ei ole muodostettu arviointikirjoja"))) << FViesti.toStdString();
  }
  EXPECT_TRUE(Pyynnot().empty());
}

// The course's books are read in one request per register, not one per
// book: all of them are queued before the first read.
TEST_F(ArvPohjaKirjatTest, TheBooksOfACourseAreReadInBatches) {
  TArvPohja* p = Avaa(Oikeudet());
  Lista(kPoistoLista, -1);
  FServer.ClearRequests();
  Valikosta(p, 3, kPoista);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  int henk = 0, suor = 0;
  for (const auto& r : FServer.Requests()) {
    if (r.Command != "CARD") continue;
    if (r.Payload.contains("PkHenk")) ++henk;
    if (r.Payload.contains("PkSuor")) ++suor;
  }
  EXPECT_EQ(henk, 1) << "the two books of course 3";
  EXPECT_EQ(suor, 1);
  EXPECT_TRUE(Pyynnot().empty()) << "cancelled: nothing sent";
}

}  // namespace
