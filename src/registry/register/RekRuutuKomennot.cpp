// Commands of the register controller that act on many cards at once: the
// cards between the schools of a shared registry, the maintenance commands
// (Varda identifiers, the Varda transfer, recommended fields, photos in
// bulk) and the study-record commands of the course, curriculum and
// year-class registers. Each sends one request and shows what the server
// did.
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <memory>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/Juppari.h"
#include "controls/OptionReq.h"
#include "controls/PickCodeMany.h"
#include "controls/SiirtoListBox.h"
#include "controls/askoptionsfrm.h"
#include "controls/kysyrivi.h"
#include "controls/skctrls.h"
#include "platform/Dialogs.h"
#include "platform/FileUtils.h"
#include "platform/Graphics.h"
#include "platform/Imaging.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/Printers.h"
#include "platform/StringList.h"
#include "print/SrvGrid.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusForm.h"
#include "print/TulostusGrid.h"
#include "print/TulostusPaaGrid.h"
#include "print/VirtPrinter.h"
#include "print/TulostusTauluSelkar.h"
#include "record/SelkarKentat.h"
#include "record/kenttamaar.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "registry/register/KurssiToSuor.h"
#include "registry/register/RekRuutu.h"
#include "registry/cardeditor/ImageUtils.h"
#include "registry/cardeditor/MassaKuvantuontiFrm.h"
#include "registry/register/RekRuutuKomennot.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "session/CliTalk.h"
#include "session/ConnectionVariables.h"
#include "session/JuppariForm.h"
#include "session/MessageListService.h"
#include "session/SkCliTalk.h"
#include "session/VuzirHook.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"

namespace {

// Null without a server connection. The callers below then use school 0, which leaves their school
// searches without the narrowing to the user's own school.
TClientOikeudet* KomentoOikeudet() {
  TVuDerovuTalk* talk = SelkarTalk();
  return talk ? talk->Oikeudet() : nullptr;
}

// Keeps the card editor from releasing its card while a command's dialogs
// are open; every way out clears the block.
class TVapautusEsto {
 public:
  // Edit may be null, and then both ends of the scope do nothing. The destructor writes false and
  // not an earlier value, so a second scope on the same editor inside this one would lift the
  // block when it ends, before the outer scope does.
  explicit TVapautusEsto(THenkEdit* Edit) : FEdit(Edit) {
    if (FEdit) FEdit->SetEstaVapautus(true);
  }
  ~TVapautusEsto() {
    if (FEdit) FEdit->SetEstaVapautus(false);
  }

