// The form-definition register's window: the web-form editor kept on the
// form register of field 10, the fields a form's register and type allow,
// the profile-page warning, the new form's type, the layout as a user sees
// it, and the forms' ".lom" files written and read back.
#include "registry/register/LomakeRekRuutu.h"

#include <gtest/gtest.h>

#include <QTest>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/askoptionsfrm.h"
#include "controls/skctrlsCheck.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "record/LomakkeetCommon.h"
#include "record/multi.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "platform/ComCtrls.h"
#include "registry/webforms/LomakeEditori.h"
#include "registry/webforms/LomakeLuokat.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryLomakkeet.h"
#include "support/FakeRegistryPkPohja.h"
#include "support/FakeSearchLines.h"
#include "support/TestSupport.h"
#include "print/TulostusForm.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTaulu.h"
#include "print/TulostusTauluSelkar.h"
#include "print/VirtualFont.h"
#include "print/TulostusCanvas.h"
#include "registry/webforms/CliLomakeEditori.h"
#include "support/GlobalPrinterScope.h"
#include "print/SivutusTestSupport.h"

using namespace henkedittest;

namespace {

QByteArray Pieni(int32_t n) { return IntToVarRaw(n); }

}  // namespace

class LomakeRekRuutuTest : public TRekRuutuFixture {
 protected:
  void AsennaPalvelimelle() override { InstallFakeRegistryLomakkeet(FServer); }
  void SetUp() override {
    TRekRuutuFixture::SetUp();
    if (HasFatalFailure()) return;
    // The demo user's group may use the form register.
    Store().Put(QStringLiteral("groups"), 1,
                {{1, "Opettajat"},
                 {1000, FakeDemoRights({{"lomakkeet", QByteArray("\x01\x02\x03\x05\x06\x0f\x14", 7)},
                                        {"opphenk", QByteArray("\x01\x02\x03\x05\x06\x0f\x14", 7)}})}});
    Kirjaudu(1);
    // Every form register is in the register list, so that the choices of
    // field 10 are the form registers by number.
    for (int32_t n = 1; n <= TLomakeKannat::MaxNumero; ++n) {
      const QString nimi = LomakeKannat().GetLomakeKantaMaaritys(n)->Nimi;
      if (!FKannat.FindRekByName(nimi)) FKannat.AddKanta(nimi, nimi, nimi, nimi, 1, 1);
    }
    // The whole search language: brackets, OR, wildcards, display terms.
    fakesearch::Install(FServer, Store());
    FKansio = testsupport::NewTempFolder(QStringLiteral("lomakkeet"));
  }

  TLomakeRekRuutu* AvaaLomakkeet() {
    TLomakeRekRuutu* r = Avaa<TLomakeRekRuutu>(QStringLiteral("Lomakkeet"));
    Application->ProcessMessages();
    return r;
  }
  TLomakeRekRuutu* R() const { return dynamic_cast<TLomakeRekRuutu*>(FOhjain); }
  THenkEdit* E() const { return FOhjain->HenkEdit(); }
  // Selects these cards in the name list, the first of them shown.
  void Valitse(std::initializer_list<int32_t> Kortit) {
    TNumListBox* l = Ikkuna()->NimiListaBox;
    for (int i = 0; i < l->Count(); ++i) l->SetSelected(i, false);
    for (int32_t k : Kortit) {
      const int i = l->FindIndex(k);
      ASSERT_GE(i, 0) << k;
      l->SetSelected(i, true);
    }
    l->SetItemIndex(l->FindIndex(*Kortit.begin()));
    Ikkuna()->NimiListaClick(l);
    Application->ProcessMessages();
  }
  // Writes the selected cards with the file dialog answered by Tiedosto.
  void Vie(std::initializer_list<int32_t> Kortit, const QString& Tiedosto) {
    Valitse(Kortit);
    Script.ExpectSaveFile(QStringLiteral("Tallenna lomake tiedostoon"), Tiedosto);
    R()->TallennaTiedostoonClick(nullptr);
  }
  // Reads a file into a new card.
  void Tuo(const QString& Tiedosto) {
    Script.ExpectOpenFile(QStringLiteral("Valitse tuotava lomake"), {Tiedosto});
    R()->LueTiedostostaClick(nullptr);
    Application->ProcessMessages();
  }
  QString Polku(const QString& Nimi) const { return FKansio + Nimi; }
  QString Teksti(int32_t Kentta) const { return RawToStr(E()->GetFieldData(Kentta)); }
  int32_t Luku(int32_t Kentta) const { return VarRawToInt(E()->GetFieldData(Kentta)); }

  QString FKansio;
};

// ---------------------------------------------------------------------------
// The files

TEST_F(LomakeRekRuutuTest, FormFilesAreWrittenByteForByte) {
  // A form whose texts leave the ANSI code page.
  PutFakeLomake(Store(), 7,
                {{2, QStringLiteral("Kysely Č").toUtf8()},
                 {10, Pieni(1)},
                 {11, Pieni(3)},
                 {160, Pieni(1)},
                 {1001, QStringLiteral("Section Ω\r\nField K2").toUtf8()}});
  struct Tapaus {
    int32_t Kortti;
    const char* Tiedosto;
    QByteArray Tavut;
  };
  const Tapaus tapaukset[] = {
      {2, "Opettajan tiedot.lom",
       QByteArray("SELKARFORM\r\nNAME Opettajan tiedot\r\nDB 2\r\nLANG 1\r\nTYPE 2\r\nTAB \r\nDEFINITION\r\n"
                  "Section Perustiedot\r\nField K2,S40\r\nField K3,S40\r\nField K13,S60\r\n LF\r\n\r\n")},
      // Type 4 of form register 11: the pages of field 14 in the TAB line.
      {5, "N\xc3\xa4yt\xc3\xb6t v\xc3\xa4lilehdill\xc3\xa4.lom",
       QByteArray("SELKARFORM\r\nNAME N\xe4yt\xf6t v\xe4lilehdill\xe4\r\nDB 11\r\nLANG 1\r\nTYPE 4\r\nTAB 4,3\r\n"
                  "DEFINITION\r\nSection V\xe4lilehdet\r\n\r\n")},
      // UTF-8 with the byte order mark; the definition's last line gets its
      // line break.
      {7, "Kysely \xc4\x8c.lom",
       QByteArray("\xef\xbb\xbfSELKARFORM\r\nNAME Kysely \xc4\x8c\r\nDB 1\r\nLANG 3\r\nTYPE 1\r\nTAB \r\n"
                  "DEFINITION\r\nSection \xce\xa9\r\nField K2\r\n")},
  };
  AvaaLomakkeet();
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Kortti);
    const QString tiedosto = Polku(QString::fromUtf8(t.Tiedosto));
    Vie({t.Kortti}, tiedosto);
    EXPECT_EQ(Script.LastFile().FileName, QString::fromUtf8(t.Tiedosto)) << "the form's name proposed";
    EXPECT_EQ(Script.LastFile().DefaultExt, QStringLiteral("lom"));
    EXPECT_TRUE(Script.LastFile().OverwritePrompt);
    EXPECT_EQ(testsupport::Hex(testsupport::ReadAll(tiedosto)), testsupport::Hex(t.Tavut));
  }
}

