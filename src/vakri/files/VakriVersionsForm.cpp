/*
 * Shows and manages the versions of the timetable file open in FKoulu: lists them, creates,
 * deletes and publishes them, and switches to another one. HaeVersiot fills FVersions, which owns
 * the entries, and LstVersions, whose rows point at the same objects, so a reload ends the life of
 * every entry pointer taken before it. Creating, deleting and publishing ask first, call the
 * manager under an hourglass, report the outcome and then reload. Switching, and the check whether
 * a closed version is public, go through the borrowed mirror instead. FKoulu has to be set before
 * the window is shown, or the list stays empty.
 */
#include "vakri/files/VakriVersionsForm.h"

#include <QStringList>
#include <exception>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "Utils/ThreadLock.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/StringList.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliTalk.h"
#include "vakri/server/VakriFileUtils.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/views/VakriIkkunatCtrl.h"
#include "vakri/views/VakriPalvelut.h"
#include "vakri/views/VakriVarit.h"

namespace {

// FVersions stores untyped pointers; entries must be deleted through this cast, because deleting a
// void pointer is undefined and would run no destructor.
TVakriFileProps* VersionsFormProps(void* p) { return static_cast<TVakriFileProps*>(p); }

// The leading non-digits of a version number, and the rest as a count
// (-1 when it is no integer).
void VersionsFormJaa(const QString& Numero, QString& Etuliite, int& Lkm) {
  // Splits at the first digit: "v12" gives "v" and 12, "7" gives an empty prefix and 7. "v2.1"
  // leaves "2.1", which is no integer, and a text without digits leaves nothing to convert, so
  // both give -1. Since the rest starts with a digit or is empty, -1 cannot be a real count.
  int i = 0;
  while (i < Numero.size() && !Numero.at(i).isDigit()) ++i;
  Etuliite = Numero.left(i);
  bool ok = false;
  Lkm = Numero.mid(i).toInt(&ok);
  if (!ok) Lkm = -1;
}

// The entries of the permitted files whose version is V, looked up with
// the mirror borrowed; Tee gets the mirror and each entry and returns
// true to stop. The list and the mirror go back on every path.
void VersionsFormEtsiVersio(const TVakriFileProps* V, const QString& Kutsuja,
                            const std::function<bool(TVakriClientKoulut*, TVakriClientTalkKoulu*)>& Tee) {
  // Without a manager, a version or a mirror, Tee is not called at all, so callers set their
  // result to "not found" beforehand.
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk || !V) return;
  TVakriClientKoulut* peili = talk->Acquire(Kutsuja);
  if (!peili) return;
  // Declared outside the try so that the handler can hand back whatever was fetched; it is still
  // null if the fetch itself throws.
  TSafeTList* lista = nullptr;
  try {
    // Without a school to look from: every version of the file is listed.
    lista = peili->HaeSallitutKoulutLista(nullptr, false);
    for (int i = 0; lista && i < lista->Count(); ++i) {
      auto* e = static_cast<TVakriClientTalkKoulu*>(lista->Items(i));
      // Id and number must both match, as versions of one file differ by number. The && runs Tee
      // for matching entries only, and a false from it lets the search go on to a later match.
      if (e->Version().Id == V->Version().Id && e->Version().Number == V->Version().Number && Tee(peili, e)) break;
    }
  } catch (...) {
    peili->ReleaseKoulutLista(lista);
    talk->Release(peili);
    throw;
  }
  // The list goes back before the mirror it came from, in the same order as in the handler above.
  // Entries given to Tee are therefore to be used inside Tee, while both are still held.
  peili->ReleaseKoulutLista(lista);
  talk->Release(peili);
}

}  // namespace

// "v2" becomes "(v2)"; an empty number stays empty rather than turning into "()".
QString VakriVersioSulkeissa(const QString& Numero) {
  return Numero.isEmpty() ? QString() : QLatin1Char('(') + Numero + QLatin1Char(')');
}

