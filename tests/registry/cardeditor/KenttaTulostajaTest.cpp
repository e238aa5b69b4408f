// The layout editor's three field printouts, made from a card editor in
// layout mode on the demo registry session: the header, the page and field
// rows with their shading, the rights marks of the chosen user groups, the
// details and register columns, the grading editor's one list, a cancelled
// dialog, and one printout to PDF read back as text and as a picture.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <map>

#include "print/TulostusCanvas.h"
#include "print/TulostusForm.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTauluSelkar.h"
#include "print/VirtPrinter.h"
#include "platform/CheckLst.h"
#include "platform/DateTime.h"
#include "record/kenttamaar.h"
#include "registry/cardeditor/HenkEditTestSupport.h"
#include "registry/cardeditor/KenttaTulostaja.h"
#include "registry/cardeditor/KntEdit.h"
#include "platform/Menus.h"
#include "support/GlobalPrinterScope.h"
#include "support/TestSupport.h"

using namespace henkedittest;

namespace {

// One cell as the printout holds it.
struct TTulosteSolu {
  QString Teksti;
  int Reunat = 0;
  int Colspan = 1;
  bool Kursiivi = false;
  bool Lihava = false;
  bool Pysty = false;
  bool Varjostettu = false;
  bool Pakotettu = false;
  bool Ehdotettu = false;
};

using TTulosteSolut = std::map<std::pair<int, int>, TTulosteSolu>;

TTulosteSolut TulosteSolut(TTulostusGrid* g) {
  TTulosteSolut out;
  for (int i = 0; i < g->Cells()->Count(); ++i) {
    TCustomTulostusCell* c = g->CellItem(i);
    if (!c->IsCell()) continue;
    auto* s = static_cast<TTulostusCell*>(c);
    TTulosteSolu t;
    t.Teksti = s->Text();
    t.Reunat = s->BorderBits();
    t.Colspan = s->Colspan();
    t.Kursiivi = s->Italic();
    t.Lihava = s->Bold();
    t.Pysty = s->Vertical();
    t.Varjostettu = !s->Transparent() && s->BackColor() == 0xFFEBCC;
    t.Pakotettu = s->ForcePageBreak();
    t.Ehdotettu = s->SuggestPageBreak();
    out[{c->RowNumber(), c->ColNumber()}] = t;
  }
  return out;
}

// A printer of kind T that keeps what it built instead of printing it.
template <class T>
class TTallentavaTulostaja : public T {
 public:
  TTulosteSolut Otsikko, Rivit;
  std::vector<int> OtsikkoLeveydet, RiviLeveydet;
  int Sarakkeita = 0;
  bool Vaaka = false;
  bool Valmis = false;

  // A header or main-grid cell (empty without one).
  TTulosteSolu O(int Rivi, int Sarake) const { return Hae(Otsikko, Rivi, Sarake); }
  TTulosteSolu R(int Rivi, int Sarake) const { return Hae(Rivit, Rivi, Sarake); }
  bool OnO(int Rivi, int Sarake) const { return Otsikko.count({Rivi, Sarake}) > 0; }
  bool OnR(int Rivi, int Sarake) const { return Rivit.count({Rivi, Sarake}) > 0; }

  // The text of a main-grid cell ("<none>" without one).
  QString Teksti(int Rivi, int Sarake) const {
    auto i = Rivit.find({Rivi, Sarake});
    return i == Rivit.end() ? QStringLiteral("<none>") : i->second.Teksti;
  }
  // The texts of one main-grid row from column 1 to Viimeinen.
  QStringList Rivi(int Rivi, int Viimeinen) const {
    QStringList out;
    for (int s = 1; s <= Viimeinen; ++s) out << Teksti(Rivi, s);
    return out;
  }

 protected:
  static TTulosteSolu Hae(const TTulosteSolut& TulosteSolut, int Rivi, int Sarake) {
    auto i = TulosteSolut.find({Rivi, Sarake});
    return i == TulosteSolut.end() ? TTulosteSolu{} : i->second;
  }
  void ViimeisteleTuloste() override {
    TTulostusTauluSelkar* t = this->Taulu();
    Otsikko = TulosteSolut(t->HeaderGrid());
    Rivit = TulosteSolut(t->MainGrid());
    for (int i = 0; i < t->HeaderGrid()->ColCount(); ++i)
      OtsikkoLeveydet.push_back(t->HeaderGrid()->Column(i)->Width());
    for (int i = 0; i < t->MainGrid()->ColCount(); ++i) RiviLeveydet.push_back(t->MainGrid()->Column(i)->Width());
    Sarakkeita = this->HeaderColCount();
    Vaaka = GlobalPrinter->Orientation() == vpoLandscape;
    Valmis = true;
  }
};

// The clock of a test, put back when it ends.
class TTulosteKello {
 public:
  explicit TTulosteKello(TDateTime Aika) {
    SetNowFunction([Aika] { return Aika; });
  }
  ~TTulosteKello() { ResetNowFunction(); }
  TTulosteKello(const TTulosteKello&) = delete;
  TTulosteKello& operator=(const TTulosteKello&) = delete;
};

}  // namespace

