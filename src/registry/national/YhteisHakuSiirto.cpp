/*
 * Makes two XML transfers for the joint application, one of grades and one of personal data, each
 * with a printed check list. A pupil travels as one row of values separated by semicolons: the
 * grade rows come ready from the server in Hae, the personal rows are built card by card in
 * RakennaRivi. LueRivi parses a row into the shared FOpp, which is then either printed into a
 * table or written out by KirjoitaRivi. FOpp is reused from row to row, and its type must be the
 * one the job's own KirjoitaRivi casts it to, which is why AlustaSiirto creates it.
 */
#include "registry/national/YhteisHakuSiirto.h"

#include <QRegularExpression>
#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/QuorFileUtils.h"
#include "Utils/SafeStringList.h"
#include "controls/FormUtil.h"
#include "controls/HakuriviAsText.h"
#include "controls/LargeFonts.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTauluSelkar.h"
#include "print/VirtPrinter.h"
#include "print/errorlog.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/kouluntiedot.h"
#include "record/multi.h"
#include "registry/national/CustomSiirtoFrm.h"
#include "registry/search/hakuform.h"
#include "session/CliTalk.h"
#include "session/GetWithParseriCache.h"
#include "session/SkCliTalk.h"

namespace {

// The subjects of basic education in the file's order.
const char* const kYhtHakuPerusAineet[] = {"AI", "A1", "A12", "A2", "A22", "B1", "B2", "B22", "B23", "MA", "KS", "KE",
                                    "KU", "KO", "BI", "MU", "LI", "HI", "FY", "YH", "TE", "KT", "GE"};
// The subjects of upper secondary education in the file's order.
const char* const kYhtHakuLukioAineet[] = {"AI", "A1", "A12", "A2", "A22", "B1", "B2", "B22", "B23", "B3", "B32", "B33", "MA",
                                    "BI", "GE", "FY", "KE", "TE", "KT", "HI", "YH", "MU", "KU", "LI", "PS", "FI"};
// The check list's subject columns and the numbers of their headings
// (0: the code as it stands).
const struct {
  // Compared as such with the subject code of a row. The position in this table also decides the
  // printed column, so a new subject moves the columns after it, in the headings and the rows
  // alike.
  const char* Aine;
  int32_t Teksti;
} kYhtHakuSarakkeet[] = {{"AI", 5043}, {"A1", 0},     {"A12", 0},    {"A2", 0},     {"A22", 0},    {"B1", 0},    {"B2", 0},
                  {"B22", 0},   {"B23", 0},    {"B3", 0},     {"B32", 0},    {"B33", 0},    {"BI", 5037}, {"FI", 10124},
                  {"FY", 5039}, {"GE", 5036},  {"HI", 5042},  {"KE", 5038},  {"KO", 5030},  {"KS", 5031}, {"KT", 5044},
                  {"KU", 5032}, {"LI", 5034},  {"MA", 5040},  {"MU", 5033},  {"PS", 10125}, {"TE", 5035}, {"YH", 5041}};

constexpr TVirtualColor kYhtHakuVarjo = 16772044;

// The national code service's namespace, and the W3C schema instance's.
const char* const kYhtHakuKoodistoNs = "http://koodisto.opintopolku.fi";
const char* const kYhtHakuXsiNs = "http://www.w3.org/2001/XMLSchema-instance";

// A row may end early: a part past its end reads as empty instead of failing.
QString YhtHakuOsa(const TSafeStringList& Palat, int i) { return i < Palat.Count() ? Palat.Get(i) : QString(); }

// Every semicolon row is split here, so the quoting done by TYhteisHakuOppSyksy::Rivi is undone
// the same way everywhere.
std::unique_ptr<TSafeStringList> YhtHakuPilko(const QString& Rivi) {
  return SplitQuoted(Rivi, true, QLatin1Char(';'), QLatin1Char('"'), false);
}

QString YhtHakuIsoPvm(const QByteArray& Pvm) { return PvmTextToIsoText(PvmRawToText(Pvm), true, QStringLiteral("-")); }

// A cell, made when missing, shaded.
void YhtHakuVarjosta(TTulostusTaulu* Taulu, int Rivi, int Sarake) {
  TTulostusCell* c = Taulu->MainGrid()->FindCell(Rivi, Sarake, 0);
  // A gap in the row has no cell, and the colour belongs to a cell; without an empty one the
  // shaded band would have holes.
  if (!c) c = Taulu->AddSolu(Rivi, Sarake, QString());
  c->SetBackColor(kYhtHakuVarjo);
}

}  // namespace

// Holds for the rows of the grade transfer only, where part 7 is the kind of education and parts 0
// to 13 come before the grades; in a personal data row part 7 is the surname. The name must do as
// an XML tag, since KirjoitaRivi writes it without escaping: "perusopetus" passes, an empty one or
// one with a blank does not.
bool KelpaaOppilaaksi(const QString& Rivi) {
  static const QRegularExpression nimi(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]*$"));
  const std::unique_ptr<TSafeStringList> osat = YhtHakuPilko(Rivi);
  return osat->Count() >= 14 && nimi.match(osat->Get(7)).hasMatch();
}

QString YhtHakuXmlEscape(const QString& Arvo) {
  QString s = Arvo;
  // The ampersand goes first. Done later, it would hit the results of the other replacements and
  // turn "&lt;" into "&amp;lt;".
  s.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
  s.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
  s.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
  s.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
  s.replace(QLatin1Char('\''), QStringLiteral("&apos;"));
  return s;
}

QByteArray YhtHakuLatin1(const QString& Rivi) {
  QByteArray out;
  out.reserve(Rivi.size());
  const std::u32string merkit = Rivi.toStdU32String();
  for (char32_t c : merkit) {
    const bool xml = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
                     (c >= 0x10000 && c <= 0x10FFFF);
    if (!xml)
      out += '?';
    else if (c <= 0xFF)
      out += static_cast<char>(c);
    else
      out += "&#" + QByteArray::number(static_cast<uint32_t>(c)) + ';';
  }
  return out;
}

// ---------------------------------------------------------------------------
// Pupils

QString TCustomYhteisHakuOpp::Tunnus() const {
  // The same order of preference as in the two KirjoitaRivi methods, so the check list shows the
  // identifier that goes to the file.
  if (!Hetu.isEmpty()) return Hetu;
  if (!OppijaNumero.isEmpty()) return OppijaNumero;
  return Tunniste;
}

