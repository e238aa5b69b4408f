// The lesson-mark list of the student card: loading a marks card, the
// columns by rights, row keys through sorting, and the editing actions
// (removal, changes, the add panel, copy and paste) with the changes they
// record and the bytes a save sends.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <map>

#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/kysyrivi.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLink.h"
#include "platform/Clipboard.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/muutokset.h"
#include "registry/gradescreens/PkPohjaTestSupport.h"
#include "registry/gradescreens/PoissaoloEdit.h"
#include "registry/gradescreens/arvpohja.h"
#include "registry/register/RekRuutu.h"
#include "platform/ComCtrls.h"
#include "registry/grades/Poissaolot.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "session/muutos.h"
#include "support/FakeDemoData.h"
#include "support/KayttajanSyote.h"
#include "support/FakeRegistryPkPohja.h"
#include "support/TestSupport.h"
#include "support/Kehys.h"

using namespace henkedittest;

namespace {

// 1 March 2024 as a day number.
constexpr int32_t kPoiPaiva = 45352;

int32_t PoiKentta(int32_t Paiva, int32_t Minuutti) { return Paiva * 2048 + Minuutti; }

// One mark's record with a remark, teacher and reason.
QByteArray PoiTietue(const QString& Huomautus, int32_t Ope = 1, int32_t Syy = 0) {
  TPoissaPala p;
  p.SetOpe(Ope);
  p.SetHuomautus(Huomautus);
  if (Syy > 0) p.SetKuriLuokitus(Syy);
  return p.PoissaPala();
}

QByteArray PoiOikeudet(std::initializer_list<int> Nrot) {
  QByteArray b;
  for (int n : Nrot) b += static_cast<char>(n);
  return b;
}

QByteArray PoiKaikkiOikeudet() {
  QByteArray b;
  for (int n = 200; n <= 225; ++n) b += static_cast<char>(n);
  return b;
}

}  // namespace

