/*
 * Edits three kinds of simple school records, course types, placement types and projects, over one
 * shared base. The base fills the list and drives saving; each panel supplies its key field's
 * message, its source list, the loading of its fields, the fields of a change record and the call
 * that creates a new object. Strip edits run through the shared Tallenna(), which picks between
 * several, one and no selected object. Grid edits come through the handler bound in
 * SidoTyyppiGrid() to the panel's own TallennaSolu(), which picks the server field by the class of
 * the edited column.
 */
#include "vakri/basedata/VakriPerustietoListaTyypit.h"

#include "Utils/Locale.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/skctrlsEdit.h"
#include "platform/Buttons.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "session/muutos.h"
#include "vakri/grid/VakriRyhmittelyCtrlArvot.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKurssit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlMuuTyo.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSijTyypit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTALajit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/server/VakriUpdateTimer.h"

namespace {

constexpr int TyyppiRivi = 18;
constexpr int TyyppiVali = 6;
constexpr int TyyppiIkoniVaroitus = 32515;

// A coefficient cell: "0" goes as the one character, anything else as the
// stored fraction.
QByteArray TyyppiKerroin(const QString& Data) {
  // Just the exact text "0" takes the short form; "0,0" already goes through the fraction
  // conversion.
  return Data == QLatin1String("0") ? QByteArray("0") : MurtoToRaw(StrToMurto(Data));
}

// The billing field of a part: cost centre 204, identifiers 205 to 207,
// account number 208; 0 for none.
int TyyppiLaskuKentta(int Osa) {
  // Callers test the result before adding a field, so a part that maps to 0 adds nothing to the
  // record.
  switch (Osa) {
    case kp: return 204;
    case tun1: return 205;
    case tun2: return 206;
    case tun3: return 207;
    case tnro: return 208;
    default: return 0;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// shared

TTyyppiPerusTietoEdit::TTyyppiPerusTietoEdit(TComponent* AOwner, uint8_t Tyyppi)
    : TResPerusTietoEdit(AOwner), FTyyppi(Tyyppi) {}

// Ties a new grid to this panel. The type set here is also what HaeUudetTiedot() filters by, and
// the edit handler reaches the panel's own TallennaSolu() through the virtual call. The handlers
// hold a bare pointer to the panel, so it has to be alive whenever they fire.
void TTyyppiPerusTietoEdit::SidoTyyppiGrid(TResTiedotCtrl* Grid) {
  Grid->SetPerusTyyppi(FTyyppi);
  Grid->OnEdit = [this](TCustomRyhCtrl* S, TObject* O, TRyhSarake* Sar, const QString& D, const QString& Orig) {
    return TallennaSolu(S, O, Sar, D, Orig);
  };
  OnSetTiedot = [this](TObject* S) { NaytaValittu(S); };
}

uint32_t TTyyppiPerusTietoEdit::HaeUudetTiedot() {
  TSafeTList* uudet = UudetTiedot();
  uudet->Clear();
  // The TyyppiLista() overrides use Koulu() without a check, so the school has to be tested before
  // the call. A missing school or grid leaves the list empty and the count 0.
  TSafeTList* lista = Koulu() && ListaCtrl() ? TyyppiLista() : nullptr;
  for (int i = 0; lista && i < lista->Count(); ++i)
    if (TVakriBaseClass* o = VakriOlio(lista->Items(i)); o && o->Tyyppi() == ListaCtrl()->PerusTyyppi())
      uudet->Add(lista->Items(i));
  return static_cast<uint32_t>(uudet->Count());
}

// Saves the strip to several selected objects, to the one selected, or as a new object when there
// is no selection. An empty key stops all three routes, and failures return early, before the
// pending changes are dropped at the end.
void TTyyppiPerusTietoEdit::Tallenna(TObject* Sender) {
  TQuorEdit* avain = AvainKentta();
  const QString arvo = avain->GetDataText();
  if (arvo.isEmpty()) {
    // Resetting the empty key field is for a new object alone, and for panels that ask for it
    // through TyhjaAvainUudelle().
    if (TyhjaAvainUudelle() && !Multiple() && !ValittuOlio()) avain->SetDataText(QString());
    ShowOptionMessage(TyhjaAvainViesti(), LocText(3344, QStringLiteral("Puuttelliset tiedot")), nullptr, 0, false,
                      TyyppiIkoniVaroitus, Screen->ActiveForm());
    return;
  }
  QString uusi;
  if (Multiple()) {
    TVakriMuutos m;
    TSafeTList* valitut = ValitutOliot();
    for (int i = 0; valitut && i < valitut->Count(); ++i) {
      TVakriBaseClass* o = VakriOlio(valitut->Items(i));
      if (!o || !OlioOlemassa(o, false)) continue;
      m.SetMuutosIdx(o->Idx());
      // Passing false limits the record to the changed fields. Sending them all would give every
      // selected object the same key and name.
      LisaaKentat(m, false);
    }
    if (!LahetaTietue(m)) return;
    TallennaNappi()->SetEnabled(false);
    VakriUpdateNow();
  } else if (TVakriBaseClass* olio = ValittuOlio()) {
    if (OlioOlemassa(olio, true)) {
      // Asked before the record is built, so a duplicate key sends nothing and leaves the typed
      // text for correcting.
      if (ToinenAvaimella(olio)) {
        NaytaTuplaVirhe();
        return;
      }
      TVakriMuutos m;
      m.SetMuutosIdx(olio->Idx());
      // AinaKaikki() lets a panel send its unchanged fields as well; otherwise the change set
      // decides here too.
      LisaaKentat(m, AinaKaikki());
      if (!LahetaTietue(m)) return;
      TallennaNappi()->SetEnabled(false);
      VakriUpdateNow();
    }
  } else {
    if (!Luo()) {
      NaytaTuplaVirhe();
      return;
    }
    TallennaNappi()->SetEnabled(false);
    VakriUpdateNow();
    // The key was read before saving, so it can be used to select the created object once the list
    // has been updated. The other routes leave uusi empty.
    uusi = arvo;
  }
  // Also reached when the single object failed OlioOlemassa(): nothing is sent then, but the strip
  // is still reset to the ending shared by the routes.
  ValitseTunnisteella(uusi, FTyyppi);
  PeruMuutokset();
  TCaptionPerusTietoEdit::Tallenna(Sender);
}

// Guards the columns that credit hours to a work-time type. Empty data passes, so a value can be
// cleared even on a type whose hours do not count; a non-empty one is refused there with a message
// that puts the type's caption in place of %s. Objects of other classes pass unchecked.
bool TTyyppiPerusTietoEdit::TarkistaTALaji(TObject* Olio, const QString& Data, int Teksti, const char* Oletus) {
  auto* t = dynamic_cast<TVakriTyypitys*>(Olio);
  if (Data.isEmpty() || !t || t->LasketaanTyomaariin()) return true;
  NaytaVirhe(Format(LocText(Teksti, QString::fromUtf8(Oletus)), {t->Caption()}),
             LocText(3347, QStringLiteral("Virhe tallennettaessa")));
  return false;
}

// ---------------------------------------------------------------------------
// course types

TKurssiTyyppiPerusTietoEdit::TKurssiTyyppiPerusTietoEdit(TComponent* AOwner)
    : TTyyppiPerusTietoEdit(AOwner, vakrityyppi::KurssiTyyppi) {
  // Called from the concrete constructor and not from the shared one: while a base constructor
  // runs, virtual calls do not reach this class's overrides, such as LuoListaCtrl() and
  // LuoMuokkausPaneeli().
  Alusta();
}

TResTiedotCtrl* TKurssiTyyppiPerusTietoEdit::LuoListaCtrl() {
  auto* g = new TKurssiTyyppiTiedotCtrl(Owner());
  SidoTyyppiGrid(g);
  return g;
}

void TKurssiTyyppiPerusTietoEdit::LuoMuokkausPaneeli() {
  TCaptionPerusTietoEdit::LuoMuokkausPaneeli();
  // The number 70 serves twice, as the change-set id of the field and as the server field of the
  // name in LisaaKentat().
  KurssiTyyppi = LuoKentta(LocText(7, QStringLiteral("Nimi")), TyyppiRivi, 8, 0, 70, true, false);
  SetFirstEdit(KurssiTyyppi);
}

TSafeTList* TKurssiTyyppiPerusTietoEdit::TyyppiLista() const { return Koulu()->KurssiTyypit(); }

QString TKurssiTyyppiPerusTietoEdit::TyhjaAvainViesti() const {
  return LocText(9778, QStringLiteral("Anna kurssityypille nimi!"));
}

void TKurssiTyyppiPerusTietoEdit::NaytaValittu(TObject*) {
  auto* t = dynamic_cast<TKurssiTyyppi*>(ValittuOlio());
  if (!t) {
    TyhjennaKentat();
    return;
  }
  KurssiTyyppi->SetDataText(t->Nimi());
}

TVakriBaseClass* TKurssiTyyppiPerusTietoEdit::ToinenAvaimella(TVakriBaseClass* Olio) const {
  // An unchanged name needs no search, so saving other edits is not stopped by it.
  if (!Muutokset()->KenttaMuuttunut(70)) return nullptr;
  return Koulu()->FindKurssityyppi(KurssiTyyppi->GetDataText(), dynamic_cast<TKurssiTyyppi*>(Olio));
}

void TKurssiTyyppiPerusTietoEdit::LisaaKentat(TVakriMuutos& M, bool Kaikki) {
  if (Kaikki || Muutokset()->KenttaMuuttunut(70)) M.AddMuutosText(70, KurssiTyyppi->GetDataText());
}

bool TKurssiTyyppiPerusTietoEdit::Luo() {
  TVakriKoulutManagerClient* talk = VakriTalk();
  // Without a server client the result is false and the add is not tried; Tallenna() treats that
  // like a refused add.
  return talk && talk->AddKurssityyppi(Koulu()->KouluId(), KurssiTyyppi->GetDataText());
}

// Turns one edited cell into a record with one field. The column's class selects the field code,
// and the code decides the form of the data: coefficients go as raw fractions, accounts,
// identifiers and work-time types as text.
bool TKurssiTyyppiPerusTietoEdit::TallennaSolu(TCustomRyhCtrl*, TObject* EditOlio, TRyhSarake* Sarake,
                                              const QString& Data, const QString&) {
  auto* olio = dynamic_cast<TVakriBaseClass*>(EditOlio);
  if (!olio || !Sarake) return true;
  TVakriMuutos m;
  m.SetMuutosIdx(olio->Idx());
  // Derived column classes are asked before their bases.
  if (dynamic_cast<TKurssiTyyppiLahiopPerOvSarake*>(Sarake)) {
    m.AddMuutos(170, TyyppiKerroin(Data));
  } else if (dynamic_cast<TKurssiTyyppiOheisTyoSarake*>(Sarake)) {
    m.AddMuutos(171, TyyppiKerroin(Data));
  } else if (dynamic_cast<TKurssiTyyppiOpetusTyoSarake*>(Sarake)) {
    m.AddMuutos(172, TyyppiKerroin(Data));
  } else if (dynamic_cast<TKurssiTyyppiOpetusTyoPerOppilasSarake*>(Sarake)) {
    // The two per-student coefficients go straight through the fraction conversion, without the
    // one-character form for "0" that the three above use.
    m.AddMuutos(174, MurtoToRaw(StrToMurto(Data)));
  } else if (dynamic_cast<TKurssiTyyppiOheisTyoPerOppilasSarake*>(Sarake)) {
    m.AddMuutos(173, MurtoToRaw(StrToMurto(Data)));
  } else if (dynamic_cast<TKurssiTyyppiTiliTunnusSarake*>(Sarake)) {
    // The localized word for contact teaching stands for the default account and is sent as empty
    // text, so the value sent does not depend on the language of the user interface. Other text
    // goes as typed.
    if (TarkistaTALaji(EditOlio, Data, 11804,
                       "Tietoa ei tallenneta, koska kurssityypin (%s) tunnit eivät kerrytä työmäärää."))
      m.AddMuutosText(175, Data == LocText(9546, QStringLiteral("Lähiopetus")) ? QString() : Data);
  } else if (dynamic_cast<TLaskutunniste3Sarake*>(Sarake)) {
    m.AddMuutosText(207, Data);
  } else if (dynamic_cast<TTAlajiSarake*>(Sarake)) {
    if (TarkistaTALaji(EditOlio, Data, 11804,
                       "Tietoa ei tallenneta, koska kurssityypin (%s) tunnit eivät kerrytä työmäärää."))
      m.AddMuutosText(242, Data);
  }
  // A refused value or an unmatched column arrives here with a record that holds the object's
  // index and no field.
  LahetaTietue(m);
  return true;
}

// ---------------------------------------------------------------------------
// placement types

TSijoitusTyyppiPerusTietoEdit::TSijoitusTyyppiPerusTietoEdit(TComponent* AOwner)
    : TTyyppiPerusTietoEdit(AOwner, vakrityyppi::SijoitusTyyppi) {
  Alusta();
}

TResTiedotCtrl* TSijoitusTyyppiPerusTietoEdit::LuoListaCtrl() {
  auto* g = new TSijoitusTyyppiTiedotCtrl(Owner());
  SidoTyyppiGrid(g);
  return g;
}

void TSijoitusTyyppiPerusTietoEdit::LuoMuokkausPaneeli() {
  TCaptionPerusTietoEdit::LuoMuokkausPaneeli();
  TyyppiLyhenne = LuoKentta(LocText(84, QStringLiteral("Lyhenne")), TyyppiRivi, 8, 125, 81, true, true);
  // The name starts at 8 + 125 + 6 = 139, right after the abbreviation and the gap.
  ToteutusNimi = LuoKentta(LocText(7, QStringLiteral("Nimi")), TyyppiRivi, 8 + 125 + TyyppiVali, 0, 80, false, false);
  SetFirstEdit(TyyppiLyhenne);
}

TSafeTList* TSijoitusTyyppiPerusTietoEdit::TyyppiLista() const { return Koulu()->SijoitusTyypit(); }

QString TSijoitusTyyppiPerusTietoEdit::TyhjaAvainViesti() const {
  return LocText(3345, QStringLiteral("Anna sijoitustyypille myös lyhenne!"));
}

void TSijoitusTyyppiPerusTietoEdit::NaytaValittu(TObject*) {
  auto* t = dynamic_cast<TSijoitusTyyppi*>(ValittuOlio());
  if (!t) {
    TyhjennaKentat();
    return;
  }
  ToteutusNimi->SetDataText(t->Nimi());
  TyyppiLyhenne->SetDataText(t->Lyhenne());
}

TVakriBaseClass* TSijoitusTyyppiPerusTietoEdit::ToinenAvaimella(TVakriBaseClass* Olio) const {
  // The abbreviation is the key of a placement type, so a changed name alone does not start the
  // duplicate search.
  if (!Muutokset()->KenttaMuuttunut(81)) return nullptr;
  return Koulu()->FindSijoitustyyppi(TyyppiLyhenne->GetDataText(), dynamic_cast<TSijoitusTyyppi*>(Olio));
}

void TSijoitusTyyppiPerusTietoEdit::LisaaKentat(TVakriMuutos& M, bool Kaikki) {
  // Change-set ids and server fields are the same numbers here, 80 for the name and 81 for the
  // abbreviation.
  if (Kaikki || Muutokset()->KenttaMuuttunut(80)) M.AddMuutosText(80, ToteutusNimi->GetDataText());
  if (Kaikki || Muutokset()->KenttaMuuttunut(81)) M.AddMuutosText(81, TyyppiLyhenne->GetDataText());
}

bool TSijoitusTyyppiPerusTietoEdit::Luo() {
  TVakriKoulutManagerClient* talk = VakriTalk();
  return talk &&
         talk->AddSijoitusTyyppi(Koulu()->KouluId(), ToteutusNimi->GetDataText(), TyyppiLyhenne->GetDataText());
}

bool TSijoitusTyyppiPerusTietoEdit::TallennaSolu(TCustomRyhCtrl*, TObject* EditOlio, TRyhSarake* Sarake,
                                                const QString& Data, const QString&) {
  auto* olio = dynamic_cast<TVakriBaseClass*>(EditOlio);
  if (!olio || !Sarake) return true;
  TVakriMuutos m;
  m.SetMuutosIdx(olio->Idx());
  if (auto* l = dynamic_cast<TLaskutunnisteSarake*>(Sarake)) {
    if (const int kentta = TyyppiLaskuKentta(l->Osa())) m.AddMuutosText(static_cast<uint8_t>(kentta), Data);
  } else if (dynamic_cast<TPiilotaSijoitusHoplossaValintaSarake*>(Sarake)) {
    // The checkbox value is translated: "1" is sent as "2", and anything else as "0".
    m.AddMuutosText(6, Data == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("0"));
  } else if (dynamic_cast<TTAlajiSarake*>(Sarake)) {
    if (TarkistaTALaji(EditOlio, Data, 11592,
                       "Työaikalajia ei voida lisätä, koska sijoitustyyppiä (%s) ei huomioida työmäärissä"))
      m.AddMuutosText(242, Data);
  } else if (auto* t = dynamic_cast<TTAMoodiSarake*>(Sarake)) {
    // The mode goes as its index in the column's choices. A negative index, as for text that is
    // not found, is raised to 0.
    m.AddMuutosText(85, QString::number(std::max(0, t->GetRealIndex(Data))));
  } else if (dynamic_cast<TKurssiTyyppiSarake*>(Sarake)) {
    QString virheet;
    TVakriBaseClass* kt = Koulu()->FindOlioByLyhenne(Data, Koulu()->KurssiTyypit(), virheet, olio);
    // The typed abbreviation has to be resolved to a course type first. When NaytaVirhe() returns
    // false for the collected errors, the edit ends here: nothing is sent, and this is the one
    // path of the method that returns false to the grid.
    if (!NaytaVirhe(virheet, QString())) return false;
    // The server gets the index of the course type found, not the typed abbreviation.
    m.AddMuutos(159, OlioIdxBuf(kt));
  }
  LahetaTietue(m);
  return true;
}

// ---------------------------------------------------------------------------
// projects

TProjektiPerusTietoEdit::TProjektiPerusTietoEdit(TComponent* AOwner)
    : TTyyppiPerusTietoEdit(AOwner, vakrityyppi::Projekti) {
  Alusta();
}

TResTiedotCtrl* TProjektiPerusTietoEdit::LuoListaCtrl() {
  auto* g = new TProjektiTiedotCtrl(Owner());
  SidoTyyppiGrid(g);
  return g;
}

void TProjektiPerusTietoEdit::LuoMuokkausPaneeli() {
  TCaptionPerusTietoEdit::LuoMuokkausPaneeli();
  Lyhenne = LuoKentta(LocText(84, QStringLiteral("Lyhenne")), TyyppiRivi, 8, 125, 81, false, true);
  // For a project the name is the key, as the message for an empty key shows, although the
  // abbreviation comes first in the strip.
  Nimi = LuoKentta(LocText(7, QStringLiteral("Nimi")), TyyppiRivi, 8 + 125 + TyyppiVali, 0, 90, true, true);
  SetFirstEdit(Lyhenne);
}

TSafeTList* TProjektiPerusTietoEdit::TyyppiLista() const { return Koulu()->Projektit(); }

QString TProjektiPerusTietoEdit::TyhjaAvainViesti() const {
  return LocText(3340, QStringLiteral("Anna projektille nimi!"));
}

void TProjektiPerusTietoEdit::NaytaValittu(TObject*) {
  auto* p = dynamic_cast<TProjekti*>(ValittuOlio());
  if (!p) {
    TyhjennaKentat();
    return;
  }
  Lyhenne->SetDataText(p->Lyhenne());
  Nimi->SetDataText(p->Nimi());
}

void TProjektiPerusTietoEdit::LisaaKentat(TVakriMuutos& M, bool Kaikki) {
  // Here the two numberings differ: the change set knows the fields as 81 and 90, while the server
  // gets them as 200 and 201. Mixing them up would test or send the wrong field.
  if (Kaikki || Muutokset()->KenttaMuuttunut(81)) M.AddMuutosText(200, Lyhenne->GetDataText());
  if (Kaikki || Muutokset()->KenttaMuuttunut(90)) M.AddMuutosText(201, Nimi->GetDataText());
}

bool TProjektiPerusTietoEdit::Luo() {
  TVakriKoulutManagerClient* talk = VakriTalk();
  return talk && talk->AddProjekti(Koulu()->KouluId(), Lyhenne->GetDataText(), Nimi->GetDataText());
}

// Handles the billing columns alone. A cost centre goes to field 204 and the three identifiers to
// 205, 206 and 207; other columns add no field.
bool TProjektiPerusTietoEdit::TallennaSolu(TCustomRyhCtrl*, TObject* EditOlio, TRyhSarake* Sarake,
                                          const QString& Data, const QString&) {
  auto* olio = dynamic_cast<TVakriBaseClass*>(EditOlio);
  if (!olio || !Sarake) return true;
  TVakriMuutos m;
  m.SetMuutosIdx(olio->Idx());
  // The account-number part is not a project's.
  if (auto* l = dynamic_cast<TLaskutunnisteSarake*>(Sarake); l && l->Osa() != tnro)
    if (const int kentta = TyyppiLaskuKentta(l->Osa())) m.AddMuutosText(static_cast<uint8_t>(kentta), Data);
  LahetaTietue(m);
  // Reloads the strip from the selected project after a cell edit. The argument is unused, so null
  // will do.
  NaytaValittu(nullptr);
  return true;
}
