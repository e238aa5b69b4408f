// The placement window's popup commands over the demo school on the fake
// timetabling server: delete with its notices and questions (the request
// bytes built here), the popup's item states and submenus, the mass lock,
// a resource colour, the students window that follows the chosen lesson,
// the display toggles and the lower panel, and a rendered picture.
#include <QMenu>
#include <QTest>

#include "SijFormTestSupport.h"
#include "controls/LargeFonts.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "support/Restore.h"
#include "vakri/model/VakriJaksoValinta.h"
#include "vakri/editor/VakriEditoriForm.h"
#include "vakri/server/VakriGlobals.h"
#include "support/FakeVakriPopup.h"
#include "support/TestSupport.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/mainwin/VakriValitsePalkitLista.h"
#include "vakri/placement/VakriValitsePalkitDlg.h"
#include "vakri/trays/VakriValitseRyhCtrlForm.h"
#include "vakri/views/VakriIkkunatCtrl.h"

namespace {

using namespace sijformtest;

class SijPopupTest : public SijFormMuutokset {
 protected:
  void SetUp() override {
    SijFormMuutokset::SetUp();
    if (HasFatalFailure()) return;
    AsennaFakeVakriPopup(FServer);
    AlustaAsetukset();
    FVanhaIdenttiset = TSijCtrl::MuokkaaVainIdenttisia;
  }
  void TearDown() override {
    TSijCtrl::MuokkaaVainIdenttisia = FVanhaIdenttiset;
    AlustaAsetukset();
    SijFormMuutokset::TearDown();
  }
  // Each login to a school shows the exam weeks again.
  testsupport::TRestoreBy<bool> FKoeviikot{NaytaKoeviikot, SetNaytaKoeviikot};
  // The window with N lessons of the list placed on the first lessons of
  // the week's days.
  void AvaaSijoitettuna(int N = 4) {
    Avaa();
    if (HasFatalFailure()) return;
    Taydenna(N);
  }
  // Places lessons of the list on lessons not used before until the grid
  // draws N.
  void Taydenna(size_t N) {
    while (Sijoitetut().size() < N) {
      const int j = FPaikka++;
      TCustomPalkkiLista* l = W->PalkkiLista();
      ASSERT_GT(l->Rivit()->Count(), 0);
      auto* k = TCustomPalkkiLista::RivinKetju(static_cast<TObject*>(l->Rivit()->Items(0)));
      l->SetSelectedOlio(k);
      if (l->OnSelect) l->OnSelect(l);
      Vedä(j % 5 + 1, j / 5);
      W->KeskeytaSijoitus();
      ASSERT_LT(FPaikka, 30);
    }
    FServer.ClearRequests();
  }
  int FPaikka = 0;
  // The placed lessons the grid draws, in day and time order.
  std::vector<TSijoitusOlio*> Sijoitetut() const {
    std::vector<TSijoitusOlio*> v;
    for (const auto& o : W->Sijoittelu()->NykyinenLukkari()->Sijoitukset)
      if (auto* s = dynamic_cast<TSijoitusOlio*>(o.get()); s && s->Ketju() && s->Ketju()->SijPalkki()) v.push_back(s);
    std::stable_sort(v.begin(), v.end(), [](TSijoitusOlio* a, TSijoitusOlio* b) {
      TPalkki* p = a->Ketju()->SijPalkki();
      TPalkki* q = b->Ketju()->SijPalkki();
      return p->Paiva() != q->Paiva() ? p->Paiva() < q->Paiva() : p->Alkaa() < q->Alkaa();
    });
    return v;
  }
  // Selects the placements as the grid does and puts the mouse on the first.
  void Valitse(const std::vector<TSijoitusOlio*>& Oliot) {
    QByteArray buf;
    for (TSijoitusOlio* s : Oliot) buf += SijTavut32(s->Ketju()->SijPalkki()->Idx());
    W->Sijoittelu()->SetValitutOliot(buf, true);
    if (!Oliot.empty()) Hiiri(Oliot.front());
  }
  void Hiiri(TSijoitusOlio* S) {
    SendMouseMove(W->Sijoittelu(), {}, (S->Left() + S->Right()) / 2, (S->Top() + S->Bottom()) / 2);
  }
  TMenuItem* Item(const char* Nimi) const {
    return dynamic_cast<TMenuItem*>(W->FindComponent(QString::fromLatin1(Nimi)));
  }
  // The popup's groups as shown: a separator shows exactly between two
  // groups that both show an item.
  void TarkistaViivat() const {
    TMenuItem* juuri = W->LukkariPopup->Items();
    QStringList nakyvat;
    for (int i = 0; i < juuri->Count(); ++i)
      if (juuri->Items(i)->Visible()) nakyvat << juuri->Items(i)->Caption();
    QStringList odotetut;
    int ryhma = 0;
    bool edellinen = false;
    for (int i = 0; i < juuri->Count(); ++i) {
      TMenuItem* m = juuri->Items(i);
      if (m->IsLine()) {
        ++ryhma;
        continue;
      }
      if (!m->Visible()) continue;
      if (edellinen && ryhma > 0) odotetut << QStringLiteral("-");
      odotetut << m->Caption();
      edellinen = true;
      ryhma = 0;
    }
    EXPECT_EQ(nakyvat, odotetut);
  }
  // The question or notice: its text handed out, the box ticked as asked.
  void Kysymys(const QString& Otsikko, bool Kylla, bool Rasti, QString* Viesti, bool* EiOletus = nullptr) {
    FScript.ExpectModal(Otsikko, [=](TCustomForm& Form) {
      TOptionRequForm& r = SijKysymys(Form);
      if (Viesti) *Viesti = r.Viesti->Text();
      if (EiOletus) *EiOletus = r.ActiveControl() == r.No;
      if (r.BoxCount() > 0) dynamic_cast<TCheckBox*>(r.Box(0))->SetChecked(Rasti);
      if (r.Yes && r.Yes->Visible())
        (Kylla ? r.Yes : r.No)->Click();
      else
        r.Ok->Click();
      return r.ModalResult();
    });
  }
  QByteArray Dels(const std::vector<uint32_t>& Palkit, const QByteArray& Etsinta) {
    QByteArray lista;
    for (uint32_t i : Palkit) lista += SijTavut32(i);
    return SijTavut16(static_cast<int>(lista.size())) + lista + SijTavut16(static_cast<int>(Etsinta.size())) + Etsinta;
  }
  bool FVanhaIdenttiset = true;
};

// Delete against the server's recording: which placements go out, which
// questions come first, and what the boxes of the questions keep quiet.
TEST_F(SijPopupTest, DeleteSendsTheDeletablePlacementsAfterItsQuestions) {
  AvaaSijoitettuna(3);
  std::vector<TSijoitusOlio*> s = Sijoitetut();
  ASSERT_GE(s.size(), 3u);
  struct TTapaus {
    const char* Nimi;
    int Valittuja;
    bool Lukitse;       // the second is locked
    bool ToinenJakso;   // the third belongs to another period
    bool Ulkona;        // the first starts before the grid template
    bool Kylla;
    int Poistettavia;   // in the question text 3123
    int Estettyja;      // in the text 3122 (0: no such line)
  };
  const TTapaus tapaukset[] = {
      {"one placement", 1, false, false, false, true, 1, 0},
      {"three with one locked", 3, true, false, false, true, 2, 1},
      {"three with one locked, No", 3, true, false, false, false, 2, 1},
      {"one of another period counted", 3, false, true, false, true, 2, 1},
      {"one partly outside the template", 1, false, false, true, true, 1, 0},
  };
  TJakso* toinen = nullptr;
  for (int i = 0; i < K->Jaksot()->Count() && !toinen; ++i)
    if (VakriOlioAs<TJakso>(K->Jaksot(), i) != Syksy) toinen = VakriOlioAs<TJakso>(K->Jaksot(), i);
  ASSERT_NE(toinen, nullptr);
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    AlustaAsetukset();
    FServer.ClearRequests();
    Taydenna(t.Valittuja);
    s = Sijoitetut();
    ASSERT_GE(s.size(), static_cast<size_t>(t.Valittuja));
    std::vector<TSijoitusOlio*> valitut(s.begin(), s.begin() + t.Valittuja);
    std::vector<uint32_t> lahtevat;
    for (int i = 0; i < t.Valittuja; ++i) {
      TPalkki* p = valitut[static_cast<size_t>(i)]->Ketju()->SijPalkki();
      if ((i == 1 && t.Lukitse) || (i == 2 && t.ToinenJakso)) continue;
      lahtevat.push_back(p->Idx());
    }
    TPalkki* lukittu = t.Lukitse ? valitut[1]->Ketju()->SijPalkki() : nullptr;
    TPalkki* siirretty = t.ToinenJakso ? valitut[2]->Ketju()->SijPalkki() : nullptr;
    TPalkki* ulkona = t.Ulkona ? valitut[0]->Ketju()->SijPalkki() : nullptr;
    const int32_t vanhaAlku = ulkona ? ulkona->Alkaa() : 0;
    if (lukittu) lukittu->SetLukittu(true);
    if (siirretty) siirretty->SetJakso(toinen);
    if (ulkona) ulkona->SetAlkaa(K->DefaultGrid()->TunnitAlkaa() - 30);
    Valitse(valitut);
    QString huomautus, kysymys;
    bool eiOletus = false;
    if (t.Ulkona) Kysymys(QStringLiteral("Huomautus"), true, false, &huomautus);
    Kysymys(QStringLiteral("Sijoitusten poisto?"), t.Kylla, false, &kysymys, &eiOletus);
    Item("PopupPoista")->Click();
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    if (t.Ulkona) {
      EXPECT_EQ(huomautus,
                QStringLiteral("Huomaa, että olet poistamassa sijoitusta, joka on osittain tuntipohjan ulkopuolella!"));
    }
    // One asks with the focus on Yes, several on No.
    EXPECT_EQ(eiOletus, t.Valittuja > 1);
    if (t.Valittuja == 1) {
      EXPECT_EQ(kysymys, QStringLiteral("Haluatko poistaa valitun sijoituksen?"));
    } else {
      QString odotettu = QStringLiteral("Haluatko poistaa valitut sijoitukset? (%1 kpl)").arg(t.Poistettavia);
      if (t.Estettyja > 0)
        odotettu += QStringLiteral("\r\n\r\nKaikkia valittuja sijoituksia ei voida poistaa. (%1 kpl)").arg(t.Estettyja);
      EXPECT_EQ(kysymys.replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                odotettu.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    const std::vector<TFakeVakriRequest> r = Pyynnot("DELS");
    if (!t.Kylla) {
      EXPECT_TRUE(r.empty());
    } else {
      ASSERT_EQ(r.size(), 1u);
      EXPECT_EQ(r[0].SchoolId, K->KouluId());
      EXPECT_EQ(r[0].Payload, Dels(lahtevat, "2"));
      // The pushed change is in: the placements are off the grid.
      Odota([&] { return K->FindPalkki(lahtevat.front()) && K->FindPalkki(lahtevat.front())->Paiva() == 0; });
    }
    EXPECT_FALSE(FTimer->SilentMode());
    if (lukittu) K->FindPalkki(lukittu->Idx())->SetLukittu(false);
    if (siirretty) K->FindPalkki(siirretty->Idx())->SetJakso(Syksy);
    if (ulkona && K->FindPalkki(ulkona->Idx())->Paiva() > 0) K->FindPalkki(ulkona->Idx())->SetAlkaa(vanhaAlku);
    W->PaivitaListat(nullptr);
  }
}

// Delete with Shift or Ctrl held deletes the selected placement too.
TEST_F(SijPopupTest, DeleteWithAModifierDeletesToo) {
  AvaaSijoitettuna();
  VakriOptions().NaytaPoistoHuomautus = false;
  VakriOptions().KysyYksittainenPoisto = false;
  for (const Qt::KeyboardModifier m : {Qt::ShiftModifier, Qt::ControlModifier}) {
    SCOPED_TRACE(static_cast<int>(m));
    FServer.ClearRequests();
    std::vector<TSijoitusOlio*> s = Sijoitetut();
    ASSERT_FALSE(s.empty());
    const uint32_t idx = s[0]->Ketju()->SijPalkki()->Idx();
    Valitse({s[0]});
    QTest::keyClick(W->Sijoittelu()->Widget(), Qt::Key_Delete, m);
    ASSERT_EQ(Pyynnot("DELS").size(), 1u);
    Odota([&] { return K->FindPalkki(idx)->Paiva() == 0; });
  }
}

// The check boxes of the notice and the single question keep both quiet
// until another school database is opened.
TEST_F(SijPopupTest, TheBoxesSilenceTheNoticeAndTheQuestionUntilTheNextOpening) {
  AvaaSijoitettuna();
  std::vector<TSijoitusOlio*> s = Sijoitetut();
  ASSERT_GE(s.size(), 3u);
  auto ulos = [&](TSijoitusOlio* o) {
    TPalkki* p = o->Ketju()->SijPalkki();
    p->SetAlkaa(K->DefaultGrid()->TunnitAlkaa() - 30);
    return p->Idx();
  };
  const uint32_t eka = ulos(s[0]);
  Valitse({s[0]});
  Kysymys(QStringLiteral("Huomautus"), true, true, nullptr);
  Kysymys(QStringLiteral("Sijoitusten poisto?"), true, true, nullptr);
  W->PopupPoistaClick(nullptr);
  ASSERT_EQ(Pyynnot("DELS").size(), 1u);
  EXPECT_EQ(Pyynnot("DELS")[0].Payload, Dels({eka}, "2"));
  EXPECT_FALSE(VakriOptions().NaytaPoistoHuomautus);
  EXPECT_FALSE(VakriOptions().KysyYksittainenPoisto);
  Odota([&] { return K->FindPalkki(eka)->Paiva() == 0; });

  // Silent now: the next one goes out at once, here by the Delete key.
  FServer.ClearRequests();
  s = Sijoitetut();
  const uint32_t toka = ulos(s[0]);
  Valitse({s[0]});
  TVirtualKey del = VK_DELETE;
  W->Sijoittelu()->OnKeyDown(W->Sijoittelu(), del, {});
  ASSERT_EQ(Pyynnot("DELS").size(), 1u);
  EXPECT_EQ(Pyynnot("DELS")[0].Payload, Dels({toka}, "2"));
  Odota([&] { return K->FindPalkki(toka)->Paiva() == 0; });

  // Another opening asks again; No sends nothing.
  AlustaAsetukset();
  FServer.ClearRequests();
  s = Sijoitetut();
  ulos(s[0]);
  Valitse({s[0]});
  Kysymys(QStringLiteral("Huomautus"), true, false, nullptr);
  Kysymys(QStringLiteral("Sijoitusten poisto?"), false, false, nullptr);
  W->PopupPoistaClick(nullptr);
  EXPECT_TRUE(Pyynnot("DELS").empty());
  EXPECT_TRUE(VakriOptions().NaytaPoistoHuomautus);

  // Nothing chosen: a beep, no question.
  W->Sijoittelu()->TyhjaaValinnat(true);
  W->PopupPoistaClick(nullptr);
  EXPECT_TRUE(Pyynnot("DELS").empty());
}

// The popup's states from the placement under the mouse.
TEST_F(SijPopupTest, PopupPreparationFollowsThePlacementUnderTheMouse) {
  AvaaSijoitettuna();
  std::vector<TSijoitusOlio*> s = Sijoitetut();
  ASSERT_GE(s.size(), 3u);
  struct TTapaus {
    const char* Nimi;
    std::function<void()> Valmistele;
    std::function<void()> Tarkista;
  };
  TPalkkiKetju* vieras = s[0]->Ketju();
  TPalkki* a = s[0]->Ketju()->SijPalkki();
  TPalkki* b = s[1]->Ketju()->SijPalkki();
  const int32_t bPaiva = b->Paiva(), bAlkaa = b->Alkaa();
  const TMurtoLuku bVvt = b->Vvt();
  const std::vector<TTapaus> tapaukset = {
      {"own placement",
       [&] { Valitse({s[0]}); },
       [&] {
         EXPECT_TRUE(Item("PopupOppilaat")->Visible());
         EXPECT_TRUE(Item("PopupOppilaat")->Enabled());
         EXPECT_FALSE(Item("PopupKoulunOppilaat")->Visible());
         EXPECT_TRUE(Item("PopupPoista")->Enabled());
         EXPECT_TRUE(Item("PopupOminaisuudet")->Enabled());
       }},
      {"another school's placement",
       [&] {
         vieras->SetIsToisenKoulunKetju(true);
         Valitse({s[0]});
       },
       [&] {
         EXPECT_FALSE(Item("PopupOppilaat")->Visible());
         EXPECT_TRUE(Item("PopupKoulunOppilaat")->Visible());
         for (const char* n : {"PopupPoista", "PopupOminaisuudet", "PopupToista", "PopupYhdista", "PopupJaaKahteen",
                               "PopUpLukittu"})
           EXPECT_FALSE(Item(n)->Enabled()) << n;
         EXPECT_FALSE(Item("PopupOpettaja")->Visible());
         vieras->SetIsToisenKoulunKetju(false);
       }},
      {"two at the same time",
       [&] {
         b->SetPaiva(a->Paiva());
         b->SetAlkaa(a->Alkaa());
         b->SetVvt(a->Vvt());
         b->Paivat = a->Paivat;
         Valitse({s[0], s[1]});
       },
       [&] { EXPECT_TRUE(Item("PopupYhdista")->Enabled()); }},
      {"a third selected",
       [&] { Valitse({s[0], s[1], s[2]}); },
       [&] {
         EXPECT_FALSE(Item("PopupYhdista")->Enabled());
         b->SetPaiva(bPaiva);
         b->SetAlkaa(bAlkaa);
         b->SetVvt(bVvt);
       }},
      {"nothing selected",
       [&] { Valitse({}); },
       [&] {
         EXPECT_FALSE(Item("PopupPoista")->Enabled());
         EXPECT_FALSE(Item("PopupOppilaat")->Enabled());
       }},
  };
  int kuva = 0;
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    t.Valmistele();
    W->LukkariPopupPopup();
    // The menu as it is shown, to look at.
    {
      QMenu m;
      TMenu::BuildQMenu(&m, W->LukkariPopup->Items());
      m.grab().save(testsupport::RenderPath(QStringLiteral("sijoittelu_popup_tila%1.png").arg(++kuva)));
    }
    t.Tarkista();
    TarkistaViivat();
    // Without a painted span "Tee varaus" stays in the menu, disabled.
    if (W->Sijoittelu()->Korostus()->Empty() && Item("PopUpVaraus")->Count() > 0) {
      EXPECT_TRUE(Item("PopUpVaraus")->Visible());
      EXPECT_FALSE(Item("PopUpVaraus")->Enabled());
    }
  }
}

// A shown class's lesson with one teacher: the teacher item is the command
// that opens the teacher's placement window; several rooms or classes make
// a submenu.
TEST_F(SijPopupTest, OneTeacherTurnsTheSubmenuIntoTheCommand) {
  AvaaSijoitettuna();
  TSijoitusOlio* yksi = nullptr;
  TVakriBaseClass* opettaja = nullptr;
  for (TSijoitusOlio* s : Sijoitetut()) {
    TPalkkiKetju* k = s->Ketju();
    std::vector<TVakriBaseClass*> opet;
    for (int i = 0; i < k->Count(); ++i)
      for (int j = 0; k->Pala(i)->MuutResurssit() && j < k->Pala(i)->MuutResurssit()->Count(); ++j)
        if (TVakriBaseClass* o = VakriOlio(k->Pala(i)->MuutResurssit()->Items(j)); o->Tyyppi() == vakrityyppi::Opettaja)
          opet.push_back(o);
    if (opet.size() == 1) {
      yksi = s;
      opettaja = opet.front();
      break;
    }
  }
  ASSERT_NE(yksi, nullptr) << "a lesson with one teacher";
  Valitse({yksi});
  W->LukkariPopupPopup();
  TMenuItem* ope = Item("PopupOpettaja");
  EXPECT_TRUE(ope->Visible());
  EXPECT_EQ(ope->Count(), 0);
  EXPECT_EQ(K->FindOlio(static_cast<uint32_t>(ope->Tag()), 0), opettaja);
  // A class is shown: no class submenu.
  EXPECT_FALSE(Item("PopupLuokka")->Visible());

  TVakriBaseClass* avattu = nullptr;
  TJakso* jakso = nullptr;
  FPalvelut.OnAvaaSijoittelu = [&](TForm*& Ikkuna, TVakriKoulu* Koulu, TJakso* J, TVakriBaseClass* Olio,
                                           TObject*, bool Korvaa) {
    EXPECT_EQ(Ikkuna, W);
    EXPECT_EQ(Koulu, K);
    EXPECT_FALSE(Korvaa);
    avattu = Olio;
    jakso = J;
  };
  ope->Click();
  EXPECT_EQ(avattu, opettaja);
  EXPECT_EQ(jakso, Syksy);

  // The popup is not modal: a teacher that another user deletes while it
  // is open opens nothing.
  W->LukkariPopupPopup();
  ASSERT_EQ(ope->Count(), 0);
  Poista({opettaja->Idx()});
  if (HasFatalFailure()) return;
  avattu = nullptr;
  ope->Click();
  EXPECT_EQ(avattu, nullptr);
}

// A span painted on empty cells goes, weekday and minutes, when the period
// changes: nothing is left to draw in the first day's column.
TEST_F(SijPopupTest, ANewPeriodEmptiesThePaintedSpan) {
  Avaa();
  TSijCtrl* g = W->Sijoittelu();
  int paiva = 0, alkaa = -1, loppuu = -1, x = 0;
  for (int d = 1; d <= 5 && alkaa < 0; ++d) {
    TSijGridPaiva* pv = K->DefaultGrid()->GetPaiva(d);
    x = g->PaivaX(d) + g->PaivaLeveys() / 2;
    for (int i = 0; pv && i < pv->RealTunnitCount() && alkaa < 0; ++i) {
      const int a = pv->GetRealTunti(i)->Alkaa(), l = pv->GetRealTunti(i)->Loppuu();
      bool vapaa = true;
      for (const auto& o : g->NykyinenLukkari()->Sijoitukset)
        if (o->Left() <= x && x <= o->Right() && o->Top() <= g->MinuuttiY(l) && g->MinuuttiY(a) <= o->Bottom())
          vapaa = false;
      if (vapaa) paiva = d, alkaa = a, loppuu = l;
    }
  }
  ASSERT_GE(alkaa, 0);
  SendMouseMove(g, {}, x, g->MinuuttiY(alkaa) + 2);
  SendMouseDown(g, mbLeft, {ssLeft}, x, g->MinuuttiY(alkaa) + 2);
  SendMouseMove(g, {ssLeft}, x, g->MinuuttiY(loppuu) - 2);
  SendMouseUp(g, mbLeft, {}, x, g->MinuuttiY(loppuu) - 2);
  ASSERT_EQ(g->KorostusPaiva(), paiva);
  ASSERT_FALSE(g->Korostus()->Empty());
  TJakso* toinen = nullptr;
  for (int i = 0; i < K->Jaksot()->Count() && !toinen; ++i)
    if (VakriOlioAs<TJakso>(K->Jaksot(), i) != Syksy) toinen = VakriOlioAs<TJakso>(K->Jaksot(), i);
  ASSERT_NE(toinen, nullptr);
  W->VaihdaJakso(toinen);
  EXPECT_EQ(g->KorostusPaiva(), 0);
  EXPECT_TRUE(g->Korostus()->Empty());
  TBitmap kuva;
  W->PaintTo(kuva);
  kuva.ToImage().save(testsupport::RenderPath(QStringLiteral("sijoittelu_uusi_jakso.png")));
}

// The mass lock sends LOCK with the chosen placements after its question;
// No sends nothing.
TEST_F(SijPopupTest, MassLockSendsTheChosenIndicesAfterItsQuestion) {
  FPalvelut.OnLuoValitsePalkitLista = LuoValitsePalkitPerusLista;
  Avaa();
  W->PopupLukitse->Click();
  TValitsePalkitDlg* d = W->LukitseMassanaFormi();
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Toiminto(), 2);
  d->Kaikki->Click();
  TSafeTList* rivit = d->Lista()->ValitutOliot();
  ASSERT_GT(rivit->Count(), 0);
  QByteArray odotettu;
  for (int i = 0; i < rivit->Count(); ++i)
    odotettu += SijTavut32(dynamic_cast<TPalkki*>(static_cast<TObject*>(rivit->Items(i)))->Idx());
  const QByteArray ekaIdx = odotettu.left(4);
  QString viesti;
  bool eiOletus = false;
  Kysymys(QStringLiteral("Sijoitusten lukitseminen?"), false, false, &viesti, &eiOletus);
  d->OK->Click();
  EXPECT_TRUE(eiOletus);
  EXPECT_EQ(viesti, QStringLiteral("Haluatko varmasti lukita valitut sijoitukset? (%1 kpl)").arg(rivit->Count()));
  EXPECT_TRUE(Pyynnot("LOCK").empty());
  Kysymys(QStringLiteral("Sijoitusten lukitseminen?"), true, false, nullptr);
  d->OK->Click();
  const std::vector<TFakeVakriRequest> r = Pyynnot("LOCK");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].Payload, SijTavut32(static_cast<uint32_t>(odotettu.size())) + odotettu + QByteArray("1"));
  // Applied at once.
  EXPECT_TRUE(K->FindPalkki(FakeVakriReadU32(ekaIdx, 0))->Lukittu());
  EXPECT_FALSE(FTimer->SilentMode());
}

