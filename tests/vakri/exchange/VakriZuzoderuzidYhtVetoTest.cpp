#include "vakri/exchange/VakriZuzoderuzidYhtVeto.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <set>

#include "Utils/SafeStringList.h"
#include "controls/OptionReq.h"
#include "controls/SiirtoListBox.h"
#include "controls/TabCtrls.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "support/TestSupport.h"
#include "vakri/exchange/VakriZuzoderuzidCsv.h"
#include "vakri/model/VakriBase.h"

namespace {

using TForm_ = TZuzoderuzidYhtVetoForm;

// A small school: class 7A (grade 7, school "Itä"), student S1 in it,
// teacher T1, room H1, course "MA1" of curriculum-less key "MA1/7".
struct TKoulu {
  std::unique_ptr<TVakriKoulu> K = std::make_unique<TVakriKoulu>();
  uint32_t Seuraava = 1;
  TLuokka* Lk = nullptr;
  TResurssi* Opp = nullptr;
  TResurssi* Ope = nullptr;
  TResurssi* Hne = nullptr;

  explicit TKoulu(const QString& LkAste = QStringLiteral("7")) {
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
    Lk = dynamic_cast<TLuokka*>(K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("7A"), {}));
    Lk->SetLkAste(LkAste);
    Lk->SetKouluNimi(QStringLiteral("Itä"));
    Opp = K->CreateResurssi(vakrityyppi::Oppilas, 501, QStringLiteral("S1"), QStringLiteral("Virtanen"),
                            QStringLiteral("Aino"), {}, {}, {}, {});
    Opp->SetMainRyhma(Lk);
    Ope = K->CreateResurssi(vakrityyppi::Opettaja, 77, QStringLiteral("T1"), QStringLiteral("Lahti"),
                            QStringLiteral("Pekka"), QStringLiteral("LAP"), {}, {}, {});
    Hne = K->CreateResurssi(vakrityyppi::Huone, 12, QStringLiteral("H1"), QStringLiteral("Fysiikka"), {},
                            QStringLiteral("A1"), {}, {}, {});
    K->HandleChanges();
  }
};

std::unique_ptr<TSafeStringListCRLFBuffer> Virta(const QStringList& Rivit) {
  auto v = std::make_unique<TSafeStringListCRLFBuffer>();
  for (const QString& r : Rivit) v->Add(r);
  return v;
}

QString Oppilas(const QString& Tunniste, const QString& Luokka, const QString& Aste) {
  TZuzoderuzidOppilas o;
  o.Tunniste = Tunniste;
  o.KorttiNro = 501;
  o.Sukunimi = QStringLiteral("Virtanen");
  o.Etunimet = QStringLiteral("Aino");
  o.Luokka = Luokka;
  o.LkAste = Aste;
  o.LuokanKoulu = QStringLiteral("Itä");
  return ZuzoderuzidOppilasRivi(o);
}

QString Opettaja(const QString& Tunniste, const QString& Lyhenne, int32_t Kortti = 77) {
  TZuzoderuzidResurssi r;
  r.Tunniste = Tunniste;
  r.KorttiNro = Kortti;
  r.Nimi = QStringLiteral("Lahti");
  r.Etunimet = QStringLiteral("Pekka");
  r.Lyhenne = Lyhenne;
  return ZuzoderuzidResurssiRivi(r);
}

// An other task (type 12) naming teachers by identifier.
QString MuuTyo(const QString& Opettajat) {
  QStringList k(29, QString());
  k[0] = QStringLiteral("12");
  k[1] = QStringLiteral("MT");
  k[5] = Opettajat;
  k[23] = QStringLiteral("Valvonta");
  QString rivi;
  for (const QString& s : k) rivi += (rivi.isEmpty() ? QString() : QStringLiteral(",")) + u'"' + s + u'"';
  return rivi;
}

