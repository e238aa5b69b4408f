// The subject-fee invoicer against the fake registry server: the rows and
// totals of the four billing bases, the fee class, the family discount for
// a guardian's second child and the registration fee billed once, on the
// invoice cards the base run saves.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/invoicing/AineLaskuttaja.h"
#include "registry/invoicing/LaskuCliCommon.h"
#include "registry/national/SiirtoTestSupport.h"
#include "registry/invoicing/LaskuttajaTestSupport.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeRegistryServer.h"
#include "support/TestSupport.h"
#include "support/FakeCardStore.h"
#include "support/FakeRegistryLaskutus.h"
#include "support/FakeRegistrySave.h"

namespace {

using TAineKentat = std::map<int32_t, QByteArray>;

QByteArray AineTeksti(const char* T) { return StrToRaw(QString::fromUtf8(T)); }

// The host hands the invoicer its selection through Valitut, so a test chooses the students, and
// the order they are billed in, by assigning that vector. The name list exists but stays empty.
class TAineIsanta : public THenkEditIsanta {
 public:
  bool IsantaReadOnly() const override { return false; }
  TNumListBox* IsantaNimiLista() const override { return Lista.get(); }
  void ValitseKortti(int32_t) override {}
  std::vector<int32_t> IsantaValitut() const override { return Valitut; }
  std::unique_ptr<TNumListBox> Lista = std::make_unique<TNumListBox>();
  std::vector<int32_t> Valitut;
};

class AineLaskuttajaTest : public laskutest::TLaskuttajaTesti {
 protected:
  // Fills the fake server with a catalogue of four subjects and three like students. Field 20 of a
  // subject is its own price: Teoria 7 and Rytmiikka 3, while Piano and Kuoro have none and fall
  // back on the dialog's price.
  void AsennaPalvelimelle() override {
    InstallFakeRegistryLaskutus(FServer);
    TFakeCardStore& s = Store();
    const QString aineet = QStringLiteral("ainekoodit");
    s.Put(aineet, 81, {{2, "Piano"}, {3, "PI"}});
    s.Put(aineet, 82, {{2, "Teoria"}, {3, "TE"}, {20, "7"}});
    s.Put(aineet, 83, {{2, "Kuoro"}, {3, "KU"}});
    s.Put(aineet, 84, {{2, "Rytmiikka"}, {3, "RY"}, {20, "3"}});
    // Unit 15 minutes; registration fee 10 unless a case sets none.
    s.PutField(QStringLiteral("KoulunTiedot"), 1, 463, "15");
    const QString opp = QStringLiteral("OppHenk");
    const char* const nimet[][2] = {{"Aalto", "Aino"}, {"Berg", "Bertta"}, {"Berg", "Bruno"}};
    // Students 611 to 613 differ only by name. Fields 180 and 2500 are the main subject and its
    // minutes, 181 and 2510 the secondary one, 2520 the general subjects and 365 the fee class.
    // Field 296 already holds a date, so no registration fee is billed unless a test clears it. No
    // guardian is set here: sharing the name Berg does not make a family.
    for (int32_t i = 0; i < 3; ++i)
      s.Put(opp, 611 + i,
            {{2, AineTeksti(nimet[i][0])}, {3, AineTeksti(nimet[i][1])}, {20, AineTeksti("Tie 1")},
             {21, AineTeksti("33100 TAMPERE")}, {180, IntToVarRaw(81)}, {2500, "100"}, {181, IntToVarRaw(82)},
             {2510, "50"}, {365, IntToVarRaw(1)}, {2520, TLinkMulti::ToMulti({83, 84})},
             {296, DateToPvmRaw(EncodeDate(2024, 9, 1))}});
  }
  void SetUp() override {
    testsupport::TDemoRekisteriIstunto::SetUp();
    Isanta.Valitut = {611};
  }
  // The check comes before the session is taken down. A message or dialog that was expected but
  // never shown fails the test here, even when the invoices were right.
  void TearDown() override {
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    testsupport::TDemoRekisteriIstunto::TearDown();
  }
  // Builds an invoicer ready for OkClick. The host and the register are set before LuoForm, which
  // creates the form and its edits. TyyppiChange fills in the price that belongs to the billing
  // basis, so the test's own price must be written after it or it would be overwritten. VAT is set
  // to 0 so that the sums can be compared as plain prices.
  std::unique_ptr<TAineLaskuttaja> Laskuttaja(int32_t Peruste, const char* Hinta) {
    auto l = std::make_unique<TAineLaskuttaja>();
    l->SetRekRuutu(&Isanta);
    l->SetLaskutusKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
    l->LuoForm(nullptr);
    l->EditTyyppi()->SetData(IntToVarRaw(Peruste));
    l->TyyppiChange(Peruste);
    l->EditHinta()->SetDataText(QString::fromLatin1(Hinta));
    l->EditVero()->SetDataText(QStringLiteral("0"));
    return l;
  }