void TYhteisHakuOppKevat::AddArv(const QString& Aine, const QString& YhtArv, const QString& ValArv,
                                 const QString& AidinkieliTyyppi, const QString& Kielikoodi, const QString& Laajuus) {
  // Empty arguments are skipped, so that the grade keeps its initial values for them. ValArv may
  // hold several grades: "8,9" gives two entries, later two "valinnainen" elements.
  auto a = std::make_unique<TYhtHakuArvosana>();
  a->Aine = Aine;
  if (!YhtArv.isEmpty()) a->YhtArv = YhtArv;
  if (!ValArv.isEmpty()) {
    const std::unique_ptr<TSafeStringList> v = SplitQuoted(ValArv, false, QLatin1Char(','), QLatin1Char('"'), false);
    for (int i = 0; i < v->Count(); ++i) a->ValArvosanat << v->Get(i);
  }
  if (!AidinkieliTyyppi.isEmpty()) a->AidinkieliTyyppi = AidinkieliTyyppi;
  if (!Kielikoodi.isEmpty()) a->Kielikoodi = Kielikoodi;
  if (!Laajuus.isEmpty()) a->Laajuus = Laajuus;
  FArvosanat.push_back(std::move(a));
}

// The first entry of the subject wins, and nullptr means there is none. The object stays owned by
// FArvosanat and is gone at the next Init.
TYhtHakuArvosana* TYhteisHakuOppKevat::GetArvosana(const QString& Aine) const {
  for (const auto& a : FArvosanat)
    if (a->Aine == Aine) return a.get();
  return nullptr;
}

void TYhteisHakuOppKevat::Init(std::unique_ptr<TSafeStringList> Palat) {
  // The same object takes row after row, so the grades of the previous pupil must go first.
  FArvosanat.clear();
  const TSafeStringList& p = *Palat;
  Tunniste = YhtHakuOsa(p, 0);
  SyntAika = YhtHakuOsa(p, 1);
  Hetu = YhtHakuOsa(p, 2);
  OppijaNumero = YhtHakuOsa(p, 3);
  SNimi = YhtHakuOsa(p, 4);
  ENimet = YhtHakuOsa(p, 5);
  KNimi = YhtHakuOsa(p, 6);
  Pohja = YhtHakuOsa(p, 7);
  Koulu = YhtHakuOsa(p, 8);
  ValmPvm = YhtHakuOsa(p, 9);
  OKieli = YhtHakuOsa(p, 10);
  EiValmistu = YhtHakuOsa(p, 11) == QLatin1String("1");
  EiValmistuLisa = YhtHakuOsa(p, 13) == QLatin1String("1");
  // Each grade takes six parts from part 14 on, and an incomplete last set is dropped: 26 parts
  // give two grades, 25 parts only one.
  for (int i = 14; i + 5 < p.Count(); i += 6)
    AddArv(p.Get(i), p.Get(i + 1), p.Get(i + 2), p.Get(i + 3), p.Get(i + 4), p.Get(i + 5));
}

TTulostusCell* TYhteisHakuOppKevat::Tulosta(TTulostusTaulu* Taulu, bool Varjosta) {
  TTulostusGrid* m = Taulu->MainGrid();
  // The pupil starts on the first row after those already in the grid.
  const int r = m->RowCount();
  TTulostusCell* alku = Taulu->AddSolu(r, 0, Koulu);
  Taulu->AddSolu(r, 1, Tunnus());
  int viimeinen = r;
  for (const auto& a : FArvosanat) {
    // Three columns come before the subjects, so "A1" at position 1 lands in column 4. A subject
    // missing from the table is left off the list.
    const int32_t s = TYhteisHakuKevat2008Siirto::SarakeIndeksi(a->Aine);
    if (s < 0) continue;
    if (!a->YhtArv.isEmpty()) Taulu->AddSolu(r, s + 3, a->YhtArv);
    for (int i = 0; i < a->ValArvosanat.size(); ++i) {
      // Optional grades run downwards under the common one: for a pupil starting on row 10, two of
      // them take rows 11 and 12, and viimeinen becomes 12.
      Taulu->AddSolu(r + 1 + i, s + 3, a->ValArvosanat[i]);
      viimeinen = std::max(viimeinen, r + 1 + i);
    }
  }
  // Done last, when the number of rows the pupil takes is known and the grade cells exist to be
  // coloured.
  if (Varjosta)
    for (int rivi = r; rivi <= viimeinen; ++rivi)
      for (int c = 0; c < m->ColCount(); ++c) YhtHakuVarjosta(Taulu, rivi, c);
  return alku;
}

QString TYhteisHakuOppSyksy::Rivi() const {
  // The order is the format: Init below reads the same 23 values back by position, so a value
  // added or moved here must be changed there too.
  const QString arvot[] = {Tunniste, SyntAika, Sukup,  Hetu,     OppijaNumero, Koulu, Luokka, SNimi,
                           ENimet,   KNimi,    Kunta,  AKieli,   Kansal,       LahiOs, PostiNro, Maa,
                           MatkaPuh, MuuPuh,   Pohja,  ValmPvm,  OKieli,       Tila,  Yksilo};
  QStringList osat;
  for (const QString& a : arvot)
    // A value with the separator is quoted so that it stays one value.
    osat << (a.contains(QLatin1Char(';')) || a.startsWith(QLatin1Char('"')) ? QLatin1Char('"') + a + QLatin1Char('"')
                                                                            : a);
  return osat.join(QLatin1Char(';'));
}

void TYhteisHakuOppSyksy::Init(std::unique_ptr<TSafeStringList> Palat) {
  const TSafeStringList& p = *Palat;
  // Same order as in Rivi. Every field is assigned, with an empty text when the row is short, so
  // nothing is left over from the previous pupil.
  QString* kentat[] = {&Tunniste, &SyntAika, &Sukup,  &Hetu,     &OppijaNumero, &Koulu, &Luokka, &SNimi,
                       &ENimet,   &KNimi,    &Kunta,  &AKieli,   &Kansal,       &LahiOs, &PostiNro, &Maa,
                       &MatkaPuh, &MuuPuh,   &Pohja,  &ValmPvm,  &OKieli,       &Tila,  &Yksilo};
  for (int i = 0; i < 23; ++i) *kentat[i] = YhtHakuOsa(p, i);
}

TTulostusCell* TYhteisHakuOppSyksy::Tulosta(TTulostusTaulu* Taulu, bool Varjosta) {
  const int r = Taulu->MainGrid()->RowCount();
  // One value for each heading in TulostaSarakeOtsikot, in the same order.
  const QString arvot[] = {Koulu, Luokka, SNimi, ENimet, KNimi, Tunnus(), LahiOs,
                           PostiNro, Kunta, AKieli, Kansal, OKieli, Pohja, ValmPvm};
  TTulostusCell* alku = nullptr;
  for (int c = 0; c < 14; ++c) {
    TTulostusCell* solu = Taulu->AddSolu(r, c, arvot[c]);
    if (Varjosta) solu->SetBackColor(kYhtHakuVarjo);
    if (c == 0) alku = solu;
  }
  return alku;
}

