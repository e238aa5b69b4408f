// The student register's transfer menu opens the national transfer jobs in
// their dialog over the window, each with the clicked item's caption.
#include <gtest/gtest.h>

#include "platform/Menus.h"
#include "registry/national/AuraSiirto.h"
#include "registry/national/CustomSiirtoFrm.h"
#include "registry/national/JalkivalSiirto.h"
#include "registry/national/KelaSiirto.h"
#include "registry/national/TerhikkiSiirto.h"
#include "registry/national/YhteisHakuSiirto.h"
#include "registry/national/YoSiirto.h"
#include "registry/national/stat.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "record/kouluntiedot.h"

using namespace henkedittest;

namespace {

// Window fixture that also puts the school year back after a test. The year is a setting reached
// through free functions, not a member of the fixture, so a change made while a test runs would
// otherwise carry over to the next one.
class RekRuutuSiirrotTest : public TRekRuutuFixture {
 protected:
  // The base set-up has to run first: the feature switches are then turned off on top of whatever
  // it arranged, so each test starts with all four false.
  void SetUp() override {
    TRekRuutuFixture::SetUp();
    Ominaisuudet(false, false, false, false);
  }
  void TearDown() override {
    // Restored before the base class tears down its part, the reverse of the order in which things
    // were set up.
    SetKoulunLukuvuosi(FLukuvuosi);
    TRekRuutuFixture::TearDown();
  }
  // Read when the fixture object is constructed, which googletest does for each test before
  // SetUp(), so this is the year from before any set-up code ran.
  int32_t FLukuvuosi = KoulunLukuvuosi();
};

// Table-driven: each row gives the menu, the item's text and a check of the job's type. The item's
// text is also the caption expected on the dialog, so one string serves for both finding and
// comparing.
TEST_F(RekRuutuSiirrotTest, TheTransferItemsOpenTheirJobs) {
  auto* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  struct {
    TMenuItem* Valikko;
    const char* Otsikko;
    // The lambdas return the cast pointer, which turns into a bool: a job of another type gives
    // null and so false.
    std::function<bool(TCustomSiirto*)> Luokka;
  } const tapaukset[] = {
      {r->FKelaMenu, "Opiskelutietojen siirto (2. aste)", [](TCustomSiirto* s) { return dynamic_cast<TKelaAmm*>(s); }},
      {r->FKelaMenu, "Opiskelutietojen siirto (AMK)", [](TCustomSiirto* s) { return dynamic_cast<TKelaAMK*>(s); }},
      {r->FKelaMenu, "Opintopisteiden siirto", [](TCustomSiirto* s) { return dynamic_cast<TKelaOparit*>(s); }},
      {r->FYhtHakuMainMenu, "Henkilötietojen siirto yhteishakuun",
       [](TCustomSiirto* s) { return dynamic_cast<TYhteisHakuSyksy2008Siirto*>(s); }},
      {r->FYhtHakuMainMenu, "Päättöarviointien siirto yhteishakuun",
       [](TCustomSiirto* s) {
         // dynamic_cast also accepts derived classes, so the first cast alone could not tell this
         // job from the one in the row above; the second cast rules that one out.
         return dynamic_cast<TYhteisHakuKevat2008Siirto*>(s) && !dynamic_cast<TYhteisHakuSyksy2008Siirto*>(s);
       }},
      {r->FYhtHakuMainMenu, "Yhteishaun jälkivalinta",
       [](TCustomSiirto* s) { return dynamic_cast<TJalkivalSiirto*>(s); }},
      {r->FStatMenu, "Lukiot", [](TCustomSiirto* s) { return dynamic_cast<TTKLukioHenkSiirto*>(s); }},
      {r->FStatMenu, "Ammattikorkeakoulut", [](TCustomSiirto* s) { return dynamic_cast<TTKAmkHenkSiirto*>(s); }},
      {r->FStatMenu, "Ammattikorkeakoulun suorittaneet",
       [](TCustomSiirto* s) { return dynamic_cast<TTKAmkPaattaneet*>(s); }},
      {r->FStatMenu, "Oppisopimus", [](TCustomSiirto* s) { return dynamic_cast<TTKOppisopHenkSiirto*>(s); }},
      {r->FStatMenu, "Ammatilliset oppilaitokset", [](TCustomSiirto* s) { return dynamic_cast<TTKAmmOpp*>(s); }},
      {r->FAuraanMenu, "Perusopetus", [](TCustomSiirto* s) { return dynamic_cast<TAuraPkSiirto*>(s); }},
      {r->FAuraanMenu, "Ammatilliset", [](TCustomSiirto* s) { return dynamic_cast<TAuraAmmSiirto*>(s); }},
      {r->FTerhikkiinMenu->Parent(), "Siirto Terhikkiin",
       [](TCustomSiirto* s) { return dynamic_cast<TTerhikkiSiirto*>(s); }},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Otsikko);
    // A missing item ends the whole test here, since ASSERT returns from the function; the rows
    // after it are then not tried.
    TMenuItem* m = Item(t.Valikko, QString::fromUtf8(t.Otsikko));
    ASSERT_NE(m, nullptr);
    // Starts false and is set only inside the dialog's callback, so a dialog that never opens
    // fails the check below too.
    bool oikea = false;
    QString otsikko;
    // Scripted before the click, because the modal dialog is answered while Click() is still
    // running. The callback writes to this round's locals by reference, and mrCancel closes the
    // dialog without starting the transfer.
    Script.ExpectModal(QStringLiteral("CustomSiirtoForm"), [&](TCustomForm& f) {
      auto& d = dynamic_cast<TCustomSiirtoForm&>(f);
      oikea = t.Luokka(d.siirto());
      otsikko = d.Caption();
      // The cast brings the window to the base type that RekRuutu() is compared as, so both sides
      // point to the same subobject.
      EXPECT_EQ(d.siirto()->RekRuutu(), static_cast<THenkEditIsanta*>(Ikkuna()));
      return static_cast<int>(mrCancel);
    });
    // Counted before the click: a job dialog must not be added to the window's list of child
    // windows, so the number has to be the same afterwards.
    const size_t ennen = AliIkkunat().size();
    // The fixture's user lacks the transfer right that enables the menu's
    // own items; which items a right enables is not this test's matter.
    m->SetEnabled(true);
    m->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_TRUE(oikea);
    EXPECT_EQ(otsikko, QString::fromUtf8(t.Otsikko));
    EXPECT_EQ(AliIkkunat().size(), ennen) << "opened, not recorded";
  }
}

