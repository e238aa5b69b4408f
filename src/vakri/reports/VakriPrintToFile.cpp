/*
 * Writes timetables to disk as HTML pages with indexes or as iCalendar files. The HTML run goes
 * through the pages of SivuSilmukka, starts a folder when the period changes, gives the print
 * table a file name per page and links the written pages from a period index and a main index. The
 * calendar runs collect placements with GetSijoitukset, turn them into calendar text and save one
 * file per page, one joint file or one RUZE file. A completed run ends by opening its result and
 * calling Vapauta, after which the report must not be used.
 */
#include "vakri/reports/VakriPrintToFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/QuorFileUtils.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "Utils/versiotieto.h"
#include "platform/CheckLst.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusForm.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "print/WebUtils.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/placement/ICalExport.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/views/VakriPiirto.h"
#include "vakri/views/VakriVarit.h"

namespace {

// The hourglass from the folder question to the end of the writing.
class TPrintToFileOdota {
 public:
  TPrintToFileOdota() : FVanha(Screen->Cursor()) { Screen->SetCursor(crHourGlass); }
  ~TPrintToFileOdota() { Palauta(); }
  // Restores the cursor once: the runs call it before they open the result, and the destructor
  // then finds FPaalla false and does nothing. On an early exit the destructor does the work.
  void Palauta() {
    if (FPaalla) Screen->SetCursor(FVanha);
    FPaalla = false;
  }
  // A copy would hold the same old cursor and restore it a second time, perhaps in the middle of
  // the work.
  TPrintToFileOdota(const TPrintToFileOdota&) = delete;
  TPrintToFileOdota& operator=(const TPrintToFileOdota&) = delete;

 private:
  TCursor FVanha;
  bool FPaalla = true;
};

// Six upper-case hexadecimal digits, red, green, blue.
QString PrintToFileHtmlVari(TColor Vari) {
  // ColorToRGB turns a system colour into plain numbers first. Red is in the lowest byte, so the
  // bytes are written from the lowest up, each padded to two digits: 0xC805FF becomes FF05C8.
  const TColor c = ColorToRGB(Vari);
  return QStringLiteral("%1%2%3")
      .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
      .toUpper();
}

// Text shown as text in a page, whatever it holds.
QString PrintToFileTeksti(const QString& S) {
  return HtmlEscape(S, HtmlLineBreaksBlank, HtmlQuotesEscapeBoth, true);
}

// A file or folder name in a link: every byte outside the unreserved
// characters percent-encoded, so blanks, "#", "?" and "%" stay part of it.
QString PrintToFileLinkki(const QString& Nimi) {
  // The second argument lists characters left as they are, so the brackets of a numbered folder
  // stay readable: "jakso 1(2)" becomes "jakso%201(2)". A slash would be encoded too, so pass one
  // name at a time, not a path.
  return QString::fromLatin1(QUrl::toPercentEncoding(Nimi, QByteArrayLiteral("()")));
}

// "." and ".." are no folders of their own, and an empty name is the
// chosen folder itself.
bool PrintToFileKelvotonKansio(const QString& Nimi) {
  // A name made of dots alone is refused whatever its length, as the dot count then equals the
  // size. "1.a" has one dot in three characters and passes.
  const QString t = Nimi.trimmed();
  return t.isEmpty() || t.count(QLatin1Char('.')) == t.size();
}

const QString PrintToFileLinkkiTyyli =
    QStringLiteral("font-weight : bold; font-size : 10pt; font-family : 'Arial'; text-align : ");

// UTF-8 with a byte-order mark, every line ended by CR LF.
void PrintToFileKirjoita(const QString& Tiedosto, const QStringList& Rivit) {
  // The page is put together in memory and written in one go, so a short write shows as a size
  // mismatch. Both failures throw, and the index writers catch them.
  QFile f(Tiedosto);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw EInOutError(Format("Cannot create file %s", {Tiedosto}));
  QByteArray data("\xEF\xBB\xBF");
  for (const QString& r : Rivit) data += (r + QStringLiteral("\r\n")).toUtf8();
  if (f.write(data) != data.size()) throw EInOutError(Format("Cannot write file %s", {Tiedosto}));
  f.close();
  AllowShellOpenFile(Tiedosto);
}

// The kind of an object as the index pages group them.
int PrintToFileLaji(const TVakriBaseClass* O) {
  // The numbers double as the row positions of the dialog list: TaytaTulostettavat adds the rows
  // in this order through PrintToFileLajiOtsikko and LueRastitetut reads the ticks by the same
  // positions. A change here has to be made in all three.
  switch (O ? O->Tyyppi() : 0) {
    case vakrityyppi::Luokka: return 0;
    case vakrityyppi::Opettaja: return 1;
    case vakrityyppi::Huone: return 2;
    case vakrityyppi::Henkilokunta: return 3;
    default: return 4;
  }
}

QString PrintToFileLajiOtsikko(int Laji) {
  switch (Laji) {
    case 0: return LocText(15, QStringLiteral("Luokat"));
    case 1: return LocText(6, QStringLiteral("Opettajat"));
    case 2: return LocText(19, QStringLiteral("Opetustilat"));
    case 3: return LocText(41, QStringLiteral("Henkilökunta"));
    default: return LocText(40, QStringLiteral("Muut resurssit"));
  }
}

// Keeps objects of different kinds apart in one folder: with the texts given here a class and a
// room both called A1 become lk_a1.html and Hne_a1.html. The object must not be null; the caller
// leaves the page before this call if it is.
QString PrintToFileEtuliite(const TVakriBaseClass* O) {
  switch (O->Tyyppi()) {
    case vakrityyppi::Oppilas: return LocText(2597, QStringLiteral("Opp"));
    case vakrityyppi::Opettaja: return LocText(6593, QStringLiteral("Opt"));
    case vakrityyppi::Huone: return LocText(6594, QStringLiteral("Hne"));
    case vakrityyppi::Luokka: return LocText(1554, QStringLiteral("lk"));
    default: return LocText(1515, QStringLiteral("Muu"));
  }
}

}  // namespace

