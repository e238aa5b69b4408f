// The period manager and its creations on the demo school: the bytes of
// weekly, copied and single periods at the fake server, refusals reported,
// several periods saved as one change record, the system fields, tab
// changes, the base-data page, and a render.
#include "vakri/periodforms/VakriJaksoEdit.h"
#include "vakri/mainwin/VakriIkkunaTehdas.h"

#include <gtest/gtest.h>

#include "support/RealInput.h"

#include <algorithm>

#include <QImage>
#include <QtEndian>

#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsEdit.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/DateTime.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Imaging.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/kouluntiedot.h"
#include "record/multi.h"
#include "session/SaveTestSupport.h"
#include "session/SkCliTalk.h"
#include "support/FakeCardStore.h"
#include "support/FakeRegistryServer.h"
#include "support/TestSupport.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPohja.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/periodforms/VakriJaksoValintaForm.h"
#include "vakri/periods/VakriArkipaivat.h"
#include "vakri/periods/VakriJaksoValintaCtrl.h"
#include "vakri/periods/VakriViikot.h"
#include "vakri/periods/VakriKalenteri.h"
#include "vakri/periods/VakriKalenteriFrame.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace jaksoedittest {

// Writes the number low byte first whatever the byte order of the machine, as the indexes and
// lengths in the payloads are laid out.
QByteArray Le32(uint32_t V) {
  QByteArray b(4, '\0');
  qToLittleEndian<uint32_t>(V, b.data());
  return b;
}
// The length counts bytes, not characters, and has 16 bits, so S may hold at most 65535 bytes.
QByteArray T16(const QByteArray& S) {
  QByteArray b(2, '\0');
  qToLittleEndian<uint16_t>(static_cast<uint16_t>(S.size()), b.data());
  return b + S;
}
// The cast keeps the whole day number, so days can be added to a date as plain integers.
int32_t Pvm(int Y, int M, int D) { return static_cast<int32_t>(EncodeDate(Y, M, D)); }

// One JAKC payload: system, period, name, days, length, description.
struct Jakc {
  // JJarj is the index of the system the period belongs to. Jakso is 0 when the request makes a
  // new period.
  uint32_t JJarj = 0, Jakso = 0;
  QByteArray Nimi;
  TPvmArray Paivat;
  TMurtoLuku Pituus = 0;
};
// A payload shorter than its fields fails the test instead of being read past.
Jakc Lue(const QByteArray& P) {
  Jakc j;
  int o = 0;
  const auto pala = [&](int n) {
    if (n < 0 || o + n > P.size()) {
      ADD_FAILURE() << "JAKC payload of " << P.size() << " bytes ends before byte " << o + n;
      // Moving to the end makes later reads of one byte or more fail as well, instead of picking
      // up again in the middle of a field. The zero bytes returned keep the number decoders from
      // reading outside their buffer.
      o = static_cast<int>(P.size());
      return QByteArray(std::max(n, 0), '\0');
    }
    const QByteArray b = P.mid(o, n);
    o += n;
    return b;
  };
  const auto u16 = [&] { return static_cast<int>(qFromLittleEndian<uint16_t>(pala(2).constData())); };
  // The order of these reads is the layout of the payload, because each one moves o forward.
  j.JJarj = qFromLittleEndian<uint32_t>(pala(4).constData());
  j.Jakso = qFromLittleEndian<uint32_t>(pala(4).constData());
  // The argument is evaluated before the call, so the two length bytes are consumed first and then
  // exactly that many bytes of name.
  j.Nimi = pala(u16());
  j.Paivat = RawToPvmArray(pala(u16()));
  j.Pituus = RawToMurto(pala(4));
  return j;
}

