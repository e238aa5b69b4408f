/*
 * Drives a course list panel against a fake server and judges an edit mainly by the bytes of the
 * requests recorded in FServer. The first fixture builds a form with the panel, picks a course
 * that has a group and lets tests call the grid's cell edit handler or a command directly. The
 * second adds the edit strip, where a test types into fields and clicks Save. Dialogs are answered
 * by FScript, so an expected answer has to be queued before the action that opens the dialog.
 * Requests pile up in FServer until cleared, which is why tests clear them just before the step
 * they measure.
 */
#include <gtest/gtest.h>

#include <QtEndian>
#include <memory>

#include "PerustiedotKysymykset.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLink.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "session/muutos.h"
#include "Utils/SafeStringList.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "support/FakeVakriEditori.h"
#include "support/FakeVakriPerustiedot2.h"
#include "vakri/basedata/VakriJaaRyhmiin.h"
#include "vakri/basedata/VakriPerustietoListaKurssit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKurssit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace kurssipaneelitest {

// The bytes are written lowest first whatever the host order: 300 becomes 2c 01 00 00.
QByteArray U32(uint32_t V) {
  QByteArray b(4, '\0');
  qToLittleEndian<uint32_t>(V, b.data());
  return b;
}
// Puts a two-byte little-endian length before the bytes: "TP" becomes 02 00 54 50. The cast keeps
// 16 bits, so B has to be shorter than 65536 bytes.
QByteArray L16(const QByteArray& B) {
  QByteArray n(2, '\0');
  qToLittleEndian<uint16_t>(static_cast<uint16_t>(B.size()), n.data());
  return n + B;
}

class KurssiPaneeliTest : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function. Without this check the
    // lines below would run on a server or school that was never set up.
    if (HasFatalFailure()) return;
    SetInteractionService(&FScript);
    FKomennot = std::make_unique<TFakeVakriPerustiedot2>(FServer);
    form = std::make_unique<TForm>();
    form->SetBounds(0, 0, 900, 500);
    paneeli = new TKurssiPerusTietoEdit(form.get());
    paneeli->SetParent(form.get());
    paneeli->SetAlign(alClient);
    paneeli->SetKoulu(FKoulu);
    paneeli->CreateSarakkeet();
    grid = paneeli->ListaCtrl();
    grid->SetOverrideOikeudet(true);
    paneeli->Paivita();
    // The loop condition ends the search at the first course with a group. An item that is not a
    // TKurssi gives null from the cast and is passed over.
    for (int i = 0; i < FKoulu->Kurssit()->Count() && !kurssi; ++i) {
      auto* k = dynamic_cast<TKurssi*>(VakriOlio(FKoulu->Kurssit()->Items(i)));
      if (k && k->Ryhmat()->Count() >= 1) kurssi = k;
    }
    // Tests use kurssi without checking it, so data with no suitable course has to stop here.
    ASSERT_NE(kurssi, nullptr);
    form->Show();
  }
  void TearDown() override {
    // The form goes first, while the dialog script and the base fixture's server and school still
    // exist for whatever its controls do when destroyed.
    form.reset();
    SetInteractionService(nullptr);
    VakriNakymaPalvelinTest::TearDown();
  }
  template <class S>
  S* Sarake() {
    // Adds a column of the wanted class to the grid and returns it, because OnEdit takes the
    // column to tell which value is being edited. The test never deletes it.
    auto* s = new S;
    grid->AddSarake(s, QStringLiteral("S"), 80);
    return s;
  }
  void Valitse(TKurssi* K) {
    // The list lives only for this call; it carries the single course into the grid's selection.
    TSafeTList l;
    l.Add(VakriItem(K));
    grid->SetValitutOliot(&l);
  }
  std::unique_ptr<TFakeVakriPerustiedot2> FKomennot;
  std::unique_ptr<TForm> form;
  // Plain pointers into the form and the school. They are not deleted here, and paneeli and grid
  // must not be used after form is reset.
  TKurssiPerusTietoEdit* paneeli = nullptr;
  TResTiedotCtrl* grid = nullptr;
  TKurssi* kurssi = nullptr;
};

TEST_F(KurssiPaneeliTest, ListsTheSchoolsCourses) {
  EXPECT_EQ(grid->PerusTyyppi(), vakrityyppi::Kurssi);
  EXPECT_EQ(grid->NakyvaLista()->Count(), FKoulu->Kurssit()->Count());
}