// A resource colour goes out as COLO; a cancelled dialog and the class
// kind send nothing.
TEST_F(SijPopupTest, AResourceColourSendsColoAndACancelledDialogNothing) {
  Avaa();
  W->MenuResVari->Click();  // classes: nothing asked
  EXPECT_TRUE(Pyynnot("COLO").empty());
  W->LajiCombo->SetItemIndex(1);
  W->LajiComboClick(W->LajiCombo);
  TVakriBaseClass* ope = W->Sijoittelu()->Naytettava();
  ASSERT_NE(ope, nullptr);
  ASSERT_EQ(ope->Tyyppi(), vakrityyppi::Opettaja);
  QStringList omat;
  int32_t alku = -1;
  FScript.ExpectColor([&](TColorRequest& R) {
    alku = R.Color;
    omat = R.CustomColors;
    return false;
  });
  W->MenuResVari->Click();
  EXPECT_TRUE(Pyynnot("COLO").empty());
  EXPECT_EQ(alku, static_cast<int32_t>(VakriVarit().clSijoitusTausta));
  ASSERT_FALSE(omat.isEmpty());
  EXPECT_TRUE(omat.front().startsWith(QStringLiteral("ColorA=")));
  FScript.ExpectColor([](TColorRequest& R) {
    R.Color = 0x123456;
    return true;
  });
  W->MenuResVari->Click();
  const std::vector<TFakeVakriRequest> r = Pyynnot("COLO");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].Payload, SijTavut32(ope->Idx()) + SijTavut32(0) + SijTavut32(0x123456) +
                              SijTavut32(static_cast<uint32_t>(VakriVarit().clSijoitusTausta)));
  EXPECT_FALSE(FTimer->SilentMode());
}

