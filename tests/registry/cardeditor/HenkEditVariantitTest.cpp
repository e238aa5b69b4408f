// The card editor's variants: the grade-entry editor's one surface, its
// host menu entries and fixed field rules, and the verbal-assessment
// editor's four fields.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/skctrls.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLink.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/ScrollBox.h"
#include "registry/cardeditor/HenkEditTestSupport.h"

using namespace henkedittest;

// Swaps the fixture's editor for a derived one and compares its pages, menus, enabled states and
// control classes with tables of field numbers. The usual path is Vaihda, which replaces Edit,
// then Nayta with the register that Suoritukset builds, then lookups of single controls with C(n).
// Settings that shape the controls, such as the allowed teachers, are made before Nayta. Enabled
// states and card values are read after SetIndex(1), because card 1 is the one stored on the fake
// server.
class HenkEditVariantitTest : public THenkEditFixture {
 protected:
  // Puts a grade-entry editor (or its verbal variant) where the register
  // window's editor was.
  template <class T>
  T* Vaihda() {
    // The old editor is destroyed before the new one takes its place, so a pointer kept from an
    // earlier Vaihda is dangling after this call. Edit must be repointed below, because Nayta gets
    // just a register and C just a number: they reach the editor through the fixture.
    delete Edit;
    auto* e = new T(Form);
    e->SetParent(Form);
    e->SetBounds(0, 0, 720, 480);
    Edit = e;
    return e;
  }

  // The register a study-record field links to.
  static QString Linkki(int32_t n) {
    // A number without a case gives an empty string, which Suoritukset takes to mean a plain text
    // field. Fields 1 and 18 share one register.
    switch (n) {
      case 1: return QStringLiteral("Arvosana");
      case 4: return QStringLiteral("KurType");
      case 5: return QStringLiteral("OptHenk");
      case 9: return QStringLiteral("Koulut");
      case 18: return QStringLiteral("Arvosana");
      default: return QString();
    }
  }

  // The study-record register with the fields Numerot, spread over three
  // pages; card 1 fills its text fields.
  TKanta* Suoritukset(const std::vector<int32_t>& Numerot) {
    std::vector<TFakeKentta> kentat;
    std::vector<TFakeAsettelu> paikat;
    QStringList sivut;
    int y = 8;
    for (int32_t n : Numerot) {
      TFakeKentta k = Maar(n, 0, QStringLiteral("Kenttä %1").arg(n));
      const QString linkki = Linkki(n);
      if (!linkki.isEmpty()) {
        // Type, register and format are set together for a link field. K2 is the layout's format,
        // which the grade-entry editor is later expected to replace with L2 for some fields.
        k.Tyyppi = -1;
        k.LinkKanta = linkki;
        k.LinkMuoto = QStringLiteral("K2");
      }
      // The assessment text offers earlier texts as an input aid.
      if (n == 11) k.LinkKanta = QStringLiteral("OppHenk");
      // Field 11 arrives here with a link register but still with type 0, since Linkki(11) is
      // empty. The verbal editor's test depends on this combination.
      kentat.push_back(k);
      // The remainder picks the page: fields 2, 3 and 4 go to Sivu 2, Sivu 0 and Sivu 1. A page
      // name is listed once, in order of first use.
      const QString sivu = QStringLiteral("Sivu %1").arg(n % 3);
      if (!sivut.contains(sivu)) sivut << sivu;
      paikat.push_back(Alu(n, sivu, linkki.isEmpty() ? QStringLiteral("txt") : QStringLiteral("lnk"), 400, y, 150));
      y += 40;
    }
    TKanta* k = Rekisteri(QStringLiteral("arvsyota"), kentat, sivut, paikat);
    std::map<int32_t, QByteArray> kortti;
    // Link fields are left without a value on card 1; the text fields all hold "a".
    for (int32_t n : Numerot)
      if (Linkki(n).isEmpty()) kortti[n] = QByteArray("a");
    Store().Put(QStringLiteral("arvsyota"), 1, kortti);
    // The definitions are rebuilt last, once the register is set up. One test may build the same
    // register name twice with different fields, for example first {1, 4, 5, 9, 18} and then {1}.
    FKentat.Recreate(k);
    return k;
  }
};

