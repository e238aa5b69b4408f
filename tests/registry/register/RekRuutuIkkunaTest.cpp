// The register window: its layout, the labels under the name list, Save
// following the edits, closing, dropped files, the selection taken at a
// click, the navigation buttons and editor pages, the field search and the
// second window of the window menu.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QWidget>
#include <utility>

#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "controls/skctrlsEdit.h"
#include "platform/ActnList.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Imaging.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "registry/register/RekRuutu.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "registry/search/RekRuutuUtils.h"
#include "platform/GraphicsQt.h"
#include "support/TestSupport.h"

using namespace henkedittest;

namespace {

// A controller that takes the files dropped on its window.
class TPudotusRekRuutu : public TSimpleRekRuutu {
 public:
  QStringList Tiedostot;
  void DropFile(const QString& Tiedosto) override { Tiedostot << Tiedosto; }
};

// The main screen's launcher as the window menu asks it.
class TAvaukset : public TRekRuutuPalvelut {
 public:
  struct TAvaus {
    QString Nimi, Otsikko;
    QByteArray Avattavat;
    uint8_t Avaaja = 0;
  };
  std::vector<TAvaus> Avaukset;
  void AvaaRekisteri(const QString& Nimi, const QString& Otsikko, const QByteArray& Avattavat,
                     uint8_t Avaaja) override {
    Avaukset.push_back({Nimi, Otsikko, Avattavat, Avaaja});
  }
};

}  // namespace

class RekRuutuIkkunaTest : public TRekRuutuFixture {
 protected:
  // Register "kokeilu": a name on page "Yksi", a class on "Kaksi", an
  // address on "Kolme"; cards 1..Kortteja named "Nimi 01"...
  template <class T = TSimpleRekRuutu>
  T* Kokeilu(int Kortteja, const QByteArray& Nimi = {}) {
    Rekisteri(QStringLiteral("kokeilu"),
              {Maar(2, 0, QStringLiteral("Nimi")), Maar(3, 0, QStringLiteral("Luokka")),
               Maar(4, 0, QStringLiteral("Osoite"))},
              {QStringLiteral("Yksi"), QStringLiteral("Kaksi"), QStringLiteral("Kolme")},
              {Alu(2, QStringLiteral("Yksi"), QStringLiteral("txt"), 8, 8),
               Alu(3, QStringLiteral("Kaksi"), QStringLiteral("txt"), 8, 8),
               Alu(4, QStringLiteral("Kolme"), QStringLiteral("txt"), 8, 8)});
    for (int n = 1; n <= Kortteja; ++n)
      Store().Put(QStringLiteral("kokeilu"), n,
                  {{2, Nimi.isEmpty() ? QStringLiteral("Nimi %1").arg(n, 2, 10, QLatin1Char('0')).toLatin1() : Nimi},
                   {3, "1A"}});
    return Avaa<T>(QStringLiteral("kokeilu"));
  }
  TCustomRekRuutu* W() const { return Ikkuna(); }
  void Kirjoita(int32_t Kentta, const QString& Teksti) {
    dynamic_cast<TQuorEdit*>(FOhjain->HenkEdit()->FindControl(Kentta))->Edit(0)->SetText(Teksti);
  }
};

// The edge cases of the layout: the list panel leaves 250 pixels, the
// editor starts under the information line, and its height is a
// percentage of the space down to the bottom of the search button.
TEST_F(RekRuutuIkkunaTest, TheLayoutKeepsTheEditorBesideTheListAndUnderTheInformationLine) {
  TRekRuutu* r = Kokeilu(3);
  TCustomRekRuutu* w = W();
  w->SetWindowState(wsNormal);
  w->SetWidth(600);
  ASSERT_EQ(w->Width(), 600);
  w->ListaPaneeli->SetWidth(400);
  w->FormResize();
  EXPECT_EQ(w->ListaPaneeli->Width(), 350);
  EXPECT_EQ(w->HenkEdit()->Width(), w->ListaPaneeli->Left() - 8);
  EXPECT_EQ(w->RekInfoPnl->Width(), w->HenkEdit()->Width() + 7);

  struct Tapaus {
    bool Info;
    int32_t Korkeus;
    bool Pikseleina;
    int HaeAla;
    int Odotettu;
  };
  const Tapaus tapaukset[] = {
      {false, 50, false, 500, (500 - 3) * 50 / 100},
      {false, 100, false, 400, 400 - 3},
      {false, 180, true, 500, 180},
      {true, 50, false, 500, -1},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(t.Info).arg(t.Korkeus).arg(t.HaeAla).toStdString());
    r->SetHenkEditHeight(t.Korkeus);
    r->SetHenkEditHeightInPix(t.Pikseleina);
    w->ShowRekisteriInfo(t.Info);
    w->Hae->SetTop(t.HaeAla - w->Hae->Height());
    w->FormResize();
    THenkEdit* e = w->HenkEdit();
    const int top = t.Info ? w->RekInfoPnl->Top() + w->RekInfoPnl->Height() + 2 : 3;
    EXPECT_EQ(e->Top(), top);
    EXPECT_EQ(e->Height(), t.Odotettu >= 0 ? t.Odotettu : (t.HaeAla - top) * t.Korkeus / 100);
  }
  EXPECT_EQ(W()->HakuLkm->Top(), W()->HakuNimi->Top() + W()->HakuNimi->Height() + 6);
  EXPECT_EQ(W()->AakkostusMaar->Left() + W()->AakkostusMaar->Width(), W()->NimiListaBox->Width());
}

