// The graduated family-fee invoicer against the fake registry server: one
// invoice per guardian for the family's first listed child, priced fixed,
// per child or by the number of children, with the children's names.
#include <gtest/gtest.h>

#include <QImage>
#include <QComboBox>
#include <QWidget>

#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "platform/ComCtrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/invoicing/LaskuFrm.h"
#include "registry/invoicing/ZoderivLaskuttaja.h"
#include "registry/national/SiirtoTestSupport.h"
#include "registry/invoicing/LaskuttajaTestSupport.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeCardStore.h"
#include "support/FakeRegistryLaskutus.h"
#include "support/TestSupport.h"

namespace {

using TZoderivKentat = std::map<int32_t, QByteArray>;

class TZoderivIsanta : public THenkEditIsanta {
 public:
  bool IsantaReadOnly() const override { return false; }
  TNumListBox* IsantaNimiLista() const override { return Lista.get(); }
  void ValitseKortti(int32_t) override {}
  std::vector<int32_t> IsantaValitut() const override { return Valitut; }
  std::unique_ptr<TNumListBox> Lista = std::make_unique<TNumListBox>();
  std::vector<int32_t> Valitut;
};

class ZoderivLaskuttajaTest : public laskutest::TLaskuttajaTesti {
 protected:
  void AsennaPalvelimelle() override {
    InstallFakeRegistryLaskutus(FServer);
    TFakeCardStore& s = Store();
    const QString opp = QStringLiteral("OppHenk");
    // Three children of guardian 700, one of guardian 701, one without.
    const struct {
      int32_t Kortti;
      const char* Suku;
      const char* Etu;
      int32_t Huoltaja;
    } lapset[] = {{631, "Berg", "Bertta", 700}, {632, "Berg", "Bruno", 700}, {633, "Berg", "Bea", 700},
                  {634, "Aalto", "Aino", 701}, {635, "Carlsson", "Carl", 0}};
    for (const auto& l : lapset) {
      TZoderivKentat k = {{2, QByteArray(l.Suku)}, {3, QByteArray(l.Etu)}};
      if (l.Huoltaja > 0) k[105] = IntToVarRaw(l.Huoltaja);
      s.Put(opp, l.Kortti, k);
    }
  }
  void SetUp() override {
    testsupport::TDemoRekisteriIstunto::SetUp();
    Isanta.Valitut = {631, 632, 633};
  }
  void TearDown() override {
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    testsupport::TDemoRekisteriIstunto::TearDown();
  }

