// The file overlap reports against the fake timetabling server's second
// school, which shares teachers and rooms with the demo school.
#include <gtest/gtest.h>

#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/Menus.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusForm.h"
#include "print/TulostusSynPdf.h"
#include "print/TulostusTauluSelkar.h"
#include "support/FakeVakriToinenKoulu.h"
#include "support/GlobalPrinterScope.h"
#include "vakri/listreports/VakriPrintSijTuplat.h"
#include "vakri/mainwin/VakriIkkunaTehdas.h"
#include "vakri/reports/EsikatseluKuva.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace {

class TiedostoTuplatTest : public VakriNakymaPalvelinTest {
 protected:
  testsupport::TGlobalPrinterScope FTulostin;
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    if (HasFatalFailure()) return;
    UnohdaTulosteValinnat();
    const TFakeVakriDemoTiedosto toinen = InstallFakeVakriToinenKoulu(FServer);
    ASSERT_TRUE(FTalk->HaeSallitutKoulut(false, false));
    K2 = FTalk->AvaaKoulu(toinen.Tiedosto, true);
    ASSERT_NE(K2, nullptr);
    FKoulu->SetJulkinenKaikkiKoulut(true);
    K2->SetJulkinenKaikkiKoulut(true);
  }
  void TearDown() override {
    for (int i = Screen->FormCount() - 1; i >= 0; --i)
      if (auto* e = dynamic_cast<TEsikatseluForm*>(Screen->Forms(i))) e->Close();
    Application->ProcessMessages();
    UnohdaTulosteValinnat();
    VakriNakymaPalvelinTest::TearDown();
  }
  // Moves a lesson of the second school onto a placed lesson of a teacher
  // of both schools; the demo lesson.
  TPalkki* TeeTupla() {
    for (int i = 0; i < FKoulu->Opettajat()->Count(); ++i) {
      auto* o = VakriOlioAs<TResurssi>(FKoulu->Opettajat(), i);
      TResurssi* o2 = K2->FindResurssi(o->Tunnistus(), vakrityyppi::Opettaja);
      if (!o2) continue;
      TPalkki* p = nullptr;
      for (int b = 0; b < FKoulu->Palkit()->Count() && !p; ++b) {
        auto* x = dynamic_cast<TPalkki*>(VakriOlio(FKoulu->Palkit()->Items(b)));
        if (x && x->IsSijoitus() && !x->KetjuPrev && x->Ryhma() && x->ResurssiExists(o, false, thVakriUser)) p = x;
      }
      TPalkki* q = nullptr;
      for (int b = 0; b < K2->Palkit()->Count() && !q; ++b) {
        auto* x = dynamic_cast<TPalkki*>(VakriOlio(K2->Palkit()->Items(b)));
        if (x && x->IsSijoitus() && !x->KetjuPrev && x->Ryhma()) q = x;
      }
      if (!p || !q) continue;
      q->SetPaiva(static_cast<uint16_t>(p->Paiva()));
      q->SetAlkaa(static_cast<uint16_t>(p->SijoitusAlkaa()));
      q->SetMinuutteja(p->SijoitusMinuutteja());
      q->GridTunnit()->Clear();
      q->Paivat = p->Paivat;
      q->SetJakso(nullptr);
      if (!q->ResurssiExists(o2, false, thVakriUser)) q->AddResurssi(o2);
      K2->HandleChanges();
      Ope = o;
      return p;
    }
    return nullptr;
  }
  // Runs the report to the preview; the preview or, with no page, the
  // empty-page notice.
  TEsikatseluForm* Tulosta(TVakriCustomTuloste* R, const QString& Ilmoitus = QString()) {
    FScript.ExpectModal(QStringLiteral("TulostusValintaForm"), [](TCustomForm& f) {
      auto& v = static_cast<TTulostusValintaForm&>(f);
      EXPECT_EQ(v.Lista->Count(), 1);
      EXPECT_EQ(v.Lista->Items()->Strings(0), QStringLiteral("Tuloste"));
      v.Esikatseluun->Click();
      return v.ModalResult();
    });
    if (!Ilmoitus.isEmpty()) FScript.ExpectMessage(Ilmoitus, IDOK);
    R->Tulosta();
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    for (int i = Screen->FormCount() - 1; i >= 0; --i)
      if (auto* e = dynamic_cast<TEsikatseluForm*>(Screen->Forms(i)); e && e->Visible()) return e;
    return nullptr;
  }

  TVakriKoulu* K2 = nullptr;
  TResurssi* Ope = nullptr;
};

const char* const TiedostoTyhja =
    "Tiedostosta ei löytynyt yhtään päällekkäisyyttä muiden tiedostojen sijoitusten kanssa.";

TEST_F(TiedostoTuplatTest, WithoutOverlapsThePreviewTellsTheFileHasNone) {
  // The second school no longer public: nothing to compare with.
  K2->SetJulkinenKaikkiKoulut(false);
  auto* r = new TVakriTuoTiedostoTuplatTuloste(QStringLiteral("Tiedoston tuonti"), QString());
  r->SetKoulu(FKoulu);
  EXPECT_EQ(Tulosta(r, QString::fromUtf8(TiedostoTyhja)), nullptr);
}

