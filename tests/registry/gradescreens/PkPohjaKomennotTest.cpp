// The grade-book page's commands with windows of their own: copy, cut and
// paste in a cell, the remarks editor, the students' order and the
// students opened in the student register.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <atomic>
#include <QWidget>
#include <functional>
#include <memory>
#include <stdexcept>

#include "controls/OptionReq.h"
#include "controls/PickCode.h"
#include "controls/PickCodePalvelut.h"
#include "controls/ValLista.h"
#include "controls/enhctrls.h"
#include "controls/memoform.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/ArvSyottoPalvelut.h"
#include "registry/gradescreens/arvsyota.h"
#include "support/FakeDemoLomakkeet.h"
#include "platform/Clipboard.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "registry/gradescreens/PkPohjaTestSupport.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "registry/search/hakuform.h"

using namespace pkpohjatest;

namespace {

class PkKomennotTest : public PkPohjaFixture {
 protected:
  TSuoritus* Suor(int32_t Opp) const { return Pohja()->OppTieto(Rivi(Opp))->Suoritus(); }
  // The grid focused, the cell made current and its editor shown.
  void Solu(int C, int R) {
    G()->SetFocus();
    Pohja()->ValitseSolu(C, R);
    G()->SetEditorMode(true);
  }
  // The grid's context menu as the mouse asks it; whether it was handled.
  bool Kontekstivalikko() {
    bool kasitelty = false;
    Pohja()->GridContextPopup(G(), TPoint(5, 5), kasitelty);
    return kasitelty;
  }
  static QString Leikepoyta() { return Clipboard()->AsText(); }
};

// Copy, cut and paste act on the cell's editor; cut and paste store the
// new text as typed. Over a grade column no menu opens; a read-only column
// copies but neither cuts nor pastes.
TEST_F(PkKomennotTest, CopyCutAndPasteWorkTheCellAsTyped) {
  const QString vanha = Leikepoyta();
  TPkPohja* p = Avaa(1);
  Suor(2)->SetPoissaolo(4);
  p->TaytaRivi(Rivi(2), false);
  const int c = Sarake(561), r = Rivi(2);

  Solu(Sarake(560), r);
  EXPECT_TRUE(Kontekstivalikko());
  EXPECT_EQ(p->FPopLeike, nullptr) << "no menu over a grade column";

  Solu(c, r);
  EXPECT_TRUE(Kontekstivalikko()) << "the grid's own menu never opens";
  ASSERT_NE(p->FPopLeike, nullptr);
  EXPECT_TRUE(p->FPopKopioi->Enabled());
  EXPECT_TRUE(p->FPopLeikkaa->Enabled());
  p->FPopKopioi->Click();
  EXPECT_EQ(Leikepoyta(), QStringLiteral("4"));
  EXPECT_FALSE(p->IsChanged());

  // Paste into the next student's empty cell: stored as typed.
  Solu(c, Rivi(3));
  Kontekstivalikko();
  EXPECT_FALSE(p->FPopKopioi->Enabled()) << "an empty cell copies nothing";
  ASSERT_TRUE(p->FPopLiita->Enabled());
  p->FPopLiita->Click();
  EXPECT_EQ(Suor(3)->GetPoissaolo(), 4);
  EXPECT_TRUE(p->IsChanged());

  // Cut: the text goes to the clipboard and the value is cleared.
  Clipboard()->SetAsText(QStringLiteral("x"));
  Solu(c, r);
  Kontekstivalikko();
  p->FPopLeikkaa->Click();
  EXPECT_EQ(Leikepoyta(), QStringLiteral("4"));
  EXPECT_EQ(Suor(2)->GetPoissaolo(), 0);

  // Absences only shown: copied, never cut or pasted into.
  Avaa(1, Ilman({49}));
  Suor(1)->SetPoissaolo(2);
  Pohja()->TaytaRivi(Rivi(1), false);
  Solu(c, Rivi(1));
  Kontekstivalikko();
  EXPECT_TRUE(Pohja()->FPopKopioi->Enabled());
  EXPECT_FALSE(Pohja()->FPopLeikkaa->Enabled());
  EXPECT_FALSE(Pohja()->FPopLiita->Enabled());
  Clipboard()->SetAsText(vanha);
}

// F3 in a remarks cell and the row menu's item open the editor; OK stores
// its text on one line, cancel keeps the cell.
TEST_F(PkKomennotTest, TheRemarksEditorStoresItsTextOnOneLine) {
  TPkPohja* p = Avaa(1);
  const int c = Sarake(566), r = Rivi(1);
  Solu(c, r);
  Script.ExpectModal(QStringLiteral("Lisätietoja"), [](TCustomForm& F) {
    auto& f = dynamic_cast<TLisatietoMemoFrm&>(F);
    f.MainMemo->SetText(QStringLiteral("Osallistui\r\naktiivisesti  "));
    f.OkBtn->Click();
    return f.ModalResult();
  });
  TVirtualKey f3 = VK_F3;
  p->GridKeyUp(G(), f3, {});
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(Suor(1)->GetLisatieto(), QStringLiteral("Osallistui aktiivisesti"));
  EXPECT_TRUE(p->IsChanged());

  Script.ExpectModal(QStringLiteral("Lisätietoja"), [](TCustomForm& F) {
    auto& f = dynamic_cast<TLisatietoMemoFrm&>(F);
    EXPECT_TRUE(f.Teksti().startsWith(QStringLiteral("Osallistui aktiivisesti")));
    f.MainMemo->SetText(QStringLiteral("Toinen"));
    f.HylkaaBtn->Click();
    return f.ModalResult();
  });
  Script.ExpectMessage(QStringLiteral("Tekstiä muutettu"), IDYES);
  p->AvaaLisatiedotClick(p->FPopAvaaLisatiedot);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(Suor(1)->GetLisatieto(), QStringLiteral("Osallistui aktiivisesti"));

  // Remarks only shown: nothing opens.
  Avaa(1, Ilman({54}));
  Solu(Sarake(566), Rivi(1));
  Pohja()->AvaaLisatiedotClick(nullptr);
  EXPECT_TRUE(Script.Done());
}

// The order dialog's line orders the students. The window saves and lets
// the card go first; the book opened again comes in the new order.
TEST_F(PkKomennotTest, TheStudentsComeInTheOrderChosen) {
  Store().PutField(QStringLiteral("OppHenk"), 1, 3, "Ölli");
  TPkPohja* p = Avaa(1);
  ASSERT_EQ(p->OppKorttiNumero(1), 1);
  Suor(2)->SetPoissaolo(3);
  p->TallennaRivi(Rivi(2), false);
  ASSERT_TRUE(p->IsChanged());
  FServer.ClearRequests();
  Script.ExpectMessage(QStringLiteral("Tallennetaanko"), IDYES);
  Script.ExpectModal(QStringLiteral("Luettelon järjestys"), [](TCustomForm& F) {
    auto& a = dynamic_cast<TAakkostusHakuruutu&>(F);
    EXPECT_EQ(a.HakuRivi(), QStringLiteral("K2&K3"));
    a.SetHakuRivi(QStringLiteral("K3"));
    a.Ok->Click();
    return a.ModalResult();
  });
  p->FPopMuutaOppLuettJarj->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_FALSE(FServer.RequestsFor("SAVM").empty()) << "the pending edit was saved first";
  EXPECT_EQ(p->Index(), 0);
  EXPECT_EQ(p->OppLkm(), 0);
  FServer.ClearRequests();
  Valitse(1);
  ASSERT_EQ(p->OppLkm(), 4);
  for (const TFakeRequest& q : FServer.RequestsFor("GETS")) {
    fakeserver::TFakeReader r{q.Payload};
    r.Len32();
    // The chosen order and the sex, then the demo school's info columns.
    EXPECT_EQ(fakeserver::DecodeText(r.Len16()), QStringLiteral("K3&N6&\"@^@\"&K2&\"@^@\"&K3"));
  }
  EXPECT_EQ((QList<int32_t>{p->OppKorttiNumero(1), p->OppKorttiNumero(2), p->OppKorttiNumero(3),
                            p->OppKorttiNumero(4)}),
            (QList<int32_t>{2, 3, 4, 1}));
  // Each row shows its own student's grades.
  EXPECT_EQ(G()->Cells(Sarake(560), 4), QStringLiteral("8"));
  EXPECT_EQ(G()->Cells(Sarake(560), 1), QStringLiteral("7"));
  EXPECT_EQ(Suor(2)->GetPoissaolo(), 3) << "saved before the order changed";
}

// The register window's launcher, as the command asks it.
class TPkRekisterit final : public TRekRuutuPalvelut {
 public:
  void AvaaRekisteri(const QString& Nimi, const QString&, const QByteArray& Avattavat, uint8_t) override {
    Avatut << Nimi + QStringLiteral(":") + QString::fromLatin1(Avattavat);
  }
  QStringList Avatut;
};

// The selected books' students, each once and in card order.
TEST_F(PkKomennotTest, TheSelectedBooksStudentsOpenInTheStudentRegister) {
  TPkRekisterit rekisterit;
  TRekRuutuPalvelutScope palvelut{rekisterit};
  Avaa(1);
  const int i1 = Ikkuna()->NimiListaBox->FindIndex(1), i3 = Ikkuna()->NimiListaBox->FindIndex(3);
  Napsauta({i3, i1});
  Pohja()->AvaaOppRekClick(Pohja()->FPopAvaaOppRek);
  EXPECT_EQ(rekisterit.Avatut, QStringList({"OppHenk:1,2,3,4"}));
}

// Emptying the grade column clears every student's grade, as the save's
// bytes show.
TEST_F(PkKomennotTest, EmptyingTheGradeColumnClearsEveryGrade) {
  TPkPohja* p = Avaa(1);
  p->FPopTyhjennaSarake->SetTag(Sarake(560));
  p->TyhjennaSarakeClick(p->FPopTyhjennaSarake);
  EXPECT_FALSE(p->henkedit()->EstaVapautus());
  const auto t = Rekisterista(Tallenna(), QStringLiteral("PkSuor"));
  ASSERT_EQ(t.size(), 3u) << "the three graded students";
  for (const auto& x : t) {
    SCOPED_TRACE(x.Kentta);
    TSuoritus s{TSuoritusLahteet{}};
    s.SetArvPala(x.Tieto);
    EXPECT_EQ(s.GetArvosana(), 0);
  }
  for (int32_t opp = 1; opp <= 4; ++opp) EXPECT_EQ(Suor(opp)->GetArvosana(), 0);
}

// A book made from a timetabling group asks first; No leaves it alone.
TEST_F(PkKomennotTest, ABookOfATimetablingGroupWarnsBeforeItsStudentsChange) {
  Store().PutField(QStringLiteral("PkHenk"), 1, 30, "7");
  Store().PutField(QStringLiteral("PkHenk"), 1, 10, IntToVarRaw(1));
  const struct {
    const char* Otsikko;
    std::function<void(TPkPohja*)> Komento;
  } tapaukset[] = {{"Opiskelijoiden lisääminen arviointikirjaan", [](TPkPohja* P) { P->LisaaRyhmanMukaan(); }},
                   {"Opiskelijan poisto arviointikirjasta", [](TPkPohja* P) { P->MenuPoistaOppilaita(); }}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Otsikko);
    TPkPohja* p = Avaa(1);
    FServer.ClearRequests();
    bool pidetty = false;
    Script.ExpectModal(QString::fromUtf8(t.Otsikko), [&pidetty, p](TCustomForm& F) {
      auto& o = dynamic_cast<TOptionRequForm&>(F);
      EXPECT_TRUE(o.Viesti->Text().contains(QStringLiteral("Vakrin ryhmiä")));
      // The card is held while the warning is open.
      pidetty = p->henkedit()->EstaVapautus();
      o.No->Click();
      return o.ModalResult();
    });
    t.Komento(p);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_TRUE(pidetty);
    EXPECT_FALSE(p->henkedit()->EstaVapautus());
    EXPECT_EQ(p->OppLkm(), 4);
    EXPECT_FALSE(p->IsChanged());
    EXPECT_TRUE(FServer.Requests().empty()) << "nothing asked of the server";
  }
}

