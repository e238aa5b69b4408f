/*
 * Keeps the catalogue of selectable columns for the entity lists and turns it into text rows, and
 * also adds grid columns from tables. The catalogue walks a fixed table of families, drops the
 * lines whose feature the school does not use, and appends the school's own searches to the
 * families that take them. Each row is comma separated with quoted texts, and SarakeKatalogiKentat
 * splits such a row back into its fields. The two column helpers at the end do not read the
 * catalogue; they hand new columns to a grid and set them up.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlKatalogi.h"

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "vakri/grid/VakriRyhmittelyCtrlInfo.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPohja.h"
#include "vakri/model/VakriBase.h"

namespace {

// When a line is listed.
enum TEhto : uint8_t { eAina, eICS, eTALajit, eTAMoodi, eKierto, eArvKerrat };
// Guidance after the caption.
enum TOhje : uint8_t { oEi, oMuutJaVaraukset, oVainVaraukset };

// One selectable column. The table fills it by position and most lines stop after the text, so the
// last two fields need their defaults, and new fields belong at the end.
struct TKatalogiSarake {
  // The column number, written first in the row. In the period family 800 to 805, 895 and 896 are
  // the numbers the period grid gives its columns.
  int Nro;
  // Text number for LocText, not tied to one column: 3473 serves several families.
  int Teksti;
  const char* Oletus;
  TEhto Ehto = eAina;
  // Comes after the condition, so a line with guidance must spell out eAina as well, as 1303 does.
  TOhje Ohje = oEi;
};

// One group of columns, whose title becomes the third field of each of its rows.
struct TKatalogiPerhe {
  // Compared with HakuBase() to find the searches that belong to this family; it is not added to
  // the column numbers, which are written out in full.
  int Base;
  int Teksti;
  const char* Oletus;
  // Whether the school's own searches are appended after the fixed lines.
  bool Haut;
  // Drops the whole family, searches included, when the school does not use working time types.
  bool VainTALajit;
  // An initializer_list does not own its elements. Here they live as long as the static table, but
  // a family built from a local braced list and returned from a function would point to dead data.
  std::initializer_list<TKatalogiSarake> Sarakkeet;
};


// The order here is the order of the catalogue, for families and lines alike, and it need not
// follow the numbers: 1301 comes before 1300, and 190 opens the students. The literals hold
// letters such as ä, so they are read with fromUtf8.
const TKatalogiPerhe Perheet[] = {
    {100, 9, "Opiskelijat", true, false,
     {{190, 6525, "Opiskelijan koulu"},
      {100, 3587, "Opiskelijan luokka"},
      {101, 5497, "Opiskelijan nimi"},
      {109, 3437, "Opiskelijan sukupuoli"},
      {107, 3474, "Opiskelijan kurssivalinnat (ov)"},
      {102, 3586, "Opiskelijan valintamäärä (ov)"},
      {103, 3585, "Opiskelijan sijoitetut tunnit"},
      {104, 3584, "Opiskelijan sijoittamattomat tunnit"},
      {105, 3583, "Opiskelijan ryhmävalinnat"},
      {106, 3582, "Opiskelijan kurssivalinnat"},
      {196, 3436, "Opiskelijan kustannuspaikka"},
      {181, 6526, "Opiskelijan laskentatunniste1"},
      {182, 6527, "Opiskelijan laskentatunniste2"},
      {195, 3473, "Piilota työjärjestys Hoplossa"},
      {108, 3444, "Opiskelijan korttinumero"},
      {150, 9321, "Tiedostonimi (.ics)", eICS}}},
    {200, 15, "Luokat", false, false,
     {{290, 6528, "Luokan koulu"},
      {200, 84, "Lyhenne"},
      {207, 6529, "Luokan selite"},
      {202, 3516, "Luokan luokka-aste"},
      {201, 3580, "Luokan opiskelijamäärä"},
      {206, 6530, "Erityisluokka"},
      {203, 3449, "Luokan tuntimäärä"},
      {204, 3448, "Luokan tot. tuntimäärä"},
      {205, 3447, "Luokan Vaje/ylitys"},
      {296, 3435, "Luokan kustannuspaikka"},
      {281, 6531, "Luokan laskentatunniste1"},
      {282, 6532, "Luokan laskentatunniste2"},
      {295, 3473, "Piilota työjärjestys Hoplossa"}}},
    {300, 6, "Opettajat", true, false,
     {{300, 84, "Lyhenne"},
      {301, 3579, "Opettajan nimi"},
      {313, 6533, "Opettajan selite"},
      {302, 3484, "Tuntiopettaja"},
      {318, 9322, "Virka/toimi"},
      {314, 8859, "Työsuhde"},
      {303, 3483, "Kokonaistyöaika"},
      {307, 3472, "Opetusta"},
      {304, 3482, "Muuta työtä"},
      {305, 3481, "Suunn. kokonaistyöaika"},
      {308, 3471, "Suunn. opetusta"},
      {306, 3480, "Suunn. muuta työtä"},
      {309, 3470, "Vaje/ylitys, kokonaistyöaika"},
      {310, 3469, "Vaje/ylitys, opetus"},
      {311, 3468, "Vaje/ylitys, muu työ"},
      {396, 3434, "Opettajan kustannuspaikka"},
      {381, 6534, "Opettajan laskentatunniste1"},
      {382, 6535, "Opettajan laskentatunniste2"},
      {315, 8860, "Opettajan opetustyöviikot"},
      {316, 8861, "Opettajan työsuhde alkaa"},
      {317, 8862, "Opettajan työsuhde loppuu"},
      {320, 11194, "TAS-huomautus"},
      {319, 10199, "Esimies"},
      {321, 127, "Opetustila"},
      {322, 40, "Muut resurssit"},
      {398, 3534, "Väri"},
      {395, 3473, "Piilota työjärjestys Hoplossa"},
      {312, 3443, "Opettajan korttinumero"},
      {350, 9321, "Tiedostonimi (.ics)", eICS}}},
    {400, 19, "Opetustilat", true, false,
     {{400, 3578, "Opetustilan lyhenne"},
      {401, 3577, "Opetustilan nimi"},
      {404, 6536, "Opetustilan kuvaus"},
      {405, 6537, "Opetustilan paikkamäärä"},
      {406, 6538, "Opetustilan tunteja/viikko"},
      {403, 3433, "Opetustilan Tot. tuntimäärä"},
      {496, 3432, "Opetustilan kustannuspaikka"},
      {481, 6539, "Opetustilan laskentatunniste1"},
      {482, 6540, "Opetustilan laskentatunniste2"},
      {497, 3508, "Opetustilan tunnistetieto"},
      {498, 3528, "Opetustilan väri"},
      {495, 3473, "Piilota työjärjestys Hoplossa"},
      {407, 8597, "Estä Hoplossa"},
      {402, 3514, "Opetustilan korttinumero"},
      {450, 9321, "Tiedostonimi (.ics)", eICS}}},
    {1800, 41, "Henkilökunta", true, false,
     {{1800, 84, "Lyhenne"},
      {1801, 9977, "Henkilö"},
      {1818, 9968, "Tehtävä"},
      {1804, 3431, "Kuvaus"},
      {1803, 3430, "Toteutunut tuntimäärä"},
      {1896, 3429, "Kustannuspaikka (KP)"},
      {1881, 6541, "Laskentatunniste1 (Tun1)"},
      {1882, 6542, "Laskentatunniste1 (Tun2)"},
      {1895, 3473, "Piilota työjärjestys Hoplossa"},
      {1807, 8597, "Estä Hoplossa"},
      {1898, 3527, "Väri"},
      {1802, 3442, "Korttinumero"},
      {1850, 9321, "Tiedostonimi (.ics)", eICS}}},
    {500, 40, "Muut resurssit", true, false,
     {{500, 3576, "Resurssin lyhenne"},
      {501, 3575, "Resurssin nimi"},
      {504, 3431, "Resurssin kuvaus"},
      {503, 3430, "Resurssin Tot. tuntimäärä"},
      {596, 3429, "Resurssin kustannuspaikka"},
      {581, 6541, "Resurssin laskentatunniste1"},
      {582, 6542, "Resurssin laskentatunniste2"},
      {595, 3473, "Piilota työjärjestys Hoplossa"},
      {507, 8597, "Estä Hoplossa"},
      {597, 3507, "Resurssin tunnistetieto"},
      {598, 3527, "Resurssin väri"},
      {502, 3442, "Resurssin korttinumero"},
      {550, 9321, "Tiedostonimi (.ics)", eICS}}},
    {600, 45, "Kurssit", true, false,
     {{600, 3578, "Lyhenne"},
      {601, 17, "Kurssi"},
      {602, 93, "Kurssityyppi"},
      {611, 3523, "Kurssin sijoitustyyppi"},
      {603, 130, "Koodi"},
      {651, 2599, "Yksikkö"},
      {650, 10183, "Opsi"},
      {604, 3574, "Kurssin luokat"},
      {605, 3573, "Kurssin luokka-aste"},
      {606, 3572, "Kurssin kesto"},
      {612, 3556, "Kurssin lähiopetustunteja"},
      {607, 3571, "Kurssin ryhmämäärä"},
      {608, 3570, "Kurssin valinneita lkm"},
      {609, 3569, "Kurssin valinneista ilman ryhmää"},
      {613, 3496, "Kurssin opettaja"},
      {614, 3495, "Kurssin opetustila"},
      {615, 40, "Muut resurssit"},
      {628, 9702, "Kurssin arviointikertojen lkm (aineittaiset ryhmät)", eArvKerrat},
      {625, 9703, "Kurssin arviointikerrat (aineittaiset ryhmät)", eArvKerrat},
      {627, 9704, "Kurssin arviointiväli (aineittaiset ryhmät)", eArvKerrat},
      {610, 3568, "Kurssin korttinumerot"}}},
    {700, 29, "Ryhmät", true, false,
     {{700, 3566, "Ryhmän nimi"},
      {714, 3509, "Ryhmän kurssikoodi"},
      {701, 3565, "Ryhmätunnus"},
      {751, 2599, "Yksikkö"},
      {750, 10183, "Opsi"},
      {715, 126, "Kesto"},
      {729, 10256, "Suunn. kesto"},
      {730, 2849, "Jaksotettu"},
      {731, 80, "Jaksottamatta"},
      {702, 3564, "Luokittainen ryhmä"},
      {719, 3428, "Ryhmän luokka-aste"},
      {720, 7905, "Ryhmän opiskelijoiden koulut"},
      {703, 3563, "Ryhmän luokat"},
      {704, 3562, "Ryhmän opiskelijamäärä"},
      {724, 9323, "Ryhmän vastuuopettaja"},
      {705, 3496, "Opettaja"},
      {706, 3560, "Ryhmän huone"},
      {728, 41, "Henkilökunta"},
      {707, 3559, "Ryhmän muut resurssit"},
      {708, 3522, "Ryhmän kurssityyppi"},
      {709, 3521, "Ryhmän sijoitustyyppi"},
      {710, 3520, "Ryhmän maksimikoko"},
      {737, 12460, "Estä maksimikoon ylitys opettajilta Hoplossa"},
      {718, 3427, "Ryhmän tarjotinpalkin numero"},
      {738, 28835, "Opintojaksossa"},
      {713, 3506, "Jaksoissa"},
      {716, 3467, "Päättyy jaksossa"},
      {733, 2800, "Alkamispäivä"},
      {734, 3843, "Päättymispäivä"},
      {717, 3426, "Ryhmän tuntimäärä"},
      {726, 9486, "Ryhmän työmäärä"},
      {796, 3425, "Ryhmän kustannuspaikka"},
      {781, 6543, "Ryhmän laskentatunniste1"},
      {782, 6544, "Ryhmän laskentatunniste2"},
      {783, 6545, "Ryhmän laskentatunniste3"},
      {784, 8155, "Ryhmän tilinumero"},
      {785, 8156, "Ryhmän tunniste"},
      {786, 8595, "Työmäärissä voimassaolo alkaa"},
      {787, 8596, "Työmäärissä voimassaolo loppuu"},
      {732, 3465, "Projekti"},
      {790, 10963, "Työaikalaji", eTALajit},
      {792, 11523, "Työn luonne", eTAMoodi},
      {735, 12426, "Ilmoittautuminen alkaa (eHOPS)"},
      {736, 12425, "Ilmoittautuminen päättyy (eHOPS)"},
      {712, 3510, "Lukittu"},
      {723, 9294, "Reunatunti (suositellaan opetettavaksi päivän alussa tai lopussa)"},
      {739, 30654, "Kiertotuntipositio", eKierto},
      {711, 3515, "Arviointikirjan muutokset"},
      {725, 9705, "Ryhmän arviointikerrat (aineittaiset ryhmät)", eArvKerrat},
      {727, 9706, "Ryhmän arviointiväli (aineittaiset ryhmät)", eArvKerrat},
      {721, 8480, "Ryhmän muut tehtävät"},
      {722, 8863, "Ryhmän opiskelijat"}}},
    {1600, 3466, "Projektit", false, false,
     {{1600, 84, "Lyhenne"},
      {1601, 7, "Nimi"},
      {1602, 126, "Kesto"},
      {1603, 9487, "Työmäärä"},
      {1696, 3424, "Kustannuspaikka"},
      {1681, 6546, "Projektin laskentatunniste1"},
      {1682, 6547, "Projektin laskentatunniste2"}}},
    {1500, 194, "Muut tehtävät", true, false,
     {{1500, 7, "Nimi"},
      {1501, 126, "Kesto"},
      {1529, 10256, "Suunn. kesto"},
      {1530, 2849, "Jaksotettu"},
      {1531, 80, "Jaksottamatta"},
      {1526, 9487, "Työmäärä"},
      {1502, 8, "Opettaja"},
      {1508, 6568, "Tehtävän tyyppi"},
      {1504, 138, "Sijoitustyyppi"},
      {1505, 17, "Kurssi"},
      {1511, 8481, "Opetusryhmä"},
      {1506, 3465, "Projekti"},
      {1503, 3506, "Jaksoissa"},
      {1533, 2800, "Alkamispäivä"},
      {1534, 3843, "Päättymispäivä"},
      {1509, 15, "Luokat"},
      {1510, 91, "Opiskelijoita"},
      {1507, 9, "Opiskelijat"},
      {1596, 3424, "Kustannuspaikka"},
      {1581, 6548, "Muun tehtävän laskentatunniste1"},
      {1582, 6549, "Muun tehtävän laskentatunniste2"},
      {1583, 6550, "Muun tehtävän laskentatunniste3"},
      {1584, 8157, "Muun tehtävän tilinumero"},
      {1585, 8158, "Muun tehtävän tunniste"},
      {1586, 8595, "Työmäärissä voimassaolo alkaa"},
      {1587, 8596, "Työmäärissä voimassaolo loppuu"},
      {1512, 3515, "Arviointikirjan muutokset"},
      {1590, 10963, "Työaikalaji", eTALajit},
      {1592, 11523, "Työn luonne", eTAMoodi}}},
    {1900, 10962, "Työaikalajit", true, true,
     {{1900, 8, "Opettaja"},
      {1901, 10963, "Työaikalaji"},
      {1902, 8369, "Tavoite"},
      {1903, 2850, "Suunniteltu"},
      {1915, 11774, "Suunniteltu %"},
      {1904, 2848, "Vaje/ylitys"},
      {1916, 11775, "Vaje/ylitys %"},
      {1908, 11537, "Tavoite, sidottu", eTAMoodi},
      {1917, 11776, "Tavoite %, sidottu", eTAMoodi},
      {1910, 11539, "Suunn. sidottu", eTAMoodi},
      {1918, 11777, "Suunn. %, sidottu", eTAMoodi},
      {1929, 23835, "Sidottu % -osuus", eTAMoodi},
      {1912, 11541, "Vaje/ylitys, sidottu", eTAMoodi},
      {1919, 11778, "Vaje/ylitys %, sidottu", eTAMoodi},
      {1909, 11538, "Tavoite, sitomaton", eTAMoodi},
      {1920, 11779, "Tavoite %, sitomaton", eTAMoodi},
      {1911, 11540, "Suunn. sitomaton", eTAMoodi},
      {1921, 11780, "Suunn. %, sitomaton", eTAMoodi},
      {1930, 23836, "Sitomaton % -osuus", eTAMoodi},
      {1913, 11542, "Vaje/ylitys, sitomaton", eTAMoodi},
      {1922, 11781, "Vaje/ylitys %, sitomaton", eTAMoodi},
      {1923, 18104, "Tavoite, sääntelemätön", eTAMoodi},
      {1925, 18106, "Suunn. sääntelemätön", eTAMoodi},
      {1926, 18107, "Suunn. %, sääntelemätön", eTAMoodi},
      {1927, 18108, "Vaje/ylitys, sääntelemätön", eTAMoodi},
      {1928, 18109, "Vaje/ylitys %, sääntelemätön", eTAMoodi},
      {1905, 2849, "Jaksotettu"},
      {1906, 3822, "Sijoitettu"},
      {1907, 10199, "Esimies"}}},
    {1200, 148, "Kurssityypit", false, false,
     {{1200, 7, "Nimi"},
      {1201, 3491, "Lähiopetusta/ov"},
      {1202, 3479, "Oheistyökerroin"},
      {1203, 7479, "Opetustyökerroin"},
      {1204, 8159, "Oheistyötä/ov/opiskelija"},
      {1205, 8160, "Opetustyötä/ov/opiskelija"},
      {1207, 11808, "Kerryttää työmäärää"},
      {1283, 6551, "Kurssityypin laskentatunniste3"},
      {1285, 8161, "Huojennus"},
      {1206, 9551, "Tiliöintitunnus"},
      {1290, 10963, "Työaikalaji", eTALajit},
      {1230, 11493, "Salli opetuksessa, -muissa tehtävissä, -varauksissa"},
      {1298, 3534, "Väri"}}},
    {1300, 190, "Sijoitustyypit", false, false,
     {{1301, 197, "Lyh."},
      {1300, 7, "Nimi"},
      {1302, 3505, "Huomioi työmäärissä"},
      {1307, 11808, "Kerryttää työmäärää"},
      {1303, 7451, "Salli päällekkäisyydet", eAina, oMuutJaVaraukset},
      {1304, 8597, "Estä Hoplossa"},
      {1305, 10200, "Piilota sijoitus Hoplossa"},
      {1398, 3534, "Väri"},
      {1396, 3424, "Kustannuspaikka", eAina, oVainVaraukset},
      {1381, 6548, "Laskentatunniste1", eAina, oVainVaraukset},
      {1382, 6549, "Laskentatunniste2", eAina, oVainVaraukset},
      {1383, 6550, "Laskentatunniste3", eAina, oVainVaraukset},
      {1384, 8157, "Tilinumero", eAina, oVainVaraukset},
      {1391, 6568, "Tehtävän tyyppi"},
      {1390, 10963, "Työaikalaji", eTALajit},
      {1392, 11523, "Työn luonne", eTAMoodi},
      {1330, 11493, "Salli opetuksessa, -muissa tehtävissä, -varauksissa"}}},
    {800, 3674, "Jaksojärjestelmät", false, false,
     {{800, 32, "Jakso"},
      {801, 3536, "Alkaa"},
      {802, 3535, "Päättyy"},
      {803, 3558, "Jaksossa päiviä"},
      {804, 3557, "Jaksossa viikkoja"},
      {805, 3441, "Jakson kuvaus"},
      {895, 6849, "Piilota työjärjestys Hoplossa"},
      {896, 8597, "Estä Hoplossa"}}},
};

// Decides one line from the school's settings. Without a school only the eAina lines pass, since
// each other condition needs a setting to be on.
bool Listataan(const TVakriKoulu* Koulu, TEhto Ehto) {
  switch (Ehto) {
    case eAina:
      return true;
    case eICS:
      return Koulu && Koulu->JulkinenICSVienti();
    case eTALajit:
      return Koulu && Koulu->IsTALajitToimintoKaytossa();
    case eTAMoodi:
      return Koulu && Koulu->IsTAMoodiSeurantaKaytossa();
    case eKierto:
      return Koulu && Koulu->IsKiertoTuntiKaavioToimintoKaytossa();
    case eArvKerrat:
      return Koulu && Koulu->IsArviointiKerratToimintoKaytossa();
  }
  // Reached only by a value without a case, so a new condition stays unlisted until it gets its
  // own case above.
  return false;
}

QString OhjeTeksti(TOhje Ohje) {
  switch (Ohje) {
    case oMuutJaVaraukset:
      return QStringLiteral("(") +
             LocText(11534, QStringLiteral("Huomioidaan vain muissa tehtävissä ja varauksissa")) +
             QStringLiteral(")");
    case oVainVaraukset:
      return QStringLiteral("(") + LocText(11198, QStringLiteral("Huomioidaan vain varauksissa")) + QStringLiteral(")");
    case oEi:
      break;
  }
  // No guidance gives an empty text, which still becomes a quoted empty field, so the row keeps
  // its four fields.
  return QString();
}

// Quotes a field so that commas and quotes inside it survive: 5" levy becomes "5"" levy".
QString Lainattu(const QString& S) {
  QString t = S;
  // The inner quotes are doubled before the outer ones are added; the other way round the outer
  // ones would be doubled too.
  t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + t + QLatin1Char('"');
}

}  // namespace

// Writes number, caption, family and guidance, the number being the only unquoted field. Example:
// 309,"Vaje/ylitys, kokonaistyöaika","Opettajat","" where the comma in the caption does not split
// the field.
QString SarakeKatalogiRivi(int Nro, const QString& Caption, const QString& Tabi, const QString& Ohje) {
  return QString::number(Nro) + QLatin1Char(',') + Lainattu(Caption) + QLatin1Char(',') + Lainattu(Tabi) +
         QLatin1Char(',') + Lainattu(Ohje);
}

// Reads the row one character at a time, with lainaus telling whether it is inside quotes, where a
// comma is plain text. The row 805,"a ""b"", c" gives two fields: 805 and a "b", c. An empty row
// gives one empty field, so the result always has at least one.
QStringList SarakeKatalogiKentat(const QString& Rivi) {
  QStringList kentat;
  QString kentta;
  bool lainaus = false;
  for (qsizetype i = 0; i < Rivi.size(); ++i) {
    const QChar c = Rivi[i];
    if (lainaus) {
      if (c == u'"') {
        // The length is tested first, so a quote as the last character is a closing quote and
        // nothing is read past the end.
        if (i + 1 < Rivi.size() && Rivi[i + 1] == u'"') {
          kentta += c;
          // Skips the second quote of the pair, which would otherwise be taken as the closing one.
          ++i;
        } else {
          // Only the quoting ends here; the field itself ends at the next comma or at the end of
          // the row.
          lainaus = false;
        }
      } else {
        kentta += c;
      }
    } else if (c == u'"') {
      lainaus = true;
    } else if (c == u',') {
      kentat << kentta;
      kentta.clear();
    } else {
      kentta += c;
    }
  }
  // The last field has no comma after it, so it is stored here. A row ending in a comma therefore
  // gets an empty last field.
  kentat << kentta;
  return kentat;
}

// Builds a new list on every call and hands it to the caller, so a changed school setting shows in
// the next call. A null school is allowed: it gives the unconditional lines, without the working
// time family and without searches.
std::unique_ptr<TSafeStringList> EntiteettiSarakeKatalogi(const TVakriKoulu* Koulu) {
  auto lista = std::make_unique<TSafeStringList>();
  for (const TKatalogiPerhe& p : Perheet) {
    if (p.VainTALajit && !(Koulu && Koulu->IsTALajitToimintoKaytossa())) continue;
    const QString tabi = LocText(p.Teksti, QString::fromUtf8(p.Oletus));
    for (const TKatalogiSarake& s : p.Sarakkeet) {
      if (!Listataan(Koulu, s.Ehto)) continue;
      lista->Add(SarakeKatalogiRivi(s.Nro, LocText(s.Teksti, QString::fromUtf8(s.Oletus)), tabi, OhjeTeksti(s.Ohje)));
    }
    // Skips only the searches; the family's fixed lines are already in the list.
    if (!p.Haut || !Koulu || !Koulu->SelkarSarakeHaut()) continue;
    TSafeTList* haut = Koulu->SelkarSarakeHaut();
    for (int i = 0; i < haut->Count(); ++i) {
      auto* h = static_cast<TSelkarSarakeHaku*>(haut->Items(i));
      // Searches of other families and null entries are passed over. The name goes in as it
      // stands, without LocText, and there is no guidance.
      if (h && h->HakuBase() == p.Base) lista->Add(SarakeKatalogiRivi(h->Nro(), h->Nimi(), tabi, QString()));
    }
  }
  return lista;
}

// Adds the index column if the school has information for the number, and otherwise returns null,
// so callers must be ready for no column. AllowSelect goes to the column unchanged.
TRyhSarake* LisaaIdxSarake(TCustomRyhCtrl* Grid, const TVakriKoulu* Koulu, int32_t Nro, bool AllowSelect,
                           bool NoAutoSize, int32_t Paikka) {
  int32_t koko = 0, paikka = 100;
  // The null checks run before GetSarInfo is called. The column is created only after this line,
  // so leaving here has nothing to free.
  if (!Grid || !Koulu || !Koulu->GetSarInfo(Nro, koko, paikka)) return nullptr;
  auto* s = new TIdxSarake;
  s->SetNro(Nro);
  // Zero is a real position; only a negative argument falls back to the one from GetSarInfo, which
  // starts at 100. So -1 gives 100 if that was not changed, and 0 gives 0.
  s->SetPaikkaNro(Paikka >= 0 ? Paikka : paikka);
  s->SetAllowSelect(AllowSelect);
  if (NoAutoSize) s->SetNoAutoSize(true);
  Grid->AddSarake(s, QStringLiteral("Indeksi"), TCustomRyhCtrl::ScaleSarakeWidth(50, 50, 0));
  return s;
}

// Adds columns from a table of rows, in table order. The caller's Lisaa does the adding, this
// function then applies the row's settings, and Tehty gets the last word. Rivit must hold at least
// Lkm rows.
TRyhSarake* LisaaSarakeRivit(TResTiedotCtrl* Grid, const TSarakeRivi* Rivit, size_t Lkm, const TSarakeLisaaja& Lisaa,
                             const std::function<void(const TSarakeRivi&, TRyhSarake*)>& Tehty) {
  TRyhSarake* nimi = nullptr;
  for (size_t i = 0; i < Lkm; ++i) {
    const TSarakeRivi& r = Rivit[i];
    // A row without a creator function is skipped whole, so a table may hold rows that make no
    // column.
    if (!r.Luo) continue;
    const QString hint = r.Hint ? LocText(r.HintTeksti, QString::fromUtf8(r.Hint)) : QString();
    // The new column goes straight to Lisaa, which has to take care of it even when it returns
    // null, as no pointer to it is kept here.
    TRyhSarake* s = Lisaa(r.Luo(), r.Nro, LocText(r.Teksti, QString::fromUtf8(r.Caption)), r.Leveys, hint);
    // No column means no settings and no Tehty call for this row, but the rows after it are still
    // handled.
    if (!s) continue;
    // editNone leaves the column with the edit mode it already has instead of forcing editing off.
    if (r.Edit != editNone) s->SetEditMode(r.Edit);
    if (r.Lisa & srlInfo) s->SetInfoSarake(true);
    // The handler keeps the bare Grid pointer and runs later, when the picker is opened, so the
    // grid must outlive its columns' handlers. The same holds for the two handlers below.
    if (r.Lisa & srlPicker) s->OnOpenPicker = [Grid](TObject* S) { Grid->OpenPicker(S); };
    // Sets the same event as srlPicker, so in a row with both flags this one stays in force.
    if (r.Lisa & srlLaskuPicker) s->OnOpenPicker = [Grid](TObject* S) { Grid->AvaaLaskutunnistePicker(S); };
    if (r.Lisa & srlPvm) s->OnOpenKysyPvm = [Grid](TObject* S) { Grid->OpenKysyPvm(S); };
    // With several rows flagged the last added one wins; with none the result is null. The column
    // is only returned, not set on the grid.
    if (r.Lisa & srlNimi) nimi = s;
    // Called after the flags are applied, so the caller can still change what they set. The
    // callback is optional, and calling an empty std::function would throw.
    if (Tehty) Tehty(r, s);
  }
  return nimi;
}
