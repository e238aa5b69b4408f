// The grade book's column objects and its row record.
#include "registry/gradescreens/pkpohjaSarakkeet.h"

#include <QRegularExpression>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "record/ArvCacheBase.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/pkpohja.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/CliCache.h"
#include "registry/grades/OhjelmanCachet.h"
#include "session/GetWithParseriCache.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "vakri/model/VakriMarkup.h"

namespace {

TCustomArvoSanat* Arvosanat() { return ArvosanaCache(); }

// Grade ids start above 0, so an unset grade, a negative id or a missing grade cache all give an
// empty text.
QString ArvTeksti(int32_t Arvosana) {
  TCustomArvoSanat* a = Arvosanat();
  return a && Arvosana > 0 ? a->LocaleArv(Arvosana, 0) : QString();
}

// "0" shows as an empty cell.
QString EiNollaa(const QString& S) { return S == QLatin1String("0") ? QString() : S; }

// Trims the text first, so the patterns need not allow outer spaces. hasMatch() also finds partial
// matches, so a pattern passed here must carry its own ^ and $.
bool Tasmaa(const QString& Txt, const QRegularExpression& Malli) {
  return Malli.match(Txt.trimmed()).hasMatch();
}

// A whole number, a fraction, a mixed number or a decimal number.
bool MurtoKelpaa(const QString& Txt) {
  // Built once and shared by later calls. It takes "3", "1 1/2", "1/2", ",5" and "2,", but not a
  // lone comma: each decimal form needs a digit on at least one side.
  static const QRegularExpression malli(
      QStringLiteral("^-?(\\d+|\\d+ \\d+/\\d+|\\d+/\\d+|\\d*[.,]\\d+|\\d+[.,]\\d*)$"));
  return Tasmaa(Txt, malli);
}

// Hours and minutes as the duration reader takes them: "1 h 30 min",
// "1t30", "1,30", "90 min".
bool KestoKelpaa(const QString& Txt) {
  // Reduces the units to one decimal point before the test: "1 h 30 min" becomes "1.30", and "90
  // min" becomes "90". A text with two separators, such as "1,30 h", turns into "1.30." and is
  // refused. The letters are matched in lower case only.
  QString t = Txt;
  t.remove(QStringLiteral("min"));
  t.replace(u',', u'.').replace(u'h', u'.').replace(u't', u'.');
  t.remove(u' ');
  static const QRegularExpression malli(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
  return malli.match(t).hasMatch();
}

// Reads the text twice with different defaults. An unreadable text gives 0 and then -1, which
// differ, while a readable one gives the same value both times. Even "-1" passes, as both reads
// return -1.
bool DesimaaliKelpaa(const QString& Txt) {
  return StrToFloatDefAny(Txt, 0) == StrToFloatDefAny(Txt, -1);
}

}  // namespace

// ---------------------------------------------------------------------------
// The row record

TPkOppTieto::TPkOppTieto(std::unique_ptr<TSuoritus> ASuoritus, std::unique_ptr<TSuoritus> AOppSuorSuoritus)
    : FSuoritus(std::move(ASuoritus)), FOppSuorSuoritus(std::move(AOppSuorSuoritus)) {
  // With both gaps filled here and no setter for either pointer, code that holds a row record gets
  // a performance from both getters and needs to test only the record itself.
  if (!FSuoritus) FSuoritus = std::make_unique<TSuoritus>(TSuoritusLahteet{});
  if (!FOppSuorSuoritus) FOppSuorSuoritus = std::make_unique<TSuoritus>(TSuoritusLahteet{});
}

// Defined here because the header only forward-declares TSuoritus, and unique_ptr needs the full
// type to delete it.
TPkOppTieto::~TPkOppTieto() = default;

// The order of the calls is the numbering: the first value added is the one GetInfo(1) returns, so
// values must be added in the order of the info columns.
void TPkOppTieto::AddInfo(const QString& InfoStr) { FInfot << InfoStr.trimmed(); }

// With three values, 1 to 3 are found, while 0 and 4 give an empty text.
QString TPkOppTieto::GetInfo(int Idx) const {
  return Idx >= 1 && Idx <= FInfot.size() ? FInfot.at(Idx - 1) : QString();
}

// ---------------------------------------------------------------------------
// The base

TCustomPkSarake::TCustomPkSarake() = default;
TCustomPkSarake::~TCustomPkSarake() = default;

// Takes over the new list and destroys the old one, so a pointer fetched earlier from ValLista()
// must not be used after this.
void TCustomPkSarake::SetValLista(std::unique_ptr<TRawStringList> Value) { FValLista = std::move(Value); }

// Hooks for entering and leaving a cell. They do nothing unless a column shows its value in one
// form and edits it in another, as TPkTuntiSarake does.
void TCustomPkSarake::EnterSolu(int, int) {}
void TCustomPkSarake::ExitSolu(int, int) {}

// The common end of the store routines. The performance must already hold the new value when this
// runs, and without a page nothing is recorded.
void TCustomPkSarake::Tallenna(int Rivi) {
  if (FPohja) FPohja->TallennaRivi(Rivi, false);
}

// The base ignores the text. An override first writes it into the performance and then calls this,
// so the page stores the new value and not the old one.
void TCustomPkSarake::TallennaTeksti(int Rivi, const QString&) { Tallenna(Rivi); }

QString TCustomPkSarake::TxtData(int, TSuoritus*) { return QString(); }

// Puts the student's name on the first line and the caption with the value on the second: caption
// "A" and value "9" give "A: 9". An empty value leaves the caption alone, without the colon.
// Without a student only the value is shown.
QString TCustomPkSarake::TooltipText(TPkOppTieto* AOpp, const QString& ACaption, const QString& Default) {
  if (!AOpp) return FormatMarkup(QStringLiteral("<b> </b>"), Default);
  QString s = FormatMarkup(QStringLiteral("<h> </h>"), AOpp->Nimi);
  const QString otsikko = FormatMarkup(QStringLiteral("<b> </b>"), ACaption);
  const QString rivi = Default.isEmpty() ? otsikko : otsikko + QStringLiteral(": ") + Default;
  if (!s.isEmpty() && !rivi.isEmpty()) s += QStringLiteral("\r\n");
  return s + rivi;
}

// Clearing is storing an empty text through the virtual routine, so a column with its own
// TekstiKelpaa must accept an empty text or its cells could not be cleared. Link columns override
// this, as their value is a card.
void TCustomPkSarake::TyhjennaRivi(int Rivi) { TallennaTeksti(Rivi, QString()); }

bool TCustomPkSarake::TekstiKelpaa(const QString&) const { return true; }

TPkOppTieto* TCustomPkSarake::Opp(int Rivi) const { return FPohja ? FPohja->OppTieto(Rivi) : nullptr; }

// Null both without a page and on a row without a student, so the store routines test the result
// before they write.
TSuoritus* TCustomPkSarake::RivinSuoritus(int Rivi) const {
  TPkOppTieto* o = Opp(Rivi);
  return o ? o->Suoritus() : nullptr;
}

// Returns true when the text was refused, and the caller must then return before it touches the
// performance. The test is virtual, so the column's own rule applies.
bool TCustomPkSarake::HylkaaKelvoton(const QString& Txt) const {
  if (TekstiKelpaa(Txt)) return false;
  MessageBeep(0);
  return true;
}

// ---------------------------------------------------------------------------
// The name and info columns

QString TPkOppNimiSarake::TxtData(int Rivi, TSuoritus*) {
  TPkOppTieto* o = Opp(Rivi);
  return o ? o->Nimi : QString();
}

// Differs from the base hint: the heading is the course, with the student below it, and the
// Default text is ignored. Notices about the row follow in maroon.
QString TPkOppNimiSarake::TooltipText(TPkOppTieto* AOpp, const QString& ACaption, const QString&) {
  if (!AOpp || !FPohja) return QString();
  const int32_t kurssi = FPohja->PkKurssi();
  // The dash stays when no course is chosen or the course cache is missing.
  QString nimi = QStringLiteral("-");
  if (kurssi > 0) {
    TOhjelmanCachet* c = OhjelmanCachet();
    if (c && c->KurssiCache()) nimi = c->KurssiCache()->KurssiNimi(kurssi, nullptr, nullptr, false);
  }
  QString s = FormatMarkup(QStringLiteral("<h> </h>"), nimi);
  AddInfoLine(s, AOpp->Nimi, FormatMarkup(QStringLiteral("<b> </b>"), ACaption), QString());
  const QString punainen = QStringLiteral("<color=clMaroon> </color>");
  if (TSuoritus* suor = AOpp->Suoritus()) {
    if (!suor->GetOpsiMuutos().isEmpty())
      AddInfoItem(s, LocText(5457, QStringLiteral("kurssin tietoja muutettu")), QString(), punainen);
    TSuoritus* oma = AOpp->OppSuorSuoritus();
    // The row count picks the wording: 0 adds nothing, 1 adds the singular text, and a larger
    // count fills the %d of the plural, so 3 gives "Sisältää 3 näyttöä".
    auto linkit = [&](const QByteArray& Linkit, int Yksi, const QString& YksiTeksti, int Monta,
                      const QString& MontaTeksti) {
      const int n = TBaseMulti::RowCount(Linkit);
      if (n == 1) AddInfoItem(s, LocText(Yksi, YksiTeksti), QString(), punainen);
      if (n > 1) AddInfoItem(s, Format(LocText(Monta, MontaTeksti), {n}), QString(), punainen);
    };
    if (oma) {
      linkit(oma->GetNaytot(false, false), 6141, QStringLiteral("Sisältää näytön"), 6140,
             QStringLiteral("Sisältää %d näyttöä"));
      linkit(oma->GetTopit(false, false), 6139, QStringLiteral("Sisältää työssäoppimisen"), 6138,
             QStringLiteral("Sisältää %d työssäoppimista"));
      linkit(oma->GetHyvLuvut(false, false), 8405, QStringLiteral("Sisältää osaamisen tunnustamisen"), 8406,
             QStringLiteral("Sisältää %d osaamisen tunnustamista"));
    }
  }
  // Needs a chosen course, since without one there is nothing to miss from the curriculum.
  if (kurssi > 0 && !AOpp->KurssiOpsissa())
    AddInfoItem(s, LocText(5455, QStringLiteral("Valittu kurssi puuttuu opsista")), QString(), punainen);
  return s;
}

namespace {

// Replaces the whole list. The card number goes in front of the name as raw bytes, the row layout
// that ValLista() promises to its readers.
void OsumatListaksi(const TPikaHakuOsumat& Osumat, TRawStringList& Lista) {
  Lista.Clear();
  for (const TPikaHakuOsuma& o : Osumat) Lista.Add(IntToRaw(o.Numero) + StrToRaw(o.Nimi));
}

}  // namespace

void TPkOppNimiSarake::HaeLinkCache(const QString& Nimi, const QString& Aakk) {
  if (!FValLista) FValLista = std::make_unique<TRawStringList>();
  // Emptied before the early return, so a search that cannot run leaves an empty list and not the
  // hits of the previous one.
  FValLista->Clear();
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !FPohja) return;
  TPikaHakuOsumat osumat;
  talk->HaeLinkCache(QStringLiteral("OppHenk"), QStringLiteral("#KNT#") + Aakk, Nimi + QStringLiteral("*"), 0, 40,
                     FPohja->PikaHakuArkistosta(), osumat, false, -1, QString());
  OsumatListaksi(osumat, *FValLista);
}

