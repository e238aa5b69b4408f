// The health-care professional register transfer against the fake
// registry server: the groups, the fixed-width files byte for byte against
// records built by hand, and the confirmation forms as a PDF.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <csignal>
#include <sys/resource.h>

#include "Utils/utils.h"
#include "controls/DirDialog.h"
#include "controls/OptionReq.h"
#include "controls/skctrlsCombo.h"
#include "platform/Graphics.h"
#include "registry/national/SiirtoTestSupport.h"
#include "registry/national/TerhikkiSiirto.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeCardStore.h"
#include "support/FakeDemoKansalliset.h"
#include "support/FakeDemoLomakkeet.h"

namespace {

using namespace siirtotest;
using fakekansalliset::Hetu;
using fakekansalliset::Linkki;
using fakekansalliset::Luku;
using fakeserver::FakeMulti;
using fakeserver::FakePvm;
using TKentat = std::map<int32_t, QByteArray>;

constexpr int32_t kKoulu = 5;
constexpr int32_t kLuokka = 31;
constexpr int32_t kHoitaja = 51;
constexpr int32_t kEnsihoitaja = 52;

// One record as the file holds it: the code, the value cut to the width
// and blanks up to it.
QString Tietue(const char* Koodi, const QString& Arvo, int Leveys) {
  return QString::fromLatin1(Koodi) + Arvo.left(Leveys).leftJustified(Leveys, QLatin1Char(' '));
}

QString Tiedosto(const QStringList& Tietueet) { return Tietueet.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }

// The eleven records of one graduate.
QStringList Osallistuja(const char* Hetu, const QString& Sukunimi, const char* Etunimet, const char* Kutsumanimi,
                        const char* Katu, const char* PostiNro, const char* Alku) {
  return {Tietue("15", QString::fromLatin1(Hetu), 11),
          Tietue("20", Sukunimi, 60),
          Tietue("25", QString(), 20),
          Tietue("30", QString::fromUtf8(Etunimet), 60),
          Tietue("35", QString::fromUtf8(Kutsumanimi), 30),
          Tietue("40", QString::fromUtf8(Katu), 100),
          Tietue("45", QString::fromLatin1(PostiNro), 5),
          Tietue("50", QStringLiteral("837"), 3),
          Tietue("55", QStringLiteral(" "), 1),
          Tietue("57", QString::fromLatin1(Alku), 10),
          Tietue("60", QStringLiteral("246"), 20)};
}

class TerhikkiSiirtoTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  void AsennaPalvelimelle() override { InstallFakeDemoKansalliset(FServer); }
  void SetUp() override {
    testsupport::TDemoRekisteriIstunto::SetUp();
    TFakeCardStore& s = Store();
    s.SetLink(QStringLiteral("opphenk"), 225, QStringLiteral("tutknimike"));
    s.SetLink(QStringLiteral("opphenk"), 228, QStringLiteral("koulohjelmat"));
    s.SetDateField(QStringLiteral("lk"), 10);
    s.Put(QStringLiteral("tutkinnot"), kHoitaja, {{2, "Sosiaali- ja terveysalan perustutkinto"}});
    s.Put(QStringLiteral("tutkinnot"), kEnsihoitaja, {{2, "Ensihoitaja (AMK)"}});
    s.Put(QStringLiteral("tutknimike"), 1, {{2, "lähihoitaja"}});
    s.Put(QStringLiteral("koulohjelmat"), 1, {{2, "Hoitotyön koulutusohjelma"}});
    s.Put(QStringLiteral("lk"), kLuokka, {{2, "TE21"}, {10, FakePvm(2021, 8, 16)}});
    s.Put(QStringLiteral("kouluntiedot"), kKoulu,
          {{2, "Terveysopisto"}, {20, "Opistotie 1"}, {21, "00100"}, {60, "HELSINKI"}, {62, "Suomi"}});
  }
  void TearDown() override {
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    testsupport::TDemoRekisteriIstunto::TearDown();
  }
  // A graduate of the test school and class with every field the job reads.
  static TKentat Valmistunut(TKentat Muutokset) {
    TKentat k = {{2, "Aalto"},
                 {3, "Anna Maria"},
                 {4, "Anna"},
                 {5, Hetu("120304A1235")},
                 {8, Luku(kLuokka)},
                 {15, FakeMulti({Linkki(kKoulu)})},
                 {20, "Kotikatu 1"},
                 {21, "02100 ESPOO"},
                 {50, Linkki(1)},
                 {62, Linkki(1)},
                 {200, FakePvm(2021, 8, 16)},
                 {203, FakePvm(2024, 5, 31)},
                 {214, "TERH"},
                 {225, Linkki(1)},
                 {226, Linkki(kHoitaja)},
                 {228, Linkki(1)},
                 {260, FakePvm(2024, 5, 31)}};
    for (const auto& [n, v] : Muutokset) {
      if (v.isNull())
        k.erase(n);
      else
        k[n] = v;
    }
    return k;
  }
  void Kortti(int32_t Nro, const TKentat& Muutokset) {
    Store().Put(QStringLiteral("OppHenk"), Nro, Valmistunut(Muutokset));
  }
  // Runs the job in its dialog: the file number, the check box, the memo
  // and the chosen date field (its position in the box, from 1), then the
  // steps given.
  void Aja(TTerhikkiSiirto& s, const QString& Numero, const std::function<void(TCustomSiirtoForm&)>& Sitten = {},
           bool Ohjelma = false, const QStringList& Lisat = {}, int Kentta = 1,
           const std::function<void()>& Odota = {}) {
    s.SetCaption(QStringLiteral("Siirto Terhikkiin"));
    s.SetHakuRivi(QStringLiteral("K214=\"TERH\""));
    Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
      s.TiedostoTunnisteEdit()->SetText(Numero);
      s.LisatKoulOhjelmaChk()->SetChecked(Ohjelma);
      s.LisatMemo()->SetText(Lisat.join(QStringLiteral("\r\n")));
      s.ValmPvmKentasta()->SetData(IntToVarRaw(Kentta));
      // The run's answer: the result message unless the test expects another.
      if (Odota)
        Odota();
      else
        OdotaTulos(Script, Tulos);
      d.Siirra->Click();
      if (Sitten) Sitten(d);
    });
  }
  // Records the text of the file-number message.
  void VastaaVirheeseen(QString& Teksti) {
    Script.ExpectModal(QStringLiteral("Virheellinen tiedostotunniste"), [&Teksti](TCustomForm& f) {
      auto& d = dynamic_cast<TOptionRequForm&>(f);
      Teksti = d.Viesti->Text();
      d.Ok->Click();
      return d.ModalResult();
    });
  }
  // Answers the folder question with Kansio.
  void ValitseKansio(const QString& Kansio) {
    Script.ExpectModal(QStringLiteral("Tallennushakemisto"), [Kansio](TCustomForm& f) {
      auto& d = dynamic_cast<TDirDialogForm&>(f);
      d.Polku->SetText(Kansio);
      d.OkButtonClick(nullptr);
      return d.ModalResult();
    });
  }
  // The save error of a transfer file that cannot be made, answered with OK.
  void EiVoiLuoda() {
    Script.ExpectModal(QStringLiteral("Virhe tallennuksessa"), [](TCustomForm& f) {
      auto& o = dynamic_cast<TOptionRequForm&>(f);
      EXPECT_EQ(o.Viesti->Text(), QStringLiteral("Siirtotiedostoa ei voi luoda."));
      o.Ok->Click();
      return o.ModalResult();
    });
  }
  void OdotaTiedostot(QString& Teksti) {
    Script.ExpectModal(QStringLiteral("Tiedostot tallennettu"), [&Teksti](TCustomForm& f) {
      auto& d = dynamic_cast<TOptionRequForm&>(f);
      Teksti = d.Viesti->Text();
      d.Ok->Click();
      return d.ModalResult();
    });
  }
  // The three groups of the file test, in the search's order (degree,
  // dates, name): two graduates of one degree and date, one of that degree
  // later, one of another degree.
  void KolmeRyhmaa() {
    Kortti(701, {});
    Kortti(702, {{2, QByteArray(65, 'B')},
                 {3, "Bo"},
                 {4, QByteArray()},
                 {5, Hetu("150799-234D")},
                 {30, "Asuntola 3"},
                 {31, "33100 TAMPERE"},
                 {200, QByteArray()}});
    Kortti(703, {{2, "Mäkelä"},
                 {3, "Mikko"},
                 {4, "Mikko"},
                 {5, Hetu("010101A345U")},
                 {225, QByteArray()},
                 {226, Linkki(kEnsihoitaja)},
                 {203, FakePvm(2024, 12, 20)},
                 {259, FakePvm(2020, 9, 1)}});
    Kortti(704, {{2, "Nieminen"},
                 {3, "Noora"},
                 {4, "Noora"},
                 {5, Hetu("241298-4565")},
                 {203, FakePvm(2024, 12, 20)},
                 {260, FakePvm(2024, 12, 20)}});
  }

  TLukuvuosiTalteen Lukuvuosi;
  TSiirtoKello Kello{EncodeDate(2026, 6, 15) + 0.4};
  TInteractionScript Script;
  TSiirtoPalvelut Palvelut;
  TTulosViesti Tulos;
};

