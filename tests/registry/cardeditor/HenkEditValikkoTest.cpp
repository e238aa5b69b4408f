// The card editor's popup menu in card mode: which entries show, which are
// enabled and what they read, by the field under the mouse, the card, the
// user's rights and the host window.
#include <gtest/gtest.h>

#include <functional>

#include "controls/skctrls.h"
#include "platform/Clipboard.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "registry/cardeditor/HenkEditValikkoTestSupport.h"

using namespace henkedittest;

namespace {

// The grade-entry editor's rules without its own parts.
class TArvSyottoTestiEdit : public TRekisteriHenkEdit {
 public:
  using TRekisteriHenkEdit::TRekisteriHenkEdit;
  // Answering true here is all that sets this editor apart, so the states expected in the
  // grade-entry test come from TRekisteriHenkEdit itself reacting to that answer.
  bool ArvSyottoEditori() const override { return true; }
};

// One situation to set up and the entry states expected in it. Only the entries named in Odotus
// are read, so a row can limit itself to those its case is about.
struct TSaanto {
  // More than a label for the failure trace: the loop looks for "without right 10" in it and then
  // withholds right 10 on "raportit.tul". Rewording that row changes its setup.
  const char* Nimi;
  int32_t Kentta;     // 0: the page background
  int FokusRivi;      // 1-based row that has the focus, 0 none
  int32_t Kortti;     // the card shown
  QByteArray Oikeudet;  // rights on "valikko"
  int Valittuja;      // cards selected in the host
  // Runs once the form is built and the card is shown, but before focus is set and the menu opens,
  // so it can find controls and change them. Null when the row needs nothing extra.
  std::function<void(THenkEdit*, TValikkoIsanta*)> Ennen;
  // Compared as exact text with what Tilat builds, so entries are parted by "; " with nothing
  // after the last one. Where a literal is continued on the next line, the space after its last
  // semicolon is part of the match.
  const char* Odotus;
};

}  // namespace

class HenkEditValikkoTest : public TValikkoFixture {
 protected:
  void SetUp() override {
    TValikkoFixture::SetUp();
    // The tests move the focus to a row control or the scroll box and expect the editor to notice,
    // so the form is on screen before a test body begins.
    Form->Show();
  }
  // Logs in with the given rights on "valikko" and fixed ones on the registers its links lead to,
  // so that a test varies only the former. Called before the form is shown, as the states depend
  // on the user's rights.
  void Kaikki(const QByteArray& Valikko) {
    Oikeuksin({{"valikko", Valikko},
               {"opphenk", QByteArray(1, 1)},
               {"opthenk", QByteArray(1, 1)},
               {"raportit", QByteArray(1, 1)},
               {"raportit.tul", Oikeudet({1, 10})}});
  }
};

