/*
 * Turns cell edits, edit panel saves and menu actions on students, teachers, staff, rooms, other
 * resources and classes into change records or server commands. A cell edit arrives at a panel's
 * TallennaSolu and goes on to TallennaResSolu, where SoluTiedot fills a TVakriMuutos with numbered
 * fields and LahetaTietue sends it. A panel's Tallenna changes the selected object or adds a new
 * one, then selects by identifier, calls PeruMuutokset and ends in the base's Tallenna. When a
 * change record fails to go out, Tallenna returns before those closing steps, so the typed values
 * stay for another try.
 */
#include "vakri/basedata/VakriPerustietoListaRes.h"
#include "vakri/basedata/VakriLisaaTALajejaForm.h"

#include <QtGlobal>
#include <memory>

#include "Utils/Digests.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLink.h"
#include "platform/Buttons.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "session/SkCliTalk.h"
#include "session/muutos.h"
#include "vakri/grid/VakriRyhmittelyCtrlArvot.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/grid/VakriRyhmittelyCtrlTyomaarat.h"
#include "vakri/infogrids/VakriMuutRyhCtrl.h"
#include "vakri/infogrids/VakriMuutRyhCtrlHlo.h"
#include "vakri/infogrids/VakriMuutRyhCtrlMuutRes.h"
#include "vakri/infogrids/VakriMuutRyhCtrlOpettajat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlOppilaat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPerusRes.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTilat.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/model/VakriTuntimaara.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriPalvelut.h"
#include "vakri/views/VakriVarit.h"

namespace {

constexpr int ResIkoniKysymys = 32514;
constexpr int ResIkoniInfo = 32516;

// Row tops and the gap between controls of a row in the edit group.
constexpr int ResRivi1 = 18;
constexpr int ResRivi2 = 58;
// These sizes are unscaled: LuoKentta takes them as they are, while a control placed by hand has
// to pass them through ScaleByDpi, as the student panel's class list does.
constexpr int ResVali = 6;

bool ResOikeus12() {
  return VakriOikeus(12);
}

// The identifier of a new student or teacher: the code field's bytes when
// they are already a digest, else the digest of a valid code or the
// composed key.
QString ResTunniste(const QByteArray& HetuRaw, const QString& Sukunimi, const QString& Etunimi) {
  const QString sellaan = QString::fromLatin1(HetuRaw);
  // A value that is already a digest is returned unchanged, since hashing it again would give the
  // same person a different identifier.
  if (IsHex32(sellaan)) return sellaan;
  return HetuHashOrPersonId(HetuRawToText(HetuRaw), Sukunimi, Etunimi, 0);
}

// S is a copy, so the caller's text stays as typed; "7,5" goes out as "7.5".
QString ResPilkutPisteiksi(QString S) { return S.replace(QLatin1Char(','), QLatin1Char('.')); }

// A new list of the school's classes (the pick list frees it).
TSafeTList* LuokkaLista(TVakriKoulu* Koulu) {
  auto* l = new TSafeTList;
  // Without a school the result is an empty list and not null, so the receiver has a list to free
  // in either case.
  TSafeTList* luokat = Koulu ? Koulu->Luokat() : nullptr;
  for (int i = 0; luokat && i < luokat->Count(); ++i)
    if (TVakriBaseClass* o = VakriOlio(luokat->Items(i)); o && o->Tyyppi() == vakrityyppi::Luokka) l->Add(o);
  return l;
}

}  // namespace

// ---------------------------------------------------------------------------
// shared

TResPerusTietoEdit::TResPerusTietoEdit(TComponent* AOwner) : TCaptionPerusTietoEdit(AOwner) {}

// A record without changes counts as success and nothing is sent. SoluTiedot relies on this when a
// column does not apply to the kind of resource being edited.
bool TResPerusTietoEdit::LahetaTietue(TVakriMuutos& M) {
  if (M.MuutosCount() == 0) return true;
  return LahetaMuutokset(Koulu(), M.MuutosBuf());
}

// Ties the grid's edit and search events and the panel's own selection event to this panel. The
// lambdas hold a plain pointer to the panel, so the grid must not raise these events after the
// panel is gone.
void TResPerusTietoEdit::SidoResGrid(TResTiedotCtrl* Grid, uint8_t Tyyppi) {
  Grid->SetPerusTyyppi(Tyyppi);
  Grid->OnEdit = [this](TCustomRyhCtrl* S, TObject* O, TRyhSarake* Sar, const QString& D, const QString& Orig) {
    return TallennaSolu(S, O, Sar, D, Orig);
  };
  Grid->OnSelkarHaku = [this](TObject*) { PaivitaHakuLabel(); };
  OnSetTiedot = [this](TObject* S) { NaytaValittu(S); };
}

// Replaces the panel's selection with the grid's. The list is cleared first, so without a grid the
// selection ends up empty; the entries are the same object pointers, not copies. The register
// actions call this just before they hand ValitutOliot to a service.
void TResPerusTietoEdit::OtaGridinValinnat() {
  TSafeTList* oma = ValitutOliot();
  oma->Clear();
  TSafeTList* gridin = ListaCtrl() ? ListaCtrl()->ValitutOliot() : nullptr;
  for (int i = 0; gridin && i < gridin->Count(); ++i) oma->Add(gridin->Items(i));
}

// Needs both the typed text and the parsed value, because a lost minus sign leaves the value
// positive: " -2" may arrive with Arvo 120, yet its trimmed text starts with a minus and the edit
// is refused. On refusal the result is whatever NaytaVirhe returns after showing the message.
bool TResPerusTietoEdit::EiNegatiivinen(const QString& Teksti, int Arvo) {
  // The time reader skips a minus sign: "-2" would be stored as two hours.
  if (Arvo >= 0 && !Teksti.trimmed().startsWith(QLatin1Char('-'))) return true;
  return NaytaVirhe(QStringLiteral("Arvo ei voi olla negatiivinen. Tietoa ei tallennettu."), QString());
}

