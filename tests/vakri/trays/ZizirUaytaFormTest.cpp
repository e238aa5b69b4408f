// The column chooser: pages from the catalogue, always-shown columns, the
// moves and the saved buffer, the read-only chooser without the right to
// change columns, and the registry-query columns' menu and deletion.
#include "vakri/trays/ZizirUaytaForm.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>
#include <QWidget>
#include <memory>

#include "Utils/SafeStringList.h"
#include "controls/TabCtrls.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "controls/enhctrls.h"
#include "support/KayttajanSyote.h"
#include "support/RealInput.h"
#include "vakri/trays/TarjotinPalvelinTesti.h"

namespace {

class NaytaFormTest : public TarjotinPalvelinTesti {
 protected:
  void SetUp() override {
    TarjotinPalvelinTesti::SetUp();
    Luettelo = std::make_unique<TSafeStringList>();
  }
  void TearDown() override {
    F.reset();
    TarjotinPalvelinTesti::TearDown();
  }
  void Avaa(std::initializer_list<const char*> Rivit) {
    for (const char* r : Rivit) Luettelo->Add(QString::fromUtf8(r));
    F = std::make_unique<TNaytaForm>(nullptr);
    F->SetTag(7);
    F->SetValittavatLista(Luettelo.get());
    F->SetKoulu(K());
    F->FormShow();
  }
  static QByteArray Tietue(int Nro, int Leveys, int Paikka) {
    auto i16 = [](int v) {
      const auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
      return QByteArray(1, static_cast<char>(u & 0xFF)) + QByteArray(1, static_cast<char>(u >> 8));
    };
    return i16(8) + i16(Nro) + i16(Leveys) + i16(Paikka);
  }
  static QByteArray Raja() { return QByteArray("\x0c\x00", 2) + QByteArray("SARAKE_BREAK"); }
  QStringList Nimet(int Sivu) const {
    QStringList l;
    for (int i = 0; i < F->Lista(Sivu)->Items()->Count(); ++i) l << F->Lista(Sivu)->Items()->Strings(i);
    return l;
  }