TEST_F(HenkEditVariantitTest, TheGradeEntryEditorHasOneSurfaceForEveryPageName) {
  auto* e = Vaihda<TArvSyottoHenkEdit>();
  TScrollBox* a = e->FindPage(QStringLiteral("A"), true);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(e->FindPage(QStringLiteral("B"), true), a);
  // The second argument makes no difference here: with false, a name not asked for before still
  // yields the same surface.
  EXPECT_EQ(e->FindPage(QStringLiteral("C"), false), a);
  EXPECT_EQ(e->ScrollBox(), a);
  EXPECT_EQ(e->ActiveScrollBox(), a);
  EXPECT_EQ(e->FindActivePage(), e);
  EXPECT_EQ(e->PageCount(), 0);
  EXPECT_EQ(a->Parent(), e);
  EXPECT_EQ(a->BoundsRect(), TRect(0, 0, 720, 480));
  e->SetBounds(0, 0, 600, 300);
  EXPECT_EQ(a->BoundsRect(), TRect(0, 0, 600, 300)) << "anchored to all four sides";

  // The fields of every page land on it, and no default page is made.
  Nayta(Suoritukset({2, 3, 4}));
  // The three fields came from three differently named pages, yet the count stays at zero and
  // their parent is the one surface.
  EXPECT_EQ(e->PageCount(), 0);
  for (int32_t n : {2, 3, 4}) EXPECT_EQ(C(n)->Parent(), a) << n;
  EXPECT_TRUE(e->ContainControls(a));
}

TEST_F(HenkEditVariantitTest, GradeRecordFieldsFollowTheirFixedRules) {
  struct TTapaus {
    bool Laajennettu;
    std::vector<int32_t> Kaytossa, Pois;
  };
  // The two rows differ in fields 50, 51 and 52, which move from disabled to enabled with the
  // flag. Fields 21, 22 and 100 stay disabled in both.
  const TTapaus taulu[] = {
      {false, {2, 3, 20}, {21, 22, 100, 50, 51, 52}},
      {true, {2, 3, 20, 50, 51, 52}, {21, 22, 100}},
  };
  for (const TTapaus& t : taulu) {
    SCOPED_TRACE(t.Laajennettu ? "extended other assessment" : "without it");
    auto* e = Vaihda<TArvSyottoHenkEdit>();
    Nayta(Suoritukset({2, 3, 20, 21, 22, 50, 51, 52, 100}));
    // The flag is set between showing the fields and opening the card, so the states compared
    // below are those in force once card 1 is open.
    e->SetLaajennettuMuuArviointi(t.Laajennettu);
    e->SetIndex(1);
    for (int32_t n : t.Kaytossa) {
      EXPECT_TRUE(C(n)->EnabledStatus()) << n;
      EXPECT_FALSE(C(n)->PaintDisableCaption) << n;
    }
    for (int32_t n : t.Pois) {
      EXPECT_FALSE(C(n)->EnabledStatus()) << n;
      EXPECT_TRUE(C(n)->PaintDisableCaption) << n << ": the caption shows it";
    }
  }
  // This editor has no owner and no register, so the answers come from the field number alone.
  // Field 18 gives an empty name here, although the register built by Linkki ties it to Arvosana.
  TArvSyottoHenkEdit e(nullptr);
  const std::pair<int32_t, const char*> linkit[] = {
      {1, "Arvosana"}, {4, "KurType"}, {5, "OptHenk"}, {9, "Koulut"}, {2, ""}, {18, ""}};
  for (const auto& [n, kanta] : linkit) EXPECT_EQ(e.GetHenkEditLinkKanta(n), QString::fromUtf8(kanta)) << n;
}