// Sets up the period form on the demo school, with a fake server that answers its requests and a
// script that answers its dialogs. A test queues the dialog it expects with Viesti or Vastaa, acts
// on the form, and then reads what reached the server through Pyynnot or RequestsFor. The server's
// handlers can be replaced within a test to have a request refused.
class JaksoEditTest : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function; without this check the
    // code below would go on with a fixture that is only partly built.
    if (HasFatalFailure()) return;
    SetInteractionService(&FScript);
    // The week start is global, so the old value is put back in TearDown and does not carry over
    // to other tests.
    FVanhaAlku = KouluWeekStartDay();
    SetKouluWeekStartDay(1);
    // A new system is a card of its own, pushed before the answer.
    TJaksoJarj* malli = static_cast<TJaksoJarj*>(FKoulu->JaksoJarjestelmat()->Items(0));
    // The card of the first system serves as the model for new ones; the JARC handler copies its
    // fields and changes the name.
    ASSERT_TRUE(FakeVakriParseCard(FServer.Card(FDemo.KouluId, malli->Idx()), FMalli));
    FMalli.erase(105);
    FMalli.erase(13);
    FServer.SetHandler("JARC", [this](const TFakeVakriRequest& R, TFakeVakriServer&) {
      // The name follows a 4-byte index and a 2-byte length: the length is read at offset 4 and
      // the text starts at offset 6.
      const QByteArray nimi = R.Payload.mid(6, qFromLittleEndian<uint16_t>(R.Payload.constData() + 4));
      if (FVarattu.contains(nimi)) return TFakeVakriReply::Of("#ERROR Samanniminen jaksojärjestelmä");
      auto kentat = FMalli;
      kentat[11] = nimi;
      // This handler gives the same index on each call. The fixture for the import replaces it
      // with one that counts up.
      const QByteArray kortti = fakeserver::BuildRecordCard(static_cast<int32_t>(FUusiIdx), kentat);
      // The card is stored at the server and also pushed as a CHG message ahead of the "ok", so
      // the client can know the new system by the time its request returns. The periods that
      // follow need its index.
      FServer.PutCard(FDemo.KouluId, FUusiIdx, kortti);
      const QByteArray tietue = QByteArray("Y") + kortti;
      TFakeVakriReply r = TFakeVakriReply::Of("ok");
      r.MessagesBefore << QByteArray("CHG") + Le32(FDemo.KouluId) + Le32(static_cast<uint32_t>(tietue.size())) +
                              tietue;
      return r;
    });
    FServer.SetReply("JAKC", "ok");
    FServer.SetReply("MUUT", "ok");
    m = std::make_unique<TJaksoEditForm>();
    m->SetKoulu(FKoulu);
    m->Show();
  }
  void TearDown() override {
    // m is null when SetUp stopped early. The form goes before the script is taken off and before
    // the base fixture takes down the school the form points to.
    if (m) m->Hide();
    m.reset();
    SetKouluWeekStartDay(FVanhaAlku);
    SetInteractionService(nullptr);
    VakriNakymaPalvelinTest::TearDown();
  }
  // Keeps the order in which the requests arrived, which tests use to match periods with weeks. A
  // payload that is too short fails the calling test inside Lue.
  std::vector<Jakc> Pyynnot() {
    std::vector<Jakc> v;
    for (const TFakeVakriRequest& r : FServer.RequestsFor("JAKC")) v.push_back(Lue(r.Payload));
    return v;
  }
  // Queues one message dialog and presses OK in it. Teksti is filled only when the dialog opens,
  // so the string has to live until then; null means the text is not wanted.
  void Viesti(const QString& Otsikko, QString* Teksti = nullptr) {
    FScript.ExpectModal(Otsikko, [Teksti](TCustomForm& F) {
      auto& r = dynamic_cast<TOptionRequForm&>(F);
      if (Teksti) *Teksti = r.Viesti->Text();
      r.Ok->Click();
      return r.ModalResult();
    });
  }
  // Nappi 0 presses Yes, -1 No, and any other value Cancel; the tests use -2 for that.
  void Vastaa(const QString& Otsikko, int Nappi) {
    FScript.ExpectModal(Otsikko, [Nappi](TCustomForm& F) {
      auto& r = dynamic_cast<TOptionRequForm&>(F);
      (Nappi == 0 ? r.Yes : Nappi == -1 ? r.No : r.Cancel)->Click();
      return r.ModalResult();
    });
  }
  // Gives the first system with this name, or null when there is none. Called after a save, it
  // also finds a system the fake server has just pushed.
  TJaksoJarj* Jarjestelma(const QString& Nimi) {
    for (int i = 0; i < FKoulu->JaksoJarjestelmat()->Count(); ++i)
      if (auto* jj = dynamic_cast<TJaksoJarj*>(VakriOlio(FKoulu->JaksoJarjestelmat()->Items(i)));
          jj && jj->Nimi() == Nimi)
        return jj;
    return nullptr;
  }

  std::unique_ptr<TJaksoEditForm> m;
  std::map<int32_t, QByteArray> FMalli;
  QList<QByteArray> FVarattu;
  // The base handler uses it as it stands, while the import's handler raises it before use, so
  // there it is the index of the latest system.
  uint32_t FUusiIdx = 77001;
  int32_t FVanhaAlku = 1;
};

TEST_F(JaksoEditTest, WeeklyPeriodsAreNamedByTheirIsoWeeks) {
  ASSERT_TRUE(m->JaksoJarjTallenna(QStringLiteral("Syksy 2025"), true, false, false, Pvm(2025, 8, 6),
                                   Pvm(2025, 10, 17), nullptr));
  const auto v = Pyynnot();
  // 6 August 2025 is a Wednesday in ISO week 32 and 17 October a Friday in week 42, so there are
  // 42 - 32 + 1 = 11 weeks.
  ASSERT_EQ(v.size(), 11u);
  for (size_t i = 0; i < v.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(v[i].JJarj, FUusiIdx);
    EXPECT_EQ(v[i].Jakso, 0u);
    EXPECT_EQ(v[i].Nimi, QStringLiteral("%1/2025").arg(32 + static_cast<int>(i)).toLatin1());
    EXPECT_EQ(v[i].Pituus, MurtoOne());
  }
  // The first week starts in the middle, on Wednesday, and stops on Friday because weekends are
  // left out here.
  EXPECT_EQ(v[0].Paivat, (TPvmArray{Pvm(2025, 8, 6), Pvm(2025, 8, 7), Pvm(2025, 8, 8)}));
  EXPECT_EQ(v[10].Paivat.front(), Pvm(2025, 10, 13));
  EXPECT_EQ(v[10].Paivat.back(), Pvm(2025, 10, 17));
  EXPECT_EQ(m->NykJJarj(), Jarjestelma(QStringLiteral("Syksy 2025"))) << "the new system is shown";
}

TEST_F(JaksoEditTest, WeekStartSundayAndAnEndOnTheWeekStartDay) {
  SetKouluWeekStartDay(7);
  // Sunday 5.10.2025 to Sunday 19.10.2025, weekends kept.
  ASSERT_TRUE(m->JaksoJarjTallenna(QStringLiteral("Sunnuntait"), true, true, true, Pvm(2025, 10, 5),
                                   Pvm(2025, 10, 19), nullptr));
  const auto v = Pyynnot();
  // With weeks from Sunday to Saturday the range splits into 5 to 11 October, 12 to 18 October,
  // and the 19th alone.
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0].Paivat.front(), Pvm(2025, 10, 5));
  EXPECT_EQ(v[0].Paivat.back(), Pvm(2025, 10, 11)) << "Sunday to Saturday";
  EXPECT_EQ(v[2].Paivat, TPvmArray{Pvm(2025, 10, 19)}) << "a one-day week of its own";
}

