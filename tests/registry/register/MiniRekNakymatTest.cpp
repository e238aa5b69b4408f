// The linked-card view of a study record and the decision view on the demo
// registers: what a new card is filled with, the courses handed in, another
// student's card read-only, the delete button, a linked card that is gone,
// the marks of a save from a student or grade-book window, the decision's
// link field, and the demonstration view as drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <type_traits>
#include <mutex>

#include "controls/Ilmoita.h"
#include "controls/LargeFonts.h"
#include "controls/askoptionsfrm.h"
#include "controls/skctrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/register/MiniRekNakymat.h"
#include "session/clioikeudet.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeDemoArviointikirjat.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryOppLisa.h"
#include "support/FakeRegistrySave.h"
#include "support/Restore.h"
#include "support/TestSupport.h"
#include "Utils/utils.h"

namespace minireknakymattest {

using fakeopplisa::Linkki;
using fakeopplisa::LinkkiRivit;

// Fixture that opens one view at a time against the faked server. FScript holds the expected
// dialogs and the lambdas that play the user, so an expectation has to be queued before the call
// that opens the dialog. The views are members so that those lambdas and TearDown can reach them.
class MiniRekNakymatTest : public testsupport::TDemoRekisteriIstunto {
 public:
  void AsennaPalvelimelle() override {
    TFakeSaveStore::Install(FServer);
    InstallFakeDemoOppLisa(FServer);
    InstallFakeDemoArviointikirjat(FServer);
    TFakeRegistryState& s = FServer.State<TFakeRegistryState>();
    // Held over both the search and the push_back, so looking up PkHenk and adding it are one
    // step. The register is added only when it is not found, which keeps a second entry of the
    // same name out.
    std::lock_guard<std::mutex> hold(s.Mutex);
    if (!s.FindRegister(QStringLiteral("PkHenk"))) {
      TFakeRegister r;
      r.Name = QStringLiteral("PkHenk");
      r.Fi = r.Sv = r.En = QStringLiteral("Arviointikirjat");
      s.Registers.push_back(r);
    }
  }
  void TearDown() override {
    // The views go before the window they were opened over, and all of them before the base class
    // tears down its session.
    FNakyma.reset();
    FPaatos.reset();
    if (FIsanta && FIsanta->Form()) {
      FIsanta->Form()->SetForceClose(true);
      delete FIsanta->Form();
    }
    Application->ProcessMessages();
    // A dialog that was expected but never came fails the test here, not where it was queued.
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    TDemoRekisteriIstunto::TearDown();
  }

  // The returned pointer is borrowed: it holds until the next Avaa or TearDown. Kortti 0 opens a
  // new card, and Index() is then -1.
  TOppMiniRekRuutu* Avaa(const char* Kanta, int32_t Kortti, int32_t Tyyppi) {
    FNakyma = std::make_unique<TOppMiniRekRuutu>(QString::fromLatin1(Kanta), QStringLiteral("Suoritukseen liitetty"),
                                                 QString::number(Kortti), Tyyppi);
    return FNakyma.get();
  }
  // Shows the view over Isanta; Kayttaja plays the user.
  int Nayta(TCustomForm* Isanta, const std::function<void()>& Kayttaja) {
    // Queued first because ShowForm does not return until the window is done. The script gives
    // mrNone, so Kayttaja has to end with a click that closes the window; the result is then read
    // from the view.
    FScript.ExpectModal(QStringLiteral("Suoritukseen liitetty"), [&](TCustomForm&) {
      Kayttaja();
      return mrNone;
    });
    FNakyma->ShowForm(Isanta);
    return FNakyma->ModalResult();
  }
  THenkEdit* Edit() { return FNakyma->HenkEdit(); }
  TCustomMiniRekRuutu* Ikkuna() { return FNakyma->MiniForm(); }
  // A register window the view is opened from, on card Kortti.
  TCustomRekRuutu* Isanta(const char* Kanta, int32_t Kortti) {
    FIsanta = TRekRuutu::Avaa<TSimpleRekRuutu>(QString::fromLatin1(Kanta), QStringLiteral("Isäntä"), {}, 1);
    FIsanta->Form()->ValitseKortti(Kortti);
    // Lets messages queued by the choice of card be handled before a view is opened over the
    // window.
    Application->ProcessMessages();
    return FIsanta->Form();
  }

