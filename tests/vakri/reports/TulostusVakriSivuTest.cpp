/*
 * Tests the option pages that the print dialog shows for the different report types. The fixture
 * creates a TTulostusValintaForm and takes its TTulostusVakriSivu; Kalusta then sets the report
 * type and builds the tabs and panels for it. Controls are fetched by name, and a panel can come
 * into being at that moment, so much of the testing is about values, texts and visibility
 * surviving late creation and rebuilding. Handlers are often called directly after a value is set
 * from code. The last tests show the dialog and check positions, or paint it and look at pixels.
 */
#include "vakri/reports/TulostusVakriSivu.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <algorithm>
#include <functional>

#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusForm.h"
#include "support/GlobalPrinterScope.h"

namespace {

struct TulostusVakriSivuTest : ::testing::Test {
  // Declared before F, so it is destroyed after it: the dialog does not outlive the printer scope
  // it was made under.
  testsupport::TGlobalPrinterScope FTulostin;
  void SetUp() override {
    F = std::make_unique<TTulostusValintaForm>();
    // S is taken from F and lives with it. Whoever replaces F must fetch S again.
    S = VakriTulostusSivu(F.get());
  }
  // The report type has to be set before the build, which reads it. Buffer carries the raw numbers
  // of objects to check beforehand, and an empty one means none; NaytettavaTyyppi names the kind
  // of object the dialog opens on.
  void Kalusta(TVakriTulosteTyyppi Tyyppi, const QByteArray& Buffer = QByteArray(), int NaytettavaTyyppi = 0) {
    F->SetVakriTulosteTyyppi(Tyyppi);
    F->KalustaVakri(Buffer, NaytettavaTyyppi);
  }
  // The visible panels of a sheet from top to bottom, by name.
  QStringList Sivu(TTabSheet* Sheet) const {
    std::vector<TControl*> c;
    for (int i = 0; i < Sheet->ControlCount(); ++i)
      if (Sheet->Controls(i)->Visible()) c.push_back(Sheet->Controls(i));
    // Controls come in the order they were added, not the order seen, so they are sorted by Top.
    // Two at the same height could come out in either order.
    std::sort(c.begin(), c.end(), [](TControl* a, TControl* b) { return a->Top() < b->Top(); });
    QStringList n;
    for (TControl* x : c) n << x->Name();
    return n;
  }
  QStringList Tabit() const {
    QStringList t;
    for (int i = 0; i < F->TulostettavatTab->Tabs()->Count(); ++i) t << F->TulostettavatTab->Tabs()->Strings(i);
    return t;
  }
  // Imitates the user leaving a field: the text is set and OnExit is called by hand, so the dialog
  // need not be shown or have focus. An unknown name fails here, but the ASSERT ends only this
  // helper and not the test that called it.
  void Poistu(const char* Nimi, const QString& Teksti) {
    TEdit* e = S->Edit(QString::fromLatin1(Nimi));
    ASSERT_NE(e, nullptr) << Nimi;
    e->SetText(Teksti);
    e->OnExit(e);
  }
  std::unique_ptr<TTulostusValintaForm> F;
  TTulostusVakriSivu* S = nullptr;
};

TEST_F(TulostusVakriSivuTest, NumberEditsFallBackToTheirDefaultsWhenLeft) {
  // Syote is what the field holds when it is left, and Tulos what it must hold afterwards. Fields
  // differ in their fallback: an unusable text gives "2", "3" or "4" in the wall chart fields but
  // an empty field for the capacity limit. The minimum count also treats 0 as empty, while "6" and
  // "12" pass unchanged.
  struct Tapaus {
    const char* Nimi;
    const char* Syote;
    const char* Tulos;
  } tapaukset[] = {
      {"VakriSeinataulu_Vierekkain", "abc", "2"},  // pasted letters
      {"VakriSeinataulu_Alekkain", "", "3"},
      {"VakriSeinataulu_Paivassa", "x", "4"},
      {"VakriSeinataulu_Paivassa", "6", "6"},
      {"VakriTarjotin_MinLkm", "0", ""},
      {"VakriOppKapasiteetti_Max", "3.0", ""},  // no whole number
      {"VakriJaksotusKooste_KestoYli", "12", "12"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(t.Nimi) + " <- " + t.Syote);
    Poistu(t.Nimi, QString::fromUtf8(t.Syote));
    EXPECT_EQ(S->Edit(QString::fromLatin1(t.Nimi))->Text(), QString::fromUtf8(t.Tulos));
  }

  // The decimal separator is a global setting; the guard puts it back when the test ends.
  TFormatSettingsGuard g;
  FormatSettings().DecimalSeparator = QLatin1Char(',');
  // A dot is accepted as input though the separator is a comma, and the text is rewritten with the
  // separator in force: 7.5 becomes 7,5. Text that is no number falls back to 8.
  Poistu("VakriJaksotus_TuntejaPaivassa", QStringLiteral("7.5"));
  EXPECT_EQ(S->Edit(QStringLiteral("VakriJaksotus_TuntejaPaivassa"))->Text(), QStringLiteral("7,5"));
  Poistu("VakriJaksotus_TuntejaPaivassa", QStringLiteral("kahdeksan"));
  EXPECT_EQ(S->Edit(QStringLiteral("VakriJaksotus_TuntejaPaivassa"))->Text(), QStringLiteral("8"));

  // The key filters: digits only, and the decimal edit a comma or dot too.
  TEdit* kokonais = S->Edit(QStringLiteral("VakriSeinataulu_Vierekkain"));
  TEdit* desim = S->Edit(QStringLiteral("VakriJaksotus_TuntejaPaivassa"));
  // Character 8 is Backspace, which must get through both filters or the user could not correct a
  // number.
  for (QChar k : {QChar('a'), QChar('.'), QChar(','), QChar('5'), QChar(8)}) {
    QChar a = k, b = k;
    // The handler gets the key by reference and swallows it by setting it to 0, so each edit needs
    // its own copy of the key.
    kokonais->OnKeyPress(kokonais, a);
    desim->OnKeyPress(desim, b);
    EXPECT_EQ(a, k.isDigit() || k == QChar(8) ? k : QChar(0)) << int(k.unicode());
    EXPECT_EQ(b, k == QChar('a') ? QChar(0) : k) << int(k.unicode());
  }
}

// Reports read and write settings on panels of other report types: such a
// panel stays without widgets (the dialog's costliest part), and a sheet
// that later shows it shows what was set.
TEST_F(TulostusVakriSivuTest, PanelsNoSheetShowsStayWithoutWidgets) {
  Kalusta(ttVakriTyojarjestys);
  // Both controls belong to panels of other reports. Fetching them and setting their values must
  // work without creating a widget.
  TEdit* minLkm = S->Edit(QStringLiteral("VakriTarjotin_MinLkm"));
  TCheckBox* kooste = S->Chk(QStringLiteral("VakriHenkMaara_Kooste"));
  minLkm->SetText(QStringLiteral("5"));
  kooste->SetChecked(true);
  // The sheets' controls get their widgets when the dialog shows.
  F->Show();
  S->AsetaTekstit();
  for (const char* n : {"VakriTarjotinAsetukset3", "VakriTarjotin_MinLkm", "VakriHenkMaaraAsetukset1",
                        "VakriHenkMaara_Kooste"})
    EXPECT_FALSE(S->Kontrolli(QString::fromLatin1(n))->HandleAllocated()) << n;
  // The counterpart to the loop above: without it, the test would also pass if no control at all
  // had received a widget.
  EXPECT_TRUE(S->Kontrolli(QStringLiteral("VakriLukkari_Opettajat"))->HandleAllocated()) << "on a sheet";
  EXPECT_EQ(minLkm->Text(), QStringLiteral("5"));
  EXPECT_TRUE(kooste->Checked());

  Kalusta(ttVakriHenkMaarat);
  // The new build puts this panel on a sheet while the dialog is showing, so the widget is made
  // now and has to take over the state and caption held until then by the control.
  ASSERT_TRUE(kooste->HandleAllocated());
  auto* b = qobject_cast<QCheckBox*>(kooste->Widget());
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->isChecked());
  EXPECT_EQ(b->text(), QStringLiteral("Koontituloste"));
  EXPECT_EQ(Sivu(S->VakriSivu1), QStringList({"VakriHenkMaaraAsetukset1"}));
  // A panel's own widgets, made when a report asks, keep the value too.
  auto* e = qobject_cast<QLineEdit*>(minLkm->Widget());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->text(), QStringLiteral("5"));
  EXPECT_EQ(minLkm->Text(), QStringLiteral("5"));
  F->Hide();
}