TEST_F(HenkEditValikkoTest, TheEntriesFollowTheFieldTheCardTheRightsAndTheHost) {
  // The full set, from which some rows leave numbers out to show what depends on them: without 42
  // the sort entries are disabled, without 15 and 35 so are searching and the distribution.
  const QByteArray kaikki = Oikeudet({1, 2, 15, 35, 42});
  const TSaanto taulu[] = {
      {"page background", 0, 0, 1, kaikki, 1, nullptr,
       "tyhjenna=D; avaa=D; avaataulu=D; valitse=D:Valitse listasta; haesamat=D; haetaulu=D; kopioi=D; leikkaa=D; "
       "lisaa=D; poista=D; asc=D; desc=D; generoi=H; jakauma=D; grid=E"},
      {"single-row text", 2, 0, 1, kaikki, 1, nullptr,
       "tyhjenna=E; avaa=D:Avaa rekisteri; avaataulu=H; valitse=D:Valitse listasta; haesamat=E:Hae samat; "
       "haetaulu=H; generoi=E:Luo sisältö; jakauma=E; kopioi=E; leikkaa=E; lisaa=D; asc=D; summakentat=H"},
      {"a number and a password generate content", 3, 0, 1, kaikki, 1, nullptr, "generoi=E:Luo sisältö"},
      {"password", 4, 0, 1, kaikki, 1, nullptr, "generoi=E:Luo sisältö"},
      {"a date is chosen from the calendar, not generated", 5, 0, 1, kaikki, 1, nullptr,
       "valitse=E:Valitse kalenterista; generoi=D:Luo sisältö"},
      {"memo", 6, 0, 1, kaikki, 1, nullptr, "valitse=E:Muokkaa sisältöä; sanla=H; generoi=D"},
      {"single-row link", 7, 0, 1, kaikki, 1, nullptr,
       "avaa=E:Avaa rekisteri; avaataulu=H; valitse=E:Valitse listasta; haesamat=E:Hae samat; haetaulu=H"},
      {"multi-row link, a row focused", 8, 1, 1, kaikki, 1, nullptr,
       "avaa=E:Avaa rekisteri (valittu rivi); avaataulu=E; valitse=E; haesamat=E:Hae samat (rivikohtainen); "
       "haetaulu=E; lisaa=E; poista=E; asc=E; desc=E; generoi=D; leikkaa=E"},
      {"multi-row link, no row focused: nothing to choose into", 8, 0, 1, kaikki, 1, nullptr,
       "valitse=D; lisaa=E; avaataulu=E"},
      {"multi-row text without right 42: rows added, not sorted", 9, 2, 1, Oikeudet({1, 2, 15, 35}), 1, nullptr,
       "lisaa=E; poista=E; asc=D; desc=D; haesamat=E:Hae samat (rivikohtainen)"},
      {"without right 15 or 35", 2, 0, 1, Oikeudet({1, 2, 42}), 1, nullptr, "haesamat=D; haetaulu=H; jakauma=D"},
      {"check box", 10, 0, 1, kaikki, 1, nullptr, "kopioi=D; leikkaa=D; tyhjenna=E; valitse=D"},
      {"info field naming fields", 1000001, 0, 1, kaikki, 1, nullptr,
       "summakentat=E; tyhjenna=D; haesamat=D; jakauma=D; generoi=D; kopioi=E; leikkaa=D"},
      {"check summary: searched, not copied", 1000002, 0, 1, kaikki, 1, nullptr,
       "haesamat=E; kopioi=D; summakentat=E; tyhjenna=D"},
      {"key code", 1046, 0, 1, kaikki, 1, nullptr, "generoi=E:Luo avainkoodi"},
      {"key code without a card", 1046, 0, 0, kaikki, 1, nullptr, "generoi=D:Luo avainkoodi; tyhjenna=D"},
      {"photo field 60007", 60007, 0, 1, kaikki, 1, nullptr,
       "generoi=D:Luo sisältö; valitse=E:Hae kuva...; kopioi=D; leikkaa=D; jakauma=D"},
      {"photo with two cards selected", 60007, 0, 1, kaikki, 2, nullptr, "valitse=D:Hae kuva..."},
      {"no card shown", 2, 0, 0, kaikki, 1, nullptr, "tyhjenna=D; generoi=D; leikkaa=D; valitse=D"},
      {"print definition link with a value and right 10", 12, 0, 1, kaikki, 1, nullptr,
       "avaa=E:Avaa tulostuseditorissa; avaataulu=H"},
      {"print definition link without right 10", 12, 0, 1, kaikki, 1,
       nullptr, "avaa=D:Avaa rekisteri; avaataulu=H"},
      {"population-register field", 2, 0, 1, kaikki, 1,
       [](THenkEdit* e, TValikkoIsanta*) { e->FindControl(2)->VrkKentta = true; },
       "generoi=H; leikkaa=D; liita=D; lisaa=D; tyhjenna=D; kopioi=E"},
      {"small register window", 2, 0, 1, kaikki, 1,
       [](THenkEdit*, TValikkoIsanta* i) { i->Pieni = true; }, "generoi=H; jakauma=H; grid=H"},
      {"no selected cards: no grid", 2, 0, 1, kaikki, 0, nullptr, "grid=D"},
      {"copy content follows the window's item", 2, 0, 1, kaikki, 1,
       [](THenkEdit*, TValikkoIsanta* i) { i->SisainenSiirto = 1; }, "sisalto=E"},
      {"copy content: its item disabled", 2, 0, 1, kaikki, 1,
       [](THenkEdit*, TValikkoIsanta* i) { i->SisainenSiirto = 0; }, "sisalto=D"},
      {"copy content never for a multi-row memo", 11, 1, 1, kaikki, 1,
       [](THenkEdit*, TValikkoIsanta* i) { i->SisainenSiirto = 1; }, "sisalto=D"},
      {"copy content never for an info field", 1000001, 0, 1, kaikki, 1,
       [](THenkEdit*, TValikkoIsanta* i) { i->SisainenSiirto = 1; }, "sisalto=D"},
  };
  for (const TSaanto& t : taulu) {
    SCOPED_TRACE(t.Nimi);
    // Right 10 on "raportit.tul" decides how field 12 opens: with it the entry reads "Avaa
    // tulostuseditorissa" and is enabled, without it "Avaa rekisteri" and is disabled.
    QByteArray tul = Oikeudet({1, 10});
    if (QByteArray(t.Nimi).contains("without right 10")) tul = Oikeudet({1});
    Oikeuksin({{"valikko", t.Oikeudet},
               {"opphenk", QByteArray(1, 1)},
               {"raportit", QByteArray(1, 1)},
               {"raportit.tul", tul}});
    // The host lives through the whole table, so whatever an Ennen hook may have changed is put
    // back first. Otherwise the small-window row would leave Pieni set and hide the grid entry in
    // the rows after it.
    Isanta->Pieni = false;
    Isanta->SisainenSiirto = -1;
    Isanta->Valitut.clear();
    // A count of 2 selects cards 1 and 2; a count of 0 leaves the list empty, which is the case
    // where the grid entry is disabled.
    for (int i = 1; i <= t.Valittuja; ++i) Isanta->Valitut.push_back(i);
    Nayta(Valikko());
    Edit->SetIndex(t.Kortti);
    if (t.Ennen) t.Ennen(Edit, Isanta);
    // Field 0 leaves c null, which Avaa takes as the page background. For any other number a
    // missing control ends the whole test, not just this row.
    TCaptionControl* c = t.Kentta ? C(t.Kentta) : nullptr;
    if (t.Kentta) {
      ASSERT_TRUE(c);
    }
    if (c && t.FokusRivi > 0) {
      // FokusRivi counts from 1 and RowControl from 0, so the row with FokusRivi 2 focuses
      // RowControl(1).
      c->RowControl(t.FokusRivi - 1)->SetFocus();
      // Checks the precondition first: if the editor did not see this row as the focused one, the
      // states below would belong to another situation.
      ASSERT_EQ(Edit->RiviOhjain(c), c->RowControl(t.FokusRivi - 1));
    } else if (TScrollBox* sb = Edit->ActiveScrollBox()) {
      // Takes the focus to the page so that no row has it. Field 8 shows the difference: "valitse"
      // is enabled with a row focused and disabled without.
      sb->SetFocus();
    }
    Avaa(c);
    const QString odotus = QString::fromUtf8(t.Odotus);
    // The expected text serves twice, as the list of entries to read and as the value to compare
    // with, so a failure prints both in the same form.
    EXPECT_EQ(Tilat(odotus), odotus);
  }
}