// Passes the search line on unchanged and sets no limit of its own, unlike HaeLinkCache. The page
// supplies the sort order.
void TPkOppNimiSarake::HaeOppilaat(const QString& Haku) {
  if (!FValLista) FValLista = std::make_unique<TRawStringList>();
  FValLista->Clear();
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !FPohja) return;
  TPikaHakuOsumat osumat;
  talk->HaeKenttaHaku(QStringLiteral("OppHenk"), Haku, FPohja->OppAakkostus(false, false), osumat);
  OsumatListaksi(osumat, *FValLista);
}

QString TPkInfoSarake::TxtData(int Rivi, TSuoritus*) {
  TPkOppTieto* o = Opp(Rivi);
  // The sign of the column id is dropped to get the 1-based place in the info list, so id -2 shows
  // the second value.
  return o ? o->GetInfo(std::abs(FSarake)) : QString();
}

// Ignores its argument, so asking for a writable column still leaves this one read-only.
void TPkInfoSarake::SetReadOnly(bool) { FReadOnly = true; }

// Follows the caption and not FWidth, so SetWidth has no effect on the result. At a scale of one,
// a caption 120 wide gives 125, and one 230 wide is cut to 200. Without a canvas to measure on,
// the width is 150.
int TPkInfoSarake::Width() const {
  int w = ScaleByDpi(150);
  if (FPohja && FPohja->Canvas()) w = FPohja->Canvas()->TextWidth(FCaption) + ScaleByDpi(5);
  return std::min(w, ScaleByDpi(200));
}