// Translates one edited cell into numbered fields of M. The column's class picks the field, and
// Laji decides whether this kind of resource may write it. False means the edit was refused and
// the user has been told; true with an empty M means there is nothing to store. The first matching
// cast wins, so a column class derived from another one tested here has to come before its base.
bool TResPerusTietoEdit::SoluTiedot(TResLaji Laji, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                                    TVakriMuutos& M) {
  const bool opp = Laji == TResLaji::Opp, opt = Laji == TResLaji::Opt, hne = Laji == TResLaji::Hne,
             lk = Laji == TResLaji::Lk;
  TVakriKoulu* koulu = Koulu();
  if (dynamic_cast<TKouluNimiSarake*>(Sarake)) {
    if (opp || lk) M.AddMuutosText(7, ResPilkutPisteiksi(Data));
  } else if (dynamic_cast<TSukupuoliSarake*>(Sarake)) {
    if (opp) M.AddMuutos(28, IntToRawStr(StrToIntDef(Data, -1)));
  } else if (dynamic_cast<TPiilotaHoplossaValintaSarake*>(Sarake)) {
    // Unreadable text becomes -1, which lies outside the range, so for a room "abc" is refused
    // just as 256 is. The other kinds skip the range test.
    const int arvo = StrToIntDef(Data, -1);
    // One byte on the server: a room's mode outside it would wrap.
    if (hne && (arvo < 0 || arvo > 255))
      return NaytaVirhe(QStringLiteral("Arvon tulee olla välillä 0..255. Tietoa ei tallennettu."), QString());
    M.AddMuutos(6, IntToRawStr(arvo));
  } else if (auto* l = dynamic_cast<TLaskutunnisteSarake*>(Sarake)) {
    // The four parts have a field each, 204 to 207, and are accepted for every kind of resource. A
    // part not listed adds nothing, and the edit still counts as successful.
    switch (l->Osa()) {
      case kp: M.AddMuutosText(204, Data); break;
      case tun1: M.AddMuutosText(205, Data); break;
      case tun2: M.AddMuutosText(206, Data); break;
      case tun3: M.AddMuutosText(207, Data); break;
      default: break;
    }
  } else if (dynamic_cast<TResKuvausSarake*>(Sarake)) {
    if (opt || hne || Laji == TResLaji::Muu || Laji == TResLaji::Hlo) M.AddMuutosText(29, Data);
  } else if (dynamic_cast<THloTehtavaNimiSarake*>(Sarake)) {
    if (Laji == TResLaji::Hlo) M.AddMuutosText(39, Data);
  } else if (dynamic_cast<THneMaxOppilasMaaraSarake*>(Sarake)) {
    // A cleared cell is stored as zero, not as empty text; the usage rate and the class's student
    // count below follow the same rule.
    if (hne) M.AddMuutosText(30, Data.isEmpty() ? QStringLiteral("0") : Data);
  } else if (dynamic_cast<THneMaxKayttoAsteSarake*>(Sarake)) {
    if (hne) M.AddMuutosText(31, Data.isEmpty() ? QStringLiteral("0") : Data);
  } else if (dynamic_cast<TLuokanOppLkmSarake*>(Sarake)) {
    if (lk) M.AddMuutos(120, IntToVarRaw(Data.isEmpty() ? 0 : StrToIntDef(Data, 0)));
  } else if (dynamic_cast<TLuokanTavoiteTuntimaaraSarake*>(Sarake)) {
    if (lk) {
      const int min = StrToMinuutit(Data.isEmpty() ? QStringLiteral("0") : Data);
      // This check has to come before the cast below: as an unsigned 32-bit number, -60 would
      // become 4294967236 minutes.
      if (!EiNegatiivinen(Data, min)) return false;
      M.AddMuutos(121, CardinalToRaw(static_cast<uint32_t>(min)));
    }
  } else if (auto* t = dynamic_cast<TOpeTyoMaaraSarake*>(Sarake)) {
    // In the other modes nothing is added to M, so the edit ends as a success without anything
    // being sent.
    if (!opt || (t->Moodi() != tmmKaikki && t->Moodi() != tmmMuuTyo)) return true;
    int min = StrToMinuutit(Data);
    if (!EiNegatiivinen(Data, min)) return false;
    // The typed figure is stored with the teacher's reductions added on top: 1200 typed with a
    // Yhteensa of 120 sends 1320 in field 26. The other mode adds only the MuuTyo part and sends
    // field 27. A typed zero stays zero, because the addition is made for positive values only,
    // and without reduction data the typed figure goes out as it is.
    TTuntimaarat* tm = TOpeTyoMaaraSarake::Tuntimaarat(EditOlio);
    TTuntimaaraJako* huoj = tm ? tm->HuojennusYhteensa() : nullptr;
    if (t->Moodi() == tmmKaikki) {
      if (min > 0 && huoj) min += huoj->Yhteensa();
      M.AddMuutosIdx(26, static_cast<uint32_t>(min));
    } else {
      if (min > 0 && huoj) min += huoj->MuuTyo();
      M.AddMuutosIdx(27, static_cast<uint32_t>(min));
    }
  } else if (dynamic_cast<TOpeVirkaNimiSarake*>(Sarake)) {
    if (opt) M.AddMuutosText(36, Data);
  } else if (dynamic_cast<TTASHuomautusSarake*>(Sarake)) {
    if (opt) M.AddMuutosText(41, Data);
  } else if (dynamic_cast<TEsimiesSarake*>(Sarake)) {
    if (opt) M.AddMuutosText(40, Data);
  } else if (dynamic_cast<TTyosuhdeSarake*>(Sarake)) {
    if (opt) M.AddMuutos(33, IntToRawStr(StrToIntDef(Data, -1)));
  } else if (dynamic_cast<TTyosuhdeAlkSarake*>(Sarake)) {
    if (opt) M.AddMuutosText(34, NormalizePvmText(ExpandTodayShortcut(Data)));
  } else if (dynamic_cast<TTyosuhdeLopSarake*>(Sarake)) {
    if (opt) M.AddMuutosText(35, NormalizePvmText(ExpandTodayShortcut(Data)));
  } else if (dynamic_cast<TOpeOpetustyoViikotSarake*>(Sarake)) {
    // A plain "0" goes out as that single character and skips the fraction conversion that other
    // input passes through.
    if (opt) M.AddMuutos(32, Data == QLatin1String("0") ? QByteArray("0") : MurtoToRaw(StrToMurto(Data)));
  } else if (dynamic_cast<TDefaultHuoneSarake*>(Sarake)) {
    if (!opt || !koulu) return true;
    QString virheet;
    TVakriBaseClass* huone =
        koulu->FindOlioByLyhenne(Data, koulu->Huoneet(), virheet, dynamic_cast<TVakriBaseClass*>(EditOlio));
    // The lookup reports through virheet, and the text is handed over without testing whether it
    // is empty; the answer of NaytaVirhe alone decides whether the edit goes on.
    if (!NaytaVirhe(virheet, QString())) return false;
    M.AddMuutos(42, OlioIdxBuf(huone));
  } else if (dynamic_cast<TDefaultMuutResurssitSarake*>(Sarake)) {
    if (!opt || !koulu) return true;
    // An empty cell sends field 43 without content and needs no lookup. Otherwise the
    // abbreviations are resolved together, and a lookup error stops the whole edit, so no partial
    // list is sent.
    if (Data.isEmpty()) {
      M.AddMuutos(43, QByteArray());
    } else {
      QString virheet;
      std::unique_ptr<TSafeTList> lista = koulu->FindOliotByLyhenne(Data, koulu->MuutResurssit(), virheet, nullptr);
      if (!NaytaVirhe(virheet, QString())) return false;
      M.AddMuutos(43, OlioListaIdxBuf(lista.get()));
    }
  }
  return true;
}

