// What a timetable report remembers: the school-wide option string and
// dialog texts, the report's own print settings, and the last dialog's
// choices for the next report.
#include <algorithm>

#include "Utils/utils.h"
#include "controls/enhctrls.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusForm.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/reports/VakriPrint.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"

namespace {

// The order is part of the stored format: DialoginTekstit packs the texts in this order and
// LueKoulunTekstit unpacks them by position. Moving a name or inserting one in the middle puts
// texts already stored into the wrong fields.
const char* const KoulunTekstit[] = {"VakriJaksotusKooste_KestoYli", "VakriJaksotusKooste_KestoAlle",
                                     "VakriOppKapasiteetti_Max", "VakriJaksotus_TuntejaPaivassa",
                                     "VakriTarjotin_MinLkm"};

// The last dialog's choices, for the next report of the program.
struct TMuistetutValinnat {
  // Koulu, Tyyppi, Rastitettavat, NaytettavaTyyppi and Jakso tell which report the choices belong
  // to. PalautaValinnat compares them with the current report and then overwrites them;
  // MuistaValinnat writes only the other fields.
  QByteArray Koulu;
  int Tyyppi = 0;
  QByteArray Rastitettavat;
  int NaytettavaTyyppi = 0;
  uint32_t Jakso = 0;
  QStringList Tekstit;
  std::vector<bool> Rastit;
  std::vector<int> Numerot;
  int Rastitettuja = 0;
  // An id of 0 stands for a null entry in the period list.
  std::vector<int32_t> Jaksot;
  bool JaksotMuistettu = false;
  int Tab = 0, Sivu = 0, TapaTab = 0;
  QString ThX = QStringLiteral("1"), ThY = QStringLiteral("1");
  bool ThScale = false, Stretch = true;
  int Muoto = 0;
  bool Vakiomittainen = true;
  int Erotin = 0;
  bool Lainausmerkki = false;
  QString Otsikko;
  bool Voimassaolo = false;
  TDateTime VoimassaoloPvm = 0;
};

// One instance for the whole process, created on the first call, so the choices outlive the report
// object that made them.
TMuistetutValinnat& Muisti() {
  static TMuistetutValinnat m;
  return m;
}

TVakriClientTalk* Talk() { return VakriTalk(); }

}  // namespace

// After this neither the object list nor the periods are restored, because no row is counted as
// checked and JaksotMuistettu is false. The next PalautaValinnat still applies the default values
// of the other fields.
void UnohdaTulosteValinnat() { Muisti() = TMuistetutValinnat(); }

// ---------------------------------------------------------------------------
// Option strings

bool LueOptioLippu(const QByteArray& Options, int Position, bool Default) {
  // Positions count from 1, so position 27 reads index 26. A space or a string that is too short
  // means "not stored" and gives the default; a stored character other than '1' is false.
  if (Position < 1 || Position > Options.size() || Options.at(Position - 1) == ' ') return Default;
  return Options.at(Position - 1) == '1';
}

// The character code itself is the number: 'A' gives 65. The cast through uint8_t keeps codes from
// 128 up positive where char is signed.
int LueOptioNumero(const QByteArray& Options, int Position, int Default) {
  if (Position < 1 || Position > Options.size() || Options.at(Position - 1) == ' ') return Default;
  return static_cast<uint8_t>(Options.at(Position - 1));
}

// Reads a printed digit, so '7' gives 7, unlike LueOptioNumero, which would give its code 55.
// Anything but a digit, a space included, gives the default.
int LueOptioLuku(const QByteArray& Options, int Position, int Default) {
  if (Position < 1 || Position > Options.size()) return Default;
  const char c = Options.at(Position - 1);
  return c >= '0' && c <= '9' ? c - '0' : Default;
}

// The counterpart of LueOptioNumero. Zero is written as a space and so reads back as the reader's
// default; other values keep their low eight bits.
char OptioMerkki(int Value) { return Value == 0 ? ' ' : static_cast<char>(static_cast<uint8_t>(Value)); }

// Index 26 here is position 27 in LueOptiot, and the two must move together.
// TallennaKoulunValinnat pads the string with spaces before it calls this.
void TVakriCustomTuloste::TallennaOptiot(QByteArray& Options) {
  if (TTulostusVakriSivu* s = VakriSivu())
    Options[26] = s->VakriYleiset_VainValittuJJarj->Checked() ? '1' : '0';
}