class KenttaTulostajaTest : public THenkEditFixture {
 protected:
  using TAsetteluRivit = std::vector<TFakeAsettelu>;

  void SetUp() override {
    THenkEditFixture::SetUp();
    if (HasFatalFailure()) return;
    // The layout school's name.
    std::map<int32_t, QByteArray> koulu;
    Store().CardFields(QStringLiteral("KoulunTiedot"), 1, koulu);
    koulu[2] = "Rantakoulu";
    Store().Put(QStringLiteral("KoulunTiedot"), 1, koulu);
    FTulostin = std::make_unique<testsupport::TGlobalPrinterScope>();
    GlobalPrinter->SetOrientation(vpoPortrait);
  }
  void TearDown() override {
    FTulostin.reset();
    THenkEditFixture::TearDown();
  }

  // Register Nimi: a text field, a choice field and a mandatory copyable
  // link field on page "Perustiedot", a field on no page, an empty page
  // "Tyhjä", and an info, a condition and a help field.
  TKanta* Kokeilu(const QString& Nimi = QStringLiteral("kokeilu")) {
    TFakeKentta valinta = Maar(2, 2, QStringLiteral("Kieli"));
    valinta.Valinnat = {QStringLiteral("suomi"), QStringLiteral("ruotsi")};
    TFakeKentta linkki = Maar(3, -1, QStringLiteral("Opettaja"));
    linkki.LinkKanta = QStringLiteral("OptHenk");
    linkki.LinkMuoto = QStringLiteral("K2");
    TAsetteluRivit paikat = {Alu(1, QStringLiteral("Perustiedot"), QStringLiteral("txt"), 8, 8),
                             Alu(2, QStringLiteral("Perustiedot"), QStringLiteral("val"), 8, 56),
                             Alu(3, QStringLiteral("Perustiedot"), QStringLiteral("lnk"), 8, 104)};
    paikat[0].ReadGroups = {61, 64};
    paikat[0].WriteGroups = {64};
    paikat[1].WriteGroups = {62};
    paikat[1].ReadGroups = {63};
    paikat[2].Pakollinen = true;
    paikat[2].Kopioitavissa = true;
    paikat[2].Uniikki = 1;
    paikat[2].HakuFilter = QStringLiteral("K1=%B0%");
    paikat[0].Oletus = QStringLiteral("K1");
    TAsetteluRivit summat;
    for (const auto& [nro, nimi, koodi] : {std::tuple{1000001, "Info", "K1"}, {1000002, "Ehto", "K1=\"x\""},
                                           {1000003, "Ohje", "\"S4HELPLue tämä\""}}) {
      TFakeAsettelu s = Alu(nro, QStringLiteral("Perustiedot"), QString(), 8, 152 + (nro - 1000001) * 48, 200, 40);
      s.Nimi = QString::fromUtf8(nimi);
      s.LinkMuoto = QString::fromUtf8(koodi);
      summat.push_back(s);
    }
    TKanta* k = Rekisteri(Nimi,
                          {Maar(1, 0, QStringLiteral("Sukunimi")), valinta, linkki,
                           Maar(4, 4, QStringLiteral("Syntymäaika"))},
                          {QStringLiteral("Perustiedot"), QStringLiteral("Tyhjä")}, paikat, summat);
    FKentat.Recreate(k);
    Edit->SetKanta(k);
    Edit->SetEditMode(true);
    Edit->ShowFields();
    return k;
  }

  // The user group Nro named Nimi with Oikeudet on register Kanta (the
  // general section when Kanta is "muutoikeudet").
  void Ryhma(int32_t Nro, const QString& Nimi, const QByteArray& Kanta, const QByteArray& Oikeudet) {
    // Field 2 names the group; field 1 would archive it.
    Store().Put(QStringLiteral("groups"), Nro,
                {{2, Nimi.toUtf8()}, {1000, FakeDemoRights({{Kanta, Oikeudet}})}});
    FRyhmat.push_back({Nro, Nimi});
  }

  TKenttaTulostusLahde Lahde(TKanta* Kanta) {
    TKenttaTulostusLahde l;
    l.Kanta = Kanta;
    l.HenkEdit = Edit;
    l.KantaKentat = FKentat.ValitseKanta(Kanta);
    l.OikeusRyhmat = FRyhmat;
    l.TulostetutOikeudet = &FTulostetut;
    l.Ikkuna = Form;
    for (int i = 0; i < l.KantaKentat->Summat->Count(); ++i)
      l.Summat.push_back(static_cast<TSummaKentta*>(l.KantaKentat->Summat->Items(i)));
    return l;
  }

