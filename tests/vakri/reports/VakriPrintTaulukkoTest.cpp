/*
 * Checks what table and list reports have in common: footer rules, paging, the update timer,
 * teacher details and the order of chains. A small derived report notes the page state on each
 * body call in a vector owned by the test, so the notes can be read after the report is gone. The
 * fixture shares one demo school and installs its own running timer for each test. The chain tests
 * do without the fixture and build a tiny school by hand.
 */
#include "vakri/reports/VakriPrintTaulukko.h"

#include <gtest/gtest.h>

#include "platform/ExtCtrls.h"
#include "print/TulostusCanvas.h"

#include <QDir>
#include <QFile>
#include <memory>
#include <stdexcept>

#include "platform/ExtCtrls.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusForm.h"
#include "print/TulostusPrint.h"
#include "print/TulostusTauluSelkar.h"
#include "support/FakeVakriDemoKoulu.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriKantaExport.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "support/GlobalPrinterScope.h"

namespace {

// A table report: one body row per page; a footer row on request.
class TTaulukkoTestiTuloste : public TVakriPerusTaulukkoTuloste {
 public:
  // State at the moment a page's body is built: the table's step index, its VainSivutus flag, and
  // whether the update timer was running.
  struct Sivu {
    int KetjuIdx;
    bool EdellinenKeratty;
    bool AjastinPaalla;
  };
  // Null turns the log off. Only the address is kept, so the vector has to live until the pages
  // are built.
  std::vector<Sivu>* Sivut = nullptr;
  bool Alatunniste = false;
  bool Kaada = false;
  TSpecialRules* Saannot = nullptr;

