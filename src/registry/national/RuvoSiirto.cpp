/*
 * Trades student data with an outside map or population-register program through text files in one
 * folder. A request runs from KirjoitaPyynto, which writes the chosen students, to LahetaTehtava,
 * which writes the task, and KutsuOhjelmaa, which sets a marker file and wakes the program over
 * DDE; OdotaOhjelmaa then waits for the marker to go, and TuoVastaus opens the answer for import.
 * ToArcView works the other way, answering a task file found in the folder with a timetable table.
 * FOhjelma picks the DDE target and the answer file's name, so it must be set before a task is
 * sent. FKeskeytetty, set when the register window closes, stops the remaining steps.
 */
#include "registry/national/RuvoSiirto.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <atomic>
#include <memory>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "Utils/QuorFileUtils.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/kysyrivi.h"
#include "platform/CodePages.h"
#include "platform/DdeMan.h"
#include "platform/ExtCtrls.h"
#include "platform/FileUtils.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Registry.h"
#include "platform/StdCtrls.h"
#include "platform/SysInfo.h"
#include "record/kanta.h"
#include "record/kouluntiedot.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/national/CustomSiirtoFrm.h"
#include "registry/national/siirto.h"
#include "registry/transfers/CliToSelkar.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"

namespace {

// Raised before ToArcView looks for a task file, so calls that find nothing to do are counted too.
std::atomic<int> RuvoToArcViewCount{0};

// Nimi is compared with FOhjelma; the other three are the DDE service, topic and macro used to
// wake that program.
struct TRuvoOhjelma {
  const char* Nimi;
  const char* Palvelu;
  const char* Aihe;
  const char* Komento;
};
// The first two letters of a name also begin its answer file (KuSiirto.txt, PeSiirto.txt), so they
// must differ between programs, or two of them would share one file.
constexpr TRuvoOhjelma kRuvoOhjelmat[] = {
    {"Kuntiainen", "PDXRWIN", ":SYS:MAPLINK.FDL", "Call"},
    {"Pegasos", "VR", "System", "Call"},
    {"Rekola", "K2SRV", "System", "Call"},
    {"Arcview", "ArcTiainen", "System", "av.Run(\"KUNTIA.LueEsittelyTiedosto\",{})"},
};

// A file of the exchange folder, written whole under another name and put
// in place only when complete, so that the outside program never reads a
// half-written one.
void RuvoKirjoita(const QString& Tiedosto, const QStringList& Rivit) {
  TQuorFileWriter w(Tiedosto, csAnsi);
  w.SetWriteThenRename(true);
  w.SetNoBOM(true);
  w.Open();
  for (const QString& r : Rivit) w.WriteTextLine(r);
  w.Commit();
}

QStringList RuvoLue(const QString& Tiedosto) {
  QStringList rivit;
  TQuorFileReader r(Tiedosto, csAnsi);
  r.Open();
  while (!r.EoF()) rivit << r.ReadTextLine();
  return rivit;
}

// A value of the timetable table: in double quotes, doubled quotes inside,
// a line break as one blank.
QString RuvoArvo(QString s) {
  s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  // Doubling comes before the outer quotes are added, or those would be doubled too: 5"x becomes
  // "5""x".
  s.replace(u'"', QStringLiteral("\"\""));
  return u'"' + s + u'"';
}

TCustomForm* RuvoIkkuna(THenkEditIsanta* Isanta) { return Isanta ? Isanta->IsantaIkkuna() : nullptr; }

}  // namespace

// The command goes out in the system's ANSI code page. A failed link is not reported here: the
// marker simply stays, and OdotaOhjelmaa keeps waiting until the user cancels.
void TOhjelmanHerattaja::Herata(const QString& Palvelu, const QString& Aihe, const QString& Komento) {
  // Whether the program answered does not matter: the marker it removes
  // tells when it has done the task.
  TDdeClientConv keskustelu;
  if (keskustelu.SetLink(Palvelu, Aihe) && keskustelu.OpenLink())
    keskustelu.ExecuteMacro(UnicodeToCodePage(GetACP(), Komento), true);
  keskustelu.CloseLink();
}

const QString& TRuvoSiirtaja::RekisteriAvain() {
  static const QString a = QStringLiteral("\\SOFTWARE\\Logica\\ReittiGIS");
  return a;
}

const QString& TRuvoSiirtaja::RekisteriArvo() {
  static const QString a = QStringLiteral("SelkarTransferDirectory");
  return a;
}