// The caption over the list is shortened with "..." until it fits its
// label, and the hint holds it whole; a long one neither widens the list
// panel nor narrows the card editor (the panel's width is kept as the
// user's list width when the window closes).
TEST_F(RekRuutuIkkunaTest, TheCaptionOverTheListIsShortenedToItsLabel) {
  Kokeilu(1);
  Sulje();
  const char* const otsikot[] = {
      "Oma",
      "Koulun tiedot",
      "Opiskelijoiden ja hakijoiden yhteiset arviointikirjat ja niiden kaikki tiedot lukuvuodelta",
  };
  for (const char* o : otsikot) {
    SCOPED_TRACE(o);
    const QString otsikko = QString::fromUtf8(o);
    FOhjain = TRekRuutu::Avaa<TSimpleRekRuutu>(QStringLiteral("kokeilu"), otsikko, {}, 1);
    TCustomRekRuutu* w = W();
    w->SetWindowState(wsNormal);
    w->SetWidth(ScaleByDpi(1024));
    w->FormResize();
    TLabel* l = w->RekRuutuCaptionLbl;
    TBitmap mitta;
    mitta.Canvas()->Font()->Assign(*l->Font());
    const QString nakyy = l->Caption();
    EXPECT_EQ(l->Hint(), otsikko);
    EXPECT_LE(mitta.Canvas()->TextWidth(nakyy), l->Width());
    if (mitta.Canvas()->TextWidth(otsikko) <= l->Width()) {
      EXPECT_EQ(nakyy, otsikko);
    } else {
      ASSERT_TRUE(nakyy.endsWith(QStringLiteral("..."))) << nakyy.toStdString();
      EXPECT_TRUE(otsikko.startsWith(nakyy.chopped(3))) << nakyy.toStdString();
    }
    EXPECT_EQ(w->ListaPaneeli->Width(), ScaleByDpi(225));
    EXPECT_EQ(w->HenkEdit()->Width(), w->ListaPaneeli->Left() - ScaleByDpi(8));
    Sulje();
  }
}

// A name with the dots of a capital above and descenders below is drawn
// whole in its row: as tall as the same text drawn freely, and within the
// row (at 96 dpi, the program-wide Tahoma 8).
TEST_F(RekRuutuIkkunaTest, TheNameRowsShowAccentsAndDescendersWhole) {
  Kokeilu(3, "\xc5kerlund Juho Japp");
  TCustomRekRuutu* w = W();
  w->SetBounds(0, 0, 1024, 768);
  w->Show();
  Application->ProcessMessages();
  TNumListBox* l = w->NimiListaBox;
  ASSERT_EQ(l->Count(), 3);
  const auto musteenRivit = [](const QImage& kuva, const QRect& alue) {
    int ylin = -1, alin = -1;
    for (int y = alue.top(); y <= alue.bottom(); ++y)
      for (int x = alue.left(); x <= alue.right(); ++x)
        if (qGray(kuva.pixel(x, y)) < 140) {
          if (ylin < 0) ylin = y;
          alin = y;
          break;
        }
    return std::pair<int, int>{ylin, alin};
  };
  QImage vapaa(300, 60, QImage::Format_RGB32);
  vapaa.fill(Qt::white);
  {
    QPainter p(&vapaa);
    p.setFont(ToQFont(*l->Font()));
    p.setPen(Qt::black);
    p.drawText(10, 30, QString::fromUtf8("\xc3\x85kerlund Juho Japp"));
  }
  const auto [vy, va] = musteenRivit(vapaa, vapaa.rect());
  ASSERT_GT(va, vy);
  auto* view = static_cast<QListWidget*>(l->Widget());
  view->viewport()->grab().save(testsupport::RenderPath(QStringLiteral("nimilista-rivit.png")));
  for (int i = 1; i < 3; ++i) {
    SCOPED_TRACE(i);
    const QRect alue = view->visualItemRect(view->item(i));
    EXPECT_EQ(alue.height(), l->ItemHeight());
    const QImage rivi = view->viewport()->grab(alue).toImage();
    const auto [ry, ra] = musteenRivit(rivi, rivi.rect());
    ASSERT_GE(ry, 0);
    EXPECT_EQ(ra - ry, va - vy) << "the text is cut";
  }
}

