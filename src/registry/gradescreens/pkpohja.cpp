// The grade-book page: its state, the two storage modes and the life the
// register controller drives (load, change, copy, save, drop).
#include "registry/gradescreens/pkpohja.h"

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/enhctrls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Grids.h"
#include "platform/Interaction.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/kouluntiedot.h"
#include "record/multi.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/SanaForm.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/OhjelmanCachet.h"
#include "registry/search/hakuform.h"
#include "session/ConnectionVariables.h"
#include "session/GetWithParseriCache.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"

namespace {

std::unique_ptr<TBitmap> Kuva(const QString& Nimi, bool Lapinakyva) {
  auto b = std::make_unique<TBitmap>();
  b->LoadFromResourceName(Nimi);
  if (Lapinakyva) b->SetTransparent(true);
  return b;
}

// Null when no client registers exist or Known finds none, so callers test the result before using
// it.
TKanta* Rekisteri(TKnownKanta K) {
  TClientKannat* k = ClientKannat();
  return k ? k->Known(K) : nullptr;
}

}  // namespace

// Without a server session the info columns stay empty and FShowMode keeps its initial 0, which
// makes FTuntiMode true. The controls are not made here; Init builds them later.
TPkPohja::TPkPohja(TComponent* Owner)
    : TCustomControl(Owner),
      FMuutokset(std::make_unique<TMuutokset>()),
      FOppSuorMuutokset(std::make_unique<TMuutokset>()),
      FSuorHelper(std::make_unique<TSuoritusHelper>(ServerFacts().SrvArviointikirjaMode, ClientKannat())),
      FSuorKortti(std::make_unique<TRekKorttiBase>()),
      FLuettuPkSuor(std::make_unique<TRekKorttiBase>()),
      FFixedKentat(std::make_unique<TCustomMulti>()),
      FGetLinkCache(std::make_unique<TGetWithParseriCache>()) {
  // FOppilasOpsi stays null when the register is not available.
  if (TKanta* oppSuor = Rekisteri(TKnownKanta::OppSuor))
    FOppilasOpsi = std::make_unique<TOpsi>(oppSuor->RekKorttiCreate());
  if (TKanta* pkSuor = Rekisteri(TKnownKanta::PkSuor)) FMuutokset->SetKanta(pkSuor);
  if (TKanta* oppSuor = Rekisteri(TKnownKanta::OppSuor)) FOppSuorMuutokset->SetKanta(oppSuor);
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  int32_t koulu = o ? o->KouluIdx() : 0;
  // With no rights object or a school index of 0, the settings below are read from school card 1.
  if (koulu == 0) koulu = 1;
  // The school's info columns: an expression and, optionally, a caption.
  if (talk && o && o->KannanOikeusSallittu(QStringLiteral("PkHenk"), 82)) {
    TCustomMulti lausekkeet;
    lausekkeet.SetData(talk->GetField(QStringLiteral("kouluntiedot"), koulu, 590));
    for (int32_t r = 1; r <= lausekkeet.Count(); ++r) FFixedKentat->Add(PackLen16(lausekkeet.GetRivi(r)));
    TCustomMulti otsikot;
    otsikot.SetData(talk->GetField(QStringLiteral("kouluntiedot"), koulu, 591));
    // Captions pair with expressions by row number. With three expressions and the captions "A",
    // "", "C", "D", rows 1 and 3 get a caption after their expression, row 2 keeps the expression
    // alone, and "D" is never reached.
    for (int32_t r = 1; r <= otsikot.Count() && r <= FFixedKentat->Count(); ++r)
      if (!otsikot.GetRivi(r).isEmpty())
        FFixedKentat->AddToRivi(r, FFixedKentat->GetRivi(r) + PackLen16(otsikot.GetRivi(r)));
  }
  // The cast keeps the low eight bits. A stored 0 or 1 turns FTuntiMode on, 2 or more turns it
  // off.
  if (talk) FShowMode = static_cast<uint8_t>(VarRawToInt(talk->GetField(QStringLiteral("kouluntiedot"), koulu, 975)));
  FTuntiMode = FShowMode < 2;
  FMuutosBmp = Kuva(QStringLiteral("PENCIL"), true);
  // The three arrays run in the same order, plain, OK and FAIL, so one index picks the same state
  // from each bitmap set.
  const char* const naytto[] = {"PAPER", "PAPEROK", "PAPERFAIL"};
  const char* const top[] = {"GEAR", "GEAROK", "GEARFAIL"};
  const char* const hyv[] = {"MAGNIFIER", "MAGNIFIEROK", "MAGNIFIERFAIL"};
  for (int i = 0; i < 3; ++i) {
    FNayttoBmp[i] = Kuva(QString::fromLatin1(naytto[i]), true);
    FTopBmp[i] = Kuva(QString::fromLatin1(top[i]), true);
    FHyvLukuBmp[i] = Kuva(QString::fromLatin1(hyv[i]), true);
  }
  FPaperGreen = Kuva(QStringLiteral("PAPERGREEN"), true);
  FPaperRed = Kuva(QStringLiteral("PAPERRED"), true);
  FPaperBlue = Kuva(QStringLiteral("PAPERBLUE"), true);
  FUpRight = Kuva(QStringLiteral("UPRIGHT"), false);
  FDownLeft = Kuva(QStringLiteral("DOWNLEFT"), false);
  FVarmistaListays = true;
}

