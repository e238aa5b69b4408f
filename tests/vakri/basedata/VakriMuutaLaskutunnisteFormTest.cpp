/*
 * Runs the dialog that changes the cost centre, billing codes and account number of teachers and
 * course types. The fixture connects a client session to a fake registry over local TCP, whose
 * cards fill the dialog's lists, while a separate fake server, FServer, records the changes as
 * MUUT requests. The shared path is Aja, which queues a handler for the dialog and then opens it;
 * Muut afterwards gives what was sent. Further windows must be queued in the order they will open.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QTest>
#include <QWidget>
#include <memory>

#include "Utils/Locale.h"
#include "controls/OptionReq.h"
#include "controls/PickCode.h"
#include "controls/ValLista.h"
#include "controls/enhctrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "session/SaveTestSupport.h"
#include "session/SkCliTalk.h"
#include "platform/Graphics.h"
#include "support/FakeCardStore.h"
#include "support/TestSupport.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeSearchLines.h"
#include "support/TestiKieli.h"
#include "vakri/basedata/VakriLaskutunnisteKysely.h"
#include "vakri/basedata/VakriMuutaLaskutunnisteForm.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlEditoriRes.h"
#include "vakri/infogrids/InfoGridTestSupport.h"
#include "vakri/model/VakriBase.h"

using namespace infogridtest;

namespace {

// One byte of code, one byte of length, then the value: 204 with "K200" is CC 04 4B 32 30 30. The
// length byte limits a value to 255 bytes; 300 would be written as 44.
QByteArray MlItem(uint8_t Koodi, const QByteArray& Arvo) {
  return QByteArray(1, static_cast<char>(Koodi)) + QByteArray(1, static_cast<char>(Arvo.size())) + Arvo;
}
// Opens one object's part of a record; the fields after it belong to that object until the next
// such header.
QByteArray MlOtsake(uint32_t Idx) { return QByteArray(1, '\1') + U32(Idx); }

// Teachers of the demo school with a registry session whose cost-centre
// and billing-code registers hold a few codes, one of them passive.
class LaskutunnisteTest : public InfoGridTest {
 protected:
  void SetUp() override {
    InfoGridTest::SetUp();
    if (HasFatalFailure()) return;
    const int portti = FReg.StartTcp();
    FStore = &TFakeCardStore::Install(FReg);
    FReg.SetReply("EVNT", "ok");
    fakesearch::Install(FReg, *FStore);
    savetest::UseRegisters(FKannat, {"kustalueet", "laskutunnisteet"});
    FSelkar = std::make_unique<TVuDerovuTalk>(&FKannat, false, ctOther);
    ASSERT_EQ(FSelkar->Connect(QStringLiteral("127.0.0.1"), portti, pTCP), csOk);
    // Only a plain pointer is handed over; FSelkar still owns the session, which is why TearDown
    // clears this pointer before it frees the session.
    SetSelkarTalk(FSelkar.get());
    // Cost centres: field 1 passive, 2 name, 3 code.
    FStore->Put("kustalueet", 1, {{2, "Hallinto"}, {3, "K100"}});
    FStore->Put("kustalueet", 2, {{2, "Lukio"}, {3, "K200"}});
    FStore->Put("kustalueet", 3, {{1, "1"}, {2, "Vanha"}, {3, "K900"}});
    // Billing codes: field 2 code, 3 name, 6-8 the identifiers it serves
    // (none: every one).
    FStore->Put("laskutunnisteet", 1, {{2, "T1"}, {3, "Yleinen"}});
    FStore->Put("laskutunnisteet", 2, {{2, "T2"}, {3, "Vain ykkonen"}, {6, "1"}});
    // Together with the two cards above, identifier 1 is offered T1 and T2, and identifier 2 is
    // offered T1 and T3.
    FStore->Put("laskutunnisteet", 3, {{2, "T3"}, {3, "Vain kakkonen"}, {7, "1"}});
    TSafeTList* opet = FKoulu->Opettajat();
    ASSERT_GE(opet->Count(), 3);
    for (int i = 0; i < 3; ++i) FOpe[i] = static_cast<TResurssi*>(opet->Items(i));
    FOpe[0]->SetKustannusPaikka(QStringLiteral("K100"));
    FServer.SetReply("MUUT", "ok");
    // Drops whatever the setup itself may have sent, so that counts in the tests start from zero.
    FServer.ClearRequests();
  }
  void TearDown() override {
    SetSelkarTalk(nullptr);
    FSelkar.reset();
    FReg.Stop();
    InfoGridTest::TearDown();
  }
  std::vector<QByteArray> Muut() const {
    std::vector<QByteArray> v;
    for (const TFakeVakriRequest& r : FServer.RequestsFor("MUUT")) v.push_back(r.Payload);
    return v;
  }
  // Runs the dialog for the objects through the sending routine, with
  // Toimi acting on it before its modal result is read.
  bool Aja(std::initializer_list<TObject*> Oliot, TVakriLaskuTunnisteet Osat,
           const std::function<int(TTMuutaLaskutunnisteDlg&)>& Toimi, const std::function<void()>& Sitten = {}) {
    TSafeTList l;
    for (TObject* o : Oliot) l.Add(o);
    // Only the start of the caption is given: the real one goes on with the object's name or
    // "(useita)", and the text here still matches it.
    FScript.ExpectModal(QStringLiteral("Muuta laskentatunnistetta: "), [&](TCustomForm& F) {
      auto& d = dynamic_cast<TTMuutaLaskutunnisteDlg&>(F);
      return Toimi(d);
    });
    // Queued after the dialog's own handler, since these windows open once the dialog has closed.
    if (Sitten) Sitten();
    return LaskutunnisteDialogi(FKoulu, &l, Osat);
  }
  static QStringList Rivit(TNumComboBox* C) {
    QStringList r;
    for (int i = 0; i < C->Count(); ++i) r << C->Items()->Strings(i);
    return r;
  }

  TFakeRegistryServer FReg;
  TFakeCardStore* FStore = nullptr;
  // Declared before FSelkar, which is given its address, so it is destroyed after it.
  TClientKannat FKannat;
  std::unique_ptr<TVuDerovuTalk> FSelkar;
  TResurssi* FOpe[3] = {};
};

TEST_F(LaskutunnisteTest, TheAskedPartsAreShownWithTheRegistrysActiveCodesAndTheObjectsValues) {
  Aja({FOpe[0]}, TVakriLaskuTunnisteet{kp, tun1, tnro}, [&](TTMuutaLaskutunnisteDlg& d) {
    EXPECT_EQ(d.Caption(), QStringLiteral("Muuta laskentatunnistetta: ") + FOpe[0]->LongCaption());
    EXPECT_TRUE(d.KPCombo->Visible());
    EXPECT_TRUE(d.Tun1Combo->Visible());
    EXPECT_FALSE(d.Tun2Combo->Visible());
    EXPECT_FALSE(d.Tun3Label->Visible());
    EXPECT_TRUE(d.TNroText->Visible());
    // Rows in the order cost centre, code 1, account, each label above its field.
    EXPECT_LT(d.KPLabel->Top(), d.KPCombo->Top());
    EXPECT_LT(d.KPCombo->Top(), d.Tun1Label->Top());
    EXPECT_LT(d.Tun1Combo->Top(), d.TNroLabel->Top());
    EXPECT_EQ(Rivit(d.KPCombo), (QStringList{QStringLiteral("K100 Hallinto"), QStringLiteral("K200 Lukio")}));
    EXPECT_EQ(Rivit(d.Tun1Combo), (QStringList{QStringLiteral("T1 Yleinen"), QStringLiteral("T2 Vain ykkonen")}));
    EXPECT_EQ(d.KPCombo->ItemIndex(), 0);
    EXPECT_EQ(d.Laskutunniste(kp), QStringLiteral("K100"));
    EXPECT_EQ(d.Laskutunniste(tun1), QString());
    EXPECT_EQ(d.TNroText->Text(), QString()) << "resources carry no account number";
    // Filling the fields with the stored values must not count as a change.
    EXPECT_FALSE(d.Muuttunut(all));
    TBitmap b;
    d.PaintTo(b);
    const QImage kuva = b.ToImage();
    kuva.save(testsupport::RenderPath(QStringLiteral("laskutunniste.png")));
    // The buttons sit in the bottom strip, inside the window.
    EXPECT_LE(d.Ok->Top() + d.AlaPaneeli->Top() + d.Ok->Height(), d.ClientHeight());
    EXPECT_GT(d.AlaPaneeli->Top(), d.LaskutunnistePanel->Top() + d.TNroText->Top() + d.TNroText->Height());
    return static_cast<int>(mrCancel);
  });
  EXPECT_TRUE(Muut().empty());
}

// Each shown row takes 40 pixels, so going from one part to three adds 2 * 40 = 80.
TEST_F(LaskutunnisteTest, TheHeightFitsTheShownRowsAndCannotChange) {
  int yksi = 0, kolme = 0;
  for (auto [osat, korkeus] : {std::pair{TVakriLaskuTunnisteet{tnro}, &yksi},
                               std::pair{TVakriLaskuTunnisteet{kp, tun2, tnro}, &kolme}}) {
    Aja({FOpe[1]}, osat, [&, k = korkeus](TTMuutaLaskutunnisteDlg& d) {
      *k = d.Height();
      EXPECT_EQ(d.Height(), d.LaskutunnistePanel->Top() + 8 + 40 * static_cast<int>(osat.Count()) +
                                d.AlaPaneeli->Height() + 45);
      d.SetHeight(d.Height() + 50);
      EXPECT_EQ(d.Height(), *k);
      return static_cast<int>(mrCancel);
    });
  }
  EXPECT_EQ(kolme - yksi, 80);
}

TEST_F(LaskutunnisteTest, OneChangeRecordCarriesTheChangedPartsOfEveryObject) {
  struct Tapaus {
    const char* Nimi;
    bool Vastaus;
    bool Lahtee;
  };
  for (const Tapaus& t : {Tapaus{"yes sends", true, true}, Tapaus{"no sends nothing", false, false}}) {
    SCOPED_TRACE(t.Nimi);
    FServer.ClearRequests();
    Aja({FOpe[0], FOpe[1], FOpe[2]}, TVakriLaskuTunnisteet{kp, tun1, tnro}, [&](TTMuutaLaskutunnisteDlg& d) {
      EXPECT_EQ(d.Caption(), QStringLiteral("Muuta laskentatunnistetta: (useita)"));
      // Row 1 is K200. It differs from K100 stored on the first teacher, and the other two get it
      // as well.
      d.KPCombo->SetItemIndex(1);
      EXPECT_TRUE(d.Muuttunut(kp));
      EXPECT_FALSE(d.Muuttunut(tun1));
      // tun2 was not asked for, so it has no field to change and reports false.
      EXPECT_FALSE(d.Muuttunut(tun2));
      d.Ok->Click();
      return d.ModalResult();
    }, [&] { Vastaa(QStringLiteral("Vahvista muutos"), t.Vastaus); });
    // Read after Aja has returned, as the record is sent only once the confirmation is answered.
    const auto m = Muut();
    if (!t.Lahtee) {
      EXPECT_TRUE(m.empty());
      continue;
    }
    ASSERT_EQ(m.size(), 1u);
    // Three objects share one request: each header is followed by the same K200 field, and the
    // untouched tun1 and tnro are not written at all.
    const QByteArray kentta = MlItem(204, "K200");
    EXPECT_EQ(m[0], MlOtsake(FOpe[0]->Idx()) + kentta + MlOtsake(FOpe[1]->Idx()) + kentta +
                        MlOtsake(FOpe[2]->Idx()) + kentta);
  }
}

TEST_F(LaskutunnisteTest, TypedValuesAndUnchangedOk) {
  // OK without a change asks and sends nothing.
  Aja({FOpe[0], FOpe[1]}, TVakriLaskuTunnisteet{kp, tnro}, [](TTMuutaLaskutunnisteDlg& d) {
    d.Ok->Click();
    return d.ModalResult();
  });
  EXPECT_TRUE(Muut().empty());
  // A typed caption counts as its code, anything else as typed (trimmed);
  // Enter in the last field moves to Ok and closes the dialog.
  Aja({FOpe[1]}, TVakriLaskuTunnisteet{kp, tun1, tnro}, [](TTMuutaLaskutunnisteDlg& d) {
    // With no row selected the value has to come from the typed text, which is then looked up
    // among the list's captions.
    d.KPCombo->SetItemIndex(-1);
    d.KPCombo->SetText(QStringLiteral("K200 Lukio"));
    EXPECT_EQ(d.Laskutunniste(kp), QStringLiteral("K200"));
    d.Tun1Combo->SetItemIndex(-1);
    // No row has this caption, so the text itself becomes the code, without its spaces.
    d.Tun1Combo->SetText(QStringLiteral("  OMA9 "));
    EXPECT_EQ(d.Laskutunniste(tun1), QStringLiteral("OMA9"));
    d.TNroText->SetText(QStringLiteral("5100"));
    QChar enter('\r');
    d.ComboKeyPress(d.TNroText, enter);
    EXPECT_EQ(d.ModalResult(), mrOk);
    return d.ModalResult();
  });
  const auto m = Muut();
  ASSERT_EQ(m.size(), 1u);
  // The fields follow the order of the parts: 204 cost centre, 205 code 1, 208 account. With one
  // object no confirmation is queued, and the record still goes out.
  EXPECT_EQ(m[0], MlOtsake(FOpe[1]->Idx()) + MlItem(204, "K200") + MlItem(205, "OMA9") + MlItem(208, "5100"));
}

// A refusal without the server's words is told in the catalogue's failed
// save, so it reads in the user's language.
TEST_F(LaskutunnisteTest, ARefusalWithoutAReasonIsToldInTheUsersLanguage) {
  // Has to be in place before the message is shown; the text expected below is the one given here
  // for 3967.
  TTestiKieli ruotsi({{3967, QStringLiteral("Sparandet misslyckades")}});
  FServer.SetReply("MUUT", "#ERROR");
  QString viesti;
  Aja({FOpe[1]}, TVakriLaskuTunnisteet{tnro}, [&](TTMuutaLaskutunnisteDlg& d) {
    d.TNroText->SetText(QStringLiteral("5100"));
    FScript.ExpectModal(QStringLiteral("Toiminto estetty"), [&](TCustomForm& F) {
      auto& r = dynamic_cast<TOptionRequForm&>(F);
      viesti = r.Viesti->Text();
      r.Ok->Click();
      return r.ModalResult();
    });
    d.Ok->Click();
    return d.ModalResult();
  });
  EXPECT_EQ(Muut().size(), 1u);
  EXPECT_EQ(viesti, QStringLiteral("Sparandet misslyckades"));
}

TEST_F(LaskutunnisteTest, F3PicksFromTheRegistryListOfTheFocusedPart) {
  bool hakuNakyy = true;
  QStringList rivit;
  Aja({FOpe[2]}, TVakriLaskuTunnisteet{tun2}, [&](TTMuutaLaskutunnisteDlg& d) {
    // The registry's picker over the part's list; its search button only
    // with right 15 in the register, which this user lacks.
    FScript.ExpectModal(QStringLiteral("Valitse laskentatunniste 2"), [&](TCustomForm& F) {
      auto& f = static_cast<TPickOne&>(F);
      hakuNakyy = f.HakuBtn && f.HakuBtn->Visible();
      TNumListBox* l = f.ValLista()->ValLista();
      for (int i = 0; i < l->Items()->Count(); ++i) rivit << l->Items()->Strings(i);
      const int t3 = static_cast<int>(rivit.indexOf(QStringLiteral("T3 Vain kakkonen")));
      l->SetItemIndex(t3);
      l->Click();
      f.Ok->Click();
      return f.ModalResult();
    });
    TVirtualKey f3 = VK_F3;
    d.ComboKeyUp(d.Tun2Combo, f3, {});
    // The handler takes the key by reference and zeroes it to mark it as used.
    EXPECT_EQ(f3, 0);
    EXPECT_EQ(d.Laskutunniste(tun2), QStringLiteral("T3"));
    return static_cast<int>(mrCancel);
  });
  // Codes for identifier 2 or for every identifier.
  EXPECT_EQ(rivit, (QStringList{QStringLiteral("T1 Yleinen"), QStringLiteral("T3 Vain kakkonen")}));
  EXPECT_FALSE(hakuNakyy);
}

// A grid's registry picker opens over the window the person works in, and
// the chosen card's field goes into the open cell editor.
TEST_F(LaskutunnisteTest, TheGridsRegistryPickerOpensOverTheActiveWindowAndFillsTheEditor) {
  // The least a column needs here: an edit mode that lets StartEdit open a text editor on it.
  struct TTeksti : TInfoSarake {
    TTeksti() { FEditMode = editText; }
    QString GetInfo(TObject*) override { return QString(); }
    QString GetEditTieto() override { return QString(); }
  };
  auto* s = new TTeksti;
  grid->AddSarake(s, QStringLiteral("Koe"), 100);
  grid->SetOverrideOikeudet(true);
  TBitmap b;
  grid->PaintTo(b);
  form->Widget()->window()->activateWindow();
  // The picker takes the active form as its parent, so the window must really be active before the
  // pick; ikkuna is compared with it at the end.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()->window()));
  ASSERT_EQ(Screen->ActiveForm(), form.get());
  ASSERT_TRUE(grid->StartEdit(s, 0));
  TCustomForm* ikkuna = nullptr;
  FScript.ExpectModal(QStringLiteral("Valitse kustannuspaikka"), [&](TCustomForm& F) {
    auto& f = static_cast<TPickOne&>(F);
    ikkuna = f.ParentForm();
    TNumListBox* l = f.ValLista()->ValLista();
    for (int i = 0; i < l->Items()->Count(); ++i)
      if (l->Items()->Strings(i) == QStringLiteral("K200 Lukio")) l->SetItemIndex(i);
    l->Click();
    f.Ok->Click();
    return f.ModalResult();
  });
  // The last argument names the card field that goes into the editor: field 3 of the chosen card
  // is its code, K200.
  EXPECT_TRUE(grid->PickEditTieto(QStringLiteral("Valitse kustannuspaikka"), QStringLiteral("kustalueet"),
                                  QStringLiteral("K3&K2"), QString(), 3));
  EXPECT_EQ(ikkuna, form.get());
  // The editor opened by StartEdit must still be open after the picker has closed, or the value
  // has nowhere to go.
  ASSERT_NE(grid->Edit(), nullptr);
  EXPECT_EQ(grid->Edit()->GetTieto(), QStringLiteral("K200"));
}

TEST_F(LaskutunnisteTest, CourseTypesShowTheirThirdCodeAndNoSessionOpensNothing) {
  TSafeTList* tyypit = FKoulu->KurssiTyypit();
  ASSERT_GT(tyypit->Count(), 0);
  auto* tyyppi = static_cast<TKurssiTyyppi*>(tyypit->Items(0));
  // For a course type the dialog's tun1 field is filled from Laskutunniste3, so the two numberings
  // differ.
  tyyppi->SetLaskutunniste3(QStringLiteral("T1"));
  Aja({tyyppi}, TVakriLaskuTunnisteet{tun1}, [](TTMuutaLaskutunnisteDlg& d) {
    EXPECT_EQ(d.Laskutunniste(tun1), QStringLiteral("T1"));
    return static_cast<int>(mrCancel);
  });

  // With the session gone the routine shows one message and returns false before the dialog opens.
  SetSelkarTalk(nullptr);
  Vastaa(QStringLiteral("Kirjaudu ensin Selkariin"));
  TSafeTList l;
  l.Add(FOpe[0]);
  EXPECT_FALSE(LaskutunnisteDialogi(FKoulu, &l, TVakriLaskuTunnisteet{kp}));
  // An empty set of parts also returns false: the session is still missing, yet no second message
  // is queued for it.
  EXPECT_FALSE(LaskutunnisteDialogi(FKoulu, &l, TVakriLaskuTunnisteet{}));
}

// Parts are passed as bits here: 2 is the cost centre and 4 is code 1, so 2 | 4 asks for both. The
// answers come back in muutetut as pairs of bit and text.
TEST_F(LaskutunnisteTest, TheLessonEditorsGridGetsTheChangedPartsBackInsteadOfARecord) {
  TSafeTList l;
  l.Add(FOpe[0]);
  std::vector<std::pair<uint8_t, QString>> muutetut;
  FScript.ExpectModal(QStringLiteral("Muuta laskentatunnistetta: "), [](TCustomForm& F) {
    auto& d = dynamic_cast<TTMuutaLaskutunnisteDlg&>(F);
    // The grid's own text wins over the teacher's stored code.
    EXPECT_EQ(d.Laskutunniste(kp), QStringLiteral("K200"));
    d.Tun1Combo->SetItemIndex(1);
    d.Ok->Click();
    return d.ModalResult();
  });
  const bool ok = KysyLaskutunnisteet(
      FKoulu, &l, 2 | 4, [](TObject*, uint8_t Osat) { return Osat == 2 ? QStringLiteral("K200") : QString(); },
      muutetut);
  EXPECT_TRUE(ok);
  // The cost centre is missing although K200 differs from the teacher's stored K100: a change is
  // measured against the text the grid supplied.
  EXPECT_EQ(muutetut, (std::vector<std::pair<uint8_t, QString>>{{4, QStringLiteral("T2")}}));
  EXPECT_TRUE(Muut().empty());
}

}  // namespace
