// What the grouping window shows on a hand-built school: the restriction
// patterns, the hiding options, the lego slots, the shown objects and
// their next and previous runs, and the active-class menu.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "Utils/SafeStringList.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "controls/TabCtrls.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlLego.h"
#include "vakri/grid/VakriRyhmittelyCtrlRyh.h"
#include "vakri/grid/VakriRyhmittelyCtrlSarake.h"
#include "support/KayttajanSyote.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"
#include "vakri/trays/VakriHaeForm.h"
#include "vakri/trays/VakriRyhmittelyForm.h"
#include "vakri/trays/VakriRyhmittelyKoneCtrl.h"
#include "vakri/trays/VakriRyhmittelyFormPalvelin.h"

namespace {

// A column whose text and number come from a table by the group's name.
struct TTaulukkoSarake : TRyhSarake {
  std::map<QString, std::pair<QString, QString>> Arvot;
  std::pair<QString, QString> Arvo(TObject* O) const {
    auto* k = dynamic_cast<TPalkkiKetju*>(O);
    if (!k || !k->OrigPalkki() || !k->OrigPalkki()->Ryhma()) return {};
    const auto it = Arvot.find(k->OrigPalkki()->Ryhma()->Caption());
    return it == Arvot.end() ? std::pair<QString, QString>() : it->second;
  }
  QString Text(TObject* O) override { return Arvo(O).first; }
  QString NumText(TObject* O) override { return Arvo(O).second; }
  QString GetStrSisalto(TObject* O) override { return Text(O); }
};

class RyhFormSisaltoTest : public RyhFormPalvelinTest {
 protected:
  // The groups G0..G3 of class 1A, each with a bar in the autumn period.
  void Ryhmat() {
    for (int i = 0; i < 4; ++i) {
      TRyhma* g = Oma().Ryhma(QStringLiteral("G%1").arg(i), {Opp(2 * i), Opp(2 * i + 1)});
      Oma().Palkki(g, {FKoulut->Ope[static_cast<size_t>(i)]});
    }
    K()->HandleChanges();
  }
  // The rows' group names that pass the restriction.
  QStringList Rajauksessa(TRyhForm* F) {
    QStringList l;
    F->LueFiltterit();
    for (int i = 0; i < F->RyhCtrl()->Oliot()->Count(); ++i) {
      auto* k = static_cast<TPalkkiKetju*>(static_cast<TObject*>(F->RyhCtrl()->Oliot()->Items(i)));
      if (F->KetjuRajauksessa(k)) l << k->OrigPalkki()->Ryhma()->Caption();
    }
    F->VapautaFiltterit();
    l.sort();
    return l;
  }
};

TEST_F(RyhFormSisaltoTest, ShowAndHidePatternsByTextAndNumber) {
  Ryhmat();
  TRyhForm* f = Avaa(K());
  ASSERT_EQ(f->RyhCtrl()->Oliot()->Count(), 4);
  auto* s = new TTaulukkoSarake;
  s->Arvot = {{"G0", {"Ab", "15"}}, {"G1", {"xaby", "2,5"}}, {"G2", {"Cd", "3"}}, {"G3", {"ab", "25"}}};
  f->RyhCtrl()->AddSarake(s, QStringLiteral("Luku"), 40);
  f->TaytaSarakeCombo();
  f->SarakeCombo->SetItemIndex(f->SarakeCombo->Items()->IndexOf(QStringLiteral("Luku")));
  f->SarakeComboChange();
  ASSERT_EQ(f->FilterSarake(), s);
  struct Tapaus {
    const char* Nayta;
    const char* Piilota;
    QStringList Odotettu;
  };
  const Tapaus tapaukset[] = {
      {"", "", {"G0", "G1", "G2", "G3"}},
      {"ab", "", {"G0", "G1", "G3"}},         // anywhere, any case
      {"\"ab\"", "", {"G0", "G3"}},           // exactly, any case
      {"10-20", "", {"G0"}},                  // a closed range
      {">=3", "", {"G0", "G2", "G3"}},
      {"=2.5", "", {"G1"}},                   // 2,5 and 2.5 are one number
      {"\"=2,5\"", "", {"G1"}},
      {"ab,cd", "", {"G0", "G1", "G2", "G3"}},
      {"", "cd", {"G0", "G1", "G3"}},
      {"ab", "\"ab\"", {"G1"}},               // hide beats show
      {"*", "<10", {"G0", "G3"}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(t.Nayta) + " / " + t.Piilota);
    f->NaytaTxt->SetText(QString::fromUtf8(t.Nayta));
    f->PiilotaTxt->SetText(QString::fromUtf8(t.Piilota));
    EXPECT_EQ(Rajauksessa(f), t.Odotettu);
  }
  // Without a restricting column the chain's caption is compared.
  f->NaytaTxt->SetText(QString());
  f->PiilotaTxt->SetText(QString());
  f->SarakeCombo->SetItemIndex(-1);
  f->SarakeComboChange();
  EXPECT_EQ(f->FilterSarake(), nullptr);
  f->NaytaTxt->SetText(QStringLiteral("g2"));
  EXPECT_EQ(Rajauksessa(f), QStringList({"G2"}));
  // Applying the restriction refills the grid.
  f->PaivitaRajaus();
  ASSERT_EQ(f->RyhCtrl()->Oliot()->Count(), 1);
}

TEST_F(RyhFormSisaltoTest, HidingOptionsAndTheLegoSlots) {
  Ryhmat();
  // A group of two classes: 1A and a second class of its own.
  TRyhma* lk2 = static_cast<TRyhma*>(K()->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("2B"), QString()));
  TResurssi* uusi = Oma().Res(vakrityyppi::Oppilas, QStringLiteral("S99"), QStringLiteral("Opp 99"));
  lk2->AddOppResurssi(uusi);
  uusi->SetMainRyhma(lk2);
  TRyhma* yhteinen = Oma().Ryhma(QStringLiteral("G9"), {Opp(0), uusi});
  Oma().Palkki(yhteinen, {FKoulut->Ope[0]});
  K()->HandleChanges();
  TRyhForm* f = Avaa(K());
  ASSERT_EQ(f->RyhCtrl()->Oliot()->Count(), 5);
  // One-class groups hidden: only the group of two classes stays.
  f->PiilotaYhdenLuokan->Click();
  ASSERT_EQ(f->RyhCtrl()->Oliot()->Count(), 1);
  auto* k = static_cast<TPalkkiKetju*>(static_cast<TObject*>(f->RyhCtrl()->Oliot()->Items(0)));
  EXPECT_EQ(k->OrigPalkki()->Ryhma(), yhteinen);
  f->PiilotaYhdenLuokan->Click();
  EXPECT_EQ(f->RyhCtrl()->Oliot()->Count(), 5);
  EXPECT_TRUE(FServer.RequestsFor("ASE3").empty());