// ---------------------------------------------------------------------------
// TYhteisHakuKevat2008Siirto

TYhteisHakuKevat2008Siirto::TYhteisHakuKevat2008Siirto() {
  SetCharSet(csAnsi);
  SetKanta(OppHenkKanta());
  // Without a Kanta the card stays null, so the methods that use it test it first.
  if (Kanta()) FRekKortti = Kanta()->RekKorttiCreate();
  const std::unique_ptr<TClientKoulunTiedot> koulu = KoulunTiedot();
  // The file name carries the year after Lv_vuosi: 2024 gives "2025". This and the school code
  // must be set before AlustaSiirto, which builds the name from them.
  FVuosiKoodi = QString::number(koulu->Lv_vuosi().toInt() + 1);
  FKouluKoodi = RawToStr(koulu->GetKentta(202));
  FVarjosta = false;
  // The autumn job's constructor makes its own afterwards.
  TYhteisHakuKevat2008Siirto::AlustaSiirto();
}

TYhteisHakuKevat2008Siirto::~TYhteisHakuKevat2008Siirto() = default;

QString TYhteisHakuKevat2008Siirto::SiirronNimi() {
  return LocText(5051, QStringLiteral("Päättöarvostelun tiedonsiirto yhteishakuun"));
}

void TYhteisHakuKevat2008Siirto::AlustaSiirto() {
  // With year 2025 and school 01234 the name is "PKERA3_2025S_01234.XML". KirjoitaXmlAlku cuts the
  // last four characters off for the batch identifier, so the ending must keep its length.
  FFileName = QStringLiteral("PKERA3_") + FVuosiKoodi + QStringLiteral("S_") + FKouluKoodi + QStringLiteral(".XML");
  // Empty means no school met yet: LueRivi then takes that of the first row, and no page break
  // comes before it.
  FTulKoulu.clear();
  FOpp = std::make_unique<TYhteisHakuOppKevat>();
}

// The comparison is exact, case included; -1 for a subject that has no column.
int32_t TYhteisHakuKevat2008Siirto::SarakeIndeksi(const QString& Aine) {
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(kYhtHakuSarakkeet)); ++i)
    if (Aine == QLatin1String(kYhtHakuSarakkeet[i].Aine)) return i;
  return -1;
}

int32_t TYhteisHakuKevat2008Siirto::MaxRiviPituus() { return 100; }

void TYhteisHakuKevat2008Siirto::AlustaForm() {
  // Set before the form is looked for, so that Hae has a search also without a form.
  FHaku = QStringLiteral(
      "K9^K2=\"9\" OR K9^K2=\"10\" OR K9^K2=\"A\" OR K9^K2=\"M\" OR K9^K2=\"V\" OR K8^K9^K2=\"9\" OR "
      "K8^K9^K2=\"10\" OR K8^K9^K2=\"A\" OR K8^K9^K2=\"M\" OR K8^K9^K2=\"V\"");
  TCustomSiirtoForm* f = SiirtoForm();
  if (!f) return;
  f->SetClientHeight(f->ClientHeight() + ScaleByDpi(20));
  FHakuGrp = new TGroupBox(f);
  FHakuGrp->SetName(QStringLiteral("HakuGrp"));
  FHakuGrp->SetBounds(ScaleByDpi(3), ScaleByDpi(4), f->ClientWidth() - ScaleByDpi(6), ScaleByDpi(59));
  FHakuGrp->SetParent(f);
  FHakuOhje = new TStaticText(f);
  FHakuOhje->SetName(QStringLiteral("HakuOhje"));
  FHakuOhje->SetBounds(ScaleByDpi(5), ScaleByDpi(9), FHakuGrp->Width() - ScaleByDpi(10), ScaleByDpi(22));
  FHakuOhje->SetCaption(LocText(5028, QStringLiteral("Määritä yhteishaussa siirrettävät luokat.")));
  FHakuOhje->SetParent(FHakuGrp);
  FHakuEdit = new TEdit(f);
  FHakuEdit->SetName(QStringLiteral("HakuEdit"));
  FHakuEdit->SetBounds(ScaleByDpi(8), FHakuOhje->Top() + FHakuOhje->Height() + ScaleByDpi(2),
                       FHakuGrp->Width() - ScaleByDpi(16), FHakuEdit->Height());
  // The text is only a readable rendering of FHaku. Typing into it would not change the search, so
  // a click opens the search dialog instead.
  FHakuEdit->SetReadOnly(true);
  FHakuEdit->SetParent(FHakuGrp);
  FHakuEdit->SetText(KannanHakuriviAsText(OppHenkKanta(), FHaku, -1));
  FHakuEdit->OnClick = [this](TObject* s) { HakuEditClick(s); };
}

void TYhteisHakuKevat2008Siirto::HakuEditClick(TObject*) {
  auto r = std::make_unique<THakuRuutu>(nullptr);
  r->SetKanta(OppHenkKanta());
  r->SetMenuVisible(false);
  r->SetRuutuTyyppi(rtHaku);
  r->SetHakuRivi(FHaku);
  if (SiirtoForm()) CenterForm(r.get(), SiirtoForm());
  r->ShowModal();
  // When the program ended during the dialog, release() gives the dialog up without deleting it
  // here, and neither the search nor the form is touched any more.
  if (Application->Terminated()) {
    r.release();
    return;
  }
  // Cancelling keeps the earlier search.
  if (!r->ClickedOk()) return;
  FHaku = r->HakuRivi();
  if (FHakuEdit) FHakuEdit->SetText(KannanHakuriviAsText(OppHenkKanta(), FHaku, -1));
}

void TYhteisHakuKevat2008Siirto::Hae() {
  TCursorScope odota;
  // The rows come ready from the server into SiirtoLista, so no cards are listed for this job.
  FLista.clear();
  FLkm = 0;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  TSafeStringList* rivit = SiirtoLista();
  rivit->SetText(talk->TeeYhtHaku2015Siirto(FHaku));
  // Backwards, because Delete moves the later rows down and a forward loop would skip one after
  // each removal. What remains after the loop is the pupils' rows alone.
  for (int i = rivit->Count() - 1; i >= 0; --i) {
    const QString rivi = rivit->Get(i);
    if (rivi.startsWith(QLatin1String("ERR"))) {
      QString teksti = rivi.mid(3, 1000);
      // "ERR123#Ei nimeä" reads card 123 and reports "Ei nimeä"; without a "#" all that follows
      // "ERR" is the message.
      const qsizetype risuaita = teksti.indexOf(QLatin1Char('#'));
      if (risuaita >= 0) {
        const int32_t kortti = StrToIntDef(teksti.left(risuaita), 0);
        if (kortti > 0 && FRekKortti) FRekKortti->Read(kortti);
        teksti.remove(0, risuaita + 1);
      }
      AddError(teksti);
      rivit->Delete(i);
    } else if (rivi.startsWith(QLatin1String("INF"))) {
      AddInfo(rivi.mid(3, 1000).trimmed());
      rivit->Delete(i);
    } else if (rivi.trimmed().isEmpty()) {
      rivit->Delete(i);
    } else if (!KelpaaOppilaaksi(rivi)) {
      // Its kind of education names an XML element: without a usable one
      // the file would not be XML.
      AddError(LocText(0, QStringLiteral("Palvelimen rivi on puutteellinen: ")) + rivi.left(50));
      rivit->Delete(i);
    }
  }
}

