/*
 * Lists a school's other-work groups in a grid and lets them be created and changed through an
 * edit strip or directly in grid cells. Showing a row copies the task into the strip's fields.
 * Saving reads the fields back and either sends a change record for each selected task or, with
 * nothing selected, asks the server to create one and then finds it by its content. A cell edit
 * bypasses the strip, builds its own record and then refills the strip. The fields are null until
 * the strip has been built, so methods that may run earlier test one of them first.
 */
#include "vakri/basedata/VakriPerustietoListaMuuTyo.h"

#include <algorithm>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLink.h"
#include "platform/Buttons.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "vakri/grid/VakriRyhmittelyCtrlArvot.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlInfoSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKurssit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlMuuTyo.h"
#include "vakri/infogrids/VakriMuutRyhCtrlResSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTALajit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriVarit.h"

namespace {

// Gap between neighbouring fields, in unscaled units like the other layout numbers; ScaleByDpi is
// applied only when a field is placed.
constexpr int MuuTyoVali = 6;
constexpr int MuuTyoIkoniVaroitus = 32515;
constexpr int MuuTyoIkoniKysymys = 32514;

// The chosen object of a name list; a negative or empty value is none.
uint32_t MuuTyoValittu(TCaptionControl* C) {
  const QByteArray d = C ? C->GetData() : QByteArray();
  // The clamp has to come before the cast: -1 cast directly would become 4294967295 and pass for a
  // real index.
  return d.isEmpty() ? 0u : static_cast<uint32_t>(std::max(0, VarRawToInt(d)));
}

// Modes 1, 2 and 4 by their numbers; 3 stands for no mode and is hidden.
void MuuTyoTaytaMoodit(TQuorValintaBox* Box) {
  // The buffer is the item count followed by each item's length and bytes. The length is that of
  // the encoded text, not its number of characters. Slot 3 is sent as an empty text so that slot 4
  // still matches mode 4.
  QByteArray rol = SmallIntToRaw(4);
  for (int m = 1; m <= 4; ++m) {
    const QByteArray t = StrToRaw(m == 3 ? QString() : TAMoodiNimi(m));
    rol += SmallIntToRaw(static_cast<int32_t>(t.size())) + t;
  }
  Box->SetRolString(rol, QStringLiteral("0010"));
}

}  // namespace

TMuuTyoPerusTietoEdit::TMuuTyoPerusTietoEdit(TComponent* AOwner) : TCustomRyhmaPerusTietoEdit(AOwner) {
  Alusta();
  FPerusTyyppi = vakrityyppi::MuuTehtava;
}

TResTiedotCtrl* TMuuTyoPerusTietoEdit::LuoListaCtrl() {
  auto* g = LuoResGrid<TMuuTyoTiedotCtrl>(vakrityyppi::MuuTehtava);
  const QString kolme = QStringLiteral("...");
  if (TMenuItem* m = g->MuuTyoResurssit()) {
    m->SetCaption(LocText(3297, QStringLiteral("Muun työn resurssit")) + kolme);
    // This item and the next share one click handler and pass it the sender; the tags 1 and 2 tell
    // the two apart.
    m->SetTag(1);
    m->OnClick = [this](TObject* S) { RyhmanResurssitClick(S); };
  }
  if (TMenuItem* m = g->MuuTyoOpetusryhmat()) {
    m->SetCaption(LocText(8354, QStringLiteral("Muun työn opetusryhmät")) + kolme);
    m->SetTag(2);
    m->OnClick = [this](TObject* S) { RyhmanResurssitClick(S); };
  }
  if (TMenuItem* m = g->MuodostaArvKirjat()) {
    m->SetCaption(LocText(3475, QStringLiteral("Muodosta arviointikirjat...")));
    m->OnClick = [this](TObject* S) { ArviointikirjatClick(S); };
  }
  return g;
}

uint32_t TMuuTyoPerusTietoEdit::HaeUudetTiedot() {
  TSafeTList* uudet = UudetTiedot();
  // The list is emptied before the school is looked at, so without a school the result is an empty
  // list and 0 rather than the previous rows.
  uudet->Clear();
  TSafeTList* ryhmat = Koulu() ? Koulu()->Ryhmat() : nullptr;
  for (int i = 0; ryhmat && i < ryhmat->Count(); ++i)
    if (auto* r = dynamic_cast<TRyhma*>(VakriOlio(ryhmat->Items(i))); r && r->IsMuutaTyota())
      uudet->Add(ryhmat->Items(i));
  return static_cast<uint32_t>(uudet->Count());
}

