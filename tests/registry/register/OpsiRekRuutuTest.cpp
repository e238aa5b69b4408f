// The course and course-type registers' controllers: the parent-course
// cycle check before a save, the rule page's read-only states and the
// pages' place under the card editor.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "controls/OptionReq.h"
#include "controls/askoptionsfrm.h"
#include "controls/skctrls.h"
#include "controls/skctrlsEdit.h"
#include "platform/Buttons.h"
#include "platform/Interaction.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "print/VirtPrinter.h"
#include "registry/gradescreens/KurssiTieto.h"
#include "registry/gradescreens/eteneste.h"
#include "registry/grades/RekOpsiEdit.h"
#include "record/kortti.h"
#include "registry/national/SiirtoTestSupport.h"
#include "registry/register/OpsiRekRuutu.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistrySuoritukset.h"
#include "support/GlobalPrinterScope.h"
#include "support/TestSupport.h"

using namespace henkedittest;

namespace {

QByteArray KurssiLinkki(int32_t n) { return fakeserver::Int32Le(n); }

}  // namespace

class OpsiRekRuutuTest : public TRekRuutuFixture {
 protected:
  void SetUp() override {
    TRekRuutuFixture::SetUp();
    if (HasFatalFailure()) return;
    TFakeKentta emo = Maar(900, -1, QStringLiteral("Emokurssi"));
    emo.LinkKanta = QStringLiteral("Kurssit");
    emo.LinkMuoto = QStringLiteral("K2");
    const QString s = QStringLiteral("Kurssi");
    FKentat.Recreate(Rekisteri(QStringLiteral("Kurssit"), {Maar(2, 0, QStringLiteral("Nimi")), emo}, {s},
                               {Alu(2, s, QStringLiteral("txt"), 8, 8), Alu(900, s, QStringLiteral("lnk"), 8, 40)}));
  }
  // Courses 5..8 with these parents (0: none); the course window lists them.
  TKurssiRekRuutu* Kurssit(const std::map<int32_t, int32_t>& Emot) {
    for (int32_t k = 5; k <= 8; ++k) {
      std::map<int32_t, QByteArray> kentat = {{2, QStringLiteral("Kurssi %1").arg(k).toLatin1()}};
      auto e = Emot.find(k);
      if (e != Emot.end() && e->second > 0) kentat[900] = KurssiLinkki(e->second);
      Store().Put(QStringLiteral("Kurssit"), k, kentat);
    }
    auto* r = Avaa<TKurssiRekRuutu>(QStringLiteral("Kurssit"));
    Ikkuna()->HaeRivi(QString(), 0);
    return r;
  }
  void Avaa_(int32_t Kortti) {
    TNumListBox* l = Ikkuna()->NimiListaBox;
    l->ClearSelection();
    l->SetItemIndex(l->FindIndex(Kortti));
    l->SetSelected(l->FindIndex(Kortti), true);
    Ikkuna()->NimiListaClick(l);
  }
  void Kirjoita(int32_t Kentta, const QString& Teksti) {
    auto* e = dynamic_cast<TQuorEdit*>(Ikkuna()->HenkEdit()->FindControl(Kentta));
    ASSERT_TRUE(e);
    e->Edit(0)->SetText(Teksti);
  }
};

