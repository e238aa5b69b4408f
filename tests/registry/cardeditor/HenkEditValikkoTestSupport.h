// A card editor with a register of every kind of field for its popup menu,
// a host window that records what the menu asks of it, and the menu's
// entries read as short state words.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "platform/Menus.h"
#include "platform/ScrollBox.h"
#include "record/multi.h"
#include "registry/cardeditor/HenkEditTestSupport.h"

namespace henkedittest {

using fakeserver::FakeMulti;

// The host of the menu's commands: it records each request.
class TValikkoIsanta : public TTestIsanta {
 public:
  using TTestIsanta::TTestIsanta;
  TCustomForm* IsantaIkkuna() override { return this; }
  // The selection the menu sees is this list, set directly by the tests; selecting names in Lista
  // does not change it.
  std::vector<int32_t> IsantaValitut() const override { return Valitut; }
  bool IsantaPieni() const override { return Pieni; }
  QString IsantaAakkostus() const override { return QStringLiteral("K2"); }
  QString IsantaOtsikko() const override { return QStringLiteral("Valikko"); }
  void IsantaHaeSamat(const QString& HakuRivi) override { Haut << HakuRivi; }
  void IsantaAvaaRekisteri(const QString& Nimi, const QString& Otsikko, const QString& Kortit) override {
    Avatut << Nimi + QLatin1Char('|') + Otsikko + QLatin1Char('|') + Kortit;
  }
  void IsantaVapautaLukuun(int32_t Kortti) override { Vapautetut.push_back(Kortti); }
  // The attempt is counted before the result is given, so with TallennusOnnistuu set to false a
  // test can still see that saving was asked for.
  bool IsantaTallenna() override {
    ++Tallennukset;
    return TallennusOnnistuu;
  }
  void IsantaLataaKortti() override { ++Lataukset; }
  int IsantaSisainenSiirto() const override { return SisainenSiirto; }
  void IsantaKopioiSisalto(TCaptionControl* Ctrl) override { Kopioidut.push_back(Ctrl); }
  void IsantaAvaaJakauma(int32_t Kentta, const QString& Lauseke) override {
    // Field 2 with the expression K2 is recorded as "2|K2".
    Jakaumat << QString::number(Kentta) + QLatin1Char('|') + Lauseke;
  }
  void IsantaEtsiSeuraava(bool Enabled) override { EtsiSeuraava = Enabled; }

  std::vector<int32_t> Valitut;
  QStringList Haut;
  // Hides TTestIsanta::Avatut, the card numbers ValitseKortti collects. Registers opened are
  // recorded here; the cards are reached only by the qualified name.
  QStringList Avatut;
  QStringList Jakaumat;
  std::vector<int32_t> Vapautetut;
  // Pointers to the editor's own controls, good for comparing only while those controls exist.
  std::vector<TCaptionControl*> Kopioidut;
  int Tallennukset = 0;
  bool TallennusOnnistuu = true;
  int Lataukset = 0;
  // With 1 the copy-content entry is enabled for an ordinary field, with 0 disabled; -1 is the
  // starting value the table test returns to.
  int SisainenSiirto = -1;
  bool EtsiSeuraava = false;
};

class TValikkoFixture : public THenkEditFixture {
 protected:
  void SetUp() override {
    THenkEditFixture::SetUp();
    // A fatal failure in the base SetUp returns only from that method, so it is asked for again
    // here before Form and Edit are used.
    if (HasFatalFailure()) return;
    // Form owns the host, so deleting Form in the base TearDown frees it too and no TearDown is
    // needed here.
    Isanta = new TValikkoIsanta(Form);
    Isanta->Valitut = {1};
    Edit->SetRekRuutu(Isanta);
  }

  // The group-1 user with these rights per register.
  void Oikeuksin(const QList<QPair<QByteArray, QByteArray>>& Osiot) {
    // User card 40 belongs to group 1, whose card gets the rights. Both are stored before Kirjaudu
    // so that the login finds them; calling this again logs in anew with other rights.
    Store().Put(QStringLiteral("Passwd"), 40, {{7, "Testi"}, {10, QByteArray(1, 1)}});
    Store().Put(QStringLiteral("groups"), 1, {{2, "testi"}, {1000, FakeDemoRights(Osiot)}});
    Kirjaudu(40);
  }
  // Each number becomes one byte, in the order given: {1, 2, 15} gives three bytes, and {1} equals
  // QByteArray(1, 1). A number must therefore fit in a byte.
  static QByteArray Oikeudet(std::initializer_list<int> Nrot) {
    QByteArray b;
    for (int n : Nrot) b += static_cast<char>(n);
    return b;
  }

