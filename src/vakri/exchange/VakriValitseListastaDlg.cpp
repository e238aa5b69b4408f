/*
 * Hosts one list panel in a modal window and turns the way it is closed into a result of 6, 7 or
 * 3. ValitseArviointiKerrat builds the panel, composes the guidance text and runs the dialog,
 * whose first showing fills the captions and sizes the window. Whether Peruuta is enabled doubles
 * as shared state: PeruutusSaanto sets it from the listed groups, and the closing code reads it to
 * decide whether to ask the user. School, panel and text must be set before showing, since the
 * first showing uses them.
 */
#include "vakri/exchange/VakriValitseListastaDlg.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/SpeechBubbleCtrl.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "vakri/basedata/VakriArvKerratTietoEdit.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/infogrids/VakriMuutRyhCtrlArvKerrat.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriPiirto.h"
#include "platform/ComCtrls.h"

namespace {

constexpr int VlKysymys = 32514;
constexpr int VlInfo = 32516;

// The fallback literals contain characters such as ä, so they are decoded as UTF-8 here.
QString VlT(int N, const char* Oletus) { return LocText(N, QString::fromUtf8(Oletus)); }

}  // namespace

TValitseListastaDialog::TValitseListastaDialog(TComponent* AOwner) : TForm(AOwner) {
  SetCaption(QStringLiteral("Vakri"));
  SetBorderStyle(bsSizeable);
  OhjePnl = new TPanel(this);
  OhjePnl->SetParent(this);
  OhjePnl->SetBevelOuter(bvNone);
  OhjePnl->SetAlign(alTop);
  NappiPnl = new TPanel(this);
  NappiPnl->SetParent(this);
  NappiPnl->SetBevelOuter(bvNone);
  NappiPnl->SetAlign(alBottom);
  NappiPnl->SetHeight(ScaleByDpi(41));
  ListaPnl = new TPanel(this);
  ListaPnl->SetParent(this);
  ListaPnl->SetBevelOuter(bvNone);
  ListaPnl->SetAlign(alClient);
  auto nappi = [this](TButton*& B, int W) {
    B = new TButton(NappiPnl);
    B->SetParent(NappiPnl);
    B->SetBounds(0, ScaleByDpi(8), ScaleByDpi(W), ScaleByDpi(25));
    B->SetAnchors({akTop, akRight});
  };
  nappi(UusiJJarj, 170);
  nappi(Jatka, 90);
  nappi(Peruuta, 90);
  UusiJJarj->SetAnchors({akTop, akLeft});
  UusiJJarj->SetLeft(ScaleByDpi(8));
  Jatka->SetDefault(true);
  Jatka->OnClick = [this](TObject*) { JatkaClick(); };
  Peruuta->OnClick = [this](TObject*) { PeruutaClick(); };
  Peruuta->SetCancel(true);
  UusiJJarj->OnClick = [this](TObject*) { UusiJJarjClick(); };
  Ohje = new TSpeechBubbleControl(OhjePnl);
  Ohje->SetParent(OhjePnl);
  Ohje->SetVisible(false);
  // The timer is optional. Its callbacks capture this dialog, so the registration must not outlive
  // it; the destructor frees it under the same key.
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) {
    TUpdateOlio* u = t->AddUpdateOlio(this);
    u->OnBeforeChange = [this](TObject*) {
      if (FLista) FLista->HandleBeforeChange();
    };
    u->OnAfterChange = [this](TObject*) {
      if (!FLista) return;
      FLista->Paivita();
      FLista->HandleAfterChange();
      // Evaluated again after each change, as an edit in the grid can define the last open group
      // or leave one undefined again.
      PeruutusSaanto();
    };
  }
  SetClientSize(ScaleByDpi(550), ScaleByDpi(450));
}

TValitseListastaDialog::~TValitseListastaDialog() {
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->FreeUpdateOlio(this);
}

void TValitseListastaDialog::SetLista(TCustomPerusTietoEdit* Value) {
  FLista = Value;
  if (!FLista) return;
  FLista->SetParent(ListaPnl);
  FLista->SetAlign(alClient);
  // The grid belongs to this dialog and its header shows the sort arrows.
  if (TResTiedotCtrl* grid = FLista->ListaCtrl()) {
    grid->SetOwnerForm(this);
    if (THeaderControl* h = grid->Header()) h->SetImages(CreateSortImageList(grid));
  }
}

