// The course-tray conflicts panel and the lesson-chart panel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <memory>

#include "platform/Clipboard.h"
#include "platform/Forms.h"
#include "support/KayttajanSyote.h"
#include "vakri/engines/SijHakuKoulu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/views/InfoTestit.h"
#include "vakri/views/VakriInfoCtrl.h"
#include "vakri/views/VakriInfoForm.h"
#include "vakri/views/VakriInfoPaneelit.h"

namespace {

QString Konflikti(const QString& Opiskelija, const QString& Tarjotin, const QString& Jakso, const QString& Palkki) {
  return QStringLiteral("\"Tupla\";\"%1\";\"%2\";\"%3\";\"%4\";\"2\";\"KU0.1, KU1.1\"")
      .arg(Opiskelija, Tarjotin, Jakso, Palkki);
}

struct TarjotinKoulu : SijHakuKoulu {
  TTarjotin* T1 = nullptr;
  TTarjotin* T2 = nullptr;
  TTarjotin* OJ = nullptr;
  TarjotinKoulu() {
    T1 = K->CreateTarjotin(QStringLiteral("T1"));
    T1->SetJakso(J1);
    T2 = K->CreateTarjotin(QStringLiteral("T2"));
    T2->SetJakso(J2);
    OJ = K->CreateTarjotin(QStringLiteral("OJ"));
    OJ->SetJakso(J1);
    OJ->SetOpintojaksoTarjotin(true);
    SetVakriHakija(Hakija.get());
  }
  ~TarjotinKoulu() { SetVakriHakija(nullptr); }
};

TEST(VakriInfoTarjotin, ConflictLinesWithTheTrayAndPeriodFilters) {
  TarjotinKoulu f;
  const QString j1 = f.J1->Caption(), j2 = f.J2->Caption();
  TSafeStringList rivit;
  // Twelve lines: three in tray T1 of the first period.
  rivit.Add(Konflikti("Bertta", "T1", j1, "1 KU0"));
  rivit.Add(Konflikti("Aatu", "T1", j1, "1 KU0"));
  rivit.Add(Konflikti("Aatu", "T1", j1, "2 KU1"));
  for (int i = 0; i < 9; ++i) rivit.Add(Konflikti(QStringLiteral("Muu%1").arg(i), "T2", j2, "3 KU2"));
  TTarjotinInfoPanel p;
  p.SetCaption(QStringLiteral("Päällekkäisyydet"));
  p.SetVirheet(&rivit);
  p.SetEnabledOptimointi(true);
  p.SetJakso(f.J1);
  p.SetTarjotin(f.T1);
  struct TTapaus {
    bool VainJakso, VainTarjotin;
    QString Otsikko;
    int Riveja;
    QString Sarake1;
  };
  const TTapaus tapaukset[] = {
      {false, false, QStringLiteral("Päällekkäisyydet: 12"), 13, QStringLiteral("Jakso")},
      {true, false, QStringLiteral("Päällekkäisyydet: 12 (3)"), 4, QStringLiteral("Jakso")},
      {false, true, QStringLiteral("Päällekkäisyydet: 12 (3)"), 4, QStringLiteral("Tarjotin")},
      // Both: the tray filter alone applies and column 1 shows the tray.
      {true, true, QStringLiteral("Päällekkäisyydet: 12 (3)"), 4, QStringLiteral("Tarjotin")},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE((t.Otsikko + t.Sarake1).toStdString());
    p.SetVainOmaJakso(t.VainJakso);
    p.SetVainOmaTarjotin(t.VainTarjotin);
    p.FillData();
    EXPECT_EQ(p.Caption(), t.Otsikko);
    EXPECT_EQ(p.RowCount(), t.Riveja);
    EXPECT_EQ(InfoRivi(p, 0), (QStringList{"Opiskelija", t.Sarake1, "Palkki", "Valinnat"}));
  }
  // Sorted lines; a student's second line leaves the name out.
  EXPECT_EQ(InfoRivi(p, 1), (QStringList{"Aatu", "T1", "1 KU0", "KU0.1, KU1.1"}));
  EXPECT_EQ(InfoRivi(p, 2), (QStringList{"", "T1", "2 KU1", "KU0.1, KU1.1"}));
  EXPECT_EQ(InfoRivi(p, 3).first(), QStringLiteral("Bertta"));
  EXPECT_TRUE(p.RowHeader());

  // The copy carries the lines and the filters.
  std::unique_ptr<TCustomInfoPanel> kopio(p.Kloonaa(nullptr));
  kopio->SetCaption(QStringLiteral("Päällekkäisyydet"));
  kopio->FillData();
  EXPECT_EQ(kopio->Caption(), QStringLiteral("Päällekkäisyydet: 12 (3)"));
}

TEST(VakriInfoTarjotin, StateLinesInsteadOfConflicts) {
  TarjotinKoulu f;
  TSafeStringList rivit;
  rivit.Add(Konflikti("Aatu", "OJ", f.J1->Caption(), "1 KU0"));
  TTarjotinInfoPanel p;
  p.SetCaption(QStringLiteral("Päällekkäisyydet: 5 (1)"));
  struct TTapaus {
    TTarjotin* Tarjotin;
    bool Optimointi;
    const TSafeStringList* Rivit;
    QString Teksti;
  };
  const TTapaus tapaukset[] = {
      {f.OJ, true, &rivit, QStringLiteral(" Optimointi ei ole käytössä opintojaksotarjottimessa")},
      {f.T1, false, &rivit, QStringLiteral(" Ota optimointi käyttöön")},
      {f.T1, true, nullptr, QStringLiteral(" Ei päällekkäisyyksiä")},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Teksti.toStdString());
    p.SetTarjotin(t.Tarjotin);
    p.SetEnabledOptimointi(t.Optimointi);
    p.SetVirheet(t.Rivit);
    p.FillData();
    EXPECT_EQ(p.RowCount(), 1);
    EXPECT_EQ(InfoRivi(p, 0), QStringList{t.Teksti});
    EXPECT_EQ(p.Caption(), QStringLiteral("Päällekkäisyydet"));
  }
}