TEST_F(TerhikkiSiirtoTest, FilesFollowTheRecordTablesByteForByte) {
  KolmeRyhmaa();
  const QString kansio = testsupport::NewTempFolder(QStringLiteral("terhikki"));
  TTerhikkiSiirto s;
  QString viesti;
  const QString pitka = QString(70, QLatin1Char('x'));
  Aja(s, QStringLiteral(" 7 "),
      [&](TCustomSiirtoForm& d) {
        EXPECT_FALSE(s.TiedostoTunnisteEdit()->Enabled());
        EXPECT_FALSE(s.LisatMemo()->Enabled());
        ValitseKansio(kansio);
        OdotaTiedostot(viesti);
        d.Tallenna->Click();
      },
      true, {QStringLiteral("  Ensimmäinen lisätieto "), QString(), pitka, QStringLiteral("Kolmas")});
  EXPECT_TRUE(Tulos.Teksti.startsWith(QStringLiteral("Tiedonsiirron tuloksena on 4 riviä.")));
  EXPECT_EQ(Virheet(s), QStringList());
  ASSERT_EQ(s.Ryhmat().size(), 3u);
  QStringList nimet;
  for (const char* n : {"KURS007.DAT", "KURS008.DAT", "KURS009.DAT", "OPPI007.DAT", "OPPI008.DAT", "OPPI009.DAT"})
    nimet << QString::fromLatin1(n);
  EXPECT_EQ(QDir(kansio).entryList(QDir::Files, QDir::Name), nimet);
  EXPECT_EQ(viesti, QStringLiteral("Tiedonsiirrossa muodostetut tiedostot:\r\nTallennushakemisto: ") +
                        QDir(kansio).absolutePath() + QStringLiteral("/\r\n") + nimet.join(QStringLiteral("\r\n")));

  // The programme goes to record 20, the memo's first two non-blank lines
  // (trimmed, the second cut to 60) to 21 and 22; the third is not used.
  const QString osoite = QStringLiteral("Opistotie 1,00100,HELSINKI,Suomi");
  auto oppi = [&](const char* Tutkinto, const char* Valm, const char* Paatt) {
    return Tiedosto({Tietue("15", QString::fromUtf8(Tutkinto), 80),
                     Tietue("20", QStringLiteral("Hoitotyön koulutusohjelma"), 90),
                     Tietue("21", QStringLiteral("Ensimmäinen lisätieto"), 90), Tietue("22", pitka, 60),
                     Tietue("25", QStringLiteral("2021-08-16"), 10), Tietue("30", QString::fromLatin1(Paatt), 10),
                     Tietue("35", QString::fromLatin1(Valm), 10), Tietue("40", QStringLiteral("Terveysopisto"), 80),
                     Tietue("43", QStringLiteral(" "), 1), Tietue("45", osoite, 80)});
  };
  const QString hoitaja = QStringLiteral("Sosiaali- ja terveysalan perustutkinto, lähihoitaja");
  struct {
    const char* Nimi;
    QString Teksti;
  } const tiedostot[] = {
      {"OPPI007.DAT", oppi(hoitaja.toUtf8().constData(), "2024-05-31", "2024-05-31")},
      {"OPPI008.DAT", oppi(hoitaja.toUtf8().constData(), "2024-12-20", "2024-12-20")},
      {"OPPI009.DAT", oppi("Ensihoitaja (AMK)", "2024-12-20", "2024-05-31")},
      // A surname cut to 60, an empty call name as 30 blanks, the study
      // address first, no start date of studies.
      {"KURS007.DAT",
       Tiedosto(Osallistuja("120304A1235", QStringLiteral("Aalto"), "Anna Maria", "Anna", "Kotikatu 1", "02100",
                            "2021-08-16") +
                Osallistuja("150799-234D", QString(65, QLatin1Char('B')), "Bo", "", "Asuntola 3", "33100", ""))},
      {"KURS008.DAT", Tiedosto(Osallistuja("241298-4565", QStringLiteral("Nieminen"), "Noora", "Noora", "Kotikatu 1",
                                           "02100", "2021-08-16"))},
      {"KURS009.DAT", Tiedosto(Osallistuja("010101A345U", QStringLiteral("Mäkelä"), "Mikko", "Mikko", "Kotikatu 1",
                                           "02100", "2020-09-01"))},
  };
  const std::map<QByteArray, int> pituudet = {{"15", 80}, {"20", 90}, {"21", 90}, {"22", 60}, {"25", 10},
                                              {"30", 10}, {"35", 10}, {"40", 80}, {"43", 1},  {"45", 80}};
  const std::map<QByteArray, int> kursPituudet = {{"15", 11}, {"20", 60},  {"25", 20}, {"30", 60},
                                                  {"35", 30}, {"40", 100}, {"45", 5},  {"50", 3},
                                                  {"55", 1},  {"57", 10},  {"60", 20}};
  for (const auto& t : tiedostot) {
    SCOPED_TRACE(t.Nimi);
    const QString polku = kansio + QString::fromLatin1(t.Nimi);
    // Windows-1252 bytes that glibc's iconv reads back as the text.
    EXPECT_EQ(testsupport::ReadAll(polku), t.Teksti.toLatin1());
    EXPECT_EQ(Iconv(polku, "WINDOWS-1252"), t.Teksti);
    const bool isKurs = QByteArray(t.Nimi).startsWith("KURS");
    for (const QByteArray& r : CrLfRivit(testsupport::ReadAll(polku)))
      EXPECT_EQ(r.size(), 2 + (isKurs ? kursPituudet : pituudet).at(r.left(2))) << r.toStdString();
  }
}

