// The register controller: opening a register window, the edit lock of the
// open card, the register's rules before a save, the start sort order, the
// window's size and settings, and the student register's required surname.
#include "registry/register/RekRuutu.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "controls/Ilmoita.h"
#include "controls/LargeFonts.h"
#include "controls/skctrlsEdit.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "registry/gradescreens/arvpohja.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "registry/search/RekRuutuUtils.h"
#include "record/hakuosumat.h"
#include "session/clioikeudet.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistrySave.h"
#include "support/TestSupport.h"

using namespace henkedittest;

class RekRuutuTest : public TRekRuutuFixture {
 protected:
  // A register "saannot" whose layout holds check rules.
  void SaantoRekisteri(const QStringList& Saannot) {
    Rekisteri(QStringLiteral("saannot"), {Maar(2, 0, QStringLiteral("Nimi")), Maar(3, 0, QStringLiteral("Luokka"))},
              {QStringLiteral("Tiedot")},
              {Alu(2, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8),
               Alu(3, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 56)});
    auto kortti = fakeserver::FakeAsetteluKortti({QStringLiteral("Tiedot")},
                                                 {Alu(2, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8),
                                                  Alu(3, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 56)},
                                                 {});
    int32_t n = static_cast<int32_t>(kortti.size());
    for (const QString& s : Saannot)
      kortti[++n] = QByteArray("RULE") + fakeserver::Text16(s) + fakeserver::Text16(QStringLiteral("Viesti ") + s);
    Store().Put(QStringLiteral("saannot.knt"), 1, kortti);
    Store().Put(QStringLiteral("saannot"), 1, {{2, "Eka"}, {3, "1A"}});
    Store().Put(QStringLiteral("saannot"), 2, {{2, "Toka"}});
  }

};

TEST_F(RekRuutuTest, TheStudentRegisterOpensWithItsNamesAndNoCardLocked) {
  TOppRekRuutu* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  TCustomRekRuutu* w = Ikkuna();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->Visible());
  EXPECT_TRUE(w->Caption().startsWith(QStringLiteral("Otsikko multiSelkar "))) << w->Caption().toStdString();
  EXPECT_EQ(r->RekNimi(), QStringLiteral("OPPHENK"));
  EXPECT_EQ(r->HenkEditHeight(), 45);
  EXPECT_EQ(r->SotuKentta(), 5);
  EXPECT_EQ(r->Aakkostus(), QStringLiteral("K2&K3")) << "the register's sort order: surname and first names";
  ASSERT_EQ(w->NimiListaBox->Count(), 23) << "the default search: the students of Espoo";
  EXPECT_EQ(w->NimiListaBox->Items()->Strings(0), QStringLiteral("Aalto Aino"));
  EXPECT_EQ(w->NimiListaBox->Items()->Strings(1), QStringLiteral("Carlsson Carl"));
  EXPECT_EQ(r->Index(), 0) << "several hits: none opened";
  EXPECT_TRUE(FServer.RequestsFor("LOCK").empty());
  EXPECT_EQ(r->HenkEdit(), w->HenkEdit());
  EXPECT_EQ(r->HenkEdit()->Kanta(), r->Kanta());
}

// Exactly one hit opens that card (and locks it) at once; two do not.
TEST_F(RekRuutuTest, ExactlyOneHitOpensThatCard) {
  for (const auto& [kortteja, avattu] : {std::pair{1, 1}, std::pair{2, 0}}) {
    SCOPED_TRACE(kortteja);
    SaantoRekisteri({});
    if (kortteja == 1) Store().Remove(QStringLiteral("saannot"), 2);
    FServer.ClearRequests();
    TRekRuutu* r = Avaa(QStringLiteral("saannot"));
    EXPECT_EQ(r->Index(), avattu);
    EXPECT_EQ(r->LukittuKortti(), avattu);
    EXPECT_EQ(FServer.RequestsFor("LOCK").size(), avattu ? 1u : 0u);
    r->Form()->SetForceClose(true);
    delete r->Form();
    FOhjain = nullptr;
    Application->ProcessMessages();
  }
}

