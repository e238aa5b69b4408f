// The new-card dialog for an identity code already in the register: the
// newest card copies without asking, No moves to it; without right 3 no
// copy; no hits makes a new card without the dialog; the dialog drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "controls/OptionReq.h"
#include "controls/SiirtoListBox.h"
#include "platform/StdCtrls.h"
#include "registry/cardeditor/HenkEditTestSupport.h"
#include "registry/register/UusiOppRuutu.h"
#include "support/TestSupport.h"

using namespace henkedittest;

namespace {

const QString Hetu = QStringLiteral("010203A123X");

// Selects the line of card Kortti in the dialog's list and runs its click.
void ValitseKortti(TTeeUusiForm& F, int32_t Kortti) {
  TSiirtoListBox* l = F.Lista;
  // Line i shows hit i; the hits come in card order from the search.
  const int32_t i = Kortti == 120 ? 0 : Kortti == 300 ? 1 : 2;
  const int32_t rivi = l->FindRiviIndex(i);
  l->Lista()->SetItemIndex(rivi);
  l->Lista()->SetSelected(rivi, true);
  F.ListaClick(l);
}

}  // namespace

class UusiOppRuutuTest : public THenkEditFixture {
 protected:
  void SetUp() override {
    THenkEditFixture::SetUp();
    for (int32_t k : {120, 300, 455})
      Store().Put(QStringLiteral("OppHenk"), k, {{2, "Aalto"}, {3, "Aino"}, {5, Hetu.toLatin1()}});
    Lomake = std::make_unique<TTeeUusiForm>();
    Lomake->SetKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
  }
  void TearDown() override {
    Lomake.reset();
    THenkEditFixture::TearDown();
  }
  std::unique_ptr<TTeeUusiForm> Lomake;
};

TEST_F(UusiOppRuutuTest, TheNewestCopiesWithoutAskingNoMovesToIt) {
  Script.ExpectModal(QStringLiteral("TeeUusiForm"), [this](TCustomForm& f) {
    auto& d = dynamic_cast<TTeeUusiForm&>(f);
    EXPECT_EQ(d.Uusin(), 455);
    EXPECT_EQ(d.Lista->LineCount(), 3);
    ValitseKortti(d, 120);
    EXPECT_TRUE(d.Kopioi->Enabled());
    d.KopioiClick(nullptr);  // asks; No moves to the newest and stays open
    EXPECT_EQ(d.Index(), -1);
    EXPECT_EQ(d.ModalResult(), mrNone);
    d.KopioiClick(nullptr);  // the newest: no confirmation; records asked
    return d.ModalResult();
  });
  Script.ExpectModal(QStringLiteral("Varmistus"), [](TCustomForm& f) {
    auto& q = dynamic_cast<TOptionRequForm&>(f);
    q.No->Click();
    return q.ModalResult();
  });
  Script.ExpectModal(QStringLiteral("Valitse kopioitavat tiedot"), [](TCustomForm& f) {
    auto& q = dynamic_cast<TOptionRequForm&>(f);
    q.Yes->Click();
    return q.ModalResult();
  });
  Lomake->Hae(Hetu, nullptr);
  EXPECT_EQ(Lomake->Index(), 455);
  EXPECT_TRUE(Lomake->KopioiSuoritukset());
  EXPECT_FALSE(Lomake->LisaaVainKoulu());
}

TEST_F(UusiOppRuutuTest, WithoutRightThreeNoCopy) {
  KayttajaOikeuksin("opphenk", QByteArray(1, 1));
  Script.ExpectModal(QStringLiteral("TeeUusiForm"), [](TCustomForm& f) {
    auto& d = dynamic_cast<TTeeUusiForm&>(f);
    ValitseKortti(d, 455);
    EXPECT_FALSE(d.Kopioi->Enabled());
    d.UusiClick(nullptr);
    return d.ModalResult();
  });
  Lomake->Hae(Hetu, nullptr);
  EXPECT_EQ(Lomake->Index(), 0);
}

TEST_F(UusiOppRuutuTest, NoHitsMakesANewCardAndEscapeCancels) {
  Lomake->Hae(QStringLiteral("311299-999W"), nullptr);
  EXPECT_EQ(Lomake->Index(), 0);
  Script.ExpectModal(QStringLiteral("TeeUusiForm"), [](TCustomForm& f) {
    auto& d = dynamic_cast<TTeeUusiForm&>(f);
    QChar esc(27);
    d.OnKeyPress(&d, esc);
    return d.ModalResult();
  });
  Lomake->Hae(Hetu, nullptr);
  EXPECT_EQ(Lomake->Index(), -1);
}

TEST_F(UusiOppRuutuTest, WidthFollowsTheCaller) {
  TForm kutsuja;
  kutsuja.SetBounds(0, 0, 600, 400);
  Script.ExpectModal(QStringLiteral("TeeUusiForm"), [](TCustomForm& f) {
    auto& d = dynamic_cast<TTeeUusiForm&>(f);
    EXPECT_LE(d.ClientWidth(), 480) << "never wider than its design unless the hits need it";
    const QImage kuva = d.Widget()->grab().toImage();
    kuva.save(testsupport::RenderPath(QStringLiteral("TeeUusiForm.png")));
    EXPECT_EQ(d.Hylkaa->Left() + d.Hylkaa->Width(), d.ClientWidth() - 8);
    d.HylkaaClick(nullptr);
    return d.ModalResult();
  });
  Lomake->Hae(Hetu, &kutsuja);
}
