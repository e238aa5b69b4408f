// The field-layout editor keeps its catalogue and the card editor's layout
// in step: checking a field places it (its table's leader first), unchecking
// removes it (a leader with its whole table), a page deleted unchecks its
// fields and info fields, controls moved to another page take their table
// along, Ctrl+A selects a page's fields and a catalogue drag starts only
// after 4 pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "controls/QuorTree.h"
#include "controls/enhctrls.h"
#include "platform/Menus.h"
#include "platform/ScrollBox.h"
#include "record/kenttamaar.h"
#include "registry/cardeditor/HenkEditTestSupport.h"
#include "registry/cardeditor/KntEdit.h"
#include "registry/cardeditor/KntEditTaulukko.h"
#include "support/TestSupport.h"

using namespace henkedittest;

namespace {

const QString kSijTiedot = QStringLiteral("Tiedot");
const QString kSijMuut = QStringLiteral("Muut");

TFakeKentta SijJasen(int32_t Nro, const QString& Nimi, int32_t Leader) {
  TFakeKentta k = Maar(Nro, 10, Nimi);
  k.Leader = Leader;
  return k;
}

class KntEditSijoitusTest : public THenkEditFixture {
 protected:
  // Field 1 a plain text placed on "Tiedot", field 2 not placed; table 5
  // with members 6 and 7 beside it on "Tiedot" and member 8 on "Muut";
  // table 20 with member 21, neither placed; field 30 on "Muut"; info field
  // 1000001 on "Tiedot" and 1000002 on "Muut".
  void SetUp() override {
    THenkEditFixture::SetUp();
    if (HasFatalFailure()) return;
    TFakeAsettelu info1 = Alu(1000001, kSijTiedot, QString(), 0, 200, 200, 40);
    info1.Nimi = QStringLiteral("Yhteensä");
    info1.LinkMuoto = QStringLiteral("K1");
    TFakeAsettelu info2 = Alu(1000002, kSijMuut, QString(), 0, 200, 200, 40);
    info2.Nimi = QStringLiteral("Muualla");
    info2.LinkMuoto = QStringLiteral("K1");
    Kanta = Rekisteri(QStringLiteral("sijoitus"),
                      {Maar(1, 0, QStringLiteral("Nimi")), Maar(2, 0, QStringLiteral("Osoite")),
                       Maar(5, 10, QStringLiteral("Kurssi")), SijJasen(6, QStringLiteral("Arvosana"), 5),
                       SijJasen(7, QStringLiteral("Päivä"), 5), SijJasen(8, QStringLiteral("Opettaja"), 5),
                       Maar(20, 10, QStringLiteral("Kieli")), SijJasen(21, QStringLiteral("Taso"), 20),
                       Maar(30, 0, QStringLiteral("Huomautus"))},
                      {kSijTiedot, kSijMuut},
                      {Alu(1, kSijTiedot, QStringLiteral("txt"), 0, 0, 150),
                       Alu(5, kSijTiedot, QStringLiteral("2txt"), 0, 48),
                       Alu(6, kSijTiedot, QStringLiteral("2txt"), 208, 48, 100),
                       Alu(7, kSijTiedot, QStringLiteral("2txt"), 312, 48, 100),
                       Alu(8, kSijMuut, QStringLiteral("2txt"), 0, 0, 100),
                       Alu(30, kSijMuut, QStringLiteral("txt"), 0, 120, 100)},
                      {info1, info2});
    Editori = new TRekisteriKenttaEditori(nullptr);
    Editori->SetBounds(0, 0, 1000, 700);
    Editori->SetKanta(Kanta);
    Editori->Show();
    Application->ProcessMessages();
    ASSERT_TRUE(Editori->Kentat());
    ASSERT_TRUE(Solmu(1) && Solmu(2) && Solmu(5) && Solmu(21));
  }
  void TearDown() override {
    delete Editori;
    Editori = nullptr;
    THenkEditFixture::TearDown();
  }

