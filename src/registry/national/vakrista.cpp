/*
 * Imports teaching groups from a Vakri or Untis transfer file into new assessment books, and the
 * pupils' daily start and end times onto their cards. The window reads the file hunk by hunk:
 * person hunks pass through the remap objects, which tie the file's person numbers to register
 * cards, and group hunks are then resolved through those ties. Persons must therefore precede
 * groups in the file. Each book is saved as its group is read, while the times are gathered on the
 * remap items and saved together after the last hunk. One error list serves two purposes, first
 * unknown persons and then the books made, and FTunnistusDone tells which.
 */
#include "registry/national/vakrista.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/skctrlsEdit.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "platform/StrUtils.h"
#include "print/errorlog.h"
#include "record/arvbase.h"
#include "record/kanta.h"
#include "record/kouluntiedot.h"
#include "record/multi.h"
#include "registry/grades/CliCache.h"
#include "registry/grades/OhjelmanCachet.h"
#include "registry/national/UntisHunk.h"
#include "registry/national/hunk.h"
#include "registry/national/siirto.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/MessageListService.h"
#include "session/VuzirHook.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"

namespace {

// Rows are asked for by the numbering of HunkDataRivi; LueKouluaika reads the same kind of list
// directly, counting from 0.
QString VsRivi(const TSafeStringList& Data, int32_t Rivi) { return HunkDataRivi(Data, Rivi); }

// Blank or non-numeric text gives 0, which Add treats as "the file has no number for this person".
int32_t VsLuku(const QString& s) { return StrToIntDef(s.trimmed(), 0); }

// Names compare without regard to case, as the Finnish upper-casing reads them.
QString VsAvain(const QString& s) { return AnsiUpperCase(s); }

// Null when there is no client register set; callers that go on to read a card check for it or
// fall back to an empty card.
TKanta* VsKanta(const QString& Nimi) {
  TClientKannat* kannat = ClientKannat();
  return kannat ? kannat->FindRekByName(Nimi) : nullptr;
}

// The list is emptied before the connection is checked, so without a server session the caller
// gets no hits instead of those of an earlier search.
void VsHae(const QString& Kanta, const QString& HakuRivi, const QString& Aakkostus, TPikaHakuOsumat& Lista) {
  Lista.clear();
  if (TVuDerovuTalk* talk = SelkarTalk()) talk->HaeHaku(Kanta, HakuRivi, Aakkostus, Lista);
}

}  // namespace

// ---------------------------------------------------------------------------
// Identification

TOppData::TOppData() = default;
TOppData::~TOppData() = default;

// Nothing is fetched here; the register search waits for the first Add. An empty AlterTunn means
// no second name to try, and a MultiTunnKentta of 0 means no school-specific abbreviations.
TVakriRemap::TVakriRemap(TVakristaForm* Form, const QString& Kanta, const QString& Tunnistus,
                         const QString& AlterTunn, int32_t MultiTunnKentta, const QString& RemapAihe)
    : FTunnistus(Tunnistus),
      FAlterTunn(AlterTunn),
      FMultiTunnKentta(MultiTunnKentta),
      FKanta(Kanta),
      FRemapAihe(RemapAihe),
      FVakristaForm(Form) {}

TVakriRemap::~TVakriRemap() = default;

// Builds the lookups from the fetched lists. FNimet and FAlterNimet keep the list positions of all
// namesakes, since Add has to see that a name is ambiguous. The stored positions hold only as long
// as the lists are neither reordered nor refetched, and the names must be final before this runs.
void TVakriRemap::Indeksoi() {
  FNimet.clear();
  FAlterNimet.clear();
  FNumerot.clear();
  FAlterKortilla.clear();
  for (int i = 0; i < static_cast<int>(FNimiLista.size()); ++i) {
    FNimet[VsAvain(FNimiLista[static_cast<size_t>(i)].Nimi)].push_back(i);
    FNumerot.insert(FNimiLista[static_cast<size_t>(i)].Numero, i);
  }
  for (int i = 0; i < static_cast<int>(FAlterLista.size()); ++i) {
    const TPikaHakuOsuma& o = FAlterLista[static_cast<size_t>(i)];
    FAlterNimet[VsAvain(o.Nimi)].push_back(i);
    if (!FAlterKortilla.contains(o.Numero)) FAlterKortilla.insert(o.Numero, o.Nimi);
  }
}

// Replaces the fetched names by the abbreviations teachers use in the current school. Field 15
// lists a teacher's schools and field FMultiTunnKentta the abbreviations, row for row: if the
// school is on row 2 of field 15, row 2 of the other field is taken. A teacher without that row,
// or with an empty abbreviation on it, keeps the fetched name.
void TVakriRemap::HaeKoulunLyhenteet() {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* oikeudet = talk ? talk->Oikeudet() : nullptr;
  const int32_t koulu = oikeudet ? oikeudet->KouluIdx() : 0;
  TKanta* kanta = VsKanta(QStringLiteral("OptHenk"));
  if (koulu <= 0 || !kanta) return;
  TPikaHakuOsumat opettajat;
  VsHae(QStringLiteral("opthenk"), QStringLiteral("K1=%B0%"), QStringLiteral("V1"), opettajat);
  for (const TPikaHakuOsuma& o : opettajat) {
    TRekKortti k;
    k.SetKanta(kanta);
    if (!k.Read(o.Numero)) continue;
    const int32_t rivi = TLinkMulti::FindRow(k.Get(15), koulu);
    if (rivi < 1) continue;
    const QString lyh = TTextMulti::Row(k.Get(FMultiTunnKentta), rivi);
    if (lyh.isEmpty()) continue;
    for (TPikaHakuOsuma& h : FNimiLista)
      if (h.Numero == o.Numero) h.Nimi = lyh;
  }
}

