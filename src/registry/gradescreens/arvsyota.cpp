// The grade-entry window: its bottom panel of buttons, rights, link
// buttons, check rules, the phrase bank and the window's actions.
#include "registry/gradescreens/arvsyota.h"

#include <algorithm>
#include <initializer_list>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/Ilmoita.h"
#include "controls/OptionReq.h"
#include "controls/PickCodePalvelut.h"
#include "controls/askoptionsfrm.h"
#include "controls/kysyrivi.h"
#include "controls/skctrls.h"
#include "controls/skctrlsEdit.h"
#include "platform/ActnList.h"
#include "platform/Buttons.h"
#include "platform/Clipboard.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/SanaForm.h"
#include "registry/gradescreens/SuorLinkit.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/CliCache.h"
#include "registry/grades/OhjelmanCachet.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// The rights checks, the editor's fields and the check rules all go through this one table name,
// so changing it moves all three at once.
const QString kArvSyotaKanta = QStringLiteral("arvsyota");

// Gives null when there is no table set yet. Callers read a null as the table not being there, and
// hide or disable what depends on it.
TKanta* ArvLomakeKanta(const QString& Nimi) {
  TClientKannat* k = ClientKannat();
  return k ? k->FindRekByName(Nimi) : nullptr;
}

// The programme's own course cache goes first, and the shared one is the fallback. The result can
// still be null, so callers must test it.
TClientKurssiCacheBase* LomakeKurssit(TOpsi* Opsi) {
  if (Opsi && Opsi->KurssiCache()) return Opsi->KurssiCache();
  TOhjelmanCachet* c = OhjelmanCachet();
  return c ? c->KurssiCache() : nullptr;
}

// Positions and sizes are given in unscaled design units and scaled here, so a caller that scales
// them itself would scale twice. The parent also becomes the owner, which frees the control with
// the panel.
template <class T>
T* ArvLomakeNappi(TWinControl* Parent, int Left, int Top, int Width = 100) {
  auto* b = new T(Parent);
  b->SetParent(Parent);
  b->SetBounds(ScaleByDpi(Left), ScaleByDpi(Top), ScaleByDpi(Width), ScaleByDpi(25));
  // The rows keep to the panel's bottom when its unused top band goes.
  b->SetAnchors(TAnchors{akLeft, akBottom});
  return b;
}

// A null name leaves the bitmap empty, and setting that empty bitmap is how an earlier picture is
// taken off the button.
void ArvLomakeKuva(TBitBtn* B, const char* Nimi) {
  TBitmap b;
  if (Nimi) b.LoadFromResourceName(QString::fromLatin1(Nimi));
  B->SetGlyph(b);
}

}  // namespace

// Denies when there is no session or no rights object, so a window opened without a connection
// shows its buttons disabled rather than open to use.
bool TArvSyottoForm::Oikeus(int32_t Id) {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  return o && o->KannanOikeusSallittu(kArvSyotaKanta, Id);
}

// Builds the controls without captions. Texts, visibility and the grade tab wait for FormShow,
// because they depend on the student, course and record set between construction and showing.
TArvSyottoForm::TArvSyottoForm(TComponent* AOwner) : TForm(AOwner) {
  SetCaption(QStringLiteral("Kurssisuoritukset"));
  SetBorderIcons(TBorderIcons{biSystemMenu, biMaximize});
  Font()->SetName(QStringLiteral("Tahoma"));
  SetClientWidth(ScaleByDpi(634));
  SetClientHeight(ScaleByDpi(399));
  OnShow = [this](TObject* S) { FormShow(S); };
  OnClose = [this](TObject* S, TCloseAction& A) { FormClose(S, A); };
  OnResize = [this](TObject* S) { FormResize(S); };
  BottomPnl = new TPanel(this);
  BottomPnl->SetParent(this);
  BottomPnl->SetAlign(alBottom);
  BottomPnl->Margins().SetMargins(ScaleByDpi(3), ScaleByDpi(3), ScaleByDpi(3), ScaleByDpi(3));
  BottomPnl->SetAlignWithMargins(true);
  BottomPnl->SetHeight(ScaleByDpi(80));
  BottomPnl->SetBevelOuter(bvNone);
  // This box and SiirraKoskeenChk lie on the same spot. That works because FormShow makes at most
  // one of them visible.
  ArvLukittuChk = ArvLomakeNappi<TCheckBox>(BottomPnl, 2, 1, 617);
  ArvLukittuChk->SetVisible(false);
  ArvLukittuChk->OnClick = [this](TObject* S) { ArvLukittuChkClick(S); };
  SiirraKoskeenChk = ArvLomakeNappi<TCheckBox>(BottomPnl, 2, 1, 617);
  SiirraKoskeenChk->SetVisible(false);
  Lausepankki = ArvLomakeNappi<TButton>(BottomPnl, 0, 23);
  Lausepankki->OnClick = [this](TObject* S) { LausepankkiClick(S); };
  KurTiedotBtn = ArvLomakeNappi<TBitBtn>(BottomPnl, 104, 23);
  KurTiedotBtn->SetLayout(blGlyphRight);
  KurTiedotBtn->OnClick = [this](TObject* S) { KurTiedotBtnClick(S); };
  NayttoBtn = ArvLomakeNappi<TBitBtn>(BottomPnl, 208, 23);
  TopBtn = ArvLomakeNappi<TBitBtn>(BottomPnl, 312, 23);
  HyvLukuBtn = ArvLomakeNappi<TBitBtn>(BottomPnl, 416, 23);
  // The tags 1, 2 and 3 carry meaning: LinkkiBtnClick casts them to TSuorLinkki and uses tag - 1
  // as an index to the rights. Reordering this list would open the wrong kind of link.
  int tag = 1;
  for (TBitBtn* b : {NayttoBtn, TopBtn, HyvLukuBtn}) {
    b->SetTag(tag++);
    b->SetLayout(blGlyphRight);
    // Hidden until FormShow has found both the table and the right, and disabled until
    // PaivitaLinkkiNapit has looked at the course and the record.
    b->SetVisible(false);
    b->SetEnabled(false);
  }
  Ok = ArvLomakeNappi<TButton>(BottomPnl, 0, 54);
  Ok->OnClick = [this](TObject* S) { OkClick(S); };
  Uusi = ArvLomakeNappi<TButton>(BottomPnl, 104, 54);
  Uusi->OnClick = [this](TObject* S) { UusiClick(S); };
  Poista = ArvLomakeNappi<TButton>(BottomPnl, 208, 54);
  Poista->OnClick = [this](TObject* S) { PoistaClick(S); };
  Hylkaa = ArvLomakeNappi<TButton>(BottomPnl, 312, 54);
  Hylkaa->OnClick = [this](TObject* S) { HylkaaClick(S); };
  // Not the Cancel button: Escape closes as the close box does, asking
  // first when something was typed.
  EkaksiBtn = ArvLomakeNappi<TButton>(BottomPnl, 523, 54, 105);
  // Replaces the left anchor from the helper, so this button follows the right edge when the
  // window is widened while the rest of the row stays at the left.
  EkaksiBtn->SetAnchors(TAnchors{akRight, akBottom});
  EkaksiBtn->SetEnabled(false);
  EkaksiBtn->OnClick = [this](TObject* S) { EkaksiBtnClick(S); };
  // The copy action is added before the paste action. FormShow relies on that order when it tests
  // the action count before giving each its shortcut.
  ActionList = new TActionList(this);
  CopySuorToClipBrd = new TAction(this);
  CopySuorToClipBrd->SetActionList(ActionList);
  CopySuorToClipBrd->OnExecute = [this](TObject* S) { CopySuorToClipBrdExecute(S); };
  PasteSuorFromClipBrd = new TAction(this);
  PasteSuorFromClipBrd->SetActionList(ActionList);
  PasteSuorFromClipBrd->OnExecute = [this](TObject* S) { PasteSuorFromClipBrdExecute(S); };
}

