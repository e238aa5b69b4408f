/*
 * Drives the student grid through its shared fixture: stored layouts become columns, rows are
 * sorted, menus open, choices are cleared against a scripted server, and painted pixels are read
 * back. The tests work on the school in FKoulu and on grid, so a layout goes in as bytes through
 * the school and comes out as column numbers. Server replies and dialog answers must be set before
 * the command that uses them, and the recorded requests are read afterwards. Tests that change
 * rights, billing codes or memberships undo the change before they end.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <map>

#include "InfoGridTestSupport.h"
#include "Utils/Collation.h"
#include "platform/ComCtrls.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "support/RealInput.h"
#include "support/TestSupport.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"

using namespace infogridtest;

namespace {

// Builds the layout record of one column. Records are simply concatenated to describe several
// columns, and columns without a record keep their defaults.
QByteArray OppSarakeTietue(int Nro, int Leveys, int Paikka) { return I16(8) + I16(Nro) + I16(Leveys) + I16(Paikka); }

class OppTiedotTest : public InfoGridTest {
 protected:
  // Lists the column numbers in grid order, so one comparison checks both which columns exist and
  // where they stand.
  std::vector<int> Numerot() const {
    std::vector<int> v;
    for (int i = 0; i < grid->SarakeCount(); ++i) v.push_back(grid->Sarake(i)->Nro());
    return v;
  }
  // The layout takes effect when the columns are created, so the string must be stored in the
  // school first. Look columns up again by number after this call.
  void Asettelu(const QByteArray& Str) {
    FKoulu->SetOppSarStr(Str);
    grid->CreateSarakkeet(QString());
  }
  // Finds the first top-level menu item whose caption starts with Alku, or nullptr. Submenus are
  // not searched.
  TMenuItem* Menu(const QString& Alku) const {
    TMenuItem* juuri = grid->MainMenu()->Items();
    for (int i = 0; i < juuri->Count(); ++i)
      if (juuri->Items(i)->Caption().startsWith(Alku)) return juuri->Items(i);
    return nullptr;
  }
};

TEST_F(OppTiedotTest, ColumnsFollowTheSchoolsLayout) {
  struct TTapaus {
    const char* Nimi;
    QByteArray Asettelu;
    bool ICS;
    std::vector<int> Sarakkeet;
    int Lajittelu;
    uint8_t Osat;
  };
  // The default order is not numeric: 109 and 107 stand between 101 and 102, and 108 comes last.
  const std::vector<int> oletus{100, 101, 109, 107, 102, 103, 104, 105, 106, 195, 108};
  // A negative width hides a column: -50 removes 100, which leaves no sort column. Position 0
  // brings 108 to the front. Column 150 has width 90 in two cases but appears only in the one with
  // iCalendar export on. The three billing columns go before 195 and give the parts value 14,
  // which is 2 + 4 + 8, so three bits for three columns.
  const TTapaus tapaukset[] = {
      {"no layout", QByteArray(), false, oletus, 100, 0},
      {"school shown", OppSarakeTietue(190, 0, 100), false,
       {190, 100, 101, 109, 107, 102, 103, 104, 105, 106, 195, 108}, 190, 0},
      {"billing parts", OppSarakeTietue(196, 60, 100) + OppSarakeTietue(181, 0, 100) + OppSarakeTietue(182, 40, 100), false,
       {100, 101, 109, 107, 102, 103, 104, 105, 106, 196, 181, 182, 195, 108}, 100, 14},
      {"hidden and moved", OppSarakeTietue(100, -50, 1) + OppSarakeTietue(108, 70, 0) + OppSarakeTietue(150, 90, 2), false,
       {108, 101, 109, 107, 102, 103, 104, 105, 106, 195}, -1, 0},
      {"iCalendar export", OppSarakeTietue(150, 90, 100), true,
       {100, 101, 109, 107, 102, 103, 104, 105, 106, 195, 108, 150}, 100, 0},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FKoulu->SetJulkinenICSVienti(t.ICS);
    Asettelu(t.Asettelu);
    EXPECT_EQ(Numerot(), t.Sarakkeet);
    // A missing sort column is mapped to -1, which lets the hidden case be compared like the
    // others.
    EXPECT_EQ(grid->SortSarake() ? grid->SortSarake()->Nro() : -1, t.Lajittelu);
    ASSERT_NE(grid->NimiSarake(), nullptr);
    EXPECT_EQ(grid->NimiSarake()->Nro(), 101);
    EXPECT_EQ(grid->LaskutunnisteOsat(), t.Osat);
    // The base stays 100 even in the case where column 100 itself is hidden.
    EXPECT_EQ(grid->SarakeBase(), 100);
  }
  // A stored width replaces the default; the default is used otherwise.
  Asettelu(OppSarakeTietue(101, 210, 100));
  // The layout names 101 only, so 101 gets the stored 210 while 105 falls back to its default of
  // 150.
  for (int i = 0; i < grid->SarakeCount(); ++i) {
    if (grid->Sarake(i)->Nro() == 101) {
      EXPECT_EQ(grid->Sarake(i)->Width(), 210);
    } else if (grid->Sarake(i)->Nro() == 105) {
      EXPECT_EQ(grid->Sarake(i)->Width(), 150);
    }
  }
}

TEST_F(OppTiedotTest, RowsAreSortedByClassAndTheSameListOnlyResorts) {
  TSafeTList* opp = FKoulu->Oppilaat();
  ASSERT_EQ(grid->Oliot()->Count(), opp->Count());
  TBitmap b;
  grid->PaintTo(b);
  TRyhSarake* lk = grid->SortSarake();
  ASSERT_NE(lk, nullptr);
  // Neighbours may be equal, since many students share a class; a later row must just not sort
  // before the one above it.
  for (int i = 1; i < grid->Oliot()->Count(); ++i)
    EXPECT_LE(QString::localeAwareCompare(lk->GetStrSisalto(static_cast<TObject*>(grid->Oliot()->Items(i - 1))),
                                          lk->GetStrSisalto(static_cast<TObject*>(grid->Oliot()->Items(i)))),
              0);
  // The same objects again keep the rows (and their selection).
  Valitse({Oppilas(3)});
  grid->SetNakyvaLista(opp);
  EXPECT_EQ(grid->ValitutOliot()->Count(), 1);
  // A shorter list rebuilds.
  TSafeTList kaksi;
  kaksi.Add(Oppilas(0));
  kaksi.Add(Oppilas(1));
  grid->SetNakyvaLista(&kaksi);
  EXPECT_EQ(grid->Oliot()->Count(), 2);
}

// Students tied on the sort column go by their class, then by name.
TEST_F(OppTiedotTest, TiesGoToTheClassAndThenTheName) {
  // The sort column is found by its caption, and its few distinct values produce long runs of ties
  // for the tie-breaks to order.
  TRyhSarake* sukupuoli = nullptr;
  for (int i = 0; i < grid->SarakeCount(); ++i)
    if (grid->Sarake(i)->Caption() == QStringLiteral("Sukupuoli")) sukupuoli = grid->Sarake(i);
  ASSERT_NE(sukupuoli, nullptr);
  grid->SetSortSarake(sukupuoli);
  grid->Sort();
  TRyhSarake* lk = nullptr;
  for (int i = 0; i < grid->SarakeCount(); ++i)
    if (grid->Sarake(i)->LuokkaSarake() == TRyhSarake::lsOpiskelijan) lk = grid->Sarake(i);
  ASSERT_NE(lk, nullptr);
  ASSERT_GT(grid->Oliot()->Count(), 10);
  TRyhSarake* nimi = grid->NimiSarake();
  int luokanvaihtoja = 0;
  for (int i = 1; i < grid->Oliot()->Count(); ++i) {
    auto* a = static_cast<TObject*>(grid->Oliot()->Items(i - 1));
    auto* b = static_cast<TObject*>(grid->Oliot()->Items(i));
    SCOPED_TRACE(i);
    // Only where the sort column ties do the tie-breaks decide.
    if (sukupuoli->GetStrSisalto(a) != sukupuoli->GetStrSisalto(b)) continue;
    // The tie-breaks are compared with the Finnish sort key, class first. The name is checked only
    // when the classes are equal, because it may start over from the beginning in the next class.
    const int lkEro = CompareSortKeyFi(lk->GetStrSisalto(a), lk->GetStrSisalto(b));
    ASSERT_LE(lkEro, 0);
    if (lkEro == 0)
      ASSERT_LE(CompareSortKeyFi(nimi->GetStrSisalto(a), nimi->GetStrSisalto(b)), 0);
    else
      ++luokanvaihtoja;
  }
  // At least two class changes must occur within ties; otherwise a list from a single class would
  // pass without testing the class rule.
  EXPECT_GT(luokanvaihtoja, 1) << "several classes";
}

TEST_F(OppTiedotTest, MenuWithoutARegistrySession) {
  for (const char* c : {"Rajaa Selkarin haulla", "Tyhjää haku", "Avaa Selkarissa", "Muuta laskentatunnistetta",
                        "Muuta Selkarin korttinumero"})
    EXPECT_EQ(Menu(QString::fromUtf8(c)), nullptr) << c;
  ASSERT_NE(grid->PaivitaAjat(), nullptr);
  // Rows, no selection.
  grid->MenuPopup(grid->MainMenu());
  EXPECT_FALSE(grid->PaivitaAjat()->Visible()) << "hidden without a registry session";
  // Removing choices is offered without a selection, unlike the three commands below, which need
  // selected rows.
  EXPECT_TRUE(grid->PoistaValintoja()->Enabled());
  EXPECT_FALSE(grid->TyhjennaKurssiValinnat()->Enabled());
  EXPECT_FALSE(grid->SiirraRyhmiin()->Enabled());
  EXPECT_FALSE(grid->PoistaMenu()->Enabled());
  Valitse({Oppilas(0)});
  // Enabled states are worked out when the menu pops up, so it is opened again after each change
  // of selection or rights.
  grid->MenuPopup(grid->MainMenu());
  EXPECT_TRUE(grid->TyhjennaKurssiValinnat()->Enabled());
  EXPECT_TRUE(grid->SiirraRyhmiin()->Enabled());
  EXPECT_TRUE(grid->PoistaMenu()->Enabled());
  EXPECT_TRUE(grid->AvaaSijMenu()->Enabled());
  // Without right 12 the changing commands stay off.
  FSaaMuuttaa = false;
  grid->MenuPopup(grid->MainMenu());
  EXPECT_FALSE(grid->TyhjennaKurssiValinnat()->Enabled());
  EXPECT_FALSE(grid->PoistaMenu()->Enabled());
  FSaaMuuttaa = true;
}

TEST_F(OppTiedotTest, ClearingSendsOneRequestPerStudentWithSelections) {
  std::vector<TOppilas*> valinnoilla, ilman;
  TSafeTList* opp = FKoulu->Oppilaat();
  // Collects the indexes of the courses that the student has chosen, in the school's course order.
  // The same bytes form the expected request, and an empty result marks a student without choices.
  auto kurssit = [this](TOppilas* o) {
    QByteArray b;
    for (int i = 0; i < FKoulu->Kurssit()->Count(); ++i) {
      auto* k = static_cast<TKurssi*>(FKoulu->Kurssit()->Items(i));
      if (k->Valinnat()->IndexOf(o) >= 0) b += U32(k->Idx());
    }
    return b;
  };
  for (int i = 0; i < opp->Count(); ++i) {
    TOppilas* o = Oppilas(i);
    (kurssit(o).isEmpty() ? ilman : valinnoilla).push_back(o);
  }
  ASSERT_GE(valinnoilla.size(), 2u);
  ASSERT_GE(ilman.size(), 1u);
  TOppilas* a = valinnoilla[0];
  TOppilas* b = valinnoilla[1];
  // A request carries two blocks: the student's course indexes, then the student's own index.
  const QByteArray odotettu1 = L16(kurssit(a)) + L16(U32(a->Idx()));
  const QByteArray odotettu2 = L16(kurssit(b)) + L16(U32(b->Idx()));
  FServer.SetReply("KVA-", "ok");
  // The student without choices stands between the other two, so three selected rows must give two
  // requests, in the order a, b.
  Valitse({a, ilman[0], b});
  // No sends nothing.
  Vastaa(QStringLiteral("Varmista tyhjennys"), false);
  grid->TyhjennaValinnat(nullptr);
  EXPECT_TRUE(Pyynnot("KVA-").empty());
  Vastaa(QStringLiteral("Varmista tyhjennys"), true);
  grid->TyhjennaValinnat(nullptr);
  EXPECT_EQ(Pyynnot("KVA-"), (std::vector<QByteArray>{odotettu1, odotettu2}));
  // Refusals are told once for the whole run.
  FServer.ClearRequests();
  FServer.SetReply("KVA-", "Valinnat lukittu");
  // The earlier "ok" reply did not empty the choices in the local model, so the same two students
  // still give requests in this run.
  Valitse({a, b});
  Vastaa(QStringLiteral("Varmista tyhjennys"), true);
  QString viesti;
  Vastaa(QStringLiteral("Toiminto estetty"), true, &viesti);
  grid->TyhjennaValinnat(nullptr);
  // The refusal of the first student does not stop the run: the second request is sent as well,
  // and the text of the refusal reaches viesti.
  EXPECT_EQ(Pyynnot("KVA-").size(), 2u);
  EXPECT_EQ(viesti, QStringLiteral("Valinnat lukittu"));
}

// QImage's 0xRRGGBB of a TColor ($00BBGGRR).
uint32_t Rgb(TColor C) {
  const uint32_t c = static_cast<uint32_t>(ColorToRGB(C));
  // Swaps the outer bytes and keeps the middle one: 0x112233 becomes 0x332211.
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

TEST_F(OppTiedotTest, RenderOfTheDemoSchoolsStudents) {
  TBitmap b;
  grid->PaintTo(b);
  const QImage kuva = b.ToImage();
  kuva.save(testsupport::RenderPath(QStringLiteral("opiskelijat.png")));
  ASSERT_EQ(kuva.width(), 880);
  const int top = grid->PiirtoRect().Top;
  const int h = grid->Rivikorkeus();
  EXPECT_GT(top, 10) << "a header row above the rows";
  EXPECT_GE(h, 14);
  // Columns in the catalogue's order and default widths at 96 dpi.
  ASSERT_GE(grid->SarakeCount(), 3);
  EXPECT_EQ(grid->Sarake(0)->Left(), 0);
  EXPECT_EQ(grid->Sarake(0)->Width(), 50);
  EXPECT_EQ(grid->Sarake(1)->Left(), 50);
  EXPECT_EQ(grid->Sarake(1)->Width(), 150);
  // The name of the first row is drawn in dark ink on the row's white.
  const int y = top + h / 2;
  bool teksti = false;
  for (int x = 54; x < 190 && !teksti; ++x) teksti = qGray(kuva.pixel(x, y)) < 100;
  EXPECT_TRUE(teksti);
  // The mask drops the alpha byte, which Rgb does not produce.
  EXPECT_EQ(kuva.pixel(195, top + 1) & 0xFFFFFF, Rgb(clWhite)) << "the end of a short name is plain row background";
  // The name sits on the same baseline as the class beside it: the
  // commonest lowest ink row over the cell's pixel columns.
  auto pohjaviiva = [&kuva, top, h](int X0, int X1) {
    // Maps a pixel row to the number of pixel columns whose lowest ink lies there. Letters that
    // reach below the baseline cover few columns and are outvoted by the rest.
    std::map<int, int> alat;
    for (int x = X0; x < X1; ++x)
      for (int yy = top + h - 1; yy >= top; --yy)
        if (qGray(kuva.pixel(x, yy)) < 128) {
          ++alat[yy];
          break;
        }
    int paras = -1, lkm = 0;
    // The map runs from top to bottom and the comparison is strict, so a tie goes to the upper
    // row. A cell without ink gives -1.
    for (auto [yy, n] : alat)
      if (n > lkm) paras = yy, lkm = n;
    return paras;
  };
  const int luokka = pohjaviiva(2, 48);
  // Rules out -1, since two blank cells would otherwise count as having equal baselines.
  ASSERT_GE(luokka, top);
  EXPECT_EQ(pohjaviiva(53, 198), luokka);
  // The sum row counts the rows at the bottom.
  EXPECT_TRUE(grid->ShowSummat());
  EXPECT_EQ(grid->SummaRiviMode(), srmRiviLkm);
}

}  // namespace

namespace {

// The choice columns keep their lists between paints; a change that goes
// through the school's change path shows in the next paint.
TEST_F(OppTiedotTest, ChoiceColumnsFollowModelChanges) {
  TRyhSarake* ryhmat = nullptr;
  TRyhSarake* valinnat = nullptr;
  for (int i = 0; i < grid->SarakeCount(); ++i) {
    if (grid->Sarake(i)->Nro() == 105) ryhmat = grid->Sarake(i);
    if (grid->Sarake(i)->Nro() == 106) valinnat = grid->Sarake(i);
  }
  ASSERT_NE(ryhmat, nullptr);
  ASSERT_NE(valinnat, nullptr);
  TOppilas* o = Oppilas(0);
  TKurssi* kurssi = nullptr;
  for (int i = 0; i < FKoulu->Kurssit()->Count() && !kurssi; ++i) {
    // The student must not be in the chosen course or group yet, or adding them would change
    // nothing that the columns could show.
    auto* k = static_cast<TKurssi*>(FKoulu->Kurssit()->Items(i));
    if (k->Valinnat() && k->Valinnat()->IndexOf(o) < 0) kurssi = k;
  }
  TRyhma* ryhma = nullptr;
  for (int i = 0; i < FKoulu->Ryhmat()->Count() && !ryhma; ++i) {
    auto* r = static_cast<TRyhma*>(FKoulu->Ryhmat()->Items(i));
    if (r->Tyyppi() == 10 && !r->OppilasExists(o)) ryhma = r;
  }
  ASSERT_NE(kurssi, nullptr);
  ASSERT_NE(ryhma, nullptr);
  TBitmap b;
  // The first paint lets the columns build their lists, so the checks below would catch a list
  // that is kept too long.
  grid->PaintTo(b);
  const QString ennen1 = ryhmat->GetInfo(o);
  const QString ennen2 = valinnat->GetInfo(o);
  // The text is split into whole names, so a caption that is merely part of a longer one does not
  // count as a match.
  EXPECT_FALSE(ennen2.split(QStringLiteral(", ")).contains(kurssi->Caption()));

  kurssi->Valinnat()->Add(o);
  ASSERT_TRUE(ryhma->AddOppResurssi(o));
  // Applying the server's pushed changes moves the school's change count.
  FKoulu->SetChangeCount(FKoulu->ChangeCount() + 1);
  grid->PaintTo(b);
  EXPECT_TRUE(valinnat->GetInfo(o).split(QStringLiteral(", ")).contains(kurssi->Caption()));
  EXPECT_TRUE(ryhmat->GetInfo(o).split(QStringLiteral(", ")).contains(ryhma->Caption()));

  kurssi->Valinnat()->Remove(o);
  ryhma->DelOppResurssi(o);
  FKoulu->SetChangeCount(FKoulu->ChangeCount() + 1);
  grid->PaintTo(b);
  // Removal must bring back exactly the earlier texts, which also checks that the order of the
  // names is unchanged.
  EXPECT_EQ(valinnat->GetInfo(o), ennen2);
  EXPECT_EQ(ryhmat->GetInfo(o), ennen1);

  // An announced change shows as well, though the count stays.
  kurssi->Valinnat()->Add(o);
  ASSERT_TRUE(ryhma->AddOppResurssi(o));
  const uint32_t laskuri = FKoulu->ChangeCount();
  kurssi->AnnounceChange();
  ryhma->AnnounceChange();
  // Proves that the count stood still, so the refresh below can come only from the announcements.
  ASSERT_EQ(FKoulu->ChangeCount(), laskuri);
  grid->PaintTo(b);
  EXPECT_TRUE(valinnat->GetInfo(o).split(QStringLiteral(", ")).contains(kurssi->Caption()));
  EXPECT_TRUE(ryhmat->GetInfo(o).split(QStringLiteral(", ")).contains(ryhma->Caption()));
  kurssi->Valinnat()->Remove(o);
  ryhma->DelOppResurssi(o);
}

}  // namespace

namespace {

// A press on an editable cell opens the editor on the row's own value, so
// that a person sees what is there before changing it.
TEST_F(OppTiedotTest, APressOnAnEditableCellStartsTheEditorOnTheRowsValue) {
  // Column 196 is not in the default layout and has to be added before it can be pressed.
  Asettelu(OppSarakeTietue(196, 60, 100));
  TBitmap b;
  grid->PaintTo(b);
  auto* o = static_cast<TOppilas*>(grid->Rivit()->Items(0));
  ASSERT_NE(o, nullptr);
  // The code is split at the slashes, and column 196 shows the first part, KP7.
  o->SplitLaskutunniste(QStringLiteral("KP7/T1/T2"), QStringLiteral("/"), false);
  ASSERT_FALSE(o->SukupuoliStr().isEmpty()) << "the demo student has a gender";
  struct TTapaus {
    int Nro;
    QString Odotettu;
  };
  const TTapaus tapaukset[] = {{109, o->SukupuoliStr()}, {196, QStringLiteral("KP7")}};
  QWidget* w = grid->Widget();
  // The middle of the first row, which belongs to o because o was taken as row 0.
  const int y = grid->PiirtoRect().Top + grid->Rivikorkeus() / 2;
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nro);
    TRyhSarake* s = nullptr;
    for (int i = 0; i < grid->SarakeCount(); ++i)
      if (grid->Sarake(i)->Nro() == t.Nro) s = grid->Sarake(i);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetInfo(o), t.Odotettu);
    realinput::Click(w, QPoint(s->Left() + s->Width() / 2, y));
    Application->ProcessMessages();
    ASSERT_NE(grid->Edit(), nullptr);
    EXPECT_EQ(grid->Edit()->EditOlio(), o);
    QString teksti;
    // The kind of editor depends on the column. An editor of neither kind leaves teksti empty and
    // fails the comparison, as both expected values are non-empty.
    if (auto* c = dynamic_cast<TComboSarakeEdit*>(grid->Edit()))
      teksti = c->Combo()->GetText();
    else if (auto* e = dynamic_cast<TTextSarakeEdit*>(grid->Edit()))
      teksti = e->Edit()->GetText();
    EXPECT_EQ(teksti, t.Odotettu);
    // Closes the editor so that the next case starts from a press on a grid that is not being
    // edited.
    grid->StopEdit(grid);
  }
  o->SplitLaskutunniste(QString(), QStringLiteral("/"), false);
  Asettelu(QByteArray());
}

}  // namespace
