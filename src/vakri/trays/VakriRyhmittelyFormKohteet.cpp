// The grouping window's shown objects: the kind and name boxes, stepping
// through runs of names, the search-and-pick window, the shared queries,
// keeping the view across model updates and the restriction panel.
#include <algorithm>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/OptionReq.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaRyhmittely.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlRyh.h"
#include "vakri/infogrids/VakriMuutRyhCtrlJaksotus.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriIdxLista.h"
#include "vakri/trays/VakriHaeForm.h"
#include "vakri/trays/VakriRyhmittelyForm.h"
#include "vakri/trays/VakriRyhmittelyKoneCtrl.h"
#include "vakri/views/VakriZuzoderuzidRajaus.h"
#include "vakri/views/VakriHakuehdot.h"

namespace {

// The cast assumes the lists from LajinOliot hold TVakriBaseClass objects. This is also the naming
// callback given to VakriSeuraavaHakuehto, so stepping and searching compare the same long
// captions.
QString RyhKohdeNimi(void* Olio) { return static_cast<TVakriBaseClass*>(Olio)->LongCaption(); }

}  // namespace

// Kind -1 means the one selected in the kind box. With no selection it stays -1 and falls to the
// default branch, so callers must be ready for null, as they must when there is no school.
TSafeTList* TRyhForm::LajinOliot(int Laji) const {
  if (!FKoulu) return nullptr;
  if (Laji == -1) Laji = LajiCombo ? LajiCombo->ItemIndex() : -1;
  switch (Laji) {
    case 0: return FKoulu->Luokat();
    case 1: return FKoulu->Opettajat();
    case 2: return FKoulu->Huoneet();
    case 3: return FKoulu->Henkilokunta();
    case 4: return FKoulu->MuutResurssit();
    case 5: return FKoulu->Oppilaat();
    default: return nullptr;
  }
}

