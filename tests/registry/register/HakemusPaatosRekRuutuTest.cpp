// The decisions register: chosen decision fields carried over to the
// students' cards through the server's proposal ("TOHA") and the summary
// window, and the students of the chosen decisions opened in the student
// register.
#include <gtest/gtest.h>

#include <QDate>
#include <set>

#include "controls/OptionReq.h"
#include "platform/Buttons.h"
#include "platform/DateTime.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "registry/cardeditor/tasoitusfrm.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "registry/register/rekform.h"
#include "controls/SiirtoListBox.h"
#include "registry/register/siirtoyhteenveto.h"
#include "registry/search/RekRuutuUtils.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistrySuoritukset.h"

using namespace henkedittest;

namespace {

// Drives the decisions window from start to finish against a scripted server and an in-memory
// store. Each test defines its registers, opens the window with chosen rights, selects decisions
// and queues the answers to the coming dialogs in Script before it clicks the menu, because the
// click itself runs those dialogs one after another. Control then passes from the question to the
// field chooser, the "TOHA" request, the summary window and the save. The results are read from
// the server's request log, the save count and the stored fields.
class TPaatosAvaukset final : public TRekRuutuPalvelut {
 public:
  void AvaaRekisteri(const QString& Nimi, const QString&, const QByteArray& Avattavat, uint8_t) override {
    Nimet << Nimi;
    Avattavat_.push_back(Avattavat);
  }
  QStringList Nimet;
  std::vector<QByteArray> Avattavat_;
};

// Builds the four-byte little-endian form of a number. It serves both as the stored value of the
// decision's link to a student and as an item of the card and field lists in the "TOHA" payload.
QByteArray PaatosLinkki(int32_t n) { return fakeserver::Int32Le(n); }

// A TDateTime counts days from 30 December 1899, and the cast drops the time of day: 2.75 becomes
// 2 and gives 1 January 1900.
QDate PaatosPaiva(TDateTime d) { return QDate(1899, 12, 30).addDays(static_cast<qint64>(d)); }

}  // namespace

