// The field settings changed in layout mode: the flags of one control, of
// the selected controls and of a whole page, uniqueness modes, default
// values, info-field definitions, choice filters and the page order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "controls/QuorTree.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "controls/skctrls.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsSumma.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "registry/cardeditor/HenkEditValikkoTestSupport.h"
#include "record/kenttamaar.h"
#include "registry/search/hakuform.h"

using namespace henkedittest;

namespace asetteluvalikkotest {

// The register window's editor with a way to select controls together as a
// Ctrl-press would.
class TValintaEdit : public TRekisteriHenkEdit {
 public:
  using TRekisteriHenkEdit::TRekisteriHenkEdit;
  // Replaces the earlier selection, so an empty list leaves nothing selected. Each control is both
  // put in the editor's own list and given its own mark, which keeps the list and the marks in
  // agreement.
  void Valitse(const std::vector<TCaptionControl*>& Lista) {
    ClearSiirtoKenttaLista();
    for (TCaptionControl* c : Lista) {
      FSiirtoKenttaLista.push_back(c);
      c->SetMultiSiirto(true);
    }
  }
};

}  // namespace asetteluvalikkotest

using asetteluvalikkotest::TValintaEdit;

namespace {

// A control's flags as a word: P required, S recommended, K copyable.
QString Liput(const TCaptionControl* c) {
  // The letters come in the fixed order P, S, K, so an expected value must be written "PSK" and
  // not in another order. A control with none of the three gives "-", which keeps "3:-" readable
  // in a joined list.
  QString s;
  if (c->Pakollinen()) s += QLatin1Char('P');
  if (c->Suositeltu()) s += QLatin1Char('S');
  if (c->Kopioitavissa()) s += QLatin1Char('K');
  return s.isEmpty() ? QStringLiteral("-") : s;
}

}  // namespace

// Replaces the base fixture's editor with a TValintaEdit, so that a test can select several
// controls before it runs a command or opens the menu. Tests go through Edit for the editor's
// ordinary interface and through Valinta for the selection; both point to the same object.
class HenkEditAsetteluValikkoTest : public TValikkoFixture {
 protected:
  void SetUp() override {
    TValikkoFixture::SetUp();
    // A fatal failure in the base set-up only returns from that function, so it has to be asked
    // for here before Edit and Form are used.
    if (HasFatalFailure()) return;
    // The old editor goes before the new one is made on the same form, and Edit is then pointed at
    // the replacement so that later calls through Edit do not reach the deleted object.
    delete Edit;
    Valinta = new TValintaEdit(Form);
    Edit = Valinta;
    Edit->SetParent(Form);
    Edit->SetBounds(0, 0, 720, 480);
    Edit->SetRekRuutu(Isanta);
    Form->Show();
  }

  // The flags of the fields Kentat, "2:P 3:- ...".
  QString Tilat(std::initializer_list<int32_t> Kentat) {
    // Keeps the order of Kentat and uses the same "number:flags" form as the expected strings, so
    // {2, 3} with field 2 required reads "2:P 3:-". Each field must have a control on the page.
    QStringList out;
    for (int32_t k : Kentat) out << QString::number(k) + QLatin1Char(':') + Liput(C(k));
    return out.join(QLatin1Char(' '));
  }

  // A register whose field 1046 holds a key code, with an info field.
  TKanta* Avaimet() {
    const QString s = QStringLiteral("Tiedot");
    TFakeAsettelu summa = Alu(1000001, s, QStringLiteral("summa"), 300, 8, 150, 40);
    summa.Nimi = QStringLiteral("Yhteenveto");
    summa.LinkMuoto = QStringLiteral("K2");
    // The register's name carries the meaning here: field 1046 is defined just like field 2, and
    // in the register of Valikko() the same number accepts the copyable flag as an ordinary field
    // would.
    TKanta* k = Rekisteri(QStringLiteral("KoulutusTark"),
                          {Maar(2, 0, QStringLiteral("Nimi")), Maar(1046, 0, QStringLiteral("Avainkoodi"))}, {s},
                          {Alu(2, s, QStringLiteral("txt"), 8, 8), Alu(1046, s, QStringLiteral("txt"), 8, 56)},
                          {summa});
    FKentat.Recreate(k);
    return k;
  }

  // The student register: a text field, an identity code (so uniqueness
  // has its two ways), a key code and an info field.
  TKanta* Opiskelijat() {
    const QString s = QStringLiteral("Tiedot");
    TFakeAsettelu summa = Alu(1000001, s, QStringLiteral("summa"), 300, 8, 150, 40);
    summa.Nimi = QStringLiteral("Yhteenveto");
    summa.LinkMuoto = QStringLiteral("K2");
    // Field 3 is the one that gives the uniqueness entry its two sub-entries; in the register of
    // Valikko() the menu test expects the "koko" entry not to exist at all. Fields 1046 and
    // 1000001 are the two that must refuse copying although this register offers it.
    TKanta* k = Rekisteri(QStringLiteral("OppHenk"),
                          {Maar(2, 0, QStringLiteral("Sukunimi")), Maar(3, 3, QStringLiteral("Henkilötunnus")),
                           Maar(1046, 0, QStringLiteral("Avainkoodi"))},
                          {s},
                          {Alu(2, s, QStringLiteral("txt"), 8, 8), Alu(3, s, QStringLiteral("sotu"), 8, 56),
                           Alu(1046, s, QStringLiteral("txt"), 8, 104)},
                          {summa});
    FKentat.Recreate(k);
    return k;
  }

  // The layout menu's entries named in Odotus, read as short words.
  QString Entries(const QString& Odotus) const;

  // The same object as Edit under its derived type, needed only for Valitse. Form is given as its
  // owner, so it is not deleted through this pointer.
  TValintaEdit* Valinta = nullptr;
};

