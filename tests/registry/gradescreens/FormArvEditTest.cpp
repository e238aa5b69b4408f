// The formative-assessment list of the student card: rows and keys of the
// occasions' records, the edit panel (values split between the occasion's
// own and further targets, refused values), deletion, and the hold on the
// card that an open edit keeps and a load ends.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <map>

#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/muutokset.h"
#include "registry/gradescreens/FormArvEdit.h"
#include "registry/gradescreens/PkPohjaTestSupport.h"
#include "registry/gradescreens/arvpohja.h"
#include "registry/grades/FormatiivinenArv.h"
#include "registry/register/RekRuutu.h"
#include "session/muutos.h"
#include "support/FakeDemoData.h"
#include "support/FakeDemoFormatiivinen.h"
#include "support/FakeRegistryPkPohja.h"
#include "support/TestSupport.h"
#include "support/Kehys.h"

using fakedemoformarv::Arviointi;
using fakedemoformarv::Linkit;
using fakedemoformarv::Rivit;
using fakedemoformarv::TArvio;

namespace {

// Grade books 40 and 41, courses 900 and 901.
constexpr int32_t kFormKirja = 40;
constexpr int32_t kFormKirja2 = 41;

TArvio FormArvio(int D, int32_t Ope, const char* Teksti) {
  TArvio a;
  a.Y = 2026;
  a.M = 3;
  a.D = D;
  a.Opettaja = Ope;
  a.Teksti = Teksti;
  return a;
}

QByteArray FormOikeudet(std::initializer_list<int> Nrot) {
  QByteArray b;
  for (int n : Nrot) b += static_cast<char>(n);
  return b;
}

std::vector<QByteArray> FormLuvut(std::initializer_list<const char*> L) {
  std::vector<QByteArray> v;
  for (const char* s : L) v.emplace_back(s);
  return v;
}

}  // namespace

