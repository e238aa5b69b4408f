// Distributions against the fake registry server: the stored definition and
// its reader, the four tables as laid out (case-folded rows, birth years,
// zero rows, percentages, orders, empty blocks, numbering per block), the
// value queries as sent, and a computation that cannot be laid out.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QWidget>
#include <map>
#include <memory>

#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/PickCode.h"
#include "controls/ValLista.h"
#include "controls/enhctrls.h"
#include "platform/Interaction.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusForm.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTauluSelkar.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "registry/register/RekRuutu.h"
#include "record/kenttamaar.h"
#include "registry/summaries/Jakaumat.h"
#include "registry/summaries/LuetFile.h"
#include "session/SaveTestSupport.h"
#include "session/SessionTestFixture.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryArkisto.h"
#include "support/FakeRegistryTulostus.h"
#include "support/GlobalPrinterScope.h"
#include "support/KayttajanSyote.h"
#include "support/RealInput.h"
#include "support/Syote.h"
#include "support/TestSupport.h"

namespace jakaumatest {

class TValitutRuutu : public TCustomRekRuutu {
 public:
  TIntegerArray Kortit;
  TIntegerArray Valitut() const override { return Kortit; }
};

class JakaumaTest : public sessiontest::TSessionFixture {
 protected:
  void SetUp() override {
    GlobalPrinter->SetOrientation(vpoPortrait);
    Connect(false);
    savetest::UseRegisters(FKannat, {"OppHenk", "OppHenk.tul", "Passwd", "groups"});
    TFakeRegisterMaker::Install(FServer);
    InstallFakeRegistryTulostus(FServer);
    FStore->Put("groups", 5, {{2, "Opettajat"}});
    FStore->Put("Passwd", 12, {{10, TLinkMulti::ToMulti({5})}, {100, IntToVarRaw(4)}, {104, IntToVarRaw(3)}});
    FTalk->Oikeudet()->SetLoggedUser(12);
    FTalk->Oikeudet()->ReadOikeudet();
    FLomake = std::make_unique<TJakaumaForm>();
    FLomake->SetKanta(OppHenk());
  }
  void TearDown() override {
    FLomake.reset();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    sessiontest::TSessionFixture::TearDown();
  }
  TKanta* OppHenk() { return FKannat.FindRekByName(QStringLiteral("OppHenk")); }

  static std::unique_ptr<TJakaumaKentta> Kentta(const char* Nimi, const char* Haku, int32_t Tyyppi = 0) {
    auto k = std::make_unique<TJakaumaKentta>();
    k->Nimi = QString::fromUtf8(Nimi);
    k->Haku = QString::fromLatin1(Haku);
    k->Tyyppi = Tyyppi;
    return k;
  }
  // The table laid out from the work lists (card numbers first).
  TTulostusGrid* Taulukko(std::vector<QStringList> Work, void (TJakaumaForm::*Rakentaja)(TJakaumaTuloste&)) {
    FLomake->AsetaTaulukot(std::move(Work));
    FTuloste = std::make_unique<TJakaumaTuloste>();
    FTuloste->Alusta(std::make_unique<TTulostusTauluSelkar>(), FLomake->Jakauma().Otsikko);
    (FLomake.get()->*Rakentaja)(*FTuloste);
    return FTuloste->Taulu()->MainGrid();
  }
  // The main grid's rows as text: the cells of each row joined by "|",
  // the lines of a cell by "/".
  static QStringList Rivit(TTulostusGrid* G) {
    QStringList out;
    for (int r = 0; r <= G->LastFilledRow(); ++r) {
      QStringList solut;
      for (int c = 1; c < G->ColCount(); ++c) {
        TTulostusCell* s = G->FindCell(r, c, 0);
        if (s) solut << QString(s->Text()).replace(QStringLiteral("\r\n"), QStringLiteral("/"));
      }
      out << solut.join(u'|');
    }
    return out;
  }
  static QStringList Numerot(int N) {
    QStringList l;
    for (int i = 1; i <= N; ++i) l << QString::number(i);
    return l;
  }