class ZuzoderuzidYhtVetoTest : public ::testing::Test {
 protected:
  std::unique_ptr<TForm_> Lue(TSafeStringListCRLFBuffer& V, TVakriKoulu* K, const TZuzoderuzidYhtVetoOptiot& O = {}) {
    auto f = std::make_unique<TForm_>();
    f->SetKoulu(K);
    f->SetOptiot(O);
    f->SetCsvBuffer(&V);
    return f;
  }
  struct TSolu {
    QString Teksti;
    TColor Vari;
  };
  // The cell of line Line, column Col, with its colour.
  static TSolu Solu(TSiirtoListBox* L, int32_t Line, int32_t Col) {
    const TIntegerArray rivit = L->GetNumerot();
    std::vector<int32_t> jarjestys(rivit.begin(), rivit.end());
    std::sort(jarjestys.begin(), jarjestys.end());
    for (size_t i = 0; i < jarjestys.size(); ++i)
      if (jarjestys[i] == Line) {
        const TListaItem& s = L->Column(Col)->Data()[i];
        return {s.Data, s.Color};
      }
    return {QStringLiteral("<ei riviä>"), -1};
  }
  TKoulu FKoulu;
};

// A recognised student's class and grade level differ: kept (grey) while
// the transfer does not update classes, replaced (red) when it does; a
// class without a grade level shows the new one grey unless classes update.
TEST_F(ZuzoderuzidYhtVetoTest, StudentDifferencesAreColouredByTheClassOption) {
  struct {
    const char* Nimi;
    QString LuokanAste;
    bool UpdateOppLuokat;
    TColor Luokka;
    TColor Aste;
  } tapaukset[] = {
      {"kept", QStringLiteral("7"), false, 8421504, 8421504},
      {"replaced", QStringLiteral("7"), true, 255, 255},
      {"no grade, kept", QString(), false, 8421504, 8421504},
      {"no grade, replaced", QString(), true, 255, 255},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TKoulu k(t.LuokanAste);
    auto v = Virta({Oppilas(QStringLiteral("S1"), QStringLiteral("8B"), QStringLiteral("8"))});
    TZuzoderuzidYhtVetoOptiot o;
    o.UpdateOppLuokat = t.UpdateOppLuokat;
    auto f = Lue(*v, k.K.get(), o);
    TSiirtoListBox* l = f->OppLst;
    EXPECT_EQ(Solu(l, 0, 1).Teksti, QStringLiteral("7A"));
    EXPECT_EQ(Solu(l, 0, 1).Vari, 16711680);
    EXPECT_EQ(Solu(l, 0, 2).Teksti, t.LuokanAste.isEmpty() && !t.UpdateOppLuokat ? QStringLiteral(" ") : t.LuokanAste);
    const int32_t ero = f->EroRivi(0);
    EXPECT_EQ(ero, 1000000);
    EXPECT_EQ(Solu(l, ero, 1).Teksti, QStringLiteral("   8B"));
    EXPECT_EQ(Solu(l, ero, 1).Vari, t.Luokka);
    EXPECT_EQ(Solu(l, ero, 2).Teksti, QStringLiteral("   8"));
    EXPECT_EQ(Solu(l, ero, 2).Vari, t.Aste);
    EXPECT_EQ(l->GetLine(ero)->ParentIndex, 0);
    // The name and identifier are equal: no cells in the differences row.
    EXPECT_EQ(Solu(l, ero, 3).Teksti, QString());
    f->PaivitaYhteenveto();
    EXPECT_EQ(f->Laskut()[0], 1);  // recognised
    EXPECT_EQ(f->Laskut()[1], 0);
    EXPECT_EQ(f->Laskut()[2], t.UpdateOppLuokat ? 1 : 0);
    EXPECT_EQ(f->Laskut()[3], t.UpdateOppLuokat ? 0 : 1);
  }
}

