/*
 * Builds the modal dialog for adding other tasks and runs it for one object, for several groups or
 * for several teachers. Each routine resolves its selection through GetRyhmaAndOpettaja, hands the
 * result to the dialog, lets LmtHyvaksytty show and confirm it, sends the tasks with LmtLisaa and
 * reports through LmtKerro. The dialog lives in the caller's slot and is reused, so SetKoulu has
 * to run before the other setters because it wipes the group, the teacher and both lists. Inside
 * the dialog, field and radio changes go through CheckMuutokset, which refreshes the workload
 * panel and decides whether saving is possible.
 */
#include "vakri/basedata/VakriLisaaMuutaTyotaForm.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "platform/Buttons.h"
#include "platform/Graphics.h"
#include "controls/OptionReq.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLink.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/StdCtrls.h"
#include "print/errorlog.h"
#include "vakri/server/VakriCliTalkKoodaus.h"
#include "vakri/views/VakriPopupMenuUtils.h"
#include "platform/ActnList.h"
#include "platform/ComCtrls.h"
#include "platform/Menus.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/trays/VakriValintaRyhCtrl.h"
#include "vakri/views/VakriInfo.h"
#include "vakri/views/VakriInfoCtrl.h"
#include "vakri/views/VakriInfoPaneelit.h"
#include "vakri/views/VakriPiirto.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"

namespace {

constexpr int LmtKysymys = 32514;
constexpr int LmtVaroitus = 32515;
constexpr int LmtInfo = 32516;
constexpr int LmtTagi = 77;

// Koko is in device pixels, so callers scale it first, unlike LmtNappi and LmtSijoita, which scale
// their own arguments. It becomes the width for alLeft and the height for other alignments; 0 sets
// no size, as for the alClient panels.
TPanel* LmtPaneeli(TWinControl* Parent, TComponent* Owner, TAlign Align, int Koko) {
  auto* p = new TPanel(Owner);
  p->SetParent(Parent);
  if (Koko > 0) {
    if (Align == alLeft)
      p->SetWidth(Koko);
    else
      p->SetHeight(Koko);
  }
  p->SetAlign(Align);
  p->SetBevelOuter(bvNone);
  p->SetCaption(QString());
  return p;
}

// Position and size are in 96-dpi units and are scaled here; passing values that are already
// scaled would scale them twice.
TButton* LmtNappi(TWinControl* Parent, TComponent* Owner, int X, int Y, int W, int H, const QString& Teksti) {
  auto* b = new TButton(Owner);
  b->SetParent(Parent);
  b->SetBounds(ScaleByDpi(X), ScaleByDpi(Y), ScaleByDpi(W), ScaleByDpi(H));
  b->SetCaption(Teksti);
  return b;
}

// X, Rivi and W are in 96-dpi units, but the height is the control's own and is kept unscaled. The
// floor of 20 keeps a field visible when the width left over on a narrow row is tiny or negative.
// The original top is set to the same scaled row, so both agree.
void LmtSijoita(TCaptionControl* C, int X, int Rivi, int W) {
  C->SetBounds(ScaleByDpi(X), ScaleByDpi(Rivi), ScaleByDpi(std::max(W, 20)), C->Height());
  C->SetOrigTop(ScaleByDpi(Rivi));
}

// The update timer stays silent while a routine runs, also when it ends
// early or fails.
struct TLmtHiljaa {
  // The destructor passes false whatever the mode was before, so guards should not be nested. The
  // routines for several objects hand a single object on before they create their own guard, which
  // keeps one alive at a time.
  TLmtHiljaa() { VakriSetSilentMode(true); }
  ~TLmtHiljaa() { VakriSetSilentMode(false); }
  // A copy would have a destructor of its own and end the silence early.
  TLmtHiljaa(const TLmtHiljaa&) = delete;
  TLmtHiljaa& operator=(const TLmtHiljaa&) = delete;
};

// Counts what the server took and refused.
struct TLmtTulos {
  // Vastaus keeps the reply to the latest refusal, since each refusal overwrites the one before.
  // It stays empty when there was no connection to ask.
  int Tehty = 0;
  int Hylatty = 0;
  QByteArray Vastaus;
};

// Sends one task and records the outcome in T. Course, teacher and students come from the caller
// because they can differ from task to task; name, project, types, duration, presence and mode are
// read from the dialog on each call. A missing connection or school counts as a refusal.
void LmtLisaa(TLisaaMuutaTyotaDlg* D, TLmtTulos& T, uint32_t Kurssi, uint32_t Ope, const QByteArray& Opp) {
  TVakriKoulutManagerClient* talk = VakriTalk();
  TVakriKoulu* k = D->Koulu();
  const bool ok = talk && k &&
                  talk->AddMuuTyo(k->KouluId(), D->Nimi(), Kurssi, D->ValittuIdx(D->ProjektiBox()), Ope,
                                  D->ValittuIdx(D->KurssiTyyppiBox()), D->ValittuIdx(D->SijoitusTyyppiBox()),
                                  D->Kesto(), Opp, D->OppilaidenLasnaolo(), D->TAMoodi());
  if (ok) {
    ++T.Tehty;
  } else {
    ++T.Hylatty;
    // Fetched right after the refused call, before a later call can leave a reply of its own.
    if (talk) T.Vastaus = talk->ViimeisinVastaus();
  }
  // The routines keep the update timer silent, so the update is asked for here, after refused
  // tasks too.
  VakriUpdateNow();
}

// The success message only when the server took every task (and not for
// a single task, which closes without one); refusals are counted and told,
// also for a single task, so that a refusal never passes as made.
void LmtKerro(TLisaaMuutaTyotaDlg* D, const TLmtTulos& T, bool Onnistui = true) {
  const QString otsikko = LocText(6507, QStringLiteral("Muiden tehtävien lisääminen"));
  if (T.Hylatty == 0) {
    if (T.Tehty > 0 && Onnistui)
      ShowOptionMessage(LocText(2922, QStringLiteral("Tiedot tallennettu.")),
                        LocText(2921, QStringLiteral("Tallennus suoritettu")), nullptr, 0, false, LmtInfo, D);
    return;
  }
  // With 3 tasks made and 2 refused, the text is the save error followed by the count 3. With none
  // made, it is the notice that no new task arose.
  QString viesti = T.Tehty == 0 ? LocText(8398, QStringLiteral("Toiminto ei muodostanut yhtään uutta tehtävää."))
                                : LocText(3347, QStringLiteral("Virhe tallennettaessa")) + QStringLiteral("\r\n\r\n") +
                                      Format(LocText(8400, QStringLiteral("Toiminto tekee uusia tehtäviä: %d kpl")),
                                             {T.Tehty});
  // The reason comes from the last refusal alone and is left out when the reply yields no text.
  const QString syy = vakrikoodaus::KiellonSyy(T.Vastaus);
  if (!syy.isEmpty()) viesti += QStringLiteral("\r\n\r\n") + syy;
  ShowOptionMessage(viesti, otsikko, nullptr, 0, false, LmtVaroitus, D);
}

// The dialog is created on first use, without an owner, and stays in the caller's slot, so what
// was typed into its fields can survive to the next opening. SetKoulu also empties the lists, the
// group and the teacher of the previous run; set those after this call.
TLisaaMuutaTyotaDlg* LmtDialogi(TLisaaMuutaTyotaDlg*& Slot, TVakriKoulu* Koulu, TJakso* Jakso) {
  if (!Slot) Slot = new TLisaaMuutaTyotaDlg(nullptr);
  Slot->SetTag(LmtTagi);
  Slot->SetKoulu(Koulu);
  Slot->SetJakso(Jakso);
  return Slot;
}

// The order matters: the question is asked only after OK, and the duration is tested last. The
// Save button requires no more than a filled duration field, so a duration that is not positive
// ends here without a message.
bool LmtHyvaksytty(TLisaaMuutaTyotaDlg* D) {
  return D->ShowModal() == mrOk && D->VarmistaTallennus() && MurtoIsPositive(D->Kesto());
}

// Index 0 stands for no object, which lets a group without a course or teacher pass through.
uint32_t LmtIdx(const TVakriBaseClass* O) { return O ? O->Idx() : 0u; }


}  // namespace

