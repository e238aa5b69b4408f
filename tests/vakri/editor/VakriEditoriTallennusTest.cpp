// Saving the lesson editor's edits: the bytes of the change record and of
// the per-teacher requests as the fake timetabling server receives them,
// the student questions, and refusals that keep every edit pending.
#include <gtest/gtest.h>

#include "controls/skctrlsCombo.h"
#include "controls/TabCtrls.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "platform/ComCtrls.h"
#include "vakri/infogrids/VakriMuutRyhCtrlEditoriRes.h"
#include "vakri/infogrids/VakriMuutRyhCtrlHlo.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPalkkiNaytot.h"
#include "vakri/editor/VakriEditoriPalvelinTesti.h"

namespace editoritallennus {

// Joins the Idx of each list entry, four bytes each with the low byte first, in the list's own
// order. A null list gives an empty array, because the loop condition tests the pointer before the
// count.
QByteArray ListaOf(const TSafeTList* l) {
  QByteArray b;
  for (int i = 0; l && i < l->Count(); ++i) b += TOdotettuMuutos::U32(VakriOlio(l->Items(i))->Idx());
  return b;
}

QByteArray Luku(uint32_t v) { return FakeVakriCompactInt(static_cast<int32_t>(v)); }

// Puts a two-byte length, low byte first, before the bytes: "^^^^" becomes 04 00 and the four
// characters.
QByteArray L16(const QByteArray& b) {
  return QByteArray(1, static_cast<char>(b.size() & 0xFF)) + QByteArray(1, static_cast<char>(b.size() >> 8)) + b;
}

}  // namespace editoritallennus

using editoritallennus::L16;
using editoritallennus::ListaOf;
using editoritallennus::Luku;