TEST_F(TulostusVakriSivuTest, EnablingHandlersKeepRelatedControlsConsistent) {
  TCheckBox* koonti = S->Chk(QStringLiteral("VakriSeinataulu_Koonti"));
  // Setting the box from code is enough to run its handler, which turns off both the edit and its
  // label.
  koonti->SetChecked(true);
  EXPECT_FALSE(S->Edit(QStringLiteral("VakriSeinataulu_Paivassa"))->Enabled());
  EXPECT_FALSE(S->Lbl(QStringLiteral("VakriSeinataulu_PaivassaLbl"))->Enabled());
  // The other boxes on the same handler re-apply the rule.
  for (const char* n : {"VakriHenkMaara_Kooste", "VakriHenkMaara_Erittely", "VakriHenkMaara_VainOpetus",
                        "VakriOppKapasiteetti_VainOpetus", "VakriLukkari_HuomioiRuokavuorot"}) {
    SCOPED_TRACE(n);
    TCheckBox* b = S->Chk(QString::fromLatin1(n));
    // Whichever box raised the event, the rule has to be worked out from the collective box. A
    // handler that used its sender's state would enable the edit here for some of them.
    b->SetChecked(!b->Checked());
    EXPECT_FALSE(S->Edit(QStringLiteral("VakriSeinataulu_Paivassa"))->Enabled());
  }
  koonti->SetChecked(false);
  EXPECT_TRUE(S->Edit(QStringLiteral("VakriSeinataulu_Paivassa"))->Enabled());

  TComboBox* ryhmittele = S->Combo(QStringLiteral("VakriTarjotinRyhmat_Ryhmittele"));
  TCheckBox* tuplat = S->Chk(QStringLiteral("VakriTarjotinRyhmat_Tuplat"));
  // Entries 4 and 5 allow the duplicates box and 2 and 0 do not. The order goes off, on, on, off,
  // so the handler is seen switching in both directions.
  for (auto [i, kaytossa] : {std::pair{2, false}, {4, true}, {5, true}, {0, false}}) {
    ryhmittele->SetItemIndex(i);
    ryhmittele->OnChange(ryhmittele);
    EXPECT_EQ(tuplat->Enabled(), kaytossa) << i;
  }
  // The grouping still stands at entry 0, which has just turned the box off. That the box becomes
  // free again is therefore due to the disabled combo alone.
  ryhmittele->SetEnabled(false);
  ryhmittele->OnChange(ryhmittele);
  EXPECT_TRUE(tuplat->Enabled()) << "a disabled grouping leaves the box free";

  TCheckBox* opettajat = S->Chk(QStringLiteral("VakriLukkari_Opettajat"));
  opettajat->SetChecked(false);
  EXPECT_FALSE(S->Chk(QStringLiteral("VakriLukkari_OpeNimet"))->Enabled());
  opettajat->SetChecked(true);
  EXPECT_TRUE(S->Chk(QStringLiteral("VakriLukkari_OpeNimet"))->Enabled());

  TCheckBox* vainValitut = S->Chk(QStringLiteral("VakriOpetusRyhmat_VainValitut"));
  vainValitut->SetChecked(true);
  // This option reaches beyond its own page: it turns off the dialog's check list, and the dialog
  // reports through RastitusEiKaytossa that the checks do not count.
  EXPECT_FALSE(F->Lista->Enabled());
  EXPECT_TRUE(F->RastitusEiKaytossa());
  vainValitut->SetChecked(false);
  EXPECT_TRUE(F->Lista->Enabled());
  EXPECT_FALSE(F->RastitusEiKaytossa());
}

