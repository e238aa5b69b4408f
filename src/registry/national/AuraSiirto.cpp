/*
 * Turns student cards into "#"-separated rows for transfer to Aura. For each card RakennaRivi
 * reads and checks the card, fills the common fields of a row record, lets the subclass add its
 * own in TaytaRivi and has MuodostaRivi join them into text. The record FRivi and the card object
 * FRekKortti are shared by these steps and reused from card to card, so the record is emptied once
 * its row is made. Columns are known by position alone, which makes the order of fields and the
 * number of separators part of the format.
 */
#include "registry/national/AuraSiirto.h"

#include <QStringList>
#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "platform/ExtCtrls.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "registry/national/CustomSiirtoFrm.h"
#include "session/GetWithParseriCache.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// The default texts are UTF-8 literals with letters such as "ä", hence fromUtf8.
QString AuraTeksti(int32_t Nro, const char* Oletus) { return LocText(Nro, QString::fromUtf8(Oletus)); }

// A packed date as dd.mm.yyyy; '' for none.
QString AuraPvm(const QByteArray& Raw) {
  return Raw.isEmpty() ? QString() : FormatDateTime(QStringLiteral("dd.mm.yyyy"), PvmRawToDate(Raw, true));
}

}  // namespace

// ---------------------------------------------------------------------------
// Rows

void TAuraSiirtoRivi::Clear() {
  // KouluKoodi is left out on purpose of the list: the constructor sets it once and it has to
  // survive from row to row. Another field missing here would carry one student's value into the
  // next row.
  for (QString* s : {&HenkiloTunnus, &Etunimet, &Sukunimi, &Sukupuoli, &Lahiosoite, &PostiNro, &KotiPuh, &Email,
                     &Kotikunta, &Aidinkieli, &Kotikieli, &Kansalaisuus, &Opettaja, &Luokka, &PostiTP, &Huoltajuus})
    s->clear();
}

void TAuraSiirtoPKRivi::Clear() {
  TAuraSiirtoRivi::Clear();
  for (QString* s : {&Paatokset, &Huoltajat, &Turvakielto, &MatkaPuh, &LuokkaAste, &OppTyyppi}) s->clear();
}

void TAuraSiirtoAmmRivi::Clear() {
  TAuraSiirtoRivi::Clear();
  // Cleared here, unlike in the base, because this row type takes the code from each student's own
  // card.
  KouluKoodi.clear();
  for (QString* s : {&AsuinKunta, &LahiosoiteOpiskelu, &PostiNroOpiskelu, &OpiskeluPuh, &OpiskelijaNro, &Lahiomainen,
                     &Eropaiva, &EronSyy, &LasnaOlo, &Aloituspaiva, &Paattymispaiva, &Tutkinto, &Koulutusohjelma,
                     &ErityisOpPeruste, &ErityisOpRyhma, &Asevelvollisuus, &PostiTPOpiskelu, &Tyokokemus,
                     &ErityisOpLisat, &KouluNimi, &Opiskelumuoto, &Koulutustyyppi, &TuplaTutkinto, &OpintRahoitus})
    s->clear();
}

// ---------------------------------------------------------------------------
// TAuraSiirto

TAuraSiirto::TAuraSiirto(std::unique_ptr<TAuraSiirtoRivi> Rivi) : FRivi(std::move(Rivi)) {
  // The order is by fields 2 and 3, which RakennaRivi reads as the surname and the first names.
  SetCharSet(csAnsi);
  SetKanta(OppHenkKanta());
  SetHakuRivi(QStringLiteral("K1=%B0%"));
  SetAakkostus(QStringLiteral("K2&K3"));
  if (TVuDerovuTalk* talk = SelkarTalk()) {
    TClientOikeudet* o = talk->Oikeudet();
    // Without a rights object, or with a school index of 0 or less, school 1 is used. With no
    // connection at all the code stays empty.
    const int32_t koulu = o && o->KouluIdx() > 0 ? o->KouluIdx() : 1;
    FKouluKoodi = talk->GetFieldText(QStringLiteral("Kouluntiedot"), koulu, 202);
  }
  FRivi->KouluKoodi = FKouluKoodi;
  // Without a register FRekKortti stays null, and RakennaRivi then returns an empty row for any
  // card.
  if (Kanta()) FRekKortti = Kanta()->RekKorttiCreate();
}

