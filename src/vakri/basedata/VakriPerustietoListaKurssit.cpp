/*
 * Lists the courses of a school in a grid, edits the selected ones in a strip below it, and sends
 * each change to the server. Saves come from two places: Tallenna takes the strip's fields for
 * one, several or a new course, and TallennaSolu takes one grid cell. Both ask the school for a
 * new course identifier when a field it is built from may change, and send that identifier with
 * the field. NaytaValittu carries the data the other way, from the selected course into the strip.
 * The two menu handlers at the end place students in groups and fetch course choices from the
 * register.
 */
#include "vakri/basedata/VakriPerustietoListaKurssit.h"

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
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StringList.h"
#include "session/muutos.h"
#include "vakri/basedata/VakriJaaRyhmiin.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKurssit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/model/VakriUser.h"
#include "vakri/views/VakriPalvelut.h"
#include "vakri/views/VakriVarit.h"

namespace {

constexpr int KpIkoniKysymys = 32514;
constexpr int KpIkoniVaroitus = 32515;
constexpr int KpIkoniInfo = 32516;

// Any number other than 3342 shows text 3355, so a new message needs its own case here. 3342 is
// for one course that was left unchanged, 3355 for a mass change where some courses were skipped.
void KpVirhe(int Teksti) {
  const QString viesti =
      Teksti == 3342
          ? LocText(3342, QStringLiteral("Samalla opsilla, lyhenteellä, koodilla ja luokka-asteella löytyy jo kurssi. "
                                         "#13#10Tietoja ei muutettu."))
          : LocText(3355, QStringLiteral("Kaikkia kursseja ei voitu muuttaa, koska #13#10 samalla opsilla, "
                                         "lyhenteellä, koodilla ja luokka-asteella löytyi jo kurssi."));
  ShowOptionMessage(viesti, LocText(128, QStringLiteral("Virhe tiedoissa")), nullptr, 0, false, KpIkoniVaroitus,
                    Screen->ActiveForm());
}

}  // namespace

// Alusta runs here and not in the base constructor because it relies on this class's overrides.
// StopEdit is tied to the end of the in-place edit, where the clashes counted by TallennaSolu are
// reported.
TKurssiPerusTietoEdit::TKurssiPerusTietoEdit(TComponent* AOwner) : TCaptionPerusTietoEdit(AOwner) {
  Alusta();
  OnListaStopEdit = [this](TObject* S) { StopEdit(S); };
}

TKurssiPerusTietoEdit::~TKurssiPerusTietoEdit() = default;

// The unchecked cast holds because LuoListaCtrl makes a TKurssiTiedotCtrl. It must change together
// with that method; a missing grid stays null.
TKurssiTiedotCtrl* TKurssiPerusTietoEdit::Grid() const { return static_cast<TKurssiTiedotCtrl*>(ListaCtrl()); }

TResTiedotCtrl* TKurssiPerusTietoEdit::LuoListaCtrl() {
  auto* g = new TKurssiTiedotCtrl(Owner());
  // HaeUudetTiedot compares each object's type with this one, so the list depends on it being set.
  g->SetPerusTyyppi(vakrityyppi::Kurssi);
  g->OnEdit = [this](TCustomRyhCtrl* Sender, TObject* Olio, TRyhSarake* Sarake, const QString& Data,
                     const QString& OrigData) { return TallennaSolu(Sender, Olio, Sarake, Data, OrigData); };
  g->OnSelkarHaku = [this](TObject*) { PaivitaHakuLabel(); };
  // Runs when a selection is taken into the strip, and is also called directly by TallennaSolu
  // after some cell edits.
  OnSetTiedot = [this](TObject* S) { NaytaValittu(S); };
  // A curriculum edit is asked about before it is committed.
  g->OnVarmistaMuutos = [this](TRyhSarake* Sar) {
    // Other columns, and a panel whose owner gave no callback, pass without a question. For the
    // curriculum the owner is asked with mode 3, and a negative answer stops the edit.
    if (!dynamic_cast<TOpsiSarake*>(Sar) || !OnVarmistaMuutos) return true;
    return OnVarmistaMuutos(3, nullptr) >= 0;
  };
  if (TMenuItem* m = g->SijoitaRyhmaan()) m->OnClick = [this](TObject* S) { SijoitaRyhmaanClick(S); };
  if (TMenuItem* m = g->HaeValinnat()) m->OnClick = [this](TObject* S) { HaeValinnatClick(S); };
  return g;
}

