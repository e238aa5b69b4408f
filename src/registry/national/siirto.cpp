/*
 * Runs a transfer out of a register: gathers card numbers, builds a text row from each and then
 * shows, saves or prints the rows. SiirraClick empties the previous results, Hae fills FLista and
 * FLkm, and RakennaRivit passes each number to RakennaRivi, which returns nothing here and leaves
 * the content to derived classes. The rows gather in FSiirtoLista, which both Save and Tulosta
 * read, so they put out the rows of the latest run. Errors are kept twice, singly in FVirheLista
 * and counted by text in FVirheet, while notices go to FInfoLista.
 */
#include "registry/national/siirto.h"

#include <algorithm>

#include "Utils/Collation.h"
#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/QuorFileUtils.h"
#include "Utils/SafeStringList.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "controls/OptionReq.h"
#include "platform/CodePages.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTauluSelkar.h"
#include "print/VirtPrinter.h"
#include "print/errorlog.h"
#include "platform/Exceptions.h"
#include "record/SelkarKentat.h"
#include "record/arvbase.h"
#include "record/kanta.h"
#include "record/kouluntiedot.h"
#include "record/kenttamaar.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/national/CustomSiirtoFrm.h"
#include "session/CliTalk.h"
#include "session/GetWithParseriCache.h"
#include "session/SkCliTalk.h"
#include "session/VuzirHook.h"
#include "session/clioikeudet.h"

// Holds the printer's orientation for the life of the object, so that a landscape printout does
// not change the setting for later ones, even when printing ends early.
TSiirtoSuuntaTalteen::TSiirtoSuuntaTalteen() {
  if (GlobalPrinter) GlobalPrinter->SaveOrientation();
}

TSiirtoSuuntaTalteen::~TSiirtoSuuntaTalteen() {
  if (GlobalPrinter) GlobalPrinter->RestoreOrientation();
}

// Shows the progress window and sets the session's IgnoreVuzir flag for the life of the object.
// The flag's old value is kept and put back, so a caller that had already set it finds it
// unchanged.
TSiirtoVuzir::TSiirtoVuzir() : FTalk(SelkarTalk()) {
  if (FTalk) {
    FVanha = FTalk->IgnoreVuzir();
    FTalk->SetIgnoreVuzir(true);
  }
  VuzirShowForm();
}

TSiirtoVuzir::~TSiirtoVuzir() {
  VuzirHideForm();
  if (FTalk) FTalk->SetIgnoreVuzir(FVanha);
}

// ---------------------------------------------------------------------------
// TCustomSiirto

TCustomSiirto::TCustomSiirto()
    : FSiirtoLista(std::make_unique<TSafeStringList>()),
      FVirheLista(UusiLista()),
      FInfoLista(UusiLista()),
      FCache(std::make_unique<TGetWithParseriCache>()) {}

TCustomSiirto::~TCustomSiirto() = default;

std::unique_ptr<TMessageList> TCustomSiirto::UusiLista() {
  auto l = std::make_unique<TMessageList>();
  l->SetOrientation(moAuto);
  return l;
}

// Drops the menu accelerator marks, since the caption also serves as a title in printouts and
// message lists: "&Siirto" becomes "Siirto".
void TCustomSiirto::SetCaption(const QString& Value) {
  FCaption = Value;
  FCaption.remove(QLatin1Char('&'));
}

// The caller owns the result. Without a session or its rights the school index is 0.
std::unique_ptr<TClientKoulunTiedot> TCustomSiirto::KoulunTiedot() {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  return std::make_unique<TClientKoulunTiedot>(ClientKannat(), o ? o->KouluIdx() : 0);
}

TKanta* TCustomSiirto::OppHenkKanta() {
  TClientKannat* kannat = ClientKannat();
  return kannat ? kannat->Known(TKnownKanta::OppHenk) : nullptr;
}

TCustomForm* TCustomSiirto::RekRuutuIkkuna() const { return FRekRuutu ? FRekRuutu->IsantaIkkuna() : nullptr; }

void TCustomSiirto::TulostaLoppu(TTulostusTauluSelkar*) {}

QString TCustomSiirto::GetOhje() { return QString(); }

// The text printed for a row; by default the same as the row that is saved.
QString TCustomSiirto::GetRivi(int32_t Index, TTulostusTauluSelkar*) { return SiirtoRivi(Index); }