// Common end of the panels' TallennaSolu methods. An object that is not a model object, or a
// missing column, returns true: there is nothing to store, and that is not an error for the grid.
// The index is set before the fields because the fields that follow belong to it; the class panel
// uses the same order to put several objects into one record.
bool TResPerusTietoEdit::TallennaResSolu(TResLaji Laji, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data) {
  auto* olio = dynamic_cast<TVakriBaseClass*>(EditOlio);
  if (!olio || !Sarake) return true;
  TVakriMuutos m;
  m.SetMuutosIdx(olio->Idx());
  if (!SoluTiedot(Laji, EditOlio, Sarake, Data, m)) return false;
  return LahetaTietue(m);
}

// Finds a free identifier by adding a running number to the original text, not to the previous
// attempt: with "A1" and "A1.1" taken, the result is "A1.2". The loop has no upper limit and ends
// at the first free number.
QString TResPerusTietoEdit::VapaaTunniste(const QString& Tunniste, int Tyyppi) {
  if (!TunnisteVarattu(Tunniste, static_cast<uint8_t>(Tyyppi), true)) return Tunniste;
  for (int n = 1;; ++n) {
    const QString t = QStringLiteral("%1.%2").arg(Tunniste).arg(n);
    if (!TunnisteVarattu(t, static_cast<uint8_t>(Tyyppi), true)) return t;
  }
}

// Saves a room or another resource for the two panels that share these fields. Uusi is written
// only when an object was added, so after a change the caller still holds its empty text. False
// tells the caller to stop at once. If the selected object no longer exists, nothing is sent but
// the result is true, and the caller goes on to its closing steps.
bool TResPerusTietoEdit::TallennaTila(int Tyyppi, TQuorEdit* Lyh, TQuorEdit* Nimi, QString& Uusi) {
  if (TVakriBaseClass* olio = ValittuOlio()) {
    if (OlioOlemassa(olio, true)) {
      TVakriMuutos m;
      m.SetMuutosIdx(olio->Idx());
      m.AddMuutosText(23, Lyh->GetDataText());
      m.AddMuutos(21, Nimi->GetData());
      if (!LahetaTietue(m)) return false;
      TallennaNappi()->SetEnabled(false);
    }
    return true;
  }
  // A taken identifier is not an error here, unlike for people and classes: it gets a numbered
  // ending instead.
  const QString t = VapaaTunniste(Tunniste()->GetDataText(), Tyyppi);
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk || !Koulu() ||
      !talk->AddResurssi(Koulu()->KouluId(), Tyyppi, 0, t, Nimi->GetDataText(), QString(), Lyh->GetDataText(),
                         QString(), QString(), QString())) {
    NaytaTuplaVirhe();
    return false;
  }
  TallennaNappi()->SetEnabled(false);
  // The update runs before the identifier is handed back, so the caller's ValitseTunnisteella
  // searches a model that has had the chance to receive the new object.
  VakriUpdateNow();
  Uusi = t;
  return true;
}

// ---------------------------------------------------------------------------
// students

TOppPerusTietoEdit::TOppPerusTietoEdit(TComponent* AOwner) : TResPerusTietoEdit(AOwner) { Alusta(); }

TResTiedotCtrl* TOppPerusTietoEdit::LuoListaCtrl() {
  auto* g = LuoResGrid<TOppTiedotCtrl>(vakrityyppi::Oppilas);
  // The grid may lack some of these menu items, so each one is tested before its handler is set.
  if (g->PaivitaAjat()) g->PaivitaAjat()->OnClick = [this](TObject* S) { PaivitaAjatClick(S); };
  if (g->PoistaValintoja()) g->PoistaValintoja()->OnClick = [this](TObject* S) { PoistaValintojaVakristaClick(S); };
  if (g->SiirraRyhmiin()) g->SiirraRyhmiin()->OnClick = [this](TObject* S) { SiirraRyhmiinClick(S); };
  return g;
}

void TOppPerusTietoEdit::LuoMuokkausPaneeli() {
  // The base builds its part first; the class list below takes EditGroup as its parent and the
  // fields are laid out inside it.
  TCaptionPerusTietoEdit::LuoMuokkausPaneeli();
  OppSukuNimi = LuoKentta(LocText(5027, QStringLiteral("Sukunimi")), ResRivi1, 8, 140, 12, true, true, 0);
  OppEtuNimi = LuoKentta(LocText(3358, QStringLiteral("Etunimi")), ResRivi1, 8 + 140 + ResVali, 140, 13,
                         true, true, 1);
  Lk = new TQuorNimiListaBox(this);
  Lk->SetParent(EditGroup());
  Lk->SetCaption(LocText(94, QStringLiteral("Lk")));
  // The class list starts after two fields of 140 with their gaps, 8 + 2 * (140 + 6) = 300, and
  // fills the rest of the row up to OikeaReuna.
  const int x = 8 + 2 * (140 + ResVali);
  Lk->SetBounds(ScaleByDpi(x), ScaleByDpi(ResRivi1), ScaleByDpi(OikeaReuna() - x), Lk->Height());
  Lk->SetOrigTop(ScaleByDpi(ResRivi1));
  SidoKentta(Lk, 14, true);
  Lk->Warnings = false;
  Lk->SetTabOrder(2);
  LuoHuomautus(LocText(3363, QStringLiteral("Tunnistetieto ei perustu henkilötunnukseen.")));
  // The school may still be unset at this point; HandleAfterChange fills the list later in that
  // case.
  if (Koulu()) TaytaNimiLista(Lk, LuokkaLista(Koulu()), true);
  TunnisteNakyvissa(true);
  SetFirstEdit(OppSukuNimi);
}

