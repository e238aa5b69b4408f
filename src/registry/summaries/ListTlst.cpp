/*
 * Loads, edits as stored text, and prints one list report at a time. A definition travels as
 * keyword lines: SovellaRivi turns each line into settings in FTulLista, and KokoaMaaritys writes
 * those settings back into FLuetFile before a save. Printing goes from the card dialog
 * (NaytaValinta) through the checked cards (KeraaKortit) to Asettele, which builds the grids and
 * headings, asks the server for the values and fills in rows and statistics. The layout methods
 * share FTaulu, FMain, FFooter and FKortit, so Asettele has to set these before the helpers run.
 */
#include "registry/summaries/ListTlst.h"

#include <QtEndian>
#include <algorithm>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "Utils/crcCounter.h"
#include "controls/FormUtil.h"
#include "controls/OptionReq.h"
#include "controls/PickCode.h"
#include "platform/CheckLst.h"
#include "platform/DateTime.h"
#include "platform/FileUtils.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusForm.h"
#include "print/TulostusGrid.h"
#include "print/TulostusSelkar.h"
#include "print/TulostusTauluSelkar.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "registry/register/RekRuutu.h"
#include "registry/summaries/TulosteVarasto.h"
#include "session/SelkarRequests.h"
#include "session/SkCliTalk.h"

namespace {

// Margins of the list's grids, hundredths of a millimetre.
constexpr int kListaSoluMarginaali = 125;
// Background for every second card when Varjostus is on; the first card stays without it.
constexpr TVirtualColor kListaVarjo = 0xFFEBCC;
constexpr int kListaGridi = 7;

// The text form has to stay in step with SovellaRivi, which takes exactly "true" as true and any
// other text as false.
QString LuetBool(bool B) { return B ? QStringLiteral("true") : QStringLiteral("false"); }

// Items 0 and 1 are the keyword and the target font, so the name starts at item 2. Item 4 holds
// style letters in any order: "BU" gives bold and underline. A missing item reads as empty text
// and gives a plain style. The size is converted without a check here, because SovellaRivi has
// already refused a line whose size is no number.
void LuetKuvaaFontti(TVirtualFont& F, const QStringList& Osat) {
  F.SetName(Osat.value(2));
  F.SetSize(Osat.value(3).toInt());
  const QString tyyli = Osat.value(4);
  TVirtualFontStyles s;
  if (tyyli.contains(u'B')) s.Include(vfsBold);
  if (tyyli.contains(u'I')) s.Include(vfsItalic);
  if (tyyli.contains(u'U')) s.Include(vfsUnderline);
  F.SetStyle(s);
}

void LuetCrcFontti(TCrcCounter& C, const TVirtualFont& F) {
  C.AddText(F.Name());
  C.AddText(QString::number(F.Size()));
  for (TVirtualFontStyle s : {vfsBold, vfsItalic, vfsUnderline}) C.AddText(F.Style().Contains(s) ? "1" : "0");
}

TVuDerovuTalk* ListaTalk() { return SelkarTalk(); }

// The report store's pick-one dialog for list reports.
std::unique_ptr<TPickOne> LuetValitsin(TKanta* Kanta, TCustomRekRuutu* RekRuutu, const QString& Otsikko,
                                       bool Tyypit) {
  // The dialog with report types is used only when the caller asks for it and the register has
  // types in use; saving and deleting ask for the plain one.
  std::unique_ptr<TPickOne> p(Tyypit && TulosteTyypitKaytossa(Kanta) ? new TPickOneTuloste(Application)
                                                                      : new TPickOne(Application));
  // At most two thirds of the register window: a width of 1200 allows 800.
  if (RekRuutu) p->SetMaxWidth(RekRuutu->Width() / 3 * 2);
  p->SetCaption(Otsikko);
  p->SetCaller(PCLuettelo);
  p->SetKanta(TulosteVarastonNimi(Kanta));
  p->SetHakuAakkostus(QStringLiteral("K2"));
  p->SetHakuRivi(QString());
  if (RekRuutu) p->SetParentForm(RekRuutu);
  return p;
}

}  // namespace

TListaTulostaja::TListaTulostaja() { TulOrientation = GlobalPrinter ? GlobalPrinter->GetOrientation() : vpoPortrait; }

// Clearing also empties the list boxes given to SetListat, so these must still exist at this point
// or have been replaced with nullptr.
TListaTulostaja::~TListaTulostaja() {
  ClearTulLista();
  VapautaValinta();
}

// The definition file keeps its own pointer to the register; both must change together, or reports
// would be read and saved for another register than the one printed.
void TListaTulostaja::SetKanta(TKanta* Value) {
  FKanta = Value;
  FLuetFile.Kanta = Value;
}

// The form is created with Application as its owner. Once the application has terminated, the
// pointer is only let go, so that the form is not deleted from here as well.
void TListaTulostaja::VapautaValinta() {
  if (Application && Application->Terminated()) {
    (void)FValinta.release();
    return;
  }
  FValinta.reset();
}

void TListaTulostaja::TyhjennaListat() {
  if (FTulKentat) FTulKentat->Clear();
  if (FTilastot) FTilastot->Clear();
}

void TListaTulostaja::ClearTulLista() {
  VapautaValinta();
  // A definition without an Orientation line keeps this value, so such a report follows the
  // printer's current orientation.
  TulOrientation = GlobalPrinter ? GlobalPrinter->GetOrientation() : vpoPortrait;
  FTulLista.ClearLists();
  FTulLista.AutoDate = false;
  TyhjennaListat();
}

// ---- definitions

void TListaTulostaja::LoadTuloste(int32_t Numero) {
  FLuetFile.TulosteNumero = Numero;
  LueTuloste();
}