// Recognition by identifier, by name (with the person option) and, for
// rooms, by card number (with the resource option); unknown records are new.
TEST_F(ZuzoderuzidYhtVetoTest, RecognitionByIdentifierNameAndCard) {
  TZuzoderuzidResurssi huone;
  huone.Tyyppi = TZuzoderuzidTyyppi::Huone;
  huone.Tunniste = QStringLiteral("uusi-h");
  huone.KorttiNro = 12;
  huone.Nimi = QStringLiteral("Fysiikka");
  huone.Lyhenne = QStringLiteral("A1");
  struct {
    const char* Nimi;
    QString Rivi;
    bool Hlo, Res;
    bool Tunnistettu;
  } tapaukset[] = {
      {"teacher by identifier", Opettaja(QStringLiteral("T1"), QStringLiteral("LAP")), false, false, true},
      {"teacher unknown", Opettaja(QStringLiteral("T9"), QStringLiteral("LAP")), false, false, false},
      {"teacher by name", Opettaja(QStringLiteral("T9"), QStringLiteral("LAP")), true, false, true},
      {"room unknown", ZuzoderuzidResurssiRivi(huone), true, false, false},
      {"room by card", ZuzoderuzidResurssiRivi(huone), false, true, true},
      {"student by name and class", Oppilas(QStringLiteral("S9"), QStringLiteral("7A"), QStringLiteral("7")), true,
       false, true},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    auto v = Virta({t.Rivi});
    TZuzoderuzidYhtVetoOptiot o;
    o.UpdateHloTunnisteet = t.Hlo;
    o.UpdateResTunnisteet = t.Res;
    auto f = Lue(*v, FKoulu.K.get(), o);
    TSiirtoListBox* l = f->AktiivinenLista();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(Solu(l, 0, 0).Vari, t.Tunnistettu ? 16711680 : 0);
  }
}

// Teacher names of an other task: whole up to 33 characters, else the
// first 30 and "..."; only teachers listed before the task count.
TEST_F(ZuzoderuzidYhtVetoTest, OtherTaskTeacherNames) {
  const QString a11 = QStringLiteral("AAAAAAAAAAA"), b11 = QStringLiteral("BBBBBBBBBBB");
  struct {
    const char* Nimi;
    QStringList Rivit;
    QString Odotettu;
  } tapaukset[] = {
      {"33 whole",
       {Opettaja("o1", a11), Opettaja("o2", b11), Opettaja("o3", QStringLiteral("CCCCCCC")), MuuTyo("o1,o2,o3")},
       a11 + ", " + b11 + ", CCCCCCC"},
      {"34 shortened",
       {Opettaja("o1", a11), Opettaja("o2", b11), Opettaja("o3", QStringLiteral("CCCCCCCC")), MuuTyo("o1,o2,o3,o1")},
       a11 + ", " + b11 + ", CCCC..."},
      {"unknown skipped", {Opettaja("o1", a11), MuuTyo("x,o1")}, a11},
      {"task first", {MuuTyo("o1"), Opettaja("o1", a11)}, QString()},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    auto v = Virta(t.Rivit);
    auto f = Lue(*v, FKoulu.K.get());
    for (int32_t i = 0; i < t.Rivit.size(); ++i)
      if (t.Rivit[i].startsWith(QStringLiteral("\"12\""))) {
        EXPECT_EQ(Solu(f->TyoLst, i, 2).Teksti, t.Odotettu);
      }
  }
}

// Eight course columns with curriculum and course types, six without.
TEST_F(ZuzoderuzidYhtVetoTest, CourseColumnsFollowTheOptions) {
  const QString kurssi = QStringLiteral("\"6\",\"900\",\"38\",\"-2\",\"S1\",\"MA1\",\"Matikka\",\"\",\"MAA1\",\"Pak\","
                                        "\"\",\"\",\"\",\"LOPS\"");
  struct {
    bool Opsi, Tyypit;
    int Sarakkeet;
    QStringList Otsikot;
  } tapaukset[] = {
      {true, true, 8,
       {"Opsi", "Lyhenne", "Koodi", "Nimi", "Luokka-aste", "Kesto", "Kurssityyppi", "Korttinumero"}},
      {false, false, 6, {"Lyhenne", "Koodi", "Nimi", "Luokka-aste", "Kesto", "Korttinumero"}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Sarakkeet);
    auto v = Virta({kurssi});
    TZuzoderuzidYhtVetoOptiot o;
    if (t.Opsi) o.SiirtoOptiot.Include(ksOpsiKurssit);
    o.SiirraKurssiTyypit = t.Tyypit;
    auto f = Lue(*v, FKoulu.K.get(), o);
    ASSERT_EQ(f->KurLst->ColCount(), t.Sarakkeet);
    for (int c = 0; c < t.Sarakkeet; ++c) {
      EXPECT_EQ(f->KurLst->Column(c)->Caption(), t.Otsikot[c]);
      EXPECT_EQ(Solu(f->KurLst, 0, c).Vari, 0);
    }
    EXPECT_EQ(Solu(f->KurLst, 0, t.Opsi ? 4 : 3).Teksti, QString());  // "-2": no grade level
    EXPECT_EQ(Solu(f->KurLst, 0, t.Opsi ? 5 : 4).Teksti, QStringLiteral("38"));
    EXPECT_EQ(Solu(f->KurLst, 0, t.Sarakkeet - 1).Teksti, QStringLiteral("900"));
  }
}

