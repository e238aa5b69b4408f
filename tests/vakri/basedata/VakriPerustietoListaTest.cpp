/*
 * Drives the group list panel and a small room panel against a fake server and scripted dialogs,
 * then checks the bytes sent, the dialogs shown and the state of fields, buttons and rows. Both
 * fixtures extend VakriNakymaPalvelinTest, build a form that holds the panel, and take the form
 * down before the school data it points to. A test states the dialogs it expects first, acts on
 * the panel or grid next, and then reads the recorded MUUT, ASE3 or DELO requests. The filter
 * tests reuse the room fixture and narrow its 21 rooms.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <QtEndian>
#include <memory>

#include "controls/OptionReq.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "vakri/basedata/VakriPerustietoListaRyhmat.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"
#include "vakri/infogrids/VakriMuutRyhCtrl.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace perustietolistatest {

// Byte order is fixed to little-endian whatever the host uses: 258 becomes 02 01 00 00.
QByteArray U32(uint32_t V) {
  QByteArray b(4, '\0');
  qToLittleEndian<uint32_t>(V, b.data());
  return b;
}
// One field item: code, one-byte length, value.
QByteArray Kentta(uint8_t Koodi, const QByteArray& Arvo) {
  // The length is cast to a single byte, so a value may have at most 255 bytes. "KP1" under code
  // 204 gives CC 03 4B 50 31; an empty value gives the code and a zero length, which is how a
  // cleared field is expected.
  return QByteArray(1, static_cast<char>(Koodi)) + QByteArray(1, static_cast<char>(Arvo.size())) + Arvo;
}

// Puts a group panel on a form and hands its grid a list of the school's groups. Tests add the
// columns they need with Sarake and commit values to the first group, ryhma.
class RyhmaListaTest : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    // An ASSERT that fails in the base SetUp returns from that function alone, so without this
    // check the lines below would run on a school that was not set up.
    if (HasFatalFailure()) return;
    // Dialogs opened from here on are answered by FScript. The setting outlives the fixture unless
    // it is reset, hence the nullptr in TearDown.
    SetInteractionService(&FScript);
    form = std::make_unique<TForm>();
    form->SetBounds(0, 0, 900, 400);
    // The form is the owner, so the panel goes with form.reset() and is not deleted here.
    paneeli = new TRyhmaPerusTietoEdit(form.get());
    paneeli->SetParent(form.get());
    paneeli->SetBounds(0, 0, 880, 380);
    paneeli->SetKoulu(FKoulu);
    grid = paneeli->ListaCtrl();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->PerusTyyppi(), vakrityyppi::Ryhma);
    grid->SetOverrideOikeudet(true);
    // Entries are filtered by class and by type, since a TRyhma can also carry another Tyyppi. The
    // pointer is stored as TObject* and must be read back as TObject* before a downcast, as done
    // for ryhma below, so that the address stays right under multiple inheritance.
    for (int i = 0; i < FKoulu->Ryhmat()->Count(); ++i)
      if (auto* r = dynamic_cast<TRyhma*>(VakriOlio(FKoulu->Ryhmat()->Items(i))); r && r->Tyyppi() == vakrityyppi::Ryhma)
        ryhmat.Add(static_cast<TObject*>(r));
    ASSERT_GT(ryhmat.Count(), 0);
    ryhma = static_cast<TRyhma*>(static_cast<TObject*>(ryhmat.Items(0)));
    grid->SetNakyvaLista(&ryhmat);
    form->Show();
  }
  void TearDown() override {
    // The form goes first: its grid was given the address of ryhmat and the panel holds FKoulu, so
    // both must still exist while the controls are destroyed.
    form.reset();
    SetInteractionService(nullptr);
    VakriNakymaPalvelinTest::TearDown();
  }
  template <class S>
  S* Sarake(TSarakeEditMode Moodi) {
    // The column is handed to the grid before its edit mode is set. The returned pointer is for
    // use in the test and is not deleted there.
    auto* s = new S;
    grid->AddSarake(s, QStringLiteral("S"), 80);
    s->SetEditMode(Moodi);
    return s;
  }
  // The edit as the grid commits it: the panel's save through OnEdit.
  bool Tallenna(TRyhSarake* S, const QString& Data, const QString& Orig = QString()) {
    // Calls the handler directly, without an open cell editor. Orig is the text the cell showed
    // before the edit; "(useita)" there makes the panel ask before it overwrites differing values.
    return grid->OnEdit(grid, ryhma, S, Data, Orig);
  }
  // Copies the payloads of the change requests recorded since the last ClearRequests, in the order
  // the server returns them, so a later clear does not touch the result.
  std::vector<QByteArray> Muut() {
    std::vector<QByteArray> v;
    for (const TFakeVakriRequest& r : FServer.RequestsFor("MUUT")) v.push_back(r.Payload);
    return v;
  }
  // A change record is the byte 1, the group's index in four bytes, then the field. For index 5
  // and "KP1" under code 204 that is 01 05 00 00 00 CC 03 4B 50 31.
  QByteArray Odotus(uint8_t Koodi, const QByteArray& Arvo) {
    return QByteArray(1, '\1') + U32(ryhma->Idx()) + Kentta(Koodi, Arvo);
  }

  // Members are destroyed in reverse order, which would take ryhmat before the form. The reset in
  // TearDown is what keeps the grid from outliving its list.
  std::unique_ptr<TForm> form;
  TRyhmaPerusTietoEdit* paneeli = nullptr;
  TResTiedotCtrl* grid = nullptr;
  TSafeTList ryhmat;
  TRyhma* ryhma = nullptr;
};

// Commits one cell per case and compares the whole payload, so an extra field or a second request
// fails the case as well as a wrong value.
TEST_F(RyhmaListaTest, CellEditsGoToTheServerAsOneFieldOfTheGroup) {
  // The project is looked up here for its index. The case below types the name in lower case, so
  // the panel has to match it without regard to case.
  TProjekti* projekti = FKoulu->FindProjekti(QStringLiteral("Hyvinvointiviikko"));
  ASSERT_NE(projekti, nullptr);
  auto* ope = dynamic_cast<TResurssi*>(VakriOlio(FKoulu->Opettajat()->Items(0)));
  ASSERT_NE(ope, nullptr);
  auto* proj = Sarake<TRyhmaProjektiSarake>(editCombo);
  auto* alk = Sarake<TVoimassaoloAlkSarake>(editText);
  auto* lop = Sarake<TVoimassaoloLopSarake>(editText);
  auto* vastuu = Sarake<TRyhmaVastuuOpeSarake>(editCombo);
  // Held as base pointers so that the table can address them by position; the order here must
  // match osat[0] to osat[4] below.
  TLaskutunnisteSarake* osat[] = {Sarake<TKustannusPaikkaSarake>(editText), Sarake<TLaskutunniste1Sarake>(editText),
                                  Sarake<TLaskutunniste2Sarake>(editText), Sarake<TLaskutunniste3Sarake>(editText),
                                  Sarake<TTiliNumeroSarake>(editText)};

  // Pairs the typed text with the bytes expected for it. Names are turned into an index, dates are
  // padded ("1.8.2026" becomes "01.08.2026"), and an empty text becomes a field of length zero.
  struct {
    const char* Nimi;
    TRyhSarake* S;
    QString Data;
    // "Ä3" is expected as the two bytes C4 33, one per character and not UTF-8. Its literal is
    // split after \xC4 because a hex escape would otherwise take the 3 as a further digit.
    QByteArray Odotettu;
  } tapaukset[] = {
      {"project", proj, QStringLiteral("hyvinvointiviikko"), Odotus(106, U32(projekti->Idx()))},
      {"no project", proj, QString(), Odotus(106, QByteArray())},
      {"validity start", alk, QStringLiteral("1.8.2026"), Odotus(108, "01.08.2026")},
      {"validity end", lop, QStringLiteral("31.7.2027"), Odotus(109, "31.07.2027")},
      {"validity cleared", lop, QString(), Odotus(109, QByteArray())},
      {"responsible teacher", vastuu, ope->Lyhenne(), Odotus(110, U32(ope->Idx()))},
      {"cost centre", osat[0], QStringLiteral("KP1"), Odotus(204, "KP1")},
      {"code 1", osat[1], QStringLiteral("T1"), Odotus(205, "T1")},
      {"code 2", osat[2], QStringLiteral("T2"), Odotus(206, "T2")},
      {"code 3", osat[3], QStringLiteral("Ä3"), Odotus(207, "\xC4" "3")},
      {"account", osat[4], QStringLiteral("4010"), Odotus(208, "4010")},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FServer.ClearRequests();
    Tallenna(t.S, t.Data);
    const auto muut = Muut();
    // Has to be an ASSERT since muut[0] is read next; a failure also ends the remaining cases.
    ASSERT_EQ(muut.size(), 1u);
    // Compared as spaced hex so that a mismatch shows the differing bytes in the test log.
    EXPECT_EQ(muut[0].toHex(' '), t.Odotettu.toHex(' '));
  }
}

// A refused text must not be sent as an empty value, because that would clear the stored field.
// Refusal answers false; a column the panel does not handle answers true, yet sends nothing
// either. "31.02.2026" has the form of a date but names no day, so checking the pattern alone
// would not be enough.
TEST_F(RyhmaListaTest, AValueThatNamesNothingIsNotStoredAsACleared) {
  auto* proj = Sarake<TRyhmaProjektiSarake>(editCombo);
  auto* alk = Sarake<TVoimassaoloAlkSarake>(editText);
  auto* vastuu = Sarake<TRyhmaVastuuOpeSarake>(editCombo);
  auto* muu = Sarake<TRyhmaPaattyyJaksossaSarake>(editText);
  struct {
    const char* Nimi;
    TRyhSarake* S;
    const char* Data;
    bool Tulos;
  } tapaukset[] = {
      {"unknown project", proj, "Ei ole", false},
      {"no date", alk, "31.02.2026", false},
      {"not a date", alk, "huomenna", false},
      {"unknown teacher", vastuu, "XYZ?", false},
      {"a column the list does not store", muu, "P1", true},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FServer.ClearRequests();
    EXPECT_EQ(Tallenna(t.S, QString::fromUtf8(t.Data)), t.Tulos);
    EXPECT_TRUE(Muut().empty());
  }
}

// Both answers make the commit return true, so the return value does not tell whether the value
// was stored. The number of requests does: none after No, one after Yes.
TEST_F(RyhmaListaTest, SeveralDifferentValuesAreReplacedOnlyAfterAQuestion) {
  auto* kp = Sarake<TKustannusPaikkaSarake>(editText);
  for (bool kylla : {false, true}) {
    SCOPED_TRACE(kylla);
    FServer.ClearRequests();
    // The expectation must stand before the commit, because the dialog opens inside the Tallenna
    // call and the lambda runs while it is open.
    FScript.ExpectModal(QStringLiteral("Tiedon muuttaminen"), [kylla](TCustomForm& F) {
      auto& d = dynamic_cast<TOptionRequForm&>(F);
      EXPECT_TRUE(d.Viesti->Text().startsWith(QStringLiteral("Ryhmälle on merkitty useita eri resursseja.")));
      (kylla ? d.Yes : d.No)->Click();
      return d.ModalResult();
    });
    EXPECT_TRUE(Tallenna(kp, QStringLiteral("KP2"), QStringLiteral("(useita)")));
    EXPECT_EQ(Muut().size(), kylla ? 1u : 0u);
  }
}

// Takes the longer way through the cell editor, where the tests above call OnEdit directly. It
// shows that the grid passes the typed text on to the panel.
TEST_F(RyhmaListaTest, AnEditCommittedInTheGridReachesTheServer) {
  auto* kp = Sarake<TKustannusPaikkaSarake>(editText);
  FServer.ClearRequests();
  TBitmap b;
  grid->PaintTo(b);
  // StartEdit wants a row number, so the group is located in the grid's own object list.
  ASSERT_TRUE(grid->StartEdit(kp, grid->Oliot()->IndexOf(ryhma)));
  auto* e = dynamic_cast<TTextSarakeEdit*>(grid->Edit());
  ASSERT_NE(e, nullptr);
  e->Edit()->SetText(QStringLiteral("KP77"));
  // Commits the open editor. Until this call the new text exists in the edit control alone.
  grid->Edit()->SaveRyhEdit();
  const auto muut = Muut();
  ASSERT_EQ(muut.size(), 1u);
  EXPECT_EQ(muut[0].toHex(' '), Odotus(204, "KP77").toHex(' '));
}

}  // namespace perustietolistatest

// ---- the panel base, through a small room panel of the test's own

#include <QDir>
#include <QImage>

#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "session/muutos.h"
#include "vakri/basedata/VakriSyottoApuForm.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTilat.h"
#include "vakri/views/VakriVarit.h"
#include "support/KayttajanSyote.h"
#include "support/TestSupport.h"

namespace perustietolistatest {

// Rooms as the base sees any entity panel: two fields in row 1, the
// identifier row, a save that sends the abbreviation and keeps the typed
// values when the server refuses.
class TTestHuonePaneeli : public TCaptionPerusTietoEdit {
 public:
  // Alusta() is called in this constructor's body because virtual calls reach the overrides below
  // from here; made from the base constructor, they would still end in the base versions.
  explicit TTestHuonePaneeli(TComponent* AOwner) : TCaptionPerusTietoEdit(AOwner) {
    Alusta();
    // Fills the fields when the panel shows an object, and leaves them alone when there is none.
    // SetDataText loads a value without marking it as an edit, whereas SetText counts as typing
    // and enables the save button. The object must be a TResurssi, which the room type set on the
    // grid provides for.
    OnSetTiedot = [this](TObject*) {
      if (!ValittuOlio()) return;
      auto* h = dynamic_cast<TResurssi*>(ValittuOlio());
      Lyhenne->SetDataText(h->Lyhenne());
      Tunniste()->SetDataText(h->Tunnistus());
    };
  }
  TResTiedotCtrl* LuoListaCtrl() override {
    auto* g = new THneTiedotCtrl(Owner());
    g->SetPerusTyyppi(vakrityyppi::Huone);
    // Cell edits in the grid are passed to the panel's own cell save. The lambda holds this, so
    // the grid must not commit an edit after the panel is gone.
    g->OnEdit = [this](TCustomRyhCtrl* S, TObject* O, TRyhSarake* Sar, const QString& D, const QString& Od) {
      return TallennaSolu(S, O, Sar, D, Od);
    };
    return g;
  }
  void LuoMuokkausPaneeli() override {
    // The base goes first, since EditGroup() is used as the parent of the new field right after.
    TCaptionPerusTietoEdit::LuoMuokkausPaneeli();
    Lyhenne = new TQuorEdit(this);
    Lyhenne->SetParent(EditGroup());
    Lyhenne->SetBounds(8, 18, 130, Lyhenne->Height());
    Lyhenne->SetCaption(QStringLiteral("Lyhenne"));
    Lyhenne->SetKentta(41);
    // The field shares the panel's record of pending changes, so that PeruMuutokset can drop its
    // edit together with the others.
    Lyhenne->SetMuutokset(Muutokset());
    Lyhenne->OnChange = [this](TObject* S) { KenttaMuuttui(S); };
    Lyhenne->OnKeyPress = [this](TObject* S, QChar& K) { DesimaaliKeyPress(S, K); };
    // Leaving the abbreviation is what proposes an identifier for a new room; the test of the new
    // item relies on this handler.
    Lyhenne->OnExit = [this](TObject*) { TunnisteNimesta(Lyhenne); };
    Lyhenne->EnableControl(false);
    LuoHuomautus(QStringLiteral("Huomautus"));
    TunnisteNakyvissa(true);
    SetFirstEdit(Lyhenne);
  }
  // Sends first and clears the pending changes afterwards. Both early returns come before
  // PeruMuutokset, so after a vanished object or a refusal the typed text is still there and save
  // stays enabled. With no object selected, nothing is sent here.
  void Tallenna(TObject* Sender) override {
    if (ValittuOlio()) {
      if (!OlioOlemassa(ValittuOlio(), true)) return;
      if (!LahetaMuutosTeksti(23, ValittuOlio(), Lyhenne->GetDataText())) return;  // typed input stays
    }
    PeruMuutokset();
    TCaptionPerusTietoEdit::Tallenna(Sender);
  }
  // The base's protected parts the tests reach.
  using TCustomPerusTietoEdit::DesimaaliKeyPress;
  using TCustomPerusTietoEdit::LuoHuomautus;
  using TCustomPerusTietoEdit::KenttaMuuttui;
  using TCustomPerusTietoEdit::MuodostaTunniste;
  using TCustomPerusTietoEdit::NaytaHuomautus;
  using TCustomPerusTietoEdit::OlioOlemassa;
  using TCustomPerusTietoEdit::PeruMuutokset;
  using TCustomPerusTietoEdit::TunnisteVarattu;
  TQuorEdit* Lyhenne = nullptr;
};

// Shows the room panel with its filter strip and edit strip, filled from the school. Tests select
// rooms with Valitse, which stands in for a mouse click, and look them up by abbreviation with
// Huone.
class PerusPaneeliTest : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    if (HasFatalFailure()) return;
    SetInteractionService(&FScript);
    form = std::make_unique<TForm>();
    form->SetBounds(0, 0, 900, 500);
    paneeli = new TTestHuonePaneeli(form.get());
    paneeli->SetParent(form.get());
    paneeli->SetAlign(alClient);
    paneeli->SetKoulu(FKoulu);
    paneeli->SetShowFilter(true);
    paneeli->CreateEditControls();
    // A click in the panel ends in HandleMouseUp, the same method Valitse calls, so tests and real
    // clicks take the same path from there.
    paneeli->OnClick = [this](TObject* S) { paneeli->HandleMouseUp(S); };
    // Columns have to exist before Paivita, because a grid without columns fetches its objects but
    // does not list them.
    paneeli->CreateSarakkeet();
    grid = paneeli->ListaCtrl();
    grid->SetOverrideOikeudet(true);
    paneeli->Paivita();
    form->Show();
    ASSERT_GT(grid->Oliot()->Count(), 2);
    a101 = Huone(QStringLiteral("A101"));
    ASSERT_NE(a101, nullptr);
  }
  void TearDown() override {
    // The panel and grid may still point to a room held by irrotettu, so they are destroyed before
    // it.
    form.reset();
    // An object a test took off the school's lists goes while the school lives.
    irrotettu.reset();
    SetInteractionService(nullptr);
    VakriNakymaPalvelinTest::TearDown();
  }
  // Searches what the grid lists at the moment, not the whole school: a room that a filter has
  // taken out gives nullptr.
  TResurssi* Huone(const QString& Lyh) {
    for (int i = 0; i < grid->Oliot()->Count(); ++i)
      if (auto* h = dynamic_cast<TResurssi*>(static_cast<TObject*>(grid->Oliot()->Items(i))); h && h->Lyhenne() == Lyh)
        return h;
    return nullptr;
  }
  // A click on rows: the grid's selection, then the panel follows.
  void Valitse(std::initializer_list<TResurssi*> Oliot) {
    TSafeTList l;
    for (TResurssi* o : Oliot) l.Add(static_cast<TObject*>(o));
    grid->SetValitutOliot(&l);
    // Setting the grid's selection is one step and letting the panel follow is another. Tests that
    // need the panel's answer call SetTiedot(true, true) in place of this.
    paneeli->HandleMouseUp(nullptr);
  }
  std::vector<QByteArray> Muut() {
    std::vector<QByteArray> v;
    for (const TFakeVakriRequest& r : FServer.RequestsFor("MUUT")) v.push_back(r.Payload);
    return v;
  }
  // The message a refusal or a check shows: its text, answered with OK.
  void OdotaViesti(const QString& Otsikko, QString* Teksti) {
    // The pointer is copied into the lambda and written when the dialog opens, so the string must
    // live until then. Pass nullptr when the text does not matter.
    FScript.ExpectModal(Otsikko, [Teksti](TCustomForm& F) {
      auto& d = dynamic_cast<TOptionRequForm&>(F);
      if (Teksti) *Teksti = d.Viesti->Text();
      return static_cast<int>(mrOk);
    });
  }

  std::unique_ptr<TForm> form;
  TTestHuonePaneeli* paneeli = nullptr;
  TResTiedotCtrl* grid = nullptr;
  TResurssi* a101 = nullptr;
  // Owns a room after a test has removed it from the school's lists; empty in the other tests.
  std::unique_ptr<TVakriBaseClass> irrotettu;
};

// The numbers fit together: the group box takes 4 + 122 of the strip's 130 and leaves 4 below. It
// ends at 4 + 470 = 474, the buttons run from 480 to 580, and the panel is 590 wide.
TEST_F(PerusPaneeliTest, TheEditStripLiesWhereTheEntityPanelsExpectIt) {
  // 96 dpi offscreen: the sizes stand as designed.
  EXPECT_EQ(paneeli->ToimintoPanel()->Height(), 130);
  EXPECT_EQ(paneeli->ToimintoPanel()->Align(), alBottom);
  EXPECT_EQ(paneeli->EditPanel()->Width(), 590);
  EXPECT_EQ(paneeli->EditGroup()->Left(), 4);
  EXPECT_EQ(paneeli->EditGroup()->Top(), 4);
  EXPECT_EQ(paneeli->EditGroup()->Width(), 470);
  EXPECT_EQ(paneeli->EditGroup()->Height(), 122);
  EXPECT_EQ(OikeaReuna(), 462);
  EXPECT_EQ(paneeli->Lyhenne->Top(), 18);
  EXPECT_EQ(paneeli->Tunniste()->Top(), 58);
  EXPECT_EQ(paneeli->Hetu()->Top(), 58);
  EXPECT_EQ(paneeli->Tunniste()->Width(), 350);
  EXPECT_EQ(paneeli->MuutaIDNappi()->Left(), 364);
  EXPECT_EQ(paneeli->MuutaIDNappi()->Top(), 69);
  // The button reaches from its left edge to OikeaReuna, so it is 98 wide.
  EXPECT_EQ(paneeli->MuutaIDNappi()->Width(), 462 - 364);
  // Steps of 30 with buttons 25 high leave gaps of 5; the last one ends at 124, inside the strip.
  const int tops[] = {9, 39, 69, 99};
  TBitBtn* napit[] = {paneeli->UusiNappi(), paneeli->KopioiNappi(), paneeli->TallennaNappi(), paneeli->PoistaNappi()};
  const char* tekstit[] = {"Uusi tieto", "Kopioi tieto", "Tallenna", "Poista"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(tekstit[i]);
    EXPECT_EQ(napit[i]->Left(), 480);
    EXPECT_EQ(napit[i]->Top(), tops[i]);
    EXPECT_EQ(napit[i]->Width(), 100);
    EXPECT_EQ(napit[i]->Height(), 25);
    EXPECT_EQ(napit[i]->Caption(), QString::fromUtf8(tekstit[i]));
    EXPECT_FALSE(napit[i]->Glyph()->Empty());
  }
  EXPECT_EQ(paneeli->EditGroup()->Caption(), QStringLiteral("Tietojen syöttö/muokkaus"));
  EXPECT_EQ(paneeli->FilterPanel()->Height(), 42);
  EXPECT_EQ(paneeli->FilterPanel()->Align(), alTop);

  Valitse({a101});
  // Rows 1 and 2 where they are drawn, also after the fields were cleared.
  const int gy = paneeli->EditGroup()->ClientToScreen(TPoint{0, 0}).Y;
  // Subtracting the group's own screen position leaves the offset inside the group, wherever the
  // window stands.
  EXPECT_EQ(paneeli->Lyhenne->ClientToScreen(TPoint{0, 0}).Y - gy, 18);
  EXPECT_EQ(paneeli->Tunniste()->ClientToScreen(TPoint{0, 0}).Y - gy, 58);
  TBitmap bm;
  paneeli->PaintTo(bm);
  const QImage kuva = bm.ToImage();
  // The picture is written for viewing; the checks below use the image in memory.
  kuva.save(testsupport::RenderPath(QStringLiteral("perustietopaneeli.png")));
  ASSERT_EQ(kuva.height(), paneeli->Height());
  // The action strip is button face; the glyph of "Uusi tieto" paints
  // something other than the face inside the button's glyph box.
  const int y0 = paneeli->ToimintoPanel()->Top();
  // Column 585 lies right of the buttons, which end at 580, and still inside the 590 of the panel,
  // so it gives the bare strip colour.
  const QColor pinta = kuva.pixelColor(585, y0 + 60);
  bool glyyfi = false;
  // Looks through a box of 16 by 17 pixels in the first button, columns 490 to 505 and rows 13 to
  // 29 of the strip. Both loops stop at the first pixel that differs.
  for (int x = 480 + 10; x < 480 + 26 && !glyyfi; ++x)
    for (int y = y0 + 9 + 4; y < y0 + 9 + 21 && !glyyfi; ++y) glyyfi = kuva.pixelColor(x, y) != pinta;
  EXPECT_TRUE(glyyfi);
}

// The rows keep the room of the capitals' accents: "Ä101" is drawn with its
// dots, not as "A101".
TEST_F(PerusPaneeliTest, RowsDrawTheAccentsOfCapitals) {
  TResurssi* a102 = Huone(QStringLiteral("A102"));
  ASSERT_TRUE(a102);
  // After the renaming the two rooms differ in the dots alone, so a difference between the two
  // cell images can be put down to them.
  a102->SetLyhenne(QStringLiteral("Ä101"));
  grid->Invalidate();
  // Lets the queued repaint run before the picture is taken.
  Application->ProcessMessages();
  TRyhSarake* lyh = nullptr;
  for (int i = 0; i < grid->SarakeCount(); ++i)
    if (grid->Sarake(i)->Caption() == QLatin1String("Lyh.")) lyh = grid->Sarake(i);
  ASSERT_TRUE(lyh);
  const QImage kuva = grid->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The top rows of each room's cell in the abbreviation column.
  const auto solu = [&](TObject* Olio) {
    // The rows of a cell are found by asking the grid which object lies at each y. If the first
    // hit is 20 and the last 37, the cut is 18 high; one pixel is left off at either side.
    int alku = -1, loppu = -1;
    for (int y = 0; y < kuva.height(); ++y)
      if (grid->OlioAt(y) == Olio) {
        if (alku < 0) alku = y;
        loppu = y;
      }
    return kuva.copy(QRect(lyh->Left() + 1, alku, lyh->Width() - 2, std::max(0, loppu - alku + 1)));
  };
  const QImage a = solu(a101), ae = solu(a102);
  ASSERT_FALSE(a.isNull());
  // Images of different size compare as unequal, so without this check the next one could pass for
  // the wrong reason.
  ASSERT_EQ(a.size(), ae.size());
  EXPECT_NE(a, ae) << "the dots of Ä are drawn";
  // Nothing of the text is cut at the row's top: the cell's first line is
  // the background only.
  const QRgb tausta = ae.pixel(ae.width() - 1, 0);
  // The reference is the top right pixel of the cell. A capital drawn too high would leave text
  // colour somewhere in this first line.
  for (int x = 0; x < ae.width(); ++x) EXPECT_EQ(ae.pixel(x, 0), tausta) << x;
}

// With several rooms selected the fields are locked, while copy and delete stay open. The
// identifier field is locked in all three cases, as it is changed through its own button. Save is
// off throughout, since loading values is not an edit.
TEST_F(PerusPaneeliTest, TheButtonsFollowTheSelection) {
  auto* b101 = Huone(QStringLiteral("B101"));
  ASSERT_NE(b101, nullptr);
  struct {
    const char* Nimi;
    std::vector<TResurssi*> Valitut;
    bool Oikeus;
    bool Kentat, Uusi, Kopioi, Poista, MuutaID;
  } tapaukset[] = {
      {"nothing", {}, true, false, true, false, false, false},
      {"one", {a101}, true, true, true, true, true, true},
      {"several", {a101, b101}, true, false, true, true, true, false},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TSafeTList l;
    for (TResurssi* o : t.Valitut) l.Add(static_cast<TObject*>(o));
    grid->SetValitutOliot(&l);
    // Answers true because no edit is pending that would need a question first.
    ASSERT_TRUE(paneeli->SetTiedot(true, true));
    EXPECT_EQ(paneeli->Multiple(), t.Valitut.size() > 1);
    EXPECT_EQ(paneeli->Lyhenne->EnabledStatus(), t.Kentat);
    EXPECT_FALSE(paneeli->Tunniste()->EnabledStatus());
    EXPECT_EQ(paneeli->UusiNappi()->Enabled(), t.Uusi);
    EXPECT_EQ(paneeli->KopioiNappi()->Enabled(), t.Kopioi);
    EXPECT_EQ(paneeli->PoistaNappi()->Enabled(), t.Poista);
    EXPECT_EQ(paneeli->MuutaIDNappi()->Enabled(), t.MuutaID);
    EXPECT_FALSE(paneeli->TallennaNappi()->Enabled());
  }
  // Shown values are loaded, not edits; an edit enables save.
  Valitse({a101});
  EXPECT_EQ(paneeli->Lyhenne->GetDataText(), QStringLiteral("A101"));
  EXPECT_EQ(paneeli->Tunniste()->GetDataText(), a101->Tunnistus());
  paneeli->Lyhenne->SetText(QStringLiteral("A101x"));
  EXPECT_TRUE(paneeli->TallennaNappi()->Enabled());
}

// Moves from A101 to B101 with an unsaved text and answers the question in three ways. The case
// that saves comes last, because it sends a new abbreviation for the room the other cases start
// from.
TEST_F(PerusPaneeliTest, PendingEditsAreNeverDroppedSilently) {
  auto* b101 = Huone(QStringLiteral("B101"));
  struct {
    const char* Nimi;
    int Vastaus;  // the question's button
    bool Tulos;
    TResurssi* Naytetty;
    size_t Lahetetty;
  } tapaukset[] = {
      {"cancel keeps the edit and the row", mrCancel, false, nullptr, 0},
      {"no drops the edit", mrNo, true, nullptr, 0},
      {"yes saves first", mrYes, true, nullptr, 1},
  };
  for (auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Valitse({a101});
    FServer.ClearRequests();
    paneeli->Lyhenne->SetText(QStringLiteral("A1Z"));
    ASSERT_TRUE(paneeli->TallennaNappi()->Enabled());
    // The case is captured by reference, which holds because the dialog opens within the same
    // round of the loop.
    FScript.ExpectModal(QStringLiteral("Tallennetaanko?"), [&t](TCustomForm& F) {
      auto& d = dynamic_cast<TOptionRequForm&>(F);
      EXPECT_EQ(d.Viesti->Text(), QStringLiteral("Tallennetaanko muutokset?"));
      TButton* b = t.Vastaus == mrYes ? d.Yes : t.Vastaus == mrNo ? d.No : d.Cancel;
      b->Click();
      return d.ModalResult();
    });
    TSafeTList l;
    l.Add(static_cast<TObject*>(b101));
    grid->SetValitutOliot(&l);
    // Called directly and not through Valitse, because the returned value tells whether the panel
    // was allowed to move on.
    EXPECT_EQ(paneeli->SetTiedot(true, true), t.Tulos);
    ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    if (!t.Tulos) {
      // Cancel has to undo the selection as well: the grid was already on B101 and must return to
      // the room whose edit is still open.
      EXPECT_EQ(grid->SelectedOlio(), static_cast<TObject*>(a101));
      EXPECT_EQ(paneeli->Lyhenne->Text(), QStringLiteral("A1Z"));
      EXPECT_TRUE(paneeli->TallennaNappi()->Enabled());
    } else {
      EXPECT_EQ(paneeli->ValittuOlio(), b101);
      EXPECT_EQ(paneeli->Lyhenne->GetDataText(), QStringLiteral("B101"));
    }
    const auto muut = Muut();
    ASSERT_EQ(muut.size(), t.Lahetetty);
    if (!muut.empty()) {
      EXPECT_TRUE(muut[0].contains("A1Z"));
    }
    // Leave the strip clean for the next case.
    paneeli->SetTiedot(false, true);
  }
}

// A reply of "#ERROR" followed by text shows that text, while a bare "error" falls back to the
// general message. In both cases the dialog's title is the same.
TEST_F(PerusPaneeliTest, ARefusedChangeIsToldAndTheTypedInputStays) {
  struct {
    const char* Nimi;
    QByteArray Vastaus;
    const char* Odotus;
  } tapaukset[] = {
      {"server's reason", "#ERROR Tieto on lukittu", "Tieto on lukittu"},
      {"no reason", "error", "Virhe tallennettaessa"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Valitse({a101});
    FServer.SetReply("MUUT", t.Vastaus);
    paneeli->Lyhenne->SetText(QStringLiteral("A9"));
    QString viesti;
    OdotaViesti(QStringLiteral("Virhe tallennettaessa"), &viesti);
    paneeli->TallennaClick();
    // Done() means that the expected dialog did open; without it an empty viesti would be the sole
    // hint.
    ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    EXPECT_TRUE(viesti.contains(QString::fromUtf8(t.Odotus))) << viesti.toStdString();
    EXPECT_EQ(paneeli->Lyhenne->Text(), QStringLiteral("A9"));
    EXPECT_TRUE(paneeli->TallennaNappi()->Enabled());
    // The refused request is recorded too, so one entry shows that it was sent once and not
    // repeated.
    EXPECT_EQ(Muut().size(), 1u);
    FServer.RemoveHandler("MUUT");
    FServer.ClearRequests();
    // The typed text is still pending after the refusal. Dropping it lets the next case select its
    // room without the save question.
    paneeli->PeruMuutokset();
  }
}

// The cases build on each other and must keep their order: the first one changes the identifier
// that the second one enters again unchanged.
TEST_F(PerusPaneeliTest, ANewIdentifierGoesToTheServerAsOneChangeRecord) {
  auto tunnisteella = [this](bool Sotu, const QString& Teksti, int Kysymys = 0) {
    // Sotu and Teksti are captured by value, because the dialog opens at the later click, when
    // this helper has already returned.
    FScript.ExpectModal(QStringLiteral("Muuta tunniste"), [Sotu, Teksti](TCustomForm& F) {
      auto& d = dynamic_cast<TSyottoApuForm&>(F);
      d.Valitse(Sotu);
      d.TunnisteEdit()->SetText(Teksti);
      d.btnOKClick(d.btnOK);
      // A dialog that did not accept OK has another modal result and is then answered as
      // cancelled.
      return d.ModalResult() == mrOk ? static_cast<int>(mrOk) : static_cast<int>(mrCancel);
    });
    // Zero means that no confirmation is expected, so nothing is added to the script.
    if (Kysymys) FScript.ExpectMessage(QStringLiteral("Haluatko varmasti tallentaa?"), Kysymys);
  };
  const QByteArray otsake = QByteArray(1, '\1') + U32(a101->Idx());
  // Card number 123 for room A101 makes the identifier "H123#A101" and sends two fields in one
  // record, the identifier and the number itself. A text typed as such sends the identifier alone,
  // after a confirmation.
  struct {
    const char* Nimi;
    bool Sotu;
    QString Teksti;
    int Kysymys;
    QByteArray Odotus;  // empty: nothing sent
  } tapaukset[] = {
      {"card number 123", true, QStringLiteral("123"), 0, otsake + Kentta(24, "H123#A101") + Kentta(25, "123")},
      // The first case's identifier came back through the change feed.
      {"unchanged, no card", false, QStringLiteral("H123#A101"), 0, QByteArray()},
      {"typed as such", false, QStringLiteral("Tila-A101-pitka"), IDYES, otsake + Kentta(24, "Tila-A101-pitka")},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Valitse({a101});
    FServer.ClearRequests();
    tunnisteella(t.Sotu, t.Teksti, t.Kysymys);
    paneeli->MuutaIDNappi()->Click();
    ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    const auto muut = Muut();
    ASSERT_EQ(muut.size(), t.Odotus.isEmpty() ? 0u : 1u);
    if (!muut.empty()) {
      EXPECT_EQ(muut[0].toHex(' '), t.Odotus.toHex(' '));
    }
  }
}

// One click runs through four dialogs in this order: entry, confirmation, refusal, and the entry
// again. The script lists them in the same order, and nothing may reach the server.
TEST_F(PerusPaneeliTest, AnIdentifierTakenByAClassIsRefusedAndTheDialogOpensAgain) {
  // Makes sure that the class is in the test data; otherwise "7A" would be free and the test would
  // check nothing.
  ASSERT_NE(FKoulu->FindLuokka(QStringLiteral("7A"), QStringLiteral("-2"), QStringLiteral("-2")), nullptr);
  Valitse({a101});
  FScript.ExpectModal(QStringLiteral("Muuta tunniste"), [](TCustomForm& F) {
    auto& d = dynamic_cast<TSyottoApuForm&>(F);
    d.Valitse(false);
    d.TunnisteEdit()->SetText(QStringLiteral("7A"));
    d.btnOKClick(d.btnOK);
    return d.ModalResult();
  });
  FScript.ExpectMessage(QStringLiteral("Haluatko varmasti tallentaa?"), IDYES);
  QString viesti;
  OdotaViesti(QStringLiteral("Resurssia ei voitu lisätä"), &viesti);
  // Cancelling the second entry ends the round; accepting the same text would lead to the refusal
  // again.
  FScript.ExpectModal(QStringLiteral("Muuta tunniste"), mrCancel);
  paneeli->MuutaIDNappi()->Click();
  ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_TRUE(viesti.contains(QStringLiteral("(7A)"))) << viesti.toStdString();
  EXPECT_TRUE(Muut().empty());
  // Silent: the clash is only answered.
  EXPECT_TRUE(paneeli->TunnisteVarattu(QStringLiteral("H4#A102"), vakrityyppi::Luokka, true));
  // An identifier that nobody holds answers false.
  EXPECT_FALSE(paneeli->TunnisteVarattu(QStringLiteral("H999#X"), vakrityyppi::Huone, true));
}

// Starting a new room drops the object and the selection but opens the fields for typing. Copying
// does the same and keeps the shown values, so the copy is no longer tied to A101.
TEST_F(PerusPaneeliTest, ANewItemStartsEmptyWithAProposedIdentifier) {
  Valitse({a101});
  paneeli->UusiNappi()->Click();
  EXPECT_EQ(paneeli->ValittuOlio(), nullptr);
  EXPECT_EQ(grid->ValitutOliot()->Count(), 0);
  EXPECT_TRUE(paneeli->Lyhenne->EnabledStatus());
  EXPECT_TRUE(paneeli->Lyhenne->GetDataText().isEmpty());
  EXPECT_TRUE(paneeli->Tunniste()->GetDataText().isEmpty());
  EXPECT_TRUE(paneeli->Tunniste()->Visible());
  EXPECT_FALSE(paneeli->Hetu()->Visible()) << "rooms have no identity code";
  EXPECT_FALSE(paneeli->KopioiNappi()->Enabled());
  EXPECT_FALSE(paneeli->PoistaNappi()->Enabled());
  EXPECT_FALSE(paneeli->MuutaIDNappi()->Enabled());
  // Leaving the abbreviation proposes "#type/customer/text" as a loaded value.
  syote::Kirjoita(paneeli->Lyhenne->RowControl(0), QStringLiteral("X1"));
  // The proposal hangs on the field's exit event, so focus has to leave through a real Tab key;
  // setting the text by code would not trigger it.
  syote::Nappain(form.get(), Qt::Key_Tab);
  // With customer number 1234 the proposal would read "#3/1234/X1".
  EXPECT_EQ(paneeli->Tunniste()->GetDataText(),
            QStringLiteral("#3/%1/X1").arg(FKoulu->AsiakasNro()));
  // A copy keeps the shown values.
  paneeli->PeruMuutokset();
  Valitse({a101});
  paneeli->KopioiNappi()->Click();
  EXPECT_EQ(paneeli->Lyhenne->GetDataText(), QStringLiteral("A101"));
  EXPECT_EQ(paneeli->ValittuOlio(), nullptr);
}

// The handler does two things: it swallows a typed comma by setting the key to 0, and on another
// key it turns a comma already in the text into a point. "1,5" becomes "1.5" at the same length,
// so the caret can stay at 2.
TEST_F(PerusPaneeliTest, ACommaIsNotTypedIntoANumberField) {
  Valitse({a101});
  QChar k(u',');
  paneeli->DesimaaliKeyPress(paneeli->Lyhenne, k);
  EXPECT_EQ(k, QChar(0));
  paneeli->Lyhenne->SetText(QStringLiteral("1,5"));
  paneeli->Lyhenne->SetSelStart(2);
  QChar x(u'7');
  paneeli->DesimaaliKeyPress(paneeli->Lyhenne, x);
  EXPECT_EQ(x, QChar(u'7'));
  EXPECT_EQ(paneeli->Lyhenne->Text(), QStringLiteral("1.5"));
  EXPECT_EQ(paneeli->Lyhenne->SelStart(), 2);
  paneeli->PeruMuutokset();
}

// The counter shows whether an update ran to its end. The second Paivita still fetches the 21
// rooms into UudetTiedot, but without columns it stops before the after-update event.
TEST_F(PerusPaneeliTest, AGridWithoutColumnsListsNothing) {
  int paivitykset = 0;
  paneeli->OnAfterPaivitys = [&](TObject*) { ++paivitykset; };
  paneeli->Paivita();
  EXPECT_EQ(paivitykset, 1);
  EXPECT_EQ(grid->Oliot()->Count(), 21);
  grid->TyhjaaSarakkeet();
  ASSERT_EQ(grid->SarakeCount(), 0);
  paneeli->Paivita();
  EXPECT_EQ(paivitykset, 1);
  EXPECT_EQ(paneeli->UudetTiedot()->Count(), 21) << "fetched, not shown";
}

// The options are padded with zeros to ten characters and compared with the stored string. "01"
// becomes "0100000000", which differs and is sent; the padded string is equal and sends nothing.
TEST_F(PerusPaneeliTest, InfoPanelOptionsAreSavedPaddedAndOnlyWhenChanged) {
  FKoulu->SetPerusInfotMenuStr("01");
  paneeli->InfoMenuAsetusSave();  // no info panels: only the padding differs
  auto ase3 = FServer.RequestsFor("ASE3");
  ASSERT_EQ(ase3.size(), 1u);
  EXPECT_TRUE(ase3[0].Payload.contains("0100000000"));
  FServer.ClearRequests();
  FKoulu->SetPerusInfotMenuStr("0100000000");
  paneeli->InfoMenuAsetusSave();
  EXPECT_TRUE(FServer.RequestsFor("ASE3").empty());
}

// Delete started from the grid asks the panel's question first, and one DELO request follows a
// Yes. The reply is set beforehand because the request goes out during the click.
TEST_F(PerusPaneeliTest, TheGridsDeleteGoesThroughThePanel) {
  Valitse({a101});
  FServer.SetReply("DELO", "ok");
  FScript.ExpectModal(QStringLiteral("Poistetaanko?"), [](TCustomForm& F) {
    auto& d = dynamic_cast<TOptionRequForm&>(F);
    d.Yes->Click();
    return d.ModalResult();
  });
  grid->PoistaClick(nullptr);
  ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(FServer.RequestsFor("DELO").size(), 1u);
  EXPECT_FALSE(paneeli->TallennaNappi()->Enabled());
}

// Saving looks the room up again before sending. When it is gone, the message is shown and
// Tallenna returns early, so no change request leaves.
TEST_F(PerusPaneeliTest, AnObjectGoneMeanwhileIsNotSaved) {
  auto* b101 = Huone(QStringLiteral("B101"));
  Valitse({b101});
  EXPECT_TRUE(paneeli->OlioOlemassa(b101, false));
  FKoulu->PoistaListoilta(b101);
  if (FKoulu->FindOlio(b101->Idx(), 0)) GTEST_SKIP() << "the school still finds it";
  // Ownership is taken after the check above. Had the school kept the room, it would be deleted
  // twice, once by the school and once here.
  irrotettu.reset(b101);  // no list of the school owns it any more
  QString viesti;
  OdotaViesti(QStringLiteral("Virhe tallennettaessa"), &viesti);
  paneeli->Lyhenne->SetText(QStringLiteral("B1x"));
  paneeli->TallennaClick();
  ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_TRUE(viesti.startsWith(QStringLiteral("Muokkaamaasi tietoa ei enää löytynyt.")));
  EXPECT_TRUE(Muut().empty());
  paneeli->PeruMuutokset();
}

// ---- the filter strip

class SuodatinTest : public PerusPaneeliTest {
 protected:
  // Sorted, so that the expected lists do not depend on the grid's row order.
  QStringList Lyhenteet() {
    QStringList l;
    for (int i = 0; i < grid->Oliot()->Count(); ++i)
      l << dynamic_cast<TResurssi*>(static_cast<TObject*>(grid->Oliot()->Items(i)))->Lyhenne();
    l.sort();
    return l;
  }
  // The user's choice in the column combo (a choice made by code fires
  // nothing).
  void Sarake(const QString& Caption) {
    TComboBox* c = paneeli->SarakeCombo();
    c->SetItemIndex(c->Items()->IndexOf(Caption));
    // The handler is called by hand because setting the index does not fire it.
    c->OnChange(c);
  }
  // Typed into the show and hide texts, applied with Enter in the show text.
  void Suodata(const QString& Nayta, const QString& Piilota) {
    paneeli->NaytaTxt()->SetText(Nayta);
    paneeli->PiilotaTxt()->SetText(Piilota);
    QChar enter(13);
    // The key is passed by reference; a handler that has dealt with Enter sets it to 0.
    paneeli->NaytaTxt()->OnKeyPress(paneeli->NaytaTxt(), enter);
    EXPECT_EQ(enter, QChar(0)) << "Enter does not reach the form";
  }
};

// Patterns are separated by commas, ignore case, and a row stays when one of them fits. "a10, b20"
// keeps 4 + 9 = 13 rooms. The hide text works on what is left: "a, c" gives 8 rooms, and hiding
// "a104" leaves 7.
TEST_F(SuodatinTest, PatternsOnTheChosenColumnNarrowTheList) {
  // Every column that may filter is offered, the first one applied.
  QStringList offered;
  for (int i = 0; i < paneeli->SarakeCombo()->Items()->Count(); ++i) offered << paneeli->SarakeCombo()->Items()->Strings(i);
  ASSERT_TRUE(offered.contains(QStringLiteral("Lyh.")));
  ASSERT_TRUE(offered.contains(QStringLiteral("Paikkoja")));
  ASSERT_NE(paneeli->FilterSarake(), nullptr);
  EXPECT_EQ(paneeli->FilterSarake()->Caption(), offered.first());

  struct {
    const char* Nimi;
    const char* Sarake;
    const char* Nayta;
    const char* Piilota;
    QStringList Odotus;  // empty: all 21 rooms
    int Lkm;
  } tapaukset[] = {
      {"two patterns", "Lyh.", "a10, b20", "", {"A101", "A102", "A103", "A104", "B201", "B202", "B203", "B204", "B205",
                                                 "B206", "B207", "B208", "B209"}, 13},
      {"a hide pattern", "Lyh.", "", "b", {"A101", "A102", "A103", "A104", "C101", "C102", "C103", "C104"}, 8},
      {"show and hide", "Lyh.", "a, c", "a104", {"A101", "A102", "A103", "C101", "C102", "C103", "C104"}, 7},
      {"a number above", "Paikkoja", ">30", "", {}, 12},
      {"a number range", "Paikkoja", "20-25", "", {"B201", "B202", "B203", "B204", "B205", "B206", "B207", "B208",
                                                   "B209"}, 9},
      {"no texts", "Paikkoja", "", "", {}, 21},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // The column must be chosen before the texts are typed, since a change of column empties them.
    Sarake(QString::fromUtf8(t.Sarake));
    Suodata(QString::fromUtf8(t.Nayta), QString::fromUtf8(t.Piilota));
    ASSERT_NE(paneeli->FilterSarake(), nullptr);
    EXPECT_EQ(paneeli->FilterSarake()->Caption(), QString::fromUtf8(t.Sarake));
    EXPECT_EQ(grid->Oliot()->Count(), t.Lkm);
    // Names are compared where the case lists them; the others, such as ">30" with 12 rooms, are
    // checked by their count.
    if (!t.Odotus.isEmpty()) {
      EXPECT_EQ(Lyhenteet(), t.Odotus);
    }
  }
}

// A room shown in the edit strip that a filter typed by the user takes out
// of the list leaves the strip with it: the strip follows the list, and
// shows nothing of an object the list no longer has.
TEST_F(SuodatinTest, AShownObjectFilteredOutLeavesTheEditStrip) {
  Valitse({a101});
  ASSERT_EQ(paneeli->Lyhenne->Text(), QStringLiteral("A101"));
  Sarake(QStringLiteral("Lyh."));
  QWidget* nayta = paneeli->NaytaTxt()->Widget();
  nayta->setFocus();
  QTest::keyClicks(nayta, QStringLiteral("b20"));
  QTest::keyClick(nayta, Qt::Key_Return);
  // These are B201 to B209; A101 does not match and so leaves the list.
  ASSERT_EQ(Lyhenteet().size(), 9) << Lyhenteet().join(", ").toStdString();
  EXPECT_EQ(paneeli->ValittuOlio(), nullptr);
  EXPECT_TRUE(paneeli->Lyhenne->Text().isEmpty()) << paneeli->Lyhenne->Text().toStdString();
  // One still listed stays in the strip.
  TResurssi* b201 = Huone(QStringLiteral("B201"));
  ASSERT_TRUE(b201);
  Valitse({b201});
  // Enter applies the unchanged text "b20" a second time. B201 passes it, so the strip has no
  // reason to be emptied.
  QTest::keyClick(nayta, Qt::Key_Return);
  EXPECT_EQ(paneeli->ValittuOlio(), b201);
  EXPECT_EQ(paneeli->Lyhenne->Text(), QStringLiteral("B201"));
}

// Patterns belong to the column they were typed for. Another column therefore starts with empty
// texts and the full list, while choosing the applied column again must not even run the filter.
TEST_F(SuodatinTest, AColumnChangeEmptiesTheTextsAndTheSameColumnChangesNothing) {
  int filtterit = 0;
  paneeli->OnAfterFilter = [&](TObject*) { ++filtterit; };
  Sarake(QStringLiteral("Lyh."));
  Suodata(QStringLiteral("a"), QString());
  ASSERT_EQ(grid->Oliot()->Count(), 4);
  // Taken after the filter has run, so the comparisons below see just the effect of the column
  // choices.
  const int ennen = filtterit;
  Sarake(QStringLiteral("Lyh."));  // the applied one
  EXPECT_EQ(paneeli->NaytaTxt()->Text(), QStringLiteral("a"));
  EXPECT_EQ(grid->Oliot()->Count(), 4);
  EXPECT_EQ(filtterit, ennen);
  Sarake(QStringLiteral("Opetustila"));
  EXPECT_TRUE(paneeli->NaytaTxt()->Text().isEmpty());
  EXPECT_EQ(grid->Oliot()->Count(), 21);
  EXPECT_GT(filtterit, ennen);
}

// A strip with a pattern in it cannot be hidden, as the list would then stay narrowed with no
// visible cause. The refused call leaves the strip, the column and the 4 rooms as they were.
TEST_F(SuodatinTest, HidingTheStripNeedsAnEmptyFilterAndClearsTheColumn) {
  Sarake(QStringLiteral("Lyh."));
  Suodata(QStringLiteral("a"), QString());
  EXPECT_FALSE(paneeli->CanHideFilterPanel());
  paneeli->ShowHideFilterPanel(false);
  EXPECT_TRUE(paneeli->FilterPanelVisible());
  EXPECT_NE(paneeli->FilterSarake(), nullptr);
  EXPECT_EQ(grid->Oliot()->Count(), 4);
  // Showing always clears the applied column: the typed patterns then
  // filter nothing until applied again.
  paneeli->ShowHideFilterPanel(true);
  EXPECT_EQ(paneeli->FilterSarake(), nullptr);
  EXPECT_EQ(grid->Oliot()->Count(), 21);
  paneeli->NaytaTxt()->SetText(QString());
  EXPECT_TRUE(paneeli->CanHideFilterPanel());
  paneeli->ShowHideFilterPanel(false);
  EXPECT_FALSE(paneeli->FilterPanelVisible());
}

// Choosing a column through the header and applying it are separate steps. Until the Ok button is
// pressed, the combo shows the new column, FilterSarake() still gives the old one, and the show
// text is yellow as a sign of this.
TEST_F(SuodatinTest, StartFilterChoosesTheClickedColumnWithoutApplyingIt) {
  Sarake(QStringLiteral("Lyh."));
  // No header was clicked: the column cannot filter.
  QString viesti;
  OdotaViesti(QStringLiteral("Tietojen rajaus"), &viesti);
  paneeli->StartFilter();
  ASSERT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(viesti, QStringLiteral("Tämän sarakkeen mukaan ei voi rajata tietoja."));
  // A middle press on the header notes the column without a menu.
  int x = 0;
  int i = 0;
  // Adds up the widths of the columns to the left, so that x + 5 falls five pixels inside the
  // wanted header.
  for (; i < grid->SarakeCount() && grid->Sarake(i)->Caption() != QStringLiteral("Opetustila"); ++i)
    x += grid->Sarake(i)->Width();
  // If the caption is missing, the loop ends at SarakeCount(), and Sarake(i) below would have no
  // column to give.
  ASSERT_LT(i, grid->SarakeCount());
  grid->HeaderMouseDown(mbMiddle, {}, x + 5, 5);
  ASSERT_EQ(grid->HeaderPopupSarake(), grid->Sarake(i));
  paneeli->StartFilter();
  EXPECT_EQ(paneeli->SarakeCombo()->Text(), QStringLiteral("Opetustila"));
  EXPECT_EQ(paneeli->FilterSarake()->Caption(), QStringLiteral("Lyh.")) << "not applied yet";
  EXPECT_EQ(paneeli->NaytaTxt()->Color(), clYellow);
  paneeli->NaytaTxt()->SetText(QStringLiteral("luokka b20"));
  paneeli->SuoritaFilterNappi()->Click();
  EXPECT_EQ(paneeli->FilterSarake()->Caption(), QStringLiteral("Opetustila"));
  EXPECT_EQ(paneeli->NaytaTxt()->Color(), clWhite);
  EXPECT_EQ(grid->Oliot()->Count(), 9);
}

TEST_F(SuodatinTest, TheRegistrySearchLabelSaysWhatNarrowsTheList) {
  // Without a registry session no search is possible: the label hides.
  EXPECT_FALSE(paneeli->SelkarHakuLbl()->Visible());
  EXPECT_EQ(paneeli->SelkarHakuLbl()->Left(), 5);
  EXPECT_EQ(paneeli->SelkarHakuLbl()->Top(), 22);
  EXPECT_TRUE(paneeli->SelkarHakuLbl()->Font()->Style().Contains(fsUnderline));
  // The strip's controls from the right edge: Ok, hide, show, column.
  const int w = paneeli->FilterPanel()->Width();
  EXPECT_EQ(paneeli->SuoritaFilterNappi()->Left(), w - 46);
  EXPECT_EQ(paneeli->PiilotaTxt()->Left(), w - 49 - 110);
  EXPECT_EQ(paneeli->NaytaTxt()->Left(), w - 49 - 114 - 110);
  EXPECT_EQ(paneeli->SarakeCombo()->Left(), w - 49 - 228 - 170);
  EXPECT_EQ(paneeli->SarakeCombo()->Width(), 170);
}

}  // namespace perustietolistatest
