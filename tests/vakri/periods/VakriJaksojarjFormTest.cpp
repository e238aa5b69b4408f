// The period table editor on the demo school's week system: frames laid
// out in rows, the changed periods found and sent one JAKC each, the name
// check, overlaps left unsaved, the no-days question, and a refusal that
// keeps the user's edits.
#include "vakri/periods/VakriJaksojarjForm.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QtEndian>

#include "Utils/Locale.h"
#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "controls/OptionReq.h"
#include "controls/QuorScrollbar.h"
#include "controls/skctrlsEdit.h"
#include "platform/ActnList.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "support/RealInput.h"
#include "support/TestSupport.h"
#include "support/TestiKieli.h"
#include "vakri/periods/VakriKalenteri.h"
#include "vakri/periods/VakriKalenteriFrame.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace jaksojarjformtest {

QByteArray Le32(uint32_t V) {
  QByteArray b(4, '\0');
  qToLittleEndian<uint32_t>(V, b.data());
  return b;
}
QByteArray T16(const QByteArray& S) {
  QByteArray b(2, '\0');
  qToLittleEndian<uint16_t>(static_cast<uint16_t>(S.size()), b.data());
  return b + S;
}

class JaksojarjFormTest : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    if (HasFatalFailure()) return;
    SetInteractionService(&FScript);
    FServer.SetReply("JAKC", "ok");
    for (int i = 0; i < FKoulu->JaksoJarjestelmat()->Count(); ++i)
      if (auto* jj = dynamic_cast<TJaksoJarj*>(VakriOlio(FKoulu->JaksoJarjestelmat()->Items(i)));
          jj && jj->IsViikkoJJarj())
        viikot = jj;
    ASSERT_NE(viikot, nullptr);
    ASSERT_GE(viikot->Jaksot()->Count(), 10);
    f = std::make_unique<TVakriJaksojarj>();
    f->SetKoulu(FKoulu);
    f->SetJaksoJarj(viikot);
    f->Show();
  }
  void TearDown() override {
    if (f) {
      f->Hide();
      f.reset();
    }
    SetInteractionService(nullptr);
    VakriNakymaPalvelinTest::TearDown();
  }
  TVakriKalenteriFrame* Frame(int i) { return f->CalFrame()[static_cast<size_t>(i)]; }
  TJakso* Jakso(int i) { return VakriOlioAs<TJakso>(viikot->Jaksot(), i); }
  // Answers the next message box (OK) and returns its text later.
  void Viesti(const QString& Otsikko, QString* Teksti) {
    FScript.ExpectModal(Otsikko, [Teksti](TCustomForm& F) {
      auto& r = dynamic_cast<TOptionRequForm&>(F);
      if (Teksti) *Teksti = r.Viesti->Text();
      r.Ok->Click();
      return r.ModalResult();
    });
  }
  void Vastaa(const QString& Otsikko, bool Kylla) {
    FScript.ExpectModal(Otsikko, [Kylla](TCustomForm& F) {
      auto& r = dynamic_cast<TOptionRequForm&>(F);
      (Kylla ? r.Yes : r.No)->Click();
      return r.ModalResult();
    });
  }
  std::vector<QByteArray> Jakc() {
    std::vector<QByteArray> v;
    for (const TFakeVakriRequest& r : FServer.RequestsFor("JAKC")) v.push_back(r.Payload);
    return v;
  }
  TJaksoJarj* viikot = nullptr;
  std::unique_ptr<TVakriJaksojarj> f;
};

TEST_F(JaksojarjFormTest, OneFramePerPeriodInRowsThatFollowTheWidth) {
  const int n = viikot->Jaksot()->Count();
  ASSERT_EQ(static_cast<int>(f->CalFrame().size()), n);
  EXPECT_EQ(f->Caption(), QStringLiteral("Jaksojärjestelmä: ") + viikot->Nimi());
  EXPECT_FALSE(f->Tallenna->Enabled());
  const auto& p = f->JaksoPanel();
  EXPECT_EQ(p[0]->Left(), 4);
  EXPECT_EQ(p[0]->Top(), 4);
  EXPECT_EQ(p[0]->Height(), 194);
  int rivit = 1;
  for (size_t i = 1; i < p.size(); ++i) {
    SCOPED_TRACE(i);
    if (p[i]->Top() != p[i - 1]->Top()) {
      ++rivit;
      EXPECT_EQ(p[i]->Left(), 4);
      EXPECT_EQ(p[i]->Top(), p[i - 1]->Top() + 198);
      EXPECT_GT(p[i - 1]->Left() + p[i - 1]->Width() + 4 + p[i]->Width() + 4, f->Tausta->Width());
    } else {
      EXPECT_EQ(p[i]->Left(), p[i - 1]->Left() + p[i - 1]->Width() + 4);
    }
    EXPECT_EQ(Frame(static_cast<int>(i))->Jakso(), Jakso(static_cast<int>(i)));
  }
  EXPECT_GT(rivit, 1);
  EXPECT_EQ(f->JaksotHeight(), p.back()->Top() + 198);
  // Scrolling moves the inner panel.
  f->Hissi()->SetValue(100);
  f->HissiMuuttui(nullptr);
  EXPECT_EQ(f->ScrollTausta->Top(), -100);
  // A wider window takes more frames per row.
  const int ekaRivi = p[1]->Top() == p[0]->Top();
  f->SetClientWidth(1400);
  EXPECT_GE(static_cast<int>(p[1]->Top() == p[0]->Top()), ekaRivi);
  TBitmap b;
  f->PaintTo(b);
  QImage kuva = b.ToImage();
  kuva.save(qEnvironmentVariable("SELKAR_TEST_KUVAT", testsupport::TempDir()) + QStringLiteral("/jaksojarj.png"));
  // Silver between the frames.
  EXPECT_EQ(kuva.pixelColor(p[0]->Left() + p[0]->Width() + 2, 100), QColor(192, 192, 192));
}

