// The student register's save path and curriculum commands: the class
// hour-table question, the remap on the server ("RMAP"), the structure
// comparison and the change confirmation of the curriculum; and the
// course-data update dialog they open.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <set>

#include "controls/OptionReq.h"
#include "controls/QuorTree.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsEdit.h"
#include "platform/StdCtrls.h"
#include "print/errorlog.h"
#include "registry/gradescreens/arvpohja.h"
#include "registry/gradescreens/arvsyota.h"
#include "registry/register/KurssiToSuor.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "registry/search/hakuform.h"
#include "session/muutos.h"
#include "support/FakeCodec.h"
#include "support/FakeSearchLines.h"
#include "support/FakeVakriDemoPk.h"
#include "support/RealInput.h"
#include "support/TestSupport.h"

using namespace henkedittest;

namespace {

// Compact integers as the structures hold them.
QByteArray Kompaktit(std::initializer_list<int32_t> Luvut) {
  QByteArray b;
  for (int32_t n : Luvut) {
    if (n < 32767) {
      b += fakeserver::Int16Le(n);
    } else {
      b += fakeserver::Int16Le(32767) + fakeserver::Int32Le(n);
    }
  }
  return b;
}

}  // namespace

class RekRuutuOppTest : public TRekRuutuFixture {
 protected:
  TOppRekRuutu* Opp() {
    auto* r = Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
    return r;
  }
  // Lists students 1 and 2, selects both and opens the first.
  void KaksiValittua() {
    TNumListBox* l = Ikkuna()->NimiListaBox;
    l->Clear();
    l->AddItem(QStringLiteral("Eka"), 1);
    l->AddItem(QStringLiteral("Toka"), 2);
    Napsauta({0, 1});
  }
  // The requests for the classes' hour tables.
  int Tuntitaulukkokyselyt() {
    int n = 0;
    for (const auto& r : FServer.RequestsFor("GETH")) {
      fakeserver::TFakeReader g{r.Payload};
      EXPECT_EQ(fakeserver::DecodeText(g.Len32()), QStringLiteral("OppHenk"));
      if (fakeserver::DecodeText(g.Len16()) == QStringLiteral("K8^K500[10002]")) ++n;
    }
    return n;
  }
  void Kirjoita(int32_t Kentta, const QString& Teksti) {
    dynamic_cast<TQuorEdit*>(FOhjain->HenkEdit()->FindControl(Kentta))->Edit(0)->SetText(Teksti);
  }
  void Kurssityypit() {
    Rekisteri(QStringLiteral("Kurtype"), {Maar(2, 0, QStringLiteral("Nimi"))}, {QStringLiteral("Tiedot")},
              {Alu(2, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8)});
    Store().Put(QStringLiteral("Kurtype"), 12, {{2, "Pakollinen"}});
    Store().Put(QStringLiteral("Kurtype"), 40, {{2, "Syventävä"}});
  }
};

// Changing the class of several students asks once about the hour table,
// whichever student's class has one; No sends no update key.
TEST_F(RekRuutuOppTest, TheHourTableQuestionComesOnceAndNoSendsNoUpdateKey) {
  for (const int vastaus : {IDNO, IDYES}) {
    SCOPED_TRACE(vastaus);
    auto* r = Opp();
    KaksiValittua();
    // Another class (field 8 links the class card).
    FOhjain->HenkEdit()->ChangeFieldData(8, QByteArray(1, static_cast<char>(vastaus == IDYES ? 3 : 4)));
    FServer.SetReply("GETH", fakeserver::BuildRecordCard(0, {{1, "0"}, {2, "3"}}));
    Script.ExpectMessage(QStringLiteral("Tämä tallennus tulee muuttamaan 2 rekisterikorttia."), IDYES);
    Script.ExpectMessage(QStringLiteral("Kopioidaanko luokalle kirjattu opiskelijatyöpäivälaskennan tuntitaulukko"),
                         vastaus);
    FServer.ClearRequests();
    EXPECT_NE(Ikkuna()->SaveMuutokset(false), 0);
    // The classes' hour tables are asked once (the rows' texts after the
    // save come in a request of their own).
    EXPECT_EQ(Tuntitaulukkokyselyt(), 1);
    const auto savm = FServer.RequestsFor("SAVM");
    ASSERT_EQ(savm.size(), 1u);
    EXPECT_EQ(savm[0].Payload.contains("#AAKKLKUPDATE#"), vastaus == IDYES);
    EXPECT_FALSE(r->FUpdateTuntitaulukko) << "cleared by the save";
    Sulje();
  }
  // Without a changed class nothing is asked.
  Opp();
  KaksiValittua();
  Kirjoita(3, QStringLiteral("Eetu"));
  FServer.ClearRequests();
  Script.ExpectMessage(QStringLiteral("Tämä tallennus tulee muuttamaan 2 rekisterikorttia."), IDYES);
  EXPECT_NE(Ikkuna()->SaveMuutokset(false), 0);
  EXPECT_EQ(Tuntitaulukkokyselyt(), 0);
}