// Refused periods made by hand are told once, in the server's words (not
// with the school-data import's message).
TEST_F(JaksoEditTest, RefusedPeriodsOfASeriesAreReportedOnceWithTheServersReason) {
  FServer.SetReply("JAKC", "#ERROR ei mahdu");
  QString teksti;
  Viesti(QStringLiteral("Toiminto estetty"), &teksti);
  // Returns true although the periods were refused, since the system itself was made. Only one
  // dialog is queued for the three refusals.
  EXPECT_TRUE(m->JaksoJarjTallenna(QStringLiteral("Hylätyt"), true, false, false, Pvm(2025, 8, 11),
                                   Pvm(2025, 8, 29), nullptr));
  // The weeks starting on 11, 18 and 25 August were each sent: a refusal does not stop the series.
  EXPECT_EQ(FServer.RequestsFor("JAKC").size(), 3u);
  EXPECT_EQ(teksti, QStringLiteral("ei mahdu"));
  // A copy of a system the same way.
  TJaksoJarj* lahde = Jarjestelma(QStringLiteral("Lukuvuoden jaksot"));
  ASSERT_NE(lahde, nullptr);
  teksti.clear();
  Viesti(QStringLiteral("Toiminto estetty"), &teksti);
  // With a source system the dates are given as 0, because the days come from the source's
  // periods.
  EXPECT_TRUE(m->JaksoJarjTallenna(QStringLiteral("Kopio"), true, false, false, 0, 0, lahde));
  EXPECT_EQ(teksti, QStringLiteral("ei mahdu"));
  // A single refused period fails, so the wizard stays open.
  TMurtoLuku pituus = MurtoEmpty();
  teksti.clear();
  Viesti(QStringLiteral("Toiminto estetty"), &teksti);
  EXPECT_FALSE(m->JaksoTallenna(QStringLiteral("Yksi"), QString(), Pvm(2025, 8, 11), Pvm(2025, 8, 15), false, false,
                                false, pituus));
  EXPECT_EQ(teksti, QStringLiteral("ei mahdu"));
}

// A new period without dates asks the one-line question; Yes sends it
// without days and of length 0.
TEST_F(JaksoEditTest, ANewPeriodWithoutDatesIsSentOnlyAfterYes) {
  m->ValitseJaksoJarj(QStringLiteral("Syksyn viikot"));
  // Used instead of Vastaa because the question's text has to be read as well as answered.
  const auto kysymys = [this](int Nappi, QString* Teksti) {
    FScript.ExpectModal(QStringLiteral("Jakson luonti"), [Nappi, Teksti](TCustomForm& F) {
      auto& r = dynamic_cast<TOptionRequForm&>(F);
      *Teksti = r.Viesti->Text();
      (Nappi == 0 ? r.Yes : r.No)->Click();
      return r.ModalResult();
    });
  };
  QString teksti;
  // Starts at 3 to show that a period without days is sent with length 0 whatever length was
  // given.
  TMurtoLuku pituus = MakeMurto(3, 1, true);
  kysymys(-1, &teksti);
  EXPECT_FALSE(m->JaksoTallenna(QStringLiteral("Tyhjä"), QString(), 0, 0, false, false, false, pituus));
  EXPECT_EQ(teksti, QStringLiteral("Jaksolle ei ole valittu yhtään päivää. Haluatko varmasti tallentaa?"));
  // After No, nothing has reached the server, so the single request counted below comes from the
  // second try.
  EXPECT_TRUE(Pyynnot().empty());
  kysymys(0, &teksti);
  EXPECT_TRUE(m->JaksoTallenna(QStringLiteral("Tyhjä"), QString(), 0, 0, false, false, false, pituus));
  const auto v = Pyynnot();
  ASSERT_EQ(v.size(), 1u);
  EXPECT_TRUE(v[0].Paivat.empty());
  EXPECT_EQ(v[0].Pituus, MurtoZero());
}

TEST_F(JaksoEditTest, ACopyGivesOnePeriodPerWeekOfEachSourcePeriod) {
  // A system of two two-week periods, made through the fake.
  TJaksoJarj* lahde = Jarjestelma(QStringLiteral("Lukuvuoden jaksot"));
  ASSERT_NE(lahde, nullptr);
  ASSERT_GE(lahde->Jaksot()->Count(), 2);
  ASSERT_TRUE(m->JaksoJarjTallenna(QStringLiteral("Kopio"), true, false, false, 0, 0, lahde));
  const auto v = Pyynnot();
  TJakso* eka = VakriOlioAs<TJakso>(lahde->Jaksot(), 0);
  // The first period's weeks, each named by its week and the period.
  int viikot = 0;
  // Relies on the periods arriving in the source's order: the first period's weeks come first, and
  // the loop stops at the first week starting after its end. front() needs each period to have at
  // least one day.
  for (size_t i = 0; i < v.size() && v[i].Paivat.front() <= eka->JaksoLoppuu(); ++i) {
    ++viikot;
    EXPECT_EQ(v[i].Nimi, QStringLiteral("%1 (%2)").arg(ViikkoVuosiTeksti(v[i].Paivat.front()), eka->Caption())
                             .toLatin1());
    // The first and last day share an ISO week, so no copied period runs over a week boundary.
    EXPECT_EQ(IsoViikko(v[i].Paivat.front()), IsoViikko(v[i].Paivat.back()));
  }
  EXPECT_GT(viikot, 1);
  size_t paivia = 0;
  // Compares the number of days on both sides, not the dates themselves.
  for (const Jakc& j : v) paivia += j.Paivat.size();
  size_t lahdePaivia = 0;
  for (int i = 0; i < lahde->Jaksot()->Count(); ++i) lahdePaivia += VakriOlioAs<TJakso>(lahde->Jaksot(), i)->Paivat().size();
  EXPECT_EQ(paivia, lahdePaivia) << "exactly the source's days";
}

