// Value, choice and memo columns, and the columns of teachers, types,
// bars and chains, on model objects made in the test.
#include <gtest/gtest.h>

#include "RyhCtrlTestSupport.h"
#include "platform/StdCtrls.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/model/VakriUser.h"
#include "vakri/views/VakriVarit.h"

namespace ryhctrltest {
namespace {

// Fixture for the column tests. Rights checks are overridden once in the constructor, so the
// editability these tests see comes from the column and the row object.
class RyhCtrlArvotTest : public RyhCtrlFixture {
 protected:
  RyhCtrlArvotTest() { grid->SetOverrideOikeudet(true); }
  // Appends the column to the grid and hands back the same pointer in its own type, so a test can
  // call methods that the base column lacks. Columns stand from left to right in call order, and
  // every one gets the same caption "S". The tests pass in a plain new and do not delete the
  // column themselves.
  template <class T>
  T* Sarake(T* S, int Leveys = 120) {
    grid->AddSarake(S, QStringLiteral("S"), Leveys);
    return S;
  }
};

// Walks a table of lock states. The object's own lock gives "Kaikilta" whatever the group flags
// are; without it the student flag is looked at before the other-schools flag, and with no flag
// set the text is empty.
TEST_F(RyhCtrlArvotTest, LockColumnShowsTheObjectsOrItsGroupsState) {
  auto* s = Sarake(new TLukittuSarake);
  struct TTapaus {
    const char* Nimi;
    bool Lukittu, MuutKoulut, Oppilailta, Palkki;
    QString Teksti;
  };
  const std::vector<TTapaus> tapaukset = {
      {"free group", false, false, false, false, QString()},
      {"locked object wins over the group's flags", true, true, true, false, QStringLiteral("Kaikilta")},
      {"other schools", false, true, false, false, QStringLiteral("Ulkopuolisilta")},
      {"students win when both are set", false, true, true, false, QStringLiteral("Opiskelijoilta")},
      {"a bar shows its group's state", false, true, false, true, QStringLiteral("Ulkopuolisilta")},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TRyhma r;
    // The own lock is put on the group just when the group itself is the row. In the bar case the
    // text has to come from the flags of the group behind the bar.
    r.SetLukittu(t.Lukittu && !t.Palkki);
    r.SetLukittuMuutKoulut(t.MuutKoulut);
    r.SetLukittuOppilailta(t.Oppilailta);
    // The bar is declared after the group it points to, so it is destroyed first and its group
    // outlives it.
    TPalkki p;
    p.SetRyhma(&r);
    // One branch needs the cast because a bar pointer and a group pointer have no common type for
    // the conditional expression; the other then converts to TObject* by itself.
    TObject* o = t.Palkki ? static_cast<TObject*>(&p) : &r;
    EXPECT_EQ(s->GetStrSisalto(o), t.Teksti);
  }
  TOpettaja ope;
  EXPECT_EQ(s->GetStrSisalto(&ope), QString()) << "neither a group nor a bar";
  // A teacher has no group flags to fall back on, yet its own lock is read the same way as a
  // group's.
  ope.SetLukittu(true);
  EXPECT_EQ(s->GetStrSisalto(&ope), QStringLiteral("Kaikilta"));
  // The choice text is read as a number, and text that is not a number falls back to 0.
  EXPECT_EQ(s->GetRealIndex(QStringLiteral("3")), 3);
  EXPECT_EQ(s->GetRealIndex(QStringLiteral("x")), 0);
}

// Row a takes its state from its class and row b from itself. A class in mode 2 closes the row for
// editing and greys its text, while a class left in its default mode leaves the decision to the
// student's own mode.
TEST_F(RyhCtrlArvotTest, WebHideEditabilityAndColourAreDecidedPerRow) {
  auto* s = Sarake(new TPiilotaHoplossaValintaSarake);
  LataaVarit(nullptr, true);
  TLuokka piilotettu, auki;
  piilotettu.SetPiilotaHoplossaMode(2);
  TOppilas a, b;
  a.SetMainRyhma(&piilotettu);
  b.SetMainRyhma(&auki);
  b.SetPiilotaHoplossaMode(1);
  grid->AddOlio(&a);
  grid->AddOlio(&b);
  Kuva();
  // Whatever row was read last, each row answers for itself.
  for (TObject* viimeksi : {static_cast<TObject*>(&a), static_cast<TObject*>(&b)}) {
    // The read is made for its side effect alone. If the column kept the last row's state in a
    // member, the checks below would give row a's answer for b, or b's for a, in one of the two
    // rounds.
    s->GetStrSisalto(viimeksi);
    EXPECT_FALSE(s->EditSallittu(&a));
    EXPECT_TRUE(s->EditSallittu(&b));
    EXPECT_EQ(s->RiviEditMode(&a), editNone);
    EXPECT_EQ(s->RiviEditMode(&b), editValinta);
    EXPECT_EQ(s->TekstiVari(&a), grid->Varit().RyhEiKohdeText);
    EXPECT_NE(s->TekstiVari(&b), grid->Varit().RyhEiKohdeText);
  }
  // The text follows the same rule: a shows its class's mode 2 as "Opiskelijoilta", and b shows
  // its own mode 1 as "Kaikilta".
  EXPECT_EQ(s->GetStrSisalto(&a), QStringLiteral("Opiskelijoilta"));
  EXPECT_EQ(s->GetStrSisalto(&b), QStringLiteral("Kaikilta"));
  EXPECT_EQ(s->EditMode(), editValinta) << "the column's own mode is not rewritten by reads";

  auto* sij = Sarake(new TPiilotaSijoitusHoplossaValintaSarake);
  // The placement variant has a text for mode 2 alone; modes 0 and 1 both read as empty.
  for (uint8_t moodi : {0, 1, 2}) {
    TPalkki p;
    p.SetPiilotaHoplossaMode(moodi);
    EXPECT_EQ(sij->GetStrSisalto(&p), moodi == 2 ? QStringLiteral("Opiskelijoilta") : QString());
  }
  // The list position is not the stored mode here: position 1 stands for mode 2 and position 0 for
  // mode 0, so writing the position straight to the object would store the wrong mode.
  EXPECT_EQ(sij->GetRealIndex(QStringLiteral("1")), 2);
  EXPECT_EQ(sij->GetRealIndex(QStringLiteral("0")), 0);
}

// Minutes or percents of the test rows.
struct TAika : TAikaInfoSarake {
  // The sort form decides how the base class treats the values, so one test column can serve both
  // as the minutes column and as the percent column.
  explicit TAika(TSortMuoto M) { FSortMuoto = M; }
  int GetIntSisalto(TObject* O) override { return R(O) ? R(O)->FLuku : 0; }
  // Dividing by 4.0 keeps the quarter fractions: a row with 30 gives 7.5 and one with -90 gives
  // -22.5. An object for which R() gives null counts as 0.
  double GetDecSisalto(TObject* O) override { return R(O) ? R(O)->FLuku / 4.0 : 0; }
  // Sends the sum cell to the base class's time painting, which is the code under test.
  void PaintSumma() override { PaintAikaSumma(); }
};

TEST_F(RyhCtrlArvotTest, TimeAndPercentSumRows) {
  auto* aika = Sarake(new TAika(srtKlo), 100);
  auto* pros = Sarake(new TAika(srtPercent), 100);
  grid->SetShowSummat(true);
  // An empty grid paints no percent mean (no division by zero rows).
  QImage kuva = Kuva();
  // Text pixels of the sum row's cell: red ones or dark ones.
  auto tummia = [&](TRyhSarake* S, uint32_t Vari) {
    // The search starts one row height plus 20 pixels above the grid's bottom edge, which covers
    // the sum row with some slack. The loop clamps the start to 0 in case the grid is lower than
    // that.
    const int y0 = grid->Height() - grid->Rivikorkeus() - 20;
    int n = 0;
    for (int y = std::max(y0, 0); y < kuva.height(); ++y)
      for (int x = S->Left() + 2; x < S->Left() + S->Width() - 2; ++x) {
        const QColor c(Pikseli(kuva, x, y));
        // The limits are loose because the edges of drawn letters blend with the background; an
        // exact colour match would miss many text pixels.
        const bool punainen = c.red() > 150 && c.green() < 90 && c.blue() < 90;
        const bool musta = c.red() < 90 && c.green() < 90 && c.blue() < 90;
        // The argument just picks between two counters: 0xFF0000 counts red pixels, and any other
        // value counts dark ones.
        if (Vari == 0xFF0000 ? punainen : musta) ++n;
      }
    return n;
  };
  EXPECT_EQ(tummia(pros, 0x000000), 0);
  EXPECT_EQ(pros->GetInfo(nullptr), QString());
  rivit.push_back(std::make_unique<TRivi>(1, QStringLiteral("a"), -90));
  rivit.push_back(std::make_unique<TRivi>(2, QStringLiteral("b"), 30));
  rivit.push_back(std::make_unique<TRivi>(3, QStringLiteral("c"), 0));
  for (auto& r : rivit) grid->AddOlio(r.get());
  EXPECT_EQ(aika->GetInfo(rivit[2].get()), QString()) << "zero minutes are empty";
  EXPECT_EQ(pros->GetInfo(rivit[1].get()), QStringLiteral("7,50%"));
  // The sum row has already been painted once with no rows, so the column sums are reset before
  // the next picture.
  grid->NollaaSarakeSummaRivit();
  // The counter captured the image by reference, so assigning the new picture here is enough for
  // the checks below to look at it.
  kuva = Kuva();
  kuva.save(RenderDir() + QStringLiteral("/ryhctrl-aikasumma.png"));
  // The total is -90 + 30 + 0 = -60 minutes.
  EXPECT_GT(tummia(aika, 0xFF0000), 0) << "a negative total is red";
  // The mean is (-22.5 + 7.5 + 0) / 3 = -5 percent.
  EXPECT_GT(tummia(pros, 0xFF0000), 0) << "the mean of -22,5, 7,5 and 0 is negative";
}

// Returns the row's whole name, line breaks included, and leaves the cutting to the first line to
// the memo base class.
struct TMemo : TInfoMemoSarake {
  QString GetInfo(TObject* O) override { return R(O) ? R(O)->FNimi : QString(); }
  QString GetStrSisalto(TObject* O) override { return GetInfo(O); }
};

TEST_F(RyhCtrlArvotTest, MemoShowsItsFirstLineAndThePencilOnTheHighlightedRow) {
  auto* m = Sarake(new TMemo, 200);
  rivit.push_back(std::make_unique<TRivi>(1, QStringLiteral("eka\r\ntoinen paljon pidempi rivi")));
  rivit.push_back(std::make_unique<TRivi>(2, QStringLiteral("yksi")));
  for (auto& r : rivit) grid->AddOlio(r.get());
  Kuva();
  EXPECT_EQ(m->EkaRivi(rivit[0].get()), QStringLiteral("eka"));
  // The row with a second line keeps its hint even though its first line fits in the column,
  // because the rest of the text is not visible in the cell.
  EXPECT_TRUE(m->AlwaysShowHint(rivit[0].get()));
  EXPECT_FALSE(m->AlwaysShowHint(rivit[1].get()));
  // The width counts the first line and the left margin. The longer second line must not widen it,
  // or the column would be sized for text it does not draw.
  EXPECT_EQ(m->InfoWidth(rivit[0].get()),
            grid->TmpBitmap()->Canvas()->TextWidth(QStringLiteral("eka")) + m->MarginLeft(rivit[0].get()));
  // The pencil's box is 14 pixels wide and sits against the column's right edge; the pixel counter
  // below looks inside its left and right limits.
  const TRect laatikko = m->PencilBox();
  EXPECT_EQ(laatikko.Right, m->Left() + m->Width());
  EXPECT_EQ(laatikko.Left, laatikko.Right - 14);
  grid->SetKorostettuRivi(0);
  const QImage kuva = Kuva();
  kuva.save(RenderDir() + QStringLiteral("/ryhctrl-memo.png"));
  auto eiValkoisia = [&](int Rivi) {
    int n = 0;
    // Rows are located from the top of the paint area by row height, and two pixels are skipped at
    // the top and bottom so that lines between rows are not counted. White and the selected-row
    // background are both treated as blank, so the highlight itself does not pass for a pencil.
    const int y0 = grid->PiirtoRect().Top + Rivi * grid->Rivikorkeus();
    for (int y = y0 + 2; y < y0 + grid->Rivikorkeus() - 2; ++y)
      for (int x = laatikko.Left + 1; x < laatikko.Right - 1; ++x)
        if (Pikseli(kuva, x, y) != 0xFFFFFF && Pikseli(kuva, x, y) != Rgb(grid->Varit().RyhValittuTausta)) ++n;
    return n;
  };
  EXPECT_GT(eiValkoisia(0), 0) << "the pencil on the highlighted row";
  EXPECT_EQ(eiValkoisia(1), 0) << "no pencil elsewhere";
}

// ---- teachers, types, bars and chains

TEST_F(RyhCtrlArvotTest, EmploymentDatesTurnRedOnlyWhenTheEndIsBeforeTheStart) {
  auto* alk = Sarake(new TTyosuhdeAlkSarake);
  auto* lop = Sarake(new TTyosuhdeLopSarake);
  auto* viikot = Sarake(new TOpeOpetustyoViikotSarake);
  Kuva();
  struct TTapaus {
    int32_t Alk, Lop;
    bool Punainen;
  };
  const int32_t maalis = static_cast<int32_t>(EncodeDate(2025, 3, 5));
  // Zero means that a date is not set, so the last two cases have nothing to compare. An end on
  // the start day is valid too; one day earlier is the smallest span that turns red.
  for (const TTapaus& t : std::vector<TTapaus>{{maalis, maalis - 1, true}, {maalis, maalis, false}, {0, maalis, false},
                                              {maalis, 0, false}}) {
    SCOPED_TRACE(t.Lop);
    TOpettaja o;
    o.SetTyosuhdeAlk(t.Alk);
    o.SetTyosuhdeLop(t.Lop);
    // Both columns judge the same pair of dates, so they turn red together whichever date the user
    // looks at. TColor holds red in its lowest byte, which makes 0x0000FF red.
    EXPECT_EQ(alk->TekstiVari(&o) == TColor(0x0000FF), t.Punainen);
    EXPECT_EQ(lop->TekstiVari(&o) == TColor(0x0000FF), t.Punainen);
    EXPECT_EQ(alk->GetStrSisalto(&o), t.Alk > 0 ? QStringLiteral("05.03.2025") : QString());
  }
  // One teacher has weeks of their own and the other has none; the second takes the colour used
  // for values that come from the school.
  TOpettaja oma, koulun;
  oma.SetOpetustyoViikot(MakeMurto(38, 1, true));
  EXPECT_EQ(viikot->GetInfo(&oma), QStringLiteral("38"));
  EXPECT_NE(viikot->TekstiVari(&oma), grid->Varit().RyhEiKohdeText);
  EXPECT_EQ(viikot->TekstiVari(&koulun), grid->Varit().RyhEiKohdeText) << "the school's weeks are shown in green";
}

TEST_F(RyhCtrlArvotTest, CheckColumnsOfTypesAndTheReadOnlyWorkloadColumn) {
  auto* tyo = Sarake(new TLaskeTyomaariinSarake, 40);
  auto* laajuus = Sarake(new TLaskeLaajuusSarake, 40);
  auto* paall = Sarake(new TSalliPaallekkaisyydetSarake, 40);
  // The workload column derives from the same family as the check columns below but is for
  // information: it takes no editor, sorts as text and leaves the sum row empty.
  EXPECT_EQ(tyo->EditMode(), editNone);
  EXPECT_TRUE(tyo->InfoSarake());
  EXPECT_EQ(tyo->SortMuoto(), srtText);
  EXPECT_FALSE(tyo->ShowSumma());
  EXPECT_EQ(tyo->SummaRiviText(), QString());
  for (TRastiSarake* s : {static_cast<TRastiSarake*>(laajuus), static_cast<TRastiSarake*>(paall)}) {
    EXPECT_EQ(s->EditMode(), editCheck);
    EXPECT_EQ(s->SortMuoto(), srtInteger);
  }
  TKurssiTyyppi t;
  t.SetLasketaanLaajuuksiin(true);
  t.SetSalliPaallekkaisyydet(true);
  EXPECT_EQ(laajuus->GetStrSisalto(&t), QStringLiteral("X"));
  EXPECT_EQ(paall->GetStrSisalto(&t), QStringLiteral("X"));
  // A column can meet a row of a kind it was not made for. It must answer with an empty text
  // instead of reading the teacher as a course type.
  TOpettaja ope;
  EXPECT_EQ(laajuus->GetStrSisalto(&ope), QString());
}

TEST_F(RyhCtrlArvotTest, WorkTimeTypeChoicesAndBarCaptionWithLeadNumber) {
  TVakriKoulu koulu;
  grid->SetKoulu(&koulu);
  auto* ta = Sarake(new TTAlajiSarake);
  ta->SetEditMode(editCombo);
  TOpettaja ope;
  TKurssiTyyppi kt;
  grid->AddOlio(&ope);
  grid->AddOlio(&kt);
  Kuva();
  ASSERT_TRUE(grid->StartEdit(ta, 0));
  // The list belongs to the caller once it is returned, so the test holds it in a unique_ptr.
  std::unique_ptr<TSafeStringList> l(ta->GetVaihtoehdot());
  ASSERT_NE(l, nullptr);
  const std::unique_ptr<TSafeStringList> nimet = koulu.TALajiVaihtoehdot();
  // What names a newly made school has is not fixed by this test, so both outcomes are accepted.
  // With no names the list still has one empty entry.
  if (nimet->Count() == 0) {
    EXPECT_EQ(l->Count(), 1) << "one empty entry when the school has no names";
    EXPECT_EQ(l->Strings(0), QString());
  } else {
    EXPECT_EQ(l->Count(), nimet->Count());
  }
  grid->StopEdit(grid);
  // The null list is checked just when a newly made type is not counted in workloads, because the
  // rule applies to such types alone.
  if (!kt.LasketaanTyomaariin()) {
    ASSERT_TRUE(grid->StartEdit(ta, 1));
    std::unique_ptr<TSafeStringList> ei(ta->GetVaihtoehdot());
    EXPECT_EQ(ei, nullptr) << "a type not counted in workloads offers no choices";
    grid->StopEdit(grid);
  }

  auto* cap = Sarake(new TPalkkiCaptionSarake);
  TPalkki p;
  p.SetNimi(QStringLiteral("MA1"));
  // The plain caption is read first and used as the reference, so the test depends on the added
  // "3: " and not on how the rest of the caption is built.
  const QString perus = cap->GetStrSisalto(&p);
  cap->SetNaytaJohtoNumero(true);
  EXPECT_EQ(cap->GetStrSisalto(&p), perus) << "no lead number, no prefix";
  p.SetJohtoNumero(QStringLiteral("3"));
  EXPECT_EQ(cap->GetStrSisalto(&p), QStringLiteral("3: ") + perus);
  TRyhma muu;
  grid->SetSelectedAliOlio(&muu);
  EXPECT_EQ(cap->GetStrSisalto(&p), QString()) << "a chain without the selected group shows nothing";
  // The selected group is a local of this test while the grid lives on in the fixture, so the
  // pointer is taken back before the group is destroyed.
  grid->SetSelectedAliOlio(nullptr);
}

// A placement type that does not suit a piece draws the piece in the
// not-allowed colour. With a teacher ordering the chain the type tested is
// the teacher's own on the chain, while the piece's text stays its own type.
TEST_F(RyhCtrlArvotTest, APlacementTypeNotAllowedForAPieceColoursIt) {
  KetjuKoulu S;
  auto* s = Sarake(new TKetjunSijoitusTyyppiSarake);
  // Two placement types with opposite rules: one allows teaching, the other allows reservations
  // but no teaching. The pieces of the chain are lessons, so the second does not suit them.
  TSijoitusTyyppi* tuki = S.K->CreateSijoitustyyppi(QStringLiteral("Tukiopetus"), QStringLiteral("TUKI"));
  tuki->SetSalliOpetus(true);
  TSijoitusTyyppi* kokous = S.K->CreateSijoitustyyppi(QStringLiteral("Kokousaika"), QStringLiteral("KOKA"));
  kokous->SetSalliOpetus(false);
  kokous->SetSalliVaraus(true);
  TPalkki* eka = S.Ketju({S.Ryhmat[0], S.Ryhmat[1]}, MakeMurto(2, 1, true));
  TPalkki* toka = eka->KetjuNext;
  ASSERT_NE(toka, nullptr);
  eka->SetPalkinSijoitusTyyppi(tuki);
  TResurssi* ope = S.Ope[0];
  toka->AddResurssi(ope);
  // The teacher's own placement type is kept in a separate record tied to one piece and one
  // teacher. It is attached to the second piece, so the first piece can learn of it just by going
  // through the chain.
  TPalkinResurssinTieto* tieto = S.K->CreatePalkinResurssinTieto(nullptr);
  tieto->SetResurssi(ope);
  tieto->SetSijoitusTyyppi(kokous);
  toka->AddPalkinResurssinTieto(tieto);
  struct TTapaus {
    const char* Nimi;
    TPalkki* Pala;
    TVakriBaseClass* Kohde;
    QString Teksti;
    bool Varoitus;
  };
  const TTapaus tapaukset[] = {
      {"the teacher's meeting type on its own piece", toka, ope, QStringLiteral("KOKA"), true},
      {"the teacher's meeting type tested on the other piece", eka, ope, QStringLiteral("TUKI"), true},
      {"without a teacher the piece's own teaching type", eka, nullptr, QStringLiteral("TUKI"), false},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    EXPECT_EQ(s->GetPalkkiInfo(t.Pala, t.Kohde), t.Teksti);
    // The method changes the colour through a reference and leaves it alone when the type suits
    // the piece, so starting from black makes "no warning" visible as black.
    TColor vari = clBlack;
    s->PalkkiTekstiVari(t.Pala, t.Kohde, vari);
    // For the first piece with the teacher given, the text is its own "TUKI", but the type tested
    // is the teacher's "KOKA" from the second piece, so the colour warns. Without the teacher
    // "TUKI" itself is tested, and it allows teaching.
    EXPECT_EQ(vari, t.Varoitus ? VakriVarit().clEiSallittuText : clBlack);
  }
}

}  // namespace
}  // namespace ryhctrltest
