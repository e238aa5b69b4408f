// The file picker of the timetable-file switch with its list drawing, the
// counterparts of objects in another file and the single-use file password
// (the switch itself is the main screen's: mainscreen/VakriVaihto).
#include <QByteArray>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/ThreadLock.h"
#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/PickCode.h"
#include "controls/ValLista.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "controls/salaista.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/StringList.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriMarkup.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/views/VakriIkkunatCtrl.h"
#include "vakri/model/VakriMarkup.h"
#include "vakri/views/VakriVarit.h"
#include "vakri/views/VakriTarkistukset.h"
#include "vakri/views/VakriVarit.h"

namespace {

// The flag lives as long as the process and starts as true. The reference lets the getter and the
// setter at the end of the file share it.
bool& VakriVaihdaKysyLippu() {
  static bool kysy = true;
  return kysy;
}

// Gives null for a missing list, an index out of range, a row without an item and a row whose
// object is of another type. Callers therefore need just one check.
TVakriClientTalkKoulu* VakriVaihdaEntry(TNumListBox* Lista, int Index) {
  if (!Lista || Index < 0 || Index >= Lista->Count()) return nullptr;
  TNumListBoxItem* item = Lista->GetTunniste(Index);
  return item ? dynamic_cast<TVakriClientTalkKoulu*>(item->Olio) : nullptr;
}

// The colours of files published in the web service, public across units
// and drafts (named settings of the views, with their defaults).
TColor VakriVaihdaHoploVari() { return VakriVarit().clJulkHoploMerkki; }
// The setting is read at each call, so a changed colour shows at the next drawing.
TColor VakriVaihdaMuutVari() { return VakriVarit().clJulkMuutMerkki; }

}  // namespace

// ---------------------------------------------------------------------------
// The file password

int KysyTiedostonSalasana(const QByteArray& Salasana, TCustomForm* Omistaja) {
  // Returns 1 when the password matches or none is required, 0 when the dialog is cancelled and -1
  // when the password differs.
  if (Salasana.isEmpty()) return 1;
  auto q = std::make_unique<TKysyNimi>(Application);
  q->SetParentForm(Omistaja);
  q->SetPosition(poOwnerFormCenter);
  q->SetPassWord(true);
  q->SetQuestion(LocText(2828, QStringLiteral("Syötä yksittäiskäytön salasana:")));
  q->ShowModal();
  if (!q->Result()) return 0;
  QByteArray annettu = StrToRaw(q->LineText());
  // The typed text is cleared from the dialog before the dialog is destroyed.
  q->SetLineText(QString());
  q.reset();
  // The typed bytes are enciphered in place and then compared, so Salasana must already be in that
  // same enciphered form.
  TCryptaaja c;
  c.Reset();
  c.Salaa(annettu);
  // Every byte is compared, so the time taken does not tell where they differ.
  bool sama = annettu.size() == Salasana.size();
  uint8_t ero = 0;
  // Different lengths keep the loop from running, so no index goes past the end of Salasana. Each
  // differing byte leaves bits in ero that later bytes cannot clear: 0x41 against 0x43 leaves
  // 0x02.
  for (int i = 0; sama && i < annettu.size(); ++i) ero |= static_cast<uint8_t>(annettu[i] ^ Salasana[i]);
  annettu.fill('\0');
  return sama && ero == 0 ? 1 : -1;
}

// ---------------------------------------------------------------------------
// Drawing and hints of file entries

TColor VakriLuonnosVari() { return VakriVarit().clVersioLuonnosText; }

