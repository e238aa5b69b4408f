/*
 * Counts the cards of a register into a table, with a column for each statistic and a row for each
 * group of a chosen field, and gives the result as a CSV file, a short list or a print. The
 * definition in FMaar moves between the window's controls, the text of a stored card and a ".til"
 * file. FMuutos tells that FGrid no longer matches the definition, and Laske then fetches new
 * counts before an output uses them. Separator, quotes and sum row only shape the output, so
 * LueAsetukset takes them from the controls late. KysyTallennus runs before opening, clearing and
 * importing, which replace the definition.
 */
#include "registry/summaries/csvtilastointi.h"

#include <QFileInfo>
#include <iterator>
#include <limits>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/QuorFileUtils.h"
#include "Utils/crcCounter.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/HakuriviAsText.h"
#include "controls/Juppari.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/PickCode.h"
#include "controls/hakuform.h"
#include "controls/kysyrivi.h"
#include "platform/Dialogs.h"
#include "platform/FileUtils.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "print/SrvGrid.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTauluSelkar.h"
#include "print/errorlog.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "registry/register/RekRuutu.h"
#include "registry/search/TulProp.h"
#include "registry/search/hakuform.h"
#include "registry/summaries/TulosteVarasto.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace csvtilastointi {

namespace {

// The order here is the order of the values in MaaritysTeksti, which pairs the two by index.
// CsvRiviAlkaa also knows a line start by this table, so a key written but missing here would be
// read as part of the value before it.
const char* const kCsvAvaimet[] = {"DATA#", "HAKU#", "HAKUARK#", "RIVITYS#", "RIVITYSNIM#", "EROTIN#", "LAINAUS#",
                                   "SUMMA#"};

QByteArray CsvLukuTavut(int32_t Arvo) { return QByteArray::number(Arvo); }

// The length of Koko (2 or 4) bytes at the 0-based Kohta; -1 when the bytes
// end before it or it is negative. Read through the checked readers, which
// see the bytes' own length: an empty or short text has no length here.
int64_t CsvPituus(const QByteArray& Tavut, qsizetype Kohta, int Koko) {
  // With Kohta 3 and Koko 4 there must be at least 7 bytes. The last test keeps both the cast and
  // the + 1 below within int.
  if (Kohta < 0 || Kohta + Koko > Tavut.size() || Kohta >= std::numeric_limits<int>::max()) return -1;
  const int kohta = static_cast<int>(Kohta) + 1;
  // The readers count from 1. The mask keeps long two-byte lengths positive: 40000 has the bits of
  // -25536 and comes out as 40000 again. A four-byte length is not masked, so one with its top bit
  // set is negative, and the callers refuse it just as they refuse -1.
  return Koko == 2 ? int64_t(RawPosToSmallInt(Tavut, kohta) & 0xFFFF) : int64_t(RawPosToInt(Tavut, kohta));
}

}  // namespace

// A statistic is its header behind a two-byte length and its code behind a four-byte one: header
// "A" and code "B" take 2 + 1 + 4 + 1 = 8 bytes. The same bytes go into the stored text, the
// request for the counts and the check sum, and both LueDataTavut and CsvDataLoppu walk them, so
// the layout can change only in all of these together.
QByteArray DataTavut(const TCsvMaaritys& M) {
  QByteArray out;
  for (const auto& t : M.Tilastot) out += PackLen16(StrToRaw(t->FHeader)) + PackLen32(StrToRaw(t->FCode));
  return out;
}

// Adds to the statistics M already has. Reading ends at the first length that is missing or
// reaches past the end; the statistics completed before that stay, and a header whose code is cut
// off is not added.
void LueDataTavut(const QByteArray& Tavut, TCsvMaaritys& M) {
  qsizetype i = 0;
  const auto luku = [&Tavut, &i](int Koko, int32_t& Arvo) {
    const int64_t n = CsvPituus(Tavut, i, Koko);
    if (n < 0) return false;
    Arvo = static_cast<int32_t>(n);
    // On success i stands on the first byte of the value, and the caller moves it past the value
    // after taking the bytes. A length of 0 is valid and gives an empty text.
    i += Koko;
    return i + Arvo <= Tavut.size();
  };
  while (i < Tavut.size()) {
    int32_t n = 0;
    if (!luku(2, n)) return;
    const QString otsikko = RawToStr(Tavut.mid(i, n));
    i += n;
    if (!luku(4, n)) return;
    const QString koodi = RawToStr(Tavut.mid(i, n));
    i += n;
    M.Lisaa(otsikko, koodi);
  }
}

// The lines are joined by CR LF with none after the last. Values are written as they are, line
// breaks included; MaaritysRivit finds the ends again from the lengths in the statistics and from
// the known keys.
QByteArray MaaritysTeksti(const TCsvMaaritys& M) {
  const QByteArray arvot[] = {DataTavut(M),         StrToRaw(M.Haku),        CsvLukuTavut(M.HakuArk),
                              StrToRaw(M.Rivitys),  StrToRaw(M.RivitysNimi), StrToRaw(M.Erotin),
                              M.Lainaus ? "1" : "0", M.Summa ? "1" : "0"};
  QByteArray out;
  for (size_t k = 0; k < std::size(kCsvAvaimet); ++k) {
    if (k > 0) out += "\r\n";
    out += QByteArray(kCsvAvaimet[k]) + arvot[k];
  }
  return out;
}

namespace {

// Whether a stored line of a known key starts after a CR LF at Kohta.
bool CsvRiviAlkaa(const QByteArray& Teksti, qsizetype Kohta) {
  if (Teksti.mid(Kohta, 2) != "\r\n") return false;
  // The "#" belongs to the key compared, so "HAKU#" does not match a line that starts with
  // "HAKUARK#".
  for (const char* a : kCsvAvaimet)
    if (Teksti.mid(Kohta + 2, static_cast<qsizetype>(qstrlen(a))) == a) return true;
  return false;
}

// The end of the statistics that start at Alku, walked by their lengths;
// -1 when they do not end at a line of a known key or the text's end.
qsizetype CsvDataLoppu(const QByteArray& Teksti, qsizetype Alku) {
  // The line test is made only between statistics, so a CR LF and a key inside a code are stepped
  // over. With header "A" and code "B" i goes 0, 3, 8, and at 8 either the text ends or the next
  // key line must start. No statistics at all gives Alku back.
  qsizetype i = Alku;
  while (i < Teksti.size() && !CsvRiviAlkaa(Teksti, i)) {
    const int64_t otsikko = CsvPituus(Teksti, i, 2);
    if (otsikko < 0) return -1;
    i += 2 + otsikko;
    const int64_t koodi = CsvPituus(Teksti, i, 4);
    if (koodi < 0) return -1;
    i += 4 + koodi;
    if (i > Teksti.size()) return -1;
  }
  return i;
}

}  // namespace

// Splits the stored text into keys, with their "#", and values. The result is a list and not a
// map: the order of the text is kept, and a key that occurs twice comes out twice.
std::vector<std::pair<QByteArray, QByteArray>> MaaritysRivit(const QByteArray& Teksti) {
  std::vector<std::pair<QByteArray, QByteArray>> rivit;
  qsizetype alku = 0;
  while (alku < Teksti.size()) {
    qsizetype loppu = alku;
    // The statistics are read by their lengths: their bytes may hold
    // anything, a line break and a key too.
    if (Teksti.mid(alku, 5) == "DATA#") {
      const qsizetype d = CsvDataLoppu(Teksti, alku + 5);
      if (d >= 0) {
        rivit.emplace_back("DATA#", Teksti.mid(alku + 5, d - alku - 5));
        // Steps over the CR LF after the statistics. When they end the text, this goes past its
        // size and the loop ends. When the lengths do not add up, d is -1 and the line is cut by
        // the search below like the others.
        alku = d + 2;
        continue;
      }
    }
    for (;;) {
      loppu = Teksti.indexOf("\r\n", loppu);
      if (loppu < 0) {
        loppu = Teksti.size();
        break;
      }
      // A break counts as the end of the line only when a known key follows. In "HAKU#a", CR LF,
      // "b", CR LF, "HAKUARK#1" the first break is followed by "b" and stays in the value, and the
      // second one ends it.
      if (CsvRiviAlkaa(Teksti, loppu)) break;
      loppu += 2;
    }
    const QByteArray rivi = Teksti.mid(alku, loppu - alku);
    const qsizetype risti = rivi.indexOf('#');
    // The first "#" divides the line, so later ones stay in the value. A line without one is
    // dropped.
    if (risti >= 0) rivit.emplace_back(rivi.left(risti + 1), rivi.mid(risti + 1));
    alku = loppu + 2;
  }
  return rivit;
}

