/*
 * Turns student cards into the rows of person-level statistics files, in fixed-width columns or
 * separated by semicolons, and prints the finished rows as a check list. TTKHenkilopohj reads one
 * card into member fields, and each job's RakennaRivi runs the Hae steps in a set order, because
 * later steps read or replace what earlier ones left in those fields. Problems are reported with
 * AddError, and a row is given only while FVirhe is unset; otherwise the student yields ''. A
 * student with a second funding, title, programme or degree gets further rows, put straight into
 * SiirtoLista before the last one is returned. RivinSarakkeet cuts a finished row back into its
 * columns for Tulosta, so the column tables serve both directions.
 */
#include "registry/national/stat.h"

#include <QStringList>
#include <algorithm>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "platform/DateTime.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "print/TulostusGrid.h"
#include "print/TulostusPaaGrid.h"
#include "print/TulostusTauluSelkar.h"
#include "print/VirtPrinter.h"
#include "record/ArvCacheBase.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/kouluntiedot.h"
#include "record/multi.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/CliCache.h"
#include "registry/national/CustomSiirtoFrm.h"
#include "session/CliTalk.h"
#include "session/ConnectionVariables.h"
#include "session/GetWithParseriCache.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

const QString kStatKoulut = QStringLiteral("Kouluntiedot");
const QString kStatOppHenk = QStringLiteral("Opphenk");

// The literals are read as UTF-8, so letters such as ä and ö in the default texts stay single
// characters; read as Latin-1 each of them would become two.
QString StatTeksti(int32_t Nro, const char* Oletus) { return LocText(Nro, QString::fromUtf8(Oletus)); }

// A packed date as yyyy.mm.dd; '' for none.
QString StatPistePvm(const QByteArray& Raw) {
  if (Raw.isEmpty()) return QString();
  // The places of the characters matter to HaeHenkiloTiedot: it takes the year from the first four
  // and the month from the two after the first dot, so 2023.08.15 gives 2023 and 08.
  return PvmTextToIsoText(PvmRawToText(Raw), true, QStringLiteral("."));
}

// A packed date as yyyymmdd; '' for none.
QString StatIsoPvm(const QByteArray& Raw) {
  if (Raw.isEmpty()) return QString();
  // Eight digits with the year first sort as text in the same order as the dates do.
  // HaeOpiskelijaTiedot relies on this when it compares two start dates as strings.
  return PvmTextToIsoText(PvmRawToText(Raw), false, QString());
}

// Lets school years be compared whatever blanks they were typed with: "2023 - 2024" and
// "2023-2024" become the same text. Both sides of a comparison must go through this.
QString StatIlmanValeja(QString S) {
  S.remove(QLatin1Char(' '));
  return S;
}

// The upper secondary person file's 17 columns.
const TKiinteatSarakkeet kLukioSarakkeet = {
    {5, "Oppilaitoskoodi"}, {1, "Lukiokoulutus"},    {1, "Koulutustyyppi"},  {2, "Opetuskieli"},
    {3, "Opetuskunta"},     {11, "Henkilötunnus"},   {30},                   {30},
    {1, "Sukupuoli"},       {2, "Äidinkieli"},       {3, "Asuinkunta"},      {3, "Kansalaisuus"},
    {4, "Aloitusvuosi"},    {1, "Aloituslukukausi"}, {1, "Kirjoilla 20.1."}, {1, "Kirjoilla 20.9."},
    {2, "Erityisopetuksen peruste"}};

// The apprenticeship file's 27 columns; the Åland file ends with the
// competence programme instead of the funding.
const TKiinteatSarakkeet& OppisopSarakkeet(bool Ahvenanmaa) {
  // A value too long for an entry with a name is reported under that name. An entry without one is
  // cut to its width, after AnsiTeksti when a field number is given, as for the two 30-wide
  // columns. The flag on the termination column lets a longer code through whole. The widths add
  // up to 169, and RakennaRivi reaches columns 3, 4 and 27 by number, so a column added before
  // them means changing those numbers too.
  static const TKiinteatSarakkeet suomi = {
      {10, "Koulutuksen järjestäjä"}, {6, "Tutkintokoodi"},       {5, "Tutkintonimike"},
      {4, "Osaamisala"},              {2, "Opetuskieli"},         {1, "Tutkintotavoite"},
      {1, "Yrittäjä"},                {11, "Henkilötunnus"},      {30, nullptr, 2},
      {30, nullptr, 3},               {1, "Sukupuoli"},           {2, "Äidinkieli"},
      {3, "Asuinkunta"},              {3, "Kansalaisuus"},        {8, "Oppisopimus alkaa"},
      {8, "Oppisopimus päättyy"},     {1, "Tavoite koulutuksessa"}, {1, "Kalenterivuoden toteuma"},
      {1, "Purkautuminen", 0, true},  {1, "Alkanut ennen vuotta"}, {8, "Tutkinnon suorituspäivä"},
      {5, "Oppilaitoskoodi"},         {10, "Oppisopimuspaikka"},  {1, "Erityisopiskelija"},
      {3, "Suoritetut osat"},         {11},                       {2, "Rahoitus"}};
  // Copied from the other table on first use, with the last entry replaced. Both tables therefore
  // keep 27 columns, and the column numbers in RakennaRivi hold for either layout.
  static const TKiinteatSarakkeet ahvenanmaa = [] {
    TKiinteatSarakkeet t = suomi;
    t.back() = {1, "Kompetensprogram"};
    return t;
  }();
  return Ahvenanmaa ? ahvenanmaa : suomi;
}

// The vocational student file's columns 1 to 33; column 3, the form of
// the training, is one character wider in the Åland file.
const TKiinteatSarakkeet& AmmOppSarakkeet(bool Ahvenanmaa) {
  // The 33 widths add up to 182; five credit columns of three follow, so the row without
  // separators is 197 characters. RakennaRivi overwrites columns 4, 5, 6, 7, 21, 26, 28, 29 and 32
  // by number, and uses 34 for the place right after this table. A column added, removed or moved
  // here needs those numbers changed as well.
  static const TKiinteatSarakkeet suomi = {
      {10, "Y-tunnus"},         {5, "Oppilaitoskoodi"},        {1, "Suoritustapa"},       {1, "Tutkintolaji"},
      {6, "Tutkintokoodi"},     {5, "Tutkintonimike"},         {4, "Osaamisala"},         {2, "Opetuskieli"},
      {3, "Opetuskunta"},       {11, "Henkilötunnus"},         {11},                      {30, nullptr, 2},
      {30, nullptr, 3},         {1, "Sukupuoli"},              {2, "Äidinkieli"},         {3, "Asuinkunta"},
      {3, "Kansalaisuus"},      {1, "Erityisopiskelija"},      {2},                       {1, "Erityisopetusryhmä"},
      {1, "Tavoite"},           {8, "Koulutuksen alku"},       {8, "Opintojen alku"},     {1, "Kirjoilla 20.1."},
      {1, "Kirjoilla 20.9."},   {2, "Rahoitus"},               {8, "Koulutuksen loppu"},  {1, "Tutkinnon suorittaminen"},
      {3, "Näytöt"},            {5, "Todistuksen oppilaitos"}, {3, "Suorituskunta"},      {8, "Tutkinnon päivä"},
      {1, "Väylä"}};
  static const TKiinteatSarakkeet ahvenanmaa = [] {
    TKiinteatSarakkeet t = suomi;
    // Index 2 is column 3. In this layout it holds the two-character codes of KoulutuksenMuoto,
    // such as 1a, where the other layout has a single digit.
    t[2] = {2, "Koulutuksen muoto"};
    return t;
  }();
  return Ahvenanmaa ? ahvenanmaa : suomi;
}

// The Åland vocational file's columns after the five credit columns.
const TKiinteatSarakkeet kAmmOppAhvenanmaanSarakkeet = {
    {1, "Koulutustyyppi"},     {50}, {10}, {20}, {20}, {8, "Keskeytyksen alku"}, {8, "Keskeytyksen loppu"},
    {1, "Eronnut"}, {8, "Eropäivä"}, {1, "Eron syy"}};

}  // namespace

// ---------------------------------------------------------------------------
// TStatHelper

TOpiskeluoikeudenTila TStatHelper::GetOpiskeluoikeudetTila(int32_t Tila) {
  // A number outside 0 to 8 becomes ootEiTilaa instead of being cast to a value without a name, so
  // the switches that use the result take their default branch for it.
  return Tila >= 0 && Tila <= 8 ? static_cast<TOpiskeluoikeudenTila>(Tila) : ootEiTilaa;
}

// Keeps the last 11 characters of a longer identifier and passes a shorter one through. The
// columns it is written into are 11 wide and have no name in their tables, so a longer text would
// be cut there from its end without a report.
QString TStatHelper::GetOppijanumero(const QString& OId) {
  const QString oid = TOID::CheckOppijanumero(OId);
  return oid.size() > 11 ? oid.right(11) : oid;
}

// ---------------------------------------------------------------------------
// TTKHenkilopohj

TTKHenkilopohj::TTKHenkilopohj(TTKTiedostoLaji Laji) : FLaji(Laji), FCache(std::make_unique<TGetWithParseriCache>()) {
  SetCharSet(csAnsi);
  SetKanta(OppHenkKanta());
  SetAakkostus(QStringLiteral("K2&K3"));
  if (TVuDerovuTalk* talk = SelkarTalk()) {
    const int32_t koulu = KouluKortti();
    FKouluKoodi = talk->GetFieldText(kStatKoulut, koulu, 202);
    FKouluOpetusKunta = talk->GetWithParseri(kStatKoulut, QStringLiteral("K40^K3"), koulu, nullptr, 0);
  }
  // Without a student register there is no card object. The steps that read the card therefore
  // return early, and the RakennaRivi methods test FRekKortti before they go on.
  if (Kanta()) FRekKortti = Kanta()->RekKorttiCreate();
  // This is the year after the reported one: TilastoPvm and the searches take one away. With 2024
  // here, the dates 20.1. and 20.9. mean those of 2023. Some jobs set another value in their own
  // constructor.
  FVuosiNyt = YearOf(Date());
  // Formed once, from the school code of the user's own school, before a job replaces FKouluKoodi
  // student by student. On 5 January 2024 the part after the underscore is 05012024.
  FTiedostoNimi = FKouluKoodi + QStringLiteral("_") + FormatDateTime(QStringLiteral("ddmmyyyy"), Date());
}

// Defaulted here and not in the class, because a unique_ptr can delete only a complete type and
// the full headers are included in this place.
TTKHenkilopohj::~TTKHenkilopohj() = default;

// Gives 1 when there is no session, no rights object or no school index above 0, so the result can
// be used as a card number without a further test.
int32_t TTKHenkilopohj::KouluKortti() {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  const int32_t idx = o ? o->KouluIdx() : 0;
  return idx > 0 ? idx : 1;
}

bool TTKHenkilopohj::Ahvenanmaa() { return AhvenanmaanTilasto(); }

// Keeps the search of the register window with its school and student kind. Hae puts these three
// back when the user wants the listed cards, as a run over everybody replaces them in the base.
void TTKHenkilopohj::SetOrigHaku(const QString& Haku, int32_t Koulu, int32_t OppLaji) {
  FOrigHaku = Haku;
  FOrigHakuKoulu = Koulu;
  FOrigHakuOppLaji = OppLaji;
}

// Month and day within the reported year: with FVuosiNyt 2024, TilastoPvm(9, 20) is 20 September
// 2023. Moving FVuosiNyt in a constructor moves every date made here.
TDateTime TTKHenkilopohj::TilastoPvm(int Kuukausi, int Paiva) const {
  return EncodeDate(FVuosiNyt - 1, Kuukausi, Paiva);
}

// A link of 0 or below gives '' without a lookup. Callers can therefore pass the result of GetLink
// as it is and test just the text, and a missing link and a missing code look the same to them.
QString TTKHenkilopohj::Koodi(const QString& Kanta, const QString& Lauseke, int32_t Kortti) {
  return Kortti > 0 ? FCache->Get(Kanta, Lauseke, Kortti, 0) : QString();
}

// Gives 0 without a card. The callers read 0 as a field that was left empty, so 0 cannot be told
// apart as a real value.
int32_t TTKHenkilopohj::Luku(int32_t Kentta) { return FRekKortti ? VarRawToInt(FRekKortti->Get(Kentta)) : 0; }

// Reports an overlong value but still returns a text, so the caller has to look at FVirhe before
// it uses the row. A value of exactly Leveys characters passes; "AB" in a column of 4 becomes "AB"
// and two blanks. Some callers use it for the check alone and drop the result.
QString TTKHenkilopohj::Kiintea(const QString& Arvo, int Leveys, const QString& Nimi) {
  if (Arvo.size() > Leveys)
    AddError(Format(LocText(0, QStringLiteral("%s: arvo \"%s\" ei mahdu %d merkin sarakkeeseen")),
                    {Nimi, Arvo, Leveys}));
  return PadRightSpaces(Arvo, Leveys);
}

// Makes one piece per table entry and joins them with Erotin. Alut, when given, receives the place
// where each column starts in this very row, counted from 0; the caller needs that to write a
// second value over a column later.
QString TTKHenkilopohj::KiinteaRivi(const TKiinteatSarakkeet& Sarakkeet, const QStringList& Arvot,
                                    const QString& Erotin, std::vector<int>* Alut) {
  // The assertion works in debug builds only. In a release build the bounds test in the loop turns
  // a missing value into an empty column instead of reading past the end of the list.
  Q_ASSERT(Arvot.size() == static_cast<qsizetype>(Sarakkeet.size()));
  QStringList rivi;
  int alku = 0;
  for (size_t i = 0; i < Sarakkeet.size(); ++i) {
    // The start is taken from the length of the piece actually written, not from the table.
    // Columns of 10 and 6 with a one-character separator give the starts 0, 11 and 18; if a piece
    // was written longer than its width, the later starts move with it.
    if (i > 0) alku += static_cast<int>(rivi.last().size() + Erotin.size());
    if (Alut) Alut->push_back(alku);
    const TKiinteaSarake& c = Sarakkeet[i];
    const QString arvo = static_cast<qsizetype>(i) < Arvot.size() ? Arvot[static_cast<qsizetype>(i)] : QString();
    // This test comes first so that an overlong value of such a column escapes both the report and
    // the cut. A value that fits goes on to the branches below and is padded like the others.
    if (c.Sellaisenaan && arvo.size() > c.Leveys)
      rivi << arvo;
    else if (c.Nimi)
      rivi << Kiintea(arvo, c.Leveys, QString::fromUtf8(c.Nimi));
    else
      rivi << PadRightSpaces(c.Kentta > 0 ? AnsiTeksti(arvo, c.Kentta) : arvo, c.Leveys);
  }
  return rivi.join(Erotin);
}

// Sarake counts from 1 and the result from 0. For widths 10, 5 and 1, column 4 starts at 16, or at
// 19 with a one-character separator. One past the last column gives the place right after the
// table. It holds only for rows where each column has its table width.
int TTKHenkilopohj::SarakkeenAlku(const TKiinteatSarakkeet& Sarakkeet, int Sarake, int ErotinPituus) {
  int p = 0;
  for (int i = 1; i < Sarake && i <= static_cast<int>(Sarakkeet.size()); ++i) p += Sarakkeet[i - 1].Leveys + ErotinPituus;
  return p;
}

// Running sums of the widths: 5, 1, 1 give 5, 6, 7. They leave no room for separators, so they
// serve just the rows written without them.
TIntegerArray TTKHenkilopohj::SarakkeidenLoput(const TKiinteatSarakkeet& Sarakkeet) {
  TIntegerArray loput;
  int p = 0;
  for (const TKiinteaSarake& c : Sarakkeet) loput.push_back(p += c.Leveys);
  return loput;
}

void TTKHenkilopohj::AsetaVirheOtsikko() { VirheLista()->SetMainHeader(Caption()); }

// Builds the job's own search from the attendance choice and then decides whether that or the
// register window's search is run. Along the way it sets FKirjoillaHaku, which tells
// HaeKirjoillaolo where to read the attendance of each card in the run, so the choice matters even
// when the window's own search is used.
void TTKHenkilopohj::Hae() {
  QString teksti = QStringLiteral("K1=%B0% AND (N304=1 OR N304=2)");
  FKirjoillaHaku = khtOletus;
  // The choices are read while their dialog is shown (the dialog owns them).
  const bool dialogi = SiirtoForm() != nullptr;
  if (dialogi && FKirjoillaGrp) {
    switch (FKirjoillaGrp->ItemIndex()) {
      case 0: {
        // Finds table rows that had begun by 20 September of the reported year and have no end or
        // end on that day or later. With FVuosiNyt 2024 the day is 20.09.2023.
        const QString y = QString::number(FVuosiNyt - 1);
        teksti = QStringLiteral("K1=%B0% AND K10500=<%D20.09.") + y + QStringLiteral("%") +
                 QStringLiteral(" AND (K10508=\"\" OR K10508>=%D20.09.") + y + QStringLiteral("%)") +
                 QStringLiteral(" AND (N10509=3 OR N10509=4 OR N10509=7 OR N10509=8)");
        FKirjoillaHaku = khtOtpTaulukko;
        break;
      }
      case 1:
        teksti = QStringLiteral("K1=%B0% AND K1690=V4^K100 AND (N1691=1 OR N1691=2 OR N1691=4 OR N1691=5)");
        FKirjoillaHaku = khtLasnaTaulukko;
        // FLukuvuosi is stored without blanks because HaeKirjoillaolo and HaeRahoitus compare it
        // with the years of the card, from which the blanks are removed in the same way.
        if (TVuDerovuTalk* talk = SelkarTalk())
          FLukuvuosi = StatIlmanValeja(talk->GetFieldText(kStatKoulut, KouluKortti(), 100));
        break;
      default:
        break;
    }
  }
  // Item 1 of the first group means everybody enrolled, so school and student kind are set to 0
  // beside the new search. A job that did not create the group, or a run without the dialog, takes
  // the search kept by SetOrigHaku.
  if (dialogi && FHaettavatGrp && FHaettavatGrp->ItemIndex() == 1) {
    SetHakuRivi(teksti);
    SetHakuKoulu(0);
    SetHakuOppLaji(0);
  } else {
    SetHakuRivi(FOrigHaku);
    SetHakuKoulu(FOrigHakuKoulu);
    SetHakuOppLaji(FOrigHakuOppLaji);
  }
  // The base runs the search with the values set above, so this has to stay the last step.
  TCustomSiirto::Hae();
}