void TOppPerusTietoEdit::HandleAfterChange() {
  TCaptionPerusTietoEdit::HandleAfterChange();
  // A new list is built after each change so that added, renamed and removed classes show up among
  // the choices. The control is tested because it exists only once LuoMuokkausPaneeli has run.
  if (Lk && Koulu()) TaytaNimiLista(Lk, LuokkaLista(Koulu()), true);
}

void TOppPerusTietoEdit::NaytaValittu(TObject*) {
  const bool oikeus = ResOikeus12();
  // With several students selected, the class is the one value that Tallenna applies to all of
  // them, so this field is opened for editing and the name fields are not.
  if (Multiple() && oikeus) Lk->EnableControl(true);
  if (!Tunniste()->Visible()) TunnisteNakyvissa(true);
  MuutaIDNappi()->SetEnabled(!Multiple() && ValittuOlio() && oikeus);
  auto* opp = dynamic_cast<TOppilas*>(ValittuOlio());
  if (!opp) {
    TyhjennaKentat();
    NaytaHuomautus(false, QString(), clNone);
    return;
  }
  Tunniste()->SetDataText(opp->Tunnistus());
  Tunniste()->SetVisible(true);
  OppEtuNimi->SetDataText(opp->Nimi2());
  OppSukuNimi->SetDataText(opp->Nimi());
  // A student without a class gives empty data, which Tallenna reads back as "no class".
  Lk->SetData(opp->MainRyhma() ? IntToVarRaw(static_cast<int32_t>(opp->MainRyhma()->Idx())) : QByteArray());
  // An identifier that is not a 32-character digest was not made from a personal identity code,
  // and the notice set up in LuoMuokkausPaneeli says so.
  NaytaHuomautus(!IsHex32(opp->Tunnistus()), QString(), clNone);
}

// Moves one student to a class, or to none when Luokka is null, which is sent as index 0. The
// command is left out when the student is already in that class. A null Oppilas, possible when a
// newly added student is not found, fails the cast and sends nothing; the update at the end runs
// in every case.
void TOppPerusTietoEdit::AsetaLuokka(TVakriBaseClass* Oppilas, TVakriBaseClass* Luokka) {
  auto* opp = dynamic_cast<TOppilas*>(Oppilas);
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (opp && talk && Koulu() && static_cast<TVakriBaseClass*>(opp->MainRyhma()) != Luokka)
    talk->ChangeOppLuokka(Koulu()->KouluId(), Luokka ? Luokka->Idx() : 0, opp->Idx());
  VakriUpdateNow();
}

void TOppPerusTietoEdit::Tallenna(TObject* Sender) {
  QString tunniste;
  {
    // The braces limit the lifetime of hiljaa: it is destroyed before the selection and the base's
    // save below, and also on the early returns.
    TVakriHiljaa hiljaa;
    TVakriKoulutManagerClient* talk = VakriTalk();
    const QByteArray lkData = Lk->GetData();
    // An empty class field becomes -1, which skips the lookup and leaves luokka null.
    const int lkIdx = lkData.isEmpty() ? -1 : VarRawToInt(lkData);
    TVakriBaseClass* luokka = lkIdx < 0 || !Koulu() ? nullptr : Koulu()->FindOlio(static_cast<uint32_t>(lkIdx), 11);
    if (!Multiple()) {
      const QString suku = OppSukuNimi->GetDataText();
      const QString etu = OppEtuNimi->GetDataText();
      const QString uusiTunniste = ResTunniste(Hetu()->GetData(), suku, etu);
      if (TVakriBaseClass* olio = ValittuOlio()) {
        if (OlioOlemassa(olio, true)) {
          TVakriMuutos m;
          m.SetMuutosIdx(olio->Idx());
          m.AddMuutosText(21, suku);
          m.AddMuutosText(22, etu);
          if (!LahetaTietue(m)) return;
          TallennaNappi()->SetEnabled(false);
        }
      } else {
        // The identifier is checked before the add command, so a clash ends the save with the
        // typed values still in place.
        if (TunnisteVarattu(uusiTunniste, 1, false)) return;
        if (!talk || !talk->AddResurssi(Koulu()->KouluId(), 1, 0, uusiTunniste, suku, etu, QString(), QString(),
                                        QString(), QString())) {
          NaytaTuplaVirhe();
          return;
        }
        // The order matters: AddResurssi carries no class, so the model is updated first, then the
        // new student is looked up by identifier, and a separate command sets the class.
        VakriUpdateNow();
        AsetaLuokka(Koulu()->FindResurssi(uusiTunniste, 1), luokka);
        TallennaNappi()->SetEnabled(false);
        VakriUpdateNow();
        tunniste = uusiTunniste;
      }
    }
    // This loop serves a single selection too, because the record sent above holds only the names.
    // Students that no longer exist are passed over without stopping the rest.
    TSafeTList* valitut = ValitutOliot();
    for (int i = 0; valitut && i < valitut->Count(); ++i) {
      auto* olio = VakriOlio(valitut->Items(i));
      if (!OlioOlemassa(olio, false)) continue;
      AsetaLuokka(olio, luokka);
      TallennaNappi()->SetEnabled(false);
    }
  }
  // The identifier is filled only after an addition; after a change an empty one is passed.
  ValitseTunnisteella(tunniste, 1);
  PeruMuutokset();
  TCaptionPerusTietoEdit::Tallenna(Sender);
}

bool TOppPerusTietoEdit::TallennaSolu(TCustomRyhCtrl*, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                                      const QString&) {
  return TallennaResSolu(TResLaji::Opp, EditOlio, Sarake, Data);
}