  TScreenPixelsScope FDpi{96};
  testsupport::TGlobalPrinterScope FTulostin;
  TInteractionScript Script;
  std::unique_ptr<TJakaumaForm> FLomake;
  std::unique_ptr<TJakaumaTuloste> FTuloste;
};

TEST_F(JakaumaTest, TheStoredDefinitionAndItsReader) {
  TJakauma& j = FLomake->Jakauma();
  j.Nimi = QStringLiteral("Kotikunnat");
  j.HakuMuoto = 1;
  j.LaskuMuoto = 1;
  j.Otsikko = QStringLiteral("Oppilaat\r\nkotikunnittain");
  j.Tilastoiva = *Kentta("Kotikunta", "K60^K2");
  j.Ryhmittelevat.Add(Kentta("Luokka", "K8^K2"));
  j.Ryhmittelevat.Items(0)->SetAlias(QStringLiteral("Ryhmä"));
  const QString odotettu = QStringLiteral(
      "HMUOTO#1\r\nTILNIMI#Kotikunta\r\nTILALIAS#Kotikunta\r\nTILHAKU#K60^K2\r\nTILTYPE#0\r\nLMUOTO#1\r\n"
      "NOLLAT#1\r\nRIVINROT#1\r\nJARJESTYS#2\r\nRYHNIMI#Luokka\r\nRYHALIAS#Ryhmä\r\nRYHHAKU#K8^K2\r\nRYHTYPE#0\r\n"
      "OTSIKKOSTR#Oppilaat\r\nkotikunnittain\r\nVERTOTS#0\r\n");
  EXPECT_EQ(j.KirjoitaMaaritys(), odotettu);
  ASSERT_TRUE(j.Tallenna());
  const auto tallennetut = FServer.RequestsFor("SAVK");
  ASSERT_EQ(tallennetut.size(), 1u);
  fakeserver::TFakeReader r{tallennetut[0].Payload};
  EXPECT_EQ(fakeserver::DecodeText(r.Len32()), QStringLiteral("OppHenk.tul"));
  EXPECT_EQ(r.Int(), -1);
  std::map<int32_t, QByteArray> kentat;
  for (const auto& [n, t] : fakeserver::ParseCardFields(r.Len32())) kentat[n] = t;
  const std::map<int32_t, QByteArray> odotetut = {
      {2, "Kotikunnat"}, {3, "jakauma"}, {15, QByteArray("\x03", 1)}, {100, odotettu.toUtf8()}};
  EXPECT_EQ(kentat, odotetut);

  // Read back: the same text; a card without an owner reads as school 1.
  TJakauma l;
  l.Kanta = OppHenk();
  l.Numero = j.Numero;
  ASSERT_TRUE(l.LueMaaritys());
  EXPECT_EQ(l.KirjoitaMaaritys(), odotettu);
  EXPECT_EQ(l.Koulu, 3);
  FStore->Put("OppHenk.tul", 40, {{2, "Vanha"}, {3, "jakauma"}, {100, "NOLLAT#x\r\nJARJESTYS#y\r\nVERTOTS#z\r\n"}});
  TJakauma v;
  v.Kanta = OppHenk();
  v.Numero = 40;
  v.NollatPois = false;
  ASSERT_TRUE(v.LueMaaritys());
  EXPECT_EQ(v.Koulu, 1);
  EXPECT_EQ(v.OikeusRyhmalla, 0);
  EXPECT_TRUE(v.NollatPois && v.VertOtsikot);
  EXPECT_EQ(v.Jarjestys, 2);
  // A title line after the first holding "#" is read as a key.
  TJakauma t;
  t.LueTeksti(QStringLiteral("OTSIKKOSTR#Eka\r\n\r\nToka\r\nKolmas#x\r\nNeljäs\r\n"));
  EXPECT_EQ(t.Otsikko, QStringLiteral("Eka\r\nToka"));
  // A definition without a name is not saved.
  TJakauma nimeton;
  nimeton.Kanta = OppHenk();
  EXPECT_FALSE(nimeton.Tallenna());
}

// "Tallenna nimellä" in a school chosen in "Jakaumat koulusta:": a new
// distribution is filed under that school when the user may write there
// (the user's own school 4), else under the printout-settings school 3.
TEST_F(JakaumaTest, ADistributionSavedUnderANameIsFiledUnderTheChosenSchool) {
  savetest::UseRegisters(FKannat, {"OppHenk", "OppHenk.tul", "Passwd", "groups", "kouluntiedot"});
  FLomake->SetKanta(OppHenk());
  // Right 134: the saved printouts of every school, so the pickers offer
  // the schools.
  FStore->Put("groups", 5, {{2, "Opettajat"}, {1000, PackLen16("opphenk") + PackLen16(QByteArray("\x86", 1))}});
  FTalk->Oikeudet()->ReadOikeudet();
  FStore->Put("kouluntiedot", 4, {{2, "Oma koulu"}, {9, "OMA"}});
  FStore->Put("kouluntiedot", 7, {{2, "Aseman koulu"}, {9, "ASEMA"}});
  const struct {
    const char* Koulu;
    const char* Nimi;
    int32_t Omistaja;
  } tapaukset[] = {{"OMA", "Oman koulun luokat", 4}, {"ASEMA", "Aseman luokat", 3}, {"", "Luokat", 3}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FLomake->Jakauma().Numero = -1;
    Script.ExpectModal(QString(), [&](TCustomForm& F) {
      Script.ExpectModal(QStringLiteral("Jakauman tallennus"), [&](TCustomForm& P) {
        auto& p = static_cast<TPickOne&>(P);
        EXPECT_TRUE(p.OmistajaGrp->Visible());
        if (*t.Koulu) {
          auto* c = qobject_cast<QComboBox*>(p.OmistajaCbo->Widget());
          if (!c) c = p.OmistajaCbo->Widget()->findChild<QComboBox*>();
          EXPECT_TRUE(c && testsupport::ValitseListasta(c, QString::fromLatin1(t.Koulu)));
        }
        syote::Kirjoita(p.ValLista()->Rivi(), QString::fromUtf8(t.Nimi));
        syote::Klikkaa(p.Ok);
        return p.ModalResult();
      });
      EXPECT_TRUE(syote::ValitseValikosta(&F, QStringLiteral("Toiminnot"), QStringLiteral("Tallenna nimellä")));
      return static_cast<int>(mrCancel);
    });
    FLomake->ShowModal();
    const int32_t numero = FLomake->Jakauma().Numero;
    ASSERT_GT(numero, 0) << Script.Report().toStdString();
    EXPECT_EQ(FStore->Field("OppHenk.tul", numero, 15), IntToVarRaw(t.Omistaja));
  }
}

// A register without a report store: the first save of a distribution or
// of a list report makes "<register>.tul" and defines its field 2 as the
// text field "Tulosteen nimi" before the definition is written into it.
TEST_F(JakaumaTest, TheFirstSaveMakesTheStoreWithItsNameField) {
  const struct {
    const char* Kanta;
    std::function<bool(TKanta*)> Tallenna;
  } tapaukset[] = {
      {"Passwd",
       [](TKanta* K) {
         TJakauma j;
         j.Kanta = K;
         j.Nimi = QStringLiteral("Jakauma");
         return j.Tallenna();
       }},
      {"groups",
       [](TKanta* K) {
         TLuetTulFile l;
         l.Kanta = K;
         l.FileName = QStringLiteral("Luettelo");
         return l.SaveFile();
       }},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kanta);
    const QString varasto = QString::fromLatin1(t.Kanta) + QStringLiteral(".tul");
    FServer.ClearRequests();
    ASSERT_TRUE(t.Tallenna(FKannat.FindRekByName(QString::fromLatin1(t.Kanta))));
    const auto tehdyt = FServer.RequestsFor("CREK");
    ASSERT_EQ(tehdyt.size(), 1u);
    fakeserver::TFakeReader c{tehdyt[0].Payload};
    EXPECT_EQ(fakeserver::DecodeText(c.Len16()), varasto);
    EXPECT_EQ(fakeserver::DecodeText(c.Len16()), varasto);
    EXPECT_EQ(c.Int(), 10);
    // Card 0 first (the field definitions), then the definition as a new card.
    std::vector<int32_t> numerot;
    QByteArray maaritykset;
    for (const auto& r : FServer.RequestsFor("SAVK")) {
      fakeserver::TFakeReader l{r.Payload};
      EXPECT_EQ(fakeserver::DecodeText(l.Len32()), varasto);
      numerot.push_back(l.Int());
      const QByteArray data = l.Len32();
      if (numerot.back() == 0)
        for (const auto& [n, arvo] : fakeserver::ParseCardFields(data))
          if (n == 1) maaritykset = arvo;
    }
    EXPECT_EQ(numerot, (std::vector<int32_t>{0, -1}));
    TRekKorttiBase sisakkainen;
    sisakkainen.SetData(maaritykset);
    TKenttaMaaritys nimi;
    nimi.SetMaaritys(sisakkainen.Get(2));
    EXPECT_EQ(nimi.Nimi(), QStringLiteral("Tulosteen nimi"));
    EXPECT_EQ(nimi.Tyyppi(), 0);
  }
}