// Ties one person of the file to a register card. The number is tried first but counts only if the
// name agrees too; otherwise the name decides, and the second name is tried when the first finds
// nobody. Only exactly one card is accepted: none or several are reported and null is returned.
// The returned item belongs to FItems and its address stays valid as the list grows.
TVakriRemapItem* TVakriRemap::Add(const TSafeStringList& HunkData) {
  LueHunk(HunkData);
  // One search serves the whole run, as the later calls use the same lists and indexes.
  if (!FHaettu) {
    FHaettu = true;
    VsHae(FKanta, QStringLiteral("K1=%B0%"), FTunnistus, FNimiLista);
    if (!FAlterTunn.isEmpty()) {
      VsHae(FKanta, QStringLiteral("K1=%B0%"), FAlterTunn, FAlterLista);
      FAlter = true;
    }
    // Must come before Indeksoi, because it changes the names that are indexed.
    if (FMultiTunnKentta > 0) HaeKoulunLyhenteet();
    Indeksoi();
  }
  const QString avain = VsAvain(FNimi);
  std::vector<int32_t> kortit;
  if (FNumero > 0) {
    // The file's number may be the card's own: with the same name it
    // decides even between namesakes. The second name is looked up by the
    // card, as the two lists come in different orders.
    const auto n = FNumerot.constFind(FNumero);
    if (n != FNumerot.cend()) {
      const TPikaHakuOsuma& h = FNimiLista[static_cast<size_t>(n.value())];
      // The number alone is not enough, as the file may number persons in its own way: number 57
      // with a name other than that of card 57 falls through to the search by name.
      const bool sama = VsAvain(h.Nimi) == avain ||
                        (FAlter && FAlterKortilla.contains(h.Numero) && VsAvain(FAlterKortilla.value(h.Numero)) == avain);
      if (sama) kortit.push_back(h.Numero);
    }
  }
  if (kortit.empty()) {
    for (int i : FNimet.value(avain)) kortit.push_back(FNimiLista[static_cast<size_t>(i)].Numero);
    if (kortit.empty() && FAlter)
      for (int i : FAlterNimet.value(avain)) kortit.push_back(FAlterLista[static_cast<size_t>(i)].Numero);
  }
  // Lets window messages through during a long file, so clicks can arrive in the middle of a run;
  // FAjossa is what keeps them from starting a second run or closing the window.
  Application->ProcessMessages();
  if (kortit.size() == 1) {
    auto item = std::make_unique<TVakriRemapItem>();
    item->Nimi = FNimi;
    item->Numero = FNumero;
    item->Kortti = kortit.front();
    FItems.push_back(std::move(item));
    return FItems.back().get();
  }
  // For an unknown name the name alone is shown; for namesakes the message also gives how many
  // cards were found.
  const QString teksti =
      kortit.empty() ? FNimi
                     : Format(LocText(4725, QStringLiteral("Löytyi %d rekisterikorttia nimellä %s.")),
                              {static_cast<int>(kortit.size()), FNimi});
  if (FVakristaForm) FVakristaForm->AddError(PackText16(FRemapAihe) + PackText16(teksti));
  return nullptr;
}

// Turns a person number of the file into a card number, 0 when that person was not identified. If
// the file repeats a number, the first identified person holds it.
int32_t TVakriRemap::EtsiNumero(int32_t Num) const {
  for (const auto& i : FItems)
    if (i->Numero == Num) return i->Kortti;
  return 0;
}

// The name as the transfer file wrote it, not as the register has it; empty for a card that did
// not come from the file.
QString TVakriRemap::Nimi(int32_t KNum) const {
  for (const auto& i : FItems)
    if (i->Kortti == KNum) return i->Nimi;
  return QString();
}

// Teachers are matched by abbreviation: K7 of the card, replaced by the school's own abbreviation
// from field 1107 where there is one.
TOpettajaRemap::TOpettajaRemap(TVakristaForm* Form)
    : TVakriRemap(Form, QStringLiteral("OptHenk"), QStringLiteral("K7"), QString(), 1107,
                  LocText(4734, QStringLiteral("Opettajan lyhenne"))) {}

void TOpettajaRemap::LueHunk(const TSafeStringList& HunkData) {
  FNimi = VsRivi(HunkData, 4).trimmed();
  FNumero = VsLuku(VsRivi(HunkData, 5));
}

// The two search expressions share their first part and differ in the second, so a student is
// found by either of two name forms.
TOppilasRemap::TOppilasRemap(TVakristaForm* Form)
    : TVakriRemap(Form, QStringLiteral("OppHenk"), QStringLiteral("K2&K3"), QStringLiteral("K2&K4"), 0,
                  LocText(33, QStringLiteral("Opiskelija"))) {}

// The name must be put together as the search returns it, with a blank between the parts. Row 3 is
// preferred and row 2 stands in when it is empty: rows A, B, C give "A C", and A, B with an empty
// third row give "A B".
void TOppilasRemap::LueHunk(const TSafeStringList& HunkData) {
  const QString kutsu = VsRivi(HunkData, 3).trimmed();
  FNimi = VsRivi(HunkData, 1).trimmed() + u' ' + (kutsu.isEmpty() ? VsRivi(HunkData, 2).trimmed() : kutsu);
  FNumero = VsLuku(VsRivi(HunkData, 5));
}

// The Untis counterpart of the teacher lookup: the abbreviation is on another row of the hunk and
// no school-specific abbreviations are fetched.
TOpettajaLyhenneRemap::TOpettajaLyhenneRemap(TVakristaForm* Form)
    : TVakriRemap(Form, QStringLiteral("OptHenk"), QStringLiteral("K7"), QString(), 0,
                  LocText(4734, QStringLiteral("Opettajan lyhenne"))) {}

void TOpettajaLyhenneRemap::LueHunk(const TSafeStringList& HunkData) {
  FNimi = VsRivi(HunkData, 1).trimmed();
  FNumero = VsLuku(VsRivi(HunkData, 5));
}

// Untis students are matched by the text of V1 instead of by name, with no second form to fall
// back on.
TOppilasKorttiNroRemap::TOppilasKorttiNroRemap(TVakristaForm* Form)
    : TVakriRemap(Form, QStringLiteral("OppHenk"), QStringLiteral("V1"), QString(), 0,
                  LocText(33, QStringLiteral("Opiskelija"))) {}

void TOppilasKorttiNroRemap::LueHunk(const TSafeStringList& HunkData) {
  FNimi = VsRivi(HunkData, 1).trimmed();
  FNumero = VsLuku(VsRivi(HunkData, 5));
}

// ---------------------------------------------------------------------------
// The window