// Builds all controls in code; captions are left to FormShow. Positions are worked out from the
// client size set first, and the anchors then keep the distances when the window is resized.
TVakriVersionhallintaForm::TVakriVersionhallintaForm(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("VakriVersionhallintaForm"));
  SetTag(7);
  SetBorderStyle(bsSizeable);
  SetClientSize(ScaleByDpi(600), ScaleByDpi(360));
  Constraints().SetMinWidth(ScaleByDpi(510));
  Constraints().SetMinHeight(ScaleByDpi(350));

  // The buttons stand in a column right of the list.
  auto nappi = [this](const QString& Nimi, int Y, TAnchors Ankkurit, void (TVakriVersionhallintaForm::*Kasittelija)(TObject*)) {
    auto* b = new TButton(this);
    b->SetName(Nimi);
    // At the unscaled width of 600 the column starts at 464 and ends at 592, leaving a margin of
    // 8. The group box below ends at 8 + 448 = 456, so the gap between them is 8 too.
    b->SetBounds(ClientWidth() - ScaleByDpi(136), Y, ScaleByDpi(128), ScaleByDpi(25));
    b->SetAnchors(Ankkurit);
    b->SetParent(this);
    b->OnClick = [this, Kasittelija](TObject* s) { (this->*Kasittelija)(s); };
    return b;
  };
  const TAnchors ylhaalla{akTop, akRight};
  BtnNewVersion = nappi(QStringLiteral("BtnNewVersion"), ScaleByDpi(16), ylhaalla,
                        &TVakriVersionhallintaForm::BtnNewVersionClick);
  BtnDeleteVersion = nappi(QStringLiteral("BtnDeleteVersion"), ScaleByDpi(46), ylhaalla,
                           &TVakriVersionhallintaForm::BtnDeleteVersionClick);
  BtnLoginToVersion = nappi(QStringLiteral("BtnLoginToVersion"), ScaleByDpi(86), ylhaalla,
                            &TVakriVersionhallintaForm::BtnLoginToVersionClick);
  BtnActivateVersion = nappi(QStringLiteral("BtnActivateVersion"), ScaleByDpi(116), ylhaalla,
                             &TVakriVersionhallintaForm::BtnActivateVersionClick);
  BtnClose = nappi(QStringLiteral("BtnClose"), ClientHeight() - ScaleByDpi(33), TAnchors{akRight, akBottom},
                   &TVakriVersionhallintaForm::BtnCloseClick);
  // Makes Esc work as a click on this button.
  BtnClose->SetCancel(true);

  FrmVersions = new TGroupBox(this);
  FrmVersions->SetName(QStringLiteral("FrmVersions"));
  FrmVersions->SetBounds(ScaleByDpi(8), ScaleByDpi(4), ClientWidth() - ScaleByDpi(152),
                         ClientHeight() - ScaleByDpi(12));
  FrmVersions->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  FrmVersions->SetParent(this);

  PnlVersions = new TPanel(this);
  PnlVersions->SetName(QStringLiteral("PnlVersions"));
  PnlVersions->SetBevelOuter(bvNone);
  PnlVersions->SetCaption(QString());
  PnlVersions->SetParent(FrmVersions);
  PnlVersions->SetAlign(alClient);

  LstHeader = new THeaderControl(this);
  LstHeader->SetName(QStringLiteral("LstHeader"));
  LstHeader->SetParent(PnlVersions);
  LstHeader->SetAlign(alTop);
  LstHeader->SetHeight(ScaleByDpi(18));
  // Five sections, in the order of the captions in FormShow and the texts from Sarakkeet; a new
  // column has to be added in all three places. The widths are set before the handlers below are
  // attached, as those use LstVersions, which is created only later.
  for (int leveys : {72, 58, 70, 70, 200}) LstHeader->Sections()->Add()->SetWidth(ScaleByDpi(leveys));
  // The rows take their column widths from the header while painting, so a changed width shows
  // only after a repaint; the track handler does the same during the drag.
  LstHeader->OnSectionResize = [this](THeaderControl*, THeaderSection*) { LstVersions->Invalidate(); };
  LstHeader->OnSectionTrack = [this](THeaderControl*, THeaderSection*, int&, TSectionTrackState) {
    LstVersions->Invalidate();
  };

  LstVersions = new TNumListBox(this);
  LstVersions->SetName(QStringLiteral("LstVersions"));
  LstVersions->SetParent(PnlVersions);
  LstVersions->SetAlign(alClient);
  LstVersions->SetStyle(lbOwnerDrawFixed);
  LstVersions->SetItemHeight(ScaleByDpi(15));
  LstVersions->OnClick = [this](TObject* s) { LstVersionsClick(s); };
  LstVersions->OnDrawItem = [this](TWinControl* c, int i, const TRect& r, TOwnerDrawState st) {
    LstVersionsDrawItem(c, i, r, st);
  };

  OnShow = [this](TObject* s) { FormShow(s); };
  FormCreate(this);
}

