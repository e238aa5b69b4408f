// The course-selection grid: the cell states, the sum row, the column
// selection from the header, and the two mass changes with the bytes they
// send to the server.
#include <gtest/gtest.h>

#include <memory>

#include "Utils/Locale.h"
#include "controls/CliGfxUtils.h"
#include "controls/OptionReq.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "support/FakeVakriValinnat.h"
#include "support/TestiKieli.h"
#include "vakri/selections/VakriValintaCtrl.h"
#include "vakri/trays/TarjotinPalvelinTesti.h"
#include "vakri/views/VakriVarit.h"

namespace {

TEST(ValintaSolu, FillTextAndCaptionByTheSelections) {
  LataaVarit(nullptr, true);
  struct Tapaus {
    const char* Nimi;
    TValintaSoluEhdot E;
    TColor Tausta;
    TColor Teksti;
    bool Caption;
  };
  auto e = [](std::initializer_list<int> Liput) {
    TValintaSoluEhdot x;
    bool* kentat[] = {&x.H, &x.RS, &x.HS, &x.CS, &x.HC, &x.NR, &x.M, &x.K, &x.L};
    for (int i : Liput) *kentat[i] = true;
    return x;
  };
  enum { H, RS, HS, CS, HC, NR, M, K, L };
  TValintaSoluEhdot eiVain = e({NR, H, CS});
  eiVain.MuokkaaVainValittuja = false;
  const Tapaus tapaukset[] = {
      {"plain", e({NR}), VakriVarit().clRyhTausta, clBlack, false},
      {"member", e({NR, M}), VakriVarit().clRyhValinta, clWhite, false},
      {"member of a selected row", e({RS, M}), SkaalaaVari(VakriVarit().clRyhValinta, 90), clWhite, false},
      {"course only", e({NR, K}), VakriVarit().clRyhSijoittamatonValinta, clBlack, false},
      {"selected row", e({RS}), VakriVarit().clRyhValittuTausta, clBlack, false},
      {"highlighted row", e({NR, H}), SkaalaaVari(VakriVarit().clRyhTausta, 93), clBlack, false},
      {"highlighted member", e({NR, H, M}), SkaalaaVari(VakriVarit().clRyhValinta, 90), clWhite, false},
      {"locked member", e({NR, M, L}), SkaalaaVari(VakriVarit().clRyhValinta, 95), clWhite, false},
      // Captions: with nothing selected the highlighted row shows them in
      // the selected columns.
      {"no rows, highlighted row, selected column", e({NR, H, CS}), VakriVarit().clRyhValittuTausta, clBlack, true},
      {"selected row in the highlighted column", e({RS, HC}), VakriVarit().clRyhValittuTausta, clBlack, true},
      {"unselected row in the highlighted column", e({H, HC}), SkaalaaVari(VakriVarit().clRyhTausta, 93), clBlack, false},
      {"every row, selected column", eiVain, VakriVarit().clRyhValittuTausta, clBlack, true},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    const TValintaSolu s = LaskeValintaSolu(t.E);
    EXPECT_EQ(s.Tausta, t.Tausta);
    EXPECT_EQ(s.Teksti, t.Teksti);
    EXPECT_EQ(s.Caption, t.Caption);
  }
  EXPECT_EQ(ValintaSummaTeksti(3, 0), QStringLiteral("3"));
  EXPECT_EQ(ValintaSummaTeksti(0, 2), QStringLiteral("(2)"));
  EXPECT_EQ(ValintaSummaTeksti(3, 2), QStringLiteral("3 (2)"));
  EXPECT_EQ(ValintaSummaTeksti(0, 0), QStringLiteral("0"));
}

class ValintaTaulukkoTest : public TarjotinPalvelinTesti {
 protected:
  void SetUp() override {
    TarjotinPalvelinTesti::SetUp();
    LataaVarit(nullptr, true);
    Kurssi2 = K()->CreateKurssi(2, QStringLiteral("FY1"), QStringLiteral("Fysiikka"), QStringLiteral("FY1"));
    G1 = Oma().Ryhma(QStringLiteral("MA1.1"), {Opp(1), Opp(2)});
    G2 = Oma().Ryhma(QStringLiteral("MA1.2"), {});
    G3 = K()->CreateRyhma(vakrityyppi::Ryhma, Kurssi2, QStringLiteral("FY1.1"), QString());
    K()->HandleChanges();
    Leader = std::make_unique<TCustomRyhCtrl>();
    Leader->SetKoulu(K());
    for (int i = 0; i < 4; ++i) Leader->Oliot()->Add(VakriItem(Opp(i)));
    Grid = std::make_unique<TValCtrl>();
    Grid->SetKoulu(K());
    Grid->SetLeader(Leader.get());
  }
  void TearDown() override {
    Grid.reset();
    Leader.reset();
    TarjotinPalvelinTesti::TearDown();
  }
  TValintaSarake* Sarake(TRyhma* G, TKurssi* Ku = nullptr) {
    auto* s = new TValintaSarake;
    s->SetRyhma(G);
    if (!G) s->SetKurssi(Ku);
    Grid->AddSarake(s, G ? G->Caption() : Ku->Caption(), 50);
    return s;
  }
  // Rows selected in the leader and the highlighted row and column.
  void Valitse(const std::vector<int>& Rivit, int Korostettu, TRyhSarake* Sarake) {
    TSafeTList l;
    for (int i : Rivit) l.Add(VakriItem(Opp(i)));
    Leader->PoistaValinnat();
    Leader->AsetaValinta(&l);
    Leader->SetKorostettuRivi(Korostettu);
    Leader->SetKorostettuSarake(Sarake);
  }
  void Vastaa(bool Kylla, QString* Viesti = nullptr) {
    FScript.ExpectModal(QStringLiteral("Valintojen tallennus"), [=](TCustomForm& Form) {
      auto& r = dynamic_cast<TOptionRequForm&>(Form);
      if (Viesti) *Viesti = r.Viesti->Text();
      if (r.Yes && r.Yes->Visible())
        (Kylla ? r.Yes : r.No)->Click();
      else
        r.Ok->Click();
      return r.ModalResult();
    });
  }
  QByteArray Oppilaat(std::initializer_list<int> Rivit) {
    QByteArray b;
    for (int i : Rivit) b += U32(Opp(i)->Idx());
    return b;
  }
  static QByteArray I16(int v) { return QByteArray(1, static_cast<char>(v & 0xFF)) + QByteArray(1, static_cast<char>((v >> 8) & 0xFF)); }
  QByteArray RvaPlus(TRyhma* G, const QByteArray& Opp) { return U32(G->Idx()) + L16(Opp) + U32(0) + I16(0); }
  QByteArray RvaMiinus(TRyhma* G, const QByteArray& Opp) {
    return L16(U32(G->Idx())) + U32(0) + L16(Opp) + QByteArray("1") + I16(0);
  }
  QByteArray KvaPlus(TKurssi* Ku, const QByteArray& Opp) { return U32(Ku->Idx()) + L16(Opp); }
  QByteArray KvaMiinus(TKurssi* Ku, const QByteArray& Opp) { return L16(U32(Ku->Idx())) + L16(Opp); }
  std::vector<QByteArray> Kuormat(const QByteArray& Komento) {
    std::vector<QByteArray> r;
    for (const TFakeVakriRequest& q : Pyynnot(Komento)) r.push_back(q.Payload);
    return r;
  }
  size_t Lahetetyt() {
    size_t n = 0;
    for (const QByteArray& k : TFakeVakriValinnat::Komennot()) n += Pyynnot(k).size();
    return n;
  }

