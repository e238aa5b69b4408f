// The students' layout the layout-file tests share: two pages, four
// fields, a sum field and a check rule, and the bytes the layout files
// should hold for it, written by hand from the row and definition tables.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/PickCodeMany.h"
#include "controls/SiirtoListBox.h"
#include "controls/enhctrls.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "registry/cardeditor/KntEdit.h"
#include "registry/cardeditor/KntTiedosto.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/cardeditor/tasoitusfrm.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeAsetteluKirjaus.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoLomakkeet.h"

namespace knttiedostotest {

// The bytes by hand, as the layout table lays them out.
inline QByteArray I32(int32_t v) {
  QByteArray b(4, '\0');
  qToLittleEndian(v, b.data());
  return b;
}
inline QByteArray T16(const QByteArray& raw) {
  QByteArray b(2, '\0');
  qToLittleEndian(static_cast<int16_t>(raw.size()), b.data());
  return b + raw;
}

struct TMaar {
  int Left = 0, Top = 0, Width = 0;
  QByteArray Tyyppi, Sivu, Linkki, Nimi;
  char Pakollinen = '0';
  int Korkeus = 0;
  char Kopioitava = '0';
  QByteArray Ohje;
};

inline TMaar M(int Left, int Top, int Width, const QByteArray& Tyyppi, const QByteArray& Sivu, const QByteArray& Linkki = {},
       const QByteArray& Nimi = {}, char Pakollinen = '0', int Korkeus = 0, char Kopioitava = '0',
       const QByteArray& Ohje = {}) {
  TMaar m;
  m.Left = Left, m.Top = Top, m.Width = Width, m.Tyyppi = Tyyppi, m.Sivu = Sivu, m.Linkki = Linkki, m.Nimi = Nimi;
  m.Pakollinen = Pakollinen, m.Korkeus = Korkeus, m.Kopioitava = Kopioitava, m.Ohje = Ohje;
  return m;
}

// A definition as a file carries it: both group lists empty.
inline QByteArray Tiedostossa(const TMaar& m) {
  return I32(m.Left) + I32(m.Top) + I32(m.Width) + T16(m.Tyyppi) + T16(m.Sivu) + T16(m.Linkki) + T16(m.Nimi) +
         QByteArray(4, '\0') + QByteArray(1, m.Pakollinen) + T16({}) + I32(m.Korkeus) +
         QByteArray(1, m.Kopioitava) + "0" + "0" + T16(m.Ohje) + "0" + T16({}) + T16({}) + "0";
}

inline const QByteArray kCrLf("\r\n");
inline const QString kPerus = QStringLiteral("Perustiedot");
inline const QString kYhteys = QStringLiteral("Yhteystiedot");
inline const char* const kOhje = "Väestörekisterin mukaan.\r\nVain kirjaimia.";

using fakeserver::TFakeAsettelu;

inline QStringList Tekstit(const TRawStringList& l) {
  QStringList out;
  for (int i = 0; i < l.Count(); ++i) out << QString::fromLatin1(l.Get(i).toHex(' '));
  return out;
}

inline std::unique_ptr<TRawStringList> Lista(const QList<QByteArray>& Rivit) {
  auto l = std::make_unique<TRawStringList>();
  for (const QByteArray& r : Rivit) l->Add(r);
  return l;
}

class KntTiedostoTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  // The students' layout: two pages, four fields (the surname's help text
  // holds CR LF, rights for groups 1 and 2), a sum field and a check rule.
  void AsennaPalvelimelle() override {
    TFakeAsettelu sukunimi = fakeserver::FakePaikka(2, kPerus, QStringLiteral("txt"), 8, 8, 120);
    sukunimi.Pakollinen = true;
    sukunimi.OhjeTeksti = QString::fromUtf8(kOhje);
    sukunimi.ReadGroups = {1, 2};
    TFakeAsettelu kurssit = fakeserver::FakePaikka(40, kPerus, QStringLiteral("2lnk"), 8, 56, 250);
    kurssit.Kopioitavissa = true;
    kurssit.LinkMuoto = QStringLiteral("K2");
    TFakeAsettelu summa = fakeserver::FakePaikka(1000001, kPerus, QStringLiteral("summa"), 450, 8, 180, 40);
    summa.Nimi = QStringLiteral("Nimi");
    summa.LinkMuoto = QStringLiteral("K2&K3");
    auto kortti = fakeserver::FakeAsetteluKortti(
        {kPerus, kYhteys},
        {fakeserver::FakePaikka(20, kYhteys, QStringLiteral("memo"), 8, 8, 300, 80),
         fakeserver::FakePaikka(3, kPerus, QStringLiteral("txt"), 136, 8, 122), sukunimi, kurssit},
        {summa});
    kortti[10000000] = "RULE" + T16("K2=\"\"") + T16("Sukunimi puuttuu");
    Store().Put(QStringLiteral("OppHenk.knt"), 1, kortti);
  }

  TKanta* Opp() { return FKannat.FindRekByName(QStringLiteral("OppHenk")); }

  // A field list of its own over the register, as the layout editor keeps.
  std::unique_ptr<TSelkarKenttaList> UusiLista() {
    TKanta* k = Opp();
    auto l = std::make_unique<TSelkarKenttaList>(k, k->Kentat(), k->Funktiot(), &FKentat);
    l->LueAlu();
    return l;
  }

  static QByteArray Kentta(int32_t Nro, const TMaar& M) { return "FIELD" + I32(Nro) + Tiedostossa(M); }

  // The stored layout as the files should show it.
  static TMaar Sukunimi() {
    return M(8, 8, 120, "txt", "Perustiedot", "", "", '1', 0, '0', fakeserver::Latin1Tavut(kOhje));
  }
  static QList<QByteArray> PerustiedotRivit() {
    return {Kentta(2, Sukunimi()), Kentta(3, M(136, 8, 122, "txt", "Perustiedot")),
            Kentta(40, M(8, 56, 250, "2lnk", "Perustiedot", "K2", "", '0', 0, '1')),
            "SUM" + I32(1000001) + Tiedostossa(M(450, 8, 180, "summa", "Perustiedot", "K2&K3", "Nimi", '0', 40))};
  }

  // Pages, rules, fields by page, top and left, then the sums.
  static QByteArray AseOdotettu() {
    const QList<QByteArray> perus = PerustiedotRivit();
    const QByteArray rule = "RULE" + T16("K2=\"\"") + T16("Sukunimi puuttuu");
    const QByteArray osoite = Kentta(20, M(8, 8, 300, "memo", "Yhteystiedot", "", "", '0', 80));
    return "OppHenk\r\nPAGEPerustiedot\r\nPAGEYhteystiedot\r\n" + rule + kCrLf + perus[0] + kCrLf + perus[1] +
           kCrLf + perus[2] + kCrLf + osoite + kCrLf + perus[3] + kCrLf;
  }
  static QByteArray As2Odotettu() {
    const QList<QByteArray> perus = PerustiedotRivit();
    return "OppHenk\r\nONLYPAGEPerustiedot\r\n" + perus[0] + kCrLf + perus[1] + kCrLf + perus[2] + kCrLf +
           perus[3] + kCrLf;
  }

  TInteractionScript Script;
  QTemporaryDir Kansio;
};

}  // namespace knttiedostotest