TLisaaMuutaTyotaDlg::TLisaaMuutaTyotaDlg(TComponent* AOwner)
    : TForm(AOwner), FMuuTyoValitut(std::make_unique<TSafeTList>()),
      FMuuTyoOpettajat(std::make_unique<TSafeTList>()) {
  SetCaption(QStringLiteral("Muiden tehtävien lisääminen"));
  SetBorderIcons({biSystemMenu});
  SetClientWidth(ScaleByDpi(804));
  SetClientHeight(ScaleByDpi(516));
  Constraints().SetMinWidth(ScaleByDpi(700));
  Constraints().SetMinHeight(ScaleByDpi(430));
  AlaPaneeli = LmtPaneeli(this, this, alBottom, ScaleByDpi(44));
  Tallenna = LmtNappi(AlaPaneeli, this, 8, 12, 129, 25, QString());
  Tallenna->SetEnabled(false);
  Tallenna->OnClick = [this](TObject* S) { TallennaClick(S); };
  Hylkaa = LmtNappi(AlaPaneeli, this, 700, 12, 99, 25, QStringLiteral("Hylkää"));
  Hylkaa->SetAnchors({akTop, akRight});
  Hylkaa->OnClick = [this](TObject* S) { HylkaaClick(S); };
  Hylkaa->SetCancel(true);
  ToimintoPanel = LmtPaneeli(this, this, alLeft, ScaleByDpi(384));
  KantatPanel = LmtPaneeli(ToimintoPanel, this, alTop, ScaleByDpi(198));
  InfoPanel = LmtPaneeli(ToimintoPanel, this, alClient, 0);
  RyhInfoPanel = LmtPaneeli(InfoPanel, this, alBottom, ScaleByDpi(143));
  MuuInfoPanel = LmtPaneeli(InfoPanel, this, alClient, 0);
  OppilasPanel = LmtPaneeli(this, this, alClient, 0);
  OppilasGroup = new TGroupBox(this);
  OppilasGroup->SetParent(OppilasPanel);
  OppilasGroup->SetBounds(ScaleByDpi(6), ScaleByDpi(3), ScaleByDpi(408), ScaleByDpi(466));
  OppilasGroup->SetAnchors({akLeft, akTop, akRight, akBottom});
  ValitseOppilaatPanel = LmtPaneeli(OppilasGroup, this, alTop, ScaleByDpi(55));
  // The three radio buttons share one parent, which is what makes them exclude each other.
  auto radio = [this](int Top) {
    auto* r = new TRadioButton(this);
    r->SetParent(ValitseOppilaatPanel);
    r->SetBounds(ScaleByDpi(8), ScaleByDpi(Top), ScaleByDpi(380), ScaleByDpi(17));
    r->OnClick = [this](TObject* S) { OppilaatRadioClick(S); };
    return r;
  };
  // The form's own captions until FormShow gives the numbered texts.
  OppilaatIlman = radio(2);
  OppilaatIlman->SetCaption(QStringLiteral("Ei opiskelijoita"));
  OppilaatRyhmasta = radio(20);
  OppilaatRyhmasta->SetCaption(QStringLiteral("Opiskelijat valitun ryhmän mukaan"));
  OppilaatValitse = radio(38);
  OppilaatValitse->SetCaption(QStringLiteral("Valitse lisättävät opiskelijat..."));
  LasnaolotLabel = new TLabel(this);
  LasnaolotLabel->SetParent(OppilasGroup);
  LasnaolotLabel->SetBounds(ScaleByDpi(8), ScaleByDpi(74), ScaleByDpi(392), ScaleByDpi(15));
  Lasnaolot = new TComboBox(this);
  Lasnaolot->SetParent(OppilasGroup);
  Lasnaolot->SetBounds(ScaleByDpi(8), ScaleByDpi(89), ScaleByDpi(392), ScaleByDpi(21));
  Lasnaolot->SetStyle(csDropDownList);
  // The order of these two rows carries meaning: OppilaidenLasnaolo() reads the row number, and
  // row 1 means not present. FormShow refills the list in the same order.
  Lasnaolot->Items()->Add(QStringLiteral("Läsnä tehtävän tunneilla"));
  Lasnaolot->Items()->Add(QStringLiteral("Ei läsnä tehtävän tunneilla (mukana tehtävässä vain laskennallisesti)"));
  Lasnaolot->SetItemIndex(0);
  OppilasGroupPanel = new TPanel(this);
  OppilasGroupPanel->SetParent(OppilasGroup);
  OppilasGroupPanel->SetBounds(ScaleByDpi(8), ScaleByDpi(116), ScaleByDpi(392), ScaleByDpi(317));
  OppilasGroupPanel->SetBevelOuter(bvNone);
  OppilasGroupPanel->SetCaption(QString());
  OppilasGroupPanel->SetAnchors({akLeft, akTop, akRight, akBottom});
  PainikePanel = LmtPaneeli(OppilasGroup, this, alBottom, ScaleByDpi(30));
  KaikkiBtn = LmtNappi(PainikePanel, this, 6, 3, 73, 23, QString());
  KaikkiBtn->OnClick = [this](TObject* S) { PainikeClick(S); };
  TyhjaaBtn = LmtNappi(PainikePanel, this, 325, 3, 73, 23, QString());
  TyhjaaBtn->SetAnchors({akTop, akRight});
  TyhjaaBtn->OnClick = [this](TObject* S) { PainikeClick(S); };
  ActionList1 = new TActionList(this);
  Save = new TAction(this);
  Save->SetShortCut(::ShortCut('S', {ssCtrl}));
  Save->SetActionList(ActionList1);
  Save->OnExecute = [this](TObject* S) { TallennaClick(S); };

  // FormCreate
  FEditGroup = new TGroupBox(this);
  FEditGroup->SetParent(KantatPanel);
  FEditGroup->SetCaption(LocText(6508, QStringLiteral("Muun tehtävän tietojen syöttö")));
  // Common wiring for the input fields: each change leads to CheckMuutokset. Pakollinen marks the
  // field as required, but the check itself is made there, so the two have to be kept in step.
  auto kentta = [this](TCaptionControl* C, const QString& Otsikko, bool Pakollinen) {
    C->SetParent(FEditGroup);
    C->SetCaption(Otsikko);
    C->SetPakollinen(Pakollinen);
    C->OnChange = [this](TObject* S) { CheckMuutokset(S); };
    // Captions keep their normal look while a box is disabled.
    C->PaintDisableCaption = false;
  };
  FNimi = new TQuorEdit(this);
  kentta(FNimi, LocText(7, QStringLiteral("Nimi")), true);
  FOpettaja = new TQuorNimiListaBox(this);
  kentta(FOpettaja, LocText(8, QStringLiteral("Opettaja")), true);
  FTAMoodi = new TQuorValintaBox(this);
  kentta(FTAMoodi, LocText(11523, QStringLiteral("Työn luonne")), false);
  {
    // Modes 1, 2 and 4 by their numbers; 3 is no mode.
    QByteArray rol = SmallIntToRaw(4);
    for (int m = 1; m <= 4; ++m) {
      const QByteArray t = StrToRaw(m == 3 ? QString() : TAMoodiNimi(m));
      rol += SmallIntToRaw(static_cast<int32_t>(t.size())) + t;
    }
    FTAMoodi->SetRolString(rol, QStringLiteral("0010"));
  }
  FTAMoodi->SetAllowEmpty(false);
  FKesto = new TQuorTextMurto(this);
  kentta(FKesto, LocText(3341, QStringLiteral("Kesto (h)")), true);
  FKurssi = new TQuorNimiListaBox(this);
  kentta(FKurssi, LocText(17, QStringLiteral("Kurssi")), false);
  FProjekti = new TQuorNimiListaBox(this);
  kentta(FProjekti, LocText(3465, QStringLiteral("Projekti")), false);
  FKurssiTyyppi = new TQuorNimiListaBox(this);
  kentta(FKurssiTyyppi, LocText(6568, QStringLiteral("Tehtävän tyyppi")), false);
  FSijoitusTyyppi = new TQuorNimiListaBox(this);
  kentta(FSijoitusTyyppi, LocText(138, QStringLiteral("Sijoitustyyppi")), false);
  // Fits the group to its panel with equal margins on both sides. At 96 dpi the panel is 804 - 384
  // = 420 wide and 516 - 44 = 472 high, which gives 420 - 2 * 6 = 408 and 472 - 2 * 3 = 466. It is
  // done before the form is resized below, so the anchors carry these margins along.
  OppilasGroup->SetBounds(OppilasGroup->Left(), OppilasGroup->Top(),
                          OppilasPanel->Width() - 2 * OppilasGroup->Left(),
                          OppilasPanel->Height() - 2 * OppilasGroup->Top());
  FCtrlMenu = std::make_unique<TVakriEditControlsPopupMenu>();
  // Called once the fields are in FEditGroup, as the group is all it is given to work from.
  FCtrlMenu->CreatePopupMenus(FEditGroup);
  // The two info frames and their panels are created without an owner, so no component frees them
  // and the destructor has to.
  FRyhInfoKehys = new TInfoCtrl(nullptr);
  FRyhInfoKehys->SetParent(RyhInfoPanel);
  FRyhInfoKehys->SetAlign(alClient);
  FRyhInfoKehys->CreateInfoArea(QStringLiteral("ryhmän tiedot"));
  FRyhmaInfo = new TRyhmaInfoPanel();
  FRyhmaInfo->SetCaption(LocText(4109, QStringLiteral("Ryhmän tiedot")));
  FRyhInfoKehys->InfoArea(0)->SetPanel(FRyhmaInfo);
  FRyhInfoKehys->SetEditablePanels(false);
  FMuuInfoKehys = new TInfoCtrl(nullptr);
  FMuuInfoKehys->SetParent(MuuInfoPanel);
  FMuuInfoKehys->SetAlign(alClient);
  FMuuInfoKehys->CreateInfoArea(QStringLiteral("opettajan työmäärät"));
  FMuuTyoInfo = new TMuuTyoCreateInfoPanel();
  FMuuTyoInfo->SetCaption(LocText(9337, QStringLiteral("Opettajakohtaiset työmäärät")));
  // Bridges two signatures: GetRyhmaAndOpettaja gives the teacher as a base object, while the
  // panel wants a TOpettaja. If the object is of another class, the cast leaves the teacher null.
  FMuuTyoInfo->OnGetRyhmaAndOpettaja = [this](TObject* Olio, TRyhma*& Ryh, TOpettaja*& Ope) {
    TVakriBaseClass* o = nullptr;
    TVakriBaseClass* tulos = GetRyhmaAndOpettaja(Olio, Ryh, o);
    Ope = dynamic_cast<TOpettaja*>(o);
    return tulos;
  };
  FMuuInfoKehys->InfoArea(0)->SetPanel(FMuuTyoInfo);
  FMuuInfoKehys->SetEditablePanels(false);
  FMuuInfoKehys->ReKalusta();
  SetWidth(ScaleByDpi(800));
  SetHeight(ScaleByDpi(600));
  OnShow = [this](TObject* S) { FormShow(S); };
}

