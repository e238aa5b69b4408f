// The field settings changed in layout mode: the flags of one control, of
// the selected controls and of a whole page, uniqueness modes, default
// values, info-field definitions, choice filters and the page order.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "controls/kysyrivi.h"
#include "controls/skctrls.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsSumma.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "registry/cardeditor/HenkEditValikkoTestSupport.h"
#include "registry/search/hakuform.h"

using namespace henkedittest;

namespace asetteluvalikkotest {

// The register window's editor with a way to select controls together as a
// Ctrl-press would.
class TValintaEdit : public TRekisteriHenkEdit {
 public:
  using TRekisteriHenkEdit::TRekisteriHenkEdit;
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
  QString s;
  if (c->Pakollinen()) s += QLatin1Char('P');
  if (c->Suositeltu()) s += QLatin1Char('S');
  if (c->Kopioitavissa()) s += QLatin1Char('K');
  return s.isEmpty() ? QStringLiteral("-") : s;
}

}  // namespace

class HenkEditAsetteluValikkoTest : public TValikkoFixture {
 protected:
  void SetUp() override {
    TValikkoFixture::SetUp();
    if (HasFatalFailure()) return;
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
    TKanta* k = Rekisteri(QStringLiteral("KoulutusTark"),
                          {Maar(2, 0, QStringLiteral("Nimi")), Maar(1046, 0, QStringLiteral("Avainkoodi"))}, {s},
                          {Alu(2, s, QStringLiteral("txt"), 8, 8), Alu(1046, s, QStringLiteral("txt"), 8, 56)},
                          {summa});
    FKentat.Recreate(k);
    return k;
  }

  TValintaEdit* Valinta = nullptr;
};

TEST_F(HenkEditAsetteluValikkoTest, FlagCommandsActOnTheFieldOrOnEverySelectedFieldButSummariesAndKeyCodes) {
  using TKomento = void (THenkEdit::*)(TObject*);
  struct TTapaus {
    const char* Nimi;
    TKomento Komento;
    bool Avaimet;                    // the register has key codes ("KoulutusTark")
    int32_t Pop;                     // 0: no popup field
    std::vector<int32_t> Valitut;    // selected together
    std::map<int32_t, QString> Ennen;  // flags before ("P", "S", "K")
    const char* Odotus;
  };
  const TKomento pakollinen = &THenkEdit::PakollinenClick;
  const TKomento suositus = &THenkEdit::SuositusClick;
  const TKomento kopio = &THenkEdit::KopioitavissaClick;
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
    Nayta(t.Avaimet ? Avaimet() : Valikko());
    Edit->SetEditMode(true);
    for (const auto& [k, l] : t.Ennen) {
      C(k)->SetPakollinen(l.contains('P'));
      C(k)->SetSuositeltu(l.contains('S'));
      C(k)->SetKopioitavissa(l.contains('K'));
    }
    std::vector<TCaptionControl*> valitut;
    for (int32_t k : t.Valitut) valitut.push_back(C(k));
    Valinta->Valitse(valitut);
    Edit->SetPopCtrl(t.Pop ? C(t.Pop) : nullptr);
    (Edit->*t.Komento)(nullptr);
    QStringList odotus = QString::fromUtf8(t.Odotus).split(QLatin1Char(' '));
    std::vector<int32_t> kentat;
    for (const QString& o : odotus) kentat.push_back(o.section(QLatin1Char(':'), 0, 0).toInt());
    QStringList saatu;
    for (int32_t k : kentat) saatu << QString::number(k) + QLatin1Char(':') + Liput(C(k));
    EXPECT_EQ(saatu.join(QLatin1Char(' ')), QString::fromUtf8(t.Odotus));
  }
}

