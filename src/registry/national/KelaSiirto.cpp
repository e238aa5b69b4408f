/*
 * Makes the rows of three transfers to Kela. The first two jobs build each row from a card:
 * KelaYhteiset fills the shared name, identity code, date and sex members, the job picks its
 * status and checks the dates, and RivinAlku writes the columns both have in common. The third
 * works the other way round: its Hae reads a file received from Kela into the row list, and its
 * Siirra fills the credits into those same rows. Columns are fixed, so every piece must keep its
 * width.
 */
#include "registry/national/KelaSiirto.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/QuorFileUtils.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "platform/DateTime.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/ExtCtrls.h"
#include "platform/FileUtils.h"
#include "platform/Format.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/kouluntiedot.h"
#include "record/multi.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/grades/CliArv.h"
#include "registry/national/CustomSiirtoFrm.h"
#include "session/CliTalk.h"
#include "session/GetWithParseriCache.h"
#include "session/SkCliTalk.h"
#include "session/VuzirHook.h"

namespace {

QString KelaVakio(const QString& S, int Leveys) { return PadRightSpaces(S, Leveys); }

QString KelaTyhjat(int Leveys) { return QString(Leveys, QLatin1Char(' ')); }

// A choice or number field stored as a compact integer.
int32_t KelaLuku(TRekKortti* K, int32_t Kentta) { return VarRawToInt(K->Get(Kentta)); }

QString KelaAjoPvm() { return FormatDateTime(QStringLiteral("ddmmyyyy"), Date()); }

// Kela's study-status files write the names with only the first letters
// in capitals when the card has them all in capitals.
QString KelaNimi(TRekKortti* K, int32_t Kentta) {
  QString n = K->GetText(Kentta);
  UpperNameToTitleCase(n);
  return n;
}

}  // namespace

// ---------------------------------------------------------------------------
// TKelaSiirto

TKelaSiirto::TKelaSiirto() {
  SetCharSet(csAnsi);
  SetKanta(OppHenkKanta());
  SetHakuRivi(QStringLiteral("K1=%B0%"));
  SetAakkostus(QStringLiteral("K2&K3"));
  // Taken once when the job is created, so all its rows carry the same date even if a run passes
  // midnight.
  FAjoPvm = KelaAjoPvm();
  const std::unique_ptr<TClientKoulunTiedot> koulu = KoulunTiedot();
  FLukuvAlku = koulu->GetKentta(115);
  FKouluKoodi = koulu->GetKenttaText(200);
  FOptiKoodi = koulu->GetKenttaText(201);
  FKouluNimi = koulu->GetKenttaText(12);
  if (FKouluNimi.isEmpty()) FKouluNimi = koulu->GetKenttaText(2);
  // The school's faults are kept in a list of their own, since they concern the whole job and Hae
  // has to add them anew for each run.
  if (FKouluKoodi.isEmpty()) FKouluVirheet << LocText(5059, QStringLiteral("Kelan tietuetunnus puuttuu"));
  if (FOptiKoodi.isEmpty()) FKouluVirheet << LocText(5058, QStringLiteral("Kelan oppilaitoskoodi puuttuu"));
  for (const QString& v : FKouluVirheet) AddError(v);
  if (Kanta()) FRekKortti = Kanta()->RekKorttiCreate();
}

TKelaSiirto::~TKelaSiirto() = default;

void TKelaSiirto::AlustaForm() { FHakuValinta = LuoOpiskelijaValinta(); }

void TKelaSiirto::Hae() {
  // Reported again in every run: the run has emptied the error list.
  if (FRekKortti) {
    // Clears the last student of an earlier run from the card before the school's errors are
    // added, as they belong to no student.
    FRekKortti->Clear();
    FRekKortti->Setkortti(0);
  }
  for (const QString& v : FKouluVirheet) AddError(v);
  // The choice is read while its dialog is shown (the dialog owns it).
  if (!SiirtoForm() || !FHakuValinta || FHakuValinta->ItemIndex() != 1) {
    TCustomSiirto::Hae();
    return;
  }
  HaeRekisteriruudusta();
}