class HakemusPaatosRekRuutuTest : public TRekRuutuFixture {
 protected:
  void AsennaPalvelimelle() override { InstallFakeRegistrySuoritukset(FServer); }
  void SetUp() override {
    TRekRuutuFixture::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // rest would run on a half-built fixture.
    if (HasFatalFailure()) return;
    // Again: the save store's installation put back the plain "GETH".
    InstallFakeRegistrySuoritukset(FServer);
    // Student fields 45 and 178 readable by group 7, 48 by group 1 only.
    auto luku = [](int32_t Nro, int Top, QList<int16_t> Ryhmat) {
      TFakeAsettelu a = Alu(Nro, QStringLiteral("Perus"), QStringLiteral("txt"), 8, Top);
      a.ReadGroups = Ryhmat;
      return a;
    };
    // This register has no field 17. The decision's field 17 goes to student field 178 instead, so
    // it is the read groups of 178 that decide whether 17 is offered.
    Rekisteri(QStringLiteral("OppHenk"),
              {Maar(2, 0, QStringLiteral("Sukunimi")), Maar(3, 0, QStringLiteral("Etunimi")),
               Maar(45, 0, QStringLiteral("Kotikunta")), Maar(48, 0, QStringLiteral("Äidinkieli")),
               Maar(178, 0, QStringLiteral("Opintojen alku"))},
              {QStringLiteral("Perus")},
              {luku(2, 8, {1, 7}), luku(3, 40, {1, 7}), luku(45, 72, {1, 7}), luku(48, 104, {1}),
               luku(178, 136, {1, 7})});
    FKentat.Recreate(FKannat.FindRekByName(QStringLiteral("OppHenk")));
  }
  // The decisions register; with or without the transfer-date field.
  void Paatokset(bool Pvm, const QString& Nimi = QStringLiteral("OppPaatokset")) {
    TFakeKentta opp = Maar(2, -1, QStringLiteral("Opiskelija"));
    opp.LinkKanta = QStringLiteral("OppHenk");
    opp.LinkMuoto = QStringLiteral("K2&K3");
    std::vector<TFakeKentta> kentat = {opp, Maar(45, 0, QStringLiteral("Kotikunta")),
                                       Maar(48, 0, QStringLiteral("Äidinkieli")),
                                       Maar(17, 0, QStringLiteral("Aloitus")), Maar(50, 0, QStringLiteral("Perustelu"))};
    const QString s = QStringLiteral("Päätös");
    std::vector<TFakeAsettelu> paikat = {Alu(2, s, QStringLiteral("lnk"), 8, 8), Alu(45, s, QStringLiteral("txt"), 8, 40),
                                         Alu(48, s, QStringLiteral("txt"), 8, 72), Alu(17, s, QStringLiteral("txt"), 8, 104),
                                         Alu(50, s, QStringLiteral("txt"), 8, 136)};
    // The date field needs both a definition and a place on the page. Both are added before the
    // loop below, so that field 999 gets the same read and write groups as the other fields.
    if (Pvm) {
      kentat.push_back(Maar(999, 4, QStringLiteral("Siirretty opiskelijarekisteriin")));
      paikat.push_back(Alu(999, s, QStringLiteral("pvm"), 8, 168));
    }
    // Group 7 is the test user's.
    for (TFakeAsettelu& a : paikat) {
      a.ReadGroups = {1, 7};
      a.WriteGroups = {1, 7};
    }
    FKentat.Recreate(Rekisteri(Nimi, kentat, {s}, paikat));
    // Decisions 11..14: students 1, 2, 3 and 1 again.
    const int32_t opiskelijat[] = {1, 2, 3, 1};
    // Card numbers follow the array: i = 0 gives decision 11 of student 1, i = 3 gives decision 14
    // of the same student. Field 999 is left unset here, so a date found in it later must come
    // from a save.
    for (int i = 0; i < 4; ++i)
      Store().Put(Nimi, 11 + i,
                  {{2, PaatosLinkki(opiskelijat[i])}, {45, "Tampere"}, {48, "suomi"}, {17, "1.8.2026"}});
  }
  // Each byte of a rights string is one right number, so "\x28" is right 40; the lengths are given
  // explicitly as the bytes are not text. The rights are set before the window opens, under the
  // register's name in lower case. The empty search then fills the list, which the selection
  // helpers need to find their rows.
  THakemusPaatosRekRuutu* Avaa_(const QByteArray& Oikeudet, const QByteArray& OppOikeudet = QByteArray("\x01", 1),
                                const QString& Nimi = QStringLiteral("OppPaatokset")) {
    Oikeuksin({{Nimi.toLower().toLatin1(), Oikeudet}, {"opphenk", OppOikeudet}});
    auto* r = Avaa<THakemusPaatosRekRuutu>(Nimi);
    Ikkuna()->HaeRivi(QString(), 0);
    return r;
  }
  // The rows of these cards selected, the first one current.
  void ValitseKortit(const std::vector<int32_t>& Kortit) {
    std::vector<int> rivit;
    for (int32_t k : Kortit) rivit.push_back(Ikkuna()->NimiListaBox->FindIndex(k));
    Valitse(rivit);
  }
  // Takes row indexes, not card numbers, and needs at least one, since the first becomes the
  // current row. Old selections are cleared before the new ones are set, and the click handler is
  // called last, so the window reacts to the finished selection and not to a partial one.
  void Valitse(const std::vector<int>& Rivit) {
    TNumListBox* l = Ikkuna()->NimiListaBox;
    l->SetItemIndex(Rivit.front());
    for (int i = 0; i < l->Count(); ++i) l->SetSelected(i, false);
    for (int x : Rivit) l->SetSelected(x, true);
    Ikkuna()->NimiListaClick(l);
  }
  // The question answered Yes with the boxes as they are; Laatikot gets
  // their captions and states.
  void KysymysKylla(QStringList* Laatikot = nullptr, std::vector<bool>* Tilat = nullptr) {
    // Only queues the answer; the lambda runs later, inside the menu click. It holds copies of the
    // pointers, so the caller's lists must live until that click has returned. A dialog of another
    // class makes the reference cast throw.
    Script.ExpectModal(QStringLiteral("Päivitys"), [=](TCustomForm& F) {
      auto& q = dynamic_cast<TOptionRequForm&>(F);
      for (int i = 0; i < q.BoxCount(); ++i) {
        auto* cb = dynamic_cast<TCheckBox*>(q.Box(i));
        if (Laatikot) *Laatikot << cb->Caption();
        if (Tilat) Tilat->push_back(cb->Checked());
      }
      q.Yes->Click();
      return q.ModalResult();
    });
  }
  // The chooser: the offered fields into Tarjotut, those of Valitut moved
  // right and accepted (none moved: cancelled).
  void Valitsin(std::set<int32_t>* Tarjotut, const std::set<int32_t>& Valitut) {
    Script.ExpectModal(QStringLiteral("Valitse päivitettävät tiedot"), [=](TCustomForm& F) {
      auto& t = dynamic_cast<TSimpleTasoittaja&>(F);
      EXPECT_EQ(t.Otsikko1->Caption(), QStringLiteral("Säilytettävät tiedot"));
      EXPECT_EQ(t.Otsikko2->Caption(), QStringLiteral("Päivitettävät tiedot"));
      // The rows to move are marked in the same pass that records the offered fields, and one
      // click then moves them together. A field in Valitut that was not offered is simply not
      // found here, so the request's payload is what shows the choice.
      for (int i = 0; i < t.Lista1->Count(); ++i) {
        if (Tarjotut) Tarjotut->insert(t.Lista1->GetNum(i));
        t.Lista1->SetSelected(i, Valitut.count(t.Lista1->GetNum(i)) > 0);
      }
      if (Valitut.empty()) {
        EXPECT_FALSE(t.Tallenna->Enabled()) << "nothing to update";
        t.Hylkaa->Click();
        return t.ModalResult();
      }
      t.Siirra1->Click();
      t.Tallenna->Click();
      return t.ModalResult();
    });
  }
};