void TYhteisHakuKevat2008Siirto::AsetaInfoOtsikko() {
  TCustomSiirto::AsetaInfoOtsikko();
  InfoLista()->SetMainInfo(
      LocText(5029, QStringLiteral("Tiedonsiirron arvosanalukumäärät oppiaineittain. Ainesarakkeessa on oppiaineen "
                                   "lyhenne ja nimi, Yht.-sarakkeessa yhteisen aineen arvosanamäärät, Val.-sarakkeessa "
                                   "valinnaisen.")) +
          QLatin1Char(' ') +
          LocText(8300, QStringLiteral("10. lk osalta on ensin korotettujen arvosanojen määrä, suluissa kaikkien "
                                       "arvosanojen määrä. Tarkista, että arvosanamäärä vastaa ainetta opiskelleiden "
                                       "määrää.")),
      false);
  // Six headings packed one after another; AddInfo packs its values the same way, so the parts of
  // an "INF" row must come in this order.
  InfoLista()->SetMkiHeaders(PackText16(LocText(5003, QStringLiteral("Aine"))) +
                             PackText16(LocText(5002, QStringLiteral("9 Yht."))) +
                             PackText16(LocText(5001, QStringLiteral("9 Val."))) +
                             PackText16(LocText(5000, QStringLiteral("10 Yht."))) +
                             PackText16(LocText(4999, QStringLiteral("10 Val."))) +
                             PackText16(LocText(24, QStringLiteral("Yhteensä"))));
}

void TYhteisHakuKevat2008Siirto::AddInfo(const QString& Info) {
  // An empty list marks the first information row, and only then are the headings set and "0" made
  // a highlighted value.
  if (InfoLista()->ErrorCount() == 0) {
    AsetaInfoOtsikko();
    InfoLista()->AddHighLightValue(QStringLiteral("0"));
  }
  const std::unique_ptr<TSafeStringList> osat = YhtHakuPilko(Info);
  QByteArray kentat;
  for (int i = 0; i < osat->Count(); ++i) kentat += PackText16(osat->Get(i));
  InfoLista()->MkiError(kentat);
}

// Serves both uses: without a table it only fills FOpp for the XML, with one it also prints. The
// shading flips once per pupil, not per printed row, so a pupil's optional grades share the band
// of the first row.
void TYhteisHakuKevat2008Siirto::LueRivi(const QString& Rivi, TTulostusTauluSelkar* Taulu) {
  FOpp->Init(YhtHakuPilko(Rivi));
  if (FTulKoulu.isEmpty()) FTulKoulu = FOpp->Koulu;
  if (!Taulu) return;
  FVarjosta = !FVarjosta;
  KouluVaihtuu(FOpp->Tulosta(Taulu, FVarjosta));
}

// Compares with the previous pupil only, so the rows of one school must follow each other;
// otherwise every switch starts a new page.
void TYhteisHakuKevat2008Siirto::KouluVaihtuu(TTulostusCell* Solu) {
  if (FOpp->Koulu == FTulKoulu) return;
  if (Solu) Solu->SetForcePageBreak(true);
  FTulKoulu = FOpp->Koulu;
}

// Both arguments are ignored: the file always gets the name made in AlustaSiirto.
void TYhteisHakuKevat2008Siirto::Save(const QString&, bool) { TCustomSiirto::Save(FFileName, true); }

// ---- XML

void TYhteisHakuKevat2008Siirto::KirjoitaXmlRivi(const QString& Rivi) { FWriter->WriteRawLine(YhtHakuLatin1(Rivi)); }

// Sisennys belongs to the caller and grows by two blanks here, while SuljeElementti takes two
// away. Every opened element must therefore be closed in reverse order with the same variable. The
// tag is not escaped and has to be a valid XML name already.
void TYhteisHakuKevat2008Siirto::AvaaElementti(const QString& Tag, QString& Sisennys) {
  KirjoitaXmlRivi(Sisennys + QLatin1Char('<') + Tag + QLatin1Char('>'));
  Sisennys += QStringLiteral("  ");
}

void TYhteisHakuKevat2008Siirto::SuljeElementti(const QString& Tag, QString& Sisennys) {
  Sisennys.remove(0, 2);
  KirjoitaXmlRivi(Sisennys + QStringLiteral("</") + Tag + QLatin1Char('>'));
}

// Only the value is escaped. An empty value still gives an element with nothing in it, so callers
// test the optional ones themselves.
void TYhteisHakuKevat2008Siirto::KirjoitaElementti(const QString& Tag, const QString& Arvo, const QString& Sisennys) {
  KirjoitaXmlRivi(Sisennys + QLatin1Char('<') + Tag + QLatin1Char('>') + YhtHakuXmlEscape(Arvo) + QStringLiteral("</") +
                  Tag + QLatin1Char('>'));
}

void TYhteisHakuKevat2008Siirto::KirjoitaXmlAlku(const QString& Juuri) {
  // The encoding named here must stay the one YhtHakuLatin1 produces.
  KirjoitaXmlRivi(QStringLiteral("<?xml version = \"1.0\" encoding=\"ISO-8859-1\"?>"));
  KirjoitaXmlRivi(Juuri);
  // The batch identifier is the file name without ".XML". The "henkilot" element opened next stays
  // open until KirjoitaLoppu.
  KirjoitaElementti(QStringLiteral("eranTunniste"), FFileName.left(FFileName.size() - 4), QStringLiteral("  "));
  KirjoitaXmlRivi(QStringLiteral("  <henkilot>"));
}

void TYhteisHakuKevat2008Siirto::KirjoitaAlku() {
  KirjoitaXmlAlku(QStringLiteral("<arvosanat xmlns:xsi=\"%1\" xmlns:p=\"%2\" xsi:noNamespaceSchemaLocation=\"arvosanat.xsd\">")
                      .arg(QLatin1String(kYhtHakuXsiNs), QLatin1String(kYhtHakuKoodistoNs)));
}