// ---------------------------------------------------------------------------
// Link columns

void TPkLinkSarake::SetValAsteikko(int32_t Value) {
  // An unchanged value returns before any search. SetKanta must therefore come first: a scale set
  // without a register is remembered but loads nothing, and setting the same scale again does not
  // load it either. A negative value only empties the list.
  if (Value == FValAsteikko) return;
  FValAsteikko = Value;
  if (FValLista) FValLista->Clear();
  if (!FKanta || Value < 0) return;
  LataaLista();
}

// Appends without clearing, so the caller empties the list first. The search line, the sort order
// and the shown names come from virtual methods, which is how each link column gets its own list
// from this one routine.
void TPkLinkSarake::LataaLista() {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !FKanta) return;
  if (!FValLista) FValLista = std::make_unique<TRawStringList>();
  TPikaHakuOsumat osumat;
  talk->HaeHaku(FKanta->Nimi(), HakuRivi(), HakuAakkostus(), osumat);
  for (const TPikaHakuOsuma& o : osumat) FValLista->Add(IntToRaw(o.Numero) + StrToRaw(MuokkaaValintaListaNimi(o.Nimi)));
}

// Card 0 means no link and gives an empty text. Others are looked up in the page's link cache, in
// the format held in FAakkostus.
QString TPkLinkSarake::LinkTeksti(int32_t Kortti) const {
  if (!FKanta || Kortti == 0 || !FPohja || !FPohja->GetLinkCache()) return QString();
  return FPohja->GetLinkCache()->Get(FKanta->Nimi(), FAakkostus, Kortti, 0);
}