TEST_F(JakaumaTest, CountsOfOneFieldCaseFoldedWithPercentagesTotallingAHundred) {
  TJakauma& j = FLomake->Jakauma();
  j.Tilastoiva = *Kentta("Kotikunta", "K60");
  j.LaskuMuoto = 1;
  j.Otsikko = QStringLiteral("Kotikunnat");
  TTulostusGrid* m = Taulukko({Numerot(4), {"Espoo", "Vantaa", "espoo", "Helsinki"}}, &TJakaumaForm::TulostaJakauma);
  EXPECT_EQ(Rivit(m), (QStringList{"", "1. Espoo|2/50,00", "2. Helsinki|1/25,00", "3. Vantaa|1/25,00",
                                   "Yht.|4/100,00"}));
  // The header: title, mode caption, date, the field.
  TTulostusGrid* h = FTuloste->Taulu()->HeaderGrid();
  EXPECT_EQ(h->FindCell(1, 1, 0)->Text(), QStringLiteral("Kotikunnat"));
  EXPECT_EQ(h->FindCell(2, 1, 0)->Text(), QStringLiteral("Jakaumat ja prosentit"));
  EXPECT_EQ(h->FindCell(4, 1, 0)->Text(), QStringLiteral("Kotikunta: "));
  EXPECT_EQ(h->FindCell(3, 1, 0)->Text().size(), 19);

  // Descending by value, a number field; no row numbers.
  j.Jarjestys = 3;
  j.Tilastoiva.Tyyppi = 1;
  j.RiviNumerointi = false;
  j.LaskuMuoto = 0;
  EXPECT_EQ(Rivit(Taulukko({Numerot(4), {"9", "10", "9", "2,5"}}, &TJakaumaForm::TulostaJakauma)),
            (QStringList{"", "10|1", "9|2", "2,5|1", "Yht.|4"}));
}