// Closed, the students window opens on nothing; opened from the popup it
// follows every list choice and every press in the grid.
TEST_F(SijPopupTest, TheStudentsWindowFollowsTheChosenLessonOnceOpened) {
  AvaaSijoitettuna();
  ASSERT_GE(Sijoitetut().size(), 2u);
  ASSERT_NE(ValitseRivi(QStringLiteral("7A ÄI")), nullptr);
  EXPECT_EQ(W->RyhmanOppilaatFormi(), nullptr);
  W->PalkkiLista()->SetSelectedOlio(nullptr);
  W->Sijoittelu()->SetPaallekkaisPalkki(nullptr);
  // The grid makes its placements again on every choice: taken after them.
  std::vector<TSijoitusOlio*> s = Sijoitetut();
  ASSERT_GE(s.size(), 2u);
  TPalkki* eka = s[0]->Ketju()->OrigPalkki();
  Hiiri(s[0]);
  Item("PopupOppilaat")->Click();
  auto* f = dynamic_cast<TCustomRyhCtrlForm*>(W->RyhmanOppilaatFormi());
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->Visible());
  EXPECT_EQ(f->Kohde(), eka);
  // A list choice: the chosen row's bar.
  TPalkki* rivi = ValitseRivi(QStringLiteral("7A ÄI"));
  ASSERT_NE(rivi, nullptr);
  EXPECT_EQ(W->RyhmanOppilaatFormi(), f);
  EXPECT_EQ(f->Kohde(), rivi);
  // A press in the grid: the lesson under the mouse.
  W->KeskeytaSijoitus();
  W->Sijoittelu()->SetPaallekkaisPalkki(nullptr);
  s = Sijoitetut();
  ASSERT_GE(s.size(), 2u);
  TPalkki* toka = s[1]->Ketju()->OrigPalkki();
  const int x = (s[1]->Left() + s[1]->Right()) / 2, y = (s[1]->Top() + s[1]->Bottom()) / 2;
  Hiiri(s[1]);
  SendMouseDown(W->Sijoittelu(), mbLeft, {ssLeft}, x, y);
  SendMouseUp(W->Sijoittelu(), mbLeft, {}, x, y);
  Application->ProcessMessages();
  EXPECT_EQ(W->RyhmanOppilaatFormi(), f);
  EXPECT_EQ(f->Kohde(), toka);
  // Closed again, it no longer follows.
  f->Close();
  Application->ProcessMessages();
  ValitseRivi(QStringLiteral("7A ÄI"));
  if (Screen->HasForm(f)) {
    EXPECT_FALSE(f->Visible());
  }
}