QString VientiKansio(const QString& Polku) {
  // An empty path stays empty, which lets a caller tell "no folder chosen" from a real one.
  if (Polku.isEmpty()) return {};
  return ForceFullPath(QDir::fromNativeSeparators(Polku), false);
}

// ---------------------------------------------------------------------------
// HTML pages

TVakriHtmlLukkariTuloste::TVakriHtmlLukkariTuloste() {
  // Tulosta closes a folder at every change of period, so the pages have to arrive grouped by
  // period. Printed object by object, the same period would come up again and get another folder.
  SetTulosteTyyppi(ttVakriTyojarjestys);
  SetTunniste(QByteArrayLiteral("lukkari"));
  SetTulostaOliotJaksottain(true);
}

void TVakriHtmlLukkariTuloste::AlustaValintaLomake() {
  TVakriLukkariTuloste::AlustaValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  // Done after the inherited setup, so whatever that did to these boxes, they end up enabled here.
  for (const char* n : {"VakriLukkari_Luokat", "VakriLukkari_Opettajat", "VakriLukkari_Huoneet",
                        "VakriLukkari_MuutRes", "VakriLukkari_Henkilot", "VakriLukkari_OpeNimet"})
    if (TCheckBox* c = s->Chk(QString::fromLatin1(n))) c->SetEnabled(true);
}

void TVakriHtmlLukkariTuloste::TaytaTulostettavat() {
  TTulostusValintaForm* f = VakriTulostusValintaForm();
  if (!f) return;
  // Items and ListaNumerot are filled side by side and must stay equally long. The rows stand for
  // kinds, so -1 takes the place of an object's number.
  f->Lista->Items()->Clear();
  f->ListaNumerot.clear();
  // Classes, teachers, rooms, staff, other resources: kinds, not objects.
  for (int laji = 0; laji < 5; ++laji) {
    f->Lista->Items()->Add(PrintToFileLajiOtsikko(laji));
    f->ListaNumerot.push_back(-1);
    f->Lista->SetChecked(laji, true);
  }
}