// Runs before the base class destructor and before FVersions itself is destroyed, so both the list
// box and the entries can still be reached.
TVakriVersionhallintaForm::~TVakriVersionhallintaForm() { FormDestroy(this); }

void TVakriVersionhallintaForm::FormCreate(TObject*) {}

void TVakriVersionhallintaForm::FormDestroy(TObject*) {
  // The list box refers to the items: it goes empty first.
  if (LstVersions) LstVersions->Clear();
  for (int i = 0; i < FVersions.Count(); ++i) delete VersionsFormProps(FVersions.Items(i));
  FVersions.Clear();
}

// Runs at every show, so the version list is fetched anew each time and the captions follow the
// language in use at that moment.
void TVakriVersionhallintaForm::FormShow(TObject*) {
  SetCaption(LocText(30987, QStringLiteral("Versionhallinta")));
  BtnClose->SetCaption(LocText(4, QStringLiteral("Sulje")));
  BtnNewVersion->SetCaption(LocText(30996, QStringLiteral("Luo uusi versio")));
  BtnDeleteVersion->SetCaption(LocText(30997, QStringLiteral("Poista versio")));
  BtnLoginToVersion->SetCaption(LocText(30998, QStringLiteral("Siirry versioon")));
  BtnActivateVersion->SetCaption(LocText(30999, QStringLiteral("Julkaise versio")));
  FrmVersions->SetCaption(LocText(31000, QStringLiteral("Versiot")));
  const QString otsikot[] = {LocText(35, QStringLiteral("Pvm")), LocText(2962, QStringLiteral("Klo")),
                             LocText(30992, QStringLiteral("Versio")), LocText(30993, QStringLiteral("Tila")),
                             LocText(89, QStringLiteral("Selite"))};
  for (int i = 0; i < 5; ++i) LstHeader->Sections()->Items(i)->SetText(otsikot[i]);
  PaivitaVersiot();
  CenterForm(this, Screen->ActiveForm());
}

// Returns null when no row is selected. The entry still belongs to FVersions and is valid only
// until the next HaeVersiot, so handlers finish with it before they reload.
TVakriFileProps* TVakriVersionhallintaForm::ValittuVersio() const {
  const int i = LstVersions->ItemIndex();
  if (i < 0) return nullptr;
  TNumListBoxItem* t = LstVersions->GetTunniste(i);
  return t ? static_cast<TVakriFileProps*>(t->Olio) : nullptr;
}

// Comparing the number is enough here because the list is fetched by the KouluId of FKoulu, so its
// entries are versions of one file. Null, or no open school, counts as not open.
bool TVakriVersionhallintaForm::OnAvoinVersio(const TVakriFileProps* Versio) const {
  return Versio && FKoulu && Versio->Version().Number == FKoulu->Version().Number;
}

// The open version is answered from FKoulu itself, others from the first matching entry of the
// mirror. A version not found there counts as not public.
bool TVakriVersionhallintaForm::IsPublicForOtherSchools(const TVakriFileProps* Versio) const {
  if (!Versio) return false;
  if (OnAvoinVersio(Versio)) return FKoulu->JulkinenKaikkiKoulut();
  bool julkinen = false;
  VersionsFormEtsiVersio(Versio, QStringLiteral("IsPublicForOtherSchools"),
                         [&julkinen](TVakriClientKoulut*, TVakriClientTalkKoulu* e) {
                           julkinen = e->JulkMuut();
                           return true;
                         });
  return julkinen;
}