TEST_F(JakaumaTest, GroupedCountsPrintEveryBlockAndNumberRowsPerBlock) {
  TJakauma& j = FLomake->Jakauma();
  j.Tilastoiva = *Kentta("Sukupuoli", "K5");
  j.Ryhmittelevat.Add(Kentta("Luokka", "K8"));
  j.Ryhmittelevat.Add(Kentta("Koulu", "K9"));
  // Columns G1 (luokka), rows the statistics field, blocks G2 (koulu); the
  // "lyseo" card's block value differs in case and counts in no block.
  TTulostusGrid* m = Taulukko({Numerot(5),
                               {"1A", "1A", "1B", "1A", "1B"},
                               {"T", "P", "T", "T", "P"},
                               {"Lyseo", "Lyseo", "Lyseo", "Kilpisjärvi", "lyseo"}},
                              &TJakaumaForm::TulostaRyhmitelty);
  const QStringList odotettu = {
      " ",
      "Koulu = Kilpisjärvi",
      "Sukupuoli//Luokka|1A|1B|Yht.",
      "1. T|1|0|1",
      "Yht.|1|0|1",
      "",
      " ",
      "Koulu = Lyseo",
      "Sukupuoli//Luokka|1A|1B|Yht.",
      "1. P|1|0|1",
      "2. T|1|1|2",
      "Yht.|2|1|3",
  };
  EXPECT_EQ(Rivit(m), odotettu);
  EXPECT_TRUE(m->FindCell(6, 1, 0)->SuggestPageBreak());
  EXPECT_TRUE(m->FindCell(1, 1, 0)->Bold());

  // Percentages: the total column's shares of the grand total and the
  // column sums reach a hundred.
  j.LaskuMuoto = 2;
  j.Ryhmittelevat.Poista(1);
  EXPECT_EQ(Rivit(Taulukko({Numerot(4), {"1A", "1A", "1B", "1B"}, {"T", "P", "T", "T"}},
                           &TJakaumaForm::TulostaRyhmitelty)),
            (QStringList{" ", "Sukupuoli//Luokka|1A|1B|Yht.", "1. P|100,00/50,00|0,00/0,00|100,00/25,00",
                         "2. T|33,33/50,00|66,67/100,00|100,00/75,00", "Yht.|100,00|100,00|100,00"}));

  // A block no card has prints its rows of headings and a total of zeros.
  j.LaskuMuoto = 0;
  j.Ryhmittelevat.Add(Kentta("Koulu", "K9"));
  j.Ryhmittelevat.Add(Kentta("Vuosi", "K10"));
  const QStringList lohkot = Rivit(Taulukko(
      {Numerot(2), {"1A", "1B"}, {"T", "P"}, {"Lyseo", "Kilpisjärvi"}, {"2026", "2027"}},
      &TJakaumaForm::TulostaRyhmitelty));
  EXPECT_EQ(lohkot.mid(0, 5), (QStringList{" ", "Koulu = Kilpisjärvi,Vuosi = 2026",
                                           "Sukupuoli//Luokka|1A|1B|Yht.", "Yht.|0|0|0", ""}));
  EXPECT_EQ(lohkot.mid(5, 5), (QStringList{" ", "Koulu = Lyseo,Vuosi = 2026", "Sukupuoli//Luokka|1A|1B|Yht.",
                                           "1. T|1|0|1", "Yht.|1|0|1"}));
}

