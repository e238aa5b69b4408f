/*
 * Drives the panels of the base data form against a fake timetabling server and checks three
 * things after each user action: the exact request bytes, the message shown and what the panel
 * keeps. A test fills a panel through its edit fields or a grid column, saves, and reads the
 * request log back by command name. An accepted change is stored by the fake and pushed back as a
 * change record, and the panel's grid is checked after that round trip. Message boxes are
 * scripted, so the expected box has to be registered before the call that opens it.
 */
#include <gtest/gtest.h>

#include "PerustietoIkkunaTesti.h"

#include "vakri/basedata/VakriLisaaTALajejaForm.h"

#include <QThread>
#include <QtEndian>
#include <atomic>
#include <memory>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLink.h"
#include "platform/Buttons.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "PerustiedotKysymykset.h"
#include "support/FakeCardStore.h"
#include "support/FakeVakriPerustiedot.h"
#include "support/KayttajanSyote.h"
#include "support/VakriTestiPalvelut.h"
#include "vakri/basedata/VakriPerustiedotForm.h"
#include "vakri/basedata/VakriPerustietoListaRes.h"
#include "vakri/basedata/VakriPerustietoListaTyypit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKurssit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/grid/VakriRyhmittelyCtrlArvot.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/grid/VakriRyhmittelyCtrlTyomaarat.h"
#include "vakri/infogrids/VakriMuutRyhCtrl.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTilat.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace perustietoresttest {

using perustietotesti::I16;
using perustietotesti::T16;
using perustietotesti::Item;
using perustietotesti::Otsake;
using perustietotesti::U32;

// The timetabling server's meaning of the resource items of a change
// record: the names, abbreviation, identifier and card number go to the
// resource card's fields (the fake's own store writes items as fields).
const std::map<int, int> ResurssiKentat = {{21, 11}, {22, 12}, {23, 10}, {24, 3}, {25, 250}};

// Adds a change handler that can refuse, and the helpers the tests share, to the window fixture,
// which supplies the form, the school, the fake server and the modal script. GoogleTest builds a
// new fixture for each test, so a refusal switched on in one test does not reach the next.
class ResPaneelitTest : public perustietotesti::PerustietoIkkunaTest {
 protected:
  void EnnenIkkunaa() override {
    AsennaPalvelin();
  }

  // "MUUT" on resources, refused on demand; the fake itself makes new
  // resources ("RES+") and puts students into classes ("COLK").
  void AsennaPalvelin() {
    // The school id is copied into the handler, while the refusal flag is read through the fixture
    // at each request. A test can therefore turn refusal on long after the handler was installed.
    const uint32_t koulu = FKoulu->KouluId();
    FServer.SetHandler("MUUT", [this, koulu](const TFakeVakriRequest& r, TFakeVakriServer& s) {
      if (FHylkaa) return TFakeVakriReply::Of("#ERROR Tieto on lukittu");
      const QByteArray& p = r.Payload;
      // Fields are gathered per object index and written after the whole payload is read. Several
      // items for one object so end in one stored card and one pushed change, not in one push per
      // item.
      std::map<uint32_t, std::map<int32_t, QByteArray>> muuttuneet;
      uint32_t nyt = 0;
      qsizetype pos = 0;
      while (pos < p.size()) {
        // The payload is a run of codes. Code 1 is followed by a four-byte object index and makes
        // that object the current one; another code is followed by a length byte and that many
        // bytes of value. The unsigned casts matter for values above 127: item 200, which project
        // saves use, would read as -56 where char is signed, and a long length would turn
        // negative.
        const auto koodi = static_cast<uint8_t>(p[pos++]);
        if (koodi == 1) {
          nyt = FakeVakriReadU32(p, pos);
          pos += 4;
          continue;
        }
        const qsizetype len = static_cast<uint8_t>(p[pos++]);
        const QByteArray arvo = p.mid(pos, len);
        pos += len;
        // The first item of an object loads its stored card into the map, and later items
        // overwrite single fields. The card built at the end thus keeps the fields that the
        // request did not mention.
        if (!muuttuneet.count(nyt) && !FakeVakriParseCard(s.Card(koulu, nyt), muuttuneet[nyt])) continue;
        // An item listed in the resource table is renumbered and other items keep their code as
        // the field number. For example item 22 with "Ulla" lands in field 12, while item 32 stays
        // field 32.
        const auto k = ResurssiKentat.find(koodi);
        muuttuneet[nyt][k == ResurssiKentat.end() ? koodi : k->second] = arvo;
      }
      for (const auto& [idx, kentat] : muuttuneet) Tallenna(s, koulu, idx, kentat);
      return TFakeVakriReply::Of("ok");
    });
  }
  // Stores the rebuilt card first and then pushes it, so the fake's store already agrees with what
  // the client is told. The length in the pushed record counts the leading "Y" as well: a card of
  // 50 bytes is announced as 51.
  static void Tallenna(TFakeVakriServer& s, uint32_t Koulu, uint32_t Idx, const std::map<int32_t, QByteArray>& K) {
    const QByteArray kortti = fakeserver::BuildRecordCard(static_cast<int32_t>(Idx), K);
    s.PutCard(Koulu, Idx, kortti);
    const QByteArray tietue = QByteArray("Y") + kortti;
    s.Push(QByteArray("CHG") + U32(Koulu) + U32(static_cast<uint32_t>(tietue.size())) + tietue);
  }

  // Selects the object in the panel's grid and takes it into the edit strip.
  void Valitse(TCustomPerusTietoEdit* P, TObject* Olio) {
    // The assertion below returns from this helper alone. If the panel refuses the selection the
    // test is marked failed, but the calling test goes on with its next line.
    TSafeTList l;
    l.Add(Olio);
    P->ListaCtrl()->SetValitutOliot(&l);
    ASSERT_TRUE(P->SetTiedot(true, true));
  }
  // Reads the next message titled Otsikko and closes it with OK.
  void Viesti(const QString& Otsikko, QString* Teksti) {
    // This registers an expectation and returns at once; the text is filled in later, when the box
    // opens during the action under test. The target string must therefore live until that action
    // is over, and null means that the caller does not need the text. A form of another kind is
    // reported and cancelled, so the modal loop still ends.
    FScript.ExpectModal(Otsikko, [Teksti](TCustomForm& F) {
      auto* r = dynamic_cast<TOptionRequForm*>(&F);
      EXPECT_NE(r, nullptr);
      if (!r) return static_cast<int>(mrCancel);
      if (Teksti) *Teksti = r->Viesti->Text();
      r->Ok->Click();
      return r->ModalResult();
    });
  }
  // Adds the column to the grid and hands back the same pointer with its own type, which lets the
  // case tables below create their columns inside an initialiser.
  template <class S>
  S* Sarake(TResTiedotCtrl* G, S* Uusi) {
    G->AddSarake(Uusi, QStringLiteral("S"), 80);
    return Uusi;
  }
  // Looks the student up in the school's list at each call, so calling it again after a save reads
  // the current state and not a remembered pointer. An entry of another class gives null.
  TOppilas* Oppilas(int i) const { return dynamic_cast<TOppilas*>(VakriOlio(FKoulu->Oppilaat()->Items(i))); }