// Suggests a number for the next version: "v1", "v2" and "v5" give "v6", so gaps are not filled.
// The suggestion is only the starting text of the question and may be edited.
QString TVakriVersionhallintaForm::SeuraavaVersionumero() const {
  // A lone version leads to "v2" whatever its own number is, even an empty one.
  if (FVersions.Count() == 1) return QStringLiteral("v2");
  QString etuliite;
  int suurin = 0;
  for (int i = 0; i < FVersions.Count(); ++i) {
    const QString& nro = VersionsFormProps(FVersions.Items(i))->Version().Number;
    if (nro.isEmpty()) continue;
    int lkm = 0;
    VersionsFormJaa(nro, etuliite, lkm);
    // Numbers that are no integer after the prefix come back as -1 and so never raise the maximum.
    if (lkm > suurin) suurin = lkm;
  }
  // With nothing to count from, the suggestion is empty and the user starts from a blank field.
  if (suurin <= 0) return QString();
  return etuliite + QString::number(suurin + 1);
}

// Exact, case-sensitive comparison against the entries of the latest fetch: "V2" does not collide
// with "v2".
bool TVakriVersionhallintaForm::VersionumeroOlemassa(const QString& Numero) const {
  for (int i = 0; i < FVersions.Count(); ++i)
    if (VersionsFormProps(FVersions.Items(i))->Version().Number == Numero) return true;
  return false;
}

void TVakriVersionhallintaForm::TyhjennaVersiot() {
  // The rows go before the entries they point at, so the list box cannot paint a deleted object in
  // between.
  LstVersions->Clear();
  for (int i = 0; i < FVersions.Count(); ++i) delete VersionsFormProps(FVersions.Items(i));
  FVersions.Clear();
}

// Clears first and fetches afterwards: with no manager, no school or a failed call the window
// shows an empty list instead of outdated rows. A failure is logged, not shown.
void TVakriVersionhallintaForm::HaeVersiot() {
  TyhjennaVersiot();
  TCursorScope hourglass;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk || !FKoulu) return;
  std::unique_ptr<TVakriFilePropsList> lista;
  try {
    lista = talk->GetVersions(FKoulu->KouluId());
  } catch (const std::exception& e) {
    TLog::Warning(QStringLiteral("TVakriVersionhallintaForm.HaeVersiot"), e);
  }
  if (!lista) return;
  for (std::unique_ptr<TVakriFileProps>& p : *lista) {
    // Ownership moves from the smart pointer to FVersions, which must delete the entry later; the
    // fetched list then dies holding only empty pointers. The row gets the same address as its
    // Olio, not a copy.
    TVakriFileProps* v = p.release();
    const int nro = FVersions.Add(v);
    LstVersions->AddItem(v->Version().Number, nro, QString(), v);
  }
}

// Holds the rules on what may be done to the selected version. An open draft can only be
// published, a closed draft can be deleted, opened or published, and a closed active version can
// only be opened. With no selection just the new-version button stays enabled. To be called
// whenever the selection, the list or FKoulu changes.
void TVakriVersionhallintaForm::PaivitaPainikkeet() {
  TVakriFileProps* s = ValittuVersio();
  const bool avoin = OnAvoinVersio(s);
  const bool luonnos = s && s->Version().Mode == vmDraft;
  BtnNewVersion->SetEnabled(true);
  BtnDeleteVersion->SetEnabled(s && !avoin && luonnos);
  BtnLoginToVersion->SetEnabled(s && !avoin);
  BtnActivateVersion->SetEnabled(luonnos);
}

void TVakriVersionhallintaForm::PaivitaVersiot() {
  HaeVersiot();
  PaivitaPainikkeet();
}

void TVakriVersionhallintaForm::LstVersionsClick(TObject*) { PaivitaPainikkeet(); }