TEST(VakriInfoTarjotin, ChartMarksTheChainHeadOutsideStudyUnitTrays) {
  TarjotinKoulu f;
  TPalkki* head = f.Ketju({f.Ryhmat[0], f.Ryhmat[1]}, SkMurto(2), f.J1);
  TPalkki* toinen = head->KetjuNext;
  TTuntikaavioInfoPanel p;
  p.SetTarjotin(f.T1);
  p.SetPalkki(toinen);
  EXPECT_EQ(p.Kaavio()->TuntikaavioSelectedIdx(), OlioIdx(head));
  p.SetPalkki(nullptr);
  EXPECT_EQ(p.Kaavio()->TuntikaavioSelectedIdx(), 0u);
  p.SetTarjotin(f.OJ);
  p.SetPalkki(toinen);
  EXPECT_EQ(p.Kaavio()->TuntikaavioSelectedIdx(), OlioIdx(toinen));
  // The copy selects the same bar.
  std::unique_ptr<TCustomInfoPanel> kopio(p.Kloonaa(nullptr));
  EXPECT_EQ(static_cast<TTuntikaavioInfoPanel*>(kopio.get())->Kaavio()->TuntikaavioSelectedIdx(), OlioIdx(toinen));
}

TEST(VakriInfoTarjotin, ChartIsAtMostThreeTimesAsWideAsHighAndCentred) {
  TTuntikaavioInfoPanel p;
  // No caption: the top margin 2 and the left margin 4.
  EXPECT_EQ(p.KaavionAlue(402, 102), TRect(4 + (398 - 300) / 2, 2, 4 + (398 - 300) / 2 + 300, 102));
  EXPECT_EQ(p.KaavionAlue(200, 102), TRect(4, 2, 200, 102));
}