// Stores card 0 through the virtual TallennaLink, so each column clears its own field.
void TPkLinkSarake::TyhjennaRivi(int Rivi) { TallennaLink(Rivi, 0); }

// A link column takes its value from its list, not from what is typed.
bool TPkLinkSarake::TekstiKelpaa(const QString&) const { return true; }

QString TPkLinkSarake::MuokkaaValintaListaNimi(const QString& Pala) { return Pala; }
QString TPkLinkSarake::HakuRivi() { return QStringLiteral("K1=%B0%"); }
QString TPkLinkSarake::HakuAakkostus() { return QStringLiteral("K2"); }
// Writes no card anywhere. A column that holds a link overrides this, sets its field and then
// calls Tallenna.
void TPkLinkSarake::TallennaLink(int Rivi, int32_t) { Tallenna(Rivi); }

// ---------------------------------------------------------------------------
// Grade columns

QString TPkCustomArvSarake::MuokkaaValintaListaNimi(const QString& Pala) {
  // Drops everything up to the first space: "10 abc def" becomes "abc def", and a name without a
  // space stays whole.
  const qsizetype tyhja = Pala.indexOf(QLatin1Char(' '));
  return tyhja < 0 ? Pala : Pala.mid(tyhja + 1);
}

QString TPkCustomArvSarake::HakuRivi() {
  // Reads FValAsteikko, so SetValAsteikko has to assign the new value before it calls LataaLista.
  return QStringLiteral("K1=%B0% AND K7^V1=") + QString::number(FValAsteikko);
}

QString TPkCustomArvSarake::HakuAakkostus() { return QStringLiteral("K3&L2&L10"); }

int32_t TPkCustomArvSarake::GetArvPointer(int) { return 0; }

QString TPkArvSarake::TxtData(int, TSuoritus* Suoritus) {
  return Suoritus ? ArvTeksti(Suoritus->GetArvosana()) : QString();
}

void TPkArvSarake::TallennaLink(int Rivi, int32_t Kortti) {
  TSuoritus* s = RivinSuoritus(Rivi);
  if (!s) return;
  // The handler sees the old grade, so it must run before SetArvosana. Without a handler the
  // change goes through. If it answers false, the grade and its calculated mark stay as they were,
  // but the row still goes to the page.
  if (!FOnTallenna || FOnTallenna(Rivi, Kortti, s->GetArvosana())) {
    s->SetArvosana(Kortti);
    s->SetArvLaskettu(false);
  }
  Tallenna(Rivi);
}

int32_t TPkArvSarake::GetArvPointer(int Rivi) {
  TSuoritus* s = RivinSuoritus(Rivi);
  return s ? s->GetArvosana() : 0;
}

QString TPkKaytosSarake::TxtData(int, TSuoritus* Suoritus) {
  return Suoritus ? ArvTeksti(Suoritus->GetKaytos()) : QString();
}

