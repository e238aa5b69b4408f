// The field-layout editor's info, condition and help fields, the read and
// write groups of fields and where a field is used elsewhere.
#include <gtest/gtest.h>

#include <QStringList>

#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "controls/memoform.h"
#include "platform/CheckLst.h"
#include "platform/Clipboard.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/kenttamaar.h"
#include "registry/cardeditor/HenkEditTestSupport.h"
#include "registry/cardeditor/KenttaKayttoCache.h"
#include "registry/cardeditor/KntEdit.h"
#include "registry/search/hakuform.h"
#include "support/TestSupport.h"

using namespace henkedittest;

namespace {

// Each test builds a small register on the fixture's fake server, opens the layout editor on it
// through Avaa, then works the editor's buttons, lists and menu items as a user would. Dialogs are
// answered by Script: the answers are queued before the click that opens them, in the order in
// which the editor asks. Results are read back both from the controls in the card editor and from
// the editor's own lists of fields and sum fields, because a change has to reach both. The fixture
// holds the editor by raw pointer, so it is deleted before the fixture's own teardown, or between
// rounds when a test opens several.
const QString kSivu = QStringLiteral("Tiedot");
const QString kToinen = QStringLiteral("Muut");

// Builds the stored layout entry of a sum field: number, type and place as for an ordinary field,
// plus the name and, in LinkMuoto, its code. All of them stand at x 300, clear of the text fields
// Avaa puts at x 8, so only Top has to differ between fields on one page.
TFakeAsettelu SummaPaikka(int32_t Nro, const QString& Nimi, const QString& Koodi, const QString& Tyyppi, int Top,
                          const QString& Sivu = kSivu) {
  TFakeAsettelu a = Alu(Nro, Sivu, Tyyppi, 300, Top, 150, 20);
  a.Nimi = Nimi;
  a.LinkMuoto = Koodi;
  return a;
}

// Packs group numbers into the raw form the fields store, one after another in argument order. The
// tests compare whole byte strings, so the order matters: {11, 13} and {13, 11} give different
// results.
QByteArray Ryhmat(std::initializer_list<int> Numerot) {
  QByteArray r;
  for (int n : Numerot) r += SmallIntToRaw(n);
  return r;
}

class KntEditSummatTest : public THenkEditFixture {
 protected:
  // The editor goes first, while the register it shows still stands. A test that has already
  // deleted its editor leaves Editori null, and the delete then does nothing.
  void TearDown() override {
    delete Editori;
    Editori = nullptr;
    THenkEditFixture::TearDown();
  }

  // With groups 1 to 3 archived, the rights lists hold just 11, 12 and 13. The names are chosen so
  // that name order (Kanslia 12, Opettajat 11, Rehtorit 13) differs from number order, which lets
  // a test tell the two apart.
  void AsennaPalvelimelle() override {
    // The user groups the rights lists offer; the demo's own groups are
    // archived, and the lists leave archived groups out.
    for (int32_t n = 1; n <= 3; ++n) Store().PutField(QStringLiteral("groups"), n, 1, "1");
    Store().Put(QStringLiteral("groups"), 11, {{2, "Opettajat"}});
    Store().Put(QStringLiteral("groups"), 12, {{2, "Kanslia"}});
    Store().Put(QStringLiteral("groups"), 13, {{2, "Rehtorit"}});
  }

  // The editor open on a register of fields 1..3 on page "Tiedot" (field 3
  // on "Muut") and the given sum fields.
  void Avaa(const std::vector<TFakeAsettelu>& Summat) {
    // The assertions below return from this helper only, not from the test that called it, so
    // callers wrap it in ASSERT_NO_FATAL_FAILURE. A second call overwrites Editori, so the earlier
    // editor has to be deleted first.
    TKanta* k = Rekisteri(QStringLiteral("knttesti"),
                          {Maar(1, 0, QStringLiteral("Sukunimi")), Maar(2, 0, QStringLiteral("Etunimi")),
                           Maar(3, 0, QStringLiteral("Kotikunta"))},
                          {kSivu, kToinen},
                          {Alu(1, kSivu, QStringLiteral("txt"), 8, 8), Alu(2, kSivu, QStringLiteral("txt"), 8, 40),
                           Alu(3, kToinen, QStringLiteral("txt"), 8, 8)},
                          Summat);
    Editori = new TRekisteriKenttaEditori(nullptr);
    Editori->SetBounds(0, 0, 1000, 700);
    Editori->SetKanta(k);
    Editori->Show();
    ASSERT_NE(Editori->henkedit(), nullptr);
    ASSERT_NE(Editori->Kentat(), nullptr);
  }