// Names that file names do not allow are cleaned; three forms of one name
// go into the chosen file and the name with "(2)" and "(3)" beside it.
TEST_F(LomakeRekRuutuTest, SeveralFormsGoIntoFilesOfTheirOwnNames) {
  for (int32_t k : {7, 8, 9})
    PutFakeLomake(Store(), k, {{2, "Palaute: syksy?"}, {10, Pieni(1)}, {160, Pieni(1)}, {1001, QByteArray::number(k)}});
  AvaaLomakkeet();
  Vie({7, 8, 9}, Polku(QStringLiteral("valittu.lom")));
  EXPECT_EQ(Script.LastFile().FileName, QStringLiteral("Palaute syksy.lom"));
  const QStringList tiedostot = QDir(FKansio).entryList(QDir::Files, QDir::Name);
  EXPECT_EQ(tiedostot, (QStringList{"Palaute syksy(2).lom", "Palaute syksy.lom", "valittu.lom"}));
  EXPECT_TRUE(testsupport::ReadAll(Polku(QStringLiteral("valittu.lom"))).endsWith("DEFINITION\r\n7\r\n"));
  EXPECT_TRUE(testsupport::ReadAll(Polku(QStringLiteral("Palaute syksy.lom"))).endsWith("DEFINITION\r\n8\r\n"));
  EXPECT_TRUE(testsupport::ReadAll(Polku(QStringLiteral("Palaute syksy(2).lom"))).endsWith("DEFINITION\r\n9\r\n"));

  // Chosen under the proposed name, the other two number themselves.
  const QString toinen = testsupport::NewTempFolder(QStringLiteral("lomakkeet2"));
  Vie({7, 8, 9}, toinen + QStringLiteral("Palaute syksy.lom"));
  EXPECT_EQ(QDir(toinen).entryList(QDir::Files, QDir::Name),
            (QStringList{"Palaute syksy(2).lom", "Palaute syksy(3).lom", "Palaute syksy.lom"}));
}

// A selected form that can no longer be read is not written as an empty
// form: alone nothing is asked, among others it is left out.
TEST_F(LomakeRekRuutuTest, AFormThatCannotBeReadIsNotWritten) {
  for (int32_t k : {7, 8})
    PutFakeLomake(Store(), k, {{2, "Palaute"}, {10, Pieni(1)}, {160, Pieni(1)}, {1001, QByteArray::number(k)}});
  AvaaLomakkeet();
  Valitse({7, 8});
  Store().Remove(QStringLiteral("Lomakkeet"), 8);
  Script.ExpectSaveFile(QStringLiteral("Tallenna lomake tiedostoon"), Polku(QStringLiteral("eka.lom")));
  R()->TallennaTiedostoonClick(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(QDir(FKansio).entryList(QDir::Files, QDir::Name), QStringList{"eka.lom"});
  Store().Remove(QStringLiteral("Lomakkeet"), 7);
  R()->TallennaTiedostoonClick(nullptr);
  EXPECT_TRUE(Script.Done()) << "no file dialog: " << Script.Report().toStdString();
  EXPECT_EQ(QDir(FKansio).entryList(QDir::Files, QDir::Name), QStringList{"eka.lom"});
}

// Exported and read back into the same registry: the plain name is taken,
// so the new card gets " (2)", and after it was saved " (3)"; also for a
// name with a double quote, which the search line cannot hold.
TEST_F(LomakeRekRuutuTest, AnImportedFormGetsAFreeName) {
  struct Tapaus {
    int32_t Kortti;
    QString Nimi;
  };
  const Tapaus tapaukset[] = {{1, QStringLiteral("Opiskelijan yhteystiedot")},
                              {6, QStringLiteral("Hakemus \"kevät\"")}};
  AvaaLomakkeet();
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi.toStdString());
    const QString tiedosto = Polku(QStringLiteral("tuonti%1.lom").arg(t.Kortti));
    Vie({t.Kortti}, tiedosto);
    FServer.ClearRequests();
    for (int kierros = 2; kierros <= 3; ++kierros) {
      Tuo(tiedosto);
      ASSERT_EQ(R()->Index(), -1) << "a new card";
      EXPECT_EQ(Teksti(2), t.Nimi + QStringLiteral(" (%1)").arg(kierros));
      ASSERT_GT(Ikkuna()->SaveMuutokset(false), 0);
    }
  }
  for (const TFakeRequest& r : FServer.Requests())
    EXPECT_FALSE(r.Command == "HAE " && r.Payload.contains("\"kev")) << "a quote inside the search's quotes";
}

// The import fills the new card as edits: name, form register, language,
// type, the pages of a type-4 form and the definition, each line of it
// ending in CR LF; nothing is saved.
TEST_F(LomakeRekRuutuTest, AnImportFillsANewUnsavedCard) {
  PutFakeLomake(Store(), 7,
                {{2, QStringLiteral("Kysely Č").toUtf8()},
                 {10, Pieni(1)},
                 {11, Pieni(3)},
                 {160, Pieni(1)},
                 {1001, QStringLiteral("Section Ω\r\nField K2").toUtf8()}});
  AvaaLomakkeet();
  Vie({7}, Polku(QStringLiteral("utf.lom")));
  Vie({5}, Polku(QStringLiteral("tab.lom")));
  Valitse({1});
  const int tallennuksia = FSave->SaveCount();

  Tuo(Polku(QStringLiteral("utf.lom")));
  EXPECT_EQ(Teksti(2), QStringLiteral("Kysely Č (2)"));
  EXPECT_EQ(Luku(10), 1);
  EXPECT_EQ(Luku(11), 3);
  EXPECT_EQ(Luku(160), 1);
  ASSERT_NE(R()->LomakeEditori()->Kanta(), nullptr) << "the students' register";
  EXPECT_EQ(R()->LomakeEditori()->Maaritys(), QStringLiteral("Section Ω\r\nField K2,S20\r\n"));
  EXPECT_TRUE(R()->LomakeEditori()->IsChanged());
  EXPECT_TRUE(Ikkuna()->Save->Enabled());
  EXPECT_FALSE(E()->EstaVapautus()) << "switched off again";

  // The pages of a type-4 form of form register 11 come back into field 14.
  Ikkuna()->ClearRek();
  Tuo(Polku(QStringLiteral("tab.lom")));
  EXPECT_EQ(Luku(10), 11);
  EXPECT_EQ(Luku(160), 4);
  EXPECT_EQ(MultiLinkitTaulukoksi(E()->GetFieldData(14)), (TIntegerArray{4, 3}));
  // The items are trimmed and one that is not a number is kept as 0.
  Ikkuna()->ClearRek();
  testsupport::WriteFile(Polku(QStringLiteral("tab0.lom")),
                         QByteArray("SELKARFORM\r\nNAME T\r\nDB 11\r\nTYPE 4\r\nTAB 4, x , 3\r\nDEFINITION\r\n"));
  Tuo(Polku(QStringLiteral("tab0.lom")));
  EXPECT_EQ(testsupport::Hex(E()->GetFieldData(14)), testsupport::Hex(TaulukkoMultiLinkeiksi({4, 0, 3})));
  EXPECT_EQ(FSave->SaveCount(), tallennuksia);
}