TEST_F(RekRuutuIkkunaTest, TheLabelsCountTheRowsAndShowTheSearchNameWithItsAmpersand) {
  Kokeilu(12);
  TCustomRekRuutu* w = W();
  TNumListBox* l = w->NimiListaBox;
  ASSERT_EQ(l->Count(), 12);
  w->UpdateLkm();
  EXPECT_EQ(w->HakuLkm->Caption(), QStringLiteral("12 kpl"));
  for (int i : {2, 5, 9}) l->SetSelected(i, true);
  w->FAktHaku = QStringLiteral("Opettajat & oppilaat");
  w->UpdateLkm();
  EXPECT_EQ(w->HakuLkm->Caption(), QStringLiteral("12 / 3 kpl"));
  EXPECT_EQ(w->HakuNimi->Caption(), QStringLiteral("Opettajat && oppilaat"));
  // A name too long for the label is cut to fit and remains cut.
  w->FAktHaku = QString(200, QLatin1Char('x'));
  w->UpdateLkm();
  EXPECT_TRUE(w->FAktHaku.endsWith(QStringLiteral("...")));
  EXPECT_LT(w->FAktHaku.size(), 200);
}

// Save follows the edits; an edit undone disables it again.
TEST_F(RekRuutuIkkunaTest, SaveIsEnabledExactlyWhileTheCardHasEdits) {
  Kokeilu(2);
  TCustomRekRuutu* w = W();
  Napsauta({0});
  ASSERT_EQ(FOhjain->Index(), 1);
  EXPECT_FALSE(w->Save->Enabled());
  Kirjoita(2, QStringLiteral("Uusi nimi"));
  EXPECT_TRUE(w->Save->Enabled());
  EXPECT_TRUE(w->SaveMnu->Enabled());
  Kirjoita(2, QStringLiteral("Nimi 01"));
  EXPECT_FALSE(w->Save->Enabled());
  EXPECT_FALSE(w->SaveMnu->Enabled());
}

// Closing with edits asks; Cancel keeps the window, No closes it without
// saving; a forced close asks nothing.
TEST_F(RekRuutuIkkunaTest, ClosingWithEditsAsksAndCancelKeepsTheWindow) {
  struct Tapaus {
    int Vastaus;  // 0: forced, no question
    bool Suljettu;
  };
  for (const Tapaus& t : {Tapaus{IDCANCEL, false}, Tapaus{IDNO, true}, Tapaus{0, true}}) {
    SCOPED_TRACE(t.Vastaus);
    Kokeilu(2);
    TCustomRekRuutu* w = W();
    Napsauta({0});
    Kirjoita(2, QStringLiteral("Muutettu"));
    bool poissa = false;
    w->OnDestroy = [&poissa](TObject*) { poissa = true; };
    if (t.Vastaus)
      Script.ExpectMessage(QStringLiteral("Tallennetaanko korttiin tehdyt muutokset?"), t.Vastaus);
    else
      w->SetForceClose(true);
    FServer.ClearRequests();
    w->Close();
    for (int i = 0; i < 20 && !poissa; ++i) Application->ProcessMessages();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(poissa, t.Suljettu);
    EXPECT_TRUE(FServer.RequestsFor("SAVM").empty());
    if (poissa) {
      FOhjain = nullptr;
    } else {
      EXPECT_TRUE(w->Visible());
      EXPECT_TRUE(w->Save->Enabled()) << "the edits are kept";
      Sulje();
    }
  }
}

