// The mini-timetables window over the demo school of the fake timetabling
// server: kinds, layout and caption, the target bar, hiding a resource, the
// settings block (mode 6) and the saved views (mode 9) as the fake stores
// them, and a refused view told to the user.
#include <gtest/gtest.h>

#include <QImage>
#include <QMenu>
#include <QThread>
#include <QWidget>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/kysyrivi.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/placement/MiniSijTestSupport.h"
#include "vakri/placement/VakriMiniZoom.h"
#include "vakri/placement/VakriMinitForm.h"
#include "vakri/placement/VakriSijoitteluCtrlVariantit.h"
#include "vakri/placement/VakriSijoitteluForm.h"
#include "platform/Buttons.h"
#include "platform/Menus.h"
#include "platform/SystemMetrics.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace {

using minitest::Pikseli;

QByteArray Tietue(const QString& Nimi, const QByteArray& Resurssit) { return PackText16(Nimi) + PackLen32(Resurssit); }

class MiniFormTest : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    if (HasFatalFailure()) return;
    // A strip closed by an earlier test would reopen where it was.
    UnohdaMiniIkkunanPaikka();
    SetKouluWeekStartDay(1);
    Hakija = std::make_unique<TVakriHakija>();
    Hakija->SetKoulu(FKoulu);
    SetVakriHakija(Hakija.get());
    // A period with dates in which the demo school's placed bars run.
    for (int i = 0; i < FKoulu->Jaksot()->Count() && !Jakso; ++i) {
      auto* j = VakriOlioAs<TJakso>(FKoulu->Jaksot(), i);
      if (!j->Paivat().empty()) Jakso = j;
    }
  }
  void TearDown() override {
    if (Mini) {
      Mini->Hide();
      delete Mini;
    }
    SetVakriHakija(nullptr);
    Hakija.reset();
    VakriNakymaPalvelinTest::TearDown();
  }
  void Avaa(int Leveys = 1200, int Korkeus = 270) {
    Mini = new TMiniForm(nullptr);
    Mini->SetKoulu(FKoulu);
    Mini->SetBounds(0, 0, Leveys, Korkeus);
    Mini->VaihdaJakso(Jakso);
    Mini->Init();
    Mini->Show();
    Mini->KokoMuutosLoppui();
    Hakija->HandleAfterChange(nullptr);
    Mini->PaivitaRuutu(-1);
  }
  // The blocks the fake was sent for one mode, in order.
  std::vector<QByteArray> Lohkot(int16_t Moodi) {
    std::vector<QByteArray> v;
    for (const auto& r : FServer.RequestsFor("ASE3")) {
      const int16_t m = static_cast<int16_t>(static_cast<uint8_t>(r.Payload[0]) | (static_cast<uint8_t>(r.Payload[1]) << 8));
      const int n = static_cast<uint8_t>(r.Payload[2]) | (static_cast<uint8_t>(r.Payload[3]) << 8);
      if (m == Moodi) v.push_back(r.Payload.mid(4, n));
    }
    return v;
  }
  std::function<int(TCustomForm&)> Nimi(const QString& Teksti) {
    return [Teksti](TCustomForm& F) {
      auto& k = dynamic_cast<TKysyNimi&>(F);
      k.SetLineText(Teksti);
      k.SetResult(true);
      return static_cast<int>(mrOk);
    };
  }
  QStringList Nakymat() const {
    QStringList l;
    for (int i = 0; i < Mini->ValitseNakyma->Count(); ++i) l << Mini->ValitseNakyma->Items(i)->Caption();
    return l;
  }

  std::unique_ptr<TVakriHakija> Hakija;
  TJakso* Jakso = nullptr;
  TMiniForm* Mini = nullptr;
};

