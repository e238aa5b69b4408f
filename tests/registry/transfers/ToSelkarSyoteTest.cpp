// The import wizard as a person uses it: clicks on the field list's boxes
// and texts, the keys of the search in that list, the Delete key and the
// show filters of the data list, the unknown values typed row by row.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>

#include "controls/kysyrivi.h"
#include "controls/skctrlsCombo.h"
#include "platform/Keys.h"
#include "registry/transfers/ToSelkarFormTestSupport.h"
#include "support/KayttajanSyote.h"
#include "support/RealInput.h"

using namespace toselkartesti;

namespace {

class ToSelkarSyoteTest : public TToSelkarFixture {
 protected:
  // The demo loader's file up to the field list: student number, surname
  // and e-mail, mapped by their names and none checked.
  void Kenttiin(const QByteArray& Rivit) {
    W->Show();
    ValitseTyyppi(kCsv);
    W->SiirtoTiedosto->SetText(Tiedosto(QStringLiteral("tuonti.csv"), Rivit));
    W->Seuraava->Click();
    ASSERT_EQ(W->Vaihe(), 1);
    W->Seuraava->Click();
    ASSERT_EQ(W->Vaihe(), 3);
    ASSERT_EQ(Kohteet(), QStringLiteral("Opiskelijanumero->K11|Sukunimi->K2|Sähköpostiosoite->K33"));
  }
  QWidget* Alue(TCustomListBox* L) { return realinput::ListArea(L); }
  void Ruutuun(int I) { realinput::Click(Alue(W->Kentat), realinput::BoxOf(W->Kentat, I)); }
  void Tekstiin(int I) { realinput::Click(Alue(W->Kentat), realinput::TextOf(W->Kentat, I)); }
  QString Valitut() {
    QString r;
    for (int i = 0; i < W->Kentat->Count(); ++i) r += W->Kentat->Checked(i) ? u'x' : u'-';
    return r;
  }
  // The search's one-line question answered with a text and Enter.
  void Hakusana(const QString& Teksti) {
    Script.ExpectModal(QStringLiteral("Etsi hakusanalla"), [Teksti](TCustomForm& F) {
      auto& q = dynamic_cast<TKysyNimi&>(F);
      q.Rivi->SetText(Teksti);
      realinput::Key(q.Rivi->Widget(), Qt::Key_Return);
      return q.ModalResult();
    });
  }
  void Ctrl(Qt::Key K) { realinput::KeyIn(W->Kentat->Widget(), K, Qt::ControlModifier); }
};

TEST_F(ToSelkarSyoteTest, TheSettingsAreClickedOnTheirBoxes) {
  W->Show();
  ValitseTyyppi(kCsv);
  W->SiirtoTiedosto->SetText(Tiedosto(QStringLiteral("tuonti.csv"), "010101-123A;Aalto;a@b.fi\r\n"));
  syote::Klikkaa(W->Seuraava);
  ASSERT_EQ(W->Vaihe(), 1);
  auto ruutuun = [](TControl* C) { syote::Klikkaa(C, 6, C->Height() / 2); };
  // "Tuo kaikki uutena" takes the options that concern existing cards
  // away, and gives them back.
  ruutuun(W->KaikkiUutenaChk);
  EXPECT_FALSE(W->HuomioiArkisto->Enabled() || W->CaseSensitiveChk->Enabled() || W->SailytaVanhatChk->Enabled());
  EXPECT_TRUE(W->IsotPieniksi->Enabled());
  ruutuun(W->KaikkiUutenaChk);
  EXPECT_TRUE(W->HuomioiArkisto->Enabled() && W->CaseSensitiveChk->Enabled() && W->SailytaVanhatChk->Enabled());
  // What is clicked is what the transfer takes on Next.
  ruutuun(W->IsotPieniksi);
  ruutuun(W->SailytaVanhatChk);
  ASSERT_EQ(W->MSarjaFrame->ButtonCount(), 4);
  ruutuun(W->MSarjaFrame->Buttons(1));
  EXPECT_EQ(W->MSarjaFrame->ItemIndex(), 1);
  syote::Klikkaa(W->Seuraava);
  ASSERT_EQ(W->Vaihe(), 3);
  EXPECT_TRUE(S().Optiot().Sisaltaa(soU2L) && S().Optiot().Sisaltaa(soMonirivit));
  EXPECT_FALSE(S().Optiot().Sisaltaa(soArkisto) || S().Optiot().Sisaltaa(soCaseSens) ||
               S().Optiot().Sisaltaa(soUusina));
  EXPECT_EQ(S().Loader()->CharSet(), csOEM);
}

TEST_F(ToSelkarSyoteTest, TheFieldListsBoxAndTextAreTwoClicks) {
  Kenttiin("010101-123A;Aalto;a@b.fi\r\n");
  // A mapped field: its text checks it, its box alone unchecks and checks
  // it again; no search dialog opens for either.
  Tekstiin(0);
  EXPECT_EQ(Valitut(), QStringLiteral("x--"));
  Ruutuun(0);
  EXPECT_EQ(Valitut(), QStringLiteral("---"));
  Ruutuun(1);
  EXPECT_EQ(Valitut(), QStringLiteral("-x-"));
  // The text of a checked field asks for its target: the surname goes to
  // the call name.
  Kohde("K4");
  Tekstiin(1);
  EXPECT_EQ(Valitut(), QStringLiteral("-x-"));
  EXPECT_EQ(Kohteet(), QStringLiteral("Opiskelijanumero->K11|Sukunimi->K4|Sähköpostiosoite->K33"));
  // An empty target unmaps the e-mail; its box then asks for a target, and
  // a cancelled search leaves it unchecked.
  Ruutuun(2);
  Kohde("");
  Tekstiin(2);
  EXPECT_EQ(Kohteet(), QStringLiteral("Opiskelijanumero->K11|Sukunimi->K4|Sähköpostiosoite"));
  EXPECT_EQ(Valitut(), QStringLiteral("-x-"));
  Kohde(nullptr);
  Ruutuun(2);
  EXPECT_EQ(Valitut(), QStringLiteral("-x-"));
  Kohde("K33");
  Ruutuun(2);
  EXPECT_EQ(Valitut(), QStringLiteral("-xx"));
  EXPECT_EQ(Kohteet(), QStringLiteral("Opiskelijanumero->K11|Sukunimi->K4|Sähköpostiosoite->K33"));
}

TEST_F(ToSelkarSyoteTest, CtrlFAndCtrlNFindTheFieldsByTheirNames) {
  W->SetSearchEnabled(true);
  Kenttiin("010101-123A;Aalto;a@b.fi\r\n");
  EXPECT_TRUE(W->SearchEnabled());
  EXPECT_TRUE(W->Ohje->Text().endsWith(
      QStringLiteral("Voit hakea listasta hiiren kakkosen Etsi -toiminnolla tai CTRL+F -pikanäppäimellä.")));
  W->Kentat->SetFocus();
  // A word without "*" is looked for anywhere in the name, in any case.
  Hakusana(QStringLiteral("NIMI"));
  Ctrl(Qt::Key_F);
  EXPECT_EQ(W->Kentat->ItemIndex(), 1);
  EXPECT_TRUE(W->Kentat->Selected(1));
  // On from the hit: nothing further, told once; then from the top again.
  Kysymys(W->Caption(), QStringLiteral("Antamallasi hakusanalla ei löytynyt lisää osumia"), 'o', IDI_ASTERISK);
  Ctrl(Qt::Key_N);
  Ctrl(Qt::Key_N);
  EXPECT_EQ(W->Kentat->ItemIndex(), 1);
  // With "*" the pattern stands as given, "?" taking one letter.
  Hakusana(QStringLiteral("s?h*"));
  Ctrl(Qt::Key_F);
  EXPECT_EQ(W->Kentat->ItemIndex(), 2);
  EXPECT_FALSE(W->Kentat->Selected(1));
}

TEST_F(ToSelkarSyoteTest, TheRightButtonsMenuOffersTheSearch) {
  W->SetSearchEnabled(true);
  Kenttiin("010101-123A;Aalto;a@b.fi\r\n");
  QWidget* alue = Alue(W->Kentat);
  struct TKursori {
    QPoint Paikka = QCursor::pos();
    ~TKursori() { QCursor::setPos(Paikka); }
  } kursori;
  // The menu opened with the right button below the list's lines; an
  // entry's enabled state (1, 0), -1 when there is no such entry.
  auto avaa = [alue]() {
    const QPoint p(alue->width() / 2, alue->height() - 10);
    QCursor::setPos(alue->mapToGlobal(p));
    QTest::mouseClick(realinput::WindowOf(alue), Qt::RightButton, {}, realinput::InWindow(alue, p));
    Application->ProcessMessages();
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
  };
  auto kaytossa = [](QMenu* M, const QString& Teksti) {
    for (QAction* a : M->actions())
      if (a->text().section(u'\t', 0, 0).remove(u'&') == Teksti) return a->isEnabled() ? 1 : 0;
    return -1;
  };
  QMenu* m = avaa();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(kaytossa(m, QStringLiteral("Etsi...")), 1);
  EXPECT_EQ(kaytossa(m, QStringLiteral("Etsi seuraava")), 0) << "nothing searched yet";
  Hakusana(QStringLiteral("posti"));
  ASSERT_TRUE(syote::KlikkaaValikossa(m, QStringLiteral("Etsi...")));
  Application->ProcessMessages();
  EXPECT_EQ(W->Kentat->ItemIndex(), 2);
  m = avaa();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(kaytossa(m, QStringLiteral("Etsi seuraava")), 1);
  m->close();
}

TEST_F(ToSelkarSyoteTest, EscapeAsksBeforeTheTransferIsBrokenOff) {
  Kenttiin("010101-123A;Aalto;a@b.fi\r\n");
  W->Kentat->SetFocus();
  Kysymys(QStringLiteral("Haluatko varmasti lopettaa?"), QStringLiteral("Haluatko keskeyttää tiedonsiirron?"), 'n');
  realinput::KeyIn(W->Kentat->Widget(), Qt::Key_Escape);
  EXPECT_TRUE(W->Visible());
  EXPECT_EQ(W->Vaihe(), 3);
  Kysymys(QStringLiteral("Haluatko varmasti lopettaa?"), QString(), 'y');
  realinput::KeyIn(W->Kentat->Widget(), Qt::Key_Escape);
  EXPECT_FALSE(W->Visible());
}

TEST_F(ToSelkarSyoteTest, DeleteAndTheShowFiltersChangeTheDataListsCounts) {
  const QByteArray sukunimi1 = Store().Field(QStringLiteral("OppHenk"), 1, 2);
  Kenttiin(Numero(1) + ";" + sukunimi1 + ";uusi@b.fi\r\n9998;Uusi;u@b.fi\r\n9999;Toinen;t@b.fi\r\n");
  W->ValKaikkiBtn->Click();
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 4);
  ValitseTunnistus(0);
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 5);
  EXPECT_EQ((QStringList{W->FUudetLbl->Caption(), W->FMuuttuvatLbl->Caption()}), (QStringList{"2", "1"}));
  // A click on the first new card's line and Delete: one new card left.
  TListBox* lista = W->SiirtoLista->Lista();
  const int rivi = W->SiirtoLista->FindRiviIndex(1000);
  ASSERT_GE(rivi, 0);
  realinput::Click(Alue(lista), realinput::TextOf(lista, rivi));
  ASSERT_TRUE(lista->Selected(rivi));
  realinput::KeyIn(lista->Widget(), Qt::Key_Delete);
  EXPECT_EQ(W->FUudetLbl->Caption(), QStringLiteral("1"));
  EXPECT_EQ(W->SiirtoLista->FindRiviIndex(1000), -1);
  // The "Uusia:" box clicked off (on its box) hides the other new card.
  syote::Klikkaa(W->FUudetChk, 6, W->FUudetChk->Height() / 2);
  EXPECT_FALSE(W->FUudetChk->Checked());
  EXPECT_EQ(W->SiirtoLista->FindRiviIndex(2000), -1);
  EXPECT_EQ(W->SiirtoLista->LineCount(), 2) << "the changed card and its existing card";
  // Only the shown cards go on.
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 7);
  EXPECT_EQ(W->TulosMemo->Lines()->Get(2), QStringLiteral("Uusia rekisterikortteja: 0"));
  EXPECT_EQ(W->TulosMemo->Lines()->Get(4), QStringLiteral("Muuttuvia rekisterikortteja: 1"));
}

