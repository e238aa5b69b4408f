// The card editor's field events: defaults the server evaluates on the
// unsaved card, Tab along a group's row, Nordic letters in e-mail fields,
// the change-mode question, the date picker, photos and their permission,
// and the wheel over a page.
#include <gtest/gtest.h>

#include <functional>

#include <QBuffer>
#include <QDir>
#include <QImage>

#include "controls/OptionReq.h"
#include "controls/QuorTree.h"
#include "controls/calendarform.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLookup.h"
#include "platform/ScrollBox.h"
#include "registry/cardeditor/KuvanTuonti.h"
#include "registry/cardeditor/MoniRiviKys.h"
#include "registry/grades/OhjelmanCachet.h"
#include "session/muutos.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryOpinnot.h"
#include "support/TestSupport.h"
#include "HenkEditTestSupport.h"

using namespace henkedittest;

namespace henkedittapahtumattest {

const QString Sivu = QStringLiteral("Tiedot");

TFakeAsettelu Oletuksella(TFakeAsettelu A, const QString& Oletus) {
  A.Oletus = Oletus;
  return A;
}

// The field's text rows (edit boxes) by row number from 1.
TEdit* Rivi(TCaptionControl* C, int Nro) { return dynamic_cast<TEdit*>(C->RowControl(Nro - 1)); }

}  // namespace henkedittapahtumattest

using namespace henkedittapahtumattest;

class HenkEditTapahtumatTest : public THenkEditFixture {
 protected:
  void TearDown() override {
    Edit->SetRekRuutu(nullptr);
    delete Isanta;
    Isanta = nullptr;
    THenkEditFixture::TearDown();
  }
  // The requests of one command since the last ClearRequests.
  std::vector<TFakeRequest> Pyynnot(const QByteArray& Komento) const { return FServer.RequestsFor(Komento); }
  // A host window beside the editor's form, at the same place.
  TTestIsanta* Isannoi() {
    Isanta = new TTestIsanta(nullptr);
    Isanta->SetBounds(Form->Left(), Form->Top(), Form->Width(), Form->Height());
    Edit->SetRekRuutu(Isanta);
    return Isanta;
  }
  // The warning of the photo field, answered.
  void Varoitus(const QString& Teksti) {
    Script.ExpectModal(QStringLiteral("Kuvan asetus"), [Teksti](TCustomForm& f) {
      auto& d = dynamic_cast<TOptionRequForm&>(f);
      EXPECT_TRUE(d.Viesti->Text().contains(Teksti)) << d.Viesti->Text().toStdString();
      EXPECT_EQ(d.Icon(), 32515);
      d.Ok->Click();
      return d.ModalResult();
    });
  }
  TTestIsanta* Isanta = nullptr;
};

// A default that names a field is evaluated by the server on the card as
// it stands, unsaved edits included; the fill of a new card reports it as
// a change.
TEST_F(HenkEditTapahtumatTest, ADefaultIsTheServersEvaluationOfTheUnsavedCard) {
  TKanta* k = Rekisteri(QStringLiteral("oletusviite"),
                        {Maar(1, 0, QStringLiteral("Nimi")), Maar(2, 0, QStringLiteral("Kopio"))}, {Sivu},
                        {Alu(1, Sivu, QStringLiteral("txt"), 8, 8),
                         Oletuksella(Alu(2, Sivu, QStringLiteral("txt"), 8, 56), QStringLiteral("K1"))});
  Store().Put(QStringLiteral("oletusviite"), 4, {{1, QByteArrayLiteral("Tallennettu")}});
  Nayta(k);
  Edit->SetIndex(4);
  C(1)->ChangeDataText(QStringLiteral("Muokattu"));
  ASSERT_TRUE(Rivi(C(2), 1)->Text().isEmpty());
  FServer.ClearRequests();
  C(2)->OnFocus(Rivi(C(2), 1));
  const std::vector<TFakeRequest> getp = Pyynnot("GETP");
  ASSERT_EQ(getp.size(), 1u);
  const fakeserver::TFakeParams p = fakeserver::ParseParams(getp[0].Payload);
  EXPECT_EQ(p.TextAt(1), QStringLiteral("K1"));
  EXPECT_TRUE(p.RawAt(4).contains("Muokattu")) << "the card's bytes go with the request";
  EXPECT_EQ(Rivi(C(2), 1)->Text(), QStringLiteral("Muokattu"));

  // A filled row is left alone.
  FServer.ClearRequests();
  C(2)->OnFocus(Rivi(C(2), 1));
  EXPECT_TRUE(Pyynnot("GETP").empty());

  // Applied with reporting, as the fill of a new card does: a change even
  // while the editor is filling.
  Edit->SetIndex(0);
  Edit->SetIndex(-1);
  ASSERT_FALSE(Edit->Muutokset()->KenttaMuuttunut(2));
  C(1)->ChangeDataText(QStringLiteral("Muokattu"));
  Edit->AsetaOletusarvo(C(2), nullptr, true);
  EXPECT_TRUE(Edit->Muutokset()->KenttaMuuttunut(2));
  EXPECT_EQ(Edit->Muutokset()->GetMuutos(2, -1), QByteArrayLiteral("Muokattu"));
  Edit->SetIndex(0);
}

