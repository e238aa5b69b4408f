// The lesson editor following the model while it is open: its own save
// coming back through the change feed, and other clients' changes pushed
// by the fake timetabling server, the update timer stepped by hand.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "Utils/Locale.h"
#include "controls/skctrlsCheck.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "vakri/editor/VakriEditoriPalvelinTesti.h"
#include "vakri/infogrids/VakriMuutRyhCtrlEditoriRes.h"

namespace {

QByteArray U32(uint32_t v) { return TOdotettuMuutos::U32(v); }

// Another client's change record: one field of one object.
QByteArray Muutos(uint32_t Olio, uint8_t Kentta, const QByteArray& Arvo) {
  TOdotettuMuutos m;
  m.Kentalle(Olio, Kentta, Arvo);
  return m.Tavut;
}

// The chain placed on a grid lesson that has an alternative, at the
// alternative time.
void VaihtoehtoiseenAikaan(TVakriKoulu* K, TPalkki* Ketju) {
  TSijGridTunti* tunti = VakriOlioAs<TSijGridTunti>(VakriOlioAs<TSijGridPaiva>(K->DefaultGrid()->Paivat(), 0)->Tunnit(), 0);
  TSijGridTunti* vaihtoehto = K->CreateSijGridTunti(tunti->Nimi());
  vaihtoehto->SetAlkaa(tunti->Alkaa() + 30);
  vaihtoehto->SetKesto(tunti->Kesto());
  vaihtoehto->SetAltEmo(tunti);
  tunti->SetAltTunti(vaihtoehto);
  for (TPalkki* p = Ketju; p; p = p->KetjuNext) {
    p->SetPaiva(1);
    p->SetAlkaa(static_cast<uint16_t>(vaihtoehto->Alkaa()));
    p->GridTunnit()->Add(VakriItem(vaihtoehto));
  }
  K->HandleChanges();
}

// Gives its own layout of the lunch-shift note.
class TVuoroLocale : public TBaseLocale {
 public:
  TVuoroLocale() : TBaseLocale(1) {}
  QString GetText(int32_t id, int32_t, int32_t) override {
    return id == 9575 ? QStringLiteral("Vuoroissa %d ja %d opiskelijaa") : QString();
  }
};

}  // namespace

TEST_F(EditoriPalvelinTest, SaveComesBackThroughTheFeedWithNothingPending) {
  TEditori* e = Avaa({Palkki(0)});
  ASSERT_NE(e, nullptr);
  e->EditPalTunnus()->ChangeDataText(QStringLiteral("TALLENNETTU"));
  ASSERT_TRUE(e->OkOpen->Enabled());
  e->OkClick(e->OkOpen);
  ASSERT_EQ(Editori(), e);
  EXPECT_EQ(Palkki(0)->Tunnus(), QStringLiteral("TALLENNETTU"));
  EXPECT_EQ(e->OrigData(0)->Tunnus, QStringLiteral("TALLENNETTU"));
  EXPECT_EQ(e->EditData(0)->Tunnus, QStringLiteral("TALLENNETTU"));
  EXPECT_EQ(e->EditData(0)->PalkkiIdx, Palkki(0)->Idx());
  EXPECT_FALSE(e->Ok->Enabled());
  EXPECT_FALSE(e->OkOpen->Enabled());
  EXPECT_FALSE(e->EditPalTunnus()->DataChanged());
  EXPECT_EQ(e->KysyTallennus(true), 0);

  // A second client of the server finds the saved lesson.
  std::unique_ptr<TVakriKoulutManagerClient> toinen = Kirjaudu(QStringLiteral("toinen"));
  ASSERT_TRUE(toinen);
  ASSERT_TRUE(toinen->HaeSallitutKoulut(false, false));
  TVakriKoulu* k2 = toinen->AvaaKoulu(FDemo.Tiedosto, true);
  ASSERT_NE(k2, nullptr);
  ASSERT_NE(k2->FindPalkki(FPalkit[0]), nullptr);
  EXPECT_EQ(k2->FindPalkki(FPalkit[0])->Tunnus(), QStringLiteral("TALLENNETTU"));
  toinen->Disconnect();
}