// Each panel is as wide as its calendars need and no wider, so that as
// many frames fit in a row as the width allows; the frame inside it shows
// every month whole.
TEST_F(JaksojarjFormTest, EachPanelIsAsWideAsItsCalendars) {
  const auto& p = f->JaksoPanel();
  ASSERT_FALSE(p.empty());
  for (size_t i = 0; i < p.size(); ++i) {
    SCOPED_TRACE(i);
    TVakriKalenteriFrame* k = Frame(static_cast<int>(i));
    const int sarakkeet = std::max(k->CalColumns(), 2);
    EXPECT_EQ(p[i]->Width(), sarakkeet * k->Kalenteri->CalendarWidth() + k->Kalenteri->Left() + 4);
    // The months in the panel's coordinates: not cut by the frame or the panel.
    const int oikea = k->Left() + k->Tausta->Left() + k->Kalenteri->Left() + k->CalColumns() * k->Kalenteri->CalendarWidth();
    EXPECT_LE(oikea, k->Left() + k->Width());
    EXPECT_LE(k->Left() + k->Width(), p[i]->Width());
    EXPECT_EQ(k->Left(), 4);
    EXPECT_EQ(k->Top(), 4);
  }
}

TEST_F(JaksojarjFormTest, ChangedPeriodsAreSentOnceEachWithTheirNamesAndLengths) {
  Frame(1)->Nimi->SetDataText(QStringLiteral("Uusi nimi"));
  Frame(3)->SetLaskennallinenPituus(MakeMurto(2, 1, true));
  f->PaivitaTallenna(nullptr);
  EXPECT_EQ(f->MuutettujaJaksoja(), 2);
  EXPECT_TRUE(f->Tallenna->Enabled());
  f->Save->Execute();
  const auto v = Jakc();
  ASSERT_EQ(v.size(), 2u);
  const QByteArray alku1 = Le32(viikot->Idx()) + Le32(Jakso(1)->Idx()) + T16("Uusi nimi") +
                           T16(PvmArrayToRaw(Jakso(1)->Paivat())) + MurtoToRaw(Jakso(1)->LaskennallinenPituus());
  EXPECT_EQ(v[0].left(alku1.size()), alku1);
  EXPECT_TRUE(v[1].startsWith(Le32(viikot->Idx()) + Le32(Jakso(3)->Idx())));
  EXPECT_TRUE(v[1].contains(MurtoToRaw(MakeMurto(2, 1, true))));
}

// A name of blanks is no name either.
TEST_F(JaksojarjFormTest, AnEmptyNameStopsTheWholeSave) {
  for (const QString& tyhja : {QString(), QStringLiteral("   ")}) {
    SCOPED_TRACE(tyhja.size());
    Frame(1)->Nimi->SetDataText(QStringLiteral("Uusi"));
    Frame(2)->Nimi->SetDataText(tyhja);
    QString teksti;
    Viesti(QStringLiteral("Jakson tallennus"), &teksti);
    f->TallennaClick(nullptr);
    EXPECT_EQ(teksti, QStringLiteral("Nimi on pakollinen tieto."));
    EXPECT_TRUE(Jakc().empty());
  }
}

TEST_F(JaksojarjFormTest, OverlappingPeriodsAreNamedAndLeftUnsaved) {
  // Period 0 grows over period 1's days and is renamed, unsaved; period 2
  // is renamed. The message names the period as stored.
  const QString tallennettu = Jakso(0)->Nimi();
  Frame(0)->SetJaksoLoppuu(Jakso(1)->JaksoLoppuu());
  Frame(0)->Nimi->SetDataText(QStringLiteral("Laajempi"));
  Frame(2)->Nimi->SetDataText(QStringLiteral("Kolmas"));
  QString teksti;
  Viesti(QStringLiteral("Jakson tallennus"), &teksti);
  f->TallennaClick(nullptr);
  EXPECT_TRUE(teksti.contains(tallennettu)) << teksti.toStdString();
  EXPECT_FALSE(teksti.contains(QStringLiteral("Laajempi"))) << teksti.toStdString();
  EXPECT_TRUE(teksti.contains(QStringLiteral("Näiden jaksojen muutoksia ei tallennettu.")));
  const auto v = Jakc();
  ASSERT_EQ(v.size(), 1u);
  EXPECT_TRUE(v[0].startsWith(Le32(viikot->Idx()) + Le32(Jakso(2)->Idx())));
}