  // The lego view: one column for 1A, slots of the full width shared by
  // its ten students, at least six pixels.
  ASSERT_EQ(f->LegoCtrl()->SarakeCount(), 1);
  auto* l = static_cast<TLegoSarake*>(f->LegoCtrl()->Sarake(0));
  EXPECT_EQ(l->Luokka(), FKoulut->Luokka);
  struct Tapaus {
    int Leveys;
    int Odotettu;
  };
  for (const Tapaus& t : {Tapaus{600, 60}, Tapaus{40, 6}}) {
    SCOPED_TRACE(t.Leveys);
    f->SetNykFullLegoWidth(t.Leveys);
    f->LuoLegoSarakkeet(true);
    ASSERT_EQ(f->LegoCtrl()->SarakeCount(), 1);
    auto* s = static_cast<TLegoSarake*>(f->LegoCtrl()->Sarake(0));
    EXPECT_EQ(s->LegoLeveys(), t.Odotettu);
    // Ten slots and the leftmost column's extra pixel.
    EXPECT_EQ(s->Width(), 10 * t.Odotettu + 1);
  }
  // With no students at all the slots are 50 pixels.
  TRyhma* tyhjaLk = static_cast<TRyhma*>(K()->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("3C"), QString()));
  f->LegoLuokat()->Clear();
  f->LegoLuokat()->Add(tyhjaLk);
  f->LuoLegoSarakkeet(true);
  EXPECT_EQ(static_cast<TLegoSarake*>(f->LegoCtrl()->Sarake(0))->LegoLeveys(), 50);
  f->LegoLuokat()->Clear();
  f->LuoLegoSarakkeet(true);
  ASSERT_EQ(f->LegoCtrl()->SarakeCount(), 1);
  auto* tyhja = static_cast<TLegoSarake*>(f->LegoCtrl()->Sarake(0));
  EXPECT_EQ(tyhja->Luokka(), nullptr);
}