// A file that cannot be written or read is told by its name; nothing is
// left half-written and no card changes.
TEST_F(LomakeRekRuutuTest, FilesThatCannotBeWrittenOrReadAreTold) {
  AvaaLomakkeet();
  // A folder that cannot be made: a file stands in its place.
  testsupport::WriteFile(Polku(QStringLiteral("tiedosto")), QByteArray("x"));
  const QString puuttuva = Polku(QStringLiteral("tiedosto/lomake.lom"));
  Valitse({2});
  Script.ExpectSaveFile(QStringLiteral("Tallenna lomake tiedostoon"), puuttuva);
  Script.ExpectMessage(QStringLiteral("Tiedoston ") + puuttuva + QStringLiteral(" kirjoitus epäonnistui"), IDOK);
  R()->TallennaTiedostoonClick(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(QDir(FKansio).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"tiedosto"});

  Valitse({1});
  FServer.ClearRequests();
  const QString lukematon = Polku(QStringLiteral("puuttuu.lom"));
  Script.ExpectOpenFile(QStringLiteral("Valitse tuotava lomake"), {lukematon});
  Script.ExpectMessage(QStringLiteral("Tiedostoa (") + lukematon + QStringLiteral(") ei voitu avata."), IDOK);
  R()->LueTiedostostaClick(nullptr);
  Application->ProcessMessages();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_FALSE(QFile::exists(lukematon)) << "reading makes no file";
  EXPECT_TRUE(R()->LomakeEditori()->Maaritys().isEmpty());
  EXPECT_TRUE(Teksti(2).isEmpty());
  EXPECT_TRUE(FServer.RequestsFor("SAVM").empty());
}

// Files without the "SELKARFORM" line: "field;value" lines after a first
// line that is never read.
TEST_F(LomakeRekRuutuTest, TheOlderLayoutIsRead) {
  struct Tapaus {
    const char* Nimi;
    QByteArray Tiedosto;
    QString Lomake;
    int32_t Kanta;
    QString Maaritys;
  };
  const Tapaus tapaukset[] = {
      {"fields after a first line", QByteArray("Lomake;1\r\n2;Vanha lomake\r\n10;\x01\r\n11;\x02\r\n\r\n"
                                               "muu;rivi;ohitetaan\r\n1001;\"Section A;#13#10Field K2\"\r\n"),
       QStringLiteral("Vanha lomake"), 1, QStringLiteral("Section A;\r\nField K2,S20\r\n")},
      {"the name as the first line is lost", QByteArray("2;Ohitettu\r\n10;\x01\r\n1001;section B\r\n"), QString(),
       1, QStringLiteral("Section B\r\n")},
  };
  AvaaLomakkeet();
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    const QString tiedosto = Polku(QStringLiteral("vanha.txt"));
    testsupport::WriteFile(tiedosto, t.Tiedosto);
    Tuo(tiedosto);
    EXPECT_EQ(Teksti(2), t.Lomake);
    EXPECT_EQ(Luku(10), t.Kanta);
    EXPECT_EQ(R()->LomakeEditori()->Maaritys(), t.Maaritys);
    Ikkuna()->ClearRek();
  }
}

// ---------------------------------------------------------------------------
// The controller

TEST_F(LomakeRekRuutuTest, ShowingACardLoadsItsDefinitionForItsFormRegister) {
  AvaaLomakkeet();
  Valitse({1});
  TLomakeEditori* ed = R()->LomakeEditori();
  ASSERT_EQ(ed->Kanta(), FKannat.FindRekByName(QStringLiteral("OppHenk")));
  EXPECT_EQ(ed->KantaNro(), 1);
  EXPECT_EQ(ed->Maaritys(), RawToStr(Store().Field(QStringLiteral("Lomakkeet"), 1, 1001))) << "stored canonical";
  EXPECT_EQ(ed->Sections().size(), 3u);
  EXPECT_FALSE(ed->IsChanged());
  EXPECT_TRUE(ed->Enabloitu());
  EXPECT_TRUE(R()->FTyhjennaMenu->Enabled());
  EXPECT_TRUE(R()->FTallennaTiedostoonMenu->Enabled());
  EXPECT_TRUE(R()->FLueTiedostostaMenu->Enabled());
  // Two cards selected: the editor stays closed.
  Valitse({1, 2});
  EXPECT_FALSE(R()->LomakeEditori()->Enabloitu());
  EXPECT_FALSE(R()->FTyhjennaMenu->Enabled());
  EXPECT_TRUE(R()->FTallennaTiedostoonMenu->Enabled());
  EXPECT_FALSE(R()->FLueTiedostostaMenu->Enabled());
}

// The menus the controller adds to the window.
TEST_F(LomakeRekRuutuTest, TheFormMenusStandAtTheirPlaces) {
  AvaaLomakkeet();
  TMenuItem* juuri = Ikkuna()->MainMenu1->Items();
  EXPECT_EQ(juuri->Items(juuri->Count() - 1), R()->FLomakeMenu) << "the last top-level menu";
  EXPECT_EQ(Otsikot(R()->FLomakeMenu),
            (QStringList{"Lisää uusi osio", "Tyhjennä lomake", "Liitä leikepöydältä", "-", "Tuo lomake...",
                         "Tallenna tiedostoksi..."}));
  TMenuItem* tul = Ikkuna()->TulostusMenu;
  EXPECT_EQ(tul->Items(tul->Count() - 1), R()->FTulLomakeTiedotMenu);
  EXPECT_EQ(R()->FTulLomakeTiedotMenu->Caption(), QStringLiteral("Tulosta lomakkeen..."));
  EXPECT_EQ(Otsikot(R()->FTulLomakeTiedotMenu), (QStringList{"kenttälista", "kaikki tiedot"}));
  EXPECT_EQ(R()->FTulLomakeTiedotMenu->Items(1)->Tag(), 2);
}