TEST_F(JaksoEditTest, SinglePeriodsTakeTheirLengthFromTheDays) {
  m->ValitseJaksoJarj(QStringLiteral("Syksyn viikot"));
  struct Tapaus {
    int32_t Alkaa, Loppuu;
    bool Loput;
    bool Koe;
    TMurtoLuku Pituus;
  };
  // Days after the demo's weeks: 23, 24, 27, 28 working days and 45 days.
  const int32_t a = Pvm(2027, 1, 4);
  // 4 January 2027 is a Monday, so a + 30 is a Wednesday: four full weeks give 20 working days and
  // three more make 23. The expected lengths agree with days per week, rounded: 27 / 5 = 5.4 gives
  // 5 and 28 / 5 = 5.6 gives 6, while with weekends kept 45 / 7 = 6.4 gives 6.
  const Tapaus tapaukset[] = {
      {a, a + 30, false, false, MakeMurto(5, 1, true)},   // 23 working days
      {a, a + 31, false, false, MakeMurto(5, 1, true)},   // 24
      {a, a + 36, false, false, MakeMurto(5, 1, true)},   // 27
      {a, a + 37, false, false, MakeMurto(6, 1, true)},   // 28
      {a, a + 44, true, false, MakeMurto(6, 1, true)},    // 45 days, weekends kept
      {a, a + 4, false, true, MurtoZero()},               // an exam week
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Loppuu - t.Alkaa);
    // Leaves only this round's request for Pyynnot, so the size check below holds in each round.
    FServer.ClearRequests();
    // An empty length is worked out from the days. The exam case passes a value of its own and is
    // sent with length 0 although it has days.
    TMurtoLuku pituus = t.Koe ? MakeMurto(-1, 1, false) : MurtoEmpty();
    EXPECT_TRUE(m->JaksoTallenna(QStringLiteral("J"), QString(), t.Alkaa, t.Loppuu, true, t.Loput, false, pituus));
    const auto v = Pyynnot();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].Pituus, t.Pituus);
    EXPECT_FALSE(v[0].Paivat.empty());
  }
}

TEST_F(JaksoEditTest, SeveralSelectedPeriodsAreSavedAsOneChangeRecord) {
  m->ValitseJaksoJarj(QStringLiteral("Syksyn viikot"));
  TJaksoJarj* jj = m->NykJJarj();
  ASSERT_NE(jj, nullptr);
  TResTiedotCtrl* g = m->PerusJakso()->ListaCtrl();
  // The first period is selected through the control and the second added straight to the list of
  // chosen objects. JaksoListaClick follows each change so that the form takes in the new
  // selection.
  g->SetSelectedOlio(static_cast<TObject*>(VakriOlioAs<TJakso>(jj->Jaksot(), 0)));
  m->JaksoListaClick(nullptr);
  g->ValitutOliot()->Add(VakriItem(VakriOlioAs<TJakso>(jj->Jaksot(), 1)));
  m->JaksoListaClick(nullptr);
  ASSERT_TRUE(m->KalFrame()->Visible());
  ASSERT_EQ(g->ValitutOliot()->Count(), 2);
  ASSERT_NE(m->NykJakso(), nullptr);
  ASSERT_FALSE(m->KalFrame()->JaksoNimi().isEmpty());
  m->KalFrame()->Kuvaus->Edit(0)->SetText(QStringLiteral("Yhteinen"));
  // Queued before the save, because the question opens while TallennaJaksoClick is still running.
  Vastaa(QStringLiteral("Tiedon tallennus?"), 0);
  m->TallennaJaksoClick(nullptr);
  EXPECT_TRUE(Pyynnot().empty()) << "no JAKC for a multi-selection";
  const auto muut = FServer.RequestsFor("MUUT");
  ASSERT_EQ(muut.size(), 1u);
  EXPECT_TRUE(muut[0].Payload.contains(QByteArray("Yhteinen")));
  // Finding both indexes in the one payload shows that a single record covers the two periods.
  EXPECT_TRUE(muut[0].Payload.contains(Le32(VakriOlioAs<TJakso>(jj->Jaksot(), 0)->Idx())));
  EXPECT_TRUE(muut[0].Payload.contains(Le32(VakriOlioAs<TJakso>(jj->Jaksot(), 1)->Idx())));
}