// Gate for the two actions that hand students over to VakriPalvelut. It tells the user why nothing
// happens, so a caller just returns on false. SiirraRyhmiinClick does not use it, as it talks to
// the school server through VakriTalk.
bool TOppPerusTietoEdit::RekisteriYhteys() const {
  if (SelkarTalk()) return true;
  ShowOptionMessage(LocText(3655, QStringLiteral("Toimintoa ei voi suorittaa ilman yhteyttä Selkariin.")),
                    LocText(3654, QStringLiteral("Kirjaudu ensin Selkariin")), nullptr, 0, false, ResIkoniInfo,
                    Screen->ActiveForm());
  return false;
}

namespace {

// The teaching groups of the students other than their own class, once each.
void ResOppilaidenRyhmat(TSafeTList* Oppilaat, TSafeTList& Ryhmat) {
  // Ryhmat is added to and not cleared, so the caller decides whether to start from an empty list.
  // The IndexOf test keeps a group shared by several students from appearing twice.
  for (int i = 0; Oppilaat && i < Oppilaat->Count(); ++i) {
    auto* opp = dynamic_cast<TOppilas*>(VakriOlio(Oppilaat->Items(i)));
    if (!opp) continue;
    TSafeTList* r = opp->OppilaanRyhmat();
    for (int j = 0; r && j < r->Count(); ++j)
      if (Ryhmat.IndexOf(r->Items(j)) < 0) Ryhmat.Add(r->Items(j));
  }
}

}  // namespace

void TOppPerusTietoEdit::PaivitaAjatClick(TObject* Sender) {
  if (!RekisteriYhteys()) return;
  OtaGridinValinnat();
  TOppSiirto s;
  s.Koulu = Koulu();
  s.OwnerForm = dynamic_cast<TForm*>(FindParentForm(this));
  // The flag stays false when the call comes from the panel itself or from a menu item; any other
  // sender sets it.
  s.DisableValitut = !(Sender == this || dynamic_cast<TMenuItem*>(Sender));
  s.Valitut = ValitutOliot();
  s.Kaikki = ListaCtrl() ? ListaCtrl()->Oliot() : nullptr;
  VakriPalvelut().PaivitaAjat(s);
  Screen->SetCursor(crDefault);
}

void TOppPerusTietoEdit::PoistaValintojaVakristaClick(TObject* Sender) {
  if (!RekisteriYhteys()) return;
  OtaGridinValinnat();
  TSafeTList ryhmat;
  ResOppilaidenRyhmat(ValitutOliot(), ryhmat);
  TOppSiirto s;
  s.Koulu = Koulu();
  s.OwnerForm = dynamic_cast<TForm*>(FindParentForm(this));
  s.DisableValitut = !(Sender == this || dynamic_cast<TMenuItem*>(Sender));
  s.Valitut = ValitutOliot();
  s.Kaikki = ListaCtrl() ? ListaCtrl()->Oliot() : nullptr;
  // The address of a local list goes into s, so it is valid only until this method returns.
  // RyhmatOf passes the collecting function along with it, which lets the service gather the
  // groups of a different set of students.
  s.Ryhmat = &ryhmat;
  s.RyhmatOf = ResOppilaidenRyhmat;
  VakriPalvelut().PoistaValintoja(s);
  Screen->SetCursor(crDefault);
}

// Gathers the courses and students concerned, asks for the conditions and sends one command per
// course. Nothing is sent if no selected student has chosen a course that has groups, or if the
// question is not accepted.
void TOppPerusTietoEdit::SiirraRyhmiinClick(TObject*) {
  if (!ListaCtrl() || !Koulu()) return;
  TSafeTList* valitut = ListaCtrl()->ValitutOliot();
  TSafeTList kurssit, oppilaat;
  for (int i = 0; i < valitut->Count(); ++i) {
    void* opp = valitut->Items(i);
    for (int k = 0; k < Koulu()->Kurssit()->Count(); ++k) {
      auto* kurssi = dynamic_cast<TKurssi*>(VakriOlio(Koulu()->Kurssit()->Items(k)));
      // The pointer tests come before the calls that use them. A course without groups is skipped,
      // since there would be nowhere to move its students.
      if (!kurssi || !kurssi->Ryhmat() || kurssi->Ryhmat()->Count() == 0 || !kurssi->Valinnat() ||
          kurssi->Valinnat()->IndexOf(opp) < 0)
        continue;
      // The two lists do not remember who chose what. If one student chose course A and another
      // chose course B, both students go out with both commands.
      if (kurssit.IndexOf(kurssi) < 0) kurssit.Add(kurssi);
      if (oppilaat.IndexOf(opp) < 0) oppilaat.Add(opp);
    }
  }
  const QString otsikko = LocText(6582, QStringLiteral("Varmista valintojen tallennus"));
  if (kurssit.Count() == 0) {
    ShowOptionMessage(LocText(9520, QStringLiteral("Valituilla opiskelijoilla ei ole kurssivalintoja, joita voitaisiin "
                                                   "siirtää ryhmiin.")),
                      otsikko, nullptr, 0, false, ResIkoniInfo, Screen->ActiveForm());
    return;
  }
  // The dialog's answer is sent on to the server as it is, so the order of these boxes is part of
  // the command's meaning; adding or moving one affects how the answer is read.
  TStringList laatikot;
  laatikot.Add(LocText(6583, QStringLiteral("Kurssista on tehty vain yksi ryhmä")));
  laatikot.Add(LocText(6584, QStringLiteral("Kurssin ryhmässä on vain saman luokan opiskelijoita (luokittain)")));
  laatikot.Add(LocText(9966, QStringLiteral("Saman luokan opiskelijoita on vain yhdessä kurssin ryhmässä")));
  const int vastaus = OptionRequest(
      LocText(6585, QStringLiteral("Kurssin opiskelijoiden siirto ryhmiin massatoimintona.#13#10Siirrä opiskelijan "
                                   "kurssivalinta ryhmään, jos..")),
      otsikko, &laatikot, 0, rqYesNo, true, ResIkoniKysymys, Screen->ActiveForm());
  // Zero or a negative answer ends the action before anything has been sent.
  if (vastaus <= 0) return;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return;
  TVakriHiljaa hiljaa;
  // The student list is packed once and reused, because it is the same for every course.
  const QByteArray opp = OlioListaIdxBuf(&oppilaat);
  for (int i = 0; i < kurssit.Count(); ++i) {
    talk->AddRyhmaValintojaMassana(Koulu()->KouluId(), VakriOlio(kurssit.Items(i))->Idx(),
                                   static_cast<uint8_t>(vastaus), opp);
    VakriUpdateNow();
  }
}