// Opened for a saved printout (the launcher's printout list), the window
// opens that printout in its report editor instead of the single hit.
TEST_F(RekRuutuTest, AnOpeningPrintoutNumberOpensTheReportEditor) {
  SaantoRekisteri({});
  Store().Remove(QStringLiteral("saannot"), 2);
  TRekRuutu* r = Avaa(QStringLiteral("saannot"), TRekRuutuUtils::GetAvattavaTulNroBuffer(5));
  std::vector<int32_t> tulosteet;
  for (const TRekAliIkkuna& p : AliIkkunat())
    if (p.Luokka == QLatin1String("TTulEditRuutu")) tulosteet.push_back(p.Tag);
  EXPECT_EQ(tulosteet, std::vector<int32_t>{5});
  EXPECT_EQ(r->Index(), 0) << "the printout, not the card";
}

// A lock refused with the holder's name or without one; the old lock
// stays until the card is left, and card 0 is never locked.
TEST_F(RekRuutuTest, ARefusedLockOpensTheCardReadOnlyAndReleasesTheOldLockOnlyWhenLeft) {
  struct Tapaus {
    QString Haltija;
    QString Viesti;
  };
  const Tapaus tapaukset[] = {
      {QStringLiteral("Maija Opettaja"), QStringLiteral("Kortin on varannut: Maija Opettaja\r\nAvataan lukutilaan.")},
      {QString(), QStringLiteral("Kortti on varattu\r\nAvataan lukutilaan.")},
  };
  TRekRuutu* r = Avaa(QStringLiteral("OppHenk"));
  TCustomRekRuutu* w = Ikkuna();
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Haltija.toStdString());
    w->AvaaKortti(1);
    ASSERT_EQ(r->LukittuKortti(), 1);
    EXPECT_FALSE(w->ReadOnly());
    if (t.Haltija.isEmpty())
      FServer.SetReply("LOCK", TFakeSaveStore::LockedPrefix);
    else
      FSave->Lock(QStringLiteral("opphenk"), 2, t.Haltija);
    QString viesti;
    EXPECT_FALSE(r->LukitseKortti(2, viesti));
    EXPECT_EQ(viesti, t.Viesti);
    EXPECT_EQ(r->LukittuKortti(), 1) << "kept until the card is left";
    // Not read-only by the user's rights: the window asks for the lock.
    FServer.SetReply("RONL", "0");
    FServer.ClearRequests();
    w->AvaaKortti(2);
    EXPECT_TRUE(w->ReadOnly());
    EXPECT_EQ(r->Index(), 2);
    EXPECT_EQ(r->LukittuKortti(), 0);
    const auto vapautukset = FServer.RequestsFor("UNLK");
    ASSERT_EQ(vapautukset.size(), 1u);
    fakeserver::TFakeReader u{vapautukset[0].Payload};
    EXPECT_EQ(fakeserver::DecodeText(u.Len16()), QStringLiteral("OppHenk"));
    EXPECT_EQ(u.Int(), 1);
    TTIlmoFrame* ilmo = FindIlmo(w, QStringLiteral("Ilmo"));
    ASSERT_TRUE(ilmo);
    EXPECT_EQ(ilmo->IlmoOtsikko->Caption(), QStringLiteral("Rekisterikortti lukutilassa"));
    EXPECT_EQ(ilmo->IlmoViesti->Caption(), t.Viesti);
    FServer.RemoveHandler("LOCK");
    TFakeSaveStore::Install(FServer);
    FSave->Lock(QStringLiteral("opphenk"), 2, QString());
  }
  FServer.ClearRequests();
  QString viesti = QStringLiteral("x");
  EXPECT_FALSE(r->LukitseKortti(0, viesti));
  EXPECT_TRUE(viesti.isEmpty());
  r->VapautaKortti(0);
  EXPECT_TRUE(FServer.Requests().empty()) << "card 0 is never locked or released";

  // A new card leaves the locked one.
  w->AvaaKortti(3);
  ASSERT_EQ(r->LukittuKortti(), 3);
  FServer.ClearRequests();
  w->AvaaKortti(-1);
  EXPECT_EQ(r->LukittuKortti(), 0);
  EXPECT_EQ(FServer.RequestsFor("UNLK").size(), 1u);
  EXPECT_TRUE(FServer.RequestsFor("LOCK").empty());
}