// FHerattaja points at FEiHerataKetaan until SetHerattaja gives another, and a null given there
// returns to it, so KutsuOhjelmaa can call it without a check.
TRuvoSiirtaja::TRuvoSiirtaja() : FHerattaja(&FEiHerataKetaan) {
  QString polku = RegistryReadString(RekisteriAvain(), RekisteriArvo()).trimmed();
  // Without the setting a folder of the user's own stands where the
  // original used the system drive.
  if (polku.isEmpty()) polku = QDir(GetAppDataFolder()).filePath(QStringLiteral("ReittiGIS"));
  polku = QDir(TFileUtils::ConvertPathDelimiter(polku)).absolutePath();
  QDir().mkpath(polku);
  // File names are appended to FPolku directly, so it must end in a delimiter.
  FPolku = IncludeTrailingPathDelimiter(polku);
}

// After a wait that ran to its end FOdoForm is null and the delete does nothing; it still points
// at a form only when the wait was left early, as by an exception.
TRuvoSiirtaja::~TRuvoSiirtaja() {
  delete FOdoForm;
  FOdoForm = nullptr;
  // Last: a close asked meanwhile is made after the exchange.
  FPito.reset();
}

// The old hold is released before the new window is looked at, so at most one window is held; a
// null value just lets go.
void TRuvoSiirtaja::SetRekRuutu(THenkEditIsanta* Value) {
  FPito.reset();
  FRekRuutu = Value;
  // The wait processes every event, the register window's close box too:
  // the window and its controller, whose menu handler runs this exchange,
  // stay until it ends.
  if (TCustomForm* ikkuna = RuvoIkkuna(Value))
    FPito = std::make_unique<TFormCloseHold>(ikkuna, [this] {
      // Nothing is torn down here. The flag is read by the wait loop and by the steps after it,
      // which then return without messages or import.
      FKeskeytetty = true;
      // Once the hold has no form, the host pointer is dropped, so that later steps neither centre
      // on the window nor ask it for its selection.
      if (FPito && !FPito->Form()) FRekRuutu = nullptr;
    });
}

void TRuvoSiirtaja::SetOhjelma(const QString& Value) {
  FOhjelma = Value;
  // A menu caption marks its shortcut key with '&'. Without it "&Pegasos" matches "Pegasos" in the
  // program table and gives the answer file PeSiirto.txt.
  FOhjelma.remove(u'&');
}

void TRuvoSiirtaja::SetHerattaja(TOhjelmanHerattaja* Value) { FHerattaja = Value ? Value : &FEiHerataKetaan; }

int TRuvoSiirtaja::ToArcViewCount() { return RuvoToArcViewCount.load(); }

QString TRuvoSiirtaja::KoulunNimi() const { return TCustomSiirto::KoulunTiedot()->GetKenttaText(2); }

// Places the decimal comma by the length of the text, without arithmetic, so the input must be
// plain digits: "7" gives "0,007", "45" gives "0,045", "850" gives "0,850" and "12345" gives
// "12,345". Both "0" and an empty text give an empty result.
QString TRuvoSiirtaja::MetritKilometreiksi(const QString& Metrit) {
  const QString m = Metrit;
  switch (m.size()) {
    case 0:
      return m;
    case 1:
      return m == QLatin1String("0") ? QString() : QStringLiteral("0,00") + m;
    case 2:
      return QStringLiteral("0,0") + m;
    case 3:
      return QStringLiteral("0,") + m;
    default:
      return m.left(m.size() - 3) + u',' + m.right(3);
  }
}

// Writes one line per selected student, with the parts split by '#', and returns false after
// telling the user when there is no line to write. The first term must be the identity code, and
// with several terms the second and third must be the two school fields, as they are merged into
// one column.
bool TRuvoSiirtaja::KirjoitaPyynto(const QString& Tiedosto, const QStringList& Termit) {
  TVuDerovuTalk* talk = SelkarTalk();
  const std::vector<int32_t> valitut = FRekRuutu ? FRekRuutu->IsantaValitut() : std::vector<int32_t>();
  TRekKortti kysely;
  // Each student's number is stored under a running key that starts from 1, because the reading
  // loops below treat 0 as the end.
  for (size_t i = 0; i < valitut.size(); ++i) kysely.Add(static_cast<int32_t>(i) + 1, IntToRaw(valitut[i]));
  // Several terms become one expression that the server evaluates per student: K5 and K20 give
  // ""+K5+"#"+K20. A single term is sent as it stands.
  QString lauseke = Termit.size() == 1 ? Termit.front() : QStringLiteral("\"\"+") + Termit.join(QStringLiteral("+\"#\"+"));
  QStringList rivit;
  if (talk && !valitut.empty()) {
    TRekKortti vastaus;
    vastaus.SetData(talk->GetFieldMultiKortti(QStringLiteral("OppHenk"), lauseke, nullptr, kysely.Data()));
    QString oma;
    QByteArray tieto;
    for (int32_t k = vastaus.GetFirst(tieto); k > 0; k = vastaus.GetNext(tieto)) {
      const QStringList osat = RawToStr(tieto).split(u'#');
      // An identity code has 11 characters; an answer that begins with anything else is left out
      // of the file.
      if (osat.front().size() != 11) continue;
      QString rivi = osat.front();
      if (osat.size() > 1) {
        QString koulu = osat.value(1);
        // The school is the first non-empty of part 1, part 2 and the institution's own name. That
        // name is fetched when first needed and then kept for the following students.
        if (koulu.isEmpty()) koulu = osat.value(2);
        if (koulu.isEmpty()) {
          if (oma.isEmpty()) oma = KoulunNimi();
          koulu = oma;
        }
        rivi += u'#' + koulu;
        // An empty part in the middle keeps its '#', so the later columns stay in place, while an
        // empty last part is dropped: code#School###7B# is written as code#School##7B.
        for (qsizetype i = 3; i < osat.size(); ++i)
          if (i < osat.size() - 1 || !osat[i].isEmpty()) rivi += u'#' + osat[i];
      }
      rivit << rivi;
    }
  }
  if (rivit.isEmpty()) {
    // A data file left from an earlier run would hold another selection, so it is removed when
    // this one has no students.
    DeleteFile(Tiedosto);
    ShowMessageBox(LocText(4186, QStringLiteral("Et ole valinnut yhtäkään opiskelijaa.")),
                   LocText(4188, QStringLiteral("Tiedonsiirto keskeytetty.")), MB_OK | MB_ICONWARNING);
    return false;
  }
  RuvoKirjoita(Tiedosto, rivit);
  return true;
}