TArvSyottoForm::~TArvSyottoForm() {
  // The tab's editor goes before the window's own controls.
  delete FSuoritusTab;
  // The handlers test this pointer before use, so clearing it keeps anything that still runs
  // during the teardown away from the deleted tab.
  FSuoritusTab = nullptr;
}

// The kind of course follows from its number: 999999 is still an ordinary course, 1000000 sets
// FMuuSuor. That flag turns off the curriculum node lookups and the lock box, so the number must
// be set through here and not straight into FKurssi.
void TArvSyottoForm::SetKurssi(int32_t Value) {
  FKurssi = Value;
  FMuuSuor = Value > 999999;
}

// Makes a new item at each call, owned by the window. The click runs the same method as the
// keyboard shortcut, so both ways ask the same questions.
TMenuItem* TArvSyottoForm::KopioiSuoritusMenu() {
  auto* m = new TMenuItem(this);
  m->SetCaption(LocText(7345, QStringLiteral("Kopioi suoritus leikepöydälle")));
  m->OnClick = [this](TObject* S) { CopySuorToClipBrdExecute(S); };
  return m;
}

// The paste counterpart of the copy item. The checks on the clipboard's content are in the method
// it calls, so the item itself can stay enabled.
TMenuItem* TArvSyottoForm::KorvaaSuoritusMenu() {
  auto* m = new TMenuItem(this);
  m->SetCaption(LocText(7346, QStringLiteral("Liitä suoritus leikepöydältä")));
  m->OnClick = [this](TObject* S) { PasteSuorFromClipBrdExecute(S); };
  return m;
}

// Attached when the editor has a field 14, since that is the field the fetched absences are
// written to.
TMenuItem* TArvSyottoForm::HaePoissaolotMenu() {
  auto* m = new TMenuItem(this);
  m->SetCaption(LocText(8563, QStringLiteral("Hae kurssin poissaolot")));
  m->OnClick = [this](TObject* S) { HaePoissaolotMenuClick(S); };
  return m;
}

// Does nothing when the tab already exists, so showing the window again keeps the same tab and
// doesn't stack a second one over it.
void TArvSyottoForm::LuoTab() {
  if (FSuoritusTab) return;
  FSuoritusTab = new TSuoritusTab(this);
  FSuoritusTab->SetParent(this);
  FSuoritusTab->Margins().SetMargins(ScaleByDpi(3), ScaleByDpi(3), ScaleByDpi(3), ScaleByDpi(3));
  FSuoritusTab->SetAlignWithMargins(true);
  FSuoritusTab->SetAlign(alClient);
}

// Builds the editor for one tab. The table, the scale menu and the clipboard menus are handed over
// before ShowFields, and field 14 is looked up after it. Keep that order: the fields come from the
// table, and a lookup made earlier could miss the control.
THenkEdit* TArvSyottoForm::CreateHenkEdit(TSuoritusTab* SuoritusTab) {
  auto* e = new TArvSyottoHenkEdit(SuoritusTab);
  e->SetParent(SuoritusTab);
  // Leaves 22 units at the top for the tab row, 2 at the left, 4 at the right and 3 at the bottom.
  // The four anchors below then keep these gaps when the tab is resized.
  e->SetBounds(ScaleByDpi(2), ScaleByDpi(22), SuoritusTab->Width() - ScaleByDpi(6),
               SuoritusTab->Height() - ScaleByDpi(25));
  e->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  e->SetStyle(tsFlatButtons);
  e->SetKanta(ArvLomakeKanta(kArvSyotaKanta));
  e->SetAsteikko(SuoritusTab->GetAsteikkoMenu());
  e->SetKopioiSuoritus(KopioiSuoritusMenu());
  e->SetLiitaSuoritus(KorvaaSuoritusMenu());
  e->SetLaajennettuMuuArviointi(FLaajennettuMuuArviointi);
  e->ShowFields();
  // Capturing the tab by pointer holds because the tab owns the editor, so the editor and this
  // handler go no later than the tab does.
  e->OnShowPopup = [SuoritusTab](TObject* C) { SuoritusTab->EditPopup(C); };
  if (e->FindControl(14)) e->SetHaePoissaolot(HaePoissaolotMenu());
  return e;
}

void TArvSyottoForm::KeskitaJaOtsikot() {
  CenterForm(this, FParentForm);
  PaivitaLinkkiOtsikot();
}

