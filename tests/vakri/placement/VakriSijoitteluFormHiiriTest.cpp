// The placement window's presses in its grid and the objects a chosen bar
// concerns, over the demo school on the fake timetabling server: the
// double click that opens the lesson editor, two placements joined (the
// request's bytes built here), the switch to an object a bar concerns, and
// the lists' header menu.
#include "SijFormTestSupport.h"
#include "support/FakeVakriTarjotinKomennot.h"
#include "vakri/editor/VakriEditoriForm.h"

namespace {

using namespace sijformtest;

class SijFormHiiri : public SijFormTest {
 protected:
  // The drawn placement of a placed bar, or null.
  TSijoitusOlio* Piirretty(uint32_t PalkkiIdx) const {
    for (const auto& o : W->Sijoittelu()->NykyinenLukkari()->Sijoitukset)
      if (auto* s = dynamic_cast<TSijoitusOlio*>(o.get());
          s && s->Ketju() && s->Ketju()->SijPalkki() && s->Ketju()->SijPalkki()->Idx() == PalkkiIdx)
        return s;
    return nullptr;
  }
  // 7A's Finnish placed on Friday's first lesson, the placing over.
  TPalkki* SijoitaAidinkieli() {
    TPalkki* b = ValitseRivi(QStringLiteral("7A ÄI"));
    if (!b) return nullptr;
    Vedä(5, 0);
    W->KeskeytaSijoitus();
    return K->FindPalkki(b->Idx());
  }
  template <typename F>
  TPalkki* EtsiPalkki(F Ehto) const {
    for (int i = 0; i < K->Palkit()->Count(); ++i)
      if (auto* p = VakriOlioAs<TPalkki>(K->Palkit(), i); Ehto(p)) return p;
    return nullptr;
  }
  static bool Yhteisia(const std::unique_ptr<TSafeTList>& A, const std::unique_ptr<TSafeTList>& B) {
    for (int i = 0; A && i < A->Count(); ++i)
      if (B && B->IndexOf(A->Items(i)) >= 0) return true;
    return false;
  }
  static bool Sisaltaa(const std::unique_ptr<TSafeTList>& Lista, TVakriBaseClass* Olio) {
    return Lista && Lista->IndexOf(VakriItem(Olio)) >= 0;
  }
};

TEST_F(SijFormHiiri, ADoubleClickOnAPlacedLessonOpensTheEditorOnIt) {
  Avaa();
  TPalkki* b = SijoitaAidinkieli();
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->Paiva(), 5);
  TSijCtrl* g = W->Sijoittelu();
  // An empty lesson: nothing chosen, no editor.
  TSijGridTunti* tyhja = Tunti(5, 1);
  SendDblClick(g, g->PaivaX(5) + g->PaivaLeveys() / 2, g->MinuuttiY(tyhja->Alkaa() + tyhja->Kesto() / 2));
  Application->ProcessMessages();
  W->KeskeytaSijoitus();
  EXPECT_EQ(Editori(), nullptr);

