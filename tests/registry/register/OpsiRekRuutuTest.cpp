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
#include "record/kanta.h"
#include "print/SivutusTestSupport.h"
#include "print/VirtPrinter.h"
#include "registry/gradescreens/KurssiTieto.h"
#include "registry/gradescreens/eteneste.h"
#include "registry/grades/RekOpsiEdit.h"
#include "registry/national/ePerusteSiirrot.h"
#include "registry/register/OpsiRekRuutu.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryTyopaivat.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistrySuoritukset.h"
#include "support/GlobalPrinterScope.h"
#include "support/TestSupport.h"
#include "support/ViestiListaKaappaus.h"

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
    // Field 51, the qualification part's code, makes the import of parts
    // available; the test group 7 reads it too.
    TFakeAsettelu koodi = Alu(51, s, QStringLiteral("txt"), 8, 72);
    koodi.ReadGroups = {1, 7};
    FKentat.Recreate(Rekisteri(QStringLiteral("Kurssit"),
                               {Maar(2, 0, QStringLiteral("Nimi")), Maar(51, 0, QStringLiteral("Tutkinnon osan koodi")), emo},
                               {s},
                               {Alu(2, s, QStringLiteral("txt"), 8, 8), Alu(900, s, QStringLiteral("lnk"), 8, 40), koodi}));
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

// Deleting courses asks with the study-record box and sends its state;
// the courses the server keeps are listed with where they are in use.
TEST_F(OpsiRekRuutuTest, DeletingCoursesAsksForTheStudyRecordsAndListsTheCoursesInUse) {
  struct TCase {
    const char* Nimi;
    bool Kylla;
    bool Laatikko;
    QByteArray Virheet;
  };
  const QByteArray kaytossa = FakeCard(
      0, {{1, "Kurssi 6,Lukion opsi"}, {2, "\"Kurssi 7, syventava\",Maijan hops"}, {3, QByteArray()}, {4, "x,y"}});
  const TCase cases[] = {
      {"No", false, true, {}},
      {"Yes", true, false, {}},
      {"Yes with the study records", true, true, {}},
      {"courses in use", true, false, kaytossa},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Nimi);
    Kurssit({});
    Avaa_(6);
    ASSERT_EQ(FOhjain->Index(), 6);
    FServer.ClearRequests();
    Script.ExpectModal(QStringLiteral("Poistetaanko?"), [&c](TCustomForm& F) {
      auto& o = dynamic_cast<TOptionRequForm&>(F);
      EXPECT_EQ(o.Viesti->Text(), QStringLiteral("Haluatko poistaa valitut kortit?"));
      EXPECT_EQ(o.BoxCount(), 1);
      auto* laatikko = dynamic_cast<TCheckBox*>(o.Box(0));
      EXPECT_EQ(laatikko->Caption(), QStringLiteral("Poista opiskelijan suoritukset"));
      EXPECT_FALSE(laatikko->Checked());
      laatikko->SetChecked(c.Laatikko);
      (c.Kylla ? o.Yes : o.No)->Click();
      return o.ModalResult();
    });
    if (!c.Virheet.isEmpty()) FSave->FailNextDelete(c.Virheet);
    TViestiListaKaappaus lista;
    Ikkuna()->PoistaClick(nullptr);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    const auto poistot = FServer.RequestsFor("DELK");
    ASSERT_EQ(poistot.size(), c.Kylla ? 1u : 0u);
    if (c.Kylla) {
      fakeserver::TFakeReader d{poistot[0].Payload};
      EXPECT_EQ(fakeserver::DecodeText(d.Len16()), QStringLiteral("KURSSIT"));
      EXPECT_EQ(d.Byte(), c.Laatikko ? '1' : '0');
      EXPECT_EQ(d.Len32(), fakeserver::Int32Le(6));
      EXPECT_EQ(FOhjain->Index(), 0);
    }
    if (c.Virheet.isEmpty()) {
      EXPECT_EQ(lista.Listoja, 0);
    } else {
      EXPECT_EQ(lista.Otsikko, QStringLiteral("Seuraavia kursseja ei voitu poistaa, koska ne ovat käytössä."));
      EXPECT_EQ(lista.Rivit, (QStringList{QStringLiteral("Poistettava kurssi\tKäytössä opsissa / opiskelijan hopsissa"),
                                          QStringLiteral("Kurssi 6\tLukion opsi"),
                                          QStringLiteral("Kurssi 7, syventava\tMaijan hops")}))
          << "the list ends at the first empty line";
    }
    Sulje();
  }
}