  std::unique_ptr<TSafeStringList> Luettelo;
  std::unique_ptr<TNaytaForm> F;
};

TEST_F(NaytaFormTest, TwoPagesOfThreeAndTwoColumnsSaveFiftyFourBytes) {
  // Column 1400 is always shown: a grey box, saved as shown even unticked.
  Avaa({"101,Nimi,Perustiedot", "102,Luokka,Perustiedot", "\"103\",\"Osoite, koti\",Perustiedot,Ohje",
        "1400,Tunnit,Muut", "1450,Lisä,Muut"});
  ASSERT_EQ(F->ListaCount(), 2);
  EXPECT_EQ(F->SivuCtrl->Pages(0)->Caption(), QStringLiteral("Perustiedot"));
  EXPECT_EQ(F->SivuCtrl->Pages(1)->Caption(), QStringLiteral("Muut"));
  EXPECT_EQ(Nimet(0), (QStringList{QStringLiteral("Nimi"), QStringLiteral("Luokka"), QStringLiteral("Osoite, koti")}));
  EXPECT_EQ(F->Item(0, 2)->Ohje, QStringLiteral("Ohje"));
  EXPECT_EQ(F->Lista(1)->State(0), cbGrayed);
  F->Lista(1)->SetChecked(1, false);
  F->Lista(1)->SetState(0, cbUnchecked);
  F->SarakeChkListCheck(F->Lista(1));
  EXPECT_EQ(F->Lista(1)->State(0), cbGrayed) << "cannot be unticked";
  // The second page still has an always-shown column: its tab stays black.
  EXPECT_EQ(F->TabVari(1), clNone);
  F->Lista(0)->SetItemIndex(2);
  F->SivuCtrl->SetActivePageIndex(0);
  F->MoveBtnsClick(F->btnFirst);
  F->Tallenna->Click();
  EXPECT_EQ(F->ModalResult(), mrOk);
  const QByteArray odotettu = Tietue(103, 0, 0) + Tietue(101, 0, 1) + Tietue(102, 0, 2) + Raja() +
                              Tietue(1400, 0, 0) + Tietue(1450, -1, 1);
  EXPECT_EQ(F->SaveBuffer().size(), 54);
  EXPECT_EQ(F->SaveBuffer(), odotettu);
}

TEST_F(NaytaFormTest, OneGroupMakesOnePageAndAllHiddenGreysItsTab) {
  K()->SetSarakeStr(100, Tietue(101, -1, 0) + Tietue(102, -1, 1));
  Avaa({"101,Nimi,Kaikki", "102,Luokka,Kaikki"});
  ASSERT_EQ(F->ListaCount(), 1);
  EXPECT_FALSE(F->Lista(0)->Checked(0));
  EXPECT_EQ(F->TabVari(0), TColor(8421504));
  F->Lista(0)->SetChecked(1, true);
  EXPECT_EQ(F->TabVari(0), clNone);
  F->PrepareTallennus();
  EXPECT_EQ(F->SaveBuffer(), Tietue(101, -1, 0) + Tietue(102, 0, 1)) << "a hidden one ticked gets width 0";
}

TEST_F(NaytaFormTest, MovesRenumberPositionsAndStopAtTheEnds) {
  Avaa({"101,A,S", "102,B,S", "103,C,S", "104,D,S"});
  F->SivuCtrl->SetActivePageIndex(0);
  TCheckListBox* l = F->Lista(0);
  l->SetItemIndex(0);
  F->MoveBtnsClick(F->btnUp);
  EXPECT_EQ(Nimet(0), (QStringList{"A", "B", "C", "D"}));
  l->SetItemIndex(3);
  F->MoveBtnsClick(F->btnDown);
  EXPECT_EQ(Nimet(0), (QStringList{"A", "B", "C", "D"}));
  l->SetChecked(3, false);
  F->MoveBtnsClick(F->btnFirst);
  EXPECT_EQ(Nimet(0), (QStringList{"D", "A", "B", "C"}));
  EXPECT_EQ(l->ItemIndex(), 0) << "stays selected";
  EXPECT_FALSE(l->Checked(0)) << "keeps its tick";
  F->MoveBtnsClick(F->btnDown);
  EXPECT_EQ(Nimet(0), (QStringList{"A", "D", "B", "C"}));
  F->PrepareTallennus();
  EXPECT_EQ(F->SaveBuffer(), Tietue(101, 0, 0) + Tietue(104, -1, 1) + Tietue(102, 0, 2) + Tietue(103, 0, 3));
}

TEST_F(NaytaFormTest, WithoutTheRightToChangeColumnsTheChooserIsReadOnly) {
  FOikeudet[22] = false;
  Avaa({"101,Nimi,Perustiedot", "102,Luokka,Perustiedot"});
  F->SivuCtrl->SetActivePageIndex(0);
  F->Lista(0)->SetItemIndex(1);
  F->SarakeChkListCheck(F->Lista(0));
  EXPECT_FALSE(F->Lista(0)->ItemEnabled(0));
  EXPECT_FALSE(F->Lista(0)->ItemEnabled(1));
  EXPECT_FALSE(F->Tallenna->Enabled());
  EXPECT_FALSE(F->MenuTallenna->Enabled());
  F->MoveBtnsClick(F->btnUp);  // the list's click would have updated the buttons
  for (TButton* b : {F->btnUp, F->btnDown, F->btnFirst, F->btnLast}) EXPECT_FALSE(b->Enabled());
  EXPECT_FALSE(F->Valinta(0)->AllButton()->Enabled());
  EXPECT_FALSE(F->Valinta(0)->NoneButton()->Enabled());
  EXPECT_TRUE(F->Sulje->Enabled());
}

// "Kaikki" and "Tyhjää" below a page's list tick and untick its columns;
// an always-shown column keeps its grey box either way.
TEST_F(NaytaFormTest, KaikkiAndTyhjaaTickAndUntickThePageButNotAnAlwaysShownColumn) {
  K()->SetSarakeStr(100, Tietue(101, -1, 0) + Tietue(102, 0, 1));
  Avaa({"101,Nimi,Perustiedot", "102,Luokka,Perustiedot", "901,Tunnit,Perustiedot"});
  F->Show();
  TValChkList* v = F->Valinta(0);
  EXPECT_EQ(v->AllButton()->Caption(), QStringLiteral("Kaikki"));
  EXPECT_EQ(v->NoneButton()->Caption(), QStringLiteral("Tyhjää"));
  ASSERT_TRUE(v->AllButton()->Enabled());
  TCheckListBox* l = F->Lista(0);
  auto tilat = [l] {
    std::vector<TCheckBoxState> t;
    for (int i = 0; i < l->Items()->Count(); ++i) t.push_back(l->State(i));
    return t;
  };
  EXPECT_EQ(tilat(), (std::vector<TCheckBoxState>{cbUnchecked, cbChecked, cbGrayed}));
  syote::Klikkaa(v->NoneButton());
  EXPECT_EQ(tilat(), (std::vector<TCheckBoxState>{cbUnchecked, cbUnchecked, cbGrayed}));
  EXPECT_EQ(F->TabVari(0), clNone) << "the always-shown column is still shown";
  syote::Klikkaa(v->AllButton());
  EXPECT_EQ(tilat(), (std::vector<TCheckBoxState>{cbChecked, cbChecked, cbGrayed}));
  // The user's tick on a box goes through the same check.
  syote::KlikkaaRuutua(l, 2);
  EXPECT_EQ(l->State(2), cbGrayed);
  syote::KlikkaaRuutua(l, 0);
  EXPECT_EQ(l->State(0), cbUnchecked);
}

// After a column's name its help text follows in small grey letters; a
// column without one has nothing there.
TEST_F(NaytaFormTest, AColumnsHelpTextFollowsItsNameInGrey) {
  Avaa({"101,Nimi,Perustiedot,Näkyy kortilla", "102,Nimi,Perustiedot"});
  F->Show();
  Application->ProcessMessages();
  TCheckListBox* l = F->Lista(0);
  auto* w = static_cast<QListWidget*>(l->Widget());
  const QImage kuva = w->viewport()->grab().toImage();
  auto harmaita = [&](int Rivi) {
    const QRect r = w->visualItemRect(w->item(Rivi));
    const int alku = realinput::BoxRect(l, Rivi).right() + 3 + l->Canvas()->TextWidth(QStringLiteral("Nimi")) + 8;
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = alku; x < std::min(r.right(), alku + 80); ++x) {
        const QRgb p = kuva.pixel(x, y);
        if (qRed(p) < 200 && std::abs(qRed(p) - qGreen(p)) < 12 && std::abs(qRed(p) - qBlue(p)) < 12) ++n;
      }
    return n;
  };
  EXPECT_GT(harmaita(0), 20);
  EXPECT_EQ(harmaita(1), 0);
  EXPECT_TRUE(F->Widget()->grab().toImage().save(TarjotinKuvaPolku(QStringLiteral("sarakevalitsin.png"))));
}