TAuraSiirto::~TAuraSiirto() = default;

QString TAuraSiirto::GetOhje() {
  return AuraTeksti(5109, "Tämä toiminto tekee siirtotiedoston koulun opiskelijoista siirrettäväksi Auraan.");
}

void TAuraSiirto::AlustaForm() { FHakuValinta = LuoOpiskelijaValinta(); }

// Item 1 of the choice takes the cards from the register window. Another item, no form or no
// choice leads to the ordinary search of the base class.
void TAuraSiirto::Hae() {
  // The choice is read while its dialog is shown (the dialog owns it).
  if (SiirtoForm() && FHakuValinta && FHakuValinta->ItemIndex() == 1)
    HaeRekisteriruudusta();
  else
    TCustomSiirto::Hae();
}

// Reads Lauseke from card Kortti of the register Kanta through the cache. A link number of 0 or
// less gives an empty text, so callers can pass a GetLink result without testing it.
QString TAuraSiirto::Koodi(const QString& Kanta, const QString& Lauseke, int32_t Kortti) {
  return Kortti > 0 && Cache() ? Cache()->Get(Kanta, Lauseke, Kortti, 0) : QString();
}

// Returns an empty text for a card that cannot be read or fails a check. Both exits come before
// FRivi is written, so a rejected card leaves nothing behind for the next one.
QString TAuraSiirto::RakennaRivi(int32_t kortti) {
  TRekKortti* k = FRekKortti.get();
  // Reset for each card; a value left from an earlier card would reject this one as well.
  FVirhe = false;
  if (!k || !k->Read(kortti)) return QString();
  const QString hetu = k->GetHetu(5);
  if (hetu.isEmpty())
    AddError(AuraTeksti(5106, "Ei henkilötunnusta"));
  else if (!CheckHetu(hetu, true, false))
    AddError(AuraTeksti(5004, "vaillinainen henkilötunnus"));
  const QString sukunimi = k->GetText(2);
  if (sukunimi.isEmpty()) AddError(AuraTeksti(5104, "Ei sukunimeä"));
  const QString etunimet = k->GetText(3);
  if (etunimet.isEmpty()) AddError(AuraTeksti(5103, "Ei etunimeä"));
  // Tested after all the checks, so a card that lacks both names gets both errors and not just the
  // first.
  if (FVirhe) return QString();

  TAuraSiirtoRivi& r = *FRivi;
  r.HenkiloTunnus = hetu;
  r.Sukunimi = sukunimi;
  r.Etunimet = etunimet;
  const int32_t sukupuoli = VarRawToInt(k->Get(6));
  // The card's 1 (a man) is Aura's 2, and 2 its 1.
  r.Sukupuoli = sukupuoli == 1 ? QStringLiteral("2") : sukupuoli == 2 ? QStringLiteral("1") : QString();
  r.Lahiosoite = k->GetText(20);
  SplitCodeAndName(k->GetText(21), r.PostiNro, r.PostiTP);
  r.KotiPuh = k->GetText(22);
  r.Email = k->GetText(33);
  r.Kotikunta = Koodi(QStringLiteral("kunnat"), QStringLiteral("K3"), k->GetLink(60));
  r.Aidinkieli = Koodi(QStringLiteral("kielet"), QStringLiteral("K3"), k->GetLink(43));
  r.Kotikieli = Koodi(QStringLiteral("kielet"), QStringLiteral("K3"), k->GetLink(45));
  r.Kansalaisuus = Koodi(QStringLiteral("maat"), QStringLiteral("K3"), k->GetLink(50));
  // The student's own teacher link comes first, then the teacher found through the class. Trimming
  // matters for the test below: joining two empty names may leave a blank, which would not count
  // as empty.
  r.Opettaja = Koodi(QStringLiteral("opthenk"), QStringLiteral("K2&K3"), k->GetLink(152)).trimmed();
  if (r.Opettaja.isEmpty())
    r.Opettaja = Koodi(QStringLiteral("lk"), QStringLiteral("K4^K2&K4^K3"), k->GetLink(8)).trimmed();
  r.Luokka = Koodi(QStringLiteral("lk"), QStringLiteral("K2"), k->GetLink(8));
  r.Huoltajuus = Koodi(QStringLiteral("huoltajuus"), QStringLiteral("K3"), k->GetLink(104));
  // Must follow the common fields, because a subclass may build on them: TAuraAmmSiirto adds the
  // mobile number to the KotiPuh set above.
  TaytaRivi();
  return MuodostaRivi(QString());
}