  // The editor asks the grid for what is selected, as in the program.
  FPalvelut.OnEditorinEditoitavat = [](TObject* Ctrl) -> TSafeTList* {
    auto* s = dynamic_cast<TSijCtrl*>(Ctrl);
    return s ? s->GetEditoitavat().release() : nullptr;
  };
  TSijoitusOlio* o = Piirretty(b->Idx());
  ASSERT_NE(o, nullptr);
  const TRect r = o->BoundsRect();
  SendDblClick(g, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  Application->ProcessMessages();
  ASSERT_NE(Editori(), nullptr);
  EXPECT_EQ(Editori()->ParentCtrl(), g) << "bound to the grid";
  EXPECT_EQ(Editori()->ActiveJakso(), Syksy) << "in the grid's period";
  ASSERT_EQ(Editori()->Ketjut()->Count(), 1);
  ASSERT_NE(Editori()->Ketju()->SijPalkki(), nullptr);
  EXPECT_EQ(Editori()->Ketju()->SijPalkki()->Idx(), b->Idx());
  delete Editori();
}

class SijFormYhdista : public SijFormHiiri {
 protected:
  void SetUp() override {
    SijFormHiiri::SetUp();
    if (HasFatalFailure()) return;
    FKomennot = std::make_unique<TFakeVakriTarjotinKomennot>(FServer, QList<QByteArray>{"PAL+"});
  }
  std::unique_ptr<TFakeVakriTarjotinKomennot> FKomennot;
};

// Two placements dropped on each other: identical groups are refused with
// their reason, lessons at different times are left alone without a word,
// lessons at the same time are joined once the user agrees.
TEST_F(SijFormYhdista, TwoPlacementsAtTheSameTimeAreJoined) {
  Avaa();
  ASSERT_TRUE(static_cast<bool>(W->Sijoittelu()->OnYhdistaSijoitukset)) << "the grid's join event is bound";
  TPalkki* a = EtsiPalkki([&](TPalkki* p) { return p->Jakso() == Syksy && p->Paiva() > 0 && p->Ryhma(); });
  ASSERT_NE(a, nullptr);
  TPalkki* b = EtsiPalkki([&](TPalkki* p) {
    return p != a && p->Jakso() == Syksy && p->Paiva() > 0 && p->Ryhma() && p->FirstPalkki() != a->FirstPalkki() &&
           !a->IdenttinenPalkki(p) && !a->SamaSijoitusAika(p) && !Yhteisia(a->ResurssiList(0, nullptr), p->ResurssiList(0, nullptr)) &&
           !Yhteisia(a->PalkinOppResurssit(false, nullptr), p->PalkinOppResurssit(false, nullptr));
  });
  ASSERT_NE(b, nullptr);

  // Null bars: nothing.
  W->YhdistaPalkit(a, nullptr);
  W->YhdistaPalkit(nullptr, b);
  // Different times: nothing shown, nothing sent. (The two share no
  // resource or student, so that joining them raises no overlap.)
  W->Sijoittelu()->OnYhdistaSijoitukset(a, b);
  EXPECT_TRUE(Pyynnot("PAL+").empty());

  // The same bar is identical to itself.
  QString viesti;
  Vastaa(QStringLiteral("Toiminto estetty"), false, &viesti);
  W->YhdistaPalkit(a, a);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(viesti, QStringLiteral("Ryhmät ovat identtiset, joten niitä ei voi yhdistää sijoittelussa. Poista "
                                   "ylimääräinen ryhmä tai yhdistä ryhmät ryhmittelyruudussa."));
  EXPECT_TRUE(Pyynnot("PAL+").empty());

  // At the same time on the same dates: asked first; No sends nothing.
  b->SetPaiva(a->Paiva());
  b->SetAlkaa(a->Alkaa());
  b->SetMinuutteja(a->Minuutteja());
  std::unique_ptr<TSafeTList> tunnit = a->GetBasicGridTunnit();
  b->ChangeGridTunnit(tunnit.get());
  b->Paivat = a->Paivat;
  ASSERT_TRUE(a->SamaSijoitusAika(b, b->Paivat));
  Vastaa(QStringLiteral("Yhdistetäänkö?"), false);
  W->Sijoittelu()->OnYhdistaSijoitukset(a, b);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_TRUE(Pyynnot("PAL+").empty());
  Vastaa(QStringLiteral("Yhdistetäänkö?"), true);
  W->Sijoittelu()->OnYhdistaSijoitukset(a, b);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  const std::vector<TFakeVakriRequest> r = Pyynnot("PAL+");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].SchoolId, K->KouluId());
  // Nothing overlaps, so every overlap may be allowed (3); two bars, the
  // dropped-on one first.
  EXPECT_EQ(r[0].Payload, QByteArray(1, '\3') + SijTavut16(2) + SijTavut32(b->Idx()) + SijTavut32(a->Idx()));
}

