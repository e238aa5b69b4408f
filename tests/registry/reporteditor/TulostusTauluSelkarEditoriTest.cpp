// The report editor's printer on the registry printout: what the shared
// dialog shows for a definition, where the printout goes, and that the
// printer's settings and the cursor come back on every way out.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <mutex>
#include <memory>
#include <stdexcept>

#include "registry/reporteditor/TulostusTauluSelkarEditori.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusForm.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTauluSelkar.h"
#include "controls/Juppari.h"
#include "controls/PickCode.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsCheck.h"
#include "controls/ValLista.h"
#include "registry/register/RekRuutu.h"
#include "registry/summaries/ListTlst.h"
#include "platform/StdCtrls.h"
#include "record/SelkarKentat.h"
#include "record/kenttamaar.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "session/SaveTestSupport.h"
#include "session/clioikeudet.h"
#include "session/SessionTestFixture.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryFiles.h"
#include "support/FakeRegistryMessages.h"
#include "support/FakeRegistryPrnt.h"
#include "support/FakeRegistryTulostus.h"
#include "support/GlobalPrinterScope.h"

namespace {

// Packs the card numbers as four bytes each, lowest byte first: 3 becomes 03 00 00 00 and 300
// becomes 2C 01 00 00. An empty list gives an empty block.
QByteArray Kortit(const TIntegerArray& Nrot) {
  QByteArray b;
  for (int32_t n : Nrot)
    for (int i = 0; i < 4; ++i) b.append(static_cast<char>((n >> (8 * i)) & 0xff));
  return b;
}

// Takes its readings while the printout is being finished, because the cards, the orientation and
// the wait indicator can be different again once Tulosta has returned.
class TallentavaTulostaja : public TSelkarTulostusEditoriTulostaja {
 public:
  using TSelkarTulostusEditoriTulostaja::TSelkarTulostusEditoriTulostaja;
  std::vector<TTulostusKohde> Kentat;
  // Filled only in TulostusValmis. If it is still empty after Tulosta, either the printing never
  // got that far or no cards were chosen.
  TIntegerArray KortitTulostettaessa;
  TVirtualPrinterOrientation SuuntaTulostettaessa = vpoPortrait;
  bool OdotusTulostettaessa = false;
  // Fixed recipient choices, so the tests that use this class need no field definitions on the
  // server for the mail tabs.
  TPikaHakuOsumat SahkopostiVastaanottajaValinnat() override { return {{12, QStringLiteral("Sähköposti")}}; }
  TPikaHakuOsumat SuomiFiVastaanottajaValinnat() override { return {{12, QStringLiteral("Opiskelija")}}; }

 protected:
  // Only notes the target and does not call the base class. The list of noted targets thus tells
  // which mail tabs the dialog prepared, and in which order.
  void AsetaLahetysKentat(TTulostusKohde Kohde, const TPikaHakuOsumat&) override { Kentat.push_back(Kohde); }
  // The readings come before the base call, which finishes the printout. The call itself has to
  // stay, or no PDF would be written for the test to open.
  void TulostusValmis(bool Lopeta) override {
    KortitTulostettaessa = TulostettavatKortit();
    SuuntaTulostettaessa = GlobalPrinter->GetOrientation();
    OdotusTulostettaessa = VuzirVisible();
    TSelkarTulostusEditoriTulostaja::TulostusValmis(Lopeta);
  }
};

// A definition card: name, kind and the definition text.
void Maaritys(TRekKortti& K, const QStringList& Rivit, const char* Laji = "tuledit") {
  // Puts the name in field 2, the kind in field 3 and the text, lines separated by CR LF, in field
  // 100. The kind can be changed to test a definition that is not for the report editor.
  K.AddText(2, QStringLiteral("Oppilaskortti"));
  K.AddText(3, QLatin1String(Laji));
  K.AddText(100, Rivit.join(QStringLiteral("\r\n")));
}

// The paper is landscape while the fixture starts the printer in portrait, so both the change
// during printing and the return afterwards can be seen.
const QStringList kKorttiRivit = {QStringLiteral("PAPERSIZE 794,1123,Landscape"), QStringLiteral("GRID 40,40,600,40"),
                                  QStringLiteral("CELLWIDTHS 300"), QStringLiteral("ROWHEIGHTS 20"),
                                  QStringLiteral("CELL 0,0"), QStringLiteral("DATA K2")};

// Leaves connecting to the individual tests, since one of them needs the print request to fail for
// lack of a session.
class EditoriTulostajaTest : public sessiontest::TSessionFixture {
 protected:
  // Members are destroyed in reverse order, so the printer scope, declared first, outlives the
  // other members of this class.
  testsupport::TGlobalPrinterScope FTulostin;
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    GlobalPrinter->SetOrientation(vpoPortrait);
    // Creates the wait indicator only if there is none yet, in which case the fixture owns it.
    if (!Vuzir()) FVuzir = std::make_unique<TVuzir>();
    Maaritys(FKortti, kKorttiRivit);
  }
  // The dialog is shared and outlives a single print. It is freed here, before the session is
  // taken down, and the next test starts with a new one.
  void TearDown() override {
    VapautaEditoriTulostusForm();
    sessiontest::TSessionFixture::TearDown();
  }