// Prepares one round of editing. The order matters: button visibility is settled before the panel
// height is measured, and the old data is stored before the tab gets the record.
void TArvSyottoForm::FormShow(TObject*) {
  // FormClose decides from these two flags whether to ask and restore, so a value left from an
  // earlier showing would let edits through without a question.
  FOKPainettu = false;
  FHylkaaPainettu = false;
  FUpdateLasketut = false;
  Ok->SetCaption(LocText(10, QStringLiteral("Ok")));
  Uusi->SetCaption(LocText(46, QStringLiteral("Uusi")));
  Poista->SetCaption(LocText(3, QStringLiteral("Poista")));
  Hylkaa->SetCaption(LocText(5, QStringLiteral("Hylkää")));
  Lausepankki->SetCaption(LocText(6134, QStringLiteral("Lausepankki")));
  EkaksiBtn->SetCaption(LocText(6135, QStringLiteral("Ensimmäiseksi")));
  KurTiedotBtn->SetCaption(LocText(6121, QStringLiteral("Kurssitiedot")));
  ArvLukittuChk->SetCaption(LocText(8409, QStringLiteral("Lukitse suorituksen laskennallinen arvosana")));
  SiirraKoskeenChk->SetCaption(LocText(12007, QStringLiteral("Huomioi Koski-siirrossa")));
  // With both names set the title reads "student - Kurssisuoritukset / course". An empty name is
  // left out together with its separator.
  QString otsikko = Caption();
  if (!FOppNimi.isEmpty()) otsikko = FOppNimi + QStringLiteral(" - ") + otsikko;
  if (!FKurNimi.isEmpty()) otsikko += QStringLiteral(" / ") + FKurNimi;
  SetCaption(otsikko);
  // One row for each link button: its table, its right, the member that keeps its base text, and
  // the text number with a default. The base text is kept in the member because
  // PaivitaLinkkiOtsikot later builds the caption from it again with a new count.
  const struct {
    TBitBtn* Nappi;
    const char* Kanta;
    int32_t Oikeus;
    QString* Otsikko;
    int32_t Teksti;
    const char* Oletus;
  } linkit[] = {{NayttoBtn, "suornaytot", 75, &FNayttoCap, 56, "Näytöt"},
                {TopBtn, "suortopit", 76, &FTopCap, 6114, "Työssäopp."},
                {HyvLukuBtn, "suorhyvluvut", 78, &FHyvLukuCap, 8410, "Os.tunn."}};
  for (const auto& l : linkit) {
    *l.Otsikko = LocText(l.Teksti, QString::fromUtf8(l.Oletus));
    // Both the table and the right are needed. A button that fails either stays hidden and gets no
    // click handler.
    const bool nakyy = ArvLomakeKanta(QString::fromLatin1(l.Kanta)) && Oikeus(l.Oikeus);
    l.Nappi->SetVisible(nakyy);
    if (nakyy) l.Nappi->OnClick = [this](TObject* S) { LinkkiBtnClick(S); };
  }
  LuoTab();
  // The lock box is offered for an ordinary course whose field 10 is filled and whose node in the
  // programme is marked Esikoinen. Without a session, a programme or a node it stays hidden.
  bool lukko = false;
  if (TVuDerovuTalk* talk = SelkarTalk(); talk && FKurssi > 0 && !FMuuSuor) {
    const bool kenttaTaytetty = !talk->GetField(QStringLiteral("kurssit"), FKurssi, 10).isEmpty();
    TOpsiNode* n = FOpsi ? FOpsi->GetNode(FKurssi) : nullptr;
    lukko = kenttaTaytetty && n && n->Esikoinen;
  }
  ArvLukittuChk->SetVisible(lukko);
  SiirraKoskeenChk->SetVisible(FMuuSuor && !lukko);
  // Must come after the visibility changes above, since the height is measured from the visible
  // controls.
  BottomPnl->SetHeight(AlaPaneelinKorkeus());
  // The state to go back to. Both Hylkaa and closing without Ok restore from this copy, so it has
  // to be taken before the tab can change the record.
  FOldData = FSuoritus ? FSuoritus->ArvPala() : QByteArray();
  FSuoritusTab->SetSuoritus(FSuoritus);
  FSuoritusTab->SetKurssi(FKurssi);
  FSuoritusTab->Init(true);
  if (ActionList->ActionCount() > 0) CopySuorToClipBrd->SetShortCut(ShortCut('C', TShiftState{ssCtrl, ssShift}));
  if (ActionList->ActionCount() > 1) PasteSuorFromClipBrd->SetShortCut(ShortCut('V', TShiftState{ssCtrl, ssShift}));
  KeskitaJaOtsikot();
}

// Measures from the topmost visible control down to the panel's bottom. Unscaled, a panel of 80
// whose highest visible row is at 23 gives 57; with a check box showing at 1 it gives 79. When
// nothing is visible the result is 0. As the controls are anchored to the bottom, a second call on
// the shrunken panel gives the same 57.
int TArvSyottoForm::AlaPaneelinKorkeus() const {
  int ylin = BottomPnl->Height();
  for (int i = 0; i < BottomPnl->ControlCount(); ++i) {
    TControl* c = BottomPnl->Controls(i);
    if (c->Visible()) ylin = std::min(ylin, c->Top());
  }
  return BottomPnl->Height() - std::min(ylin, BottomPnl->Height());
}

// Sets the buttons from the course number, the tab's read-only state and the user's rights. Call
// it after anything that changes the record, the tab shown or the lock, because the buttons don't
// follow by themselves.
void TArvSyottoForm::EnabloiOikeudet() {
  if (!FSuoritusTab || !FSuoritus) return;
  const bool r = FSuoritusTab->ReadOnly();
  // Ok has two ways to be enabled. A writable record needs right 1, an existing grade or FMuuSuor;
  // a changed record enables it even when the tab is read-only, so changes made before the lock
  // can still be stored.
  Ok->SetEnabled(FKurssi >= 2 &&
                 ((!r && (Oikeus(1) || FSuoritus->Arvosteltu() || FMuuSuor)) || FSuoritusTab->IsChanged()));
  Uusi->SetEnabled(FKurssi >= 2 && !r && Oikeus(1));
  // Removing is allowed from course number 1 up, while saving and adding need at least 2.
  Poista->SetEnabled(FKurssi >= 1 && !r && Oikeus(2));
  Lausepankki->SetEnabled(FKurssi >= 2 && !r && FSuoritusTab->SanLauseEnabled());
  // The first tab, index 0, is already first, so the button has work to do from the second tab on.
  EkaksiBtn->SetEnabled(!r && FSuoritusTab->TabIndex() > 0 && Oikeus(20));
  KurTiedotBtn->SetEnabled(FKurssi >= 2);
  // The pencil tells that this student has course data of their own, without opening the course
  // data window.
  ArvLomakeKuva(KurTiedotBtn, FSuoritus->GetOpsiMuutos().isEmpty() ? nullptr : "PENCIL");
  PaivitaLinkkiNapit();
  PaivitaLinkkiOtsikot();
}

