// The workday report dialog: its rules, the register window's run with the
// fake registry server (cards, printed-figure setting kept by the server)
// and how the dialog and the calculator look.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/PickCodePalvelut.h"
#include "controls/SimpleCapCtrls.h"
#include "platform/DateTime.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusPalvelut.h"
#include "print/TulostusTauluSelkar.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "registry/grades/ArvKirjaSiirtoFrm.h"
#include "registry/grades/akklaskenta.h"
#include "session/clioikeudet.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryTyopaivat.h"
#include "support/GlobalPrinterScope.h"
#include "support/RealInput.h"
#include "support/TestSupport.h"

namespace {

using fakeserver::Int16Le;
using fakeserver::Int32Le;
using fakeserver::Len16;
using fakeserver::Len32;

// Fixes the program's clock to one moment for as long as the object lives, so that anything that
// reads the current time sees a known date. The now function is global: a copy's destructor would
// reset it while the original still counted on it, which is why copying is deleted.
class TAkkKello {
 public:
  explicit TAkkKello(TDateTime Nyt) {
    SetNowFunction([Nyt] { return Nyt; });
  }
  ~TAkkKello() { ResetNowFunction(); }
  TAkkKello(const TAkkKello&) = delete;
  TAkkKello& operator=(const TAkkKello&) = delete;
};

// Runs the dialog in the demo session against the fake registry server. A test either builds the
// dialog itself through Lomake() or lets AjaTyopaivaRaportti open it, with FScript answering the
// modal windows in the order they were scripted.
class AkkLaskentaFrmTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  // The print dialog cancelled: the tests look at the request only.
  struct TPeruutus : TTulostusPalvelut {
    bool VastaaTulostusValintaan(TTulostusTauluSelkar& t) override {
      t.SetTulostusKohde(Hylkaa);
      return true;
    }
    // The scope is a member, so the cancelling answer stays in force just as long as the local
    // TPeruutus object of a test.
    TTulostusPalvelutScope FScope{*this};
  };
  void AsennaPalvelimelle() override { InstallFakeDemoTyopaivat(FServer); }
  // The dialog goes first, while the session and its registers still exist. Done() then fails the
  // test if a scripted window never appeared, and only after that does the base class take the
  // session down.
  void TearDown() override {
    FLomake.reset();
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    testsupport::TDemoRekisteriIstunto::TearDown();
  }
  // Created on the first call and kept for the test, so a test can install its fake services
  // before the dialog exists.
  TSrvAkkLaskentaFrm& Lomake() {
    if (!FLomake) FLomake.reset(TKysyPvmOptFrm::Luo<TSrvAkkLaskentaFrm>());
    return *FLomake;
  }
  TKanta* Kanta(const char* Nimi) { return FKannat.FindRekByName(QString::fromLatin1(Nimi)); }
  // Setting the text does not move the focus, so the exit handler is called by hand. It is the
  // handler that reads a typed date: "T" becomes today's date. The edit must have an OnExit
  // handler.
  void Kirjoita(TSimpleCCEdit* E, const QString& T) {
    E->Edit()->SetText(T);
    E->OnExit(E);
  }
  // Noon on 20.11.2026, the day that "T" and the default end date give in these tests. As the
  // first of the fixture's own members it is also destroyed last, after the dialog.
  TAkkKello FKello{EncodeDate(2026, 11, 20) + 0.5};
  TInteractionScript FScript;
  std::unique_ptr<TSrvAkkLaskentaFrm> FLomake;
};