// Each case edits the editor, scripts the questions, and builds the bytes
// the fake must receive.
TEST_F(EditoriPalvelinTest, SaveSendsOneChangeRecordInTheFieldOrder) {
  // Muokkaa opens the editor, makes the edits and scripts the answers. Odotettu runs after it but
  // before the save, and Over after the save. A case without its own Over expects no per-teacher
  // request at all.
  struct Tapaus {
    const char* Nimi;
    std::function<TEditori*()> Muokkaa;
    std::function<QByteArray()> Odotettu;
    std::function<QList<QByteArray>()> Over = [] { return QList<QByteArray>(); };
  };
  // A save brings the changed cards back as new objects: each is looked
  // up when used.
  auto* ope1 = VakriOlioAs<TResurssi>(FKoulu->Opettajat(), 1);
  auto* ope2 = VakriOlioAs<TResurssi>(FKoulu->Opettajat(), 2);
  TVakriBaseClass* kt = VakriOlio(FKoulu->KurssiTyypit()->Items(1));
  TResurssi* uusi = VakriOlioAs<TResurssi>(FKoulu->Oppilaat(), 30);
  TResurssi* uusi2 = VakriOlioAs<TResurssi>(FKoulu->Oppilaat(), 31);
  TVakriBaseClass* lahtija = VakriOlio(Ryhma(0)->OppResurssit()->Items(0));
  // Two different members of the same group, because two of the cases below each take one student
  // out of it.
  TVakriBaseClass* lahtija2 = VakriOlio(Ryhma(2)->OppResurssit()->Items(0));
  TVakriBaseClass* lahtija3 = VakriOlio(Ryhma(2)->OppResurssit()->Items(1));
  // The bars and fields every lesson sends: the user and the time.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(Palkki(i) && Palkki(i)->KetjuNext) << i;
  // Field 64 goes through Kentta, with no object of its own, so it relies on the Kentalle call
  // just before it having made this bar the current one. A missing bar is recorded as a failure
  // and adds nothing to the record.
  auto perus = [](TOdotettuMuutos& m, TPalkki* p) {
    if (!p) {
      ADD_FAILURE() << "no bar";
      return;
    }
    m.Kentalle(p->Idx(), 65, Tunniste());
    m.Kentta(64, "nyt");
  };
  // Declared outside the cases because the editor is opened with a plain pointer to the chain: it
  // has to exist until the loop has saved and deleted that editor.
  std::unique_ptr<TPalkkiKetju> kaksi;
  // Filled by Muokkaa from the editor's lists after the ticks and read by Odotettu, so the two
  // must run in that order.
  QByteArray oppA, oppB;
  QString poistoViesti;
  const Tapaus tapaukset[] = {
      {"course type on the second tab",
       [&] {
         TEditori* e = Avaa({Palkki(0)});
         e->Pohja->SetTabIndex(1);
         e->PohjaChange(e->Pohja);
         e->EditKTyyppi()->ChangeData(IntToVarRaw(static_cast<int32_t>(kt->Idx())));
         return e;
       },
       [&] {
         TOdotettuMuutos m;
         perus(m, Palkki(0));
         // Field 61 comes ahead of the user and the time. This call writes the header of the
         // second bar, so perus finds the bar already current and adds no second header.
         m.Kentalle(Palkki(0)->KetjuNext->Idx(), 61, Luku(kt->Idx()));
         perus(m, Palkki(0)->KetjuNext);
         return m.Tavut;
       }},
      {"only per-teacher data",
       [&] {
         TEditori* e = Avaa({Palkki(0)});
         auto* t = new TPalkinResurssinTieto();
         t->SetResurssi(ope1);
         t->SetKurssiTyyppi(dynamic_cast<TKurssiTyyppi*>(kt));
         t->SetTAMoodi(2);
         e->ResurssienTiedotCtrl()->Tiedot()->Add(t);
         e->ResurssienTiedotMuuttui(nullptr);
         return e;
       },
       [&] {
         TOdotettuMuutos m;
         // No field of the bars was edited, yet both bars of the chain are still sent with the
         // user and the time. The teacher's row itself travels in the separate OVER request.
         perus(m, Palkki(0));
         perus(m, Palkki(0)->KetjuNext);
         return m.Tavut;
       },
       [&] {
         // Four numbers of four bytes, then the text with its length (2 + 4 bytes) and two closing
         // bytes, 24 in all. The last array is given its length because a plain literal would end
         // at the zero byte.
         return QList<QByteArray>{TOdotettuMuutos::U32(Palkki(0)->Idx()) + TOdotettuMuutos::U32(ope1->Idx()) +
                                  TOdotettuMuutos::U32(kt->Idx()) + TOdotettuMuutos::U32(0) + L16("^^^^") +
                                  QByteArray("\x02\x00", 2)};
       }},
      {"a locked group",
       [&] {
         // The lock is set straight on the model, and the loop takes it off after the case. One
         // student is added and one removed, but only the add question and a message are scripted:
         // a remove question would not fit the script.
         Ryhma(0)->SetLukittu(true);
         TEditori* e = Avaa({Palkki(1)});
         Rastita(e, vakrityyppi::Oppilas, uusi, true);
         Rastita(e, vakrityyppi::Oppilas, lahtija, false);
         oppA = ListaOf(e->EditData(0)->OppRes);
         VastaaLisays(1);
         Viesti(QStringLiteral("Valintojen muuttaminen"));
         return e;
       },
       [&] {
         TOdotettuMuutos m;
         perus(m, Palkki(1));
         m.Opiskelijat(Palkki(1)->Idx(), "A", oppA);
         perus(m, Palkki(1)->KetjuNext);
         return m.Tavut;
       }},
      {"students removed, the box left empty",
       [&] {
         kaksi = std::make_unique<TPalkkiKetju>();
         kaksi->AddPalkki(Palkki(5));
         kaksi->AddPalkki(Palkki(7));
         kaksi->Jarjesta(nullptr, thVakriUser);
         kaksi->UpdateCache();
         TEditori* e = Avaa({kaksi.get(), Palkki(6)});
         Rastita(e, vakrityyppi::Oppilas, lahtija3, false);
         oppA = ListaOf(e->EditData(0)->OppRes);
         QString* viesti = &poistoViesti;
         // 0 answers Yes with the box unticked, which gives the option text "D"; with the box
         // ticked the next case gets "DK" at the end. The message is kept for the checks after the
         // loop.
         VastaaPoisto(0, viesti);
         return e;
       },
       [&] {
         TOdotettuMuutos m;
         for (TPalkki* p : {Palkki(5), Palkki(7), Palkki(6)}) {
           perus(m, p);
           // The option text is written only when it differs from the last one, so "D" appears
           // once, under bar 5. Bars 7 and 6 get just their student list in field 49.
           m.Opiskelijat(p->Idx(), "D", oppA);
           perus(m, p->KetjuNext);
         }
         return m.Tavut;
       }},
      {"students asked once per position over two placements and two chains",
       [&] {
         // One chain with the placements of both periods, and a second
         // lesson of the same pair.
         kaksi = std::make_unique<TPalkkiKetju>();
         kaksi->AddPalkki(Palkki(5));
         kaksi->AddPalkki(Palkki(7));
         kaksi->Jarjesta(nullptr, thVakriUser);
         kaksi->UpdateCache();
         TEditori* e = Avaa({kaksi.get(), Palkki(6)});
         EXPECT_TRUE(e->Identical());
         // First group: one new, one gone; second group: one new.
         Rastita(e, vakrityyppi::Oppilas, uusi, true);
         Rastita(e, vakrityyppi::Oppilas, lahtija2, false);
         oppA = ListaOf(e->EditData(0)->OppRes);
         // The second group's bar is on the second tab, so the tab is changed before the tick for
         // it to land in EditData(1).
         e->Pohja->SetTabIndex(1);
         e->PohjaChange(e->Pohja);
         Rastita(e, vakrityyppi::Oppilas, uusi2, true);
         oppB = ListaOf(e->EditData(1)->OppRes);
         // The answers are used in this order: add and remove for the first group, then add for
         // the second. Choice 2 gives "AR" and the ticked box "DK", hence "ARDK"; choice 1 gives
         // "A". Three answers cover all three pairs of bars.
         VastaaLisays(2);
         VastaaPoisto(1);
         VastaaLisays(1);
         return e;
       },
       [&] {
         TOdotettuMuutos m;
         for (TPalkki* p : {Palkki(5), Palkki(7), Palkki(6)}) {
           perus(m, p);
           // The text alternates between "ARDK" and "A" here, so field 17 is written for all six
           // bars, unlike in the case above.
           m.Opiskelijat(p->Idx(), "ARDK", oppA);
           perus(m, p->KetjuNext);
           m.Opiskelijat(p->KetjuNext->Idx(), "A", oppB);
         }
         return m.Tavut;
       }},
      {"a virtual placement",
       [&] {
         TPalkki* v = FKoulu->FindPalkki(FVirtuaali);
         EXPECT_TRUE(v && v->IsVirtSijoitus());
         // The null result stops the test at the loop's ASSERT_NE. The cast gives both returns of
         // the lambda the same type.
         if (!v) return static_cast<TEditori*>(nullptr);
         TEditori* e = Avaa({v});
         e->EditPalTunnus()->ChangeDataText(QStringLiteral("VIRT"));
         return e;
       },
       [&] {
         // The fields are the tray chain's own bars', under the placement.
         TOdotettuMuutos m;
         m.VirtualLink(FVirtuaali);
         m.Kentalle(Palkki(3)->Idx(), 60, "VIRT");
         perus(m, Palkki(3));
         perus(m, Palkki(3)->KetjuNext);
         return m.Tavut;
       }},
      {"teachers ticked",
       [&] {
         TEditori* e = Avaa({Palkki(1)});
         Rastita(e, vakrityyppi::Opettaja, ope1, true);
         Rastita(e, vakrityyppi::Opettaja, ope2, true);
         return e;
       },
       [&] {
         TOdotettuMuutos m;
         perus(m, Palkki(1));
         // The ticked teachers are read from the open editor, so the bytes must be built before
         // the save. Fields 49 and 56 follow the user and the time, while 60 and 61 precede them.
         m.Kentta(56, ListaOf(Editori()->EditData(0)->OpeRes));
         perus(m, Palkki(1)->KetjuNext);
         return m.Tavut;
       }},
  };
  for (const Tapaus& c : tapaukset) {
    SCOPED_TRACE(c.Nimi);
    FServer.ClearRequests();
    TEditori* e = c.Muokkaa();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->Ok->Enabled());
    // Built before the click, from the lists and bars as they stand with the edits still pending.
    const QByteArray odotettu = c.Odotettu();
    e->OkClick(e->OkOpen);
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    const auto muut = Pyynnot("MUUT");
    ASSERT_EQ(muut.size(), 1u);
    EXPECT_EQ(muut[0].SchoolId, FDemo.KouluId);
    EXPECT_EQ(muut[0].Payload, odotettu);
    QList<QByteArray> over;
    for (const auto& r : Pyynnot("OVER")) over << r.Payload;
    EXPECT_EQ(over, c.Over());
    // Looked up again instead of using e, so that a window that has already closed is not deleted
    // twice; deleting null does nothing.
    delete Editori();
    Ryhma(0)->SetLukittu(false);
  }
  // The remove question counts and names the leaving student.
  EXPECT_TRUE(poistoViesti.startsWith(QStringLiteral("Ryhmältä löytyy opiskelijoita, jotka eivät ole enää mukana "
                                                     "yhdelläkään ryhmän tunnilla. (1 kpl)")))
      << poistoViesti.toStdString();
  EXPECT_TRUE(poistoViesti.endsWith(QStringLiteral("\r\n\r\n") + lahtija3->Caption())) << poistoViesti.toStdString();
}