  TFakeVakriValinnat FValinnat{FServer};
  TKurssi* Kurssi2 = nullptr;
  TRyhma* G1 = nullptr;
  TRyhma* G2 = nullptr;
  TRyhma* G3 = nullptr;
  std::unique_ptr<TCustomRyhCtrl> Leader;
  std::unique_ptr<TValCtrl> Grid;
};

TEST_F(ValintaTaulukkoTest, HeaderClicksSelectColumnsSkippingLockedGroups) {
  TValintaSarake* a = Sarake(G1);
  TValintaSarake* b = Sarake(G2);
  TValintaSarake* c = Sarake(G3);
  G2->SetLukittu(true);
  auto valitut = [&]() {
    std::vector<TValintaSarake*> r;
    for (int i = 0; i < Grid->ValSarLista()->Count(); ++i)
      r.push_back(static_cast<TValintaSarake*>(static_cast<TObject*>(Grid->ValSarLista()->Items(i))));
    return r;
  };
  // Shift before anything is selected selects the one column, no anchor.
  c->HandleValitut(true, false);
  EXPECT_EQ(valitut(), std::vector<TValintaSarake*>{c});
  EXPECT_EQ(Grid->SftDownSarake(), nullptr);
  // A Shift range over the locked group's column leaves it out.
  a->HandleValitut(true, false);
  EXPECT_EQ(valitut(), (std::vector<TValintaSarake*>{a, c}));
  EXPECT_EQ(Grid->SftDownSarake(), c);
  EXPECT_TRUE(Grid->ValittuSarake(a));
  EXPECT_FALSE(Grid->ValittuSarake(b));
  EXPECT_EQ(Grid->OnGetSarakeBrushColor(1), VakriVarit().clRyhLukittu);
  // A plain click on a selected one of several keeps nothing; on the only
  // selected one it clears too; Ctrl toggles; a locked one is never added.
  a->HandleValitut(false, false);
  EXPECT_TRUE(valitut().empty());
  a->HandleValitut(false, false);
  EXPECT_EQ(valitut(), std::vector<TValintaSarake*>{a});
  a->HandleValitut(false, false);
  EXPECT_TRUE(valitut().empty());
  a->HandleValitut(false, true);
  c->HandleValitut(false, true);
  b->HandleValitut(false, true);
  EXPECT_EQ(valitut(), (std::vector<TValintaSarake*>{a, c}));
  c->HandleValitut(false, true);
  EXPECT_EQ(valitut(), std::vector<TValintaSarake*>{a});
  EXPECT_EQ(Grid->OnGetSarakeBrushColor(0), SkaalaaVari(VakriVarit().clRyhValittuTausta, 87));
}

// The same rules by the mouse on the header: a click, Ctrl and Shift.
TEST_F(ValintaTaulukkoTest, PressesOnTheHeaderSelectColumns) {
  TValintaSarake* a = Sarake(G1);
  TValintaSarake* b = Sarake(G2);
  TValintaSarake* c = Sarake(G3);
  // Side by side as the window places them.
  b->SetLeft(50);
  c->SetLeft(100);
  Grid->SetBounds(0, 0, 300, 200);
  Grid->Show();
  Application->ProcessMessages();
  auto valitut = [&]() {
    std::vector<TValintaSarake*> r;
    for (int i = 0; i < Grid->ValSarLista()->Count(); ++i)
      r.push_back(static_cast<TValintaSarake*>(static_cast<TObject*>(Grid->ValSarLista()->Items(i))));
    return r;
  };
  auto paina = [&](TValintaSarake* s, TShiftState Shift) {
    const int x = s->Left() + s->Width() / 2;
    SendMouseDown(Grid->Header(), mbLeft, Shift, x, 8);
    SendMouseUp(Grid->Header(), mbLeft, Shift, x, 8);
  };
  paina(a, {});
  EXPECT_EQ(valitut(), std::vector<TValintaSarake*>{a});
  paina(c, {ssCtrl});
  EXPECT_EQ(valitut(), (std::vector<TValintaSarake*>{a, c}));
  paina(b, {ssShift});
  EXPECT_EQ(valitut(), (std::vector<TValintaSarake*>{a, b}));
  paina(c, {});
  EXPECT_EQ(valitut(), std::vector<TValintaSarake*>{c});
}

// A press on a choice column's header chooses the column; it does not sort
// the students.
TEST_F(ValintaTaulukkoTest, AHeaderPressOnAChoiceColumnDoesNotSortTheStudents) {
  TValintaSarake* a = Sarake(G1);
  Sarake(G2);
  TForm f;
  f.SetBounds(0, 0, 400, 300);
  Leader->SetParent(&f);
  Leader->SetBounds(0, 0, 150, 250);
  Grid->SetParent(&f);
  Grid->SetBounds(150, 0, 200, 250);
  f.Show();
  Grid->Repaint();
  Application->ProcessMessages();
  ASSERT_NE(a->Otsikko(), nullptr);
  std::vector<void*> ennen;
  for (int i = 0; i < Leader->Oliot()->Count(); ++i) ennen.push_back(Leader->Oliot()->Items(i));
  const int x = a->Left() - Grid->ScrollPlus() + a->Width() / 2;
  SendMouseDown(Grid->Header(), mbLeft, {}, x, 8);
  SendMouseUp(Grid->Header(), mbLeft, {}, x, 8);
  EXPECT_EQ(Grid->ValSarLista()->Count(), 1);
  EXPECT_NE(Leader->SortSarake(), a);
  std::vector<void*> jalkeen;
  for (int i = 0; i < Leader->Oliot()->Count(); ++i) jalkeen.push_back(Leader->Oliot()->Items(i));
  EXPECT_EQ(jalkeen, ennen);
  f.Hide();
  Grid->SetParent(nullptr);
  Leader->SetParent(nullptr);
}

TEST_F(ValintaTaulukkoTest, HeaderTextsColoursAndTheSumRow) {
  TValintaSarake* a = Sarake(G1);
  TValintaSarake* b = Sarake(G2);
  TValintaSarake* ku = Sarake(nullptr, Kurssi2);
  EXPECT_EQ(Grid->OnGetSarakeText(0), QStringLiteral("MA1.1"));
  EXPECT_EQ(Grid->OnGetSarakeText(9), QString());
  EXPECT_EQ(Grid->OnGetSarakeFontColor(1), VakriVarit().clRyhEiKohdeText) << "no students, no named groups";
  EXPECT_EQ(Grid->OnGetSarakeFontColor(0), clBlack);
  G1->SetMaxOppLkm(1);
  EXPECT_EQ(Grid->OnGetSarakeFontColor(0), VakriVarit().clRyhLiikaaTeksti);
  G1->SetMaxOppLkm(2);
  EXPECT_EQ(Grid->OnGetSarakeFontColor(0), SkaalaaVari(Grid->OnGetSarakeBrushColor(0), 60));
  EXPECT_EQ(Grid->OnGetSarakeFontColor(2), VakriVarit().clRyhEiKohdeText) << "a course with a group but no choices";
  EXPECT_TRUE(ku->OtsikkoHint().contains(QStringLiteral("Kurssiin ei ole yhtään valintaa")));
  TKurssi* tyhja = K()->CreateKurssi(3, QStringLiteral("KE1"), QStringLiteral("Kemia"), QStringLiteral("KE1"));
  TValintaSarake* kt = Sarake(nullptr, tyhja);
  EXPECT_EQ(Grid->OnGetSarakeFontColor(3), SkaalaaVari(Grid->OnGetSarakeBrushColor(3), 60));
  EXPECT_TRUE(kt->OtsikkoHint().contains(QStringLiteral("Kurssista ei ole muodostettu yhtään ryhmää")));
  EXPECT_TRUE(b->OtsikkoHint().contains(QStringLiteral("Ryhmään ei ole yhtään valintaa")));

  // Members and course choosers over the leader's rows.
  Oma().Ku->Valinnat()->Add(VakriItem(Opp(0)));
  a->SetSummaRiviText(QStringLiteral("###"));
  b->SetSummaRiviText(QStringLiteral("###"));
  Grid->TmpBitmap()->SetSize(100, 18);
  a->PaintSumma();
  b->PaintSumma();
  EXPECT_EQ(a->SummaRiviText(), QStringLiteral("2 (1)"));
  EXPECT_EQ(b->SummaRiviText(), QStringLiteral("(1)"));
}

TEST_F(ValintaTaulukkoTest, TheCellHintNamesTheSelectionForOtherRows) {
  TValintaSarake* a = Sarake(G1);
  EXPECT_EQ(a->HintText(Opp(0)), QString()) << "nothing selected";
  Valitse({1}, 1, a);
  EXPECT_EQ(a->HintText(Opp(1)), QString()) << "a selected row";
  const QString yksi = a->HintText(Opp(0));
  EXPECT_TRUE(yksi.contains(Opp(1)->LongCaption()));
  EXPECT_TRUE(yksi.contains(QStringLiteral("vain tähän valittuun opiskelijaan")));
  Valitse({1, 2}, 1, a);
  EXPECT_TRUE(a->HintText(Opp(0)).contains(QStringLiteral("2 opiskelijaa")));
}

TEST_F(ValintaTaulukkoTest, MassChangesSendOneRequestPerColumnByTheReferenceState) {
  TValintaSarake* a = Sarake(G1);
  TValintaSarake* b = Sarake(G2);
  Oma().Ku->Valinnat()->Add(VakriItem(Opp(3)));
  struct Tapaus {
    const char* Nimi;
    std::vector<int> Rivit;
    int Korostettu;
    bool Kaikille;  // change for all columns
    QByteArray Komento;
    std::vector<QByteArray> Kuormat;
  };
  const std::vector<Tapaus> tapaukset = {
      // The first of three is not in the group: all three are added.
      {"add", {0, 1, 2}, 0, false, "RVA+", {RvaPlus(G1, Oppilaat({0, 1, 2}))}},
      // All members: removed, keeping the course choice.
      {"remove", {1, 2}, 1, false, "RVA-", {RvaMiinus(G1, Oppilaat({1, 2}))}},
      // A course-only chooser: the course choice goes, by the course index.
      {"course choice", {3}, 3, false, "KVA-", {KvaMiinus(Oma().Ku, Oppilaat({3}))}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FServer.ClearRequests();
    Valitse(t.Rivit, t.Korostettu, a);
    QString viesti;
    Vastaa(true, &viesti);
    Grid->KaikilleOpiskelijoille();
    EXPECT_TRUE(viesti.startsWith(QStringLiteral("Haluatko varmasti muuttaa valintoja massatoimintona?")));
    EXPECT_TRUE(viesti.contains(QStringLiteral("Ryhmät: 1  (MA1.1)")));
    EXPECT_EQ(Kuormat(t.Komento), t.Kuormat);
    EXPECT_EQ(Lahetetyt(), 1u);
  }

  // Two selected columns take the first column's state for both.
  FServer.ClearRequests();
  a->HandleValitut(false, true);
  b->HandleValitut(false, true);
  Valitse({1}, 1, a);
  Vastaa(true);
  Grid->KaikilleKursseille();
  EXPECT_EQ(Kuormat("RVA-"), (std::vector<QByteArray>{RvaMiinus(G1, Oppilaat({1})), RvaMiinus(G2, Oppilaat({1}))}));
  EXPECT_EQ(Lahetetyt(), 2u);

  // No sends nothing.
  FServer.ClearRequests();
  Vastaa(false);
  Grid->KaikilleKursseille();
  EXPECT_EQ(Lahetetyt(), 0u);
}

TEST_F(ValintaTaulukkoTest, CourseModeAddsWhenTheReferenceHasNotChosenAndReportsRefusals) {
  Grid->SetMoodi(mKurssi);
  TValintaSarake* ma = Sarake(nullptr, Oma().Ku);
  TValintaSarake* fy = Sarake(nullptr, Kurssi2);
  Oma().Ku->Valinnat()->Add(VakriItem(Opp(0)));
  // Chosen by the reference student: removed.
  Valitse({0, 3}, 0, ma);
  Vastaa(true);
  Grid->KaikilleOpiskelijoille();
  EXPECT_EQ(Kuormat("KVA-"), std::vector<QByteArray>{KvaMiinus(Oma().Ku, Oppilaat({0, 3}))});
  // Not chosen: added, never removed.
  FServer.ClearRequests();
  Valitse({0, 3}, 3, fy);
  Vastaa(true);
  Grid->KaikilleOpiskelijoille();
  EXPECT_EQ(Kuormat("KVA+"), std::vector<QByteArray>{KvaPlus(Kurssi2, Oppilaat({0, 3}))});
  EXPECT_TRUE(Kuormat("KVA-").empty());
  // The reference of a change for all courses: the first course the student
  // is in no group of.
  FServer.ClearRequests();
  Valitse({}, 1, ma);
  Vastaa(true);
  Grid->KaikilleKursseille();
  EXPECT_EQ(Kuormat("KVA+"),
            (std::vector<QByteArray>{KvaPlus(Oma().Ku, Oppilaat({1})), KvaPlus(Kurssi2, Oppilaat({1}))}));

  // A refused column is named to the user.
  FServer.ClearRequests();
  FValinnat.Vastaa("KVA+", "Ei oikeutta");
  Valitse({}, 1, ma);
  Vastaa(true);
  QString ilmoitus;
  FScript.ExpectModal(QStringLiteral("Valintojen tallennus"), [&](TCustomForm& Form) {
    auto& r = dynamic_cast<TOptionRequForm&>(Form);
    ilmoitus = r.Viesti->Text();
    r.Ok->Click();
    return r.ModalResult();
  });
  Grid->KaikilleKursseille();
  EXPECT_EQ(Kuormat("KVA+").size(), 2u) << "the other course is still changed";
  EXPECT_TRUE(ilmoitus.contains(Oma().Ku->Caption())) << ilmoitus.toStdString();
}

// The refusal of a mass change reads in the user's language: its text is
// the catalogue's failed save, followed by the columns that stayed.
TEST_F(ValintaTaulukkoTest, ARefusedMassChangeIsToldInTheUsersLanguage) {
  TTestiKieli ruotsi({{3967, QStringLiteral("Sparandet misslyckades")}});
  TValintaSarake* a = Sarake(G1);
  Sarake(G2);
  FValinnat.Vastaa("RVA-", "Ei oikeutta");
  Valitse({}, 1, a);
  Vastaa(true);
  QString ilmoitus;
  Vastaa(true, &ilmoitus);
  Grid->KaikilleKursseille();
  EXPECT_EQ(Kuormat("RVA-").size(), 2u) << "the other group is still changed";
  EXPECT_EQ(ilmoitus, QStringLiteral("Sparandet misslyckades:\r\n") + G1->Caption());
}

TEST_F(ValintaTaulukkoTest, TheMenuFollowsRightsAndTheHighlight) {
  TValintaSarake* a = Sarake(G1);
  Grid->MenuPopup(nullptr);
  EXPECT_FALSE(Grid->mnuKaikkiKurssit->Enabled());
  EXPECT_FALSE(Grid->mnuValitseValinneet->Enabled());
  EXPECT_EQ(Grid->mnuKaikkiKurssit->Caption(), QStringLiteral("Muuta kaikille ryhmille"));
  Valitse({}, 0, a);
  Grid->MenuPopup(nullptr);
  EXPECT_TRUE(Grid->mnuKaikkiKurssit->Enabled());
  EXPECT_TRUE(Grid->mnuOppLasnaolot->Enabled());
  EXPECT_EQ(Grid->mnuValitseValinneet->Caption(), QStringLiteral("Valitse MA1.1:n opiskelijat"));
  FOikeudet[4] = false;
  Grid->MenuPopup(nullptr);
  EXPECT_FALSE(Grid->mnuKaikkiKurssit->Enabled());
  EXPECT_FALSE(Grid->mnuOppRyhmiin->Enabled());
  // Selecting the column's students.
  Grid->mnuValitseValinneet->Click();
  EXPECT_EQ(Leader->ValitutOliot()->Count(), 2);
  EXPECT_GE(Leader->ValitutOliot()->IndexOf(VakriItem(Opp(1))), 0);
  Grid->SetMoodi(mKurssi);
  Grid->MenuPopup(nullptr);
  EXPECT_EQ(Grid->mnuKaikkiKurssit->Caption(), QStringLiteral("Muuta kaikille kursseille"));
}

TEST_F(ValintaTaulukkoTest, CellsArePaintedInTheRowBitmapByTheirState) {
  TValintaSarake* a = Sarake(G1);
  G1->SetLukittu(true);
  a->SetLeft(0);
  a->SetWidth(60);
  Grid->TmpBitmap()->SetSize(100, 18);
  auto pikseli = [&](int x, int y) { return Grid->TmpBitmap()->Canvas()->Pixels(x, y); };
  a->PaintOlio(Opp(0));
  EXPECT_EQ(pikseli(30, 9), ColorToRGB(SkaalaaVari(VakriVarit().clRyhTausta, 95))) << "a locked group's empty cell";
  a->PaintOlio(Opp(1));
  EXPECT_EQ(pikseli(2, 9), ColorToRGB(SkaalaaVari(VakriVarit().clRyhValinta, 95))) << "a member";
  EXPECT_EQ(pikseli(1, 9), ColorToRGB(LightenColor(SkaalaaVari(VakriVarit().clRyhValinta, 95), -20))) << "its darker outline";
  // Selected rows shade the member's cell.
  G1->SetLukittu(false);
  Valitse({1}, 0, nullptr);
  a->PaintOlio(Opp(1));
  EXPECT_EQ(pikseli(2, 9), ColorToRGB(SkaalaaVari(VakriVarit().clRyhValinta, 90)));
}

TEST_F(ValintaTaulukkoTest, TheStudentListEndsWithTheFixedVvtColumn) {
  auto sarake = [](int Nro, int Koko, int Paikka) {
    QByteArray b;
    for (int v : {8, Nro, Koko, Paikka}) b += QByteArray(1, static_cast<char>(v & 0xFF)) + QByteArray(1, static_cast<char>((v >> 8) & 0xFF));
    return b;
  };
  auto otsikot = [](TCustomRyhCtrl* G) {
    QStringList r;
    for (int i = 0; i < G->SarakeCount(); ++i) r << G->Sarake(i)->Caption();
    return r;
  };
  TValOppCtrl opp;
  opp.SetKoulu(K());
  opp.CreateNaytaSarakkeet();
  ASSERT_GT(opp.SarakeCount(), 1);
  EXPECT_TRUE(otsikot(&opp).contains(QStringLiteral("Opiskelija")));
  TRyhSarake* vvt = opp.Sarake(opp.SarakeCount() - 1);
  EXPECT_EQ(vvt->Caption(), QStringLiteral("Vvt"));
  EXPECT_EQ(vvt->Width(), 50);
  EXPECT_TRUE(vvt->NoAutoSize());
  EXPECT_EQ(opp.SummaRiviMode(), srmRiviLkm);
  // The window's own layout hides the class column and widens the name.
  K()->SetNaytaOppSarStr(sarake(10100, -1, 1) + sarake(10101, 220, 2));
  opp.CreateNaytaSarakkeet();
  EXPECT_FALSE(otsikot(&opp).contains(QStringLiteral("Lk")));
  for (int i = 0; i < opp.SarakeCount(); ++i) {
    if (opp.Sarake(i)->Caption() == QStringLiteral("Opiskelija")) {
      EXPECT_EQ(opp.Sarake(i)->Width(), 220);
    }
  }
}

}  // namespace