TEST_F(TerhikkiSiirtoTest, AFileNumberMustBeAPositiveNumber) {
  Kortti(701, {});
  for (const char* numero : {"0", "-3", "kymmenen", "", "7a"}) {
    SCOPED_TRACE(numero);
    TTerhikkiSiirto s;
    QString viesti;
    Aja(
        s, QString::fromLatin1(numero),
        [&](TCustomSiirtoForm& d) {
          EXPECT_TRUE(s.TiedostoTunnisteEdit()->Enabled()) << "the run did not start";
          EXPECT_FALSE(d.Tallenna->Enabled());
        },
        false, {}, 1, [&] { VastaaVirheeseen(viesti); });
    EXPECT_EQ(viesti, QStringLiteral("Tiedostotunnisteen on oltava numeerinen"));
    EXPECT_EQ(Rivit(s), QStringList());
    EXPECT_TRUE(s.Ryhmat().empty());
  }
}

TEST_F(TerhikkiSiirtoTest, TheDateFieldDecidesTheGroups) {
  // The same degree and dates, not next to each other in the search order:
  // the degree without its title between (the search sorts by the degree's
  // card, the groups by its text).
  Kortti(711, {});
  Kortti(712, {{225, QByteArray()}, {2, "Berg"}});
  Kortti(713, {{2, "Corander"}});
  // Certificates: the latest of kind 1 counts; kind 2 does not.
  const QByteArray todistukset = FakeMulti({FakePvm(2023, 12, 1), FakePvm(2024, 5, 31), FakePvm(2025, 1, 1)});
  const QByteArray lajit = FakeMulti({Luku(1), Luku(1), Luku(2)});
  for (int32_t n : {711, 712, 713}) {
    Store().PutField(QStringLiteral("OppHenk"), n, 580, todistukset);
    Store().PutField(QStringLiteral("OppHenk"), n, 581, lajit);
  }
  const QString hoitaja = QStringLiteral("Sosiaali- ja terveysalan perustutkinto, lähihoitaja");
  struct {
    const char* Nimi;
    int Valinta;
    std::vector<std::pair<int32_t, QString>> Ryhmat;
    QStringList Rivit;
  } const tapaukset[] = {
      {"field 203",
       1,
       {{1, hoitaja}, {2, QStringLiteral("Sosiaali- ja terveysalan perustutkinto")}, {3, hoitaja}},
       {QStringLiteral("1;120304A1235;Aalto"), QStringLiteral("2;120304A1235;Berg"),
        QStringLiteral("3;120304A1235;Corander")}},
      // Certificates keep the groups sorted by degree, numbered as made.
      {"field 580",
       2,
       {{2, QStringLiteral("Sosiaali- ja terveysalan perustutkinto")}, {1, hoitaja}},
       {QStringLiteral("1;120304A1235;Aalto"), QStringLiteral("2;120304A1235;Berg"),
        QStringLiteral("1;120304A1235;Corander")}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TTerhikkiSiirto s;
    int kentta = 0;
    Aja(
        s, QStringLiteral("1"), [&](TCustomSiirtoForm&) { kentta = s.ValittuKentta(); }, false, {}, t.Valinta);
    EXPECT_EQ(kentta, t.Valinta == 1 ? 203 : 580);
    std::vector<std::pair<int32_t, QString>> ryhmat;
    for (const TTerhikkiRyhma& r : s.Ryhmat()) {
      ryhmat.emplace_back(r.Nro, r.Tutkinto);
      EXPECT_EQ(r.ValmPvm, QStringLiteral("31.05.2024"));
    }
    EXPECT_EQ(ryhmat, t.Ryhmat);
    QStringList alut;
    for (const QString& r : Rivit(s)) alut << r.section(QLatin1Char(';'), 0, 2);
    EXPECT_EQ(alut, t.Rivit);
  }
  // The box offers the fields in the table's order.
  TTerhikkiSiirto s;
  Aja(s, QStringLiteral("1"));
  ASSERT_EQ(s.ValmPvmKentat().size(), 3u);
  EXPECT_EQ(s.ValmPvmKentat()[0].Numero, 203);
  EXPECT_EQ(s.ValmPvmKentat()[1].Numero, 580);
  EXPECT_EQ(s.ValmPvmKentat()[2].Numero, 1760);
}

TEST_F(TerhikkiSiirtoTest, MissingDataIsReportedAndTheGraduateKept) {
  Kortti(721, {{226, QByteArray()},
               {225, QByteArray()},
               {203, QByteArray()},
               {260, QByteArray()},
               {5, Hetu("120304A1236")},
               {20, QByteArray()},
               {21, QByteArray()},
               {8, QByteArray()}});
  TTerhikkiSiirto s;
  Aja(s, QStringLiteral("4"));
  const QString kortti = QStringLiteral("Aalto Anna Maria (721): ");
  QStringList odotus;
  for (const char* v : {"Valmistumispäivä puuttuu.", "Koulutuksen/tutkinnon päättymispvm puuttuu", "Tutkinto puuttuu.",
                        "vaillinainen henkilötunnus", "Luokka puuttuu", "lähiosoite puuttuu.",
                        "postiosoite puuttuu tai on virheellinen."})
    odotus << kortti + QString::fromUtf8(v);
  EXPECT_EQ(Virheet(s), odotus);
  ASSERT_EQ(s.Ryhmat().size(), 1u);
  EXPECT_EQ(s.Ryhmat()[0].Nro, 4);
  EXPECT_EQ(s.Ryhmat()[0].Tutkinto, QString());
  EXPECT_EQ(Rivit(s), QStringList{QStringLiteral("4;;Aalto;;Anna Maria;Anna;;;837; ;16.08.2021;246")});
}

// Group numbers pass the three digits of the file names: the run is
// refused and leaves nothing to save or print.
TEST_F(TerhikkiSiirtoTest, GroupNumbersPast999AreRefused) {
  KolmeRyhmaa();
  for (const auto& [numero, sallittu] : std::vector<std::pair<const char*, bool>>{{"997", true}, {"998", false}}) {
    SCOPED_TRACE(numero);
    TTerhikkiSiirto s;
    QString viesti;
    bool tallenna = false;
    std::function<void()> odota;
    if (!sallittu) odota = [&] { VastaaVirheeseen(viesti); };
    Aja(
        s, QString::fromLatin1(numero), [&](TCustomSiirtoForm& d) { tallenna = d.Tallenna->Enabled(); }, false, {}, 1,
        odota);
    EXPECT_EQ(tallenna, sallittu);
    EXPECT_EQ(s.Ryhmat().size(), sallittu ? 3u : 0u);
    if (sallittu) {
      EXPECT_EQ(s.Ryhmat().back().Nro, 999);
    } else {
      EXPECT_TRUE(viesti.contains(QStringLiteral("999"))) << viesti.toStdString();
    }
  }
}

// A group whose file cannot be written is skipped with its message; its
// other file is not left behind, an older file of its name stays as it
// was, and the other groups are written.
TEST_F(TerhikkiSiirtoTest, AGroupThatCannotBeWrittenIsSkipped) {
  KolmeRyhmaa();
  const QString kansio = testsupport::NewTempFolder(QStringLiteral("terhikki-esto"));
  ASSERT_TRUE(QDir(kansio).mkdir(QStringLiteral("KURS008.DAT")));
  {
    QFile vanha(kansio + QStringLiteral("OPPI008.DAT"));
    ASSERT_TRUE(vanha.open(QIODevice::WriteOnly));
    vanha.write("vanha");
  }
  TTerhikkiSiirto s;
  QString viesti;
  Aja(s, QStringLiteral("7"), [&](TCustomSiirtoForm& d) {
    ValitseKansio(kansio);
    EiVoiLuoda();
    OdotaTiedostot(viesti);
    d.Tallenna->Click();
  });
  EXPECT_EQ(testsupport::ReadAll(kansio + QStringLiteral("OPPI008.DAT")), QByteArray("vanha"));
  EXPECT_EQ(QDir(kansio).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
            QStringList({QStringLiteral("KURS007.DAT"), QStringLiteral("KURS008.DAT"), QStringLiteral("KURS009.DAT"),
                         QStringLiteral("OPPI007.DAT"), QStringLiteral("OPPI008.DAT"), QStringLiteral("OPPI009.DAT")}));
  EXPECT_TRUE(QFileInfo(kansio + QStringLiteral("KURS008.DAT")).isDir());
  EXPECT_TRUE(viesti.endsWith(QStringLiteral("KURS007.DAT\r\nKURS009.DAT\r\nOPPI007.DAT\r\nOPPI009.DAT")))
      << viesti.toStdString();
}

// The process's file size limit for a while: a file that grows past it
// cannot be completed, as on a full disk.
class TTiedostoRaja {
 public:
  explicit TTiedostoRaja(qint64 Tavuja) {
    FSignaali = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &FVanha);
    rlimit r = FVanha;
    r.rlim_cur = static_cast<rlim_t>(Tavuja);
    setrlimit(RLIMIT_FSIZE, &r);
  }
  ~TTiedostoRaja() {
    setrlimit(RLIMIT_FSIZE, &FVanha);
    std::signal(SIGXFSZ, FSignaali);
  }
  TTiedostoRaja(const TTiedostoRaja&) = delete;
  TTiedostoRaja& operator=(const TTiedostoRaja&) = delete;

 private:
  rlimit FVanha{};
  void (*FSignaali)(int) = SIG_DFL;
};