// Sets the picture and the enabled state of the link buttons. Their captions are handled in
// PaivitaLinkkiOtsikot, so a change in the links needs both.
void TArvSyottoForm::PaivitaLinkkiNapit() {
  if (!FSuoritus) return;
  TClientKurssiCacheBase* k = LomakeKurssit(FOpsi);
  struct TNappiTila {
    TBitBtn* Nappi;
    int32_t Tila;
    const char* Kuvat[3];
    int32_t Oikeus;
    const char* Kanta;
    bool Sallii;
    bool Linkkeja;
  };
  TSuoritus& s = *FSuoritus;
  // A hidden button gets the state -1, and neither the record's state nor the course's permission
  // is asked for it.
  const bool nakyyN = NayttoBtn->Visible(), nakyyT = TopBtn->Visible(), nakyyH = HyvLukuBtn->Visible();
  const TNappiTila napit[] = {
      {NayttoBtn, nakyyN ? s.GetNayttoTila() : -1, {"PAPEROK", "PAPERFAIL", "PAPER"}, 75, "suornaytot",
       k && nakyyN && k->KurssiSalliNaytto(FKurssi, &s, FOpsi), !s.GetNaytot(false, false).isEmpty()},
      {TopBtn, nakyyT ? s.GetTopHyv(FKurssi) : -1, {"GEAROK", "GEARFAIL", "GEAR"}, 76, "suortopit",
       k && nakyyT && k->KurssiSalliTop(FKurssi, &s, FOpsi), !s.GetTopit(false, false).isEmpty()},
      {HyvLukuBtn, nakyyH ? s.GetHyvLukuTila(FKurssi) : -1, {"MAGNIFIEROK", "MAGNIFIERFAIL", "MAGNIFIER"}, 78,
       "suorhyvluvut", k && nakyyH && k->KurssiSalliHyvLuku(FKurssi, &s, FOpsi), !s.GetHyvLuvut(false, false).isEmpty()}};
  for (const TNappiTila& n : napit) {
    if (!n.Nappi->Visible()) continue;
    // State -1 clears the picture, 1 takes the first, 2 the second and other values the third. For
    // NayttoBtn a state of 2 thus shows PAPERFAIL and 0 shows PAPER.
    ArvLomakeKuva(n.Nappi, n.Tila == -1 ? nullptr : n.Tila == 1 ? n.Kuvat[0] : n.Tila == 2 ? n.Kuvat[1] : n.Kuvat[2]);
    // Existing links keep the button usable even when the course doesn't allow new ones, so old
    // links can still be opened. The right and the table are required in both cases.
    n.Nappi->SetEnabled(FKurssi > 1 && Oikeus(n.Oikeus) && (n.Sallii || n.Linkkeja) &&
                        ArvLomakeKanta(QString::fromLatin1(n.Kanta)));
  }
}

// Starts again from the stored base texts, so the count is replaced and not added after an earlier
// one.
void TArvSyottoForm::PaivitaLinkkiOtsikot() {
  if (!FSuoritus) return;
  const struct {
    TBitBtn* Nappi;
    const QString& Otsikko;
    QByteArray Linkit;
  } napit[] = {{NayttoBtn, FNayttoCap, FSuoritus->GetNaytot(false, false)},
               {TopBtn, FTopCap, FSuoritus->GetTopit(false, false)},
               {HyvLukuBtn, FHyvLukuCap, FSuoritus->GetHyvLuvut(false, false)}};
  for (const auto& n : napit) {
    const TLinkkiOtsikko o = LinkkiNapinOtsikko(n.Otsikko, TBaseMulti::RowCount(n.Linkit), n.Nappi == NayttoBtn);
    n.Nappi->SetCaption(o.Caption);
    // Just NayttoBtn has its text shortened, so it alone needs the hint that shows the full text.
    if (n.Nappi != NayttoBtn) continue;
    n.Nappi->SetHint(o.Hint);
    n.Nappi->SetShowHint(!o.Hint.isEmpty());
  }
}

// Adds the count when there are links, then cuts if asked. "Näytöt" with 3 links gives "Näytöt
// (3)", 10 characters, and stays whole. A text of 16 or more keeps its first 12 characters and
// gets three dots, 15 in all, with the full text returned as the hint. An empty hint means that
// nothing was cut.
TLinkkiOtsikko LinkkiNapinOtsikko(const QString& Perus, int32_t Lkm, bool Lyhenna) {
  const QString teksti = Lkm > 0 ? Format(QStringLiteral("%s (%d)"), {Perus, Lkm}) : Perus;
  if (Lyhenna && teksti.size() >= 16) return {teksti.left(12) + QStringLiteral("..."), teksti};
  return {teksti, QString()};
}

void TArvSyottoForm::OkClick(TObject*) {
  if (FSuoritusTab && FSuoritusTab->OkClicked()) {
    // Set before Close, because FormClose reads it to know that the record must not be put back.
    // When the tab refuses, the window stays open with the flag cleared.
    FOKPainettu = true;
    Close();
  } else {
    FOKPainettu = false;
  }
}

// Hands the stored data back to the tab and marks the close as deliberate, so FormClose neither
// asks about unsaved changes nor restores a second time.
void TArvSyottoForm::HylkaaClick(TObject*) {
  if (FSuoritusTab) FSuoritusTab->HylkaaClicked(FOldData);
  FHylkaaPainettu = true;
  Close();
}

void TArvSyottoForm::PoistaClick(TObject*) {
  if (!FSuoritusTab) return;
  FSuoritusTab->PoistaClicked();
  // PoistaClicked can end with the entry accepted. The buttons and the lock are then left alone,
  // as the editing is over.
  if (FOKPainettu) return;
  EnabloiOikeudet();
  FSuoritusTab->PaivitaLukitus(FSuoritus);
}

// After adding, the buttons are set again and then the lock is updated for the record, since both
// can differ from what they were before the addition.
void TArvSyottoForm::UusiClick(TObject*) {
  if (!FSuoritusTab) return;
  FSuoritusTab->UusiClicked();
  EnabloiOikeudet();
  FSuoritusTab->PaivitaLukitus(FSuoritus);
}

void TArvSyottoForm::EkaksiBtnClick(TObject*) {
  if (!FSuoritusTab) return;
  FSuoritusTab->EkaksiClicked();
  // The move changes the tab index, and EkaksiBtn itself depends on it.
  EnabloiOikeudet();
}