class PoissaoloEditTest : public TRekRuutuFixture {
 protected:
  void AsennaPalvelimelle() override {
    TFakeRegistryState& s = FServer.State<TFakeRegistryState>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    if (!s.FindRegister(QStringLiteral("OppHenk.poi")))
      s.Registers.push_back(FakeDemoPiilotettu(QStringLiteral("OppHenk.poi")));
  }
  void TearDown() override {
    delete FEdit;
    FEdit = nullptr;
    FCachet.Pura();
    TRekRuutuFixture::TearDown();
  }
  // Student 1 with these marks, shown by a user with these rights.
  TPoissaoloEdit* Avaa_(const std::map<int32_t, QByteArray>& Kentat, const QByteArray& Oikeudet = PoiKaikkiOikeudet()) {
    Store().Put(QStringLiteral("OppHenk.poi"), 1, Kentat);
    KayttajaOikeuksin("opphenk", Oikeudet);
    FCachet.Luo(FTalk.get(), &FKannat);
    delete FEdit;
    FEdit = new TPoissaoloEdit(Form);
    FEdit->SetParent(Form);
    FEdit->SetBounds(0, 0, 700, 300);
    FEdit->Init();
    FEdit->SetHenkEdit(Edit);
    FEdit->SetReadOnly(false);
    FEdit->SetIndex(1);
    return FEdit;
  }
  // The rows' cells of a column (by caption), in display order.
  QStringList Sarake(const QString& Otsikko) const {
    QStringList l;
    for (int32_t c = 0; c < FEdit->ColCount(); ++c) {
      if (FEdit->Column(c)->Caption() != Otsikko) continue;
      for (int32_t r = 0; r < FEdit->LineCount(); ++r) l << FEdit->Get(FEdit->GetRiviIndex(r), c);
    }
    return l;
  }
  QStringList Otsikot() const {
    QStringList l;
    for (int32_t c = 0; c < FEdit->ColCount(); ++c) l << FEdit->Column(c)->Caption();
    return l;
  }
  std::vector<std::pair<int32_t, int32_t>> Avaimet() const {
    std::vector<std::pair<int32_t, int32_t>> v;
    for (int32_t r = 0; r < FEdit->LineCount(); ++r) v.push_back(FEdit->RivinAvain(r));
    return v;
  }
  void Valitse(std::initializer_list<int> Rivit) {
    TListBox* l = FEdit->Lista();
    l->ClearSelection();
    l->SetItemIndex(*Rivit.begin());
    for (int r : Rivit) l->SetSelected(r, true);
  }
  // The change of a field recorded in the list's change set.
  QByteArray Muutos(int32_t Kentta) const {
    TMuutosList* l = FEdit->Muutokset()->MuutosLista();
    for (int i = 0; i < l->Count(); ++i)
      if (l->Items(i)->Kentta == Kentta) return l->Items(i)->Tieto;
    return QByteArray("none");
  }
  // Runs a change-menu item (by tag) on the selected rows.
  void Muuta(int32_t Tag) {
    TMenuItem m;
    m.SetTag(Tag);
    FEdit->MuutaValitut(&m);
  }
  // The question dialog: its message must hold Teksti; Yes (or OK) or No.
  void Vastaa(const QString& Teksti, bool Kylla) {
    Script.ExpectModal(QString(), [Teksti, Kylla](TCustomForm& f) {
      auto& o = dynamic_cast<TOptionRequForm&>(f);
      EXPECT_TRUE(o.Viesti->Text().contains(Teksti)) << o.Viesti->Text().toStdString();
      TButton* b = Kylla ? (o.Yes && o.Yes->Visible() ? o.Yes : o.Ok) : o.No;
      b->Click();
      return o.ModalResult();
    });
  }
  void VastaaKysymys(const QString& Vastaus) {
    Script.ExpectModal(QString(), [Vastaus](TCustomForm& f) {
      auto& q = dynamic_cast<TKysyNimi&>(f);
      q.Rivi->SetText(Vastaus);
      q.OkClick(nullptr);
      return q.ModalResult();
    });
  }
  // The remarks of the records of a piece's bytes.
  static QStringList Huomautukset(int32_t Kentta, const QByteArray& Tieto) {
    TPoissaPala p;
    p.SetKntIndex(Kentta);
    p.SetPoissaPala(Tieto);
    QStringList l;
    for (int32_t i = 1; i <= p.GetPoissapalaLkm(); ++i) {
      p.SetIndex(i);
      l << p.GetHuomautus();
    }
    return l;
  }

  TPoissaoloEdit* FEdit = nullptr;
  pkpohjatest::TPkCachet FCachet;
};

// Which fields become rows: above 60010 only, no marks of minutes 24..59;
// the hour cell of a notice, a clock time and a lesson number; two marks
// of one field as two rows with keys (field, 1) and (field, 2).
TEST_F(PoissaoloEditTest, ACardsMarksBecomeRows) {
  const int32_t ilmoitus = PoiKentta(kPoiPaiva, 0);
  const int32_t kello = PoiKentta(kPoiPaiva, 60);
  const int32_t tunti = PoiKentta(kPoiPaiva - 1, 23);
  const int32_t kaksi = PoiKentta(kPoiPaiva - 2, 3);
  TPoissaoloEdit* e = Avaa_({{60010, PoiTietue("ei")},
                             {5, PoiTietue("ei")},
                             {PoiKentta(kPoiPaiva, 30), PoiTietue("risu")},
                             {ilmoitus, PoiTietue("ilmoitus")},
                             {kello, PoiTietue("kello")},
                             {tunti, PoiTietue("tunti")},
                             {kaksi, PoiTietue("a") + PoiTietue("b")}});
  EXPECT_EQ(e->PalaLkm(), 4);
  ASSERT_EQ(e->LineCount(), 5);
  EXPECT_EQ(Sarake(QStringLiteral("Huomautus")),
            (QStringList{"kello", "ilmoitus", "tunti", "a", "b"}));
  EXPECT_EQ(Sarake(QStringLiteral("Tunti")), (QStringList{"01.00", "", "23", "3", "3"}));
  EXPECT_EQ(Sarake(QStringLiteral("Pvm")).value(0), QStringLiteral("01.03.2024"));
  EXPECT_EQ(Avaimet(), (std::vector<std::pair<int32_t, int32_t>>{
                           {kello, 1}, {ilmoitus, 1}, {tunti, 1}, {kaksi, 1}, {kaksi, 2}}));
  EXPECT_EQ(e->RivinAvain(9), (std::pair<int32_t, int32_t>{-1, -1}));
}

