// The invoice export and the reference-payment reader against the fake
// registry server: what is sent, the server's bytes written as they stand
// (a Finvoice message checked by libxml2's xmllint, which shares nothing
// with the client's own check), a bad reply or file refused without a file
// written or anything sent.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <nlohmann/json.hpp>

#include "platform/Interaction.h"
#include "registry/invoicing/LaskuSiirto.h"
#include "registry/invoicing/ViiteMaksut.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryLaskutus.h"
#include "support/TestSupport.h"

namespace {

QByteArray Kortit(std::initializer_list<int32_t> Numerot) {
  QByteArray b;
  for (int32_t n : Numerot) b += QByteArray(reinterpret_cast<const char*>(&n), 4);
  return b;
}

class LaskuSiirtoTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  void AsennaPalvelimelle() override { InstallFakeRegistryLaskutus(FServer); }
  void TearDown() override {
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    testsupport::TDemoRekisteriIstunto::TearDown();
  }
  TFakeLaskutus& Laskutus() { return FServer.State<TFakeLaskutus>(); }
  TInteractionScript Script;
  const QString Kansio = testsupport::NewTempFolder(QStringLiteral("laskusiirto"));
};

int Xmllint(const QString& Tiedosto, QByteArray* Virhe = nullptr) {
  QProcess p;
  p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), Tiedosto});
  if (!p.waitForFinished(20000)) return -1;
  if (Virhe) *Virhe = p.readAllStandardError();
  return p.exitCode();
}

// Each export type is sent with the cards; the reply lands in the named
// file byte for byte, the Finvoice message with its Finnish letters too.
TEST_F(LaskuSiirtoTest, TheServersExportIsWrittenAsItStands) {
  // Any bytes: a NUL and a byte that is no UTF-8 stay.
  static const char kRivit[] = "1;Äijälä;45,00\r\n2;Öljynen;\x00\xff;\r\n";
  const QByteArray rivit(kRivit, sizeof kRivit - 1);
  Laskutus().SetSiirto(4, rivit);
  const struct {
    int32_t Tyyppi;
    QByteArray Odotettu;
    const char* Ehdotus;
  } tapaukset[] = {
      {4, rivit, "laskut.txt"},
      {2, fakelaskutus::DemoFinvoice({3, 1}), "finvoice.xml"},
      {7, "LASKU;7;3\r\nLASKU;7;1\r\n", "laskut.txt"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Tyyppi);
    const QString tiedosto = Kansio + QStringLiteral("siirto%1").arg(t.Tyyppi);
    Script.ExpectSaveFile(QString::fromLatin1(t.Ehdotus), tiedosto);
    Script.ExpectMessage(QStringLiteral("Laskut siirretty tiedostoon"), IDOK);
    TLaskuSiirto s;
    s.TeeLaskut(Kortit({3, 1}), t.Tyyppi);
    EXPECT_EQ(s.Tiedosto(), tiedosto);
    EXPECT_EQ(testsupport::ReadAll(tiedosto), t.Odotettu);
    const auto pyynnot = Laskutus().SiirtoPyynnot();
    ASSERT_FALSE(pyynnot.empty());
    EXPECT_EQ(pyynnot.back().Kortit, (QList<int32_t>{3, 1}));
    EXPECT_EQ(pyynnot.back().Tyyppi, t.Tyyppi);
    EXPECT_TRUE(pyynnot.back().Parametrit.isEmpty());
    if (t.Tyyppi == 2) {
      QByteArray virhe;
      EXPECT_EQ(Xmllint(tiedosto, &virhe), 0) << virhe.toStdString();
    }
  }
  // A cancelled file dialog writes nothing and says nothing more.
  Script.ExpectSaveFile(QString(), QString());
  TLaskuSiirto s;
  s.TeeLaskut(Kortit({3}), 1);
  EXPECT_TRUE(s.Tiedosto().isEmpty());
}