// The panel's changes go with the card's in one save.
TEST_F(RekRuutuOppTest, ThePanelsChangesAreSavedWithTheCard) {
  auto* r = Opp();
  KaksiValittua();
  TArvPohja* p = r->ArvPohja();
  p->Muutokset()->SetKanta(r->Kanta());
  p->Muutokset()->SetKortti(r->Index());
  p->Muutokset()->AddMuutos(463, "9", "");
  EXPECT_TRUE(r->CheckSpecialMuutettu());
  Kirjoita(3, QStringLiteral("Eetu"));
  FServer.ClearRequests();
  Script.ExpectMessage(QStringLiteral("Tämä tallennus tulee muuttamaan 2 rekisterikorttia."), IDYES);
  EXPECT_NE(Ikkuna()->SaveMuutokset(false), 0);
  const auto savm = FServer.RequestsFor("SAVM");
  ASSERT_EQ(savm.size(), 1u);
  EXPECT_TRUE(savm[0].Payload.contains("Eetu"));
  EXPECT_EQ(p->ModifiedTyhjennetty, 1);
  EXPECT_FALSE(r->CheckSpecialMuutettu()) << "the panel's list is cleared after the save";
}

// A refused save leaves the panel's edit pending with its link cards and
// marks: No to the save question on moving to another student then
// deletes the cards on the server.
TEST_F(RekRuutuOppTest, ARefusedSaveKeepsTheLinkCardsForTheDiscard) {
  Rekisteri(QStringLiteral("suornaytot"), {Maar(2, 0, QStringLiteral("Nimi"))}, {QStringLiteral("Tiedot")},
            {Alu(2, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8)});
  auto* r = Opp();
  TNumListBox* l = Ikkuna()->NimiListaBox;
  l->Clear();
  l->AddItem(QStringLiteral("Eka"), 1);
  l->AddItem(QStringLiteral("Toka"), 2);
  Napsauta({0});
  TArvPohja* p = r->ArvPohja();
  p->Muutokset()->SetKanta(r->Kanta());
  p->Muutokset()->SetKortti(r->Index());
  p->Muutokset()->AddMuutos(463, "9", "");
  p->AddSuorLinkit(QStringLiteral("suornaytot"), {7});
  TQuorNode* solmu = p->Puu() ? p->Puu()->Items()->First : nullptr;
  if (solmu) solmu = solmu->Next;
  if (solmu) solmu->SetModified(true);
  Kirjoita(3, QStringLiteral("Eetu"));
  FSave->RefuseNextSave({QStringLiteral("Tallennus estetty")});
  Script.ExpectMessage(QStringLiteral("Tallennus estetty"), IDOK);
  EXPECT_EQ(Ikkuna()->SaveMuutokset(false), 0);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  ASSERT_EQ(p->SuorLnkLista().size(), 1u) << "the refused save keeps the link card";
  if (solmu) {
    EXPECT_TRUE(solmu->Modified()) << "and the unsaved change's mark";
  }
  EXPECT_TRUE(p->IsChanged());
  // The person clicks the other student and answers No.
  FServer.ClearRequests();
  Script.ExpectMessage(QStringLiteral("Tallennetaanko korttiin tehdyt muutokset?"), IDNO);
  Application->ProcessMessages();
  realinput::Click(realinput::ListArea(l), realinput::TextOf(l, 1));
  Application->ProcessMessages();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  const auto delk = FServer.RequestsFor("DELK");
  ASSERT_EQ(delk.size(), 1u) << "the link card is deleted";
  EXPECT_TRUE(p->SuorLnkLista().empty());
}