TEST_F(MiniFormTest, KindsStackWithTheHeightRulesAndTheCaptionNamesThem) {
  ASSERT_NE(Jakso, nullptr);
  Avaa();
  // Classes, teachers and rooms by default.
  ASSERT_NE(Mini->MiniCtrl(0), nullptr);
  ASSERT_NE(Mini->MiniCtrl(1), nullptr);
  ASSERT_NE(Mini->MiniCtrl(2), nullptr);
  EXPECT_EQ(Mini->MiniCtrl(3), nullptr);
  EXPECT_EQ(Mini->MiniCtrl(4), nullptr);
  EXPECT_EQ(Mini->MiniCtrl(1)->Lukkarit().size(), static_cast<size_t>(FKoulu->Opettajat()->Count()));
  const int H = Mini->ClientHeight();
  EXPECT_EQ(Mini->MiniCtrl(0)->Top(), 1);
  EXPECT_EQ(Mini->MiniCtrl(0)->Height(), H / 3 - H / 100);
  EXPECT_EQ(Mini->MiniCtrl(1)->Top(), 1 + H / 3);
  EXPECT_EQ(Mini->MiniCtrl(1)->Height(), H / 3 - H / 100);
  EXPECT_EQ(Mini->MiniCtrl(2)->Height(), H - (1 + 2 * (H / 3)) - 3);
  EXPECT_TRUE(Mini->Caption().endsWith(QStringLiteral("Näkyvillä: luokat, opettajat, huoneet  |  ")))
      << Mini->Caption().toStdString();
  EXPECT_TRUE(Mini->Caption().contains(Jakso->Caption()));
  TBitmap b;
  Mini->PaintTo(b);
  b.ToImage().save(minitest::KuvaPolku(QStringLiteral("miniform_kolme.png")));

  // One kind: the whole height less 1 above and 3 below.
  Mini->LuokatMenu->Click();
  Mini->HuoneetMenu->Click();
  ASSERT_EQ(Mini->Lkm(), 1);
  EXPECT_EQ(Mini->MiniCtrl(1)->Top(), 1);
  EXPECT_EQ(Mini->MiniCtrl(1)->Height(), H - 1 - 3);
  // No kind: no grid, the caption's kinds part is "Näkyvillä: " alone.
  Mini->OpettajatMenu->Click();
  EXPECT_EQ(Mini->Lkm(), 0);
  EXPECT_TRUE(Mini->Caption().endsWith(QStringLiteral("|  Näkyvillä:   |  "))) << Mini->Caption().toStdString();
  // Every click stored the kinds (mode 6): positions 1 2 3 4 5 6 7.
  const std::vector<QByteArray> l = Lohkot(6);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0], QByteArray("0110010"));
  EXPECT_EQ(l[2], QByteArray("0000010"));
}

// Beside the three items the menu names the key held with the click.
TEST_F(MiniFormTest, TheClickModifiersAreShownBesideTheirItems) {
  Avaa();
  EXPECT_EQ(ShortCutToText(Mini->Piilota->ShortCut()), QStringLiteral("Alt"));
  EXPECT_EQ(ShortCutToText(Mini->AvaaSijoittelu->ShortCut()), QStringLiteral("Shift"));
  EXPECT_EQ(ShortCutToText(Mini->AvaaSijoitteluUusi->ShortCut()), QStringLiteral("Ctrl"));
  Mini->PopMenu()->Popup(100, 100);
  QMenu* m = Mini->PopMenu()->OpenMenu();
  ASSERT_NE(m, nullptr);
  QStringList tekstit;
  for (QAction* a : m->actions()) tekstit << a->text();
  EXPECT_TRUE(tekstit.contains(QStringLiteral("Piilota\tAlt"))) << tekstit.join(QLatin1Char('|')).toStdString();
  m->grab().save(minitest::KuvaPolku(QStringLiteral("miniform_valikko.png")));
  Mini->PopMenu()->CloseMenu();
}

