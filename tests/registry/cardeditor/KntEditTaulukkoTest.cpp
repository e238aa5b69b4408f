// The table rules of the field-layout editor on a card editor in layout
// mode: the leader brought along or asked about, the members found on
// every page, and the layout objects following controls moved to another
// page (with or without the rest of the table), or going back when refused.
#include <gtest/gtest.h>

#include <map>

#include "platform/Menus.h"
#include "platform/ScrollBox.h"
#include "record/kenttamaar.h"
#include "registry/cardeditor/HenkEditTestSupport.h"
#include "registry/cardeditor/KntEditTaulukko.h"

using namespace henkedittest;

namespace {

const QString kTiedot = QStringLiteral("Tiedot");
const QString kMuut = QStringLiteral("Muut");

TFakeKentta Jasen(int32_t Nro, const QString& Nimi, int32_t Leader) {
  TFakeKentta k = Maar(Nro, 10, Nimi);
  k.Leader = Leader;
  return k;
}

}  // namespace

class KntEditTaulukkoTest : public THenkEditFixture {
 protected:
  // Field 1 a plain text; table 5 with members 6 and 7 beside it on
  // "Tiedot" and member 8 on "Muut"; table 20 with member 21, neither
  // placed; field 30 a lone multi-row field; info field 1000001 on "Tiedot".
  void SetUp() override {
    THenkEditFixture::SetUp();
    if (HasFatalFailure()) return;
    TFakeAsettelu summa = Alu(1000001, kTiedot, QString(), 0, 200, 200, 40);
    summa.Nimi = QStringLiteral("Yhteensä");
    summa.LinkMuoto = QStringLiteral("K1");
    Kanta = Rekisteri(QStringLiteral("taulukot"),
                      {Maar(1, 0, QStringLiteral("Nimi")), Maar(5, 10, QStringLiteral("Kurssi")),
                       Jasen(6, QStringLiteral("Arvosana"), 5), Jasen(7, QStringLiteral("Päivä"), 5),
                       Jasen(8, QStringLiteral("Opettaja"), 5), Maar(20, 10, QStringLiteral("Kieli")),
                       Jasen(21, QStringLiteral("Taso"), 20), Maar(30, 10, QStringLiteral("Muistiinpanot"))},
                      {kTiedot, kMuut},
                      {Alu(1, kTiedot, QStringLiteral("txt"), 0, 0, 150), Alu(5, kTiedot, QStringLiteral("2txt"), 0, 48),
                       Alu(6, kTiedot, QStringLiteral("2txt"), 208, 48, 100),
                       Alu(7, kTiedot, QStringLiteral("2txt"), 312, 48, 100),
                       Alu(8, kMuut, QStringLiteral("2txt"), 0, 0, 100),
                       Alu(30, kMuut, QStringLiteral("2txt"), 0, 120, 100)},
                      {summa});
    Edit->SetKanta(Kanta);
    Edit->SetEditMode(true);
    Lataa();
  }

  // The stored layout read again and shown in layout mode.
  void Lataa() {
    SelkarKentat()->Recreate(Kanta);
    Edit->ShowFields();
    Kentat = SelkarKentat()->KaikkiKentat(Kanta);
    Summat.clear();
    TSafeObjectList* summat = SelkarKentat()->Summat(Kanta);
    for (int i = 0; summat && i < summat->Count(); ++i) Summat.push_back(static_cast<TSummaKentta*>(summat->Items(i)));
    ASSERT_TRUE(C(5) && C(6) && C(7) && C(8) && C(30) && C(1000001));
    ASSERT_EQ(C(6)->Leader(), C(5));
  }

  TKenttaMaaritys* M(int32_t Nro) { return KenttaNumerolla(Kentat, Nro); }
  TScrollBox* Sivu(const QString& Nimi) { return Edit->FindPage(Nimi, false); }
  QString AluSivu(int32_t Nro) {
    if (Nro >= 1000000) return SummaNumerolla(Summat, Nro)->Sivu();
    return M(Nro)->AluKentta() ? M(Nro)->AluKentta()->Sivu() : QStringLiteral("-");
  }
  void Aktiivinen(const QString& Nimi) { Edit->SetActivePage(dynamic_cast<TTabSheet*>(Sivu(Nimi)->Parent())); }

