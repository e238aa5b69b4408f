#include "registry/webforms/KasittelysaantoRuutu.h"

#include <memory>

#include "Utils/Locale.h"
#include "controls/LargeFonts.h"
#include "platform/StdCtrls.h"
#include "record/SelkarKentat.h"

namespace {
// The strip of buttons along the bottom of a window or frame.
TPanel* NappiPaneeli(TWinControl* Omistaja) {
  auto* ala = new TPanel(Omistaja);
  ala->SetParent(Omistaja);
  ala->SetBevelOuter(bvNone);
  ala->SetShowCaption(false);
  ala->SetHeight(ScaleByDpi(33));
  ala->SetAlign(alBottom);
  return ala;
}
}  // namespace

TKasittelysaantoFrame::TKasittelysaantoFrame(TComponent* AOwner) : TPanel(AOwner) {
  SetName(QStringLiteral("SaantoFrame"));
  SetBevelOuter(bvNone);
  SetShowCaption(false);
  TPanel* ala = NappiPaneeli(this);
  PoistaBtn = new TButton(this);
  PoistaBtn->SetName(QStringLiteral("PoistaBtn"));
  PoistaBtn->SetParent(ala);
  PoistaBtn->SetCaption(LocText(3, QStringLiteral("Poista")));
  PoistaBtn->SetBounds(ScaleByDpi(4), ScaleByDpi(4), ScaleByDpi(75), ScaleByDpi(25));
  PoistaBtn->OnClick = [this](TObject* s) { PoistaClick(s); };
  SaantoLista = new TListBox(this);
  SaantoLista->SetName(QStringLiteral("SaantoLista"));
  SaantoLista->SetParent(this);
  SaantoLista->SetAlign(alClient);
}

void TKasittelysaantoFrame::SetKasittelySaannot(TSelkarSaantoList* Value) {
  FSaannot = Value;
  Paivita();
}

void TKasittelysaantoFrame::Paivita() {
  SaantoLista->Items()->Clear();
  if (FSaannot)
    for (int i = 0; i < FSaannot->Count(); ++i) SaantoLista->Items()->Add(FSaannot->Saanto(i)->Nimi());
  PoistaBtn->SetEnabled(SaantoLista->Items()->Count() > 0);
}

void TKasittelysaantoFrame::PoistaClick(TObject*) {
  const int i = SaantoLista->ItemIndex();
  if (!FSaannot || i < 0 || i >= FSaannot->Count()) return;
  std::unique_ptr<TSaantoMaaritys> poistettu(FSaannot->Saanto(i));
  FSaannot->Delete(i);
  Paivita();
}

TKasittelysaantoRuutu::TKasittelysaantoRuutu(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("KasittelysaantoRuutu"));
  SetCaption(LocText(5825, QStringLiteral("Tarkistussäännöt")));
  SetBounds(0, 0, ScaleByDpi(480), ScaleByDpi(360));
  TPanel* ala = NappiPaneeli(this);
  SuljeBtn = new TButton(this);
  SuljeBtn->SetName(QStringLiteral("SuljeBtn"));
  SuljeBtn->SetParent(ala);
  SuljeBtn->SetCaption(LocText(4, QStringLiteral("Sulje")));
  SuljeBtn->SetModalResult(mrOk);
  SuljeBtn->SetCancel(true);
  SuljeBtn->SetBounds(ScaleByDpi(480 - 83), ScaleByDpi(4), ScaleByDpi(75), ScaleByDpi(25));
  SuljeBtn->SetAnchors(TAnchors{akTop, akRight});
  SaantoFrame = new TKasittelysaantoFrame(this);
  SaantoFrame->SetParent(this);
  SaantoFrame->SetAlign(alClient);
}

void TKasittelysaantoAvaaja::MuokkaaSaantoja(TCustomForm* Editori, TKanta* Kanta, TSelkarSaantoList* Saannot,
                                            const QString& Otsikko) {
  std::unique_ptr<TKasittelysaantoRuutu> ruutu(new TKasittelysaantoRuutu(Editori));
  ruutu->SetCaption(Otsikko);
  ruutu->SaantoFrame->SetKanta(Kanta);
  ruutu->SaantoFrame->SetKasittelySaannot(Saannot);
  ruutu->SetPosition(poOwnerFormCenter);
  ruutu->ShowModal();
}
