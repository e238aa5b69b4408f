#include "support/FakeVakriKentat.h"

#include <QDateTime>
#include <QStringList>
#include <cstring>
#include <vector>

#include "support/FakeVakriServer.h"

namespace fakevakrikentat {

using M = TFakeVakriKentanMuoto;

struct TRivi {
  uint8_t Koodi;
  int32_t Kentta;
  M Muoto;
  int32_t Lisa;
};

// Resources (students, teachers, rooms, other resources, staff): the base
// data panels and grids, the identifier dialog, the billing dialog and the
// web-service rights of persons.
const std::vector<TRivi> Resurssit = {
    {21, 11, M::Sellaisenaan, 0},  // surname, or a room's name
    {22, 12, M::Sellaisenaan, 0},  // first name
    {23, 10, M::Sellaisenaan, 0},  // abbreviation
    {24, 3, M::Sellaisenaan, 0},   // identifier
    {25, 250, M::Desimaali, 0},    // registry card number
    {6, 998, M::Desimaali, 0},     // hide-in-web mode
    {7, 251, M::Sellaisenaan, 0},  // school name
    {28, 16, M::Desimaali, 0},     // gender
    {29, 13, M::Sellaisenaan, 0},  // description
    {37, 36, M::Lippu, 0},         // the web service may print the timetable
    {38, 37, M::Numero, 0},        // the web service may edit
    {204, 19, M::Laskutunniste, 0},
    {205, 19, M::Laskutunniste, 1},
    {206, 19, M::Laskutunniste, 2},
    {207, 19, M::Laskutunniste, 3},
    {208, 19, M::Laskutunniste, 4},
};
const std::vector<TRivi> Opettajat = {
    {26, 26, M::Kompakti, 0},      // total working time
    {27, 27, M::Kompakti, 0},      // other working time
    {32, 29, M::Murto, 0},         // teaching weeks
    {33, 28, M::Desimaali, 0},     // employment relation
    {36, 35, M::Sellaisenaan, 0},  // job title
    {40, 38, M::Sellaisenaan, 0},  // superior
    {41, 41, M::Sellaisenaan, 0},  // work-time note
    {42, 42, M::Kompakti, 0},      // own room
    {43, 43, M::IdxLista, 0},      // other resources
};
const std::vector<TRivi> Huoneet = {
    {30, 31, M::Desimaali, 0},  // largest number of students
    {31, 32, M::Desimaali, 0},  // highest use rate
};
// Groups, classes and other tasks.
const std::vector<TRivi> Ryhmat = {
    {6, 998, M::Desimaali, 0},
    {23, 10, M::Sellaisenaan, 0},   // abbreviation
    {25, 250, M::Desimaali, 0},     // grade-book card number
    {82, 249, M::Int32, 0},         // period system of the assessment rounds
    {83, 248, M::MurtoTeksti, 0},   // assessment interval in study weeks
    {100, 50, M::Kompakti, 0},      // course
    {101, 15, M::Sellaisenaan, 0},  // group code
    {102, 60, M::Kompakti, 0},      // largest number of students
    {106, 51, M::Kompakti, 0},      // project
    {110, 52, M::Kompakti, 0},      // responsible teacher
    {159, 14, M::Int32, 0},         // course type
    {168, 20, M::Sellaisenaan, 0},  // unit
    {108, 30, M::Pvm, 0},           // valid from (work loads)
    {109, 31, M::Pvm, 0},           // valid until
    {112, 33, M::Pvm, 0},           // enrolment starts
    {113, 34, M::Pvm, 0},           // enrolment ends
    {104, 71, M::Sellaisenaan, 0},  // grade level
    {107, 141, M::Luokittain, 0},   // class-based group
    {204, 19, M::Laskutunniste, 0},
    {205, 19, M::Laskutunniste, 1},
    {206, 19, M::Laskutunniste, 2},
    {207, 19, M::Laskutunniste, 3},
    {208, 19, M::Laskutunniste, 4},
};
const std::vector<TRivi> Luokat = {
    {7, 251, M::Sellaisenaan, 0},   // school name
    {120, 61, M::Kompakti, 0},      // students entered by hand
    {121, 62, M::Kompakti, 0},      // target total in minutes
    {122, 11, M::Sellaisenaan, 0},  // explanation
};
const std::vector<TRivi> Kurssit = {
    {6, 998, M::Desimaali, 0},
    {25, 250, M::Desimaali, 0},
    {155, 15, M::Sellaisenaan, 0},  // grade level
    {157, 10, M::Sellaisenaan, 0},  // abbreviation
    {158, 11, M::Sellaisenaan, 0},  // name
    {159, 14, M::Int32, 0},         // course type
    {160, 12, M::Sellaisenaan, 0},  // course code
    {166, 3, M::Sellaisenaan, 0},   // identifier
};
// Lesson bars: the lesson editor and the grouping window.
const std::vector<TRivi> Palkit = {
    {6, 998, M::Desimaali, 0},
    {49, 102, M::IdxLista, 0},         // the bar's students
    {51, 80, M::Sellaisenaan, 0},      // additional information
    {52, 12, M::Sellaisenaan, 0},      // tray name
    {53, 13, M::Sellaisenaan, 0},      // line number in the tray
    {54, 101, M::PalkinResurssit, 5},  // staff
    {56, 101, M::PalkinResurssit, 2},  // teachers
    {57, 101, M::PalkinResurssit, 3},  // rooms
    {58, 101, M::PalkinResurssit, 4},  // other resources
    {60, 81, M::Sellaisenaan, 0},      // lesson identifier (code)
    {61, 50, M::Int32, 0},             // course type
    {62, 51, M::Int32, 0},             // placement type
    {63, 82, M::Sellaisenaan, 0},      // notes
    {64, 28, M::Nyt, 0},               // last modified at
    {65, 26, M::Sellaisenaan, 0},      // last modifier's identifier
    {85, 93, M::Desimaali, 0},         // work-time mode
};
const std::vector<TRivi> Jaksot = {
    {6, 998, M::Desimaali, 0},
    {240, 18, M::Murto, 0},         // calculated length
    {241, 13, M::Sellaisenaan, 0},  // description
};
const std::vector<TRivi> Positiot = {
    {248, 11, M::Sellaisenaan, 0},  // name
};
const std::vector<TRivi> Kaaviot = {
    {247, 11, M::Sellaisenaan, 0},  // name
};
const std::vector<TRivi> Koulu = {
    {11, 91, M::DesimaaliPlus, 0},  // smallest group size
    {12, 92, M::DesimaaliPlus, 0},  // largest group size
    {13, 256, M::Murto, 0},         // teaching weeks
    {14, 259, M::Lippu, 0},         // group code first in captions
    {15, 223, M::Kompakti, 0},      // default period system of the web service
    {222, 222, M::Kompakti, 0},     // default period
    {224, 239, M::Desimaali, 0},    // first day of the week
};

bool Etsi(const std::vector<TRivi>& Taulu, uint8_t Koodi, TFakeVakriKohde& Kohde) {
  for (const TRivi& r : Taulu)
    if (r.Koodi == Koodi) {
      Kohde.Kentta = r.Kentta;
      Kohde.Muoto = r.Muoto;
      Kohde.Lisa = r.Lisa;
      return true;
    }
  return false;
}

QByteArray Kompaktiksi(int32_t v) {
  QByteArray b;
  if (v == 0) return b;
  const int n = v > 0 && v <= 255 ? 1 : v > 0 && v <= 32767 ? 2 : 4;
  for (int i = 0; i < n; ++i) b += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return b;
}

QByteArray Int32Tavuiksi(int32_t v) {
  QByteArray b;
  for (int i = 0; i < 4; ++i) b += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return b;
}

QByteArray L16(qsizetype v) {
  return QByteArray(1, static_cast<char>(v & 0xFF)) + QByteArray(1, static_cast<char>((v >> 8) & 0xFF));
}

std::vector<int32_t> Indeksit(const QByteArray& b) {
  std::vector<int32_t> out;
  for (qsizetype i = 0; i + 4 <= b.size(); i += 4) out.push_back(FakeVakriLueKompakti(b.mid(i, 4)));
  return out;
}

// An object list: a 16-bit count, then each index as a 16-bit length and a
// compact integer.
std::vector<int32_t> ListanIndeksit(const QByteArray& b) {
  std::vector<int32_t> out;
  qsizetype pos = 2;
  while (pos + 2 <= b.size()) {
    const int len = static_cast<uint8_t>(b[pos]) | (static_cast<uint8_t>(b[pos + 1]) << 8);
    pos += 2;
    out.push_back(FakeVakriLueKompakti(b.mid(pos, len)));
    pos += len;
  }
  return out;
}

QByteArray Listaksi(const std::vector<int32_t>& l) {
  QByteArray b = L16(static_cast<qsizetype>(l.size()));
  for (int32_t v : l) {
    const QByteArray c = Kompaktiksi(v);
    b += L16(c.size()) + c;
  }
  return b;
}

// Days since 30 December 1899 as an 8-byte double, as the cards keep a time.
QByteArray Nyt() {
  const QDateTime nyt = QDateTime::currentDateTime();
  const double paivat = static_cast<double>(QDate(1899, 12, 30).daysTo(nyt.date())) +
                        static_cast<double>(nyt.time().msecsSinceStartOfDay()) / 86400000.0;
  QByteArray b(8, '\0');
  std::memcpy(b.data(), &paivat, 8);
  return b;
}

int32_t Desimaaliksi(const QByteArray& Arvo) {
  bool ok = false;
  const int32_t v = Arvo.trimmed().toInt(&ok);
  return ok ? v : 0;
}

}  // namespace fakevakrikentat