// Closing releases the lock and writes the window's settings.
TEST_F(RekRuutuTest, ClosingReleasesTheLockAndWritesTheSettings) {
  TRekRuutu* r = Avaa(QStringLiteral("OppHenk"));
  TCustomRekRuutu* w = Ikkuna();
  w->AvaaKortti(1);
  ASSERT_EQ(r->LukittuKortti(), 1);
  w->SetWindowState(wsNormal);
  w->ListaPaneeli->SetWidth(260);
  FServer.ClearRequests();
  bool poissa = false;
  w->OnDestroy = [&poissa](TObject*) { poissa = true; };
  w->Close();
  FOhjain = nullptr;
  for (int i = 0; i < 20 && !poissa; ++i) Application->ProcessMessages();
  ASSERT_TRUE(poissa);
  EXPECT_EQ(FServer.RequestsFor("UNLK").size(), 1u);
  TKayttajaAsetukset* a = FTalk->Oikeudet()->Asetukset();
  a->SetKantaNimi(QStringLiteral("OppHenk"));
  EXPECT_EQ(a->Asetus(1, true), QByteArray("0"));
  EXPECT_EQ(a->Asetus(4, false), QByteArray("260"));
}

// The list width comes back from the settings, at most half the window;
// a window closed maximised makes the next one of any register maximised.
TEST_F(RekRuutuTest, TheListWidthIsCutToHalfTheWindowAndMaximisedIsGeneral) {
  TKayttajaAsetukset* a = FTalk->Oikeudet()->Asetukset();
  a->SetKantaNimi(QStringLiteral("OppHenk"));
  a->SetAsetus(4, "5000", false);
  a->SetAsetus(1, "1", true);
  Avaa(QStringLiteral("OppHenk"));
  TCustomRekRuutu* w = Ikkuna();
  EXPECT_EQ(w->WindowState(), wsMaximized);
  EXPECT_LE(w->ListaPaneeli->Width(), w->ClientWidth() / 2 + 1);
  EXPECT_GT(w->ListaPaneeli->Width(), 225);
}

TEST_F(RekRuutuTest, TheDesignSizeMustFitTheWorkArea) {
  struct Tapaus {
    TRect Tyoalue;
    bool Ikkunalla;
    bool Mahtuu;
  };
  const Tapaus tapaukset[] = {
      {TRect(0, 0, 1024, 768), false, true},  {TRect(0, 0, 1023, 768), false, false},
      {TRect(0, 0, 1024, 767), false, false}, {TRect(0, 0, 1124, 868), true, true},
      {TRect(0, 0, 1123, 868), true, false},
  };
  const TRect ikkuna(100, 100, 300, 300);
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(QStringLiteral("%1x%2 %3").arg(t.Tyoalue.Width()).arg(t.Tyoalue.Height()).arg(t.Ikkunalla).toStdString());
    EXPECT_EQ(TRekRuutu::RuutuMahtuu(t.Tyoalue, t.Ikkunalla ? &ikkuna : nullptr), t.Mahtuu);
  }
}

// The start sort order: the register's own, else the last saved sort order
// marked "(oletus-multi)", else "K2".
TEST_F(RekRuutuTest, TheSortOrderFallsBackToTheMarkedSavedOneThenK2) {
  SaantoRekisteri({});
  TRekRuutu* r = Avaa(QStringLiteral("saannot"));
  EXPECT_EQ(r->HaeOletusAakkostus(), QStringLiteral("K2"));
  FKannat.AddKanta(QStringLiteral("saannot.hku"), QStringLiteral("hide"), QStringLiteral("hide"), QStringLiteral("hide"),
                   1, 1);
  auto aakkostus = [this](int32_t n, const char* nimi, const char* rivi) {
    Store().Put(QStringLiteral("saannot.hku"), n, {{2, nimi}, {3, rivi}, {50, "2"}, {52, "1"}});
  };
  aakkostus(1, "Nimi (oletus-multi)", "K2&K3");
  aakkostus(2, "Luokka", "K3");
  aakkostus(3, "Luokka ja nimi (oletus-multi)", "K3&K2");
  EXPECT_EQ(r->HaeOletusAakkostus(), QStringLiteral("K3&K2")) << "the last one marked";
}