// A participant file that cannot be completed once its institution file
// is in place: the group is skipped with its message, the older pair of its
// files stays as it was, and the other groups are written.
TEST_F(TerhikkiSiirtoTest, AParticipantFileThatCannotBeCompletedTakesTheInstitutionFileBack) {
  KolmeRyhmaa();
  const QString malli = testsupport::NewTempFolder(QStringLiteral("terhikki-malli"));
  const QString kansio = testsupport::NewTempFolder(QStringLiteral("terhikki-taysi"));
  for (const char* n : {"OPPI007.DAT", "KURS007.DAT"}) {
    QFile vanha(kansio + QString::fromLatin1(n));
    ASSERT_TRUE(vanha.open(QIODevice::WriteOnly));
    vanha.write("vanha");
  }
  TTerhikkiSiirto s;
  QString viesti;
  Aja(s, QStringLiteral("7"), [&](TCustomSiirtoForm& d) {
    ValitseKansio(malli);
    QString mallinViesti;
    OdotaTiedostot(mallinViesti);
    d.Tallenna->Click();
    // Room for every institution file and for the participant files of
    // one graduate; group 7's two graduates do not fit.
    qint64 raja = 0;
    for (const char* n : {"OPPI007.DAT", "OPPI008.DAT", "OPPI009.DAT"})
      raja = std::max(raja, QFileInfo(malli + QString::fromLatin1(n)).size());
    ASSERT_GT(QFileInfo(malli + QStringLiteral("KURS007.DAT")).size(), raja);
    for (const char* n : {"KURS008.DAT", "KURS009.DAT"})
      ASSERT_LE(QFileInfo(malli + QString::fromLatin1(n)).size(), raja) << n;
    ValitseKansio(kansio);
    EiVoiLuoda();
    OdotaTiedostot(viesti);
    TTiedostoRaja taysi(raja);
    d.Tallenna->Click();
  });
  for (const char* n : {"OPPI007.DAT", "KURS007.DAT"})
    EXPECT_EQ(testsupport::ReadAll(kansio + QString::fromLatin1(n)), QByteArray("vanha")) << n;
  for (const char* n : {"OPPI008.DAT", "KURS008.DAT", "OPPI009.DAT", "KURS009.DAT"})
    EXPECT_EQ(testsupport::ReadAll(kansio + QString::fromLatin1(n)), testsupport::ReadAll(malli + QString::fromLatin1(n)))
        << n;
  EXPECT_EQ(QDir(kansio).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
            QStringList({QStringLiteral("KURS007.DAT"), QStringLiteral("KURS008.DAT"), QStringLiteral("KURS009.DAT"),
                         QStringLiteral("OPPI007.DAT"), QStringLiteral("OPPI008.DAT"), QStringLiteral("OPPI009.DAT")}));
  EXPECT_TRUE(viesti.endsWith(QStringLiteral("KURS008.DAT\r\nKURS009.DAT\r\nOPPI008.DAT\r\nOPPI009.DAT")))
      << viesti.toStdString();
}