using namespace fakevakrikentat;

std::vector<uint32_t> FakeVakriOlioLista(const QByteArray& b) {
  std::vector<uint32_t> out;
  if (b.size() < 2) return out;
  const int n = static_cast<uint8_t>(b[0]) | (static_cast<uint8_t>(b[1]) << 8);
  qsizetype pos = 2;
  for (int i = 0; i < n && pos + 2 <= b.size(); ++i) {
    const int len = static_cast<uint8_t>(b[pos]) | (static_cast<uint8_t>(b[pos + 1]) << 8);
    pos += 2;
    if (const int32_t idx = FakeVakriLueKompakti(b.mid(pos, len)); idx > 0) out.push_back(static_cast<uint32_t>(idx));
    pos += len;
  }
  return out;
}

QByteArray FakeVakriOlioListaBuf(const std::vector<uint32_t>& Oliot) {
  QByteArray b = L16(static_cast<qsizetype>(Oliot.size()));
  for (uint32_t idx : Oliot) {
    const QByteArray c = FakeVakriCompactInt(static_cast<int32_t>(idx));
    b += L16(c.size()) + c;
  }
  return b;
}

std::vector<int32_t> FakeVakriLuePaivat(const QByteArray& b) {
  std::vector<int32_t> out;
  qsizetype i = 0;
  while (i + 2 <= b.size()) {
    const auto lo = static_cast<uint16_t>(static_cast<uint8_t>(b[i]) | (static_cast<uint8_t>(b[i + 1]) << 8));
    i += 2;
    if (lo == 0xFFFF) {
      out.push_back(static_cast<int32_t>(FakeVakriReadU32(b, i)));
      i += 4;
    } else {
      out.push_back(lo);
    }
  }
  return out;
}