// Each row: field 999 in the register or not, and the boxes of the question.
TEST_F(HakemusPaatosRekRuutuTest, TheTransferDateBoxComesWithFieldNineHundredNinetyNine) {
  struct TCase {
    bool Pvm;
    const char* Nimi;
    QStringList Laatikot;
    std::vector<bool> Tilat;
  };
  const TCase cases[] = {
      {true, "OppPaatokset",
       {QStringLiteral("Siirrä myös tyhjät kentät"),
        QStringLiteral("Täydennä kenttä \"Siirretty opiskelijarekisteriin\"")},
       {false, true}},
      {false, "Paatokset", {QStringLiteral("Siirrä myös tyhjät kentät")}, {false}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Pvm ? "with 999" : "without 999");
    // The two rows use different register names, so the second register is defined without field
    // 999 and does not share a definition with the first.
    Paatokset(c.Pvm, QString::fromLatin1(c.Nimi));
    auto* r = Avaa_(QByteArray("\x01\x08", 2), QByteArray("\x01", 1), QString::fromLatin1(c.Nimi));
    Valitse({0});
    ASSERT_TRUE(r->FToimeenpanoMnu->Enabled());
    QStringList laatikot;
    std::vector<bool> tilat;
    KysymysKylla(&laatikot, &tilat);
    Valitsin(nullptr, {});
    // Login and opening have already sent requests; clearing them here leaves only what the menu
    // click causes.
    FServer.ClearRequests();
    r->FToimeenpanoMnu->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(laatikot, c.Laatikot);
    EXPECT_EQ(tilat, c.Tilat);
    EXPECT_TRUE(FServer.RequestsFor("TOHA").empty()) << "the chooser was cancelled";
    Sulje();
  }
}