TEST_F(NaytaFormTest, RegistryQueryColumnsAreOfferedByThePagesRegisterAndDeletedOnTheServer) {
  TSelkarSarakeHaku* h = K()->CreateSelkarSarakeHaku(QStringLiteral("Kotikunta"));
  h->SetNro(-101);
  h->SetHakuBase(100);
  h->SetHakuKanta(QStringLiteral("opphenk"));
  h->SetHaku(QStringLiteral("K7"));
  K()->HandleChanges();
  Avaa({"101,Nimi,Opiskelijat", "-101,Kotikunta,Opiskelijat", "2001,Muu,Muut", "1801,Tehtava,Henkilot"});
  EXPECT_EQ(SarakePerheenKanta(-101), QStringLiteral("opphenk"));
  EXPECT_EQ(SarakePerheenKanta(1050), QStringLiteral("kurssit"));
  EXPECT_EQ(SarakePerheenKanta(10801), QStringLiteral("henkilokunta"));
  // Families above 1300 go by hundreds too, not by the exact number.
  EXPECT_EQ(SarakePerheenKanta(1801), QStringLiteral("henkilokunta"));
  EXPECT_EQ(SarakePerheenKanta(1512), QStringLiteral("kurssit"));
  EXPECT_EQ(SarakePerheenKanta(-1903), QStringLiteral("opthenk"));
  EXPECT_TRUE(SarakePerheenKanta(1401).isEmpty());
  EXPECT_TRUE(SarakePerheenKanta(1200).isEmpty());
  EXPECT_EQ(F->Item(0, 1)->HakuSelvana(), QStringLiteral("Ei yhteyttä Selkariin")) << "no registry session";

  // A page without a register offers none of the three.
  F->SivuCtrl->SetActivePageIndex(1);
  F->MenuPopup(nullptr);
  EXPECT_FALSE(F->MenuNewSarake->Visible());
  EXPECT_FALSE(F->PopupDelSarake->Visible());
  // The staff page, whose first column is not its family's base, has one.
  F->SivuCtrl->SetActivePageIndex(2);
  F->MenuPopup(nullptr);
  EXPECT_TRUE(F->MenuNewSarake->Visible());
  // The students' page: "new" needs a registry session; change and delete a query column.
  F->SivuCtrl->SetActivePageIndex(0);
  F->Lista(0)->SetItemIndex(0);
  F->MenuPopup(nullptr);
  EXPECT_TRUE(F->MenuNewSarake->Visible());
  EXPECT_FALSE(F->MenuNewSarake->Enabled());
  EXPECT_FALSE(F->MenuDelSarake->Enabled());
  F->Lista(0)->SetItemIndex(1);
  F->MenuPopup(nullptr);
  EXPECT_TRUE(F->MenuModSarake->Enabled());
  EXPECT_TRUE(F->PopupDelSarake->Enabled());

  // No: nothing sent. A refusal is told and keeps the column.
  TTarjotinKysymys k;
  TarjotinVastaa(FScript, QStringLiteral("Varmistus"), TTarjotinNappi::Ei, -1, &k);
  F->DelSarakeClick(nullptr);
  EXPECT_EQ(k.Viesti, QStringLiteral("Haluatko varmasti poistaa sarakkeen \"Kotikunta\" ?"));
  EXPECT_TRUE(Pyynnot("DELO").empty());
  FServer.SetHandler("DELO", [](const TFakeVakriRequest&, TFakeVakriServer&) { return TFakeVakriReply::Of("Ei oikeutta"); });
  TarjotinVastaa(FScript, QStringLiteral("Varmistus"), TTarjotinNappi::Kylla);
  TTarjotinKysymys kielto;
  TarjotinVastaa(FScript, QStringLiteral("Tallennus epäonnistui"), TTarjotinNappi::Ok, -1, &kielto);
  F->DelSarakeClick(nullptr);
  EXPECT_EQ(kielto.Viesti, QStringLiteral("Ei oikeutta"));
  EXPECT_EQ(F->Lista(0)->Items()->Count(), 2);
  EXPECT_FALSE(F->ForceUpdate());
  // Yes: the query object goes by type 85 and its index; the column leaves the page.
  FServer.SetHandler("DELO", [](const TFakeVakriRequest&, TFakeVakriServer&) { return TFakeVakriReply::Of("ok"); });
  FServer.ClearRequests();
  TarjotinVastaa(FScript, QStringLiteral("Varmistus"), TTarjotinNappi::Kylla);
  F->DelSarakeClick(nullptr);
  const auto delo = Pyynnot("DELO");
  ASSERT_EQ(delo.size(), 1u);
  EXPECT_EQ(delo[0].Payload, QByteArray("\x55\x00", 2) + QByteArray("\x04\x00\x00\x00", 4) + U32(h->Idx()) +
                                 QByteArray(2, '\0'));
  EXPECT_EQ(Nimet(0), QStringList{QStringLiteral("Nimi")});
  EXPECT_TRUE(F->ForceUpdate());
}

}  // namespace