TEST_F(JakaumaTest, AveragesByOneAndTwoGroupingFields) {
  TJakauma& j = FLomake->Jakauma();
  j.LaskuMuoto = 3;
  j.Tilastoiva = *Kentta("Keskiarvo", "K70", 1);
  j.Ryhmittelevat.Add(Kentta("Luokka", "K8"));
  FLomake->FKeskiarvot = {8, 9, 0, 7.6, -2};
  // A group of zeros and one of a negative average are left out.
  EXPECT_EQ(Rivit(Taulukko({Numerot(5), {"1A", "1A", "1A", "1B", "1C"}}, &TJakaumaForm::TulostaKeskiarvot)),
            (QStringList{"", "1. 1A|8,50", "2. 1B|7,60", "Yht.|5,65"}));
  j.Ryhmittelevat.Add(Kentta("Sukupuoli", "K5"));
  FLomake->FKeskiarvot = {8, 9, 0, 7.6, -2};
  j.Jarjestys = 1;
  // Work list 1 the columns (G2), 2 the rows (G1).
  EXPECT_EQ(Rivit(Taulukko({Numerot(5), {"T", "P", "T", "T", "P"}, {"1A", "1A", "1A", "1B", "1C"}},
                           &TJakaumaForm::TulostaKeskiarvotRyhmitelty)),
            (QStringList{" ", "Luokka//Sukupuoli|P|T|Yht.", "1. 1A|9,00|8,00|8,50", "2. 1B|0,00|7,60|7,60",
                         "3. 1C|-2,00|0,00|-2,00", "Yht.|3,50|7,80|5,65"}));
  EXPECT_EQ(FTuloste->Taulu()->HeaderGrid()->FindCell(4, 1, 0)->Text(), QStringLiteral("Sukupuoli"));
}

