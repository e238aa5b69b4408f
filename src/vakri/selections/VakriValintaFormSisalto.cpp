// What the course-selection window shows: the chosen classes, the shared
// queries behind its grids, the choice columns with their filters and
// pages, the student list and the per-student view's inputs.
#include <algorithm>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/SpeechBubbleCtrl.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "platform/SystemMetrics.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaValinnat.h"
#include "vakri/engines/VakriHakijaVvt.h"
#include "vakri/model/VakriBase.h"
#include "vakri/selections/VakriOppValintaCtrl.h"
#include "vakri/selections/VakriValintaCtrl.h"
#include "vakri/selections/VakriValintaForm.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/trays/VakriHaeForm.h"
#include "vakri/views/VakriHakuehdot.h"

namespace {

// Finds the classes that match the search text and builds the window's contents from them.
// HaeLuokat is the centre: the combo box, the arrow buttons and the search window all lead to it,
// and it stores the found classes, starts the queries in LuoHaut and redraws through
// PaivitaNakyma. A redraw handles the columns or the per-student view before the student list,
// because the list may depend on the columns shown. The filter lists, the page number and the list
// of changed groups are shared state: NollaaHaku resets the last two before a new search.
QString ValSisNimi(void* Olio) { return static_cast<TVakriBaseClass*>(VakriOlio(Olio))->Caption(); }

// True as soon as one class is in both lists; a null first list counts as empty.
bool ValSisLuokissa(const TSafeTList* Luokat, const TSafeTList* Valitut) {
  for (int i = 0; Luokat && i < Luokat->Count(); ++i)
    if (Valitut->IndexOf(Luokat->Items(i)) >= 0) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// The chosen classes

void TValForm::NollaaHaku() {
  if (FOppNimiCtrl) FOppNimiCtrl->PoistaValinnat();
  FMuokkausRyhmat->Clear();
  // A page number of the old search could lie past the end of the new result.
  FAktSivuNro = FRyhSivuNro = FKurSivuNro = 1;
}

void TValForm::TaytaLuokat() {
  if (!FKoulu) return;
  QString pidettava;
  // A text set from outside is used once and then cleared. With a type above 0 the text is dropped
  // and the box falls back to the first class.
  if (!FNaytettavaTxt.isEmpty()) {
    if (FNaytettavaTyyppi <= 0) pidettava = FNaytettavaTxt;
    FNaytettavaTxt.clear();
    FNaytettavaTyyppi = 0;
  } else {
    pidettava = NimiCombo->Text();
  }
  TSafeTList* lista = FKoulu->Luokat();
  TStrings* rivit = NimiCombo->Items();
  // Rows are rewritten only where the name differs. With 3 classes and 5 old rows, rows 0 to 2 are
  // compared and the last two deleted.
  for (int i = 0; i < lista->Count(); ++i) {
    const QString nimi = ValSisNimi(lista->Items(i));
    if (i < rivit->Count()) {
      if (rivit->Strings(i) != nimi) rivit->Put(i, nimi);
    } else {
      rivit->Add(nimi);
    }
  }
  while (rivit->Count() > lista->Count()) rivit->Delete(rivit->Count() - 1);
  // With nothing to keep, the first class is taken, but not while the user is in the box, where an
  // empty text may be the start of typing.
  if (pidettava.isEmpty() && rivit->Count() > 0 && !NimiCombo->Focused())
    NimiCombo->SetItemIndex(0);
  else if (NimiCombo->Text() != pidettava)
    NimiCombo->SetText(pidettava);
  // The null sender marks a search the user did not start: the text is not completed and the focus
  // does not move.
  if (lista->Count() > 0) HaeLuokat(nullptr);
}

void TValForm::HaeLuokat(TObject* Sender) {
  if (!FKoulu) return;
  FHakuLista = FKoulu->Luokat();
  const QString teksti = NimiCombo->Text();
  FEdLajiValinnat->Put(0, teksti);
  const QStringList ehdot = VakriHakuehdot(teksti);
  // One place per search pattern, -1 until a class matches it. SeuraavaClick steps from these
  // indices.
  FHakuKohdat.assign(static_cast<size_t>(ehdot.size()), -1);
  TSafeTList loydetyt;
  for (int i = 0; i < FHakuLista->Count(); ++i) {
    const QString nimi = ValSisNimi(FHakuLista->Items(i));
    // The break gives a class to the first pattern it matches, so it is found once. With the
    // patterns 7A and 8* and the classes 7A, 8A, 8B the places become 0 and 2: the last match of
    // each pattern stays.
    for (int j = 0; j < ehdot.size(); ++j)
      if (WildcardMatch(nimi, ehdot[j])) {
        loydetyt.Add(FHakuLista->Items(i));
        FHakuKohdat[static_cast<size_t>(j)] = i;
        break;
      }
  }
  // Without a hit the text is tried as the beginning of a name, and only the first such class is
  // taken: 7 finds 7A but not 7B. An empty text finds the first class of the school.
  if (loydetyt.Count() == 0 && !teksti.contains(u'*')) {
    for (int i = 0; i < FHakuLista->Count(); ++i)
      if (WildcardMatch(ValSisNimi(FHakuLista->Items(i)), teksti + u'*')) {
        loydetyt.Add(FHakuLista->Items(i));
        // The text may have given no patterns at all, and then place 0 must be made first.
        if (FHakuKohdat.empty()) FHakuKohdat.assign(1, -1);
        FHakuKohdat[0] = i;
        if (Sender) NimiCombo->SetText(ValSisNimi(FHakuLista->Items(i)));
        break;
      }
  }
  if (loydetyt.Count() > 0) {
    FLegoKohteet->CopyFrom(loydetyt);
    FLegoLuokat->CopyFrom(loydetyt);
    // The index class may not point to a class outside the new result.
    if (FValCtrl && FValCtrl->IndexLuokka() && loydetyt.IndexOf(VakriItem(FValCtrl->IndexLuokka())) < 0)
      FValCtrl->SetIndexLuokka(nullptr);
    // The queries come first, as the columns are filled from their results.
    LuoHaut();
    PaivitaNakyma();
  } else if (!teksti.isEmpty() && !NimiCombo->Focused()) {
    // A text that finds nothing is cleared and TaytaLuokat picks the first class, which brings the
    // search back here with a name from the list. While the box has the focus the text is left for
    // the user to finish.
    NimiCombo->SetText(QString());
    TaytaLuokat();
    return;
  }
  // The focus moves to the student list only after a search the user finished. Browsing the open
  // drop-down list keeps it in the box.
  const bool napista = (Sender == NimiCombo && !NimiCombo->DroppedDown()) || Sender == Hae || Sender == Edellinen ||
                       Sender == Seuraava;
  if (napista && Active() && FOppNimiCtrl && FOppNimiCtrl->CanFocus()) FOppNimiCtrl->SetFocus();
}

QString TValForm::SiirraHakua(int Suunta) {
  return VakriSeuraavaHakuehto(FHakuLista, FHakuKohdat, Suunta, NimiCombo->Text(), ValSisNimi);
}

void TValForm::NimiComboKeyPress(QChar& Key) {
  if (Key != QChar(13)) return;
  // Enter is used up here and not passed on as a character.
  Key = QChar(0);
  // Enter in an empty box means all classes; without the asterisk the search would take just the
  // first one.
  if (NimiCombo->Text().isEmpty()) {
    NimiCombo->SetText(QStringLiteral("*"));
    NimiCombo->SelectAll();
  }
  // Must come before the search, which already draws the columns by the page number and the
  // changed groups.
  NollaaHaku();
  HaeLuokat(NimiCombo);
}

void TValForm::NimiComboSelect() {
  NollaaHaku();
  HaeLuokat(NimiCombo);
}

void TValForm::SeuraavaClick(TObject* Sender) {
  NollaaHaku();
  // True also for an empty list, so place 0 exists further down.
  if (std::none_of(FHakuKohdat.begin(), FHakuKohdat.end(), [](int32_t k) { return k >= 0; })) return;
  const int suunta = Sender == Edellinen ? -1 : 1;
  const QString teksti = NimiCombo->Text();
  // A list or a wildcard is moved on as a search text, a single name by its row in the box.
  if (teksti.contains(u',') || teksti.contains(u'*')) {
    NimiCombo->SetText(SiirraHakua(suunta));
  } else {
    const int n = NimiCombo->Items()->Count();
    if (n == 0) return;
    // The combo rows follow the order of the school's classes, so the stored index is also a row.
    // The ends wrap: with 5 classes, 4 + 1 gives 0 and 0 - 1 gives 4.
    int i = FHakuKohdat[0] + suunta;
    if (i >= n) i = 0;
    if (i < 0) i = n - 1;
    NimiCombo->SetItemIndex(i);
  }
  HaeLuokat(Sender);
}

void TValForm::HaeClick(TObject*) {
  THaeForm* f = JaettuHaeForm();
  if (!f) return;
  // The window is shared with other openers, so each setting is given again before Init.
  f->SetTag(VakriIkkunaTag);
  f->SetKoulu(FKoulu);
  f->SetMoniValinta(true);
  f->SetNakyvat(QStringLiteral("010001"));
  f->SetHaeOppLk(true);
  f->SetHakurivi(NimiCombo->Text());
  f->SetHakuLaji(0);
  f->SetHakuKohteet(FLegoKohteet.get());
  f->Init();
  // The shared window is centred over this one, not the last opener.
  f->SetParentForm(this);
  f->SetPosition(poOwnerFormCenter);
  // Any other result than 1 leaves the present search as it was.
  if (f->ShowModal() != 1) return;
  NimiCombo->SetText(f->Hakurivi());
  HaeLuokat(Hae);
}

// ---------------------------------------------------------------------------
// Queries and refresh

void TValForm::LuoHaut() {
  TVakriHakija* h = VakriHakija();
  if (!h || !FKoulu || !FValCtrl) return;
  const bool kaikki = NimiCombo->Text() == QLatin1String("*");
  // The asterisk goes to the query only when all classes are chosen and the class-level option is
  // off; otherwise the found classes are sent as indices.
  const QByteArray kohteet =
      mnuLkAsteRyhmat->Checked() || !kaikki ? OlioListaIdxBuf(FLegoKohteet.get()) : QByteArrayLiteral("*");
  // The period index is 0 when no period is chosen.
  FValCtrl->AddHaku(h->AddValinnatHaku(FValCtrl, FKoulu, kohteet, FJakso ? FJakso->Idx() : 0,
                                       FHakuMode == hmKurssi, mnuLkAsteRyhmat->Checked()));
  if (FOppNimiCtrl) FOppNimiCtrl->AddHaku(h->AddOppilaanVvtHaku(FOppNimiCtrl, FKoulu));
}

void TValForm::PaivitaNakyma() {
  // The flag stops a refresh from starting inside another one, which would replace the filter
  // lists while they are in use.
  if (!FShown || FPaivittaa) return;
  FPaivittaa = true;
  // The patterns are read once per refresh and released at its end, so the tests for each column
  // and student need not parse the fields.
  ParseSearchPatterns(FilterEdit->Text(), FFiltterit, true);
  ParseSearchPatterns(NotFilterEdit->Text(), FNotFiltterit, true);
  ParseSearchPatterns(NimiFilterEdit->Text(), FNimiFiltterit, true);
  if (FValintaMode == vmOppilaskoht)
    PaivitaOppValinnat();
  else
    PaivitaSarakkeet();
  // After the columns, since OppilasNakyy may ask the columns for the student's choices.
  PaivitaOppilaat();
  FFiltterit.reset();
  FNotFiltterit.reset();
  FNimiFiltterit.reset();
  FFilterChanged = false;
  FPaivittaa = false;
}

// Rounds the text width to the nearest ten and adds ten, with 30 as the least: 44 gives 50, 45
// gives 60, and 12 would give 20 and becomes 30.
int TValForm::SarakeLeveys(int TekstiLeveys) { return std::max(30, (TekstiLeveys + 5) / 10 * 10 + 10); }

bool TValForm::SarakeNakyy(TVakriBaseClass* Olio) {
  const bool kaikki = NimiCombo->Text() == QLatin1String("*");
  auto* ryhma = dynamic_cast<TRyhma*>(Olio);
  auto* kurssi = dynamic_cast<TKurssi*>(Olio);
  // A group changed here keeps its column although its last choice from the
  // chosen classes is gone.
  const bool muokattu =
      ryhma && FValintaMode == vmNormaali && FMuokkausRyhmat->IndexOf(VakriItem(ryhma)) >= 0;
  // The exemption of a changed group holds for this filter only; the ones below can still hide it.
  if (mnuVainValitut->Checked() && !muokattu) {
    bool nakyy = false;
    if (ryhma) {
      // With all classes shown, any student in the group or any choice of its course is enough,
      // also from students who have no class.
      if (kaikki && (ryhma->OppCount(false) > 0 ||
                     (ryhma->Kurssi() && ryhma->Kurssi()->Valinnat() && ryhma->Kurssi()->Valinnat()->Count() > 0)))
        nakyy = true;
      if (!nakyy) {
        // The lists from LkList and LkListKurssiValinnat belong to the caller, and unique_ptr
        // frees them.
        std::unique_ptr<TSafeTList> lk(ryhma->LkList());
        nakyy = ValSisLuokissa(lk.get(), FLegoLuokat.get());
      }
      if (!nakyy && ryhma->Kurssi()) {
        std::unique_ptr<TSafeTList> lk(ryhma->Kurssi()->LkListKurssiValinnat());
        nakyy = ValSisLuokissa(lk.get(), FLegoLuokat.get());
      }
    } else if (kurssi) {
      // Counts the students with either kind of choice, of the course or of one of its groups.
      if (kaikki && kurssi->GetOppilaatCount(TKurssiValinnatMode{vmKurssiValinnat, vmRyhmaValinnat}) > 0) nakyy = true;
      if (!nakyy) {
        std::unique_ptr<TSafeTList> lk(kurssi->LkList());
        nakyy = ValSisLuokissa(lk.get(), FLegoLuokat.get());
      }
      if (!nakyy) {
        std::unique_ptr<TSafeTList> lk(kurssi->LkListKurssiValinnat());
        nakyy = ValSisLuokissa(lk.get(), FLegoLuokat.get());
      }
    }
    if (!nakyy) return false;
  }
  if (ryhma && FValintaMode == vmNormaali) {
    const int n = ryhma->OppCount(false);
    // Hides a group made up of whole classes. A group of 40 with classes of 20 and 20 gives 40 and
    // is hidden; with 39 students it stays, as somebody in those classes is not in it.
    if (PiilotaTaydet->Checked() && n > 0) {
      int luokissa = 0;
      std::unique_ptr<TSafeTList> lk(ryhma->LkList());
      for (int i = 0; lk && i < lk->Count(); ++i)
        if (auto* l = dynamic_cast<TRyhma*>(VakriOlio(lk->Items(i)))) luokissa += l->OppCount(false);
      if (n == luokissa) return false;
    }
    if (PiilotaTyhjat->Checked()) {
      // One student from the chosen classes keeps the group. With all classes shown any student
      // does, also one without a class.
      bool nakyy = kaikki && n > 0;
      for (int i = 0; !nakyy && i < n; ++i) {
        auto* o = dynamic_cast<TResurssi*>(ryhma->GetOppilas(i));
        nakyy = o && o->MainRyhma() && FLegoLuokat->IndexOf(VakriItem(o->MainRyhma())) >= 0;
      }
      if (!nakyy) return false;
    }
    if (PiilotaLuokittaiset->Checked() && ryhma->NimettyRyhmaCount() > 0) return false;
  }
  if (FFiltterit || FNotFiltterit) {
    // The name filters also see the names of the named groups, so a group can be found by its
    // class. The text is compared in lower case.
    QString caption = Olio->Caption();
    if (ryhma) caption += ryhma->NimettyRyhmaCaption();
    if (!MatchesPatternLists(FFiltterit.get(), FNotFiltterit.get(), false, 0, caption.toLower())) return false;
  }
  return true;
}

void TValForm::PaivitaSarakkeet() {
  if (!FValCtrl) return;
  TVakriHaku* haku = FValCtrl->Haku();
  // Before the first query there is nothing to page, so the page bar and its help bubble are
  // hidden.
  if (!haku) {
    Sivuttaja->SetVisible(false);
    if (FOhje) FOhje->SetVisible(false);
    return;
  }
  TSafeTList ehdokkaat;
  // A copy, because the changed groups are added to it and the query's own results must stay as
  // they are.
  ehdokkaat.CopyFrom(*haku->Tulokset());
  if (FValintaMode == vmNormaali)
    for (int i = 0; i < FMuokkausRyhmat->Count(); ++i)
      if (ehdokkaat.IndexOf(FMuokkausRyhmat->Items(i)) < 0) ehdokkaat.Add(FMuokkausRyhmat->Items(i));

  // An unchanged candidate list keeps its columns; only the selection is renewed.
  if (!mnuVainValitut->Checked() && !FForceSarakeUpdate && !FFilterChanged &&
      FValCtrl->SarakeCount() == ehdokkaat.Count() && FTempKurLista->Count() == ehdokkaat.Count()) {
    bool samat = true;
    for (int i = 0; i < ehdokkaat.Count() && samat; ++i) {
      samat = FTempKurLista->Items(i) == ehdokkaat.Items(i);
      TValintaSarake* s = FValCtrl->ValintaSarake(i);
      samat = samat && s && s->Olio() == VakriOlio(ehdokkaat.Items(i));
    }
    if (samat) {
      // The list of selected columns is built again from the control's own state.
      FValCtrl->ValSarLista()->Clear();
      for (int i = 0; i < FValCtrl->SarakeCount(); ++i)
        if (TValintaSarake* s = FValCtrl->ValintaSarake(i); FValCtrl->ValittuSarake(s)) FValCtrl->ValSarLista()->Add(s);
      FValCtrl->Invalidate();
      return;
    }
  }

  // The page's candidates that pass the filters.
  std::vector<TVakriBaseClass*> sivu;
  int laskuri = 0;
  // Page 2 skips the first 200 candidates that pass and shows the next 200.
  const int alku = (FAktSivuNro - 1) * SivunKoko;
  FLisaaSivuja = false;
  for (int i = 0; i < ehdokkaat.Count(); ++i) {
    TVakriBaseClass* o = VakriOlio(ehdokkaat.Items(i));
    if (!o || !SarakeNakyy(o)) continue;
    // One passing candidate beyond the page proves that there is a next page, and the rest need no
    // testing. Hidden candidates do not count, so pages stay full.
    if (laskuri >= alku + SivunKoko) {
      FLisaaSivuja = true;
      break;
    }
    if (laskuri >= alku) sivu.push_back(o);
    ++laskuri;
  }
  // With fewer columns than before, all are removed and made anew. The lists that point to columns
  // are emptied first, so that they hold no removed ones.
  if (static_cast<int>(sivu.size()) < FValCtrl->SarakeCount()) {
    FValCtrl->ValSarLista()->Clear();
    FValCtrl->SetSftDownSarake(nullptr);
    FValCtrl->TyhjaaSarakkeet();
  }
  FValCtrl->ValSarLista()->Clear();
  int vasen = 0;
  for (size_t i = 0; i < sivu.size(); ++i) {
    TVakriBaseClass* o = sivu[i];
    // Existing columns are used again by their position; only the missing ones are created, and
    // these are handed to the control.
    TValintaSarake* s = FValCtrl->ValintaSarake(static_cast<int>(i));
    if (!s) {
      s = new TValintaSarake;
      s->OnClick = [this](TObject* S) { ValintaSarakeClick(dynamic_cast<TValintaSarake*>(S)); };
      s->SetMenu(FValCtrl->PopupMenu());
      FValCtrl->AddSarake(s, QString(), 0);
    }
    if (FValintaMode == vmKurssi) {
      // A reused column may still carry the object of the other tab, so the one not in use is set
      // to null.
      s->SetRyhma(nullptr);
      s->SetKurssi(dynamic_cast<TKurssi*>(o));
    } else {
      s->SetKurssi(nullptr);
      s->SetRyhma(dynamic_cast<TRyhma*>(o));
    }
    s->SetCaption(o->Caption());
    s->SetSummaRiviText(QStringLiteral("###"));
    const int leveys = SarakeLeveys(FValCtrl->OnGetSarakeWidth(FValCtrl->OnGetText(s)));
    if (s->Width() != leveys) s->SetWidth(leveys);
    // The left edge is the sum of the widths before it, so it must be set for each column even
    // when its own width is unchanged.
    s->SetLeft(vasen);
    vasen += s->Width();
    if (FValCtrl->ValittuSarake(s)) FValCtrl->ValSarLista()->Add(s);
  }
  FValCtrl->Invalidate();
  // Stores the candidates before filtering, in their order, for the comparison in the next
  // refresh.
  FTempKurLista->CopyFrom(ehdokkaat);
  FForceSarakeUpdate = false;
  PaivitaSivuttaja();
}

void TValForm::PaivitaSivuttaja() {
  const bool nayta = FValintaMode != vmOppilaskoht && (FAktSivuNro > 1 || FLisaaSivuja);
  // When all fits on one page, or on the per-student tab, the page falls back to 1, so that a
  // hidden page bar does not leave a later page in force.
  if (!nayta) FAktSivuNro = 1;
  Sivuttaja->SetVisible(nayta);
  if (FOhje) FOhje->SetVisible(nayta);
  SeuraavaSivu->SetEnabled(FLisaaSivuja);
  EdellinenSivu->SetEnabled(FAktSivuNro > 1);
  SivuInfo->SetCaption(QString::number(FAktSivuNro));
}

void TValForm::SivuClick(TObject* Sender) {
  if (Sender == SeuraavaSivu)
    ++FAktSivuNro;
  else
    FAktSivuNro = std::max(1, FAktSivuNro - 1);
  FForceSarakeUpdate = true;
  // Changed groups are added to the candidates of every refresh, and turning the page ends that.
  FMuokkausRyhmat->Clear();
  PaivitaNakyma();
  // The new page is shown from its first column, not from where the old one was scrolled to.
  if (FValCtrl && FValCtrl->SarakeCount() > 0) FValCtrl->UpdateScroll(FValCtrl->Sarake(0));
}

bool TValForm::OppilasNakyy(TOppilas* Opp) {
  if (FNimiFiltterit && FNimiFiltterit->Count() > 0) {
    // The patterns are matched against both names with a space between, and one match is enough.
    const QString nimi = Opp->Nimi() + u' ' + Opp->Nimi2();
    bool osuu = false;
    for (int i = 0; i < FNimiFiltterit->Count() && !osuu; ++i) osuu = WildcardMatch(nimi, FNimiFiltterit->Strings(i));
    if (!osuu) return false;
  }
  // With no columns there are no choices to judge by, so everybody is shown.
  if (!mnuVainValinneet->Checked() || FValintaMode == vmOppilaskoht || !FValCtrl || FValCtrl->SarakeCount() == 0)
    return true;
  // Only the columns of the current page are asked: a student whose sole choice is on page 2 is
  // missing from the list on page 1.
  for (int i = 0; i < FValCtrl->SarakeCount(); ++i) {
    TValintaSarake* s = FValCtrl->ValintaSarake(i);
    if (!s) continue;
    bool m = false, k = false;
    s->Tila(Opp, m, k);
    if (m || k) return true;
  }
  return false;
}

void TValForm::PaivitaOppilaat() {
  if (!FOppNimiCtrl || !FKoulu) return;
  // Outside a refresh (after a model change) the name patterns are read
  // here, or every student of the classes would be listed.
  const bool omat = !FNimiFiltterit;
  if (omat) ParseSearchPatterns(NimiFilterEdit->Text(), FNimiFiltterit, true);
  TSafeTList lista;
  auto lisaa = [&](TVakriBaseClass* o) {
    auto* opp = dynamic_cast<TOppilas*>(o);
    if (opp && OppilasNakyy(opp)) lista.Add(VakriItem(opp));
  };
  // Students without a class are reached by no class below, so the search for all adds them here.
  if (NimiCombo->Text() == QLatin1String("*")) {
    TSafeTList* kaikki = FKoulu->Oppilaat();
    for (int i = 0; i < kaikki->Count(); ++i) {
      auto* opp = dynamic_cast<TOppilas*>(VakriOlio(kaikki->Items(i)));
      if (opp && !opp->MainRyhma()) lisaa(opp);
    }
  }
  for (int i = 0; i < FLegoLuokat->Count(); ++i) {
    auto* lk = dynamic_cast<TRyhma*>(VakriOlio(FLegoLuokat->Items(i)));
    if (!lk) continue;
    for (int j = 0; j < lk->OppCount(false); ++j) lisaa(lk->GetOppilas(j));
  }
  if (omat) FNimiFiltterit.reset();
  FOppNimiCtrl->SetNakyvaLista(&lista);
  FOppNimiCtrl->Invalidate();
  // The new list may have changed the selected student; the per-student view is redrawn only if it
  // shows somebody else.
  if (FValintaMode == vmOppilaskoht) {
    TObject* valittu = FOppNimiCtrl->SelectedOlio();
    if (FOppValinnat && valittu != FOppValinnat->Oppilas()) PaivitaOppValinnat();
  }
}

void TValForm::PaivitaOppValinnat() {
  if (!FOppValinnat || !FOppNimiCtrl) return;
  FOppValinnat->SetNaytaLk(NaytaLkPalkissa->Checked());
  FOppValinnat->SetNaytaOpettajat(NaytaOpePalkissa->Checked());
  FOppValinnat->SetNaytaOpettajanVari(NaytaOpeVariPalkissa->Checked());
  FOppValinnat->SetNaytaRyhmakoot(NaytaRyhmaKokoPalkissa->Checked());
  FOppValinnat->SetNaytaTaulukkona(NaytaTaulukko->Checked());
  FOppValinnat->SetFilterit(FFiltterit.get(), FNotFiltterit.get(), mnuLkAsteRyhmat->Checked());
  // Null when no student is selected.
  FOppValinnat->SetOppilas(dynamic_cast<TOppilas*>(FOppNimiCtrl->SelectedOlio()));
  FOppValinnat->SetHakuKohteet(FLegoKohteet.get());
  FOppValinnat->SetJakso(FJakso);
  // Comes last, when all the inputs above are in place.
  FOppValinnat->Paivita();
}

void TValForm::AsetteleOppilasLista() {
  if (!FOppNimiCtrl) return;
  FOppNimiCtrl->CreateNaytaSarakkeet();
  int sarakkeet = 0;
  for (int i = 0; i < FOppNimiCtrl->SarakeCount(); ++i) sarakkeet += FOppNimiCtrl->Sarake(i)->Width();
  // The list takes at most half of the window less 50, and never more than 550: a client width of
  // 1000 gives 450, and from 1200 on the limit is 550. Narrower columns make a narrower panel,
  // with room for a scroll bar added.
  const int raja = std::min(ClientWidth() / 2 - 50, 550);
  OppValPaneeli->SetWidth(std::min(sarakkeet, raja) + GetSystemMetrics(SM_CYHSCROLL));
  // The columns are fitted after the panel has got its new width.
  FOppNimiCtrl->OptimoiSarakeLeveys();
  FOppNimiCtrl->Invalidate();
}
