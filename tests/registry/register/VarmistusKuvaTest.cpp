// The picture register with its demo picture and the backup register,
// rendered offscreen at 96 dpi: where the parts lie and chosen pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "controls/skctrlsLookup.h"
#include "platform/Buttons.h"
#include "registry/cardeditor/KuvaPohja.h"
#include "registry/register/BackupRuutu.h"
#include "registry/register/KuvaRuutu.h"
#include "VarmistusTestSupport.h"

using namespace varmistustest;

namespace {

class VarmistusKuvaTest : public TVarmistusFixture {
 protected:
  // The window shown at its design size with card Kortti open.
  TCustomRekRuutu* Nayta(TRekRuutu* R, int32_t Kortti) {
    W = R->Form();
    W->SetBounds(0, 0, 1024, 768);
    W->Show();
    W->HaeRivi(QString(), 0);
    Valitse({Kortti});
    Application->ProcessMessages();
    return W;
  }
  static QImage Kuva(TCustomRekRuutu* W, const QString& Nimi) {
    const QImage kuva = W->Widget()->grab().toImage();
    kuva.save(testsupport::RenderPath(Nimi));
    return kuva;
  }
  static QRect Alue(TCustomRekRuutu* W, TControl* C) {
    return QRect(C->Widget()->mapTo(W->Widget(), QPoint(0, 0)), C->Widget()->size());
  }
};

// The picture lies under the card editor, as wide, down to 2 pixels above
// the window's bottom; the demo picture is drawn 1:1 and centred in it,
// framed, its face the drawn logo and not the control's background.
TEST_F(VarmistusKuvaTest, ThePictureRegisterShowsItsPicture) {
  auto* r = Avaa<TKuvaRuutu>(QStringLiteral("Kuvat"));
  TCustomRekRuutu* w = Nayta(r, 1);
  TKuvaPohja* p = r->FKuvaPohja;
  THenkEdit* h = w->HenkEdit();
  ASSERT_TRUE(p && h && p->Jpeg());
  EXPECT_EQ(p->Left(), 3);
  EXPECT_EQ(p->Top(), h->Top() + h->Height() + 5);
  EXPECT_EQ(p->Width(), h->Width());
  EXPECT_EQ(p->Top() + p->Height(), w->ClientHeight() - 2);
  EXPECT_GT(p->Height(), 220) << "the demo picture fits";
  const QImage kuva = Kuva(w, QStringLiteral("kuvat.png"));
  const QRect alue = Alue(w, p);
  const int kw = p->Jpeg()->Width(), kh = p->Jpeg()->Height();
  EXPECT_EQ(kw, 180);
  EXPECT_EQ(kh, 220);
  const QPoint kulma = alue.topLeft() + QPoint((alue.width() - kw) / 2, (alue.height() - kh) / 2);
  // Outside the frame the control's face; the frame dark; inside, the
  // picture's own pixels.
  const QRgb tausta = kuva.pixel(alue.left() + 2, alue.top() + 2);
  EXPECT_LT(qGray(kuva.pixel(kulma.x(), kulma.y() + kh / 2)), 100) << "the frame's left edge";
  const QRgb keskella = kuva.pixel(kulma.x() + 1 + kw / 2, kulma.y() + 1 + kh / 3);
  EXPECT_NE(keskella, tausta);
  const QImage lahde = p->Jpeg()->Image();
  const QRgb odotettu = lahde.pixel(kw / 2, kh / 3);
  EXPECT_LE(std::abs(qRed(keskella) - qRed(odotettu)) + std::abs(qGreen(keskella) - qGreen(odotettu)) +
                std::abs(qBlue(keskella) - qBlue(odotettu)),
            12);
  // The load button of field 3 on the card, enabled.
  ASSERT_TRUE(r->FKuvaNappi);
  EXPECT_TRUE(r->FKuvaNappi->Button(0)->Enabled());
  EXPECT_LT(Alue(w, r->FKuvaNappi).bottom(), alue.top());
}

// A resized window lays the picture out again under the card editor,
// which fits itself to its fields.
TEST_F(VarmistusKuvaTest, ThePictureFollowsTheWindowsSize) {
  auto* r = Avaa<TKuvaRuutu>(QStringLiteral("Kuvat"));
  TCustomRekRuutu* w = Nayta(r, 1);
  TKuvaPohja* p = r->FKuvaPohja;
  THenkEdit* h = w->HenkEdit();
  ASSERT_TRUE(p && h);
  for (const QSize koko : {QSize(900, 560), QSize(700, 330), QSize(1200, 900)}) {
    SCOPED_TRACE(koko.height());
    w->SetBounds(0, 0, koko.width(), koko.height());
    Application->ProcessMessages();
    EXPECT_EQ(p->Top(), h->Top() + h->Height() + 5);
    EXPECT_EQ(p->Width(), h->Width());
    EXPECT_EQ(p->Top() + p->Height(), w->ClientHeight() - 2);
    Kuva(w, QStringLiteral("kuvat-%1.png").arg(koko.height()));
  }
}

// The backup card's three buttons stand where the form puts them, enabled
// for the administrator; the new-card button is off.
TEST_F(VarmistusKuvaTest, TheBackupRegistersButtons) {
  auto* b = Avaa<TBackupRuutu>(QStringLiteral("backup"));
  TCustomRekRuutu* w = Nayta(b, 1);
  ASSERT_TRUE(b->FBackupNappi && b->FRestoreNappi && b->FKopioiClientille);
  const QImage kuva = Kuva(w, QStringLiteral("varmuuskopiot.png"));
  const QRect ota = Alue(w, b->FBackupNappi->Button(0));
  const QRect palauta = Alue(w, b->FRestoreNappi->Button(0));
  const QRect kopioi = Alue(w, b->FKopioiClientille->Button(0));
  EXPECT_EQ(palauta.left() - ota.left(), 210);
  EXPECT_EQ(ota.top(), palauta.top());
  EXPECT_EQ(kopioi.left(), ota.left());
  EXPECT_EQ(kopioi.top() - ota.top(), 48);
  EXPECT_EQ(ota.width(), 190);
  for (TQuorButton* n : {b->FBackupNappi, b->FRestoreNappi, b->FKopioiClientille}) {
    EXPECT_TRUE(n->Enabled());
    EXPECT_TRUE(n->Button(0)->Enabled());
  }
  EXPECT_FALSE(w->NewButton->Enabled());
  // Each button's caption is drawn: dark pixels in its middle band.
  for (const QRect& r : {ota, palauta, kopioi}) {
    int tummat = 0;
    for (int x = r.left() + 4; x < r.right() - 4; ++x)
      for (int y = r.top() + r.height() / 3; y < r.bottom() - r.height() / 3; ++y) tummat += qGray(kuva.pixel(x, y)) < 110;
    EXPECT_GT(tummat, 20);
  }
  EXPECT_LT(Alue(w, b->FKopioiClientille).right(), Alue(w, w->ListaPaneeli).left());
}

}  // namespace