TEST_F(AkkLaskentaFrmTest, OkNeedsOrderedDatesAndAListOrAGrouping) {
  TSrvAkkLaskentaFrm& f = Lomake();
  // The loop below dereferences this box, so the test has to stop here if the dialog was built
  // without it.
  ASSERT_NE(f.FKoulutChk, nullptr) << "the demo user has no school of its own";
  const struct {
    const char* Nimi;
    const char* Alku;
    const char* Loppu;
    int Laji;  // 0 list, 1 summary, 2 planning
    TCheckBox* Ryhma;
    bool Ok;
  } tapaukset[] = {
      {"list", "1.8.2026", "T", 0, nullptr, true},
      {"list, end before start", "1.8.2026", "31.7.2026", 0, nullptr, false},
      {"list, no start", "", "T", 0, nullptr, false},
      {"summary without a grouping", "1.8.2026", "T", 1, nullptr, false},
      {"summary by cost centres", "1.8.2026", "T", 1, f.FKustPaikatChk, true},
      {"summary by funding forms", "1.8.2026", "T", 1, f.FRahoitusChk, true},
      {"planning", "1.8.2026", "T", 2, nullptr, true},
  };
  // The last row chooses planning, so that choice has to be on offer first.
  f.ShowSuunnittelu(true);
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // The same dialog serves all the rows; a grouping left over from the previous one would make a
    // summary without a grouping look acceptable.
    for (TCheckBox* r : {f.FKoulutChk, f.FKustPaikatChk, f.FYksikotChk, f.FRahoitusChk, f.FTutkinnotChk})
      r->SetChecked(false);
    TRadioButton* laji[] = {f.FLuetteloOpt, f.FKoosteOpt, f.FSuunnitteluOpt};
    laji[t.Laji]->SetChecked(true);
    // Comes after the choice of kind, because the grouping boxes are enabled only for the summary.
    if (t.Ryhma) t.Ryhma->SetChecked(true);
    Kirjoita(f.AlkuPvmEdit, QString::fromLatin1(t.Alku));
    Kirjoita(f.LoppuPvmEdit, QString::fromLatin1(t.Loppu));
    EXPECT_EQ(f.OkBtn->Enabled(), t.Ok);
    EXPECT_EQ(f.FKustPaikatChk->Enabled(), t.Laji == 1);
    EXPECT_EQ(f.FSivutusModeChk->Enabled(), t.Laji == 0);
    EXPECT_EQ(f.FOppisopimusChk->Enabled(), t.Laji != 2);
  }
  // The last row typed "T" as the end, and the field now shows the date of the fixed clock.
  EXPECT_EQ(f.LoppuPvmEdit->Edit()->GetText(), QStringLiteral("20.11.2026"));
}

