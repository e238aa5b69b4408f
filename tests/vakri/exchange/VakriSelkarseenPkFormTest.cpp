/*
 * Drives TVakriPkForm through its modes in a scripted session: Nayta gives the dialog its school
 * and mode, queues a handler and opens it, and the handler runs the test's body while the dialog
 * is up. A question the dialog opens meanwhile needs its answer queued in FScript beforehand, in
 * the order of appearance. FKoulu carries two settings blocks from one dialog to the next, the
 * run's copy and the saved one, and typed dates are remembered as well, so the fixture clears
 * these around the tests.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <memory>

#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/kysyrivi.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "support/TestSupport.h"
#include "vakri/exchange/VakriSelkarseenPkForm.h"
#include "vakri/exchange/VakriValitseListastaDlg.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace vakripkformtest {

class VakriPkFormTest : public VakriNakymaPalvelinTest {
 protected:
  // Both settings blocks are emptied after the base fixture has run, because FKoulu is used here
  // and a block left by another dialog would otherwise preset the controls.
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so the failure has to
    // be asked for here before FKoulu is touched.
    if (HasFatalFailure()) return;
    FKoulu->SetSelkarseenMenuRuntime({});
    FKoulu->SetSelkarseenMenuStr({});
  }
  void TearDown() override {
    // The dates typed in one dialog stay for the next one of the run; forgetting them here keeps a
    // test from starting with another test's pair.
    VakriPkUnohdaPaivamaarat();
    FKoulu->SetSelkarseenMenuRuntime({});
    VakriNakymaPalvelinTest::TearDown();
  }
  // Shows the dialog in a mode; Tee runs while it is open.
  void Nayta(TVakriPkForm& D, TRuutuMode Moodi, const std::function<void(TVakriPkForm&)>& Tee,
             int Tulos = mrCancel) {
    D.SetKoulu(FKoulu);
    D.SetRuutuMode(Moodi);
    // The handler must be queued before ShowModal, which does not return until the dialog closes.
    // A button clicked by Tee leaves its own result in the dialog and that one wins; Tulos closes
    // the dialog when Tee has left mrNone.
    FScript.ExpectModal(QString(), [&, Tee, Tulos](TCustomForm&) {
      Tee(D);
      return D.ModalResult() != mrNone ? D.ModalResult() : Tulos;
    });
    D.ShowModal();
  }
  // Queues the answer to one date question and returns at once. Call it before the step that opens
  // the question, once for each question, in the order they will come.
  void VastaaPvm(const QString& Kysymys, const QString& Teksti) {
    FScript.ExpectModal(Kysymys, [Teksti](TCustomForm& f) {
      auto& q = dynamic_cast<TKysyNimi&>(f);
      // The text is typed over whatever the question offered, and the Return key then ends the
      // question as a user would, so the result is the form's own and not one made up here.
      q.Rivi->SetText(Teksti);
      SendKey(q.Rivi, VK_RETURN);
      return q.ModalResult();
    });
  }
};

// Each mode its caption, texts and groups, stacked 4 pixels from the top
// with 7-pixel gaps, the buttons 1 pixel below and 8 pixels of margin.
TEST_F(VakriPkFormTest, EachModeShowsItsTextsAndStacksItsGroups) {
  struct {
    TRuutuMode Moodi;
    const char *Otsikko, *Nappi, *Kaikki;
    int Ryhmia;
  } tapaukset[] = {{rmArvPk, "Arviointikirjat Selkariin", "Muodosta", "Kaikista ryhmistä", 5},
                   {rmArvMuuPk, "Arviointikirjat Selkariin", "Muodosta", "Kaikista tehtävistä", 3},
                   {rmAjat, "Alkamis- ja päättymisajat Selkariin", "Siirrä", "Kaikille opiskelijoille", 2},
                   {rmValRyh, "Valintojen poisto Vakrista", "Päivitä", "Kaikista ryhmistä", 3},
                   {rmValOpp, "Valintojen poisto Vakrista", "Päivitä", "Kaikilta opiskelijoilta", 3}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Otsikko);
    TVakriPkForm d;
    Nayta(d, t.Moodi, [&](TVakriPkForm& f) {
      EXPECT_EQ(f.Caption(), QString::fromUtf8(t.Otsikko));
      EXPECT_EQ(f.Muodosta->Caption(), QString::fromUtf8(t.Nappi));
      EXPECT_EQ(f.KaikkiOpt->Caption(), QString::fromUtf8(t.Kaikki));
      EXPECT_TRUE(f.KaikkiOpt->Checked()) << "nothing was chosen";
      EXPECT_EQ(f.MenuAsetukset->Visible(), t.Moodi == rmArvPk);
      std::vector<TGroupBox*> nakyvat;
      // The groups are gathered in a fixed order that need not be the order on the screen, so they
      // are sorted by Top before the gaps between neighbours are measured.
      for (TGroupBox* g : {f.ArvKirjatGrp, f.JaksotGrp, f.SiirtoTapaGrp, f.TiedotGrp, f.OptiotGrp, f.ZuzoderuzidGrp})
        if (g->Visible()) nakyvat.push_back(g);
      std::sort(nakyvat.begin(), nakyvat.end(), [](TGroupBox* a, TGroupBox* b) { return a->Top() < b->Top(); });
      // An assertion and not an expectation, since nakyvat[0] and back() below need at least one
      // visible group.
      ASSERT_EQ(static_cast<int>(nakyvat.size()), t.Ryhmia);
      EXPECT_EQ(nakyvat[0]->Top(), 4);
      for (size_t i = 1; i < nakyvat.size(); ++i)
        EXPECT_EQ(nakyvat[i]->Top(), nakyvat[i - 1]->Top() + nakyvat[i - 1]->Height() + 7);
      // The stack's end includes the 7-pixel gap after the last group. A last group at 200 with
      // height 62 gives 269, so the button belongs at 270, and with a button 25 high the client
      // area is 270 + 25 + 8 = 303.
      const int loppu = nakyvat.back()->Top() + nakyvat.back()->Height() + 7;
      EXPECT_EQ(f.Muodosta->Top(), loppu + 1);
      EXPECT_EQ(f.ClientHeight(), f.Muodosta->Top() + f.Muodosta->Height() + 8);
      EXPECT_EQ(f.ArvKirjatGrp->Height(), t.Moodi == rmArvPk ? 102 : 62);
    });
  }
}

// The dialog as the groups panel shows it, rendered at 96 dpi.
TEST_F(VakriPkFormTest, RenderedBookDialogShowsItsGroupsAndButtons) {
  TVakriPkForm d;
  Nayta(d, rmArvPk, [&](TVakriPkForm& f) {
    // Pending layout and paint events are handled first, so that the picture shows the finished
    // dialog.
    Application->ProcessMessages();
    const QImage kuva = f.Widget()->grab().toImage();
    ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("vakri_pk_arviointikirjat.png"))));
    // The main button inside the window, right of the middle, its face light.
    EXPECT_LE(f.Hylkaa->Left() + f.Hylkaa->Width(), f.ClientWidth());
    EXPECT_GT(f.Muodosta->Left(), f.ClientWidth() / 3);
    const QImage nappi = f.Muodosta->Widget()->grab().toImage();
    // Samples the middle column 3 pixels below the button's upper edge and wants a grey value
    // above 150.
    EXPECT_GT(qGray(nappi.pixel(nappi.width() / 2, 3)), 150);
    // Some dark text in the books group.
    const QImage ryhma = f.ArvKirjatGrp->Widget()->grab().toImage();
    bool tumma = false;
    // Both loops stop at the first pixel darker than 80, so one dark pixel is enough and a picture
    // without one is read to its end.
    for (int y = 0; y < ryhma.height() && !tumma; ++y)
      for (int x = 0; x < ryhma.width() && !tumma; ++x) tumma = qGray(ryhma.pixel(x, y)) < 80;
    EXPECT_TRUE(tumma);
  });
}

// The first dialog covers the conditions that enable the main button of a removal, the second how
// the controls of the book dialog translate to TMakerMode and the recognition mode.
TEST_F(VakriPkFormTest, RemovalWaitsForAReasonAndTransferWaysMapToModes) {
  TVakriPkForm d;
  Nayta(d, rmValRyh, [&](TVakriPkForm& f) {
    EXPECT_FALSE(f.Muodosta->Enabled());
    f.chkPoistaJosSuoritettu->Toggle();
    EXPECT_TRUE(f.Muodosta->Enabled());
    f.chkPoistaJosVapautus->Toggle();
    // The two reasons checked so far add up as bits: 8 for an exemption and 16 for a passed course
    // give 24, the number that the maker's PoistaValintoja takes as its parameters.
    EXPECT_EQ(f.ValintaPoistoParams(), 24);
    // Without any recognition the button waits again.
    f.TunnistaLyhenne->Toggle();
    // Both reasons are still checked at this point, so a reason alone does not enable the button.
    EXPECT_FALSE(f.Muodosta->Enabled());
  });
  TVakriPkForm b;
  Nayta(b, rmArvPk, [&](TVakriPkForm& f) {
    // Indexed by the item's place in the list: item 0 updates and makes new ones, item 3 makes
    // everything new. Reordering the list's items without this table breaks the mapping.
    const TMakerMode odotettu[] = {mmPaivitysJaUudet, mmPuuttuvat, mmPaivitys, mmKaikkiUusina};
    ASSERT_EQ(f.SiirtoModeCbo->Items()->Count(), 4);
    for (int i = 0; i < 4; ++i) {
      f.SiirtoModeCbo->SetItemIndex(i);
      EXPECT_EQ(f.SiirtoMode(), odotettu[i]) << i;
    }
    f.SiirtoModeCbo->SetItemIndex(1);
    // The change handler is called directly, so that the name box follows the index just set by
    // code.
    f.SiirtoModeCbo->OnChange(f.SiirtoModeCbo);
    EXPECT_FALSE(f.chkUpdateNimi->Enabled()) << "new books always get their name";
    // Courses with assessment rounds in scope: the abbreviation and card
    // number recognitions are off and their check went to the choices.
    bool kerrat = false;
    for (int i = 0; i < FKoulu->Ryhmat()->Count(); ++i) {
      auto* r = static_cast<TRyhma*>(VakriOlio(FKoulu->Ryhmat()->Items(i)));
      if (r->Tyyppi() == vakrityyppi::Ryhma && r->Kurssi() && r->Kurssi()->ArviointiKertoja() > 0) kerrat = true;
    }
    EXPECT_EQ(f.TunnistaLyhenne->Enabled(), !kerrat);
    EXPECT_EQ(f.TunnistakorttiNro->Enabled(), !kerrat);
    EXPECT_EQ(f.TunnistaValinnat->Checked(), kerrat);
    // Enabled by force, so that the mode checks below run the same way whether or not the school's
    // courses have rounds.
    f.TunnistaLyhenne->SetEnabled(true);
    f.TunnistaLyhenne->SetChecked(true);
    EXPECT_EQ(f.TunnistaMode(), tmLyhenneKoodi);
    f.TunnistaLyhenne->Toggle();
    EXPECT_EQ(f.TunnistaMode(), tmLyhenne) << "a disabled key list reads as the abbreviation";
  });
}

// An end before the start is refused and the end asked again; the date
// item then reads the pair, which the next dialog of the run remembers.
TEST_F(VakriPkFormTest, AnEndBeforeTheStartIsAskedAgain) {
  QString virhe;
  {
    TVakriPkForm d;
    Nayta(
        d, rmArvMuuPk,
        [&](TVakriPkForm& f) {
          // All five answers are queued before KysyPaivamaarat, which uses them up in one call:
          // 10.9. with 1.9. is refused with the error box, and then both dates are asked anew, the
          // start first.
          VastaaPvm(QStringLiteral("Alkamispäivä"), QStringLiteral("10.9.2025"));
          VastaaPvm(QStringLiteral("Päättymispäivä"), QStringLiteral("1.9.2025"));
          FScript.ExpectModal(QStringLiteral("Virhe"), [&](TCustomForm& F) {
            auto& r = dynamic_cast<TOptionRequForm&>(F);
            virhe = r.Viesti->Text();
            r.Ok->Click();
            return r.ModalResult();
          });
          VastaaPvm(QStringLiteral("Alkamispäivä"), QStringLiteral("10.9.2025"));
          VastaaPvm(QStringLiteral("Päättymispäivä"), QStringLiteral("20.10.2025"));
          f.KysyPaivamaarat();
          // The typed 10.9.2025 comes back with two-digit day and month, and the list's first item
          // is built from the same two texts.
          EXPECT_EQ(f.PvmAlkaa(), QStringLiteral("10.09.2025"));
          EXPECT_EQ(f.PvmLoppuu(), QStringLiteral("20.10.2025"));
          EXPECT_EQ(f.PvmCbo->Items()->Strings(0), QStringLiteral("10.09.2025 - 20.10.2025"));
          EXPECT_EQ(f.PvmTiedotMode(), pmCustom);
          f.Muodosta->Click();
        },
        mrOk);
    EXPECT_EQ(d.ModalResult(), mrOk);
  }
  EXPECT_EQ(virhe, QStringLiteral("Alkamispäivä ei voi olla myöhäisempi kuin päättymispäivä"));
  // The second dialog has to open within this test, because TearDown forgets the dates. It gets no
  // typed date, so the start it shows comes from the first dialog.
  TVakriPkForm toinen;
  Nayta(toinen, rmArvMuuPk, [&](TVakriPkForm& f) { EXPECT_EQ(f.PvmAlkaa(), QStringLiteral("10.09.2025")); });
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
}

// The settings record: 26 items; an older record without the last two
// items loads with the maximum size off and the date update on; the
// dialog's choices come back from the session's copy.
TEST_F(VakriPkFormTest, TheSettingsRecordKeepsTheChoices) {
  QByteArray lohko;
  {
    TVakriPkForm d;
    Nayta(d, rmValRyh, [&](TVakriPkForm& f) {
      f.chkPoistaJosKeskeytys->SetChecked(true);
      f.TunnistaValinnat->SetChecked(true);
      f.KurssiNro->SetText(QStringLiteral("7"));
      lohko = f.AsetusLohko();
    });
  }
  // Positions in the block count from 1, and UnpackText16 moves pos past the item it reads, so the
  // loop ends when pos is one beyond the last byte.
  int pos = 1, osia = 0;
  QStringList osat;
  while (pos <= lohko.size()) {
    osat << UnpackText16(lohko, pos);
    ++osia;
  }
  EXPECT_EQ(osia, 26);
  // The indexes count from 0, so 11 is the twelfth item of the record. Inserting an item earlier
  // in the record shifts every index checked here.
  EXPECT_EQ(osat.value(11), QStringLiteral("1")) << "recognition by choices";
  EXPECT_EQ(osat.value(15), QStringLiteral("7"));
  EXPECT_EQ(osat.value(18), QStringLiteral("1")) << "interruption";
  EXPECT_EQ(FKoulu->SelkarseenMenuRuntime(), lohko) << "closing keeps the session's copy";

  // A new dialog on the same FKoulu: the choices it shows were read from the run's copy that the
  // first one left when it closed.
  TVakriPkForm d;
  Nayta(d, rmValRyh, [&](TVakriPkForm& f) {
    EXPECT_TRUE(f.chkPoistaJosKeskeytys->Checked());
    EXPECT_EQ(f.KurssiNro->Text(), QStringLiteral("7"));
    // A record of 24 items, the first empty and the others "0". Items 24 and 25 are absent from
    // it, which is what the two defaults below depend on.
    QByteArray vanha;
    for (int i = 0; i < 24; ++i) vanha += PackText16(i == 0 ? QString() : QStringLiteral("0"));
    // Both boxes are first set against the value expected after loading, so that a load which left
    // them alone would fail.
    f.chkMaxKoko->SetChecked(true);
    f.chkUpdatePvm->SetChecked(false);
    f.LueAsetusLohko(vanha);
    EXPECT_FALSE(f.chkMaxKoko->Checked());
    EXPECT_TRUE(f.chkUpdatePvm->Checked());
    EXPECT_FALSE(f.chkPoistaJosKeskeytys->Checked());
  });
}

// Saving settings that equal the school's saved block sends nothing.
TEST_F(VakriPkFormTest, SavingUnchangedSettingsSendsNothing) {
  TVakriPkForm d;
  Nayta(d, rmValOpp, [&](TVakriPkForm& f) {
    // The dialog's present block becomes the saved one, so the comparison made by the save finds
    // no difference. The request log is cleared after that, right before the step under test.
    FKoulu->SetSelkarseenMenuStr(f.AsetusLohko());
    FServer.ClearRequests();
    FScript.ExpectModal(QStringLiteral("Tallennetaanko?"), [](TCustomForm& F) {
      auto& r = dynamic_cast<TOptionRequForm&>(F);
      r.Yes->Click();
      return r.ModalResult();
    });
    // Having nothing to send still counts as a successful save, hence true together with an empty
    // request list.
    EXPECT_TRUE(f.TallennaAsetukset());
    EXPECT_TRUE(FServer.RequestsFor("ASE3").empty());
  });
  FKoulu->SetSelkarseenMenuStr({});
}

// Every group in scope with rounds of its own: no "Luo kaikki uusina", the
// dates follow the rounds and the date update is on and fixed.
TEST_F(VakriPkFormTest, GroupsWithTheirOwnRoundsTakeTheirDatesFromThem) {
  TJaksoJarj* jj = FKoulu->DefaultJaksoJarj();
  ASSERT_NE(jj, nullptr);
  TRyhma* ryhma = nullptr;
  for (int i = 0; i < FKoulu->Ryhmat()->Count() && !ryhma; ++i) {
    auto* r = static_cast<TRyhma*>(VakriOlio(FKoulu->Ryhmat()->Items(i)));
    if (r->Tyyppi() == vakrityyppi::Ryhma && r->Kurssi()) ryhma = r;
  }
  ASSERT_NE(ryhma, nullptr);
  // The mode belongs to the school, not to the dialog, so the old value is kept and put back at
  // the end along with the group's rounds.
  const int32_t vanhaMoodi = FKoulu->ArviointiKerratMode();
  FKoulu->SetArviointiKerratMode(1);
  ryhma->SetArviointiKerrat(jj);
  ASSERT_GT(ryhma->ArviointiKerratCount(), 0);
  TSafeTList valitut;
  valitut.Add(VakriItem(ryhma));
  TVakriPkForm d;
  // The dialog gets a pointer to the list, so valitut is declared before the dialog and outlives
  // it. With a list given, the scope starts at the selected groups instead of everything.
  d.SetValitutRyhmat(&valitut);
  Nayta(d, rmArvPk, [&](TVakriPkForm& f) {
    EXPECT_TRUE(f.ValitutOpt->Checked());
    EXPECT_TRUE(f.ArvKerratCbo->Visible());
    EXPECT_FALSE(f.PvmCbo->Visible());
    EXPECT_EQ(f.ArvKerratCbo->Items()->Strings(0), QStringLiteral("Arviointikertojen mukaan"));
    EXPECT_EQ(f.ArvKerratCbo->Top(), f.PvmCbo->Top());
    EXPECT_TRUE(f.chkUpdatePvm->Checked());
    EXPECT_FALSE(f.chkUpdatePvm->Enabled());
    // One item fewer than the four that the list has without such groups.
    EXPECT_EQ(f.SiirtoModeCbo->Items()->Count(), 3);
  });
  ryhma->SetArviointiKerrat(nullptr);
  FKoulu->SetArviointiKerratMode(vanhaMoodi);
}


// Changed settings go to the timetabling server as settings block 13 and
// come back as the school's saved block, which "Lue asetukset" reads; a
// refused request leaves the saved block as it was.
TEST_F(VakriPkFormTest, ChangedSettingsGoToTheServerAsBlock13) {
  // Queues a Yes to the save question. It is called anew before each save, since a queued handler
  // answers one question.
  auto kylla = [this] {
    FScript.ExpectModal(QStringLiteral("Tallennetaanko?"), [](TCustomForm& F) {
      auto& r = dynamic_cast<TOptionRequForm&>(F);
      r.Yes->Click();
      return r.ModalResult();
    });
  };
  TVakriPkForm d;
  Nayta(d, rmValRyh, [&](TVakriPkForm& f) {
    f.chkPoistaJosKeskeytys->SetChecked(true);
    f.KurssiNro->SetText(QStringLiteral("7"));
    const QByteArray lohko = f.AsetusLohko();
    // With equal blocks no request would go out and the checks below would have nothing to look
    // at.
    ASSERT_NE(lohko, FKoulu->SelkarseenMenuStr());
    FServer.ClearRequests();
    kylla();
    EXPECT_TRUE(f.TallennaAsetukset());
    const auto ase = FServer.RequestsFor("ASE3");
    ASSERT_EQ(ase.size(), 1u);
    // The payload is the block number 13 and the length, each as two bytes with the low byte
    // first, and then the block. A block of 300 bytes (0x012C) would have the length bytes 2C 01.
    const QByteArray odotettu = QByteArray("\x0d\x00", 2) + static_cast<char>(lohko.size() & 0xFF) +
                                static_cast<char>(lohko.size() >> 8) + lohko;
    EXPECT_EQ(ase[0].Payload.toHex(), odotettu.toHex());
    EXPECT_EQ(FKoulu->SelkarseenMenuStr(), lohko) << "the server's change came back";

    // Both controls are emptied before reading, so the values found afterwards must come from the
    // saved block.
    f.chkPoistaJosKeskeytys->SetChecked(false);
    f.KurssiNro->SetText(QString());
    f.MenuToiminnot->Click();
    f.MenuAsetuksetRead->Click();
    EXPECT_TRUE(f.chkPoistaJosKeskeytys->Checked());
    EXPECT_EQ(f.KurssiNro->Text(), QStringLiteral("7"));

    // A new difference to the saved block, needed for the second save to send a request at all.
    // That request is then refused: it is counted, but the save returns false.
    f.chkPoistaJosSuoritettu->SetChecked(true);
    FServer.SetReply("ASE3", "#ERROR Asetusta ei voi muuttaa");
    FServer.ClearRequests();
    kylla();
    EXPECT_FALSE(f.TallennaAsetukset());
    EXPECT_EQ(FServer.RequestsFor("ASE3").size(), 1u);
    EXPECT_EQ(FKoulu->SelkarseenMenuStr(), lohko);
  });
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  FKoulu->SetSelkarseenMenuStr({});
}

// Entering the date list of the other-task books asks the dates at once,
// from the school's first and last day, and moves on; entering it in the
// group books' dialog asks nothing.
TEST_F(VakriPkFormTest, EnteringTheDateListOfOtherTasksAsksTheDates) {
  ASSERT_GT(FKoulu->EkaPaiva(), 0);
  const QString eka = PvmRawToText(DateToPvmRaw(FKoulu->EkaPaiva()));
  const QString vika = PvmRawToText(DateToPvmRaw(FKoulu->VikaPaiva()));
  QString alkuAluksi, loppuAluksi;
  // Like VastaaPvm, but notes the text offered by the question before typing over it. The target
  // strings are declared outside the dialog's scope and are compared after it has closed.
  auto vastaa = [this](const QString& Kysymys, QString* Aluksi, const QString& Teksti) {
    FScript.ExpectModal(Kysymys, [Aluksi, Teksti](TCustomForm& f) {
      auto& q = dynamic_cast<TKysyNimi&>(f);
      *Aluksi = q.Rivi->Text();
      q.Rivi->SetText(Teksti);
      SendKey(q.Rivi, VK_RETURN);
      return q.ModalResult();
    });
  };
  {
    TVakriPkForm d;
    Nayta(d, rmArvMuuPk, [&](TVakriPkForm& f) {
      vastaa(QStringLiteral("Alkamispäivä"), &alkuAluksi, QStringLiteral("1.9.2025"));
      vastaa(QStringLiteral("Päättymispäivä"), &loppuAluksi, QStringLiteral("31.12.2025"));
      // Both questions open and are answered inside this call, so their answers are queued above
      // it. Afterwards the focus has gone elsewhere.
      f.PvmCbo->SetFocus();
      EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
      EXPECT_FALSE(f.PvmCbo->Focused());
      EXPECT_EQ(f.PvmCbo->Items()->Strings(0), QStringLiteral("01.09.2025 - 31.12.2025"));
      EXPECT_EQ(f.PvmTiedotMode(), pmCustom);
    });
  }
  EXPECT_EQ(alkuAluksi, eka);
  EXPECT_EQ(loppuAluksi, vika);
  TVakriPkForm ryhmat;
  Nayta(ryhmat, rmArvPk, [&](TVakriPkForm& f) {
    // No answer is queued here, and the list keeps the focus.
    f.PvmCbo->SetFocus();
    EXPECT_TRUE(f.PvmCbo->Focused());
  });
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
}

}  // namespace vakripkformtest
