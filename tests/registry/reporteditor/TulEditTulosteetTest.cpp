// The report editor's stored definitions against the demo registry: a grid
// drawn and saved under a new name (the card's bytes), reopened from the
// recent list, save on an unnamed printout, read-only definitions, delete
// with its questions and refusals, the recent list's bounds, local files
// out and in (dropped files too) and the register window's request.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "record/multi.h"
#include "support/FakeDemoData.h"
#include "platform/StdCtrls.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "registry/search/TulProp.h"
#include "registry/reporteditor/TulEditTestSupport.h"
#include "support/FakeRegistrySave.h"
#include "support/KayttajanSyote.h"
#include "support/TestSupport.h"

namespace tuledittest {
namespace {

// The demo's printout type "todistus" as the card holds it. Cards of the
// test write their kind in lower case, as the demo's own: the fake's
// search of printouts compares letter case.
QByteArray Todistus() { return fakeserver::Int16Le(1) + fakeserver::Int16Le(8) + "todistus"; }

QByteArray Iconv(const QString& Mista, const QByteArray& Tavut) {
  QProcess p;
  p.start(QStringLiteral("iconv"), {QStringLiteral("-f"), Mista, QStringLiteral("-t"), QStringLiteral("UTF-8")});
  if (!p.waitForStarted()) return "<no iconv>";
  p.write(Tavut);
  p.closeWriteChannel();
  p.waitForFinished();
  return p.exitCode() == 0 ? p.readAllStandardOutput() : QByteArray("<iconv failed>");
}

class TulEditTulosteetTest : public TTulEditFixture {
 protected:
  // A grid with a text in its first cell, typed through the panel.
  TTulEditGrid* TekstiGrid(const QString& Teksti) {
    TTulEditGrid* g = Piirra(FEditori->AddTaulukko, 100, 200, 400, 260);
    Valitse(g, 0, 0);
    FEditori->MaarPaneeli()->Teksti()->SetText(Teksti);
    return g;
  }
  bool Kortissa(int32_t Numero) {
    std::map<int32_t, QByteArray> kentat;
    return Store().CardFields(QStringLiteral("OppHenk.tul"), Numero, kentat);
  }
  QStringList Viimeisimmat() const {
    QStringList l;
    for (int i = 0; i < FEditori->Viimeisimmat->Count(); ++i) l << FEditori->Viimeisimmat->Items(i)->Caption();
    return l;
  }
};

TEST_F(TulEditTulosteetTest, AGridSavedUnderANewNameIsOneCardAndReopensFromTheRecentList) {
  Editori();
  // A click without dragging makes the smallest grid.
  TTulEditGrid* pieni = Piirra(FEditori->AddTaulukko, 50, 600, 50, 600);
  ASSERT_NE(pieni, nullptr);
  EXPECT_EQ(pieni->BoundsRect(), TRect(50, 600, 60, 610));
  EXPECT_FALSE(FEditori->AddTaulukko->Down());
  FEditori->PoistaGridClick(nullptr);  // nothing chosen: nothing removed
  EXPECT_EQ(Doc()->Grids().size(), 1u);
  TekstiGrid(QStringLiteral("Päättötodistus 2026"));
  EXPECT_TRUE(FEditori->Muuttunut());
  EXPECT_TRUE(FEditori->Caption().contains(QStringLiteral("(Tallentamattomia muutoksia)")));

  // Save on an unnamed printout runs save as.
  FServer.ClearRequests();
  VastaaNimi(QStringLiteral("Tulosteen tallennus"), QStringLiteral("Uusi todistus"));
  FEditori->TallennaClick(nullptr);
  ASSERT_TRUE(Script.Done()) << Script.Report().toStdString();
  const auto kortit = Kirjoitukset();
  ASSERT_EQ(kortit.size(), 1u);
  EXPECT_EQ(kortit[0].at(2), QByteArray("Uusi todistus"));
  EXPECT_EQ(kortit[0].at(3), QByteArray("TulEdit"));
  EXPECT_TRUE(kortit[0].count(15));
  EXPECT_EQ(kortit[0].at(100), Doc()->MaaritysTeksti().toUtf8());
  EXPECT_TRUE(kortit[0].at(100).contains("Text \"P\xC3\xA4\xC3\xA4tt\xC3\xB6todistus 2026\""));
  const int32_t numero = Doc()->TulosteNumero();
  EXPECT_GT(numero, 4);
  EXPECT_FALSE(FEditori->Muuttunut());
  EXPECT_TRUE(FEditori->Caption().startsWith(QStringLiteral("Tulostuseditori [Uusi todistus]")));
  EXPECT_FALSE(FEditori->Caption().contains(QStringLiteral("Tallentamattomia")));
  EXPECT_EQ(Viimeisimmat(), QStringList{QStringLiteral("Uusi todistus")});
  EXPECT_TRUE(FEditori->Viimeisimmat->Visible());

  // A new printout, then the recent item brings the saved one back.
  FEditori->UusiClick(nullptr);
  EXPECT_TRUE(Doc()->Grids().empty());
  EXPECT_TRUE(Doc()->FileName().isEmpty());
  FEditori->Viimeisimmat->Items(0)->Click();
  EXPECT_EQ(Doc()->FileName(), QStringLiteral("Uusi todistus"));
  EXPECT_EQ(Doc()->TulosteNumero(), numero);
  ASSERT_EQ(Doc()->Grids().size(), 2u);
  EXPECT_EQ(Doc()->Grids()[1]->EditCell(0, 0)->GetText(), QStringLiteral("Päättötodistus 2026"));
  EXPECT_FALSE(FEditori->Muuttunut());
  EXPECT_EQ(FEditori->RecentTuls(), TLinkMulti::ToMulti({numero}));
}

TEST_F(TulEditTulosteetTest, CancellingSaveAsLeavesThePrintoutUnsaved) {
  Editori();
  TekstiGrid(QStringLiteral("x"));
  FServer.ClearRequests();
  VastaaValinta(QStringLiteral("Tulosteen tallennus"), nullptr);
  FEditori->TallennaClick(nullptr);
  EXPECT_TRUE(Kirjoitukset().empty());
  EXPECT_TRUE(FEditori->Muuttunut());
  // The change check asks; Cancel keeps the editor where it is.
  Script.ExpectMessage(QStringLiteral("Tallennetaanko tulosteeseen tehdyt muutokset?"), IDCANCEL);
  EXPECT_FALSE(FEditori->CheckMuutosTallennus());
  Script.ExpectMessage(QStringLiteral("Tallennetaanko tulosteeseen tehdyt muutokset?"), IDNO);
  EXPECT_TRUE(FEditori->CheckMuutosTallennus());
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
}

// Hidden cells are asked about once, also when save goes on to save as;
// save as on its own asks too, and No stores nothing.
TEST_F(TulEditTulosteetTest, HiddenCellsAreAskedAboutOnceBeforeSaving) {
  Editori();
  TTulEditGrid* g = TekstiGrid(QStringLiteral("x"));
  g->SetRowCount(g->RowCount() + 20);
  g->Cells(g->RowCount() - 1, 0)->SetText(QStringLiteral("alla"));
  ASSERT_TRUE(Doc()->HiddenCells());
  FServer.ClearRequests();
  const auto vastaa = [this](bool Kylla) {
    Script.ExpectModal(QStringLiteral("Taulukon kaikki solut eivät näy"), [Kylla](TCustomForm& f) {
      auto& d = dynamic_cast<TOptionRequForm&>(f);
      (Kylla ? d.Yes : d.No)->Click();
      return d.ModalResult();
    });
  };
  vastaa(false);
  FEditori->TallennaAsClick(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(Kirjoitukset().empty());
  vastaa(true);
  VastaaNimi(QStringLiteral("Tulosteen tallennus"), QStringLiteral("Piilotettu"));
  FEditori->TallennaClick(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  ASSERT_EQ(Kirjoitukset().size(), 1u);
  EXPECT_EQ(Kirjoitukset()[0].at(2), QByteArray("Piilotettu"));
}

// The printout properties of a students' printout offer signing, Suomi.fi
// messages and the printout types, as the students' register allows them;
// a permission ticked there is the definition's after OK.
TEST_F(TulEditTulosteetTest, ThePropertiesOfAStudentsPrintoutOfferSigningMessagesAndTypes) {
  Editori();
  Script.ExpectModal(QStringLiteral("Tulosteen ominaisuudet"), [&](TCustomForm& f) {
    auto& p = dynamic_cast<TTulostePropForm&>(f);
    EXPECT_TRUE(p.SalliAllekirjoitusChk->Visible());
    EXPECT_TRUE(p.SalliSuomiFiViestiChk->Visible());
    EXPECT_TRUE(p.TulTypeGrp->Visible());
    EXPECT_FALSE(p.SalliAllekirjoitusChk->Checked());
    syote::Klikkaa(p.SalliAllekirjoitusChk, 6, p.SalliAllekirjoitusChk->Height() / 2);
    EXPECT_TRUE(p.SalliAllekirjoitusChk->Checked());
    syote::Klikkaa(p.Ok);
    return p.ModalResult();
  });
  ASSERT_TRUE(syote::ValitseValikosta(FEditori, QStringLiteral("Asetukset"), QStringLiteral("Tulosteen ominaisuudet..")));
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(Doc()->SalliAllekirjoitus());
  EXPECT_FALSE(Doc()->SalliSuomiFiViesti());
  EXPECT_TRUE(FEditori->PropMuutettu());
}

TEST_F(TulEditTulosteetTest, AReadOnlyDefinitionIsNeverSavedOver) {
  // A user of school 4 whose printouts belong to settings 3; card 9 is
  // school 7's.
  Store().Put(QStringLiteral("Passwd"), 40, {{7, "Testi"}, {10, QByteArray(1, 7)}, {100, "\x04"}, {104, "\x03"}});
  Store().Put(QStringLiteral("groups"), 7, {{2, "testi"}, {1000, FakeDemoRights({{"opphenk", EditorinOikeudet()}})}});
  Kirjaudu(40);
  Store().Put(QStringLiteral("OppHenk.tul"), 9,
              {{2, "Toisen koulun"}, {3, "tuledit"}, {15, "\x07"}, {20, "1"}, {70, Todistus()}, {100, "Grid 10,10,100,40\r\n"}});
  Editori();
  FEditori->LoadTuloste(9);
  ASSERT_EQ(Doc()->TulosteNumero(), 9);
  EXPECT_TRUE(Doc()->ReadOnly());
  EXPECT_FALSE(FEditori->Tallenna->Enabled());
  EXPECT_TRUE(FEditori->Caption().contains(QStringLiteral("Vain lukuoikeus")));
  TekstiGrid(QStringLiteral("muutos"));
  FServer.ClearRequests();
  FEditori->TallennaClick(nullptr);
  EXPECT_TRUE(Kirjoitukset().empty());
  // Save as onto it is refused.
  VastaaNimi(QStringLiteral("Tulosteen tallennus"), QStringLiteral("Toisen koulun"));
  Script.ExpectMessage(QStringLiteral("Et voi tallentaa tulostetta valitsemasi tulosteen päälle."), IDOK);
  FEditori->TallennaAsClick(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(Script.LastMessage().Caption, QStringLiteral("Tallennus kielletty!"));
  EXPECT_TRUE(Kirjoitukset().empty());
}

TEST_F(TulEditTulosteetTest, DeleteNamesTenAndKeepsWhatTheServerRefuses) {
  for (int32_t n = 10; n < 21; ++n)
    Store().Put(QStringLiteral("OppHenk.tul"), n,
                {{2, QStringLiteral("Poistettava %1").arg(n).toUtf8()}, {3, "tuledit"}, {15, "\x01"}, {70, Todistus()}});
  Editori();
  struct Tapaus {
    int Lkm;
    bool Pisteet;
  };
  for (const Tapaus& t : {Tapaus{10, false}, Tapaus{11, true}}) {
    SCOPED_TRACE(t.Lkm);
    QStringList nimet;
    for (int i = 0; i < t.Lkm; ++i) nimet << QStringLiteral("Poistettava %1").arg(10 + i);
    VastaaRivit(QStringLiteral("Tulosteen poistaminen"), nimet);
    QString teksti;
    VastaaKysymys(QStringLiteral("Tulosteiden poistaminen"), false, &teksti);
    FEditori->PoistaClick(nullptr);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_TRUE(teksti.startsWith(QStringLiteral("Haluatko varmasti poistaa kaikki valitsemasi %1 tulostetta?")
                                      .arg(t.Lkm)))
        << teksti.toStdString();
    EXPECT_EQ(teksti.count(QStringLiteral(" - Poistettava")), 10);
    EXPECT_EQ(teksti.trimmed().endsWith(QStringLiteral("...")), t.Pisteet);
  }
  EXPECT_TRUE(FServer.RequestsFor("DELK").empty());

  // The open definition deleted: its grids stay as an unnamed printout.
  FEditori->LoadTuloste(12);
  Piirra(FEditori->AddTaulukko, 100, 200, 300, 260);
  FEditori->PaivitaViimeisimmat(12, QStringLiteral("Poistettava 12"));
  VastaaRivit(QStringLiteral("Tulosteen poistaminen"), {QStringLiteral("Poistettava 12")});
  VastaaKysymys(QStringLiteral("Tulosteiden poistaminen"), true);
  Script.ExpectMessage(QStringLiteral("Valitut tulosteet poistettu"), IDOK);
  FEditori->PoistaClick(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  ASSERT_EQ(FServer.RequestsFor("DELK").size(), 1u);
  EXPECT_FALSE(Kortissa(12));
  EXPECT_EQ(Doc()->TulosteNumero(), 0);
  EXPECT_TRUE(Doc()->FileName().isEmpty());
  EXPECT_EQ(Doc()->Grids().size(), 1u);
  EXPECT_FALSE(FEditori->Muuttunut());
  EXPECT_TRUE(Viimeisimmat().isEmpty());

  // A delete the server refuses says so and keeps the definition.
  FSave->FailNextDelete("kortti lukittu");
  VastaaRivit(QStringLiteral("Tulosteen poistaminen"), {QStringLiteral("Poistettava 13")});
  VastaaKysymys(QStringLiteral("Tulosteiden poistaminen"), true);
  Script.ExpectMessage(QStringLiteral("Tulosteiden poistossa virheitä!"), IDOK);
  FEditori->PoistaClick(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(Kortissa(13));
}

TEST_F(TulEditTulosteetTest, TheRecentListKeepsTenAndDropsWhatIsGone) {
  Editori();
  for (int32_t n = 1; n <= 11; ++n) FEditori->PaivitaViimeisimmat(n, QStringLiteral("T%1").arg(n));
  QStringList odotetut;
  for (int32_t n = 11; n >= 2; --n) odotetut << QStringLiteral("T%1").arg(n);
  EXPECT_EQ(Viimeisimmat(), odotetut);
  // Opened again it moves to the top; a removal takes it off.
  FEditori->PaivitaViimeisimmat(5, QString());
  EXPECT_EQ(Viimeisimmat().front(), QStringLiteral("T5"));
  // Saved under a new name further down the list: at the top by that name.
  FEditori->PaivitaViimeisimmat(7, QStringLiteral("T7 uusi"));
  EXPECT_EQ(Viimeisimmat().mid(0, 2), QStringList({QStringLiteral("T7 uusi"), QStringLiteral("T5")}));
  EXPECT_FALSE(Viimeisimmat().contains(QStringLiteral("T7")));
  FEditori->PaivitaViimeisimmat(-5, QString());
  EXPECT_EQ(Viimeisimmat().size(), 9);
  EXPECT_FALSE(Viimeisimmat().contains(QStringLiteral("T5")));
  EXPECT_EQ(TLinkMulti::ToArray(FEditori->RecentTuls()).front(), 7);

  // An item whose printout has gone: said, and dropped by default.
  FEditori->PaivitaViimeisimmat(77, QStringLiteral("Kadonnut"));
  VastaaKysymys(QStringLiteral("Tulostetta ei löydy"), true);
  FEditori->Viimeisimmat->Items(0)->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_FALSE(Viimeisimmat().contains(QStringLiteral("Kadonnut")));
}

TEST_F(TulEditTulosteetTest, DefinitionsGoOutToFilesByTheirOwnNamesAndComeBackWhenDropped) {
  Store().Put(QStringLiteral("OppHenk.tul"), 30,
              {{2, "Ääkköset"}, {3, "tuledit"}, {15, "\x01"}, {70, Todistus()}, {100, "Grid 10,10,100,40\r\n"}});
  Store().Put(QStringLiteral("OppHenk.tul"), 31,
              {{2, "Kreikka \xCE\xB1"}, {3, "tuledit"}, {15, "\x01"}, {70, Todistus()}, {100, "Grid 10,10,100,40\r\n"}});
  const QString kansio = testsupport::NewTempFolder(QStringLiteral("tuledit"));
  Editori();
  VastaaRivit(QStringLiteral("Valitse kopioitava tuloste"),
              {QStringLiteral("Ääkköset"), QString::fromUtf8("Kreikka \xCE\xB1")}, true);
  Script.ExpectSaveFile(QStringLiteral("Kopioi tuloste tiedostoon"), kansio + QStringLiteral("kirjoitettu.tul"));
  FEditori->KopioiTiedostoonClick(nullptr);
  ASSERT_TRUE(Script.Done()) << Script.Report().toStdString();
  QStringList tiedostot = QDir(kansio).entryList(QDir::Files);
  tiedostot.sort();
  EXPECT_EQ(tiedostot, (QStringList{QStringLiteral("Kreikka α.tul"), QStringLiteral("Ääkköset.tul")}));
  const QByteArray ansi = testsupport::ReadAll(kansio + QStringLiteral("Ääkköset.tul"));
  EXPECT_TRUE(Iconv(QStringLiteral("WINDOWS-1252"), ansi).startsWith("VADEZAD6_TULOSTE\r\nDATABASE OppHenk\r\n\xC3\x84\xC3\xA4kk\xC3\xB6set\r\n"));
  const QByteArray utf8 = testsupport::ReadAll(kansio + QStringLiteral("Kreikka α.tul"));
  ASSERT_TRUE(utf8.startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(Iconv(QStringLiteral("UTF-8"), utf8.mid(3)).contains("Kreikka \xCE\xB1\r\n"));

  // Dropped: a ".TUL" in capitals is read (its path 300 characters long),
  // a text file ignored.
  QString syva = kansio;
  while (syva.size() < 280) syva += QStringLiteral("hakemisto_") ;
  ASSERT_TRUE(QDir().mkpath(syva));
  const QString pitka = syva + QLatin1Char('/') + QString(300 - syva.size() - 5, QLatin1Char('p')) + QStringLiteral(".TUL");
  ASSERT_EQ(pitka.size(), 300);
  ASSERT_TRUE(QFile::copy(kansio + QStringLiteral("Ääkköset.tul"), pitka));
  testsupport::WriteFile(kansio + QStringLiteral("muistio.txt"), "VADEZAD6_TULOSTE\r\n");
  FServer.ClearRequests();
  SendDropFiles(FEditori, {kansio + QStringLiteral("muistio.txt"), pitka}, 10, 10);
  EXPECT_EQ(Doc()->FileName(), QStringLiteral("Ääkköset (2)"));
  EXPECT_GT(Doc()->TulosteNumero(), 31);
  EXPECT_EQ(Kirjoitukset().size(), 1u);
  EXPECT_EQ(Viimeisimmat().value(0), QStringLiteral("Ääkköset (2)"));
  EXPECT_FALSE(FEditori->Muuttunut());
}

// What the main screen's services do with the register window's request.
class TEditoriPalvelut : public TRekRuutuPalvelut {
 public:
  bool AvaaAliIkkuna(TRekRuutu& Rekisteri, TRekAliIkkuna& Pyynto) override {
    return AvaaTulostusEditori(Rekisteri, Pyynto);
  }
};

TEST_F(TulEditTulosteetTest, TheRegisterWindowsCommandOpensItsOneEditorAndTakesBackTheRecentList) {
  TEditoriPalvelut palvelut;
  TRekRuutuPalvelutScope asennus(palvelut);
  Avaa<TSimpleRekRuutu>(QStringLiteral("OppHenk"));
  TCustomRekRuutu* ikkuna = Ikkuna();
  ASSERT_NE(ikkuna, nullptr);
  ikkuna->FValitutTulTyypit = QByteArray("\x00\x03" "abc", 5);
  TTulEditRuutu* ensimmainen = nullptr;
  Script.ExpectModal(QStringLiteral("TulEditRuutu"), [&](TCustomForm& f) {
    auto& e = dynamic_cast<TTulEditRuutu&>(f);
    ensimmainen = &e;
    EXPECT_EQ(e.Kanta(), Kanta());
    EXPECT_EQ(e.RekRuutu(), ikkuna);
    EXPECT_EQ(e.ValitutTulTyypit(), QByteArray("\x00\x03" "abc", 5));
    EXPECT_TRUE(e.TulFile()->FileName().isEmpty());
    e.LoadTuloste(2);
    e.PaivitaViimeisimmat(2, e.TulFile()->FileName());
    e.SetValitutTulTyypit("xy");
    e.PaluuClick(nullptr);
    return static_cast<int>(mrCancel);
  });
  ikkuna->TulostuseditoriClick(nullptr);
  ASSERT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(ikkuna->FValitutTulTyypit, QByteArray("xy"));
  EXPECT_EQ(TLinkMulti::ToArray(ikkuna->RecentTuls(true)), TIntegerArray{2});

  // Opened again with a printout: the same editor, the printout loaded.
  Script.ExpectModal(QStringLiteral("TulEditRuutu"), [&](TCustomForm& f) {
    EXPECT_EQ(&f, ensimmainen);
    EXPECT_EQ(ensimmainen->TulFile()->FileName(), QStringLiteral("Päättötodistus"));
    EXPECT_FALSE(ensimmainen->TulFile()->Grids().empty() && ensimmainen->TulFile()->Headers().empty());
    return static_cast<int>(mrCancel);
  });
  ikkuna->AvaaTulostusEditori(2);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  int editoreja = 0;
  for (int i = 0; i < ikkuna->ComponentCount(); ++i) editoreja += dynamic_cast<TTulEditRuutu*>(ikkuna->Components(i)) != nullptr;
  EXPECT_EQ(editoreja, 1);
}

// An unsaved definition: the editor command shows the editor as it stands;
// opening a printout asks first, and Cancel leaves the editor unopened.
TEST_F(TulEditTulosteetTest, OnlyOpeningAPrintoutAsksAboutTheUnsavedDefinition) {
  TEditoriPalvelut palvelut;
  TRekRuutuPalvelutScope asennus(palvelut);
  Avaa<TSimpleRekRuutu>(QStringLiteral("OppHenk"));
  TCustomRekRuutu* ikkuna = Ikkuna();
  ASSERT_NE(ikkuna, nullptr);
  TTulEditRuutu* editori = nullptr;
  Script.ExpectModal(QStringLiteral("TulEditRuutu"), [&](TCustomForm& f) {
    editori = &dynamic_cast<TTulEditRuutu&>(f);
    editori->LoadTuloste(2);
    editori->TulFile()->SetTulosteCRC(editori->TulFile()->CountCrc() + 1);
    return static_cast<int>(mrCancel);
  });
  ikkuna->TulostuseditoriClick(nullptr);
  ASSERT_TRUE(Script.Done()) << Script.Report().toStdString();
  ASSERT_NE(editori, nullptr);
  ASSERT_TRUE(editori->Muuttunut());
  Script.ExpectModal(QStringLiteral("TulEditRuutu"), [&](TCustomForm& f) {
    EXPECT_EQ(&f, editori);
    return static_cast<int>(mrCancel);
  });
  ikkuna->TulostuseditoriClick(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  Script.ExpectMessage(QStringLiteral("Tallennetaanko tulosteeseen tehdyt muutokset?"), IDCANCEL);
  ikkuna->AvaaTulostusEditori(2);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(editori->Muuttunut()) << "Cancel keeps the definition";
}

// The demo's certificate as a newcomer opens it: labels in plain type,
// the student's data in bold, whatever the page footer's italics before.
TEST_F(TulEditTulosteetTest, TheDemoCertificateShowsPlainLabelsAndBoldData) {
  Editori();
  FEditori->LoadTuloste(2);
  ASSERT_EQ(FEditori->TulFile()->FileName(), QStringLiteral("Päättötodistus"));
  ASSERT_FALSE(Doc()->Grids().empty());
  TTulEditGrid* g = Doc()->Grids()[0];
  for (int rivi = 0; rivi < 4; ++rivi) {
    SCOPED_TRACE(rivi);
    EXPECT_EQ(g->EditCell(rivi, 0)->Font()->Style(), TFontStyles{});
    EXPECT_EQ(g->EditCell(rivi, 1)->Font()->Style(), TFontStyles{fsBold});
  }
}

// Closed from its menu, the editor hands its printout types and the
// printouts opened in it back through its close event, on its first
// showing and on a later one.
TEST_F(TulEditTulosteetTest, ClosingTheEditorGivesTheRegisterWindowItsTypesAndRecentPrintouts) {
  Store().Put(QStringLiteral("OppHenk.tul"), 30,
              {{2, "Lukuvuositodistus"}, {3, "tuledit"}, {15, "\x01"}, {70, Todistus()}, {100, "Grid 10,10,100,40\r\n"}});
  TEditoriPalvelut palvelut;
  TRekRuutuPalvelutScope asennus(palvelut);
  Avaa<TSimpleRekRuutu>(QStringLiteral("OppHenk"));
  TCustomRekRuutu* ikkuna = Ikkuna();
  ASSERT_NE(ikkuna, nullptr);
  auto sulje = [&](TTulEditRuutu& e, int32_t Numero, const QByteArray& Tyypit) {
    EXPECT_TRUE(e.OnEditorClose);
    e.PaivitaViimeisimmat(Numero, e.TulFile()->FileName());
    e.SetValitutTulTyypit(Tyypit);
    EXPECT_TRUE(syote::ValitseValikosta(&e, QStringLiteral("Toiminnot"), QStringLiteral("Paluu")));
    return e.ModalResult();
  };
  Script.ExpectModal(QStringLiteral("TulEditRuutu"), [&](TCustomForm& f) {
    auto& e = dynamic_cast<TTulEditRuutu&>(f);
    e.LoadTuloste(2);
    return sulje(e, 2, "xy");
  });
  ikkuna->TulostuseditoriClick(nullptr);
  ASSERT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(ikkuna->FValitutTulTyypit, QByteArray("xy"));
  EXPECT_EQ(TLinkMulti::ToArray(ikkuna->RecentTuls(true)), TIntegerArray{2});

  Script.ExpectModal(QStringLiteral("TulEditRuutu"), [&](TCustomForm& f) {
    auto& e = dynamic_cast<TTulEditRuutu&>(f);
    EXPECT_EQ(e.TulFile()->FileName(), QStringLiteral("Lukuvuositodistus"));
    return sulje(e, 30, "zw");
  });
  ikkuna->AvaaTulostusEditori(30);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(ikkuna->FValitutTulTyypit, QByteArray("zw"));
  EXPECT_EQ(TLinkMulti::ToArray(ikkuna->RecentTuls(true)), (TIntegerArray{30, 2}));
}

// The administrator (every right) chooses the owner school of the printouts
// to open among the demo's schools, as in the summary pickers.
TEST_F(TulEditTulosteetTest, TheAdministratorOpensPrintoutsOfAnyOwnerSchool) {
  Kirjaudu(3);
  Editori();
  QString otsikko;
  QStringList koulut;
  Script.ExpectModal(QStringLiteral("Valitse avattava tuloste"), [&](TCustomForm& Form) {
    auto& p = dynamic_cast<TPickOne&>(Form);
    otsikko = p.OmistajaGrp->Visible() ? p.OmistajaGrp->Caption() : QString();
    for (int i = 0; i < p.OmistajaCbo->Count(); ++i) koulut << p.OmistajaCbo->Items()->Strings(i);
    p.Hylkaa->Click();
    return p.ModalResult();
  });
  FEditori->Avaa->Click();
  ASSERT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(otsikko, QStringLiteral("Tulosteet koulusta:"));
  EXPECT_EQ(koulut, QStringList({QString(), QStringLiteral("DEMO"), QStringLiteral("DLUK")}));
}

}  // namespace
}  // namespace tuledittest