class FormArvEditTest : public pkpohjatest::PkPohjaFixture {
 protected:
  void AsennaPalvelimelle() override {
    PkPohjaFixture::AsennaPalvelimelle();
    TFakeRegistryState& s = FServer.State<TFakeRegistryState>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    for (const char* r : {"oppformarv", "wformatiivinen", "formatiivinenkohde"})
      if (!s.FindRegister(QString::fromLatin1(r))) s.Registers.push_back(FakeDemoPiilotettu(QString::fromLatin1(r)));
  }
  void SetUp() override {
    PkPohjaFixture::SetUp();
    if (HasFatalFailure()) return;
    Store().SetLink(QStringLiteral("wformatiivinen"), 5, QStringLiteral("PkHenk"));
    Store().SetLink(QStringLiteral("wformatiivinen"), 6, QStringLiteral("PkHenk"));
    Store().SetLink(QStringLiteral("PkHenk"), 1000, QStringLiteral("Kurssit"));
    Store().Put(QStringLiteral("Kurssit"), 900, {{2, "Algebra"}});
    Store().Put(QStringLiteral("Kurssit"), 901, {{2, "Geometria"}});
    Store().Put(QStringLiteral("PkHenk"), kFormKirja, {{2, "Matikka 7A"}, {1000, fakeserver::Int32Le(900)}});
    Store().Put(QStringLiteral("PkHenk"), kFormKirja2, {{2, "Matikka 8B"}, {1000, fakeserver::Int32Le(901)}});
    // Occasion 120 by its grade book; 87 only by the alternative link;
    // 120 has three own targets and one further.
    Store().Put(QStringLiteral("wformatiivinen"), 120,
                {{5, fakeserver::Int32Le(kFormKirja)}, {8, Linkit({1, 2, 3})}, {10, Linkit({4})}});
    Store().Put(QStringLiteral("wformatiivinen"), 87, {{6, fakeserver::Int32Le(kFormKirja2)}, {8, Linkit({1})}});
    for (int32_t k = 1; k <= 4; ++k)
      Store().Put(QStringLiteral("formatiivinenkohde"), k, {{2, QByteArray("Tavoite ") + QByteArray::number(k)}});
  }
  void TearDown() override {
    delete FEdit;
    FEdit = nullptr;
    FCachet.Pura();
    PkPohjaFixture::TearDown();
  }
  // Student 1 with these occasions, shown by a user with these rights.
  TFormArvEdit* Avaa_(const std::map<int32_t, QByteArray>& Kentat,
                      const QByteArray& Oikeudet = FormOikeudet({1, 2, 3, 230, 231})) {
    Store().Put(QStringLiteral("oppformarv"), 1, Kentat);
    KayttajaOikeuksin("opphenk", Oikeudet);
    FCachet.Luo(FTalk.get(), &FKannat);
    delete FEdit;
    FEdit = new TFormArvEdit(Form);
    FEdit->SetParent(Form);
    FEdit->SetAlign(alClient);
    FEdit->Init();
    FEdit->SetHenkEdit(Edit);
    FEdit->SetIndex(1);
    return FEdit;
  }
  QStringList Sarake(int32_t C) const {
    QStringList l;
    for (int32_t r = 0; r < FEdit->LineCount(); ++r) l << FEdit->Get(FEdit->GetRiviIndex(r), C);
    return l;
  }
  std::vector<std::pair<int32_t, int32_t>> Avaimet() const {
    std::vector<std::pair<int32_t, int32_t>> v;
    for (int32_t r = 0; r < FEdit->LineCount(); ++r) v.push_back(FEdit->RivinAvain(r));
    return v;
  }
  // The display row of an assessment, by its verbal text.
  int Rivi(const QString& Teksti) const {
    for (int32_t r = 0; r < FEdit->LineCount(); ++r) {
      const auto [t, i] = FEdit->RivinAvain(r);
      TFormatiivinenPala* p = FEdit->EtsiPala(t);
      if (!p) continue;
      p->SetIndex(i);
      if (p->Tekstiarvio() == Teksti) return r;
    }
    return -1;
  }
  void Valitse(std::initializer_list<int> Rivit) {
    TListBox* l = FEdit->Lista();
    l->ClearSelection();
    l->SetItemIndex(*Rivit.begin());
    for (int r : Rivit) l->SetSelected(r, true);
  }
  QByteArray Muutos(int32_t Kentta) const {
    TMuutosList* l = FEdit->Muutokset()->MuutosLista();
    for (int i = 0; i < l->Count(); ++i)
      if (l->Items(i)->Kentta == Kentta) return l->Items(i)->Tieto;
    return QByteArray("none");
  }
  // The message box: its text must be Teksti; OK or Yes, or No.
  void Vastaa(const QString& Teksti, bool Kylla = true) {
    Script.ExpectModal(QString(), [Teksti, Kylla](TCustomForm& f) {
      auto& o = dynamic_cast<TOptionRequForm&>(f);
      EXPECT_EQ(o.Viesti->Text(), Teksti);
      TButton* b = Kylla ? (o.Yes && o.Yes->Visible() ? o.Yes : o.Ok) : o.No;
      b->Click();
      return o.ModalResult();
    });
  }
  // The edit panel opened on the assessment of this verbal text.
  void Muokkaa(const QString& Teksti) {
    const int r = Rivi(Teksti);
    ASSERT_GE(r, 0) << Teksti.toStdString();
    Valitse({r});
    FEdit->MuokkaaClick(nullptr);
    ASSERT_TRUE(FEdit->AlaPaneeli()->Visible());
  }
  void Luvut(const std::vector<QByteArray>& A, const std::vector<QByteArray>& S, const std::vector<QByteArray>& E) {
    FEdit->EditArviointi()->SetData(Rivit(A));
    FEdit->EditSkaalaAlku()->SetData(Rivit(S));
    FEdit->EditSkaalaLoppu()->SetData(Rivit(E));
  }