TEST_F(JakaumaTest, AComputationSendsItsQueriesAndPrintsTheStudentsByBirthYear) {
  for (int32_t k : {5, 6, 7})
    FStore->Put("OppHenk", k, {{3, k == 6 ? "010203-123A" : "150504A123B"}, {8, k == 7 ? "1B" : "1A"}});
  TValitutRuutu ruutu;
  ruutu.Kortit = {5, 6, 7};
  FLomake->SetRekRuutu(&ruutu);
  FLomake->SetKanta(OppHenk());
  TJakauma& j = FLomake->Jakauma();
  j.HakuMuoto = 2;
  j.Tilastoiva = *Kentta("Henkilötunnus", "K3", 3);
  j.Ryhmittelevat.Add(Kentta("Luokka", "K8"));
  std::vector<QImage> sivut;
  Script.ExpectModal(QString(), [](TCustomForm& f) {
    dynamic_cast<TTulostusValintaForm&>(f).SetTulostusKohde(Esikatselu);
    return static_cast<int>(mrOk);
  });
  Script.ExpectModal(QStringLiteral("EsikatseluForm"), [&sivut](TCustomForm& f) {
    auto& e = dynamic_cast<TEsikatseluForm&>(f);
    e.SetCurrentPage(1);
    e.UpdateTuloste();
    TBitmap b;
    b.Assign(*e.TmpBitMap());
    sivut.push_back(b.Image().convertToFormat(QImage::Format_RGB32));
    return static_cast<int>(mrCancel);
  });
  FServer.ClearRequests();
  FLomake->LaskeClick();
  // G1 first, then the statistics field, each for the selected cards.
  const auto haut = FServer.RequestsFor("HMKL");
  ASSERT_EQ(haut.size(), 2u);
  const QByteArray kortit = fakeserver::Int32Le(5) + fakeserver::Int32Le(6) + fakeserver::Int32Le(7);
  for (int i = 0; i < 2; ++i) {
    const QByteArray lauseke = i == 0 ? "K8" : "K3";
    EXPECT_EQ(haut[static_cast<size_t>(i)].Payload,
              fakeserver::Int16Le(7) + "OppHenk" + fakeserver::Int32Le(2) + lauseke + fakeserver::Int32Le(12) + kortit +
                  "0" + fakeserver::Int32Le(0) + fakeserver::Int32Le(0))
        << testsupport::Hex(haut[static_cast<size_t>(i)].Payload).toStdString();
  }
  ASSERT_EQ(sivut.size(), 1u);
  sivut[0].save(testsupport::RenderPath(QStringLiteral("Jakauma.png")));
  EXPECT_NEAR(sivut[0].width(), 794, 4);
  FLomake->SetRekRuutu(nullptr);
}

// Escape closes the window and its preview as their close boxes do; they
// have no button to cancel with.
TEST_F(JakaumaTest, EscapeClosesTheWindowAndItsPreview) {
  FStore->Put("OppHenk", 5, {{3, "150504A123B"}, {8, "1A"}});
  TValitutRuutu ruutu;
  ruutu.Kortit = {5};
  FLomake->SetRekRuutu(&ruutu);
  FLomake->SetKanta(OppHenk());
  TJakauma& j = FLomake->Jakauma();
  j.HakuMuoto = 2;
  j.Tilastoiva = *Kentta("Henkilötunnus", "K3", 3);
  j.Ryhmittelevat.Add(Kentta("Luokka", "K8"));
  // Escape to the focused control, as the keyboard gives it.
  auto escape = [](TCustomForm& f, int& tulos) {
    TWinControl* kohde = f.ActiveControl();
    realinput::Key(kohde ? kohde->Widget() : f.Widget(), Qt::Key_Escape);
    tulos = f.ModalResult();
    return tulos != mrNone ? tulos : static_cast<int>(mrIgnore);
  };
  int esikatselu = mrNone, ikkuna = mrNone;
  Script.ExpectModal(QString(), [](TCustomForm& f) {
    dynamic_cast<TTulostusValintaForm&>(f).SetTulostusKohde(Esikatselu);
    return static_cast<int>(mrOk);
  });
  Script.ExpectModal(QStringLiteral("EsikatseluForm"), [&](TCustomForm& f) { return escape(f, esikatselu); });
  FLomake->LaskeClick();
  EXPECT_EQ(esikatselu, mrCancel) << "Escape left the preview open";
  Script.ExpectModal(QString(), [&](TCustomForm& f) { return escape(f, ikkuna); });
  FLomake->ShowModal();
  EXPECT_EQ(ikkuna, mrCancel) << "Escape left the window open";
  FLomake->SetRekRuutu(nullptr);
}