// Tray T1's lesson number 7 on Monday morning, in the week grid.
void KaavionTunti(TarjotinKoulu& f) {
  f.K->SetDefaultGrid(f.Viikko);
  TPalkki* r = f.K->CreatePalkki(f.Ryhmat[0]);
  r->SetJakso(f.J1);
  r->SetVvt(SkMurto(2));
  r->SetTarjotin(f.T1);
  r->SetJohtoNumero(QStringLiteral("7"));
  TPalkki* v = f.K->CreatePalkki(nullptr);
  v->SetTyyppi(vakrityyppi::VirtuaaliPalkki);
  v->SetJakso(f.J1);
  v->AddVirtualLink(r);
  KetjuKoulu::Aseta(v, f.J1, 1, 480, 75);
  f.Valmis();
}

TEST(VakriInfoTarjotin, ChartCopyCarriesTheWeekdaysAndTheChartTexts) {
  TarjotinKoulu f;
  TTuntikaavioInfoPanel p;
  p.SetKoulu(f.K);
  p.SetJakso(f.J1);
  p.SetTarjotin(f.T1);
  // A grid without a day template copies nothing.
  f.K->SetDefaultGrid(f.K->CreateSijGrid(QStringLiteral("Tyhjä")));
  p.FillData();
  EXPECT_EQ(p.KaavioTekstina(), QString());

  KaavionTunti(f);
  p.FillData();
  ASSERT_NE(p.Kaavio()->Haku(), nullptr);
  const QStringList rivit = p.KaavioTekstina().split(QStringLiteral("\r\n"));
  ASSERT_EQ(rivit.size(), 7);  // header, five lessons, the end
  EXPECT_EQ(rivit[0], QStringLiteral("\tMa\tTi\tKe\tTo\tPe"));
  const QStringList eka = rivit[1].split(QLatin1Char('\t'));
  ASSERT_EQ(eka.size(), 6);
  EXPECT_TRUE(eka[1].contains(QStringLiteral("7"))) << eka.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(eka[2], QString());
  // The info control's copy command goes through the panel's own handler.
  Clipboard()->SetAsText(QString());
  p.OnKopioileikekirjaan(nullptr);
  EXPECT_EQ(Clipboard()->AsText(), p.KaavioTekstina());
}

// A school whose week starts on Sunday: the first day column is Sunday, and
// the Monday lesson is asked for and shown in the Monday column.
TEST(VakriInfoTarjotin, ChartCopyFollowsTheSchoolsWeekStart) {
  TarjotinKoulu f;
  f.K->SetWeekStartDay(7);
  SetKouluWeekStartDay(7);
  struct Palauta {
    ~Palauta() { SetKouluWeekStartDay(1); }
  } palauta;
  TTuntikaavioInfoPanel p;
  p.SetKoulu(f.K);
  p.SetJakso(f.J1);
  p.SetTarjotin(f.T1);
  KaavionTunti(f);
  p.FillData();
  ASSERT_NE(p.Kaavio()->Haku(), nullptr);
  const QStringList rivit = p.KaavioTekstina().split(QStringLiteral("\r\n"));
  ASSERT_EQ(rivit.size(), 7);
  EXPECT_EQ(rivit[0], QStringLiteral("\tSu\tMa\tTi\tKe\tTo"));
  const QStringList eka = rivit[1].split(QLatin1Char('\t'));
  ASSERT_EQ(eka.size(), 6);
  EXPECT_EQ(eka[1], QString()) << eka.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(eka[2].contains(QStringLiteral("7"))) << eka.join(QLatin1Char('|')).toStdString();
}