// The rights shape the columns; none gives no columns and no rows.
TEST_F(PoissaoloEditTest, RightsShapeTheColumns) {
  struct TCase {
    const char* Nimi;
    QByteArray Oikeudet;
    QStringList Otsikot;
  };
  const TCase cases[] = {
      {"date only", PoiOikeudet({202}), {"Pvm"}},
      {"hour brings length", PoiOikeudet({204}), {"Tunti", "Kesto"}},
      {"none", PoiOikeudet({201}), {}},
      {"all",
       PoiKaikkiOikeudet(),
       {"Pvm", "Tunti", "Kesto", "Tekijä", "Kurssi", "Huomautus", "Tiedoksi", "Luokitus", "Syy", "Selvitetty",
        "Tarkennus", "Selvityksen tekijä", "Käsitelty"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Nimi);
    TPoissaoloEdit* e = Avaa_({{PoiKentta(kPoiPaiva, 2), PoiTietue("x")}}, c.Oikeudet);
    EXPECT_EQ(Otsikot(), c.Otsikot);
    EXPECT_EQ(e->SarakeLkm(), c.Otsikot.size());
    EXPECT_EQ(e->LineCount(), c.Otsikot.isEmpty() ? 0 : 1);
  }
}

// Sorting by "Syy" and refilling keep the keys in display order.
TEST_F(PoissaoloEditTest, KeysFollowTheDisplayOrderWhenSorted) {
  Store().Put(QStringLiteral("istuntosyyt"), 1, {{2, "Myöhästyminen"}});
  Store().Put(QStringLiteral("istuntosyyt"), 2, {{2, "Auto"}});
  const int32_t f = PoiKentta(kPoiPaiva, 2);
  const int32_t g = PoiKentta(kPoiPaiva, 4);
  TPoissaoloEdit* e = Avaa_({{f, PoiTietue("f1", 1, 1) + PoiTietue("f2", 1, 2)}, {g, PoiTietue("g1", 1, 1)}});
  const QStringList syyt = Sarake(QStringLiteral("Syy"));
  int32_t c = 0;
  while (e->Column(c)->Caption() != QStringLiteral("Syy")) ++c;
  // A person's click on the column's header.
  syote::Klikkaa(e->Column(c)->Otsikko());
  const QStringList huom = Sarake(QStringLiteral("Huomautus"));
  auto tarkista = [&] {
    const QStringList h = Sarake(QStringLiteral("Huomautus"));
    ASSERT_EQ(h.size(), 3);
    for (int32_t r = 0; r < 3; ++r) {
      const auto [kentta, tietue] = e->RivinAvain(r);
      TPoissaPala* p = e->EtsiPala(kentta);
      ASSERT_NE(p, nullptr);
      p->SetIndex(tietue);
      EXPECT_EQ(p->GetHuomautus(), h[r]) << "row " << r;
    }
  };
  tarkista();
  if (!syyt.contains(QStringLiteral("Auto"))) GTEST_SKIP() << "the reason texts are not served";
  EXPECT_EQ(Sarake(QStringLiteral("Syy")).value(0), QStringLiteral("Auto"));
  e->ListaToGrid({});
  EXPECT_EQ(Sarake(QStringLiteral("Huomautus")), huom) << "a refill keeps the order";
  tarkista();
}

// After removing mark 1 of three in one field, changing, copying and
// removing the old mark 3 hit that mark; the save sends it.
TEST_F(PoissaoloEditTest, RemovalBringsTheKeysUpToDate) {
  const int32_t f = PoiKentta(kPoiPaiva, 2);
  TPoissaoloEdit* e = Avaa_({{f, PoiTietue("m1") + PoiTietue("m2") + PoiTietue("m3")}});
  Valitse({0});
  e->PoistaValitut(nullptr);
  EXPECT_EQ(Huomautukset(f, Muutos(f)), (QStringList{"m2", "m3"}));
  EXPECT_EQ(Avaimet(), (std::vector<std::pair<int32_t, int32_t>>{{f, 1}, {f, 2}}));
  // Change the remark of the old mark 3 (now row 1).
  Valitse({1});
  VastaaKysymys(QStringLiteral("uusi"));
  Muuta(5);
  EXPECT_EQ(Huomautukset(f, Muutos(f)), (QStringList{"m2", "uusi"}));
  // Copy it.
  Valitse({1});
  e->ValikkoAvautuu(e->Lista());
  e->KopioiLeikepoydalle(nullptr);
  EXPECT_TRUE(Clipboard()->AsText().contains(QStringLiteral("uusi")));
  EXPECT_FALSE(Clipboard()->AsText().contains(QStringLiteral("m2")));
  // Remove it.
  Valitse({1});
  e->PoistaValitut(nullptr);
  EXPECT_EQ(Huomautukset(f, Muutos(f)), (QStringList{"m2"}));
  FServer.ClearRequests();
  ASSERT_NE(e->Muutokset()->Save(false), 0);
  const auto saves = FServer.RequestsFor("SAVM");
  ASSERT_EQ(saves.size(), 1u);
  const std::vector<TFakeTallennettu> t = FakeTallennetut(saves[0]);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].Kentta, f);
  EXPECT_EQ(Huomautukset(f, t[0].Tieto), (QStringList{"m2"}));
  EXPECT_EQ(t[0].Vanha, QByteArray("IGNORE"));
}