// Turns the text of the name box into the shown targets: matches names against the search terms,
// stores the hits in FLegoKohteet and then redraws. When nothing matches, the earlier targets stay
// in place. Sender tells a user's action from an internal refill, which passes null.
void TRyhForm::HaeNaytettavat(TObject* Sender) {
  // A requested kind is used once. TarjotinChanged leaves 0 here to ask for classes, and the reset
  // to -1 keeps later searches on the kind the user picks.
  if (FNaytettavaTyyppi >= 0 && FNaytettavaTyyppi < 6) LajiCombo->SetItemIndex(FNaytettavaTyyppi);
  FNaytettavaTyyppi = -1;
  FHakuLista = LajinOliot(-1);
  const int laji = LajiCombo->ItemIndex();
  // For classes and students the lego columns follow straight from the hits. For the other kinds
  // PaivitaRyhmittely collects them later from the chains it keeps.
  const bool luokkaLaji = laji == 0 || laji == 5;
  if (!FHakuLista) return;
  FLegoHaku = NimiCombo->Text();
  // The text is remembered for its kind before an empty one becomes "*", so LajiComboChange sees
  // an empty entry as nothing remembered.
  if (laji >= 0 && laji < FEdLajiValinnat->Count()) FEdLajiValinnat->Put(laji, FLegoHaku);
  if (FLegoHaku.isEmpty()) FLegoHaku = QStringLiteral("*");
  const QStringList ehdot = VakriHakuehdot(FLegoHaku);
  // One position per term, starting from 0. Later hits overwrite earlier ones, so a term matching
  // rows 2, 3 and 4 ends up with 4.
  FHakuKohdat.assign(static_cast<size_t>(ehdot.size()), 0);
  TSafeTList loydetyt;
  bool indeksiLoytyi = false;
  for (int i = 0; i < FHakuLista->Count(); ++i) {
    const QString nimi = RyhKohdeNimi(FHakuLista->Items(i));
    for (int j = 0; j < ehdot.size(); ++j)
      if (WildcardMatch(nimi, ehdot[j])) {
        loydetyt.Add(FHakuLista->Items(i));
        FHakuKohdat[static_cast<size_t>(j)] = i;
        if (FRyhCtrl && FHakuLista->Items(i) == FRyhCtrl->IndexLuokka()) indeksiLoytyi = true;
        // The first matching term claims the object, so one that fits two terms is still added
        // once and moves only the first term's position.
        break;
      }
  }
  // With no hit and no wildcard in the text, the first name that begins with the text is taken.
  // With the names 7A and 7B, typing 7 shows 7A alone.
  if (loydetyt.Count() == 0 && !FLegoHaku.contains(u'*')) {
    for (int i = 0; i < FHakuLista->Count(); ++i)
      if (WildcardMatch(RyhKohdeNimi(FHakuLista->Items(i)), FLegoHaku + u'*')) {
        loydetyt.Add(FHakuLista->Items(i));
        if (!FHakuKohdat.empty()) FHakuKohdat[0] = i;
        // The full name replaces the typed beginning only when a control started the search;
        // internal refills leave the text as it was.
        if (Sender) NimiCombo->SetText(RyhKohdeNimi(FHakuLista->Items(i)));
        if (FRyhCtrl && FHakuLista->Items(i) == FRyhCtrl->IndexLuokka()) indeksiLoytyi = true;
        break;
      }
  }
  if (loydetyt.Count() > 0) {
    FLegoKohteet->CopyFrom(loydetyt);
    if (luokkaLaji) {
      FLegoLuokat->Clear();
      for (int i = 0; i < loydetyt.Count(); ++i) {
        auto* o = static_cast<TVakriBaseClass*>(loydetyt.Items(i));
        TVakriBaseClass* lk = o;
        // A student is represented by the main class. Students without one give no column, and the
        // IndexOf test below makes classmates share a column.
        if (auto* opp = dynamic_cast<TResurssi*>(o)) lk = opp->MainRyhma();
        if (lk && FLegoLuokat->IndexOf(lk) < 0) FLegoLuokat->Add(lk);
      }
    }
    // The active class is dropped when it is not among the hits. PaivitaRyhmittely then falls back
    // to the first target.
    if (!indeksiLoytyi && FRyhCtrl) FRyhCtrl->SetIndexLuokka(nullptr);
    if (luokkaLaji) LuoLegoSarakkeet(true);
  }
  // The tray tab is refreshed even without hits, because its panel also shows the selected tray
  // and not just the targets.
  if (loydetyt.Count() > 0 || RyhmittelyTab->TabIndex() == 1) {
    PaivitaRyhmittely();
    PaivitaInfot();
  }
  // A text without hits is blanked unless the user is still in the box. TaytaNimiLista then
  // selects the first name and searches again; with an empty list the text stays empty, and this
  // test ends the round.
  if (loydetyt.Count() == 0 && !NimiCombo->Text().isEmpty() && !NimiCombo->Focused()) {
    NimiCombo->SetText(QString());
    TaytaNimiLista(nullptr);
  }
  // Focus moves to the grid, or else to the tray panel, only after a deliberate pick. While the
  // list is dropped down it stays in the box, so the user can go on browsing names.
  const bool napista = (Sender == NimiCombo && !NimiCombo->DroppedDown()) || Sender == Hae || Sender == Edellinen ||
                       Sender == Seuraava;
  if (napista && Active()) {
    if (FRyhCtrl && FRyhCtrl->CanFocus())
      FRyhCtrl->SetFocus();
    else if (FRyhKone && FRyhKone->CanFocus())
      FRyhKone->SetFocus();
  }
}

