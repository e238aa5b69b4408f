// The student register's record operations and transfers: the national
// transfers through the student-set dialog, the send queues, the
// RAKETTI-VIRTA steps into a well-formed XML file, the other-record number,
// the lesson-mark table and the missing-year-class checks.
#include <gtest/gtest.h>

#include <atomic>
#include <libxml/parser.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "controls/OptionReq.h"
#include "controls/askoptionsfrm.h"
#include "controls/skctrlsEdit.h"
#include "platform/DateTime.h"
#include "registry/register/KurssiToSuor.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "session/ConnectionVariables.h"
#include "session/KoskiSimulointi.h"
#include "support/FakeRegistryCommands3.h"
#include "support/FakeRegistryRekKomennot.h"
#include "support/FakeRegistryTyopaivat.h"
#include "support/TestSupport.h"
#include "support/ViestiListaKaappaus.h"
#include "registry/register/OpiskelijaJoukko.h"
#include "registry/gradescreens/arvpohja.h"
#include "registry/gradescreens/arvsyota.h"
#include "registry/grades/CliArv.h"
#include <QImage>
#include <QWidget>

using namespace henkedittest;
using fakeserver::Int32Le;

namespace {

QByteArray OkKortit(std::initializer_list<int32_t> L) {
  QByteArray b;
  for (int32_t n : L) b += Int32Le(n);
  return b;
}

// Counts the notice-bar refreshes the main screen is asked for.
class TJonoPalvelut : public TRekRuutuPalvelut {
 public:
  void PaivitaMessageBarQueue() override { ++Paivityksia; }
  int Paivityksia = 0;
  TRekRuutuPalvelutScope Scope{*this};
};

// Sets the test-database flag for a scope.
class TTestiKanta {
 public:
  explicit TTestiKanta(bool Arvo) {
    UpdateServerFacts([&](TServerFacts& f) {
      FVanha = f.SrvTestiKanta;
      f.SrvTestiKanta = Arvo;
    });
  }
  ~TTestiKanta() {
    UpdateServerFacts([this](TServerFacts& f) { f.SrvTestiKanta = FVanha; });
  }