TEST_F(MiniFormTest, SizingWaitsForAQuietTimeAndClosingRemembersTheBounds) {
  ASSERT_NE(Jakso, nullptr);
  Avaa(1200, 270);
  TMiniSijCtrl* lk = Mini->MiniCtrl(0);
  const int korkeus = lk->Height();
  Mini->SetBounds(0, 100, 1000, 360);
  EXPECT_TRUE(Mini->ResizeKesken());
  EXPECT_TRUE(lk->ResizeKesken());
  EXPECT_EQ(lk->Height(), korkeus);
  EXPECT_TRUE(Mini->KokoAjastin()->Enabled());
  Mini->KokoMuutosLoppui();
  EXPECT_FALSE(lk->ResizeKesken());
  EXPECT_EQ(lk->Height(), Mini->ClientHeight() / 3 - Mini->ClientHeight() / 100);
  // Moved by the user (the window manager moves the frame), the window
  // waits for the same quiet time and then lays out and moves the
  // timetabling windows clear.
  ASSERT_FALSE(Mini->KokoAjastin()->Enabled());
  QWidget* kehys = Mini->Widget()->window();
  kehys->move(kehys->pos() + QPoint(0, 40));
  for (int i = 0; i < 20 && !Mini->KokoAjastin()->Enabled(); ++i) Application->ProcessMessages();
  EXPECT_TRUE(Mini->KokoAjastin()->Enabled());
  EXPECT_TRUE(lk->ResizeKesken());
  for (int i = 0; i < 100 && Mini->KokoAjastin()->Enabled(); ++i) {
    QThread::msleep(10);
    Application->ProcessMessages();
  }
  EXPECT_FALSE(Mini->KokoAjastin()->Enabled());
  EXPECT_FALSE(lk->ResizeKesken());
  Mini->SetBounds(0, 100, 1000, 360);
  Mini->KokoMuutosLoppui();
  // A new window while the program runs takes the last closed one's bounds.
  Mini->Close();
  Application->ProcessMessages();
  Mini = nullptr;
  auto* uusi = new TMiniForm(nullptr);
  uusi->SetKoulu(FKoulu);
  uusi->Show();
  EXPECT_EQ(uusi->Left(), 0);
  EXPECT_EQ(uusi->Top(), 100);
  EXPECT_EQ(uusi->Width(), 1000);
  EXPECT_EQ(uusi->Height(), 360);
  Mini = uusi;
  // The remembered place is the program's: the tests after start without it.
  UnohdaMiniIkkunanPaikka();
}

TEST_F(MiniFormTest, HideEmptyDropsTimetablesWithoutPlacementsAndAnEmptyKindGivesWay) {
  ASSERT_NE(Jakso, nullptr);
  Avaa();
  const size_t kaikki = Mini->MiniCtrl(1)->Lukkarit().size();
  Mini->NaytaEiTyhjat->Click();
  EXPECT_LT(Mini->MiniCtrl(1)->Lukkarit().size(), kaikki);
  EXPECT_GT(Mini->MiniCtrl(1)->Lukkarit().size(), 0u);
  // A period without dates hides every timetable and every grid.
  TJakso* tyhja = FKoulu->CreateJakso(FKoulu->DefaultJaksoJarj(), QStringLiteral("Tyhjä"), 0, 0);
  Mini->VaihdaJakso(tyhja);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Mini->MiniCtrl(i)->Lukkarit().empty());
    EXPECT_FALSE(Mini->MiniCtrl(i)->Visible());
  }
}

TEST_F(MiniFormTest, TargetBarShowsOnlyItsResourcesAndDisablesTheKinds) {
  ASSERT_NE(Jakso, nullptr);
  Avaa();
  TPalkki* p = nullptr;
  for (int i = 0; i < FKoulu->Palkit()->Count() && !p; ++i) {
    auto* q = VakriOlioAs<TPalkki>(FKoulu->Palkit(), i);
    if (q->IsSijoitus() && q->Jakso() == Jakso) p = q;
  }
  ASSERT_NE(p, nullptr);
  Mini->SetPaalPalkki(p);
  std::unique_ptr<TSafeTList> omat = p->PalkinMiniResurssit();
  size_t naytetty = 0;
  for (int i = 0; i < MiniLajeja; ++i)
    if (TMiniSijCtrl* m = Mini->MiniCtrl(i)) {
      for (const auto& l : m->Lukkarit()) EXPECT_GE(omat->IndexOf(VakriItem(l->Naytettava())), 0);
      naytetty += m->Lukkarit().size();
      EXPECT_EQ(m->KohdePalkki(), p);
    }
  EXPECT_GT(naytetty, 0u);
  Mini->PopMenuPopup(nullptr);
  EXPECT_FALSE(Mini->LuokatMenu->Enabled());
  EXPECT_FALSE(Mini->NaytaEiTyhjat->Enabled());
  EXPECT_FALSE(Mini->NaytaKaikki->Enabled());
  EXPECT_FALSE(Mini->ValitseNakyma->Enabled());
  // The bar's placement is selected in the teachers' timetables.
  TMiniSijCtrl* opet = Mini->MiniCtrl(1);
  ASSERT_NE(opet, nullptr);
  EXPECT_GT(opet->GetValitutSijOliot(true)->Count(), 0);
  TBitmap b;
  Mini->PaintTo(b);
  b.ToImage().save(minitest::KuvaPolku(QStringLiteral("miniform_kohde.png")));
  // No target: every resource again.
  Mini->SetPaalPalkki(nullptr);
  EXPECT_EQ(Mini->MiniCtrl(1)->Lukkarit().size(), static_cast<size_t>(FKoulu->Opettajat()->Count()));
}

