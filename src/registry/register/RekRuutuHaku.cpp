// The register window's searches and its name list: the search dialog, the
// archive choice, the sort order, "Hae uudelleen", number-row and
// quick-search results, single-row refreshes and the labels under the list.
#include <QStringList>
#include <exception>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/HakuriviAsText.h"
#include "controls/LargeFonts.h"
#include "controls/HakuTaytot.h"
#include "controls/enhctrls.h"
#include "controls/hakuform.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "platform/Threads.h"
#include "record/kanta.h"
#include "registry/register/RekRuutu.h"
#include "registry/search/hakuform.h"
#include "session/JuppariForm.h"
#include "session/SelkarRequests.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// A line that carries its own archive condition is sent as it stands.
bool OmaArkistoEhto(const QString& Rivi) { return Rivi.startsWith(QLatin1String("K1=")); }

}  // namespace

// An order left by a quick search wins over the register's own until it is cleared; without either
// the result is empty.
QString TCustomRekRuutu::Aakkostus() const {
  if (!FPikaHakuAakkostus.isEmpty()) return FPikaHakuAakkostus;
  return FRekisteri ? FRekisteri->Aakkostus() : QString();
}

// Builds a detached copy of the rows with their numbers, texts and selection, so later list
// changes do not reach it. Without a list box the result has no rows.
TNimiLista TCustomRekRuutu::NimiLista() const {
  TNimiLista l;
  if (!NimiListaBox) return l;
  for (int i = 0; i < NimiListaBox->Count(); ++i)
    l.Rivit.push_back({NimiListaBox->GetNum(i), NimiListaBox->Items()->Strings(i), NimiListaBox->Selected(i)});
  l.ItemIndex = NimiListaBox->ItemIndex();
  return l;
}

// Runs a search from code rather than from a button. HaeHaku gets a null Sender, so it takes the
// archive mode from the radio buttons set here and leaves the quick searches alone. Returns the
// row count.
int TCustomRekRuutu::HaeRivi(const QString& HakuRivi, int32_t ArkMode) {
  // The archive mode as the radio buttons would give it.
  if (ArkMode == 0 && MyosArk) MyosArk->SetChecked(true);
  if (ArkMode == 2 && VainArk) VainArk->SetChecked(true);
  HaeHaku(nullptr, HakuRivi, QString(), FAktHaku, false);
  return NimiListaBox ? NimiListaBox->Count() : 0;
}

// The saved search labelled " (oletus)", else " (oletus-multi)"; with saved
// searches but neither, none (an empty list); without saved searches every
// card that is not archived.
int TCustomRekRuutu::HaeOletus() {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientKannat* kannat = ClientKannat();
  TKanta* kanta = FRekisteri ? FRekisteri->Kanta() : nullptr;
  if (!talk || !kannat || !kanta) return 0;
  const QString hku = kanta->Nimi() + QStringLiteral(".hku");
  TPikaHakuOsumat haut;
  if (kannat->FindRekByName(hku)) talk->HaeHaku(hku, QStringLiteral("K50=\"1\""), QStringLiteral("#K2"), haut);
  if (haut.empty()) return HaeRivi();
  // The label shows the default mark after the name: " (oletus)" for the
  // school's own default, " (oletus-multi)" for one of all schools.
  const QString oletus = LocText(257, QStringLiteral(" (oletus)"));
  const QString multi = QStringLiteral(" ") + LocText(7097, QStringLiteral("(oletus-multi)"));
  // Each pair holds the label, with its default mark if it has one, and the search line to send.
  std::vector<std::pair<QString, QString>> nimet;
  for (const auto& h : haut) {
    THaku haku;
    haku.Init(kanta->Nimi());
    haku.Read(h.Numero);
    QString nimi = haku.Nimi;
    if (haku.Oletus()) nimi += haku.KaikkiKoulut ? multi : oletus;
    nimet.emplace_back(nimi, haku.HakuRivi());
  }
  // The marks form the outer loop, so a " (oletus)" search wins even when an " (oletus-multi)" one
  // stands earlier in the list. Among equals the first one found is taken.
  for (const QString& merkki : {oletus, multi})
    for (const auto& [nimi, rivi] : nimet)
      if (nimi.contains(merkki)) {
        // Must be set before the call, because HaeRivi passes FAktHaku on as the name of the
        // search.
        FAktHaku = nimi;
        return HaeRivi(rivi);
      }
  NimiListaBox->Clear();
  UpdateLkm();
  return 0;
}

