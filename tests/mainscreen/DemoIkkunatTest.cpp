// The demo's summary, statistics, register and invoicing windows as the
// administrator meets them: the lists a dialog offers are filled, the
// counted values are the cards' texts (never their bytes), and what a
// window draws is whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "controls/LargeFonts.h"
#include "controls/PickCode.h"
#include "controls/PickCodeMany.h"
#include "controls/skctrls.h"
#include "controls/skctrlsSumma.h"
#include "registry/cardeditor/henkedit.h"
#include "mainscreen/DemoPaaRuutuTestSupport.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "print/TulostusForm.h"
#include "record/kanta.h"
#include "registry/invoicing/LaskuFrm.h"
#include "registry/invoicing/OpsoLaskuttaja.h"
#include "controls/skctrlsLookup.h"
#include "registry/register/RekRuutu.h"
#include "registry/search/TulProp.h"
#include "registry/summaries/ArvYhtVeto.h"
#include "registry/summaries/Jakaumat.h"
#include "registry/summaries/csvtilastointi.h"
#include "support/FakeCardStore.h"
#include "support/FakeRegistryCsvTilasto.h"
#include "support/FakeSearchLines.h"
#include "support/GlobalPrinterScope.h"
#include "support/TestSupport.h"

namespace {

using namespace paaruututest;

class DemoIkkunatTest : public DemoPaaRuutuFixture {
 protected:
  // The administrator's student register on the demo's students.
  TCustomRekRuutu* Opiskelijat(TInteractionScript&) {
    TIsoPaaruutu& f = Kirjaudu(FDemo.AdminUser, FDemo.AdminPassword);
    TCustomRekRuutu* w = Avaa(f, QStringLiteral("Opiskelijat"));
    EXPECT_TRUE(w) << Listat(f).join(", ").toStdString();
    return w;
  }
  static QStringList Kohdat(TNumComboBox* Box) {
    QStringList out;
    for (int i = 0; i < Box->Count(); ++i) out << Box->Items()->Strings(i);
    return out;
  }
  // A printout chosen to a text file, read back.
  void TulostaTekstiksi(TInteractionScript& Script, const QString& Tiedosto) {
    QFile::remove(Tiedosto);
    Script.ExpectModal(QString(), [](TCustomForm& f) {
      dynamic_cast<TTulostusValintaForm&>(f).SetTulostusKohde(TxtTiedosto);
      return static_cast<int>(mrOk);
    });
    Script.ExpectSaveFile(QString(), Tiedosto);
  }
  static QString Luettu(const QString& Tiedosto) {
    QFile f(Tiedosto);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    const QString utf8 = QString::fromUtf8(b);
    return utf8.contains(QChar(0xFFFD)) ? QString::fromLatin1(b) : utf8;
  }