  // While true, a "MUUT" request is answered with an error before its payload is read, so nothing
  // is stored or pushed. It has no effect on the fake's other commands.
  bool FHylkaa = false;
};

TEST_F(ResPaneelitTest, SavingAStudentSendsBothNamesAndTheGridShowsTheChangeWithTheSelectionKept) {
  TOppPerusTietoEdit* p = f->OppPerus();
  TOppilas* o = Oppilas(1);
  ASSERT_NE(o, nullptr);
  // The index and surname are copied before the save. Afterwards the row is compared by index and
  // not by address, so the check holds whether the change feed updates the student object or puts
  // another in its place.
  const uint32_t idx = o->Idx();
  const QString suku = o->Nimi();
  Valitse(p, o);
  EXPECT_EQ(p->OppSukuNimiEdit()->GetDataText(), suku);
  p->OppEtuNimiEdit()->SetText(QStringLiteral("Vilhelmiina"));
  ASSERT_TRUE(p->TallennaNappi()->Enabled());
  // Empties the log after the selection, so the counts below cover what the save itself sends.
  FServer.ClearRequests();
  p->TallennaClick();

  const auto muut = Pyynnot("MUUT");
  // One request carries both names although only the first name was edited. The count is an ASSERT
  // because the next line indexes the first element.
  ASSERT_EQ(muut.size(), 1u);
  EXPECT_EQ(muut[0].toHex(' '),
            (Otsake(idx) + Item(21, suku.toLatin1()) + Item(22, "Vilhelmiina")).toHex(' '));
  EXPECT_TRUE(Pyynnot("COLK").empty());

  // The change came back: the row shows it, the same student stays chosen.
  TObject* valittu = p->ListaCtrl()->SelectedOlio();
  ASSERT_NE(valittu, nullptr);
  EXPECT_EQ(VakriOlio(valittu)->Idx(), idx);
  EXPECT_EQ(static_cast<TOppilas*>(valittu)->Nimi2(), QStringLiteral("Vilhelmiina"));
  EXPECT_EQ(p->OppEtuNimiEdit()->GetDataText(), QStringLiteral("Vilhelmiina"));
  EXPECT_FALSE(p->TallennaNappi()->Enabled());
}

TEST_F(ResPaneelitTest, ARefusedSaveIsToldAndTheTypedNamesStay) {
  TOppPerusTietoEdit* p = f->OppPerus();
  TOppilas* o = Oppilas(2);
  const QString ennen = o->Nimi2();
  Valitse(p, o);
  p->OppEtuNimiEdit()->SetText(QStringLiteral("Ulla"));
  // Refusal starts after the student has been taken into the edit strip, so the save is the step
  // that fails.
  FHylkaa = true;
  QString viesti;
  Viesti(QStringLiteral("Virhe tallennettaessa"), &viesti);
  p->TallennaClick();
  EXPECT_TRUE(viesti.contains(QStringLiteral("Tieto on lukittu")));
  EXPECT_EQ(p->OppEtuNimiEdit()->GetDataText(), QStringLiteral("Ulla"));
  // The button stays enabled because the edit is still unsaved, and the student object must keep
  // the old first name since no change was pushed back.
  EXPECT_TRUE(p->TallennaNappi()->Enabled());
  EXPECT_EQ(Oppilas(2)->Nimi2(), ennen);
}

// A user who may not change base data sees the fields read-only (the
// face colour where the field's box is).
TEST_F(ResPaneelitTest, WithoutTheRightTheFieldsLookReadOnly) {
  TOppPerusTietoEdit* p = f->OppPerus();
  // Paints the form into a bitmap and samples one pixel inside the field, 8 from its right edge
  // and 6 from its bottom. QRgb keeps red in the high colour byte and TColor keeps it in the low
  // one, so the channels are put together again: red F0, green E1, blue D2 becomes D2E1F0. A plain
  // cast would swap red and blue.
  const auto vari = [this, p] {
    TBitmap b;
    f->PaintTo(b);
    TQuorEdit* e = p->OppSukuNimiEdit();
    const TPoint kohta = f->ScreenToClient(e->ClientToScreen(TPoint(e->Width() - 8, e->Height() - 6)));
    const QRgb v = b.ToImage().pixel(kohta.X, kohta.Y);
    return static_cast<TColor>(qRed(v) | qGreen(v) << 8 | qBlue(v) << 16);
  };
  for (bool oikeus : {false, true}) {
    SCOPED_TRACE(oikeus);
    // The right is set before the selection, and each round picks a different student. The field
    // state is thus worked out anew under the right being tested and not carried over from the
    // round before.
    FSaaMuuttaa = oikeus;
    Valitse(p, Oppilas(oikeus ? 2 : 1));
    EXPECT_EQ(p->OppSukuNimiEdit()->EnabledStatus(), oikeus);
    // The expected colours are system colour constants, so they are resolved to real RGB values
    // before being compared with a painted pixel.
    EXPECT_EQ(vari(), ColorToRGB(oikeus ? clWindow : clBtnFace));
  }
}