int32_t TCustomSiirto::MaxRiviPituus() {
  int32_t pisin = 0;
  for (int i = 0; i < FSiirtoLista->Count(); ++i)
    pisin = std::max<int32_t>(pisin, static_cast<int32_t>(FSiirtoLista->Get(i).size()));
  return pisin;
}

// Called by ShowForm when the form exists and FSiirtoForm points to it, but before it is shown, so
// controls can be added here.
void TCustomSiirto::AlustaForm() {}

void TCustomSiirto::TulostaOtsikko(TTulostusTauluSelkar* Taulu) {
  TTulostusGrid* h = Taulu->CreateGrid({tgAll});
  Taulu->SetHeaderGrid(h);
  h->SetLeft(0);
  h->SetTop(0);
  h->SetWidth(GlobalPrinter ? GlobalPrinter->PageWidthmm() : 21000);
  h->SetHeight(0);
  h->SetAutoHeight(true);
  h->SetColCount(2);
  // The title has the rest of the page (the first column stays empty).
  h->SetLastColToGridWidth(true);
  h->DefaultFont()->SetName(QStringLiteral("Arial"));
  h->DefaultFont()->SetStyle(TVirtualFontStyles{vfsBold});
  Taulu->AddHeaderSolu(1, 1, FCaption);
}

// Adds the choice between all unarchived students and those in the register window. The form owns
// the group; the pointer returned is only for reading the choice. Returns nullptr when there is no
// form.
TRadioGroup* TCustomSiirto::LuoOpiskelijaValinta() {
  TCustomSiirtoForm* f = SiirtoForm();
  if (!f) return nullptr;
  auto* g = new TRadioGroup(f);
  g->SetName(QStringLiteral("HakuValinta"));
  g->SetBounds(ScaleByDpi(128), ScaleByDpi(4), ScaleByDpi(225), ScaleByDpi(55));
  g->SetCaption(LocText(5063, QStringLiteral("Siirrettävät opiskelijat")));
  g->Items()->Add(LocText(96, QStringLiteral("Kaikki arkistoimattomat")));
  g->Items()->Add(LocText(95, QStringLiteral("Rekisteriruutuun haetut")));
  g->SetItemIndex(0);
  g->SetParent(f);
  // The help text is narrowed to end 2 pixels before the group, which would otherwise cover it.
  f->OhjeMemo->SetWidth(g->Left() - 2 - f->OhjeMemo->Left());
  return g;
}

// Takes the cards from the register window's name list in its order, instead of searching as Hae
// does. Without a window or list the result is empty and FLkm is 0.
void TCustomSiirto::HaeRekisteriruudusta() {
  FLista.clear();
  if (TNumListBox* l = RekRuutu() ? RekRuutu()->IsantaNimiLista() : nullptr)
    for (int i = 0; i < l->Count(); ++i) FLista.push_back({l->GetNum(i), l->Items()->Get(i)});
  FLkm = static_cast<int32_t>(FLista.size());
}

void TCustomSiirto::TulostaRivi(int32_t Index, TTulostusTauluSelkar* Taulu) {
  // The row comes from the grid's current row count and not from Index, so the position does not
  // depend on how many rows were added for earlier lines.
  Taulu->AddSolu(Taulu->MainGrid()->RowCount(), 1, GetRivi(Index, Taulu));
}

void TCustomSiirto::AsetaVirheOtsikko() { FVirheLista->SetMainHeader(FCaption); }

void TCustomSiirto::AsetaInfoOtsikko() { FInfoLista->SetMainHeader(FCaption); }