// Each row sets starting flags, a selection and a popup field, runs one command and compares the
// flags afterwards. The popup field decides the new value, and two or more selected fields make
// the command act on all of them, with summaries and, for two of the commands, key codes left out.
TEST_F(HenkEditAsetteluValikkoTest, FlagCommandsActOnTheFieldOrOnEverySelectedFieldButSummariesAndKeyCodes) {
  // Plain functions: a member-function pointer called from this table made
  // the undefined-behaviour checker of our compiler check a wrong address.
  using TKomento = void (*)(THenkEdit*);
  struct TTapaus {
    const char* Nimi;
    TKomento Komento;
    bool Avaimet;                    // the register has key codes ("KoulutusTark")
    int32_t Pop;                     // 0: no popup field
    // With fewer than two entries the command acts on the popup field alone.
    std::vector<int32_t> Valitut;    // selected together
    std::map<int32_t, QString> Ennen;  // flags before ("P", "S", "K")
    // Also tells which fields are read back: the numbers before the colons are picked out of this
    // string, so a row checks just the fields it names.
    const char* Odotus;
  };
  // The lambdas capture nothing, which is what lets them turn into plain function pointers. The
  // sender is null, so the target comes from SetPopCtrl and the selection alone.
  const TKomento pakollinen = [](THenkEdit* e) { e->PakollinenClick(nullptr); };
  const TKomento suositus = [](THenkEdit* e) { e->SuositusClick(nullptr); };
  const TKomento kopio = [](THenkEdit* e) { e->KopioitavissaClick(nullptr); };
  // In the second row fields 2 and 4 start required and 3 does not. The popup field is 2, so the
  // new value is "not required" for all three; flipping each field by itself would have given 3:P
  // instead of 3:-.
  const TTapaus taulu[] = {
      {"required on three selected with a summary: the two others become required", pakollinen, false, 2,
       {2, 3, 1000001}, {}, "2:P 3:P 1000001:- 4:-"},
      {"the popup field's flag decides: on a required one all lose it", pakollinen, false, 2, {2, 3, 4},
       {{2, "P"}, {4, "P"}}, "2:- 3:- 4:- 1000001:-"},
      {"one field alone: only it", pakollinen, false, 3, {}, {{2, "P"}}, "2:P 3:P 4:-"},
      {"one selected counts as alone", pakollinen, false, 3, {3}, {}, "3:P 2:-"},
      {"one field alone switches off", pakollinen, false, 3, {}, {{3, "P"}}, "3:-"},
      {"no popup field: nothing", pakollinen, false, 0, {2, 3}, {}, "2:- 3:-"},
      {"recommended: summaries not", suositus, false, 2, {2, 6, 1000002}, {}, "2:S 6:S 1000002:-"},
      {"recommended alone", suositus, false, 6, {}, {{6, "S"}}, "6:-"},
      {"copyable: not summaries", kopio, false, 5, {5, 6, 1000001}, {}, "5:K 6:K 1000001:-"},
      {"copyable keeps the other flags", kopio, false, 5, {}, {{5, "PS"}}, "5:PSK"},
      {"1046 is no key code in this register", kopio, false, 5, {5, 1046}, {}, "5:K 1046:K"},
      {"a key code is never made required with the others", pakollinen, true, 2, {2, 1046, 1000001}, {},
       "2:P 1046:- 1000001:-"},
      {"a key code is never made copyable with the others", kopio, true, 2, {2, 1046}, {}, "2:K 1046:-"},
      {"a key code may be recommended", suositus, true, 2, {2, 1046}, {}, "2:S 1046:S"},
  };
  for (const TTapaus& t : taulu) {
    SCOPED_TRACE(t.Nimi);
    // The register is shown anew for each row, and the starting flags are then set on the new
    // controls.
    Nayta(t.Avaimet ? Avaimet() : Valikko());
    Edit->SetEditMode(true);
    for (const auto& [k, l] : t.Ennen) {
      // All three flags are written for a field named in Ennen, so "PS" also clears the copyable
      // flag. Fields not named there keep what the register gave them.
      C(k)->SetPakollinen(l.contains('P'));
      C(k)->SetSuositeltu(l.contains('S'));
      C(k)->SetKopioitavissa(l.contains('K'));
    }
    std::vector<TCaptionControl*> valitut;
    for (int32_t k : t.Valitut) valitut.push_back(C(k));
    // Called for an empty list too, because the editor is the same through all rows and the
    // selection of the row before has to go.
    Valinta->Valitse(valitut);
    // A zero in the table becomes a null popup field; the command must then change nothing even
    // though fields 2 and 3 are selected.
    Edit->SetPopCtrl(t.Pop ? C(t.Pop) : nullptr);
    t.Komento(Edit);
    QStringList odotus = QString::fromUtf8(t.Odotus).split(QLatin1Char(' '));
    std::vector<int32_t> kentat;
    // The part before the first colon is the field number, so "1000001:-" gives 1000001.
    for (const QString& o : odotus) kentat.push_back(o.section(QLatin1Char(':'), 0, 0).toInt());
    QStringList saatu;
    for (int32_t k : kentat) saatu << QString::number(k) + QLatin1Char(':') + Liput(C(k));
    EXPECT_EQ(saatu.join(QLatin1Char(' ')), QString::fromUtf8(t.Odotus));
  }
}

// The entry's tag picks the mode it stands for: tag 0 stands for mode 1 and tag 2 for mode 2. A
// click sets that mode, or goes back to 0 when the field already has it.
TEST_F(HenkEditAsetteluValikkoTest, UniquenessCyclesByTheEntryOrTheDuplicatesSubEntry) {
  struct TTapaus {
    // Modes as the menu ticks them: 0 not unique, 1 unique in the whole register, 2 duplicates
    // allowed for the same identity code.
    int Alku;
    int Tag;  // 0 the entry or "Koko rekisterissä", 2 "Salli tuplat samalle henkilötunnukselle"
    int Odotus;
  };
  // The rows {2, 0, 1} and {1, 2, 2} show that the other entry switches straight between the two
  // modes without passing through 0.
  const TTapaus taulu[] = {{0, 0, 1}, {1, 0, 0}, {2, 0, 1}, {0, 2, 2}, {2, 2, 0}, {1, 2, 2}};
  Nayta(Valikko());
  Edit->SetEditMode(true);
  TMenuItem kohta;
  Edit->SetPopCtrl(C(2));
  for (const TTapaus& t : taulu) {
    SCOPED_TRACE(QStringLiteral("from %1 with tag %2").arg(t.Alku).arg(t.Tag).toStdString());
    // Set directly in each row, so a row does not depend on where the click before it ended.
    C(2)->SetUniikki(t.Alku);
    kohta.SetTag(t.Tag);
    Edit->UniikkiClick(&kohta);
    EXPECT_EQ(C(2)->Uniikki(), t.Odotus);
  }
  // Twice round: 0 → 1 → 0, and 0 → 2 → 0.
  for (int tag : {0, 2}) {
    C(2)->SetUniikki(0);
    kohta.SetTag(tag);
    Edit->UniikkiClick(&kohta);
    EXPECT_EQ(C(2)->Uniikki(), tag == 0 ? 1 : 2);
    Edit->UniikkiClick(&kohta);
    EXPECT_EQ(C(2)->Uniikki(), 0);
  }
  // Only a menu entry changes it, and only with a popup field.
  C(2)->SetUniikki(1);
  // The sender is the editor itself, an object that is not a menu entry, while field 2 is still
  // the popup field. The mode must stay 1.
  Edit->UniikkiClick(Edit);
  Edit->SetPopCtrl(nullptr);
  // The entry still carries tag 2 from the loop, so a click that reached field 2 would have
  // changed its mode from 1 to 2.
  Edit->UniikkiClick(&kohta);
  EXPECT_EQ(C(2)->Uniikki(), 1);
}