  // The print dialog answered with Kohde; Valitse checks the named
  // groups (all others unchecked) and Nakyi gets the names shown and
  // checked as the dialog came.
  void Dialogi(TTulostusKohde Kohde, const QStringList* Valitse = nullptr, QStringList* Nakyi = nullptr) {
    Script.ExpectModal(QString(), [=](TCustomForm& F) {
      auto& f = dynamic_cast<TTulostusValintaForm&>(F);
      for (int i = 0; i < f.Lista->Items()->Count(); ++i) {
        const QString n = f.Lista->Items()->Strings(i);
        if (Nakyi) *Nakyi << (f.Lista->Checked(i) ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + n;
        if (Valitse) f.Lista->SetChecked(i, Valitse->contains(n));
      }
      f.SetTulostusKohde(Kohde);
      return static_cast<int>(Kohde == Hylkaa ? mrCancel : mrOk);
    });
  }

  template <class T>
  void Tulosta(TTallentavaTulostaja<T>& Tulostaja, TKanta* Kanta) {
    Tulostaja.SetLahde(Lahde(Kanta));
    Tulostaja.Tulosta();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  }

  std::unique_ptr<testsupport::TGlobalPrinterScope> FTulostin;
  TPikaHakuOsumat FRyhmat;
  TPikaHakuOsumat FTulostetut;
};

// The rights printout: a group with every right shows F, the register-wide
// read and write rights R and W, the field's own groups r and w; the info,
// condition and help fields carry their stars in italics; the legend
// follows the count.
TEST_F(KenttaTulostajaTest, RightsMarksPerGroupAndTheStarsOfSumFields) {
  TTulosteKello kello(EncodeDate(2024, 9, 3) + EncodeTime(14, 5, 9, 0));
  TKanta* k = Kokeilu();
  Ryhma(61, QStringLiteral("Pääkäyttäjät"), "muutoikeudet", QByteArray("\x01", 1));
  Ryhma(62, QStringLiteral("Lukijat"), "kokeilu", QByteArray("\x28", 1));
  Ryhma(63, QStringLiteral("Kirjoittajat"), "kokeilu", QByteArray("\x29", 1));
  Ryhma(64, QStringLiteral("Tavalliset"), "kokeilu", QByteArray("\x05", 1));
  Ryhma(65, QStringLiteral("Muut"), "kokeilu", QByteArray("\x05", 1));
  const QStringList valitut = {QStringLiteral("Pääkäyttäjät"), QStringLiteral("Lukijat"),
                               QStringLiteral("Kirjoittajat"), QStringLiteral("Tavalliset")};
  QStringList nakyi;
  Dialogi(Esikatselu, &valitut, &nakyi);
  TTallentavaTulostaja<TKenttaOikeusTulostaja> t;
  Tulosta(t, k);
  ASSERT_TRUE(t.Valmis);
  EXPECT_EQ(nakyi, QStringList({QStringLiteral("[ ] Pääkäyttäjät"), QStringLiteral("[ ] Lukijat"),
                                QStringLiteral("[ ] Kirjoittajat"), QStringLiteral("[ ] Tavalliset"),
                                QStringLiteral("[ ] Muut")}))
      << "nothing is checked the first time";
  EXPECT_FALSE(t.Vaaka) << "five groups and two columns stay portrait";
  EXPECT_EQ(t.Sarakkeita, 6);

  // The header: school and register over two columns, page numbers from
  // column 3, the time, and the groups written upwards.
  EXPECT_EQ(t.O(1, 1).Teksti, QStringLiteral("Rantakoulu: kokeilu "));
  EXPECT_EQ(t.O(1, 1).Colspan, 2);
  EXPECT_EQ(t.O(1, 1).Reunat, 0);
  EXPECT_EQ(t.O(1, 3).Teksti, QStringLiteral("Sivu ###PageNum### / ###PageCount### "));
  EXPECT_EQ(t.O(1, 3).Colspan, 3);
  EXPECT_EQ(t.O(2, 1).Teksti, QStringLiteral("03.09.2024 14:05:09 "));
  EXPECT_EQ(t.O(3, 1).Teksti, QStringLiteral("Sivu/kenttä "));
  EXPECT_EQ(t.O(3, 1).Reunat, 15);
  for (int i = 0; i < 4; ++i) {
    const TTulosteSolu& s = t.O(3, i + 2);
    EXPECT_EQ(s.Teksti, valitut[i] + QStringLiteral(" "));
    EXPECT_TRUE(s.Pysty) << i;
    EXPECT_EQ(s.Reunat, 15) << i;
  }

  // Main rows: page, three fields, three sum fields, count, legend; the
  // empty page after them.
  struct TOdotus {
    int Rivi;
    QStringList Tekstit;  // columns 1..5
    bool Kursiivi;
  };
  const TOdotus odotus[] = {
      {2, {"Sukunimi", "F", "R", "W", "rw"}, false},
      {3, {"Kieli", "F", "Rw", "rW", ""}, false},
      {4, {"Opettaja", "F", "R", "W", ""}, false},
      {5, {"Info *", "F", "R", "W", ""}, true},
      {6, {"Ehto **", "F", "R", "W", ""}, true},
      {7, {"Ohje ***", "F", "R", "W", ""}, true},
  };
  EXPECT_EQ(t.Teksti(1, 1), QStringLiteral("Perustiedot"));
  for (const TOdotus& o : odotus) {
    SCOPED_TRACE(o.Rivi);
    EXPECT_EQ(t.Rivi(o.Rivi, 5), o.Tekstit);
    EXPECT_EQ(t.R(o.Rivi, 1).Kursiivi, o.Kursiivi);
    EXPECT_EQ(t.R(o.Rivi, 1).Reunat, 8);
    EXPECT_TRUE(t.R(o.Rivi, 1).Ehdotettu);
    EXPECT_EQ(t.R(o.Rivi, 2).Reunat, 15);
    EXPECT_TRUE(t.R(o.Rivi, 2).Lihava);
  }
  EXPECT_EQ(t.Teksti(8, 1), QStringLiteral("Kenttiä sivulla: 6"));
  EXPECT_EQ(t.Teksti(9, 1),
            QStringLiteral("F=Täydet oikeudet, R = Kaikkien kenttien lukuoikeus, W = Kaikkien kenttien "
                           "kirjoitusoikeus\r\nr = Lukuoikeus kenttään, w = Kirjoitusoikeus kenttään\r\n"
                           "* infokenttä, ** ehtokenttä, *** ohjekenttä"));
  EXPECT_EQ(t.R(9, 1).Reunat, 0);
  EXPECT_EQ(t.Teksti(10, 1), QStringLiteral("Tyhjä"));

  // The groups are remembered and checked in the next rights printout.
  EXPECT_EQ(FTulostetut.size(), 4u);
  nakyi.clear();
  Dialogi(Hylkaa, nullptr, &nakyi);
  TTallentavaTulostaja<TKenttaOikeusTulostaja> toinen;
  Tulosta(toinen, k);
  EXPECT_FALSE(toinen.Valmis) << "cancelled";
  EXPECT_EQ(nakyi, QStringList({QStringLiteral("[x] Pääkäyttäjät"), QStringLiteral("[x] Lukijat"),
                                QStringLiteral("[x] Kirjoittajat"), QStringLiteral("[x] Tavalliset"),
                                QStringLiteral("[ ] Muut")}));
  EXPECT_EQ(FTulostetut.size(), 4u) << "a cancelled dialog keeps the last choice";
}

// The title: the layout school's name before the register's; a register
// named "hide" leaves the school alone, a school without a name the
// register alone.
TEST_F(KenttaTulostajaTest, TheTitleJoinsTheLayoutSchoolAndTheRegister) {
  TKanta* k = Kokeilu();
  struct TTapaus {
    const char* Rekisteri;
    const char* Koulu;
    const char* Otsikko;
  };
  const TTapaus taulu[] = {
      {"kokeilu", "Rantakoulu", "Rantakoulu: kokeilu "},
      {"hide", "Rantakoulu", "Rantakoulu "},
      {"HIDE", "Rantakoulu", "Rantakoulu "},
      {"kokeilu", "", "kokeilu "},
      {"hide", "", " "},
  };
  for (const TTapaus& c : taulu) {
    SCOPED_TRACE(std::string(c.Rekisteri) + "/" + c.Koulu);
    k->SetLokalisoituRekisteriNimi(1, QString::fromUtf8(c.Rekisteri));
    std::map<int32_t, QByteArray> koulu;
    Store().CardFields(QStringLiteral("KoulunTiedot"), 1, koulu);
    koulu[2] = c.Koulu;
    Store().Put(QStringLiteral("KoulunTiedot"), 1, koulu);
    Dialogi(Esikatselu);
    TTallentavaTulostaja<TRekisteriKentatTulostaja> t;
    Tulosta(t, k);
    EXPECT_EQ(t.O(1, 1).Teksti, QString::fromUtf8(c.Otsikko));
    EXPECT_EQ(t.O(1, 1).Colspan, 3);
  }
}

// The orientation follows the number of all groups: 18 and more make 20
// columns and landscape, whose title spans 16 columns; the printer gets its
// orientation back afterwards.
TEST_F(KenttaTulostajaTest, TwentyGroupsPrintLandscapeAndTheTitleSpansSixteenColumns) {
  TKanta* k = Kokeilu();
  struct TTapaus {
    int Ryhmia;
    int Valittuja;
    bool Vaaka;
    int Otsikko;
    int SivuSarake;
  };
  const TTapaus taulu[] = {
      {20, 20, true, 16, 18},  // 22 columns
      {18, 3, true, 1, 3},     // landscape by all groups, then 5 columns
      {17, 17, false, 15, 15},
      {3, 0, false, 1, 2},  // no group chosen: the page numbers beside the title
  };
  for (const TTapaus& c : taulu) {
    SCOPED_TRACE(c.Ryhmia);
    FRyhmat.clear();
    FTulostetut.clear();
    QStringList valitut;
    for (int i = 0; i < c.Ryhmia; ++i) {
      Ryhma(70 + i, QStringLiteral("Ryhmä %1").arg(i + 1), "kokeilu", QByteArray("\x05", 1));
      if (i < c.Valittuja) valitut << QStringLiteral("Ryhmä %1").arg(i + 1);
    }
    Dialogi(Esikatselu, &valitut);
    TTallentavaTulostaja<TKenttaOikeusTulostaja> t;
    Tulosta(t, k);
    ASSERT_TRUE(t.Valmis);
    EXPECT_EQ(t.Vaaka, c.Vaaka);
    EXPECT_EQ(GlobalPrinter->Orientation(), vpoPortrait) << "put back";
    EXPECT_EQ(t.Sarakkeita, c.Valittuja + 2);
    EXPECT_EQ(t.O(1, 1).Colspan, c.Otsikko);
    EXPECT_TRUE(t.OnO(1, c.SivuSarake));
    // The groups' headings from column 2 on.
    EXPECT_EQ(t.OnO(3, 2), c.Valittuja > 0);
    EXPECT_TRUE(t.OnO(3, c.Valittuja + 1));
    EXPECT_FALSE(t.OnO(3, c.Valittuja + 2));
    EXPECT_EQ(t.Teksti(2, c.Valittuja + 1), c.Valittuja > 0 ? QString() : QStringLiteral("Sukunimi"));
  }
}

// Every page prints its caption over all but one column, a forced break
// before every page but the first, its fields shaded every other row and
// its count; a page without fields still prints its caption and 0. The
// details printout does not mark the sum fields.
TEST_F(KenttaTulostajaTest, APageWithoutFieldsPrintsItsTitleAndCountZero) {
  TKanta* k = Kokeilu();
  Dialogi(Esikatselu);
  TTallentavaTulostaja<TKenttaInfoTulostaja> t;
  Tulosta(t, k);
  ASSERT_TRUE(t.Valmis);
  EXPECT_TRUE(t.Vaaka);
  const std::pair<int, int> sivu1{1, 1}, sivu2{9, 1};
  EXPECT_EQ(t.R(sivu1.first, sivu1.second).Teksti, QStringLiteral("Perustiedot"));
  EXPECT_EQ(t.R(sivu1.first, sivu1.second).Colspan, 11);
  EXPECT_EQ(t.R(sivu1.first, sivu1.second).Reunat, 15);
  EXPECT_FALSE(t.R(sivu1.first, sivu1.second).Pakotettu);
  const QStringList kentat = {"Sukunimi", "Kieli", "Opettaja", "Info", "Ehto", "Ohje"};
  for (int i = 0; i < kentat.size(); ++i) {
    SCOPED_TRACE(i);
    const TTulosteSolu& s = t.R(i + 2, 1);
    EXPECT_EQ(s.Teksti, kentat[i]);
    EXPECT_FALSE(s.Kursiivi);
    EXPECT_EQ(s.Varjostettu, i % 2 == 1);
    EXPECT_EQ(t.R(i + 2, 2).Varjostettu, i % 2 == 1);
  }
  EXPECT_EQ(t.Teksti(8, 1), QStringLiteral("Kenttiä sivulla: 6"));
  EXPECT_EQ(t.R(8, 1).Reunat, 1);
  EXPECT_EQ(t.R(8, 1).Colspan, 8);
  EXPECT_FALSE(t.R(8, 1).Varjostettu);
  EXPECT_EQ(t.R(sivu2.first, sivu2.second).Teksti, QStringLiteral("Tyhjä"));
  EXPECT_TRUE(t.R(sivu2.first, sivu2.second).Pakotettu);
  EXPECT_EQ(t.Teksti(10, 1), QStringLiteral("Kenttiä sivulla: 0"));
  EXPECT_FALSE(t.OnR(11, 1));
}

// The details columns: type, link register or choices, the flags, the
// default value as text and the description; a sum field's kind and its
// code over nine columns.
TEST_F(KenttaTulostajaTest, DetailsColumnsOfFieldsAndSumFields) {
  TKanta* k = Kokeilu();
  FKentat.ValitseKanta(k)->EtsiKentta(3)->SetKuvaus(QStringLiteral("Vastuuopettaja"));
  Dialogi(Esikatselu);
  TTallentavaTulostaja<TKenttaInfoTulostaja> t;
  Tulosta(t, k);
  ASSERT_TRUE(t.Valmis);
  EXPECT_EQ(t.O(3, 2).Teksti, QStringLiteral("Kenttätyyppi "));
  EXPECT_EQ(t.O(3, 4).Teksti, QStringLiteral("Pakollinen "));
  EXPECT_TRUE(t.O(3, 4).Pysty);
  EXPECT_EQ(t.O(3, 11).Teksti, QStringLiteral("Kuvaus "));
  struct TOdotus {
    int Rivi;
    QStringList Tekstit;  // columns 2..11
  };
  const TOdotus odotus[] = {
      {2, {"Teksti", "", "", "", "", "", "", "<none>", "Sukunimi", ""}},
      {3, {"Valinta", "suomi\r\nruotsi", "", "", "", "", "", "<none>", "", ""}},
      {4, {"Osoitin", "Opettajat", "x", "x", "x", "", "x", "<none>", "", "Vastuuopettaja"}},
      {5, {"Infokenttä", "Sukunimi", "<none>", "<none>", "<none>", "<none>", "<none>", "<none>", "<none>", "<none>"}},
      {6, {"Ehtokenttä", "Sukunimi=\"x\"", "<none>", "<none>", "<none>", "<none>", "<none>", "<none>", "<none>",
           "<none>"}},
  };
  for (const TOdotus& o : odotus) {
    SCOPED_TRACE(o.Rivi);
    QStringList rivi = t.Rivi(o.Rivi, 11);
    rivi.removeFirst();
    EXPECT_EQ(rivi, o.Tekstit);
  }
  EXPECT_EQ(t.R(5, 3).Colspan, 9);
  EXPECT_EQ(t.Teksti(7, 2), QStringLiteral("Ohjekenttä"));
  // Fixed widths, the transfer column closed outside "hakijat".
  const std::vector<int> leveydet = {0, 6000, 3000, 4000, 500, 500, 500, 500, 500, 0, 4000, 5500};
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(t.OtsikkoLeveydet[static_cast<size_t>(i)], leveydet[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(t.RiviLeveydet[static_cast<size_t>(i)], leveydet[static_cast<size_t>(i)]) << i;
  }
}

// "Siirtyvä" belongs to the applicants register only: its heading and a
// mark on every field carried over to the student; elsewhere the column is
// closed and empty.
TEST_F(KenttaTulostajaTest, TheTransferColumnOnlyInTheApplicantsRegister) {
  for (const char* nimi : {"hakijat", "kokeilu"}) {
    SCOPED_TRACE(nimi);
    const bool hakijat = QLatin1String(nimi) == QLatin1String("hakijat");
    TKanta* k = Kokeilu(QString::fromLatin1(nimi));
    FKentat.ValitseKanta(k)->EtsiKentta(2)->SetSkipHakijaOppSiirto(true);
    Dialogi(Esikatselu);
    TTallentavaTulostaja<TKenttaInfoTulostaja> tiedot;
    Tulosta(tiedot, k);
    Dialogi(Esikatselu);
    TTallentavaTulostaja<TRekisteriKentatTulostaja> rekisteri;
    Tulosta(rekisteri, k);
    ASSERT_TRUE(tiedot.Valmis && rekisteri.Valmis);
    EXPECT_EQ(tiedot.OnO(3, 9), hakijat);
    EXPECT_EQ(rekisteri.OnO(3, 4), hakijat);
    if (hakijat) {
      EXPECT_EQ(tiedot.O(3, 9).Teksti, QStringLiteral("Siirtyvä "));
      EXPECT_TRUE(rekisteri.O(3, 4).Pysty);
    }
    EXPECT_EQ(tiedot.OtsikkoLeveydet[9], hakijat ? 500 : 0);
    EXPECT_EQ(rekisteri.OtsikkoLeveydet[4], hakijat ? 500 : 0);
    // Sukunimi is carried over, Kieli is not.
    EXPECT_EQ(tiedot.Teksti(2, 9), hakijat ? QStringLiteral("x") : QStringLiteral("<none>"));
    EXPECT_EQ(tiedot.Teksti(3, 9), hakijat ? QString() : QStringLiteral("<none>"));
  }
}

// The register printout lists every definition by subject, placed or not,
// with its page, type, link or choices and GDPR class, and the total.
TEST_F(KenttaTulostajaTest, RegisterFieldsBySubjectWithAnEmptyPageForUnplacedFields) {
  TKanta* k = Kokeilu();
  TSelkarKenttaList* l = FKentat.ValitseKanta(k);
  l->EtsiKentta(1)->SetAihe(QStringLiteral("Nimet"));
  l->EtsiKentta(4)->SetAihe(QStringLiteral("Ajat"));
  l->EtsiKentta(4)->SetGDPRLuokitus(1);
  l->EtsiKentta(2)->SetAihe(QStringLiteral("Ajat"));
  Dialogi(Esikatselu);
  TTallentavaTulostaja<TRekisteriKentatTulostaja> t;
  Tulosta(t, k);
  ASSERT_TRUE(t.Valmis);
  EXPECT_TRUE(t.Vaaka);
  EXPECT_EQ(t.O(3, 1).Teksti, QStringLiteral("Nimi/Aihe "));
  EXPECT_EQ(t.O(3, 2).Teksti, QStringLiteral("Sivu "));
  EXPECT_EQ(t.O(3, 6).Teksti, QStringLiteral("GDPR-luokitus "));
  const QList<QStringList> rivit = {
      {"Muut kentät", "<none>", "<none>", "<none>", "<none>", "<none>"},
      {"Opettaja", "Perustiedot", "Osoitin", "<none>", "Opettajat", "Yleinen"},
      {"Ajat", "<none>", "<none>", "<none>", "<none>", "<none>"},
      {"Kieli", "Perustiedot", "Valinta", "<none>", "suomi\r\nruotsi", "Yleinen"},
      {"Syntymäaika", "", "Pvm", "<none>", "", "Henkilötieto"},
      {"Nimet", "<none>", "<none>", "<none>", "<none>", "<none>"},
      {"Sukunimi", "Perustiedot", "Teksti", "<none>", "", "Yleinen"},
      {"Kenttiä yhteensä: 4", "<none>", "<none>", "<none>", "<none>", "<none>"},
  };
  for (int i = 0; i < rivit.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(t.Rivi(i + 1, 6), rivit[i]);
  }
  for (int r : {1, 3, 6}) {
    EXPECT_TRUE(t.R(r, 1).Lihava) << r;
    EXPECT_EQ(t.R(r, 1).Reunat, 5) << r;
    EXPECT_EQ(t.R(r, 1).Colspan, 6) << r;
    EXPECT_FALSE(t.R(r, 1).Varjostettu) << r;
  }
  // Shading by the position in the whole list.
  EXPECT_FALSE(t.R(2, 1).Varjostettu);
  EXPECT_TRUE(t.R(4, 1).Varjostettu);
  EXPECT_FALSE(t.R(5, 1).Varjostettu);
  EXPECT_TRUE(t.R(7, 1).Varjostettu);
  EXPECT_EQ(t.R(2, 1).Reunat, 10);
  EXPECT_EQ(t.R(8, 1).Reunat, 1);
}

// The grading editor has no pages: its printouts list every control in
// the editor's order and count them once.
TEST_F(KenttaTulostajaTest, TheGradingEditorListsAllControlsWithoutPages) {
  delete Edit;
  auto* e = new TArvSyottoHenkEdit(Form);
  e->SetParent(Form);
  e->SetBounds(0, 0, 720, 480);
  Edit = e;
  TKanta* k = Rekisteri(QStringLiteral("arvsyota"),
                        {Maar(2, 0, QStringLiteral("Arvioija")), Maar(3, 0, QStringLiteral("Lisätieto")),
                         Maar(6, 0, QStringLiteral("Laajuus"))},
                        {QStringLiteral("A"), QStringLiteral("B")},
                        {Alu(2, QStringLiteral("A"), QStringLiteral("txt"), 8, 8),
                         Alu(3, QStringLiteral("B"), QStringLiteral("txt"), 8, 56),
                         Alu(6, QStringLiteral("A"), QStringLiteral("txt"), 8, 104)});
  FKentat.Recreate(k);
  Edit->SetKanta(k);
  Edit->SetEditMode(true);
  Edit->ShowFields();
  ASSERT_EQ(Edit->CapControls().size(), 3u);
  QStringList odotus;
  for (TCaptionControl* c : Edit->CapControls()) odotus << c->Caption();
  odotus << QStringLiteral("Kenttiä sivulla: 3");
  Dialogi(Esikatselu);
  TTallentavaTulostaja<TKenttaInfoTulostaja> tiedot;
  Tulosta(tiedot, k);
  FRyhmat = {{64, QStringLiteral("Tavalliset")}};
  const QStringList valitut = {QStringLiteral("Tavalliset")};
  Dialogi(Esikatselu, &valitut);
  TTallentavaTulostaja<TKenttaOikeusTulostaja> oikeudet;
  Tulosta(oikeudet, k);
  QStringList rivit, oikeusRivit;
  for (int r = 1; r <= 4; ++r) {
    rivit << tiedot.Teksti(r, 1);
    oikeusRivit << oikeudet.Teksti(r, 1);
  }
  EXPECT_EQ(rivit, odotus);
  EXPECT_EQ(oikeusRivit, odotus);
  EXPECT_TRUE(tiedot.R(2, 1).Varjostettu);
  EXPECT_FALSE(tiedot.R(3, 1).Varjostettu);
}

// Cancelling the print dialog prints nothing and gives the printer its
// orientation back.
TEST_F(KenttaTulostajaTest, ACancelledDialogPrintsNothingAndRestoresTheOrientation) {
  TKanta* k = Kokeilu();
  Dialogi(Hylkaa);
  TTallentavaTulostaja<TRekisteriKentatTulostaja> t;
  Tulosta(t, k);
  EXPECT_FALSE(t.Valmis);
  EXPECT_EQ(t.Taulu(), nullptr);
  EXPECT_EQ(GlobalPrinter->Orientation(), vpoPortrait);
}

// One rights printout as a PDF: its text read back with pdftotext, its
// first page rendered with pdftoppm for a look.
TEST_F(KenttaTulostajaTest, TheRightsPrintoutAsPdf) {
  TTulosteKello kello(EncodeDate(2024, 9, 3) + EncodeTime(14, 5, 9, 0));
  TKanta* k = Kokeilu();
  Ryhma(61, QStringLiteral("Pääkäyttäjät"), "muutoikeudet", QByteArray("\x01", 1));
  Ryhma(62, QStringLiteral("Lukijat"), "kokeilu", QByteArray("\x28", 1));
  const QString pdf = testsupport::RenderPath(QStringLiteral("KenttaOikeudet.pdf"));
  QFile::remove(pdf);
  const QStringList valitut = {QStringLiteral("Pääkäyttäjät"), QStringLiteral("Lukijat")};
  Dialogi(PdfTiedosto, &valitut);
  Script.ExpectSaveFile(QString(), pdf);
  TKenttaOikeusTulostaja t;
  t.SetLahde(Lahde(k));
  t.Tulosta();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(GlobalPrinter->Orientation(), vpoPortrait);
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(5).startsWith("%PDF"));
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext not installed";
  QProcess p;
  p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(60000));
  const QString tuloste = QString::fromUtf8(p.readAllStandardOutput());
  // A page ends in a form feed. The page numbers stand in the narrow column
  // of the last group, where "1 / 2" breaks after the slash in faces as
  // wide as Arial.
  EXPECT_EQ(tuloste.count(QLatin1Char('\f')), 2) << "two pages";
  QStringList rivit;
  for (const QString& l : tuloste.split(QLatin1Char('\n')))
    if (!l.trimmed().isEmpty()) rivit << l.simplified();
  const QString teksti = rivit.join(QLatin1Char('\n'));
  for (const char* odotus : {"Rantakoulu: kokeilu", "Sivu", "03.09.2024 14:05:09", "Perustiedot",
                             "Sukunimi F R", "Kieli F Rw", "Info * F R", "Ohje *** F R", "Kenttiä sivulla: 6",
                             "F=Täydet oikeudet", "Tyhjä", "Kenttiä sivulla: 0"})
    EXPECT_TRUE(teksti.contains(QString::fromUtf8(odotus))) << odotus << "\n" << teksti.toStdString();
  const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm not installed";
  const QString png = testsupport::RenderPath(QStringLiteral("KenttaOikeudet"));
  QProcess r;
  r.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-f"),
                     QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                     pdf, png});
  ASSERT_TRUE(r.waitForFinished(60000));
  QImage kuva(png + QStringLiteral(".png"));
  ASSERT_FALSE(kuva.isNull());
  EXPECT_LT(kuva.width(), kuva.height()) << "portrait";
  // The shaded second field row leaves its colour on the page.
  bool varjo = false;
  for (int y = 0; y < kuva.height() && !varjo; ++y)
    for (int x = 0; x < kuva.width() && !varjo; ++x) varjo = kuva.pixel(x, y) == qRgb(0xCC, 0xEB, 0xFF);
  EXPECT_TRUE(varjo);
}