// Each row: the parents of courses 5..8; saving course 5 either goes or
// shows the cycle message, keeps the edit and sends nothing.
TEST_F(OpsiRekRuutuTest, AParentCourseThatClosesACycleRefusesTheSave) {
  struct TCase {
    const char* Nimi;
    std::map<int32_t, int32_t> Emot;
    bool Tallentuu;
    size_t Haut;  // parent fields read from the server
  };
  const TCase cases[] = {
      {"A with parent B, B with parent A", {{5, 6}, {6, 5}}, false, 1},
      {"A -> B -> C -> 0", {{5, 6}, {6, 7}}, true, 2},
      {"A -> B -> C -> B", {{5, 6}, {6, 7}, {7, 6}}, false, 2},
      {"A names itself", {{5, 5}}, false, 0},
      {"no parent", {}, true, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Nimi);
    auto* r = Kurssit(c.Emot);
    Avaa_(5);
    ASSERT_EQ(r->Index(), 5);
    Kirjoita(2, QStringLiteral("Uusi nimi"));
    ASSERT_TRUE(Ikkuna()->Save->Enabled());
    FServer.ClearRequests();
    if (!c.Tallentuu) Script.ExpectModal(QStringLiteral("Virheellinen emokurssi"), [](TCustomForm& F) {
        auto& q = dynamic_cast<TOptionRequForm&>(F);
        EXPECT_NE(q.Viesti->Text().indexOf(QStringLiteral("muodostaa kehän")), -1);
        return static_cast<int>(mrOk);
      });
    const int32_t tulos = Ikkuna()->SaveMuutokset(false);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(tulos != 0, c.Tallentuu);
    EXPECT_EQ(FServer.RequestsFor("SAVM").size(), c.Tallentuu ? 1u : 0u);
    EXPECT_EQ(FServer.RequestsFor("GET ").size(), c.Haut);
    EXPECT_EQ(Store().Field(QStringLiteral("Kurssit"), 5, 2),
              c.Tallentuu ? QByteArray("Uusi nimi") : QByteArray("Kurssi 5"));
    if (!c.Tallentuu) {
      EXPECT_TRUE(Ikkuna()->HenkEdit()->IsChanged()) << "the edit stays";
      EXPECT_TRUE(Ikkuna()->Save->Enabled());
    }
    Sulje();
  }
}

// Courses the server refuses to delete come back as a card of "name,card"
// lines and are listed under their headings; anything else as text.
TEST_F(OpsiRekRuutuTest, CoursesStillInUseAreListedWhereTheyAreUsed) {
  siirtotest::TSiirtoPalvelut palvelut;
  Kurssit({});
  Avaa_(5);
  TRekKorttiBase virheet;
  virheet.Clear();
  virheet.Add(1, "Kurssi 5,Opsi 2");
  virheet.Add(2, "\"Kurssi 6, syventävä\",Opiskelija 12");
  Script.ExpectMessage(QStringLiteral("Haluatko poistaa valitut kortit?"), IDYES);
  FSave->FailNextDelete(virheet.Data());
  Ikkuna()->PoistaClick(nullptr);
  ASSERT_EQ(palvelut.Listat.size(), 1u);
  const auto& l = palvelut.Listat[0];
  EXPECT_TRUE(l.Otsikko.contains(QStringLiteral("Seuraavia kursseja ei voitu poistaa, koska ne ovat käytössä.")));
  EXPECT_TRUE(l.Otsikko.contains(QStringLiteral("Poistettava kurssi|Käytössä opsissa / opiskelijan hopsissa")));
  ASSERT_EQ(l.Rivit.size(), 2u);
  EXPECT_EQ(l.Rivit[0], QStringList({QStringLiteral("Kurssi 5"), QStringLiteral("Opsi 2")}));
  EXPECT_EQ(l.Rivit[1], QStringList({QStringLiteral("Kurssi 6, syventävä"), QStringLiteral("Opiskelija 12")}));
  // A plain text from the server is still shown.
  Avaa_(5);
  Script.ExpectMessage(QStringLiteral("Haluatko poistaa valitut kortit?"), IDYES)
      .ExpectMessage(QStringLiteral("Kurssi on käytössä"), IDOK);
  FSave->FailNextDelete("Kurssi on käytössä");
  Ikkuna()->PoistaClick(nullptr);
  EXPECT_EQ(palvelut.Listat.size(), 1u);
}

