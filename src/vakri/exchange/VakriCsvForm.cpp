/*
 * Runs the CSV import and export of a school's records behind one dialog. The two run functions
 * set the school, direction and object type before ShowModal, because FormShow reads them to fill
 * the type list and lay out the boxes. Once the dialog closes with mrOk the form lives on as the
 * run's state: its controls still supply path, type and character set, and its line buffer carries
 * the records. On import LueTiedosto fills that buffer, which then goes through the summary to the
 * server and is listed by NaytaViestit. On export TCsvExporter fills it and KirjoitaTiedosto
 * writes it to disk.
 */
#include "vakri/exchange/VakriCsvForm.h"

#include <QFile>
#include <QFileInfo>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/QuorFileUtils.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/SimpleCapCtrls.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Interaction.h"
#include "platform/Keys.h"
#include "platform/StdCtrls.h"
#include "print/errorlog.h"
#include "vakri/exchange/VakriExportCsv.h"
#include "vakri/exchange/VakriZuzoderuzidYhtVeto.h"
#include "vakri/model/VakriBaseKoulu.h"
#include "vakri/model/VakriBaseOlio.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"

namespace {

constexpr int kCsvVaroitusIkoni = 32515;
constexpr int kCsvLeveys = 420;

// The fewest fields a line of each record type must hold.
int CsvMinKentat(int32_t Tyyppi) {
  // The count covers data fields alone; LueTiedosto takes a leading type field off before it
  // compares. A line of type 1 with six fields is therefore faulty and one with seven passes. An
  // unlisted type gives 0, so the caller's separate test for at least one field decides there.
  switch (Tyyppi) {
    case 1:
    case 6: return 7;
    case 2:
    case 3:
    case 4:
    case 7:
    case 11:
    case 12: return 5;
    case 8:
    case 9:
    case 10:
    case 13: return 1;
    case 14: return 4;
    default: return 0;
  }
}

// Poista chooses between bare values (true) and fields with their quotes kept (false); the second
// form lets a caller measure how much of the line a field takes up. The caller owns the returned
// list.
std::unique_ptr<TSafeStringList> CsvKentat(const QString& Rivi, bool Poista) {
  return SplitQuoted(Rivi, Poista, QLatin1Char(','), QLatin1Char('"'), false);
}

// A control character other than a tab cannot be part of a value the
// server reads: binary junk is shown as a faulty line, not sent.
bool CsvOhjausMerkki(const QString& S) {
  for (QChar c : S)
    if (c.unicode() < 0x20 && c != QLatin1Char('\t')) return true;
  return false;
}

// X, Y and W are unscaled and relative to Parent; the scaling happens here, so callers must not
// scale them first. Parent is also the owner, which releases the button.
TRadioButton* CsvRadio(TWinControl* Parent, const QString& Caption, int X, int Y, int W) {
  auto* r = new TRadioButton(Parent);
  r->SetParent(Parent);
  r->SetCaption(Caption);
  r->SetBounds(ScaleByDpi(X), ScaleByDpi(Y), ScaleByDpi(W), ScaleByDpi(19));
  return r;
}

// Each box is created at the same top position. FormShow stacks the visible ones later, so only
// the height matters here.
TGroupBox* CsvLaatikko(TWinControl* Parent, int Korkeus) {
  auto* g = new TGroupBox(Parent);
  g->SetParent(Parent);
  g->SetBounds(ScaleByDpi(8), ScaleByDpi(5), ScaleByDpi(kCsvLeveys - 16), ScaleByDpi(Korkeus));
  return g;
}

// The whole trimmed reply has to be the word, in either case: " Error " counts as a failure, while
// a longer text that merely contains it does not.
bool CsvVirheVastaus(const QString& Vastaus) {
  return Vastaus.trimmed().compare(QLatin1String("error"), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Creates the controls and wires the events, but leaves box captions, type list and final
// positions to FormShow, since direction and school are set after construction.
TCsvForm::TCsvForm(TComponent* AOwner)
    : TForm(AOwner),
      FCsvBuf(std::make_unique<TSafeStringListCRLFBuffer>()),
      FVirheet(std::make_unique<TMessageList>()) {
  SetCaption(LocText(218, QStringLiteral("Tiedonsiirron asetukset")));
  SetBorderStyle(bsDialog);
  SetClientSize(ScaleByDpi(kCsvLeveys), ScaleByDpi(300));

  Siirrettavat = CsvLaatikko(this, 48);
  Kaikki = CsvRadio(Siirrettavat, LocText(7493, QStringLiteral("Kaikki tiedot")), 10, 20, 180);
  Valitut = CsvRadio(Siirrettavat, LocText(7527, QStringLiteral("Valitut tiedot")), 200, 20, 180);
  Kaikki->SetChecked(true);

  Asetukset = CsvLaatikko(this, 106);
  Polku = new TSimpleCCEdit(Asetukset);
  Polku->SetParent(Asetukset);
  Polku->SetBounds(ScaleByDpi(10), ScaleByDpi(18), ScaleByDpi(kCsvLeveys - 126), ScaleByDpi(38));
  btnSelaa = new TButton(Asetukset);
  btnSelaa->SetParent(Asetukset);
  btnSelaa->SetBounds(ScaleByDpi(kCsvLeveys - 108), ScaleByDpi(33), ScaleByDpi(80), ScaleByDpi(23));
  TyyppiValinta = new TSimpleCCComboBox(Asetukset);
  TyyppiValinta->SetParent(Asetukset);
  TyyppiValinta->SetBounds(ScaleByDpi(10), ScaleByDpi(60), ScaleByDpi(220), ScaleByDpi(38));
  TyyppiValinta->ComboBox()->SetStyle(csDropDownList);

  SiirronTyyppi = CsvLaatikko(this, 66);
  SiirraZuvuzur = CsvRadio(SiirronTyyppi, QStringLiteral("Vakri 7.x"), 10, 18, 360);
  SiirraErotin = CsvRadio(SiirronTyyppi, LocText(4408, QStringLiteral("Erotinmerkein eroteltu tekstitiedosto")), 10,
                          40, 360);
  SiirraZuvuzur->SetChecked(true);

  Merkkisarja = CsvLaatikko(this, 66);
  Ansi = CsvRadio(Merkkisarja, LocText(4481, QStringLiteral("Ansi (Windows/Linux)")), 10, 18, 360);
  UTF8 = CsvRadio(Merkkisarja, QStringLiteral("UTF-8"), 10, 40, 360);
  UTF8->SetChecked(true);

  // Unlike Paluu, this button gets no modal result: SiirraClick checks the input first and closes
  // the dialog itself.
  Siirra = new TButton(this);
  Siirra->SetParent(this);
  Siirra->SetDefault(true);
  Paluu = new TButton(this);
  Paluu->SetParent(this);
  Paluu->SetCaption(LocText(188, QStringLiteral("Paluu")));
  Paluu->SetCancel(true);
  Paluu->SetModalResult(mrCancel);

  TyyppiValinta->OnChange = [this](TObject*) { TyyppiValintaChange(); };
  SiirraZuvuzur->OnClick = [this](TObject*) { SiirraOptioClick(); };
  SiirraErotin->OnClick = [this](TObject*) { SiirraOptioClick(); };
  btnSelaa->OnClick = [this](TObject*) { btnSelaaClick(); };
  Siirra->OnClick = [this](TObject*) { SiirraClick(); };
  Polku->OnKeyPress = [this](TObject* S, QChar& Key) { PolkuKeyPress(S, Key); };
  TyyppiValinta->OnKeyPress = [this](TObject* S, QChar& Key) { TyyppiValintaKeyPress(S, Key); };
  // The two packed headers stand for the two columns, line number and text, that LueTiedosto packs
  // for each faulty line; change both together.
  FVirheet->SetOrientation(moNone);
  FVirheet->SetMainHeader(LocText(2809, QStringLiteral("Virheelliset rivit tiedonsiirrossa")));
  FVirheet->SetMkiHeaders(PackText16(LocText(2808, QStringLiteral("Rivinro"))) +
                          PackText16(LocText(4455, QStringLiteral("Tieto"))));
}

TCsvForm::~TCsvForm() = default;

QString TCsvForm::TiedostoPolku() const { return Polku->Edit()->Text(); }

int32_t TCsvForm::ValittuTyyppi() const {
  // The chosen item's number, -1 for none.
  const int n = TyyppiValinta->AbsIndex();
  return n > 0 ? n : 0;
}

// FormShow goes first, so captions, sizes and the preselected type are in place before the base
// class handles the showing.
void TCsvForm::DoShow() {
  FormShow();
  TForm::DoShow();
}

// Needs the direction, school and object type set beforehand. The last steps depend on order: fill
// the list, select the window's own type, then run the two change handlers so that the enabled
// states match that selection.
void TCsvForm::FormShow() {
  const bool vie = FSiirtoSuunta == CsvVie;
  TyyppiValinta->ClearItems();
  // Each row holds a text number, its fallback text and the record type. The record type becomes
  // the item's number, which ValittuTyyppi hands back later, so the display order can change
  // freely.
  struct {
    int Teksti;
    const char* Oletus;
    int Tyyppi;
  } const tyypit[] = {{9, "Opiskelijat", 1},     {15, "Luokat", 8},         {6, "Opettajat", 2},
                      {19, "Opetustilat", 3},    {41, "Henkilökunta", 11},  {40, "Muut resurssit", 7},
                      {45, "Kurssit", 6},        {29, "Ryhmät", 4},         {3466, "Projektit", 13},
                      {194, "Muut tehtävät", 12}, {10962, "Työaikalajit", 14}, {148, "Kurssityypit", 9},
                      {190, "Sijoitustyypit", 10}};
  for (const auto& t : tyypit) {
    // Record type 14 is offered only when a school is set and has the function in use.
    if (t.Tyyppi == 14 && !(FKoulu && FKoulu->IsTALajitToimintoKaytossa())) continue;
    TyyppiValinta->AddItem(LocText(t.Teksti, QString::fromUtf8(t.Oletus)), t.Tyyppi);
  }
  TyyppiValinta->RefreshList();
  SetCaption(LocText(218, QStringLiteral("Tiedonsiirron asetukset")));
  Siirrettavat->SetCaption(LocText(7492, QStringLiteral("Siirrettävät tiedot")));
  Asetukset->SetCaption(Caption());
  Polku->SetCap(LocText(2802, QStringLiteral("CSV-tiedoston tiedostopolku")));
  btnSelaa->SetCaption(LocText(3014, QStringLiteral("Selaa...")));
  TyyppiValinta->SetCap(LocText(2801, QStringLiteral("Tiedoston tyyppi")));
  SiirronTyyppi->SetCaption(LocText(4685, QStringLiteral("Tiedonsiirron tyyppi")));
  Merkkisarja->SetCaption(LocText(4482, QStringLiteral("Merkkisarja")));
  Siirra->SetCaption(vie ? LocText(1, QStringLiteral("Tallenna")) : LocText(43, QStringLiteral("Siirrä")));
  Siirrettavat->SetVisible(vie);
  SiirronTyyppi->SetVisible(vie);

  // Stacks the visible boxes with a gap of 5. At a scale of 1 an export puts them at 5, 58, 169
  // and 240; an import hides two, which leaves Asetukset at 5 and Merkkisarja at 116.
  int y = ScaleByDpi(5);
  for (TGroupBox* g : {Siirrettavat, Asetukset, SiirronTyyppi, Merkkisarja}) {
    if (!g->Visible()) continue;
    g->SetTop(y);
    y = g->Top() + g->Height() + ScaleByDpi(5);
  }
  // Merkkisarja is the last box in both directions, so its bottom edge places the buttons. At a
  // scale of 1 an import has that edge at 182, the buttons at 185 and a client height of 218.
  const int alaReuna = Merkkisarja->Top() + Merkkisarja->Height();
  const int napinLeveys = ScaleByDpi(80), napinKorkeus = ScaleByDpi(25);
  Paluu->SetBounds(ClientWidth() - ScaleByDpi(8) - napinLeveys, alaReuna + ScaleByDpi(3), napinLeveys, napinKorkeus);
  Siirra->SetBounds(Paluu->Left() - ScaleByDpi(6) - napinLeveys, alaReuna + ScaleByDpi(3), napinLeveys, napinKorkeus);
  btnSelaa->SetHeight(ScaleByDpi(23));
  SetClientHeight(Paluu->Top() + Paluu->Height() + ScaleByDpi(8));

  // The window passes an object type code while the items carry record types, so the code is
  // mapped first. A code without a record type gives 0 and nothing is preselected.
  const int32_t tyyppi = CsvTietueTyyppi(FSiirtoTyyppi);
  for (size_t i = 0; i < TyyppiValinta->Items().size(); ++i)
    if (tyyppi > 0 && TyyppiValinta->Items()[i]->Number == tyyppi)
      TyyppiValinta->SelectItem(TyyppiValinta->Items()[i]->Text, tyyppi);
  // Called directly so that the states are right even if selecting an item in code raises no
  // change event.
  TyyppiValintaChange();
  SiirraOptioClick();
  // A usable selection in the window is taken as the default for the export; the user can still
  // switch to everything.
  if (Valitut->Enabled()) Valitut->SetChecked(true);
}

// The selected objects are all of the window's own kind, so exporting just those makes sense only
// while that kind is chosen.
void TCsvForm::TyyppiValintaChange() {
  if (FSiirtoSuunta != CsvVie) return;
  const int32_t oma = CsvTietueTyyppi(FSiirtoTyyppi);
  // The test for oma > 0 matters: with an unmapped window type and no chosen item both sides are 0
  // and would otherwise compare equal.
  Valitut->SetEnabled(oma > 0 && ValittuTyyppi() == oma && !FValitutBuffer.isEmpty());
  // A disabled choice must not stay checked, so the export falls back to everything.
  if (!Valitut->Enabled()) Kaikki->SetChecked(true);
}

void TCsvForm::SiirraOptioClick() {
  // An import may read either character set, whatever the hidden transfer type buttons say.
  if (FSiirtoSuunta == CsvTuo) {
    Ansi->SetEnabled(true);
    UTF8->SetEnabled(true);
    return;
  }
  // The transfer flavour is always written in UTF-8.
  const bool erotin = SiirraErotin->Checked();
  Ansi->SetEnabled(erotin);
  UTF8->SetEnabled(erotin);
  if (SiirraZuvuzur->Checked()) UTF8->SetChecked(true);
}

void TCsvForm::btnSelaaClick() {
  const QString otsikko = LocText(2812, QStringLiteral("Valitse CSV-tiedosto."));
  // The save dialog is held through the open dialog's pointer, so title, file name and result are
  // handled once for both directions.
  std::unique_ptr<TOpenDialog> d;
  if (FSiirtoSuunta == CsvTuo)
    d = std::make_unique<TOpenDialog>(this);
  else
    d = std::make_unique<TSaveDialog>(this);
  d->SetTitle(otsikko);
  d->SetFileName(TiedostoPolku());
  // Cancelling leaves the typed path untouched.
  if (d->Execute()) Polku->Edit()->SetText(d->FileName());
}

void TCsvForm::PolkuKeyPress(TObject*, QChar& Key) {
  if (Key != QChar(13)) return;
  // Clearing the key marks Enter as handled, so it has no further effect in the edit box.
  Key = QChar();
  if (TyyppiValinta->CanFocus()) TyyppiValinta->SetFocus();
}

void TCsvForm::TyyppiValintaKeyPress(TObject*, QChar& Key) {
  if (Key != QChar(13)) return;
  Key = QChar();
  SiirraClick();
}

// Checks just that a type and a path are given, not that the file exists; LueTiedosto and
// KirjoitaTiedosto deal with a bad path. Otherwise the dialog stays open for another try.
void TCsvForm::SiirraClick() {
  if (ValittuTyyppi() > 0 && !TiedostoPolku().isEmpty()) {
    SetModalResult(mrOk);
    return;
  }
  ShowMessageBox(LocText(2804, QStringLiteral("Valitse luettava CSV-tiedosto ja sen tyyppi.")),
                 LocText(2803, QStringLiteral("Valitse tiedosto ja tyyppi")), MB_OK);
}

// Turns every accepted line into a buffer line whose first field is its record type, and collects
// the rest in FVirheet. It may return true with an empty buffer, so the caller must check the
// count.
bool TCsvForm::LueTiedosto() {
  FCsvBuf->Clear();
  const int32_t valittu = ValittuTyyppi();
  const bool utf8 = UTF8->Checked();
  TQuorFileReader lukija(TiedostoPolku(), utf8 ? csUtf : csAnsi);
  int virheita = 0;
  try {
    // Throwing here sends a missing file or a directory down the same path as a failed read: one
    // message, empty buffer, false.
    if (!QFileInfo(TiedostoPolku()).isFile()) throw EFOpenError(QStringLiteral("Cannot open file %1").arg(TiedostoPolku()));
    lukija.Open();
    int nro = 0;
    while (!lukija.EoF()) {
      const QByteArray raaka = lukija.ReadRawLine();
      // A lone CR ends a line too: files of CR-only line ends are read line
      // by line instead of as one line.
      QList<QByteArray> palat = raaka.split('\r');
      // A line that ended in CR LF leaves an empty last piece, "a\r" giving "a" and "", which must
      // not count as a line. An empty line gives one piece and is kept, so numbering stays in step
      // with the file.
      if (palat.size() > 1 && palat.last().isEmpty()) palat.removeLast();
      for (const QByteArray& pala : palat) {
        ++nro;
        // Checked on the raw bytes, since decoding could replace bad sequences and hide them. The
        // reader's own character set is asked, not the radio button.
        const bool kelpoUtf8 = lukija.CharSet() != csUtf || IsWellFormedUtf8(pala.constData(), pala.size());
        QString rivi = RawToStrCharSet(pala, lukija.CharSet());
        int32_t oma = 0;
        auto kentat = CsvKentat(rivi, true);
        // A line may carry its own type. For "TYPE:13","Retki","R" oma becomes 13, the raw first
        // field is 9 characters long, and cutting 10 with the comma leaves "Retki","R".
        if (kentat->Count() > 0 && kentat->Strings(0).startsWith(QLatin1String("TYPE:"))) {
          bool ok = false;
          oma = kentat->Strings(0).mid(5).toInt(&ok);
          // An unreadable number falls back to the type chosen in the dialog.
          if (!ok) oma = 0;
          // Cut the type field as it was written, quoted or not.
          const auto raw = CsvKentat(rivi, false);
          const int pituus = static_cast<int>(raw->Strings(0).size());
          rivi = rivi.mid(pituus < rivi.size() ? pituus + 1 : pituus);
          // The parsed list must lose the type field too, or the minimum field count would be met
          // one field too early.
          kentat->Delete(0);
        }
        const int32_t tyyppi = oma > 0 ? oma : valittu;
        // The explicit test for more than zero fields covers types whose minimum is 0.
        if (kelpoUtf8 && !CsvOhjausMerkki(rivi) && kentat->Count() > 0 && kentat->Count() >= CsvMinKentat(tyyppi)) {
          // The number is filled in before the line is joined on, so a "%1" inside the data stays
          // as it is. The example above becomes "13","Retki","R".
          FCsvBuf->Add(QStringLiteral("\"%1\",").arg(tyyppi) + rivi);
        } else {
          FVirheet->MkiError(PackText16(QString::number(nro)) + PackText16(rivi));
          ++virheita;
        }
      }
    }
  } catch (const Exception& e) {
    // The run ends; the user must know which file failed.
    ShowMessageBox(e.Message(), LocText(3381, QStringLiteral("Hae CSV-tiedostosta")), MB_OK | MB_ICONEXCLAMATION);
    // Lines read before the failure are dropped, so a partly read file cannot be sent.
    FCsvBuf->Clear();
    return false;
  }
  if (virheita == 0) return true;
  FVirheet->Nayta();
  // Yes goes on with the good lines alone; the faulty ones were left out of the buffer.
  return ShowMessageBox(LocText(2811, QStringLiteral("Jatketaanko siirtoa virheistä huolimatta?")),
                        LocText(2810, QStringLiteral("Virheet tiedonsiirrossa")), MB_YESNO) == IDYES;
}

// Builds the complete contents in memory before opening the file, so the target is not touched
// while lines are being converted.
bool TCsvForm::KirjoitaTiedosto() {
  const bool utf8 = UTF8->Checked();
  const bool siirto = SiirraZuvuzur->Checked();
  QByteArray data;
  // The UTF-8 byte order mark; an ANSI file gets none.
  if (utf8) data = QByteArray("\xEF\xBB\xBF");
  for (int i = 0; i < FCsvBuf->Count(); ++i) {
    QString rivi = FCsvBuf->Strings(i);
    // The transfer type keeps a line break as the literal text #13#10, so it can be recognised
    // later; plain text gets a space.
    const QString katko = siirto ? QStringLiteral("#13#10") : QStringLiteral(" ");
    // The pair has to go first. Replacing single characters first would turn one CR LF into two
    // marks.
    rivi.replace(QStringLiteral("\r\n"), katko);
    // A lone CR or LF would end the line for a reader as well.
    rivi.replace(QLatin1Char('\r'), katko);
    rivi.replace(QLatin1Char('\n'), katko);
    data += utf8 ? rivi.toUtf8() : StrToRaw(rivi);
    data += "\r\n";
  }
  QFile f(TiedostoPolku());
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const bool ok = f.write(data) == data.size();
  f.close();
  // Writes are buffered, so a full disk may show up as late as close(); the error is therefore
  // read after it.
  return ok && f.error() == QFileDevice::NoError;
}

// Lists the buffered records, one row each with type and two describing columns. It expects
// LueTiedosto's layout: field 0 is the type and the data starts at field 1.
void TCsvForm::NaytaViestit() {
  if (FCsvBuf->Count() == 0) return;
  FViestit = std::make_unique<TMessageList>();
  FViestit->SetMainHeader(
      LocText(2813, QStringLiteral("Tiedonsiirrossa siirtyvät tiedot (%d kpl)")).replace(QStringLiteral("%d"),
                                                                                         QString::number(FCsvBuf->Count())));
  FViestit->SetMkiHeaders(PackText16(LocText(51, QStringLiteral("Tyyppi"))) +
                          PackText16(LocText(4455, QStringLiteral("Tieto"))) + PackText16(QString()));
  for (int i = 0; i < FCsvBuf->Count(); ++i) {
    const auto k = CsvKentat(FCsvBuf->Strings(i), true);
    // Short lines are normal here, since the minimum counts are lower than some field numbers used
    // below; a missing field reads as empty.
    auto kentta = [&k](int n) { return n < k->Count() ? k->Strings(n) : QString(); };
    auto liita = [&kentta](std::initializer_list<int> Nrot) {
      QStringList l;
      for (int n : Nrot) l << kentta(n);
      return l.join(QLatin1Char(' '));
    };
    // Text that is not a number gives 0 and is shown as "?".
    const int32_t tyyppi = kentta(0).toInt();
    QByteArray rivi = PackText16(tyyppi < 1 ? QStringLiteral("?")
                                            : OlioTyyppiCaption(static_cast<uint8_t>(CsvOlioTyyppi(tyyppi)), false));
    QString s2, s3;
    bool sarakkeet = true;
    // The field numbers follow the order in which TCsvExporter writes each kind, counted from 1.
    // For type 12, field 23 is the group's own Lyhenne. Moving an exported column means changing
    // the numbers here too.
    switch (tyyppi) {
      case 1: s2 = liita({3, 4}); s3 = kentta(1); break;
      case 2:
      case 11: s2 = liita({5, 3, 4}); s3 = kentta(1); break;
      case 3:
      case 7: s2 = liita({5, 3}); s3 = kentta(1); break;
      case 4: s2 = kentta(1); s3 = kentta(2); break;
      case 6: s2 = kentta(5); s3 = kentta(6); break;
      case 8: s2 = kentta(1); s3 = kentta(3); break;
      case 9: s2 = kentta(1); break;
      case 10:
      case 13: s2 = kentta(2); s3 = kentta(1); break;
      case 12: s2 = liita({1, 2}); s3 = kentta(23); break;
      case 14: s2 = kentta(2); s3 = MinuutitToStr(kentta(4).toInt(), true); break;
      default: sarakkeet = false; break;
    }
    // An unknown type keeps just its first column, while a known one gets both others even when
    // they are empty.
    if (sarakkeet) rivi += PackText16(s2) + PackText16(s3);
    FViestit->MkiError(rivi);
  }
  FViestit->Nayta();
  FViestit.reset();
}

// ---------------------------------------------------------------------------
// The runs

void HaeCsvTiedostosta(TForm* Owner, TVakriKoulu* Koulu, int32_t Tyyppi) {
  // The form is held past ShowModal because buffer, path and choices are read from it until the
  // end of the run.
  auto f = std::make_unique<TCsvForm>(Owner);
  f->SetTag(7);
  f->SetKoulu(Koulu);
  f->SetSiirtoSuunta(CsvTuo);
  f->SetSiirtoTyyppi(Tyyppi);
  if (Owner) CenterForm(f.get(), Owner);
  if (f->ShowModal() != mrOk) return;
  bool tehty = false;
  {
    // The busy cursor lasts for this block, so it is gone before the closing message or the list
    // appears.
    TCursorScope kursori;
    // No further message is needed: the user has either seen the error or chosen to stop.
    if (!f->LueTiedosto()) return;
    bool jatka = false;
    // With no usable line the summary is skipped, jatka stays false and the run ends as
    // interrupted.
    if (f->CsvBuf()->Count() > 0) {
      TZuzoderuzidYhtVetoOptiot o;
      o.Zuzoderuzid = false;
      jatka = ZuzoderuzidYhteenveto(Owner, Koulu, *f->CsvBuf(), o);
    }
    TVakriKoulutManagerClient* talk = VakriTalk();
    if (jatka && talk && Koulu && f->CsvBuf()->Count() > 0) {
      // The whole buffer goes in one call, so one reply covers all lines.
      const QString vastaus = talk->SaveVakriCsv(Koulu->KouluId(), 0, 0, StrToRaw(f->CsvBuf()->TextBuffer()));
      if (!CsvVirheVastaus(vastaus)) {
        // Asks for an update at once, so the imported records need not wait for the next timed
        // one.
        VakriUpdateNow();
        tehty = true;
      }
    }
  }
  // An empty buffer, a declined summary, no server connection and an error reply all end here with
  // the same message.
  if (!tehty) {
    ShowOptionMessage(LocText(9668, QStringLiteral("Tiedonsiirto keskeytetty")),
                      LocText(3381, QStringLiteral("Hae CSV-tiedostosta")), nullptr, 0, false, kCsvVaroitusIkoni,
                      Screen ? Screen->ActiveForm() : nullptr);
    return;
  }
  f->NaytaViestit();
}

void TeeCsvTiedosto(TForm* Owner, TVakriKoulu* Koulu, int32_t Tyyppi, const QByteArray& Valitut) {
  auto f = std::make_unique<TCsvForm>(Owner);
  f->SetTag(7);
  f->SetKoulu(Koulu);
  f->SetSiirtoSuunta(CsvVie);
  f->SetSiirtoTyyppi(Tyyppi);
  // Must be set before ShowModal, since FormShow uses it to decide whether the selection can be
  // offered.
  f->SetValitutBuffer(Valitut);
  if (Owner) CenterForm(f.get(), Owner);
  if (f->ShowModal() != mrOk) return;
  TCursorScope kursori;
  TCsvExporter e;
  e.SetKoulu(Koulu);
  e.SetZuvuzurSiirto(f->SiirraZuvuzur->Checked());
  // Without this the exporter's selection stays empty, and it then takes every object of the kind.
  if (f->Valitut->Enabled() && f->Valitut->Checked()) e.SetValitutBuffer(Valitut);
  e.DoExport(f->CsvBuf(), f->ValittuTyyppi());
  // With nothing to write, the run ends before the file is opened, so an existing file keeps its
  // contents.
  if (f->CsvBuf()->Count() == 0) return;
  const QString otsikko = LocText(7491, QStringLiteral("CSV-tiedoston tallennus"));
  // KirjoitaTiedosto reports failure by its result alone, so the user is told here. The stored
  // text spells its line break as #13#10, which is swapped for a real one.
  if (f->KirjoitaTiedosto())
    ShowMessageBox(LocText(4370, QStringLiteral("Tiedot on tallennettu tiedostoon %s"))
                       .replace(QStringLiteral("%s"), f->TiedostoPolku()),
                   otsikko, MB_OK | MB_ICONINFORMATION);
  else
    ShowMessageBox(LocText(6457, QStringLiteral("Virhe tiedostopolussa/-nimessä, tarkista määritys!#13#10"
                                                "Siirtotiedostoa ei tallennettu!"))
                       .replace(QStringLiteral("#13#10"), QStringLiteral("\n")),
                   otsikko, MB_OK | MB_ICONEXCLAMATION);
}