  std::unique_ptr<TVuzir> FVuzir;
  QTemporaryDir FDir;
  TRekKortti FKortti;
};

// Follows a printout from the dialog to the file: the user drops one of two cards, only the other
// is requested, and afterwards the printer and cursor are as before.
TEST_F(EditoriTulostajaTest, DefinitionPrintsCheckedCardsToPdfAndRestoresPrinter) {
  Connect(false);
  InstallFakeRegistryPrnt(FServer);
  // Answers with one grid per requested card, so the PDF has content for exactly the cards that
  // were asked for.
  FServer.State<TFakePrntState>().Vastaaja = [](const TFakePrntPyynto& p) {
    std::vector<TFakePrntTulos> out;
    for (int32_t k : p.Kortit) {
      TFakePrntTulos t;
      t.Kortti = k;
      std::map<int32_t, QByteArray> kentat{
          {1, fakeserver::Int16Le(0) + fakeserver::Int16Le(0) + QByteArray(2, '\0') + "Kortti " + QByteArray::number(k)}};
      t.Gridit.push_back({7, fakeserver::BuildRecordCard(0, kentat)});
      out.push_back(t);
    }
    return out;
  };
  const QString pdf = FDir.path() + QStringLiteral("/kortit.pdf");
  TInteractionScript script;
  QStringList rivit;
  script.ExpectModal(QString(), [&](TCustomForm& f) {
    auto& d = dynamic_cast<TTulostusValintaForm&>(f);
    for (int i = 0; i < d.Lista->Items()->Count(); ++i) rivit << d.Lista->Items()->Strings(i);
    // Both names are offered checked, so unchecking the first leaves card 12 alone. The later
    // checks on the card list and the request depend on this.
    d.Lista->SetChecked(0, false);  // the user unchecks the first card
    d.SetTulostusKohde(PdfTiedosto);
    return mrOk;
  });
  // The PDF target asks for a file name. The scripted answer points into the temporary directory,
  // which is removed with the fixture.
  script.ExpectSaveFile(QString(), pdf);
  const TCursor ennen = Screen->Cursor();

  TTulostusTauluSelkar taulu;
  TallentavaTulostaja t(FKannat.FindRekByName(QStringLiteral("OppHenk")), &taulu);
  t.SetTulosteKortti(&FKortti);
  // Supplies the dialog's lines: card number, name and whether it is checked at first.
  t.NimiLista = [] {
    return TNimiLista{{{11, QStringLiteral("Aho Aino"), true}, {12, QStringLiteral("Berg Bo"), true}}, 0};
  };
  {
    // The scope puts the printer's settings back when it ends. The braces make that happen before
    // the orientation is checked below.
    TTulostusAsetustenPalautus palautus(true);
    t.Tulosta();
  }
  EXPECT_EQ(rivit, (QStringList{QStringLiteral("Aho Aino"), QStringLiteral("Berg Bo")}));
  EXPECT_EQ(t.KortitTulostettaessa, (TIntegerArray{12}));
  EXPECT_EQ(t.SuuntaTulostettaessa, vpoLandscape);
  // The wait indicator shows while the printout is built and is gone after.
  EXPECT_TRUE(t.OdotusTulostettaessa);
  EXPECT_FALSE(VuzirVisible());
  {
    auto& tila = FServer.State<TFakePrntState>();
    // Held while the recorded requests are read, as they belong to the server's shared state.
    std::lock_guard<std::mutex> hold(tila.Mutex);
    ASSERT_EQ(tila.Pyynnot.size(), 1u);
    EXPECT_EQ(tila.Pyynnot[0].Kortit, (QList<int32_t>{12}));
    EXPECT_EQ(tila.Pyynnot[0].TulosteNimi, QStringLiteral("Oppilaskortti"));
  }
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // A PDF file begins with "%PDF", so this tells a real file from an empty one or another format.
  EXPECT_TRUE(f.read(5).startsWith("%PDF"));
  EXPECT_EQ(GlobalPrinter->GetOrientation(), vpoPortrait);
  EXPECT_EQ(Screen->Cursor(), ennen);
}