TEST_F(AkkLaskentaFrmTest, PropertiesReadOnlyWhatIsEnabledAndChecked) {
  TSrvAkkLaskentaFrm& f = Lomake();
  EXPECT_EQ(f.Caption(), QStringLiteral("Opiskelijatyöpäivälaskenta"));
  EXPECT_EQ(f.OkBtn->Caption(), QStringLiteral("Laske"));
  EXPECT_EQ(f.OptiotGrp->Caption(), QStringLiteral("Laskennan aikarajaus"));
  EXPECT_EQ(f.OppAakkostus(), QStringLiteral("K2&K3"));
  // The ampersand is doubled for the caption, where a single one would mark the next letter as a
  // shortcut.
  EXPECT_TRUE(f.FOppAakkPnl->Caption().contains(QStringLiteral(" && "))) << f.FOppAakkPnl->Caption().toStdString();
  EXPECT_EQ(f.FRahMuotoCbo->Items()->Count(), 3) << "an empty item and the two funding forms";
  EXPECT_TRUE(f.FRahMuotoCbo->Enabled());
  f.FRahMuotoCbo->SetItemIndex(2);
  EXPECT_GT(f.RahoitusIdx(), 0);
  EXPECT_FALSE(f.FSopimusCbo->Enabled());
  f.ShowHankintasopimukset(true);
  EXPECT_EQ(f.FSopimusCbo->Items()->Count(), 2);
  f.FSopimusCbo->SetItemIndex(1);
  EXPECT_EQ(f.SopimusIdx(), 1);
  f.ShowHankintasopimukset(false);
  EXPECT_EQ(f.SopimusIdx(), 0) << "a disabled combo gives none";

  f.FKoosteOpt->SetChecked(true);
  f.FYksikotChk->SetChecked(true);
  f.FTutkinnotChk->SetChecked(true);
  // The grouping boxes add up as separate bits: these two give 4 + 16 = 20, and the box for
  // another field gives 32 in the next test.
  EXPECT_EQ(f.Optiot(), 4 + 16);
  f.FLuetteloOpt->SetChecked(true);
  EXPECT_EQ(f.Optiot(), 0) << "grouping boxes count only for the summary";

  // Asking for saving has no effect while it is not allowed. Permission therefore has to be set
  // before the choice, as in the second pair of calls.
  f.SetTallennusSallittu(false);
  f.SetTallenna(true);
  EXPECT_FALSE(f.Tallenna());
  f.SetTallennusSallittu(true);
  f.SetTallenna(true);
  EXPECT_TRUE(f.Tallenna());

  // The setting holds ten characters, one for each printed-figure box. A short value is filled
  // with zeros on the right, so "1001" becomes "1001000000", and "#NULL#" reads as nothing chosen.
  f.SetOletusValinnat("1001");
  EXPECT_EQ(f.OletusValinnat(), QByteArray("1001000000"));
  EXPECT_EQ(f.TulTiedot(), QByteArray("1001000000"));
  f.SetOletusValinnat("#NULL#");
  EXPECT_EQ(f.OletusValinnat(), QByteArray("0000000000"));

  f.SetKokoaOpiskelijat(true);
  EXPECT_EQ(f.FLuetteloOpt->Caption(), QStringLiteral("Luettelo ryhmittäin"));
  EXPECT_EQ(f.FSivutusModeChk->Caption(), QStringLiteral("Tulosta opiskelijakohtaisesti"));
  // The argument is not the value that Hakutapa() gives back: 0 disables the first button and
  // moves the choice to 1, while 3 gives 0, the first button.
  f.SetHakutapa(0);
  EXPECT_FALSE(f.FHakuKortitGrp->Buttons(0)->Enabled());
  EXPECT_EQ(f.Hakutapa(), 1);
  f.SetHakutapa(3);
  EXPECT_EQ(f.Hakutapa(), 0);
}

TEST_F(AkkLaskentaFrmTest, ACancelledFieldChoiceUnchecksTheOtherFieldBox) {
  // The sort-line builder (the search windows' own) answers Cancel.
  struct TPeruvaRakentaja : TPickCodePalvelut {
    bool RakennaHakurivi(const QString&, QString&, TCustomForm*) override { return false; }
    bool RakennaAakkostus(const QString& KantaNimi, QString&, TCustomForm*) override {
      Kysytyt << KantaNimi;
      return false;
    }
    QStringList Kysytyt;
  } rakentaja;
  // Installed before Lomake() creates the dialog, and in force until the test ends.
  TPickCodePalvelutAsennus asennus(&rakentaja);
  TSrvAkkLaskentaFrm& f = Lomake();
  f.FKoosteOpt->SetChecked(true);
  f.FMuuChk->SetChecked(true);
  // One entry in the list means that the builder was asked exactly once, for the student register.
  EXPECT_EQ(rakentaja.Kysytyt, QStringList{QStringLiteral("OppHenk")});
  EXPECT_FALSE(f.FMuuChk->Checked());
  EXPECT_EQ(f.MuuKentta(), QString());
  // With the field and its name given beforehand the box stays checked. The fake would still
  // answer Cancel, so the 32 from Optiot() shows that the choice was not lost.
  f.SetMuuKentta(QStringLiteral("K8"));
  f.SetMuuNimi(QStringLiteral("Kotikunta"));
  f.FMuuChk->SetChecked(true);
  EXPECT_EQ(f.MuuKentta(), QStringLiteral("K8"));
  EXPECT_EQ(f.MuuNimi(), QStringLiteral("Kotikunta"));
  EXPECT_EQ(f.FMuuPnl->Caption(), QStringLiteral("Kotikunta"));
  EXPECT_EQ(f.Optiot(), 32);
}