TEST_F(ResPaneelitTest, ANewStudentIsAddedThenPutIntoTheChosenClass) {
  TOppPerusTietoEdit* p = f->OppPerus();
  auto* luokka = VakriOlio(FKoulu->Luokat()->Items(0));
  ASSERT_NE(luokka, nullptr);
  p->UusiTieto(nullptr);
  p->OppSukuNimiEdit()->SetText(QStringLiteral("Aalto"));
  p->OppEtuNimiEdit()->SetText(QStringLiteral("Anni Maria"));
  // The class box takes its value in raw integer form, the index of the class, and not the caption
  // the user sees.
  p->LkBox()->ChangeData(IntToVarRaw(static_cast<int32_t>(luokka->Idx())));
  FServer.ClearRequests();
  p->TallennaClick();

  const auto uudet = Pyynnot("RES+");
  ASSERT_EQ(uudet.size(), 1u);
  // Type 1, card 0, the composed key, the names, empty abbreviation, school,
  // billing code and class.
  EXPECT_EQ(uudet[0].toHex(' '), (I16(1) + U32(0) + T16("#0_Aalto/Anni_Maria") + T16("Aalto") + T16("Anni Maria") +
                                  T16("") + T16("") + T16("") + T16(""))
                                     .toHex(' '));
  // The class field of the create request was empty; membership travels in this second command,
  // class index first and student index second. Note also the key in the create request: the space
  // in "Anni Maria" becomes an underscore there, while the name field keeps the space.
  const auto colk = Pyynnot("COLK");
  ASSERT_EQ(colk.size(), 1u);
  const uint32_t uusiIdx = FServer.Perustiedot().ViimeIdx();
  EXPECT_EQ(colk[0].toHex(' '), (U32(luokka->Idx()) + U32(uusiIdx)).toHex(' '));
  std::vector<QByteArray> jarjestys;
  // The two commands are picked out of the full log to prove their order. The class command
  // carries the new student's index, which exists only once the create command has been answered.
  for (const TFakeVakriRequest& r : FServer.Requests())
    if (r.Command == "RES+" || r.Command == "COLK") jarjestys.push_back(r.Command);
  EXPECT_EQ(jarjestys, (std::vector<QByteArray>{"RES+", "COLK"}));
  // The new student is the chosen row.
  TObject* valittu = p->ListaCtrl()->SelectedOlio();
  ASSERT_NE(valittu, nullptr);
  EXPECT_EQ(VakriOlio(valittu)->Idx(), uusiIdx);
}

TEST_F(ResPaneelitTest, ARefusedNewStudentIsToldAndNothingElseIsSent) {
  TOppPerusTietoEdit* p = f->OppPerus();
  p->UusiTieto(nullptr);
  p->OppSukuNimiEdit()->SetText(QStringLiteral("Berg"));
  p->OppEtuNimiEdit()->SetText(QStringLiteral("Bo"));
  // A class is chosen on purpose: without one, the missing class command further down would prove
  // nothing.
  p->LkBox()->ChangeData(IntToVarRaw(static_cast<int32_t>(VakriOlio(FKoulu->Luokat()->Items(0))->Idx())));
  // This refusal is set in the fake's own store, which answers "RES+"; the fixture's flag would
  // touch only "MUUT". The text checked below is the panel's own wording for a clash, not the
  // server's line.
  FServer.Perustiedot().Hylkaa("RES+", "#ERROR Tunniste on jo olemassa");
  FServer.ClearRequests();
  QString viesti;
  Viesti(QStringLiteral("Virhe tiedoissa"), &viesti);
  p->TallennaClick();
  EXPECT_TRUE(viesti.startsWith(QStringLiteral("Samanniminen tai samalla tunnisteella oleva tieto on jo olemassa.")));
  EXPECT_EQ(Pyynnot("RES+").size(), 1u);
  EXPECT_TRUE(Pyynnot("COLK").empty());
  EXPECT_TRUE(Pyynnot("MUUT").empty());
  EXPECT_EQ(p->OppSukuNimiEdit()->GetDataText(), QStringLiteral("Berg"));
}

TEST_F(ResPaneelitTest, ANewRoomTakesTheFirstFreeNumberedIdentifier) {
  // The tab is shown and the form activated before any typing, because this test depends on real
  // focus changes: the proposal appears when the abbreviation field is left, and setting the text
  // directly would not leave it.
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiHuoneet));
  THnePerusTietoEdit* p = f->HnePerus();
  perustietotesti::Aktivoi(f);
  // Leaving the abbreviation proposes the identifier from it.
  const QString ehdotus = QStringLiteral("#3/%1/Z9").arg(FKoulu->AsiakasNro());
  std::vector<QByteArray> tunnisteet;
  for (const char* nimi : {"Zeta", "Zeta 2", "Zeta 3"}) {
    SCOPED_TRACE(nimi);
    p->UusiTieto(nullptr);
    syote::Kirjoita(p->HneLyhenneEdit()->RowControl(0), QStringLiteral("Z9"));
    // The click into the name leaves the abbreviation.
    syote::Kirjoita(p->HneNimiEdit()->RowControl(0), QString::fromLatin1(nimi));
    // The field shows the plain proposal in all three rounds, even when that identifier is already
    // taken. The number is added on the way to the server, so it is visible in the request and not
    // here.
    EXPECT_EQ(p->Tunniste()->GetDataText(), ehdotus);
    FServer.ClearRequests();
    p->TallennaClick();
    const auto uudet = Pyynnot("RES+");
    ASSERT_EQ(uudet.size(), 1u);
    tunnisteet.push_back(uudet[0]);
  }
  // The proposed identifier, then its numbered variants: the third room,
  // whose identifier and first variant are taken, gets ".2".
  const QByteArray odotetut[] = {ehdotus.toLatin1(), (ehdotus + QStringLiteral(".1")).toLatin1(),
                                 (ehdotus + QStringLiteral(".2")).toLatin1()};
  const char* nimet[] = {"Zeta", "Zeta 2", "Zeta 3"};
  // The assertions in the loop above end the test when a request is missing, so three entries
  // exist at this point. A room sends its single name in the first name field, leaves the second
  // empty and puts the abbreviation third.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(tunnisteet[i].toHex(' '), (I16(3) + U32(0) + T16(odotetut[i]) + T16(nimet[i]) + T16("") + T16("Z9") +
                                         T16("") + T16("") + T16(""))
                                            .toHex(' '));
}

// An other resource's identifier is proposed from its abbreviation when
// the field is left with Tab.
TEST_F(ResPaneelitTest, ANewOtherResourceTakesItsIdentifierFromTheAbbreviation) {
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiMuut));
  TMuuResPerusTietoEdit* p = f->MuuPerus();
  perustietotesti::Aktivoi(f);
  // The new object is started from the panel's button here, so the click path is covered too, not
  // just a direct call of its handler.
  p->UusiNappi()->Click();
  syote::Kirjoita(p->MuuResLyhEdit()->RowControl(0), QStringLiteral("M7"));
  syote::Nappain(f, Qt::Key_Tab);
  EXPECT_EQ(p->Tunniste()->GetDataText(), QStringLiteral("#4/%1/M7").arg(FKoulu->AsiakasNro()));
  syote::Kirjoita(p->MuuResNimiEdit()->RowControl(0), QStringLiteral("Mikroskooppi"));
  FServer.ClearRequests();
  p->TallennaClick();
  const auto uudet = Pyynnot("RES+");
  ASSERT_EQ(uudet.size(), 1u);
  EXPECT_TRUE(uudet[0].contains(T16(QStringLiteral("#4/%1/M7").arg(FKoulu->AsiakasNro()).toLatin1())))
      << uudet[0].toHex(' ').toStdString();
}