// Both page commands run one after the other on the same page, so the expected string shows their
// joint result and also that the second does not undo the first.
TEST_F(HenkEditAsetteluValikkoTest, AWholePageBecomesCopyableOrRequiredButForItsExceptions) {
  Nayta(Valikko());
  Edit->SetEditMode(true);
  Edit->KaikkiKopioitaviksiClick(nullptr);
  Edit->KaikkiPakollisiksiClick(nullptr);
  // The check box 10 becomes copyable but not required. Field 1046 becomes required but not
  // copyable, although the single-field command does make it copyable in this same register. The
  // info fields get neither flag.
  EXPECT_EQ(Tilat({2, 3, 6, 7, 8, 10, 1046, 60007, 1000001, 1000002}),
            QStringLiteral("2:PK 3:PK 6:PK 7:PK 8:PK 10:K 1046:P 60007:PK 1000001:- 1000002:-"));
}

// The entries of the move menu stand for pages by position, so after a move the tabs and the
// entries of both menus must be in the same order. All three are read and compared with one
// expected order.
TEST_F(HenkEditAsetteluValikkoTest, MovingAPageSetsTheActivePageJustBeforeTheTarget) {
  struct TTapaus {
    int Kohde;  // the entry of "Siirrä sivu"
    const char* Odotus;
  };
  // Page C, at index 2, is the one moved. Target 1 puts it before B and gives "A C B D". Target 3
  // means before D, where C already stands, and target 2 is C itself, so both leave the order
  // alone.
  const TTapaus taulu[] = {{0, "C A B D"}, {1, "A C B D"}, {3, "A B C D"}, {2, "A B C D"}};
  for (const TTapaus& t : taulu) {
    SCOPED_TRACE(t.Odotus);
    // Set up again for each row, because the move in the row before may have changed the order of
    // the pages.
    TKanta* k = Rekisteri(QStringLiteral("sivut"),
                          {Maar(2, 0, QStringLiteral("Yksi")), Maar(3, 0, QStringLiteral("Kaksi")),
                           Maar(4, 0, QStringLiteral("Kolme")), Maar(5, 0, QStringLiteral("Neljä"))},
                          {"A", "B", "C", "D"},
                          {Alu(2, "A", "txt", 8, 8), Alu(3, "B", "txt", 8, 8), Alu(4, "C", "txt", 8, 8),
                           Alu(5, "D", "txt", 8, 8)});
    FKentat.Recreate(k);
    Nayta(k);
    // The layout menu, then the pages with their entries in it.
    Edit->SetEditMode(true);
    Edit->ShowFields();
    TMenuItem& siirra = *Edit->FSiirraSivuMenu;
    TMenuItem& siirto = *Edit->FSiirtoMenu;
    // Must hold before Items(t.Kohde) is used, as the table goes up to index 3.
    ASSERT_EQ(siirra.Count(), 4);
    Edit->SetActivePageIndex(2);
    // Clicked as a user would, so the link between the entry and its handler is tested along with
    // the move.
    siirra.Items(t.Kohde)->Click();
    QStringList sivut, eka, toka;
    for (int i = 0; i < Edit->PageCount(); ++i) sivut << Edit->Pages(i)->Caption();
    for (int i = 0; i < siirra.Count(); ++i) eka << siirra.Items(i)->Caption();
    for (int i = 0; i < siirto.Count(); ++i) toka << siirto.Items(i)->Caption();
    EXPECT_EQ(sivut.join(' '), QString::fromUtf8(t.Odotus));
    EXPECT_EQ(eka.join(' '), QString::fromUtf8(t.Odotus));
    EXPECT_EQ(toka.join(' '), QString::fromUtf8(t.Odotus));
    ASSERT_NE(dynamic_cast<TTabSheet*>(Edit->FindActivePage()), nullptr);
    // The moved page stays the active one although its index changes, for instance from 2 to 0 in
    // the first row.
    EXPECT_EQ(static_cast<TTabSheet*>(Edit->FindActivePage())->Caption(), QStringLiteral("C"));
    // The controls went with their pages.
    EXPECT_EQ(C(4)->Parent(), Edit->ActiveScrollBox());
  }
}

// Runs the same command twice, first cancelled and then accepted, so that the second run also
// shows that a cancel leaves the command usable. The value lives in OletusMaaritys and OletusHeti
// of the control.
TEST_F(HenkEditAsetteluValikkoTest, ADefaultValueIsTakenOnlyWhenTheWindowClosesWithOk) {
  Nayta(Valikko());
  Edit->SetEditMode(true);
  // Known starting values: "K3" must be offered in the window and must still be there after the
  // cancel.
  C(2)->OletusMaaritys = QStringLiteral("K3");
  C(2)->OletusHeti = false;
  Edit->SetPopCtrl(C(2));
  // The handler has to be in place before the click, since the command opens its window modally
  // and goes on only once the handler has closed it.
  Script.ExpectModal(QStringLiteral("Oletusarvo kentälle: Teksti"), [&](TCustomForm& f) {
    auto& h = dynamic_cast<TAakkostusHakuruutu&>(f);
    // The editor points at the window while it is open; after the command the pointer must be null
    // again, which is checked below.
    EXPECT_EQ(Edit->HakuRuutu(), &h);
    EXPECT_EQ(h.HakuRivi(), QStringLiteral("K3"));
    EXPECT_EQ(h.RuutuTyyppi(), rtMuu);
    EXPECT_EQ(h.Kanta(), Edit->Kanta());
    h.Hylkaa->Click();
    return mrCancel;
  });
  Edit->OletusarvoClick(nullptr);
  EXPECT_EQ(C(2)->OletusMaaritys, QStringLiteral("K3"));
  EXPECT_EQ(Edit->HakuRuutu(), nullptr);

  Script.ExpectModal(QStringLiteral("Oletusarvo kentälle: Teksti"), [](TCustomForm& f) {
    auto& h = dynamic_cast<TAakkostusHakuruutu&>(f);
    // Both values differ from those the control holds, so the checks after OK can only pass if
    // each was carried over.
    h.SetHakuRivi(QStringLiteral("K4"));
    h.SetOletusHeti(true);
    h.Ok->Click();
    return mrOk;
  });
  Edit->OletusarvoClick(nullptr);
  EXPECT_EQ(C(2)->OletusMaaritys, QStringLiteral("K4"));
  EXPECT_TRUE(C(2)->OletusHeti);
}