void TCustomRekRuutu::TaytaNimiLista(const TPikaHakuOsumat& Osumat) {
  TNumListBox* lista = IsantaNimiLista();
  if (!lista) return;
  // The list is filled from a copy, so the caller's hits stay as they were.
  TPikaHakuOsumat osumat = Osumat;
  TaytaNumListBox(osumat, lista, true);
}

void TCustomRekRuutu::HaeClick(TObject*) {
  if (!Clear() || !FRekisteri) return;
  // The dialog is created on first use and then kept, so everything specific to this search is set
  // again before each showing.
  if (!FHakuRuutu) {
    FHakuRuutu = new THakuRuutu(Application);
    FHakuRuutu->SetHistoriaEnabled(true);
    FHakuRuutu->SetJarjestysVisible(true);
  }
  FHakuRuutu->SetKanta(RekKanta());
  FHakuRuutu->SetRuutuTyyppi(rtHaku);
  FHakuRuutu->SetHakuRivi(FLastHaku);
  FHakuRuutu->SetHakuNimi(FAktHaku);
  FHakuRuutu->SetArkMoodi(FLastHakuArkMode);
  FHakuRuutu->ShowValintaKentat(false);
  CenterForm(FHakuRuutu, this);
  FHakuRuutu->ShowModal();
  // After a modal loop the application may be closing; nothing more is touched then.
  if (Application->Terminated()) return;
  Application->ProcessMessages();
  if (FHakuRuutu->ClickedOk()) {
    HaeHaku(FHakuRuutu, FHakuRuutu->HakuRivi(), FHakuRuutu->HakuRiviAsText(), FHakuRuutu->HakuNimi(), false);
    return;
  }
  // Saved searches may have changed in the dialog.
  if (TNumListBox* lista = IsantaNimiLista()) lista->SetItemIndex(-1);
  LuetteloTabChange(nullptr);
  InitPikaHaut(false);
}