TEST_F(HenkEditVariantitTest, TheHostsEntriesJoinTheMenuWithSeparatorsOnlyBetweenGroups) {
  struct TTapaus {
    const char* Nimi;
    bool Tyhja;  // the editor's own entries removed first
    std::vector<const char*> Jarjestys;  // "a" scale, "k" copy, "l" paste, "p" absences
    const char* Odotus;                  // the menu's tail, "-" a separator
  };
  const TTapaus taulu[] = {
      {"as the grading screens set them", false, {"a", "k", "l", "p"}, "Kopioi sisältö a - k l - p"},
      {"paste without copy gets its own separator", false, {"l"}, "Kopioi sisältö - l"},
      {"paste after another entry than copy", false, {"k", "p", "l"}, "Kopioi sisältö - k - p - l"},
      {"an empty menu starts without a separator", true, {"k", "l"}, "k l"},
      {"scale alone on an empty menu", true, {"a", "p"}, "a - p"},
  };
  for (const TTapaus& t : taulu) {
    SCOPED_TRACE(t.Nimi);
    auto* e = Vaihda<TArvSyottoHenkEdit>();
    if (t.Tyhja) e->Menu()->Items()->Clear();
    // The count before the host's entries are added. The tail is read from one entry earlier, so
    // the expected text starts with the editor's own last entry and shows whether a separator
    // follows it. On a cleared menu the start is held at 0.
    const int alku = e->Menu()->Items()->Count();
    TForm isanta(nullptr);
    for (const char* k : t.Jarjestys) {
      auto* m = new TMenuItem(&isanta);
      m->SetCaption(QString::fromUtf8(k));
      // The caption doubles as the key for the setter, so the order of the letters in the table is
      // the order in which the setters are called.
      switch (k[0]) {
        case 'a': e->SetAsteikko(m); break;
        case 'k': e->SetKopioiSuoritus(m); break;
        case 'l': e->SetLiitaSuoritus(m); break;
        default: e->SetHaePoissaolot(m); break;
      }
    }
    QStringList hanta;
    TMenuItem* items = e->Menu()->Items();
    for (int i = std::max(0, alku - 1); i < items->Count(); ++i) hanta << items->Items(i)->Caption();
    EXPECT_EQ(hanta.join(' '), QString::fromUtf8(t.Odotus));
    // The editor is deleted while isanta, the owner given to the entries, is still alive; isanta
    // goes at the end of the loop body. Edit is then cleared, or the next Vaihda would delete the
    // same editor again.
    delete e;
    Edit = nullptr;
  }
}

TEST_F(HenkEditVariantitTest, EveryPopupTellsTheHostWhichFieldItOpenedOn) {
  auto* e = Vaihda<TArvSyottoHenkEdit>();
  Nayta(Suoritukset({2, 3}));
  e->SetIndex(1);
  std::vector<TObject*> kutsut;
  e->OnShowPopup = [&](TObject* s) { kutsut.push_back(s); };
  e->AvaaValikko(C(3), C(3)->ClientToScreen(TPoint(4, 4)));
  // A popup opened on the bare surface still calls the handler, with null as the field.
  e->AvaaValikko(nullptr, e->ScrollBox()->ClientToScreen(TPoint(4, 4)));
  EXPECT_EQ(kutsut, std::vector<TObject*>({C(3), nullptr}));
}

TEST_F(HenkEditVariantitTest, InLayoutModeTheGradeAndCourseTypeViewsAreFixed) {
  auto* e = Vaihda<TArvSyottoHenkEdit>();
  Nayta(Suoritukset({1, 4, 5, 9, 18}));
  // The mode is switched on before ShowFields, and the menu entries are looked at after both.
  e->SetEditMode(true);
  e->ShowFields();
  // No page entries, no copying in the grade-entry editor.
  EXPECT_EQ(e->FSiirraSivuMenu, nullptr);
  EXPECT_EQ(e->FKopioitavissaMenuItem, nullptr);
  ASSERT_NE(e->FEditMenuItem, nullptr);
  // The same menu entry is read after each popup. The disabled cases come first, so fields 5 and 9
  // also show that it is enabled again.
  const std::pair<int32_t, bool> taulu[] = {{1, false}, {4, false}, {18, false}, {5, true}, {9, true}};
  for (const auto& [n, nakyma] : taulu) {
    e->AvaaValikko(C(n), C(n)->ClientToScreen(TPoint(4, 4)));
    EXPECT_EQ(e->FEditMenuItem->Enabled(), nakyma) << n;
    EXPECT_TRUE(e->FPakollinenMenuItem->Enabled()) << n;
  }
}

