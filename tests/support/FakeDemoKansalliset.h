// The national transfers of the demo: the school's codes (Kela, the joint
// application, statistics), the code registers the files read, students
// whose cards fill the Kela, post-selection and joint-application files, the
// joint application's grade rows ("YH15") and the display lines through
// links that the transfers read.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <mutex>

class TFakeCardStore;
class TFakeRegistryServer;

// What "YH15" answers and what it was asked: the reply text (the demo's
// rows until a test sets its own) and each request's class search line.
class TFakeYhteishaku {
 public:
  void SetVastaus(const QByteArray& Rivit);
  QByteArray Vastaus() const;
  QStringList Haut() const;
  void LisaaHaku(const QString& Haku);

 private:
  mutable std::mutex FMutex;
  QByteArray FVastaus;
  QStringList FHaut;
};

namespace fakekansalliset {

// The first card number of the demo's transfer students and how many.
constexpr int32_t kEnsimmainen = 101;
constexpr int32_t kLukumaara = 8;
// The demo's upper secondary students of the statistics file.
constexpr int32_t kEkaLukiolainen = kEnsimmainen + kLukumaara;
constexpr int32_t kLukiolaisia = 2;
// The class of the ninth-grade pupils ("9A") in the class register.
constexpr int32_t kLuokka9A = 9;

// A student's identity code as cards keep it (the text form).
QByteArray Hetu(const char* Teksti);
// A valid identity code in the text form: the birth date, the century
// mark, the individual number (odd for men) and its check mark.
QByteArray Hetu(int Vuosi, int Kk, int Pv, int Yksilo);
// A compact integer of one byte (choices, links to the first cards).
QByteArray Luku(int32_t Arvo);
// A 32-bit link.
QByteArray Linkki(int32_t Kortti);

// A graduated vocational student Nro of the Kela files: every field they
// read, valid, with the names and identity tail made from the number.
std::map<int32_t, QByteArray> KelaOpiskelija(int32_t Nro);

// An upper secondary student of the statistics files: every field the
// file reads, valid; present on 20 January and 20 September 2025 in the
// attendance table (school years 2024-2025 and 2025-2026).
std::map<int32_t, QByteArray> Lukiolainen();

}  // namespace fakekansalliset

// The "YH15" handler and the store's link and date rules the transfers
// read through (display lines following links, dates shown as texts).
void InstallFakeRegistryYhteishaku(TFakeRegistryServer& Server);

// The whole demo part: the above, the school's codes, the code registers
// and the transfer students. Installed after the rest of the demo (it adds
// fields to cards the others made).
void InstallFakeDemoKansalliset(TFakeRegistryServer& Server);