// A field whose key is not in the text keeps the value M had, and DATA# adds to the statistics
// already there, so M should come in fresh, as LueKortti has it after Tyhjenna. For the other keys
// the last line wins, and unknown keys are passed over.
void LueMaaritysTeksti(const QByteArray& Teksti, TCsvMaaritys& M) {
  for (const auto& [avain, arvo] : MaaritysRivit(Teksti)) {
    if (avain == "DATA#")
      LueDataTavut(arvo, M);
    else if (avain == "HAKU#")
      M.Haku = RawToStr(arvo);
    else if (avain == "HAKUARK#") {
      bool ok = false;
      M.HakuArk = arvo.toInt(&ok);
      // A failed toInt gives 0, so the choice is put to 1 here, the value an emptied window also
      // has.
      if (!ok) M.HakuArk = 1;
    } else if (avain == "RIVITYS#")
      M.Rivitys = RawToStr(arvo);
    else if (avain == "RIVITYSNIM#")
      M.RivitysNimi = RawToStr(arvo);
    else if (avain == "EROTIN#")
      M.Erotin = RawToStr(arvo);
    else if (avain == "LAINAUS#")
      M.Lainaus = arvo == "1";
    else if (avain == "SUMMA#")
      M.Summa = arvo == "1";
  }
}

// The word may stand inside a longer text, so "<TAB>" gives a tab as well. The empty text must
// become something: CsvSisalto would otherwise run the cells together, and contains() on an empty
// text is true for every cell.
QString CsvErotin(const QString& Erotin) {
  if (Erotin.contains(QLatin1String("TAB"))) return QStringLiteral("\t");
  return Erotin.isEmpty() ? QStringLiteral(",") : Erotin;
}