void TVakriHtmlLukkariTuloste::LueRastitetut() {
  TTulostusValintaForm* f = VakriTulostusValintaForm();
  // The ticks are read only from a list of exactly five rows, the one TaytaTulostettavat builds.
  // With another list or no dialog the flags keep their earlier values and still decide what is
  // printed.
  if (f && f->Lista->Count() == 5) {
    FTulostaHtmlLk = f->Lista->Checked(0);
    FTulostaHtmlOpe = f->Lista->Checked(1);
    FTulostaHtmlHne = f->Lista->Checked(2);
    FTulostaHtmlHlo = f->Lista->Checked(3);
    FTulostaHtmlMuu = f->Lista->Checked(4);
  }
  TSafeTList* r = Rastitetut();
  r->Clear();
  if (TVakriKoulu* k = Koulu()) {
    const std::pair<bool, TSafeTList*> lajit[] = {{FTulostaHtmlLk, k->Luokat()},
                                                  {FTulostaHtmlOpe, k->Opettajat()},
                                                  {FTulostaHtmlHne, k->Huoneet()},
                                                  {FTulostaHtmlHlo, k->Henkilokunta()},
                                                  {FTulostaHtmlMuu, k->MuutResurssit()}};
    // Turns ticked kinds into objects in the fixed order of the table: with rows 0 and 2 ticked,
    // the whole class list comes first and then the whole room list. A kind that is off or has no
    // list adds nothing.
    for (const auto& [paalla, lista] : lajit)
      for (int i = 0; paalla && lista && i < lista->Count(); ++i) r->Add(lista->Items(i));
  }
  if (f) AlustaValintaLomake();
}

QString TVakriHtmlLukkariTuloste::Otsikko() const {
  return LocText(2875, QStringLiteral("Työjärjestykset:")) + QLatin1Char(' ') + (Koulu() ? Koulu()->Kuvaus() : QString());
}

void TVakriHtmlLukkariTuloste::KerroIndeksiVirhe() const {
  VakriMessageBox(LocText(2874, QStringLiteral("HTML-työjärjestysten index-sivua ei voitu luoda")),
                  LocText(2873, QStringLiteral("Virhe HTML-tulostuksessa")), MB_OK);
}

// A failed write is told to the user and returned as false. Tulosta does not look at the result,
// so one missing index page does not stop the remaining periods.
bool TVakriHtmlLukkariTuloste::KirjoitaJaksonIndeksi(const QString& Kansio, TJakso* Jakso,
                                                     const std::vector<TSivuTiedosto>& Sivut) const {
  const QString otsikko = PrintToFileTeksti(Otsikko());
  const QString otsikkoVari = PrintToFileHtmlVari(VakriVarit().clTulostusOtsikkoTausta);
  // This colour carries its own "#", while the two background colours are bare digits and get
  // theirs in the markup below.
  const QString tekstiVari =
      OnkoTummaVari(ColorToRGB(VakriVarit().clTulostusOtsikkoTausta), 100) ? QStringLiteral("#FFFFFF") : QStringLiteral("#000000");
  const QString soluVari = PrintToFileHtmlVari(VakriVarit().clTulostusValituntiTausta);
  QStringList r;
  r << QStringLiteral("<HTML>") << QStringLiteral("<HEAD>")
    << QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">")
    << QStringLiteral("<META NAME=\"GENERATOR\" CONTENT=\"Orvex Drevmalonik Vakri Q2\">")
    << QStringLiteral("<TITLE>") + otsikko + QStringLiteral("</TITLE>") << QStringLiteral("</HEAD>")
    << QStringLiteral("<BODY leftmargin='25'>");
  r << QStringLiteral("<H2 style=\"font-family : 'Arial';\">") + otsikko + QStringLiteral("</H2>")
    << QStringLiteral("<H3 style=\"font-family : 'Arial';\">") + PrintToFileTeksti(Jakso ? Jakso->Caption() : QString()) +
           QStringLiteral("</H3>")
    << QStringLiteral("<TABLE style=\"font-size : 10pt; font-family : 'Arial';\">");
  int solut = 0;
  // Kinds run from 0 to 4, so -1 differs from them all and the first page gets a heading without
  // the blank row that separates later groups.
  int edellinen = -1;
  for (const TSivuTiedosto& s : Sivut) {
    // Rows hold three cells. With four classes and a room, the class heading is followed by a row
    // of three and a row of one; the room then ends that short row, adds a blank one and its own
    // heading, and starts counting from 0 again.
    if (solut % 3 == 0) {
      r << QStringLiteral("</TR><TR>");
      solut = 0;
    }
    const int laji = PrintToFileLaji(s.Olio);
    // A heading is written whenever the kind differs from the page before, so pages of one kind
    // must stand together in Sivut or their heading repeats.
    if (laji != edellinen) {
      if (edellinen >= 0) r << QStringLiteral("</TR><TR><TD>&nbsp;</TD></TR><TR>");
      r << QStringLiteral("<TD colspan = '3' style=\"font-weight : bold; border : 1px solid #000000; font-size : 10pt; "
                          "font-family : 'Arial'; text-align : center; vertical-align : center; background-color : #") +
               otsikkoVari + QStringLiteral("; color : ") + tekstiVari + QStringLiteral("\">") +
               PrintToFileTeksti(PrintToFileLajiOtsikko(laji)) + QStringLiteral("</TD></TR><TR>");
      edellinen = laji;
      solut = 0;
    }
    // The link is the bare file name, which works because the index lies in the same folder as its
    // pages. Name and caption are encoded differently: one for an address, the other for page
    // text.
    r << QStringLiteral("<TD style=\"background-color : #") + soluVari + QStringLiteral(";\"><A HREF=\"") +
             PrintToFileLinkki(s.Nimi) + QStringLiteral("\">") +
             PrintToFileTeksti(s.Olio ? s.Olio->Caption() : QString()) + QStringLiteral("</A></TD>");
    ++solut;
  }
  r << QStringLiteral("</TR></TABLE>") << QStringLiteral("<HR>") << QStringLiteral("<TABLE WIDTH=\"100%\" ><TR>");
  r << QStringLiteral("<TD style=\"") + PrintToFileLinkkiTyyli + QStringLiteral("left;\">") +
           FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), Now()) + QStringLiteral("</TD> ");
  r << QStringLiteral("<TD style=\"") + PrintToFileLinkkiTyyli +
           QStringLiteral("right;\"><A HREF=\"https://www.orvex.fi/\">Orvex</A> Vakri ") +
           PrintToFileTeksti(ShortVersionText(TVersiotieto::VakriVersion())) + QStringLiteral("</TD>");
  r << QStringLiteral("</TR></TABLE>") << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
  try {
    PrintToFileKirjoita(Kansio + QStringLiteral("index.html"), r);
  } catch (const Exception&) {
    KerroIndeksiVirhe();
    return false;
  }
  return true;
}