// "01.08.2024" becomes "01082024", the eight characters of a date column. An empty date stays
// empty, and the callers pad it to spaces.
QString TKelaSiirto::PoistaPisteet(const QByteArray& PvmStr) {
  QString t = PvmRawToText(PvmStr);
  t.remove(QLatin1Char('.'));
  return t;
}

// Fills the members that ValmistuneenHetu, RivinAlku and the row builders read. The card must have
// been read first, and each card needs a new call or the previous student's values would go into
// the row.
void TKelaSiirto::KelaYhteiset() {
  TRekKortti* k = FRekKortti.get();
  FSNimi = KelaNimi(k, 2);
  if (FSNimi.isEmpty()) AddError(LocText(5104, QStringLiteral("Ei sukunimeä")));
  FENimet = KelaNimi(k, 3);
  if (FENimet.isEmpty()) AddError(LocText(5103, QStringLiteral("Ei etunimeä")));
  FHetu = k->GetHetu(5);
  if (FHetu.isEmpty()) AddError(LocText(5106, QStringLiteral("Ei henkilötunnusta")));
  // An identity code that fails the check keeps its first seven characters, the birth date and the
  // century sign, and gets XXXX as its end. The callers look for that XXXX to decide whether the
  // row can be sent. An empty code becomes plain XXXX.
  if (!CheckHetu(FHetu, false, false)) FHetu = FHetu.left(7) + QStringLiteral("XXXX");
  FValm = TutkinnonSuoritusPvm(0);
  FAloitusPvm = k->Get(259);
  // Field 200 is only the fallback for an empty field 259.
  if (FAloitusPvm.isEmpty()) FAloitusPvm = k->Get(200);
  const int32_t sukup = KelaLuku(k, 6);
  FSukup = sukup == 1 ? QStringLiteral("M") : sukup == 2 ? QStringLiteral("N") : QStringLiteral(" ");
}

// For graduates an incomplete code is acceptable if the sex is known: the end XXXX is replaced by
// 9999 for M and 9988 for N. Otherwise an error is added and the result is empty. It reads FHetu
// and FSukup, so KelaYhteiset must come first.
QString TKelaSiirto::ValmistuneenHetu() {
  if (!FHetu.contains(QLatin1String("XXXX"))) return FHetu;
  if (FSukup == QLatin1String("M")) return FHetu.left(7) + QStringLiteral("9999");
  if (FSukup == QLatin1String("N")) return FHetu.left(7) + QStringLiteral("9988");
  AddError(LocText(5004, QStringLiteral("vaillinainen henkilötunnus")));
  return QString();
}

// The first 110 characters of a student's row, given a seven-letter Laji: 15 + 1 + 8 + 7 + 5 + 3 +
// 11 + 30 + 30. Both row builders add 50 more, which makes 160.
QString TKelaSiirto::RivinAlku(QChar X, const QString& Laji, const QString& Hetu) {
  return KelaVakio(QString(X) + FKouluKoodi, 15) + QStringLiteral("T") + KelaVakio(FAjoPvm, 8) + Laji +
         KelaVakio(FOptiKoodi, 5) + KelaTyhjat(3) + KelaVakio(Hetu, 11) + KelaVakio(AnsiTeksti(FSNimi, 2), 30) +
         KelaVakio(AnsiTeksti(FENimet, 3), 30);
}

// Also 160 characters, with a five-letter Laji: 15 + 1 + 8 + 20 + 10 + 5 + 101.
QString TKelaSiirto::OtsikkoRivi(QChar X, const QString& Laji) {
  return KelaVakio(QString(X) + FKouluKoodi, 15) + QStringLiteral("A") + KelaVakio(FAjoPvm, 8) +
         KelaVakio(AnsiTeksti(FKouluNimi, QStringLiteral("KoulunTiedot")), 20) + KelaTyhjat(10) + Laji + KelaTyhjat(101);
}