TVakristaForm::TVakristaForm(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("VakristaForm"));
  SetBorderStyle(bsSingle);
  SetBorderIcons(TBorderIcons{biSystemMenu});
  SetPosition(poOwnerFormCenter);
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetClientSize(ScaleByDpi(330), ScaleByDpi(340));

  AsetusFrame = new TGroupBox(this);
  AsetusFrame->SetName(QStringLiteral("AsetusFrame"));
  AsetusFrame->SetBounds(ScaleByDpi(8), ScaleByDpi(8), ScaleByDpi(314), ScaleByDpi(290));
  AsetusFrame->SetParent(this);
  // The controls made by these helpers are owned by the form, which frees them; the frame is only
  // their visual parent. Positions are unscaled and scaled here.
  auto nimike = [this](const char* Nimi, int Yla) {
    auto* l = new TLabel(this);
    l->SetName(QString::fromLatin1(Nimi));
    l->SetBounds(ScaleByDpi(8), ScaleByDpi(Yla), ScaleByDpi(298), ScaleByDpi(13));
    l->SetParent(AsetusFrame);
    return l;
  };
  auto rivi = [this](const char* Nimi, int Vasen, int Yla, int Leveys) {
    auto* e = new TEdit(this);
    e->SetName(QString::fromLatin1(Nimi));
    e->SetBounds(ScaleByDpi(Vasen), ScaleByDpi(Yla), ScaleByDpi(Leveys), ScaleByDpi(21));
    e->SetParent(AsetusFrame);
    return e;
  };
  auto ruutu = [this](const char* Nimi, int Yla, int Leveys) {
    auto* c = new TCheckBox(this);
    c->SetName(QString::fromLatin1(Nimi));
    c->SetBounds(ScaleByDpi(8), ScaleByDpi(Yla), ScaleByDpi(Leveys), ScaleByDpi(17));
    c->SetParent(AsetusFrame);
    return c;
  };
  TiedostoLabel = nimike("TiedostoLabel", 18);
  VakriTiedosto = rivi("VakriTiedosto", 8, 34, 218);
  Valitse = new TButton(this);
  Valitse->SetName(QStringLiteral("Valitse"));
  Valitse->SetBounds(ScaleByDpi(232), ScaleByDpi(32), ScaleByDpi(74), ScaleByDpi(25));
  Valitse->SetParent(AsetusFrame);
  Valitse->OnClick = [this](TObject* s) { ValitseClick(s); };
  ErotinLabel = nimike("ErotinLabel", 112);
  RyhmaErotin = rivi("RyhmaErotin", 8, 128, 60);
  TarkkaTunnistus = ruutu("TarkkaTunnistus", 158, 298);
  TarkkaTunnistus->SetChecked(true);
  VainOptio = ruutu("VainOptio", 182, 206);
  VainLuokka = rivi("VainLuokka", 218, 180, 88);
  VainLuokka->SetEnabled(false);
  PaitsiOptio = ruutu("PaitsiOptio", 208, 206);
  PaitsiLuokka = rivi("PaitsiLuokka", 218, 206, 88);
  PaitsiLuokka->SetEnabled(false);
  SiirrettavatLbl = nimike("SiirrettavatLbl", 238);
  SiirrettavatCbo = new TComboBox(this);
  SiirrettavatCbo->SetName(QStringLiteral("SiirrettavatCbo"));
  SiirrettavatCbo->SetStyle(csDropDownList);
  SiirrettavatCbo->SetBounds(ScaleByDpi(8), ScaleByDpi(254), ScaleByDpi(298), ScaleByDpi(21));
  SiirrettavatCbo->SetParent(AsetusFrame);
  // One handler serves both check boxes and the combo box, since EnableOptions works out all the
  // states afresh from the controls.
  const auto valinnat = [this](TObject* s) { EnableOptions(s); };
  VainOptio->OnClick = valinnat;
  PaitsiOptio->OnClick = valinnat;
  SiirrettavatCbo->OnChange = valinnat;

  auto nappi = [this](const char* Nimi, int Vasen) {
    auto* b = new TButton(this);
    b->SetName(QString::fromLatin1(Nimi));
    b->SetBounds(ScaleByDpi(Vasen), ScaleByDpi(306), ScaleByDpi(75), ScaleByDpi(25));
    b->SetParent(this);
    return b;
  };
  Lue = nappi("Lue", 164);
  Lue->OnClick = [this](TObject* s) { LueClick(s); };
  Paluu = nappi("Paluu", 247);
  OpenDialog = new TOpenDialog(this);
  OpenDialog->SetName(QStringLiteral("OpenDialog"));
  Paluu->OnClick = [this](TObject* s) { PaluuClick(s); };
  Paluu->SetCancel(true);

  OnShow = [this](TObject* s) { FormShow(s); };
  // A run keeps the window: its lists and reader are in use until it ends.
  OnCloseQuery = [this](TObject*, bool& CanClose) { CanClose = !FAjossa; };
}

TVakristaForm::~TVakristaForm() = default;