TEST_F(HenkEditValikkoTest, TheBackgroundKeepsTheSearchCaptionsOfTheFieldBefore) {
  Kaikki(Oikeudet({1, 2, 15}));
  Nayta(Valikko());
  Edit->SetIndex(1);
  // A multi-row field is opened first because it gives the search entry its row-wise caption. The
  // assertion below makes sure of that before the background is tried; otherwise the kept caption
  // would prove nothing.
  Avaa(C(9));
  ASSERT_EQ(Tilat("haesamat=E:Hae samat (rivikohtainen); haetaulu=E"),
            "haesamat=E:Hae samat (rivikohtainen); haetaulu=E");
  Avaa(nullptr);
  EXPECT_EQ(Tilat("haesamat=D:Hae samat (rivikohtainen); haetaulu=D"),
            "haesamat=D:Hae samat (rivikohtainen); haetaulu=D");
  // Opening on the background must also drop the field of the previous opening, or a command could
  // still act on it.
  EXPECT_EQ(Edit->PopCtrl(), nullptr);
}

TEST_F(HenkEditValikkoTest, PasteNeedsTextOnTheClipboard) {
  Kaikki(Oikeudet({1, 2}));
  Nayta(Valikko());
  Edit->SetIndex(1);
  TClipboard* leike = Clipboard();
  // Kept aside so that the text can be put back at the end. The checks between are EXPECT, not
  // ASSERT, so a failing one still reaches the line that restores it.
  const QString ennen = leike->AsText();
  leike->Clear();
  Avaa(C(2));
  EXPECT_EQ(Tilat("leikkaa=E; liita=D"), "leikkaa=E; liita=D");
  leike->SetAsText(QStringLiteral("liitettävä"));
  // Opened again after the clipboard changed, as the entry states are checked per opening. Cutting
  // stays enabled both times, so only pasting follows the clipboard.
  Avaa(C(2));
  EXPECT_EQ(Tilat("leikkaa=E; liita=E"), "leikkaa=E; liita=E");
  leike->SetAsText(ennen);
}