void TYhteisHakuKevat2008Siirto::KirjoitaLoppu() {
  KirjoitaXmlRivi(QStringLiteral("  </henkilot>"));
  KirjoitaXmlRivi(QStringLiteral("</arvosanat>"));
}

void TYhteisHakuKevat2008Siirto::KirjoitaArvosana(TYhtHakuArvosana* Arvosana, QString& Sisennys) {
  // The code is usable as a tag because KirjoitaRivi asks only for subjects from its own fixed
  // lists. The empty parts are left out, and the rest come in a fixed order.
  AvaaElementti(Arvosana->Aine, Sisennys);
  if (!Arvosana->YhtArv.isEmpty()) KirjoitaElementti(QStringLiteral("yhteinen"), Arvosana->YhtArv, Sisennys);
  for (const QString& v : Arvosana->ValArvosanat) KirjoitaElementti(QStringLiteral("valinnainen"), v, Sisennys);
  if (!Arvosana->AidinkieliTyyppi.isEmpty())
    KirjoitaElementti(QStringLiteral("tyyppi"), Arvosana->AidinkieliTyyppi, Sisennys);
  if (!Arvosana->Kielikoodi.isEmpty()) KirjoitaElementti(QStringLiteral("kieli"), Arvosana->Kielikoodi, Sisennys);
  if (!Arvosana->Laajuus.isEmpty()) KirjoitaElementti(QStringLiteral("laajuus"), Arvosana->Laajuus, Sisennys);
  SuljeElementti(Arvosana->Aine, Sisennys);
}

void TYhteisHakuKevat2008Siirto::KirjoitaRivi(const QString& Rivi) {
  // No table is passed, so neither the shading nor the page breaks change.
  LueRivi(Rivi, nullptr);
  auto* o = static_cast<TYhteisHakuOppKevat*>(FOpp.get());
  QString s = QStringLiteral("    ");
  AvaaElementti(QStringLiteral("henkilo"), s);
  // One kind of identifier is written, the first available; only the last choice needs the birth
  // date beside it.
  if (!o->Hetu.isEmpty()) {
    KirjoitaElementti(QStringLiteral("hetu"), o->Hetu, s);
  } else if (!o->OppijaNumero.isEmpty()) {
    KirjoitaElementti(QStringLiteral("oppijanumero"), o->OppijaNumero, s);
  } else {
    KirjoitaElementti(QStringLiteral("henkiloTunniste"), o->Tunniste, s);
    KirjoitaElementti(QStringLiteral("syntymaAika"), o->SyntAika, s);
  }
  KirjoitaElementti(QStringLiteral("sukunimi"), o->SNimi, s);
  KirjoitaElementti(QStringLiteral("etunimet"), o->ENimet, s);
  KirjoitaElementti(QStringLiteral("kutsumanimi"), o->KNimi, s);
  AvaaElementti(QStringLiteral("todistukset"), s);
  AvaaElementti(o->Pohja, s);
  KirjoitaElementti(QStringLiteral("myontaja"), o->Koulu, s);
  KirjoitaElementti(QStringLiteral("suorituskieli"), o->OKieli, s);
  // A pupil who left without finishing gets the end date and the remark, and no grades even if the
  // row has some.
  if (o->EiValmistu) {
    KirjoitaElementti(QStringLiteral("opetuspaattynyt"), o->ValmPvm, s);
    KirjoitaElementti(QStringLiteral("eivalmistu"), QStringLiteral("PERUSOPETUS PAATTYNYT VALMISTUMATTA"), s);
  } else {
    KirjoitaElementti(QStringLiteral("valmistuminen"), o->ValmPvm, s);
    // Goes by the list and not by the row, so the subjects come out in the file's order whatever
    // order the server used, and one not on the list is not written. It is generic because the two
    // arrays differ in length.
    auto kirjoita = [&](const auto& Aineet) {
      for (const char* aine : Aineet)
        if (TYhtHakuArvosana* a = o->GetArvosana(QLatin1String(aine))) KirjoitaArvosana(a, s);
    };
    // Any kind of education other than "lukio" uses the basic education list.
    if (o->Pohja == QLatin1String("lukio"))
      kirjoita(kYhtHakuLukioAineet);
    else
      kirjoita(kYhtHakuPerusAineet);
    if (o->EiValmistuLisa) KirjoitaElementti(QStringLiteral("eivalmistu"), QStringLiteral("SUORITUS HYLATTY"), s);
  }
  SuljeElementti(o->Pohja, s);
  SuljeElementti(QStringLiteral("todistukset"), s);
  SuljeElementti(QStringLiteral("henkilo"), s);
}

// ---- check list

void TYhteisHakuKevat2008Siirto::TulostaOtsikko(TTulostusTauluSelkar* Taulu) {
  // Must come before the page width is read below, as turning the page changes it. Without a
  // printer a fixed width is used.
  if (GlobalPrinter) GlobalPrinter->SetOrientation(vpoLandscape);
  TTulostusGrid* h = Taulu->CreateGrid({tgAll});
  Taulu->SetHeaderGrid(h);
  h->SetLeft(0);
  h->SetTop(0);
  h->SetWidth(GlobalPrinter ? GlobalPrinter->PageWidthmm() : 29700);
  h->SetHeight(0);
  h->SetAutoHeight(true);
  h->SetColCount(2);
  h->DefaultFont()->SetName(QStringLiteral("Arial"));
  h->SetHorizMargin(75);
  TTulostusCell* otsikko =
      Taulu->AddHeaderSolu(1, 0,
                           QLatin1Char(' ') + SiirronNimi() + QStringLiteral(" - ") +
                               LocText(5046, QStringLiteral("TARKISTUSLISTA")) + QString(10, QLatin1Char(' ')) +
                               FormatDateTime(QStringLiteral("dd.mm.yyyy"), Date()));
  if (TTulostusRow* r = otsikko->Row()) r->SetHeight(1000);
  TulostaSarakeOtsikot(Taulu);
  // Comes after the column headings, which replace the two columns set above with the real number;
  // spanned earlier, the title would cover only two.
  otsikko->SetColspan(h->ColCount());
}

void TYhteisHakuKevat2008Siirto::TulostaSarakeOtsikot(TTulostusTauluSelkar* Taulu) {
  // Three leading columns and 28 subjects make 31. The number three must agree with the offset in
  // TYhteisHakuOppKevat::Tulosta.
  Taulu->HeaderGrid()->SetColCount(3 + static_cast<int>(std::size(kYhtHakuSarakkeet)));
  int c = 0;
  auto otsikko = [&](const QString& Teksti) { Taulu->AddHeaderSolu(2, c++, Teksti)->SetBorderBits(4); };
  otsikko(LocText(60, QStringLiteral("Koulu")));
  otsikko(LocText(3095, QStringLiteral("Tunniste")));
  otsikko(QStringLiteral("  "));
  for (const auto& s : kYhtHakuSarakkeet)
    otsikko(s.Teksti ? LocText(s.Teksti, QLatin1String(s.Aine)) : QString(QLatin1String(s.Aine)));
}