// Which fields a form may use, by form register and type.
TEST_F(LomakeRekRuutuTest, TheFormRegisterAndTypeDecideTheTypeDependentFields) {
  struct Tapaus {
    int32_t Kanta, Tyyppi;
    std::vector<int32_t> Sallitut;
  };
  const Tapaus tapaukset[] = {
      {1, 3, {152}}, {13, 3, {161}}, {27, 3, {}}, {35, 4, {12}},
      {12, 4, {13}}, {11, 4, {14}},  {33, 4, {16}}, {1, 1, {}},
  };
  int32_t kortti = 10;
  for (const Tapaus& t : tapaukset)
    PutFakeLomake(Store(), ++kortti, {{2, "Lomake"}, {10, Pieni(t.Kanta)}, {160, Pieni(t.Tyyppi)}});
  AvaaLomakkeet();
  kortti = 10;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(QStringLiteral("%1/%2").arg(t.Kanta).arg(t.Tyyppi).toStdString());
    Valitse({++kortti});
    for (int32_t k : {152, 161, 12, 13, 14, 16}) {
      const bool sallittu = std::find(t.Sallitut.begin(), t.Sallitut.end(), k) != t.Sallitut.end();
      EXPECT_EQ(E()->FindControl(k)->EnabledStatus(), sallittu) << k;
    }
  }
}

TEST_F(LomakeRekRuutuTest, AFieldTheTypeNoLongerAllowsIsEmptied) {
  AvaaLomakkeet();
  Valitse({1});
  E()->ChangeFieldData(160, Pieni(3));
  ASSERT_TRUE(E()->FindControl(152)->EnabledStatus());
  E()->ChangeFieldData(152, "1");
  E()->ChangeFieldData(160, Pieni(4));
  EXPECT_TRUE(E()->GetFieldData(152).isEmpty());
  EXPECT_FALSE(E()->FindControl(152)->EnabledStatus());
}

// The user types a form may be offered to follow its register and type;
// checked ones stay.
TEST_F(LomakeRekRuutuTest, UserTypesFollowTheFormRegisterAndType) {
  AvaaLomakkeet();
  Valitse({2});  // form register 2, type 2: only user type 1 fits
  auto* c50 = dynamic_cast<TQuorOptioStringCtrl*>(E()->FindControl(50));
  ASSERT_TRUE(c50);
  for (int i = 1; i <= c50->CheckBoxCount(); ++i) {
    const int32_t tyyppi = static_cast<int32_t>(c50->CheckBox(i)->Tag());
    EXPECT_EQ(c50->CheckBox(i)->Enabled(), tyyppi == 1) << tyyppi;
  }
  E()->ChangeFieldData(160, Pieni(1));
  for (int i = 1; i <= c50->CheckBoxCount(); ++i) {
    const int32_t tyyppi = static_cast<int32_t>(c50->CheckBox(i)->Tag());
    EXPECT_EQ(c50->CheckBox(i)->Enabled(), tyyppi == 1 || LomakeKannat().LiittymaEnabled(tyyppi, 2, 1)) << tyyppi;
  }
}

// A form whose editor has a register asks before field 10 changes it; No
// puts the old number back and keeps the definition.
TEST_F(LomakeRekRuutuTest, ChangingTheFormRegisterAsksFirst) {
  AvaaLomakkeet();
  for (const int vastaus : {IDNO, IDYES}) {
    SCOPED_TRACE(vastaus);
    Valitse({1});
    Script.ExpectMessage(QStringLiteral("Tietokannan vaihtaminen tyhjentää lomakkeen."), vastaus);
    E()->ChangeFieldData(10, Pieni(13));
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    TLomakeEditori* ed = R()->LomakeEditori();
    if (vastaus == IDNO) {
      EXPECT_EQ(Luku(10), 1);
      EXPECT_EQ(ed->KantaNro(), 1);
      EXPECT_FALSE(ed->Maaritys().isEmpty());
    } else {
      EXPECT_EQ(Luku(10), 13);
      EXPECT_EQ(ed->KantaNro(), 13);
      EXPECT_EQ(ed->Kanta(), FKannat.FindRekByName(QStringLiteral("kurssit")));
      EXPECT_TRUE(ed->Maaritys().isEmpty());
      EXPECT_TRUE(ed->IsChanged());
    }
    Ikkuna()->ClearRek();
  }
}

// A second profile page for the same user types: the search names the
// first one, No takes the mark away, Yes keeps it and asks no more.
TEST_F(LomakeRekRuutuTest, ASecondProfilePageIsQuestioned) {
  PutFakeLomake(Store(), 7, {{2, "Uusi profiili"}, {10, Pieni(1)}, {160, Pieni(1)}, {50, "101"}});
  PutFakeLomake(Store(), 8, {{2, "Toinen profiili"}, {10, Pieni(1)}, {160, Pieni(1)}, {50, "001"}, {150, "1"}});
  AvaaLomakkeet();
  Valitse({7});
  EXPECT_EQ(R()->ProfiiliSivuHaku(),
            QStringLiteral("K1=%B0% AND K150=%B1% AND N160=1 AND N10=1 AND (K50=\"1*\" OR K50=\"??1*\") AND V1<>7"));
  for (const int vastaus : {IDNO, IDYES}) {
    SCOPED_TRACE(vastaus);
    Script.ExpectMessage(QStringLiteral("Toinen profiili (8)"), vastaus);
    E()->ChangeFieldData(150, "1");
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(Script.LastMessage().Caption, QStringLiteral("Monta profiilisivua"));
    EXPECT_EQ(E()->GetFieldData(150).isEmpty(), vastaus == IDNO);
  }
  EXPECT_FALSE(R()->AskProfSivu());
  E()->ChangeFieldData(50, "1");  // asked no more for this card
  // Form register 1 of user type 2 only: card 1 holds that profile page.
  Ikkuna()->ClearRek();
  Valitse({8});
  EXPECT_TRUE(R()->AskProfSivu());
  Script.ExpectMessage(QStringLiteral("Opiskelijan yhteystiedot (1)"), IDNO);
  E()->ChangeFieldData(50, "011");
  EXPECT_TRUE(E()->GetFieldData(150).isEmpty());
}