void TValitseListastaDialog::DoShow() {
  // One-time setup: a later show of the same dialog keeps the captions, note and size from the
  // first.
  if (!FNaytetty) {
    FNaytetty = true;
    Peruuta->SetCaption(VlT(2, "Peruuta"));
    Jatka->SetCaption(VlT(9346, "Jatka"));
    UusiJJarj->SetCaption(VlT(10488, "Luo uudet arviointikerrat"));
    OhjePnl->SetVisible(!FOhjeCap.isEmpty());
    if (!FOhjeCap.isEmpty()) {
      Ohje->SetBounds(0, 0, OhjePnl->Width(), ScaleByDpi(60));
      Ohje->SetAnchors({akLeft, akTop, akRight});
      Ohje->SetBubbleDirection(bdBottom);
      Ohje->SetIcon(FOhjeIcon);
      Ohje->SetAutoHeight(true);
      Ohje->SetText(FOhjeCap);
      Ohje->SetVisible(true);
      // Auto height has fitted the bubble to its text at the current width, and the panel copies
      // that height. OnResize repeats both steps because a new width can wrap the text
      // differently.
      OhjePnl->SetHeight(Ohje->Height() + 2);
      OhjePnl->OnResize = [this](TObject*) {
        Ohje->SetWidth(OhjePnl->Width());
        OhjePnl->SetHeight(Ohje->Height() + 2);
      };
    }
    int leveys = ScaleByDpi(550);
    if (FLista) {
      FLista->Paivita();
      if (auto* g = dynamic_cast<TCustomRyhCtrl*>(FLista->ListaCtrl())) leveys = g->SarakeWidth() + ScaleByDpi(35);
    }
    UusiJJarj->SetVisible(dynamic_cast<TArvKerratTietoEdit*>(FLista) != nullptr);
    // At 100 % scale, columns 700 wide give 700 + 35 = 735, while 400 gives 435 and is raised to
    // 550.
    SetClientWidth(std::max(leveys, ScaleByDpi(550)));
    if (Height() < ScaleByDpi(450)) SetHeight(ScaleByDpi(450));
    // Placed only now because the positions depend on the final width, and Jatka is measured from
    // Peruuta. In a panel 550 wide at 100 % scale Peruuta starts at 550 - 8 - 90 = 452 and Jatka
    // at 452 - 8 - 90 = 354.
    Peruuta->SetLeft(NappiPnl->Width() - ScaleByDpi(8) - Peruuta->Width());
    Jatka->SetLeft(Peruuta->Left() - ScaleByDpi(8) - Jatka->Width());
    PeruutusSaanto();
    CenterForm(this, Screen ? Screen->ActiveForm() : nullptr);
  }
  TForm::DoShow();
}

// Stops at the first group with no rounds and a zero interval. An index that does not resolve to a
// group is skipped, and without a school or an index list nothing counts as undefined, so Peruuta
// is disabled. For other panel types the button is left as it was.
void TValitseListastaDialog::PeruutusSaanto() {
  auto* p = dynamic_cast<TArvKerratTietoEdit*>(FLista);
  if (!p) return;
  // The groups the panel is fixed to.
  bool maarittelematon = false;
  const TSafeIntList* idx = p->OrigIdxList();
  for (int i = 0; idx && FKoulu && i < idx->Count() && !maarittelematon; ++i) {
    auto* r = dynamic_cast<TRyhma*>(FKoulu->FindOlio(static_cast<uint32_t>(idx->GetInt(i)), vakrityyppi::Ryhma));
    if (r && r->ArviointiKerratCount() == 0 && MurtoIsZero(r->ArviointiVali())) maarittelematon = true;
  }
  Peruuta->SetEnabled(maarittelematon);
}

// Returns true when the window may close, and may replace the modal result on the way. With 3
// already set, or Peruuta disabled, no question is asked. Otherwise a non-negative answer changes
// the result to 7, -1 changes it to 3, and other negative values keep the dialog open.
bool TValitseListastaDialog::Sulkemiskysymys() {
  if (ModalResult() == 3 || !Peruuta->Enabled()) return true;
  const int v = OptionRequest(VlT(9741, "Kaikille aineittaisille ryhmille ei ole vielä määritelty arviointikertoja.") +
                                  QStringLiteral("\r\n") +
                                  VlT(9742, "Näille ryhmille pitää muodostaa uudet arviointikirjat aina jakson "
                                            "vaihtuessa.#13#10Haluatko jatkaa?")
                                      .replace(QStringLiteral("#13#10"), QStringLiteral("\r\n")),
                              VlT(5285, "Haluatko jatkaa?"), nullptr, 0, rqYesNoCancel, false, VlKysymys, this);
  if (v >= 0) {
    SetModalResult(7);
    return true;
  }
  if (v == -1) {
    SetModalResult(3);
    return true;
  }
  return false;
}