  // The control of a field in the editor's card editor.
  TCaptionControl* K(int32_t Nro) { return Editori->henkedit()->FindControl(Nro); }

  // Renders the sum list as text for comparison in one step: a header in brackets, a checked entry
  // by its bare name, an unchecked one with " -" after it. An info field that exists but is not
  // placed thus reads "Nimi -" under "[Infokentät]".
  QStringList Lista() const {
    QStringList out;
    TNumCheckListBox* l = Editori->SummaLista;
    for (int i = 0; i < l->Count(); ++i) {
      QString s = l->Items()->Strings(i);
      if (l->Header(i))
        s = QStringLiteral("[") + s + QStringLiteral("]");
      else if (!l->Checked(i))
        s += QStringLiteral(" -");
      out << s;
    }
    return out;
  }

  // The search-line dialog accepted with Rivi.
  void VastaaHakurivi(const QString& Otsikko, const QString& Rivi, TRuutuTyyppi Tyyppi) {
    // The handler runs when the dialog opens, after this helper has returned, so it captures its
    // arguments by value. The reference dynamic_cast throws if some other form turns up under the
    // title.
    Script.ExpectModal(Otsikko, [=](TCustomForm& f) {
      auto& h = dynamic_cast<TKntEditHakuruutu&>(f);
      EXPECT_EQ(h.RuutuTyyppi(), Tyyppi);
      EXPECT_FALSE(h.MenuVisible());
      h.SetHakuRivi(Rivi);
      h.Ok->Click();
      return mrOk;
    });
  }
  // The name question answered with Nimi (cancelled without one).
  void VastaaNimi(const QString& Kysymys, const QString& Nimi, bool Ok = true, bool Rasti = false) {
    Script.ExpectModal(Kysymys, [=](TCustomForm& f) {
      auto& q = dynamic_cast<TKysyNimi&>(f);
      q.SetLineText(Nimi);
      // Not every name question need have the option box, so the tick is skipped where there is
      // none. The info field question has it: there Rasti ends up as the field's Rivita flag.
      if (q.OptioChk) q.OptioChk->SetChecked(Rasti);
      (Ok ? q.Ok : q.Hylkaa)->Click();
      return Ok ? mrOk : mrCancel;
    });
  }

  // Makes the ticks exactly Numerot, clearing the rest, and only then calls OnCheck once. The
  // editor thus sees one finished change, not one per row, and a test step expects at most one
  // question.
  void Tarkista(TValChkList* Lista, std::initializer_list<int> Numerot) {
    TNumCheckListBox* l = Lista->Lista();
    for (int i = 0; i < l->Count(); ++i)
      l->SetChecked(i, std::find(Numerot.begin(), Numerot.end(), l->GetNum(i)) != Numerot.end());
    Lista->OnCheck(Lista);
  }