// The expected record is one byte 1, the course index in four bytes, the field number, a one-byte
// length and the value as text. A typed 0 is sent as "-1", so the record ends 54 02 2d 31, while
// an empty cell is sent as "0" and ends 54 01 30.
TEST_F(KurssiPaneeliTest, NumberOfAssessmentsCellSendsField84) {
  auto* s = Sarake<TArviointikertojaSarake>();
  struct {
    const char* Nimi;
    QString Data;
    QByteArray Arvo;
  } tapaukset[] = {{"zero is none", QStringLiteral("0"), "-1"}, {"empty is unset", QString(), "0"},
                   {"three", QStringLiteral("3"), "3"}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Without this the second case would find the first case's MUUT as well and the count of one
    // would fail.
    FServer.ClearRequests();
    EXPECT_TRUE(grid->OnEdit(grid, kurssi, s, t.Data, QString()));
    const auto muut = FServer.RequestsFor("MUUT");
    ASSERT_EQ(muut.size(), 1u);
    EXPECT_EQ(muut[0].Payload.toHex(' '),
              (QByteArray(1, '\1') + U32(kurssi->Idx()) + QByteArray(1, static_cast<char>(84)) +
               QByteArray(1, static_cast<char>(t.Arvo.size())) + t.Arvo)
                  .toHex(' '));
  }
}

// The refusal and the answer to its message are both set up before the edit, since the message
// opens inside OnEdit. OnEdit still returns true when the server refuses. The request holds "TP"
// and the course index, each behind its two-byte length, and then two zero bytes.
TEST_F(KurssiPaneeliTest, NumberOfGroupsCellAsksTheServerAndTellsARefusal) {
  auto* s = Sarake<TKurssiRyhmiaSarake>();
  FKomennot->Hylkaa("ADDR");
  const auto viesti = perustiedottest::Vastaa(FScript, QStringLiteral("Ryhmien poisto"), 'O');
  EXPECT_TRUE(grid->OnEdit(grid, kurssi, s, QStringLiteral("0"), QString()));
  EXPECT_TRUE(viesti->Teksti.contains(QStringLiteral("Ryhmiä, joissa on vielä opiskelijoita, ei poistettu.")));
  const auto addr = FServer.RequestsFor("ADDR");
  ASSERT_EQ(addr.size(), 1u);
  EXPECT_EQ(addr[0].Payload.toHex(' '), (L16("TP") + L16(U32(kurssi->Idx())) + QByteArray(2, '\0')).toHex(' '));
  // A text that is no number sends nothing.
  FServer.ClearRequests();
  grid->OnEdit(grid, kurssi, s, QStringLiteral("x"), QString());
  EXPECT_TRUE(FServer.RequestsFor("ADDR").empty());
}

// The edit itself stays silent: it sends nothing and only raises the panel's error count to 1.
// StopEdit then shows the message and sets the count back to 0.
TEST_F(KurssiPaneeliTest, AGradeThatClashesIsNotSavedAndToldWhenTheEditEnds) {
  auto* s = Sarake<TKurssiLkAsteSarake>();
  // Another course already has the identifier this one would get.
  QString tunniste;
  // The school fills tunniste with the identifier the course would have with grade 9. The rival
  // course is created with that very text, so the clash does not depend on the test composing it
  // correctly.
  ASSERT_TRUE(FKoulu->CheckUusiKurssiTunniste(kurssi->Lyhenne(), QStringLiteral("9"), kurssi->KurssiKoodi(),
                                              kurssi->Opsi(), tunniste, kurssi));
  ASSERT_TRUE(VakriTalk()->AddKurssi(FKoulu->KouluId(), 0, tunniste, QStringLiteral("Toinen"), kurssi->Lyhenne(),
                                     QStringLiteral("9"), kurssi->KurssiKoodi(), 0, MakeMurto(1, 1, true)));
  // Brings the new course into the school. The check below makes sure it is there, for otherwise
  // the edit would have nothing to clash with.
  VakriUpdateNow();
  ASSERT_NE(FKoulu->FindKurssi(tunniste), nullptr);
  FServer.ClearRequests();
  grid->OnEdit(grid, kurssi, s, QStringLiteral("9"), QString());
  EXPECT_TRUE(FServer.RequestsFor("MUUT").empty());
  EXPECT_EQ(paneeli->EditVirheita(), 1);
  // Queued only now, since the cell edit above is expected to open no dialog.
  const auto viesti = perustiedottest::Vastaa(FScript, QStringLiteral("Virhe tiedoissa"), 'O');
  paneeli->StopEdit(nullptr);
  EXPECT_TRUE(viesti->Teksti.contains(QStringLiteral("Tietoja ei muutettu.")));
  EXPECT_EQ(paneeli->EditVirheita(), 0);
}