// Finishes the window when it is shown, as the texts and choices depend on FUntis, which is set
// after construction. The date fields are made on the first show only, and the combo box is filled
// only while empty, so another show adds nothing twice.
void TVakristaForm::FormShow(TObject*) {
  if (!FNaytetty) {
    FNaytetty = true;
    auto pvm = [this](const char* Nimi, int Vasen, int Numero, const char* Oletus, int Tab) {
      auto* p = new TQuorPvmEdit(this);
      p->SetName(QString::fromLatin1(Nimi));
      p->SetParent(AsetusFrame);
      p->SetCaption(LocText(Numero, QString::fromUtf8(Oletus)));
      p->SetBounds(ScaleByDpi(Vasen), ScaleByDpi(60), ScaleByDpi(145), ScaleByDpi(40));
      p->SetTabOrder(Tab);
      return p;
    };
    FPvmAlku = pvm("PvmAlku", 8, 4733, "Jakson alkamispäivä", 2);
    FPvmLoppu = pvm("PvmLoppu", 160, 4732, "Jakson päättymispäivä", 3);
  }
  if (SiirrettavatCbo->Items()->Count() == 0) {
    SiirrettavatCbo->Items()->Add(
        LocText(4716, QStringLiteral("Arviointikirjat ja päivien alkamis- ja päättymisajat")));
    SiirrettavatCbo->Items()->Add(LocText(4715, QStringLiteral("Vain arviointikirjat")));
    SiirrettavatCbo->Items()->Add(LocText(4714, QStringLiteral("Vain päivien alkamis- ja päättymisajat")));
  }
  // Untis transfers are fixed to index 1, books only. For Vakri nothing is preselected, so the
  // start button stays disabled until the user has chosen.
  if (FUntis) {
    SiirrettavatCbo->SetItemIndex(1);
    SiirrettavatCbo->SetEnabled(false);
    SiirrettavatLbl->SetEnabled(false);
  } else {
    SiirrettavatCbo->SetItemIndex(-1);
  }
  SiirrettavatLbl->SetCaption(LocText(4713, QStringLiteral("Siirrettävät tiedot:")));
  SetCaption(LocText(5429, QStringLiteral("Tiedonsiirto Vakrista")));
  TiedostoLabel->SetCaption(LocText(4757, QStringLiteral("Vakri Q5 siirtotiedosto")));
  AsetusFrame->SetCaption(LocText(11, QStringLiteral("Asetukset")));
  ErotinLabel->SetCaption(LocText(4723, QStringLiteral("Kurssilyhenteen ja ryhmätunnuksen välinen erotin:")));
  Valitse->SetCaption(LocText(4724, QStringLiteral("Selaa")));
  TarkkaTunnistus->SetCaption(LocText(4720, QStringLiteral("Tunnista kurssit valintojen perusteella (tarkempi)")));
  VainOptio->SetCaption(LocText(4722, QStringLiteral("Siirrä vain ryhmät, joissa luokka:")));
  PaitsiOptio->SetCaption(LocText(4721, QStringLiteral("Älä siirrä ryhmiä, joissa luokka:")));
  Lue->SetCaption(LocText(43, QStringLiteral("Siirrä")));
  Paluu->SetCaption(LocText(34, QStringLiteral("Paluu")));
  // Overrides captions set above for both modes, so it has to stay after them.
  if (FUntis) {
    SetCaption(LocText(5293, QStringLiteral("Tiedonsiirto Untiksesta")));
    TiedostoLabel->SetCaption(LocText(4717, QStringLiteral("Hakemisto")));
    ErotinLabel->SetEnabled(false);
    RyhmaErotin->SetEnabled(false);
    Valitse->SetEnabled(false);
  }
  EnableOptions(nullptr);
}

// Derives what is transferred from the choice: index 0 gives books and times, 1 only books, 2 only
// times, and -1 neither. LueSiirtotiedosto relies on these two flags, so the order of the combo
// box items must not change without changing them here.
void TVakristaForm::EnableOptions(TObject*) {
  const int i = SiirrettavatCbo->ItemIndex();
  FSiirraPkt = i == 0 || i == 1;
  FSiirraAjat = i == 0 || i == 2;
  // The date fields do not exist before the first show, hence the null test.
  for (TControl* c : std::initializer_list<TControl*>{FPvmAlku, FPvmLoppu, ErotinLabel, TarkkaTunnistus, VainOptio,
                                                     PaitsiOptio})
    if (c) c->SetEnabled(FSiirraPkt && (c != ErotinLabel || !FUntis));
  RyhmaErotin->SetEnabled(FSiirraPkt && !FUntis);
  VainLuokka->SetEnabled(VainOptio->Checked());
  PaitsiLuokka->SetEnabled(PaitsiOptio->Checked());
  Lue->SetEnabled(!FAjossa && (FSiirraPkt || FSiirraAjat));
}

void TVakristaForm::ValitseClick(TObject*) {
  OpenDialog->SetFilter(LocText(4726, QStringLiteral("Kouluhallinnon siirtotiedostot (*.kh)|*.KH")));
  OpenDialog->SetFileName(VakriTiedosto->Text());
  TOpenOptions o = OpenDialog->Options();
  o.Include(ofFileMustExist);
  OpenDialog->SetOptions(o);
  if (OpenDialog->Execute()) VakriTiedosto->SetText(OpenDialog->FileName());
}

void TVakristaForm::PaluuClick(TObject*) {
  if (!FAjossa) Close();
}

// The headers are set when the first row arrives, by the stage of the run: two columns for unknown
// persons, four for the books made. A caller must pack as many texts as the headers of its stage
// have. FTunnistusDone therefore has to be set, and the list renewed, before the first book is
// added.
void TVakristaForm::AddError(const QByteArray& MkiVirhe) {
  if (FVirheLista->ErrorCount() == 0) {
    if (FTunnistusDone) {
      FVirheLista->SetMainHeader(LocText(4736, QStringLiteral("Tiedonsiirrossa muodostetut arviointikirjat")));
      FVirheLista->SetMkiHeaders(
          PackText16(FUntis ? LocText(4706, QStringLiteral("Untis kurssitunnus"))
                            : LocText(4735, QStringLiteral("Vakri kurssitunnus"))) +
          PackText16(LocText(221, QStringLiteral("Kurssin lyhenne"))) +
          PackText16(LocText(4734, QStringLiteral("Opettajan lyhenne"))) + PackText16(LocText(42, QStringLiteral("Ryhmä"))));
    } else {
      FVirheLista->SetMainHeader(LocText(4739, QStringLiteral("Tuntemattomat opiskelijat ja opettajat")));
      FVirheLista->SetMkiHeaders(PackText16(LocText(4738, QStringLiteral("Rekisteri"))) +
                                 PackText16(LocText(4737, QStringLiteral("Tuntematon tieto"))));
    }
  }
  FVirheLista->MkiError(MkiVirhe);
}

// Shows the list only when it has rows, and returns their number, 0 also when no list has been
// made.
int32_t TVakristaForm::ShowErrors() {
  const int32_t n = FVirheLista ? FVirheLista->ErrorCount() : 0;
  if (n > 0) FVirheLista->Nayta();
  return n;
}

void TVakristaForm::UusiVirheLista() { FVirheLista = TCustomSiirto::UusiLista(); }