// The command asks in two steps, first for the name and then for the definition, and each step is
// stored or dropped by itself. The test takes a blank name, a full change, a condition field with
// the second step cancelled, and a field that is no info field.
TEST_F(HenkEditAsetteluValikkoTest, AnInfoFieldIsRenamedAndRedefinedUnlessTheNameIsCancelledOrEmpty) {
  Nayta(Valikko());
  Edit->SetEditMode(true);
  auto* summa = dynamic_cast<TQuorSumma*>(C(1000001));
  ASSERT_NE(summa, nullptr);
  Edit->SetPopCtrl(summa);
  // Makes the answer to the name window. Everything is captured by value because the handler runs
  // later, during the click, when the arguments given here are gone.
  auto nimi = [](const QString& Uusi, bool Rivita) {
    return [=](TCustomForm& f) {
      auto& q = dynamic_cast<TKysyNimi&>(f);
      // The old name is offered each time. In the second call this also shows that the blank
      // answer did not get through to the caption.
      EXPECT_EQ(q.LineText(), QStringLiteral("Yhteenveto"));
      q.SetLineText(Uusi);
      q.OptioChk->SetChecked(Rivita);
      q.Ok->Click();
      return mrOk;
    };
  };
  // An empty name changes nothing and asks no more.
  Script.ExpectModal(QStringLiteral("Summakentän nimi"), nimi(QStringLiteral("   "), true));
  // Just the name window is scripted, as the definition must not be asked after a blank name. The
  // ticked wrapping box is dropped together with the name.
  Edit->MuutaInfokenttaaClick(nullptr);
  EXPECT_EQ(summa->Caption(), QStringLiteral("Yhteenveto"));
  EXPECT_FALSE(summa->Rivita);

  // The trailing blank is kept in the caption and in the title of the next window; blanks count as
  // nothing only when the whole name consists of them.
  Script.ExpectModal(QStringLiteral("Summakentän nimi"), nimi(QStringLiteral("Nimet "), true));
  // One click opens both windows in turn, so the second answer must be waiting before the command
  // starts.
  Script.ExpectModal(QStringLiteral("Sisällön määritys infokentälle: Nimet "), [](TCustomForm& f) {
    auto& h = dynamic_cast<TKntEditHakuruutu&>(f);
    EXPECT_EQ(h.HakuRivi(), QStringLiteral("K2&\" \"&K3"));
    EXPECT_EQ(h.RuutuTyyppi(), rtAakk);
    // The definition window is opened here with its menu hidden, and with the kind rtAakk; the
    // condition field further down gets rtHaku instead.
    EXPECT_FALSE(h.MenuVisible());
    h.SetHakuRivi(QStringLiteral("K2&K4"));
    h.Ok->Click();
    return mrOk;
  });
  Edit->MuutaInfokenttaaClick(nullptr);
  EXPECT_EQ(summa->Caption(), QStringLiteral("Nimet "));
  EXPECT_TRUE(summa->Rivita);
  EXPECT_EQ(summa->Hakukoodi, QStringLiteral("K2&K4"));

  // A condition info field: a search condition, no wrapping question.
  auto* chk = dynamic_cast<TQuorChkSumma*>(C(1000002));
  ASSERT_NE(chk, nullptr);
  Edit->SetPopCtrl(chk);
  Script.ExpectModal(QStringLiteral("Summakentän nimi"), [](TCustomForm& f) {
    auto& q = dynamic_cast<TKysyNimi&>(f);
    EXPECT_FALSE(q.OptioChk->Visible());
    q.SetLineText(QStringLiteral("Kyllä"));
    q.Ok->Click();
    return mrOk;
  });
  Script.ExpectModal(QStringLiteral("Sisällön määritys infokentälle: Kyllä"), [](TCustomForm& f) {
    auto& h = dynamic_cast<TKntEditHakuruutu&>(f);
    EXPECT_EQ(h.RuutuTyyppi(), rtHaku);
    // Cancels the second step after the name has been accepted in the first.
    h.Hylkaa->Click();
    return mrCancel;
  });
  Edit->MuutaInfokenttaaClick(nullptr);
  // The name is taken as soon as its own window closes with OK, so the caption is new while the
  // condition stays "K10=\"1\"".
  EXPECT_EQ(chk->Caption(), QStringLiteral("Kyllä"));
  EXPECT_EQ(chk->Hakukoodi, QStringLiteral("K10=\"1\""));

  // Not an info field: nothing is asked.
  Edit->SetPopCtrl(C(2));
  // No window is scripted for this call, so a question here would be an unexpected one.
  Edit->MuutaInfokenttaaClick(nullptr);
}

