// The photo import dialog: small pictures stretched to the photo's size,
// the frame held inside the picture, quarter turns, a broken file, the
// size limit, and every accepted photo decoding to 130 x 139 within 4096
// bytes; the dialog with a demo picture as drawn.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QWidget>
#include <functional>
#include <memory>

#include "controls/LargeFonts.h"
#include "platform/Buttons.h"
#include "platform/Imaging.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "registry/cardeditor/KuvanTuonti.h"
#include "support/FakeDemoKuva.h"
#include "support/TestSupport.h"

namespace {

// A picture file in the test folder.
QString Tiedosto(const QString& Nimi, const QImage& Kuva, const char* Muoto = "PNG") {
  // A later file of the same name replaces the earlier one, which TheFrameStaysInsideThePicture
  // relies on when it saves kehys.png three times.
  const QString polku = QDir(testsupport::TempDir()).filePath(Nimi);
  // An ASSERT cannot stand here, because gtest allows those only in functions that return void; a
  // failed save is reported and the path is returned all the same.
  EXPECT_TRUE(Kuva.save(polku, Muoto));
  return polku;
}

QImage Yksivari(int W, int H, QRgb Vari) {
  QImage k(W, H, QImage::Format_RGB32);
  k.fill(Vari);
  return k;
}

// Four coloured quarters: red top left, green top right, blue bottom left,
// yellow bottom right.
QImage Neljannekset(int W, int H) {
  QImage k(W, H, QImage::Format_RGB32);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      k.setPixel(x, y, y < H / 2 ? (x < W / 2 ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                                 : (x < W / 2 ? qRgb(0, 0, 255) : qRgb(255, 255, 0)));
  return k;
}

QImage Kohina(int W, int H) {
  QImage k(W, H, QImage::Format_RGB32);
  // The fixed seed makes two calls of the same size give the same picture.
  // APhotoThatStaysTooLargeIsNotAccepted needs that: it measures one copy and gives the dialog
  // another.
  QRandomGenerator g(1234);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) k.setPixel(x, y, g.generate() | 0xFF000000u);
  return k;
}

// The dialog stays alive in FDialogi after ShowModal has returned, so a test can still read
// ClickedOk and ImageString. The next Nayta or TearDown destroys it.
class KuvanTuontiTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Destroyed here by hand, because FScript is declared after FDialogi and would otherwise go
    // before the dialog does.
    FDialogi.reset();
    Application->ProcessMessages();
    // A scripted answer that no window asked for fails the test here, so an expected message that
    // did not come is noticed without a check of its own.
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  }
  // Shows the dialog on a file; Kayttaja plays the user.
  int Nayta(const QString& Polku, const std::function<void(TKuvanTuonti&)>& Kayttaja, int Raja = 4096) {
    // Without this reset make_unique would build the new dialog while the old one still existed.
    FDialogi.reset();
    FDialogi = std::make_unique<TKuvanTuonti>(Application);
    FDialogi->Setfilename(Polku);
    FDialogi->SetMaksimiKoko(Raja);
    // Kayttaja runs inside ShowModal, so the captured references are still valid. If it pressed
    // nothing that closes the dialog, ModalResult is still mrNone and mrCancel is returned, so the
    // test does not hang. Otherwise mrNone is returned and the button's own result stands, as the
    // mrOk of the first test shows.
    FScript.ExpectModal(QStringLiteral("KuvanTuonti"), [&](TCustomForm&) {
      Kayttaja(*FDialogi);
      return FDialogi->ModalResult() == mrNone ? int(mrCancel) : int(mrNone);
    });
    return FDialogi->ShowModal();
  }
  // The accepted photo decodes to 130 x 139 within the limit.
  static void TarkistaKuva(const QByteArray& Tavut) {
    QImage k;
    // ASSERT leaves this helper alone; the test that called it goes on.
    ASSERT_TRUE(k.loadFromData(Tavut, "JPEG"));
    EXPECT_EQ(k.width(), 130);
    EXPECT_EQ(k.height(), 139);
    // The limit is written out and does not follow Raja, so this helper fits the tests that open
    // the dialog with the default limit.
    EXPECT_LE(Tavut.size(), 4096);
    EXPECT_GT(Tavut.size(), 0);
  }

  std::unique_ptr<TKuvanTuonti> FDialogi;
  TInteractionScript FScript;
};