// Unknown keywords and unknown setting names are passed over and still return true. False is
// returned only for a font size or numeric setting that cannot be read, and the old value then
// stays in force.
bool TListaTulostaja::SovellaRivi(const QStringList& Osat) {
  const QString laji = Osat.value(0);
  bool ok = true;
  if (laji == QLatin1String("Title")) {
    // A backslash ends a title line; the character after it is dropped.
    const QString t = Osat.value(1);
    QStringList rivit;
    QString nyk;
    for (qsizetype i = 0; i < t.size(); ++i) {
      if (t.at(i) == u'\\') {
        rivit << nyk;
        nyk.clear();
        ++i;
      } else {
        nyk += t.at(i);
      }
    }
    // The text after the last backslash is added even when empty: "A\n" gives "A" and an empty
    // line, and an empty title gives one empty line, not an empty list. LuoOtsikot reserves a
    // title row whenever the list has a line.
    rivit << nyk;
    FTulLista.Header = rivit;
  } else if (laji == QLatin1String("Font")) {
    // The size is tested before the font is touched, so a refused line leaves name, size and style
    // as they were.
    Osat.value(3).toInt(&ok);
    if (!ok) return false;
    LuetKuvaaFontti(Osat.value(1) == QLatin1String("Header") ? FTulLista.HeaderFont : FTulLista.Font, Osat);
  } else if (laji == QLatin1String("Field")) {
    TTulostusLista::AddData(&FTulLista.DataLista, Osat.value(1), Osat.value(2));
  } else if (laji == QLatin1String("Stat")) {
    TTulostusLista::AddData(&FTulLista.TilastoLista, Osat.value(1), Osat.value(2));
  } else if (laji == QLatin1String("Set")) {
    const QString nimi = Osat.value(1);
    const QString arvo = Osat.value(2);
    const bool b = arvo == QLatin1String("true");
    struct TLuku {
      const char* Nimi;
      int32_t* Arvo;
    };
    struct TTotuus {
      const char* Nimi;
      bool* Arvo;
    };
    TTulostusLista& l = FTulLista;
    // These names are the stored format and must match the ones KokoaMaaritys writes. A new
    // setting needs an entry here, a line there and a place in CountCrc.
    const TTotuus totuudet[] = {{"Header", &l.MultiHeader}, {"ValiHeader", &l.Otsikot},   {"Numerointi", &l.Numerointi},
                                {"Tekstikoko", &l.Pienenna}, {"Varjostus", &l.Varjostus}, {"AutoDate", &l.AutoDate},
                                {"SivuNrot", &l.Sivunumerointi}};
    const TLuku luvut[] = {{"Numerointi1", &l.Numerointi1}, {"Numerointi2", &l.Numerointi2},
                           {"Rivivali", &l.Rivivali},       {"Marginaali", &l.Marginaali}};
    for (const TTotuus& t : totuudet)
      if (nimi == QLatin1String(t.Nimi)) *t.Arvo = b;
    for (const TLuku& t : luvut)
      if (nimi == QLatin1String(t.Nimi)) {
        const int32_t n = arvo.toInt(&ok);
        if (!ok) return false;
        *t.Arvo = n;
      }
  } else if (laji == QLatin1String("Orientation")) {
    TulOrientation = Osat.value(1) == QLatin1String("Landscape") ? vpoLandscape : vpoPortrait;
  }
  return true;
}

void TListaTulostaja::LueTuloste() {
  // The definition is emptied after the read whether it succeeded or not, so a failed read leaves
  // an empty report and never the previous report's fields under the new number.
  std::optional<std::vector<QStringList>> rivit = FLuetFile.RestoreFile(true);
  ClearTulLista();
  if (!rivit) return;
  for (const QStringList& r : *rivit)
    if (!SovellaRivi(r))
      TLog::Warning(QStringLiteral("TListaTulostaja.LueTuloste"),
                    QStringLiteral("Line skipped in %1: %2").arg(FLuetFile.FileName, r.join(u' ')));
}

// The counterpart of SovellaRivi: the stored lines are rebuilt entirely from FTulLista and
// TulOrientation. Lines that SovellaRivi did not recognise are therefore gone after the next save.
// It has to run before each SaveFile, since edits to FTulLista do not reach FLuetFile by
// themselves.
void TListaTulostaja::KokoaMaaritys() {
  TLuetTulFile& f = FLuetFile;
  const TTulostusLista& l = FTulLista;
  f.ClearLines();
  f.AddHeader(l.Header);
  f.AddFont(QStringLiteral("Header"), l.HeaderFont, l.HeaderFont.Size());
  for (const auto& d : l.DataLista) f.AddDataTietue(*d, QStringLiteral("Field"));
  for (const auto& d : l.TilastoLista) f.AddDataTietue(*d, QStringLiteral("Stat"));
  f.AddFont(QStringLiteral("List"), l.Font, l.Font.Size());
  f.AddSetting(QStringLiteral("Header"), LuetBool(l.MultiHeader));
  f.AddSetting(QStringLiteral("ValiHeader"), LuetBool(l.Otsikot));
  f.AddSetting(QStringLiteral("Numerointi"), LuetBool(l.Numerointi));
  f.AddSetting(QStringLiteral("Numerointi1"), QString::number(l.Numerointi1));
  f.AddSetting(QStringLiteral("Numerointi2"), QString::number(l.Numerointi2));
  f.AddSetting(QStringLiteral("Rivivali"), QString::number(l.Rivivali));
  f.AddSetting(QStringLiteral("Marginaali"), QString::number(l.Marginaali));
  f.AddSetting(QStringLiteral("Tekstikoko"), LuetBool(l.Pienenna));
  f.AddSetting(QStringLiteral("Varjostus"), LuetBool(l.Varjostus));
  f.AddSetting(QStringLiteral("AutoDate"), LuetBool(l.AutoDate));
  f.AddSetting(QStringLiteral("SivuNrot"), LuetBool(l.Sivunumerointi));
  // The report's own orientation: the shared printer's may be another
  // report's, and storing it would turn a landscape report saved again or
  // imported into a portrait one.
  f.SetOrientationLine(TulOrientation == vpoLandscape);
}