TEST_F(TulostusVakriSivuTest, ShowingSetsTextsAndFirstEntriesAndKeepsColourNumbers) {
  TNumComboBox* vari = S->NumCombo(QStringLiteral("VakriVapaat_Vari"));
  ASSERT_EQ(vari->Items()->Count(), 7);
  std::vector<int> numerot;
  for (int i = 0; i < 7; ++i) numerot.push_back(vari->GetNum(i));
  // The numbers do not follow the order of the entries, so code that stores or compares a colour
  // source must use the number and not the index.
  EXPECT_EQ(numerot, std::vector<int>({0, 1, 4, 6, 5, 2, 3}));
  // Entry 3 carries number 6. AsetaTekstit fills in the entry texts again, and AbsIndex() must
  // still give 6 afterwards.
  vari->SetItemIndex(3);
  TComboBox* lista = S->Combo(QStringLiteral("VakriTuntiLista_Ryhmittele"));
  EXPECT_EQ(lista->ItemIndex(), -1) << "no entry at design time";
  S->AsetaTekstit();
  EXPECT_EQ(lista->ItemIndex(), 0);
  EXPECT_EQ(lista->Text(), QStringLiteral("Viikonpäivittäin"));
  EXPECT_EQ(vari->AbsIndex(), 6) << "the chosen colour source survives the showing";
  EXPECT_EQ(vari->Items()->Strings(3), QStringLiteral("Henkilökunta"));
  EXPECT_EQ(S->Chk(QStringLiteral("VakriSeinataulu_Koonti"))->Caption(),
            QStringLiteral("Älä tulosta luokittaisia sarakkeita  (lukiot)"));
  EXPECT_EQ(S->Combo(QStringLiteral("VakriLukkari_Tulostustapa"))->Items()->Strings(0), QString());
  EXPECT_TRUE(S->Chk(QStringLiteral("VakriYleiset_Pe"))->Checked());
  EXPECT_FALSE(S->Pvm(QStringLiteral("VakriYleiset_VoimassaoloPvm"))->Enabled());
}