// The ticks in the window become the control's list of hidden choices, and the box tells in words
// that some are hidden. The second round unticks everything and must bring back both the empty
// list and the empty text.
TEST_F(HenkEditAsetteluValikkoTest, HiddenChoicesAreChosenFromTheListAndShownInTheBox) {
  TFakeKentta laji = Maar(2, 2, QStringLiteral("Laji"));
  laji.Valinnat = {QStringLiteral("Yksi"), QStringLiteral("Kaksi"), QStringLiteral("Kolme")};
  TKanta* k = Rekisteri(QStringLiteral("valinnat"), {laji}, {"Tiedot"}, {Alu(2, "Tiedot", "val", 8, 8)});
  FKentat.Recreate(k);
  Nayta(k);
  Edit->SetEditMode(true);
  auto* v = dynamic_cast<TQuorValintaBox*>(C(2));
  ASSERT_NE(v, nullptr);
  Edit->SetPopCtrl(v);
  // Makes an answer that ticks exactly the choices whose numbers are in Rastit. Each row is set
  // either way, so ticks already in the window are removed when not wanted; an empty list clears
  // them all.
  auto rastita = [](std::vector<int> Rastit) {
    return [=](TCustomForm& f) {
      auto& q = dynamic_cast<TKysyNimi&>(f);
      TNumCheckListBox* l = q.CheckLista();
      EXPECT_EQ(l->Items()->Count(), 3);
      for (int i = 0; i < l->Items()->Count(); ++i)
        l->SetChecked(i, std::find(Rastit.begin(), Rastit.end(), l->GetNum(i)) != Rastit.end());
      q.Ok->Click();
      return mrOk;
    };
  };
  Script.ExpectModal(QStringLiteral("Valitse piilotettavat"), rastita({2}));
  Edit->HakuFilterClick(nullptr);
  // Choice number 2 is stored as two bytes, the low one first. The length is given explicitly
  // because the second byte is zero and would otherwise end the text.
  EXPECT_EQ(v->PiilotettavatRollit(), QByteArray("\x02\x00", 2));
  EXPECT_FALSE(v->ShowHint());
  EXPECT_EQ(v->Combo(0)->Text(), QStringLiteral("Vaihtoehtoja piilotettu"));

  Script.ExpectModal(QStringLiteral("Valitse piilotettavat"), rastita({}));
  Edit->HakuFilterClick(nullptr);
  EXPECT_TRUE(v->PiilotettavatRollit().isEmpty());
  EXPECT_EQ(v->Combo(0)->Text(), QString());
}

// ---------------------------------------------------------------------------
// The layout menu when it opens

namespace {

// An entry as a word: "E" enabled, "D" disabled, "H" hidden, "-" none,
// then "*" when ticked, and ":caption" when asked for.
QString Sana(const TMenuItem* m, bool Otsikko) {
  // An entry that has not been created differs from a hidden one, so "koko=-" means that the
  // sub-entry does not exist.
  if (!m) return QStringLiteral("-");
  // Hidden goes before the enabled state: a hidden entry reads "H" whether or not it is enabled.
  QString t = !m->Visible() ? QStringLiteral("H") : m->Enabled() ? QStringLiteral("E") : QStringLiteral("D");
  if (m->Checked()) t += QLatin1Char('*');
  if (Otsikko) t += QLatin1Char(':') + m->Caption();
  return t;
}

}  // namespace

// The entries named in Odotus ("pakollinen=E; info=D:…"), read alike.
QString HenkEditAsetteluValikkoTest::Entries(const QString& Odotus) const {
  // Built at each call, so that it holds the entries as they are once the menu has opened; the
  // sub-entries of uniqueness are there for some registers and null for others.
  const std::map<QString, TMenuItem*> nimet = {
      {"nakyma", Edit->FEditMenuItem},         {"suodata", Edit->FHakuFilterMnu},
      {"nimi", Edit->FRenameMenuItem},         {"info", Edit->FEditInfoMenuItem},
      {"pakollinen", Edit->FPakollinenMenuItem}, {"uniikki", Edit->FUniikkiMenuItem},
      {"koko", Edit->FUniikkiKokoItem},        {"tuplat", Edit->FUniikkiTuplatItem},
      {"oletus", Edit->FOletusMenuItem},       {"suositus", Edit->FSuositusMenuItem},
      {"ohje", Edit->FOhjeTekstiMnu},          {"kopioitava", Edit->FKopioitavissaMenuItem},
      {"kopioitaviksi", Edit->FKaikkiKopioitaviksiItem}, {"siirrasivu", Edit->FSiirraSivuMenu},
      {"siirto", Edit->FSiirtoMenu}};
  QStringList out;
  // Each part is read back in the form it was asked in, so the result equals Odotus when the menu
  // agrees. For "uniikki=D; oletus=E" only those two are looked at, and the same "; " must stand
  // between them.
  for (QString osa : Odotus.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    osa = osa.trimmed();
    const QString nimi = osa.section(QLatin1Char('='), 0, 0);
    const auto it = nimet.find(nimi);
    // The returned text cannot equal the expected one, so a misspelt word in a table makes its row
    // fail instead of being passed over.
    if (it == nimet.end()) return QStringLiteral("unknown entry ") + nimi;
    out << nimi + QLatin1Char('=') + Sana(it->second, osa.contains(QLatin1Char(':')));
  }
  return out.join(QStringLiteral("; "));
}