// Finds the completion date as raw field data. Fields 581 and 580 are parallel lists: the first
// row of 581 holding 1, 2 or 16 picks the same row of 580, so with 581 as 3, 2 the second date is
// taken. That date goes before field 203, which is used when the first is empty. Flag 1 reports a
// missing date and flag 2 silences the report of two differing dates; with Flags 0 a difference is
// reported and a missing date is not.
QByteArray TCustomSiirto::TutkinnonSuoritusPvm(int32_t Flags) {
  if (!FRekKortti) return QByteArray();
  const QByteArray lajit = FRekKortti->Get(581);
  QByteArray todistus;
  for (int32_t r = 1; r <= MultiRivienLkm(lajit); ++r) {
    const int32_t laji = VarRawToInt(MultiRivi(lajit, r));
    if (laji == 1 || laji == 2 || laji == 16) {
      todistus = MultiRivi(FRekKortti->Get(580), r);
      // The search ends at the first matching row even if its date is empty; later rows are not
      // tried.
      break;
    }
  }
  const QByteArray valmistunut = FRekKortti->Get(203);
  if (!(Flags & 2) && !todistus.isEmpty() && !valmistunut.isEmpty() && todistus != valmistunut)
    AddError(LocText(5055, QStringLiteral("Tutkintotodistuksen päivämäärä ja valmistumispäivä eroavat toisistaan")));
  const QByteArray tulos = !todistus.isEmpty() ? todistus : valmistunut;
  if (tulos.isEmpty() && (Flags & 1)) AddError(LocText(5054, QStringLiteral("Tutkinnon suorittamispäivämäärä puuttuu")));
  return tulos;
}

void TCustomSiirto::KirjoitaAlku() {}

// Nothing is reported here about characters outside the code page; AnsiTeksti does that when it is
// called while the row is being built.
void TCustomSiirto::KirjoitaRivi(const QString& Rivi) {
  // Transfer files are Windows-1252 throughout: no line of its own in UTF-8.
  if (FCharSet == csAnsi)
    FWriter->WriteRawLine(UnicodeToCodePage(CP_WINDOWS1252, Rivi));
  else
    FWriter->WriteTextLine(Rivi);
}

void TCustomSiirto::KirjoitaLoppu() {}

// Records the error twice: in the list with the current card's prefix, and in the summary without
// it. The same text from three cards thus gives three list rows but one summary row with the count
// 3. Text that varies by card would split the summary.
void TCustomSiirto::AddError(const QString& Virhe) {
  if (Virhe.isEmpty()) return;
  if (FVirheLista->ErrorCount() == 0) AsetaVirheOtsikko();
  FVirheLista->MkiError(PackText16(KorttiEtuliite(this, FRekKortti.get()) + Virhe));
  auto it = std::find_if(FVirheet.begin(), FVirheet.end(), [&](const auto& v) { return v->Virhe == Virhe; });
  if (it == FVirheet.end()) {
    FVirheet.push_back(std::make_unique<TSiirtoVirhe>());
    FVirheet.back()->Virhe = Virhe;
    // Adding to the vector invalidates the old iterator, so it is taken again before the count is
    // raised.
    it = FVirheet.end() - 1;
  }
  ++(*it)->Lkm;
  FVirhe = true;
}

// Adds no card prefix, unlike AddError; a caller that wants one puts it in the text, as AnsiTeksti
// does.
void TCustomSiirto::AddInfo(const QString& Info) {
  if (FInfoLista->ErrorCount() == 0) AsetaInfoOtsikko();
  FInfoLista->MkiError(PackText16(Info));
}

QString TCustomSiirto::AnsiTeksti(const QString& Teksti, int32_t Kentta) {
  return AnsiTeksti(Teksti, KentanNimi(Kentta));
}

// Returns the text as Windows-1252 can hold it. Text that survives the conversion both ways comes
// back untouched; otherwise the change is logged as "old -> new" and the converted text is
// returned, so the row shows what the file will contain.
QString TCustomSiirto::AnsiTeksti(const QString& Teksti, const QString& Nimi) {
  if (RoundTripsThroughCodePage(CP_WINDOWS1252, Teksti)) return Teksti;
  const QString sovitettu = CodePageToUnicode(CP_WINDOWS1252, UnicodeToCodePage(CP_WINDOWS1252, Teksti));
  AddInfo(KorttiEtuliite(this, FRekKortti.get()) + Nimi + QStringLiteral(": ") + Teksti + QStringLiteral(" -> ") +
          sovitettu);
  return sovitettu;
}

// Gives "name (K203)" for a known field and plain "K203" when the register, the definition or its
// name is missing.
QString TCustomSiirto::KentanNimi(int32_t Kentta) const {
  TSelkarKentat* kentat = SelkarKentat();
  const TKenttaMaaritys* m = kentat && FKanta ? kentat->Kentta(FKanta, Kentta) : nullptr;
  const QString nimi = m ? m->Nimi() : QString();
  return nimi.isEmpty() ? QStringLiteral("K%1").arg(Kentta) : QStringLiteral("%1 (K%2)").arg(nimi).arg(Kentta);
}