// ---------------------------------------------------------------------------
// teachers

THenkiloPerusTietoEdit::THenkiloPerusTietoEdit(TComponent* AOwner, uint8_t Tyyppi)
    : TResPerusTietoEdit(AOwner), FHenkiloTyyppi(Tyyppi) {}

void THenkiloPerusTietoEdit::LuoMuokkausPaneeli() {
  TCaptionPerusTietoEdit::LuoMuokkausPaneeli();
  HloLyhenne = LuoKentta(LocText(84, QStringLiteral("Lyhenne")), ResRivi1, 8, 130, 32, true, true, 0);
  HloSukunimi = LuoKentta(LocText(5027, QStringLiteral("Sukunimi")), ResRivi1, 8 + 130 + ResVali, 140, 33,
                          true, true, 1);
  HloEtunimi = LuoKentta(LocText(3358, QStringLiteral("Etunimi")), ResRivi1,
                         8 + 130 + 140 + 2 * ResVali, 0, 34, true, true, 2);
  LuoHuomautus(LocText(3363, QStringLiteral("Tunnistetieto ei perustu henkilötunnukseen.")));
  TunnisteNakyvissa(true);
  SetFirstEdit(HloLyhenne);
}

// Shows the selected person, or clears the fields when the selection holds no resource. Teachers
// and staff share this method, since it reads only what TResurssi offers.
void THenkiloPerusTietoEdit::NaytaValittu(TObject*) {
  if (!Tunniste()->Visible()) TunnisteNakyvissa(true);
  MuutaIDNappi()->SetEnabled(!Multiple() && ValittuOlio() && ResOikeus12());
  auto* hlo = dynamic_cast<TResurssi*>(ValittuOlio());
  if (!hlo) {
    TyhjennaKentat();
    NaytaHuomautus(false, QString(), clNone);
    return;
  }
  Tunniste()->SetDataText(hlo->Tunnistus());
  Tunniste()->SetVisible(true);
  HloLyhenne->SetDataText(hlo->Lyhenne());
  HloEtunimi->SetDataText(hlo->Nimi2());
  HloSukunimi->SetDataText(hlo->Nimi());
  NaytaHuomautus(!IsHex32(hlo->Tunnistus()), QString(), clNone);
}

// Saves a teacher or a staff member; FHenkiloTyyppi is used for the identifier check, the add
// command and the final selection, so the three agree. The identifier worked out at the start
// matters only for a new person: a change sends the names and the abbreviation, and the existing
// identifier stays.
void THenkiloPerusTietoEdit::Tallenna(TObject* Sender) {
  const QString suku = HloSukunimi->GetDataText();
  const QString etu = HloEtunimi->GetDataText();
  const QString lyh = HloLyhenne->GetDataText();
  const QString uusiTunniste = ResTunniste(Hetu()->GetData(), suku, etu);
  QString tunniste;
  if (TVakriBaseClass* olio = ValittuOlio()) {
    if (OlioOlemassa(olio, true)) {
      TVakriMuutos m;
      m.SetMuutosIdx(olio->Idx());
      m.AddMuutosText(21, suku);
      m.AddMuutosText(22, etu);
      m.AddMuutosText(23, lyh);
      if (!LahetaTietue(m)) return;
      TallennaNappi()->SetEnabled(false);
    }
  } else {
    if (TunnisteVarattu(uusiTunniste, FHenkiloTyyppi, false)) return;
    TVakriKoulutManagerClient* talk = VakriTalk();
    if (!talk || !Koulu() ||
        !talk->AddResurssi(Koulu()->KouluId(), FHenkiloTyyppi, 0, uusiTunniste, suku, etu, lyh, QString(),
                           QString(), QString())) {
      NaytaTuplaVirhe();
      return;
    }
    TallennaNappi()->SetEnabled(false);
    // The update comes before the selection by identifier below, which needs the new person in the
    // model.
    VakriUpdateNow();
    tunniste = uusiTunniste;
  }
  ValitseTunnisteella(tunniste, FHenkiloTyyppi);
  PeruMuutokset();
  TCaptionPerusTietoEdit::Tallenna(Sender);
}

TOptPerusTietoEdit::TOptPerusTietoEdit(TComponent* AOwner) : THenkiloPerusTietoEdit(AOwner, vakrityyppi::Opettaja) {
  // Alusta is called here and not in THenkiloPerusTietoEdit, because during a base constructor
  // virtual calls do not reach this class's LuoListaCtrl. The staff panel does the same.
  Alusta();
}

// The dialog is created without an owner, so nothing else frees it; if it was never opened,
// deleting null does nothing.
TOptPerusTietoEdit::~TOptPerusTietoEdit() { delete TALajiFormi; }


TResTiedotCtrl* TOptPerusTietoEdit::LuoListaCtrl() {
  auto* g = LuoResGrid<TOptTiedotCtrl>(vakrityyppi::Opettaja);
  // The handler is looked up at the time of the click, so the owner may set OnTunnitSelkarseen
  // after the grid has been built.
  if (g->TunnitSelkarseen())
    g->TunnitSelkarseen()->OnClick = [this](TObject* S) {
      if (OnTunnitSelkarseen) OnTunnitSelkarseen(S);
    };
  if (g->LisaaTALaji()) g->LisaaTALaji()->OnClick = [this](TObject* S) { LisaaTALajiClick(S); };
  return g;
}

bool TOptPerusTietoEdit::TallennaSolu(TCustomRyhCtrl*, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                                      const QString&) {
  return TallennaResSolu(TResLaji::Opt, EditOlio, Sarake, Data);
}

THloPerusTietoEdit::THloPerusTietoEdit(TComponent* AOwner) : THenkiloPerusTietoEdit(AOwner, vakrityyppi::Henkilokunta) {
  Alusta();
}