  TFormArvEdit* FEdit = nullptr;
};

// Fields 120 and 87 with two records each: four rows, newest first, the
// key list in the order shown also after sorting by another column; the
// occasion's texts by the grade book or by the alternative link; teacher
// 0 is the student or a guardian.
TEST_F(FormArvEditTest, AnOccasionsRecordsBecomeRows) {
  TFormArvEdit* e =
      Avaa_({{87, Arviointi(FormArvio(2, 0, "a1")) + Arviointi(FormArvio(9, 1, "a2"))},
             {120, Arviointi(FormArvio(5, 1, "b1")) + Arviointi(FormArvio(20, 0, "b2"))}});
  EXPECT_EQ(e->PalaLkm(), 2);
  ASSERT_EQ(e->LineCount(), 4);
  QStringList otsikot;
  for (int32_t c = 0; c < e->ColCount(); ++c) otsikot << e->Column(c)->Caption();
  EXPECT_EQ(otsikot, (QStringList{"Pvm", "Arviointikirja", "Kurssi", "Arvioija"}));
  EXPECT_EQ(Sarake(0), (QStringList{"20.03.2026", "09.03.2026", "05.03.2026", "02.03.2026"}));
  EXPECT_EQ(Avaimet(), (std::vector<std::pair<int32_t, int32_t>>{{120, 2}, {87, 2}, {120, 1}, {87, 1}}));
  EXPECT_EQ(e->TunLista().value(0), QByteArray::fromHex("7800000002000000"));
  EXPECT_EQ(Sarake(1), (QStringList{"Matikka 7A", "Matikka 8B", "Matikka 7A", "Matikka 8B"}));
  EXPECT_EQ(Sarake(2), (QStringList{"Algebra", "Geometria", "Algebra", "Geometria"}));
  EXPECT_EQ(Sarake(3).value(0), QStringLiteral("Opiskelija/huoltaja"));
  EXPECT_EQ(Sarake(3).value(3), QStringLiteral("Opiskelija/huoltaja"));
  EXPECT_NE(Sarake(3).value(1), QStringLiteral("Opiskelija/huoltaja"));
  EXPECT_EQ(e->RivinAvain(7), (std::pair<int32_t, int32_t>{-1, -1}));
  // Sorting by the assessor: every row keeps the key of its own record.
  e->ColumnClick(e->Column(3));
  const QStringList pvmt = Sarake(0);
  const QStringList arvioijat = Sarake(3);
  EXPECT_NE(pvmt.value(0), QStringLiteral("20.03.2026")) << "the order changed";
  for (int32_t r = 0; r < e->LineCount(); ++r) {
    const auto [t, i] = e->RivinAvain(r);
    TFormatiivinenPala* p = e->EtsiPala(t);
    ASSERT_NE(p, nullptr);
    p->SetIndex(i);
    EXPECT_EQ(PvmRawToText(p->ArviointiPvm()), pvmt.value(r)) << "row " << r;
    EXPECT_EQ(p->Opettaja() <= 0, arvioijat.value(r) == QStringLiteral("Opiskelija/huoltaja")) << "row " << r;
  }
  // -1 (another tab) empties; the student's number loads again.
  e->SetIndex(-1);
  EXPECT_EQ(e->LineCount(), 0);
  EXPECT_EQ(e->PalaLkm(), 0);
  e->SetIndex(1);
  EXPECT_EQ(e->LineCount(), 4);
}

// Three own targets and one further: values 3, 4, 5, 2 go to the own and
// the further values; the save sends the record as stored; reopening shows
// them again.
// The edit panel below the list is framed by a flat bevel.
TEST_F(FormArvEditTest, TheEditPanelHasAFlatFrame) {
  Avaa_({{120, Arviointi(FormArvio(5, 1, "eka"))}});
  Muokkaa(QStringLiteral("eka"));
  EXPECT_TRUE(LitteaKehys(FEdit->AlaPaneeli()));
}