// Ticking the box fills in today's date when the date field is empty. A date already there is
// kept, and clearing the box leaves the date as it is.
void TArvSyottoForm::ArvLukittuChkClick(TObject*) {
  if (!ArvLukittuChk->Checked() || !FSuoritusTab) return;
  TQuorPvmEdit* pvm = FSuoritusTab->PvmCtrl();
  if (pvm && pvm->GetData().isEmpty()) pvm->ChangeData(DateToPvmRaw(Date()));
}

// Closing by Ok or Hylkaa goes straight to detaching the phrase bank. Other closes first ask about
// unsaved changes and then return the record to its state at showing.
void TArvSyottoForm::FormClose(TObject*, TCloseAction& Action) {
  if (!FOKPainettu && !FHylkaaPainettu && FSuoritus && FSuoritusTab) {
    // A negative answer means staying. The close is cancelled before anything is restored or
    // detached, so the user continues where they were.
    if (FSuoritusTab->IsChanged() &&
        OptionRequest(LocText(6125, QStringLiteral("Haluatko poistua tallentamatta?")),
                      LocText(6124, QStringLiteral("Muutoksia tallentamatta")), nullptr, 0, rqYesNo, false,
                      IDI_QUESTION, this) < 0) {
      Action = caNone;
      return;
    }
    // The links made on the server stay; the rest goes back as it was.
    // Recognitions too: their cards are made on the server as the others
    // are, and a piece restored without them would leave them unlinked.
    const QByteArray naytot = FSuoritus->GetNaytot(false, false);
    const QByteArray topit = FSuoritus->GetTopit(false, false);
    const QByteArray hyvluvut = FSuoritus->GetHyvLuvut(false, false);
    const QByteArray muutos = FSuoritus->GetOpsiMuutos();
    // Replaces the whole piece, links included. That is why the links are read before this and
    // written back after it; moving those reads below would save the old links over the new ones.
    FSuoritus->SetArvPala(FOldData);
    FSuoritus->SetIndex(1);
    if (!naytot.isEmpty()) FSuoritus->SetNaytot(naytot);
    if (!topit.isEmpty()) FSuoritus->SetTopit(topit);
    if (!hyvluvut.isEmpty()) FSuoritus->SetHyvLuvut(hyvluvut);
    // When the restore changed the student's own course data, the programme still holds the edited
    // version, so the restored record is given to it again.
    if (FOpsi && FSuoritus->GetOpsiMuutos() != muutos) FOpsi->AddSuoritus(FKurssi, FSuoritus);
  }
  if (TLauseForm* l = TehtyLauseForm()) {
    if (l->Visible()) l->Hide();
    // The bank outlives this window: it must not call it any more.
    l->OnLisaa = nullptr;
    l->SetPopupMode(pmNone);
  }
  // Lets the next showing move the window up once more when the phrase bank is opened.
  FSiirretty = false;
}

void TArvSyottoForm::FormResize(TObject*) { RepositionIlmo(this); }

// The link window works on the programme's copy of the record, so the unsaved edits are lent to
// the programme while it is open. Afterwards the programme gets its earlier piece back, and what
// changed stays in this window's record until Ok.
void TArvSyottoForm::LinkkiBtnClick(TObject* Sender) {
  if (!FSuoritusTab || !FSuoritus) return;
  FSuoritusTab->TallennaSuoritus();
  // Must be read before AddSuoritus on the next line replaces it, or there would be nothing to put
  // back.
  const QByteArray muistettu = FOpsi ? FOpsi->GetSuorArvPala(FKurssi) : QByteArray();
  if (FOpsi) FOpsi->AddSuoritus(FKurssi, FSuoritus);
  std::unique_ptr<TSuoritus> tulos;
  // The node gets its piece back whatever happens. Not from a destructor:
  // storing asks the server, and its failure must reach the user.
  auto palauta = [&] {
    if (!FOpsi) return;
    // Reuses the record from the link window as the carrier when there is one. By this time its
    // piece has been copied to FSuoritus, so overwriting it loses nothing.
    std::unique_ptr<TSuoritus> s = tulos ? std::move(tulos) : FOpsi->LuoSuoritus();
    s->SetArvPala(muistettu);
    FOpsi->AddSuoritus(FKurssi, s.get());
  };
  try {
    auto* c = dynamic_cast<TComponent*>(Sender);
    const auto tag = c ? c->Tag() : 0;
    // Other tags open nothing but still pass through the restore below.
    if (tag >= 1 && tag <= 3) {
      TIntegerArray uudet;
      // The rights in tag order: tag 1 asks for right 79, tag 2 for 80 and tag 3 for 81.
      const int32_t poisto[] = {79, 80, 81};
      tulos = AvaaSuorituksenLinkki(static_cast<TSuorLinkki>(tag), FOppNro, FKurssi, FOpsi, FParentForm, uudet,
                                    Oikeus(poisto[tag - 1]));
      // Comparing the pieces avoids redrawing the tab when the link window was closed without
      // changes.
      if (tulos && tulos->ArvPala() != FSuoritus->ArvPala()) {
        // The index is kept over the replacement so the user stays on the same attempt. It is
        // raised to 1 if it was lower.
        const int32_t nyk = FSuoritus->Index();
        FSuoritus->SetArvPala(tulos->ArvPala());
        FSuoritus->SetIndex(std::max(1, nyk));
        FUpdateLasketut = true;
        PaivitaLinkkiNapit();
        FSuoritusTab->Init(true);
        FSuoritusTab->NaytaSuoritus(false);
        EnabloiOikeudet();
      }
    }
  } catch (...) {
    // The programme is put right first, then the same error goes on to the user.
    palauta();
    throw;
  }
  palauta();
}

