// A list report as stored: the keyword lines of its definition, the card of
// the register's report store that holds them (kind "List"), and the
// ".ltul" file that carries one between installations.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "print/VirtualFont.h"

class TKanta;

namespace tullista {
class TDataTietue;
}

class TLuetTulFile {
 public:
  TLuetTulFile();
  TLuetTulFile(const TLuetTulFile&) = delete;
  TLuetTulFile& operator=(const TLuetTulFile&) = delete;

  QString FileName;
  QString Header;
  QString HeaderFont;
  QStringList KenttaLista;
  QStringList TilastoLista;
  QString ListaFont;
  QStringList AsetusLista;
  const QString& Orientation() const { return FOrientation; }
  TKanta* Kanta = nullptr;
  // 0 or less: not stored yet.
  int32_t TulosteNumero = -1;
  bool OikeusKaikkiKoulut = false;
  int32_t OikeusVainRyhma = 0;
  // -1: not set yet.
  int32_t Omistaja = -1;
  QByteArray TulosteTyypit;

  // Empties the lines; the owner becomes the user's printout-settings
  // school. MyosNimi also forgets the name, number, rights and types.
  void Clear(bool MyosNimi);
  void ClearLines();
  void AddHeader(const QStringList& Rivit);
  // Master "Header": the title font; anything else the list font.
  void AddFont(const QString& Master, const TVirtualFont& Fontti, int32_t Koko);
  // Caption "Field": a column; anything else a statistics count.
  void AddDataTietue(const tullista::TDataTietue& Tietue, const QString& Caption);
  void AddSetting(const QString& Nimi, const QString& Value);
  // From the shared printer's orientation.
  void SetOrientation();
  void SetOrientationLine(bool Landscape);
  // The definition text, every line ended by CR LF.
  QString KirjoitaMaaritys() const;

  // Stores the definition in the report store (made when missing); false
  // when nothing was stored.
  bool SaveFile();
  // Reads card TulosteNumero: its name and rights, and with FullRestore its
  // lines split into tokens; nothing when the card is no list report or
  // cannot be read.
  std::optional<std::vector<QStringList>> RestoreFile(bool FullRestore);
  // Deletes card TulosteNumero when it is a list report; false when the
  // server did not delete it.
  bool PoistaFile();
  bool ReadOnly() const;
  // The report store of Kanta, made with its name field when missing.
  TKanta* LuoTulosteKanta() const;

 private:
  QString FOrientation;
};

// ---- the ".ltul" file

namespace luetfile {

inline constexpr char Tunniste[] = "VADEZAD6_LUETTELOTULOSTE";

// The file's bytes: the UTF-8 byte order mark, the three header lines and
// the stored definition text followed by one more CR LF.
QByteArray LtulSisalto(const QString& KantaNimi, const QString& Nimi, const QString& Maaritys);
// Writes the file under a temporary name and renames it when whole; false
// (no file, an older one untouched) when it cannot be written.
bool KirjoitaLtul(const QString& Polku, const QString& KantaNimi, const QString& Nimi, const QString& Maaritys);

struct TLtul {
  QString Tunniste;
  QString Kanta;
  QString Nimi;
  // Each usable line as keyword then its items, as the stored lines' tokens.
  std::vector<QStringList> Rivit;
};
// The file decoded (a byte order mark: UTF-8; else each line UTF-8 when
// valid, else Windows-1252); nothing when it cannot be read.
std::optional<TLtul> LueLtul(const QString& Polku);
// One line after the header: keyword and items, or nothing when the line is
// not one of the six kinds with its count of items.
std::optional<QStringList> LtulRivi(const QString& Rivi);

}  // namespace luetfile