// Three definitions differing in one line each. A pre-search replaces the names with a single
// line, and a list definition loses both mail targets.
TEST_F(EditoriTulostajaTest, PreSearchShowsOneLineAndListDefinitionGetsNoMailTabs) {
  struct Tapaus {
    bool EsiHaku;
    bool Luettelo;
  };
  for (const Tapaus c : {Tapaus{true, false}, Tapaus{false, true}, Tapaus{false, false}}) {
    SCOPED_TRACE(testing::Message() << "esihaku " << c.EsiHaku << " luettelo " << c.Luettelo);
    QStringList maar = kKorttiRivit;
    if (c.EsiHaku) maar << QStringLiteral("ENABLESEARCH on");
    if (c.Luettelo) maar << QStringLiteral("GRIDPROP List");
    TRekKortti kortti;
    // The number must not be 0: a definition not yet saved offers no Suomi.fi message, and the
    // expected targets would then lack SuomiFiPdf.
    kortti.Setkortti(4);
    Maaritys(kortti, maar);
    // Field 27 allows the Suomi.fi message. It is set for the list definition too, so there the
    // missing tab is due to the list property alone.
    kortti.AddBoolean(27, true);
    TInteractionScript script;
    QStringList rivit;
    bool tarkastettu = false;
    script.ExpectModal(QString(), [&](TCustomForm& f) {
      auto& d = dynamic_cast<TTulostusValintaForm&>(f);
      for (int i = 0; i < d.Lista->Items()->Count(); ++i) rivit << d.Lista->Items()->Strings(i);
      // The count is checked first, so an empty list gives false and a failed check, not a read
      // past its end.
      tarkastettu = d.Lista->Items()->Count() > 0 && d.Lista->Checked(0);
      return mrCancel;  // nothing is printed
    });
    TTulostusTauluSelkar taulu;
    TallentavaTulostaja t(nullptr, &taulu);
    t.SetTulosteKortti(&kortti);
    t.NimiLista = [] { return TNimiLista{{{5, QStringLiteral("Aho Aino"), true}}, 0}; };
    t.Tulosta();
    // The cancel must stop the run before TulostusValmis, the only place that fills this list.
    EXPECT_TRUE(t.KortitTulostettaessa.empty());
    EXPECT_FALSE(VuzirVisible());
    EXPECT_EQ(rivit, QStringList{c.EsiHaku ? QStringLiteral("Tuloste") : QStringLiteral("Aho Aino")});
    EXPECT_TRUE(tarkastettu);
    // The order matters in the comparison: e-mail is prepared before Suomi.fi.
    const std::vector<TTulostusKohde> odotetut =
        c.Luettelo ? std::vector<TTulostusKohde>{} : std::vector<TTulostusKohde>{SMTPPdf, SuomiFiPdf};
    EXPECT_EQ(t.Kentat, odotetut);
    // The dialog is shared, so it is freed after each round to keep the lines and tabs of one case
    // out of the next.
    VapautaEditoriTulostusForm();
  }
}