// ---- the edit strip

void TMuuTyoPerusTietoEdit::LuoMuokkausPaneeli() {
  TCaptionPerusTietoEdit::LuoMuokkausPaneeli();
  ToimintoPanel()->SetHeight(ScaleByDpi(190));
  EditGroup()->SetHeight(ScaleByDpi(182));
  // The numbers after the caption are row, left edge and width. They are provisional: Kesto,
  // Opettaja and TAMoodi all start at row 58, left 8, and AsetteleKentat spreads them out. Width 0
  // marks fields that are later stretched to the right edge.
  Nimi = LuoKentta(LocText(7, QStringLiteral("Nimi")), 18, 8, 0, 90, true, false);
  Kesto = new TQuorTextMurto(this);
  AsetaKentta(Kesto, LocText(3341, QStringLiteral("Kesto (h)")), 58, 8, 100, 91, true, false);
  Opettaja = new TQuorNimiListaBox(this);
  AsetaKentta(Opettaja, LocText(8, QStringLiteral("Opettaja")), 58, 8, 220, 92, true, false);
  Kurssi = new TQuorNimiListaBox(this);
  AsetaKentta(Kurssi, LocText(17, QStringLiteral("Kurssi")), 98, 8, 220, 93, false, false);
  Projekti = new TQuorNimiListaBox(this);
  AsetaKentta(Projekti, LocText(3465, QStringLiteral("Projekti")), 98, 8 + 220 + MuuTyoVali, 0, 95, false, false);
  KurssiTyyppi = new TQuorNimiListaBox(this);
  AsetaKentta(KurssiTyyppi, LocText(6568, QStringLiteral("Tehtävän tyyppi")), 138, 8, 220, 96, false, false);
  SijoitusTyyppi = new TQuorNimiListaBox(this);
  AsetaKentta(SijoitusTyyppi, LocText(138, QStringLiteral("Sijoitustyyppi")), 138, 8 + 220 + MuuTyoVali, 0, 96,
              false, false);
  TAMoodi = new TQuorValintaBox(this);
  AsetaKentta(TAMoodi, LocText(11523, QStringLiteral("Työn luonne")), 58, 8, 150, 95, false, false);
  MuuTyoTaytaMoodit(TAMoodi);
  // Types kept in the lists though not allowed for other tasks, as the
  // grids colour them.
  KurssiTyyppi->SetLineHighLightColor(VakriVarit().clEiSallittuText);
  SijoitusTyyppi->SetLineHighLightColor(VakriVarit().clEiSallittuText);
  // Forced, because the mode field's visibility may already match the school's setting, and an
  // unforced call would then leave the provisional places as they are.
  AsetteleKentat(true);
  TaytaListat();
  SetFirstEdit(Nimi);
}

void TMuuTyoPerusTietoEdit::AsetteleKentat(bool Pakota) {
  if (!Opettaja || !Koulu()) return;
  const bool moodi = Koulu()->IsTAMoodiSeurantaKaytossa();
  // Data changes call this often, so the fields are moved only when the school's mode setting has
  // really switched.
  if (!Pakota && TAMoodi->Visible() == moodi) return;
  TAMoodi->SetVisible(moodi);
  // The right edge is used in unscaled units here, since aseta scales the widths computed from it.
  const int r = OikeaReuna();
  auto aseta = [](TCaptionControl* C, int X, int Rivi, int W) {
    // The height is passed on unscaled because it is read from the control itself and is already
    // in pixels; scaling it would make the field grow at every placing.
    C->SetBounds(ScaleByDpi(X), ScaleByDpi(Rivi), ScaleByDpi(W), C->Height());
    C->SetOrigTop(ScaleByDpi(Rivi));
  };
  int x = 8;
  aseta(Nimi, x, 18, r - x);
  // With the mode field the teacher takes 8 to 228, the mode 234 to 384 and the duration starts at
  // 390. Without it the teacher takes 8 to 358 and the duration starts at 364. The duration gets
  // whatever width is left.
  const int opeLeveys = moodi ? 220 : 350;
  aseta(Opettaja, x, 58, opeLeveys);
  x += opeLeveys + MuuTyoVali;
  if (moodi) {
    aseta(TAMoodi, x, 58, 150);
    x += 150 + MuuTyoVali;
  }
  aseta(Kesto, x, 58, r - x);
  aseta(Kurssi, 8, 98, 220);
  aseta(Projekti, 8 + 220 + MuuTyoVali, 98, r - 8 - 220 - MuuTyoVali);
  aseta(KurssiTyyppi, 8, 138, 220);
  aseta(SijoitusTyyppi, 8 + 220 + MuuTyoVali, 138, r - 8 - 220 - MuuTyoVali);
}