 private:
  THenkEdit* FEdit;
};

// The @^@ inside this pattern is the mark that the pick lists split a row's text on. It has to
// stay the same as the string given to SetErotin here and in PoistaKouluClick, or the school and
// its type would not land in their two columns.
const QString KouluAakkostus = QStringLiteral("K2&\"@^@\"&K88^L3");

// The schools of a search as rows of a two-column pick list.
void TaytaKoulut(TPickManyForm& Lista, const QString& HakuRivi) {
  // The old rows and columns go before the two columns are added, so the order of calls matters.
  // Without a connection the list still gets its headings but no rows, and the dialog opens empty.
  Lista.Clear();
  Lista.SetErotin(QStringLiteral(" @^@"));
  Lista.AddColumn(LocText(60, QStringLiteral("Koulu")));
  Lista.AddColumn(LocText(5320, QStringLiteral("Oppilaitostyyppi")));
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  TPikaHakuOsumat osumat;
  talk->HaeHaku(QStringLiteral("KoulunTiedot"), HakuRivi, KouluAakkostus, osumat);
  for (const TPikaHakuOsuma& o : osumat) Lista.Add(o.Numero, o.Nimi);
}

// Splits a server text into lines. Line ends are made alike first, and then empty lines are
// dropped from the end only: "a\r\n\r\nb\r\n" gives "a", "", "b". An empty text splits into one
// empty line, which is dropped too, so the result is an empty list. NaytaSiirronYhteenveto relies
// on that to tell whether there is anything to show.
QStringList Rivit(const QString& Teksti) {
  QString t = Teksti;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  QStringList l = t.split(QLatin1Char('\n'));
  while (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
  return l;
}

void NaytaRivit(const QString& Otsikko, const QStringList& Rivit) {
  TSafeStringList lista;
  for (const QString& r : Rivit) lista.Add(r);
  ShowMessageList(Otsikko, &lista, 100, moAuto);
}

// The photo's bytes as stored: the picture decoded and written as JPEG.
// A file that is no picture raises.

}  // namespace

// ---------------------------------------------------------------------------
// Helpers shared with the student register's commands

QByteArray KuvaTuontiVastaus(const TKuvaTuonti& Tuonti) {
  // Packs the result of the photo search so that it can travel in the Data of a TRekAliIkkuna.
  // Three 32-bit counts come first, then for each photo the card number, the length of the path
  // and the path. A result with one photo whose path takes 10 bytes is 12 + 8 + 10 = 30 bytes.
  // LueKuvaTuonti reads the same layout, so the two must be changed together.
  QByteArray d = IntToRaw(Tuonti.EiLuvallisia) + IntToRaw(Tuonti.Konflikteja) + IntToRaw(Tuonti.Tunnistamattomia);
  for (const auto& [kortti, polku] : Tuonti.Tuotavat) {
    // The length written below is that of the UTF-8 bytes, not of the characters: an "ä" in a
    // folder name counts as two. Taking it from the QString would put the reader out of step at
    // the first such path.
    const QByteArray p = polku.toUtf8();
    d += IntToRaw(kortti) + IntToRaw(static_cast<int32_t>(p.size())) + p;
  }
  return d;
}

TKuvaTuonti LueKuvaTuonti(const QByteArray& Data) {
  TKuvaTuonti t;
  // Less than the three counts is treated as no result at all, for instance the empty Data of a
  // request that nobody filled.
  if (Data.size() < 12) return t;
  t.EiLuvallisia = RawToInt(Data.mid(0, 4));
  t.Konflikteja = RawToInt(Data.mid(4, 4));
  t.Tunnistamattomia = RawToInt(Data.mid(8, 4));
  qsizetype i = 12;
  // Eight bytes are needed for the card number and the path length before either is read; a
  // shorter tail ends the loop.
  while (i + 8 <= Data.size()) {
    const int32_t kortti = RawToInt(Data.mid(i, 4));
    const int32_t n = RawToInt(Data.mid(i + 4, 4));
    // A negative length, or one that runs past the end of the data, stops the reading. The photos
    // read before it are kept, and the counts as well.
    if (n < 0 || i + 8 + n > Data.size()) break;
    t.Tuotavat.emplace_back(kortti, QString::fromUtf8(Data.mid(i + 8, n)));
    i += 8 + n;
  }
  return t;
}

// Runs the photo search window for a request made by KuvaMassatuontiClick. HakuRivi brings the
// folder and Tag 1 the permission for SetSalliLupaMuutos. Back go Ok and, when it is true, the
// packed photos and counts in Data. After a cancel Data is left as it came, so the caller has to
// test Ok first.
void AjaMassaKuvantuonti(TCustomForm* Omistaja, TKanta* Kanta, TRekAliIkkuna& Pyynto) {
  auto ikkuna = std::make_unique<TMassaKuvantuontiRuutu>(Omistaja);
  ikkuna->SetPolku(Pyynto.HakuRivi);
  ikkuna->SetKanta(Kanta);
  ikkuna->SetSalliLupaMuutos(Pyynto.Tag == 1);
  CenterForm(ikkuna.get(), Omistaja);
  ikkuna->ShowModal();
  if (Application->Terminated()) {
    // While the program is closing, the window is let go from the unique_ptr and not deleted here.
    // Ok and Data are not touched on this path.
    ikkuna.release();
    return;
  }
  Pyynto.Ok = ikkuna->ClickedOk();
  if (!Pyynto.Ok) return;
  TKuvaTuonti t;
  for (const TPikaHakuOsuma& o : ikkuna->GetTuotavat()) t.Tuotavat.emplace_back(o.Numero, o.Nimi);
  t.EiLuvallisia = ikkuna->EiLuvallisia();
  t.Konflikteja = ikkuna->Konflikteja();
  t.Tunnistamattomia = ikkuna->Tunnistamattomia();
  Pyynto.Data = KuvaTuontiVastaus(t);
}

// Takes apart a reply of two parts, each with a 32-bit byte length before it. Lengths 4 and 0 make
// a reply of 4 + 4 + 4 = 12 bytes and give a filled Eka, an empty Toka and true. An empty part is
// thus a valid answer, while an empty reply is not. Bytes after the second part are not looked at.
// Use the parts only when the result is true.
bool LueKaksiOsaa(const QByteArray& Vastaus, QByteArray& Eka, QByteArray& Toka) {
  Eka.clear();
  Toka.clear();
  qsizetype i = 0;
  QByteArray* osat[] = {&Eka, &Toka};
  for (QByteArray* o : osat) {
    if (i + 4 > Vastaus.size()) return false;
    const int32_t n = RawToInt(Vastaus.mid(i, 4));
    // The length is checked against what is left before anything is copied. If the second part
    // fails here, the first is emptied as well, so half a reply is not taken for a whole one.
    if (n < 0 || i + 4 + n > Vastaus.size()) {
      Eka.clear();
      Toka.clear();
      return false;
    }
    *o = Vastaus.mid(i + 4, n);
    i += 4 + n;
  }
  return true;
}

namespace {

// Puts the printer's orientation back whatever happens.
class TSuuntaTalteen {
 public:
  // The orientation is saved even when Pysty is false, because the printing that follows may
  // change it. With true the page is also turned upright at once. Without a printer there is
  // nothing to save or to restore.
  explicit TSuuntaTalteen(bool Pysty) {
    if (!GlobalPrinter) return;
    GlobalPrinter->SaveOrientation();
    if (Pysty) GlobalPrinter->SetOrientation(vpoPortrait);
  }
  ~TSuuntaTalteen() {
    if (GlobalPrinter) GlobalPrinter->RestoreOrientation();
  }
  // A copy would have a destructor of its own and restore the orientation a second time, so
  // copying is ruled out.
  TSuuntaTalteen(const TSuuntaTalteen&) = delete;
  TSuuntaTalteen& operator=(const TSuuntaTalteen&) = delete;
};

// The layouts need a page size even when no printer is installed, so an upright page of 21000 by
// 29700 is used then, in the same units as the printer's own figures.
int SivunLeveys() { return GlobalPrinter ? GlobalPrinter->PageWidthmm() : 21000; }
int SivunKorkeus() { return GlobalPrinter ? GlobalPrinter->PageHeightmm() : 29700; }

// A server grid's result printed as it stands, when the user picks a target.
void TulostaServerGrid(TCustomForm* Ikkuna, TKanta* Kanta, const QString& Nimi, const QByteArray& Grid, int HeaderRivi) {
  // Declared before the print object and so destroyed after it: the orientation comes back only
  // when the printing form is gone. The two functions below depend on the same order.
  TSuuntaTalteen suunta(false);
  auto t = std::make_unique<TTulostusTauluSelkar>(Ikkuna);
  t->SetKanta(Kanta);
  t->SetTulosteNimi(Nimi);
  t->ShowForm();
  // The target is asked before the grid is parsed, so a user who turns the print down does not
  // wait for the layout.
  if (t->TulostusKohde() == Hylkaa) return;
  TCursorScope odotus;
  TServerGrid g;
  g.SetDataString(Grid);
  t->ParseSrvGrid(&g, HeaderRivi, false);
  t->Print();
}

// The receipt of a started Varda transfer.
void TulostaVardaKuitti(TCustomForm* Ikkuna, TKanta* Kanta, TDateTime Alku) {
  // The receipt is forced upright, unlike the grid prints, which keep the orientation the printer
  // has.
  TSuuntaTalteen suunta(true);
  auto t = std::make_unique<TTulostusTauluSelkar>(Ikkuna);
  t->SetKanta(Kanta);
  t->SetTilasto(true);
  t->SetTulosteNimi(LocText(30739, QStringLiteral("Varda-tiedonsiirto")));
  t->ShowForm();
  if (t->TulostusKohde() == Hylkaa) return;
  TCursorScope odotus;
  TTulostusGrid* h = t->CreateGrid({tgAll});
  t->SetHeaderGrid(h);
  h->SetLeft(700);
  h->SetTop(0);
  h->SetWidth(SivunLeveys());
  h->SetHeight(0);
  // The height starts at 0 and is left to grow with the two lines of text added below.
  h->SetAutoHeight(true);
  h->SetColCount(9);
  h->SetHorizMargin(50);
  h->SetVertMargin(350);
  h->SetLastColToGridWidth(true);
  TTulostusCell* c = t->AddHeaderSolu(1, 0, LocText(30738, QStringLiteral("Varda-tiedonsiirto käynnistetty")) +
                                                QLatin1Char(':'));
  c->Font()->SetSize(12);
  c->SetBold(true);
  TTulostusCell* aika = t->AddHeaderSolu(2, 0, FormatDateTime(QStringLiteral("dd.mm.yyyy hh:mm:ss"), Alku));
  aika->Font()->SetSize(12);
  t->Print();
}

// Asks for the print target first and only then has the server make the report, so a cancelled
// print costs no server work. Kentat holds 32-bit field numbers. Moodi tells the server how Haku
// was chosen: 0 the default search, 1 the last search, 2 a list of cards.
void TulostaSuositellut(TRekRuutu& R, const QString& Haku, const QByteArray& Kentat, int32_t Moodi, int32_t Laji,
                        int32_t Koulu, bool Nollarivit) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !R.Kanta()) return;
  TSuuntaTalteen suunta(false);
  auto t = std::make_unique<TTulostusTauluSelkar>(R.Form());
  t->SetKanta(R.Kanta());
  t->SetTilasto(true);
  t->SetTulosteNimi(LocText(8788, QStringLiteral("Suositeltuja tietoja puuttuu")));
  t->ShowForm();
  if (t->TulostusKohde() == Hylkaa) return;
  TCursorScope odotus;
  // The shading box is on the print form, so it can be read only after ShowForm. The choice goes
  // along in the request, since the server makes the grid. If the form or the box is missing,
  // shading is off.
  const bool varjostus = t->TulostusForm() && t->TulostusForm()->VarjostusChk &&
                         t->TulostusForm()->VarjostusChk->Checked();
  const QByteArray vastaus = talk->TulostaSuositellut(R.Kanta()->Nimi(), Haku, R.Aakkostus(), Kentat, Moodi, Laji,
                                                      Koulu, Nollarivit, varjostus);
  if (vastaus == "ERROR") {
    // The report could not be made: say so rather than print nothing.
    ShowMessageBox(LocText(0, QStringLiteral("Raporttia ei voitu muodostaa.")),
                   LocText(8788, QStringLiteral("Suositeltuja tietoja puuttuu")), MB_OK | MB_ICONERROR);
    return;
  }
  TServerGrid g;
  g.SetDataString(vastaus);
  R.RakennaSuositellutTuloste(t.get(), &g);
}

}  // namespace