// The printout for chosen students: the students picked go to the
// registry printout with the book's course, and are offered again.
TEST_F(PkKomennotTest, ThePrintoutGoesToTheChosenStudentsWithTheBooksCourse) {
  struct TTulostus final : TArvSyottoPalvelut {
    void NaytaLinkkiKortti(TLinkkiKorttiNakyma&) override {}
    int32_t TulostaKorteille(TCustomForm*, const QString& Kanta, const QByteArray& Kortit, int32_t Kurssi,
                           bool) override {
      Tulosteet << QStringLiteral("%1:%2:%3").arg(Kanta).arg(QString::fromLatin1(Kortit.toHex())).arg(Kurssi);
      return 1;
    }
    QStringList Tulosteet;
  } tulostus;
  TArvSyottoPalvelutScope scope{tulostus};
  TPkPohja* p = Avaa(1);
  auto valitse = [&](std::initializer_list<int32_t> Opp, std::initializer_list<int32_t> Valmiina) {
    Script.ExpectModal(QStringLiteral("Valitse tulostettavat opiskelijat"), [&, Opp, Valmiina](TCustomForm& F) {
      auto& d = dynamic_cast<TPickOne&>(F);
      EXPECT_EQ(d.Ok->Caption(), QStringLiteral("Tulosta"));
      TNumListBox* l = d.ValLista()->ValLista();
      for (int i = 0; i < l->Count(); ++i) {
        const int32_t opp = p->OppKorttiNumero(l->GetNum(i) + 1);
        const bool valmiina = std::find(Valmiina.begin(), Valmiina.end(), opp) != Valmiina.end();
        EXPECT_EQ(l->Selected(i), valmiina) << opp;
        const bool valittu = std::find(Opp.begin(), Opp.end(), opp) != Opp.end();
        if (valittu) l->SetItemIndex(i);
        l->SetSelected(i, valittu);
      }
      l->Click();
      d.Ok->Click();
      return d.ModalResult();
    });
    p->TulostaOppilaalleClick(p->FPopTulOppSuor);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_FALSE(p->henkedit()->EstaVapautus());
  };
  valitse({2, 4}, {});
  valitse({1}, {2, 4});
  EXPECT_EQ(tulostus.Tulosteet, (QStringList{QStringLiteral("OppHenk:0200000004000000:3"),
                                            QStringLiteral("OppHenk:01000000:3")}));
}