void TMuuTyoPerusTietoEdit::TaytaListat() {
  TVakriKoulu* k = Koulu();
  if (!k || !Opettaja) return;
  // Placement types are not filled here; TaytaKentat and AsetaOletukset do that, as they also
  // refill the task types for the situation at hand.
  TaytaNimiLista(Opettaja, k->Opettajat(), false);
  TaytaNimiLista(Kurssi, k->Kurssit(), false);
  TaytaNimiLista(Projekti, k->Projektit(), false);
  TaytaTyypitysLista(KurssiTyyppi, k->KurssiTyypit(), vakrityyppi::MuuTehtava, 0);
}

void TMuuTyoPerusTietoEdit::HandleAfterChange() {
  TCaptionPerusTietoEdit::HandleAfterChange();
  TaytaListat();
  AsetteleKentat(false);
}

void TMuuTyoPerusTietoEdit::TaytaKentat(TObject*) {
  if (!Nimi) return;
  // Several tasks: all but the name and the teacher can be given to all.
  if (Multiple() && VakriOikeus(12))
    for (TCaptionControl* c :
         std::initializer_list<TCaptionControl*>{Kesto, Kurssi, Projekti, KurssiTyyppi, SijoitusTyyppi, TAMoodi})
      c->EnableControl(true);
  // No selection, or an object that is not a group, empties the fields. The enabling above comes
  // first so that fields with mixed values can still be locked again further down.
  auto* t = dynamic_cast<TRyhma*>(ValittuOlio());
  if (!t) {
    TyhjennaKentat();
    return;
  }
  TVakriKoulu* k = Koulu();
  TKurssiTyyppi* kt = t->RyhmanKurssiTyyppi();
  TSijoitusTyyppi* st = t->SijoitusTyyppi();
  // The task's present types are handed to the list filling, with 0 for none, and the lists are
  // filled before SetData chooses from them.
  const int ktIdx = kt ? static_cast<int>(kt->Idx()) : 0;
  const int stIdx = st ? static_cast<int>(st->Idx()) : 0;
  TaytaTyypitysLista(KurssiTyyppi, k->KurssiTyypit(), vakrityyppi::MuuTehtava, ktIdx);
  TaytaTyypitysLista(SijoitusTyyppi, k->SijoitusTyypit(), vakrityyppi::MuuTehtava, stIdx);
  // No object becomes empty data, which MuuTyoValittu reads back as 0.
  auto idx = [](const TVakriBaseClass* O) {
    return O ? IntToVarRaw(static_cast<int32_t>(O->Idx())) : QByteArray();
  };
  Nimi->SetDataText(t->Lyhenne());
  Kesto->SetData(MurtoToRaw(t->RyhmanKesto(rkmSuunniteltu)));
  Kurssi->SetData(idx(t->Kurssi()));
  Projekti->SetData(idx(t->Projekti()));
  KurssiTyyppi->SetData(idx(kt));
  // A task's bars can have different placement types. They are then shown joined with a slash and
  // the field is locked; TallennaMuuTyo skips a locked field, so the joined text is not sent as a
  // choice.
  if (t->TyypitCountKaikkiPalkit(ktSijoitustyyppi) > 1) {
    SijoitusTyyppi->SetDataText(t->TyypitCaptionKaikkiPalkit(ktSijoitustyyppi, QStringLiteral("/")));
    SijoitusTyyppi->EnableControl(false);
  } else {
    SijoitusTyyppi->SetData(idx(st));
  }
  const int32_t m = t->TAMoodi();
  // Only 1, 2 and 4 can be chosen in the box. For another value the modes of the bars are shown as
  // text and the field is locked, with the same effect on saving as above.
  if (m == 1 || m == 2 || m == 4) {
    TAMoodi->SetData(IntToVarRaw(m));
  } else {
    TAMoodi->SetDataText(t->TAMoodiKaikkiPalkit(QStringLiteral("/")));
    TAMoodi->EnableControl(false);
  }
  std::unique_ptr<TSafeTList> opet = t->Resurssit(vakrityyppi::Opettaja, nullptr);
  const int n = opet ? opet->Count() : 0;
  if (n == 0) {
    Opettaja->SetData(QByteArray());
  } else if (n == 1) {
    Opettaja->SetData(idx(VakriOlio(opet->Items(0))));
  } else {
    // Several teachers cannot be shown as one choice, so the field gets a fixed text and is
    // locked. TallennaSolu recognises the same text as a cell's old value and asks before
    // replacing the teachers.
    Opettaja->SetDataText(VakriUseitaText());
    Opettaja->EnableControl(false);
  }
}