void TAuraSiirto::TaytaRivi() {}

// Trailing separators are dropped, so "a#b###" becomes "a#b" while empty columns in the middle
// stay. The record is cleared here, so an override has to join its fields before it calls this.
QString TAuraSiirto::MuodostaRivi(const QString& Rivi) {
  QString r = Rivi;
  while (r.endsWith(QLatin1Char('#'))) r.chop(1);
  FRivi->Clear();
  return r;
}

// ---------------------------------------------------------------------------
// TAuraPkSiirto

TAuraPkSiirto::TAuraPkSiirto() : TAuraSiirto(std::make_unique<TAuraSiirtoPKRivi>()) {}

void TAuraPkSiirto::TaytaRivi() {
  TRekKortti* k = FRekKortti.get();
  TAuraSiirtoPKRivi& r = PkRivi();
  // Replaces the code set by the constructor with that of the first school linked in field 15;
  // without a link it becomes empty.
  r.KouluKoodi = Koodi(QStringLiteral("kouluntiedot"), QStringLiteral("K202"), MultiEkaLinkki(k->Get(15)));
  r.MatkaPuh = k->GetText(23);
  r.LuokkaAste = Koodi(QStringLiteral("lkasteet"), QStringLiteral("K20"), k->GetLink(9));
  // Kinds 2, 3 and 5 share the code 9 and kind 4 becomes 2. An unknown or missing kind leaves the
  // column empty.
  switch (VarRawToInt(k->Get(170))) {
    case 1: r.OppTyyppi = QStringLiteral("1"); break;
    case 2:
    case 3:
    case 5: r.OppTyyppi = QStringLiteral("9"); break;
    case 4: r.OppTyyppi = QStringLiteral("2"); break;
    default: r.OppTyyppi.clear(); break;
  }

  // Decisions: each item followed by ",", its own commas as blanks.
  QString paatokset;
  // The comma separates the items, so "a, b" is stored as "a  b,". Items that are blank after
  // trimming add nothing, not even a comma.
  auto lisaa = [&paatokset](QString Teksti) {
    Teksti = Teksti.trimmed();
    Teksti.replace(QLatin1Char(','), QLatin1Char(' '));
    if (!Teksti.isEmpty()) paatokset += Teksti + QLatin1Char(',');
  };
  // Fields 4280, 4281 and 4282 are parallel lists: row i of each belongs to the same decision.
  // Rows count from 1, and the dates in 4280 decide how many are read.
  const QByteArray pvmt = k->Get(4280);
  for (int32_t i = 1; i <= MultiRivienLkm(pvmt); ++i) {
    QString t = AuraPvm(MultiRivi(pvmt, i)) + QLatin1Char(' ') + RawToStr(MultiRivi(k->Get(4282), i)) + QLatin1Char(' ');
    if (const int32_t virasto = VarRawToInt(MultiRivi(k->Get(4281), i)); virasto > 0)
      t += Koodi(QStringLiteral("paatoksetvirasto"), QStringLiteral("K2&L3"), virasto);
    lisaa(t);
  }
  // Decisions kept as cards of their own follow those written on the student's card, in the same
  // comma-separated text.
  const QByteArray linkit = k->Get(9202);
  TVuDerovuTalk* talk = SelkarTalk();
  for (int32_t i = 1; i <= MultiRivienLkm(linkit); ++i) {
    const int32_t paatos = VarRawToInt(MultiRivi(linkit, i));
    if (talk && paatos > 0)
      lisaa(talk->GetWithParseri(QStringLiteral("opppaatokset"), QStringLiteral("K20&K22&K4^K2&K4^L3"), paatos, nullptr, 0));
  }
  // Removes the comma after the last item: "a,b," becomes "a,b".
  if (paatokset.endsWith(QLatin1Char(','))) paatokset.chop(1);
  r.Paatokset = paatokset;

  r.Turvakielto.clear();
  // The start in field 1740 decides whether the text is written. With no end in field 1741 it
  // stops at the hyphen.
  if (!k->Get(1740).isEmpty())
    r.Turvakielto = AuraTeksti(4998, "Turvakielto") + QLatin1Char(' ') + AuraPvm(k->Get(1740)) + QLatin1Char('-') +
                    AuraPvm(k->Get(1741));

  // At most three guardians. A guardian kind in field 103 gives them all
  // one code; otherwise each row of field 92 has its own, and an unknown
  // one ends the list.
  const int32_t laji = VarRawToInt(k->Get(103));
  const bool yhteinen = laji >= 1 && laji <= 5;
  const QByteArray koodit = k->Get(92);
  // With a common code the name rows in field 90 set the count, since field 92 need not be filled;
  // otherwise the code rows do.
  const int32_t lkm = MultiRivienLkm(k->Get(yhteinen ? 90 : 92));
  auto rivi = [k](int32_t Kentta, int32_t Rivi) { return RawToStr(MultiRivi(k->Get(Kentta), Rivi)); };
  QString huoltajat;
  for (int32_t i = 1; i <= std::min(lkm, 3); ++i) {
    QString koodi;
    if (yhteinen) {
      koodi = QStringLiteral("#") + QString::number(laji);
    } else {
      // Kinds 3 to 6 all become 5, while 7 becomes 3 and 8 becomes 4. The "#" belongs to the code
      // and opens the guardian's block.
      switch (VarRawToInt(MultiRivi(koodit, i))) {
        case 1: koodi = QStringLiteral("#1"); break;
        case 2: koodi = QStringLiteral("#2"); break;
        case 3:
        case 4:
        case 5:
        case 6: koodi = QStringLiteral("#5"); break;
        case 7: koodi = QStringLiteral("#3"); break;
        case 8: koodi = QStringLiteral("#4"); break;
        default: break;
      }
      // Ends the whole list, not just this row: with the kinds 1, 0, 2 the first guardian alone is
      // written.
      if (koodi.isEmpty()) break;
    }
    // The first five characters are the postal code and the rest the town: "12345 Town" gives
    // "12345" and "Town".
    const QString postitus = rivi(94, i);
    QString puhelimet = rivi(95, i).trimmed();
    const QString toinen = rivi(96, i).trimmed();
    // Two numbers are joined as "a, b"; a lone second number stands without a comma.
    if (!toinen.isEmpty()) puhelimet = puhelimet.isEmpty() ? toinen : puhelimet + QStringLiteral(", ") + toinen;
    // One block reads "#1#name#address#code#town##phones#" and two more values, each with a "#"
    // after it. Every block has the same number of separators whatever is empty, so the next
    // guardian starts at the expected column.
    huoltajat += koodi + QLatin1Char('#') + (rivi(90, i) + QLatin1Char(' ') + rivi(91, i)).trimmed() + QLatin1Char('#') +
                 rivi(93, i) + QLatin1Char('#') + postitus.left(5).trimmed() + QLatin1Char('#') +
                 postitus.mid(5).trimmed() + QStringLiteral("##") + puhelimet + QLatin1Char('#') + rivi(97, i) +
                 QLatin1Char('#') + rivi(98, i) + QLatin1Char('#');
  }
  r.Huoltajat = huoltajat;
}