void TYhteisHakuKevat2008Siirto::TulostaRivi(int32_t Index, TTulostusTauluSelkar* Taulu) {
  // The rows take their column number from the headings, so TulostaOtsikko has to run first and
  // row 0 before the others. The shading also relies on it to reach the right edge.
  if (Index == 0) Taulu->MainGrid()->SetColCount(Taulu->HeaderGrid()->ColCount());
  LueRivi(SiirtoRivi(Index), Taulu);
}

void TYhteisHakuKevat2008Siirto::TulostaLoppu(TTulostusTauluSelkar* Taulu) {
  Taulu->SetLuettelo(true);
  // Row 2 is the one TulostaSarakeOtsikot fills; the title is on row 1.
  Taulu->SetLuetteloHeaderRivi(2);
  // A long row (long names and addresses) would run off the landscape
  // page: the list's fonts shrink until its columns fit.
  Taulu->SetFitWidth(true);
  TTulostusGrid* h = Taulu->HeaderGrid();
  TTulostusGrid* m = Taulu->MainGrid();
  m->SetHorizMargin(h->HorizMargin());
  m->SetLeft(0);
  // Headings and rows are separate grids. Tying them column by column, with equal margins and left
  // edges, keeps each heading above its values.
  for (int c = 0; c < h->ColCount(); ++c)
    if (TTulostusCol* hc = h->FindCol(c)) hc->SetIdenticalColumn(m->FindCol(c));
}

// ---------------------------------------------------------------------------
// TYhteisHakuSyksy2008Siirto

TYhteisHakuSyksy2008Siirto::TYhteisHakuSyksy2008Siirto() { TYhteisHakuSyksy2008Siirto::AlustaSiirto(); }

QString TYhteisHakuSyksy2008Siirto::SiirronNimi() {
  return LocText(5380, QStringLiteral("Henkilötietojen siirto yhteishakuun"));
}

void TYhteisHakuSyksy2008Siirto::AlustaSiirto() {
  // Replaces the file name and the pupil object that the base constructor made for the grade
  // transfer.
  FFileName = QStringLiteral("PKERA1_") + FVuosiKoodi + QStringLiteral("S_") + FKouluKoodi + QStringLiteral(".XML");
  FOpp = std::make_unique<TYhteisHakuOppSyksy>();
  // Fixed once, so that every card is compared with the same day.
  FSiirtoPvm = TodayPvmRaw();
  // School code first, then the class fields, surname and first names. LueRivi depends on this
  // order, since it starts a new page whenever school or class differs from the previous row.
  SetAakkostus(QStringLiteral("K15[1]^K202&K9^K2&K8^K2&K2&K3"));
}

// Here only the card numbers are fetched; RakennaRivi makes the row of each. Without a connection
// or a Kanta the list stays empty and the count 0.
void TYhteisHakuSyksy2008Siirto::Hae() {
  FLista.clear();
  if (TVuDerovuTalk* talk = SelkarTalk(); talk && Kanta())
    talk->HaeHaku(Kanta()->Nimi(), QStringLiteral("K1=%B0% AND ") + FHaku, Aakkostus(), FLista);
  FLkm = static_cast<int32_t>(FLista.size());
}

bool TYhteisHakuSyksy2008Siirto::OsoiteSuojattu(const QByteArray& Alku, const QByteArray& Loppu) const {
  // No dates means no protection. One missing end leaves the period open on that side, and both
  // given days belong to it: with only a start date equal to today the result is true.
  if (Alku.isEmpty() && Loppu.isEmpty()) return false;
  return (Alku.isEmpty() || Alku <= FSiirtoPvm) && (Loppu.isEmpty() || FSiirtoPvm <= Loppu);
}