void TVakriCustomTuloste::LueOptiot(const QByteArray& Options) {
  if (TTulostusVakriSivu* s = VakriSivu()) s->VakriYleiset_VainValittuJJarj->SetChecked(LueOptioLippu(Options, 27, false));
}

// ---------------------------------------------------------------------------
// School-wide choices

QByteArray TVakriCustomTuloste::DialoginTekstit() const {
  // An empty result means there is no dialog page. TallennaKoulunValinnat checks for the page
  // first, so it never takes that for cleared texts.
  QByteArray b;
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return b;
  for (const char* n : KoulunTekstit) b += PackText16(s->Edit(QString::fromLatin1(n))->Text());
  return b;
}

void TVakriCustomTuloste::LueKoulunTekstit() {
  TTulostusVakriSivu* s = VakriSivu();
  if (!s || !FKoulu) return;
  const QByteArray& t = FKoulu->TulRuutu2Str();
  int pos = 1;
  for (const char* n : KoulunTekstit) {
    // A text is unpacked only while at least two bytes remain from pos. Once the stored string
    // runs out, the remaining fields are emptied rather than left with an earlier school's texts.
    const QString teksti = pos + 1 <= t.size() ? UnpackText16(t, pos) : QString();
    s->Edit(QString::fromLatin1(n))->SetText(teksti);
  }
  // These two adjustments must follow the loop, which overwrites every field. An empty hours field
  // becomes 8, and a minimum of "0" is shown as an empty field.
  TEdit* tunteja = s->Edit(QStringLiteral("VakriJaksotus_TuntejaPaivassa"));
  if (tunteja->Text().isEmpty()) tunteja->SetText(QStringLiteral("8"));
  TEdit* minLkm = s->Edit(QStringLiteral("VakriTarjotin_MinLkm"));
  if (minLkm->Text() == QLatin1String("0")) minLkm->SetText(QString());
}

void TVakriCustomTuloste::LueKoulunValinnat() {
  FLueAsetukset = false;
  if (!FKoulu) return;
  LueOptiot(FKoulu->TulRuutuStr());
  LueKoulunTekstit();
}

void TVakriCustomTuloste::TallennaKoulunValinnat() {
  // Set before the early return, so the flag that LueKoulunValinnat clears is raised again even
  // when nothing can be saved.
  FLueAsetukset = true;
  if (!FKoulu || !FKoulu->Active() || !VakriSivu()) return;
  QByteArray pehmustettu = FKoulu->TulRuutuStr();
  // The padding is spaces, which the option readers take as "not stored". The comparison below
  // uses the padded copy, so lengthening a short string does not count as a change.
  if (pehmustettu.size() < VakriOptioPituus) pehmustettu += QByteArray(VakriOptioPituus - pehmustettu.size(), ' ');
  QByteArray uusi = pehmustettu;
  TallennaOptiot(uusi);
  const bool optiot = uusi != pehmustettu;
  const QByteArray tekstit = DialoginTekstit();
  const bool tekstitMuuttuivat = tekstit != FKoulu->TulRuutu2Str();
  TVakriUpdateTimer* ajastin = VakriUpdateTimer();
  if (ajastin && Talk() && (optiot || tekstitMuuttuivat)) {
    ajastin->SetSilentMode(true);
    try {
      // A refusal leaves the stored values; the server's push brings the
      // accepted ones.
      if (optiot && Talk()->ChangeMenuAsetukset(FKoulu, uusi, 7)) ajastin->UpdateNow();
      // Sent separately from the options: a refused option string does not stop the texts, and
      // each accepted change fetches its own update.
      if (tekstitMuuttuivat && Talk()->ChangeMenuAsetukset(FKoulu, tekstit, 12)) ajastin->UpdateNow();
    } catch (...) {
      // Silent mode has to end on this path too, or the timer would stay silent after a failed
      // call. The rethrow also skips TulosteAsetuksetSave.
      ajastin->SetSilentMode(false);
      throw;
    }
    ajastin->SetSilentMode(false);
  }
  // Runs even when the school-wide choices are unchanged, because the report's own settings are
  // compared separately there.
  TulosteAsetuksetSave();
}