// Each row shows a register, prepares the field's flags and the selection, opens the menu on one
// field or on the background and reads the entries it names. A row leaves out the entries it says
// nothing about, so its text must not be taken for the whole state of the menu.
TEST_F(HenkEditAsetteluValikkoTest, TheLayoutMenuFollowsTheFieldTheSelectionAndThePages) {
  struct TTapaus {
    const char* Nimi;
    bool OppHenk;  // the student register instead of "valikko"
    int32_t Kentta;  // 0: the page background
    std::vector<int32_t> Valitut;
    // Run in layout mode on the controls already shown, before the menu opens; nullptr makes an
    // empty function, which is skipped.
    std::function<void(THenkEdit*)> Ennen;
    const char* Odotus;
  };
  // The arguments are the field, required, uniqueness mode, recommended and copyable. All the
  // flags are set each time, so liput(2, true, 1, true, false) gives the three ticks of its row
  // and no copyable flag.
  auto liput = [](int32_t n, bool p, int u, bool s, bool k) {
    return [=](THenkEdit* e) {
      TCaptionControl* c = e->FindControl(n);
      c->SetPakollinen(p);
      c->SetUniikki(u);
      c->SetSuositeltu(s);
      c->SetKopioitavissa(k);
    };
  };
  // Several rows come in pairs that differ in one thing. A plain link can be unique but a
  // multi-row one cannot, and copying is disabled for field 2 of the ordinary register but enabled
  // in the student register. A field that already is copyable keeps the entry enabled even in the
  // ordinary register, so the flag can be taken off.
  const TTapaus taulu[] = {
      {"a text field", false, 2, {}, nullptr,
       "nakyma=D; suodata=H; info=D:Muuta infokentän määritystä; pakollinen=E; uniikki=E; oletus=E; suositus=E; "
       "ohje=E; siirrasivu=D; siirto=E; kopioitava=D; kopioitaviksi=D; koko=-"},
      {"its flags ticked", false, 2, {}, liput(2, true, 1, true, false), "pakollinen=E*; uniikki=E*; suositus=E*"},
      {"a link", false, 7, {}, nullptr, "nakyma=E; suodata=E; oletus=E; uniikki=E"},
      {"a multi-row link is never unique", false, 8, {}, nullptr, "nakyma=E; suodata=E; uniikki=D"},
      {"a check box: a default, no uniqueness", false, 10, {}, nullptr, "uniikki=D; oletus=E; suodata=H"},
      {"a memo", false, 6, {}, nullptr, "oletus=E; uniikki=E; nakyma=D"},
      {"a photo is not recommended", false, 60007, {}, nullptr, "suositus=D; ohje=E; pakollinen=E; oletus=D"},
      {"an info field", false, 1000001, {}, nullptr,
       "info=E:Muuta infokentän määritystä; pakollinen=D; uniikki=D; suositus=D; ohje=D; oletus=D"},
      {"three selected with an info field", false, 2, {2, 3, 1000001}, nullptr,
       "pakollinen=E; uniikki=D; oletus=D; suositus=E"},
      {"two selected: still no default", false, 2, {2, 3}, nullptr, "uniikki=D; oletus=D"},
      {"the page background", false, 0, {}, nullptr,
       "pakollinen=D; uniikki=D; oletus=D; suositus=D; ohje=D; siirto=D; nakyma=D; suodata=H; info=D"},
      {"a copyable field may be switched off anywhere", false, 3, {}, liput(3, false, 0, false, true),
       "kopioitava=E*; kopioitaviksi=D"},
      {"the student register offers copying", true, 2, {}, nullptr, "kopioitava=E; kopioitaviksi=E"},
      {"a copyable student field", true, 2, {}, liput(2, false, 0, false, true), "kopioitava=E*; kopioitaviksi=D"},
      {"the student key code never", true, 1046, {}, liput(1046, false, 0, false, true),
       "kopioitava=D; kopioitaviksi=D"},
      {"a student info field never", true, 1000001, {}, nullptr, "kopioitava=D; kopioitaviksi=D"},
      {"identity codes: the whole register ticked", true, 2, {}, liput(2, false, 1, false, false),
       "uniikki=E; koko=E*; tuplat=E"},
      {"identity codes: duplicates allowed ticked", true, 2, {}, liput(2, false, 2, false, false),
       "uniikki=E; koko=E; tuplat=E*"},
  };
  for (const TTapaus& t : taulu) {
    SCOPED_TRACE(t.Nimi);
    Nayta(t.OppHenk ? Opiskelijat() : Valikko());
    Edit->SetEditMode(true);
    if (t.Ennen) t.Ennen(Edit);
    std::vector<TCaptionControl*> valitut;
    for (int32_t k : t.Valitut) valitut.push_back(C(k));
    Valinta->Valitse(valitut);
    // Opened last, because the entries are to reflect the flags and the selection made above. A
    // null control stands for the page background.
    Avaa(t.Kentta ? C(t.Kentta) : nullptr);
    const QString odotus = QString::fromUtf8(t.Odotus);
    EXPECT_EQ(Entries(odotus), odotus);
    // A key code loses its flag as soon as the menu opens on it.
    if (t.Kentta == 1046) {
      // The row set this flag to true through liput just before, so finding it false shows that
      // opening the menu cleared it.
      EXPECT_FALSE(C(1046)->Kopioitavissa());
    }
  }
}

// ---------------------------------------------------------------------------
// Fields dragged from the field-layout editor

namespace asetteluvalikkotest {

// The field-layout editor as the drop needs it: its window with the field
// tree and the info-field list, the leader check and what it was told.
class TTestiKenttaEditori : public TForm, public THenkEditKenttaEditori {
 public:
  TTestiKenttaEditori() : TForm(nullptr) {
    // Both controls get this window as owner and parent, so they belong to it and go with it. The
    // raw pointers below only give the tests a way to reach them.
    Puu = new TChkQuorTree(this);
    Puu->SetName(QStringLiteral("KenttaPuu"));
    Puu->SetParent(this);
    Lista = new TNumCheckListBox(this);
    Lista->SetName(QStringLiteral("SummaLista"));
    Lista->SetParent(this);
  }
  TCustomForm* KenttaEditoriIkkuna() override { return this; }
  bool VarmistaTaiLisaaLeader(TKenttaMaaritys* KntMaar) override {
    // Noted before the answer is given, so a refused field is in the list as well.
    Varmistetut.push_back(KntMaar->Numero());
    return KntMaar->Numero() != Hylatty;
  }
  void KenttaLisatty(TKenttaMaaritys* Kentta) override { Lisatyt.push_back(Kentta->Numero()); }
  void SummaLisatty(TSummaKentta* Summa) override { Lisatyt.push_back(Summa->Numero()); }

  TChkQuorTree* Puu = nullptr;
  TNumCheckListBox* Lista = nullptr;
  // The field number whose leader is refused; 0 refuses none, as the tests use no field with that
  // number.
  int32_t Hylatty = 0;
  std::vector<int32_t> Varmistetut;
  // Fields and info fields share one list, which keeps the order in which the editor reported
  // them.
  std::vector<int32_t> Lisatyt;
};

}  // namespace asetteluvalikkotest

using asetteluvalikkotest::TTestiKenttaEditori;

// Adds two windows from which fields may be dragged: the field-layout editor's own, and a strange
// one whose tree has the same name. A test connects the editor with SetKenttaEditori and then
// sends drag events straight to the page or to a field.
class HenkEditPudotusTest : public HenkEditAsetteluValikkoTest {
 protected:
  void SetUp() override {
    HenkEditAsetteluValikkoTest::SetUp();
    if (HasFatalFailure()) return;
    KenttaEditori = std::make_unique<TTestiKenttaEditori>();
    Muu = std::make_unique<TForm>(nullptr);
    MuuPuu = new TChkQuorTree(Muu.get());
    // Named exactly as the tree of the field-layout editor, so the name alone cannot tell a
    // permitted source from this one.
    MuuPuu->SetName(QStringLiteral("KenttaPuu"));
    MuuPuu->SetParent(Muu.get());
  }
  void TearDown() override {
    // The order matters: the editor first lets go of its raw pointer to KenttaEditori, then the
    // base fixture is torn down, and the two windows are destroyed last.
    if (Edit) Edit->SetKenttaEditori(nullptr);
    HenkEditAsetteluValikkoTest::TearDown();
    KenttaEditori.reset();
    Muu.reset();
  }