// No to saving a period without days saves nothing and shows the stored
// period again; only a save the server refused keeps the edits.
TEST_F(JaksoEditTest, AnUnsavedPeriodIsReloadedUnlessTheServerRefusedIt) {
  m->ValitseJaksoJarj(QStringLiteral("Syksyn viikot"));
  TJaksoJarj* jj = m->NykJJarj();
  ASSERT_NE(jj, nullptr);
  TJakso* j = VakriOlioAs<TJakso>(jj->Jaksot(), 0);
  TResTiedotCtrl* g = m->PerusJakso()->ListaCtrl();
  g->SetSelectedOlio(static_cast<TObject*>(j));
  m->JaksoListaClick(nullptr);
  ASSERT_TRUE(m->KalFrame()->Visible());
  const QString nimi = m->KalFrame()->JaksoNimi();
  const TPvmArray paivat = j->Paivat();
  ASSERT_FALSE(paivat.empty());
  // Reads the days from the calendar on the form, not from the stored period, so an unsaved edit
  // can be told from a reload.
  const auto kehyksessa = [this] {
    TPvmArray a;
    m->KalFrame()->Kalenteri->GetPaivatArray(a);
    return a;
  };
  m->KalFrame()->Nimi->Edit(0)->SetText(QStringLiteral("Muutettu"));
  // Empties the calendar, which is what makes the save ask its question about a period without
  // days.
  m->PoistaValinnatClick(nullptr);
  ASSERT_TRUE(kehyksessa().empty());
  ASSERT_TRUE(m->Tallenna->Enabled());
  Vastaa(QStringLiteral("Jakson tallennus"), -1);
  m->Tallenna->Click();
  EXPECT_TRUE(Pyynnot().empty());
  EXPECT_EQ(m->KalFrame()->Jakso(), j);
  EXPECT_EQ(m->KalFrame()->JaksoNimi(), nimi);
  EXPECT_EQ(kehyksessa(), paivat);
  // The reload leaves nothing to save, so the button is off again.
  EXPECT_FALSE(m->Tallenna->Enabled());
  // The server refuses: its reason is shown and the edit stays.
  FServer.SetReply("JAKC", "#ERROR jakso lukittu");
  // The name is typed again because the reload undid the first edit.
  m->KalFrame()->Nimi->Edit(0)->SetText(QStringLiteral("Muutettu"));
  ASSERT_TRUE(m->Tallenna->Enabled());
  QString teksti;
  Viesti(QStringLiteral("Toiminto estetty"), &teksti);
  m->Tallenna->Click();
  // The reload also brought the days back, so this save asks nothing and goes straight to the
  // server.
  EXPECT_EQ(Pyynnot().size(), 1u);
  EXPECT_TRUE(teksti.contains(QStringLiteral("jakso lukittu")));
  EXPECT_EQ(m->KalFrame()->JaksoNimi(), QStringLiteral("Muutettu"));
  EXPECT_TRUE(m->Tallenna->Enabled());
}

TEST_F(JaksoEditTest, TheDefaultCannotBeUncheckedAndCancelKeepsTheTabAndEdits) {
  TJaksoJarj* oletus = FKoulu->DefaultJaksoJarj();
  ASSERT_NE(oletus, nullptr);
  EXPECT_EQ(m->NykJJarj(), oletus) << "the default system is shown first";
  EXPECT_TRUE(m->chkOletus->Checked());
  EXPECT_FALSE(m->chkOletus->Enabled());
  EXPECT_TRUE(m->JaksoTab->Tabs()->Strings(m->JaksoTab->TabIndex()).endsWith(QStringLiteral(" (oletus)")));
  EXPECT_FALSE(m->MuutaJarj->Enabled());
  m->JJarjNimi()->Edit(0)->SetText(QStringLiteral("Uusi nimi"));
  EXPECT_TRUE(m->MuutaJarj->Enabled());
  const int tab = m->JaksoTab->TabIndex();
  // -2 presses Cancel, which has to stop the tab change as well as the save.
  Vastaa(QStringLiteral("Muutoksien tallennus"), -2);
  // The handler answers through this variable: it starts as true, and Cancel turns it to false.
  bool salli = true;
  m->JaksoTabChanging(nullptr, salli);
  EXPECT_FALSE(salli);
  EXPECT_EQ(m->JaksoTab->TabIndex(), tab);
  EXPECT_EQ(m->JJarjNimi()->GetDataText(), QStringLiteral("Uusi nimi"));
  // Saving the name: one JARC with the flags; a refusal is reported and
  // the edit stays.
  FServer.SetReply("JARC", "#ERROR nimi varattu");
  QString teksti;
  Viesti(QString(), &teksti);
  // Cancel left the edited name in its field, so it can be saved from here without typing it
  // again.
  m->MuutaJarjClick(nullptr);
  EXPECT_TRUE(teksti.contains(QStringLiteral("nimi varattu")));
  EXPECT_EQ(m->JJarjNimi()->GetDataText(), QStringLiteral("Uusi nimi"));
  EXPECT_TRUE(m->MuutaJarj->Enabled());
  const auto jarc = FServer.RequestsFor("JARC");
  ASSERT_EQ(jarc.size(), 1u);
  // The payload is the system's index, its new name and three flags written as the texts 1, 0 and
  // 0, each text with its 16-bit length.
  EXPECT_EQ(jarc[0].Payload, Le32(oletus->Idx()) + T16("Uusi nimi") + T16("1") + T16("0") + T16("0"));
}

// A save that ends in an exception refills the system's fields from the
// stored data and turns the button off.
TEST_F(JaksoEditTest, ASystemSaveCutShortByAnExceptionShowsTheStoredSystem) {
  TJaksoJarj* oletus = FKoulu->DefaultJaksoJarj();
  ASSERT_NE(oletus, nullptr);
  const QString nimi = m->JJarjNimi()->GetDataText();
  m->JJarjNimi()->Edit(0)->SetText(QStringLiteral("Uusi nimi"));
  ASSERT_TRUE(m->MuutaJarj->Enabled());
  // The server stays silent in this test, so the request lasts until the timeout; half a second
  // keeps that wait short.
  TVakriConnectionBase::SetRequestTimeoutMs(500);
  FServer.SetHandler("JARC", [](const TFakeVakriRequest&, TFakeVakriServer&) {
    TFakeVakriReply r = TFakeVakriReply::Of("ok");
    // No answer is sent, not even an error, so the save ends in an exception instead of a refusal
    // the form could report.
    r.Silent = true;
    return r;
  });
  EXPECT_ANY_THROW(m->MuutaJarj->Click());
  EXPECT_FALSE(m->MuutaJarj->Enabled());
  EXPECT_EQ(m->NykJJarj(), oletus);
  EXPECT_EQ(m->JJarjNimi()->GetDataText(), nimi);
}