// Removing both marks of a field is one change that empties it; several
// rows are removed after a question; without right 201 the Delete key
// removes nothing.
TEST_F(PoissaoloEditTest, RemovingMarks) {
  const int32_t f = PoiKentta(kPoiPaiva, 2);
  const int32_t g = PoiKentta(kPoiPaiva, 3);
  TPoissaoloEdit* e = Avaa_({{f, PoiTietue("a") + PoiTietue("b")}, {g, PoiTietue("c")}});
  Valitse({1, 2});
  Vastaa(QStringLiteral("Olet poistamassa 2 poissaoloa. Haluatko jatkaa?"), true);
  e->PoistaValitut(nullptr);
  EXPECT_EQ(e->Muutokset()->Count(), 1);
  EXPECT_EQ(Muutos(f), QByteArray());
  EXPECT_EQ(e->EtsiPala(f), nullptr);
  EXPECT_EQ(e->LineCount(), 1);
  EXPECT_FALSE(Edit->EstaVapautus());

  TPoissaoloEdit* ilman = Avaa_({{f, PoiTietue("a")}}, PoiOikeudet({202, 203, 210, 211}));
  Valitse({0});
  ilman->OnDelClick(ilman);
  EXPECT_EQ(ilman->LineCount(), 1);
  EXPECT_FALSE(ilman->IsChanged());
}

