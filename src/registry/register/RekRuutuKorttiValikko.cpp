// The register window as the card editor's host for the commands of the
// editor's popup menu: searches, opening registers, letting the card go,
// transfers within the register and the distribution window.
#include "controls/Ilmoita.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "registry/register/RekRuutu.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "controls/skctrls.h"

QString TCustomRekRuutu::IsantaOtsikko() const { return Caption(); }

void TCustomRekRuutu::IsantaHaeSamat(const QString& HakuRivi) {
  SetLastHaku(HakuRivi);
  HaeClick(nullptr);
}

bool TCustomRekRuutu::IsantaKoosteetSallittu() const { return Koosteet && Koosteet->Enabled(); }

void TCustomRekRuutu::IsantaAvaaRekisteri(const QString& Nimi, const QString& Otsikko, const QString& Kortit) {
  RekRuutuPalvelut().AvaaRekisteri(Nimi, Otsikko, Kortit.toLatin1(), 1);
}

void TCustomRekRuutu::IsantaVapautaLukuun(int32_t Kortti) {
  if (FRekisteri) FRekisteri->VapautaKortti(Kortti);
  FReadOnly = true;
  if (FRekisteri) FRekisteri->EnabloiOikeudet(this);
  ShowTimeoutIlmo(this);
}

int TCustomRekRuutu::IsantaSisainenSiirto() const {
  TMenuItem* m = FRekisteri ? FRekisteri->RekisterinSisallaSiirtoMenu() : nullptr;
  if (!m) return -1;
  return m->Enabled() ? 1 : 0;
}

void TCustomRekRuutu::IsantaKopioiSisalto(TCaptionControl* Ctrl) {
  if (!FRekisteri || !Ctrl) return;
  // The transfer inside the register, started on the editor's field.
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TRekisterinSisainenSiirto");
  p.Kanta = FRekisteri->Kanta() ? FRekisteri->Kanta()->Nimi() : QString();
  p.Tag = Ctrl->Kentta();
  FRekisteri->AvaaAliIkkuna(p);
}

void TCustomRekRuutu::IsantaEtsiSeuraava(bool Enabled) {
  if (EtsiSeurMnu) EtsiSeurMnu->SetEnabled(Enabled);
}
