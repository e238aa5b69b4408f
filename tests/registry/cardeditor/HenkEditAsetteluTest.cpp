// The card editor as a layout canvas: selecting, moving and sizing on the
// 8-pixel grid, neighbours pushed aside, a growing control moving what lies
// below, new fields placed, pages added, renamed and deleted, and the layout
// written back to the register's layout card and read again.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <functional>

#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/kysyrivi.h"
#include "controls/skctrlsCheck.h"
#include "platform/Menus.h"
#include "platform/ScrollBox.h"
#include "record/kortti.h"
#include "registry/cardeditor/HenkEditTestSupport.h"
#include "support/TestSupport.h"

using namespace henkedittest;

// Drives the card editor's layout mode with simulated mouse events and direct calls, then checks
// control positions, selection, pages, menu entries and stored rows. Asettelu builds a register,
// shows it in layout mode and leaves the controls reachable by field number through C(n); Klikkaa
// and Raahaa then act on a caption as a user would. For saving, SaveFields writes the layout,
// Tallennetut fetches the rows from the store and Lue parses them back into comparable values. The
// cases of a table share one Edit, so tests that build a register per case give it a different
// name each time.
class HenkEditAsetteluTest : public THenkEditFixture {
 protected:
  const TShiftState kVasen{ssLeft};
  const TShiftState kCtrl{ssCtrl, ssLeft};

  // Numbering starts at 1 and the type is 0, so Tekstikentat(3) defines fields 1, 2 and 3. Those
  // are the numbers that the Alu entries and C(n) must use.
  static std::vector<TFakeKentta> Tekstikentat(int Lkm) {
    std::vector<TFakeKentta> out;
    for (int i = 1; i <= Lkm; ++i) out.push_back(Maar(i, 0, QStringLiteral("Kenttä %1").arg(i)));
    return out;
  }
  // A register whose fields lie on the page "Tiedot" as given, shown in
  // layout mode as the field-layout editor shows it.
  TKanta* Asettelu(const QString& Nimi, const std::vector<TFakeKentta>& Kentat,
                   const std::vector<TFakeAsettelu>& Paikat, const QStringList& Sivut = {QStringLiteral("Tiedot")}) {
    // A field listed in Kentat but not in Paikat is defined without being placed. The tests of
    // AddNewControl depend on that state.
    TKanta* k = Rekisteri(Nimi, Kentat, Sivut, Paikat);
    Edit->SetKanta(k);
    Edit->SetEditMode(true);
    Edit->ShowFields();
    return k;
  }
  // A plain or Ctrl press and release on a field's caption.
  void Klikkaa(TCaptionControl* c) { Klikkaa(c, kVasen); }
  void Klikkaa(TCaptionControl* c, TShiftState Tila) {
    SendMouseDown(c, mbLeft, Tila, 30, 3);
    // The button is already up when the release arrives, so ssLeft is taken out of the state: a
    // Ctrl click goes down as {ssCtrl, ssLeft} and comes up as {ssCtrl}.
    SendMouseUp(c, mbLeft, Tila - TShiftState{ssLeft}, 30, 3);
  }
  // A press on a field, dragged by Dx, Dy and released.
  void Raahaa(TCaptionControl* c, int Dx, int Dy) {
    SendMouseDown(c, mbLeft, kVasen, 30, 3);
    SendMouseMove(c, kVasen, 30 + Dx, 3 + Dy);
    // Mouse points are relative to the control itself. Once the control has followed the move, the
    // pointer is again over the spot where it was pressed, so the release comes at 30, 3 and not
    // at 30 + Dx, 3 + Dy.
    SendMouseUp(c, mbLeft, {}, 30, 3);
  }
  std::vector<int> Vasemmat(const std::vector<int32_t>& Numerot) {
    std::vector<int> out;
    for (int32_t n : Numerot) out.push_back(C(n)->Left());
    return out;
  }
  // The layout rows of the register's layout card as the server keeps it:
  // field number → layout record.
  std::map<int32_t, QByteArray> Tallennetut(const QString& Nimi) {
    std::map<int32_t, QByteArray> kentat;
    std::map<int32_t, QByteArray> out;
    // A failed ASSERT returns without a value, which a function returning a map cannot do, so the
    // check here is an EXPECT. After a failed read the loop still runs over whatever kentat holds.
    EXPECT_TRUE(Store().CardFields(Nimi + QStringLiteral(".knt"), SelkarKentat()->AsetusIndex(), kentat));
    for (const auto& [nro, rivi] : kentat)
      if (rivi.startsWith("FIELD")) {
        // Offset 6 skips the five letters of FIELD and one byte after them to reach the field
        // number. The layout record is cut from the fixed offset 9, independent of where
        // ReadRawInt leaves pos.
        int pos = 6;
        out[ReadRawInt(rivi, pos)] = rivi.mid(9);
      }
    return out;
  }
  // A plain press on an empty part of the page ends the selection.
  void ClearSiirto() { SendMouseDown(Edit->ActiveScrollBox(), mbLeft, kVasen, 600, 400); }
  static TAluKentta Lue(const QByteArray& Maaritys) {
    TAluKentta a;
    a.SetMaaritys(Maaritys);
    return a;
  }
};

