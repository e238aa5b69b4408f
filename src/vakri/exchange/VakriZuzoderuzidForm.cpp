#include "vakri/exchange/VakriZuzoderuzidForm.h"

#include "Utils/SafeStringList.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/Tilakone.h"

TZuzoderuzidForm::TZuzoderuzidForm(TComponent* AOwner)
    : TForm(AOwner), FTKone(std::make_unique<TTilakone>()), FCsvBuf(std::make_unique<TSafeStringListCRLFBuffer>()) {}

TZuzoderuzidForm::~TZuzoderuzidForm() = default;

bool TZuzoderuzidForm::Simulointi() const { return false; }
void TZuzoderuzidForm::SetSimulointi(bool) {}
bool TZuzoderuzidForm::LkAsteittaisetLuokat() const { return false; }
void TZuzoderuzidForm::Alusta() {
  FCsvBuf->Clear();
  FOppMkl.clear();
  FCancelled = false;
}
bool TZuzoderuzidForm::VahvistaSiirto(int32_t, int32_t, const QString&) { return !FCancelled; }
bool TZuzoderuzidForm::Yhteenveto() { return false; }
TVakriSiirtoOpts TZuzoderuzidForm::SiirtoOptiot() const { return {}; }
bool TZuzoderuzidForm::UpdateHloTunnisteet() const { return false; }
bool TZuzoderuzidForm::UpdateResTunnisteet() const { return false; }
bool TZuzoderuzidForm::UpdateKurLyhJaKoodi() const { return false; }
bool TZuzoderuzidForm::UpdateVainVanhat() const { return false; }
bool TZuzoderuzidForm::UpdateOppLuokat() const { return false; }
bool TZuzoderuzidForm::OhitaLkAsteet() const { return false; }
bool TZuzoderuzidForm::SiirraKurssiTyypit() const { return false; }
bool TZuzoderuzidForm::MuutRekisteritSiirto() const { return false; }
QByteArray TZuzoderuzidForm::AsetusLohko() { return {}; }
void TZuzoderuzidForm::LueAsetusLohko(const QByteArray&) {}
void TZuzoderuzidForm::SaveAsetukset() {}
bool TZuzoderuzidForm::TallennaAsetukset() { return false; }
void TZuzoderuzidForm::LueTallennetutAsetukset() {}
QString TZuzoderuzidForm::OletusOppHaku(bool Simulointi) {
  return Simulointi ? QStringLiteral("K2<>\"\" AND K8^K3<>\"\"") : QStringLiteral("K2<>\"\" AND K8^K2<>\"\"");
}
void TZuzoderuzidForm::DoShow() { TForm::DoShow(); }

void SiirraRekisteriVakriin(TForm*, TKanta*, const QString&, const QString&, int32_t, int32_t) {}
void NaytaSiirtoHuomautukset(const QString&) {}
std::vector<TSiirtoHuomautus> SiirtoHuomautukset(const QString&) { return {}; }
