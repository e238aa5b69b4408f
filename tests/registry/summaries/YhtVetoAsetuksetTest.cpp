// The saved parameters of the summaries: the definition text of each kind
// read back as written, the rules of its keys and values.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>

#include "registry/summaries/YhtVetoAsetukset.h"

namespace {

QByteArray YaLuvut(std::initializer_list<int32_t> L) {
  QByteArray b;
  for (int32_t n : L)
    for (int i = 0; i < 4; ++i) b += static_cast<char>((static_cast<uint32_t>(n) >> (8 * i)) & 0xff);
  return b;
}

// A record filled with values other than its defaults.
struct TYaTapaus {
  const char* Nimi;
  std::function<std::unique_ptr<TYhteenveto>()> Tee;
  std::function<void(TYhteenveto&)> Tayta;
};

void YaYhteiset(TYhteenveto& Y) {
  Y.SetOtsikko(QStringLiteral("Kevät 2026\r\nLukio\r\n"));
  Y.SetAllekirjoitus(true);
  Y.SetTulVaakaanIdx(1);
  Y.SetAakkostus(QStringLiteral("K2&K3"));
  Y.SetOpiskelijaIdx(2);
  Y.SetTunnisteet(true);
  Y.SetEiTyhjia(true);
  Y.SetEiLapsia(true);
  Y.SetYhtTyyppi(1);
  // A number whose low bytes are CR LF.
  Y.SetValitut(YaLuvut({0x0a0d, 7}));
}

}  // namespace

// Every kind's text read into a fresh record writes the same text again.
TEST(YhtVetoAsetuksetTest, EachKindReadsBackWhatItWrote) {
  const TYaTapaus tapaukset[] = {
      {"arvyht", [] { return std::make_unique<TArvyhteenveto>(); },
       [](TYhteenveto& Y) {
         auto& a = static_cast<TArvyhteenveto&>(Y);
         a.Arvosanat = YaLuvut({4, 5, 0x0a0d});
         a.Keskiarvo = QByteArray(1, '\x03');
         a.SamanNim = false;
         a.Opettaja = QByteArray("\x0d\x0a", 2);
         a.Laajuudet = {false, true, true, false, true};
         a.Alkupvm = QByteArray("\x0f\xd4\x21", 3);
         a.Loppupvm = QByteArray("\x0f\xd6\x3e", 3);
         a.Aikarajaus = QByteArray(1, '\x02');
         a.HuomioiHistoria = true;
         a.EnsimmainenSuoritus = true;
       }},
      {"valyht", [] { return std::make_unique<TValintayhteenveto>(); },
       [](TYhteenveto& Y) {
         auto& v = static_cast<TValintayhteenveto&>(Y);
         v.Vuosivalinta = true;
         v.Vuosi = 2;
         v.Jaksovalinta = false;
         v.Laajuudet = {false, false, false, true, false};
       }},
      {"poisyht", [] { return std::make_unique<TPoissayhteenveto>(); },
       [](TYhteenveto& Y) {
         auto& p = static_cast<TPoissayhteenveto&>(Y);
         p.Vahintaan = QByteArray(1, '\x05');
         p.Enintaan = QByteArray(1, '\x0a');
         p.Polotyypit = YaLuvut({1, 3});
         p.MerkintaSyyt = YaLuvut({2});
         p.LyhytNimi = true;
         p.Henkkunta = QByteArray(1, '\x2a');
         p.Ryhmittely = QByteArray(1, '\x01');
         p.Tunnit = true;
       }},
      {"tilasto", [] { return std::make_unique<TTilastoyhteenveto>(); },
       [](TYhteenveto& Y) {
         auto& t = static_cast<TTilastoyhteenveto&>(Y);
         t.Tilastoitavat = TilastoBitti(tvMiehet) | TilastoBitti(tvNaiset) | TilastoBitti(tvSkipTunnustamiset);
         t.Jaksovalinta = true;
         t.Jakso = 3;
         t.Alku = QByteArray("\x0f\xd4\x21", 3);
       }},
      {"kaytyht", [] { return std::make_unique<TKaytosyhteenveto>(); },
       [](TYhteenveto& Y) {
         auto& k = static_cast<TKaytosyhteenveto&>(Y);
         k.Arvosanat = YaLuvut({9});
         k.Keskiarvo = QByteArray(1, '\x02');
         k.SamanNim = false;
         k.Loppupvm = QByteArray("\x0f\xd6\x3e", 3);
       }},
  };
  for (const TYaTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    auto a = t.Tee();
    YaYhteiset(*a);
    t.Tayta(*a);
    const QByteArray teksti = a->Maaritys();
    auto b = t.Tee();
    b->LueMaaritys(teksti);
    EXPECT_EQ(b->Maaritys(), teksti);
    EXPECT_EQ(b->Otsikko(), a->Otsikko());
    EXPECT_EQ(b->Valitut(), a->Valitut());
    EXPECT_TRUE(teksti.endsWith("\r\n"));
    EXPECT_TRUE(teksti.startsWith("OTSIKKOSTR#Kev\xe4t 2026#13#10Lukio#13#10\r\nALLEKIRJ#1\r\nVAAKAAN#1\r\n"))
        << teksti.toStdString();
  }
}