bool TVakriHtmlLukkariTuloste::KirjoitaPaaIndeksi(const std::vector<std::pair<QString, TJakso*>>& Kansiot) const {
  const QString otsikko = PrintToFileTeksti(Otsikko());
  QStringList r;
  r << QStringLiteral("<HTML>") << QStringLiteral("<HEAD>")
    << QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">")
    << QStringLiteral("<META NAME=\"GENERATOR\" CONTENT=\"Orvex Vakri Q2\">")
    << QStringLiteral("<TITLE>") + otsikko + QStringLiteral("</TITLE>") << QStringLiteral("</HEAD>")
    << QStringLiteral("<BODY leftmargin='25'>")
    << QStringLiteral("<H2 style=\"font-family : 'Arial';\">") + otsikko + QStringLiteral("</H2>");
  // The slash before index.html is added outside PrintToFileLinkki, which would otherwise encode
  // it. The links are relative, so the whole export folder can be moved.
  for (const auto& [kansio, jakso] : Kansiot)
    r << QStringLiteral("<A HREF=\"") + PrintToFileLinkki(kansio) + QStringLiteral("/index.html\">") +
             PrintToFileTeksti(jakso ? jakso->Caption() : QString()) + QStringLiteral("</A><BR>");
  r << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
  try {
    PrintToFileKirjoita(FTiedostoPolku + QStringLiteral("index.html"), r);
  } catch (const Exception&) {
    KerroIndeksiVirhe();
    return false;
  }
  return true;
}