// The remap: the course identification from the search dialog, the five
// check boxes as the parameters in their order, the answer shown, and the
// last answers offered again.
TEST_F(RekRuutuOppTest, TheRemapSendsItsParametersInOrderAndRemembersTheAnswers) {
  auto* r = Opp();
  KaksiValittua();
  const QByteArray valitut = Ikkuna()->ValitutString();
  ASSERT_EQ(valitut.size(), 8);
  // A dialog closed without a line sends nothing.
  Script.ExpectModal(QStringLiteral("Valitse kurssin tunnistuskenttä"), mrCancel);
  FServer.ClearRequests();
  r->OpsiRemap(nullptr);
  EXPECT_TRUE(FServer.RequestsFor("RMAP").empty());
  // Nor does one accepted with a blank line.
  Script.ExpectModal(QStringLiteral("Valitse kurssin tunnistuskenttä"), [](TCustomForm& f) {
    auto& h = dynamic_cast<THakuRuutu&>(f);
    h.SetHakuRivi(QStringLiteral("  "));
    h.Ok->Click();
    return mrOk;
  });
  r->OpsiRemap(nullptr);
  EXPECT_TRUE(FServer.RequestsFor("RMAP").empty());
  EXPECT_TRUE(r->RemapHakuRivi().isEmpty());
  auto tunnistus = [](TCustomForm& f) {
    auto& h = dynamic_cast<THakuRuutu&>(f);
    EXPECT_EQ(h.RuutuTyyppi(), rtMuu);
    h.SetHakuRivi(QStringLiteral("K4"));
    h.Ok->Click();
    return mrOk;
  };
  std::vector<bool> tarjotut;
  for (int kierros = 0; kierros < 2; ++kierros) {
    SCOPED_TRACE(kierros);
    Script.ExpectModal(QStringLiteral("Valitse kurssin tunnistuskenttä"), tunnistus);
    Script.ExpectModal(QStringLiteral("Haluatko jatkaa?"), [&](TCustomForm& f) {
      auto& d = dynamic_cast<TOptionRequForm&>(f);
      EXPECT_EQ(d.BoxCount(), 5);
      EXPECT_TRUE(d.Viesti->Text().contains(QStringLiteral("Muutos koskee 2 opiskelijaa.")));
      tarjotut.clear();
      for (int i = 0; i < d.BoxCount(); ++i) tarjotut.push_back(dynamic_cast<TCheckBox*>(d.Box(i))->Checked());
      dynamic_cast<TCheckBox*>(d.Box(1))->SetChecked(true);
      dynamic_cast<TCheckBox*>(d.Box(4))->SetChecked(true);
      d.Yes->Click();
      return d.ModalResult();
    });
    Script.ExpectModal(QStringLiteral("Suoritusten yhdistäminen"), mrOk);
    FServer.ClearRequests();
    r->OpsiRemap(nullptr);
    EXPECT_EQ(tarjotut, kierros == 0 ? std::vector<bool>(5, false)
                                     : (std::vector<bool>{false, true, false, false, true}));
    const auto rmap = FServer.RequestsFor("RMAP");
    ASSERT_EQ(rmap.size(), 1u);
    fakeserver::TFakeReader m{rmap[0].Payload};
    EXPECT_EQ(m.Len32(), valitut);
    EXPECT_EQ(fakeserver::DecodeText(m.Len32()), QStringLiteral("K4"));
    EXPECT_TRUE(m.Flag()) << "KorvaaArv";
    EXPECT_FALSE(m.Flag()) << "RemapPolot";
    EXPECT_FALSE(m.Flag()) << "TestiMoodi";
    EXPECT_EQ(fakeserver::DecodeText(m.Len32()), QStringLiteral("K2&K3")) << "the sort order";
    EXPECT_FALSE(m.Flag()) << "PaivitaTyypit";
    EXPECT_TRUE(m.Len32().isEmpty()) << "no types skipped";
    EXPECT_TRUE(m.Flag()) << "TyhjaaMuutArv";
    EXPECT_TRUE(m.AtEnd());
    EXPECT_EQ(r->RemapHakuRivi(), QStringLiteral("K4"));
    EXPECT_EQ(r->RemapDefaults(), 18);
  }
}