// In a group the reference to the group's column reads the row being
// filled; a default with a function goes by the card's number.
TEST_F(HenkEditTapahtumatTest, AGroupDefaultReadsItsOwnRowAndAFunctionGoesByCardNumber) {
  TFakeKentta johtaja = Maar(10, 10, QStringLiteral("Aine"));
  TFakeKentta jasen = Maar(11, 10, QStringLiteral("Huomio"));
  jasen.Leader = 10;
  TKanta* k = Rekisteri(QStringLiteral("oletusryhma"), {johtaja, jasen, Maar(3, 0, QStringLiteral("Laskettu"))}, {Sivu},
                        {Alu(10, Sivu, QStringLiteral("2txt"), 8, 8, 120, 120),
                         Oletuksella(Alu(11, Sivu, QStringLiteral("2txt"), 140, 8, 120, 120), QStringLiteral("K10")),
                         Oletuksella(Alu(3, Sivu, QStringLiteral("txt"), 8, 200), QStringLiteral("F7()"))});
  // Function 7 of the register.
  std::map<int32_t, QByteArray> nolla = fakeserver::FakeNollaKortti({johtaja, jasen, Maar(3, 0, QStringLiteral("Laskettu"))});
  nolla[2] = fakeserver::BuildRecordCard(0, {{7, fakeserver::FakeKenttaMaaritys(Maar(7, 0, QStringLiteral("Tänään")))}});
  Store().Put(QStringLiteral("oletusryhma"), 0, nolla);
  Store().Put(QStringLiteral("oletusryhma"), 6, {{10, fakeserver::FakeMulti({"eka", "toka", "kolmas"})}});
  Nayta(k);
  Edit->SetIndex(6);
  ASSERT_TRUE(C(11)->Multiple());
  ASSERT_EQ(C(11)->LeaderNum(), 10);
  FServer.ClearRequests();
  C(11)->OnFocus(Rivi(C(11), 2));
  std::vector<TFakeRequest> getp = Pyynnot("GETP");
  ASSERT_EQ(getp.size(), 1u);
  fakeserver::TFakeParams p = fakeserver::ParseParams(getp[0].Payload);
  EXPECT_EQ(p.TextAt(1), QStringLiteral("K10[2]"));
  EXPECT_FALSE(p.RawAt(4).isEmpty());

  FServer.ClearRequests();
  C(3)->OnFocus(Rivi(C(3), 1));
  getp = Pyynnot("GETP");
  ASSERT_EQ(getp.size(), 1u);
  p = fakeserver::ParseParams(getp[0].Payload);
  EXPECT_EQ(p.TextAt(1), QStringLiteral("F7()"));
  EXPECT_EQ(p.IntAt(2), 6);
  EXPECT_TRUE(p.RawAt(4).isEmpty()) << "by number, not by bytes";
}