QByteArray FakeVakriPaivatBuf(const std::vector<int32_t>& Paivat) {
  QByteArray b;
  for (int32_t d : Paivat) {
    if (d <= 65534) {
      b += L16(d);
    } else {
      b += QByteArray(2, '\xFF');
      for (int k = 0; k < 4; ++k) b += static_cast<char>((static_cast<uint32_t>(d) >> (8 * k)) & 0xFF);
    }
  }
  return b;
}

int32_t FakeVakriLueKompakti(const QByteArray& b) {
  if (b.size() == 1) return static_cast<uint8_t>(b[0]);
  if (b.size() == 2) return static_cast<int16_t>(static_cast<uint8_t>(b[0]) | (static_cast<uint8_t>(b[1]) << 8));
  if (b.size() != 4) return 0;
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[i]);
  return static_cast<int32_t>(v);
}

bool FakeVakriMuutoksenKentta(int32_t Tyyppi, uint8_t Koodi, TFakeVakriKohde& Kohde) {
  switch (Tyyppi) {
    case 1:
    case 3:
    case 4:
    case 5:
      if (Tyyppi == 3 && Etsi(Huoneet, Koodi, Kohde)) return true;
      return Etsi(Resurssit, Koodi, Kohde);
    case 2:
      return Etsi(Opettajat, Koodi, Kohde) || Etsi(Resurssit, Koodi, Kohde);
    case 11:
      return Etsi(Luokat, Koodi, Kohde) || Etsi(Ryhmat, Koodi, Kohde);
    case 10:
    case 16:
    case 39:
      return Etsi(Ryhmat, Koodi, Kohde);
    case 50:
      return Etsi(Kurssit, Koodi, Kohde);
    case 30:
    case 31:
    case 32:
    case 37:
    case 38:
      return Etsi(Palkit, Koodi, Kohde);
    case 61:
      return Etsi(Jaksot, Koodi, Kohde);
    case 86:
      return Etsi(Kaaviot, Koodi, Kohde);
    case 87:
      return Etsi(Positiot, Koodi, Kohde);
    case 100:
      return Etsi(Koulu, Koodi, Kohde);
    default:
      return false;
  }
}