// Lays out the grid that TulostaSuositellut got from the server: header grid, main grid and footer
// grid, then the headings, the data and the print itself. The header grid is made and set first,
// because the main grid is placed under it. Does nothing if either argument is null.
void TRekRuutu::RakennaSuositellutTuloste(TTulostusTauluSelkar* Tuloste, TServerGrid* Grid) {
  if (!Tuloste || !Grid) return;
  const bool pdf = Tuloste->TulostusKohde() == PdfTiedosto || Tuloste->TulostusKohde() == PdfSelain;
  // Two columns more than the data has. A server grid of 5 columns gives 7 here, and the headings
  // below span 7 - 2 = 5, the width of the data. Header and footer must get the same count to stay
  // in line.
  const int sarakkeet = Grid->ColCount() + 2;
  TTulostusGrid* h = Tuloste->CreateGrid({tgAll});
  Tuloste->SetHeaderGrid(h);
  h->SetLeft(0);
  h->SetTop(0);
  h->SetAutoHeight(true);
  h->SetColCount(sarakkeet);
  h->SetColWidth(0, 500);
  h->SetHorizMargin(60);
  h->SetVertMargin(25);
  // For a PDF the page height is taken as the width, which gives a lying page: with the default
  // sizes 29700 and not 21000. On paper the printer's own width holds.
  h->SetWidth(pdf ? SivunKorkeus() : SivunLeveys());
  TTulostusGrid* m = PaaGridOtsikonAlle(
      *Tuloste,
      {.Saannot = {RelativeFromFooter, LiftFooter}, .MarginFromHeader = pdf ? 50 : 30, .ViimeinenOma = true});
  m->SetMarginFromFooter(0);
  m->SetAutoHeight(true);
  m->SetColWidth(0, 500);
  m->SetHorizMargin(60);
  m->SetVertMargin(25);
  TTulostusGrid* f = Tuloste->CreateGrid({tgAll});
  Tuloste->SetFooterGrid(f);
  f->SetLeft(0);
  f->SetTop(0);
  f->SetHeight(500);
  f->SetMarginFromHeader(0);
  f->SetColCount(sarakkeet);
  f->SetColWidth(0, 500);
  f->SetHorizMargin(60);
  f->SetVertMargin(25);
  TTulostusCell* otsikko = Tuloste->AddHeaderSolu(1, 1, LocText(8788, QStringLiteral("Suositeltuja tietoja puuttuu")));
  otsikko->Font()->SetSize(12);
  otsikko->SetColspan(sarakkeet - 2);
  TTulostusCell* aika = Tuloste->AddHeaderSolu(
      2, 1,
      FormatDateTime(QStringLiteral("dd\".\"mm\".\"yyyy hh\":\"nn\":\"ss"), Now()) + QStringLiteral("\r\n") +
          LocText(62, QStringLiteral("Sivu")) + QStringLiteral(" ###PageNum### / ###PageCount###"));
  aika->SetColspan(sarakkeet - 2);
  // Parsed only after the three grids exist and the headings are in place.
  Tuloste->ParseSrvGrid(Grid, 3, false);
  Tuloste->Print();
}

// Reads a count that the server sends as text. " 12\r\n" gives 12, while an empty reply or one
// with other text in it gives 0. The copy and update commands therefore report 0 cards when the
// reply is no number.
int32_t LukuTaiNolla(const QByteArray& Vastaus) {
  bool ok = false;
  const int32_t n = QString::fromLatin1(Vastaus).trimmed().toInt(&ok);
  return ok ? n : 0;
}

// The request passes to AjaPyyntoSaikeessa and is not the caller's any more. Valmis gets the
// request back, so the results are read from its argument and not from a pointer kept by the
// caller.
bool TRekRuutu::AjaTyoSaikeessa(std::unique_ptr<TCustomSelkarRequest> Pyynto, const QString& Otsikko,
                                const std::function<void(TCustomSelkarRequest&)>& Valmis) {
  return AjaPyyntoSaikeessa(std::move(Pyynto), Otsikko, FForm, Valmis);
}

// Shows the summary first, if it has any lines, and after it exactly one of two things: the
// message that the transfer is ready, or the list of errors and remarks. Texts with nothing but
// line ends count as empty, because Rivit drops them.
void TRekRuutu::NaytaSiirronYhteenveto(const QString& Otsikko, const QString& Yhteenveto, const QString& Virheet) {
  const QStringList yhteenveto = Rivit(Yhteenveto);
  if (!yhteenveto.isEmpty()) NaytaRivit(Otsikko, yhteenveto);
  const QStringList virheet = Rivit(Virheet);
  if (virheet.isEmpty()) {
    if (FForm) FForm->BringToFront();
    ShowMessageBox(LocText(11385, QStringLiteral("Siirto valmis")), LocText(2004, QStringLiteral("Yhteenveto")),
                   MB_OK | MB_ICONINFORMATION);
  } else {
    NaytaRivit(LocText(11386, QStringLiteral("Virheilmoitukset ja huomautukset")), virheet);
  }
}

// ---------------------------------------------------------------------------
// Cards between schools

namespace {

// The copyable fields of the open card. Kentat and Numerot hold the same field numbers, packed and
// as an array, and Otsikot their captions, all in the same order. The field mover in
// PaivitaKopioidutKortit gets numbers and captions separately and depends on that order.
struct TKopioitavat {
  QByteArray Kentat;  // 32-bit field numbers
  QStringList Otsikot;
  TIntegerArray Numerot;
  // Set when the fields include one for which KopKoululleClick has to ask a starting date.
  bool KysyPvm = false;
};

// Walks the controls of the card editor and gathers those marked copyable. Without an editor the
// result is empty, which the callers see from Numerot and handle as no copyable fields.
TKopioitavat KeraaKopioitavat(THenkEdit* Edit, bool OppRekisteri) {
  TKopioitavat k;
  if (!Edit) return k;
  THenkEditRunner kulku(Edit);
  kulku.OnControl = [&k, OppRekisteri](TCaptionControl* c, TWinControl*) {
    if (!c || !c->Kopioitavissa()) return true;
    const int32_t n = c->Kentta();
    k.Kentat += IntToRaw(n);
    k.Numerot.push_back(n);
    k.Otsikot << c->Caption();
    // These four fields matter only in the student register. One of them among the copyable fields
    // is enough to make the copy ask for the date.
    if (OppRekisteri && (n == 1010 || n == 1020 || n == 1043 || n == 1044)) k.KysyPvm = true;
    return true;
  };
  kulku.Run();
  return k;
}

}  // namespace

// Lets the user pick the schools that own the open card. The new choice goes to the card's field
// in the editor; this handler does not save it.
void TRekRuutu::VaihdaKouluClick(TObject*) {
  if (!FHenkEdit || !FKanta) return;
  TVapautusEsto esto(FHenkEdit);
  TClientOikeudet* o = KomentoOikeudet();
  const int32_t koulu = o ? o->KouluIdx() : 0;
  QString haku = QStringLiteral("#KNT#K1=%B0%");
  // Narrows the list to K505=%B1% but keeps the user's own school in it whatever its K505 says.
  // With school 7 the addition is " AND (K505=%B1% TAI V1=7)". With no school the list is not
  // narrowed.
  if (koulu > 0) haku += QStringLiteral(" AND (K505=%B1% TAI V1=") + QString::number(koulu) + QLatin1Char(')');
  auto lista = std::make_unique<TPickManyForm>(FForm);
  lista->SetCaption(LocText(5316, QStringLiteral("Rekisterikortin omistaa")));
  TaytaKoulut(*lista, haku);
  lista->SetMultiSelect(true);
  // The schools now on the card are ticked beforehand. The whole field is replaced by the ticked
  // ones at the end, so without this an OK would drop the present schools.
  lista->SetValitut(FHenkEdit->GetFieldData(FKanta->IndexKentta()));
  lista->SetEnsimmainen(koulu);
  CenterForm(lista.get(), FForm);
  lista->ShowModal();
  if (Application->Terminated()) return;
  if (lista->Tulos()) FHenkEdit->ChangeFieldData(FKanta->IndexKentta(), lista->Valitut());
}