TEST_F(JaksoEditTest, ASystemChosenForAssessmentIsNotDeleted) {
  TJaksoJarj* jj = Jarjestelma(QStringLiteral("Syksyn viikot"));
  TKurssi* kurssi = nullptr;
  // Stops at the first course found; the assertion below covers a school that has none.
  for (int i = 0; i < FKoulu->Kurssit()->Count() && !kurssi; ++i) kurssi = VakriOlioAs<TKurssi>(FKoulu->Kurssit(), i);
  ASSERT_NE(kurssi, nullptr);
  // This link from a course is what blocks the deletion.
  kurssi->SetArviointiKerrat(jj);
  m->ValitseJaksoJarj(QStringLiteral("Syksyn viikot"));
  QString teksti;
  Viesti(QStringLiteral("Jaksojärjestelmän poistaminen"), &teksti);
  m->DelJJarjClick(nullptr);
  EXPECT_TRUE(teksti.startsWith(QStringLiteral("Jaksojärjestelmää ei voitu poistaa.")));
  // The refusal comes from the client itself: no delete request was sent.
  EXPECT_TRUE(FServer.RequestsFor("DELO").empty());
  // The link is removed while both objects still exist, before the school is taken down.
  kurssi->SetArviointiKerrat(nullptr);
}

// The list keeps its 157-high panel over the splitter and the calendar
// panel; the days frame shows only once a period is clicked.
TEST_F(JaksoEditTest, TheListStaysOverTheCalendarPanelAndTheFrameShowsOnAClick) {
  m->SetBounds(0, 0, 800, 600);
  m->ValitseJaksoJarj(QStringLiteral("Syksyn viikot"));
  // Lets pending events run so that the layout has settled before sizes are read.
  Application->ProcessMessages();
  EXPECT_EQ(m->YlaPaneeli->Height(), 157);
  EXPECT_TRUE(m->Splitter->Visible());
  EXPECT_TRUE(m->KalenteriPanel->Visible());
  EXPECT_FALSE(m->KalFrame()->Visible());
  {
    TBitmap kuva;
    m->PaintTo(kuva);
    kuva.ToImage().save(testsupport::RenderPath(QStringLiteral("jaksoedit-eijaksoa.png")));
  }
  TResTiedotCtrl* g = m->PerusJakso()->ListaCtrl();
  ASSERT_NE(g, nullptr);
  TBitmap b;
  g->PaintTo(b);
  // Half a row below the top of the drawn area lands in the middle of the first row. A real click
  // takes the same path as a user's, unlike the direct handler calls in other tests.
  realinput::Click(g->Widget(), QPoint(40, g->PiirtoRect().Top + g->Rivikorkeus() / 2));
  Application->ProcessMessages();
  ASSERT_TRUE(m->KalFrame()->Visible());
  EXPECT_TRUE(m->KalenteriPanel->Visible());
  EXPECT_EQ(m->YlaPaneeli->Height(), 157);
  EXPECT_GE(m->KalenteriPanel->Top(), m->YlaPaneeli->Top() + 157);
  TBitmap kuva;
  m->PaintTo(kuva);
  kuva.ToImage().save(testsupport::RenderPath(QStringLiteral("jaksoedit-jakso.png")));
}

// Each button carries its named picture.
TEST_F(JaksoEditTest, TheButtonsCarryTheirNamedPictures) {
  const std::pair<TBitBtn*, const char*> napit[] = {
      {m->UusiJJarj, "UUSI"},        {m->DelJJarj, "POISTA"},     {m->MuutaJarj, "TALLENNA"},
      {m->UusiJakso, "UUSI"},        {m->PoistaJakso, "POISTA"},  {m->KaikkiJaksot, "MUOKKAA"},
      {m->Tallenna, "TALLENNA"},
  };
  for (const auto& [nappi, kuva] : napit) {
    SCOPED_TRACE(kuva);
    ASSERT_TRUE(BitmapResourceExists(QString::fromLatin1(kuva)));
    ASSERT_NE(nappi->Glyph(), nullptr);
    // Both images are brought to Format_RGB32, which leaves transparency out, so a difference in
    // stored format does not count as a different picture.
    EXPECT_EQ(nappi->Glyph()->Image().convertToFormat(QImage::Format_RGB32),
              LoadBitmapResource(QString::fromLatin1(kuva))->Image().convertToFormat(QImage::Format_RGB32));
  }
}

// A page hidden when its school came has shown no system yet; made active,
// it offers no new system to a school that has some.
TEST_F(JaksoEditTest, AnActivatedPageOpensNoWizardForASchoolWithSystems) {
  TForm omistaja;
  omistaja.SetClientSize(800, 600);
  // Created with omistaja as its owner, so the test does not delete it.
  auto* sivu = new TJaksoEditForm(&omistaja);
  sivu->SetParent(&omistaja);
  // The school is set while the page is still hidden; the tabs are filled only when
  // JaksoEditSivuAktivoitu runs.
  sivu->SetKoulu(FKoulu);
  ASSERT_GT(FKoulu->JaksoJarjestelmat()->Count(), 0);
  EXPECT_EQ(sivu->JaksoTab->Tabs()->Count(), 0) << "hidden: nothing refreshed";
  omistaja.Show();
  JaksoEditSivuAktivoitu(sivu);
  // No dialog was queued in this test, so a wizard opening on activation would find no answer
  // waiting.
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(sivu->JaksoTab->Tabs()->Count(), FKoulu->JaksoJarjestelmat()->Count());
  omistaja.Hide();
}