TEST_F(EditoriPalvelinTest, EveryPlacementTickedSendsNothing) {
  // "Tallenna ja poistu" from the button and from the menu: the notice,
  // the placements' tab, nothing sent, and the window closes unasked.
  for (const bool valikosta : {false, true}) {
    SCOPED_TRACE(valikosta ? "menu" : "button");
    TEditori* e = Avaa({Palkki(0), Palkki(1)});
    ASSERT_NE(e, nullptr);
    e->EditPalTunnus()->ChangeDataText(QStringLiteral("X1"));
    // Ticking every placement already brings up a box with this title. The second box, whose text
    // is checked, comes from the save.
    Viesti(QStringLiteral("Palkin muutos"));
    e->SijoituksetCtrl()->SetCheckLista(e->SijoituksetCtrl()->Oliot());
    e->SijoituksetCheckClick(nullptr);
    QString teksti;
    Viesti(QStringLiteral("Palkin muutos"), &teksti);
    e->OkClick(valikosta ? static_cast<TObject*>(e->TallennaJaPoistuMenu) : e->Ok);
    EXPECT_EQ(teksti, QStringLiteral("Yhtään sijoitusta ei ole valittu muokattavaksi."));
    EXPECT_TRUE(Pyynnot("MUUT").empty());
    EXPECT_EQ(e->AlaPohja->ActivePage(), e->SijoituksetTab);
    // Lets the closing of the window finish. Everything read through e has to come before this,
    // since the editor is expected to be gone afterwards.
    Application->ProcessMessages();
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    EXPECT_EQ(Editori(), nullptr);
    delete Editori();
  }
}