// The settings must come back when an exception passes through as well as on a normal return. The
// definition is landscape, so an orientation left behind would show.
TEST_F(EditoriTulostajaTest, FailedPrintRestoresOrientationAndCursor) {
  // No registry session: the print request cannot be sent.
  TInteractionScript script;
  script.ExpectModal(QString(), [](TCustomForm& f) {
    // Preview needs no file name or recipient, so the run goes straight on to the request that
    // fails.
    dynamic_cast<TTulostusValintaForm&>(f).SetTulostusKohde(Esikatselu);
    return mrOk;
  });
  const TCursor ennen = Screen->Cursor();
  // The cards are given as the packed block, and the exception has to reach the caller.
  EXPECT_THROW(TulostaKorttienTuloste(nullptr, nullptr, FKortti, Kortit({3, 4}), 0), Exception);
  EXPECT_FALSE(VuzirVisible());
  EXPECT_EQ(GlobalPrinter->GetOrientation(), vpoPortrait);
  EXPECT_EQ(Screen->Cursor(), ennen);

  // Another kind than a report-editor printout prints nothing, but the
  // shared dialog learns that the printout changed.
  EditoriTulostusForm()->TulostusTapaTab->SetTabIndex(2);
  // Has the same text as the working definition, so only the kind "csv" can be what stops the
  // printing.
  TRekKortti csv;
  Maaritys(csv, kKorttiRivit, "csv");
  TulostaKorttienTuloste(nullptr, nullptr, csv, Kortit({3}), 0);
  // The tab was set to 2 just before. Finding 0 shows that the dialog was reset even though
  // nothing was printed.
  EXPECT_EQ(EditoriTulostusForm()->TulostusTapaTab->TabIndex(), 0);
}

}  // namespace

// Picking a printout definition of a register and printing it from the
// register windows, against the fake registry server's ".tul" cards.
namespace tulostusvalintatest {

// A register window whose names are set by the test, in place of a list filled from the server.
class TTestiRekRuutu : public TCustomRekRuutu {
 public:
  TNimiLista Nimet;
  TNimiLista NimiLista() const override { return Nimet; }
};

class TTestiListaTulostaja : public TListaTulostaja {
 public:
  // Static, so the record belongs to the class and survives from test to test. SetUp has to empty
  // it, or one test would see the prints of another.
  static inline std::vector<int32_t> Tulostetut;
  // Stores the number of the definition to be printed and does not call the base class, so no list
  // is produced.
  void Tulosta() override { Tulostetut.push_back(Tuloste()); }
};

// Gives both registers the same three definitions, one of each kind, so the number chosen tells
// the kind: 1 report editor, 2 list, 3 csv.
class TulostusValintaTest : public sessiontest::TSessionFixture {
 protected:
  testsupport::TGlobalPrinterScope FTulostin;
  void SetUp() override {
    Connect(false);
    InstallFakeRegistryTulostus(FServer);
    savetest::UseRegisters(FKannat, {"OppHenk", "OppHenk.tul", "Kurssit", "Kurssit.tul"});
    // The registers and fields are handed over as pointers to the fixture's members. TearDown
    // takes them back before those members are destroyed.
    SetClientKannat(&FKannat);
    SetSelkarKentat(&FKentat);
    for (const char* kanta : {"OppHenk.tul", "Kurssit.tul"}) {
      FStore->Put(kanta, 1, {{2, "Oppilaskortti"}, {3, "tuledit"}});
      FStore->Put(kanta, 2, {{2, "Luettelo"}, {3, "list"}});
      FStore->Put(kanta, 3, {{2, "Vienti"}, {3, "csv"}});
    }
    // Field 1 of the courses is of type 6: the picker limits its search.
    TKenttaMaaritys m;
    m.SetTyyppi(6);
    m.SetNimi(QStringLiteral("Tila"));
    TRekKorttiBase maar;
    maar.Add(1, m.Maaritys());
    // A register's field definitions are kept in field 1 of its card 0. Only the courses get one,
    // which is what makes the two registers' searches differ.
    FStore->Put("Kurssit", 0, {{1, maar.Data()}});
    TTestiListaTulostaja::Tulostetut.clear();
  }
  void TearDown() override {
    VapautaEditoriTulostusForm();
    SetSelkarKentat(nullptr);
    SetClientKannat(nullptr);
    // A dialog that was expected and never opened fails the test here, so the tests need not all
    // check it themselves.
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    sessiontest::TSessionFixture::TearDown();
  }
  TKanta* Kanta(const char* Nimi) { return FKannat.FindRekByName(QLatin1String(Nimi)); }
  // The picker answers with definition Numero.
  void Valitse(int32_t Numero, std::function<void(TPickOne&)> Tarkista = nullptr) {
    // Number and check are captured by value because the handler runs later, when the picker opens
    // and Valitse has long returned.
    Script.ExpectModal(QStringLiteral("Valitse tulostettava tuloste"), [Numero, Tarkista](TCustomForm& f) {
      auto& p = dynamic_cast<TPickOne&>(f);
      // Runs before a line is selected, so the checks see the picker as it was opened.
      if (Tarkista) Tarkista(p);
      TNumListBox* l = p.ValLista()->ValLista();
      for (int i = 0; i < l->Count(); ++i)
        if (l->GetNum(i) == Numero) {
          // Sets both the current line and the selection. If the number is not in the list nothing
          // is selected, and the caller's check of the returned number shows it.
          l->SetItemIndex(i);
          l->SetSelected(i, true);
        }
      // Goes through the OK button and returns the result it leaves, so the picker's own handling
      // of the choice is tested too.
      p.Ok->Click();
      return p.ModalResult();
    });
  }