// True means that a report was picked. LueTuloste gives no result, so a report that could not be
// read shows only as an empty definition.
bool TListaTulostaja::Avaa() {
  std::unique_ptr<TPickOne> p =
      LuetValitsin(FKanta, FRekRuutu, LocText(5777, QStringLiteral("Valitse avattava tuloste")), true);
  if (FRekRuutu) CenterForm(p.get(), FRekRuutu);
  p->ShowModal();
  if (p->Result() <= 0) return false;
  FTulLista.ClearLists();
  FLuetFile.TulosteNumero = p->Result();
  LueTuloste();
  return true;
}

bool TListaTulostaja::AvaaTiedostosta(const QString& Tied) {
  // Clearing comes before the checks, so a refused file also leaves the report that was open
  // emptied.
  ClearTulLista();
  const QString eiAukea = LocText(5854, QStringLiteral("Tiedostoa ei voi avata."));
  if (!FileExists(Tied)) {
    ShowMessageBox(Format(LocText(4909, QStringLiteral("Tiedostoa %s ei löydy!!")), {Tied}), eiAukea, MB_OK);
    return false;
  }
  std::optional<luetfile::TLtul> t = luetfile::LueLtul(Tied);
  // A blank name line leaves nothing to store the report under: the file
  // is told to be damaged rather than the import ending without a word.
  if (!t || t->Tunniste != QLatin1String(luetfile::Tunniste) || t->Nimi.trimmed().isEmpty()) {
    ShowMessageBox(LocText(4907, QStringLiteral("Tiedosto ei ole Selkarin tuloste tai se on viallinen!")), eiAukea,
                   MB_OK);
    return false;
  }
  const QString etuliite = QStringLiteral("DATABASE ");
  // The register name may be stored with the prefix: "DATABASE Kirjat" and "Kirjat" both give
  // "Kirjat", which is then compared without regard to case.
  const QString kanta = t->Kanta.startsWith(etuliite) ? t->Kanta.mid(etuliite.size()) : t->Kanta;
  if (!FKanta || kanta.compare(FKanta->Nimi(), Qt::CaseInsensitive) != 0) {
    // Looked up only for the message: the register's display name is shown when it is found,
    // otherwise the name as it stands in the file.
    TClientKannat* kannat = FKanta && FKanta->Lista() ? FKanta->Lista() : ClientKannat();
    TKanta* k = kannat && !kanta.isEmpty() ? kannat->FindRekByName(kanta) : nullptr;
    QString nimi = k ? k->RekisteriNimi() : QString();
    if (nimi.isEmpty()) nimi = kanta;
    ShowMessageBox(Format(LocText(4908, QStringLiteral("Tulosteen voi ottaa käyttöön vain siinä rekisterissä, "
                                                       "jossa se on luotu (%s).")),
                          {nimi}),
                   eiAukea, MB_OK);
    return false;
  }
  QString nimi = t->Nimi;
  if (TKanta* varasto = EtsiTulosteVarasto(FKanta)) nimi = VapaaTulosteNimi(varasto, TTulosteLaji::Luettelo, nimi);
  FLuetFile.FileName = nimi;
  // A line with an unreadable number is left out without a message, and its setting keeps the
  // current value. KokoaMaaritys then stores only what was understood.
  for (const QStringList& r : t->Rivit) SovellaRivi(r);
  KokoaMaaritys();
  // The number of a report opened earlier must not follow the import, or the save would be aimed
  // at that report.
  FLuetFile.TulosteNumero = 0;
  return FLuetFile.SaveFile();
}

bool TListaTulostaja::Tallenna() {
  // The name is empty before a report has been opened or named, and again after Poista has deleted
  // the open one; nothing is saved then.
  if (FLuetFile.FileName.isEmpty()) return false;
  KokoaMaaritys();
  return FLuetFile.SaveFile();
}

// Decides by the owner stored on the report's card, asked from the server for each call. A number
// of 0 or less means no existing report is being replaced, so there is no owner to ask about.
bool TListaTulostaja::SaveSallittu(int32_t Nro) {
  if (Nro <= 0) return true;
  TVuDerovuTalk* talk = ListaTalk();
  TKanta* varasto = EtsiTulosteVarasto(FKanta);
  if (!talk || !varasto) return true;
  const QByteArray omistaja = talk->GetField(varasto->Nimi(), Nro, tulostevarasto::KenttaOmistaja);
  return !TulosteVainLuku(VarRawToInt(omistaja));
}