// Gives exactly five texts, one for each header section, with empty ones kept as placeholders so
// that later columns do not shift left.
QStringList TVakriVersionhallintaForm::Sarakkeet(const TVakriFileProps* Versio) {
  QStringList s;
  const TVakriFileVersion& v = Versio->Version();
  // A creation time of zero means unknown and leaves both columns empty; formatted, it would show
  // the zero day of the calendar.
  const bool aika = v.CreatedAt > 0;
  s << (aika ? FormatDateTime(QStringLiteral("dd\".\"mm\".\"yyyy"), v.CreatedAt) : QString());
  // "nn" stands for minutes, as "mm" is the month. The quoted colons are literal, where a bare one
  // would be replaced by the time separator of the locale. A value of 45000.5 gives "15.03.2023"
  // and "12:00:00".
  s << (aika ? FormatDateTime(QStringLiteral("hh\":\"nn\":\"ss"), v.CreatedAt) : QString());
  s << v.Number;
  if (v.Mode == vmDraft)
    s << LocText(30994, QStringLiteral("Luonnos"));
  else if (v.Mode == vmActive)
    s << LocText(30995, QStringLiteral("Aktiivinen"));
  else
    s << QString();
  s << v.Info;
  return s;
}

void TVakriVersionhallintaForm::LstVersionsDrawItem(TWinControl*, int Index, const TRect& Rect,
                                                    TOwnerDrawState State) {
  TCanvas* c = LstVersions->Canvas();
  // The background is painted before the entry is looked up, so a row without an entry is still
  // wiped clean.
  c->FillRect(Rect);
  TNumListBoxItem* t = LstVersions->GetTunniste(Index);
  const auto* v = t ? static_cast<const TVakriFileProps*>(t->Olio) : nullptr;
  if (!v) return;
  // Selection is tested first, so a selected draft is white like other selected rows and loses its
  // draft colour.
  if (State.Contains(odSelected))
    c->Font()->SetColor(clWhite);
  else if (v->Version().Mode == vmDraft)
    c->Font()->SetColor(VakriLuonnosVari());
  else
    c->Font()->SetColor(clBlack);
  const QStringList sarakkeet = Sarakkeet(v);
  // With the initial unscaled widths 72 and 58 and Rect.Left 0, the columns start at 1, 73 and
  // 131. Each cell ends one pixel before the next, and TextRect clips longer text to its cell.
  int x = Rect.Left + 1;
  for (int i = 0; i < LstHeader->Sections()->Count() && i < sarakkeet.size(); ++i) {
    const int leveys = LstHeader->Sections()->Items(i)->Width();
    const TRect alue(x, Rect.Top, x + leveys - 1, Rect.Bottom);
    c->TextRect(alue, x, Rect.Top + 1, sarakkeet.at(i));
    x += leveys;
  }
}

// Cancelling either question ends the whole action before anything is sent to the server.
void TVakriVersionhallintaForm::BtnNewVersionClick(TObject*) {
  if (!FKoulu) return;
  const QString otsikko = LocText(30996, QStringLiteral("Luo uusi versio"));
  QString numero = SeuraavaVersionumero();
  while (true) {
    if (!AskText(LocText(31008, QStringLiteral("Anna versionumero")), numero, this)) return;
    // A number of which Sanitize leaves nothing is asked again without a message; a number already
    // in use gets a warning and a cleared field.
    if (TVakriFileUtils::Sanitize(numero).isEmpty()) continue;
    if (!VersionumeroOlemassa(numero)) break;
    ShowOptionMessage(Format(LocText(31009, QStringLiteral("Samalla versionumerolla %s löytyy jo versio. Anna toinen "
                                                           "versionumero.")),
                             {numero}),
                      otsikko, nullptr, 0, false, IDI_WARNING, this);
    numero.clear();
  }
  QString selite;
  if (!AskText(LocText(31010, QStringLiteral("Anna version selite")), selite, this)) return;
  // Stays false when there is no manager, when the server refuses and when the call throws, so all
  // three end in the same error message.
  bool onnistui = false;
  {
    // The inner block ends the hourglass before the message opens, so the user does not answer it
    // under a wait cursor.
    TCursorScope hourglass;
    TVakriKoulutManagerClient* talk = VakriTalk();
    try {
      onnistui = talk && talk->CreateVersion(FKoulu->KouluId(), numero, selite);
    } catch (const std::exception& e) {
      TLog::Warning(QStringLiteral("TVakriVersionhallintaForm.BtnNewVersionClick"), e);
    }
  }
  if (onnistui)
    ShowOptionMessage(Format(LocText(31011, QStringLiteral("Versio %s luotiin onnistuneesti!")), {numero}), otsikko,
                      nullptr, 0, false, IDI_INFORMATION, this);
  else
    ShowOptionMessage(Format(LocText(31012, QStringLiteral("Version %s luonti ei onnistunut!")), {numero}), otsikko,
                      nullptr, 0, false, IDI_ERROR, this);
  PaivitaVersiot();
}