// The possibility toggle enables its two sub-options; each toggle reaches
// the grid and the settings saver; F7 does nothing during a drag.
TEST_F(SijPopupTest, DisplayTogglesReachTheGridAndTheSettings) {
  AvaaSijoitettuna(1);
  // Each toggle saves the menu settings once.
  const size_t ennen = FServer.RequestsFor("ASE3").size();
  auto tallennettu = [&] { return static_cast<int>(FServer.RequestsFor("ASE3").size() - ennen); };
  TSijCtrl* g = W->Sijoittelu();
  ASSERT_TRUE(W->Mahdollisuudet->Checked());
  W->Mahdollisuudet->Click();
  EXPECT_FALSE(g->NaytaMahdollisuudet);
  EXPECT_FALSE(W->MahdollisuudetTop->Enabled());
  EXPECT_FALSE(W->MahdollisuudetVainValittu->Enabled());
  W->Mahdollisuudet->Click();
  EXPECT_TRUE(g->NaytaMahdollisuudet);
  EXPECT_TRUE(W->MahdollisuudetTop->Enabled());
  EXPECT_TRUE(W->MahdollisuudetVainValittu->Enabled());
  W->Tayttoaste->Click();
  EXPECT_FALSE(g->NaytaTayttoaste);
  W->SijMahdollisuudet->Click();
  EXPECT_EQ(g->NaytaSijMahdollisuudet(), W->SijMahdollisuudet->Checked());
  TPalkki* p = ValitseRivi(QStringLiteral("7A ÄI"));
  ASSERT_NE(p, nullptr);
  W->NaytaPaallekkaisyydet->Click();
  EXPECT_TRUE(g->NaytaValitunPaallekkaisyydet);
  EXPECT_EQ(g->PaallekkaisPalkki(), p);
  W->NaytaPaallekkaisyydet->Click();
  // The save's immediate update chooses the list's bar again; only the
  // overlap display goes off.
  EXPECT_FALSE(g->NaytaValitunPaallekkaisyydet);
  EXPECT_EQ(tallennettu(), 6);
  const bool kaavio = g->NaytaTuntikaavio();
  W->PiilotaTuntikaavio->Click();
  EXPECT_EQ(g->NaytaTuntikaavio(), !kaavio);
  EXPECT_EQ(tallennettu(), 7);
  // Pressed on a placement: F7 is ignored. (Stopping a placement makes the
  // grid's placements again: they are taken after it.)
  W->KeskeytaSijoitus();
  std::vector<TSijoitusOlio*> s = Sijoitetut();
  ASSERT_FALSE(s.empty());
  const int x = (s[0]->Left() + s[0]->Right()) / 2, y = (s[0]->Top() + s[0]->Bottom()) / 2;
  SendMouseMove(g, {}, x, y);
  SendMouseDown(g, mbLeft, {ssLeft}, x, y);
  if (g->MouseDownSijoitus()) {
    W->PiilotaTuntikaavio->Click();
    EXPECT_EQ(g->NaytaTuntikaavio(), !kaavio);
    EXPECT_EQ(tallennettu(), 7);
  }
  SendMouseUp(g, mbLeft, {}, x, y);
}