// Simulation shows the summary window; updating the course types asks the
// dialog first, and its skipped types travel with the request.
TEST_F(RekRuutuOppTest, ASimulatedRemapWithTypeUpdateShowsTheSummaryAndSendsTheSkippedTypes) {
  Kurssityypit();
  auto* r = Opp();
  KaksiValittua();
  Script.ExpectModal(QStringLiteral("Valitse kurssin tunnistuskenttä"), [](TCustomForm& f) {
    auto& h = dynamic_cast<THakuRuutu&>(f);
    h.SetHakuRivi(QStringLiteral("K4"));
    h.Ok->Click();
    return mrOk;
  });
  Script.ExpectModal(QStringLiteral("Haluatko jatkaa?"), [](TCustomForm& f) {
    auto& d = dynamic_cast<TOptionRequForm&>(f);
    dynamic_cast<TCheckBox*>(d.Box(0))->SetChecked(true);
    dynamic_cast<TCheckBox*>(d.Box(3))->SetChecked(true);
    d.Yes->Click();
    return d.ModalResult();
  });
  Script.ExpectModal(QStringLiteral("Kurssityyppien päivitys suorituksiin"), [](TCustomForm& f) {
    auto& k = dynamic_cast<TKursPaivFrm&>(f);
    k.TyyppiLista->SetChecked(k.TyyppiLista->FindIndex(40), true);
    k.OkBtn->Click();
    return k.ModalResult();
  });
  FServer.SetReply("RMAP", QByteArray("yhteenveto"));
  FServer.ClearRequests();
  r->OpsiRemap(nullptr);
  const auto rmap = FServer.RequestsFor("RMAP");
  ASSERT_EQ(rmap.size(), 1u);
  fakeserver::TFakeReader m{rmap[0].Payload};
  m.Len32();
  m.Len32();
  m.Flag();
  m.Flag();
  EXPECT_TRUE(m.Flag()) << "TestiMoodi";
  m.Len32();
  EXPECT_TRUE(m.Flag()) << "PaivitaTyypit";
  EXPECT_EQ(m.Len32(), fakeserver::Int32Le(40));
  ASSERT_FALSE(AliIkkunat().empty());
  EXPECT_EQ(AliIkkunat().back().Luokka, QStringLiteral("TRemapYhteenvetoForm"));
  EXPECT_EQ(AliIkkunat().back().Data, QByteArray("yhteenveto"));
}

// A changed curriculum asks only when the student has a structure of his
// own.
TEST_F(RekRuutuOppTest, TheCurriculumChangeAsksOnlyWithAPersonalStructure) {
  auto* r = Opp();
  KaksiValittua();
  EXPECT_TRUE(r->OpsiMuutosSallittu()) << "field 1001 empty";
  r->HenkEdit()->ChangeFieldData(1001, fakeserver::Int32Le(2) + Kompaktit({5}));
  for (const int vastaus : {IDNO, IDYES}) {
    Script.ExpectMessage(QStringLiteral("Opetussuunnitelman vaihto ei vaikuta"), vastaus);
    EXPECT_EQ(r->OpsiMuutosSallittu(), vastaus == IDYES);
  }
}

// The editor makes its controls again (rights reload, field editor, change
// history): a curriculum change still asks first.
TEST_F(RekRuutuOppTest, TheCurriculumQuestionSurvivesTheEditorRebuildingItsControls) {
  auto* r = Opp();
  KaksiValittua();
  THenkEdit* e = r->HenkEdit();
  ASSERT_NE(e->FindControl(1000), nullptr);
  e->UpdateFields();
  e->ChangeFieldData(1001, fakeserver::Int32Le(2) + Kompaktit({5}));
  TCaptionControl* c = e->FindControl(1000);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(static_cast<bool>(c->OnConfirmChange));
  const QByteArray ennen = c->GetData();
  Script.ExpectMessage(QStringLiteral("Opetussuunnitelman vaihto ei vaikuta"), IDNO);
  c->ChangeData(fakeserver::Int32Le(77));
  EXPECT_EQ(c->GetData(), ennen) << "No keeps the curriculum";
}

// The grade picker of "Poista suoritukset arvosanalla..." opens centred
// over the window.
TEST_F(RekRuutuOppTest, TheGradePickerOfTheRemovalIsCentredOverTheWindow) {
  auto* r = Opp();
  KaksiValittua();
  TCustomForm* ikkuna = r->Form();
  ikkuna->SetBounds(50, 40, 700, 500);
  Script.ExpectModal(QStringLiteral("Valitse arvosana, jolla arvioidut suoritukset poistetaan"),
                     [ikkuna](TCustomForm& F) {
                       EXPECT_LE(std::abs(2 * F.Left() + F.Width() - 2 * ikkuna->Left() - ikkuna->Width()), 2);
                       EXPECT_LE(std::abs(2 * F.Top() + F.Height() - 2 * ikkuna->Top() - ikkuna->Height()), 2);
                       return static_cast<int>(mrCancel);
                     });
  r->FPoistaSuorituksetMenu->Items(1)->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
}