QString TYhteisHakuSyksy2008Siirto::RakennaRivi(int32_t kortti) {
  // Cleared for each card. A missing value is reported and the building goes on, so one run shows
  // all that is wrong with the card; the last line then returns an empty row if FVirhe is set.
  FVirhe = false;
  TRekKortti* k = FRekKortti.get();
  if (!k || !k->Read(kortti)) return QString();
  TYhteisHakuOppSyksy o;
  auto koodi = [&](const char* Kanta, const char* Muoto, int32_t Kortti) {
    return Cache()->Get(QLatin1String(Kanta), QLatin1String(Muoto), Kortti, 0);
  };
  const TIntegerArray koulut = MultiLinkitTaulukoksi(k->Get(15));
  // Field 15 may link to several schools; the first one counts, and 0 stands for none.
  const int32_t koulu = koulut.empty() ? 0 : koulut.front();
  // Reads o.Maa when called, so the country must be set first. A missing country counts as
  // Finland, whose ISO 3166 number is 246.
  auto kotimaa = [&o] { return o.Maa.isEmpty() || o.Maa == QLatin1String("246"); };

  o.Maa = koodi("maat", "K3", k->GetLink(52));
  // Protected by the word in the address field, in any case, or by the dates in force today. The
  // street address and phone numbers are then left out, and the postal code becomes "00000".
  const bool suojattu = k->GetText(20).compare(QLatin1String("VIRANOMAINEN"), Qt::CaseInsensitive) == 0 ||
                        OsoiteSuojattu(k->Get(1740), k->Get(1741));
  if (suojattu) {
    o.PostiNro = QStringLiteral("00000");
  } else if (!k->GetText(30).isEmpty()) {
    o.LahiOs = k->GetText(30);
    // The address in fields 30 and 31 goes before that in 20 and 21, and the two parts are taken
    // from the same pair. "00100 HELSINKI" is cut to "00100".
    o.PostiNro = k->GetText(31).left(5).trimmed();
  } else {
    o.LahiOs = k->GetText(20);
    o.PostiNro = k->GetText(21).left(5).trimmed();
  }
  if (!kotimaa()) o.PostiNro = QStringLiteral("00000");
  bool numero = false;
  // The number is only a test; the text is kept, so leading zeros survive. "0010A" is cleared
  // without an error, and KirjoitaRivi then leaves the element out.
  o.PostiNro.toInt(&numero);
  if (o.PostiNro.size() != 5 || !numero) o.PostiNro.clear();

  o.OKieli = koodi("kielet", "K3", k->GetLink(44)).toUpper();
  o.Koulu = koodi("kouluntiedot", "K202", koulu);
  o.Koulu.toInt(&numero);
  if (o.Koulu.size() != 5 || !numero)
    AddError(LocText(5047, QStringLiteral("tilastokeskuksen oppilaitoskoodi puuttuu tai on virheellinen.")));
  // The card's own language of instruction goes first, the school's is the fallback.
  if (o.OKieli.isEmpty()) o.OKieli = koodi("kouluntiedot", "K43^K3", koulu).toUpper();
  if (o.OKieli.size() != 2) AddError(LocText(5015, QStringLiteral("opetuskieli puuttuu tai on virheellinen.")));

  // Indexed by the value of field 169, so the order must not change and the empty entries 0 and 5
  // must stay: 2 gives "perusopetus" with "OSITTAIN", 17 gives "valma". The first text becomes an
  // XML tag, so it must be a valid name.
  static const struct {
    const char* Pohja;
    const char* Yksilo;
  } kPohjat[] = {{"", ""},
                 {"perusopetus", "EI"},
                 {"perusopetus", "OSITTAIN"},
                 {"perusopetus", "ALUEITTAIN"},
                 {"perusopetus", "KOKONAAN"},
                 {"", ""},
                 {"lukio", ""},
                 {"ulkomainen", ""},
                 {"ammatillinen", ""},
                 {"perusopetuksenlisaopetus", "EI"},
                 {"ammattistartti", ""},
                 {"maahanmuuttajienammvalmistava", ""},
                 {"maahanmuuttajienlukioonvalmistava", ""},
                 {"valmentava", ""},
                 {"perusopetuksenlisaopetus", "OSITTAIN"},
                 {"perusopetuksenlisaopetus", "ALUEITTAIN"},
                 {"perusopetuksenlisaopetus", "KOKONAAN"},
                 {"valma", ""},
                 {"telma", ""}};
  const int32_t taso = VarRawToInt(k->Get(169));
  // A value outside the table leaves Pohja empty, and the check below reports it.
  if (taso >= 0 && taso < static_cast<int32_t>(std::size(kPohjat))) {
    o.Pohja = QLatin1String(kPohjat[taso].Pohja);
    o.Yksilo = QLatin1String(kPohjat[taso].Yksilo);
  }
  if (o.Pohja.isEmpty()) AddError(LocText(5005, QStringLiteral("oppimääräkoodi/koulutaso puuttuu")));

  // Field 139 is used for "perusopetus" only; the others begin at field 203, and 202 is the last
  // resort.
  QByteArray valm = o.Pohja == QLatin1String("perusopetus") ? k->Get(139) : QByteArray();
  if (valm.isEmpty()) valm = k->Get(203);
  if (valm.isEmpty()) valm = k->Get(202);
  if (valm.isEmpty()) AddError(LocText(5078, QStringLiteral("Valmistumispäivä puuttuu.")));
  // A date of today counts as finished, a later one as unfinished. An empty date also gives
  // "VALMIS", but such a row is already rejected by the error above.
  o.Tila = valm.isEmpty() || valm <= FSiirtoPvm ? QStringLiteral("VALMIS") : QStringLiteral("KESKEN");
  o.ValmPvm = YhtHakuIsoPvm(valm);

  o.Luokka = koodi("lk", "K2", k->GetLink(8));
  if (o.Luokka.isEmpty()) o.Luokka = koodi("lkasteet", "K2", k->GetLink(9));
  if (o.Luokka.isEmpty()) AddError(LocText(5014, QStringLiteral("luokka/ryhmä puuttuu tai on virheellinen.")));
  o.Kansal = koodi("maat", "K3", k->GetLink(50));

  // With an accepted learner number the personal identity code is not read at all, and birth date
  // and sex stay empty, as KirjoitaRivi does not need them then.
  o.OppijaNumero = TOID::CheckOppijanumero(k->GetText(7999));
  if (o.OppijaNumero.isEmpty()) {
    o.Hetu = k->GetHetu(5);
    if (o.Hetu.isEmpty()) AddError(LocText(5106, QStringLiteral("Ei henkilötunnusta")));
    // Codes of the forms "010203A123Ä" and "010203AXXXX" are not written as "hetu". They move to
    // Tunniste with the birth date and sex beside them.
    const bool ae = o.Hetu.size() >= 11 && o.Hetu.at(10) == QChar(0xC4);
    const bool xxxx = o.Hetu.size() >= 10 && o.Hetu.at(9) == QLatin1Char('X');
    if (ae || xxxx) {
      o.Tunniste = o.Hetu;
      o.SyntAika = PvmTextToIsoText(DateToPvmText(HetuToDate(o.Hetu)), true, QStringLiteral("-"));
      // In a Finnish identity code the digit at index 9 tells the sex. Only the form ending in "Ä"
      // is asked for it; otherwise, or when that gives neither 1 nor 2, field 6 decides.
      if (ae) {
        const int sukup = HetuToSex(o.Hetu);
        if (sukup == 1 || sukup == 2) o.Sukup = QString::number(sukup);
      }
      if (o.Sukup.isEmpty()) {
        const int32_t sukup = VarRawToInt(k->Get(6));
        if (sukup == 1 || sukup == 2)
          o.Sukup = QString::number(sukup);
        else
          AddError(LocText(5013, QStringLiteral("ei sukupuolta")));
      }
      // Emptied only after the values above are taken from it. KirjoitaRivi would otherwise choose
      // "hetu" over "henkiloTunniste".
      o.Hetu.clear();
    }
  }

  o.SNimi = k->GetText(2);
  if (o.SNimi.isEmpty()) AddError(LocText(5104, QStringLiteral("Ei sukunimeä")));
  o.ENimet = k->GetText(3);
  if (o.ENimet.isEmpty()) AddError(LocText(5103, QStringLiteral("Ei etunimeä")));

  QString kutsu = k->GetText(4).trimmed();
  if (const qsizetype b = kutsu.indexOf(QLatin1Char(' ')); b >= 0) kutsu.truncate(b);
  if (!kutsu.isEmpty()) {
    // The name must occur in the first names and end where a word ends. For "Anna-Maria Elina",
    // "Maria" passes because a blank follows, but "Anna" is cleared because a hyphen does.
    const qsizetype p = o.ENimet.indexOf(kutsu);
    const qsizetype loppu = p + kutsu.size();
    if (p < 0 || !(loppu == o.ENimet.size() || o.ENimet.at(loppu) == QLatin1Char(' '))) kutsu.clear();
  }
  // A single first name serves as the calling name: "Anna-Maria" replaces a rejected "Anna". With
  // several first names there is no way to choose, and the error follows.
  if (kutsu.isEmpty() && !o.ENimet.contains(QLatin1Char(' '))) kutsu = o.ENimet;
  if (kutsu.isEmpty()) AddError(LocText(10009, QStringLiteral("kutsumanimi puuttuu tai on virheellinen")));
  o.KNimi = kutsu;

  o.Kunta = koodi("kunnat", "K3", k->GetLink(60));
  if (o.Kunta.size() != 3) {
    // "999" stands in for a missing municipality when the address is protected or abroad; for
    // others the lack is an error.
    if (suojattu || !kotimaa())
      o.Kunta = QStringLiteral("999");
    else
      AddError(LocText(5011, QStringLiteral("kotikunta puuttuu tai on virheellinen.")));
  }
  o.AKieli = koodi("kielet", "K3", k->GetLink(43)).toUpper();
  if (o.AKieli.size() != 2) AddError(LocText(5010, QStringLiteral("äidinkieli puuttuu tai on virheellinen.")));
  if (!suojattu) {
    o.MatkaPuh = k->GetText(23);
    o.MuuPuh = k->GetText(22);
  }
  return FVirhe ? QString() : o.Rivi();
}