TEST_F(RekRuutuIkkunaTest, DroppedFilesGoToTheControllerInDropOrder) {
  auto* r = Kokeilu<TPudotusRekRuutu>(1);
  const QStringList tiedostot = {QStringLiteral("/tmp/liite.pdf"), QStringLiteral("/tmp/kuva.jpg")};
  SendDropFiles(W(), tiedostot, 10, 10);
  EXPECT_EQ(r->Tiedostot, tiedostot);
}

// The selection is taken at the click; when the current row is not
// selected, the last selected row above it (else the first selected) becomes
// current; without a selected row the card is cleared.
TEST_F(RekRuutuIkkunaTest, AClickOpensTheNearestSelectedRowAndTakesTheSelection) {
  struct Tapaus {
    int Nykyinen;
    std::vector<int> Valitut;
    int32_t Avattu;  // card, 0 none
  };
  const Tapaus tapaukset[] = {
      {2, {2}, 3}, {4, {1, 3}, 4}, {0, {2, 3}, 3}, {3, {}, 0}, {1, {0, 1, 4}, 2},
  };
  Kokeilu(5);
  TCustomRekRuutu* w = W();
  TNumListBox* l = w->NimiListaBox;
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nykyinen);
    l->SetItemIndex(t.Nykyinen);
    for (int i = 0; i < l->Count(); ++i) l->SetSelected(i, false);
    TIntegerArray kortit;
    for (int i : t.Valitut) {
      l->SetSelected(i, true);
      kortit.push_back(l->GetNum(i));
    }
    w->NimiListaClick(l);
    EXPECT_EQ(FOhjain->Index(), t.Avattu);
    EXPECT_EQ(w->KorttiNumCaption->Caption(), t.Avattu ? QString::number(t.Avattu) : QString());
    if (t.Avattu) {
      EXPECT_EQ(l->GetNum(l->ItemIndex()), t.Avattu);
    }
    EXPECT_EQ(w->Valitut(), t.Avattu ? kortit : TIntegerArray{});
    const bool monta = t.Avattu && t.Valitut.size() > 1;
    if (t.Avattu) {
      EXPECT_EQ(w->SaveMnu->Caption(),
                monta ? QStringLiteral("Tallenna rekisterikortit") : QStringLiteral("Tallenna rekisterikortti"));
      EXPECT_EQ(w->Poista->Caption(),
                monta ? QStringLiteral("Poista rekisterikortit") : QStringLiteral("Poista rekisterikortti"));
    }
  }
  // The shown and locked card clicked again is shown again without a new lock.
  Napsauta({1});
  ASSERT_EQ(FOhjain->LukittuKortti(), 2);
  FServer.ClearRequests();
  Napsauta({1});
  EXPECT_TRUE(FServer.RequestsFor("LOCK").empty());
  EXPECT_EQ(FOhjain->Index(), 2);
  // Rows marked after the card was opened are unmarked by a reload.
  l->SetSelected(4, true);
  w->ReloadKortti();
  EXPECT_FALSE(l->Selected(4));
  EXPECT_TRUE(l->Selected(1));
}

TEST_F(RekRuutuIkkunaTest, TheKeptWindowsAreFoundByTheirClassWhileTheyAreThere) {
  Kokeilu(1);
  TCustomRekRuutu* w = W();
  EXPECT_EQ(w->TulEditRuutu(), nullptr);
  EXPECT_EQ(w->ListaTulRuutu(), nullptr);
  EXPECT_EQ(w->RollBackForm(), nullptr);
  // Stand-ins of the modules above: only the class name counts.
  class TLuetteloTul : public TForm {
   public:
    using TForm::TForm;
  };
  class TRollBackForm : public TForm {
   public:
    using TForm::TForm;
  };
  auto* lista = new TLuetteloTul(w);
  EXPECT_EQ(w->ListaTulRuutu(), lista);
  EXPECT_EQ(w->TulEditRuutu(), nullptr);
  {
    TRollBackForm historia(w);
    EXPECT_EQ(w->RollBackForm(), &historia);
  }
  EXPECT_EQ(w->RollBackForm(), nullptr);
  delete lista;
  EXPECT_EQ(w->ListaTulRuutu(), nullptr);
  ASSERT_NE(w->ImageList, nullptr);
  EXPECT_EQ(w->ImageList->Name(), QStringLiteral("ImageList"));
}