  // The card editors' Tab trackers chain themselves into the application's
  // message handler; views that go in the order they came leave links of
  // the chain behind. Put back for the next test.
  testsupport::TRestore<std::remove_reference_t<decltype(Application->OnMessage)>> FViestit{Application->OnMessage};
  // Declared after FViestit: members are destroyed in reverse order, so the message handler is put
  // back last.
  TInteractionScript FScript;
  std::unique_ptr<TOppMiniRekRuutu> FNakyma;
  std::unique_ptr<TOppPaatosRekRuutu> FPaatos;
  // Stays null in tests that open no host window; TearDown deletes its form.
  TRekRuutu* FIsanta = nullptr;
};

// The type number settles the fields, not the register alone: suortopit has grading field 11 as
// type 5 but no grading field as type 9.
TEST_F(MiniRekNakymatTest, KindsOfView) {
  struct Tapaus {
    const char* Kanta;
    int32_t Tyyppi;
    TIntegerArray Arvosanat;
    TIntegerArray Estetyt;
    int32_t Asteikko;
  };
  const Tapaus tapaukset[] = {{"suornaytot", 4, {25, 26, 27, 30, 40}, {2, 20, 3}, 800},
                              {"suortopit", 5, {11}, {2}, 11},
                              {"suorhyvluvut", 6, {40, 99}, {2}, 11},
                              {"suortopit", 9, {}, {2}, 11}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Tyyppi);
    TOppMiniRekRuutu* v = Avaa(t.Kanta, 0, t.Tyyppi);
    EXPECT_EQ(v->GradingFields(), t.Arvosanat);
    EXPECT_EQ(v->DisabledFields(), t.Estetyt);
    EXPECT_EQ(v->ArvAsteikko(), t.Asteikko);
    EXPECT_EQ(v->Index(), -1) << "no number: a new card";
    EXPECT_EQ(v->Opsi(), nullptr) << "the curriculum is the caller's";
    EXPECT_EQ(v->ModalResult(), mrNone);
    EXPECT_TRUE(Edit()->ShowSanlaMenu());
    for (int32_t k : t.Estetyt) {
      // A disabled field need not have a control on the form; one without is passed over.
      if (TCaptionControl* c = Edit()->FindControl(k)) {
        EXPECT_FALSE(c->EnabledStatus()) << k;
      }
    }
  }
}

// Choosing a card removes only the view's plain notice; its other notices
// and its change timer stay.
TEST_F(MiniRekNakymatTest, ChoosingACardRemovesOnlyThePlainNotice) {
  TOppMiniRekRuutu* v = Avaa("suortopit", 0, 5);
  TCustomMiniRekRuutu* ikkuna = Ikkuna();
  ASSERT_NE(ikkuna, nullptr);
  ShowIlmo(ikkuna, QStringLiteral("Viesti"), QStringLiteral("Otsikko"));
  ShowTimeoutIlmo(ikkuna);
  ikkuna->SetChangeAjastin(5);
  // Checked before the choice too, so that the null after SetIndex can only mean the choice
  // removed the notice.
  ASSERT_NE(FindIlmo(ikkuna, QStringLiteral("Ilmo")), nullptr);
  v->SetIndex(0);
  EXPECT_EQ(FindIlmo(ikkuna, QStringLiteral("Ilmo")), nullptr);
  EXPECT_NE(FindIlmo(ikkuna, QStringLiteral("TimeoutIlmo")), nullptr);
  EXPECT_EQ(ikkuna->ChangeAjastin(), 5);
  RemoveIlmo(ikkuna);
}