  // Register "pudotus": field 2 placed at 8, 8; fields 3, 4 and 5 waiting.
  TKanta* Pudotus() {
    const QString s = QStringLiteral("Tiedot");
    // Four fields are defined but only field 2 has a place, so the others have no control until a
    // drop creates one.
    TKanta* k = Rekisteri(QStringLiteral("pudotus"),
                          {Maar(2, 0, QStringLiteral("Nimi")), Maar(3, 0, QStringLiteral("Osoite")),
                           Maar(4, 0, QStringLiteral("Puhelin")), Maar(5, 0, QStringLiteral("Sähköposti"))},
                          {s}, {Alu(2, s, QStringLiteral("txt"), 8, 8, 150)});
    FKentat.Recreate(k);
    return k;
  }

  std::unique_ptr<TTestiKenttaEditori> KenttaEditori;
  std::unique_ptr<TForm> Muu;
  TChkQuorTree* MuuPuu = nullptr;
};

TEST_F(HenkEditPudotusTest, OnlyTheFieldLayoutEditorsTreeAndInfoListMayDropHere) {
  Nayta(Pudotus());
  Edit->SetEditMode(true);
  // Lies in the right window under a name close to the tree's, to show that belonging to that
  // window is not enough.
  TNumListBox vaaraLaji(KenttaEditori.get());
  vaaraLaji.SetName(QStringLiteral("KenttaPuu2"));
  struct TTapaus {
    const char* Nimi;
    TObject* Lahde;
    bool Editori;  // the editor has its field-layout editor
    bool Odotus;
  };
  // The last two rows take away one condition each: the right tree without a connected
  // field-layout editor, and no source at all.
  const TTapaus taulu[] = {
      {"the field tree", KenttaEditori->Puu, true, true},
      {"the info-field list", KenttaEditori->Lista, true, true},
      {"a namesake tree in another window", MuuPuu, true, false},
      {"another control of the editor's window", &vaaraLaji, true, false},
      {"no field-layout editor", KenttaEditori->Puu, false, false},
      {"nothing", nullptr, true, false},
  };
  TScrollBox* sb = Edit->ActiveScrollBox();
  for (const TTapaus& t : taulu) {
    SCOPED_TRACE(t.Nimi);
    Edit->SetKenttaEditori(t.Editori ? KenttaEditori.get() : nullptr);
    // Over the page and over a field, through the controls' own events.
    for (TControl* kohde : {static_cast<TControl*>(sb), static_cast<TControl*>(C(2))}) {
      // Starts as the opposite of the expected answer, so a handler that leaves it untouched fails
      // the row.
      bool ok = !t.Odotus;
      kohde->DragOver(t.Lahde, 20, 20, dsDragMove, ok);
      EXPECT_EQ(ok, t.Odotus);
    }
  }
}

TEST_F(HenkEditPudotusTest, DroppedFieldsStandSideBySideOnTheGridAndTheEditorIsTold) {
  struct TTapaus {
    const char* Nimi;
    bool KentanPaalle;  // dropped on field 2 instead of the page
    int X, Y;
    std::vector<int32_t> Puskuri;  // 1000010: an info field
    int32_t Hylatty;
    bool MuustaIkkunasta;
    const char* Odotus;  // "field:left,top" of the placed, in order
    std::vector<int32_t> Kerrottu;
  };
  // Places are rounded down to the 8-pixel grid: X 100 becomes 96, Y 62 becomes 56. The next field
  // stands 160 further right, so 3 and 4 land at 96 and 256. A drop on field 2 counts from its
  // corner at 8, 8, so 10, 5 means 18, 13 on the page and gives 16, 8.
  const TTapaus taulu[] = {
      {"two fields at X 100", false, 100, 50, {3, 4}, 0, false, "3:96,48 4:256,48", {3, 4}},
      {"three fields", false, 5, 3, {3, 4, 5}, 0, false, "3:0,0 4:160,0 5:320,0", {3, 4, 5}},
      {"on a field, at its place on the page", true, 10, 5, {3}, 0, false, "3:16,8", {3}},
      {"an info field at the 8-pixel step", false, 101, 62, {1000010}, 0, false, "1000010:96,56", {1000010}},
      {"one refused leader: nothing at all", false, 100, 50, {3, 4}, 4, false, "", {}},
      {"from another window: ignored", false, 100, 50, {3, 4}, 0, true, "", {}},
  };
  for (const TTapaus& t : taulu) {
    SCOPED_TRACE(t.Nimi);
    TKanta* k = Pudotus();
    Nayta(k);
    Edit->SetEditMode(true);
    Edit->SetKenttaEditori(KenttaEditori.get());
    // Field 4 is the refused one in its row, yet field 3 must not be placed either: one refusal
    // stops the whole drop.
    KenttaEditori->Hylatty = t.Hylatty;
    // The field-layout editor lives through all rows, so what the row before reported must be
    // cleared.
    KenttaEditori->Lisatyt.clear();
    // Lives on the stack while the buffer holds only its address; the buffer is therefore cleared
    // at the end of the row, before this object is gone.
    TSummaKentta info;
    info.SetNumero(1000010);
    info.SetNimi(QStringLiteral("Yhteensä"));
    info.SetHakuKoodi(QStringLiteral("K2"));
    Edit->UusiKenttaBuffer().clear();
    for (int32_t n : t.Puskuri) {
      if (n == 1000010)
        Edit->UusiKenttaBuffer().push_back(&info);
      else
        Edit->UusiKenttaBuffer().push_back(SelkarKentat()->Kentta(k, n));
    }
    TObject* lahde = t.MuustaIkkunasta ? static_cast<TObject*>(MuuPuu) : KenttaEditori->Puu;
    TControl* kohde = t.KentanPaalle ? static_cast<TControl*>(C(2)) : static_cast<TControl*>(Edit->ActiveScrollBox());
    // X and Y are relative to the control that receives the drop, which is why the same event can
    // be sent to a field or to the page.
    kohde->DragDrop(lahde, t.X, t.Y);
    QStringList paikat;
    for (int32_t n : t.Puskuri)
      if (TCaptionControl* c = C(n)) paikat << QStringLiteral("%1:%2,%3").arg(n).arg(c->Left()).arg(c->Top());
    EXPECT_EQ(paikat.join(' '), QString::fromUtf8(t.Odotus));
    EXPECT_EQ(KenttaEditori->Lisatyt, t.Kerrottu);
    // The buffer is emptied after a drop and after a refusal alike. Only the drop from another
    // window leaves it as it was.
    EXPECT_EQ(Edit->UusiKenttaBuffer().empty(), !t.MuustaIkkunasta) << "a refusal empties the buffer";
    Edit->UusiKenttaBuffer().clear();
    Edit->Clear();
  }
}