void TMuuTyoPerusTietoEdit::AsetaOletukset(bool Kopiointi) {
  TVakriKoulu* k = Koulu();
  if (!k || !Nimi) return;
  if (Kopiointi) {
    // The duration is not carried over to a copy. Tallenna refuses a zero duration, so the user
    // has to enter one before the copy can be saved.
    Kesto->SetData(QByteArray());
    // When no single teacher is chosen, whatever the field still shows is dropped.
    if (MuuTyoValittu(Opettaja) == 0) Opettaja->SetData(QByteArray());
    if (TAMoodi->GetData().isEmpty() || VarRawToInt(TAMoodi->GetData()) <= 0)
      TAMoodi->SetData(IntToVarRaw(k->TAMoodiMuuTyo()));
    return;
  }
  // A new task is suggested for the current user when the user's identifier matches one of the
  // school's teachers; otherwise the teacher field is left as it was.
  TVakriUser* u = VakriUser();
  if (u && !u->TunnisteVakrissa().isEmpty())
    if (TResurssi* ope = k->FindResurssi(u->TunnisteVakrissa(), vakrityyppi::Opettaja))
      Opettaja->SetData(IntToVarRaw(static_cast<int32_t>(ope->Idx())));
  TAMoodi->SetData(IntToVarRaw(k->TAMoodiMuuTyo()));
  TaytaTyypitysLista(KurssiTyyppi, k->KurssiTyypit(), vakrityyppi::MuuTehtava, 0);
  TaytaTyypitysLista(SijoitusTyyppi, k->SijoitusTyypit(), vakrityyppi::MuuTehtava, 0);
}

QByteArray TMuuTyoPerusTietoEdit::MuuTyoAvain(const QString& Nimi_, const QByteArray& Kesto_, uint32_t Kurssi_,
                                              uint32_t Projekti_, uint32_t Tyyppi, uint32_t Opettaja_) const {
  // The key is name, duration, then the captions of course, project, type and teacher in that
  // order. An index of 0 or one that is not found adds nothing. Placement type and mode are not
  // part of it. FindMuuTyoRyhma is given this key, so parts and order must not be changed on this
  // side alone.
  QByteArray b = StrToRaw(Nimi_) + Kesto_;
  TVakriKoulu* k = Koulu();
  for (uint32_t i : {Kurssi_, Projekti_, Tyyppi, Opettaja_})
    if (i && k)
      if (TVakriBaseClass* o = k->FindOlio(i, 0)) b += StrToRaw(o->Caption());
  return b;
}