TEST_F(MiniRekNakymatTest, ANewPeriodIsFilledFromTheStudyRecord) {
  TOppMiniRekRuutu* v = Avaa("suortopit", 0, 5);
  v->SetOppilas(2);
  v->SetTyyppi(5);
  v->SetKurssi(6);
  // The repeated call is deliberate: the list must stay {6}, not become {6, 6}.
  v->SetKurssi(6);
  EXPECT_EQ(v->KurssitIn(), TIntegerArray{6}) << "a course is handed in once";
  // The host shows card 2 of OppHenk, the same number as SetOppilas above.
  TCustomRekRuutu* isanta = Isanta("OppHenk", 2);
  EXPECT_EQ(Nayta(isanta,
                  [&] {
                    // The values handed in before showing arrive in the card: student 2 in field
                    // 2, type 5 in field 7, course 6 in field 3.
                    EXPECT_EQ(VarRawToInt(Edit()->GetFieldData(2)), 2);
                    EXPECT_EQ(VarRawToInt(Edit()->GetFieldData(7)), 5);
                    EXPECT_EQ(VarRawToInt(Edit()->GetFieldData(3)), 6);
                    EXPECT_EQ(v->Kurssi(), 6);
                    EXPECT_TRUE(Edit()->FindControl(11)->EnabledStatus()) << "the course is filled";
                    Ikkuna()->TallennaJaPoistuBtn->Click();
                  }),
            mrOk);
  EXPECT_TRUE(v->OppRek());
  EXPECT_EQ(v->ArvKirjaIdx(), -1);
  const int32_t uusi = v->Index();
  ASSERT_GT(uusi, 0) << "the saved card's number is left for the caller";
  // Field 1000 marks a save made from a student window and 1001 one made from a grade book. Only
  // one of them is filled: here 1000 is "1" and 1001 is empty.
  EXPECT_EQ(Store().Field(QStringLiteral("suortopit"), uusi, 1000), QByteArray("1"));
  EXPECT_TRUE(Store().Field(QStringLiteral("suortopit"), uusi, 1001).isEmpty());
  EXPECT_EQ(VarRawToInt(Store().Field(QStringLiteral("suortopit"), uusi, 3)), 6);
}

TEST_F(MiniRekNakymatTest, ASaveFromAGradeBookCarriesTheBook) {
  TOppMiniRekRuutu* v = Avaa("suortopit", fakeopplisa::Topi1, 5);
  v->SetOppilas(1);
  v->SetKurssi(6);
  // PkHenk is the register added in AsennaPalvelimelle. Opening over its card 2 is what makes this
  // a grade-book save.
  TCustomRekRuutu* isanta = Isanta("PkHenk", 2);
  Nayta(isanta, [&] {
    Edit()->ChangeFieldData(16, "Toinen Oy");
    Ikkuna()->TallennaJaPoistuBtn->Click();
  });
  EXPECT_FALSE(v->OppRek());
  EXPECT_EQ(v->ArvKirjaIdx(), 2);
  // Unlike the flag in 1000, field 1001 holds the number of the book's card, here 2.
  EXPECT_EQ(VarRawToInt(Store().Field(QStringLiteral("suortopit"), fakeopplisa::Topi1, 1001)), 2);
  EXPECT_TRUE(Store().Field(QStringLiteral("suortopit"), fakeopplisa::Topi1, 1000).isEmpty());
}