  THenkEdit* HE() { return Editori->henkedit(); }
  TCaptionControl* K(int32_t Nro) { return HE()->FindControl(Nro); }
  TKenttaMaaritys* M(int32_t Nro) { return KenttaNumerolla(Editori->Kentat(), Nro); }
  TChkQuorNode* Solmu(int32_t Nro) {
    TKenttaList* l = Editori->Kentat();
    TQuorNode* juuri = Editori->KenttaPuu->Items()->First;
    for (int i = 0; l && juuri && i < l->Count(); ++i) {
      if (l->Maaritys(i)->Numero() != Nro) continue;
      // Field nodes lie under their subject's node.
      for (TQuorNode* aihe : juuri->Children)
        for (TQuorNode* k : aihe->Children)
          if (k->Data() == i) return dynamic_cast<TChkQuorNode*>(k);
    }
    return nullptr;
  }
  bool Rastitettu(int32_t Nro) { return Solmu(Nro) && Solmu(Nro)->ChkState() == cbChecked; }
  // The user's toggle of a field's check box in the catalogue.
  void Rastita(int32_t Nro) {
    TChkQuorNode* n = Solmu(Nro);
    ASSERT_TRUE(n);
    n->SetChkState(n->ChkState() == cbChecked ? cbUnchecked : cbChecked);
    Editori->KenttaPuu->OnCheck(n);
  }
  TScrollBox* Sivu(const QString& Nimi) { return HE()->FindPage(Nimi, false); }
  void Aktiivinen(const QString& Nimi) { HE()->SetActivePage(dynamic_cast<TTabSheet*>(Sivu(Nimi)->Parent())); }
  // Placed: a layout object in the editor's list, a control in the card
  // editor and a checked node, all three or none.
  void OdotaSijoitettu(int32_t Nro, bool Sijoitettu) {
    SCOPED_TRACE(testing::Message() << "field " << Nro);
    EXPECT_EQ(M(Nro)->AluKentta() != nullptr, Sijoitettu);
    EXPECT_EQ(K(Nro) != nullptr, Sijoitettu);
    EXPECT_EQ(Rastitettu(Nro), Sijoitettu);
  }
  int SummaRivi(int32_t Nro) {
    const std::vector<TSummaKentta*>& s = Editori->Summat();
    for (size_t i = 0; i < s.size(); ++i)
      if (s[i]->Numero() == Nro) return Editori->SummaLista->FindIndex(static_cast<int32_t>(i));
    return -1;
  }

  TKanta* Kanta = nullptr;
  TKenttaEditori* Editori = nullptr;
};

TEST_F(KntEditSijoitusTest, CheckingAndUncheckingAPlainFieldPlacesAndRemovesIt) {
  OdotaSijoitettu(2, false);
  Rastita(2);
  OdotaSijoitettu(2, true);
  // Placed at the default place on the current page: below the lowest.
  EXPECT_EQ(K(2)->Parent(), Sivu(kSijTiedot));
  EXPECT_GT(K(2)->Top(), K(1000001)->Top());
  EXPECT_EQ(M(2)->AluKentta()->Sivu(), kSijTiedot);
  EXPECT_TRUE(HE()->UusiKenttaBuffer().empty());
  Rastita(2);
  OdotaSijoitettu(2, false);
  Rastita(1);
  OdotaSijoitettu(1, false);
}

TEST_F(KntEditSijoitusTest, UncheckingALeaderRemovesItsWholeTableOnYesAndNothingOnNo) {
  struct TCase {
    const char* Nimi;
    int Vastaus;
    bool Poistettu;
  };
  // A member alone asks nothing and takes nobody along; checked again it
  // comes back beside its leader's page.
  Rastita(8);
  OdotaSijoitettu(8, false);
  for (int32_t n : {5, 6, 7}) OdotaSijoitettu(n, true);
  Aktiivinen(kSijTiedot);
  Rastita(8);
  OdotaSijoitettu(8, true);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  const TCase cases[] = {{"No", IDNO, false}, {"Yes", IDYES, true}};
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.Nimi);
    const size_t ennen = HE()->CapControls().size();
    Script.ExpectMessage(QStringLiteral("Määräävän kentän poistaminen poistaa myös kaikki muut ryhmään kuuluvat "
                                        "kentät.\r\nHaluatko jatkaa?"),
                         t.Vastaus);
    Rastita(5);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(Script.LastMessage().Caption, QStringLiteral("Määräävän kentän poisto"));
    EXPECT_EQ(HE()->CapControls().size(), ennen - (t.Poistettu ? 4 : 0));
    for (int32_t n : {5, 6, 7, 8}) OdotaSijoitettu(n, !t.Poistettu);
    OdotaSijoitettu(1, true);
    OdotaSijoitettu(30, true);
  }
}