// Deletes by hand just the four objects that were created without an owner. Controls created with
// this form as their owner are left to TForm, and the unique_ptr members free themselves.
TLisaaMuutaTyotaDlg::~TLisaaMuutaTyotaDlg() {
  // The info controls let go of their panels before these go.
  delete FRyhInfoKehys;
  FRyhInfoKehys = nullptr;
  delete FMuuInfoKehys;
  FMuuInfoKehys = nullptr;
  delete FRyhmaInfo;
  delete FMuuTyoInfo;
}

// Drops the selection even when the school stays the same, because the group, the teacher and the
// list entries point to objects of the earlier run. Anything set before this call is lost.
void TLisaaMuutaTyotaDlg::SetKoulu(TVakriKoulu* Value) {
  FKoulu = Value;
  if (FMuuTyoInfo) FMuuTyoInfo->SetKoulu(Value);
  FMuuTyoValitut->Clear();
  FMuuTyoOpettajat->Clear();
  FRyhma = nullptr;
  FRyhmanOpettaja = nullptr;
}

// Copies the entries, so the caller may pass a local list. Null just empties the dialog's own
// list.
void TLisaaMuutaTyotaDlg::SetMuuTyoOpettajat(const TSafeTList* Value) {
  FMuuTyoOpettajat->Clear();
  for (int i = 0; Value && i < Value->Count(); ++i) FMuuTyoOpettajat->Add(Value->Items(i));
}

// ---- values

QString TLisaaMuutaTyotaDlg::Nimi() const { return FNimi->GetDataText(); }
TMurtoLuku TLisaaMuutaTyotaDlg::Kesto() const { return MurtoFromRaw(FKesto->GetData()); }

QString TLisaaMuutaTyotaDlg::KestoStr() const {
  // Hours become whole minutes by rounding, so 1.5 h gives 90, and a third of an hour that comes
  // out just below 20 is not cut to 19.
  return MinutesToText(static_cast<int>(std::lround(MurtoToFloat(Kesto()) * 60)), QString(), true);
}

// Gives the index of the chosen object, or 0 for an empty box, for the placeholder 1 and for an
// index the school does not know. Since values below 2 leave early, a negative number cannot reach
// the unsigned cast.
uint32_t TLisaaMuutaTyotaDlg::ValittuIdx(TQuorNimiListaBox* Box) const {
  const QByteArray d = Box ? Box->GetData() : QByteArray();
  const int32_t i = d.isEmpty() ? 0 : VarRawToInt(d);
  // Index 1 is the placeholder of several objects.
  if (i < 2 || !FKoulu) return 0;
  return FKoulu->FindOlio(static_cast<uint32_t>(i), 0) ? static_cast<uint32_t>(i) : 0u;
}

