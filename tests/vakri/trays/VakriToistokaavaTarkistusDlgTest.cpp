/*
 * Exercises the question about how far a change to a recurring placement reaches, first on the
 * dialog alone and then through PoistaSijoitukset with a test server. A scripted handler plays the
 * user: it picks a radio item and clicks a button while the dialog is modal, and the test reads
 * the result once the modal call has returned. For that reason the expectation has to be queued
 * before the call that opens the dialog. The server tests then compare the DELS requests that were
 * received with the copies that should have gone.
 */
#include "vakri/trays/VakriToistokaavaTarkistusDlg.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QWidget>

#include "platform/Forms.h"
#include "vakri/trays/TarjotinPalvelinTesti.h"
#include "vakri/trays/VakriSijoitusTarkistus.h"

namespace {

// A form of another class is answered with 2, the cancel result, so the modal call still ends.
// EXPECT is used because ASSERT cannot leave a function that returns a value.
int ToistoVastaa(TCustomForm& Form, int Valinta, bool Ok) {
  auto* d = dynamic_cast<TVakriToistokaavaTarkistusDlg*>(&Form);
  EXPECT_NE(d, nullptr);
  if (!d) return 2;
  d->RadioGroup->SetItemIndex(Valinta);
  (Ok ? d->Ok : d->Peruuta)->Click();
  return d->ModalResult();
}

}  // namespace

// Items 1, 2 and 3 give ">", "<" and "<>", and editing appends "!" to them, so item 3 gives "<>!".
// Item 0 stays empty in both modes, without the mark, and cancelling empties the text whatever
// item was picked.
TEST(VakriToistokaavaTarkistusDlg, TheScopeTextByModeItemAndButton) {
  struct Tapaus {
    TToistoMoodi Moodi;
    int Valinta;
    bool Ok;
    const char* Params;
  } tapaukset[] = {
      {tmPoisto, 0, true, ""},    {tmPoisto, 1, true, ">"},    {tmPoisto, 2, true, "<"},
      {tmPoisto, 3, true, "<>"},  {tmMuokkaus, 1, true, ">!"}, {tmMuokkaus, 3, true, "<>!"},
      {tmMuokkaus, 0, true, ""},  {tmPoisto, 3, false, ""},    {tmMuokkaus, 2, false, ""},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(t.Moodi).arg(t.Valinta).arg(t.Ok).toStdString());
    TInteractionScript script;
    script.ExpectModal(QStringLiteral("Sijoitus on toistuva"),
                       [&](TCustomForm& f) { return ToistoVastaa(f, t.Valinta, t.Ok); });
    TVakriToistokaavaTarkistusDlg d;
    d.SetMoodi(t.Moodi);
    EXPECT_EQ(d.ShowModal(), t.Ok ? 6 : 2);
    EXPECT_EQ(d.Params(), QString::fromLatin1(t.Params));
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
}

TEST(VakriToistokaavaTarkistusDlg, TheDoNotAskBoxOnlyWhenEditing) {
  TVakriToistokaavaTarkistusDlg d;
  d.SetMoodi(tmMuokkaus);
  EXPECT_TRUE(d.AlaKysy->Visible());
  // Saved as "1" or "0" of the read value and restored by writing whether
  // the stored character is "0": the box comes back as it was.
  for (const bool rasti : {true, false}) {
    // ShowDialog() is the opposite of the tick, while SetShowDialog(true) sets the tick. With the
    // box ticked, false is read and '0' stored, and the comparison with '0' then passes true.
    // Handing the read value straight back would flip the box.
    d.AlaKysy->SetChecked(rasti);
    EXPECT_EQ(d.ShowDialog(), !rasti);
    const QChar tallessa = d.ShowDialog() ? QLatin1Char('1') : QLatin1Char('0');
    // Flipped first, so that the check below passes only if SetShowDialog really changes the box.
    d.AlaKysy->SetChecked(!rasti);
    d.SetShowDialog(tallessa == QLatin1Char('0'));
    EXPECT_EQ(d.AlaKysy->Checked(), rasti);
  }
  // Only with the first item may the box be ticked.
  d.RadioGroup->SetItemIndex(2);
  EXPECT_FALSE(d.AlaKysy->Enabled());
  d.RadioGroup->SetItemIndex(0);
  EXPECT_TRUE(d.AlaKysy->Enabled());
  d.SetMoodi(tmPoisto);
  EXPECT_FALSE(d.AlaKysy->Visible());
  // When editing, this call would tick the box and make ShowDialog() false; when deleting, the
  // question stays on.
  d.SetShowDialog(true);
  EXPECT_TRUE(d.ShowDialog());
  EXPECT_EQ(d.RadioGroup->Items()->Strings(3), QStringLiteral("Poista kaikki sijoitukset"));
}