TEST_F(FormArvEditTest, ValuesSplitBetweenOwnAndFurtherTargets) {
  const QByteArray toinen = Arviointi(FormArvio(2, 1, "toinen"));
  TFormArvEdit* e = Avaa_({{120, toinen + Arviointi(FormArvio(5, 1, "eka"))}});
  Muokkaa(QStringLiteral("eka"));
  EXPECT_EQ(e->MuokattavaPala().HeaderIndex, 120);
  EXPECT_EQ(e->MuokattavaPala().InternalIndex, 2);
  EXPECT_EQ(e->MuokattavaPala().AiheCount, 3);
  EXPECT_EQ(e->EditAiheet()->GetFilledLines(), 4);
  EXPECT_EQ(PvmRawToText(e->EditPvm()->GetData()), QStringLiteral("05.03.2026"));
  EXPECT_TRUE(Edit->EstaVapautus());
  EXPECT_FALSE(e->Enabled());
  Luvut(FormLuvut({"3", "4", "5", "2"}), FormLuvut({"1", "1", "1", "1"}), FormLuvut({"5", "5", "5", "4"}));
  e->EditTekstiArviointi()->SetDataText(QStringLiteral("Hyvin meni"));
  e->BtnTallenna()->Click();
  EXPECT_FALSE(e->AlaPaneeli()->Visible());
  EXPECT_FALSE(Edit->EstaVapautus());
  EXPECT_TRUE(e->Enabled());
  TArvio odotettu = FormArvio(5, 1, "Hyvin meni");
  odotettu.Arvio = FormLuvut({"3", "4", "5"});
  odotettu.OpeLis = FormLuvut({"2"});
  odotettu.Alku = FormLuvut({"1", "1", "1"});
  odotettu.AlkuOpeLis = FormLuvut({"1"});
  odotettu.Loppu = FormLuvut({"5", "5", "5"});
  odotettu.LoppuOpeLis = FormLuvut({"4"});
  EXPECT_EQ(Muutos(120), toinen + Arviointi(odotettu));
  EXPECT_EQ(e->Lista()->SelCount(), 1);
  EXPECT_EQ(e->RivinAvain(e->ItemIndex()), (std::pair<int32_t, int32_t>{120, 2}));
  FServer.ClearRequests();
  ASSERT_NE(e->Muutokset()->Save(false), 0);
  const auto saves = FServer.RequestsFor("SAVM");
  ASSERT_EQ(saves.size(), 1u);
  const std::vector<TFakeTallennettu> t = FakeTallennetut(saves[0]);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].Kanta.toLower(), QStringLiteral("oppformarv"));
  EXPECT_EQ(t[0].Kentta, 120);
  EXPECT_EQ(t[0].Tieto, toinen + Arviointi(odotettu));
  EXPECT_EQ(t[0].Vanha, QByteArray("IGNORE"));
  // Reopened from the stored card: the same four values and scales.
  e->SetIndex(1);
  Muokkaa(QStringLiteral("Hyvin meni"));
  EXPECT_EQ(e->EditArviointi()->GetData(), Rivit(FormLuvut({"3", "4", "5", "2"})));
  EXPECT_EQ(e->EditSkaalaLoppu()->GetData(), Rivit(FormLuvut({"5", "5", "5", "4"})));
  e->BtnHylkaa()->Click();
  EXPECT_FALSE(Edit->EstaVapautus());
}