// Two marks of one field moved to one new day become records 1 and 2 of
// one new field; the old field is emptied.
TEST_F(PoissaoloEditTest, MovingMarksToAnotherDay) {
  const int32_t f = PoiKentta(kPoiPaiva, 2);
  const int32_t uusi = PoiKentta(kPoiPaiva + 4, 2);
  TPoissaoloEdit* e = Avaa_({{f, PoiTietue("a") + PoiTietue("b")}});
  Valitse({0, 1});
  Script.ExpectModal(QStringLiteral("Vaihda merkinnän päivämäärä"), [](TCustomForm& k) {
    auto& q = dynamic_cast<TKysyNimi&>(k);
    EXPECT_EQ(q.LineText(), QStringLiteral("01.03.2024"));
    q.Rivi->SetText(QStringLiteral("05.03.2024"));
    q.OkClick(nullptr);
    return q.ModalResult();
  });
  Muuta(1);
  EXPECT_EQ(Muutos(f), QByteArray());
  EXPECT_EQ(Huomautukset(uusi, Muutos(uusi)), (QStringList{"a", "b"}));
  EXPECT_EQ(Avaimet(), (std::vector<std::pair<int32_t, int32_t>>{{uusi, 1}, {uusi, 2}}));
  EXPECT_EQ(e->Lista()->SelCount(), 2);
}

// A lesson number or minute part of 2048 or more would spill into the day:
// refused with a message, nothing recorded.
TEST_F(PoissaoloEditTest, ALessonNumberBeyondTheMinutePartIsRefused) {
  const int32_t f = PoiKentta(kPoiPaiva, 2);
  TPoissaoloEdit* e = Avaa_({{f, PoiTietue("a")}});
  struct TCase {
    int32_t Tag;
    const char* Vastaus;
  };
  for (const TCase& c : {TCase{101, "2048"}, TCase{100, "40.00"}}) {
    SCOPED_TRACE(c.Tag);
    Valitse({0});
    VastaaKysymys(QString::fromLatin1(c.Vastaus));
    Vastaa(QStringLiteral("enintään 2047"), true);
    Muuta(c.Tag);
    EXPECT_FALSE(e->IsChanged());
    EXPECT_NE(e->EtsiPala(f), nullptr);
  }
  // The add panel refuses it too.
  e->AvaaLisays(nullptr);
  EXPECT_TRUE(e->LisaysPnl()->Visible());
  e->TuntiKentta()->SetDataText(QStringLiteral("2100"));
  e->TekijaOptKentta()->SetData(IntToVarRaw(1));
  Vastaa(QStringLiteral("enintään 2047"), true);
  e->TallennaLisays(nullptr);
  EXPECT_TRUE(e->LisaysPnl()->Visible());
  EXPECT_FALSE(e->IsChanged());
}

// A new mark into a field that holds one is appended as its last record;
// record 1 is selected afterwards.
// The add panel is framed by a flat bevel.
TEST_F(PoissaoloEditTest, TheAddPanelHasAFlatFrame) {
  TPoissaoloEdit* e = Avaa_({{PoiKentta(static_cast<int32_t>(Date()), 3), PoiTietue("vanha")}});
  e->AvaaLisays(nullptr);
  ASSERT_TRUE(e->LisaysPnl()->Visible());
  EXPECT_TRUE(LitteaKehys(e->LisaysPnl()));
}

TEST_F(PoissaoloEditTest, ANewMarkJoinsItsField) {
  const int32_t f = PoiKentta(static_cast<int32_t>(Date()), 3);
  TPoissaoloEdit* e = Avaa_({{f, PoiTietue("vanha")}});
  e->AvaaLisays(nullptr);
  EXPECT_TRUE(Edit->EstaVapautus());
  EXPECT_FALSE(e->Enabled());
  e->TuntiKentta()->SetDataText(QStringLiteral("3"));
  e->TekijaOptKentta()->SetData(IntToVarRaw(1));
  e->HuomautusKentta()->SetDataText(QStringLiteral("uusi"));
  e->TallennaLisays(nullptr);
  EXPECT_FALSE(e->LisaysPnl()->Visible());
  EXPECT_FALSE(Edit->EstaVapautus());
  EXPECT_EQ(Huomautukset(f, Muutos(f)), (QStringList{"vanha", "uusi"}));
  EXPECT_EQ(e->RivinAvain(e->ItemIndex()), (std::pair<int32_t, int32_t>{f, 1}));
}

