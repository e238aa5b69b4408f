// The field-layout editor's layout-file commands: export of the whole
// layout and of the active page, the whole and the one-page import with
// their questions and refusals, and saving the layout for another school,
// checked in the files written and the layout cards the server received.
#include <gtest/gtest.h>

#include <QFile>

#include "controls/skctrls.h"
#include "registry/cardeditor/KntTiedostoTestSupport.h"

using namespace knttiedostotest;

namespace {

// A little-endian integer of Rivi at P; bytes past the end read as zeros, so
// a short row fails its test instead of reading past the row.
int32_t LueLuku(const QByteArray& Rivi, qsizetype P, int Tavuja) {
  uint32_t v = 0;
  for (int i = Tavuja - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(P + i < Rivi.size() ? Rivi.at(P + i) : 0);
  return Tavuja == 2 ? static_cast<int16_t>(v) : static_cast<int32_t>(v);
}

// The read and write groups of a "FIELD" or "SUM" row, read by hand.
std::pair<QByteArray, QByteArray> Ryhmat(const QByteArray& Rivi) {
  qsizetype p = (Rivi.startsWith("FIELD") ? 9 : 7) + 12;
  auto lue = [&]() {
    const int n = LueLuku(Rivi, p, 2);
    const QByteArray b = Rivi.mid(p + 2, n);
    p += 2 + n;
    return b;
  };
  for (int i = 0; i < 4; ++i) lue();
  const QByteArray r = lue();
  return {r, lue()};
}

// The page of a "FIELD" row's definition.
QByteArray RivinSivu(const QByteArray& Rivi) {
  const qsizetype p = 9 + 12;
  const int n = LueLuku(Rivi, p, 2);
  return Rivi.mid(p + 2 + 2 + n, LueLuku(Rivi, p + 2 + n, 2));
}

// The rows of a written card that begin with Alku.
QList<QByteArray> Rivit(const TFakeAsetteluKirjoitus& K, const QByteArray& Alku) {
  QList<QByteArray> out;
  for (const auto& [nro, rivi] : K.Kentat)
    if (rivi.startsWith(Alku)) out << rivi;
  return out;
}

const TFakeAsetteluKirjoitus* Viimeisin(const std::vector<TFakeAsetteluKirjoitus>& Lista, int32_t Kortti) {
  for (auto it = Lista.rbegin(); it != Lista.rend(); ++it)
    if (it->Kanta == QLatin1String("OppHenk.knt") && it->Kortti == Kortti) return &*it;
  return nullptr;
}

}  // namespace

class KntEditTiedostotTest : public KntTiedostoTest {
 protected:
  void SetUp() override {
    KntTiedostoTest::SetUp();
    if (HasFatalFailure()) return;
    Editori = new TRekisteriKenttaEditori(nullptr);
    Editori->SetKanta(Opp());
    Editori->Show();
    FServer.ClearRequests();
  }
  void TearDown() override {
    delete Editori;
    Editori = nullptr;
    Application->ProcessMessages();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    KntTiedostoTest::TearDown();
  }
  QString Tiedosto(const QString& Nimi, const QByteArray& Tavut) {
    const QString polku = Kansio.filePath(Nimi);
    QFile f(polku);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Tavut);
    return polku;
  }
  static QByteArray Lue(const QString& Polku) {
    QFile f(Polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  TKenttaEditori* Editori = nullptr;
};

TEST_F(KntEditTiedostotTest, ExportWritesTheWholeLayoutOrTheActivePageUnderTheProposedName) {
  const QString koko = Kansio.filePath(QStringLiteral("koko.ase"));
  Script.ExpectSaveFile(QStringLiteral("Tallenna asettelu tiedostoon"), koko);
  Editori->VieKokMenu->Click();
  EXPECT_EQ(Script.LastFile().FileName, QStringLiteral("OppHenk.ase"));
  EXPECT_EQ(Script.LastFile().Filter, QStringLiteral("Selkar Q6 asettelu (*.ase)|*.ase"));
  EXPECT_EQ(Script.LastFile().FilterIndex, 1);
  EXPECT_TRUE(Script.LastFile().OverwritePrompt);
  EXPECT_EQ(Lue(koko), AseOdotettu());

  ASSERT_EQ(Editori->henkedit()->ActivePage()->Caption(), kPerus);
  const QString sivu = Kansio.filePath(QStringLiteral("sivu.as2"));
  Script.ExpectSaveFile(QStringLiteral("Tallenna asettelu tiedostoon"), sivu);
  Editori->VieAktMenu->Click();
  EXPECT_EQ(Script.LastFile().FileName, QStringLiteral("OppHenk_Perustiedot.as2"));
  EXPECT_EQ(Script.LastFile().Filter, QStringLiteral("Selkar Q6 asettelu (*.as2)|*.as2"));
  EXPECT_EQ(Lue(sivu), As2Odotettu());

  const QString peruttu = Kansio.filePath(QStringLiteral("peruttu.ase"));
  Script.ExpectSaveFile(QStringLiteral("Tallenna asettelu"), QString());
  Editori->VieKokMenu->Click();
  EXPECT_FALSE(QFile::exists(peruttu));
  EXPECT_TRUE(FakeAsetteluKirjoitukset(FServer).empty()) << "an export writes no card";
}

TEST_F(KntEditTiedostotTest, AWholeImportSavesTheFilesLayoutWithoutGroupsAndCloses) {
  // The exported layout with the first name moved down; a row of a field
  // the register lacks is carried along and ignored.
  QByteArray tiedosto = AseOdotettu();
  tiedosto.replace(Kentta(3, M(136, 8, 122, "txt", "Perustiedot")), Kentta(3, M(136, 200, 122, "txt", "Perustiedot")));
  tiedosto += Kentta(999, M(8, 8, 8, "txt", "Perustiedot")) + kCrLf;
  const QString polku = Tiedosto(QStringLiteral("uusi.ase"), tiedosto);
  {
    SCOPED_TRACE("No keeps the layout");
    Script.ExpectOpenFile(QStringLiteral("Lue asettelu tiedostosta"), {polku});
    Script.ExpectMessage(QStringLiteral("Tiedoston mukaiset kenttäasettelut korvaavat nykyiset."), IDNO);
    Editori->TuoKokMnu->Click();
    EXPECT_EQ(Script.LastFile().FileName, QStringLiteral("OppHenk.ase"));
    EXPECT_TRUE(Script.LastFile().FileMustExist);
    EXPECT_EQ(Script.LastMessage().Caption, QStringLiteral("Nykyisten kenttäasetteluiden korvaaminen!"));
    EXPECT_EQ(Script.LastMessage().DefaultButton, IDNO);
    EXPECT_TRUE(FakeAsetteluKirjoitukset(FServer).empty());
    EXPECT_TRUE(Editori->Visible());
  }
  Script.ExpectOpenFile(QStringLiteral("Lue asettelu tiedostosta"), {polku});
  Script.ExpectMessage(QStringLiteral("korvaavat nykyiset"), IDYES);
  Editori->TuoKokMnu->Click();

  const auto kirjoitukset = FakeAsetteluKirjoitukset(FServer);
  const TFakeAsetteluKirjoitus* kortti = Viimeisin(kirjoitukset, 1);
  ASSERT_NE(kortti, nullptr);
  EXPECT_EQ(Rivit(*kortti, "PAGE"), (QList<QByteArray>{"PAGEPerustiedot", "PAGEYhteystiedot"}));
  EXPECT_EQ(Rivit(*kortti, "RULE").size(), 1);
  EXPECT_EQ(Rivit(*kortti, "SUM").size(), 1);
  const QList<QByteArray> kentat = Rivit(*kortti, "FIELD");
  EXPECT_EQ(kentat.size(), 4);
  for (const QByteArray& r : Rivit(*kortti, "FIELD") + Rivit(*kortti, "SUM")) {
    SCOPED_TRACE(r.left(9).toHex().toStdString());
    EXPECT_EQ(Ryhmat(r), std::make_pair(QByteArray(), QByteArray()));
  }
  TKenttaMaaritys* etunimet = FKentat.Kentta(Opp(), 3);
  ASSERT_TRUE(etunimet && etunimet->AluKentta());
  EXPECT_EQ(etunimet->AluKentta()->Top(), 200);
  EXPECT_TRUE(Editori->Saved());
  EXPECT_FALSE(Editori->Visible());
}

TEST_F(KntEditTiedostotTest, FilesOfAnotherRegisterOrKindAreRefusedBeforeAnythingIsWritten) {
  struct TCase {
    const char* Nimi;
    bool YksiSivu;
    QByteArray Tavut;
    const char* Viesti;
  };
  const TCase cases[] = {
      {"another register's layout", false, "OptHenk\r\nPAGEPerustiedot\r\n",
       "Asettelun voi ottaa käyttöön vain siinä rekisterissä, jossa se on luotu (Opettajat)."},
      {"another register's page", true, "OptHenk\r\nONLYPAGEPerustiedot\r\n", "(Opettajat)"},
      {"a page given to the whole import", false, As2Odotettu(), "Tiedosto ei täsmää siirtotapaan"},
      {"a layout given to the page import", true, AseOdotettu(), "Tiedosto ei täsmää siirtotapaan"},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.Nimi);
    const QString polku = Tiedosto(QStringLiteral("vaara"), t.Tavut);
    Script.ExpectOpenFile(QStringLiteral("Lue asettelu tiedostosta"), {polku});
    if (!t.YksiSivu) Script.ExpectMessage(QStringLiteral("korvaavat nykyiset"), IDYES);
    Script.ExpectMessage(QString::fromUtf8(t.Viesti), IDOK);
    (t.YksiSivu ? Editori->TuoYksiMnu : Editori->TuoKokMnu)->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_TRUE(FServer.RequestsFor("SAVK").empty());
    EXPECT_TRUE(Editori->Visible());
    EXPECT_FALSE(Editori->Saved());
  }
}

TEST_F(KntEditTiedostotTest, APageImportAddsTheNextPageLeavingAsideWhatTheUserKeeps) {
  // Sukunimi and Etunimet are placed; Kotikunta (8) is not.
  const QByteArray tiedosto = "OppHenk\r\nONLYPAGEPerustiedot\r\n" + Kentta(2, Sukunimi()) + kCrLf +
                              Kentta(3, M(8, 40, 90, "txt", "Perustiedot")) + kCrLf +
                              Kentta(8, M(8, 80, 90, "txt", "Perustiedot")) + kCrLf + "SUM" + I32(1000001) +
                              Tiedostossa(M(200, 8, 100, "summa", "Perustiedot", "K8", "Koti")) + kCrLf;
  const QString polku = Tiedosto(QStringLiteral("sivu.as2"), tiedosto);
  Script.ExpectOpenFile(QStringLiteral("Lue asettelu tiedostosta"), {polku});
  Script.ExpectModal(QStringLiteral("Määritä siirrettävät kentät"), [](TCustomForm& f) {
    auto& t = static_cast<TSimpleTasoittaja&>(f);
    // Etunimet stays where it is.
    t.Lista2->SetSelected(0, true);
    t.Siirra2->Click();
    t.Tallenna->Click();
    return mrNone;
  });
  Editori->TuoYksiMnu->Click();
  EXPECT_TRUE(Script.LastFile().FileName.isEmpty()) << "no proposed name";
  EXPECT_EQ(Script.LastFile().Filter, QStringLiteral("Selkar Q6 asettelu (*.as2)|*.as2"));

  const auto kirjoitukset = FakeAsetteluKirjoitukset(FServer);
  const TFakeAsetteluKirjoitus* kortti = Viimeisin(kirjoitukset, 1);
  ASSERT_NE(kortti, nullptr);
  EXPECT_EQ(Rivit(*kortti, "PAGE"),
            (QList<QByteArray>{"PAGEPerustiedot", "PAGEYhteystiedot", "PAGEPerustiedot (2)"}));
  std::map<int32_t, QByteArray> sivut;
  for (const QByteArray& r : Rivit(*kortti, "FIELD")) {
    int pos = 6;
    sivut[ReadRawInt(r, pos)] = RivinSivu(r);
  }
  EXPECT_EQ(sivut, (std::map<int32_t, QByteArray>{{2, "Perustiedot (2)"},
                                                   {3, "Perustiedot"},
                                                   {8, "Perustiedot (2)"},
                                                   {20, "Yhteystiedot"},
                                                   {40, "Perustiedot"}}));
  QList<int32_t> summat;
  for (const QByteArray& r : Rivit(*kortti, "SUM")) {
    int pos = 4;
    summat << ReadRawInt(r, pos);
  }
  EXPECT_EQ(summat, (QList<int32_t>{1000001, 1000002}));
  EXPECT_TRUE(Editori->Saved());
  EXPECT_FALSE(Editori->Visible());
}

TEST_F(KntEditTiedostotTest, SavingForAnotherSchoolWritesThatSchoolsCardAndKeepsTheEditorOpen) {
  Store().Put(QStringLiteral("KoulunTiedot"), 1, {{2, "Demokoulu"}});
  Store().Put(QStringLiteral("KoulunTiedot"), 2, {{2, "Toinen koulu"}});
  auto valitse = [this](int32_t Koulu) {
    Script.ExpectModal(QStringLiteral("Valitse asettelu johon tallennetaan..."), [Koulu](TCustomForm& f) {
      auto& p = static_cast<TPickManyForm&>(f);
      p.Lista->Lista()->SetSelected(p.Lista->FindRiviIndex(Koulu), true);
      p.Ok->Click();
      return mrNone;
    });
  };
  {
    SCOPED_TRACE("No");
    valitse(2);
    Script.ExpectMessage(QStringLiteral("Nykyiset asettelut korvaavat kokonaan valitsemasi koulun asettelut"), IDNO);
    Editori->TallennaAs->Click();
    EXPECT_EQ(Script.LastMessage().Caption, QStringLiteral("Asettelujen tallennus"));
    EXPECT_TRUE(Script.LastMessage().Text.contains(QStringLiteral("rekisterissä.\r\nHaluatko jatkaa?")));
    EXPECT_TRUE(FakeAsetteluKirjoitukset(FServer).empty());
  }
  valitse(2);
  Script.ExpectMessage(QStringLiteral("valitsemasi koulun asettelut"), IDYES);
  Editori->TallennaAs->Click();
  const auto kirjoitukset = FakeAsetteluKirjoitukset(FServer);
  ASSERT_EQ(kirjoitukset.size(), 1u);
  EXPECT_EQ(kirjoitukset[0].Kanta, QStringLiteral("OppHenk.knt"));
  EXPECT_EQ(kirjoitukset[0].Kortti, 2);
  EXPECT_EQ(Rivit(kirjoitukset[0], "PAGE"), (QList<QByteArray>{"PAGEPerustiedot", "PAGEYhteystiedot"}));
  EXPECT_EQ(Rivit(kirjoitukset[0], "FIELD").size(), 4);
  EXPECT_EQ(FKentat.AsetusIndex(), 1) << "the user's own layout school again";
  EXPECT_TRUE(Editori->Visible());
  EXPECT_FALSE(Editori->Saved());

  {
    SCOPED_TRACE("the own school saves and closes without a question");
    FServer.ClearRequests();
    valitse(1);
    Editori->TallennaAs->Click();
    const auto omat = FakeAsetteluKirjoitukset(FServer);
    ASSERT_EQ(omat.size(), 1u);
    EXPECT_EQ(omat[0].Kortti, 1);
    EXPECT_TRUE(Editori->Saved());
    EXPECT_FALSE(Editori->Visible());
  }
}

TEST_F(KntEditTiedostotTest, APageImportOffersToSaveUnsavedChangesFirst) {
  // A moved control is a change not yet saved.
  TCaptionControl* etunimet = Editori->henkedit()->FindControl(3);
  ASSERT_NE(etunimet, nullptr);
  etunimet->SetTop(etunimet->Top() + 48);
  {
    SCOPED_TRACE("Cancel");
    Script.ExpectMessage(QStringLiteral("Tallennetaanko muutokset?"), IDCANCEL);
    Editori->TuoYksiMnu->Click();
    EXPECT_EQ(Script.LastMessage().Caption, QStringLiteral("Tallennetaanko?"));
    EXPECT_TRUE(FServer.RequestsFor("SAVK").empty());
  }
  {
    SCOPED_TRACE("No goes on without saving");
    Script.ExpectMessage(QStringLiteral("Tallennetaanko muutokset?"), IDNO);
    Script.ExpectOpenFile(QStringLiteral("Lue asettelu tiedostosta"), {});
    Editori->TuoYksiMnu->Click();
    EXPECT_TRUE(FServer.RequestsFor("SAVK").empty());
  }
  Script.ExpectMessage(QStringLiteral("Tallennetaanko muutokset?"), IDYES);
  Script.ExpectOpenFile(QStringLiteral("Lue asettelu tiedostosta"), {});
  Editori->TuoYksiMnu->Click();
  const auto kirjoitukset = FakeAsetteluKirjoitukset(FServer);
  ASSERT_EQ(kirjoitukset.size(), 1u);
  for (const QByteArray& r : Rivit(kirjoitukset[0], "FIELD")) {
    int pos = 6;
    if (ReadRawInt(r, pos) != 3) continue;
    EXPECT_EQ(LueLuku(r, 13, 4), 8 + 48) << "saved where it was moved";
  }
  EXPECT_TRUE(Editori->Visible()) << "a cancelled file dialog leaves the editor open";
}