int32_t TLisaaMuutaTyotaDlg::TAMoodi() const {
  return FTAMoodi->GetData().isEmpty() ? 0 : VarRawToInt(FTAMoodi->GetData());
}

// Row 1 alone means absent; a box with no row chosen (-1) counts as present.
bool TLisaaMuutaTyotaDlg::OppilaidenLasnaolo() const { return Lasnaolot->ItemIndex() != 1; }

// No students gives an empty buffer and a hand-made choice gives the indexes of the chosen
// students. Otherwise the buffer holds the index of the group itself, not of its students.
// MultiRyhma goes before the dialog's own group, so that with several groups each task gets its
// own.
QByteArray TLisaaMuutaTyotaDlg::OppilaatBuffer(TRyhma* MultiRyhma) const {
  if (OppilaatIlman->Checked()) return QByteArray();
  if (OppilaatValitse->Checked()) return FOppTiedot ? OlioListaIdxBuf(FOppTiedot->ValitutOliot()) : QByteArray();
  TRyhma* r = MultiRyhma ? MultiRyhma : FRyhma.get();
  return r ? OlioIdxBuf(r) : QByteArray();
}

QString TLisaaMuutaTyotaDlg::Otsikko() const {
  // Several groups or teachers are tested first: with several groups FRyhma still holds the first
  // one, and its name would mislead as a title.
  if (FMuuTyoValitut->Count() >= 2) return LocText(3306, QStringLiteral("(useita ryhmiä)"));
  if (FMuuTyoOpettajat->Count() >= 2) return LocText(8606, QStringLiteral("(useita opettajia)"));
  if (FRyhma) return FRyhma->Caption();
  if (FRyhmanOpettaja) return FRyhmanOpettaja->Caption();
  return QString();
}

TRyhma* TLisaaMuutaTyotaDlg::MuuTyoValittuRyhma(TVakriBaseClass* Valittu) {
  if (auto* r = dynamic_cast<TRyhma*>(Valittu)) return r;
  if (auto* p = dynamic_cast<TPalkki*>(Valittu)) return p->Ryhma();
  return nullptr;
}

TVakriBaseClass* TLisaaMuutaTyotaDlg::OlioIndeksilla(TQuorNimiListaBox* Box) const {
  const uint32_t i = ValittuIdx(Box);
  return i && FKoulu ? FKoulu->FindOlio(i, 0) : nullptr;
}

QString TLisaaMuutaTyotaDlg::TuomaaraStr() const { return FMuuTyoInfo ? FMuuTyoInfo->Tyomaara() : QString(); }

int TLisaaMuutaTyotaDlg::TyomaaraYhteensa() const { return FMuuTyoInfo ? FMuuTyoInfo->TyomaaraYhteensa() : 0; }

int TLisaaMuutaTyotaDlg::OppilaidenLkm() const {
  if (OppilaatIlman->Checked()) return 0;
  if (OppilaatValitse->Checked()) return FOppTiedot ? FOppTiedot->ValitutOliot()->Count() : 0;
  // With several groups chosen, the count would hold for just the first of them, so 0 is given and
  // the confirmation leaves the line out.
  if (OppilaatRyhmasta->Checked() && FRyhma && FMuuTyoValitut->Count() < 2) return FRyhma->ManualOppCount(false);
  return 0;
}

bool TLisaaMuutaTyotaDlg::OppilaatKunnossa() const {
  // When both student choices are disabled there is nothing to decide. Otherwise one radio button
  // must be checked; the constructor checks none, so on a first opening with a group, saving waits
  // for the user. A hand-made choice also needs at least one student.
  if (!OppilaatValitse->Enabled() && !OppilaatRyhmasta->Enabled()) return true;
  if (OppilaatIlman->Checked() || OppilaatRyhmasta->Checked()) return true;
  return OppilaatValitse->Checked() && FOppTiedot && FOppTiedot->ValitutOliot()->Count() > 0;
}

int TLisaaMuutaTyotaDlg::MuutTyotLkm() const {
  // For groups this is the count before those without a clear teacher are dropped, so it may
  // exceed what is made in the end; LisaaMuutaTyota asks again with the final number. A single
  // object fills neither list and gives 1.
  if (FMuuTyoValitut->Count() >= 2) return FMuuTyoValitut->Count();
  if (FMuuTyoOpettajat->Count() >= 2) return FMuuTyoOpettajat->Count();
  return 1;
}

// ---- what a selected object stands for

TVakriBaseClass* TLisaaMuutaTyotaDlg::HaeOpettaja(TVakriBaseClass* Olio, QString& Syy) {
  // Finds the one teacher an object stands for; none or several give null. The unique_ptr frees
  // the fetched list on return, while the teacher handed back belongs to the school's model.
  std::unique_ptr<TSafeTList> opet;
  // A class has no teacher of its own: the one chosen in the dialog.
  if (dynamic_cast<TLuokka*>(Olio)) {
    const uint32_t idx = ValittuIdx(FOpettaja);
    return idx && FKoulu ? FKoulu->FindOlio(idx, vakrityyppi::Opettaja) : nullptr;
  }
  if (auto* p = dynamic_cast<TPalkki*>(Olio))
    opet = p->PalkinMuutResurssit(true, vakrityyppi::Opettaja);
  else if (auto* r = dynamic_cast<TRyhma*>(Olio))
    opet = r->ResListKaikkiPalkit(vakrityyppi::Opettaja, nullptr);
  else
    return nullptr;
  const int n = opet ? opet->Count() : 0;
  if (n == 1) return VakriOlio(opet->Items(0));
  // Syy is filled in just these two cases. A class with no teacher chosen, or an object of another
  // kind, gives null and leaves Syy as it was.
  Syy = n == 0 ? LocText(8401, QStringLiteral("Ryhmälle ei ole merkitty opettajaa"))
               : LocText(8402, QStringLiteral("Ryhmälle on merkitty useampia kuin yksi opettaja"));
  return nullptr;
}

// Collects the groups of the chain's pieces. None gives null and one is taken without asking; with
// more, the user picks from a list where the class is added in brackets if there is one.
TRyhma* TLisaaMuutaTyotaDlg::ValitseKetjunRyhma(TPalkkiKetju* Ketju) {
  std::vector<TRyhma*> ryhmat;
  for (int i = 0; Ketju && i < Ketju->Count(); ++i)
    if (TPalkki* p = Ketju->Pala(i); p && p->Ryhma()) ryhmat.push_back(p->Ryhma());
  if (ryhmat.empty()) return nullptr;
  if (ryhmat.size() == 1) return ryhmat.front();
  TStringList vaihtoehdot;
  for (TRyhma* r : ryhmat) {
    const QString lk = r->LkCaption();
    vaihtoehdot.Add(lk.isEmpty() ? r->Caption() : QStringLiteral("%1 (%2)").arg(r->Caption(), lk));
  }
  const int vastaus = OptionRadioRequest(
      LocText(8394, QStringLiteral("Valitse ryhmä, jonka tiedoilla haluat lisätä opettajalle muuta työtä:")),
      LocText(8395, QStringLiteral("Haluatko lisätä opettajalle muuta työtä?")), &vaihtoehdot, 1, rqYesNo, LmtKysymys,
      Screen->ActiveForm());
  if (vastaus <= 0) return nullptr;
  // The answer is a bit mask with one bit per option: 4 is 1 << 2 and picks the third group. The
  // bound of 31 keeps the shift within a signed int.
  for (size_t i = 0; i < ryhmat.size() && i < 31; ++i)
    if (vastaus == (1 << i)) return ryhmat[i];
  return nullptr;
}