// Returns true when saving may go on. That includes having no rules, no tab or no session, since
// there is then nothing to check or nobody to ask. The conditions are evaluated by the server
// against the fields in the tab.
bool TArvSyottoForm::TarkistaSaannot() {
  TKanta* kanta = ArvLomakeKanta(kArvSyotaKanta);
  TSelkarKentat* kentat = SelkarKentat();
  TSelkarSaantoList* saannot = kentat && kanta ? kentat->Saannot(kanta) : nullptr;
  if (!saannot || saannot->Count() == 0 || !FSuoritusTab) return true;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return true;
  QByteArray ehdot;
  for (int i = 0; i < saannot->Count(); ++i) {
    QString ehto = saannot->GetSaanto(i);
    // Rules are written with empty brackets where the current course or student belongs. With
    // course 1234, "F2()^" becomes "F2(1234)^"; the student number goes into F151 in the same way.
    ehto.replace(QStringLiteral("F2()^"), QStringLiteral("F2(") + QString::number(FKurssi) + QStringLiteral(")^"));
    ehto.replace(QStringLiteral("F151()^"),
                 QStringLiteral("F151(") + QString::number(FOppNro) + QStringLiteral(")^"));
    // Packed in list order, without skipping any, because the answer refers to the rules by their
    // position in this list.
    ehdot += PackText16(ehto);
  }
  std::unique_ptr<TRekKortti> kortti = FSuoritusTab->KenttaKortti();
  const QByteArray vastaus =
      talk->GetVirtualWithRekKortti(kanta->Nimi(), ehdot, kortti ? kortti->Data() : QByteArray(), nullptr);
  TRawStringList viestit;
  // The answer is a row of 16-bit indexes of the rules that failed, low byte first: bytes 2 and 1
  // mean 2 + 1 * 256 = 258. The loop needs a full pair, so an odd last byte is left out.
  for (int i = 0; i + 1 < vastaus.size(); i += 2) {
    const auto idx =
        static_cast<int16_t>(static_cast<uint8_t>(vastaus[i]) | (static_cast<uint8_t>(vastaus[i + 1]) << 8));
    // The guidance text comes first and the rule itself second, one such pair for each failed
    // rule.
    viestit.Add(PackText16(saannot->GetOhje(idx)) + PackText16(saannot->GetSaanto(idx)));
  }
  if (viestit.Count() == 0) return true;
  ShowSaantoIlmo(this, kanta, viestit, LocText(5387, QStringLiteral("Tallennus estetty")));
  return false;
}

void TArvSyottoForm::LausepankkiClick(TObject*) {
  // A maximized window leaves no room for the bank under it and couldn't be moved up, so it is
  // returned to normal size before its place is measured.
  if (WindowState() == wsMaximized) SetWindowState(wsNormal);
  TLauseForm* l = JaettuLauseForm();
  if (!l) return;
  l->VaihdaIsanta();
  // The handler holds a pointer to this window. FormClose clears it, and that must remain so, as
  // the bank lives on.
  l->OnLisaa = [this](TObject* S) { LauseLisatty(S); };
  // Phrases come here through OnLisaa, not into a card's field left from
  // before.
  l->SetCallerCtrl(nullptr);
  l->SetKurssi(FKurssi);
  // Under the whole window: its bottom on the screen, the window manager's
  // border below the client area left out of Height. Taken before the move:
  // the window system tells the moved place only once the window manager
  // has made the move.
  const int alaReuna = ClientToScreen(TPoint(0, ClientHeight())).Y - Top();
  // Moves the window up by half of the bank's height once per showing; without the flag each press
  // would lift it further. From 400 with a bank of 300 it goes to 250, and from 100 it stops at 0.
  if (!FSiirretty) {
    SetTop(std::max(0, Top() - l->Height() / 2));
    FSiirretty = true;
  }
  l->SetLeft(Left());
  l->SetWidth(Width());
  // The measured bottom is relative to Top, so it holds after the move. A top of 250 with the
  // bottom 430 below it puts the bank at 682, unscaled.
  l->SetTop(Top() + alaReuna + ScaleByDpi(2));
  // A window of this modal one, or the modal state would block its input;
  // one shown over another window is shown again over this.
  if (l->Visible() && l->PopupParent() != this) l->Hide();
  l->SetPopupParent(this);
  l->Show();
}

// Puts the chosen phrase in the row of field 52 that has the focus, and otherwise in field 12. If
// neither can take it, the phrase is dropped without a message.
void TArvSyottoForm::LauseLisatty(TObject*) {
  TLauseForm* l = TehtyLauseForm();
  const QString lause = l ? l->ValittuLause() : QString();
  if (lause.isEmpty() || !FSuoritusTab || !FSuoritusTab->HenkEdit()) return;
  THenkEdit* e = FSuoritusTab->HenkEdit();
  // Keeps the old text and puts the phrase on a new line after it; an empty field gets the phrase
  // without a leading line break.
  auto lisaa = [&lause](const QString& Vanha) { return Vanha.isEmpty() ? lause : Vanha + QStringLiteral("\r\n") + lause; };
  if (TCaptionControl* c52 = e->FindControl(52)) {
    // A negative row means that the focus is outside field 52. A row whose control isn't a text
    // edit also falls through to field 12.
    const int rivi = c52->FindRivi(ActiveControl());
    if (rivi >= 0) {
      if (auto* edit = dynamic_cast<TCustomEdit*>(c52->RowControl(rivi))) {
        edit->SetText(lisaa(edit->Text()));
        // The text was set in one row's edit, so the whole field is read back and passed to
        // ChangeData for the field itself to take in the change.
        c52->ChangeData(c52->GetData());
        return;
      }
    }
  }
  if (TCaptionControl* c12 = e->FindControl(12)) c12->ChangeDataText(lisaa(c12->GetDataText()));
}

// ---------------------------------------------------------------------------
// The student's own course data, absences and the clipboard