  TKenttaEditori* Editori = nullptr;
};

TEST_F(KntEditSummatTest, TheSumListGroupsConditionInfoAndHelpFieldsUnderTheirHeaders) {
  ASSERT_NO_FATAL_FAILURE(Avaa(
      {SummaPaikka(1000003, QStringLiteral("Ohje"), QStringLiteral("\"S4HELPLue tämä\""), QStringLiteral("ohjesumma"),
                   8),
       SummaPaikka(1000001, QStringLiteral("Ehto B"), QStringLiteral("K1=\"x\""), QStringLiteral("chksumma"), 40),
       SummaPaikka(1000002, QStringLiteral("Info"), QStringLiteral("K1&K2"), QStringLiteral("summa"), 72),
       SummaPaikka(1000004, QStringLiteral("Ehto A"), QStringLiteral("K2=\"y\""), QStringLiteral("chksumma"), 104)}));
  // The entries arrive as help, condition, info, condition, yet come out grouped under fixed
  // headers. Within a group the order is by name: "Ehto A" precedes "Ehto B" although its number,
  // 1000004, is the higher.
  EXPECT_EQ(Lista(), (QStringList{"[Ehtokentät]", "Ehto A", "Ehto B", "[Infokentät]", "Info", "[Ohjekentät]", "Ohje"}));
  // Each entry carries its sum field's index.
  TNumCheckListBox* l = Editori->SummaLista;
  for (int i = 0; i < l->Count(); ++i) {
    if (l->Header(i)) {
      EXPECT_EQ(l->GetNum(i), -1);
      continue;
    }
    // The number an entry carries is an index into Summat(), not the field's own number from a
    // million up. Headers carry -1, so they have to be skipped before indexing.
    ASSERT_GE(l->GetNum(i), 0);
    EXPECT_EQ(Editori->Summat()[static_cast<size_t>(l->GetNum(i))]->Nimi(), l->Items()->Strings(i));
  }
}

TEST_F(KntEditSummatTest, ANewConditionFieldTakesTheFirstFreeNumberAndEndsTheConditionGroupUnplaced) {
  ASSERT_NO_FATAL_FAILURE(
      Avaa({SummaPaikka(1000000, QStringLiteral("Vanha"), QStringLiteral("K1=\"x\""), QStringLiteral("chksumma"), 8)}));
  VastaaHakurivi(QStringLiteral("Ehtokentän määritys"), QStringLiteral("K2=\"y\""), rtHaku);
  VastaaNimi(QStringLiteral("Anna ehtokentän nimi"), QStringLiteral("Uusi ehto"));
  Editori->UusiEhto->Click();
  ASSERT_EQ(Editori->Summat().size(), 2u);
  const TSummaKentta* s = Editori->Summat().back();
  EXPECT_EQ(s->Numero(), 1000001);
  EXPECT_EQ(s->Nimi(), QStringLiteral("Uusi ehto"));
  EXPECT_EQ(s->HakuKoodi(), QStringLiteral("K2=\"y\""));
  // The new entry is appended to its group, not sorted in: by name "Uusi ehto" would come before
  // "Vanha". It shows " -" because creating a field does not place it on the card.
  EXPECT_EQ(Lista(), (QStringList{"[Ehtokentät]", "Vanha", "Uusi ehto -", "[Infokentät]", "[Ohjekentät]"}));
  // Row 2 is the new field (row 0 the header, row 1 "Vanha"), and its value 1 is its index in
  // Summat().
  EXPECT_EQ(Editori->SummaLista->GetNum(2), 1);
  EXPECT_EQ(Editori->henkedit()->FindControl(1000001), nullptr);

  // An info field goes to the info group, with its wrap flag.
  VastaaHakurivi(QStringLiteral("Infokentän määritys"), QStringLiteral("K1"), rtAakk);
  VastaaNimi(QStringLiteral("Anna infokentän nimi"), QStringLiteral("Nimi"), true, true);
  Editori->UusiSumma->Click();
  ASSERT_EQ(Editori->Summat().size(), 3u);
  EXPECT_EQ(Editori->Summat().back()->Numero(), 1000002);
  EXPECT_TRUE(Editori->Summat().back()->Rivita());
  EXPECT_EQ(Lista(), (QStringList{"[Ehtokentät]", "Vanha", "Uusi ehto -", "[Infokentät]", "Nimi -", "[Ohjekentät]"}));

  // Checking the entry places the field; unchecking removes it.
  TNumCheckListBox* l = Editori->SummaLista;
  // Row 4 is "Nimi": header, "Vanha", "Uusi ehto", header, "Nimi". Selecting the row, setting the
  // tick and calling OnClickCheck together stand for the user's click on the box.
  l->SetItemIndex(4);
  l->SetChecked(4, true);
  l->OnClickCheck(l);
  EXPECT_NE(Editori->henkedit()->FindControl(1000002), nullptr);
  l->SetChecked(4, false);
  l->OnClickCheck(l);
  EXPECT_EQ(Editori->henkedit()->FindControl(1000002), nullptr);
}

TEST_F(KntEditSummatTest, TheNameIsAskedAgainUntilGivenOrGivenUp) {
  ASSERT_NO_FATAL_FAILURE(Avaa({}));
  struct Tapaus {
    const char* Nimi;
    bool Ok;
    int Vastaus;  // to "Kenttä poistetaan, jos sitä ei nimetä."
    // The running total of sum fields, not the number added by the case. The first case creates
    // one; the second creates none, so the total is still 1.
    size_t Summia;
  };
  // Cancelled then No: asked again and named; blank then Yes: nothing.
  const Tapaus tapaukset[] = {{"", false, IDNO, 1}, {"   ", true, IDYES, 1}};
  // Both cases run in one editor. Leaving the name blank, even with OK and three spaces typed,
  // leads to the same warning as cancelling: No returns to the name question, Yes drops the new
  // field.
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    VastaaHakurivi(QStringLiteral("Ehtokentän määritys"), QStringLiteral("K1=\"x\""), rtHaku);
    VastaaNimi(QStringLiteral("Anna ehtokentän nimi"), QString::fromUtf8(t.Nimi), t.Ok);
    Script.ExpectMessage(QStringLiteral("Kenttä poistetaan, jos sitä ei nimetä"), t.Vastaus);
    if (t.Vastaus == IDNO) VastaaNimi(QStringLiteral("Anna ehtokentän nimi"), QStringLiteral("Ehto"));
    Editori->UusiEhto->Click();
    EXPECT_EQ(Editori->Summat().size(), t.Summia);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  }
  // A cancelled search line asks no name.
  Script.ExpectModal(QStringLiteral("Infokentän määritys"), [](TCustomForm& f) {
    dynamic_cast<TKntEditHakuruutu&>(f).Hylkaa->Click();
    return mrCancel;
  });
  // No name question is queued here, and the unchanged count shows that giving up the search line
  // creates nothing.
  Editori->UusiSumma->Click();
  EXPECT_EQ(Editori->Summat().size(), 1u);
}

