#include "vakri/basedata/VakriArvKerratTietoEdit.h"

#include <QtEndian>

#include "Utils/SafeStringList.h"
#include "vakri/infogrids/VakriMuutRyhCtrlArvKerrat.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriUpdateTimer.h"

TArvKerratTietoEdit::TArvKerratTietoEdit(TComponent* AOwner) : TCustomPerusTietoEdit(AOwner) { Alusta(); }

TResTiedotCtrl* TArvKerratTietoEdit::LuoListaCtrl() {
  auto* g = new TArvKerratTiedotCtrl(Owner());
  g->SetPerusTyyppi(vakrityyppi::Ryhma);
  g->OnEdit = [this](TCustomRyhCtrl* Sender, TObject* Olio, TRyhSarake* Sarake, const QString& Data,
                     const QString& OrigData) { return TallennaSolu(Sender, Olio, Sarake, Data, OrigData); };
  return g;
}

TArvKerratTiedotCtrl* TArvKerratTietoEdit::Grid() const { return static_cast<TArvKerratTiedotCtrl*>(ListaCtrl()); }

void TArvKerratTietoEdit::CreateSarakkeet() {
  if (ListaCtrl()) ListaCtrl()->CreateSarakkeet(QString());
}

void TArvKerratTietoEdit::SetRyhmat(const TSafeTList* Ryhmat) {
  if (ListaCtrl()) ListaCtrl()->SetNakyvaLista(Ryhmat);
}

bool TArvKerratTietoEdit::TallennaSolu(TCustomRyhCtrl*, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                                       const QString&) {
  auto* olio = dynamic_cast<TVakriBaseClass*>(EditOlio);
  if (!olio || !Sarake) return true;
  bool lahetetty = false;
  if (auto* s = dynamic_cast<TArviointiKerratSarake*>(Sarake)) {
    QByteArray arvo;
    if (TJaksoJarj* jj = s->FindArvKerta(Data, true)) {
      arvo.resize(4);
      qToLittleEndian<uint32_t>(jj->Idx(), arvo.data());
    }
    lahetetty = LahetaMuutos(82, olio, arvo);
  } else if (dynamic_cast<TArviointiValiSarake*>(Sarake)) {
    lahetetty = LahetaMuutosTeksti(83, olio, Data.isEmpty() ? QStringLiteral("0") : Data);
  } else {
    return true;
  }
  if (lahetetty) VakriUpdateNow();
  return true;
}