// Brings the name box in line with the current kind and runs the search. The text is chosen in
// this order: the first object that is Luokka or belongs to it, the text to be kept, the first
// row.
void TRyhForm::TaytaNimiLista(TRyhma* Luokka) {
  // The tray list comes first, since the search at the end refreshes the tray panel, which reads
  // the selected tray.
  if (RyhmittelyTab->TabIndex() == 1) PaivitaTarjotinLista();
  QString pidettava;
  // Text saved by HandleBeforeChange wins over what the box holds now, and is cleared so that it
  // counts for one refill only.
  if (!FNaytettavaTxt.isEmpty()) {
    pidettava = FNaytettavaTxt;
    FNaytettavaTxt.clear();
  } else if (!NimiCombo->Text().isEmpty()) {
    pidettava = NimiCombo->Text();
  }
  TSafeTList* lista = LajinOliot(-1);
  if (!lista) return;
  TStrings* rivit = NimiCombo->Items();
  QString valittava;
  for (int i = 0; i < lista->Count(); ++i) {
    auto* o = static_cast<TVakriBaseClass*>(lista->Items(i));
    const QString nimi = o->LongCaption();
    // Rows are rewritten in place and only where the name differs. Row i must stay object i of the
    // list, because SeuraavaClick uses the positions found by the search as row numbers.
    if (i < rivit->Count()) {
      if (rivit->Strings(i) != nimi) rivit->Put(i, nimi);
    } else {
      rivit->Add(nimi);
    }
    if (Luokka && valittava.isEmpty()) {
      auto* r = dynamic_cast<TResurssi*>(o);
      if (o == Luokka || (r && r->MainRyhma() == Luokka)) valittava = nimi;
    }
  }
  while (rivit->Count() > lista->Count()) rivit->Delete(rivit->Count() - 1);
  if (!valittava.isEmpty()) {
    NimiCombo->SetText(valittava);
  } else if (!pidettava.isEmpty() || rivit->Count() == 0 || NimiCombo->Focused()) {
    // An empty text is kept too while the box has focus, so a refill does not put a name under the
    // user's cursor.
    if (NimiCombo->Text() != pidettava) NimiCombo->SetText(pidettava);
  } else {
    NimiCombo->SetItemIndex(0);
  }
  // A kind without objects has nothing to search, so the grid is cleared here. Only the tray tab
  // still needs the search pass, for its panel.
  if (lista->Count() == 0) {
    NimiCombo->SetText(QString());
    if (FRyhCtrl) FRyhCtrl->Clear(0, true);
    if (RyhmittelyTab->TabIndex() == 1) HaeNaytettavat(nullptr);
  } else {
    HaeNaytettavat(nullptr);
  }
}

QString TRyhForm::SeuraavaHakuehto(int Suunta, const QString& Teksti) {
  // Before the first search FHakuLista is null, and the list of the current kind is used instead.
  return VakriSeuraavaHakuehto(FHakuLista ? FHakuLista : LajinOliot(-1), FHakuKohdat, Suunta, Teksti, RyhKohdeNimi);
}

void TRyhForm::NimiComboKeyPress(QChar& Key) {
  if (Key != QChar(13)) return;
  // Zeroing the key marks Enter as handled, so the edit control does not process it further.
  Key = QChar(0);
  if (NimiCombo->Text().isEmpty()) {
    NimiCombo->SetText(QStringLiteral("*"));
    NimiCombo->SelectAll();
  }
  HaeNaytettavat(NimiCombo);
}

void TRyhForm::NimiComboClick() { HaeNaytettavat(NimiCombo); }

// Switching between classes and students carries the view over. FLegoKohteet still holds the old
// kind's targets here, because no new search has run yet.
void TRyhForm::LajiComboChange() {
  const int laji = LajiCombo->ItemIndex();
  TRyhma* luokka = nullptr;
  // This works only from a single target. With class 7A alone on show, a switch to students
  // selects the first student whose main class is 7A; a student leads back to the main class in
  // the same way.
  if (FLegoKohteet->Count() == 1 && (laji == 0 || laji == 5)) {
    auto* o = static_cast<TVakriBaseClass*>(FLegoKohteet->Items(0));
    if (auto* opp = dynamic_cast<TOppilas*>(o); opp && laji == 0) luokka = opp->MainRyhma();
    if (auto* lk = dynamic_cast<TRyhma*>(o); lk && laji == 5) luokka = lk;
  }
  const QString ed = laji >= 0 && laji < FEdLajiValinnat->Count() ? FEdLajiValinnat->Strings(laji) : QString();
  // The text must be set before TaytaNimiLista, which keeps it if no class was carried over. The
  // kind's last search comes first, then the name of its first object.
  if (!ed.isEmpty()) {
    NimiCombo->SetText(ed);
  } else if (TSafeTList* l = LajinOliot(laji); l && l->Count() > 0) {
    NimiCombo->SetText(RyhKohdeNimi(l->Items(0)));
  }
  TaytaNimiLista(luokka);
  AlustaNakyma(true);
}