// A statistics request carries the window's search with its school and
// student kind; the job starts from them.
TEST_F(RekRuutuSiirrotTest, AStatisticsJobTakesTheWindowsSearch) {
  auto* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TTKLukioHenkSiirto");
  // The ampersand marks the shortcut letter in a menu text; the job is expected to show the
  // caption without it, as "Lukiot".
  p.Caption = QStringLiteral("Lu&kiot");
  p.Tag = 1;
  p.HakuRivi = QStringLiteral("K2=\"A*\"");
  p.HakuKoulu = 2;
  p.HakuOppLaji = 3;
  QString haku, otsikko;
  // Zero differs from the 2 and 3 put in the request, so values that never reach the job show up
  // as failures.
  int32_t koulu = 0, laji = 0;
  Script.ExpectModal(QStringLiteral("CustomSiirtoForm"), [&](TCustomForm& f) {
    auto& d = dynamic_cast<TCustomSiirtoForm&>(f);
    auto* s = dynamic_cast<TTKLukioHenkSiirto*>(d.siirto());
    // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda must return an
    // int; the if below then guards the null pointer.
    EXPECT_NE(s, nullptr);
    if (s) {
      haku = s->OrigHaku();
      koulu = s->OrigHakuKoulu();
      laji = s->OrigHakuOppLaji();
      otsikko = s->Caption();
    }
    return static_cast<int>(mrCancel);
  });
  r->AvaaAliIkkuna(p);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(p.Ok);
  EXPECT_EQ(haku, p.HakuRivi);
  EXPECT_EQ(koulu, 2);
  EXPECT_EQ(laji, 3);
  EXPECT_EQ(otsikko, QStringLiteral("Lukiot"));
}