TEST_F(EditoriPalvelinTest, PushedChangesKeepTheUnsavedEdits) {
  TEditori* e = Avaa({Palkki(0)});
  ASSERT_NE(e, nullptr);
  auto* ope1 = VakriOlioAs<TResurssi>(FKoulu->Opettajat(), 1);
  auto* ope2 = VakriOlioAs<TResurssi>(FKoulu->Opettajat(), 2);
  const uint32_t ope2Idx = ope2->Idx();
  TVakriBaseClass* kt = VakriOlio(FKoulu->KurssiTyypit()->Items(1));
  const uint32_t ktIdx = kt->Idx();
  ASSERT_NE(Palkki(0)->KurssiTyyppi(nullptr, false), kt);
  // A typed lesson identifier and two teachers' pending rows.
  e->EditPalTunnus()->SetFocus();
  e->EditPalTunnus()->ChangeDataText(QStringLiteral("KIRJOITETTU"));
  for (TResurssi* r : {ope1, ope2}) {
    auto* t = new TPalkinResurssinTieto();
    t->SetResurssi(r);
    t->SetTAMoodi(1);
    e->ResurssienTiedotCtrl()->Tiedot()->Add(t);
  }
  const bool fokus = e->EditPalTunnus()->Focused();

  std::unique_ptr<TVakriKoulutManagerClient> toinen = Kirjaudu(QStringLiteral("toinen"));
  ASSERT_TRUE(toinen);
  // Another user changes the lesson's course type.
  ASSERT_TRUE(toinen->SaveMuutokset(FDemo.KouluId, Muutos(FPalkit[0], 61, FakeVakriCompactInt(static_cast<int32_t>(ktIdx)))));
  ASSERT_TRUE(Paivita([&] { return Palkki(0)->KurssiTyyppi(nullptr, false) && Palkki(0)->KurssiTyyppi(nullptr, false)->Idx() == ktIdx; }));
  ASSERT_EQ(Editori(), e);
  EXPECT_EQ(e->EditData(0)->Kurssityyppi, ktIdx);
  EXPECT_EQ(e->OrigData(0)->Kurssityyppi, ktIdx);
  EXPECT_EQ(e->EditData(0)->Tunnus, QStringLiteral("KIRJOITETTU"));
  EXPECT_NE(e->OrigData(0)->Tunnus, QStringLiteral("KIRJOITETTU"));
  EXPECT_EQ(e->EditPalTunnus()->GetDataText(), QStringLiteral("KIRJOITETTU"));
  EXPECT_TRUE(e->EditPalTunnus()->DataChanged());
  EXPECT_EQ(VarRawToInt(e->EditKTyyppi()->GetData()), static_cast<int32_t>(ktIdx));
  EXPECT_TRUE(e->Ok->Enabled());
  EXPECT_EQ(e->EditPalTunnus()->Focused(), fokus);
  EXPECT_EQ(e->ResurssienTiedotCtrl()->Tiedot()->Count(), 2);

  // Several pushes in a row, one of them deleting a teacher with a row.
  ASSERT_TRUE(toinen->SaveMuutokset(FDemo.KouluId, Muutos(FPalkit[0], 51, "toisen lisätieto")));
  ASSERT_TRUE(toinen->PoistaOlioita(FDemo.KouluId, vakrityyppi::Opettaja, U32(ope2Idx), QString()));
  ASSERT_TRUE(toinen->SaveMuutokset(FDemo.KouluId, Muutos(FPalkit[0], 63, "muistiin")));
  ASSERT_TRUE(Paivita([&] { return Palkki(0)->Muistiinpanot() == QStringLiteral("muistiin") && !FKoulu->FindOlio(ope2Idx, 0); }));
  ASSERT_EQ(Editori(), e);
  EXPECT_EQ(e->EditData(0)->Tunnus, QStringLiteral("KIRJOITETTU"));
  EXPECT_EQ(e->EditData(0)->Muistiinpanot, QStringLiteral("muistiin"));
  EXPECT_EQ(e->EditData(0)->Kurssityyppi, ktIdx);
  ASSERT_EQ(e->ResurssienTiedotCtrl()->Tiedot()->Count(), 1);
  EXPECT_EQ(static_cast<TPalkinResurssinTieto*>(e->ResurssienTiedotCtrl()->Tiedot()->Items(0))->Resurssi(), ope1);
  EXPECT_TRUE(e->Ok->Enabled());

  // The edited lesson deleted: the editor empties and says the edits were
  // not saved.
  QString viesti;
  Viesti(QStringLiteral("Opetustiedot"), &viesti);
  ASSERT_TRUE(toinen->PoistaOlioita(FDemo.KouluId, vakrityyppi::Palkki,
                                    U32(FPalkit[0]) + U32(Palkki(0)->KetjuNext->Idx()), QString()));
  ASSERT_TRUE(Paivita([&] { return Palkki(0) == nullptr; }));
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_TRUE(viesti.startsWith(QStringLiteral("Muokkaamaasi palkkia ei enää löytynyt."))) << viesti.toStdString();
  ASSERT_EQ(Editori(), e);
  EXPECT_EQ(e->Ketju(), nullptr);
  EXPECT_EQ(e->EditTiedot()->Count(), 0);
  EXPECT_FALSE(e->Ok->Enabled());
  toinen->Disconnect();
}