TEST_F(HenkEditAsetteluTest, SelectedFieldsSnapTogetherToTheGridWhenReleased) {
  struct TCase {
    const char* Nimi;
    std::vector<int> Alku;  // the members' left edges when the drag starts
    int Dx;
    std::vector<int> Odotettu;
  };
  // Edges go to the nearest multiple of 8, and a tie goes to the even step: 12 is 1.5 steps and
  // becomes 16, while 20 is 2.5 steps and also becomes 16, and 4 becomes 0. In the second case 40
  // and 80 would land at -30 and 10; the group stops with its leftmost member at 0 and the other
  // still 40 away. In the third, 29, 53 and 77 become 32, 56 and 80.
  const TCase cases[] = {
      {"halves go to the even step", {12, 13, 20, 4}, 0, {16, 16, 16, 0}},
      {"a group past the left edge keeps its steps", {40, 80}, -70, {0, 40}},
      {"a group dragged right", {0, 24, 48}, 29, {32, 56, 80}},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.Nimi);
    const int n = static_cast<int>(t.Alku.size());
    std::vector<TFakeAsettelu> paikat;
    std::vector<int32_t> numerot;
    for (int i = 1; i <= n; ++i) {
      // Rows are 48 apart while a text field at top 0 ends at 35, as the new-field test asserts.
      // Members can therefore share a left edge, as three do in the first case, without lying on
      // top of one another.
      paikat.push_back(Alu(i, QStringLiteral("Tiedot"), QStringLiteral("txt"), 0, 48 * (i - 1), 64));
      numerot.push_back(i);
    }
    // The name is made from the member count, which is 4, 2 and 3 in the present cases. A new case
    // with one of those counts would reuse a register name.
    Asettelu(QStringLiteral("ruudukko%1").arg(n), Tekstikentat(n), paikat);
    for (int32_t i : numerot) Klikkaa(C(i), kCtrl);
    ASSERT_EQ(Edit->SiirtoKenttaLista().size(), static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      EXPECT_TRUE(C(numerot[i])->MultiSiirto());
      // Starting edges are set on the controls after the selection, so they can be off the grid,
      // such as 13. The layout itself put all members at left 0.
      C(numerot[i])->SetLeft(t.Alku[i]);
    }
    Raahaa(C(1), t.Dx, 0);
    EXPECT_EQ(Vasemmat(numerot), t.Odotettu);
    // A plain press on an empty part of the page ends the selection.
    SendMouseDown(Edit->ActiveScrollBox(), mbLeft, kVasen, 600, 400);
    EXPECT_TRUE(Edit->SiirtoKenttaLista().empty());
    EXPECT_FALSE(C(1)->MultiSiirto());
  }
}

TEST_F(HenkEditAsetteluTest, CtrlPressesBuildTheGroupAndAPlainPressElsewhereEndsIt) {
  Asettelu(QStringLiteral("valinta"), Tekstikentat(3),
           {Alu(1, QStringLiteral("Tiedot"), QStringLiteral("txt"), 200, 0, 64),
            Alu(2, QStringLiteral("Tiedot"), QStringLiteral("txt"), 0, 48, 64),
            Alu(3, QStringLiteral("Tiedot"), QStringLiteral("txt"), 96, 96, 64)});
  // Pressed in the order 1, 2, 3 while the left edges are 200, 0 and 96. The two orders differ, so
  // the comparison below can tell sorting by edge from keeping the order of the presses.
  Klikkaa(C(1), kCtrl);
  Klikkaa(C(2), kCtrl);
  Klikkaa(C(3), kCtrl);
  // Kept by left edge.
  EXPECT_EQ(Edit->SiirtoKenttaLista(), (std::vector<TCaptionControl*>{C(2), C(3), C(1)}));
  // Ctrl toggles: pressing a field that is already selected takes it out, and the remaining two
  // keep their order by left edge.
  Klikkaa(C(3), kCtrl);
  EXPECT_EQ(Edit->SiirtoKenttaLista(), (std::vector<TCaptionControl*>{C(2), C(1)}));
  EXPECT_FALSE(C(3)->MultiSiirto());
  // A plain press on an unselected field moves that one alone.
  Raahaa(C(3), 13, 0);
  EXPECT_TRUE(Edit->SiirtoKenttaLista().empty());
  // 109 lies between the steps 104 and 112 and is nearer to 112.
  EXPECT_EQ(C(3)->Left(), 112) << "96 + 13 snapped";
  EXPECT_EQ(C(1)->Left(), 200);
  EXPECT_EQ(C(2)->Left(), 0);
}

