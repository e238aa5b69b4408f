// In-place editing through key presses: commit and move, cancel, arrows
// between editable cells, character filters, mass edits with their
// question, the calendar and list pickers, and a render of an open editor.
#include <gtest/gtest.h>

#include <algorithm>

#include <QImage>
#include <QTest>
#include <QWidget>

#include "RyhCtrlTestSupport.h"
#include "support/RealInput.h"
#include "controls/PickCode.h"
#include "controls/ValLista.h"
#include "controls/enhctrls.h"
#include "controls/OptionReq.h"
#include "controls/calendarform.h"
#include "platform/Interaction.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "vakri/grid/VakriRyhmittelyCtrlArvot.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/grid/VakriRyhmittelyCtrlTunnit.h"
#include "vakri/grid/VakriRyhmittelyCtrlTyomaarat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlArvKerrat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlArvot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlInfoSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKierto.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKurssit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPerusRes.h"
#include "vakri/infogrids/VakriMuutRyhCtrlResSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlRyhmat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTALajit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTilat.h"

namespace ryhctrltest {
namespace {

// A name column that every edit may change; mass edits when asked to.
struct TMuokattava : TNimiSarake {
  // The sort kind also decides which typed characters the column lets through, which the filter
  // test uses. The edit mode is set directly, so the grid opens a plain text editor.
  explicit TMuokattava(TSortMuoto Lajittelu = srtText, bool Massa = false) : FMassa(Massa) {
    FEditMode = editText;
    FSortMuoto = Lajittelu;
  }
  // The text comes from the row the open editor stands on, so this may be called only while the
  // grid has an editor.
  QString GetEditTieto() override { return GetInfo(FParent->Edit()->EditOlio()); }
  bool MassaMuokattava() const override { return FMassa; }
  bool FMassa;
};

// One call of the grid's OnEdit: the row, the new text and the text that was there before. Orig is
// empty when the edit went to several selected rows.
struct TMuokkaus {
  TObject* Olio;
  QString Tieto;
  QString Orig;
};

class RyhCtrlMuokkausTest : public RyhCtrlFixture {
 protected:
  // Puts the script in place of real dialogs and lifts the rights check, so edits depend only on
  // the columns. OnEdit notes each call and writes the text into the row as well, which is why a
  // later edit of that row sees it as the original. Returning true accepts the edit.
  RyhCtrlMuokkausTest() {
    SetInteractionService(&script);
    grid->SetOverrideOikeudet(true);
    grid->SetMultiSelect(true);
    grid->OnEdit = [this](TCustomRyhCtrl*, TObject* O, TRyhSarake*, const QString& T, const QString& Orig) {
      muokkaukset.push_back({O, T, Orig});
      if (auto* r = R(O)) r->FNimi = T;
      return true;
    };
  }
  // The service is taken away before the script member dies. Done then fails the test if a
  // scripted dialog never came up, so a question that was not asked is caught even without a check
  // in the test body.
  ~RyhCtrlMuokkausTest() override {
    SetInteractionService(nullptr);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  // Gives the text box of an open text editor, or null when nothing is being edited or the open
  // editor is of another kind, such as a combo. Tests that use the result directly must have
  // opened a text cell.
  TEdit* Editori() {
    auto* t = dynamic_cast<TTextSarakeEdit*>(grid->Edit());
    return t ? t->Edit() : nullptr;
  }
  int EditRivi() { return grid->Edit() ? grid->Edit()->RiviNro() : -1; }

  TInteractionScript script;
  std::vector<TMuokkaus> muokkaukset;
};

TEST_F(RyhCtrlMuokkausTest, EnterSavesAndMovesDownEscCancelsArrowsMoveBetweenCells) {
  auto* a = new TMuokattava;
  grid->AddSarake(a, QStringLiteral("A"), 120);
  auto* lukuton = new TNimiSarake;  // not editable: skipped by the arrows
  grid->AddSarake(lukuton, QStringLiteral("-"), 60);
  auto* b = new TMuokattava;
  grid->AddSarake(b, QStringLiteral("B"), 120);
  Rivit(4);
  Kuva();
  ASSERT_TRUE(grid->StartEdit(a, 0));
  ASSERT_NE(Editori(), nullptr);
  EXPECT_EQ(Editori()->GetText(), QStringLiteral("R0"));
  Editori()->SetText(QStringLiteral("Uusi"));
  // Enter does two things in one key: it stores the text through OnEdit and opens the same column
  // one row down.
  SendKey(Editori(), VK_RETURN);
  ASSERT_EQ(muokkaukset.size(), 1u);
  EXPECT_EQ(muokkaukset[0].Olio, Olio(0));
  EXPECT_EQ(muokkaukset[0].Tieto, QStringLiteral("Uusi"));
  EXPECT_EQ(muokkaukset[0].Orig, QStringLiteral("R0"));
  EXPECT_EQ(EditRivi(), 1) << "Enter moves down";
  // Esc hides the editor and stores nothing.
  Editori()->SetText(QStringLiteral("Hylätty"));
  SendKey(Editori(), VK_ESCAPE);
  EXPECT_EQ(grid->Edit(), nullptr);
  EXPECT_EQ(muokkaukset.size(), 1u);
  EXPECT_EQ(R(Olio(1))->FNimi, QStringLiteral("R1"));
  // Right arrow with the caret in the middle only moves the caret.
  ASSERT_TRUE(grid->StartEdit(a, 2));
  Editori()->SetSelStart(1);
  Editori()->SetSelLength(0);
  SendKeyDown(Editori(), VK_RIGHT);
  EXPECT_EQ(grid->Edit()->Sarake(), a);
  // At the end it jumps over the column that cannot be edited.
  Editori()->SetSelStart(2);
  SendKeyDown(Editori(), VK_RIGHT);
  EXPECT_EQ(grid->Edit()->Sarake(), b);
  EXPECT_EQ(EditRivi(), 2);
  // Up on the first row reopens the same cell.
  grid->StartEdit(b, 0);
  // There is no row above the first one, so the key must neither close the editor nor move it to
  // another column.
  SendKeyDown(Editori(), VK_UP);
  EXPECT_EQ(EditRivi(), 0);
  EXPECT_EQ(grid->Edit()->Sarake(), b);
  SendKeyDown(Editori(), VK_DOWN);
  EXPECT_EQ(EditRivi(), 1);
  // Ctrl+S saves.
  Editori()->SetText(QStringLiteral("Talteen"));
  // Saving hangs on the release of the key, so SendKeyUp is used here and not SendKeyDown.
  SendKeyUp(Editori(), 'S', TShiftState{ssCtrl});
  EXPECT_EQ(muokkaukset.back().Tieto, QStringLiteral("Talteen"));
}

TEST_F(RyhCtrlMuokkausTest, TypedCharactersAreFilteredByTheColumnsKind) {
  struct TTapaus {
    const char* Nimi;
    TRyhSarake* Sarake;
    QString Syote;
    QString Tulos;
  };
  auto* kokonais = new TMuokattava(srtInteger);
  auto* murto = new TMuokattava(srtMurto);
  auto* pvm = new TMuokattava(srtPvm);
  auto* teksti = new TMuokattava(srtText);
  // The time column needs no sort kind: the class brings its own character filter. Only its edit
  // mode has to be switched to text.
  auto* aika = new TAikaInfoSarake;
  aika->SetEditMode(editText);
  for (TRyhSarake* s : {static_cast<TRyhSarake*>(kokonais), static_cast<TRyhSarake*>(murto),
                        static_cast<TRyhSarake*>(pvm), static_cast<TRyhSarake*>(teksti),
                        static_cast<TRyhSarake*>(aika)})
    grid->AddSarake(s, QStringLiteral("S"), 80);
  Rivit(1);
  Kuva();
  // The integer column drops the letter and the comma, so "1a2,3" becomes 123. The fraction column
  // keeps space, slash and comma, the date column keeps signs, point and the letters T and t, and
  // the time column keeps colon and comma.
  const std::vector<TTapaus> tapaukset = {
      {"integer", kokonais, QStringLiteral("1a2,3"), QStringLiteral("123")},
      {"fraction", murto, QStringLiteral("1 1/2x,5"), QStringLiteral("1 1/2,5")},
      {"date", pvm, QStringLiteral("+1T.tx-"), QStringLiteral("+1T.t-")},
      {"text", teksti, QStringLiteral("äx1"), QStringLiteral("äx1")},
      {"time", aika, QStringLiteral("8:30h,5"), QStringLiteral("8:30,5")},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    ASSERT_TRUE(grid->StartEdit(t.Sarake, 0));
    Editori()->SetText(QString());
    // The characters go in one at a time as key input, because that is where the filter works.
    // Setting the whole text at once would not show it.
    for (QChar c : t.Syote) SendChar(Editori(), c);
    EXPECT_EQ(Editori()->GetText(), t.Tulos);
    grid->StopEdit(grid);
  }
}

TEST_F(RyhCtrlMuokkausTest, MassEditOverThreeSelectedRowsAsksOnce) {
  auto* massa = new TMuokattava(srtText, true);
  grid->AddSarake(massa, QStringLiteral("M"), 120);
  auto* yksi = new TMuokattava(srtText, false);
  grid->AddSarake(yksi, QStringLiteral("Y"), 120);
  Rivit(5);
  Kuva();
  TSafeTList valinta;
  for (int i : {1, 2, 3}) valinta.Add(Olio(i));
  grid->SetValitutOliot(&valinta);
  // Scripts the answer to one coming question. It must be called before the save, because the
  // dialog runs inside SaveRyhEdit.
  auto vastaa = [this](bool Kylla) {
    script.ExpectModal(QStringLiteral("Vahvista muutos"), [Kylla](TCustomForm& F) {
      auto& d = dynamic_cast<TOptionRequForm&>(F);
      EXPECT_TRUE(d.Caption().contains(QStringLiteral("Vahvista")));
      (Kylla ? d.Yes : d.No)->Click();
      return d.ModalResult();
    });
  };
  // No: nothing is stored.
  vastaa(false);
  // Row 2 is in the middle of the selection of rows 1 to 3. The edited cell alone would give one
  // stored edit, so the three expected after a yes come from the selection.
  grid->StartEdit(massa, 2);
  Editori()->SetText(QStringLiteral("Kaikille"));
  grid->Edit()->SaveRyhEdit();
  EXPECT_TRUE(muokkaukset.empty());
  // Yes: all three, in selection order, with an empty original.
  vastaa(true);
  grid->StartEdit(massa, 2);
  Editori()->SetText(QStringLiteral("Kaikille"));
  grid->Edit()->SaveRyhEdit();
  ASSERT_EQ(muokkaukset.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(muokkaukset[i].Olio, Olio(static_cast<int>(i) + 1));
    EXPECT_EQ(muokkaukset[i].Orig, QString());
  }
  // A column of another kind stores only the edited row, with its original.
  muokkaukset.clear();
  grid->StartEdit(yksi, 2);
  Editori()->SetText(QStringLiteral("Vain tämä"));
  grid->Edit()->SaveRyhEdit();
  ASSERT_EQ(muokkaukset.size(), 1u);
  // Both columns show the same row name. The mass edit before wrote "Kaikille" into row 2, so that
  // is now the original here. No dialog is scripted for this save, nor for the one outside the
  // selection.
  EXPECT_EQ(muokkaukset[0].Orig, QStringLiteral("Kaikille"));
  // A row outside the selection never asks.
  muokkaukset.clear();
  grid->StartEdit(massa, 0);
  Editori()->SetText(QStringLiteral("Yksin"));
  grid->Edit()->SaveRyhEdit();
  ASSERT_EQ(muokkaukset.size(), 1u);
  EXPECT_EQ(muokkaukset[0].Olio, Olio(0));
}

// A column of a real class whose row texts come from the test rows, so that
// the class's own answer decides whether an edit reaches every selected row.
template <class T>
struct TMassaKoe : T {
  template <class... A>
  explicit TMassaKoe(A... Arg) : T(Arg...) {
    // The base class depends on the template argument, so its members are found only through
    // this->.
    this->SetEditMode(editText);
  }
  QString GetInfo(TObject* O) override { return R(O) ? R(O)->FNimi : QString(); }
  QString GetStrSisalto(TObject* O) override { return GetInfo(O); }
  QString GetEditTieto() override { return GetInfo(this->FParent->Edit()->EditOlio()); }
  bool EditSallittu(TObject*) override { return true; }
  // Columns that normally open a choice list are made to open a text editor, so Editori gives a
  // text box for every class in the list.
  TSarakeEditMode RiviEditMode(TObject*) override { return editText; }
  // Lets "X7" into number, date and time columns too; their own filters would swallow the letter
  // and the stored text would differ.
  bool HyvaksyMerkki(QChar) override { return true; }
  TColor TekstiVari(TObject*) override { return clBlack; }
  TColor TaustaVari(TObject*) override { return clWindow; }
  bool AlwaysShowHint(TObject*) override { return false; }
  QString HintText(TObject*) override { return QString(); }
  TBitmap* GetIcon(TObject*) override { return nullptr; }
  void PaintOlio(TObject*) override {}
};
// Constructor arguments are template arguments here, as in Koe<TLaskutunnisteSarake, 2>. A class
// without a default constructor can then stand in the same table as the others.
template <class T, auto... Arg>
TRyhSarake* Koe() {
  return new TMassaKoe<T>(Arg...);
}

TEST_F(RyhCtrlMuokkausTest, EveryMassEditableClassAsksAndChangesEverySelectedRow) {
  struct TTapaus {
    const char* Luokka;
    // A plain function pointer is enough because the lambdas in the table capture nothing. The
    // column is made only when its turn comes, so the grid never holds more than one of them.
    TRyhSarake* (*Tee)();
  };
  const std::vector<TTapaus> luokat = {
      {"TKurssiRyhmiaSarake", [] { return Koe<TKurssiRyhmiaSarake>(); }},
      {"TTuntiSarake", [] { return Koe<TTuntiSarake>(); }},
      {"TArviointiKerratSarake", [] { return Koe<TArviointiKerratSarake>(); }},
      {"TArviointikertojaSarake", [] { return Koe<TArviointikertojaSarake>(); }},
      {"TArviointiValiSarake", [] { return Koe<TArviointiValiSarake>(); }},
      {"TRyhmaVastuuOpeSarake", [] { return Koe<TRyhmaVastuuOpeSarake>(); }},
      {"TRyhmaOpeSarake", [] { return Koe<TRyhmaOpeSarake>(); }},
      {"TRyhmaHuoneSarake", [] { return Koe<TRyhmaHuoneSarake>(); }},
      {"TRyhmaHenkilotSarake", [] { return Koe<TRyhmaHenkilotSarake>(); }},
      {"TRyhmaMuutSarake", [] { return Koe<TRyhmaMuutSarake>(); }},
      {"TKurssiLkAsteSarake", [] { return Koe<TKurssiLkAsteSarake>(); }},
      {"TRyhmaTunnusSarake", [] { return Koe<TRyhmaTunnusSarake>(); }},
      {"TKurssiTyyppiSarake", [] { return Koe<TKurssiTyyppiSarake>(); }},
      {"TSijoitusTyyppiSarake", [] { return Koe<TSijoitusTyyppiSarake>(); }},
      {"TRyhmaMaxOppSarake", [] { return Koe<TRyhmaMaxOppSarake>(); }},
      {"TKurssiLahiopetusSarake", [] { return Koe<TKurssiLahiopetusSarake>(); }},
      {"TLuokkaLkAsteSarake", [] { return Koe<TLuokkaLkAsteSarake>(); }},
      {"TKurssiTyyppiLahiopPerOvSarake", [] { return Koe<TKurssiTyyppiLahiopPerOvSarake>(); }},
      {"TLukittuSarake", [] { return Koe<TLukittuSarake>(); }},
      {"TLuokanOppLkmSarake", [] { return Koe<TLuokanOppLkmSarake>(); }},
      {"TLuokanTavoiteTuntimaaraSarake", [] { return Koe<TLuokanTavoiteTuntimaaraSarake>(); }},
      {"TOpeTyoMaaraSarake", [] { return Koe<TOpeTyoMaaraSarake, tmmOpetus>(); }},
      {"TKurssiTyyppiOheisTyoSarake", [] { return Koe<TKurssiTyyppiOheisTyoSarake>(); }},
      {"TKurssiTyyppiOpetusTyoSarake", [] { return Koe<TKurssiTyyppiOpetusTyoSarake>(); }},
      {"TKurssiTyyppiOheisTyoPerOppilasSarake", [] { return Koe<TKurssiTyyppiOheisTyoPerOppilasSarake>(); }},
      {"TKurssiTyyppiOpetusTyoPerOppilasSarake", [] { return Koe<TKurssiTyyppiOpetusTyoPerOppilasSarake>(); }},
      {"TKurssiTyyppiTiliTunnusSarake", [] { return Koe<TKurssiTyyppiTiliTunnusSarake>(); }},
      {"TSukupuoliSarake", [] { return Koe<TSukupuoliSarake>(); }},
      {"TPiilotaHoplossaValintaSarake", [] { return Koe<TPiilotaHoplossaValintaSarake>(); }},
      {"TPiilotaSijoitusHoplossaValintaSarake", [] { return Koe<TPiilotaSijoitusHoplossaValintaSarake>(); }},
      {"TLaskutunnisteSarake", [] { return Koe<TLaskutunnisteSarake, 2>(); }},
      {"TOpsiSarake", [] { return Koe<TOpsiSarake>(); }},
      {"TYksikkoSarake", [] { return Koe<TYksikkoSarake>(); }},
      {"TResKuvausSarake", [] { return Koe<TResKuvausSarake>(); }},
      {"TDefaultResurssiSarake", [] { return Koe<TDefaultResurssiSarake, 1>(); }},
      {"THneMaxOppilasMaaraSarake", [] { return Koe<THneMaxOppilasMaaraSarake>(); }},
      {"THneMaxKayttoAsteSarake", [] { return Koe<THneMaxKayttoAsteSarake>(); }},
      {"TKouluNimiSarake", [] { return Koe<TKouluNimiSarake>(); }},
      {"TVoimassaoloAlkSarake", [] { return Koe<TVoimassaoloAlkSarake>(); }},
      {"TVoimassaoloLopSarake", [] { return Koe<TVoimassaoloLopSarake>(); }},
      {"TOpeOpetustyoViikotSarake", [] { return Koe<TOpeOpetustyoViikotSarake>(); }},
      {"TOpeVirkaNimiSarake", [] { return Koe<TOpeVirkaNimiSarake>(); }},
      {"TEsimiesSarake", [] { return Koe<TEsimiesSarake>(); }},
      {"THloTehtavaNimiSarake", [] { return Koe<THloTehtavaNimiSarake>(); }},
      {"TTyosuhdeSarake", [] { return Koe<TTyosuhdeSarake>(); }},
      {"TTyosuhdeAlkSarake", [] { return Koe<TTyosuhdeAlkSarake>(); }},
      {"TTyosuhdeLopSarake", [] { return Koe<TTyosuhdeLopSarake>(); }},
      {"TRyhmaProjektiSarake", [] { return Koe<TRyhmaProjektiSarake>(); }},
      {"TTAlajiSarake", [] { return Koe<TTAlajiSarake>(); }},
      {"TTAMoodiSarake", [] { return Koe<TTAMoodiSarake>(); }},
      {"TIlmAlkaaEHOPS", [] { return Koe<TIlmAlkaaEHOPS>(); }},
      {"TIlmLoppuuEHOPS", [] { return Koe<TIlmLoppuuEHOPS>(); }},
      {"TKiertoTuntiPositioSarake", [] { return Koe<TKiertoTuntiPositioSarake>(); }}};
  Rivit(5);
  TSafeTList valinta;
  for (int i : {1, 2, 3}) valinta.Add(Olio(i));
  for (const TTapaus& t : luokat) {
    SCOPED_TRACE(t.Luokka);
    // Clearing the columns ends the life of the previous round's column, so s must not be used
    // beyond its round.
    grid->TyhjaaSarakkeet();
    TRyhSarake* s = t.Tee();
    grid->AddSarake(s, QStringLiteral("M"), 120);
    Kuva();
    grid->SetValitutOliot(&valinta);
    muokkaukset.clear();
    // One answer is scripted for each class. If a class does not ask, its answer is left over and
    // the scripted count no longer fits.
    script.ExpectModal(QStringLiteral("Vahvista muutos"), [](TCustomForm& F) {
      auto& d = dynamic_cast<TOptionRequForm&>(F);
      d.Yes->Click();
      return d.ModalResult();
    });
    ASSERT_TRUE(grid->StartEdit(s, 2));
    ASSERT_NE(Editori(), nullptr);
    // The whole text is selected first, so the first typed character replaces it and the result is
    // exactly "X7" and not "R2X7".
    Editori()->SetSelStart(0);
    Editori()->SetSelLength(Editori()->GetText().length());
    for (QChar c : QStringLiteral("X7")) SendChar(Editori(), c);
    SendKey(Editori(), VK_RETURN);
    ASSERT_EQ(muokkaukset.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(muokkaukset[i].Olio, Olio(static_cast<int>(i) + 1));
      EXPECT_EQ(muokkaukset[i].Tieto, QStringLiteral("X7"));
    }
    // Enter also moves the editor on to the next row, so it is closed before the next round clears
    // the columns.
    grid->StopEdit(grid);
    // OnEdit wrote "X7" into the three rows. Their names are put back so that each class starts
    // from texts that differ from what is typed.
    for (int i : {1, 2, 3}) R(Olio(i))->FNimi = QStringLiteral("R%1").arg(i);
  }
}

// The editor stays over its own row and column while the grid scrolls, and
// its text goes to its own row when the row leaves the view.
TEST_F(RyhCtrlMuokkausTest, TheEditorFollowsScrollingAndCommitsWhenItsRowLeavesTheView) {
  auto* a = new TMuokattava;
  grid->AddSarake(a, QStringLiteral("A"), 120);
  auto* b = new TMuokattava;
  grid->AddSarake(b, QStringLiteral("B"), 400);
  grid->AddSarake(new TMuokattava, QStringLiteral("C"), 400);
  Rivit(40);
  Kuva();
  // The columns together are 920 pixels wide, which gives the horizontal bar something to scroll,
  // and 40 rows do the same for the vertical one.
  const int rk = grid->Rivikorkeus();
  // Sideways: the editor of column B moves with the columns.
  ASSERT_TRUE(grid->StartEdit(b, 1));
  const int vasen = grid->Edit()->Left();
  QWidget* vaaka = grid->HorizScroll()->Widget();
  // The click lands 3 pixels from the bar's right end, on its arrow. How far one click scrolls is
  // left open: the editor must just have moved left by the bar's new value.
  realinput::Click(vaaka, QPoint(vaaka->width() - 3, vaaka->height() / 2));
  ASSERT_GT(grid->HorizScroll()->Value(), 0);
  ASSERT_NE(grid->Edit(), nullptr);
  EXPECT_EQ(grid->Edit()->Left(), vasen - grid->HorizScroll()->Value());
  grid->StopEdit(grid);
  realinput::Click(vaaka, QPoint(3, vaaka->height() / 2));
  ASSERT_EQ(grid->HorizScroll()->Value(), 0);

  ASSERT_TRUE(grid->StartEdit(a, 3));
  for (QChar c : QStringLiteral("Uusi")) SendChar(Editori(), c);
  // The text is read back instead of assumed, since the typed word may have replaced the old name
  // or joined it. The commit further down is compared with the same string.
  const QString kirjoitettu = Editori()->GetText();
  ASSERT_TRUE(kirjoitettu.contains(QStringLiteral("Uusi")));
  // The wheel does not scroll under an open editor.
  SendMouseWheel(grid, -120, {}, 20, RiviY(5));
  ASSERT_EQ(grid->HissiPlus(), 0);
  // The scroll bar's lower arrow: row 3 is the third line now; the editor
  // moves with it.
  QWidget* pysty = grid->Scroll()->Widget();
  const QPoint alas(pysty->width() / 2, pysty->height() - 3);
  realinput::Click(pysty, alas);
  ASSERT_EQ(grid->HissiPlus(), 1);
  ASSERT_NE(grid->Edit(), nullptr);
  EXPECT_TRUE(grid->Edit()->Visible());
  EXPECT_EQ(grid->Edit()->Top(), grid->PiirtoRect().Top + 2 * rk);
  EXPECT_EQ(grid->Edit()->EditOlio(), Olio(3));
  EXPECT_TRUE(muokkaukset.empty());
  // Three more: the row goes above the view.
  for (int i = 0; i < 3; ++i) realinput::Click(pysty, alas);
  // With four lines scrolled away the first visible row is 4, so row 3 has just left the view. Its
  // text must go to row 3 itself and not to the row that now stands where the editor was.
  ASSERT_EQ(grid->HissiPlus(), 4);
  EXPECT_EQ(grid->Edit(), nullptr);
  ASSERT_EQ(muokkaukset.size(), 1u);
  EXPECT_EQ(muokkaukset[0].Olio, Olio(3));
  EXPECT_EQ(muokkaukset[0].Tieto, kirjoitettu);
  EXPECT_EQ(muokkaukset[0].Orig, QStringLiteral("R3"));
}

// Refilled rows: the editor follows its object to its new line, and closes
// when that line is above the view instead of covering the header.
TEST_F(RyhCtrlMuokkausTest, RefilledRowsMoveOrCloseTheEditor) {
  auto* a = new TMuokattava;
  grid->AddSarake(a, QStringLiteral("A"), 120);
  Rivit(40);
  Kuva();
  QWidget* pysty = grid->Scroll()->Widget();
  for (int i = 0; i < 4; ++i) realinput::Click(pysty, QPoint(pysty->width() / 2, pysty->height() - 3));
  ASSERT_EQ(grid->HissiPlus(), 4);
  const int rk = grid->Rivikorkeus();
  // Refilled in place: rows set by position, then the rest cut off.
  auto taytaAlusta = [this](std::vector<int> Alku) {
    int n = 0;
    for (int i : Alku) grid->AddOlio(Olio(i), n++);
    for (int i = 0; i < 40; ++i)
      if (std::find(Alku.begin(), Alku.end(), i) == Alku.end()) grid->AddOlio(Olio(i), n++);
    grid->Clear(n, true);
  };
  // Row 6 comes to line 8: the editor moves there.
  ASSERT_TRUE(grid->StartEdit(a, 6));
  taytaAlusta({0, 1, 2, 3, 4, 5, 7, 8, 6});
  ASSERT_NE(grid->Edit(), nullptr);
  EXPECT_EQ(grid->Edit()->RiviNro(), 8);
  EXPECT_EQ(grid->Edit()->Top(), grid->PiirtoRect().Top + 4 * rk);
  // Now it comes first, above the four scrolled-away lines.
  taytaAlusta({6});
  EXPECT_EQ(grid->Edit(), nullptr);
}

// A click on a control outside the grid commits the typed text first.
TEST_F(RyhCtrlMuokkausTest, FocusLeavingTheGridCommitsTheEditor) {
  auto* a = new TMuokattava;
  grid->AddSarake(a, QStringLiteral("A"), 120);
  auto* muu = new TEdit(&form);
  muu->SetParent(&form);
  muu->SetBounds(10, 320, 100, 24);
  Rivit(4);
  Kuva();
  form.Widget()->window()->activateWindow();
  // Focus changes reach the controls only in an active window. Without this wait the click below
  // might not take the focus from the editor.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()->window()));
  ASSERT_TRUE(grid->StartEdit(a, 1));
  for (QChar c : QStringLiteral("Talteen")) SendChar(Editori(), c);
  const QString kirjoitettu = Editori()->GetText();
  realinput::Click(muu->Widget(), QPoint(10, 10));
  EXPECT_TRUE(muu->Focused());
  EXPECT_EQ(grid->Edit(), nullptr);
  ASSERT_EQ(muokkaukset.size(), 1u);
  EXPECT_EQ(muokkaukset[0].Olio, Olio(1));
  EXPECT_EQ(muokkaukset[0].Tieto, kirjoitettu);
  // A press inside the grid is no leaving: that press commits by itself.
  muokkaukset.clear();
  ASSERT_TRUE(grid->StartEdit(a, 2));
  Editori()->SetFocus();
  for (QChar c : QStringLiteral("Toinen")) SendChar(Editori(), c);
  // The press goes to row 0 while row 2 is being edited. Exactly one stored edit is expected: the
  // press and the loss of focus must not both commit the same text.
  realinput::Click(grid->Widget(), QPoint(20, RiviY(0)));
  ASSERT_EQ(muokkaukset.size(), 1u);
  EXPECT_EQ(muokkaukset[0].Olio, Olio(2));
}

// A press on the pixel column just right of the drawn check box still
// counts as a press on the box; one further does not.
TEST_F(RyhCtrlMuokkausTest, TheCheckBoxTakesPressesOnePixelWiderThanDrawn) {
  Nimi(80);
  auto* rasti = new TRastiSarake;
  grid->AddSarake(rasti, QStringLiteral("X"), 40);
  Rivit(3);
  Kuva();
  int painalluksia = 0;
  grid->OnCheckClick = [&](TObject*) { ++painalluksia; };
  const TRect box = rasti->RastiRect();
  // RastiRect is what is drawn and RastiBox what takes the mouse. Only the right edge differs, by
  // one pixel.
  EXPECT_EQ(rasti->RastiBox().Right, box.Right + 1);
  auto paina = [&](int X) {
    SendMouseDown(grid, mbLeft, {}, X, RiviY(1));
    SendMouseUp(grid, mbLeft, {}, X, RiviY(1));
  };
  // A rectangle's Right is the first column outside it. A press at box.Right therefore misses the
  // drawn box but is still inside the wider one, while box.Right + 1 is outside both and leaves
  // the count at 1.
  paina(box.Right);
  EXPECT_EQ(painalluksia, 1);
  paina(box.Right + 1);
  EXPECT_EQ(painalluksia, 1);
}

// A choice list of many entries with the calendar and the list picker.
struct TValinta : TValintaListaSarake {
  TValinta() {
    for (int i = 1; i <= 25; ++i) FVaihtoehdot->Add(QString::number(i));
    OnOpenKysyPvm = [this](TObject* S) { FParent->OpenKysyPvm(S); };
    OnOpenPicker = [this](TObject* S) { FParent->OpenPicker(S); };
    FMultiSelect = true;
  }
  // The cell holds "2" in every row, whatever was edited before, so each new editor starts from
  // the same known choice.
  QString GetStrSisalto(TObject*) override { return QStringLiteral("2"); }
  TSafeStringList* GetPickerVaihtoehdot() override { return GetVaihtoehdot(); }
};

TEST_F(RyhCtrlMuokkausTest, ChoiceListCalendarAndPicker) {
  auto* v = new TValinta;
  v->SetWidth(160);
  grid->AddSarake(v, QStringLiteral("Valinta"), 160);
  Rivit(2);
  Kuva();
  ASSERT_TRUE(grid->StartEdit(v, 0));
  auto* c = dynamic_cast<TComboSarakeEdit*>(grid->Edit());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Combo()->Items()->Strings(0), QString()) << "empty values allowed: an empty first line";
  // The list has 26 lines with the empty one, but the open drop-down stops at 20 and scrolls the
  // rest.
  EXPECT_EQ(c->Combo()->DropDownCount(), 20);
  EXPECT_EQ(c->GetTieto(), QStringLiteral("2"));
  c->Combo()->SetItemIndex(0);
  // Index 0 means different things in the two modes. With the empty first line it gives "0", no
  // choice; without that line it is the first real entry and gives "1", as checked below.
  EXPECT_EQ(c->GetTieto(), QStringLiteral("0"));
  grid->StopEdit(grid);
  v->SetAllowEmpty(false);
  grid->StartEdit(v, 0);
  // c was taken from the first StartEdit and is used again after the editor was closed and
  // reopened. The test relies on the grid keeping one combo editor for this column.
  c->Combo()->SetItemIndex(0);
  EXPECT_EQ(c->GetTieto(), QStringLiteral("1"));