TEST_F(JaksojarjFormTest, APeriodLeftWithoutDaysIsAskedAbout) {
  for (const bool kylla : {true, false}) {
    SCOPED_TRACE(kylla);
    FServer.ClearRequests();
    Frame(4)->Kalenteri->PoistaValinnat();
    Frame(4)->Nimi->SetDataText(kylla ? QStringLiteral("Tyhja") : QStringLiteral("Vanhat paivat"));
    Vastaa(QStringLiteral("Jakson tallennus"), kylla);
    f->TallennaClick(nullptr);
    const auto v = Jakc();
    ASSERT_EQ(v.size(), 1u);
    const QByteArray paivat = kylla ? QByteArray() : PvmArrayToRaw(Jakso(4)->Paivat());
    const QByteArray nimi = kylla ? QByteArray("Tyhja") : QByteArray("Vanhat paivat");
    EXPECT_EQ(v[0].left(8 + 2 + nimi.size() + 2 + paivat.size()),
              Le32(viikot->Idx()) + Le32(Jakso(4)->Idx()) + T16(nimi) + T16(paivat));
  }
}

TEST_F(JaksojarjFormTest, ARefusedChangeIsReportedAndItsEditsStay) {
  FServer.SetReply("JAKC", "#ERROR Jakso on lukittu");
  Frame(1)->Nimi->SetDataText(QStringLiteral("Muutettu"));
  QString teksti;
  Viesti(QString(), &teksti);
  f->TallennaClick(nullptr);
  EXPECT_TRUE(teksti.contains(QStringLiteral("Jakso on lukittu"))) << teksti.toStdString();
  f->JaksotMuuttuneet(nullptr);
  EXPECT_EQ(Frame(1)->JaksoNimi(), QStringLiteral("Muutettu"));
  EXPECT_TRUE(f->Tallenna->Enabled());
  // Closing asks; No closes without saving.
  Vastaa(QStringLiteral("Vakri"), false);
  EXPECT_TRUE(f->CloseQuery());
  EXPECT_EQ(Jakc().size(), 1u);
}

// A refusal without the server's words is told in the catalogue's failed
// save, so it reads in the user's language.
TEST_F(JaksojarjFormTest, ARefusalWithoutAReasonIsToldInTheUsersLanguage) {
  TTestiKieli ruotsi({{3967, QStringLiteral("Sparandet misslyckades")}});
  FServer.SetReply("JAKC", "#ERROR");
  Frame(1)->Nimi->SetDataText(QStringLiteral("Muutettu"));
  QString teksti;
  Viesti(QString(), &teksti);
  f->TallennaClick(nullptr);
  EXPECT_EQ(teksti, QStringLiteral("Sparandet misslyckades"));
  EXPECT_EQ(Frame(1)->JaksoNimi(), QStringLiteral("Muutettu"));
}

// A refusal in a protocol marker is told as the failed save, never as the
// marker; the server's own words after "#ERROR" are told as they stand.
// The edits stay and Tallenna stays on for another try.
TEST_F(JaksojarjFormTest, ARefusedSaveIsToldInWordsNeverAsAProtocolMarker) {
  const struct {
    const char* Vastaus;
    const char* Viesti;
  } tapaukset[] = {
      {"#UNKNOWN", "Tallennus epäonnistui"},
      {"#ERROR_LOCKED", "Tallennus epäonnistui"},
      {"error", "Tallennus epäonnistui"},
      {"#ERROR Jakso on lukittu", "Jakso on lukittu"},
  };
  const QString vanha = Frame(1)->JaksoNimi();
  QString odotettu = vanha;
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Vastaus);
    FServer.SetReply("JAKC", t.Vastaus);
    FServer.ClearRequests();
    QWidget* nimi = Frame(1)->Nimi->Edit(0)->Widget();
    realinput::Click(nimi, nimi->rect().center());
    QTest::keyClick(nimi, Qt::Key_End);
    QTest::keyClicks(nimi, QStringLiteral(" K"));
    odotettu += QStringLiteral(" K");
    ASSERT_EQ(Frame(1)->JaksoNimi(), odotettu);
    ASSERT_TRUE(f->Tallenna->Enabled());
    QString teksti;
    Viesti(QString(), &teksti);
    realinput::Click(f->Tallenna->Widget(), f->Tallenna->Widget()->rect().center());
    EXPECT_EQ(Jakc().size(), 1u);
    EXPECT_EQ(teksti, QString::fromUtf8(t.Viesti));
    EXPECT_EQ(Frame(1)->JaksoNimi(), odotettu);
    EXPECT_TRUE(f->Tallenna->Enabled());
  }
}

}  // namespace jaksojarjformtest