// A combo's default that matches none of its entries: the fill leaves the
// combo empty, focusing shows the text as it came.
TEST_F(HenkEditTapahtumatTest, AComboDefaultOutsideTheListIsDroppedByTheFillButShownOnFocus) {
  TFakeKentta valinta = Maar(5, 2, QStringLiteral("Valinta"));
  valinta.Valinnat = {QStringLiteral("Kyllä"), QStringLiteral("Ei")};
  TKanta* k = Rekisteri(QStringLiteral("oletusvalinta"), {valinta}, {Sivu},
                        {Oletuksella(Alu(5, Sivu, QStringLiteral("val"), 8, 8), QStringLiteral("\"Ehkä\""))});
  Nayta(k);
  Edit->SetIndex(-1);
  auto* combo = dynamic_cast<TNumComboBox*>(C(5)->GetControl());
  ASSERT_TRUE(combo);
  Edit->AsetaOletusarvo(C(5), nullptr, true);
  EXPECT_TRUE(combo->Text().isEmpty());
  Edit->AsetaOletusarvo(C(5), nullptr, false);
  EXPECT_EQ(combo->Text(), QStringLiteral("Ehkä"));
  Edit->SetIndex(0);
}

// Tab in a group moves along the row and past the last column to the
// next row's first; Shift+Tab onto a column disabled in that row stays.
TEST_F(HenkEditTapahtumatTest, TabMovesAlongTheGroupsRow) {
  TFakeKentta a = Maar(20, 10, QStringLiteral("A"));
  TFakeKentta b = Maar(21, 10, QStringLiteral("B"));
  TFakeKentta c = Maar(22, 10, QStringLiteral("C"));
  b.Leader = c.Leader = 20;
  TKanta* k = Rekisteri(QStringLiteral("tabryhma"), {a, b, c}, {Sivu},
                        {Alu(20, Sivu, QStringLiteral("2txt"), 8, 8, 100, 120),
                         Alu(21, Sivu, QStringLiteral("2txt"), 120, 8, 100, 120),
                         Alu(22, Sivu, QStringLiteral("2txt"), 232, 8, 100, 120)});
  Store().Put(QStringLiteral("tabryhma"), 2,
              {{20, fakeserver::FakeMulti({"a1", "a2", "a3"})}, {21, fakeserver::FakeMulti({"b1", "b2", "b3"})},
               {22, fakeserver::FakeMulti({"c1", "c2", "c3"})}});
  Nayta(k);
  Edit->SetIndex(2);
  Form->Show();
  Application->ProcessMessages();
  auto Tab = [](TWinControl* R, bool Vaihto) {
    if (Vaihto) SendKeyDown(R, VK_SHIFT, TShiftState{ssShift});
    SendKey(R, VK_TAB, Vaihto ? TShiftState{ssShift} : TShiftState{});
    if (Vaihto) SendKeyUp(R, VK_SHIFT);
  };
  auto kohdista = [&](int32_t Kentta, int Nro) {
    Rivi(C(Kentta), Nro)->SetFocus();
    Application->ProcessMessages();
    ASSERT_TRUE(Form->Active());
    ASSERT_EQ(Form->ActiveControl(), Rivi(C(Kentta), Nro));
  };
  struct Tapaus {
    int32_t Kentta;
    int Nro;
    bool Vaihto;
    int32_t KohdeKentta;
    int KohdeNro;
  };
  const Tapaus tapaukset[] = {
      {20, 1, false, 21, 1},  // along the row
      {22, 2, false, 20, 3},  // past the last column: the next row's first
      {21, 2, true, 20, 2},   // back along the row
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(QStringLiteral("%1/%2%3").arg(t.Kentta).arg(t.Nro).arg(t.Vaihto ? " shift" : "").toStdString());
    kohdista(t.Kentta, t.Nro);
    Tab(Rivi(C(t.Kentta), t.Nro), t.Vaihto);
    Application->ProcessMessages();
    EXPECT_EQ(Form->ActiveControl(), Rivi(C(t.KohdeKentta), t.KohdeNro));
  }
  // Column A disabled on row 2: Shift+Tab from B searches rightwards and
  // lands on B itself.
  Rivi(C(20), 2)->SetEnabled(false);
  kohdista(21, 2);
  Tab(Rivi(C(21), 2), true);
  Application->ProcessMessages();
  EXPECT_EQ(Form->ActiveControl(), Rivi(C(21), 2));
  Form->Hide();
}