 private:
  bool FVanha = false;
};

bool HyvinMuodostettu(const QByteArray& Xml) {
  xmlDocPtr doc = xmlReadMemory(Xml.constData(), static_cast<int>(Xml.size()), "virta.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  const bool ok = doc != nullptr;
  if (doc) xmlFreeDoc(doc);
  return ok;
}

}  // namespace

class RekRuutuOppKomennotTest : public TRekRuutuFixture {
 protected:
  void AsennaPalvelimelle() override { InstallFakeRegistryRekKomennot(FServer); }
  TOppRekRuutu* Opp(uint8_t Avaaja = 1) { return Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"), {}, Avaaja); }
  void KolmeValittua() {
    TNumListBox* l = Ikkuna()->NimiListaBox;
    l->Clear();
    l->AddItem(QStringLiteral("Eka"), 1);
    l->AddItem(QStringLiteral("Toka"), 2);
    l->AddItem(QStringLiteral("Kolmas"), 3);
    Napsauta({0, 1, 2});
  }
  std::vector<TFakeRequest> Pyynnot(const QByteArray& Komento) const {
    std::vector<TFakeRequest> out;
    for (const TFakeRequest& r : FServer.Requests())
      if (r.Command == Komento) out.push_back(r);
    return out;
  }
  TFakeRekKomennotState& Tila() { return FServer.State<TFakeRekKomennotState>(); }
  // The student-set dialog answered; its enabled states checked by the caller.
  void Joukko(const QString& Otsikko, int Valinta, int Ymparisto,
              std::function<void(TAskOptionFrm&)> Tarkista = nullptr) {
    Script.ExpectModal(Otsikko, [=](TCustomForm& f) {
      auto& d = dynamic_cast<TAskOptionFrm&>(f);
      if (Tarkista) Tarkista(d);
      if (Valinta >= 0) d.OptionGrp->SetItemIndex(Valinta);
      if (Ymparisto >= 0) d.SecondaryOptionGrp->SetItemIndex(Ymparisto);
      d.OkBtn->Click();
      return d.ModalResult();
    });
  }
  // The choice list of the RAKETTI-VIRTA transfer.
  void VirtaValinta(int Valinta) {
    Script.ExpectModal(QStringLiteral("Siirrettävät opiskelijat"), [=](TCustomForm& f) {
      auto& d = dynamic_cast<TAskOptionFrm&>(f);
      d.OptionGrp->SetItemIndex(Valinta);
      d.OkBtn->Click();
      return d.ModalResult();
    });
  }
};

// KOSKI on a test database: the production choice is disabled, the test
// choice taken, and the request's production flag false whatever is chosen.
TEST_F(RekRuutuOppKomennotTest, KoskiOnATestDatabaseNeverSendsToProduction) {
  TTestiKanta testi(true);
  auto* r = Opp();
  KolmeValittua();
  TViestiListaKaappaus listat;
  Joukko(QStringLiteral("Siirrettävät opiskelijat"), 1, 0, [](TAskOptionFrm& d) {
    EXPECT_FALSE(d.SecondaryOptionGrp->Buttons(0)->Enabled());
    EXPECT_EQ(d.SecondaryOptionGrp->ItemIndex(), 1);
    EXPECT_EQ(d.OptionGrp->ItemIndex(), 1) << "the selected students by default";
    EXPECT_EQ(d.SecondaryListCaption(), QStringLiteral("KOSKI-ympäristö"));
  });
  Script.ExpectMessage(QStringLiteral("Siirto valmis"), IDOK);
  r->KoskiSiirtoClick(nullptr);
  auto& s = FServer.State<TFakeCommands3State>();
  std::lock_guard<std::mutex> hold(s.Mutex);
  ASSERT_EQ(s.Transfers.size(), 1u) << Script.Report().toStdString();
  EXPECT_EQ(s.Transfers[0].Command, QByteArray("KOSK"));
  EXPECT_EQ(s.Transfers[0].Cards, (QList<int32_t>{1, 2, 3}));
  EXPECT_FALSE(s.Transfers[0].Production);
  EXPECT_EQ(listat.Otsikko, QStringLiteral("KOSKI-siirron yhteenveto"));
  EXPECT_EQ(listat.Rivit, QStringList{QStringLiteral("3 siirretty")});
}

// eHOKS to production outside a test database; no students: "Ei siirrettävää".
TEST_F(RekRuutuOppKomennotTest, EhoksToProductionAndNothingToTransfer) {
  TTestiKanta testi(false);
  auto* r = Opp();
  KolmeValittua();
  TViestiListaKaappaus listat;
  Joukko(QStringLiteral("Siirrettävät opiskelijat"), 1, 0,
         [](TAskOptionFrm& d) { EXPECT_EQ(d.SecondaryListCaption(), QStringLiteral("eHOKS-ympäristö")); });
  Script.ExpectMessage(QStringLiteral("Siirto valmis"), IDOK);
  r->EhoksSiirtoClick(nullptr);
  {
    auto& s = FServer.State<TFakeCommands3State>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    ASSERT_EQ(s.Transfers.size(), 1u);
    EXPECT_EQ(s.Transfers[0].Command, QByteArray("HOKS"));
    EXPECT_TRUE(s.Transfers[0].Production);
  }
  // The name list emptied: its choice gives no students.
  Ikkuna()->NimiListaBox->Clear();
  Joukko(QStringLiteral("Siirrettävät opiskelijat"), 0, 1);
  Script.ExpectMessage(QStringLiteral("Ei siirrettävää"), IDOK);
  r->EhoksSiirtoClick(nullptr);
}

// The send queue: nothing without a selection; opener 8 is queue type 2 and
// the eHOKS notice; the main screen refreshes its queue, whose failed sends
// no longer list the cards removed.
TEST_F(RekRuutuOppKomennotTest, SendQueueRemovalUsesTheOpenersQueue) {
  auto* r = Opp(8);
  TJonoPalvelut palvelut;
  {
    auto& s = FServer.State<TFakeCommands3State>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    s.KoskiErrors = {2};
    s.EHoksErrors = {2, 5};
  }
  FServer.ClearRequests();
  r->PoistaLahetysjonostaClick(nullptr);
  EXPECT_TRUE(Pyynnot("RMQE").empty());
  KolmeValittua();
  Script.ExpectMessage(QStringLiteral("eHOKS-siirron lähetysjono päivitetty."), IDOK);
  ASSERT_NE(r->FPoistaJonostaMenu, nullptr);
  r->FPoistaJonostaMenu->SetEnabled(true);
  r->FPoistaJonostaMenu->Click();
  std::lock_guard<std::mutex> hold(Tila().Mutex);
  ASSERT_EQ(Tila().Jonot.size(), 1u) << Script.Report().toStdString();
  EXPECT_EQ(Tila().Jonot[0].first, (QList<int32_t>{1, 2, 3}));
  EXPECT_EQ(Tila().Jonot[0].second, 2);
  EXPECT_EQ(palvelut.Paivityksia, 1);
  auto& s = FServer.State<TFakeCommands3State>();
  std::lock_guard<std::mutex> siirrot(s.Mutex);
  EXPECT_EQ(s.EHoksErrors, (QList<int32_t>{5}));
  EXPECT_EQ(s.KoskiErrors, (QList<int32_t>{2}));
}

// RAKETTI-VIRTA: the second choice sends "2", 4 × n and the cards; the
// pieces make a file an independent parser reads; errors listed, the
// question answered Yes, the information listed after writing.
TEST_F(RekRuutuOppKomennotTest, VirtaStepsMakeAWellFormedFile) {
  auto* r = Opp();
  KolmeValittua();
  TViestiListaKaappaus listat;
  QTemporaryDir kansio;
  const QString polku = kansio.filePath(QStringLiteral("virta.xml"));
  VirtaValinta(1);
  Script.ExpectMessage(QStringLiteral("Muodostetaanko tiedosto virheistä huolimatta?"), IDYES);
  Script.ExpectSaveFile(QStringLiteral("Tallenna tiedostoksi..."), polku);
  r->FVirtaMenu->SetEnabled(true);
  r->FVirtaMenu->Click();
  {
    std::lock_guard<std::mutex> hold(Tila().Mutex);
    ASSERT_EQ(Tila().VirtaKyselyt.size(), 2u) << Script.Report().toStdString();
    EXPECT_EQ(Tila().VirtaKyselyt[0], QByteArray("2") + Int32Le(12) + OkKortit({1, 2, 3}));
  }
  QFile f(polku);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray xml = f.readAll();
  EXPECT_TRUE(HyvinMuodostettu(xml)) << xml.toStdString();
  EXPECT_TRUE(xml.contains("Carlsson Carl"));
  EXPECT_EQ(listat.Listoja, 2) << "the errors, then the information";
  EXPECT_EQ(listat.Otsikko, QStringLiteral("Tiedonsiirron tulos"));
  EXPECT_TRUE(Script.LastFile().FileName.endsWith(QLatin1String(".xml")));
}

// The third choice: "0" and four zero bytes; errors but no text: the error
// list, then "Ei siirrettävää", and no file.
TEST_F(RekRuutuOppKomennotTest, VirtaWithoutTextWritesNoFile) {
  auto* r = Opp();
  KolmeValittua();
  TViestiListaKaappaus listat;
  {
    std::lock_guard<std::mutex> hold(Tila().Mutex);
    TFakeRekKomennotState::TVirtaPala p;
    p.Virheet = {{QStringLiteral("Aalto Aino"), QStringLiteral("Puuttuu")}};
    Tila().VirtaPalat = {p};
  }
  VirtaValinta(2);
  Script.ExpectMessage(QStringLiteral("Tiedonsiirron tuloksena ei tallennettavia tietoja."), IDOK);
  r->VirtaSiirtoClick(nullptr);
  std::lock_guard<std::mutex> hold(Tila().Mutex);
  ASSERT_EQ(Tila().VirtaKyselyt.size(), 1u) << Script.Report().toStdString();
  EXPECT_EQ(Tila().VirtaKyselyt[0], QByteArray("0") + Int32Le(0));
  EXPECT_EQ(listat.Listoja, 1);
}

// A server that answers a step with a bare error: the steps end and the
// user is told, nothing is written.
TEST_F(RekRuutuOppKomennotTest, VirtaBareErrorIsToldToTheUser) {
  auto* r = Opp();
  KolmeValittua();
  std::atomic<int> kyselyt = 0;
  FServer.SetHandler("VRTA", [&kyselyt](const TFakeRequest&, TFakeRegistryServer&) {
    ++kyselyt;
    return TFakeReply::Of("ERROR");
  });
  VirtaValinta(2);
  Script.ExpectMessage(QStringLiteral("Tiedonsiirrossa virheitä"), IDOK);
  r->VirtaSiirtoClick(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(kyselyt, 1);
}

TEST(RekRuutuOppKomennotApu, VirtaFileNameAndYearClassChecks) {
  EXPECT_EQ(TOppRekRuutu::VirtaTiedostoNimi(EncodeDate(2025, 3, 5), QStringLiteral("01234")),
            QStringLiteral("virta_05032025_01234.xml"));
  const TDateTime tanaan = EncodeDate(2026, 3, 1);
  const QString tuleva = QStringLiteral("Uutta vuosiluokkaa ei ole sallittua luoda tulevalle lukuvuodelle.");
  const QString aste = QStringLiteral("Uuden vuosiluokan luokka-aste tulee olla väliltä 1-9.");
  struct {
    TDateTime Alku;
    int32_t Aste;
    QStringList Virheet;
  } tapaukset[] = {
      {EncodeDate(2025, 8, 1), 5, {}},
      {EncodeDate(2026, 7, 31), 5, {}},  // still this school year
      {EncodeDate(2026, 8, 1), 5, {tuleva}},
      {EncodeDate(2025, 8, 1), 0, {aste}},
      {EncodeDate(2026, 8, 1), 10, {aste, tuleva}},
  };
  for (const auto& t : tapaukset) {
    TKoskiSimulointiParams p;
    p.StartsAt = t.Alku;
    p.Grade = t.Aste;
    EXPECT_EQ(TOppRekRuutu::TarkistaVuosiluokka(p, tanaan), t.Virheet);
  }
}

// "Tyhjennä taulukko" for three students: 36 changes in one save.
TEST_F(RekRuutuOppKomennotTest, ClearingTheLessonMarksIsOneSaveOfThirtySixChanges) {
  auto* r = Opp();
  KolmeValittua();
  FServer.ClearRequests();
  const int ennen = FSave->SaveCount();
  Script.ExpectMessage(QStringLiteral("Toiminto poistaa kaikki Hoplossa näkyvät tuntimerkinnät."), IDYES);
  Script.ExpectMessage(QStringLiteral("Poissaolomerkinnät tyhjätty"), IDOK);
  r->TyhjennaTaulukkoClick(nullptr);
  EXPECT_EQ(FSave->SaveCount(), ennen + 1);
  const auto s = Pyynnot("SAVM");
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].Payload.count("IGNORE"), 36);
  EXPECT_FALSE(r->HenkEdit()->EstaVapautus());
  // No: nothing saved.
  Script.ExpectMessage(QStringLiteral("Toiminto poistaa kaikki Hoplossa näkyvät tuntimerkinnät."), IDNO);
  r->TyhjennaTaulukkoClick(nullptr);
  EXPECT_EQ(FSave->SaveCount(), ennen + 1);
}

// "Tyhjennä taulukko": a change set the server takes is told
// as done; a refused one shows the server's reasons and never the success
// text, and the card is read again either way.
TEST_F(RekRuutuOppKomennotTest, ClearingTheLessonMarksTellsWhatTheServerDid) {
  auto* r = Opp();
  KolmeValittua();
  const struct {
    const char* Nimi;
    QStringList Kielto;
  } tapaukset[] = {
      {"taken", {}},
      {"refused", {QStringLiteral("Kortti 2 on lukittu")}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TViestiListaKaappaus listat;
    if (!t.Kielto.isEmpty()) FSave->RefuseNextSave(t.Kielto);
    FServer.ClearRequests();
    Script.ExpectMessage(QStringLiteral("Toiminto poistaa kaikki Hoplossa näkyvät tuntimerkinnät."), IDYES);
    if (t.Kielto.isEmpty())
      Script.ExpectMessage(QStringLiteral("Poissaolomerkinnät tyhjätty"), IDOK);
    r->TyhjennaTaulukkoClick(nullptr);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(Pyynnot("SAVM").size(), 1u);
    EXPECT_EQ(listat.Rivit, t.Kielto);
    EXPECT_FALSE(r->HenkEdit()->EstaVapautus());
  }
}

// The marks dialog gets the selected students and sends what is chosen
// itself.
TEST_F(RekRuutuOppKomennotTest, TheLessonMarkDialogSendsForTheSelectedStudents) {
  TFakeTyopaivat& polo = InstallFakeRegistryTyopaivat(FServer);
  auto* r = Opp();
  KolmeValittua();
  struct Tapaus {
    const char* Nimi;
    int Vastaus;
    QByteArray Palvelin;
    size_t Lahetetty;
  } tapaukset[] = {
      {"OK, done", mrOk, "ok", 1},
      {"OK, refused", mrOk, "ERROR", 1},
      {"cancelled", mrCancel, "ok", 0},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    polo.PoloVastaus = t.Palvelin;
    FServer.ClearRequests();
    bool esto = false;
    Script.ExpectModal(QStringLiteral("Hoplon tuntimerkintöjen muokkaus"), [&](TCustomForm&) {
      esto = r->HenkEdit()->EstaVapautus();
      return t.Vastaus;
    });
    // A refusal is told; Cancel says nothing.
    if (t.Palvelin != "ok" && t.Lahetetty)
      Script.ExpectMessage(QStringLiteral("Palvelin ei tehnyt tuntimerkintöjen muutoksia."), IDOK);
    r->MuokkaaHoploMerkinnatClick(nullptr);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_TRUE(esto) << "the card stays while the dialog is up";
    EXPECT_FALSE(r->HenkEdit()->EstaVapautus());
    const auto p = Pyynnot("POLO");
    ASSERT_EQ(p.size(), t.Lahetetty);
    if (t.Lahetetty) {
      fakeserver::TFakeReader m{p[0].Payload};
      EXPECT_EQ(m.Len16(), fakeserver::Int32Le(1) + fakeserver::Int32Le(2) + fakeserver::Int32Le(3));
    }
  }
}

// After records 1000000 and 1000001, a selected student holding 1000002
// moves the number on to 1000003.
TEST_F(RekRuutuOppKomennotTest, OtherRecordNumberIsFreeForEverySelectedStudent) {
  auto* r = Opp();
  Store().Put(QStringLiteral("OppSuor"), 1, {{1000000, "a"}, {1000001, "b"}});
  Store().Put(QStringLiteral("OppSuor"), 2, {{1000002, "c"}});
  Store().Put(QStringLiteral("OppSuor"), 3, {{1000001, "d"}});
  KolmeValittua();
  EXPECT_EQ(r->UusiMuuSuoritusNumero(), 1000003);
}

// Two other records added before the card is saved: the
// curriculum then holds 1000000 and the unsaved 1000002, a selected student
// 1000001. The second record is numbered past all of them and leaves the
// first one as it was.
TEST_F(RekRuutuOppKomennotTest, AnUnsavedOtherRecordIsNeverOverwrittenByTheNext) {
  auto* r = Opp();
  Store().Put(QStringLiteral("OppSuor"), 1, {{1000000, "a"}});
  Store().Put(QStringLiteral("OppSuor"), 2, {{1000001, "b"}});
  KolmeValittua();
  ASSERT_NE(r->ArvPohja(), nullptr);
  ASSERT_GT(r->ArvPohja()->Index(), 0);
  std::vector<int32_t> numerot;
  auto lisaa = [&](const QString& Nimi) {
    Script.ExpectModal(QStringLiteral("Lisää muu suoritus"), [&, Nimi](TCustomForm& F) {
      auto& f = dynamic_cast<TArvSyottoForm&>(F);
      numerot.push_back(f.Kurssi());
      f.SuoritusTab()->HenkEdit()->FindControl(10)->ChangeDataText(Nimi);
      f.OkClick(&f);
      return f.ModalResult();
    });
    Script.ExpectModal(QStringLiteral("Kurssin tyyppi ja/tai laajuus puuttuu"), [](TCustomForm& F) {
      auto& o = dynamic_cast<TOptionRequForm&>(F);
      o.Yes->Click();
      return o.ModalResult();
    });
    r->LisaaMuuSuoritus(nullptr);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  };
  lisaa(QStringLiteral("Kesäkurssi"));
  lisaa(QStringLiteral("Leirikoulu"));
  EXPECT_EQ(numerot, (std::vector<int32_t>{1000002, 1000003}));
  TOpsi* opsi = r->ArvPohja()->Opsi();
  ASSERT_NE(opsi, nullptr);
  auto nimi = [&](int32_t Nro) {
    TSuoritus s{TSuoritusLahteet{}};
    s.SetArvPala(opsi->SuoritusKortti()->Get(Nro));
    return s.GetKurssiNimi();
  };
  EXPECT_EQ(nimi(1000002), QStringLiteral("Kesäkurssi"));
  EXPECT_EQ(nimi(1000003), QStringLiteral("Leirikoulu"));
}

// The student-set dialog as the user sees it: three choices, the
// environment list under them, the help bubble above.
TEST_F(RekRuutuOppKomennotTest, StudentSetDialogDrawn) {
  TTestiKanta testi(true);
  Opp();
  KolmeValittua();
  TOpiskelijaJoukko j;
  std::unique_ptr<TAskOptionFrm> d = LuoOpiskelijaJoukkoDialogi(j, Ikkuna(), true);
  d->Show();
  Application->ProcessMessages();
  EXPECT_EQ(d->OptionGrp->ButtonCount(), 3);
  EXPECT_EQ(d->SecondaryOptionGrp->ButtonCount(), 2);
  EXPECT_LT(d->OptionGrp->Top(), d->SecondaryOptionGrp->Top());
  EXPECT_TRUE(d->HelpText().startsWith(QStringLiteral("KOSKI-testiympäristöön ei ole sallittu")));
  const QImage kuva = d->Widget()->grab().toImage();
  ASSERT_FALSE(kuva.isNull());
  kuva.save(testsupport::RenderPath(QStringLiteral("OpiskelijaJoukko.png")));
  d->Hide();
}

// A refused save ends every command before anything is sent.
TEST_F(RekRuutuOppKomennotTest, ARefusedSaveEndsEveryCommandWithNothingSent) {
  auto* r = Opp();
  KolmeValittua();
  const std::pair<const char*, std::function<void()>> komennot[] = {
      {"KOSKI", [r] { r->KoskiSiirtoClick(nullptr); }},
      {"eHOKS", [r] { r->EhoksSiirtoClick(nullptr); }},
      {"VIRTA", [r] { r->VirtaSiirtoClick(nullptr); }},
      {"vuosiluokat", [r] { r->VuosiluokatKoskestaClick(nullptr); }},
      {"taulukko", [r] { r->TyhjennaTaulukkoClick(nullptr); }},
      {"kopiot", [r] { r->PaivitaKopKortitClick(nullptr); }},
      {"katuosoite", [r] { r->SiirraOppKouluilleClick(nullptr); }},
  };
  int n = 0;
  for (const auto& [nimi, aja] : komennot) {
    SCOPED_TRACE(nimi);
    // An edit of the call name (a text field) makes the card unsaved.
    dynamic_cast<TQuorEdit*>(r->HenkEdit()->FindControl(4))->Edit(0)->SetText(QStringLiteral("Kutsu %1").arg(++n));
    FSave->RefuseNextSave({QStringLiteral("Tallennus estetty")});
    Script.ExpectMessage(QStringLiteral("Tallennetaanko korttiin tehdyt muutokset?"), IDYES);
    Script.ExpectMessage(QStringLiteral("Tämä tallennus tulee muuttamaan 3 rekisterikorttia."), IDYES);
    Script.ExpectMessage(QStringLiteral("Tallennus estetty"), IDOK);
    FServer.ClearRequests();
    aja();
    QStringList komentoja;
    for (const TFakeRequest& q : FServer.Requests())
      if (!q.Command.isEmpty() && q.Command != "SAVM" && q.Command != "LOCK" && q.Command != "GETH" &&
          q.Command != "GETK" && q.Command != "RONL")
        komentoja << QString::fromLatin1(q.Command);
    EXPECT_TRUE(komentoja.isEmpty()) << komentoja.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(Pyynnot("SAVM").size(), 1u);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  }
}

// The national transfers and the missing year classes keep the card while
// their dialog is up, and let it go on every way out.
TEST_F(RekRuutuOppKomennotTest, TransferDialogsKeepTheCard) {
  TTestiKanta testi(true);
  auto* r = Opp();
  KolmeValittua();
  const struct {
    const char* Nimi;
    QString Otsikko;
    std::function<void()> Aja;
  } komennot[] = {
      {"KOSKI", QStringLiteral("Siirrettävät opiskelijat"), [r] { r->KoskiSiirtoClick(nullptr); }},
      {"eHOKS", QStringLiteral("Siirrettävät opiskelijat"), [r] { r->EhoksSiirtoClick(nullptr); }},
      {"vuosiluokat", QStringLiteral("Siirrettävät opiskelijat"), [r] { r->VuosiluokatKoskestaClick(nullptr); }},
      {"puuttuvat", QStringLiteral("Puuttuvien vuosiluokkien tallennus"),
       [r] { r->PuuttuvatVuosiluokatClick(nullptr); }},
  };
  for (const auto& k : komennot) {
    SCOPED_TRACE(k.Nimi);
    bool esto = false;
    Script.ExpectModal(k.Otsikko, [&](TCustomForm&) {
      esto = r->HenkEdit()->EstaVapautus();
      return mrCancel;
    });
    k.Aja();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_TRUE(esto) << "the card stays while the dialog is up";
    EXPECT_FALSE(r->HenkEdit()->EstaVapautus());
  }
}

// Missing year classes: a start in a future school year is refused with
// the dialog back on the entered values; corrected, the parameters go in
// "KSIM" with the selected students and are kept for the next time.
TEST_F(RekRuutuOppKomennotTest, MissingYearClassesRefuseAFutureSchoolYear) {
  TTestiKanta testi(false);
  struct TPalauta {
    TKoskiSimulointiParams Vanhat = TOppRekRuutu::PuuttuvatParametrit();
    ~TPalauta() { TOppRekRuutu::PuuttuvatParametrit() = Vanhat; }
  } palauta;
  auto* r = Opp();
  KolmeValittua();
  TViestiListaKaappaus listat;
  int32_t vuosi = 0, kk = 0, pv = 0;
  DecodeDate(Date(), vuosi, kk, pv);
  const int32_t lukuvuosi = kk < 8 ? vuosi - 1 : vuosi;
  auto kentat = [](TAskOptionFrm& d) {
    std::vector<TCaptionControl*> c;
    for (int i = 0; i < d.EditGrp->ControlCount(); ++i)
      if (auto* k = dynamic_cast<TCaptionControl*>(d.EditGrp->Controls(i))) c.push_back(k);
    return c;
  };
  auto tayta = [&](int32_t Vuosi) {
    return [=](TCustomForm& f) {
      auto& d = dynamic_cast<TAskOptionFrm&>(f);
      auto c = kentat(d);
      EXPECT_EQ(c.size(), 6u);
      if (c.size() == 6) {
        c[0]->SetData(PvmTextToRaw(QStringLiteral("1.8.%1").arg(Vuosi)));
        c[1]->SetData("5");
        c[2]->SetData("5A");
        c[3]->SetData(PvmTextToRaw(QStringLiteral("1.6.%1").arg(lukuvuosi)));
        c[4]->SetData("Rehtori Rautio");
        c[5]->SetData("rehtori");
      }
      d.OptionGrp->SetItemIndex(1);
      d.OkBtn->Click();
      return d.ModalResult();
    };
  };
  Script.ExpectModal(QStringLiteral("Puuttuvien vuosiluokkien tallennus"), tayta(lukuvuosi + 1));
  Script.ExpectMessage(QStringLiteral("Uutta vuosiluokkaa ei ole sallittua luoda tulevalle lukuvuodelle."), IDOK);
  Script.ExpectModal(QStringLiteral("Puuttuvien vuosiluokkien tallennus"), [&](TCustomForm& f) {
    auto& d = dynamic_cast<TAskOptionFrm&>(f);
    auto c = kentat(d);
    EXPECT_EQ(c.size() > 2 ? c[2]->GetData() : QByteArray(), QByteArray("5A")) << "the entered values again";
    return tayta(lukuvuosi)(f);
  });
  Script.ExpectMessage(QStringLiteral("Siirto valmis"), IDOK);
  r->FPuuttuvatVuosiluokatMenu->SetEnabled(true);
  r->FPuuttuvatVuosiluokatMenu->Click();
  {
    auto& s = FServer.State<TFakeCommands3State>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    ASSERT_EQ(s.Transfers.size(), 1u) << Script.Report().toStdString();
    EXPECT_EQ(s.Transfers[0].Command, QByteArray("KSIM"));
    EXPECT_EQ(s.Transfers[0].Cards, (QList<int32_t>{1, 2, 3}));
    EXPECT_TRUE(s.Transfers[0].Production);
  }
  EXPECT_EQ(TOppRekRuutu::PuuttuvatParametrit().Grade, 5);
  EXPECT_EQ(TOppRekRuutu::PuuttuvatParametrit().ClassIdentifier, QStringLiteral("5A"));
  EXPECT_EQ(listat.Otsikko, QStringLiteral("Puuttuvien vuosiluokkien tallennuksen yhteenveto"));
}

// Year-class records: on a test database only the test environment; year
// classes holding records ask first; the selected year classes go in "SSIM" in a work thread with the production
// flag false, and the summary is shown.
TEST_F(RekRuutuOppKomennotTest, YearClassRecordsFromTheCurricula) {
  TTestiKanta testi(true);
  // Year class 7A holds a record (a course in field 40), 7B none.
  TFakeKentta suoritus = Maar(40, -1, QStringLiteral("Suoritus"));
  suoritus.LinkKanta = QStringLiteral("Kurssit");
  Rekisteri(QStringLiteral("vuosiluokat"), {Maar(2, 0, QStringLiteral("Nimi")), suoritus}, {QStringLiteral("Tiedot")},
            {Alu(2, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8)});
  Store().Put(QStringLiteral("vuosiluokat"), 11, {{2, "7A"}, {40, fakeserver::Int32Le(3)}});
  Store().Put(QStringLiteral("vuosiluokat"), 12, {{2, "7B"}});
  auto* r = Avaa<TSimpleRekRuutu>(QStringLiteral("vuosiluokat"));
  TNumListBox* l = Ikkuna()->NimiListaBox;
  l->Clear();
  l->AddItem(QStringLiteral("7A"), 11);
  l->AddItem(QStringLiteral("7B"), 12);
  Napsauta({0, 1});
  TViestiListaKaappaus listat;
  Script.ExpectModal(QStringLiteral("Vuosiluokkasuoritusten siirto"), [](TCustomForm& f) {
    auto& d = dynamic_cast<TAskOptionFrm&>(f);
    EXPECT_FALSE(d.SecondaryOptionGrp->Buttons(0)->Enabled());
    EXPECT_EQ(d.SecondaryOptionGrp->ItemIndex(), 1);
    EXPECT_EQ(d.OptionGrp->ItemIndex(), 1);
    d.OkBtn->Click();
    return d.ModalResult();
  });
  // A year class holds records: the replacement must be ticked for Yes.
  Script.ExpectModal(QStringLiteral("Korvataanko nykyiset vuosiluokkasuoritukset?"), [](TCustomForm& f) {
    auto& q = dynamic_cast<TOptionRequForm&>(f);
    auto* c = dynamic_cast<TCheckBox*>(q.Box(0));
    EXPECT_FALSE(c->Checked());
    c->SetChecked(true);
    q.Yes->Click();
    return q.ModalResult();
  });
  Script.ExpectMessage(QStringLiteral("Siirto valmis"), IDOK);
  r->VuosiluokkaSuoritustenSimulointiClick(nullptr);
  auto& s = FServer.State<TFakeCommands3State>();
  std::lock_guard<std::mutex> hold(s.Mutex);
  ASSERT_EQ(s.Transfers.size(), 1u) << Script.Report().toStdString();
  EXPECT_EQ(s.Transfers[0].Command, QByteArray("SSIM"));
  EXPECT_EQ(s.Transfers[0].Cards, (QList<int32_t>{11, 12}));
  EXPECT_FALSE(s.Transfers[0].Production);
  EXPECT_EQ(listat.Otsikko, QStringLiteral("Vuosiluokkasuoritusten tallennuksen yhteenveto"));
}

// Course data into study records from the course register: the update
// bits, the selected courses with a 32-bit length, the search mode, the
// skipped types, the search line and mode 1; the answer's lines listed.
TEST_F(RekRuutuOppKomennotTest, CourseDataIntoStudyRecords) {
  auto* r = Avaa<TSimpleRekRuutu>(QStringLiteral("Kurssit"));
  TNumListBox* l = Ikkuna()->NimiListaBox;
  l->Clear();
  l->AddItem(QStringLiteral("Matematiikka 1"), 1);
  l->AddItem(QStringLiteral("Äidinkieli 1"), 2);
  Napsauta({0, 1});
  TViestiListaKaappaus listat;
  Script.ExpectModal(QStringLiteral("TKursPaivFrm"), [](TCustomForm& f) {
    auto& k = dynamic_cast<TKursPaivFrm&>(f);
    k.TuntiChk->SetChecked(true);
    k.OspChk->SetChecked(true);
    k.OkBtn->Click();
    return k.ModalResult();
  });
  FServer.ClearRequests();
  r->CopyToSuorClick(nullptr);
  const auto c = Pyynnot("CP2S");
  ASSERT_EQ(c.size(), 1u) << Script.Report().toStdString();
  const QByteArray p = c[0].Payload;
  EXPECT_EQ(p.left(2), QByteArray("\x24\x00", 2)) << "hours and credits: 4 | 32";
  EXPECT_EQ(p.mid(2, 12), Int32Le(8) + OkKortit({1, 2}));
  EXPECT_EQ(p.right(2), QByteArray("\x01\x00", 2)) << "mode 1 for the course register";
  EXPECT_EQ(listat.Otsikko, QStringLiteral("Päivitetyt opiskelijat ja kurssit"));
  EXPECT_EQ(listat.Rivit, QStringList{QStringLiteral("Aalto Aino: Matematiikka 1")});
}