// The statistics items hand the job the window's search as the window ran
// it, with its archive condition: the job's "Rekisteriruutuun haetut" then
// finds the students the window lists, not the archived ones the bare
// search line would add.
TEST_F(RekRuutuSiirrotTest, TheStatisticsItemsTakeTheSearchWithItsArchiveCondition) {
  auto* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  Ikkuna()->HaeHakuUudestaIkkunasta(QStringLiteral("K60=3"), QStringLiteral("Espoolaiset"), QStringLiteral("K2&K3"), 2,
                                    3, 1);
  const QString ark = Ikkuna()->LastHakuArk();
  // Were the two search lines equal, the comparison with ark below would pass whichever of them
  // the job received.
  ASSERT_NE(ark, Ikkuna()->LastHaku());
  for (const char* nimi : {"Lukiot", "Oppisopimus", "Ammatilliset oppilaitokset"}) {
    SCOPED_TRACE(nimi);
    TMenuItem* m = Item(r->FStatMenu, QString::fromUtf8(nimi));
    ASSERT_NE(m, nullptr);
    QString haku;
    int32_t koulu = 0, laji = 0;
    Script.ExpectModal(QStringLiteral("CustomSiirtoForm"), [&](TCustomForm& f) {
      // Cast to the base class the three jobs share, which is enough to read the search; their
      // exact types are checked in the first test.
      auto* s = dynamic_cast<TTKHenkilopohj*>(dynamic_cast<TCustomSiirtoForm&>(f).siirto());
      EXPECT_NE(s, nullptr);
      if (s) {
        haku = s->OrigHaku();
        koulu = s->OrigHakuKoulu();
        laji = s->OrigHakuOppLaji();
      }
      return static_cast<int>(mrCancel);
    });
    m->SetEnabled(true);
    m->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(haku, ark);
    EXPECT_EQ(koulu, Ikkuna()->LastHakuKoulu());
    EXPECT_EQ(laji, Ikkuna()->LastHakuOppLaji());
  }
}

// The two matriculation imports ask for their file first: cancelling ends
// there, a file chosen opens the job on it with its own caption.
TEST_F(RekRuutuSiirrotTest, TheMatriculationImportsAskForTheirFileFirst) {
  auto* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  struct {
    // Here the item's text and the dialog's caption are separate columns, as they differ in the
    // first row.
    const char* Valikko;
    const char* Otsikko;
    std::function<QString(TCustomSiirto*)> Tiedosto;
  } const tapaukset[] = {
      {"Tulosten siirto Selkariin", "Ylioppilastutkinnon arvosanojen tiedonsiirto",
       [](TCustomSiirto* s) {
         auto* y = dynamic_cast<TYOArvosanaSiirto*>(s);
         // A wrong job yields a text that cannot equal the chosen path, so the test fails readably
         // instead of following a null pointer.
         return y ? y->FileName() : QStringLiteral("(other job)");
       }},
      {"Alustavien tehtäväpisteiden siirto Selkariin", "Alustavien tehtäväpisteiden siirto Selkariin",
       [](TCustomSiirto* s) {
         auto* y = dynamic_cast<TYoKoePisteetSiirto*>(s);
         return y ? y->FileName() : QStringLiteral("(other job)");
       }},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Valikko);
    TMenuItem* m = Item(r->FYtlMenu, QString::fromUtf8(t.Valikko));
    ASSERT_NE(m, nullptr);
    // An empty file list plays the user cancelling. No job dialog is scripted for this click,
    // since none should follow.
    Script.ExpectOpenFile(QString(), {});
    m->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    const QString tiedosto = QStringLiteral("/tmp/yo-tulokset.json");
    QString otsikko, nimi;
    // The second click is scripted in the order things happen: first the file question, then the
    // job dialog. The path is only compared with the job's FileName(); the test writes no such
    // file.
    Script.ExpectOpenFile(QString(), {tiedosto});
    Script.ExpectModal(QStringLiteral("CustomSiirtoForm"), [&](TCustomForm& f) {
      auto& d = dynamic_cast<TCustomSiirtoForm&>(f);
      otsikko = d.Caption();
      nimi = t.Tiedosto(d.siirto());
      EXPECT_EQ(d.siirto()->RekRuutu(), static_cast<THenkEditIsanta*>(Ikkuna()));
      return static_cast<int>(mrCancel);
    });
    m->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(otsikko, QString::fromUtf8(t.Otsikko));
    EXPECT_EQ(nimi, tiedosto);
  }
}

}  // namespace