void TCustomSiirto::Hae() {
  FLista.clear();
  if (TVuDerovuTalk* talk = SelkarTalk(); talk && FKanta)
    talk->VuzirHaku(FKanta->Nimi(), FHakuRivi, FAakkostus, FHakuKoulu, FHakuOppLaji, FLista);
  FLkm = static_cast<int32_t>(FLista.size());
}

QString TCustomSiirto::RakennaRivi(int32_t) { return QString(); }

// Writes the rows to a file. The dialog opens when no name is given or KysyTallennus is set;
// cancelling it writes nothing. An empty result returns before any question.
void TCustomSiirto::Save(const QString& Tiedosto, bool KysyTallennus) {
  if (FSiirtoLista->Count() == 0) return;
  QString nimi = Tiedosto;
  if (nimi.isEmpty() || KysyTallennus) {
    TSaveDialog d;
    d.SetFileName(Tiedosto);
    TOpenOptions o = d.Options();
    o.Include(ofOverwritePrompt);
    d.SetOptions(o);
    if (!d.Execute()) return;
    nimi = d.FileName();
  }
  // The writer is a member because KirjoitaRivi writes through it, so it must exist before
  // KirjoitaAlku and is released on every way out.
  FWriter = std::make_unique<TQuorFileWriter>(nimi, FCharSet);
  // Written beside under another name: an old file of this name stays
  // until the new one is whole.
  FWriter->SetWriteThenRename(true);
  try {
    FWriter->Open();
  } catch (const TQuorFileException&) {
    FWriter.reset();
    // Centred on the register window, as every box of the job.
    ShowIconMessage(LocText(5111, QStringLiteral("Siirtotiedostoa ei voi luoda.")),
                    LocText(228, QStringLiteral("Virhe tallennuksessa")), IDI_ERROR, RekRuutuIkkuna());
    return;
  }
  int32_t lkm = 0;
  try {
    KirjoitaAlku();
    for (int i = 0; i < FSiirtoLista->Count(); ++i) {
      const QString rivi = FSiirtoLista->Get(i);
      // Rows with this marker stay in the list but are neither written nor counted, so the number
      // in the closing message can be smaller than GetSiirtoLkm.
      if (rivi == QLatin1String("#IGNORE#")) continue;
      KirjoitaRivi(rivi);
      ++lkm;
    }
    KirjoitaLoppu();
    FWriter->Commit();
  } catch (...) {
    // Dropped without Commit, so the unfinished file does not take the place of the old one; the
    // caller gets the exception.
    FWriter.reset();
    throw;
  }
  FWriter.reset();
  // One row reads in the singular where the text is the Finnish one.
  const QString monikko = QStringLiteral("%d riviä talletettu tiedostoon %s");
  QString muoto = LocText(5110, monikko);
  if (lkm == 1 && muoto == monikko) muoto = QStringLiteral("%d rivi talletettu tiedostoon %s");
  ShowIconMessage(Format(muoto, {lkm, nimi}), LocText(5097, QStringLiteral("Tallennus tehty")), IDI_INFORMATION,
                  RekRuutuIkkuna());
}

int32_t TCustomSiirto::ShowErrors() {
  const int32_t n = FVirheLista->ErrorCount();
  if (n > 0) FVirheLista->Nayta();
  return n;
}

void TCustomSiirto::Tulosta() {
  // Declared before the table so that it is destroyed after it: the orientation comes back only
  // when printing is over.
  TSiirtoSuuntaTalteen suunta;
  auto t = std::make_unique<TTulostusTauluSelkar>(RekRuutuIkkuna());
  t->SetTulosteNimi(FCaption);
  t->ShowForm();
  if (t->TulostusKohde() == Hylkaa) return;
  t->Font()->SetName(QStringLiteral("Courier new"));
  t->Font()->SetSize(10);
  TulostaOtsikko(t.get());
  TTulostusGrid* m = t->CreateGrid({tgAll});
  t->SetMainGrid(m);
  m->SetLeft(500);
  m->SetTop(0);
  m->SetSpecialRules({RelativeFromHeader});
  m->SetMarginFromHeader(0);
  m->SetWidth(0);
  m->SetHeight(GlobalPrinter ? GlobalPrinter->PageHeightmm() : 29700);
  m->SetVertMargin(0);
  m->SetHorizMargin(0);
  // A longest row of 75 characters still prints upright, 76 turns the page.
  if (MaxRiviPituus() > 75 && GlobalPrinter) GlobalPrinter->SetOrientation(vpoLandscape);
  m->SetColCount(2);
  for (int i = 0; i < FSiirtoLista->Count(); ++i) TulostaRivi(i, t.get());
  TulostaLoppu(t.get());
  Screen->SetCursor(crDefault);
  t->Print();
}

