// The study-record panel's course menu acting on the clicked course: the
// window's searches, the course register, the summaries, the printout, and
// the student's own course data and link cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

#include "Utils/utils.h"
#include "controls/PickCode.h"
#include "controls/PickCodePalvelut.h"
#include "controls/ValLista.h"
#include "controls/enhctrls.h"
#include "controls/QuorTree.h"
#include "platform/ComCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/arvbase.h"
#include "record/kortti.h"
#include "record/muutokset.h"
#include "mainscreen/PaaRuudunPalvelut.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/ArvPohjaTestSupport.h"
#include "registry/gradescreens/ArvSyottoPalvelut.h"
#include "registry/gradescreens/arvpohja.h"
#include "registry/grades/CliArv.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "registry/summaries/ArvYhtVeto.h"
#include "support/FakeRegistryOppLisa.h"
#include "support/FakeRegistryPkPohja.h"

using namespace arvpohjatest;

namespace {

class ArvPohjaKurssiValikkoTest : public ArvPohjaFixture {
 protected:
  // The course menu of course K on the choices tab; its entry Otsikko.
  static TMenuItem* Valikko(TArvPohja* P, int32_t K, const QString& Otsikko) {
    P->PageCtrl()->SetActivePage(P->Sivu(0));
    TQuorNode* n = P->Puu()->Items()->DataNode(K);
    EXPECT_NE(n, nullptr) << K;
    if (!n) return nullptr;
    P->PuuNodeClick(P->Puu(), n, mbRight);
    TMenuItem* m = Item(P->KurssiMenu()->Items(), Otsikko);
    EXPECT_NE(m, nullptr) << Otsikko.toStdString();
    EXPECT_TRUE(m && m->Visible());
    return m;
  }
  static void Klikkaa(TArvPohja* P, int32_t K, const QString& Otsikko) {
    if (TMenuItem* m = Valikko(P, K, Otsikko)) m->Click();
  }
};

// Each search entry runs its line as the window's search for the course,
// after the window saved and let the card go.
TEST_F(ArvPohjaKurssiValikkoTest, TheSearchEntriesRunTheirLines) {
  struct Case {
    const char* otsikko;
    const char* rivi;
  } const cases[] = {
      {"kurssi valittu", "F3(3)=%B1%"},
      {"kurssi arvioitu", "F1(3)^V1>0"},
      {"kurssissa valinta/suoritus", "(F3(3)=%B1%) OR (F1(3)^V1>0)"},
      {"kurssissa ei valintaa/suoritusta", "(F1(3)^V1=0) AND (F3(3)=%B0%) AND (F61(3)=%B1%)"},
      {"kurssi hylätty", "F1(3)^K6=%B1%"},
      {"kurssitietoja muutettu", "F50(3)=%B1%"},
      {"kurssi opsissa", "F61(3)=%B1%"},
      {"kurssivalinnassa sija", "F84(3)>0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.otsikko);
    TArvPohja* p = Avaa(Kaikki());
    Ikkuna()->SetLastHaku(QString());
    Klikkaa(p, 3, QString::fromUtf8(c.otsikko));
    EXPECT_EQ(Ikkuna()->LastHaku(), QString::fromUtf8(c.rivi));
    EXPECT_FALSE(p->henkedit()->EstaVapautus());
  }
}

// The grade's search asks for the grade first; cancelled, no search runs,
// but the window has saved and let the card go.
TEST_F(ArvPohjaKurssiValikkoTest, TheGradeSearchAsksTheGrade) {
  for (const bool valitse : {true, false}) {
    SCOPED_TRACE(valitse);
    TArvPohja* p = Avaa(Kaikki());
    const QByteArray nimi = valitse ? "Muutettu" : "Muutettu taas";
    p->henkedit()->ChangeFieldData(2, nimi);
    Ikkuna()->SetLastHaku(QStringLiteral("ennen"));
    int32_t valittu = 0;
    Script.ExpectMessage(QStringLiteral("Tallennetaanko"), IDYES);
    Script.ExpectModal(QStringLiteral("Valitse etsittävä arvosana"), [&](TCustomForm& F) {
      auto& d = dynamic_cast<TPickOne&>(F);
      // Over the register window the panel sits in.
      if (TCustomForm* w = GetParentForm(p)) {
        EXPECT_EQ(d.Left(), w->Left() + (w->Width() - d.Width()) / 2);
        EXPECT_EQ(d.Top(), w->Top() + (w->Height() - d.Height()) / 2);
      }
      if (!valitse) return static_cast<int>(mrCancel);
      TNumListBox* l = d.ValLista()->ValLista();
      EXPECT_GT(l->Count(), 1);
      l->SetItemIndex(1);
      valittu = l->GetNum(1);
      d.Ok->Click();
      return d.ModalResult();
    });
    Klikkaa(p, 3, QStringLiteral("kurssissa arvosana..."));
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 1, 2), nimi) << "saved before the question";
    EXPECT_EQ(Ikkuna()->LastHaku(), valitse ? QStringLiteral("F1(3)^V1=%1").arg(valittu) : QStringLiteral("ennen"));
  }
}