TEST_F(KntEditSummatTest, AHelpTextIsStoredWithSingleQuotesAtTheEndOfTheList) {
  ASSERT_NO_FATAL_FAILURE(
      Avaa({SummaPaikka(1000000, QStringLiteral("Info"), QStringLiteral("K1"), QStringLiteral("summa"), 8)}));
  Script.ExpectModal(QStringLiteral("Ohje"), [](TCustomForm& f) {
    auto& m = dynamic_cast<TMemoFrm&>(f);
    m.MainMemo->SetText(QStringLiteral("Täytä \"kaikki\" kentät  "));
    m.OkBtn->Click();
    return mrOk;
  });
  VastaaNimi(QStringLiteral("Anna ohjeen nimi"), QStringLiteral("Ohjeistus"));
  Editori->UusiOhje->Click();
  ASSERT_EQ(Editori->Summat().size(), 2u);
  // The stored code is the text behind the S4HELP mark, all enclosed in double quotes, so the
  // double quotes typed around "kaikki" become single ones. The two spaces at the end of the text
  // are dropped.
  EXPECT_EQ(Editori->Summat().back()->HakuKoodi(), QStringLiteral("\"S4HELPTäytä 'kaikki' kentät\""));
  EXPECT_EQ(Editori->Summat().back()->Numero(), 1000001);
  EXPECT_EQ(Lista(), (QStringList{"[Ehtokentät]", "[Infokentät]", "Info", "[Ohjekentät]", "Ohjeistus -"}));
}