TPkPohja::~TPkPohja() {
  // The columns and rows point at the page; they go first.
  FNykSarake = nullptr;
  // Clearing destroys the columns, so FNykSarake, which owns nothing, is reset before this.
  FSarakkeet.clear();
  FFixedSarakkeet.clear();
  FOppTiedot.clear();
  // Both forms are held by raw pointers and are deleted only while the application is not
  // terminating. A form that was never opened is null, which delete accepts.
  if (!Application || !Application->Terminated()) {
    delete FHakuRuutu;
    delete FLauseForm;
  }
}

// A missing locale and language numbers below 2 all give 1; higher numbers pass through unchanged.
int32_t PkKieli() {
  const int32_t kieli = GlobalLocale() ? GlobalLocale()->LangId() : 1;
  return kieli < 2 ? 1 : kieli;
}

// Text is tried first: " 3 " gives 3. Only bytes that do not parse as a decimal number, empty
// input included, go on to VarRawToInt.
int32_t PkKirjanTyyppi(const QByteArray& Tieto) {
  bool luku = false;
  const int32_t n = QString::fromLatin1(Tieto).trimmed().toInt(&luku);
  return luku ? n : VarRawToInt(Tieto);
}

// ---------------------------------------------------------------------------
// Reading the header and the mode

TGradebookSuorKantaMode TPkPohja::SuorKantaMode() const {
  return FSuorHelper ? FSuorHelper->SuorKantaMode() : gbPkSuor;
}

// Asks the card editor for the field, while LadattuKentta reads the editor's card. Empty until
// Sethenkedit has attached an editor, so PkKurssi then depends on how VarRawToInt reads no bytes.
QByteArray TPkPohja::KenttaData(int32_t Kentta) const {
  return FHenkEdit ? FHenkEdit->GetFieldData(Kentta) : QByteArray();
}

QByteArray TPkPohja::LadattuKentta(int32_t Kentta) const {
  return FHenkEdit && FHenkEdit->kortti() ? FHenkEdit->kortti()->Get(Kentta) : QByteArray();
}

int32_t TPkPohja::PkKurssi() const { return VarRawToInt(KenttaData(1000)); }
int32_t TPkPohja::PkKaytosKurssi() const { return VarRawToInt(KenttaData(1002)); }

// Rows count from 1: with 20 students, row 20 gives entry 19 and row 21 gives null. The row is
// checked against both FOppLkm and the vector, so it stays in range even while the two differ.
TPkOppTieto* TPkPohja::OppTieto(int Rivi) const {
  if (Rivi < 1 || Rivi > FOppLkm || Rivi > static_cast<int>(FOppTiedot.size())) return nullptr;
  return FOppTiedot[static_cast<size_t>(Rivi - 1)].get();
}

int32_t TPkPohja::OppKorttiNumero(int Rivi) const {
  TPkOppTieto* o = OppTieto(Rivi);
  return o ? o->KorttiNumero : -1;
}

// Prefers the window that hosts the card editor and falls back on the page's own parent form.
TCustomForm* TPkPohja::RekIkkuna() const {
  if (FHenkEdit && FHenkEdit->RekRuutu())
    if (TCustomForm* f = FHenkEdit->RekRuutu()->IsantaIkkuna()) return f;
  return GetParentForm(this);
}

bool TPkPohja::EstaVapautus() const { return FHenkEdit && FHenkEdit->EstaVapautus(); }

// The flag lives in the card editor. Without one, setting it does nothing and EstaVapautus answers
// false.
void TPkPohja::SetEstaVapautus(bool Value) {
  if (FHenkEdit) FHenkEdit->SetEstaVapautus(Value);
}

// Made on first use and kept, with the school index of that moment. Unlike in the constructor, an
// index of 0 is passed on as it is.
TClientKoulunTiedot* TPkPohja::KoulunTiedot() {
  if (!FKoulunTiedot) {
    TVuDerovuTalk* talk = SelkarTalk();
    TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
    FKoulunTiedot = std::make_unique<TClientKoulunTiedot>(ClientKannat(), o ? o->KouluIdx() : 0);
  }
  return FKoulunTiedot.get();
}

bool TPkPohja::PikaHakuArkistosta() { return KoulunTiedot()->PikaHakuArk(); }