// Holds the number of rows in the list at the time of the call, so it must be written after the
// rows are ready. The width is again 160: 15 + 1 + 14 + 4 + 126.
QString TKelaSiirto::LoppuRivi(QChar X) {
  return KelaVakio(QString(X) + FKouluKoodi, 15) + QStringLiteral("L") +
         PadStr(QString::number(SiirtoLista()->Count()), 14, QLatin1Char(' '), true) + QStringLiteral("   1") +
         KelaTyhjat(126);
}

// ---------------------------------------------------------------------------
// TKelaAMK

TKelaAMK::TKelaAMK() {
  // The base constructor has already read the code. A leading zero goes only from codes longer
  // than five characters: "012345" becomes "12345", while "01234" stays.
  if (FKouluKoodi.size() > 5 && FKouluKoodi.startsWith(QLatin1Char('0'))) FKouluKoodi.remove(0, 1);
  FLukuVuosi = KoulunTiedot()->GetKenttaText(100);
}

QString TKelaAMK::GetOhje() {
  return LocText(5064, QStringLiteral("Tämä toiminto tekee ammattikorkeakoulujen opiskelutietojen tiedonsiirron Kelaan."));
}

void TKelaAMK::KirjoitaAlku() { KirjoitaRivi(OtsikkoRivi(QLatin1Char('L'), QStringLiteral("OPISK"))); }

void TKelaAMK::KirjoitaLoppu() { KirjoitaRivi(LoppuRivi(QLatin1Char('L'))); }

// Gives the autumn and spring attendance codes for FLukuVuosi. A card with no rows by year uses
// the single fields 304 and 303; a card that has rows but none for this year gives 0 and 0, not
// those fields.
void TKelaAMK::HaeLasnaolot(int32_t& Syksy, int32_t& Kevat) {
  TRekKortti* k = FRekKortti.get();
  const QByteArray vuodet = k->Get(1690);
  const int32_t rivit = MultiRivienLkm(vuodet);
  if (rivit == 0) {
    Syksy = KelaLuku(k, 304);
    Kevat = KelaLuku(k, 303);
    return;
  }
  Syksy = Kevat = 0;
  // Read from the last row up, so the later row wins if a year occurs twice. Row numbers start at
  // 1, and the same number picks the matching codes from fields 1691 and 1692.
  for (int32_t r = rivit; r >= 1; --r) {
    if (RawToStr(MultiRivi(vuodet, r)) != FLukuVuosi) continue;
    Syksy = VarRawToInt(MultiRivi(k->Get(1691), r));
    Kevat = VarRawToInt(MultiRivi(k->Get(1692), r));
    return;
  }
}

// Tries the directly linked extent first and then the one behind the degree, and returns the first
// number that is not 0. An empty or non-numeric text counts as 0 and moves on to the next field; 0
// at the end means that no extent was found.
int32_t TKelaAMK::Laajuus() {
  TRekKortti* k = FRekKortti.get();
  const struct {
    const char* Kanta;
    int32_t Kentta;
    const char* Muodot[4];
  } lahteet[] = {{"laajuudet", 240, {"K5", "K3", "K4", "K2"}},
                 {"tutkinnot", 226, {"K5", "K240^K3", "K240^K4", "K240^K2"}}};
  for (const auto& l : lahteet) {
    const int32_t linkki = k->GetLink(l.Kentta);
    for (const char* muoto : l.Muodot) {
      const int32_t n = StrToIntDef(Cache()->Get(QLatin1String(l.Kanta), QLatin1String(muoto), linkki, 0).trimmed(), 0);
      if (n != 0) return n;
    }
  }
  return 0;
}