// The third other grade of a performance with one nested record: records
// 2 and 3 are made, the window edits record 3 and its grade is saved.
TEST_F(PkKomennotTest, TheThirdOtherGradeMakesRecordsTwoAndThree) {
  // The grade-entry form readable and writable by the test user's group.
  std::vector<fakeserver::TFakeAsettelu> paikat;
  int top = 8;
  for (int32_t k : {1, 2, 5, 12}) {
    fakeserver::TFakeAsettelu a = fakeserver::FakePaikka(k, QStringLiteral("Suoritus"),
                                                         k == 1 || k == 5 ? QStringLiteral("lnk")
                                                         : k == 2         ? QStringLiteral("pvm")
                                                                          : QStringLiteral("memo"),
                                                         8, top, 250, k == 12 ? 60 : 0);
    a.ReadGroups = a.WriteGroups = {1, 7};
    paikat.push_back(a);
    top += 48;
  }
  Store().Put(QStringLiteral("arvsyota.knt"), 1, fakeserver::FakeAsetteluKortti({QStringLiteral("Suoritus")}, paikat, {}));
  TSuoritus alku{TSuoritusLahteet{}};
  alku.SetArvPala(PkPala(Arvosana(8)));
  TSanlaSuoritus sisempi;
  sisempi.AddTyhjaSuoritusLoppuun();
  sisempi.SetArvosana(Arvosana(6));
  alku.SetSanlaSuoritus(sisempi.ArvPala());
  Store().PutField(QStringLiteral("PkSuor"), 1, 1, alku.ArvPala());
  TPkPohja* p = Avaa(1);
  const int r = Rivi(1);
  p->ValitseSolu(Sarake(560), r);
  p->FPopMuokkaaSanlaArv->SetTag(3);
  bool pidetty = false;
  Script.ExpectModal(QStringLiteral("Kurssisuoritukset"), [&](TCustomForm& F) {
    auto& f = dynamic_cast<TSanlaArvForm&>(F);
    pidetty = p->henkedit()->EstaVapautus();
    EXPECT_FALSE(f.Uusi->Visible());
    EXPECT_FALSE(f.Lausepankki->Visible());
    EXPECT_EQ(f.SuoritusTab()->Tabs()->Count(), 1);
    EXPECT_EQ(f.Suoritus()->Index(), 3);
    TCaptionControl* arv = f.SuoritusTab()->HenkEdit()->FindControl(1);
    EXPECT_NE(arv, nullptr);
    if (arv) arv->ChangeData(IntToVarRaw(Arvosana(9)));
    f.OkClick(&f);
    return f.ModalResult();
  });
  p->MuokkaaSanlaArvClick(p->FPopMuokkaaSanlaArv);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(pidetty);
  EXPECT_FALSE(p->henkedit()->EstaVapautus());
  TSanlaSuoritus tulos;
  tulos.SetArvPala(Suor(1)->GetSanlaSuoritus());
  ASSERT_EQ(tulos.GetSuoritusLkm(), 3);
  const int32_t odotetut[] = {Arvosana(6), 0, Arvosana(9)};
  for (int32_t i = 1; i <= 3; ++i) {
    tulos.SetIndex(i);
    EXPECT_EQ(tulos.GetArvosana(), odotetut[i - 1]) << i;
  }
  // The record made between holds no choice year.
  tulos.SetIndex(2);
  EXPECT_EQ(tulos.GetValinta(), 0);
  const auto t = Rekisterista(Tallenna(), QStringLiteral("PkSuor"));
  ASSERT_EQ(t.size(), 1u);
  TSuoritus tallennettu{TSuoritusLahteet{}};
  tallennettu.SetArvPala(t[0].Tieto);
  EXPECT_EQ(tallennettu.GetSanlaSuoritus(), Suor(1)->GetSanlaSuoritus());

  // A window that fails is released all the same, and the card let go.
  QPointer<QWidget> avattu;
  Script.ExpectModal(QStringLiteral("Kurssisuoritukset"), [&](TCustomForm& F) -> int {
    avattu = F.Widget();
    throw std::runtime_error("the window failed");
  });
  EXPECT_ANY_THROW(p->MuokkaaSanlaArvClick(p->FPopMuokkaaSanlaArv));
  ASSERT_FALSE(avattu.isNull());
  Application->ProcessMessages();
  EXPECT_TRUE(avattu.isNull()) << "the window is released";
  EXPECT_FALSE(p->henkedit()->EstaVapautus());
}