TEST_F(HenkEditValikkoTest, StudentRegisterWardsAndTheCourseTableLeader) {
  Oikeuksin({{"opphenk", Oikeudet({1, 2, 15, 42})}, {"opthenk", QByteArray(1, 1)}});
  TFakeKentta huoltaja = Maar(105, -1, QStringLiteral("Huoltaja"));
  huoltaja.LinkKanta = QStringLiteral("OptHenk");
  huoltaja.LinkMuoto = QStringLiteral("K2&K3");
  TFakeKentta jasen = Maar(4402, 10, QStringLiteral("Lisätieto"));
  // Ties field 4402 to 4401 as its leader. Both then refuse adding, removing and sorting rows,
  // while field 30, of the same type but outside the pair, allows them under the same rights.
  jasen.Leader = 4401;
  const QString s = QStringLiteral("Tiedot");
  Nayta(Rekisteri(QStringLiteral("OppHenk"),
                  {Maar(2, 0, QStringLiteral("Sukunimi")), huoltaja, Maar(4401, 10, QStringLiteral("Jakso")), jasen,
                   Maar(30, 10, QStringLiteral("Muut rivit"))},
                  {s},
                  {Alu(2, s, QStringLiteral("txt"), 8, 8), Alu(105, s, QStringLiteral("lnk"), 8, 56),
                   Alu(4401, s, QStringLiteral("2txt"), 8, 104), Alu(4402, s, QStringLiteral("2txt"), 220, 104),
                   Alu(30, s, QStringLiteral("2txt"), 430, 104)}));
  // Rekisteri stores new definitions but hands back a register already known by that name, so its
  // fields are recreated from them and the form is shown once more.
  FKentat.Recreate(FKannat.FindRekByName(QStringLiteral("OppHenk")));
  Nayta(QStringLiteral("OppHenk"));
  Store().Put(QStringLiteral("OppHenk"), 1, {{2, "Aalto"}, {4401, FakeMulti({"a"})}, {30, FakeMulti({"x"})}});
  Edit->SetIndex(1);
  struct {
    int32_t Kentta;
    const char* Odotus;
  } const taulu[] = {
      {105, "perhe=E"},
      {2, "perhe=H"},
      {4401, "lisaa=D; poista=D; asc=D; perhe=H"},
      {4402, "lisaa=D; poista=D; asc=D"},
      {30, "lisaa=E; poista=E; asc=E"},
  };
  for (const auto& t : taulu) {
    SCOPED_TRACE(t.Kentta);
    ASSERT_TRUE(C(t.Kentta));
    // With the first row focused in each case, a disabled row entry cannot be put down to a
    // missing focus.
    C(t.Kentta)->RowControl(0)->SetFocus();
    Avaa(C(t.Kentta));
    EXPECT_EQ(Tilat(t.Odotus), t.Odotus);
  }
}

