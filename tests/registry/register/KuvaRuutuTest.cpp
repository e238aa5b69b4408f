// The picture register: a picture loaded, repaired or copied with its card
// is a change of field 1000 that the card's save sends; broken files are
// told and change nothing; the picture commands need one card with a
// picture.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "controls/skctrlsLookup.h"
#include "platform/Buttons.h"
#include "platform/Menus.h"
#include "registry/cardeditor/KuvaPohja.h"
#include "registry/register/KuvaRuutu.h"
#include "VarmistusTestSupport.h"

using namespace varmistustest;

namespace {

QByteArray KuvaJpeg(int W, int H, QRgb Vari) {
  QImage k(W, H, QImage::Format_RGB32);
  k.fill(Vari);
  QByteArray b;
  QBuffer buf(&b);
  buf.open(QIODevice::WriteOnly);
  k.save(&buf, "JPEG", 92);
  return b;
}

const QString KuvaRikki = QStringLiteral("Kuva ei ole jpg-muotoinen tai se on rikki.");

class KuvaRuutuTest : public TVarmistusFixture {
 protected:
  void SetUp() override {
    TVarmistusFixture::SetUp();
    Kansio = testsupport::NewTempFolder(QStringLiteral("kuvat"));
    R = Ikkuna<TKuvaRuutu>(QStringLiteral("Kuvat"));
  }
  QString Kirjoita(const QString& Nimi, const QByteArray& Tavut) {
    const QString p = Kansio + QLatin1Char('/') + Nimi;
    testsupport::WriteFile(p, Tavut);
    return p;
  }
  // The (card, field) pairs of the last "SAVM" with their new values.
  std::map<std::pair<int32_t, int32_t>, QByteArray> Tallennettu() const {
    std::map<std::pair<int32_t, int32_t>, QByteArray> m;
    const auto savm = FServer.RequestsFor("SAVM");
    if (savm.empty()) return m;
    fakeserver::TFakeReader r{fakeserver::ParseParams(savm.back().Payload).RawAt(0)};
    while (!r.AtEnd() && r.Ok) {
      const QByteArray nimi = r.Len32();
      const int32_t kortti = r.Int();
      const int32_t kentta = r.Int();
      if (nimi.isEmpty() && (kortti == 1 || kortti == 2)) continue;
      const QByteArray uusi = r.Len32();
      r.Len32();
      if (!nimi.isEmpty()) m[{kortti, std::abs(kentta)}] = uusi;
    }
    return m;
  }

  QString Kansio;
  TKuvaRuutu* R = nullptr;
};

// A loaded picture enables saving; the save sends field 1000 with the
// file's bytes, and the card then holds them.
TEST_F(KuvaRuutuTest, ALoadedPictureIsSavedWithTheCard) {
  Valitse({3});
  ASSERT_TRUE(R->FKuvaNappi);
  EXPECT_FALSE(W->Save->Enabled());
  const QByteArray uusi = KuvaJpeg(60, 80, qRgb(20, 120, 200));
  Script.ExpectOpenFile(QString(), {Kirjoita(QStringLiteral("uusi.jpg"), uusi)});
  R->FKuvaNappi->Button(0)->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(Script.LastFile().Filter, QStringLiteral("JPEG-kuvat (*.jpg)|*.JPG"));
  EXPECT_EQ(Script.LastFile().DefaultExt, QStringLiteral("jpg"));
  EXPECT_TRUE(R->CheckSpecialMuutettu());
  EXPECT_TRUE(W->Save->Enabled());
  FServer.ClearRequests();
  W->SaveClick(W->Save);
  const auto m = Tallennettu();
  ASSERT_TRUE(m.count({3, TKuvaPohja::KuvaKentta})) << "no field 1000 in the save";
  EXPECT_EQ(m.at({3, TKuvaPohja::KuvaKentta}), uusi);
  EXPECT_EQ(Store().Field(QStringLiteral("Kuvat"), 3, 1000), uusi);
  EXPECT_FALSE(R->CheckSpecialMuutettu());
  EXPECT_FALSE(W->Save->Enabled());
}

// A file that is no JPEG is told with the control's message and changes
// nothing: saving stays off, the card keeps its picture.
TEST_F(KuvaRuutuTest, ABrokenFileChangesNothing) {
  const QByteArray vanha = Store().Field(QStringLiteral("Kuvat"), 1, 1000);
  const QByteArray ehja = KuvaJpeg(40, 40, qRgb(200, 0, 0));
  const struct {
    const char* Nimi;
    QByteArray Tavut;
  } tapaukset[] = {{"text", "tämä ei ole kuva"}, {"cut short", ehja.left(ehja.size() / 2)}, {"empty", QByteArray()}};
  Valitse({1});
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Script.ExpectOpenFile(QString(), {Kirjoita(QStringLiteral("rikki.jpg"), t.Tavut)});
    Script.ExpectMessage(KuvaRikki, IDOK);
    R->FKuvaNappi->Button(0)->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_FALSE(R->CheckSpecialMuutettu());
    EXPECT_FALSE(W->Save->Enabled());
  }
  // A cancelled dialog reads nothing.
  Script.ExpectOpenFile(QString(), {});
  R->FKuvaNappi->Button(0)->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(FServer.RequestsFor("SAVM").empty());
  EXPECT_EQ(Store().Field(QStringLiteral("Kuvat"), 1, 1000), vanha);
}

