// The field-layout editor under the mouse as the window system delivers it.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointF>
#include <QWindow>
#include <memory>

#include "controls/skctrls.h"
#include "platform/Forms.h"
#include "registry/cardeditor/HenkEditTestSupport.h"
#include "registry/cardeditor/KntEdit.h"
#include "registry/cardeditor/henkedit.h"

using namespace henkedittest;

namespace {

class KntEditHiiriTest : public THenkEditFixture {
 protected:
  void TearDown() override {
    if (Editori) Editori->SetVisible(false);
    Editori.reset();
    THenkEditFixture::TearDown();
  }
  std::unique_ptr<TKenttaEditori> Editori;
};


// A field is dragged by any point of it, also its disabled edit: the
// window system's press, moves and release go through the window as a
// user's would, and the disabled edit leaves them to its field.
TEST_F(KntEditHiiriTest, AFieldIsDraggedByItsEditAsByItsCaption) {
  TKanta* k = Rekisteri(QStringLiteral("kntveto"), {Maar(1, 0, QStringLiteral("Nimi")), Maar(2, 0, QStringLiteral("Toinen"))},
                        {QStringLiteral("Tiedot")},
                        {Alu(1, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8),
                         Alu(2, QStringLiteral("Tiedot"), QStringLiteral("txt"), 208, 8)});
  Editori = std::make_unique<TRekisteriKenttaEditori>(nullptr);
  Editori->SetKanta(k);
  Editori->Show();
  Editori->SetBounds(0, 0, 900, 600);
  Application->ProcessMessages();
  QWindow* ikkuna = Editori->Widget()->window()->windowHandle();
  ASSERT_NE(ikkuna, nullptr);
  for (TPoint alku : {TPoint(5, 5), TPoint(20, 25)}) {
    SCOPED_TRACE(alku.Y);
    TCaptionControl* c = Editori->henkedit()->FindControl(1);
    ASSERT_NE(c, nullptr);
    const int vasen = c->Left(), yla = c->Top();
    // Points of the field as it stood when the press came.
    auto laheta = [&](QEvent::Type Tyyppi, TPoint P, Qt::MouseButton Nappi, Qt::MouseButtons Napit) {
      const TPoint n = c->ClientToScreen(TPoint(P.X - (c->Left() - vasen), P.Y - (c->Top() - yla)));
      const QPointF paikka = ikkuna->mapFromGlobal(QPointF(n.X, n.Y));
      QMouseEvent e(Tyyppi, paikka, paikka, QPointF(n.X, n.Y), Nappi, Napit, Qt::NoModifier);
      QGuiApplication::sendEvent(ikkuna, &e);
      Application->ProcessMessages();
    };
    laheta(QEvent::MouseButtonPress, alku, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i)
      laheta(QEvent::MouseMove, TPoint(alku.X + 24 * i, alku.Y + 12 * i), Qt::NoButton, Qt::LeftButton);
    laheta(QEvent::MouseButtonRelease, TPoint(alku.X + 96, alku.Y + 48), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Editori->SelectedControl(), c);
    // The whole field moved, not its edit inside it.
    EXPECT_EQ(c->Left(), vasen + 96);
    EXPECT_EQ(c->Top(), yla + 48);
  }
}

}  // namespace