TEST_F(KntEditSijoitusTest, CheckingATableMemberMindsItsLeader) {
  struct TCase {
    const char* Nimi;
    int32_t Jasen;
    QString Sivu;   // the card editor's current page
    int Vastaus;    // the leader question's answer, 0 = none asked
    bool Sijoitettu;
  };
  const TCase cases[] = {
      {"the leader on another page, No", 6, kSijMuut, IDNO, false},
      {"the leader on another page, Yes", 6, kSijMuut, IDYES, true},
      {"the leader on this page", 7, kSijTiedot, 0, true},
  };
  // The members start unplaced.
  for (int32_t n : {6, 7}) HE()->DeleteControl(M(n), nullptr);
  Editori->TyhjennaSuodattimet();
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.Nimi);
    Aktiivinen(t.Sivu);
    if (t.Vastaus)
      Script.ExpectMessage(QStringLiteral("Taulukon määräävä kenttä on jo otettu esille Tiedot -sivulle."),
                           t.Vastaus);
    Rastita(t.Jasen);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    OdotaSijoitettu(t.Jasen, t.Sijoitettu);
    if (t.Sijoitettu) {
      EXPECT_EQ(K(t.Jasen)->Parent(), Sivu(t.Sivu));
    } else {
      EXPECT_EQ(Editori->KenttaPuu->Selected(), Solmu(t.Jasen));
    }
    OdotaSijoitettu(5, true);
    EXPECT_TRUE(HE()->UusiKenttaBuffer().empty());
  }
}

TEST_F(KntEditSijoitusTest, CheckingAMemberOfAnUnplacedTablePlacesTheLeaderFirst) {
  Aktiivinen(kSijMuut);
  Rastita(21);
  OdotaSijoitettu(20, true);
  OdotaSijoitettu(21, true);
  EXPECT_EQ(K(20)->Parent(), Sivu(kSijMuut));
  EXPECT_LT(K(20)->Top(), K(21)->Top()) << "the leader came first";
  EXPECT_TRUE(HE()->UusiKenttaBuffer().empty());
  // Unchecking the new leader finds its member by number.
  Script.ExpectMessage(QStringLiteral("Määräävän kentän poisto"), IDYES);
  Rastita(20);
  OdotaSijoitettu(20, false);
  OdotaSijoitettu(21, false);
}

TEST_F(KntEditSijoitusTest, ADeletedPageUnchecksItsFieldsAndInfoFields) {
  const int info1 = SummaRivi(1000001);
  const int info2 = SummaRivi(1000002);
  ASSERT_GE(info1, 0);
  ASSERT_GE(info2, 0);
  ASSERT_TRUE(Editori->SummaLista->Checked(info2));
  // An entry unchecked without its control gone: the reconciliation
  // deletes the control.
  Editori->SummaLista->SetChecked(info1, false);
  Aktiivinen(kSijMuut);
  Script.ExpectMessage(QStringLiteral("Poistettava sivu: Muut"), IDYES);
  HE()->PoistaSivu(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  OdotaSijoitettu(8, false);
  OdotaSijoitettu(30, false);
  EXPECT_FALSE(Editori->SummaLista->Checked(info2));
  EXPECT_FALSE(K(1000002));
  EXPECT_FALSE(K(1000001));
  for (int32_t n : {1, 5, 6, 7}) OdotaSijoitettu(n, true);
}

TEST_F(KntEditSijoitusTest, MovingALeaderToAnotherPageAsksWhetherItsTableFollows) {
  struct TCase {
    const char* Nimi;
    int Vastaus;
    QString Jasenet;  // the page of members 6 and 7 afterwards
  };
  const TCase cases[] = {{"No", IDNO, kSijTiedot}, {"Yes", IDYES, kSijMuut}};
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.Nimi);
    Aktiivinen(kSijTiedot);
    // Back where it started.
    for (int32_t n : {5, 6, 7}) {
      K(n)->SetParent(Sivu(kSijTiedot));
      M(n)->AluKentta()->SetSivu(kSijTiedot);
    }
    Script.ExpectMessage(QStringLiteral("Siirretäänkö myös muut taulukkoon kuuluvat kentät samalle sivulle?"),
                         t.Vastaus);
    HE()->SetPopCtrl(K(5));
    TMenuItem kohta(nullptr);
    kohta.SetCaption(kSijMuut);
    HE()->SiirraSivulle(&kohta);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(K(5)->Parent(), Sivu(kSijMuut));
    EXPECT_EQ(M(5)->AluKentta()->Sivu(), kSijMuut);
    for (int32_t n : {6, 7}) {
      EXPECT_EQ(K(n)->Parent(), Sivu(t.Jasenet)) << n;
      EXPECT_EQ(M(n)->AluKentta()->Sivu(), t.Jasenet) << n;
    }
  }
}