// Returns true only when the program removed the marker itself. KirjoitaPyynto or another writer
// must have put the data file in place first, as the task file names only the task, the answer
// file and the columns.
bool TRuvoSiirtaja::LahetaTehtava(const QString& Tehtava, const QString& Sarakkeet) {
  // Kept in a field because MuunnaMatkat and TuoVastaus read the answer from the same path
  // afterwards.
  FTiedosto = FPolku + FOhjelma.left(2) + QStringLiteral("Siirto.txt");
  const QString esi = FPolku + QLatin1String(RuvoTehtavaTiedosto);
  RuvoKirjoita(esi, {QStringLiteral("LAHETTAJA#SELKAR"), QStringLiteral("TEHTAVA#") + Tehtava,
                     QStringLiteral("VASTAUSTIEDOSTO#") + FTiedosto, Sarakkeet});
  bool ok = false;
  if (!FKeskeytetty) {
    // The outside program may bring its window forward while it works.
    LockSetForegroundWindow(LSFW_UNLOCK);
    AllowSetForegroundWindow(ASFW_ANY);
    ok = KutsuOhjelmaa();
    LockSetForegroundWindow(LSFW_LOCK);
  }
  // Stopped by the closing register window: no one is left to tell.
  if (!ok && !FKeskeytetty)
    ShowMessageBox(Format(LocText(4185, QStringLiteral("En saanut yhteyttä %s-ohjelmaan.")), {FOhjelma}),
                   LocText(4184, QStringLiteral("Tiedonsiirto epäonnistui")), MB_OK | MB_ICONERROR);
  // Both files go whatever the outcome: the data file holds identity codes, and ToArcView would
  // take a leftover task file for a request to itself.
  DeleteFile(esi);
  DeleteFile(FPolku + QLatin1String(RuvoDataTiedosto));
  return ok;
}

// An unknown program name returns false before the marker is written, so no wait begins for a
// program that cannot be called.
bool TRuvoSiirtaja::KutsuOhjelmaa() {
  const TRuvoOhjelma* o = nullptr;
  for (const TRuvoOhjelma& k : kRuvoOhjelmat)
    if (FOhjelma == QLatin1String(k.Nimi)) o = &k;
  if (!o) return false;
  // The marker last: the task and its data are whole when it appears.
  RuvoKirjoita(FPolku + QLatin1String(RuvoOdotusTiedosto), {QStringLiteral("Kirjoitan")});
  FHerattaja->Herata(QString::fromLatin1(o->Palvelu), QString::fromLatin1(o->Aihe), QString::fromLatin1(o->Komento));
  return OdotaOhjelmaa();
}