TEST_F(HenkEditAsetteluTest, AFieldPushesTheNeighboursItNowOverlapsToTheRight) {
  struct TCase {
    const char* Nimi;
    bool Automaattisesti;
    int Leveys;     // field 1's width at left 0: its right edge
    int Odotettu2;  // the neighbour at 96 on the same row
    int Odotettu3;  // the neighbour's own neighbour at 120
    int Odotettu4;  // a field below at 40, out of reach
  };
  // The neighbour goes to the first grid step strictly past the right edge, (edge + 8) / 8 * 8 in
  // whole numbers: 100 gives 104, but 104 is itself a step and gives 112, so the two never touch.
  // Field 3 then has to yield to field 2, which is 20 wide: ending at 124 it leaves 128 as the
  // next step, and ending at 132 it leaves 136. In the last case the overlap of 96 by 104 is left
  // as it is.
  const TCase cases[] = {
      {"right edge at 100", true, 100, 104, 128, 40},
      {"right edge at 104", true, 104, 112, 136, 40},
      {"without automatic arrangement", false, 104, 96, 120, 40},
  };
  int kierros = 0;
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.Nimi);
    Asettelu(QStringLiteral("tyonto%1").arg(++kierros), Tekstikentat(4),
             {Alu(1, QStringLiteral("Tiedot"), QStringLiteral("txt"), 0, 0, t.Leveys),
              Alu(2, QStringLiteral("Tiedot"), QStringLiteral("txt"), 96, 0, 20),
              Alu(3, QStringLiteral("Tiedot"), QStringLiteral("txt"), 120, 0, 40),
              Alu(4, QStringLiteral("Tiedot"), QStringLiteral("txt"), 40, 200, 40)});
    // Set for every case, since Edit lives on through the loop and the cases need different
    // values.
    Edit->SetJarjestaAutomaattisesti(t.Automaattisesti);
    // A press and release without any movement is enough to make the neighbours yield; field 1
    // itself must stay at 0.
    Klikkaa(C(1));
    EXPECT_EQ(C(2)->Left(), t.Odotettu2);
    EXPECT_EQ(C(3)->Left(), t.Odotettu3);
    EXPECT_EQ(C(4)->Left(), t.Odotettu4);
    EXPECT_EQ(C(1)->Left(), 0);
  }
}

TEST_F(HenkEditAsetteluTest, AGrowingFieldMovesWhatLiesBelowWithWholeTablesInCascade) {
  TFakeKentta johtaja = Maar(5, 10, QStringLiteral("Taulukko"));
  TFakeKentta jasen = Maar(6, 10, QStringLiteral("Sarake"));
  // Ties field 6 to field 5 as a column of its table. Without this link nothing would move field
  // 6, which begins at 264, well past field 1's right edge at 200.
  jasen.Leader = 5;
  std::vector<TFakeKentta> kentat = Tekstikentat(4);
  kentat.push_back(johtaja);
  kentat.push_back(jasen);
  kentat.push_back(Maar(7, 0, QStringLiteral("Sarakkeen alla")));
  kentat.push_back(Maar(8, 0, QStringLiteral("Sivussa")));
  const QString sivu = QStringLiteral("Tiedot");
  Asettelu(QStringLiteral("kasvu"), kentat,
           {Alu(1, sivu, QStringLiteral("memo"), 0, 0, 200, 80),
            Alu(2, sivu, QStringLiteral("txt"), 0, 88, 120),       // right below
            Alu(3, sivu, QStringLiteral("txt"), 0, 136, 120),      // below field 2: cascade
            Alu(4, sivu, QStringLiteral("txt"), 0, 400, 120),      // far below: stays
            Alu(5, sivu, QStringLiteral("2txt"), 160, 88, 100),    // a table's leader, in reach
            Alu(6, sivu, QStringLiteral("2txt"), 264, 88, 100),    // its column, out of reach itself
            Alu(7, sivu, QStringLiteral("txt"), 264, 152, 100),    // below the column
            Alu(8, sivu, QStringLiteral("txt"), 400, 88, 100)});   // beside: stays
  std::map<int32_t, int> ennen;
  for (int32_t n = 1; n <= 8; ++n) ennen[n] = C(n)->Top();
  // The cascade can be seen only if field 2, once moved by 20, would run into field 3. With a text
  // field 35 high that is 88 + 35 + 20 = 143 against field 3's top of 136. A change of font or
  // field height that breaks this stops the test here instead of giving a misleading failure
  // below.
  ASSERT_LT(ennen[3], C(2)->Top() + C(2)->Height() + 20) << "field 3 lies within field 2's pushed area";
  ASSERT_LT(ennen[7], C(6)->Top() + C(6)->Height() + 20) << "field 7 lies within the column's pushed area";
  TCaptionControl* m = C(1);
  const int vanha = m->Height();
  m->SetHeight(vanha + 20);
  // The control gets its new height first, and ArrangeFields is then told the new and the old
  // height in that order; the difference of 20 is the distance the fields below move.
  Edit->ArrangeFields(m, vanha + 20, vanha);
  // Fields 2 and 5 start within field 1's width of 0 to 200 and move directly. Field 3 moves
  // because of field 2, field 6 because its leader 5 moved, and field 7 because of field 6. Field
  // 4 at 400 is too far down to be reached, and field 8 at left 400 is beside the moving ones,
  // whose right edges end at 364.
  const std::map<int32_t, int> siirto = {{1, 0}, {2, 20}, {3, 20}, {4, 0}, {5, 20}, {6, 20}, {7, 20}, {8, 0}};
  for (const auto& [n, d] : siirto) EXPECT_EQ(C(n)->Top(), ennen[n] + d) << "field " << n;
  // The lock must be free again when the call returns, however long the chain of moved fields was.
  EXPECT_FALSE(Edit->ArrangeLock()->Lukossa());
}