// A field dropped over others pushes them aside when the arrangement is
// automatic, as a moved field does.
TEST_F(HenkEditPudotusTest, ADroppedFieldPushesTheFieldsItCoversWhenArrangingAutomatically) {
  struct TTapaus {
    const char* Nimi;
    bool Automaattisesti;
    int Odotus;  // field 2's left after field 3 (150 wide) lands at 0, 8
  };
  // Field 3 covers 0 to 150 and so lies over field 2 at 8. The first grid step past its right edge
  // is 19 * 8 = 152, which is where field 2 is pushed. Without the automatic arrangement it stays
  // at 8, under the new field.
  const TTapaus taulu[] = {
      {"automatic arrangement", true, 152},
      {"without it", false, 8},
  };
  for (const TTapaus& t : taulu) {
    SCOPED_TRACE(t.Nimi);
    TKanta* k = Pudotus();
    Nayta(k);
    Edit->SetEditMode(true);
    Edit->SetKenttaEditori(KenttaEditori.get());
    // Set before the drop, since the fields are pushed aside as a part of it.
    Edit->SetJarjestaAutomaattisesti(t.Automaattisesti);
    Edit->UusiKenttaBuffer().clear();
    Edit->UusiKenttaBuffer().push_back(SelkarKentat()->Kentta(k, 3));
    Edit->ActiveScrollBox()->DragDrop(KenttaEditori->Puu, 0, 8);
    ASSERT_TRUE(C(3));
    EXPECT_EQ(C(3)->Left(), 0);
    EXPECT_EQ(C(3)->Top(), 8);
    EXPECT_EQ(C(2)->Left(), t.Odotus);
    // The push goes sideways only; the row of the field does not change.
    EXPECT_EQ(C(2)->Top(), 8);
    Edit->UusiKenttaBuffer().clear();
    Edit->Clear();
  }
}

// ---------------------------------------------------------------------------
// What is set here is what the register shows after saving

TEST_F(HenkEditAsetteluValikkoTest, SettingsMadeHereAreShownAgainWhenTheRegisterIsReopened) {
  // Kept in k so that the same register can be shown again after saving. Each command gets a field
  // of its own, apart from the default value, which joins the required flag on field 2.
  TKanta* k = Valikko();
  Nayta(k);
  Edit->SetEditMode(true);
  TMenuItem tuplat;
  // Tag 2 asks for the mode that allows duplicates, so field 4 must come back with mode 2 rather
  // than just as unique.
  tuplat.SetTag(2);
  Edit->SetPopCtrl(C(2));
  Edit->PakollinenClick(nullptr);
  Edit->SetPopCtrl(C(3));
  Edit->SuositusClick(nullptr);
  Edit->SetPopCtrl(C(4));
  Edit->UniikkiClick(&tuplat);
  Edit->SetPopCtrl(C(5));
  Edit->KopioitavissaClick(nullptr);
  Edit->SetPopCtrl(C(2));
  Script.ExpectModal(QStringLiteral("Oletusarvo kentälle: Teksti"), [](TCustomForm& f) {
    auto& h = dynamic_cast<TAakkostusHakuruutu&>(f);
    h.SetHakuRivi(QStringLiteral("K3"));
    h.SetOletusHeti(true);
    h.Ok->Click();
    return mrOk;
  });
  Edit->OletusarvoClick(nullptr);
  Edit->SetPopCtrl(C(1000001));
  Script.ExpectModal(QStringLiteral("Summakentän nimi"), [](TCustomForm& f) {
    auto& q = dynamic_cast<TKysyNimi&>(f);
    q.SetLineText(QStringLiteral("Nimet"));
    q.OptioChk->SetChecked(true);
    q.Ok->Click();
    return mrOk;
  });
  Script.ExpectModal(QStringLiteral("Sisällön määritys infokentälle: Nimet"), [](TCustomForm& f) {
    auto& h = dynamic_cast<TKntEditHakuruutu&>(f);
    h.SetHakuRivi(QStringLiteral("K2&K4"));
    h.Ok->Click();
    return mrOk;
  });
  Edit->MuutaInfokenttaaClick(nullptr);
  // Saved while still in layout mode, with all the changes on the controls.
  Edit->SaveFields(nullptr);

  // Read again from the server, as another user would open the register.
  Edit->Clear();
  // The controls were cleared first and the definitions are rebuilt now, so the values checked
  // below cannot come from the objects changed above.
  SelkarKentat()->Recreate(k);
  Edit->SetEditMode(false);
  Nayta(k);
  // Field 6 was touched by no command and must come back without flags. Field 4 shows "-" because
  // uniqueness is not among the three letters; it is checked by itself on the next line.
  EXPECT_EQ(Tilat({2, 3, 4, 5, 6}), QStringLiteral("2:P 3:S 4:- 5:K 6:-"));
  EXPECT_EQ(C(4)->Uniikki(), 2);
  EXPECT_EQ(C(2)->Uniikki(), 0);
  EXPECT_EQ(C(2)->OletusMaaritys, QStringLiteral("K3"));
  EXPECT_TRUE(C(2)->OletusHeti);
  auto* summa = dynamic_cast<TQuorSumma*>(C(1000001));
  ASSERT_NE(summa, nullptr);
  EXPECT_EQ(summa->Caption(), QStringLiteral("Nimet"));
  EXPECT_EQ(summa->Hakukoodi, QStringLiteral("K2&K4"));
  EXPECT_TRUE(summa->Rivita);
}