TEST_F(HenkEditTapahtumatTest, ANordicLetterInAnEmailAddressIsAskedOnce) {
  TKanta* k = Rekisteri(QStringLiteral("sposti"), {Maar(3, 0, QStringLiteral("Sähköpostiosoite"))}, {Sivu},
                        {Alu(3, Sivu, QStringLiteral("txt"), 8, 8)});
  Nayta(k);
  auto* email = dynamic_cast<TQuorEmailEdit*>(C(3));
  ASSERT_TRUE(email);
  ASSERT_TRUE(email->OnCheckEmailChar);
  const QString kysymys = QStringLiteral("Skandinaaviset merkit sähköpostiosoitteessa");
  // No: the letter is dropped and the next one asks again.
  Script.ExpectMessage(kysymys, IDNO);
  QChar ae(u'ä');
  EXPECT_FALSE(email->OnCheckEmailChar(ae));
  EXPECT_TRUE(ae.isNull());
  EXPECT_EQ(Script.LastMessage().Caption, QStringLiteral("Sähköpostiosoitteessa ääkkösiä"));
  // Yes: this one and every later one pass without a question.
  Script.ExpectMessage(kysymys, IDYES);
  QChar oe(u'ö');
  EXPECT_TRUE(email->OnCheckEmailChar(oe));
  EXPECT_EQ(oe, QChar(u'ö'));
  QChar aa(u'Å');
  EXPECT_TRUE(email->OnCheckEmailChar(aa));
  EXPECT_EQ(aa, QChar(u'Å'));
  EXPECT_TRUE(Edit->SalliEmailSkandit());
}

// The change-mode question of a mass change: the answer becomes the
// field's mode; the card is held only while the question is open.
TEST_F(HenkEditTapahtumatTest, TheChangeModeQuestionSetsTheGroupsMode) {
  TKanta* k = Rekisteri(QStringLiteral("muutostapa"), {Maar(30, 10, QStringLiteral("Rivit"))}, {Sivu},
                        {Alu(30, Sivu, QStringLiteral("2txt"), 8, 8, 120, 100)});
  Nayta(k);
  struct Tapaus {
    TRadioButton* TMoniriviKysymys::*Valinta;
    int Tila;
  };
  for (const Tapaus t : {Tapaus{&TMoniriviKysymys::ChangeMode, 2}, Tapaus{&TMoniriviKysymys::LastMode, 3},
                         Tapaus{nullptr, 3}}) {
    bool pidetty = false;
    Script.ExpectModal(QStringLiteral("MoniriviKysymys"), [&](TCustomForm& f) {
      auto& kys = dynamic_cast<TMoniriviKysymys&>(f);
      pidetty = Edit->EstaVapautus();
      if (t.Valinta) {
        (kys.*t.Valinta)->SetChecked(true);
        kys.Ok->Click();
      } else {
        kys.Hylkaa->Click();
      }
      return kys.ModalResult();
    });
    C(30)->OnSelectChangeMode(C(30));
    EXPECT_TRUE(pidetty);
    EXPECT_FALSE(Edit->EstaVapautus());
    EXPECT_EQ(C(30)->GroupChangeMode(), t.Tila) << "Hylkää keeps the mode";
  }
}

