/*
 * Checks the colour lists: which colour a change starts from, what a press on a swatch does, and
 * how a header click sorts. The tests put real grids on a form, send mouse events at positions
 * worked out from the grid's row height, and answer the dialogs through an interaction script that
 * must be set up before the press. The tests that press swatches also install a global user who is
 * allowed everything; it is removed after the form's block has ended, so the grid never outlives
 * it.
 */
#include <gtest/gtest.h>

#include "controls/OptionReq.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/ComCtrls.h"
#include "platform/Imaging.h"
#include "support/RealInput.h"
#include "support/TestSupport.h"
#include "vakri/model/VakriUser.h"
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
  // Reads the captions in display order, so the comparisons below cover both which columns exist
  // and where they stand.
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
  // The second value is the fill colour, and it is the one MuutettavaColor gives back below. The
  // two differ so that a mix-up would be seen.
  omat->SetVarit(0x112233, 0x445566);
  TSijoitusTyyppi* ilman = koulu.CreateSijoitustyyppi(QStringLiteral("Tuki"), QStringLiteral("TUK"));
  sij->AddOlio(omat);
  sij->AddOlio(ilman);
  EXPECT_EQ(sij->MuutettavaColor(), VakriVarit().clSijoitusTaustaVarattu) << "nothing selected";
  TSafeTList l;
  l.Add(ilman);
  sij->SetValitutOliot(&l);
  EXPECT_EQ(sij->MuutettavaColor(), VakriVarit().clSijoitusTaustaVarattu) << "the selected type has no colours";
  // The type without colours comes first in the selection, so the grid has to pass over it to
  // reach 0x445566. Looking at the first selected type alone would give the general fill colour,
  // as in the check before.
  l.Clear();
  l.Add(omat);
  l.Add(ilman);
  sij->SetValitutOliot(&l);
  EXPECT_EQ(sij->MuutettavaColor(), TColor(0x445566)) << "its fill colour";
}

// A press on a colour setting's swatch changes that setting through the
// owner, as the menu does; a locked setting is only told about.
TEST(YleisetVariTiedotCtrl, APressOnASwatchChangesTheSettingOrTellsItIsLocked) {
  LataaVarit(nullptr, true);
  SetVakriUser(std::make_unique<TVakriUser>());
  // Every permission is granted, so the refusal below can come only from the setting itself being
  // locked.
  VakriUser()->SetOnVakriSallittu([](int32_t) { return true; });
  {
    TForm form;
    form.SetBounds(0, 0, 700, 300);
    auto* g = new TYleisetVariTiedotCtrl(&form);
    g->SetParent(&form);
    g->SetBounds(0, 0, 680, 280);
    // FEnabled is left at its default here, and that is what makes this setting locked; the two
    // others turn it on.
    TVakriVari lukittu;
    lukittu.FSelite = QStringLiteral("A lukittu");
    TVakriVari vapaa;
    vapaa.FSelite = QStringLiteral("B vapaa");
    vapaa.FEnabled = true;
    TVakriVari toinen;
    toinen.FSelite = QStringLiteral("C toinen");
    toinen.FEnabled = true;
    for (TVakriVari* v : {&lukittu, &vapaa, &toinen}) g->LisaaRivi(v, -1);
    form.Show();
    g->Repaint();
    Application->ProcessMessages();
    int muutoksia = 0;
    std::vector<void*> muutettavat;
    // Stands in for the owner: it counts the calls and keeps the rows selected at the moment of
    // the call, which are the rows a change would apply to.
    g->OnChangeColor = [&](TObject*) {
      ++muutoksia;
      muutettavat = g->ValitutRivit();
    };
    // Finds the display row of a setting by its pointer, since the grid may order its rows
    // differently from the order in which they were added. Gives -1 when it is not there.
    auto riviNro = [&](TVakriVari* V) {
      for (int i = 0; i < g->OlioCount(); ++i)
        if (g->Olio(i) == V) return i;
      return -1;
    };
    // Presses the middle of the setting's row at x 10, inside the colour column at the left edge.
    // With the area starting at 20 and rows 20 high, row 2 gives 20 + 40 + 10 = 70.
    auto paina = [&](TVakriVari* V) {
      const int rivi = riviNro(V);
      ASSERT_GE(rivi, 0);
      const int y = g->PiirtoRect().Top + rivi * g->Rivikorkeus() + g->Rivikorkeus() / 2;
      SendMouseDown(g, mbLeft, {}, 10, y);
      SendMouseUp(g, mbLeft, {}, 10, y);
    };
    {
      TInteractionScript script;
      // A modal form is matched by its caption; the message is in its memo.
      QString viesti;
      // Has to be registered before the press, because the message is modal and the press does not
      // return until it is answered.
      script.ExpectModal(QStringLiteral("Vakrin värit"), [&](TCustomForm& F) {
        viesti = dynamic_cast<TOptionRequForm&>(F).Viesti->GetText();
        return static_cast<int>(mrOk);
      });
      paina(&lukittu);
      EXPECT_TRUE(script.Done()) << qPrintable(script.Report());
      EXPECT_EQ(viesti.trimmed(), QStringLiteral("Tätä värimääritystä käyttäjä ei voi itse muuttaa."));
    }
    // The locked setting must not reach the owner's event at all; the message is the whole effect
    // of the press.
    EXPECT_EQ(muutoksia, 0);
    paina(&vapaa);
    EXPECT_EQ(muutoksia, 1);
    EXPECT_EQ(muutettavat, std::vector<void*>{&vapaa});
    // A press on a swatch of the selection changes the whole selection.
    g->SetSelected(riviNro(&toinen), true);
    paina(&toinen);
    EXPECT_EQ(muutoksia, 2);
    EXPECT_EQ(muutettavat, (std::vector<void*>{&vapaa, &toinen}));
  }
  SetVakriUser(nullptr);
}