TEST_F(KntEditSummatTest, AGroupChangeOnSeveralFieldsAsksUntilTheUserSaysNotToAsk) {
  ASSERT_NO_FATAL_FAILURE(
      Avaa({SummaPaikka(1000000, QStringLiteral("Info"), QStringLiteral("K1"), QStringLiteral("summa"), 8)}));
  THenkEdit* e = Editori->henkedit();
  TValChkList* luku = Editori->ReadChkList();
  ASSERT_NE(luku, nullptr);
  ASSERT_EQ(luku->Lista()->Count(), 3);
  // Field 1 selected, then the sum field added to the multi-selection.
  ASSERT_NE(K(1), nullptr);
  ASSERT_NE(K(1000000), nullptr);
  // Ctrl presses build the group the change applies to; the press and release at the same point
  // move nothing. HenkEditKenttaClick then makes field 1 the current field while both controls
  // stay in the group.
  for (TCaptionControl* c : {K(1), K(1000000)}) {
    SendMouseDown(c, mbLeft, TShiftState{ssCtrl, ssLeft}, 30, 3);
    SendMouseUp(c, mbLeft, TShiftState{ssCtrl}, 30, 3);
  }
  Editori->HenkEditKenttaClick(K(1));
  ASSERT_EQ(e->SiirtoKenttaLista().size(), 2u);
  const int index = Editori->KenttaIndex();
  const int tab = Editori->ValittuTab();

  // The initializer_list members do not own their numbers. The arrays behind them live as long as
  // askeleet because it is brace-initialised in place; an Askel returned or stored elsewhere would
  // refer to dead arrays.
  struct Askel {
    const char* Mita;
    bool Kysytaan;
    bool Kylla;
    bool AlaKysy;
    std::initializer_list<int> Ryhmat;
    std::initializer_list<int> Odotetut;
  };
  // The steps build on each other. The fields start with group 1, so No to {12} leaves {1}; Yes to
  // {11} replaces it, which also drops group 1 though no list offers it. The third step ticks the
  // box and still applies {11, 13}; the fourth then applies {12} with no question queued.
  const Askel askeleet[] = {
      {"No keeps the stored groups", true, false, false, {12}, {1}},
      {"Yes applies", true, true, false, {11}, {11}},
      {"Yes asks again; the box stops it", true, true, true, {11, 13}, {11, 13}},
      {"no question any more", false, true, false, {12}, {12}},
  };
  for (const Askel& a : askeleet) {
    SCOPED_TRACE(a.Mita);
    if (a.Kysytaan)
      Script.ExpectModal(QStringLiteral("Vahvista muutos"), [&a](TCustomForm& f) {
        auto& d = dynamic_cast<TOptionRequForm&>(f);
        EXPECT_EQ(d.BoxCount(), 1);
        dynamic_cast<TCheckBox*>(d.Box(0))->SetChecked(a.AlaKysy);
        (a.Kylla ? d.Yes : d.No)->Click();
        // Returns the result the clicked button set, so Yes and No are told apart by the form
        // itself and not by the test.
        return d.ModalResult();
      });
    Tarkista(luku, a.Ryhmat);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    const QByteArray odotetut = Ryhmat(a.Odotetut);
    // The groups are held twice, in the card editor's control and in the stored layout object or
    // sum field. All four values have to agree after each step, also after a No.
    EXPECT_EQ(K(1)->ReadGroups, odotetut);
    EXPECT_EQ(K(1000000)->ReadGroups, odotetut);
    EXPECT_EQ(Editori->Kentat()->EtsiSlow(1)->AluKentta()->ReadGroups(), odotetut);
    EXPECT_EQ(Editori->Summat()[0]->ReadGroups(), odotetut);
    // The lists show the stored groups and the selection stays.
    for (int i = 0; i < luku->Lista()->Count(); ++i)
      EXPECT_EQ(luku->Lista()->Checked(i), odotetut.contains(SmallIntToRaw(luku->Lista()->GetNum(i))));
    EXPECT_EQ(Editori->KenttaIndex(), index);
    EXPECT_EQ(Editori->ValittuTab(), tab);
  }
  // The write groups stay as they were, and so do the unselected field's.
  EXPECT_EQ(K(1)->WriteGroups, Ryhmat({1}));
  EXPECT_EQ(K(2)->ReadGroups, Ryhmat({1}));
}

TEST_F(KntEditSummatTest, GroupsAreCopiedToThePageOrToEveryPage) {
  ASSERT_NO_FATAL_FAILURE(
      Avaa({SummaPaikka(1000000, QStringLiteral("Info"), QStringLiteral("K1"), QStringLiteral("summa"), 8, kToinen)}));
  ASSERT_NE(K(1), nullptr);
  // The current field decides which page KopioiSivulle fills, so field 1 is chosen before the
  // ticks are set.
  Editori->HenkEditKenttaClick(K(1));
  TNumCheckListBox* luku = Editori->ReadChkList()->Lista();
  TNumCheckListBox* kirj = Editori->WriteChkList()->Lista();
  for (int i = 0; i < luku->Count(); ++i) {
    // Out of 11, 12 and 13 this leaves 11 and 13 ticked for reading and only 13 for writing.
    // Different sets show up a copy that mixes the two lists.
    luku->SetChecked(i, luku->GetNum(i) != 12);
    kirj->SetChecked(i, kirj->GetNum(i) == 13);
  }
  const QByteArray l = Ryhmat({11, 13});
  const QByteArray k = Ryhmat({13});
  // The page of field 1 only.
  Editori->KopioiSivulle->Click();
  EXPECT_EQ(K(2)->ReadGroups, l);
  EXPECT_EQ(Editori->Kentat()->EtsiSlow(2)->AluKentta()->WriteGroups(), k);
  // Field 3 and the sum field are both on "Muut", so copying to the page of field 1 must not touch
  // them. Copying to every page below reaches both.
  EXPECT_EQ(K(3)->ReadGroups, Ryhmat({1}));
  EXPECT_NE(Editori->Summat()[0]->ReadGroups(), l);

  Editori->KopioiJokaSivulle->Click();
  for (int32_t n : {1, 2, 3, 1000000}) {
    SCOPED_TRACE(n);
    ASSERT_NE(K(n), nullptr);
    EXPECT_EQ(K(n)->ReadGroups, l);
    EXPECT_EQ(K(n)->WriteGroups, k);
  }
  for (int32_t n : {1, 2, 3}) EXPECT_EQ(Editori->Kentat()->EtsiSlow(n)->AluKentta()->ReadGroups(), l);
  EXPECT_EQ(Editori->Summat()[0]->ReadGroups(), l);
  EXPECT_EQ(Editori->Summat()[0]->WriteGroups(), k);
}

