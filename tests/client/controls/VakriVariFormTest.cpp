#include "client/controls/VakriVariForm.h"

#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QImage>
#include <QWidget>

#include "Utils/Log.h"
#include "client/controls/LargeFonts.h"
#include "platform/Interaction.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/server/VakriUser.h"
#include "vakri/views/VakriVarit.h"

namespace {

QString VariFormKuvaPolku(const QString& nimi) {
  const QString dir = qEnvironmentVariableIsSet("SELKAR_RENDER_DIR") ? qEnvironmentVariable("SELKAR_RENDER_DIR")
                                                                       : QDir::tempPath();
  QDir().mkpath(dir);
  return QDir(dir).filePath(nimi);
}

class VakriVariFormTest : public ::testing::Test {
 protected:
  VakriVariFormTest() {
    PalautaVariNimet();
    TLog::SetLevel(llNone);
    auto u = std::make_unique<TVakriUser>();
    u->SetOnVakriSallittu([this](int32_t) { return saaMuuttaa; });
    SetVakriUser(std::move(u));
    f = new TVariForm();
  }
  ~VakriVariFormTest() override {
    delete f;
    SetVakriUser(nullptr);
    PalautaVariNimet();
    Application->ProcessMessages();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  int Rivi(const QString& nimi) const {
    for (int i = 0; i < f->FYleLista->OlioCount(); ++i)
      if (static_cast<TVakriVari*>(f->FYleLista->Olio(i))->FNimi == nimi) return i;
    return -1;
  }
  TInteractionScript script;
  bool saaMuuttaa = true;
  TVariForm* f = nullptr;
};

TEST_F(VakriVariFormTest, ChangesAndRestoresViewColours) {
  f->Show();
  ASSERT_GT(f->FYleLista->OlioCount(), 1);
  EXPECT_EQ(static_cast<TVakriVari*>(f->FYleLista->Olio(Rivi(QStringLiteral("clRyhTausta"))))->FColor,
            TColor(0xFFFFFF));

  // One row: no confirmation, the dialog starts from the row's colour.
  f->FYleLista->SetSelected(Rivi(QStringLiteral("clRyhTausta")), true);
  script.ExpectColor([](TColorRequest& r) {
    EXPECT_EQ(r.Color, 0xFFFFFF);
    EXPECT_TRUE(r.FullOpen);
    r.Color = 0x123456;
    return true;
  });
  f->FYleLista->OnChangeColor(f->FYleLista);
  EXPECT_EQ(VariNimesta(QStringLiteral("clRyhTausta"), clBlack), TColor(0x123456));
  EXPECT_EQ(static_cast<TVakriVari*>(f->FYleLista->Olio(Rivi(QStringLiteral("clRyhTausta"))))->FColor,
            TColor(0x123456));
  EXPECT_TRUE(f->FYleLista->Selected(Rivi(QStringLiteral("clRyhTausta"))));

  // Several rows ask first; declining changes nothing.
  f->FYleLista->SetSelected(Rivi(QStringLiteral("clSijoitusTausta")), true);
  script.ExpectColor([](TColorRequest& r) {
    r.Color = 0x00FF00;
    return true;
  });
  script.ExpectMessage(QString(), mrNo);
  f->MuutaClick(nullptr);
  EXPECT_EQ(VariNimesta(QStringLiteral("clSijoitusTausta"), clBlack), clBlack);
  // A cancelled colour dialog changes nothing either.
  script.ExpectColor([](TColorRequest&) { return false; });
  f->MuutaClick(nullptr);
  EXPECT_EQ(VariNimesta(QStringLiteral("clRyhTausta"), clBlack), TColor(0x123456));

  // Restore: declined keeps the colour, accepted brings the default back.
  script.ExpectMessage(QString(), mrNo);
  f->Palauta->Click();
  EXPECT_EQ(VariNimesta(QStringLiteral("clRyhTausta"), clBlack), TColor(0x123456));
  script.ExpectMessage(QString(), mrYes);
  f->Palauta->Click();
  EXPECT_EQ(VariNimesta(QStringLiteral("clRyhTausta"), clBlack), TColor(0xFFFFFF));
  EXPECT_EQ(VariNimesta(QStringLiteral("clSijoitusTausta"), clBlack), TColor(0xF0F0F0));
  EXPECT_EQ(static_cast<TVakriVari*>(f->FYleLista->Olio(Rivi(QStringLiteral("clRyhTausta"))))->FColor,
            TColor(0xFFFFFF));
}

TEST_F(VakriVariFormTest, NoSelectionOpensNoDialog) {
  f->Show();
  f->MuutaClick(nullptr);  // a colour request here would fail the script
  EXPECT_EQ(f->FYleLista->ValitutOliot().size(), 0u);
}

TEST_F(VakriVariFormTest, OnlyEditableKeepsSelection) {
  f->Show();
  const int kaikki = f->FYleLista->OlioCount();
  f->FYleLista->SetSelected(Rivi(QStringLiteral("clSijoitusTausta")), true);
  f->NaytaVainMuokattavat->SetChecked(true);
  EXPECT_LT(f->FYleLista->OlioCount(), kaikki);
  EXPECT_EQ(Rivi(QStringLiteral("clRyhTuplaValinta")), -1);
  const auto valitut = f->FYleLista->ValitutOliot();
  ASSERT_EQ(valitut.size(), 1u);
  EXPECT_EQ(static_cast<TVakriVari*>(valitut[0])->FNimi, QStringLiteral("clSijoitusTausta"));
  f->NaytaVainMuokattavat->SetChecked(false);
  EXPECT_EQ(f->FYleLista->OlioCount(), kaikki);
}

TEST_F(VakriVariFormTest, RestoreAndFilterOnlyOnFirstTabForEditors) {
  f->Show();
  EXPECT_TRUE(f->Palauta->Visible());
  EXPECT_TRUE(f->NaytaVainMuokattavat->Visible());
  for (int n = 1; n < 7; ++n) {
    f->NaytaTab(n);
    EXPECT_FALSE(f->Palauta->Visible()) << n;
    EXPECT_FALSE(f->NaytaVainMuokattavat->Visible()) << n;
    EXPECT_TRUE(f->Lista(n)->Visible()) << n;
    EXPECT_FALSE(f->Lista(0)->Visible()) << n;
  }
  saaMuuttaa = false;
  f->NaytaTab(0);
  EXPECT_FALSE(f->Palauta->Visible());
  EXPECT_FALSE(f->NaytaVainMuokattavat->Visible());
}

TEST_F(VakriVariFormTest, ChangeFromElsewhereRefreshesAndKeepsSelection) {
  TVakriUpdateTimer timer;
  TVakriUpdateTimer* vanha = SetVakriUpdateTimer(&timer);
  f->Show();
  f->FYleLista->SetSelected(Rivi(QStringLiteral("clArvKirjaUpdated")), true);
  timer.BeforeChange();
  AsetaVariNimelle(QStringLiteral("clArvKirjaUpdated"), TColor(0x0000FF));
  timer.AfterChange();
  const auto valitut = f->FYleLista->ValitutOliot();
  ASSERT_EQ(valitut.size(), 1u);
  EXPECT_EQ(static_cast<TVakriVari*>(valitut[0])->FNimi, QStringLiteral("clArvKirjaUpdated"));
  EXPECT_EQ(static_cast<TVakriVari*>(valitut[0])->FColor, TColor(0x0000FF));
  delete f;
  f = nullptr;
  SetVakriUpdateTimer(vanha);
}

TEST_F(VakriVariFormTest, MemoOnlyWhileLogging) {
  f->Show();
  EXPECT_FALSE(f->VariMemo->Visible());
  EXPECT_EQ(f->Width(), ScaleByDpi(540));
  delete f;
  TLog::SetLevel(llInfo);
  f = new TVariForm();
  f->Show();
  EXPECT_TRUE(f->VariMemo->Visible());
  EXPECT_TRUE(f->VariMemo->GetText().contains(QStringLiteral(": 16777215")));
  const QImage kuva = f->Widget()->grab().toImage();
  EXPECT_TRUE(kuva.save(VariFormKuvaPolku(QStringLiteral("varit-loki.png"))));
  TLog::SetLevel(llNone);
}

TEST_F(VakriVariFormTest, RendersOffscreen) {
  f->Show();
  Application->ProcessMessages();
  const QImage kuva = f->Widget()->grab().toImage();
  ASSERT_FALSE(kuva.isNull());
  EXPECT_TRUE(kuva.save(VariFormKuvaPolku(QStringLiteral("varit.png"))));
}

}  // namespace