// The course-override window as the main screen would open it: records
// what it was given and leaves the card as the case says.
class TOmatKurssitiedot final : public TPickCodePalvelut {
 public:
  bool RakennaHakurivi(const QString&, QString&, TCustomForm*) override { return false; }
  int MuokkaaKurssinOverride(TCustomOpsi*, int32_t Kurssi, const QString& Otsikko, std::unique_ptr<TRekKortti>& Kortti,
                             TRekKortti* Omat, TCustomForm* Omistaja, const QByteArray&, TCustomForm*) override {
    ++Kertoja;
    SaatuOtsikko = Otsikko;
    SaatuKurssi = Kurssi;
    SaatuOmistaja = Omistaja;
    SaatuKortti = Kortti ? Kortti->Data() : QByteArray();
    OmatTyhja = !Omat || Omat->Empty();
    if (Toimi) Toimi(Kortti);
    return Tulos;
  }
  std::function<void(std::unique_ptr<TRekKortti>&)> Toimi;
  int Tulos = mrOk;
  int Kertoja = 0;
  int32_t SaatuKurssi = 0;
  QString SaatuOtsikko;
  QByteArray SaatuKortti;
  TCustomForm* SaatuOmistaja = nullptr;
  bool OmatTyhja = false;
};

// A right click on a student's name: the row menu's student commands are
// for that student, not for the row that was current before.
TEST_F(PkKomennotTest, TheRowMenuOfANameClickedWorksOnThatStudent) {
  TOmatKurssitiedot ikkuna;
  TPickCodePalvelutAsennus asennus(&ikkuna);
  TPkPohja* p = Avaa(1);
  Ikkuna()->Show();
  Application->ProcessMessages();
  ASSERT_EQ(G()->Row(), 1);
  const int r = Rivi(3);
  ASSERT_GT(r, 1);
  const TRect solu = G()->CellRect(0, r);
  QTest::mouseClick(G()->Widget(), Qt::RightButton, {}, QPoint(solu.Left + 5, solu.Top + 5));
  Application->ProcessMessages();
  const QString nimi = p->OppTieto(r)->Nimi.trimmed();
  EXPECT_EQ(p->FPopMuokkaaOpp->Caption(), QStringLiteral("Muuta opiskelijan (") + nimi + ")");
  EXPECT_EQ(G()->Row(), r);
  p->FPopMenu1->CloseMenu();
  ASSERT_TRUE(p->FPopKurssinTiedot->Enabled());
  p->FPopKurssinTiedot->Click();
  ASSERT_EQ(ikkuna.Kertoja, 1);
  EXPECT_EQ(ikkuna.SaatuOtsikko, QStringLiteral("Muuta opiskelijan ") + nimi + QStringLiteral(" kurssitietoja"));
}