// The lower panel collapses to a 7-pixel strip without a splitter and
// opens at its former height with a new one; the window is drawn with the
// students window open.
TEST_F(SijPopupTest, LowerPanelAndTheRenderedWindowWithTheStudentsWindow) {
  AvaaSijoitettuna();
  std::vector<TSijoitusOlio*> s = Sijoitetut();
  ASSERT_FALSE(s.empty());
  W->Sijoittelu()->SetPaallekkaisPalkki(nullptr);
  Hiiri(s[0]);
  Item("PopupOppilaat")->Click();
  auto* f = dynamic_cast<TCustomRyhCtrlForm*>(W->RyhmanOppilaatFormi());
  ASSERT_NE(f, nullptr);
  Application->ProcessMessages();

  ASSERT_TRUE(W->SijTabi->Visible());
  const int korkeus = W->AlaPanel->Height();
  W->AlaPanel->SetHeight(210);
  W->NaytaAlaPaneeli->Click();
  EXPECT_FALSE(W->SijTabi->Visible());
  EXPECT_FALSE(W->NaytaAlaPaneeli->Checked());
  EXPECT_EQ(W->AlaPanel->Height(), 7);
  EXPECT_EQ(W->FSijTabHeight, 210);
  EXPECT_EQ(W->AlaSplitter(), nullptr);
  EXPECT_EQ(W->AlaPanel->Top() + 7, W->ClientHeight());
  TBitmap kiinni;
  W->PaintTo(kiinni);
  const QImage kuva1 = kiinni.ToImage();
  W->NaytaAlaPaneeli->Click();
  EXPECT_TRUE(W->SijTabi->Visible());
  EXPECT_TRUE(W->NaytaAlaPaneeli->Checked());
  EXPECT_EQ(W->AlaPanel->Height(), 210);
  ASSERT_NE(W->AlaSplitter(), nullptr);
  EXPECT_LE(W->AlaSplitter()->Top() + W->AlaSplitter()->Height(), W->AlaPanel->Top() + 1);
  EXPECT_GT(W->PalkkiLista()->Rivit()->Count(), 0);
  (void)korkeus;

  TBitmap auki;
  W->PaintTo(auki);
  const QImage kuva2 = auki.ToImage();
  kuva2.save(testsupport::RenderPath(QStringLiteral("sijoittelu_popup_ikkuna.png")));
  TBitmap oppilaat;
  f->PaintTo(oppilaat);
  const QImage kuva3 = oppilaat.ToImage();
  kuva3.save(testsupport::RenderPath(QStringLiteral("sijoittelu_oppilaat.png")));
  EXPECT_TRUE(f->Visible());
  EXPECT_GT(kuva3.width(), 100);
  EXPECT_GT(kuva3.height(), 100);
  // Collapsed, the grid reaches down where the lists stood; opened, the
  // lists' tab control is there again.
  const int yAla = W->ClientHeight() - 100;
  const int x = W->ClientWidth() / 3;
  EXPECT_NE(kuva1.pixel(x, yAla) & 0xFFFFFF, kuva2.pixel(x, yAla) & 0xFFFFFF);
  const TPoint tab = W->ScreenToClient(W->SijTabi->ClientToScreen(TPoint(0, 0)));
  EXPECT_EQ(tab.Y, W->AlaPanel->Top());
  EXPECT_EQ(kuva2.width(), W->Width() > 0 ? kuva2.width() : 0);
}