// ---- the edit strip

void TKurssiPerusTietoEdit::LuoMuokkausPaneeli() {
  // The base must run first, since it makes the strip and the edit group that the next lines
  // resize and fill.
  TCaptionPerusTietoEdit::LuoMuokkausPaneeli();
  ToimintoPanel()->SetHeight(ScaleByDpi(150));
  EditGroup()->SetHeight(ScaleByDpi(142));
  // The fields stand on three rows (tops 18, 58 and 98) with gaps of 6: this one starts at 8 and
  // is 160 wide, so the next starts at 8 + 160 + 6 = 174. Numbers 51 to 56 identify the fields in
  // the panel's change set; the records sent to the server use other numbers, 155 to 160.
  KurLyhenne = LuoKentta(LocText(84, QStringLiteral("Lyhenne")), 18, 8, 160, 51, true, false);
  KurKoodi = LuoKentta(LocText(130, QStringLiteral("Koodi")), 18, 174, 0, 56, false, false);
  KurNimi = LuoKentta(LocText(44, QStringLiteral("Kurssin nimi")), 58, 8, 0, 52, false, false);
  KurssiTyyppi = new TQuorNimiListaBox(this);
  AsetaKentta(KurssiTyyppi, LocText(93, QStringLiteral("Kurssityyppi")), 98, 8, 210, 55, false, false);
  // Types not allowed for courses, as the grids colour them.
  KurssiTyyppi->SetLineHighLightColor(VakriVarit().clEiSallittuText);
  KurLkAste = LuoKentta(LocText(124, QStringLiteral("Luokka-aste")), 98, 224, 140, 53, false, false);
  KurKesto = new TQuorTextMurto(this);
  AsetaKentta(KurKesto, LocText(126, QStringLiteral("Kesto")), 98, 370, 0, 54, true, false);
  // KurssiTyyppi must exist by now, as TaytaTyypit does nothing without it. If the school is not
  // set yet the list stays unfilled, and NaytaValittu or HandleAfterChange fills it later.
  TaytaTyypit(0);
  SetFirstEdit(KurLyhenne);
  LuoInfoKehys(vakrityyppi::Kurssi);
}

// Nykyinen is the index of the type the shown course has, 0 when there is none. Does nothing until
// both the strip and the school exist, so callers need not check.
void TKurssiPerusTietoEdit::TaytaTyypit(int Nykyinen) {
  if (KurssiTyyppi && Koulu()) TaytaTyypitysLista(KurssiTyyppi, Koulu()->KurssiTyypit(), vakrityyppi::Kurssi, Nykyinen);
}

// The course types may have changed on the server too, so the pick list is filled again after the
// base has handled the round.
void TKurssiPerusTietoEdit::HandleAfterChange() {
  TCaptionPerusTietoEdit::HandleAfterChange();
  TaytaTyypit(0);
}

// A new course starts with a duration of 1/1. For a copy nothing is set here.
void TKurssiPerusTietoEdit::AsetaOletukset(bool Kopiointi) {
  if (!Kopiointi && KurKesto) KurKesto->SetData(MurtoToRaw(MakeMurto(1, 1, true)));
}

// Fills the strip from the selected course. Returns at once when the strip was never made, which
// KurLyhenne being null tells.
void TKurssiPerusTietoEdit::NaytaValittu(TObject*) {
  if (!KurLyhenne) return;
  // Several courses: all but the abbreviation can be given to all.
  if (Multiple() && VakriOikeus(12))
    for (TCaptionControl* c : std::initializer_list<TCaptionControl*>{KurNimi, KurKoodi, KurLkAste, KurKesto, KurssiTyyppi})
      c->EnableControl(true);
  auto* k = dynamic_cast<TKurssi*>(ValittuOlio());
  if (!k) {
    TyhjennaKentat();
    return;
  }
  const int tyyppi = k->KurssiTyyppi() ? static_cast<int>(k->KurssiTyyppi()->Idx()) : 0;
  // The list is filled before SetData below, so that the course's current type is already known to
  // the list when it is chosen.
  TaytaTyypit(tyyppi);
  KurLyhenne->SetDataText(k->Lyhenne());
  KurNimi->SetDataText(k->Nimi());
  KurLkAste->SetDataText(k->LkAste());
  KurKesto->SetData(MurtoToRaw(k->Vvt()));
  KurssiTyyppi->SetData(tyyppi ? IntToVarRaw(tyyppi) : QByteArray());
  KurKoodi->SetDataText(k->KurssiKoodi());
}