TEST_F(TulostusVakriSivuTest, EachReportTypeGetsItsTabsPanelsAndSize) {
  // One expected layout per report type. Sivu1 and Sivu2 list the visible panels from top to
  // bottom, and an empty list means a sheet without panels. Jaksot tells whether the period sheet
  // shows; VainValittu and Aikavali are compared only when it does. Leveys and Korkeus are sizes
  // before scaling by the screen's dpi.
  struct Tapaus {
    TVakriTulosteTyyppi Tyyppi;
    int NaytettavaTyyppi;
    int Tabeja;
    QString EkaTab;
    QStringList Sivu1, Sivu2;
    bool Jaksot, VainValittu, Aikavali;
    int Leveys, Korkeus;
  } tapaukset[] = {
      {ttVakriTilasto, 0, 1, "Tilasto", {}, {}, false, false, false, 492, 322},
      {ttVakriTarjotin, 0, 1, "Kurssitarjottimet", {"VakriTarjotinAsetukset1"}, {"VakriTarjotinAsetukset3"},
       false, false, false, 600, 610},
      {ttVakriJaksotus, 0, 12, "Luokat",
       {"VakriTALajiAsetukset", "VakriJaksotusAsetukset1", "VakriYhteenvetoAsetukset"},
       {"VakriTyomaaraAsetukset", "VakriJaksotusAsetukset2", "VakriTulostettavatTunnitAsetukset",
        "VakriTulostaKestoAsetukset"},
       true, true, true, 600, 700},
      {ttVakriOpeJaksoTyomaarat, 2, 1, "Opettajat",
       {"VakriTALajiAsetukset", "VakriTuntimaaratAsetukset1", "VakriTuntimaaratAsetukset6",
        "VakriTuntimaaratAsetukset4", "VakriYhteenvetoAsetukset"},
       {"VakriTuntimaaratAsetukset2", "VakriTyomaaraAsetukset3", "VakriTyomaaraAsetukset",
        "VakriVoimassaoloAsetukset", "VakriTuntimaaratAsetukset3", "VakriTyomaaraAsetukset2"},
       true, true, false, 600, 680},
      {ttVakriKapasiteetit, 0, 1, "Luokat", {"VakriKapasiteettiAsetukset1"}, {}, true, false, true, 600, 610},
      {ttVakriTyojarjestys, 2, 12, "Luokat",
       {"VakriTyojarjestysAsetukset1", "VakriLukkariAsetukset1", "VakriTulostettavat"},
       {"VakriTyojarjestysAsetukset2", "VakriLukkariAsetukset2", "VakriTulostettavatTunnitAsetukset",
        "VakriTulMode"},
       true, true, true, 600, 610},
      {ttVakriOppTuntimaarat, 0, 1, "Opiskelijat",
       {"VakriTuntimaaratAsetukset1", "VakriTuntimaaratAsetukset5", "VakriYhteenvetoAsetukset"},
       {"VakriTuntimaaratAsetukset2", "VakriTuntimaaratAsetukset7"}, true, true, true, 600, 610},
      {ttVakriTiliRaportti, 0, 6, "KP", {}, {"VakriTiliraporttiAsetukset2"}, true, true, false, 600, 610},
  };
  // The same dialog is rebuilt for one type after another, so panels, tabs or a size left over
  // from the type before would show up as a failure.
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(static_cast<int>(t.Tyyppi));
    Kalusta(t.Tyyppi, QByteArray(), t.NaytettavaTyyppi);
    EXPECT_EQ(Tabit().size(), t.Tabeja);
    EXPECT_EQ(Tabit().value(0), t.EkaTab);
    // With no panel on either sheet, as for the statistics, the whole option page is hidden.
    EXPECT_EQ(F->VakriPage->Visible(), !t.Sivu1.isEmpty() || !t.Sivu2.isEmpty());
    if (F->VakriPage->Visible()) {
      EXPECT_EQ(Sivu(S->VakriSivu1), t.Sivu1);
      EXPECT_EQ(Sivu(S->VakriSivu2), t.Sivu2);
      EXPECT_EQ(S->VakriSivu1->TabVisible(), !t.Sivu1.isEmpty());
      EXPECT_EQ(S->VakriSivu3->TabVisible(), t.Jaksot);
      if (t.Jaksot) {
        EXPECT_TRUE(S->VakriTulJakso->Visible());
        EXPECT_EQ(S->VakriYleiset_VainValittuJJarj->Visible(), t.VainValittu);
        EXPECT_EQ(S->VakriYleiset_AikavaliTab->TabVisible(), t.Aikavali);
      }
    }
    // The type's size; where this platform's fonts need more for the
    // options, the window grows exactly so far that the fullest sheet fits.
    EXPECT_GE(F->ClientWidth(), ScaleByDpi(t.Leveys));
    EXPECT_GE(F->ClientHeight(), ScaleByDpi(t.Korkeus));
    if (F->VakriPage->Visible()) {
      // ylitys is the largest excess of panel height over sheet height, negative while there is
      // room. It starts far below real values so that the first visible sheet replaces it. Panels
      // of 300 + 250 on a sheet of 560 give -10.
      int ylitys = -1000000;
      for (TTabSheet* sivu : {S->VakriSivu1, S->VakriSivu2, S->VakriSivu3, S->VakriSivu4}) {
        if (!sivu->TabVisible()) continue;
        S->VakriPage->SetActivePage(sivu);
        int korkeus = 0;
        // A control aligned alClient takes whatever height is left over, so counting it would make
        // any sheet look full.
        for (int i = 0; i < sivu->ControlCount(); ++i)
          if (TControl* c = sivu->Controls(i); c->Visible() && c->Align() != alClient) korkeus += c->Height();
        ylitys = std::max(ylitys, korkeus - sivu->ClientHeight());
      }
      // A window taller than its type's size must have grown for the fullest sheet, whose excess
      // is then exactly 0: less would mean it grew too far, more that something is cut.
      if (F->ClientHeight() > ScaleByDpi(t.Korkeus))
        EXPECT_EQ(ylitys, 0) << "grown to fit the fullest sheet";
      else
        EXPECT_LE(ylitys, 0) << "every sheet fits";
    } else {
      // Without option sheets there is nothing to grow for, so the size must match exactly.
      EXPECT_EQ(F->ClientWidth(), ScaleByDpi(t.Leveys));
      EXPECT_EQ(F->ClientHeight(), ScaleByDpi(t.Korkeus));
    }
    EXPECT_FALSE(F->HTMLTyojarj());
  }
  // Bit set 49 of the period distribution: all but the category targets.
  Kalusta(ttVakriJaksotus);
  for (auto [n, nakyy] : {std::pair{"VakriYhteenveto_Tunnisteet", true}, {"VakriYhteenveto_KTyypit", true},
                          {"VakriYhteenveto_STyypit", true}, {"VakriYhteenveto_Talajit", true},
                          {"VakriYhteenveto_Tuntimaarat", true}, {"VakriYhteenveto_TALaji_Prosentit", false}})
    EXPECT_EQ(S->Chk(QString::fromLatin1(n))->Visible(), nakyy) << n;
  // The teachers' view chooses the teachers tab of the general branch.
  Kalusta(ttVakriTyojarjestys, QByteArray(), 2);
  // The 2 names a kind of object and is no tab index. The tabs begin with the classes at index 0,
  // and the teachers come at index 1.
  EXPECT_EQ(F->TulostettavatTab->TabIndex(), 1);
  EXPECT_TRUE(F->Tiedostomuoto->Enabled());
}