// Sends one search and fills the list. Sender decides how the line is treated: a search dialog
// supplies its own archive mode, school and type; RefreshImg or the window itself means a repeat
// of a line already sent; otherwise the radio buttons give the archive mode. NumRiviHaku takes the
// shorter number-row path, which leaves the FLast fields alone.
void TCustomRekRuutu::HaeHaku(TObject* Sender, const QString& HakuRivi, const QString&, const QString& HakuNimi,
                              bool NumRiviHaku) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!FRekisteri || !talk) return;
  TKanta* kanta = RekKanta();
  // The current search takes the new values only once the search is sent:
  // a line the parser rejects leaves the list, the labels and "Hae
  // uudelleen" as they were.
  const QString aktHaku = HakuNimi;
  const QString aktHakuAsText = KannanHakuriviAsText(kanta, HakuRivi, -1);
  TCursorScope odota;
  if (NumRiviHaku) {
    FAktHaku = aktHaku;
    FAktHakuAsText = aktHakuAsText;
    TPikaHakuOsumat osumat;
    talk->HaeNumRivi(FRekisteri->RekNimi(), HakuRivi, Aakkostus(), osumat, false);
    TaytaNimiLista(osumat);
  } else {
    // Work goes on in local copies of the FLast fields, which are written back together after
    // PreValidate has accepted the request.
    QString rivi = HakuRivi;
    QString lastHaku = FLastHaku;
    QString lastHakuArk = FLastHakuArk;
    int32_t lastKoulu = FLastHakuKoulu;
    int32_t lastOppLaji = FLastHakuOppLaji;
    int32_t arkMode = FLastHakuArkMode;
    int32_t arkisto = 1;
    int32_t koulu = 0;
    int32_t laji = 0;
    const bool uudelleen = Sender && (Sender == RefreshImg || Sender == this);
    auto* dialogi = dynamic_cast<TCustomHakuruutu*>(Sender);
    bool radiot = false;
    bool valinnatAlkuun = false;
    if (!OmaArkistoEhto(rivi) && !uudelleen) {
      // Kept without the archive condition, which is added to rivi below; the search dialog is
      // later opened with this plain line.
      lastHaku = rivi;
      if (dialogi) {
        arkisto = dialogi->ArkMoodi();
        arkMode = dialogi->GetSavedArkMoodi();
        koulu = dialogi->GetKoulu();
        laji = dialogi->GetOppLaji();
      } else {
        radiot = true;
        // MyosArk gives 0, VainArk gives 2, and with neither checked the mode stays 1.
        if (MyosArk && MyosArk->Checked())
          arkisto = 0;
        else if (VainArk && VainArk->Checked())
          arkisto = 2;
      }
      LisaaArkistoEhto(arkisto, rivi);
      // The search counts as new if the line, the school or the type differs from the last one.
      // The dialog's choice fields are then marked for a reset, but just when the search came from
      // outside a dialog and the search dialog exists, so the later call through FHakuRuutu needs
      // no null check.
      if (rivi != lastHakuArk || koulu != lastKoulu || laji != lastOppLaji) {
        lastHakuArk = rivi;
        lastKoulu = koulu;
        lastOppLaji = laji;
        valinnatAlkuun = !dialogi && FHakuRuutu;
      }
    }
    // Choosing a new order must list the same cards again, so the school and type of the last
    // search replace whatever was read above.
    if (Sender && Sender == FAakkRuutu) {
      koulu = lastKoulu;
      laji = lastOppLaji;
    }
    // A quick search's own order ends with it: a new search lists in the
    // window's order.
    auto pyynto = std::make_unique<THakijaRequest>(FRekisteri->RekNimi(), rivi, FRekisteri->Aakkostus());
    // School 0 means no school limit and is sent as an empty array.
    pyynto->SetKoulut(koulu > 0 ? TIntegerArray{koulu} : TIntegerArray{});
    pyynto->SetOppLaji(laji);
    if (!pyynto->PreValidate(talk->HakuriviParser())) return;

    FAktHaku = aktHaku;
    FAktHakuAsText = aktHakuAsText;
    FPikaHakuAakkostus.clear();
    // With this empty, a later change of order repeats FLastHakuArk instead of an earlier
    // number-row search.
    FLastOpsiHaku.clear();
    FLastHaku = lastHaku;
    FLastHakuArk = lastHakuArk;
    FLastHakuKoulu = lastKoulu;
    FLastHakuOppLaji = lastOppLaji;
    FLastHakuArkMode = arkMode;
    // The radio buttons hold for one search: once used they are unchecked, and the next search
    // starts from mode 1 unless one is checked again.
    if (radiot) {
      if (FHakuRuutu) FHakuRuutu->AddRecentHaku(lastHaku);
      if (MyosArk) MyosArk->SetChecked(false);
      if (VainArk) VainArk->SetChecked(false);
    }
    if (valinnatAlkuun) FHakuRuutu->ShowValintaKentat(true);

    // The thread frees itself and the request once told to terminate.
    auto* thread = new TVuzirWorkThread();
    // The pointer is taken before the move, as the thread owns the request from then on. It may be
    // read until Terminate() below, not after.
    THakijaRequest* req = pyynto.get();
    thread->SetSelkarRequest(std::move(pyynto));
    thread->Start();
    thread->ShowSleepForm(LocText(6096, QStringLiteral("Haen...")), this);
    // The server's error message, handed over by the work thread, comes
    // before the list changes.
    CheckSynchronize();
    // The error is held here and rethrown last, so that the thread is told to terminate on the
    // failing path too. The list is filled just when there was no error.
    const std::exception_ptr virhe = thread->WorkError();
    if (!Application->Terminated() && !virhe) TaytaNimiLista(req->Lista());
    thread->Terminate();
    if (Application->Terminated()) return;
    if (virhe) std::rethrow_exception(virhe);
  }
  if (TNumListBox* lista = IsantaNimiLista()) lista->SetItemIndex(-1);
  LuetteloTabChange(nullptr);
  // Calls from code pass a null Sender and skip this.
  if (Sender) InitPikaHaut(false);
  UpdateLkm();
}

void TCustomRekRuutu::HaeHakuUudestaIkkunasta(const TRekRuutuAvattavatHakuParams& Params) {
  HaeHakuUudestaIkkunasta(Params.Haku, Params.HakuSelvana, Params.Aakkostus, Params.Koulu, Params.OppLaji,
                          Params.ArkMode);
}