TEST_F(HenkEditVariantitTest, TheVerbalEditorShowsGradeDateTeacherAndTextAtTheirPlaces) {
  std::vector<int32_t> kaikki;
  for (int32_t n = 1; n <= 20; ++n) kaikki.push_back(n);
  for (int dpi : {96, 120}) {
    SCOPED_TRACE(dpi);
    // The pixel density is set before the editor is created, so both its construction and the
    // placing of its fields happen at that density.
    TScreenPixelsScope pikselit(dpi);
    auto* e = Vaihda<TSanlaArvHenkEdit>();
    // The allowed teachers are given before the fields are shown; 3 and 7 come back below as the
    // link box's filter, joined with a semicolon.
    e->SetSallitutOpet({3, 7});
    Nayta(Suoritukset(kaikki));
    std::vector<int32_t> naytetyt;
    for (TCaptionControl* c : e->CapControls()) naytetyt.push_back(c->Kentta());
    EXPECT_EQ(naytetyt, std::vector<int32_t>({1, 2, 5, 11}));
    auto paikka = [](TCaptionControl* c) {
      return QStringLiteral("%1,%2 w%3").arg(c->Left()).arg(c->Top()).arg(c->Width());
    };
    const int s10 = ScaleByDpi(10);
    EXPECT_EQ(paikka(C(1)), QStringLiteral("%1,%1 w%2").arg(s10).arg(ScaleByDpi(200)));
    // 215 is the left margin 10, the first field's width 200 and a gap of 5.
    EXPECT_EQ(paikka(C(2)), QStringLiteral("%1,%2 w%3").arg(ScaleByDpi(215)).arg(s10).arg(ScaleByDpi(100)));
    // Each below the one made before it, 5 pixels apart.
    EXPECT_NEAR(C(5)->Top(), C(2)->Top() + C(2)->Height() + ScaleByDpi(5), 1);
    EXPECT_EQ(C(5)->Left(), s10);
    EXPECT_EQ(C(5)->Width(), ScaleByDpi(200));
    EXPECT_NEAR(C(11)->Top(), C(5)->Top() + C(5)->Height() + ScaleByDpi(5), 1);
    // 305 spans the row above: 200 for field 1, a gap of 5 and 100 for field 2. The vertical
    // checks allow one pixel because scaled values are summed there, and separate rounding can
    // shift the sum.
    EXPECT_EQ(C(11)->Width(), ScaleByDpi(305));
    // The teacher is chosen among the allowed ones; the text is written.
    auto* ope = dynamic_cast<TQuorLinkBox*>(C(5));
    ASSERT_NE(ope, nullptr);
    EXPECT_EQ(ope->HakuFilter(), QStringLiteral("(V1=\"3;7\")"));
    EXPECT_EQ(dynamic_cast<TQuorLinkBox*>(C(11)), nullptr);
    EXPECT_NE(dynamic_cast<TQuorEdit*>(C(11)), nullptr);
    // The register's own definitions keep their links.
    TKenttaMaaritys* m = SelkarKentat()->Kentta(Edit->Kanta(), 11);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->LinkKanta(), QStringLiteral("OppHenk"));
    // The stored position is still the 400 given by Suoritukset, so the editor's own placing has
    // not been written back into the shared definition.
    EXPECT_EQ(m->AluKentta()->Left(), 400);
  }
}

TEST_F(HenkEditVariantitTest, GradeAndCourseTypeLinksShowTheirShortFormAndTheGradesNoKeyHandler) {
  struct TTapaus {
    int32_t Kentta;
    const char* Muoto;
    bool Nappain;
  };
  const TTapaus taulu[] = {{1, "L2", false}, {4, "L2", true}, {18, "L2", false}, {5, "K2", true}, {9, "K2", true}};
  Vaihda<TArvSyottoHenkEdit>();
  Nayta(Suoritukset({1, 4, 5, 9, 18}));
  for (const TTapaus& t : taulu) {
    SCOPED_TRACE(t.Kentta);
    auto* link = dynamic_cast<TQuorLinkBox*>(C(t.Kentta));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->LinkMuoto(), QString::fromUtf8(t.Muoto));
    // The handler is a callable that may be empty; the cast tells whether one is set. Fields 1 and
    // 18 have none, while 4 has one even though it shares their L2 format.
    EXPECT_EQ(static_cast<bool>(link->OnLinkBoxKeyDown), t.Nappain);
    EXPECT_EQ(link->Kanta(), Linkki(t.Kentta)) << "the definition's register stays";
  }
  // The register windows' editor keeps the layout's format.
  Vaihda<TRekisteriHenkEdit>();
  Nayta(Suoritukset({1}));
  EXPECT_EQ(dynamic_cast<TQuorLinkBox*>(C(1))->LinkMuoto(), QStringLiteral("K2"));
  EXPECT_TRUE(static_cast<bool>(dynamic_cast<TQuorLinkBox*>(C(1))->OnLinkBoxKeyDown));
}