TEST_F(AkkLaskentaFrmTest, RegisterRunSendsTheChoicesAndKeepsTheFiguresAtTheServer) {
  TPeruutus peruutus;
  testsupport::TGlobalPrinterScope tulostin;
  TKanta* opp = Kanta("OppHenk");
  TRekKortti kortti;
  kortti.SetKanta(opp);
  kortti.SetData(QByteArray(18, '\0'));
  // Field 200 gives the start of the period: the dialog should open with 10.08.2026.
  kortti.Add(200, DateToPvmRaw(EncodeDate(2026, 8, 10)));
  TAkkRaporttiPyynto p;
  p.Kanta = opp;
  p.Kortti = &kortti;
  // The listed cards are 32-bit numbers one after another, here 1, 2 and 3 in 12 bytes. Valitut is
  // left empty, which is what disables the first search button in the dialog.
  p.Haetut = Int32Le(1) + Int32Le(2) + Int32Le(3);
  // Nobody selected: the listed cards; a user without setting 300 sees no
  // printed figures chosen.
  TSrvAkkLaskentaFrm* pidetty = nullptr;
  FScript.ExpectModal(QStringLiteral("Opiskelijatyöpäivälaskenta"), [](TCustomForm& F) {
    auto& f = static_cast<TSrvAkkLaskentaFrm&>(F);
    EXPECT_EQ(f.AlkuPvmEdit->Edit()->GetText(), QStringLiteral("10.08.2026"));
    EXPECT_EQ(f.LoppuPvmEdit->Edit()->GetText(), QStringLiteral("20.11.2026"));
    EXPECT_FALSE(f.FHakuKortitGrp->Buttons(0)->Enabled());
    EXPECT_FALSE(f.FSuunnitteluOpt->Visible()) << "planning is for classes";
    EXPECT_TRUE(f.FSopimusCbo->Enabled());
    EXPECT_EQ(f.OletusValinnat(), QByteArray("0000000000"));
    // Boxes 0 and 4 set the first and the fifth character, so the setting becomes "1000100000",
    // the string looked for at the server further down.
    f.FTulTiedotChk[0]->SetChecked(true);
    f.FTulTiedotChk[4]->SetChecked(true);
    f.FKoosteOpt->SetChecked(true);
    f.FRahoitusChk->SetChecked(true);
    EXPECT_TRUE(f.OkBtn->Enabled());
    return static_cast<int>(mrOk);
  });
  // After an accepted round the dialog comes up again, and only Cancel ends the run. Without this
  // second answer the script would not match the run.
  FScript.ExpectModal(QStringLiteral("Opiskelijatyöpäivälaskenta"), mrCancel);
  AjaTyopaivaRaportti(pidetty, p);
  ASSERT_NE(pidetty, nullptr);
  // The run leaves its dialog in the caller's pointer, and the caller has to delete it.
  std::unique_ptr<TSrvAkkLaskentaFrm> vapauta(pidetty);
  // The print dialog was cancelled: nothing asked of the server.
  EXPECT_TRUE(FServer.RequestsFor("AKKL").empty());

  // The choice is kept on the server (the user card's settings): a fresh
  // login and a fresh dialog show it.
  EXPECT_TRUE(Store().Field(QStringLiteral("Passwd"), 1, 1001).contains("1000100000"));
  Kirjaudu(1);
  // A null pointer of its own makes the run build a new dialog. The one in pidetty still has the
  // boxes checked and would prove nothing about the server.
  TSrvAkkLaskentaFrm* uusi = nullptr;
  FScript.ExpectModal(QStringLiteral("Opiskelijatyöpäivälaskenta"), [](TCustomForm& F) {
    EXPECT_EQ(static_cast<TSrvAkkLaskentaFrm&>(F).OletusValinnat(), QByteArray("1000100000"));
    return static_cast<int>(mrCancel);
  });
  AjaTyopaivaRaportti(uusi, p);
  delete uusi;
}