TEST_F(RekRuutuIkkunaTest, SeveralSelectedRowsAreHighlightedOnlyBetweenMoves) {
  Kokeilu(3);
  TNumListBox* l = W()->NimiListaBox;
  l->SetSelected(0, true);
  l->SetSelected(2, true);
  TVirtualKey k = VK_DOWN;
  l->OnKeyDown(l, k, TShiftState{});
  EXPECT_FALSE(l->HighlightIndex());
  l->OnKeyUp(l, k, TShiftState{});
  EXPECT_TRUE(l->HighlightIndex());
  l->OnMouseDown(l, mbLeft, TShiftState{}, 1, 1);
  EXPECT_FALSE(l->HighlightIndex());
  l->SetSelected(2, false);
  l->OnMouseUp(l, mbLeft, TShiftState{}, 1, 1);
  EXPECT_FALSE(l->HighlightIndex()) << "one selected row";
}

TEST_F(RekRuutuIkkunaTest, TheNavigationButtonsFollowTheCurrentRow) {
  Kokeilu(3);
  TCustomRekRuutu* w = W();
  auto tila = [w] {
    return std::vector<bool>{w->FirstBtn->Enabled(), w->PrevBtn->Enabled(), w->NextBtn->Enabled(),
                             w->LastBtn->Enabled()};
  };
  struct Tapaus {
    int Rivi;
    std::vector<bool> Tila;
  };
  for (const Tapaus& t : {Tapaus{0, {false, false, true, true}}, Tapaus{1, {true, true, true, true}},
                          Tapaus{2, {true, true, false, false}}}) {
    SCOPED_TRACE(t.Rivi);
    Napsauta({t.Rivi});
    EXPECT_EQ(tila(), t.Tila);
  }
  // The buttons move through the card editor: "next" from the last row
  // stays, "first" opens the first card.
  w->FirstBtn->Click();
  EXPECT_EQ(FOhjain->Index(), w->NimiListaBox->GetNum(0));
  w->NextBtn->Click();
  EXPECT_EQ(FOhjain->Index(), w->NimiListaBox->GetNum(1));
  w->NimiListaBox->Clear();
  w->PrevBtnClick(nullptr);
  EXPECT_EQ(tila(), std::vector<bool>(4, false)) << "an empty list";
}

// Ctrl+arrows move between the editor's pages; a page whose tab is hidden
// does not count.
TEST_F(RekRuutuIkkunaTest, CtrlArrowsMoveBetweenTheVisiblePages) {
  Kokeilu(1);
  TCustomRekRuutu* w = W();
  THenkEdit* e = w->HenkEdit();
  ASSERT_EQ(e->PageCount(), 3);
  e->Pages(1)->SetTabVisible(false);
  struct Tapaus {
    int Alku;
    TAction* Toiminto;
    int Loppu;
  };
  const Tapaus tapaukset[] = {
      {0, w->NextTabAct, 2},     {2, w->NextTabAct, 2},      {2, w->PreviousTabAct, 0},
      {0, w->PreviousTabAct, 0}, {0, w->LastTabAct, 2},      {2, w->FirstTabAct, 0},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Toiminto->Name().toStdString() + " " + std::to_string(t.Alku));
    e->SetActivePage(e->Pages(t.Alku));
    t.Toiminto->Execute();
    EXPECT_EQ(e->ActivePage()->PageIndex(), t.Loppu);
  }
  EXPECT_EQ(w->NextTabAct->ShortCut(), ::ShortCut(VK_RIGHT, {ssCtrl}));
  EXPECT_EQ(w->FirstTabAct->ShortCut(), ::ShortCut(VK_UP, {ssCtrl}));
}

// Showing: the editor's active page takes the focus first, then the name
// list, which keeps it.
TEST_F(RekRuutuIkkunaTest, ShowingFocusesTheEditorsPageThenTheNameList) {
  Kokeilu(2);
  TCustomRekRuutu* w = W();
  Application->ProcessMessages();
  EXPECT_EQ(QApplication::focusWidget(), w->NimiListaBox->Widget());
  TScrollBox* sivu = w->HenkEdit()->ActiveScrollBox();
  ASSERT_NE(sivu, nullptr);
  // Shown again, as the window menu does: each control that takes the
  // focus hears of it.
  w->Hide();
  std::vector<TWinControl*> saajat;
  for (TWinControl* c : {static_cast<TWinControl*>(sivu), static_cast<TWinControl*>(w->NimiListaBox)}) {
    ASSERT_FALSE(c->OnEnter);
    c->OnEnter = [&saajat, c](TObject*) { saajat.push_back(c); };
  }
  w->Show();
  Application->ProcessMessages();
  sivu->OnEnter = nullptr;
  w->NimiListaBox->OnEnter = nullptr;
  EXPECT_EQ(saajat, (std::vector<TWinControl*>{sivu, w->NimiListaBox}));
  EXPECT_EQ(w->ActiveControl(), w->NimiListaBox);
}

