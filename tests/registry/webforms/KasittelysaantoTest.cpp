// The check-rule frame over a rule list of the demo students' register:
// adding through the condition and message dialogs with their refusals,
// changing and deleting in place, and the list cut to its width.
#include "registry/webforms/KasittelysaantoRuutu.h"

#include <gtest/gtest.h>

#include "controls/enhctrls.h"
#include "controls/memoform.h"
#include "platform/Buttons.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "registry/search/hakuform.h"
#include "support/DemoRekisteriIstunto.h"

namespace {

class KasittelysaantoTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  void SetUp() override {
    TDemoRekisteriIstunto::SetUp();
    if (HasFatalFailure()) return;
    Ruutu = new TKasittelysaantoRuutu(nullptr);
    F = Ruutu->SaantoFrame;
    F->SetKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
    F->OnSaannotChange = [this](TObject*) { ++Muutoksia; };
    F->SetKasittelySaannot(&Saannot);
  }
  void TearDown() override {
    delete Ruutu;
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    TDemoRekisteriIstunto::TearDown();
  }
  void Lisaa(const QString& Koodi, const QString& Ohje) {
    auto* s = new TSaantoMaaritys;
    s->SetKoodi(Koodi);
    s->SetOhje(Ohje);
    Saannot.Add(s);
  }
  void Valitse(int I) {
    F->KasSaannotLst->SetItemIndex(I);
    if (F->KasSaannotLst->OnClick) F->KasSaannotLst->OnClick(F->KasSaannotLst);
  }
  // The condition dialog: a line confirmed, or nullptr for Cancel.
  void Haku(const char* Rivi) {
    Script.ExpectModal(QStringLiteral("Tarkistussäännön määritys"), [Rivi](TCustomForm& f) {
      auto& h = dynamic_cast<THakuRuutu&>(f);
      if (!Rivi) return static_cast<int>(mrCancel);
      h.SetHakuRivi(QString::fromUtf8(Rivi));
      h.Ok->Click();
      return h.ModalResult();
    });
  }
  // The message dialog: a text confirmed, or nullptr for Cancel.
  void Ohje(const char* Teksti) {
    Script.ExpectModal(QStringLiteral("Tarkistussäännön ohje"), [Teksti](TCustomForm& f) {
      auto& m = dynamic_cast<TMemoFrm&>(f);
      if (!Teksti) return static_cast<int>(mrCancel);
      m.MainMemo->SetText(QString::fromUtf8(Teksti));
      m.OkBtn->Click();
      return m.ModalResult();
    });
  }
  QStringList Rivit() const {
    QStringList out;
    for (int i = 0; i < F->KasSaannotLst->Items()->Count(); ++i) out << F->KasSaannotLst->Items()->Strings(i);
    return out;
  }

  TKasittelysaantoRuutu* Ruutu = nullptr;
  TKasittelySaantoFrame* F = nullptr;
  TSelkarSaantoList Saannot;
  int Muutoksia = 0;
  TInteractionScript Script;
};