// Copies the selected cards to one other school. The questions come first, and leaving a pick list
// or the date question ends the command before anything is sent. Student cards need a student
// kind, perhaps a date, and an answer about the study records; the other registers send 0, an
// empty date and false for these.
void TRekRuutu::KopKoululleClick(TObject*) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !FKanta) return;
  const bool opp = FKanta->Nimi().compare(QLatin1String("OppHenk"), Qt::CaseInsensitive) == 0;
  const TKopioitavat kop = KeraaKopioitavat(FHenkEdit, opp);
  if (kop.Numerot.empty()) {
    ShowMessageBox(LocText(5318, QStringLiteral("Kortteja ei kopioitu sillä kopioitavia kenttiä ei ole määritelty.")),
                   LocText(5317, QStringLiteral("Kortteja ei kopioitu")), MB_OK);
    return;
  }
  TClientOikeudet* o = KomentoOikeudet();
  QString haku = QStringLiteral("#KNT#K1=%B0%");
  if (o && o->KouluIdx() > 0) haku += QStringLiteral(" AND K505=%B1%");
  auto lista = std::make_unique<TPickManyForm>(FForm);
  lista->SetCaption(LocText(5321, QStringLiteral("Mihin kouluun kopioidaan?")));
  TaytaKoulut(*lista, haku);
  lista->SetMultiSelect(false);
  CenterForm(lista.get(), FForm);
  lista->ShowModal();
  if (Application->Terminated() || !lista->Tulos()) return;
  const int32_t kohde = lista->Valittu();
  // An OK without a chosen row gives no usable school number, and the copy ends here without a
  // message.
  if (kohde <= 0) return;
  int32_t laji = 0;
  QByteArray pvm;
  bool suoritukset = false;
  if (opp) {
    auto lajit = std::make_unique<TPickManyForm>(FForm);
    lajit->SetCaption(LocText(5319, QStringLiteral("Valitse käytettävä opiskelijalaji")));
    // The dialog's list comes with a column of its own: without the Clear
    // the kinds would stand in it, under no heading.
    lajit->Clear();
    lajit->AddColumn(LocText(253, QStringLiteral("Opiskelijalaji")));
    lajit->SetMultiSelect(false);
    TPikaHakuOsumat osumat;
    talk->HaeHaku(QStringLiteral("Opptyyppi"), QStringLiteral("K1=%B0% AND K20=%B1%"), QStringLiteral("L3&L2"), osumat);
    for (const TPikaHakuOsuma& h : osumat) lajit->Add(h.Numero, h.Nimi);
    CenterForm(lajit.get(), FForm);
    lajit->ShowModal();
    if (Application->Terminated() || !lajit->Tulos()) return;
    laji = lajit->Valittu();
    if (kop.KysyPvm) {
      const QString otsikko = LocText(7925, QStringLiteral("Hoplon käyttäjätunnusten voimaantulo"));
      // Asks until there is a date or the user accepts going on without one. Cancelling the date
      // dialog ends the whole copy. An empty or unreadable date brings the warning: yes goes on
      // with pvm empty, no asks the date again, and cancel ends the copy.
      for (;;) {
        QString teksti;
        if (!AskDate(otsikko, teksti, FForm,
                     LocText(7926, QStringLiteral("Anna päivämäärä, josta eteenpäin tunnus on voimassa uudella koululla"))))
          return;
        if (!teksti.trimmed().isEmpty()) {
          pvm = PvmTextToRaw(teksti);
          if (!pvm.isEmpty()) break;
        }
        const int32_t v = ShowMessageBox(
            LocText(7927, QStringLiteral("Ilman päivämäärää mahdolliset Hoplo-tunnukset ovat heti toiminnassa. Haluatko jatkaa?")),
            otsikko, MB_YESNOCANCEL | MB_ICONWARNING);
        if (v == IDYES) break;
        if (v != IDNO) return;
      }
    }
    suoritukset = ShowMessageBox(LocText(9833, QStringLiteral("Kopioidaanko myös suoritukset")),
                                 LocText(7494, QStringLiteral("Valitse kopioitavat tiedot")),
                                 MB_YESNO | MB_ICONQUESTION) == IDYES;
  }
  QByteArray vastaus;
  {
    TCursorScope odotus;
    // The same server call serves three commands, told apart by a letter: 'K' copies to the school
    // kohde, 'P' updates copied cards and 'S' moves students to schools. The block around the call
    // ends the wait cursor before the message box opens.
    vastaus = talk->KopioiTaiPaivitaKortit(FKanta->Nimi(), ValitutKortit(), kop.Kentat, pvm, laji, kohde, 0, 'K',
                                           suoritukset, false);
  }
  ShowMessageBox(LocText(5406, QStringLiteral("Kortteja kopioitiin")) + QStringLiteral(": ") +
                     QString::number(LukuTaiNolla(vastaus)),
                 LocText(5405, QStringLiteral("Korttien kopiointi")), MB_OK | MB_ICONINFORMATION);
}

void TRekRuutu::PaivitaKopKortitClick(TObject*) {
  // Changes on the open card are saved before the update. If the save does not go through, nothing
  // is sent.
  if (FForm && !FForm->Tallenna()) return;
  PaivitaKopioidutKortit(ValitutKortit(), 'P');
}