  // The popup field (with the fields Muut selected beside it) moved by the
  // layout menu's "Siirrä sivulle" to page Kohde, the move ruled by the
  // table rules.
  void Siirra(int32_t Pop, const QString& Kohde, const std::vector<int32_t>& Muut = {}) {
    for (int32_t n : Muut) {
      SendMouseDown(C(n), mbLeft, TShiftState{ssCtrl, ssLeft}, 30, 3);
      SendMouseUp(C(n), mbLeft, TShiftState{ssCtrl}, 30, 3);
    }
    if (!Muut.empty()) {
      SendMouseDown(C(Pop), mbLeft, TShiftState{ssCtrl, ssLeft}, 30, 3);
      SendMouseUp(C(Pop), mbLeft, TShiftState{ssCtrl}, 30, 3);
    }
    Edit->OnKenttaMove = [this](std::vector<TCaptionControl*>& Lista, TScrollBox* Kohde, const QString& Orig) {
      return SiirraKentatSivulle(Edit, Kentat, Summat, Lista, Kohde, Orig);
    };
    Edit->SetPopCtrl(C(Pop));
    TMenuItem kohta(nullptr);
    kohta.SetCaption(Kohde);
    Edit->SiirraSivulle(&kohta);
    Edit->OnKenttaMove = nullptr;
  }

  TKanta* Kanta = nullptr;
  TKenttaList* Kentat = nullptr;
  std::vector<TSummaKentta*> Summat;
};

TEST_F(KntEditTaulukkoTest, ADragStartsWhenTheMouseHasMovedFourPixelsAcrossAndDown) {
  struct TCase {
    int X, Y;
    bool Alkaa;
  };
  const TCase cases[] = {{3, 0, false}, {0, 3, false}, {2, 1, false}, {-1, -2, false}, {4, 0, true},
                         {0, -4, true}, {2, 2, true},  {-3, 1, true},  {1, -3, true}};
  for (const TCase& t : cases) {
    SCOPED_TRACE(testing::Message() << t.X << "," << t.Y);
    EXPECT_EQ(KenttaRaahausAlkaa(100, 50, 100 + t.X, 50 + t.Y), t.Alkaa);
  }
}

TEST_F(KntEditTaulukkoTest, AMemberBringsItsUnplacedLeaderOrAsksAboutOneOnAnotherPage) {
  struct TCase {
    const char* Nimi;
    int32_t Kentta;
    QString Sivu;               // the card editor's current page
    bool LeaderPuskurissa;      // the leader is already in the buffer
    int Vastaus;                // the answer to the leader question; 0 = no question
    bool Tulos;
    std::vector<int32_t> Puskuri;  // the buffer afterwards
  };
  const TCase cases[] = {
      {"a field outside tables", 1, kMuut, false, 0, true, {}},
      {"the leader on the same page", 8, kTiedot, false, 0, true, {}},
      {"the leader on another page, Yes", 8, kMuut, false, IDYES, true, {}},
      {"the leader on another page, No", 8, kMuut, false, IDNO, false, {}},
      {"the leader not placed comes first", 21, kMuut, false, 0, true, {20}},
      {"the leader already in the buffer", 21, kMuut, true, 0, true, {20}},
      {"a placed leader in the buffer asks nothing", 6, kMuut, true, 0, true, {5}},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.Nimi);
    std::vector<TObject*> puskuri;
    if (t.LeaderPuskurissa) puskuri.push_back(M(M(t.Kentta)->Leader()));
    if (t.Vastaus)
      Script.ExpectMessage(QStringLiteral("Taulukon määräävä kenttä on jo otettu esille Tiedot -sivulle.\r\n"
                                          "Haluatko jatkaa?"),
                           t.Vastaus);
    EXPECT_EQ(TaulukonLeaderMukaan(Kentat, M(t.Kentta), puskuri, t.Sivu), t.Tulos);
    std::vector<int32_t> numerot;
    for (TObject* o : puskuri) numerot.push_back(static_cast<TKenttaMaaritys*>(o)->Numero());
    EXPECT_EQ(numerot, t.Puskuri);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    if (t.Vastaus) {
      EXPECT_EQ(Script.LastMessage().Caption, QStringLiteral("Taulukkoon kuuluvan kentän lisäys"));
    }
  }
}

TEST_F(KntEditTaulukkoTest, ALeadersTableIsFoundOnEveryPageEachFromItsLastControl) {
  EXPECT_EQ(TaulukonMuutKontrollit(Edit, C(5), 5), (std::vector<TCaptionControl*>{C(7), C(6), C(8)}));
  // A member added afterwards has no leader control yet: its number counts.
  C(8)->ClearLeaderMaaritys();
  EXPECT_EQ(TaulukonMuutKontrollit(Edit, C(5), 5), (std::vector<TCaptionControl*>{C(7), C(6), C(8)}));
  EXPECT_TRUE(TaulukonMuutKontrollit(Edit, C(1), 1).empty());
  EXPECT_TRUE(TaulukonMuutKontrollit(Edit, C(30), 30).empty());
}