  TScreenPixelsScope FDpi{96};
  testsupport::TGlobalPrinterScope FTulostin;
};

// "Yhteenvedon ominaisuudet" of the grade summary and "Ominaisuudet" of the
// CSV statistics: the owner list offers the schools and shows the
// definition's own; the rights of the student register decide the rest.
TEST_F(DemoIkkunatTest, ThePropertiesOfASummaryOfferTheSchoolsAsOwners) {
  TInteractionScript script;
  TCustomRekRuutu* w = Opiskelijat(script);
  ASSERT_TRUE(w);
  auto* rek = dynamic_cast<TOppRekRuutu*>(w->Rekisteri());
  ASSERT_TRUE(rek && rek->FArvYhtMenu && rek->FCSVSiirtoMnu);
  QStringList koulut, koulut2;
  int valittu = -1;
  const auto ominaisuudet = [&valittu](QStringList& Koulut) {
    return [&valittu, kohde = &Koulut](TCustomForm& F) {
      auto& p = dynamic_cast<TTulostePropForm&>(F);
      *kohde = Kohdat(p.OmistajaCbo);
      valittu = p.OmistajaCbo->ItemIndex();
      return static_cast<int>(mrCancel);
    };
  };
  script.ExpectModal(QStringLiteral("Arviointiyhteenveto"), [&](TCustomForm& F) {
    auto& d = dynamic_cast<TArvYhtForm&>(F);
    script.ExpectModal(QStringLiteral("TulostePropForm"), ominaisuudet(koulut));
    d.OminaisuudetMnu->Click();
    return static_cast<int>(mrCancel);
  });
  rek->FArvYhtMenu->Click();
  EXPECT_EQ(koulut, (QStringList{QStringLiteral("DEMO"), QStringLiteral("DLUK")}))
      << "the schools by their short names";
  EXPECT_EQ(valittu, 0) << "a new summary belongs to the user's school";
  script.ExpectModal(QStringLiteral("CSVTilastoForm"), [&](TCustomForm& F) {
    auto& c = dynamic_cast<TCSVTilastoForm&>(F);
    script.ExpectModal(QStringLiteral("TulostePropForm"), ominaisuudet(koulut2));
    c.OminaisuudetMenu->Click();
    return static_cast<int>(mrCancel);
  });
  rek->FCSVSiirtoMnu->Click();
  EXPECT_EQ(koulut2, koulut);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// Jakaumat by grade level (through the link, as the field dialog builds it)
// and sex: every student falls under the level its card links to, and the
// columns are the sexes' texts.
TEST_F(DemoIkkunatTest, ADistributionCountsTheCardsLinkedLevelsAndChoicesByTheirTexts) {
  TInteractionScript script;
  TCustomRekRuutu* w = Opiskelijat(script);
  ASSERT_TRUE(w);
  const QString tiedosto = testsupport::RenderPath(QStringLiteral("DemoJakauma.txt"));
  script.ExpectModal(QStringLiteral("JakaumaForm"), [&](TCustomForm& F) {
    auto& j = dynamic_cast<TJakaumaForm&>(F);
    TJakauma& m = j.Jakauma();
    m.HakuMuoto = 1;
    m.Tilastoiva.Nimi = QStringLiteral("Luokka-aste->Luokka-aste");
    m.Tilastoiva.Haku = QStringLiteral("K9^K2");
    auto sukupuoli = std::make_unique<TJakaumaKentta>();
    sukupuoli->Nimi = QStringLiteral("Sukupuoli");
    sukupuoli->Haku = QStringLiteral("K6");
    sukupuoli->Tyyppi = 2;
    m.Ryhmittelevat.Add(std::move(sukupuoli));
    j.PaivitaValikot();
    TulostaTekstiksi(script, tiedosto);
    QTest::mouseClick(j.Laske->Widget(), Qt::LeftButton);
    return static_cast<int>(mrCancel);
  });
  w->Jakaumat->Click();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  const QString teksti = Luettu(tiedosto);
  ASSERT_FALSE(teksti.isEmpty());
  EXPECT_TRUE(teksti.contains(QStringLiteral("Mies"))) << teksti.toStdString();
  EXPECT_TRUE(teksti.contains(QStringLiteral("Nainen"))) << teksti.toStdString();
  for (const char* taso : {"1. vuosi", "2. vuosi", "3. vuosi"})
    EXPECT_TRUE(teksti.contains(QString::fromUtf8(taso))) << taso << "\n" << teksti.toStdString();
  for (const QChar c : teksti)
    EXPECT_FALSE((c.unicode() < 0x20 && c != u'\n' && c != u'\r' && c != u'\t' && c != u'\f') || c == QChar(0xFFFD))
        << "a raw byte " << static_cast<int>(c.unicode());

  // Closing keeps the definition for the next opening: nothing is lost, so
  // nothing is asked.
  QString tilastoiva;
  script.ExpectModal(QStringLiteral("JakaumaForm"), [&](TCustomForm& F) {
    tilastoiva = dynamic_cast<TJakaumaForm&>(F).Jakauma().Tilastoiva.Haku;
    return static_cast<int>(mrCancel);
  });
  w->Jakaumat->Click();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(tilastoiva, QStringLiteral("K9^K2"));
}

// CSV-tilastointi counts what it is asked: a column per defined statistic
// under its name, a row per value of the grouping field.
TEST_F(DemoIkkunatTest, TheCsvStatisticsCountTheDefinedStatisticsByTheGroupingField) {
  TInteractionScript script;
  TCustomRekRuutu* w = Opiskelijat(script);
  ASSERT_TRUE(w);
  auto* rek = dynamic_cast<TOppRekRuutu*>(w->Rekisteri());
  ASSERT_TRUE(rek && rek->FCSVSiirtoMnu);
  const QString csv = testsupport::RenderPath(QStringLiteral("DemoTilasto.csv"));
  QFile::remove(csv);
  script.ExpectModal(QStringLiteral("CSVTilastoForm"), [&](TCustomForm& F) {
    auto& c = dynamic_cast<TCSVTilastoForm&>(F);
    // A choice is searched by its text, as the search dialog writes it.
    c.LisaaTilasto(QStringLiteral("Tytöt"), QStringLiteral("K6=\"Nainen\""));
    c.SetRivitys(QStringLiteral("K8^K2"), QStringLiteral("Luokka"));
    c.LainausmerkitCheck->SetChecked(false);
    c.PaivitaTila();
    // Only the file is asked; a written file is not told about.
    script.ExpectSaveFile(QString(), csv);
    QTest::mouseClick(c.TiedostoonBtn->Widget(), Qt::LeftButton);
    return static_cast<int>(mrCancel);
  });
  rek->FCSVSiirtoMnu->Click();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  QFile f(csv);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList rivit = QString::fromUtf8(f.readAll()).remove(QChar(0xFEFF)).split(QStringLiteral("\r\n"),
                                                                                       Qt::SkipEmptyParts);
  // The girls of each class among the cards the window's line takes, as
  // the cards have them.
  const auto pyynnot = FServer.State<TFakeCsvTilasto>().Pyynnot;
  ASSERT_EQ(pyynnot.size(), 1u);
  const QString haku = QString::fromUtf8(pyynnot.front().Haku);
  std::map<QString, int> odotus;
  for (const auto& [nro, kortti] : Store().Cards(QStringLiteral("OppHenk"))) {
    if (nro <= 0 || !fakesearch::LineMatches(Store(), QStringLiteral("OppHenk"), haku, nro, kortti)) continue;
    const QString luokka = QString::fromUtf8(fakesearch::EvaluateShown(Store(), QStringLiteral("OppHenk"), nro,
                                                                       QStringLiteral("K8^K2")));
    odotus[luokka] += kortti.count(6) && kortti.at(6) == QByteArray(1, '\x02') ? 1 : 0;
  }
  ASSERT_GE(odotus.size(), 2u) << haku.toStdString();
  QStringList odotetut{QStringLiteral("Luokka;Tytöt")};
  for (const auto& [luokka, lkm] : odotus) odotetut << luokka + QLatin1Char(';') + QString::number(lkm);
  EXPECT_EQ(rivit, odotetut);
}

// Why a text a control shows is not a text: a byte below a blank other
// than a line break or a tab, or the replacement character; empty when it
// is one.
QString Raakatavu(const QString& Teksti) {
  for (const QChar c : Teksti)
    if ((c.unicode() < 0x20 && c != u'\r' && c != u'\n' && c != u'\t') || c == QChar(0xFFFD))
      return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
  return {};
}

// What the card editor's controls show of a card: each edit's, combo
// box's, label's and button's text, by the caption control above it.
QStringList Naytetyt(QWidget* Juuri) {
  QStringList out;
  for (QWidget* w : Juuri->findChildren<QWidget*>()) {
    QString t;
    if (auto* e = qobject_cast<QLineEdit*>(w))
      t = e->text();
    else if (auto* c = qobject_cast<QComboBox*>(w))
      t = c->currentText();
    else if (auto* l = qobject_cast<QLabel*>(w))
      t = l->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
      t = b->text();
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
      t = m->toPlainText();
    else if (auto* m2 = qobject_cast<QTextEdit*>(w))
      t = m2->toPlainText();
    else
      continue;
    out << w->objectName() + QLatin1Char('=') + t;
  }
  return out;
}

// Every demo register the administrator opens shows its first cards with
// texts only: dates, identity codes, choices, fractions and summaries as
// the fields' types read them, never their stored bytes.
TEST_F(DemoIkkunatTest, TheCardsOfTheDemoRegistersShowTextsNotBytes) {
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu(FDemo.AdminUser, FDemo.AdminPassword);
  QStringList vaarat;
  int kortteja = 0;
  for (const char* nimi : {"Opiskelijat", "Opettajat", "Kurssit", "Luokat", "Arvosanat", "Laskutus", "Hakijat",
                           "Henkilökunta", "Koulun tiedot", "Käyttäjät"}) {
    SCOPED_TRACE(nimi);
    TCustomRekRuutu* w = Avaa(f, QString::fromUtf8(nimi));
    if (!w) {
      ADD_FAILURE() << "no launcher row " << nimi;
      continue;
    }
    const QList<int32_t> numerot = Numbers(w->NimiListaBox);
    for (qsizetype i = 0; i < std::min<qsizetype>(numerot.size(), 3); ++i) {
      w->ValitseKortti(numerot.at(i));
      Application->ProcessMessages();
      ++kortteja;
      for (const QString& n : Naytetyt(w->Widget()))
        if (const QString syy = Raakatavu(n.section(QLatin1Char('='), 1)); !syy.isEmpty())
          vaarat << QStringLiteral("%1 card %2: %3 (%4)").arg(QString::fromUtf8(nimi)).arg(numerot.at(i)).arg(n, syy);
    }
    w->SetForceClose(true);
    delete w;
  }
  EXPECT_GT(kortteja, 15);
  EXPECT_TRUE(vaarat.isEmpty()) << vaarat.join(QLatin1Char('\n')).toStdString();
}

// Opettajat lists each teacher once, by surname and first names, and a
// teacher's schools show every row whole above the fields under them.
TEST_F(DemoIkkunatTest, TheTeachersAreListedOnceAndTheirSchoolsRowsStayUncovered) {
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu(FDemo.AdminUser, FDemo.AdminPassword);
  TCustomRekRuutu* w = Avaa(f, QStringLiteral("Opettajat"));
  ASSERT_TRUE(w);
  const QStringList nimet = Texts(w->NimiListaBox);
  QStringList kahdesti, lyhenteella;
  for (const QString& n : nimet) {
    if (nimet.count(n) > 1 && !kahdesti.contains(n)) kahdesti << n;
    // "AAL Aaltonen Anna Opettaja": the abbreviation and the title in the
    // names.
    if (n.endsWith(QLatin1String(" Opettaja")) || n.section(u' ', 0, 0).isUpper()) lyhenteella << n;
  }
  EXPECT_TRUE(kahdesti.isEmpty()) << kahdesti.join(", ").toStdString();
  EXPECT_TRUE(lyhenteella.isEmpty()) << lyhenteella.join(", ").toStdString();
  EXPECT_TRUE(nimet.contains(QStringLiteral("Aaltonen Anna"))) << nimet.join(", ").toStdString();

  // The schools' two rows (the school and the empty row for another)
  // against every control of the page.
  w->ValitseKortti(w->NimiListaBox->GetNum(0));
  Application->ProcessMessages();
  THenkEdit* e = w->HenkEdit();
  ASSERT_TRUE(e);
  std::vector<TCaptionControl*> ohjaimet;
  for (int i = 0; i < e->ComponentCount(); ++i)
    if (auto* c = dynamic_cast<TCaptionControl*>(e->Components(i)); c && c->Visible() && c->Parent())
      ohjaimet.push_back(c);
  QStringList paalle;
  for (TCaptionControl* a : ohjaimet)
    for (TCaptionControl* b : ohjaimet) {
      if (a >= b || a->Parent() != b->Parent()) continue;
      const TRect ra = a->BoundsRect(), rb = b->BoundsRect();
      if (ra.Left < rb.Right && rb.Left < ra.Right && ra.Top < rb.Bottom && rb.Top < ra.Bottom)
        paalle << QStringLiteral("%1 over %2").arg(a->Caption(), b->Caption());
    }
  EXPECT_TRUE(paalle.isEmpty()) << paalle.join(", ").toStdString();
}

// The contract's payment-plan run over several students shows where each
// recipient's name, addresses, account and bank are taken from, by the
// fields' names.
TEST_F(DemoIkkunatTest, ThePlanRunNamesTheRecipientsFieldsWhole) {
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu(FDemo.AdminUser, FDemo.AdminPassword);
  TCustomRekRuutu* w = Avaa(f, QStringLiteral("Hankintasopimukset"));
  ASSERT_TRUE(w);
  w->ValitseKortti(1);
  auto* rek = dynamic_cast<TRekRuutu*>(w->Rekisteri());
  ASSERT_TRUE(rek);
  QStringList rivit;
  script.ExpectModal(QStringLiteral("Valitse laskutyyppi"), mrCancel);
  script.ExpectModal(QStringLiteral("Laskutus"), [&](TCustomForm& Form) {
    auto* l = dynamic_cast<TCustomOpsoLaskuttaja*>(dynamic_cast<TLaskuForm&>(Form).Laskuttaja());
    if (!l) return static_cast<int>(mrCancel);
    for (TQuorAakkostusRivi* r : {l->EditSaajaHaku(), l->EditSaajaLahiHaku(), l->EditSaajaPostiHaku(),
                                  l->EditSaajaTiliHaku(), l->EditSaajaPankkiHaku()})
      rivit << (r->Visible() ? r->GetLineText(0) : QStringLiteral("(hidden)"));
    return static_cast<int>(mrCancel);
  });
  rek->HankintasopimusLaskuClick(nullptr);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(rivit, (QStringList{QStringLiteral("Nimi&Tarkenne"), QStringLiteral("Lähiosoite"),
                                QStringLiteral("Postiosoite"), QStringLiteral("Tilinumero"), QStringLiteral("Pankki")}));
}

// Kurssit: the scope summary reads as the credits' text, its hint shows
// the same above the window without a frame of its own, and a right click
// opens the field's menu with the hint gone.
TEST_F(DemoIkkunatTest, TheCoursesScopeShowsItsCreditsAndItsHintMakesWayForTheMenu) {
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu(FDemo.AdminUser, FDemo.AdminPassword);
  TCustomRekRuutu* w = Avaa(f, QStringLiteral("Kurssit"));
  ASSERT_TRUE(w);
  w->Show();
  w->ValitseKortti(3);
  Application->ProcessMessages();
  THenkEdit* e = w->HenkEdit();
  ASSERT_TRUE(e);
  TQuorSumma* laajuus = nullptr;
  for (int i = 0; i < e->ComponentCount(); ++i)
    if (auto* s = dynamic_cast<TQuorSumma*>(e->Components(i)); s && s->Kentta() == 1000002) laajuus = s;
  ASSERT_TRUE(laajuus);
  EXPECT_EQ(laajuus->Teksti(0)->Caption(), QStringLiteral("2"));
  QWidget* rivi = laajuus->Teksti(0)->Widget();
  const QPoint kohta(5, 5);
  QHelpEvent vihje(QEvent::ToolTip, kohta, rivi->mapToGlobal(kohta));
  QApplication::sendEvent(rivi, &vihje);
  const auto vihjeet = [] {
    QList<QWidget*> out;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->isVisible() && t->windowType() == Qt::ToolTip) out << t;
    return out;
  };
  EXPECT_EQ(vihjeet().size(), 1) << "the hint above the window, framed by nobody";
  QTest::mouseClick(rivi->window()->windowHandle(), Qt::RightButton, {}, rivi->mapTo(rivi->window(), kohta));
  Application->ProcessMessages();
  EXPECT_TRUE(vihjeet().isEmpty()) << "the menu opened with the hint gone";
  QWidget* valikko = QApplication::activePopupWidget();
  ASSERT_TRUE(valikko) << "the field's menu is open";
  valikko->close();
}

// Kurssit: a right click on the course card's computed fields and on its
// name opens the field's menu beside the pointer, so that a window manager
// whose focus follows the pointer leaves it open.
TEST_F(DemoIkkunatTest, TheCourseCardsFieldsOpenTheirMenuBesideThePointer) {
  TInteractionScript script;
  TIsoPaaruutu& f = Kirjaudu(FDemo.AdminUser, FDemo.AdminPassword);
  TCustomRekRuutu* w = Avaa(f, QStringLiteral("Kurssit"));
  ASSERT_TRUE(w);
  w->Show();
  w->ValitseKortti(3);
  Application->ProcessMessages();
  THenkEdit* e = w->HenkEdit();
  ASSERT_TRUE(e);
  const QPoint kursori = QCursor::pos();
  for (const int kentta : {1000001, 1000002, 2}) {
    SCOPED_TRACE(kentta);
    TCaptionControl* c = nullptr;
    for (int i = 0; i < e->ComponentCount(); ++i)
      if (auto* k = dynamic_cast<TCaptionControl*>(e->Components(i)); k && k->Kentta() == kentta) c = k;
    ASSERT_TRUE(c && c->GetControl());
    QWidget* rivi = c->GetControl()->Widget();
    const QPoint kohta(6, 6);
    QCursor::setPos(rivi->mapToGlobal(kohta));
    QTest::mouseClick(rivi->window()->windowHandle(), Qt::RightButton, {}, rivi->mapTo(rivi->window(), kohta));
    Application->ProcessMessages();
    QWidget* valikko = QApplication::activePopupWidget();
    ASSERT_TRUE(valikko) << "the field's menu is open";
    EXPECT_FALSE(valikko->geometry().contains(QCursor::pos())) << "the pointer is not under the menu";
    EXPECT_LE((valikko->geometry().topLeft() - QCursor::pos()).manhattanLength(), 2) << "the menu at the pointer";
    valikko->close();
    Application->ProcessMessages();
  }
  QCursor::setPos(kursori);
}

// Tiedonsiirrot: the copy within the register keeps the chosen student
// (it only saves first), the transfer into the registry empties the window
// first as its command says, so that what it changes is read afresh.
TEST_F(DemoIkkunatTest, TheTransfersKeepOrEmptyTheChosenCardAsTheirCommandsSay) {
  TInteractionScript script;
  TCustomRekRuutu* w = Opiskelijat(script);
  ASSERT_TRUE(w);
  auto* rek = dynamic_cast<TRekRuutu*>(w->Rekisteri());
  ASSERT_TRUE(rek && rek->FSelkarseenMenu && rek->RekisterinSisallaSiirtoMenu());
  w->ValitseKortti(3);
  ASSERT_EQ(rek->Index(), 3);
  script.ExpectModal(QString(), mrCancel);
  rek->RekisterinSisallaSiirtoMenu()->Click();
  EXPECT_EQ(rek->Index(), 3) << "the copy within the register keeps the card";
  script.ExpectModal(QString(), mrCancel);
  rek->FSelkarseenMenu->Click();
  EXPECT_EQ(rek->Index(), 0) << "the transfer in empties the window first";
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// After the transfer into the registry the window reads its rows afresh
// (the transfer may have saved any of them): each keeps its student's name.
TEST_F(DemoIkkunatTest, TheNamesListReadsTheSameAfterTheTransferIntoTheRegistry) {
  TInteractionScript script;
  TCustomRekRuutu* w = Opiskelijat(script);
  ASSERT_TRUE(w);
  auto* rek = dynamic_cast<TRekRuutu*>(w->Rekisteri());
  ASSERT_TRUE(rek && rek->FSelkarseenMenu);
  const QStringList ennen = Texts(w->NimiListaBox);
  ASSERT_GE(ennen.size(), 2);
  ASSERT_FALSE(ennen.contains(QString()));
  script.ExpectModal(QString(), mrCancel);
  rek->FSelkarseenMenu->Click();
  EXPECT_EQ(Texts(w->NimiListaBox), ennen);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

// Koulusiirrot: the schools to move a card to are listed with their
// institution types.
TEST_F(DemoIkkunatTest, TheSchoolsToMoveACardToShowTheirInstitutionTypes) {
  TInteractionScript script;
  TCustomRekRuutu* w = Opiskelijat(script);
  ASSERT_TRUE(w);
  auto* rek = dynamic_cast<TRekRuutu*>(w->Rekisteri());
  ASSERT_TRUE(rek && rek->FVaihdaKouluMenu);
  w->ValitseKortti(1);
  QStringList rivit;
  script.ExpectModal(QString(), [&](TCustomForm& F) {
    auto& p = dynamic_cast<TPickManyForm&>(F);
    for (int32_t n : p.Lista->GetNumerot())
      rivit << p.Lista->Get(n, 0).trimmed() + QLatin1Char('|') + p.Lista->Get(n, 1).trimmed();
    return static_cast<int>(mrCancel);
  });
  rek->FVaihdaKouluMenu->Click();
  EXPECT_EQ(rivit, (QStringList{QStringLiteral("Demokoulu|Lukiot"), QStringLiteral("Demolukio|Lukiot")}));
}

}  // namespace