  // Register "valikko": one field of each kind on one page; card 1 filled.
  TKanta* Valikko() {
    TFakeKentta opettaja = Maar(7, -1, QStringLiteral("Opettaja"));
    opettaja.LinkKanta = QStringLiteral("OppHenk");
    opettaja.LinkMuoto = QStringLiteral("K2");
    // Type -2 with the layout "2lnk" makes a link of many rows, where -1 with "lnk" holds a single
    // one.
    TFakeKentta opettajat = Maar(8, -2, QStringLiteral("Opiskelijat"));
    opettajat.LinkKanta = QStringLiteral("OppHenk");
    opettajat.LinkMuoto = QStringLiteral("K1+\" (\"+K2+\")\"");
    TFakeKentta tuloste = Maar(12, -1, QStringLiteral("Tuloste"));
    tuloste.LinkKanta = QStringLiteral("raportit.tul");
    tuloste.LinkMuoto = QStringLiteral("K1");
    TFakeKentta kurssi = Maar(14, -1, QStringLiteral("Kurssi"));
    kurssi.LinkKanta = QStringLiteral("Kurssit");
    kurssi.LinkMuoto = QStringLiteral("K2");
    TFakeKentta arvosana = Maar(13, -1, QStringLiteral("Arvosana"));
    arvosana.LinkKanta = QStringLiteral("Arvosana");
    arvosana.LinkMuoto = QStringLiteral("K1");
    const QString s = QStringLiteral("Tiedot");
    // Makes a field that exists only in the layout: its expression goes in LinkMuoto and it has no
    // definition among the register's fields.
    auto summa = [&](int32_t Nro, const QString& Tyyppi, const QString& Nimi, const QString& Koodi, int Top) {
      TFakeAsettelu a = Alu(Nro, s, Tyyppi, 600, Top, 180, 40);
      a.Nimi = Nimi;
      a.LinkMuoto = Koodi;
      // Without write groups nobody may write the field, unlike those from Alu, which group 1 can
      // write.
      a.WriteGroups.clear();
      return a;
    };
    // Valikko() runs once for each row of the table test, so the registers its links need are
    // added only when they are not there yet.
    if (!FKannat.FindRekByName(QStringLiteral("raportit.tul")))
      FKannat.AddKanta(QStringLiteral("raportit.tul"), QStringLiteral("Tulosteet"), QStringLiteral("Tulosteet"),
                       QStringLiteral("Tulosteet"), 1, 1);
    if (!FKannat.FindRekByName(QStringLiteral("raportit")))
      FKannat.AddKanta(QStringLiteral("raportit"), QStringLiteral("Raportit"), QStringLiteral("Raportit"),
                       QStringLiteral("Raportit"), 1, 1);
    if (!FKannat.FindRekByName(QStringLiteral("Arvosana")))
      FKannat.AddKanta(QStringLiteral("Arvosana"), QStringLiteral("Arvosanat"), QStringLiteral("Arvosanat"),
                       QStringLiteral("Arvosanat"), 1, 1);
    // The kind of a field does not come from its type alone. Fields 2, 4, 1046 and 60007 all have
    // type 0: 4 is a password through its layout "pass", while the tests expect 1046 and 60007,
    // both laid out as "txt", to act as key code and photo.
    TKanta* k = Rekisteri(
        QStringLiteral("valikko"),
        {Maar(2, 0, QStringLiteral("Teksti")), Maar(3, 1, QStringLiteral("Luku")),
         Maar(4, 0, QStringLiteral("Salasana")), Maar(5, 4, QStringLiteral("Päivä")),
         Maar(6, 7, QStringLiteral("Muistio")), opettaja, opettajat, Maar(9, 10, QStringLiteral("Rivit")),
         Maar(10, 6, QStringLiteral("Kyllä")), Maar(11, 17, QStringLiteral("Muistiot")), tuloste, arvosana, kurssi,
         Maar(1046, 0, QStringLiteral("Avainkoodi")), Maar(60007, 0, QStringLiteral("Valokuva"))},
        {s},
        {Alu(2, s, QStringLiteral("txt"), 8, 8), Alu(3, s, QStringLiteral("num"), 8, 56),
         Alu(4, s, QStringLiteral("pass"), 8, 104), Alu(5, s, QStringLiteral("pvm"), 8, 152),
         Alu(6, s, QStringLiteral("memo"), 8, 200, 200, 60), Alu(7, s, QStringLiteral("lnk"), 8, 280),
         Alu(8, s, QStringLiteral("2lnk"), 220, 8), Alu(9, s, QStringLiteral("2txt"), 220, 200),
         Alu(10, s, QStringLiteral("bol"), 8, 330), Alu(11, s, QStringLiteral("2memo"), 430, 8),
         Alu(12, s, QStringLiteral("lnk"), 430, 200), Alu(13, s, QStringLiteral("lnk"), 430, 250),
         Alu(14, s, QStringLiteral("lnk"), 8, 380),
         Alu(1046, s, QStringLiteral("txt"), 430, 300), Alu(60007, s, QStringLiteral("txt"), 430, 350)},
        {summa(1000001, QStringLiteral("summa"), QStringLiteral("Yhteenveto"), QStringLiteral("K2&\" \"&K3"), 8),
         summa(1000002, QStringLiteral("chksumma"), QStringLiteral("Kyllä on"), QStringLiteral("K10=\"1\""), 60)});
    // Stored afresh on each call. Field 8 has three rows with the middle one empty and field 9 has
    // twenty; fields left out, such as 13, are empty on the card.
    Store().Put(QStringLiteral("valikko"), 1,
                {{2, "abc"},
                 {3, "12"},
                 {7, QByteArray(1, '\x03')},
                 {8, FakeMulti({QByteArray(1, '\x01'), QByteArray(), QByteArray(1, '\x02')})},
                 {9, FakeMulti({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p",
                                "q", "r", "s", "t"})},
                 {14, QByteArray(1, '\x01')},
                 {12, QByteArray(1, '\x03')}});
    // The fields are recreated after the definitions are stored, so that the register returned
    // matches them.
    FKentat.Recreate(k);
    return k;
  }