void TVakriHtmlLukkariTuloste::Tulosta() {
  if (!NaytaValintaLomake(true)) return;
  // Refusing the folder question ends the run, and the report has to be released here because
  // nothing later will do it.
  if (FOnKysyTallennusPolku && !FOnKysyTallennusPolku(this)) {
    Vapauta(nullptr);
    return;
  }
  if (FTiedostoPolku.isEmpty()) SetTiedostoPolku(QDir::currentPath());
  TPrintToFileOdota odota;
  TTulostusTauluSelkar* taulu = Taulu();
  // The run releases the report itself once the index pages are written.
  taulu->OnClose = nullptr;
  // Together with SetTiedosto in the loop this sends each page to a file of its own.
  taulu->SetSplitFiles(true);
  taulu->SetTilasto(false);

  // The pages of the period being written and the names used in it.
  std::vector<TSivuTiedosto> sivut;
  QStringList kaytetyt;
  std::vector<std::pair<QString, TJakso*>> kansiot;
  QStringList kaytetytKansiot;
  QString kansioNimi, kansio;
  TJakso* jakso = nullptr;
  bool alkanut = false;
  // Works on the variables of the period being left, which it captures by reference, so it must be
  // called before jakso, kansioNimi and kansio get new values.
  auto lopetaJakso = [&] {
    KirjoitaJaksonIndeksi(kansio, jakso, sivut);
    kansiot.emplace_back(kansioNimi, jakso);
    sivut.clear();
  };
  bool elossa = true;
  try {
    LueRastitetut();
    KeraaTulostettavat();
    LueValintaLomake();
    elossa = SivuSilmukka([&] {
      TVakriBaseClass* olio = TulOlio();
      // The flag is needed because jakso starts as null: a first page without a period would
      // otherwise look like no change and would get no folder.
      if (!alkanut || Jakso() != jakso) {
        if (alkanut) lopetaJakso();
        alkanut = true;
        jakso = Jakso();
        // Finished periods are already in kansiot, so a third period without a usable caption
        // becomes jakso3.
        kansioNimi = RemoveInvalidFileNameChars(jakso ? jakso->Caption() : QString()).trimmed();
        // A name that would be the chosen folder or its parent, or one an
        // earlier period took, gets one of its own.
        if (PrintToFileKelvotonKansio(kansioNimi))
          kansioNimi = QStringLiteral("jakso%1").arg(kansiot.size() + 1);
        const QString perus = kansioNimi;
        // Case is ignored because some file systems treat "Syksy" and "syksy" as one folder. The
        // second of them becomes "syksy(2)", and the number grows until the name is free.
        for (int n = 2; kaytetytKansiot.contains(kansioNimi, Qt::CaseInsensitive); ++n)
          kansioNimi = QStringLiteral("%1(%2)").arg(perus).arg(n);
        kaytetytKansiot << kansioNimi;
        kansio = ForceFullPath(FTiedostoPolku + kansioNimi + QLatin1Char('/'), false);
        // File names need to differ only within one folder, so the list starts afresh with the
        // period.
        kaytetyt.clear();
      }
      // Comes after the change of period, so a period whose page has no object still gets its
      // folder and index.
      if (!olio) return;
      QString nimi = kansio +
                     RemoveInvalidFileNameChars(PrintToFileEtuliite(olio) + QLatin1Char('_') + olio->LyhCaption().toLower()) +
                     QStringLiteral(".html");
      // Two objects of one kind can share a short caption, and without this the later page would
      // take the name of the earlier one.
      if (kaytetyt.contains(nimi)) nimi = TFileUtils::CreateUniqueFilename(nimi);
      taulu->SetTiedosto(nimi);
      kaytetyt << nimi;
      // The file name must be set before the page is printed. A page for which TulostaLukkariSivu
      // gives false is not linked from the index.
      if (TulostaLukkariSivu()) sivut.push_back({QFileInfo(nimi).fileName(), olio});
    });
    // The loop closes a period only when the next one begins, so the last is closed here. With no
    // pages at all the main index is still written, without links.
    if (elossa) {
      if (alkanut) lopetaJakso();
      KirjoitaPaaIndeksi(kansiot);
    }
  } catch (...) {
    // After a failure the cursor comes back first, then the main index is opened if there is one,
    // the report is released and the exception goes on to the caller.
    odota.Palauta();
    const QString avattava = FTiedostoPolku + QStringLiteral("index.html");
    if (QFileInfo::exists(avattava)) (void)ShellOpen(avattava);
    if (elossa) Vapauta(nullptr);
    throw;
  }
  odota.Palauta();
  // When the loop reports that the run was cut short, no member is touched any more, not even to
  // release the report.
  if (!elossa) return;
  const QString avattava = FTiedostoPolku + QStringLiteral("index.html");
  (void)ShellOpen(avattava);
  Vapauta(nullptr);
}

// ---------------------------------------------------------------------------
// iCalendar files

TVakriICalendarExport::TVakriICalendarExport() {
  // An empty key means the file-per-page choice is not stored: TallennaOptiot returns early and
  // LueOptiot starts from true.
  SetTunniste(QByteArray());
  SetTulosteTyyppi(ttICalendar);
}