// Each row: the card shown and the window's read-only state; the rule page
// is editable only on a course other than card 1 in a writable window.
TEST_F(OpsiRekRuutuTest, TheRulePageIsReadOnlyOnCardOneAndWithoutACard) {
  auto* r = Kurssit({});
  Store().Put(QStringLiteral("Kurssit"), 1, {{2, "Tuoteperheen kurssi"}});
  Ikkuna()->HaeRivi(QString(), 0);
  ASSERT_NE(r->FEtenEdit, nullptr);
  EXPECT_EQ(r->FEtenEdit->Parent(), r->Form());
  Ikkuna()->ClearRek();
  ASSERT_EQ(r->Index(), 0);
  EXPECT_TRUE(r->FEtenEdit->ReadOnly()) << "no card";
  Avaa_(1);
  EXPECT_TRUE(r->FEtenEdit->ReadOnly()) << "card 1";
  EXPECT_EQ(r->FEtenEdit->Index(), 1);
  Avaa_(6);
  EXPECT_FALSE(r->FEtenEdit->ReadOnly()) << "card 6";
  EXPECT_EQ(r->FEtenEdit->Index(), 6);
  Ikkuna()->SetReadOnly(true);
  r->EnabloiOikeudet(nullptr);
  EXPECT_TRUE(r->FEtenEdit->ReadOnly()) << "read-only window";
}

// The rule page sits at the bottom, as wide as the card editor, and the
// card editor takes the height above it; enlarged, the page is 220 high.
TEST_F(OpsiRekRuutuTest, TheRulePageLiesUnderTheCardEditor) {
  auto* r = Kurssit({});
  TCustomRekRuutu* w = Ikkuna();
  w->SetBounds(0, 0, 1024, 768);
  w->Show();
  Application->ProcessMessages();
  r->ResizeSpecialControls();
  const int ch = w->ClientHeight();
  EXPECT_EQ(r->FEtenEdit->Height(), 25);
  EXPECT_EQ(r->FEtenEdit->Top(), ch - 25);
  EXPECT_EQ(r->FEtenEdit->Width(), r->HenkEdit()->Width());
  EXPECT_EQ(r->HenkEdit()->Height(), ch - 25 - 5);
  r->FEtenEdit->SetBig(true);
  r->ResizeSpecialControls();
  EXPECT_EQ(r->FEtenEdit->Height(), 220);
  EXPECT_EQ(r->FEtenEdit->Top(), ch - 220);
  EXPECT_EQ(r->HenkEdit()->Height(), ch - 220 - 5);
}

// The course-type page follows right 28 and the window's read-only state,
// and each card chosen.
TEST_F(OpsiRekRuutuTest, TheCourseTypePageFollowsRightTwentyEight) {
  struct TCase {
    QByteArray Oikeudet;
    bool Kaytossa;
  };
  const TCase cases[] = {{QByteArray("\x01\x02\x1c", 3), true}, {QByteArray("\x01\x02", 2), false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Kaytossa ? "right 28" : "no right 28");
    Oikeuksin({{"kurtype", c.Oikeudet}});
    auto* r = Avaa<TKurTypeRekRuutu>(QStringLiteral("KurType"));
    Ikkuna()->HaeRivi(QString(), 0);
    ASSERT_NE(r->FKurssiTieto, nullptr);
    ASSERT_GT(Ikkuna()->NimiListaBox->Count(), 1);
    TNumListBox* l = Ikkuna()->NimiListaBox;
    l->SetItemIndex(1);
    l->SetSelected(1, true);
    Ikkuna()->NimiListaClick(l);
    EXPECT_EQ(r->FKurssiTieto->Index(), l->GetNum(1));
    EXPECT_EQ(r->FKurssiTieto->Enabled(), c.Kaytossa);
    Ikkuna()->SetReadOnly(true);
    r->EnabloiOikeudet(nullptr);
    EXPECT_FALSE(r->FKurssiTieto->Enabled());
    Sulje();
  }
}

// ---------------------------------------------------------------------------
// Curricula