// "kurssitietoja": the student's own course changes go into the row's
// performance and the save; cancelling changes nothing, clearing the
// window's card empties them.
TEST_F(PkKomennotTest, TheStudentsOwnCourseDataIsSavedWithTheBook) {
  TOmatKurssitiedot ikkuna;
  TPickCodePalvelutAsennus asennus(&ikkuna);
  TPkPohja* p = Avaa(1);
  ASSERT_TRUE(p->FPopKurssinTiedot->Visible());
  const int r = Rivi(2);
  const TRect solu = G()->CellRect(Sarake(561), r);
  p->GridMouseDown(G(), mbRight, {}, solu.Left + 3, solu.Top + 3);
  EXPECT_TRUE(p->FPopKurssinTiedot->Enabled());
  bool pidetty = false;
  ikkuna.Toimi = [&](std::unique_ptr<TRekKortti>& K) {
    pidetty = p->henkedit()->EstaVapautus();
    K->Add(4, "MA1X");
  };
  p->FPopKurssinTiedot->Click();
  ASSERT_EQ(ikkuna.Kertoja, 1);
  EXPECT_TRUE(pidetty);
  EXPECT_FALSE(p->henkedit()->EstaVapautus());
  EXPECT_EQ(ikkuna.SaatuOtsikko, QStringLiteral("Muuta opiskelijan ") + p->OppTieto(r)->Nimi.trimmed() +
                                     QStringLiteral(" kurssitietoja"));
  EXPECT_EQ(ikkuna.SaatuKurssi, 3);
  EXPECT_EQ(ikkuna.SaatuOmistaja, Ikkuna());
  EXPECT_TRUE(ikkuna.OmatTyhja) << "nothing of the student's own yet: nothing to clear";
  EXPECT_TRUE(p->IsChanged());
  auto tallennetut = Rekisterista(Tallenna(), QStringLiteral("PkSuor"));
  ASSERT_EQ(tallennetut.size(), 1u);
  EXPECT_EQ(tallennetut[0].Kentta, 2);
  TSuoritus s{TSuoritusLahteet{}};
  s.SetArvPala(tallennetut[0].Tieto);
  EXPECT_EQ(s.GetArvosana(), Arvosana(7)) << "the grade stays";
  TRekKorttiBase muutos;
  muutos.SetData(s.GetOpsiMuutos());
  EXPECT_EQ(muutos.Get(4), QByteArray("MA1X"));

  // Again: the window shows the saved change as the student's own.
  struct Case {
    const char* nimi;
    int tulos;
    bool tyhjenna;
    bool muuttuu;
    QByteArray jaa;  // field 4 of the course change afterwards
  } cases[] = {
      {"cancelled", mrCancel, true, false, "MA1X"},
      {"the changes removed", mrOk, true, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    ikkuna.Kertoja = 0;
    ikkuna.Tulos = c.tulos;
    ikkuna.Toimi = [&](std::unique_ptr<TRekKortti>& K) {
      if (c.tyhjenna) K.reset();
    };
    p->ValitseSolu(Sarake(561), r);
    p->KurssinTiedotClick(p->FPopKurssinTiedot);
    ASSERT_EQ(ikkuna.Kertoja, 1);
    EXPECT_FALSE(ikkuna.OmatTyhja);
    TRekKorttiBase saatu;
    saatu.SetData(ikkuna.SaatuKortti);
    EXPECT_EQ(saatu.Get(4), QByteArray("MA1X"));
    EXPECT_EQ(p->IsChanged(), c.muuttuu);
    muutos.SetData(Suor(2)->GetOpsiMuutos());
    EXPECT_EQ(muutos.Get(4), c.jaa);
  }
}

}  // namespace