TEST_F(ResPaneelitTest, AnObjectDeletedMeanwhileIsToldAndNothingIsSent) {
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiMuut));
  TMuuResPerusTietoEdit* p = f->MuuPerus();
  auto* m = dynamic_cast<TResurssi*>(VakriOlio(p->ListaCtrl()->NakyvaLista()->Items(0)));
  ASSERT_NE(m, nullptr);
  Valitse(p, m);
  p->MuuResNimiEdit()->SetText(QStringLiteral("Uusi nimi"));
  // Another user deleted it: the school no longer finds it by its index
  // (taken off the school's index for the save, the object kept alive).
  TSafeTList* oliot = FKoulu->Oliot();
  // The position is remembered because the object goes back to the same place after the save. Only
  // the list entry is removed; the panel goes on holding a live object that the school cannot
  // find, which is the state the save has to notice.
  const int paikka = oliot->IndexOf(VakriItem(m));
  ASSERT_GE(paikka, 0);
  oliot->Delete(paikka);
  ASSERT_EQ(FKoulu->FindOlio(m->Idx(), 0), nullptr);
  FServer.ClearRequests();
  QString viesti;
  Viesti(QStringLiteral("Virhe tallennettaessa"), &viesti);
  p->TallennaClick();
  // Put back straight after the save, so the school's list is complete again for whatever runs
  // after this test body.
  oliot->Insert(paikka, VakriItem(m));
  EXPECT_TRUE(viesti.startsWith(QStringLiteral("Muokkaamaasi tietoa ei enää löytynyt.")));
  EXPECT_TRUE(Pyynnot("MUUT").empty());
  EXPECT_TRUE(Pyynnot("RES+").empty());
}

// Another user deletes the object being edited: the change feed frees it,
// the edit strip lets go of it and keeps the edits, and the save tells that
// it is gone and sends nothing.
TEST_F(ResPaneelitTest, AnObjectAnotherUserDeletesWhileEditedIsToldAtTheSave) {
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiMuut));
  TMuuResPerusTietoEdit* p = f->MuuPerus();
  auto* m = dynamic_cast<TResurssi*>(VakriOlio(p->ListaCtrl()->NakyvaLista()->Items(0)));
  ASSERT_NE(m, nullptr);
  // The index is copied now because the pushed deletion frees the object. After the loop below the
  // pointer must not be used, and the index is what the school is asked about.
  const uint32_t idx = m->Idx();
  Valitse(p, m);
  p->MuuResNimiEdit()->SetText(QStringLiteral("Uusi nimi"));
  ASSERT_TRUE(p->TallennaNappi()->Enabled());
  FServer.PushDeletions(FKoulu->KouluId(), {idx});
  // Waits until the deletion has arrived: up to 300 rounds of at least 10 ms, so roughly three
  // seconds at the least before giving up. Each round handles pending messages and runs the timer
  // once, and the loop ends as soon as the school no longer finds the index. The assertion after
  // it tells a timeout from a real arrival.
  for (int i = 0; i < 300 && FKoulu->FindOlio(idx, 0); ++i) {
    QThread::msleep(10);
    Application->ProcessMessages();
    FTimer->UpdateNow();
  }
  ASSERT_EQ(FKoulu->FindOlio(idx, 0), nullptr);
  // Both the single chosen object and the selected list must be empty, since either would
  // otherwise hold a freed pointer. The typed text survives in the field.
  EXPECT_EQ(p->ValittuOlio(), nullptr);
  EXPECT_EQ(p->ValitutOliot()->Count(), 0);
  EXPECT_EQ(p->MuuResNimiEdit()->Text(), QStringLiteral("Uusi nimi"));
  FServer.ClearRequests();
  QString viesti;
  Viesti(QStringLiteral("Virhe tallennettaessa"), &viesti);
  p->TallennaClick();
  EXPECT_TRUE(viesti.startsWith(QStringLiteral("Muokkaamaasi tietoa ei enää löytynyt.")));
  EXPECT_TRUE(Pyynnot("MUUT").empty());
  EXPECT_TRUE(Pyynnot("RES+").empty());
}

// Cell edits by column class, as the grid commits them.
TEST_F(ResPaneelitTest, CellEditsSendTheItemsOfTheirColumns) {
  TOptPerusTietoEdit* opt = f->OptPerus();
  THnePerusTietoEdit* hne = f->HnePerus();
  TLkPerusTietoEdit* lk = f->LkPerus();
  auto* ope = VakriOlio(FKoulu->Opettajat()->Items(0));
  auto* huone = VakriOlio(FKoulu->Huoneet()->Items(0));
  auto* luokka = VakriOlio(FKoulu->Luokat()->Items(0));
  auto* toinenHuone = dynamic_cast<TResurssi*>(VakriOlio(FKoulu->Huoneet()->Items(1)));
  ASSERT_TRUE(ope && huone && luokka && toinenHuone);
  const QString huomenna7 = FormatDateTime(QStringLiteral("dd.mm.yyyy"), Date() + 7);

  // The rows pin down how differently columns encode a value. Teaching weeks "0" goes as the text
  // "0", but "0,5" goes as the raw fraction 1/2. An invalid date goes as an empty item 35, an
  // empty student maximum as "0", the hide mode 255 as text and 300 class students as a raw
  // integer. The columns are added to their grids while the table is built, before the first edit.
  struct {
    const char* Nimi;
    TCustomPerusTietoEdit* P;
    TVakriBaseClass* Olio;
    TRyhSarake* S;
    QString Data;
    QByteArray Odotettu;  // empty: nothing sent
  } tapaukset[] = {
      {"teaching weeks 0", opt, ope, Sarake(opt->ListaCtrl(), new TOpeOpetustyoViikotSarake), QStringLiteral("0"),
       Otsake(ope->Idx()) + Item(32, "0")},
      {"teaching weeks 0,5", opt, ope, Sarake(opt->ListaCtrl(), new TOpeOpetustyoViikotSarake),
       QStringLiteral("0,5"), Otsake(ope->Idx()) + Item(32, MurtoToRaw(StrToMurto(QStringLiteral("1/2"))))},
      {"employment start T+7", opt, ope, Sarake(opt->ListaCtrl(), new TTyosuhdeAlkSarake), QStringLiteral("T+7"),
       Otsake(ope->Idx()) + Item(34, huomenna7.toLatin1())},
      {"invalid date", opt, ope, Sarake(opt->ListaCtrl(), new TTyosuhdeLopSarake), QStringLiteral("32.13.2026"),
       Otsake(ope->Idx()) + Item(35, QByteArray())},
      {"default room", opt, ope, Sarake(opt->ListaCtrl(), new TDefaultHuoneSarake), toinenHuone->Lyhenne(),
       Otsake(ope->Idx()) + Item(42, U32(toinenHuone->Idx()))},
      {"workload of a mode that saves nothing", opt, ope,
       Sarake(opt->ListaCtrl(), new TOpeTyoMaaraSarake(static_cast<TTuntimaaraMoodi>(2))), QStringLiteral("5"),
       QByteArray()},
      {"room max students empty", hne, huone, Sarake(hne->ListaCtrl(), new THneMaxOppilasMaaraSarake), QString(),
       Otsake(huone->Idx()) + Item(30, "0")},
      {"room hide mode 255", hne, huone, Sarake(hne->ListaCtrl(), new TPiilotaHoplossaValintaSarake),
       QStringLiteral("255"), Otsake(huone->Idx()) + Item(6, "255")},
      {"class students", lk, luokka, Sarake(lk->ListaCtrl(), new TLuokanOppLkmSarake), QStringLiteral("300"),
       Otsake(luokka->Idx()) + Item(120, IntToVarRaw(300))},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FServer.ClearRequests();
    // The edit returns true in all of these cases, also for the workload mode that sends nothing.
    // True therefore means that the edit was handled, not that something was saved.
    EXPECT_TRUE(t.P->ListaCtrl()->OnEdit(t.P->ListaCtrl(), t.Olio, t.S, t.Data, QString()));
    const auto muut = Pyynnot("MUUT");
    // An empty expectation cannot be confused with an empty value: the invalid date still expects
    // an object header and an item, so its expected bytes are not empty.
    if (t.Odotettu.isEmpty()) {
      EXPECT_TRUE(muut.empty());
    } else {
      ASSERT_EQ(muut.size(), 1u);
      EXPECT_EQ(muut[0].toHex(' '), t.Odotettu.toHex(' '));
    }
  }
}