bool MuokkaaOmatKurssitiedot(TKanta* Kurssit, TOpsi* Opsi, int32_t Kurssi, bool OpsinOhitus, TSuoritus& Suoritus,
                             const QString& Otsikko, TCustomForm* Omistaja, std::unique_ptr<TRekKorttiBase>& Ohitus,
                             std::unique_ptr<TRekKortti>& Tulos, TCustomForm* RekIkkuna) {
  // Cleared first so a caller that reuses its pointers can't see results from an earlier call.
  // Ohitus may still be filled when the answer is false, so use the results after true only.
  Ohitus.reset();
  Tulos.reset();
  TPickCodePalvelut* palvelut = PickCodePalvelut();
  if (!Kurssit || !palvelut) return false;
  std::unique_ptr<TRekKortti> omat = Kurssit->RekKorttiCreate();
  omat->SetData(Suoritus.GetOpsiMuutos());
  std::unique_ptr<TRekKortti> v = Kurssit->RekKorttiCreate();
  if (Opsi && OpsinOhitus) {
    // The deviation is copied, so neither the split nor the editing touches the card held by the
    // programme.
    if (TRekKorttiBase* o = Opsi->KurssinOverrideKortti(Kurssi); o && !o->Empty()) {
      Ohitus = std::make_unique<TRekKorttiBase>();
      Ohitus->SetData(o->Data());
      Ohitus->Split(omat.get());
      v->SetData(Ohitus->Data());
    }
  }
  // The student's own changes are merged on the curriculum's deviation, so the editor opens with
  // the course as it stands for this student.
  v->Merge(omat.get());
  v->Setkortti(Kurssi);
  const int tulos = palvelut->MuokkaaKurssinOverride(Opsi, Kurssi, Otsikko, v, omat.get(), Omistaja,
                                                     Ohitus ? Ohitus->Data() : QByteArray(), RekIkkuna);
  // Any other answer counts as cancelling, and the record's course changes stay as they were.
  if (tulos != mrOk && tulos != mrYes && tulos != mrAll && tulos != mrYesToAll) return false;
  // An accepted but empty card means that the student has no changes left. The stored ones are
  // cleared and true is returned with Tulos null, so callers must test Tulos even after success.
  if (!v || v->Empty()) {
    Suoritus.SetOppKohtKurssiMuutos(QByteArray());
    return true;
  }
  // What equals the curriculum's own deviation is not the student's.
  std::unique_ptr<TRekKortti> oma = Kurssit->RekKorttiCreate();
  oma->SetData(v->Data());
  if (Ohitus) oma->Split(Ohitus.get());
  // The record stores just the student's share, while Tulos below carries the full edited card,
  // deviation included.
  Suoritus.SetOppKohtKurssiMuutos(oma->Data());
  Tulos = std::move(v);
  return true;
}

// Opens the course data for this student and puts the result in the record. What is typed in the
// tab is stored first, so the later Init doesn't lose it.
void TArvSyottoForm::KurTiedotBtnClick(TObject*) {
  if (!FSuoritusTab || !FSuoritus) return;
  FSuoritusTab->TallennaSuoritus();
  TOpsiNode* node = FOpsi && !FMuuSuor ? FOpsi->GetNode(FKurssi) : nullptr;
  // The format has no space before the name, so the name brings its own. With an empty name the
  // trimming removes that space too, and the title reads "Muuta opiskelijan kurssitietoja" without
  // a gap.
  QString nimi = QStringLiteral(" ") + FOppNimi;
  while (!nimi.isEmpty() && nimi.back().isSpace()) nimi.chop(1);
  const QString otsikko = Format(LocText(6165, QStringLiteral("Muuta opiskelijan%s kurssitietoja")), {nimi}) +
                          QStringLiteral(" (") + FKurNimi + QStringLiteral(")");
  // The programme's deviation is refreshed before the editing reads it, so the student's changes
  // are compared with current data.
  if (FOpsi && !FMuuSuor) FOpsi->RefreshOpsiOverride(FKurssi);
  std::unique_ptr<TRekKorttiBase> c;
  std::unique_ptr<TRekKortti> v;
  if (!MuokkaaOmatKurssitiedot(ArvLomakeKanta(QStringLiteral("Kurssit")), FOpsi, FKurssi, FOpsi && !FMuuSuor,
                               *FSuoritus, otsikko, this, c, v, FParentForm))
    return;
  // With FMuuSuor the name can come from the edited card's field 2, but just when the name field
  // is empty; a typed name isn't overwritten.
  if (v && FMuuSuor && FKurNimiCtrl && FKurNimiCtrl->GetDataText().isEmpty())
    FSuoritus->SetKurssiNimi(RawToStr(v->Get(2)));
  // An existing card object is kept and given new data, so pointers to it stay valid. Without one,
  // the node takes over the new card. If there was no deviation, the node is left as it is.
  if (node && c) {
    if (node->OverrideKortti)
      node->OverrideKortti->SetData(c->Data());
    else
      node->OverrideKortti = std::move(c);
  }
  FSuoritusTab->Init(false);
  EnabloiOikeudet();
}

// Finds a date range, asks the server for this student's absences on the course within it, and
// writes the answer to field 14. Cancelling a question leaves the field untouched.
void TArvSyottoForm::HaePoissaolotMenuClick(TObject*) {
  if (!FSuoritusTab || !FSuoritus) return;
  auto virhe = [this](const QString& T) {
    OptionRequest(T, LocText(6995, QStringLiteral("Virheilmoitus")), nullptr, 0, rqOk, false, IDI_ERROR, this);
  };
  if (!ArvLomakeKanta(QStringLiteral("polostatus"))) {
    ShowMessageBox(LocText(5470, QStringLiteral("Selkarin tietokannassa ei ole Hoplon poissaolotietoja.")),
                   LocText(5469, QStringLiteral("Poissaolot puuttuvat")), MB_OK | MB_ICONINFORMATION);
    return;
  }
  // 0 means the dates of the assessment book and 1 dates asked from the user, following the list
  // below. Without a book there is no choice to offer, so 1 stands.
  int valinta = 1;
  if (FSuoritus->GetArvKirja() != 0) {
    TStrings* lista = new TStringList();
    lista->Add(LocText(8559, QStringLiteral("Arviointikirjan päivämäärät")));
    lista->Add(LocText(8560, QStringLiteral("Muu aikaväli")));
    valinta = KysyVaihtoehto(LocText(2777, QStringLiteral("Huomioi merkinnät aikaväliltä")),
                             LocText(626, QStringLiteral("Aikaväli")), lista, this, true);
    if (valinta < 0) return;
  }
  // Zero marks a date that is missing. Text that can't be read as a date leaves it at zero and
  // ends in the range error below.
  int32_t alku = 0, loppu = 0;
  if (valinta == 1) {
    QString a;
    if (!AskDate(LocText(5963, QStringLiteral("Anna alkupäivä")), a, this)) return;
    TDateTime d = 0;
    if (TryStrToDate(a, d)) {
      alku = static_cast<int32_t>(d);
      // The second question starts from the first date, which suits a short range.
      QString b = a;
      if (!AskDate(LocText(5962, QStringLiteral("Anna loppupäivä")), b, this)) return;
      if (TryStrToDate(b, d)) loppu = static_cast<int32_t>(d);
    }
  } else {
    TKanta* pk = ArvLomakeKanta(QStringLiteral("PkHenk"));
    std::unique_ptr<TRekKortti> kirja = pk ? pk->RekKorttiCreate() : nullptr;
    // The book number can be stored as negative, so its absolute value is used to read the card.
    if (!kirja || !kirja->Read(std::abs(FSuoritus->GetArvKirja())) || !kirja->Exists()) {
      virhe(LocText(8561, QStringLiteral("Arviointikirjaa ei löydy")));
      return;
    }
    alku = static_cast<int32_t>(PvmRawToDate(kirja->Get(3), true));
    loppu = static_cast<int32_t>(PvmRawToDate(kirja->Get(4), true));
  }
  // Equal dates pass, so a single day is a valid range.
  if (alku == 0 || loppu == 0 || loppu < alku) {
    virhe(LocText(8562, QStringLiteral("Virheellinen päivämääräväli")));
    return;
  }
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  TPikaHakuOsumat osumat;
  // The student is picked with V1, and the absences come as the name text of the hit. Course 1234
  // with days 45000 and 45010 asks for "F142({1234},{45000},{45010})".
  talk->HaeAdvHaku(QStringLiteral("OppHenk"), QStringLiteral("V1=") + QString::number(FOppNro),
                   Format(QStringLiteral("F142({%d},{%d},{%d})"), {FKurssi, alku, loppu}), 0, 1, 0, 0, osumat, 0,
                   QStringLiteral(","), -1);
  // One student should give exactly one hit. With none or several there is no sure answer, and the
  // field keeps its content.
  if (osumat.size() != 1) return;
  if (TCaptionControl* c = FSuoritusTab->HenkEdit()->FindControl(14)) c->ChangeDataText(osumat.front().Nimi);
}