// Each row: the student-register rights and the decision fields offered;
// field 50 maps to no student field and field 2 is the student itself.
TEST_F(HakemusPaatosRekRuutuTest, TheFieldsOfferedFollowTheReadRightsOfTheStudentFields) {
  struct TCase {
    const char* Nimi;
    QByteArray OppOikeudet;
    std::set<int32_t> Tarjotut;
  };
  // Both users belong to group 7. Field 48 is readable by group 1 only, so it is missing from the
  // first row; right 40 lifts that limit in the second and adds 48 to 45 and 17.
  const TCase cases[] = {
      {"group 7 reads 45 and 178", QByteArray("\x01", 1), {45, 17}},
      {"right 40 reads all", QByteArray("\x01\x28", 2), {45, 48, 17}},
  };
  Paatokset(false);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Nimi);
    auto* r = Avaa_(QByteArray("\x01\x08", 2), c.OppOikeudet);
    Valitse({0});
    std::set<int32_t> tarjotut;
    KysymysKylla();
    Valitsin(&tarjotut, {});
    r->FToimeenpanoMnu->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(tarjotut, c.Tarjotut);
    Sulje();
  }
}

// Each row: the server's reply and the message it gives; nothing is saved.
TEST_F(HakemusPaatosRekRuutuTest, AReplyWithoutChangesOrAFailureOnlyTellsTheUser) {
  struct TCase {
    QByteArray Vastaus;
    const char* Otsikko;
  };
  const TCase cases[] = {
      {FakeTohaVastaus({}), "Ei muuttuvia tietoja"},
      {QByteArray("error"), "Virhe"},
  };
  Paatokset(true);
  auto* r = Avaa_(QByteArray("\x01\x08", 2));
  ValitseKortit({11, 12});
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Otsikko);
    FServer.SetReply("TOHA", c.Vastaus);
    // Taken again for each row, so the comparison at the end covers just this click.
    const int tallennuksia = FSave->SaveCount();
    FServer.ClearRequests();
    KysymysKylla();
    Valitsin(nullptr, {45});
    Script.ExpectMessage(QString::fromUtf8(c.Otsikko), IDOK);
    r->FToimeenpanoMnu->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    const auto toha = FServer.RequestsFor("TOHA");
    ASSERT_EQ(toha.size(), 1u);
    // Decisions 11 and 12 in list order, field 45, the transfer date ticked.
    const TIntegerArray kortit = Ikkuna()->Valitut();
    QByteArray valitut;
    for (int32_t k : kortit) valitut += PaatosLinkki(k);
    EXPECT_EQ(std::set<int32_t>(kortit.begin(), kortit.end()), std::set<int32_t>({11, 12}));
    // The payload is the length-prefixed list of decisions, the length-prefixed list of fields and
    // one closing number. With two decisions and one field, the lists hold 8 and 4 bytes. The
    // decisions must come in the order of the window's list, which is why the expected bytes are
    // built from Valitut() and the set comparison above checks only which cards are in it.
    EXPECT_EQ(toha[0].Payload, fakeserver::Len32(valitut) + fakeserver::Len32(PaatosLinkki(45)) + PaatosLinkki(2));
    EXPECT_EQ(FSave->SaveCount(), tallennuksia);
  }
}

TEST_F(HakemusPaatosRekRuutuTest, ThreeStudentsSavedAndTwoDecisionsDated) {
  Paatokset(true);
  // Each entry holds the student, the decision and the changed fields with their old and new
  // values: student 1, decision 11, field 45 from "Espoo" to "Tampere". Student 3 comes with
  // decision 0, so three students are saved but only decisions 11 and 12 get the transfer date,
  // and 13 stays without one.
  FServer.SetReply("TOHA", FakeTohaVastaus({{1, 11, {{45, {"Espoo", "Tampere"}}}},
                                            {2, 12, {{45, {"", "Tampere"}}, {178, {"", "1.8.2026"}}}},
                                            {3, 0, {{45, {"Oulu", "Tampere"}}}}}));
  auto* r = Avaa_(QByteArray("\x01\x08", 2));
  ValitseKortit({11, 12, 13});
  KysymysKylla();
  Valitsin(nullptr, {45, 17});
  Script.ExpectModal(QStringLiteral("TSiirtoYhteenvetoForm"), [](TCustomForm& F) {
    auto& f = dynamic_cast<TSiirtoYhteenvetoForm&>(F);
    EXPECT_EQ(f.MuutosKortit().size(), 3u);
    f.btnTallenna->Click();
    return f.ModalResult();
  });
  Script.ExpectMessage(QStringLiteral("Kortteja päivitettiin 3"), IDOK);
  r->FToimeenpanoMnu->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_FALSE(r->HenkEdit()->EstaVapautus());
  for (int32_t opp : {1, 2, 3}) EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), opp, 45), QByteArray("Tampere"));
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 2, 178), QByteArray("1.8.2026"));
  const QDate tanaan = PaatosPaiva(Date());
  const QByteArray pvm = fakeserver::FakePvm(tanaan.year(), tanaan.month(), tanaan.day());
  EXPECT_EQ(Store().Field(QStringLiteral("OppPaatokset"), 11, 999), pvm);
  EXPECT_EQ(Store().Field(QStringLiteral("OppPaatokset"), 12, 999), pvm);
  EXPECT_TRUE(Store().Field(QStringLiteral("OppPaatokset"), 13, 999).isEmpty());
}