// Values the panel refuses, with the row that failed; the panel stays
// open and nothing is recorded. A row without a value loses its scale.
TEST_F(FormArvEditTest, RefusedAndClearedValues) {
  struct TCase {
    const char* Nimi;
    std::vector<QByteArray> A, S, E;
    const char* Viesti;
  };
  const TCase cases[] = {
      {"outside the scale", FormLuvut({"4"}), FormLuvut({"5"}), FormLuvut({"10"}),
       "Arviointi 4 ei osu skaalaan 5 - 10 rivillä 1"},
      {"no scale start on row 2", FormLuvut({"3", "2"}), FormLuvut({"1", ""}), FormLuvut({"5", "5"}),
       "Arviointiskaalan alkuarvo puuttuu rivillä 2"},
      {"negative", FormLuvut({"3", "-1"}), FormLuvut({"1", "1"}), FormLuvut({"5", "5"}),
       "Negatiiviset arvot kielletty"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Nimi);
    TFormArvEdit* e = Avaa_({{120, Arviointi(FormArvio(5, 1, "eka"))}});
    Muokkaa(QStringLiteral("eka"));
    Luvut(c.A, c.S, c.E);
    Vastaa(QString::fromUtf8(c.Viesti));
    e->BtnTallenna()->Click();
    EXPECT_TRUE(e->AlaPaneeli()->Visible());
    EXPECT_TRUE(Edit->EstaVapautus());
    EXPECT_FALSE(e->IsChanged());
    e->BtnHylkaa()->Click();
    EXPECT_FALSE(e->AlaPaneeli()->Visible());
    EXPECT_FALSE(Edit->EstaVapautus());
    EXPECT_FALSE(e->IsChanged());
  }
  TFormArvEdit* e = Avaa_({{120, Arviointi(FormArvio(5, 1, "eka"))}});
  Muokkaa(QStringLiteral("eka"));
  Luvut(FormLuvut({"", "3"}), FormLuvut({"1", "1"}), FormLuvut({"5", "5"}));
  e->BtnTallenna()->Click();
  TArvio odotettu = FormArvio(5, 1, "eka");
  odotettu.Arvio = FormLuvut({"", "3"});
  odotettu.Alku = FormLuvut({"", "1"});
  odotettu.Loppu = FormLuvut({"", "5"});
  EXPECT_EQ(Muutos(120), Arviointi(odotettu));
}

// Deleting two of three records in one go leaves the third as record 1 in
// one change; the row left keeps working (an edit hits that record);
// deleting a piece's last record records the empty value. Without right
// 231 neither the menu nor the Delete key deletes.
TEST_F(FormArvEditTest, DeletingAssessments) {
  TFormArvEdit* e = Avaa_({{120, Arviointi(FormArvio(1, 1, "r1")) + Arviointi(FormArvio(2, 1, "r2")) +
                                     Arviointi(FormArvio(3, 1, "r3"))},
                           {87, Arviointi(FormArvio(4, 1, "y1"))}});
  ASSERT_EQ(e->LineCount(), 4);
  Valitse({Rivi(QStringLiteral("r1")), Rivi(QStringLiteral("r2"))});
  e->Popup()->OnPopup(e->Popup());
  EXPECT_TRUE(e->PoistaMnu()->Enabled());
  EXPECT_FALSE(e->MuokkaaMnu()->Enabled()) << "two rows selected";
  Vastaa(QStringLiteral("Olet poistamassa 2 arviointia. Haluatko jatkaa?"));
  e->PoistaMnu()->Click();
  EXPECT_FALSE(Edit->EstaVapautus());
  EXPECT_EQ(e->Muutokset()->Count(), 1);
  EXPECT_EQ(Muutos(120), Arviointi(FormArvio(3, 1, "r3")));
  ASSERT_EQ(e->LineCount(), 2);
  EXPECT_EQ(e->RivinAvain(Rivi(QStringLiteral("r3"))), (std::pair<int32_t, int32_t>{120, 1}));
  Muokkaa(QStringLiteral("r3"));
  EXPECT_EQ(e->MuokattavaPala().InternalIndex, 1);
  e->EditTekstiArviointi()->SetDataText(QStringLiteral("r3 uusi"));
  e->BtnTallenna()->Click();
  EXPECT_EQ(Muutos(120), Arviointi(FormArvio(3, 1, "r3 uusi")));

  Valitse({Rivi(QStringLiteral("y1"))});
  e->PoistaClick(nullptr);
  EXPECT_EQ(Muutos(87), QByteArray());
  EXPECT_EQ(e->EtsiPala(87), nullptr);
  EXPECT_EQ(e->LineCount(), 1);

  TFormArvEdit* ilman = Avaa_({{120, Arviointi(FormArvio(1, 1, "r1"))}}, FormOikeudet({1, 2, 3, 230}));
  Valitse({0});
  ilman->Popup()->OnPopup(ilman->Popup());
  EXPECT_FALSE(ilman->PoistaMnu()->Enabled());
  EXPECT_TRUE(ilman->MuokkaaMnu()->Enabled());
  ilman->OnDelClick(ilman);
  EXPECT_EQ(ilman->LineCount(), 1);
  EXPECT_FALSE(ilman->IsChanged());
}