// The register window's summaries item decides whether the summaries can
// be had, and only for a course with a course card.
TEST_F(ArvPohjaKurssiValikkoTest, SummariesFollowTheWindowsItemAndTheCourse) {
  struct Case {
    const char* nimi;
    bool ikkunan;
    int32_t kurssi;
    bool sallittu;
  } const cases[] = {
      {"a course, the window's item enabled", true, 3, true},
      {"the window's item disabled", false, 3, false},
      {"an other completion", true, 1000005, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    TArvPohja* p = Avaa(Kaikki());
    Ikkuna()->Koosteet->SetEnabled(c.ikkunan);
    if (c.kurssi >= 1000000) p->AddMuuSuoritusNode(c.kurssi, QStringLiteral("Muu suoritus"));
    TMenuItem* m = Valikko(p, c.kurssi, QStringLiteral("Koosteet..."));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Enabled(), c.sallittu);
  }
}

// Each summary entry opens its dialog on the course tab for the course, in
// the program's wiring.
TEST_F(ArvPohjaKurssiValikkoTest, ASummaryOpensOnTheCourseTabForTheCourse) {
  TPalvelujenAsennus palvelut;
  for (const char* otsikko : {"Arviointiyhteenveto", "Valintayhteenveto", "Tuntimerkintöjen yhteenveto", "Tilasto"}) {
    SCOPED_TRACE(otsikko);
    TArvPohja* p = Avaa(Kaikki());
    Ikkuna()->Koosteet->SetEnabled(true);
    bool nahty = false;
    Script.ExpectModal(QString(), [&](TCustomForm& F) {
      auto& f = dynamic_cast<TArvYhtForm&>(F);
      nahty = true;
      EXPECT_EQ(f.YhtTyyppi->TabIndex(), 1);
      EXPECT_EQ(f.SelKurssi(), 3);
      return static_cast<int>(mrCancel);
    });
    TMenuItem* m = Valikko(p, 3, QString::fromUtf8(otsikko));
    ASSERT_NE(m, nullptr);
    if (!m->Enabled()) continue;  // without the rights of its kind
    m->Click();
    EXPECT_TRUE(nahty);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  }
}

// The student's own course data in the program's wiring: the view is one
// of the register window's open forms while it is shown, and no longer
// after.
TEST_F(ArvPohjaKurssiValikkoTest, TheOwnCourseDataViewBelongsToTheWindowWhileOpen) {
  TPalvelujenAsennus palvelut;
  TArvPohja* p = Avaa(Kaikki());
  bool kirjattu = false;
  Script.ExpectModal(QStringLiteral("Muuta opiskelijan"), [&](TCustomForm& f) {
    const auto& lomakkeet = Ikkuna()->PopupForms();
    kirjattu = std::find(lomakkeet.begin(), lomakkeet.end(), &f) != lomakkeet.end();
    return static_cast<int>(mrCancel);
  });
  Klikkaa(p, 3, QStringLiteral("kurssitietoja"));
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(kirjattu);
  EXPECT_TRUE(Ikkuna()->PopupForms().empty());
}