// Reads the person data and adds no row by itself. A job that calls it goes on to build its row
// from the fields; one that needs other steps sets FKortti and calls HaeHenkiloTiedot directly.
QString TTKHenkilopohj::RakennaRivi(int32_t kortti) {
  FKortti = kortti;
  HaeHenkiloTiedot();
  return QString();
}

void TTKHenkilopohj::HaeAloitusaika() {
  FAloitusaika.clear();
  TRekKortti* k = FRekKortti.get();
  // The first field that holds a date wins, and the job's own start field is tried last. A job
  // without such a field has 0 there, which is passed over. TTKAmkSiirto overrides this to go the
  // other way round.
  for (int32_t kentta : {257, 200, FAloitusKentta}) {
    if (kentta <= 0) continue;
    FAloitusaika = StatPistePvm(k->Get(kentta));
    if (!FAloitusaika.isEmpty()) return;
  }
}

void TTKHenkilopohj::HaeHenkiloTiedot() {
  TRekKortti* k = FRekKortti.get();
  if (!k) return;
  k->Read(FKortti);
  // The flag belongs to one student. Cleared here, after the card is read, it keeps the errors of
  // the previous card from dropping this one; a step that reports anything has to run after this
  // line.
  FVirhe = false;
  const bool ahvenanmaa = Ahvenanmaa();

  FSotu = k->GetHetu(5);
  bool virheellinen = !CheckHetu(FSotu, false, false);
  // In the Åland files a student without a Finnish identity code may have a Swedish one in field
  // 1700. CheckSwedishHetu gives '' for a code it does not accept, so the student counts as having
  // no valid code only when that is empty too.
  if (ahvenanmaa && FSotu.isEmpty()) {
    FSotu = CheckSwedishHetu(k->GetText(1700));
    virheellinen = FSotu.isEmpty();
  }

  FSNimi = k->GetText(2);
  if (FSNimi.isEmpty()) AddError(StatTeksti(5104, "Ei sukunimeä"));
  FENimet = k->GetText(3);
  if (FENimet.isEmpty()) AddError(StatTeksti(5103, "Ei etunimeä"));

  HaeAloitusaika();
  FLukukausi.clear();
  // These four jobs write the whole start date, the others the year alone. HaeOpiskelijaTiedot
  // later turns the text back into a date, so its job must stay in this list.
  const bool pitkaPvm = FLaji == tklOppisop || FLaji == tklAmk || FLaji == tklAmkPaattaneet || FLaji == tklAmmOpp;
  if (!FAloitusaika.isEmpty()) {
    // Statistics Finland's autumn term begins on 1 August.
    FLukukausi = FAloitusaika.mid(5, 2).toInt() > 7 ? QStringLiteral("2") : QStringLiteral("1");
    // The term has been read by now, as it needs the dots in their places. 2023.08.15 then becomes
    // 20230815 in the long form and 2023 in the short one.
    if (pitkaPvm)
      FAloitusaika.remove(QLatin1Char('.'));
    else
      FAloitusaika = FAloitusaika.left(4);
  } else if (FLaji == tklOppisop) {
    AddError(StatTeksti(4676, "Oppisopimus alkaa -tieto puuttuu"));
  } else if (FLaji == tklAmk || FLaji == tklAmkPaattaneet) {
    AddError(StatTeksti(4705, "Ei aloituspäivää"));
  } else {
    // Without a date the year and the term come from two fields of their own. Both are needed: a
    // year that is not four characters long, or a term of 0, is reported as a missing start.
    FAloitusaika = k->GetText(199);
    if (!FAloitusaika.isEmpty()) {
      const int32_t kausi = Luku(301);
      FLukukausi = kausi != 0 ? QString::number(kausi) : QString();
    }
    if (FAloitusaika.size() != 4 || FLukukausi.isEmpty()) AddError(StatTeksti(4705, "Ei aloituspäivää"));
  }

  // This is a virtual call. Jobs without attendance columns override it with nothing, and
  // TTKAmmOpp just zeroes the two values here and reads them later, once the end date of the
  // studies is known.
  HaeKirjoillaolo(false);

  FOpetuskieli = Koodi(QStringLiteral("kielet"), QStringLiteral("K3"), k->GetLink(44));
  if (FOpetuskieli.isEmpty()) AddError(StatTeksti(4702, "Opetuskieli puuttuu"));

  if (FLaji == tklAmmOpp) {
    // The student's own school (its first link) teaches and reports.
    const int32_t koulu = VarRawToInt(MultiRivi(k->Get(15), 1));
    // Both fields are read again for each student, because this job also replaces FKouluKoodi in
    // HaeTutkinnonSuoritus; otherwise a student would inherit the school of the one before.
    if (TVuDerovuTalk* talk = SelkarTalk()) {
      FKouluOpetusKunta = talk->GetWithParseri(kStatKoulut, QStringLiteral("K40^K3"), koulu, nullptr, 0);
      FKouluKoodi = talk->GetFieldText(kStatKoulut, koulu, 202);
    }
  }

  // The municipality of the student's unit goes first and that of the school is the fallback. Both
  // being empty is an error; the two messages differ so that the user knows whether to correct the
  // unit or the school.
  const int32_t yksikko = k->GetLink(220);
  if (yksikko != 0) {
    FOpetusKunta = Koodi(QStringLiteral("yksikot"), QStringLiteral("K40^K3"), yksikko);
    if (FOpetusKunta.isEmpty()) FOpetusKunta = FKouluOpetusKunta;
    if (FOpetusKunta.isEmpty()) AddError(StatTeksti(4678, "Yksikön opetuspaikkakunta puuttuu"));
  } else {
    FOpetusKunta = FKouluOpetusKunta;
    if (FOpetusKunta.isEmpty()) AddError(StatTeksti(4677, "Opetuspaikkakunta puuttuu koulun tiedoista"));
  }

  // Sex starts as one blank, the width of its column, and the other three as empty. They stay so
  // when the method returns below.
  FSukupuoli = QStringLiteral(" ");
  FAidinkieli.clear();
  FAsuinkunta.clear();
  FKansalaisuus.clear();
  // For the other jobs a valid code ends the reading here. The four values then stay blank in the
  // row, and their absence on the card is not reported either.
  if (!(virheellinen || ahvenanmaa || FLaji == tklAmk || FLaji == tklAmkPaattaneet)) return;
  // A valid identity code lets Statistics Finland take these from the
  // population register.
  FSukupuoli = QString::number(Luku(6));
  if (FSukupuoli == QLatin1String("0")) {
    AddError(StatTeksti(4701, "Sukupuolta ei ole merkitty"));
  } else if (FLaji == tklOppisop || FLaji == tklAmmOpp) {
    // A missing code is replaced by a mask of 11 characters, and an invalid one keeps its first
    // seven, the birth date and the century sign, with four X after them. Both fill the 11-wide
    // column exactly.
    if (FSotu.isEmpty())
      FSotu = QStringLiteral("XXXXXX-XXXX");
    else if (virheellinen)
      FSotu = FSotu.left(7) + QStringLiteral("XXXX");
  } else if (FLaji == tklAmk && virheellinen && !FSotu.isEmpty()) {
    // This job keeps just the birth date, the first six characters, of a code that is not valid.
    FSotu = FSotu.left(6);
  }
  if (const int32_t kieli = k->GetLink(43); kieli != 0) {
    FAidinkieli = Koodi(QStringLiteral("kielet"), QStringLiteral("K3"), kieli);
    if (FAidinkieli.isEmpty()) AddError(StatTeksti(4699, "Äidinkielen koodi puuttuu"));
  } else {
    AddError(StatTeksti(4700, "Äidinkieltä ei ole merkitty"));
  }
  // The two municipality links are tried in opposite orders: 62 before 60 for Åland, 60 before 62
  // elsewhere. The second is used when the first is empty, and the error is given when both are.
  const int32_t eka = ahvenanmaa ? 62 : 60;
  const int32_t toka = ahvenanmaa ? 60 : 62;
  const int32_t kunta = k->GetLink(eka) != 0 ? k->GetLink(eka) : k->GetLink(toka);
  if (kunta != 0) {
    FAsuinkunta = Koodi(QStringLiteral("kunnat"), QStringLiteral("K3"), kunta);
    if (FAsuinkunta.isEmpty()) AddError(StatTeksti(4698, "Asuinkunnan koodi puuttuu"));
  } else {
    AddError(StatTeksti(4672, "Ei kotikuntaa"));
  }
  if (const int32_t maa = k->GetLink(50); maa != 0) {
    FKansalaisuus = Koodi(QStringLiteral("maat"), QStringLiteral("K3"), maa);
    if (FKansalaisuus.isEmpty()) AddError(StatTeksti(4696, "Kansalaisuuden koodi puuttuu"));
  } else {
    AddError(StatTeksti(4697, "Kansalaisuutta ei ole merkitty"));
  }
}

// Gives the period of one table row. A row without an end lasts until the day before the next row
// starts: with starts 1.8. and 10.1., the first row ends on 9.1. The last row has no next one, so
// its end stays 0 or below, which the callers take as still open. The rows have to be in date
// order for this to hold.
void TTKHenkilopohj::TaulukonRivi(const QByteArray& Alut, const QByteArray& Loput, int32_t Rivi, int32_t Rivit,
                                  TDateTime& Alku, TDateTime& Loppu) const {
  Alku = PvmRawToDate(MultiRivi(Alut, Rivi), true);
  Loppu = PvmRawToDate(MultiRivi(Loput, Rivi), true);
  if (Loppu <= 0 && Rivi < Rivit) {
    const TDateTime seuraava = PvmRawToDate(MultiRivi(Alut, Rivi + 1), true);
    if (seuraava > 0) Loppu = seuraava - 1;
  }
}

// Answers for one day: 1 for present or on holiday, 2 for a temporary interruption, 0 for no
// enrolment. The first row whose period covers the day decides, and the rows after it are not
// looked at.
int32_t TTKHenkilopohj::OtpTila(TDateTime Pvm) const {
  TRekKortti* k = FRekKortti.get();
  const QByteArray tilat = k->Get(10509);
  const QByteArray alut = k->Get(10500);
  const QByteArray loput = k->Get(10508);
  const int32_t rivit = MultiRivienLkm(tilat);
  for (int32_t r = 1; r <= rivit; ++r) {
    TDateTime alku = 0;
    TDateTime loppu = 0;
    TaulukonRivi(alut, loput, r, rivit, alku, loppu);
    // Both ends belong to the period: a row that starts or ends on Pvm itself is used. An end of 0
    // or below is open and does not rule the row out.
    if (alku > Pvm || (loppu > 0 && loppu < Pvm)) continue;
    switch (TStatHelper::GetOpiskeluoikeudetTila(VarRawToInt(MultiRivi(tilat, r)))) {
      case ootLasna:
      case ootLoma:
        return 1;
      case ootValiaikaisestiKeskeyttanyt:
        return 2;
      case ootValmistunut:
        // A graduate's row counts as present when it has an end, its own or the one derived from
        // the next row. Without an end it would go on for good, so it then counts as not enrolled.
        return loppu > 0 ? 1 : 0;
      default:
        return 0;
    }
  }
  return 0;
}

// Tells whether the day falls between the first start and the last end of the table.
// HaeKirjoillaolo uses it to separate a gap in the table, which is an error, from a day before or
// after the studies, when a state of 0 is correct.
bool TTKHenkilopohj::OpiskeluoikeudenAikana(TDateTime Pvm) const {
  TRekKortti* k = FRekKortti.get();
  const QByteArray tilat = k->Get(10509);
  const int32_t rivit = MultiRivienLkm(tilat);
  if (rivit == 0) return false;
  if (PvmRawToDate(MultiRivi(k->Get(10500), 1), true) > Pvm) return false;
  const TDateTime loppu = PvmRawToDate(MultiRivi(k->Get(10508), rivit), true);
  if (loppu > 0) return loppu >= Pvm;
  // With no end on the last row its state decides: the five states that close the studies mean
  // that they are over, and another state means that they still go on.
  switch (TStatHelper::GetOpiskeluoikeudetTila(VarRawToInt(MultiRivi(tilat, rivit)))) {
    case ootEronnut:
    case ootKatsotaanEronneeksi:
    case ootMitatoity:
    case ootPeruutettu:
    case ootValmistunut:
      return false;
    default:
      return true;
  }
}

// Fills FKirjKevat and FKirjSyksy for 20 January and 20 September of the reported year from the
// source picked in Hae. EiSyksya is set when the studies ended between the two days, so that a
// missing autumn is not reported.
void TTKHenkilopohj::HaeKirjoillaolo(bool EiSyksya) {
  TRekKortti* k = FRekKortti.get();
  switch (FKirjoillaHaku) {
    case khtOtpTaulukko: {
      FKirjKevat = 0;
      FKirjSyksy = 0;
      if (MultiRivienLkm(k->Get(10509)) == 0) {
        AddError(StatTeksti(12548, "Opiskelijatyöpäivälaskennan taulukko tyhjä"));
        break;
      }
      const TDateTime kevat = TilastoPvm(1, 20);
      const TDateTime syksy = TilastoPvm(9, 20);
      FKirjKevat = OtpTila(kevat);
      FKirjSyksy = OtpTila(syksy);
      // 3 means not enrolled without being an error: it passes the test for 0 below and is turned
      // into 0 at the end of the method.
      if (EiSyksya) FKirjSyksy = 3;
      const QString puuttuu = StatTeksti(12547, "Opiskelijatyöpäivälaskennan taulukosta puuttuu %s tieto vuodelta %d");
      if (FKirjKevat == 0 && OpiskeluoikeudenAikana(kevat))
        AddError(Format(puuttuu, {QStringLiteral("20.1."), FVuosiNyt - 1}));
      if (FKirjSyksy == 0 && OpiskeluoikeudenAikana(syksy))
        AddError(Format(puuttuu, {QStringLiteral("20.9."), FVuosiNyt - 1}));
      break;
    }
    case khtLasnaTaulukko: {
      FKirjKevat = 0;
      FKirjSyksy = 0;
      if (FLukuvuosi.isEmpty()) break;
      const QByteArray vuodet = k->Get(1690);
      const QByteArray syksyt = k->Get(1691);
      const QByteArray kevaat = k->Get(1692);
      const int32_t rivit = MultiRivienLkm(vuodet);
      for (int32_t r = 1; r <= rivit; ++r) {
        if (StatIlmanValeja(RawToStr(MultiRivi(vuodet, r))) != FLukuvuosi) continue;
        FKirjSyksy = VarRawToInt(MultiRivi(syksyt, r));
        // A school year runs from autumn to spring, so the spring of the same calendar year stands
        // on the row before. For 2023-2024 the autumn is that of 2023, and the spring of 2023 is
        // on the row 2022-2023. On the first row there is no earlier spring, and 3 marks that as
        // no error.
        FKirjKevat = r > 1 ? VarRawToInt(MultiRivi(kevaat, r - 1)) : 3;
        break;
      }
      if (EiSyksya) {
        // A student who left before the autumn may have no row for the school year at all. The
        // spring of the last row is then the latest one known and is used instead.
        if (FKirjKevat == 0 && rivit > 0) FKirjKevat = VarRawToInt(MultiRivi(kevaat, rivit));
        FKirjSyksy = 3;
      }
      const QString vuosi = FLukuvuosi.left(4);
      if (FKirjKevat == 0)
        AddError(Format(StatTeksti(4680, "Läsnäolotaulukon Kevät 20.1.-kenttä tyhjä vuodelta %s"), {vuosi}));
      if (FKirjSyksy == 0)
        AddError(Format(StatTeksti(4679, "Läsnäolotaulukon Syksy 20.9.-kenttä tyhjä vuodelta %s"), {vuosi}));
      break;
    }
    case khtOletus:
      FKirjKevat = k->GetLink(303);
      FKirjSyksy = k->GetLink(304);
      if (FKirjKevat == 0) AddError(StatTeksti(4704, "Kirjoilla 20.1. -kenttä on tyhjä"));
      if (FKirjSyksy == 0) AddError(StatTeksti(4703, "Kirjoilla 20.9. -kenttä on tyhjä"));
      break;
  }
  // Brings the codes 3, 4 and 5 down to 0, 1 and 2. This must come after the tests for 0 above, or
  // an accepted absence marked with 3 would be reported as an empty field.
  if (FKirjSyksy > 2) FKirjSyksy -= 3;
  if (FKirjKevat > 2) FKirjKevat -= 3;
  TVuDerovuTalk* talk = SelkarTalk();
  // Set for all three sources after the switch. A job whose override does not call this method
  // gets no value in FErityisPeruste from here.
  FErityisPeruste =
      talk ? talk->GetWithParseri(kStatOppHenk, QStringLiteral("K") + QString::number(FErityisKentta), FKortti, nullptr, 0)
           : QString();
}

