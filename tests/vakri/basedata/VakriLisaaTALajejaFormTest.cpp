/*
 * Runs the dialog that adds work-time types to several teachers, from typed cells to the TAL+
 * requests that a fake server records. The fixture gives the dialog a school and a teacher list
 * and shows it; tests then type into cells, leave them, and read the recalculated hours and shares
 * back. Windows the dialog opens are answered by handlers queued in FScript before the click that
 * opens them. The server's reply has to be set before saving too, as the requests go out during
 * the click.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QApplication>
#include <QTest>
#include <QtEndian>
#include <memory>

#include "Utils/SafeStringList.h"
#include "controls/OptionReq.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "support/TestSupport.h"
#include "vakri/basedata/VakriLisaaTALajejaForm.h"
#include "vakri/model/VakriBase.h"
#include "vakri/trays/VakriHaeForm.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace lisaatalajejatest {

QByteArray Le32(uint32_t V) {
  QByteArray b(4, '\0');
  qToLittleEndian<uint32_t>(V, b.data());
  return b;
}
// The length prefix counts bytes, not characters, so "Opetus" becomes 06 00 and its six letters. A
// text over 65535 bytes would have its length cut to 16 bits.
QByteArray Teksti16(const QByteArray& T) {
  QByteArray b(2, '\0');
  qToLittleEndian<uint16_t>(static_cast<uint16_t>(T.size()), b.data());
  return b + T;
}

// Keeps two teachers in the dialog's list and a third, tyoaikaOpe, outside it, who has at least
// one work-time type.
class TALajitTest : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    // A failed ASSERT in the base only returns from the base, so without this check the code below
    // would go on with a half-built school.
    if (HasFatalFailure()) return;
    SetInteractionService(&FScript);
    // Set before FormShow, which decides from it whether the bound-hours column is visible.
    FKoulu->SetTAMoodiSeurantaKaytossa(true);
    for (int i = 0; i < FKoulu->Opettajat()->Count(); ++i) {
      auto* o = dynamic_cast<TResurssi*>(VakriOlio(FKoulu->Opettajat()->Items(i)));
      if (!o) continue;
      // Only the first teacher with types is set aside; a later one can still land in opettajat,
      // since tyoaikaOpe is then taken.
      if (o->TALajit() && o->TALajit()->Count() > 0 && !tyoaikaOpe)
        tyoaikaOpe = o;
      else if (opettajat.Count() < 2)
        opettajat.Add(static_cast<TObject*>(o));
    }
    ASSERT_EQ(opettajat.Count(), 2);
    if (!tyoaikaOpe) {
      // A third teacher who already has a work-time type.
      for (int i = 0; i < FKoulu->Opettajat()->Count() && !tyoaikaOpe; ++i) {
        auto* o = dynamic_cast<TResurssi*>(VakriOlio(FKoulu->Opettajat()->Items(i)));
        if (o && opettajat.IndexOf(static_cast<TObject*>(o)) < 0) tyoaikaOpe = o;
      }
      ASSERT_NE(tyoaikaOpe, nullptr);
      TTALaji* t = FKoulu->CreateTALaji(QStringLiteral("Suunnittelu"));
      t->SetOpettaja(dynamic_cast<TOpettaja*>(tyoaikaOpe));
      tyoaikaOpe->TALajit()->Add(VakriItem(t));
    }
    dlg = std::make_unique<TLisaaTALajejaDlg>(nullptr);
    dlg->SetKoulu(FKoulu);
    // The address is passed, not a copy, so the list must outlive the dialog, and a teacher added
    // after FormShow still counts when saving.
    dlg->SetOpettajat(&opettajat);
    dlg->FormShow(nullptr);
  }
  void TearDown() override {
    // Members are destroyed in reverse order, which would end opettajat before the dialog that was
    // given its address. Resetting here avoids that and also comes before the base's own teardown.
    dlg.reset();
    SetInteractionService(nullptr);
    VakriNakymaPalvelinTest::TearDown();
  }
  static QString Solu(TQuorEdit* S, int I) { return S->Edit(I)->Text(); }
  // Typed into a cell, then the cell is left.
  void Kirjoita(TQuorEdit* S, int I, const QString& T) {
    S->Edit(I)->SetText(T);
    dlg->HandleLineExit(S);
  }
  std::unique_ptr<TLisaaTALajejaDlg> dlg;
  TSafeTList opettajat;
  TResurssi* tyoaikaOpe = nullptr;
};

// Unregulated time is target less bound less unbound, 10 - 6 - 2 = 2 hours, and the shares are
// taken of the remaining 8: 6/8 is 75 % and 2/8 is 25 %.
TEST_F(TALajitTest, TheRowKeepsItsHoursAndSharesConsistent) {
  Kirjoita(dlg->Tavoite(), 0, QStringLiteral("10"));
  Kirjoita(dlg->Sidottu(), 0, QStringLiteral("6"));
  Kirjoita(dlg->Sitomaton(), 0, QStringLiteral("2"));
  EXPECT_EQ(Solu(dlg->Saantelematon(), 0), QStringLiteral("02:00"));
  EXPECT_EQ(Solu(dlg->SidottuPros(), 0), QStringLiteral("75,00"));
  EXPECT_EQ(Solu(dlg->SitomatonPros(), 0), QStringLiteral("25,00"));
  // Half of the 8 hours that are not unregulated.
  Kirjoita(dlg->SidottuPros(), 0, QStringLiteral("50"));
  // Changing one share moves the other to 100 - 50 and splits the same 8 hours again, so the
  // unregulated 2 hours stay put.
  EXPECT_EQ(Solu(dlg->SitomatonPros(), 0), QStringLiteral("50,00"));
  EXPECT_EQ(Solu(dlg->Sidottu(), 0), QStringLiteral("04:00"));
  EXPECT_EQ(Solu(dlg->Sitomaton(), 0), QStringLiteral("04:00"));
  EXPECT_EQ(Solu(dlg->Saantelematon(), 0), QStringLiteral("02:00"));
  // The same share again keeps the hours.
  Kirjoita(dlg->Sidottu(), 0, QStringLiteral("04:20"));
  // 4:20 bound beside 4:00 unbound is 260 of 500 minutes, a share of 52 %. Typing that share back
  // must give 260 minutes again.
  const QString pros = Solu(dlg->SidottuPros(), 0);
  Kirjoita(dlg->SidottuPros(), 0, pros);
  EXPECT_EQ(Solu(dlg->Sidottu(), 0), QStringLiteral("04:20"));
  // A row without a target keeps what was typed and adds nothing.
  Kirjoita(dlg->Sidottu(), 1, QStringLiteral("1"));
  Kirjoita(dlg->Sitomaton(), 1, QStringLiteral("2"));
  EXPECT_EQ(Solu(dlg->Saantelematon(), 1), QStringLiteral("-03:00"));
  EXPECT_EQ(Solu(dlg->Sidottu(), 1), QStringLiteral("01:00"));
  EXPECT_EQ(dlg->TavoiteYht->Text(), QStringLiteral("10:00"));
  // 10:00 - 4:20 - 4:00 from the first row alone; the second row's -3:00 is left out of the sum.
  EXPECT_EQ(dlg->SaantelematonYht->Text(), QStringLiteral("01:40"));
}

// Two named rows for three teachers make six pairs, and the one pair that already exists is
// dropped, which leaves five requests and one skipped.
TEST_F(TALajitTest, OneRequestPerRowAndTeacherAndTheExistingAreSkipped) {
  FServer.SetReply("TAL+", "ok");
  ASSERT_NE(tyoaikaOpe, nullptr);
  auto* olemassa = dynamic_cast<TVakriBaseClass*>(static_cast<TObject*>(tyoaikaOpe->TALajit()->Items(0)));
  const QString vanhaNimi = olemassa->Caption();
  opettajat.Add(static_cast<TObject*>(tyoaikaOpe));
  dlg->Nimi()->Combo(0)->SetText(QStringLiteral("Opetus"));
  Kirjoita(dlg->Tavoite(), 0, QStringLiteral("10"));
  Kirjoita(dlg->Sidottu(), 0, QStringLiteral("6"));
  Kirjoita(dlg->Sitomaton(), 0, QStringLiteral("2"));
  dlg->Nimi()->Combo(1)->SetText(vanhaNimi);
  ASSERT_EQ(dlg->Rivit().size(), 2u);

  QString kysymys;
  FScript.ExpectModal(QStringLiteral("Työaikalajien lisääminen"), [&](TCustomForm& F) {
    auto& d = dynamic_cast<TOptionRequForm&>(F);
    kysymys = d.Viesti->Text();
    d.Yes->Click();
    return d.ModalResult();
  });
  QString viesti;
  FScript.ExpectModal(QStringLiteral("Tallennus suoritettu"), [&](TCustomForm& F) {
    viesti = dynamic_cast<TOptionRequForm&>(F).Viesti->Text();
    return static_cast<int>(mrOk);
  });
  dlg->TallennaClick(nullptr);
  ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_TRUE(kysymys.contains(QStringLiteral("(3 kpl)")));
  EXPECT_TRUE(kysymys.contains(QStringLiteral("Opetus: ")));
  EXPECT_TRUE(kysymys.contains(QStringLiteral("Tavoite 10:00h, josta sidottua 06:00h, sitomatonta 02:00h ja sääntelemätöntä 02:00h")))
      << kysymys.toStdString();
  EXPECT_EQ(dlg->ModalResult(), mrYes);

  const auto pyynnot = FServer.RequestsFor("TAL+");
  // Row 1 to all three; row 2 to the two who do not have it yet.
  ASSERT_EQ(pyynnot.size(), 5u);
  auto* o1 = dynamic_cast<TResurssi*>(static_cast<TObject*>(opettajat.Items(0)));
  // The hours travel as minutes: 10:00 is 600, 6:00 is 360 and 2:00 is 120. The unregulated time
  // is not sent, as it follows from these three.
  EXPECT_EQ(pyynnot[0].Payload.toHex(' '),
            (Teksti16("Opetus") + Le32(o1->Idx()) + Le32(600) + Le32(360) + Le32(120)).toHex(' '));
  for (const auto& p : pyynnot) EXPECT_NE(FakeVakriReadU32(p.Payload, p.Payload.size() - 16), tyoaikaOpe->Idx() + 0x7fffffffu);
  // Four 32-bit numbers end each payload, so the teacher's index starts 16 bytes from the end
  // whatever the length of the name before it.
  int vanhalle = 0;
  for (const auto& p : pyynnot)
    if (FakeVakriReadU32(p.Payload, p.Payload.size() - 16) == tyoaikaOpe->Idx()) ++vanhalle;
  EXPECT_EQ(vanhalle, 1) << "only the new type";
  EXPECT_TRUE(viesti.contains(QStringLiteral("Uusia työaikalajeja lisättiin 5 kpl.")));
  EXPECT_TRUE(viesti.contains(QStringLiteral("(1 kpl)")));
}

TEST_F(TALajitTest, ARefusedRequestCountsAsSkippedAndNothingNamedStaysOpen) {
  QString varoitus;
  FScript.ExpectModal(QStringLiteral("Työaikalajien lisääminen"), [&](TCustomForm& F) {
    varoitus = dynamic_cast<TOptionRequForm&>(F).Viesti->Text();
    return static_cast<int>(mrOk);
  });
  dlg->TallennaClick(nullptr);
  EXPECT_TRUE(varoitus.startsWith(QStringLiteral("Yhtään työaikalajia ei voida lisätä.")));
  EXPECT_EQ(dlg->ModalResult(), mrNone);

  FServer.SetReply("TAL+", "#ERROR");
  dlg->Nimi()->Combo(0)->SetText(QStringLiteral("Muu"));
  FScript.ExpectModal(QStringLiteral("Työaikalajien lisääminen"), [](TCustomForm& F) {
    auto& d = dynamic_cast<TOptionRequForm&>(F);
    d.Yes->Click();
    return d.ModalResult();
  });
  QString viesti;
  FScript.ExpectModal(QStringLiteral("Tallennus suoritettu"), [&](TCustomForm& F) {
    viesti = dynamic_cast<TOptionRequForm&>(F).Viesti->Text();
    return static_cast<int>(mrOk);
  });
  dlg->TallennaClick(nullptr);
  ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  // A refusal does not stop the loop: the second teacher is still asked for, and both end up in
  // the skipped count.
  EXPECT_EQ(FServer.RequestsFor("TAL+").size(), 2u);
  EXPECT_TRUE(viesti.contains(QStringLiteral("lisättiin 0 kpl.")));
  EXPECT_TRUE(viesti.contains(QStringLiteral("(2 kpl)")));
}

TEST_F(TALajitTest, AZeroCellIsEmptiedWhenClickedInto) {
  struct {
    const char* Nimi;
    QString Teksti;
    bool Tyhjaksi;
  } tapaukset[] = {{"minutes zero", QStringLiteral("0:00"), true},
                   {"number zero", QStringLiteral("0,00"), true},
                   {"hours kept", QStringLiteral("2:30"), false},
                   {"share kept", QStringLiteral("40"), false}};
  dlg->Show();
  int i = 0;
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Even cases use the hours column and odd ones the share column, each on its own row; the
    // column is picked before i is advanced on the next line.
    TQuorEdit* sarake = i % 2 ? dlg->SidottuPros() : dlg->Tavoite();
    TEdit* solu = sarake->Edit(i++);
    ASSERT_NE(solu, nullptr);
    solu->SetText(t.Teksti);
    QWidget* w = solu->Widget();
    w->window()->activateWindow();
    QApplication::processEvents();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(8, w->height() / 2));
    QApplication::processEvents();
    // Without focus the two kept cases would pass even if the click never reached the cell.
    ASSERT_TRUE(solu->Focused());
    EXPECT_EQ(solu->Text().isEmpty(), t.Tyhjaksi) << solu->Text().toStdString();
  }
}

TEST_F(TALajitTest, CaptionAndRender) {
  EXPECT_EQ(dlg->Caption(), QStringLiteral("Työaikalajien lisääminen: (2 opettajaa)"));
  EXPECT_EQ(dlg->Nimi()->Width(), 220);
  // Columns are laid side by side with 5 pixel gaps: Tavoite starts at 5 + 220 + 5 = 230 and
  // Sidottu at 230 + 78 + 5 = 313.
  EXPECT_EQ(dlg->Tavoite()->Left(), 5 + 220 + 5);
  EXPECT_EQ(dlg->Sidottu()->Left(), dlg->Tavoite()->Left() + 78 + 5);
  EXPECT_EQ(dlg->TavoiteYht->Left(), dlg->Tavoite()->Left());
  Kirjoita(dlg->Tavoite(), 0, QStringLiteral("10"));
  Kirjoita(dlg->Sidottu(), 0, QStringLiteral("6"));
  Kirjoita(dlg->Sitomaton(), 0, QStringLiteral("2"));
  dlg->Show();
  TBitmap bm;
  dlg->PaintTo(bm);
  const QImage kuva = bm.ToImage();
  kuva.save(testsupport::RenderPath(QStringLiteral("tyoaikalajit.png")));
  EXPECT_GE(kuva.width(), dlg->SitomatonPros()->Left() + 78);
  // One teacher: his caption ends the title; without the modes only the
  // name and the target are shown.
  opettajat.Delete(1);
  FKoulu->SetTAMoodiSeurantaKaytossa(false);
  // The title and the visible columns are worked out in FormShow, so it is run again after the
  // list and the mode have changed.
  dlg->FormShow(nullptr);
  auto* o = dynamic_cast<TVakriBaseClass*>(static_cast<TObject*>(opettajat.Items(0)));
  EXPECT_EQ(dlg->Caption(), QStringLiteral("Työaikalajien lisääminen: ") + o->Caption());
  EXPECT_FALSE(dlg->Sidottu()->Visible());
  EXPECT_TRUE(dlg->Tavoite()->Visible());
}

// Each entry pairs a name with its position in the school's full list, and that position must not
// shift when a name is left out.
TEST_F(TALajitTest, TheNamePickListLeavesOutNamesTypedInAnyRow) {
  const std::unique_ptr<TSafeStringList> kaikki = FKoulu->TALajiVaihtoehdot();
  ASSERT_GE(kaikki->Count(), 2);
  const QString toinen = kaikki->Strings(1);
  auto nimet = [&] {
    QStringList l;
    QList<int32_t> numerot;
    for (auto& [nro, nimi] : dlg->NimiLista()) {
      l << nimi;
      numerot << nro;
    }
    return std::make_pair(l, numerot);
  };
  auto [ennen, numerot] = nimet();
  EXPECT_EQ(ennen.size(), kaikki->Count());
  EXPECT_EQ(numerot.value(1), 1);
  // Row 3 shows that names are gathered from further down as well. With position 1 gone, the
  // second entry is number 2.
  dlg->Nimi()->Combo(3)->SetText(toinen);
  auto [jalkeen, numerot2] = nimet();
  EXPECT_FALSE(jalkeen.contains(toinen));
  EXPECT_EQ(jalkeen.size(), kaikki->Count() - 1);
  // Positions stay those of the school's list.
  EXPECT_EQ(numerot2.value(1), 2);
}

TEST_F(TALajitTest, ATeachersWorkTimeTypesFillTheRows) {
  dlg->ToiminnotMenuClick(nullptr);
  EXPECT_TRUE(dlg->KopioiMenu->Enabled());
  dlg->Nimi()->Combo(5)->SetText(QStringLiteral("vanha"));
  // Cancelling the search window changes nothing.
  FScript.ExpectModal(QStringLiteral("Hae"), [&](TCustomForm& f) {
    auto& h = dynamic_cast<THaeForm&>(f);
    EXPECT_EQ(h.Tag(), 7);
    EXPECT_FALSE(h.MoniValinta());
    EXPECT_EQ(h.Nakyvat(), QStringLiteral("100000"));
    // Only teachers who have work-time types are offered.
    for (int i = 0; i < h.Naytettavat()->Count(); ++i) {
      auto* o = static_cast<TResurssi*>(h.Naytettavat()->Items(i));
      EXPECT_GT(o->TALajit()->Count(), 0);
    }
    h.btnSulje->Click();
    return f.ModalResult();
  });
  dlg->KopioiMenuClick(nullptr);
  EXPECT_EQ(dlg->Nimi()->GetLineText(5), QStringLiteral("vanha"));
  TResurssi* valittu = nullptr;
  FScript.ExpectModal(QStringLiteral("Hae"), [&](TCustomForm& f) {
    auto& h = dynamic_cast<THaeForm&>(f);
    EXPECT_GE(h.Naytettavat()->IndexOf(static_cast<TObject*>(tyoaikaOpe)), 0);
    h.AktCtrl()->PoistaValinnat();
    h.AktCtrl()->SetKorostettuRivi(0);
    // As a double click on the row.
    h.HaeBtnClick(h.AktCtrl());
    // Row 0 need not be tyoaikaOpe, so the expected names are taken from whoever the window
    // returned.
    valittu = dynamic_cast<TResurssi*>(h.HakuRes());
    return f.ModalResult();
  });
  dlg->KopioiMenuClick(nullptr);
  EXPECT_TRUE(FScript.Done());
  // The chosen teacher's types fill the rows from the first; the rest are emptied.
  ASSERT_NE(valittu, nullptr);
  for (int i = 0; i < valittu->TALajit()->Count(); ++i)
    EXPECT_EQ(dlg->Nimi()->GetLineText(i), static_cast<TTALaji*>(valittu->TALajit()->Items(i))->Caption());
  // Holds as long as the chosen teacher has no more than five types, since a sixth would land in
  // this row.
  EXPECT_EQ(dlg->Nimi()->GetLineText(5), QString());
}

}  // namespace lisaatalajejatest