// Updates the copied cards of Kortit, which are packed card numbers. Moodi goes to the server as
// it is. The user picks what is updated: fields, study records, applications, or several of them.
void TRekRuutu::PaivitaKopioidutKortit(const QByteArray& Kortit, char Moodi) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !FKanta) return;
  // Selects the current card again on every way out below, cancelled dialogs included. It is
  // declared before the release block and so destroyed after it: the editor may let go of its card
  // again by the time the card is selected. Swapping the two declarations would break that order.
  struct TLopuksi {
    TRekRuutu* R;
    ~TLopuksi() {
      if (R->FForm && R->FIndex > 0) R->FForm->ValitseKortti(R->FIndex);
    }
  } lopuksi{this};
  const TKopioitavat kop = KeraaKopioitavat(FHenkEdit, false);
  TVapautusEsto esto(FHenkEdit);
  TStringList laatikot;
  laatikot.Add(LocText(10010, QStringLiteral("Päivitä kopioitavat kentät")));
  laatikot.Add(LocText(6792, QStringLiteral("Näytä lista päivitettävistä kentistä")));
  laatikot.Add(LocText(10011, QStringLiteral("Päivitä suoritukset arvioimattomiin kursseihin")));
  laatikot.Add(LocText(10388, QStringLiteral("Päivitä hakemukset ja päätökset")));
  // Without copyable fields the records and applications can still be
  // updated; only the field options are off.
  const bool kentat = !kop.Numerot.empty();
  // The answer is a sum of bits in the order of the boxes: 1 fields, 2 show the field list, 4
  // study records, 8 applications and decisions. The last argument says which boxes can be used:
  // 15 is all four, 12 = 4 + 8 leaves the two field boxes off. An answer of 5 = 1 + 4 updates all
  // copyable fields and the study records. A negative answer means the user did not go on.
  const int vastaus = OptionRequest(
      LocText(5383, QStringLiteral("Haluatko päivittää valittuihin kortteihin kopioitavien kenttien tiedot ja suoritukset?")),
      LocText(5331, QStringLiteral("Kopioitavien tietojen päivitys")), &laatikot, kentat ? 1 : 0, rqYesNo, false,
      IDI_QUESTION, FForm, kentat ? 15 : 12);
  if (vastaus < 0) return;
  const bool suor = (vastaus & 4) != 0;
  const bool paatokset = (vastaus & 8) != 0;
  QByteArray lahetettavat;
  if (vastaus & 1) {
    TIntegerArray numerot = kop.Numerot;
    // The list is shown only together with the first box; the second box alone has no effect.
    if (vastaus & 2) {
      // The two-list mover: every field starts on the list of fields to
      // update; what stays there is updated.
      TRekAliIkkuna p;
      p.Luokka = QStringLiteral("TSimpleTasoittaja");
      p.Caption = LocText(6793, QStringLiteral("Määritä päivitettävät kentät"));
      p.Kanta = FKanta->Nimi();
      p.Data = kop.Kentat;
      p.HakuRivi = kop.Otsikot.join(QLatin1Char('\n'));
      AvaaAliIkkuna(p);
      // Leaving the mover without OK ends the whole update, also the study records and
      // applications ticked earlier.
      if (!p.Ok) return;
      numerot.clear();
      // The mover's answer is read back from the same Data that carried the full list. Four bytes
      // make one number, and a rest shorter than that is left out: 9 bytes give two fields.
      for (qsizetype i = 0; i + 4 <= p.Data.size(); i += 4) numerot.push_back(RawToInt(p.Data.mid(i, 4)));
    }
    for (int32_t n : numerot) lahetettavat += IntToRaw(n);
  }
  // The user may have moved every field away in the list. With neither of the other two boxes
  // ticked there is then nothing to ask of the server.
  if (lahetettavat.isEmpty() && !suor && !paatokset) {
    ShowMessageBox(LocText(5389, QStringLiteral("Kortteja ei päivitetty sillä kopioitavia tietoja ei valittu.")),
                   LocText(5388, QStringLiteral("Kortteja ei päivitetty")), MB_OK | MB_ICONERROR);
    return;
  }
  QByteArray v;
  {
    TCursorScope odotus;
    v = talk->KopioiTaiPaivitaKortit(FKanta->Nimi(), Kortit, lahetettavat, QByteArray(), 0, 0, 0, Moodi, suor,
                                     paatokset);
  }
  ShowMessageBox(LocText(5330, QStringLiteral("Kortteja päivitettiin")) + QLatin1Char(' ') +
                     QString::number(LukuTaiNolla(v)),
                 LocText(5313, QStringLiteral("Kopioitavien tietojen päivitys")), MB_OK | MB_ICONINFORMATION);
}

// Takes schools off the open card. A user can remove only schools within their own rights, and at
// least one school has to stay on the card. The change goes to the editor's field and is not saved
// here.
void TRekRuutu::PoistaKouluClick(TObject*) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !FKanta || !FHenkEdit) return;
  TVapautusEsto esto(FHenkEdit);
  TClientOikeudet* o = KomentoOikeudet();
  const int32_t koulu = o ? o->KouluIdx() : 0;
  const int32_t yhteiso = o ? o->YhteisoIdx() : 0;
  // The widest right that applies is used. Community 3 gives "K500^V1=3", whatever the user's
  // school is; without a community the user's own school 7 gives "V1=7"; with neither, all schools
  // come.
  const QString haku = yhteiso >= 1 ? QStringLiteral("K500^V1=") + QString::number(yhteiso)
                       : koulu > 0  ? QStringLiteral("V1=") + QString::number(koulu)
                                    : QStringLiteral("V1>0");
  TPikaHakuOsumat omat;
  talk->HaeHaku(QStringLiteral("KoulunTiedot"), haku, KouluAakkostus, omat);
  const int32_t kentta = FKanta->IndexKentta();
  // Each school is taken once, in the card's order. A field with 4, 4 counts as one school, so the
  // test below refuses to remove it instead of seeing two.
  TIntegerArray kortilla;
  for (int32_t k : TLinkMulti::ToArray(FHenkEdit->GetFieldData(kentta)))
    if (std::find(kortilla.begin(), kortilla.end(), k) == kortilla.end()) kortilla.push_back(k);
  const QString virhe = LocText(6955, QStringLiteral("Virhe"));
  if (kortilla.size() == 1) {
    ShowMessageBox(LocText(11089, QStringLiteral("Et voi poistaa ainoaa koulua")), virhe, MB_OK | MB_ICONINFORMATION);
    return;
  }
  // Pointers into omat, so that list must not be changed or go away while they are in use. A card
  // without schools ends up empty here and gets the message below.
  std::vector<const TPikaHakuOsuma*> poistettavat;
  for (int32_t k : kortilla)
    for (const TPikaHakuOsuma& h : omat)
      if (h.Numero == k) {
        poistettavat.push_back(&h);
        break;
      }
  TIntegerArray poistetaan;
  if (poistettavat.empty()) {
    ShowMessageBox(LocText(11090, QStringLiteral("Et voi poistaa kortilta yhtään koulua")), virhe, MB_OK);
    return;
  }
  // With a single candidate there is nothing to choose, and it is removed without a pick list.
  if (poistettavat.size() == 1) {
    poistetaan.push_back(poistettavat.front()->Numero);
  } else {
    auto lista = std::make_unique<TPickManyForm>(FForm);
    lista->SetCaption(LocText(11091, QStringLiteral("Miltä kouluilta poistetaan")));
    lista->Clear();
    lista->SetErotin(QStringLiteral(" @^@"));
    lista->AddColumn(LocText(60, QStringLiteral("Koulu")));
    lista->AddColumn(LocText(5320, QStringLiteral("Oppilaitostyyppi")));
    for (const TPikaHakuOsuma* h : poistettavat) lista->Add(h->Numero, h->Nimi);
    lista->SetMultiSelect(true);
    CenterForm(lista.get(), FForm);
    lista->ShowModal();
    if (Application->Terminated() || !lista->Tulos()) return;
    poistetaan = TLinkMulti::ToArray(lista->Valitut());
  }
  // What stays on the card: schools 4, 7, 9 with 7 removed leave 4, 9. Schools the user may not
  // remove were not on the pick list, so they stay here as well.
  TIntegerArray jaljelle;
  for (int32_t k : kortilla)
    if (std::find(poistetaan.begin(), poistetaan.end(), k) == poistetaan.end()) jaljelle.push_back(k);
  if (jaljelle.empty()) {
    ShowMessageBox(LocText(11092, QStringLiteral("Et voi poistaa kortilta kaikkia kouluja")), virhe, MB_OK);
    return;
  }
  // Equal sizes mean that nothing was ticked; the field is then not touched and the card does not
  // become changed for nothing.
  if (jaljelle.size() != kortilla.size()) FHenkEdit->ChangeFieldData(kentta, TLinkMulti::ToMulti(jaljelle));
}