// The argument is ignored, as the row comes from the record. Runs such as "##" and "###" hold
// columns that stay empty, so removing one shifts everything after it. Huoltajat brings its own
// leading "#", and without guardians the separators left at the end are trimmed by the base.
QString TAuraPkSiirto::MuodostaRivi(const QString&) {
  const TAuraSiirtoPKRivi& r = PkRivi();
  const QString rivi = r.HenkiloTunnus + QLatin1Char('#') + r.Etunimet + QLatin1Char('#') + r.Sukunimi +
                       QLatin1Char('#') + r.Sukupuoli + QLatin1Char('#') + r.Lahiosoite + QLatin1Char('#') +
                       r.PostiNro + QLatin1Char('#') + r.PostiTP + QLatin1Char('#') + r.KotiPuh + QLatin1Char('#') +
                       r.MatkaPuh + QLatin1Char('#') + r.Email + QLatin1Char('#') + r.Kotikunta + QLatin1Char('#') +
                       r.Aidinkieli + QLatin1Char('#') + r.Kotikieli + QLatin1Char('#') + r.Kansalaisuus +
                       QStringLiteral("##") + r.KouluKoodi + QLatin1Char('#') + r.LuokkaAste + QStringLiteral("###") +
                       r.Opettaja + QLatin1Char('#') + r.Luokka + QLatin1Char('#') + r.OppTyyppi +
                       QStringLiteral("####") + r.Paatokset + QLatin1Char('#') + r.Huoltajuus + QStringLiteral("##") +
                       r.Turvakielto + QLatin1Char('#') + r.Huoltajat;
  return TAuraSiirto::MuodostaRivi(rivi);
}