// A new form asks its type; cancelling makes no card, and a form without a
// type is not saved.
TEST_F(LomakeRekRuutuTest, ANewFormAsksItsTypeAndCannotBeSavedWithoutOne) {
  AvaaLomakkeet();
  R()->LomakeEditori()->SetBig(true);
  QStringList listattu;
  Script.ExpectModal(QStringLiteral("Lomakkeen tyyppi"), [&](TCustomForm& f) {
    auto& d = dynamic_cast<TAskOptionFrm&>(f);
    EXPECT_EQ(d.ListCaption(), QStringLiteral("Valitse uuden lomakkeen tyyppi"));
    for (int i = 0; i < d.OptionGrp->ButtonCount(); ++i) listattu << d.OptionGrp->Buttons(i)->Caption();
    d.OptionGrp->SetItemIndex(2);
    d.OkBtn->Click();
    return d.ModalResult();
  });
  Ikkuna()->UusiClick(Ikkuna()->Uusi);
  EXPECT_EQ(listattu, (QStringList{"Tietojen päivitys", "Omat tiedot", "Uusi kortti", "Välilehdet"}));
  EXPECT_EQ(R()->Index(), -1);
  EXPECT_EQ(Luku(160), 3);
  EXPECT_FALSE(R()->LomakeEditori()->Big()) << "the normal layout back";
  EXPECT_TRUE(E()->Visible());

  E()->ChangeFieldData(2, "Nimetty");
  E()->ChangeFieldData(160, QByteArray());
  Script.ExpectMessage(QStringLiteral("Lomakkeen tyyppi on täyttämättä."), IDOK);
  const int tallennuksia = FSave->SaveCount();
  EXPECT_EQ(Ikkuna()->SaveMuutokset(false), 0);
  EXPECT_EQ(Script.LastMessage().Caption, QStringLiteral("Pakollinen tieto puuttuu."));
  EXPECT_EQ(FSave->SaveCount(), tallennuksia);
  Ikkuna()->ClearRek();

  Script.ExpectModal(QStringLiteral("Lomakkeen tyyppi"), [](TCustomForm& f) {
    auto& d = dynamic_cast<TAskOptionFrm&>(f);
    d.CancelBtn->Click();
    return d.ModalResult();
  });
  Ikkuna()->UusiClick(Ikkuna()->Uusi);
  EXPECT_EQ(R()->Index(), 0) << "no new card";
}

// The definition goes into the save as one change of field 1001.
TEST_F(LomakeRekRuutuTest, AnEditedDefinitionIsSavedAsFieldThousandAndOne) {
  AvaaLomakkeet();
  Valitse({3});
  R()->LomakeEditori()->ChangeMaaritys(QStringLiteral("Section Kurssi\r\nField K2,S60\r\n"));
  EXPECT_TRUE(Ikkuna()->Save->Enabled());
  FServer.ClearRequests();
  ASSERT_NE(Ikkuna()->SaveMuutokset(false), 0);
  // One save with the definition as the change of field 1001, the stored
  // text as its old value.
  const auto saves = FServer.RequestsFor("SAVM");
  ASSERT_EQ(saves.size(), 1u);
  std::vector<TFakeTallennettu> muutokset = FakeTallennetut(saves[0]);
  ASSERT_EQ(muutokset.size(), 1u);
  EXPECT_EQ(muutokset[0].Kentta, 1001);
  EXPECT_EQ(muutokset[0].Tieto, QByteArray("Section Kurssi\r\nField K2,S60\r\n"));
  EXPECT_TRUE(muutokset[0].Vanha.startsWith("Section Kurssi\r\nField K2,S60\r\nField K3,S20\r\nText "));
  EXPECT_EQ(Store().Field(QStringLiteral("Lomakkeet"), 3, 1001), QByteArray("Section Kurssi\r\nField K2,S60\r\n"));
  EXPECT_EQ(Store().Field(QStringLiteral("Lomakkeet"), 3, 2), QByteArray("Kurssi-ilmoittautuminen"));
  Script.ExpectMessage(QStringLiteral("Tyhjennetäänkö koko lomake?"), IDYES);
  R()->FTyhjennaMenu->Click();
  EXPECT_TRUE(R()->LomakeEditori()->Maaritys().isEmpty());
  EXPECT_TRUE(Ikkuna()->Save->Enabled());
}

// A card form without fields 10 and 160 cannot import: the user is told
// once which fields are missing.
TEST_F(LomakeRekRuutuTest, MissingFieldsAreToldOnce) {
  Store().Put(QStringLiteral("Lomakkeet.knt"), 1,
              fakeserver::FakeAsetteluKortti({QStringLiteral("Lomake")},
                                             {Alu(2, QStringLiteral("Lomake"), QStringLiteral("txt"), 8, 8)}, {}));
  QString viesti;
  Script.ExpectModal(QStringLiteral("Kentissä puutteita"), [&](TCustomForm& f) {
    if (auto* m = dynamic_cast<TOptionRequForm&>(f).Viesti) viesti = m->GetText();
    return mrOk;
  });
  AvaaLomakkeet();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(viesti.contains(QStringLiteral(":\r\n -Lomakerekisteri\r\n -Lomakkeen tyyppi"))) << viesti.toStdString();
  EXPECT_FALSE(R()->FLueTiedostostaMenu->Enabled());
  Valitse({1});
  EXPECT_FALSE(Ikkuna()->CloneKortti->Enabled());
  EXPECT_FALSE(R()->CheckFields());
}

// ---------------------------------------------------------------------------
// Layout, as the user sees it

TEST_F(LomakeRekRuutuTest, TheEditorLiesBelowTheCardEditorOrOverTheWindow) {
  AvaaLomakkeet();
  TCustomRekRuutu* w = Ikkuna();
  w->SetWindowState(wsNormal);
  w->SetClientWidth(1000);
  w->SetClientHeight(720);
  Valitse({1});
  TLomakeEditori* ed = R()->LomakeEditori();
  THenkEdit* e = E();
  const int ch = w->ClientHeight();
  EXPECT_EQ(ed->Left(), 3);
  EXPECT_EQ(ed->Top(), e->Top() + e->Height() + 5);
  EXPECT_EQ(ed->Width(), e->Width());
  EXPECT_EQ(ed->Top() + ed->Height(), ch - 2);

  ASSERT_NE(ed->MaxBtn(), nullptr);
  ASSERT_NE(ed->MinBtn(), nullptr);
  auto klikkaa = [](TControl* Nappi) {
    QTest::mouseClick(Nappi->Widget(), Qt::LeftButton, Qt::NoModifier, Nappi->Widget()->rect().center());
    Application->ProcessMessages();
  };
  auto normaali = [&] {
    EXPECT_FALSE(ed->Big());
    EXPECT_FALSE(ed->Small());
    EXPECT_TRUE(ed->MaxBtn()->Enabled());
    EXPECT_TRUE(ed->MinBtn()->Enabled());
    EXPECT_TRUE(e->Visible());
    EXPECT_EQ(ed->Top(), e->Top() + e->Height() + 5);
    EXPECT_EQ(ed->Top() + ed->Height(), ch - 2);
  };
  // Enlarge, and shrink back to normal.
  klikkaa(ed->MaxBtn());
  EXPECT_TRUE(ed->Big());
  EXPECT_FALSE(ed->MaxBtn()->Enabled());
  EXPECT_FALSE(e->Visible());
  EXPECT_EQ(ed->Top(), 0);
  EXPECT_EQ(ed->Height(), ch);
  klikkaa(ed->MinBtn());
  normaali();
  // Shrink to the tab strip, and enlarge back to normal.
  klikkaa(ed->MinBtn());
  EXPECT_TRUE(ed->Small());
  EXPECT_FALSE(ed->Big());
  EXPECT_FALSE(ed->MinBtn()->Enabled());
  EXPECT_TRUE(e->Visible());
  EXPECT_EQ(ed->Height(), 25);
  EXPECT_EQ(ed->Top(), ch - 25);
  EXPECT_TRUE(ed->Sivut()->Visible()) << "the tabs show in the strip";
  klikkaa(ed->MaxBtn());
  normaali();
  // The buttons follow the editor's top right corner.
  EXPECT_EQ(ed->MaxBtn()->Top(), ed->Top());
  EXPECT_EQ(ed->MinBtn()->Top(), ed->Top());
  EXPECT_EQ(ed->MinBtn()->Left() + ed->MinBtn()->Width(), ed->MaxBtn()->Left());
}