QString TKelaAMK::RakennaRivi(int32_t kortti) {
  TRekKortti* k = FRekKortti.get();
  if (!k) return QString();
  k->Read(kortti);
  // Reset before KelaYhteiset, which may already add errors, so that the test before the row is
  // built concerns this student alone.
  FVirhe = false;
  KelaYhteiset();

  // The status starts as L, dated by the start of the school year; a leaving date makes it K and a
  // graduation date W. The order of the tests is the order of strength: a student with both dates
  // is reported as W.
  QChar tila = QLatin1Char('L');
  QByteArray pvm = FLukuvAlku;
  QChar keskeytys = QLatin1Char(' ');
  QByteArray lahto = k->Get(310);
  if (lahto.isEmpty()) lahto = k->Get(311);
  if (lahto.isEmpty()) lahto = k->Get(326);
  if (!lahto.isEmpty()) {
    tila = QLatin1Char('K');
    pvm = lahto;
    keskeytys = !k->Get(350).isEmpty() || !k->Get(351).isEmpty() ? QLatin1Char('K') : QLatin1Char('E');
  }
  if (!FValm.isEmpty()) {
    tila = QLatin1Char('W');
    pvm = FValm;
  }

  QString hetu = FHetu;
  // Only a graduate may go out with a substitute ending; for L and K an incomplete code is an
  // error.
  if (tila == QLatin1Char('W'))
    hetu = ValmistuneenHetu();
  else if (FHetu.contains(QLatin1String("XXXX")))
    AddError(LocText(5004, QStringLiteral("vaillinainen henkilötunnus")));

  if (pvm.isEmpty()) {
    if (tila == QLatin1Char('L')) AddError(LocText(5079, QStringLiteral("Lukuvuoden alkamispäivä puuttuu.")));
    if (tila == QLatin1Char('W')) AddError(LocText(5078, QStringLiteral("Valmistumispäivä puuttuu.")));
  }

  QString lasna = QStringLiteral("  ");
  if (tila == QLatin1Char('L')) {
    const QByteArray k306 = k->Get(306);
    if (!k306.isEmpty()) {
      // The letters stand for autumn and then spring, as in the branch below. Code 3 leaves both
      // blank and so ends in the error for missing attendance.
      switch (static_cast<uint8_t>(k306[0])) {
        case 1:
          lasna = QStringLiteral("LL");
          break;
        case 3:
          break;
        case 4:
          lasna = QStringLiteral("LP");
          break;
        case 5:
          lasna = QStringLiteral("PL");
          break;
        default:
          lasna = QStringLiteral("PP");
      }
    } else {
      int32_t syksy = 0, kevat = 0;
      HaeLasnaolot(syksy, kevat);
      auto merkki = [](int32_t Koodi) {
        return Koodi == 1 || Koodi == 4 ? QLatin1Char('L') : Koodi == 2 || Koodi == 5 ? QLatin1Char('P') : QLatin1Char(' ');
      };
      // Codes 1 and 2 give "LP". One known term is enough: codes 1 and 0 give "L ", which passes
      // the test below.
      lasna = QString(merkki(syksy)) + merkki(kevat);
    }
    if (lasna == QLatin1String("  "))
      AddError(LocText(5062, QStringLiteral("Läsnäolevalta opiskelijalta puuttuvat syksyn ja kevään läsnäolotiedot.")));
  }

  const QChar koulutus = k->Get(230).isEmpty() ? QLatin1Char('E') : KelaLuku(k, 234) == 6 ? QLatin1Char('H') : QLatin1Char('T');
  const QChar tutkinto = tila == QLatin1Char('W') ? koulutus : QLatin1Char(' ');
  QString laajuus = KelaTyhjat(3);
  // The extent is looked up and demanded only from graduates whose education letter is not E;
  // other rows keep three spaces. An extent of 60 is written as "060".
  if (tila == QLatin1Char('W') && koulutus != QLatin1Char('E')) {
    const int32_t n = Laajuus();
    if (n == 0)
      AddError(LocText(5061, QStringLiteral("Valmistuneelta opiskelijalta puuttuu opintojen laajuus.")));
    else
      laajuus = QString::number(n).rightJustified(3, QLatin1Char('0')).left(3);
    if (FAloitusPvm.isEmpty()) AddError(LocText(5060, QStringLiteral("Opintojen aloituspäivä puuttuu.")));
  }

  // Compares the stored bytes, not dates, so it relies on the stored form sorting in date order.
  // Equal dates pass. Status L is left out because a student may well start after the school year
  // has begun.
  if (!pvm.isEmpty() && !FAloitusPvm.isEmpty() && FAloitusPvm > pvm) {
    if (tila == QLatin1Char('K'))
      AddError(LocText(5012, QStringLiteral("Keskeyttämispäivän on oltava aloituspäivää myöhäisempi.")));
    if (tila == QLatin1Char('W'))
      AddError(LocText(5006, QStringLiteral("Valmistumispäivän on oltava aloituspäivää myöhäisempi.")));
  }
  if (FVirhe) return QString();

  return RivinAlku(QLatin1Char('L'), QStringLiteral("OPISKOP"), hetu) + koulutus + tila + KelaVakio(PoistaPisteet(pvm), 8) +
         tutkinto + QLatin1Char(' ') + lasna + laajuus + KelaTyhjat(3) + KelaVakio(PoistaPisteet(FAloitusPvm), 8) + FSukup +
         keskeytys + KelaTyhjat(20);
}