TEST_F(RyhFormSisaltoTest, NamePatternsTheirRunsAndTheActiveClassMenu) {
  TVakriKoulu* k = FKoulut->Toinen.K;
  for (const char* n : {"Mat1", "Mat2", "Rus1"})
    k->CreateRyhma(vakrityyppi::Luokka, nullptr, QString::fromLatin1(n), QString());
  k->HandleChanges();
  FHakija->SetKoulu(k);
  TRyhForm* f = Avaa(k);
  ASSERT_EQ(f->LajiCombo->ItemIndex(), 0);
  f->NimiCombo->SetText(QStringLiteral("ma*,ru*"));
  f->HaeNaytettavat(f->NimiCombo);
  EXPECT_EQ(f->Kohteet()->Count(), 3);
  f->SeuraavaClick(f->Seuraava);
  EXPECT_EQ(f->NimiCombo->Text(), QStringLiteral("Ru*,Ma*"));
  EXPECT_EQ(f->SeuraavaHakuehto(-1, QStringLiteral("Ru*,Ma*")), QStringLiteral("Ma*,Ru*"));
  // A beginning of a name shows the first such name and completes the box.
  f->NimiCombo->SetText(QStringLiteral("Ma"));
  f->HaeNaytettavat(f->NimiCombo);
  ASSERT_EQ(f->Kohteet()->Count(), 1);
  EXPECT_EQ(static_cast<TVakriBaseClass*>(f->Kohteet()->Items(0))->Caption(), QStringLiteral("Mat1"));
  EXPECT_EQ(f->NimiCombo->Text(), QStringLiteral("Mat1"));
  // Without a sender the box keeps the text.
  f->NimiCombo->SetText(QStringLiteral("Ru"));
  f->HaeNaytettavat(nullptr);
  EXPECT_EQ(f->NimiCombo->Text(), QStringLiteral("Ru"));
  // Plain names step through the list and wrap.
  f->NimiCombo->SetText(QStringLiteral("Rus1"));
  f->HaeNaytettavat(nullptr);
  f->SeuraavaClick(f->Seuraava);
  EXPECT_EQ(f->NimiCombo->Text(), QStringLiteral("Mat1"));
  f->EdellinenClick(f->Edellinen);
  EXPECT_EQ(f->NimiCombo->Text(), QStringLiteral("Rus1"));

  // The active-class menu holds at most 102 entries.
  for (int i = 0; i < 147; ++i) k->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0')), QString());
  k->HandleChanges();
  f->NimiCombo->SetText(QStringLiteral("*"));
  f->TaytaNimiLista(nullptr);
  EXPECT_EQ(f->Kohteet()->Count(), 150);
  f->TaytaAktiivinenKohdeMenu(f->LegoValitseAktiivinenKohde);
  EXPECT_EQ(f->LegoValitseAktiivinenKohde->Count(), 102);
  EXPECT_TRUE(f->LegoValitseAktiivinenKohde->Visible());
  EXPECT_EQ(f->LegoValitseAktiivinenKohde->Caption(), QStringLiteral("Valitse aktiivinen luokka..."));
  f->LegoValitseAktiivinenKohde->Items(2)->Click();
  EXPECT_EQ(static_cast<TVakriBaseClass*>(f->RyhCtrl()->IndexLuokka()), f->Kohteet()->Items(2));
}