void TMuuTyoPerusTietoEdit::Tallenna(TObject* Sender) {
  TVakriKoulu* k = Koulu();
  if (!k || !Nimi) return;
  // 1.
  const uint32_t ope = MuuTyoValittu(Opettaja), kurssi = MuuTyoValittu(Kurssi), projekti = MuuTyoValittu(Projekti),
                 tyyppi = MuuTyoValittu(KurssiTyyppi), sijoitus = MuuTyoValittu(SijoitusTyyppi);
  // The values are read into locals before anything is sent; the creation branch needs the same
  // values again for the lookup after the update.
  const QString nimi = Nimi->GetDataText();
  const TMurtoLuku kesto = MurtoFromRaw(Kesto->GetData());
  const int32_t moodi = TAMoodi->GetData().isEmpty() ? 0 : VarRawToInt(TAMoodi->GetData());
  // 2.
  if (nimi.isEmpty() || MurtoIsZero(kesto)) {
    // With nothing selected, a zero duration and an empty name are also reset in their fields
    // before the message is shown.
    if (!ValittuOlio() && !Multiple()) {
      if (MurtoIsZero(kesto)) Kesto->SetData(QByteArray());
      if (nimi.isEmpty()) Nimi->SetDataText(QString());
    }
    ShowOptionMessage(LocText(6586, QStringLiteral("Muun tehtävän nimi ja kesto tulee olla täytetty.#13#10"
                                                   "Tietoja ei tallennettu.")),
                      LocText(128, QStringLiteral("Virhe tiedoissa")), nullptr, 0, false, MuuTyoIkoniVaroitus,
                      Screen->ActiveForm());
    return;
  }
  if (ValittuOlio() || Multiple()) {
    // 3. One refresh at the end, not one per task.
    VakriSetSilentMode(true);
    try {
      if (Multiple()) {
        TSafeTList* valitut = ValitutOliot();
        for (int i = 0; valitut && i < valitut->Count(); ++i)
          TallennaMuuTyo(dynamic_cast<TRyhma*>(VakriOlio(valitut->Items(i))));
      } else {
        TallennaMuuTyo(dynamic_cast<TRyhma*>(ValittuOlio()));
      }
    } catch (...) {
      // Silent mode is switched on outside this object, so it must be ended on the error path too;
      // otherwise it would stay on after the exception has left this method.
      VakriSetSilentMode(false);
      throw;
    }
    VakriSetSilentMode(false);
  } else {
    // 4. A refused task keeps the input so that it can be corrected.
    TVakriKoulutManagerClient* talk = VakriTalk();
    // A missing server connection takes the same path as a refused creation.
    if (!talk || !talk->AddMuuTyo(k->KouluId(), nimi, kurssi, projekti, ope, tyyppi, sijoitus, kesto, QByteArray(),
                                  true, moodi)) {
      NaytaTuplaVirhe();
      return;
    }
    // The lookup searches the school held here, so the update has to come between the creation and
    // the search for the new task to be found and selected.
    VakriUpdateNow();
    if (ListaCtrl())
      ListaCtrl()->SetSelectedOlio(
          k->FindMuuTyoRyhma(MuuTyoAvain(nimi, MurtoToRaw(kesto), kurssi, projekti, tyyppi, ope)));
  }
  // 5.
  PeruMuutokset();
  // Bad input and a refused creation have returned before this point, which keeps the typed values
  // and the save button as they were.
  TallennaNappi()->SetEnabled(false);
  TCaptionPerusTietoEdit::Tallenna(Sender);
}

void TMuuTyoPerusTietoEdit::TallennaMuuTyo(TRyhma* O) {
  TVakriKoulu* k = Koulu();
  if (!O || !k) return;
  TVakriMuutos m;
  m.SetMuutosIdx(O->Idx());
  // Only fields the user has touched go into the record. When several tasks are saved in turn,
  // each one therefore keeps its own values in the untouched fields.
  if (Nimi->DataChanged()) m.AddMuutosText(105, Nimi->GetDataText());
  if (Kurssi->DataChanged()) m.AddMuutosIdx(100, MuuTyoValittu(Kurssi));
  if (Projekti->DataChanged()) m.AddMuutosIdx(106, MuuTyoValittu(Projekti));
  if (KurssiTyyppi->DataChanged()) m.AddMuutosIdx(159, MuuTyoValittu(KurssiTyyppi));
  if (SijoitusTyyppi->DataChanged() && SijoitusTyyppi->EnabledStatus())
    m.AddMuutosIdx(62, MuuTyoValittu(SijoitusTyyppi));
  if (Opettaja->DataChanged() && Opettaja->EnabledStatus()) m.AddMuutosIdx(56, MuuTyoValittu(Opettaja));
  if (TAMoodi->DataChanged() && TAMoodi->EnabledStatus())
    m.AddMuutosText(85, QString::number(VarRawToInt(TAMoodi->GetData())));
  LahetaTietue(m);
  // The duration does not travel in the record but by a command of its own, after the record. A
  // refusal is reported from the server's last answer; the changes already sent are not taken
  // back, and the next selected task is still handled.
  if (Kesto->DataChanged()) {
    if (TVakriKoulutManagerClient* talk = VakriTalk()) {
      if (!talk->MuutaKestoa(k->KouluId(), OlioIdxBuf(O), MurtoFromRaw(Kesto->GetData()), true))
        IlmoitaHylatty(talk->ViimeisinVastaus());
      VakriUpdateNow();
    }
  }
}