void TPkKaytosSarake::TallennaLink(int Rivi, int32_t Kortti) {
  TSuoritus* s = RivinSuoritus(Rivi);
  if (!s) return;
  s->SetKaytos(Kortti);
  // A value chosen by hand clears the calculated mark, as in TPkArvSarake. FOnTallenna is not
  // asked here.
  s->SetArvLaskettu(false);
  Tallenna(Rivi);
}

int32_t TPkKaytosSarake::GetArvPointer(int Rivi) {
  TSuoritus* s = RivinSuoritus(Rivi);
  return s ? s->GetKaytos() : 0;
}

// FMulti is a work buffer for TallennaLink. It is refilled from the row's own data before each
// use, so nothing carries over from one student to the next.
TPkMuuArvSarake::TPkMuuArvSarake() : FMulti(std::make_unique<TCustomMulti>()) {}
TPkMuuArvSarake::~TPkMuuArvSarake() = default;

int32_t TPkMuuArvSarake::GetArvPointer(int Rivi) {
  TSuoritus* s = RivinSuoritus(Rivi);
  if (!s) return 0;
  const QByteArray arvot = s->GetSanlaArv();
  return arvot.isEmpty() ? 0 : VarRawToInt(MultiRivi(arvot, FMuuSarNum));
}

// Reads through the row number and ignores the performance passed in, so the row must be a real
// one even when the caller already has the performance.
QString TPkMuuArvSarake::TxtData(int Rivi, TSuoritus*) { return ArvTeksti(GetArvPointer(Rivi)); }

void TPkMuuArvSarake::TallennaLink(int Rivi, int32_t Kortti) {
  TSuoritus* s = RivinSuoritus(Rivi);
  // Part numbers are 1-based, so a column whose number has not been set stores nothing.
  if (!s || !FPohja || FMuuSarNum < 1) return;
  // In the plain mode the grades are one multi-row value: replace this column's row in a copy and
  // write the whole back, which keeps the other columns' grades.
  if (!FPohja->LaajennettuMuuArviointi()) {
    FMulti->SetData(s->GetSanlaArv());
    FMulti->AddToRivi(FMuuSarNum, IntToVarRaw(Kortti));
    s->SetSanlaArv(FMulti->Data(), false);
    Tallenna(Rivi);
    return;
  }
  // In the extended mode each grade is a part with its own teacher, date and extra text. The parts
  // are padded with empty ones up to this column's number before SetIndex selects it: with two
  // parts and number 4, two are added.
  TSanlaSuoritus tyo;
  tyo.SetArvPala(s->GetSanlaSuoritus());
  while (tyo.GetSuoritusLkm() < FMuuSarNum) tyo.AddTyhjaSuoritusLoppuun();
  tyo.SetIndex(FMuuSarNum);
  // Choosing the same grade again must not touch the part, or its teacher and date could be filled
  // in anew.
  if (Kortti != tyo.GetArvosana()) {
    int32_t ope = 0;
    TDateTime pvm = 0;
    if (Kortti != 0) {
      // A date already given is kept. Otherwise today is used, with Trunc dropping the time of
      // day.
      pvm = tyo.Pvm() > 0 ? tyo.Pvm() : Trunc(Now());
      ope = tyo.GetOpettaja();
      TVuDerovuTalk* talk = SelkarTalk();
      const int32_t oma = talk && talk->Oikeudet() ? talk->Oikeudet()->Opettajanumero() : 0;
      THenkEdit* h = FPohja->henkedit();
      const QByteArray opettajat = h ? MultiMerge(MultiYksiRivi(h->GetFieldData(6)), h->GetFieldData(115), false)
                                     : QByteArray();
      // The teacher is settled in order: the one already on the part, then the user's own teacher
      // number if it is among the course's teachers, and last the number in field 6 of the course
      // card.
      if (ope == 0 && oma > 0) {
        TLinkMulti l;
        l.SetData(opettajat);
        if (l.Find(oma)) ope = oma;
      }
      if (ope == 0 && h) ope = VarRawToInt(h->GetFieldData(6));
    } else {
      // Removing the grade also resets the choice and the extra text. The teacher and date are
      // still 0 from their declarations, so the part ends up without details of the removed grade.
      tyo.SetValinta(TSanlaSuoritus::PaikkaVuosi);
      tyo.SetLisatieto(QString());
    }
    tyo.SetArvosana(Kortti);
    tyo.SetOpettaja(ope);
    tyo.SetPvm(pvm);
  }
  s->SetSanlaSuoritus(tyo.ArvPala());
  Tallenna(Rivi);
}