TEST_F(MiniFormTest, AltClickHidesAResourceAndTheLastOneHidesItsKind) {
  ASSERT_NE(Jakso, nullptr);
  Avaa();
  TMiniSijCtrl* lk = Mini->MiniCtrl(0);
  ASSERT_NE(lk, nullptr);
  const size_t n = lk->Lukkarit().size();
  ASSERT_GT(n, 0u);
  for (size_t k = 0; k < n; ++k) {
    TVakriBaseClass* eka = lk->Lukkarit()[0]->Naytettava();
    lk->SetIndex(0);
    SendMouseDown(lk, mbLeft, {ssLeft, ssAlt}, lk->PaivaX(1) + 2, (lk->PaivaAlkaaY() + lk->PaivaLoppuuY()) / 2);
    ASSERT_EQ(Mini->Valittu(), eka);
    if (k + 1 < n) {
      EXPECT_EQ(lk->Lukkarit().size(), n - k - 1);
      EXPECT_LT(Mini->NaytaLk()->IndexOf(VakriItem(eka)), 0);
    }
  }
  EXPECT_FALSE(Mini->LuokatMenu->Checked());
  EXPECT_EQ(Mini->MiniCtrl(0), nullptr);
}

TEST_F(MiniFormTest, SavedViewsKeepTheirOrderAndReplaceACaseVariantOnlyOnYes) {
  ASSERT_NE(Jakso, nullptr);
  Avaa();
  EXPECT_TRUE(Nakymat().isEmpty());
  TOpettaja* ope = VakriOlioAs<TOpettaja>(FKoulu->Opettajat(), 0);
  const QByteArray opeBuf = OlioIdxBuf(ope);
  // Every save stores the whole block; the fake's stored copy comes back.
  struct Askel {
    const char* Mita;
    QString Nimi;
    int Vastaus;  // to the replace question; 0: not asked
    QStringList Odotettu;
  };
  const Askel askeleet[] = {
      {"first", QStringLiteral("c"), 0, {"c"}},
      {"before", QStringLiteral("a"), 0, {"a", "c"}},
      {"between", QStringLiteral("B"), 0, {"a", "B", "c"}},
      {"last", QStringLiteral("Z"), 0, {"a", "B", "c", "Z"}},
      {"case variant, No", QStringLiteral("b"), IDNO, {"a", "B", "c", "Z"}},
      {"case variant, Yes", QStringLiteral("b"), IDYES, {"a", "b", "c", "Z"}},
  };
  size_t lahetetty = 0;
  for (const Askel& a : askeleet) {
    SCOPED_TRACE(a.Mita);
    // The user's set: one teacher.
    Mini->Naytattavat1()->Clear();
    Mini->Naytattavat1()->NaytaOpt()->Add(VakriItem(ope));
    FScript.ExpectModal(QStringLiteral("Anna näkymän nimi"), Nimi(a.Nimi));
    if (a.Vastaus) FScript.ExpectMessage(QStringLiteral("Samalla nimellä"), a.Vastaus);
    Mini->TallennaNakymaClick(nullptr);
    const std::vector<QByteArray> l = Lohkot(9);
    if (a.Vastaus == IDNO) {
      EXPECT_EQ(l.size(), lahetetty);
      continue;
    }
    ASSERT_EQ(l.size(), lahetetty + 1);
    lahetetty = l.size();
    QByteArray odotettu;
    for (const QString& n : a.Odotettu) odotettu += Tietue(n, opeBuf);
    EXPECT_EQ(l.back(), odotettu);
    EXPECT_EQ(FKoulu->VakriMiniNakymaStr(), odotettu);
    EXPECT_EQ(Nakymat(), a.Odotettu);
    EXPECT_EQ(Mini->ValittuNakyma(), a.Nimi);
  }
  // Deleting asks with the name and leaves the view.
  FScript.ExpectMessage(QStringLiteral("Haluatko poistaa valitun (b) näkymän?"), IDYES);
  Mini->PoistaNakymaClick(nullptr);
  EXPECT_EQ(Lohkot(9).back(), Tietue(QStringLiteral("a"), opeBuf) + Tietue(QStringLiteral("c"), opeBuf) +
                                  Tietue(QStringLiteral("Z"), opeBuf));
  EXPECT_EQ(Nakymat(), (QStringList{"a", "c", "Z"}));
  EXPECT_TRUE(Mini->ValittuNakyma().isEmpty());
}