// The body of the file report lists the pair with the second school's
// lesson and names that school.
TEST_F(TiedostoTuplatTest, TheOverlapWithTheSecondSchoolIsListed) {
  TPalkki* p = TeeTupla();
  ASSERT_NE(p, nullptr);
  TVakriJulkaiseTiedostoTuplatTuloste r(QStringLiteral("Versio julkaistu"), QStringLiteral("Tulosteeseen"));
  r.SetKoulu(FKoulu);
  TSynPdfTulostaja a4;
  r.LuoTulostusTaulu();
  r.Taulu()->SetVPrinter(a4.PdfPrinter());
  r.SetTulostaMuutKoulut(true);
  r.LuoPaaGrid(TSpecialRules{LiftFooter});
  r.TulostaRunko();
  TTulostusGrid* g = r.MainGrid();
  int otsikko = -1, koulu = 0;
  for (int rv = 0; rv < g->RowCount(); ++rv)
    for (int c = 0; c < g->ColCount(); ++c)
      if (TTulostusCell* x = g->FindCell(rv, c, 0)) {
        if (x->Text() == Ope->LongCaption() && c == 0) otsikko = rv;
        if (x->Text() == K2->Kuvaus() && !K2->Kuvaus().isEmpty()) ++koulu;
      }
  EXPECT_GE(otsikko, 0) << "the shared teacher's heading";
  EXPECT_GE(koulu, 1) << "the other school named";
}

// A saved "own school only" of the placement window's report does not stop
// the published version's report from searching the other schools.
TEST_F(TiedostoTuplatTest, TheFileReportSearchesOtherSchoolsWhateverWasSaved) {
  ASSERT_NE(TeeTupla(), nullptr);
  // The publication's report finds the overlap all the same.
  TVakriIkkunaPalvelut palvelut;
  TVakriPalvelutScope scope(palvelut);
  FScript.ExpectModal(QStringLiteral("TulostusValintaForm"), [](TCustomForm& f) {
    auto& v = static_cast<TTulostusValintaForm&>(f);
    EXPECT_TRUE(v.Caption().contains(QStringLiteral("Versio julkaistu - Päällekkäisyydet sijoittelussa")))
        << v.Caption().toStdString();
    // The shared key's "own school only", as the placement window's report
    // may have saved it: the dialog does not show it here.
    VakriTulostusSivu(&v)->Chk(QStringLiteral("VakriPaallekkaisyydet_VainOmaKoulu"))->SetChecked(true);
    v.Esikatseluun->Click();
    return v.ModalResult();
  });
  VakriPalvelut().TulostaJulkaisunPaallekkaisyydet(nullptr, FKoulu, QStringLiteral("Versio julkaistu"),
                                                   QStringLiteral("Tulosteeseen on listattu julkaistun version (3) "
                                                                  "sijoitusten päällekkäisyydet muiden julkisten "
                                                                  "tiedostojen kanssa."));
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  TEsikatseluForm* e = nullptr;
  for (int i = Screen->FormCount() - 1; i >= 0 && !e; --i)
    if (auto* x = dynamic_cast<TEsikatseluForm*>(Screen->Forms(i)); x && x->Visible()) e = x;
  ASSERT_NE(e, nullptr) << "a page with the overlap";
  TBitmap kuva;
  EsikatseluSivunKuva(e, 1, QStringLiteral("julkaisutuplat.png"), kuva);
  ASSERT_GT(kuva.Width(), 500);
  EXPECT_GT(TummatPisteetMm(kuva, 5, 30, 200, 80), 100) << "the info text and the pair";
}

// The preview's "Päivitä tuloste" runs the import's report again: the
// overlap is on the page again, with no notice of an empty file.
TEST_F(TiedostoTuplatTest, AnUpdatedPreviewListsTheOverlapAgain) {
  ASSERT_NE(TeeTupla(), nullptr);
  auto* r = new TVakriTuoTiedostoTuplatTuloste(QStringLiteral("Tiedoston tuonti"), QString());
  r->SetKoulu(FKoulu);
  TEsikatseluForm* e = Tulosta(r);
  ASSERT_NE(e, nullptr) << "a page with the overlap";
  auto tummat = [](TEsikatseluForm* f, const QString& Nimi) {
    TBitmap kuva;
    EsikatseluSivunKuva(f, 1, Nimi, kuva);
    return kuva.Width() > 500 ? TummatPisteetMm(kuva, 5, 30, 200, 80) : 0;
  };
  const int ennen = tummat(e, QStringLiteral("tuontituplat.png"));
  ASSERT_GT(ennen, 100) << "the pair";
  ASSERT_TRUE(e->MenuUpdate->Enabled());
  e->MenuUpdate->Click();
  Application->ProcessMessages();
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  TEsikatseluForm* uusi = nullptr;
  for (int i = Screen->FormCount() - 1; i >= 0 && !uusi; --i)
    if (auto* x = dynamic_cast<TEsikatseluForm*>(Screen->Forms(i)); x && x->Visible()) uusi = x;
  ASSERT_NE(uusi, nullptr);
  EXPECT_EQ(tummat(uusi, QStringLiteral("tuontituplat2.png")), ennen) << "the same page again";
}

}  // namespace