// Saves in numbered steps: read the fields, confirm, then save several courses (3), one course (4)
// or a new one (5), and tidy up (6). A return before step 6 leaves the strip's edits in place, so
// a failed save must return and a finished one must fall through.
void TKurssiPerusTietoEdit::Tallenna(TObject* Sender) {
  // 1.
  const QByteArray tyyppiData = KurssiTyyppi->GetData();
  // An empty field and a negative index both become 0, which stands for no type.
  const int32_t tyyppi = tyyppiData.isEmpty() ? 0 : std::max(0, VarRawToInt(tyyppiData));
  const QString lyh = KurLyhenne->GetDataText();
  const QString nimi = KurNimi->GetDataText();
  const QString aste = KurLkAste->GetDataText();
  const QString kesto = KurKesto->GetDataText();
  const QString koodi = KurKoodi->GetDataText();
  // 2. The identity-relevant changes are confirmed first.
  if (ValittuOlio() && OnVarmistaMuutos) {
    // Mode 1 asks about the abbreviation and mode 2 below about the code. An abbreviation that was
    // empty before is not asked about. A negative answer puts the old value back in that field and
    // ends the save before anything is sent; other typed fields are kept.
    if (KurLyhenne->DataChanged() && !KurLyhenne->GetOldData().isEmpty() && OnVarmistaMuutos(1, nullptr) < 0) {
      KurLyhenne->ChangeData(KurLyhenne->GetOldData());
      return;
    }
    if (KurKoodi->DataChanged() && OnVarmistaMuutos(2, nullptr) < 0) {
      KurKoodi->ChangeData(KurKoodi->GetOldData());
      return;
    }
  }
  TVakriKoulu* koulu = Koulu();
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!koulu) return;
  QString tunniste;
  bool hylatty = false;
  if (Multiple()) {
    // 3.
    TVakriMuutos m;
    TSafeTList* valitut = ValitutOliot();
    for (int i = 0; i < valitut->Count(); ++i) {
      auto* k = dynamic_cast<TKurssi*>(VakriOlio(valitut->Items(i)));
      if (!k || !OlioOlemassa(k, false)) continue;
      // The identifier is checked with the values the course will have: the typed one where the
      // field was changed, otherwise its own. With only the grade changed from 1 to 2, the check
      // uses grade 2 with each course's own abbreviation, code and curriculum.
      const QString a = KurLkAste->DataChanged() ? aste : k->LkAste();
      const QString c = KurKoodi->DataChanged() ? koodi : k->KurssiKoodi();
      QString uusi;
      // A clash skips this course but not the rest; step 6 then tells about it once, however many
      // were skipped.
      if (!koulu->CheckUusiKurssiTunniste(k->Lyhenne(), a, c, k->Opsi(), uusi, k)) {
        hylatty = true;
        continue;
      }
      // Selects the course that the following fields belong to, so it must come before them. The
      // changed fields of all accepted courses go into one buffer.
      m.SetMuutosIdx(k->Idx());
      if (KurNimi->DataChanged()) m.AddMuutosText(158, nimi);
      if (KurLkAste->DataChanged()) m.AddMuutosText(155, aste);
      if (KurKesto->DataChanged()) m.AddMuutosText(156, kesto);
      if (KurssiTyyppi->DataChanged()) m.AddMuutosIdx(159, static_cast<uint32_t>(tyyppi));
      if (KurKoodi->DataChanged()) m.AddMuutosText(160, koodi);
      // Sent for each accepted course, even when the identifier has not changed.
      m.AddMuutosText(166, uusi);
    }
    // A refused record keeps the typed values and Save, as for one course.
    const QByteArray buf = m.MuutosBuf();
    // LahetaMuutokset also returns false for an empty buffer, which is what remains when no course
    // was accepted. That is no refusal by the server, so the save goes on to the message in step
    // 6.
    if (!LahetaMuutokset(koulu, buf) && !buf.isEmpty()) return;
    TallennaNappi()->SetEnabled(false);
    VakriUpdateNow();
  } else if (auto* k = dynamic_cast<TKurssi*>(ValittuOlio())) {
    // 4.
    if (OlioOlemassa(k, true)) {
      QString uusi;
      if (!koulu->CheckUusiKurssiTunniste(lyh, aste, koodi, k->Opsi(), uusi, k)) {
        KpVirhe(3342);
        return;
      }
      TVakriMuutos m;
      // Unlike for several courses, all six fields are sent here whether they changed or not.
      m.SetMuutosIdx(k->Idx());
      m.AddMuutosText(157, lyh);
      m.AddMuutosText(158, nimi);
      m.AddMuutosIdx(159, static_cast<uint32_t>(tyyppi));
      m.AddMuutosText(160, koodi);
      m.AddMuutosText(155, aste);
      m.AddMuutosText(156, kesto);
      m.AddMuutosText(166, uusi);
      // Refused: the refusal is told and the typed values stay for another
      // try rather than being reloaded over (a new course does the same).
      if (!LahetaMuutokset(koulu, m.MuutosBuf())) return;
      TallennaNappi()->SetEnabled(false);
    }
  } else {
    // 5.
    QString uusi;
    if (!koulu->CheckUusiKurssiTunniste(lyh, aste, koodi, QString(), uusi, nullptr)) {
      KpVirhe(3342);
      return;
    }
    // A new course is made by a direct server call and not by a change record, as it has no index
    // yet. The curriculum was left empty in the check above, and the duration goes as a fraction,
    // not as text.
    if (!talk || !talk->AddKurssi(koulu->KouluId(), 0, uusi, nimi, lyh, aste, koodi, static_cast<uint32_t>(tyyppi),
                                  MurtoFromRaw(KurKesto->GetData()))) {
      NaytaTuplaVirhe();
      return;
    }
    TallennaNappi()->SetEnabled(false);
    VakriUpdateNow();
    // Kept for step 6, which finds the new course in the list by its identifier. The update above
    // must come first, because it brings the course from the server into the model.
    tunniste = uusi;
  }
  // 6.
  if (hylatty) KpVirhe(3355);
  ValitseTunnisteella(tunniste, vakrityyppi::Kurssi);
  // The edits are saved or given up by now, so the change set is cleared before the base finishes
  // the save.
  PeruMuutokset();
  TCaptionPerusTietoEdit::Tallenna(Sender);
}