// "w n/d", "n/d", "w" or a decimal with a point or comma as the card's
// 4-byte fraction: denominator * 65536 + numerator, negated below zero.
// Zero or anything unreadable removes the field.
static QByteArray MurtoTekstista(const QByteArray& Teksti) {
  QString s = QString::fromLatin1(Teksti).trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
  const bool miinus = s.startsWith(QLatin1Char('-'));
  if (miinus) s.remove(0, 1);
  bool ok = true;
  int64_t n = 0;
  int64_t d = 1;
  if (s.contains(QLatin1Char('/'))) {
    const QStringList osat = s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList murto = osat.last().split(QLatin1Char('/'));
    bool ok1 = murto.size() == 2, ok2 = true, ok3 = true;
    n = ok1 ? murto[0].toLongLong(&ok2) : 0;
    d = ok1 ? murto[1].toLongLong(&ok3) : 1;
    ok = ok1 && ok2 && ok3 && osat.size() <= 2 && d > 0;
    if (ok && osat.size() == 2) n += osat[0].toLongLong(&ok) * d;
  } else if (s.contains(QLatin1Char('.'))) {
    const qsizetype piste = s.indexOf(QLatin1Char('.'));
    for (qsizetype i = piste + 1; i < s.size() && d < 100000; ++i) d *= 10;
    n = QString(s).remove(QLatin1Char('.')).toLongLong(&ok);
  } else {
    n = s.toLongLong(&ok);
  }
  if (!ok || n <= 0) return QByteArray();
  int64_t a = n, b = d;
  while (b != 0) {
    const int64_t t = a % b;
    a = b;
    b = t;
  }
  n /= a;
  d /= a;
  if (n > 32767 || d > 32767) return QByteArray();
  auto w = static_cast<int32_t>(d * 65536 + n);
  if (miinus) w = -w;
  QByteArray out;
  for (int k = 0; k < 4; ++k) out += static_cast<char>((static_cast<uint32_t>(w) >> (8 * k)) & 0xFF);
  return out;
}