TEST_F(HenkEditAsetteluTest, ACheckBoxBelowCountsWithItsCaptionsWidth) {
  struct TCase {
    const char* Nimi;
    int32_t Tyyppi;
    QString Otsikko;
    bool Siirtyy;
  };
  // Field 2 covers 0 to 40 in all cases and field 1 starts at 240, so the boxes alone never
  // overlap sideways. Only a caption drawn wider than 240 can bring field 2 under field 1, and
  // only for type 6, the check box; the text field has a long caption too and still stays.
  const TCase cases[] = {
      {"a check box with a long caption reaches under the field", 6,
       QStringLiteral("Valintaruutu hyvin pitkällä otsikolla, joka ulottuu kauas"), true},
      {"a check box with a short caption does not", 6, QStringLiteral("Ok"), false},
      {"a text field as narrow does not", 0, QStringLiteral("Tekstikenttä jolla on pitkä otsikko"), false},
  };
  int kierros = 0;
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.Nimi);
    Asettelu(QStringLiteral("ruutu%1").arg(++kierros), {Maar(1, 7, QStringLiteral("Muistio")), Maar(2, t.Tyyppi, t.Otsikko)},
             {Alu(1, QStringLiteral("Tiedot"), QStringLiteral("memo"), 240, 0, 200, 80),
              Alu(2, QStringLiteral("Tiedot"), t.Tyyppi == 6 ? QStringLiteral("bol") : QStringLiteral("txt"), 0,
                  88, 40)});
    // If the control had been widened to fit its caption, the long caption would reach under field
    // 1 by the control's width, and the case would prove nothing about captions.
    ASSERT_EQ(C(2)->Width(), 40);
    const int ennen = C(2)->Top();
    const int vanha = C(1)->Height();
    C(1)->SetHeight(vanha + 20);
    Edit->ArrangeFields(C(1), vanha + 20, vanha);
    EXPECT_EQ(C(2)->Top(), ennen + (t.Siirtyy ? 20 : 0));
  }
}

TEST_F(HenkEditAsetteluTest, ANewFieldGoesBelowTheLowestOrAtTheGivenPoint) {
  struct TCase {
    const char* Nimi;
    int32_t Numero;
    int32_t Tyyppi;
    bool Tyhja;  // the page holds no field yet
    int X, Y;
    TRect Odotettu;  // left, top, width (bottom unused)
  };
  // X and Y of -1 mean that no point is given. The field then goes to left 0, on an empty page at
  // top 0 and otherwise below the lowest field: its bottom at 35 plus 5 makes 40. The left edge is
  // 0 even though the lowest field stands at 8. A given point is used as it is, also when the page
  // already holds fields. The rectangle's third value is compared with the width, not with a right
  // edge.
  const TCase cases[] = {
      {"an empty page", 2, 0, true, -1, -1, TRect(0, 0, 150, 0)},
      {"the picture field is narrower", 60007, 0, true, -1, -1, TRect(0, 0, 131, 0)},
      {"an empty page at a point", 2, 0, true, 40, 24, TRect(40, 24, 150, 0)},
      {"below the lowest field", 2, 0, false, -1, -1, TRect(0, 40, 150, 0)},
      {"at a point beside it", 2, 0, false, 200, 16, TRect(200, 16, 150, 0)},
  };
  int kierros = 0;
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.Nimi);
    std::vector<TFakeAsettelu> paikat;
    // On the empty page field 1 is still defined in the register, but it has no place and so no
    // control.
    if (!t.Tyhja) paikat.push_back(Alu(1, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 0, 100));
    TKanta* k = Asettelu(QStringLiteral("uusi%1").arg(++kierros), {Maar(1, 0, QStringLiteral("Eka")), Maar(t.Numero, t.Tyyppi,
                                                  QStringLiteral("Uusi"))}, paikat);
    if (!t.Tyhja) {
      ASSERT_EQ(C(1)->Top() + C(1)->Height(), 35) << "the lowest field's bottom: 35 + 5 is 5 steps";
    }
    TKenttaMaaritys* m = SelkarKentat()->Kentta(k, t.Numero);
    ASSERT_TRUE(m);
    ASSERT_FALSE(m->AluKentta());
    Edit->AddNewControl(m, t.X, t.Y);
    ASSERT_TRUE(m->AluKentta());
    EXPECT_EQ(m->AluKentta()->Sivu(), QStringLiteral("Tiedot"));
    TCaptionControl* c = C(t.Numero);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Left(), t.Odotettu.Left);
    EXPECT_EQ(c->Top(), t.Odotettu.Top);
    EXPECT_EQ(c->Width(), t.Odotettu.Right);
    // Placed once: a second drop changes nothing.
    Edit->AddNewControl(m, 300, 300);
    EXPECT_EQ(c->Left(), t.Odotettu.Left);
  }
}