// Values that do not fit their unsigned item are refused with the error
// box instead of wrapping on the server.
TEST_F(ResPaneelitTest, ValuesOutsideTheirItemsRangeAreRefused) {
  TOptPerusTietoEdit* opt = f->OptPerus();
  THnePerusTietoEdit* hne = f->HnePerus();
  TLkPerusTietoEdit* lk = f->LkPerus();
  auto* ope = VakriOlio(FKoulu->Opettajat()->Items(0));
  auto* huone = VakriOlio(FKoulu->Huoneet()->Items(0));
  auto* luokka = VakriOlio(FKoulu->Luokat()->Items(0));
  // Each row lies just past or clearly outside what its column takes. The hide mode shows the
  // edge: 255 is sent in the test above, while 256 is refused here.
  struct {
    const char* Nimi;
    TCustomPerusTietoEdit* P;
    TVakriBaseClass* Olio;
    TRyhSarake* S;
    QString Data;
  } tapaukset[] = {
      {"negative total workload", opt, ope, Sarake(opt->ListaCtrl(), new TOpeTyoMaaraSarake(tmmKaikki)),
       QStringLiteral("-2")},
      {"negative other work", opt, ope, Sarake(opt->ListaCtrl(), new TOpeTyoMaaraSarake(tmmMuuTyo)),
       QStringLiteral("-1:30")},
      {"negative class target hours", lk, luokka, Sarake(lk->ListaCtrl(), new TLuokanTavoiteTuntimaaraSarake),
       QStringLiteral("-10")},
      {"room hide mode 256", hne, huone, Sarake(hne->ListaCtrl(), new TPiilotaHoplossaValintaSarake),
       QStringLiteral("256")},
      {"room hide mode not a number", hne, huone, Sarake(hne->ListaCtrl(), new TPiilotaHoplossaValintaSarake),
       QStringLiteral("x")},
      {"unknown default room", opt, ope, Sarake(opt->ListaCtrl(), new TDefaultHuoneSarake), QStringLiteral("EI_OLE")},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FServer.ClearRequests();
    // The box is registered anew in each round because each refused edit opens one. Only its title
    // is matched, so no text is asked for.
    Viesti(QStringLiteral("Virhe tunnistuksessa"), nullptr);
    EXPECT_FALSE(t.P->ListaCtrl()->OnEdit(t.P->ListaCtrl(), t.Olio, t.S, t.Data, QString()));
    EXPECT_TRUE(Pyynnot("MUUT").empty());
  }
  // A zero workload is sent as zero (reliefs only go on positive values).
  FServer.ClearRequests();
  // Zero is the lowest accepted workload, as -2 was refused above for the same kind of column. It
  // goes as a four-byte integer, unlike teaching weeks, where zero is sent as the text "0".
  auto* kaikki = Sarake(opt->ListaCtrl(), new TOpeTyoMaaraSarake(tmmKaikki));
  EXPECT_TRUE(opt->ListaCtrl()->OnEdit(opt->ListaCtrl(), ope, kaikki, QStringLiteral("0"), QString()));
  const auto muut = Pyynnot("MUUT");
  ASSERT_EQ(muut.size(), 1u);
  EXPECT_EQ(muut[0].toHex(' '), (Otsake(ope->Idx()) + Item(26, U32(0))).toHex(' '));
}

// Adding work-time types opens the dialog for the teachers selected in the
// grid, made once and kept by the panel.
TEST_F(ResPaneelitTest, WorkTimeTypesOpenForTheSelectedTeachers) {
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiOpettajat));
  TOptPerusTietoEdit* opt = f->OptPerus();
  ASSERT_NE(opt, nullptr);
  TSafeTList valitut;
  valitut.Add(FKoulu->Opettajat()->Items(0));
  opt->ListaCtrl()->SetValitutOliot(&valitut);
  // Starts at -1 so that a dialog that never ran, or one without a teacher list, cannot pass for
  // an empty list, which would give 0.
  int opettajia = -1;
  TVakriKoulu* koulu = nullptr;
  // The second round opens the dialog that the panel kept. The count is overwritten in each round,
  // so the 1 checked at the end comes from the reopened dialog and shows that the teachers did not
  // pile up to 2.
  for (int kerta = 0; kerta < 2; ++kerta) {
    FScript.ExpectModal(QStringLiteral("Työaikalajien lisääminen"), [&](TCustomForm& F) {
      auto& d = static_cast<TLisaaTALajejaDlg&>(F);
      opettajia = d.Opettajat() ? d.Opettajat()->Count() : -1;
      koulu = d.Koulu();
      return static_cast<int>(mrCancel);
    });
    opt->LisaaTALajiClick(nullptr);
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  }
  EXPECT_EQ(opettajia, 1);
  EXPECT_EQ(koulu, FKoulu);
  ASSERT_NE(opt->TALajiDialogi(), nullptr);
  EXPECT_EQ(opt->TALajiDialogi()->Tag(), 77);
}