// Draws the row from the right: first the publication dots, then the caption in the width that is
// left. A row without an entry gets its text but no dots.
void TVakriFilePickerUtils::ListDrawItem(TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState State) {
  auto* lista = dynamic_cast<TNumListBox*>(Control);
  if (!lista) return;
  TCanvas* c = lista->Canvas();
  TVakriClientTalkKoulu* e = VakriVaihdaEntry(lista, Index);
  c->FillRect(Rect);
  // The row's background is noted here because the dots change the brush colour; it is put back
  // before the text is drawn.
  const TColor tausta = c->Brush()->Color();
  const bool valittu = State.Contains(odSelected);
  const bool luonnos = e && e->Version().Mode == vmDraft;
  int varattu = 0;
  if (e) {
    auto pallo = [&](TColor Vari) {
      // Each dot is placed to the left of the space already taken. At a scale of 1 and a right
      // edge of 200, the first spans 192 to 199 and the second 183 to 190. With the final gap
      // varattu is 20, so the text area ends at 180.
      const int oikea = Rect.Right - varattu;
      c->Pen()->SetColor(luonnos ? LightenColor(clBlack, valittu ? 40 : 80) : clBlack);
      c->Brush()->SetStyle(bsSolid);
      c->Brush()->SetColor(luonnos ? LightenColor(Vari, 30) : Vari);
      c->Ellipse(oikea - ScaleByDpi(8), Rect.Top + ScaleByDpi(4), oikea - ScaleByDpi(1),
                 Rect.Top + ScaleByDpi(11));
      varattu += ScaleByDpi(9);
    };
    if (e->JulkHoplo()) pallo(VakriVaihdaHoploVari());
    if (e->JulkMuut()) pallo(VakriVaihdaMuutVari());
    if (varattu > 0) varattu += ScaleByDpi(2);
  }
  TRect alue = Rect;
  alue.Right -= varattu;
  c->Brush()->SetColor(tausta);
  // Selection wins over the draft colour, so a selected draft has white text; its dots stay
  // lightened.
  c->Font()->SetColor(valittu ? clWhite : (luonnos ? VakriLuonnosVari() : clBlack));
  const int vasen = ScaleByDpi(2, 1);
  // In a very narrow row the dots can take more than the whole width, so the text width is held at
  // zero or above.
  const QString teksti =
      EllipsisText(c, lista->Items()->Strings(Index), std::max(0, alue.Right - alue.Left - vasen), true, 1);
  // A clear brush keeps the text from painting its own background. The solid style is set again
  // afterwards for whatever draws next on this canvas.
  c->Brush()->SetStyle(bsClear);
  c->TextOut(alue.Left + vasen, alue.Top, teksti);
  c->Brush()->SetStyle(bsSolid);
}

// An entry of another type, or null, gives an empty hint.
QString TVakriFilePickerUtils::HintTeksti(const TObject* Entry) {
  auto* e = dynamic_cast<const TVakriClientTalkKoulu*>(Entry);
  if (!e) return QString();
  QString t = e->Caption() + QStringLiteral("\r\n");
  const QString kuvio = QStringLiteral("<color=clMaroon> </color>");
  if (e->JulkMuut())
    AddInfoItem(t, LocText(5691, QStringLiteral("Julkinen yli yksikkö- ja oppilaitosrajojen")), QString(), kuvio);
  if (e->JulkHoplo()) AddInfoItem(t, LocText(5690, QStringLiteral("Julkinen Hoplossa")), QString(), kuvio);
  if (e->Version().Mode == vmDraft)
    AddInfoItem(t, LocText(31013, QStringLiteral("Tiedosto on luonnos -tilassa")), QString(), kuvio);
  const QString harmaa = QStringLiteral("<color=clGrayText> </color>");
  // The two free texts are each set off by an empty line, which is added only when there is a text
  // to follow.
  if (!e->Version().Info.isEmpty()) t += QStringLiteral("\r\n\r\n") + FormatMarkup(harmaa, e->Version().Info);
  if (!e->Lisatiedot().isEmpty()) t += QStringLiteral("\r\n\r\n") + FormatMarkup(harmaa, e->Lisatiedot());
  return t;
}

void TVakriFilePickerUtils::ListMouseMove(TObject* Sender, TShiftState, int X, int Y, QString& HintTunniste) {
  auto* lista = dynamic_cast<TNumListBox*>(Sender);
  if (!lista) return;
  const int i = lista->ItemAtPos(TPoint{X, Y}, true);
  // Outside the rows both the hint and HintTunniste stay as they are.
  if (i < 0) return;
  TVakriClientTalkKoulu* e = VakriVaihdaEntry(lista, i);
  if (!e) {
    Application->CancelHint();
    return;
  }
  // Moves within the same file's row end here; otherwise each of them would cancel the hint before
  // it could be read. An empty file name never counts as the same, so its hint is set anew at each
  // move.
  if (!HintTunniste.isEmpty() && e->Filename() == HintTunniste) return;
  Application->CancelHint();
  HintTunniste = e->Filename();
  // The hint is set on the list's parent, not on the list itself.
  if (TWinControl* isanta = lista->Parent()) isanta->SetHint(HintTeksti(e).trimmed());
}