void TValitseListastaDialog::JatkaClick() {
  FNapilla = true;
  // 6 is provisional: Sulkemiskysymys leaves it when every group is defined, or overwrites it with
  // 7 or 3. If it returns false, the result goes back to mrNone so that the dialog stays open.
  SetModalResult(6);
  if (!Sulkemiskysymys()) SetModalResult(mrNone);
  FNapilla = false;
}

void TValitseListastaDialog::PeruutaClick() {
  if (OptionRequest(VlT(9743, "Haluatko keskeyttää toiminnon?"), VlT(4477, "Haluatko varmasti lopettaa?"), nullptr, 0,
                    rqYesNo, false, VlKysymys, this) < 0)
    return;
  FNapilla = true;
  SetModalResult(3);
  FNapilla = false;
}

bool TValitseListastaDialog::CloseQuery() {
  // Results already decided by a button pass straight through, so the question is not asked a
  // second time.
  if (FNapilla || ModalResult() == 6 || ModalResult() == 7 || ModalResult() == 3) return TForm::CloseQuery();
  // The close box: "Jatka" without its button, and nothing at all while
  // every group is defined.
  if (!Peruuta->Enabled()) return false;
  SetModalResult(6);
  if (!Sulkemiskysymys()) {
    SetModalResult(mrNone);
    return false;
  }
  return TForm::CloseQuery();
}

void TValitseListastaDialog::UusiJJarjClick() {
  auto* p = dynamic_cast<TArvKerratTietoEdit*>(FLista);
  if (!p || !p->Grid()) return;
  if (p->Grid()->LuoUusiJJarj())
    ShowOptionMessage(VlT(9744, "Tallentamasi jaksojärjestelmä on nyt valittavissa Arviointikerrat -sarakkeessa."),
                      VlT(3676, "Jaksojärjestelmän tallennus"), nullptr, 0, false, VlInfo, this);
}

int ValitseArviointiKerrat(TVakriKoulu* Koulu, TSafeTList* Ryhmat) {
  TValitseListastaDialog d(Screen ? Screen->ActiveForm() : nullptr);
  d.SetTag(7);
  d.SetKoulu(Koulu);
  // The dialog on the stack is passed as the panel's owner. The school and groups are given before
  // CreateSarakkeet, and the columns must exist before the search below for the interval column.
  auto* p = new TArvKerratTietoEdit(&d);
  p->SetKoulu(Koulu);
  p->SetRyhmat(Ryhmat);
  p->CreateSarakkeet();
  d.SetLista(p);
  bool vali = false;
  for (int i = 0; p->Grid() && i < p->Grid()->SarakeCount(); ++i)
    if (dynamic_cast<TArviointiValiSarake*>(p->Grid()->Sarake(i))) vali = true;
  QString ohje = VlT(9734, "Kaikille siirrettäville ryhmille ei ole vielä määritelty arviointikertoja.") +
                 QLatin1Char(' ') +
                 VlT(9735, "Lisäksi ryhmien jaksotuksesta ei pysty päättelemään arviointikertoja:") + QLatin1Char(' ') +
                 VlT(9736, "Ryhmien jaksotus on joko vielä kesken tai jaksotus ei vastaa Selkarista siirtyneiden "
                           "kurssien määrää.") +
                 QLatin1Char(' ') +
                 VlT(9695, "Ryhmille, joille on määritelty arviointikerrat, ei arviontikirjoja tarvitse muodostaa "
                           "kuin kerran lukuvuodessa.") +
                 QStringLiteral("\r\n\r\n") + VlT(9737, "Vaihtoehdot arviointikertojen määrittämiseksi:") +
                 QStringLiteral("\r\n");
  if (vali)
    ohje += QStringLiteral(" - ") +
            VlT(9738, "Arviointiväli -sarake. Anna kestoksi, monenko opetustunnin välein ryhmä arvioidaan.") +
            QStringLiteral("\r\n");
  ohje += QStringLiteral(" - ") +
          VlT(9739, "Arviointikerrat -sarake. Valitse listasta, miten ryhmä arvioidaan lukuvuoden aikana.") +
          QStringLiteral(" *\r\n\r\n");
  // %s is filled with the same text 10488 that captions the button, so the note and the button
  // agree in each language.
  ohje += QStringLiteral("* ") +
          VlT(9740, "Jos Arviointikerrat -sarakkeesta ei löydy sopivaa vaihtoehtoa, klikkaa %s -painiketta ja luo "
                    "arviointikertoja vastaava jaksojärjestelmä ja valitse se ryhmille.")
              .replace(QStringLiteral("%s"), VlT(10488, "Luo uudet arviointikerrat"));
  d.SetOhjeCap(ohje);
  d.SetCaption(VlT(9733, "Valitse aineittaisille ryhmille arviointikerrat"));
  return d.ShowModal();
}