// Waits without a time limit. The loop ends when the marker file disappears, the user cancels or
// closes the form, the register window closes or the application ends; only the first gives true.
bool TRuvoSiirtaja::OdotaOhjelmaa() {
  const QString odo = FPolku + QLatin1String(RuvoOdotusTiedosto);
  bool peruttu = false;
  auto* f = new TOptionRequForm(nullptr);
  FOdoForm = f;
  f->SetCaption(LocText(4192, QStringLiteral("Odota")));
  f->Viesti->SetText(Format(LocText(4191, QStringLiteral("Kutsun %s-ohjelmaa...")), {FOhjelma}));
  f->SetReqMode(rqOk);
  f->Init();
  f->Ok->SetCaption(LocText(4190, QStringLiteral("Keskeytä")));
  // This handler and the next hold a reference to a local variable, so both are cleared before the
  // form is deleted and the method returns.
  f->Ok->OnClick = [&peruttu](TObject*) { peruttu = true; };
  f->OnCloseQuery = [&peruttu](TObject*, bool& CanClose) {
    peruttu = true;
    CanClose = true;
  };
  f->SetFormStyle(fsStayOnTop);
  if (TCustomForm* ikkuna = RuvoIkkuna(FRekRuutu)) CenterForm(f, ikkuna);
  f->Show();
  const auto odotetaan = [&] { return !peruttu && !FKeskeytetty && !Application->Terminated(); };
  while (odotetaan()) {
    if (!FileExists(odo)) break;
    Application->ProcessMessages();
    // Processing events may have run the cancel button or the close of the register window, so the
    // conditions are tested again before sleeping.
    if (!odotetaan()) break;
    // Without the pause the loop would keep a processor core busy; with it the marker and the
    // events are looked at about ten times a second.
    QThread::msleep(100);
  }
  // The marker may vanish in the same round as the stop; the stop wins, and the answer is not
  // imported.
  if (FKeskeytetty || Application->Terminated()) peruttu = true;
  // After a cancel the marker is still there and is removed, so that it does not stand for a task
  // no longer awaited.
  if (FileExists(odo)) DeleteFile(odo);
  // Cleared before the delete, or the destructor could free the same form again.
  FOdoForm = nullptr;
  f->OnCloseQuery = nullptr;
  f->Ok->OnClick = nullptr;
  f->Hide();
  delete f;
  return !peruttu;
}

void TRuvoSiirtaja::TuoVastaus(const QString& Maaritys) {
  if (FKeskeytetty) return;
  TClientKannat* kannat = ClientKannat();
  TKanta* kanta = kannat ? kannat->FindRekByName(QStringLiteral("OppHenk")) : nullptr;
  if (kanta) AvaaToSelkarForm(kanta, RuvoIkkuna(FRekRuutu), FTiedosto, Maaritys);
}

// Adds a third column with the distance in kilometres to the answer file, in place. It must run
// before TuoVastaus, which hands that file to the import.
void TRuvoSiirtaja::MuunnaMatkat() {
  if (!FileExists(FTiedosto)) return;
  // Noted before the file is replaced, so that the new one keeps the encoding and the byte order
  // mark of the old.
  const bool utf = HasUtf8Bom(FTiedosto);
  QStringList rivit = RuvoLue(FTiedosto);
  for (QString& r : rivit) {
    const std::unique_ptr<TSafeStringList> k = SplitQuoted(r, true, u',', u'"', false);
    // Lines without exactly two columns, or without a distance, stay as they are. A line already
    // converted has three columns and so is not converted twice.
    if (k->Count() != 2 || k->Get(1).isEmpty()) continue;
    // A row "x","1250" becomes "x","1250","1,250"; the quotes keep the decimal comma from
    // splitting the column. All three places are filled in one pass, so a "%2" within a value is
    // left alone.
    r = QStringLiteral("\"%1\",\"%2\",\"%3\"").arg(k->Get(0), k->Get(1), MetritKilometreiksi(k->Get(1)));
  }
  TQuorFileWriter w(FTiedosto, utf ? csUtf : csAnsi);
  w.SetWriteThenRename(true);
  w.SetNoBOM(!utf);
  w.Open();
  for (const QString& r : rivit) w.WriteTextLine(r);
  w.Commit();
}

// The whole round trip for one task. An empty Maaritys means that the task brings nothing back,
// and the method ends once the program has finished.
void TRuvoSiirtaja::ArcViewTehtava(const QStringList& Termit, const QString& Tehtava, const QString& Sarakkeet,
                                   const QString& Maaritys) {
  SetOhjelma(QStringLiteral("Arcview"));
  if (FKeskeytetty || !KirjoitaPyynto(FPolku + QLatin1String(RuvoDataTiedosto), Termit)) return;
  if (!LahetaTehtava(Tehtava, Sarakkeet) || Maaritys.isEmpty()) return;
  if (Tehtava == QLatin1String("KOULUMATKA")) MuunnaMatkat();
  TuoVastaus(Maaritys);
}

void TRuvoSiirtaja::FromArcViewMatkat() {
  // Four terms make three columns, since K15 and K16 merge into KOULU; the column line must follow
  // the written row and not the list of terms.
  ArcViewTehtava({QStringLiteral("K5"), QStringLiteral("K15^K2"), QStringLiteral("K16^K2"), QStringLiteral("K20")},
                 QStringLiteral("KOULUMATKA"), QStringLiteral("SARAKKEET#HLO_TUNNUS#KOULU#KOTIOSOITE"),
                 QStringLiteral("Arcview, koulumatka"));
}