// Copies the record in memory. If the tab has unsaved edits the user chooses: yes stores them in
// the record first, no copies the record without them.
void TArvSyottoForm::CopySuorToClipBrdExecute(TObject*) {
  if (!FSuoritus || FSuoritus->ArvPala().isEmpty() || !FSuoritusTab) return;
  if (FSuoritusTab->IsChanged() &&
      OptionRequest(LocText(7343, QStringLiteral("Huomioidaanko tallentamattomat tiedot?")),
                    LocText(5679, QStringLiteral("Tallentamattomia muutoksia")), nullptr, 0, rqYesNo, false,
                    IDI_QUESTION, this) >= 0)
    FSuoritusTab->TallennaSuoritus();
  // The piece writes the record already enclosed in its element.
  Clipboard()->SetAsText(FSuoritus->GetXMLArvPala(FKurssi));
}

void TArvSyottoForm::PasteSuorFromClipBrdExecute(TObject*) {
  const QString teksti = Clipboard()->AsText();
  // The text must begin with the record's own element, even without a space before it. Other
  // clipboard content is passed over silently, as the shortcut may be pressed at any time.
  if (!teksti.startsWith(QStringLiteral("<SELKAR4SUORITUS>")) || !FSuoritus || !FSuoritusTab) return;
  // The question comes when there is a grade to lose; an ungraded record is replaced at once.
  if (FSuoritus->Arvosteltu() &&
      OptionRequest(LocText(7344, QStringLiteral("Haluatko korvata kurssin arvioinnin leikipöydällä olevilla tiedoilla?")),
                    LocText(5286, QStringLiteral("Korvataanko vanhat tiedot?")), nullptr, 0, rqYesNo, false,
                    IDI_QUESTION, this) < 0)
    return;
  // This changes the record in memory. FOldData is still from the showing, so leaving without Ok
  // undoes the paste too.
  FSuoritus->SetXMLArvPala(teksti, FKurssi, FOpsi);
  FSuoritusTab->Init(false);
}

// ---------------------------------------------------------------------------
// One partial assessment

void TSanlaArvForm::FormShow(TObject*) {
  // Stands in place of the larger window's show and doesn't call it, so a step added there must be
  // added here too if it is needed. The link buttons stay hidden as the constructor left them.
  FOKPainettu = false;
  FHylkaaPainettu = false;
  FUpdateLasketut = false;
  Ok->SetCaption(LocText(10, QStringLiteral("Ok")));
  Poista->SetCaption(LocText(3, QStringLiteral("Poista")));
  Hylkaa->SetCaption(LocText(5, QStringLiteral("Hylkää")));
  // With these hidden the lowest row, at 54, is the one left showing, so the panel height measured
  // below comes to 80 - 54 = 26 unscaled.
  for (TControl* c : std::initializer_list<TControl*>{Uusi, Lausepankki, EkaksiBtn, KurTiedotBtn}) c->SetVisible(false);
  if (!FOppNimi.isEmpty()) SetCaption(FOppNimi + QStringLiteral(" - ") + Caption());
  LuoTab();
  SetHeight(ScaleByDpi(240));
  // The width follows the last visible button: 312 + 100 + 22 gives 434 unscaled.
  SetWidth(Hylkaa->Left() + Hylkaa->Width() + ScaleByDpi(22));
  BottomPnl->SetHeight(AlaPaneelinKorkeus());
  FOldData = FSuoritus ? FSuoritus->ArvPala() : QByteArray();
  FSuoritusTab->SetSuoritus(FSuoritus);
  FSuoritusTab->SetKurssi(FKurssi);
  // The name goes to the tab here, while the window's title gets just the student.
  FSuoritusTab->SetSanlaCaption(FKurNimi);
  FSuoritusTab->Init(true);
  KeskitaJaOtsikot();
  // Comes last because it reads the tab's read-only and changed states, which need the record and
  // course set above.
  EnabloiOikeudet();
}

// Differs from the larger window's editor in filling the whole tab and in taking the FSallitutOpet
// list. The order is the same: settings first, then ShowFields, then the lookup of field 14.
THenkEdit* TSanlaArvForm::CreateHenkEdit(TSuoritusTab* SuoritusTab) {
  auto* e = new TSanlaArvHenkEdit(SuoritusTab);
  e->SetParent(SuoritusTab);
  e->SetAlign(alClient);
  e->SetStyle(tsFlatButtons);
  e->SetKanta(ArvLomakeKanta(kArvSyotaKanta));
  e->SetAsteikko(SuoritusTab->GetAsteikkoMenu());
  e->SetKopioiSuoritus(KopioiSuoritusMenu());
  e->SetLiitaSuoritus(KorvaaSuoritusMenu());
  // The stored links are turned into an array and given before ShowFields, so the restriction is
  // in place when the fields appear.
  e->SetSallitutOpet(MultiLinkitTaulukoksi(FSallitutOpet));
  e->ShowFields();
  e->OnShowPopup = [SuoritusTab](TObject* C) { SuoritusTab->EditPopup(C); };
  if (e->FindControl(14)) e->SetHaePoissaolot(HaePoissaolotMenu());
  return e;
}