TEST_F(LomakeRekRuutuTest, AFormCardAsTheUserSeesIt) {
  ASSERT_EQ(ScreenPixels(), 96);
  AvaaLomakkeet();
  TCustomRekRuutu* w = Ikkuna();
  w->SetWindowState(wsNormal);
  w->Font()->SetName(QStringLiteral("DejaVu Sans"));
  w->SetClientWidth(1000);
  w->SetClientHeight(720);
  Valitse({1});
  Application->ProcessMessages();
  TLomakeEditori* ed = R()->LomakeEditori();
  const QImage kuva = w->Widget()->grab().toImage();
  ASSERT_EQ(kuva.width(), 1000);
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("lomakkeet-lomake-96dpi.png"))));
  // The demo form's three sections on the form page: white, at least 90
  // high, as wide as the widest row and at least 700; the section's name
  // in dark letters at its top left; an item light grey below its field.
  ASSERT_EQ(ed->Sections().size(), 3u);
  EXPECT_EQ(ed->Sivut()->ActivePage(), ed->MaarTabi());
  TLomakeSection* s0 = ed->Sections()[0];
  EXPECT_EQ(s0->Top(), 5);
  for (TLomakeSection* s : ed->Sections()) {
    EXPECT_GE(s->Height(), 90);
    EXPECT_EQ(s->Width(), s0->Width());
  }
  EXPECT_EQ(s0->Width(), 700);
  const auto vari = [&](TControl* c, int x, int y) {
    const TPoint p = c->ClientToParent(TPoint(x, y), w);
    return kuva.pixelColor(p.X, p.Y).rgb() & 0xFFFFFF;
  };
  EXPECT_EQ(vari(s0, 690, s0->Height() - 5), 0xFFFFFFu) << "the section beyond its column area";
  bool nimi = false;
  for (int x = 20; x < 140 && !nimi; ++x)
    for (int y = 1; y < 18 && !nimi; ++y) nimi = qGray(vari(s0, x, y)) < 100;
  EXPECT_TRUE(nimi) << "the section's name";
  TLomakeFloater* ohje = s0->Items()[0];
  EXPECT_EQ(vari(ohje, ohje->Width() - 4, ohje->Height() / 2), 0xF5F5F5u) << "an item's own colour beside its field";
  EXPECT_EQ(ohje->Width(), 655) << "twelve columns";
  // The shrink and enlarge buttons side by side over the editor's top right
  // corner, each with its glyph.
  EXPECT_EQ(ed->MinBtn()->Left() + ed->MinBtn()->Width(), ed->MaxBtn()->Left());
  EXPECT_EQ(ed->MaxBtn()->Top(), ed->Top());
  EXPECT_GE(ed->MaxBtn()->Left() + ed->MaxBtn()->Width(), ed->Left() + ed->Width() - 4);
  EXPECT_LE(ed->MaxBtn()->Left() + ed->MaxBtn()->Width(), ed->Left() + ed->Width());
}

// The help texts of the demo forms stand on rows of their own across the
// section, their text on one line, as a user reads them.
TEST_F(LomakeRekRuutuTest, TheDemoFormsHelpTextsSpanTheirSections) {
  AvaaLomakkeet();
  for (int32_t kortti = 1; kortti <= 6; ++kortti) {
    SCOPED_TRACE(kortti);
    Valitse({kortti});
    TLomakeEditori* ed = R()->LomakeEditori();
    for (TLomakeSection* s : ed->Sections())
      for (TLomakeFloater* f : s->Items())
        if (dynamic_cast<TLomakeTextFloater*>(f)) {
          EXPECT_EQ(f->Width(), 655) << "twelve columns";
        }
  }
}

// Printing a form with unsaved edits asks to save first; Cancel keeps the
// edits unsaved and goes no further.
TEST_F(LomakeRekRuutuTest, PrintingAFormSavesItsEditsFirst) {
  AvaaLomakkeet();
  Valitse({3});
  R()->LomakeEditori()->ChangeMaaritys(QStringLiteral("Section Kurssi\r\n"));
  TMenuItem* kentat = R()->FTulLomakeTiedotMenu->Items(0);
  const int tallennuksia = FSave->SaveCount();
  Script.ExpectMessage(QStringLiteral("Tallennetaanko korttiin tehdyt muutokset?"), IDCANCEL);
  kentat->Click();
  EXPECT_EQ(FSave->SaveCount(), tallennuksia);
  EXPECT_TRUE(R()->LomakeEditori()->IsChanged());
  Script.ExpectMessage(QStringLiteral("Tallennetaanko korttiin tehdyt muutokset?"), IDYES);
  // Then the print dialog, cancelled.
  Script.ExpectModal(QString(), mrCancel);
  kentat->Click();
  EXPECT_EQ(FSave->SaveCount(), tallennuksia + 1);
  EXPECT_EQ(Store().Field(QStringLiteral("Lomakkeet"), 3, 1001), QByteArray("Section Kurssi\r\n"));
  EXPECT_FALSE(Ikkuna()->Save->Enabled());
}

// ---------------------------------------------------------------------------
// The definition printout