  // The list picker: position 2 gives the combo item 3.
  v->SetAllowEmpty(true);
  grid->StopEdit(grid);
  grid->StartEdit(v, 0);
  // The dialog is answered inside OpenPicker, so its script must be in place before the call. The
  // text typed on the picker's line is what selects the entry.
  script.ExpectModal(QStringLiteral("Valitse listasta"), [](TCustomForm& Form) {
    auto& p = dynamic_cast<TPickOne&>(Form);
    p.ValLista()->Rivi()->SetText(QStringLiteral("3"));
    p.Ok->Click();
    return p.ModalResult();
  });
  grid->OpenPicker(v);
  EXPECT_EQ(c->Combo()->GetText(), QStringLiteral("3"));
  // Positions 0 and 2 of a joining column: the combo items 1 and 3.
  script.ExpectModal(QStringLiteral("Valitse listasta"), [](TCustomForm& Form) {
    auto& p = dynamic_cast<TPickOne&>(Form);
    TNumListBox* l = p.ValLista()->ValLista();
    EXPECT_TRUE(l->MultiSelect());
    l->ClearSelection();
    l->SelectItem(0);
    l->SelectItem(2);
    p.ValLista()->Rivi()->SetText(QStringLiteral("3"));  // the last row clicked
    p.Ok->Click();
    return p.ModalResult();
  });
  grid->OpenPicker(v);
  // Several choices are joined with a slash in list order. Positions 0 and 2 of the picker are
  // entries 1 and 3, as the picker does not count the combo's empty first line.
  EXPECT_EQ(c->Combo()->GetText(), QStringLiteral("1/3"));
  grid->StopEdit(grid);