// ---------------------------------------------------------------------------
// TKelaAmm

TKelaAmm::TKelaAmm() {
  // RivinAlku and the other row makers put the K in front themselves, so a code stored as "K1234"
  // would otherwise begin with two.
  if (FKouluKoodi.startsWith(QLatin1Char('K'))) FKouluKoodi.remove(0, 1);
}

QString TKelaAmm::GetOhje() {
  return LocText(5057,
                 QStringLiteral("Tämä toiminto tekee ammatillisten oppilaitosten opiskelutietojen tiedonsiirron Kelaan."));
}

void TKelaAmm::KirjoitaAlku() { KirjoitaRivi(OtsikkoRivi(QLatin1Char('K'), QStringLiteral("TUTKT"))); }

void TKelaAmm::KirjoitaLoppu() { KirjoitaRivi(LoppuRivi(QLatin1Char('K'))); }

// Each row here is a graduate's, with a fixed W. That is why a missing graduation date is always
// an error and ValmistuneenHetu may complete the identity code.
QString TKelaAmm::RakennaRivi(int32_t kortti) {
  TRekKortti* k = FRekKortti.get();
  if (!k) return QString();
  k->Read(kortti);
  FVirhe = false;
  KelaYhteiset();
  if (FValm.isEmpty()) AddError(LocText(5078, QStringLiteral("Valmistumispäivä puuttuu.")));
  const QString hetu = ValmistuneenHetu();
  if (FAloitusPvm.isEmpty())
    AddError(LocText(5060, QStringLiteral("Opintojen aloituspäivä puuttuu.")));
  else if (!FValm.isEmpty() && FAloitusPvm > FValm)
    AddError(LocText(5006, QStringLiteral("Valmistumispäivän on oltava aloituspäivää myöhäisempi.")));
  // M is the default, also when there is no connection to ask; only a yes in field 60 of the
  // linked degree gives E. The letter goes into two columns of the row.
  QChar laji = QLatin1Char('M');
  if (k->Get(226).isEmpty()) {
    AddError(LocText(5056, QStringLiteral("Tutkinto puuttuu.")));
  } else if (TVuDerovuTalk* talk = SelkarTalk()) {
    const QString kanta = Kanta() ? Kanta()->Nimi() : QStringLiteral("OppHenk");
    if (IsYesText(talk->GetWithParseri(kanta, QStringLiteral("K226^K60"), kortti, nullptr, 0).trimmed()))
      laji = QLatin1Char('E');
  }
  if (FVirhe) return QString();
  return RivinAlku(QLatin1Char('K'), QStringLiteral("TUTKTOP"), hetu) + laji + QLatin1Char('W') +
         KelaVakio(PoistaPisteet(FValm), 8) + laji + KelaTyhjat(9) + KelaVakio(PoistaPisteet(FAloitusPvm), 8) + FSukup + KelaTyhjat(21);
}