// "Etsi kenttä..." asks the word; "Etsi seuraava" without a further match
// offers to start again, and Yes finds the first match again.
TEST_F(RekRuutuIkkunaTest, TheFieldSearchAsksTheWordAndStartsAgainOnYes) {
  Kokeilu(1);
  TCustomRekRuutu* w = W();
  auto sana = [this](const QString& Teksti) {
    Script.ExpectModal(QStringLiteral("Anna hakusana, jolla kenttää etsitään."), [Teksti](TCustomForm& f) {
      auto& q = dynamic_cast<TKysyNimi&>(f);
      q.Rivi->SetText(Teksti);
      SendKey(q.Rivi, VK_RETURN);
      return q.ModalResult();
    });
  };
  sana(QStringLiteral("Luokka"));
  w->EtsiNimiMnu->Click();
  EXPECT_TRUE(w->EtsiSeurMnu->Enabled());
  EXPECT_EQ(w->HenkEdit()->ActivePage()->PageIndex(), 1) << "the page of the field";
  Script.ExpectMessage(QStringLiteral("Jatketaanko alusta?"), IDYES);
  w->HenkEdit()->SetActivePage(w->HenkEdit()->Pages(0));
  w->EtsiSeurMnu->Click();
  EXPECT_TRUE(w->EtsiSeurMnu->Enabled()) << "found again from the start";
  EXPECT_EQ(w->HenkEdit()->ActivePage()->PageIndex(), 1);
  sana(QStringLiteral("Puhelin"));
  Script.ExpectMessage(QStringLiteral("Antamallasi hakusanalla ei löytynyt yhtäkään kenttää"), IDOK);
  w->EtsiNimiMnu->Click();
  EXPECT_FALSE(w->EtsiSeurMnu->Enabled());
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
}

// "Uusi ikkuna" hands the main screen the current search with the archive
// mode of the line as sent; a leading "-" moves the condition one on.
TEST_F(RekRuutuIkkunaTest, TheNewWindowTakesTheSearchAndItsArchiveMode) {
  Kokeilu(2);
  TAvaukset avaukset;
  TRekRuutuPalvelutScope scope(avaukset);
  TCustomRekRuutu* w = W();
  struct Tapaus {
    QString Ark;
    TArkistoMode Tila;
  };
  const Tapaus tapaukset[] = {
      {QStringLiteral("K1=%B0% AND (K2=\"A*\")"), amAlaHaeArkistosta},
      {QStringLiteral("-K1=%B1% AND (K2=\"A*\")"), amHaeVainArkistosta},
      {QStringLiteral("K1=%B1%"), amHaeVainArkistosta},
      {QStringLiteral("K2=\"A*\""), amHaeMyosArkistosta},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Ark.toStdString());
    avaukset.Avaukset.clear();
    w->FLastHaku = QStringLiteral("K2=\"A*\"");
    w->FLastHakuArk = t.Ark;
    w->UusiIkkunaMnu->Click();
    ASSERT_EQ(avaukset.Avaukset.size(), 1u);
    const TAvaukset::TAvaus& a = avaukset.Avaukset[0];
    EXPECT_EQ(a.Nimi, QStringLiteral("KOKEILU"));
    EXPECT_EQ(a.Avaaja, 1);
    QByteArray b = a.Avattavat;
    ASSERT_TRUE(TRekRuutuUtils::IsAvattavatHaku(b));
    const TRekRuutuAvattavatHakuParams p = TRekRuutuUtils::GetAvattavatHakuParams(b);
    EXPECT_EQ(p.Haku, QStringLiteral("K2=\"A*\""));
    EXPECT_EQ(p.ArkMode, t.Tila);
    EXPECT_EQ(p.Aakkostus, FOhjain->Aakkostus());
  }
}