TResTiedotCtrl* THloPerusTietoEdit::LuoListaCtrl() { return LuoResGrid<THloTiedotCtrl>(vakrityyppi::Henkilokunta); }

bool THloPerusTietoEdit::TallennaSolu(TCustomRyhCtrl*, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                                      const QString&) {
  return TallennaResSolu(TResLaji::Hlo, EditOlio, Sarake, Data);
}

namespace {

// The dialog made once per panel and kept; its teachers are the grid's
// selected ones each time it opens.
void NaytaLisaaTALajeja(TOptPerusTietoEdit* Paneeli, TForm*& Dialogi) {
  if (!Dialogi) {
    Dialogi = new TLisaaTALajejaDlg(nullptr);
    Dialogi->SetTag(77);
  }
  // The cast is unchecked and relies on this slot holding nothing but a TLisaaTALajejaDlg.
  auto* d = static_cast<TLisaaTALajejaDlg*>(Dialogi);
  // The dialog outlives one opening, so the school and the teachers are set again each time;
  // otherwise it would still hold those of the previous opening.
  d->SetKoulu(Paneeli->Koulu());
  d->SetOpettajat(Paneeli->ListaCtrl() ? Paneeli->ListaCtrl()->ValitutOliot() : nullptr);
  // Over the form that holds the panel.
  d->SetPopupMode(pmExplicit);
  d->SetPopupParent(GetParentForm(Paneeli));
  d->SetPosition(poOwnerFormCenter);
  d->ShowModal();
}

}  // namespace

// Silent mode has to end on both ways out. An exception from the dialog switches it off and is
// then passed on; without the catch block the mode would stay on after a failure. It is switched
// off outright, not returned to an earlier state.
void TOptPerusTietoEdit::LisaaTALajiClick(TObject*) {
  VakriSetSilentMode(true);
  try {
    NaytaLisaaTALajeja(this, TALajiFormi);
  } catch (...) {
    VakriSetSilentMode(false);
    throw;
  }
  VakriSetSilentMode(false);
}

// ---------------------------------------------------------------------------
// rooms and other resources

THnePerusTietoEdit::THnePerusTietoEdit(TComponent* AOwner) : TResPerusTietoEdit(AOwner) { Alusta(); }

TResTiedotCtrl* THnePerusTietoEdit::LuoListaCtrl() {
  auto* g = LuoResGrid<THneTiedotCtrl>(vakrityyppi::Huone);
  return g;
}

void THnePerusTietoEdit::LuoMuokkausPaneeli() {
  TCaptionPerusTietoEdit::LuoMuokkausPaneeli();
  HneLyhenne = LuoKentta(LocText(84, QStringLiteral("Lyhenne")), ResRivi1, 8, 130, 41, true, true);
  // Leaving the abbreviation field passes it to TunnisteNimesta. When a new room is saved,
  // TallennaTila takes the identifier from the Tunniste field.
  HneLyhenne->OnExit = [this](TObject*) { TunnisteNimesta(HneLyhenne); };
  HneNimi = LuoKentta(LocText(3577, QStringLiteral("Opetustilan nimi")), ResRivi1, 8 + 130 + ResVali, 0, 42,
                      true, true);
  LuoHuomautus(QString());
  // Two notices are prepared here and picked by index in NaytaValittu: 0 for a weak identifier, 1
  // for one that is not based on a card number.
  HuomautusInfo[0] = {LocText(3351, QStringLiteral("Opetustilaa ei tunnisteta yli koulurajojen")),
                      VakriVarit().clResTunnistusError};
  HuomautusInfo[1] = {LocText(3343, QStringLiteral("Tunnistetieto ei perustu korttinumeroon")),
                      VakriVarit().clResTunnistusWarning};
  TunnisteNakyvissa(true);
  SetFirstEdit(HneLyhenne);
}

void THnePerusTietoEdit::NaytaValittu(TObject*) {
  if (!Tunniste()->Visible()) TunnisteNakyvissa(true);
  MuutaIDNappi()->SetEnabled(!Multiple() && ValittuOlio() && ResOikeus12());
  auto* hne = dynamic_cast<THuone*>(ValittuOlio());
  if (!hne) {
    TyhjennaKentat();
    NaytaHuomautus(false, QString(), clNone);
    return;
  }
  HneLyhenne->SetDataText(hne->Lyhenne());
  HneNimi->SetDataText(hne->Nimi());
  Tunniste()->SetDataText(hne->Tunnistus());
  // The tests run in order of weight: a room that meets both conditions shows only the first
  // notice.
  if (hne->WeakTunnistus()) NaytaHuomautus(true, HuomautusInfo[0].Teksti, HuomautusInfo[0].Vari);
  else if (!hne->SelkarKorttiNroAndTunnus()) NaytaHuomautus(true, HuomautusInfo[1].Teksti, HuomautusInfo[1].Vari);
  else NaytaHuomautus(false, QString(), clNone);
}

void THnePerusTietoEdit::Tallenna(TObject* Sender) {
  QString tunniste;
  // On false the selection and the typed values are left alone, and TallennaTila has already dealt
  // with any message.
  if (!TallennaTila(3, HneLyhenne, HneNimi, tunniste)) return;
  ValitseTunnisteella(tunniste, 3);
  PeruMuutokset();
  TCaptionPerusTietoEdit::Tallenna(Sender);
}

bool THnePerusTietoEdit::TallennaSolu(TCustomRyhCtrl*, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                                      const QString&) {
  return TallennaResSolu(TResLaji::Hne, EditOlio, Sarake, Data);
}

TMuuResPerusTietoEdit::TMuuResPerusTietoEdit(TComponent* AOwner) : TResPerusTietoEdit(AOwner) { Alusta(); }

TResTiedotCtrl* TMuuResPerusTietoEdit::LuoListaCtrl() {
  auto* g = LuoResGrid<TMuutResCtrl>(vakrityyppi::MuuResurssi);
  return g;
}