// Resolves a selected object to a group and a teacher, either of which may stay null. The return
// value is the object to put on the task list, so it is null for a teacher or a TTALaji even
// though Ope is set; test Ope when teachers are what matters. The reason for a missing teacher is
// dropped here, and LisaaMuutaTyota asks for it again after the dialog.
TVakriBaseClass* TLisaaMuutaTyotaDlg::GetRyhmaAndOpettaja(TObject* Olio, TRyhma*& Ryh, TVakriBaseClass*& Ope) {
  Ryh = nullptr;
  Ope = nullptr;
  QString syy;
  // A chain is no model object: it is looked at before the model casts.
  if (auto* k = dynamic_cast<TPalkkiKetju*>(Olio)) {
    Ryh = ValitseKetjunRyhma(k);
    TPalkki* pala = Ryh ? k->OlioExists(Ryh, false) : nullptr;
    TVakriBaseClass* jarj = k->JarjKohde();
    // When the chain's JarjKohde() is a teacher, that one is taken directly and HaeOpettaja's
    // demand for exactly one teacher does not apply.
    if (jarj && jarj->Tyyppi() == vakrityyppi::Opettaja)
      Ope = jarj;
    else if (pala)
      Ope = HaeOpettaja(pala, syy);
    // The piece is preferred to the group, so a later HaeOpettaja call looks at the teachers of
    // this piece instead of those of all the group's pieces.
    if (pala) return pala;
    return Ryh;
  }
  auto* o = dynamic_cast<TVakriBaseClass*>(Olio);
  if (auto* r = dynamic_cast<TRyhma*>(o)) {
    Ryh = r;
    Ope = HaeOpettaja(r, syy);
    return r;
  }
  if (auto* p = dynamic_cast<TPalkki*>(o)) {
    Ryh = p->Ryhma();
    Ope = HaeOpettaja(p, syy);
    return Ryh;
  }
  if (auto* t = dynamic_cast<TTALaji*>(o)) {
    Ope = t->Opettaja();
    return nullptr;
  }
  if (o && o->Tyyppi() == vakrityyppi::Opettaja) Ope = o;
  return nullptr;
}

// ---- showing

void TLisaaMuutaTyotaDlg::TaytaMuuTyoLista(TQuorNimiListaBox* Box, TSafeTList* Oliot, TVakriBaseClass* Olio,
                                           bool Useita) {
  TPikaHakuOsumat l;
  // A single row with index 1 stands for several objects, under the common object's name if there
  // is one. ValittuIdx reads it as 0, yet the box is not empty, which CheckMuutokset relies on.
  if (Useita) {
    l.push_back({1, Olio ? Olio->LongCaption() : VakriUseitaText()});
    Box->OrigList = std::move(l);
    Box->SetData(IntToVarRaw(1));
    return;
  }
  std::vector<TVakriBaseClass*> v;
  for (int i = 0; Oliot && i < Oliot->Count(); ++i)
    if (TVakriBaseClass* o = VakriOlio(Oliot->Items(i))) v.push_back(o);
  TVakriKoulu* k = FKoulu;
  // A stable sort keeps objects with equal captions in the order the school lists them.
  std::stable_sort(v.begin(), v.end(), [k](TVakriBaseClass* A, TVakriBaseClass* B) {
    return k->CompareLongCaption(VakriItem(A), VakriItem(B)) < 0;
  });
  bool loytyi = false;
  for (TVakriBaseClass* o : v) {
    l.push_back({static_cast<int32_t>(o->Idx()), o->LongCaption()});
    loytyi = loytyi || o == Olio;
  }
  // The rows go in before the selection that refers to them. An object missing from the list
  // leaves the box empty instead of showing an index without a row.
  Box->OrigList = std::move(l);
  Box->SetData(loytyi ? IntToVarRaw(static_cast<int32_t>(Olio->Idx())) : QByteArray());
}

void TLisaaMuutaTyotaDlg::TaytaTyyppiLista(TQuorNimiListaBox* Box, TSafeTList* Tyypit) {
  // Read before the rows are replaced, so a type chosen at the last opening stays chosen if it is
  // still allowed for other tasks. Otherwise the box becomes empty.
  const uint32_t nyt = ValittuIdx(Box);
  TPikaHakuOsumat l;
  bool loytyi = false;
  for (int i = 0; Tyypit && i < Tyypit->Count(); ++i) {
    auto* t = dynamic_cast<TVakriTyypitys*>(VakriOlio(Tyypit->Items(i)));
    if (!t || !t->Sallittu(vakrityyppi::MuuTehtava)) continue;
    l.push_back({static_cast<int32_t>(t->Idx()), t->LongCaption()});
    loytyi = loytyi || t->Idx() == nyt;
  }
  Box->OrigList = std::move(l);
  Box->SetData(loytyi ? IntToVarRaw(static_cast<int32_t>(nyt)) : QByteArray());
}