// Loading another card (or none) while the panel is open ends the edit in
// full: the panel hides, the list is enabled and the card is released.
TEST_F(FormArvEditTest, LoadingEndsTheEdit) {
  Store().Put(QStringLiteral("oppformarv"), 2, {{87, Arviointi(FormArvio(4, 1, "toisen"))}});
  for (int32_t uusi : {2, -1, 0}) {
    SCOPED_TRACE(uusi);
    TFormArvEdit* e = Avaa_({{120, Arviointi(FormArvio(5, 1, "eka"))}});
    Muokkaa(QStringLiteral("eka"));
    ASSERT_TRUE(Edit->EstaVapautus());
    e->SetIndex(uusi);
    EXPECT_FALSE(Edit->EstaVapautus());
    EXPECT_FALSE(e->AlaPaneeli()->Visible());
    EXPECT_TRUE(e->Enabled());
    EXPECT_EQ(e->LineCount(), uusi == 2 ? 1 : 0);
    EXPECT_FALSE(e->IsChanged());
  }
}

// On the study-record panel: tab 5 shows for right 230 or 231, loads when
// opened, and an edit saved with the student's card goes to "oppformarv";
// a read-only card refuses deletion; choosing another student ends an
// open edit.
TEST_F(FormArvEditTest, TheFormativeTabOfAStudent) {
  Store().Put(QStringLiteral("oppformarv"), 1,
              {{120, Arviointi(FormArvio(5, 1, "eka")) + Arviointi(FormArvio(9, 0, "toka"))}});
  KayttajaOikeuksin("opphenk", FormOikeudet({1, 2, 3, 15, 100, 105, 106, 110, 111, 230, 231}));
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
  TFormArvEdit* e = p->FormArvEdit();
  ASSERT_NE(e, nullptr);
  ASSERT_NE(e->FormArvKortti(), nullptr);
  EXPECT_TRUE(p->Sivu(5)->TabVisible());
  EXPECT_EQ(e->Parent(), p->Sivu(5));
  EXPECT_EQ(e->Index(), -1) << "loaded only when its tab opens";
  p->PageCtrl()->SetActivePage(p->Sivu(5));
  p->PageCtrlChange(p->PageCtrl());
  Application->ProcessMessages();
  ASSERT_EQ(e->Index(), 1);
  ASSERT_EQ(e->LineCount(), 2);
  e->Lista()->ClearSelection();
  e->Lista()->SetItemIndex(1);
  e->Lista()->SetSelected(1, true);
  e->MuokkaaClick(nullptr);
  Application->ProcessMessages();
  ASSERT_TRUE(e->AlaPaneeli()->Visible());
  // The panel lies below the list on the tab, the list above it.
  EXPECT_EQ(e->AlaPaneeli()->Parent(), p->Sivu(5));
  EXPECT_GE(e->AlaPaneeli()->Top(), e->Top() + e->Height());
  EXPECT_GT(e->Height(), 40);
  EXPECT_GT(e->EditAiheet()->Left(), e->EditOpettaja()->Left());
  EXPECT_GT(e->EditArviointi()->Left(), e->EditAiheet()->Left());
  EXPECT_EQ(e->BtnTallenna()->Left(), e->EditTekstiArviointi()->Left());
  EXPECT_EQ(e->BtnHylkaa()->Left() + e->BtnHylkaa()->Width(),
            e->EditTekstiArviointi()->Left() + e->EditTekstiArviointi()->Width());
  QImage kuva = p->Widget()->grab().toImage();
  kuva.save(testsupport::RenderPath(QStringLiteral("FormArvTab.png")));
  // While the panel is open the list is drawn disabled: its blank area is
  // not drawn as the memo's blank lower part; once saved it is.
  auto kohta = [&p](const QImage& Kuva, TControl* C, int X, int Y) {
    const TPoint s = C->ClientToScreen(TPoint(X, Y));
    const TPoint o = p->ClientToScreen(TPoint(0, 0));
    return Kuva.pixelColor(s.X - o.X, s.Y - o.Y);
  };
  TQuorMemo* m = e->EditTekstiArviointi();
  TListBox* lista = e->Lista();
  const QColor muistio = kohta(kuva, m, m->Width() / 2, m->Height() - 8);
  EXPECT_NE(kohta(kuva, lista, lista->Width() / 2, lista->Height() / 2), muistio);
  e->EditTekstiArviointi()->SetDataText(QStringLiteral("Muutettu"));
  e->BtnTallenna()->Click();
  Application->ProcessMessages();
  EXPECT_EQ(kohta(p->Widget()->grab().toImage(), lista, lista->Width() / 2, lista->Height() / 2), muistio);
  EXPECT_TRUE(p->IsChanged());
  EXPECT_TRUE(Ikkuna()->Save->Enabled());
  FServer.ClearRequests();
  ASSERT_NE(Ikkuna()->SaveMuutokset(false), 0);
  bool loytyi = false;
  for (const auto& req : FServer.RequestsFor("SAVM"))
    for (const TFakeTallennettu& t : FakeTallennetut(req))
      if (t.Kentta == 120) {
        loytyi = true;
        EXPECT_EQ(t.Kanta.toLower(), QStringLiteral("oppformarv"));
        EXPECT_TRUE(t.Tieto.contains("Muutettu"));
      }
  EXPECT_TRUE(loytyi);
  // A card in read-only mode refuses deletion with a message.
  Ikkuna()->SetReadOnly(true);
  Application->ProcessMessages();
  e->Lista()->ClearSelection();
  e->Lista()->SetItemIndex(0);
  e->Lista()->SetSelected(0, true);
  Vastaa(QStringLiteral("Rekisterikortti on lukutilassa. Valitse rekisterikortti uudelleen, jos haluat tehdä "
                        "muutoksia."));
  e->PoistaClick(nullptr);
  EXPECT_EQ(e->LineCount(), 2);
  EXPECT_FALSE(e->IsChanged());
  ASSERT_NE(e->HenkEdit(), nullptr);
  EXPECT_FALSE(e->HenkEdit()->EstaVapautus());
  Ikkuna()->SetReadOnly(false);
  // Another student chosen in the window while the panel is open: the
  // panel closes and the window may release the card.
  e->Lista()->SetEnabled(true);
  e->Lista()->ClearSelection();
  e->Lista()->SetItemIndex(0);
  e->Lista()->SetSelected(0, true);
  e->MuokkaaClick(nullptr);
  ASSERT_TRUE(e->AlaPaneeli()->Visible());
  EXPECT_TRUE(e->HenkEdit()->EstaVapautus());
  Napsauta({1});
  Application->ProcessMessages();
  EXPECT_EQ(e->Index(), 2);
  EXPECT_FALSE(e->AlaPaneeli()->Visible());
  EXPECT_FALSE(e->HenkEdit()->EstaVapautus());
  EXPECT_TRUE(e->Enabled());
  Sulje();
}