// ---------------------------------------------------------------------------
// TKelaOparit

TKelaOparit::TKelaOparit() {
  SetCharSet(csAnsi);
  SetKanta(OppHenkKanta());
  SetHakuRivi(QStringLiteral("K1=%B0%"));
  // Siirra depends on this form: it finds a student by the identity code at the start of the hit's
  // text and splits the rest at "/" into the values of fields 259 and 200. Change both together.
  SetAakkostus(QStringLiteral("\"\"+K5+\"/\"+K259+\"/\"+K200"));
  FAjoPvm = KelaAjoPvm();
  FTilastoIdx = 4;
}

QString TKelaOparit::GetOhje() {
  return LocText(5095, QStringLiteral("Tämä toiminto tekee suoritettujen opintopisteiden tiedonsiirron Kelaan. "
                                      "Toiminto edellyttää Kelalta tullutta siirtotiedostoa."));
}

void TKelaOparit::Hae() {
  // Emptied first, so cancelling the file dialog ends in the error below instead of reusing the
  // file of an earlier run.
  FOldFile.clear();
  TOpenDialog d;
  d.SetTitle(LocText(5101, QStringLiteral("Anna Kelan tiedosto")));
  d.SetFilter(LocText(5100, QStringLiteral("Dat-tiedostot (*.dat)|*.DAT")));
  if (d.Execute()) FOldFile = d.FileName();
  if (FOldFile.isEmpty() || !FileExists(FOldFile)) {
    AddError(Format(LocText(5053, QStringLiteral("Antamaasi Kelan tiedostoa ei löydy(%s).")), {FOldFile}));
    return;
  }
  {
    TQuorFileReader r(FOldFile, csAnsi);
    int32_t nro = 0;
    while (!r.EoF()) {
      const QString rivi = r.ReadTextLine();
      ++nro;
      // Makes the look at index 15, the row type, valid. Skipped lines are still counted, so the
      // line numbers in messages match the file.
      if (rivi.size() < 16) continue;
      if (QStringLiteral("ATXatx").contains(rivi.at(15)))
        SiirtoLista()->Add(PadRightSpaces(AnsiTeksti(rivi, Format(LocText(0, QStringLiteral("rivi %d")), {nro})), 200));
      else
        AddError(LocText(5099, QStringLiteral("Tuntematon rivi:")) + rivi.left(50));
    }
  }
  // One unknown line is enough to stop here, before the students are searched.
  if (ShowErrors() > 0) return;
  TCustomSiirto::Hae();
}