// Refills the panel's own list from the school's courses and returns their number. The old
// contents go first, so without a school or a grid the list is left empty and the result is 0.
uint32_t TKurssiPerusTietoEdit::HaeUudetTiedot() {
  TSafeTList* uudet = UudetTiedot();
  uudet->Clear();
  if (!Koulu() || !ListaCtrl()) return 0;
  TSafeTList* kurssit = Koulu()->Kurssit();
  for (int i = 0; i < kurssit->Count(); ++i)
    if (TVakriBaseClass* o = VakriOlio(kurssit->Items(i)); o && o->Tyyppi() == ListaCtrl()->PerusTyyppi())
      uudet->Add(kurssit->Items(i));
  return static_cast<uint32_t>(uudet->Count());
}

// Puts the field and the identifier built from it in one record, so that the two are not sent
// apart. The caller must have got Tunniste from CheckUusiKurssiTunniste with the same new value.
bool TKurssiPerusTietoEdit::LahetaTunnisteella(TKurssi* Kurssi, int Kentta, const QString& Arvo,
                                              const QString& Tunniste) {
  TVakriMuutos m;
  m.SetMuutosIdx(Kurssi->Idx());
  m.AddMuutosText(static_cast<uint8_t>(Kentta), Arvo);
  m.AddMuutosText(166, Tunniste);
  return LahetaMuutokset(Kurssi->Koulu(), m.MuutosBuf());
}