TEST_F(AkkLaskentaFrmTest, RegisterRunPrintsOnceForEachOk) {
  testsupport::TGlobalPrinterScope tulostin;
  struct TVastaus : TTulostusPalvelut {
    bool VastaaTulostusValintaan(TTulostusTauluSelkar& t) override {
      // The report goes to an HTML file in a temporary folder, so the run completes without a
      // printer or a preview window, and QTemporaryDir removes the file at the end.
      t.SetTulostusKohde(HtmlTiedosto);
      t.SetTiedosto(Tiedosto);
      return true;
    }
    QString Tiedosto;
    TTulostusPalvelutScope FScope{*this};
  } vastaus;
  QTemporaryDir kansio;
  vastaus.Tiedosto = kansio.filePath(QStringLiteral("r.html"));
  TAkkRaporttiPyynto p;
  p.Kanta = Kanta("Lk");
  ASSERT_NE(p.Kanta, nullptr);
  p.Valitut = Int32Le(1);
  p.Haetut = Int32Le(1) + Int32Le(2);
  TSrvAkkLaskentaFrm* pidetty = nullptr;
  FScript.ExpectModal(QStringLiteral("Opiskelijatyöpäivälaskenta"), [this](TCustomForm& F) {
    auto& f = static_cast<TSrvAkkLaskentaFrm&>(F);
    EXPECT_TRUE(f.FSuunnitteluOpt->Visible());
    EXPECT_EQ(f.Hakutapa(), 0);
    // The request has no card to take a start date from, so the date is typed here. The end is
    // left as the dialog set it, today.
    Kirjoita(f.AlkuPvmEdit, QStringLiteral("1.8.2026"));
    f.FLisatiedotMmo->SetText(QStringLiteral("Syksy"));
    // If the dialog did not accept the input, Cancel ends the run at once: no request is sent and
    // the count below fails, instead of an unfinished form being forced through.
    return f.OkBtn->Enabled() ? static_cast<int>(mrOk) : static_cast<int>(mrCancel);
  });
  FScript.ExpectModal(QStringLiteral("Opiskelijatyöpäivälaskenta"), mrCancel);
  AjaTyopaivaRaportti(pidetty, p);
  std::unique_ptr<TSrvAkkLaskentaFrm> vapauta(pidetty);
  const auto pyynnot = FServer.RequestsFor("AKKL");
  // The dialog was shown twice but accepted once, so there must be exactly one request.
  ASSERT_EQ(pyynnot.size(), 1u);
  // The request opens with the register's name, the card list, the two dates and the option word.
  // The list holds card 1 only, although cards 1 and 2 were found, because the selected cards are
  // used. The option word is 0 for a list without groupings.
  EXPECT_TRUE(pyynnot[0].Payload.startsWith(Len16("Lk") + Len32(Int32Le(1)) +
                                            Len16(DateToPvmRaw(EncodeDate(2026, 8, 1))) +
                                            Len16(DateToPvmRaw(EncodeDate(2026, 11, 20))) + Int16Le(0)));
  EXPECT_TRUE(QFile::exists(vastaus.Tiedosto));
}