// Takes its sources from the program's caches when they exist, else just the session and the
// registers. The caller owns the result.
std::unique_ptr<TSuoritus> TPkPohja::UusiSuoritus() const {
  TOhjelmanCachet* c = OhjelmanCachet();
  TSuoritusLahteet l;
  if (c) {
    l = c->Lahteet();
  } else {
    l.Talk = SelkarTalk();
    l.Kannat = ClientKannat();
  }
  return std::make_unique<TSuoritus>(l);
}

// ---------------------------------------------------------------------------
// Change sets

bool TPkPohja::IsChanged() const { return FMuutokset->Count() + FOppSuorMuutokset->Count() > 0; }

// Passes on the current state, so a call made once both sets are empty reports false.
void TPkPohja::AnnounceChange() {
  if (FHenkEdit && FHenkEdit->OnKenttaChange) FHenkEdit->OnKenttaChange(this, IsChanged());
}

// The page's own sets are not cleared here; that is left to ClearMuutokset.
void TPkPohja::GetChanges(TCustomMuutokset* MainMuutokset) {
  if (!MainMuutokset || MainMuutokset->Multiple()) return;
  FMuutokset->CopyTo(MainMuutokset);
  FOppSuorMuutokset->CopyTo(MainMuutokset);
}

// The count is tested before the sets are cleared, since it decides whether the cards in
// FSuorLnkLista are deleted. After a save, ClearModified(true) has to run first: it empties that
// list, and otherwise the link cards of the saved book would be deleted here.
void TPkPohja::ClearMuutokset() {
  if (FMuutokset->Count() > 0) {
    TVuDerovuTalk* talk = SelkarTalk();
    TClientKannat* kannat = ClientKannat();
    for (const TPikaHakuOsuma& l : FSuorLnkLista) {
      TKanta* k = kannat ? kannat->FindRekByName(l.Nimi) : nullptr;
      if (k && talk) talk->PoistaKortti(k->Nimi(), false, l.Numero, 0, 0);
    }
  }
  FMuutokset->Clear();
  FOppSuorMuutokset->Clear();
  FSuorLnkLista.clear();
}

void TPkPohja::ClearModified(bool Saved) {
  if (Saved) FSuorLnkLista.clear();
}

void TPkPohja::LisaaSuorLnk(int32_t Kortti, const QString& KantaNimi) { FSuorLnkLista.push_back({Kortti, KantaNimi}); }

// The helper's register name, compared without regard to case, picks the set: "OppSuor" goes to
// FOppSuorMuutokset, anything else, a missing register included, to FMuutokset.
bool TPkPohja::LisaaSuorMuutos(TSuoritusHelper* Helper, const QByteArray& Pala, const QByteArray& OldValue) {
  if (!Helper) return false;
  TKanta* k = Helper->Kanta();
  const bool oppSuor = k && k->Nimi().compare(QStringLiteral("OppSuor"), Qt::CaseInsensitive) == 0;
  return (oppSuor ? FOppSuorMuutokset : FMuutokset)->AddMuutosSuorPala(Helper, Pala, OldValue);
}

// ---------------------------------------------------------------------------
// Loading a book

void TPkPohja::SetIndex(int32_t Value) {
  // The cached answer belongs to the book shown before.
  FCheckLisaRekCached = false;
  // The in-place editor is off while the page loads, and on again after,
  // whatever happens on the way.
  struct TEditoriPois {
    TStringGrid* G;
    explicit TEditoriPois(TStringGrid* Grid) : G(Grid) {
      if (G) G->SetEditorMode(false);
    }
    ~TEditoriPois() {
      // The options are read when the load ends, not when it starts, so a change made to them on
      // the way decides whether the editor comes back.
      if (G && G->Options().Contains(goEditing) && G->Options().Contains(goAlwaysShowEditor)) G->SetEditorMode(true);
    }
  };
  {
    // This block closes before the first cell is chosen at the end, so the editor is already
    // restored by then.
    TEditoriPois pois(FGrid);
    if (FGrid) {
      AsetaKiinteatSarakkeet();
      // Leaves room for one data column. With 3 fixed columns the grid gets 4: 0 to 2 are fixed
      // and 3 is the first data column, the one selected at the end.
      FGrid->SetColCount(static_cast<int>(FFixedSarakkeet.size()) + 1);
    }
    // The old cell is left while FIndex still names the old book.
    ValitseSolu(-1, -1);
    FIndex = Value;
    FSuorKortti->Clear();
    FLuettuPkSuor->Clear();
    FSuorHelper->Clear();
    // A book's performances card has the same number as the book. For 0 and -1, or when the read
    // fails, both cards stay empty.
    if (Value > 0) {
      if (TKanta* pkSuor = Rekisteri(TKnownKanta::PkSuor)) {
        std::unique_ptr<TRekKortti> k = pkSuor->RekKorttiCreate();
        if (k->Read(Value)) {
          FSuorKortti->SetData(k->Data());
          FLuettuPkSuor->SetData(k->Data());
        }
      }
    }
    // The baseline YlaOsaMuuttunut compares with to notice a new course.
    FNykPkKurssi = PkKurssi();
    UpdateTaulukkoEnabled();
    FLaajennettuMuuArviointi = false;
    if (FIndex != 0) {
      // The first school linked in field 15 decides; a book without one uses the school from
      // KoulunTiedot. Only the exact text "1" turns the setting on.
      const TIntegerArray koulut = MultiLinkitTaulukoksi(KenttaData(15));
      int32_t koulu = koulut.empty() ? 0 : koulut.front();
      if (koulu == 0) koulu = KoulunTiedot()->KouluIndex();
      if (TVuDerovuTalk* talk = SelkarTalk())
        FLaajennettuMuuArviointi = talk->GetField(QStringLiteral("kouluntiedot"), koulu, 1107) == "1";
    }
    LataaOppilaat();
    TaytaGridi();
    EnabloiOikeudet();
    FMuutokset->SetKortti(Value);
    if (SuorKantaMode() == gbOppSuor) PaivitaSuoritukset();
  }
  AnnounceChange();
  // With no data column or no student, no cell is selected.
  if (!FSarakkeet.empty() && FOppLkm > 0) ValitseSolu(static_cast<int>(FFixedSarakkeet.size()), 1);
}