TEST_F(RyhFormSisaltoTest, EmptyGroupsAreThoseWithoutAShownClass) {
  // Classes 2B, 3C and 4D with a student each.
  std::vector<TRyhma*> luokat{FKoulut->Luokka};
  for (int i = 0; i < 3; ++i) {
    auto* lk = static_cast<TRyhma*>(
        K()->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("%1%2").arg(i + 2).arg(QChar(u'B' + i)), QString()));
    TResurssi* o = Oma().Res(vakrityyppi::Oppilas, QStringLiteral("T%1").arg(i), QStringLiteral("Toinen %1").arg(i));
    lk->AddOppResurssi(o);
    o->SetMainRyhma(lk);
    luokat.push_back(lk);
  }
  K()->HandleChanges();
  auto oppilas = [&](size_t Luokka) {
    return static_cast<TResurssi*>(VakriOlio(luokat[Luokka]->OppResurssit()->Items(0)));
  };
  TRyhma* cd = Oma().Ryhma(QStringLiteral("CD"), {oppilas(2), oppilas(3)});
  TRyhma* ac = Oma().Ryhma(QStringLiteral("AC"), {oppilas(0), oppilas(2)});
  TPalkki* pcd = Oma().Palkki(cd, {FKoulut->Ope[0]});
  TPalkki* pac = Oma().Palkki(ac, {FKoulut->Ope[1]});
  K()->HandleChanges();
  TRyhForm* f = Avaa(K());
  // Classes A and B shown.
  f->LegoLuokat()->Clear();
  f->LegoLuokat()->Add(luokat[0]);
  f->LegoLuokat()->Add(luokat[1]);
  struct Tapaus {
    const char* Nimi;
    TPalkki* Palkki;
    bool Piilota;
    bool Naytetaan;
    TVakriBaseClass* Kohde;
  };
  const Tapaus tapaukset[] = {
      {"C and D, option off", pcd, false, true, luokat[2]},
      {"C and D hidden", pcd, true, false, luokat[2]},
      {"A and C shown", pac, true, true, luokat[2]},
      {"C and D arranged by a teaching group: not tested", pcd, true, true, cd},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TPalkkiKetju k;
    k.AddPalkki(t.Palkki);
    k.Jarjesta(t.Kohde, thVakriUser);
    k.UpdateCache();
    f->PiilotaTyhjatPalkit->SetChecked(t.Piilota);
    EXPECT_EQ(f->KetjuNaytetaan(&k), t.Naytetaan);
  }
}

TEST_F(RyhFormSisaltoTest, ANumberedTrayBarIsShownDespiteAHidePattern) {
  Ryhmat();
  TTarjotin* t = K()->CreateTarjotin(QStringLiteral("Valinnaiset"));
  t->SetJakso(Oma().Syksy);
  TRyhma* g = Oma().Ryhma(QStringLiteral("TARJ"), {Opp(8)});
  TPalkki* p = Oma().Palkki(g, {FKoulut->Ope[3]});
  p->SetTarjotin(t);
  p->SetJohtoNumero(QStringLiteral("1"));
  TRyhma* vapaa = Oma().Ryhma(QStringLiteral("VAPAA"), {Opp(9)});
  Oma().Palkki(vapaa, {FKoulut->Ope[2]});
  K()->HandleChanges();
  TRyhForm* f = Avaa(K());
  f->AsetaJakso(Oma().Syksy, nullptr, false);
  f->RyhmittelyTab->SetTabIndex(1);
  f->RyhmittelyTabChange();
  f->RyhKone()->SetValittuTarjotin(t);
  ASSERT_EQ(f->RyhKone()->ValittuTarjotin(), t);
  auto naytetyt = [f]() {
    QStringList l;
    for (TPalkkiKetju* k : f->RyhKone()->Ketjut())
      if (k->OrigPalkki() && k->OrigPalkki()->Ryhma()) l << k->OrigPalkki()->Ryhma()->Caption();
    l.sort();
    return l;
  };
  f->PaivitaTarjotin();
  EXPECT_TRUE(naytetyt().contains(QStringLiteral("TARJ")));
  EXPECT_TRUE(naytetyt().contains(QStringLiteral("VAPAA")));
  // Both match the hide pattern; only the group outside the tray goes.
  f->PiilotaTxt->SetText(QStringLiteral("a"));
  f->PaivitaTarjotin();
  EXPECT_TRUE(naytetyt().contains(QStringLiteral("TARJ")));
  EXPECT_FALSE(naytetyt().contains(QStringLiteral("VAPAA")));
  // On this tab the grouping grid is emptied by a refill.
  f->PaivitaRyhmittely();
  EXPECT_EQ(f->RyhCtrl()->Oliot()->Count(), 0);
}