// Runs a search handed over by another window, setting the fields directly instead of going
// through HaeHaku. FLastHaku keeps the plain line and FLastHakuArk the one with the archive
// condition, as after an ordinary search.
void TCustomRekRuutu::HaeHakuUudestaIkkunasta(const QString& Haku, const QString& HakuSelvana,
                                              const QString& AAakkostus, int32_t Koulu, int32_t OppLaji,
                                              int32_t ArkMode) {
  if (!FRekisteri) return;
  // Set before the search, since Aakkostus() falls back on the register's order.
  FRekisteri->SetAakkostus(AAakkostus);
  FAktHaku = HakuSelvana;
  FAktHakuAsText = HakuSelvana;
  FLastHaku = Haku;
  QString rivi = Haku;
  LisaaArkistoEhto(ArkMode, rivi);
  FLastHakuArk = rivi;
  {
    TCursorScope odota;
    TPikaHakuOsumat osumat;
    if (TVuDerovuTalk* talk = SelkarTalk())
      talk->VuzirHaku(FRekisteri->RekNimi(), FLastHakuArk, Aakkostus(), Koulu, OppLaji, osumat);
    TaytaNimiLista(osumat);
    TNumListBox* lista = IsantaNimiLista();
    if (lista) lista->SetItemIndex(-1);
    LuetteloTabChange(nullptr);
    // The name label gets what the list's width leaves beside the panel and the refresh image:
    // with 300, 40 and 20 and an unscaled gap of 5 it is 235 wide. This comes before UpdateLkm,
    // which cuts the name to that width.
    if (HakuNimi && lista)
      HakuNimi->SetWidth(lista->Width() - (SeuraavaEdellinenPaneeli ? SeuraavaEdellinenPaneeli->Width() : 0) -
                         (RefreshImg ? RefreshImg->Width() : 0) - ScaleByDpi(5));
    InitPikaHaut(false);
    UpdateLkm();
  }
}

// Repeats the last search. Both possible senders are ones HaeHaku recognises as a repeat.
void TCustomRekRuutu::HakuRefreshBtnClick(TObject*) {
  if (!Clear()) return;
  // The line goes as it was sent, without a second archive condition.
  HaeHaku(RefreshImg ? static_cast<TObject*>(RefreshImg) : this, FLastHakuArk, QString(), FAktHaku, false);
}

void TCustomRekRuutu::AakkostusMaarClick(TObject*) {
  if (!Clear() || !FRekisteri) return;
  if (!FAakkRuutu) {
    FAakkRuutu = new TAakkostusHakuruutu(Application);
    FAakkRuutu->SetHistoriaEnabled(true);
  }
  FAakkRuutu->SetCaption(LocText(5154, QStringLiteral("Luettelojärjestys")));
  FAakkRuutu->SetKanta(RekKanta());
  FAakkRuutu->SetRuutuTyyppi(rtAakk);
  FAakkRuutu->SetHakuNimi(Aakkostus());
  FAakkRuutu->SetHakuRivi(FRekisteri->Aakkostus());
  CenterForm(FAakkRuutu, this);
  FAakkRuutu->ShowModal();
  if (Application->Terminated()) return;
  if (FAakkRuutu->ClickedOk()) {
    // The quick search's order has to go first, or Aakkostus() would go on returning it instead of
    // the order just chosen.
    FPikaHakuAakkostus.clear();
    FRekisteri->SetAakkostus(FAakkRuutu->HakuRivi());
    // A remembered number-row search is repeated as such; otherwise the last ordinary line is sent
    // again.
    if (!FLastOpsiHaku.isEmpty())
      HaeHaku(FAakkRuutu, FLastOpsiHaku, QString(), FAktHaku, true);
    else
      HaeHaku(FAakkRuutu, FLastHakuArk, QString(), FAktHaku, false);
  }
  if (!FRekisteri) return;
  TKanta* kanta = RekKanta();
  // "-" clears the register's default; both are kept on the server.
  const QString oletus = FAakkRuutu->OletusAakkostus();
  // This and the info text below are saved whether or not the dialog was accepted. An empty value
  // means no change, so "-" is needed to ask for clearing.
  if (!oletus.isEmpty() && kanta) kanta->SaveAakkostus(oletus == QLatin1String("-") ? QString() : oletus);
  QString info = FAakkRuutu->InfoTieto();
  if (!info.isEmpty()) {
    if (info == QLatin1String("-")) info.clear();
    FRekisteri->SetInfoTieto(info);
    if (kanta) kanta->SaveRekisterinInfoTieto(info);
  }
}

// Turns quick-search hits into an ordinary last search by writing their card numbers as a search
// line, so that refreshing or reordering works on the same cards. The labels are not updated here.
void TCustomRekRuutu::NumHakuToHaku(const TPikaHakuOsumat& Haetut, const QString& NumHakuAakkostus) {
  const QString nappi = Pikahaku ? Pikahaku->Caption() : LocText(5153, QStringLiteral("Pikahaku"));
  // With the caption "Pikahaku" the name becomes "(pikahaku)".
  FAktHaku = QLatin1Char('(') + nappi.toLower() + QLatin1Char(')');
  TIntegerArray kortit;
  kortit.reserve(Haetut.size());
  for (const auto& o : Haetut) kortit.push_back(o.Numero);
  FLastHakuArk = KorttinumerotHakuriviksi(kortit);
  TaytaNimiLista(Haetut);
  FPikaHakuAakkostus = NumHakuAakkostus;
  FLastHaku = FLastHakuArk;
}