// The alternative start goes back into the reloaded tab only when the user
// changed it: another user's change is not turned back, an edit stays.
TEST_F(EditoriPalvelinTest, TheAlternativeStartIsCarriedOnlyWhenEdited) {
  TPalkki* alt = Palkki(0);
  VaihtoehtoiseenAikaan(FKoulu, alt);
  ASSERT_TRUE(alt->AlkaaMyohemmin());
  TEditori* e = Avaa({alt});
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(e->EditAlkaaMyohemmin()->EnabledStatus());
  ASSERT_TRUE(e->EditData(0)->AlkaaMyohemmin);
  e->EditPalTunnus()->ChangeDataText(QStringLiteral("KIRJOITETTU"));
  // Another user moves the lesson to its normal start.
  auto muutos = [&](const std::function<void()>& Muuta) {
    e->MuutosAlkaa();
    Muuta();
    FKoulu->HandleChanges();
    e->MuutosPaattyi();
  };
  muutos([&] {
    for (TPalkki* p : {alt, alt->KetjuNext}) p->SetAlkaaMyohemmin(false);
  });
  ASSERT_FALSE(alt->AlkaaMyohemmin());
  ASSERT_EQ(Editori(), e);
  EXPECT_FALSE(e->EditData(0)->AlkaaMyohemmin);
  EXPECT_EQ(e->EditAlkaaMyohemmin()->GetData(), QByteArray());
  EXPECT_FALSE(e->EditAlkaaMyohemmin()->DataChanged());
  EXPECT_EQ(e->EditData(0)->Tunnus, QStringLiteral("KIRJOITETTU"));
  EXPECT_TRUE(e->Ok->Enabled());

  // Ticked again with the mouse: the tick survives the next change.
  QWidget* ruutu = e->EditAlkaaMyohemmin()->Box(0)->Widget();
  ruutu->window()->activateWindow();
  QApplication::processEvents();
  QTest::mouseClick(ruutu, Qt::LeftButton, Qt::NoModifier, QPoint(6, ruutu->height() / 2));
  Application->ProcessMessages();
  ASSERT_TRUE(e->EditData(0)->AlkaaMyohemmin);
  muutos([&] { alt->SetMuistiinpanot(QStringLiteral("muistiin")); });
  EXPECT_TRUE(e->EditData(0)->AlkaaMyohemmin);
  EXPECT_EQ(e->EditAlkaaMyohemmin()->GetData(), QByteArray("1"));
  EXPECT_TRUE(e->EditAlkaaMyohemmin()->DataChanged());
  EXPECT_EQ(e->EditData(0)->Muistiinpanot, QStringLiteral("muistiin"));
}