QString TPkMuuArvSarake::TooltipText(TPkOppTieto* AOpp, const QString& ACaption, const QString& Default) {
  if (!FPohja || !FPohja->LaajennettuMuuArviointi()) return TCustomPkSarake::TooltipText(AOpp, ACaption, Default);
  // The base gets an empty value, so it gives only the name and the caption. The grade comes from
  // the part below and would otherwise show twice.
  QString s = TCustomPkSarake::TooltipText(AOpp, ACaption, QString());
  TSuoritus* suor = AOpp ? AOpp->Suoritus() : nullptr;
  if (!suor) return s;
  TSanlaSuoritus osat;
  osat.SetArvPala(suor->GetSanlaSuoritus());
  // A part that does not exist yet has no details. It is not padded here as in TallennaLink, since
  // a hint only reads.
  if (osat.GetSuoritusLkm() < FMuuSarNum) return s;
  osat.SetIndex(FMuuSarNum);
  const QString kohta = QStringLiteral("<li> </li>");
  QString rivit;
  if (osat.GetArvosana() > 0)
    AddInfoLine(rivit, ArvTeksti(osat.GetArvosana()), LocText(914, QStringLiteral("Arvosana")), kohta);
  if (osat.GetOpettaja() > 0) {
    TOhjelmanCachet* c = OhjelmanCachet();
    // Without the teacher cache the bare number is shown in place of the name.
    const QString ope = c && c->Opettajat() ? c->Opettajat()->GetNimi(osat.GetOpettaja(), false)
                                            : QString::number(osat.GetOpettaja());
    AddInfoLine(rivit, ope, LocText(8, QStringLiteral("Opettaja")), kohta);
  }
  if (osat.Pvm() > 0) AddInfoLine(rivit, DateToPvmText(osat.Pvm()), LocText(140, QStringLiteral("Päivämäärä")), kohta);
  if (!osat.GetLisatieto().isEmpty())
    AddInfoLine(rivit, osat.GetLisatieto(), LocText(4279, QStringLiteral("Lisätiedot")), kohta);
  AddInfoLine(s, rivit, QString(), QString());
  return s;
}

// ---------------------------------------------------------------------------
// Course type, school, workplace, extra information

void TPkTyyppiSarake::SetValTyyppi(int32_t Value) {
  // The starting value is 0, so only another value begins a search. The register must be set
  // before this, as with SetValAsteikko.
  if (Value == FValTyyppi) return;
  FValTyyppi = Value;
  if (FValLista) FValLista->Clear();
  if (!FKanta) return;
  LataaLista();
}

QString TPkTyyppiSarake::HakuRivi() {
  QString rivi = QStringLiteral("K1=%B0%");
  // With a type set, the list is limited to types of the same level: level 3 adds " AND (N20=3)".
  // With 0 or less the search has no level limit.
  if (FValTyyppi > 0) {
    TOhjelmanCachet* c = OhjelmanCachet();
    const int32_t taso = c && c->KurssiTyypit() ? c->KurssiTyypit()->GetTyyppitaso(FValTyyppi) : 0;
    rivi += QStringLiteral(" AND (N20=") + QString::number(taso) + QStringLiteral(")");
  }
  return rivi;
}

QString TPkTyyppiSarake::HakuAakkostus() { return QStringLiteral("L2"); }

QString TPkTyyppiSarake::TxtData(int, TSuoritus* Suoritus) {
  return Suoritus ? LinkTeksti(Suoritus->GetTyyppi()) : QString();
}

void TPkTyyppiSarake::TallennaLink(int Rivi, int32_t Kortti) {
  if (TSuoritus* s = RivinSuoritus(Rivi)) s->SetTyyppi(Kortti);
  Tallenna(Rivi);
}

QString TPkKouluSarake::HakuAakkostus() { return QStringLiteral("K2"); }

QString TPkKouluSarake::TxtData(int, TSuoritus* Suoritus) {
  return Suoritus ? LinkTeksti(Suoritus->GetKoulu()) : QString();
}

void TPkKouluSarake::TallennaLink(int Rivi, int32_t Kortti) {
  if (TSuoritus* s = RivinSuoritus(Rivi)) s->SetKoulu(Kortti);
  Tallenna(Rivi);
}

QString TPkTyossaOppSarake::HakuAakkostus() { return QStringLiteral("K2"); }

QString TPkTyossaOppSarake::TxtData(int, TSuoritus* Suoritus) {
  return Suoritus ? LinkTeksti(Suoritus->GetTyopaikka()) : QString();
}