// Runs at each opening of the reused dialog, so it has to reset what depends on the selection as
// well as fill it in.
void TLisaaMuutaTyotaDlg::FormShow(TObject*) {
  if (!FKoulu) return;
  SetCaption(LocText(6512, QStringLiteral("Muiden tehtävien lisääminen: ")) + Otsikko());
  Tallenna->SetCaption(LocText(1, QStringLiteral("Tallenna")));
  Hylkaa->SetCaption(LocText(5, QStringLiteral("Hylkää")));
  OppilasGroup->SetCaption(LocText(6511, QStringLiteral("Muun tehtävän opiskelijat")));
  OppilaatIlman->SetCaption(LocText(8212, QStringLiteral("Ei opiskelijoita")));
  OppilaatRyhmasta->SetCaption(LocText(8213, QStringLiteral("Valitun ryhmän opiskelijat")));
  OppilaatValitse->SetCaption(LocText(8214, QStringLiteral("Valitse tehtävän opiskelijat")) + QStringLiteral("..."));
  LasnaolotLabel->SetCaption(LocText(10217, QStringLiteral("Opiskelijoiden läsnäolo muun tehtävän tunneilla")));
  // Clearing the items loses the chosen row, so it is saved first and restored after; no choice
  // (-1) becomes row 0.
  const int lasna = std::max(0, Lasnaolot->ItemIndex());
  Lasnaolot->Items()->Clear();
  Lasnaolot->Items()->Add(LocText(10218, QStringLiteral("Läsnä tehtävän tunneilla")));
  Lasnaolot->Items()->Add(LocText(
      10219, QStringLiteral("Ei läsnä tehtävän tunneilla (mukana tehtävässä vain laskennallisesti)")));
  Lasnaolot->SetItemIndex(lasna);
  KaikkiBtn->SetCaption(LocText(30, QStringLiteral("Kaikki")));
  TyhjaaBtn->SetCaption(LocText(55, QStringLiteral("Tyhjää")));
  // Created at the first opening, when the school is known. Later openings keep the control and
  // give it the current school below.
  if (!FOppTiedot) {
    FOppTiedot = new TOppValintaRyhCtrl(this);
    FOppTiedot->SetParent(OppilasGroupPanel);
    FOppTiedot->SetAlign(alClient);
    FOppTiedot->SetKoulu(FKoulu);
    FOppTiedot->SetShowSummat(true);
    FOppTiedot->SetOverrideOikeudet(true);
    FOppTiedot->OnClick = [this](TObject* S) { CheckMuutokset(S); };
    if (THeaderControl* h = FOppTiedot->Header()) h->SetImages(CreateSortImageList(FOppTiedot));
    FOppTiedot->CreateValintaSarakkeet();
  }
  FOppTiedot->SetKoulu(FKoulu);
  const bool useita = FMuuTyoValitut->Count() > 1;
  // The first object's type speaks for the whole selection; Items(0) is safe to read because
  // useita means at least two entries.
  const int tyyppi = useita ? VakriOlio(FMuuTyoValitut->Items(0))->Tyyppi() : 0;
  const bool useitaRyhmia = useita && (tyyppi == 10 || tyyppi == 30 || tyyppi == 39);
  const bool useitaOpettajia = FMuuTyoOpettajat->Count() > 1;
  // The old choice is cleared before the rows, and the students are then added anew for a single
  // group. With several groups the list stays empty, as no one list would fit them all.
  FOppTiedot->SetValitutOliot(nullptr);
  FOppTiedot->Clear(0, false);
  if (!useita && FRyhma)
    for (int i = 0; i < FRyhma->OppCount(false); ++i)
      if (TOppilas* o = FRyhma->GetOppilas(i)) FOppTiedot->AddOlio(o);
  FOppTiedot->Invalidate();
  // The placeholder appears for several teachers, or for several groups without a common teacher.
  // Groups that share a teacher show that name, although the box is disabled below.
  TaytaMuuTyoLista(FOpettaja, FKoulu->Opettajat(), FRyhmanOpettaja,
                   useitaOpettajia || (useitaRyhmia && !FRyhmanOpettaja));
  TaytaMuuTyoLista(FKurssi, FKoulu->Kurssit(), useitaRyhmia || !FRyhma ? nullptr : FRyhma->Kurssi(), useitaRyhmia);
  // The project does not follow from the selection, so the one chosen at the last opening is
  // looked up and offered again.
  TVakriBaseClass* projekti = FKoulu->FindOlio(ValittuIdx(FProjekti), 0);
  TaytaMuuTyoLista(FProjekti, FKoulu->Projektit(), projekti, false);
  TaytaTyyppiLista(FKurssiTyyppi, FKoulu->KurssiTyypit());
  TaytaTyyppiLista(FSijoitusTyyppi, FKoulu->SijoitusTyypit());
  FOpettaja->EnableControl(!useitaRyhmia && !useitaOpettajia);
  FKurssi->EnableControl(!useitaRyhmia);
  for (TCaptionControl* c : std::initializer_list<TCaptionControl*>{FNimi, FKesto, FTAMoodi, FProjekti,
                                                                     FKurssiTyyppi, FSijoitusTyyppi})
    c->EnableControl(true);
  const bool ryhInfo = !useitaRyhmia && FRyhma &&
                       (FRyhma->Tyyppi() == vakrityyppi::Ryhma || FRyhma->Tyyppi() == vakrityyppi::MuuTehtava);
  RyhInfoPanel->SetVisible(ryhInfo);
  if (ryhInfo) {
    FRyhmaInfo->SetKoulu(FKoulu);
    FRyhmaInfo->SetRyhma(FRyhma);
    FRyhInfoKehys->RePaintInfot(true);
    FRyhInfoKehys->ReKalusta();
  }
  // Both lists are merged without duplicates, so an object found in each is given to the workload
  // panel once.
  TSafeTList kohteet;
  for (TSafeTList* l : {FMuuTyoValitut.get(), FMuuTyoOpettajat.get()})
    for (int i = 0; i < l->Count(); ++i)
      if (kohteet.IndexOf(l->Items(i)) < 0) kohteet.Add(l->Items(i));
  FMuuTyoInfo->SetValitutOliot(&kohteet);
  // Students can be picked one by one for a single group only. The choice by group also works with
  // several, because OppilaatBuffer is then given each task's own group.
  OppilaatValitse->SetEnabled(!useita && FRyhma != nullptr);
  OppilaatRyhmasta->SetEnabled(FRyhma != nullptr);
  // A choice left from the last opening may now be disabled yet still checked; it falls back to no
  // students, otherwise OppilaatBuffer would act on it.
  for (TRadioButton* r : {OppilaatValitse, OppilaatRyhmasta})
    if (!r->Enabled() && r->Checked()) OppilaatIlman->SetChecked(true);
  SijoitaKentat();
  CheckMuutokset(nullptr);
  CenterForm(this, Screen->ActiveForm());
}

void TLisaaMuutaTyotaDlg::SijoitaKentat() {
  KantatPanel->SetHeight(ScaleByDpi(198));
  FEditGroup->SetBounds(ScaleByDpi(4), ScaleByDpi(4), ToimintoPanel->Width() - ScaleByDpi(8), ScaleByDpi(182));
  const bool moodi = FKoulu && FKoulu->IsTAMoodiSeurantaKaytossa();
  FTAMoodi->SetVisible(moodi);
  // The mode returns to the school's default for other tasks at each opening, so an earlier choice
  // does not carry over.
  if (moodi) FTAMoodi->SetData(IntToVarRaw(FKoulu->TAMoodiMuuTyo()));
  // Places below are in 96-dpi units and scaled once by LmtSijoita.
  const int r = UnscaleByDpi(FEditGroup->Width()) - 8;
  LmtSijoita(FNimi, 8, 18, r - 8);
  const int opeW = moodi ? 177 : 270;
  LmtSijoita(FOpettaja, 8, 58, opeW);
  int x = 8 + opeW + 6;
  if (moodi) {
    LmtSijoita(FTAMoodi, x, 58, 100);
    x += 100 + 6;
  }
  LmtSijoita(FKesto, x, 58, r - x);
  LmtSijoita(FKurssi, 8, 98, 177);
  LmtSijoita(FProjekti, 8 + 177 + 6, 98, r - 8 - 177 - 6);
  LmtSijoita(FKurssiTyyppi, 8, 138, 177);
  LmtSijoita(FSijoitusTyyppi, 8 + 177 + 6, 138, r - 8 - 177 - 6);
}

// Hands the panel the current inputs and repaints once at the end. TuomaaraStr() and
// TyomaaraYhteensa() read their results from this panel, so they are only as fresh as the last
// call here.
void TLisaaMuutaTyotaDlg::PaivitaTyomaaraInfo() {
  if (!FMuuTyoInfo || !FKoulu) return;
  FMuuTyoInfo->SetNimi(Nimi());
  FMuuTyoInfo->SetKurssiTyyppi(dynamic_cast<TKurssiTyyppi*>(OlioIndeksilla(FKurssiTyyppi)));
  FMuuTyoInfo->SetDefaultOpettaja(dynamic_cast<TOpettaja*>(OlioIndeksilla(FOpettaja)));
  FMuuTyoInfo->SetRyhma(FRyhma);
  FMuuTyoInfo->SetKurssi(dynamic_cast<TKurssi*>(OlioIndeksilla(FKurssi)));
  FMuuTyoInfo->SetKesto(Kesto());
  FMuuTyoInfo->SetValitutOppilaat(FOppTiedot ? FOppTiedot->ValitutOliot() : nullptr);
  // The panel's codes are 2 for the group's students, 3 for hand-picked ones and 1 for none.
  FMuuTyoInfo->SetOppilaatMoodi(OppilaatRyhmasta->Checked() ? 2 : OppilaatValitse->Checked() ? 3 : 1);
  if (FMuuInfoKehys) FMuuInfoKehys->RePaintInfot(true);
}