// OrigData0 is the newly typed text; the text the cell showed is the unnamed last argument. The
// column's class decides which field is sent. False comes back only after a name search has failed
// and its message was shown, and ends a mass edit; an identifier clash is just counted and returns
// true.
bool TKurssiPerusTietoEdit::TallennaSolu(TCustomRyhCtrl* Sender, TObject* EditOlio, TRyhSarake* Sarake,
                                         const QString& OrigData0, const QString&) {
  const QString Data = OrigData0.trimmed();
  auto* k = dynamic_cast<TKurssi*>(EditOlio);
  TVakriKoulu* koulu = k ? k->Koulu() : nullptr;
  if (!k || !koulu || !Sarake) return true;
  QString virheet;
  QString tunniste;
  // Tells whether the strip is filled again at the end. The branches for grade, curriculum, unit
  // and contact teaching turn it off.
  bool paivita = true;
  if (dynamic_cast<TKurssiLkAsteSarake*>(Sarake)) {
    paivita = false;
    if (Data != k->LkAste()) {
      // Unchanged text sends nothing. A clash is counted instead of shown, so that a mass edit
      // over many courses gives one message, from StopEdit.
      if (koulu->CheckUusiKurssiTunniste(k->Lyhenne(), Data, k->KurssiKoodi(), k->Opsi(), tunniste, k))
        LahetaTunnisteella(k, 155, Data, tunniste);
      else
        ++FEditVirheita;
    }
  } else if (dynamic_cast<TOpsiSarake*>(Sarake)) {
    paivita = false;
    if (Data != k->Opsi()) {
      if (koulu->CheckUusiKurssiTunniste(k->Lyhenne(), k->LkAste(), k->KurssiKoodi(), Data, tunniste, k))
        LahetaTunnisteella(k, 167, Data, tunniste);
      else
        ++FEditVirheita;
    }
  } else if (dynamic_cast<TYksikkoSarake*>(Sarake)) {
    paivita = false;
    if (Data != k->Yksikko()) LahetaMuutosTeksti(168, k, Data);
  } else if (dynamic_cast<TKurssiLahiopetusSarake*>(Sarake)) {
    paivita = false;
    // Compared as parsed fractions and not as text.
    if (!MurtoEquals(StrToMurto(Data), k->KurssinLahiopetus())) LahetaMuutosTeksti(163, k, Data);
  } else if (dynamic_cast<TKurssiRyhmiaSarake*>(Sarake)) {
    // An empty cell means 0 groups. Text that is no number gives -1, and negative numbers are
    // ignored in the same way: \"3\" asks for 3 groups, \"abc\" does nothing.
    const int lkm = StrToIntDef(Data.isEmpty() ? QStringLiteral("0") : Data, -1);
    if (lkm >= 0) {
      TVakriKoulutManagerClient* talk = VakriTalk();
      const bool ok = talk && talk->AddRyhmia(koulu->KouluId(), QStringLiteral("TP"), OlioIdxBuf(k), lkm);
      VakriUpdateNow();
      // The message is left out in a mass edit, where it could come up for course after course.
      // The update above runs in either case, since some groups may have changed even when the
      // call failed.
      if (!ok && !(Sender && Sender->MultiEdit()))
        ShowOptionMessage(LocText(3334, QStringLiteral("Ryhmiä, joissa on vielä opiskelijoita, ei poistettu.")),
                          LocText(3333, QStringLiteral("Ryhmien poisto")), nullptr, 0, false, KpIkoniInfo,
                          Screen->ActiveForm());
    }
  } else if (dynamic_cast<TKurssiTyyppiSarake*>(Sarake)) {
    TVakriBaseClass* t = koulu->FindOlioByLyhenne(Data, koulu->KurssiTyypit(), virheet, k);
    // virheet is not empty here, so NaytaVirhe shows it and returns false, which stops a mass edit
    // at this course.
    if (!virheet.isEmpty()) return NaytaVirhe(virheet, QString());
    TVakriMuutos m;
    m.SetMuutosIdx(k->Idx());
    // No type and no error sends field 159 with empty data, so the course is left without a type.
    if (t)
      m.AddMuutosIdx(159, t->Idx());
    else
      m.AddMuutos(159, QByteArray());
    LahetaMuutokset(koulu, m.MuutosBuf());
  } else if (dynamic_cast<TSijoitusTyyppiSarake*>(Sarake)) {
    std::unique_ptr<TSafeTList> l = koulu->FindOliotByLyhenne(Data, koulu->SijoitusTyypit(), virheet, k);
    if (!virheet.isEmpty()) return NaytaVirhe(virheet, QString());
    // Just the first match is used, even when the typed text names several; no match sends empty
    // data.
    LahetaMuutos(162, k, l && l->Count() > 0 ? OlioIdxBuf(VakriOlio(l->Items(0))) : QByteArray());
  } else if (dynamic_cast<TDefaultOpettajaSarake*>(Sarake) || dynamic_cast<TDefaultHuoneSarake*>(Sarake) ||
             dynamic_cast<TDefaultMuutResurssitSarake*>(Sarake)) {
    const bool ope = dynamic_cast<TDefaultOpettajaSarake*>(Sarake) != nullptr;
    const bool hne = dynamic_cast<TDefaultHuoneSarake*>(Sarake) != nullptr;
    // Teachers go to field 164, rooms to 165 and other resources to 169. The three share the code
    // below, which searches the matching school list.
    const int kentta = ope ? 164 : hne ? 165 : 169;
    QByteArray arvo;
    // The whole list is sent, so what is typed replaces the earlier defaults, and an empty cell
    // clears them. A name that is not found returns before anything is sent.
    if (!Data.isEmpty()) {
      std::unique_ptr<TSafeTList> l = koulu->FindOliotByLyhenne(
          Data, ope ? koulu->Opettajat() : hne ? koulu->Huoneet() : koulu->MuutResurssit(), virheet, nullptr);
      if (!virheet.isEmpty()) return NaytaVirhe(virheet, QString());
      arvo = OlioListaIdxBuf(l.get());
    }
    LahetaMuutos(kentta, k, arvo);
  } else if (auto* s = dynamic_cast<TArviointiKerratSarake*>(Sarake)) {
    LahetaMuutos(82, k, OlioIdxBuf(s->FindArvKerta(Data, true)));
  } else if (dynamic_cast<TArviointiValiSarake*>(Sarake)) {
    LahetaMuutosTeksti(83, k, Data.isEmpty() ? QStringLiteral("0") : Data);
  } else if (dynamic_cast<TArviointikertojaSarake*>(Sarake)) {
    // The server gets \"-1\" for a typed 0 and \"0\" for an empty cell, so the two stay apart;
    // \"3\" goes as it is.
    LahetaMuutosTeksti(84, k, Data == QStringLiteral("0") ? QStringLiteral("-1") : Data.isEmpty() ? QStringLiteral("0") : Data);
  } else {
    return true;
  }
  if (paivita && OnSetTiedot) OnSetTiedot(this);
  return true;
}

