// The column chooser's registry query goes through the registry's
// search-line dialog in its sort-order mode.
#include "mainscreen/SarakeHakuKysely.h"

#include <gtest/gtest.h>

#include "registry/search/Hakuruutu.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include <QString>

namespace {

TEST(SarakeHakuKysely, TheDialogReturnsTheAcceptedLineOnly) {
  TInteractionScript script;
  SetInteractionService(&script);
  const QString otsikko = QStringLiteral("Valitse sarakkeessa näytettävä tieto");
  TRuutuTyyppi tyyppi = rtHaku;
  script.ExpectModal(otsikko, [&tyyppi](TCustomForm& F) {
    auto& h = dynamic_cast<TAakkostusHakuruutu&>(F);
    tyyppi = h.RuutuTyyppi();
    EXPECT_EQ(h.RiviEdit->Text(), QStringLiteral("K2"));
    h.RiviEdit->SetText(QStringLiteral(" K3&K4 "));
    h.Ok->Click();
    return h.ModalResult();
  });
  QString rivi = QStringLiteral("K2");
  EXPECT_TRUE(KysySarakeHakuriviDialogilla(nullptr, rivi, otsikko, nullptr));
  EXPECT_EQ(rivi, QStringLiteral("K3&K4"));
  EXPECT_EQ(tyyppi, rtAakk);
  // Cancelled: the line stays as it was.
  script.ExpectModal(otsikko, [](TCustomForm& F) {
    auto& h = dynamic_cast<TAakkostusHakuruutu&>(F);
    h.RiviEdit->SetText(QStringLiteral("K9"));
    h.Peruuta->Click();
    return h.ModalResult();
  });
  EXPECT_FALSE(KysySarakeHakuriviDialogilla(nullptr, rivi, otsikko, nullptr));
  EXPECT_EQ(rivi, QStringLiteral("K3&K4"));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  SetInteractionService(nullptr);
}

}  // namespace