// "Lisää muu suoritus" opens the grade entry in the unit the study-record
// panel shows, not the card's raw field.
TEST_F(RekRuutuOppTest, AnOtherPerformanceTakesThePanelsShownUnit) {
  auto* r = Opp();
  KaksiValittua();
  ASSERT_NE(r->ArvPohja(), nullptr);
  ASSERT_GT(r->ArvPohja()->Index(), 0);
  for (const TLaajuusTyyppi laajuus : {ltOp, ltOsp}) {
    SCOPED_TRACE(static_cast<int>(laajuus));
    r->ArvPohja()->SetNaytettavaLaajuus(laajuus);
    TLaajuusTyyppi annettu = ltNothing;
    Script.ExpectModal(QStringLiteral("Lisää muu suoritus"), [&annettu](TCustomForm& F) {
      auto& f = dynamic_cast<TArvSyottoForm&>(F);
      annettu = f.LaajuusTyyppi();
      f.HylkaaClick(&f);
      return f.ModalResult();
    });
    r->LisaaMuuSuoritus(nullptr);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(annettu, laajuus);
  }
}

// The comparison of the students' own structures with their curricula.
TEST_F(RekRuutuOppTest, TheStructureComparisonListsNewRemovedAndOtherRecordsAndMissingCurricula) {
  if (!FKannat.FindRekByName(QStringLiteral("Opsi")))
    Rekisteri(QStringLiteral("Opsi"), {Maar(2, 0, QStringLiteral("Nimi"))}, {QStringLiteral("Tiedot")},
              {Alu(2, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8)});
  Store().Put(QStringLiteral("Opsi"), 5, {{2, "Lukio"}, {100, Kompaktit({3, 4})}});
  auto rakenne = [](std::initializer_list<int32_t> Luvut) {
    const QByteArray k = Kompaktit(Luvut);
    return fakeserver::Int32Le(static_cast<int32_t>(k.size())) + k;
  };
  const QByteArray opsi5 = QByteArray(1, 5);
  Store().Put(QStringLiteral("OppHenk"), 101, {{2, "Sama"}, {1000, opsi5}, {1001, rakenne({4, 3})}});
  Store().Put(QStringLiteral("OppHenk"), 102, {{2, "Opsiton"}, {1001, rakenne({3})}});
  Store().Put(QStringLiteral("OppHenk"), 103,
              {{2, "Muuttunut"}, {4, "x"}, {1000, opsi5}, {1001, rakenne({3, 5, 1000005})}});
  Store().Put(QStringLiteral("OppHenk"), 104, {{2, "Ilman"}});
  auto* r = Opp();
  TNumListBox* l = Ikkuna()->NimiListaBox;
  l->Clear();
  for (int32_t k : {101, 102, 103, 104}) l->AddItem(QString::number(k), k);
  Napsauta({0, 1, 2, 3});
  FServer.ClearRequests();
  int32_t listattuja = 0;
  std::unique_ptr<TMessageList> lista = r->OpsiRakenneMuutokset(listattuja);
  EXPECT_EQ(listattuja, 2);
  EXPECT_EQ(lista->MainHeader(), QStringLiteral("Yhteenveto"));
  EXPECT_EQ(lista->Headers(), (QStringList{QStringLiteral("Opiskelija"), QStringLiteral("Kurssi"), QStringLiteral("Muutos")}));
  QStringList rivit;
  for (int i = 0; i < lista->ErrorCount(); ++i) rivit << lista->Row(i).join(u'|');
  ASSERT_GE(rivit.size(), 5) << rivit.join(u'\n').toStdString();
  EXPECT_EQ(rivit[0], QStringLiteral("102||Puuttuvia tietoja (Opsi)"));
  EXPECT_EQ(rivit[1], QStringLiteral("||"));
  // The course cells are the server's rows for courses 5 and 4.
  EXPECT_TRUE(rivit[2].startsWith(QStringLiteral("103 Muuttunut x|"))) << rivit[2].toStdString();
  EXPECT_TRUE(rivit[2].endsWith(QStringLiteral("|Uusi")));
  EXPECT_TRUE(rivit[3].startsWith(QStringLiteral("103 Muuttunut x|"))) << rivit[3].toStdString();
  EXPECT_TRUE(rivit[3].endsWith(QStringLiteral("|Poistettu")));
  const auto numr = FServer.RequestsFor("NUMR");
  ASSERT_EQ(numr.size(), 2u) << "new and removed courses, each in one request";
  fakeserver::TFakeReader n{numr[0].Payload};
  EXPECT_EQ(fakeserver::DecodeText(n.Len16()), QStringLiteral("Kurssit"));
  EXPECT_EQ(fakeserver::DecodeText(n.Len16()), QStringLiteral("5"));
  EXPECT_EQ(fakeserver::DecodeText(n.Len16()), QStringLiteral("V1&K3&K2"));
  EXPECT_EQ(rivit[4], QStringLiteral("103 Muuttunut x|1000005 Muu suoritus|Uusi"));
  EXPECT_EQ(rivit.last(), QStringLiteral("||"));
  EXPECT_FALSE(r->HenkEdit()->EstaVapautus()) << "released again";
}