TEST_F(KntEditTaulukkoTest, MovingOneTableControlFollowsTheLeaderRules) {
  struct TCase {
    const char* Nimi;
    int32_t Pop;
    std::vector<int32_t> Muut;  // selected beside it
    QString Kohde;
    const char* Kysymys;        // the question asked, nullptr none
    int Vastaus;
    std::map<int32_t, QString> Sivut;  // the layout pages afterwards (and so the controls' pages)
  };
  const char* taulukko = "Siirretäänkö myös muut taulukkoon kuuluvat kentät samalle sivulle?";
  const char* leader = "Taulukon määräävä kenttä on jo otettu esille Tiedot -sivulle.";
  const TCase cases[] = {
      {"the leader with its table",
       5, {}, kMuut, taulukko, IDYES, {{5, kMuut}, {6, kMuut}, {7, kMuut}, {8, kMuut}, {1, kTiedot}}},
      {"the leader alone", 5, {}, kMuut, taulukko, IDNO, {{5, kMuut}, {6, kTiedot}, {7, kTiedot}, {8, kMuut}}},
      {"a member away from its leader, No", 6, {}, kMuut, leader, IDNO, {{5, kTiedot}, {6, kTiedot}, {8, kMuut}}},
      {"a member away from its leader, Yes", 6, {}, kMuut, leader, IDYES, {{5, kTiedot}, {6, kMuut}}},
      {"a member back to its leader's page asks nothing", 8, {}, kTiedot, nullptr, 0, {{5, kTiedot}, {8, kTiedot}}},
      {"a lone multi-row field asks nothing", 30, {}, kTiedot, nullptr, 0, {{30, kTiedot}}},
      {"several controls ask nothing",
       5, {6, 1}, kMuut, nullptr, 0, {{5, kMuut}, {6, kMuut}, {1, kMuut}, {7, kTiedot}}},
      {"an info field", 1000001, {}, kMuut, nullptr, 0, {{1000001, kMuut}}},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.Nimi);
    Lataa();
    if (HasFatalFailure()) return;
    const QString alku = AluSivu(t.Pop);
    Aktiivinen(alku);
    if (t.Kysymys) Script.ExpectMessage(QString::fromUtf8(t.Kysymys), t.Vastaus);
    Siirra(t.Pop, t.Kohde, t.Muut);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    for (const auto& [n, sivu] : t.Sivut) {
      EXPECT_EQ(AluSivu(n), sivu) << "field " << n;
      EXPECT_EQ(C(n)->Parent(), Sivu(sivu)) << "field " << n;
    }
  }
}

TEST_F(KntEditTaulukkoTest, ARefusedMovePutsEveryLayoutObjectAndTheTableBack) {
  // The field-layout editor's list lacks field 1: its move cannot be
  // followed, so the whole move is refused.
  TKenttaList vajaa;
  vajaa.FreeItems = false;
  for (int i = 0; i < Kentat->Count(); ++i)
    if (Kentat->Maaritys(i)->Numero() != 1) vajaa.Add(Kentat->Maaritys(i));
  std::vector<TCaptionControl*> lista{C(1000001), C(1)};
  EXPECT_FALSE(SiirraKentatSivulle(Edit, &vajaa, Summat, lista, Sivu(kMuut), kTiedot));
  EXPECT_EQ(AluSivu(1000001), kTiedot);
  EXPECT_EQ(AluSivu(1), kTiedot);

  // The leader with its table, then refused: the members come back too.
  std::vector<TCaptionControl*> yksin{C(5)};
  TKenttaList ilmanLeaderia;
  ilmanLeaderia.FreeItems = false;
  // Two definitions of field 5, the first without a layout: the control
  // is never counted, the members were already moved.
  TKenttaMaaritys tyhja;
  tyhja.SetNumero(5);
  tyhja.SetIsLeader(true);
  ilmanLeaderia.Add(&tyhja);
  for (int i = 0; i < Kentat->Count(); ++i)
    if (Kentat->Maaritys(i)->Numero() != 5) ilmanLeaderia.Add(Kentat->Maaritys(i));
  Script.ExpectMessage(QStringLiteral("Siirretäänkö myös muut"), IDYES);
  EXPECT_FALSE(SiirraKentatSivulle(Edit, &ilmanLeaderia, Summat, yksin, Sivu(kMuut), kTiedot));
  for (int32_t n : {6, 7}) {
    EXPECT_EQ(AluSivu(n), kTiedot) << n;
    EXPECT_EQ(C(n)->Parent(), Sivu(kTiedot)) << n;
  }
}