bool FakeVakriSovitaKohta(uint8_t Koodi, const QByteArray& Arvo, std::map<int32_t, QByteArray>& Kentat,
                          const std::function<int32_t(int32_t)>& TyyppiOf) {
  const auto tyyppi = Kentat.find(2);
  TFakeVakriKohde k;
  if (tyyppi == Kentat.end() || !FakeVakriMuutoksenKentta(FakeVakriLueKompakti(tyyppi->second), Koodi, k)) return false;
  QByteArray& kentta = Kentat[k.Kentta];
  switch (k.Muoto) {
    case M::Sellaisenaan:
      kentta = Arvo;
      break;
    case M::Desimaali:
      kentta = Kompaktiksi(Desimaaliksi(Arvo));
      break;
    case M::Kompakti:
      kentta = Kompaktiksi(FakeVakriLueKompakti(Arvo));
      break;
    case M::Int32:
      kentta = Int32Tavuiksi(FakeVakriLueKompakti(Arvo));
      break;
    case M::IdxLista:
      kentta = Listaksi(Indeksit(Arvo));
      break;
    case M::DesimaaliPlus:
      kentta = Desimaaliksi(Arvo) > 0 ? QByteArray::number(Desimaaliksi(Arvo)) : QByteArray();
      break;
    case M::Lippu:
      kentta = Arvo == "1" ? QByteArray("1") : QByteArray();
      break;
    case M::Numero:
      kentta = Arvo == "0" ? QByteArray("0") : QByteArray("1");
      break;
    case M::Murto:
      kentta = Arvo == "0" ? QByteArray() : Arvo;
      break;
    case M::MurtoTeksti:
      kentta = MurtoTekstista(Arvo);
      break;
    case M::Nyt:
      kentta = Nyt();
      break;
    case M::Laskutunniste: {
      QList<QByteArray> osat = kentta.isEmpty() ? QList<QByteArray>() : kentta.split('^');
      while (osat.size() < 5) osat << QByteArray();
      osat[k.Lisa] = Arvo;
      while (!osat.isEmpty() && osat.last().isEmpty()) osat.removeLast();
      kentta = osat.join('^');
      break;
    }
    case M::PalkinResurssit: {
      std::vector<int32_t> lista;
      for (int32_t r : ListanIndeksit(kentta))
        if (!TyyppiOf || TyyppiOf(r) != k.Lisa) lista.push_back(r);
      for (int32_t r : Indeksit(Arvo)) lista.push_back(r);
      kentta = Listaksi(lista);
      break;
    }
    case M::Luokittain:
      kentta = Arvo == "#CLASSWISE_ON" ? QByteArray("1") : QByteArray();
      break;
    case M::Pvm: {
      const QDate pvm = QDate::fromString(QString::fromLatin1(Arvo.trimmed()), QStringLiteral("dd.MM.yyyy"));
      kentta = pvm.isValid() ? Kompaktiksi(static_cast<int32_t>(QDate(1899, 12, 30).daysTo(pvm))) : QByteArray();
      break;
    }
  }
  return true;
}

void FakeVakriVaihdaRuokavuoro(bool Vaihtoehtoon, std::map<int32_t, QByteArray>& Palkki,
                               const std::function<std::map<int32_t, QByteArray>(uint32_t)>& Kortti) {
  const auto tyyppi = Palkki.find(2);
  const int32_t t = tyyppi == Palkki.end() ? -1 : FakeVakriLueKompakti(tyyppi->second);
  const auto tunnit = Palkki.find(78);
  if (t < 30 || t > 38 || tunnit == Palkki.end()) return;
  std::vector<int32_t> lista = ListanIndeksit(tunnit->second);
  int32_t alkaa = -1;
  for (int32_t& tunti : lista) {
    std::map<int32_t, QByteArray> f = Kortti(static_cast<uint32_t>(tunti));
    // The alternative slot (30) going there, the slot it stands for (31)
    // coming back.
    const auto toinen = f.find(Vaihtoehtoon ? 30 : 31);
    if (toinen != f.end() && FakeVakriLueKompakti(toinen->second) > 0) {
      tunti = FakeVakriLueKompakti(toinen->second);
      f = Kortti(static_cast<uint32_t>(tunti));
    }
    if (alkaa < 0 && f.count(20)) alkaa = FakeVakriLueKompakti(f[20]);
  }
  Palkki[78] = Listaksi(lista);
  if (alkaa >= 0) Palkki[77] = Kompaktiksi(alkaa);
}