TEST_F(HenkEditAsetteluTest, AYesNoFieldIsAsWideAsItsCaption) {
  const QString pitka = QStringLiteral("Suostumus kuvan julkaisemiseen koulun verkkosivuilla ja lehdessä");
  TKanta* k = Asettelu(QStringLiteral("kylla"), {Maar(1, 6, pitka), Maar(2, 6, QStringLiteral("Ok"))}, {});
  Edit->AddNewControl(SelkarKentat()->Kentta(k, 1), -1, -1);
  // The caption's width is measured by the editor itself, so the check holds for whichever font is
  // in use. The 25 comes on top of the text, and a total below 150 is raised to 150, which is what
  // the short caption shows.
  EXPECT_EQ(C(1)->Width(), Edit->CountTextWidth(pitka) + 25);
  Edit->AddNewControl(SelkarKentat()->Kentta(k, 2), -1, 200);
  EXPECT_EQ(C(2)->Width(), 150) << "at least 150";
}

TEST_F(HenkEditAsetteluTest, DeletingAFieldDropsItsLayout) {
  TKanta* k = Asettelu(QStringLiteral("poisto"), Tekstikentat(2),
                       {Alu(1, QStringLiteral("Tiedot"), QStringLiteral("txt"), 0, 0, 100),
                        Alu(2, QStringLiteral("Tiedot"), QStringLiteral("txt"), 0, 48, 100)});
  Klikkaa(C(1), kCtrl);
  Klikkaa(C(2), kCtrl);
  TKenttaMaaritys* m = SelkarKentat()->Kentta(k, 1);
  Edit->DeleteControl(m, nullptr);
  EXPECT_FALSE(C(1));
  EXPECT_FALSE(m->AluKentta());
  // The selection holds plain pointers to controls, so a deleted control has to leave it as well.
  // The definition m outlives the delete and is still readable; what it loses is its layout.
  EXPECT_EQ(Edit->SiirtoKenttaLista(), (std::vector<TCaptionControl*>{C(2)}));
  EXPECT_EQ(SelkarKentat()->Kentat(k)->Count(), 1) << "the placed fields";
}

TEST_F(HenkEditAsetteluTest, PagesAreAddedRenamedAndDeletedButNeverLeftOut) {
  Asettelu(QStringLiteral("sivut"), Tekstikentat(2),
           {Alu(1, QStringLiteral("Yksi"), QStringLiteral("txt"), 0, 0, 100),
            Alu(2, QStringLiteral("Kaksi"), QStringLiteral("txt"), 0, 0, 100)},
           {QStringLiteral("Yksi"), QStringLiteral("Kaksi")});
  auto vastaa = [this](const QString& Kysymys, const QString& Vastaus) {
    // The answer has to be scripted before the call that opens the dialog, because that call
    // returns only after the dialog is closed. Vastaus is captured by copy since the callback runs
    // after vastaa has returned. The cast to a reference throws if a different form turns up.
    Script.ExpectModal(Kysymys, [Vastaus](TCustomForm& f) {
      auto& q = dynamic_cast<TKysyNimi&>(f);
      q.Rivi->SetText(Vastaus);
      SendKey(q.Rivi, VK_RETURN);
      return q.ModalResult();
    });
  };
  auto sivut = [this] {
    QStringList out;
    for (int i = 0; i < Edit->PageCount(); ++i) out << Edit->Pages(i)->Caption();
    return out;
  };
  vastaa(QStringLiteral("Anna uuden sivun nimi"), QStringLiteral("K&olme"));
  Edit->LisaaSivu(nullptr);
  EXPECT_EQ(sivut(), (QStringList{"Yksi", "Kaksi", "Kolme"}));
  EXPECT_EQ(Edit->ActivePageIndex(), 2) << "the new page is shown";

  struct TCase {
    const char* Nimi;
    QString Vastaus;
    QString Odotettu;
  };
  // Both renames act on the page added above, which is still the active one. After the refused
  // name it is still Kolme, and that is where the second rename starts from.
  const TCase nimet[] = {
      {"another page's name is refused", QStringLiteral("Yksi"), QStringLiteral("Kolme")},
      {"a free name is taken without the hotkey mark", QStringLiteral("&Neljä"), QStringLiteral("Neljä")},
  };
  for (const TCase& t : nimet) {
    SCOPED_TRACE(t.Nimi);
    vastaa(QStringLiteral("Anna nimi"), t.Vastaus);
    Edit->NimeaSivu(nullptr);
    EXPECT_EQ(Edit->ActivePage()->Caption(), t.Odotettu);
  }

  // Every page deleted in turn: the last one leaves the default page.
  while (Edit->PageCount() > 0 && Edit->Pages(0)->Caption() != QStringLiteral("Tiedot")) {
    const QString nimi = Edit->ActivePage()->Caption();
    Script.ExpectMessage(QStringLiteral("Poistettava sivu: ") + nimi, IDYES);
    Edit->PoistaSivu(nullptr);
    EXPECT_FALSE(sivut().contains(nimi));
  }
  EXPECT_EQ(sivut(), QStringList{QStringLiteral("Tiedot")});
  EXPECT_FALSE(C(1));
  EXPECT_FALSE(C(2));
  // A No keeps the page.
  Script.ExpectMessage(QStringLiteral("Poistettava sivu: Tiedot"), IDNO);
  Edit->PoistaSivu(nullptr);
  EXPECT_EQ(Edit->PageCount(), 1);
}