// Moves the selected students to schools by street address. The server answers with two parts: the
// cards for which no school was found, and a grid for printing. The open card is saved before the
// move, and if that fails nothing is sent.
void TRekRuutu::SiirraOppKouluilleClick(TObject*) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !FKanta) return;
  if (FForm && !FForm->Tallenna()) return;
  TVapautusEsto esto(FHenkEdit);
  const QString otsikko = LocText(6952, QStringLiteral("Opiskelijoiden siirto kouluille"));
  TStringList valinnat;
  valinnat.Add(LocText(9276, QStringLiteral("Tallenna Koulu-kenttään")));
  valinnat.Add(LocText(9277, QStringLiteral("Tallenna Tuleva koulu (rekisteristä) -kenttään")));
  const int v = OptionRadioRequest(
      LocText(6951, QStringLiteral("Toiminto siirtää valitut oppilaat katuosoitteen mukaisiin kouluihin. Haluatko jatkaa?")),
      otsikko, &valinnat, 1, rqYesNo, IDI_QUESTION, FForm);
  if (v < 0) return;
  // Tells the server which field gets the school: 1 the school field, 2 the future school field.
  // Any answer without bit 2 is taken as 1.
  const int32_t moodi = (v & 2) ? 2 : 1;
  const QByteArray vastaus =
      talk->KopioiTaiPaivitaKortit(FKanta->Nimi(), ValitutKortit(), QByteArray(), QByteArray(), 0, 0, moodi, 'S',
                                   false, false);
  if (vastaus.isEmpty()) return;
  QByteArray eiKoulua, grid;
  if (!LueKaksiOsaa(vastaus, eiKoulua, grid)) {
    // A reply that is not two parts tells nothing of the students.
    ReloadNykyinen();
    return;
  }
  // The printing comes before the search and the reload below, so the list on the screen does not
  // change until the print is dealt with.
  if (!grid.isEmpty()) TulostaServerGrid(FForm, FKanta, otsikko, grid, 1);
  if (eiKoulua.isEmpty()) {
    ReloadNykyinen();
    return;
  }
  if (ShowMessageBox(
          LocText(7026, QStringLiteral("Haetaanko oppilaat joille ei löytynyt koulua katuosoitteen perusteella?")), otsikko,
          MB_YESNO | MB_ICONQUESTION) == IDYES) {
    QStringList numerot;
    // Packed card numbers become a search such as "12,15,20", which brings those students to the
    // list. When the search is made, the current card is not reloaded separately.
    for (qsizetype i = 0; i + 4 <= eiKoulua.size(); i += 4) numerot << QString::number(RawToInt(eiKoulua.mid(i, 4)));
    if (FForm) FForm->HaeHaku(nullptr, numerot.join(QLatin1Char(',')), QString(), otsikko, true);
  } else {
    ReloadNykyinen();
  }
}

// Reads the open card again after the server has changed cards. Without a card, when FIndex is 0
// or less, there is nothing to reload.
void TRekRuutu::ReloadNykyinen() {
  if (FForm && FIndex > 0) FForm->ReloadKortti();
}

// ---------------------------------------------------------------------------
// Maintenance commands

void TRekRuutu::NollaaKentta(TMuutokset& Muutokset, const QString& RekNimi, int32_t Kentta) {
  // Gathers the changes that empty one field in a register and leaves the saving to the caller, so
  // many fields can go in one save. The register is set on Muutokset before its cards, and the
  // card before its change.
  TClientKannat* kannat = ClientKannat();
  TVuDerovuTalk* talk = SelkarTalk();
  TKanta* kanta = kannat ? kannat->FindRekByName(RekNimi) : nullptr;
  // A register this registry does not have is passed by.
  if (!kanta || !talk) return;
  Muutokset.SetKanta(kanta);
  TPikaHakuOsumat osumat;
  // Only cards that have something in the field are fetched: for field 777 the condition is
  // K777<>"". Cards where it is already empty get no change.
  talk->HaeHaku(kanta->Nimi(), QStringLiteral("K%1<>\"\"").arg(Kentta), QStringLiteral("V1"), osumat);
  for (const TPikaHakuOsuma& o : osumat) {
    Muutokset.SetKortti(o.Numero);
    Muutokset.AddNewMuutos(Kentta, QByteArray(), QByteArrayLiteral("IGNORE"));
  }
}

void TRekRuutu::NollaaVardaTunnisteetClick(TObject*) {
  // Only for the provider's own staff, whoever reaches the handler.
  if (!ServerFacts().SrvFeatureBit0) return;
  // One set of changes for all the registers below, saved once at the end. The rows are gone
  // through in order, so field 23 comes after all the identifiers.
  TMuutokset m;
  const struct {
    const char* Kanta;
    std::initializer_list<int32_t> Kentat;
  } lista[] = {
      {"vakajarjestajat", {777}},
      {"kouluntiedot", {777}},
      {"toiminnallinenpainotus", {777}},
      {"kielipainotus", {777}},
      {"opphenk", {777, 778, 8059}},
      {"opppaatokset", {777}},
      {"opthenk", {777, 778, 154, 779, 1111, 782, 914, 834}},
      {"vakajarjestajat", {23}},
  };
  for (const auto& r : lista)
    for (int32_t k : r.Kentat) NollaaKentta(m, QLatin1String(r.Kanta), k);
  // With nothing to empty, no save is sent to the server.
  if (m.Count() > 0) m.Save(false);
}

void TRekRuutu::VardaSiirtoClick(TObject*) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  // The transfer is started before the receipt's print form opens. Turning down the print only
  // leaves the receipt out; the transfer goes on.
  const TDateTime alku = talk->TriggerVardaTransfer();
  TulostaVardaKuitti(FForm, FKanta, alku);
}

void TRekRuutu::SuositeltujaPuuttuuClick(TObject*) {
  TVuDerovuTalk* talk = SelkarTalk();
  TSelkarKentat* kentat = SelkarKentat();
  if (!talk || !FKanta) return;
  TIntegerArray suositellut;
  // Missing field definitions and a register with no recommended list both leave the array empty,
  // and the message below covers both.
  if (TKenttaList* l = kentat ? kentat->Suositellut(FKanta) : nullptr)
    for (int i = 0; i < l->Count(); ++i) suositellut.push_back(l->Maaritys(i)->Numero());
  if (suositellut.empty()) {
    ShowMessageBox(LocText(8787, QStringLiteral("Kannasta ei löydy suositeltavaksi määriteltyjä kenttiä")),
                   LocText(6955, QStringLiteral("Virhe")), MB_OK);
    return;
  }
  auto dlg = std::make_unique<TAskOptionFrm>(FForm);
  dlg->SetEnableDblClick(false);
  dlg->SetCaption(LocText(11, QStringLiteral("Asetukset")));
  dlg->SetListCaption(LocText(11, QStringLiteral("Asetukset")));
  // Taken before the dialog opens. The same copy decides whether the third choice can be used and
  // gives its cards, so the two cannot disagree.
  const TIntegerArray valitut = FForm ? FForm->Valitut() : TIntegerArray();
  dlg->AddListItem(LocText(96, QStringLiteral("Kaikki arkistoimattomat")), true, false);
  dlg->AddListItem(LocText(95, QStringLiteral("Rekisteriruutuun haetut")), true, true);
  dlg->AddListItem(LocText(4764, QStringLiteral("Kaikki valitut kortit")), !valitut.empty(), false);
  dlg->AddOption(LocText(4789, QStringLiteral("Poista nollarivit")));
  CenterForm(dlg.get(), FForm);
  if (dlg->ShowModal() != mrOk) {
    if (Application->Terminated()) dlg.release();
    return;
  }
  // The row's position is the mode: 0, 1 or 2 in the order the rows were added. It steers the
  // search below and also goes to the server, so the rows cannot be reordered by themselves. Both
  // answers are read before reset deletes the dialog.
  const int32_t moodi = dlg->Result();
  const bool nollarivit = (dlg->OptionResult() & 1) != 0;
  dlg.reset();
  // Mode 0 keeps this search. Mode 1 repeats the last search of the register window, with its
  // school and student kind. Mode 2 lists the selected cards, for example "12,15,20".
  QString haku = QStringLiteral("K1=%B0%");
  int32_t koulu = 0, laji = 0;
  if (moodi == 1 && FForm) {
    haku = FForm->LastHakuArk();
    koulu = FForm->LastHakuKoulu();
    laji = FForm->LastHakuOppLaji();
  } else if (moodi == 2) {
    QStringList l;
    for (int32_t k : valitut) l << QString::number(k);
    haku = l.join(QLatin1Char(','));
  }
  QByteArray kenttaData;
  for (int32_t k : suositellut) kenttaData += IntToRaw(k);
  TulostaSuositellut(*this, haku, kenttaData, moodi, laji, koulu, nollarivit);
}