void TRuvoSiirtaja::FromArcViewPiirit() {
  ArcViewTehtava({QStringLiteral("K5"), QStringLiteral("K15^K2"), QStringLiteral("K16^K2")},
                 QStringLiteral("KOULUPIIRI"), QStringLiteral("SARAKKEET#HLO_TUNNUS#KOULU"),
                 QStringLiteral("Arcview, koulupiiri"));
}

void TRuvoSiirtaja::FromArcViewKuljetusTiedot() {
  ArcViewTehtava({QStringLiteral("K5")}, QStringLiteral("KULJETUSTIEDOT"), QStringLiteral("SARAKKEET#HLO_TUNNUS"),
                 QStringLiteral("ReittiGIS kuljetustiedot"));
}

// The empty last argument makes this a one-way task: the students are sent for display and no
// answer is imported.
void TRuvoSiirtaja::OppilaatKartalle() {
  ArcViewTehtava({QStringLiteral("K5"), QStringLiteral("K15^K2"), QStringLiteral("K16^K2"), QStringLiteral("K20"),
                  QStringLiteral("K8^K2"), QStringLiteral("K481")},
                 QStringLiteral("OPPILAAT_KARTALLE"),
                 QStringLiteral("SARAKKEET#HLO_TUNNUS#KOULU#KOTIOSOITE#LUOKKA#KOULUKULJETUKSESSA"), QString());
}

void TRuvoSiirtaja::LukkaritKartalle() {
  SetOhjelma(QStringLiteral("Arcview"));
  FArcTiedosto = FPolku + QLatin1String(RuvoDataTiedosto);
  // The student list needs a file of its own here, because the data file is where the timetable
  // table is written.
  const QString sot = FPolku + QLatin1String(RuvoOppilasTiedosto);
  if (!KirjoitaPyynto(sot, {QStringLiteral("K5"), QStringLiteral("K15^K2"), QStringLiteral("K16^K2")})) return;
  bool ok = false;
  try {
    ok = KirjoitaLukujarjestykset(sot);
  } catch (...) {
    // The list holds identity codes, so it is deleted on failure too before the exception goes on
    // to the caller.
    DeleteFile(sot);
    FArcTiedosto.clear();
    throw;
  }
  DeleteFile(sot);
  FArcTiedosto.clear();
  if (ok) LahetaTehtava(QStringLiteral("LUKUJARJESTYKSET_KARTALLE"), QStringLiteral("SARAKKEET#HLO_TUNNUS#KOULU"));
}