TEST_F(MiniRekNakymatTest, ADemonstrationGetsTheRecordsCourseBesideItsOwn) {
  TOppMiniRekRuutu* v = Avaa("suornaytot", fakeopplisa::Naytto1, 4);
  EXPECT_EQ(v->KurssitIn(), (TIntegerArray{3, 4})) << "the card's own courses";
  v->SetOppilas(1);
  v->SetKurssi(7);
  // Course 3 is already on the card, so only 7 is new: {3, 4} with 7 and 3 handed in gives {3, 4,
  // 7}.
  v->SetKurssi(3);
  Nayta(nullptr, [&] {
    TIntegerArray kurssit;
    MultiLinkitTaulukkoon(Edit()->GetFieldData(3), kurssit, false);
    EXPECT_EQ(kurssit, (TIntegerArray{3, 4, 7}));
    EXPECT_FALSE(Ikkuna()->ReadOnly());
    EXPECT_TRUE(v->PoistaBtn()->Enabled());
    // Delete: No keeps the window, Yes unlinks (the card stays).
    FScript.ExpectMessage(QStringLiteral("Haluatko varmasti poistaa rekisterikortin"), IDNO);
    // The click itself opens the question, so each answer is queued just before its click.
    v->PoistaBtn()->Click();
    EXPECT_EQ(Ikkuna()->ModalResult(), mrNone);
    FScript.ExpectMessage(QStringLiteral("Haluatko varmasti poistaa?"), IDYES);
    v->PoistaBtn()->Click();
  });
  EXPECT_EQ(v->ModalResult(), mrOk);
  // With mrOk, Index 0 tells the caller that the link is gone. The card's bytes are still in the
  // store and no SAVM request was sent.
  EXPECT_EQ(v->Index(), 0);
  EXPECT_FALSE(Store().CardBytes(QStringLiteral("suornaytot"), fakeopplisa::Naytto1).isEmpty());
  EXPECT_TRUE(FServer.RequestsFor("SAVM").empty());
}

TEST_F(MiniRekNakymatTest, AnotherStudentsCardIsReadOnly) {
  TOppMiniRekRuutu* v = Avaa("suornaytot", fakeopplisa::Naytto1, 4);
  // The same card opens for editing when student 1 is set; only the student number differs here.
  v->SetOppilas(2);
  Nayta(nullptr, [&] {
    EXPECT_TRUE(Ikkuna()->ReadOnly());
    EXPECT_FALSE(v->PoistaBtn()->Enabled());
    // Both are grading fields of type 4, which would otherwise be open.
    for (int32_t k : {26, 40}) EXPECT_FALSE(Edit()->FindControl(k)->EnabledStatus()) << k;
    Ikkuna()->Hylkaa->Click();
  });
  EXPECT_EQ(v->Index(), fakeopplisa::Naytto1);
}

TEST_F(MiniRekNakymatTest, ALinkedCardThatIsGoneAsksWhatToDo) {
  struct Tapaus {
    int Valinta;  // -1: cancelled
    int32_t Index;
    int Tulos;
  };
  // Option 0 goes on with a new card (Index -1). Option 1 and cancelling both leave Index 0, so
  // only mrIgnore against mrNone tells them apart.
  for (const Tapaus& t : {Tapaus{0, -1, mrNone}, Tapaus{1, 0, mrIgnore}, Tapaus{-1, 0, mrNone}}) {
    SCOPED_TRACE(t.Valinta);
    // Queued before Avaa because the question is already asked while the view is being
    // constructed.
    FScript.ExpectModal(QStringLiteral("Suoritukseen liitetty rekisterikortti on poistettu."), [&](TCustomForm& F) {
      // A cast to a reference throws if some other dialog turns up, so the test cannot go on with
      // the wrong one.
      auto& d = dynamic_cast<TAskOptionFrm&>(F);
      EXPECT_EQ(d.ListCaption(), QStringLiteral("Valitse toimenpide"));
      EXPECT_EQ(d.OptionGrp->Items()->Count(), 2);
      if (t.Valinta < 0) return mrCancel;
      d.OptionGrp->SetItemIndex(t.Valinta);
      return mrOk;
    });
    TOppMiniRekRuutu* v = Avaa("suortopit", 77, 5);
    EXPECT_EQ(v->Index(), t.Index);
    EXPECT_EQ(v->ModalResult(), t.Tulos);
  }
}