// The editor's menu "Tulostus": each entry prints the editor's own layout;
// the rights entry offers the editor's user groups.
TEST_F(KenttaTulostajaTest, TheEditorsMenuEntriesPrintItsLayout) {
  TKanta* k = Kokeilu();
  Ryhma(61, QStringLiteral("Pääkäyttäjät"), "muutoikeudet", QByteArray("\x01", 1));
  Ryhma(62, QStringLiteral("Lukijat"), "kokeilu", QByteArray("\x28", 1));
  std::unique_ptr<TKenttaEditori> e(new TRekisteriKenttaEditori(nullptr));
  e->SetKanta(k);
  e->Show();
  QStringList nakyi;
  Dialogi(Hylkaa, nullptr, &nakyi);
  e->TulKenttaOikMenu->Click();
  QStringList ryhmat;
  for (const TPikaHakuOsuma& r : e->OikeusRyhmat()) ryhmat << QStringLiteral("[ ] ") + r.Nimi;
  EXPECT_FALSE(ryhmat.isEmpty());
  EXPECT_EQ(nakyi, ryhmat);

  const QString pdf = testsupport::RenderPath(QStringLiteral("KenttaTiedot.pdf"));
  QFile::remove(pdf);
  Dialogi(PdfTiedosto);
  Script.ExpectSaveFile(QString(), pdf);
  e->TulKenttaInfoMenu->Click();
  Dialogi(Hylkaa);
  e->TulRekKentatMnu->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(GlobalPrinter->Orientation(), vpoPortrait);
  ASSERT_TRUE(QFile::exists(pdf));
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext not installed";
  QProcess p;
  p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(60000));
  QStringList rivit;
  for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
    if (!l.trimmed().isEmpty()) rivit << l.simplified();
  const QString teksti = rivit.join(QLatin1Char('\n'));
  for (const char* odotus : {"Kenttätyyppi", "Sukunimi Teksti", "Opettaja Osoitin Opettajat", "Info Infokenttä",
                             "Kenttiä sivulla: 6", "Kenttiä sivulla: 0"})
    EXPECT_TRUE(teksti.contains(QString::fromUtf8(odotus))) << odotus << "\n" << teksti.toStdString();
}