void TKelaOparit::Siirra() {
  TSafeStringList* rivit = SiirtoLista();
  {
    TSiirtoVuzir vuzir;
    TKanta* suor = ClientKannat() ? ClientKannat()->Known(TKnownKanta::OppSuor) : nullptr;
    // One TOpsi serves all rows. Without the OppSuor database it is null and the credit figures
    // become "000".
    std::unique_ptr<TOpsi> opsi = suor ? std::make_unique<TOpsi>(suor->RekKorttiCreate()) : nullptr;
    const int32_t n = rivit->Count();
    for (int32_t i = 0; i < n; ++i) {
      // Three rows give 33, 66 and 100. An empty list never gets here, so n is not 0 in the
      // division.
      VuzirSetProsentti((i + 1) * 100 / n);
      const QString luettu = rivit->Get(i);
      QString rivi = luettu;
      // Position 17 counts from 1: the date follows the 15 + 1 characters that open a row. The at
      // and mid calls count from 0.
      Overwrite(rivi, 17, FAjoPvm);
      // Rows of the other types carry no student and go back with just the new run date.
      if (rivi.at(15).toUpper() != QLatin1Char('T')) {
        rivit->Put(i, rivi);
        continue;
      }
      const QString hetu = CompleteHetu(rivi.mid(39, 11).trimmed());
      if (hetu.isEmpty()) continue;
      TDateTime viite = 0;
      {
        const QString t = rivi.mid(118, 8);
        TryEncodeDate(StrToIntDef(t.mid(4, 4), 0), StrToIntDef(t.mid(2, 2), 0), StrToIntDef(t.left(2), 0), viite);
      }
      const int vuosi = YearOf(viite);
      const bool viiteOk = viite > 0;
      const auto osuma = std::find_if(FLista.begin(), FLista.end(),
                                      [&hetu](const TPikaHakuOsuma& o) { return o.Nimi.startsWith(hetu); });
      if (osuma == FLista.end()) {
        // Kela expects the row back; the user is told the student was not found.
        AddError(Format(LocText(0, QStringLiteral("Opiskelijaa ei löydy: %s %s")),
                        {rivi.mid(39, 11).trimmed(), rivi.mid(50, 60).simplified()}));
        rivit->Put(i, rivi);
        continue;
      }
      const QStringList osat = osuma->Nimi.split(QLatin1Char('/'));
      const QString koulutus = osat.value(1).trimmed(), aloitus = osat.value(2).trimmed();
      // Field 259 counts only as a full date such as "01.08.2023", ten characters; otherwise field
      // 200 is used.
      const QString alkuTeksti = koulutus.size() >= 10 ? koulutus : aloitus;
      const TDateTime alku = PvmTextToDate(alkuTeksti);
      QString alkuKentta = alkuTeksti;
      alkuKentta.remove(QLatin1Char('.'));
      // The start date is left blank when it is not eight characters without its dots, when the
      // row has no valid reference date, or when it falls on or after 31 July of the reference
      // year. The test of viiteOk comes first, so the year of an empty date is never used.
      if (alkuKentta.size() != 8 || !viiteOk || alku >= EncodeDate(vuosi, 7, 31)) alkuKentta = KelaTyhjat(8);
      Overwrite(rivi, 111, alkuKentta);
      auto pisteet = [&](TDateTime A, TDateTime B) {
        int32_t op = 0;
        // Without a reference date there is no period to sum (0 would be open).
        if (viiteOk && opsi && opsi->SetKorttiNum(osuma->Numero))
          op = RoundToInt(MurtoToFloat(opsi->LaskeOpTilasto(A, B, false, FTilastoIdx)));
        // Keeps the column three wide: 45 becomes "045", and a student without a sum "000".
        return QString::number(op).rightJustified(3, QLatin1Char('0')).left(3);
      };
      // Kela gets the row back without figures counted from a broken
      // curriculum; the user is told whose it is.
      const QString ilmanPisteita = rivi;
      auto rikki = [&] {
        AddError(Format(QStringLiteral("%s: %s %s"),
                        {OpsiVirhe(), rivi.mid(39, 11).trimmed(), rivi.mid(50, 60).simplified()}));
        rivit->Put(i, ilmanPisteita);
      };
      // The second count may fail after the first figure is already in rivi, which is why rikki
      // stores the copy taken before both.
      try {
        Overwrite(rivi, 127, pisteet(alku, viite));
        // The second figure covers the school year that ends in the reference year: a reference
        // date of 15.10.2024 gives 1.8.2023 to 31.7.2024.
        Overwrite(rivi, 133, viiteOk ? pisteet(EncodeDate(vuosi - 1, 8, 1), EncodeDate(vuosi, 7, 31)) : pisteet(0, 0));
      } catch (const EArvBaseException&) {
        rikki();
        continue;
      } catch (const ERangeError&) {
        rikki();
        continue;
      }
      rivit->Put(i, rivi);
    }
  }
}