  TTaulukkoTestiTuloste() {
    SetCaption(QStringLiteral("Taulukko"));
    SetTunniste("testitaulukko");
    SetTulosteTyyppi(ttVakriTyojarjestys);
  }
  void TulostaRunko() override {
    TVakriUpdateTimer* t = VakriUpdateTimer();
    if (Sivut) Sivut->push_back({Taulu()->KetjuIdx(), Taulu()->VainSivutus(), t && t->Enabled()});
    // Thrown after the entry is pushed, so a failed body still leaves proof that it ran and of the
    // timer's state.
    if (Kaada) throw std::runtime_error("body failed");
    int rivi = 0;
    // A page built directly may have no object to print; its row then gets an empty text.
    LisaaRivi(rivi, 500)->SetText(TulOlio() ? TulOlio()->Caption() : QString());
  }
  void TulostaAlatunniste() override {
    // Returning here adds no cell to the footer grid, which gives the empty-footer case.
    if (!Alatunniste) return;
    Taulu()->FooterGrid()->SetColCount(1);
    Taulu()->FooterGrid()->CreateCell(0, 0, 0)->SetText(QStringLiteral("alatunniste"));
  }
  void Rakenna() {
    LuoOtsikkoGrid();
    // Both footer rules are asked for before it is known whether the footer gets any content. They
    // are read back only after the footer has been built, because they are expected to be gone if
    // it stayed empty.
    LuoPaaGrid(TSpecialRules{RelativeFromFooter, LiftFooter});
    LuoAlatunnisteGrid();
    RakennaRunkoJaAlatunniste();
    if (Saannot) *Saannot = Taulu()->MainGrid()->SpecialRules();
  }
};

class VakriPrintTaulukkoTest : public ::testing::Test {
 protected:
  testsupport::TGlobalPrinterScope FTulostin;
  static void SetUpTestSuite() {
    FVienti = RakennaFakeVakriKoulu(FakeVakriDemoKoko(), QStringLiteral("Demo")).release();
  }
  static void TearDownTestSuite() {
    delete FVienti;
    FVienti = nullptr;
  }
  void SetUp() override {
    UnohdaTulosteValinnat();
    FVanha = SetVakriUpdateTimer(&FAjastin);
    // Started here so that a report which switches the timer off, or fails to switch it back on,
    // makes a visible difference.
    FAjastin.SetEnabled(true);
  }
  void TearDown() override {
    FAjastin.SetEnabled(false);
    // FAjastin dies with the fixture, so the former timer has to be put back first; otherwise the
    // global pointer would lead to a destroyed object.
    SetVakriUpdateTimer(FVanha);
  }
  TVakriKoulu* Koulu() const { return FVienti->Koulu(); }
  TVakriBaseClass* Opettaja(int i) const { return static_cast<TVakriBaseClass*>(Koulu()->Opettajat()->Items(i)); }
  static TCliKantaExport* FVienti;
  TVakriUpdateTimer FAjastin;
  TVakriUpdateTimer* FVanha = nullptr;
  TInteractionScript script;
};
TCliKantaExport* VakriPrintTaulukkoTest::FVienti = nullptr;

TEST_F(VakriPrintTaulukkoTest, AnEmptyFooterLetsTheMainGridRunToThePageBottom) {
  for (bool alatunniste : {false, true}) {
    SCOPED_TRACE(alatunniste);
    auto* r = new TTaulukkoTestiTuloste();
    r->SetKoulu(Koulu());
    r->LuoTulostusTaulu();
    TSpecialRules saannot;
    r->Saannot = &saannot;
    r->Alatunniste = alatunniste;
    r->Rakenna();
    EXPECT_EQ(saannot.Contains(RelativeFromFooter), alatunniste);
    EXPECT_EQ(saannot.Contains(LiftFooter), alatunniste);
    r->Close();
  }
}

TEST_F(VakriPrintTaulukkoTest, AFailingBodySwitchesTheUpdateTimerBackOn) {
  auto* r = new TTaulukkoTestiTuloste();
  std::vector<TTaulukkoTestiTuloste::Sivu> sivut;
  r->Sivut = &sivut;
  r->SetKoulu(Koulu());
  r->LuoTulostusTaulu();
  r->Kaada = true;
  EXPECT_THROW(r->Rakenna(), std::runtime_error);
  // One entry proves that the exception came from the body itself and not from an earlier step.
  ASSERT_EQ(sivut.size(), 1u);
  EXPECT_FALSE(sivut[0].AjastinPaalla) << "off while the body is built";
  EXPECT_TRUE(FAjastin.Enabled());
  r->Close();
}

TEST_F(VakriPrintTaulukkoTest, PagesAreCollectedAndOutputWithTheLast) {
  const QString pdf = QDir::temp().filePath(QStringLiteral("taulukko.pdf"));
  // A file left by an earlier run could otherwise pass for this one's output.
  QFile::remove(pdf);
  bool vapautettu = false;
  std::vector<TTaulukkoTestiTuloste::Sivu> sivut;
  auto* r = new TTaulukkoTestiTuloste();
  // The report is freed within Tulosta, so r must not be used after that call and there is no
  // Close. The flag and the log live in the test's own variables.
  r->OnVapautettu = [&](TObject*) { vapautettu = true; };
  r->Sivut = &sivut;
  r->SetKoulu(Koulu());
  r->SetRastitettavat(Opettaja(0));
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [this, pdf](TCustomForm& lomake) {
    auto& f = static_cast<TTulostusValintaForm&>(lomake);
    // Queued from inside the handler because the save dialog opens as a result of the click below,
    // while the print form is still being handled.
    script.ExpectSaveFile(QString(), pdf);
    // Rows from the fourth on are unchecked explicitly, so three pages are expected whatever was
    // checked when the form opened.
    for (int i = 0; i < f.Lista->Count(); ++i) f.Lista->SetChecked(i, i < 3);
    f.TulostusTapaTab->SetTabIndex(1);
    f.TulostusTapaTabChange(f.TulostusTapaTab);
    f.Tiedostomuoto->SetItemIndex(0);
    f.KirjoittimelleClick(f.Kirjoittimelle);
    return f.ModalResult();
  });
  r->Tulosta();
  EXPECT_TRUE(vapautettu);
  ASSERT_EQ(sivut.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sivut[static_cast<size_t>(i)].KetjuIdx, i) << "one step per page";
    EXPECT_EQ(sivut[static_cast<size_t>(i)].EdellinenKeratty, i > 0) << "pages before the last are collected";
    EXPECT_FALSE(sivut[static_cast<size_t>(i)].AjastinPaalla);
  }
  EXPECT_TRUE(FAjastin.Enabled());
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray data = f.readAll();
  // Counts page objects in the raw bytes, adding up several spellings of the same entry. Each
  // pattern ends in a newline, a blank or a slash, which keeps the page tree's /Type /Pages out of
  // the count.
  EXPECT_EQ(data.count("/Type /Page\n") + data.count("/Type/Page\n") + data.count("/Type /Page ") +
                data.count("/Type/Page/") + data.count("/Type /Page/"),
            3)
      << "all three pages come out";
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(VakriPrintTaulukkoTest, QueryDateOnlyForTeachers) {
  TVakriPerusTaulukkoTuloste r;
  EXPECT_EQ(r.HeaderHeight(), 1500);
  // The switch alone is not enough: of the four types tried, the getter answers true only for
  // teachers. With the switch off again it is false for a teacher too.
  r.SetHakuPvmKaytossa(true);
  for (int tyyppi : {vakrityyppi::Opettaja, vakrityyppi::Huone, vakrityyppi::Luokka, vakrityyppi::Oppilas}) {
    r.SetTulostettavaTyyppi(tyyppi);
    EXPECT_EQ(r.HakuPvmKaytossa(), tyyppi == vakrityyppi::Opettaja) << tyyppi;
  }
  r.SetHakuPvmKaytossa(false);
  r.SetTulostettavaTyyppi(vakrityyppi::Opettaja);
  EXPECT_FALSE(r.HakuPvmKaytossa());
}