TEST_F(HenkEditTapahtumatTest, TheDatePickerWritesTheChosenDate) {
  TKanta* k = Rekisteri(QStringLiteral("pvmvalinta"),
                        {Maar(40, 4, QStringLiteral("Alkaa")), Maar(41, 14, QStringLiteral("Päivät"))}, {Sivu},
                        {Alu(40, Sivu, QStringLiteral("pvm"), 8, 8), Alu(41, Sivu, QStringLiteral("2pvm"), 8, 56, 120, 100)});
  Store().Put(QStringLiteral("pvmvalinta"), 3,
              {{40, fakeserver::FakePvm(2026, 3, 17)},
               {41, fakeserver::FakeMulti({fakeserver::FakePvm(2026, 1, 5), fakeserver::FakePvm(2026, 2, 6)})}});
  Nayta(k);
  Edit->SetIndex(3);
  auto* yksi = dynamic_cast<TQuorPvmEdit*>(C(40));
  auto* moni = dynamic_cast<TQuorPvmEdit*>(C(41));
  ASSERT_TRUE(yksi && moni);
  auto vastaa = [&](TDateTime Oletus, TDateTime Uusi) {
    Script.ExpectModal(QStringLiteral("Kalenteri"), [=, this](TCustomForm& f) {
      auto& kal = dynamic_cast<TCalendarFrm&>(f);
      EXPECT_TRUE(Edit->EstaVapautus());
      EXPECT_EQ(kal.Calendar()->Date(), Oletus);
      if (Uusi <= 0) {
        kal.HylkaaBtn->Click();
      } else {
        kal.Calendar()->SetDate(Uusi);
        kal.OkBtn->Click();
      }
      return kal.ModalResult();
    });
  };
  vastaa(EncodeDate(2026, 3, 17), EncodeDate(2026, 4, 1));
  Edit->ValitseKalenterista(yksi);
  EXPECT_EQ(yksi->GetData(), fakeserver::FakePvm(2026, 4, 1));
  EXPECT_TRUE(Edit->Muutokset()->KenttaMuuttunut(40));
  EXPECT_FALSE(Edit->EstaVapautus());

  // A multi-row field: the focused row, written as a dotted date.
  Form->Show();
  Rivi(moni, 2)->SetFocus();
  Application->ProcessMessages();
  vastaa(EncodeDate(2026, 2, 6), EncodeDate(2026, 12, 24));
  Edit->ValitseKalenterista(moni);
  EXPECT_EQ(Rivi(moni, 2)->Text(), QStringLiteral("24.12.2026"));
  EXPECT_TRUE(Edit->Muutokset()->KenttaMuuttunut(41));

  // Cancelled: nothing written.
  const QByteArray ennen = yksi->GetData();
  vastaa(EncodeDate(2026, 4, 1), 0);
  Edit->ValitseKalenterista(yksi);
  EXPECT_EQ(yksi->GetData(), ennen);
  Form->Hide();
}