bool TListaTulostaja::TallennaAs() {
  std::unique_ptr<TPickOne> p = LuetValitsin(FKanta, FRekRuutu, LocText(5774, QStringLiteral("Tulosteen tallennus")), false);
  p->FTulEditCheck->SetChecked(false);
  p->SetSaveMode(true);
  if (FRekRuutu) CenterForm(p.get(), FRekRuutu);
  p->ShowModal();
  if (p->FileResult().isEmpty()) return false;
  const int32_t nro = p->Result();
  // The right to write is tested before the question about replacing, so the user is not asked to
  // confirm something that is then refused.
  if (nro != 0 && !SaveSallittu(nro)) {
    ShowMessageBox(LocText(5771, QStringLiteral("Et voi tallentaa tulostetta valitsemasi tulosteen päälle.")),
                   LocText(243, QStringLiteral("Tallennus kielletty!")), MB_OK);
    return false;
  }
  // Saving over the report that is already open asks nothing; only another existing report needs a
  // confirmation.
  if (nro > 0 && nro != FLuetFile.TulosteNumero &&
      ShowMessageBox(LocText(5770, QStringLiteral("Haluatko korvata valitsemasi tulosteen uudella?")),
                     LocText(5774, QStringLiteral("Tulosteen tallennus")), MB_YESNO) != IDYES)
    return false;
  // Name and number change only after all the refusals above, so backing out leaves the open
  // report under its own name.
  FLuetFile.FileName = p->FileResult();
  FLuetFile.TulosteNumero = nro;
  KokoaMaaritys();
  return FLuetFile.SaveFile();
}

void TListaTulostaja::Poista() {
  std::unique_ptr<TPickOne> p = LuetValitsin(FKanta, FRekRuutu, LocText(5776, QStringLiteral("Tulosteen poisto")), false);
  p->FTulEditCheck->SetChecked(false);
  p->SetSaveMode(true);
  p->SetPoisto(true);
  if (FRekRuutu) CenterForm(p.get(), FRekRuutu);
  p->ShowModal();
  // The picked reports come as packed four-byte little-endian numbers: 8 bytes are two reports,
  // and fewer than 4 mean that nothing was picked.
  const QByteArray valitut = p->ResultBin();
  // The picking dialog is gone before the questions below are shown.
  p.reset();
  if (valitut.size() < 4) return;
  QStringList vainLuku, nimet;
  TIntegerArray numerot;
  TLuetTulFile f;
  f.Kanta = FKanta;
  for (qsizetype i = 0; i + 4 <= valitut.size(); i += 4) {
    f.TulosteNumero = qFromLittleEndian<int32_t>(valitut.constData() + i);
    // One TLuetTulFile serves the whole loop, so name and owner are reset before each read and
    // cannot carry over from the previous report.
    f.FileName.clear();
    f.Omistaja = -1;
    // A report that can no longer be read is left out of both lists, and so out of the question
    // and the deletion.
    if (!f.RestoreFile(false)) continue;
    if (f.ReadOnly()) {
      vainLuku << f.FileName;
    } else {
      nimet << f.FileName;
      numerot.push_back(f.TulosteNumero);
    }
  }
  if (numerot.empty()) {
    if (!vainLuku.isEmpty())
      ShowIconMessage(LocText(6670, QStringLiteral("Sinulla on vain lukuoikeus valittuihin tulosteisiin.")),
                      LocText(6671, QStringLiteral("Tulosteita ei voi poistaa")), IDI_ERROR, FRekRuutu);
    return;
  }
  QString otsikko;
  const QString kysymys = PoistoKysymys(nimet, vainLuku, otsikko);
  // Closing the question counts as No.
  if (OptionRequest(kysymys, otsikko, nullptr, 0, rqYesNo | rqNoDefault, false, IDI_WARNING, FRekRuutu) < 0) return;
  // Only the numbers collected as writable are deleted; the read-only ones stay even when the user
  // chooses to continue.
  for (int32_t n : numerot) {
    f.TulosteNumero = n;
    f.PoistaFile();
    // Deleting the open report detaches it: with an empty name Tallenna refuses, so it is not
    // saved back under a number that is gone. The settings in FTulLista remain and can be stored
    // with TallennaAs.
    if (n == FLuetFile.TulosteNumero) {
      FLuetFile.FileName.clear();
      FLuetFile.TulosteNumero = 0;
    }
  }
}

// With read-only reports among the picked ones, the text names all of those, without the limit of
// ten, and not the ones that will be deleted.
QString TListaTulostaja::PoistoKysymys(const QStringList& Poistettavat, const QStringList& VainLuku, QString& Otsikko) {
  const QString rv = QStringLiteral("\r\n");
  QString kysymys;
  if (VainLuku.isEmpty()) {
    kysymys = Format(LocText(6674, QStringLiteral("Haluatko varmasti poistaa kaikki valitsemasi %d tulostetta?")),
                     {static_cast<int>(Poistettavat.size())});
    for (int i = 0; i < Poistettavat.size() && i < 10; ++i) kysymys += rv + QStringLiteral(" - ") + Poistettavat.at(i);
    if (Poistettavat.size() > 10) kysymys += rv + QStringLiteral("...");
    Otsikko = LocText(6901, QStringLiteral("Tulosteiden poistaminen"));
  } else {
    kysymys = LocText(6673, QStringLiteral("Sinulla on vain lukuoikeus osaan valittuista tulosteista")) +
              QStringLiteral(":");
    for (const QString& n : VainLuku) kysymys += rv + n;
    kysymys += rv + LocText(5285, QStringLiteral("Haluatko jatkaa?"));
    Otsikko = LocText(6672, QStringLiteral("Kaikkia tulosteita ei voi poistaa"));
  }
  return kysymys;
}