// ---------------------------------------------------------------------------
// The report's own settings

QString TVakriCustomTuloste::JaksoParametrit() const {
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return QStringLiteral("0100");
  auto f = [](bool b) { return b ? QLatin1Char('1') : QLatin1Char('0'); };
  QString p;
  // Four flags in the order LueJaksoParametrit reads them. A disabled box has a fixed value
  // whatever its check mark: the second flag becomes 0, the third and fourth become 1. With the
  // period tab open, the second box checked and the last two unchecked, all enabled, the result is
  // "0100".
  p += f(s->VakriYleiset_JaksoTabit->ActivePage() == s->VakriYleiset_AikavaliTab);
  p += f(s->VakriYleiset_AikavaliMyosJaksottamaton->Checked() && s->VakriYleiset_AikavaliMyosJaksottamaton->Enabled());
  p += f(s->VakriYleiset_AikavaliPoistaViikonloput->Checked() || !s->VakriYleiset_AikavaliPoistaViikonloput->Enabled());
  p += f(s->VakriYleiset_AikavaliPoistaArkipyhat->Checked() || !s->VakriYleiset_AikavaliPoistaArkipyhat->Enabled());
  return p;
}

void TVakriCustomTuloste::LueJaksoParametrit(const QString& Parameters) {
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  const QByteArray p = Parameters.toLatin1();
  const int sivu = LueOptioLuku(p, 1, 0);
  // A stored date-range choice is followed only if that tab is visible; otherwise the period tab
  // opens.
  s->VakriYleiset_JaksoTabit->SetActivePage(sivu == 1 && s->VakriYleiset_AikavaliTab->TabVisible()
                                                ? s->VakriYleiset_AikavaliTab
                                                : s->VakriYleiset_JJarjTab);
  // The defaults match the "0100" that JaksoParametrit returns without a page, so an empty string
  // gives the period tab with only this box checked.
  s->VakriYleiset_AikavaliMyosJaksottamaton->SetChecked(LueOptioLippu(p, 2, true));
  s->VakriYleiset_AikavaliPoistaViikonloput->SetChecked(LueOptioLippu(p, 3, false));
  s->VakriYleiset_AikavaliPoistaArkipyhat->SetChecked(LueOptioLippu(p, 4, false));
  // The handlers are attached after the stored values are set, so these new handlers do not run
  // for the assignments above. They capture this and must not fire once the report is gone.
  s->VakriYleiset_JaksoTabit->OnChange = [this](TObject* x) { LueJaksovalinta(x); };
  for (TCheckBox* b : {s->VakriYleiset_AikavaliMyosJaksottamaton, s->VakriYleiset_AikavaliPoistaViikonloput,
                       s->VakriYleiset_AikavaliPoistaArkipyhat})
    b->OnClick = [this](TObject* x) { LueJaksovalinta(x); };
}