TEST_F(TulostusVakriSivuTest, AnEmptyTimetableRequestBecomesTheHtmlExport) {
  // Neither a checked object nor a kind to show is given, and that combination is what turns the
  // timetable into the export.
  Kalusta(ttVakriTyojarjestys);
  EXPECT_EQ(Tabit(), QStringList({"Tulostettavat tiedot"}));
  EXPECT_TRUE(F->HTMLTyojarj());
  EXPECT_EQ(F->TulostusTapaTab->TabIndex(), 1);
  EXPECT_EQ(F->Tiedostomuoto->ItemIndex(), 2);
  EXPECT_FALSE(F->Tiedostomuoto->Enabled());
  // Starts as true, so a false afterwards shows that the handler itself refused the change of tab.
  bool sallittu = true;
  F->TulostusTapaTabChanging(F->TulostusTapaTab, sallittu);
  EXPECT_FALSE(sallittu) << "the file tab is locked";
  F->KirjoittimelleClick(F->Kirjoittimelle);
  // The target stays the HTML folder even after the button that would otherwise choose the printer
  // has been clicked.
  EXPECT_EQ(F->TulostusKohde(), HtmlKansio);

  // A pre-checked object is an ordinary timetable printout again.
  Kalusta(ttVakriTyojarjestys, IntToRaw(5), 2);
  // The rebuild happens on the same dialog, so the export mode of the build before has to be
  // undone.
  EXPECT_FALSE(F->HTMLTyojarj());
  EXPECT_EQ(Tabit().size(), 12);
}