class LomakeTulosteTest : public LomakeRekRuutuTest {
 protected:
  // The print dialog: the window's forms listed, Valitut checked, the
  // output to the PDF file; its text back with pdftotext, pages apart.
  QStringList TulostaPdf(int Tag, const QList<int32_t>& Valitut, QStringList* Listattu = nullptr) {
    FTulostin = std::make_unique<testsupport::TGlobalPrinterScope>();
    const QString pdf = testsupport::RenderPath(QStringLiteral("lomakkeen-tiedot-%1.pdf").arg(Tag));
    QFile::remove(pdf);
    Script.ExpectModal(QString(), [=](TCustomForm& F) {
      auto& f = dynamic_cast<TTulostusValintaForm&>(F);
      for (int i = 0; i < f.Lista->Items()->Count(); ++i) {
        if (Listattu) *Listattu << (f.Lista->Checked(i) ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) +
                                       f.Lista->Items()->Strings(i);
        f.Lista->SetChecked(i, Valitut.contains(f.ListaNumerot[static_cast<size_t>(i)]));
      }
      f.SetTulostusKohde(PdfTiedosto);
      return static_cast<int>(mrOk);
    });
    Script.ExpectSaveFile(QString(), pdf);
    R()->FTulLomakeTiedotMenu->Items(Tag - 1)->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) return {};
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(60000));
    QStringList sivut;
    for (const QString& s : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f')))
      if (!s.trimmed().isEmpty()) sivut << s;
    return sivut;
  }
  std::unique_ptr<testsupport::TGlobalPrinterScope> FTulostin;
};

// Two forms with all data: the second from a new page; the chapter of
// check rules once before the first section; the editor as it was.
TEST_F(LomakeTulosteTest, AllDataOfTwoFormsEachFromANewPage) {
  AvaaLomakkeet();
  Valitse({1, 3});
  const QString ennen = R()->LomakeEditori()->Maaritys();
  ASSERT_FALSE(Ikkuna()->Save->Enabled());
  QStringList listattu;
  const QStringList sivut = TulostaPdf(2, {1, 3}, &listattu);
  EXPECT_TRUE(listattu.contains(QStringLiteral("[x] Opiskelijan yhteystiedot")));
  EXPECT_TRUE(listattu.contains(QStringLiteral("[ ] Opettajan tiedot")));
  EXPECT_EQ(R()->LomakeEditori()->Maaritys(), ennen) << "the editor shows the same form";
  EXPECT_FALSE(R()->LomakeEditori()->IsChanged());
  EXPECT_FALSE(Ikkuna()->Save->Enabled()) << "the card is as it was";
  if (sivut.isEmpty()) GTEST_SKIP() << "pdftotext not installed";
  const auto sivulla = [&](const QString& T) {
    for (int i = 0; i < sivut.size(); ++i)
      if (sivut[i].contains(T)) return i;
    return -1;
  };
  // In the list's order, each form from a page of its own.
  const int kurssi = sivulla(QStringLiteral("Kurssi-ilmoittautuminen"));
  const int yhteys = sivulla(QStringLiteral("Opiskelijan yhteystiedot"));
  ASSERT_GE(kurssi, 0);
  ASSERT_GE(yhteys, 0);
  EXPECT_NE(kurssi, yhteys) << "the second form from a new page";
  EXPECT_EQ(sivut.size(), 2);
  const QString eka = sivut[yhteys];
  const QString toka = sivut[kurssi];
  for (const char* t : {"Lomakkeen tiedot", "Perustiedot", "Lomakkeen nimi", "Lomakkeen tietokanta", "Opiskelijat",
                        "Lomake näkyy Hoplossa", "Tarkistussäännöt", "Tarkistussääntö", "Viesti",
                        "Anna sähköpostiosoite tai puhelinnumero.", "Yhteystiedot", "Ohjekenttä", "Memokenttä",
                        "pakollinen", "aliasnimi", "GDPR-luokitus", "fontti", "lihavoitu", "Rastikenttä", "Luvat"})
    EXPECT_TRUE(eka.contains(QString::fromUtf8(t))) << t << "\n" << eka.toStdString();
  EXPECT_EQ(eka.count(QStringLiteral("Tarkistussäännöt")), 1);
  EXPECT_LT(eka.indexOf(QStringLiteral("Tarkistussäännöt")), eka.indexOf(QStringLiteral("Yhteystiedot")));
  EXPECT_TRUE(toka.contains(QStringLiteral("Uuden rekisterikortin luominen sallittu")));
  EXPECT_TRUE(toka.contains(QStringLiteral("Kurssi")));
}

// The definition printout in the print table's font, the one chosen in
// the print dialog: the printer takes it while the printout is made (and
// has its own back afterwards), the grids carry it, and the headings are
// one point larger.
TEST_F(LomakeTulosteTest, ThePrintoutIsInThePrintTablesFont) {
  AvaaLomakkeet();
  Valitse({1});
  testsupport::TGlobalPrinterScope tulostin;
  GlobalPrinter->SetFont(QStringLiteral("Courier New"), 8);
  TLomakeTulostaja t;
  t.SetRekRuutu(Ikkuna());
  t.SetEditori(R()->LomakeEditori());
  t.SetMoodi(2);
  // While the printout is made: the print table's and the printer's font,
  // the grids', and each cell's by the first word of its text.
  QString taulu, kirjoitin;
  QStringList ruudukot;
  QMap<QString, QString> solut;
  const auto fontti = [](const TVirtualFont* F) { return QStringLiteral("%1 %2").arg(F->Name()).arg(F->Size()); };
  TTulostusTauluSelkar* tt = t.TulTaulu();
  tt->OnBeforeTulostaEsikatseluun = [&](TObject*) {
    taulu = fontti(tt->Font());
    kirjoitin = fontti(GlobalPrinter->VirtualFont());
    for (TTulostusGrid* g : {tt->HeaderGrid(), tt->MainGrid()}) {
      if (!g) continue;
      ruudukot << fontti(g->DefaultFont());
      for (int i = 0; i < g->Cells()->Count(); ++i)
        if (auto* c = dynamic_cast<TTulostusCell*>(g->CellItem(i)); c && !c->Text().trimmed().isEmpty())
          solut.insert(c->Text().section(QLatin1Char(' '), 0, 0), fontti(c->Font()));
    }
  };
  Script.ExpectModal(QString(), [](TCustomForm& F) {
    auto& f = dynamic_cast<TTulostusValintaForm&>(F);
    f.TulostusFont()->SetName(QStringLiteral("DejaVu Serif"));
    f.TulostusFont()->SetSize(12);
    f.SetTulostusKohde(Esikatselu);
    return static_cast<int>(mrOk);
  });
  Script.ExpectModal(QStringLiteral("Esikatselu"), mrCancel);
  EXPECT_TRUE(t.Tulosta());
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  const QString oma = QStringLiteral("DejaVu Serif 12");
  EXPECT_EQ(taulu, oma);
  EXPECT_EQ(kirjoitin, oma);
  EXPECT_EQ(ruudukot, QStringList({oma, oma}));
  EXPECT_EQ(solut.value(QStringLiteral("Perustiedot")), QStringLiteral("DejaVu Serif 13"));
  EXPECT_EQ(solut.value(QStringLiteral("Tarkistussäännöt")), QStringLiteral("DejaVu Serif 13"));
  EXPECT_EQ(solut.value(QStringLiteral("Yhteystiedot")), QStringLiteral("DejaVu Serif 13")) << "a section";
  EXPECT_EQ(solut.value(QStringLiteral("Lomakkeen")), oma) << "the header's first line and the basic data's labels";
  EXPECT_EQ(solut.value(QStringLiteral("Sivu")), oma);
  EXPECT_EQ(solut.value(QStringLiteral("Opiskelijan")), oma) << "the form's name";
  EXPECT_EQ(fontti(GlobalPrinter->VirtualFont()), QStringLiteral("Courier New 8")) << "the printer's own font back";
}