// Runs the same command three times: answered No and then Yes on a course with one group, then on
// a course with several groups. The division window made the first time is remembered and compared
// later, to show that it is reused and given the new course.
TEST_F(KurssiPaneeliTest, OneGroupMovesEveryChooserOrOpensTheDivision) {
  TKurssi* yksi = nullptr;
  for (int i = 0; i < FKoulu->Kurssit()->Count() && !yksi; ++i) {
    auto* k = dynamic_cast<TKurssi*>(VakriOlio(FKoulu->Kurssit()->Items(i)));
    // The course needs at least one chooser, otherwise there would be nobody for the command to
    // move.
    if (k && k->Ryhmat()->Count() == 1 && k->Valinnat()->Count() > 0) yksi = k;
  }
  ASSERT_NE(yksi, nullptr);
  auto* komento = static_cast<TKurssiTiedotCtrl*>(grid)->SijoitaRyhmaan();
  ASSERT_NE(komento, nullptr);
  Valitse(yksi);
  // No opens the divide-into-groups window on the course, kept for later.
  perustiedottest::Vastaa(FScript, QStringLiteral("Varmista valintojen tallennus"), 'N');
  // One click opens two dialogs, first the question and then the window, and the expectations are
  // queued in that order.
  FScript.ExpectModal(QStringLiteral("Ryhmäjako"), static_cast<int>(mrOk));
  komento->Click();
  ASSERT_NE(paneeli->OppFormi(), nullptr);
  EXPECT_EQ(paneeli->OppFormi()->Kurssi(), yksi);
  EXPECT_EQ(paneeli->OppFormi()->Tag(), 77);
  EXPECT_TRUE(FServer.RequestsFor("RVAM").empty());
  // Yes moves every chooser into the one group.
  perustiedottest::Vastaa(FScript, QStringLiteral("Varmista valintojen tallennus"), 'Y');
  komento->Click();
  const auto rvam = FServer.RequestsFor("RVAM");
  ASSERT_EQ(rvam.size(), 1u);
  // For a course with index 7 this is 07 00 00 00 01 00 00 00 00 00. The length 2 is given because
  // a zero byte would otherwise end the literal after 01. No clearing is needed before counting,
  // as the No round was shown to send no RVAM.
  EXPECT_EQ(rvam[0].Payload.toHex(' '), (U32(yksi->Idx()) + QByteArray("\x01\x00", 2) + U32(0)).toHex(' '));
  TJaaRyhmiinForm* ikkuna = paneeli->OppFormi();
  // A course of several groups opens it without a question.
  TKurssi* monta = nullptr;
  for (int i = 0; i < FKoulu->Kurssit()->Count() && !monta; ++i) {
    auto* k = dynamic_cast<TKurssi*>(VakriOlio(FKoulu->Kurssit()->Items(i)));
    if (k && k->Ryhmat()->Count() >= 2) monta = k;
  }
  ASSERT_NE(monta, nullptr);
  // The fixture's course is replaced so that the selection and the checks below speak of the same
  // one.
  kurssi = monta;
  Valitse(kurssi);
  FScript.ExpectModal(QStringLiteral("Ryhmäjako"), static_cast<int>(mrOk));
  komento->Click();
  EXPECT_EQ(paneeli->OppFormi(), ikkuna);
  ASSERT_NE(paneeli->OppFormi(), nullptr);
  EXPECT_EQ(paneeli->OppFormi()->Kurssi(), kurssi);
  EXPECT_EQ(paneeli->OppFormi()->Tag(), 77);
}

// ---- the edit strip