TEST_F(ResPaneelitTest, RegistryCommandsWithoutARegistrySessionOnlySaySo) {
  TOppPerusTietoEdit* p = f->OppPerus();
  bool kutsuttu = false;
  // The services are declared before the scope that installs them, so the scope is destroyed first
  // and never refers to a dead object. The flag the callbacks write to is declared earlier still.
  testsupport::TVakriTestiPalvelut palvelut;
  TVakriPalvelutScope palvelutScope{palvelut};
  palvelut.OnPaivitaAjat = [&](const TOppSiirto&) { kutsuttu = true; };
  palvelut.OnPoistaValintoja = [&](const TOppSiirto&) { kutsuttu = true; };
  QString a, b;
  Viesti(QStringLiteral("Kirjaudu ensin Selkariin"), &a);
  p->PaivitaAjatClick(p);
  Viesti(QStringLiteral("Kirjaudu ensin Selkariin"), &b);
  p->PoistaValintojaVakristaClick(p);
  EXPECT_EQ(a, QStringLiteral("Toimintoa ei voi suorittaa ilman yhteyttä Selkariin."));
  EXPECT_EQ(b, a);
  // Neither service callback may run: the missing session has to be noticed before any work is
  // handed on.
  EXPECT_FALSE(kutsuttu);
}

// ---- staff, course types, placement types, projects

TEST_F(ResPaneelitTest, NewObjectsOfTheOtherPanelsGoThroughTheirCreateCommandsAndAreChosen) {
  // The panel and its typing are stored as functions because they must run inside the loop: the
  // tab is chosen first, then a new object is started, and only then are the fields filled. The
  // field order differs by command: "TLJ+" sends the name before the abbreviation, "PRO+" the
  // abbreviation before the name. Where no caption is given, the row is checked by index alone.
  struct Tapaus {
    const char* Nimi;
    int Tabi;
    std::function<TCustomPerusTietoEdit*()> Paneeli;
    std::function<void()> Kirjoita;
    QByteArray Komento, Tavut;
    QString Valittu;  // the chosen row's caption afterwards
  } tapaukset[] = {
      {"course type", TPerustietoForm::tiKTyypit, [this] { return f->KTyyppiPerus(); },
       [this] { f->KTyyppiPerus()->NimiEdit()->SetText(QStringLiteral("Kesakurssi")); }, "TYP+",
       T16("Kesakurssi"), QStringLiteral("Kesakurssi")},
      {"placement type", TPerustietoForm::tiSTyypit, [this] { return f->STyyppiPerus(); },
       [this] {
         f->STyyppiPerus()->LyhenneEdit()->SetText(QStringLiteral("VT"));
         f->STyyppiPerus()->NimiEdit()->SetText(QStringLiteral("Verkkotunti"));
       },
       "TLJ+", T16("Verkkotunti") + T16("VT"), QStringLiteral("Verkkotunti")},
      {"project", TPerustietoForm::tiProjektit, [this] { return f->ProjektiPerus(); },
       [this] {
         f->ProjektiPerus()->LyhenneEdit()->SetText(QStringLiteral("PR1"));
         f->ProjektiPerus()->NimiEdit()->SetText(QStringLiteral("Projekti yksi"));
       },
       "PRO+", T16("PR1") + T16("Projekti yksi"), QString()},
      // No identity code: the person identifier of 0 and the two names.
      {"staff member", TPerustietoForm::tiHenkilot, [this] { return f->HloPerus(); },
       [this] {
         f->HloPerus()->HloLyhenneEdit()->SetText(QStringLiteral("KAN"));
         f->HloPerus()->HloSukunimiEdit()->SetText(QStringLiteral("Kangas"));
         f->HloPerus()->HloEtunimiEdit()->SetText(QStringLiteral("Kaija"));
       },
       "RES+",
       I16(5) + U32(0) + T16("#0_Kangas/Kaija") + T16("Kangas") + T16("Kaija") + T16("KAN") + T16("") + T16("") +
           T16(""),
       QString()},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // (The projects tab shows only with project columns in the school's
    // layout; its panel works all the same.)
    f->ValitseTabi(t.Tabi);
    TCustomPerusTietoEdit* p = t.Paneeli();
    ASSERT_NE(p, nullptr);
    p->UusiTieto(nullptr);
    t.Kirjoita();
    FServer.ClearRequests();
    p->TallennaClick();
    const auto pyynnot = Pyynnot(t.Komento);
    ASSERT_EQ(pyynnot.size(), 1u);
    EXPECT_EQ(pyynnot[0].toHex(' '), t.Tavut.toHex(' '));
    EXPECT_TRUE(Pyynnot("MUUT").empty());
    TObject* valittu = p->ListaCtrl()->SelectedOlio();
    // A missing selection is recorded as a failure and the loop goes on, so the remaining panels
    // are still tried; an assertion would end the whole test here.
    if (!valittu) {
      ADD_FAILURE() << "the new object is not the chosen row";
      continue;
    }
    EXPECT_EQ(VakriOlio(valittu)->Idx(), FServer.Perustiedot().ViimeIdx());
    if (!t.Valittu.isEmpty()) {
      EXPECT_EQ(VakriOlio(valittu)->Caption(), t.Valittu);
    }
  }
  // The same staff member again: the identifier is taken, nothing is made.
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiHenkilot));
  // Only the abbreviation differs from the staff member made above. The identifier is composed
  // from the names, "#0_Kangas/Kaija" both times, so a new abbreviation does not avoid the clash.
  THloPerusTietoEdit* hlo = f->HloPerus();
  hlo->UusiTieto(nullptr);
  hlo->HloLyhenneEdit()->SetText(QStringLiteral("KA2"));
  hlo->HloSukunimiEdit()->SetText(QStringLiteral("Kangas"));
  hlo->HloEtunimiEdit()->SetText(QStringLiteral("Kaija"));
  FServer.ClearRequests();
  QString viesti;
  // Whatever form opens is closed with cancel, but the text is taken only from an option box. A
  // filled text therefore proves that a message of that kind was shown.
  FScript.ExpectModal(QString(), [&viesti](TCustomForm& F) {
    if (auto* r = dynamic_cast<TOptionRequForm*>(&F)) viesti = r->Viesti->Text();
    F.SetModalResult(mrCancel);
    return static_cast<int>(mrCancel);
  });
  hlo->TallennaClick();
  EXPECT_FALSE(viesti.isEmpty()) << "the clash is told";
  // The clash is found before anything is sent, unlike the refused student above, where one "RES+"
  // goes out and the server turns it down.
  EXPECT_TRUE(Pyynnot("RES+").empty());
}

