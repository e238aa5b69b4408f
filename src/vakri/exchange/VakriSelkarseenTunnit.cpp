/*
 * Works out one teacher's working time as planned, annual, actual and overtime figures, and lays
 * out the details as columns of text. Populate drives it all: it reads the teaching weeks, then
 * the plan, then the actual totals, and last fills the three column sets for rows of work, billing
 * codes and kinds of working time. That order matters, because the weekly hours and percentages in
 * the columns are divided by the weeks and the actual total stored earlier. Times are handled as
 * minutes and become hours only in the weekly figures and the texts. Within a set, each pass of
 * the loop adds one text to every column, so the same position in each belongs to the same row.
 */
#include "vakri/exchange/VakriSelkarseenTunnit.h"

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "record/multi.h"
#include "vakri/engines/VakriBaseTyomaaraRivit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriTuntimaara.h"
#include "vakri/reports/VakriPrintSummat.h"

// An exact zero becomes an empty text rather than "0,00", so empty cells in the percentage and
// weekly columns mean nothing to show.
QString DecimalCommaText(double Value) {
  if (Value == 0) return QString();
  // Fixed point with two decimals, at most seven significant digits.
  QString s = QString::number(Value, 'f', 2);
  int merkitsevia = 0;
  for (const QChar c : s)
    if (c.isDigit()) ++merkitsevia;
  // 12345.67 has seven digits and stays as it is, while 123456.78 has eight and is rewritten as
  // 123456.8. This form also drops trailing zeros, so 100000.00 becomes 100000.
  if (merkitsevia > 7) s = QString::number(Value, 'g', 7);
  // QString::number writes a point whatever the user's locale, so replacing the point is enough.
  return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString TyomaaraTunnit(int32_t Minuutit) { return MinutesToDecimalHoursText(Minuutit, false); }

void TTyomaaraJako::Clear() {
  Yhteensa = Opetus = MuuTyo = Sidottu = Sitomaton = Saantelematon = 0;
  Vvt = Prosentit = 0;
}

TTyomaaratSelkarseenTiedot::TTyomaaratSelkarseenTiedot(TVakriKoulu* Koulu, TOpettaja* Opettaja,
                                                       TTuntimaaraJako* Huojennukset,
                                                       TCustomSummaLaskija* TyoaikaLajiJako,
                                                       TCustomSummaLaskija* TyomaaraJako, TSafeTList* TyomaaraRivit)
    : FKoulu(Koulu),
      FOpettaja(Opettaja),
      FHuojennukset(Huojennukset),
      FTyoaikaLajiJako(TyoaikaLajiJako),
      FTyomaaraJako(TyomaaraJako),
      FTyomaaraRivit(TyomaaraRivit) {
  // The filling methods call AddText on these objects without a null check, so every slot needs
  // its object from the start.
  for (auto& m : LasTunMulti) m = std::make_unique<TCustomMulti>();
  for (auto& m : RyhmatMulti) m = std::make_unique<TCustomMulti>();
  for (auto& m : TALajiMulti) m = std::make_unique<TCustomMulti>();
}

TTyomaaratSelkarseenTiedot::~TTyomaaratSelkarseenTiedot() = default;

// Teaching weeks of zero, or an actual total of zero, leave the value out.
double TTyomaaratSelkarseenTiedot::Vvt(int32_t Minuutit) const { return FViikot > 0 ? Minuutit / 60.0 / FViikot : 0; }

// The share of the actual total: 90 minutes of 360 give 25. The cast keeps the division from being
// done in whole numbers.
double TTyomaaratSelkarseenTiedot::Prosentit(int32_t Minuutit) const {
  return Toteutunut.Yhteensa != 0 ? static_cast<double>(Minuutit) / Toteutunut.Yhteensa * 100.0 : 0;
}

// Returns false, with nothing changed, when the teacher or the work totals are missing; the other
// inputs may be null and just leave their part out. Without SiirraSuunnitelma the planned, annual
// and overtime figures stay at zero.
bool TTyomaaratSelkarseenTiedot::Populate(bool SiirraSuunnitelma) {
  if (!FOpettaja || !FTyomaaraJako) return false;
  // Must be set before the first call of Vvt, which divides by it.
  FViikot = MurtoToFloat(FOpettaja->OpetustyoViikot());
  Suunniteltu.Clear();
  Vuotuoinen.Clear();
  Toteutunut.Clear();
  Ylitunnit.Clear();
  if (SiirraSuunnitelma && FOpettaja->Tuntimaara()) {
    TTuntimaaraJako* t = FOpettaja->Tuntimaara()->Tavoite();
    Suunniteltu.Yhteensa = t->Yhteensa();
    Suunniteltu.MuuTyo = t->MuuTyo();
    Suunniteltu.Opetus = t->Opetus();
    Suunniteltu.Vvt = Vvt(Suunniteltu.Yhteensa);
    // The annual figures are the plan less the reductions. A plan of 96000 minutes with 6000 of
    // reductions leaves 90000, which over 40 weeks is 37.5 hours a week.
    Vuotuoinen.Yhteensa = Suunniteltu.Yhteensa;
    Vuotuoinen.Opetus = Suunniteltu.Opetus;
    Vuotuoinen.MuuTyo = Suunniteltu.MuuTyo;
    if (FHuojennukset) {
      Vuotuoinen.Yhteensa -= FHuojennukset->Yhteensa();
      Vuotuoinen.Opetus -= FHuojennukset->Opetus();
      Vuotuoinen.MuuTyo -= FHuojennukset->MuuTyo();
    }
    Vuotuoinen.Vvt = Vvt(Vuotuoinen.Yhteensa);
  }
  // A column that is not found counts as zero minutes.
  auto sarake = [this](const char* Tunniste) {
    TCustomSummaColumn* c = FTyomaaraJako->ColumnByTunniste(QString::fromLatin1(Tunniste));
    return c ? TuntimaaraMinuutit(c->Yhteensa()) : 0;
  };
  Toteutunut.Yhteensa = sarake("yhteensa");
  Toteutunut.Opetus = sarake("opetus");
  Toteutunut.MuuTyo = sarake("muutyo");
  Toteutunut.Vvt = Vvt(Toteutunut.Yhteensa);
  // Overtime is the actual time less the annual time, and is negative when less was done. With
  // 93000 minutes against 90000 it is 3000 minutes, or 1.25 hours a week over 40 weeks.
  if (SiirraSuunnitelma && FOpettaja->IsOpetusvelvollisuudessa() && Suunniteltu.Yhteensa > 0) {
    Ylitunnit.Yhteensa = Toteutunut.Yhteensa - Vuotuoinen.Yhteensa;
    Ylitunnit.Opetus = Toteutunut.Opetus - Vuotuoinen.Opetus;
    Ylitunnit.MuuTyo = Toteutunut.MuuTyo - Vuotuoinen.MuuTyo;
    Ylitunnit.Vvt = FViikot > 0 ? (Toteutunut.Yhteensa / 60.0 - Vuotuoinen.Yhteensa / 60.0) / FViikot : 0;
  }
  TaytaRyhmat();
  TaytaLaskutunnisteet();
  TaytaTALajit();
  return true;
}

void TTyomaaratSelkarseenTiedot::TaytaLaskutunnisteet() {
  if (!FTyomaaraJako) return;
  // Sorting comes before the names are read, since the index below picks both a name and its sums.
  FTyomaaraJako->Sort();
  TCustomSummaColumn* yht = FTyomaaraJako->ColumnByTunniste(QStringLiteral("yhteensa"));
  TCustomSummaColumn* ope = FTyomaaraJako->ColumnByTunniste(QStringLiteral("opetus"));
  TCustomSummaColumn* muu = FTyomaaraJako->ColumnByTunniste(QStringLiteral("muutyo"));
  const TSafeStringList* nimet = FTyomaaraJako->Names();
  for (int i = 0; i < nimet->Count(); ++i) {
    // A name holds its parts separated by no-break spaces. Five columns take them: missing parts
    // are filled with empty texts, and parts after the fifth are not shown.
    std::unique_ptr<TSafeStringList> osat = SplitByString(QString(QChar(0x00A0)), nimet->Strings(i));
    while (osat->Count() < 5) osat->Add(QString());
    TTyomaaraJako j;
    j.Yhteensa = yht ? TuntimaaraMinuutit(yht->Summa(i)) : 0;
    j.Opetus = ope ? TuntimaaraMinuutit(ope->Summa(i)) : 0;
    j.MuuTyo = muu ? TuntimaaraMinuutit(muu->Summa(i)) : 0;
    j.Vvt = Vvt(j.Yhteensa);
    j.Prosentit = Prosentit(j.Yhteensa);
    for (int c = 0; c < 5; ++c) LasTunMulti[static_cast<size_t>(c)]->AddText(osat->Strings(c));
    LasTunMulti[5]->AddText(TyomaaraTunnit(j.Yhteensa));
    LasTunMulti[6]->AddText(TyomaaraTunnit(j.Opetus));
    LasTunMulti[7]->AddText(TyomaaraTunnit(j.MuuTyo));
    LasTunMulti[8]->AddText(DecimalCommaText(j.Vvt));
    LasTunMulti[9]->AddText(DecimalCommaText(j.Prosentit));
  }
}

void TTyomaaratSelkarseenTiedot::TaytaRyhmat() {
  if (!FTyomaaraRivit) return;
  const bool taLajit = FKoulu && FKoulu->IsTALajitToimintoKaytossa();
  const bool taMoodit = FKoulu && FKoulu->IsTAMoodiSeurantaKaytossa();
  for (int i = 0; i < FTyomaaraRivit->Count(); ++i) {
    // The cast is unchecked, so the list must hold nothing but TKetjuTulostusRivi objects.
    auto* r = static_cast<TKetjuTulostusRivi*>(FTyomaaraRivit->Items(i));
    TTuntimaaraJako* t = r->Tuntimaara();
    const int32_t yht = t ? t->Yhteensa() : 0;
    const int32_t ope = t ? t->Opetus() : 0;
    const int32_t muu = t ? t->MuuTyo() : 0;
    // The order here is the column order of RyhmatMulti. The last two entries are left empty when
    // the school does not use the feature, so the other columns keep their places.
    const QString arvot[14] = {r->Caption(),
                               DecimalCommaText(r->Ov()),
                               r->LkCaption(),
                               r->RyhmaKootCaption(),
                               r->KurssiTyyppiCaption(),
                               r->LaskutunnisteetCaption(),
                               TyomaaraTunnit(yht),
                               TyomaaraTunnit(ope),
                               TyomaaraTunnit(muu),
                               DecimalCommaText(Prosentit(yht)),
                               r->KouluCaption(),
                               r->SijoitusTyyppiCaption(),
                               taLajit ? r->TALajiCaption() : QString(),
                               taMoodit ? r->TAMoodiCaption() : QString()};
    for (int c = 0; c < 14; ++c) RyhmatMulti[static_cast<size_t>(c)]->AddText(arvot[c]);
  }
}

void TTyomaaratSelkarseenTiedot::TaytaTALajit() {
  // When the school does not use kinds of working time, these columns get no rows at all.
  if (!FTyoaikaLajiJako || !FKoulu || !FKoulu->IsTALajitToimintoKaytossa()) return;
  const bool moodit = FKoulu->IsTAMoodiSeurantaKaytossa();
  auto arvo = [this](const char* Tunniste, int Rivi) {
    TCustomSummaColumn* c = FTyoaikaLajiJako->ColumnByTunniste(QString::fromLatin1(Tunniste));
    return c ? TuntimaaraMinuutit(c->Summa(Rivi)) : 0;
  };
  const TSafeStringList* nimet = FTyoaikaLajiJako->Names();
  for (int i = 0; i < nimet->Count(); ++i) {
    TTyomaaraJako tavoite, toteutunut;
    tavoite.Yhteensa = arvo("tavoite_yhteensa", i);
    toteutunut.Yhteensa = arvo("toteutunut_yhteensa", i);
    if (moodit) {
      tavoite.Sidottu = arvo("tavoite_sidottu", i);
      tavoite.Sitomaton = arvo("tavoite_sitomaton", i);
      tavoite.Saantelematon = arvo("tavoite_saantelematon", i);
      toteutunut.Sidottu = arvo("toteutunut_sidottu", i);
      toteutunut.Sitomaton = arvo("toteutunut_sitomaton", i);
      toteutunut.Saantelematon = arvo("toteutunut_saantelematon", i);
    }
    TALajiMulti[0]->AddText(TALajiNimiCaption(nimet->Strings(i)));
    const TTyomaaraJako* jaot[2] = {&tavoite, &toteutunut};
    for (int k = 0; k < 2; ++k) {
      // Column 0 holds the name; the target takes columns 1 to 4 and the actual time 5 to 8.
      const size_t c = static_cast<size_t>(1 + 4 * k);
      TALajiMulti[c]->AddText(TyomaaraTunnit(jaot[k]->Yhteensa));
      // Bound, unbound and unregulated time only where the school tracks it.
      TALajiMulti[c + 1]->AddText(moodit ? TyomaaraTunnit(jaot[k]->Sidottu) : QString());
      TALajiMulti[c + 2]->AddText(moodit ? TyomaaraTunnit(jaot[k]->Sitomaton) : QString());
      TALajiMulti[c + 3]->AddText(moodit ? TyomaaraTunnit(jaot[k]->Saantelematon) : QString());
    }
  }
}