// The chart panel of the school's first tray in the one info area of a
// shown window.
struct KaavioAlueella {
  TarjotinKoulu f;
  TForm lomake;
  TInfoCtrl* ctrl = nullptr;
  TTuntikaavioInfoPanel p;
  TInfoPanel* alue = nullptr;
  KaavioAlueella() {
    KaavionTunti(f);
    lomake.SetBounds(0, 0, 640, 240);
    ctrl = new TInfoCtrl(&lomake);
    ctrl->SetParent(&lomake);
    ctrl->SetAlign(alClient);
    ctrl->CreateInfoArea(QString());
    p.SetCaption(QStringLiteral("Tuntikaavio"));
    p.SetKoulu(f.K);
    p.SetJakso(f.J1);
    p.SetTarjotin(f.T1);
    alue = ctrl->InfoArea(0);
    alue->SetPanel(&p);
    ctrl->ReKalusta();
    lomake.Show();
    ctrl->RePaintInfot(true);
    Application->ProcessMessages();
  }
};

// In an info area the chart panel paints the chart control into the area,
// and the menu's copy item puts the chart's text on the clipboard.
TEST(VakriInfoTarjotin, ChartInAnInfoAreaIsDrawnAndCopiedFromTheMenu) {
  KaavioAlueella k;
  TTuntikaavioInfoPanel& p = k.p;
  TInfoPanel* alue = k.alue;
  EXPECT_EQ(p.Kaavio()->Parent(), alue);
  EXPECT_TRUE(p.Kaavio()->Visible());
  EXPECT_EQ(p.Kaavio()->BoundsRect(), p.KaavionAlue(p.CanvasRect().Width(), p.CanvasRect().Height()));
  ASSERT_FALSE(p.KaavioTekstina().isEmpty());

  Clipboard()->SetAsText(QString());
  // Right-clicked over the chart, which takes no input of its own.
  QWidget* laatikko = alue->PaintBox()->Widget();
  const QPoint kohta(3, laatikko->height() - 3);
  ASSERT_TRUE(p.Kaavio()->BoundsRect().Contains(TPoint(laatikko->x() + kohta.x(), laatikko->y() + kohta.y())));
  QTest::mouseMove(laatikko->window()->windowHandle(), laatikko->mapTo(laatikko->window(), kohta));
  QTest::mouseClick(laatikko->window()->windowHandle(), Qt::RightButton, {}, laatikko->mapTo(laatikko->window(), kohta));
  Application->ProcessMessages();
  ASSERT_TRUE(syote::KlikkaaValikossa(qobject_cast<QMenu*>(QApplication::activePopupWidget()),
                                      QStringLiteral("Kopioi info leikepöydälle")));
  Application->ProcessMessages();
  EXPECT_EQ(Clipboard()->AsText(), p.KaavioTekstina());
  alue->SetPanel(nullptr);
}

// The chart of the floating copy stays the copy's own: closing the window
// frees the area and then the copy, and the chart once.
TEST(VakriInfoTarjotin, ChartLeavesTheAreaThatLetsItsPanelGo) {
  KaavioAlueella k;
  TInfoCtrl* ctrl = k.ctrl;
  TTuntikaavioInfoPanel& p = k.p;
  TInfoPanel* alue = k.alue;
  ASSERT_EQ(p.Kaavio()->Parent(), alue);

  ctrl->SetSelected(alue);
  alue->AvaaZoom();
  TInfoForm* z = alue->InfoZoomForm();
  ASSERT_NE(z, nullptr);
  z->Show();
  z->InfoArea()->RePaintInfot(true);
  Application->ProcessMessages();
  auto* kopio = dynamic_cast<TTuntikaavioInfoPanel*>(z->InfoPanel());
  ASSERT_NE(kopio, nullptr);
  ASSERT_EQ(kopio->Kaavio()->Parent(), z->InfoArea()->InfoArea(0));
  z->Close();
  Application->ProcessMessages();
  EXPECT_EQ(alue->InfoZoomForm(), nullptr);

  alue->SetPanel(nullptr);
  EXPECT_EQ(p.Kaavio()->Parent(), nullptr);
}

}  // namespace