TEST_F(TulostusVakriSivuTest, PeriodChoiceDefaultAndMenu) {
  // No range until the report gives one (none stored: the school's year).
  EXPECT_EQ(S->VakriYleiset_AikavaliAlk->DateTime(), 0.0);
  EXPECT_EQ(S->VakriYleiset_AikavaliLop->DateTime(), 0.0);
  Kalusta(ttVakriJaksotus);
  // The second argument is the period system's own number. "Syksy" stands at index 1 with number
  // 3, and the dialog must report the 3.
  S->VakriTulJJarj->AddItem(QStringLiteral("Lukuvuosi"), 7);
  S->VakriTulJJarj->AddItem(QStringLiteral("Syksy"), 3);
  S->VakriTulJJarj->SetItemIndex(1);
  EXPECT_EQ(F->CurrentJJarjIdx(), 0u) << "the default box unchecked";
  S->VakriYleiset_OletusJJarj->SetChecked(true);
  // Checking the box from code is not taken as the user's choice; the mouse handler is what
  // records the selected system as the default.
  S->VakriYleiset_OletusJJarjMouseUp(S->VakriYleiset_OletusJJarj);
  EXPECT_EQ(F->DefaultJJarjIdx(), 3u);

  for (int i = 1; i <= 4; ++i) S->VakriTulJakso->AddItem(QStringLiteral("Jakso %1^1.8.-1.9.").arg(i), i);
  S->VakriTulJakso->SetSelected(0, true);
  S->VakriTulJakso->SetSelected(2, true);
  int klikit = 0;
  // The list's handler is replaced by a counter to show that inverting the selection raises one
  // click for the whole change and not one per row.
  S->VakriTulJakso->OnClick = [&](TObject*) { ++klikit; };
  S->TulJaksoPopUpMenuPopup(nullptr);
  EXPECT_TRUE(S->VakriValitseKaant->Enabled());
  S->VakriValitseKaant->Click();
  std::vector<bool> valitut;
  for (int i = 0; i < 4; ++i) valitut.push_back(S->VakriTulJakso->Selected(i));
  // Rows 0 and 2 were selected, so the inverted selection is rows 1 and 3.
  EXPECT_EQ(valitut, std::vector<bool>({false, true, false, true}));
  EXPECT_EQ(klikit, 1);
  S->VakriValitseKaikki->Click();
  // The popup handler decides which commands are enabled, so it runs again after the selection has
  // changed. With the whole list selected, selecting all and inverting are both off and clearing
  // remains.
  S->TulJaksoPopUpMenuPopup(nullptr);
  EXPECT_FALSE(S->VakriValitseKaikki->Enabled());
  EXPECT_FALSE(S->VakriValitseKaant->Enabled());
  EXPECT_TRUE(S->VakriPoistaValinnat->Enabled());

  QString vasen, oikea;
  // An item's text holds two parts joined by "^": the name for the left side and the dates for the
  // right. The caller gets them through the last two arguments.
  TTulostusVakriSivu::JaksoTekstinOsat(QStringLiteral("Syksy^1.8.-31.12."), vasen, oikea);
  EXPECT_EQ(vasen, QStringLiteral("Syksy"));
  EXPECT_EQ(oikea, QStringLiteral("1.8.-31.12."));
}

TEST_F(TulostusVakriSivuTest, DurationChoiceShowsItsExtraPanels) {
  Kalusta(ttVakriJaksotus);
  TComboBox* kesto = S->Combo(QStringLiteral("VakriYleiset_TulostaKesto"));
  // Entry 3 needs the presentation panel, 4 adds the validity panel, and 5 needs just the
  // hours-a-day panel. Entry 0 comes last to show that a panel opened by an earlier choice
  // disappears again.
  for (auto [i, esitys, voimassa, paivassa] :
       {std::tuple{3, true, false, false}, {4, true, true, false}, {5, false, false, true}, {0, false, false, false}}) {
    SCOPED_TRACE(i);
    kesto->SetItemIndex(i);
    S->VakriKestoClick(kesto);
    EXPECT_EQ(S->Paneeli(QStringLiteral("VakriTuntimaaraEsitystapaAsetukset"))->Visible(), esitys);
    EXPECT_EQ(S->Paneeli(QStringLiteral("VakriVoimassaoloAsetukset"))->Visible(), voimassa);
    EXPECT_EQ(S->Paneeli(QStringLiteral("VakriTuntejaPaivassaAsetukset"))->Visible(), paivassa);
    if (paivassa) {
      // A panel that appears because of the choice must join the sheet below the others and not
      // land between or on top of them.
      EXPECT_EQ(Sivu(S->VakriSivu2).last(), QStringLiteral("VakriTuntejaPaivassaAsetukset"));
    }
  }
}

// Panels are made as they are needed; one made late must look as if it had
// been there all along: its texts once the dialog has shown, the summary
// boxes as the last build left them.
TEST_F(TulostusVakriSivuTest, PanelsMadeLateMatchTheirNeighbours) {
  // Asked for before any build, so nothing has decided yet about the summary boxes and the
  // designed state holds.
  EXPECT_TRUE(S->Chk(QStringLiteral("VakriYhteenveto_KTyypit"))->Visible()) << "as designed before any build";
  Kalusta(ttVakriJaksotus);
  F->Show();
  F->FormShow();
  // Shown in this build: the duration panel; the hours-a-day panel follows
  // the duration choice and is made only now.
  TComboBox* kesto = S->Combo(QStringLiteral("VakriYleiset_TulostaKesto"));
  EXPECT_EQ(kesto->Text(), QStringLiteral("Viikkotunnit"));
  kesto->SetItemIndex(5);
  // The choice makes the hours-a-day panel after the texts have been set, so the panel has to
  // fetch its own caption and size its label by it.
  S->VakriKestoClick(kesto);
  TLabel* tunteja = S->Lbl(QStringLiteral("VakriJaksotus_TuntejaPaivassaLbl"));
  ASSERT_TRUE(tunteja->Visible());
  EXPECT_EQ(tunteja->Caption(), QStringLiteral("Tunteja päivässä"));
  EXPECT_GT(tunteja->Width(), 20) << "sized to its text";
  EXPECT_EQ(S->Edit(QStringLiteral("VakriJaksotus_TuntejaPaivassa"))->Text(), QStringLiteral("7"));
  // A check box of a panel no build placed, asked for by name.
  EXPECT_EQ(S->Chk(QStringLiteral("VakriTunnit_OpeNimet"))->Caption(),
            QStringLiteral("Tulosta opettajan nimi lyhenteen sijaan"));
  F->Hide();

  // A build that shows no summaries hides the boxes of a summary panel made
  // afterwards too.
  TTulostusValintaForm toinen;
  toinen.SetVakriTulosteTyyppi(ttVakriTyojarjestys);
  // The build runs with a timetable and a checked object. The summary panel does not exist yet
  // when it hides the summary boxes, so the decision must be remembered until Chk below creates
  // the panel.
  VakriTulostusSivu(&toinen)->KalustaVakri(IntToRaw(1), 2);
  EXPECT_FALSE(VakriTulostusSivu(&toinen)->Chk(QStringLiteral("VakriYhteenveto_KTyypit"))->Visible());
  EXPECT_FALSE(VakriTulostusSivu(&toinen)->Paneeli(QStringLiteral("VakriYhteenvetoAsetukset"))->Visible());
  // The whole catalogue on request, every panel in its place.
  const std::vector<TPanel*>& kaikki = VakriTulostusSivu(&toinen)->Paneelit();
  // Paneelit() makes the panels that are still missing, so the list has no null entries, and its
  // order is the catalogue's and not the order in which they were made.
  EXPECT_GT(kaikki.size(), 40u);
  EXPECT_TRUE(std::none_of(kaikki.begin(), kaikki.end(), [](TPanel* p) { return p == nullptr; }));
  EXPECT_EQ(kaikki.back(), VakriTulostusSivu(&toinen)->VakriJJarjAsetukset);
}