TEST_F(HenkEditAsetteluTest, TheSavedLayoutIsReadBackAsItWasLeft) {
  const QString nimi = QStringLiteral("tallennus");
  TKanta* k = Asettelu(nimi, Tekstikentat(3),
                       {Alu(1, QStringLiteral("Yksi"), QStringLiteral("txt"), 0, 0, 100),
                        Alu(2, QStringLiteral("Yksi"), QStringLiteral("txt"), 0, 48, 100),
                        Alu(3, QStringLiteral("Kaksi"), QStringLiteral("txt"), 8, 8, 100)},
                       {QStringLiteral("Yksi"), QStringLiteral("Kaksi")});
  // Taken before any change as the reference for the saved rows. It must not be empty, or the
  // later comparisons would also hold for groups that had been lost.
  const QByteArray ryhmat = SelkarKentat()->Kentta(k, 1)->AluKentta()->ReadGroups();
  ASSERT_FALSE(ryhmat.isEmpty());
  // Field 1 dragged, field 2 widened, field 3 moved to the first page.
  Raahaa(C(1), 45, 27);
  C(2)->SetWidth(176);
  C(3)->SetPakollinen(true);
  Edit->SetPopCtrl(C(3));
  // SiirraSivulle finds the target page by the sender's caption, so a bare menu item will do as
  // sender. The hotkey mark inside Y&ksi must not keep it from matching page Yksi. Field 3 is the
  // field that moves because it was set as the popup control.
  auto* kohta = new TMenuItem(Edit);
  kohta->SetCaption(QStringLiteral("Y&ksi"));
  Edit->SiirraSivulle(kohta);
  delete kohta;
  ASSERT_EQ(C(3)->Parent(), C(1)->Parent());
  FServer.ClearRequests();
  Edit->SaveFields(nullptr);

  struct TOdotus {
    int32_t Numero;
    int Left, Top, Width;
  };
  // Field 1 was dragged from 0, 0 by 45 and 27, which snap to 48 and 24. Field 2 changed only its
  // width. Field 3 keeps its 8, 8 across the change of page, so only its page and its required
  // flag differ from the start.
  const TOdotus odotukset[] = {{1, 48, 24, 100}, {2, 0, 48, 176}, {3, 8, 8, 100}};
  std::map<int32_t, QByteArray> rivit = Tallennetut(nimi);
  for (const TOdotus& o : odotukset) {
    SCOPED_TRACE(o.Numero);
    ASSERT_TRUE(rivit.count(o.Numero));
    const TAluKentta a = Lue(rivit[o.Numero]);
    EXPECT_EQ(a.Left(), o.Left);
    EXPECT_EQ(a.Top(), o.Top);
    EXPECT_EQ(a.Width(), o.Width);
    EXPECT_EQ(a.Sivu(), QStringLiteral("Yksi"));
    EXPECT_EQ(a.Tyyppi(), QStringLiteral("txt"));
    EXPECT_EQ(a.ReadGroups(), ryhmat) << "the groups are kept";
    EXPECT_EQ(a.WriteGroups(), ryhmat);
  }
  EXPECT_TRUE(Lue(rivit[3]).Pakollinen());

  // Read again from the server, as another user would open the register.
  Edit->Clear();
  SelkarKentat()->Recreate(k);
  // The second reading is made in card mode, so it also shows that the stored layout governs the
  // ordinary card and not just the layout view.
  Edit->SetEditMode(false);
  Nayta(k);
  EXPECT_EQ(C(1)->Left(), 48);
  EXPECT_EQ(C(1)->Top(), 24);
  EXPECT_EQ(C(2)->Width(), 176);
  EXPECT_EQ(C(3)->Parent(), C(1)->Parent());
  EXPECT_TRUE(C(3)->Pakollinen());
}