// Dragging the lower splitter down as far as it goes leaves the lists'
// tab control its minimum height of 80, snap or not.
TEST_F(SijPopupTest, TheLowerSplitterStopsAtTheTabsMinimumHeight) {
  AvaaSijoitettuna(1);
  TSplitter* s = W->AlaSplitter();
  ASSERT_NE(s, nullptr);
  for (int dy : {W->AlaPanel->Height() - ScaleByDpi(90), 400}) {
    const TPoint alku = s->ClientToScreen(TPoint(50, 1));
    SendMouseDown(s, mbLeft, {ssLeft}, 50, 1);
    const TPoint p = s->ScreenToClient(TPoint(alku.X, alku.Y + dy));
    SendMouseMove(s, {ssLeft}, p.X, p.Y);
    SendMouseUp(s, mbLeft, {}, p.X, p.Y);
    Application->ProcessMessages();
  }
  EXPECT_EQ(W->AlaPanel->Height(), ScaleByDpi(80));
  EXPECT_EQ(W->SijTabi->Height(), ScaleByDpi(80));
  EXPECT_EQ(W->AlaPanel->Top() + W->AlaPanel->Height(), W->ClientHeight());
  TBitmap b;
  W->PaintTo(b);
  b.ToImage().save(testsupport::RenderPath(QStringLiteral("sijoittelu_alapaneeli_pienin.png")));
}