QString TCustomSiirto::OpsiVirhe() { return LocText(0, QStringLiteral("Opetussuunnitelma on virheellinen")); }

void TCustomSiirto::RakennaRivit() {
  // Its destructor hides the progress window and restores the session flag also when an exception
  // not caught below ends the run.
  TSiirtoVuzir vuzir;
  for (int32_t i = 0; i < FLkm; ++i) {
    // With three cards this shows 33, 66 and 100. FLkm cannot be zero here, as the loop would not
    // have started.
    VuzirSetProsentti((i + 1) * 100 / FLkm);
    QString rivi;
    try {
      rivi = RakennaRivi(FLista[static_cast<size_t>(i)].Numero);
    } catch (const EArvBaseException&) {
      // One student's broken curriculum leaves out that student, not the run.
      AddError(OpsiVirhe());
      continue;
    } catch (const ERangeError&) {
      AddError(OpsiVirhe());
      continue;
    }
    // An empty row is the way for RakennaRivi to leave a card out; it adds no blank line to the
    // file.
    if (!rivi.isEmpty()) FSiirtoLista->Add(rivi);
  }
}

void TCustomSiirto::Siirra() {
  RakennaRivit();
  NaytaTulos();
}

int32_t TCustomSiirto::GetSiirtoLkm() { return FSiirtoLista->Count(); }

void TCustomSiirto::ShowForm(TCustomForm* Kutsuja) {
  // FSiirtoForm is set only while the form is open. It is cleared before the form is deleted on
  // both ways out, so it never points to a deleted form.
  auto* f = new TCustomSiirtoForm(Application);
  f->SetCaption(FCaption);
  f->SetOhje(GetOhje());
  f->SetSiirto(this);
  FSiirtoForm = f;
  try {
    AlustaForm();
    if (Kutsuja) CenterForm(f, Kutsuja);
    f->ShowModal();
  } catch (...) {
    FSiirtoForm = nullptr;
    delete f;
    throw;
  }
  FSiirtoForm = nullptr;
  // Once the application is terminating the form is not deleted here but left to Application, its
  // owner.
  if (!Application->Terminated()) delete f;
}

int32_t TCustomSiirto::ErrorCount() const { return FVirheLista->ErrorCount(); }

int32_t TCustomSiirto::ShowInfos() {
  const int32_t n = FInfoLista->ErrorCount();
  if (n > 0) {
    FInfoLista->Sort();
    FInfoLista->Nayta();
  }
  return n;
}

void TCustomSiirto::ShowErrorYhteenveto() {
  if (FVirheet.empty()) return;
  // The most frequent error comes first, and equal counts go in Finnish alphabetical order.
  // Sorting FVirheet in place does no harm, because AddError looks errors up by text and not by
  // position.
  std::stable_sort(FVirheet.begin(), FVirheet.end(), [](const auto& a, const auto& b) {
    if (a->Lkm != b->Lkm) return a->Lkm > b->Lkm;
    return CompareTextFi(a->Virhe, b->Virhe) < 0;
  });
  TMessageList l;
  l.SetOrientation(moAuto);
  l.SetMainHeader(LocText(2004, QStringLiteral("Yhteenveto")));
  l.SetMkiHeaders(PackText16(LocText(6955, QStringLiteral("Virhe"))) + PackText16(LocText(4927, QStringLiteral("Lkm"))));
  for (const auto& v : FVirheet) l.MkiError(PackText16(v->Virhe) + PackText16(QString::number(v->Lkm)));
  l.Nayta();
}

QString TCustomSiirto::SiirtoRivi(int32_t Index) const { return FSiirtoLista->Get(Index); }