// Rules: none asks nothing and saves; each broken rule index (twice
// counts twice) is one message under "Tallennus estetty" and nothing is
// saved.
TEST_F(RekRuutuTest, TheRulesAreAskedBeforeASaveAndABrokenRuleStopsIt) {
  struct Tapaus {
    QStringList Saannot;
    QByteArray Vastaus;
    bool GetR;
    int Viesteja;
  };
  const Tapaus tapaukset[] = {
      {{}, {}, false, 0},
      {{QStringLiteral("K3=\"\"")}, {}, true, 0},
      {{QStringLiteral("K3=\"\""), QStringLiteral("K2=\"x\"")},
       fakeserver::Int16Le(1) + fakeserver::Int16Le(1),
       true,
       2},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Saannot.join(QLatin1Char(' ')).toStdString());
    SaantoRekisteri(t.Saannot);
    FKentat.Recreate(FKannat.FindRekByName(QStringLiteral("saannot")));
    FServer.SetReply("GETR", t.Vastaus);
    TRekRuutu* r = Avaa(QStringLiteral("saannot"));
    TCustomRekRuutu* w = Ikkuna();
    w->AvaaKortti(1);
    r->HenkEdit()->ChangeFieldData(3, "1B");
    FServer.ClearRequests();
    EXPECT_EQ(w->SaveMuutokset(false) != 0, t.Viesteja == 0);
    const auto getr = FServer.RequestsFor("GETR");
    ASSERT_EQ(getr.size(), t.GetR ? 1u : 0u);
    if (t.GetR) {
      fakeserver::TFakeReader g{getr[0].Payload};
      EXPECT_EQ(fakeserver::DecodeText(g.Len32()), QStringLiteral("saannot"));
      QByteArray saannot;
      for (const QString& s : t.Saannot) saannot += fakeserver::Text16(s);
      EXPECT_EQ(g.Len32(), saannot);
    }
    EXPECT_EQ(FServer.RequestsFor("SAVM").size(), t.Viesteja == 0 ? 1u : 0u);
    TTIlmoFrame* ilmo = FindIlmo(w, QStringLiteral("SaantoIlmo"));
    EXPECT_EQ(ilmo != nullptr, t.Viesteja > 0);
    if (ilmo) {
      EXPECT_EQ(ilmo->IlmoOtsikko->Caption(), QStringLiteral("Tallennus estetty"));
      EXPECT_EQ(ilmo->IlmoViesti->Caption(), QStringLiteral("1. Viesti K2=\"x\"\r\n\r\n2. Viesti K2=\"x\""));
    }
    w->SetForceClose(true);
    delete w;
    FOhjain = nullptr;
    Application->ProcessMessages();
  }
}

// The student register's rules are evaluated with the curriculum of its
// study-record panel.
TEST_F(RekRuutuTest, TheStudentRegistersRulesGoWithThePanelsCurriculum) {
  std::map<int32_t, QByteArray> asettelu;
  ASSERT_TRUE(Store().CardFields(QStringLiteral("OppHenk.knt"), 1, asettelu));
  asettelu[asettelu.rbegin()->first + 1] =
      QByteArray("RULE") + fakeserver::Text16(QStringLiteral("K2=\"x\"")) + fakeserver::Text16(QStringLiteral("Viesti"));
  Store().Put(QStringLiteral("OppHenk.knt"), 1, asettelu);
  FKentat.Recreate(FKannat.FindRekByName(QStringLiteral("OppHenk")));
  FServer.SetReply("GETR", QByteArray());
  TOppRekRuutu* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  TCustomRekRuutu* w = Ikkuna();
  w->AvaaKortti(1);
  ASSERT_NE(r->Opsi(), nullptr) << "the demo student has a curriculum";
  r->HenkEdit()->ChangeFieldData(3, "Uusi");
  FServer.ClearRequests();
  w->SaveMuutokset(false);
  const auto getr = FServer.RequestsFor("GETR");
  ASSERT_EQ(getr.size(), 1u);
  fakeserver::TFakeReader g{getr[0].Payload};
  g.Len32();
  g.Len32();
  g.Len32();
  fakeserver::TFakeReader opsi{g.Len32()};
  ASSERT_FALSE(r->Opsi()->Maaritys().isEmpty());
  EXPECT_EQ(opsi.Len32(), r->Opsi()->Maaritys());
}

// Opening and closing a register window has the windows' lists of open
// windows made again.
class TIkkunaLuettelonLaskuri final : public TRekRuutuPalvelut {
 public:
  void PaivitaIkkunaLuettelo() override { ++Paivityksia; }
  int Paivityksia = 0;
};

TEST_F(RekRuutuTest, OpeningAndClosingRefreshTheListsOfOpenWindows) {
  TIkkunaLuettelonLaskuri laskuri;
  TRekRuutuPalvelutScope scope(laskuri);
  Avaa(QStringLiteral("OppHenk"));
  EXPECT_EQ(laskuri.Paivityksia, 1);
  Sulje();
  EXPECT_EQ(laskuri.Paivityksia, 2);
}