// An empty request to the open editor with pending edits: Yes saves them,
// and the window is emptied as after No.
TEST_F(EditoriPalvelinTest, AnEmptyRequestAfterASavedQuestionEmptiesTheWindow) {
  TEditori* e = Avaa({Palkki(0)});
  ASSERT_NE(e, nullptr);
  e->EditPalTunnus()->ChangeDataText(QStringLiteral("UUSI"));
  FServer.ClearRequests();
  FScript.ExpectModal(QStringLiteral("Tallennetaanko?"), [](TCustomForm& Form) {
    auto* r = dynamic_cast<TOptionRequForm*>(&Form);
    if (!r) return static_cast<int>(mrCancel);
    r->Yes->Click();
    return r->ModalResult();
  });
  // The same window must be reused, not a new one opened. The empty list also leaves the parent
  // control with nothing to offer.
  EXPECT_EQ(Avaa({}), e);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(Pyynnot("MUUT").size(), 1u);
  EXPECT_EQ(e->Ketjut()->Count(), 0);
  delete Editori();
}

// A refusal or a lost connection: the server's text is shown (a bare
// protocol marker as the failed save), every edit
// stays pending, the window stays open and nothing more is sent.
TEST_F(EditoriPalvelinTest, RefusedSaveKeepsEveryEditPending) {
  // Kasikirjoitus arms the fake just before the save. Over is the number of per-teacher requests
  // that still go out: none when the change record itself fails, one when the first row is
  // refused.
  struct Tapaus {
    const char* Nimi;
    std::function<void()> Kasikirjoitus;
    QString Viesti;
    size_t Over;
  };
  const Tapaus tapaukset[] = {
      {"change record refused", [this] { FFake.Hylkaa("MUUT", "#ERROR Tiedosto on lukittu"); },
       QStringLiteral("Tiedosto on lukittu"), 0},
      {"per-teacher row refused", [this] { FFake.Hylkaa("OVER", "error"); },
       QStringLiteral("Tallennus epäonnistui"), 1},
      {"connection dropped", [this] { FFake.Katkaise("MUUT"); }, QStringLiteral("Yhteys palvelimelle katkesi"), 0},
  };
  auto* ope1 = VakriOlioAs<TResurssi>(FKoulu->Opettajat(), 1);
  for (const Tapaus& c : tapaukset) {
    SCOPED_TRACE(c.Nimi);
    if (!FTalk->Connected()) {
      // The previous case dropped the connection: a new session.
      SetVakriTalk(nullptr);
      // The global pointer is cleared first because this assignment destroys the client it pointed
      // to. The new one is registered only once the login has succeeded.
      FTalk = Kirjaudu(QStringLiteral("paakayttaja"));
      ASSERT_TRUE(FTalk);
      SetVakriTalk(FTalk.get());
    }
    FServer.ClearRequests();
    TEditori* e = Avaa({Palkki(0), Palkki(1)});
    ASSERT_NE(e, nullptr);
    e->EditPalTunnus()->ChangeDataText(QStringLiteral("UUSI"));
    Rastita(e, vakrityyppi::Opettaja, ope1, true);
    auto* t = new TPalkinResurssinTieto();
    t->SetResurssi(ope1);
    t->SetTAMoodi(1);
    e->ResurssienTiedotCtrl()->Tiedot()->Add(t);
    e->ResurssienTiedotMuuttui(nullptr);
    c.Kasikirjoitus();
    QString teksti;
    Viesti(QStringLiteral("Opetustiedot"), &teksti);
    e->OkClick(e->Ok);
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    EXPECT_EQ(teksti, c.Viesti);
    ASSERT_EQ(Editori(), e);
    // The change record is received once in every case, even when the connection is then cut: it
    // is not sent again.
    EXPECT_EQ(Pyynnot("MUUT").size(), 1u);
    EXPECT_EQ(Pyynnot("OVER").size(), c.Over);
    EXPECT_EQ(e->EditData(0)->Tunnus, QStringLiteral("UUSI"));
    EXPECT_GE(e->EditData(0)->OpeRes->IndexOf(VakriItem(ope1)), 0);
    EXPECT_TRUE(e->Opet());
    EXPECT_EQ(e->ResurssienTiedotCtrl()->Tiedot()->Count(), 1);
    EXPECT_TRUE(e->Ok->Enabled());
    EXPECT_TRUE(e->OkOpen->Enabled());
    delete e;
  }
}