// The page as the user sees it, at 96 dpi, checked at chosen points.
TEST_F(TulostusVakriSivuTest, TimetablingPageRendersItsSheets) {
  Kalusta(ttVakriTyojarjestys, IntToRaw(1), 2);
  F->Show();
  F->FormShow();
  S->VakriPage->SetActivePage(S->VakriSivu1);
  TBitmap bmp;
  // The bitmap takes the outer size of the window, frame and title included, because PaintTo draws
  // those too. Client positions must be shifted to match.
  bmp.SetWidth(F->Width());
  bmp.SetHeight(F->Height());
  F->PaintTo(bmp);
  const QImage img = bmp.ToImage();
  // SELKAR_RENDER_DIR keeps the picture for a look by eye.
  if (qEnvironmentVariableIsSet("SELKAR_RENDER_DIR"))
    img.save(QDir(qEnvironmentVariable("SELKAR_RENDER_DIR")).filePath(QStringLiteral("vakrisivu.png")));
  ASSERT_FALSE(img.isNull());
  // The page sits right of the check list, above the output tabs.
  EXPECT_GT(S->VakriPage->Left(), F->TulostettavatTab->Left() + F->TulostettavatTab->Width() - 1);
  // The added 1 lets the page end exactly where the output tabs begin; an overlap of one pixel
  // fails.
  EXPECT_LT(S->VakriPage->Top() + S->VakriPage->Height(), F->TulostusTapaTab->Top() + 1);
  // The first check box of the first panel draws its box at its place.
  TCheckBox* eka = S->Chk(QStringLiteral("VakriTyojarjestys_Lisatiedot"));
  ASSERT_TRUE(eka->Visible());
  EXPECT_EQ(eka->Caption(), QStringLiteral("Tulosta sijoitusten lisätiedot"));
  const TPoint p = eka->ClientToScreen(TPoint{0, 0});
  const TPoint f0 = F->ClientToScreen(TPoint{0, 0});
  // Turns the box's place in the client area into a place in the picture. Half of the extra width
  // is the side frame; above, it is the whole extra height less the bottom frame, taken to be as
  // thick as a side. With 8 extra across and 34 down, the shift is 4 and 30.
  const int x = p.X - f0.X + (F->Width() - F->ClientWidth()) / 2;
  const int y = p.Y - f0.Y + (F->Height() - F->ClientHeight()) - (F->Width() - F->ClientWidth()) / 2;
  // Pixels are read around this point, so a wrong conversion stops the test here with a clear
  // cause instead of as missing ink.
  ASSERT_TRUE(img.rect().contains(x + 2, y + eka->Height() / 2));
  // Somewhere along the box's row there is dark ink (the box or its caption).
  int tumma = 0;
  // The bounds on the picture keep the reading inside it when the box reaches past its edge.
  for (int dx = 0; dx < eka->Width() && x + dx < img.width(); ++dx)
    for (int dy = 0; dy < eka->Height() && y + dy < img.height(); ++dy)
      if (qGray(img.pixel(x + dx, y + dy)) < 100) ++tumma;
  EXPECT_GT(tumma, 20);
  F->Hide();
}