// ---------------------------------------------------------------------------
// TAuraAmmSiirto

namespace {

// A number with the mobile number added: the number alone when there was
// none, both joined by " / " when they differ.
QString AuraPuhelimet(const QString& Puh, const QString& Matka) {
  if (Matka.isEmpty() || Matka == Puh) return Puh;
  return Puh.isEmpty() ? Matka : Puh + QStringLiteral(" / ") + Matka;
}

// A multi-line text as continuation lines: every line after the first
// begins with "@ ", every line ends with CR LF.
QString AuraJatkoRivit(const QString& Teksti) {
  // Without this an empty text would still yield a line break, since splitting it gives one empty
  // line.
  if (Teksti.isEmpty()) return QString();
  QString t = Teksti;
  // The pair has to be replaced before the lone CR, or each CR LF would count as two breaks. "a"
  // and "b" on two lines come out as "a\r\n@ b\r\n".
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList rivit = t.split(QLatin1Char('\n'));
  // A closing line break ends the last line; it starts no empty one.
  if (rivit.size() > 1 && rivit.last().isEmpty()) rivit.removeLast();
  QString tulos;
  for (qsizetype i = 0; i < rivit.size(); ++i)
    tulos += (i > 0 ? QStringLiteral("@ ") : QString()) + rivit.at(i) + QStringLiteral("\r\n");
  return tulos;
}

}  // namespace

// The record type has to fit the subclass, because TaytaRivi and MuodostaRivi use it as a
// TAuraSiirtoAmmRivi through AmmRivi().
TAuraAmmSiirto::TAuraAmmSiirto() : TAuraSiirto(std::make_unique<TAuraSiirtoAmmRivi>()) {}