// The program ends while a report is printed (its window is closed, the
// session ends): the dialog is not shown again and the choices are not
// written to the server any more.
TEST_F(AkkLaskentaFrmTest, TheRunStopsWhenTheProgramEnds) {
  testsupport::TGlobalPrinterScope tulostin;
  struct TLopetus : TTulostusPalvelut {
    bool VastaaTulostusValintaan(TTulostusTauluSelkar& t) override {
      ++Kertoja;
      // Ends the program in the middle of the printing step, between the accepted dialog and the
      // point where the run would show it again.
      Application->Terminate();
      t.SetTulostusKohde(Hylkaa);
      return true;
    }
    int Kertoja = 0;
    TTulostusPalvelutScope FScope{*this};
  } lopetus;
  // The flag cannot be cleared: a fresh application object afterwards.
  struct TUusiSovellus {
    ~TUusiSovellus() {
      // Locals are destroyed in reverse order, so this runs after vapauta below has deleted the
      // dialog, and also when the test stops early. Without it the set flag would follow into
      // later tests.
      if (Application->Terminated()) Application.Reset();
    }
  } uusiSovellus;
  TKanta* opp = Kanta("OppHenk");
  TRekKortti kortti;
  kortti.SetKanta(opp);
  kortti.SetData(QByteArray(18, '\0'));
  kortti.Add(200, DateToPvmRaw(EncodeDate(2026, 8, 10)));
  TAkkRaporttiPyynto p;
  p.Kanta = opp;
  p.Kortti = &kortti;
  p.Valitut = Int32Le(1);
  p.Haetut = Int32Le(1) + Int32Le(2);
  // Only one window is scripted here, where the runs that go on need a second one for Cancel.
  FScript.ExpectModal(QStringLiteral("Opiskelijatyöpäivälaskenta"), [](TCustomForm& F) {
    auto& f = static_cast<TSrvAkkLaskentaFrm&>(F);
    TCheckBox* ensimmainen = f.FTulTiedotChk[0];
    // A real mouse click near the left edge, on the box itself, rather than SetChecked: the choice
    // takes the same path as a user's.
    realinput::Click(ensimmainen->Widget(), QPoint(8, ensimmainen->Height() / 2));
    EXPECT_EQ(f.OletusValinnat(), QByteArray("1000000000"));
    EXPECT_TRUE(f.OkBtn->Enabled());
    realinput::Click(f.OkBtn->Widget(), QPoint(f.OkBtn->Width() / 2, f.OkBtn->Height() / 2));
    // The click on OK has set the modal result, so the script hands back what the button really
    // gave.
    return f.ModalResult();
  });
  TSrvAkkLaskentaFrm* pidetty = nullptr;
  AjaTyopaivaRaportti(pidetty, p);
  std::unique_ptr<TSrvAkkLaskentaFrm> vapauta(pidetty);
  EXPECT_EQ(lopetus.Kertoja, 1);
  // The choice made in the dialog was "1000000000". It must not be found in the user's card,
  // because the run ended before saving.
  EXPECT_FALSE(Store().Field(QStringLiteral("Passwd"), 1, 1001).contains("1000000000"));
}

// The dialog's first use takes the start from the card as its register
// keeps it: a student's studies (200), a class (10), a contract (66, its
// end in 67). The contract list is offered where the cards are not
// contracts themselves; planning only for classes.
TEST_F(AkkLaskentaFrmTest, FirstUseFollowsTheRegister) {
  const struct {
    const char* Kanta;
    QDate Alku;
    bool Sopimukset, Suunnittelu;
  } tapaukset[] = {
      {"OppHenk", QDate(2026, 8, 10), true, false},
      {"Lk", QDate(2026, 8, 3), true, true},
      {"hankintasop", QDate(2026, 9, 1), false, false},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kanta);
    TKanta* kanta = Kanta(t.Kanta);
    ASSERT_NE(kanta, nullptr);
    TRekKortti kortti;
    kortti.SetKanta(kanta);
    kortti.SetData(QByteArray(18, '\0'));
    // Each round puts all three dates on the card, so a dialog that read the wrong register's
    // field would show a wrong start. Field 67 is left out, so even the contract's period ends
    // today.
    kortti.Add(10, DateToPvmRaw(EncodeDate(2026, 8, 3)));
    kortti.Add(66, DateToPvmRaw(EncodeDate(2026, 9, 1)));
    kortti.Add(200, DateToPvmRaw(EncodeDate(2026, 8, 10)));
    TAkkRaporttiPyynto p;
    p.Kanta = kanta;
    p.Kortti = &kortti;
    p.Valitut = Int32Le(1);
    FScript.ExpectModal(QStringLiteral("Opiskelijatyöpäivälaskenta"), [&t](TCustomForm& F) {
      auto& f = static_cast<TSrvAkkLaskentaFrm&>(F);
      EXPECT_EQ(f.AlkuPvmEdit->Edit()->GetText(), t.Alku.toString(QStringLiteral("dd.MM.yyyy")));
      EXPECT_EQ(f.LoppuPvmEdit->Edit()->GetText(), QStringLiteral("20.11.2026"));
      EXPECT_EQ(f.FSopimusCbo->Enabled(), t.Sopimukset);
      EXPECT_EQ(f.FSuunnitteluOpt->Visible(), t.Suunnittelu);
      return static_cast<int>(mrCancel);
    });
    // Null in each round: the start is taken from the card on a dialog's first use, so a dialog
    // kept from the previous register would not test it.
    TSrvAkkLaskentaFrm* pidetty = nullptr;
    AjaTyopaivaRaportti(pidetty, p);
    delete pidetty;
  }
}