void TLisaaMuutaTyotaDlg::CheckMuutokset(TObject*) {
  PaivitaTyomaaraInfo();
  // Reads the raw value instead of ValittuIdx: the placeholder 1 must count as a teacher, or
  // saving would stay disabled when several teachers are handled.
  const bool ope = !FOpettaja->GetData().isEmpty() && VarRawToInt(FOpettaja->GetData()) > 0;
  Tallenna->SetEnabled(ope && !FKesto->GetData().isEmpty() && !Nimi().isEmpty() && OppilaatKunnossa());
  const bool valitse = OppilaatValitse->Checked();
  KaikkiBtn->SetEnabled(valitse);
  TyhjaaBtn->SetEnabled(valitse);
  // Presence has a meaning only when a group is known and some students are included.
  const bool lasna = FRyhma && (OppilaatRyhmasta->Checked() || valitse);
  Lasnaolot->SetEnabled(lasna);
  LasnaolotLabel->SetEnabled(lasna);
  if (FOppTiedot) FOppTiedot->SetValintaEnabled(valitse);
}

void TLisaaMuutaTyotaDlg::OppilaatRadioClick(TObject* Sender) { CheckMuutokset(Sender); }

void TLisaaMuutaTyotaDlg::PainikeClick(TObject* Sender) {
  if (!FOppTiedot) return;
  // Both buttons share this handler and Sender tells them apart. The check at the end is called
  // explicitly, so the Save button and the workload follow the new choice.
  if (Sender == TyhjaaBtn)
    FOppTiedot->SetValitutOliot(nullptr);
  else if (Sender == KaikkiBtn)
    FOppTiedot->ValitseKaikki();
  FOppTiedot->Invalidate();
  CheckMuutokset(Sender);
}

void TLisaaMuutaTyotaDlg::TallennaClick(TObject*) {
  // Ctrl+S arrives here through the action without passing the button, so the button's state is
  // tested to keep an incomplete form from closing with OK.
  if (Tallenna->Enabled()) SetModalResult(mrOk);
}

void TLisaaMuutaTyotaDlg::HylkaaClick(TObject*) { SetModalResult(mrCancel); }

// Sums up the task in a question and returns whether the user agreed. The opening sentence depends
// on whether there are several tasks, one for a known group, or one without a group.
bool TLisaaMuutaTyotaDlg::VarmistaTallennus() {
  QString t;
  if (MuutTyotLkm() >= 2)
    t = Format(LocText(8396, QStringLiteral("Tämä toiminto muodostaa useita tehtäviä (%d kpl). Haluatko tallentaa?")),
               {MuutTyotLkm()});
  else if (FRyhma)
    t = Format(LocText(6503, QStringLiteral("Tämä toiminto tekee muun tehtävän ryhmälle %s. Haluatko tallentaa?")),
               {FRyhma->Caption()});
  else
    t = LocText(8605, QStringLiteral("Haluatko tallentaa uuden muun tehtävän?"));
  t += QStringLiteral("\r\n\r\n");
  auto rivi = [&t](int Nro, const char* Oletus, const QString& Arvo) {
    t += LocText(Nro, QString::fromUtf8(Oletus)) + QStringLiteral(": ") + Arvo + QStringLiteral("\r\n");
  };
  rivi(7, "Nimi", Nimi());
  const struct {
    int Nro;
    const char* Oletus;
    TQuorNimiListaBox* Box;
  } listat[] = {{8, "Opettaja", FOpettaja},
                {3465, "Projekti", FProjekti},
                {17, "Kurssi", FKurssi},
                {6568, "Tehtävän tyyppi", FKurssiTyyppi},
                {138, "Sijoitustyyppi", FSijoitusTyyppi}};
  // A box without a real object gets no line; that covers the placeholder too, since ValittuIdx
  // turns it into 0.
  for (const auto& l : listat)
    if (TVakriBaseClass* o = FKoulu ? FKoulu->FindOlio(ValittuIdx(l.Box), 0) : nullptr)
      rivi(l.Nro, l.Oletus, o->LongCaption());
  if (OppilaidenLkm() > 0) rivi(91, "Opiskelijoita", QString::number(OppilaidenLkm()));
  // Without a separator no minutes write as the empty text: no line then.
  if (!KestoStr().isEmpty()) rivi(126, "Kesto", KestoStr());
  if (!TuomaaraStr().isEmpty()) rivi(9338, "Opettajan työmäärä", TuomaaraStr());
  if (FKoulu && FKoulu->IsTAMoodiSeurantaKaytossa() && TyomaaraYhteensa() > 0)
    rivi(11523, "Työn luonne", TAMoodiNimi(TAMoodi()));
  // A negative answer is a refusal; 0 and above mean yes.
  return OptionRequest(t, LocText(6507, QStringLiteral("Muiden tehtävien lisäys")), nullptr, 0, rqYesNo, false,
                       LmtKysymys, this) >= 0;
}

// ---- the routines

namespace {
// A grid's selection may hold chains, which are no model objects: an item
// is read as the TObject it was stored as, and its type tested from there.
TObject* ValittuOlio(const TSafeTList* Valitut, int I) { return static_cast<TObject*>(Valitut->Items(I)); }
}  // namespace

void LisaaMuuTyoYhdelle(TLisaaMuutaTyotaDlg*& Slot, TVakriKoulu* Koulu, TObject* Olio, TJakso* Jakso) {
  TLmtHiljaa hiljaa;
  TLisaaMuutaTyotaDlg* d = LmtDialogi(Slot, Koulu, Jakso);
  TRyhma* ryh = nullptr;
  TVakriBaseClass* ope = nullptr;
  d->GetRyhmaAndOpettaja(Olio, ryh, ope);
  // Set after LmtDialogi, whose SetKoulu call has just cleared them. FormShow then fills the boxes
  // from these two.
  d->SetRyhma(ryh);
  d->SetRyhmanOpettaja(ope);
  // With neither a group nor a teacher there is nothing to add a task to, so the dialog is not
  // shown.
  if (!ryh && !ope) return;
  if (!LmtHyvaksytty(d)) return;
  TLmtTulos t;
  // Course and teacher are read from the boxes, where the user may have changed what the selection
  // suggested. The null makes the buffer use the dialog's own group.
  LmtLisaa(d, t, d->ValittuIdx(d->KurssiBox()), d->ValittuIdx(d->OpettajaBox()), d->OppilaatBuffer(nullptr));
  // The false holds back the success message; a refusal is still told.
  LmtKerro(d, t, false);
}