// Moves to the next or previous target and searches again, which also updates the position for the
// next step. Nothing happens before a search has filled FHakuKohdat.
void TRyhForm::SeuraavaClick(TObject* Sender) {
  if (FHakuKohdat.empty()) return;
  const int suunta = Sender == Edellinen ? -1 : 1;
  const QString teksti = NimiCombo->Text();
  // Lists and wildcards cover several names, so the whole search text is moved on. A plain name
  // just goes one row up or down.
  if (teksti.contains(u',') || teksti.contains(u'*')) {
    NimiCombo->SetText(SeuraavaHakuehto(suunta, teksti));
  } else {
    const int n = NimiCombo->Items()->Count();
    if (n == 0) return;
    int i = FHakuKohdat[0] + suunta;
    // Stepping wraps around: with 30 rows, next from 29 gives 0 and previous from 0 gives 29. A
    // position left over from a longer list also lands on 0.
    if (i >= n) i = 0;
    if (i < 0) i = n - 1;
    NimiCombo->SetItemIndex(i);
  }
  HaeNaytettavat(Sender);
}

// The direction is read from the sender, so the button itself must be passed on.
void TRyhForm::EdellinenClick(TObject* Sender) { SeuraavaClick(Sender); }

// Passes the current search to the shared picking window and takes the result back. The settings
// are given on each opening, before Init, because the window may still hold those of an earlier
// use.
void TRyhForm::HaeClick(TObject* Sender) {
  THaeForm* f = JaettuHaeForm();
  if (!f) return;
  f->SetTag(VakriIkkunaTag);
  f->SetKoulu(FKoulu);
  f->SetMoniValinta(true);
  f->SetNakyvat(QStringLiteral("111111"));
  f->SetHakurivi(NimiCombo->Text());
  f->SetHaeOppLk(false);
  f->SetHakuKohteet(FLegoKohteet.get());
  // Without a kind selected the index is -1, which would turn into 255 in the unsigned byte, hence
  // the lower bound of 0.
  f->SetHakuLaji(static_cast<uint8_t>(std::max(LajiCombo->ItemIndex(), 0)));
  f->Init();
  // Over this window: the shared window has no owner of its own.
  f->SetPosition(poDesigned);
  CenterForm(f, this);
  if (f->ShowModal() != 1) return;
  TTabSheet* sivu = f->HaeTabs ? f->HaeTabs->ActivePage() : nullptr;
  // The page's Tag carries the kind index. Without an active page the kind stays as it was.
  const int tabi = sivu ? static_cast<int>(sivu->Tag()) : LajiCombo->ItemIndex();
  if (tabi != LajiCombo->ItemIndex() && tabi >= 0 && tabi < 6) {
    LajiCombo->SetItemIndex(tabi);
    TaytaNimiLista(nullptr);
  }
  // Set only after TaytaNimiLista, which chooses a text of its own and searches with it; the other
  // way round the picked text could be lost.
  NimiCombo->SetText(f->Hakurivi());
  HaeNaytettavat(Sender);
}

// ---------------------------------------------------------------------------
// Queries