  siirtotest::TSiirtoKello Kello{EncodeDate(2025, 3, 14) + 0.4};
  TZoderivIsanta Isanta;
};

// The three pricing types over the families of the run: only each
// family's first child is billed; the names follow for the types that
// count children; a price of 0 makes no invoice.
TEST_F(ZoderivLaskuttajaTest, OneInvoicePerFamily) {
  struct {
    const char* Kuvaus;
    int32_t Tyyppi;
    std::vector<const char*> Hinnat;
    std::vector<int32_t> Valitut;
    std::vector<int32_t> Laskutetut;
    std::vector<double> Summat;
    QStringList Tekstit;
  } const tapaukset[] = {
      {"graduated", zhPorrastettu, {"100", "180", "240"}, {631, 632, 633}, {631}, {245}, {"Muistio\r\nBertta, Bruno, Bea"}},
      {"per child", zhPerLapsi, {"50"}, {632, 633}, {632}, {105}, {"Muistio\r\nBruno, Bea"}},
      {"fixed, two families", zhKiintea, {"80"}, {631, 634, 632}, {631, 634}, {85, 85}, {"Muistio", "Muistio"}},
      {"a price of 0", zhKiintea, {"0"}, {631}, {}, {}, {}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kuvaus);
    Isanta.Valitut = t.Valitut;
    const int32_t ennen = SuurinLasku();
    TZoderivLaskuttaja l;
    l.SetRekRuutu(&Isanta);
    l.LuoForm(nullptr);
    EXPECT_FALSE(l.LaskuForm()->Ok->Enabled()) << "no run before a pricing type";
    l.EditTyyppi()->SetData(IntToVarRaw(t.Tyyppi));
    l.TyyppiChange(t.Tyyppi);
    EXPECT_TRUE(l.LaskuForm()->Ok->Enabled());
    ASSERT_EQ(l.EditHinnat().size(), t.Hinnat.size());
    for (size_t i = 0; i < t.Hinnat.size(); ++i) l.EditHinnat()[i]->SetDataText(QString::fromLatin1(t.Hinnat[i]));
    l.EditLaskLisa()->SetDataText(QStringLiteral("5"));
    l.EditErittely()->SetDataText(QStringLiteral("Muistio"));
    if (t.Laskutetut.empty()) {
      Script.ExpectMessage(QStringLiteral("Laskuja ei muodostettu"), IDOK);
    } else {
      OdotaYhteenveto();
    }
    l.OkClick();
    const std::vector<TZoderivKentat> laskut = Laskut(ennen);
    ASSERT_EQ(laskut.size(), t.Laskutetut.size());
    for (size_t i = 0; i < laskut.size(); ++i) {
      EXPECT_EQ(VarRawToInt(laskut[i].at(10)), t.Laskutetut[i]);
      EXPECT_DOUBLE_EQ(D(laskut[i], 40), t.Summat[i]);
      EXPECT_EQ(T(laskut[i], 30), t.Tekstit[i]);
    }
    EXPECT_EQ(l.VaroLkm(), 0) << "later children are no zero-sum warnings";
  }
}

// A student without a guardian gets no invoice and is counted in the
// summary's zero-sum line; choosing the same type again keeps the prices.
TEST_F(ZoderivLaskuttajaTest, AStudentWithoutAGuardianIsCounted) {
  Isanta.Valitut = {634, 635};
  const int32_t ennen = SuurinLasku();
  TZoderivLaskuttaja l;
  l.SetRekRuutu(&Isanta);
  l.LuoForm(nullptr);
  l.EditTyyppi()->SetData(IntToVarRaw(zhKiintea));
  l.TyyppiChange(zhKiintea);
  l.EditHinnat()[0]->SetDataText(QStringLiteral("80"));
  l.TyyppiChange(zhKiintea);
  EXPECT_EQ(l.EditHinnat()[0]->GetDataText(), QStringLiteral("80"));
  Script.ExpectMessage(QStringLiteral("1 laskua ei tehty"), IDOK);
  OdotaYhteenveto();
  l.OkClick();
  ASSERT_EQ(Laskut(ennen).size(), 1u);
  EXPECT_EQ(VarRawToInt(Laskut(ennen).front().at(10)), 634);
}

// The pricing type is picked from its list, not typed: the user's pick
// gives the type's own number and its price fields.
TEST_F(ZoderivLaskuttajaTest, ThePricingTypeIsPickedFromItsList) {
  TZoderivLaskuttaja l;
  l.SetRekRuutu(&Isanta);
  l.LuoForm(nullptr);
  TNumComboBox* rivi = l.EditTyyppi()->Combo(0);
  ASSERT_TRUE(rivi);
  EXPECT_EQ(rivi->Style(), csDropDownList);
  auto* cb = qobject_cast<QComboBox*>(rivi->Widget());
  ASSERT_TRUE(cb);
  EXPECT_FALSE(cb->isEditable());
  const int i = cb->findText(QStringLiteral("Porrastettu hinta"));
  ASSERT_GE(i, 0);
  cb->setCurrentIndex(i);
  emit cb->activated(i);
  EXPECT_EQ(l.EditTyyppi()->GetDataLink(), zhPorrastettu);
  EXPECT_EQ(l.EditHinnat().size(), 3u);
  EXPECT_TRUE(l.LaskuForm()->Ok->Enabled());
}

// The graduated type's dialog as drawn: three prices below the type, each
// caption whole inside the dialog.
TEST_F(ZoderivLaskuttajaTest, TheGraduatedPricesAsDrawn) {
  TZoderivLaskuttaja l;
  l.SetRekRuutu(&Isanta);
  l.LuoForm(nullptr);
  l.EditTyyppi()->SetData(IntToVarRaw(zhPorrastettu));
  l.TyyppiChange(zhPorrastettu);
  ASSERT_EQ(l.EditHinnat().size(), 3u);
  Script.ExpectModal(QStringLiteral("LaskuForm"), [&](TCustomForm& f) {
    auto& lf = dynamic_cast<TLaskuForm&>(f);
    lf.TabCtrl->SetActivePage(lf.TabPerus);
    Application->ProcessMessages();
    const QImage kuva = lf.Widget()->grab().toImage();
    kuva.save(testsupport::RenderPath(QStringLiteral("zoderivlasku-TabPerus.png")));
    const TPoint o = lf.ClientToScreen(TPoint{0, 0});
    for (TQuorNumEdit* e : l.EditHinnat()) {
      SCOPED_TRACE(e->Caption().toStdString());
      EXPECT_TRUE(e->Visible());
      EXPECT_GT(e->Top(), l.EditTyyppi()->Top());
      const TPoint p = e->ClientToScreen(TPoint{0, 0});
      const int x = p.X - o.X, y = p.Y - o.Y;
      EXPECT_LE(x + e->Width(), kuva.width());
      EXPECT_LE(y + e->Height(), kuva.height());
      EXPECT_GT(laskutest::TummiaPikseleita(kuva, x, y, e->Width() - 4, 14), 5) << "the caption is drawn";
      EXPECT_EQ(laskutest::TummiaPikseleita(kuva, x + e->Width() - 4, y, 4, 14), 0) << "the caption is cut";
    }
    return mrCancel;
  });
  l.ShowForm(nullptr);
}

}  // namespace