// Repairing and saving to a file need exactly one selected card with a
// picture.
TEST_F(KuvaRuutuTest, PictureCommandsNeedOneCardWithAPicture) {
  const struct {
    const char* Nimi;
    std::initializer_list<int32_t> Kortit;
    bool Kaytossa;
  } tapaukset[] = {{"one card with a picture", {1}, true},
                   {"two cards with pictures", {1, 2}, false},
                   {"three cards", {2, 1, 3}, false},
                   {"a card without a picture", {3}, false}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Valitse(t.Kortit);
    EXPECT_EQ(R->FKorjaaKuvaMenu->Enabled(), t.Kaytossa);
    EXPECT_EQ(R->FTiedostoonMenu->Enabled(), t.Kaytossa);
  }
  EXPECT_EQ(Otsikot(W->Lisatoiminnot).mid(Otsikot(W->Lisatoiminnot).size() - 2),
            (QStringList{QStringLiteral("Korjaa kuva"), QStringLiteral("Tallenna tiedostoksi...")}));
  EXPECT_EQ(R->FSiirtoMenu, nullptr) << "no transfer menus in the picture register";
}

// A repaired picture is a change of field 1000 told to the user; saved to
// a file, the picture's bytes go out unchanged under the card's name.
TEST_F(KuvaRuutuTest, RepairAndSaveToAFile) {
  Valitse({1});
  const QByteArray vanha = Store().Field(QStringLiteral("Kuvat"), 1, 1000);
  const QString kohde = Kansio + QStringLiteral("/logo.jpg");
  Script.ExpectSaveFile(QString(), kohde);
  R->FTiedostoonMenu->Click();
  EXPECT_EQ(Lue(kohde), vanha);

  Script.ExpectMessage(QStringLiteral("Kuva on tallennettu uudelleen jpg-muotoon."), IDOK);
  R->FKorjaaKuvaMenu->Click();
  EXPECT_EQ(Script.LastMessage().Caption, QStringLiteral("Kuva korjattu"));
  EXPECT_TRUE(R->CheckSpecialMuutettu());
  EXPECT_TRUE(W->Save->Enabled());
  EXPECT_NE(R->FKuvaPohja->KuvaData(), vanha);
  EXPECT_EQ(Store().Field(QStringLiteral("Kuvat"), 1, 1000), vanha) << "saved only when the card is saved";
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  W->HylkaaMuutokset();
}

// A stored picture the codec gets no pixels out of cannot be repaired:
// the command tells so instead of reporting a repair, and the card
// stays unchanged.
TEST_F(KuvaRuutuTest, RepairWithoutPixelsIsToldAsAFailure) {
  Store().Put(QStringLiteral("Kuvat"), 2, {{2, "Rikki"}, {1000, "ei kuva lainkaan"}});
  Script.ExpectMessage(KuvaRikki, IDOK);
  Valitse({2});
  ASSERT_TRUE(Script.Done()) << Script.Report().toStdString();
  ASSERT_TRUE(R->FKorjaaKuvaMenu->Enabled()) << "the card has picture bytes";
  Script.ExpectMessage(KuvaRikki, IDOK);
  R->FKorjaaKuvaMenu->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_NE(Script.LastMessage().Caption, QStringLiteral("Kuva korjattu"));
  EXPECT_FALSE(R->CheckSpecialMuutettu());
  EXPECT_FALSE(W->Save->Enabled());
  EXPECT_EQ(R->FKuvaPohja->KuvaData(), QByteArray("ei kuva lainkaan"));
}

// The save dialog proposes the card's name with ".jpg", as it stands even
// with characters a file name cannot hold (the dialog decides), and no
// name without one.
TEST_F(KuvaRuutuTest, TheSaveDialogProposesTheCardsName) {
  const struct {
    QByteArray Nimi;
    QString Ehdotus;
  } tapaukset[] = {{"Koulun logo", QStringLiteral("Koulun logo.jpg")},
                   {"a/b:c?", QStringLiteral("a/b:c?.jpg")},
                   {"", QString()}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi.toStdString());
    Store().Put(QStringLiteral("Kuvat"), 2, {{2, t.Nimi}, {1000, FakeVarmistusKuva(40, 50)}});
    Valitse({2});
    Script.ExpectSaveFile(QString(), QString());
    R->FTiedostoonMenu->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(Script.LastFile().FileName, t.Ehdotus);
    EXPECT_TRUE(Script.LastFile().Save);
    EXPECT_TRUE(Script.LastFile().OverwritePrompt);
    Valitse({1});
  }
}

// A full copy of a card carries its picture as a change of the new card;
// a partial copy does not.
TEST_F(KuvaRuutuTest, AFullCopyCarriesThePicture) {
  const QByteArray kuva = Store().Field(QStringLiteral("Kuvat"), 1, 1000);
  ASSERT_FALSE(kuva.isEmpty());
  for (const bool taysi : {true, false}) {
    SCOPED_TRACE(taysi ? "full copy" : "partial copy");
    Valitse({1});
    W->UusiClick(W->CloneKortti);
    R->KloonaaKortista(1, 0, taysi);
    EXPECT_EQ(R->CheckSpecialMuutettu(), taysi);
    EXPECT_EQ(R->FKuvaPohja->KuvaData(), taysi ? kuva : QByteArray());
    if (taysi) {
      const int ennen = Store().Count(QStringLiteral("Kuvat"));
      FServer.ClearRequests();
      W->SaveClick(W->Save);
      ASSERT_EQ(Store().Count(QStringLiteral("Kuvat")), ennen + 1);
      const auto kortit = Store().Cards(QStringLiteral("Kuvat"));
      EXPECT_EQ(Store().Field(QStringLiteral("Kuvat"), kortit.back().first, 1000), kuva);
    } else {
      W->HylkaaMuutokset();
    }
  }
}

}  // namespace