void TRyhForm::LuoRyhmittelyHaku() {
  TVakriHakija* hakija = VakriHakija();
  if (!hakija || !FKoulu || !FRyhCtrl) return;
  // For "*", which an empty search text also becomes, an empty buffer is sent and no index list is
  // built.
  const QByteArray kohteet = FLegoHaku == QStringLiteral("*") ? QByteArray() : OlioListaIdxBuf(FLegoKohteet.get());
  const bool opettajat = LajiCombo->ItemIndex() == 1;
  // The menu items say what to hide while the query asks what to include, so each check is
  // negated.
  const bool myosMuutJJarj = !PiilotaMuutJJarj->Checked();
  const bool myosMuutKoulut = !PiilotaMuutKoulut->Checked();
  TRyhmiteltavatHaku* uusi = hakija->AddRyhmiteltavatHaku(
      FRyhCtrl, FKoulu, kohteet, OlioIdx(FJaksoJarj), Jaksotus->Checked() ? 0 : OlioIdx(FJakso),
      !PiilotaSijoitetut->Checked(), opettajat ? !PiilotaMuuTyoOpe->Checked() : !PiilotaMuuTyo->Checked(),
      !PiilotaVaraukset->Checked(), myosMuutJJarj, myosMuutKoulut);
  // The grid holds the registration (a repeated query releases the extra one).
  FRyhCtrl->AddHaku(uusi);
  // Queries for other schools are added only if neither other period arrangements nor other
  // schools are hidden.
  if (uusi && myosMuutJJarj && myosMuutKoulut) uusi->AddToistenKoulujenHaut(FLegoKohteet.get(), TPvmArray());
}

void TRyhForm::LuoTarjotinHaku() {
  TVakriHakija* hakija = VakriHakija();
  if (!hakija || !FRyhKone) return;
  const QByteArray kohteet = FLegoHaku == QStringLiteral("*") ? QByteArray() : OlioListaIdxBuf(FLegoKohteet.get());
  TTarjotin* t = FRyhKone->ValittuTarjotin();
  TTarjotinHaku* uusi =
      hakija->AddTarjotinHaku(FRyhKone, FRyhKone->Koulu(), kohteet, t ? OlioIdxBuf(t) : QByteArray(), false);
  // The panel holds one reference; while it lives only this lets go of it
  // (SetTarjotinHaku just takes the new one). Read after the request: a
  // refresh run inside it (a change notice) may already have handed the
  // panel this query.
  if (FRyhKone->TarjotinHaku() == uusi) {
    // The same query came back, so the request has only added a second reference. Dropping it
    // leaves the panel with one.
    hakija->FreeHaku(FRyhKone, uusi);
  } else {
    if (FRyhKone->TarjotinHaku()) hakija->FreeHaku(FRyhKone, FRyhKone->TarjotinHaku());
    FRyhKone->SetTarjotinHaku(uusi);
  }
}

// ---------------------------------------------------------------------------
// Model updates

void TRyhForm::HandleBeforeChange(TObject*) {
  FJaksoIdx = OlioIdx(FJakso);
  FJJarjIdx = OlioIdx(FJaksoJarj);
  FTarjIdx = FRyhKone ? OlioIdx(FRyhKone->ValittuTarjotin()) : 0;
  FNaytettavaTxt = NimiCombo->Text();
  FLegoKohteetIdx = OlioListaIdxArray(FLegoKohteet.get());
  FLegoLuokatIdx = OlioListaIdxArray(FLegoLuokat.get());
  // Selected chains are remembered by checksum, which lets the later comparison work on their
  // content and not on object identity.
  FModKetjuCrc.clear();
  if (FRyhCtrl)
    for (int i = 0; i < FRyhCtrl->ValitutOliot()->Count(); ++i)
      if (auto* k = dynamic_cast<TPalkkiKetju*>(static_cast<TObject*>(FRyhCtrl->ValitutOliot()->Items(i))))
        FModKetjuCrc.push_back(k->KetjuSimpleCrc());
  if (FRyhKone) FRyhKone->HandleBeforeChange(this);
  if (FRyhCtrl) FRyhCtrl->HandleBeforeChange(this);
}