TEST_F(MiniFormTest, SavingEmptyOrWithATargetBarAndApplyingSkipsVanished) {
  ASSERT_NE(Jakso, nullptr);
  Avaa();
  // Nothing chosen, classes and teachers shown: all of them are stored.
  Mini->HuoneetMenu->Click();
  FScript.ExpectModal(QStringLiteral("Anna näkymän nimi"), Nimi(QStringLiteral("kaikki")));
  Mini->TallennaNakymaClick(nullptr);
  TSafeTList odotettu;
  odotettu.CopyFrom(*FKoulu->Luokat());
  for (int i = 0; i < FKoulu->Opettajat()->Count(); ++i) odotettu.Add(FKoulu->Opettajat()->Items(i));
  EXPECT_EQ(Lohkot(9).back(), Tietue(QStringLiteral("kaikki"), OlioListaIdxBuf(&odotettu)));

  // With a target bar: its resources of the shown kinds.
  TPalkki* p = nullptr;
  for (int i = 0; i < FKoulu->Palkit()->Count() && !p; ++i) {
    auto* q = VakriOlioAs<TPalkki>(FKoulu->Palkit(), i);
    if (q->IsSijoitus() && q->Jakso() == Jakso) p = q;
  }
  ASSERT_NE(p, nullptr);
  Mini->SetPaalPalkki(p);
  FScript.ExpectModal(QStringLiteral("Anna näkymän nimi"), Nimi(QStringLiteral("palkki")));
  Mini->TallennaNakymaClick(nullptr);
  QByteArray palkinBuf;
  for (int laji = 0; laji < MiniLajeja; ++laji)
    if (Mini->MiniVisible(laji)) palkinBuf += OlioListaIdxBuf(Mini->NaytaLista(laji));
  ASSERT_FALSE(palkinBuf.isEmpty());
  const QByteArray lohko = Lohkot(9).back();
  EXPECT_TRUE(lohko.endsWith(Tietue(QStringLiteral("palkki"), palkinBuf)));
  Mini->SetPaalPalkki(nullptr);

  // A view holding only a teacher and a vanished index: only the teachers' grid.
  TOpettaja* ope = VakriOlioAs<TOpettaja>(FKoulu->Opettajat(), 1);
  TNakyvatMenuItem item;
  item.SetCaption(QStringLiteral("yksi"));
  item.NakyvatStr = CardinalToRaw(0x7FFFFFF0) + OlioIdxBuf(ope);
  Mini->NakymaClick(&item);
  EXPECT_EQ(Mini->ValittuNakyma(), QStringLiteral("yksi"));
  EXPECT_EQ(Mini->Lkm(), 1);
  ASSERT_NE(Mini->MiniCtrl(1), nullptr);
  ASSERT_EQ(Mini->MiniCtrl(1)->Lukkarit().size(), 1u);
  EXPECT_EQ(Mini->MiniCtrl(1)->Lukkarit()[0]->Naytettava(), ope);
  EXPECT_TRUE(Mini->Caption().endsWith(QStringLiteral("Näkymä: yksi")));
}