// Checks only that there is a selection and a school; that the version is a closed draft is
// ensured by the button state set in PaivitaPainikkeet.
void TVakriVersionhallintaForm::BtnDeleteVersionClick(TObject*) {
  TVakriFileProps* v = ValittuVersio();
  if (!v || !FKoulu) return;
  const QString numero = v->Version().Number;
  const QString otsikko = LocText(30997, QStringLiteral("Poista versio"));
  // Answer 0 is the yes; any other result leaves the version alone.
  if (OptionRequest(Format(LocText(31002, QStringLiteral("Haluatko varmasti poistaa version %s?")), {numero}), otsikko,
                    nullptr, 0, rqYesNo, false, IDI_QUESTION, this) != 0)
    return;
  bool onnistui = false;
  {
    TCursorScope hourglass;
    TVakriKoulutManagerClient* talk = VakriTalk();
    try {
      onnistui = talk && talk->RemoveVersion(FKoulu->KouluId(), numero);
    } catch (const std::exception& e) {
      TLog::Warning(QStringLiteral("TVakriVersionhallintaForm.BtnDeleteVersionClick"), e);
    }
  }
  if (onnistui)
    ShowOptionMessage(Format(LocText(31003, QStringLiteral("Versio %s poistettiin onnistuneesti!")), {numero}),
                      otsikko, nullptr, 0, false, IDI_INFORMATION, this);
  else
    ShowOptionMessage(Format(LocText(31004, QStringLiteral("Version %s poisto ei onnistunut!")), {numero}), otsikko,
                      nullptr, 0, false, IDI_ERROR, this);
  // Reloads after a failure too, as the list may differ from what the server now has. From here on
  // v points to a deleted entry.
  PaivitaVersiot();
}

// Also called by BtnActivateVersionClick with the form as Sender. It works on the selected row, so
// the selection must still be in place then.
void TVakriVersionhallintaForm::BtnLoginToVersionClick(TObject* Sender) {
  TVakriFileProps* v = ValittuVersio();
  if (!v) return;
  const QString numero = v->Version().Number;
  TVakriKoulu* koulu = nullptr;
  VersionsFormEtsiVersio(v, QStringLiteral("BtnLoginToVersionClick"),
                         [&koulu](TVakriClientKoulut* Peili, TVakriClientTalkKoulu* e) {
                           // A school already loaded is used as it is; otherwise its file is
                           // opened by name through the mirror.
                           if (e->Koulu()) {
                             koulu = e->Koulu();
                           } else {
                             // The mirror takes the entry over before its file is loaded.
                             {
                               // The lock covers the test and the insertion together, so the entry
                               // is not added twice. Its block closes before AvaaKoulu, so this
                               // hold does not last through the loading.
                               TLockHold hold(Peili->KoulutLock(), QStringLiteral("BtnLoginToVersionClick"));
                               if (Peili->CliTalkKoulut()->IndexOf(e) < 0) Peili->CliTalkKoulut()->SortAdd(e);
                             }
                             koulu = Peili->AvaaKoulu(e->Filename(), true);
                           }
                           // If the file did not open, false lets the search try another entry of
                           // the same version.
                           return koulu != nullptr;
                         });
  if (!koulu) {
    ShowOptionMessage(Format(LocText(31001, QStringLiteral("Version %s avaaminen ei onnistunut!")), {numero}),
                      LocText(30998, QStringLiteral("Siirry versioon")), nullptr, 0, false, IDI_ERROR, this);
    return;
  }
  // The last argument is true for a click on the button itself and false when the switch follows a
  // publication.
  VakriPalvelut().SiirryVersioon(this, koulu, Sender == BtnLoginToVersion);
  // Takes the school that is really active now rather than assuming koulu, so the buttons and
  // later actions go by the actual outcome of the switch.
  if (TVakriKoulutManagerClient* talk = VakriTalk()) FKoulu = talk->ActiveKoulu();
  PaivitaPainikkeet();
  BringToFront();
}