TEST_F(HenkEditAsetteluTest, PositionsAreSavedUnscrolledAndUnscaled) {
  struct TCase {
    const char* Nimi;
    int Dpi;
    int Vieritys;
    int Left, Top;      // on the screen after the scroll
    int OdotettuLeft, OdotettuTop;
  };
  // A saved top is the screen position plus the scroll offset: 40 + 100 = 140. At 120 dpi values
  // go back to 96 dpi with the fraction dropped: 203 * 96 / 120 = 162.4 gives 162, and 61 * 96 /
  // 120 = 48.8 gives 48, not 49.
  const TCase cases[] = {
      {"96 dpi scrolled down by 100", 96, 100, 16, 40, 16, 140},
      {"120 dpi: screen values times 96 div 120", 120, 0, 203, 61, 162, 48},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.Nimi);
    // In force before Asettelu builds the controls, because their sizes follow the dpi: the layout
    // width of 100 is 125 pixels at 120 dpi and has to come back as 100.
    TScreenPixelsScope dpi(t.Dpi);
    const QString nimi = QStringLiteral("vieritys%1").arg(t.Dpi);
    Asettelu(nimi, Tekstikentat(2),
             {Alu(1, QStringLiteral("Tiedot"), QStringLiteral("txt"), 0, 0, 100),
              Alu(2, QStringLiteral("Tiedot"), QStringLiteral("txt"), 0, 2000, 100)});
    // Field 2 at 2000 makes the page tall enough to scroll. The position is asserted, since a
    // scroll cut short would change the expected 140. The bounds are set after scrolling, so they
    // are what the user sees and not page coordinates.
    TScrollBox* sb = Edit->ActiveScrollBox();
    sb->VertScrollBar()->SetPosition(t.Vieritys);
    ASSERT_EQ(sb->VertScrollBar()->Position(), t.Vieritys);
    C(1)->SetBounds(t.Left, t.Top, C(1)->Width(), C(1)->Height());
    Edit->SaveFields(nullptr);
    const TAluKentta a = Lue(Tallennetut(nimi)[1]);
    EXPECT_EQ(a.Left(), t.OdotettuLeft);
    EXPECT_EQ(a.Top(), t.OdotettuTop);
    EXPECT_EQ(a.Width(), 100);
    // The untouched field has to survive the same conversion: scrolled by 100 it stands at 1900 on
    // the screen and is still saved as 2000.
    EXPECT_EQ(Lue(Tallennetut(nimi)[2]).Top(), 2000);
  }
}

TEST_F(HenkEditAsetteluTest, TheLayoutMenuHoldsItsEntriesInOrderWithTheirStartingStates) {
  // "(-)" disabled, "(h)" hidden; sub-entries in brackets.
  auto kuvaus = [](TMenuItem* Juuri) {
    // A lambda cannot call itself by name, so it is kept in a std::function that it captures by
    // reference. That reference stays valid because the recursion ends before kuvaus returns. The
    // marks are added in a fixed order, (-), (h), then the bracket, and the expected strings must
    // follow it.
    std::function<QStringList(TMenuItem*)> rivit = [&rivit](TMenuItem* m) {
      QStringList out;
      for (int i = 0; i < m->Count(); ++i) {
        TMenuItem* k = m->Items(i);
        QString s = k->Caption();
        if (!k->Enabled()) s += QStringLiteral("(-)");
        if (!k->Visible()) s += QStringLiteral("(h)");
        if (k->Count() > 0) s += QStringLiteral("[") + rivit(k).join(QLatin1Char('|')) + QStringLiteral("]");
        out << s;
      }
      return out;
    };
    return rivit(Juuri);
  };
  struct TCase {
    const char* Nimi;
    bool Henkilotunnus;
    const char* Uniikki;
  };
  const TCase cases[] = {
      {"a register without identity codes", false, "Uniikki tieto"},
      {"the student register has identity codes", true,
       "Uniikki tieto[Koko rekisterissä|Salli tuplat samalle henkilötunnukselle]"},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.Nimi);
    if (t.Henkilotunnus) {
      Edit->SetKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
      Edit->SetEditMode(true);
      Edit->ShowFields();
    } else {
      Asettelu(QStringLiteral("valikko"), Tekstikentat(2),
               {Alu(1, QStringLiteral("Yksi"), QStringLiteral("txt"), 0, 0, 100),
                Alu(2, QStringLiteral("Kaksi"), QStringLiteral("txt"), 0, 0, 100)},
               {QStringLiteral("Yksi"), QStringLiteral("Kaksi")});
    }
    QStringList sivut;
    for (int i = 0; i < Edit->PageCount(); ++i) sivut << Edit->Pages(i)->Caption();
    // Both page submenus list the current pages in tab order, so the expected text is built from
    // Edit and fits either register.
    const QString sivuLista = QStringLiteral("[") + sivut.join(QLatin1Char('|')) + QStringLiteral("]");
    const QStringList odotus = {QStringLiteral("Lisää sivu"),
                                QStringLiteral("Poista sivu"),
                                QStringLiteral("Nimeä sivu uudelleen"),
                                QStringLiteral("-"),
                                QStringLiteral("Siirrä sivu") + sivuLista,
                                QStringLiteral("Siirrä sivulle(-)") + sivuLista,
                                QStringLiteral("-"),
                                QStringLiteral("Muuta kentän nimeä(h)"),
                                QStringLiteral("Kopioitava tieto(-)"),
                                QStringLiteral("Pakollinen tieto"),
                                QString::fromUtf8(t.Uniikki),
                                QStringLiteral("Suositeltu tieto"),
                                QStringLiteral("Kentän ohjeteksti"),
                                QStringLiteral("Suodata vaihtoehtoja(h)"),
                                QStringLiteral("-"),
                                QStringLiteral("Muokkaa kentän näkymä(-)"),
                                QStringLiteral("Määritä oletusarvo(-)"),
                                QStringLiteral("Muuta infokentän määritystä(-)"),
                                QStringLiteral("-"),
                                QStringLiteral("Muuta sivun kaikki kentät...[kopioitaviksi|pakollisiksi]"),
                                QStringLiteral("-"),
                                QStringLiteral("Välilehden oikeudet taulukkona")};
    EXPECT_EQ(kuvaus(Edit->Menu()->Items()), odotus);
    if (t.Henkilotunnus) {
      // With sub-entries present the choice is made in them, told apart by their tags: 2 for the
      // one allowing duplicates, 0 for the whole register.
      EXPECT_FALSE(Edit->FUniikkiMenuItem->OnClick) << "the entry itself does nothing";
      EXPECT_EQ(Edit->FUniikkiTuplatItem->Tag(), 2);
      EXPECT_EQ(Edit->FUniikkiKokoItem->Tag(), 0);
    }
    Edit->ShowRenameMenu();
    EXPECT_TRUE(Edit->FRenameMenuItem->Visible());
    // Back in card mode the layout entries are gone.
    Edit->SetEditMode(false);
    // Leaving layout mode must also clear the pointers to its entries, so that a null pointer
    // tells that the entry is not there.
    EXPECT_FALSE(Edit->FSiirtoMenu);
    EXPECT_FALSE(Edit->FPakollinenMenuItem);
  }
}

