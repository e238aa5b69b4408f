// The registry server's student workday requests in the fake: the workday
// report and counter ("AKKL"), the web service's lesson marks ("POLO") and
// the grade-book copy ("CPPK"). Tests script the replies through
// TFakeTyopaivat; the defaults answer like a small school would.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <mutex>
#include <vector>

class TFakeRegistryServer;

struct TFakeTyopaivat {
  std::mutex Mutex;
  // The report's grid packet; empty: a grid of one row per card.
  QByteArray Raportti;
  bool RaporttiAsetettu = false;
  // The counter's value and message; an empty value is computed: 21
  // workdays, or the date 30 days from the given one.
  QByteArray LaskuriArvo;
  QString LaskuriViesti;
  // "POLO" answers this.
  QByteArray PoloVastaus = "ok";
  // "CPPK": each copy request as sent; the next answer's message lines.
  struct TKirjaKopio {
    QByteArray Kirjat;
    QByteArray TyhjKentat;
    QByteArray Alku;
    QByteArray Loppu;
    bool ArkPoisto = false;
    bool SamaKurssi = false;
    bool PoistaOppilaat = false;
    bool SailytaNimi = false;
  };
  std::vector<TKirjaKopio> Kopiot;
  QString KopioViestit;
};

// A server grid packet: "GRID", the row count, then per row its cell count
// and its cells with 16-bit lengths, each a printout cell of plain text.
QByteArray FakeTyopaivaGrid(const std::vector<QStringList>& Rivit);

TFakeTyopaivat& InstallFakeRegistryTyopaivat(TFakeRegistryServer& Server);

// The demo school's workday data: the registers of classes ("Lk"),
// funding forms ("rahoitus"), procurement contracts ("hankintasop") and
// the calendar ("kalenteri"); class 1 "TVT21" with hour tables and
// exceptions; the school card's hour tables (from 1.8.2026: 7 hours Monday
// to Thursday, 6 on Friday), an exception day and a 7-hour workday. Call
// before the server starts.
void InstallFakeDemoTyopaivat(TFakeRegistryServer& Server);

// The student search of the class workday calculation ("N10560=1 AND
// N8^V1=<class>": students in the calculation whose class link is the
// class), answered in name order; other searches as the fake's own simple
// search answers them. Tests of the class calculation install it.
void InstallFakeTyopaivaLuokkaHaku(TFakeRegistryServer& Server);
