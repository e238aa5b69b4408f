// The picture control of the picture register: the picture drawn 1:1 in
// a frame, centred when it fits; loading, repairing, saving and cloning,
// each as a change of field 1000 that the host takes over; broken files
// told to the user without a change.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include "platform/Graphics.h"
#include "registry/cardeditor/KuvaPohja.h"
#include "session/muutos.h"
#include "support/TestSupport.h"
#include "HenkEditTestSupport.h"

using namespace henkedittest;

namespace kuvapohjatest {

// Makes a picture in memory as JPEG bytes. With Kuvioitu the pixels vary strongly, which gives
// much more coded data than one flat colour; the repair test needs that so its cut falls well
// inside the picture data.
QByteArray Jpeg(int W, int H, QRgb Vari, bool Kuvioitu = false) {
  QImage k(W, H, QImage::Format_RGB32);
  k.fill(Vari);
  if (Kuvioitu)
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) k.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (y * 53) % 256));
  QByteArray b;
  QBuffer buf(&b);
  buf.open(QIODevice::WriteOnly);
  k.save(&buf, "JPEG", 95);
  return b;
}

// Puts the bytes in the temporary folder and gives back the path. The file is closed when f goes
// out of scope, so the content is on disk before the caller uses the path.
QString Kirjoita(const QString& Nimi, const QByteArray& Tavut) {
  const QString polku = QDir(testsupport::TempDir()).filePath(Nimi);
  QFile f(polku);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(Tavut);
  return polku;
}

// The two colour types keep their channels in opposite order: red is the low byte of TColor but
// not of QRgb, so they cannot be compared directly. JPEG does not keep colours exactly, hence the
// allowance of 30 a channel: a red of 200 passes from 170 to 230.
bool Lahella(TColor A, QRgb B) {
  const int r = A & 0xFF, g = (A >> 8) & 0xFF, b = (A >> 16) & 0xFF;
  return std::abs(r - qRed(B)) <= 30 && std::abs(g - qGreen(B)) <= 30 && std::abs(b - qBlue(B)) <= 30;
}

const QString Rikki = QStringLiteral("Kuva ei ole jpg-muotoinen tai se on rikki.");

}  // namespace kuvapohjatest

using namespace kuvapohjatest;

// Puts a picture control on the form of a running editor, with the editor as its host. Tests show
// a card through Kortti, look at the drawing through Kuva, and follow the change notices in
// Ilmoitukset.
class KuvaPohjaTest : public THenkEditFixture {
 protected:
  void SetUp() override {
    THenkEditFixture::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so without this check
    // the lines below would go on with a form or editor that may not exist.
    if (HasFatalFailure()) return;
    Rekisteri(QStringLiteral("Kuvat"), {Maar(2, 0, QStringLiteral("Nimi"))}, {QStringLiteral("Tiedot")},
              {Alu(2, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8)});
    Nayta(QStringLiteral("Kuvat"));
    Pohja = new TKuvaPohja(Form);
    Pohja->SetParent(Form);
    Pohja->SetColor(clWhite);
    Pohja->SetHenkEdit(Edit);
    // Keeps the notices of the picture control and drops those of the editor's other fields, so
    // tests can compare the whole list.
    Edit->OnKenttaChange = [this](TObject* s, bool c) {
      if (s == Pohja) Ilmoitukset.push_back(c);
    };
  }
  // Card Nro of the picture register with these picture bytes, shown.
  void Kortti(int32_t Nro, const QByteArray& Kuva) {
    // The card has to be stored before the indexes are set, since setting them is what makes the
    // editor and the control show it.
    Store().Put(QStringLiteral("Kuvat"), Nro, {{2, QByteArrayLiteral("kuva")}, {1000, Kuva}});
    Edit->SetIndex(Nro);
    Pohja->SetIndex(Nro);
  }
  std::unique_ptr<TBitmap> Kuva() {
    auto b = std::make_unique<TBitmap>();
    Pohja->PaintTo(*b);
    return b;
  }
  // The index is not checked here; tests look at the count first where it matters.
  TMuutos* Muutos(TMuutokset* M, int i = 0) { return M->MuutosLista()->Items(i); }

  TKuvaPohja* Pohja = nullptr;
  std::vector<bool> Ilmoitukset;
};