TEST_F(ToSelkarSyoteTest, UnknownValuesAreGivenRowByRowWithEnterBetween) {
  // A column for the gender: neither text is a choice of the field.
  ASSERT_NO_FATAL_FAILURE(TuntemattomiinArvoihin("030303-789K;Tuntematon\r\n040404-111D;Outo\r\n"));
  ASSERT_EQ(W->RemapLista->UniqLineCount(), 2);
  TListBox* rivit = W->RemapLista->Lista();
  // The value typed into the box: its beginning completes the choice.
  auto kirjoita = [this](const QString& Alku) {
    auto* box = dynamic_cast<TQuorValintaBox*>(W->RemapLinkBox());
    ASSERT_NE(box, nullptr);
    auto* c = box->Widget()->findChild<QComboBox*>();
    ASSERT_TRUE(c && c->lineEdit());
    ASSERT_TRUE(c->lineEdit()->hasFocus()) << "the box takes the focus";
    QTest::keyClicks(c->lineEdit(), Alku);
  };
  // A click on the first row's text, the value typed into the box.
  realinput::Click(Alue(rivit), realinput::TextOf(rivit, 0));
  ASSERT_EQ(W->RemapLista->ItemIndex(), 0);
  kirjoita(QStringLiteral("nai"));
  EXPECT_EQ(W->RemapLista->Get(0, 2), QStringLiteral("Nainen"));
  // Enter goes on to the next row; there it changes nothing.
  realinput::KeyIn(W->RemapLinkBox()->Widget(), Qt::Key_Return);
  ASSERT_EQ(W->RemapLista->ItemIndex(), 1);
  kirjoita(QStringLiteral("mi"));
  realinput::KeyIn(W->RemapLinkBox()->Widget(), Qt::Key_Return);
  EXPECT_EQ(W->RemapLista->ItemIndex(), 1);
  EXPECT_EQ((QStringList{W->RemapLista->Get(0, 2), W->RemapLista->Get(1, 2)}), (QStringList{"Nainen", "Mies"}));
  const std::vector<TTallennettu> tallennetut = SiirraJaTallenna();
  EXPECT_EQ(tallennetut, (std::vector<TTallennettu>{{-1, 5, HetuToRaw("030303-789K")},
                                                              {-1, 6, IntToVarRaw(2)},
                                                              {-2, 5, HetuToRaw("040404-111D")},
                                                              {-2, 6, IntToVarRaw(1)}}));
}

}  // namespace