// Records the window does not list stay in the stream and go on: with
// nothing listed the window is not shown and the transfer continues.
TEST_F(ZuzoderuzidYhtVetoTest, UnlistedRecordsAreSentWithoutTheWindow) {
  const QStringList rivit{QStringLiteral("\"5\",\"1\",\"2\",\"480\",\"45\""), QStringLiteral("\"1\",\"x\""),
                          QStringLiteral("\"99\",\"a\",\"b\",\"c\"")};
  auto v = Virta(rivit);
  TInteractionScript script;  // no window may open
  EXPECT_TRUE(ZuzoderuzidYhteenveto(nullptr, FKoulu.K.get(), *v, {}));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  ASSERT_EQ(v->Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(v->Get(i), rivit[i]);

  // A placement record beside a listed one: listed nowhere, counted nowhere.
  auto w = Virta({rivit[0], Opettaja(QStringLiteral("T1"), QStringLiteral("LAP"))});
  auto f = Lue(*w, FKoulu.K.get());
  EXPECT_FALSE(f->Tyhja());
  int32_t rivitYhteensa = 0;
  for (int s = 0; s < TForm_::SivuLkm; ++s) rivitYhteensa += f->Sivu(s).Lista->UniqLineCount();
  EXPECT_EQ(rivitYhteensa, 1);
}

// An empty stream, a cancelled summary and an unreadable working-time
// record all stop the transfer; only "Siirrä" lets it go on.
TEST_F(ZuzoderuzidYhtVetoTest, TheTransferGoesOnOnlyAfterSiirra) {
  TSafeStringListCRLFBuffer tyhja;
  EXPECT_FALSE(ZuzoderuzidYhteenveto(nullptr, FKoulu.K.get(), tyhja, {}));

  for (bool siirra : {false, true}) {
    SCOPED_TRACE(siirra);
    auto v = Virta({Opettaja(QStringLiteral("T1"), QStringLiteral("XX")), Opettaja(QStringLiteral("T5"), "T5")});
    TInteractionScript script;
    script.ExpectModal(QStringLiteral("Tiedonsiirto Selkarista"), [siirra](TCustomForm& F) {
      auto& f = dynamic_cast<TForm_&>(F);
      EXPECT_TRUE(f.Siirra->Enabled());
      // Withdraw the recognised teacher through its differences row.
      const int row = f.OptLst->FindRiviIndex(f.EroRivi(0));
      EXPECT_GE(row, 0);
      f.OptLst->Lista()->SetSelected(row, true);
      f.OptLst->DelSelected();
      if (siirra) {
        f.Siirra->Click();
        return f.ModalResult();
      }
      return static_cast<int>(mrCancel);
    });
    EXPECT_EQ(ZuzoderuzidYhteenveto(nullptr, FKoulu.K.get(), *v, {}), siirra);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    if (siirra) {
      ASSERT_EQ(v->Count(), 1);
      EXPECT_TRUE(v->Get(0).contains(QStringLiteral("\"T5\"")));
    } else {
      ASSERT_EQ(v->Count(), 2);
      EXPECT_EQ(v->Get(0), QStringLiteral("DELETED"));
    }
  }

  auto v = Virta({Opettaja(QStringLiteral("T1"), QStringLiteral("LAP")),
                  QStringLiteral("\"14\",\"Opetus\",\"Opetus\",\"T1\",\"12.5\",\"0\"")});
  TInteractionScript script;
  QString viesti;
  script.ExpectModal(QStringLiteral("Tiedonsiirto Selkarista"), [&viesti](TCustomForm& F) {
    auto* r = dynamic_cast<TOptionRequForm*>(&F);
    EXPECT_NE(r, nullptr);
    if (!r) return static_cast<int>(mrCancel);
    viesti = r->Viesti->Text();
    r->Ok->Click();
    return r->ModalResult();
  });
  EXPECT_FALSE(ZuzoderuzidYhteenveto(nullptr, FKoulu.K.get(), *v, {}));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(viesti, QStringLiteral("Rivi 2: '12.5' is not a valid integer value"));
  EXPECT_EQ(v->Count(), 2);
}

// A person picks a row with the mouse and presses Delete: that record is
// withdrawn, the counts follow, and "Siirrä" pressed with the mouse sends
// the rest.
TEST_F(ZuzoderuzidYhtVetoTest, ARowPickedByMouseGoesWithTheDeleteKey) {
  auto v = Virta({Opettaja(QStringLiteral("T1"), QStringLiteral("XX")), Opettaja(QStringLiteral("T5"), "T5")});
  auto f = Lue(*v, FKoulu.K.get());
  f->Show();
  TListBox* l = f->OptLst->Lista();
  QWidget* w = l->Widget();
  const TRect r = l->ItemRect(f->OptLst->FindRiviIndex(1));
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
  QTest::keyClick(w, Qt::Key_Delete);
  EXPECT_EQ(v->Get(1), QStringLiteral("DELETED"));
  EXPECT_NE(v->Get(0), QStringLiteral("DELETED"));
  EXPECT_EQ(f->OptLst->UniqLineCount(), 1);
  EXPECT_EQ(f->Sivu(2).Sivu->Caption(), QStringLiteral("Opettajat (1)"));
  QWidget* siirra = f->Siirra->Widget();
  QTest::mouseClick(siirra, Qt::LeftButton, {}, siirra->rect().center());
  EXPECT_EQ(f->ModalResult(), mrYes);
  ASSERT_EQ(v->Count(), 1);
  EXPECT_TRUE(v->Get(0).contains(QStringLiteral("\"T1\"")));
}

// Past line 2147 the differences rows cannot be numbered in millions:
// they stay unique, apart from the main rows and above the stream's lines,
// so deleting one withdraws its own record.
TEST_F(ZuzoderuzidYhtVetoTest, LongStreamsWithdrawTheRightRecords) {
  constexpr int kLkm = 3000;
  QStringList rivit;
  for (int i = 0; i < kLkm; ++i) {
    FKoulu.K->CreateResurssi(vakrityyppi::Opettaja, i, QStringLiteral("P%1").arg(i), QStringLiteral("Nimi%1").arg(i),
                             {}, QStringLiteral("L%1").arg(i), {}, {}, {});
    rivit << Opettaja(QStringLiteral("P%1").arg(i), QStringLiteral("M%1").arg(i), i);
  }
  FKoulu.K->HandleChanges();
  auto v = Virta(rivit);
  auto f = Lue(*v, FKoulu.K.get());
  TSiirtoListBox* l = f->OptLst;
  EXPECT_EQ(l->UniqLineCount(), kLkm);
  std::set<int32_t> numerot;
  for (int i = 0; i < kLkm; ++i) {
    const int32_t ero = f->EroRivi(i);
    EXPECT_GT(ero, kLkm);
    numerot.insert(ero);
    ASSERT_NE(l->GetLine(ero), nullptr) << i;
    EXPECT_EQ(l->GetLine(ero)->ParentIndex, i);
  }
  EXPECT_EQ(numerot.size(), static_cast<size_t>(kLkm));

  for (int i : {2146, 2147, 2999}) {
    l->Lista()->ClearSelection();
    l->Lista()->SetSelected(l->FindRiviIndex(f->EroRivi(i)), true);
    l->DelSelected();
  }
  l->Lista()->ClearSelection();
  l->Lista()->SetSelected(l->FindRiviIndex(10), true);
  l->DelSelected();
  EXPECT_EQ(l->UniqLineCount(), kLkm - 1);
  EXPECT_EQ(l->GetLine(f->EroRivi(10)), nullptr);  // went with its main row
  for (int i = 0; i < kLkm; ++i)
    EXPECT_EQ(v->Get(i) == QStringLiteral("DELETED"), i == 10 || i == 2146 || i == 2147 || i == 2999) << i;
  f->Siirra->Click();
  EXPECT_EQ(f->ModalResult(), mrYes);
  ASSERT_EQ(v->Count(), kLkm - 4);
  EXPECT_EQ(v->Get(2144), rivit[2145]);
  EXPECT_EQ(v->Get(2145), rivit[2148]);
}

// The window as a user sees it: tabs of the kinds present, the counts of
// the active tab, blue current values over red and grey new ones.
TEST_F(ZuzoderuzidYhtVetoTest, RendersTheWindow) {
  auto v = Virta({Oppilas(QStringLiteral("S1"), QStringLiteral("8B"), QStringLiteral("8")),
                  Oppilas(QStringLiteral("S2"), QStringLiteral("7A"), QStringLiteral("7")),
                  Opettaja(QStringLiteral("T1"), QStringLiteral("LAP")), MuuTyo(QStringLiteral("T1"))});
  TZuzoderuzidYhtVetoOptiot o;
  auto f = Lue(*v, FKoulu.K.get(), o);
  f->Show();
  Application->ProcessMessages();
  const QImage kuva = f->Widget()->grab().toImage();
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("zuzoderuzid_yhteenveto.png"))));

  EXPECT_EQ(f->Caption(), QStringLiteral("Tiedonsiirto Selkarista"));
  EXPECT_EQ(f->Sivut->ActivePage(), f->Sivu(TForm_::sOpp).Sivu);
  EXPECT_EQ(f->Sivu(TForm_::sOpp).Sivu->Caption(), QStringLiteral("Opiskelijat (2)"));
  EXPECT_EQ(f->Sivu(TForm_::sOpt).Sivu->Caption(), QStringLiteral("Opettajat (1)"));
  EXPECT_FALSE(f->Sivu(TForm_::sLk).Sivu->TabVisible());
  EXPECT_TRUE(f->Sivu(TForm_::sTyo).Sivu->TabVisible());
  EXPECT_EQ(f->LukuOtsikot[0]->Caption(), QStringLiteral("Tunnistettuja:"));
  EXPECT_EQ(f->LukuOtsikot[2]->Caption(), QStringLiteral("Tiedoissa eroja (ei korvata):"));
  // Every column as wide as its longest cell.
  EXPECT_GE(f->OppLst->Column(3)->Width(), f->OppLst->TextWidth(QStringLiteral("Virtanen Aino")));
  EXPECT_EQ(f->Luvut[0]->Caption(), QStringLiteral("1"));
  EXPECT_EQ(f->Luvut[1]->Caption(), QStringLiteral("1"));
  EXPECT_EQ(f->Luvut[2]->Caption(), QStringLiteral("1"));  // kept
  EXPECT_EQ(f->Luvut[3]->Caption(), QStringLiteral("0"));  // replaced
  EXPECT_EQ(f->Luvut[4]->Caption(), QStringLiteral("2"));
  EXPECT_TRUE(f->LukuPanel->Visible());
  EXPECT_FALSE(f->Edellinen->Enabled());
  EXPECT_TRUE(f->Seuraava->Enabled());
  EXPECT_EQ(f->Seuraava->Hint(), QStringLiteral("Opettajat (1)"));

  // Geometry: the note over the tabs, the buttons at the bottom right.
  EXPECT_GE(f->ClientWidth(), 445);
  EXPECT_LE(f->ClientWidth(), 845);
  EXPECT_LT(f->YlaPanel->Top() + f->YlaPanel->Height(), f->Kehys->Top() + 1);
  EXPECT_GT(f->Siirra->Left(), f->ClientWidth() / 2);
  EXPECT_LT(f->Siirra->Left() + f->Siirra->Width(), f->Peruuta->Left() + 1);

  // Chosen pixels: some blue text on the recognised row, red nowhere yet
  // (no replaced value), grey on the differences row.
  auto onkoVaria = [&kuva](QRgb Vari) {
    for (int y = 0; y < kuva.height(); ++y)
      for (int x = 0; x < kuva.width(); ++x)
        if ((kuva.pixel(x, y) & 0xFFFFFF) == (Vari & 0xFFFFFF)) return true;
    return false;
  };
  EXPECT_TRUE(onkoVaria(qRgb(0, 0, 255)));
  EXPECT_TRUE(onkoVaria(qRgb(128, 128, 128)));

  // To the other tasks: the total alone.
  f->Sivut->SetActivePage(f->Sivu(TForm_::sTyo).Sivu);
  f->PaivitaYhteenveto();
  EXPECT_FALSE(f->LukuPanel->Visible());
  EXPECT_TRUE(f->YhteensaPanel->Visible());
  EXPECT_FALSE(f->Seuraava->Enabled());
  EXPECT_TRUE(f->Edellinen->Enabled());
  f->Close();
}

}  // namespace