  TSelkarKentat FKentat;
  TInteractionScript Script;
  TTestiListaTulostaja FLista;
};

// The two cases differ in register and in whether lists are wanted. The flag shows up in the check
// box, and the register in the search and the picker's type.
TEST_F(TulostusValintaTest, ThePickerListsTheRegistersDefinitions) {
  struct Tapaus {
    const char* Kanta;
    bool Luettelot;
    bool Tyypitetty;
    const char* HakuRivi;
  } tapaukset[] = {{"OppHenk", true, true, ""}, {"Kurssit", false, false, "K1=%B0%"}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Kanta);
    TForm omistaja(nullptr);
    omistaja.SetWidth(900);
    Valitse(1, [&](TPickOne& p) {
      EXPECT_EQ(p.Kanta(), QLatin1String(t.Kanta) + QStringLiteral(".tul"));
      EXPECT_TRUE(p.HakuAakkostus().startsWith(QStringLiteral("K2"))) << p.HakuAakkostus().toStdString();
      // For the courses the type 6 of field 1, defined in SetUp, brings in the condition K1=%B0%.
      EXPECT_EQ(p.HakuRivi(), QLatin1String(t.HakuRivi));
      EXPECT_EQ(p.FLuetTulCheck->Visible(), t.Luettelot);
      EXPECT_EQ(p.FLuetTulCheck->Checked(), t.Luettelot);
      // The cast tells which class the picker is: the students get the specialised one and the
      // courses the plain one.
      EXPECT_EQ(dynamic_cast<TPickOneTuloste*>(&p) != nullptr, t.Tyypitetty);
      EXPECT_EQ(p.MaxWidth(), 600);
    });
    // The return value is the number of the definition picked, 1 in both rounds.
    EXPECT_EQ(ValitseTuloste(Kanta(t.Kanta), &omistaja, t.Luettelot), 1);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  }
  EXPECT_EQ(ValitseTuloste(nullptr, nullptr, true), 0) << "no register, no picker";
}