void TMuuResPerusTietoEdit::LuoMuokkausPaneeli() {
  TCaptionPerusTietoEdit::LuoMuokkausPaneeli();
  MuuResLyh = LuoKentta(LocText(84, QStringLiteral("Lyhenne")), ResRivi1, 8, 130, 61, true, true);
  // As with rooms, the abbreviation is handed to TunnisteNimesta when the user leaves the field.
  MuuResLyh->OnExit = [this](TObject*) { TunnisteNimesta(MuuResLyh); };
  MuuResNimi =
      LuoKentta(LocText(7, QStringLiteral("Nimi")), ResRivi1, 8 + 130 + ResVali, 0, 62, true, true);
  TunnisteNakyvissa(true);
  SetFirstEdit(MuuResLyh);
}

TSafeTList* TMuuResPerusTietoEdit::LahdeLista() { return Koulu() ? Koulu()->MuutResurssit() : nullptr; }

void TMuuResPerusTietoEdit::NaytaValittu(TObject*) {
  if (!Tunniste()->Visible()) TunnisteNakyvissa(true);
  MuutaIDNappi()->SetEnabled(!Multiple() && ValittuOlio() && ResOikeus12());
  auto* res = dynamic_cast<TResurssi*>(ValittuOlio());
  if (!res) return;
  MuuResLyh->SetDataText(res->Lyhenne());
  MuuResNimi->SetDataText(res->Nimi());
  Tunniste()->SetDataText(res->Tunnistus());
}

void TMuuResPerusTietoEdit::Tallenna(TObject* Sender) {
  QString tunniste;
  // The identifier may come back with a numbered ending, so the selection below uses the returned
  // text and not what the field shows.
  if (!TallennaTila(4, MuuResLyh, MuuResNimi, tunniste)) return;
  ValitseTunnisteella(tunniste, 4);
  PeruMuutokset();
  TCaptionPerusTietoEdit::Tallenna(Sender);
}

bool TMuuResPerusTietoEdit::TallennaSolu(TCustomRyhCtrl*, TObject* EditOlio, TRyhSarake* Sarake,
                                         const QString& Data, const QString&) {
  return TallennaResSolu(TResLaji::Muu, EditOlio, Sarake, Data);
}

// ---------------------------------------------------------------------------
// classes

TLkPerusTietoEdit::TLkPerusTietoEdit(TComponent* AOwner) : TResPerusTietoEdit(AOwner) { Alusta(); }

TResTiedotCtrl* TLkPerusTietoEdit::LuoListaCtrl() {
  auto* g = LuoResGrid<TLkTiedotCtrl>(vakrityyppi::Luokka);
  return g;
}

void TLkPerusTietoEdit::LuoMuokkausPaneeli() {
  TCaptionPerusTietoEdit::LuoMuokkausPaneeli();
  LkText = LuoKentta(LocText(84, QStringLiteral("Lyhenne")), ResRivi1, 8, 140, 21, true, true);
  LkSelite = LuoKentta(LocText(89, QStringLiteral("Selite")), ResRivi1, 8 + 140 + ResVali, 0, 23, false,
                       true);
  LkAste = LuoKentta(LocText(124, QStringLiteral("Luokka-aste")), ResRivi2, 8, 140, 22, false, false);
  SetFirstEdit(LkText);
}

TSafeTList* TLkPerusTietoEdit::LahdeLista() { return Koulu() ? Koulu()->Luokat() : nullptr; }

void TLkPerusTietoEdit::NaytaValittu(TObject*) {
  // With several classes selected, the grade and the description can be set for all at once. The
  // abbreviation is not opened, because it tells the classes apart and Tallenna does not write it
  // in that case.
  if (Multiple() && ResOikeus12()) {
    LkAste->EnableControl(true);
    LkSelite->EnableControl(true);
  }
  auto* lk = dynamic_cast<TLuokka*>(ValittuOlio());
  if (!lk) return;
  LkText->SetDataText(lk->Lyhenne());
  LkAste->SetDataText(lk->LkAste());
  LkSelite->SetDataText(lk->Selite());
}

void TLkPerusTietoEdit::Tallenna(TObject* Sender) {
  const QString lyh = LkText->GetDataText();
  const QString aste = LkAste->GetDataText();
  const QString selite = LkSelite->GetDataText();
  QString tunniste;
  if (Multiple()) {
    // One record carries the changes of all selected classes: SetMuutosIdx switches to the next
    // class and the fields after it belong to that class. Values that already match are left out,
    // so typing grade "8" for classes with "7", "7" and "8" adds field 104 twice.
    TVakriMuutos m;
    TSafeTList* valitut = ValitutOliot();
    for (int i = 0; valitut && i < valitut->Count(); ++i) {
      auto* lk = dynamic_cast<TLuokka*>(VakriOlio(valitut->Items(i)));
      if (!lk || !OlioOlemassa(lk, false)) continue;
      m.SetMuutosIdx(lk->Idx());
      if (aste != lk->LkAste()) m.AddMuutosText(104, aste);
      if (selite != lk->Selite()) m.AddMuutosText(122, selite);
    }
    if (!LahetaTietue(m)) return;
    VakriUpdateNow();
  } else if (TVakriBaseClass* olio = ValittuOlio()) {
    if (OlioOlemassa(olio, true)) {
      TVakriMuutos m;
      m.SetMuutosIdx(olio->Idx());
      m.AddMuutosText(23, lyh);
      m.AddMuutosText(104, aste);
      m.AddMuutosText(122, selite);
      if (!LahetaTietue(m)) return;
      TallennaNappi()->SetEnabled(false);
      VakriUpdateNow();
    }
  } else {
    // A new class has no separate identifier field: the abbreviation itself serves as one, for
    // this check, for the add command and for the selection at the end.
    if (TunnisteVarattu(lyh, 11, false)) return;
    if (TVakriKoulutManagerClient* talk = VakriTalk(); talk && Koulu()) {
      try {
        talk->AddRyhma(Koulu()->KouluId(), 11, 0, lyh, aste, selite, QString());
      } catch (const Exception&) {
        // A refused class shows as missing after the update; the answer
        // of this command is not examined.
      }
    }
    TallennaNappi()->SetEnabled(false);
    VakriUpdateNow();
    tunniste = lyh;
  }
  ValitseTunnisteella(tunniste, 11);
  PeruMuutokset();
  TCaptionPerusTietoEdit::Tallenna(Sender);
}

bool TLkPerusTietoEdit::TallennaSolu(TCustomRyhCtrl*, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                                     const QString&) {
  return TallennaResSolu(TResLaji::Lk, EditOlio, Sarake, Data);
}