// A refusal that is no list of courses (a plain message) is still shown.
TEST_F(OpsiRekRuutuTest, APlainRefusalOfACourseDeletionIsShownAsText) {
  Kurssit({});
  Avaa_(6);
  Script.ExpectModal(QStringLiteral("Poistetaanko?"), [](TCustomForm& F) {
    auto& o = dynamic_cast<TOptionRequForm&>(F);
    o.Yes->Click();
    return o.ModalResult();
  });
  Script.ExpectMessage(QStringLiteral("Kurssi on käytössä"), IDOK);
  FSave->FailNextDelete("Kurssi on käytössä");
  TViestiListaKaappaus lista;
  Ikkuna()->PoistaClick(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(Script.LastMessage().Caption, QStringLiteral("Korttien poistossa virheitä"));
  EXPECT_EQ(lista.Listoja, 0);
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
// card editor takes the height above it; shrunk, the page is its tab row
// (25 high), enlarged (as it starts) 220 high.
TEST_F(OpsiRekRuutuTest, TheRulePageLiesUnderTheCardEditor) {
  auto* r = Kurssit({});
  TCustomRekRuutu* w = Ikkuna();
  w->SetBounds(0, 0, 1024, 768);
  w->Show();
  Application->ProcessMessages();
  EXPECT_TRUE(r->FEtenEdit->Big());
  r->FEtenEdit->SetBig(false);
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

// "Hae ePerusteista" shows where the course register has the part code
// (field 51) and opens the wizard of the parts' import over the window.
// "Hae ePerusteista" opens the wizard of the parts' import over the window
// (the qualification register's tests check the item's field condition).
TEST_F(OpsiRekRuutuTest, TheImportOfQualificationPartsOpensOverTheWindow) {
  Oikeuksin({{"kurssit", QByteArray("\x01\x02\x1f", 3)}});
  auto* r = Kurssit({});
  ASSERT_TRUE(r->FEPerusteMnu);
  EXPECT_TRUE(r->FEPerusteMnu->Visible());
  Avaa_(5);
  ASSERT_TRUE(r->FEPerusteMnu->Enabled());
  Script.ExpectModal(QStringLiteral("FromEPerusteForm"), [](TCustomForm& f) {
    auto* e = dynamic_cast<TFromEPerusteForm*>(&f);
    EXPECT_TRUE(e && e->KurssiTuonti());
    return static_cast<int>(mrCancel);
  });
  r->FEPerusteMnu->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(AliIkkunat().empty()) << "opened here, not asked of the modules above";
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

// A curriculum is deleted only after its own question (No is the default):
// no study-record box, the server's errors as text.
TEST_F(OpsiRekRuutuOpsiTest, DeletingACurriculumAsksItsOwnQuestion) {
  Opsit();
  ASSERT_GE(Ikkuna()->NimiListaBox->Count(), 1);
  const int32_t opsi = Ikkuna()->NimiListaBox->GetNum(0);
  for (const int vastaus : {IDNO, IDYES}) {
    SCOPED_TRACE(vastaus);
    ValitseRivit({0});
    FServer.ClearRequests();
    Script.ExpectMessage(QStringLiteral("Oletko varma että haluat poistaa koko opetussunnitelman?"), vastaus);
    if (vastaus == IDYES) {
      FSave->FailNextDelete("Opsi on käytössä");
      Script.ExpectMessage(QStringLiteral("Opsi on käytössä"), IDOK);
    }
    Ikkuna()->PoistaClick(nullptr);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_TRUE(Script.Log().join(QLatin1Char('\n')).contains(QStringLiteral("Poistetaanko opetussuunnitelma?")));
    if (vastaus == IDNO) {
      EXPECT_EQ(Script.LastMessage().DefaultButton, IDNO);
    }
    const auto poistot = FServer.RequestsFor("DELK");
    ASSERT_EQ(poistot.size(), vastaus == IDYES ? 1u : 0u);
    if (vastaus == IDYES) {
      fakeserver::TFakeReader d{poistot[0].Payload};
      EXPECT_EQ(fakeserver::DecodeText(d.Len16()), QStringLiteral("OPSI"));
      EXPECT_EQ(d.Byte(), '0');
      EXPECT_EQ(d.Len32(), fakeserver::Int32Le(opsi));
      EXPECT_EQ(Script.LastMessage().Caption, QStringLiteral("Korttien poistossa virheitä"));
    }
  }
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

// In the preview the curriculum's table begins right under its header, at
// the header's left edge and in its columns.
TEST_F(OpsiRekRuutuOpsiTest, ThePrintoutsTableStandsUnderItsHeader) {
  testsupport::TGlobalPrinterScope tulostin;
  auto* r = Opsit();
  ValitseRivit({0});
  FServer.SetReply("OPSI", FakeTyopaivaGrid({{QStringLiteral("Opetussuunnitelma"), QStringLiteral("Kurssi")}}));
  Script.ExpectModal(QStringLiteral("Valitse näkymä"), [](TCustomForm& F) {
    dynamic_cast<TAskOptionFrm&>(F).OptionGrp->SetItemIndex(0);
    return static_cast<int>(mrOk);
  });
  sivutustest::TPaaGridinAlku alku;
  sivutustest::EsikatseleJaMittaa(Script, alku);
  r->FTulostaOpsiMnu->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  // The reply marks no header cells: the header is empty here.
  EXPECT_EQ(alku.Top, alku.HeaderinAla);
  EXPECT_EQ(alku.Left, 0);
  EXPECT_EQ(alku.SarakeVasen, alku.HeaderSarakeVasen);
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