// One function serves three kinds of definition, and the number it returns is the definition's
// whether or not anything was printed.
TEST_F(TulostusValintaTest, TheRegisterWindowPrintsByKind) {
  TTestiRekRuutu ruutu;
  TRekRuutu ohjain(&ruutu);
  ohjain.SetRekNimi(QStringLiteral("OppHenk"));
  // One name is checked and the other is not, so the test sees that the window's own marks are
  // carried over to the dialog.
  ruutu.Nimet = {{{7, QStringLiteral("Aho Aino"), true}, {8, QStringLiteral("Berg Bo"), false}}, 0};
  // A report-editor definition: the dialog lists the window's names.
  QStringList rivit;
  // The answers are used in the order they are queued: first the picker, then the print dialog.
  Valitse(1);
  Script.ExpectModal(QString(), [&](TCustomForm& f) {
    auto& d = dynamic_cast<TTulostusValintaForm&>(f);
    for (int i = 0; i < d.Lista->Items()->Count(); ++i)
      rivit << d.Lista->Items()->Strings(i) + (d.Lista->Checked(i) ? QStringLiteral(" x") : QString());
    return static_cast<int>(mrCancel);
  });
  const TCursor ennen = Screen->Cursor();
  // With 0 the user is asked to pick. The calls below give a number and go on without a picker.
  EXPECT_EQ(TulostaRekisterinTuloste(&ruutu, 0), 1);
  EXPECT_EQ(rivit, (QStringList{QStringLiteral("Aho Aino x"), QStringLiteral("Berg Bo")}));
  EXPECT_EQ(Screen->Cursor(), ennen);
  // A list definition goes to the list printer; a csv definition prints
  // nothing.
  EXPECT_EQ(TulostaRekisterinTuloste(&ruutu, 2, &FLista), 2);
  EXPECT_EQ(TTestiListaTulostaja::Tulostetut, std::vector<int32_t>{2});
  EXPECT_EQ(TulostaRekisterinTuloste(&ruutu, 3, &FLista), 3);
  // Still only the 2 from before, so the csv definition did not reach the list printer although
  // its number was returned.
  EXPECT_EQ(TTestiListaTulostaja::Tulostetut, std::vector<int32_t>{2});
}

// Looks at both dialogs: the picker must offer the report-editor definition alone, and the print
// dialog must already have its one line checked.
TEST_F(TulostusValintaTest, TheSmallWindowPrintsItsCardFromReportEditorDefinitionsOnly) {
  TCustomMiniRekRuutu ruutu;
  TRekRuutu ohjain(&ruutu);
  ohjain.SetRekNimi(QStringLiteral("OppHenk"));
  ruutu.SetNykKortti(7);
  QStringList rivit;
  std::vector<int32_t> tarjolla;
  Valitse(1, [&](TPickOne& p) {
    EXPECT_FALSE(p.FLuetTulCheck->Visible()) << "no list printouts here";
    TNumListBox* l = p.ValLista()->ValLista();
    // Collects what is on offer before the choice is made. Of definitions 1, 2 and 3 only number 1
    // may be there.
    for (int i = 0; i < l->Count(); ++i) tarjolla.push_back(l->GetNum(i));
  });
  Script.ExpectModal(QString(), [&](TCustomForm& f) {
    auto& d = dynamic_cast<TTulostusValintaForm&>(f);
    for (int i = 0; i < d.Lista->Items()->Count(); ++i)
      rivit << d.Lista->Items()->Strings(i) + (d.Lista->Checked(i) ? QStringLiteral(" x") : QString());
    return static_cast<int>(mrCancel);
  });
  EXPECT_EQ(TulostaMiniRekTuloste(&ruutu), 1);
  // The card the window shows is chosen already: one line for the printout.
  EXPECT_EQ(rivit, QStringList{QStringLiteral("Tuloste x")});
  EXPECT_EQ(tarjolla, std::vector<int32_t>{1}) << "only the report-editor definition is offered";
}

// The small window's and the grading prints give back the printer's
// orientation only: the definition's paper (A3 here) stays chosen.
TEST_F(TulostusValintaTest, SmallWindowAndGradingPrintsKeepTheDefinitionsPaper) {
  // The last value of the Papersize line, 8, is the paper number expected after printing. The
  // fourth card is added for this test only.
  FStore->Put("OppHenk.tul", 4,
              {{2, "A3-kortti"}, {3, "tuledit"}, {100, "Papersize 1123,1587,Portrait,8\r\nSearch 1,\r\n"}});
  for (const bool pieni : {true, false}) {
    SCOPED_TRACE(pieni ? "small window" : "grading print");
    // Each round leaves paper 8 behind, so the printer is set back to 9 first. Otherwise the
    // second round would pass without changing anything.
    GlobalPrinter->SetPaperSize(9, 794, 1123);
    ASSERT_EQ(GlobalPrinter->PaperSize(), 9);
    TCustomMiniRekRuutu ruutu;
    TRekRuutu ohjain(&ruutu);
    ohjain.SetRekNimi(QStringLiteral("OppHenk"));
    ruutu.SetNykKortti(7);
    Valitse(4);
    // The user cancels, so the paper is taken into use by the time the dialog closes, without any
    // printing.
    Script.ExpectModal(QString(), [](TCustomForm&) { return static_cast<int>(mrCancel); });
    if (pieni)
      EXPECT_EQ(TulostaMiniRekTuloste(&ruutu), 4);
    else
      EXPECT_EQ(TulostaKorttienTuloste(nullptr, ruutu.RekKanta(), QByteArray("\x07\x00\x00\x00", 4), 0, false), 4);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    // The paper of the definition and not the 9 set at the start of the round.
    EXPECT_EQ(GlobalPrinter->PaperSize(), 8);
    VapautaEditoriTulostusForm();
  }
}

}  // namespace tulostusvalintatest