TEST_F(ResPaneelitTest, TypeKeysAreCheckedBeforeAnythingIsSent) {
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiKTyypit));
  TKurssiTyyppiPerusTietoEdit* p = f->KTyyppiPerus();
  // Two course types of the panel's own making.
  for (const char* nimi : {"Kesakurssi", "Iltakurssi"}) {
    p->UusiTieto(nullptr);
    p->NimiEdit()->SetText(QString::fromUtf8(nimi));
    p->TallennaClick();
  }
  // Both types are looked up in the school before the real test starts. If either creation had
  // failed, the clash below would have nothing to clash with.
  TKurssiTyyppi* kesa = FKoulu->FindKurssityyppi(QStringLiteral("Kesakurssi"), nullptr);
  ASSERT_NE(kesa, nullptr);
  ASSERT_NE(FKoulu->FindKurssityyppi(QStringLiteral("Iltakurssi"), nullptr), nullptr);

  // The other one's name, in other letters: refused, nothing sent, the
  // text stays.
  Valitse(p, kesa);
  p->NimiEdit()->SetText(QStringLiteral("ILTAKURSSI"));
  FServer.ClearRequests();
  QString viesti;
  Viesti(QStringLiteral("Virhe tiedoissa"), &viesti);
  p->TallennaClick();
  EXPECT_TRUE(viesti.startsWith(QStringLiteral("Samanniminen tai samalla tunnisteella oleva tieto on jo olemassa.")));
  EXPECT_TRUE(Pyynnot("MUUT").empty());
  EXPECT_EQ(p->NimiEdit()->GetDataText(), QStringLiteral("ILTAKURSSI"));

  // Its own name in other letters is saved (the refused edit let go first).
  perustiedottest::Vastaa(FScript, QStringLiteral("Tallennetaanko?"), 'N');
  // Selecting again while the refused text is still in the field raises the save question, which
  // is why its answer was registered first. The answer N drops that text, and the next edit starts
  // from the stored name.
  Valitse(p, kesa);
  p->NimiEdit()->SetText(QStringLiteral("KESAKURSSI"));
  FServer.ClearRequests();
  p->TallennaClick();
  const auto muut = Pyynnot("MUUT");
  ASSERT_EQ(muut.size(), 1u);
  // The key check must leave out the object being edited: "KESAKURSSI" matches the type's own name
  // apart from case and is still sent, as the name item alone.
  EXPECT_EQ(muut[0].toHex(' '), (Otsake(kesa->Idx()) + Item(70, "KESAKURSSI")).toHex(' '));

  // An empty key: the panel's own message, nothing sent.
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiSTyypit));
  TSijoitusTyyppiPerusTietoEdit* s = f->STyyppiPerus();
  s->UusiTieto(nullptr);
  s->NimiEdit()->SetText(QStringLiteral("Ilman lyhennettä"));
  FServer.ClearRequests();
  Viesti(QStringLiteral("Puuttelliset tiedot"), &viesti);
  s->TallennaClick();
  EXPECT_EQ(viesti, QStringLiteral("Anna sijoitustyypille myös lyhenne!"));
  // The whole log must be empty here, which is stricter than the per-command checks: a missing
  // abbreviation may not cause any traffic at all.
  EXPECT_TRUE(FServer.Requests().empty());
}

TEST_F(ResPaneelitTest, AProjectSaveSendsBothNamesAndItsBillingCellsLeaveTheAccountNumberOut) {
  // The projects tab with its abbreviation and name columns shown (the
  // demo layout shows none, which hides the tab).
  FKoulu->SetProjektiSarStr(I16(8) + I16(1600) + I16(100) + I16(100) + I16(8) + I16(1601) + I16(150) + I16(100));
  TProjektiPerusTietoEdit* p = f->ProjektiPerus();
  // The order matters: the layout string is set first, the columns are created from it, and then
  // the tab visibility is worked out again. Choosing the tab before that would fail, as it is
  // hidden while no project columns are shown.
  p->CreateSarakkeet();
  f->UpdateTabVisibility();
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiProjektit));
  p->UusiTieto(nullptr);
  p->LyhenneEdit()->SetText(QStringLiteral("PR1"));
  p->NimiEdit()->SetText(QStringLiteral("Projekti yksi"));
  p->TallennaClick();
  TProjekti* pr = FKoulu->FindProjekti(QStringLiteral("Projekti yksi"));
  ASSERT_NE(pr, nullptr);
  Valitse(p, pr);
  p->NimiEdit()->SetText(QStringLiteral("Projekti kaksi"));
  FServer.ClearRequests();
  p->TallennaClick();
  auto muut = Pyynnot("MUUT");
  ASSERT_EQ(muut.size(), 1u);
  // The abbreviation goes along although only the name was changed, so a project save sends the
  // pair and not the difference.
  EXPECT_EQ(muut[0].toHex(' '),
            (Otsake(pr->Idx()) + Item(200, "PR1") + Item(201, "Projekti kaksi")).toHex(' '));

  // Billing cells: the cost centre goes, the account number does not; a
  // placement type saves its account number.
  struct Tapaus {
    const char* Nimi;
    TCustomPerusTietoEdit* Paneeli;
    TVakriBaseClass* Olio;
    // The same column class serves all three rows; this part and the class of the object decide
    // the item. The cost centre of a project becomes item 204, the account number of a placement
    // type item 208, and the account number of a project sends nothing.
    TVakriLaskuTunnisteOsa Osa;
    QByteArray Odotettu;
  };
  TSijoitusTyyppi* st = VakriOlioAs<TSijoitusTyyppi>(FKoulu->SijoitusTyypit(), 0);
  ASSERT_NE(st, nullptr);
  const Tapaus tapaukset[] = {
      {"project cost centre", p, pr, kp, Otsake(pr->Idx()) + Item(204, "KP9")},
      {"project account number", p, pr, tnro, QByteArray()},
      {"placement type account number", f->STyyppiPerus(), st, tnro, Otsake(st->Idx()) + Item(208, "KP9")},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    auto* sarake = Sarake(t.Paneeli->ListaCtrl(), new TLaskutunnisteSarake(t.Osa));
    FServer.ClearRequests();
    // The panel's cell save is called directly, past the grid's edit event. It returns true also
    // for the account number that is left out.
    EXPECT_TRUE(t.Paneeli->TallennaSolu(t.Paneeli->ListaCtrl(), t.Olio, sarake, QStringLiteral("KP9"), QString()));
    muut = Pyynnot("MUUT");
    if (t.Odotettu.isEmpty()) {
      EXPECT_TRUE(muut.empty());
    } else {
      ASSERT_EQ(muut.size(), 1u);
      EXPECT_EQ(muut[0].toHex(' '), t.Odotettu.toHex(' '));
    }
  }
}