void TAuraAmmSiirto::TaytaRivi() {
  TRekKortti* k = FRekKortti.get();
  TAuraSiirtoAmmRivi& r = AmmRivi();
  const QString matka = k->GetText(23);
  // RakennaRivi has already put the home number here. The mobile number has no column of its own
  // in this row, so it is joined to both the home and the study-time number.
  r.KotiPuh = AuraPuhelimet(r.KotiPuh, matka);
  r.AsuinKunta = Koodi(QStringLiteral("kunnat"), QStringLiteral("K3"), k->GetLink(62));
  r.LahiosoiteOpiskelu = k->GetText(30);
  SplitCodeAndName(k->GetText(31), r.PostiNroOpiskelu, r.PostiTPOpiskelu);
  r.OpiskeluPuh = AuraPuhelimet(k->GetText(32), matka);
  r.OpiskelijaNro = k->GetText(10);
  r.Eropaiva = AuraPvm(k->Get(310));
  r.EronSyy = Koodi(QStringLiteral("erosyyt"), QStringLiteral("K20"), k->GetLink(325)).trimmed();
  // Only a whole number from 1 to 10 is kept: "7" stays, while "11", "x" and an empty text leave
  // the column empty.
  bool luku = false;
  const int syy = r.EronSyy.toInt(&luku);
  if (!luku || syy < 1 || syy > 10) r.EronSyy.clear();
  r.Aloituspaiva = AuraPvm(k->Get(200));
  // Field 203 takes precedence and field 202 is used when it is empty.
  r.Paattymispaiva = AuraPvm(!k->Get(203).isEmpty() ? k->Get(203) : k->Get(202));
  r.Tutkinto = Koodi(QStringLiteral("tutkinnot"), QStringLiteral("K2"), k->GetLink(226));
  r.Koulutusohjelma = Koodi(QStringLiteral("koulohjelmat"), QStringLiteral("K2"), k->GetLink(228));
  // An empty field stays empty, while a stored 0 is written as "0"; converting without the test
  // would make them look alike.
  r.ErityisOpPeruste = k->Get(164).isEmpty() ? QString() : QString::number(VarRawToInt(k->Get(164)));
  r.ErityisOpRyhma = k->Get(165).isEmpty() ? QString() : QString::number(VarRawToInt(k->Get(165)));
  r.Asevelvollisuus = k->GetText(335);

  // Attendance periods: autumn and spring of each school year "yyyy-yyyy";
  // codes 4 and 5 are 1 and 2.
  QString lasna;
  const QByteArray vuodet = k->Get(1690);
  auto koodi = [](int32_t Arvo) { return Arvo == 4 ? 1 : Arvo == 5 ? 2 : Arvo; };
  // Row i of fields 1690, 1691 and 1692 gives the years, the autumn code and the spring code. For
  // "2023-2024" with the codes 4 and 1 the text is
  // ";1%01.08.2023%31.12.2023;1%01.01.2024%31.05.2024", leading semicolon included.
  for (int32_t i = 1; i <= MultiRivienLkm(vuodet); ++i) {
    const std::unique_ptr<TSafeStringList> osat =
        SplitQuoted(RawToStr(MultiRivi(vuodet, i)), false, QLatin1Char('-'), QLatin1Char('"'), true);
    // Both years are needed for the dates, so a row that does not split into exactly two parts is
    // passed over.
    if (osat->Count() != 2) continue;
    const QString y1 = osat->Get(0), y2 = osat->Get(1);
    const int32_t syksy = koodi(VarRawToInt(MultiRivi(k->Get(1691), i)));
    if (syksy > 0)
      lasna += QStringLiteral(";") + QString::number(syksy) + QStringLiteral("%01.08.") + y1 + QStringLiteral("%31.12.") + y1;
    const int32_t kevat = koodi(VarRawToInt(MultiRivi(k->Get(1692), i)));
    if (kevat > 0)
      lasna += QStringLiteral(";") + QString::number(kevat) + QStringLiteral("%01.01.") + y2 + QStringLiteral("%31.05.") + y2;
  }
  r.LasnaOlo = lasna;
  // These texts bring line breaks into the row, so one student may take several lines of the file;
  // the "@ " marks the lines that continue it.
  r.Tyokokemus = AuraJatkoRivit(k->GetText(614));
  r.ErityisOpLisat = AuraJatkoRivit(k->GetText(3095));
  r.KouluKoodi = Koodi(QStringLiteral("yksikot"), QStringLiteral("K3"), k->GetLink(220));
  r.KouluNimi = Koodi(QStringLiteral("kouluntiedot"), QStringLiteral("K2"), MultiEkaLinkki(k->Get(15)));
  // The numbering differs between the card and the row: 2 becomes 6, 3 becomes 2 and 4 becomes 7.
  // Other values leave the column empty.
  switch (VarRawToInt(k->Get(208))) {
    case 1: r.Opiskelumuoto = QStringLiteral("1"); break;
    case 2: r.Opiskelumuoto = QStringLiteral("6"); break;
    case 3: r.Opiskelumuoto = QStringLiteral("2"); break;
    case 4: r.Opiskelumuoto = QStringLiteral("7"); break;
    default: r.Opiskelumuoto.clear(); break;
  }
  const int32_t tyyppi = VarRawToInt(k->Get(234));
  const int32_t tapa = VarRawToInt(k->Get(1992));
  // Types 1 and 2 count only together with 2 in field 1992. Any other pair, such as 1 with 1,
  // gives "4" if field 231 is filled and an empty column if not.
  if (tyyppi == 1 && tapa == 2)
    r.Koulutustyyppi = QStringLiteral("1");
  else if (tyyppi == 2 && tapa == 2)
    r.Koulutustyyppi = QStringLiteral("2");
  else
    r.Koulutustyyppi = k->Get(231).isEmpty() ? QString() : QStringLiteral("4");
  r.TuplaTutkinto = k->Get(954).isEmpty() ? QString() : QStringLiteral("1");
  r.OpintRahoitus = Koodi(QStringLiteral("rahoitus"), QStringLiteral("K20"), k->GetLink(550));

  // Next of kin, or without them the guardians; at most four, a code 0
  // ends the list.
  const bool omaiset = !k->Get(79).isEmpty();
  auto rivi = [k](int32_t Kentta, int32_t Rivi) { return RawToStr(MultiRivi(k->Get(Kentta), Rivi)); };
  // The choice holds for the whole list: next of kin are read from fields 79 to 87 and guardians
  // from 90 to 98 and 112. The two are not mixed, even when just one next of kin is given.
  const QByteArray koodit = k->Get(omaiset ? 79 : 92);
  QString lahiomaiset;
  for (int32_t i = 1; i <= std::min(MultiRivienLkm(koodit), 4); ++i) {
    const int32_t c = VarRawToInt(MultiRivi(koodit, i));
    if (c == 0) break;
    const QString nimi = omaiset ? rivi(80, i).trimmed() : (rivi(90, i) + QLatin1Char(' ') + rivi(91, i)).trimmed();
    QString nro, tp;
    SplitCodeAndName(rivi(omaiset ? 83 : 94, i), nro, tp);
    const QString puhelimet = omaiset ? (rivi(82, i) + QLatin1Char(' ') + rivi(85, i)).trimmed()
                                      : (rivi(95, i) + QLatin1Char(' ') + rivi(96, i)).trimmed();
    // The next-of-kin codes 3 and 4 are both written as 6; guardian codes go out unchanged.
    const QString koodiTeksti = omaiset && (c == 3 || c == 4) ? QStringLiteral("6") : QString::number(c);
    // Nine values and then one empty column per person. Next of kin have nothing for the sixth
    // value, but its place is kept so that both kinds of list have the same columns.
    lahiomaiset += QStringList({koodiTeksti, nimi, rivi(omaiset ? 81 : 93, i), nro, tp, omaiset ? QString() : rivi(112, i),
                                puhelimet, rivi(omaiset ? 84 : 97, i), rivi(omaiset ? 87 : 98, i)})
                       .join(QLatin1Char('#')) +
                   QStringLiteral("##");
  }
  r.Lahiomainen = lahiomaiset;
}