// Errors ask before saving; No writes nothing.
TEST_F(TerhikkiSiirtoTest, ErrorsAskBeforeSaving) {
  Kortti(731, {{203, QByteArray()}});
  TTerhikkiSiirto s;
  Aja(s, QStringLiteral("1"), [&](TCustomSiirtoForm& d) {
    Script.ExpectModal(QStringLiteral("Tiedonsiirrossa virheitä"), [](TCustomForm& f) {
      auto& o = dynamic_cast<TOptionRequForm&>(f);
      EXPECT_EQ(o.Viesti->Text(),
                QStringLiteral("Tiedonsiirrossa on 1 virhe. Haluatko tallentaa tiedoston siitä huolimatta?"));
      o.No->Click();
      return o.ModalResult();
    });
    d.Tallenna->Click();
  });
}

// The forms as a PDF: one per group with the logo, the graduates and the
// signature fields; the identification lines end in the group numbers.
TEST_F(TerhikkiSiirtoTest, TheConfirmationFormsPrintOnePerGroup) {
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  if (pdftotext.isEmpty() || pdftoppm.isEmpty()) GTEST_SKIP() << "poppler-utils not installed";
  KolmeRyhmaa();
  const QString kansio = testsupport::NewTempFolder(QStringLiteral("terhikki-pdf"));
  const QString pdf = kansio + QStringLiteral("lomakkeet.pdf");
  Palvelut.Kohde = PdfTiedosto;
  Palvelut.Tiedosto = pdf;
  TTerhikkiSiirto s;
  Aja(s, QStringLiteral("7"), [&](TCustomSiirtoForm& d) { d.Tulosta->Click(); }, false, {QStringLiteral("Lisärivi")});
  ASSERT_TRUE(QFile::exists(pdf));
  EXPECT_EQ(s.Caption(), QStringLiteral("Siirto Terhikkiin"));
  QStringList sivut;
  for (int sivu = 1; sivu <= 4; ++sivu) {
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-f"), QString::number(sivu), QStringLiteral("-l"), QString::number(sivu),
                        QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    if (p.exitCode() != 0) break;
    sivut << QString::fromUtf8(p.readAllStandardOutput()).simplified();
  }
  ASSERT_EQ(sivut.size(), 3) << sivut.join(QStringLiteral("\n---\n")).toStdString();
  const QStringList nimet[] = {{QStringLiteral("Aalto Anna Maria"), QStringLiteral("Bo")},
                               {QStringLiteral("Nieminen Noora")},
                               {QStringLiteral("Mäkelä Mikko")}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const QString& t = sivut[i];
    EXPECT_TRUE(t.contains(QStringLiteral("OPPILAITOKSEN VAHVISTUS TERVEYDENHUOLLON AMMATTIIN JOHTAVAN")));
    EXPECT_TRUE(t.contains(QStringLiteral("Tiedoston tunnistusnumero : %1").arg(7 + i)));
    EXPECT_TRUE(t.contains(QStringLiteral("Paikka ja aika")));
    EXPECT_TRUE(t.contains(QStringLiteral("Opintokokonaisuuden vastuuopettajan allekirjoitus ja nimenselvennys")));
    EXPECT_TRUE(t.contains(QStringLiteral("Terveysopisto")));
    EXPECT_TRUE(t.contains(QStringLiteral("Lisärivi")));
    for (const QString& n : nimet[i]) EXPECT_TRUE(t.contains(n)) << n.toStdString();
  }
  // The graduate without a start date shows the group's.
  EXPECT_TRUE(sivut[0].contains(QStringLiteral("150799-234D")));
  EXPECT_EQ(sivut[0].count(QStringLiteral("16.08.2021")), 2);
  EXPECT_TRUE(sivut[2].contains(QStringLiteral("01.09.2020")));

  // The first page at 96 dpi: the logo 25 mm from the left and 10 mm from
  // the top, 75 x 105 screen pixels; the title bold and dark beside it.
  const QString kuvaNimi = kansio + QStringLiteral("sivu1");
  ASSERT_EQ(QProcess::execute(pdftoppm,
                              {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-f"), QStringLiteral("1"),
                               QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, kuvaNimi}),
            0);
  TBitmap kuva;
  kuva.LoadFromFile(kuvaNimi + QStringLiteral(".png"));
  kuva.SaveToFile(testsupport::RenderPath(QStringLiteral("terhikki_lomake_sivu1.png")));
  EXPECT_NEAR(kuva.Width(), 794, 3);
  EXPECT_NEAR(kuva.Height(), 1123, 3);
  // The logo's blue: its bounding box.
  int vasen = kuva.Width(), yla = kuva.Height(), oikea = -1, ala = -1;
  for (int y = 0; y < kuva.Height() / 3; ++y)
    for (int x = 0; x < kuva.Width() / 2; ++x) {
      const TColor c = kuva.Canvas()->Pixels(x, y);
      const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
      if (b > 150 && r < 80 && g < 120) {
        vasen = std::min(vasen, x);
        oikea = std::max(oikea, x);
        yla = std::min(yla, y);
        ala = std::max(ala, y);
      }
    }
  ASSERT_GE(oikea, 0) << "no logo";
  // The blue ring and bar lie inside the logo's 75 x 105 rectangle.
  const int logoVasen = 94, logoYla = 38;
  EXPECT_GE(vasen, logoVasen - 2);
  EXPECT_LE(oikea, logoVasen + 75 + 2);
  EXPECT_GE(yla, logoYla - 2);
  EXPECT_LE(ala, logoYla + 105 + 2);
  EXPECT_GT(oikea - vasen, 40) << "the ring is drawn at its size";
}

}  // namespace