// Reports the number of rows and, if there were errors, their number with an option to see the
// summary. The singular forms replace only the Finnish default text; a translation is used as it
// is.
void TCustomSiirto::NaytaTulos() {
  const QString monikko = QStringLiteral("Tiedonsiirron tuloksena on %d riviä.");
  QString muoto = LocText(5091, monikko);
  if (GetSiirtoLkm() == 1 && muoto == monikko) muoto = QStringLiteral("Tiedonsiirron tuloksena on %d rivi.");
  QString teksti = Format(muoto, {GetSiirtoLkm()});
  TStringList valinnat;
  const int32_t virheita = ErrorCount();
  if (virheita > 0) {
    const QString virheet = QStringLiteral("Tiedonsiirto sisältää %d virhettä!");
    QString virheMuoto = LocText(7244, virheet);
    if (virheita == 1 && virheMuoto == virheet) virheMuoto = QStringLiteral("Tiedonsiirto sisältää %d virheen!");
    teksti += QStringLiteral("\r\n") + Format(virheMuoto, {virheita});
    valinnat.Add(LocText(10119, QStringLiteral("Näytä virheiden yhteenveto")));
  }
  const int32_t vastaus =
      ShowOptionMessage(teksti, LocText(5090, QStringLiteral("Tiedonsiirron tulos")), virheita > 0 ? &valinnat : nullptr,
                        0, false, virheita > 0 ? IDI_WARNING : IDI_INFORMATION, RekRuutuIkkuna());
  // The option is offered only when there are errors, so a positive answer means the summary.
  // Notices follow in any case.
  if (vastaus > 0) ShowErrorYhteenveto();
  ShowInfos();
}

// Starts a run from a clean state. All four stores must be emptied before Hae and Siirra, or rows
// and error counts of the previous run would be added to the new ones.
void TCustomSiirto::SiirraClick(TObject*) {
  if (FVirheLista->ErrorCount() > 0) FVirheLista = UusiLista();
  if (FInfoLista->ErrorCount() > 0) FInfoLista = UusiLista();
  FVirheet.clear();
  FSiirtoLista->Clear();
  Hae();
  Siirra();
}

// No name is given, so Save asks for one each time.
void TCustomSiirto::TallennaClick(TObject*) { Save(QString(), false); }

void TCustomSiirto::TulostaClick(TObject*) { Tulosta(); }

void TCustomSiirto::VirheetClick(TObject*) { ShowErrors(); }

// ---------------------------------------------------------------------------

QString KorttiEtuliite(TCustomSiirto*, TRekKortti* Kortti) {
  // Without a loaded card, or with a card number of 0 or less, there is no prefix and the message
  // stands alone.
  if (!Kortti || Kortti->kortti() <= 0) return QString();
  return Format(QStringLiteral("%s %s (%d): "), {Kortti->GetText(2), Kortti->GetText(3), Kortti->kortti()});
}

// Shows errors that arrive packed as card data, one error per field, and returns their number.
// Each field is a quoted, comma-separated pair: "a","b" fills the two columns, and a missing part
// leaves its column empty.
int32_t ShowKorttiVirheet(const QString& Otsikko, const QString& Sarake1, const QString& Sarake2,
                       const QByteArray& KorttiData) {
  TRekKorttiBase k;
  // Data shorter than a card header is not read at all; the card stays empty and the result is 0.
  if (KorttiData.size() >= TRekKorttiBase::HeaderSize) k.SetData(KorttiData);
  QStringList rivit;
  QByteArray tieto;
  for (int32_t n = k.GetFirst(tieto); n > 0; n = k.GetNext(tieto)) {
    if (tieto.isEmpty()) break;
    rivit << RawToStr(tieto);
  }
  if (rivit.isEmpty()) return 0;
  // A plain transfer object serves only for its error list. The rows go straight to that list and
  // not through AddError, so they get no card prefix and no summary.
  TCustomSiirto s;
  s.VirheLista()->SetMainHeader(Otsikko);
  s.VirheLista()->Set2Headers(Sarake1, Sarake2);
  for (const QString& r : rivit) {
    const std::unique_ptr<TSafeStringList> osat = SplitQuoted(r, true, QLatin1Char(','), QLatin1Char('"'), false);
    s.VirheLista()->Error2(osat->Count() > 0 ? osat->Get(0) : QString(), osat->Count() > 1 ? osat->Get(1) : QString());
  }
  return s.ShowErrors();
}