void TCustomRekRuutu::HaeLinkinKortti(const QString& Kortit) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !FRekisteri) return;
  TPikaHakuOsumat osumat;
  // The register's own order is used, which matches the empty quick-search order passed on below.
  talk->HaeNumRivi(FRekisteri->RekNimi(), Kortit, FRekisteri->Aakkostus(), osumat, true);
  NumHakuToHaku(osumat, QString());
}

// Fetches one card's row text again and returns whether the list changed. A card that is not
// listed yet is added, which counts as a change; an identical text is left unwritten.
bool TCustomRekRuutu::PaivitaRivi(int32_t Num) {
  TVuDerovuTalk* talk = SelkarTalk();
  TNumListBox* lista = IsantaNimiLista();
  if (!talk || !lista || !FRekisteri) return false;
  const QString teksti = talk->GetWithParseri(FRekisteri->RekNimi(), Aakkostus(), Num, nullptr, 0);
  const int i = lista->FindIndex(Num);
  if (i < 0) {
    lista->AddItem(teksti, Num);
    return true;
  }
  if (lista->Items()->Strings(i) == teksti) return false;
  lista->Items()->Put(i, teksti);
  return true;
}

void TCustomRekRuutu::UpdateLkm() {
  TNumListBox* lista = IsantaNimiLista();
  if (HakuLkm) {
    const int rivit = lista ? lista->Count() : 0;
    // A negative selection count is treated as nothing chosen.
    const int valitut = lista ? std::max(0, lista->SelCount()) : 0;
    QString s = QString::number(rivit);
    // The hits, then how many of them are chosen ("6 / 1 kpl"), not a
    // place among them.
    if (valitut > 0) s += QStringLiteral(" / ") + QString::number(valitut);
    HakuLkm->SetCaption(s + LocText(5155, QStringLiteral(" kpl")));
  }
  if (HakuNimi) {
    // Taken before the cut below, which overwrites FAktHaku itself.
    HakuNimi->SetHint(FAktHaku);
    // A bitmap's canvas serves for measuring, with the label's font so that the widths match.
    TBitmap mitta;
    mitta.Canvas()->SetFont(*HakuNimi->Font());
    const int w = mitta.Canvas()->TextWidth(FAktHaku);
    const int leveys = HakuNimi->Width();
    if (w > leveys && !FAktHaku.isEmpty()) {
      // The name is cut to the characters that fit at its mean width.
      const double merkki = static_cast<double>(w) / FAktHaku.length();
      // A 40-character name 400 wide has a mean of 10, so a label 200 wide holds 20: 17 characters
      // and three dots. The lower bound of 0 covers labels too narrow for even the dots.
      const int n = static_cast<int>(std::lround(leveys / merkki));
      FAktHaku = FAktHaku.left(std::max(0, n - 3)) + QStringLiteral("...");
    }
    // The doubling of "&", which keeps a label from reading it as a shortcut mark, is done on a
    // copy so that FAktHaku stays unescaped.
    QString nakyva = FAktHaku;
    HakuNimi->SetCaption(nakyva.replace(QLatin1Char('&'), QStringLiteral("&&")));
    // When there is a last search, its readable text replaces the name as the hint.
    if (!FLastHaku.isEmpty()) HakuNimi->SetHint(WrapLines(FAktHakuAsText, 150, true));
  }
  SetShowHint(true);
  PrevBtnClick(nullptr);
}

// Together with MyosArkMouseUp this lets a checked radio button be unchecked. Tag 1 records that a
// click event came during this press.
void TCustomRekRuutu::MyosArkClick(TObject* Sender) {
  if (auto* c = dynamic_cast<TComponent*>(Sender)) c->SetTag(1);
}

void TCustomRekRuutu::MyosArkMouseUp(TObject* Sender) {
  auto* r = dynamic_cast<TRadioButton*>(Sender);
  if (!r) return;
  // No click came: the button was checked already, so this click unchecks.
  if (r->Tag() == 0) r->SetChecked(false);
  // Cleared for the next press: the first press on a button gives click, tag 1, and it stays
  // checked; the second gives no click, tag 0, and it is unchecked.
  r->SetTag(0);
}