// How the windows look: the report dialog, the calculator and a printout
// in the preview at 96 dpi.
TEST_F(AkkLaskentaFrmTest, RenderedDialogsKeepTheirColumns) {
  // The sizes below are pixel counts and hold only at this resolution.
  ASSERT_EQ(ScreenPixels(), 96);
  TSrvAkkLaskentaFrm& f = Lomake();
  f.Show();
  // Lets the pending layout and paint events run before anything is measured or grabbed.
  Application->ProcessMessages();
  EXPECT_EQ(f.ClientWidth(), 675);
  EXPECT_EQ(f.ClientHeight(), 400);
  // Three columns left to right, the notes below them, the buttons last.
  EXPECT_LT(f.OptiotGrp->Left() + f.OptiotGrp->Width(), f.FHakuKortitGrp->Left());
  EXPECT_LT(f.FTulTyyppiGrp->Left() + f.FTulTyyppiGrp->Width(), f.FTulTiedotGrp->Left());
  EXPECT_LE(f.FTulTiedotGrp->Left() + f.FTulTiedotGrp->Width(), f.ClientWidth());
  EXPECT_LE(f.FAsetuksetGrp->Top() + f.FAsetuksetGrp->Height(), f.FLisatiedotGrp->Top());
  EXPECT_LE(f.FLisatiedotGrp->Top() + f.FLisatiedotGrp->Height(), f.OkBtn->Top());
  // The last box has to end inside its group, otherwise the lowest printed figures would be cut
  // off.
  EXPECT_LE(f.FTulTiedotChk.back()->Top() + f.FTulTiedotChk.back()->Height(), f.FTulTiedotGrp->Height());
  EXPECT_LE(f.FRahMuotoCbo->Top() + f.FRahMuotoCbo->Height(), f.FAsetuksetGrp->Height());
  QImage kuva = f.Widget()->grab().toImage();
  ASSERT_FALSE(kuva.isNull());
  kuva.save(testsupport::RenderPath(QStringLiteral("AkkLaskentaFrm.png")));
  // The sort-order panel is white.
  const QPoint paneeli = f.FOppAakkPnl->Widget()->mapTo(f.Widget(), QPoint(f.FOppAakkPnl->Width() - 4, 10));
  EXPECT_EQ(kuva.pixelColor(paneeli.x(), paneeli.y()), QColor(Qt::white));
  // A wider window widens the two left columns alike.
  f.SetClientWidth(875);
  Application->ProcessMessages();
  // Equal widths alone would also pass if neither column had grown, hence the second check against
  // a fixed width.
  EXPECT_EQ(f.OptiotGrp->Width(), f.FTulTyyppiGrp->Width());
  EXPECT_GT(f.OptiotGrp->Width(), 214);
  f.Hide();

  std::unique_ptr<TSrvAkkLaskinFrm> l(TKysyPvmOptFrm::Luo<TSrvAkkLaskinFrm>());
  l->Show();
  Application->ProcessMessages();
  QImage laskin = l->Widget()->grab().toImage();
  laskin.save(testsupport::RenderPath(QStringLiteral("TSrvAkkLaskinFrm.png")));
  EXPECT_EQ(laskin.width(), 330);
  // The calculator's window is narrow, so the controls that reach furthest right are checked
  // against the group's edge.
  for (TControl* c : std::initializer_list<TControl*>{l->FOpetuspaivatGrp, l->FTuntejaPerOTPEdit})
    EXPECT_LE(c->Left() + c->Width(), l->OptiotGrp->Width()) << c->Name().toStdString();
  l->Hide();
}

}  // namespace