// Reports the identifier clashes counted since the last edit ended: one gives text 3342, two or
// more give 3355. The counter must go back to 0, or the next edit would report them again.
void TKurssiPerusTietoEdit::StopEdit(TObject*) {
  if (FEditVirheita > 0) KpVirhe(FEditVirheita > 1 ? 3355 : 3342);
  FEditVirheita = 0;
}

// One selected course goes to the group form or, if it has a single group, can be filled at once.
// Two or more are handled as a mass action by conditions chosen in a dialog. An empty selection
// does nothing.
void TKurssiPerusTietoEdit::SijoitaRyhmaanClick(TObject*) {
  TResTiedotCtrl* g = ListaCtrl();
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!g || !Koulu() || !talk) return;
  TSafeTList* valitut = g->ValitutOliot();
  if (valitut->Count() == 1) {
    auto* k = dynamic_cast<TKurssi*>(VakriOlio(valitut->Items(0)));
    if (!k) return;
    // The question is asked only when there is one group and at least one choice to move. Any
    // answer but yes makes the condition false and goes on to the form.
    if (k->Ryhmat()->Count() == 1 && k->Valinnat()->Count() > 0 &&
        OptionRequest(LocText(3421, QStringLiteral("Kurssista on vain yksi ryhmä.#13#10Siirretäänkö kaikki "
                                                   "opiskelijat tähän ryhmään?")),
                      LocText(6582, QStringLiteral("Varmista valintojen tallennus")), nullptr, 0,
                      rqYesNo | rqNoDefault, false, KpIkoniKysymys, Screen->ActiveForm()) >= 0) {
      // The 1 is the value of the first box in the mass dialog below, the condition that the
      // course has just one group.
      if (!talk->AddRyhmaValintojaMassana(Koulu()->KouluId(), k->Idx(), 1, QByteArray()))
        IlmoitaHylatty(talk->ViimeisinVastaus());
      VakriUpdateNow();
      return;
    }
    // Made on first use and kept for later calls; the course is set again each time before it is
    // shown.
    if (!FOppFormi) {
      FOppFormi = std::make_unique<TJaaRyhmiinForm>();
      FOppFormi->SetTag(77);
      FOppFormi->SetKoulu(Koulu());
    }
    FOppFormi->SetKurssi(k);
    FOppFormi->ShowModal();
    return;
  }
  if (valitut->Count() < 2) return;
  TStringList laatikot;
  laatikot.Add(LocText(6583, QStringLiteral("Kurssista on tehty vain yksi ryhmä")));
  laatikot.Add(LocText(6584, QStringLiteral("Kurssin ryhmässä on vain saman luokan opiskelijoita (luokittain)")));
  laatikot.Add(LocText(9966, QStringLiteral("Saman luokan opiskelijoita on vain yhdessä kurssin ryhmässä")));
  const int vastaus = OptionRequest(
      LocText(6585, QStringLiteral("Kurssin opiskelijoiden siirto ryhmiin massatoimintona.#13#10Siirrä opiskelijan "
                                   "kurssivalinta ryhmään, jos..")),
      LocText(6582, QStringLiteral("Varmista valintojen tallennus")), &laatikot, 0, rqYesNo, true, KpIkoniKysymys,
      Screen->ActiveForm());
  // The ticked boxes come back as bits 1, 2 and 4, so the first and third together give 5. A
  // negative answer is a refusal, and 0 is a yes with no box ticked, which leaves no condition to
  // act on.
  if (vastaus <= 0) return;
  VakriSetSilentMode(true);
  try {
    for (int i = 0; i < valitut->Count(); ++i) {
      auto* k = dynamic_cast<TKurssi*>(VakriOlio(valitut->Items(i)));
      // Courses without groups or without choices have nothing to move and are passed over.
      if (!k || k->Ryhmat()->Count() == 0 || k->Valinnat()->Count() == 0) continue;
      if (!talk->AddRyhmaValintojaMassana(Koulu()->KouluId(), k->Idx(), static_cast<uint8_t>(vastaus), QByteArray()))
        IlmoitaHylatty(talk->ViimeisinVastaus());
      VakriUpdateNow();
    }
  } catch (...) {
    // Silent mode outlives this method, so it has to be ended on the error path as well before the
    // error goes on.
    VakriSetSilentMode(false);
    throw;
  }
  VakriSetSilentMode(false);
}