// Rebuilds the view in a fixed order: targets, period, tray, then names with their search and
// redraw, and last the helper panel, which depends on the refreshed selection.
void TRyhForm::HandleAfterChange(TObject*) {
  if (!FKoulu || !FRyhCtrl) return;
  // The found classes and targets again by their indices: deleted ones drop
  // out before anything below reads them.
  OliotIndekseista(FKoulu, FLegoKohteetIdx, *FLegoKohteet);
  OliotIndekseista(FKoulu, FLegoLuokatIdx, *FLegoLuokat);
  auto* jakso = dynamic_cast<TJakso*>(FJaksoIdx ? FKoulu->FindOlio(FJaksoIdx, vakrityyppi::Jakso) : nullptr);
  auto* jjarj = dynamic_cast<TJaksoJarj*>(FJJarjIdx ? FKoulu->FindOlio(FJJarjIdx, vakrityyppi::JaksoJarj) : nullptr);
  // Index 0 means no period was selected, which is not a loss. Only a period that had an index and
  // can't be found, or a missing arrangement, leads to the full reset.
  if ((!jakso && FJaksoIdx) || !jjarj) {
    if (!jjarj) jjarj = FKoulu->DefaultJaksoJarj();
    // Editing ends before the columns go, so no editor is left open on a removed column.
    FJaksCtrl->StopEdit(nullptr);
    FJaksCtrl->TyhjaaSarakkeet();
    AsetaJakso(jakso, jjarj, true);
  } else {
    FJakso = jakso;
    AsetaRuudukoidenJakso(jakso);
  }
  if (FRyhKone)
    FRyhKone->SetValittuTarjotin(
        dynamic_cast<TTarjotin*>(FTarjIdx ? FKoulu->FindOlio(FTarjIdx, vakrityyppi::Tarjotin) : nullptr));
  TaytaNimiLista(nullptr);
  TRyhApuLista& apu = FRyhCtrl->ApuLista();
  if (ApuPaneeli->Width() > 0 && apu.ValCtrl) {
    apu.ModPalkki = nullptr;
    TSafeTList* valitut = FRyhCtrl->ValitutOliot();
    // The selection counts as changed if it is empty, its size differs or an old checksum is
    // missing. From chains a and b to a and c the size is still 2, but b is not found. Order does
    // not matter.
    bool muuttui = valitut->Count() == 0 || valitut->Count() != static_cast<int>(FModKetjuCrc.size());
    for (uint32_t crc : FModKetjuCrc) {
      bool loytyi = false;
      for (int i = 0; i < valitut->Count() && !loytyi; ++i)
        if (auto* k = dynamic_cast<TPalkkiKetju*>(static_cast<TObject*>(valitut->Items(i))))
          loytyi = k->KetjuSimpleCrc() == crc;
      muuttui = muuttui || !loytyi;
    }
    if (muuttui) {
      Hylkaa->Click();
    } else if (KurCtrl->OnChange) {
      // There is at least one selected object here, as an empty selection was counted as changed
      // above.
      apu.ModPalkki = static_cast<TObject*>(valitut->Items(0));
      KurCtrl->OnChange(KurCtrl);
      KurCtrl->Invalidate();
    } else {
      apu.ValCtrl->PaintRivit(false);
    }
  }
}

// The buffer is stored even before the window is ready, when there is no grid to apply it to.
void TRyhForm::SetValitutOliot(const QByteArray& Buffer, int DoPaint) {
  FValitutOliot = Buffer;
  if (!FRyhCtrl || !FInitDone) return;
  FRyhCtrl->SetValitutOliotBuffer(Buffer);
  FRyhCtrl->UpdateScrollByValitutOliot();
  if (DoPaint) FRyhCtrl->PaintRivit(true);
}