// The period list and its chooser stay inside the tab they stand on, so the
// dates at the right end of a row show whole (the iCalendar export too).
TEST_F(TulostusVakriSivuTest, ThePeriodListFitsItsTab) {
  for (const TVakriTulosteTyyppi tyyppi : {ttVakriTyojarjestys, ttICalendar}) {
    SCOPED_TRACE(static_cast<int>(tyyppi));
    Kalusta(tyyppi, IntToRaw(1), 2);
    F->Show();
    F->FormShow();
    S->VakriPage->SetActivePage(S->VakriSivu3);
    ASSERT_TRUE(S->VakriTulJakso->Visible());
    // The controls have different parents, so their right ends are compared with the page's in
    // screen coordinates.
    const int oikea = S->VakriPage->ClientToScreen(TPoint{S->VakriPage->Width(), 0}).X;
    for (TControl* c : std::initializer_list<TControl*>{S->VakriTulJakso, S->VakriTulJJarj, S->VakriYleiset_OletusJJarj}) {
      SCOPED_TRACE(c->Name().toStdString());
      EXPECT_LE(c->ClientToScreen(TPoint{c->Width(), 0}).X, oikea - ScaleByDpi(4));
      EXPECT_LE(c->Left() + c->Width(), c->Parent()->ClientWidth());
      // A lower limit on the width, since a control shrunk to almost nothing would also fit its
      // tab.
      EXPECT_GE(c->Width(), ScaleByDpi(200));
    }
    F->Hide();
  }
}

// Every option box of every sheet of the timetable print dialogs shows
// whole at the dialog's own size: inside its sheet, and as wide as its text.
TEST_F(TulostusVakriSivuTest, EveryOptionShowsWholeAtTheDialogsOwnSize) {
  for (const TVakriTulosteTyyppi tyyppi :
       {ttVakriTyojarjestys, ttVakriSeinataulu, ttVakriTuntiTaulukko, ttVakriTuntiLista, ttVakriJaksotus}) {
    SCOPED_TRACE(static_cast<int>(tyyppi));
    // A new dialog for each type, so that a window grown for the type before does not give this
    // one extra room. S pointed into the old dialog and is fetched again at once.
    F = std::make_unique<TTulostusValintaForm>();
    S = VakriTulostusSivu(F.get());
    Kalusta(tyyppi, IntToRaw(1), 2);
    F->Show();
    F->FormShow();
    // Nothing is drawn on this bitmap; its canvas serves to measure texts in the font of the
    // control at hand.
    TBitmap mitta;
    int boksit = 0;
    for (TTabSheet* sivu : {S->VakriSivu1, S->VakriSivu2, S->VakriSivu3, S->VakriSivu4}) {
      if (!sivu->TabVisible()) continue;
      S->VakriPage->SetActivePage(sivu);
      Application->ProcessMessages();
      const TPoint alku = sivu->ClientToScreen(TPoint{0, 0});
      // The walk calls itself for nested panels, which a lambda held in auto could not do by name,
      // hence std::function. It captures the sheet and its origin by reference and must not
      // outlive this round of the loop.
      std::function<void(TWinControl*)> kay = [&](TWinControl* w) {
        for (int i = 0; i < w->ControlCount(); ++i) {
          TControl* c = w->Controls(i);
          // A hidden control is skipped together with what stands on it, so panels the report does
          // not use are not measured.
          if (!c->Visible()) continue;
          if (dynamic_cast<TCustomCheckBox*>(c) || dynamic_cast<TRadioButton*>(c)) {
            SCOPED_TRACE(c->Name().toStdString());
            ++boksit;
            const TPoint p = c->ClientToScreen(TPoint{0, 0});
            // Places are taken relative to the sheet's origin, because a box may stand several
            // panels deep and its own Top counts from its parent.
            EXPECT_LE(p.Y - alku.Y + c->Height(), sivu->ClientHeight()) << "below the sheet";
            EXPECT_LE(p.X - alku.X + c->Width(), sivu->ClientWidth()) << "past the sheet's right edge";
            EXPECT_LE(c->Left() + c->Width(), w->ClientWidth()) << "past its panel";
            mitta.Canvas()->Font()->Assign(*c->Font());
            // The hotkey mark is removed because it takes no room on screen. Besides its text, the
            // control must have 18 scaled pixels for the box: at 96 dpi, a text of 120 needs a
            // width of 138.
            EXPECT_GE(c->Width(), mitta.Canvas()->TextWidth(StripHotkey(c->Caption())) + ScaleByDpi(18)) << "the text is cut";
          } else if (auto* x = dynamic_cast<TWinControl*>(c)) {
            kay(x);
          }
        }
      };
      kay(sivu);
      // SELKAR_RENDER_DIR keeps each sheet's picture for a look by eye.
      if (qEnvironmentVariableIsSet("SELKAR_RENDER_DIR")) {
        TBitmap bmp;
        bmp.SetWidth(F->Width());
        bmp.SetHeight(F->Height());
        F->PaintTo(bmp);
        bmp.ToImage().save(QDir(qEnvironmentVariable("SELKAR_RENDER_DIR"))
                               .filePath(QStringLiteral("vakrisivu-%1-%2.png").arg(static_cast<int>(tyyppi)).arg(sivu->Name())));
      }
    }
    // Guards against an empty walk: with no boxes found, none of the checks above would have run
    // and the test would pass without testing anything.
    EXPECT_GT(boksit, 5);
    F->Hide();
  }
}

}  // namespace
