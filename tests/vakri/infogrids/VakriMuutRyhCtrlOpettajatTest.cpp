/*
 * Exercises the editing grid for teachers, and in one case the one for classes, in three settings:
 * a small school built by hand, a fake registry server, and a demo school on a fake timetabling
 * server. Column tests store a layout in the school, rebuild the columns and read back numbers,
 * widths and modes. Menu tests replace the application's services with callbacks that record what
 * would have been opened. The user, the register collection, the interaction service and the hint
 * window class are global, so they are set around the code that needs them and then put back or
 * cleared.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "controls/OptionReq.h"
#include "support/VakriTestiPalvelut.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "platform/Menus.h"
#include "InfoGridTestSupport.h"
#include "session/SessionTestFixture.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QImage>
#include <QTest>
#include "support/FakeCardStore.h"
#include "vakri/grid/VakriRyhmittelyCtrlTyomaarat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlOpettajat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTilat.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/views/HtmlHint.h"
#include "vakri/views/VakriVarit.h"

namespace opettajatest {

namespace {

// Writes the low byte first, and negative values come out in two's complement: 300 becomes 2C 01
// and -150 becomes 6A FF.
QByteArray OptI16(int V) {
  QByteArray b(2, '\0');
  b[0] = static_cast<char>(V & 0xFF);
  b[1] = static_cast<char>((V >> 8) & 0xFF);
  return b;
}
// One layout record is four 16-bit values, 8 bytes in all, and the leading 8 equals that size. A
// layout is simply such records one after another, and an empty array means nothing is stored.
QByteArray OptSarakeTietue(int Nro, int Leveys, int Paikka) {
  return OptI16(8) + OptI16(Nro) + OptI16(Leveys) + OptI16(Paikka);
}

// A teacher grid over a school of three teachers, without a registry.
class OptTiedotTest : public ::testing::Test {
 protected:
  OptTiedotTest() {
    LataaVarit(nullptr, true);
    // The user is global state that allows every operation here, so permissions do not limit what
    // the grid shows or does.
    auto u = std::make_unique<TVakriUser>();
    u->SetOnVakriSallittu([](int32_t) { return true; });
    SetVakriUser(std::move(u));
    const char* nimet[] = {"Aalto", "Berg", "Castren"};
    // The card numbers are 5, 12 and 0, and the names rise alphabetically with the index.
    for (int i = 0; i < 3; ++i)
      opet.push_back(static_cast<TOpettaja*>(koulu.CreateResurssi(
          vakrityyppi::Opettaja, i == 0 ? 5 : (i == 1 ? 12 : 0), QStringLiteral("T%1").arg(i),
          QString::fromUtf8(nimet[i]), QString(), QStringLiteral("Z%1").arg(3 - i), QString(), QString(), QString())));
    form.SetBounds(0, 0, 900, 400);
  }
  // The body runs before the members are destroyed, so the global user is already gone when the
  // form and the school are taken down.
  ~OptTiedotTest() override { SetVakriUser(nullptr); }
  // Kept apart from the constructor so that a test can first store a layout or install services.
  // The school and the base type are set before the columns are built, and the rows come last.
  void Luo() {
    grid = new TOptTiedotCtrl(&form);
    grid->SetParent(&form);
    grid->SetBounds(0, 0, 880, 360);
    grid->SetKoulu(&koulu);
    grid->SetPerusTyyppi(2);
    grid->CreateSarakkeet(QString());
    grid->SetNakyvaLista(koulu.Opettajat());
  }
  std::vector<int> Numerot() const {
    std::vector<int> v;
    for (int i = 0; i < grid->SarakeCount(); ++i) v.push_back(grid->Sarake(i)->Nro());
    return v;
  }
  void Valitse(std::initializer_list<TOpettaja*> Oliot) {
    TSafeTList l;
    for (TOpettaja* o : Oliot) l.Add(static_cast<TObject*>(o));
    grid->SetValitutOliot(&l);
  }
  TVakriKoulu koulu;
  std::vector<TOpettaja*> opet;
  // Members are destroyed in reverse order, so the form, which owns the grid, goes before the
  // school whose teachers the grid refers to.
  TForm form;
  TOptTiedotCtrl* grid = nullptr;
};

TEST_F(OptTiedotTest, DefaultColumnsSortAndBillingParts) {
  Luo();
  const std::vector<int> oletus{300, 301, 302, 303, 305, 309, 307, 308, 310, 304, 306, 311, 398, 395, 312};
  EXPECT_EQ(Numerot(), oletus);
  EXPECT_EQ(grid->SarakeBase(), 300);
  EXPECT_TRUE(grid->ShowSummat());
  EXPECT_EQ(grid->SummaRiviMode(), srmRiviLkm);
  ASSERT_NE(grid->NimiSarake(), nullptr);
  EXPECT_EQ(grid->NimiSarake()->Nro(), 301);
  // Lajittelu is the expected sort column, with -1 for none. Osat is a bit mask: columns 396 and
  // 381 together give 6, that is 2 + 4, and 382 gives 8. A negative width hides a column, so
  // sorting by name with 301 at -150 leaves nothing to sort by.
  struct {
    const char* Nimi;
    bool NimenMukaan;
    QByteArray Asettelu;
    int Lajittelu;
    uint8_t Osat;
  } tapaukset[] = {
      {"by abbreviation", false, QByteArray(), 300, 0},
      {"by name", true, QByteArray(), 301, 0},
      {"by name, name hidden", true, OptSarakeTietue(301, -150, 100), -1, 0},
      {"cost centre and code 1", false, OptSarakeTietue(396, 0, 100) + OptSarakeTietue(381, 0, 100), 300, 6},
      {"code 2", false, OptSarakeTietue(382, 0, 100), 300, 8},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    koulu.SetSortResCaptionsByName(t.NimenMukaan);
    koulu.SetOpeSarStr(t.Asettelu);
    // The same grid is rebuilt for each case, so a sort column or billing part left over from the
    // previous layout would also show up here.
    grid->CreateSarakkeet(QString());
    EXPECT_EQ(grid->SortSarake() ? grid->SortSarake()->Nro() : -1, t.Lajittelu);
    EXPECT_EQ(grid->LaskutunnisteOsat(), t.Osat);
  }
  // The superior and the post keep their own stored widths.
  koulu.SetOpeSarStr(OptSarakeTietue(318, 120, 100) + OptSarakeTietue(319, -100, 100));
  grid->CreateSarakkeet(QString());
  // Without this flag the loop would pass even if column 318 were missing, since its width is only
  // compared when the column is found.
  bool virka = false;
  for (int i = 0; i < grid->SarakeCount(); ++i) {
    EXPECT_NE(grid->Sarake(i)->Nro(), 319);
    if (grid->Sarake(i)->Nro() == 318) {
      virka = true;
      EXPECT_EQ(grid->Sarake(i)->Width(), 120);
    }
  }
  EXPECT_TRUE(virka);
  // The workload columns carry their modes.
  koulu.SetOpeSarStr(QByteArray());
  grid->CreateSarakkeet(QString());
  auto* kokonais = dynamic_cast<TOpeTyoMaaraTavoiteSarake*>(grid->Sarake(3));
  ASSERT_NE(kokonais, nullptr);
  EXPECT_EQ(kokonais->Moodi(), tmmKaikki);
  EXPECT_EQ(kokonais->EditMode(), editText);
  auto* opetus = dynamic_cast<TOpeTyoMaaraTavoiteSarake*>(grid->Sarake(6));
  ASSERT_NE(opetus, nullptr);
  EXPECT_EQ(opetus->Moodi(), tmmOpetus);
  const QString hint = opetus->Hint();
  EXPECT_TRUE(hint.startsWith(QStringLiteral("Opetusta"))) << hint.toStdString();
  EXPECT_TRUE(hint.contains(QStringLiteral("Opetusta = kokonaistyöaika - muuta työtä")));
}

TEST_F(OptTiedotTest, DescriptionAndDefaultResourceColumns) {
  auto* huone = static_cast<THuone*>(koulu.CreateResurssi(vakrityyppi::Huone, 0, QStringLiteral("H1"),
                                                          QStringLiteral("Kemia"), QString(), QStringLiteral("H1"),
                                                          QString(), QString(), QString()));
  auto* muu = koulu.CreateResurssi(vakrityyppi::MuuResurssi, 0, QStringLiteral("M1"), QStringLiteral("Tykki"),
                                   QString(), QStringLiteral("M1"), QString(), QString(), QString());
  opet[0]->SetKuvaus(QStringLiteral("Lehtori"));
  opet[0]->SetHuone(huone);
  opet[0]->MuutResurssit()->Add(static_cast<TObject*>(muu));
  // Width 0 does not hide a column, it only leaves the width unset. All three share position 100,
  // and the expected order places them at separate points among the default columns rather than
  // together.
  koulu.SetOpeSarStr(OptSarakeTietue(313, 0, 100) + OptSarakeTietue(321, 0, 100) + OptSarakeTietue(322, 0, 100));
  Luo();
  const std::vector<int> oletus{300, 301, 313, 302, 303, 305, 309, 307, 308, 310, 304, 306, 311, 321, 322, 398, 395, 312};
  EXPECT_EQ(Numerot(), oletus);
  struct {
    int Nro;
    TSarakeEditMode Edit;
    const char* Teksti;
    const char* Hint;
  } const tapaukset[] = {
      {313, editText, "Lehtori", ""},
      {321, editCombo, "H1", "Opettajan opetustila oletuksena"},
      {322, editCombo, "M1", "Opettajan muut resurssit oletuksena"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nro);
    // The expected list doubles as an index, since it was just shown to equal the grid's columns:
    // 313 is found at 2, 321 at 13 and 322 at 14.
    TRyhSarake* s = grid->Sarake(static_cast<int>(std::find(oletus.begin(), oletus.end(), t.Nro) - oletus.begin()));
    ASSERT_EQ(s->Nro(), t.Nro);
    EXPECT_EQ(s->EditMode(), t.Edit);
    EXPECT_EQ(s->GetInfo(opet[0]), QString::fromUtf8(t.Teksti));
    // The second teacher has none of these set, so each column must give an empty text.
    EXPECT_EQ(s->GetInfo(opet[1]), QString());
    EXPECT_EQ(s->Hint(), QString::fromUtf8(t.Hint));
    // A picker is attached to the two combo columns only; the plain text column must have none.
    EXPECT_EQ(s->OnOpenPicker != nullptr, t.Edit == editCombo);
  }
  EXPECT_TRUE(grid->Sarake(14)->MultiSelect()) << "several other resources";
}

TEST_F(OptTiedotTest, WorkTimeTypesAndOtherWorkOpenTheirWindowsAndFollowTheClickedTeacher) {
  TForm* ikkuna = nullptr;  // the grid frees the windows it opened
  std::vector<std::pair<TObject*, bool>> talajit;
  std::vector<int> muuTyo;
  testsupport::TVakriTestiPalvelut palvelut;
  // The scope is declared after the services it installs, so it ends first and the grid is never
  // left with services that have been destroyed.
  TVakriPalvelutScope scope(palvelut);
  // The window is passed by reference, so the form made on the first call stays in the caller's
  // variable and is reused on the next. The bool records whether the call was meant to show the
  // window or only to update it.
  palvelut.OnAvaaOpettajanTALajit = [&](TForm*& Ikkuna, TVakriKoulu*, TObject* Olio, bool Nayta) {
    if (!Ikkuna) Ikkuna = new TForm;
    ikkuna = Ikkuna;
    Ikkuna->Show();
    talajit.emplace_back(Olio, Nayta);
  };
  palvelut.OnLisaaMuutaTyotaOpettajille = [&](TForm*&, TVakriKoulu*, TSafeTList* Valitut) {
    muuTyo.push_back(Valitut->Count());
  };
  Luo();
  ASSERT_NE(grid->LisaaMuutaTyotaMenu(), nullptr);
  Valitse({opet[0]});
  grid->AvaaTALajit()->Click();
  Valitse({opet[1]});
  grid->OnClick(grid);  // the open window follows the row
  Valitse({opet[0], opet[2]});
  // With two teachers selected, one call has to receive both, which gives the single count of 2
  // expected at the end.
  grid->LisaaMuutaTyotaMenu()->Click();
  ikkuna->Hide();
  Valitse({opet[2]});
  grid->OnClick(grid);  // a hidden window stays as it was
  // The menu click gives the first entry with true, and the row click with the window open gives
  // the second with false. The last click, made after hiding the window, adds nothing.
  const std::vector<std::pair<TObject*, bool>> odotetut{{opet[0], true}, {opet[1], false}};
  EXPECT_EQ(talajit, odotetut);
  EXPECT_EQ(muuTyo, std::vector<int>{2});
}

TEST_F(OptTiedotTest, WorkTimeTypeItemsFollowTheFeatureAndTheirColumns) {
  Luo();
  grid->MenuPopup(grid->MainMenu());
  EXPECT_FALSE(grid->LisaaTALaji()->Visible()) << "feature off";
  EXPECT_FALSE(grid->AvaaTALajit()->Visible());
  EXPECT_FALSE(grid->TunnitSelkarseen()->Visible()) << "no registry session";
  // The two work time items and the hours item exist but are hidden, whereas this one is not
  // created at all in a grid made without a workload register.
  EXPECT_EQ(grid->AvaaTyomaaraRek(), nullptr);
}

// A person reads the cut workload captions by moving the pointer along the
// header: each section the pointer rests on shows its own hint, one after
// another, without the pointer leaving the window.
TEST_F(OptTiedotTest, HeaderHintsFollowThePointerFromSectionToSection) {
  THtmlHintWindow::Install();
  Luo();
  form.Show();
  // The test also checks that hints leave the window active, so it must be active before the
  // pointer moves.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()->window()));
  QWidget* otsikko = grid->Header()->Widget();
  auto sarake = [this](int Nro) -> TRyhSarake* {
    for (int i = 0; i < grid->SarakeCount(); ++i)
      if (grid->Sarake(i)->Nro() == Nro) return grid->Sarake(i);
    return nullptr;
  };
  // Looks the window up anew on each call, because it may not have been made yet. The result can
  // then be null, and callers have to check for that.
  auto vihje = [] { return dynamic_cast<THtmlHintWindow*>(Application->HintWindowIfMade()); };
  struct {
    int Nro;
    const char* Teksti;  // empty: the caption fits and no hint shows
  } const tapaukset[] = {
      {305, "Suunn. kokonaistyöaika"}, {309, "Vaje/ylitys, kokonaistyöaika"}, {303, "Kokonaistyöaika"},
      {300, ""},  {305, "Suunn. kokonaistyöaika"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nro);
    TRyhSarake* s = sarake(t.Nro);
    ASSERT_NE(s, nullptr);
    QTest::mouseMove(otsikko, QPoint(s->Left() + s->Width() / 2, otsikko->height() / 2));
    const QString odotettu = QString::fromUtf8(t.Teksti);
    if (odotettu.isEmpty()) {
      // Checked at once without waiting, so the old hint has to disappear with the move itself and
      // not after a delay.
      EXPECT_TRUE(!vihje() || !vihje()->Showing()) << "the previous section's hint went with the pointer";
      continue;
    }
    // Polls until the hint appears, because it need not be up right after the move. Only the start
    // of the text is compared, as more may follow the caption.
    const bool nakyy = QTest::qWaitFor([&] { return vihje() && vihje()->Showing() && vihje()->Text().startsWith(odotettu); });
    EXPECT_TRUE(nakyy) << (vihje() ? vihje()->Text().toStdString() : std::string("no hint window"));
    EXPECT_TRUE(form.Widget()->window()->isActiveWindow()) << "the hint leaves the grid's window active";
  }
  Application->SetHintWindowClass(nullptr);
}

// The same grid with a registry session on the fake registry server.
class OptRekisteriTest : public sessiontest::TSessionFixture {
 protected:
  void SetUp() override {
    Connect(false);
    savetest::UseRegisters(FKannat, {"OptHenk", "opttyomaarat"});
    LataaVarit(nullptr, true);
    auto u = std::make_unique<TVakriUser>();
    u->SetOnVakriSallittu([](int32_t) { return true; });
    SetVakriUser(std::move(u));
    for (int i = 0; i < 3; ++i)
      opet.push_back(static_cast<TOpettaja*>(koulu.CreateResurssi(
          vakrityyppi::Opettaja, i == 0 ? 5 : (i == 1 ? 12 : 0), QStringLiteral("T%1").arg(i),
          QStringLiteral("Ope %1").arg(i), QString(), QStringLiteral("O%1").arg(i), QString(), QString(), QString())));
    form.SetBounds(0, 0, 900, 400);
    grid = new TOptTiedotCtrl(&form);
    grid->SetParent(&form);
    grid->SetBounds(0, 0, 880, 360);
    grid->SetKoulu(&koulu);
    grid->SetPerusTyyppi(2);
    // The registers are handed over by hand, since this fixture does not make its own the global
    // collection while the grid is constructed. They are set before the columns are built.
    grid->SetSelkarKanta(FKannat.FindRekByName(QStringLiteral("OptHenk")));
    grid->SetTyomaaraKanta(FKannat.FindRekByName(QStringLiteral("opttyomaarat")));
    grid->CreateSarakkeet(QString());
    grid->SetNakyvaLista(koulu.Opettajat());
    SetInteractionService(&script);
  }
  void TearDown() override {
    SetInteractionService(nullptr);
    SetVakriUser(nullptr);
    sessiontest::TSessionFixture::TearDown();
    // Checked after everything is taken down: a dialog that was scripted but never opened fails
    // the test here.
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  // Collects the search line of each HAE request, which is the parameter at index 1. The parameter
  // at index 0 is the register name.
  std::vector<QByteArray> HakuRivit() {
    std::vector<QByteArray> v;
    for (const auto& r : FServer.RequestsFor("HAE ")) v.push_back(fakeserver::ParseParams(r.Payload).RawAt(1));
    return v;
  }
  TVakriKoulu koulu;
  std::vector<TOpettaja*> opet;
  TForm form;
  TOptTiedotCtrl* grid = nullptr;
  TInteractionScript script;
};

// The captions of the popup menu's top level, in order.
QStringList OptValikko(TOptTiedotCtrl* Grid) {
  QStringList l;
  TMenuItem* juuri = Grid->MainMenu()->Items();
  for (int i = 0; i < juuri->Count(); ++i) l << juuri->Items(i)->Caption();
  return l;
}

TEST_F(OptRekisteriTest, RegistryItemsSitTogetherAndOtherWorkFollowsTheCardNumber) {
  // The registers are looked up by name when the grid is made.
  TClientKannat* vanhat = ClientKannat();
  // The global collection is swapped only around the constructor, and no assertion stands between
  // the swap and the restoring, so the old one is put back in any case.
  SetClientKannat(&FKannat);
  auto* g = new TOptTiedotCtrl(&form);
  SetClientKannat(vanhat);
  EXPECT_EQ(g->TyomaaraKanta(), FKannat.FindRekByName(QStringLiteral("opttyomaarat")));
  const QStringList l = OptValikko(g);
  const int avaa = static_cast<int>(l.indexOf(QStringLiteral("Avaa Selkarissa...")));
  // At least 1, because the item before it must be the separator, and the slice below starts
  // there. A missing item gives -1 and stops here too.
  ASSERT_GE(avaa, 1);
  EXPECT_EQ(l.mid(avaa - 1, 4), (QStringList{QStringLiteral("-"), QStringLiteral("Avaa Selkarissa..."),
                                             QStringLiteral("Avaa työmäärät Selkarissa..."), QStringLiteral("-")}));
  // The slice puts the closing separator at avaa + 2, so this is the first item of the next group.
  // If the list ended there, value would give an empty string instead of reading past the end.
  EXPECT_EQ(l.value(avaa + 3), QStringLiteral("Näytä valitun ryhmittely..."));
  const int nro = static_cast<int>(l.indexOf(QStringLiteral("Muuta Selkarin korttinumero...")));
  ASSERT_GE(nro, 0);
  EXPECT_EQ(l.mid(nro + 1, 3), (QStringList{QStringLiteral("-"), QStringLiteral("Lisää opettajalle muuta työtä..."),
                                            QStringLiteral("Lisää opettajalle työaikalajeja...")}));
}

TEST_F(OptRekisteriTest, FieldSearchForCardNumbersFiveAndTwelve) {
  ASSERT_NE(grid->TyomaaraKanta(), nullptr);
  // Each card number gives one K3^V1 term, and the terms are joined with OR inside the
  // parentheses, so the K1 condition applies to all of them.
  EXPECT_EQ(TOptTiedotCtrl::TyomaaraHakuRivi({5, 12}), QStringLiteral("K1=%B0% AND (K3^V1=5 OR K3^V1=12)"));
  // The server answers the search with cards 41 and 42, and these numbers, not the teachers' 5 and
  // 12, must reach the opening call as "41,42".
  FServer.SetHandler("HAE ", [](const TFakeRequest&, TFakeRegistryServer&) {
    return TFakeReply::Of(
        fakeserver::BuildParams(200, {fakeserver::RawParam(fakeserver::HitReply({{41, "Ope 0"}, {42, "Ope 1"}}))}));
  });
  // The registry recognises both teachers by their identifiers.
  FServer.SetHandler("HMKL", [](const TFakeRequest&, TFakeRegistryServer&) {
    return TFakeReply::Of(fakeserver::HitReply({{5, "T0<|><|>#5_Ope/0"}, {12, "<|><|>T1"}}));
  });
  QString avatut;
  TKanta* avattuKanta = nullptr;
  testsupport::TVakriTestiPalvelut palvelut;
  TVakriPalvelutScope scope(palvelut);
  palvelut.OnPaaRuutuOn = [] { return true; };
  palvelut.OnAvaaSelkarsessa = [&](TKanta* K, const QString& Nrot, const QString&, const QString&) {
    avattuKanta = K;
    avatut = Nrot;
  };
  TSafeTList l;
  l.Add(static_cast<TObject*>(opet[0]));
  l.Add(static_cast<TObject*>(opet[1]));
  grid->SetValitutOliot(&l);
  // Drops whatever was sent while the grid was set up, so the counts below cover only the click.
  FServer.ClearRequests();
  grid->AvaaTyomaaraRekClick(nullptr);
  EXPECT_EQ(HakuRivit(), std::vector<QByteArray>{QByteArray("K1=%B0% AND (K3^V1=5 OR K3^V1=12)")});
  const auto haut = FServer.RequestsFor("HAE ");
  ASSERT_EQ(haut.size(), 1u);
  // The register name is compared in lower case, so its spelling in the request does not matter.
  EXPECT_EQ(fakeserver::ParseParams(haut[0].Payload).RawAt(0).toLower(), QByteArray("opttyomaarat"));
  EXPECT_EQ(avatut, QStringLiteral("41,42"));
  EXPECT_EQ(avattuKanta, grid->TyomaaraKanta());

  // No workload cards: the user is told, nothing opens.
  FServer.SetHandler("HAE ", [](const TFakeRequest&, TFakeRegistryServer&) {
    return TFakeReply::Of(fakeserver::BuildParams(200, {fakeserver::RawParam(fakeserver::HitReply({}))}));
  });
  // Without clearing, the numbers from the first click would still be here and the emptiness check
  // below would fail.
  avatut.clear();
  QString viesti;
  // The dialog is scripted before the click, because the click runs it to the end. The answer
  // callback saves the text so that it can be checked afterwards.
  script.ExpectModal(QStringLiteral("Avaa työmäärät Selkarissa"), [&](TCustomForm& Form) {
    auto* r = dynamic_cast<TOptionRequForm*>(&Form);
    if (!r) return static_cast<int>(mrCancel);
    viesti = r->Viesti->Text();
    r->Ok->Click();
    return r->ModalResult();
  });
  grid->AvaaTyomaaraRekClick(nullptr);
  EXPECT_TRUE(avatut.isEmpty());
  EXPECT_TRUE(viesti.startsWith(QStringLiteral("Valituille opettajille ei löytynyt yhtään korttia"))) << viesti.toStdString();
}

// A class opens its students' cards in the student register, not the
// class register, after the registry has recognised them.
class LkRekisteriTest : public sessiontest::TSessionFixture {
 protected:
  void SetUp() override {
    Connect(false);
    savetest::UseRegisters(FKannat, {"OppHenk", "Kuvat", "koulut", "Lk"});
  }
};

TEST_F(LkRekisteriTest, CtrlEOnAClassOpensItsStudentsInTheStudentRegister) {
  TVakriKoulu koulu;
  auto* lk = static_cast<TLuokka*>(koulu.CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("7A"), QString()));
  for (int nro : {31, 32}) {
    TResurssi* o = koulu.CreateResurssi(vakrityyppi::Oppilas, nro, QStringLiteral("S%1").arg(nro),
                                        QStringLiteral("Opp %1").arg(nro), QString(), QString(), QString(), QString(),
                                        QString());
    // The link is made both ways: the class gets the student, and on the next line the student
    // gets the class as its main group.
    lk->AddOppResurssi(o);
    o->SetMainRyhma(lk);
  }
  koulu.HandleChanges();
  FServer.SetHandler("HMKL", [](const TFakeRequest&, TFakeRegistryServer&) {
    return TFakeReply::Of(fakeserver::HitReply({{31, "<|><|>S31"}, {32, "<|><|>S32"}}));
  });
  QStringList avatut;
  testsupport::TVakriTestiPalvelut palvelut;
  TVakriPalvelutScope scope(palvelut);
  palvelut.OnPaaRuutuOn = [] { return true; };
  palvelut.OnAvaaSelkarsessa = [&](TKanta* K, const QString& Nrot, const QString&, const QString&) {
    // Records the register's name together with the numbers, since the point is which register the
    // cards open in and not only which cards.
    avatut << K->Nimi() + QLatin1Char(':') + Nrot;
  };
  TForm form;
  form.SetBounds(0, 0, 600, 300);
  // The grid finds the class register when it is made.
  TClientKannat* vanhat = ClientKannat();
  SetClientKannat(&FKannat);
  auto* grid = new TLkTiedotCtrl(&form);
  SetClientKannat(vanhat);
  ASSERT_NE(grid->AvaaSelkarRek(), nullptr);
  grid->SetParent(&form);
  grid->SetBounds(0, 0, 580, 280);
  grid->SetKoulu(&koulu);
  grid->SetPerusTyyppi(11);
  grid->CreateSarakkeet(QString());
  TSafeTList luokat;
  luokat.Add(static_cast<TObject*>(lk));
  grid->SetNakyvaLista(&luokat);
  grid->SetValitutOliot(&luokat);
  // The form is shown and its pending events are handled before the key press is sent to the grid.
  form.Show();
  Application->ProcessMessages();
  QTest::keyClick(grid->Widget(), Qt::Key_E, Qt::ControlModifier);
  Application->ProcessMessages();
  // A single entry proves that both students open in one call, and its prefix that the student
  // register was used although the class register is also there.
  EXPECT_EQ(avatut, QStringList{QStringLiteral("OppHenk:31,32")});
  EXPECT_EQ(FServer.RequestsFor("HMKL").size(), 1u);
}

// The demo school's teachers on the fake timetabling server.
class OptDemoTest : public infogridtest::InfoGridTest {
 protected:
  void SetUp() override {
    InfoGridTest::SetUp();
    if (HasFatalFailure()) return;
    // The base fixture's own grid sits on the same form, so it is hidden and only the teacher grid
    // made here is shown.
    grid->SetVisible(false);
    og = new TOptTiedotCtrl(form.get());
    og->SetParent(form.get());
    og->SetBounds(0, 0, 880, 460);
    og->SetKoulu(FKoulu);
    og->SetPerusTyyppi(2);
    og->SetOwnerForm(form.get());
    og->CreateSarakkeet(QString());
    og->SetNakyvaLista(FKoulu->Opettajat());
  }
  TOptTiedotCtrl* og = nullptr;
};

TEST_F(OptDemoTest, DeletionQuestionCountsTheTeachersMarkings) {
  // A teacher on the demo school's lessons.
  TOpettaja* merkitty = nullptr;
  // Both loops also stop on merkitty, so the search ends at the first teacher found on any bar.
  for (int i = 0; i < FKoulu->Palkit()->Count() && !merkitty; ++i) {
    TPalkki* p = VakriOlioAs<TPalkki>(FKoulu->Palkit(), i);
    for (int j = 0; j < FKoulu->Opettajat()->Count() && !merkitty; ++j) {
      auto* o = VakriOlioAs<TOpettaja>(FKoulu->Opettajat(), j);
      if (p->ResurssiExists(o, false, thVakriUser)) merkitty = o;
    }
  }
  ASSERT_NE(merkitty, nullptr);
  TSafeTList l;
  l.Add(static_cast<TObject*>(merkitty));
  og->SetValitutOliot(&l);
  QString viesti;
  // The question is answered with No, which is why no DELO request may reach the server at the
  // end.
  Vastaa(QStringLiteral("Poistetaanko?"), false, &viesti);
  og->PoistaOlioita();
  // Only the start and the end of the text are compared, because the number of markings between
  // them depends on the demo school's data.
  EXPECT_TRUE(viesti.startsWith(QStringLiteral("Valittuja resursseja on merkitty "))) << viesti.toStdString();
  EXPECT_TRUE(viesti.endsWith(QStringLiteral("Haluatko poistaa valitut resurssit? (1 kpl)"))) << viesti.toStdString();
  EXPECT_TRUE(Pyynnot("DELO").empty());
}

TEST_F(OptDemoTest, RenderOfTheDemoSchoolsTeachers) {
  // The first teacher gets a working time and a realised workload short of it.
  auto* eka = dynamic_cast<TOpettaja*>(static_cast<TObject*>(og->Oliot()->Items(0)));
  ASSERT_NE(eka, nullptr);
  // Times are given in minutes, so 1624 * 60 shows as 1624:00. The realised 1500 hours are 124
  // short of that, which gives -124:00; the 100 hours of other work do not enter this figure.
  eka->SetKokonaisTyoaika(1624 * 60);
  eka->SetMuuTyoaika(100 * 60);
  eka->SetTyosuhde(0);
  eka->Tuntimaara()->ToteutunutYhteensa()->SetYhteensa(1500 * 60);
  ASSERT_EQ(og->Sarake(2)->GetInfo(eka), QStringLiteral("1624:00"));
  ASSERT_EQ(og->Sarake(4)->GetInfo(eka), QStringLiteral("-124:00"));
  TBitmap bm;
  og->PaintTo(bm);
  const QImage kuva = bm.ToImage();
  kuva.save(testsupport::RenderPath(QStringLiteral("opettajat.png")));
  ASSERT_EQ(kuva.width(), 880);
  const int top = og->PiirtoRect().Top;
  const int h = og->Rivikorkeus();
  // Abbreviation 50 by default; the name 170 wide and no hourly-teacher
  // column, as the demo school's stored layout has them; the workload
  // column's default 80.
  EXPECT_EQ(og->Sarake(0)->Width(), 50);
  EXPECT_EQ(og->Sarake(1)->Left(), 50);
  EXPECT_EQ(og->Sarake(1)->Width(), 170);
  EXPECT_EQ(og->Sarake(2)->Nro(), 303);
  // The left edges add up: 50 for the abbreviation and 170 for the name put the third column at
  // 220.
  EXPECT_EQ(og->Sarake(2)->Left(), 220);
  EXPECT_EQ(og->Sarake(2)->Width(), 80);
  // The teacher's name in dark ink on the first row.
  int tummin = 255;
  // Looks for the darkest pixel on the middle line of the first row, staying a few pixels inside
  // the name column, which runs from 50 to 220.
  for (int x = 54; x < 215; ++x) tummin = std::min(tummin, qGray(kuva.pixel(x, top + h / 2)));
  EXPECT_LT(tummin, 100);
  // Negative shortfalls are drawn in red where the model gives them.
  TRyhSarake* vajaus = og->Sarake(4);
  ASSERT_EQ(vajaus->Nro(), 309);
  // The bound keeps one further row's height free below the row examined, so a row cut off at the
  // bottom edge is not sampled.
  for (int i = 0; i < og->Oliot()->Count() && top + (i + 2) * h < og->PiirtoRect().Bottom; ++i) {
    auto* o = static_cast<TObject*>(og->Oliot()->Items(i));
    if (vajaus->GetIntSisalto(o) >= 0) continue;
    int punaiset = 0;
    for (int x = vajaus->Left() + 1; x < vajaus->Left() + vajaus->Width(); ++x)
      for (int y = top + i * h; y < top + (i + 1) * h; ++y) {
        const QRgb p = kuva.pixel(x, y);
        // Counts a pixel as red when red is strong and both green and blue are low, which leaves
        // out dark text and light backgrounds.
        if (qRed(p) > 150 && qGreen(p) < 110 && qBlue(p) < 110) ++punaiset;
      }
    EXPECT_GT(punaiset, 3) << i;
    // One negative row is enough, so the search ends with the first one found.
    break;
  }
  // The first teacher is on row 0 and negative by the values set above, so the loop had a row to
  // examine and did not pass by skipping them all.
  EXPECT_LT(vajaus->GetIntSisalto(eka), 0);
}

}  // namespace

}  // namespace opettajatest