// Photos: refused for several cards at once and for a student without
// the permission (naming the field); otherwise the chosen file through the
// photo dialog, its name into field 60008.
TEST_F(HenkEditTapahtumatTest, APhotoNeedsOneCardAndTheStudentsPermission) {
  TFakeKentta lupa = Maar(1723, 0, QStringLiteral("Kuvan käyttölupa"));
  Rekisteri(QStringLiteral("OppHenk"), {Maar(2, 0, QStringLiteral("Sukunimi")), lupa, Maar(60007, 0, QStringLiteral("Valokuva"))},
            {Sivu},
            {Alu(2, Sivu, QStringLiteral("txt"), 8, 8), Alu(1723, Sivu, QStringLiteral("txt"), 8, 56),
             Alu(60007, Sivu, QStringLiteral("txt"), 240, 8, 140, 160)});
  FKentat.Recreate(FKannat.FindRekByName(QStringLiteral("OppHenk")));
  Store().Put(QStringLiteral("OppHenk"), 900, {{2, QByteArrayLiteral("Kuvaton")}});
  Nayta(QStringLiteral("OppHenk"));
  TTestIsanta* isanta = Isannoi();
  isanta->Lista->AddItem(QStringLiteral("Kuvaton"), 900);
  isanta->Lista->AddItem(QStringLiteral("Toinen"), 901);
  Edit->SetIndex(900);
  auto* kuva = dynamic_cast<TQuorKuva*>(C(60007));
  ASSERT_TRUE(kuva);
  ASSERT_TRUE(kuva->OnImageClick());

  isanta->Lista->SetSelected(0, true);
  isanta->Lista->SetSelected(1, true);
  Varoitus(QStringLiteral("Et voi asettaa samaa kuvaa usealle henkilölle"));
  kuva->OnImageClick()(kuva);
  isanta->Lista->SetSelected(1, false);

  Varoitus(QStringLiteral("Opiskelijalta puuttuu lupa kuvan tallentamiseen \"Kuvan käyttölupa\"."));
  kuva->OnImageClick()(kuva->Kuva(0));
  EXPECT_TRUE(kuva->GetData().isEmpty());

  // Permitted: the file dialog, then the photo dialog.
  C(1723)->ChangeDataText(QStringLiteral("1"));
  QImage k(200, 220, QImage::Format_RGB32);
  k.fill(qRgb(40, 120, 200));
  const QString polku = QDir(testsupport::TempDir()).filePath(QStringLiteral("kasvokuva.png"));
  ASSERT_TRUE(k.save(polku));
  Script.ExpectOpenFile(QStringLiteral("jpeg"), {polku});
  QByteArray tuotu;
  // The photo dialog centred over the editor's window.
  TCustomForm* ikkuna = GetParentForm(Edit);
  ASSERT_NE(ikkuna, nullptr);
  ikkuna->SetBounds(50, 40, 700, 500);
  Script.ExpectModal(QStringLiteral("KuvanTuonti"), [&](TCustomForm& f) {
    auto& d = dynamic_cast<TKuvanTuonti&>(f);
    EXPECT_LE(std::abs(2 * f.Left() + f.Width() - 2 * ikkuna->Left() - ikkuna->Width()), 2);
    EXPECT_LE(std::abs(2 * f.Top() + f.Height() - 2 * ikkuna->Top() - ikkuna->Height()), 2);
    EXPECT_EQ(d.filename(), polku);
    EXPECT_TRUE(Edit->EstaVapautus());
    d.ButtonTuoKantaan->Click();
    tuotu = d.ImageString();
    return d.ModalResult();
  });
  kuva->OnImageClick()(kuva);
  EXPECT_EQ(Script.LastFile().Filter, QStringLiteral("jpeg (*.jpg)|*.jpg|Portable Network Graphic(*.png)|*.png"));
  EXPECT_FALSE(Edit->EstaVapautus());
  ASSERT_FALSE(tuotu.isEmpty());
  EXPECT_EQ(kuva->GetData(), tuotu);
  EXPECT_EQ(Edit->Muutokset()->GetMuutos(60007, 900), tuotu);
  EXPECT_EQ(Edit->Muutokset()->GetMuutos(60008, 900), QByteArrayLiteral("kasvokuva.png"));
  EXPECT_EQ(Edit->ImageFolderPath(), QFileInfo(polku).absolutePath());

  // The next dialog starts in that folder; cancelling changes nothing.
  Script.ExpectOpenFile(QStringLiteral("jpeg"), {});
  kuva->OnImageClick()(kuva);
  EXPECT_EQ(Script.LastFile().InitialDir, QFileInfo(polku).absolutePath());
  EXPECT_FALSE(Edit->EstaVapautus());
}

// The wheel 50 to 71 pixels below the host window's top edge turns the
// tabs; elsewhere it scrolls the page.
TEST_F(HenkEditTapahtumatTest, TheWheelNearTheWindowsTopSwitchesPages) {
  std::vector<TFakeAsettelu> alut;
  std::vector<TFakeKentta> kentat;
  for (int i = 0; i < 12; ++i) {
    kentat.push_back(Maar(50 + i, 0, QStringLiteral("Kenttä %1").arg(i)));
    alut.push_back(Alu(50 + i, Sivu, QStringLiteral("txt"), 8, 8 + 60 * i));
  }
  kentat.push_back(Maar(70, 0, QStringLiteral("Toinen")));
  alut.push_back(Alu(70, QStringLiteral("Muut"), QStringLiteral("txt"), 8, 8));
  TKanta* k = Rekisteri(QStringLiteral("rulla"), kentat, {Sivu, QStringLiteral("Muut")}, alut);
  Nayta(k);
  Store().Put(QStringLiteral("rulla"), 1, {{50, QByteArrayLiteral("x")}});
  Edit->SetIndex(1);
  TTestIsanta* isanta = Isannoi();
  ASSERT_EQ(Edit->ActivePageIndex(), 0);
  TScrollBox* sb = Edit->ActiveScrollBox();
  ASSERT_TRUE(sb->VertScrollBar()->IsScrollBarVisible());
  const int alku = sb->ClientToScreen(TPoint(0, 0)).Y;
  // Client y of the scroll box at a distance below the host's top edge.
  auto y = [&](int Etaisyys) { return isanta->Top() + Etaisyys - alku; };

  SendMouseWheel(sb, -120, {}, 20, y(200));
  EXPECT_EQ(Edit->ActivePageIndex(), 0);
  const int askel = sb->VertScrollBar()->Position();
  EXPECT_EQ(askel, 2 * sb->VertScrollBar()->Increment());
  SendMouseWheel(sb, 120, {}, 20, y(200));
  EXPECT_EQ(sb->VertScrollBar()->Position(), 0);

  SendMouseWheel(sb, -120, {}, 20, y(60));
  EXPECT_EQ(Edit->ActivePageIndex(), 1);
  SendMouseWheel(Edit->ActiveScrollBox(), -120, {}, 20, y(60) + alku - Edit->ActiveScrollBox()->ClientToScreen(TPoint(0, 0)).Y);
  EXPECT_EQ(Edit->ActivePageIndex(), 1) << "no page after the last";
  SendMouseWheel(Edit->ActiveScrollBox(), 120, {}, 20, y(71) + alku - Edit->ActiveScrollBox()->ClientToScreen(TPoint(0, 0)).Y);
  EXPECT_EQ(Edit->ActivePageIndex(), 0);
  SendMouseWheel(sb, 120, {}, 20, y(72));
  EXPECT_EQ(Edit->ActivePageIndex(), 0) << "72 pixels down already scrolls";
}