class OpsiRekRuutuOpsiTest : public TRekRuutuFixture {
 protected:
  void AsennaPalvelimelle() override { InstallFakeRegistrySuoritukset(FServer); }
  TOpsiRekRuutu* Opsit() {
    Oikeuksin({{"opsi", QByteArray("\x01\x02\x08", 3)}, {"kurssit", QByteArray("\x01", 1)}});
    auto* r = Avaa<TOpsiRekRuutu>(QStringLiteral("Opsi"));
    Ikkuna()->HaeRivi(QString(), 0);
    return r;
  }
  void ValitseRivit(const std::vector<int>& Rivit) {
    TNumListBox* l = Ikkuna()->NimiListaBox;
    l->SetItemIndex(Rivit.front());
    for (int i = 0; i < l->Count(); ++i) l->SetSelected(i, false);
    for (int x : Rivit) l->SetSelected(x, true);
    Ikkuna()->NimiListaClick(l);
  }
};

// The recomputation follows the selection; without one both items are off.
TEST_F(OpsiRekRuutuOpsiTest, TheSelectedCurriculaAreRecomputed) {
  auto* r = Opsit();
  ASSERT_GE(Ikkuna()->NimiListaBox->Count(), 1);
  ASSERT_NE(r->FPaivitaOpsiMnu, nullptr);
  EXPECT_EQ(r->FPaivitaOpsiMnu->Parent(), r->Form()->Lisatoiminnot);
  EXPECT_EQ(r->FTulostaOpsiMnu->Parent(), r->Form()->TulostusMenu);
  Ikkuna()->ClearRek();
  r->EnabloiOikeudet(nullptr);
  EXPECT_FALSE(r->FPaivitaOpsiMnu->Enabled());
  EXPECT_FALSE(r->FTulostaOpsiMnu->Enabled());
  ValitseRivit({0});
  ASSERT_TRUE(r->FPaivitaOpsiMnu->Enabled());
  EXPECT_TRUE(r->FTulostaOpsiMnu->Enabled());
  r->FPaivitaOpsiMnu->Click();
  const auto lsko = FServer.RequestsFor("LSKO");
  ASSERT_EQ(lsko.size(), 1u);
  EXPECT_EQ(lsko[0].Payload, fakeserver::Len32(KurssiLinkki(Ikkuna()->NimiListaBox->GetNum(0))));
}

// Cancelling the view question or the print dialog prints nothing and
// leaves the printer's orientation; the default view asks the server with
// the course register's default sort order.
TEST_F(OpsiRekRuutuOpsiTest, ThePrintoutAsksTheServerOnlyWithATarget) {
  testsupport::TGlobalPrinterScope tulostin;
  GlobalPrinter->SetOrientation(vpoLandscape);
  auto* r = Opsit();
  ValitseRivit({0});
  Script.ExpectModal(QStringLiteral("Valitse näkymä"), static_cast<int>(mrCancel));
  r->FTulostaOpsiMnu->Click();
  TVirtualPrinterOrientation suunta = vpoLandscape;
  Script.ExpectModal(QStringLiteral("Valitse näkymä"), [](TCustomForm& F) {
    auto& k = dynamic_cast<TAskOptionFrm&>(F);
    k.OptionGrp->SetItemIndex(0);
    return static_cast<int>(mrOk);
  });
  Script.ExpectModal(QString(), [&suunta](TCustomForm&) {
    suunta = GlobalPrinter->Orientation();
    return static_cast<int>(mrCancel);
  });
  r->FTulostaOpsiMnu->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(suunta, vpoPortrait) << "portrait while the dialog is open";
  EXPECT_EQ(GlobalPrinter->Orientation(), vpoLandscape) << "put back";
  EXPECT_TRUE(FServer.RequestsFor("OPSI").empty());
}