// Loads the settings in layers: orientation, shading and font come from the report's own record,
// while the period order, date range and parameters may be replaced by the parent report's. The
// printer is set next, and the dialog only if it exists.
void TVakriCustomTuloste::TulosteAsetuksetRead() {
  if (!FKoulu) return;
  bool vaakaan = false, varjosta = true;
  QString fontti, parametrit;
  int32_t koko = 8, alku = 0, loppu = 0;
  uint32_t jjarj = 0;
  if (!FKoulu->FindTulosteAsetukset(FTunniste, vaakaan, varjosta, fontti, koko, jjarj, alku, loppu, parametrit))
    vaakaan = FDefaultOrientation == vpoLandscape;
  FOrientation = vaakaan ? vpoLandscape : vpoPortrait;
  FVarjosta = varjosta;
  FFontName = fontti;
  FFontSize = koko;
  if (GlobalPrinter) {
    GlobalPrinter->SetOrientation(FOrientation);
    if (!FFontName.isEmpty()) GlobalPrinter->SetFont(FFontName, FFontSize);
  }
  if (!FParentTunniste.isEmpty() && FParentTunniste != FTunniste) {
    // The parent's values go into separate variables, so a missing parent record leaves the
    // report's own values in force.
    bool v2 = false, s2 = true;
    QString f2, p2;
    int32_t k2 = 8, a2 = 0, l2 = 0;
    uint32_t j2 = 0;
    if (FKoulu->FindTulosteAsetukset(FParentTunniste, v2, s2, f2, k2, j2, a2, l2, p2)) {
      jjarj = j2;
      alku = a2;
      loppu = l2;
      parametrit = p2;
    }
  }
  const auto eka = static_cast<int32_t>(FKoulu->EkaPaiva());
  const auto vika = static_cast<int32_t>(FKoulu->VikaPaiva());
  // Zero means no stored date and is left for TarkistaAikavali. A date outside the school year
  // goes to its own end of the year: with days 1000 to 1300, a start of 900 or 1400 becomes 1000,
  // and an end of 1400 becomes 1300.
  if (alku != 0 && (alku < eka || alku > vika)) alku = eka;
  if (loppu != 0 && (loppu < eka || loppu > vika)) loppu = vika;
  FSavedJaksoJarj = FUseCustomJaksoJarj ? nullptr
                                        : static_cast<TJaksoJarj*>(FKoulu->FindOlio(jjarj, vakrityyppi::JaksoJarj));
  TTulostusValintaForm* f = VakriTulostusValintaForm();
  if (!f) return;
  TTulostusVakriSivu* s = VakriTulostusSivu(f);
  f->TulostusFont()->SetName(FFontName);
  f->TulostusFont()->SetSize(FFontSize);
  f->VarjostusChk->SetChecked(FVarjosta);
  f->SetDefaultJJarjIdx(jjarj);
  LueJaksoParametrit(parametrit);
  // A range not stored is the school's whole year; the pickers take it.
  TarkistaAikavali(alku, loppu);
  // Depends on the active tab, so it must come after LueJaksoParametrit.
  if (FSavedJaksoJarj && s->VakriYleiset_JaksoTabit->ActivePage() == s->VakriYleiset_JJarjTab) {
    FJaksoJarj = FSavedJaksoJarj;
    s->VakriYleiset_OletusJJarj->SetChecked(true);
  }
  // The box can be used only under this parent; elsewhere it is cleared again, though FJaksoJarj
  // keeps the order set just above.
  const bool tyosuunnitelma = FParentTunniste == "tyosuunnitelma";
  s->VakriYleiset_OletusJJarj->SetEnabled(tyosuunnitelma);
  if (!tyosuunnitelma) s->VakriYleiset_OletusJJarj->SetChecked(false);
}

// Compares the dialog and printer with the stored record and calls the server only when something
// differs. It needs a school, a report id, the dialog and the printer.
void TVakriCustomTuloste::TulosteAsetuksetSave() {
  TTulostusValintaForm* f = VakriTulostusValintaForm();
  if (!FKoulu || FTunniste.isEmpty() || !f || !GlobalPrinter) return;
  TTulostusVakriSivu* s = VakriTulostusSivu(f);
  bool vaakaan = false, varjosta = true;
  QString fontti, parametrit;
  int32_t koko = 8, alku = 0, loppu = 0;
  uint32_t jjarj = 0;
  FKoulu->FindTulosteAsetukset(FTunniste, vaakaan, varjosta, fontti, koko, jjarj, alku, loppu, parametrit);
  const bool uVaakaan = GlobalPrinter->Orientation() == vpoLandscape;
  const bool uVarjosta = f->VarjostusChk->Checked();
  const QString uFontti = f->TulostusFont()->Name();
  const int32_t uKoko = f->TulostusFont()->Size();
  QString uParametrit = JaksoParametrit();
  uint32_t uJjarj = f->CurrentJJarjIdx();
  auto uAlku = static_cast<int32_t>(s->VakriYleiset_AikavaliAlk->Date());
  auto uLoppu = static_cast<int32_t>(s->VakriYleiset_AikavaliLop->Date());
  // Under other parents the period order, range and parameters are taken back from the stored
  // record. They then never count as a change, and a save made for the font or orientation writes
  // them back as they were.
  if (FParentTunniste != "tyosuunnitelma") {
    uJjarj = jjarj;
    uAlku = alku;
    uLoppu = loppu;
    uParametrit = parametrit;
  }
  if (uVaakaan == vaakaan && uVarjosta == varjosta && uFontti == fontti && uKoko == koko && uJjarj == jjarj &&
      uAlku == alku && uLoppu == loppu && uParametrit == parametrit)
    return;
  if (Talk() && Talk()->ChangeTulosteAsetukset(FKoulu, FTunniste, uVaakaan, uVarjosta, uFontti, uKoko, uJjarj, uAlku,
                                               uLoppu, uParametrit.toLatin1()))
    if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->UpdateNow();
}