void TVakriICalendarExport::TallennaOptiot(QByteArray& Options) {
  TVakriCustomLukkariTuloste::TallennaOptiot(Options);
  // Without a settings key the choice is not kept.
  if (Tunniste().isEmpty() || Options.size() < 97) return;
  TTulostusValintaForm* f = VakriTulostusValintaForm();
  // The size check above guarantees that index 96 exists; shorter options are left as they are,
  // not extended.
  if (f) Options[96] = f->SplitFiles->Checked() ? '1' : '0';
}

void TVakriICalendarExport::LueOptiot(const QByteArray& Options) {
  TVakriCustomLukkariTuloste::LueOptiot(Options);
  // With an empty key the stored options are not consulted and the choice is true. The box in the
  // dialog is then set to match, and LueValintaLomake reads it back when the run starts.
  FSplitFiles = Tunniste().isEmpty() || LueOptioLippu(Options, 97, true);
  if (TTulostusValintaForm* f = VakriTulostusValintaForm()) f->SplitFiles->SetChecked(FSplitFiles);
}

void TVakriICalendarExport::LueValintaLomake() {
  TVakriCustomLukkariTuloste::LueValintaLomake();
  if (TTulostusValintaForm* f = VakriTulostusValintaForm()) FSplitFiles = f->SplitFiles->Checked();
}

// Shared start of both calendar runs. On false the caller must return at once without touching the
// report, since a refused folder question has already released it.
bool TVakriICalendarExport::KysyKohde() {
  // No shading or stretching for calendar files.
  if (!NaytaValintaLomake(false)) return false;
  if (FOnKysyTallennusPolku && !FOnKysyTallennusPolku(this)) {
    Vapauta(nullptr);
    return false;
  }
  if (FTiedostoPolku.isEmpty()) SetTiedostoPolku(QDir::currentPath());
  return true;
}

// Has to be the last call of a run: the folder path is read from the report before Vapauta
// releases it.
void TVakriICalendarExport::Lopeta() {
  // The chosen folder itself, not what else lies below it.
  AllowShellOpenFile(FTiedostoPolku);
  (void)ShellOpen(FTiedostoPolku);
  Vapauta(nullptr);
}

void TVakriICalendarExport::Tulosta() {
  if (!KysyKohde()) return;
  TPrintToFileOdota odota;
  bool elossa = true;
  try {
    // Both live outside the loop, so without splitting the calendar text of successive pages
    // gathers in one output. Four pages then end in one file, and with splitting in four.
    TExportOutput out;
    TCalendarExporter x;
    LueValintaLomake();
    LueRastitetut();
    KeraaTulostettavat();
    QStringList kaytetyt;
    bool sivuja = false;
    elossa = SivuSilmukka([&] {
      TJakso* jakso = Jakso();
      TVakriBaseClass* olio = TulOlio();
      if (!jakso || !olio || !Koulu()) return;
      // Set only for a page with period, object and school, so a run without such a page saves no
      // joint file.
      sivuja = true;
      TSafeTList sijoitukset;
      const TPvmArray& paivat = jakso->Paivat();
      // A period without days skips the search, but the export below still runs with an empty
      // list, so when splitting the page still gets its file.
      if (!paivat.empty()) {
        Koulu()->GetSijoitukset(olio, &sijoitukset, paivat, 0, nullptr, true,
                                TulostaVainValittuJjarj() ? jakso : nullptr, false, 0, thVakriUser);
        // Without the limit to the chosen timetable, placements of the same resource in other
        // schools are added to the list. The own school is passed over because its placements were
        // fetched just above.
        if (!TulostaVainValittuJjarj())
          if (TVakriKoulutManagerClient* talk = VakriTalk()) {
            TToistenKoulujenResurssit toiset;
            talk->FindResurssinKoulut(olio, toiset, paivat);
            for (const auto& t : toiset)
              if (t && t->Koulu && t->Koulu != Koulu() && t->Resurssit && t->Resurssit->Count() > 0)
                t->Koulu->GetSijoitukset(t->Resurssit.get(), &sijoitukset, paivat, 0, nullptr, false, nullptr, false, 0,
                                         thVakriUser);
          }
      }
      // Starts output and exporter afresh, so that a file does not repeat the pages before it.
      if (FSplitFiles) {
        out.Init();
        x.Init();
      }
      x.GetICalendar(&out, &sijoitukset, olio, nullptr, 0, 0);
      x.Clear();
      if (!FSplitFiles) return;
      // A teacher and a room of one short caption get a file each.
      QString nimi = FTiedostoPolku + RemoveInvalidFileNameChars(Format("iCal_%s_%s.ics", {jakso->Caption(),
                                                                                          olio->LyhCaption()}));
      if (kaytetyt.contains(nimi)) nimi = TFileUtils::CreateUniqueFilename(nimi);
      kaytetyt << nimi;
      out.SaveToFile(nimi);
      AllowShellOpenFile(nimi);
    });
    // The joint file is written after the loop, when the pages are gathered, and not if the run
    // was cut short.
    if (elossa && !FSplitFiles && sivuja) {
      TSafeTList jaksot;
      jaksot.CopyFrom(*TulJaksot());
      // The list is there for the file name; if no periods were chosen, the report's current one
      // names the file.
      if (jaksot.Count() == 0 && Jakso()) jaksot.Add(Jakso());
      const QString nimi =
          FTiedostoPolku + RemoveInvalidFileNameChars(Format("iCal_%s.ics", {JaksoListaCaption(&jaksot)}));
      out.SaveToFile(nimi);
    }
  } catch (...) {
    // Files saved before the failure stay, so the folder is opened and the report released before
    // the exception goes on.
    odota.Palauta();
    if (elossa) Lopeta();
    throw;
  }
  odota.Palauta();
  if (elossa) Lopeta();
}