// The course register opens on the course.
TEST_F(ArvPohjaKurssiValikkoTest, TheCourseRegisterOpensOnTheCourse) {
  struct TAvaukset final : TRekRuutuPalvelut {
    void AvaaRekisteri(const QString& Nimi, const QString&, const QByteArray& Avattavat, uint8_t) override {
      Avatut << Nimi + QLatin1Char(':') + QString::fromLatin1(Avattavat);
    }
    QStringList Avatut;
  } avaukset;
  TRekRuutuPalvelutScope scope{avaukset};
  TArvPohja* p = Avaa(Kaikki(), 1, QByteArray("\x01\x02\x28\x29\x4b\x4c\x4e"), {{"kurssit", QByteArray("\x01")}});
  Klikkaa(p, 3, QStringLiteral("Avaa Kurssit-rekisteri"));
  EXPECT_EQ(avaukset.Avatut, QStringList{QStringLiteral("Kurssit:3")});
}

// The grading screens' services as the panel's printout and link cards
// use them.
struct TKurssiPalvelut final : TArvSyottoPalvelut {
  explicit TKurssiPalvelut(THenkEdit*& Edit) : FEdit(Edit) {}
  // The view closed with OK on card Linkki (0: closed without saving).
  void NaytaLinkkiKortti(TLinkkiKorttiNakyma& N) override {
    Pidetty = FEdit && FEdit->EstaVapautus();
    Naytetyt << N.RekNimi;
    if (Epaonnistu) throw std::runtime_error("the server failed");
    N.Avattu = true;
    N.ModalResult = Linkki > 0 ? mrOk : mrCancel;
    N.Index = Linkki > 0 ? Linkki : N.KorttiNro;
  }
  int32_t TulostaKorteille(TCustomForm*, const QString& Kanta, const QByteArray& Kortit, int32_t Kurssi,
                           bool Luettelot) override {
    Pidetty = FEdit && FEdit->EstaVapautus();
    if (Epaonnistu) throw std::runtime_error("the server failed");
    Tulosteet << QStringLiteral("%1:%2:%3:%4")
                     .arg(Kanta, QString::fromLatin1(Kortit.toHex()))
                     .arg(Kurssi)
                     .arg(Luettelot ? 1 : 0);
    return 1;
  }
  THenkEdit*& FEdit;
  bool Epaonnistu = false;
  bool Pidetty = false;
  int32_t Linkki = 0;
  QStringList Tulosteet;
  QStringList Naytetyt;
};

// The printout goes to the selected students with the course, the list
// printouts offered; the card is kept meanwhile and let go afterwards, also
// when the printout fails.
TEST_F(ArvPohjaKurssiValikkoTest, TheCoursePrintoutKeepsTheCardWhileItRuns) {
  THenkEdit* edit = nullptr;
  TKurssiPalvelut palvelut(edit);
  TArvSyottoPalvelutScope scope{palvelut};
  std::vector<int> oikeudet = Kaikki();
  oikeudet.push_back(5);
  TArvPohja* p = Avaa(oikeudet);
  edit = p->henkedit();
  Napsauta({0, 2});
  Klikkaa(p, 3, QStringLiteral("Tulosta kurssi"));
  EXPECT_EQ(palvelut.Tulosteet, QStringList{QStringLiteral("OppHenk:0100000003000000:3:1")});
  EXPECT_TRUE(palvelut.Pidetty);
  EXPECT_FALSE(edit->EstaVapautus());
  palvelut.Epaonnistu = true;
  palvelut.Pidetty = false;
  TMenuItem* m = Valikko(p, 3, QStringLiteral("Tulosta kurssi"));
  ASSERT_NE(m, nullptr);
  EXPECT_ANY_THROW(m->Click());
  EXPECT_TRUE(palvelut.Pidetty);
  EXPECT_FALSE(edit->EstaVapautus());
}