TEST_F(KntEditSummatTest, UsageListsShowOtherLayoutsAndCopyToTheClipboard) {
  // The user edits school 5's layout; card 1 is another school's.
  FKentat.SetAsetusIndex(5);
  Store().Put(QStringLiteral("knttesti.knt"), 5,
              fakeserver::FakeAsetteluKortti({kSivu}, {Alu(1, kSivu, QStringLiteral("txt"), 8, 8)}, {}));
  ASSERT_NO_FATAL_FAILURE(Avaa({}));
  TNumListBox* asettelut = Editori->KayttoAsetteluissaList();
  ASSERT_NE(asettelut, nullptr);
  Editori->PaivitaKentanKayttoTiedot(1);
  ASSERT_EQ(asettelut->Items()->Count(), 1);
  EXPECT_EQ(asettelut->GetNum(0), 1);
  // Sum numbers are no fields of the register: the lists empty.
  Editori->PaivitaKentanKayttoTiedot(1000000);
  EXPECT_EQ(asettelut->Items()->Count(), 0);

  // The clipboard is shared with the rest of the desktop, so its text is kept here and put back at
  // the end.
  const QString vanha = Clipboard()->AsText();
  asettelut->AddItem(QStringLiteral("Koulu A"), 1);
  asettelut->AddItem(QStringLiteral("Koulu B"), 7);
  TPopupMenu* popup = Editori->KenttaKayttoPopup();
  ASSERT_EQ(popup->Items()->Count(), 2);
  // One popup menu serves both usage lists, so it has to be told which list it was opened on. Its
  // second item copies the numbers joined by commas, its first the names, each ended by a line
  // break.
  popup->SetPopupComponent(asettelut);
  popup->Items()->Items(1)->Click();
  EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("1,7"));
  popup->Items()->Items(0)->Click();
  EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("Koulu A\r\nKoulu B\r\n"));
  Clipboard()->SetAsText(vanha);
}

}  // namespace

namespace {

TEST_F(KntEditSummatTest, NewSumNumbersTakeTheFirstFreeNumberFromAMillionUp) {
  // The search starts at 1000000 and fills gaps: with 1000000 and 1000002 in use the answer is
  // 1000001, not 1000003. The last case lists the numbers out of order to show that their order
  // does not matter.
  const struct {
    std::vector<int32_t> Kaytossa;  // in the order of the names
    int32_t Uusi;
  } tapaukset[] = {
      {{}, 1000000}, {{1000000}, 1000001}, {{1000000, 1000002}, 1000001}, {{1000001, 1000000, 1000002}, 1000003}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Uusi);
    std::vector<TFakeAsettelu> summat;
    int top = 8;
    for (int32_t n : t.Kaytossa) {
      // The name takes the size before the push, giving "Summa 0", "Summa 1" and so on, so name
      // order follows Kaytossa even where the numbers do not.
      summat.push_back(SummaPaikka(n, QStringLiteral("Summa %1").arg(summat.size()), QStringLiteral("K1"),
                                   QStringLiteral("summa"), top));
      top += 32;
    }
    ASSERT_NO_FATAL_FAILURE(Avaa(summat));
    EXPECT_EQ(Editori->UusiSummaNumero(), t.Uusi);
    // Each round opens its own editor; clearing the pointer keeps TearDown from deleting the last
    // one twice.
    delete Editori;
    Editori = nullptr;
  }
}