TEST_F(HenkEditAsetteluTest, FieldsMoveToAnotherPageUnlessTheFieldLayoutEditorRefuses) {
  Asettelu(QStringLiteral("siirto"), Tekstikentat(4),
           {Alu(1, QStringLiteral("Yksi"), QStringLiteral("txt"), 0, 0, 100),
            Alu(2, QStringLiteral("Yksi"), QStringLiteral("txt"), 0, 48, 100),
            Alu(3, QStringLiteral("Yksi"), QStringLiteral("txt"), 0, 96, 100),
            Alu(4, QStringLiteral("Kaksi"), QStringLiteral("txt"), 0, 0, 100)},
           {QStringLiteral("Yksi"), QStringLiteral("Kaksi")});
  TScrollBox* yksi = Edit->FindPage(QStringLiteral("Yksi"), false);
  TScrollBox* kaksi = Edit->FindPage(QStringLiteral("Kaksi"), false);
  TMenuItem* kohde = Edit->FSiirtoMenu->Items(1);
  ASSERT_EQ(kohde->Caption(), QStringLiteral("Kaksi"));
  struct TCase {
    const char* Nimi;
    std::vector<int32_t> Valitut;
    int32_t Pop;
    bool Salli;
    std::vector<int32_t> Kaksella;  // the fields on page "Kaksi" afterwards
  };
  // The cases build on each other: field 3, moved by the second case, is still on page Kaksi in
  // the third and so appears in its result. Fields 1 and 2 stay on Yksi until the third case,
  // where the popup field belongs to the selection and takes both along.
  const TCase cases[] = {
      {"the editor refuses: nothing moves", {1, 2}, 1, false, {}},
      {"an unselected popup field goes alone", {1, 2}, 3, true, {3}},
      {"a selected popup field takes the selection along", {1, 2}, 2, true, {1, 2, 3}},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.Nimi);
    for (int32_t n : t.Valitut)
      if (C(n)->Parent() == yksi) Klikkaa(C(n), kCtrl);
    Edit->SetPopCtrl(C(t.Pop));
    std::vector<int32_t> kysytyt;
    Edit->OnKenttaMove = [&](std::vector<TCaptionControl*>& Lista, TScrollBox* Sivu, const QString& Orig) {
      for (TCaptionControl* c : Lista) kysytyt.push_back(c->Kentta());
      EXPECT_EQ(Sivu, kaksi);
      EXPECT_EQ(Orig, QStringLiteral("Yksi"));
      return t.Salli;
    };
    Edit->SiirraSivulle(kohde);
    // The handler captures locals of this round by reference, so it must be removed before they go
    // out of scope.
    Edit->OnKenttaMove = nullptr;
    // Shows that the handler was really asked; otherwise a move that never started would look like
    // a refusal.
    EXPECT_FALSE(kysytyt.empty());
    std::vector<int32_t> kaksella;
    for (int32_t n : {1, 2, 3})
      if (C(n)->Parent() == kaksi) kaksella.push_back(n);
    EXPECT_EQ(kaksella, t.Kaksella);
    if (t.Salli) {
      EXPECT_TRUE(Edit->SiirtoKenttaLista().empty());
    }
    // Needed after the refused move, where nothing checks that the selection is gone: Ctrl
    // toggles, so fields 1 and 2 left selected would be deselected by the next round's clicks.
    ClearSiirto();
  }
}