// The course-override window as the main screen opens it: what it was
// given, and the card left as the case says.
class TOmatTiedot final : public TPickCodePalvelut {
 public:
  explicit TOmatTiedot(THenkEdit*& Edit) : FEdit(Edit) {}
  bool RakennaHakurivi(const QString&, QString&, TCustomForm*) override { return false; }
  int MuokkaaKurssinOverride(TCustomOpsi*, int32_t Kurssi, const QString& Otsikko, std::unique_ptr<TRekKortti>& Kortti,
                             TRekKortti* Omat, TCustomForm*, const QByteArray&, TCustomForm*) override {
    Pidetty = FEdit && FEdit->EstaVapautus();
    SaatuOtsikko = Otsikko;
    SaatuKurssi = Kurssi;
    OmatTyhja = !Omat || Omat->Empty();
    if (Epaonnistu) throw std::runtime_error("the server failed");
    if (Toimi) Toimi(Kortti);
    return Tulos;
  }
  THenkEdit*& FEdit;
  std::function<void(std::unique_ptr<TRekKortti>&)> Toimi;
  int Tulos = mrOk;
  bool Epaonnistu = false;
  bool Pidetty = false;
  bool OmatTyhja = false;
  int32_t SaatuKurssi = 0;
  QString SaatuOtsikko;
};