// The keys' order and forms of the grade summary; a plain record stores no
// kind.
TEST(YhtVetoAsetuksetTest, GradeSummaryWritesItsKeysAfterTheCommonOnes) {
  TArvyhteenveto a;
  a.SetAakkostus(QStringLiteral("K2"));
  QStringList avaimet;
  for (const QByteArray& r : a.Maaritys().split('\n'))
    if (!r.trimmed().isEmpty()) avaimet << QString::fromLatin1(r.left(r.indexOf('#')));
  EXPECT_EQ(avaimet.join(QLatin1Char(',')),
            QStringLiteral("OTSIKKOSTR,ALLEKIRJ,VAAKAAN,AAKK,OPISK,TUNN,TYHJ,LAPS,TYYP,VALITUT,ARVOSAN,KESKIARV,"
                           "YHDARV,OPE,OV,OP,TKI,OSP,TUNNIT,ALKU,LOPPU,RAJAUS,HISTORIA,VAINEKA"));
  EXPECT_TRUE(a.Maaritys().contains("\r\nKESKIARV#\x01\r\nYHDARV#1\r\n"));
  TTulosteLaji laji;
  EXPECT_FALSE(TYhteenveto().Laji(laji));
  EXPECT_FALSE(TYhteenveto().Tallenna()) << "no name, no kind: nothing stored";
}

// Values as they are read: empty year, empty tab, a boolean other than 1,
// keys another kind owns, and a statistics set out of range.
TEST(YhtVetoAsetuksetTest, ValuesFollowTheirReadingRules) {
  TValintayhteenveto v;
  v.Vuosivalinta = true;
  v.Vuosi = 5;
  v.LueMaaritys("VUOSI#\r\nJAKSO#2\r\nTYYP#\r\nTUNN#2\r\nTYHJ#1\r\nVAHINTAAN#3\r\n");
  EXPECT_FALSE(v.Vuosivalinta);
  EXPECT_EQ(v.Vuosi, 0);
  EXPECT_TRUE(v.Jaksovalinta);
  EXPECT_EQ(v.Jakso, 2);
  EXPECT_EQ(v.YhtTyyppi(), 1) << "a tab that is no number is tab 1";
  EXPECT_FALSE(v.Tunnisteet());
  EXPECT_TRUE(v.EiTyhjia());
  EXPECT_TRUE(v.Maaritys().contains("\r\nVUOSI#\r\nJAKSO#2\r\n"));

  TTilastoyhteenveto t;
  t.LueMaaritys("TILASTO#70000\r\nJAKSO#4\r\nALKU#abc\r\n");
  EXPECT_EQ(t.Tilastoitavat, TilastoBitti(tvYhteensa)) << "out of range: skipped";
  EXPECT_EQ(t.Jakso, 4) << "the lines after it are still read";
  EXPECT_EQ(t.Alku, QByteArray("abc"));
  t.LueMaaritys("TILASTO#65535");
  EXPECT_EQ(t.Tilastoitavat, 65535);

  // A value may end in CR LF when no key follows it directly.
  TArvyhteenveto a;
  a.LueMaaritys(QByteArray("ARVOSAN#\x0d\x0a\x00\x00\r\nOPE#x\r\nVAINEKA#1", 30));
  EXPECT_EQ(a.Arvosanat, QByteArray("\x0d\x0a\x00\x00", 4));
  EXPECT_EQ(a.Opettaja, QByteArray("x"));
  EXPECT_TRUE(a.EnsimmainenSuoritus);
}

// Clearing resets each kind to its defaults, the absence summary's mark
// reasons with its other lists.
TEST(YhtVetoAsetuksetTest, ClearingResetsEveryList) {
  TPoissayhteenveto p;
  p.MerkintaSyyt = YaLuvut({1});
  p.Polotyypit = YaLuvut({2});
  p.SetNumero(7);
  p.SetNimi(QStringLiteral("Vanha"));
  p.Tyhjaa();
  EXPECT_TRUE(p.MerkintaSyyt.isEmpty());
  EXPECT_TRUE(p.Polotyypit.isEmpty());
  EXPECT_EQ(p.Aikarajaus, QByteArray(1, '\x01'));
  EXPECT_EQ(p.Numero(), -1);
  EXPECT_TRUE(p.Nimi().isEmpty());
  EXPECT_EQ(p.OikeusRyhmalla(), -1);
  TArvyhteenveto a;
  EXPECT_TRUE(a.SamanNim);
  EXPECT_TRUE(a.Laajuudet.Opintoviikot);
  EXPECT_EQ(a.Keskiarvo, QByteArray(1, '\x01'));
}