TEST_F(KuvaPohjaTest, APictureIsFramedAndCentredWhenItFits) {
  const QRgb punainen = qRgb(200, 20, 20);
  struct Tapaus {
    int W, H, KehysX, KehysY;
  };
  // In a control of 100 by 100, a 60 by 40 picture has its frame at (100-60)/2 = 20 and (100-40)/2
  // = 30. The 150 by 80 picture is too wide and starts at 0, 0, although its height alone would
  // fit.
  for (const Tapaus t : {Tapaus{60, 40, 20, 30}, Tapaus{99, 99, 1, 1}, Tapaus{150, 80, 0, 0}}) {
    SCOPED_TRACE(std::to_string(t.W) + "x" + std::to_string(t.H));
    Pohja->SetBounds(0, 0, 100, 100);
    Kortti(5, Jpeg(t.W, t.H, punainen));
    ASSERT_TRUE(Pohja->Jpeg());
    EXPECT_TRUE(Pohja->Enabled());
    const std::unique_ptr<TBitmap> kuva = Kuva();
    const TBitmap& b = *kuva;
    ASSERT_EQ(b.Width(), 100);
    kuva->Image().save(testsupport::RenderPath(QStringLiteral("kuvapohja-%1x%2.png").arg(t.W).arg(t.H)));
    // The frame in the pen's colour, the picture one pixel inside it.
    EXPECT_EQ(b.Pixel(t.KehysX, t.KehysY + 5), clBlack);
    EXPECT_EQ(b.Pixel(t.KehysX + 5, t.KehysY), clBlack);
    EXPECT_TRUE(Lahella(b.Pixel(t.KehysX + 1, t.KehysY + 1), punainen));
    // The picture starts one pixel inside the frame, so for 60 by 40 its last pixel is at 80, 70.
    // The limit of 99 keeps the check inside the control for pictures that run past its edge.
    EXPECT_TRUE(Lahella(b.Pixel(std::min(t.KehysX + t.W, 99), std::min(t.KehysY + t.H, 99)), punainen));
    // Just the 60 by 40 case leaves room around the frame. Its lower right corner is at 81, 71 and
    // must be black, and the pixel at 82, 72 is background again.
    if (t.KehysX > 1) {
      EXPECT_EQ(b.Pixel(t.KehysX - 1, t.KehysY - 1), clWhite);
      EXPECT_EQ(b.Pixel(t.KehysX + t.W + 1, t.KehysY + t.H + 1), clBlack);
      EXPECT_EQ(b.Pixel(t.KehysX + t.W + 2, t.KehysY + t.H + 2), clWhite);
    }
    EXPECT_EQ(Pohja->Hint(), QStringLiteral("%1 x %2").arg(t.W).arg(t.H));
    EXPECT_TRUE(Pohja->ShowHint());
  }
  // The header describes the last picture of the loop, 150 by 80. In a bitmap header a negative
  // height means that the first row is the top one.
  EXPECT_EQ(Pohja->image_header().Koko, 108u);
  EXPECT_EQ(Pohja->image_header().Korkeus, -80) << "rows top down";
  EXPECT_EQ(Pohja->image_header().Bitit, 32);

  // No card: disabled, nothing drawn.
  Edit->SetIndex(0);
  // The control has an index of its own, so it is cleared separately from the editor.
  Pohja->SetIndex(0);
  EXPECT_FALSE(Pohja->Enabled());
  EXPECT_FALSE(Pohja->Jpeg());
  EXPECT_FALSE(Pohja->KuvaExists());
  const std::unique_ptr<TBitmap> kuva = Kuva();
    const TBitmap& b = *kuva;
  EXPECT_EQ(b.Pixel(1, 1), clWhite);
  EXPECT_EQ(b.Pixel(50, 50), clWhite);
  EXPECT_FALSE(Pohja->IsChanged());
}

// Follows a new picture from the file to the host. The control first keeps the change itself,
// GetChanges hands it to the host's list, and ClearMuutokset ends it once the host has saved.
TEST_F(KuvaPohjaTest, ALoadedPictureIsAChangeUntilTheHostHasSavedIt) {
  const QByteArray vanha = Jpeg(30, 30, qRgb(0, 0, 200));
  Kortti(7, vanha);
  // Drops notices from showing the card, so that the single one expected below comes from LueKuva.
  Ilmoitukset.clear();
  const QByteArray uusi = Jpeg(40, 20, qRgb(0, 200, 0));
  Pohja->LueKuva(Kirjoita(QStringLiteral("uusi.jpg"), uusi));
  EXPECT_EQ(Pohja->KuvaData(), uusi);
  EXPECT_TRUE(Pohja->IsChanged());
  EXPECT_EQ(Ilmoitukset, std::vector<bool>{true});
  ASSERT_EQ(Pohja->Muutokset()->Count(), 1);
  EXPECT_EQ(Muutos(Pohja->Muutokset())->Kentta, 1000);
  EXPECT_EQ(Muutos(Pohja->Muutokset())->Kortti, 7);
  EXPECT_EQ(Muutos(Pohja->Muutokset())->Tieto, uusi);
  EXPECT_EQ(Muutos(Pohja->Muutokset())->OldTieto, vanha);

  TMuutokset isanta;
  isanta.SetKortti(7);
  Pohja->GetChanges(&isanta);
  // After the handover the new picture counts as the old value, so a later change would be
  // compared with it and not with the stored one.
  EXPECT_EQ(Pohja->OldKuvaData(), uusi);
  EXPECT_TRUE(Pohja->IsChanged()) << "until the host's save is cleared";
  // A host may ask more than once before it saves. The second call must update the entry for field
  // 1000 and not add another.
  Pohja->GetChanges(&isanta);
  ASSERT_EQ(isanta.Count(), 1) << "one change per field";
  EXPECT_EQ(Muutos(&isanta)->Tieto, uusi);
  Pohja->ClearMuutokset();
  EXPECT_FALSE(Pohja->IsChanged());

  // Saving writes the bytes as they are.
  const QString ulos = QDir(testsupport::TempDir()).filePath(QStringLiteral("ulos.jpg"));
  // Removes a file left by an earlier run, so the comparison cannot pass on old content.
  QFile::remove(ulos);
  Pohja->TallennaKuva(ulos);
  QFile f(ulos);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), uusi);
}