// Finds the counterpart of the shown targets in another school through their identifiers. Targets
// and identifiers are tried in order, and the first acceptable match wins.
TVakriBaseClass* TRyhForm::FindNaytettavaOlio(TVakriKoulu* EtsiKoulu, TPalkki* EtsiPalkki) const {
  if (!EtsiKoulu) return nullptr;
  for (int i = 0; i < FLegoKohteet->Count(); ++i) {
    auto* o = static_cast<TVakriBaseClass*>(FLegoKohteet->Items(i));
    TResTunnisteet tunnisteet;
    o->FindTunnisteet(tunnisteet);
    const bool luokka = dynamic_cast<TRyhma*>(o) != nullptr;
    for (const QString& t : tunnisteet) {
      TResurssi* r = EtsiKoulu->FindResurssi(t, 0);
      if (!r) continue;
      // For a class target a match counts only if it takes part in the given chain bar; otherwise
      // the next identifier is tried.
      if (luokka && EtsiPalkki && !EtsiPalkki->OppilasExists(r, true, thVakriUser, true)) continue;
      // An identifier of a class can lead to a student in the other school. The student's main
      // class is then the answer, if there is one.
      if (luokka && dynamic_cast<TOppilas*>(r) && r->MainRyhma()) return r->MainRyhma();
      return r;
    }
  }
  return nullptr;
}

uint32_t TRyhForm::FindNaytettava(TVakriKoulu* Koulu, TPalkki* Palkki) const {
  // Before any search has given targets, the object the window was asked to show is translated
  // instead.
  if (FLegoKohteet->Count() == 0) return VastaavaResurssi(FKoulu, FNaytettavaOlio, Koulu);
  return OlioIdx(FindNaytettavaOlio(Koulu, Palkki));
}

// ---------------------------------------------------------------------------
// Active class or resource

void TRyhForm::TaytaAktiivinenKohdeMenu(TMenuItem* Item) {
  if (!Item) return;
  Item->Clear();
  const bool luokat = LajiCombo->ItemIndex() == 0;
  if (FLegoKohteet->Count() > 1) {
    Item->SetCaption(luokat ? LocText(10975, QStringLiteral("Valitse aktiivinen luokka")) + QStringLiteral("...")
                            : LocText(10974, QStringLiteral("Valitse aktiivinen resurssi")) + QStringLiteral("..."));
    // At most 102 entries, so a wide search such as "*" does not produce an endless menu.
    const int n = std::min(FLegoKohteet->Count(), 102);
    for (int i = 0; i < n; ++i) {
      auto* o = static_cast<TVakriBaseClass*>(FLegoKohteet->Items(i));
      auto* m = new TMenuItem(Item);
      m->SetCaption(o->LongCaption());
      m->SetRadioItem(true);
      // The tag holds the object's index and not a pointer, so a click looks the object up again
      // and does nothing if it has been deleted.
      m->SetTag(static_cast<intptr_t>(OlioIdx(o)));
      m->SetChecked(luokat ? static_cast<TVakriBaseClass*>(FRyhCtrl->IndexLuokka()) == o
                           : static_cast<TVakriBaseClass*>(FRyhCtrl->IndexMuuResurssi()) == o);
      m->OnClick = [this](TObject* S) { LegoPopPopupClick(S); };
      Item->Add(m);
    }
  }
  Item->SetVisible(Item->Count() > 0);
}

void TRyhForm::LegoPopPopupClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  if (!m || !FKoulu || !FRyhCtrl) return;
  TVakriBaseClass* o = FKoulu->FindOlio(static_cast<uint32_t>(m->Tag()), 0);
  if (!o) return;
  if (LajiCombo->ItemIndex() == 0) {
    // Choosing the target that is already active changes nothing.
    if (auto* lk = dynamic_cast<TRyhma*>(o); lk && lk != FRyhCtrl->IndexLuokka()) FRyhCtrl->SetIndexLuokka(lk);
  } else if (auto* r = dynamic_cast<TResurssi*>(o); r && r != FRyhCtrl->IndexMuuResurssi()) {
    FRyhCtrl->SetIndexMuuResurssi(r);
  }
}

TCustomRyhCtrl* TRyhForm::ApuListaCtrl() { return FRyhCtrl ? FRyhCtrl->ApuLista().ValCtrl : nullptr; }

// ---------------------------------------------------------------------------
// Restriction panel