// The student's own course data: what the window leaves is recorded with
// the stored piece as its old value and marks the course; cancelled or
// unchanged nothing is recorded; clearing what was just added drops the
// change and its mark; a failure lets the card go.
TEST_F(ArvPohjaKurssiValikkoTest, TheStudentsOwnCourseData) {
  THenkEdit* edit = nullptr;
  TOmatTiedot ikkuna(edit);
  TPickCodePalvelutAsennus asennus(&ikkuna);
  TArvPohja* p = Avaa(Kaikki());
  edit = p->henkedit();
  const QByteArray tallessa = p->Opsi()->SuoritusKortti()->Get(3);
  auto oma = [&] {
    TSuoritus s{TSuoritusLahteet{}};
    s.SetArvPala(p->Opsi()->SuoritusKortti()->Get(3));
    s.SetIndex(1);
    TRekKorttiBase m;
    m.SetData(s.GetOpsiMuutos());
    return m.Get(4);
  };
  struct Case {
    const char* nimi;
    int tulos;
    std::function<void(std::unique_ptr<TRekKortti>&)> toimi;
    bool muuttunut;
    QByteArray kentta4;
  } const cases[] = {
      {"cancelled", mrCancel, [](std::unique_ptr<TRekKortti>& K) { K->Add(4, "MA1X"); }, false, ""},
      {"accepted unchanged", mrOk, nullptr, false, ""},
      {"a value of the student's own", mrOk, [](std::unique_ptr<TRekKortti>& K) { K->Add(4, "MA1X"); }, true,
       "MA1X"},
      {"cleared again", mrOk, [](std::unique_ptr<TRekKortti>& K) { K.reset(); }, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    ikkuna.Tulos = c.tulos;
    ikkuna.Toimi = c.toimi;
    ikkuna.Pidetty = false;
    Klikkaa(p, 3, QStringLiteral("kurssitietoja"));
    EXPECT_TRUE(ikkuna.Pidetty);
    EXPECT_FALSE(edit->EstaVapautus());
    EXPECT_EQ(ikkuna.SaatuKurssi, 3);
    EXPECT_TRUE(ikkuna.SaatuOtsikko.startsWith(QStringLiteral("Muuta opiskelijan ") + p->OppilaanNimi(true) +
                                               QStringLiteral(" kurssitietoja (")))
        << ikkuna.SaatuOtsikko.toStdString();
    EXPECT_EQ(p->Muutokset()->KenttaMuuttunut(3), c.muuttunut);
    EXPECT_EQ(p->Puu()->Items()->DataNode(3)->Modified(), c.muuttunut);
    EXPECT_EQ(oma(), c.kentta4);
    EXPECT_TRUE(p->Puu()->Enabled());
  }
  ikkuna.Toimi = [](std::unique_ptr<TRekKortti>& K) { K->Add(4, "MA1X"); };
  Klikkaa(p, 3, QStringLiteral("kurssitietoja"));
  const auto tallennetut = Rekisterista(Tallenna(), QStringLiteral("OppSuor"));
  ASSERT_EQ(tallennetut.size(), 1u);
  EXPECT_EQ(tallennetut[0].Kentta, 3);
  EXPECT_EQ(tallennetut[0].Vanha, tallessa);

  ikkuna.Epaonnistu = true;
  TMenuItem* m = Valikko(p, 3, QStringLiteral("kurssitietoja"));
  ASSERT_NE(m, nullptr);
  EXPECT_ANY_THROW(m->Click());
  EXPECT_FALSE(edit->EstaVapautus());
  EXPECT_TRUE(p->Puu()->Enabled());
}

// The link cards' registers, and every course type allowing them.
class ArvPohjaLinkitTest : public ArvPohjaKurssiValikkoTest {
 protected:
  void AsennaPalvelimelle() override {
    ArvPohjaKurssiValikkoTest::AsennaPalvelimelle();
    InstallFakeDemoOppLisa(FServer);
  }
  void SetUp() override {
    ArvPohjaKurssiValikkoTest::SetUp();
    if (HasFatalFailure()) return;
    SalliLinkkiKortit(Store());
  }
};

// A card linked in the view becomes a change of the course sent without
// its old value, marks the course and is listed as made in this edit;
// closed without saving nothing changes; the card is kept while the view
// shows and let go afterwards, also when the view fails.
TEST_F(ArvPohjaLinkitTest, ALinkedCardIsRecordedForTheCourse) {
  THenkEdit* edit = nullptr;
  TKurssiPalvelut palvelut(edit);
  TArvSyottoPalvelutScope scope{palvelut};
  TArvPohja* p = Avaa(Kaikki());
  edit = p->henkedit();
  palvelut.Epaonnistu = true;
  TMenuItem* m = Valikko(p, 3, QStringLiteral("näyttöjä"));
  ASSERT_NE(m, nullptr);
  EXPECT_ANY_THROW(m->Click());
  EXPECT_TRUE(palvelut.Pidetty);
  EXPECT_FALSE(edit->EstaVapautus());
  EXPECT_FALSE(p->IsChanged());
  palvelut.Epaonnistu = false;
  for (const int32_t linkki : {0, 52}) {
    SCOPED_TRACE(linkki);
    palvelut.Linkki = linkki;
    palvelut.Pidetty = false;
    palvelut.Naytetyt.clear();
    Klikkaa(p, 3, QStringLiteral("näyttöjä"));
    EXPECT_EQ(palvelut.Naytetyt, QStringList{QStringLiteral("suornaytot")});
    EXPECT_TRUE(palvelut.Pidetty);
    EXPECT_FALSE(edit->EstaVapautus());
    EXPECT_EQ(p->IsChanged(), linkki > 0);
    EXPECT_EQ(p->Puu()->Items()->DataNode(3)->Modified(), linkki > 0);
  }
  ASSERT_EQ(p->SuorLnkLista().size(), 1u);
  EXPECT_EQ(p->SuorLnkLista()[0].Kanta, QStringLiteral("suornaytot"));
  EXPECT_EQ(p->SuorLnkLista()[0].Kortti, 52);
  const auto tallennetut = Rekisterista(Tallenna(), QStringLiteral("OppSuor"));
  ASSERT_EQ(tallennetut.size(), 1u);
  EXPECT_EQ(tallennetut[0].Kentta, 3);
  EXPECT_EQ(tallennetut[0].Vanha, MuutosIgnore);
}

}  // namespace