void LisaaMuutaTyota(TLisaaMuutaTyotaDlg*& Slot, TVakriKoulu* Koulu, TSafeTList* Valitut, TJakso* Jakso) {
  if (!Valitut || Valitut->Count() == 0) return;
  if (Valitut->Count() == 1) {
    LisaaMuuTyoYhdelle(Slot, Koulu, ValittuOlio(Valitut, 0), Jakso);
    return;
  }
  TMessageList virheet;
  // The three headings match the three packed texts of each MkiError call below: group, class and
  // reason.
  virheet.SetMainHeader(LocText(8397, QStringLiteral("Lista ryhmistä, joista ei voida muodostetaa uutta tehtävää")));
  virheet.SetMkiHeaders(PackText16(LocText(42, QStringLiteral("Ryhmä"))) +
                        PackText16(LocText(31, QStringLiteral("Luokka"))) +
                        PackText16(LocText(2474, QStringLiteral("Syy"))));
  virheet.SetOrientation(moLandscape);
  TLmtHiljaa hiljaa;
  TLisaaMuutaTyotaDlg* d = LmtDialogi(Slot, Koulu, Jakso);
  for (int i = 0; i < Valitut->Count(); ++i) {
    TRyhma* ryh = nullptr;
    TVakriBaseClass* ope = nullptr;
    TVakriBaseClass* entry = d->GetRyhmaAndOpettaja(ValittuOlio(Valitut, i), ryh, ope);
    // Only objects with a group go on the list, so selected teachers drop out here.
    if (ryh && entry) d->MuuTyoValitut()->Add(VakriItem(entry));
    if (i == 0) {
      d->SetRyhma(ryh);
      // The first object's teacher is the candidate for a common one, and any that differs clears
      // it. Once null it stays null: teachers A, A, B end as null, and so do none, A, A.
      d->SetRyhmanOpettaja(ope);
    } else if (ope != d->RyhmanOpettaja()) {
      d->SetRyhmanOpettaja(nullptr);
    }
  }
  TSafeTList* lista = d->MuuTyoValitut();
  if (lista->Count() == 0 || !LmtHyvaksytty(d)) return;
  // Without a common teacher, each entry must have exactly one of its own. Entries that fail are
  // listed with the reason and removed, so that no task goes out without a teacher.
  if (!d->RyhmanOpettaja()) {
    // Runs backwards because Delete(i) shifts the later entries down, which would make a forward
    // loop skip one.
    for (int i = lista->Count() - 1; i >= 0; --i) {
      TRyhma* r = TLisaaMuutaTyotaDlg::MuuTyoValittuRyhma(VakriOlio(lista->Items(i)));
      QString syy;
      if (!r) {
        lista->Delete(i);
      } else if (!d->HaeOpettaja(VakriOlio(lista->Items(i)), syy)) {
        // The bitmap is never drawn; it lends a canvas with the dialog's font, by which the class
        // names are measured and shortened to 200 units.
        TBitmap mitta;
        mitta.Canvas()->Font()->Assign(*d->Font());
        virheet.MkiError(PackText16(r->LongCaption()) +
                         PackText16(EllipsisText(mitta.Canvas(), r->LkCaption(), ScaleByDpi(200), true, 0)) +
                         PackText16(syy));
        lista->Delete(i);
      }
    }
  }
  if (virheet.ErrorCount() > 0) virheet.Nayta();
  const QString otsikko = LocText(6507, QStringLiteral("Muiden tehtävien lisääminen"));
  // The list is the dialog's own and has just been pruned, so it may be empty although entries
  // were present before the dialog opened.
  if (lista->Count() == 0) {
    ShowOptionMessage(LocText(8398, QStringLiteral("Toiminto ei muodostanut yhtään uutta tehtävää.")), otsikko,
                      nullptr, 0, false, LmtVaroitus, d);
    return;
  }
  // Whatever the teachers, and errors or not, the user confirms the number
  // of tasks about to be made.
  if (OptionRequest(LocText(8399, QStringLiteral("Muodostetaanko uudet tehtävät virheistä huolimatta?")) +
                        QStringLiteral("\r\n\r\n") +
                        Format(LocText(8400, QStringLiteral("Toiminto tekee uusia tehtäviä: %d kpl")),
                               {lista->Count()}),
                    otsikko, nullptr, 0, rqYesNo, false, LmtKysymys, d) < 0)
    return;
  TLmtTulos t;
  for (int i = 0; i < lista->Count(); ++i) {
    TRyhma* r = TLisaaMuutaTyotaDlg::MuuTyoValittuRyhma(VakriOlio(lista->Items(i)));
    if (!r) continue;
    QString syy;
    // The common teacher applies to all the tasks if there is one; otherwise the entry's own is
    // fetched again, and the pruning above has left only entries that have one.
    TVakriBaseClass* ope =
        d->RyhmanOpettaja() ? d->RyhmanOpettaja() : d->HaeOpettaja(VakriOlio(lista->Items(i)), syy);
    // Course and students come from each group, not from the dialog's boxes, which cannot show
    // several groups at once.
    LmtLisaa(d, t, LmtIdx(r->Kurssi()), LmtIdx(ope), d->OppilaatBuffer(r));
  }
  LmtKerro(d, t);
}

void LisaaMuutaTyotaOpettajille(TLisaaMuutaTyotaDlg*& Slot, TVakriKoulu* Koulu, TSafeTList* Valitut) {
  if (!Valitut || Valitut->Count() == 0) return;
  if (Valitut->Count() == 1) {
    LisaaMuuTyoYhdelle(Slot, Koulu, ValittuOlio(Valitut, 0), nullptr);
    return;
  }
  TLmtHiljaa hiljaa;
  TLisaaMuutaTyotaDlg* d = LmtDialogi(Slot, Koulu, nullptr);
  // Holds each teacher once: three selected objects that lead to teachers A, A and B give two
  // tasks.
  TSafeTList opet;
  TRyhma* yhteinenRyh = nullptr;
  TVakriBaseClass* yhteinenOpe = nullptr;
  for (int i = 0; i < Valitut->Count(); ++i) {
    TRyhma* ryh = nullptr;
    TVakriBaseClass* ope = nullptr;
    d->GetRyhmaAndOpettaja(ValittuOlio(Valitut, i), ryh, ope);
    // Keeps the group and the teacher only if they are the same for the whole selection; the first
    // that differs makes the shared value null for good.
    if (i == 0) {
      yhteinenRyh = ryh;
      yhteinenOpe = ope;
    } else {
      if (ryh != yhteinenRyh) yhteinenRyh = nullptr;
      if (ope != yhteinenOpe) yhteinenOpe = nullptr;
    }
    if (ope && opet.IndexOf(VakriItem(ope)) < 0) opet.Add(VakriItem(ope));
  }
  // If no teacher was found in the selection, the routine ends before the dialog is shown.
  if (opet.Count() == 0) return;
  d->SetKoulu(Koulu);
  d->SetJakso(nullptr);
  d->SetRyhma(yhteinenRyh);
  d->SetRyhmanOpettaja(yhteinenOpe);
  // The dialog copies the list, so the local one still serves the sending loop below. With two or
  // more teachers the dialog shows the placeholder instead of a name.
  d->SetMuuTyoOpettajat(&opet);
  if (!LmtHyvaksytty(d)) return;
  TLmtTulos t;
  // One task per teacher, with course index 0 and an empty student buffer.
  for (int i = 0; i < opet.Count(); ++i) LmtLisaa(d, t, 0, LmtIdx(VakriOlio(opet.Items(i))), QByteArray());
  LmtKerro(d, t);
}