// Publishes the selected version and then offers what fits the situation: switching to it, listing
// its overlaps with other public files, or both in one choice.
void TVakriVersionhallintaForm::BtnActivateVersionClick(TObject*) {
  TVakriFileProps* v = ValittuVersio();
  if (!v || !FKoulu) return;
  const QString numero = v->Version().Number;
  const QString otsikko = LocText(30999, QStringLiteral("Julkaise versio"));
  if (OptionRequest(Format(LocText(31005, QStringLiteral("Haluatko julkaista version %s aktiiviseksi?")), {numero}),
                    otsikko, nullptr, 0, rqYesNo, false, IDI_QUESTION, this) != 0)
    return;
  bool onnistui = false;
  {
    TCursorScope hourglass;
    TVakriKoulutManagerClient* talk = VakriTalk();
    try {
      onnistui = talk && talk->ActivateVersion(FKoulu->KouluId(), numero);
    } catch (const std::exception& e) {
      TLog::Warning(QStringLiteral("TVakriVersionhallintaForm.BtnActivateVersionClick"), e);
    }
  }
  if (!onnistui) {
    ShowOptionMessage(Format(LocText(31007, QStringLiteral("Version %s julkaisu ei onnistunut!")), {numero}), otsikko,
                      nullptr, 0, false, IDI_ERROR, this);
    // The state may have changed on the server despite the failure, so the list is fetched again
    // before leaving.
    PaivitaVersiot();
    return;
  }
  // Both facts are read before the follow-up: the switch below changes FKoulu, after which
  // OnAvoinVersio would give another answer, and the reload at the end deletes v.
  const bool julkinen = IsPublicForOtherSchools(v);
  const bool avoin = OnAvoinVersio(v);
  TStringList valinta;
  // Open and public offers the listing, closed and public offers switch plus listing, closed and
  // private offers the switch alone. Open and private adds nothing, so the message is shown
  // without a choice.
  if (avoin && julkinen)
    valinta.Add(LocText(11170, QStringLiteral("Tulosta lista sijoitusten päällekkäisyyksistä muiden julkisten "
                                              "tiedostojen kanssa")));
  else if (!avoin && julkinen)
    valinta.Add(LocText(31015, QStringLiteral("Siirry aktiiviseen versioon ja tulosta lista sijoitusten "
                                              "päällekkäisyyksistä muiden julkisten tiedostojen kanssa")));
  else if (!avoin)
    valinta.Add(LocText(31016, QStringLiteral("Siirry aktiiviseen versioon")));
  const int tulos = ShowOptionMessage(Format(LocText(31006, QStringLiteral("Versio %s julkaistiin aktiiviseksi!")),
                                             {numero}),
                                      otsikko, valinta.Count() > 0 ? &valinta : nullptr, 1, false, IDI_INFORMATION,
                                      this);
  if (tulos == 1) {
    if (!avoin) BtnLoginToVersionClick(this);
    // The number is compared again because the switch may have failed; FKoulu would then still be
    // another version, and its overlaps would be printed under the wrong number.
    if (julkinen && FKoulu && FKoulu->Version().Number == numero)
      VakriPalvelut().TulostaJulkaisunPaallekkaisyydet(this, FKoulu, LocText(31017, QStringLiteral("Versio julkaistu")),
                           Format(LocText(31018, QStringLiteral("Tulosteeseen on listattu julkaistun version %s "
                                                                "sijoitusten päällekkäisyydet muiden julkisten "
                                                                "tiedostojen kanssa.")),
                                  {VakriVersioSulkeissa(numero)}));
  }
  // Comes last because the switch above needs the selected row and its entry, which the reload
  // removes.
  PaivitaVersiot();
}

void TVakriVersionhallintaForm::BtnCloseClick(TObject*) { Close(); }