void TRyhForm::RajausPainikeClick() {
  const bool alas = RajausPainike->Down();
  // Closing is refused while a text or a search restricts the view. Otherwise chains could stay
  // hidden with the reason out of sight.
  if (!alas && (!NaytaTxt->Text().isEmpty() || !PiilotaTxt->Text().isEmpty() ||
                (FRyhCtrl && !FRyhCtrl->SelkarHaku().isEmpty()))) {
    RajausPainike->SetDown(true);
    return;
  }
  RajausPaneeli->SetVisible(alas);
  RajausMenu->SetChecked(alas);
  if (alas && NaytaTxt->CanFocus()) NaytaTxt->SetFocus();
  SovitaPaneelit();
  TallennaAsetukset(true);
}

void TRyhForm::RajausMenuClick() {
  // The menu flips the button and reuses its handler, so a refused closing brings the button back
  // down here as well.
  RajausPainike->SetDown(!RajausPainike->Down());
  RajausPainikeClick();
}

void TRyhForm::TeeRajausClick() { PaivitaRajaus(); }

void TRyhForm::mnuRajaaClick(TObject*) {
  TRyhSarake* s = FRyhCtrl ? FRyhCtrl->HeaderPopupSarake() : nullptr;
  // Columns that can't be used for filtering are not in the box, so their caption is not found and
  // the user gets a message.
  const int i = s ? SarakeCombo->Items()->IndexOf(s->Caption()) : -1;
  if (i < 0) {
    ShowOptionMessage(LocText(8856, QStringLiteral("Tämän sarakkeen mukaan ei voi rajata tietoja.")),
                      LocText(8857, QStringLiteral("Tietojen rajaus")), nullptr, 0, false, 32516,
                      Screen->ActiveForm());
    return;
  }
  if (!RajausPaneeli->Visible()) {
    RajausPainike->SetDown(true);
    RajausPainikeClick();
  }
  // Set directly along with the box. SarakeComboChange would find the same caption and return
  // without clearing the texts.
  FFilterSarake = s;
  SarakeCombo->SetItemIndex(i);
  NaytaTxt->SetText(QString());
  PiilotaTxt->SetText(QString());
  if (NaytaTxt->CanFocus()) NaytaTxt->SetFocus();
  // Yellow points to the field waiting for input; PaivitaRajaus turns it white again.
  NaytaTxt->SetColor(clYellow);
}

void TRyhForm::PaivitaSelkarHakuLabel() {
  if (!FRyhCtrl || !SelkarHakuLbl) return;
  const QString haku = FRyhCtrl->SelkarHakuAsText();
  AsetaHakuLabel(SelkarHakuLbl, haku, FRyhCtrl->SelkarHakuTarkenne(),
                 FRyhCtrl->SelkarHakuEnabled() && RyhmittelyTab->TabIndex() != 1);
  if (FRyhCtrl->SelkarHaku().isEmpty()) return;
  // An active search opens the panel, because its label is shown there.
  if (!RajausPaneeli->Visible()) {
    RajausPainike->SetDown(true);
    RajausPainikeClick();
  }
  const int tila = SarakeCombo->Left() - 1 - SelkarHakuLbl->Left();
  QString teksti = SelkarHakuLbl->Caption();
  bool lyhennetty = false;
  // Each round removes four characters and adds three dots, so the text gets one shorter:
  // Matematiikka, 12 characters, becomes Matemati... with 11, then Matemat... with 10. It stops at
  // the bare dots at the latest.
  while (teksti.size() > 3 && SelkarHakuLbl->Canvas() && SelkarHakuLbl->Canvas()->TextWidth(teksti) > tila) {
    teksti = teksti.left(teksti.size() - 4) + QStringLiteral("...");
    lyhennetty = true;
  }
  SelkarHakuLbl->SetCaption(teksti);
  // The hint is needed only when the label no longer shows the whole text.
  SelkarHakuLbl->SetShowHint(lyhennetty);
}

// The search is applied to chains in PaivitaRyhmittely through FilterSelkarHaku, so a new one
// needs a regrouping and not just a new label.
void TRyhForm::SelkarHakuMuuttui() {
  PaivitaSelkarHakuLabel();
  PaivitaRyhmittely();
}