// Imports photos from a folder in three steps: a window matches the files to persons, the photos
// are saved in batches, and one message tells the result. The card on the screen has to be cleared
// first; if that does not succeed, nothing is asked.
void TRekRuutu::KuvaMassatuontiClick(TObject*) {
  if (!ClearRekRuutu()) return;
  TFolderRequest kansio;
  kansio.Caption = LocText(7395, QStringLiteral("Valitse kansio minkä alta haetaan kuvia. Hakija hakee kuvat myös "
                                                "kansion alihakemistoista."));
  if (!Interaction().Folder(kansio) || kansio.Directory.isEmpty()) return;
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TMassaKuvantuontiRuutu");
  p.Kanta = FKanta ? FKanta->Nimi() : QString();
  p.HakuRivi = kansio.Directory;
  // Tag becomes 1 only in the student register, when field 1723 is on the card and the user can
  // write to it. AjaMassaKuvantuonti hands it on as the permission to change permits.
  if (FKanta && FHenkEdit && FKanta->Nimi().compare(QLatin1String("OppHenk"), Qt::CaseInsensitive) == 0)
    if (TCaptionControl* c = FHenkEdit->FindControl(1723))
      p.Tag = c->WriteEnabled(FKanta->Nimi()) && !c->Readonly() ? 1 : 0;
  AvaaAliIkkuna(p);
  if (!p.Ok) return;
  const TKuvaTuonti tuonti = LueKuvaTuonti(p.Data);
  const int32_t kaikki = static_cast<int32_t>(tuonti.Tuotavat.size());
  int32_t tuotu = 0;
  // A file that no photo can be made of is skipped and named in the report
  // instead of ending the import: ending there would lose the photos read
  // into the batch not yet saved, and the user would get no report of what
  // was imported and what not. That person's photo stays as it was.
  QStringList eiKuvaksi;
  {
    TVuzirNaytto naytto;
    VuzirSetProsentti(0);
    // Goes through the photos in batches; loppu is the last index of the batch, not one past it.
    // With a batch size of 10, 25 photos go as 0-9, 10-19 and 20-24. With no photos the loop is
    // not entered, so the percentage below never divides by zero.
    for (int32_t alku = 0; alku < kaikki; alku += KuviaTallennuksessa) {
      const int32_t loppu = std::min(kaikki - 1, alku + KuviaTallennuksessa - 1);
      // A new set of changes for each batch: the picture data of the earlier one is let go, and a
      // refused batch does not take the others with it.
      TMuutokset m;
      m.SetKanta(FKanta);
      int32_t erassa = 0;
      for (int32_t i = alku; i <= loppu; ++i) {
        const auto& [kortti, polku] = tuonti.Tuotavat[static_cast<size_t>(i)];
        if (QFileInfo::exists(polku)) {
          QByteArray jpeg;
          try {
            jpeg = NormalizePhoto(polku);
          } catch (const EPhotoError&) {
            eiKuvaksi << polku;
          }
          // The picture and its file name go to the card together, and only when there is picture
          // data, so a failed file does not empty an existing photo.
          if (!jpeg.isEmpty()) {
            m.SetKortti(kortti);
            m.AddMuutos(60007, jpeg, MuutosIgnore);
            m.AddMuutos(60008, StrToRaw(QFileInfo(polku).fileName()), MuutosIgnore);
            ++erassa;
          }
        }
        // Counts skipped files too, so the bar reaches 100 at the last photo: with 20 photos,
        // index 4 gives 5 * 100 / 20 = 25.
        VuzirSetProsentti((i + 1) * 100 / kaikki);
      }
      // Only a batch the server took counts as imported; a refused one shows the server's reasons.
      if (m.Count() > 0) {
        if (m.Save(false) != 0)
          tuotu += erassa;
        else
          m.NaytaViestit();
      }
    }
  }
  // The report is one message. The number imported is always told, while the reasons for leaving
  // photos out get a paragraph only when their count is over zero. The first three counts come
  // from the search window, the last from the conversion above.
  QString teksti = Format(LocText(7394, QStringLiteral("Hakemistosta \"%s\" ja sen alihakemistoista löydetyistä kuvista "
                                                        "tuotiin Selkariin %d kappaletta.")),
                          {kansio.Directory, tuotu});
  if (tuonti.EiLuvallisia > 0)
    teksti += QStringLiteral("\r\n\r\n") +
              Format(LocText(7396, QStringLiteral("Kuvista %d kappaletta ei tuotu kantaan luvan puuttumisen vuoksi.")),
                     {tuonti.EiLuvallisia});
  if (tuonti.Konflikteja > 0)
    teksti += QStringLiteral("\r\n\r\n") +
              Format(LocText(7397, QStringLiteral("Kuvista %d ei tuotu kantaan nimikonfliktien takia.")), {tuonti.Konflikteja});
  if (tuonti.Tunnistamattomia > 0)
    teksti += QStringLiteral("\r\n\r\n") +
              Format(LocText(7398, QStringLiteral("Kuvista %d kappaletta ei pystytty yhdistämään yhteenkään henkilöön.")),
                     {tuonti.Tunnistamattomia});
  if (!eiKuvaksi.isEmpty())
    teksti += QStringLiteral("\r\n\r\n") +
              Format(LocText(0, QStringLiteral("Kuvista %d kappaletta ei tuotu, koska niistä ei saatu tallennettavaa "
                                               "kuvaa:")),
                     {static_cast<int32_t>(eiKuvaksi.size())}) +
              QStringLiteral("\r\n") + eiKuvaksi.join(QStringLiteral("\r\n"));
  ShowMessageBox(teksti, LocText(7387, QStringLiteral("Kuvien massatuonti")), MB_OK | MB_ICONINFORMATION);
}

// ---------------------------------------------------------------------------
// Study records from other registers