// A pre-searched printout (here the grading screens' cards, which turn the
// pre-search on) sent by e-mail: the dialog shows the one line "Tuloste",
// and the recipients are those of the cards printed.
namespace esihakusahkopostitest {

// Replaces only the recipient choices. The send fields are left to the base class, so the dialog
// gets its real e-mail controls and the messages are really made.
class SahkopostiTulostaja : public TSelkarTulostusEditoriTulostaja {
 public:
  using TSelkarTulostusEditoriTulostaja::TSelkarTulostusEditoriTulostaja;
  // Field 12 has to match the field in which SetUp stores the students' addresses.
  TPikaHakuOsumat SahkopostiVastaanottajaValinnat() override { return {{12, QStringLiteral("Sähköpostiosoite")}}; }
};

// Needs more of the server than the other fixtures: files, a message queue and a logged-in user
// with rights, as sending goes through all of them.
class EsiHakuSahkopostiTest : public sessiontest::TSessionFixture {
 protected:
  testsupport::TGlobalPrinterScope FTulostin;
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    Connect(false);
    savetest::UseRegisters(FKannat, {"OppHenk", "passwd", "groups"});
    InstallFakeRegistryTulostus(FServer);
    InstallFakeRegistryPrnt(FServer);
    InstallFakeRegistryFiles(FServer);
    Queue = &TFakeMessageQueue::Install(FServer);
    SetSelkarKentat(&FKentat);
    // The directory for temporary printouts is a global setting. The old value is kept so that
    // TearDown can put it back, and the files go into the test's own directory meanwhile.
    FVanhaTemp = TulostusTempHakemisto();
    SetTulostusTempHakemisto(FDir.path() + QStringLiteral("/"));
    TKenttaMaaritys m;
    m.SetTyyppi(0);
    m.SetNimi(QStringLiteral("Sähköpostiosoite"));
    TRekKorttiBase opp;
    opp.Add(12, m.Maaritys());
    // Describes field 12 of the students as their e-mail address; the cards after it fill that
    // field for students 7 and 8.
    FStore->Put("OppHenk", 0, {{1, opp.Data()}});
    FStore->Put("OppHenk", 7, {{12, "aino@example.fi"}});
    FStore->Put("OppHenk", 8, {{12, "bo@example.fi"}});
    // The user, in a group that may e-mail printouts of students.
    FStore->Put("passwd", 12,
                {{7, "Maija Meikäläinen"}, {15, "maija@koulu.fi"}, {10, TLinkMulti::ToMulti(TIntegerArray{3})}});
    // The user's field 10 links to this group, and the rights to e-mail come from there and not
    // from the user's own card.
    FStore->Put("groups", 3, {{1, "ryhmä"}, {1000, FakeRegistryTulostusOikeudet("opphenk", {5, 44})}});
    FTalk->Oikeudet()->SetLoggedUser(12);
    // Reads the rights of the user set on the line before, so the order matters, and both cards
    // must already be in the store.
    FTalk->Oikeudet()->ReadOikeudet();
    FServer.State<TFakePrntState>().Vastaaja = [](const TFakePrntPyynto& p) {
      std::vector<TFakePrntTulos> out;
      for (int32_t k : p.Kortit) {
        TFakePrntTulos t;
        t.Kortti = k;
        std::map<int32_t, QByteArray> kentat{{1, fakeserver::Int16Le(0) + fakeserver::Int16Le(0) +
                                                     QByteArray(2, '\0') + "Kortti " + QByteArray::number(k)}};
        t.Gridit.push_back({7, fakeserver::BuildRecordCard(0, kentat)});
        out.push_back(t);
      }
      return out;
    };
    Maaritys(FKortti, kKorttiRivit);
  }
  void TearDown() override {
    VapautaEditoriTulostusForm();
    SetTulostusTempHakemisto(FVanhaTemp);
    SetSelkarKentat(nullptr);
    sessiontest::TSessionFixture::TearDown();
  }
  // The cards asked for in the numeric row query.
  QString NumrKortit() {
    const auto r = FServer.RequestsFor("NUMR");
    if (r.empty()) return QString();
    fakeserver::TFakeReader l{r.back().Payload};
    l.Len16();
    return QString::fromLatin1(l.Len16());
  }

