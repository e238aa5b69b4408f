#include "support/FakeVakriTuonti.h"

#include <QStringDecoder>
#include <deque>
#include <map>
#include <mutex>

#include "support/FakeVakriPerustiedot.h"
#include "support/FakeVakriServer.h"

namespace {

QString Teksti(const QByteArray& B) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString s = utf8.decode(B);
  return utf8.hasError() ? QString::fromLatin1(B) : s;
}

QByteArray Tavut(const QString& S) { return S.toUtf8(); }

// The objects of the stream that the demo school gets when they are new.
std::vector<TFakeVakriUusiOlio> Uudet(const QStringList& Rivit) {
  std::vector<TFakeVakriUusiOlio> v;
  for (const QString& rivi : Rivit) {
    const QStringList k = TFakeVakriTuonti::Kentat(rivi);
    auto f = [&k](int i) { return Tavut(k.value(i)); };
    TFakeVakriUusiOlio u;
    const int tyyppi = k.value(0).toInt();
    switch (tyyppi) {
      case 1:
        u = {1, k.value(2).toInt(), f(1), f(3), f(4), {}, k.value(11).isEmpty() ? f(12) : f(11), f(6), f(7)};
        break;
      case 2:
      case 3:
      case 7:
      case 11:
        u = {tyyppi == 7 ? 4 : tyyppi == 11 ? 5 : tyyppi, k.value(2).toInt(), f(1), f(3), f(4), f(5), {}, {}, {}};
        break;
      case 8:
        u = {11, 0, {}, {}, {}, f(1), f(4), {}, f(2)};
        break;
      case 6:
        // A course: its name, code and abbreviation; its choosers'
        // identifiers in place of a class.
        u = {50, k.value(1).toInt(), {}, f(6), f(8), f(5), {}, f(4), {}};
        break;
      default:
        continue;
    }
    v.push_back(u);
  }
  return v;
}

}  // namespace

struct TFakeVakriTuonti::TTila {
  mutable std::mutex Lukko;
  std::deque<QByteArray> Vastaukset;
  std::map<uint32_t, QByteArray> IcsHaut;
  bool Sovella = false;
  std::vector<TFakeVakriIcsv> Pyynnot;
};

QStringList TFakeVakriTuonti::Kentat(const QString& Line) {
  QStringList out;
  qsizetype i = 0;
  const qsizetype n = Line.size();
  while (true) {
    QString arvo;
    if (i < n && Line[i] == u'"') {
      // The closing quote is the first one followed by a comma or the end.
      qsizetype j = i + 1;
      while (j < n && !(Line[j] == u'"' && (j + 1 == n || Line[j + 1] == u','))) ++j;
      arvo = Line.mid(i + 1, j - i - 1);
      i = j + 1;
    } else {
      const qsizetype j = Line.indexOf(u',', i);
      arvo = Line.mid(i, (j < 0 ? n : j) - i);
      i = j < 0 ? n : j;
    }
    out << arvo;
    if (i >= n) break;
    ++i;  // the comma
    if (i == n) {
      out << QString();
      break;
    }
  }
  return out;
}

TFakeVakriTuonti::TFakeVakriTuonti(TFakeVakriServer& Server) : FTila(std::make_shared<TTila>()) {
  std::shared_ptr<TTila> tila = FTila;
  Server.SetHandler("ICSV", [tila](const TFakeVakriRequest& req, TFakeVakriServer& server) {
    const QByteArray& p = req.Payload;
    TFakeVakriIcsv pyynto;
    pyynto.SchoolId = req.SchoolId;
    pyynto.JJarjId = FakeVakriReadU32(p, 0);
    pyynto.GridId = FakeVakriReadU32(p, 4);
    const uint32_t pituus = FakeVakriReadU32(p, 8);
    pyynto.Stream = p.mid(12, static_cast<qsizetype>(pituus));
    pyynto.Flags = p.mid(12 + static_cast<qsizetype>(pituus));
    QByteArray loput = pyynto.Stream;
    for (qsizetype e = loput.indexOf("\r\n"); e >= 0; e = loput.indexOf("\r\n")) {
      pyynto.Lines << Teksti(loput.left(e));
      loput.remove(0, e + 2);
    }
    pyynto.Rest = loput;
    QByteArray vastaus = "ok";
    bool sovella = false;
    {
      std::lock_guard<std::mutex> hold(tila->Lukko);
      if (!tila->Vastaukset.empty()) {
        vastaus = tila->Vastaukset.front();
        tila->Vastaukset.pop_front();
      }
      sovella = tila->Sovella;
      tila->Pyynnot.push_back(pyynto);
    }
    if (sovella && vastaus != "error") {
      QByteArray chg;
      server.WithSchool(req.SchoolId, [&](TFakeVakriSchool* s) {
        if (s) chg = FakeVakriLuoOliot(*s, Uudet(pyynto.Lines));
      });
      if (!chg.isEmpty()) server.Push(chg);
    }
    return TFakeVakriReply::Of(vastaus);
  });
  Server.SetHandler("ICSF", [tila](const TFakeVakriRequest& req, TFakeVakriServer&) {
    std::lock_guard<std::mutex> hold(tila->Lukko);
    const auto i = tila->IcsHaut.find(FakeVakriReadU32(req.Payload, 0));
    return TFakeVakriReply::Of(i == tila->IcsHaut.end() ? QByteArray("#UNKNOWN") : i->second);
  });
}

TFakeVakriTuonti::~TFakeVakriTuonti() = default;

void TFakeVakriTuonti::Vastaa(const QByteArray& Reply) {
  std::lock_guard<std::mutex> hold(FTila->Lukko);
  FTila->Vastaukset.push_back(Reply);
}

void TFakeVakriTuonti::SetIcsHaku(uint32_t Tyyppi, const QByteArray& Lauseke) {
  std::lock_guard<std::mutex> hold(FTila->Lukko);
  FTila->IcsHaut[Tyyppi] = Lauseke;
}

void TFakeVakriTuonti::SetSovella(bool Value) {
  std::lock_guard<std::mutex> hold(FTila->Lukko);
  FTila->Sovella = Value;
}

std::vector<TFakeVakriIcsv> TFakeVakriTuonti::Pyynnot() const {
  std::lock_guard<std::mutex> hold(FTila->Lukko);
  return FTila->Pyynnot;
}
