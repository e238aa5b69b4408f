// The grouping window's additional commands: the levelling window opened
// from "Lisätoiminnot" and the items enabled by the rights.
#include <gtest/gtest.h>

#include "vakri/model/VakriBase.h"
#include "vakri/trays/RyhFormTestSupport.h"
#include "vakri/trays/VakriDragDropTarjotin.h"
#include "vakri/trays/VakriTarjotinTasoitus.h"

namespace {

TEST_F(RyhFormTest, LevellingOpensFromTheAdditionalCommandsOnTheSchoolsTrays) {
  TRyhForm* f = Avaa();
  f->LisaToiminnot->Click();
  EXPECT_TRUE(f->TarjotinTasoittaja->Enabled()) << "the demo school has a course tray";
  EXPECT_TRUE(f->YhdistaSamat->Enabled());
  EXPECT_FALSE(f->TarjotinAakkosta->Enabled()) << "not on the tray tab";
  EXPECT_EQ(f->TarjotinTasoittaja->Caption(), QStringLiteral("Kurssitarjottimen ryhmäkokojen tasoitus.."));
  f->TarjotinTasoittaja->Click();
  Application->ProcessMessages();
  TTarjotinTasoitaForm* t = nullptr;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* x = dynamic_cast<TTarjotinTasoitaForm*>(Screen->Forms(i))) t = x;
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->Visible());
  EXPECT_EQ(t->Tag(), 7);
  EXPECT_EQ(t->Koulu(), FKoulu);
  EXPECT_EQ(t->TarjottimetCtrl()->Oliot()->Count(), FKoulu->Tarjottimet()->Count());
  t->Close();
  Application->ProcessMessages();
}

}  // namespace