// A type's swatch opens the grid's colour dialog from the type's own
// colour, without the owner's event.
TEST(TyyppiVariTiedotCtrl, APressOnATypesSwatchOpensTheColourDialog) {
  LataaVarit(nullptr, true);
  SetVakriUser(std::make_unique<TVakriUser>());
  VakriUser()->SetOnVakriSallittu([](int32_t) { return true; });
  {
    TForm form;
    form.SetBounds(0, 0, 500, 300);
    TVakriKoulu koulu;
    auto* g = new TSijoitusTyyppiVariTiedotCtrl(&form);
    g->SetParent(&form);
    g->SetBounds(0, 0, 480, 280);
    g->SetKoulu(&koulu);
    TSijoitusTyyppi* kokous = koulu.CreateSijoitustyyppi(QStringLiteral("Kokous"), QStringLiteral("KOK"));
    kokous->SetVarit(0x112233, 0x445566);
    g->LisaaRivi(kokous, -1);
    form.Show();
    g->Repaint();
    Application->ProcessMessages();
    bool omistaja = false;
    g->OnChangeColor = [&](TObject*) { omistaja = true; };
    // Starts from a value that the dialog is not expected to have, so the comparison also fails if
    // the script's callback never runs.
    TColor alku = clNone;
    TInteractionScript script;
    // Records the colour the dialog opens with and returns false, so no colour is chosen and the
    // type keeps its own.
    script.ExpectColor([&](TColorRequest& R) {
      alku = static_cast<TColor>(R.Color);
      return false;
    });
    const int y = g->PiirtoRect().Top + g->Rivikorkeus() / 2;
    SendMouseDown(g, mbLeft, {}, 10, y);
    SendMouseUp(g, mbLeft, {}, 10, y);
    EXPECT_TRUE(script.Done()) << qPrintable(script.Report());
    EXPECT_EQ(alku, TColor(0x445566));
    EXPECT_FALSE(omistaja);
  }
  SetVakriUser(nullptr);
}

// The colour lists of the colour and settings windows show the sort arrow
// of the column a header click sorts by.
TEST(VariTiedotLista, AHeaderClickSortsWithTheArrowShown) {
  TForm form;
  form.SetBounds(0, 0, 700, 300);
  const TVariListaLaji lajit[] = {vllYleiset, vllResurssit, vllKurssiTyypit, vllSijoitusTyypit};
  for (TVariListaLaji laji : lajit) {
    SCOPED_TRACE(static_cast<int>(laji));
    // The list is made without an owner, so the unique_ptr holds it and it ends with each round of
    // the loop. The grid is part of it and must be taken off the form before that.
    std::unique_ptr<TVariTiedotLista> lista(LuoVariTiedotCtrl(nullptr, laji));
    auto* g = dynamic_cast<TCustomRyhCtrl*>(lista->Kontrolli());
    ASSERT_NE(g, nullptr);
    g->SetParent(&form);
    g->SetBounds(0, 0, 680, 280);
    form.Show();
    Application->ProcessMessages();
    THeaderControl* h = g->Header();
    ASSERT_NE(h, nullptr);
    ASSERT_NE(h->Images(), nullptr);
    EXPECT_EQ(h->Images()->Count(), 2);
    TRyhSarake* viimeinen = g->Sarake(g->SarakeCount() - 1);
    // A click on the sort column turns it descending (image 0).
    const int odotettu = g->SortSarake() == viimeinen && !g->SortReverse() ? 0 : 1;
    realinput::Click(h->Widget(), QPoint(viimeinen->Left() + viimeinen->Width() / 2, h->Height() / 2));
    Application->ProcessMessages();
    EXPECT_EQ(g->SortSarake(), viimeinen);
    // Begins at a value that is neither arrow, so the test fails if no header section carries the
    // column's caption.
    int kuva = -2;
    for (int i = 0; i < h->Sections()->Count(); ++i)
      if (h->Sections()->Items(i)->Text() == viimeinen->Caption()) kuva = h->Sections()->Items(i)->ImageIndex();
    EXPECT_EQ(kuva, odotettu);
    // Detaches the grid before the list is destroyed and before the next kind is put on the same
    // form.
    g->SetParent(nullptr);
  }
}

}  // namespace tyyppivarit_test