// Each row: the rows selected and the register's rights; the tree is
// read-only in group-change mode even with rights 38 and 39.
TEST_F(OpsiRekRuutuOpsiTest, SeveralSelectedCurriculaGiveAReadOnlyTree) {
  struct TCase {
    const char* Nimi;
    std::vector<int> Rivit;
    QByteArray Oikeudet;
    bool LukuVain, Raahaus, KurssiMuutos;
  };
  const TCase cases[] = {
      {"one card, 38 and 39", {0}, QByteArray("\x01\x02\x26\x27", 4), false, true, true},
      {"one card, no 38 or 39", {0}, QByteArray("\x01\x02", 2), false, false, false},
      {"two cards, 38 and 39", {0, 1}, QByteArray("\x01\x02\x26\x27", 4), true, false, false},
  };
  Store().Put(QStringLiteral("Opsi"), 90, {{2, "Toinen opetussuunnitelma"}});
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Nimi);
    Oikeuksin({{"opsi", c.Oikeudet}, {"kurssit", QByteArray("\x01", 1)}});
    auto* r = Avaa<TOpsiRekRuutu>(QStringLiteral("Opsi"));
    Ikkuna()->HaeRivi(QString(), 0);
    ASSERT_GE(Ikkuna()->NimiListaBox->Count(), 2);
    ASSERT_NE(r->FOpsiEdit, nullptr);
    ValitseRivit(c.Rivit);
    EXPECT_EQ(r->FOpsiEdit->ReadOnly(), c.LukuVain);
    EXPECT_EQ(r->FOpsiEdit->AllowDragging(), c.Raahaus);
    EXPECT_EQ(r->FOpsiEdit->AllowKurssiChange(), c.KurssiMuutos);
    EXPECT_EQ(r->FOpsiEdit->Index(), Ikkuna()->NimiListaBox->GetNum(c.Rivit.front()));
    Sulje();
  }
}

// The demo curriculum as a user sees it at 96 dpi: the tree editor right
// under the card editor, as wide as it, down to the window's bottom; the
// editor's area is drawn (not the form's bare background everywhere).
TEST_F(OpsiRekRuutuOpsiTest, TheDemoCurriculumDrawnAtNinetySixDpi) {
  auto* r = Opsit();
  TCustomRekRuutu* w = Ikkuna();
  w->SetBounds(0, 0, 1024, 768);
  w->Show();
  Application->ProcessMessages();
  const int rivi = w->NimiListaBox->FindIndex(1);
  ASSERT_GE(rivi, 0);
  ValitseRivit({rivi});
  r->ResizeSpecialControls();
  Application->ProcessMessages();
  ASSERT_NE(r->FOpsiEdit, nullptr);
  THenkEdit* h = r->HenkEdit();
  EXPECT_TRUE(h->Visible());
  EXPECT_EQ(r->FOpsiEdit->Top(), h->Top() + h->Height() + 5);
  EXPECT_EQ(r->FOpsiEdit->Width(), h->Width());
  EXPECT_EQ(r->FOpsiEdit->Top() + r->FOpsiEdit->Height(), w->ClientHeight() - 2);
  EXPECT_GT(r->FOpsiEdit->Height(), 100);
  EXPECT_LT(r->FOpsiEdit->Left() + r->FOpsiEdit->Width(), w->ListaPaneeli->Left());
  const QImage kuva = w->Widget()->grab().toImage();
  ASSERT_FALSE(kuva.isNull());
  kuva.save(testsupport::RenderPath(QStringLiteral("OpsiRekRuutu.png")));
  // Inside the editor some pixels differ from its top-left corner's.
  const QRect alue(r->FOpsiEdit->Left(), r->FOpsiEdit->Top(), r->FOpsiEdit->Width(), r->FOpsiEdit->Height());
  const QColor kulma = kuva.pixelColor(alue.topLeft() + QPoint(1, 1));
  int erilaisia = 0;
  for (int y = alue.top(); y < alue.bottom(); y += 3)
    for (int x = alue.left(); x < alue.right(); x += 3)
      if (kuva.pixelColor(x, y) != kulma) ++erilaisia;
  EXPECT_GT(erilaisia, 50);
  w->Hide();
}