// The header is three text lines of the printout's font and 500 high; the
// main grid begins right under it.
TEST_F(LomakeTulosteTest, TheMainGridBeginsUnderAHeaderOfThreeLines) {
  AvaaLomakkeet();
  Valitse({1});
  testsupport::TGlobalPrinterScope tulostin;
  TLomakeTulostaja t;
  t.SetRekRuutu(Ikkuna());
  t.SetEditori(R()->LomakeEditori());
  t.SetMoodi(2);
  int rivi = -1;
  t.TulTaulu()->OnBeforeTulostaEsikatseluun = [&rivi](TObject*) {
    rivi = GlobalPrinter->ConvertPrtPix2mm(GlobalPrinter->TextHeight());
  };
  Script.ExpectModal(QString(), [](TCustomForm& F) {
    auto& f = dynamic_cast<TTulostusValintaForm&>(F);
    f.TulostusFont()->SetSize(14);
    f.SetTulostusKohde(Esikatselu);
    return static_cast<int>(mrOk);
  });
  sivutustest::TPaaGridinAlku alku;
  sivutustest::MittaaEsikatselu(Script, alku);
  EXPECT_TRUE(t.Tulosta());
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  ASSERT_GT(rivi, 0);
  EXPECT_EQ(alku.HeaderinAla, 3 * rivi + 500);
  EXPECT_EQ(alku.Top, alku.HeaderinAla);
  EXPECT_EQ(alku.Left, 250);
}

// The field list: sections, fields with type and class, data; no texts,
// rules or settings. A form without sections prints its box.
TEST_F(LomakeTulosteTest, TheFieldListAndAFormWithoutSections) {
  PutFakeLomake(Store(), 7, {{2, "Tyhjä lomake"}, {10, Pieni(1)}, {160, Pieni(1)}, {1001, ""}});
  AvaaLomakkeet();
  Valitse({1});
  const QStringList sivut = TulostaPdf(1, {1, 7});
  if (sivut.isEmpty()) GTEST_SKIP() << "pdftotext not installed";
  const QString kaikki = sivut.join(QStringLiteral("\f"));
  for (const char* t : {"Yhteystiedot", "Huoltajat", "Memokenttä", "Tekstikenttä", "GDPR-luokitus", "Tyhjä lomake",
                        "Älä näytä tulostettavaa versiota"})
    EXPECT_TRUE(kaikki.contains(QString::fromUtf8(t))) << t;
  for (const char* t : {"Ohjekenttä", "Tarkistussäännöt", "pakollinen", "aliasnimi", "fontti"})
    EXPECT_FALSE(kaikki.contains(QString::fromUtf8(t))) << t;
  EXPECT_FALSE(sivut.last().contains(QStringLiteral("Yhteystiedot"))) << "the second form on a page of its own";
}

// The user group's name is the server's expression on its card, the
// schools' names their cards' field 2; a group without a name and a form
// without schools leave their rows out.
TEST_F(LomakeTulosteTest, TheUserGroupAndTheSchoolsAreNamedByTheServer) {
  Store().Put(QStringLiteral("groups"), 5, {{2, "Kanslia"}});
  Store().Put(QStringLiteral("groups"), 6, {{3, "vain kuvaus"}});
  PutFakeLomake(Store(), 7,
                {{2, "Ryhmän lomake"}, {10, Pieni(1)}, {160, Pieni(1)}, {200, Pieni(5)}, {15, TLinkMulti::ToMulti({2, 1})},
                 {1001, ""}});
  PutFakeLomake(Store(), 8, {{2, "Nimetön ryhmä"}, {10, Pieni(1)}, {160, Pieni(1)}, {200, Pieni(6)}, {1001, ""}});
  AvaaLomakkeet();
  Valitse({7});
  FServer.ClearRequests();
  const QStringList sivut = TulostaPdf(1, {7, 8});
  // One name asked of the server per group, in the list's order.
  QStringList ryhmat;
  for (const TFakeRequest& r : FServer.RequestsFor("GETP")) {
    const fakeserver::TFakeParams p = fakeserver::ParseParams(r.Payload);
    ryhmat << p.TextAt(0) + QLatin1Char(' ') + p.TextAt(1) + QLatin1Char(' ') + QString::number(p.IntAt(2));
  }
  EXPECT_EQ(ryhmat, (QStringList{QStringLiteral("groups L2 6"), QStringLiteral("groups L2 5")}));
  if (sivut.isEmpty()) GTEST_SKIP() << "pdftotext not installed";
  ASSERT_EQ(sivut.size(), 2);
  const auto rivit = [](const QString& Sivu) {
    QStringList l;
    for (const QString& r : Sivu.split(QLatin1Char('\n')))
      if (!r.trimmed().isEmpty()) l << r.simplified();
    return l;
  };
  const int ryhmanSivu = sivut[0].contains(QStringLiteral("Ryhmän lomake")) ? 0 : 1;
  const QStringList eka = rivit(sivut[ryhmanSivu]);
  const qsizetype ryhma = eka.indexOf(QStringLiteral("Käyttäjäryhmä Kanslia"));
  const qsizetype koulu = eka.indexOf(QStringLiteral("Koulu Demolukio"));
  ASSERT_GE(ryhma, 0) << eka.join(QLatin1Char('|')).toStdString();
  ASSERT_GE(koulu, 0) << eka.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(eka.value(koulu + 1), QStringLiteral("Demokoulu")) << "one school a line, in the list's order";
  EXPECT_LT(eka.indexOf(QStringLiteral("Lomake näkyy Hoplossa Ei")), ryhma);
  EXPECT_LT(koulu, eka.indexOf(QStringLiteral("Uuden rekisterikortin luominen sallittu Ei")));
  const QString toka = sivut[1 - ryhmanSivu];
  EXPECT_TRUE(toka.contains(QStringLiteral("Nimetön ryhmä")));
  EXPECT_FALSE(toka.contains(QStringLiteral("Käyttäjäryhmä")));
  EXPECT_FALSE(toka.contains(QStringLiteral("Koulu ")));
}