// ---------------------------------------------------------------------------
// The last dialog's choices

void TVakriCustomTuloste::MuistaValinnat() {
  // Leaves the fields that identify the report alone; PalautaValinnat sets those.
  TTulostusValintaForm* f = VakriTulostusValintaForm();
  if (!f) return;
  TMuistetutValinnat& m = Muisti();
  TTulostusVakriSivu* s = VakriTulostusSivu(f);
  m.Tekstit.clear();
  m.Rastit.clear();
  m.Rastitettuja = 0;
  for (int i = 0; i < f->Lista->Count(); ++i) {
    m.Tekstit << f->Lista->Items()->Strings(i);
    m.Rastit.push_back(f->Lista->Checked(i));
    m.Rastitettuja += f->Lista->Checked(i) ? 1 : 0;
  }
  m.Numerot = f->ListaNumerot;
  m.Jaksot.clear();
  // In date-range mode no period is remembered: restoring leaves none.
  m.JaksotMuistettu = true;
  if (s->VakriYleiset_JaksoTabit->ActivePage() != s->VakriYleiset_AikavaliTab)
    for (int i = 0; i < TulJaksot()->Count(); ++i) {
      auto* j = static_cast<TVakriBaseClass*>(TulJaksot()->Items(i));
      // The null entry is kept as 0 so that restoring can put it back in the same place.
      m.Jaksot.push_back(j ? static_cast<int32_t>(j->Idx()) : 0);
    }
  m.Tab = f->TulostettavatTab->TabIndex();
  m.Sivu = f->VakriPage->ActivePageIndex();
  // The tab's own change handler decides through sallittu. If it refuses, the index remembered
  // earlier stays.
  bool sallittu = true;
  f->TulostusTapaTabChanging(f->TulostusTapaTab, sallittu);
  if (sallittu) m.TapaTab = f->TulostusTapaTab->TabIndex();
  m.ThX = f->ThXCount->Text();
  m.ThY = f->ThYCount->Text();
  m.ThScale = f->ThScale->Checked();
  m.Stretch = f->StretchFiles->Checked();
  m.Muoto = f->Tiedostomuoto->ItemIndex();
  m.Vakiomittainen = f->LeikeVakiomittainen->Checked();
  m.Erotin = f->LeikeErotin->ItemIndex();
  m.Lainausmerkki = f->LeikeLainausmerkki->Checked();
  // An empty title does not erase the one remembered from an earlier dialog.
  if (!f->OtsikkoTxt->Text().isEmpty()) m.Otsikko = f->OtsikkoTxt->Text();
  TCheckBox* voimassa = s->Chk(QStringLiteral("VakriYleiset_Voimassaolo"));
  // A disabled box says nothing about the user's choice, so the earlier values are kept.
  if (voimassa->Enabled()) {
    m.Voimassaolo = voimassa->Checked();
    m.VoimassaoloPvm = s->Pvm(QStringLiteral("VakriYleiset_VoimassaoloPvm"))->Date();
  }
}