// A checksum over the settings, name, access rights and report types, for comparing two states of
// the report. The statistics' Result is left out on purpose of the comparison: LaskeTilastot
// rewrites it at each print, and printing must not look like an edit.
uint32_t TListaTulostaja::CountCrc() const {
  TCrcCounter c;
  const TTulostusLista& l = FTulLista;
  c.AddText(FLuetFile.FileName);
  c.AddText(l.Header.join(QStringLiteral("\r\n")));
  LuetCrcFontti(c, l.HeaderFont);
  LuetCrcFontti(c, l.Font);
  for (bool b : {l.Numerointi, l.MultiHeader, l.Otsikot, l.AutoDate, l.Sivunumerointi, l.Varjostus, l.Pienenna})
    c.AddText(b ? QStringLiteral("1") : QStringLiteral("0"));
  for (int32_t n : {l.Rivivali, l.Marginaali, l.Numerointi1, l.Numerointi2}) c.AddText(QString::number(n));
  c.AddText(TulOrientation == vpoLandscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait"));
  for (const auto& d : l.DataLista) {
    c.AddText(d->Header);
    c.AddText(d->Code);
  }
  for (const auto& d : l.TilastoLista) {
    c.AddText(d->Header);
    c.AddText(d->Code);
  }
  c.AddText(FLuetFile.OikeusKaikkiKoulut ? QStringLiteral("1") : QStringLiteral("0"));
  c.AddText(QString::number(FLuetFile.OikeusVainRyhma));
  c.AddText(QString::number(FLuetFile.Omistaja));
  c.Add(FLuetFile.TulosteTyypit);
  return c.CountCRC();
}

// The text comes from the saved card, not from FTulLista, so unsaved changes are not in the file.
// The register's name is written along, and AvaaTiedostosta compares it when the file is imported.
bool TListaTulostaja::KirjoitaTiedostoon(int32_t Nro, const QString& Tied) {
  using namespace tulostevarasto;
  TKanta* varasto = EtsiTulosteVarasto(FKanta);
  if (!varasto || Nro <= 0) return false;
  std::unique_ptr<TRekKortti> kortti = varasto->RekKorttiCreate();
  if (!kortti->Read(Nro) || kortti->Empty()) return false;
  return luetfile::KirjoitaLtul(Tied, FKanta->Nimi(), kortti->GetText(KenttaNimi), kortti->GetText(KenttaMaaritys));
}

// ---- printing

void TListaTulostaja::Tulosta(bool HuomioiPystyVaaka) {
  if (!GlobalPrinter) CreateGlobalPrinter();
  if (HuomioiPystyVaaka && GlobalPrinter) {
    GlobalPrinter->SaveOrientation();
    GlobalPrinter->SetOrientation(TulOrientation);
  }
  // Restores the printer's orientation on every way out, including the early returns below. Being
  // declared before the table, it is destroyed after it, so the orientation stays in force for as
  // long as the table exists.
  struct TPalautus {
    bool Kaytossa;
    ~TPalautus() {
      if (Kaytossa && GlobalPrinter) GlobalPrinter->RestoreOrientation();
    }
  } palautus{HuomioiPystyVaaka};
  TTulostusTauluSelkar taulu(FRekRuutu);
  taulu.SetKanta(FKanta);
  taulu.SetLuettelo(true);
  taulu.SetFitWidth(FTulLista.Pienenna);
  taulu.OnShowForm = [this](TObject* S) { NaytaValinta(S); };
  // Set before ShowForm, because NaytaValinta is called from there and attaches the dialog through
  // FTaulu.
  FTaulu = &taulu;
  // The table lives on this method's stack, so the member pointer is cleared before the table is
  // destroyed.
  struct TIrrota {
    TTulostusTauluSelkar*& Taulu;
    ~TIrrota() { Taulu = nullptr; }
  } irrota{FTaulu};
  taulu.ShowForm();
  if (taulu.TulostusKohde() == Hylkaa) return;
  KeraaKortit();
  Asettele(taulu, FKortit);
  Screen->SetCursor(crDefault);
  TVuDerovuTalk* talk = ListaTalk();
  // A cancel during the server's work can leave the list partly filled, so nothing is printed.
  if (talk && talk->Cancelled()) return;
  if (taulu.TulosteNimi().isEmpty()) taulu.SetTulosteNimi(LocText(5769, QStringLiteral("Selkar luettelotuloste")));
  taulu.Print();
}

void TListaTulostaja::KeraaKortit() {
  // The cards checked in the dialog, in list order.
  FKortit.clear();
  // Row i of the visible list and ListaNumerot[i] mean the same card; the loop stops at the
  // shorter of the two.
  if (TTulostusValintaForm* f = FTaulu ? FTaulu->TulostusForm() : nullptr)
    for (int i = 0; i < f->Lista->Items()->Count() && i < static_cast<int>(f->ListaNumerot.size()); ++i)
      if (f->Lista->Checked(i)) FKortit.push_back(f->ListaNumerot[i]);
}

// Shows the card dialog, which is kept between prints in FValinta so that the user's checks
// survive. The table only borrows it, hence SetVapautaTulostusForm(false).
void TListaTulostaja::NaytaValinta(TObject*) {
  if (!FValinta) {
    FValinta = std::make_unique<TTulostusValintaForm>(Application);
    FValinta->SetFontFrameVisible(false);
  }
  TTulostusValintaForm* f = FValinta.get();
  if (FTaulu) {
    FTaulu->SetTulosteNimi(FLuetFile.FileName);
    FTaulu->SetTulostusForm(f);
    FTaulu->SetVapautaTulostusForm(false);
  }
  f->SetTulosteNimi(FLuetFile.FileName);
  const TNimiLista nimet = FRekRuutu ? FRekRuutu->NimiLista() : TNimiLista{};
  const int n = static_cast<int>(nimet.Rivit.size());
  // The counts are compared first, which also makes the indexing in the loop below valid.
  bool sama = f->Lista->Items()->Count() == n && static_cast<int>(f->ListaNumerot.size()) == n;
  bool valittu = false;
  for (int i = 0; sama && i < n; ++i) {
    if (f->ListaNumerot[i] != nimet.Rivit[i].Numero) sama = false;
    if (f->Lista->Checked(i)) valittu = true;
  }
  // The old checks are kept when the same cards stand in the same order and at least one is
  // checked, or when the window has no current row. Cards 5, 8, 9 with 8 checked stay as they are;
  // if the window now gives 8, 5, 9, the list is refilled with the window's own selection.
  if (!(sama && (valittu || nimet.ItemIndex < 0))) {
    f->Clear();
    for (const TNimiListaRivi& r : nimet.Rivit) {
      f->ListaNumerot.push_back(r.Numero);
      f->Lista->Items()->Add(r.Teksti);
      f->Lista->SetChecked(f->Lista->Items()->Count() - 1, r.Valittu);
    }
  }
  if (FRekRuutu) CenterForm(f, FRekRuutu);
  f->ShowModal();
}

// Needs FTaulu. Sivut chooses the pages: 0 all, 1 the first, 2 the middle and last ones, 3 the
// last only.
TTulostusGrid* TListaTulostaja::LuoGrid(int Sivut, int Top) {
  TTulostusGridSivut sivut;
  if (Sivut == 0) sivut = {tgAll};
  if (Sivut == 1) sivut = {tgFirstPage};
  if (Sivut == 2) sivut = {tgMiddlePage, tgLastPage};
  if (Sivut == 3) sivut = {tgLastPage};
  TTulostusGrid* g = FTaulu->CreateGrid(sivut);
  g->SetLeft(0);
  g->SetTop(Top);
  g->SetVertMargin(0);
  g->SetHorizMargin(kListaSoluMarginaali);
  return g;
}

// Sets FTaulu and FKortit itself, so a caller with its own table and card list can use it without
// the dialog.
void TListaTulostaja::Asettele(TTulostusTauluSelkar& Taulu, const TIntegerArray& Kortit) {
  FTaulu = &Taulu;
  FKortit = Kortit;
  if (!GlobalPrinter) CreateGlobalPrinter();
  TTulostusLista& l = FTulLista;
  // The row height: the letter height of the list font at the line spacing.
  Taulu.Font()->Assign(l.Font);
  // The font is enlarged only for measuring: with list font size 10 and Rivivali 14, a row gets
  // the height of size 14 text. The list font is put back right after.
  Taulu.Font()->SetSize(l.Rivivali);
  FRivinKorkeus = 0;
  if (GlobalPrinter) {
    GlobalPrinter->SetVirtualFont(Taulu.Font());
    // For the clipboard the row height stays 0.
    if (Taulu.TulostusKohde() != Leikekirja) FRivinKorkeus = GlobalPrinter->ConvertPrtPix2mm(GlobalPrinter->TextHeight());
  }
  Taulu.Font()->Assign(l.Font);
  // Without a printer the page is taken as A4, 210 x 297 mm in hundredths of a millimetre.
  const int sivunLeveys = GlobalPrinter ? GlobalPrinter->PageWidthmm() : 21000;
  const int sivunKorkeus = GlobalPrinter ? GlobalPrinter->PageHeightmm() : 29700;
  // One header grid for the first page and one for the rest, in this order: LuoOtsikot relies on
  // index 0 being the first page when it leaves the title out of later pages.
  for (int s = 1; s <= 2; ++s) {
    TTulostusGrid* h = LuoGrid(s, 0);
    Taulu.SetHeaderGrid(h);
    h->SetWidth(sivunLeveys);
    h->SetHeight(0);
    h->SetAutoHeight(true);
    h->SetColCount(2);
    h->SetRowCount(2);
    TTulostusRow* r0 = h->FindRow(0);
    r0->SetHeight(300);
    r0->SetAutoHeight(false);
  }
  FMain = LuoGrid(0, 1000);
  Taulu.SetMainGrid(FMain);
  FMain->SetSpecialRules({RelativeFromHeader, RelativeFromFooter, LiftFooter});
  FMain->SetMarginFromHeader(100);
  FMain->SetMarginFromFooter(800);
  FMain->SetWidth(0);
  FMain->SetHeight(sivunKorkeus - 2000);
  FMain->SetDefaultRowHeight(FRivinKorkeus);
  FMain->SetColCount(1);
  FMain->SetRowCount(1);
  FFooter = LuoGrid(3, 0);
  Taulu.SetFooterGrid(FFooter);
  FFooter->DefaultFont()->SetStyle(FFooter->DefaultFont()->Style().Include(vfsBold));
  FFooter->SetWidth(sivunLeveys);
  FFooter->SetAutoHeight(true);
  FFooter->SetDefaultRowHeight(FRivinKorkeus);
  FFooter->SetColCount(3);
  FFooter->SetRowCount(1);
  // Has to come before the width loop and HaeTiedot: it settles the header's column count, which
  // the loop walks through and TaytaLuettelo copies to the main grid.
  LuoOtsikot();
  for (int i = 0; i < Taulu.Grids()->Count(); ++i) {
    TTulostusGrid* g = Taulu.GridItem(i);
    TTulostusCol* c = g->Column(0);
    // Column 0 is the empty left margin, so contents start at column 1. Marginaali 2 gives 2 *
    // 1000 - 3 * 125 = 1625, that is 16.25 mm; the subtraction makes room for the cell margins.
    c->SetWidth(l.Marginaali * 1000 - 3 * g->HorizMargin());
    c->SetAutoWidth(false);
    for (int k = 1; k < g->ColCount(); ++k) g->Column(k)->SetAutoWidth(true);
  }
  HaeTiedot();
}

void TListaTulostaja::LuoOtsikot() {
  const TTulostusLista& l = FTulLista;
  // The margin column, the optional number column and one per field: three fields with numbering
  // make 5 columns, and a span of 4 covers all but the margin.
  const int sarakkeet = static_cast<int>(l.DataLista.size()) + 1 + (l.Numerointi ? 1 : 0);
  QString otsikko;
  for (const QString& r : l.Header) otsikko += r + QStringLiteral("\r\n");
  // Rows are numbered from the options in use. With title, page numbers and date, the page number
  // is on row 1, the title on 2, the date on 3 and the headings on 4; with a title alone, the
  // title is on 1 and the headings on 2.
  int otsikkoRivi = l.Header.isEmpty() ? 0 : 1;
  if (l.Sivunumerointi) ++otsikkoRivi;
  const int pvmRivi = otsikkoRivi + 1;
  FOtsikkoRivi = otsikkoRivi + 1 + (l.AutoDate ? 1 : 0);
  FTaulu->SetLuetteloHeaderRivi(FOtsikkoRivi);
  QString pvm;
  if (l.AutoDate) {
    pvm = DateTimeToStr(Now()) + QStringLiteral("\r\n");
    // Drops the title's last line break when a date row follows, so no blank line comes between
    // them.
    otsikko.chop(2);
  }
  auto pieni = [&l](TTulostusCell* c) {
    c->Font()->Assign(l.HeaderFont);
    c->Font()->SetSize(10);
    c->Font()->SetStyle(c->Font()->Style().Exclude(vfsBold));
  };
  for (int i = 0; i < FTaulu->Headers()->Count(); ++i) {
    TTulostusGrid* h = FTaulu->HeaderItem(i);
    h->SetColCount(sarakkeet);
    // Date, page number and column headings all depend on Otsikot; the title below does not.
    if (l.Otsikot) {
      if (l.AutoDate) {
        TTulostusCell* c = h->CreateCell(pvmRivi, 1, 0);
        c->SetText(pvm);
        c->SetColspan(sarakkeet - 1);
        // Its text may also take the column that fills the page's width.
        c->SetColspanText(sarakkeet);
        pieni(c);
      }
      if (l.Sivunumerointi) {
        TTulostusCell* c = h->CreateCell(1, 1, 0);
        c->SetText(LocText(62, QStringLiteral("Sivu")) + QStringLiteral(" ###PageNum###/###PageCount###"));
        c->SetColspan(sarakkeet - 1);
        c->SetHorizAlign(haRight);
        pieni(c);
      }
      int sarake = 1;
      auto otsake = [&](const QString& Teksti) {
        TTulostusCell* c = h->CreateCell(FOtsikkoRivi, sarake++, 0);
        c->SetText(Teksti);
        c->Font()->Assign(l.Font);
        c->SetBold(true);
        c->SetBorderBits(TulostusBorderBottom);
      };
      if (l.Numerointi) otsake(LocText(244, QStringLiteral("Nro")));
      for (const auto& d : l.DataLista) otsake(d->Header);
    }
    // The title goes on the first page's header, and on the other header only with MultiHeader.
    if (!otsikko.isEmpty() && (i == 0 || l.MultiHeader)) {
      TTulostusCell* c = h->CreateCell(otsikkoRivi, 1, 0);
      c->SetText(otsikko);
      c->SetColspan(sarakkeet - 1);
      // A title wider than the list's columns is not cut at their edge:
      // its text takes the column that fills the rest of the page too.
      c->SetColspanText(sarakkeet);
      c->Font()->Assign(l.HeaderFont);
    }
  }
}

void TListaTulostaja::HaeTiedot() {
  TRekKorttiBase kysely;
  // Each field expression is sent with its index in DataLista. The reply's values carry a column
  // number, which TaytaLuettelo reads as an index into the same list, so the list must not change
  // in between.
  for (int i = 0; i < static_cast<int>(FTulLista.DataLista.size()); ++i)
    kysely.AddNew(SelkarServerString(0, i, QString(), QString(), FTulLista.DataLista[static_cast<size_t>(i)]->Code));
  QByteArray data;
  if (TVuDerovuTalk* talk = ListaTalk(); talk && FKanta) {
    TTulostusRequest req(FKanta->Nimi());
    req.SetLuettelomuotoinen(true);
    req.SetTulosteKorttiNum(FLuetFile.TulosteNumero);
    req.SetTulosteNimi(FLuetFile.FileName);
    req.AddGrid(kListaGridi, 0, kysely.Data());
    req.SetTulostettavatKortit(FKortit);
    talk->Request(&req);
    if (TTulostusRequestTulos* t = req.GetTulosIdx(0); t && t->Count() > 0) data = t->GetGridData(0);
  }
  // Without a connection or a reply the data is empty; the grid then gets its columns but no
  // values.
  TaytaLuettelo(data);
  LaskeTilastot();
}

// The first write to a row creates all its cells, from column 1 to the last field, so shading
// covers the whole row even where a card has no value. The colour is fixed at that moment by
// FVarjostettu; later writes change only the text.
void TListaTulostaja::AsetaSolu(int Rivi, int Sarake, const QString& Teksti) {
  TTulostusCell* c = FMain->FindCell(Rivi, Sarake, 0);
  if (!c) {
    const TTulostusLista& l = FTulLista;
    const int viimeinen = static_cast<int>(l.DataLista.size()) + (l.Numerointi ? 1 : 0);
    for (int s = 1; s <= viimeinen; ++s) {
      if (FMain->FindCell(Rivi, s, 0)) continue;
      TTulostusCell* u = FMain->CreateCell(Rivi, s, 0);
      u->Font()->Assign(l.Font);
      u->SetVertAlign(vaCenter);
      if (l.Varjostus && FVarjostettu) u->SetBackColor(kListaVarjo);
    }
    c = FMain->FindCell(Rivi, Sarake, 0);
    if (!c) return;
  }
  c->SetText(Teksti);
}

// Reads a stream of records where each value names its column and a CARD record closes a card. Row
// handling for the next card waits until its first record arrives, so a CARD at the end of the
// data leaves no extra number behind.
void TListaTulostaja::TaytaLuettelo(const QByteArray& ListaData) {
  const TTulostusLista& l = FTulLista;
  const int datat = static_cast<int>(l.DataLista.size());
  if (FTaulu && FTaulu->HeaderItem(0)) FMain->SetColCount(FTaulu->HeaderItem(0)->ColCount());
  // Field 0 goes to column 1, or to column 2 when column 1 holds the numbers.
  const int siirto = l.Numerointi ? 2 : 1;
  int rivi = 0;
  int kortinRivi = 0;
  int enintaan = 0;
  bool uusi = false;
  FVarjostettu = false;
  // Numerointi2 is the first number and Numerointi1 the step: 10 and 5 give 10, 15, 20.
  int32_t numero = l.Numerointi2;
  auto numeroi = [&](int Rivi) {
    AsetaSolu(Rivi, 1, QString::number(numero));
    if (TTulostusCell* c = FMain->FindCell(Rivi, 1, 0)) c->SetHorizAlign(haRight);
    numero += l.Numerointi1;
  };
  // The first card has no CARD record before it, so its number is set here.
  if (l.Numerointi) numeroi(0);
  TRekKorttiBase kortti;
  if (ListaData.size() < TRekKorttiBase::HeaderSize) return;
  kortti.SetData(ListaData);
  QByteArray d;
  for (int32_t n = kortti.GetFirst(d); n > 0; n = kortti.GetNext(d)) {
    if (d.size() < 5) continue;
    if (uusi) {
      // Moves past the tallest value of the previous card. If that card began on row 0 and had a
      // value of three lines, CARD has moved rivi to 1, and max(1, 0 + 3) starts the next card on
      // row 3.
      rivi = std::max(rivi, kortinRivi + enintaan);
      if (l.Numerointi) numeroi(rivi);
      kortinRivi = rivi;
      enintaan = 0;
    }
    if (d.mid(4).compare("CARD", Qt::CaseInsensitive) == 0) {
      // Flipped before any cell of the next card exists, since AsetaSolu takes the colour when it
      // creates the row.
      FVarjostettu = !FVarjostettu;
      ++rivi;
      uusi = true;
      continue;
    }
    // Moves the following values one row down within the same card, without a new number or a
    // change of shading.
    if (d.mid(5).compare("RLF", Qt::CaseInsensitive) == 0) {
      ++rivi;
      continue;
    }
    const int sarake = RawPosToSmallInt(d, 3);
    // A value for a column the report does not have has no cell.
    if (sarake < 0 || sarake >= datat) {
      // The card's number has already been set above, so the flag is cleared here too; otherwise
      // the next record would number the card again.
      uusi = false;
      continue;
    }
    QString teksti = RawToStr(d.mid(6));
    // Only values marked with 1 and having a decimal separator are rewritten with two decimals, so
    // 12.5 gets a second decimal while 12 stays as it is.
    if (d.size() > 5 && d.at(5) == 1 && (teksti.contains(u'.') || teksti.contains(u','))) {
      teksti = FloatToStrF(StrToFloatDefAny(teksti, 0), ffFixed, 15, 2);
    }
    const int gs = sarake + siirto;
    if (!teksti.contains(QStringLiteral("\r\n"))) {
      AsetaSolu(rivi, gs, teksti);
    } else {
      const QStringList osat = teksti.split(QStringLiteral("\r\n"));
      for (int j = 0; j < osat.size(); ++j) {
        AsetaSolu(rivi + j, gs, osat.at(j));
        FMain->FindRow(rivi + j)->SetHeight(0);
      }
      enintaan = std::max(enintaan, static_cast<int>(osat.size()));
    }
    // Suggests page breaks at the first row of a card, so that a card's rows can stay together.
    // The first card gets none, since uusi is still false there.
    if (uusi)
      if (TTulostusCell* c = FMain->FindCell(rivi, 1, 0)) c->SetSuggestPageBreak(true);
    uusi = false;
  }
}

// Each statistic is asked from the server separately, over the same cards that are printed. Every
// card number is packed as four little-endian bytes, and the set is built once for all the
// statistics.
void TListaTulostaja::LaskeTilastot() {
  if (FTulLista.TilastoLista.empty()) return;
  TRekKorttiBase kysely;
  for (int32_t k : FKortit) {
    QByteArray b(4, '\0');
    qToLittleEndian<int32_t>(k, b.data());
    kysely.AddNew(b);
  }
  TVuDerovuTalk* talk = ListaTalk();
  for (int i = 0; i < static_cast<int>(FTulLista.TilastoLista.size()); ++i) {
    tullista::TDataTietue& t = *FTulLista.TilastoLista[static_cast<size_t>(i)];
    // Without a connection or a register the count is shown as 0.
    const int32_t lkm = talk && FKanta ? talk->HaeTilasto(FKanta->Nimi(), t.Code, kysely.Data()) : 0;
    t.Result = QString::number(lkm);
    // Footer column 0 is the margin, so the label goes to column 1 and the count to column 2, one
    // row per statistic.
    FFooter->CreateCell(i, 1, 0)->SetText(t.Header + QStringLiteral(": "));
    FFooter->CreateCell(i, 2, 0)->SetText(t.Result);
  }
}