bool TMuuTyoPerusTietoEdit::TallennaSolu(TCustomRyhCtrl*, TObject* EditOlio, TRyhSarake* Sarake,
                                        const QString& Data, const QString& OrigData) {
  auto* olio = dynamic_cast<TRyhma*>(EditOlio);
  TVakriKoulu* k = Koulu();
  // The result is false only when an abbreviation could not be resolved. Missing objects, a column
  // not handled here and a declined question all return true with nothing sent.
  if (!olio || !Sarake || !k) return true;
  // The column's class decides which field of the record is written; the typed text itself plays
  // no part in that choice.
  const bool ope = dynamic_cast<TRyhmaOpeSarake*>(Sarake) != nullptr;
  auto* lasku = dynamic_cast<TLaskutunnisteSarake*>(Sarake);
  auto* moodi = dynamic_cast<TTAMoodiSarake*>(Sarake);
  const bool sijoitus = dynamic_cast<TSijoitusTyyppiSarake*>(Sarake) != nullptr;
  const bool tyyppi = dynamic_cast<TKurssiTyyppiSarake*>(Sarake) != nullptr;
  const bool alku = dynamic_cast<TVoimassaoloAlkSarake*>(Sarake) != nullptr;
  const bool loppu = dynamic_cast<TVoimassaoloLopSarake*>(Sarake) != nullptr;
  const bool projekti = dynamic_cast<TRyhmaProjektiSarake*>(Sarake) != nullptr;
  if (!ope && !lasku && !moodi && !sijoitus && !tyyppi && !alku && !loppu && !projekti) return true;
  // Only the answer 0 goes on to save; any other leaves the several resources as they are.
  if (OrigData == VakriUseitaText() &&
      OptionRequest(LocText(3335, QStringLiteral("Muulle tehtävälle on merkitty useita eri resursseja. "
                                                 "Tallennetaanko muutokset?")),
                    LocText(3336, QStringLiteral("Tiedon muuttaminen")), nullptr, 0, rqYesNo | rqNoDefault, false,
                    MuuTyoIkoniKysymys, Screen->ActiveForm()) != 0)
    return true;
  TVakriMuutos m;
  m.SetMuutosIdx(olio->Idx());
  bool tulos = true;
  QString virheet;
  if (lasku) {
    // Parts 1 to 5: cost centre 204, billing codes 205 to 207, account 208.
    const int osa = lasku->Osa();
    // The field number is 203 plus the part, so part 2 goes to 205 and part 5 to 208, which still
    // fits in eight bits. A part outside kp to tnro adds no change.
    if (osa >= kp && osa <= tnro) m.AddMuutosText(static_cast<uint8_t>(203 + osa), Data);
  } else if (sijoitus || tyyppi) {
    TVakriBaseClass* t =
        k->FindOlioByLyhenne(Data, sijoitus ? k->SijoitusTyypit() : k->KurssiTyypit(), virheet, olio);
    if (!NaytaVirhe(virheet, QString()))
      tulos = false;
    else
      m.AddMuutos(sijoitus ? 62 : 159, OlioIdxBuf(t));
  } else if (alku || loppu) {
    // The end column derives from the start column: asked first.
    m.AddMuutosText(loppu ? 109 : 108, NormalizePvmText(ExpandTodayShortcut(Data)));
  } else if (projekti) {
    // An emptied cell means no project and is not searched for; the change is still added to the
    // record.
    TProjekti* p = Data.isEmpty() ? nullptr : k->FindProjekti(Data);
    m.AddMuutos(106, OlioIdxBuf(p));
  } else if (moodi) {
    // The column turns the typed mode name into its number, sent as decimal text in field 85 just
    // as TallennaMuuTyo does.
    m.AddMuutosText(85, QString::number(moodi->GetRealIndex(Data)));
  } else if (ope) {
    // One cell may name several teachers; their indexes are joined into a single list that
    // replaces the field as a whole.
    std::unique_ptr<TSafeTList> opet = k->FindOliotByLyhenne(Data, k->Opettajat(), virheet, olio);
    if (!NaytaVirhe(virheet, QString())) {
      tulos = false;
    } else {
      QByteArray lista;
      for (int i = 0; opet && i < opet->Count(); ++i) lista += OlioIdxBuf(VakriOlio(opet->Items(i)));
      TSafeTList* palkit = olio->Palkit();
      for (int i = 0; palkit && i < palkit->Count(); ++i)
        if (TVakriBaseClass* b = VakriOlio(palkit->Items(i))) {
          // Teachers are written to the task's bars, not to the task, so the target is switched
          // before each change is added. With three bars and two teachers the record gets three
          // changes, each with the same two indexes. A task without bars gets none.
          m.SetMuutosIdx(b->Idx());
          m.AddMuutos(56, lista);
        }
    }
  }
  if (tulos) LahetaTietue(m);
  // The strip is refilled after a failed edit as well, so it shows the task's values and not the
  // rejected text.
  TaytaKentat(nullptr);
  return tulos;
}