void TYhteisHakuSyksy2008Siirto::LueRivi(const QString& Rivi, TTulostusTauluSelkar* Taulu) {
  FOpp->Init(YhtHakuPilko(Rivi));
  auto* o = static_cast<TYhteisHakuOppSyksy*>(FOpp.get());
  if (FTulLk.isEmpty()) FTulLk = o->Luokka;
  if (FTulKoulu.isEmpty()) FTulKoulu = o->Koulu;
  if (!Taulu) return;
  FVarjosta = !FVarjosta;
  TTulostusCell* solu = o->Tulosta(Taulu, FVarjosta);
  // A change of school or class gives one page break, also when both change at once. Both are
  // remembered, so the next pupil is compared with this one.
  if (o->Luokka != FTulLk || o->Koulu != FTulKoulu) {
    if (solu) solu->SetForcePageBreak(true);
    FTulLk = o->Luokka;
    FTulKoulu = o->Koulu;
  }
}

void TYhteisHakuSyksy2008Siirto::TulostaSarakeOtsikot(TTulostusTauluSelkar* Taulu) {
  FOpp = std::make_unique<TYhteisHakuOppSyksy>();
  // Text number and fallback for each column, in the order of the values in
  // TYhteisHakuOppSyksy::Tulosta. The texts hold UTF-8, so they are converted with fromUtf8.
  const struct {
    int32_t Nro;
    const char* Teksti;
  } otsikot[] = {{60, "Koulu"},      {94, "Lk"},           {5027, "Sukunimi"}, {5026, "Etunimet"}, {5025, "Kutsumanimi"},
                 {3095, "Tunniste"}, {5023, "Lähiosoite"}, {5022, "Postinro"}, {5020, "Kunta"},    {5019, "Äidink"},
                 {5018, "Kansal"},   {5017, "Opetusk"},    {5021, "Pohjakoul"}, {10008, "Valmistuminen"}};
  Taulu->HeaderGrid()->SetColCount(14);
  for (int c = 0; c < 14; ++c)
    Taulu->AddHeaderSolu(2, c, LocText(otsikot[c].Nro, QString::fromUtf8(otsikot[c].Teksti)))->SetBorderBits(4);
}

void TYhteisHakuSyksy2008Siirto::KirjoitaAlku() {
  // The namespaces come in the opposite order to the grade transfer: here %1 is the code service
  // and %2 the schema instance.
  KirjoitaXmlAlku(
      QStringLiteral("<perustiedot xmlns:p=\"%1\" xmlns:xsi=\"%2\" xsi:noNamespaceSchemaLocation=\"perusaste-henkilot.xsd\">")
          .arg(QLatin1String(kYhtHakuKoodistoNs), QLatin1String(kYhtHakuXsiNs)));
}

void TYhteisHakuSyksy2008Siirto::KirjoitaLoppu() {
  KirjoitaXmlRivi(QStringLiteral("  </henkilot>"));
  KirjoitaXmlRivi(QStringLiteral("</perustiedot>"));
}

void TYhteisHakuSyksy2008Siirto::KirjoitaRivi(const QString& Rivi) {
  LueRivi(Rivi, nullptr);
  auto* o = static_cast<TYhteisHakuOppSyksy*>(FOpp.get());
  QString s = QStringLiteral("    ");
  AvaaElementti(QStringLiteral("henkilo"), s);
  if (!o->Hetu.isEmpty()) {
    KirjoitaElementti(QStringLiteral("hetu"), o->Hetu, s);
  } else if (!o->OppijaNumero.isEmpty()) {
    KirjoitaElementti(QStringLiteral("oppijanumero"), o->OppijaNumero, s);
  } else {
    KirjoitaElementti(QStringLiteral("henkiloTunniste"), o->Tunniste, s);
    KirjoitaElementti(QStringLiteral("syntymaAika"), o->SyntAika, s);
    // RakennaRivi fills the sex only for a pupil identified by Tunniste, so it is written in this
    // branch alone.
    KirjoitaElementti(QStringLiteral("sukupuoli"), o->Sukup, s);
  }
  // These are written even when empty, the next group only when filled. The pointers lead into the
  // current pupil and are used before the next row is read.
  const std::pair<const char*, const QString*> aina[] = {
      {"lahtokoulu", &o->Koulu}, {"luokka", &o->Luokka}, {"sukunimi", &o->SNimi},   {"etunimet", &o->ENimet},
      {"kutsumanimi", &o->KNimi}, {"kotikunta", &o->Kunta}, {"aidinkieli", &o->AKieli}};
  for (const auto& [tag, arvo] : aina) KirjoitaElementti(QLatin1String(tag), *arvo, s);
  const std::pair<const char*, const QString*> valinnaiset[] = {
      {"kansalaisuus", &o->Kansal}, {"lahiosoite", &o->LahiOs},     {"postinumero", &o->PostiNro},
      {"maa", &o->Maa},             {"matkapuhelin", &o->MatkaPuh}, {"muuPuhelin", &o->MuuPuh}};
  for (const auto& [tag, arvo] : valinnaiset)
    if (!arvo->isEmpty()) KirjoitaElementti(QLatin1String(tag), *arvo, s);
  // The kind of education is the tag itself, and an empty one would give "<>", which is not XML.
  if (!o->Pohja.isEmpty()) {
    AvaaElementti(o->Pohja, s);
    KirjoitaElementti(QStringLiteral("valmistuminen"), o->ValmPvm, s);
    KirjoitaElementti(QStringLiteral("myontaja"), o->Koulu, s);
    KirjoitaElementti(QStringLiteral("suorituskieli"), o->OKieli, s);
    KirjoitaElementti(QStringLiteral("tila"), o->Tila, s);
    if (!o->Yksilo.isEmpty()) KirjoitaElementti(QStringLiteral("yksilollistaminen"), o->Yksilo, s);
    SuljeElementti(o->Pohja, s);
  }
  SuljeElementti(QStringLiteral("henkilo"), s);
}