class KurssiMuokkausTest : public KurssiPaneeliTest {
 protected:
  // The edit controls have to exist before the selected course is loaded into them by SetTiedot.
  // Requests are cleared last, so tests count only what they cause themselves.
  void SetUp() override {
    KurssiPaneeliTest::SetUp();
    if (HasFatalFailure()) return;
    FEditori = std::make_unique<TFakeVakriEditori>(FServer);
    paneeli->CreateEditControls();
    // Stands in for the owner's confirmation: it records which mode was asked and returns the
    // answer the test has chosen. In these tests 0 lets the change go and -1 declines it.
    paneeli->OnVarmistaMuutos = [this](int Moodi, TObject*) {
      FKysytyt.push_back(Moodi);
      return FVastaus;
    };
    Valitse(kurssi);
    paneeli->SetTiedot(false, true);
    FServer.ClearRequests();
  }
  // One item of a change record (values under 255 bytes).
  static QByteArray Kohta(int Kentta, const QByteArray& Arvo) {
    // Field byte, length byte, value: Kohta(158, "Uusi nimi") is 9e 09 and the nine letters. Field
    // numbers above 127 keep their bits through the cast to char.
    return QByteArray(1, static_cast<char>(Kentta)) + QByteArray(1, static_cast<char>(Arvo.size())) + Arvo;
  }
  std::unique_ptr<TFakeVakriEditori> FEditori;
  std::vector<int> FKysytyt;
  int FVastaus = 0;
};

// Only the name is typed, yet the record carries the unchanged fields too, in the fixed order 157,
// 158, 159, 160, 155, 156, 166. The comparison is byte for byte, so another order would fail.
TEST_F(KurssiMuokkausTest, ANameChangeSendsEveryFieldAndAFreshIdentifier) {
  EXPECT_EQ(paneeli->KurLyhenneEdit()->GetDataText(), kurssi->Lyhenne());
  EXPECT_EQ(paneeli->KurKestoEdit()->GetData(), MurtoToRaw(kurssi->Vvt()));
  EXPECT_EQ(paneeli->ToimintoPanel()->Height(), 150);
  EXPECT_EQ(paneeli->EditGroup()->Height(), 142);
  paneeli->KurNimiEdit()->ChangeDataText(QStringLiteral("Uusi nimi"));
  ASSERT_TRUE(paneeli->TallennaNappi()->Enabled());
  // The identifier is built from its end: abbreviation and grade always, then the code and Opsi()
  // in front when they are not empty. Abbreviation ABC, grade 2, code K1 and an empty Opsi() give
  // K1/ABC/2.
  QString tunniste = kurssi->Lyhenne() + QStringLiteral("/") + kurssi->LkAste();
  if (!kurssi->KurssiKoodi().isEmpty()) tunniste = kurssi->KurssiKoodi() + QStringLiteral("/") + tunniste;
  if (!kurssi->Opsi().isEmpty()) tunniste = kurssi->Opsi() + QStringLiteral("/") + tunniste;
  // A course without a type is sent as 0.
  const uint32_t tyyppi = kurssi->KurssiTyyppi() ? kurssi->KurssiTyyppi()->Idx() : 0;
  const QByteArray odotus = QByteArray(1, '\1') + U32(kurssi->Idx()) + Kohta(157, StrToRaw(kurssi->Lyhenne())) +
                            Kohta(158, "Uusi nimi") + Kohta(159, U32(tyyppi)) +
                            Kohta(160, StrToRaw(kurssi->KurssiKoodi())) + Kohta(155, StrToRaw(kurssi->LkAste())) +
                            Kohta(156, MurtoToRaw(kurssi->Vvt())) + Kohta(166, StrToRaw(tunniste));
  paneeli->TallennaNappi()->Click();
  const auto muut = FServer.RequestsFor("MUUT");
  ASSERT_EQ(muut.size(), 1u);
  EXPECT_EQ(muut[0].Payload.toHex(' '), odotus.toHex(' '));
  EXPECT_TRUE(FKysytyt.empty()) << "neither abbreviation nor code changed";
  EXPECT_FALSE(paneeli->TallennaNappi()->Enabled());
}