// The student register's save wants a surname.
TEST_F(RekRuutuTest, AStudentWithoutASurnameIsNotSaved) {
  TOppRekRuutu* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  TCustomRekRuutu* w = Ikkuna();
  w->AvaaKortti(1);
  dynamic_cast<TQuorEdit*>(r->HenkEdit()->FindControl(2))->Edit(0)->SetText(QString());
  Script.ExpectMessage(QStringLiteral("Sukunimi-kenttää ei ole täytetty."), mrOk);
  FServer.ClearRequests();
  EXPECT_EQ(w->SaveMuutokset(false), 0);
  EXPECT_TRUE(FServer.RequestsFor("SAVM").empty());
  dynamic_cast<TQuorEdit*>(r->HenkEdit()->FindControl(2))->Edit(0)->SetText(QStringLiteral("Aalto-Berg"));
  EXPECT_NE(w->SaveMuutokset(false), 0);
  EXPECT_EQ(FServer.RequestsFor("SAVM").size(), 1u);
  EXPECT_FALSE(r->HenkEdit()->IsChanged());
}

// The student register as the user sees it at 96 dpi: the card editor on
// the left at 45 per cent of the height down to the search button, the
// study-record panel below it, the name list on the right with the chosen
// row highlighted.
TEST_F(RekRuutuTest, TheStudentRegisterAsTheUserSeesIt) {
  ASSERT_EQ(ScreenPixels(), 96);
  TOppRekRuutu* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  TCustomRekRuutu* w = Ikkuna();
  w->SetWindowState(wsNormal);
  w->Font()->SetName(QStringLiteral("DejaVu Sans"));
  w->SetClientWidth(900);
  w->SetClientHeight(700);
  Napsauta({0});
  Application->ProcessMessages();
  THenkEdit* e = r->HenkEdit();
  TPanel* lista = w->ListaPaneeli;
  EXPECT_EQ(lista->Left() + lista->Width(), 900) << "the list panel on the right";
  EXPECT_EQ(lista->Width(), 225);
  EXPECT_EQ(e->Left(), 3);
  EXPECT_EQ(e->Top(), 3);
  EXPECT_EQ(e->Width(), lista->Left() - 8);
  const int haeAla = w->Hae->Top() + w->Hae->Height();
  EXPECT_LE(e->Height(), (haeAla - e->Top()) * 45 / 100);
  EXPECT_GT(e->Height(), 200);
  TArvPohja* p = r->ArvPohja();
  EXPECT_EQ(p->Top(), e->Top() + e->Height() + 2);
  EXPECT_EQ(p->Top() + p->Height(), w->ClientHeight());
  EXPECT_EQ(e->FindControl(2)->GetLineText(0), QStringLiteral("Aalto"));
  EXPECT_EQ(w->KorttiNumCaption->Caption(), QStringLiteral("1"));
  EXPECT_EQ(w->HakuLkm->Caption(), QStringLiteral("23 / 1 kpl"));
  const QImage kuva = w->Widget()->grab().toImage();
  ASSERT_EQ(kuva.width(), 900);
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("rekruutu-opiskelijat-96dpi.png"))));
  // The list's lower part is empty window colour; the chosen first row is
  // painted in the highlight colour.
  const TPoint tyhja = w->NimiListaBox->ClientToParent(TPoint(20, w->NimiListaBox->Height() - 10), w);
  EXPECT_EQ(kuva.pixelColor(tyhja.X, tyhja.Y).rgb() & 0xFFFFFF, 0xFFFFFFu);
  const TPoint valittu = w->NimiListaBox->ClientToParent(TPoint(w->NimiListaBox->Width() - 30, 2), w);
  EXPECT_NE(kuva.pixelColor(valittu.X, valittu.Y).rgb() & 0xFFFFFF, 0xFFFFFFu) << "the selected row";
}

// Opened on linked cards, the window counts them at once, before any row
// is clicked.
TEST_F(RekRuutuTest, LinkedCardsAreCountedOnOpening) {
  Avaa(QStringLiteral("OppHenk"), QByteArray("1,2"), 2);
  TCustomRekRuutu* w = Ikkuna();
  ASSERT_EQ(w->NimiListaBox->Count(), 2);
  EXPECT_EQ(w->HakuLkm->Caption(), QStringLiteral("2 kpl"));
  const QImage kuva = w->Widget()->grab().toImage();
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("rekruutu-linkitetyt.png"))));
}
