#include <gtest/gtest.h>

#include "platform/Forms.h"
#include "vakri/infogrids/VakriMuutRyhCtrlVarit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriVarit.h"

namespace tyyppivarit_test {

TEST(TyyppiVariTiedotCtrl, ColumnsAndTheColourTheDialogStartsFrom) {
  LataaVarit(nullptr, true);
  TForm form;
  TVakriKoulu koulu;
  auto* sij = new TSijoitusTyyppiVariTiedotCtrl(&form);
  auto* kur = new TKurssiTyyppiVariTiedotCtrl(&form);
  auto otsikot = [](TCustomRyhCtrl* G) {
    std::vector<QString> v;
    for (int i = 0; i < G->SarakeCount(); ++i) v.push_back(G->Sarake(i)->Caption());
    return v;
  };
  EXPECT_EQ(otsikot(sij), (std::vector<QString>{QStringLiteral("Väri"), QStringLiteral("Lyhenne"), QStringLiteral("Nimi")}));
  EXPECT_EQ(otsikot(kur), (std::vector<QString>{QStringLiteral("Väri"), QStringLiteral("Nimi")}));
  EXPECT_EQ(sij->NimiSarake()->Caption(), QStringLiteral("Nimi"));
  EXPECT_TRUE(sij->MultiSelect());
  EXPECT_TRUE(kur->MultiSelect());

  TSijoitusTyyppi* omat = koulu.CreateSijoitustyyppi(QStringLiteral("Kokous"), QStringLiteral("KOK"));
  omat->SetVarit(0x112233, 0x445566);
  TSijoitusTyyppi* ilman = koulu.CreateSijoitustyyppi(QStringLiteral("Tuki"), QStringLiteral("TUK"));
  sij->AddOlio(omat);
  sij->AddOlio(ilman);
  EXPECT_EQ(sij->MuutettavaColor(), VakriVarit().clSijoitusTaustaVarattu) << "nothing selected";
  TSafeTList l;
  l.Add(ilman);
  sij->SetValitutOliot(&l);
  EXPECT_EQ(sij->MuutettavaColor(), VakriVarit().clSijoitusTaustaVarattu) << "the selected type has no colours";
  l.Clear();
  l.Add(omat);
  l.Add(ilman);
  sij->SetValitutOliot(&l);
  EXPECT_EQ(sij->MuutettavaColor(), TColor(0x445566)) << "its fill colour";
}

}  // namespace tyyppivarit_test