// Every student dropped from the summary: nothing is saved and the count 0
// is still told.
TEST_F(HakemusPaatosRekRuutuTest, NoStudentKeptSavesNothingAndTellsZero) {
  Paatokset(true);
  FServer.SetReply("TOHA", FakeTohaVastaus({{1, 11, {{45, {"Espoo", "Tampere"}}}}}));
  auto* r = Avaa_(QByteArray("\x01\x08", 2));
  ValitseKortit({11});
  KysymysKylla();
  Valitsin(nullptr, {45});
  Script.ExpectModal(QStringLiteral("TSiirtoYhteenvetoForm"), [](TCustomForm& F) {
    auto& f = dynamic_cast<TSiirtoYhteenvetoForm&>(F);
    // Numbers divisible by 1000 are the students' own rows, so 1000 would be removed and 1001
    // passed over. Removing them leaves no student to save.
    for (int32_t n : f.SiirtoLista->GetNumerot())
      if (n % 1000 == 0) f.SiirtoLista->DelSelectedRivi(n);
    f.btnTallenna->Click();
    return f.ModalResult();
  });
  Script.ExpectMessage(QStringLiteral("Kortteja päivitettiin 0"), IDOK);
  const int tallennuksia = FSave->SaveCount();
  r->FToimeenpanoMnu->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(FSave->SaveCount(), tallennuksia);
}

TEST_F(HakemusPaatosRekRuutuTest, DecisionsOfOneStudentOpenThatStudentOnce) {
  TPaatosAvaukset kirjuri;
  // The recorder replaces the window-opening service while the scope lives. It is declared first
  // so that it is destroyed last and the scope never refers to a dead object.
  TRekRuutuPalvelutScope scope(kirjuri);
  Paatokset(false);
  Avaa_(QByteArray("\x01", 1));
  // Decisions 11 and 14 are both of student 1.
  ValitseKortit({14, 11, 12});
  TMenuItem* juuri = Ikkuna()->FPopupMenu->Items();
  // The item is found by its place as the last one in the popup menu; the caption check stops the
  // test if another item has taken that place.
  TMenuItem* avaa = juuri->Items(juuri->Count() - 1);
  ASSERT_EQ(avaa->Caption(), QStringLiteral("Avaa opiskelijarekisterissä"));
  avaa->Click();
  ASSERT_EQ(kirjuri.Nimet.size(), 1);
  EXPECT_EQ(kirjuri.Nimet[0].toUpper(), QStringLiteral("OPPHENK"));
  QByteArray avattavat = kirjuri.Avattavat_[0];
  const TRekRuutuAvattavatHakuParams p = TRekRuutuUtils::GetAvattavatHakuParams(avattavat);
  // Decisions 14, 11 and 12 belong to students 1, 1 and 2, so the search line must name 1 and 2
  // once each.
  EXPECT_EQ(p.Haku, KorttinumerotHakuriviksi({1, 2}));
  EXPECT_EQ(p.ArkMode, amHaeMyosArkistosta);
}