QString TAuraAmmSiirto::MuodostaRivi(const QString&) {
  const TAuraSiirtoAmmRivi& r = AmmRivi();
  // Each field is paired with the separator written after it; "##" adds one empty column and
  // "####" three. Lahiomainen comes last because its length varies, and its closing separators are
  // trimmed by the base.
  const std::pair<const QString*, const char*> kentat[] = {
      {&r.HenkiloTunnus, "#"},     {&r.Etunimet, "#"},         {&r.Sukunimi, "##"},          {&r.Sukupuoli, "#"},
      {&r.Kotikunta, "#"},         {&r.Lahiosoite, "#"},       {&r.PostiNro, "#"},           {&r.PostiTP, "#"},
      {&r.KotiPuh, "#"},           {&r.AsuinKunta, "#"},       {&r.LahiosoiteOpiskelu, "#"}, {&r.PostiNroOpiskelu, "#"},
      {&r.PostiTPOpiskelu, "#"},   {&r.OpiskeluPuh, "#"},      {&r.Email, "#"},              {&r.Aidinkieli, "#"},
      {&r.Kotikieli, "#"},         {&r.Kansalaisuus, "###"},   {&r.Huoltajuus, "##"},        {&r.Tyokokemus, "#"},
      {&r.Asevelvollisuus, "#"},   {&r.ErityisOpLisat, "#"},   {&r.OpiskelijaNro, "##"},     {&r.KouluKoodi, "#"},
      {&r.KouluNimi, "#"},         {&r.Opiskelumuoto, "#"},    {&r.Opettaja, "#"},           {&r.Luokka, "##"},
      {&r.Eropaiva, "#"},          {&r.EronSyy, "#"},          {&r.LasnaOlo, "#"},           {&r.Aloituspaiva, "#"},
      {&r.Paattymispaiva, "#"},    {&r.Koulutustyyppi, "#"},   {&r.TuplaTutkinto, "#"},      {&r.OpintRahoitus, "#"},
      {&r.ErityisOpPeruste, "#"},  {&r.ErityisOpRyhma, "###"}, {&r.Tutkinto, "#"},           {&r.Koulutusohjelma, "####"},
      {&r.Lahiomainen, ""}};
  QString rivi;
  // The table points into the record itself, so the values have to be joined before the base call
  // below clears them.
  for (const auto& [arvo, erotin] : kentat) rivi += *arvo + QLatin1String(erotin);
  return TAuraSiirto::MuodostaRivi(rivi);
}
