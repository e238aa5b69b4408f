// The column chooser's registry query goes through the registry's
// search-line dialog in its sort-order mode.
#include "mainscreen/SarakeHakuKysely.h"

#include <gtest/gtest.h>

#include "controls/HakuriviTestiKannat.h"
#include "controls/Tilakone.h"
#include "platform/Interaction.h"
#include "registry/search/hakuform.h"
#include "platform/StdCtrls.h"
#include <QString>

namespace {

TEST(SarakeHakuKysely, TheDialogReturnsTheAcceptedLineOnly) {
  TInteractionScript script;
  SetInteractionService(&script);
  const QString otsikko = QStringLiteral("Valitse sarakkeessa näytettävä tieto");
  hakurivitesti::THakuriviTestiKannat kannat;
  TRuutuTyyppi tyyppi = rtHaku;
  script.ExpectModal(otsikko, [&tyyppi](TCustomForm& F) {
    auto& h = dynamic_cast<TAakkostusHakuruutu&>(F);
    tyyppi = h.RuutuTyyppi();
    EXPECT_EQ(h.HakuRivi(), QStringLiteral("K2"));
    // The joining button, then the first names from the tree.
    h.Et->Click();
    h.Tilakone()->AddKentta(3, 0);
    h.Ok->Click();
    return h.ModalResult();
  });
  QString rivi = QStringLiteral("K2");
  EXPECT_TRUE(KysySarakeHakuriviDialogilla(kannat.Opp, rivi, otsikko, nullptr));
  EXPECT_EQ(rivi, QStringLiteral("K2&K3"));
  EXPECT_EQ(tyyppi, rtAakk);
  // Cancelled: the line stays as it was.
  script.ExpectModal(otsikko, [](TCustomForm& F) {
    auto& h = dynamic_cast<TAakkostusHakuruutu&>(F);
    h.SetHakuRivi(QStringLiteral("K5"));
    h.Hylkaa->Click();
    return h.ModalResult();
  });
  EXPECT_FALSE(KysySarakeHakuriviDialogilla(kannat.Opp, rivi, otsikko, nullptr));
  EXPECT_EQ(rivi, QStringLiteral("K2&K3"));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  SetInteractionService(nullptr);
}

}  // namespace