// Restores in three degrees: the object list needs the same school, type, preselection and shown
// type and at least one checked row; the periods need the same school, type and period; the
// remaining choices carry over to any report.
void TVakriCustomTuloste::PalautaValinnat() {
  TMuistetutValinnat& m = Muisti();
  const QByteArray koulu = FKoulu ? FKoulu->UniqueId() : QByteArray();
  const uint32_t jakso = FTulJakso ? FTulJakso->Idx() : 0;
  const bool oliot = m.Koulu == koulu && m.Tyyppi == FTulosteTyyppi && m.Rastitettavat == FRastitettavatBuffer &&
                     m.NaytettavaTyyppi == FNaytettavaTyyppi && m.Rastitettuja > 0;
  const bool jaksot = m.Koulu == koulu && m.Tyyppi == FTulosteTyyppi && m.Jakso == jakso;
  // Must come after both comparisons, which would otherwise always match.
  m.Koulu = koulu;
  m.Tyyppi = FTulosteTyyppi;
  m.Rastitettavat = FRastitettavatBuffer;
  m.NaytettavaTyyppi = FNaytettavaTyyppi;
  m.Jakso = jakso;
  TTulostusValintaForm* f = VakriTulostusValintaForm();
  if (!f) return;
  TTulostusVakriSivu* s = VakriTulostusSivu(f);
  if (oliot) {
    f->TulostettavatTab->SetTabIndex(m.Tab);
    f->SetPrevTabIndex(m.Tab);
    if (!m.Tekstit.isEmpty()) {
      // The remembered rows replace the preselection. The buffer was copied to m.Rastitettavat
      // above, so the next comparison still sees its original content.
      FRastitettavatBuffer.clear();
      f->Clear();
      f->Lista->Items()->SetText(m.Tekstit.join(QLatin1Char('\n')));
      // Bounded by both lengths, in case the rebuilt list has a different number of rows than
      // there are remembered check marks.
      for (int i = 0; i < f->Lista->Count() && i < static_cast<int>(m.Rastit.size()); ++i)
        f->Lista->SetChecked(i, m.Rastit[static_cast<size_t>(i)]);
      f->ListaNumerot = m.Numerot;
    }
  }
  if (jaksot && m.JaksotMuistettu && FKoulu) {
    TulJaksot()->Clear();
    // Ids are looked up again in the current school, and a period no longer found is dropped: {12,
    // 0, 15} with 15 gone gives period 12 and a null entry. FJaksoJarj follows the restored
    // periods, the last one deciding.
    for (int32_t i : m.Jaksot) {
      if (i == 0) {
        TulJaksot()->Add(nullptr);
      } else if (auto* j = static_cast<TJakso*>(FKoulu->FindOlio(static_cast<uint32_t>(i), vakrityyppi::Jakso))) {
        TulJaksot()->Add(j);
        if (j->JaksoJarj() != FJaksoJarj) FJaksoJarj = j->JaksoJarj();
      }
    }
  }
  // The remembered page may be absent or hidden for this report; the current page then stays.
  if (m.Sivu >= 0 && m.Sivu < f->VakriPage->PageCount() && f->VakriPage->Pages(m.Sivu)->TabVisible())
    f->VakriPage->SetActivePageIndex(m.Sivu);
  bool sallittu = true;
  f->TulostusTapaTabChanging(f->TulostusTapaTab, sallittu);
  if (sallittu) f->TulostusTapaTab->SetTabIndex(m.TapaTab);
  f->ThXCount->SetText(m.ThX);
  f->ThYCount->SetText(m.ThY);
  f->ThScale->SetChecked(m.ThScale);
  f->StretchFiles->SetChecked(m.Stretch);
  // A format the report forces (HTML, iCalendar: the box disabled) stays.
  if (f->Tiedostomuoto->Enabled()) f->Tiedostomuoto->SetItemIndex(m.Muoto);
  f->LeikeVakiomittainen->SetChecked(m.Vakiomittainen);
  // The two format boxes are opposites, so one remembered flag sets both.
  f->LeikeErotinmerkki->SetChecked(!m.Vakiomittainen);
  f->LeikeErotin->SetItemIndex(m.Erotin);
  f->LeikeLainausmerkki->SetChecked(m.Lainausmerkki);
  if (!m.Otsikko.isEmpty()) f->OtsikkoTxt->SetText(m.Otsikko);
  TCheckBox* voimassa = s->Chk(QStringLiteral("VakriYleiset_Voimassaolo"));
  if (voimassa->Enabled()) {
    voimassa->SetChecked(m.Voimassaolo);
    // Zero means no date has been remembered, and the picker keeps its own.
    if (m.VoimassaoloPvm > 0) s->Pvm(QStringLiteral("VakriYleiset_VoimassaoloPvm"))->SetDate(m.VoimassaoloPvm);
  }
}