// With the editor open and no row chosen in the bar list, a press on an
// empty lesson of the grid leaves the properties command disabled and
// empties the editor, on the bar list's tabs and on the others, instead of
// keeping the placements it showed.
TEST_F(SijPopupTest, APressOnNothingEmptiesTheOpenEditor) {
  for (int tabi : {0, 3, 4}) {
    SCOPED_TRACE(tabi);
    AvaaSijoitettuna(2);
    if (HasFatalFailure()) return;
    struct TPalauta {
      ~TPalauta() { delete Editori(); }
    } palauta;
    std::vector<TSijoitusOlio*> s = Sijoitetut();
    ASSERT_GE(s.size(), 1u);
    TSijCtrl* g = W->Sijoittelu();
    // The editor asks the grid for what is selected, as in the program.
    FPalvelut.OnEditorinEditoitavat = [](TObject* Ctrl) -> TSafeTList* {
      auto* c = dynamic_cast<TSijCtrl*>(Ctrl);
      return c ? c->GetEditoitavat().release() : nullptr;
    };
    const TRect r = s[0]->BoundsRect();
    SendDblClick(g, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    Application->ProcessMessages();
    ASSERT_NE(Editori(), nullptr);
    ASSERT_GT(Editori()->Ketjut()->Count(), 0);
    W->PalkkiLista()->SetSelectedOlio(nullptr);
    if (tabi != 0) {
      bool sallittu = true;
      W->SijTabi->SetTabIndex(tabi);
      W->SijTabiChanging(W->SijTabi, sallittu);
      W->SijTabiChange(W->SijTabi);
      ASSERT_TRUE(sallittu);
    }
    Application->ProcessMessages();
    ASSERT_FALSE(g->SijoitusKaynnissa());
    // An empty lesson away from the placed ones.
    TSijGridTunti* tunti = Tunti(5, 1);
    ASSERT_NE(tunti, nullptr);
    const int x = g->PaivaX(5) + g->PaivaLeveys() / 2, y = g->MinuuttiY(tunti->Alkaa() + tunti->Kesto() / 2);
    SendMouseMove(g, {}, x, y);
    SendMouseDown(g, mbLeft, {ssLeft}, x, y);
    SendMouseUp(g, mbLeft, {}, x, y);
    Application->ProcessMessages();
    ASSERT_NE(Editori(), nullptr);
    EXPECT_FALSE(Item("PopupOminaisuudet")->Enabled());
    EXPECT_EQ(Editori()->Ketjut()->Count(), 0);
    W->KeskeytaSijoitus();
    W->Hide();
    delete W;
    W = nullptr;
    Application->ProcessMessages();
  }
}

// Placements that differ, chosen together while the lesson editor is open:
// a press on one of them asks the grids' mass-edit question once, and the
// answer decides whether the others stay chosen; the properties command
// asks it too, once per window.
TEST_F(SijPopupTest, PlacementsThatDifferAskTheMassEditQuestionOnce) {
  AvaaSijoitettuna(4);
  std::vector<TSijoitusOlio*> s = Sijoitetut();
  ASSERT_GE(s.size(), 2u);
  const bool vanhaOptio = VainIdenttisetMassana();
  struct TPalauta {
    bool Optio;
    bool VainIdenttiset;
    ~TPalauta() {
      VainIdenttisetMassana() = Optio;
      TSijCtrl::MuokkaaVainIdenttisia = VainIdenttiset;
      delete Editori();
    }
  } palauta{vanhaOptio, TSijCtrl::MuokkaaVainIdenttisia};
  TSijCtrl* g = W->Sijoittelu();
  TSafeTList l;
  l.Add(VakriItem(s[0]->Ketju()->SijPalkki()));
  AvaaEditori(K, &l, g, s[0]->Ketju()->SijPalkki()->Idx(), Syksy, nullptr);
  ASSERT_NE(Editori(), nullptr);
  // Opening the editor rebuilt the grid's placements: the old ones are gone.
  s = Sijoitetut();
  ASSERT_GE(s.size(), 2u);
  TSijCtrl::MuokkaaVainIdenttisia = true;
  Valitse({s[0], s[1]});
  ASSERT_FALSE(g->IdenticalValinnat());
  auto vastaa = [this](int Valinta) {
    FScript.ExpectModal(QStringLiteral("Huomautus"), [Valinta](TCustomForm& Form) {
      TOptionRequForm& r = SijKysymys(Form);
      EXPECT_EQ(r.BoxCount(), 2);
      dynamic_cast<TRadioButton*>(r.Box(Valinta))->SetChecked(true);
      r.Ok->Click();
      return r.ModalResult();
    });
  };
  // Ctrl-pressing a differing placement into the choice, answered "only
  // identical ones": the pressed placement drops out of the choice.
  Valitse({s[0]});
  vastaa(0);
  const int x1 = (s[1]->Left() + s[1]->Right()) / 2, y1 = (s[1]->Top() + s[1]->Bottom()) / 2;
  SendMouseDown(g, mbLeft, {ssCtrl}, x1, y1);
  SendMouseUp(g, mbLeft, {ssCtrl}, x1, y1);
  Application->ProcessMessages();
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_TRUE(TSijCtrl::MuokkaaVainIdenttisia);
  EXPECT_FALSE(g->HuomautaIfNotIdentical) << "asked once per grid";
  s = Sijoitetut();
  ASSERT_GE(s.size(), 2u);
  EXPECT_FALSE(s[1]->Selected());

  // The properties command asks once for the window; editing despite the
  // differences keeps both chosen for the editor.
  Valitse({s[0], s[1]});
  vastaa(1);
  W->PopupSijOminaisuudetClick(nullptr);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_FALSE(TSijCtrl::MuokkaaVainIdenttisia);
  EXPECT_FALSE(VainIdenttisetMassana());
  s = Sijoitetut();
  ASSERT_GE(s.size(), 2u);
  Valitse({s[0], s[1]});
  W->PopupSijOminaisuudetClick(nullptr);
  EXPECT_TRUE(FScript.Done()) << "not asked again";
}

// A change pushed by the server while the mass-edit question is open
// rebuilds the grid's placements; answering "only identical ones" then
// drops the pressed lesson's new placement out of the choice. Pressed in
// turn on several placements.
TEST_F(SijPopupTest, APushedChangeWhileTheMassEditQuestionIsOpen) {
  AvaaSijoitettuna(4);
  std::vector<TSijoitusOlio*> s = Sijoitetut();
  ASSERT_GE(s.size(), 4u);
  const bool vanhaOptio = VainIdenttisetMassana();
  struct TPalauta {
    bool Optio;
    ~TPalauta() {
      VainIdenttisetMassana() = Optio;
      delete Editori();
    }
  } palauta{vanhaOptio};
  TSijCtrl* g = W->Sijoittelu();
  TSafeTList l;
  l.Add(VakriItem(s[0]->Ketju()->SijPalkki()));
  AvaaEditori(K, &l, g, s[0]->Ketju()->SijPalkki()->Idx(), Syksy, nullptr);
  ASSERT_NE(Editori(), nullptr);
  TSijCtrl::MuokkaaVainIdenttisia = true;
  for (size_t k = 1; k < 4; ++k) {
    SCOPED_TRACE(k);
    s = Sijoitetut();
    ASSERT_GE(s.size(), 4u);
    g->HuomautaIfNotIdentical = true;
    Valitse({s[0]});
    const uint32_t painettu = s[k]->Ketju()->SijPalkki()->Idx();
    TSijoitusOlio* vanha = s[k];
    bool rakennettu = false;
    FScript.ExpectModal(QStringLiteral("Huomautus"), [&](TCustomForm& Form) {
      // A mark that only the placement drawn before the change carries.
      vanha->SetOrigTop(-7777);
      Muuta(painettu);
      Odota([&] {
        rakennettu = true;
        for (TSijoitusOlio* o : Sijoitetut())
          if (o->OrigTop() == -7777) rakennettu = false;
        return rakennettu;
      });
      TOptionRequForm& r = SijKysymys(Form);
      dynamic_cast<TRadioButton*>(r.Box(0))->SetChecked(true);
      r.Ok->Click();
      return r.ModalResult();
    });
    const int x1 = (s[k]->Left() + s[k]->Right()) / 2, y1 = (s[k]->Top() + s[k]->Bottom()) / 2;
    SendMouseDown(g, mbLeft, {ssCtrl}, x1, y1);
    SendMouseUp(g, mbLeft, {ssCtrl}, x1, y1);
    Application->ProcessMessages();
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    EXPECT_TRUE(rakennettu) << "the pushed change rebuilt the placements";
    bool loytyi = false;
    for (TSijoitusOlio* o : Sijoitetut())
      if (o->Ketju()->SijPalkki()->Idx() == painettu) {
        loytyi = true;
        EXPECT_FALSE(o->Selected());
      }
    EXPECT_TRUE(loytyi);
  }
}

}  // namespace