// Another user's change while the user types in a field: the field keeps
// its text, caret and selection; the other fields show the change.
TEST_F(EditoriPalvelinTest, TheFieldBeingTypedInIsLeftAloneByAChange) {
  TEditori* e = Avaa({Palkki(0)});
  ASSERT_NE(e, nullptr);
  QWidget* rivi = e->EditPalTunnus()->Edit(0)->Widget();
  rivi->window()->activateWindow();
  QApplication::processEvents();
  QTest::mouseClick(rivi, Qt::LeftButton, Qt::NoModifier, QPoint(8, rivi->height() / 2));
  auto fokus = [rivi] { return QApplication::focusWidget() ? QApplication::focusWidget() : rivi; };
  QTest::keyClick(fokus(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(fokus(), QStringLiteral("ABCDEF"));
  QTest::keyClick(fokus(), Qt::Key_Home);
  QTest::keyClick(fokus(), Qt::Key_Right);
  QTest::keyClick(fokus(), Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(fokus(), Qt::Key_Right, Qt::ShiftModifier);
  auto* le = qobject_cast<QLineEdit*>(fokus());
  ASSERT_NE(le, nullptr);
  ASSERT_EQ(le->selectedText(), QStringLiteral("BC"));

  std::unique_ptr<TVakriKoulutManagerClient> toinen = Kirjaudu(QStringLiteral("toinen"));
  ASSERT_TRUE(toinen);
  ASSERT_TRUE(toinen->SaveMuutokset(FDemo.KouluId, Muutos(FPalkit[0], 51, "toisen lisätieto")));
  ASSERT_TRUE(Paivita([&] { return Palkki(0)->Lisatietoja() == QStringLiteral("toisen lisätieto"); }));
  ASSERT_EQ(Editori(), e);
  EXPECT_EQ(e->EditLisatietoja()->GetDataText(), QStringLiteral("toisen lisätieto"));
  EXPECT_EQ(QApplication::focusWidget(), le);
  EXPECT_EQ(le->text(), QStringLiteral("ABCDEF"));
  EXPECT_EQ(le->selectedText(), QStringLiteral("BC"));
  EXPECT_EQ(e->EditData(0)->Tunnus, QStringLiteral("ABCDEF"));
  toinen->Disconnect();
}

// The lunch-shift note counts the students of the lessons at the normal and
// at the alternative start into its text, whatever the text's layout.
TEST_F(EditoriPalvelinTest, TheLunchShiftNoteCountsTheStudentsOfBothStarts) {
  VaihtoehtoiseenAikaan(FKoulu, Palkki(0));
  const int myohemmin = Palkki(0)->OppCount(false, true) + Palkki(0)->KetjuNext->OppCount(false, true);
  ASSERT_GT(myohemmin, 0);
  TEditori* e = Avaa({Palkki(0)});
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(e->RuokaOhje()->Visible());
  EXPECT_EQ(e->RuokaOhje()->Text(), QStringLiteral("Jakautuminen vuoroihin: 0 / %1").arg(myohemmin));
  SetGlobalLocale(std::make_unique<TVuoroLocale>());
  e->PaivitaRuokaOhje();
  const QString teksti = e->RuokaOhje()->Text();
  SetGlobalLocale(nullptr);
  EXPECT_EQ(teksti, QStringLiteral("Vuoroissa 0 ja %1 opiskelijaa").arg(myohemmin));
}