  // The card numbers a link field holds, in row order (0 for an empty row).
  static std::vector<int32_t> Linkit(TCaptionControl* c) { return TLinkMulti::ToArray(c->GetData()); }

  // Opens the menu on Ctrl (nil: the page background) at its point X, Y.
  void Avaa(TCaptionControl* Ctrl, int X = 4, int Y = 4) {
    // Both branches are cast to TControl because the conditional needs one common type. For the
    // background the editor must already show a page, as the active scroll box is used without a
    // check.
    TControl* kohde = Ctrl ? static_cast<TControl*>(Ctrl) : static_cast<TControl*>(Edit->ActiveScrollBox());
    // Ctrl is passed on even when null; that is how the editor learns that the background was
    // clicked.
    Edit->AvaaValikko(Ctrl, kohde->ClientToScreen(TPoint(X, Y)));
  }

  // An entry as a word: "E" enabled, "D" disabled, "H" hidden, with
  // ":caption" when Otsikko.
  static QString Tila(const TMenuItem* m, bool Otsikko) {
    // Hidden wins over the other two: an invisible entry reads "H" whether or not it is enabled.
    QString t = !m->Visible() ? QStringLiteral("H") : m->Enabled() ? QStringLiteral("E") : QStringLiteral("D");
    if (Otsikko) t += QLatin1Char(':') + m->Caption();
    return t;
  }
  // The entries named in Odotus ("tyhjenna=E; valitse=D:Valitse listasta"),
  // read in the same form.
  QString Tilat(const QString& Odotus) const {
    // Built on each call from the current Edit, so it stays right when a test replaces the editor.
    const std::map<QString, TMenuItem*> nimet = {
        {"avaa", Edit->FAvaaRekMenu},       {"avaataulu", Edit->FAvaaRekTaulukkoMenu},
        {"haesamat", Edit->FHaeValinnalla}, {"haetaulu", Edit->FHaeTauluKoko},
        {"perhe", Edit->FHaePerheMenu},     {"summakentat", Edit->FHaeSummaKentasta},
        {"tyhjenna", Edit->FTyhjennaMenu},  {"valitse", Edit->FValListastaMenu},
        {"generoi", Edit->FGeneroiMenu},    {"jakauma", Edit->FJakaumaMenu},
        {"sanla", Edit->FSanlaMenu},        {"kopioi", Edit->FKopioiMenu},
        {"leikkaa", Edit->FLeikkaaMenu},    {"liita", Edit->FLiitaMenu},
        {"lisaa", Edit->FLisaaRiviMenu},    {"poista", Edit->FPoistaRiviMenu},
        {"asc", Edit->FJarjestaAscMenu},    {"desc", Edit->FJarjestaDescMenu},
        {"grid", Edit->FGridCtrlMnu},       {"sisalto", Edit->FSiirraRekisterinSisallaMenuItem}};
    QStringList out;
    // Splitting at each semicolon means that a caption containing one cannot be checked.
    for (QString osa : Odotus.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      osa = osa.trimmed();
      // Only the name before "=" is used; the state expected after it is never looked at, so it
      // cannot colour the result.
      const QString nimi = osa.section(QLatin1Char('='), 0, 0);
      const auto it = nimet.find(nimi);
      // A misspelt name replaces the whole result, so the comparison fails and names the culprit.
      if (it == nimet.end()) return QStringLiteral("unknown entry ") + nimi;
      // The caption is added only where the expected text has a colon: "valitse=D" reads the state
      // alone, "valitse=D:Valitse listasta" the caption too.
      out << nimi + QLatin1Char('=') + Tila(it->second, osa.contains(QLatin1Char(':')));
    }
    return out.join(QStringLiteral("; "));
  }

  TValikkoIsanta* Isanta = nullptr;
};

}  // namespace henkedittest
