// The study-record panel's scope summary beside the tree, the unit menu,
// the course information of the course menu's title and the tree's hint,
// and the enlarged panel as drawn.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

#include "controls/LargeFonts.h"
#include "controls/QuorTree.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/Format.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/Graphics.h"
#include "platform/SystemMetrics.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/ArvPohjaTestSupport.h"
#include "registry/gradescreens/InfoPanel.h"
#include "registry/gradescreens/arvpohja.h"
#include "registry/grades/CliCache.h"
#include "registry/grades/OhjelmanCachet.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeDemoOpsi.h"
#include "support/TestSupport.h"

using namespace arvpohjatest;

namespace {

// A stored scope: numerator and denominator of a fraction.
QByteArray Laajuus(int Osoittaja, int Nimittaja) { return fakeserver::Int32Le(Osoittaja | (Nimittaja << 16)); }

// A graded record (grade card 5) of 20.5.2026 with its own scope.
QByteArray Arvioitu(const QByteArray& Ov, std::map<int32_t, QByteArray> Muut = {}) {
  Muut[1] = QByteArray(1, 5);
  Muut[2] = fakeserver::FakePvm(2026, 5, 20);
  Muut[3] = Ov;
  return fakedemoopsi::SuoritusKohdat(Muut);
}

class ArvPohjaInfoTest : public ArvPohjaFixture {
 protected:
  // The summary's rows as "caption|value", a bold row marked with "*".
  static std::vector<QString> Rivit(TArvPohja* P) {
    std::vector<QString> out;
    InfoPanel::TInfoPanel* i = P->Info();
    for (int r = 0; r < i->InfoLkm(); ++r) {
      const InfoPanel::TInfoTyyppiText& t = i->Rivi(r);
      out.push_back((t.TextStyle == InfoPanel::tsBold ? QStringLiteral("*") : QString()) + t.Caption +
                    QLatin1Char('|') + t.Value);
    }
    return out;
  }
  static QString Tyyppi(int32_t T) { return OhjelmanCachet()->KurssiTyypit()->GetLocaleNimi(T, 0, true); }
  static QString Luku(const char* Teksti) {
    return QString::fromLatin1(Teksti).replace(QLatin1Char('.'), FormatSettings().DecimalSeparator);
  }
  // Student 3 with graded courses 3 (type 1), 23 (type 4) and 5 (type 2
  // by the curriculum) of these scopes.
  TArvPohja* Opiskelija(const QByteArray& Ov3, const QByteArray& Ov23, const QByteArray& Ov5,
                        const std::vector<int>& Oikeudet = Kaikki()) {
    Store().Put(QStringLiteral("OppSuor"), 3, {{3, Arvioitu(Ov3)}, {23, Arvioitu(Ov23)}, {5, Arvioitu(Ov5)}});
    TArvPohja* p = Avaa(Oikeudet, 3);
    p->LaajuusItem(ltOv)->Click();
    return p;
  }
};

// Every value with the decimals the most precise one needs, at most two:
// per course type, the totals, the rules between them. The third courses
// (type 4) are not summed, so the totals leave course 23 out.
TEST_F(ArvPohjaInfoTest, TheSummaryShowsTheScopesWithCommonDecimals) {
  struct Case {
    const char* nimi;
    QByteArray ov3, ov23, ov5;
    const char *t1, *t4, *t2, *yht;
  } const cases[] = {
      {"2, 0.25 and 1.5", Laajuus(2, 1), Laajuus(1, 4), Laajuus(3, 2), "2.00", "0.25", "1.50", "3.50"},
      {"2, 3 and 1", Laajuus(2, 1), Laajuus(3, 1), Laajuus(1, 1), "2", "3", "1", "3"},
      {"2, 1.5 and 1", Laajuus(2, 1), Laajuus(3, 2), Laajuus(1, 1), "2.0", "1.5", "1.0", "3.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    TArvPohja* p = Opiskelija(c.ov3, c.ov23, c.ov5);
    const std::vector<QString> odotus = {
        QStringLiteral("*Valinnat (ov)|##"),
        QStringLiteral("*Suoritukset (ov)|##"),
        Tyyppi(1) + QLatin1Char('|') + Luku(c.t1),
        Tyyppi(4) + QLatin1Char('|') + Luku(c.t4),
        Tyyppi(2) + QLatin1Char('|') + Luku(c.t2),
        QStringLiteral("|#LINE#"),
        QStringLiteral("*Suorituksia yhteensä|") + Luku(c.yht),
        QStringLiteral("|#DLINE#"),
        QStringLiteral("*Kaikki yhteensä|") + Luku(c.yht),
    };
    EXPECT_EQ(Rivit(p), odotus);
  }
}

// Choices only: no completions section and no grand total; hidden scopes
// leave the panel empty; the unit entries are checked one at a time.
TEST_F(ArvPohjaInfoTest, WhatTheRightsAndTheUnitLeaveOut) {
  Store().Put(QStringLiteral("OppSuor"), 3,
              {{3, fakedemoopsi::Suoritus(2025, 0, 0, 0, 0, 0, 0)}, {4, fakedemoopsi::Suoritus(2025, 0, 0, 0, 0, 0, 0)}});
  TArvPohja* p = Avaa({1, 2, 3, 15, 100, 105, 110}, 3);
  p->LaajuusItem(ltOp)->Click();
  EXPECT_TRUE(p->LaajuusItem(ltOp)->Checked());
  EXPECT_FALSE(p->LaajuusItem(ltOv)->Checked());
  EXPECT_EQ(p->LaajuusStr(), QStringLiteral("op"));
  const std::vector<QString> rivit = Rivit(p);
  ASSERT_FALSE(rivit.empty());
  EXPECT_EQ(rivit.front(), QStringLiteral("*Valinnat (op)|##"));
  EXPECT_EQ(rivit.back(), QStringLiteral("*Valintoja yhteensä|4")) << "two courses of 2 credits";
  for (const QString& r : rivit) {
    EXPECT_FALSE(r.startsWith(QStringLiteral("*Suoritukset"))) << r.toStdString();
    EXPECT_FALSE(r.startsWith(QStringLiteral("*Kaikki yhteensä"))) << r.toStdString();
  }
  p->LaajuusItem(ltHidden)->Click();
  EXPECT_EQ(p->Info()->InfoLkm(), 0);
  EXPECT_TRUE(p->LaajuusStr().isEmpty());
  EXPECT_TRUE(p->KurssiInfo(3, false, nullptr, 0).startsWith(QStringLiteral("Matematiikka 1, 0  tyyppi: ")))
      << p->KurssiInfo(3, false, nullptr, 0).toStdString();
}

// The course menu's title: a long name cut to 47 characters and "...",
// the scope, type and card number after it in full.
TEST_F(ArvPohjaInfoTest, TheCourseMenuTitleCutsALongName) {
  const QByteArray nimi(60, 'x');
  Store().PutField(QStringLiteral("Kurssit"), 3, 2, nimi);
  TArvPohja* p = Opiskelija(Laajuus(2, 1), Laajuus(1, 4), Laajuus(3, 2));
  const QString odotus =
      QString(47, QLatin1Char('x')) + QStringLiteral("..., 2 ov tyyppi: ") + Tyyppi(1) + QStringLiteral(", kortti: 3");
  EXPECT_EQ(p->KurssiInfo(3, false, nullptr, 50), odotus);
  p->PageCtrl()->SetActivePage(p->Sivu(0));
  p->PuuNodeClick(p->Puu(), p->Puu()->Items()->DataNode(3), mbRight);
  EXPECT_EQ(p->InfoItem()->Caption(), odotus);
  EXPECT_TRUE(p->KurssiInfo(3, true, nullptr, 0).startsWith(QString::fromLatin1(nimi) + QStringLiteral(", 2 ov")))
      << "the hint keeps the whole name";
}

// The hint: the grade line, the extra information and the links, each on
// its own line; a choice names its school year and period.
TEST_F(ArvPohjaInfoTest, TheHintListsTheRecordsDetails) {
  QByteArray naytot = fakeserver::Int16Le(3);
  for (int32_t k : {1, 2, 3}) naytot += fakeserver::Len16(fakeserver::Int32Le(k));
  Store().Put(QStringLiteral("OppSuor"), 3,
              {{3, Arvioitu(Laajuus(2, 1), {{11, fakeserver::Len16("Hyvin tehty")}, {23, fakeserver::Len16(naytot)}})},
               {13, fakedemoopsi::SuoritusKohdat({{0, QByteArray(1, 125)}, {15, QByteArray(1, 2)}})}});
  TArvPohja* p = Avaa(Kaikki(), 3);
  p->LaajuusItem(ltOv)->Click();
  const QStringList arvioitu = p->KurssiInfo(3, true, nullptr, 0).split(QStringLiteral("\r\n"));
  ASSERT_GE(arvioitu.size(), 3);
  EXPECT_TRUE(arvioitu[1].startsWith(QStringLiteral("Suorituspvm. 20.05.2026 "))) << arvioitu[1].toStdString();
  EXPECT_TRUE(arvioitu.contains(QStringLiteral("Lisätietoja: Hyvin tehty"))) << arvioitu.join('/').toStdString();
  EXPECT_EQ(arvioitu.back(), QStringLiteral(" - Sisältää 3 näyttöä"));
  const QStringList valittu = p->KurssiInfo(13, true, nullptr, 0).split(QStringLiteral("\r\n"));
  ASSERT_EQ(valittu.size(), 2) << valittu.join('/').toStdString();
  EXPECT_EQ(valittu[1], QStringLiteral("Valittu lukuvuodelle 2025-2026, jaksolle 2 "));
}

// The course menu's entries measured from their captions, the title with
// no room for a check mark; the title drawn as a caption bar.
TEST_F(ArvPohjaInfoTest, TheCourseMenuTitleIsACaptionBar) {
  TArvPohja* p = Opiskelija(Laajuus(2, 1), Laajuus(1, 4), Laajuus(3, 2));
  p->PuuNodeClick(p->Puu(), p->Puu()->Items()->DataNode(3), mbRight);
  TMenuItem* otsikko = p->InfoItem();
  TMenuItem* muu = p->ValVuosiItem();
  TBitmap kuva(400, 40);
  TCanvas* c = kuva.Canvas();
  int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  const QString teksti = muu->Caption();
  otsikko->SetCaption(teksti);
  p->MenuMeasureItem(otsikko, c, w1, h1);
  p->MenuMeasureItem(muu, c, w2, h2);
  EXPECT_EQ(h1, c->TextHeight(teksti) + ScaleByDpi(6));
  EXPECT_EQ(h2, h1);
  EXPECT_EQ(w1, c->TextWidth(teksti) + ScaleByDpi(6));
  EXPECT_EQ(w2 - w1, GetSystemMetrics(SM_CXMENUCHECK));
  EXPECT_GT(GetSystemMetrics(SM_CXMENUCHECK), 0);
  // The entries of the submenus are measured alike.
  for (TMenuItem* emo : {p->ValVuosiItem(), p->ValJaksoItem(), p->ValSijaItem()}) {
    ASSERT_GT(emo->Count(), 1);
    for (int i = 0; i < emo->Count(); ++i) {
      TMenuItem* m = emo->Items(i);
      SCOPED_TRACE(m->Caption().toStdString());
      ASSERT_TRUE(m->OnMeasureItem) << "no measure event";
      int w = 0, h = 0;
      m->OnMeasureItem(m, c, w, h);
      EXPECT_EQ(h, c->TextHeight(m->Caption()) + ScaleByDpi(6));
      EXPECT_EQ(w, c->TextWidth(m->Caption()) + ScaleByDpi(6) + GetSystemMetrics(SM_CXMENUCHECK));
    }
  }
  c->Brush()->SetColor(clWhite);
  c->FillRect(TRect(0, 0, 400, 40));
  p->InfoItemDrawItem(otsikko, c, TRect(10, 5, 310, 30), false);
  EXPECT_EQ(ColorToRGB(kuva.Pixel(300, 20)), ColorToRGB(clActiveCaption)) << "the bar's fill";
  EXPECT_EQ(ColorToRGB(kuva.Pixel(5, 20)), ColorToRGB(clWhite)) << "nothing outside the entry";
  EXPECT_EQ(ColorToRGB(kuva.Pixel(350, 20)), ColorToRGB(clWhite));
  int tekstia = 0;
  for (int x = 12; x < 200; ++x)
    for (int y = 7; y < 28; ++y) tekstia += ColorToRGB(kuva.Pixel(x, y)) != ColorToRGB(clActiveCaption) ? 1 : 0;
  EXPECT_GT(tekstia, 20) << "the caption written on the bar";
}

// The enlarged panel at 96 dpi: the student's name left of the arrows, the
// size buttons at the right end, the summary beside the tree with its
// rules.
TEST_F(ArvPohjaInfoTest, TheEnlargedPanelAsDrawn) {
  ASSERT_EQ(ScreenPixels(), 96);
  TArvPohja* p = Opiskelija(Laajuus(2, 1), Laajuus(1, 4), Laajuus(3, 2));
  p->MaxButton()->Click();
  ASSERT_TRUE(p->Big());
  Application->ProcessMessages();
  const QImage kuva = p->Widget()->grab().toImage();
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("arvpohja-suurennettu.png"))));
  EXPECT_EQ(kuva.width(), p->Width());
  EXPECT_EQ(kuva.height(), p->Height());
  auto alue = [p](TControl* C) {
    const QPoint o = C->Widget()->mapTo(p->Widget(), QPoint(0, 0));
    return QRect(o.x(), o.y(), C->Width(), C->Height());
  };
  // The tab row: the name, then the arrows, then the size buttons.
  const QRect nimi = alue(p->OppNimiLabel()), eilen = alue(p->PrevButton()), huomenna = alue(p->NextButton());
  const QRect suuri = alue(p->MaxButton()), pieni = alue(p->MinButton());
  EXPECT_EQ(p->OppNimiLabel()->Caption(), QStringLiteral("Carlsson Carl"));
  EXPECT_LE(nimi.right(), eilen.left());
  EXPECT_EQ(eilen.right() + 1, huomenna.left());
  EXPECT_LT(huomenna.right(), pieni.left());
  EXPECT_LT(pieni.right(), suuri.left());
  EXPECT_LE(suuri.right(), kuva.width());
  for (const QRect& r : {eilen, huomenna, suuri, pieni}) EXPECT_LT(r.bottom(), ScaleByDpi(25));
  // The previous arrow is drawn in its dark blue.
  int sininen = 0;
  for (int y = eilen.top(); y <= eilen.bottom(); ++y)
    for (int x = eilen.left(); x <= eilen.right(); ++x) {
      const QColor c = kuva.pixelColor(x, y);
      sininen += c.blue() > 100 && c.red() < 60 && c.green() < 60 ? 1 : 0;
    }
  EXPECT_GT(sininen, 10);
  // The summary right of the tree: across its width one rule above the
  // completions' total and two above the grand total, nothing else.
  const QRect info = alue(p->Info());
  EXPECT_GT(info.left(), alue(p->Puu()).right());
  std::vector<int> viivat;
  for (int y = info.top(); y <= info.bottom(); ++y) {
    int tumma = 0;
    for (int x = info.left() + 4; x < info.right() - 4; ++x) tumma += qGray(kuva.pixel(x, y)) < 100 ? 1 : 0;
    if (tumma > (info.width() - 8) * 9 / 10) viivat.push_back(y);
  }
  ASSERT_EQ(viivat.size(), 3u) << "rows of the rules";
  EXPECT_GT(viivat[1] - viivat[0], p->Info()->RowHeight() / 2) << "the single rule stands apart";
  EXPECT_LE(viivat[2] - viivat[1], 3) << "the double rule's two lines";
}

}  // namespace