// ---------------------------------------------------------------------------
// TVakriFilePicker

TVakriFilePicker::TVakriFilePicker(TComponent* AOwner) : TPickOne(AOwner) { TVakriFilePicker::FormCreate(); }

TVakriFilePicker::~TVakriFilePicker() = default;

void TVakriFilePicker::FormCreate() {
  // The inherited creation has run in the base constructor.
  SetShowHint(true);
  TNumListBox* lista = ValLista()->ValLista();
  // OnDrawItem takes effect only in an owner-drawn style, and the fixed variant gives all rows the
  // same height.
  lista->SetStyle(lbOwnerDrawFixed);
  // Both handlers capture this, so the list must not call them after the picker is gone.
  lista->OnDrawItem = [this](TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState State) {
    FileListDrawItem(Control, Index, Rect, State);
  };
  lista->OnMouseMove = [this](TObject* Sender, TShiftState Shift, int X, int Y) {
    FileListMouseMove(Sender, Shift, X, Y);
  };
}

void TVakriFilePicker::FileListDrawItem(TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState State) {
  TVakriFilePickerUtils::ListDrawItem(Control, Index, Rect, State);
}

void TVakriFilePicker::FileListMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  // FHintTunniste carries the last hinted file from one mouse move to the next.
  TVakriFilePickerUtils::ListMouseMove(Sender, Shift, X, Y, FHintTunniste);
}

// ---------------------------------------------------------------------------
// Switching

uint32_t VastaavaJakso(TVakriKoulu* Oma, uint32_t JaksoIdx, TVakriKoulu* Kohde) {
  // Indexes belong to one school's file, so the counterpart is found by name. The result 0 means
  // that there is none, and callers must not use it as an index.
  if (!Oma || !Kohde || JaksoIdx == 0) return 0;
  TVakriBaseClass* oma = Oma->FindOlio(JaksoIdx, 0);
  // The index may also stand for a period system, which is matched by its name alone. If none
  // matches, the search ends there and does not go on to the periods.
  if (auto* jj = dynamic_cast<TJaksoJarj*>(oma)) {
    for (int i = 0; i < Kohde->JaksoJarjestelmat()->Count(); ++i) {
      auto* k = VakriOlioAs<TJaksoJarj>(Kohde->JaksoJarjestelmat(), i);
      if (k->Nimi() == jj->Nimi()) return OlioIdx(k);
    }
    return 0;
  }
  auto* jakso = dynamic_cast<TJakso*>(oma);
  if (!jakso) return 0;
  const QString jarj = jakso->JaksoJarj() ? jakso->JaksoJarj()->Nimi() : QString();
  for (int i = 0; i < Kohde->Jaksot()->Count(); ++i) {
    auto* k = VakriOlioAs<TJakso>(Kohde->Jaksot(), i);
    // The period's name and its system's name must both match: "1" under "A" is not the
    // counterpart of "1" under "B". A missing system is compared as an empty name. The first match
    // is used.
    if (k->Nimi() == jakso->Nimi() && (k->JaksoJarj() ? k->JaksoJarj()->Nimi() : QString()) == jarj)
      return OlioIdx(k);
  }
  return 0;
}

// The parameter's trailing underscore keeps it from hiding the function OlioIdx, which is called
// below.
uint32_t VastaavaResurssi(TVakriKoulu* Oma, uint32_t OlioIdx_, TVakriKoulu* Kohde) {
  if (!Oma || !Kohde || OlioIdx_ == 0) return 0;
  TVakriBaseClass* oma = Oma->FindOlio(OlioIdx_, 0);
  if (!oma) return 0;
  TSafeTList loydetyt;
  Kohde->FindResurssit(oma, &loydetyt);
  // The search in the other school may return objects of several types, so the first one of the
  // original's type is taken.
  for (int i = 0; i < loydetyt.Count(); ++i)
    if (VakriOlio(loydetyt.Items(i))->Tyyppi() == oma->Tyyppi()) return OlioIdx(VakriOlio(loydetyt.Items(i)));
  return 0;
}

bool KysyEnnenVaihtoa() { return VakriVaihdaKysyLippu(); }
// The new value applies to every later caller in the process until it is set again.
void SetKysyEnnenVaihtoa(bool Value) { VakriVaihdaKysyLippu() = Value; }