// ---------------------------------------------------------------------------
// The course-data update dialog

class KursPaivFrmTest : public RekRuutuOppTest {
 protected:
  // The course types come with their names as the client reads them.
  void SetUp() override {
    RekRuutuOppTest::SetUp();
    fakesearch::Install(FServer, Store());
  }
};

TEST_F(KursPaivFrmTest, TheDialogAdaptsToItsRegisterAndGivesTheBitsAndSkippedTypes) {
  Kurssityypit();
  struct Tapaus {
    const char* Kanta;
    std::function<void(TKursPaivFrm&)> Valitse;
    int32_t Tiedot;
  };
  const Tapaus tapaukset[] = {
      {"OppHenk", [](TKursPaivFrm&) {}, 2},
      {"Opsi", [](TKursPaivFrm& d) { d.VainOverKortitChk->SetChecked(false); }, 64},
      {"Opsi", [](TKursPaivFrm& d) { d.OvChk->SetChecked(true), d.YliajaOppChk->SetChecked(true); }, 1 | 128},
      {"Kurssit", [](TKursPaivFrm& d) { d.TuntiChk->SetChecked(true), d.OspChk->SetChecked(true); }, 4 | 32},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Kanta);
    TKursPaivFrm d(nullptr);
    d.SetKanta(QString::fromLatin1(t.Kanta));
    t.Valitse(d);
    d.OkBtn->Click();
    EXPECT_EQ(d.PaivitaTiedot(), t.Tiedot);
    EXPECT_EQ(d.ModalResult(), mrOk);
  }
  // Types 12 and 40 checked in that list order.
  TKursPaivFrm d(nullptr);
  d.SetKanta(QStringLiteral("OppHenk"));
  EXPECT_EQ(d.Caption(), QStringLiteral("Kurssityyppien päivitys suorituksiin"));
  const int i12 = d.TyyppiLista->FindIndex(12);
  const int i40 = d.TyyppiLista->FindIndex(40);
  ASSERT_GE(i12, 0);
  ASSERT_GT(i40, i12);
  d.TyyppiLista->SetChecked(i12, true);
  d.TyyppiLista->SetChecked(i40, true);
  EXPECT_EQ(d.OhitaTyypit(), QByteArray::fromHex("0C00000028000000"));
  EXPECT_EQ(d.HakuMuoto(), 0);
  EXPECT_TRUE(d.HakuRivi().isEmpty());
  EXPECT_EQ(d.lblHaku->Caption(), QStringLiteral("Kaikki"));
}

TEST_F(KursPaivFrmTest, OkWithNothingToUpdateSaysSoAndStaysOpen) {
  TKursPaivFrm d(nullptr);
  d.SetKanta(QStringLiteral("Kurssit"));
  Script.ExpectMessage(QStringLiteral("Valitse ainakin yksi päivitettävä kurssin tieto."), mrOk);
  d.OkBtn->Click();
  EXPECT_EQ(d.PaivitaTiedot(), 0);
  EXPECT_EQ(d.ModalResult(), 0);
  d.CancelBtn->Click();
  EXPECT_EQ(d.ModalResult(), mrCancel);
}

