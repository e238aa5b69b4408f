/*
 * Paints placement objects, the lesson boxes of a timetable week, into a bitmap and checks pixels,
 * edges and text. TViikko turns bars into chains, lets the organiser share out each day's width,
 * and makes one object per piece it hands back. The first test does this with the demo school and
 * some added lessons. The others work on single objects: edge hits, the repaint mark, small sizes,
 * and whether an object that has been painted before draws the same as a new one.
 */
#include "vakri/views/VakriSijOliot.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <functional>
#include <map>
#include <memory>

#include "Utils/SafeStringList.h"
#include "print/CellPrint.h"
#include "support/FakeVakriDemoKoulu.h"
#include "support/Restore.h"
#include "vakri/model/VakriJaksoValinta.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriKantaExport.h"
#include "vakri/views/VakriSijOrganizer.h"
#include "vakri/views/VakriVarit.h"
#include "support/TestSupport.h"

namespace {

QString KuvaPolku(const QString& Nimi) {
  return testsupport::RenderPath(Nimi);
}

// The bitmaps are loaded and handed to AddIkonit in this order.
const char* const IkonienNimet[] = {"NASTA",      "NUOLI_GREEN", "ARKKI",     "HAHMO",           "KYNA",
                                    "NUOLI_GRAY", "NUOLI_RED",   "TOISTO",    "ARKKI_BLUE", "ARKKI_WHITEBLUE",
                                    "POINT_WHITE", "POINT_GRAY"};

// A teacher's week drawn as the placement grid draws it: 8:00 to 15:00 at
// one pixel a minute, five day columns, each day laid out by the organiser.
struct TViikko {
  // A minute maps to the row Yla + minute - Alku: 9:45 is 585, so 20 + 585 - 480 = 125.
  static constexpr int Vasen = 40, Yla = 20, PaivaLeveys = 200, Alku = 480, Loppu = 900;
  // The extra pixel each way keeps the closing lines at x = 1040 and y = 440 inside the bitmap.
  std::unique_ptr<TBitmap> Kuva = std::make_unique<TBitmap>(Vasen + 5 * PaivaLeveys + 1, Yla + Loppu - Alku + 1);
  std::vector<std::unique_ptr<TBitmap>> Ikonit;
  // Declared after the bitmap and the icons, so the objects are destroyed before the things they
  // were given pointers to.
  std::vector<std::unique_ptr<TSijoitusOlio>> Oliot;
  // Borrowed pointers into Oliot, keyed by the placed bar, so a test can find the object of a bar
  // it made.
  std::map<TPalkki*, TSijoitusOlio*> Palkilla;

  TViikko() {
    for (const char* n : IkonienNimet) {
      auto b = std::make_unique<TBitmap>();
      b->LoadFromResourceName(HInstance, QString::fromLatin1(n));
      b->SetTransparent(true);
      Ikonit.push_back(std::move(b));
    }
    TCanvas* c = Kuva->Canvas();
    c->Font()->SetName(QStringLiteral("DejaVu Sans"));
    c->Brush()->SetColor(VakriVarit().clSijoitusTyhjaTaustaParil);
    c->FillRect(TRect(0, 0, Kuva->Width(), Kuva->Height()));
  }