// A refused change record is told; the typed name and Save stay, for one
// course and for several alike.
TEST_F(KurssiMuokkausTest, ARefusedChangeKeepsTheTypedValues) {
  TKurssi* toinen = nullptr;
  for (int i = 0; i < FKoulu->Kurssit()->Count() && !toinen; ++i) {
    auto* k = dynamic_cast<TKurssi*>(VakriOlio(FKoulu->Kurssit()->Items(i)));
    // The second course has to differ from the first but share its Tyyppi(), to make up a
    // selection of several alike.
    if (k && k != kurssi && k->Tyyppi() == kurssi->Tyyppi()) toinen = k;
  }
  ASSERT_NE(toinen, nullptr);
  for (bool monta : {false, true}) {
    SCOPED_TRACE(monta);
    TSafeTList l;
    l.Add(VakriItem(kurssi));
    if (monta) l.Add(VakriItem(toinen));
    grid->SetValitutOliot(&l);
    paneeli->SetTiedot(false, true);
    ASSERT_EQ(paneeli->Multiple(), monta);
    paneeli->KurNimiEdit()->ChangeDataText(QStringLiteral("Hylätty nimi"));
    ASSERT_TRUE(paneeli->TallennaNappi()->Enabled());
    FEditori->Hylkaa("MUUT", "#ERROR Tieto on lukittu");
    QString teksti;
    // The dialog runs inside the Click below, so teksti is still alive when the handler writes to
    // it. Other dialog classes leave it empty, and the text check then fails.
    FScript.ExpectModal(QStringLiteral("Virhe tallennettaessa"), [&teksti](TCustomForm& F) {
      if (auto* r = dynamic_cast<TOptionRequForm*>(&F)) teksti = r->Viesti->Text();
      F.SetModalResult(mrOk);
      return static_cast<int>(mrOk);
    });
    FServer.ClearRequests();
    paneeli->TallennaNappi()->Click();
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    // The count is one in both rounds, also with two courses selected.
    EXPECT_EQ(FServer.RequestsFor("MUUT").size(), 1u);
    EXPECT_TRUE(teksti.contains(QStringLiteral("Tieto on lukittu"))) << teksti.toStdString();
    EXPECT_EQ(paneeli->KurNimiEdit()->GetDataText(), QStringLiteral("Hylätty nimi"));
    EXPECT_TRUE(paneeli->TallennaNappi()->Enabled());
    // The typed text stays in the field only; the course in the school must not have taken it.
    EXPECT_NE(kurssi->Nimi(), QStringLiteral("Hylätty nimi"));
  }
}

// Mode 1 belongs to the abbreviation and mode 2 to the code. The accepted case comes last, so the
// declined ones run while the course still has its first values.
TEST_F(KurssiMuokkausTest, IdentityChangesAreConfirmedAndADeclinedOneIsPutBack) {
  struct TCase {
    int Moodi;
    int Vastaus;
    bool Lahtee;
  };
  for (const TCase& c : {TCase{1, -1, false}, TCase{2, -1, false}, TCase{2, 0, true}}) {
    // The trace number joins mode and answer: 9, 19 and 20 for the three cases.
    SCOPED_TRACE(c.Moodi * 10 + c.Vastaus);
    FKysytyt.clear();
    FServer.ClearRequests();
    FVastaus = c.Vastaus;
    // Loads the course again, so text left in the strip by the round before does not carry over.
    paneeli->SetTiedot(false, true);
    TQuorEdit* e = c.Moodi == 1 ? paneeli->KurLyhenneEdit() : paneeli->KurKoodiEdit();
    const QString vanha = e->GetDataText();
    e->ChangeDataText(QStringLiteral("UUSI9"));
    paneeli->TallennaNappi()->Click();
    EXPECT_EQ(FKysytyt, std::vector<int>{c.Moodi});
    EXPECT_EQ(FServer.RequestsFor("MUUT").size(), c.Lahtee ? 1u : 0u);
    if (!c.Lahtee) {
      EXPECT_EQ(e->GetDataText(), vanha) << "the loaded value is back as a pending change";
    }
  }
}

// Saving after UusiTieto sends a KUR+ with the typed values. With neither code nor Opsi() entered
// the identifier is abbreviation and grade, UUS7/2, and the course is found by it straight after
// the click, with no update called from the test.
TEST_F(KurssiMuokkausTest, ANewCourseIsOneLongAndCreatedByItsIdentifier) {
  paneeli->UusiTieto(nullptr);
  EXPECT_EQ(paneeli->KurKestoEdit()->GetData(), MurtoToRaw(MakeMurto(1, 1, true)));
  paneeli->KurLyhenneEdit()->ChangeDataText(QStringLiteral("UUS7"));
  paneeli->KurLkAsteEdit()->ChangeDataText(QStringLiteral("2"));
  paneeli->KurNimiEdit()->ChangeDataText(QStringLiteral("Uusi kurssi"));
  paneeli->TallennaNappi()->Click();
  EXPECT_EQ(FServer.RequestsFor("KUR+").size(), 1u);
  TKurssi* uusi = FKoulu->FindKurssi(QStringLiteral("UUS7/2"));
  ASSERT_NE(uusi, nullptr);
  EXPECT_EQ(uusi->Nimi(), QStringLiteral("Uusi kurssi"));
  EXPECT_TRUE(FKysytyt.empty()) << "a new course asks nothing";
}

}  // namespace kurssipaneelitest