void TRekRuutu::CopyToSuorClick(TObject*) {
  // Updates study records from the selected courses or curricula. The dialog tells what to update
  // and whose records; its answers are packed into one request, and the server's reply is shown
  // line by line.
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !FKanta || !FForm) return;
  if (!FForm->Tallenna()) return;
  FForm->RestoreValitut();
  auto dlg = std::make_unique<TKursPaivFrm>(FForm);
  CenterForm(dlg.get(), FForm);
  dlg->SetKanta(FKanta->Nimi());
  dlg->ShowModal();
  if (Application->Terminated()) {
    dlg.release();
    return;
  }
  if (dlg->PaivitaTiedot() <= 0) return;
  const QString nimi = FKanta->Nimi().toLower();
  // The register decides the mode: 1 for courses, 2 for curricula. In any other register the
  // command ends here without a request.
  const int16_t moodi = nimi == QLatin1String("kurssit") ? 1 : nimi == QLatin1String("opsi") ? 2 : 0;
  if (moodi == 0) return;
  TVuzirNaytto naytto;
  if (TVuzir* j = VuzirJuppari()) j->SetCaption(LocText(5423, QStringLiteral("Päivitän suorituksia...")));
  // The request has no field names, so the order and widths below are the format itself: what to
  // update, the cards, the search form, the types passed over, the search row and the mode. Any
  // change has to be made on the server side too.
  QByteArray data = SmallIntToRaw(dlg->PaivitaTiedot());
  const QByteArray valitut = ValitutKortit();
  // The prefix is the length in bytes, not the number of cards: two cards of four bytes each are
  // sent with 8.
  data += IntToRaw(static_cast<int32_t>(valitut.size())) + valitut;
  data += SmallIntToRaw(dlg->HakuMuoto());
  data += IntToRaw(static_cast<int32_t>(dlg->OhitaTyypit().size())) + dlg->OhitaTyypit();
  const QByteArray rivi = StrToRaw(dlg->HakuRivi());
  // This length is 16 bits wide, unlike the 32 bits of the two before it.
  data += SmallIntToRaw(static_cast<int32_t>(rivi.size())) + rivi;
  data += SmallIntToRaw(moodi);
  const QString vastaus = talk->CopyKurssitToSuor(data);
  NaytaRivit(LocText(5230, QStringLiteral("Päivitetyt opiskelijat ja kurssit")), Rivit(vastaus));
}

// Tells whether any of the given year classes already has records, so that the user can be warned
// before they are replaced. Without a connection or without classes the answer is false.
bool TRekRuutu::VuosiluokillaSuorituksia(const TIntegerArray& Vuosiluokat) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || Vuosiluokat.empty()) return false;
  QStringList l;
  for (int32_t k : Vuosiluokat) l << QString::number(k);
  TPikaHakuOsumat rivit;
  talk->HaeNumRivi(QStringLiteral("vuosiluokat"), l.join(QLatin1Char(',')), QStringLiteral("K40^V1+K41^V1+K42^V1"),
                   rivit, false);
  for (const TPikaHakuOsuma& r : rivit) {
    bool ok = false;
    // The value comes as text that may have a decimal comma: "2,5" is read as 2.5 and "0,00" as
    // zero. A text that is no number counts as existing records, so in doubt the user is asked and
    // not passed by. The replacing is done on a copy, because r is const.
    const double arvo = QString(r.Nimi).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    if (!ok || arvo != 0) return true;
  }
  return false;
}

// Starts the transfer of year-class records: choose the classes and the KOSKI environment, confirm
// if old records would be replaced, then run the request in a thread and show its summary.
void TRekRuutu::VuosiluokkaSuoritustenSimulointiClick(TObject*) {
  if (!FForm || !FForm->Tallenna()) return;
  // On a test database the production row is switched off and the test row is chosen beforehand.
  const bool testi = ServerFacts().SrvTestiKanta;
  const int rivit = static_cast<int>(FForm->NimiLista().Rivit.size());
  const TIntegerArray valitut = FForm->Valitut();
  TIntegerArray luokat;
  bool tuotanto = false;
  {
    auto dlg = std::make_unique<TAskOptionFrm>(FForm);
    dlg->SetEnableDblClick(false);
    dlg->SetCaption(LocText(31556, QStringLiteral("Vuosiluokkasuoritusten siirto")));
    dlg->SetListCaption(LocText(31557, QStringLiteral("Valitse tiedonsiirrossa huomioivat vuosiluokat")));
    dlg->AddListItem(LocText(31558, QStringLiteral("Rekisteriruutuun haetut vuosiluokat")), rivit > 0, false);
    dlg->AddListItem(LocText(31559, QStringLiteral("Valitut vuosiluokat")), !valitut.empty(), true);
    dlg->SetSecondaryListCaption(LocText(12163, QStringLiteral("KOSKI-ympäristö")));
    dlg->AddSecondaryListItem(LocText(31464, QStringLiteral("Siirrä tuotantoympäristöstä")), !testi, false);
    dlg->AddSecondaryListItem(LocText(31465, QStringLiteral("Siirrä testiympäristöstä")), true, testi);
    dlg->SetHelpText(LocText(11381, QStringLiteral("KOSKI")) +
                     LocText(31466, QStringLiteral("-testiympäristöstä ei ole sallittu siirtää tietoja tuotantodataan.")) +
                     QLatin1Char(' ') +
                     LocText(31467, QStringLiteral("Tästä syystä testiympäristöstä siirretään vain opiskelijat, joiden "
                                                   "opiskelijalajille on rastittu \"Testiopiskelija\".")));
    dlg->SetHelpDirection(bdTop);
    CenterForm(dlg.get(), FForm);
    if (dlg->ShowModal() != mrOk) return;
    if (dlg->Result() == 0) {
      for (const TNimiListaRivi& r : FForm->NimiLista().Rivit) luokat.push_back(r.Numero);
    } else if (dlg->Result() == 1) {
      luokat = valitut;
    }
    // Production needs both the first row of the second list and a database that is not a test
    // one. The database is tested again here, so the result does not depend on the dialog's row
    // alone.
    tuotanto = dlg->SecondaryResult() == 0 && !testi;
  }
  if (luokat.empty()) {
    ShowMessageBox(LocText(4467, QStringLiteral("Ei siirrettävää")), LocText(4515, QStringLiteral("Tiedonsiirto")),
                   MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The question about replacing comes up only when there is something to replace; otherwise the
  // transfer starts at once.
  if (VuosiluokillaSuorituksia(luokat)) {
    TStringList laatikko;
    laatikko.Add(LocText(31560, QStringLiteral("Korvaa nykyiset vuosiluokkasuoritukset opiskelijan opsin luokka-asteen "
                                               "kurssisuorituksilla")));
    const int v = OptionRequest(
        LocText(31561, QStringLiteral("Siirrettäviltä vuosiluokilta löytyy jo vuosiluokkasuorituksia.")) + QLatin1Char(' ') +
            LocText(31562, QStringLiteral("Tämä toiminto poistaa vuosiluokan nykyiset suoritukset ja korvaa ne opiskelijan "
                                          "opsin luokka-asteen kurssisuorituksilla.")),
        LocText(31563, QStringLiteral("Korvataanko nykyiset vuosiluokkasuoritukset?")), &laatikko, 0, rqYesNo, true,
        IDI_QUESTION, FForm);
    if (v < 0 || Application->Terminated()) return;
  }
  // The cast in the callback is right only because the request made on this line is the one handed
  // back. If the request type is changed, the cast must follow. The callback also uses this
  // controller, which therefore has to be alive when the run ends.
  AjaTyoSaikeessa(std::make_unique<TKoskiSuoritustenSimulointiRequest>(luokat, tuotanto),
                  LocText(4515, QStringLiteral("Tiedonsiirto")), [this](TCustomSelkarRequest& r) {
                    auto& s = static_cast<TKoskiSuoritustenSimulointiRequest&>(r);
                    NaytaSiirronYhteenveto(
                        LocText(31564, QStringLiteral("Vuosiluokkasuoritusten tallennuksen yhteenveto")), s.Summary(),
                        s.Errors());
                  });
}