void TKurssiPerusTietoEdit::HaeValinnatClick(TObject*) {
  TResTiedotCtrl* g = ListaCtrl();
  TVakriKoulu* koulu = Koulu();
  if (!g || !koulu) return;
  // A list of its own, holding the selected rows that really are courses; if none are, the dialog
  // is not shown.
  TSafeTList kurssit;
  TSafeTList* valitut = g->ValitutOliot();
  for (int i = 0; i < valitut->Count(); ++i)
    if (auto* k = dynamic_cast<TKurssi*>(VakriOlio(valitut->Items(i)))) kurssit.Add(VakriItem(k));
  if (kurssit.Count() == 0) return;
  const QString otsikko = LocText(0, QStringLiteral("Hae kurssivalinnat rekisteristä"));
  TStringList laatikot;
  laatikot.Add(LocText(0, QStringLiteral("Aineet kurssien sijaan")));
  laatikot.Add(LocText(0, QStringLiteral("Ensi vuoden valinnat")));
  const int vastaus = OptionRequest(
      LocText(0, QStringLiteral("Haetaanko valituille kursseille opiskelijoiden kurssivalinnat rekisteristä?")),
      otsikko, &laatikot, 0, rqYesNo, false, KpIkoniKysymys, Screen->ActiveForm());
  // Here 0 is a valid answer, yes with neither box ticked, so only a negative one stops. Bit 1
  // asks for subjects instead of courses and bit 2 for next year's choices: 3 means both.
  if (vastaus < 0) return;
  const TKurssiValinnatTulos tulos =
      VakriPalvelut().LisaaKurssiValinnatRekisterista(koulu, &kurssit, (vastaus & 1) != 0, (vastaus & 2) != 0);
  QString viesti = Format(LocText(0, QStringLiteral("Kurssivalintoja lisättiin %d kurssille, yhteensä %d.")),
                          {tulos.Kursseja, tulos.Valintoja});
  // Courses whose choices were not stored are named in the same message, and the icon then changes
  // from information to warning. The list is rebuilt afterwards in both cases.
  if (!tulos.Hylatyt.isEmpty())
    viesti += QStringLiteral("\r\n") + LocText(0, QStringLiteral("Valintoja ei tallennettu kursseille:")) +
              QStringLiteral(" ") + tulos.Hylatyt.join(QStringLiteral(", "));
  ShowOptionMessage(viesti, otsikko, nullptr, 0, false, tulos.Hylatyt.isEmpty() ? KpIkoniInfo : KpIkoniVaroitus,
                    Screen->ActiveForm());
  Paivita();
}