// Rendered at 96 dpi in both modes: the box row only when editing.
TEST(VakriToistokaavaTarkistusDlg, RendersBothModes) {
  for (const TToistoMoodi moodi : {tmMuokkaus, tmPoisto}) {
    SCOPED_TRACE(moodi);
    TInteractionScript script;
    QImage kuva;
    int korkeus = 0;
    // The picture and the height are taken inside the handler, because the dialog is on screen
    // only while ShowModal runs.
    script.ExpectModal(QStringLiteral("Sijoitus on toistuva"), [&](TCustomForm& f) {
      Application->ProcessMessages();
      kuva = f.Widget()->grab().toImage();
      korkeus = f.ClientHeight();
      auto* d = static_cast<TVakriToistokaavaTarkistusDlg*>(&f);
      // The buttons sit at the bottom, inside the window.
      EXPECT_LE(d->Ok->Top() + d->Ok->Height(), f.ClientHeight());
      EXPECT_GT(d->Ok->Top(), d->RadioGroup->Top() + d->RadioGroup->Height());
      if (moodi == tmMuokkaus) {
        EXPECT_GT(d->Ok->Top(), d->AlaKysy->Top() + d->AlaKysy->Height());
      }
      d->Peruuta->Click();
      return d->ModalResult();
    });
    TVakriToistokaavaTarkistusDlg d;
    d.SetMoodi(moodi);
    d.ShowModal();
    // Without the box row the window is 25 lower: 210 - 25 = 185.
    EXPECT_EQ(korkeus, moodi == tmMuokkaus ? 210 : 185);
    ASSERT_FALSE(kuva.isNull());
    EXPECT_TRUE(kuva.save(TarjotinKuvaPolku(moodi == tmMuokkaus ? "toisto_muokkaus.png" : "toisto_poisto.png")));
    // A light dialog face at the top left corner.
    EXPECT_GT(qGray(kuva.pixel(2, 2)), 150);
  }
}

class VakriPoistaSijoituksetTest : public TarjotinPalvelinTesti {
 protected:
  // Three placements of one recurrence: Monday and Tuesday in autumn and a
  // locked one in spring.
  void SetUp() override {
    TarjotinPalvelinTesti::SetUp();
    TRyhma* g = Oma().Ryhma(QStringLiteral("G"), {Opp(0)});
    for (int i = 0; i < 3; ++i) {
      TPalkki* p = Oma().Palkki(g, {FKoulut->Ope[0]});
      // The shared number is what makes the three bars copies of one recurrence.
      p->SetToistoId(77);
      Oma().Sijoita(p, i == 1 ? 2 : 1, 600, 60, i == 2 ? Oma().Kevat : Oma().Syksy);
      Kopiot.push_back(p);
    }
    Kopiot[2]->SetLukittu(true);
    K()->HandleChanges();
    // Forgets the requests made by the setup, so that the tests count only their own.
    FServer.ClearRequests();
  }
  std::vector<TPalkki*> Kopiot;
};

TEST_F(VakriPoistaSijoituksetTest, AllUnlockedCopiesGoInOneRequestAndCancelSendsNothing) {
  // Checks the precondition that the first copy has others to reach.
  ASSERT_GT(K()->GetToistetutSijoituksetCount(Kopiot[0], QStringLiteral("<>")), 0);
  // Item 3 is picked but cancelled, so the choice alone must not cause a request.
  FScript.ExpectModal(QStringLiteral("Sijoitus on toistuva"), [](TCustomForm& f) { return ToistoVastaa(f, 3, false); });
  TSafeTList lista;
  lista.Add(VakriItem(Kopiot[0]));
  EXPECT_FALSE(PoistaSijoitukset(K(), &lista, EtsiJaksottamattomista, true));
  EXPECT_TRUE(Pyynnot("DELS").empty());

  FScript.ExpectModal(QStringLiteral("Sijoitus on toistuva"), [](TCustomForm& f) { return ToistoVastaa(f, 3, true); });
  EXPECT_TRUE(PoistaSijoitukset(K(), &lista, EtsiJaksottamattomista, true));
  const auto dels = Pyynnot("DELS");
  ASSERT_EQ(dels.size(), 1u);
  // One field carries both unlocked indices in order, and the locked third copy is left out.
  EXPECT_EQ(dels[0].Payload, L16(U32(Kopiot[0]->Idx()) + U32(Kopiot[1]->Idx())) + L16("1"));
  // The caller's list held one bar; the copy deleted along with it has been added.
  EXPECT_EQ(lista.Count(), 2);
}

TEST_F(VakriPoistaSijoituksetTest, WithoutTheQuestionOnlyTheGivenGoesAndARefusalIsTold) {
  TSafeTList lista;
  lista.Add(VakriItem(Kopiot[1]));
  // The copy itself is not locked: the refusal comes from this prepared answer, and its text must
  // reach the message box unchanged.
  FKomennot.Vastaa("DELS", "Sijoitus on lukittu");
  TTarjotinKysymys k;
  TarjotinVastaa(FScript, QStringLiteral("Tallennus epäonnistui"), TTarjotinNappi::Ok, -1, &k);
  EXPECT_FALSE(PoistaSijoitukset(K(), &lista, EtsiValitultaJaksolta, false));
  EXPECT_EQ(k.Viesti, QStringLiteral("Sijoitus on lukittu"));
  const auto dels = Pyynnot("DELS");
  ASSERT_EQ(dels.size(), 1u);
  EXPECT_EQ(dels[0].Payload, L16(U32(Kopiot[1]->Idx())) + L16("0"));
}