TEST_F(KuvanTuontiTest, ASmallPictureIsStretchedToThePhotosSize) {
  // Both sides are too short for the 130 x 139 frame. They grow by different factors, 1.30 and
  // 1.39, so the proportions are not kept.
  const QString polku = Tiedosto(QStringLiteral("pieni.png"), Yksivari(100, 100, qRgb(200, 40, 40)));
  EXPECT_EQ(Nayta(polku,
                  [](TKuvanTuonti& d) {
                    // The stretched picture has already taken the place of the loaded one when the
                    // user gets the dialog, which is why zoom 100 means 130 x 139 here and not 100
                    // x 100.
                    EXPECT_EQ(d.Esikatselu->Bitmap()->Width(), 130);
                    EXPECT_EQ(d.Esikatselu->Bitmap()->Height(), 139);
                    EXPECT_EQ(d.Zoom->Position(), 100);
                    EXPECT_EQ(d.Zoom->Min(), 100) << "no zoom below the full size";
                    EXPECT_EQ(d.Esikatselu->Width(), 130);
                    // Lanczos keeps a flat colour flat.
                    EXPECT_EQ(d.Esikatselu->Bitmap()->Pixel(65, 70) & 0xFFFFFFu, 0xC82828u);
                    d.ButtonTuoKantaan->Click();
                  }),
            mrOk);
  EXPECT_TRUE(FDialogi->ClickedOk());
  TarkistaKuva(FDialogi->ImageString());
}

TEST_F(KuvanTuontiTest, TheFrameStaysInsideThePicture) {
  struct Tapaus {
    int W, H;
  };
  // One picture exactly the frame's size, one wider than high and one higher than wide, so that
  // either side can be the tighter one.
  for (const Tapaus t : {Tapaus{130, 139}, Tapaus{400, 300}, Tapaus{300, 500}}) {
    SCOPED_TRACE(std::to_string(t.W) + "x" + std::to_string(t.H));
    const QString polku = Tiedosto(QStringLiteral("kehys.png"), Kohina(t.W, t.H));
    Nayta(polku, [&](TKuvanTuonti& d) {
      // The picture's rectangle at the current zoom. The width is cut to whole pixels, as in the
      // integer division below.
      const TRect r = d.Esikatselu->GetBitmapRect();
      EXPECT_EQ(r.Right, d.Zoom->Position() * t.W / 100);
      // X and Y are where the mouse ends up, Mx and My the frame corner expected after it.
      struct Veto {
        int X, Y, Mx, My;
      };
      // The targets lie far outside on purpose, so the frame must stop at the edges. Its corner
      // can go as far as the scaled size less 130 x 139: a rectangle of 200 x 150 would allow 70
      // and 11.
      const Veto vedot[] = {{-500, -500, 0, 0},
                            {5000, 5000, r.Right - 130, r.Bottom - 139},
                            {-500, 5000, 0, r.Bottom - 139},
                            {5000, -500, r.Right - 130, 0}};
      for (const Veto& v : vedot) {
        // The four drags run in one open dialog, so each later one sets out from the corner where
        // the previous one ended.
        d.EsikatseluMouseDown(d.Esikatselu, mbLeft, {}, 20, 20);
        d.EsikatseluMouseMove(d.Esikatselu, {}, v.X, v.Y);
        EXPECT_EQ(d.mx(), v.Mx);
        EXPECT_EQ(d.my(), v.My);
        d.EsikatseluMouseUp(d.Esikatselu, mbLeft, {}, v.X, v.Y);
      }
      if (t.W == 130) {
        EXPECT_EQ(r.Right, 130) << "exactly the photo's size: only (0, 0)";
        EXPECT_EQ(r.Bottom, 139);
      }
      EXPECT_TRUE(d.ButtonTuoKantaan->Enabled());
      d.ButtonHylkaa->Click();
    });
    EXPECT_FALSE(FDialogi->ClickedOk());
  }
}

TEST_F(KuvanTuontiTest, AZoomBelowTheFrameDisablesAccepting) {
  const QString polku = Tiedosto(QStringLiteral("iso.png"), Kohina(400, 300));
  Nayta(polku, [](TKuvanTuonti& d) {
    EXPECT_GT(d.Zoom->Min(), 1);
    // A 400 pixel side covers 130 from zoom 33 up (132 pixels; 32 gives 128). The 300 pixel side
    // is tighter: 46 gives 138 and 47 gives 141.
    EXPECT_GE(d.Zoom->Min() * 400 / 100, 130);
    // Position 20 lies below the minimum the dialog set for itself, so the minimum is lowered
    // first.
    d.Zoom->SetMin(1);
    // At 20 percent the picture is 80 x 60, smaller than the frame both ways, so there is no photo
    // to cut and no size to tell.
    d.Zoom->SetPosition(20);
    EXPECT_FALSE(d.ButtonTuoKantaan->Enabled());
    EXPECT_EQ(d.LabelKokoKannassa->Caption(), QStringLiteral("-"));
    EXPECT_FALSE(d.RajausPiirretaan());
    // 320 x 240 covers the frame again. The button and the size label must recover from the zoom
    // change alone, without reloading the file.
    d.Zoom->SetPosition(80);
    EXPECT_TRUE(d.ButtonTuoKantaan->Enabled());
    EXPECT_TRUE(d.LabelKokoKannassa->Caption().endsWith(QStringLiteral(" kb")));
    d.ButtonHylkaa->Click();
  });
}

