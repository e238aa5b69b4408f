/*
 * Supplies the cell texts, colours, hints and sums of the columns that describe a teaching group:
 * its code, classes, course, size and durations. The content getters give the plain value, and
 * GetInfo may add a warning mark or a second figure for the screen. In most columns AlwaysShowHint
 * holds the condition for a warning, and TekstiVari and HintText ask it so that colour and
 * explanation agree. The duration columns share the text and the sum row of
 * TCustomRyhmaKestoSarake and differ in the measure they ask of the group. A row of another type
 * gives an empty or zero value.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlRyhmat.h"

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "controls/LargeFonts.h"
#include "platform/Format.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriMarkup.h"
#include "vakri/views/VakriVarit.h"

#include <algorithm>

namespace {

// The pattern given to AddInfoItem for warning lines, so that the hints of the different columns
// share one look.
const QString RyhVaroitusKuvio = QStringLiteral("<color=clMaroon> </color>");
// The mark for a cell that needs attention. Where GetInfo adds it, SetShowHuomioiMerkki is called
// as well.
const QString Huomio = QStringLiteral("!");

// The group of a row: the row itself, or a bar's group.
TRyhma* RivinRyhma(TObject* Olio) {
  // Lets the size columns serve both group and bar rows. Null comes back for other rows, and the
  // callers test for it.
  if (auto* r = dynamic_cast<TRyhma*>(Olio)) return r;
  if (auto* p = dynamic_cast<TPalkki*>(Olio)) return p->Ryhma();
  return nullptr;
}

// A function and not a constant like the two above, so the text is looked up at the time of use
// and not when the program starts.
QString TuntiPaate() { return LocText(3487, QStringLiteral(" h")); }

// Alku is the start of a stored code that marks it as a model, Nro and Oletus the number and
// default wording of its explanation.
struct TMalli {
  const char* Alku;
  int Nro;
  const char* Oletus;
};
// Tested in this order: "#TIMETABLE" must not be taken for "#TIMEPERIOD".
const TMalli Mallit[] = {
    {"#CLASSNAME", 7459, "Luokan nimi tunnuksena"},
    {"#STUDENTNAME", 7460, "Opiskelijan nimi tunnuksena"},
    {"#FIRSTPERIOD", 9578, "Ryhmän ensimmäinen jakso tunnuksena"},
    {"#TIMEPERIOD", 9659, "Ryhmän ensimmäinen ja viimeinen jakso tunnuksena"},
    {"#TIMETABLE", 9577, "Ryhmän jaksotuksen aikaväli tunnuksena"},
    {"#SCHEDULE", 9961, "Ryhmän opetuksen aikaväli tunnuksena"},
};

// A class-based group some of whose classes' students are missing.
bool NimettyVaroitus(const TRyhma* r) {
  // Other work is left out, and so is a group that has named groups: the warning is for a
  // class-wise group with none.
  return !r->IsMuutaTyota() && r->NimettyRyhmaCount() == 0 && r->Luokittainen();
}

}  // namespace

// Returns the bare model word without what follows it, or an empty string for an ordinary code. A
// stored text beginning with "#CLASSNAME" gives "#CLASSNAME" whatever comes after; the comparison
// is case-sensitive.
QString RyhmaTunnusMalli(const QString& Tunnus) {
  for (const TMalli& m : Mallit)
    if (Tunnus.startsWith(QLatin1String(m.Alku))) return QLatin1String(m.Alku);
  return QString();
}

// Compares the whole string, so it must be given the result of RyhmaTunnusMalli. The stored text
// itself would find nothing if it had anything after the model word.
QString RyhmaTunnusMalliHint(const QString& Malli) {
  for (const TMalli& m : Mallit)
    if (Malli == QLatin1String(m.Alku)) return LocText(m.Nro, QString::fromUtf8(m.Oletus));
  return QString();
}

// ---- group code

QString TRyhmaTunnusSarake::GetStrSisalto(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  return r ? r->RyhmaTunnus() : QString();
}

QString TRyhmaTunnusSarake::GetInfo(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  if (!r) return QString();
  const QString s = r->RyhmaTunnus();
  // RyhmaTunnus is the code to show and RyhmaTunnusInfo the stored text behind it. When a model
  // produces an empty code, the mark is shown in its place; an empty code without a model leaves
  // the cell empty.
  if (s.isEmpty() && !RyhmaTunnusMalli(r->RyhmaTunnusInfo()).isEmpty()) {
    SetShowHuomioiMerkki(true);
    return Huomio;
  }
  return s;
}

// Printing takes the plain code, so the exclamation mark of GetInfo does not reach the paper.
QString TRyhmaTunnusSarake::GetPrintInfo(TObject* Olio) { return GetStrSisalto(Olio); }

QString TRyhmaTunnusSarake::GetEditTieto() {
  // The editor also starts from the plain code; from GetInfo the mark could be saved as the
  // group's code.
  return FParent && FParent->Edit() ? GetStrSisalto(FParent->KorostettuOlio()) : QString();
}

TColor TRyhmaTunnusSarake::TekstiVari(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  // A code made from a model has its own colour to set it apart from a typed one, and the greyed
  // colour when the model gave nothing.
  if (r && !RyhmaTunnusMalli(r->RyhmaTunnusInfo()).isEmpty())
    return r->RyhmaTunnus().isEmpty() ? DisabledTextColor(Olio, 80) : VakriVarit().clRyhEiKohdeText;
  return TInfoSarake::TekstiVari(Olio);
}

bool TRyhmaTunnusSarake::AlwaysShowHint(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  return r && !RyhmaTunnusMalli(r->RyhmaTunnusInfo()).isEmpty();
}

QString TRyhmaTunnusSarake::HintText(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  if (!r) return QString();
  QString s = r->RyhmaTunnus();
  const QString malli = RyhmaTunnusMalli(r->RyhmaTunnusInfo());
  if (!malli.isEmpty()) {
    QString t = RyhmaTunnusMalliHint(malli);
    // The explanation of the model is given in any case, and this sentence joins it when the code
    // came out empty.
    if (s.isEmpty()) t += QStringLiteral(". ") + LocText(9967, QStringLiteral("Tunnuksen tieto on kuitenkin tyhjä."));
    AddInfoItem(s, t, QString(), RyhVaroitusKuvio);
  }
  return s;
}

// ---- classes and course

QString TRyhmaLkSarake::GetInfo(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  return r ? r->LkCaption() : QString();
}
QString TRyhmaLkSarake::GetStrSisalto(TObject* Olio) { return GetInfo(Olio); }

TColor TRyhmaLkSarake::TekstiVari(TObject* Olio) {
  // Colour and hint both go by AlwaysShowHint, so a greyed cell has its explanation.
  if (AlwaysShowHint(Olio)) return DisabledTextColor(Olio, 80);
  return TInfoSarake::TekstiVari(Olio);
}
bool TRyhmaLkSarake::AlwaysShowHint(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  // True for a group where no student is marked present for any lesson.
  return r && !r->IsLasnaolioita();
}
QString TRyhmaLkSarake::HintText(TObject* Olio) {
  QString s = TInfoSarake::HintText(Olio);
  if (AlwaysShowHint(Olio))
    AddInfoItem(s,
                LocText(10506, QStringLiteral("Opiskelijoita ei ole merkitty läsnäoleviksi yhdellekään tunnille")),
                QString(), RyhVaroitusKuvio);
  return s;
}

QString TRyhmaNimettyRyhmaSarake::GetStrSisalto(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  if (!r) return QString();
  // In the warning case there are no named groups, so the loop below would give an empty text; the
  // caption of the classes is shown instead.
  if (NimettyVaroitus(r)) return r->LkCaption();
  QString s;
  for (int i = 0; i < r->NimettyRyhmaCount(); ++i) {
    // The slash goes before every name but the first: 9A and 9B give 9A/9B.
    if (i > 0) s += QLatin1Char('/');
    if (TRyhma* n = r->GetNimettyRyhma(i)) s += n->Caption();
  }
  return s;
}

QString TRyhmaNimettyRyhmaSarake::GetInfo(TObject* Olio) {
  QString s = GetStrSisalto(Olio);
  auto* r = dynamic_cast<TRyhma*>(Olio);
  // An empty text gets no mark. The mark is added here and not in GetStrSisalto, which HintText
  // also uses as the start of the hint.
  if (r && NimettyVaroitus(r) && !s.isEmpty()) {
    s += QLatin1Char(' ') + Huomio;
    SetShowHuomioiMerkki(true);
  }
  return s;
}

TColor TRyhmaNimettyRyhmaSarake::TekstiVari(TObject* Olio) {
  if (AlwaysShowHint(Olio)) return DisabledTextColor(Olio, 80);
  return TInfoSarake::TekstiVari(Olio);
}
bool TRyhmaNimettyRyhmaSarake::AlwaysShowHint(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  return r && NimettyVaroitus(r);
}
QString TRyhmaNimettyRyhmaSarake::HintText(TObject* Olio) {
  QString s = GetStrSisalto(Olio);
  if (AlwaysShowHint(Olio))
    AddInfoItem(s,
                LocText(8170, QStringLiteral("Ryhmä on merkitty opetettavaksi luokittain. Osa luokan opiskelijoista "
                                             "kuitenkin puuttuu ryhmästä.")),
                QString(), RyhVaroitusKuvio);
  return s;
}

QString TRyhmaLkAsteSarake::GetInfo(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  // The grade level belongs to the course, so a group without a course has none.
  return r && r->Kurssi() ? r->Kurssi()->LkAste() : QString();
}
QString TRyhmaLkAsteSarake::GetStrSisalto(TObject* Olio) { return GetInfo(Olio); }
TColor TRyhmaLkAsteSarake::TekstiVari(TObject* Olio) {
  if (AlwaysShowHint(Olio)) return VakriVarit().clEriLuokkaAsteenValinta;
  return TInfoSarake::TekstiVari(Olio);
}
bool TRyhmaLkAsteSarake::AlwaysShowHint(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  // True when the group has students from a grade level other than the right one; this drives both
  // the colour and the warning line.
  return r && r->IsVaaranLkAsteenValintoja();
}
QString TRyhmaLkAsteSarake::HintText(TObject* Olio) {
  QString s = TInfoSarake::HintText(Olio);
  if (AlwaysShowHint(Olio))
    AddInfoItem(s, LocText(8820, QStringLiteral("Ryhmässä on opiskelijoita väärältä luokka-asteelta")), QString(),
                RyhVaroitusKuvio);
  return s;
}

QString TRyhmaJaksotSarake::GetInfo(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  return r ? r->JaksojenNimet(rjmJaksoJarj) : QString();
}
QString TRyhmaJaksotSarake::GetStrSisalto(TObject* Olio) { return GetInfo(Olio); }

QString TRyhmaMuuTehtavaSarake::GetInfo(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  TVakriKoulu* k = FParent ? FParent->Koulu() : nullptr;
  if (!r || !k) return QString();
  QStringList l;
  // The link is stored on the other tasks and not on the group, so the school's whole list is gone
  // through for each cell and the tasks naming this group are picked.
  TSafeTList* muut = k->MuutTehtavat();
  for (int i = 0; i < muut->Count(); ++i) {
    auto* m = VakriOlioAs<TRyhma>(muut, i);
    if (m->NimettyRyhmaExists(r)) l << m->Lyhenne();
  }
  // Sorted with the school's own comparison, so the order follows its rules and not the character
  // codes. The less-than-zero test keeps equal names from counting as smaller, as std::sort
  // requires.
  std::sort(l.begin(), l.end(), [k](const QString& a, const QString& b) { return k->CompareString(a, b) < 0; });
  return l.join(QStringLiteral(", "));
}
QString TRyhmaMuuTehtavaSarake::GetStrSisalto(TObject* Olio) { return GetInfo(Olio); }

int TRyhmaEstaMaxOppLkmYlitysSarake::GetIntSisalto(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  return r && r->EstaMaxOppLkmYlitys() ? 1 : 0;
}
TColor TRyhmaEstaMaxOppLkmYlitysSarake::TekstiVari(TObject* Olio) {
  // Without a maximum size the flag has nothing to guard.
  if (auto* r = dynamic_cast<TRyhma*>(Olio); r && r->MaxOppLkm() == 0) return DisabledTextColor(Olio, 60);
  return TRastiSarake::TekstiVari(Olio);
}
bool TRyhmaEstaMaxOppLkmYlitysSarake::AlwaysShowHint(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  // The hint needs the flag to be set, while the grey colour above also appears for an unset flag
  // when there is no maximum size.
  return r && r->EstaMaxOppLkmYlitys() && r->MaxOppLkm() == 0;
}
QString TRyhmaEstaMaxOppLkmYlitysSarake::HintText(TObject* Olio) {
  if (AlwaysShowHint(Olio)) return LocText(12461, QStringLiteral("Ryhmälle ei ole asetettu maksimikokoa"));
  return QString();
}

QString TRyhmaKurssiSarake::GetInfo(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  return r && r->Kurssi() ? r->Kurssi()->LyhCaption() : QString();
}
QString TRyhmaKurssiSarake::GetStrSisalto(TObject* Olio) { return GetInfo(Olio); }

// ---- size

int TRyhmaMaxOppSarake::GetIntSisalto(TObject* Olio) {
  TRyhma* r = RivinRyhma(Olio);
  return r ? r->MaxOppLkm() : 0;
}
QString TRyhmaMaxOppSarake::GetInfo(TObject* Olio) {
  TRyhma* r = RivinRyhma(Olio);
  // A maximum of 0 means that none has been set, so the cell stays empty instead of showing a
  // zero.
  if (!r || r->MaxOppLkm() == 0) return QString();
  // The number of students is added only when it is too large: a maximum of 20 with 23 students
  // gives "20 (23)", with 18 just "20".
  if (r->Liikaa(false)) return Format(QStringLiteral("%d (%d)"), {r->MaxOppLkm(), r->OppCount(false)});
  return QString::number(r->MaxOppLkm());
}
QString TRyhmaMaxOppSarake::GetEditTieto() {
  if (!FParent || !FParent->Edit()) return QString();
  const int n = GetIntSisalto(FParent->KorostettuOlio());
  // No maximum opens as an empty editor, in line with the empty cell.
  return n == 0 ? QString() : QString::number(n);
}
TColor TRyhmaMaxOppSarake::TekstiVari(TObject* Olio) {
  if (AlwaysShowHint(Olio)) return clRed;
  return TNumInfoSarake::TekstiVari(Olio);
}
bool TRyhmaMaxOppSarake::AlwaysShowHint(TObject* Olio) {
  TRyhma* r = RivinRyhma(Olio);
  return r && r->MaxOppLkm() > 0 && r->Liikaa(false);
}
QString TRyhmaMaxOppSarake::HintText(TObject* Olio) {
  QString s = TNumInfoSarake::HintText(Olio);
  if (AlwaysShowHint(Olio)) {
    // Not null here: AlwaysShowHint has just found the same group for this row.
    TRyhma* r = RivinRyhma(Olio);
    AddInfoItem(s,
                Format(LocText(8487, QStringLiteral("Ryhmän maksimikoko on %d ja opiskelijamäärä nyt %d")),
                       {r->MaxOppLkm(), r->OppCount(false)}),
                QString(), RyhVaroitusKuvio);
  }
  return s;
}

TRyhmaOppLkmSarake::TRyhmaOppLkmSarake() {
  // A sum of group sizes counts students twice: no sum row.
  SetSummaHint(QString());
  SetShowSumma(false);
}

int TRyhmaOppLkmSarake::GetIntSisalto(TObject* Olio) {
  // A class with a student count of its own uses that; a class whose count is 0 goes on to the
  // group count below.
  if (auto* l = dynamic_cast<TLuokka*>(Olio); l && l->OppilasLkm() > 0) return l->OppilasLkm();
  TRyhma* r = RivinRyhma(Olio);
  return r ? r->ManualOppCount(true) : 0;
}
QString TRyhmaOppLkmSarake::GetInfo(TObject* Olio) {
  const int n = GetIntSisalto(Olio);
  auto* r = dynamic_cast<TRyhma*>(Olio);
  // The trial students are counted only for a group's own row. A bar fails the cast to TRyhma and
  // a class is left out by name, so neither gets the second figure.
  const int spek = r && !dynamic_cast<TLuokka*>(Olio) && r->SpekulointiResurssit() ? r->SpekulointiResurssit()->Count() : 0;
  // Tested before n, so trial students show even in an empty group: 20 and 3 give "20 (3)", 0 and
  // 3 give "0 (3)".
  if (spek > 0) return Format(QStringLiteral("%d (%d)"), {n, spek});
  return n > 0 ? QString::number(n) : QString();
}
QString TRyhmaOppLkmSarake::GetEditTieto() {
  return FParent && FParent->Edit() ? GetInfo(FParent->KorostettuOlio()) : QString();
}
TColor TRyhmaOppLkmSarake::TekstiVari(TObject* Olio) {
  if (TRyhma* r = RivinRyhma(Olio)) {
    // Too many students goes before missing attendance, so a group with both faults is red and not
    // grey; the hint still tells both.
    if (r->Liikaa(false)) return clRed;
    if (!r->IsLasnaolioita()) return DisabledTextColor(Olio, 80);
  }
  return TNumInfoSarake::TekstiVari(Olio);
}
bool TRyhmaOppLkmSarake::AlwaysShowHint(TObject* Olio) {
  TRyhma* r = RivinRyhma(Olio);
  return r && (r->Liikaa(false) || !r->IsLasnaolioita());
}
QString TRyhmaOppLkmSarake::HintText(TObject* Olio) {
  QString s = GetInfo(Olio);
  TRyhma* r = RivinRyhma(Olio);
  if (!r) return s;
  if (r->Liikaa(false))
    AddInfoItem(s,
                Format(LocText(8487, QStringLiteral("Ryhmän maksimikoko on %d ja opiskelijamäärä nyt %d")),
                       {r->MaxOppLkm(), r->OppCount(false)}),
                QString(), RyhVaroitusKuvio);
  if (!r->IsLasnaolioita())
    AddInfoItem(s,
                LocText(10506, QStringLiteral("Opiskelijoita ei ole merkitty läsnäoleviksi yhdellekään tunnille")),
                QString(), RyhVaroitusKuvio);
  return s;
}

// ---- durations

QString TCustomRyhmaKestoSarake::KestoTeksti(const TRyhma* Ryhma, TMurtoLuku M) {
  // Contact teaching is measured in hours and gets the hour suffix; other durations are weekly
  // hours and stay bare numbers. Ryhma may be null, which leaves the suffix out.
  QString s = MurtoToStr(M);
  if (Ryhma && Ryhma->IsLahiopetus()) s += TuntiPaate();
  return s;
}
QString TCustomRyhmaKestoSarake::GetStrSisalto(TObject* Olio) { return GetInfo(Olio); }

QString TCustomRyhmaKestoSarake::KestoSumma() {
  // The week length turns hours into weekly hours and back.
  TMurtoLuku pituus = MakeMurto(38, 1, true);
  if (FParent && FParent->Koulu()) {
    TVakriKoulu* k = FParent->Koulu();
    TJaksoJarj* jj = k->OletusJaksoJarj();
    pituus = jj ? jj->LaskennallinenPituus() : k->GetDefaultLaskennallinenPituus();
  }
  // A school without a week length gets no weekly share, never a division by zero.
  const bool jaettava = MurtoIsPositive(pituus);
  // Two running totals hold the same rows in the two measures, so that the one to show can be
  // chosen after the loop has counted which kind is more common.
  TMurtoLuku tunnit = MurtoZero(), viikko = MurtoZero();
  int lahi = 0, muut = 0;
  TSafeTList* oliot = FParent ? FParent->Oliot() : nullptr;
  for (int i = 0; oliot && i < oliot->Count(); ++i) {
    auto* o = static_cast<TObject*>(oliot->Items(i));
    const TMurtoLuku m = GetMurSisalto(o);
    // Zero and negative durations are left out, so an overrun given as a negative figure does not
    // reduce the total.
    if (!MurtoIsPositive(m)) continue;
    auto* r = dynamic_cast<TRyhma*>(o);
    // Hours and weekly hours convert as the group's own change between the
    // two measures does: weekly hours times the week length give hours.
    if (r && r->IsLahiopetus()) {
      tunnit = MurtoAdd(tunnit, m);
      if (jaettava) viikko = MurtoAdd(viikko, MurtoDiv(m, pituus));
      ++lahi;
    } else {
      // Rows that are not groups also come here and count as weekly hours. With a week length of
      // 38, a contact group of 76 h and another group of 2 give 152 hours and 4 weekly hours in
      // the two totals.
      viikko = MurtoAdd(viikko, m);
      tunnit = MurtoAdd(tunnit, MurtoMul(m, pituus));
      ++muut;
    }
  }
  if (lahi == 0 && muut == 0) return QString();
  // The more common measure wins and a tie goes to weekly hours: one group of each kind shows the
  // weekly total, two contact groups against one show hours.
  if (muut < lahi) return MurtoToFloatText(tunnit, 1) + TuntiPaate();
  return MurtoToFloatText(viikko, 1);
}

void TCustomRyhmaKestoSarake::PaintSumma() {
  // "###" means that the sum has not been worked out yet. The result, even an empty one, replaces
  // it, so later paints do not go through the rows; after a change the marker must be put back to
  // get a new sum.
  if (FSummaRiviText == QLatin1String("###")) FSummaRiviText = KestoSumma();
  PaintSummaText(FSummaRiviText, clBlack);
}

TRyhmaKestoSarake::TRyhmaKestoSarake() {
  SetSummaHint(LocText(7484, QStringLiteral("Ryhmien kesto yhteensä")));
  OnGetHuomiomerkkiVari = [](TObject*) { return clRed; };
}
TMuuTyoKestoSarake::TMuuTyoKestoSarake() {
  SetSummaHint(LocText(7485, QStringLiteral("Muiden tehtävien kesto yhteensä")));
}

TMurtoLuku TRyhmaKestoSarake::GetMurSisalto(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  return r ? r->RyhmanKesto(rkmToteutunut) : MurtoZero();
}
QString TRyhmaKestoSarake::GetInfo(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  if (!r) return QString();
  QString s = KestoTeksti(r, r->RyhmanKesto(rkmToteutunut));
  // The overrun is a negative figure, so a value below zero means that the actual duration exceeds
  // the planned one.
  if (MurtoIsNegative(r->RyhmanKesto(rkmYlitetty))) {
    s += QLatin1Char(' ') + Huomio;
    SetShowHuomioiMerkki(true);
  }
  return s;
}
TColor TRyhmaKestoSarake::TekstiVari(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  // A group with no actual duration is red, whether or not it also has an overrun.
  if (r && MurtoIsZero(r->RyhmanKesto(rkmToteutunut))) return clRed;
  return TCustomRyhmaKestoSarake::TekstiVari(Olio);
}
bool TRyhmaKestoSarake::AlwaysShowHint(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  return r && MurtoIsNegative(r->RyhmanKesto(rkmYlitetty));
}
QString TRyhmaKestoSarake::HintText(TObject* Olio) {
  QString s = TCustomRyhmaKestoSarake::HintText(Olio);
  if (!AlwaysShowHint(Olio)) return s;
  // No null test is needed, as AlwaysShowHint is true only for a group.
  auto* r = dynamic_cast<TRyhma*>(Olio);
  const TMurtoLuku yli = r->RyhmanKesto(rkmYlitetty);
  // Subtracting from zero turns the sign for the sentence: an overrun of -2 in contact teaching
  // reads "2 h".
  const QString x = KestoTeksti(r, MurtoSub(MurtoZero(), yli));
  const QString t = r->IsMuutaTyota()
                        ? LocText(10258, QStringLiteral("Tehtävän toteutunut kesto %s suunniteltua enemmän"))
                        : LocText(10259, QStringLiteral("Ryhmän toteutunut kesto %s suunniteltua enemmän"));
  AddInfoItem(s, Format(t, {x}), QString(), RyhVaroitusKuvio);
  return s;
}

TRyhmaSuunniteltuKestoSarake::TRyhmaSuunniteltuKestoSarake() {
  SetSummaHint(LocText(11199, QStringLiteral("Suunniteltu kesto yhteensä")));
}
TMurtoLuku TRyhmaSuunniteltuKestoSarake::GetMurSisalto(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  return r ? r->RyhmanKesto(rkmSuunniteltu) : MurtoZero();
}
QString TRyhmaSuunniteltuKestoSarake::GetInfo(TObject* Olio) {
  const TMurtoLuku m = GetMurSisalto(Olio);
  // Zero gives an empty cell and not a "0 h". A row that is no group has a zero duration and so
  // ends here too.
  return MurtoIsZero(m) ? QString() : KestoTeksti(dynamic_cast<TRyhma*>(Olio), m);
}

TRyhmaJaksotettuKestoSarake::TRyhmaJaksotettuKestoSarake() {
  SetSummaHint(LocText(11200, QStringLiteral("Jaksotettu kesto yhteensä")));
}
TMurtoLuku TRyhmaJaksotettuKestoSarake::GetMurSisalto(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  return r ? r->RyhmanKesto(rkmJaksotettu) : MurtoZero();
}
QString TRyhmaJaksotettuKestoSarake::GetInfo(TObject* Olio) {
  const TMurtoLuku m = GetMurSisalto(Olio);
  return MurtoIsZero(m) ? QString() : KestoTeksti(dynamic_cast<TRyhma*>(Olio), m);
}

TRyhmaJaksottamattaKestoSarake::TRyhmaJaksottamattaKestoSarake() {
  SetSummaHint(LocText(11201, QStringLiteral("Jaksottamaton kesto yhteensä")));
}
TMurtoLuku TRyhmaJaksottamattaKestoSarake::GetMurSisalto(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  if (!r) return MurtoZero();
  // The null first argument selects the part that belongs to no period, unlike the one-argument
  // call, which gives the whole actual duration.
  const TMurtoLuku u = r->RyhmanKesto(nullptr, rkmToteutunut);
  // With nothing left unscheduled the overrun takes its place, so the value is zero or negative.
  // GetMurSisalto then gives one figure where GetInfo can show two.
  return MurtoIsZero(u) ? r->RyhmanKesto(rkmYlitetty) : u;
}
QString TRyhmaJaksottamattaKestoSarake::GetInfo(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  if (!r) return QString();
  const TMurtoLuku u = r->RyhmanKesto(nullptr, rkmToteutunut);
  const TMurtoLuku o = r->RyhmanKesto(rkmYlitetty);
  // An unscheduled 3 and an overrun of -2 give "3 h (-2 h)". Without an unscheduled part the text
  // begins with a space, " (-2 h)", which PaintOlio takes into account.
  QString s = MurtoIsZero(u) ? QString() : KestoTeksti(r, u);
  if (MurtoIsNegative(o)) s += QStringLiteral(" (") + KestoTeksti(r, o) + QLatin1Char(')');
  return s;
}
TColor TRyhmaJaksottamattaKestoSarake::TekstiVari(TObject* Olio) {
  // Zero is red as well, but without an overrun its text is empty and the colour does not show.
  if (MurtoIsPositive(GetMurSisalto(Olio))) return TCustomRyhmaKestoSarake::TekstiVari(Olio);
  return clRed;
}

// Draws the cell in two pieces, since the overrun in brackets is red even when the unscheduled
// part before it has the normal colour. The text is split at the bracket that GetInfo writes.
void TRyhmaJaksottamattaKestoSarake::PaintOlio(TObject* Olio) {
  const QString teksti = GetInfo(Olio);
  const int sulku = teksti.indexOf(QLatin1Char('('));
  const QString osa1 = sulku < 0 ? teksti : teksti.left(sulku);
  QString osa2 = sulku < 0 ? QString() : teksti.mid(sulku, 100);
  TCanvas* c = RiviCanvas();
  const int h = RiviKorkeus();
  int margin = MarginLeft(Olio);
  // The size is fitted to the whole text before it is drawn in pieces, so both parts get the same
  // size.
  c->Font()->SetSize(FontSize(teksti, margin));
  c->Font()->SetColor(TekstiVari(Olio));
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(TaustaVari(Olio));
  int x = FLeft + margin;
  // Drawn even when the first part is blank, because this call covers the full cell with the
  // background colour.
  c->TextRect(TRect(FLeft, 0, FLeft + FWidth, h), x, MarginTop(), osa1);
  if (!osa2.isEmpty()) {
    // With something before the bracket, the second part starts where the first one ends. With
    // only a space there, it starts at the margin and loses its brackets: "(-2 h)" becomes "-2 h".
    if (!osa1.trimmed().isEmpty())
      x += c->TextWidth(osa1);
    else
      osa2 = osa2.mid(1, osa2.size() - 2);
    // Set after the first part has been drawn, which would otherwise be red too.
    c->Font()->SetColor(clRed);
    c->TextRect(TRect(x, 0, x + FWidth, h), x, MarginTop(), osa2);
  }
  // The canvas belongs to the row, so the fitted size is put back and does not carry over to what
  // is drawn next.
  c->Font()->SetSize(ScaleByDpi90(8));
}