TEST_F(HenkEditVariantitTest, TheStudyRecordsHoursReadAsHoursAndMinutes) {
  // The same number field in a register window's editor stays a plain number.
  TKanta* muu = Rekisteri(QStringLiteral("OppHenk"), {Maar(8, 1, QStringLiteral("Tunnit"))}, {QStringLiteral("Tiedot")},
                          {Alu(8, QStringLiteral("Tiedot"), QStringLiteral("num"), 8, 8, 150)});
  Nayta(muu);
  EXPECT_EQ(dynamic_cast<TQuorAikaEdit*>(C(8)), nullptr);
  EXPECT_NE(dynamic_cast<TQuorNumEdit*>(C(8)), nullptr);

  auto* e = Vaihda<TArvSyottoHenkEdit>();
  // Field 2 is there to give the test somewhere to click when it leaves the hours field.
  TKanta* k = Rekisteri(QStringLiteral("arvsyota"), {Maar(8, 1, QStringLiteral("Tunnit")), Maar(2, 0, QStringLiteral("Muu"))},
                        {QStringLiteral("Sivu")},
                        {Alu(8, QStringLiteral("Sivu"), QStringLiteral("num"), 8, 8, 150),
                         Alu(2, QStringLiteral("Sivu"), QStringLiteral("txt"), 8, 60, 150)});
  Store().Put(QStringLiteral("arvsyota"), 1, {{8, QByteArray("1.5")}});
  FKentat.Recreate(k);
  Nayta(k);
  e->SetIndex(1);
  auto* aika = dynamic_cast<TQuorAikaEdit*>(C(8));
  ASSERT_NE(aika, nullptr);
  EXPECT_EQ(aika->Mode, 0);
  // Half of 60 minutes: the stored 1.5 reads as 1 hour 30 minutes.
  EXPECT_EQ(aika->Edit(0)->Text(), QStringLiteral("1 t 30 min"));

  // Typed as hours and minutes, kept as decimal hours.
  Form->Show();
  Application->ProcessMessages();
  QWidget* rivi = aika->Edit(0)->Widget();
  QTest::mouseClick(rivi, Qt::LeftButton, Qt::NoModifier, QPoint(8, rivi->height() / 2));
  Application->ProcessMessages();
  EXPECT_EQ(aika->Edit(0)->Text(), QStringLiteral("1.30")) << "plain hours.minutes while edited";
  // The click put the caret where it landed: the whole text is taken first.
  QWidget* fokus = QApplication::focusWidget() ? QApplication::focusWidget() : rivi;
  QTest::keyClick(fokus, Qt::Key_End);
  QTest::keyClick(fokus, Qt::Key_Home, Qt::ShiftModifier);
  QTest::keyClicks(fokus, QStringLiteral("2,15"));
  QWidget* toinen = C(2)->GetControl()->Widget();
  // Moving to the other field ends the editing; the text is then formatted again and the value can
  // be read from the card.
  QTest::mouseClick(toinen, Qt::LeftButton, Qt::NoModifier, QPoint(8, toinen->height() / 2));
  Application->ProcessMessages();
  EXPECT_EQ(aika->Edit(0)->Text(), QStringLiteral("2 t 15 min"));
  EXPECT_TRUE(e->IsChanged());
  // 15 minutes are 15/60 = 0.25 hours, so 2,15 is kept as 2.25. Text that is not a number would
  // give the default 0 and fail here.
  EXPECT_DOUBLE_EQ(RawStrToFloatDef(e->GetFieldData(8), 0), 2.25);
}