bool TVakristaForm::Kysy(const QString& Teksti) {
  return ShowMessageBox(Teksti, LocText(4728, QStringLiteral("Haluatko jatkaa tiedonsiirtoa?")),
                        MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Checks the choice, opens the file and starts the run. Failure to open may come as a false return
// or as an exception; both end in the same message, with the exception's text added when there is
// one, and the window stays open for another try.
void TVakristaForm::LueClick(TObject*) {
  if (FAjossa) return;
  if (SiirrettavatCbo->ItemIndex() < 0) {
    ShowMessageBox(LocText(4712, QStringLiteral("Valitse Vakrista siirrettävät tiedot.")),
                   LocText(4711, QStringLiteral("Valitse siirrettävät tiedot!")), MB_OK | MB_ICONWARNING);
    return;
  }
  FVakriFile = FUntis ? std::make_unique<TUntisHunkFile>() : std::make_unique<THunkFile>();
  FVakriFile->SetCharSet(csOEM);
  // Refreshes the transfer flags from the controls just before the run uses them.
  EnableOptions(nullptr);
  FVakriFile->SetFileName(VakriTiedosto->Text());
  bool auki = false;
  QString virhe;
  try {
    auki = FVakriFile->Open();
  } catch (const Exception& e) {
    virhe = e.Message();
  }
  if (!auki) {
    FVakriFile.reset();
    ShowMessageBox(LocText(4731, QStringLiteral("En voinut avata tiedostoa")) + VakriTiedosto->Text() +
                       (virhe.isEmpty() ? QString() : QStringLiteral("\r\n") + virhe),
                   LocText(4730, QStringLiteral("Siirtotiedostoa ei löytynyt!")), MB_OK | MB_ICONERROR);
    return;
  }
  LueSiirtotiedosto();
}

// Resets what an earlier run may have left and copies the settings, so that the run works on fixed
// values. FOppDataList and FOppDataIndeksi hold plain pointers to entries owned by
// FOppDataCacheList, so the three are cleared together.
void TVakristaForm::ValmisteleSiirto() {
  FOppDataList.clear();
  FOppDataCacheList.clear();
  FOppDataIndeksi.clear();
  FKurssit.clear();
  FHaettu = false;
  FTunnistusDone = false;
  // Points to an item of the old FOppilaat, which is replaced just below.
  FViimeisinOppilas = nullptr;
  FTallennusVirheet.clear();
  if (FUntis) {
    FOpettajat = std::make_unique<TOpettajaLyhenneRemap>(this);
    FOppilaat = std::make_unique<TOppilasKorttiNroRemap>(this);
  } else {
    FOpettajat = std::make_unique<TOpettajaRemap>(this);
    FOppilaat = std::make_unique<TOppilasRemap>(this);
  }
  FErotin = RyhmaErotin->Text();
  // With the precise option off, a course may also be taken by its name alone when the students'
  // selections do not point to one; see the end of TunnistaKurssi.
  FArvaa = !TarkkaTunnistus->Checked();
  // The text typed may stand anywhere in the group's class: "9A" becomes "*9A*", which also finds
  // "9A/9B".
  FVainFilter = u'*' + VainLuokka->Text().trimmed() + u'*';
  FPaitsiFilter = u'*' + PaitsiLuokka->Text().trimmed() + u'*';
  UusiVirheLista();
  const std::unique_ptr<TClientKoulunTiedot> koulu = TCustomSiirto::KoulunTiedot();
  // The school's tables of clock times. The file's times are row numbers into these, resolved in
  // TallennaKouluajat.
  FTunnitAlkaa = koulu->GetKentta(140);
  FTunnitPaattyy = koulu->GetKentta(141);
}

// Runs the whole transfer and closes the window at the end, also when the user declines to go on.
// An exception instead leaves the window open with its buttons restored and is passed on.
void TVakristaForm::LueSiirtotiedosto() {
  // Lue and Paluu wait for the run: it lets window messages through. So
  // does the window that owns this one and would free it with itself (the
  // main screen may close it meanwhile): it closes once the run has ended.
  TFormCloseHold pito(dynamic_cast<TCustomForm*>(Owner()));
  FAjossa = true;
  Lue->SetEnabled(false);
  Paluu->SetEnabled(false);
  std::optional<TCursorScope> kursori(std::in_place);
  std::optional<TSiirtoVuzir> vuzir;
  try {
    ValmisteleSiirto();
    // Counted beforehand only for the progress percentage: the 7th group of 40 shows 700 / 40 =
    // 17.
    const int32_t g = FVakriFile->HunkCount(QStringLiteral("OPETUSRYHMÄ"));
    int32_t n = 0;
    bool jatka = true;
    while (jatka && !FVakriFile->EndOfFile()) {
      FVakriFile->Lue();
      const QString& nimi = FVakriFile->HunkNimi();
      const TSafeStringList& data = *FVakriFile->HunkData();
      if (FSiirraPkt && nimi == QLatin1String("OPT-NIMI")) {
        FOpettajat->Add(data);
      } else if (nimi == QLatin1String("OPP-NIMI")) {
        // Students are identified even when only times are moved, as the times are stored on their
        // cards. The result is null for an unknown student, so a following KOULUAIKA hunk is
        // skipped instead of landing on the previous student.
        FViimeisinOppilas = FOppilaat->Add(data);
      } else if (FSiirraAjat && nimi == QLatin1String("KOULUAIKA")) {
        if (FViimeisinOppilas) LueKouluaika(data);
      } else if (FSiirraPkt && nimi == QStringLiteral("OPETUSRYHMÄ")) {
        // The first group ends the identification stage. The user sees who was not recognised and
        // can still stop before any book is saved; the list is then renewed to collect the books
        // made.
        if (!FTunnistusDone) {
          FTunnistusDone = true;
          if (FVirheLista->ErrorCount() > 0) {
            ShowErrors();
            if (!Kysy(LocText(4729, QStringLiteral("Tunnistamatta jääneet opiskelijat ja opettajat jäävät pois "
                                                  "arviointikirjoista.")))) {
              jatka = false;
              break;
            }
          }
          UusiVirheLista();
        }
        ++n;
        // The progress display is opened only once the question above has been answered.
        if (!vuzir) vuzir.emplace();
        VuzirSetProsentti(g > 0 ? n * 100 / g : 0);
        TeeArviointikirja(data);
      }
    }
    if (jatka) {
      FVakriFile->Close();
      // Closed before TallennaKouluajat, which opens a progress display of its own.
      vuzir.reset();
      if (FSiirraAjat) {
        // In a times-only run the group hunks are skipped, so the question about unknown students
        // has not been asked yet. The list is renewed afterwards, so the same names are not shown
        // again at the end.
        if (!FSiirraPkt && FVirheLista->ErrorCount() > 0) {
          ShowErrors();
          jatka = Kysy(LocText(4710, QStringLiteral("Tunnistamatta jääneille opiskelijoille ei siirretä koulun "
                                                   "alkamis- ja päättymisaikoja.")));
          UusiVirheLista();
        }
        if (jatka) TallennaKouluajat();
      }
      kursori.reset();
      // Normally shows the books made. In a run that includes books but met no group hunk, the
      // list still holds the unknown persons, who are shown here.
      if (jatka) ShowErrors();
    }
    // Stands outside the branch above, so save failures are shown apart from the list of books,
    // whichever way the loop ended.
    if (!FTallennusVirheet.isEmpty()) {
      TSafeStringList rivit;
      for (const QString& r : FTallennusVirheet) rivit.Add(r);
      ShowMessageList(LocText(5765, QStringLiteral("Virhe tallennuksen yhteydessä")), &rivit, 100, moAuto);
    }
  } catch (...) {
    FAjossa = false;
    FVakriFile.reset();
    Lue->SetEnabled(true);
    Paluu->SetEnabled(true);
    throw;
  }
  vuzir.reset();
  kursori.reset();
  FOppDataList.clear();
  FVakriFile.reset();
  // Must be cleared before Close, since the close query refuses while a run is on.
  FAjossa = false;
  Paluu->SetEnabled(true);
  Close();
}

// Converts a row of person numbers separated by blanks into card numbers, keeping their order.
// Persons not identified drop out: for "12 15 17" with 15 unknown, the cards of 12 and 17 remain.
std::vector<int32_t> TVakristaForm::NumerotKorteiksi(const QString& Rivi, const TVakriRemap& Remap) const {
  std::vector<int32_t> kortit;
  for (const QString& pala : Rivi.trimmed().split(u' ')) {
    const int32_t k = Remap.EtsiNumero(VsLuku(pala));
    if (k > 0) kortit.push_back(k);
  }
  return kortit;
}

// The rows are pairs of start and end, one pair a day: 10 rows give 5 days, and an odd last row is
// left out. A later hunk for the same student replaces the earlier times.
void TVakristaForm::LueKouluaika(const TSafeStringList& HunkData) {
  const int32_t k = HunkData.Count() / 2;
  FViimeisinOppilas->Alkaa.assign(static_cast<size_t>(k), 0);
  FViimeisinOppilas->Paattyy.assign(static_cast<size_t>(k), 0);
  for (int32_t i = 0; i < k; ++i) {
    FViimeisinOppilas->Alkaa[static_cast<size_t>(i)] = VsLuku(HunkData.Get(2 * i));
    FViimeisinOppilas->Paattyy[static_cast<size_t>(i)] = VsLuku(HunkData.Get(2 * i + 1));
  }
}

// Fetches the courses once a run, at the first group. The sort expression puts the class level and
// the abbreviation in one text around the marker @^@, so no course card has to be read: "8 @^@
// ma1" becomes level 8 and name "MA1". A missing or non-numeric level becomes -1, which fits any
// student.
void TVakristaForm::HaeKurssit() {
  FHaettu = true;
  TPikaHakuOsumat osumat;
  VsHae(QStringLiteral("Kurssit"), QStringLiteral("K1=%B0%"), QStringLiteral("K45^V1&\"@^@\"&K3"), osumat);
  for (const TPikaHakuOsuma& o : osumat) {
    vakrista::TKurssiData d;
    d.Numero = o.Numero;
    const qsizetype p = o.Nimi.indexOf(QLatin1String("@^@"));
    bool ok = false;
    const int32_t aste = (p < 0 ? QString() : o.Nimi.left(p)).trimmed().toInt(&ok);
    d.LuokkaAste = ok ? aste : -1;
    // The server joins the terms with blanks.
    d.Nimi = AnsiUpperCase((p < 0 ? o.Nimi : o.Nimi.mid(p + 3)).trimmed());
    FKurssit.push_back(d);
  }
}

// Fills FOppDataList with the data of the current group's students, in the order of FPkOppilaat.
// Each student's cards are read the first time the student occurs and then reused for the later
// groups of the run.
void TVakristaForm::HaeOppilasTiedot() {
  FOppDataList.clear();
  TKanta* suor = VsKanta(QStringLiteral("OppSuor"));
  TKanta* henk = VsKanta(QStringLiteral("OppHenk"));
  for (int32_t kortti : FPkOppilaat) {
    TOppData* d = FOppDataIndeksi.value(kortti, nullptr);
    if (!d) {
      auto uusi = std::make_unique<TOppData>();
      uusi->Kortti = kortti;
      uusi->SuorKortti = std::make_unique<TRekKortti>();
      uusi->SuorKortti->SetKanta(suor);
      // A study record that cannot be read is left empty, so the student counts as having selected
      // no course but still counts in the size of the group.
      if (!suor || !uusi->SuorKortti->Read(kortti)) uusi->SuorKortti->Clear();
      TRekKortti h;
      h.SetKanta(henk);
      const QByteArray aste = henk && h.Read(kortti) ? h.Get(9) : QByteArray();
      uusi->LuokkaAste = aste.isEmpty() ? -1 : VarRawToInt(aste);
      d = uusi.get();
      FOppDataIndeksi.insert(kortti, d);
      FOppDataCacheList.push_back(std::move(uusi));
    }
    FOppDataList.push_back(d);
  }
}

// Finds the course of a group from its abbreviation S, which must be in upper case like the
// fetched names, and from what its students have selected. Returns the course card, or 0 when
// nothing fits. Example: S is "MA" and the group has 20 students, so the limit is 16. With MA1
// selected by 18 and MA2 by 20, m is MA2 but r is MA1, and MA1 is returned.
int32_t TVakristaForm::TunnistaKurssi(const QString& S) {
  const int32_t n = static_cast<int32_t>(FOppDataList.size());
  // Four students of five must have selected the course, rounded down: 8 of 10, 3 of 4. For a
  // single student the limit is 0, and the separate test for at least one selector decides.
  const int32_t raja = static_cast<int32_t>(std::trunc(n * 0.8));
  const int32_t lukuvuosi = KoulunLukuvuosi();
  const vakrista::TKurssiData* m = nullptr;
  int32_t mLkm = 0, q = 0;
  const vakrista::TKurssiData* r = nullptr;
  int32_t rSija = 1000;
  const vakrista::TKurssiData* arvaus = nullptr;
  for (const vakrista::TKurssiData& k : FKurssit) {
    // Either name may be the longer one: "MA" in the file finds "MA1" in the register, and "MA12"
    // finds "MA1". In Untis transfers the abbreviation may also stand inside the course name.
    const bool ehdokas = k.Nimi.startsWith(S) || S.startsWith(k.Nimi) || (FUntis && k.Nimi.contains(S));
    if (!ehdokas) continue;
    // Remembered before the selections are counted, so that an exact name is available as a guess
    // even if nobody has selected the course.
    if (k.Nimi == S) arvaus = &k;
    int32_t valitsijat = 0;
    for (const TOppData* o : FOppDataList) {
      if (k.LuokkaAste != -1 && o->LuokkaAste != -1 && k.LuokkaAste != o->LuokkaAste) continue;
      // In the study record register the course's card number is itself the field number.
      const QByteArray pala = o->SuorKortti ? o->SuorKortti->Get(k.Numero) : QByteArray();
      if (pala.isEmpty()) continue;
      TCustomSuoritus s;
      s.SetArvPala(pala);
      const int32_t v = s.GetValinta();
      // Counts a course selected for the current school year or earlier and not yet graded.
      // Without a known school year the upper limit is dropped.
      if (v > 0 && (lukuvuosi <= 0 || v <= lukuvuosi) && s.GetArvosana() == 0) ++valitsijat;
    }
    if (valitsijat <= 0 || valitsijat < raja) continue;
    ++q;
    if (valitsijat > mLkm) {
      mLkm = valitsijat;
      m = &k;
    }
    int32_t sija;
    // Ranks the courses that passed the limit; the lowest rank wins and the first one found keeps
    // a tie. An exact name is -1, a numeric ending is its own number ("MA2" for "MA" gives 2), and
    // otherwise the last letter decides: H or S 1, K or V 2, others 999.
    const QString loppu = k.Nimi.mid(S.size()).trimmed();
    bool ok = false;
    const int32_t luku = loppu.toInt(&ok);
    if (k.Nimi == S) {
      sija = -1;
    } else if (ok) {
      sija = luku;
    } else {
      // An empty abbreviation can get this far, since any S starts with it, and back() needs at
      // least one character.
      const QChar c = k.Nimi.isEmpty() ? QChar() : k.Nimi.back().toUpper();
      sija = c == u'H' || c == u'S' ? 1 : c == u'K' || c == u'V' ? 2 : 999;
    }
    if (sija != -2 && sija < rSija) {
      rSija = sija;
      r = &k;
    }
  }
  // A sole candidate needs no ranking. Among several the rank goes before popularity, and the
  // number of selectors matters only when no rank was given.
  if (q == 1 && m) return m->Numero;
  if (r) return r->Numero;
  if (m) return m->Numero;
  if (FArvaa && arvaus) return arvaus->Numero;
  return 0;
}

// Makes and saves one assessment book from a group hunk. The class filters come first, so an
// excluded group causes no searches. A group whose course is not recognised still gets its book,
// only without the course link.
void TVakristaForm::TeeArviointikirja(const TSafeStringList& HunkData) {
  if (!FHaettu) HaeKurssit();
  const QString luokka = VsRivi(HunkData, 3);
  if (VainOptio->Checked() && !WildcardMatch(luokka, FVainFilter)) return;
  if (PaitsiOptio->Checked() && WildcardMatch(luokka, FPaitsiFilter)) return;
  const QString tunnus = VsRivi(HunkData, 1);
  QString s = AnsiUpperCase(tunnus);
  if (!FErotin.isEmpty()) {
    // With the separator "." the identifier "ma1.2" gives "MA1"; without the separator in it the
    // whole identifier is used. The book itself stores the identifier uncut.
    const qsizetype p = tunnus.indexOf(FErotin);
    if (p >= 0) s = AnsiUpperCase(tunnus.left(p));
  }
  FPkOpettaja = NumerotKorteiksi(VsRivi(HunkData, 5), *FOpettajat);
  FPkOppilaat = NumerotKorteiksi(VsRivi(HunkData, 7), *FOppilaat);
  bool luokittain = false;
  if (FPkOppilaat.empty()) {
    if (!FUntis) return;
    // Untis groups of unknown students: their course from the class.
    luokittain = true;
    // Only the first class of the list is used: "9A/9B" searches for "9A". If nobody is found
    // there, the search widens to classes beginning with the same character, "9*".
    const QString c = luokka.section(u'/', 0, 0);
    TPikaHakuOsumat osumat;
    VsHae(QStringLiteral("OppHenk"), QStringLiteral("K1=%B0% AND K8^K2=\"%1\"").arg(c), QStringLiteral("K2&K3"), osumat);
    if (osumat.empty() && luokka.size() > 1)
      VsHae(QStringLiteral("OppHenk"), QStringLiteral("K1=%B0% AND K8^K2=\"%1*\"").arg(c.left(1)),
            QStringLiteral("K2&K3"), osumat);
    // These students serve only to recognise the course; luokittain keeps them out of the saved
    // book.
    for (const TPikaHakuOsuma& o : osumat) FPkOppilaat.push_back(o.Numero);
  }
  HaeOppilasTiedot();
  const int32_t kurssi = TunnistaKurssi(s);

  // The book's card and its student records are collected into one change set over two registers
  // and saved with a single call.
  TMuutokset m;
  m.SetKanta(VsKanta(QStringLiteral("PkHenk")));
  m.SetKortti(-1);
  m.AddMuutosText(2, tunnus, QString::fromLatin1(MuutosIgnore));
  m.AddMuutos(3, FPvmAlku->GetData(), MuutosIgnore);
  m.AddMuutos(4, FPvmLoppu->GetData(), MuutosIgnore);
  m.AddMuutosText(5, luokka, QString::fromLatin1(MuutosIgnore));
  m.AddMuutosText(27, VsRivi(HunkData, 4).trimmed(), QString::fromLatin1(MuutosIgnore));
  // Only the first identified teacher of the group is linked to the book.
  if (!FPkOpettaja.empty()) m.AddMuutosLink(6, FPkOpettaja.front());
  // Without a recognised course, field 1000 is left out of the changes.
  if (kurssi > 0) m.AddMuutosLink(1000, kurssi);
  m.SetKanta(VsKanta(QStringLiteral("PkSuor")));
  m.SetKortti(-1);
  if (!luokittain) {
    for (const TOppData* o : FOppDataList) {
      // Only the first record: the course's earlier attempts stay on the
      // student's own card.
      TCustomSuoritus kaikki;
      kaikki.SetArvPala(o->SuorKortti && kurssi > 0 ? o->SuorKortti->Get(kurssi) : QByteArray());
      TCustomSuoritus pala;
      pala.SetArvPala(kaikki.GetSelectedPala());
      if (pala.ArvPala().isEmpty()) pala.SetValinta(1901);
      // The date of the copied record is cleared for the book; the student's own card is not
      // changed here.
      pala.SetPvm(0);
      // In the book's record register the student's card number serves as the field number, so
      // each student has a field of their own.
      m.AddMuutos(o->Kortti, pala.ArvPala(), MuutosIgnore);
    }
  }
  int32_t tulos = 0;
  try {
    tulos = m.Save(false);
  } catch (const EAbort&) {
    throw;
  } catch (const Exception& e) {
    tulos = 0;
    m.Viestit()->Add(e.Message());
  }
  if (tulos == 0) {
    // A book that was not saved is reported, not listed as made.
    TallennusVirhe(tunnus + QStringLiteral(" (") + luokka + u')', m);
    return;
  }
  // The first saved book is remembered for the function called when the window closes.
  if (FEkaPk < 1) FEkaPk = tulos;
  QString kurssiNimi;
  if (kurssi > 0) {
    if (TOhjelmanCachet* c = OhjelmanCachet(); c && c->KurssiCache())
      kurssiNimi = c->KurssiCache()->KurssiNimi(kurssi, nullptr, nullptr, false);
    // Without the cache the abbreviation fetched for the run names it.
    for (size_t i = 0; kurssiNimi.isEmpty() && i < FKurssit.size(); ++i)
      if (FKurssit[i].Numero == kurssi) kurssiNimi = FKurssit[i].Nimi;
  }
  // Not an error here: the list now collects the books made, and the four texts follow the headers
  // AddError sets at this stage.
  AddError(PackText16(tunnus) + PackText16(kurssiNimi) +
           PackText16(FPkOpettaja.empty() ? QString() : FOpettajat->Nimi(FPkOpettaja.front())) + PackText16(luokka));
}

// Saves the gathered times of all identified students in one change set, so a failure is reported
// once for all of them. Nothing is sent when the file gave no times.
void TVakristaForm::TallennaKouluajat() {
  TSiirtoVuzir vuzir;
  TMuutokset m;
  m.SetKanta(VsKanta(QStringLiteral("OppHenk")));
  TCustomMulti alkaa, paattyy;
  alkaa.SetData(FTunnitAlkaa);
  paattyy.SetData(FTunnitPaattyy);
  auto rivi = [](const TCustomMulti& Multi, int32_t Nro) {
    // A row number outside the school's table, such as the 0 of a blank row, gives an empty value,
    // and that is what is written to the student's field.
    return Nro >= 1 && Nro <= Multi.Count() ? Multi.GetRivi(Nro) : QByteArray();
  };
  const auto& items = FOppilaat->Items();
  bool muutoksia = false;
  for (size_t i = 0; i < items.size(); ++i) {
    const TVakriRemapItem& o = *items[i];
    m.SetKortti(o.Kortti);
    VuzirSetProsentti(static_cast<int32_t>((i + 1) * 100 / items.size()));
    // Five days at most, each with a pair of fields five apart: the first day uses 830 and 831,
    // the fifth 850 and 851. Further days in the file are ignored.
    for (size_t j = 0; j < o.Alkaa.size() && j < 5; ++j) {
      m.AddMuutos(830 + 5 * static_cast<int32_t>(j), rivi(alkaa, o.Alkaa[j]), MuutosIgnore);
      muutoksia = true;
    }
    for (size_t j = 0; j < o.Paattyy.size() && j < 5; ++j) {
      m.AddMuutos(831 + 5 * static_cast<int32_t>(j), rivi(paattyy, o.Paattyy[j]), MuutosIgnore);
      muutoksia = true;
    }
  }
  if (!muutoksia) return;
  int32_t tulos = 0;
  try {
    tulos = m.Save(false);
  } catch (const EAbort&) {
    throw;
  } catch (const Exception& e) {
    m.Viestit()->Add(e.Message());
  }
  if (tulos == 0) TallennusVirhe(LocText(4718, QStringLiteral("Tallennetaan kellonaikoja...")), m);
}

// Adds one line to the failures shown at the end of the run: what was being saved, the general
// text and then each message of the change set, separated by colons. Gathering them keeps a failed
// book from interrupting the run.
void TVakristaForm::TallennusVirhe(const QString& Mika, const TMuutokset& Muutokset) {
  QString viesti = Mika + QStringLiteral(": ") + LocText(5765, QStringLiteral("Virhe tallennuksen yhteydessä"));
  for (int v = 0; v < Muutokset.Viestit()->Count(); ++v) viesti += QStringLiteral(": ") + Muutokset.Viestit()->Get(v);
  FTallennusVirheet << viesti;
}

// Opens the window without waiting for it. It frees itself when closed, so the returned pointer
// must not be used after that. Suljettu, if given, is called at closing with the card of the first
// book made, which lets the caller move to it.
TVakristaForm* AvaaVakristaForm(TCustomForm* Ikkuna, bool Untis, std::function<void(int32_t)> Suljettu) {
  auto* f = new TVakristaForm(Ikkuna);
  // Has to precede Show, because FormShow reads the mode for its texts and choices.
  f->SetUntis(Untis);
  f->OnClose = [f, Suljettu = std::move(Suljettu)](TObject*, TCloseAction& Toimi) {
    Toimi = caFree;
    if (Suljettu) Suljettu(f->EnsimmainenPk());
  };
  f->Show();
  return f;
}