void TTKHenkilopohj::HaeOpintoTiedot() {
  TRekKortti* k = FRekKortti.get();
  FNuorAikKoulutus = Luku(234);
  if (FNuorAikKoulutus == 0) AddError(StatTeksti(4693, "Koulutustyyppi-kenttä on tyhjä"));
  if (FNuorAikKoulutus == 4) AddError(StatTeksti(4653, "Koulutustyyppi on virheellinen"));

  // The extent is looked for in the card's own field first, then behind two links, where four
  // fields are tried in turn. A text that is not a whole number reads as 0, so the search simply
  // goes on; the first value other than 0 ends it.
  FOpintLaajuus = StrToIntDef(k->GetText(267).trimmed(), 0);
  for (int32_t kentta : {261, 240}) {
    if (FOpintLaajuus != 0) break;
    const int32_t linkki = k->GetLink(kentta);
    if (linkki <= 0) continue;
    for (const char* lauseke : {"K5", "K3", "K4", "K2"}) {
      FOpintLaajuus = StrToIntDef(Koodi(QStringLiteral("laajuudet"), QLatin1String(lauseke), linkki).trimmed(), 0);
      if (FOpintLaajuus != 0) break;
    }
  }
  if (FOpintLaajuus == 0) AddError(StatTeksti(4657, "Opintojen laajuus puuttuu"));

  FLasnaKaudet = 0;
  FPoissaKaudet = 0;
  const QByteArray vuodet = k->Get(1690);
  const QByteArray syksyt = k->Get(1691);
  const QByteArray kevaat = k->Get(1692);
  const int32_t rivit = MultiRivienLkm(vuodet);
  const QString vuosi = QString::number(FVuosiNyt);
  // n is the last row whose school year starts with FVuosiNyt. Autumns are counted up to that row
  // and springs up to the row before it. With FVuosiNyt 2024 and rows from 2022-2023 to 2024-2025,
  // n is 3, which gives three autumns and two springs. Without such a row all rows are counted.
  int32_t n = 0;
  for (int32_t r = rivit; r >= 1 && n == 0; --r)
    if (RawToStr(MultiRivi(vuodet, r)).startsWith(vuosi)) n = r;
  auto laske = [this](const QByteArray& Tilat, int32_t Asti) {
    const int32_t lkm = std::min(Asti, MultiRivienLkm(Tilat));
    for (int32_t r = 1; r <= lkm; ++r) {
      const int32_t t = VarRawToInt(MultiRivi(Tilat, r));
      // 4 and 5 count like 1 and 2, in line with HaeKirjoillaolo, which takes 3 away from them.
      // Other values, an empty row among them, add to neither count.
      if (t == 1 || t == 4) ++FLasnaKaudet;
      if (t == 2 || t == 5) ++FPoissaKaudet;
    }
  };
  laske(syksyt, n > 0 ? n : rivit);
  laske(kevaat, n > 0 ? n - 1 : rivit);

  FKoulAlku = StatIsoPvm(k->Get(259));
  if (FKoulAlku.isEmpty()) AddError(StatTeksti(4670, "Koulutuksen/tutkinnon aloittamispäivä puuttuu"));

  FRahoitus = Koodi(QStringLiteral("rahoitus"), QStringLiteral("K2"), k->GetLink(550));
  FTilKoulMaa = Koodi(QStringLiteral("maat"), QStringLiteral("K3"), k->GetLink(554)).left(3).trimmed();
  if (FRahoitus == QLatin1String("4") && FTilKoulMaa.isEmpty())
    AddError(StatTeksti(4643, "Maksullisen tilauskoulutuksen sijaintimaa puuttuu!"));
}

void TTKHenkilopohj::HaeLisatiedot() { HaeKotiTiedot(); }

// Splits one text into code and name: the first three characters are the code, the fourth is a
// separator and the rest is the name. "091 Helsinki" gives 091 and Helsinki. The caller tests the
// length of the code, as a missing link leaves both texts empty.
void TTKHenkilopohj::KotiKoodi(int32_t Kentta, const QString& Kanta, QString& Koodi3, QString& Nimi) {
  Koodi3.clear();
  Nimi.clear();
  const int32_t kortti = FRekKortti->GetLink(Kentta);
  if (kortti == 0) return;
  const QString t = Koodi(Kanta, QStringLiteral("K3&L2"), kortti);
  Koodi3 = t.left(3);
  Nimi = t.mid(4);
}

void TTKHenkilopohj::HaeKotiTiedot() {
  TRekKortti* k = FRekKortti.get();
  const QString eiKotikuntaa = StatTeksti(4672, "Ei kotikuntaa");
  KotiKoodi(52, QStringLiteral("maat"), FKotimaa, FKotimaaNimi);
  if (FKotimaa.size() != 3) AddError(StatTeksti(4674, "Ei kotimaata"));
  KotiKoodi(60, QStringLiteral("kunnat"), FKotikunta, FKotikuntaNimi);
  if (FKotikunta.size() != 3) AddError(eiKotikuntaa);
  // With one of these two country codes the municipality column holds a municipality. For other
  // countries it takes the country's code instead, and the length test after this applies to
  // whichever was chosen.
  if (FKotimaa == QLatin1String("246") || FKotimaa == QLatin1String("248")) {
    if (const int32_t kunta = k->GetLink(60); kunta != 0) FKotikunta = Koodi(QStringLiteral("kunnat"), QStringLiteral("K3"), kunta);
  } else {
    FKotikunta = FKotimaa;
  }
  if (FKotikunta.size() != 3) AddError(eiKotikuntaa);

  FTilapKesk1.clear();
  FTilapKesk2.clear();
  const QByteArray alut = k->Get(315);
  const QByteArray loput = k->Get(316);
  // Finds the two interruptions with the latest starts, whatever the order of the rows. A row
  // without an end is passed over, and a start later than its end is reported and stops the
  // reading.
  if (!alut.isEmpty() && !loput.isEmpty()) {
    TDateTime eka = 0;
    TDateTime toka = 0;
    const int32_t rivit = MultiRivienLkm(alut);
    for (int32_t r = 1; r <= rivit; ++r) {
      const QByteArray alku = MultiRivi(alut, r);
      const QByteArray loppu = MultiRivi(loput, r);
      if (loppu.isEmpty()) continue;
      const TDateTime a = PvmRawToDate(alku, true);
      if (a > PvmRawToDate(loppu, true)) {
        AddError(StatTeksti(4668, "Virheellinen rivi tilapäisten keskeytysten taulukossa"));
        break;
      }
      const QString arvo = StatIsoPvm(alku) + QStringLiteral(";") + StatIsoPvm(loppu);
      // A later start moves the first period to second place. Starts 1.2., 1.5. and 1.3. leave
      // 1.5. as the first and 1.3. as the second: the last one does not beat 1.5. but does replace
      // 1.2.
      if (eka <= 0 || a > eka) {
        FTilapKesk2 = FTilapKesk1;
        toka = eka;
        FTilapKesk1 = arvo;
        eka = a;
      } else if (toka <= 0 || a > toka) {
        FTilapKesk2 = arvo;
        toka = a;
      }
    }
  }
  // Each of the two texts stands for two columns, start and end. A lone semicolon keeps both of
  // them, empty, so the columns after them stay in place.
  if (FTilapKesk1.isEmpty()) FTilapKesk1 = QStringLiteral(";");
  if (FTilapKesk2.isEmpty()) FTilapKesk2 = QStringLiteral(";");
}

// Finds the student's support decisions in force when the reported year ends: d is 1 January of
// FVuosiNyt, K12 has to be earlier, and K642 and K26 are both empty or one of them reaches that
// day. Without a session the list is empty, which callers read as no decision.
std::vector<int32_t> TTKHenkilopohj::TukiPaatokset(const QString& Jarjestys) {
  std::vector<int32_t> tulos;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return tulos;
  const QString d = QStringLiteral("%D01.01.") + QString::number(FVuosiNyt) + QStringLiteral("%");
  const QString rivi = QStringLiteral("K1=%B0% AND (K2^V1=") + QString::number(FKortti) + QStringLiteral(" AND K12<") + d +
                       QStringLiteral(" AND ((K642=\"\" AND K26=\"\") OR K642>=") + d + QStringLiteral(" OR K26>=") + d +
                       QStringLiteral(")") + QStringLiteral(" AND (K10^N20=4 OR K10^N20=8 OR K10^N20=10))");
  TPikaHakuOsumat osumat;
  talk->HaeHaku(QStringLiteral("tuki"), rivi, Jarjestys, osumat);
  for (const auto& o : osumat) tulos.push_back(o.Numero);
  return tulos;
}

void TTKHenkilopohj::HaeRahoitus() {
  TRekKortti* k = FRekKortti.get();
  FRahoitus.clear();
  FRahoitus2.clear();
  const TDateTime vuodenAlku = TilastoPvm(1, 1);
  const TDateTime vuodenLoppu = TilastoPvm(12, 31);
  const QByteArray rahoitukset = k->Get(10510);
  const QByteArray alut = k->Get(10500);
  const QByteArray loput = k->Get(10508);
  const int32_t rivit = MultiRivienLkm(rahoitukset);
  QStringList listatut;
  for (int32_t r = 1; r <= rivit; ++r) {
    TDateTime alku = 0;
    TDateTime loppu = 0;
    TaulukonRivi(alut, loput, r, rivit, alku, loppu);
    // Rows that do not touch the reported calendar year are left out. The period comes from the
    // same start and end fields as in OtpTila, so a row without an end lasts until the next one
    // starts.
    if (alku > vuodenLoppu || (loppu > 0 && loppu < vuodenAlku)) continue;
    const QString t = Koodi(QStringLiteral("rahoitus"), QStringLiteral("K2"), VarRawToInt(MultiRivi(rahoitukset, r)));
    if (!t.isEmpty()) listatut << t;
  }
  if (!listatut.isEmpty()) {
    // The latest funding is the main one, and the nearest earlier one that differs becomes the
    // second. Codes 1, 1, 5, 5 give 5 as the first and 1 as the second; equal codes leave the
    // second empty, and then no extra row is written for it.
    FRahoitus = listatut.last();
    for (qsizetype i = listatut.size() - 2; i >= 0; --i)
      if (listatut.at(i) != FRahoitus) {
        FRahoitus2 = listatut.at(i);
        break;
      }
  }
  // When the table of study periods gives no funding, the attendance table is asked. There a is
  // the autumn state of the school year and s the spring state, the spring again from the row
  // before, and ra and rs remember the rows they came from.
  if (FRahoitus.isEmpty()) {
    const QByteArray vuodet = k->Get(1690);
    const int32_t vrivit = MultiRivienLkm(vuodet);
    int32_t a = 0, s = 0, ra = 0, rs = 0;
    for (int32_t r = 1; r <= vrivit; ++r) {
      if (StatIlmanValeja(RawToStr(MultiRivi(vuodet, r))) != FLukuvuosi) continue;
      a = VarRawToInt(MultiRivi(k->Get(1691), r));
      ra = r;
      if (r > 1) {
        s = VarRawToInt(MultiRivi(k->Get(1692), r - 1));
        rs = r - 1;
      } else {
        s = 3;
      }
      break;
    }
    if (a == 0) {
      QString edellinen = FLukuvuosi;
      // The earlier year has to be replaced first. With FVuosiNyt 2024, 2023-2024 becomes
      // 2022-2024 and then 2022-2023; in the opposite order the first replacement would give
      // 2023-2023 and the second 2022-2022.
      ReplaceAll(edellinen, QString::number(FVuosiNyt - 1), QString::number(FVuosiNyt - 2));
      ReplaceAll(edellinen, QString::number(FVuosiNyt), QString::number(FVuosiNyt - 1));
      for (int32_t r = 1; r <= vrivit; ++r) {
        if (StatIlmanValeja(RawToStr(MultiRivi(vuodet, r))) != edellinen) continue;
        s = VarRawToInt(MultiRivi(k->Get(1691), r));
        rs = r;
        break;
      }
    }
    auto rivinRahoitus = [&](int32_t Kentta, int32_t Rivi) {
      const QByteArray linkki = MultiRivi(k->Get(Kentta), Rivi);
      return linkki.isEmpty() ? QString() : Koodi(QStringLiteral("rahoitus"), QStringLiteral("K2"), VarRawToInt(linkki));
    };
    if (a == 1 && ra > 0) FRahoitus = rivinRahoitus(1688, ra);
    // The spring's funding goes to the second place. When the autumn gave none it also fills the
    // first, and the comparison after that empties the second again, so one funding does not
    // appear twice.
    if (s == 1 && rs > 0) {
      FRahoitus2 = rivinRahoitus(1689, rs);
      if (FRahoitus.isEmpty()) FRahoitus = FRahoitus2;
      if (FRahoitus2 == FRahoitus) FRahoitus2.clear();
    }
  }
  // The last resort is the funding link of the card itself. It may be empty too; nothing is
  // reported here, and the jobs test the value on their own.
  if (FRahoitus.isEmpty()) FRahoitus = Koodi(QStringLiteral("rahoitus"), QStringLiteral("K2"), k->GetLink(550));
}

std::unique_ptr<TSafeStringList> TTKHenkilopohj::RivinSarakkeet(int32_t) { return std::make_unique<TSafeStringList>(); }

// Numbers columns in the manner of a spreadsheet, with Sarake counted from 0: 0 is A, 25 is Z, 26
// is AA and 52 is BA.
QString TTKHenkilopohj::SarakeKirjain(int32_t Sarake) {
  const int32_t q = Sarake / 26;
  QString s;
  if (q >= 1 && q <= 26) s += QChar(64 + q);
  s += QChar(65 + Sarake % 26);
  return s;
}

std::unique_ptr<TSafeStringList> TTKHenkilopohj::SarakeOtsikot() const {
  auto l = std::make_unique<TSafeStringList>();
  for (int32_t i = 0; i < FSarakeCount; ++i) l->Add(SarakeKirjain(i));
  return l;
}

// The codes 210 to 213 and 242 to 245 are O and o with a grave, acute, circumflex or tilde accent;
// Ö and ö, 214 and 246, are kept. One character replaces one, so column places worked out before
// this call still hold after it.
QString TTKHenkilopohj::KorvaaOKirjaimet(const QString& Rivi) {
  QString r = Rivi;
  for (QChar& c : r) {
    const ushort u = c.unicode();
    if (u >= 210 && u <= 213) c = QLatin1Char('O');
    if (u >= 242 && u <= 245) c = QLatin1Char('o');
  }
  return r;
}

void TTKHenkilopohj::TarkistaKouluKoodi() {
  if (FKouluKoodi.isEmpty()) AddError(StatTeksti(4651, "Tilastokeskuksen oppilaitoskoodi puuttuu"));
}

// The dialog owns the group and deletes it. The order of the items is part of the logic: Hae takes
// item 1 as the choice of everybody enrolled, so an item added before it would change what is
// searched.
void TTKHenkilopohj::LuoHaettavatValinta(int32_t ItemIndex) {
  TCustomSiirtoForm* f = SiirtoForm();
  if (!f) return;
  FHaettavatGrp = new TRadioGroup(f);
  FHaettavatGrp->SetName(QStringLiteral("HaettavatGrp"));
  FHaettavatGrp->SetBounds(ScaleByDpi(8), ScaleByDpi(8), f->ClientWidth() - ScaleByDpi(16), ScaleByDpi(54));
  FHaettavatGrp->SetAnchors(TAnchors{akLeft, akTop, akRight});
  FHaettavatGrp->SetCaption(StatTeksti(4684, "Tiedonsiirtoon haettavat opiskelijat"));
  FHaettavatGrp->Items()->Add(StatTeksti(95, "Rekisteriruutuun haetut"));
  FHaettavatGrp->Items()->Add(StatTeksti(4690, "Kaikki, jotka kirjoilla 20.9."));
  FHaettavatGrp->SetItemIndex(ItemIndex);
  FHaettavatGrp->SetParent(f);
}

// The item numbers 0, 1 and 2 are those the switch in Hae works with. Call this after
// LuoHaettavatValinta when a job has both, since the group is placed under the first one; without
// that it takes a fixed place. The dialog is then made taller by the height of this group.
void TTKHenkilopohj::LuoKirjoillaValinta(int32_t ItemIndex) {
  TCustomSiirtoForm* f = SiirtoForm();
  if (!f) return;
  FKirjoillaGrp = new TRadioGroup(f);
  FKirjoillaGrp->SetName(QStringLiteral("KirjoillaGrp"));
  const int yla = FHaettavatGrp ? FHaettavatGrp->Top() + FHaettavatGrp->Height() + ScaleByDpi(8) : ScaleByDpi(70);
  FKirjoillaGrp->SetBounds(ScaleByDpi(8), yla, f->ClientWidth() - ScaleByDpi(16), ScaleByDpi(75));
  FKirjoillaGrp->SetAnchors(TAnchors{akLeft, akTop, akRight});
  FKirjoillaGrp->SetCaption(StatTeksti(4649, "Läsnäolotiedot kirjattu"));
  FKirjoillaGrp->Items()->Add(StatTeksti(12546, "Opiskelijatyöpäivälaskennan taulukkoon"));
  FKirjoillaGrp->Items()->Add(StatTeksti(4647, "Läsnäolotaulukkoon"));
  FKirjoillaGrp->Items()->Add(StatTeksti(4648, "Kirjoilla 20.9. ja Kirjoilla 20.1. -kenttiin"));
  FKirjoillaGrp->SetItemIndex(ItemIndex);
  FKirjoillaGrp->SetParent(f);
  f->SetClientHeight(f->ClientHeight() + FKirjoillaGrp->Height());
}