  // Chains of the shown resource, one per placed chain head, laid out day
  // by day; Aseta sets an object up before it is painted.
  void Rakenna(TVakriKoulu* K, TResurssi* Ope, const std::vector<TPalkki*>& Palkit) {
    std::vector<std::unique_ptr<TPalkkiKetju>> ketjut;
    for (TPalkki* p : Palkit) {
      auto k = std::make_unique<TPalkkiKetju>();
      k->AddPalkki(p);
      k->Jarjesta(Ope, thVakriUser);
      // The times are worked out before the sort below, which orders the chains by day and start.
      k->LaskeKetjunAjat();
      ketjut.push_back(std::move(k));
    }
    // Chains of one day must stand next to each other, because the loop at the end flushes
    // whenever the day changes.
    std::stable_sort(ketjut.begin(), ketjut.end(), [](const auto& a, const auto& b) {
      if (a->KetjuPaiva() != b->KetjuPaiva()) return a->KetjuPaiva() < b->KetjuPaiva();
      return a->KetjuAlkaa() < b->KetjuAlkaa();
    });
    (void)K;
    TSijOrganizer o;
    o.SetPaivaLeveys(PaivaLeveys);
    // Called for each laid-out piece, with X1 and X2 as offsets inside the day's column. The piece
    // only points to its chain, so the owner is looked up in ketjut and the chain is moved into
    // the new object; the emptied slot cannot match again.
    o.SetOnFlushPala([&](TObject*, TObject* Pala, int32_t X1, int32_t X2) {
      auto* pala = static_cast<TSijPala*>(Pala);
      for (auto& k : ketjut)
        if (k.get() == pala->Ketju) {
          // Days count from 1 and columns from 0: Tuesday, day 2, starts at 40 + 1 * 200 = 240.
          const int paiva = pala->Paiva - 1;
          const int yla = Yla + pala->Alkaa - Alku, ala = Yla + pala->Loppuu - Alku;
          auto olio = std::make_unique<TSijoitusOlio>(std::move(k));
          olio->Naytettava = Ope;
          olio->SetCanvas(Kuva->Canvas());
          olio->SetPaint3D(false);
          std::vector<TBitmap*> ik;
          for (auto& b : Ikonit) ik.push_back(b.get());
          olio->AddIkonit(ik);
          olio->SetLeft(Vasen + paiva * PaivaLeveys + X1);
          olio->SetWidth(X2 - X1);
          // The uncut edges are kept beside the visible ones. A lesson from 7:30 to 8:45 gets
          // OrigTop -10 and bottom 65, while Top is held at 20 and the height becomes 45.
          olio->SetOrigTop(yla);
          olio->SetOrigBottom(ala);
          olio->SetTop(std::max(yla, Yla));
          olio->SetHeight(std::min(ala, Yla + Loppu - Alku) - olio->Top());
          // The raw pointer is stored before the object is moved into Oliot on the next line.
          Palkilla[olio->Ketju()->SijPalkki()] = olio.get();
          Oliot.push_back(std::move(olio));
          break;
        }
    });
    o.Clear();
    int paiva = -1;
    for (auto& k : ketjut) {
      // Flushing takes only chains added earlier, so k still owns its chain when it is read and
      // added below.
      if (k->KetjuPaiva() != paiva) o.Flush();
      paiva = k->KetjuPaiva();
      o.AddKetju(k.get(), paiva);
    }
    // The last day has no following day to trigger its flush.
    o.Flush();
  }
  void Piirra() {
    TCellPrint apu;
    for (auto& o : Oliot) o->Paint(nullptr, &apu);
  }
  TColor Pikseli(int X, int Y) const { return Kuva->Pixel(X, Y); }
};

struct VakriSijOliotTest : ::testing::Test {
  // The settings are set up before and again after each test, so changes made here do not reach
  // other tests.
  VakriSijOliotTest() {
    LataaVarit(nullptr, true);
    AlustaAsetukset();
  }
  ~VakriSijOliotTest() override { AlustaAsetukset(); }
  // Each login to a school shows the exam weeks again.
  testsupport::TRestoreBy<bool> FKoeviikot{NaytaKoeviikot, SetNaytaKoeviikot};
};

TEST_F(VakriSijOliotTest, TeachersWeekOfTheDemoSchool) {
  // The school pointer comes from vienti, which stays in scope for the whole test.
  std::unique_ptr<TCliKantaExport> vienti = RakennaFakeVakriKoulu(FakeVakriDemoKoko(), QStringLiteral("Demolukio"));
  TVakriKoulu* k = vienti->Koulu();
  // The first teacher with placed bars.
  TResurssi* ope = nullptr;
  std::vector<TPalkki*> palkit;
  // The loop stops at the first teacher who has a suitable bar; teachers without one leave palkit
  // empty and are passed over.
  for (int i = 0; i < k->Resurssit()->Count() && !ope; ++i) {
    auto* r = VakriOlioAs<TResurssi>(k->Resurssit(), i);
    if (r->Tyyppi() != vakrityyppi::Opettaja) continue;
    for (int j = 0; j < k->Palkit()->Count(); ++j) {
      auto* p = VakriOlioAs<TPalkki>(k->Palkit(), j);
      // Only the first bar of a placed chain is taken, so a chain of several bars does not turn up
      // more than once.
      if (p->IsSijoitus() && p->FirstPalkki() == p && p->MuutResurssit()->IndexOf(VakriItem(r)) >= 0)
        palkit.push_back(p);
    }
    if (!palkit.empty()) ope = r;
  }
  ASSERT_NE(ope, nullptr);
  ASSERT_GE(palkit.size(), 2u);
  // Three lessons more on Tuesday at 9:45: three side by side with the
  // teacher's own, one of them locked and one started before the day shown.
  TPalkki* eka = palkit[0];
  // Adds a lesson for the same teacher, group and period as the first bar; start and length are in
  // minutes, with 585 for 9:45.
  const auto lisaa = [&](int Paiva, int Alkaa, int Kesto) {
    TPalkki* p = k->CreatePalkki(eka->Ryhma());
    p->AddResurssi(ope);
    p->SetJakso(eka->Jakso());
    p->SetMinuutteja(Kesto);
    p->SetPaiva(static_cast<uint16_t>(Paiva));
    p->SetAlkaa(static_cast<uint16_t>(Alkaa));
    palkit.push_back(p);
    return p;
  };
  // The three run 9:45 to 11:00, 10:00 to 11:30 and 9:45 to 10:30. All overlap from 10:00 to
  // 10:30, so none can share a column with another.
  TPalkki* a = lisaa(2, 585, 75);
  TPalkki* b = lisaa(2, 600, 90);
  TPalkki* c = lisaa(2, 585, 45);
  TPalkki* leikattu = lisaa(4, 450, 75);  // 7:30, above the visible hours
  TPalkki* toinen = lisaa(5, 705, 75);
  TPalkki* valittu = lisaa(5, 795, 75);
  b->SetLukittu(true);
  // The model takes in the new bars here, before any chain is built from them.
  k->HandleChanges();

  TViikko v;
  v.Rakenna(k, ope, palkit);
  ASSERT_EQ(v.Oliot.size(), palkit.size());
  // The mark sits on the chain, which now belongs to the object, and it must be set before
  // painting.
  v.Palkilla.at(toinen)->Ketju()->SetIsToisenKoulunKetju(true);
  v.Piirra();
  // Nothing paints the week after this call, so the pixel checked further down shows that
  // selecting draws at once.
  v.Palkilla.at(valittu)->Select(true);
  const QImage kuva = v.Kuva->Image();
  ASSERT_TRUE(kuva.save(KuvaPolku(QStringLiteral("sijoitusoliot-viikko.png"))));

  // Tuesday's overlapping lessons share the day's width without gaps.
  const TSijoitusOlio* oa = v.Palkilla.at(a);
  const TSijoitusOlio* ob = v.Palkilla.at(b);
  const TSijoitusOlio* oc = v.Palkilla.at(c);
  const int tiistai = TViikko::Vasen + TViikko::PaivaLeveys;
  // The outermost edges must meet the column exactly, 240 and 440, while the widths below show
  // that it was shared.
  int vasen = std::min({oa->Left(), ob->Left(), oc->Left()});
  int oikea = std::max({oa->Right(), ob->Right(), oc->Right()});
  EXPECT_EQ(vasen, tiistai);
  EXPECT_EQ(oikea, tiistai + TViikko::PaivaLeveys);
  EXPECT_LT(oa->Width(), TViikko::PaivaLeveys);
  EXPECT_LT(ob->Width(), TViikko::PaivaLeveys);

  // An ordinary lesson: its background inside; the locked one shows the
  // pin at its right edge.
  EXPECT_EQ(v.Pikseli(oa->Left() + 3, oa->Top() + 3), VakriVarit().clSijoitusTausta);
  // Any pixel in the strip that has neither the background nor the text colour counts as part of
  // the pin.
  bool nasta = false;
  for (int y = ob->Top() + 3; y < ob->Top() + 20; ++y)
    for (int x = ob->Right() - 18; x < ob->Right() - 2; ++x)
      nasta = nasta || (v.Pikseli(x, y) != VakriVarit().clSijoitusTausta && v.Pikseli(x, y) != VakriVarit().clSijoitusText);
  EXPECT_TRUE(nasta);

  // The selected one is drawn in its text colour (black).
  const TSijoitusOlio* ov = v.Palkilla.at(valittu);
  EXPECT_EQ(v.Pikseli(ov->Left() + 4, ov->Bottom() - 4), VakriVarit().clSijoitusText);
  // Another school's lesson is tinted, not filled: lighter than the own.
  const TSijoitusOlio* ot = v.Palkilla.at(toinen);
  const TColor tint = v.Pikseli(ot->Left() + 4, ot->Bottom() - 4);
  EXPECT_NE(tint, VakriVarit().clSijoitusTausta);
  EXPECT_NE(tint, clWhite);
  // The lesson cut at the top fades below its top edge, darkest first.
  const TSijoitusOlio* ol = v.Palkilla.at(leikattu);
  // Confirms that the lesson really is cut, with -10 against 20, since the fade depends on it.
  EXPECT_LT(ol->OrigTop(), ol->Top());
  const int x = ol->Left() + ol->Width() / 2;
  // The shade is black, so a lower green value means a darker row; row 1 must be darker than row
  // 4.
  EXPECT_LT(GetGValue(ColorToRGB(v.Pikseli(x, ol->Top() + 1))), GetGValue(ColorToRGB(v.Pikseli(x, ol->Top() + 4))));
  // The shade darkens what lies under it: painted uncut, each shaded pixel
  // is that pixel with black laid over at the row's opacity.
  {
    // The shaded rows are copied first, because the repaint below draws over them. Row r is kept
    // at index r - 1.
    std::vector<std::vector<TColor>> varjossa;
    for (int r = 1; r <= 7; ++r) {
      varjossa.emplace_back();
      for (int xx = ol->Left() + 1; xx < ol->Right(); ++xx) varjossa.back().push_back(v.Pikseli(xx, ol->Top() + r));
    }
    // The object itself is not const, only the pointer taken above.
    auto* ol2 = const_cast<TSijoitusOlio*>(ol);
    const int orig = ol2->OrigTop();
    // With both tops equal the object no longer counts as cut, so this paint shows the same pixels
    // without the shade.
    ol2->SetOrigTop(ol2->Top());
    TCellPrint apu;
    ol2->Paint(nullptr, &apu);
    // Opacity out of 255 for rows 1 to 7. A channel of 200 under 80 should become 200 * 175 / 255
    // = 137; the last row is left as it was.
    const int peitto[] = {80, 40, 32, 24, 16, 8, 0};
    int erilaisia = 0;
    for (int r = 1; r <= 7; ++r)
      for (int xx = ol->Left() + 1; xx < ol->Right(); ++xx) {
        const uint32_t alla = static_cast<uint32_t>(ColorToRGB(v.Pikseli(xx, ol->Top() + r)));
        const uint32_t varj = static_cast<uint32_t>(ColorToRGB(varjossa[r - 1][xx - ol->Left() - 1]));
        // Counts pixels that differ from a sample in the middle of row 4. Without some, the check
        // would only have covered a plain background.
        if (alla != static_cast<uint32_t>(ColorToRGB(v.Pikseli(ol->Left() + ol->Width() / 2, ol->Top() + 4)))) ++erilaisia;
        for (int sh : {0, 8, 16}) {
          const int odotus = static_cast<int>((alla >> sh) & 0xFF) * (255 - peitto[r - 1]) / 255;
          // A difference of 2 is allowed for rounding in the blending.
          EXPECT_NEAR(static_cast<int>((varj >> sh) & 0xFF), odotus, 2) << "row " << r << " x " << xx;
        }
      }
    EXPECT_GT(erilaisia, 0) << "something besides the background lies under the shade";
    // Puts the cut back, so the object is again as Rakenna left it.
    ol2->SetOrigTop(orig);
  }
  // Text rows were laid out: the object's text holds the group.
  EXPECT_TRUE(oa->Text().contains(eka->Ryhma()->Caption().left(2))) << oa->Text().toStdString();
}

// The object covers 100 up to but not including 140. Rows 101 and 102 grab the top edge, 138 and
// 139 the bottom one; row 100 itself and row 140 grab neither.
TEST_F(VakriSijOliotTest, EdgeHitTestsAndSelection) {
  TSijoitusOlio o;
  o.SetTop(100);
  o.SetHeight(40);
  for (auto [y, yla, ala] : {std::tuple{100, false, false}, {101, true, false}, {102, true, false},
                             {103, false, false}, {138, false, true}, {139, false, true}, {140, false, false}}) {
    SCOPED_TRACE(y);
    EXPECT_EQ(o.CheckTopEdge(y), yla);
    EXPECT_EQ(o.CheckBottomEdge(y), ala);
  }
  EXPECT_FALSE(o.RePaint());
  o.SetPaintMahdollisuus(true);
  EXPECT_TRUE(o.RePaint());
  // Painting clears the repaint mark even on an object that was given no canvas.
  o.Paint(nullptr, nullptr);
  EXPECT_FALSE(o.RePaint());
}

TEST_F(VakriSijOliotTest, SmallObjectsShowNoTextIconsOrBadges) {
  TBitmap kuva(60, 60);
  TSijoitusOlio o;
  o.SetCanvas(kuva.Canvas());
  o.SetWidth(9);
  o.SetHeight(30);
  // One side of 9 pixels is enough to leave out the rows, however large the other side is.
  EXPECT_TRUE(o.RakennaRivit(kuva.Canvas(), 9, 30).empty());
  EXPECT_TRUE(o.RakennaRivit(kuva.Canvas(), 30, 9).empty());
}

// What a repaint draws must not depend on what the object kept from earlier
// paints: after a model change, a font change, a resize or a move, the
// object kept from before draws exactly what a new one draws.
TEST_F(VakriSijOliotTest, KeptTextLayoutFollowsModelFontAndSize) {
  auto k = std::make_unique<TVakriKoulu>();
  uint32_t seuraava = 1;
  // Gives each object the school reports here the next number from 1; it is set before the first
  // Create call so that no object misses it.
  k->OnZuvuzUrumerateClass = [&](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(seuraava++); };
  TResurssi* ope = k->CreateResurssi(vakrityyppi::Opettaja, 1, QStringLiteral("OPE"), QStringLiteral("Opettaja"),
                                     QStringLiteral("Olli"), {}, {}, {}, {});
  TKurssi* kurssi = k->CreateKurssi(1, QStringLiteral("MAA1"), QStringLiteral("Matematiikka"), {});
  TPalkki* p = k->CreatePalkki(k->CreateRyhma(vakrityyppi::Ryhma, kurssi, QStringLiteral("MAA1.1"), {}));
  p->AddResurssi(ope);
  p->SetMinuutteja(75);
  p->SetPaiva(1);
  p->SetAlkaa(480);
  k->HandleChanges();

  TBitmap kuva(300, 200);
  // Must outlive the objects below, which are given raw pointers to its icons.
  TViikko ikonit;  // for its icon set
  std::vector<TBitmap*> ik;
  for (auto& b : ikonit.Ikonit) ik.push_back(b.get());
  // Builds a new chain and object from the model as it is at the time of the call, with nothing
  // kept from earlier paints.
  const auto uusi = [&] {
    auto ketju = std::make_unique<TPalkkiKetju>();
    ketju->AddPalkki(p);
    ketju->Jarjesta(ope, thVakriUser);
    ketju->LaskeKetjunAjat();
    auto o = std::make_unique<TSijoitusOlio>(std::move(ketju));
    o->Naytettava = ope;
    o->SetCanvas(kuva.Canvas());
    o->SetMoodi({rmOpt});
    o->SetPaint3D(false);
    o->AddIkonit(ik);
    return o;
  };
  // The original edges equal the visible ones, so the fade for cut lessons never enters the
  // comparison.
  const auto aseta = [](TSijoitusOlio& o, int X, int Y, int W, int H) {
    o.SetLeft(X);
    o.SetTop(Y);
    o.SetOrigTop(Y);
    o.SetWidth(W);
    o.SetHeight(H);
    o.SetOrigBottom(Y + H);
  };
  TCellPrint apu;
  // Clears the whole bitmap first, so two images differ only through what Paint drew, and a moved
  // object leaves no trace at its old place.
  const auto piirra = [&](TSijoitusOlio& o) {
    kuva.Canvas()->Brush()->SetColor(clWhite);
    kuva.Canvas()->FillRect(TRect(0, 0, 300, 200));
    o.Paint(nullptr, &apu);
    return kuva.Image();
  };
  kuva.Canvas()->Font()->SetName(QStringLiteral("DejaVu Sans"));

  // Each change is applied on top of the earlier ones: the narrower box, for example, still shows
  // the new name, the lock and the other font.
  struct TMuutos {
    const char* Nimi;
    std::function<void(TSijoitusOlio&)> Tee;
  };
  const TMuutos muutokset[] = {
      {"teacher renamed", [&](TSijoitusOlio&) { ope->SetNimi(QStringLiteral("Rehtori")); k->HandleChanges(); }},
      {"bar locked", [&](TSijoitusOlio&) { p->SetLukittu(true); k->HandleChanges(); }},
      {"font", [&](TSijoitusOlio&) { kuva.Canvas()->Font()->SetName(QStringLiteral("DejaVu Serif")); }},
      {"wider", [&](TSijoitusOlio& o) { aseta(o, 10, 10, 200, 70); }},
      {"narrower", [&](TSijoitusOlio& o) { aseta(o, 10, 10, 50, 70); }},
      {"moved", [&](TSijoitusOlio& o) { aseta(o, 100, 60, 50, 70); }},
      {"lower", [&](TSijoitusOlio& o) { aseta(o, 100, 60, 50, 30); }},
  };
  // Narrow enough that the row is wrapped by the cell printer.
  std::unique_ptr<TSijoitusOlio> pidetty = uusi();
  aseta(*pidetty, 10, 10, 60, 70);
  QImage ennen = piirra(*pidetty);
  // Painted once more so that the first change meets an object that has already repainted from
  // what it kept.
  piirra(*pidetty);
  for (const TMuutos& m : muutokset) {
    SCOPED_TRACE(m.Nimi);
    m.Tee(*pidetty);
    const QImage jalkeen = piirra(*pidetty);
    std::unique_ptr<TSijoitusOlio> tuore = uusi();
    // The new object takes its place and size from the kept one after the change, so only kept
    // state could make the images differ.
    aseta(*tuore, pidetty->Left(), pidetty->Top(), pidetty->Width(), pidetty->Height());
    const QImage odotettu = piirra(*tuore);
    // The change has to be visible, or the equality on the next line would prove nothing.
    EXPECT_NE(jalkeen, ennen);
    EXPECT_EQ(jalkeen, odotettu);
    EXPECT_EQ(piirra(*pidetty), odotettu);  // and again from what it kept
    EXPECT_EQ(pidetty->Text(), tuore->Text());
    // The next change is compared with this picture, not with the very first one.
    ennen = jalkeen;
  }
  // The new name survives all the later changes of font, size and place.
  EXPECT_TRUE(pidetty->Text().contains(QStringLiteral("Rehtori"))) << pidetty->Text().toStdString();
}

}  // namespace