  TSelkarKentat FKentat;
  QTemporaryDir FDir;
  QString FVanhaTemp;
  TRekKortti FKortti;
  TFakeMessageQueue* Queue = nullptr;
};

// The dialog shows no names, so the recipients cannot come from its lines. The test checks that
// they are looked up from the cards actually printed.
TEST_F(EsiHakuSahkopostiTest, ThePrintedCardsGetTheirMessages) {
  TInteractionScript script;
  QStringList rivit;
  script.ExpectModal(QString(), [&](TCustomForm& f) {
    auto& d = dynamic_cast<TTulostusValintaForm&>(f);
    for (int i = 0; i < d.Lista->Items()->Count(); ++i) rivit << d.Lista->Items()->Strings(i);
    // The tab is found by its target and not by a fixed position, because which tabs exist depends
    // on the definition and the rights.
    for (int i = 0; i < d.TulostusTapaTab->Tabs()->Count(); ++i)
      if (d.TulostusTapaKohde(i) == SMTPPdf) d.TulostusTapaTab->SetTabIndex(i);
    // Calls the change handler directly, so the e-mail controls are ready before they are used
    // below.
    d.TulostusTapaTabChange(d.TulostusTapaTab);
    // Without the tab there would be no controls to fill in. The test records a failure and
    // cancels, which avoids using a null pointer.
    if (!d.SMTPLahettajaEdit()) {
      ADD_FAILURE() << "no e-mail tab";
      return static_cast<int>(mrCancel);
    }
    d.SMTPLahettajaEdit()->SetText(QStringLiteral("\"Koulu\" <koulu@example.fi>"));
    d.SMTPOtsikkoEdit()->SetText(QStringLiteral("Todistus"));
    d.SMTPViestiMemo()->Memo(0)->SetText(QStringLiteral("Liitteenä todistus."));
    // Updates the controls after the sender, subject and message are filled in, so that the print
    // button reflects them when it is checked.
    d.PaivitaKontrollit();
    EXPECT_TRUE(d.Kirjoittimelle->Enabled());
    d.Kirjoittimelle->Click();
    return static_cast<int>(mrOk);
  });
  // A second dialog follows the sending and needs an answer of its own, queued before the run
  // starts.
  script.ExpectModal(QStringLiteral("Yhteenveto"), [](TCustomForm&) { return static_cast<int>(mrOk); });

  TTulostusTauluSelkar taulu;
  taulu.SetKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
  SahkopostiTulostaja t(FKannat.FindRekByName(QStringLiteral("OppHenk")), &taulu);
  t.SetTulosteKortti(&FKortti);
  // Giving the cards also turns the pre-search on, which is why the dialog shows one line for two
  // cards.
  t.SetTulostettavatKortit({7, 8});
  {
    TTulostusAsetustenPalautus palautus(true);
    t.Tulosta();
  }
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(rivit, QStringList{QStringLiteral("Tuloste")});
  // The addresses of both cards are asked for in a single query, in the order of the card list.
  EXPECT_EQ(NumrKortit(), QStringLiteral("7,8"));
  // Stops the test if the number is wrong, as the lines below read both messages by position.
  ASSERT_EQ(Queue->Messages.size(), 2u);
  EXPECT_EQ(Queue->Messages[0].Recipient, QStringLiteral("aino@example.fi"));
  EXPECT_EQ(Queue->Messages[1].Recipient, QStringLiteral("bo@example.fi"));
}

}  // namespace esihakusahkopostitest