TEST_F(KntEditSummatTest, TheGroupListsAndUsageListsLieUnderTheirLabels) {
  ASSERT_NO_FATAL_FAILURE(Avaa({}));
  const struct {
    TControl* Lista;
    TLabel* Otsake;
  } parit[] = {{Editori->ReadChkList(), Editori->ReadGroupLabel},
               {Editori->WriteChkList(), Editori->WriteGroupLabel},
               {Editori->KayttoAsetteluissaList(), Editori->AsetteluissaLabel},
               {Editori->KayttoLomakkeillaList(), Editori->LomakkeillaLabel}};
  for (const auto& p : parit) {
    SCOPED_TRACE(p.Otsake->Name().toStdString());
    ASSERT_NE(p.Lista, nullptr);
    // Left and Top count from the parent, so the comparisons below mean something only when list
    // and label share one.
    EXPECT_EQ(p.Lista->Parent(), p.Otsake->Parent());
    EXPECT_EQ(p.Lista->Left(), p.Otsake->Left());
    EXPECT_GE(p.Lista->Top(), p.Otsake->Top() + p.Otsake->Height());
  }
  EXPECT_EQ(Editori->ReadChkList()->AllButton()->Caption(), QStringLiteral("Kaikki"));
  EXPECT_EQ(Editori->ReadChkList()->NoneButton()->Caption(), QStringLiteral("Tyhjää"));
  QStringList ryhmat;
  for (int i = 0; i < Editori->WriteChkList()->Lista()->Count(); ++i)
    ryhmat << Editori->WriteChkList()->Lista()->Items()->Strings(i);
  EXPECT_EQ(ryhmat, (QStringList{"Kanslia", "Opettajat", "Rehtorit"}));
  EXPECT_EQ(Editori->KayttoAsetteluissaList()->PopupMenu(), Editori->KenttaKayttoPopup());
  EXPECT_EQ(Editori->KayttoLomakkeillaList()->PopupMenu(), Editori->KenttaKayttoPopup());
}

}  // namespace

namespace {

TEST_F(KntEditSummatTest, AnUnplacedSumFieldIsDraggedAfterFourPixels) {
  ASSERT_NO_FATAL_FAILURE(
      Avaa({SummaPaikka(1000000, QStringLiteral("Paikalla"), QStringLiteral("K1"), QStringLiteral("summa"), 8)}));
  VastaaHakurivi(QStringLiteral("Infokentän määritys"), QStringLiteral("K2"), rtAakk);
  VastaaNimi(QStringLiteral("Anna infokentän nimi"), QStringLiteral("Uusi"));
  Editori->UusiSumma->Click();
  ASSERT_EQ(Lista(), (QStringList{"[Ehtokentät]", "[Infokentät]", "Paikalla", "Uusi -", "[Ohjekentät]"}));
  TNumCheckListBox* l = Editori->SummaLista;
  THenkEdit* e = Editori->henkedit();
  // Distance is the sum of both axes: (2, 1) makes 3 and starts nothing, (3, 1) and (-2, -2) make
  // 4 and do. A placed field and a header do not start a drag even at 4. Rivi counts headers too,
  // so row 3 is "Uusi" and row 2 "Paikalla".
  const struct {
    const char* Nimi;
    int Rivi;
    int Dx, Dy;
    bool Alkaa;
  } tapaukset[] = {
      {"3 pixels", 3, 2, 1, false},           {"4 pixels", 3, 3, 1, true},  {"4 pixels up and left", 3, -2, -2, true},
      {"a placed sum field", 2, 4, 0, false}, {"a header", 1, 4, 0, false},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    const TRect r = l->ItemRect(t.Rivi);
    const int x = r.Left + 40;
    const int y = (r.Top + r.Bottom) / 2;
    e->UusiKenttaBuffer().clear();
    SendMouseDown(l, mbLeft, TShiftState{ssLeft}, x, y);
    ASSERT_EQ(l->ItemIndex(), t.Rivi);
    SendMouseMove(l, TShiftState{ssLeft}, x + t.Dx, y + t.Dy);
    EXPECT_EQ(l->Dragging(), t.Alkaa);
    // A started drag leaves the sum field object itself in the buffer the card editor takes new
    // fields from; otherwise the buffer stays empty. It is cleared around each case so that
    // nothing carries over to the next.
    EXPECT_EQ(e->UusiKenttaBuffer(),
              t.Alkaa ? std::vector<TObject*>{Editori->Summat().back()} : std::vector<TObject*>{});
    SendMouseUp(l, mbLeft, {}, x + t.Dx, y + t.Dy);
    EXPECT_FALSE(l->Dragging());
    e->UusiKenttaBuffer().clear();
  }
}

}  // namespace