// A refused store of the menu settings is not told; a refused view is.
TEST_F(MiniFormTest, ARefusedViewIsToldAndRefusedSettingsAreNot) {
  ASSERT_NE(Jakso, nullptr);
  Avaa();
  FServer.SetHandler("ASE3", [](const TFakeVakriRequest&, TFakeVakriServer&) {
    TFakeVakriReply r;
    r.Payload = "Tallennus estetty";
    return r;
  });
  const QByteArray ennen = FKoulu->MinitMenuStr();
  // Mode 6: a kind switched; the script fails on any dialog.
  Mini->MuutMenu->Click();
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(FKoulu->MinitMenuStr(), ennen);
  EXPECT_TRUE(Mini->MuutMenu->Checked());
  // Mode 9: a view saved.
  FScript.ExpectModal(QStringLiteral("Anna näkymän nimi"), Nimi(QStringLiteral("uusi")));
  FScript.ExpectMessage(QStringLiteral("Tallennus estetty"), IDOK);
  Mini->TallennaNakymaClick(nullptr);
  EXPECT_TRUE(FKoulu->VakriMiniNakymaStr().isEmpty());
  EXPECT_TRUE(Nakymat().isEmpty());
  EXPECT_TRUE(Mini->ValittuNakyma().isEmpty());
  EXPECT_FALSE(Mini->Caption().contains(QStringLiteral("uusi")));
  // Without the right to send, the store stays in the school: no failure.
  FSaaMuuttaa = false;
  const size_t pyyntoja = FServer.RequestsFor("ASE3").size();
  Mini->MuutMenu->Click();
  EXPECT_EQ(FServer.RequestsFor("ASE3").size(), pyyntoja);
  EXPECT_EQ(FKoulu->MinitMenuStr(), QByteArray("1110010"));
}

}  // namespace