void TPkTyossaOppSarake::TallennaLink(int Rivi, int32_t Kortti) {
  if (TSuoritus* s = RivinSuoritus(Rivi)) s->SetTyopaikka(Kortti);
  Tallenna(Rivi);
}

QString TPkLisatiedSarake::HakuAakkostus() { return QStringLiteral("L2"); }

QString TPkLisatiedSarake::TxtData(int, TSuoritus* Suoritus) {
  return Suoritus ? Suoritus->GetLisatieto() : QString();
}

// The value is the text itself and not a card, so it is written exactly as typed, without
// trimming.
void TPkLisatiedSarake::TallennaTeksti(int Rivi, const QString& Txt) {
  if (TSuoritus* s = RivinSuoritus(Rivi)) s->SetLisatieto(Txt);
  TCustomPkSarake::TallennaTeksti(Rivi, Txt);
}

// Overridden because the link column's version would store card 0 through TallennaLink, which does
// not touch the text here.
void TPkLisatiedSarake::TyhjennaRivi(int Rivi) { TallennaTeksti(Rivi, QString()); }

bool TPkLisatiedSarake::TekstiKelpaa(const QString&) const { return true; }

// ---------------------------------------------------------------------------
// Text and number columns

QString TPkTyossaOppLisatiedSarake::TxtData(int, TSuoritus* Suoritus) {
  return Suoritus ? Suoritus->GetTyossaOppLisatietoja() : QString();
}

void TPkTyossaOppLisatiedSarake::TallennaTeksti(int Rivi, const QString& Txt) {
  if (TSuoritus* s = RivinSuoritus(Rivi)) s->SetTyossaOppLisatietoja(Txt);
  TCustomPkSarake::TallennaTeksti(Rivi, Txt);
}

QString TPkKurssinNimiSarake::TxtData(int, TSuoritus* Suoritus) {
  return Suoritus ? Suoritus->GetKurssiNimi() : QString();
}

void TPkKurssinNimiSarake::TallennaTeksti(int Rivi, const QString& Txt) {
  if (TSuoritus* s = RivinSuoritus(Rivi)) s->SetKurssiNimi(Txt);
  TCustomPkSarake::TallennaTeksti(Rivi, Txt);
}

QString TPkPoissaSarake::TxtData(int, TSuoritus* Suoritus) {
  // Zero shows as an empty cell, which matches the store routine: an emptied cell is stored as 0.
  return Suoritus ? EiNollaa(QString::number(Suoritus->GetPoissaolo())) : QString();
}

bool TPkPoissaSarake::TekstiKelpaa(const QString& Txt) const {
  // Digits only, so a sign or a decimal is refused. The group is optional to let an empty text
  // through for clearing.
  static const QRegularExpression malli(QStringLiteral("^(\\d+)?$"));
  return Tasmaa(Txt, malli);
}

void TPkPoissaSarake::TallennaTeksti(int Rivi, const QString& Txt) {
  if (HylkaaKelvoton(Txt)) return;
  if (TSuoritus* s = RivinSuoritus(Rivi)) s->SetPoissaolo(Txt.trimmed().toInt());
  TCustomPkSarake::TallennaTeksti(Rivi, Txt);
}

namespace {

using TMurtoHaku = TMurtoLuku (TCustomSuoritus::*)() const;

// Takes the getter as a member pointer, so the scope columns share one way of showing a value and
// of blanking a zero.
QString MurtoTeksti(TSuoritus* S, TMurtoHaku Hae) { return S ? EiNollaa(MurtoToStr((S->*Hae)())) : QString(); }

// The empty text is allowed here because MurtoKelpaa itself refuses it, and clearing a cell stores
// one.
bool MurtoTekstiKelpaa(const QString& Txt) { return Txt.trimmed().isEmpty() || MurtoKelpaa(Txt); }

}  // namespace

// The four scope columns read a fraction, a mixed number or a decimal.
#define PK_MURTOSARAKE(Luokka, Hae, Aseta)                                                           \
  QString Luokka::TxtData(int, TSuoritus* Suoritus) { return MurtoTeksti(Suoritus, &TCustomSuoritus::Hae); } \
  bool Luokka::TekstiKelpaa(const QString& Txt) const { return MurtoTekstiKelpaa(Txt); }             \
  void Luokka::TallennaTeksti(int Rivi, const QString& Txt) {                                        \
    if (HylkaaKelvoton(Txt)) return;                                                                 \
    if (TSuoritus* s = RivinSuoritus(Rivi)) s->Aseta(StrToMurto(Txt.trimmed()));                     \
    TCustomPkSarake::TallennaTeksti(Rivi, Txt);                                                      \
  }