TEST_F(KntEditSijoitusTest, CtrlASelectsEveryFieldOfThePageAndTheLastBecomesTheSelection) {
  Aktiivinen(kSijTiedot);
  // Ctrl+A as a person types it.
  QWidget* ikkuna = Editori->Widget();
  ikkuna->activateWindow();
  QApplication::processEvents();
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : ikkuna, Qt::Key_A, Qt::ControlModifier);
  Application->ProcessMessages();
  const std::vector<TCaptionControl*> sivulla = HE()->SortedControls(Sivu(kSijTiedot));
  ASSERT_EQ(sivulla.size(), 5u);
  // The group is kept by left edge (equal edges top first), as Ctrl presses
  // keep it.
  EXPECT_EQ(HE()->SiirtoKenttaLista(), (std::vector<TCaptionControl*>{K(1), K(5), K(1000001), K(6), K(7)}));
  for (TCaptionControl* c : sivulla) EXPECT_TRUE(c->MultiSiirto());
  EXPECT_EQ(Editori->SelectedControl(), sivulla.back());
  // A page without controls leaves nothing selected.
  HE()->FindPage(QStringLiteral("Tyhjä"), true);
  Aktiivinen(QStringLiteral("Tyhjä"));
  Editori->SelectAllActExecute(nullptr);
  EXPECT_TRUE(HE()->SiirtoKenttaLista().empty());
  EXPECT_EQ(Editori->SelectedControl(), nullptr);
}

TEST_F(KntEditSijoitusTest, ACatalogueDragStartsAfterFourPixelsAndNeverForAPlacedField) {
  TChkQuorTree* puu = Editori->KenttaPuu;
  struct TCase {
    const char* Nimi;
    int32_t Kentta;
    int Dx, Dy;
    bool Alkaa;
  };
  const TCase cases[] = {
      {"3 pixels", 2, 2, 1, false},
      {"4 pixels", 2, 3, 1, true},
      {"4 pixels up and left", 2, -2, -2, true},
      {"a placed field", 1, 4, 0, false},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.Nimi);
    TChkQuorNode* n = Solmu(t.Kentta);
    n->Parent()->CollapseNode(true, false);
    puu->ShowNode(n);
    puu->PaintNow();
    const TPoint o = n->GetNodeOrigin();
    // On the caption, right of the check box.
    const TPoint p(o.X + puu->BorderWidth + puu->CheckWidth() + 8, o.Y + puu->BorderWidth - n->NodeHeight() / 2);
    ASSERT_EQ(puu->NodeAtXY(p.X - puu->BorderWidth, p.Y - puu->BorderWidth), n);
    HE()->UusiKenttaBuffer().clear();
    SendMouseDown(puu, mbLeft, TShiftState{ssLeft}, p.X, p.Y);
    SendMouseMove(puu, TShiftState{ssLeft}, p.X + t.Dx, p.Y + t.Dy);
    EXPECT_EQ(puu->Dragging(), t.Alkaa);
    EXPECT_EQ(HE()->UusiKenttaBuffer(), t.Alkaa ? std::vector<TObject*>{M(t.Kentta)} : std::vector<TObject*>{});
    SendMouseUp(puu, mbLeft, {}, p.X + t.Dx, p.Y + t.Dy);
    EXPECT_FALSE(puu->Dragging());
    HE()->UusiKenttaBuffer().clear();
  }
}

TEST_F(KntEditSijoitusTest, ADroppedFieldIsCheckedAndADroppedMemberBringsItsLeader) {
  struct TCase {
    const char* Nimi;
    int32_t Pudotettu;
    std::vector<int32_t> Sijoitetut;  // placed afterwards on "Muut", dropped first
  };
  const TCase cases[] = {
      {"a plain field", 2, {2}},
      {"a member of an unplaced table", 21, {21, 20}},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.Nimi);
    Aktiivinen(kSijMuut);
    // What a drag from the catalogue leaves in the buffer.
    HE()->UusiKenttaBuffer() = {M(t.Pudotettu)};
    Sivu(kSijMuut)->DragDrop(Editori->KenttaPuu, 300, 300);
    EXPECT_TRUE(HE()->UusiKenttaBuffer().empty());
    int vasen = -1;
    for (int32_t n : t.Sijoitetut) {
      OdotaSijoitettu(n, true);
      ASSERT_TRUE(K(n));
      EXPECT_EQ(K(n)->Parent(), Sivu(kSijMuut));
      EXPECT_GT(K(n)->Left(), vasen) << "side by side from the drop point";
      vasen = K(n)->Left();
    }
  }
}

}  // namespace