// The shown object gives way to one the bar concerns only when it takes
// no part in the bar; the kind stays.
TEST_F(SijFormHiiri, ABarOfOtherObjectsShowsTheFirstOfThem) {
  Avaa();
  TPalkki* oma = EtsiPalkki([&](TPalkki* p) { return Sisaltaa(p->LkList(false), Luokka); });
  TPalkki* muu = EtsiPalkki([&](TPalkki* p) {
    std::unique_ptr<TSafeTList> l = p->LkList(false);
    return l && l->Count() > 0 && !Sisaltaa(l, Luokka);
  });
  ASSERT_NE(oma, nullptr);
  ASSERT_NE(muu, nullptr);
  TVakriBaseClass* muuLuokka = VakriOlio(muu->LkList(false)->Items(0));

  W->NaytaPalkinKohde(nullptr);
  W->NaytaPalkinKohde(oma);
  EXPECT_EQ(W->Sijoittelu()->Naytettava(), Luokka);
  W->NaytaPalkinKohde(muu);
  EXPECT_EQ(W->Sijoittelu()->Naytettava(), muuLuokka);
  EXPECT_EQ(W->LajiCombo->ItemIndex(), 0);
  EXPECT_EQ(W->ValittuNimiOlio(), muuLuokka);

  // A teacher: a bar of other teachers shows its first teacher, a bar of
  // no teacher leaves the teacher shown.
  TPalkki* opeton = EtsiPalkki([](TPalkki* p) { return p->ResurssitCount(vakrityyppi::Opettaja, nullptr) == 0; });
  TPalkki* opellinen = EtsiPalkki([](TPalkki* p) { return p->ResurssitCount(vakrityyppi::Opettaja, nullptr) > 0; });
  ASSERT_NE(opellinen, nullptr);
  auto* ope = VakriOlio(opellinen->ResurssiList(vakrityyppi::Opettaja, nullptr)->Items(0));
  TPalkki* toisen = EtsiPalkki([&](TPalkki* p) {
    std::unique_ptr<TSafeTList> l = p->ResurssiList(vakrityyppi::Opettaja, nullptr);
    return l->Count() > 0 && !Sisaltaa(l, ope);
  });
  ASSERT_NE(toisen, nullptr);
  W->OpenFromMini(ope);
  ASSERT_EQ(W->Sijoittelu()->Naytettava(), ope);
  if (opeton) {
    W->NaytaPalkinKohde(opeton);
    EXPECT_EQ(W->Sijoittelu()->Naytettava(), ope);
  }
  W->NaytaPalkinKohde(opellinen);
  EXPECT_EQ(W->Sijoittelu()->Naytettava(), ope);
  W->NaytaPalkinKohde(toisen);
  EXPECT_EQ(W->Sijoittelu()->Naytettava(), VakriOlio(toisen->ResurssiList(vakrityyppi::Opettaja, nullptr)->Items(0)));
  EXPECT_EQ(W->LajiCombo->ItemIndex(), 1);

  // A student not in the bar: the bar's first student.
  TPalkki* oppilaineen = EtsiPalkki([](TPalkki* p) { return p->PalkinOppResurssit(false, nullptr)->Count() > 0; });
  ASSERT_NE(oppilaineen, nullptr);
  std::unique_ptr<TSafeTList> opp = oppilaineen->PalkinOppResurssit(false, nullptr);
  TVakriBaseClass* ulkopuolinen = nullptr;
  for (int i = 0; i < K->Oppilaat()->Count() && !ulkopuolinen; ++i)
    if (!Sisaltaa(opp, VakriOlio(K->Oppilaat()->Items(i)))) ulkopuolinen = VakriOlio(K->Oppilaat()->Items(i));
  ASSERT_NE(ulkopuolinen, nullptr);
  W->OpenFromMini(ulkopuolinen);
  ASSERT_EQ(W->Sijoittelu()->Naytettava(), ulkopuolinen);
  W->NaytaPalkinKohde(oppilaineen);
  EXPECT_EQ(W->Sijoittelu()->Naytettava(), VakriOlio(opp->Items(0)));
}

// Choosing a row of another class on the "all unplaced" tab shows that
// class, and the row stays chosen with its bar as the overlap bar.
TEST_F(SijFormHiiri, ARowOfAnotherClassShowsThatClass) {
  Avaa();
  bool sallittu = true;
  W->SijTabi->SetTabIndex(1);
  W->SijTabiChanging(W->SijTabi, sallittu);
  W->SijTabiChange(W->SijTabi);
  ASSERT_TRUE(sallittu);
  TCustomPalkkiLista* l = W->PalkkiLista();
  TPalkkiKetju* muu = nullptr;
  for (int i = 0; i < l->Rivit()->Count() && !muu; ++i) {
    TPalkkiKetju* k = TCustomPalkkiLista::RivinKetju(static_cast<TObject*>(l->Rivit()->Items(i)));
    if (k && k->OrigPalkki() && !Sisaltaa(k->OrigPalkki()->LkList(false), Luokka) &&
        k->OrigPalkki()->LkList(false)->Count() > 0)
      muu = k;
  }
  ASSERT_NE(muu, nullptr);
  const uint32_t idx = muu->OrigPalkki()->Idx();
  TVakriBaseClass* luokka = VakriOlio(muu->OrigPalkki()->LkList(false)->Items(0));
  l->SetSelectedOlio(muu);
  l->OnSelect(l);
  EXPECT_EQ(W->Sijoittelu()->Naytettava(), luokka);
  TPalkkiKetju* valittu = TCustomPalkkiLista::RivinKetju(l->SelectedOlio());
  ASSERT_NE(valittu, nullptr);
  EXPECT_EQ(valittu->OrigPalkki()->Idx(), idx);
  ASSERT_NE(W->Sijoittelu()->PaallekkaisPalkki(), nullptr);
  EXPECT_EQ(W->Sijoittelu()->PaallekkaisPalkki()->Idx(), idx);
}