namespace {

TEST_F(MiniFormTest, PlainClicksOpenMoveAndCloseTheEnlargedView) {
  ASSERT_NE(Jakso, nullptr);
  Avaa(1200, 270);
  Mini->SetTop(500);
  TMiniSijCtrl* opet = Mini->MiniCtrl(1);
  ASSERT_NE(opet, nullptr);
  ASSERT_GT(opet->Lukkarit().size(), 2u);
  const auto klikkaa = [&](int I, TShiftState Nappaimet = {}) {
    opet->SetIndex(I);
    const int x = opet->PaivaX(1) + 2, y = (opet->PaivaAlkaaY() + opet->PaivaLoppuuY()) / 2;
    SendMouseDown(opet, mbLeft, Nappaimet + TShiftState{ssLeft}, x, y);
    SendMouseUp(opet, mbLeft, {}, x, y);
  };
  TVakriBaseClass* eka = opet->Lukkarit()[0]->Naytettava();
  TVakriBaseClass* toka = opet->Lukkarit()[1]->Naytettava();
  TMouse::Instance().SetCursorPos(TPoint(400, 520));
  klikkaa(0);
  TMiniZoom* z = Mini->ZoomForm();
  ASSERT_NE(z, nullptr);
  EXPECT_TRUE(z->Visible());
  EXPECT_EQ(z->Nakyva(), eka);
  EXPECT_EQ(z->Caption(), eka->LongCaption());
  // A null resource reads as the window's own name.
  z->SetNakyva(nullptr);
  EXPECT_EQ(z->Caption(), QStringLiteral("Pienoistyöjärjestys"));
  z->SetNakyva(eka);
  EXPECT_EQ(Mini->OpenIdx(), OlioIdx(eka));
  // Above the strip, the cursor's x less half the view's width.
  EXPECT_EQ(z->Top(), Mini->Top() - z->Height());
  EXPECT_EQ(z->Left(), 400 + z->Width() / 2 - z->Width());
  // Its grid: one timetable without a caption band, 3 pixels from the sides.
  ASSERT_NE(z->Zoomattava(), nullptr);
  EXPECT_FALSE(z->Zoomattava()->NaytaCaption());
  EXPECT_EQ(z->Zoomattava()->Left(), 3);
  EXPECT_EQ(z->Zoomattava()->Width(), z->ClientWidth() - 6);
  EXPECT_EQ(z->Zoomattava()->Height(), z->ClientHeight() - 25);
  EXPECT_EQ(z->SuljeBtn->Top(), z->ClientHeight() - (z->SuljeBtn->Height() + 2));
  EXPECT_EQ(z->AvaaUusiSijBtn->Left() + z->AvaaUusiSijBtn->Width(), z->ClientWidth() - 2);
  TBitmap b;
  z->PaintTo(b);
  b.ToImage().save(minitest::KuvaPolku(QStringLiteral("minizoom.png")));
  // Another timetable: the view moves to it.
  TMouse::Instance().SetCursorPos(TPoint(300, 520));
  klikkaa(1);
  EXPECT_EQ(Mini->ZoomForm(), z);
  EXPECT_EQ(z->Nakyva(), toka);
  EXPECT_EQ(z->Left(), 300 + z->Width() / 2 - z->Width());
  // The same one again: closed.
  klikkaa(1);
  EXPECT_FALSE(z->Visible());
  EXPECT_EQ(Mini->OpenIdx(), 0u);
  // Closed with its button, a click on the same timetable opens it again.
  klikkaa(1);
  EXPECT_TRUE(z->Visible());
  z->SuljeBtn->Click();
  EXPECT_FALSE(z->Visible());
  EXPECT_EQ(Mini->OpenIdx(), 0u);
  klikkaa(1);
  EXPECT_TRUE(z->Visible());
  // Resizing keeps the buttons on the bottom row.
  z->SetBounds(z->Left(), z->Top(), 500, 400);
  EXPECT_EQ(z->SuljeBtn->Top(), z->ClientHeight() - (z->SuljeBtn->Height() + 2));
  EXPECT_EQ(z->AvaaSijBtn->Top(), z->SuljeBtn->Top());
  EXPECT_EQ(z->Zoomattava()->Width(), z->ClientWidth() - 6);
  // "Avaa" without a placement window of the school opens a new one on the
  // resource in the strip's period.
  z->AvaaSijBtn->Click();
  EXPECT_FALSE(z->Visible());
  std::vector<TSijForm*> ikkunat = Mini->FindSijoitteluIkkunat();
  ASSERT_EQ(ikkunat.size(), 1u);
  TSijForm* eka1 = ikkunat[0];
  EXPECT_EQ(eka1->Tag(), 7);
  EXPECT_EQ(eka1->Sijoittelu()->Naytettava(), toka);
  EXPECT_EQ(eka1->Sijoittelu()->Jakso(), Jakso);
  // The strip's open command is off while the strip is open.
  EXPECT_FALSE(eka1->AvaaMini->Enabled());
  // Shift-click: the same window turns to the pressed resource.
  klikkaa(0, {ssShift});
  ASSERT_EQ(Mini->FindSijoitteluIkkunat().size(), 1u);
  EXPECT_EQ(eka1->Sijoittelu()->Naytettava(), eka);
  // Ctrl-click: a new window below the first one's caption, of its size.
  klikkaa(1, {ssCtrl});
  ikkunat = Mini->FindSijoitteluIkkunat();
  ASSERT_EQ(ikkunat.size(), 2u);
  TSijForm* toka1 = ikkunat[0] == eka1 ? ikkunat[1] : ikkunat[0];
  EXPECT_EQ(toka1->Sijoittelu()->Naytettava(), toka);
  EXPECT_EQ(eka1->Sijoittelu()->Naytettava(), eka);
  const int d = GetSystemMetrics(SM_CYCAPTION) + 3;
  EXPECT_EQ(toka1->Left(), eka1->Left() + d);
  EXPECT_EQ(toka1->Top(), eka1->Top() + d);
  EXPECT_EQ(toka1->Width(), eka1->Width());
  // The active placement window comes first.
  Mini->SetActiveForm(toka1);
  EXPECT_EQ(Mini->FindSijoitteluIkkunat().front(), toka1);
  // Closing the strip gives the placement windows their command back.
  Mini->Close();
  Application->ProcessMessages();
  Mini = nullptr;
  EXPECT_TRUE(eka1->AvaaMini->Enabled());
  for (TSijForm* w : {eka1, toka1}) {
    w->Hide();
    delete w;
  }
  Application->ProcessMessages();
}

}  // namespace