// Writes a quoted, comma-separated table of timetables and transport to FArcTiedosto, which the
// caller must set first. An empty ListaTiedosto takes every student the search finds; otherwise
// the file lists them by identity code, and its order is kept. Returns false when the connection,
// the register or the target is not there.
bool TRuvoSiirtaja::KirjoitaLukujarjestykset(const QString& ListaTiedosto) {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientKannat* kannat = ClientKannat();
  TKanta* kanta = kannat ? kannat->FindRekByName(QStringLiteral("OppHenk")) : nullptr;
  if (!talk || !kanta || FArcTiedosto.isEmpty()) return false;
  TPikaHakuOsumat osumat;
  talk->HaeHaku(QStringLiteral("OppHenk"), QStringLiteral("K1=%B0%"), QStringLiteral("K5"), osumat);
  std::vector<int32_t> oppilaat;
  if (ListaTiedosto.isEmpty()) {
    for (const TPikaHakuOsuma& o : osumat) oppilaat.push_back(o.Numero);
  } else {
    QStringList rivit = RuvoLue(ListaTiedosto);
    for (const TPikaHakuOsuma& o : osumat) {
      const QString hetu = o.Nimi.trimmed();
      if (hetu.size() != 11) continue;
      // A matched line is replaced by '#' and the record number, so the loop below can tell it
      // from lines that matched no student. Two lines with the same code both match, and the
      // student then gets two rows.
      for (QString& r : rivit)
        if (r.startsWith(hetu)) r = u'#' + QString::number(o.Numero);
    }
    for (const QString& r : rivit) {
      if (!r.startsWith(u'#')) continue;
      bool ok = false;
      // Text after '#' that is not a number within the 32-bit range raises an exception instead of
      // being skipped.
      const int32_t nro = r.mid(1, 10).toInt(&ok);
      if (!ok) throw Exception(Format(LocText(0, QStringLiteral("Virheellinen rivi: %s")), {r}));
      oppilaat.push_back(nro);
    }
  }
  // The values that the server evaluates, for all students at once.
  QStringList lausekkeet = {QStringLiteral("K15[1]^K2"), QStringLiteral("K8^K2"), QStringLiteral("K3607^K2"),
                            QStringLiteral("K60^L2"),    QStringLiteral("K9^K2"), QStringLiteral("K483[1]^L2"),
                            QStringLiteral("K483[2]^L2"), QStringLiteral("K485[1]^L2"), QStringLiteral("K485[2]^L2")};
  // Positions 0-8 are the values listed above; these ten follow at 9-18, two for each weekday:
  // K832 and K833 for Monday, K837 and K838 for Tuesday, up to K852 and K853 for Friday.
  for (int j = 0; j < 5; ++j)
    for (int k : {832, 833}) lausekkeet << QStringLiteral("K%1^K2").arg(k + 5 * j);
  TRekKortti kysely;
  for (size_t i = 0; i < oppilaat.size(); ++i) kysely.Add(static_cast<int32_t>(i) + 1, IntToRaw(oppilaat[i]));
  std::vector<std::vector<QString>> arvot(static_cast<size_t>(lausekkeet.size()));
  // One call per expression covers every student, so the number of calls does not grow with the
  // number of students. The result is read as arvot[expression][student].
  for (qsizetype l = 0; l < lausekkeet.size() && !oppilaat.empty(); ++l) {
    TRekKortti vastaus;
    vastaus.SetData(talk->GetFieldMultiKortti(QStringLiteral("OppHenk"), lausekkeet[l], nullptr, kysely.Data()));
    auto& a = arvot[static_cast<size_t>(l)];
    // Sized before the answer is read, so a student the server leaves out has an empty value. Key
    // k belongs to position k - 1, and keys outside the list are ignored.
    a.assign(oppilaat.size(), QString());
    QByteArray tieto;
    for (int32_t k = vastaus.GetFirst(tieto); k > 0; k = vastaus.GetNext(tieto))
      if (k >= 1 && static_cast<size_t>(k) <= a.size()) a[static_cast<size_t>(k) - 1] = RawToStr(tieto);
  }
  auto arvo = [&arvot](int Lauseke, size_t Oppilas) { return arvot[static_cast<size_t>(Lauseke)][Oppilas]; };
  // These 52 headings must stay in step with the values added to each row below, in the same
  // order; a column added to one needs its pair in the other.
  static const char* const kOtsikot[] = {
      "Henkilötunnus", "Nimi", "Koulu", "Ma alkaa", "Ma loppuu", "Ti alkaa", "Ti loppuu", "Ke alkaa", "Ke loppuu",
      "To alkaa", "To loppuu", "Pe alkaa", "Pe loppuu", "Ma kuljetus 1", "Ma kuljetus 2", "Ti kuljetus 1",
      "Ti kuljetus 2", "Ke kuljetus 1", "Ke kuljetus 2", "To kuljetus 1", "To kuljetus 2", "Pe kuljetus 1",
      "Pe kuljetus 2", "Luokka", "Kotiosoite", "Kotiposti", "Koulumatka", "Koulupiiri", "Koulukuljetuksessa",
      "Vaarallisuusluokitus", "Kuljetustiedot", "Kotikunta", "Luokka-aste", "Linja-autokuljetuksessa",
      "Taksikuljetuksessa", "Kotipihasta", "Maksullinen", "Kuljetusperuste", "Kuljetusperusteet1",
      "Kuljetusperusteet2", "Kuljetus alkaa", "Kuljetus loppuu", "Kuljetusmuoto", "Kuljetusmuoto2", "Noutopaikka",
      "Vaihtopysakki", "Pysakki", "Kotipysakki", "Liikennoitsijalle", "Muu kuljetus", "Muu_kotiinkuljetus",
      "Muu_kouluunkuljetus"};
  QStringList otsikko;
  for (const char* o : kOtsikot) otsikko << RuvoArvo(QString::fromUtf8(o));
  QStringList rivit = {otsikko.join(u',')};
  const QString oma = KoulunNimi();
  for (size_t i = 0; i < oppilaat.size(); ++i) {
    TRekKortti k;
    k.SetKanta(kanta);
    // A card that cannot be read gives no row. The other rows are not shifted, because i, and not
    // the row count, picks the values from arvot.
    if (!k.Read(oppilaat[i]) || !k.Exists()) continue;
    const auto teksti = [&k](int32_t f) { return k.GetText(f); };
    // Any content at all counts as set and gives "1"; an empty field gives "0".
    const auto lippu = [&k](int32_t f) { return k.Get(f).isEmpty() ? QStringLiteral("0") : QStringLiteral("1"); };
    QStringList r;
    r << HetuRawToText(k.Get(5)) << teksti(2) + u' ' + teksti(3);
    const QString koulu = arvo(0, i);
    r << (koulu.isEmpty() ? oma : koulu);
    // The fields go by fives from Monday: 830 and 831 are its start and end, 835 and 836 those of
    // Tuesday. A time such as 8.15 is written as 8:15.
    for (int j = 0; j < 5; ++j)
      for (int f : {830, 831}) r << teksti(f + 5 * j).replace(u'.', u':');
    for (int j = 0; j < 10; ++j) r << arvo(9 + j, i);
    r << arvo(1, i) << teksti(20) << teksti(21) << teksti(480) << teksti(18) << lippu(481) << arvo(2, i)
      << teksti(495) << arvo(3, i) << arvo(4, i) << lippu(3645) << lippu(3646) << lippu(3633) << lippu(3698)
      << teksti(484) << arvo(5, i) << arvo(6, i) << PvmRawToText(k.Get(488)) << PvmRawToText(k.Get(489))
      << arvo(7, i) << arvo(8, i) << teksti(3630) << teksti(493) << teksti(490) << teksti(491) << teksti(494)
      << teksti(3693) << teksti(9904) << teksti(9905);
    // Quoting comes last, when each value has its final form, so that a comma within an address
    // does not begin a new column.
    for (QString& v : r) v = RuvoArvo(v);
    rivit << r.join(u',');
  }
  RuvoKirjoita(FArcTiedosto, rivit);
  return true;
}