TEST_F(HenkEditValikkoTest, TheGradeEntryEditorHidesRowsGeneratingAndSearching) {
  // Rights 15, 35 and 42 are all granted, so the entries found hidden or disabled below are not so
  // for lack of rights.
  Kaikki(Oikeudet({1, 2, 15, 35, 42}));
  delete Edit;
  // Stored in the fixture's Edit, because Nayta, C, Avaa and Tilat all go through that pointer.
  Edit = new TArvSyottoTestiEdit(Form);
  Edit->SetParent(Form);
  Edit->SetBounds(0, 0, 720, 480);
  // The host was attached to the editor just deleted, so the new one must be given it again.
  Edit->SetRekRuutu(Isanta);
  const QString s = QStringLiteral("Arviointi");
  TFakeKentta kurssi = Maar(1, -1, QStringLiteral("Kurssi"));
  kurssi.LinkKanta = QStringLiteral("OptHenk");
  kurssi.LinkMuoto = QStringLiteral("K2&K3");
  TFakeKentta arvosanat = Maar(18, -2, QStringLiteral("Arvosanat"));
  arvosanat.LinkKanta = QStringLiteral("OptHenk");
  arvosanat.LinkMuoto = QStringLiteral("K2&K3");
  TFakeKentta opettaja = Maar(7, -1, QStringLiteral("Opettaja"));
  opettaja.LinkKanta = QStringLiteral("OptHenk");
  opettaja.LinkMuoto = QStringLiteral("K2&K3");
  // Builds its own "valikko" in place of the one from Valikko(), with pairs of like fields: 1 and
  // 7 are single links to the same register, 100 and 30 are multi-row texts, yet the table expects
  // different states within each pair.
  Nayta(Rekisteri(QStringLiteral("valikko"),
                  {kurssi, arvosanat, opettaja,
                   Maar(100, 10, QStringLiteral("Merkinnät")), Maar(30, 10, QStringLiteral("Rivit")),
                   Maar(6, 7, QStringLiteral("Muistio"))},
                  {s},
                  {Alu(1, s, QStringLiteral("lnk"), 8, 8), Alu(7, s, QStringLiteral("lnk"), 220, 8),
                   Alu(18, s, QStringLiteral("2lnk"), 8, 56),
                   Alu(100, s, QStringLiteral("2txt"), 220, 56), Alu(30, s, QStringLiteral("2txt"), 430, 56),
                   Alu(6, s, QStringLiteral("memo"), 8, 300, 200, 60)}));
  Store().Put(QStringLiteral("valikko"), 1, {{1, "MA1"}, {30, FakeMulti({"x"})}});
  Edit->SetIndex(1);
  struct {
    int32_t Kentta;
    const char* Odotus;
  } const taulu[] = {
      {1, "valitse=D:Valitse listasta; avaa=E"},
      {7, "valitse=E:Valitse listasta"},
      {18, "valitse=D; lisaa=H; poista=H; asc=H; desc=H; haesamat=D; generoi=H; jakauma=H; grid=H"},
      {100, "lisaa=H; poista=H; asc=H; desc=H"},
      {30, "lisaa=E; poista=E; asc=E; haesamat=D; generoi=H"},
      {6, "valitse=E:Muokkaa sisältöä"},
  };
  for (const auto& t : taulu) {
    SCOPED_TRACE(t.Kentta);
    ASSERT_TRUE(C(t.Kentta));
    C(t.Kentta)->RowControl(0)->SetFocus();
    Avaa(C(t.Kentta));
    EXPECT_EQ(Tilat(t.Odotus), t.Odotus);
  }
  Avaa(nullptr);
  // In the ordinary editor these two are only disabled on the background, as the first row of the
  // big table expects.
  EXPECT_EQ(Tilat("lisaa=H; poista=H"), "lisaa=H; poista=H") << "no field: the row entries hide too";
}