// On the page of the base-data window the two wizards open centred over
// the window, not over the page's place within it taken as a place on the
// screen.
TEST_F(JaksoEditTest, TheWizardsOfThePageOpenOverTheWindow) {
  TVakriIkkunaPalvelut palvelut;
  // Declared after palvelut, so it is destroyed first and the services outlive their scope.
  TVakriPalvelutScope scope(palvelut);
  TForm ikkuna;
  // The window stands away from the screen's origin, and the page away from the window's, so a
  // mix-up of the two coordinate systems would move the dialogs. The right centre is 260 + 500 =
  // 760 across and 140 + 380 = 520 down.
  ikkuna.SetBounds(260, 140, 1000, 760);
  // The page stands right of a list and below tabs, as on the base-data
  // window.
  auto* vasen = new TPanel(&ikkuna);
  vasen->SetParent(&ikkuna);
  vasen->SetAlign(alLeft);
  vasen->SetWidth(180);
  auto* sivu = new TPanel(&ikkuna);
  sivu->SetParent(&ikkuna);
  sivu->SetAlign(alClient);
  sivu->SetBevelOuter(bvNone);
  auto* jaksot = dynamic_cast<TJaksoEditForm*>(VakriPalvelut().LuoJaksoSivu(sivu, &ikkuna, FKoulu));
  ASSERT_NE(jaksot, nullptr);
  ikkuna.Show();
  VakriPalvelut().JaksoSivuAktivoitu(jaksot);
  Application->ProcessMessages();
  ASSERT_EQ(Screen->ActiveForm(), &ikkuna);
  const struct {
    const char* Otsikko;
    TControl* Nappi;
  } tapaukset[] = {{"Uuden jaksojärjestelmän luominen", jaksot->UusiJJarj},
                   {"Uuden jakson luominen", jaksot->UusiJakso}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Otsikko);
    ASSERT_TRUE(t.Nappi->Enabled());
    TRect paikka;
    // The bounds are copied while the wizard is open, because the form belongs to the callback and
    // the comparison comes after it has closed. Cancel leaves without making anything.
    FScript.ExpectModal(QString::fromUtf8(t.Otsikko), [&paikka](TCustomForm& F) {
      paikka = F.BoundsRect();
      return static_cast<int>(mrCancel);
    });
    realinput::Click(t.Nappi->Widget(), QPoint(t.Nappi->Width() / 2, t.Nappi->Height() / 2));
    // Checked before the position: if no wizard opened, paikka would not have been filled.
    ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    // One pixel of tolerance covers the halving of odd widths in integers.
    EXPECT_NEAR(paikka.Left + paikka.Width() / 2, ikkuna.Left() + ikkuna.Width() / 2, 1);
    EXPECT_NEAR(paikka.Top + paikka.Height() / 2, ikkuna.Top() + ikkuna.Height() / 2, 1);
  }
  ikkuna.Hide();
}

TEST_F(JaksoEditTest, ThePageOfTheBaseDataWindowRendersAt96Dpi) {
  TVakriIkkunaPalvelut palvelut;
  TVakriPalvelutScope scope(palvelut);
  TForm omistaja;
  omistaja.SetClientSize(800, 600);
  auto* sivu = dynamic_cast<TJaksoEditForm*>(VakriPalvelut().LuoJaksoSivu(&omistaja, &omistaja, FKoulu));
  ASSERT_NE(sivu, nullptr);
  omistaja.Show();
  VakriPalvelut().JaksoSivuAktivoitu(sivu);
  EXPECT_EQ(sivu->Width(), 800);
  EXPECT_EQ(sivu->AlaPalkki->Height(), 135);
  // No period chosen: the list over an empty calendar panel.
  EXPECT_TRUE(sivu->KalenteriPanel->Visible());
  EXPECT_EQ(sivu->YlaPaneeli->Height(), 157);
  EXPECT_EQ(sivu->chkOletusHoplossa->Top(), 82);
  EXPECT_EQ(sivu->JaksoTab->Tabs()->Count(), FKoulu->JaksoJarjestelmat()->Count());
  TBitmap b;
  omistaja.PaintTo(b);
  QImage kuva = b.ToImage();
  // The picture goes to the folder named in SELKAR_TEST_KUVAT, or to the temporary folder when
  // that is not set.
  kuva.save(qEnvironmentVariable("SELKAR_TEST_KUVAT", testsupport::TempDir()) + QStringLiteral("/jaksoedit.png"));
  // The bottom panel's buttons and the list are drawn.
  int tummia = 0;
  // Scans one row of pixels, 26 below the top of the 135-high bottom panel: 600 - 135 + 26 = 491.
  // Dark pixels there mean that the buttons' text or pictures were drawn.
  for (int x = 0; x < kuva.width(); ++x) tummia += kuva.pixelColor(x, 600 - 135 + 26).lightness() < 80;
  EXPECT_GT(tummia, 10);
}