// Turns a file name from a task file into a full path, or into an empty string when it is refused.
// A plain name is taken from the exchange folder.
QString TRuvoSiirtaja::KansionTiedosto(const QString& Nimi) const {
  const QString n = TFileUtils::ConvertPathDelimiter(Nimi.trimmed());
  if (n.isEmpty()) return QString();
  const QFileInfo tiedosto(QDir::isAbsolutePath(n) ? n : FPolku + n);
  // Only a file directly in the exchange folder, reached without links.
  const QString kansio = QFileInfo(FPolku).canonicalFilePath();
  // The folders are compared with links and ".." resolved, so "..\x.txt" is refused. Only the
  // folder has to exist, as the answer file may not have been written yet.
  const QString sen = QFileInfo(tiedosto.absolutePath()).canonicalFilePath();
  if (kansio.isEmpty() || sen != kansio || tiedosto.isSymLink() || tiedosto.fileName().isEmpty()) return QString();
  return QDir(kansio).filePath(tiedosto.fileName());
}

// Answers a request that an outside program has left as a task file. Without that file only the
// counter changes and the fields of the previous task are cleared.
void TRuvoSiirtaja::ToArcView() {
  ++RuvoToArcViewCount;
  FArcTehtava.clear();
  FArcTiedosto.clear();
  const QString esi = FPolku + QLatin1String(RuvoTehtavaTiedosto);
  if (!FileExists(esi)) return;
  QString vastaus;
  for (const QString& r : RuvoLue(esi)) {
    // The offsets 8 and 16 are the lengths of the two prefixes. If a prefix is repeated, the last
    // line counts.
    if (r.startsWith(QLatin1String("TEHTAVA#"))) FArcTehtava = r.mid(8, 1000);
    if (r.startsWith(QLatin1String("VASTAUSTIEDOSTO#"))) vastaus = r.mid(16, 1000);
  }
  const bool yksi = FArcTehtava == QLatin1String("LUKUJARJESTYS");
  if (yksi || FArcTehtava == QLatin1String("LUKUJARJESTYS_KAIKKI")) {
    FArcTiedosto = KansionTiedosto(vastaus);
    if (FArcTiedosto.isEmpty()) {
      // Every student's identity code and address would go where any
      // local program asked: only the exchange folder is written.
      TLog::Warning(QStringLiteral("TRuvoSiirtaja.ToArcView"),
                    QStringLiteral("answer file outside the exchange folder refused: %1").arg(vastaus));
    } else {
      try {
        // For one request the data file lists the wanted students; the empty name asks for all of
        // them. An exception is only logged, so the task file is still deleted below.
        KirjoitaLukujarjestykset(yksi ? FPolku + QLatin1String(RuvoDataTiedosto) : QString());
      } catch (const Exception& e) {
        TLog::Warning(QStringLiteral("TRuvoSiirtaja.ToArcView"), e.Message());
      }
    }
  }
  // Removed for unknown and refused tasks as well, or the next call would handle the same request
  // again.
  DeleteFile(esi);
}