// FKopiointi stays set after the copy. In the performances-card mode the next course change then
// keeps the copied rows instead of reloading them, and clears the flag. With no students the
// method stops before any change is recorded.
void TPkPohja::KloonaaKortista(TRekKortti* VanhaKortti) {
  FKopiointi = true;
  FSuorKortti->SetData(VanhaKortti ? VanhaKortti->Data() : QByteArray());
  if (TKanta* pkSuor = Rekisteri(TKnownKanta::PkSuor)) FMuutokset->SetKanta(pkSuor);
  LataaOppilaat();
  if (FOppLkm == 0) return;
  // "No" is the default button, and every answer but yes empties the copied performances while the
  // students stay. The student-record mode does not ask.
  if (SuorKantaMode() == gbPkSuor &&
      ShowMessageBox(LocText(5465, QStringLiteral("Haluatko kopioida myös arvosanat?")),
                     LocText(5464, QStringLiteral("Arviointikirjan kopiointi")),
                     MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
    SiivoaGridi(false);
  TaytaGridi();
  FMuutokset->SetKortti(FIndex);
  std::unique_ptr<TSuoritus> pala = UusiSuoritus();
  QByteArray tieto;
  // Each field is one student. The old value is passed as empty because the new book has nothing
  // stored yet.
  for (int32_t kentta = FSuorKortti->GetFirst(tieto); kentta > 0; kentta = FSuorKortti->GetNext(tieto)) {
    if (SuorKantaMode() == gbPkSuor) {
      // The grades are carried over, but the three link lists are emptied so the copy does not
      // refer to the old book's entries.
      pala->SetArvPala(tieto);
      pala->SetNaytot(QByteArray());
      pala->SetTopit(QByteArray());
      pala->SetHyvLuvut(QByteArray());
    } else {
      // In the student-record mode the book's card gets only a piece with the PaikkaVuosi choice,
      // with no grades.
      pala->Clear();
      pala->SetValinta(TSanlaSuoritus::PaikkaVuosi);
    }
    FMuutokset->AddMuutos(kentta, pala->ArvPala(), QByteArray());
  }
  AnnounceChange();
}

// Runs on header edits but acts only when the course differs from FNykPkKurssi. In the
// performances-card mode, going from course 120 to 0 reloads nothing; the baseline becomes 0 and
// the curriculum check and the grid's enabling are still redone.
void TPkPohja::YlaOsaMuuttunut() {
  if (FIndex == 0 || PkKurssi() == FNykPkKurssi) return;
  FNykPkKurssi = PkKurssi();
  const bool oppSuor = SuorKantaMode() == gbOppSuor;
  if (oppSuor) {
    // The cell is left before the changes are dropped, so whatever leaving it records is dropped
    // too.
    ValitseSolu(-1, -1);
    ClearMuutokset();
  }
  if (oppSuor || (FNykPkKurssi != 0 && !GridiTyhja() && !FKopiointi)) {
    PaivitaRekisterit(this);
    EnabloiOikeudet();
  } else if (FKopiointi) {
    FKopiointi = false;
  }
  PaivitaKurssiOpsissa();
  UpdateTaulukkoEnabled();
  if (oppSuor) TaytaValintaLista(ArvSarake(), FHiiri.Y);
}