// Each line defines the three methods that its class declares in the header. They check the text
// first, then set the value, then call the page's store.
PK_MURTOSARAKE(TPkOvSarake, GetOpareita, SetOpareita)
PK_MURTOSARAKE(TPkOPisteSarake, GetOpisteita, SetOpisteita)
PK_MURTOSARAKE(TPkTKIPisteSarake, GetTKIPist, SetTKIPist)
PK_MURTOSARAKE(TPkOsaamispisteSarake, GetOsaamispisteita, SetOsaamispisteita)
#undef PK_MURTOSARAKE

QString TPkTuntiSarake::TxtData(int, TSuoritus* Suoritus) {
  if (!Suoritus) return QString();
  const QString t = EiNollaa(FloatToStr(Suoritus->GetTuntimaara()));
  // In hours mode, or without a page to ask, the decimal number is shown as it is. Otherwise it is
  // turned into a duration text.
  if (t.isEmpty() || !FPohja || FPohja->TuntiMode()) return t;
  return HoursToDurationText(t, PkKieli(), true, FPohja->ShowMode());
}

void TPkTuntiSarake::EnterSolu(int Sar, int Rivi) {
  // Only the duration display needs the swap: the cell changes to hours text for editing, and
  // ExitSolu turns it back. Both change the grid's text alone and leave the performance as it was.
  if (!FPohja || FPohja->TuntiMode() || !FPohja->FGrid) return;
  const QString t = FPohja->GridSolu(Sar, Rivi);
  FPohja->SetGridSolu(Sar, Rivi, DurationTextToHoursText(t, false, FPohja->ShowMode()));
}

void TPkTuntiSarake::ExitSolu(int Sar, int Rivi) {
  if (!FPohja || FPohja->TuntiMode() || !FPohja->FGrid) return;
  const QString t = FPohja->GridSolu(Sar, Rivi);
  FPohja->SetGridSolu(Sar, Rivi, HoursToDurationText(t, PkKieli(), false, FPohja->ShowMode()));
}

bool TPkTuntiSarake::TekstiKelpaa(const QString& Txt) const {
  if (Txt.trimmed().isEmpty()) return true;
  // Without a page the text is judged as a decimal number, the same reading that TallennaTeksti
  // then uses.
  return FPohja && !FPohja->TuntiMode() ? KestoKelpaa(Txt) : DesimaaliKelpaa(Txt);
}

void TPkTuntiSarake::TallennaTeksti(int Rivi, const QString& Txt) {
  if (HylkaaKelvoton(Txt)) return;
  QString t = Txt;
  // The mode test must agree with the one in TekstiKelpaa, so that a text is read by the rule it
  // was checked with. An emptied cell falls to the default and stores 0.
  if (FPohja && !FPohja->TuntiMode()) t = DurationTextToHoursText(t, true, FPohja->ShowMode());
  if (TSuoritus* s = RivinSuoritus(Rivi)) s->SetTuntimaara(StrToFloatDefAny(t, 0));
  TCustomPkSarake::TallennaTeksti(Rivi, Txt);
}

QString TPkSuorPvmSarake::TxtData(int, TSuoritus* Suoritus) {
  return Suoritus ? DateToPvmText(Suoritus->Pvm()) : QString();
}

bool TPkSuorPvmSarake::TekstiKelpaa(const QString& Txt) const {
  const QString t = Txt.trimmed();
  // The shortcut for today is expanded before normalizing. An empty result from a text that was
  // not empty means it is no date.
  return t.isEmpty() || !NormalizePvmText(ExpandTodayShortcut(t)).isEmpty();
}

void TPkSuorPvmSarake::TallennaTeksti(int Rivi, const QString& Txt) {
  if (HylkaaKelvoton(Txt)) return;
  // Repeats the steps of the check, so the date stored is the one that passed. An empty text
  // stores 0, which stands for no date.
  const QString t = NormalizePvmText(ExpandTodayShortcut(Txt.trimmed()));
  if (TSuoritus* s = RivinSuoritus(Rivi)) s->SetPvm(t.isEmpty() ? 0 : PvmTextToDate(t));
  TCustomPkSarake::TallennaTeksti(Rivi, Txt);
}