TEST_F(ResPaneelitTest, CourseTypeCellsSendTheirOwnForms) {
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiKTyypit));
  TKurssiTyyppiPerusTietoEdit* p = f->KTyyppiPerus();
  p->UusiTieto(nullptr);
  p->NimiEdit()->SetText(QStringLiteral("Kesakurssi"));
  p->TallennaClick();
  TKurssiTyyppi* uusi = FKoulu->FindKurssityyppi(QStringLiteral("Kesakurssi"), nullptr);
  ASSERT_NE(uusi, nullptr);
  ASSERT_FALSE(uusi->LasketaanTyomaariin()) << "a new type counts in no workload";
  // The cell cases need a type that counts in workloads, and a newly created one does not. The new
  // type is kept for the last step, where that very property makes the save stop.
  TKurssiTyyppi* kt = FKoulu->FindKurssityyppi(QStringLiteral("Lähiopetus"), nullptr);
  ASSERT_NE(kt, nullptr);
  ASSERT_TRUE(kt->LasketaanTyomaariin());
  TResTiedotCtrl* g = p->ListaCtrl();
  // The raw form of an empty text read as a fraction, four bytes long. It separates two inputs
  // that look alike: contact hours "0" send the single character "0", while an emptied cell sends
  // these four bytes.
  const QByteArray nolla = MurtoToRaw(StrToMurto(QString()));
  ASSERT_EQ(nolla.size(), 4);
  // The account row types the type's own name, "Lähiopetus", and expects item 175 with no content,
  // so the default is stored as empty and not as a copy of the name. A zero is also not uniform:
  // the teaching coefficient sends the text "0", the per-student value a raw fraction.
  struct Tapaus {
    const char* Nimi;
    TRyhSarake* Sarake;
    QString Teksti;
    QByteArray Odotettu;  // the items after the object header; empty: nothing sent
  } tapaukset[] = {
      {"contact hours \"0\"", Sarake(g, new TKurssiTyyppiLahiopPerOvSarake), QStringLiteral("0"), Item(170, "0")},
      {"contact hours empty", Sarake(g, new TKurssiTyyppiLahiopPerOvSarake), QString(), Item(170, nolla)},
      {"related-work coefficient", Sarake(g, new TKurssiTyyppiOheisTyoSarake), QStringLiteral("1,5"),
       Item(171, MurtoToRaw(StrToMurto(QStringLiteral("1,5"))))},
      {"teaching coefficient \"0\"", Sarake(g, new TKurssiTyyppiOpetusTyoSarake), QStringLiteral("0"),
       Item(172, "0")},
      {"teaching work per student \"0\" stays a fraction", Sarake(g, new TKurssiTyyppiOpetusTyoPerOppilasSarake),
       QStringLiteral("0"), Item(174, MurtoToRaw(StrToMurto(QStringLiteral("0"))))},
      {"related work per student", Sarake(g, new TKurssiTyyppiOheisTyoPerOppilasSarake), QStringLiteral("2"),
       Item(173, MurtoToRaw(StrToMurto(QStringLiteral("2"))))},
      {"the default account goes empty", Sarake(g, new TKurssiTyyppiTiliTunnusSarake), QStringLiteral("Lähiopetus"),
       Item(175, "")},
      {"billing identifier 3", Sarake(g, new TLaskutunniste3Sarake), QStringLiteral("T3"), Item(207, "T3")},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FServer.ClearRequests();
    EXPECT_TRUE(p->TallennaSolu(g, kt, t.Sarake, t.Teksti, QString()));
    const auto muut = Pyynnot("MUUT");
    ASSERT_EQ(muut.size(), 1u);
    EXPECT_EQ(muut[0].toHex(' '), (Otsake(kt->Idx()) + t.Odotettu).toHex(' '));
  }
  // A work-time type for a type outside workloads: told, nothing sent.
  FServer.ClearRequests();
  QString viesti;
  Viesti(QStringLiteral("Virhe tallennettaessa"), &viesti);
  // The call returns true although nothing is stored: the message has already told the user, so
  // the edit counts as handled.
  EXPECT_TRUE(p->TallennaSolu(g, uusi, Sarake(g, new TTAlajiSarake), QStringLiteral("Opetus"), QString()));
  EXPECT_EQ(viesti, QStringLiteral("Tietoa ei tallenneta, koska kurssityypin (Kesakurssi) tunnit eivät kerrytä "
                                   "työmäärää."));
  EXPECT_TRUE(Pyynnot("MUUT").empty());
}

TEST_F(ResPaneelitTest, StaffCellsSaveJobTitleAndDescription) {
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiHenkilot));
  THloPerusTietoEdit* p = f->HloPerus();
  p->UusiTieto(nullptr);
  p->HloLyhenneEdit()->SetText(QStringLiteral("KAN"));
  p->HloSukunimiEdit()->SetText(QStringLiteral("Kangas"));
  p->HloEtunimiEdit()->SetText(QStringLiteral("Kaija"));
  p->TallennaClick();
  // The staff member is taken from the grid's selection, which a successful creation sets to the
  // new row. The type check after it makes sure that no other kind of object was picked up.
  auto* hlo = VakriOlio(p->ListaCtrl()->SelectedOlio());
  ASSERT_NE(hlo, nullptr);
  ASSERT_EQ(hlo->Tyyppi(), vakrityyppi::Henkilokunta);
  // Both columns get the same text, so the item number, 39 or 29, is the one thing that tells the
  // two requests apart.
  struct Tapaus {
    const char* Nimi;
    TRyhSarake* Sarake;
    QByteArray Odotettu;
  } tapaukset[] = {
      {"job title", Sarake(p->ListaCtrl(), new THloTehtavaNimiSarake), Item(39, "Vahtimestari")},
      {"description", Sarake(p->ListaCtrl(), new TResKuvausSarake), Item(29, "Vahtimestari")},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FServer.ClearRequests();
    EXPECT_TRUE(p->TallennaSolu(p->ListaCtrl(), hlo, t.Sarake, QStringLiteral("Vahtimestari"), QString()));
    const auto muut = Pyynnot("MUUT");
    ASSERT_EQ(muut.size(), 1u);
    EXPECT_EQ(muut[0].toHex(' '), (Otsake(hlo->Idx()) + t.Odotettu).toHex(' '));
  }
}

}  // namespace perustietoresttest