// Optio is the index of the radio button: 1 takes the selected students, 0 asks for a birth year,
// and a negative value means that nothing was chosen. True tells that the request was attempted,
// also when the program did not answer or a file could not be written.
bool TRuvoSiirtaja::HaeVaestorekisterista(int32_t Optio) {
  FOptio = Optio;
  if (FOptio < 0) {
    ShowMessageBox(LocText(4189, QStringLiteral("Et valinnunt haettavia opiskelijoita.")),
                   LocText(4188, QStringLiteral("Tiedonsiirto keskeytetty.")), MB_OK | MB_ICONWARNING);
    return false;
  }
  const QString dat = FPolku + QLatin1String(RuvoDataTiedosto);
  // Goes round until the year is between 1950 and 2500, or the user cancels the question; option 1
  // needs no year and passes at once.
  for (;;) {
    if (FOptio == 1 || (FVuosi >= 1950 && FVuosi <= 2500)) {
      try {
        QString tehtava;
        // Without option 1 the year is at least 1950 here, so the selected students are written
        // only for option 1.
        if (FVuosi < 1) {
          if (!KirjoitaPyynto(dat, {QStringLiteral("K5"), QStringLiteral("K15^K2"), QStringLiteral("K16^K2")}))
            return false;
          tehtava = QStringLiteral("HENKILOTIEDOT");
        } else {
          // Other programs than Kuntiainen get a pattern of the two-digit year and the century
          // sign of the identity code: 1987 gives like '%87-%' and 2005 gives like '%05A%'.
          // Kuntiainen gets the bare year.
          const QString vv = QStringLiteral("%1").arg(FVuosi % 100, 2, 10, QLatin1Char('0'));
          const QString rivi = FOhjelma == QLatin1String("Kuntiainen")
                                   ? QString::number(FVuosi)
                                   : QStringLiteral("like '%") + vv + (FVuosi < 2000 ? u'-' : u'A') +
                                         QStringLiteral("%'");
          RuvoKirjoita(dat, {rivi});
          tehtava = QStringLiteral("HENKILOTIEDOT_SYNTYMAVUOSI");
        }
        if (LahetaTehtava(tehtava, QStringLiteral("SARAKKEET#HLO_TUNNUS#KOULU")))
          TuoVastaus(QStringLiteral("Rekola, Kuntiainen ja Pegasos"));
      } catch (const TQuorFileException&) {
        ShowMessageBox(LocText(4183, QStringLiteral("Tiedonsiirrossa tarvittavaa tiedostoa ei pystytty luomaan. "
                                                    "\r\nTodennäköisesti sinulla ei ole oikeuksia kirjoittaa "
                                                    "kohteeseen C:\\")),
                       LocText(4182, QStringLiteral("Virhe tiedonsiirrossa")), MB_OK | MB_ICONERROR);
      }
      return true;
    }
    QString vuosi;
    if (!AskText(LocText(4187, QStringLiteral("Anna haettava vuosi")), vuosi, RuvoIkkuna(FRekRuutu)) || FKeskeytetty)
      return false;
    // Text that is not a number becomes 0, which is outside the range, so the question is asked
    // again.
    FVuosi = StrToIntDef(vuosi.trimmed(), 0);
  }
}

// Shows the options and then runs the request. FOhjelma must be set beforehand, as it appears in
// the instructions and decides which program is called.
void TRuvoSiirtaja::FromVRek() {
  auto f = std::make_unique<TCustomSiirtoForm>(nullptr);
  FForm = f.get();
  f->SetCaption(LocText(4193, QStringLiteral("Tiedonsiirto väestörekisteriohjelmasta")));
  FOptioRadio = new TRadioGroup(f.get());
  TRadioGroup* radio = FOptioRadio;
  radio->SetName(QStringLiteral("OptioRadio"));
  radio->SetCaption(LocText(4197, QStringLiteral("Haettavat opiskelijat")));
  // The order of the two items matters: their indexes 0 and 1 are what HaeVaestorekisterista
  // tests.
  radio->Items()->Add(LocText(4196, QStringLiteral("Hae syntymävuoden perusteella")));
  radio->Items()->Add(LocText(4195, QStringLiteral("Hae valittujen opiskelijoiden tiedot")));
  const int vasen = ScaleByDpi(128);
  radio->SetBounds(vasen, ScaleByDpi(4), f->ClientWidth() - vasen - ScaleByDpi(10), ScaleByDpi(55));
  radio->SetAnchors(TAnchors{akLeft, akTop, akRight});
  radio->SetParent(f.get());
  f->OhjeMemo->SetWidth(vasen - ScaleByDpi(5) - f->OhjeMemo->Left());
  f->SetOhje(Format(LocText(4194, QStringLiteral("Tämä tiedonsiirto edellyttää yhteyttä %s-ohjelmaan.")), {FOhjelma}));
  // -2 stays when the form is closed without the transfer button, and nothing happens then; -1
  // means that the button was pressed with no option chosen, which gives a message.
  int32_t optio = -2;
  // The handler only notes the choice and closes the form; the exchange starts after the modal
  // form is gone, so its wait form does not open under it.
  f->Siirra->OnClick = [&optio, this](TObject*) {
    optio = FOptioRadio ? FOptioRadio->ItemIndex() : -1;
    if (FForm) FForm->Close();
  };
  if (TCustomForm* ikkuna = RuvoIkkuna(FRekRuutu)) CenterForm(f.get(), ikkuna);
  f->ShowModal();
  // The form owns the radio group and frees it, so both pointers are cleared before the form is
  // destroyed.
  FOptioRadio = nullptr;
  FForm = nullptr;
  f.reset();
  if (optio != -2 && !FKeskeytetty) HaeVaestorekisterista(optio);
}