// A new rule: the refusals of an empty condition and of an empty message,
// and the double quotes of a message stored as single ones.
TEST_F(KasittelysaantoTest, ANewRuleNeedsAConditionAndAMessage) {
  struct Tapaus {
    const char* Nimi;
    std::function<void()> Dialogit;
    int Saantoja;
    const char* Ohje;
  };
  const Tapaus tapaukset[] = {
      {"the condition cancelled", [&] { Haku(nullptr); }, 0, nullptr},
      {"an empty condition",
       [&] {
         Haku("");
         Script.ExpectMessage(QStringLiteral("Tarkistussäännön määritys ei saa olla tyhjä."), IDOK);
       },
       0, nullptr},
      {"no message, and Yes discards",
       [&] {
         Haku("K2=\"\"");
         Ohje(nullptr);
         Script.ExpectMessage(QStringLiteral("Tarkistussäännön ohje ei saa olla tyhjä. Poistetaanko määritys?"), IDYES);
       },
       0, nullptr},
      {"no message, No asks again",
       [&] {
         Haku("K2=\"\"");
         Ohje("   ");
         Script.ExpectMessage(QStringLiteral("Tarkistussäännön ohje ei saa olla tyhjä. Poistetaanko määritys?"), IDNO);
         Ohje("Anna \"sukunimi\"\r\nheti  ");
       },
       1, "Anna 'sukunimi'\r\nheti"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Saannot.Clear();
    F->UpdateEhdot();
    Muutoksia = 0;
    t.Dialogit();
    F->LisaaBtn->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    ASSERT_EQ(Saannot.Count(), t.Saantoja);
    EXPECT_EQ(Muutoksia, t.Saantoja) << "a change only when a rule was added";
    if (t.Saantoja) {
      EXPECT_EQ(Saannot.Saanto(0)->Koodi(), QStringLiteral("K2=\"\""));
      EXPECT_EQ(Saannot.Saanto(0)->Ohje(), QString::fromUtf8(t.Ohje));
      EXPECT_EQ(Rivit(), QStringList{QStringLiteral("Anna 'sukunimi' heti")}) << "breaks as blanks in the list";
    }
  }
}

// Two rules of one message show their own conditions; changing one to an
// empty line or cancelling leaves it; deleting keeps the position chosen.
TEST_F(KasittelysaantoTest, RulesAreChangedAndDeletedInPlace) {
  Lisaa(QStringLiteral("K2=\"\""), QStringLiteral("Sama"));
  Lisaa(QStringLiteral("K3=\"\""), QStringLiteral("Sama"));
  Lisaa(QStringLiteral("K4=\"\""), QStringLiteral("Kolmas"));
  F->UpdateEhdot();
  EXPECT_EQ(Rivit(), (QStringList{"Sama", "Sama", "Kolmas"}));
  EXPECT_FALSE(F->PoistaBtn->Enabled()) << "nothing chosen";
  Valitse(0);
  const QString ensimmainen = F->HakuStxt->Caption();
  Valitse(1);
  EXPECT_NE(F->HakuStxt->Caption(), ensimmainen);
  EXPECT_TRUE(F->HakuStxt->Caption().contains(QStringLiteral("Etunimet"))) << F->HakuStxt->Caption().toStdString();
  EXPECT_EQ(F->OhjeStxt->Caption(), QStringLiteral("Sama"));

  Haku("");
  F->MuutaHakuBtn->Click();
  Haku(nullptr);
  F->MuutaHakuBtn->Click();
  EXPECT_EQ(Saannot.Saanto(1)->Koodi(), QStringLiteral("K3=\"\""));
  EXPECT_EQ(Muutoksia, 0);
  Haku("K5=\"x\"");
  F->MuutaHakuBtn->Click();
  EXPECT_EQ(Saannot.Saanto(1)->Koodi(), QStringLiteral("K5=\"x\""));
  Ohje("Toinen");
  F->MuutaOhjeBtn->Click();
  EXPECT_EQ(Muutoksia, 2);
  EXPECT_EQ(Rivit(), (QStringList{"Sama", "Toinen", "Kolmas"}));

  F->PoistaBtn->Click();
  EXPECT_EQ(Rivit(), (QStringList{"Sama", "Kolmas"}));
  EXPECT_EQ(F->KasSaannotLst->ItemIndex(), 1) << "the same position";
  EXPECT_EQ(F->OhjeStxt->Caption(), QStringLiteral("Kolmas"));
  F->PoistaBtn->Click();
  EXPECT_EQ(F->KasSaannotLst->ItemIndex(), -1) << "no entry left at that position";
  EXPECT_FALSE(F->PoistaBtn->Enabled());
  EXPECT_TRUE(F->OhjeStxt->Caption().isEmpty());
  EXPECT_EQ(Muutoksia, 4);
}

// Long messages are cut with "..." to the list's width, and further when
// the window narrows.
TEST_F(KasittelysaantoTest, LongMessagesAreCutToTheListsWidth) {
  const QString pitka = QStringLiteral("Opiskelijan yhteystiedoista puuttuu sähköpostiosoite, puhelinnumero ja "
                                       "kotiosoite, joten korttia ei voi tallentaa ennen kuin ne on täytetty");
  for (int i = 0; i < 3; ++i) Lisaa(QStringLiteral("K%1=\"\"").arg(i + 2), pitka);
  Ruutu->SetClientWidth(600);
  F->UpdateEhdot();
  const QStringList leveat = Rivit();
  ASSERT_EQ(leveat.size(), 3);
  TCanvas* kangas = F->KasSaannotLst->Canvas();
  for (const QString& r : leveat) {
    EXPECT_TRUE(r.endsWith(QStringLiteral("..."))) << r.toStdString();
    EXPECT_TRUE(pitka.startsWith(r.chopped(3)));
    EXPECT_LE(kangas->TextWidth(r), F->KasSaannotLst->Width() - 6);
  }
  Ruutu->SetClientWidth(320);
  const QStringList kapeat = Rivit();
  ASSERT_EQ(kapeat.size(), 3);
  EXPECT_LT(kapeat[0].size(), leveat[0].size());
  EXPECT_LE(kangas->TextWidth(kapeat[0]), F->KasSaannotLst->Width() - 6);
}

// The condition and message dialogs open over the frame's form.
TEST_F(KasittelysaantoTest, TheDialogsAreCentredOverTheFramesForm) {
  Lisaa(QStringLiteral("K2=\"\""), QStringLiteral("Anna sukunimi"));
  F->UpdateEhdot();
  Ruutu->SetBounds(120, 80, 420, 320);
  Ruutu->Show();
  Application->ProcessMessages();
  Valitse(0);
  int avattu = 0;
  const auto keskella = [this, &avattu](const char* Otsikko) {
    Script.ExpectModal(QString::fromUtf8(Otsikko), [this, &avattu](TCustomForm& f) {
      ++avattu;
      const TRect a = Ruutu->BoundsRect();
      EXPECT_EQ(f.Left(), a.Left + (a.Width() - f.Width()) / 2) << f.Caption().toStdString();
      EXPECT_EQ(f.Top(), a.Top + (a.Height() - f.Height()) / 2) << f.Caption().toStdString();
      return static_cast<int>(mrCancel);
    });
  };
  keskella("Tarkistussäännön määritys");
  F->MuutaHakuBtn->Click();
  keskella("Tarkistussäännön ohje");
  F->OhjeStxtDblClick(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(avattu, 2);
}

// The condition dialog of a rule: bound to the register, preset with the
// rule's condition, a plain search with the archive field and the five
// constants of a check rule; the message dialog preset with the message.
TEST_F(KasittelysaantoTest, TheDialogsStartFromTheChosenRule) {
  Lisaa(QStringLiteral("K2=\"\""), QStringLiteral("Anna sukunimi"));
  F->UpdateEhdot();
  Valitse(0);
  bool nahty = false;
  Script.ExpectModal(QStringLiteral("Tarkistussäännön määritys"), [&](TCustomForm& f) {
    auto& h = dynamic_cast<THakuRuutu&>(f);
    nahty = true;
    EXPECT_EQ(h.Kanta(), FKannat.FindRekByName(QStringLiteral("OppHenk")));
    EXPECT_EQ(h.HakuRivi(), QStringLiteral("K2=\"\""));
    EXPECT_EQ(h.RuutuTyyppi(), rtHaku);
    EXPECT_TRUE(h.ShowArkistoKentta());
    // The dialog's set only grows: these five are among it.
    for (TVakioIdx v : {1, 12, 13, 17, 18}) EXPECT_TRUE(h.Vakiot().Contains(v)) << v;
    return static_cast<int>(mrCancel);
  });
  F->MuutaHakuBtn->Click();
  EXPECT_TRUE(nahty);
  QString teksti;
  Script.ExpectModal(QStringLiteral("Tarkistussäännön ohje"), [&](TCustomForm& f) {
    teksti = dynamic_cast<TMemoFrm&>(f).MainMemo->Text();
    return static_cast<int>(mrCancel);
  });
  F->OhjeStxtDblClick(nullptr);
  EXPECT_EQ(teksti, QStringLiteral("Anna sukunimi"));
  EXPECT_EQ(Muutoksia, 0);
  EXPECT_EQ(Saannot.Saanto(0)->Ohje(), QStringLiteral("Anna sukunimi"));
}

}  // namespace
