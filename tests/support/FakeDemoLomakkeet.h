// Field definitions and card forms of the demo registers: the definition
// records the registry server keeps in a register's card 0 and the form
// layouts of "<register>.knt", written here from the record formats
// (independently of the client's own classes), and the demo cards that
// fill the forms.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <vector>

class TFakeCardStore;
struct TFakeRegister;

namespace fakeserver {

// One field definition (the record of card 0's field 1, by field number).
struct TFakeKentta {
  int32_t Numero = 0;
  // 0 text, 1 number, 2 choice, 3 identity code, 4 date, 5 fraction, 6 yes/no,
  // 7 memo, -1 link, -2 multi-row link, 10.. the multi-row kinds.
  int32_t Tyyppi = 0;
  QString Nimi, SvNimi, EnNimi;
  QString LinkKanta;
  QString LinkMuoto;
  QStringList Valinnat;
  QString Parametrit;
  int32_t Leader = 0;
  // '0' never, '1' always, '2' when filled, '3' when empty.
  char ReadonlyMode = '0';
  // The subject the field is listed under and its description (Finnish).
  QString Aihe, Kuvaus;
  // Text numbers of the name and the subject (0: none).
  int32_t NimiLoc = 0, AiheLoc = 0;
};

// One field's place on the form.
struct TFakeAsettelu {
  int32_t Numero = 0;  // the field (or, for a summary field, its own number)
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  QString Tyyppi;      // "txt", "2lnk", ...; summary fields take theirs from the code
  QString Sivu;
  QString LinkMuoto;   // display format, or a summary field's search code
  QString Nimi;
  QList<int16_t> ReadGroups, WriteGroups;
  bool Pakollinen = false;
  QString Oletus;
  bool OletusHeti = false;
  bool Kopioitavissa = false;
  int Uniikki = 0;
  bool Suositeltu = false;
  QString OhjeTeksti;
  QString HakuFilter;
  bool Rivita = false;
};

// A choice list: the number of choices, then each with a 16-bit length.
QByteArray FakeValinnat(const QStringList& valinnat);
QByteArray FakeKenttaMaaritys(const TFakeKentta& kentta);
QByteArray FakeAsetteluMaaritys(const TFakeAsettelu& asettelu);
// Card 0 of a register: field 1 holds the definitions as a card of their own.
std::map<int32_t, QByteArray> FakeNollaKortti(const std::vector<TFakeKentta>& kentat);
// The layout card of "<register>.knt": pages, fields, summary fields.
std::map<int32_t, QByteArray> FakeAsetteluKortti(const QStringList& sivut, const std::vector<TFakeAsettelu>& kentat,
                                                 const std::vector<TFakeAsettelu>& summat);
// A multi-value: row count, then each row with a 16-bit length.
QByteArray FakeMulti(const QList<QByteArray>& rivit);
// A field on a page, readable and writable by group 1.
TFakeAsettelu FakePaikka(int32_t nro, const QString& sivu, const QString& tyyppi, int left, int top, int width,
                         int height = 0);
// A date as the cards store it (year 15 bits, month 4, day 5).
QByteArray FakePvm(unsigned vuosi, unsigned kk, unsigned pv);

}  // namespace fakeserver

// The type word a form stores for a field of this type code ("txt",
// "2lnk", ...).
QString FakeDemoTyyppiSana(int32_t tyyppi);

// The forms of the demo registers (card 1 of "<register>.knt", the layout
// of every school), by the demo's definitions (FakeDemoKentat.h). Every
// group of the demo reads every field; groups 1 and 3 write them, and group
// 2, the course secretaries, the courses too.
void InstallFakeDemoLomakkeet(TFakeCardStore& store);
// The registers whose forms InstallFakeDemoLomakkeet makes.
QStringList FakeDemoLomakeRekisterit();