TEST_F(VakriPrintTaulukkoTest, TeacherDetailLines) {
  TVakriPerusTaulukkoTuloste r;
  r.SetKoulu(Koulu());
  auto* ope = static_cast<TOpettaja*>(Opettaja(0));
  const QString huom = ope->TASHuomautus();
  ope->SetTASHuomautus(QString());
  // Starts non-empty to show that the call clears old text even when it has no lines to give.
  QString teksti = QStringLiteral("x");
  EXPECT_EQ(r.OpettajanTiedot(ope, teksti), 0);
  EXPECT_EQ(teksti, QString());
  // An object that is not a teacher gives no lines. In a school without rooms a null pointer is
  // passed instead and must give 0 as well.
  EXPECT_EQ(r.OpettajanTiedot(Koulu()->Huoneet()->Count() ? static_cast<TVakriBaseClass*>(Koulu()->Huoneet()->Items(0))
                                                         : nullptr,
                              teksti),
            0);
  r.SetTulostaTASHuom(true);
  ope->SetTASHuomautus(QStringLiteral("Huom"));
  EXPECT_EQ(r.OpettajanTiedot(ope, teksti), 1);
  EXPECT_EQ(teksti, QStringLiteral(" Huom"));
  r.SetTulostaTyosuhde(true);
  const int n = r.OpettajanTiedot(ope, teksti);
  // The result is the number of lines, which are joined by CR LF. The note guarantees at least one
  // line; an empty text would still split into one part and not match 0.
  EXPECT_EQ(n, static_cast<int>(teksti.split(QStringLiteral("\r\n")).size()));
  if (!ope->TyosuhdeCaption().isEmpty()) {
    EXPECT_TRUE(teksti.contains(QStringLiteral("Työsuhde: ") + ope->TyosuhdeCaption()));
  }
  ope->SetTASHuomautus(huom);
}

TEST_F(VakriPrintTaulukkoTest, ListTitleReplacesTheCaptionOnlyWhenTyped) {
  for (const QString& otsikko : {QString(), QStringLiteral("Oma otsikko")}) {
    SCOPED_TRACE(otsikko.toStdString());
    auto* r = new TVakriPerusListaTuloste();
    r->SetCaption(QStringLiteral("Lista"));
    r->SetKoulu(Koulu());
    r->SetTulosteTyyppi(ttVakriTyojarjestys);
    ASSERT_EQ(r->ValitutOliot(), r->OmatValitutOliot());
    script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& lomake) -> int {
      auto& f = static_cast<TTulostusValintaForm&>(lomake);
      f.OtsikkoTxt->SetText(otsikko);
      // Every other row is checked, so rows 0 and 1 differ. Tulostettavat holds one flag for each
      // row, not one entry for each checked row.
      for (int i = 0; i < f.Lista->Count(); ++i) f.Lista->SetChecked(i, i % 2 == 0);
      // Called directly while the form is open, so the values can be tested and the dialog then
      // cancelled.
      r->LueValintaLomake();
      EXPECT_EQ(r->Caption(), otsikko.isEmpty() ? QStringLiteral("Lista") : otsikko);
      EXPECT_EQ(static_cast<int>(r->Tulostettavat().size()), f.Lista->Count());
      if (f.Lista->Count() > 1 && r->Tulostettavat().size() > 1) {
        EXPECT_TRUE(r->Tulostettavat()[0]);
        EXPECT_FALSE(r->Tulostettavat()[1]);
      }
      return mrCancel;
    });
    r->Tulosta();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
}