namespace {

// A paste holds the book's card while it runs and lets it go afterwards,
// also when reading the pasted school's name fails.
TEST_F(PkKomennotTest, APasteHoldsTheCardAndLetsItGoAlsoWhenItFails) {
  Store().Put(QStringLiteral("Koulut"), 4, {{2, "Tikkurilan koulu"}});
  Store().Put(QStringLiteral("Koulut"), 5, {{2, "Tapanilan koulu"}});
  TPkPohja* p = Avaa(1);
  const int c = Sarake(568);
  const QString vanha = Leikepoyta();
  THenkEdit* edit = Ohjain()->HenkEdit();
  std::atomic<bool> pidetty{false};
  const TFakeHandler nimet = FServer.Handler("GETP");
  for (const bool epaonnistuu : {false, true}) {
    SCOPED_TRACE(epaonnistuu);
    Solu(c, Rivi(epaonnistuu ? 3 : 2));
    Clipboard()->SetAsText(epaonnistuu ? QStringLiteral("Tapanilan koulu") : QStringLiteral("Tikkurilan koulu"));
    Kontekstivalikko();
    ASSERT_TRUE(p->FPopLiita->Enabled());
    pidetty = false;
    // The school's name is read while the paste runs (the page waits).
    FServer.SetHandler("GETP", [&pidetty, edit, nimet, epaonnistuu](const TFakeRequest& R, TFakeRegistryServer& S) {
      pidetty = edit->EstaVapautus();
      return epaonnistuu ? TFakeReply::Of(QByteArray("\x01", 1)) : nimet(R, S);
    });
    if (epaonnistuu)
      EXPECT_ANY_THROW(p->FPopLiita->Click());
    else
      p->FPopLiita->Click();
    EXPECT_TRUE(pidetty) << "the card is held while the paste runs";
    EXPECT_FALSE(edit->EstaVapautus());
  }
  FServer.SetHandler("GETP", nimet);
  EXPECT_EQ(Suor(2)->GetKoulu(), 4);
  Clipboard()->SetAsText(vanha);
}

}  // namespace