  // The calendar puts its date in as dd.mm.yyyy.
  auto* pvm = new TMuokattava(srtPvm);
  // TMuokattava sets no calendar hook of its own, so the test adds one. The calendar goes to the
  // editor that is open, which is why StartEdit comes before OpenKysyPvm.
  pvm->OnOpenKysyPvm = [this](TObject* S) { grid->OpenKysyPvm(S); };
  grid->AddSarake(pvm, QStringLiteral("Pvm"), 100);
  Kuva();
  grid->StartEdit(pvm, 1);
  script.ExpectModal(QString(), [](TCustomForm& F) {
    auto& k = dynamic_cast<TCalendarFrm&>(F);
    k.SetDefaultDate(EncodeDate(2025, 3, 5));
    k.OkBtnClick(nullptr);
    return mrOk;
  });
  grid->OpenKysyPvm(pvm);
  // Day and month are filled up to two digits: 5 March becomes 05.03. and not 5.3.
  EXPECT_EQ(Editori()->GetText(), QStringLiteral("05.03.2025"));
}

// A combo editor whose list is empty shows its column's picker disabled.
TEST_F(RyhCtrlMuokkausTest, APickerWithoutItemsIsShownDisabled) {
  struct TTyhja : TValintaListaSarake {
    TTyhja() {
      OnOpenPicker = [this](TObject* S) { FParent->OpenPicker(S); };
      // With empty values allowed the combo would get a blank first line, and its list would no
      // longer be empty.
      SetAllowEmpty(false);
    }
    QString GetStrSisalto(TObject*) override { return QString(); }
  };
  auto* v = new TTyhja;
  grid->AddSarake(v, QStringLiteral("Tyhjä"), 120);
  Rivit(1);
  Kuva();
  ASSERT_TRUE(grid->StartEdit(v, 0));
  auto* c = dynamic_cast<TComboSarakeEdit*>(grid->Edit());
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->Combo()->Items()->Count(), 0);
  // The popup handler sets the state of the menu items, so it is called before they are read. The
  // picker shows because the column has its hook, and it is disabled because there is nothing to
  // pick.
  c->MainMenuPopup(nullptr);
  EXPECT_TRUE(c->PickerMenu()->Visible());
  EXPECT_FALSE(c->PickerMenu()->Enabled());
}

TEST_F(RyhCtrlMuokkausTest, EditorMenuHidesTheTemplatesOutsideGroupCodes) {
  auto* a = new TMuokattava;
  grid->AddSarake(a, QStringLiteral("A"), 120);
  Rivit(2);
  Kuva();
  grid->StartEdit(a, 0);
  TCustomSarakeEdit* e = grid->Edit();
  e->MainMenuPopup(nullptr);
  EXPECT_FALSE(e->LuoSisaltoMenu()->Visible());
  EXPECT_FALSE(e->LuoArvKerratMenu()->Visible());
  // The column has no calendar hook, so the date item is hidden along with the two template items.
  EXPECT_FALSE(e->KysyPvmMenu()->Visible());
  EXPECT_TRUE(e->PasteMenu()->Enabled());
  EXPECT_TRUE(e->CopyMenu()->Enabled()) << "the whole text is selected at the start";
  EXPECT_EQ(e->LuoSijPvmTunnusArr(7)->Caption(), QStringLiteral("d.m. - d.m.yy"));
}

TEST_F(RyhCtrlMuokkausTest, RenderOfAnOpenEditor) {
  auto* a = new TMuokattava;
  grid->AddSarake(a, QStringLiteral("Nimi"), 150);
  auto* v = new TValinta;
  grid->AddSarake(v, QStringLiteral("Valinta"), 120);
  Rivit(6);
  Kuva();
  grid->StartEdit(a, 2);
  Editori()->SetText(QStringLiteral("Muokattava"));
  // Lets the new text and the editor's placement be painted before the window is grabbed;
  // otherwise the picture could show an earlier state.
  Application->ProcessMessages();
  const QImage kuva = form.Widget()->grab().toImage();
  kuva.save(RenderDir() + QStringLiteral("/ryhctrl-editori.png"));
  TCustomSarakeEdit* e = grid->Edit();
  ASSERT_TRUE(e->Visible());
  // The editor lies over its cell: the row's top, the column's left.
  EXPECT_EQ(e->Top(), grid->PiirtoRect().Top + 2 * grid->Rivikorkeus());
  // The editor is one pixel lower than its row and ends one pixel before the column's right edge.
  // For the 150 pixel column it runs from 1 to 149, and so leaves the cell's border visible around
  // it.
  EXPECT_EQ(e->Bottom() - e->Top(), grid->Rivikorkeus() - 1);
  EXPECT_EQ(e->Left(), 1) << "the first visible column starts at 1";
  EXPECT_EQ(e->Right(), a->Width() - 1);
  // White panel inside the cell.
  const int y = e->Top() + 2;
  // The sampled point is one pixel in from the left and two down from the top, close to the corner
  // so that the text does not cover it.
  EXPECT_EQ(Pikseli(kuva, e->Left() + 1, y), 0xFFFFFFu);
  // The choice editor: a flat drop-down with no bevel ring of its own.
  ASSERT_TRUE(grid->StartEdit(v, 3));
  auto* c = dynamic_cast<TComboSarakeEdit*>(grid->Edit());
  ASSERT_NE(c, nullptr);
  Application->ProcessMessages();
  form.Widget()->grab().toImage().save(RenderDir() + QStringLiteral("/ryhctrl-editori-valinta.png"));
  EXPECT_EQ(c->Combo()->Style(), csDropDown);
  EXPECT_EQ(c->Combo()->BevelKind(), bkFlat);
  EXPECT_EQ(c->Combo()->BevelEdgeSize(), 0);
}

}  // namespace
}  // namespace ryhctrltest