TEST_F(RyhFormSisaltoTest, TheCourseTabOfALockedGroupIsGrey) {
  Ryhmat();
  TRyhForm* f = Avaa(K());
  ASSERT_GT(f->RyhCtrl()->Oliot()->Count(), 0);
  auto* k = static_cast<TPalkkiKetju*>(static_cast<TObject*>(f->RyhCtrl()->Oliot()->Items(0)));
  f->RyhCtrl()->ApuLista().ModPalkki = k;
  auto* kurssit = dynamic_cast<TQuorTabControl*>(f->KurCtrl);
  ASSERT_NE(kurssit, nullptr);
  ASSERT_TRUE(kurssit->OnGetTabFont());
  for (bool lukittu : {false, true}) {
    SCOPED_TRACE(lukittu);
    k->Pala(0)->Ryhma()->SetLukittu(lukittu);
    TColor vari = clBlack;
    TFontStyles tyyli;
    kurssit->OnGetTabFont()(vari, tyyli, 0);
    EXPECT_EQ(vari, lukittu ? clGray : clBlack);
  }
  f->RyhCtrl()->ApuLista().ModPalkki = nullptr;
}

// "Hae" opens the shared search-and-pick window over this window; a pick on
// the teachers' tab turns the kind to teachers and shows the teacher.
TEST_F(RyhFormSisaltoTest, HaePicksOnAnotherTabOverTheWindow) {
  Ryhmat();
  TRyhForm* f = Avaa(K());
  ASSERT_EQ(f->LajiCombo->ItemIndex(), 0);
  // Another window left the shared one centred over its owner.
  JaettuHaeForm()->SetPosition(poOwnerFormCenter);
  f->SetBounds(20, 10, 700, 720);
  TPoint keskella, odotettu;
  FScript.ExpectModal(QStringLiteral("Hae"), [&](TCustomForm& F) {
    auto& h = static_cast<THaeForm&>(F);
    keskella = TPoint(h.Left() + h.Width() / 2, h.Top() + h.Height() / 2);
    odotettu = TPoint(f->Left() + f->Width() / 2, f->Top() + f->Height() / 2);
    h.HaeTabs->SetActivePage(h.SivuOpettajat);
    h.HaeTabsChange(h.HaeTabs);
    TSafeTList v;
    v.Add(VakriItem(FKoulut->Ope[1]));
    h.AktCtrl()->SetValitutOliot(&v);
    h.btnOK->Click();
    return h.ModalResult();
  });
  syote::Klikkaa(f->Hae);
  ASSERT_TRUE(FScript.Done()) << qPrintable(FScript.Report());
  EXPECT_LE(std::abs(keskella.X - odotettu.X), 1);
  EXPECT_LE(std::abs(keskella.Y - odotettu.Y), 1);
  EXPECT_EQ(f->LajiCombo->ItemIndex(), 1);
  EXPECT_EQ(f->NimiCombo->Text(), FKoulut->Ope[1]->LongCaption());
  ASSERT_EQ(f->Kohteet()->Count(), 1);
  EXPECT_EQ(static_cast<TVakriBaseClass*>(f->Kohteet()->Items(0)), FKoulut->Ope[1]);
  delete JaettuHaeForm();
}

}  // namespace