// ---------------------------------------------------------------------------
// The RUZE file

TVakriICalendarRUZEExport::TVakriICalendarRUZEExport() { SetTulosteTyyppi(ttICalendarRUZE); }

// One ticked row replaces the object list, as the result is a single file whatever the dialog
// would otherwise offer.
void TVakriICalendarRUZEExport::TaytaTulostettavat() {
  TTulostusValintaForm* f = VakriTulostusValintaForm();
  if (!f) return;
  f->Lista->Items()->Clear();
  f->ListaNumerot.clear();
  f->Lista->Items()->Add(LocText(2602, QStringLiteral("Tiedosto")));
  f->ListaNumerot.push_back(-1);
  f->Lista->SetChecked(0, true);
}

void TVakriICalendarRUZEExport::LueRastitetut() {
  // The one item is the file, not an object.
  Rastitetut()->Clear();
  if (VakriTulostusValintaForm()) AlustaValintaLomake();
}

void TVakriICalendarRUZEExport::Tulosta() {
  if (!KysyKohde()) return;
  TPrintToFileOdota odota;
  try {
    TExportOutput out;
    TCalendarExporter x;
    x.SetRUZE(true);
    // One list for the whole run: the placements of successive periods are added to it and
    // exported together in a single call after the loop.
    TSafeTList sijoitukset;
    LueValintaLomake();
    KeraaTulostettavat();
    // The periods chosen in the dialog, else the one the report was given.
    TSafeTList jaksot;
    jaksot.CopyFrom(*TulJaksot());
    if (jaksot.Count() == 0 && Jakso()) jaksot.Add(Jakso());
    if (TVakriKoulu* k = Koulu())
      for (int i = 0; i < jaksot.Count(); ++i) {
        auto* jakso = static_cast<TJakso*>(jaksot.Items(i));
        if (!jakso) continue;
        // Makes this the report's current period even if it has no days, so after the loop Jakso()
        // is the last period of the list, not the one the run began with.
        SetJakso(jakso);
        if (jakso->Paivat().empty()) continue;
        // No object is given here, unlike in the page-by-page export, so the search is not tied to
        // one class, teacher or room.
        k->GetSijoitukset(nullptr, &sijoitukset, jakso->Paivat(), 0, nullptr, true, nullptr, true, 0, thVakriUser);
      }
    x.GetICalendar(&out, &sijoitukset, nullptr, nullptr, 0, 0);
    x.Clear();
    // Without a school the name part is left empty and the file is still written, with an empty
    // list of placements.
    const QString nimi =
        TiedostoPolku() + RemoveInvalidFileNameChars(Format("RUZE_%s_%s.ics", {Koulu() ? Koulu()->Kuvaus() : QString(),
                                                                                JaksoListaCaption(&jaksot)}));
    out.SaveToFile(nimi);
  } catch (...) {
    // No page loop runs here, so there is no check for a run cut short: the report is still there
    // and Lopeta releases it on both ways out.
    odota.Palauta();
    Lopeta();
    throw;
  }
  odota.Palauta();
  Lopeta();
}