// Marks copied as XML and pasted into the add panel come back the same.
TEST_F(PoissaoloEditTest, CopiedMarksPasteBackIntoThePanel) {
  TPoissaPala m;
  m.SetOpe(1);
  m.SetKurssi(5);
  m.SetHuomautus(QStringLiteral("Myöhässä"));
  m.SetHuomautusTiedoksi(true);
  m.SetTuntiPituus(75);
  m.SetLuokitus(3);
  m.SetKuriLuokitus(2);
  m.SetSelvitysPasswd(57);
  const int32_t f = PoiKentta(kPoiPaiva, 495);
  TPoissaoloEdit* e = Avaa_({{f, m.PoissaPala()}});
  Valitse({0});
  e->ValikkoAvautuu(e->Lista());
  EXPECT_TRUE(e->KopioiMnu()->Enabled());
  EXPECT_FALSE(e->LiitaMnu()->Visible());
  e->KopioiLeikepoydalle(nullptr);
  const QString xml = Clipboard()->AsText();
  EXPECT_TRUE(xml.startsWith(QStringLiteral("<SELKAR4TUNTIMERKINTA>")));
  e->AvaaLisays(nullptr);
  e->ValikkoAvautuu(e->TekijaOptKentta());
  EXPECT_TRUE(e->LiitaMnu()->Visible());
  e->LiitaLeikepoydalta(nullptr);
  std::unique_ptr<TPoissaPala> uusi = e->LisattavaMerkinta();
  EXPECT_EQ(uusi->KntIndex(), f);
  EXPECT_EQ(uusi->GetOpe(), 1);
  EXPECT_EQ(uusi->GetKurssi(), 5);
  EXPECT_EQ(uusi->GetHuomautus(), QStringLiteral("Myöhässä"));
  EXPECT_TRUE(uusi->GetHuomautusTiedoksi());
  EXPECT_EQ(uusi->GetTuntiPituus(), 75);
  EXPECT_EQ(uusi->GetLuokitus(), 3);
  EXPECT_EQ(uusi->GetKuriLuokitus(), 2);
  EXPECT_EQ(uusi->GetSelvitysPasswd(), 0) << "the account is not copied";
  // Text of another kind is ignored.
  Clipboard()->SetAsText(QStringLiteral("muuta"));
  e->HuomautusKentta()->SetDataText(QStringLiteral("pysyy"));
  e->LiitaLeikepoydalta(nullptr);
  EXPECT_EQ(e->HuomautusKentta()->GetDataText(), QStringLiteral("pysyy"));
  Vastaa(QStringLiteral("Haluatko poistua tallentamatta tietoja"), true);
  e->HylkaaLisays(nullptr);
  EXPECT_FALSE(e->LisaysPnl()->Visible());
}

// The list drawn at 96 dpi: the header row and the rows under it.
TEST_F(PoissaoloEditTest, TheListDrawnAtNinetySixDpi) {
  Form->Font()->SetName(QStringLiteral("DejaVu Sans"));
  TPoissaoloEdit* e = Avaa_({{PoiKentta(kPoiPaiva, 495), PoiTietue("Myöhässä")},
                             {PoiKentta(kPoiPaiva, 2), PoiTietue("Poissa") + PoiTietue("Toinen")}});
  Form->Show();
  Application->ProcessMessages();
  QImage kuva = e->Widget()->grab().toImage();
  kuva.save(testsupport::RenderPath(QStringLiteral("PoissaoloEdit.png")));
  ASSERT_EQ(e->LineCount(), 3);
  EXPECT_EQ(Sarake(QStringLiteral("Tunti")), (QStringList{"08.15", "2", "2"}));
  // The header's face and the list's white rows differ.
  const QColor otsikko = kuva.pixelColor(5, 5);
  const QColor rivi = kuva.pixelColor(e->Lista()->Left() + 5, e->Lista()->Top() + e->Lista()->Height() - 5);
  EXPECT_NE(otsikko, rivi);
  Form->Hide();
}