TEST_F(JakaumaTest, TwentyOneGroupingFieldsPrintNothingAndSayNothing) {
  TJakauma& j = FLomake->Jakauma();
  j.Tilastoiva = *Kentta("Luokka", "K8");
  for (int i = 0; i < 21; ++i) j.Ryhmittelevat.Add(Kentta("Koulu", "K9"));
  for (int lasku : {0, 3}) {
    SCOPED_TRACE(lasku);
    j.LaskuMuoto = lasku;
    FServer.ClearRequests();
    FLomake->LaskeClick();
    EXPECT_TRUE(FServer.RequestsFor("HMKL").empty());
    EXPECT_TRUE(Script.Log().isEmpty()) << Script.Log().join(u'\n').toStdString();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  }
}

// The row orders of a count table: by count up or down with ties in their
// value order, and from the largest value down by the field's type.
TEST_F(JakaumaTest, RowsOrderByCountKeepingTiesOrByValueFromTheLargestDown) {
  TJakauma& j = FLomake->Jakauma();
  j.Tilastoiva = *Kentta("Arvo", "K60");
  j.LaskuMuoto = 0;
  j.RiviNumerointi = false;
  struct {
    const char* Kuvaus;
    int32_t Jarjestys, Tyyppi;
    QStringList Arvot;
    QStringList Odotettu;
  } const tapaukset[] = {
      {"counts up", 0, 0, {"d", "a", "c", "a", "b", "d"}, {"b|1", "c|1", "a|2", "d|2"}},
      {"counts down", 1, 0, {"d", "a", "c", "a", "b", "d"}, {"a|2", "d|2", "b|1", "c|1"}},
      {"text down", 3, 0, {"b", "a", "c"}, {"c|1", "b|1", "a|1"}},
      {"numbers down", 3, 1, {"9", "10", "2,5"}, {"10|1", "9|1", "2,5|1"}},
      {"dates down, empty as the oldest",
       3,
       4,
       {"15.12.2025", "", "01.02.2026", "03.01.2026"},
       {"01.02.2026|1", "03.01.2026|1", "15.12.2025|1", "|1"}},
      {"fractions down", 3, 5, {"1/2", "1 1/4", "3/4"}, {"1 1/4|1", "3/4|1", "1/2|1"}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kuvaus);
    j.Jarjestys = t.Jarjestys;
    j.Tilastoiva.Tyyppi = t.Tyyppi;
    QStringList odotettu = t.Odotettu;
    odotettu.prepend(QString());
    odotettu << QStringLiteral("Yht.|%1").arg(t.Arvot.size());
    EXPECT_EQ(Rivit(Taulukko({Numerot(t.Arvot.size()), t.Arvot}, &TJakaumaForm::TulostaJakauma)), odotettu);
  }
  // No title: no title row, the mode caption comes first.
  TTulostusGrid* h = FTuloste->Taulu()->HeaderGrid();
  EXPECT_EQ(FTuloste->Siirto(), 0);
  EXPECT_EQ(h->FindCell(1, 1, 0)->Text(), QStringLiteral("Jakaumat"));
  EXPECT_EQ(h->FindCell(3, 1, 0)->Text(), QStringLiteral("Arvo: "));
}

}  // namespace jakaumatest