// The header menu of the bar list and the missing-resources list: the
// column chooser for the list of the tab, and hiding the lower panel.
TEST_F(SijFormHiiri, TheListsHeaderMenuChoosesColumnsOfTheTabsList) {
  Avaa();
  TPopupMenu* m = W->SarakeMenu();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(W->PalkkiLista()->Header()->PopupMenu(), m);
  EXPECT_EQ(W->TyhjatResLista()->Header()->PopupMenu(), m);
  TMenuItem *valitse = nullptr, *piilota = nullptr;
  for (int i = 0; i < m->Items()->Count(); ++i) {
    TMenuItem* k = m->Items()->Items(i);
    if (k->Tag() == 100) valitse = k;
    if (k->Tag() == 104) piilota = k;
  }
  ASSERT_NE(valitse, nullptr);
  ASSERT_NE(piilota, nullptr);
  EXPECT_EQ(valitse->Caption(), QStringLiteral("Valitse näkyvät sarakkeet..."));
  EXPECT_EQ(W->Nayta->Items(W->Nayta->Count() - 1)->Caption(), QStringLiteral("Valitse näkyvät sarakkeet..."))
      << "the view menu offers the chooser too";

  std::vector<int> tabit;
  bool ok = false;
  FPalvelut.OnNaytaSarakeValitsin = [&](TSarakeValitsin& v) {
    tabit.push_back(v.AktiivinenTabi);
    v.Ok = false;
    v.ForceUpdate = ok;
  };
  // Cancelled: the columns stay as they were.
  TCustomPalkkiLista* lista = W->PalkkiLista();
  lista->Sarake(0)->SetWidth(3);
  valitse->Click();
  ASSERT_EQ(tabit.size(), 1u);
  EXPECT_EQ(lista->Sarake(0)->Width(), 3);
  // Chosen: both lists get their columns again.
  ok = true;
  W->TyhjatResLista()->Sarake(0)->SetWidth(3);
  valitse->Click();
  EXPECT_NE(lista->Sarake(0)->Width(), 3);
  EXPECT_NE(W->TyhjatResLista()->Sarake(0)->Width(), 3);
  // On the missing-resources tab its columns are the page offered.
  bool sallittu = true;
  W->SijTabi->SetTabIndex(4);
  W->SijTabiChanging(W->SijTabi, sallittu);
  W->SijTabiChange(W->SijTabi);
  valitse->Click();
  // The chooser's pages: the bar list's columns, then the missing
  // resources' columns.
  EXPECT_EQ(tabit, (std::vector<int>{0, 0, 1}));

  // Hiding is the lower panel's own command.
  ASSERT_TRUE(W->NaytaAlaPaneeli->Checked());
  piilota->Click();
  EXPECT_FALSE(W->SijTabi->Visible());
  EXPECT_FALSE(W->NaytaAlaPaneeli->Checked());
}

// With the lesson editor open, a placing that the server refuses ends
// with the placing over and no bar left in the editor.
TEST_F(SijFormHiiri, ARefusedPlacingLeavesTheOpenEditorEmpty) {
  Avaa();
  TPalkki* p = SijoitaAidinkieli();
  ASSERT_NE(p, nullptr);
  FPalvelut.OnEditorinEditoitavat = [](TObject* Ctrl) -> TSafeTList* {
    auto* s = dynamic_cast<TSijCtrl*>(Ctrl);
    return s ? s->GetEditoitavat().release() : nullptr;
  };
  TSijCtrl* g = W->Sijoittelu();
  TSijoitusOlio* o = Piirretty(p->Idx());
  ASSERT_NE(o, nullptr);
  const TRect r = o->BoundsRect();
  SendDblClick(g, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  Application->ProcessMessages();
  ASSERT_NE(Editori(), nullptr);
  ASSERT_EQ(Editori()->Ketjut()->Count(), 1);

  // Monday's second lesson: the support lesson's teacher sits in a team
  // meeting, the server refuses and the overlap check says why.
  TPalkki* b = ValitseRivi(QStringLiteral("7A tukiopetus"));
  ASSERT_NE(b, nullptr);
  FSijoitus->Vastaa("SIJ+", "error");
  Vastaa(QStringLiteral(""), false);
  Vedä(1, 1);
  EXPECT_EQ(Pyynnot("SIJ+").size(), 2u) << "the lesson placed first, then the refused one";
  ASSERT_NE(Editori(), nullptr);
  EXPECT_EQ(Editori()->Ketjut()->Count(), 0);
  EXPECT_EQ(W->PalkkiLista()->SelectedOlio(), nullptr) << "the refused placing is over";
  delete Editori();
}

}  // namespace