  // Sets the clock to 14 March 2025 at 9:36 for each test; the registration mark is compared with
  // this date.
  siirtotest::TSiirtoKello Kello{EncodeDate(2025, 3, 14) + 0.4};
  TAineIsanta Isanta;
};

// The billing bases and the fee class on one student: teaching time
// counts whole units of the minutes summed, not row by row; the fee class
// halves or zeroes every subject; the term fee ignores both; the number of
// subjects counts the general ones; each subject's own price. Minutes
// typed with decimals count as whole minutes.
TEST_F(AineLaskuttajaTest, TheBasesAndTheFeeClass) {
  TFakeCardStore& s = Store();
  const QString opp = QStringLiteral("OppHenk");
  // One card and one dialog setting with the invoice they should give. In the first case 100 and
  // 50 minutes make 150, which is ten units of 15, and at 2 each the total is 20. The rows are
  // counted one at a time, 6 and 3 whole units, so they show 12 and 6 and add up to 18 only. The
  // total is therefore not checked against the sum of the rows.
  struct {
    const char* Kuvaus;
    int32_t Peruste;
    const char* Hinta;
    int32_t Luokka;
    // Zero also means that no invoice is expected at all; the loop then waits for the refusal
    // messages instead of the summary.
    double Veroton;
    std::vector<double> Rivit;
    QStringList Selitteet;
    QString Teksti;
    // Only the last case changes this. With 100,75 minutes the row must still say 100 min, which
    // rules out rounding up to 101.
    const char* PaaaineMin = "100";
  } const tapaukset[] = {
      {"teaching time", alOpetusaika, "2", 1, 20, {12, 6},
       {"Pääaine: PI Piano 100 min", "Sivuaine: TE Teoria 50 min"},
       "Laskutusperuste: opetusaika\r\nPääaine: PI Piano 100 min\r\nSivuaine: TE Teoria 50 min"},
      {"fee class 2 halves", alOpetusaika, "2", 2, 10, {6, 3},
       {"Pääaine: PI Piano 100 min", "Sivuaine: TE Teoria 50 min"},
       "Laskutusperuste: opetusaika\r\nAlennus: 50%\r\nPääaine: PI Piano 100 min\r\nSivuaine: TE Teoria 50 min"},
      {"an empty fee class zeroes", alOpetusaika, "2", 0, 0, {}, {}, {}},
      {"the number of subjects counts the general ones", alAineLkm, "5", 1, 20, {5, 5, 5, 5},
       {"Pääaine: PI Piano", "Sivuaine: TE Teoria", "Yleisaine: KU Kuoro", "Yleisaine: RY Rytmiikka"},
       "Laskutusperuste: aineiden lukumäärä\r\nPääaine: PI Piano\r\nSivuaine: TE Teoria\r\nYleisaine: KU "
       "Kuoro\r\nYleisaine: RY Rytmiikka"},
      {"each subject's own price", alKiinteaHinta, "5", 1, 20, {5, 7, 5, 3},
       {"Pääaine: PI Piano", "Sivuaine: TE Teoria", "Yleisaine: KU Kuoro", "Yleisaine: RY Rytmiikka"},
       "Laskutusperuste: aineen hinta\r\nPääaine: PI Piano\r\nSivuaine: TE Teoria\r\nYleisaine: KU "
       "Kuoro\r\nYleisaine: RY Rytmiikka"},
      {"one term fee", alLukukausi, "120", 0, 120, {120}, {"Lukukausimaksu"},
       "Laskutusperuste: lukukausimaksu"},
      {"minutes with decimals", alOpetusaika, "2", 1, 20, {12, 6},
       {"Pääaine: PI Piano 100 min", "Sivuaine: TE Teoria 50 min"},
       "Laskutusperuste: opetusaika\r\nPääaine: PI Piano 100 min\r\nSivuaine: TE Teoria 50 min", "100,75"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kuvaus);
    // Class 0 is stored as an empty field, not as the number 0. All the cases share card 611, so
    // the class and the minutes are written anew each round and nothing carries over from the case
    // before.
    s.PutField(opp, 611, 365, t.Luokka > 0 ? IntToVarRaw(t.Luokka) : QByteArray());
    s.PutField(opp, 611, 2500, t.PaaaineMin);
    // Invoices pile up in the store from case to case. Taking the highest number before the run
    // lets Laskut return just the ones this run saved.
    const int32_t ennen = SuurinLasku();
    auto l = Laskuttaja(t.Peruste, t.Hinta);
    // The answers must be scripted before OkClick, because the dialogs open and close during that
    // call.
    if (t.Veroton == 0) {
      Script.ExpectMessage(QStringLiteral("1 laskua ei tehty"), IDOK);
      Script.ExpectMessage(QStringLiteral("Laskuja ei muodostettu"), IDOK);
    } else {
      OdotaYhteenveto();
    }
    l->OkClick();
    const std::vector<TAineKentat> laskut = Laskut(ennen);
    if (t.Veroton == 0) {
      EXPECT_TRUE(laskut.empty());
      continue;
    }
    // An assertion that stops the test, since front() below must not be called on an empty vector.
    ASSERT_EQ(laskut.size(), 1u);
    const TAineKentat& k = laskut.front();
    // Field 40 is the invoice total, 301 the row sums, 302 the row texts and 30 the itemisation
    // text. With fee class 2 the total is 20 halved to 10, and the rows are 6 and 3.
    EXPECT_DOUBLE_EQ(D(k, 40), t.Veroton);
    EXPECT_EQ(Summat(k, 301), t.Rivit);
    EXPECT_EQ(Tekstit(k, 302), t.Selitteet);
    EXPECT_EQ(T(k, 30), t.Teksti);
  }
}

// Two children of one guardian who both take the family discount: the
// first in list order pays in full, the second gets the discount row and
// a total lowered by it; a child of another family pays in full.
TEST_F(AineLaskuttajaTest, TheSecondChildOfAFamilyGetsTheDiscount) {
  TFakeCardStore& s = Store();
  const QString opp = QStringLiteral("OppHenk");
  // Field 105 links the guardian and 298 marks the card as taking the family discount. The two
  // Bergs share guardian 700.
  for (int32_t n : {612, 613}) {
    s.PutField(opp, n, 105, IntToVarRaw(700));
    s.PutField(opp, n, 298, "1");
  }
  // Student 611 takes the discount too but has another guardian, so the full price comes from
  // having no sibling in the run and not from a missing mark.
  s.PutField(opp, 611, 105, IntToVarRaw(701));
  s.PutField(opp, 611, 298, "1");
  Isanta.Valitut = {611, 612, 613};
  const int32_t ennen = SuurinLasku();
  auto l = Laskuttaja(alOpetusaika, "2");
  // The discount is a sum in euros, not a percentage: 20 becomes 16, where 4 per cent would leave
  // 19,20.
  l->EditPerheale()->SetDataText(QStringLiteral("4"));
  OdotaYhteenveto();
  l->OkClick();
  const std::vector<TAineKentat> laskut = Laskut(ennen);
  ASSERT_EQ(laskut.size(), 3u);
  EXPECT_DOUBLE_EQ(D(laskut[0], 40), 20) << "a family of one child";
  EXPECT_DOUBLE_EQ(D(laskut[1], 40), 20) << "the family's first child";
  EXPECT_DOUBLE_EQ(D(laskut[2], 40), 16);
  // The discount is a negative row placed before the subjects. The rows add up to 14 while the
  // total is 16, because the total again counts ten units from the summed minutes.
  EXPECT_EQ(Summat(laskut[2], 301), (std::vector<double>{-4, 12, 6}));
  EXPECT_EQ(Tekstit(laskut[2], 302).value(0), QStringLiteral("Perhealennus"));
  EXPECT_TRUE(T(laskut[2], 30).contains(QStringLiteral("Perhealennus: 4,00 €"))) << T(laskut[2], 30).toStdString();
}

// The registration fee: billed with a student's first invoice and marked on
// the card then, not again; a refused invoice leaves it unmarked, so that
// it is billed next time.
TEST_F(AineLaskuttajaTest, TheRegistrationFeeIsBilledOnce) {
  TFakeCardStore& s = Store();
  const QString opp = QStringLiteral("OppHenk");
  // An empty field 296 means that the registration fee has not been billed yet.
  s.PutField(opp, 611, 296, QByteArray());
  {
    SCOPED_TRACE("refused");
    // Only the next save is refused, so the rounds further down save normally.
    FServer.State<TFakeSaveStore>().RefuseNextSave({QStringLiteral("Levy täynnä")});
    auto l = Laskuttaja(alOpetusaika, "2");
    l->EditKirjMaksu()->SetDataText(QStringLiteral("10"));
    Script.ExpectMessage(QStringLiteral("Laskua ei voitu tallentaa"), IDOK);
    Script.ExpectMessage(QStringLiteral("Laskuja ei muodostettu"), IDOK);
    l->OkClick();
    EXPECT_TRUE(s.Field(opp, 611, 296).isEmpty());
  }
  // Both rounds use a new invoicer, so what stops the second fee is the date on the card and not
  // anything the object remembers. The first round also shows that the refused run left the fee
  // open.
  for (const char* kerta : {"first", "second"}) {
    SCOPED_TRACE(kerta);
    const int32_t ennen = SuurinLasku();
    auto l = Laskuttaja(alOpetusaika, "2");
    l->EditKirjMaksu()->SetDataText(QStringLiteral("10"));
    OdotaYhteenveto();
    l->OkClick();
    const std::vector<TAineKentat> laskut = Laskut(ennen);
    ASSERT_EQ(laskut.size(), 1u);
    const bool eka = QByteArray(kerta) == "first";
    // Teaching time gives 20 and the registration fee adds 10, so the first invoice is 30 and the
    // second 20.
    EXPECT_DOUBLE_EQ(D(laskut.front(), 40), eka ? 30 : 20);
    EXPECT_EQ(Tekstit(laskut.front(), 302).contains(QStringLiteral("Kirjaamismaksu")), eka);
    EXPECT_EQ(PvmRawToDate(s.Field(opp, 611, 296), true), EncodeDate(2025, 3, 14));
  }
}

// The dialog as the subject-fee invoicer lays it out, drawn.
TEST_F(AineLaskuttajaTest, TheDialogAsDrawn) {
  // The school's card supplies the dialog's default prices: 460 the registration fee, 461 the
  // price of teaching time and 465 the term fee. They are stored before LuoForm so that the form
  // opens with them.
  Store().PutField(QStringLiteral("KoulunTiedot"), 1, 460, "10");
  Store().PutField(QStringLiteral("KoulunTiedot"), 1, 461, "2");
  Store().PutField(QStringLiteral("KoulunTiedot"), 1, 465, "120");
  // Built by hand and not with Laskuttaja, which would write over the default price that is
  // checked here.
  auto l = std::make_unique<TAineLaskuttaja>();
  l->SetRekRuutu(&Isanta);
  l->SetLaskutusKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
  l->LuoForm(nullptr);
  EXPECT_EQ(l->EditHinta()->Caption(), QStringLiteral("Ainemaksu (min)"));
  EXPECT_EQ(l->EditHinta()->GetDataText(), QStringLiteral("2"));
  EXPECT_EQ(l->EditKirjMaksu()->GetDataText(), QStringLiteral("10"));
  EXPECT_EQ(l->EditTyyppi()->ComboStyle(), csDropDownList) << "the type is picked, not typed";
  EXPECT_FALSE(l->EditRivitTaulukosta()->Visible());
  // Changing the basis swaps both the caption and the price, from 2 to the term fee of 120.
  l->TyyppiChange(alLukukausi);
  EXPECT_EQ(l->EditHinta()->Caption(), QStringLiteral("Lukukausimaksu"));
  EXPECT_EQ(l->EditHinta()->GetDataText(), QStringLiteral("120"));
  EXPECT_EQ(l->EditHinta()->Left(), l->EditLaskuNro()->Left() + l->EditLaskuNro()->Width() + 7);
  EXPECT_EQ(l->EditPerheale()->Left(), l->EditHinta()->Left());
  EXPECT_EQ(l->EditKirjMaksu()->Top(), 300);
  // The handler runs while ShowForm below has the dialog open. It returns mrCancel, so the dialog
  // closes without billing.
  Script.ExpectModal(QStringLiteral("LaskuForm"), [&](TCustomForm& f) {
    auto& lf = dynamic_cast<TLaskuForm&>(f);
    lf.TabCtrl->SetActivePage(lf.TabPerus);
    // Lets the page change be carried out before the picture is taken.
    Application->ProcessMessages();
    const QImage kuva = lf.Widget()->grab().toImage();
    EXPECT_FALSE(kuva.isNull());
    kuva.save(testsupport::RenderPath(QStringLiteral("ainelasku-TabPerus.png")));
    for (TCaptionControl* c : {static_cast<TCaptionControl*>(l->EditVero()), static_cast<TCaptionControl*>(l->EditKirjMaksu()),
                               static_cast<TCaptionControl*>(l->EditTyyppi())}) {
      SCOPED_TRACE(c->Caption().toStdString());
      EXPECT_LE(c->Left() + c->Width(), lf.LaskuFrame->ClientWidth());
      EXPECT_LE(c->Top() + c->Height(), lf.LaskuFrame->ClientHeight());
      // The difference of the two screen positions is the control's place in the picture of the
      // form, however deeply the control is nested.
      const TPoint p = c->ClientToScreen(TPoint{0, 0});
      const TPoint o = lf.ClientToScreen(TPoint{0, 0});
      bool teksti = false;
      // Looks for one dark pixel in a strip 60 wide and 14 high at the control's top left corner
      // and stops at the first. Finding none would mean that no text was drawn there.
      for (int x = p.X - o.X; x < p.X - o.X + 60 && !teksti; ++x)
        for (int y = p.Y - o.Y; y < p.Y - o.Y + 14 && !teksti; ++y)
          teksti = kuva.pixelColor(x, y).lightness() < 100;
      EXPECT_TRUE(teksti);
    }
    return mrCancel;
  });
  l->ShowForm(nullptr);
}

}  // namespace
