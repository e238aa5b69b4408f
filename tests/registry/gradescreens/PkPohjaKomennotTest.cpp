// The grade-book page's commands with windows of their own: copy, cut and
// paste in a cell, the remarks editor, the students' order and the
// students opened in the student register.
#include <gtest/gtest.h>

#include "controls/memoform.h"
#include "platform/Clipboard.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "registry/gradescreens/PkPohjaTestSupport.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "registry/search/hakuform.h"

using namespace pkpohjatest;

namespace {

class PkKomennotTest : public PkPohjaFixture {
 protected:
  TSuoritus* Suor(int32_t Opp) const { return Pohja()->OppTieto(Rivi(Opp))->Suoritus(); }
  // The grid focused, the cell made current and its editor shown.
  void Solu(int C, int R) {
    G()->SetFocus();
    Pohja()->ValitseSolu(C, R);
    G()->SetEditorMode(true);
  }
  // The grid's context menu as the mouse asks it; whether it was handled.
  bool Kontekstivalikko() {
    bool kasitelty = false;
    Pohja()->GridContextPopup(G(), TPoint(5, 5), kasitelty);
    return kasitelty;
  }
  static QString Leikepoyta() { return Clipboard()->AsText(); }
};

// Copy, cut and paste act on the cell's editor; cut and paste store the
// new text as typed. Over a grade column no menu opens; a read-only column
// copies but neither cuts nor pastes.
TEST_F(PkKomennotTest, CopyCutAndPasteWorkTheCellAsTyped) {
  const QString vanha = Leikepoyta();
  TPkPohja* p = Avaa(1);
  Suor(2)->SetPoissaolo(4);
  p->TaytaRivi(Rivi(2), false);
  const int c = Sarake(561), r = Rivi(2);

  Solu(Sarake(560), r);
  EXPECT_TRUE(Kontekstivalikko());
  EXPECT_EQ(p->FPopLeike, nullptr) << "no menu over a grade column";

  Solu(c, r);
  EXPECT_TRUE(Kontekstivalikko()) << "the grid's own menu never opens";
  ASSERT_NE(p->FPopLeike, nullptr);
  EXPECT_TRUE(p->FPopKopioi->Enabled());
  EXPECT_TRUE(p->FPopLeikkaa->Enabled());
  p->FPopKopioi->Click();
  EXPECT_EQ(Leikepoyta(), QStringLiteral("4"));
  EXPECT_FALSE(p->IsChanged());

  // Paste into the next student's empty cell: stored as typed.
  Solu(c, Rivi(3));
  Kontekstivalikko();
  EXPECT_FALSE(p->FPopKopioi->Enabled()) << "an empty cell copies nothing";
  ASSERT_TRUE(p->FPopLiita->Enabled());
  p->FPopLiita->Click();
  EXPECT_EQ(Suor(3)->GetPoissaolo(), 4);
  EXPECT_TRUE(p->IsChanged());

  // Cut: the text goes to the clipboard and the value is cleared.
  Clipboard()->SetAsText(QStringLiteral("x"));
  Solu(c, r);
  Kontekstivalikko();
  p->FPopLeikkaa->Click();
  EXPECT_EQ(Leikepoyta(), QStringLiteral("4"));
  EXPECT_EQ(Suor(2)->GetPoissaolo(), 0);

  // Absences only shown: copied, never cut or pasted into.
  Avaa(1, Ilman({49}));
  Suor(1)->SetPoissaolo(2);
  Pohja()->TaytaRivi(Rivi(1), false);
  Solu(c, Rivi(1));
  Kontekstivalikko();
  EXPECT_TRUE(Pohja()->FPopKopioi->Enabled());
  EXPECT_FALSE(Pohja()->FPopLeikkaa->Enabled());
  EXPECT_FALSE(Pohja()->FPopLiita->Enabled());
  Clipboard()->SetAsText(vanha);
}

// F3 in a remarks cell and the row menu's item open the editor; OK stores
// its text on one line, cancel keeps the cell.
TEST_F(PkKomennotTest, TheRemarksEditorStoresItsTextOnOneLine) {
  TPkPohja* p = Avaa(1);
  const int c = Sarake(566), r = Rivi(1);
  Solu(c, r);
  Script.ExpectModal(QStringLiteral("Lisätietoja"), [](TCustomForm& F) {
    auto& f = dynamic_cast<TLisatietoMemoFrm&>(F);
    f.MainMemo->SetText(QStringLiteral("Osallistui\r\naktiivisesti  "));
    f.OkBtn->Click();
    return f.ModalResult();
  });
  TVirtualKey f3 = VK_F3;
  p->GridKeyUp(G(), f3, {});
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(Suor(1)->GetLisatieto(), QStringLiteral("Osallistui aktiivisesti"));
  EXPECT_TRUE(p->IsChanged());

  Script.ExpectModal(QStringLiteral("Lisätietoja"), [](TCustomForm& F) {
    auto& f = dynamic_cast<TLisatietoMemoFrm&>(F);
    EXPECT_TRUE(f.Teksti().startsWith(QStringLiteral("Osallistui aktiivisesti")));
    f.MainMemo->SetText(QStringLiteral("Toinen"));
    f.HylkaaBtn->Click();
    return f.ModalResult();
  });
  Script.ExpectMessage(QStringLiteral("Tekstiä muutettu"), IDYES);
  p->AvaaLisatiedotClick(p->FPopAvaaLisatiedot);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(Suor(1)->GetLisatieto(), QStringLiteral("Osallistui aktiivisesti"));

  // Remarks only shown: nothing opens.
  Avaa(1, Ilman({54}));
  Solu(Sarake(566), Rivi(1));
  Pohja()->AvaaLisatiedotClick(nullptr);
  EXPECT_TRUE(Script.Done());
}

// The order dialog's line orders the students. The window saves and lets
// the card go first; the book opened again comes in the new order.
TEST_F(PkKomennotTest, TheStudentsComeInTheOrderChosen) {
  Store().PutField(QStringLiteral("OppHenk"), 1, 3, "Ölli");
  TPkPohja* p = Avaa(1);
  ASSERT_EQ(p->OppKorttiNumero(1), 1);
  Suor(2)->SetPoissaolo(3);
  p->TallennaRivi(Rivi(2), false);
  ASSERT_TRUE(p->IsChanged());
  FServer.ClearRequests();
  Script.ExpectMessage(QStringLiteral("Tallennetaanko"), IDYES);
  Script.ExpectModal(QStringLiteral("Luettelon järjestys"), [](TCustomForm& F) {
    auto& a = dynamic_cast<TAakkostusHakuruutu&>(F);
    EXPECT_EQ(a.HakuRivi(), QStringLiteral("K2&K3"));
    a.SetHakuRivi(QStringLiteral("K3"));
    a.Ok->Click();
    return a.ModalResult();
  });
  p->FPopMuutaOppLuettJarj->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_FALSE(FServer.RequestsFor("SAVM").empty()) << "the pending edit was saved first";
  EXPECT_EQ(p->Index(), 0);
  EXPECT_EQ(p->OppLkm(), 0);
  FServer.ClearRequests();
  Valitse(1);
  ASSERT_EQ(p->OppLkm(), 4);
  for (const TFakeRequest& q : FServer.RequestsFor("GETS")) {
    fakeserver::TFakeReader r{q.Payload};
    r.Len32();
    // The chosen order and the sex, then the demo school's info columns.
    EXPECT_EQ(fakeserver::DecodeText(r.Len16()), QStringLiteral("K3&N6&\"@^@\"&K2&\"@^@\"&K3"));
  }
  EXPECT_EQ((QList<int32_t>{p->OppKorttiNumero(1), p->OppKorttiNumero(2), p->OppKorttiNumero(3),
                            p->OppKorttiNumero(4)}),
            (QList<int32_t>{2, 3, 4, 1}));
  // Each row shows its own student's grades.
  EXPECT_EQ(G()->Cells(Sarake(560), 4), QStringLiteral("8"));
  EXPECT_EQ(G()->Cells(Sarake(560), 1), QStringLiteral("7"));
  EXPECT_EQ(Suor(2)->GetPoissaolo(), 3) << "saved before the order changed";
}

// The register window's launcher, as the command asks it.
class TPkRekisterit final : public TRekRuutuPalvelut {
 public:
  void AvaaRekisteri(const QString& Nimi, const QString&, const QByteArray& Avattavat, uint8_t) override {
    Avatut << Nimi + QStringLiteral(":") + QString::fromLatin1(Avattavat);
  }
  QStringList Avatut;
};

// The selected books' students, each once and in card order.
TEST_F(PkKomennotTest, TheSelectedBooksStudentsOpenInTheStudentRegister) {
  TPkRekisterit rekisterit;
  TRekRuutuPalvelutScope palvelut{rekisterit};
  Avaa(1);
  const int i1 = Ikkuna()->NimiListaBox->FindIndex(1), i3 = Ikkuna()->NimiListaBox->FindIndex(3);
  Napsauta({i3, i1});
  Pohja()->AvaaOppRekClick(Pohja()->FPopAvaaOppRek);
  EXPECT_EQ(rekisterit.Avatut, QStringList({"OppHenk:1,2,3,4"}));
}

}  // namespace