// Two chains of equal captions in any case go by their class captions;
// teaching chains come first.
TEST(VakriPrintTaulukkoKetjut, ChainOrder) {
  TVakriKoulu* k = new TVakriKoulu();
  uint32_t seuraava = 1000;
  k->SetIdx(1);
  // New objects get their numbers from this callback, counting up from 1000. The counter is
  // captured by reference, so it must live as long as the school uses the callback.
  k->OnZuvuzUrumerateClass = [&seuraava](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(seuraava++); };
  k->OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
  TKurssi* ku = k->CreateKurssi(1, QStringLiteral("MAA1"), QStringLiteral("Matikka"), QStringLiteral("MAA1"));
  TRyhma* a = k->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("A"), QString());
  TRyhma* b = k->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("a"), QString());
  TRyhma* lkB = k->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("9B"), QString());
  TRyhma* lkA = k->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("9A"), QString());
  // The first group gets 9B and the second 9A, so ordering by creation would give the opposite of
  // the expected result.
  a->AddNimettyRyhma(lkB, false);
  b->AddNimettyRyhma(lkA, false);
  TPalkki* p1 = a->CreatePalkki();
  TPalkki* p2 = b->CreatePalkki();
  TPalkkiKetju k1, k2;
  k1.AddPalkki(p1);
  k2.AddPalkki(p2);
  TVakriPerusTaulukkoTuloste r;
  // The group names differ only in case, so the captions tie and the class has to decide. Without
  // the tie the next checks would say nothing about classes.
  EXPECT_EQ(k1.Caption(true, false, false).toLower(), k2.Caption(true, false, false).toLower());
  EXPECT_GT(r.VertaaKetjuja(&k1, &k2), 0) << "9B after 9A";
  EXPECT_LT(r.VertaaKetjuja(&k2, &k1), 0);
  EXPECT_EQ(r.VertaaKetjuja(&k1, &k1), 0);
  EXPECT_EQ(k1.LkCaption(true, QStringLiteral("/")), QStringLiteral("9B"));
  // A chain that is not teaching comes after a teaching one.
  TPalkkiKetju muu;
  muu.AddPalkki(k->CreateVaraus(k->CreateSijoitustyyppi(QStringLiteral("Varaus"), QStringLiteral("V"))));
  ASSERT_FALSE(muu.IsOpetusta());
  ASSERT_TRUE(k1.IsOpetusta());
  EXPECT_GT(r.VertaaKetjuja(&muu, &k1), 0);
  EXPECT_LT(r.VertaaKetjuja(&k1, &muu), 0);
  // VertaaKetjunCrc places this pair the opposite way from VertaaKetjuja, so a list sorted by one
  // cannot be searched by the other.
  EXPECT_LT(r.VertaaKetjunCrc(&muu, &k1), 0) << "lookup order puts it first";
  // EtsiKetju compares its argument with the chain set here, so this call comes first; 0 means a
  // match.
  r.SetEtsittavaKetju(&k1);
  EXPECT_EQ(r.EtsiKetju(&k1), 0);
  delete k;
}

TEST(VakriPrintTaulukkoKetjut, SelectedChainsSortByTheirCaptions) {
  TVakriKoulu* k = new TVakriKoulu();
  uint32_t seuraava = 1000;
  k->SetIdx(1);
  k->OnZuvuzUrumerateClass = [&seuraava](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(seuraava++); };
  k->OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
  std::vector<std::unique_ptr<TPalkkiKetju>> ketjut;
  // Given in reverse of the expected order, so a list left unsorted fails. Ö takes two bytes in
  // UTF-8, hence fromUtf8.
  for (const char* nimi : {"ÖK1", "BI2", "AT1"}) {
    TKurssi* ku = k->CreateKurssi(1, QString::fromUtf8(nimi), QString::fromUtf8(nimi), QString::fromUtf8(nimi));
    TRyhma* ryhma = k->CreateRyhma(vakrityyppi::Ryhma, ku, QString::fromUtf8(nimi), QString());
    ketjut.push_back(std::make_unique<TPalkkiKetju>());
    ketjut.back()->AddPalkki(ryhma->CreatePalkki());
  }
  TVakriPerusListaTuloste r;
  for (auto& ketju : ketjut) r.ValitutOliot()->Add(ketju.get());
  r.ValitutOliot()->SortAgain();
  QStringList jarjestys;
  for (int i = 0; i < r.ValitutOliot()->Count(); ++i)
    jarjestys << static_cast<TPalkkiKetju*>(r.ValitutOliot()->Items(i))->Caption(false, true, false);
  QStringList odotettu;
  for (int i : {2, 1, 0}) odotettu << ketjut[static_cast<size_t>(i)]->Caption(false, true, false);
  EXPECT_EQ(jarjestys, odotettu) << jarjestys.join(QLatin1Char('|')).toStdString();
  // The list holds plain pointers, so it is emptied before the chains are freed, and the chains go
  // before the school whose pieces they refer to.
  r.ValitutOliot()->Clear();
  ketjut.clear();
  delete k;
}

}  // namespace