// A Finvoice reply that is not XML is named with its type and first bad
// line, and neither a new file nor a change to an older one follows; a
// refused export and an empty selection say why.
TEST_F(LaskuSiirtoTest, ABadReplyWritesNothing) {
  const QString vanha = Kansio + QStringLiteral("finvoice.xml");
  {
    QFile f(vanha);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("vanha");
  }
  const QByteArray ehja = fakelaskutus::DemoFinvoice({5});
  const struct {
    const char* Nimi;
    QByteArray Vastaus;
    const char* Viesti;
  } tapaukset[] = {
      {"truncated", ehja.left(ehja.size() - 20), "siirtotyyppi 2"},
      {"stray ampersand", "<?xml version=\"1.0\"?>\n<Finvoice>\n<Invoice>R & D</Invoice>\n</Finvoice>\n", "rivi 3"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Laskutus().SetSiirto(2, t.Vastaus);
    Script.ExpectMessage(QString::fromLatin1(t.Viesti), IDOK);
    TLaskuSiirto s;
    s.TeeLaskut(Kortit({5}), 2);
    EXPECT_TRUE(s.Tiedosto().isEmpty());
    EXPECT_TRUE(Script.LastMessage().Text.contains(QStringLiteral("Finvoice"))) << Script.LastMessage().Text.toStdString();
    EXPECT_EQ(testsupport::ReadAll(vanha), QByteArray("vanha"));
    EXPECT_EQ(QDir(Kansio).entryList(QDir::Files), QStringList{QStringLiteral("finvoice.xml")});
  }
  EXPECT_TRUE(Script.Log().join(QLatin1Char('\n')).contains(QStringLiteral("rivi ")));
  // The server refuses the type (the fake answers 8 with "ERROR").
  Script.ExpectMessage(QStringLiteral("Palvelin ei muodostanut siirtoa (siirtotyyppi 8)"), IDOK);
  TLaskuSiirto s;
  s.TeeLaskut(Kortit({5}), 8);
  // Nothing chosen: nothing is sent.
  const size_t ennen = Laskutus().SiirtoPyynnot().size();
  Script.ExpectMessage(QStringLiteral("Valitse siirrettävät laskut."), IDOK);
  s.TeeLaskut(QByteArray(), 1);
  EXPECT_EQ(Laskutus().SiirtoPyynnot().size(), ennen);
}

// A file that cannot be written (its folder is a file) is reported and
// leaves no file behind.
TEST_F(LaskuSiirtoTest, AFileThatCannotBeWrittenIsReported) {
  {
    QFile f(Kansio + QStringLiteral("tiedosto"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const QString tiedosto = Kansio + QStringLiteral("tiedosto/laskut.txt");
  Script.ExpectSaveFile(QString(), tiedosto);
  Script.ExpectMessage(QStringLiteral("ei voi kirjoittaa"), IDOK);
  TLaskuSiirto s;
  s.TeeLaskut(Kortit({1}), 1);
  EXPECT_TRUE(s.Tiedosto().isEmpty());
  EXPECT_FALSE(QFile::exists(tiedosto));
}

// The payment file's lines go to the server as they stand (blank lines
// dropped, line ends removed); the server's invoice cards come back.
TEST_F(LaskuSiirtoTest, PaymentLinesAreSentAndTheServersCardsReturned) {
  const QString tiedosto = Kansio + QStringLiteral("maksut.txt");
  {
    QFile f(tiedosto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // ISO-8859-1, as bank files are: "Ä" is one byte.
    f.write("0250101123456\r\n3250101 00000000000000012320000004500\xc4IJ\xc4L\xc4 AINO\r\n\r\n9000001\n");
  }
  Laskutus().SetMaksuKortit({4, 2});
  TViiteMaksut m;
  m.Lue(tiedosto);
  EXPECT_EQ(m.Save(), (TIntegerArray{4, 2}));
  const auto pyynnot = Laskutus().MaksuPyynnot();
  ASSERT_EQ(pyynnot.size(), 1);
  // The parameter texts go in the session's 8-bit form.
  const auto json = nlohmann::json::parse(fakeserver::DecodeText(pyynnot[0]).toStdString());
  EXPECT_EQ(json["tiedosto"], "maksut.txt");
  EXPECT_EQ(json["rivit"], (nlohmann::json{"0250101123456",
                                           "3250101 00000000000000012320000004500ÄIJÄLÄ AINO", "9000001"}));
}

// An empty or unreadable file is reported by its name, and nothing is sent.
TEST_F(LaskuSiirtoTest, AnEmptyOrMissingPaymentFileSendsNothing) {
  const QString tyhja = Kansio + QStringLiteral("tyhja.txt");
  {
    QFile f(tyhja);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\r\n  \r\n");
  }
  for (const QString& tiedosto : {tyhja, Kansio + QStringLiteral("eiole.txt")}) {
    SCOPED_TRACE(tiedosto.toStdString());
    Script.ExpectMessage(tiedosto, IDOK);
    TViiteMaksut m;
    m.Lue(tiedosto);
    EXPECT_TRUE(m.Save().empty());
  }
  EXPECT_TRUE(Laskutus().MaksuPyynnot().isEmpty());
}

}  // namespace