TEST_F(KuvanTuontiTest, QuarterTurns) {
  const QString polku = Tiedosto(QStringLiteral("neljannes.png"), Neljannekset(400, 300));
  Nayta(polku, [](TKuvanTuonti& d) {
    // The pointer is fetched once and read after each turn, so the test also needs the turns to
    // keep the same bitmap object.
    TBitmap32* b = d.Esikatselu->Bitmap();
    const int w = d.Esikatselu->Width(), h = d.Esikatselu->Height();
    d.BitBtnRotateRight->Click();
    EXPECT_EQ(b->Width(), 300);
    EXPECT_EQ(b->Height(), 400);
    EXPECT_EQ(d.Esikatselu->Width(), h);
    EXPECT_EQ(d.Esikatselu->Height(), w);
    EXPECT_EQ(b->Pixel(0, 0) & 0xFFFFFFu, 0x0000FFu) << "clockwise: blue comes to the top left";
    // Two turns make 180 degrees: yellow comes from the bottom right to (0, 0), and red goes to
    // the last pixel, (399, 299).
    d.BitBtnRotateRight->Click();
    EXPECT_EQ(b->Width(), 400);
    EXPECT_EQ(b->Pixel(0, 0) & 0xFFFFFFu, 0xFFFF00u) << "upside down";
    EXPECT_EQ(b->Pixel(399, 299) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(d.Esikatselu->Width(), w);
    d.BitBtnRotateLeft->Click();
    EXPECT_EQ(b->Pixel(0, 0) & 0xFFFFFFu, 0x0000FFu) << "counter-clockwise back";
    // Accepted while the picture is still turned to 300 x 400; the photo must come out as 130 x
    // 139 regardless.
    d.ButtonTuoKantaan->Click();
  });
  EXPECT_TRUE(FDialogi->ClickedOk());
  TarkistaKuva(FDialogi->ImageString());
}

TEST_F(KuvanTuontiTest, ABrokenFileIsToldWithTheErrorsClass) {
  const QString polku = QDir(testsupport::TempDir()).filePath(QStringLiteral("rikki.jpg"));
  {
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first two bytes are those a JPEG starts with, so the file passes for one by its name and
    // its beginning and fails in the decoding. The blank after them also ends the hex escape.
    f.write("\xFF\xD8 tämä ei ole kuva");
  }
  // The missing file must come last: the check after the loop reads the last message and expects
  // the class for a file that cannot be opened.
  for (const QString& p : {polku, QDir(testsupport::TempDir()).filePath(QStringLiteral("puuttuu.png"))}) {
    SCOPED_TRACE(p.toStdString());
    FScript.ExpectMessage(QStringLiteral("Virhe luettaessa tiedostoa. Virheilmoitus: E"), IDOK);
    Nayta(p, [](TKuvanTuonti& d) {
      EXPECT_FALSE(d.ButtonTuoKantaan->Enabled());
      EXPECT_FALSE(d.Zoom->Enabled());
      // With no picture loaded, a turn and a click in the preview must pass without harm or a
      // further message.
      d.BitBtnRotateRight->Click();
      d.EsikatseluMouseDown(d.Esikatselu, mbLeft, {}, 1, 1);
      d.EsikatseluMouseUp(d.Esikatselu, mbLeft, {}, 1, 1);
      d.ButtonHylkaa->Click();
    });
    EXPECT_TRUE(FScript.LastMessage().Text.contains(QStringLiteral(" error raised, with message : ")));
    EXPECT_FALSE(FDialogi->ClickedOk());
  }
  EXPECT_TRUE(FScript.LastMessage().Text.contains(QStringLiteral("EFOpenError")));
}

TEST_F(KuvanTuontiTest, APhotoThatStaysTooLargeIsNotAccepted) {
  // Colour noise at the lowest quality still takes more than this limit.
  TJPEGImage koe;
  koe.SetImage(Kohina(130, 139));
  koe.SetCompressionQuality(10);
  const int raja = 1000;
  // Checks the premise first. If the encoder ever got the noise under 1000 bytes, the test would
  // stop here and not fail later for a misleading reason.
  ASSERT_GT(koe.SaveToBytes().size(), raja);
  const QString polku = Tiedosto(QStringLiteral("kohina.png"), Kohina(130, 139));
  Nayta(
      polku,
      [this](TKuvanTuonti& d) {
        EXPECT_NE(d.LabelKokoKannassa->Caption(), QStringLiteral("-"));
        // Queued inside the user's part because the message comes from the click, while the dialog
        // is already open.
        FScript.ExpectMessage(QStringLiteral("Kuvaa ei saatu tallennettavaan kokoon"), IDOK);
        d.ButtonTuoKantaan->Click();
        EXPECT_EQ(d.ModalResult(), mrNone) << "the dialog stays open";
        EXPECT_FALSE(d.ClickedOk());
        EXPECT_TRUE(d.RajausPiirretaan());
        d.ButtonHylkaa->Click();
      },
      raja);
  EXPECT_FALSE(FDialogi->ClickedOk());
  // The bytes that were over the limit must not be left for the caller to pick up.
  EXPECT_TRUE(FDialogi->ImageString().isEmpty());
}

TEST_F(KuvanTuontiTest, TheDialogWithADemoPictureAsDrawn) {
  ASSERT_EQ(ScreenPixels(), 96);
  const QString polku = QDir(testsupport::TempDir()).filePath(QStringLiteral("demo.png"));
  {
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(FakeDemoKuvaPng());
  }
  QImage kuva;
  Nayta(polku, [&](TKuvanTuonti& d) {
    d.Font()->SetName(QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(d.ClientWidth(), 688);
    EXPECT_EQ(d.Caption(), QStringLiteral("Kuvan tuonti"));
    EXPECT_EQ(d.LabelRaja->Caption(), QStringLiteral("4 kb"));
    EXPECT_TRUE(d.Ohje->Caption().contains(QStringLiteral("klikkaa \"Tallenna\"")));
    d.EsikatseluMouseDown(d.Esikatselu, mbLeft, {}, 0, 0);
    d.EsikatseluMouseMove(d.Esikatselu, {}, 60, 30);
    d.EsikatseluMouseUp(d.Esikatselu, mbLeft, {}, 60, 30);
    Application->ProcessMessages();
    kuva = d.Widget()->grab().toImage();
    // The frame's dashes: 130 = 8 x 15 + 10, so 2 black, 3 white, then
    // dashes of 10 black from the fifth pixel.
    TBitmap32 b;
    // Drawn into a bitmap of its own, so the dashes can be read at exact positions counted from
    // the frame's corner.
    d.Esikatselu->RenderBuffer(b);
    const int x = d.mx(), y = d.my();
    EXPECT_EQ(b.Pixel(x, y), 0xFF000000u);
    // Offsets along the top edge: 0 and 1 are black, 2 to 4 white, 5 to 14 the first dash, 15 to
    // 19 the gap after it. So 3 is white, 7 black and 16 white again, but with zero alpha in the
    // gap.
    EXPECT_EQ(b.Pixel(x + 3, y), 0xFFFFFFFFu);
    EXPECT_EQ(b.Pixel(x + 7, y), 0xFF000000u);
    EXPECT_EQ(b.Pixel(x + 16, y), 0x00FFFFFFu);
    EXPECT_EQ(b.Pixel(x + 7, y + 138), 0xFF000000u);
    // 139 = 9 x 15 + 4: one black pixel, one white, then the dashes.
    EXPECT_EQ(b.Pixel(x, y + 2), 0xFF000000u);
    // Down the side the dashes start at offset 2: black from 2 to 11, white from 12 to 16, so 14
    // falls in the gap.
    EXPECT_EQ(b.Pixel(x + 129, y + 14), 0xFFFFFFFFu);
    d.ButtonTuoKantaan->Click();
  });
  // Saved after the dialog has closed: a failed ASSERT inside the lambda would leave it before the
  // click on the accept button.
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("kuvantuonti.png"))));
  EXPECT_TRUE(FDialogi->ClickedOk());
  TarkistaKuva(FDialogi->ImageString());
  QImage tulos;
  ASSERT_TRUE(tulos.loadFromData(FDialogi->ImageString()));
  ASSERT_TRUE(tulos.save(testsupport::RenderPath(QStringLiteral("kuvantuonti-valokuva.png"))));
}

}  // namespace