// A click on an item's text toggles its box; the click that follows a
// click on the box itself does not toggle it back.
TEST_F(KursPaivFrmTest, AClickOnTheTextTogglesTheBoxOnce) {
  Kurssityypit();
  TKursPaivFrm d(nullptr);
  const int i = d.TyyppiLista->FindIndex(12);
  ASSERT_GE(i, 0);
  d.TyyppiLista->SetSelected(i, true);
  d.TyyppiListaClick(nullptr);
  EXPECT_TRUE(d.TyyppiLista->Checked(i));
  d.TyyppiListaClickCheck(nullptr);
  d.TyyppiListaClick(nullptr);
  EXPECT_TRUE(d.TyyppiLista->Checked(i)) << "the box's own click is not toggled again";
  d.TyyppiListaClick(nullptr);
  EXPECT_FALSE(d.TyyppiLista->Checked(i));
}

// Choosing the students: a cancelled search keeps "Kaikki"; an accepted one
// shows its readable form and its archive mode.
TEST_F(KursPaivFrmTest, TheStudentSearchSetsTheLineAndTheArchiveMode) {
  TKursPaivFrm d(nullptr);
  d.SetKanta(QStringLiteral("Kurssit"));
  Script.ExpectModal(QString(), mrCancel);
  d.btnHae->Click();
  EXPECT_EQ(d.lblHaku->Caption(), QStringLiteral("Kaikki"));
  EXPECT_TRUE(d.HakuRivi().isEmpty());
  Script.ExpectModal(QString(), [](TCustomForm& f) {
    auto& h = dynamic_cast<THakuRuutu&>(f);
    EXPECT_EQ(h.RuutuTyyppi(), rtHaku);
    EXPECT_EQ(h.ArkMoodi(), 1) << "not from the archive to begin with";
    h.SetHakuRivi(QStringLiteral("K2=\"A*\""));
    h.SetArkMoodi(2);
    h.Ok->Click();
    return mrOk;
  });
  d.btnHae->Click();
  EXPECT_EQ(d.HakuRivi(), QStringLiteral("K2=\"A*\""));
  EXPECT_FALSE(d.lblHaku->Caption().isEmpty());
  EXPECT_NE(d.lblHaku->Caption(), QStringLiteral("Kaikki"));
  EXPECT_EQ(d.HakuMuoto(), 2) << "only from the archive";
}

// Geometry of the three forms and the student register's form as the user
// sees it.
TEST_F(KursPaivFrmTest, TheLayoutsOfTheThreeRegisters) {
  Kurssityypit();
  TKursPaivFrm kurssit(nullptr);
  kurssit.SetKanta(QStringLiteral("Kurssit"));
  TKursPaivFrm opsi(nullptr);
  opsi.SetKanta(QStringLiteral("Opsi"));
  TKursPaivFrm opp(nullptr);
  opp.SetKanta(QStringLiteral("OppHenk"));
  const int d = opsi.YliajaOppChk->Top() + opsi.YliajaOppChk->Height() + 2 - kurssit.MuotoCbo->Top();
  EXPECT_GT(d, 0);
  EXPECT_EQ(opsi.Height(), kurssit.Height() + d);
  EXPECT_EQ(opsi.TyypitGrp->Top(), kurssit.TyypitGrp->Top() + d);
  EXPECT_EQ(opsi.TyypitGrp->Height(), kurssit.TyypitGrp->Height()) << "the list keeps its height";
  EXPECT_FALSE(kurssit.VainOverKortitChk->Visible());
  EXPECT_FALSE(opp.TiedotGrp->Visible());
  EXPECT_FALSE(opp.HakuGrp->Visible());
  EXPECT_EQ(opp.TyypitGrp->Top(), 5);
  EXPECT_EQ(opp.Height(), kurssit.Height() - (kurssit.TyypitGrp->Top() - 5));
  for (TKursPaivFrm* f : {&kurssit, &opsi, &opp}) {
    EXPECT_EQ(f->OkBtn->Top() + f->OkBtn->Height() + 10, f->ClientHeight()) << "buttons at the bottom";
    EXPECT_LT(f->TyypitGrp->Top() + f->TyypitGrp->Height(), f->OkBtn->Top());
  }
  kurssit.Font()->SetName(QStringLiteral("DejaVu Sans"));
  kurssit.Show();
  Application->ProcessMessages();
  const QImage kuva = kurssit.Widget()->grab().toImage();
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("kurssitosuor-96dpi.png"))));
  // The list's inside is window white; the face around the groups is not.
  const TPoint sisalla = kurssit.TyyppiLista->ClientToParent(TPoint(kurssit.TyyppiLista->Width() - 20,
                                                                    kurssit.TyyppiLista->Height() - 10),
                                                             &kurssit);
  EXPECT_EQ(kuva.pixelColor(sisalla.X, sisalla.Y).rgb() & 0xFFFFFF, 0xFFFFFFu);
  // Each course type shows its name: dark text in the first row.
  int tummin = 255;
  const TPoint rivi = kurssit.TyyppiLista->ClientToParent(TPoint(24, 2), &kurssit);
  for (int y = rivi.Y; y < rivi.Y + 12; ++y)
    for (int x = rivi.X; x < rivi.X + 80; ++x) tummin = std::min(tummin, qGray(kuva.pixel(x, y)));
  EXPECT_LT(tummin, 100);
  EXPECT_EQ(kurssit.lblHaku->Width(), 300) << "the label keeps its width";

  EXPECT_NE(kuva.pixelColor(3, 3).rgb() & 0xFFFFFF, 0xFFFFFFu);
  opp.Font()->SetName(QStringLiteral("DejaVu Sans"));
  opp.Show();
  Application->ProcessMessages();
  ASSERT_TRUE(opp.Widget()->grab().toImage().save(testsupport::RenderPath(QStringLiteral("kurssitosuor-opp-96dpi.png"))));
}