// The course picker's filters refuse a course that does not allow the
// link, naming it; an allowed course and no course pass unchanged.
TEST_F(HenkEditTapahtumatTest, TheCoursePickersFiltersRefuseABlockedCourse) {
  InstallFakeRegistryOpinnot(FServer);
  Store().Put(QStringLiteral("Kurssit"), 7001,
              {{2, QByteArrayLiteral("Estetty")}, {910, QByteArrayLiteral("1")}, {911, QByteArrayLiteral("1")},
               {912, QByteArrayLiteral("1")}});
  Store().Put(QStringLiteral("Kurssit"), 7002, {{2, QByteArrayLiteral("Sallittu")}});
  TOhjelmanCachet cachet(FTalk.get(), &FKannat);
  cachet.Luo();
  TOhjelmanCachetScope scope(cachet);
  TQuorTree puu;
  TQuorNode* estetty = puu.Items()->AddNode(nullptr, QStringLiteral("Estetty kurssi"), Root);
  estetty->SetData(7001);
  TQuorNode* sallittu = puu.Items()->AddNode(nullptr, QStringLiteral("Sallittu kurssi"), Root);
  sallittu->SetData(7002);
  THenkEdit* e = Edit;
  struct Tapaus {
    std::function<TQuorNode*(TQuorNode*)> Suodin;
    const char* Teksti;
    const char* Otsikko;
  };
  const Tapaus tapaukset[] = {
      {[e](TQuorNode* n) { return e->TopKurssiSuodin(n); },
       "Työssäoppimisen liittäminen kurssiin \"Estetty kurssi\" on estetty", "Työssäoppimisen liittäminen estetty"},
      {[e](TQuorNode* n) { return e->NayttoKurssiSuodin(n); },
       "Näytön liittäminen kurssiin \"Estetty kurssi\" on estetty", "Näytön liittäminen estetty"},
      {[e](TQuorNode* n) { return e->HyvLukuKurssiSuodin(n); },
       "Osaamisen tunnustamisen liittäminen kurssiin \"Estetty kurssi\" on estetty",
       "Osaamisen tunnustamisen liittäminen estetty"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Otsikko);
    const QString teksti = QString::fromUtf8(t.Teksti);
    Script.ExpectModal(QString::fromUtf8(t.Otsikko), [teksti](TCustomForm& f) {
      auto& d = dynamic_cast<TOptionRequForm&>(f);
      EXPECT_EQ(d.Viesti->Text(), teksti);
      EXPECT_EQ(d.Icon(), 32515);
      d.Ok->Click();
      return d.ModalResult();
    });
    EXPECT_EQ(t.Suodin(estetty), nullptr);
    EXPECT_EQ(t.Suodin(nullptr), nullptr);
  }
  // A course without the block: its type decides, and the demo's allows
  // on-the-job learning.
  EXPECT_EQ(Edit->TopKurssiSuodin(sallittu), sallittu);
}