// The import from the registry's school information, over a registry
// session on the fake registry server.
class JaksoTuontiTest : public JaksoEditTest {
 protected:
  void SetUp() override {
    JaksoEditTest::SetUp();
    if (HasFatalFailure()) return;
    // The registry server has to be listening before FSelkar connects, since the port is known
    // only from this call.
    const int portti = FReg.StartTcp();
    FStore = &TFakeCardStore::Install(FReg);
    FReg.SetReply("EVNT", "ok");
    savetest::UseRegisters(FKannat, {"KoulunTiedot"});
    FSelkar = std::make_unique<TVuDerovuTalk>(&FKannat, false, ctOther);
    ASSERT_EQ(FSelkar->Connect(QStringLiteral("127.0.0.1"), portti, pTCP), csOk);
    // The session and the registers are reached through global pointers to members of this
    // fixture, so TearDown has to clear both.
    SetSelkarTalk(FSelkar.get());
    SetClientKannat(&FKannat);
    // Every new system gets an index of its own.
    FServer.SetHandler("JARC", [this](const TFakeVakriRequest& R, TFakeVakriServer&) {
      const QByteArray nimi = R.Payload.mid(6, qFromLittleEndian<uint16_t>(R.Payload.constData() + 4));
      auto kentat = FMalli;
      kentat[11] = nimi;
      // Raised before use, so the first system gets 77002, and afterwards FUusiIdx is the index of
      // the newest system, which the test compares with the periods' JJarj.
      const uint32_t idx = ++FUusiIdx;
      const QByteArray kortti = fakeserver::BuildRecordCard(static_cast<int32_t>(idx), kentat);
      FServer.PutCard(FDemo.KouluId, idx, kortti);
      const QByteArray tietue = QByteArray("Y") + kortti;
      TFakeVakriReply r = TFakeVakriReply::Of("ok");
      r.MessagesBefore << QByteArray("CHG") + Le32(FDemo.KouluId) + Le32(static_cast<uint32_t>(tietue.size())) +
                              tietue;
      return r;
    });
  }
  // The global pointers and the school year are reset first, then the session closes while its
  // server is still running, and the base fixture goes last.
  void TearDown() override {
    SetSelkarTalk(nullptr);
    SetClientKannat(nullptr);
    SetKoulunLukuvuosi(0);
    FSelkar.reset();
    FReg.Stop();
    JaksoEditTest::TearDown();
  }
  // Builds a field of several rows, one for each date. A date of 0 becomes an empty row, so the
  // rows after it keep their places.
  static QByteArray Rivit(std::initializer_list<int32_t> Pvmt) {
    TCustomMulti m;
    for (int32_t d : Pvmt) m.Add(d ? DateToPvmRaw(d) : QByteArray());
    return m.Data();
  }
  TFakeRegistryServer FReg;
  TFakeCardStore* FStore = nullptr;
  TClientKannat FKannat;
  // Declared after FKannat, which it was built with, so it would be destroyed first even if
  // TearDown had not reset it.
  std::unique_ptr<TVuDerovuTalk> FSelkar;
};

TEST_F(JaksoTuontiTest, PeriodRowsOrTheTermsOfTheSchoolYear) {
  // Each name carries the number of the field the date is stored in.
  const int32_t k115 = Pvm(2025, 8, 11), k116 = Pvm(2026, 5, 29), k117 = Pvm(2025, 12, 19), k118 = Pvm(2026, 1, 7);
  // Seuraava asks for the next school year instead of the current one. Jaksot lists the names
  // expected at the server, as Latin-1 bytes, and Virheet is the count the error dialog should
  // show.
  struct Tapaus {
    const char* Nimi;
    std::map<int32_t, QByteArray> Kentat;
    bool Seuraava;
    QList<QByteArray> Jaksot;
    int Virheet;
  };
  const QByteArray lv = "2025-2026";
  // Case A has only the year's start and end and gives one period; B has fields 117 and 118 as
  // well and gives two terms. C has 118 without 117, which is an error and makes no period. D asks
  // for the next year, for which there are no dates, and gives neither periods nor errors. E has
  // two starts but one end, so the first row is made and the second counts as an error. F takes
  // the next year's rows from 112 and 113.
  const std::vector<Tapaus> tapaukset = {
      {"A", {{100, lv}, {115, DateToPvmRaw(k115)}, {116, DateToPvmRaw(k116)}}, false, {"Lukuvuosi"}, 0},
      {"B",
       {{100, lv},
        {115, DateToPvmRaw(k115)},
        {116, DateToPvmRaw(k116)},
        {117, DateToPvmRaw(k117)},
        {118, DateToPvmRaw(k118)}},
       false,
       {"Syksy", "Kev\xe4t"},
       0},
      {"C", {{100, lv}, {115, DateToPvmRaw(k115)}, {116, DateToPvmRaw(k116)}, {118, DateToPvmRaw(k118)}}, false, {}, 1},
      {"D", {{100, lv}, {115, DateToPvmRaw(k115)}, {116, DateToPvmRaw(k116)}}, true, {}, 0},
      {"E",
       {{100, lv},
        {110, Rivit({Pvm(2025, 8, 11), Pvm(2025, 10, 20)})},
        {111, Rivit({Pvm(2025, 10, 17)})},
        {115, DateToPvmRaw(k115)},
        {116, DateToPvmRaw(k116)}},
       false,
       {"1. jakso"},
       1},
      {"F",
       {{100, lv}, {112, Rivit({Pvm(2026, 8, 10)})}, {113, Rivit({Pvm(2026, 10, 16)})}},
       true,
       {"1. jakso"},
       0},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FServer.ClearRequests();
    FStore->Put(QStringLiteral("KoulunTiedot"), 1, t.Kentat);
    QString teksti;
    // Queued only when errors are expected, so in the other cases no dialog may open.
    if (t.Virheet > 0) Viesti(QStringLiteral("Virheitä jaksojen luonnissa"), &teksti);
    EXPECT_TRUE(m->KoulunTiedoistaTallenna(QString::fromLatin1(t.Nimi), false, false, t.Seuraava));
    QList<QByteArray> nimet;
    for (const Jakc& j : Pyynnot()) {
      nimet << j.Nimi;
      // The periods must belong to the system made in this round, whose index the handler has just
      // raised.
      EXPECT_EQ(j.JJarj, FUusiIdx);
      EXPECT_FALSE(j.Paivat.empty());
    }
    EXPECT_EQ(nimet, t.Jaksot);
    if (t.Virheet > 0) {
      EXPECT_TRUE(teksti.contains(QStringLiteral("(%1 kpl)").arg(t.Virheet))) << teksti.toStdString();
    }
  }
}

TEST_F(JaksoTuontiTest, WithoutARegistrySessionNothingIsMade) {
  // Takes away the session made in SetUp, while the registry server itself keeps running.
  SetSelkarTalk(nullptr);
  Viesti(QStringLiteral("Kirjaudu ensin Selkariin"));
  EXPECT_FALSE(m->KoulunTiedoistaTallenna(QStringLiteral("X"), false, false, false));
  // The session is checked before anything is sent, so no empty system is left behind at the
  // server.
  EXPECT_TRUE(FServer.RequestsFor("JARC").empty());
}

}  // namespace jaksoedittest