TEST_F(HenkEditAsetteluValikkoTest, UniquenessCyclesByTheEntryOrTheDuplicatesSubEntry) {
  struct TTapaus {
    int Alku;
    int Tag;  // 0 the entry or "Koko rekisterissä", 2 "Salli tuplat samalle henkilötunnukselle"
    int Odotus;
  };
  const TTapaus taulu[] = {{0, 0, 1}, {1, 0, 0}, {2, 0, 1}, {0, 2, 2}, {2, 2, 0}, {1, 2, 2}};
  Nayta(Valikko());
  Edit->SetEditMode(true);
  TMenuItem kohta;
  Edit->SetPopCtrl(C(2));
  for (const TTapaus& t : taulu) {
    SCOPED_TRACE(QStringLiteral("from %1 with tag %2").arg(t.Alku).arg(t.Tag).toStdString());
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
  Edit->UniikkiClick(Edit);
  Edit->SetPopCtrl(nullptr);
  Edit->UniikkiClick(&kohta);
  EXPECT_EQ(C(2)->Uniikki(), 1);
}

TEST_F(HenkEditAsetteluValikkoTest, AWholePageBecomesCopyableOrRequiredButForItsExceptions) {
  Nayta(Valikko());
  Edit->SetEditMode(true);
  Edit->KaikkiKopioitaviksiClick(nullptr);
  Edit->KaikkiPakollisiksiClick(nullptr);
  EXPECT_EQ(Tilat({2, 3, 6, 7, 8, 10, 1046, 60007, 1000001, 1000002}),
            QStringLiteral("2:PK 3:PK 6:PK 7:PK 8:PK 10:K 1046:P 60007:PK 1000001:- 1000002:-"));
}

TEST_F(HenkEditAsetteluValikkoTest, MovingAPageSetsTheActivePageJustBeforeTheTarget) {
  struct TTapaus {
    int Kohde;  // the entry of "Siirrä sivu"
    const char* Odotus;
  };
  const TTapaus taulu[] = {{0, "C A B D"}, {1, "A C B D"}, {3, "A B C D"}, {2, "A B C D"}};
  for (const TTapaus& t : taulu) {
    SCOPED_TRACE(t.Odotus);
    TKanta* k = Rekisteri(QStringLiteral("sivut"),
                          {Maar(2, 0, QStringLiteral("Yksi")), Maar(3, 0, QStringLiteral("Kaksi")),
                           Maar(4, 0, QStringLiteral("Kolme")), Maar(5, 0, QStringLiteral("Neljä"))},
                          {"A", "B", "C", "D"},
                          {Alu(2, "A", "txt", 8, 8), Alu(3, "B", "txt", 8, 8), Alu(4, "C", "txt", 8, 8),
                           Alu(5, "D", "txt", 8, 8)});
    FKentat.Recreate(k);
    Nayta(k);
    Edit->SetEditMode(true);
    // The page entries as the layout menu has them, one per page in order.
    TMenuItem siirra;
    TMenuItem siirto;
    for (int i = 0; i < Edit->PageCount(); ++i) {
      for (TMenuItem* m : {&siirra, &siirto}) {
        auto* e = new TMenuItem(&siirra);
        e->SetCaption(Edit->Pages(i)->Caption());
        m->Add(e);
      }
    }
    Edit->FSiirraSivuMenu = &siirra;
    Edit->FSiirtoMenu = &siirto;
    Edit->SetActivePageIndex(2);
    Edit->SiirraSivuClick(siirra.Items(t.Kohde));
    QStringList sivut, eka, toka;
    for (int i = 0; i < Edit->PageCount(); ++i) sivut << Edit->Pages(i)->Caption();
    for (int i = 0; i < siirra.Count(); ++i) eka << siirra.Items(i)->Caption();
    for (int i = 0; i < siirto.Count(); ++i) toka << siirto.Items(i)->Caption();
    EXPECT_EQ(sivut.join(' '), QString::fromUtf8(t.Odotus));
    EXPECT_EQ(eka.join(' '), QString::fromUtf8(t.Odotus));
    EXPECT_EQ(toka.join(' '), QString::fromUtf8(t.Odotus));
    ASSERT_NE(dynamic_cast<TTabSheet*>(Edit->FindActivePage()), nullptr);
    EXPECT_EQ(static_cast<TTabSheet*>(Edit->FindActivePage())->Caption(), QStringLiteral("C"));
    // The controls went with their pages.
    EXPECT_EQ(C(4)->Parent(), Edit->ActiveScrollBox());
    Edit->FSiirraSivuMenu = nullptr;
    Edit->FSiirtoMenu = nullptr;
  }
}

TEST_F(HenkEditAsetteluValikkoTest, ADefaultValueIsTakenOnlyWhenTheWindowClosesWithOk) {
  Nayta(Valikko());
  Edit->SetEditMode(true);
  C(2)->OletusMaaritys = QStringLiteral("K3");
  C(2)->OletusHeti = false;
  Edit->SetPopCtrl(C(2));
  Script.ExpectModal(QStringLiteral("Oletusarvo kentälle: Teksti"), [&](TCustomForm& f) {
    auto& h = dynamic_cast<TAakkostusHakuruutu&>(f);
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
    h.SetHakuRivi(QStringLiteral("K4"));
    h.SetOletusHeti(true);
    h.Ok->Click();
    return mrOk;
  });
  Edit->OletusarvoClick(nullptr);
  EXPECT_EQ(C(2)->OletusMaaritys, QStringLiteral("K4"));
  EXPECT_TRUE(C(2)->OletusHeti);
}

TEST_F(HenkEditAsetteluValikkoTest, AnInfoFieldIsRenamedAndRedefinedUnlessTheNameIsCancelledOrEmpty) {
  Nayta(Valikko());
  Edit->SetEditMode(true);
  auto* summa = dynamic_cast<TQuorSumma*>(C(1000001));
  ASSERT_NE(summa, nullptr);
  Edit->SetPopCtrl(summa);
  auto nimi = [](const QString& Uusi, bool Rivita) {
    return [=](TCustomForm& f) {
      auto& q = dynamic_cast<TKysyNimi&>(f);
      EXPECT_EQ(q.LineText(), QStringLiteral("Yhteenveto"));
      q.SetLineText(Uusi);
      q.OptioChk->SetChecked(Rivita);
      q.Ok->Click();
      return mrOk;
    };
  };
  // An empty name changes nothing and asks no more.
  Script.ExpectModal(QStringLiteral("Summakentän nimi"), nimi(QStringLiteral("   "), true));
  Edit->MuutaInfokenttaaClick(nullptr);
  EXPECT_EQ(summa->Caption(), QStringLiteral("Yhteenveto"));
  EXPECT_FALSE(summa->Rivita);

  Script.ExpectModal(QStringLiteral("Summakentän nimi"), nimi(QStringLiteral("Nimet "), true));
  Script.ExpectModal(QStringLiteral("Sisällön määritys infokentälle: Nimet "), [](TCustomForm& f) {
    auto& h = dynamic_cast<TKntEditHakuruutu&>(f);
    EXPECT_EQ(h.HakuRivi(), QStringLiteral("K2&\" \"&K3"));
    EXPECT_EQ(h.RuutuTyyppi(), rtAakk);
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
    h.Hylkaa->Click();
    return mrCancel;
  });
  Edit->MuutaInfokenttaaClick(nullptr);
  EXPECT_EQ(chk->Caption(), QStringLiteral("Kyllä"));
  EXPECT_EQ(chk->Hakukoodi, QStringLiteral("K10=\"1\""));

  // Not an info field: nothing is asked.
  Edit->SetPopCtrl(C(2));
  Edit->MuutaInfokenttaaClick(nullptr);
}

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
  EXPECT_EQ(v->PiilotettavatRollit(), QByteArray("\x02\x00", 2));
  EXPECT_FALSE(v->ShowHint());
  EXPECT_EQ(v->Combo(0)->Text(), QStringLiteral("Vaihtoehtoja piilotettu"));

  Script.ExpectModal(QStringLiteral("Valitse piilotettavat"), rastita({}));
  Edit->HakuFilterClick(nullptr);
  EXPECT_TRUE(v->PiilotettavatRollit().isEmpty());
  EXPECT_EQ(v->Combo(0)->Text(), QString());
}