QByteArray CsvSisalto(const TServerGrid& Grid, const QString& Erotin, bool Lainaus, bool Summa) {
  const QString erotin = CsvErotin(Erotin);
  // The last row of the grid is the sum row, so it is left out by counting one less. An empty grid
  // then gives -1, the loop does not run, and only the byte order mark is returned.
  const int rivit = Summa ? Grid.RowCount() : Grid.RowCount() - 1;
  QString out;
  for (int r = 0; r < rivit; ++r) {
    for (int c = 0; c < Grid.ColCount(); ++c) {
      if (c > 0) out += erotin;
      QString arvo = Grid.GetText(r, c);
      // A cell with the separator, a quote or a line break is quoted even when Lainaus is off,
      // since it would otherwise break the columns or rows. Quotes inside are doubled: a"b is
      // written as "a""b".
      const bool erikoinen = arvo.contains(erotin) || arvo.contains(QLatin1Char('"')) ||
                             arvo.contains(QLatin1Char('\r')) || arvo.contains(QLatin1Char('\n'));
      if (Lainaus || erikoinen) {
        arvo.replace(QLatin1String("\""), QLatin1String("\"\""));
        out += QLatin1Char('"') + arvo + QLatin1Char('"');
      } else {
        out += arvo;
      }
    }
    out += QStringLiteral("\r\n");
  }
  // The mark is put in here, which is why KirjoitaCsv tells its writer not to add one; both
  // together would leave a stray character in the first cell.
  return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

namespace {

// A ".til" file holds one value a line: a line break inside a value (a
// search line typed on several lines) is written as "#13#10", as stored
// texts keep theirs, and turned back when the file is read.
QString TilRivinArvo(QString Arvo) {
  // The pair goes first: if the single characters were replaced before it, one CR LF would turn
  // into two marks and come back as two line breaks. A lone CR or LF gets the same mark, so it
  // returns as CR LF.
  Arvo.replace(QLatin1String("\r\n"), QLatin1String("#13#10"));
  Arvo.replace(QLatin1Char('\r'), QLatin1String("#13#10"));
  Arvo.replace(QLatin1Char('\n'), QLatin1String("#13#10"));
  return Arvo;
}

QString TilArvoRivilta(QString Arvo) { return Arvo.replace(QLatin1String("#13#10"), QLatin1String("\r\n")); }

}  // namespace

// Builds the ".til" text from the stored definition text, not from the window. The first line is
// the mark LueTil asks for, and the register's name must be the second, since LueTil looks for it
// there.
QByteArray TilSisalto(const QString& KantaNimi, const QString& Nimi, const QByteArray& Teksti) {
  QStringList rivit = {QStringLiteral("VADEZAD6_CSVDATA"), QStringLiteral("DATABASE ") + KantaNimi,
                       QStringLiteral("NAME ") + TilRivinArvo(Nimi)};
  const std::pair<const char*, const char*> avaimet[] = {
      {"HAKU#", "SEARCH "},       {"HAKUARK#", "SEARCHARCHIVE "}, {"RIVITYS#", "GROUPBY "}, {"RIVITYSNIM#", "GROUPALIAS "},
      {"EROTIN#", "SEPARATOR "}, {"LAINAUS#", "QUOTES "},        {"SUMMA#", "SUMROW "}};
  for (const auto& [avain, arvo] : MaaritysRivit(Teksti)) {
    if (avain == "DATA#") {
      TCsvMaaritys m;
      LueDataTavut(arvo, m);
      // DATA goes before its ALIAS: on import DATA adds a statistic and ALIAS renames the one
      // added last. In the other order a header would land on the statistic before.
      for (const auto& t : m.Tilastot)
        rivit << QStringLiteral("DATA ") + TilRivinArvo(t->FCode) << QStringLiteral("ALIAS ") + TilRivinArvo(t->FHeader);
      continue;
    }
    // The stored keys are turned into the words of the file, for instance "HAKUARK#1" into
    // "SEARCHARCHIVE 1". A key that is not in the table is left out.
    for (const auto& [a, til] : avaimet)
      if (avain == a) rivit << QString::fromLatin1(til) + TilRivinArvo(RawToStr(arvo));
  }
  return QByteArray("\xEF\xBB\xBF") + (rivit.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// Returns nothing when the first line is not the expected mark. The remaining lines come out as
// raw pairs in file order; TuoTil knows the keys and checks the register name.
std::optional<TTilTiedosto> LueTil(const QByteArray& Sisalto) {
  QByteArray tavut = Sisalto;
  // Without this the mark would be part of the first line, and the comparison with the file's
  // first word would fail.
  if (tavut.startsWith("\xEF\xBB\xBF")) tavut.remove(0, 3);
  QList<QByteArray> rivit = tavut.split('\n');
  QStringList tekstit;
  for (QByteArray& r : rivit) {
    // Splitting at LF and dropping a CR at the end accepts both kinds of line ends.
    if (r.endsWith('\r')) r.chop(1);
    // Older files carry Windows-1252 bytes: a line that is not UTF-8 is.
    tekstit << RawToStr(r);
  }
  while (!tekstit.isEmpty() && tekstit.last().isEmpty()) tekstit.removeLast();
  if (tekstit.isEmpty() || tekstit.first() != QLatin1String("VADEZAD6_CSVDATA")) return std::nullopt;
  TTilTiedosto t;
  if (tekstit.size() > 1 && tekstit[1].startsWith(QLatin1String("DATABASE ")))
    t.Kanta = tekstit[1].mid(9).trimmed();
  // The first two lines are taken by position, so a second line that is not DATABASE is not read
  // as a value; Kanta then stays empty.
  for (int i = 2; i < tekstit.size(); ++i) {
    // Only the first space divides: "SEARCH a b" gives the key "SEARCH" and the value "a b".
    // "SEARCH " with nothing after the space gives an empty value, while a line with no space is
    // skipped.
    const qsizetype tyhja = tekstit[i].indexOf(QLatin1Char(' '));
    if (tyhja < 0) continue;
    t.Rivit.emplace_back(tekstit[i].left(tyhja).toUpper(), TilArvoRivilta(tekstit[i].mid(tyhja + 1)));
  }
  return t;
}

}  // namespace csvtilastointi

// ---------------------------------------------------------------------------
// The window

using namespace csvtilastointi;

namespace {

// The window F owns the control and frees it; Isa is the parent that shows it. Places and sizes
// are given unscaled and relative to Isa, and are scaled here.
template <class T>
T* CsvLuo(TCSVTilastoForm* F, TWinControl* Isa, const char* Nimi, int L, int T_, int W, int H) {
  auto* c = new T(F);
  c->SetName(QString::fromLatin1(Nimi));
  c->SetParent(Isa);
  c->SetBounds(ScaleByDpi(L), ScaleByDpi(T_), ScaleByDpi(W), ScaleByDpi(H));
  return c;
}

TMenuItem* CsvMenu(TCSVTilastoForm* F, TMenuItem* Isa, int Teksti, const char* Oletus, std::function<void()> Toiminto) {
  auto* m = new TMenuItem(F);
  m->SetCaption(LocText(Teksti, QString::fromUtf8(Oletus)));
  // The action is copied into the handler, so it outlives this call. An empty action leaves the
  // item without a handler.
  if (Toiminto) m->OnClick = [Toiminto](TObject*) { Toiminto(); };
  Isa->Add(m);
  return m;
}

void CsvErotinViiva(TCSVTilastoForm* F, TMenuItem* Isa) {
  auto* m = new TMenuItem(F);
  m->SetCaption(QStringLiteral("-"));
  Isa->Add(m);
}

TVuDerovuTalk* CsvTalk() { return SelkarTalk(); }

const QString& CsvSuodatin() {
  static const QString s = QStringLiteral("Selkar Q6 CSV-tilasto");
  return s;
}

}  // namespace

TCSVTilastoForm::TCSVTilastoForm(TComponent* AOwner) : TForm(AOwner), FGrid(std::make_unique<TServerGrid>()) {
  SetName(QStringLiteral("CSVTilastoForm"));
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetBorderStyle(bsDialog);
  SetClientSize(ScaleByDpi(520), ScaleByDpi(432));
  TForm::SetCaption(LocText(8786, QStringLiteral("CSV-tilastointi")));
  // The controls and menus must exist before PaivitaTila, which uses the buttons, the list and the
  // save item without testing them.
  LuoKontrollit();
  OnShow = [this](TObject* s) { FormShow(s); };
  PaivitaTila();
}

TCSVTilastoForm::~TCSVTilastoForm() = default;

void TCSVTilastoForm::LuoKontrollit() {
  TilastoGroupBox = CsvLuo<TGroupBox>(this, this, "TilastoGroupBox", 8, 8, 504, 262);
  TilastoLabel = CsvLuo<TLabel>(this, TilastoGroupBox, "TilastoLabel", 12, 20, 300, 13);
  TilastoListBox = CsvLuo<TListBox>(this, TilastoGroupBox, "TilastoListBox", 12, 36, 384, 112);
  LisaaBtn = CsvLuo<TButton>(this, TilastoGroupBox, "LisaaBtn", 404, 36, 88, 25);
  MuutaBtn = CsvLuo<TButton>(this, TilastoGroupBox, "MuutaBtn", 404, 64, 88, 25);
  PoistaBtn = CsvLuo<TButton>(this, TilastoGroupBox, "PoistaBtn", 404, 92, 88, 25);
  TilastoUpBtn = CsvLuo<TButton>(this, TilastoGroupBox, "TilastoUpBtn", 404, 123, 42, 25);
  TilastoDownBtn = CsvLuo<TButton>(this, TilastoGroupBox, "TilastoDownBtn", 450, 123, 42, 25);
  TilastoUpBtn->SetCaption(QStringLiteral("▲"));
  TilastoDownBtn->SetCaption(QStringLiteral("▼"));
  HakuLabel = CsvLuo<TLabel>(this, TilastoGroupBox, "HakuLabel", 12, 156, 300, 13);
  HakuEdit = CsvLuo<TEdit>(this, TilastoGroupBox, "HakuEdit", 12, 172, 480, 21);
  RivitysLabel = CsvLuo<TLabel>(this, TilastoGroupBox, "RivitysLabel", 12, 202, 380, 13);
  RivitysEdit = CsvLuo<TEdit>(this, TilastoGroupBox, "RivitysEdit", 12, 218, 384, 21);
  btnMuutaNimi = CsvLuo<TButton>(this, TilastoGroupBox, "btnMuutaNimi", 404, 216, 88, 25);
  // Both fields show a readable text while FMaar holds the code behind it, so they are not typed
  // into: a click opens the dialog that changes both together.
  for (TEdit* e : {HakuEdit, RivitysEdit}) e->SetReadOnly(true);
  TiedostoonGroupBox = CsvLuo<TGroupBox>(this, this, "TiedostoonGroupBox", 8, 278, 504, 104);
  ErotinLabel = CsvLuo<TLabel>(this, TiedostoonGroupBox, "ErotinLabel", 12, 22, 120, 13);
  ErotinEdit = CsvLuo<TEdit>(this, TiedostoonGroupBox, "ErotinEdit", 12, 38, 64, 21);
  // LueAsetukset copies whatever the controls hold into FMaar, so if it runs before the first
  // NaytaTilastot, the start values given here and to the check box below become the definition's.
  ErotinEdit->SetText(QStringLiteral(";"));
  LainausmerkitCheck = CsvLuo<TCheckBox>(this, TiedostoonGroupBox, "LainausmerkitCheck", 100, 28, 380, 17);
  LainausmerkitCheck->SetChecked(true);
  TallennaSummaChk = CsvLuo<TCheckBox>(this, TiedostoonGroupBox, "TallennaSummaChk", 100, 52, 380, 17);
  TiedostoonBtn = CsvLuo<TButton>(this, this, "TiedostoonBtn", 8, 396, 88, 25);
  TulosteBtn = CsvLuo<TButton>(this, this, "TulosteBtn", 100, 396, 88, 25);
  KokoTulosteBtn = CsvLuo<TButton>(this, this, "KokoTulosteBtn", 192, 396, 88, 25);
  SuljeBtn = CsvLuo<TButton>(this, this, "SuljeBtn", 424, 396, 88, 25);
  // Esc closes the window through this button.
  SuljeBtn->SetCancel(true);

  TilastoListBox->OnClick = [this](TObject*) { PaivitaTila(); };
  TilastoListBox->OnDblClick = [this](TObject* s) { MuutaBtnClick(s); };
  LisaaBtn->OnClick = [this](TObject* s) { LisaaBtnClick(s); };
  MuutaBtn->OnClick = [this](TObject* s) { MuutaBtnClick(s); };
  PoistaBtn->OnClick = [this](TObject* s) { PoistaBtnClick(s); };
  TilastoUpBtn->OnClick = [this](TObject*) { SiirraClick(true); };
  TilastoDownBtn->OnClick = [this](TObject*) { SiirraClick(false); };
  HakuEdit->OnClick = [this](TObject* s) { HakuEditClick(s); };
  RivitysEdit->OnClick = [this](TObject* s) { RivitysEditClick(s); };
  btnMuutaNimi->OnClick = [this](TObject* s) { MuutaNimiClick(s); };
  TiedostoonBtn->OnClick = [this](TObject* s) { TiedostoonBtnClick(s); };
  TulosteBtn->OnClick = [this](TObject* s) { TulosteBtnClick(s); };
  KokoTulosteBtn->OnClick = [this](TObject* s) { KokoTulosteBtnClick(s); };
  SuljeBtn->OnClick = [this](TObject*) { SetModalResult(mrCancel); };

  PaaMenu = new TMainMenu(this);
  auto* toiminnot = new TMenuItem(this);
  toiminnot->SetCaption(LocText(12, QStringLiteral("Toiminnot")));
  PaaMenu->Items()->Add(toiminnot);
  TyhjaaMenu = CsvMenu(this, toiminnot, 55, "Tyhjää", [this] { TyhjaaClick(this); });
  AvaaMenu = CsvMenu(this, toiminnot, 246, "Avaa", [this] { AvaaClick(this); });
  CsvErotinViiva(this, toiminnot);
  TallennaMenu = CsvMenu(this, toiminnot, 1, "Tallenna", [this] { TallennaClick(this); });
  TallennaNimellaMenu = CsvMenu(this, toiminnot, 245, "Tallenna nimellä", [this] { TallennaNimellaClick(this); });
  CsvErotinViiva(this, toiminnot);
  KopioiTiedostostaMenu =
      CsvMenu(this, toiminnot, 262, "Kopioi tiedostosta...", [this] { KopioiTiedostostaClick(this); });
  KopioiTiedostoonMenu = CsvMenu(this, toiminnot, 261, "Kopioi tiedostoon...", [this] { KopioiTiedostoonClick(this); });
  CsvErotinViiva(this, toiminnot);
  PoistaMenu = CsvMenu(this, toiminnot, 3, "Poista", [this] { PoistaMenuClick(this); });
  CsvErotinViiva(this, toiminnot);
  SuljeMenu = CsvMenu(this, toiminnot, 4, "Sulje", [this] { SetModalResult(mrCancel); });
  auto* asetukset = new TMenuItem(this);
  asetukset->SetCaption(LocText(11, QStringLiteral("Asetukset")));
  PaaMenu->Items()->Add(asetukset);
  OminaisuudetMenu = CsvMenu(this, asetukset, 263, "Ominaisuudet", [this] { OminaisuudetClick(this); });
  SetMenu(PaaMenu);
}

// The window is kept between openings, so this runs again at each showing: the captions are set
// anew and the list and settings are filled from FMaar, as AvaaCSVTilasto may have given it.
void TCSVTilastoForm::FormShow(TObject*) {
  TilastoGroupBox->SetCaption(LocText(6640, QStringLiteral("Tilastoitavat tiedot")));
  TilastoLabel->SetCaption(LocText(5800, QStringLiteral("Laskettavat tilastolukumäärät")));
  LisaaBtn->SetCaption(LocText(25, QStringLiteral("Lisää")));
  MuutaBtn->SetCaption(LocText(53, QStringLiteral("Muuta")));
  PoistaBtn->SetCaption(LocText(3, QStringLiteral("Poista")));
  HakuLabel->SetCaption(LocText(4430, QStringLiteral("Haettavat kortit")));
  RivitysLabel->SetCaption(LocText(8810, QStringLiteral("Kenttä, jonka muuttuessa vaihdetaan riviä")));
  btnMuutaNimi->SetCaption(LocText(4773, QStringLiteral("Muuta nimeä")));
  TiedostoonGroupBox->SetCaption(LocText(11, QStringLiteral("Asetukset")));
  ErotinLabel->SetCaption(LocText(4407, QStringLiteral("Erotinmerkki")));
  LainausmerkitCheck->SetCaption(LocText(4379, QStringLiteral("Lainausmerkit tietojen ympärillä")));
  TallennaSummaChk->SetCaption(LocText(8811, QStringLiteral("Lisää summarivi")));
  TiedostoonBtn->SetCaption(LocText(4902, QStringLiteral("Tiedostoon")));
  TulosteBtn->SetCaption(LocText(2004, QStringLiteral("Yhteenveto")));
  KokoTulosteBtn->SetCaption(LocText(88, QStringLiteral("Tuloste")));
  SuljeBtn->SetCaption(LocText(4, QStringLiteral("Sulje")));
  NaytaTilastot();
  PaivitaTila();
}

// Does not touch FMuutos: callers that change the search line set it themselves. FKanta must be
// set before, or the field shows the raw line.
void TCSVTilastoForm::SetHaku(const QString& Value) {
  FMaar.Haku = Value;
  HakuEdit->SetText(FKanta ? KannanHakuriviAsText(FKanta, Value) : Value);
}

void TCSVTilastoForm::SetNimi(const QString& Value) {
  FNimi = Value;
  const QString otsikko = LocText(8786, QStringLiteral("CSV-tilastointi"));
  TForm::SetCaption(Value.isEmpty() ? otsikko : otsikko + QStringLiteral(" [") + Value + QLatin1Char(']'));
}

void TCSVTilastoForm::SetRivitys(const QString& Rivi, const QString& Nimi) {
  // A new name for the same field does not change the counts, so only a changed code asks for a
  // new computation. The comparison must come before the assignment below.
  if (Rivi != FMaar.Rivitys) FMuutos = true;
  FMaar.Rivitys = Rivi;
  FMaar.RivitysNimi = Nimi;
  RivitysEdit->SetText(Nimi);
  PaivitaTila();
}

void TCSVTilastoForm::LisaaTilasto(const QString& Otsikko, const QString& Koodi) {
  FMaar.Lisaa(Otsikko, Koodi);
  FMuutos = true;
  NaytaTilastot();
  PaivitaTila();
}

// Brings the list and the output settings from FMaar to the controls, the reverse of LueAsetukset.
// Code that has just put new settings into FMaar must call this before LueAsetukset runs, or the
// old values in the controls replace them.
void TCSVTilastoForm::NaytaTilastot() {
  const int valittu = TilastoListBox->ItemIndex();
  TilastoListBox->Items()->Clear();
  for (size_t i = 0; i < FMaar.Tilastot.size(); ++i)
    TilastoListBox->Items()->Add(QStringLiteral("%1. %2").arg(i + 1).arg(FMaar.Tilastot[i]->FHeader));
  // Clearing the list loses the selection, so the index is put back when the row still exists. It
  // is the position that is kept, not the statistic: after a move or a removal the caller sets the
  // selection itself.
  if (valittu < TilastoListBox->Items()->Count()) TilastoListBox->SetItemIndex(valittu);
  ErotinEdit->SetText(FMaar.Erotin);
  LainausmerkitCheck->SetChecked(FMaar.Lainaus);
  TallennaSummaChk->SetChecked(FMaar.Summa);
}

void TCSVTilastoForm::PaivitaTila() {
  const bool valittu = TilastoListBox->ItemIndex() >= 0 && TilastoListBox->ItemIndex() < static_cast<int>(FMaar.Tilastot.size());
  for (TButton* b : {MuutaBtn, PoistaBtn, TilastoUpBtn, TilastoDownBtn}) b->SetEnabled(valittu);
  btnMuutaNimi->SetEnabled(!FMaar.Rivitys.isEmpty());
  // The outputs need at least one statistic to count and a field to divide the rows by.
  const bool tulokset = !FMaar.Tilastot.empty() && !FMaar.Rivitys.isEmpty();
  for (TButton* b : {TulosteBtn, TiedostoonBtn, KokoTulosteBtn}) b->SetEnabled(tulokset);
  // Plain saving needs a card to write to; a definition without one goes through TallennaNimella,
  // and KysyTallennus chooses between the two by this same state.
  TallennaMenu->SetEnabled(FKortti > 0);
  if (valittu) TilastoListBox->SetHint(FKanta ? KannanHakuriviAsText(FKanta, FMaar.Tilastot[static_cast<size_t>(TilastoListBox->ItemIndex())]->FCode) : QString());
}

void TCSVTilastoForm::LueAsetukset() {
  FMaar.Erotin = ErotinEdit->Text();
  FMaar.Lainaus = LainausmerkitCheck->Checked();
  FMaar.Summa = TallennaSummaChk->Checked();
}

// Covers what a save would write, including the owner, the group and the flag for all schools, so
// a change in the properties shows too. The name and the card number are not counted in. It starts
// with LueAsetukset, so it also changes FMaar when the controls differ from it.
uint32_t TCSVTilastoForm::LaskeCrc() {
  LueAsetukset();
  TCrcCounter c;
  c.Add(DataTavut(FMaar));
  c.AddText(FMaar.Haku);
  c.AddText(QString::number(FMaar.HakuArk));
  c.AddText(FMaar.Rivitys);
  c.AddText(FMaar.RivitysNimi);
  c.AddText(FMaar.Erotin);
  c.AddText(FMaar.Lainaus ? QStringLiteral("1") : QStringLiteral("0"));
  c.AddText(FMaar.Summa ? QStringLiteral("1") : QStringLiteral("0"));
  c.AddText(QString::number(FOmistaja));
  c.AddText(QString::number(FRyhma));
  c.AddText(FKaikkiKoulut ? QStringLiteral("1") : QStringLiteral("0"));
  return c.CountCRC();
}

bool TCSVTilastoForm::Laske() {
  // While nothing has changed, the grid from the last count serves all three outputs without a new
  // request.
  if (!FMuutos) return true;
  FGrid->Clear();
  TVuDerovuTalk* talk = CsvTalk();
  if (!talk || !FKanta) return false;
  // The archive condition is added to a copy, so FMaar.Haku keeps the line as the user gave it and
  // repeated counts do not add the condition twice.
  QString haku = FMaar.Haku;
  LisaaArkistoEhto(FMaar.HakuArk, haku);
  const int32_t koulu = talk->Oikeudet() && talk->Oikeudet()->KouluIdx() > 0 ? talk->Oikeudet()->KouluIdx() : 0;
  // Declared outside the block because the indicator and the wait cursor live only inside it: they
  // are gone before the message box below can show.
  QByteArray vastaus;
  {
    // The progress indicator, unless one already shows.
    TVuzirNaytto edistyminen;
    TCursorScope odotus;
    vastaus = talk->HaeCSVTilasto(koulu, FKanta->Nimi(), haku, FMaar.Rivitys, DataTavut(FMaar),
                                  static_cast<int32_t>(FMaar.Tilastot.size()));
  }
  try {
    FGrid->SetDataString(vastaus);
  } catch (const std::exception&) {
    FGrid->Clear();
  }
  // A usable answer has at least the header row and the sum row.
  if (FGrid->RowCount() < 2 || FGrid->ColCount() < 1) {
    // Nothing to count from: the outputs would be empty or stale.
    FGrid->Clear();
    ShowMessageBox(LocText(0, QStringLiteral("Tilastoa ei voitu laskea.")), Caption(), MB_OK | MB_ICONERROR);
    return false;
  }
  // The corner gets the name of the row field and the first cell of the last row the word for the
  // total. With three groups the grid has 5 rows, 0 the headers and 4 the sum.
  FGrid->AddText(0, 0, FMaar.RivitysNimi);
  FGrid->AddText(FGrid->RowCount() - 1, 0, LocText(4765, QStringLiteral("Yht.")));
  // Cleared only here, so after a failure the next output tries the count again.
  FMuutos = false;
  return true;
}

// Writes the grid as it stands, so Laske must have succeeded before. The settings are read here,
// so that a separator changed after the count takes effect without a new one.
bool TCSVTilastoForm::KirjoitaCsv(const QString& Polku) {
  LueAsetukset();
  try {
    TQuorFileWriter w(Polku, csUtf);
    w.SetWriteThenRename(true);
    w.SetNoBOM(true);
    w.WriteRaw(CsvSisalto(*FGrid, FMaar.Erotin, FMaar.Lainaus, FMaar.Summa));
    w.Commit();
    return true;
  } catch (const std::exception&) {
    ShowMessageBox(LocText(6444, QStringLiteral("Tiedostoa ei voitu avata.\r\nTarkista, ettei tiedosto ole avoinna "
                                                "muissa ohjelmissa.")),
                   LocText(228, QStringLiteral("Virhe tallennuksessa")), MB_OK | MB_ICONERROR);
    return false;
  }
}

void TCSVTilastoForm::TiedostoonBtnClick(TObject*) {
  if (!Laske()) return;
  TSaveDialog d(this);
  d.SetFileName(LocText(6974, QStringLiteral("Tilasto")) + QStringLiteral(".csv"));
  d.SetDefaultExt(QStringLiteral("csv"));
  if (d.Execute()) KirjoitaCsv(d.FileName());
}

void TCSVTilastoForm::TulosteBtnClick(TObject*) {
  if (!Laske()) return;
  TMessageList l;
  l.SetOrientation(moPortrait);
  l.SetMainHeader(LocText(2004, QStringLiteral("Yhteenveto")));
  l.Set2Headers(LocText(4933, QStringLiteral("Tieto")), LocText(4927, QStringLiteral("Lkm")));
  const int viimeinen = FGrid->RowCount() - 1;
  // Column 0 holds the row field, so the statistics start at 1: a grid of 3 columns gives 2 lines,
  // each a header with its value from the sum row.
  for (int c = 1; c < FGrid->ColCount(); ++c) l.Error2(FGrid->GetText(0, c), FGrid->GetText(viimeinen, c));
  l.Nayta();
}

void TCSVTilastoForm::KokoTulosteBtnClick(TObject*) {
  if (!Laske()) return;
  LueAsetukset();
  if (!GlobalPrinter) CreateGlobalPrinter();
  // Puts the printer's orientation back on every way out, also when the print is rejected in the
  // dialog. It is made before taulu and so destroyed after it.
  struct TCsvSuunta {
    TCsvSuunta() {
      if (GlobalPrinter) GlobalPrinter->SaveOrientation();
    }
    ~TCsvSuunta() {
      if (GlobalPrinter) GlobalPrinter->RestoreOrientation();
    }
  } suunta;
  TTulostusTauluSelkar taulu(this);
  taulu.SetTilasto(true);
  taulu.SetTulosteNimi(LocText(5393, QStringLiteral("Tilastointi")));
  taulu.ShowForm();
  if (taulu.TulostusKohde() == Hylkaa) return;
  // Without the sum row, a grid holding just the header and the sum leaves one row here. That row
  // is then both the first and the last and gets both codes.
  const int rivit = FMaar.Summa ? FGrid->RowCount() : FGrid->RowCount() - 1;
  TServerGrid g;
  const auto koodi = [](const QByteArray& K) { return PackLen16(K); };
  for (int r = 0; r < rivit; ++r)
    for (int c = 0; c < FGrid->ColCount(); ++c) {
      QByteArray koodit;
      if (r % 2 == 1) koodit += koodi("BC");
      if (r == 0) koodit += koodi(QByteArray("BB") + '4');
      // The last row of what is printed: the sum row when it is asked,
      // else the last group.
      if (r == rivit - 1) koodit += koodi(QByteArray("BB") + '1');
      // The cell is its text and its codes, each behind a two-byte length, and the codes have
      // lengths of their own inside: "BC" and "BB1" together are 4 + 5 = 9 bytes, and the outer
      // length covers these 9.
      g.Add(r, c, PackLen16(FGrid->Get(r, c)) + PackLen16(koodit));
    }
  TTulostusGrid* m = taulu.CreateGrid({tgAll});
  taulu.SetMainGrid(m);
  m->SetLeft(200);
  m->SetTop(200);
  // With 200 at the top, taking 400 off leaves 200 below as well: a page of 29700 gives a height
  // of 29300. The width is made in the same way.
  m->SetHeight((GlobalPrinter ? GlobalPrinter->PageHeightmm() : 29700) - 400);
  m->SetWidth((GlobalPrinter ? GlobalPrinter->PageWidthmm() : 21000) - 400);
  // Not grown to its rows: the footer is on the last page only, so a grid
  // taller than the page would keep every row on the first page and cut
  // off the rest.
  m->SetColCount(FGrid->ColCount() + 1);
  TTulostusGrid* a = taulu.CreateGrid({tgLastPage});
  taulu.SetFooterGrid(a);
  a->SetHeight(1000);
  taulu.ParseSrvGrid(&g, 0, false);
  taulu.Print();
}

// On cancel Nimi stays as it was. True may come with an empty name, and the callers treat that
// differently: a new statistic takes the search text, MuutaNimiClick gives up.
bool TCSVTilastoForm::KysyNimi(QString& Nimi) {
  TKysyNimi k(this);
  k.SetQuestion(LocText(144, QStringLiteral("Anna nimi")));
  k.SetLineText(Nimi);
  CenterForm(&k, this);
  k.ShowModal();
  if (!k.Result()) return false;
  Nimi = k.LineText();
  return true;
}

// Rivi, Ark and Teksti are in and out values that change only after OK. With Aakkostus the sorting
// window is used, which neither gets nor returns the archive choice, so Ark then stays as the
// caller set it.
bool TCSVTilastoForm::KysyHaku(const QString& Otsikko, bool Aakkostus, QString& Rivi, int32_t& Ark, QString& Teksti,
                               bool Historia) {
  std::unique_ptr<TCustomHakuruutu> r;
  if (Aakkostus)
    r = std::make_unique<TAakkostusHakuruutu>(this);
  else
    r = std::make_unique<THakuRuutu>(this);
  r->SetCaption(Otsikko);
  r->SetMenuVisible(false);
  r->SetKanta(FKanta);
  r->SetRuutuTyyppi(Aakkostus ? rtMuu : rtHaku);
  r->SetVakiot(TVakiot{1, 12, 17, 18});
  r->SetHakuRivi(Rivi);
  if (!Aakkostus) r->SetArkMoodi(Ark);
  r->SetHistoriaEnabled(Historia);
  CenterForm(r.get(), this);
  r->ShowModal();
  if (!r->ClickedOk()) return false;
  Rivi = r->HakuRivi();
  if (!Aakkostus) Ark = r->ArkMoodi();
  Teksti = r->HakuRiviAsText();
  return true;
}

void TCSVTilastoForm::LisaaBtnClick(TObject*) {
  QString nimi;
  if (!KysyNimi(nimi)) return;
  QString rivi, teksti;
  // Only the dialog needs this: a statistic keeps its line and no archive choice, and the choice
  // used in the count is FMaar.HakuArk.
  int32_t ark = 0;
  if (!KysyHaku(LocText(5798, QStringLiteral("Määritä tilaston hakuehto")), false, rivi, ark, teksti, true)) return;
  LisaaTilasto(nimi.isEmpty() ? teksti : nimi, rivi);
}

void TCSVTilastoForm::MuutaBtnClick(TObject*) {
  const int i = TilastoListBox->ItemIndex();
  if (i < 0 || i >= static_cast<int>(FMaar.Tilastot.size())) return;
  // A borrowed pointer: FMaar.Tilastot owns the record. Both questions are asked before anything
  // is written, so cancelling the second one leaves the old name too.
  TDataTietue* t = FMaar.Tilastot[static_cast<size_t>(i)].get();
  QString nimi = t->FHeader;
  if (!KysyNimi(nimi)) return;
  QString rivi = t->FCode, teksti;
  int32_t ark = 0;
  if (!KysyHaku(LocText(5798, QStringLiteral("Määritä tilaston hakuehto")), false, rivi, ark, teksti, true)) return;
  // The name as typed, also an empty one: only a new statistic takes the
  // line's text in place of an empty name.
  t->FHeader = nimi;
  t->FCode = rivi;
  FMuutos = true;
  NaytaTilastot();
  TilastoListBox->SetItemIndex(i);
  PaivitaTila();
}

void TCSVTilastoForm::PoistaBtnClick(TObject*) {
  const int i = TilastoListBox->ItemIndex();
  if (i < 0 || i >= static_cast<int>(FMaar.Tilastot.size())) return;
  FMaar.Tilastot.erase(FMaar.Tilastot.begin() + i);
  FMuutos = true;
  // NaytaTilastot puts the old index back. After removing the second of three that would select
  // the former third, and another click on the button would remove it as well; with -1 nothing is
  // selected.
  TilastoListBox->SetItemIndex(-1);
  NaytaTilastot();
  TilastoListBox->SetItemIndex(-1);
  PaivitaTila();
}

void TCSVTilastoForm::SiirraClick(bool Ylos) {
  const int i = TilastoListBox->ItemIndex();
  const int n = static_cast<int>(FMaar.Tilastot.size());
  if (i < 0 || i >= n) return;
  // Asks for a new computation even when nothing moved.
  FMuutos = true;
  const int j = Ylos ? i - 1 : i + 1;
  if (j < 0 || j >= n) return;
  // Only the owning pointers change places, so the records themselves stay where they are. The
  // first one moved up gives j = -1 and the last one moved down gives j = n, and both have
  // returned above.
  std::swap(FMaar.Tilastot[static_cast<size_t>(i)], FMaar.Tilastot[static_cast<size_t>(j)]);
  NaytaTilastot();
  TilastoListBox->SetItemIndex(j);
  PaivitaTila();
}

void TCSVTilastoForm::HakuEditClick(TObject*) {
  QString rivi = FMaar.Haku, teksti;
  int32_t ark = FMaar.HakuArk;
  if (!KysyHaku(LocText(4425, QStringLiteral("Esihaun määritys")), false, rivi, ark, teksti)) return;
  // Compared before the assignments below, which would make both sides equal. An OK without a
  // change keeps the counted grid.
  if (rivi != FMaar.Haku || ark != FMaar.HakuArk) FMuutos = true;
  FMaar.HakuArk = ark;
  SetHaku(rivi);
  PaivitaTila();
}

void TCSVTilastoForm::RivitysEditClick(TObject*) {
  QString rivi = FMaar.Rivitys, teksti;
  int32_t ark = 0;
  if (!KysyHaku(LocText(4425, QStringLiteral("Esihaun määritys")), true, rivi, ark, teksti)) return;
  SetRivitys(rivi, teksti);
}

void TCSVTilastoForm::MuutaNimiClick(TObject*) {
  QString nimi = FMaar.RivitysNimi;
  if (!KysyNimi(nimi) || nimi.isEmpty()) return;
  FMaar.RivitysNimi = nimi;
  // The counts do not depend on the name, so a grid already counted gets the new name in its
  // corner and FMuutos is left alone.
  if (FGrid->RowCount() > 0) FGrid->AddText(0, 0, nimi);
  RivitysEdit->SetText(nimi);
}

// True means that the caller may replace the definition: nothing was changed, the save succeeded,
// or the user answered no. Cancelling, also in the dialog for the name, or a failed save gives
// false.
bool TCSVTilastoForm::KysyTallennus() {
  if (!Muuttunut()) return true;
  const int v = ShowMessageBox(LocText(8985, QStringLiteral("Tallennetaanko tilastoon tehdyt muutokset?")),
                               LocText(36, QStringLiteral("Tallennetaanko?")), MB_YESNOCANCEL);
  if (v == IDCANCEL) return false;
  // Changes that were not saved after all are not thrown away.
  if (v == IDYES) return TallennaMenu->Enabled() ? Tallenna() : TallennaNimella();
  return true;
}

// Returns the window to a new definition with no card. LueKortti and TuoTil build on it, since
// their readers set only the fields they find. It asks nothing, so callers that must keep changes
// run KysyTallennus first.
void TCSVTilastoForm::Tyhjenna() {
  FMaar = TCsvMaaritys();
  SetHaku(QString());
  FMaar.HakuArk = 1;
  RivitysEdit->SetText(QString());
  FKaikkiKoulut = false;
  FRyhma = 0;
  SetNimi(QString());
  FKortti = -1;
  TVuDerovuTalk* talk = CsvTalk();
  FOmistaja = talk && talk->Oikeudet() ? talk->Oikeudet()->AsetusIdTulosteet() : 0;
  FMuutos = true;
  // Unselected before and after the refill, so that the position of the old list is not carried
  // over to the new one.
  TilastoListBox->SetItemIndex(-1);
  NaytaTilastot();
  TilastoListBox->SetItemIndex(-1);
  // Comes after NaytaTilastot, when the controls match the new FMaar: LaskeCrc reads the controls,
  // and old settings left in them would be taken back.
  NollaaCRC();
  PaivitaTila();
}

void TCSVTilastoForm::TyhjaaClick(TObject*) {
  if (!KysyTallennus()) return;
  Tyhjenna();
}

void TCSVTilastoForm::LueKortti(int32_t Kortti) {
  Tyhjenna();
  FKortti = Kortti;
  TKanta* varasto = EtsiTulosteVarasto(FKanta);
  TRekKortti k;
  k.SetKanta(varasto);
  if (varasto && k.Read(Kortti)) {
    SetNimi(k.GetText(tulostevarasto::KenttaNimi));
    // A missing or zero owner is read as 1.
    FOmistaja = std::max(1, VarRawToInt(k.Get(tulostevarasto::KenttaOmistaja)));
    FKaikkiKoulut = k.Get(tulostevarasto::KenttaKaikkiKoulut) == "1";
    FRyhma = VarRawToInt(k.Get(tulostevarasto::KenttaVainRyhma));
    LueMaaritysTeksti(k.Get(tulostevarasto::KenttaMaaritys), FMaar);
    // LueMaaritysTeksti fills FMaar only; the search and row fields on the window are brought up
    // to date separately, and NaytaTilastot below does the list and the settings.
    SetHaku(FMaar.Haku);
    RivitysEdit->SetText(FMaar.RivitysNimi);
  }
  NaytaTilastot();
  // The grid may still hold the counts of the definition open before.
  FMuutos = true;
  NollaaCRC();
  PaivitaTila();
}

void TCSVTilastoForm::AvaaClick(TObject*) {
  if (!KysyTallennus()) return;
  TPickOne p(Application);
  p.SetCaption(LocText(7649, QStringLiteral("Valitse avattava tilasto")));
  p.SetCaller(PCCSVTilasto);
  p.SetKanta(TulosteVarastonNimi(FKanta));
  p.SetHakuAakkostus(QStringLiteral("K2"));
  p.SetHakuRivi(QString());
  p.SetParentForm(this);
  CenterForm(&p, this);
  p.ShowModal();
  if (p.Result() <= 0) return;
  LueKortti(p.Result());
}

void TCSVTilastoForm::TallennaClick(TObject*) { Tallenna(); }

bool TCSVTilastoForm::Tallenna() {
  if (FNimi.isEmpty()) return false;
  // A new card gets the default owner and is not shared with all schools; a card already saved
  // keeps what was read from it or set in the properties.
  if (FKortti <= 0) {
    FKaikkiKoulut = false;
    FOmistaja = TulosteidenOmistaja();
  }
  const auto epaonnistui = [] {
    ShowMessageBox(LocText(7650, QStringLiteral("Tallentaminen epäonnistui!")),
                   LocText(242, QStringLiteral("Tallennus epäonnistui!")), MB_OK | MB_ICONERROR);
    return false;
  };
  TKanta* varasto = LuoTulosteVarasto(FKanta);
  if (!varasto) return epaonnistui();
  // Before the text is built, so that settings changed on the window since the last output are
  // saved too.
  LueAsetukset();
  TRekKortti k;
  k.SetKanta(varasto);
  KirjoitaTulosteenYhteiset(k, TTulosteLaji::Csv, FNimi, FOmistaja, FKaikkiKoulut, FRyhma);
  k.Add(tulostevarasto::KenttaMaaritys, MaaritysTeksti(FMaar));
  const int32_t nro = KirjoitaTulosteKortti(k, FKortti);
  // Not written: the changes stay unsaved, so that they are asked about.
  if (nro <= 0) return epaonnistui();
  // The next save then goes to the same card, and PaivitaTila turns the plain save item on.
  FKortti = nro;
  NollaaCRC();
  PaivitaTila();
  return true;
}

void TCSVTilastoForm::TallennaNimellaClick(TObject*) { TallennaNimella(); }

bool TCSVTilastoForm::TallennaNimella() {
  TPickOne p(Application);
  p.SetCaption(LocText(7646, QStringLiteral("Tilaston tallennus")));
  p.SetCaller(PCCSVTilasto);
  p.SetKanta(TulosteVarastonNimi(FKanta));
  p.SetHakuAakkostus(QStringLiteral("K2"));
  p.SetHakuRivi(QString());
  p.SetSaveMode(true);
  if (p.FTulEditCheck) p.FTulEditCheck->SetChecked(false);
  if (p.FLuetTulCheck) p.FLuetTulCheck->SetChecked(false);
  p.SetParentForm(this);
  CenterForm(&p, this);
  p.ShowModal();
  if (p.FileResult().isEmpty()) return false;
  const int32_t nro = p.Result();
  // A positive number is an existing card that would be overwritten. Otherwise only a name was
  // given, and Tallenna makes a new card because FKortti is then not positive either.
  if (nro > 0) {
    TVuDerovuTalk* talk = CsvTalk();
    TKanta* varasto = EtsiTulosteVarasto(FKanta);
    const int32_t omistaja =
        talk && varasto ? VarRawToInt(talk->GetField(varasto->Nimi(), nro, tulostevarasto::KenttaOmistaja)) : 0;
    if (TulosteVainLuku(omistaja)) {
      ShowMessageBox(LocText(7648, QStringLiteral("Et voi tallentaa tilastoa valitsemasi tilaston päälle.")),
                     LocText(243, QStringLiteral("Tallennus kielletty!")), MB_OK);
      return false;
    }
    // Saving over the card that is open needs no question; replacing another one does.
    if (nro != FKortti &&
        ShowMessageBox(LocText(7647, QStringLiteral("Haluatko korvata valitsemasi tilaston uudella?")),
                       LocText(7646, QStringLiteral("Tilaston tallennus")), MB_YESNO) != IDYES)
      return false;
  }
  SetNimi(p.FileResult());
  FKortti = nro;
  return Tallenna();
}

// Who may use the definition: every school, an owner group, an owner school.
void TCSVTilastoForm::OminaisuudetClick(TObject*) {
  auto f = std::make_unique<TTulostePropForm>(nullptr);
  f->SetStyle(TYhteenvetoProp);
  f->SetEsiKanta(FKanta);
  f->TulKaikkiKoulut->SetChecked(FKaikkiKoulut);
  f->SetOmistajaRyhma(FRyhma);
  f->SetOmistajaKoulu(FOmistaja);
  f->EnabloiOikeudet(FKanta ? FKanta->Nimi() : QString());
  CenterForm(f.get(), this);
  f->ShowModal();
  // When the application ended while the form was open, the form is let go without deleting it,
  // and nothing is read from it.
  if (Application && Application->Terminated()) {
    (void)f.release();
    return;
  }
  if (!f->OkClicked()) return;
  // The choices stay in the window until the next save writes them to the card. FMuutos is not
  // set, as they do not affect the counts, but LaskeCrc includes them.
  FKaikkiKoulut = f->TulKaikkiKoulut->Checked();
  FRyhma = f->OmistajaRyhma();
  FOmistaja = f->OmistajaKoulu();
}

void TCSVTilastoForm::PoistaMenuClick(TObject*) {
  TPickOne p(Application);
  p.SetCaption(LocText(7642, QStringLiteral("Tilaston poisto")));
  p.SetCaller(PCCSVTilasto);
  p.SetKanta(TulosteVarastonNimi(FKanta));
  p.SetHakuAakkostus(QStringLiteral("K2"));
  p.SetHakuRivi(QString());
  p.SetSaveMode(true);
  if (p.FTulEditCheck) p.FTulEditCheck->SetChecked(false);
  p.SetParentForm(this);
  CenterForm(&p, this);
  p.ShowModal();
  const int32_t nro = p.Result();
  TKanta* varasto = EtsiTulosteVarasto(FKanta);
  if (nro <= 0 || !varasto) return;
  TRekKortti k;
  k.SetKanta(varasto);
  // The kind is read from the card itself before anything is removed, so a number that belongs to
  // another kind of output ends here.
  if (!k.Read(nro) || k.GetText(tulostevarasto::KenttaLaji).compare(QLatin1String("csv"), Qt::CaseInsensitive) != 0)
    return;
  if (TulosteVainLuku(std::max(1, VarRawToInt(k.Get(tulostevarasto::KenttaOmistaja))))) {
    ShowMessageBox(LocText(7643, QStringLiteral("Sinulla on vain lukuoikeus valittuun tilastoon.")),
                   LocText(7644, QStringLiteral("Tilastoa ei voi poistaa")), MB_OK | MB_ICONERROR);
    return;
  }
  if (ShowMessageBox(LocText(7645, QStringLiteral("Haluatko poistaa tilaston %s?")).replace(QLatin1String("%s"), k.GetText(tulostevarasto::KenttaNimi)),
                     LocText(7642, QStringLiteral("Tilaston poisto")), MB_YESNO) != IDYES)
    return;
  // The window is emptied only when the removal succeeded.
  if (PoistaTulosteKortti(varasto, nro)) Tyhjenna();
}

void TCSVTilastoForm::KopioiTiedostoonClick(TObject*) {
  TPickOne p(Application);
  p.SetMaxWidth(Width() / 3 * 2);
  p.SetCaption(LocText(8986, QStringLiteral("Valitse kopioitava tilasto")));
  p.SetCaller(PCCSVTilasto);
  p.SetKanta(TulosteVarastonNimi(FKanta));
  p.SetHakuAakkostus(QStringLiteral("K2"));
  p.SetHakuRivi(QString());
  p.SetSaveMode(true);
  p.SetParentForm(this);
  CenterForm(&p, this);
  p.ShowModal();
  if (p.Result() <= 0) return;
  TKanta* varasto = LuoTulosteVarasto(FKanta);
  TRekKortti k;
  k.SetKanta(varasto);
  if (!varasto || !k.Read(p.Result())) return;
  const QString nimi = k.GetText(tulostevarasto::KenttaNimi);
  TSaveDialog d(this);
  d.SetTitle(LocText(261, QStringLiteral("Kopioi tiedostoon...")));
  d.SetOptions(TOpenOptions{ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofPathMustExist});
  d.SetFileName(RemoveInvalidFileNameChars(FKanta->Nimi() + QLatin1Char('_') + nimi) + QStringLiteral(".til"));
  d.SetFilter(LocText(8987, CsvSuodatin()) + QStringLiteral(" (*.til)|*.til"));
  d.SetDefaultExt(QStringLiteral("til"));
  if (!d.Execute()) return;
  try {
    TQuorFileWriter w(d.FileName(), csUtf);
    w.SetWriteThenRename(true);
    w.SetNoBOM(true);
    // The definition comes from the chosen card, so changes not yet saved on the window do not go
    // into the file. TilSisalto has put the byte order mark in already, hence SetNoBOM above.
    w.WriteRaw(TilSisalto(FKanta->Nimi(), nimi, k.Get(tulostevarasto::KenttaMaaritys)));
    w.Commit();
  } catch (const std::exception&) {
    ShowMessageBox(LocText(6444, QStringLiteral("Tiedostoa ei voitu avata.\r\nTarkista, ettei tiedosto ole avoinna "
                                                "muissa ohjelmissa.")),
                   LocText(228, QStringLiteral("Virhe tallennuksessa")), MB_OK | MB_ICONERROR);
  }
}

void TCSVTilastoForm::KopioiTiedostostaClick(TObject*) {
  // Asked before the file is chosen, because TuoTil empties the window once it accepts the file.
  if (!KysyTallennus()) return;
  TOpenDialog d(this);
  d.SetTitle(LocText(262, QStringLiteral("Kopioi tiedostosta...")));
  d.SetOptions(TOpenOptions{ofHideReadOnly, ofNoChangeDir, ofPathMustExist, ofFileMustExist});
  d.SetFilter(LocText(8987, CsvSuodatin()) + QStringLiteral(" (*.til)|*.til"));
  d.SetDefaultExt(QStringLiteral("til"));
  if (!d.Execute()) return;
  TuoTil(d.FileName());
}

bool TCSVTilastoForm::TuoTil(const QString& Polku) {
  const QString eiAukea = LocText(5854, QStringLiteral("Tiedostoa ei voi avata."));
  QFile f(Polku);
  if (!f.exists() || !f.open(QIODevice::ReadOnly)) {
    ShowMessageBox(LocText(4909, QStringLiteral("Tiedostoa %s ei löydy!!")).replace(QLatin1String("%s"), Polku), eiAukea,
                   MB_OK);
    return false;
  }
  const std::optional<TTilTiedosto> til = LueTil(f.readAll());
  if (!til) {
    ShowMessageBox(LocText(8989, QStringLiteral("Tiedosto ei ole csv-tilaston määritys")), eiAukea, MB_OK);
    return false;
  }
  // The codes refer to the fields of one register, so a file made in another is refused. Case does
  // not matter in the name. The lookup below only finds a readable name for the message, with the
  // name in the file as the fallback.
  if (!FKanta || til->Kanta.compare(FKanta->Nimi(), Qt::CaseInsensitive) != 0) {
    TClientKannat* kannat = FKanta && FKanta->Lista() ? FKanta->Lista() : ClientKannat();
    TKanta* k = kannat && !til->Kanta.isEmpty() ? kannat->FindRekByName(til->Kanta) : nullptr;
    QString nimi = k ? k->RekisteriNimi() : QString();
    if (nimi.isEmpty()) nimi = til->Kanta;
    ShowMessageBox(LocText(8988, QStringLiteral("Tilaston voi ottaa käyttöön vain siinä rekisterissä, jossa se on "
                                                "luotu (%s)."))
                       .replace(QLatin1String("%s"), nimi),
                   eiAukea, MB_OK);
    return false;
  }
  // All the refusals are above this line, so a file that is not accepted leaves the open
  // definition untouched.
  Tyhjenna();
  for (const auto& [avain, arvo] : til->Rivit) {
    if (avain == QLatin1String("NAME")) {
      TKanta* varasto = EtsiTulosteVarasto(FKanta);
      SetNimi(varasto ? VapaaTulosteNimi(varasto, TTulosteLaji::Csv, arvo) : arvo);
    } else if (avain == QLatin1String("SEARCH")) {
      SetHaku(arvo);
    } else if (avain == QLatin1String("SEARCHARCHIVE")) {
      bool ok = false;
      FMaar.HakuArk = arvo.trimmed().toInt(&ok);
      if (!ok) FMaar.HakuArk = 1;
    } else if (avain == QLatin1String("GROUPBY")) {
      FMaar.Rivitys = arvo;
    } else if (avain == QLatin1String("GROUPALIAS")) {
      FMaar.RivitysNimi = arvo;
    } else if (avain == QLatin1String("SEPARATOR")) {
      FMaar.Erotin = arvo;
    } else if (avain == QLatin1String("QUOTES")) {
      // The two flags differ on unknown values: quotes are on unless the file says 0 or false,
      // while the sum row below is off unless it says 1 or true. A "yes" thus turns on only the
      // quotes.
      FMaar.Lainaus = !(arvo == QLatin1String("0") || arvo.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
    } else if (avain == QLatin1String("SUMROW")) {
      FMaar.Summa = arvo == QLatin1String("1") || arvo.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    } else if (avain == QLatin1String("DATA")) {
      // The readable form of the line serves as the header until an ALIAS line replaces it, so a
      // file without aliases still gives named statistics. An ALIAS before the first DATA is
      // passed over.
      FMaar.Lisaa(FKanta ? KannanHakuriviAsText(FKanta, arvo) : arvo, arvo);
    } else if (avain == QLatin1String("ALIAS")) {
      if (!FMaar.Tilastot.empty()) FMaar.Tilastot.back()->FHeader = arvo;
    }
  }
  RivitysEdit->SetText(FMaar.RivitysNimi);
  // Must come before the save: Tallenna reads the separator, quotes and sum row from the controls,
  // and would otherwise store those of the emptied window in place of the file's.
  NaytaTilastot();
  FMuutos = true;
  // Tyhjenna set FKortti to -1, so a named import is saved as a new card at once. Without a name
  // it stays on the window unsaved.
  if (!FNimi.isEmpty()) TallennaClick(this);
  PaivitaTila();
  return true;
}

bool AvaaCSVTilasto(TRekRuutu& Rekisteri, TRekAliIkkuna& Pyynto) {
  if (Pyynto.Luokka != QLatin1String("TCSVTilastoForm")) return false;
  TCustomRekRuutu* ruutu = Rekisteri.Form();
  if (!ruutu) return false;
  // The register window keeps one such window. When it exists, it is shown again as it was left,
  // and the search line and Tag of the new request are not used.
  TCSVTilastoForm* ikkuna = ruutu->PidettyIkkuna<TCSVTilastoForm>();
  if (!ikkuna) {
    ikkuna = new TCSVTilastoForm(ruutu);
    // Before SetHaku, which needs the register to show the line in readable form.
    ikkuna->SetKanta(Rekisteri.Kanta());
    ikkuna->SetHaku(Pyynto.HakuRivi);
    ikkuna->SetHakuArk(Pyynto.Tag);
    ikkuna->NollaaCRC();
  }
  CenterForm(ikkuna, ruutu);
  ikkuna->ShowModal();
  // Set however the window was closed: it tells that the request was served, not that something
  // was saved.
  Pyynto.Ok = true;
  return true;
}