// The list on the study-record panel's tab "Hoplon merkinnät" of the
// student register's window: shown by the rights, loaded when the tab
// opens, its changes saved with the student's card.
class PoissaoloPaneeliTest : public pkpohjatest::PkPohjaFixture {
 protected:
  void AsennaPalvelimelle() override {
    PkPohjaFixture::AsennaPalvelimelle();
    TFakeRegistryState& s = FServer.State<TFakeRegistryState>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    if (!s.FindRegister(QStringLiteral("OppHenk.poi")))
      s.Registers.push_back(FakeDemoPiilotettu(QStringLiteral("OppHenk.poi")));
  }
};

TEST_F(PoissaoloPaneeliTest, TheLessonMarkTabOfAStudent) {
  const int32_t f = PoiKentta(kPoiPaiva, 495);
  const int32_t g = PoiKentta(kPoiPaiva, 2);
  Store().Put(QStringLiteral("OppHenk.poi"), 1, {{f, PoiTietue("Myöhässä", 1)}, {g, PoiTietue("Poissa", 1)}});
  QByteArray r;
  for (int o : {1, 2, 3, 15, 100, 105, 106, 110, 111}) r += static_cast<char>(o);
  r += PoiKaikkiOikeudet();
  KayttajaOikeuksin("opphenk", r);
  FCachet.Luo(FTalk.get(), &FKannat);
  auto* ohjain = TRekRuutuFixture::Avaa<TOppRekRuutu>(QStringLiteral("OppHenk"));
  Ikkuna()->SetBounds(0, 0, 900, 700);
  Ikkuna()->Font()->SetName(QStringLiteral("DejaVu Sans"));
  TNumListBox* l = Ikkuna()->NimiListaBox;
  l->Clear();
  for (int32_t k : {1, 2}) l->AddItem(QString::number(k), k);
  Napsauta({0});
  Ikkuna()->Show();
  Application->ProcessMessages();
  TArvPohja* p = ohjain->ArvPohja();
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->PoissaoloEdit(), nullptr);
  EXPECT_TRUE(p->Sivu(3)->TabVisible());
  EXPECT_EQ(p->PoissaoloEdit()->Index(), -1) << "loaded only when its tab opens";
  p->PageCtrl()->SetActivePage(p->Sivu(3));
  p->PageCtrlChange(p->PageCtrl());
  Application->ProcessMessages();
  TPoissaoloEdit* e = p->PoissaoloEdit();
  ASSERT_EQ(e->Index(), 1);
  ASSERT_EQ(e->LineCount(), 2);
  QImage kuva = p->Widget()->grab().toImage();
  kuva.save(testsupport::RenderPath(QStringLiteral("PoissaoloTab.png")));
  EXPECT_EQ(e->Parent(), p->Sivu(3));
  EXPECT_GT(e->Width(), 400);
  // A removal makes the card changed and is saved with it.
  e->Lista()->ClearSelection();
  e->Lista()->SetItemIndex(1);
  e->Lista()->SetSelected(1, true);
  e->PoistaValitut(nullptr);
  EXPECT_TRUE(p->IsChanged());
  EXPECT_TRUE(Ikkuna()->Save->Enabled());
  FServer.ClearRequests();
  ASSERT_NE(Ikkuna()->SaveMuutokset(false), 0);
  bool loytyi = false;
  for (const auto& req : FServer.RequestsFor("SAVM"))
    for (const TFakeTallennettu& t : FakeTallennetut(req))
      if (t.Kentta == g) {
        loytyi = true;
        EXPECT_EQ(t.Kanta.toLower(), QStringLiteral("opphenk.poi"));
        EXPECT_EQ(t.Tieto, QByteArray());
      }
  EXPECT_TRUE(loytyi);
  Sulje();
  FCachet.Pura();
}