// Both parameters are ignored: the name is the one made for the job, and the base is told to ask
// for it. With no rows nothing happens. With errors the user is asked first, and an answer other
// than yes leaves without a file.
void TTKHenkilopohj::Save(const QString&, bool) {
  if (SiirtoLista()->Count() == 0) return;
  if (ErrorCount() > 0 &&
      ShowMessageBox(StatTeksti(4695, "Tallennetaanko tiedosto virheistä huolimatta?"),
                     StatTeksti(4682, "Virheitä tiedonsiirrossa"), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  TCustomSiirto::Save(FTiedostoNimi + QStringLiteral(".txt"), true);
}

void TTKHenkilopohj::Tulosta() {
  // Has to be created before the orientation is changed, and it lives to the end of the method.
  // The printer's setting is therefore put back also when the user cancels and the method returns
  // early.
  TSiirtoSuuntaTalteen suunta;
  auto t = std::make_unique<TTulostusTauluSelkar>(RekRuutuIkkuna());
  t->SetTulosteNimi(Caption());
  t->ShowForm();
  if (t->TulostusKohde() == Hylkaa) return;
  if (MaxRiviPituus() > 75 && GlobalPrinter) GlobalPrinter->SetOrientation(vpoLandscape);
  TTulostusGrid* h = t->CreateGrid({tgAll});
  t->SetHeaderGrid(h);
  h->SetLeft(500);
  h->SetTop(0);
  h->SetHeight(0);
  h->SetAutoHeight(true);
  h->SetColCount(FSarakeCount + 2);
  h->DefaultFont()->SetName(QStringLiteral("Arial"));
  // Width 0: the grid takes the width its columns need, and the columns
  // that do not fit the page go on over pages to the right.
  h->SetWidth(0);
  const std::unique_ptr<TSafeStringList> otsikot = SarakeOtsikot();
  // Borders and centring are for rows with several columns; a job with a single column prints it
  // plain.
  const bool reunat = FSarakeCount > 1;
  for (int i = 0; i < otsikot->Count(); ++i) {
    TTulostusCell* c = t->AddHeaderSolu(1, i + 1, otsikot->Get(i));
    if (reunat) {
      c->SetBorderBits(10);
      c->SetHorizAlign(haCenter);
    }
  }
  PaaGridOtsikonAlle(*t);
  TTulostusGrid* f = t->CreateGrid({tgAll});
  t->SetFooterGrid(f);
  f->SetLeft(500);
  f->SetTop(0);
  f->SetWidth(h->Width());
  f->SetHeight(20);
  for (int32_t j = 0; j < SiirtoLista()->Count(); ++j) {
    // The columns are cut from the finished row and not taken from the card again, so the list
    // shows the same text that goes into the file.
    const std::unique_ptr<TSafeStringList> l = RivinSarakkeet(j);
    for (int i = 0; i < l->Count(); ++i) {
      TTulostusCell* c = t->AddSolu(j, i + 1, l->Get(i));
      // Every second row gets a background colour, which helps the eye along wide rows.
      if (j % 2 == 1) c->SetBackColor(16772044);
      if (l->Count() > 1) {
        c->SetBorderBits(10);
        c->SetHorizAlign(haCenter);
      }
    }
  }
  Screen->SetCursor(crDefault);
  t->Print();
}

// ---------------------------------------------------------------------------
// TTKLukioHenkSiirto

TTKLukioHenkSiirto::TTKLukioHenkSiirto() : TTKHenkilopohj(tklLukio) {
  FAloitusKentta = 141;
  FErityisKentta = 163;
  // The Åland row adds nine columns to the 17: municipality and country, each as code and name,
  // two interruptions of two columns each, and one more mark.
  FSarakeCount = Ahvenanmaa() ? 26 : 17;
}

void TTKLukioHenkSiirto::AlustaForm() {
  TTKHenkilopohj::AlustaForm();
  // The order counts: the second group reads the place and height of the first.
  LuoHaettavatValinta(0);
  LuoKirjoillaValinta(1);
}

void TTKLukioHenkSiirto::HaeLisatiedot() {
  TTKHenkilopohj::HaeLisatiedot();
  FUlkopuolinen = FRekKortti->Get(380).isEmpty() ? QStringLiteral(" ") : QStringLiteral("1");
}

QString TTKLukioHenkSiirto::RakennaRivi(int32_t kortti) {
  TTKHenkilopohj::RakennaRivi(kortti);
  if (!FRekKortti) return QString();
  FLukioKoulutus = Luku(174);
  if (FLukioKoulutus == 0) AddError(StatTeksti(4694, "Lukiokoulutus-kenttä on tyhjä"));
  FNuorAikKoulutus = Luku(234);
  if (FNuorAikKoulutus != 1 && FNuorAikKoulutus != 2) AddError(StatTeksti(4693, "Koulutustyyppi-kenttä on tyhjä"));
  TarkistaKouluKoodi();
  const bool ahvenanmaa = Ahvenanmaa();
  // The home and interruption data are read for the Åland row alone. In the other layout they have
  // no columns, and their errors would drop students for nothing.
  if (ahvenanmaa) HaeLisatiedot();
  if (FVirhe) return QString();

  QStringList sarakkeet = {FKouluKoodi,   QString::number(FLukioKoulutus), QString::number(FNuorAikKoulutus),
                           FOpetuskieli,  FOpetusKunta,                    FSotu,
                           AnsiTeksti(FSNimi, 2), AnsiTeksti(FENimet, 3),  FSukupuoli,
                           FAidinkieli,   FAsuinkunta,                     FKansalaisuus,
                           FAloitusaika,  FLukukausi,                      QString::number(FKirjKevat),
                           QString::number(FKirjSyksy), FErityisPeruste};
  QString rivi;
  if (ahvenanmaa) {
    sarakkeet << FKotikunta << FKotikuntaNimi << FKotimaa << FKotimaaNimi << FTilapKesk1 << FTilapKesk2
              << FUlkopuolinen;
    rivi = sarakkeet.join(QLatin1Char(';'));
  } else {
    // A code that does not fit its column is reported and its student left
    // out rather than cut: a cut code reads as another code. Names are cut.
    rivi = KiinteaRivi(kLukioSarakkeet, sarakkeet, QString());
    // KiinteaRivi reports overlong codes itself, so the flag has to be tested again after it. The
    // Åland row has no column widths, and nothing is measured there.
    if (FVirhe) return QString();
  }
  return KorvaaOKirjaimet(rivi);
}

// Undoes the two layouts of RakennaRivi: the Åland row is split at its semicolons, the other at
// the column ends summed from the same table it was written with.
std::unique_ptr<TSafeStringList> TTKLukioHenkSiirto::RivinSarakkeet(int32_t Rivi) {
  const QString r = SiirtoRivi(Rivi);
  if (Ahvenanmaa()) return SplitQuoted(r, true, QLatin1Char(';'), QLatin1Char('"'), true);
  return SplitAtPositions(r, SarakkeidenLoput(kLukioSarakkeet), true);
}

// ---------------------------------------------------------------------------
// TTKAmmHenkSiirto

TTKAmmHenkSiirto::TTKAmmHenkSiirto(TTKTiedostoLaji Laji) : TTKHenkilopohj(Laji) {
  FVuosiNyt = YearOf(Date());
  TClientKannat* kannat = ClientKannat();
  if (TKanta* suor = kannat ? kannat->Known(TKnownKanta::OppSuor) : nullptr) {
    std::unique_ptr<TRekKortti> kortti = suor->RekKorttiCreate();
    // A plain pointer taken before the card is handed over. FOpsi owns the card from the next line
    // on, so FSuorKortti can be used only as long as FOpsi lives. Without the register both stay
    // unset, and the methods that use FOpsi test it first.
    FSuorKortti = kortti.get();
    FOpsi = std::make_unique<TOpsi>(std::move(kortti));
  }
}

TTKAmmHenkSiirto::~TTKAmmHenkSiirto() = default;

void TTKAmmHenkSiirto::HaeHenkiloTiedot() {
  TTKHenkilopohj::HaeHenkiloTiedot();
  // HaeTutkintoTiedot fills this code only when it is empty. Without the clearing here a student
  // would keep the programme of the one before.
  FKoulOhjelmaKoodi.clear();
}

void TTKAmmHenkSiirto::HaeKirjoillaolo(bool EiSyksya) {
  TTKHenkilopohj::HaeKirjoillaolo(EiSyksya);
  // The rest is for one job. The base has already taken 3 from the values above 2, so an autumn
  // value that is still 3 came from 6, and it is written as 0. The yes or no of the special basis
  // becomes 1 or 2.
  if (FLaji != tklAmk) return;
  if (FKirjSyksy == 3) FKirjSyksy = 0;
  FErityisPeruste = IsYesText(FErityisPeruste) ? QStringLiteral("1") : QStringLiteral("2");
}

void TTKAmmHenkSiirto::HaeTutkintoTiedot() {
  TRekKortti* k = FRekKortti.get();
  if (FLaji == tklAmk || FLaji == tklAmkPaattaneet) {
    FTutkintoKoodi = Koodi(QStringLiteral("tutknimike"), QStringLiteral("K3"), k->GetLink(225));
    FSuuntKoodi = Koodi(QStringLiteral("suuntvaiht"), QStringLiteral("K3"), k->GetLink(229));
    // The length checks apply outside Åland, and an empty code passes them: here it is a wrong
    // code that is reported, not a missing one.
    if (!Ahvenanmaa()) {
      if (!FTutkintoKoodi.isEmpty() && FTutkintoKoodi.size() != 3)
        AddError(StatTeksti(4655, "Tutkintonimikkeen koodi on virheellinen"));
      if (!FSuuntKoodi.isEmpty() && FSuuntKoodi.size() != 5)
        AddError(StatTeksti(4658, "Suuntautumisvaihtoehtokoodi on virheellinen"));
    }
  } else {
    FTutkintoKoodi = Koodi(QStringLiteral("tutkinnot"), QStringLiteral("K3"), k->GetLink(226));
    if (FTutkintoKoodi.isEmpty()) AddError(StatTeksti(4692, "Tutkintokoodi puuttuu"));
    FNoste = QStringLiteral(" ");
  }
  // A code is kept if a derived job has set one before calling this method, as the apprenticeship
  // job does. The second code is then that job's own as well, so a pair does not mix two
  // registers.
  if (FKoulOhjelmaKoodi.isEmpty()) {
    FKoulOhjelmaKoodi = Koodi(QStringLiteral("koulohjelmat"), QStringLiteral("K3"), k->GetLink(228));
    FKoulOhjelmaKoodi2 = Koodi(QStringLiteral("koulohjelmat"), QStringLiteral("K3"), k->GetLink(8700));
  }
  // A second code equal to the first is no second programme. Emptying it keeps a job from writing
  // an extra row for it.
  if (FKoulOhjelmaKoodi2 == FKoulOhjelmaKoodi) FKoulOhjelmaKoodi2.clear();
}

// The first rule that fits wins, so the order is part of the result. With 230 set and 1992 equal
// to 2 the answer is 1a, but 2b if the degree is marked with N60, as that is tested earlier. "3 "
// carries a blank to make it two characters, and the list of accepted codes in the apprenticeship
// job has it in the same form.
QString TTKHenkilopohj::KoulutuksenMuoto() {
  TRekKortti* k = FRekKortti.get();
  const bool b230 = !k->Get(230).isEmpty();
  const bool b231 = !k->Get(231).isEmpty();
  const bool b233 = !k->Get(233).isEmpty();
  const int32_t l1992 = k->GetLink(1992);
  const bool lisakoulutus =
      b230 && Koodi(QStringLiteral("tutkinnot"), QStringLiteral("N60"), k->GetLink(226)) == QLatin1String("1");
  if (l1992 == 3) return QStringLiteral("3 ");
  if (lisakoulutus) return QStringLiteral("2b");
  if (b230 && l1992 == 2) return QStringLiteral("1a");
  if (b230 && b233) return QStringLiteral("1b");
  if (!b230 && l1992 == 2) return QStringLiteral("1c");
  if (b231) return QStringLiteral("2a");
  if (b233) return QStringLiteral("2c");
  if (l1992 == 1 && !b231 && !b230) return QStringLiteral("2d");
  AddError(StatTeksti(4644, "Koulutuksen tyyppi puuttuu"));
  return QString();
}

// The class's code K45 is preferred to K2; the error comes when neither holds anything.
QString TTKHenkilopohj::LuokanKoodi() {
  const int32_t luokka = FRekKortti->GetLink(8);
  QString koodi = Koodi(QStringLiteral("lk"), QStringLiteral("K45"), luokka);
  if (koodi.isEmpty()) koodi = Koodi(QStringLiteral("lk"), QStringLiteral("K2"), luokka);
  if (koodi.isEmpty()) AddError(StatTeksti(4660, "Ryhmän/luokan koodi puuttuu"));
  return koodi;
}

void TTKAmmHenkSiirto::HaeLisatiedot() {
  TTKHenkilopohj::HaeLisatiedot();
  TRekKortti* k = FRekKortti.get();
  FLuokkaKoodi = LuokanKoodi();
  if (FLaji == tklAmk) {
    FUlkomHetu = k->GetText(1700);
    FTuloKoulu = Koodi(QStringLiteral("koulut"), QStringLiteral("K2+\";\"+K18^K2+\";\"+K27^K3+\";\"+K27^K10"),
                       k->GetLink(265));
    return;
  }
  FKoulOhjelmaNimi = Koodi(QStringLiteral("koulohjelmat"), QStringLiteral("K2"), k->GetLink(228));
  if (FKoulOhjelmaNimi.isEmpty()) AddError(StatTeksti(4652, "Koulutusohjelman nimi puuttuu"));
  const int32_t tyyppi = k->GetLink(234);
  FKoulTyyppi = tyyppi == 1 || tyyppi == 2 ? QString::number(tyyppi) : QString();
  if (FKoulTyyppi.isEmpty()) AddError(StatTeksti(4650, "Koulutustyyppi puuttuu tai on virheellinen"));
  FKoulMuoto = KoulutuksenMuoto();
}

// FOv picks between the two measures of study extent, and it has to be set before the call. The
// result is 0 without the study register or when the student's card cannot be set, which looks the
// same as no studies.
double TTKAmmHenkSiirto::LaskeOpintoLaajuus(TDateTime PvmA, TDateTime PvmB) {
  if (!FOpsi || !FOpsi->SetKorttiNum(FKortti)) return 0;
  return MurtoToFloat(FOv ? FOpsi->LaskeOvTilasto(PvmA, PvmB, false, 0) : FOpsi->LaskeOpTilasto(PvmA, PvmB, false, 0));
}

QString TTKAmmHenkSiirto::TutkintoPvmTeksti(int32_t Flags) { return StatIsoPvm(TutkinnonSuoritusPvm(Flags)); }

// ---------------------------------------------------------------------------
// TTKAmkSiirto

TTKAmkSiirto::TTKAmkSiirto(TTKTiedostoLaji Laji) : TTKAmmHenkSiirto(Laji) {}

void TTKAmkSiirto::HaeAloitusaika() {
  FAloitusaika.clear();
  // The job's own start field goes first here and 257 last, the opposite of the base.
  for (int32_t kentta : {FAloitusKentta, 200, 257}) {
    if (kentta <= 0) continue;
    FAloitusaika = StatPistePvm(FRekKortti->Get(kentta));
    if (!FAloitusaika.isEmpty()) return;
  }
}

void TTKAmkSiirto::HaeOpintoTiedot() {
  TTKAmmHenkSiirto::HaeOpintoTiedot();
  TRekKortti* k = FRekKortti.get();
  const bool patevyys = !k->Get(745).isEmpty() ||
                        Koodi(QStringLiteral("patevyydet"), QStringLiteral("K5"), k->GetLink(10625)) == QLatin1String("2");
  FLastentarhaOpePatevyys = patevyys ? QStringLiteral("1") : QStringLiteral("2");
  FKoulutusKoodi = k->GetText(10624);
  // A code that is not six characters long is treated as missing, and the one of the degree is
  // tried next under the same rule. If neither fits, the column is left empty without an error.
  if (FKoulutusKoodi.size() != 6) FKoulutusKoodi.clear();
  if (FKoulutusKoodi.isEmpty()) {
    FKoulutusKoodi = Koodi(QStringLiteral("tutkinnot"), QStringLiteral("K11"), k->GetLink(226));
    if (FKoulutusKoodi.size() != 6) FKoulutusKoodi.clear();
  }
  // The programme code is required for this type of training alone. It was read by
  // HaeTutkintoTiedot, so that step has to come before this one in RakennaRivi.
  if (FNuorAikKoulutus == 3) {
    if (FKoulOhjelmaKoodi.isEmpty())
      AddError(StatTeksti(4662, "Koulutusohjelmakoodi puuttuu"));
    else if (FKoulOhjelmaKoodi.size() != 4)
      AddError(StatTeksti(4654, "Koulutusohjelman koodi on virheellinen"));
  }
}

// ---------------------------------------------------------------------------
// TTKAmkHenkSiirto

TTKAmkHenkSiirto::TTKAmkHenkSiirto() : TTKAmkSiirto(tklAmk) {
  FAloitusKentta = 201;
  FErityisKentta = 2102;
  FSarakeCount = Ahvenanmaa() ? 49 : 30;
}

void TTKAmkHenkSiirto::AlustaForm() {
  TTKAmkSiirto::AlustaForm();
  LuoHaettavatValinta(0);
  LuoKirjoillaValinta(0);
}

void TTKAmkHenkSiirto::HaeLisatiedot() {
  TTKAmmHenkSiirto::HaeLisatiedot();
  TRekKortti* k = FRekKortti.get();
  FKeskPvm.clear();
  FKeskLuokitus.clear();
  FKeskSyy.clear();
  FValmPvm = TutkintoPvmTeksti(0);
  // A completed degree goes before an interruption: with a completion date the class is 1 and the
  // interruption is not read. Otherwise an interruption date gives 2 and needs a reason whose
  // first character is 1 to 5; the test for an empty text comes first so that at(0) has something
  // to read.
  if (!FValmPvm.isEmpty()) {
    FKeskLuokitus = QStringLiteral("1");
  } else {
    FKeskPvm = StatIsoPvm(k->Get(311));
    if (!FKeskPvm.isEmpty()) {
      FKeskLuokitus = QStringLiteral("2");
      FKeskSyy = Koodi(QStringLiteral("kesksyyt"), QStringLiteral("K3"), k->GetLink(313));
      if (FKeskSyy.isEmpty() || FKeskSyy.at(0) < QLatin1Char('1') || FKeskSyy.at(0) > QLatin1Char('5')) {
        AddError(StatTeksti(4642, "Keskeyttämisen syy puuttuu tai on virheellinen"));
        FKeskSyy.clear();
      }
    }
  }
  FPohjakoulutus = Koodi(QStringLiteral("pohjakoul"), QStringLiteral("K3+\";\"+L2"), k->GetLink(210));
}

void TTKAmkHenkSiirto::HaeOpintopisteet() {
  FOv = false;
  const int y = FVuosiNyt;
  // Three digits with leading zeros; a sum that needs more is reported, as
  // its cut digits would be a wrong figure.
  auto pisteet = [this](double Laajuus, const QString& Nimi) {
    const QString t = FloatToDecimalText(Laajuus, 0);
    if (t.size() > 3)
      AddError(Format(LocText(0, QStringLiteral("%s: arvo \"%s\" ei mahdu %d merkin sarakkeeseen")), {Nimi, t, 3}));
    // Zeros are put in front and the last three characters kept: 7 becomes 007 and 45 becomes 045.
    return (QStringLiteral("000") + t).right(3);
  };
  // The three periods belong to one school year: with FVuosiNyt 2024 the autumn is 1.8.2023 to
  // 31.12.2023, the spring 1.1.2024 to 31.7.2024, and the total runs up to 31.7.2024.
  FOpSyksy = pisteet(LaskeOpintoLaajuus(EncodeDate(y - 1, 8, 1), EncodeDate(y - 1, 12, 31)),
                     QStringLiteral("Opintopisteet syksyllä"));
  FOpKevat = pisteet(LaskeOpintoLaajuus(EncodeDate(y, 1, 1), EncodeDate(y, 7, 31)),
                     QStringLiteral("Opintopisteet keväällä"));
  FOpKaikki = pisteet(LaskeOpintoLaajuus(0, EncodeDate(y, 7, 31)), QStringLiteral("Opintopisteet yhteensä"));
}

QString TTKAmkHenkSiirto::RakennaRivi(int32_t kortti) {
  FKortti = kortti;
  HaeHenkiloTiedot();
  if (!FRekKortti) return QString();
  HaeTutkintoTiedot();
  HaeOpintoTiedot();
  TarkistaKouluKoodi();
  const bool ahvenanmaa = Ahvenanmaa();
  if (ahvenanmaa) HaeLisatiedot();
  if (FVirhe) return QString();
  // The credits are worked out only for a student without errors so far. The step can report a sum
  // that is too wide, which is why the flag is tested once more after it.
  HaeOpintopisteet();
  if (FVirhe) return QString();
  // The order of the list is the order of the columns. The empty text among the values holds the
  // place of column 25; without it the columns after it would move by one.
  QStringList s = {FKouluKoodi,
                   FTutkintoKoodi,
                   FKoulOhjelmaKoodi,
                   FSuuntKoodi,
                   QString::number(FNuorAikKoulutus),
                   FOpetuskieli,
                   FOpetusKunta,
                   FSotu,
                   AnsiTeksti(FSNimi, 2),
                   AnsiTeksti(FENimet, 3),
                   FSukupuoli.trimmed(),
                   FAidinkieli,
                   FAsuinkunta,
                   FKansalaisuus,
                   FAloitusaika,
                   QString::number(FKirjKevat),
                   QString::number(FKirjSyksy),
                   FOpSyksy,
                   FOpKevat,
                   FOpKaikki,
                   QString::number(FLasnaKaudet),
                   QString::number(FPoissaKaudet),
                   QString::number(FOpintLaajuus),
                   FKoulAlku,
                   QString(),
                   FLastentarhaOpePatevyys,
                   FRahoitus,
                   FErityisPeruste,
                   FTilKoulMaa,
                   FKoulutusKoodi};
  if (ahvenanmaa)
    s << FLuokkaKoodi << FKotikunta << FKotikuntaNimi << FKotimaa << FKotimaaNimi << FTilapKesk1 << FTilapKesk2
      << FKeskLuokitus << FKeskPvm << FKeskSyy << FUlkomHetu << FTuloKoulu << FPohjakoulutus;
  return KorvaaOKirjaimet(s.join(QLatin1Char(';')));
}

std::unique_ptr<TSafeStringList> TTKAmkHenkSiirto::RivinSarakkeet(int32_t Rivi) {
  return SplitQuoted(SiirtoRivi(Rivi), true, QLatin1Char(';'), QLatin1Char('"'), true);
}

// ---------------------------------------------------------------------------
// TTKAmkPaattaneet

TTKAmkPaattaneet::TTKAmkPaattaneet() : TTKAmkSiirto(tklAmkPaattaneet) {
  std::fill(std::begin(FOparit), std::end(FOparit), MurtoZero());
  FAloitusKentta = 201;
  // The terms are counted up to the school year that began last year.
  FVuosiNyt = YearOf(Date()) - 1;
  FOvLkm = 6;
  // 16 columns before the credits, six credit columns and their total, and eight after them make
  // 31. Åland adds four for the home, four for the interruptions and one mark, which makes 40.
  FSarakeCount = Ahvenanmaa() ? 40 : 31;
}

QString TTKAmkPaattaneet::GetOhje() {
  return StatTeksti(4673,
                    "Tämä toiminto tekee ammattikorkeakouluissa suoritettujen tutkintojen tiedonsiirron "
                    "tilastokeskukseen. Siirrettävien opiskelijoiden tulee olla valmiiksi haettuina "
                    "opiskelijarekisterissä.");
}

// The row of this job has no attendance columns, so nothing is read and no empty attendance field
// is reported.
void TTKAmkPaattaneet::HaeKirjoillaolo(bool) {}

void TTKAmkPaattaneet::HaeLisatiedot() {
  // Calls the home data step directly and passes by the version of TTKAmmHenkSiirto, which also
  // demands a class code and a programme name. The row has no columns for those, and their absence
  // would drop the student.
  HaeKotiTiedot();
  FUlkopuolinen = FRekKortti->Get(380).isEmpty() ? QStringLiteral(" ") : QStringLiteral("1");
}

// Flag 1 has a missing date reported, so a student without a completion date is left out of this
// file. The other jobs ask for the date without that report.
void TTKAmkPaattaneet::HaeValmistumisPvm() { FValmPvm = TutkintoPvmTeksti(1); }

// Turns a course type into a statistics type and adds the extent to the sum of that type. Without
// the study register the type is 0, and nothing is added.
void TTKAmkPaattaneet::LisaaTilastoOpintopisteet(int32_t KurssiTyyppi, TMurtoLuku Laajuus) {
  TKurssiTyypitCache* tyypit = FOpsi ? FOpsi->KurssiTyypit() : nullptr;
  const int32_t t = tyypit ? tyypit->GetAmkStatTyyppi(KurssiTyyppi) : 0;
  // A statistics type without a column counts nowhere.
  if (t < 1 || t > 7) return;
  FOparit[t] = MurtoAdd(FOparit[t], Laajuus);
}

void TTKAmkPaattaneet::LaskeTilastoOpintopisteet() {
  // The sums are emptied first because they are members that still hold the previous student's
  // figures. Only entries with Kurssi 0 and a positive extent are added, each under its course
  // type, and the texts are put together also when nothing was counted.
  std::fill(std::begin(FOparit), std::end(FOparit), MurtoZero());
  if (FOpsi && FOpsi->SetKorttiNum(FKortti)) {
    TOpsiTilastoLaskija laskija;
    laskija.LaskettavaLaajuusTyyppi = ltOp;
    laskija.Laske(FOpsi.get());
    FNayttoLkm = laskija.NayttoKaikkiLkm;
    FNayttoKok = laskija.NayttoKokoLkm;
    if (MurtoGreater(laskija.ArvYht, MurtoZero()))
      for (const auto& r : laskija.Tyypit())
        if (r->Kurssi == 0 && MurtoGreater(r->ArvOv, MurtoZero())) LisaaTilastoOpintopisteet(r->Tyyppi, r->ArvOv);
  }
  KokoaOpintopisteet();
}

void TTKAmkPaattaneet::KokoaOpintopisteet() {
  FOpiskeluOv.clear();
  TMurtoLuku summa = MurtoZero();
  for (int32_t i = 1; i <= FOvLkm; ++i) {
    // The total is rounded from the exact sum, not added up from the rounded columns: two sums of
    // 2.4 are written as 2 and 2, and the total as 5. Each figure brings its own semicolon in
    // front, so RakennaRivi adds the text without another.
    FOpiskeluOv += QStringLiteral(";") + QString::number(MurtoRoundToInt(FOparit[i]));
    summa = MurtoAdd(summa, FOparit[i]);
  }
  FOpiskeluOv += QStringLiteral(";") + QString::number(MurtoRoundToInt(summa));
}

QString TTKAmkPaattaneet::RakennaRivi(int32_t kortti) {
  FKortti = kortti;
  HaeHenkiloTiedot();
  if (!FRekKortti) return QString();
  HaeTutkintoTiedot();
  HaeOpintoTiedot();
  HaeValmistumisPvm();
  TarkistaKouluKoodi();
  const bool ahvenanmaa = Ahvenanmaa();
  if (ahvenanmaa) HaeLisatiedot();
  if (FVirhe) return QString();
  LaskeTilastoOpintopisteet();
  QStringList s = {FKouluKoodi,           FTutkintoKoodi,        FKoulOhjelmaKoodi,
                   FSuuntKoodi,           QString::number(FNuorAikKoulutus), FOpetuskieli,
                   FOpetusKunta,          FSotu,                 AnsiTeksti(FSNimi, 2),
                   AnsiTeksti(FENimet, 3), FSukupuoli,           FAidinkieli,
                   FAsuinkunta,           FKansalaisuus,         FAloitusaika,
                   FValmPvm};
  QStringList loput = {QString::number(FLasnaKaudet),  QString::number(FPoissaKaudet), QString::number(FOpintLaajuus),
                       FKoulAlku, FLastentarhaOpePatevyys, FRahoitus, FTilKoulMaa, FKoulutusKoodi};
  if (ahvenanmaa)
    loput << FKotikunta << FKotikuntaNimi << FKotimaa << FKotimaaNimi << FTilapKesk1 << FTilapKesk2
          << FUlkopuolinen.trimmed();
  return KorvaaOKirjaimet(s.join(QLatin1Char(';')) + FOpiskeluOv + QStringLiteral(";") + loput.join(QLatin1Char(';')));
}

std::unique_ptr<TSafeStringList> TTKAmkPaattaneet::RivinSarakkeet(int32_t Rivi) {
  return SplitQuoted(SiirtoRivi(Rivi), true, QLatin1Char(';'), QLatin1Char('"'), true);
}

// ---------------------------------------------------------------------------
// TTKOppisopHenkSiirto

TTKOppisopHenkSiirto::TTKOppisopHenkSiirto() : TTKAmmHenkSiirto(tklOppisop) {
  FAloitusKentta = 1767;
  FTilastoIdx = 3;
  FSarakeCount = 27;
  // An empty separator gives the fixed-width row and a semicolon the Åland one. RakennaRivi passes
  // it to KiinteaRivi, so one path builds both layouts.
  FErotin = Ahvenanmaa() ? QStringLiteral(";") : QString();
  // From August on the file covers the current calendar year.
  FVuosiNyt = YearOf(Date()) + (MonthOf(Date()) > 7 ? 1 : 0);
}

void TTKOppisopHenkSiirto::AlustaForm() {
  TTKAmmHenkSiirto::AlustaForm();
  LuoHaettavatValinta(0);
  LuoKirjoillaValinta(0);
}

// Nothing is read, as the row has no attendance columns and an empty attendance field must not
// drop the student.
void TTKOppisopHenkSiirto::HaeKirjoillaolo(bool) {}

void TTKOppisopHenkSiirto::HaeTutkintoTiedot() {
  TRekKortti* k = FRekKortti.get();
  // Set before the inherited method is called, since that keeps a code it finds and turns to the
  // older programme register only when there is none.
  FKoulOhjelmaKoodi = Koodi(QStringLiteral("osaamalat"), QStringLiteral("K3"), k->GetLink(956));
  FKoulOhjelmaKoodi2 = Koodi(QStringLiteral("osaamalat"), QStringLiteral("K3"), k->GetLink(8705));
  TTKAmmHenkSiirto::HaeTutkintoTiedot();
}

int32_t TTKOppisopHenkSiirto::ArvosanaLkm(TDateTime PvmA, TDateTime PvmB) {
  if (!FOpsi || !FOpsi->SetKorttiNum(FKortti)) return 0;
  return FOpsi->LaskeArvosanaLkmTilasto(PvmA, PvmB, false, FTilastoIdx);
}

void TTKOppisopHenkSiirto::HaeToteutuma() {
  TRekKortti* k = FRekKortti.get();
  const int32_t tutkinto = k->GetLink(226);
  const bool lisakoulutus = Koodi(QStringLiteral("tutkinnot"), QStringLiteral("N60"), tutkinto) == QLatin1String("1");
  FTutkNimikeKoodi = Koodi(QStringLiteral("tutknimike"), QStringLiteral("K3"), k->GetLink(225));
  if (FTutkNimikeKoodi.isEmpty()) FTutkNimikeKoodi = Koodi(QStringLiteral("tutkinnot"), QStringLiteral("K33^K3"), tutkinto);
  FTutkNimikeKoodi2 = Koodi(QStringLiteral("tutknimike"), QStringLiteral("K3"), k->GetLink(8710));
  if (FTutkNimikeKoodi2 == FTutkNimikeKoodi) FTutkNimikeKoodi2.clear();
  // A degree marked with N60 has no title and no competence area. This has to run after
  // HaeTutkintoTiedot, which would otherwise fill the codes in again.
  if (lisakoulutus) {
    FTutkNimikeKoodi.clear();
    FKoulOhjelmaKoodi.clear();
    FTutkNimikeKoodi2.clear();
    FKoulOhjelmaKoodi2.clear();
  }
  FToteutuma.clear();
  FSuorOsat = 0;
  FTutkintoPvm = TutkintoPvmTeksti(2);
  const QString vuosi = QString::number(FVuosiNyt - 1);
  // Completed in the reported year gives 1 and keeps the date. A date in another year is emptied,
  // and the later steps then treat the student as not completed: no school code is demanded, and
  // the interruption is read for Åland.
  if (FTutkintoPvm.startsWith(vuosi)) {
    FToteutuma = QStringLiteral("1");
    FSuorOsat = ArvosanaLkm(0, 0);
  } else {
    FTutkintoPvm.clear();
    const int32_t osat = ArvosanaLkm(0, TilastoPvm(12, 31));
    const int32_t tapa = k->GetLink(1992);
    // Without a degree in the year, parts completed by its end give 2. With no parts, 3 is given
    // if 231 is set or 1992 is 2 or 3. When no rule fits the value stays empty and is reported.
    if (osat > 0) {
      FToteutuma = QStringLiteral("2");
      FSuorOsat = osat;
    } else if (!k->Get(231).isEmpty() || tapa == 2 || tapa == 3) {
      FToteutuma = QStringLiteral("3");
    }
  }
  if (FToteutuma.isEmpty()) AddError(StatTeksti(4646, "Opiskelijan kalenterivuoden toteumaa ei voitu merkitä"));
  FOpiskTavoite = QString::number(Luku(953));
  if (FOpiskTavoite == QLatin1String("0"))
    AddError(StatTeksti(4671, "Opiskelijan tavoite koulutuksessa puuttuu"));
}

void TTKOppisopHenkSiirto::HaeOppisopimusTiedot() {
  TRekKortti* k = FRekKortti.get();
  TVuDerovuTalk* talk = SelkarTalk();
  FKouluttajaKoodi = talk ? talk->GetFieldText(kStatKoulut, KouluKortti(), 220) : QString();
  if (FKouluttajaKoodi.isEmpty())
    AddError(StatTeksti(4665, "Oppisopimuskoulutuksen järjestäjän koodi puuttuu"));
  FLoppuPvm = StatIsoPvm(k->Get(1768));
  if (FLoppuPvm.isEmpty()) AddError(StatTeksti(10005, "Oppisopimus päättyy -tieto puuttuu"));

  // 1 means a special student and 2 not. Field 918 settles it at once; otherwise the support
  // decisions are searched, but only when one of the three support fields holds something.
  FErityisOp = QStringLiteral("2");
  if (!k->Get(918).isEmpty())
    FErityisOp = QStringLiteral("1");
  else if ((!k->Get(9106).isEmpty() || !k->Get(9113).isEmpty() || !k->Get(9115).isEmpty()) &&
           !TukiPaatokset(QStringLiteral("#V1")).empty())
    FErityisOp = QStringLiteral("1");

  // The codes 1 and 2 change places in the file, while 3 stays as it is. Another value is reported
  // and leaves the column empty.
  switch (k->GetLink(1992)) {
    case 1: FTutkTav = QStringLiteral("2"); break;
    case 2: FTutkTav = QStringLiteral("1"); break;
    case 3: FTutkTav = QStringLiteral("3"); break;
    default:
      FTutkTav.clear();
      AddError(StatTeksti(4664, "Tutkintotavoitteinen koulutus määrittämättä"));
      break;
  }
  FYrittajan = k->Get(1953).isEmpty() ? QStringLiteral("2") : QStringLiteral("1");
  FPurkautuminen = QString::number(k->GetLink(1951)).replace(QLatin1Char('0'), QLatin1Char(' '));
  const TDateTime alkoi = PvmRawToDate(k->Get(1952), true);
  FTodOppis = alkoi > 0 && alkoi < EncodeDate(FVuosiNyt, 1, 1) ? QStringLiteral("1") : QStringLiteral("2");

  // Three places are asked in turn for the school code: the student's first school, the school
  // link and the school behind the first link of field 610. An empty result is no error here, as
  // RakennaRivi demands the code just for a completed degree.
  FKouluKoodi = Koodi(QStringLiteral("kouluntiedot"), QStringLiteral("K202"), MultiEkaLinkki(k->Get(15)));
  if (FKouluKoodi.isEmpty()) FKouluKoodi = Koodi(QStringLiteral("koulut"), QStringLiteral("K202"), k->GetLink(16));
  if (FKouluKoodi.isEmpty())
    FKouluKoodi = Koodi(QStringLiteral("opthenk"), QStringLiteral("K58^K16^K202"), MultiEkaLinkki(k->Get(610)));

  const int32_t paikka = k->GetLink(1950);
  const int32_t jakso = MultiEkaLinkki(k->Get(615));
  // The same two links are tried in four ways, first the direct field and then the one behind
  // another link. The error is given once, when all four are empty.
  FTAntaja = Koodi(QStringLiteral("tyossaopp"), QStringLiteral("K5"), paikka);
  if (FTAntaja.isEmpty()) FTAntaja = Koodi(QStringLiteral("tyossaopp"), QStringLiteral("K16^K5"), paikka);
  if (FTAntaja.isEmpty()) FTAntaja = Koodi(QStringLiteral("tyossaopp"), QStringLiteral("K5"), jakso);
  if (FTAntaja.isEmpty()) FTAntaja = Koodi(QStringLiteral("koulut"), QStringLiteral("K16^K5"), jakso);
  if (FTAntaja.isEmpty())
    AddError(StatTeksti(4663, "Oppisopimuspaikka puuttuu tai sen tiedoissa on puutteita"));
}

void TTKOppisopHenkSiirto::HaeLisatiedot() {
  TTKAmmHenkSiirto::HaeLisatiedot();
  TRekKortti* k = FRekKortti.get();
  FKeskPvm.clear();
  FKeskLuokitus.clear();
  FKeskSyy.clear();
  // An interruption is looked for only when the student has no degree from the reported year. With
  // an interruption date both its class and its reason are required.
  if (FTutkintoPvm.isEmpty()) {
    FKeskPvm = StatIsoPvm(k->Get(311));
    if (!FKeskPvm.isEmpty()) {
      FKeskLuokitus = Koodi(QStringLiteral("keskluok"), QStringLiteral("K3"), k->GetLink(312));
      if (FKeskLuokitus.isEmpty())
        AddError(StatTeksti(4639, "Keskeytysluokitus puuttuu tai on virheellinen"));
      FKeskSyy = Koodi(QStringLiteral("kesksyyt"), QStringLiteral("K3"), k->GetLink(313));
      if (FKeskSyy.isEmpty()) AddError(StatTeksti(4642, "Keskeyttämisen syy puuttuu tai on virheellinen"));
    }
  }
  static const QStringList sallitut = {QStringLiteral("1a"), QStringLiteral("2a"), QStringLiteral("2c"),
                                       QStringLiteral("3 ")};
  // An empty code has been reported by KoulutuksenMuoto already, so it is not reported a second
  // time here.
  if (!FKoulMuoto.isEmpty() && !sallitut.contains(FKoulMuoto))
    AddError(Format(StatTeksti(7362, "Koulutuksen tyyppi %s on virheellinen! Hyväksyttyjä ovat 1a, 2a, 2c ja 3."),
                    {FKoulMuoto}));
  FKompetensProgram = k->Get(2016).isEmpty() ? QStringLiteral("2") : QStringLiteral("1");
}

QString TTKOppisopHenkSiirto::RakennaRivi(int32_t kortti) {
  FKortti = kortti;
  HaeHenkiloTiedot();
  if (!FRekKortti) return QString();
  HaeTutkintoTiedot();
  // Follows the degree step, as it may empty the programme codes that step read, and sets
  // FTutkintoPvm, on which the school code below and HaeLisatiedot depend.
  HaeToteutuma();
  HaeOppisopimusTiedot();
  QString koulu;
  if (!FTutkintoPvm.isEmpty()) {
    TarkistaKouluKoodi();
    koulu = FKouluKoodi;
  }
  const bool ahvenanmaa = Ahvenanmaa();
  if (ahvenanmaa) {
    HaeLisatiedot();
  } else {
    HaeRahoitus();
    for (const QString& r : {FRahoitus, FRahoitus2}) {
      // A blank or a text that is no number reads as 0 and is accepted, so a student without
      // funding still gets a row.
      const int32_t n = StrToIntDef(r.trimmed(), 0);
      if (n < 0 || n > 10) AddError(StatTeksti(11498, "Rahoitusmuoto ei sallittu"));
    }
  }
  // A completed degree with no counted parts is written as 999; without a degree and without parts
  // the column is left empty.
  const QString osat =
      FSuorOsat > 0 ? QString::number(FSuorOsat) : FToteutuma == QLatin1String("1") ? QStringLiteral("999") : QString();
  const QString oppijanumero = TStatHelper::GetOppijanumero(FRekKortti->GetText(7999));
  // Every value that does not fit its column is reported: a longer one
  // would shift the columns after it.
  const TKiinteatSarakkeet& t = OppisopSarakkeet(ahvenanmaa);
  // Where each column stands in this row: a termination code written
  // whole moves the columns after it.
  std::vector<int> alut;
  const QString r0 = KiinteaRivi(
      t,
      {FKouluttajaKoodi, FTutkintoKoodi, FTutkNimikeKoodi, FKoulOhjelmaKoodi, FOpetuskieli, FTutkTav, FYrittajan, FSotu,
       FSNimi, FENimet, FSukupuoli, FAidinkieli, FAsuinkunta, FKansalaisuus, FAloitusaika, FLoppuPvm, FOpiskTavoite,
       FToteutuma, FPurkautuminen, FTodOppis, FTutkintoPvm, koulu, FTAntaja, FErityisOp, osat, oppijanumero,
       ahvenanmaa ? FKompetensProgram : FRahoitus},
      FErotin, &alut);
  // A second value of column Sarake, in its place in another row.
  auto toinen = [this, &t](int Sarake, const QString& Arvo) {
    return Arvo.isEmpty() ? QString() : Kiintea(Arvo, t[Sarake - 1].Leveys, QString::fromUtf8(t[Sarake - 1].Nimi));
  };
  // The second values are checked against their widths before the flag is tested, so that an
  // overlong one drops the student before a row has been put into the list.
  const QString rahoitus2 = ahvenanmaa ? QString() : toinen(27, FRahoitus2);
  const QString nimike2 = toinen(3, FTutkNimikeKoodi2);
  const QString ala2 = toinen(4, FKoulOhjelmaKoodi2);
  if (FVirhe) return QString();

  const QString r = KorvaaOKirjaimet(r0);
  QString tulos = r;
  if (!rahoitus2.isEmpty()) {
    QString r2 = r;
    // Index 26 is column 27. The new text has the full width of the column, so the length of the
    // row does not change. The place comes from alut and not from the table, since a longer
    // termination code moves the end of the row.
    r2.replace(alut[26], t[26].Leveys, rahoitus2);
    if (r2 != r) {
      SiirtoLista()->Add(r);
      tulos = r2;
    }
  }
  // Starts again from the first row, so this one carries the first funding. With both a second
  // funding and a second title, the list gets the first row, then the one with the other funding,
  // and the one with the other title is returned. A row equal to the one waiting is not written
  // twice.
  if (!nimike2.isEmpty() || !ala2.isEmpty()) {
    QString r3 = r;
    if (!nimike2.isEmpty()) r3.replace(alut[2], t[2].Leveys, nimike2);
    if (!ala2.isEmpty()) r3.replace(alut[3], t[3].Leveys, ala2);
    if (r3 != tulos) {
      SiirtoLista()->Add(tulos);
      tulos = r3;
    }
  }
  return tulos;
}

std::unique_ptr<TSafeStringList> TTKOppisopHenkSiirto::RivinSarakkeet(int32_t Rivi) {
  const QString r = SiirtoRivi(Rivi);
  if (Ahvenanmaa()) return SplitQuoted(r, false, QLatin1Char(';'), QLatin1Char('"'), true);
  return SplitAtPositions(r, SarakkeidenLoput(OppisopSarakkeet(false)), true);
}

// ---------------------------------------------------------------------------
// TTKAmmOpp

namespace {

// A packed date field as a date; 0 for none.
TDateTime StatPaiva(const QByteArray& Raw) { return Raw.isEmpty() ? 0 : PvmRawToDate(Raw, true); }

}  // namespace

TTKAmmOpp::TTKAmmOpp() : TTKHenkilopohj(tklAmmOpp) {
  std::fill(std::begin(FOparit), std::end(FOparit), MurtoZero());
  FTopSuorYht = FTopSuorEiSummaan = FTopArvYht = MurtoZero();
  // From August on the file covers the current calendar year.
  FVuosiNyt = YearOf(Date()) + (MonthOf(Date()) > 7 ? 1 : 0);
  TClientKannat* kannat = ClientKannat();
  if (TKanta* suor = kannat ? kannat->Known(TKnownKanta::OppSuor) : nullptr)
    FOpsi = std::make_unique<TOpsi>(suor->RekKorttiCreate());
  FAloitusKentta = 259;
  const bool ahvenanmaa = Ahvenanmaa();
  FSarakeCount = ahvenanmaa ? 48 : 38;
  FErotin = ahvenanmaa ? QStringLiteral(";") : QString();
}

TTKAmmOpp::~TTKAmmOpp() = default;

QString TTKAmmOpp::GetOhje() {
  return StatTeksti(10130,
                    "Tämä toiminto tekee ammatillisen henkilöpohjaisen tiedonsiirron tilastokeskukseen. "
                    "Siirrettävien opiskelijoiden tulee olla valmiiksi haettuina opiskelijarekisterissä.");
}

void TTKAmmOpp::AlustaForm() {
  TTKHenkilopohj::AlustaForm();
  LuoKirjoillaValinta(0);
}

// The person step calls this before the end of the studies is known, so the values are just
// zeroed. HaeOpiskelijaTiedot calls the base version by its full name once it has the dates.
void TTKAmmOpp::HaeKirjoillaolo(bool) {
  FKirjKevat = 0;
  FKirjSyksy = 0;
}

// Collects the card's choices as bits that Lippu tests later: 1 or 2 from field 953, 8, 4 or 256
// from field 1992, 16 from 231, 32 or 64 from 230 and 128 from the degree. With 953 as 1, 1992 as
// 2 and 230 set, the value is 1 + 4 + 32, which is 37. It has to run before the steps that test
// the bits.
void TTKAmmOpp::HaeOpiskelijaTyyppi() {
  TRekKortti* k = FRekKortti.get();
  FOppTyyppi = 0;
  switch (k->GetLink(953)) {
    case 1: FOppTyyppi |= 1; break;
    case 2: FOppTyyppi |= 2; break;
    default: AddError(StatTeksti(4671, "Opiskelijan tavoite koulutuksessa puuttuu")); break;
  }
  switch (k->GetLink(1992)) {
    case 1: FOppTyyppi |= 8; break;
    case 2: FOppTyyppi |= 4; break;
    case 3: FOppTyyppi |= 256; break;
    default: break;
  }
  if (!k->Get(231).isEmpty()) FOppTyyppi |= 16;
  FOppTyyppi |= k->Get(230).isEmpty() ? 64 : 32;
  const int32_t tutkinto = k->GetLink(226);
  if (tutkinto != 0 && Koodi(QStringLiteral("tutkinnot"), QStringLiteral("N60"), tutkinto) == QLatin1String("1"))
    FOppTyyppi |= 128;
}

// The third character of the degree code decides: 1 or 2 gives 1, 4 or 5 gives 2, and 7 or 8 gives
// 3. A code that starts with 324 gives 2. For other codes, shorter ones among them, Åland writes 4
// and the other layout reports an error.
QString TTKAmmOpp::TutkintoLaji(const QString& Koodi) {
  const QChar c = Koodi.size() >= 3 ? Koodi.at(2) : QChar();
  const int n = c.isDigit() ? c.digitValue() : 0;
  if (n == 1 || n == 2) return QStringLiteral("1");
  if (n == 4 || n == 5) return QStringLiteral("2");
  if (n == 7 || n == 8) return QStringLiteral("3");
  if (Ahvenanmaa()) return QStringLiteral("4");
  AddError(StatTeksti(9345, "Virheellinen tutkintolaji"));
  return QString();
}

void TTKAmmOpp::HaeTutkinnonSuoritus() {
  TRekKortti* k = FRekKortti.get();
  const TDateTime y0 = TilastoPvm(1, 1);
  const TDateTime y1 = TilastoPvm(12, 31);
  const TDateTime n0 = EncodeDate(FVuosiNyt, 1, 1);
  // The codes 1, 2 and 16 stand for a whole degree, and 3 for parts of one. They are matched with
  // the student's aim below: bit 1 goes with a whole degree and bit 2 with parts.
  auto kokonainen = [](int32_t c) { return c == 1 || c == 2 || c == 16; };
  FEroPvm.clear();
  FTutkTodistusOppilaitosKoodi.clear();
  TDateTime rivi = 0;
  TDateTime osa = 0;
  bool koko = false;
  if (const QByteArray koodit = k->Get(581); !koodit.isEmpty()) {
    const QByteArray pvmt = k->Get(580);
    // Goes from the last row towards the first and stops at the latest row that suits the aim and
    // is dated before FVuosiNyt. A later date is set back to 0 and the search goes on. Parts
    // completed within the reported year by a student who aims at the whole degree are remembered
    // separately in osa.
    for (int32_t r = MultiRivienLkm(koodit); r >= 1; --r) {
      const int32_t c = VarRawToInt(MultiRivi(koodit, r));
      const TDateTime pvm = StatPaiva(MultiRivi(pvmt, r));
      if ((kokonainen(c) && Lippu(1)) || (c == 3 && Lippu(2))) {
        koko = kokonainen(c);
        rivi = pvm;
        if (rivi > 0 && rivi < n0) break;
        rivi = 0;
      } else if (c == 3 && pvm >= y0 && pvm < n0) {
        osa = pvm;
      }
    }
  } else if (!k->Get(205).isEmpty()) {
    const int32_t c = Luku(205);
    if ((kokonainen(c) && Lippu(1)) || (c == 3 && Lippu(2))) {
      koko = kokonainen(c);
      rivi = StatPaiva(k->Get(koko ? 1760 : 1758));
      if (rivi >= n0) rivi = 0;
    } else if (c == 3) {
      // 31 December itself is not taken from these fields.
      const TDateTime pvm = StatPaiva(k->Get(1758));
      if (pvm >= y0 && pvm < y1) osa = pvm;
    }
  }
  FOsaTutkPvm = osa > 0 ? FormatDateTime(QStringLiteral("yyyy.mm.dd"), osa) : QString();
  TDateTime t = StatPaiva(k->Get(203));
  // A date after the reported year is not known to this file yet, so it is dropped, as the rows
  // above were. The row's date goes before this field when both exist.
  if (t >= n0) t = 0;
  const TDateTime d = rivi > 0 ? rivi : t;
  FTutkSuorittaminen.clear();
  if ((d >= y0 && d <= y1) || (!FOsaTutkPvm.isEmpty() && FOsaTutkPvm.startsWith(QString::number(FVuosiNyt - 1))))
    FTutkSuorittaminen = koko ? QStringLiteral("1") : QStringLiteral("2");
  // The date is kept also when it is earlier than the reported year. HaeOpiskelijaTiedot needs it
  // as the end of the studies, while FTutkSuorittaminen tells whether anything was completed in
  // the year itself.
  FValmPvm = d > 0 ? FormatDateTime(QStringLiteral("yyyymmdd"), d) : QString();

  const int32_t todistus = k->GetLink(1764);
  FTutkTodistusOppilaitosKoodi = Koodi(QStringLiteral("koulut"), QStringLiteral("K202"), todistus);
  // When the certificate names no school, the student's own school and municipality are copied.
  // This has to happen before the next block, which may replace both with those of another school.
  if (!FTutkTodistusOppilaitosKoodi.isEmpty()) {
    FTutkSuorituskunta = Koodi(QStringLiteral("koulut"), QStringLiteral("K51^K3"), todistus);
    if (FTutkSuorituskunta.isEmpty())
      AddError(StatTeksti(9468, "Opetuspaikkakunta puuttuu oppilaitoksen tiedoista"));
  } else {
    FTutkTodistusOppilaitosKoodi = FKouluKoodi;
    FTutkSuorituskunta = FOpetusKunta;
  }
  if (const int32_t koulu = k->GetLink(265); koulu != 0) {
    FKouluKoodi = Koodi(QStringLiteral("koulut"), QStringLiteral("K202"), koulu);
    if (FKouluKoodi.isEmpty()) AddError(StatTeksti(4651, "Tilastokeskuksen oppilaitoskoodi puuttuu"));
    FOpetusKunta = Koodi(QStringLiteral("koulut"), QStringLiteral("K51^K3"), koulu);
    if (FOpetusKunta.isEmpty()) AddError(StatTeksti(4677, "Opetuspaikkakunta puuttuu koulun tiedoista"));
  }
  // The date and municipality of the degree are written just for a student who aims at the whole
  // degree and has a date.
  if (Lippu(1) && !FValmPvm.isEmpty()) {
    FTutkintoPvm = FValmPvm;
  } else {
    FTutkSuorituskunta.clear();
    FTutkintoPvm.clear();
  }
  const TDateTime ero = StatPaiva(k->Get(310));
  // A completion goes before leaving: the leaving date is taken when there is no completion date,
  // and only if it falls before FVuosiNyt.
  if (FValmPvm.isEmpty() && ero > 0 && ero < n0) FEroPvm = StatIsoPvm(k->Get(310));
}

void TTKAmmOpp::HaeOpiskelijaTiedot() {
  TRekKortti* k = FRekKortti.get();
  // Goes first, because the attendance below is worked out from the end dates that it sets.
  HaeTutkinnonSuoritus();
  TVuDerovuTalk* talk = SelkarTalk();
  FYTunnus = talk ? talk->GetFieldText(kStatKoulut, KouluKortti(), 47) : QString();
  if (FYTunnus.isEmpty()) AddError(StatTeksti(9344, "Koulutuksen järjestäjätunnus puuttuu"));
  const bool ahvenanmaa = Ahvenanmaa();
  if (!ahvenanmaa) {
    FKoulMuoto = Lippu(4) ? QStringLiteral("1") : Lippu(8) ? QStringLiteral("2") : Lippu(256) ? QStringLiteral("3") : QString();
    if (FKoulMuoto.isEmpty()) AddError(StatTeksti(9505, "Suoritustapa puuttuu"));
  }
  // For a degree with this mark the title and programme are emptied, both the first and the second
  // ones, so no extra row comes from them either.
  if (Lippu(128)) {
    FTutkNimikeKoodi.clear();
    FTutkNimikeKoodi2.clear();
    FKoulOhjelmaKoodi.clear();
    FKoulOhjelmaKoodi2.clear();
  } else {
    FTutkNimikeKoodi = Koodi(QStringLiteral("tutknimike"), QStringLiteral("K3"), k->GetLink(225));
    if (FTutkNimikeKoodi.isEmpty())
      FTutkNimikeKoodi = Koodi(QStringLiteral("tutkinnot"), QStringLiteral("K33^K3"), k->GetLink(226));
    FTutkNimikeKoodi2 = Koodi(QStringLiteral("tutknimike"), QStringLiteral("K3"), k->GetLink(8710));
    if (FTutkNimikeKoodi2 == FTutkNimikeKoodi) FTutkNimikeKoodi2.clear();
    FKoulOhjelmaKoodi = Koodi(QStringLiteral("osaamalat"), QStringLiteral("K3"), k->GetLink(956));
    FKoulOhjelmaKoodi2 = Koodi(QStringLiteral("osaamalat"), QStringLiteral("K3"), k->GetLink(8705));
    // The older register replaces both codes together. Taking just the missing one from there
    // would mix codes of two registers in the same column.
    if (FKoulOhjelmaKoodi.isEmpty()) {
      FKoulOhjelmaKoodi = Koodi(QStringLiteral("koulohjelmat"), QStringLiteral("K3"), k->GetLink(228));
      FKoulOhjelmaKoodi2 = Koodi(QStringLiteral("koulohjelmat"), QStringLiteral("K3"), k->GetLink(8700));
    }
    if (FKoulOhjelmaKoodi2 == FKoulOhjelmaKoodi) FKoulOhjelmaKoodi2.clear();
  }
  FTutkintoKoodi = Koodi(QStringLiteral("tutkinnot"), QStringLiteral("K3"), k->GetLink(226)).trimmed();
  if (FTutkintoKoodi.isEmpty()) AddError(StatTeksti(4692, "Tutkintokoodi puuttuu"));
  const int32_t toinen = k->GetLink(954);
  FTutkintoKoodi2.clear();
  // A second degree counts with 0 or 2 in field 954. One with the same code as the first is
  // dropped, as it would write the same degree twice.
  if (toinen == 0 || toinen == 2) {
    FTutkintoKoodi2 = Koodi(QStringLiteral("tutkinnot"), QStringLiteral("K3"), k->GetLink(950)).trimmed();
    if (FTutkintoKoodi2 == FTutkintoKoodi) FTutkintoKoodi2.clear();
  }
  FTutkintoLaji = TutkintoLaji(FTutkintoKoodi);
  FTutkintoLaji2 = FTutkintoKoodi2.isEmpty() ? QString() : TutkintoLaji(FTutkintoKoodi2);

  const bool tukikentat = !k->Get(9106).isEmpty() || !k->Get(9113).isEmpty() || !k->Get(9115).isEmpty();
  FPaatokset.clear();
  FPaatoksetHaettu = false;
  if (!k->Get(918).isEmpty()) {
    FErityisOp = QStringLiteral("1");
  } else if (!tukikentat) {
    FErityisOp = QStringLiteral("2");
  } else {
    // The decisions are kept, as their order and contents are needed again for the teaching group
    // below. The flag tells that part not to search a second time.
    FPaatokset = TukiPaatokset(QStringLiteral("-K12"));
    FPaatoksetHaettu = true;
    FErityisOp = FPaatokset.empty() ? QStringLiteral("2") : QStringLiteral("1");
  }
  // A missing start is reported by the person columns already.

  FKirjKevat = 0;
  FKirjSyksy = 0;
  const TDateTime alku = StatPaiva(IsoTextToPvmRaw(FAloitusaika));
  const TDateTime loppu = StatPaiva(IsoTextToPvmRaw(!FEroPvm.isEmpty() ? FEroPvm : FValmPvm));
  const TDateTime kevat = TilastoPvm(1, 20);
  const TDateTime syksy = TilastoPvm(9, 20);
  // The study period picks what is read. If it covers 20 September, or is open and began by then,
  // both days are read. If it covers 20 January but ended before 20 September, the autumn is
  // marked as no error. With 2023 reported, studies from 1.8.2021 to 31.5.2023 take the second
  // way. In other cases both values stay 0.
  if (loppu > 0 && alku <= syksy && loppu >= syksy)
    TTKHenkilopohj::HaeKirjoillaolo(false);
  else if (loppu > 0 && loppu >= kevat && loppu < syksy && alku <= kevat)
    TTKHenkilopohj::HaeKirjoillaolo(true);
  else if (loppu <= 0 && alku <= syksy)
    TTKHenkilopohj::HaeKirjoillaolo(false);

  FEritRyhma.clear();
  if (Lippu(4) && FErityisOp == QLatin1String("1")) {
    FEritRyhma = QString::number(k->GetLink(165));
    if (FEritRyhma == QLatin1String("0")) {
      // The decisions are missing here only when field 918 alone made the student a special one.
      // They are then fetched now, and the loop takes the group from the first decision that has
      // one.
      if (!FPaatoksetHaettu && tukikentat) FPaatokset = TukiPaatokset(QStringLiteral("-K12"));
      // A decision without a group answers an empty text: it is passed over
      // like "0", so that a student of no group is reported rather than
      // written with the column silently empty.
      for (int32_t paatos : FPaatokset) {
        FEritRyhma = talk ? talk->GetWithParseri(QStringLiteral("tuki"), QStringLiteral("N165"), paatos, nullptr, 0)
                          : QString();
        if (FEritRyhma != QLatin1String("0") && !FEritRyhma.isEmpty()) break;
      }
      if (FEritRyhma.isEmpty()) FEritRyhma = QStringLiteral("0");
      if (FEritRyhma == QLatin1String("0")) AddError(StatTeksti(4691, "Erityisoppilaan opetusryhmä puuttuu"));
    }
  }
  FOpiskTavoite = Lippu(1) ? QStringLiteral("1") : QStringLiteral("2");

  HaeRahoitus();
  for (const QString& r : {FRahoitus, FRahoitus2}) {
    const int32_t n = StrToIntDef(r.trimmed(), 0);
    if (n != 0 && (n < 1 || n > 10)) AddError(StatTeksti(11498, "Rahoitusmuoto ei sallittu"));
  }
  FVayla = QString::number(k->GetLink(235));
  // Empties the student's own school code and municipality in these cases. The certificate's
  // school was copied from them earlier, so those columns keep their values.
  if (FVayla == QLatin1String("1") && (Lippu(16) || Lippu(8))) {
    FKouluKoodi.clear();
    FOpetusKunta.clear();
  }
  // The training must not start after the studies: the two texts of the form yyyymmdd are compared
  // as they are, and a later training start is reported. Field 200 is the fallback when 259 is
  // empty.
  FKoulutuksenAloitusAika = StatIsoPvm(k->Get(259));
  if (FKoulutuksenAloitusAika.isEmpty()) FKoulutuksenAloitusAika = StatIsoPvm(k->Get(200));
  if (FKoulutuksenAloitusAika.isEmpty())
    AddError(StatTeksti(4670, "Koulutuksen/tutkinnon aloittamispäivä puuttuu"));
  else if (FAloitusaika < FKoulutuksenAloitusAika)
    AddError(StatTeksti(9469, "Virheellinen koulutuksen/tutkinnon aloittamispäivä"));
}

void TTKAmmOpp::HaeOsaamispisteet() {
  // A student with no completion found but with a grade from the reported year counts as having
  // completed parts. SetKorttiNum has to succeed first, since the count is taken from the card set
  // there.
  if (FTutkSuorittaminen.isEmpty() && FOpsi && FOpsi->SetKorttiNum(FKortti) &&
      FOpsi->LaskeArvosanaLkmTilasto(TilastoPvm(1, 1), TilastoPvm(12, 31), false, 2) > 0)
    FTutkSuorittaminen = QStringLiteral("2");
  // These counts are members and would otherwise keep the previous student's figures when the
  // credits below are not worked out.
  FNayttoKok = 0;
  FNayttoToinenTutkintoLkm = 0;
  if (!FTutkSuorittaminen.isEmpty())
    LaskeOsaamispisteet();
  else
    FOpiskeluOsp.clear();
}

void TTKAmmOpp::LaskeOsaamispisteet() {
  std::fill(std::begin(FOparit), std::end(FOparit), MurtoZero());
  FTopSuorYht = FTopSuorEiSummaan = FTopArvYht = MurtoZero();
  if (FOpsi && FOpsi->SetKorttiNum(FKortti)) {
    TOpsiTilastoLaskija laskija;
    laskija.LaskettavaLaajuusTyyppi = ltOsp;
    // Demonstrations are limited to the end of the reported year. The limit has to be set before
    // Laske, which fills in the sums read after it.
    laskija.NayttoRajausPvm = TilastoPvm(12, 31);
    laskija.Laske(FOpsi.get());
    FNayttoKok = laskija.NayttoKokoLkm;
    FNayttoToinenTutkintoLkm = laskija.NayttoToinenTutkintoLkm;
    FTopSuorYht = laskija.TopSuorYht;
    FTopSuorEiSummaan = laskija.TopSuorEiSummaan;
    FTopArvYht = laskija.TopArvYht;
    SummaaTyypeittain(laskija);
  }
  MuodostaOspSarakkeet();
}

void TTKAmmOpp::SummaaTyypeittain(const TOpsiTilastoLaskija& Laskija) {
  TKurssiTyypitCache* tyypit = FOpsi ? FOpsi->KurssiTyypit() : nullptr;
  if (!tyypit || !MurtoGreater(Laskija.ArvYht, MurtoZero())) return;
  for (const auto& r : Laskija.Tyypit()) {
    // Entries with Kurssi 0 and a positive extent count, and of those just the course types meant
    // for these statistics.
    if (r->Kurssi != 0 || !MurtoGreater(r->ArvOv, MurtoZero()) || !tyypit->GetLaskeOvTilastoihin(r->Tyyppi, 1))
      continue;
    int32_t t = tyypit->GetAmmStatTyyppi(r->Tyyppi);
    // A course type without a statistics type of its own goes to sum 4, so its credits still enter
    // the totals.
    if (t == 0) t = 4;
    // A statistics type without a column counts nowhere.
    if (t >= 1 && t <= 7) FOparit[t] = MurtoAdd(FOparit[t], r->ArvOv);
  }
}

void TTKAmmOpp::MuodostaOspSarakkeet() {
  const int32_t c1 = MurtoRoundToInt(FOparit[1]);
  const int32_t c2 = MurtoRoundToInt(FOparit[2]);
  const int32_t c4 = MurtoRoundToInt(FOparit[4]);
  const int32_t s = MurtoRoundToInt(FTopSuorYht);
  const int32_t e = MurtoRoundToInt(FTopSuorEiSummaan);
  const int32_t a = MurtoRoundToInt(FTopArvYht);
  FOpiskeluOsp.clear();
  // Five figures come from the sums. With c1 10, c2 5, c4 3, s 120, e 20 and a 15 they are 10, 5,
  // 103, 118 and 135: the third is 120 - 20 + 3, the fourth adds the first two to it, and the last
  // is 120 + 15. Each is padded to three characters and followed by the separator.
  for (int32_t luku : {c1, c2, s - e + c4, c1 + c2 + s - e + c4, s + a})
    FOpiskeluOsp += PadRightSpaces(QString::number(luku), 3) + FErotin;
  // Written only in the Åland row: a sum wider than its column is reported.
  if (Ahvenanmaa() && FTutkSuorittaminen == QLatin1String("1") && Lippu(4))
    for (int32_t luku : {c1, c2, s - e + c4, c1 + c2 + s - e + c4, s + a})
      Kiintea(QString::number(luku), 3, QStringLiteral("Osaamispisteet"));
}

void TTKAmmOpp::HaeLisatiedot() {
  TTKHenkilopohj::HaeLisatiedot();
  TRekKortti* k = FRekKortti.get();
  const int32_t tyyppi = k->GetLink(234);
  FKoulTyyppi = tyyppi == 1 || tyyppi == 2 ? QString::number(tyyppi) : QString();
  if (FKoulTyyppi.isEmpty()) AddError(StatTeksti(4650, "Koulutustyyppi puuttuu tai on virheellinen"));
  const TDateTime ero = StatPaiva(k->Get(310));
  // Leaving is written only when it happened in the reported year, and then it needs a reason from
  // 1 to 6. In other cases the three columns are emptied, the date too, though the attendance has
  // already been worked out with it.
  if (ero > 0 && ero >= TilastoPvm(1, 1) && ero <= TilastoPvm(12, 31)) {
    FEronnut = QStringLiteral("1");
    FEroPvm = StatIsoPvm(k->Get(310));
    FEronSyy = Koodi(QStringLiteral("erosyyt"), QStringLiteral("K3"), k->GetLink(325));
    const int32_t syy = StrToIntDef(FEronSyy.trimmed(), 0);
    if (syy < 1 || syy > 6) {
      AddError(StatTeksti(11480, "Eron syy puuttuu tai on virheellinen"));
      FEronSyy.clear();
    }
  } else {
    FEroPvm.clear();
    FEronnut.clear();
    FEronSyy.clear();
  }
  FLuokkaKoodi = LuokanKoodi();
  FKoulOhjelmaNimi = Koodi(QStringLiteral("koulohjelmat"), QStringLiteral("K2"), k->GetLink(228));
  if (FKoulOhjelmaNimi.isEmpty()) AddError(StatTeksti(4652, "Koulutusohjelman nimi puuttuu"));
  // Replaces the value with the two-character code of the Åland layout; HaeOpiskelijaTiedot sets
  // the one-character code for the other layout.
  FKoulMuoto = KoulutuksenMuoto();
  FKeskAlku = StatIsoPvm(k->Get(311));
  FKeskLoppu = StatIsoPvm(k->Get(963));
}

QString TTKAmmOpp::RakennaRivi(int32_t kortti) {
  TTKHenkilopohj::RakennaRivi(kortti);
  if (!FRekKortti) return QString();
  TRekKortti* k = FRekKortti.get();
  // The order is needed: the first step sets the bits that the others test, the second finds the
  // completion, and the third works out credits only if something was completed.
  HaeOpiskelijaTyyppi();
  HaeOpiskelijaTiedot();
  HaeOsaamispisteet();
  const bool ahvenanmaa = Ahvenanmaa();
  if (ahvenanmaa) HaeLisatiedot();
  if (FVirhe) return QString();

  // The count column holds the whole demonstrations when there are any and something was
  // completed; otherwise it holds the grades up to the end of the reported year. One or more
  // grades also mark an unfinished student as having completed parts.
  if (!FTutkSuorittaminen.isEmpty() && FNayttoKok > 0) {
    FLaskuri = QString::number(FNayttoKok);
  } else {
    const int32_t n = FOpsi && FOpsi->SetKorttiNum(FKortti)
                          ? FOpsi->LaskeArvosanaLkmTilasto(0, TilastoPvm(12, 31), false, 2)
                          : 0;
    FLaskuri = n < 1 ? QString() : QString::number(n);
    if (n >= 1 && FTutkSuorittaminen.isEmpty()) FTutkSuorittaminen = QStringLiteral("2");
  }
  // Five empty credit columns, each three blanks and the separator: 15 characters in the fixed
  // layout and 20 in the Åland one. The width must match what MuodostaOspSarakkeet writes, as
  // either text may fill the place.
  QString tyhjatOsp;
  for (int i = 0; i < 5; ++i) tyhjatOsp += QStringLiteral("   ") + FErotin;
  if (!(FTutkSuorittaminen == QLatin1String("1") && Lippu(4))) FOpiskeluOsp = tyhjatOsp;
  // The row needs an end date. Without a completion it is the leaving date, and failing that the
  // date in field 260; a student with none of these is reported and left out.
  if (FValmPvm.isEmpty()) {
    FValmPvm = !FEroPvm.isEmpty() ? FEroPvm : StatIsoPvm(k->Get(260));
    if (FValmPvm.isEmpty()) {
      AddError(StatTeksti(4645, "Koulutuksen/tutkinnon päättymispvm puuttuu"));
      return QString();
    }
  }
  const QString oppijanumero = TStatHelper::GetOppijanumero(k->GetText(7999));

  // Codes and numbers that do not fit are reported; texts are cut.
  const TKiinteatSarakkeet& t = AmmOppSarakkeet(ahvenanmaa);
  QString r0 =
      KiinteaRivi(t,
                  {FYTunnus, FKouluKoodi, FKoulMuoto, FTutkintoLaji, FTutkintoKoodi, FTutkNimikeKoodi, FKoulOhjelmaKoodi,
                   FOpetuskieli, FOpetusKunta, FSotu, oppijanumero, FSNimi, FENimet, FSukupuoli, FAidinkieli, FAsuinkunta,
                   FKansalaisuus, FErityisOp, QString(), FEritRyhma, FOpiskTavoite, FKoulutuksenAloitusAika, FAloitusaika,
                   QString::number(FKirjKevat), QString::number(FKirjSyksy), FRahoitus, FValmPvm, FTutkSuorittaminen,
                   FLaskuri, FTutkTodistusOppilaitosKoodi, FTutkSuorituskunta, FTutkintoPvm, FVayla},
                  FErotin) +
      FErotin;
  if (ahvenanmaa) {
    // Five credit columns of three characters and a semicolon make 20, so this text already ends
    // in a separator and the last ten columns follow directly.
    r0 += PadRightSpaces(FOpiskeluOsp, 20);
    r0 += KiinteaRivi(kAmmOppAhvenanmaanSarakkeet,
                      {FKoulTyyppi, FKoulOhjelmaNimi, FLuokkaKoodi, FKotikuntaNimi, FKotimaaNimi, FKeskAlku, FKeskLoppu,
                       FEronnut, FEroPvm, FEronSyy},
                      FErotin);
  } else {
    r0 += tyhjatOsp;
  }
  // A second value of column Sarake, in its place in another row.
  auto toinen = [this, &t](int Sarake, const QString& Arvo) {
    return Kiintea(Arvo, t[Sarake - 1].Leveys, QString::fromUtf8(t[Sarake - 1].Nimi));
  };
  // The second values are measured here, before the flag is tested and before a row is put into
  // the list. Kiintea pads them to the full width, which the overwriting below needs.
  const QString rahoitus2 = FRahoitus2.isEmpty() ? QString() : toinen(26, FRahoitus2);
  const QString nimike2 = FTutkNimikeKoodi2.isEmpty() ? QString() : toinen(6, FTutkNimikeKoodi2);
  const QString ohjelma2 = FKoulOhjelmaKoodi2.isEmpty() ? QString() : toinen(7, FKoulOhjelmaKoodi2);
  const QString laji2 = FTutkintoKoodi2.isEmpty() ? QString() : toinen(4, FTutkintoLaji2);
  const QString koodi2 = FTutkintoKoodi2.isEmpty() ? QString() : toinen(5, FTutkintoKoodi2);
  const QString naytot2 =
      FNayttoToinenTutkintoLkm < 1 ? QStringLiteral("   ") : toinen(29, QString::number(FNayttoToinenTutkintoLkm));
  if (FVirhe) return QString();
  r0 = KorvaaOKirjaimet(r0);

  // Where a column starts in either layout: the Åland row puts a separator
  // after every column.
  auto kirjoita = [&t, this](QString& Rivi, int Sarake, const QString& Teksti) {
    // Writes over as many characters as Teksti has, so the text must be exactly as wide as its
    // column. Column 26 starts at 151 in the fixed layout and at 177 in the Åland one, where 25
    // separators and a wider column 3 come before it. The table can be used for the place because
    // no column here is written beyond its width.
    Rivi.replace(SarakkeenAlku(t, Sarake, FErotin.size()), Teksti.size(), Teksti);
  };
  QString p = r0;
  auto lisaa = [this, &p](const QString& C) {
    // p is the row still waiting. A new row that differs from it sends it to the list and takes
    // its place; an equal one is passed over. The last row is returned instead, so the caller adds
    // it.
    if (C == p) return;
    SiirtoLista()->Add(p);
    p = KorvaaOKirjaimet(C);
  };
  if (!rahoitus2.isEmpty()) {
    QString c = r0;
    kirjoita(c, 26, rahoitus2);
    lisaa(c);
  }
  if (!nimike2.isEmpty() || !ohjelma2.isEmpty()) {
    QString c = r0;
    if (!nimike2.isEmpty()) kirjoita(c, 6, nimike2);
    if (!ohjelma2.isEmpty()) kirjoita(c, 7, ohjelma2);
    lisaa(c);
  }
  // The row of the second degree starts from the first row and replaces what belongs to the
  // degree. Title, programme and degree date are blanked, the aim becomes 2, and the credits are
  // emptied from column 34, right after the table. Each text of blanks has the width of its
  // column.
  if (!koodi2.isEmpty()) {
    QString c = r0;
    kirjoita(c, 4, laji2);
    kirjoita(c, 5, koodi2);
    kirjoita(c, 6, QStringLiteral("     "));
    kirjoita(c, 7, QStringLiteral("    "));
    kirjoita(c, 21, QStringLiteral("2"));
    kirjoita(c, 32, QString(8, QLatin1Char(' ')));
    if (!FTutkSuorittaminen.isEmpty() || FNayttoToinenTutkintoLkm > 0)
      kirjoita(c, 28, FNayttoToinenTutkintoLkm < 1 ? QStringLiteral(" ") : QStringLiteral("2"));
    if (!FLaskuri.isEmpty() || FNayttoToinenTutkintoLkm > 0) kirjoita(c, 29, naytot2);
    kirjoita(c, 34, tyhjatOsp);
    lisaa(c);
  }
  return p;
}

std::unique_ptr<TSafeStringList> TTKAmmOpp::RivinSarakkeet(int32_t Rivi) {
  const QString r = SiirtoRivi(Rivi);
  if (Ahvenanmaa()) return SplitQuoted(r, false, QLatin1Char(';'), QLatin1Char('"'), true);
  TIntegerArray loput = SarakkeidenLoput(AmmOppSarakkeet(false));
  int p = loput.back();
  // Adds the ends of the five credit columns after the table: 185, 188, 191, 194 and 197.
  for (int i = 0; i < 5; ++i) loput.push_back(p += 3);
  return SplitAtPositions(r, loput, true);
}

// ---------------------------------------------------------------------------
// TTKPeruskouluHenkSiirto

TTKPeruskouluHenkSiirto::TTKPeruskouluHenkSiirto() : TTKHenkilopohj(tklPeruskoulu) {
  if (Ahvenanmaa())
    FTiedostoNimi = QStringLiteral("grundskolestatistik_") + FormatDateTime(QStringLiteral("ddmmyyyy"), Date());
  // The grade cards for 4, 5 and 6 are gathered once here and used for each student in
  // HaeLisatiedot. A grade may have several cards, so lists are kept; archived cards are left out.
  if (TCustomArvoSanat* arvot = ArvosanaCache()) {
    // Grade cards are numbered from 1: the last one is card Count.
    for (int32_t i = 1; i <= arvot->Count(); ++i) {
      if (arvot->Arkistoitu(i)) continue;
      const QString a = arvot->Arv(i);
      if (a == QLatin1String("4")) FArv4Kortit.push_back(i);
      if (a == QLatin1String("5")) FArv5Kortit.push_back(i);
      if (a == QLatin1String("6")) FArv6Kortit.push_back(i);
    }
  }
  TClientKannat* kannat = ClientKannat();
  if (TKanta* suor = kannat ? kannat->Known(TKnownKanta::OppSuor) : nullptr)
    FOpsi = std::make_unique<TOpsi>(suor->RekKorttiCreate());
  FSarakeCount = 36;
}

TTKPeruskouluHenkSiirto::~TTKPeruskouluHenkSiirto() = default;

void TTKPeruskouluHenkSiirto::HaeHenkiloTiedot() {
  TRekKortti* k = FRekKortti.get();
  // Replaces the person step of the base as a whole: its checks and error texts do not apply in
  // this job. The flag is set from the reading of the card, and this also clears an error left by
  // the previous student.
  FVirhe = !k || !k->Read(FKortti);
  if (!FVirhe) HaeLisatiedot();
}

// Gives the codes of the courses graded with one of the given grades, separated by blanks. The
// answer of FOpsi is a run of four-byte course numbers, and an incomplete end is ignored. It
// concerns the student whose card was last set in FOpsi, so the caller must call SetKorttiNum
// first.
QString TTKPeruskouluHenkSiirto::ArvostellutAineet(const TIntegerArray& Arvosanat) {
  if (!FOpsi || Arvosanat.empty()) return QString();
  const QByteArray kurssit = FOpsi->GetKurssitArvosteltuArvosanoilla(Arvosanat);
  QString tulos;
  for (qsizetype i = 0; i + 4 <= kurssit.size(); i += 4) {
    const QString koodi = Koodi(QStringLiteral("kurssit"), QStringLiteral("K50^K3"), RawToInt(kurssit.mid(i, 4)));
    if (!koodi.isEmpty()) tulos += QLatin1Char(' ') + koodi;
  }
  return tulos.trimmed();
}

void TTKPeruskouluHenkSiirto::HaeLisatiedot() {
  TRekKortti* k = FRekKortti.get();
  const QString koulut = QStringLiteral("kouluntiedot");
  auto asetettu = [k](int32_t Kentta) { return !k->Get(Kentta).isEmpty(); };
  auto linkki = [k](int32_t Kentta) { return VarRawToInt(k->Get(Kentta)); };
  auto yksiNolla = [](bool Arvo) { return Arvo ? QStringLiteral("1") : QStringLiteral("0"); };

  int32_t koulu = MultiEkaLinkki(k->Get(15));
  if (koulu == 0) {
    // The error is recorded, and the user's own school then stands in so that the rest can still
    // be read and checked. The student gets no row because of the error.
    AddError(StatTeksti(8287, "Koulu puuttuu."));
    const std::unique_ptr<TClientKoulunTiedot> tiedot = KoulunTiedot();
    koulu = tiedot->KouluIndex();
  }
  FKouluNimi = Koodi(koulut, QStringLiteral("K2"), koulu);
  FKoulupiiri = k->GetText(18);
  if (FKoulupiiri.isEmpty()) FKoulupiiri = Koodi(koulut, QStringLiteral("K45"), koulu);
  FSotu = HetuRawToText(k->Get(5));
  if (FSotu.isEmpty() && Ahvenanmaa()) FSotu = CheckSwedishHetu(k->GetText(1700));
  FSNimi = k->GetText(2);
  FENimet = k->GetText(3);
  const int32_t sukupuoli = linkki(6);
  FSukupuoli = sukupuoli == 1 ? QStringLiteral("M") : sukupuoli == 2 ? QStringLiteral("K") : QString();
  FKotikuntaNimi = Koodi(QStringLiteral("kunnat"), QStringLiteral("L2"), linkki(60));
  FKouluKoodi = Koodi(koulut, QStringLiteral("K453"), koulu);
  if (FKouluKoodi.isEmpty()) {
    AddError(Format(StatTeksti(8288, "Koulun (kortti %d) laitostunnus puuttuu."), {koulu}));
    return;
  }
  // The values are members, so each has to be emptied here, or the student would carry the details
  // of the one before. The grade text keeps its three semicolons, which hold the places of three
  // empty columns.
  if (FKouluKoodi != QLatin1String("0")) {
    // Only a school whose institution code is "0" reports the details.
    for (QString* s : {&FAidinkieli, &FLuokkaAste, &FLuokka, &FKuljetuksessa, &FA1Kieli, &FA2Kieli, &FB1Kieli,
                       &FB2Kieli, &FUskonto, &FErityisPeruste, &FErityisPaikka, &FErityisYksilol, &FErityisOsaaik,
                       &FErityisopetus, &FErityisPalvelut, &FErityisTuki, &FJopo, &FOppTyyppi})
      s->clear();
    for (int i = 0; i < 5; ++i) ValAineet(i)->clear();
    FTukiTunnit = 0;
    FAineArvStr = QStringLiteral(";;;");
    return;
  }
  FAidinkieli = Koodi(QStringLiteral("kielet"), QStringLiteral("L2"), linkki(43));
  FLuokkaAste = Koodi(QStringLiteral("lkasteet"), QStringLiteral("K2"), linkki(9));
  FLuokka = Koodi(QStringLiteral("lk"), QStringLiteral("K2"), linkki(8));
  FKuljetuksessa = yksiNolla(asetettu(481));
  // The first language is reduced to whether it is English, 1 or 0. The other three are written as
  // codes in lower case, with 0 for none.
  FA1Kieli = yksiNolla(Koodi(QStringLiteral("kielet"), QStringLiteral("K3"), linkki(1500)) == QLatin1String("en"));
  auto kieli = [&](int32_t Kentta) {
    const QString t = Koodi(QStringLiteral("kielet"), QStringLiteral("K3"), linkki(Kentta)).toLower();
    return t.isEmpty() ? QStringLiteral("0") : t;
  };
  FA2Kieli = kieli(1505);
  FB1Kieli = kieli(1510);
  FB2Kieli = kieli(1515);
  FUskonto = Koodi(QStringLiteral("uskoodit"), QStringLiteral("K2"), linkki(58));
  for (int i = 0; i < 5; ++i) *ValAineet(i) = Koodi(QStringLiteral("ainekoodit"), QStringLiteral("K3"), linkki(2540 + i));
  // The basis code is read as a number ("2" and "2,0" alike).
  double peruste = 0;
  if (const int32_t p = MultiEkaLinkki(k->Get(3060)); p > 0)
    peruste = StrToFloatDefAny(Koodi(QStringLiteral("erityisopj"), QStringLiteral("K3"), p).trimmed(), 0);
  const bool perusteKoodi = peruste == 1 || peruste == 2 || peruste == 3 || peruste == 4 || peruste == 5;
  FErityisPeruste = perusteKoodi ? QString::number(static_cast<int>(peruste)) : QString();
  // A basis below 2, a missing one included, means that the details of special teaching are not
  // written, even if the card holds them.
  if (peruste < 2) {
    FErityisPaikka.clear();
    FErityisYksilol.clear();
    FErityisopetus.clear();
    FErityisPalvelut.clear();
    FErityisTuki.clear();
  } else {
    const int32_t paikka = linkki(2109);
    FErityisPaikka = paikka >= 1 ? QString::number(paikka) : QString();
    int32_t yksilol = linkki(936);
    if (yksilol == 5) yksilol = 6;
    FErityisYksilol = yksilol >= 1 ? QString::number(yksilol) : QString();
    FErityisopetus = yksiNolla(asetettu(2102));
    FErityisPalvelut = yksiNolla(asetettu(154) || asetettu(3201));
    FErityisTuki = yksiNolla(asetettu(3161) || asetettu(3162) || asetettu(3163));
  }
  FErityisOsaaik = yksiNolla(asetettu(2106));
  FOppTyyppi = Koodi(QStringLiteral("opptyyppi2"), QStringLiteral("K3"), linkki(1680));
  FTukiTunnit = RawStrToFloatDef(k->Get(3391), 0);
  const double aste = StrToFloatDefAny(FLuokkaAste.trimmed(), 0);
  // Flexible teaching and the graded subjects belong to classes 7 to 9. The student is set in
  // FOpsi before the three lists are asked for, as each answer depends on it.
  if (aste == 7 || aste == 8 || aste == 9) {
    FJopo = yksiNolla(asetettu(2108));
    if (FOpsi) FOpsi->SetKorttiNum(FKortti);
    FAineArvStr = QStringLiteral(";") + ArvostellutAineet(FArv4Kortit) + QStringLiteral(";") +
                  ArvostellutAineet(FArv5Kortit) + QStringLiteral(";") + ArvostellutAineet(FArv6Kortit);
  } else {
    FJopo.clear();
    FAineArvStr = QStringLiteral(";;;");
  }
}

QString TTKPeruskouluHenkSiirto::RakennaRivi(int32_t kortti) {
  FKortti = kortti;
  HaeHenkiloTiedot();
  // Rows come out for Åland alone; elsewhere the card is read and its errors reported, but '' is
  // returned.
  if (FVirhe || !Ahvenanmaa()) return QString();
  const int32_t peruste = StrToIntDef(FErityisPeruste, 0);
  QStringList s = {FKouluNimi,    FKoulupiiri,   FSotu,          FSNimi,          FENimet,
                   FSukupuoli,    FKotikuntaNimi, FKouluKoodi,   FAidinkieli,     FLuokkaAste,
                   FLuokka,       FKuljetuksessa, FA1Kieli,      FA2Kieli,        FB1Kieli,
                   FB2Kieli,      FUskonto};
  for (int i = 0; i < 5; ++i) s << *ValAineet(i);
  // FErityisOsaaik is written twice: first among the details of special teaching, and there just
  // for a basis from 2 to 5, and then again near the end in every row. Both places are needed for
  // the 36 columns: 22 before this, 11 here and three for the grades.
  s << FErityisPeruste << FErityisPaikka << FErityisYksilol
    << (peruste >= 2 && peruste <= 5 ? FErityisOsaaik : QString()) << FErityisopetus << FErityisPalvelut
    << FErityisTuki << FJopo << FOppTyyppi << FErityisOsaaik << FloatToStr(FTukiTunnit);
  // The grade text starts with its own semicolon, so it is added to the joined columns without
  // another.
  return KorvaaOKirjaimet(s.join(QLatin1Char(';')) + FAineArvStr);
}

std::unique_ptr<TSafeStringList> TTKPeruskouluHenkSiirto::RivinSarakkeet(int32_t Rivi) {
  return SplitQuoted(SiirtoRivi(Rivi), true, QLatin1Char(';'), QLatin1Char('"'), true);
}