// The student register as the demo runs it, with the students of the demo
// timetable school.
class RekRuutuOppDemoTest : public TRekRuutuFixture {
 protected:
  void AsennaPalvelimelle() override { InstallFakeDemoPk(FServer); }
};

// Every student stands in the register once by surname and first names,
// the timetable school's students too; a person who lists one surname sees
// each of them once, and a click on a row shows the surname and the first
// names apart on the card.
TEST_F(RekRuutuOppDemoTest, TheDemoStudentsHaveTheirNamesApartAndEachOnce) {
  std::set<QString> nimet;
  int lukujarjestyksesta = 0;
  for (const auto& [nro, kortti] : Store().Cards(QStringLiteral("OppHenk"))) {
    if (nro <= 0) continue;  // the register's own card
    const QString suku = QString::fromUtf8(kortti.count(2) ? kortti.at(2) : QByteArray());
    const QString etu = QString::fromUtf8(kortti.count(3) ? kortti.at(3) : QByteArray());
    EXPECT_FALSE(suku.isEmpty() || etu.isEmpty() || suku.contains(QLatin1Char(' ')) || etu == QLatin1String("Demo"))
        << nro << " " << suku.toStdString() << " / " << etu.toStdString();
    EXPECT_TRUE(nimet.insert(suku + QLatin1Char(' ') + etu).second) << nro << " " << suku.toStdString() << " "
                                                                     << etu.toStdString();
    if (kortti.count(40000)) ++lukujarjestyksesta;
  }
  EXPECT_GT(lukujarjestyksesta, 200) << "the timetable school's students are there";

  Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  TCustomRekRuutu* w = Ikkuna();
  w->Show();
  w->HaeRivi(QStringLiteral("K2=\"Koskinen\""), 0);
  TNumListBox* l = w->NimiListaBox;
  QStringList rivit;
  for (int i = 0; i < l->Count(); ++i) rivit << l->Items()->Strings(i);
  EXPECT_EQ(rivit.removeDuplicates(), 0) << rivit.join(QLatin1Char('|')).toStdString();
  const int rivi = rivit.indexOf(QStringLiteral("Koskinen Lilja"));
  ASSERT_GE(rivi, 0) << rivit.join(QLatin1Char('|')).toStdString();
  realinput::Click(realinput::ListArea(l), realinput::TextOf(l, rivi));
  Application->ProcessMessages();
  ASSERT_EQ(FOhjain->Index(), l->GetNum(rivi));
  auto teksti = [this](int32_t Kentta) {
    auto* e = dynamic_cast<TQuorEdit*>(FOhjain->HenkEdit()->FindControl(Kentta));
    return e ? e->Edit(0)->Text() : QString();
  };
  EXPECT_EQ(teksti(2), QStringLiteral("Koskinen"));
  EXPECT_EQ(teksti(3), QStringLiteral("Lilja"));
}