TEST_F(MiniRekNakymatTest, TheDecisionsLinkFieldIsTheServers) {
  FPaatos = std::make_unique<TOppPaatosRekRuutu>(QStringLiteral("OppPaatokset"), QStringLiteral("Uusi päätös"));
  EXPECT_EQ(FPaatos->Index(), -1);
  FPaatos->SetLnkKentta(2);
  FPaatos->EnabloiOikeudet(nullptr);
  THenkEdit* e = FPaatos->HenkEdit();
  // ASSERT_NE inside a lambda leaves only the lambda, not the test, and needs it to return void.
  auto tarkista = [&] {
    TCaptionControl* c = e->FindControl(2);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Text(), QStringLiteral("- automaattinen -"));
    EXPECT_FALSE(c->EnabledStatus());
  };
  tarkista();
  FScript.ExpectModal(QStringLiteral("Uusi päätös"), [&](TCustomForm&) {
    e->ChangeFieldData(3, "Opiskeluoikeus jatkuu");
    FPaatos->MiniForm()->TallennaBtn->Click();
    EXPECT_FALSE(FPaatos->MiniForm()->TallennaBtn->Enabled()) << "marked saved";
    // A change of rights rebuilds the fields: still the server's.
    FTalk->Oikeudet()->ReadOikeudet();
    FPaatos->EnabloiOikeudet(FPaatos->MiniForm());
    tarkista();
    FPaatos->MiniForm()->Hylkaa->Click();
    return mrNone;
  });
  FPaatos->ShowForm(nullptr);
  // The window was closed with Hylkaa, yet the result is mrOk because the card had been saved
  // before that.
  EXPECT_EQ(FPaatos->ModalResult(), mrOk);
  EXPECT_TRUE(FServer.RequestsFor("SAVM").empty()) << "the caller copies the card";
  // The card is still readable from the editor after the window has closed, and RekKorttiData
  // gives the same data.
  TRekKortti* k = FPaatos->MiniForm()->HenkEdit()->NykKortti();
  EXPECT_EQ(k->Get(3), QByteArray("Opiskeluoikeus jatkuu"));
  EXPECT_EQ(FPaatos->RekKorttiData(), k->Data());
}

TEST_F(MiniRekNakymatTest, TheDemonstrationViewAsDrawn) {
  // The pixel sizes below hold only at 96 dots per inch.
  ASSERT_EQ(ScreenPixels(), 96);
  TOppMiniRekRuutu* v = Avaa("suornaytot", fakeopplisa::Naytto1, 4);
  v->SetOppilas(1);
  Ikkuna()->Font()->SetName(QStringLiteral("DejaVu Sans"));
  FScript.ExpectModal(QStringLiteral("Suoritukseen liitetty"), [&](TCustomForm&) {
    Application->ProcessMessages();
    EXPECT_EQ(Ikkuna()->Width(), 800);
    EXPECT_EQ(Ikkuna()->Height(), 600);
    TButton* tallenna = Ikkuna()->TallennaBtn;
    TButton* poista = v->PoistaBtn();
    EXPECT_EQ(poista->Caption(), QStringLiteral("Poista"));
    EXPECT_EQ(poista->Left(), tallenna->Left() + tallenna->Width() + 2);
    EXPECT_EQ(poista->Top(), tallenna->Top());
    EXPECT_EQ(poista->Width(), tallenna->Width());
    EXPECT_EQ(poista->Height(), 25);
    // The button's bottom edge is 4 pixels above the client area's; with a height of 25 its top is
    // at ClientHeight - 29.
    EXPECT_EQ(poista->Top() + poista->Height(), Ikkuna()->ClientHeight() - 4);
    QImage kuva = Ikkuna()->Widget()->grab().toImage();
    EXPECT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("oppminirek.png"))));
    // The targets field is disabled (grey), a grade field is not.
    auto piste = [&](int32_t Kentta) {
      TCaptionControl* c = Edit()->FindControl(Kentta);
      // Samples a point 8 pixels in from the control's lower right corner, mapped to window
      // coordinates because the image is of the whole window. A control of 100 by 24 is read at
      // (92, 16).
      const QPoint p = c->Widget()->mapTo(Ikkuna()->Widget(), QPoint(c->Width() - 8, c->Height() - 8));
      return QColor(kuva.pixel(p));
    };
    EXPECT_NE(piste(20), piste(26));
    // Two open fields must match; without this, the difference from field 20 could come from
    // something other than its being disabled.
    EXPECT_EQ(piste(26), piste(40));
    Ikkuna()->Hylkaa->Click();
    return mrNone;
  });
  v->ShowForm(nullptr);
}

}  // namespace minireknakymattest