// A file that cannot be read, or holds no picture, is told and leaves the
// card's picture in place: its bytes, its drawing, its saving.
TEST_F(KuvaPohjaTest, AFileThatIsNoPictureIsToldAndChangesNothing) {
  const QByteArray vanha = Jpeg(30, 30, qRgb(0, 0, 200));
  Kortti(8, vanha);
  const TColor ennen = Kuva()->Pixel(50, 50);
  // Makes sure the pixel lies on the picture; on the white background the later comparison would
  // hold even if the picture had vanished.
  ASSERT_NE(ennen, clWhite);
  const QString ulos = QDir(testsupport::TempDir()).filePath(QStringLiteral("ei.jpg"));
  // Three ways to fail: a file that does not exist, one with text in it, and one with no bytes.
  const QString tiedostot[] = {
      QDir(testsupport::TempDir()).filePath(QStringLiteral("puuttuu.jpg")),
      Kirjoita(QStringLiteral("teksti.jpg"), QByteArrayLiteral("tämä ei ole kuva")),
      Kirjoita(QStringLiteral("tyhja.jpg"), QByteArray()),
  };
  for (const QString& tiedosto : tiedostot) {
    SCOPED_TRACE(tiedosto.toStdString());
    Script.ExpectMessage(Rikki, IDOK);
    Pohja->LueKuva(tiedosto);
    EXPECT_EQ(Script.LastMessage().Caption, QStringLiteral("Kuvan lukeminen epäonnistui!"));
    EXPECT_EQ(Pohja->KuvaData(), vanha);
    ASSERT_TRUE(Pohja->Jpeg());
    EXPECT_EQ(Pohja->Jpeg()->Width(), 30);
    EXPECT_FALSE(Pohja->IsChanged());
    EXPECT_EQ(Kuva()->Pixel(50, 50), ennen);
    // Removed on each round, so that a save that writes nothing is not hidden by the file of the
    // round before.
    QFile::remove(ulos);
    Pohja->TallennaKuva(ulos);
    QFile f(ulos);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), vanha);
  }
}

TEST_F(KuvaPohjaTest, ABrokenStoredPictureIsRepairedFromWhatDecoded) {
  const QByteArray ehja = Jpeg(80, 60, qRgb(200, 200, 0), true);
  // Cut inside the picture data.
  const QByteArray katkaistu = ehja.left(ehja.size() * 3 / 4);
  // FF DA is the JPEG marker that starts the picture data. The cut must be well past it, so that
  // the headers are whole and some rows can be decoded.
  ASSERT_GT(katkaistu.size(), ehja.indexOf("\xff\xda") + 100);
  // Scripted before the card is shown, because the broken picture is reported while it is being
  // read.
  Script.ExpectMessage(Rikki, IDOK);
  Kortti(9, katkaistu);
  ASSERT_TRUE(Pohja->Jpeg());
  EXPECT_EQ(Pohja->Jpeg()->Width(), 80) << "the partly decoded picture stays";
  // Encodes the decoded picture again, so the result is a complete JPEG of the full 80 by 60 size,
  // and the bytes differ from the cut ones. The repair is an ordinary change with the broken bytes
  // as its old value, and is stored just when the host saves.
  Pohja->KorjaaKuva();
  EXPECT_TRUE(Pohja->IsChanged());
  EXPECT_NE(Pohja->KuvaData(), katkaistu);
  QImage k;
  ASSERT_TRUE(k.loadFromData(Pohja->KuvaData(), "JPEG"));
  EXPECT_EQ(k.size(), QSize(80, 60));
  EXPECT_EQ(Muutos(Pohja->Muutokset())->OldTieto, katkaistu);
}

// A cloned card is new, so its picture has to be saved even though the bytes are the same as on
// the source card. The change therefore has an empty old value, unlike a loaded picture, which
// keeps the stored one.
TEST_F(KuvaPohjaTest, ACloneTakesThePictureAsNewWithNoOldValue) {
  const QByteArray kuva = Jpeg(30, 30, qRgb(0, 0, 200));
  Kortti(10, kuva);
  EXPECT_FALSE(Pohja->IsChanged());
  Ilmoitukset.clear();
  Pohja->KloonaaKortista();
  EXPECT_TRUE(Pohja->IsChanged());
  EXPECT_EQ(Ilmoitukset, std::vector<bool>{true});
  EXPECT_EQ(Muutos(Pohja->Muutokset())->Tieto, kuva);
  EXPECT_TRUE(Muutos(Pohja->Muutokset())->OldTieto.isEmpty());
  EXPECT_TRUE(Pohja->OldKuvaData().isEmpty());
}
